/*
 * Decides which faults CatchFaults ends quietly and passes their text to the application object's
 * error log; with no application object the report is skipped, because Main() would throw from
 * inside the handler.
 */
#include "shell/FaultGuard.h"

#include "shell/AppBase.h"

bool IsCommonFault(const platform::RuntimeFault& fault)
{
    return dynamic_cast<const platform::UnsupportedOperationException*>(&fault) == nullptr;
}

void ReportCaughtFault(const QString& place, const platform::RuntimeFault& fault)
{
    if (HasMain())
        Main().Log_Exception(place, fault.FaultText());
}

#pragma once
// The fault handler every member with one follows: a fault of the five
// run-time kinds (nil object, out of bounds, type mismatch, illegal cast,
// stack overflow) is written to the error log under the member's place text
// and ends the member; any other fault passes on to the caller.
//
//   CatchFaults(QStringLiteral("[Main] Open (event)"), [&] { ... });

#include "platform/Faults.h"

#include <QString>

bool IsCommonFault(const platform::RuntimeFault& fault);
void ReportCaughtFault(const QString& place, const platform::RuntimeFault& fault);

// Runs body; returns false when a fault of the five kinds ended it.
template <class Body>
bool CatchFaults(const QString& place, Body&& body)
{
    try {
        body();
        return true;
    } catch (const platform::RuntimeFault& fault) {
        if (!IsCommonFault(fault))
            throw;
        ReportCaughtFault(place, fault);
        return false;
    }
}

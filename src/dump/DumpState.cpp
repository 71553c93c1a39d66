/*
 * Maps each dump state to the button caption; a value outside the four states leaves the switch
 * and gives empty text.
 */
#include "dump/DumpState.h"

#include "common/NamedTexts.h"

QString DumpStateCaption(DumpState state)
{
    switch (state) {
    case DumpState::Idle:
        return Multilingua::kDump();
    case DumpState::Running:
        return kStandardButtons::kCancelBtn();
    case DumpState::Paused:
        return kStandardButtons::kResumeBtn();
    case DumpState::Stopping:
        return Multilingua::kCancelling();
    }
    return QString();
}

#pragma once
// Where a dump window's dump stands. The window shows it as the caption of
// its hidden start button ("Dump", "Cancel", "Resume", "Cancelling...");
// the caption follows the state, never the other way round.

#include <QString>

enum class DumpState {
    Idle, // no dump, or the last one has ended
    Running,
    Paused,
    Stopping, // between a cancel and the end of the dump that follows it
};

// The start button's caption for a state.
QString DumpStateCaption(DumpState state);

#pragma once

namespace platform {

// Runs the events that are waiting, then returns (the framework's
// pending-event run). Handlers that walk long lists call it to keep the
// program responsive.
void DoEvents();

} // namespace platform

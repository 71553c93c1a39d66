#pragma once
// Runs the event loop until a condition holds or the time is up.

#include "testkit/WaitFor.h"

namespace conntest {

using testsupport::RunFor;
using testsupport::WaitFor;

} // namespace conntest

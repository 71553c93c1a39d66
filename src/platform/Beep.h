#pragma once
#include <functional>

namespace platform {

// Sounds the system beep once. Tests install a hook to count beeps instead.
void Beep();

// Replaces the beep by a hook (an empty hook restores the system beep).
using BeepHook = std::function<void()>;
void InstallBeepHook(BeepHook hook);
// The installed hook (empty when the system beep is in use).
BeepHook InstalledBeepHook();

} // namespace platform

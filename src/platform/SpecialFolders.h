#pragma once
#include <QString>

namespace platform {

// The folders the program's own files live in, following the Linux desktop
// conventions (XDG base and user directories).
QString PreferencesFolder(); // XDG config home, e.g. ~/.config
QString DocumentsFolder();   // XDG documents folder, else ~/Documents
QString ApplicationFolder(); // the folder that holds the program
QString TemporaryFolder();   // the system's temporary folder

} // namespace platform

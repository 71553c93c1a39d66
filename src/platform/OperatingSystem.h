#pragma once
#include <QString>

namespace platform {

// The running operating system's name and version in words, for example
// "Debian GNU/Linux 12 (bookworm)"; "Unknown" when the system tells nothing.
QString OperatingSystemDescription();

// The description made from a pretty name the system gave (possibly empty).
QString OperatingSystemDescriptionFrom(const QString& prettyName);

} // namespace platform

#pragma once
#include <QString>

// The text that describes the running operating system (its name and
// version in words), sent with support tickets; "Unknown" when the system
// tells nothing. The name stays from the program's Windows days.
QString GetWindowsVersionName();

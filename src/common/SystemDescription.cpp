/*
 * Passes on the platform layer's description of the running system unchanged.
 */
#include "common/SystemDescription.h"

#include "platform/OperatingSystem.h"

QString GetWindowsVersionName()
{
    return platform::OperatingSystemDescription();
}

/*
 * Keeps one process-wide version record, built on first use; a reference handed out earlier shows
 * whatever is set later.
 */
#include "platform/ApplicationVersion.h"

namespace platform {

namespace {
ApplicationVersion& stored()
{
    static ApplicationVersion version{3, 4, 6, ApplicationVersion::Final, 14};
    return version;
}
} // namespace

const ApplicationVersion& CurrentApplicationVersion()
{
    return stored();
}

void SetApplicationVersion(const ApplicationVersion& version)
{
    stored() = version;
}

} // namespace platform

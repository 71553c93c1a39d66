/*
 * Passes each text request to one replaceable lookup, or returns the English default when none is
 * installed.
 */
#include "platform/Localization.h"

namespace platform {

namespace {
LocalizedStringLookup& installedLookup()
{
    // Built on first use, so texts can be asked for during static initialisation.
    static LocalizedStringLookup lookup;
    return lookup;
}
} // namespace

QString SystemGetLocalizedString(const QString& qualifiedName, const QString& englishDefault,
                                 const QString& languageCode)
{
    if (installedLookup())
        return installedLookup()(qualifiedName, englishDefault, languageCode);
    return englishDefault;
}

void InstallLocalizedStringLookup(LocalizedStringLookup lookup)
{
    installedLookup() = std::move(lookup);
}

} // namespace platform

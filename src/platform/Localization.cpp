#include "platform/Localization.h"

namespace platform {

QString SystemGetLocalizedString(const QString& /*qualifiedName*/, const QString& englishDefault,
                                 const QString& /*languageCode*/)
{
    return englishDefault;
}

} // namespace platform

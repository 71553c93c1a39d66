#pragma once
#include <QString>

namespace platform {

// Looks a named text up by its qualified name ("Module.kConstant") for a
// language code. No translations ship with the program, so the default is
// always the answer; the call stays so that every text goes one way.
QString SystemGetLocalizedString(const QString& qualifiedName, const QString& englishDefault,
                                 const QString& languageCode);

} // namespace platform

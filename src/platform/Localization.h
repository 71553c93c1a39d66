#pragma once
#include <QString>

#include <functional>

namespace platform {

// Looks a named text up by its qualified name ("Module.kConstant") for a
// language code. No translations ship with the program, so the default is
// always the answer; the call stays so that every text goes one way.
QString SystemGetLocalizedString(const QString& qualifiedName, const QString& englishDefault,
                                 const QString& languageCode);

// Replaces the lookup (an empty function restores the built-in one), so
// that tests can see what is asked for and answer with a translation.
using LocalizedStringLookup
    = std::function<QString(const QString& qualifiedName, const QString& englishDefault, const QString& languageCode)>;
void InstallLocalizedStringLookup(LocalizedStringLookup lookup);

} // namespace platform

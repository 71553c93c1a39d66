#pragma once
// Filling the placeholders of a named text.

#include <QString>
#include <QStringList>

// The text with "%1" replaced by values[0], "%2" by values[1] and so on,
// each at its first occurrence only. The values go in as they are: a value
// that itself holds "%2" (text a server sent, say) is never filled in turn.
QString FillPlaceholders(const QString& text, const QStringList& values);

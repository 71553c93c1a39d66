#pragma once
// The text side of e-mail harvesting: which lines of a page are mail
// headers to pass over, and the candidate texts around each "@".

#include <QString>
#include <QStringList>

namespace links {

// False for a mail-header line ("Received:" at its start, "with ESMTP id <"
// anywhere...), true otherwise.
bool Mail_ValidLine(const QString& line);

// The page's lines, split at CR LF, LF and CR alike.
QStringList MailLines(const QString& page);

// For a line with k "@" signs, the k texts "left@right" around each one.
QStringList MailCandidates(const QString& line);

} // namespace links

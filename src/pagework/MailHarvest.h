#pragma once
// The text side of e-mail harvesting: which lines of a page are mail
// headers to pass over, and the candidate texts around each "@".

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace links {

// False for a mail-header line ("Received:" at its start, "with ESMTP id <"
// anywhere...), true otherwise.
bool Mail_ValidLine(QStringView line);

// The page's lines, split at CR LF, LF and CR alike.
QStringList MailLines(const QString& page);
// Those of them that hold an "@" (the others give no candidate), as pieces
// of the page, not copied; a page without "@" is searched for nothing else.
QList<QStringView> MailLinesWithAt(QStringView page);

// For a line with k "@" signs, the k texts "left@right" around each one.
QStringList MailCandidates(const QString& line);
// The same texts as pieces of the line, not copied (each field between two
// "@" is the right side of one and the left side of the next).
QList<QStringView> MailCandidateViews(QStringView line);

} // namespace links

#pragma once
// Page text clean-up for what is read out of a page's text (its title, its
// e-mail addresses): empty lines go, runs of blanks become one blank, lines
// of a single blank or a single tab go. The saved page is never cleaned up.
// Same result as replacing pass after pass until nothing is left to replace,
// in one left-to-right pass over the text.

#include <QString>

namespace links {

// lineBreak is the page's line break (CR LF): only it counts as a line end.
// The text is cleaned where it stands: a text passed in by std::move is
// not copied.
QString CleanPageText(QString text, const QString& lineBreak);

} // namespace links

#pragma once
// The user-agent texts the preferences window offers in its user-agent box:
// four groups (Windows browsers, tools and plain agents, Linux browsers,
// Macintosh browsers) with an empty row between the groups. The box also
// takes any typed text.

#include <QString>
#include <QStringList>

namespace UserAgentPresets {

// The box's 20 rows, in order.
QStringList Rows();

// The agent of a new installation and of Factory Settings.
QString FactoryAgent();

// The box's text after the person chose a row: an empty row gives the first
// preset instead; any other choice stays as chosen.
QString TextAfterChoice(const QString& chosenText, int chosenRow);

} // namespace UserAgentPresets

#pragma once
// How the preferences window turns settings into control states and back.
// Pure functions: no window, no application object, so that every table
// and rule is checked on its own.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace PrefsConversions {

// ---- Check boxes
// Two ways a stored switch shows: on only for exactly 1, or on for any
// value but 0. A check box is always stored as 1 or 0.
bool CheckedWhenExactlyOne(qint64 value);
bool CheckedWhenNonZero(qint64 value);
qint64 SwitchValue(bool checked);

// ---- Numbers typed in text fields
// The decimal text of a stored number (no grouping, "-" for negatives).
QString NumberText(qint64 value);
// The decimal number a text begins with (leading blanks, a sign, a
// fraction and an exponent allowed); 0 when it begins with none.
double NumericValue(const QString& text);
// NumericValue cut toward zero to a whole number (kept inside 64 bits).
qint64 LeadingInteger(const QString& text);

// ---- Link depth: the Infinite box stands for 500, else the slider's value.
inline constexpr qint64 kInfiniteDepth = 500;
inline constexpr int kDepthMaximum = 30;
bool DepthIsInfinite(qint64 depth);
qint64 DepthFromControls(bool infinite, int sliderValue);

// ---- External links: radio button 0, 1 or 2 for the code; none else.
std::optional<int> ExternalLinksButton(qint64 code);

// ---- Bandwidth: slider positions 0, 10, ..., 100 and the pacing period in
// milliseconds of each (the slower the dump, the longer the period).
std::optional<int> BandwidthPosition(qint64 periodMs);
std::optional<qint64> BandwidthPeriod(int position);
// The slider's value snapped to the nearest multiple of ten.
int SnapBandwidth(int value);

// ---- Time-out pop-up: rows "10" ... "60" seconds.
QStringList TimeOutRows();
std::optional<int> TimeOutRow(qint64 seconds);
std::optional<qint64> TimeOutSeconds(int row);

// ---- Connections pop-up: rows "1" ... "15", the row index is count - 1.
inline constexpr int kMaximumConnections = 15;
QStringList ConnectionRows();
std::optional<int> ConnectionsRow(qint64 count);

// ---- Pop-ups whose row index is the stored code (size rule, size unit,
// file handling): the row for a code, none when the pop-up has no such row.
std::optional<int> CodeRow(qint64 code, int rowCount);

// ---- Proxy user name and password are stored without surrounding blanks.
QString TrimmedCredential(const QString& text);

} // namespace PrefsConversions

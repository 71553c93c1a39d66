/*
 * Converts between stored preference values and what the controls show: check marks, slider
 * positions, row numbers and texts. Bandwidth and time-out go through fixed tables searched in
 * both directions. A value with no matching control gives an empty optional, leaving the caller to
 * decide what to show, while unreadable number text gives 0.
 */
#include "dialogs/PrefsConversions.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <limits>

namespace PrefsConversions {

namespace {

// Pairs a slider position with its period; both lookups need an exact match, so neither value may
// repeat in the table.
struct BandwidthStep {
    int position;
    qint64 periodMs;
};

// Position 100 is the fastest pacing, 0 the slowest.
constexpr std::array<BandwidthStep, 11> kBandwidthSteps{{
    {0, 60000},
    {10, 30000},
    {20, 20000},
    {30, 15000},
    {40, 10000},
    {50, 5000},
    {60, 2500},
    {70, 1500},
    {80, 1000},
    {90, 500},
    {100, 250},
}};

// The index is the row number in the pop-up, so TimeOutRows, TimeOutRow and TimeOutSeconds stay in
// step through this one order.
constexpr std::array<qint64, 7> kTimeOutSeconds{10, 15, 20, 25, 30, 45, 60};

} // namespace

// Differs from CheckedWhenNonZero for values such as 2 or -1, which are unchecked here and checked
// there.
bool CheckedWhenExactlyOne(qint64 value)
{
    return value == 1;
}

bool CheckedWhenNonZero(qint64 value)
{
    return value != 0;
}

qint64 SwitchValue(bool checked)
{
    return checked ? 1 : 0;
}

QString NumberText(qint64 value)
{
    return QString::number(value);
}

double NumericValue(const QString& text)
{
    // Takes the longest number at the start and ignores what follows: "12.5abc" gives 12.5, "abc"
    // gives 0. The expression is static so that it is built once.
    static const QRegularExpression leadingNumber(
        QStringLiteral("^\\s*[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = match.captured(0).trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

qint64 LeadingInteger(const QString& text)
{
    // Cuts towards zero, so "-3.9" gives -3.
    const double value = std::trunc(NumericValue(text));
    // Beyond 64 bits the nearest representable end is kept.
    constexpr double kHighest = 9223372036854774784.0; // largest double below 2^63
    // Range checks must precede the cast, since converting a double outside 64 bits is undefined.
    // The negated comparison also catches a NaN, which then gives 0.
    if (!(value < kHighest))
        return value > 0 ? std::numeric_limits<qint64>::max() : 0;
    if (!(value > -kHighest))
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

bool DepthIsInfinite(qint64 depth)
{
    return depth == kInfiniteDepth;
}

qint64 DepthFromControls(bool infinite, int sliderValue)
{
    return infinite ? kInfiniteDepth : sliderValue;
}

std::optional<int> ExternalLinksButton(qint64 code)
{
    if (code >= 0 && code <= 2)
        return static_cast<int>(code);
    return std::nullopt;
}

std::optional<int> BandwidthPosition(qint64 periodMs)
{
    // No nearest step is sought: 500 gives 90, but 700 gives none.
    for (const BandwidthStep& step : kBandwidthSteps)
        if (step.periodMs == periodMs)
            return step.position;
    return std::nullopt;
}

std::optional<qint64> BandwidthPeriod(int position)
{
    for (const BandwidthStep& step : kBandwidthSteps)
        if (step.position == position)
            return step.periodMs;
    return std::nullopt;
}

int SnapBandwidth(int value)
{
    // Brings a slider value to a multiple of 10, as BandwidthPeriod needs: 44 becomes 40 and 45
    // becomes 50, halves going away from zero.
    return static_cast<int>(std::lround(value / 10.0) * 10);
}

QStringList TimeOutRows()
{
    QStringList rows;
    for (qint64 seconds : kTimeOutSeconds)
        rows << QString::number(seconds);
    return rows;
}

std::optional<int> TimeOutRow(qint64 seconds)
{
    for (size_t row = 0; row < kTimeOutSeconds.size(); ++row)
        if (kTimeOutSeconds[row] == seconds)
            return static_cast<int>(row);
    return std::nullopt;
}

std::optional<qint64> TimeOutSeconds(int row)
{
    if (row < 0 || row >= static_cast<int>(kTimeOutSeconds.size()))
        return std::nullopt;
    return kTimeOutSeconds[static_cast<size_t>(row)];
}

QStringList ConnectionRows()
{
    QStringList rows;
    for (int count = 1; count <= kMaximumConnections; ++count)
        rows << QString::number(count);
    return rows;
}

std::optional<int> ConnectionsRow(qint64 count)
{
    // Tested before subtracting, so the lowest 64-bit value cannot overflow. Count 1 is row 0.
    if (count < 1)
        return std::nullopt;
    return CodeRow(count - 1, kMaximumConnections);
}

std::optional<int> CodeRow(qint64 code, int rowCount)
{
    // The range is checked in 64 bits before narrowing, so a huge code cannot wrap round to a
    // valid row. A row count of 0 gives none.
    if (code >= 0 && code < rowCount)
        return static_cast<int>(code);
    return std::nullopt;
}

QString TrimmedCredential(const QString& text)
{
    return text.trimmed();
}

} // namespace PrefsConversions

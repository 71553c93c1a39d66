/*
 * Turns a preferences record into the bytes of its settings file and back, with one static table
 * tying each scalar key to its member and its written form. Compose walks that table in order,
 * then adds the record rows, and a line writer keeps separators out of the values. Read splits the
 * text into lines, looks each key up in a hash built from the same table, and stores the value or
 * passes the record on. A key missing from the text leaves its member untouched, so the defaults
 * must be set before Read; WholeLines also runs first, so that a cut value is not taken.
 */
#include "settings/PreferencesFile.h"

#include "common/TextHelpers.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PreferencesFile {

namespace {

// A new kind needs a case in both ScalarValues and ApplyScalar. The two are not always mirror
// images: the version is written but not read back, and the proxy password is read but not
// written.
enum class Kind {
    Integer,       // decimal
    Text,          // as held
    Flag,          // "1" or "0"
    Base64,        // Base64 of the UTF-8 bytes
    FileVersion,   // written as held, ignored when read
    DownloadPath,  // text, followed by an empty reserved field when saved
    ProxyPassword, // always written empty; an older file holds it rotated
    Bandwidth,     // decimal; a value of 1 is read as 250
};

// Each entry sets one of the three member pointers, and it must be the one its kind uses:
// ScalarValues and ApplyScalar follow it without a null check.
struct ScalarKey {
    const char* key;
    Kind kind;
    qint64 Preferences::*integer = nullptr;
    QString Preferences::*text = nullptr;
    bool Preferences::*flag = nullptr;
    bool inFirstRunFile = true;
};

// The same number as the default of Prefs_Bandwidth.
constexpr qint64 kBandwidthFallback = 250;

// Every scalar line, in file order.
const std::vector<ScalarKey>& ScalarKeys()
{
    using P = Preferences;
    // The order here is the order of the lines written; reading goes by key and accepts any order.
    // Built once at first use and never changed, so pointers to its entries stay valid.
    static const std::vector<ScalarKey> keys = {
        {"FileVersion=", Kind::FileVersion, &P::Prefs_FileVersion},
        {"LaunchCount=", Kind::Integer, &P::LaunchCount, nullptr, nullptr, false},
        {"Reviewed=", Kind::Flag, nullptr, nullptr, &P::Reviewed, false},
        {"Review_Title=", Kind::Base64, nullptr, &P::Review_Title, nullptr, false},
        {"Review_Text=", Kind::Base64, nullptr, &P::Review_Text, nullptr, false},
        {"CheckForUpdatesAtLaunch=", Kind::Integer, &P::Prefs_CheckForUpdatesAtLaunch},
        {"LastUpdateCheckDate=", Kind::Integer, &P::Prefs_LastUpdateCheckDate},
        {"WindowLeft=", Kind::Integer, &P::Prefs_Window_Left},
        {"WindowTop=", Kind::Integer, &P::Prefs_Window_Top},
        {"WindowHeight=", Kind::Integer, &P::Prefs_Window_Height},
        {"WindowWidth=", Kind::Integer, &P::Prefs_Window_Width},
        {"KnowledgeBaseWindow_Top=", Kind::Integer, &P::Prefs_KnowledgeBaseWindow_Top, nullptr, nullptr, false},
        {"KnowledgeBaseWindow_Left=", Kind::Integer, &P::Prefs_KnowledgeBaseWindow_Left, nullptr, nullptr, false},
        {"KnowledgeBaseWindow_Width=", Kind::Integer, &P::Prefs_KnowledgeBaseWindow_Width, nullptr, nullptr, false},
        {"KnowledgeBaseWindow_Height=", Kind::Integer, &P::Prefs_KnowledgeBaseWindow_Height, nullptr, nullptr, false},
        {"KnowledgeBaseWindow_Splitter_Top=", Kind::Integer, &P::Prefs_KnowledgeBaseWindow_Splitter_Top, nullptr,
         nullptr, false},
        {"ListWindowLeft=", Kind::Integer, &P::Prefs_ListWindow_Left},
        {"ListWindowTop=", Kind::Integer, &P::Prefs_ListWindow_Top},
        {"ListWindowHeight=", Kind::Integer, &P::Prefs_ListWindow_Height},
        {"ListWindowWidth=", Kind::Integer, &P::Prefs_ListWindow_Width},
        {"ListWindowListColumnWidths=", Kind::Text, nullptr, &P::Prefs_ListWindow_ListColumnWidths},
        {"ListWindowListSortColumn=", Kind::Integer, &P::Prefs_ListWindow_ListSortColumn},
        {"ListWindowListSortDirection=", Kind::Integer, &P::Prefs_ListWindow_ListSortDirection},
        {"Deph_Level=", Kind::Integer, &P::Prefs_DephLevel},
        {"Download_Path=", Kind::DownloadPath, nullptr, &P::Prefs_Download_Path},
        {"ExtractLinks=", Kind::Integer, &P::Prefs_ExtractLinks},
        {"External_Links=", Kind::Integer, &P::Prefs_External_Links},
        {"Re-link=", Kind::Integer, &P::Prefs_Relink},
        {"Bandwidth=", Kind::Bandwidth, &P::Prefs_Bandwidth},
        {"Deeper_URLs_Only=", Kind::Integer, &P::Prefs_OnlyDeeperURLs},
        {"Connections=", Kind::Integer, &P::Prefs_Connections},
        {"UserAgent=", Kind::Text, nullptr, &P::Prefs_UserAgent},
        {"TimeOut=", Kind::Integer, &P::Prefs_TimeOut},
        {"UseProxy=", Kind::Integer, &P::Prefs_UseProxy},
        {"ProxyServer=", Kind::Text, nullptr, &P::Prefs_ProxyServer},
        {"ProxyPort=", Kind::Integer, &P::Prefs_ProxyPort},
        {"ProxyUserID=", Kind::Text, nullptr, &P::Prefs_ProxyUserID},
        {"ProxyPassword=", Kind::ProxyPassword, nullptr, &P::Prefs_ProxyPassword},
        {"FileSize1=", Kind::Integer, &P::Prefs_FileSize1},
        {"FileSize1Rule=", Kind::Integer, &P::Prefs_FileSize1Rule},
        {"FileSize1Size=", Kind::Integer, &P::Prefs_FileSize1Size},
        {"FileSize1Unit=", Kind::Integer, &P::Prefs_FileSize1Unit},
        {"FileSize2=", Kind::Integer, &P::Prefs_FileSize2},
        {"FileSize2Rule=", Kind::Integer, &P::Prefs_FileSize2Rule},
        {"FileSize2Size=", Kind::Integer, &P::Prefs_FileSize2Size},
        {"FileSize2Unit=", Kind::Integer, &P::Prefs_FileSize2Unit},
        {"RebuildHierarchy=", Kind::Integer, &P::Prefs_RebuildHierarchy},
        {"FileHandling=", Kind::Integer, &P::Prefs_FileHandling},
        {"LogTransactions=", Kind::Integer, &P::Prefs_LogTransactions},
        {"LogURLs=", Kind::Integer, &P::Prefs_LogURLs},
        {"LogCookies=", Kind::Integer, &P::Prefs_LogCookies},
        {"LogEmails=", Kind::Integer, &P::Prefs_LogEmails},
        {"LogAllContents=", Kind::Integer, &P::Prefs_LogAllContents},
        {"LogDebugInfo=", Kind::Integer, &P::Prefs_LogDebugInfo},
        {"FileTypeRevision=", Kind::Integer, &P::Prefs_FileTypeRevision},
    };
    return keys;
}

// Both the stored keys and the keys read must pass through here, or they would not meet:
// "connections=" finds the entry of "Connections=".
QString FoldKey(const QString& key)
{
    return key.toCaseFolded();
}

const QHash<QString, const ScalarKey*>& ScalarKeysByName()
{
    static const QHash<QString, const ScalarKey*> byName = [] {
        QHash<QString, const ScalarKey*> map;
        // The map holds pointers into the static table rather than copies. Two keys that fold
        // alike would leave only the later one reachable.
        for (const ScalarKey& entry : ScalarKeys())
            map.insert(FoldKey(QLatin1String(entry.key)), &entry);
        return map;
    }();
    return byName;
}

// A value as it may stand in a field: no TAB, CR or LF.
QString FieldText(QString value)
{
    for (QChar& c : value) {
        // Each character is replaced singly and the change is not undone on reading: "a", CR, LF,
        // "b" comes back as "a", two blanks, "b".
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return value;
}

// Collects the file line by line: key, then a TAB before each value, then CR LF. An empty value
// still gets its TAB, so the later fields keep their positions.
class LineWriter {
public:
    void Line(const char* key, const QStringList& values)
    {
        QString line = QLatin1String(key);
        for (const QString& value : values) {
            line += QLatin1Char('\t');
            line += FieldText(value);
        }
        line += QLatin1String("\r\n");
        m_bytes += line.toUtf8();
    }
    // Moves the bytes out, so it is called once, after the last line.
    QByteArray Take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

QStringList ScalarValues(const Preferences& prefs, const ScalarKey& entry, Layout layout)
{
    switch (entry.kind) {
    case Kind::Integer:
    case Kind::FileVersion:
    case Kind::Bandwidth:
        return {QString::number(prefs.*entry.integer)};
    case Kind::Text:
        return {prefs.*entry.text};
    case Kind::Flag:
        return {prefs.*entry.flag ? QStringLiteral("1") : QStringLiteral("0")};
    case Kind::Base64:
        // Base64 lets TABs and line breaks in the text survive, which FieldText would otherwise
        // turn into blanks; "Hi" is written as "SGk=".
        return {QString::fromLatin1((prefs.*entry.text).toUtf8().toBase64())};
    case Kind::DownloadPath:
        if (layout == Layout::FirstRun)
            return {prefs.*entry.text};
        // The second, empty value makes a saved line end in a TAB after the path. Read uses only
        // the first value.
        return {prefs.*entry.text, QString()};
    case Kind::ProxyPassword:
        return {QString()};
    }
    return {};
}

// An empty value is applied like any other: a number becomes 0, a text empty and a flag false, so
// a key without a value replaces the default.
void ApplyScalar(Preferences& prefs, const ScalarKey& entry, const QString& value)
{
    switch (entry.kind) {
    case Kind::FileVersion:
        break;
    case Kind::Integer:
        prefs.*entry.integer = NumberFromText(value);
        break;
    case Kind::Bandwidth: {
        const qint64 number = NumberFromText(value);
        // Only exactly 1 is replaced: 0 stays 0 and 2 stays 2.
        prefs.*entry.integer = number == 1 ? kBandwidthFallback : number;
        break;
    }
    case Kind::Text:
    case Kind::DownloadPath:
        prefs.*entry.text = value;
        break;
    case Kind::Flag:
        // Anything but exactly "1", such as "true" or "01", reads as false.
        prefs.*entry.flag = value == QLatin1String("1");
        break;
    case Kind::Base64:
        prefs.*entry.text = QString::fromUtf8(QByteArray::fromBase64(value.toLatin1()));
        break;
    case Kind::ProxyPassword:
        // Undoes the rotation of an older file: "nop" becomes "abc". The line written today is
        // empty and gives an empty password.
        prefs.*entry.text = ::Rot13(value);
        break;
    }
}

// Takes the fields first to last, both included, and fills missing ones with empty texts, so a
// short record still yields a row of full width.
QStringList Fields(const QStringList& fields, int first, int last)
{
    QStringList values;
    for (int i = first; i <= last; ++i)
        values.append(i < fields.size() ? fields.at(i) : QString());
    return values;
}

} // namespace

QByteArray Compose(const Preferences& prefs, Layout layout)
{
    LineWriter out;
    for (const ScalarKey& entry : ScalarKeys()) {
        // Skipped lines are absent from the file, not empty, so reading it back leaves those
        // members as they were.
        if (layout == Layout::FirstRun && !entry.inFirstRunFile)
            continue;
        out.Line(entry.key, ScalarValues(prefs, entry, layout));
    }
    // Table rows count from 1, and an empty table has LastRow() 0, so it writes no line.
    for (int row = 1; row <= prefs.etx_map.LastRow(); ++row)
        out.Line(kEtxMapKey, prefs.etx_map.Row(row));
    if (layout == Layout::Saved) {
        for (const QString& address : prefs.Url_History)
            out.Line(kURLHistoryKey, {address});
        for (int row = 1; row <= prefs.Prefs_URL_Skip.LastRow(); ++row)
            out.Line(kURLSkipKey, prefs.Prefs_URL_Skip.Row(row).mid(0, Preferences::kSkipRuleColumns));
        // Only the first three of the five columns are stored, the same three that Read takes
        // back.
        for (int row = 1; row <= prefs.Prefs_URL_List.LastRow(); ++row)
            out.Line(kURLListKey, prefs.Prefs_URL_List.Row(row).mid(0, 3));
    }
    return out.Take();
}

// Rows are appended to whatever the tables already hold, and a scalar key met twice keeps its last
// value.
ReadSummary Read(Preferences& prefs, const QString& text, const MapRowSink& addMapRow)
{
    // CR LF stands first so that the pair counts as one line end; files with lone CR or LF are
    // read as well.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    static const QString etxMap = FoldKey(QLatin1String(kEtxMapKey));
    static const QString history = FoldKey(QLatin1String(kURLHistoryKey));
    static const QString skip = FoldKey(QLatin1String(kURLSkipKey));
    static const QString list = FoldKey(QLatin1String(kURLListKey));

    ReadSummary summary;
    const QStringList lines = text.split(lineEnd);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // split gives at least one field even for an empty line, so at(0) is always valid. The
        // empty piece after the last line end matches no key and is skipped.
        const QString key = FoldKey(fields.at(0));
        if (const ScalarKey* entry = ScalarKeysByName().value(key)) {
            ApplyScalar(prefs, *entry, fields.value(1));
        } else if (key == etxMap) {
            // Fields 1 to 8 go as text and field 9 as a number, 0 when it is missing. The row is
            // counted whatever the sink does with it.
            addMapRow(Fields(fields, 1, 8), NumberFromText(fields.value(9)));
            ++summary.mapRows;
        } else if (key == history) {
            // The most recent address comes first, so the limit drops the oldest ones. Dropped
            // lines still count as known.
            if (prefs.Url_History.size() < Preferences::Prefs_HistoryMaximun)
                prefs.Url_History.append(fields.value(1));
        } else if (key == skip) {
            prefs.Prefs_URL_Skip.AppendRow(Fields(fields, 1, 3));
        } else if (key == list) {
            prefs.Prefs_URL_List.AppendRow(Fields(fields, 1, 3));
        } else {
            // Skips the two updates below, so a blank or unknown line after the last map row does
            // not reset endsInMap. The loader relies on that flag to tell whether a cut file ended
            // among its file types.
            continue;
        }
        ++summary.knownLines;
        summary.endsInMap = key == etxMap;
    }
    return summary;
}

QString WholeLines(const QString& text, bool* cut)
{
    // lastIndexOf gives -1 when there is no line end: the result is then empty, and *cut is true
    // unless the text was empty too. For "A", LF, "B" the "A" line is kept and "B" dropped. A text
    // cut between CR and LF counts as whole.
    const qsizetype lastEnd = std::max(text.lastIndexOf(QLatin1Char('\n')), text.lastIndexOf(QLatin1Char('\r')));
    *cut = lastEnd + 1 < text.size();
    return text.left(lastEnd + 1);
}

qint64 NumberFromText(const QString& text)
{
    // Nothing is trimmed, so a leading blank gives 0. The match stops at the first non-digit:
    // "10.9" gives 10 and "-3.7" gives -3.
    static const QRegularExpression leadingNumber(QStringLiteral("^[+-]?[0-9]+"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return 0;
    // The fraction is cut off toward zero, so only the integer digits count.
    QStringView digits = match.capturedView();
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
        digits = digits.mid(1);
    qint64 value = 0;
    for (QChar digit : digits) {
        const int d = digit.unicode() - '0';
        // Tests before multiplying, since signed overflow is undefined. A number out of range is
        // held at the nearest limit: with 922337203685477580 so far, a next digit 7 still fits,
        // while 8 returns the maximum, or the minimum after a minus sign.
        if (value > (std::numeric_limits<qint64>::max() - d) / 10)
            return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        value = value * 10 + d;
    }
    return negative ? -value : value;
}

QString Rot13(const QString& text)
{
    // Without the leading :: the name would also find this function itself.
    return ::Rot13(text);
}

} // namespace PreferencesFile

/*
 * Fills a table of file types from two constant lists, brings an older table up to date, and turns
 * an address or file name into a picture. Map_Init and Map_AddNewBuiltInRows share the table
 * etx_map and the number Prefs_FileTypeRevision, which tells whether the second list has been
 * merged. For a picture, Map_SetIcon passes the address to SampleFor, which may consult the table
 * by MIME type, then to IconExtension, and then asks the desktop, with fallbacks at each step.
 * Answers about extensions and the generic pictures stay in function-local statics, so they
 * outlive a single call and are shared by all SettingsStore objects.
 */
#include "settings/SettingsStore.h"

#include "common/FileIcons.h"
#include "platform/Faults.h"
#include "platform/FileIconProvider.h"
#include "platform/MimeNames.h"
#include "platform/Pictures.h"
#include "settings/BoundedCache.h"
#include "settings/FileTypeMap.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>

// The file-type map: its built-in rows, appending a row, and the icon of the
// type an address or file name maps to.

namespace {

// One constant line of the tables below. The text fields point to string literals and the icon is
// a member pointer, so the tables are plain constant data that needs no SettingsStore to exist;
// AppendBuiltInRow makes the real cells from it.
struct BuiltInRow {
    const char* description;
    // May be empty, as for ".mod" and ".uu". Several rows may share one type; SampleFor then takes
    // the first, so the order of the rows decides which extension a MIME type stands for.
    const char* mimeType;
    // With its dot and in lower case. Map_AddNewBuiltInRows compares this text as it stands with
    // lower-cased cells, so a capital letter here would make an existing extension look absent.
    const char* extension;
    // Without the dot, and not always the same word as the extension: ".jpeg" has "jpg" and ".xml"
    // has "html".
    const char* shortExtension;
    // Four characters or empty, like the creator code. A trailing space counts as one of the four,
    // as in "GIF ".
    const char* typeCode;
    const char* creatorCode;
    // The seventh field here but the eighth cell of the row, because AppendBuiltInRow puts the
    // fixed download flag in front of it.
    const char* pageFlag;
    // Names the member that holds the icon number, not the number itself. The value is read when
    // the row is appended, so the icon members must be set before Map_Init runs, and a later
    // change to one does not alter rows already in the map.
    qint64 SettingsStore::*icon;
};

// Every built-in type is taken by a dump (download flag "1").
const BuiltInRow kBuiltInRows[] = {
    {"Quicktime Movie File", "video/quicktime", ".mov", "mov", "MooV", "TVOD", "0", &SettingsStore::icon_mov},
    {"Quicktime Movie File", "video/quicktime", ".moov", "mov", "MooV", "TVOD", "0", &SettingsStore::icon_mov},
    {"Quicktime Movie File", "video/quicktime", ".qt", "mov", "MooV", "TVOD", "0", &SettingsStore::icon_mov},
    {"Windows AVI File", "video/x-msvideo", ".avi", "avi", "VfW ", "TVOD", "0", &SettingsStore::icon_mov},
    {"MPEG-4 Movie File", "video/mp4v-es", ".mp4", "mp4", "MPEG", "TVOD", "0", &SettingsStore::icon_mov},
    {"MPEG Movie File", "video/mpeg", ".mpg", "mpg", "MPEG", "TVOD", "0", &SettingsStore::icon_mov},
    {"MPEG Movie File", "video/mpeg", ".mpe", "mpe", "MPEG", "TVOD", "0", &SettingsStore::icon_mov},
    {"MPEG Movie File", "video/mpeg", ".mpeg", "mpeg", "MPG ", "TVOD", "0", &SettingsStore::icon_mov},
    {"Flash Video File", "application/x-shockwave-flash", ".swf", "swf", "SWFL", "TVOD", "0", &SettingsStore::icon_mov},
    {"Flash Video File", "video/x-flv", ".flv", "flv", "SWFL", "TVOD", "0", &SettingsStore::icon_mov},
    {"Windows Media Video", "video/x-ms-wmv", ".wmv", "wmv", "ASF_", "Ms01", "0", &SettingsStore::icon_mov},
    {"Multimedia File", "video/3gpp", ".3gp", "3gp", "", "", "0", &SettingsStore::icon_mov},
    {"DVD Video Movie File", "video/mpeg", ".vob", "vob", "", "", "0", &SettingsStore::icon_mov},
    {"GIF Image", "image/gif", ".gif", "gif", "GIF ", "ogle", "0", &SettingsStore::icon_Img},
    {"JPEG Image", "image/jpeg", ".jpg", "jpg", "JPEG", "ogle", "0", &SettingsStore::icon_Img},
    {"JPEG Image", "image/jpeg", ".jpe", "jpg", "JPEG", "ogle", "0", &SettingsStore::icon_Img},
    {"JPEG Image", "image/jpeg", ".jpeg", "jpg", "JPEG", "ogle", "0", &SettingsStore::icon_Img},
    {"Macintosh Picture File", "image/pict", ".pic", "pict", "PICT", "ogle", "0", &SettingsStore::icon_Img},
    {"Macintosh Picture File", "image/pict", ".pict", "pict", "PICT", "ogle", "0", &SettingsStore::icon_Img},
    {"Targa Graphics File", "image/x-targa", ".tga", "tga", "TPIC", "ogle", "0", &SettingsStore::icon_Img},
    {"Targa Graphics File", "image/x-targa", ".targa", "tga", "TPIC", "ogle", "0", &SettingsStore::icon_Img},
    {"TIFF Graphics File", "image/tiff", ".tif", "tif", "TIFF", "ogle", "0", &SettingsStore::icon_Img},
    {"TIFF Graphics File", "image/tiff", ".tiff", "tif", "TIFF", "ogle", "0", &SettingsStore::icon_Img},
    {"Windows Bitmap Image", "image/bmp", ".bmp", "bmp", "BMP ", "ogle", "0", &SettingsStore::icon_Img},
    {"Windows Icon", "image/ico", ".ico", "ico", "ICO ", "ogle", "0", &SettingsStore::icon_Img},
    {"Portable Network Graphics", "image/png", ".png", "png", "PNG ", "ogle", "0", &SettingsStore::icon_Img},
    {"Windows Executable Program", "application/octet-stream", ".exe", "exe", "BINA", "mdos", "0",
     &SettingsStore::icon_div},
    {"HTML File", "text/html", ".htm", "html", "", "", "1", &SettingsStore::icon_htm},
    {"HTML File", "text/html", ".html", "html", "", "", "1", &SettingsStore::icon_htm},
    {"HTML File", "text/html", ".shtml", "html", "", "", "1", &SettingsStore::icon_htm},
    {"HTML File", "text/html", ".stm", "html", "", "", "1", &SettingsStore::icon_htm},
    {"HTML File", "text/html", ".xhtml", "html", "", "", "1", &SettingsStore::icon_htm},
    {"HTML File", "text/html", ".phtml", "html", "", "", "1", &SettingsStore::icon_htm},
    {"HTML File", "text/html", ".xml", "html", "TEXT", "ttxt", "1", &SettingsStore::icon_htm},
    {"HTML File", "text/html", ".cfm", "cfm", "TEXT", "ttxt", "1", &SettingsStore::icon_htm},
    {"HTML Style sheet", "text/html", ".css", "html", "TEXT", "ttxt", "1", &SettingsStore::icon_htm},
    {"Dynamic HTML Page", "text/html", ".pl", "html", "TEXT", "ttxt", "1", &SettingsStore::icon_txt},
    {"Dynamic HTML Page", "text/html", ".cgi", "html", "TEXT", "ttxt", "1", &SettingsStore::icon_txt},
    {"Dynamic HTML Page", "text/html", ".asp", "html", "", "", "1", &SettingsStore::icon_htm},
    {"Dynamic HTML Page", "text/html", ".aspx", "html", "", "", "1", &SettingsStore::icon_htm},
    {"Dynamic HTML Page", "text/html", ".ashx", "html", "", "", "1", &SettingsStore::icon_htm},
    {"Dynamic HTML Page", "text/html", ".jsp", "html", "", "", "1", &SettingsStore::icon_htm},
    {"Dynamic HTML Page", "text/html", ".php", "html", "", "", "1", &SettingsStore::icon_htm},
    {"Dynamic HTML Page", "text/html", ".php3", "html", "", "", "1", &SettingsStore::icon_htm},
    {"Dynamic HTML Page", "text/html", ".lasso", "html", "", "", "1", &SettingsStore::icon_htm},
    {"Javascript", "text/plain", ".js", "js", "TEXT", "ttxt", "1", &SettingsStore::icon_txt},
    {"Java Source File", "text/plain", ".java", "java", "TEXT", "ttxt", "1", &SettingsStore::icon_txt},
    {"Java Class", "text/plain", ".jar", "java", "ZIP ", "java", "1", &SettingsStore::icon_txt},
    {"Acrobat PDF File", "application/pdf", ".pdf", "pdf", "PDF ", "CARO", "0", &SettingsStore::icon_pdf},
    {"Microsoft Word Document", "application/msword", ".doc", "doc", "WDBN", "MSWD", "0", &SettingsStore::icon_doc},
    {"Powerpoint ppt File", "application/vnd.ms-powerpoint", ".ppt", "ppt", "SLD3", "PPT3", "0",
     &SettingsStore::icon_div},
    {"Powerpoint pps File", "application/vnd.ms-powerpoint", ".pps", "pps", "SLD3", "PPS3", "0",
     &SettingsStore::icon_div},
    {"Torrent File", "application/x-bittorrent", ".torrent", "torrent", "", "", "0", &SettingsStore::icon_div},
    {"Plain Text File", "text/plain", ".txt", "txt", "TEXT", "ttxt", "0", &SettingsStore::icon_txt},
    {"Rich Text File", "text/rtf", ".rtf", "rtf", "TEXT", "R*ch", "0", &SettingsStore::icon_doc},
    {"Comma-Separated Variables", "text/csv", ".csv", "csv", "TEXT", "XCEL", "0", &SettingsStore::icon_txt},
    {"Excel Worksheet", "application/msexcel", ".xls", "xls", "XLS8", "XCEL", "0", &SettingsStore::icon_div},
    {"Data File", "application/octet-stream", ".dat", "dat", "", "", "0", &SettingsStore::icon_div},
    {"eBook (Mobipocket)", "application/octet-stream", ".mobi", "mobi", "", "", "0", &SettingsStore::icon_div},
    {"eBook (Open)", "application/zip", ".epub", "epub", "", "", "0", &SettingsStore::icon_div},
    {"eBook (Palm)", "application/vnd.palm", ".pdb", "pdb", "", "", "0", &SettingsStore::icon_div},
    {"eBook (Microsoft)", "application/x-ms-reader", ".lit", "lit", "", "", "0", &SettingsStore::icon_div},
    {"AIFF Sound File", "audio/x-aiff", ".aif", "aif", "AIFF", "TVOD", "0", &SettingsStore::icon_mov},
    {"AIFF Sound File", "audio/x-aiff", ".aiff", "aif", "AIFF", "TVOD", "0", &SettingsStore::icon_mov},
    {"AIFF Sound File", "audio/x-aiff", ".aifc", "aif", "AIFC", "TVOD", "0", &SettingsStore::icon_mov},
    {"Amiga Soundtracker Music File", "", ".mod", "mod", "STrk", "SCPL", "0", &SettingsStore::icon_mov},
    {"MIDI Music File", "audio/midi", ".mid", "mid", "Midi", "TVOD", "0", &SettingsStore::icon_mov},
    {"MIDI Music File", "audio/midi", ".midi", "mid", "Midi", "TVOD", "0", &SettingsStore::icon_mov},
    {"MIDI Music File", "audio/midi", ".kar", "mid", "Midi", "TVOD", "0", &SettingsStore::icon_mov},
    {"MPEG Audio File", "audio/mpeg", ".mp3", "mp3", "Mp3 ", "TVOD", "0", &SettingsStore::icon_mov},
    {"MPEG-2 Audio File", "audio/mpeg", ".ac", "ac", "MPG ", "TVOD", "0", &SettingsStore::icon_mov},
    {"MPEG-2 Audio File", "audio/mpeg", ".aac", "aac", "MPG ", "TVOD", "0", &SettingsStore::icon_mov},
    {"MPEG-4 Audio File", "audio/mpeg", ".m4a", "m4a", "MPG ", "TVOD", "0", &SettingsStore::icon_mov},
    {"Windows Wave Sound File", "audio/x-wav", ".wav", "wav", "WAVE", "TVOD", "0", &SettingsStore::icon_mov},
    {"AU Sound File", "audio/basic", ".au", "au", "ULAW", "SCPL", "0", &SettingsStore::icon_mov},
    {"RAM Link File", "", ".ram", "ram", "TEXT", "MOSS", "1", &SettingsStore::icon_div},
    {"Real Audio File", "audio/x-pn-realaudio", ".ra", "ra", "PNRA", "PNst", "0", &SettingsStore::icon_div},
    {"Real Audio File", "audio/x-pn-realaudio", ".rm", "rm", "PNRM", "PNst", "0", &SettingsStore::icon_div},
    {"Sibelius Music/Score File ", "application/x-sibelius-score", ".sib", "sib", "SIBL", "SIBE", "0",
     &SettingsStore::icon_div},
    {"Disk Image", "application/x-apple-diskimage", ".dmg", "dmg", "devi", "ddsk", "0", &SettingsStore::icon_div},
    {"Stuffit Archive", "application/x-stuffit", ".sit", "sit", "SITD", "SIT!", "0", &SettingsStore::icon_sit},
    {"BinHex Encoded File", "application/mac-binhex40", ".hqx", "hqx", "TEXT", "SITx", "0", &SettingsStore::icon_sit},
    {"Binary File", "application/octet-stream", ".bin", "bin", "BINA", "SITx", "0", &SettingsStore::icon_sit},
    {"ZIP Archive", "application/zip", ".zip", "zip", "pZIP", "SITx", "0", &SettingsStore::icon_zip},
    {"GZip Archive", "application/gzip", ".gz", "gz", "Gzip", "SITx", "0", &SettingsStore::icon_zip},
    {"TAR Archive", "application/x-tar", ".tar", "tar", "TARF", "SITx", "0", &SettingsStore::icon_div},
    {"RAR Archive", "application/x-rar-compressed", ".rar", "rar", "RARF", "SITx", "0", &SettingsStore::icon_div},
    {"RAR Archive", "application/x-rar-compressed", ".rev", "rev", "RARF", "SITx", "0", &SettingsStore::icon_div},
    {"RAR Archive", "application/x-rar-compressed", ".r00", "r00", "RARF", "SITx", "0", &SettingsStore::icon_div},
    {"RAR Archive", "application/x-rar-compressed", ".r01", "r01", "RARF", "SITx", "0", &SettingsStore::icon_div},
    {"Compact Pro Archive", "application/mac-compactpro", ".cpt", "cpt", "PACT", "SITx", "0", &SettingsStore::icon_div},
    {"UU-Encoded Data File", "", ".uu", "uu", "TEXT", "SITx", "0", &SettingsStore::icon_div},
    {"UU-Encoded Data File", "", ".uue", "uu", "TEXT", "SITx", "0", &SettingsStore::icon_div},
    {"C Header File", "text/plain", ".h", "h", "TEXT", "CWIE", "0", &SettingsStore::icon_txt},
    {"C++ Header File", "text/plain", ".hh", "hh", "TEXT", "CWIE", "0", &SettingsStore::icon_txt},
    {"C Source File", "text/plain", ".c", "c", "TEXT", "CWIE", "0", &SettingsStore::icon_txt},
    {"C++ Source File", "text/plain", ".cc", "cc", "TEXT", "CWIE", "0", &SettingsStore::icon_txt},
    {"C++ Source File", "text/plain", ".cp", "cp", "TEXT", "CWIE", "0", &SettingsStore::icon_txt},
    {"C++ Source File", "text/plain", ".cpp", "cpp", "TEXT", "CWIE", "0", &SettingsStore::icon_txt},
    {"M3U Link File", "audio/x-mpegurl", ".m3u", "m3u", "TEXT", "MOSS", "0", &SettingsStore::icon_div},
    {"Dynamic Link Library", "application/octet-stream", ".dll", "dll", "", "", "0", &SettingsStore::icon_div},
};

// The types today's sites use as page resources and downloads, added in the
// map's second revision: taken like their older neighbours (pictures, fonts,
// scripts, media, documents). Each has its own extension, none of the rows
// above.
const BuiltInRow kTodaysRows[] = {
    {"SVG Image", "image/svg+xml", ".svg", "svg", "", "", "0", &SettingsStore::icon_Img},
    {"WebP Image", "image/webp", ".webp", "webp", "", "", "0", &SettingsStore::icon_Img},
    {"AVIF Image", "image/avif", ".avif", "avif", "", "", "0", &SettingsStore::icon_Img},
    {"Web Font (WOFF)", "font/woff", ".woff", "woff", "", "", "0", &SettingsStore::icon_div},
    {"Web Font (WOFF2)", "font/woff2", ".woff2", "woff2", "", "", "0", &SettingsStore::icon_div},
    {"TrueType Font", "font/ttf", ".ttf", "ttf", "", "", "0", &SettingsStore::icon_div},
    {"OpenType Font", "font/otf", ".otf", "otf", "", "", "0", &SettingsStore::icon_div},
    {"Embedded OpenType Font", "application/vnd.ms-fontobject", ".eot", "eot", "", "", "0", &SettingsStore::icon_div},
    {"JavaScript Module", "text/javascript", ".mjs", "mjs", "TEXT", "ttxt", "1", &SettingsStore::icon_txt},
    {"JSON Data", "application/json", ".json", "json", "TEXT", "ttxt", "0", &SettingsStore::icon_txt},
    {"Web App Manifest", "application/manifest+json", ".webmanifest", "webmanifest", "TEXT", "ttxt", "0",
     &SettingsStore::icon_txt},
    {"WebAssembly Module", "application/wasm", ".wasm", "wasm", "", "", "0", &SettingsStore::icon_div},
    {"Python Source File", "text/x-python", ".py", "py", "TEXT", "ttxt", "0", &SettingsStore::icon_txt},
    {"Markdown Text", "text/markdown", ".md", "md", "TEXT", "ttxt", "0", &SettingsStore::icon_txt},
    {"WebM Movie File", "video/webm", ".webm", "webm", "", "", "0", &SettingsStore::icon_mov},
    {"Ogg Movie File", "video/ogg", ".ogv", "ogv", "", "", "0", &SettingsStore::icon_mov},
    {"MPEG-4 Movie File", "video/mp4", ".m4v", "m4v", "", "", "0", &SettingsStore::icon_mov},
    {"Ogg Sound File", "audio/ogg", ".ogg", "ogg", "", "", "0", &SettingsStore::icon_mov},
    {"Ogg Sound File", "audio/ogg", ".oga", "oga", "", "", "0", &SettingsStore::icon_mov},
    {"Opus Sound File", "audio/ogg", ".opus", "opus", "", "", "0", &SettingsStore::icon_mov},
    {"FLAC Sound File", "audio/flac", ".flac", "flac", "", "", "0", &SettingsStore::icon_mov},
    {"Word Document", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", ".docx", "docx", "",
     "", "0", &SettingsStore::icon_doc},
    {"Excel Workbook", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", ".xlsx", "xlsx", "", "",
     "0", &SettingsStore::icon_div},
    {"PowerPoint Presentation", "application/vnd.openxmlformats-officedocument.presentationml.presentation", ".pptx",
     "pptx", "", "", "0", &SettingsStore::icon_div},
    {"OpenDocument Text", "application/vnd.oasis.opendocument.text", ".odt", "odt", "", "", "0",
     &SettingsStore::icon_doc},
    {"OpenDocument Spreadsheet", "application/vnd.oasis.opendocument.spreadsheet", ".ods", "ods", "", "", "0",
     &SettingsStore::icon_div},
    {"OpenDocument Presentation", "application/vnd.oasis.opendocument.presentation", ".odp", "odp", "", "", "0",
     &SettingsStore::icon_div},
    {"OpenDocument Drawing", "application/vnd.oasis.opendocument.graphics", ".odg", "odg", "", "", "0",
     &SettingsStore::icon_div},
    {"7-Zip Archive", "application/x-7z-compressed", ".7z", "7z", "", "", "0", &SettingsStore::icon_zip},
    {"XZ Archive", "application/x-xz", ".xz", "xz", "", "", "0", &SettingsStore::icon_zip},
    {"BZip2 Archive", "application/x-bzip2", ".bz2", "bz2", "", "", "0", &SettingsStore::icon_zip},
};

// The revision of the built-in rows: 1, the first 101 rows; 2, with
// today's types.
constexpr qint64 kBuiltInRevision = 2;

// Turns one constant line into a row of the store's map by way of Map_SetEntry, so built-in rows
// and rows added through that method get the same cell layout.
void AppendBuiltInRow(SettingsStore& store, const BuiltInRow& row)
{
    // In the last argument the dot binds tighter than the member-pointer operator, so it reads as
    // store.*(row.icon): the pointer comes from the row, the number from the store.
    store.Map_SetEntry(QString::fromUtf8(row.description), QString::fromUtf8(row.mimeType),
                       QString::fromUtf8(row.extension), QString::fromUtf8(row.shortExtension),
                       QString::fromUtf8(row.typeCode), QString::fromUtf8(row.creatorCode), QStringLiteral("1"),
                       QString::fromUtf8(row.pageFlag), store.*row.icon);
}

// The picture for state 2 of Map_SetIcon. It needs a running QApplication, since the fallback asks
// the application's style.
QIcon CheckMark()
{
    // The program's own picture comes first; a null one means it could not be had, and the style's
    // icon stands in so that the mark does not vanish.
    QIcon picture = platform::Picture(QStringLiteral("IconOK"));
    if (!picture.isNull())
        return picture;
    return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
}

// Whether the desktop's MIME database knows an extension. Unknown ones get
// the generic icon without reaching the icon cache, which keeps an entry per
// extension for the whole run: names without a dot are their own extension,
// and a site with addresses like /item/12345 would fill it row by row.
bool DesktopKnowsExtension(const QString& extension)
{
    // One cache for the whole run, limited to 4096 answers, so a site with endless different
    // endings cannot make it grow without bound. Negative answers are kept as well, which spares a
    // repeated lookup for each odd name.
    static BoundedCache<QString, bool> answers(4096);
    return answers.Get(extension, [](const QString& ext) {
        // Created on the first cache miss and then reused by later ones.
        static const QMimeDatabase database;
        // The lookup goes by name alone and no such file has to exist: for "png" the name starts
        // out as "tempfile.png". An empty list means that no type claims the name.
        return !database.mimeTypesForFileName(platform::MimeLookupName(QStringLiteral("tempfile.") + ext)).isEmpty();
    });
}

// The picture for files whose extension is unusable, unknown or without an icon of its own.
// Map_SetIcon asks for sizes 16 and 32 only, so the table below holds at most two entries.
QPixmap GenericFileIcon(int size)
{
    static QHash<int, QPixmap> pictures;
    auto found = pictures.find(size);
    if (found == pictures.end()) {
        // The file name is left empty, so the choice rests on the MIME type of plain binary data.
        QPixmap picture = platform::FileIconProvider::Current().IconForType(
            QString(), QStringLiteral("application/octet-stream"), size);
        // A desktop theme may lack this icon; the style's file icon then takes its place.
        if (picture.isNull())
            picture = QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(size);
        // Takes the iterator that insert returns, because the old one was the end iterator and
        // points to no entry. The result is stored whatever it is, so the theme is asked once per
        // size and a later theme change does not show here.
        found = pictures.insert(size, picture);
    }
    return *found;
}

} // namespace

// The number of rows Map_Init leaves in the map when it runs to its end. It is computed from the
// two arrays, so it follows when rows are added to either.
int FileTypeMap::BuiltInRowCount()
{
    return static_cast<int>(std::size(kBuiltInRows) + std::size(kTodaysRows));
}

// Works on text and the given map only and touches no file. For "a/Photo.JPG?w=2" the segment is
// "Photo.JPG?w=2", the name "Photo.JPG", the extension ".jpg" and the sample "tempfile.jpg".
FileTypeMap::Sample FileTypeMap::SampleFor(const StringTable& map, const QString& mimeType, const QString& address)
{
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole text is the segment.
    // This is what lets a bare file name be passed as the address.
    const QString segment = address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype query = segment.indexOf(QLatin1Char('?'));
    const QString name = query < 0 ? segment : segment.left(query);

    // The same -1 + 1 = 0 applies to a name without a dot, which becomes its own extension:
    // "README" gives ".readme". A lone "." results when the name is empty or ends in a dot, and
    // that is the value tested further down.
    QString extension = QLatin1Char('.') + name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    Sample sample;
    // The special names are tested before the general case, which would otherwise turn "{Folder}"
    // into the file sample "tempfile.{folder}".
    if (name.isEmpty())
        sample = {Sample::Kind::File, QStringLiteral("index.html")};
    else if (name.compare(QLatin1String("{Folder}"), Qt::CaseInsensitive) == 0)
        sample = {Sample::Kind::Folder, QString()};
    else
        sample = {Sample::Kind::File, QStringLiteral("tempfile") + extension};

    // A MIME type counts only when the name gave no extension, and it then replaces even
    // "index.html": "a/" with "image/png" gives "tempfile.png" under the built-in rows. The test
    // for an empty type matters, because an empty text would equal the empty MIME cell of ".mod"
    // and give that extension. A folder does not get here, as its extension is ".{folder}".
    if (extension == QLatin1String(".") && !mimeType.isEmpty()) {
        // Rows count from 1; cell 2 is the MIME type and cell 3 the extension with its dot. An
        // empty map skips the loop and keeps the sample found above.
        for (int row = 1; row <= map.LastRow(); ++row) {
            if (map.Cell(row, 2).compare(mimeType, Qt::CaseInsensitive) == 0) {
                sample = {Sample::Kind::File, QStringLiteral("tempfile") + map.Cell(row, 3)};
                // The first match wins: "image/jpeg" gives ".jpg" from the built-in rows, not the
                // later ".jpe" or ".jpeg".
                break;
            }
        }
    }
    return sample;
}

// Filters what SampleFor returns before it reaches the desktop's icon lookup. "tempfile.torrent"
// gives "torrent" with 7 letters, while "tempfile.webmanifest" has 11 after the dot and gives an
// empty text.
QString FileTypeMap::IconExtension(const Sample& sample)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    const qsizetype dot = sample.name.lastIndexOf(QLatin1Char('.'));
    // A folder has no extension to look up, and a file sample lacks a dot when the map row it came
    // from has an empty extension cell.
    if (sample.kind != Sample::Kind::File || dot < 0)
        return {};
    const QString extension = sample.name.mid(dot + 1);
    // SampleFor lower-cases what it takes from an address but not what it takes from a map cell,
    // so the lowering here gives "JPG" and "jpg" one cache entry.
    return plain.match(extension).hasMatch() ? extension.toLower() : QString();
}

// Replaces the whole map by the built-in rows; rows added or edited by the user are lost.
void SettingsStore::Map_Init()
{
    try {
        // Map_SetEntry only appends, so without the clearing a second call would leave each
        // built-in row in the map twice.
        etx_map.Clear();
        for (const BuiltInRow& row : kBuiltInRows)
            AppendBuiltInRow(*this, row);
        for (const BuiltInRow& row : kTodaysRows)
            AppendBuiltInRow(*this, row);
        // Set last, once both lists are in. Without it, Map_AddNewBuiltInRows could take this map
        // for an older one and put back rows the user has removed since.
        Prefs_FileTypeRevision = kBuiltInRevision;
    } catch (const platform::RuntimeFault& fault) {
        // The fault ends here and the caller gets no sign of it. The map then keeps the rows
        // appended up to that point, and the revision number keeps its earlier value.
        Log_Exception(QStringLiteral("[Main] Map_Init (method)"), fault.FaultText());
    }
}

// A map read from a file of an older revision keeps its own rows and gains
// the built-in rows of the later revisions whose extension it lacks, once:
// the revision is then the current one, so a row the user removes later is
// not added again.
void SettingsStore::Map_AddNewBuiltInRows()
{
    // (A file without any row is not a map to bring up to date.)
    if (Prefs_FileTypeRevision >= kBuiltInRevision || etx_map.LastRow() < 1)
        return;
    // Gathered once before any row is added. Cells are lower-cased because the user may have typed
    // ".SVG", which must count as having ".svg".
    QSet<QString> extensions;
    for (int row = 1; row <= etx_map.LastRow(); ++row)
        extensions.insert(etx_map.Cell(row, 3).toLower());
    // Tries the second list only, so a row of the first list that the user removed, say ".pdf",
    // stays removed. The rows carry no revision of their own: if kBuiltInRevision is raised, maps
    // of revision 2 are checked against this whole list again, including rows removed on purpose.
    for (const BuiltInRow& row : kTodaysRows)
        if (!extensions.contains(QString::fromUtf8(row.extension)))
            AppendBuiltInRow(*this, row);
    // Comes after the loop, so a fault thrown while appending leaves the old number and the next
    // call tries again; the extensions already added are then found in the set and skipped. No
    // fault is caught in this method.
    Prefs_FileTypeRevision = kBuiltInRevision;
}

// Adds a row at the end without looking for one with the same extension. Avoiding duplicates is up
// to the caller: Map_Init clears first and Map_AddNewBuiltInRows checks first.
void SettingsStore::Map_SetEntry(const QString& description, const QString& mimeType, const QString& extension,
                                 const QString& shortExtension, const QString& typeCode, const QString& creatorCode,
                                 const QString& downloadFlag, const QString& pageFlag, qint64 iconNumber)
{
    // The order of this list is the column numbering, counted from 1: SampleFor reads cells 2 and
    // 3, and Map_AddNewBuiltInRows reads cell 3. The icon number goes in last as decimal text,
    // since the cells are text. Moving an item breaks those readers and the maps already saved.
    etx_map.AppendRow({description, mimeType, extension, shortExtension, typeCode, creatorCode, downloadFlag, pageFlag,
                       QString::number(iconNumber)});
}

// The icon comes from the desktop's icon theme by extension: no sample file
// is made, so no file is ever named after text from a web site. An extension
// other than 1 to 10 letters and digits gets the generic file icon.
QIcon SettingsStore::Map_SetIcon(const QString& mimeType, const QString& address, qint64 state, qint64, qint64)
{
    // State 2 is settled before the address is looked at, so neither argument text matters for it.
    // It also lies outside the try block, so a fault in CheckMark goes to the caller.
    if (state == 2)
        return CheckMark();
    try {
        // The sample depends on the address alone, not on the size, so it is worked out once for
        // both passes of the loop.
        const FileTypeMap::Sample sample = FileTypeMap::SampleFor(etx_map, mimeType, address);
        QIcon icon;
        // Puts two pictures into one icon so that small and larger views each find a fitting one.
        // Each size runs through the fallbacks separately, so one may come from the theme and the
        // other from the style.
        for (const int size : {16, 32}) {
            QPixmap picture;
            if (sample.kind == FileTypeMap::Sample::Kind::Folder) {
                // The path must be set and be a directory at this moment, since it may have been
                // moved or deleted since it was chosen. Otherwise the picture stays null and the
                // style's folder icon is used.
                if (!Folder_Icons.isEmpty() && QFileInfo(Folder_Icons).isDir())
                    picture = platform::FileIconProvider::Current().IconForFile(Folder_Icons, size);
                if (picture.isNull())
                    picture = QApplication::style()->standardIcon(QStyle::SP_DirIcon).pixmap(size);
            } else {
                const QString extension = FileTypeMap::IconExtension(sample);
                // The order of the tests matters: the desktop is asked before GetFileTypeIcon. For
                // "item/12345" the sample is "tempfile.12345" and "12345" passes the pattern, but
                // a desktop that knows no such type stops it here.
                if (!extension.isEmpty() && DesktopKnowsExtension(extension))
                    picture = GetFileTypeIcon(extension, QString(), size);
                // Covers three cases at once: an unusable extension, one the desktop does not
                // know, and a known one for which no icon was found.
                if (picture.isNull())
                    picture = GenericFileIcon(size);
            }
            // A size without a picture is left out; if both are missing, the returned icon is
            // null.
            if (!picture.isNull())
                icon.addPixmap(picture);
        }
        return icon;
    } catch (const platform::RuntimeFault& fault) {
        Log_Exception(QStringLiteral("[Main] Map_SetIcon (method)"), fault.FaultText());
        // After a fault the caller gets a null icon, even if the 16-pixel picture had already been
        // added.
        return {};
    }
}

// Drops on the lists window: dropped text is cut at CR LF only, dropped
// files at every line end; folders and other non-files are skipped, files
// over the size limit are refused with a notice.

#include "ListsFixture.h"

#include "dialogs/URLListDrop.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>

using liststest::ListsTest;
using liststest::Row;

namespace {

TEST(ListsDropRules, TextIsCutAtCrLfOnlyAndFilesAtEveryLineEnd)
{
    struct Case {
        QByteArray bytes;
        QStringList text; // dropped as text
        QStringList file; // dropped as a file
    };
    // A closing line end leaves an empty last piece, while empty input gives no piece at all. For
    // "a\r\n\r\n b \n", text gives "a", "" and " b \n", because the lone LF does not cut; a file
    // gives "a", "", " b " and "". In a file CR LF counts as one line end, not two. File bytes are
    // decoded as UTF-8 and a leading byte order mark is dropped.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b", ""}, {"a", "b", ""}},
        {"a\nb\n", {"a\nb\n"}, {"a", "b", ""}},
        {"a\rb\r", {"a\rb\r"}, {"a", "b", ""}},
        {"a\r\n\r\n b \n", {"a", "", " b \n"}, {"a", "", " b ", ""}},
        {"one", {"one"}, {"one"}},
        {"", {}, {}},
        {"\xEF\xBB\xBFhttps://x.example/\r\n", {"\xEF\xBB\xBFhttps://x.example/", ""}, {"https://x.example/", ""}},
        {"https://\xC3\xA9t\xC3\xA9.example/",
         {"https://\xC3\xA9t\xC3\xA9.example/"},
         {"https://\u00e9t\u00e9.example/"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PiecesOfDroppedText(QString::fromUtf8(c.bytes)), c.text) << c.bytes.toStdString();
        EXPECT_EQ(PiecesOfDroppedFile(c.bytes), c.file) << c.bytes.toStdString();
    }
}

TEST(ListsDropRules, OnlyRegularFilesWithinTheLimitAreRead)
{
    QTemporaryDir dir;
    const QString small = dir.filePath("small.txt");
    const QString big = dir.filePath("big.txt");
    // One file is well under the limit of 100 and the other a single byte over it. Reading the
    // second again with a limit of 101 shows that the limit itself is still allowed.
    for (const auto& [path, bytes] : {std::pair{small, QByteArray("a\nb")}, std::pair{big, QByteArray(101, 'x')}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const DroppedFile read = ReadDroppedFile(small, 100);
    EXPECT_EQ(read.kind, DroppedFile::Kind::Lines);
    EXPECT_EQ(read.lines, (QStringList{"a", "b"}));
    EXPECT_EQ(ReadDroppedFile(big, 100).kind, DroppedFile::Kind::TooLarge);
    EXPECT_EQ(ReadDroppedFile(big, 101).kind, DroppedFile::Kind::Lines); // at most the limit
    EXPECT_EQ(ReadDroppedFile(dir.path(), 100).kind, DroppedFile::Kind::Skipped);
    EXPECT_EQ(ReadDroppedFile(dir.filePath("missing.txt"), 100).kind, DroppedFile::Kind::Skipped);
    // This path exists and can be opened, but it is a device that never comes to an end, so it has
    // to be refused by its kind and not by its size.
    EXPECT_EQ(ReadDroppedFile(QStringLiteral("/dev/zero"), 100).kind, DroppedFile::Kind::Skipped);
    // With all permissions gone the file is still a regular one within the limit, so the result
    // has to be Unreadable and not Skipped.
    QFile::setPermissions(small, QFileDevice::Permissions());
    if (!QFile(small).open(QIODevice::ReadOnly)) { // not when the tests run as root
        EXPECT_EQ(ReadDroppedFile(small, 100).kind, DroppedFile::Kind::Unreadable);
    }
}

// Adds ways to write files and drop them by calling the window's drop handler directly, with no
// mouse or drag involved.
class ListsDropTest : public ListsTest {
protected:
    QString File(const QString& name, const QByteArray& bytes)
    {
        QString path = files.filePath(name);
        // The local QFile closes when the method returns, so the bytes are on disk before the path
        // is used in a drop.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void DropFiles(const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        // If the handler took the text although files are present, this line would show up as an
        // extra row.
        data.setText(QStringLiteral("not used when files come along"));
        lists->LB_Addresses_DropObject(data);
    }

    QTemporaryDir files;
};

TEST_F(ListsDropTest, FilesAddTheirLinesInOrderWhateverTheirLineEnds)
{
    OpenLists();
    AddRows({{"kept", "A"}});
    // Row 0 is selected beforehand so that a drop which changed or cleared the selection would be
    // noticed.
    Select({0});
    const QString folder = files.filePath("folder");
    QDir().mkpath(folder);
    File("folder/inside.txt", "never read\r\n");
    // The three files end their lines in three different ways, and the folder sits between them to
    // show that skipping it does not stop the files after it. The file inside it must not appear
    // either.
    DropFiles({File("crlf.txt", "one\r\ntwo\r\n"), folder, File("lf.txt", "three\nfour\n"), File("cr.txt", "five\r")});
    // Each file ends with a line end, so each adds one empty row after its lines; with the row
    // already there that makes 1 + 3 + 3 + 2 = 9.
    const Row blank{"", "Default", true};
    EXPECT_EQ(Rows(), (std::vector<Row>{{"kept", "A"},
                                        {"one", "Default"},
                                        {"two", "Default"},
                                        blank,
                                        {"three", "Default"},
                                        {"four", "Default"},
                                        blank,
                                        {"five", "Default"},
                                        blank}));
    EXPECT_EQ(SelectedRows(), std::vector<int>{0}); // a drop selects nothing
    EXPECT_TRUE(editor->edits.empty());
    EXPECT_TRUE(dialogs.Calls().empty());
    // The stored list stays empty although nine rows are on show, because a drop changes the
    // window's rows and not the preferences.
    EXPECT_EQ(app->Prefs_URL_List.LastRow(), 0); // and saves nothing
}

TEST_F(ListsDropTest, AFileOverTheLimitIsRefusedWithANoticeAndTheOthersStillCount)
{
    OpenLists();
    const QString big = files.filePath("big.txt");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Gives the file its length without writing the contents, one byte more than is allowed.
        ASSERT_TRUE(file.resize(kDroppedFileLimit + 1));
    }
    DropFiles({big, File("ok.txt", "https://a.example/")});
    // The refused file comes first, so this also shows that the loop over the files goes on after
    // a refusal. The accepted text has no closing line end and therefore adds no blank row.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"https://a.example/", "Default"}}));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.LastCall().content.message,
              "The file \"big.txt\" was not read: dropped files may be at most 10 MB.");
    EXPECT_EQ(dialogs.LastCall().content.title, "Warning");
}

TEST_F(ListsDropTest, DroppedTextBecomesOneRowPerCrLfLine)
{
    OpenLists();
    QMimeData crlf;
    // Cut at its CR LF this gives two rows, and the spaces around the second address are kept.
    crlf.setText(QStringLiteral("https://a.example/\r\n https://b.example/ "));
    lists->LB_Addresses_DropObject(crlf);
    QMimeData lf;
    // The single LF does not cut, so both letters end up in one row with the line feed inside its
    // address.
    lf.setText(QStringLiteral("x\ny"));
    lists->LB_Addresses_DropObject(lf);
    // A link dragged from a browser comes as an address, not as a file.
    QMimeData link;
    // The data carries a URL, but not one of a local file, so the handler has to fall back on the
    // text instead of trying to read a file.
    link.setUrls({QUrl(QStringLiteral("https://c.example/"))});
    link.setText(QStringLiteral("https://c.example/"));
    lists->LB_Addresses_DropObject(link);
    // The three drops add up in the order they were made, each one below the rows already there.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"https://a.example/", "Default"},
                                        {" https://b.example/ ", "Default"},
                                        {"x\ny", "Default"},
                                        {"https://c.example/", "Default"}}));
}

} // namespace

/*
 * Checks how icons are looked up and cached, with a fake provider that records each query it gets.
 * A name is reduced to a lower-case extension, and extension and size together decide whether a
 * cached pixmap is reused. Names without a usable extension and lookups that yield no icon go to
 * the provider again every time. Since the cache outlives each test, a query count holds only for
 * an extension no other test has used.
 */
#include "common/FileIcons.h"

#include "platform/SpecialFolders.h"
#include "testkit/FakeFileIconProvider.h"
#include "testkit/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The icon cache lives for the whole run, so each test uses extensions of
// its own.

TEST(GetFileIcon, ExtensionsDifferingInCaseShareOneEntry)
{
    // The fake has to exist before the first lookup, because the tests read the number of cache
    // misses from its queries.
    FakeFileIconProvider provider;
    const QPixmap first = GetFileIcon(QStringLiteral("a.QAPDF"), 16);
    const QPixmap second = GetFileIcon(QStringLiteral("b.qapdf"), 16);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.width(), 16);
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    // One query for two names means the second came from the cache. The provider gets the
    // extension in lower case and without its dot.
    ASSERT_EQ(provider.Queries().size(), 1u);
    EXPECT_EQ(provider.Queries()[0].extension, QStringLiteral("qapdf"));
}

TEST(GetFileIcon, EachSizeIsAskedOnce)
{
    FakeFileIconProvider provider;
    GetFileIcon(QStringLiteral("x.qbdoc"), 16);
    GetFileIcon(QStringLiteral("x.qbdoc"), 32);
    GetFileIcon(QStringLiteral("y.qbdoc"), 32);
    // The 16 and 32 pixel lookups each cost a query. The third call has another file name but the
    // same extension and size, so it adds none.
    EXPECT_EQ(provider.Queries().size(), 2u);
    EXPECT_EQ(GetFileIcon(QStringLiteral("z.qbdoc"), 32).width(), 32);
}

TEST(GetFileIcon, NamesWithoutUsableExtensionAreAskedEveryTime)
{
    // In order: no dot, nothing after the dot, sixteen letters, path characters, a blank and a
    // letter outside ASCII. Each yields an empty extension, so there is no key to cache under.
    const QString names[] = {
        QStringLiteral("README"),      QStringLiteral("trailing."), QStringLiteral("x.toolongextension"),
        QStringLiteral("x.we/../ird"), QStringLiteral("x.a b"),     QStringLiteral("x.ümlaut"),
    };
    for (const QString& name : names) {
        FakeFileIconProvider provider;
        GetFileIcon(name, 16);
        GetFileIcon(name, 16);
        ASSERT_EQ(provider.Queries().size(), 2u) << name.toStdString();
        EXPECT_TRUE(provider.Queries()[0].extension.isEmpty()) << name.toStdString();
        EXPECT_TRUE(FileIconExtensionPart(name).isEmpty()) << name.toStdString();
    }
}

TEST(GetFileIcon, ExtensionPartKeepsShortLettersAndDigits)
{
    // Only the part after the last dot counts, and here the dot is kept, unlike in the provider's
    // query. Ten letters still pass, and a name that starts with its only dot is all extension.
    EXPECT_EQ(FileIconExtensionPart(QStringLiteral("archive.tar.GZ")), QStringLiteral(".gz"));
    EXPECT_EQ(FileIconExtensionPart(QStringLiteral("a.mp3")), QStringLiteral(".mp3"));
    EXPECT_EQ(FileIconExtensionPart(QStringLiteral("a.abcdefghij")), QStringLiteral(".abcdefghij"));
    EXPECT_EQ(FileIconExtensionPart(QStringLiteral(".profile")), QStringLiteral(".profile"));
}

TEST(GetFileIcon, NoIconIsNotCached)
{
    FakeFileIconProvider provider;
    provider.HasIcons = false;
    EXPECT_TRUE(GetFileIcon(QStringLiteral("a.qcnone"), 16).isNull());
    EXPECT_TRUE(GetFileIcon(QStringLiteral("a.qcnone"), 16).isNull());
    EXPECT_EQ(provider.Queries().size(), 2u);
    provider.HasIcons = true;
    // Had the empty result been cached, this call would still return null. Instead it makes the
    // third query and gets the icon.
    EXPECT_FALSE(GetFileIcon(QStringLiteral("a.qcnone"), 16).isNull());
    EXPECT_EQ(provider.Queries().size(), 3u);
}

TEST(GetFileIcon, EmptyNameGivesNothing)
{
    FakeFileIconProvider provider;
    EXPECT_TRUE(GetFileIcon(QString(), 16).isNull());
    EXPECT_TRUE(provider.Queries().empty());
}

TEST(GetFileIcon, MissingFileCreatesNothingAnywhere)
{
    FakeFileIconProvider provider;
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("report.qddoc"));
    EXPECT_FALSE(GetFileIcon(missing, 16).isNull());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(platform::TemporaryFolder()).filePath(QStringLiteral("temp.qddoc"))));
    ASSERT_EQ(provider.Queries().size(), 1u);
    EXPECT_TRUE(provider.Queries()[0].path.isEmpty());
}

TEST(GetFileIcon, ExistingFileIsAskedByItsPath)
{
    FakeFileIconProvider provider;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.qehtml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file is enough: it only has to exist for its path to be passed on.
    file.close();
    EXPECT_FALSE(GetFileIcon(path, 32).isNull());
    ASSERT_EQ(provider.Queries().size(), 1u);
    EXPECT_EQ(provider.Queries()[0].path, path);
}

TEST(GetFileTypeIcon, SharesTheCacheWithGetFileIconAndPassesTheMimeType)
{
    FakeFileIconProvider provider;
    EXPECT_FALSE(GetFileTypeIcon(QStringLiteral(".QFPNG"), QStringLiteral("image/png"), 16).isNull());
    EXPECT_FALSE(GetFileTypeIcon(QStringLiteral("qfpng"), QStringLiteral("image/png"), 16).isNull());
    EXPECT_FALSE(GetFileIcon(QStringLiteral("photo.qfpng"), 16).isNull());
    // A leading dot and upper case make no difference to the key, so the first call fills the
    // entry and the other two, GetFileIcon included, read it.
    ASSERT_EQ(provider.Queries().size(), 1u);
    EXPECT_EQ(provider.Queries()[0].extension, QStringLiteral("qfpng"));
    EXPECT_EQ(provider.Queries()[0].mimeType, QStringLiteral("image/png"));
}

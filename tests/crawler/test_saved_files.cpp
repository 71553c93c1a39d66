/*
 * Feeds lists of file paths to a fresh record for each case, after setting its download folder,
 * then checks how many different files it counts and which folder it names as the site's copy.
 * Spellings that clean up to the same path count once. Files outside the download folder are
 * counted but don't affect the site folder. When files lie in two site folders, or right in the
 * download folder, the answer is the download folder itself.
 */
#include "crawler/SavedFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// What a dump's record of written files counts and where it says the
// site's copy is, for paths written in every shape a saver can produce.
TEST(SavedFiles, CountsEachFileOnceAndFindsTheSiteFolder)
{
    const struct {
        const char* what;
        const char* root;
        QStringList files;
        qint64 count;
        const char* siteFolder;
    } cases[] = {
        {"nothing saved", "/d", {}, 0, ""},
        {"one site", "/d", {"/d/site/a.html", "/d/site/img/b.gif"}, 2, "/d/site"},
        {"the same file twice", "/d", {"/d/site/a.html", "/d/site/a.html"}, 1, "/d/site"},
        {"one file in unclean spellings",
         "/d",
         {"/d/site/a.html", "/d//site/a.html", "/d/site/./a.html", "/d/site/x/../a.html", "/d/site//a.html"},
         1,
         "/d/site"},
        {"a hidden file is not a dot segment", "/d", {"/d/site/.htaccess", "/d/site/a/.b/c"}, 2, "/d/site"},
        {"two sites", "/d", {"/d/one/a.html", "/d/two/a.html"}, 2, "/d"},
        {"a file right in the folder", "/d", {"/d/a.html", "/d/site/b.html"}, 2, "/d"},
        {"outside the folder", "/d", {"/elsewhere/site/a.html", "/d/site/a.html"}, 2, "/d/site"},
        {"a folder that only begins like the root", "/d", {"/dx/site/a.html", "/d/site/a.html"}, 2, "/d/site"},
        {"the root given unclean", "/d//sub/", {"/d/sub/site/a.html"}, 1, "/d/sub/site"},
        {"the file system's root", "/", {"/site/a.html", "/site/b.html"}, 2, "/site"},
        {"no download folder", "", {"/d/site/a.html"}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SavedFiles saved;
        saved.Reset(QString::fromLatin1(c.root));
        for (const QString& file : c.files)
            saved.Add(file);
        EXPECT_EQ(saved.Count(), c.count);
        // Both sides are cleaned, so a trailing slash makes no difference; an empty answer stays
        // empty.
        EXPECT_EQ(QDir::cleanPath(saved.SiteFolder()), QDir::cleanPath(QString::fromLatin1(c.siteFolder)));
    }
}

} // namespace

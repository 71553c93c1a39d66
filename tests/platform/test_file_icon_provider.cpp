#include "platform/FileIconProvider.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The desktop provider offscreen: without an icon theme it still answers
// with the style's file icon, at the asked size.
TEST(DesktopFileIconProvider, AnswersTypesAtTheAskedSize)
{
    platform::DesktopFileIconProvider provider;
    for (const auto& [extension, mime] :
         {std::pair{QStringLiteral("pdf"), QString()}, std::pair{QString(), QStringLiteral("image/png")},
          std::pair{QString(), QString()}, std::pair{QStringLiteral("zz9"), QStringLiteral("no/such-type")}}) {
        const QPixmap icon = provider.IconForType(extension, mime, 32);
        ASSERT_FALSE(icon.isNull()) << extension.toStdString() << mime.toStdString();
        EXPECT_EQ(icon.width(), 32);
    }
}

TEST(DesktopFileIconProvider, AnswersAnExistingFile)
{
    QTemporaryDir folder;
    platform::DesktopFileIconProvider provider;
    EXPECT_FALSE(provider.IconForFile(folder.path(), 16).isNull());
}

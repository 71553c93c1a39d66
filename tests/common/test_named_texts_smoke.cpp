/*
 * Checks two getters, called without a language, against their exact English defaults.
 */
#include "common/NamedTexts.h"

#include <gtest/gtest.h>

TEST(NamedTextsSmoke, GetterAnswersItsEnglishDefault)
{
    EXPECT_EQ(GenericStrings::kUntitled(), QStringLiteral("untitled"));
    EXPECT_EQ(kErrors::kStatus_DownloadComplete(), QStringLiteral("Web site download complete. % file(s) dumped!"));
}

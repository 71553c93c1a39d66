// The texts a queue row's state column shows, one per state.

#include "crawler/RowState.h"

#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

TEST(RowState, Captions)
{
    const struct {
        RowState state;
        const char* caption;
    } cases[] = {
        {RowState::None(), ""},
        {RowState::Queued(), "Queued..."},
        {RowState::Activated(3), "[3] Activated"},
        {RowState::Activated(12), "[12] Activated"}, // no leading zero, unlike the status line's "[03]"
        {RowState::Connected(0), "[0] connected"},
        {RowState::Waiting(7), "[7] Waiting..."},
        {RowState::Receiving(53), "53 %"},
        {RowState::Receiving(0), " %"}, // the mask "###" shows nothing for 0
        {RowState::Receiving(100), "100 %"},
        {RowState::Processing(), "Processing..."},
        {RowState::Retrying(3), "Retry #3"},
        {RowState::TimedOut(), "[Timeout]"},
        {RowState::Moved(), "--"},
        {RowState::Failed(404), "[Error 404]"},
        {RowState::Failed(1099), "[Error 1099]"},
        {RowState::Skipped(), "Skipped"},
        {RowState::Saved(1536), "1.5 KB"},
        {RowState::Saved(0), "0.0 KB"},
        {RowState::Saved(2097152), "2,048.0 KB"},
        {RowState::Saved(1000), "1.0 KB"}, // 0.977 rounds to one decimal
        {RowState::Cancelled(), "Cancelled"},
        {RowState::Done(), "Done"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.state.Caption(), QString::fromUtf8(c.caption)) << c.caption;
}

TEST(RowState, OnlyAFailedRowHasAnErrorNumber)
{
    EXPECT_EQ(RowState::Failed(404).ErrorNumber(), 404);
    // The number other states carry is no error number.
    EXPECT_EQ(RowState::Retrying(3).ErrorNumber(), 0);
    EXPECT_EQ(RowState::Saved(404).ErrorNumber(), 0);
    EXPECT_EQ(RowState::Activated(404).ErrorNumber(), 0);
}

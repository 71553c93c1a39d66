// The figures of the dump window's statistics: the average rate with a unit
// that follows its size, the elapsed time with a unit that follows its count.

#include "common/DumpFormat.h"

#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

TEST(DumpFormat, RateWithItsScaledUnit)
{
    const struct {
        double kilobytesPerSecond;
        const char* value;
        const char* unit;
    } cases[] = {
        {0, "0.00", "KB/s"},
        {0.5, "0.50", "KB/s"},
        {389.364, "389.36", "KB/s"},
        {1023.99, "1,023.99", "KB/s"},
        {1024, "1.00", "MB/s"},
        {1536, "1.50", "MB/s"},
        {45389.36, "44.33", "MB/s"}, // the 44 MB/s dump
        {1048576 * 1.5, "1,536.00", "MB/s"},
    };
    for (const auto& c : cases) {
        const DumpFormat::Figure rate = DumpFormat::Rate(c.kilobytesPerSecond);
        EXPECT_EQ(rate.value, QString::fromUtf8(c.value)) << c.kilobytesPerSecond;
        EXPECT_EQ(rate.unit, QString::fromUtf8(c.unit)) << c.kilobytesPerSecond;
    }
}

TEST(DumpFormat, ElapsedSecondsSingularOnlyForOne)
{
    const struct {
        double seconds;
        const char* value;
        const char* unit;
    } cases[] = {
        {0, "0", "Seconds"},   {0.4, "0", "Seconds"}, {0.5, "1", "Second"},      {1.33, "1", "Second"},
        {1.5, "2", "Seconds"}, {61, "61", "Seconds"}, {3725, "3725", "Seconds"},
    };
    for (const auto& c : cases) {
        const DumpFormat::Figure elapsed = DumpFormat::Elapsed(c.seconds);
        EXPECT_EQ(elapsed.value, QString::fromUtf8(c.value)) << c.seconds;
        EXPECT_EQ(elapsed.unit, QString::fromUtf8(c.unit)) << c.seconds;
    }
}

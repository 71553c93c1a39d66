// The bounded cache in front of slow look-ups: answers are reused, the
// look-up runs once per key while it is kept, and the cache never holds more
// than its bound.

#include "settings/BoundedCache.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QString>
#include <QStringList>

namespace {

struct BoundCase {
    const char* name;
    qsizetype bound;
    QStringList keys;     // asked in this order
    QStringList lookedUp; // the keys that reached the look-up, in order
    qsizetype sizeAfter;
};

TEST(BoundedCache, LooksUpOncePerKeptKeyAndStartsAfreshWhenFull)
{
    const BoundCase cases[] = {
        {"repeats are answered from the cache", 4, {"a", "b", "a", "b", "a"}, {"a", "b"}, 2},
        {"filling up to the bound keeps everything", 3, {"a", "b", "c", "a", "b", "c"}, {"a", "b", "c"}, 3},
        {"one past the bound starts afresh", 2, {"a", "b", "c", "a"}, {"a", "b", "c", "a"}, 2},
        {"a bound of one keeps the last key only", 1, {"a", "a", "b", "a", "a"}, {"a", "b", "a"}, 1},
        {"a bound below one still keeps one", 0, {"a", "a"}, {"a"}, 1},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoundedCache<QString, QString> cache(c.bound);
        QStringList lookedUp;
        for (const QString& key : c.keys) {
            const QString answer = cache.Get(key, [&lookedUp](const QString& k) {
                lookedUp << k;
                return k.toUpper() + QLatin1Char('!');
            });
            EXPECT_EQ(answer, key.toUpper() + QLatin1Char('!'));
            EXPECT_LE(cache.Size(), std::max<qsizetype>(c.bound, 1));
        }
        EXPECT_EQ(lookedUp, c.lookedUp);
        EXPECT_EQ(cache.Size(), c.sizeAfter);
    }
}

TEST(BoundedCache, ManyKeysNeverGrowItPastTheBound)
{
    BoundedCache<int, int> cache(4096);
    int lookUps = 0;
    for (int key = 0; key < 20000; ++key) {
        EXPECT_EQ(cache.Get(key,
                            [&lookUps](int k) {
                                ++lookUps;
                                return k * 2;
                            }),
                  key * 2);
        ASSERT_LE(cache.Size(), 4096);
    }
    EXPECT_EQ(lookUps, 20000);
    // The last key is still kept: answered without a look-up.
    EXPECT_EQ(cache.Get(19999,
                        [&lookUps](int k) {
                            ++lookUps;
                            return -k;
                        }),
              39998);
    EXPECT_EQ(lookUps, 20000);
}

} // namespace

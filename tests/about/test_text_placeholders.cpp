// Filling the placeholders of named texts.

#include "about/TextPlaceholders.h"

#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

// Checks that FillPlaceholders puts each value at the first place of its number and leaves later
// repeats alone. Inserted text is not searched again: with "x%2y" and "Z", the first %2 becomes Z
// and the one inside the value stays. %10 does not count as %1.
TEST(TextPlaceholders, EachFilledOnceAtItsFirstPlace)
{
    const struct {
        const char* text;
        QStringList values;
        const char* expected;
    } cases[] = {
        {"Version %1 is now available. You are using version %2.",
         {"3.5", "3.4.6"},
         "Version 3.5 is now available. You are using version 3.4.6."},
        {"%1 and %1", {"A"}, "A and %1"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"a value holding %2 is not filled again: %1 / %2",
         {"x%2y", "Z"},
         "a value holding Z is not filled again: x%2y / %2"},
        {"%10 is not %1", {"A"}, "%10 is not A"},
        {"no placeholder", {"A"}, "no placeholder"},
        {"%1", {""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillPlaceholders(c.text, c.values), c.expected) << c.text;
}

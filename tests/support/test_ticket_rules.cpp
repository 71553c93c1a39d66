// The ticket form's rules: categories and their tags, when Send is
// possible, the system description, and where the two buttons go.

#include "support/DialogButtons.h"
#include "support/TicketForm.h"
#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

// Compares the table row by row, in order, because the form and the other tests pick categories by
// index. The number in a tag is not the index: Miscellaneous sits at index 6 but carries tag 8.
TEST(TicketRules, CategoriesAndTheTagsTheHelpDeskGets)
{
    const std::vector<TicketCategory>& categories = TicketCategories();
    const std::vector<std::pair<QString, QString>> expected = {
        {"Incorrect Functionnality (Bug Report)", "1;Bug Report"},
        {"Troubles with setup", "2;Setup troubles"},
        {"Feature Request", "3;Feature Request"},
        {"Feedback", "4;Feedback"},
        {"Crash", "5;Crash"},
        {"Cosmetic", "6;Cosmetic"},
        {"Miscellaneous", "8;Miscellaneous"},
    };
    // Stops the test on a size mismatch, since the loop below indexes both tables by the same i.
    ASSERT_EQ(categories.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(categories[i].text, expected[i].first);
        EXPECT_EQ(categories[i].tag, expected[i].second);
    }
    EXPECT_EQ(categories[size_t(kDefaultTicketCategory)].text, QStringLiteral("Troubles with setup"));
}

// Each refused case spoils exactly one input of an otherwise complete form, so a failure points at
// the rule that broke. Category 0 is a real choice; -1 means that none is chosen.
TEST(TicketRules, SendNeedsACategoryAndFourNonBlankTexts)
{
    const QString ok = QStringLiteral("x");
    const struct {
        int category;
        QString name, email, subject, message;
        bool canSend;
    } cases[] = {
        {1, ok, ok, ok, ok, true},        {0, ok, ok, ok, ok, true},
        {-1, ok, ok, ok, ok, false},      {1, "", ok, ok, ok, false},
        {1, ok, "   ", ok, ok, false},    {1, ok, ok, "\t\n", ok, false},
        {1, ok, ok, ok, " \r\n ", false}, {1, " a ", "not an address", " s", "m\n", true}, // only blankness counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(TicketCanBeSent(c.category, c.name, c.email, c.subject, c.message), c.canSend)
            << c.category << " [" << c.name.toStdString() << "][" << c.email.toStdString() << "]["
            << c.subject.toStdString() << "][" << c.message.toStdString() << "]";
}

// The short form is the lower-cased text with the first "windows " turned into "win"; the version
// text follows ";MS " unchanged. "Windows 10 Pro" thus starts as "windows 10 pro" and becomes
// "win10 pro".
TEST(TicketRules, SystemNameIsAShortFormAndTheVersionText)
{
    const struct {
        const char* version;
        const char* system;
    } cases[] = {
        {"Windows 10 Pro", "win10 pro;MS Windows 10 Pro"},
        {"Microsoft WINDOWS 11 Home", "microsoft win11 home;MS Microsoft WINDOWS 11 Home"},
        {"Windows Windows 8", "winwindows 8;MS Windows Windows 8"}, // the first occurrence only
        {"Unknown", "unknown;MS Unknown"},
        {"Debian GNU/Linux 12 (bookworm)", "debian gnu/linux 12 (bookworm);MS Debian GNU/Linux 12 (bookworm)"},
        {"Windows", "windows;MS Windows"}, // no blank after it
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemNameFor(QString::fromLatin1(c.version)), QString::fromLatin1(c.system)) << c.version;
}

// A button is its caption plus 20, but at least 100 wide. Cancel ends 20 before the window's right
// edge and the action button ends 8 before Cancel. With 532, 130 and 81: Cancel is 150 wide at 532
// - 20 - 150 = 362, and the action button is 101 wide at 362 - 8 - 101 = 253.
TEST(TicketRules, ButtonPairFromTheRightEdge)
{
    const struct {
        int windowWidth, cancelText, actionText;
        ButtonPairPlace place;
    } cases[] = {
        {420, 50, 79, {300, 100, 192, 100}}, // review form: narrow captions take the minimum
        {532, 60, 40, {412, 100, 304, 100}}, // ticket form with the English captions
        {532, 80, 80, {412, 100, 304, 100}},
        {532, 130, 81, {362, 150, 253, 101}},
    };
    for (const auto& c : cases) {
        const ButtonPairPlace place = PlaceButtonPair(c.windowWidth, c.cancelText, c.actionText);
        // The caption width is printed on failure to tell which row of the table it was.
        EXPECT_EQ(place.cancelLeft, c.place.cancelLeft) << c.cancelText;
        EXPECT_EQ(place.cancelWidth, c.place.cancelWidth) << c.cancelText;
        EXPECT_EQ(place.actionLeft, c.place.actionLeft) << c.actionText;
        EXPECT_EQ(place.actionWidth, c.place.actionWidth) << c.actionText;
    }
}

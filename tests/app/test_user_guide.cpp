// The user guide that Help > Quarrow Help opens: a well-formed RTF file that
// the system's viewer can show, and a guide that names every menu command and
// toolbar button the program offers.

#include "AppTestSupport.h"

#include "platform/MenuBar.h"
#include "platform/Toolbar.h"
#include "shell/Toolbar_Lists.h"
#include "shell/Toolbar_Main.h"
#include "shell/Toolbar_Prefs.h"
#include "testkit/SourceTree.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QByteArray GuideBytes()
{
    QFile file(SourcePath(QStringLiteral("resources/doc/UserGuide.rtf")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the outermost group closes (or -1), and the first fault met: a
// group closed that was never opened, or a group left open at the end.
struct GroupCheck {
    qsizetype outerEnd = -1;
    QString fault;
};

GroupCheck CheckGroups(const QByteArray& rtf)
{
    GroupCheck check;
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '\\') {
            ++i; // an escaped brace or backslash is text
            continue;
        }
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0) {
                check.fault = QStringLiteral("a group closed at byte %1 was never opened").arg(i);
                return check;
            }
            if (depth == 0 && check.outerEnd < 0)
                check.outerEnd = i;
        }
    }
    if (depth != 0)
        check.fault = QStringLiteral("%1 group(s) left open").arg(depth);
    return check;
}

// The text a reader sees: control words, their parameters and group
// braces removed, paragraph and tab marks turned into blanks.
QString VisibleText(const QByteArray& rtf)
{
    QString text = QString::fromLatin1(rtf);
    static const QRegularExpression breaks(QStringLiteral("\\\\(par|tab)\\b ?"));
    text.replace(breaks, QStringLiteral(" "));
    static const QRegularExpression words(QStringLiteral("\\\\[a-z]+-?[0-9]* ?"));
    text.remove(words);
    text.replace(QStringLiteral("\\{"), QStringLiteral("\x01")).replace(QStringLiteral("\\}"), QStringLiteral("\x02"));
    text.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('{')).replace(QLatin1Char('\x02'), QLatin1Char('}'));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.replace(blanks, QStringLiteral(" "));
}

// A caption as the program shows it: "%1" stands for the product's or the
// maker's name.
bool GuideNames(const QString& guide, const QString& caption)
{
    if (!caption.contains(QStringLiteral("%1")))
        return guide.contains(caption);
    for (const QString& name : {App::ProductName(), App::MakerName()})
        if (guide.contains(QString(caption).replace(QStringLiteral("%1"), name)))
            return true;
    return false;
}

class UserGuide : public AppFixture {};

} // namespace

TEST(UserGuideFile, IsWellFormedRtfInSevenBitText)
{
    const QByteArray rtf = GuideBytes();
    ASSERT_FALSE(rtf.isEmpty()) << "the guide could not be read";
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi")) << rtf.left(20).constData();

    const GroupCheck groups = CheckGroups(rtf);
    EXPECT_TRUE(groups.fault.isEmpty()) << groups.fault.toStdString();
    // Nothing but line ends after the document's own group.
    ASSERT_GE(groups.outerEnd, 0);
    EXPECT_TRUE(rtf.mid(groups.outerEnd + 1).trimmed().isEmpty());

    // The file declares a Western code page: any other character must be
    // written as an escape, or the viewer shows it garbled.
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const auto byte = static_cast<unsigned char>(rtf.at(i));
        const bool plain = (byte >= 0x20 && byte < 0x7F) || byte == '\n' || byte == '\r' || byte == '\t';
        ASSERT_TRUE(plain) << "byte " << int(byte) << " at " << i;
    }
}

TEST(UserGuideFile, GroupCheckFindsUnbalancedBraces)
{
    const struct {
        const char* rtf;
        bool sound;
    } cases[] = {
        {"{\\rtf1 {\\b bold} text}", true},
        {"{\\rtf1 a brace written \\{ and \\} as text}", true},
        {"{\\rtf1 {\\b bold text}", false},
        {"{\\rtf1 text}}", false},
        {"{\\rtf1 \\{ only an escaped brace closes nothing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(CheckGroups(c.rtf).fault.isEmpty(), c.sound);
    }
    EXPECT_EQ(VisibleText("{\\rtf1\\f0 {\\b Edit} > Preferences...\\par\\pard {\\i a \\{b\\}}}"),
              QStringLiteral("Edit > Preferences... a {b}"));
}

TEST_F(UserGuide, NamesEveryMenuCommandAndToolbarButton)
{
    const QString guide = VisibleText(GuideBytes());
    ASSERT_FALSE(guide.isEmpty());

    for (const platform::MenuItem* menu : Menu::Shared().Menus()) {
        EXPECT_TRUE(GuideNames(guide, menu->Text())) << "menu " << menu->Text().toStdString();
        for (const platform::MenuItem* item : menu->Children()) {
            if (item->ItemKind() == platform::MenuItem::Kind::Separator)
                continue;
            EXPECT_TRUE(GuideNames(guide, item->Text())) << "menu item " << item->Text().toStdString();
        }
    }

    Toolbar_Main dump;
    Toolbar_Lists lists;
    Toolbar_Prefs prefs;
    for (const platform::Toolbar* toolbar :
         {static_cast<platform::Toolbar*>(&dump), static_cast<platform::Toolbar*>(&lists),
          static_cast<platform::Toolbar*>(&prefs)}) {
        for (const platform::ToolbarItem* item : toolbar->Items()) {
            if (item->Style() != platform::ToolbarStyle::PushButton
                && item->Style() != platform::ToolbarStyle::ToggleButton)
                continue;
            EXPECT_TRUE(GuideNames(guide, item->Caption())) << "button " << item->Caption().toStdString();
        }
    }
}

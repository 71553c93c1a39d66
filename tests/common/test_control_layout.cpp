/*
 * Checks the helpers that correct control geometry and measure text, using real widgets that are
 * never shown. The height helpers set a fixed height but move the top relative to where it is, so
 * every further call shifts the control again and layout code should call them once per control.
 * The swap helper undoes itself when called twice, and text widths are compared with Qt's own
 * metrics.
 */
#include "common/ControlLayout.h"

#include "testkit/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

TEST(ControlLayout, ButtonHeightIsSetAndEachCallRaisesTwoPixels)
{
    QWidget window;
    auto* push = new QPushButton(QStringLiteral("OK"), &window);
    push->setGeometry(10, 100, 80, 20);
    AdjustButtonHeight(push);
    // The height becomes 24 whatever it was, while the top goes from 100 to 98. The second call
    // finds the height already right and still moves the top to 96.
    EXPECT_EQ(push->geometry(), QRect(10, 98, 80, 24));
    AdjustButtonHeight(push);
    EXPECT_EQ(push->geometry(), QRect(10, 96, 80, 24));

    auto* segmented = new QWidget(&window);
    // A plain widget counts as a button through this dynamic property, which has to be set before
    // the call. Its height shrinks from 30 to 24.
    segmented->setProperty("segmentedButton", true);
    segmented->setGeometry(0, 50, 120, 30);
    AdjustButtonHeight(segmented);
    EXPECT_EQ(segmented->geometry(), QRect(0, 48, 120, 24));
}

TEST(ControlLayout, OtherControlsKeepTheirHeight)
{
    QWidget window;
    auto* check = new QCheckBox(QStringLiteral("Check"), &window);
    auto* label = new QLabel(QStringLiteral("Label"), &window);
    check->setGeometry(5, 100, 90, 20);
    label->setGeometry(5, 130, 90, 18);
    AdjustButtonHeight(check);
    AdjustButtonHeight(label);
    // A null control is accepted and ignored.
    AdjustButtonHeight(nullptr);
    EXPECT_EQ(check->geometry(), QRect(5, 100, 90, 20));
    EXPECT_EQ(label->geometry(), QRect(5, 130, 90, 18));
}

TEST(ControlLayout, PopupMenusAndComboBoxesGetTheirHeight)
{
    QWidget window;
    auto* first = new QComboBox(&window);
    auto* second = new QComboBox(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    auto* button = new QPushButton(&window);
    auto* field = new QLineEdit(&window);
    first->setGeometry(10, 10, 100, 22);
    second->setGeometry(10, 40, 100, 22);
    combo->setGeometry(10, 70, 100, 22);
    button->setGeometry(10, 100, 100, 20);
    field->setGeometry(10, 130, 100, 22);

    AdjustPopupMenuHeights(&window);
    // Popups and the editable combo box get a height of 28 and move up by 3. The push button and
    // the line edit in the same window are passed over.
    EXPECT_EQ(first->geometry(), QRect(10, 7, 100, 28));
    EXPECT_EQ(second->geometry(), QRect(10, 37, 100, 28));
    EXPECT_EQ(combo->geometry(), QRect(10, 67, 100, 28));
    EXPECT_EQ(button->geometry(), QRect(10, 100, 100, 20));
    EXPECT_EQ(field->geometry(), QRect(10, 130, 100, 22));

    AdjustPopupMenuHeights(&window);
    EXPECT_EQ(first->geometry(), QRect(10, 4, 100, 28));
}

TEST(ControlLayout, WindowWithoutPopupMenusIsUnchanged)
{
    QWidget window;
    auto* button = new QPushButton(&window);
    button->setGeometry(1, 2, 30, 20);
    AdjustPopupMenuHeights(&window);
    EXPECT_EQ(button->geometry(), QRect(1, 2, 30, 20));
}

TEST(ControlLayout, SwapExchangesLeftsOnly)
{
    QWidget window;
    auto* ok = new QPushButton(&window);
    auto* cancel = new QPushButton(&window);
    ok->setGeometry(200, 10, 80, 24);
    cancel->setGeometry(300, 12, 90, 26);
    SwapControlsLeft(ok, cancel);
    // Tops, widths and heights differ between the two buttons, so anything exchanged besides the
    // left edge would show.
    EXPECT_EQ(ok->geometry(), QRect(300, 10, 80, 24));
    EXPECT_EQ(cancel->geometry(), QRect(200, 12, 90, 26));
    SwapControlsLeft(ok, cancel);
    EXPECT_EQ(ok->geometry(), QRect(200, 10, 80, 24));
    EXPECT_EQ(cancel->geometry(), QRect(300, 12, 90, 26));
}

TEST(ControlLayout, TextWidthIsTheMeasuredWidthCutTowardZero)
{
    QFont font = QGuiApplication::font();
    font.setPointSizeF(13);
    const QImage scratch(10, 10, QImage::Format_ARGB32);
    const QString text = QStringLiteral("Select a Folder");
    // Measuring against an image fixes the resolution the metrics use, and the function has to
    // arrive at the same figure. A measured 98.7 would have to give 98, not 99.
    const double measured = QFontMetricsF(font, &scratch).horizontalAdvance(text);
    EXPECT_EQ(GetTextWidth(text, font.family(), 13, false), int(std::trunc(measured)));
    EXPECT_EQ(GetTextWidth(QString(), QString(), 13, false), 0);
    EXPECT_LT(GetTextWidth(QStringLiteral("i"), QString(), 12, false),
              GetTextWidth(QStringLiteral("iiii"), QString(), 12, false));
    EXPECT_LT(GetTextWidth(text, QString(), 10, false), GetTextWidth(text, QString(), 20, false));
    // The last argument may leave the width unchanged, so equality is allowed here.
    EXPECT_GE(GetTextWidth(text, QString(), 12, true), GetTextWidth(text, QString(), 12, false));
}

// A window under a repaint pacer paints at most once per interval however
// often its contents change, and still ends up showing the latest change.

#include "dump/RepaintPacer.h"
#include "testkit/WaitFor.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A child that counts its paints and remembers the value it last painted.
class CountingWidget : public QWidget {
public:
    using QWidget::QWidget;
    int value = 0;
    int paints = 0;
    int paintedValue = -1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        paintedValue = value;
        QPainter(this).fillRect(rect(), QColor::fromRgb(value % 256, 0, 0));
    }
};

struct Window {
    QWidget top;
    CountingWidget* child = new CountingWidget(&top);

    Window()
    {
        top.resize(200, 100);
        child->setGeometry(0, 0, 200, 100);
        top.show();
        EXPECT_TRUE(testsupport::WaitFor([this] { return child->paints > 0; }));
    }

    // Changes the child as fast as the event loop turns, for ms milliseconds;
    // the paints counted meanwhile.
    int ChangeFor(int ms)
    {
        const int before = child->paints;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            ++child->value;
            child->update();
            QCoreApplication::processEvents();
        }
        return child->paints - before;
    }
};

} // namespace

TEST(RepaintPacer, ChangesFasterThanTheIntervalArePaintedTogether)
{
    const struct {
        int intervalMs;
        int changeMs;
    } cases[] = {{50, 500}, {100, 400}};
    for (const auto& c : cases) {
        Window window;
        new RepaintPacer(&window.top, c.intervalMs);
        const int paints = window.ChangeFor(c.changeMs);
        // One paint per interval at most (one more for the first at once).
        EXPECT_LE(paints, c.changeMs / c.intervalMs + 1) << c.intervalMs;
        EXPECT_GE(paints, 1) << c.intervalMs;
        // The last change is painted once the interval is up.
        EXPECT_TRUE(testsupport::WaitFor([&] { return window.child->paintedValue == window.child->value; }, 2000))
            << c.intervalMs;
    }
}

TEST(RepaintPacer, WithoutAPacerEveryTurnPaints)
{
    // The case the pacer is for: unpaced, the window paints far more often.
    Window window;
    EXPECT_GT(window.ChangeFor(300), 300 / RepaintPacer::kDefaultIntervalMs + 1);
}

TEST(RepaintPacer, AChangeAfterAQuietSpellIsPaintedAtOnce)
{
    Window window;
    new RepaintPacer(&window.top, 50);
    testsupport::RunFor(120);
    const int before = window.child->paints;
    ++window.child->value;
    window.child->update();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.child->paints, before + 1);
    EXPECT_EQ(window.child->paintedValue, window.child->value);
}

#pragma once
// A one-line label whose text, when it does not fit, is cut at the right
// with "…" instead of running to the label's edge or under a neighbour.
// text() stays the whole text; a tooltip shows it while it is cut.
//
// KeepClearOf names a widget that sits over or right after the label's
// right part (a progress bar, a count label): while that widget is visible
// the text ends a small gap before it (before its text, for a label).

#include <QLabel>
#include <QPointer>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void KeepClearOf(QWidget* neighbour);
    // The width the text may take.
    int Room() const;
    // The text as it is drawn.
    QString ShownText() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> m_neighbour;
};

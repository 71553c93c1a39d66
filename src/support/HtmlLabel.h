#pragma once
// A label that shows text marked up with <font color face size> runs (and
// the other simple tags Qt's rich text knows), where size is a point size
// as in the markup the review form writes, not an HTML size step.

#include <QLabel>
#include <QString>

class HtmlLabel : public QLabel {
    Q_OBJECT
public:
    explicit HtmlLabel(QWidget* parent = nullptr);

    // The markup as set (what Text() answers), shown converted.
    void SetText(const QString& markup);
    QString Text() const { return m_markup; }

    // <font ...> tags become <span style="..."> with the colour, the face
    // and the size in points; everything else is left as it is.
    static QString ToRichText(const QString& markup);

private:
    QString m_markup;
};

/*
 * Turns font tags into styled spans that Qt's rich text can show, keeping the original markup for
 * Text().
 */
#include "support/HtmlLabel.h"

#include <QRegularExpression>

HtmlLabel::HtmlLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void HtmlLabel::SetText(const QString& markup)
{
    m_markup = markup;
    setText(ToRichText(markup));
}

QString HtmlLabel::ToRichText(const QString& markup)
{
    static const QRegularExpression fontTag(QStringLiteral("<font\\b([^>]*)>"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Attributes count only when their value stands in double quotes; others are passed over.
    static const QRegularExpression attribute(QStringLiteral("(\\w+)\\s*=\\s*\"([^\"]*)\""));
    static const QRegularExpression closing(QStringLiteral("</font\\s*>"), QRegularExpression::CaseInsensitiveOption);

    QString result;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& tag : fontTag.globalMatch(markup)) {
        // Copies the text between the previous tag and this one unchanged; last marks where the
        // copying resumes.
        result += markup.mid(last, tag.capturedStart() - last);
        QStringList style;
        for (const QRegularExpressionMatch& attr : attribute.globalMatch(tag.captured(1))) {
            const QString name = attr.captured(1).toLower();
            const QString value = attr.captured(2);
            if (name == QLatin1String("color"))
                style << QStringLiteral("color:") + value;
            else if (name == QLatin1String("face"))
                style << QStringLiteral("font-family:") + value;
            else if (name == QLatin1String("size") && value.toInt() > 0)
                style << QStringLiteral("font-size:%1pt").arg(value.toInt());
        }
        // A tag with color="red" and size="12" becomes a span styled "color:red;font-size:12pt". A
        // tag without known attributes still becomes a span, so that its closing tag has a
        // partner.
        result += QStringLiteral("<span style=\"") + style.join(QLatin1Char(';')) + QStringLiteral("\">");
        last = tag.capturedEnd();
    }
    result += markup.mid(last);
    return result.replace(closing, QStringLiteral("</span>"));
}

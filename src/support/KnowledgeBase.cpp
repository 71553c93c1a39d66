/*
 * Builds the two request addresses for the knowledge base and decodes what comes back. The list
 * reply becomes rows of id, flag, title and kind; the article reply becomes the page text. Missing
 * fields yield empty strings instead of errors.
 */
#include "support/KnowledgeBase.h"

#include "platform/MakerServer.h"
#include "shell/AppBase.h"

#include <QUrl>

namespace {

// Fields are numbered from 1 as in the row's description; a number past the end of a short line
// gives an empty value.
QByteArray field(const QList<QByteArray>& fields, int number)
{
    return number <= fields.size() ? fields[number - 1] : QByteArray();
}

// Both letters must be capitals from A to Z. 'U' is 20 places after 'A', so it gives 0x1F1E6 + 20
// = 0x1F1FA.
QString regionalIndicators(char first, char second)
{
    constexpr char32_t base = 0x1F1E6; // REGIONAL INDICATOR SYMBOL LETTER A
    const char32_t letters[] = {base + char32_t(first - 'A'), base + char32_t(second - 'A')};
    return QString::fromUcs4(letters, 2);
}

} // namespace

QString KnowledgeBaseListAddress()
{
    return platform::MakerServerUrl(QStringLiteral("/store/get_knowledge_base.php?sku=") + AppBase::ProductSKU())
        .toString(QUrl::FullyEncoded);
}

QString KnowledgeBaseArticleAddress(const QString& id)
{
    return platform::MakerServerBase() + QStringLiteral("/store/get_knowledge_base.php?id=")
           + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QList<KnowledgeBaseRow> ParseKnowledgeBaseList(const QByteArray& body)
{
    QList<KnowledgeBaseRow> rows;
    // Splitting an empty array still gives one empty part, which would show as a blank row.
    if (body.isEmpty())
        return rows;
    for (const QByteArray& line : body.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        KnowledgeBaseRow row;
        row.id = QString::fromUtf8(field(fields, 1));
        row.flag = LanguageFlag(QString::fromUtf8(field(fields, 3)));
        row.title = QString::fromUtf8(field(fields, 4));
        row.kind = QString::fromUtf8(field(fields, 5));
        rows.append(row);
    }
    return rows;
}

QString LanguageFlag(const QString& code)
{
    // The codes are compared as text, so "01" or "1" with a space gives no flag.
    if (code == QLatin1String("0"))
        return regionalIndicators('U', 'S');
    if (code == QLatin1String("1"))
        return regionalIndicators('E', 'S');
    if (code == QLatin1String("2"))
        return regionalIndicators('F', 'R');
    if (code == QLatin1String("3"))
        return regionalIndicators('D', 'E');
    if (code == QLatin1String("4"))
        return regionalIndicators('I', 'T');
    return {};
}

QString KindPictureName(const QString& kind)
{
    if (kind == QLatin1String("1"))
        return QStringLiteral("Icon_Screenshot");
    if (kind == QLatin1String("2"))
        return QStringLiteral("Icon_YouTube");
    return {};
}

QString DecodeArticle(const QByteArray& body)
{
    const QList<QByteArray> fields = body.split('\t');
    // The page is read from index 4, which exists only with five fields or more.
    if (fields.size() < 5)
        return {};
    // Characters outside the Base64 alphabet (line breaks) are skipped.
    return QString::fromUtf8(QByteArray::fromBase64(fields[4]));
}

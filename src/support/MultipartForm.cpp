/*
 * Builds the body of a form post and the header value that goes with it. One boundary string must
 * be passed to both functions, or the receiver cannot find the parts.
 */
#include "support/MultipartForm.h"

#include <QRandomGenerator>

QString GetBoundary()
{
    // Leaves out the terminating zero that sizeof counts; bounded() excludes its limit, so the
    // last index drawn is 61.
    constexpr int alphabetSize = int(sizeof(kBoundaryAlphabet)) - 1;
    QString boundary = QString::fromLatin1(kBoundaryPrefix);
    QRandomGenerator* random = QRandomGenerator::global();
    while (boundary.size() < kBoundaryLength)
        boundary.append(QLatin1Char(kBoundaryAlphabet[random->bounded(alphabetSize)]));
    return boundary;
}

QByteArray MultipartForm(const QString& boundary, const FormFields& fields)
{
    // A boundary already begins with four hyphens, so delimiter lines begin with six.
    const QByteArray delimiter = "--" + boundary.toUtf8();
    QByteArray body;
    for (const FormField& field : fields) {
        body += delimiter + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + field.name.toUtf8() + "\"\r\n";
        body += "\r\n";
        body += field.value.toUtf8() + "\r\n";
    }
    body += delimiter + "--";
    return body;
}

QByteArray MultipartContentType(const QString& boundary)
{
    return "multipart/form-data; boundary=" + boundary.toUtf8();
}

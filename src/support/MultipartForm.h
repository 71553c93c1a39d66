#pragma once
// The multipart form body the review and ticket posts send: one part per
// field, in order, each field present even when empty, values inserted as
// they are (UTF-8, no escaping), CR LF line ends, closed by the final
// delimiter. A fresh random boundary is made for every post.

#include <QByteArray>
#include <QList>
#include <QString>

struct FormField {
    QString name;
    QString value;
};
using FormFields = QList<FormField>;

// The characters a boundary is made of after its fixed prefix.
inline constexpr char kBoundaryAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr char kBoundaryPrefix[] = "----FormBoundary";
inline constexpr int kBoundaryLength = 38;

// A new boundary: the prefix followed by 22 characters of the alphabet,
// each drawn uniformly at random.
QString GetBoundary();

// The body: for each field "--" boundary CR LF, the Content-Disposition
// line naming the field, CR LF, an empty line, the value, CR LF; then
// "--" boundary "--".
QByteArray MultipartForm(const QString& boundary, const FormFields& fields);

// "multipart/form-data; boundary=" followed by the boundary.
QByteArray MultipartContentType(const QString& boundary);

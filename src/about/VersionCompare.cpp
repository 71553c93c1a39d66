#include "about/VersionCompare.h"

#include <QStringList>

#include <limits>

namespace {

// The whole number at the start of a field, as a BASIC-style Val reads it:
// leading blanks skipped, an optional sign, then digits up to the first
// other character. Too large a number stops at the largest int.
int LeadingNumber(const QString& field)
{
    qsizetype at = 0;
    while (at < field.size() && field.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < field.size() && (field.at(at) == QLatin1Char('-') || field.at(at) == QLatin1Char('+'))) {
        negative = field.at(at) == QLatin1Char('-');
        ++at;
    }
    qint64 value = 0;
    for (; at < field.size(); ++at) {
        const QChar c = field.at(at);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        if (value > std::numeric_limits<int>::max()) {
            value = std::numeric_limits<int>::max();
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

VersionFields ReadVersionFields(const QString& reply)
{
    const QStringList fields = reply.split(QLatin1Char('.'));
    VersionFields version;
    version.major = LeadingNumber(fields.value(0));
    version.minor = LeadingNumber(fields.value(1));
    version.bug = LeadingNumber(fields.value(2));
    return version;
}

bool IsFailedReply(const QString& reply, int status)
{
    return status >= 400 || reply.compare(QLatin1String("ERROR"), Qt::CaseInsensitive) == 0
           || reply.trimmed().isEmpty();
}

bool IsUpdateOffered(const VersionFields& running, const VersionFields& offered)
{
    if (running.major == 0 || offered.major == 0)
        return false;
    if (running.major != offered.major)
        return running.major < offered.major;
    if (running.minor != offered.minor)
        return running.minor < offered.minor;
    return running.bug < offered.bug;
}

QString VersionText(const VersionFields& version)
{
    return QString::number(version.major) + QLatin1Char('.') + QString::number(version.minor) + QLatin1Char('.')
           + QString::number(version.bug);
}

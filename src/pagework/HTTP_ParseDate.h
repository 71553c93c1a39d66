#pragma once
// Reads the date of an HTTP header such as Last-Modified
// ("Sun, 06 Nov 1994 08:49:37 GMT") as a local date and time. Only that
// form is understood; the zone is not read (the clock reading is taken as
// local time). Fields that are missing or not numbers read as 0.

#include <QDateTime>
#include <QString>

#include <optional>

// The six values as read; a date the calendar does not know (day 0, month
// 13) gives an invalid QDateTime from ToDateTime().
struct HTTPDate {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    QDateTime ToDateTime() const;
    // The same moment as seconds since the epoch, without making the local
    // date value (one conversion from local time instead of three); none
    // when ToDateTime() would be invalid.
    std::optional<qint64> ToSecsSinceEpoch() const;
    bool operator==(const HTTPDate&) const = default;
};

HTTPDate HTTP_ParseDateFields(QStringView text);
QDateTime HTTP_ParseDate(QStringView text);

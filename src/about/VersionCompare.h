#pragma once
// The maker's answer to the version query and the decision whether it offers
// an update: the reply is plain text, three numbers joined by "."
// (major.minor.bug), compared field by field with the running version.

#include <QString>

struct VersionFields {
    int major = 0;
    int minor = 0;
    int bug = 0;
};

// The first three "."-separated fields of the reply, each read as the whole
// number at its start (after blanks, with an optional sign); a field without
// one, or a missing field, reads as 0. "3.5" gives 3, 5, 0; "x.y.z" 0, 0, 0.
VersionFields ReadVersionFields(const QString& reply);

// A failed reply: the text "ERROR" in any letter case (the whole reply as
// received, not trimmed), a reply that is empty or blank, or an HTTP status
// of 400 or more whatever the body says.
bool IsFailedReply(const QString& reply, int status);

// Whether the offered version is newer than the running one. A major number
// of 0 on either side never offers an update (a reply that is no version at
// all reads as 0); otherwise the first field that differs decides,
// numerically (3.4.10 is newer than 3.4.6).
bool IsUpdateOffered(const VersionFields& running, const VersionFields& offered);

// "3.4.6": the three numbers in decimal joined by "." (a 0 is written "0").
QString VersionText(const VersionFields& version);

#pragma once
// Link addresses as the crawler uses them: the resolution of a written
// address (through QUrl), the key an address is sent and registered under,
// and the parts a worker takes the address it fetches apart into.

#include <QString>
#include <QStringView>
#include <QUrl>
#include <QtGlobal>

namespace links {

// The parts of an address that a worker keeps for the page it fetches.
struct AddressParts {
    QString protocol; // "http://" or "https://"
    QString host;     // without the port
    qint64 port = 0;  // 0 when the address names none
    QString folder;   // begins and ends with "/"
    QString file;     // after the last "/", query included
    QString session;  // host + folder + file, no scheme
};

// Splits an address into its parts ("?" and "#" are not special).
AddressParts ResolveAddress(const QString& address);

// An address as it is fetched: over HTTPS, whatever scheme ("http://",
// "https://" or none) it is written with.
QString AsFetched(const QString& address);

// The address that a link written as written names on a page whose base
// (its <base href>, else its own address) is base, as a browser works it
// out: the white space around it and the tabs and line ends in it dropped,
// a backslash read as "/" in a web address, then resolved by RFC 3986 (dot
// segments removed), percent-encoded as UTF-8, the host in its ASCII form,
// a web address's default port and empty path made explicit the one way.
// written is the value as the page means it (character references
// decoded). Not valid when it names no address (an empty value, an address
// QUrl refuses). Links, bases, redirect targets and re-linking all use it.
QUrl ResolveLink(const QUrl& base, QStringView written);

// Whether an address is a web address (http or https), the only kind that
// is fetched and re-linked.
bool IsWebAddress(const QUrl& address);

// A web address as the seen-address register and the queue take it: host
// (its ASCII form), ":port" when it names one, path and query, percent-
// encoded; no scheme, no fragment.
QString AddressKey(const QUrl& address);

// The number a text begins with, cut to an integer (0 when none).
qint64 LeadingNumber(const QString& text);

} // namespace links

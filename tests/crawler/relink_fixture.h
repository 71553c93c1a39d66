#pragma once
// Re-linking as the page work does it, for tests that look at one page or
// one address: a page fetched from PageAt, re-linked with the given map and
// layout.

#include "common/StringTable.h"

#include <QByteArray>
#include <QString>

namespace relinktest {

struct PageAt {
    QString host = QStringLiteral("site");
    qint64 port = 0;
    QString folder = QStringLiteral("/"); // begins and ends with "/"
    QString file = QStringLiteral("page.html");
};

struct Options {
    StringTable map{9}; // no rows: every file counts as downloaded
    bool folderTree = true;
    bool relink = true;
    bool styleSheet = false; // the text is a style sheet (served as text/css)
};

// The text as it is saved.
QByteArray Saved(const PageAt& page, const QByteArray& text, const Options& options = {});

// What a page writes for value once it is saved: the address of
// <a href="value">, its references read.
QString RelinkedValue(const PageAt& page, const QString& value, const Options& options = {});

} // namespace relinktest

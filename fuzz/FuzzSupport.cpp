/*
 * Keeps one Qt process state for the fuzz targets in function-local statics, built on first use,
 * and cuts raw input at separator bytes.
 */
#include "FuzzSupport.h"

#include "app/App.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace fuzz {

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

const QString& Setup()
{
    static QString home;
    if (!home.isEmpty())
        return home;
    static QTemporaryDir folder;
    home = folder.path();
    const QByteArray root = home.toLocal8Bit();
    // The environment must be set before the QApplication is constructed, since that is when Qt
    // reads QT_QPA_PLATFORM.
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", root + "/Documents");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Quiet);

    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "quarrow-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarrow"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    // Statics are destroyed in reverse order, so this goes before the QApplication, and the folder
    // after both.
    static App main;
    return home;
}

QList<QByteArray> Split(const uint8_t* data, size_t size, int count)
{
    QList<QByteArray> parts;
    const QByteArray all(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    qsizetype start = 0;
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype cut = all.indexOf('\xFF', start);
        if (cut < 0) {
            parts.append(all.mid(start));
            // Later parts come out empty: ab, 0xFF, c with count 4 gives ab, c and two empty
            // parts.
            start = all.size();
            continue;
        }
        parts.append(all.mid(start, cut - start));
        start = cut + 1;
    }
    parts.append(all.mid(start));
    return parts;
}

} // namespace fuzz

// How long the settings store takes where it is called often or with much
// data: the file-type icon of a queue row (asked on every repaint of every
// visible row), and saving and loading a preferences file with the built-in
// map, a full history and large URL lists.
//
//   QT_QPA_PLATFORM=offscreen ./bench_settings_store

#include "platform/SecretStore.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class BenchStore : public SettingsStore {
public:
    void Log_Exception(const QString& place, const QString& fault) override
    {
        std::printf("logged: %s - %s\n", qPrintable(place), qPrintable(fault));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    platform::MemorySecretStore secrets;
    platform::SecretStore::Install(&secrets);

    BenchStore store;
    store.Folder_Prefs = folder.path();
    store.Map_Init();

    // Icons of queue rows, by kind of address: a name with an extension and a
    // query, a folder address that needs the MIME-type search, a page, and a
    // name without a dot, which is its own extension (each new name asks the
    // desktop once; later paints come from the cache).
    constexpr int kIcons = 50000;
    const struct {
        const char* label;
        QString pattern;
        QString mimeType;
    } kinds[] = {
        {"picture with query", QStringLiteral("https://example.com/images/photo%1.JPG?size=2"), QString()},
        {"folder address", QStringLiteral("https://example.com/dir%1/"), QStringLiteral("text/html")},
        {"page", QStringLiteral("https://example.com/page%1.html"), QString()},
        {"new name without a dot", QStringLiteral("https://example.com/download/file%1"), QString()},
        {"repainted name without a dot", QStringLiteral("https://example.com/download/file%1"), QString()},
    };
    QElapsedTimer timer;
    for (const auto& kind : kinds) {
        const bool repaint = QByteArray(kind.label).startsWith("repainted");
        const int count = repaint || QByteArray(kind.label).startsWith("new") ? 2000 : kIcons;
        timer.start();
        qint64 withIcon = 0;
        for (int i = 0; i < count; ++i)
            withIcon += store.Map_SetIcon(kind.mimeType, kind.pattern.arg(i), 1).isNull() ? 0 : 1;
        const qint64 ms = timer.elapsed();
        std::printf("Map_SetIcon, %s x %d: %lld ms, %.2f us each, %lld with an icon\n", kind.label, count,
                    static_cast<long long>(ms), ms * 1000.0 / count, static_cast<long long>(withIcon));
    }

    // A large settings file.
    for (int i = 0; i < 25; ++i)
        store.Url_History.append(QStringLiteral("https://site%1.example/start?page=%1").arg(i));
    for (int i = 0; i < 20000; ++i)
        store.Prefs_URL_List.AppendRow({QStringLiteral("https://list.example/item/%1").arg(i),
                                        QStringLiteral("List %1").arg(i % 50), QStringLiteral("1")});
    for (int i = 0; i < 500; ++i)
        store.Prefs_URL_Skip.AppendRow({QString::number(i % 6), QStringLiteral("ads%1.").arg(i), QStringLiteral("1")});
    constexpr int kRounds = 20;
    timer.start();
    for (int i = 0; i < kRounds; ++i)
        store.Prefs_Save();
    const qint64 saveMs = timer.restart();
    for (int i = 0; i < kRounds; ++i) {
        BenchStore reader;
        reader.Folder_Prefs = folder.path();
        reader.Prefs_Load();
    }
    const qint64 loadMs = timer.elapsed();
    std::printf("Prefs_Save with 20,000 list rows: %.1f ms each\n", saveMs / double(kRounds));
    std::printf("Prefs_Load of that file: %.1f ms each\n", loadMs / double(kRounds));
    platform::SecretStore::Install(nullptr);
    return 0;
}

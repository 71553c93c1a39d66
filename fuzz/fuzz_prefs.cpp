// Fuzzes the preferences loader with arbitrary file contents. What a save
// writes must read back to the same settings: composing the settings read
// from any file, reading that and composing again gives the same bytes.

#include "FuzzSupport.h"

#include "settings/PreferencesFile.h"

namespace {

QByteArray ReadAndCompose(const QString& text)
{
    Preferences prefs;
    PreferencesFile::Read(prefs, text, [&prefs](const QStringList& columns, qint64 iconNumber) {
        QStringList row = columns;
        while (row.size() < 9)
            row.append(QString());
        row[8] = QString::number(iconNumber);
        prefs.etx_map.AppendRow(row);
    });
    return PreferencesFile::Compose(prefs, PreferencesFile::Layout::Saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Setup();
    const QString text = fuzz::Text(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    (void)PreferencesFile::NumberFromText(text);
    (void)PreferencesFile::Rot13(text);
    const QByteArray once = ReadAndCompose(text);
    const QByteArray twice = ReadAndCompose(QString::fromUtf8(once));
    if (once != twice)
        __builtin_trap();
    return 0;
}

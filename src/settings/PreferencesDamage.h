#pragma once
// A preferences file that could not be read whole. Its bytes are never
// written over: a copy is kept under a name of its own before a
// repaired file takes its place, and the user is told once.

#include <QByteArray>
#include <QString>

enum class PreferencesDamage {
    None,
    Unreadable, // nothing in it could be read: empty, another encoding,
                // binary, or the file could not be opened
    Incomplete, // cut short (its last line has no end) or without file types
};

struct PreferencesRepair {
    PreferencesDamage damage = PreferencesDamage::None;
    // Where the damaged file is kept; empty when it could not be kept
    // (the settings are then not saved over it in this run).
    QString keptAs;
};

// Keeps the damaged file under the first free name of "<file>.damaged",
// "<file>.damaged-2", ... beside it, never replacing a file: bytes, when
// they could be read, are written there (a proxy password an older file
// held is left out: no secret stays in a file); otherwise the file is moved
// there. The kept file's path, or an empty text when it could not be kept.
QString KeepDamagedFile(const QString& path, const QByteArray* bytes);

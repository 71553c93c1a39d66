#pragma once
// The application object: lives for the whole run, owns the settings, the
// folders, the open dump windows and the Window-menu items.

#include "settings/SettingsStore.h"

#include <QObject>

class App : public QObject, public SettingsStore {
    Q_OBJECT
public:
    App();
    ~App() override;

    void Log_Exception(const QString& place, const QString& fault) override;
    void Log_DebugInfo(const QString& place, const QString& text, qint64 workerNumber = 0);
};

// The single application object of the run. Throws
// platform::NilObjectException when there is none.
App& Main();
bool HasMain();

#pragma once
// The what's-new window: the maker's page of the changes between two
// versions. A new window for each showing.

#include "about/ServerPageWindow.h"

class Dlg_VersionHistory : public ServerPageWindow {
    Q_OBJECT
public:
    Dlg_VersionHistory(const QString& title, const QString& sku, const QString& fromVersion, const QString& toVersion);

    QString PageAddress() const override;
    QString WhatFailed() const override;

    QString mSKU;
    QString mFromVersion;
    QString mToVersion;
};

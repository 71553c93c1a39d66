#pragma once
// The window with the maker's licence agreement page for a product. A new
// window for each showing.

#include "about/ServerPageWindow.h"

class Dlg_LicenseAgreement : public ServerPageWindow {
    Q_OBJECT
public:
    Dlg_LicenseAgreement(const QString& title, const QString& sku);

    QString PageAddress() const override;
    QString WhatFailed() const override;

    QString mSKU;
};

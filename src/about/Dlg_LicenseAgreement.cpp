/*
 * Supplies what ServerPageWindow needs for the licence page: its address, built from the server
 * base and the stored mSKU, and the text for a failed load.
 */
#include "about/Dlg_LicenseAgreement.h"

#include "about/UpdateAddresses.h"
#include "common/NamedTexts.h"
#include "platform/MakerServer.h"

Dlg_LicenseAgreement::Dlg_LicenseAgreement(const QString& title, const QString& sku)
    : ServerPageWindow(title),
      mSKU(sku)
{
}

QString Dlg_LicenseAgreement::PageAddress() const
{
    return LicenseAgreementPageAddress(platform::MakerServerBase(), mSKU);
}

QString Dlg_LicenseAgreement::WhatFailed() const
{
    return kServerPages::kLicenseNotLoaded();
}

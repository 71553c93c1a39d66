/*
 * Supplies the base window with the what's-new address and its failure text; the base asks for the
 * address at every request, so it follows the fields as they stand then.
 */
#include "about/Dlg_VersionHistory.h"

#include "about/UpdateAddresses.h"
#include "common/NamedTexts.h"
#include "platform/MakerServer.h"

Dlg_VersionHistory::Dlg_VersionHistory(const QString& title, const QString& sku, const QString& fromVersion,
                                       const QString& toVersion)
    : ServerPageWindow(title),
      mSKU(sku),
      mFromVersion(fromVersion),
      mToVersion(toVersion)
{
}

QString Dlg_VersionHistory::PageAddress() const
{
    return WhatsNewPageAddress(platform::MakerServerBase(), mSKU, mFromVersion, mToVersion);
}

QString Dlg_VersionHistory::WhatFailed() const
{
    return kServerPages::kWhatsNewNotLoaded();
}

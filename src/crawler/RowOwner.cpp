/*
 * Turns a row's owner into its column caption and back. Both directions use the same named texts,
 * so a caption written by Caption() is read back by FromCaption() as the same status as long as
 * those texts do not change in between.
 */
#include "crawler/RowOwner.h"

#include "common/NamedTexts.h"
#include "platform/Faults.h"

#include <array>

namespace {

// The captions of the first worker numbers, made once: the workers' claim
// scan reads the owner column of many rows.
const QString& workerCaption(qint32 worker)
{
    static const std::array<QString, 64> captions = [] {
        std::array<QString, 64> made;
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = QString::number(i);
        return made;
    }();
    static const QString none;
    // Numbers outside 0 to 63 give the empty text, which no cached caption is, so Caption() can
    // take it as "not cached" and format the number itself.
    return worker >= 0 && static_cast<size_t>(worker) < captions.size() ? captions[static_cast<size_t>(worker)] : none;
}

} // namespace

QString RowOwner::Caption() const
{
    switch (status) {
    case Status::Free:
        return QString();
    case Status::Claimed: {
        const QString& cached = workerCaption(worker);
        return cached.isEmpty() ? QString::number(worker) : cached;
    }
    case Status::Done:
        return Multilingua::kDone();
    case Status::Cancelled:
        return Multilingua::kCancelled();
    }
    return QString();
}

RowOwner RowOwner::FromCaption(const QString& caption)
{
    if (caption.isEmpty())
        return Free();
    if (caption.compare(Multilingua::kDone(), Qt::CaseInsensitive) == 0)
        return Done();
    if (caption.compare(Multilingua::kCancelled(), Qt::CaseInsensitive) == 0)
        return Cancelled();
    bool isNumber = false;
    const int worker = caption.toInt(&isNumber);
    // The digit test turns away "+3", which toInt would accept as 3 although Caption() never
    // writes it.
    if (isNumber && worker >= 0 && caption.at(0).isDigit())
        return ClaimedBy(worker);
    throw platform::TypeMismatchException(QStringLiteral("queue owner \"%1\"").arg(caption));
}

/*
 * Stands in as the installed icon provider; both kinds of lookup record their arguments and share
 * one answer, a single-coloured square.
 */
#include "testkit/FakeFileIconProvider.h"

FakeFileIconProvider::FakeFileIconProvider()
{
    platform::FileIconProvider::Install(this);
}

FakeFileIconProvider::~FakeFileIconProvider()
{
    platform::FileIconProvider::Install(nullptr);
}

QPixmap FakeFileIconProvider::answer(int size) const
{
    // A size of zero or less gets a null pixmap too, even with HasIcons set; the query is recorded
    // all the same.
    if (!HasIcons || size <= 0)
        return {};
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::darkCyan);
    return pixmap;
}

QPixmap FakeFileIconProvider::IconForFile(const QString& path, int size)
{
    m_queries.push_back({path, QString(), QString(), size});
    return answer(size);
}

QPixmap FakeFileIconProvider::IconForType(const QString& extension, const QString& mimeType, int size)
{
    m_queries.push_back({QString(), extension, mimeType, size});
    return answer(size);
}

#pragma once
// A file-icon provider for tests: while it lives it stands in for the
// desktop's icons, answers with a plain square pixmap of the asked size
// (or nothing, when told so) and records every query.

#include "platform/FileIconProvider.h"

#include <QString>
#include <vector>

class FakeFileIconProvider : public platform::FileIconProvider {
public:
    struct Query {
        QString path;      // for IconForFile
        QString extension; // for IconForType
        QString mimeType;
        int size = 0;
    };

    FakeFileIconProvider();
    ~FakeFileIconProvider() override;
    FakeFileIconProvider(const FakeFileIconProvider&) = delete;
    FakeFileIconProvider& operator=(const FakeFileIconProvider&) = delete;

    bool HasIcons = true; // false: every query answers a null pixmap
    const std::vector<Query>& Queries() const { return m_queries; }

    QPixmap IconForFile(const QString& path, int size) override;
    QPixmap IconForType(const QString& extension, const QString& mimeType, int size) override;

private:
    QPixmap answer(int size) const;
    std::vector<Query> m_queries;
};

#pragma once
// A two-dimensional table of texts whose rows and columns count from 1, as
// the list-like settings are kept (file-type map, skip rules, URL lists).
// Row 0 and column 0 exist but are never used; an out-of-range cell throws
// platform::OutOfBoundsException.

#include "platform/Faults.h"

#include <QString>
#include <QStringList>
#include <vector>

class StringTable {
public:
    StringTable() = default;
    explicit StringTable(int columns) : m_columns(columns) {}

    // Index of the last row (0 when the table has no rows).
    int LastRow() const { return static_cast<int>(m_rows.size()); }
    int Columns() const { return m_columns; }
    bool IsEmpty() const { return m_rows.empty(); }

    const QString& Cell(int row, int column) const { return m_rows.at(checkedIndex(row, column)).at(column - 1); }
    QString& Cell(int row, int column) { return m_rows[checkedIndex(row, column)][column - 1]; }

    // Appends a row after the last one; missing cells are empty, extra ones dropped.
    void AppendRow(QStringList cells)
    {
        while (cells.size() < m_columns)
            cells.append(QString());
        while (cells.size() > m_columns)
            cells.removeLast();
        m_rows.push_back(std::move(cells));
    }
    QStringList Row(int row) const { return m_rows.at(checkedIndex(row, 1)); }
    void RemoveRow(int row) { m_rows.erase(m_rows.begin() + checkedIndex(row, 1)); }
    void Clear() { m_rows.clear(); }

    bool operator==(const StringTable& other) const = default;

private:
    size_t checkedIndex(int row, int column) const
    {
        if (row < 1 || row > LastRow() || column < 1 || column > m_columns)
            throw platform::OutOfBoundsException(QStringLiteral("table cell %1,%2").arg(row).arg(column));
        return static_cast<size_t>(row - 1);
    }

    int m_columns = 0;
    std::vector<QStringList> m_rows;
};

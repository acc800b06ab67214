#pragma once
// Detached, read-only query snapshot: rows of values that stay usable after the
// connection closed. Fields are found by name without regard to letter case or by
// position; a filter narrows the visible rows; a cursor moves both ways.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class Recordset;

// One field of the current row (or a missing field). Cheap to copy.
struct Field {
    bool exists = false;
    QString name;
    QVariant value;     // invalid/null QVariant for NULL
    bool isNull() const { return !exists || value.isNull() || !value.isValid(); }
};

// A row as seen by filter predicates.
class RowView {
public:
    RowView(const Recordset *rs, int row) : m_rs(rs), m_row(row) {}
    QVariant value(const QString &name) const;
    QVariant value(int column) const;
    bool isNull(const QString &name) const;
private:
    const Recordset *m_rs;
    int m_row;
};

class Recordset {
public:
    using Predicate = std::function<bool(const RowView &)>;

    Recordset() = default;

    // --- building (used by the database layer and by in-memory recordsets) ---
    void open(const QStringList &fieldNames);          // empties rows, marks open
    void appendRow(const QVector<QVariant> &values);    // values in field order
    void close();
    bool isOpen() const { return m_open; }

    // --- fields ---
    int fieldCount() const { return m_fields.size(); }
    QString fieldName(int column) const { return m_fields.value(column); }
    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const;          // -1 when missing
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // --- rows and cursor (over the filtered rows) ---
    int recordCount() const;                            // visible rows
    bool eof() const;
    bool bof() const;
    bool isEmpty() const { return recordCount() == 0; }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int absolutePosition() const { return m_pos; }      // 0-based among visible rows
    void setAbsolutePosition(int pos);

    // --- values of the current row ---
    Field field(const QString &name) const;
    Field field(int column) const;
    QVariant value(const QString &name) const { return field(name).value; }
    QVariant value(int column) const { return field(column).value; }
    bool isNull(const QString &name) const { return field(name).isNull(); }
    // Direct access to a visible row (0-based), for loops without the cursor.
    QVariant valueAt(int visibleRow, const QString &name) const;
    QVariant valueAt(int visibleRow, int column) const;

    // Updates a value of the current row in the snapshot only (in-memory recordsets).
    void setValue(const QString &name, const QVariant &value);

    // --- filter ---
    void setFilter(Predicate pred);                     // cursor moves to the first match
    void clearFilter();
    bool hasFilter() const { return bool(m_filter); }
    // Ready-made predicate: field equals value (texts without regard to letter case,
    // numbers by value, dates by value).
    static Predicate Eq(const QString &fieldName, const QVariant &value);

    // Raw rows (unfiltered), for tests and bulk readers.
    int rawRowCount() const { return m_rows.size(); }
    const QVector<QVariant> &rawRow(int row) const { return m_rows.at(row); }

    // Value comparison used by Eq and by sorting helpers.
    static bool valuesEqual(const QVariant &a, const QVariant &b);

private:
    friend class RowView;
    void rebuildVisible();
    int rowIndex(int visibleRow) const;

    bool m_open = false;
    QStringList m_fields;
    QHash<QString, int> m_index;                        // lower-case name -> column
    QVector<QVector<QVariant>> m_rows;
    Predicate m_filter;
    QVector<int> m_visible;                             // row indexes when filtered
    int m_pos = 0;
};

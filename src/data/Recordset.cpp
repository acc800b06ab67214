/*
 * Implements the snapshot's lookup, cursor and filter on top of m_rows, which holds every row as
 * appended. When a filter is set, m_visible lists the raw indexes of the matching rows, and
 * rowIndex turns a visible position into a raw index for the cursor, valueAt and setValue. The
 * cursor m_pos counts visible rows and can stand one step before the first (-1) or one past the
 * last (recordCount()), which is how bof and eof are told. open, setFilter and clearFilter put the
 * cursor back to 0.
 */
#include "Recordset.h"

#include <QDateTime>
#include <cmath>

// The name goes through the recordset's case-blind index; an unknown name gives an invalid
// QVariant. m_row is a raw row index, not a visible one.
QVariant RowView::value(const QString &name) const
{
    const int c = m_rs->fieldIndex(name);
    if (c < 0)
        return {};
    return m_rs->m_rows.at(m_row).value(c);
}

// A column beyond the row's length gives an invalid QVariant through QVector::value, so short rows
// read as NULL in their missing columns.
QVariant RowView::value(int column) const
{
    return m_rs->m_rows.at(m_row).value(column);
}

// True both for a field that does not exist and for a NULL value.
bool RowView::isNull(const QString &name) const
{
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

// Resets rows, filter and cursor as well as the fields, so an open recordset can be refilled from
// scratch. Names are indexed lower-cased: for fields "ID" and "id", "id" maps to column 0.
void Recordset::open(const QStringList &fieldNames)
{
    m_open = true;
    m_fields = fieldNames;
    m_index.clear();
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString key = m_fields.at(i).toLower();
        if (!m_index.contains(key))     // first of equal names wins, as by name lookup
            m_index.insert(key, i);
    }
    m_rows.clear();
    m_filter = nullptr;
    m_visible.clear();
    m_pos = 0;
}

// The row is not checked against the field count, and m_visible is not rebuilt, so a row appended
// under an active filter is not visible until setFilter runs again.
void Recordset::appendRow(const QVector<QVariant> &values)
{
    m_rows.append(values);
}

void Recordset::close()
{
    m_open = false;
    m_fields.clear();
    m_index.clear();
    m_rows.clear();
    m_filter = nullptr;
    m_visible.clear();
    m_pos = 0;
}

// Case-blind because both the stored keys and the asked name are lower-cased: "MitarbeiterID" and
// "mitarbeiterid" find the same column.
int Recordset::fieldIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

int Recordset::recordCount() const
{
    return m_filter ? m_visible.size() : m_rows.size();
}

// With 3 visible rows, three moveNext calls from 0 leave m_pos at 3, which is eof; an empty set is
// eof at any position.
bool Recordset::eof() const { return m_pos >= recordCount() || recordCount() == 0; }
// movePrevious from 0 gives -1, which is bof.
bool Recordset::bof() const { return m_pos < 0 || recordCount() == 0; }
void Recordset::moveFirst() { m_pos = 0; }
// On an empty set this gives -1, so bof and eof are then both true.
void Recordset::moveLast() { m_pos = recordCount() - 1; }

// Stops one past the last row, so extra calls at eof keep m_pos at recordCount().
void Recordset::moveNext()
{
    if (m_pos < recordCount())
        ++m_pos;
}

// Stops at -1, one before the first row.
void Recordset::movePrevious()
{
    if (m_pos >= 0)
        --m_pos;
}

// Not bounded: a position outside 0..recordCount()-1 makes field and setValue find no current row.
void Recordset::setAbsolutePosition(int pos) { m_pos = pos; }

// Out-of-range positions give -1. Example: a filter that matched raw rows 2 and 5 gives m_visible
// [2, 5], so visible row 1 maps to raw row 5; without a filter the position is the raw index.
int Recordset::rowIndex(int visibleRow) const
{
    if (visibleRow < 0 || visibleRow >= recordCount())
        return -1;
    return m_filter ? m_visible.at(visibleRow) : visibleRow;
}

Field Recordset::field(const QString &name) const
{
    return field(fieldIndex(name));
}

// exists is true for any valid column even when the cursor is off the rows; value then stays
// invalid, so Field::isNull reports true.
Field Recordset::field(int column) const
{
    Field f;
    if (column < 0 || column >= m_fields.size())
        return f;
    f.exists = true;
    f.name = m_fields.at(column);
    const int r = rowIndex(m_pos);
    if (r >= 0)
        f.value = m_rows.at(r).value(column);
    return f;
}

QVariant Recordset::valueAt(int visibleRow, const QString &name) const
{
    return valueAt(visibleRow, fieldIndex(name));
}

// Reads a visible row without moving the cursor; a bad row or column gives an invalid QVariant.
QVariant Recordset::valueAt(int visibleRow, int column) const
{
    const int r = rowIndex(visibleRow);
    if (r < 0 || column < 0)
        return {};
    return m_rows.at(r).value(column);
}

// Does nothing for an unknown field or when the cursor is on no row. A row shorter than the column
// is first grown to the full field count. The filter is not evaluated again after the change.
void Recordset::setValue(const QString &name, const QVariant &value)
{
    const int c = fieldIndex(name);
    const int r = rowIndex(m_pos);
    if (c < 0 || r < 0)
        return;
    QVector<QVariant> &row = m_rows[r];
    if (row.size() <= c)
        row.resize(m_fields.size());
    row[c] = value;
}

// The predicate is run once over all raw rows here; the visible set does not follow later changes.
void Recordset::setFilter(Predicate pred)
{
    m_filter = std::move(pred);
    rebuildVisible();
    m_pos = 0;
}

void Recordset::clearFilter()
{
    m_filter = nullptr;
    m_visible.clear();
    m_pos = 0;
}

// Each row is handed to the predicate with its raw index, which is what RowView::value expects.
void Recordset::rebuildVisible()
{
    m_visible.clear();
    if (!m_filter)
        return;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_filter(RowView(this, r)))
            m_visible.append(r);
    }
}

// Bool counts as numeric, so true compares equal to 1 in valuesEqual.
static bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Checked in this order: NULL, numbers, dates, text. Example: 5 and "5.0" both convert to 5.0 and
// are equal; 5 and "abc" are not, since "abc" does not convert. A QDate is compared as a date-time
// at midnight. Otherwise texts compare without regard to letter case, so "Abc" equals "aBC".
bool Recordset::valuesEqual(const QVariant &a, const QVariant &b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return false;                       // NULL equals nothing, as in SQL
    if (isNumeric(a) || isNumeric(b)) {
        bool oka = false, okb = false;
        const double da = a.toDouble(&oka);
        const double db = b.toDouble(&okb);
        if (oka && okb)
            return std::fabs(da - db) < 1e-9;
        return false;
    }
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime
        || a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate) {
        return a.toDateTime() == b.toDateTime();
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) == 0;
}

// Name and value are captured by copy, and the field is looked up by name again for each row.
Recordset::Predicate Recordset::Eq(const QString &fieldName, const QVariant &value)
{
    return [fieldName, value](const RowView &row) { return valuesEqual(row.value(fieldName), value); };
}

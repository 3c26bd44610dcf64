/*
 * Carries out the sort rules, the stable row order and the value step without widgets; Click
 * changes the state that Sign later reads.
 */
#include "platform/qt/RecordListRules.h"

#include <algorithm>
#include <numeric>

namespace RecordList {

int TSortState::Sign() const
{
    if (m_Column < 0)
        return 0;
    // Click grows the table before it stores m_Column, so this index is in range.
    if (m_Rule == TSortRule::PerColumn)
        return m_ColumnSigns[static_cast<std::size_t>(m_Column)];
    return m_Sign;
}

bool TSortState::Click(int column)
{
    if (m_Rule == TSortRule::None || column < 0)
        return false;
    if (m_Rule == TSortRule::PerColumn) {
        if (static_cast<std::size_t>(column) >= m_ColumnSigns.size())
            m_ColumnSigns.resize(static_cast<std::size_t>(column) + 1, 0);
        int& sign = m_ColumnSigns[static_cast<std::size_t>(column)];
        // A never-clicked column (sign 0) or a descending one goes ascending; an ascending one
        // goes descending.
        sign = sign == 1 ? -1 : 1;
    } else {
        m_Sign = column == m_Column ? -m_Sign : 1;
    }
    m_Column = column;
    return true;
}

std::vector<int> StableOrder(int count, const std::function<int(int, int)>& compare, int sign)
{
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    if (sign != 0)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sign * compare(a, b) < 0; });
    return order;
}

int NextValue(int value, int count)
{
    if (count <= 0)
        return 0;
    // With 3 values, 2 wraps to 0.
    return value >= 0 && value + 1 < count ? value + 1 : 0;
}

} // namespace RecordList

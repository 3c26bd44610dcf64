// The rules of report-style lists that need no widgets: which column and
// direction a header click sorts by, the stable order of the rows, and the
// value a header click steps a value column to.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace RecordList {

// -1, 0 or 1, as the lists' comparisons answer: for values ordered by <.
template <class T>
int CompareValues(const T& a, const T& b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

enum class TSortRule {
    None,      // headers do not sort
    PerColumn, // every column keeps its own direction; a click flips the clicked column's
    WholeList, // one direction: a click on the sort column reverses it, another column starts ascending
};

// The sort choice of one list. No column is chosen until the first header
// click, so the rows keep the order they were added in (the device's order).
class TSortState {
public:
    explicit TSortState(TSortRule rule = TSortRule::None) : m_Rule(rule) {}

    TSortRule Rule() const { return m_Rule; }
    // -1 while no header has been clicked.
    int Column() const { return m_Column; }
    // +1 ascending, -1 descending; 0 while no header has been clicked.
    int Sign() const;
    // A header click; false when the list does not sort by headers.
    bool Click(int column);

private:
    TSortRule m_Rule;
    int m_Column = -1;
    int m_Sign = 0;                 // WholeList
    std::vector<int> m_ColumnSigns; // PerColumn: 0 until the column's first click
};

// The order of `count` rows sorted stably by `compare` (negative, 0 or
// positive, like strcmp) times `sign`: element i is the row that goes to
// place i. Rows that compare equal keep their relative order.
std::vector<int> StableOrder(int count, const std::function<int(int, int)>& compare, int sign);

// The same by keys made once per row (compared with operator<), each key
// beside its row so that the sort reads them in order.
template <class Key>
std::vector<int> StableOrderByKeys(std::vector<Key> keys, int sign)
{
    std::vector<std::pair<Key, int>> keyed;
    keyed.reserve(keys.size());
    for (std::size_t row = 0; row < keys.size(); ++row)
        keyed.emplace_back(std::move(keys[row]), static_cast<int>(row));
    if (sign > 0)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    else if (sign < 0)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const auto& entry : keyed)
        order.push_back(entry.second);
    return order;
}

// The value after `value` among `count` values, wrapping to the first; a
// value outside the range steps to the first.
int NextValue(int value, int count);

} // namespace RecordList

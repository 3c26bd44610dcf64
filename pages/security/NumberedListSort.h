// The header sort of the numbered entry lists (MAC filters, static MACs,
// multicast filters, ACL rules): the list starts as sorted by its number
// column, ascending; a click on the sort column reverses the order, a click
// on another column sorts by it ascending. Rows added later are not sorted
// again: they come in the device's order until the next click.
#pragma once

#include "platform/qt/RecordList.h"

#include <QHeaderView>

#include <functional>

template <class Row>
class TNumberedListSort {
public:
    // `compare(column, a, b)`: negative, 0 or positive; columns without an
    // order compare equal.
    using TCompare = std::function<int(int column, const Row& a, const Row& b)>;

    TNumberedListSort(RecordList::TRecordListView* view, RecordList::TRecordListModel<Row>* rows, TCompare compare)
        : m_Rows(rows), m_Compare(std::move(compare))
    {
        view->header()->setSectionsClickable(true);
        QObject::connect(view->header(), &QHeaderView::sectionClicked, view, [this](int column) { Click(column); });
    }

    // The column last clicked (0, the number column, at the start) and the order.
    int Column() const { return m_Column; }
    int Order() const { return m_Order; }

    void Click(int column)
    {
        m_Order = column == m_Column ? -m_Order : 1;
        m_Column = column;
        m_Rows->SortBy([this](const Row& a, const Row& b) { return m_Compare(m_Column, a, b); }, m_Order);
    }

private:
    RecordList::TRecordListModel<Row>* m_Rows;
    TCompare m_Compare;
    int m_Column = 0;
    int m_Order = 1;
};

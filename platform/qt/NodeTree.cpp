#include "platform/qt/NodeTree.h"

#include <QHeaderView>
#include <QTimer>

TNodeTree::TNodeTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every node is one line with a 16 x 16 image: with equal rows the view
    // never measures each row's text, which would make every caption change
    // cost a pass over all nodes.
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TNodeTree::EventOnSelectionChanged);
    connect(model(), &QAbstractItemModel::dataChanged, this, &TNodeTree::CoalesceRepaints);
    connect(model(), &QAbstractItemModel::layoutChanged, this, &TNodeTree::CoalesceRepaints);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &TNodeTree::CoalesceRepaints);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &TNodeTree::CoalesceRepaints);
}

// A tree that changes hundreds of times a second (a discovery bringing in a
// thousand devices) would otherwise be painted after every change. The first
// change of a burst holds the view's painting for a short interval; turning
// it on again paints the tree once, as it then stands.
void TNodeTree::CoalesceRepaints()
{
    if (m_Holding)
        return;
    m_Holding = true;
    setUpdatesEnabled(false);
    QTimer::singleShot(kRepaintIntervalMs, this, [this] {
        m_Holding = false;
        setUpdatesEnabled(true);
    });
}

void TNodeTree::SetMultiSelect(bool on) { m_Multi = on; }

QTreeWidgetItem* TNodeTree::Selected() const { return m_Order.isEmpty() ? nullptr : m_Order.first(); }

bool TNodeTree::SelectNode(QTreeWidgetItem* item)
{
    if (!item)
        return false;
    if (Selected() != item) {
        if (onChanging && !onChanging(item))
            return false;
        m_Multi = false;
        m_Busy = true;
        clearSelection();
        setCurrentItem(item);
        item->setSelected(true);
        m_Order = {item};
        m_Busy = false;
        if (onChange)
            onChange();
    }
    return Selected() == item;
}

// Nodes taken out of the view (DetachChildren) keep their place in the order
// but are not handed to the view: an index of a node outside the model would
// outlive the node.
void TNodeTree::Restore(const QList<QTreeWidgetItem*>& order)
{
    m_Busy = true;
    clearSelection();
    QTreeWidgetItem* current = nullptr;
    for (QTreeWidgetItem* it : order) {
        if (it->treeWidget() != this)
            continue;
        it->setSelected(true);
        if (!current)
            current = it;
    }
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    m_Order = order;
    m_Busy = false;
}

void TNodeTree::EventOnSelectionChanged()
{
    if (m_Busy)
        return;
    const QList<QTreeWidgetItem*> before = m_Order;
    QList<QTreeWidgetItem*> selected = selectedItems();
    QTreeWidgetItem* current = currentItem();
    if (!current || !current->isSelected())
        current = selected.isEmpty() ? nullptr : selected.first();

    // Keep the earlier selection order, append the new nodes.
    QList<QTreeWidgetItem*> order;
    for (QTreeWidgetItem* it : before)
        if (selected.contains(it))
            order << it;
    for (QTreeWidgetItem* it : selected)
        if (!order.contains(it))
            order << it;

    QTreeWidgetItem* anchor = order.isEmpty() ? nullptr : order.first();
    const bool extends = m_Multi && anchor && current && current != anchor && before.contains(anchor) &&
                         current->parent() == anchor->parent();
    if (extends) {
        order.erase(std::remove_if(order.begin(), order.end(),
                                   [&](QTreeWidgetItem* it) { return it->parent() != anchor->parent(); }),
                    order.end());
        Restore(order);
        if (onChange)
            onChange();
        return;
    }
    // A new single selection: the page being left may refuse it.
    QTreeWidgetItem* next = current;
    if (next == Selected() && before.size() > 1 && onChanging && !onChanging(next)) {
        Restore(before);
        return;
    }
    if (next != Selected() && onChanging && !onChanging(next)) {
        Restore(before);
        return;
    }
    Restore(next ? QList<QTreeWidgetItem*>{next} : QList<QTreeWidgetItem*>{});
    if (onChange)
        onChange();
}

// The rows change with the selection handling off (the view's own selection
// changes on the way are not the operator's), then `order`, taken before the
// change, is the selection again.
void TNodeTree::KeepingSelection(QList<QTreeWidgetItem*> order, const std::function<void()>& change)
{
    m_Busy = true;
    change();
    m_Busy = false;
    Restore(order);
}

void TNodeTree::MoveNode(QTreeWidgetItem* item, QTreeWidgetItem* parent, int index)
{
    const bool wasExpanded = item->isExpanded();
    KeepingSelection(m_Order, [&] {
        if (QTreeWidgetItem* old = item->parent())
            old->removeChild(item);
        else
            takeTopLevelItem(indexOfTopLevelItem(item));
        if (index < 0)
            parent->addChild(item);
        else
            parent->insertChild(index, item);
        item->setExpanded(wasExpanded);
    });
}

void TNodeTree::DeleteNode(QTreeWidgetItem* item)
{
    QList<QTreeWidgetItem*> order = m_Order;
    order.erase(std::remove_if(order.begin(), order.end(),
                               [&](QTreeWidgetItem* it) {
                                   for (QTreeWidgetItem* p = it; p; p = p->parent())
                                       if (p == item)
                                           return true;
                                   return false;
                               }),
                order.end());
    if (item->treeWidget() != this) {
        // Taken out of the view already: the view's selection does not hold it.
        m_Order = order;
        delete item;
        return;
    }
    KeepingSelection(order, [item] { delete item; });
}

QList<QTreeWidgetItem*> TNodeTree::DetachChildren(QTreeWidgetItem* parent)
{
    QList<QTreeWidgetItem*> taken;
    KeepingSelection(m_Order, [&] { taken = parent->takeChildren(); });
    return taken;
}

void TNodeTree::AttachChildren(QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& items)
{
    KeepingSelection(m_Order, [&] { parent->addChildren(items); });
}

void TNodeTree::Unselect()
{
    Restore({});
    m_Multi = false;
}

void TNodeTree::Clear()
{
    m_Busy = true;
    clear();
    m_Order.clear();
    m_Multi = false;
    m_Busy = false;
}

#include "platform/qt/NodeTree.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Whether node is top or below it.
bool Within(const QTreeWidgetItem* node, const QTreeWidgetItem* top)
{
    for (const QTreeWidgetItem* p = node; p; p = p->parent())
        if (p == top)
            return true;
    return false;
}

} // namespace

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
        SetOrder({item});
        m_Settled = currentIndex();
        m_Busy = false;
        if (onChange)
            onChange();
    }
    return Selected() == item;
}

void TNodeTree::SetOrder(QList<QTreeWidgetItem*> order)
{
    m_Order = std::move(order);
    m_Chosen = QSet<QTreeWidgetItem*>(m_Order.cbegin(), m_Order.cend());
}

// The view gets the order as one selection of row ranges, each run of
// adjacent selected siblings one range: selecting node by node costs the
// selection model a pass over its ranges at each node, seconds for 10,000.
// Nodes taken out of the view (DetachChildren) keep their place in the order
// but are not handed to the view: an index of a node outside the model would
// outlive the node.
// `current` stays the current node when it is in the view among the
// selection's siblings (or nothing is selected); otherwise the first selected
// node in the view becomes current. When the current node moves (or with
// anchorFirst), a Shift key extends from the first selected node again.
// Either way the view does not scroll: only the operator's click or key moves
// it.
void TNodeTree::Restore(const QList<QTreeWidgetItem*>& order, QTreeWidgetItem* current, bool anchorFirst)
{
    m_Busy = true;
    SetOrder(order);
    struct TRow {
        QTreeWidgetItem* parent;
        QModelIndex index;
    };
    std::vector<TRow> rows;
    rows.reserve(static_cast<std::size_t>(order.size()));
    QTreeWidgetItem* first = nullptr;
    for (QTreeWidgetItem* it : order) {
        if (it->treeWidget() != this)
            continue;
        rows.push_back({it->parent(), indexFromItem(it)});
        if (!first)
            first = it;
    }
    if (!current || current->treeWidget() != this || (first && current->parent() != first->parent()))
        current = first;
    if (current && (anchorFirst || current != currentItem())) {
        const bool autoScroll = hasAutoScroll();
        setAutoScroll(false);
        setCurrentItem(first ? first : current);
        selectionModel()->setCurrentIndex(indexFromItem(current), QItemSelectionModel::NoUpdate);
        setAutoScroll(autoScroll);
    }
    std::sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
        if (a.parent != b.parent)
            return std::less<QTreeWidgetItem*>()(a.parent, b.parent);
        return a.index.row() < b.index.row();
    });
    QItemSelection selection;
    for (std::size_t from = 0, to = 0; from < rows.size(); from = ++to) {
        while (to + 1 < rows.size() && rows[to + 1].parent == rows[from].parent &&
               rows[to + 1].index.row() == rows[to].index.row() + 1)
            ++to;
        selection.select(rows[from].index, rows[to].index);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_Settled = currentIndex();
    m_Busy = false;
}

// Lookups go to sets: a Shift+click or Ctrl+A over 10,000 nodes compares
// each node once, not with every other.
void TNodeTree::EventOnSelectionChanged()
{
    if (m_Busy)
        return;
    const QList<QTreeWidgetItem*> before = m_Order;
    const QList<QTreeWidgetItem*> selected = selectedItems();
    const QSet<QTreeWidgetItem*> isSelected(selected.cbegin(), selected.cend());

    // Keep the earlier selection order, append the new nodes.
    QList<QTreeWidgetItem*> order;
    order.reserve(selected.size());
    for (QTreeWidgetItem* it : before)
        if (isSelected.contains(it))
            order << it;
    const qsizetype kept = order.size();
    for (QTreeWidgetItem* it : selected)
        if (!m_Chosen.contains(it))
            order << it;

    // A Ctrl+click that takes a node out leaves the current node unselected:
    // the first selected node stands for it.
    QTreeWidgetItem* current = currentItem();
    if (!current || !isSelected.contains(current))
        current = order.isEmpty() ? nullptr : order.first();
    QTreeWidgetItem* anchor = order.isEmpty() ? nullptr : order.first();
    // Ctrl+A adds nodes and leaves the current node where it was.
    const bool grew = order.size() > kept;
    const bool extends = m_Multi && anchor && current && (current != anchor || grew) && m_Chosen.contains(anchor) &&
                         current->parent() == anchor->parent();
    if (extends) {
        order.erase(std::remove_if(order.begin(), order.end(),
                                   [&](QTreeWidgetItem* it) { return it->parent() != anchor->parent(); }),
                    order.end());
        if (order.size() == selected.size()) {
            // The view holds just these nodes: it keeps its own state, the
            // current node and the range a Shift key or click extends.
            SetOrder(std::move(order));
            m_Settled = currentIndex();
        } else {
            // A range over other nodes (a drag across groups, say): the
            // view keeps the siblings only.
            Restore(order, currentItem());
        }
        if (onChange)
            onChange();
        return;
    }
    // A new single selection: the page being left may refuse it, and the
    // view goes back to the selection and the current node it had.
    QTreeWidgetItem* next = current;
    const bool asks = next != Selected() || before.size() > 1;
    if (asks && onChanging && !onChanging(next)) {
        Restore(before, itemFromIndex(m_Settled));
        m_Refused = true;
        return;
    }
    Restore(next ? QList<QTreeWidgetItem*>{next} : QList<QTreeWidgetItem*>{}, next);
    if (onChange)
        onChange();
}

// A key whose selection change the page refused: once the change is undone,
// the view still takes the refused node for the one a Shift key extends
// from, so the first selected node becomes that node again.
void TNodeTree::keyPressEvent(QKeyEvent* event)
{
    m_Refused = false;
    QTreeWidget::keyPressEvent(event);
    if (m_Refused)
        Restore(m_Order, currentItem(), true);
    m_Refused = false;
}

// Shift with a key extends the range over the selected node's siblings
// only: where the view's own move leaves them (up to the parent, on into the
// next parent's children), the key stops at the first or the last sibling,
// and Left or Right stays. A row below a sibling stands for that sibling.
QModelIndex TNodeTree::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTreeWidget::moveCursor(action, modifiers);
    QTreeWidgetItem* current = currentItem();
    QTreeWidgetItem* anchor = Selected();
    if (!m_Multi || !(modifiers & Qt::ShiftModifier) || !current || !anchor || current->parent() != anchor->parent())
        return next;
    for (QTreeWidgetItem* it = itemFromIndex(next); it; it = it->parent())
        if (it->parent() == current->parent())
            return indexFromItem(it);
    QTreeWidgetItem* parent = current->parent() ? current->parent() : invisibleRootItem();
    switch (action) {
    case MoveUp:
    case MovePageUp:
    case MoveHome:
    case MovePrevious: return indexFromItem(parent->child(0));
    case MoveDown:
    case MovePageDown:
    case MoveEnd:
    case MoveNext: return indexFromItem(parent->child(parent->childCount() - 1));
    default: return currentIndex();
    }
}

// One range over the siblings, as the view's own Ctrl+A selects every row.
// Without multi-selection there is nothing more to select.
void TNodeTree::selectAll()
{
    QTreeWidgetItem* anchor = Selected();
    if (!m_Multi || !anchor || anchor->treeWidget() != this)
        return;
    QTreeWidgetItem* parent = anchor->parent() ? anchor->parent() : invisibleRootItem();
    const QItemSelection all(indexFromItem(parent->child(0)), indexFromItem(parent->child(parent->childCount() - 1)));
    selectionModel()->select(all, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The rows change with the selection handling off (the view's own selection
// changes on the way are not the operator's), then `order`, taken before the
// change, is the selection again, and `current` (null when the change deletes
// it) the current node.
void TNodeTree::KeepingSelection(QList<QTreeWidgetItem*> order, QTreeWidgetItem* current,
                                 const std::function<void()>& change)
{
    m_Busy = true;
    change();
    m_Busy = false;
    Restore(order, current);
}

void TNodeTree::MoveNode(QTreeWidgetItem* item, QTreeWidgetItem* parent, int index)
{
    const bool wasExpanded = item->isExpanded();
    KeepingSelection(m_Order, currentItem(), [&] {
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

// A device node leaves without children, selected or not, and often by the
// thousand (a Discovery): it is looked up in the set and taken out of the
// order alone; a node with children takes its selected descendants along.
QList<QTreeWidgetItem*> TNodeTree::OrderWithout(QTreeWidgetItem* item) const
{
    QList<QTreeWidgetItem*> order = m_Order; // shared until it changes
    if (item->childCount() == 0) {
        if (m_Chosen.contains(item))
            order.removeOne(item);
        return order;
    }
    order.erase(std::remove_if(order.begin(), order.end(), [&](QTreeWidgetItem* it) { return Within(it, item); }),
                order.end());
    return order;
}

void TNodeTree::DeleteNode(QTreeWidgetItem* item)
{
    QList<QTreeWidgetItem*> order = OrderWithout(item);
    if (item->treeWidget() != this) {
        // Taken out of the view already: the view's selection does not hold it.
        if (item->childCount() == 0) {
            m_Chosen.remove(item);
            m_Order = std::move(order);
        } else {
            SetOrder(std::move(order));
        }
        delete item;
        return;
    }
    QTreeWidgetItem* current = currentItem();
    KeepingSelection(std::move(order), Within(current, item) ? nullptr : current, [item] { delete item; });
}

QList<QTreeWidgetItem*> TNodeTree::DetachChildren(QTreeWidgetItem* parent)
{
    QList<QTreeWidgetItem*> taken;
    KeepingSelection(m_Order, currentItem(), [&] { taken = parent->takeChildren(); });
    return taken;
}

void TNodeTree::AttachChildren(QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& items)
{
    KeepingSelection(m_Order, currentItem(), [&] { parent->addChildren(items); });
}

void TNodeTree::Unselect()
{
    Restore({}, nullptr);
    m_Multi = false;
}

void TNodeTree::Clear()
{
    m_Busy = true;
    clear();
    SetOrder({});
    m_Multi = false;
    m_Busy = false;
}

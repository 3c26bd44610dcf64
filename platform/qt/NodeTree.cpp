#include "platform/qt/NodeTree.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QScrollBar>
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
// outlive the node. The selection is then the view's settled one, which a
// Shift click or key adds its range to.
void TNodeTree::SelectInView(const QList<QTreeWidgetItem*>& order)
{
    struct TRow {
        QTreeWidgetItem* parent;
        QModelIndex index;
    };
    std::vector<TRow> rows;
    rows.reserve(static_cast<std::size_t>(order.size()));
    for (QTreeWidgetItem* it : order)
        if (it->treeWidget() == this)
            rows.push_back({it->parent(), indexFromItem(it)});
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
    selectionModel()->select(QModelIndex(), QItemSelectionModel::Select);
}

// `current` stays the current node when it is in the view among the
// selection's siblings (or nothing is selected); otherwise the first selected
// node in the view becomes current, and a Shift key extends from it. Either
// way the view does not scroll: only the operator's click or key moves it.
void TNodeTree::Restore(const QList<QTreeWidgetItem*>& order, QTreeWidgetItem* current)
{
    m_Busy = true;
    SetOrder(order);
    const auto inView =
        std::find_if(order.cbegin(), order.cend(), [this](auto* it) { return it->treeWidget() == this; });
    QTreeWidgetItem* first = inView == order.cend() ? nullptr : *inView;
    if (!current || current->treeWidget() != this || (first && current->parent() != first->parent()))
        current = first;
    if (current && current != currentItem()) {
        const bool autoScroll = hasAutoScroll();
        setAutoScroll(false);
        setCurrentItem(first ? first : current);
        selectionModel()->setCurrentIndex(indexFromItem(current), QItemSelectionModel::NoUpdate);
        setAutoScroll(autoScroll);
    }
    SelectInView(order);
    m_Settled = currentIndex();
    m_Busy = false;
}

TNodeTree::TSnapshot TNodeTree::Now(QPersistentModelIndex current, QPersistentModelIndex anchor) const
{
    return {m_Order, std::move(current), std::move(anchor), horizontalScrollBar()->value(),
            verticalScrollBar()->value()};
}

// The selection, the current node, the Shift anchor and the scroll position
// go back to what they were before the refused change.
void TNodeTree::Revert(const TSnapshot& before)
{
    m_Busy = true;
    const bool autoScroll = hasAutoScroll();
    setAutoScroll(false);
    if (before.anchor.isValid()) {
        // Setting the current node without a selection command is how the
        // view takes a node to extend from.
        m_Quiet = true;
        setCurrentIndex(before.anchor);
        m_Quiet = false;
        m_Anchor = before.anchor;
    }
    selectionModel()->setCurrentIndex(before.current, QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScroll);
    SetOrder(before.order);
    SelectInView(before.order);
    m_Settled = before.current;
    horizontalScrollBar()->setValue(before.x);
    verticalScrollBar()->setValue(before.y);
    m_Busy = false;
}

// The operator's input is handled by the view as usual, and the selection it
// leaves is then taken, or refused, as one change. A refused mouse input
// while the button is down goes back to the state before the press.
void TNodeTree::AsOneChange(const std::function<void()>& input, bool mouse)
{
    if (m_InInput) {
        input();
        return;
    }
    // Nodes that went while the button was down (a Discovery, say) leave
    // the state before the press behind.
    if (m_Held && m_Held->order != m_Order)
        m_Held.reset();
    const bool held = mouse && m_Held;
    const TSnapshot before = held ? *m_Held : Now(currentIndex(), m_Anchor);
    m_InInput = true;
    m_Changed = false;
    input();
    m_InInput = false;
    if (!m_Changed)
        return;
    Settle(before);
    if (held)
        m_Held = Now(currentIndex(), m_Anchor);
}

void TNodeTree::EventOnSelectionChanged()
{
    if (m_Busy)
        return;
    if (m_InInput) {
        m_Changed = true;
        return;
    }
    Settle(Now(m_Settled, QPersistentModelIndex()));
}

// Lookups go to sets: a Shift+click or Ctrl+A over 10,000 nodes compares
// each node once, not with every other.
void TNodeTree::Settle(const TSnapshot& before)
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    const QSet<QTreeWidgetItem*> isSelected(selected.cbegin(), selected.cend());

    // Keep the earlier selection order, append the new nodes.
    QList<QTreeWidgetItem*> order;
    order.reserve(selected.size());
    for (QTreeWidgetItem* it : before.order)
        if (isSelected.contains(it))
            order << it;
    for (QTreeWidgetItem* it : selected)
        if (!m_Chosen.contains(it))
            order << it;

    // With multi-selection on, a change that keeps the first selected node
    // of before, or the first one left when a Ctrl+click took that one out,
    // extends or shrinks the selection among the siblings of the current
    // node; anything else is a new single selection of the current node.
    QTreeWidgetItem* current = currentItem();
    QTreeWidgetItem* first = order.isEmpty() ? nullptr : order.first();
    const bool extends =
        m_Multi && first && current && m_Chosen.contains(first) && current->parent() == first->parent();
    if (extends) {
        order.erase(std::remove_if(order.begin(), order.end(),
                                   [&](QTreeWidgetItem* it) { return it->parent() != first->parent(); }),
                    order.end());
    } else {
        // A Ctrl+click that takes a node out leaves the current node
        // unselected: the first selected node stands for it.
        QTreeWidgetItem* next = current && isSelected.contains(current) ? current : first;
        order = next ? QList<QTreeWidgetItem*>{next} : QList<QTreeWidgetItem*>{};
    }
    if (order == before.order) {
        // Nothing changed for the callers; the view drops what it selected
        // beyond.
        if (order.size() != selected.size())
            Restore(order, currentItem());
        return;
    }
    if (onChanging && !onChanging(order.isEmpty() ? nullptr : order.first())) {
        Revert(before);
        return;
    }
    if (extends && order.size() == selected.size()) {
        // The view holds just these nodes: it keeps its own state, the
        // current node and the range a Shift key or click extends.
        SetOrder(std::move(order));
        m_Settled = currentIndex();
    } else {
        // A new single selection, or a range over other nodes (a drag
        // across groups, say): the view keeps these nodes only.
        Restore(order, extends ? currentItem() : order.value(0));
    }
    if (onChange)
        onChange();
}

// The node the view extends a Shift click or key from is the one its
// command without Shift was given for (a click, a key, setting the current
// node); remembered so that a refused change can put it back.
QItemSelectionModel::SelectionFlags TNodeTree::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (m_Quiet)
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(index, event);
    const bool takesAnchor =
        !event || event->type() == QEvent::MouseButtonPress ||
        (event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() != Qt::Key_Space &&
         static_cast<const QKeyEvent*>(event)->key() != Qt::Key_Select);
    if (takesAnchor && !(command & QItemSelectionModel::Current))
        m_Anchor = index;
    else if (takesAnchor && !m_Anchor.isValid())
        m_Anchor = currentIndex();
    return command;
}

void TNodeTree::keyPressEvent(QKeyEvent* event)
{
    AsOneChange([&] { QTreeWidget::keyPressEvent(event); });
}

// A press moves the current node and the Shift anchor even where the
// selection changes only on the release (a click on a selected node): a
// change refused while the button is down goes back to the state before the
// press, or to the last change taken since.
void TNodeTree::mousePressEvent(QMouseEvent* event)
{
    m_Held = Now(currentIndex(), m_Anchor);
    AsOneChange([&] { QTreeWidget::mousePressEvent(event); }, true);
}

void TNodeTree::mouseMoveEvent(QMouseEvent* event)
{
    AsOneChange([&] { QTreeWidget::mouseMoveEvent(event); }, true);
}

void TNodeTree::mouseReleaseEvent(QMouseEvent* event)
{
    AsOneChange([&] { QTreeWidget::mouseReleaseEvent(event); }, true);
    m_Held.reset();
}

void TNodeTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    AsOneChange([&] { QTreeWidget::mouseDoubleClickEvent(event); }, true);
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
    AsOneChange(
        [&] { selectionModel()->select(all, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows); });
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

// A tree view whose selection change can be refused (the page being left may
// keep it), which allows multi-selection only among siblings, and which
// remembers the order in which the nodes were selected. The current node and
// the node a Shift key or click extends from are the view's own, where the
// operator's last click or key put them, as in any tree. Every change the
// operator makes (a click, a key, Ctrl+A, a drag) is asked for before it is
// taken; a refused one leaves the selection, the current node, the node a
// Shift key extends from and the scroll position as they were.
#pragma once

#include <QPersistentModelIndex>
#include <QSet>
#include <QTreeWidget>

#include <functional>
#include <optional>

class TNodeTree final : public QTreeWidget {
    Q_OBJECT
public:
    explicit TNodeTree(QWidget* parent = nullptr);

    // Asked before the selection changes, with the node that would be the
    // first selected (null when nothing would be selected); false keeps the
    // old selection.
    std::function<bool(QTreeWidgetItem* next)> onChanging;
    // After the selection changed.
    std::function<void()> onChange;

    // With multi-selection on, Ctrl and Shift clicks, Shift keys and Ctrl+A
    // extend the selection among the siblings of the selected node.
    void SetMultiSelect(bool on);
    bool IsMultiSelect() const { return m_Multi; }

    // The selected node (the first of a multi-selection), or null.
    QTreeWidgetItem* Selected() const;
    // The selected nodes in the order they were selected.
    const QList<QTreeWidgetItem*>& SelectionOrder() const { return m_Order; }
    // Whether the node is one of the selected nodes, at the cost of a lookup.
    bool IsInSelection(QTreeWidgetItem* item) const { return m_Chosen.contains(item); }
    // Selects one node through the same checks as a click; true when it is
    // selected afterwards.
    bool SelectNode(QTreeWidgetItem* item);

    // Moves a node under another parent (at `index`, -1 for last) keeping
    // the selection.
    void MoveNode(QTreeWidgetItem* item, QTreeWidgetItem* parent, int index = -1);
    // Deletes a node and everything below it, dropping them from the selection.
    void DeleteNode(QTreeWidgetItem* item);
    // Takes every child of `parent` out of the view in one removal, for nodes
    // that are all about to be deleted: removing thousands one at a time costs
    // the view a pass over its rows and expanded nodes at each removal. The
    // taken nodes stay in the selection order until each goes through
    // DeleteNode (or is put back), so the callers see the selection shrink as
    // before, one node at a time.
    QList<QTreeWidgetItem*> DetachChildren(QTreeWidgetItem* parent);
    // Puts nodes built outside the view under `parent` in one insertion; the
    // selected ones among them (or below them) show as selected again.
    void AttachChildren(QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& items);
    // Leaves nothing selected, without asking: for when the selected node's
    // subject is gone either way.
    void Unselect();
    // Deletes every node; nothing is selected afterwards. Not a selection
    // change that can be refused: the nodes are gone either way.
    void Clear();

    // Painting after a change waits at most this long, so that a burst of
    // changes is painted once.
    static constexpr int kRepaintIntervalMs = 40;

    // Ctrl+A: every sibling of the selected node, with multi-selection on.
    void selectAll() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // What a refused change puts back.
    struct TSnapshot {
        QList<QTreeWidgetItem*> order;
        QPersistentModelIndex current;
        QPersistentModelIndex anchor; // invalid: left as it is
        int x = 0;
        int y = 0;
    };
    TSnapshot Now(QPersistentModelIndex current, QPersistentModelIndex anchor) const;
    void AsOneChange(const std::function<void()>& input, bool mouse = false);
    void CoalesceRepaints();
    void EventOnSelectionChanged();
    void Settle(const TSnapshot& before);
    void Revert(const TSnapshot& before);
    void SetOrder(QList<QTreeWidgetItem*> order);
    void SelectInView(const QList<QTreeWidgetItem*>& order);
    QList<QTreeWidgetItem*> OrderWithout(QTreeWidgetItem* item) const;
    void Restore(const QList<QTreeWidgetItem*>& order, QTreeWidgetItem* current);
    void KeepingSelection(QList<QTreeWidgetItem*> order, QTreeWidgetItem* current, const std::function<void()>& change);

    bool m_Multi = false;
    bool m_Busy = false;
    bool m_Holding = false;
    // The operator's click or key being handled: the view's selection
    // changes on the way are taken (or refused) as one, once it is handled.
    bool m_InInput = false;
    bool m_Changed = false;
    // While a mouse button is down: what a refused change goes back to.
    std::optional<TSnapshot> m_Held;
    // The view's own selection command is not wanted (putting the Shift
    // anchor back).
    bool m_Quiet = false;
    // The node a Shift key or click extends from, as the view sets it.
    mutable QPersistentModelIndex m_Anchor;
    QList<QTreeWidgetItem*> m_Order;
    // The nodes of m_Order, so that asking whether a node is selected does
    // not walk a selection of thousands.
    QSet<QTreeWidgetItem*> m_Chosen;
    // The current node as the last selection change left it: a refused
    // change puts the current node back there.
    QPersistentModelIndex m_Settled;
};

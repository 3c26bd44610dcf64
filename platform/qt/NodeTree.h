// A tree view whose selection change can be refused (the page being left may
// keep it), which allows multi-selection only among siblings, and which
// remembers the order in which the nodes were selected. The current node and
// the node a Shift key or click extends from are the view's own, where the
// operator's last click or key put them, as in any tree.
#pragma once

#include <QPersistentModelIndex>
#include <QSet>
#include <QTreeWidget>

#include <functional>

class TNodeTree final : public QTreeWidget {
    Q_OBJECT
public:
    explicit TNodeTree(QWidget* parent = nullptr);

    // Asked before the selected node changes to `next` (null when nothing
    // would be selected); false keeps the old selection.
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
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CoalesceRepaints();
    void EventOnSelectionChanged();
    void SetOrder(QList<QTreeWidgetItem*> order);
    QList<QTreeWidgetItem*> OrderWithout(QTreeWidgetItem* item) const;
    void Restore(const QList<QTreeWidgetItem*>& order, QTreeWidgetItem* current, bool anchorFirst = false);
    void KeepingSelection(QList<QTreeWidgetItem*> order, QTreeWidgetItem* current, const std::function<void()>& change);

    bool m_Multi = false;
    bool m_Busy = false;
    bool m_Holding = false;
    // A selection change was refused during the key being handled.
    bool m_Refused = false;
    QList<QTreeWidgetItem*> m_Order;
    // The nodes of m_Order, so that asking whether a node is selected does
    // not walk a selection of thousands.
    QSet<QTreeWidgetItem*> m_Chosen;
    // The current node as the last selection change left it: a refused
    // change puts the current node back there.
    QPersistentModelIndex m_Settled;
};

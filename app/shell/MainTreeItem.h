// A node of the main tree: a page (root, page host), a device group or a
// device. Groups sort by their key; every other node keeps its place.
#pragma once

#include "app/api/Module.h"

#include "protocol/VeskDevice.h"

#include <QTreeWidgetItem>

#include <cstdint>
#include <utility>

enum class TNodeKind { Page, Group, Device };

class TMainTreeItem final : public QTreeWidgetItem {
public:
    TMainTreeItem(TNodeKind nodeKind, const QString& caption) : QTreeWidgetItem(QStringList{caption}), kind(nodeKind) {}

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto& o = static_cast<const TMainTreeItem&>(other);
        if (kind == TNodeKind::Group && o.kind == TNodeKind::Group)
            return sortKey < o.sortKey;
        return seq < o.seq;
    }

    static TMainTreeItem* Of(QTreeWidgetItem* item) { return static_cast<TMainTreeItem*>(item); }

    TNodeKind kind;
    TModule* page = nullptr;         // Page nodes
    Vesk::TDevice* device = nullptr; // Device nodes
    Vesk::u32 key[2] = {0, 0};       // Group nodes
    std::pair<std::int64_t, std::int64_t> sortKey{0, 0};
    Vesk::u64 seq = 0;
};

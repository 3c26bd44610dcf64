/*
 * Builds the Qt widgets of the trunk editing pages. NewStripArea lays out a page's header, its
 * scroll box of rows and its button panel. NewStrip makes one group row, whose port check list
 * SetPortItems sizes to the port count.
 */
#include "pages/ports/TrunkStrip.h"

#include "pages/common/PortRows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace PortPages {

TStripControls NewStrip(QWidget* parent, int index, const QStringList& kinds)
{
    TStripControls s{};
    s.panel = new QWidget(parent);
    s.panel->setObjectName(QString("m_Strip%1").arg(index + 1));
    s.panel->setFixedHeight(kStripHeight);
    // Captions are 1-based and two digits wide: index 0 gives "Trunk.01".
    s.label = new QLabel(QString::asprintf("Trunk.%02d", index + 1), s.panel);
    s.label->setObjectName("m_Trunk");
    s.label->setFixedWidth(70);
    s.lacp = new QComboBox(s.panel);
    s.lacp->setObjectName("m_Lacp");
    // The position of an item in `kinds` becomes the combo index, so the order of `kinds` matters.
    s.lacp->addItems(kinds);
    s.lacp->setFixedWidth(120);
    s.work = new QLineEdit(s.panel);
    s.work->setObjectName("m_WorkPorts");
    s.work->setFixedWidth(60);
    s.ports = new QListWidget(s.panel);
    s.ports->setObjectName("m_Ports");
    // As many columns of 72 pixels as the list's width holds.
    s.ports->setFlow(QListView::LeftToRight);
    s.ports->setWrapping(true);
    s.ports->setResizeMode(QListView::Adjust);
    // Wrapping with Adjust lays the items out again when the list is resized.
    s.ports->setGridSize(QSize(72, 18));
    auto* layout = new QHBoxLayout(s.panel);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(s.label, 0, Qt::AlignTop);
    layout->addWidget(s.lacp, 0, Qt::AlignTop);
    layout->addWidget(s.work, 0, Qt::AlignTop);
    layout->addWidget(s.ports, 1);
    return s;
}

void SetPortItems(QListWidget* list, int ports)
{
    // Signals are held back while items are added or removed, so no item-change handler sees a
    // half-built list.
    const QSignalBlocker quiet(list);
    while (list->count() > ports)
        delete list->takeItem(list->count() - 1);
    while (list->count() < ports) {
        // The caption comes from the item's position, so items keep the number of their place.
        auto* item = new QListWidgetItem(Pages::PortCaption(list->count() + 1), list);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
}

TStripArea NewStripArea(QWidget* page, const char* headerName, const QStringList& captions,
                        const std::vector<int>& widths, const char* scrollName)
{
    TStripArea a{};
    a.header = new QHeaderView(Qt::Horizontal, page);
    a.header->setObjectName(headerName);
    // The model has no rows; it only carries the header captions.
    auto* model = new QStandardItemModel(0, static_cast<int>(captions.size()), a.header);
    model->setHorizontalHeaderLabels(captions);
    a.header->setModel(model);
    a.header->setSectionsClickable(false);
    // Only sections that have a width get one; the last section stretches anyway.
    for (std::size_t i = 0; i < widths.size(); ++i)
        a.header->resizeSection(static_cast<int>(i), widths[i]);
    a.header->setStretchLastSection(true);
    a.header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    a.scrollBox = new QScrollArea(page);
    a.scrollBox->setObjectName(scrollName);
    a.scrollBox->setWidgetResizable(true);
    // The rows widget gets no parent here; setWidget below hands it to the scroll area.
    a.rows = new QWidget;
    a.rowLayout = new QVBoxLayout(a.rows);
    a.rowLayout->setContentsMargins(0, 0, 0, 0);
    a.rowLayout->setSpacing(0);
    // The stretch stays last, so rows inserted before it stack from the top.
    a.rowLayout->addStretch(1);
    a.scrollBox->setWidget(a.rows);
    a.panel = new QWidget(page);
    a.panel->setObjectName("m_Panel1");
    a.panelLayout = new QHBoxLayout(a.panel);
    a.panelLayout->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(a.header);
    layout->addWidget(a.scrollBox, 1);
    layout->addWidget(a.panel);
    return a;
}

} // namespace PortPages

#include "pages/ports/ModulePortTrunk.h"

#include "pages/common/GridLines.h"
#include "pages/common/NamedPorts.h"
#include "pages/common/RowEditor.h"
#include "pages/common/PortRows.h"
#include "pages/common/PortLists.h"
#include "pages/common/ValidProperty.h"
#include "pages/ports/TrunkMerge.h"
#include "pages/ports/TrunkRules.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortTrunk.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using TRow = TModulePortTrunk::TRow;

TModulePortTrunk::TModulePortTrunk(const TPageContext& context) : TPage(context, "TModulePortTrunk", "Port Trunk")
{
    using RecordList::TextColumn;
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_ListView,
        {TextColumn<TRow>("Group ID", 90, [](const TRow& r) { return QString::asprintf("Trunk.%02d", r.group + 1); }),
         PortPages::ValueColumn("Type", 120, PortPages::kTrunkTypes, &TRow::type),
         TextColumn<TRow>("Member Ports", 0, [](const TRow& r) { return PortPages::MemberText(r.mask); })});
    m_ListView->SetModel(m_Rows);

    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_Type = new QComboBox(bottom);
    m_Type->setObjectName("m_Type");
    m_Member = new QListWidget(bottom);
    m_Member->setObjectName("m_Member");
    m_Member->setFlow(QListView::LeftToRight);
    m_Member->setWrapping(true);
    // Items at their own size with space around each: a fixed grid cell
    // lower than a check item put the first row against the list's frame.
    m_Member->setUniformItemSizes(true);
    m_Member->setSpacing(3);
    m_Member->setMaximumHeight(110);
    m_TypeLabel = NewLabel("m_TypeLabel", "&Type:", m_Type, bottom);
    m_MemberLabel = NewLabel("m_MemberLabel", "&Members:", m_Member, bottom);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", bottom);
    MakeDefaultButton(m_Apply);
    new Pages::TRowValueEditor(m_ListView, 1, m_Type);
    m_RowEditor = new Pages::TRowEditor(m_ListView, {m_TypeLabel, m_Type, m_MemberLabel, m_Member},
                                        [this](int row) { EventOnSelectItem(row); });

    auto* grid = new QGridLayout(bottom);
    grid->addWidget(m_TypeLabel, 0, 0);
    grid->addWidget(m_Type, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_MemberLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(m_Member, 1, 1);
    grid->addWidget(m_Apply, 2, 1, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(bottom);

    AddInputs({m_ListView});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionPortTrunkGet>(Vesk::kCmdPortTrunkGet);
    connect(m_Member, &QListWidget::itemChanged, this, [this] { EventOnMemberClickCheck(); });
    connect(m_Rows, &QAbstractItemModel::dataChanged, this, [this] { UpdateApply(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModulePortTrunk::Fill(Vesk::TDevice* target)
{
    hide();
    {
        const QSignalBlocker quiet(m_Member);
        m_Member->clear();
    }
    std::vector<TRow> rows;
    bool complete = false;
    m_MemberLimit = 0;
    if (target) {
        m_MemberLimit = target->GetTrunkMemberNum();
        {
            const QSignalBlocker quiet(m_Member);
            for (int port = 1; port <= std::min(target->GetPortNum(), Pages::kMaxPorts); ++port) {
                auto* item = new QListWidgetItem(Pages::PortCaption(port), m_Member);
                item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
                item->setCheckState(Qt::Unchecked);
            }
        }
        const auto* trunk = Vesk::PeekProperty<Vesk::TPropertyPortTrunk>(target);
        // The empty static groups shown without a read are never sent: they
        // would clear every group.
        complete = trunk && trunk->valid &&
                   trunk->entries.size() >= static_cast<std::size_t>(std::max(0, target->GetTrunkGroupNum()));
        for (int g = 0; g < target->GetTrunkGroupNum(); ++g) {
            TRow row{g, 0, 0, 0, 0};
            if (trunk && trunk->valid && static_cast<std::size_t>(g) < trunk->entries.size()) {
                // The type byte as read; a value without a text goes back unchanged.
                row.readType = trunk->entries[static_cast<std::size_t>(g)].type;
                row.readMask = trunk->entries[static_cast<std::size_t>(g)].members;
            }
            row.type = row.readType;
            row.mask = row.readMask;
            rows.push_back(row);
        }
    }
    m_Rows->SetRows(std::move(rows));
    SetReadComplete(complete);
    UpdateApply();
}

void TModulePortTrunk::EventOnSelectItem(int row)
{
    const QSignalBlocker quiet(m_Member);
    for (int i = 0; i < m_Member->count(); ++i) {
        const bool member = row >= 0 && (m_Rows->At(row).mask & (Vesk::u32{1} << i));
        m_Member->item(i)->setCheckState(member ? Qt::Checked : Qt::Unchecked);
    }
}

void TModulePortTrunk::EventOnMemberClickCheck()
{
    const int row = m_RowEditor->Row();
    if (row < 0)
        return;
    Vesk::u32 mask = 0;
    for (int i = 0; i < m_Member->count(); ++i)
        if (m_Member->item(i)->checkState() == Qt::Checked)
            mask |= Vesk::u32{1} << i;
    m_Rows->Edit(row, [mask](TRow& r) { r.mask = mask; });
}

void TModulePortTrunk::UpdateApply()
{
    std::vector<Vesk::u32> masks;
    for (const TRow& r : m_Rows->Records())
        masks.push_back(r.mask);
    m_Apply->setEnabled(WriteAllowed() && PortPages::GroupsFit(masks, m_MemberLimit));
}

// Every group as shown goes to every selected switch with as many groups. A
// member bit is the same port on every model: a switch whose model lacks a
// member port gets nothing. A larger switch keeps its own groups of the
// ports beyond those shown where the page leaves those groups empty (their
// type included: the page showed nothing of them), and a group it holds whose shown part the page sends as it is; a group the page
// would join with its ports beyond leaves it out, since the two may lead to
// different neighbours. A group a switch would get with more members than
// its model allows leaves it out, unless it is the group as that switch read
// it.
void TModulePortTrunk::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    std::vector<Vesk::TPropertyPortTrunkEntry> block;
    std::vector<Vesk::u32> masks;
    for (const TRow& r : m_Rows->Records()) {
        block.push_back({r.mask, static_cast<Vesk::u8>(r.type == r.readType ? r.readType : (r.type == 1 ? 1 : 0))});
        masks.push_back(r.mask);
    }
    if (block.empty())
        return;
    const int count = static_cast<int>(block.size());
    Pages::TNamedPorts named;
    for (const Vesk::u32 mask : masks)
        named.AddMask(mask);
    const Vesk::u32 shown = Pages::FirstPorts(m_Member->count());
    SendEach([&](Vesk::TDevice* device) {
        const Vesk::u32 beyond = Pages::FirstPorts(device->GetPortNum()) & ~shown;
        const auto* own = Pages::ValidProperty<Vesk::TPropertyPortTrunk>(device);
        if (own && own->entries.size() < block.size())
            own = nullptr;
        const QString why = Pages::TLeaveCauses()
                                .Model(PortPages::OtherTrunkCount(device, count))
                                .Model(named.LackedBy(device))
                                .Read(!beyond || own)
                                .Cause();
        if (!why.isEmpty())
            return Pages::LeaveOut(why);
        std::vector<Vesk::TPropertyPortTrunkEntry> records = block;
        if (beyond) {
            std::vector<Vesk::u32> held;
            for (const Vesk::TPropertyPortTrunkEntry& group : own->entries)
                held.push_back(group.members);
            const PortPages::TTrunkMerge merge = PortPages::MergeTrunkGroups(masks, held, shown);
            if (merge.clashGroup >= 0)
                return Pages::LeaveOut(PortPages::LeftTrunkGroupHolds(merge.clashGroup + 1, merge.clashPort + 1));
            for (std::size_t g = 0; g < records.size(); ++g) {
                if (merge.own[g])
                    records[g].type = own->entries[g].type;
                records[g].members = merge.groups[g];
            }
        }
        const int limit = device->GetTrunkMemberNum();
        for (std::size_t g = 0; g < records.size(); ++g) {
            const bool kept = own && records[g].members == own->entries[g].members;
            if (!kept && limit > 0 && PortPages::MemberCount(records[g].members) > limit)
                return Pages::LeaveOut(QString("its model allows at most %1 member ports in a group").arg(limit));
        }
        return Pages::WriteOf<Vesk::TSessionPortTrunkSet>(records.data(), count);
    });
}

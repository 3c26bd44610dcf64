/*
 * Base page for both multicast filter forms: a numbered list of entries, an IP edit, an optional
 * VLAN spin box, and a scrolling column of port check-box strips. ShowTable, called from each
 * form's fill, clears the list and sizes the strips from the model's port count and the
 * available-port mask. It then numbers and shows the rows and checks the address again. Each form
 * supplies PortOfStrip to map a strip to a member bit, MemberText for the member column, and Send
 * for the request. MemberMask and loading a selected row both go through PortOfStrip. Add and
 * Remove follow whether the typed group is valid and already listed.
 */
#include "pages/security/MultiFilterPage.h"

#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "pages/common/AddressText.h"
#include "pages/common/PortRows.h"

#include "protocol/VeskAddress.h"

#include <QGridLayout>
#include <QItemSelectionModel>

#include <algorithm>
#include <bit>

namespace {

using TRow = TMultiFilterPage::TRow;

// Height of a strip panel in pixels; its check box is placed 5 less tall.
constexpr int kStripHeight = 25;

// Returns a mask of the low count bits; 32 or more gives all ones, since shifting a 32-bit value
// by 32 is undefined. For example, 5 gives 0x1F and 0 gives 0.
Vesk::u32 LowBits(int count) { return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1u; }

} // namespace

TMultiFilterPage::TMultiFilterPage(const TPageContext& context, const QString& className, bool vlan)
    : TPage(context, className, "Multicast Filter")
{
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    std::vector<RecordList::TRecordColumn<TRow>> columns = {
        RecordList::TextColumn<TRow>("", 50, [](const TRow& r) { return QString::number(r.number); }),
        RecordList::TextColumn<TRow>("IP Address", 120, [](const TRow& r) { return Pages::DottedIp(r.group); })};
    if (vlan)
        columns.push_back(
            RecordList::TextColumn<TRow>("VLAN ID", 70, [](const TRow& r) { return QString::number(r.vlan); }));
    columns.push_back(
        RecordList::TextColumn<TRow>("Member Port", 200, [this](const TRow& r) { return MemberText(r); }));
    // The first form ends in an always empty column; the second has none.
    if (vlan)
        columns.push_back(RecordList::TextColumn<TRow>("", 0, [](const TRow&) { return QString(); }));
    m_Rows = new RecordList::TRecordListModel<TRow>(m_ListView, std::move(columns));
    m_ListView->SetModel(m_Rows);
    m_Sort =
        std::make_unique<TNumberedListSort<TRow>>(m_ListView, m_Rows, [vlan](int column, const TRow& a, const TRow& b) {
            if (column == 0)
                return RecordList::CompareValues(a.number, b.number);
            if (vlan && column == 2)
                return RecordList::CompareValues(a.vlan, b.vlan);
            return 0;
        });

    m_Ip = NewEdit("m_Ip", nullptr, 17);
    m_IpLabel = NewLabel("m_IpLabel", "&IP Address:", m_Ip);
    m_PortScrollBox = new QScrollArea(this);
    m_PortScrollBox->setObjectName("PortScrollBox");
    m_PortScrollBox->setWidgetResizable(true);
    m_StripArea = new QWidget;
    m_StripLayout = new QVBoxLayout(m_StripArea);
    m_StripLayout->setContentsMargins(0, 0, 0, 0);
    m_StripLayout->setSpacing(0);
    m_StripLayout->addStretch(1);
    m_PortScrollBox->setWidget(m_StripArea);
    m_PortLabel = NewLabel("m_PortLabel", "&Port:", m_PortScrollBox);
    m_Add = NewButton("m_Add", "&Add", "RC_BITMAP_16X16_ADD");
    m_Remove = NewButton("m_Remove", "&Remove", "RC_BITMAP_16X16_REMOVE");

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_ListView, 0, 0, 6, 1);
    grid->addWidget(m_IpLabel, 0, 1);
    grid->addWidget(m_Ip, 0, 2);
    int row = 1;
    if (vlan) {
        m_VlanId = new QSpinBox(this);
        m_VlanId->setObjectName("m_VlanId");
        // VLAN IDs are limited to 1 through 4094.
        m_VlanId->setRange(1, 4094);
        m_VlanIdLabel = NewLabel("m_VlanIdLabel", "&VID:", m_VlanId);
        grid->addWidget(m_VlanIdLabel, row, 1);
        grid->addWidget(m_VlanId, row++, 2);
    }
    grid->addWidget(m_PortLabel, row, 1, Qt::AlignTop);
    grid->addWidget(m_PortScrollBox, row++, 2);
    grid->addWidget(m_Add, row, 1);
    grid->addWidget(m_Remove, row, 2, Qt::AlignLeft);
    grid->setColumnStretch(0, 1);
    // The stretching row is the one holding the port scroll box: row 2 with a VLAN, row 1 without.
    grid->setRowStretch(vlan ? 2 : 1, 1);
    AddInputs({m_ListView, m_IpLabel, m_Ip, m_PortLabel, m_PortScrollBox});
    AddWriteInputs({m_Add, m_Remove});
    if (vlan)
        AddInputs({m_VlanIdLabel, m_VlanId});

    new Pages::TRowEditor(m_ListView, [this](int chosen) { EventOnListViewSelectItem(chosen); });
    connect(m_Ip, &QLineEdit::textChanged, this, [this] { EventOnIPChange(); });
    if (m_VlanId)
        connect(m_VlanId, &QSpinBox::valueChanged, this, [this] { EventOnVlanIdChange(); });
    connect(m_Add, &QPushButton::clicked, this, [this] { EventOnAddClick(); });
    connect(m_Remove, &QPushButton::clicked, this, [this] { EventOnRemoveClick(); });
}

bool TMultiFilterPage::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    // The removal of the last selected device comes without a device too:
    // then the page lets go of what it showed.
    if (!device && code == kPageEntered)
        return false;
    return TPage::Passes(device, code);
}

void TMultiFilterPage::AddStrip()
{
    // A new strip's index is the current count, so its caption is j + 1 and its click reports j,
    // which the lambda captures by value.
    const int j = StripCount();
    TStrip strip;
    strip.panel = new QWidget(m_StripArea);
    strip.panel->setFixedHeight(kStripHeight);
    strip.check = new QCheckBox(Pages::PortCaption(j + 1));
    strip.check->setObjectName(Pages::PortCaption(j + 1));
    PlaceControl(strip.check, strip.panel, 3, 8, kStripHeight - 5, 100);
    connect(strip.check, &QCheckBox::clicked, this, [this, j] { OnPortClick(j); });
    // Inserted at j, ahead of the stretch added in the constructor, so the strips stay packed at
    // the top.
    m_StripLayout->insertWidget(j, strip.panel);
    m_Strips.push_back(strip);
}

void TMultiFilterPage::SetStripCount(int count)
{
    // Strips are added and removed only at the end, so the strips that stay keep their check
    // states.
    while (StripCount() < count)
        AddStrip();
    while (StripCount() > count) {
        delete m_Strips.back().panel; // the check box goes with it
        m_Strips.pop_back();
    }
}

void TMultiFilterPage::ShowTable(Vesk::TDevice* target, Vesk::u32 availablePorts, const std::vector<TRow>* entries)
{
    {
        const QSignalBlocker quiet(m_ListView->selectionModel());
        m_Rows->Clear();
    }
    if (!target)
        return;
    // Models of more than 32 ports offer their first 32: the masks hold no more.
    m_PortNum = std::clamp(target->GetPortNum(), 0, Pages::kMaxPorts);
    // For example, 8 ports give 0xFF.
    const Vesk::u32 ports = LowBits(m_PortNum);
    // A non-zero available mask sets one strip per bit within the model's port range. For example,
    // 0b1011 with 8 ports gives 3 strips. Zero means every port up to m_PortNum.
    if (availablePorts != 0) {
        m_PortMask = availablePorts;
        SetStripCount(std::popcount(availablePorts & ports));
    } else {
        m_PortMask = ports;
        SetStripCount(m_PortNum);
    }
    // Null entries mark the read incomplete and show no rows; the strips are still sized above.
    SetReadComplete(entries != nullptr);
    if (entries) {
        std::vector<TRow> rows = *entries;
        // Rows are numbered from 1 in the order received; column 0 shows and sorts by this number.
        int number = 0;
        for (TRow& row : rows)
            row.number = ++number;
        const QSignalBlocker quiet(m_ListView->selectionModel());
        m_Rows->SetRows(std::move(rows));
    }
    EventOnIPChange();
}

// A changed member set may be added (or rewritten) for a valid group address.
void TMultiFilterPage::OnPortClick(int) { m_Add->setEnabled(m_IpValid && WriteAllowed()); }

Vesk::u32 TMultiFilterPage::MemberMask() const
{
    Vesk::u32 mask = 0;
    for (int j = 0; j < StripCount(); ++j) {
        const int port = PortOfStrip(j);
        // A strip whose port is -1 or 32 or more adds no bit.
        if (port >= 0 && port < 32 && m_Strips[static_cast<std::size_t>(j)].check->isChecked())
            mask |= 1u << port;
    }
    return mask;
}

void TMultiFilterPage::EventOnListViewSelectItem(int row)
{
    // Without a selected row the editors keep what was typed.
    if (row < 0)
        return;
    const TRow record = m_Rows->At(row);
    m_Ip->setText(Pages::DottedIp(record.group));
    if (m_VlanId)
        m_VlanId->setValue(static_cast<int>(record.vlan));
    for (int j = 0; j < StripCount(); ++j) {
        const int port = PortOfStrip(j);
        const bool member = port >= 0 && port < 32 && ((record.members >> port) & 1u);
        QCheckBox* check = m_Strips[static_cast<std::size_t>(j)].check;
        // Only boxes that change get OnPortClick, as if the user had clicked them.
        if (check->isChecked() != member) {
            check->setChecked(member);
            OnPortClick(j);
        }
    }
    // Runs last, so the buttons follow the loaded address and rows even where OnPortClick turned
    // Add on.
    EventOnIPChange();
}

void TMultiFilterPage::EventOnIPChange()
{
    // The typed text is turned into an address by TypedIp, and IsValidHostIp decides whether it is
    // valid.
    m_IpValid = Vesk::IsValidHostIp(Pages::TypedIp(m_Ip));
    EventOnVlanIdChange();
}

void TMultiFilterPage::EventOnVlanIdChange()
{
    const QString text = m_Ip->text();
    // Only the dotted group text decides whether an entry exists, not its VLAN or members. So the
    // same group with another VLAN counts as existing and leaves Add off.
    const bool exists =
        m_IpValid && m_Rows->FindLast([&](const TRow& r) { return Pages::DottedIp(r.group) == text; }) >= 0;
    m_Add->setEnabled(m_IpValid && !exists && WriteAllowed());
    m_Remove->setEnabled(m_IpValid && exists && WriteAllowed());
}

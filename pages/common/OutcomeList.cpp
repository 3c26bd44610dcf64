#include "pages/common/OutcomeList.h"

#include "pages/common/PageMessages.h"

#include "platform/qt/Bitmaps.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"
#include "protocol/features/VeskBasicsSettings.h"
#include "protocol/features/VeskBasicsTftp.h"

#include <QHeaderView>

#include <array>

namespace Pages {

namespace {

constexpr int kMacRole = Qt::UserRole;
constexpr int kStateRole = Qt::UserRole + 1;
enum { kColModel, kColKernel, kColFirmware, kColMac, kColIp, kColStatus };

const std::array<const char*, 5> kStateIcons = {"RC_BITMAP_16X16_NEXT", "RC_BITMAP_16X16_ACCEPT",
                                                "RC_BITMAP_16X16_CANCEL", "RC_BITMAP_16X16_TIMER",
                                                "RC_BITMAP_16X16_EDIT"};

QString VersionText(Vesk::u32 version)
{
    return QString::asprintf("v%d.%02d", static_cast<int>((version >> 8) & 0xFF), static_cast<int>(version & 0xFF));
}

} // namespace

void SetItemMac(QTreeWidgetItem* item, const Vesk::TMacAddr& mac)
{
    item->setData(0, kMacRole, QByteArray(reinterpret_cast<const char*>(mac.Bytes()), 6));
}

Vesk::TMacAddr ItemMac(const QTreeWidgetItem* item)
{
    const QByteArray bytes = item->data(0, kMacRole).toByteArray();
    return bytes.size() == 6 ? Vesk::TMacAddr(reinterpret_cast<const Vesk::u8*>(bytes.constData()))
                             : Vesk::TMacAddr();
}

QStringList DeviceRowTexts(Vesk::TDevice* device)
{
    const auto* settings = Vesk::PeekProperty<Vesk::TPropertyBasicsSettings>(device);
    const bool valid = settings && settings->valid;
    const QString invalid = QStringLiteral("Invalid");
    return {QString::fromStdString(device->GetTypeName()),
            valid ? VersionText(settings->kernelVersion) : invalid,
            valid ? VersionText(settings->firmwareVersion) : invalid,
            QString::fromStdString(device->GetMac().ToString()),
            QString::fromStdString(Vesk::IpToString(device->GetIp()))};
}

TOutcomeList::TOutcomeList(QWidget* parent, const char* name) : QTreeWidget(parent)
{
    setObjectName(name);
    setHeaderLabels({"Model", "Kernel Ver.", "Firmware Ver.", "MAC", "IP Address", "Status"});
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setStretchLastSection(true);
    setColumnWidth(kColModel, 120);
    setColumnWidth(kColMac, 130);
    setColumnWidth(kColIp, 110);
}

int TOutcomeList::AddDevice(Vesk::TDevice* device) { return AddRow(device->GetMac(), DeviceRowTexts(device)); }

int TOutcomeList::AddRow(const Vesk::TMacAddr& mac, const QStringList& texts)
{
    auto* item = new QTreeWidgetItem(this);
    for (int column = 0; column < texts.size() && column < kColStatus; ++column)
        item->setText(column, texts[column]);
    SetItemMac(item, mac);
    item->setData(0, kStateRole, static_cast<int>(TRowState::NotStarted));
    return Rows() - 1;
}

Vesk::TMacAddr TOutcomeList::MacOf(int row) const { return ItemMac(topLevelItem(row)); }

int TOutcomeList::FindRow(const Vesk::TMacAddr& mac) const
{
    for (int row = Rows() - 1; row >= 0; --row)
        if (MacOf(row) == mac)
            return row;
    return -1;
}

Vesk::TDevice* TOutcomeList::DeviceOf(int row) const { return Vesk::FindDevice(MacOf(row), false); }

void TOutcomeList::SetVersions(int row, Vesk::TDevice* device)
{
    const QStringList texts = DeviceRowTexts(device);
    QTreeWidgetItem* item = topLevelItem(row);
    item->setText(kColKernel, texts[kColKernel]);
    item->setText(kColFirmware, texts[kColFirmware]);
}

TRowState TOutcomeList::State(int row) const
{
    return static_cast<TRowState>(topLevelItem(row)->data(0, kStateRole).toInt());
}

void TOutcomeList::SetState(int row, TRowState state, const QString& text)
{
    QTreeWidgetItem* item = topLevelItem(row);
    item->setData(0, kStateRole, static_cast<int>(state));
    const int icon = static_cast<int>(state);
    item->setIcon(0, icon >= 0 ? QIcon(LoadBitmap(kStateIcons[static_cast<std::size_t>(icon)])) : QIcon());
    if (state != TRowState::NotStarted)
        item->setText(kColStatus, text);
}

void TOutcomeList::SetOutcome(int row, Vesk::u16 status)
{
    if (status == 0)
        SetState(row, TRowState::Done, kRowDone);
    else if (status == Vesk::kStatusTimeout)
        SetState(row, TRowState::TimedOut, kRowTimeout);
    else
        SetState(row, TRowState::Failed, ErrorText(status));
}

bool TOutcomeList::SetTransferReport(int row, Vesk::u16 status, Vesk::u32 progress)
{
    if (status != 0) {
        SetOutcome(row, status);
        return true;
    }
    if (progress == Vesk::kTftpDone)
        SetState(row, TRowState::Done, kRowDone);
    else if (progress == Vesk::kTftpFailed)
        SetState(row, TRowState::Failed, kRowError);
    else if (progress == Vesk::kTftpRunning)
        SetState(row, TRowState::WritingFlash, kRowWritingFlash);
    return progress == Vesk::kTftpDone || progress == Vesk::kTftpFailed;
}

QString TOutcomeList::StatusText(int row) const { return topLevelItem(row)->text(kColStatus); }

void TOutcomeList::ResetStates()
{
    for (int row = 0; row < Rows(); ++row)
        SetState(row, TRowState::NotStarted, QString());
}

} // namespace Pages

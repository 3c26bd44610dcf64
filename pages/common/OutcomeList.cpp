/*
 * Builds a list that follows a run over several switches: each row keeps a switch's model, MAC, IP
 * and versions as taken from the device, with a state and a status text. Columns turn a row into
 * text by field, and a row's state picks its icon. SetOutcome and SetTransferReport turn a
 * session's status or TFTP progress into a state and text.
 */
#include "pages/common/OutcomeList.h"

#include "pages/common/AddressText.h"
#include "pages/common/PageMessages.h"

#include "platform/qt/Bitmaps.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskBasicsSettings.h"
#include "protocol/features/VeskBasicsTftp.h"

#include <array>

namespace Pages {

namespace {

// A row's state, as a number, picks the icon at that index of this array.
const std::array<const char*, 5> kStateIcons = {"RC_BITMAP_16X16_NEXT", "RC_BITMAP_16X16_ACCEPT",
                                                "RC_BITMAP_16X16_CANCEL", "RC_BITMAP_16X16_TIMER",
                                                "RC_BITMAP_16X16_EDIT"};

QString VersionText(bool valid, Vesk::u32 version)
{
    if (!valid)
        return QStringLiteral("Invalid");
    // The high byte is the major and the low byte the minor number: 0x0203 shows as v2.03.
    return QString::asprintf("v%d.%02d", static_cast<int>((version >> 8) & 0xFF), static_cast<int>(version & 0xFF));
}

} // namespace

TDeviceRow DeviceRow(Vesk::TDevice* device)
{
    TDeviceRow row;
    row.mac = device->GetMac();
    row.typeIndex = device->GetTypeIndex();
    row.model = QString::fromStdString(device->GetTypeName());
    row.ip = device->GetIp();
    SetVersions(row, device);
    return row;
}

void SetVersions(TDeviceRow& row, Vesk::TDevice* device)
{
    const auto* settings = Vesk::PeekProperty<Vesk::TPropertyBasicsSettings>(device);
    // Without a valid basics settings read the versions are zero and show as Invalid.
    row.versionsValid = settings && settings->valid;
    row.kernel = row.versionsValid ? settings->kernelVersion : 0;
    row.firmware = row.versionsValid ? settings->firmwareVersion : 0;
}

TDeviceColumn DeviceColumn(TDeviceField field, const QString& caption, int width)
{
    TDeviceColumn column;
    column.caption = caption;
    column.width = width;
    switch (field) {
    case kFieldModel:
        column.text = [](const TDeviceRow& r) { return r.model; };
        break;
    case kFieldKernel:
        column.text = [](const TDeviceRow& r) { return VersionText(r.versionsValid, r.kernel); };
        break;
    case kFieldFirmware:
        column.text = [](const TDeviceRow& r) { return VersionText(r.versionsValid, r.firmware); };
        break;
    case kFieldMac:
        column.text = [](const TDeviceRow& r) { return QString::fromStdString(r.mac.ToString()); };
        break;
    case kFieldIp: column.text = [](const TDeviceRow& r) { return Pages::DottedIp(r.ip); }; break;
    case kFieldStatus:
        column.text = [](const TDeviceRow& r) { return r.status; };
        break;
    }
    return column;
}

TOutcomeList::TOutcomeList(QWidget* parent, const char* name) : TRecordListView(parent, name)
{
    m_Rows = new TDeviceListModel(this, {DeviceColumn(kFieldModel, "Model", 120),
                                         DeviceColumn(kFieldKernel, "Kernel Ver."),
                                         DeviceColumn(kFieldFirmware, "Firmware Ver."),
                                         DeviceColumn(kFieldMac, "MAC", 130),
                                         DeviceColumn(kFieldIp, "IP Address", 110),
                                         DeviceColumn(kFieldStatus, "Status")});
    std::vector<QIcon> icons;
    for (const char* icon : kStateIcons)
        icons.emplace_back(LoadBitmap(icon));
    m_Rows->SetImages(std::move(icons), [](const TDeviceRow& r) { return static_cast<int>(r.state); });
    SetModel(m_Rows);
}

int TOutcomeList::FindRow(const Vesk::TMacAddr& mac) const
{
    // FindLast answers a MAC held by more than one row with the last row holding it.
    return m_Rows->FindLast([&](const TDeviceRow& r) { return r.mac == mac; });
}

// The device is looked up again each time by the row's MAC, so a row whose switch is no longer
// found gives none, which EndRowsOfGoneDevices relies on.
Vesk::TDevice* TOutcomeList::DeviceOf(int row) const { return Vesk::FindDevice(MacOf(row), false); }

void TOutcomeList::SetVersions(int row, Vesk::TDevice* device)
{
    m_Rows->Edit(row, [device](TDeviceRow& r) { Pages::SetVersions(r, device); });
}

void TOutcomeList::SetState(int row, TRowState state, const QString& text)
{
    m_Rows->Edit(row, [&](TDeviceRow& r) {
        r.state = state;
        if (state != TRowState::NotStarted)
            r.status = text;
    });
}

void TOutcomeList::SetOutcome(int row, Vesk::u16 status)
{
    // Status 0 is success and kStatusTimeout a timeout; any other status is a failure worded by
    // ErrorText.
    if (status == 0)
        SetState(row, TRowState::Done, kRowDone);
    else if (status == Vesk::kStatusTimeout)
        SetState(row, TRowState::TimedOut, kRowTimeout);
    else
        SetState(row, TRowState::Failed, ErrorText(status));
}

bool TOutcomeList::SetTransferReport(int row, Vesk::u16 status, Vesk::u32 progress)
{
    // A non-zero status ends the row whatever the progress, and counts as finished.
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
    // Returns whether the transfer finished; kTftpRunning only moves the row to writing flash, and
    // other progress values leave the row as it was, both returning false.
    return progress == Vesk::kTftpDone || progress == Vesk::kTftpFailed;
}

void TOutcomeList::ResetStates()
{
    // Only the state is reset; status texts stay until the next SetState that is not NotStarted.
    m_Rows->EditAll([](TDeviceRow& r) { r.state = TRowState::NotStarted; });
}

} // namespace Pages

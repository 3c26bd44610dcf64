// The device lists of the pages that follow their own sessions (save,
// transfers, the wizards): one record per device with its MAC, model,
// versions and IP as they were when the row was added, and the state and
// status text of the row's session; the state is shown by the row's icon.
#pragma once

#include "platform/qt/RecordList.h"

#include "protocol/VeskDevice.h"
#include "protocol/VeskMac.h"

#include <QString>

namespace Pages {

// Values are the icon indexes.
enum class TRowState : int {
    NotStarted = -1,
    Waiting = 0, // request sent / transmitting
    Done = 1,
    Failed = 2,
    TimedOut = 3,
    WritingFlash = 4,
};

struct TDeviceRow {
    Vesk::TMacAddr mac;
    int typeIndex = -1;
    QString model;
    bool versionsValid = false;
    Vesk::u32 kernel = 0; // version words: "v%d.%02d" of the high and low byte
    Vesk::u32 firmware = 0;
    Vesk::u32 ip = 0;
    TRowState state = TRowState::NotStarted;
    QString status;
};

// The device's row now: versions from its system settings.
TDeviceRow DeviceRow(Vesk::TDevice* device);
// Renews the row's versions from the device's system settings.
void SetVersions(TDeviceRow& row, Vesk::TDevice* device);

enum TDeviceField { kFieldModel, kFieldKernel, kFieldFirmware, kFieldMac, kFieldIp, kFieldStatus };
using TDeviceColumn = RecordList::TRecordColumn<TDeviceRow>;
// A column showing one field of the device rows ("Invalid" for versions not read).
TDeviceColumn DeviceColumn(TDeviceField field, const QString& caption, int width = 0);
using TDeviceListModel = RecordList::TRecordListModel<TDeviceRow>;

class TOutcomeList final : public RecordList::TRecordListView {
public:
    TOutcomeList(QWidget* parent, const char* name);

    void Clear() { m_Rows->Clear(); }
    // Appends the device's row (versions from its system settings, empty
    // status, no icon); returns its index.
    int AddDevice(Vesk::TDevice* device) { return AddRow(DeviceRow(device)); }
    int AddRow(TDeviceRow row) { return m_Rows->Append(std::move(row)); }
    const TDeviceRow& Row(int row) const { return m_Rows->At(row); }
    Vesk::TMacAddr MacOf(int row) const { return Row(row).mac; }
    // The last row holding the MAC, or -1.
    int FindRow(const Vesk::TMacAddr& mac) const;
    // The row's device as the device map holds it now, or null.
    Vesk::TDevice* DeviceOf(int row) const;
    void SetVersions(int row, Vesk::TDevice* device);

    TRowState State(int row) const { return Row(row).state; }
    // A state other than not started also sets the status text.
    void SetState(int row, TRowState state, const QString& text);
    // A session's result: "Done" (0), "Timeout" (0xFF00) or "Error: 0x%04x".
    void SetOutcome(int row, Vesk::u16 status);
    // A transfer's report: 0xFF00 timed out, another non-zero status failed;
    // with status 0 the progress value decides: done, failed, writing flash,
    // or (any other value) the row stays as it is. True when the row's
    // transfer has ended.
    bool SetTransferReport(int row, Vesk::u16 status, Vesk::u32 progress);
    QString StatusText(int row) const { return Row(row).status; }
    // Every row back to not started (no icon), keeping its status text.
    void ResetStates();

private:
    TDeviceListModel* m_Rows;
};

} // namespace Pages

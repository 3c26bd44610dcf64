// The device list of the pages that follow their own sessions (save and
// transfers): one row per device with model, versions, MAC, IP and a status;
// each row keeps its device's MAC and a state shown by its icon.
#pragma once

#include "protocol/VeskDevice.h"
#include "protocol/VeskMac.h"

#include <QStringList>
#include <QTreeWidget>

namespace Pages {

// A row's device MAC, kept in the row's item data.
void SetItemMac(QTreeWidgetItem* item, const Vesk::TMacAddr& mac);
Vesk::TMacAddr ItemMac(const QTreeWidgetItem* item);
// A device's row texts: model, kernel and firmware versions ("v%d.%02d" of
// its system settings, or "Invalid" twice), MAC and IP.
QStringList DeviceRowTexts(Vesk::TDevice* device);

// Values are the icon indexes.
enum class TRowState : int {
    NotStarted = -1,
    Waiting = 0, // request sent / transmitting
    Done = 1,
    Failed = 2,
    TimedOut = 3,
    WritingFlash = 4,
};

class TOutcomeList final : public QTreeWidget {
public:
    TOutcomeList(QWidget* parent, const char* name);

    // Appends the device's row (versions from its system settings, empty
    // status, no icon); returns its index.
    int AddDevice(Vesk::TDevice* device);
    // Appends a row with the given texts (model, versions, MAC, IP) for the
    // MAC's device; returns its index.
    int AddRow(const Vesk::TMacAddr& mac, const QStringList& texts);
    int Rows() const { return topLevelItemCount(); }
    Vesk::TMacAddr MacOf(int row) const;
    // The last row holding the MAC, or -1.
    int FindRow(const Vesk::TMacAddr& mac) const;
    // The row's device as the device map holds it now, or null.
    Vesk::TDevice* DeviceOf(int row) const;
    // "v%d.%02d" of the two version words, or "Invalid" twice.
    void SetVersions(int row, Vesk::TDevice* device);

    TRowState State(int row) const;
    void SetState(int row, TRowState state, const QString& text);
    // A session's result: "Done" (0), "Timeout" (0xFF00) or "Error: 0x%04x".
    void SetOutcome(int row, Vesk::u16 status);
    // A transfer's report: 0xFF00 timed out, another non-zero status failed;
    // with status 0 the progress value decides: done, failed, writing flash,
    // or (any other value) the row stays as it is. True when the row's
    // transfer has ended.
    bool SetTransferReport(int row, Vesk::u16 status, Vesk::u32 progress);
    QString StatusText(int row) const;
    // Every row back to not started (no icon), keeping its status text.
    void ResetStates();
};

} // namespace Pages

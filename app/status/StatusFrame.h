// The status monitor behind the main tree's "Status Monitor" node: polls
// every listed device with Ping2 at the query period, shows whether it
// answers, reports a power or port fault or changed its address, and sounds
// an alarm (a beep or the operator's sound file) while a fault lasts.
#pragma once

#include "app/api/Module.h"
#include "app/status/StatusList.h"
#include "app/api/StatusServer.h"

#include "protocol/VeskSession.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;
class QTreeView;
class TShellServices;
class TUiTimer;

class TStatusFrame final : public QWidget, public TModule, public Status::TStatusServer, public Vesk::TWizard {
    Q_OBJECT
public:
    static constexpr int kDefaultPeriod = 10;
    static constexpr int kDefaultTimeout = 5;
    static constexpr int kBeepInterval = 2000;
    static constexpr int kPollSlice = 500;

    TStatusFrame(QWidget* parent, TShellServices* services);
    ~TStatusFrame() override;

    // TModule
    QString GetTitle() override { return QStringLiteral("Status Monitor"); }
    QWidget* GetFrame() override { return this; }
    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    bool Deactivate(bool force) override;
    int Refresh(bool flag) override;

    // Status::TStatusServer
    void AddDevices(const Vesk::TDeviceList& devices) override;
    void AddDevice(Vesk::TDevice* device) override;
    Vesk::u32 GetDeviceStatus(Vesk::TDevice* device) override;

    // Vesk::TWizard: the results of this frame's Ping2 sessions.
    void OnWizard(Vesk::TDevice* device, Vesk::u16 command, Vesk::u16 status, void* extra) override;

    void EventOnTimerTimer();
    void EventOnBeepTimerTimer();
    void EventOnQueryPeriodChange();
    void EventOnClearErrorExecute();
    void EventOnBeepClick();
    void EventOnSoundFileClick();
    void EventOnOpenSoundClick();
    void EventOnListSelectItem();
    void EventOnListColumnClick(int section);

    Status::TStatusListModel* List() const { return m_Model; }
    TUiTimer* PollTimer() const { return m_Timer; }
    TUiTimer* BeepTimer() const { return m_BeepTimer; }
    bool IsPlaying() const { return m_Playing; }

private:
    QTreeView* m_List;
    QSpinBox* m_QueryPeriod;
    QSpinBox* m_QueryTmo;
    QCheckBox* m_Beep;
    QCheckBox* m_SoundFile;
    QLineEdit* m_LocalFile;
    QPushButton* m_OpenSound;
    QAction* m_acClearError;
    QAction* m_acRefresh;
    QToolButton* m_ClearError;
    QToolButton* m_Refresh;
    QMenu* m_PopupMenu;

    void PollRow(Status::TStatusRow* row);
    // Polls the next slice of the round's rows; a later round's start ends it.
    void PollSlice(Vesk::u64 round);
    void StopSound();

    TShellServices* m_Services;
    Status::TStatusListModel* m_Model;
    TUiTimer* m_Timer = nullptr;
    TUiTimer* m_BeepTimer = nullptr;
    QWidget* m_FileLabel = nullptr;
    bool m_Playing = false;
    int m_PollNext = 0;
    Vesk::u64 m_PollRound = 0;
};

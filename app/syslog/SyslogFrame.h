// The "Syslog Events" page: receives the messages of the syslog thread,
// numbers, stores and lists them, saves them on request and automatically,
// and opens the message viewer.
#pragma once

#include "app/api/Module.h"
#include "app/api/SyslogServer.h"
#include "app/syslog/SyslogBatch.h"
#include "app/syslog/SyslogFiles.h"
#include "app/syslog/SyslogStore.h"

#include <QElapsedTimer>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class TShellServices;
class TSyslogForm;
class TSyslogListModel;
class TUiTimer;

class TSyslogFrame final : public QWidget,
                           public TModule,
                           public Syslog::TSyslogServer,
                           public Syslog::TSyslogBatchSink {
    Q_OBJECT
public:
    // autoSaveRoot: the folder of the automatic files. The page installs
    // itself as the program's syslog viewer.
    TSyslogFrame(TShellServices* services, QWidget* parent, QString autoSaveRoot = QStringLiteral("syslog"));
    ~TSyslogFrame() override;

    // TModule
    QString GetTitle() override { return QStringLiteral("Syslog Events"); }
    QWidget* GetFrame() override { return this; }
    void Notify(Vesk::TDevice*, Vesk::u16, Vesk::u16) override { show(); }
    bool Deactivate(bool) override
    {
        hide();
        return true;
    }
    int Refresh(bool) override { return 0; }

    // Syslog::TSyslogServer
    void Clear() override;
    bool ParseMessage(std::string_view text, Syslog::TSyslogListNode& node) override;
    void AddMessage(Vesk::u32 senderIp, std::string_view text) override;
    std::size_t GetMessageCount(Vesk::u32 senderIp) override { return m_Store.Count(senderIp); }
    QString GetFacilityName(Vesk::i32 facility) override { return Syslog::FacilityName(facility); }
    QString GetSeverityName(Vesk::i32 severity) override { return Syslog::SeverityName(severity); }
    void GetMessages(Vesk::u32 senderIp, Syslog::TSyslogList& out, bool markRead) override;
    bool SaveToXml(const Syslog::TSyslogList& list, const QString& fileName) override;

    // Syslog::TSyslogBatchSink: what the receive thread parsed, all received
    // now; the page takes it with one list insertion.
    void AddBatch(Syslog::TSyslogBatch& batch) override;

    // Operator actions.
    void EventOnClearClick();
    void EventOnSaveClick();
    void EventOnAutoSaveClick();
    void EventOnListDblClick();
    void EventOnColumnClick(int column);
    // A new viewer of the messages under the caption, shown without blocking.
    TSyslogForm* OpenViewer(const QString& caption, const Syslog::TSyslogList& messages);
    // Writes what the automatic saving still holds; false when a file failed.
    bool FlushAutoSave();

    TSyslogListModel* Model() const { return m_Model; }
    TUiTimer* FlushTimer() const { return m_FlushTimer; }
    const Syslog::TSyslogAutoSave& AutoSave() const { return m_AutoSave; }
    std::size_t StoredCount() const { return m_Store.Count(); }
    // Messages the page took since it was made (stored, and filed when the
    // automatic files are on), whatever Clear dropped since.
    Vesk::u64 TakenCount() const { return m_Taken; }
    // The viewers still open.
    std::vector<TSyslogForm*> Viewers() const;

private:
    enum class TSaveOutcome { Cancelled, Saved, Failed };
    TSaveOutcome RunSave();
    // Appends stored messages not listed yet to the list, `limit` at most;
    // the rest follow at the next turns of the event loop.
    void ListStored(std::size_t limit = SIZE_MAX);
    // How long stored messages may wait for the list during a flood: the
    // list view lays out all its rows again for every insertion, so the
    // more rows, the rarer the insertions.
    qint64 ListInterval() const;

    TShellServices* m_Services;
    Syslog::TSyslogStore m_Store;
    Syslog::TSyslogAutoSave m_AutoSave;
    TSyslogListModel* m_Model;
    std::vector<int> m_SortDirection; // per column: +1 after an ascending sort
    TUiTimer* m_FlushTimer;
    std::vector<const Syslog::TSyslogListNode*> m_Unlisted; // stored; listed up to m_ListedFrom
    std::size_t m_ListedFrom = 0;
    TUiTimer* m_ListTimer;
    QElapsedTimer m_SinceListed;
    Vesk::u64 m_Taken = 0;
    Vesk::u64 m_TakenAtFlush = 0; // m_Taken at the last flush tick

    QLabel* m_Num;
    // Messages the receive queue had to drop, and those the system dropped
    // at the socket before the program could read them; shown only once
    // there are any.
    QLabel* m_DroppedLabel;
    QLabel* m_Dropped;
    QLabel* m_SocketDroppedLabel;
    QLabel* m_SocketDropped;
    QPushButton* m_Clear;
    QPushButton* m_Save;
    QCheckBox* m_AutoSaveBox;
    QLabel* m_ThresholdLabel;
    QSpinBox* m_ThresholdNum;
    QTableView* m_ListView;
};

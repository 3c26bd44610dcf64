// The "Syslog Events" page: receives the messages of the syslog thread,
// numbers, stores and lists them, saves them on request and automatically,
// and opens the message viewer.
#pragma once

#include "app/api/Module.h"
#include "app/syslog/SyslogFiles.h"
#include "app/api/SyslogServer.h"
#include "app/syslog/SyslogStore.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeView;
class TShellServices;
class TSyslogForm;
class TSyslogListModel;
class TUiTimer;

class TSyslogFrame final : public QWidget, public TModule, public Syslog::TSyslogServer {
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
    // The viewers still open.
    std::vector<TSyslogForm*> Viewers() const;

private:
    enum class TSaveOutcome { Cancelled, Saved, Failed };
    TSaveOutcome RunSave();

    TShellServices* m_Services;
    Syslog::TSyslogStore m_Store;
    Syslog::TSyslogAutoSave m_AutoSave;
    TSyslogListModel* m_Model;
    std::vector<int> m_SortDirection; // per column: +1 after an ascending sort
    TUiTimer* m_FlushTimer;

    QLabel* m_Num;
    QPushButton* m_Clear;
    QPushButton* m_Save;
    QCheckBox* m_AutoSaveBox;
    QLabel* m_ThresholdLabel;
    QSpinBox* m_ThresholdNum;
    QTreeView* m_ListView;
};

// The message viewer: a snapshot of one sender's messages with a detail view
// of the selected one. Opened without blocking; several may be open.
#pragma once

#include "app/api/SyslogServer.h"

#include <QDialog>

class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class TSyslogListModel;

class TSyslogForm final : public QDialog {
    Q_OBJECT
public:
    // names: the syslog page for facility and severity names; null shows the
    // numbers. Keeps its own copies of the messages. Freed when closed.
    TSyslogForm(QWidget* owner, Syslog::TSyslogList messages, Syslog::TSyslogServer* names);
    ~TSyslogForm() override;

    // Selects the last row with that event id; nothing when none has it.
    void SelectEvent(Vesk::u32 eventId);

    void EventOnPrevClick();
    void EventOnNextClick();
    void EventOnCopyClick();
    void EventOnColumnClick(int column);
    void ShowRow(int row);

    TSyslogListModel* Model() const { return m_Model; }
    int SelectedRow() const;
    int SortColumn() const { return m_SortColumn; }
    int SortDirection() const { return m_Direction; }

private:
    // Characters of the message the list shows beside its other columns.
    static constexpr int kMessageChars = 24;

    void SelectRow(int row);
    // The dialog's width that the list needs, without the dialog's own margins.
    int ListRoom(const QLayout* pageLayout) const;

    Syslog::TSyslogList m_Messages;
    TSyslogListModel* m_Model;
    int m_SortColumn = 0;
    int m_Direction = 1;
    QTreeView* m_LogList;
    QLineEdit* m_Date;
    QLineEdit* m_Time;
    QLineEdit* m_Facility;
    QLineEdit* m_Severity;
    QLineEdit* m_EventId;
    QLineEdit* m_Host;
    QPlainTextEdit* m_Memo;
    QPushButton* m_Prev;
    QPushButton* m_Next;
    QPushButton* m_Copy;
    QPushButton* m_Close;
};

// The viewer's ordering of two messages by a column (<0, 0, >0), ascending.
int CompareSyslogColumn(const Syslog::TSyslogListNode& a, const Syslog::TSyslogListNode& b, int column);

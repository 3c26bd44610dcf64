#include "app/syslog/SyslogFrame.h"

#include "app/files/ConfigXml.h"
#include "platform/qt/ShellServices.h"
#include "app/syslog/SyslogForm.h"
#include "app/syslog/SyslogListModel.h"

#include "protocol/VeskAddress.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Automatic files are flushed this often; their writer writes large
// pieces in between on its own.
constexpr Vesk::u32 kFlushIntervalMs = 500;
// The flush timer waits at most this long for the writer, so a slow disk
// does not hold up the window; what is not written yet is waited for again
// at the next tick.
constexpr int kFlushWaitMs = 50;
// Rows the list takes in one turn of the event loop during a flood: an
// insertion's cost follows its rows, so a backlog goes in by slices.
constexpr std::size_t kListSlice = 16384;

} // namespace

TSyslogFrame::TSyslogFrame(TShellServices* services, QWidget* parent, QString autoSaveRoot)
    : QWidget(parent), m_Services(services), m_AutoSave(std::move(autoSaveRoot))
{
    setObjectName("TSyslogFrame");
    auto* top = new QHBoxLayout;
    auto* numLabel = new QLabel("Num events:", this);
    m_Num = new QLabel("0", this);
    m_Num->setObjectName("m_Num");
    // A fixed size: a new count only redraws the label, it does not lay out
    // the whole window again for every message.
    m_Num->setFixedSize(m_Num->fontMetrics().horizontalAdvance(QStringLiteral("000000000")), m_Num->sizeHint().height());
    m_DroppedLabel = new QLabel("Dropped:", this);
    m_Dropped = new QLabel("0", this);
    m_Dropped->setObjectName("m_Dropped");
    m_SocketDroppedLabel = new QLabel("Dropped by the system:", this);
    m_SocketDropped = new QLabel("0", this);
    m_SocketDropped->setObjectName("m_SocketDropped");
    for (QLabel* count : {m_Dropped, m_SocketDropped})
        count->setFixedSize(count->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")),
                            count->sizeHint().height());
    for (QLabel* label : {m_DroppedLabel, m_Dropped, m_SocketDroppedLabel, m_SocketDropped})
        label->hide();
    m_Clear = NewSyslogButton("m_Clear", "&Clear", "RC_BITMAP_16X16_CLEAR", this);
    m_Save = NewSyslogButton("m_Save", "&Save", "RC_BITMAP_16X16_SAVE", this);
    m_AutoSaveBox = new QCheckBox("Auto Save", this);
    m_AutoSaveBox->setObjectName("AutoSaveBox");
    m_AutoSaveBox->setChecked(true);
    m_ThresholdLabel = new QLabel("Threshold num", this);
    m_ThresholdLabel->setObjectName("Label1");
    m_ThresholdNum = new QSpinBox(this);
    m_ThresholdNum->setObjectName("m_ThresholdNum");
    m_ThresholdNum->setRange(100, 60000);
    m_ThresholdNum->setSingleStep(100);
    m_ThresholdNum->setValue(1000);
    if (auto* edit = m_ThresholdNum->findChild<QLineEdit*>())
        edit->setReadOnly(true); // arrows only, as the step suggests
    for (QWidget* w : std::initializer_list<QWidget*>{numLabel, m_Num, m_DroppedLabel, m_Dropped, m_SocketDroppedLabel,
                                                      m_SocketDropped, m_Clear, m_Save, m_AutoSaveBox, m_ThresholdLabel,
                                                      m_ThresholdNum})
        top->addWidget(w);
    top->addStretch(1);

    m_Model = new TSyslogListModel({"Event ID", "Facility", "Severity", "Host", "Date", "Time", "Messages"}, this);
    m_Model->SetNames(Syslog::FacilityName, Syslog::SeverityName);
    m_SortDirection.assign(7, -1);
    m_ListView = NewSyslogTableView(this, "m_ListView", m_Model, {56, 100, 64, 100, 80, 100});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_ListView, 1);

    m_FlushTimer = m_Services->NewTimer(this);
    m_FlushTimer->SetEnabled(false);
    m_FlushTimer->SetInterval(kFlushIntervalMs);
    // A failed write leaves the timer running, so it is retried.
    m_FlushTimer->onTimer = [this] {
        // While messages keep coming the writer is busy anyway: the flush is
        // only asked for, and its outcome seen at a later tick, so the
        // window never waits for the disk during a flood.
        const bool arriving = m_Taken != m_TakenAtFlush;
        m_TakenAtFlush = m_Taken;
        if (m_AutoSave.Flush(arriving ? 0 : kFlushWaitMs))
            m_FlushTimer->SetEnabled(false);
    };

    m_ListTimer = m_Services->NewTimer(this);
    m_ListTimer->SetEnabled(false);
    m_ListTimer->onTimer = [this] { ListStored(kListSlice); };
    m_SinceListed.start();

    Syslog::SetSyslogViewer([this](const QString& caption, const Syslog::TSyslogList& messages) {
        OpenViewer(caption, messages);
    });

    connect(m_Clear, &QPushButton::clicked, this, [this] { EventOnClearClick(); });
    connect(m_Save, &QPushButton::clicked, this, [this] { EventOnSaveClick(); });
    connect(m_AutoSaveBox, &QCheckBox::toggled, this, [this] { EventOnAutoSaveClick(); });
    connect(m_ListView, &QTableView::doubleClicked, this, [this] { EventOnListDblClick(); });
    connect(m_ListView->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { EventOnColumnClick(c); });
}

TSyslogFrame::~TSyslogFrame()
{
    Syslog::SetSyslogViewer(nullptr);
    FlushAutoSave();
    m_FlushTimer->Release();
    m_ListTimer->Release();
}

bool TSyslogFrame::FlushAutoSave() { return m_AutoSave.Flush(); }

void TSyslogFrame::Clear()
{
    m_Unlisted.clear();
    m_ListedFrom = 0;
    m_Model->Reset();
    m_Store.Clear();
    m_Num->setText("0");
}

bool TSyslogFrame::ParseMessage(std::string_view text, Syslog::TSyslogListNode& node)
{
    return Syslog::ParseSyslogText(text, Syslog::ToDayNumber(m_Services->Now()), node);
}

void TSyslogFrame::AddMessage(Vesk::u32 senderIp, std::string_view text)
{
    Syslog::TSyslogDatagrams datagrams;
    datagrams.Add(senderIp, text.data(), text.size());
    Syslog::TSyslogBatch batch;
    batch.Parse(datagrams, Syslog::ToDayNumber(m_Services->Now()));
    AddBatch(batch);
    ListStored();
}

qint64 TSyslogFrame::ListInterval() const
{
    // About 250 ns per listed row between two insertions keeps the layouts
    // to a small part of the window's time; 100 ms at least.
    return 100 + m_Model->Rows() / 4000;
}

void TSyslogFrame::ListStored(std::size_t limit)
{
    m_ListTimer->SetEnabled(false);
    const std::size_t count = std::min(limit, m_Unlisted.size() - m_ListedFrom);
    m_Model->Append({m_Unlisted.data() + m_ListedFrom, count});
    m_ListedFrom += count;
    if (m_ListedFrom < m_Unlisted.size()) {
        // The rest in the next turns of the event loop.
        m_ListTimer->SetInterval(1);
        m_ListTimer->SetEnabled(true);
        return;
    }
    m_Unlisted.clear();
    m_ListedFrom = 0;
    m_SinceListed.restart();
}

void TSyslogFrame::AddBatch(Syslog::TSyslogBatch& batch)
{
    batch.backlog = m_AutoSaveBox->isChecked() ? m_AutoSave.Backlog() : nullptr;
    // Both counts once either is above 0: every drop is shown.
    if (batch.dropped > 0 || batch.socketDropped > 0) {
        m_Dropped->setText(QString::number(batch.dropped));
        m_SocketDropped->setText(QString::number(batch.socketDropped));
        for (QLabel* label : {m_DroppedLabel, m_Dropped, m_SocketDroppedLabel, m_SocketDropped})
            label->show();
    }
    if (batch.Size() == 0)
        return;
    const double now = Syslog::ToDayNumber(m_Services->Now());
    batch.Finish(now);
    std::vector<Syslog::TSyslogListNode>& nodes = batch.Nodes();
    std::size_t first = 0;
    if (m_AutoSaveBox->isChecked()) {
        // Filed before they are numbered: a new file clears the page, and
        // its first message becomes the page's first.
        const std::size_t start = m_AutoSave.Append(nodes, now, m_ThresholdNum->value());
        if (start != std::string::npos) {
            Clear();
            first = start;
        }
        m_FlushTimer->SetEnabled(true);
    }
    m_Taken += nodes.size();
    m_Store.Add(nodes, first, m_Unlisted);
    m_Num->setText(QString::number(m_Store.Count()));
    // Listed in a later turn of the event loop, not in this one.
    if (!m_ListTimer->IsRunning()) {
        m_ListTimer->SetInterval(static_cast<Vesk::u32>(std::max<qint64>(1, ListInterval() - m_SinceListed.elapsed())));
        m_ListTimer->SetEnabled(true);
    }
}

void TSyslogFrame::GetMessages(Vesk::u32 senderIp, Syslog::TSyslogList& out, bool markRead)
{
    m_Store.Get(senderIp, out, markRead);
}

bool TSyslogFrame::SaveToXml(const Syslog::TSyslogList& list, const QString& fileName)
{
    return Syslog::WriteSyslogList(list, fileName);
}

TSyslogFrame::TSaveOutcome TSyslogFrame::RunSave()
{
    QString name = m_Services->GetSaveFileName(this, "Save syslog messages to ...", "syslog",
                                               "Excel file (*.xls);;All files (*)");
    if (name.isEmpty())
        return TSaveOutcome::Cancelled;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".xls");
    Syslog::TSyslogList list;
    GetMessages(0, list, false);
    QString error;
    if (Syslog::WriteSyslogList(list, name, &error))
        return TSaveOutcome::Saved;
    m_Services->MessageBox(this, ConfigFile::WriteFailedText(name, error),
                           QApplication::applicationName(), TBoxButtons::Ok, TBoxIcon::Error);
    return TSaveOutcome::Failed;
}

void TSyslogFrame::EventOnSaveClick() { RunSave(); }

void TSyslogFrame::EventOnClearClick()
{
    const int answer = m_Services->MessageBox(this, "Would you like to save these messages?", QString(),
                                              TBoxButtons::YesNoCancel, TBoxIcon::Question);
    if (answer == kBoxCancel)
        return;
    // A cancelled dialog still clears; a failed write keeps the messages.
    if (answer == kBoxYes && RunSave() == TSaveOutcome::Failed)
        return;
    Clear();
}

void TSyslogFrame::EventOnAutoSaveClick()
{
    const bool on = m_AutoSaveBox->isChecked();
    m_ThresholdLabel->setEnabled(on);
    m_ThresholdNum->setEnabled(on);
}

TSyslogForm* TSyslogFrame::OpenViewer(const QString& caption, const Syslog::TSyslogList& messages)
{
    auto* viewer = new TSyslogForm(this, messages, this);
    viewer->setWindowTitle(caption);
    viewer->show();
    return viewer;
}

void TSyslogFrame::EventOnListDblClick()
{
    const Syslog::TSyslogListNode* node = m_Model->Node(m_ListView->currentIndex().row());
    if (!node)
        return;
    const Vesk::u32 senderIp = node->senderIp;
    const Vesk::u32 eventId = node->eventId;
    Syslog::TSyslogList list;
    GetMessages(senderIp, list, true);
    OpenViewer(QString::fromStdString(Vesk::IpToString(senderIp)), list)->SelectEvent(eventId);
}

std::vector<TSyslogForm*> TSyslogFrame::Viewers() const
{
    std::vector<TSyslogForm*> out;
    for (TSyslogForm* form : findChildren<TSyslogForm*>(QString(), Qt::FindDirectChildrenOnly))
        out.push_back(form);
    return out;
}

void TSyslogFrame::EventOnColumnClick(int column)
{
    if (column < 0 || column >= static_cast<int>(m_SortDirection.size()))
        return;
    int& direction = m_SortDirection[static_cast<std::size_t>(column)];
    direction = -direction;
    // The shown texts, case-insensitively (event ids sort as text).
    ListStored();
    m_Model->SortByText(column, direction);
}

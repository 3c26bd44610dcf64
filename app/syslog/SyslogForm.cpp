/*
 * Shows a copy of one message list in a modeless dialog, with a sortable list of its rows and
 * read-only fields plus a text box for the current row. The constructor keeps the messages in
 * m_Messages and gives the model pointers into that copy, so the copy must stay unchanged while
 * the model lists them. A change of the list's current row, from the mouse, the keyboard or
 * SelectRow, goes through ShowRow, which fills the fields and enables Prev and Next by position. A
 * header click picks the order through CompareSyslogColumn, and the model's reordering keeps the
 * selection on the same message.
 */
#include "app/syslog/SyslogForm.h"

#include "app/syslog/SyslogFiles.h"
#include "app/syslog/SyslogListModel.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Three-way comparison built only from operator<, so any type with < works; Cmp(3, 5) is -1,
// Cmp(5, 3) is 1 and equal values give 0.
template <class T>
int Cmp(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The label is the edit's buddy, so its & mnemonic moves focus to the read-only field.
QLineEdit* NewField(QFormLayout* form, const char* name, const char* label, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFrame(false);
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(edit);
    form->addRow(caption, edit);
    return edit;
}

} // namespace

// Column numbers follow the model's Text columns. For received times 45000.75 and 45001.25, column
// 4 compares days 45000 and 45001 and gives -1, while column 5 compares 0.75 with 0.25 and gives
// 1. Unknown columns compare equal, which leaves a stable sort's order unchanged.
int CompareSyslogColumn(const Syslog::TSyslogListNode& a, const Syslog::TSyslogListNode& b, int column)
{
    // The whole part of a received time is its date, the fraction its time of day.
    const double dayA = std::floor(a.receivedTime), dayB = std::floor(b.receivedTime);
    switch (column) {
    case 0:
        // Event ids compare as numbers here, so 9 comes before 10.
        return Cmp(a.eventId, b.eventId);
    case 1:
        return Cmp(a.facility, b.facility);
    case 2:
        return Cmp(a.severity, b.severity);
    case 3:
        return Cmp(a.senderIp, b.senderIp);
    case 4:
        return Cmp(dayA, dayB);
    case 5:
        return Cmp(a.receivedTime - dayA, b.receivedTime - dayB);
    case 6:
        return Cmp(a.message, b.message);
    default:
        return 0;
    }
}

TSyslogForm::TSyslogForm(QWidget* owner, Syslog::TSyslogList messages, Syslog::TSyslogServer* names)
    : QDialog(owner), m_Messages(std::move(messages))
{
    setObjectName("TSyslogForm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, "Log");

    auto* fields = new QFormLayout;
    m_Date = NewField(fields, "m_Date", "&Date:", page);
    m_Time = NewField(fields, "m_Time", "&Time:", page);
    m_Facility = NewField(fields, "m_Facility", "&Facility:", page);
    m_Severity = NewField(fields, "m_Severity", "&Severity:", page);
    m_EventId = NewField(fields, "m_EventId", "&Event ID:", page);
    m_Host = NewField(fields, "m_Host", "&Host:", page);
    m_Prev = NewSyslogButton("m_Prev", "", "RC_BITMAP_16X16_PREVIOUS", page);
    m_Next = NewSyslogButton("m_Next", "", "RC_BITMAP_16X16_NEXT", page);
    m_Copy = NewSyslogButton("m_Copy", "", "RC_BITMAP_16X16_COPY", page);
    // They stay disabled until ShowRow shows a row, so an empty list never enables them.
    for (QPushButton* b : {m_Prev, m_Next, m_Copy})
        b->setEnabled(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_Prev);
    buttons->addWidget(m_Next);
    buttons->addWidget(m_Copy);
    buttons->addStretch(1);
    auto* head = new QHBoxLayout;
    head->addLayout(fields, 1);
    head->addLayout(buttons);

    auto* splitter = new QSplitter(Qt::Vertical, page);
    auto* memoBox = new QWidget(splitter);
    auto* memoLayout = new QVBoxLayout(memoBox);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    m_Memo = new QPlainTextEdit(memoBox);
    m_Memo->setObjectName("m_Memo");
    m_Memo->setReadOnly(true);
    m_Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* memoLabel = new QLabel("&Content:", memoBox);
    memoLabel->setBuddy(m_Memo);
    memoLayout->addWidget(memoLabel);
    memoLayout->addWidget(m_Memo);

    m_Model = new TSyslogListModel({"Event ID", "Facility", "Severity", "Host", "Date", "Time", "Message"}, this);
    m_Model->SetMonthDayDates(true);
    // The lambdas keep the raw server pointer, so that server must outlive the dialog's model
    // whenever it formats names.
    if (names)
        m_Model->SetNames([names](Vesk::i32 f) { return names->GetFacilityName(f); },
                          [names](Vesk::i32 s) { return names->GetSeverityName(s); });
    // Rows point into m_Messages, not into the caller's list.
    std::vector<const Syslog::TSyslogListNode*> rows;
    rows.reserve(m_Messages.size());
    for (const Syslog::TSyslogListNode& node : m_Messages)
        rows.push_back(&node);
    m_Model->Reset(std::move(rows));
    // Six widths cover seven columns. The message column stretches, and the width of 0 leaves the
    // severity column to be fitted to its texts.
    m_LogList = NewSyslogListView(splitter, "m_LogList", m_Model, {60, 100, 0, 100, 80, 80});
    m_LogList->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(head);
    pageLayout->addWidget(splitter, 1);

    m_Close = NewSyslogButton("m_Close", "&Close", "RC_BITMAP_16X16_EXIT", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_Close);
    layout->addLayout(bottom);
    // The width is at least 640; for example, a ListRoom of 700 plus margins of 9 and 9 gives 718.
    // The height is 520.
    resize(std::max(640, ListRoom(pageLayout) + layout->contentsMargins().left() + layout->contentsMargins().right()),
           520);

    connect(m_Prev, &QPushButton::clicked, this, [this] { EventOnPrevClick(); });
    connect(m_Next, &QPushButton::clicked, this, [this] { EventOnNextClick(); });
    connect(m_Copy, &QPushButton::clicked, this, [this] { EventOnCopyClick(); });
    connect(m_Close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_LogList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { ShowRow(current.row()); });
    connect(m_LogList->header(), &QHeaderView::sectionClicked, this, [this](int c) { EventOnColumnClick(c); });

    // The newest message, the last row, starts out selected and shown.
    if (m_Model->Rows() > 0)
        SelectRow(m_Model->Rows() - 1);
}

TSyslogForm::~TSyslogForm() = default;

// Adds every header section except the last, which is the stretching message column, plus
// kMessageChars average characters. It needs m_LogList built and its columns already fitted.
int TSyslogForm::ListRoom(const QLayout* pageLayout) const
{
    // The leading columns whole and the start of the message beside them,
    // inside the list's frame, its scroll bar, the page and the tab's frame.
    const QHeaderView* header = m_LogList->header();
    int room = fontMetrics().averageCharWidth() * kMessageChars;
    for (int column = 0; column + 1 < header->count(); ++column)
        room += header->sectionSize(column);
    room += 2 * m_LogList->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_LogList);
    room += pageLayout->contentsMargins().left() + pageLayout->contentsMargins().right();
    return room + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
}

// Gives -1 when the list has no current index.
int TSyslogForm::SelectedRow() const { return m_LogList->currentIndex().isValid() ? m_LogList->currentIndex().row() : -1; }

// Out-of-range rows are ignored, so Prev on row 0 or Next on the last row does nothing. ShowRow is
// called directly because setting the same current row again emits no currentRowChanged.
void TSyslogForm::SelectRow(int row)
{
    if (row < 0 || row >= m_Model->Rows())
        return;
    m_LogList->setCurrentIndex(m_Model->index(row, 0));
    m_LogList->setFocus();
    ShowRow(row);
}

// An invalid row such as -1 leaves the fields as they are. With 3 rows, showing row 2 enables Prev
// and disables Next.
void TSyslogForm::ShowRow(int row)
{
    const Syslog::TSyslogListNode* node = m_Model->Node(row);
    if (!node)
        return;
    m_EventId->setText(m_Model->Text(*node, 0));
    m_Facility->setText(m_Model->Text(*node, 1));
    m_Severity->setText(m_Model->Text(*node, 2));
    m_Host->setText(m_Model->Text(*node, 3));
    m_Date->setText(m_Model->Text(*node, 4));
    m_Time->setText(m_Model->Text(*node, 5));
    m_Memo->setPlainText(m_Model->Text(*node, 6));
    m_Prev->setEnabled(row > 0);
    m_Next->setEnabled(row < m_Model->Rows() - 1);
    m_Copy->setEnabled(true);
}

// The search runs from the end in the list's current order, so the last matching row wins.
void TSyslogForm::SelectEvent(Vesk::u32 eventId)
{
    for (int row = m_Model->Rows() - 1; row >= 0; --row)
        if (m_Model->Node(row)->eventId == eventId) {
            SelectRow(row);
            return;
        }
}

// With nothing selected, both Prev and Next go to row 0.
void TSyslogForm::EventOnPrevClick()
{
    int row = SelectedRow();
    SelectRow(row < 0 ? 0 : row - 1);
}

void TSyslogForm::EventOnNextClick()
{
    int row = SelectedRow();
    SelectRow(row < 0 ? 0 : row + 1);
}

// The whole memo text is copied, and selecting it first shows what went to the clipboard.
void TSyslogForm::EventOnCopyClick()
{
    m_Memo->selectAll();
    QApplication::clipboard()->setText(m_Memo->toPlainText());
}

// A new column sorts ascending and the same column flips direction. Because m_SortColumn starts at
// 0 with direction 1, a first click on Event ID sorts descending.
void TSyslogForm::EventOnColumnClick(int column)
{
    if (column == m_SortColumn)
        m_Direction = -m_Direction;
    else {
        m_SortColumn = column;
        m_Direction = 1;
    }
    // A direction of -1 reverses every comparison, and the stable sort keeps ties in their
    // previous order.
    m_Model->Sort([column](const auto& a, const auto& b) { return CompareSyslogColumn(a, b, column); }, m_Direction);
    // The selection moved with its message: Prev and Next follow its new place.
    ShowRow(SelectedRow());
}

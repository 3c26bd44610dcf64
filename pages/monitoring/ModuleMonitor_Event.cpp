/*
 * Shows the target device's event log as read-only, unwrapped text, kPageSize entries a page, with
 * a combo box to pick the page and a button to clear the log. Fill rebuilds the page list from the
 * log's length and shows the first page. Choosing a page, or that first fill, rebuilds the text
 * from the stored property, so no copy of the entries is kept between calls. Deactivate empties
 * both widgets, and Clear sends a clear session to every selected device.
 */
#include "pages/monitoring/ModuleMonitor_Event.h"

#include "pages/common/ValidProperty.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskMonitorEvent.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

TModuleMonitorEvent::TModuleMonitorEvent(const TPageContext& context)
    : TPage(context, "TModuleMonitorEvent", "System Event Log")
{
    m_Pages = new QComboBox(this);
    m_Pages->setObjectName("m_Pages");
    QLabel* pagesLabel = NewLabel("m_Label1", "View &Page:", m_Pages);
    m_Log = new QPlainTextEdit(this);
    m_Log->setObjectName("m_Log");
    m_Log->setReadOnly(true);
    m_Log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_Clear = NewButton("m_Clear", "&Clear", "RC_BITMAP_16X16_CLEAR");
    MakeDefaultButton(m_Clear);

    auto* grid = new QGridLayout(this);
    grid->addWidget(pagesLabel, 0, 0);
    grid->addWidget(m_Pages, 0, 1);
    grid->addWidget(m_Log, 1, 0, 1, 3);
    grid->addWidget(m_Clear, 2, 2, Qt::AlignRight);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);
    AddInputs({pagesLabel, m_Pages, m_Log, m_Clear});
    AddGet<Vesk::TSessionMonitorEventGet>(Vesk::kCmdMonitorEventGet);

    // activated fires only on the operator's choice, so Fill calls the handler itself after
    // setting the index.
    connect(m_Pages, &QComboBox::activated, this, [this] { EventOnPagesChange(); });
    connect(m_Clear, &QPushButton::clicked, this, [this] { EventOnClearClick(); });
}

bool TModuleMonitorEvent::Deactivate(bool force)
{
    m_Log->clear();
    m_Pages->clear();
    return TPage::Deactivate(force);
}

void TModuleMonitorEvent::Fill(Vesk::TDevice* target)
{
    m_Pages->clear();
    m_Log->clear();
    const Vesk::TPropertyMonitorEvent* log = Pages::ValidProperty<Vesk::TPropertyMonitorEvent>(target);
    if (!log)
        return;
    const int entries = static_cast<int>(log->entries.size());
    // Rounds up, with at least one page: 250 entries give (250 + 99) / 100 = 3 pages, and an empty
    // log still gives one page.
    const int pages = std::max(1, (entries + kPageSize - 1) / kPageSize);
    for (int page = 1; page <= pages; ++page)
        m_Pages->addItem(QString::asprintf("Page.%02d", page));
    m_Pages->setCurrentIndex(0);
    EventOnPagesChange();
}

// The device sends its log oldest first: page 1 holds the latest 100
// entries, each page's lines run from its latest entry to its earliest, and
// the earliest entries fill the last page, which may hold fewer.
void TModuleMonitorEvent::EventOnPagesChange()
{
    m_Log->clear();
    const Vesk::TPropertyMonitorEvent* log = Pages::ValidProperty<Vesk::TPropertyMonitorEvent>(TargetDevice());
    const int page = m_Pages->currentIndex();
    // The index is -1 while the combo box is empty.
    if (!log || page < 0)
        return;
    const int entries = static_cast<int>(log->entries.size());
    const int end = entries - page * kPageSize; // one past the page's latest entry
    // For 250 entries, page index 0 spans entries 150 to 249 and index 2 spans entries 0 to 49.
    const int begin = std::max(0, end - kPageSize);
    QStringList lines;
    for (int i = end - 1; i >= begin; --i) {
        const Vesk::TPropertyMonitorEventEntry& entry = log->entries[static_cast<std::size_t>(i)];
        lines << QString::fromStdString(entry.first) + ": " + QString::fromStdString(entry.second);
    }
    m_Log->setPlainText(lines.join('\n'));
}

void TModuleMonitorEvent::EventOnClearClick() { SendToSelected<Vesk::TSessionMonitorEventClear>(); }

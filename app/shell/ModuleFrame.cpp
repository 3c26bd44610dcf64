#include "app/shell/ModuleFrame.h"

#include "app/api/ModuleCallback.h"
#include "protocol/VeskDevice.h"
#include "protocol/VeskSession.h"

#include <QGridLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr int kPageRole = Qt::UserRole;
const QString kWaitText = QStringLiteral("Retrieving devices info ...");
const QString kReadFailedText = QStringLiteral("Retrieve device info failed!");

void FillCell(QWidget* area, QWidget* frame)
{
    frame->setParent(area);
    frame->setAutoFillBackground(true);
    static_cast<QGridLayout*>(area->layout())->addWidget(frame, 0, 0);
    frame->hide();
}

} // namespace

TModuleFrame::TModuleFrame(QWidget* parent, TModuleCallback& shell) : QWidget(parent), m_Shell(shell)
{
    setObjectName("TModuleFrame");
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("m_Splitter");
    splitter->setHandleWidth(4);
    outer->addWidget(splitter);

    auto* left = new QWidget(splitter);
    left->setObjectName("m_LPanel");
    left->setMinimumWidth(200);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(6, 6, 6, 6);
    auto* label = new QLabel(QStringLiteral("All &Functions:"), left);
    label->setObjectName("m_Label");
    m_Tree = new TNodeTree(left);
    m_Tree->setObjectName("m_Tree");
    m_Tree->setIndentation(19);
    m_Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    label->setBuddy(m_Tree);
    leftLayout->addWidget(label);
    leftLayout->addWidget(m_Tree);

    auto* right = new QWidget(splitter);
    right->setObjectName("m_RPanel");
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    m_LinkPanel = new QWidget(right);
    m_LinkPanel->setObjectName("m_LinkPanel");
    m_LinkPanel->setFixedHeight(138 - 4);
    auto* linkLayout = new QGridLayout(m_LinkPanel);
    linkLayout->setContentsMargins(6, 6, 6, 6);
    m_MPanel = new QWidget(right);
    m_MPanel->setObjectName("m_MPanel");
    auto* pageLayout = new QGridLayout(m_MPanel);
    pageLayout->setContentsMargins(6, 6, 6, 6);
    m_Wait = new QLabel(kWaitText, m_MPanel);
    m_Wait->setObjectName("m_Wait");
    pageLayout->addWidget(m_Wait, 0, 0, Qt::AlignCenter);
    m_Wait->hide();
    rightLayout->addWidget(m_LinkPanel);
    rightLayout->addSpacing(4);
    rightLayout->addWidget(m_MPanel, 1);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({208, 800});

    m_Tree->onChanging = [this](QTreeWidgetItem* next) { return EventOnTreeChanging(next); };
    m_Tree->onChange = [this] { EventOnTreeChange(); };
}

TModuleFrame::~TModuleFrame() = default;

TModule* TModuleFrame::PageOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<TModule*>(item->data(0, kPageRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* TModuleFrame::AddPageNode(TModule* page, QTreeWidgetItem* parent)
{
    return page ? AddPageNodeNamed(page, parent, page->GetTitle()) : nullptr;
}

QTreeWidgetItem* TModuleFrame::AddPageNodeNamed(TModule* page, QTreeWidgetItem* parent, const QString& caption)
{
    if (!page)
        return nullptr;
    if (QWidget* frame = page->GetFrame(); frame && frame->parentWidget() != m_MPanel)
        FillCell(m_MPanel, frame);
    auto* item = new QTreeWidgetItem(QStringList{caption});
    item->setData(0, kPageRole, QVariant::fromValue(reinterpret_cast<quintptr>(page)));
    if (parent)
        parent->addChild(item);
    else
        m_Tree->addTopLevelItem(item);
    return item;
}

bool TModuleFrame::RegisterBanner(int typeIndex, TModule* banner)
{
    if (!banner || (typeIndex == 0 && m_DefaultBanner))
        return false;
    if (QWidget* frame = banner->GetFrame(); frame && frame->parentWidget() != m_LinkPanel)
        FillCell(m_LinkPanel, frame);
    m_Banners.emplace(typeIndex, banner);
    if (typeIndex == 0)
        m_DefaultBanner = banner;
    return true;
}

TModule* TModuleFrame::GetCurrentPage() const { return PageOf(m_Tree->Selected()); }

void TModuleFrame::ClearPageTree() { m_Tree->Clear(); }

void TModuleFrame::DropCurrentPage()
{
    if (TModule* page = GetCurrentPage())
        page->Deactivate(true);
    m_Tree->Unselect();
    m_Wait->hide();
}

void TModuleFrame::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    show();
    if (code == kPageEntered) {
        const int key = device ? device->GetTypeIndex() : 0;
        const auto found = m_Banners.find(key);
        TModule* next = found != m_Banners.end() ? found->second : m_DefaultBanner;
        if (m_CurrentBanner && m_CurrentBanner != next)
            m_CurrentBanner->Deactivate(true);
        m_CurrentBanner = next;
        if (m_CurrentBanner)
            m_CurrentBanner->Refresh(false);
    }
    if (m_CurrentBanner)
        m_CurrentBanner->Notify(device, code, status);
    if (code == kPageEntered && m_Tree->topLevelItemCount() > 0) {
        // With no page chosen yet (first entry, or a rebuilt tree) the host
        // opens at the first page, the one with the login; its selection
        // shows it.
        if (!GetCurrentPage()) {
            m_Tree->SelectNode(m_Tree->topLevelItem(0));
            return;
        }
        // A switch that is not logged in opens at the login, however it
        // became the target (the device tree, back from another frame of
        // the main tree): the page the operator had chosen would only have
        // its reads refused. The page being left agreed when the main tree
        // asked the host.
        if (NeedsLogin(device)) {
            SelectFirstPageUnasked();
            return;
        }
    }
    ShowPage(device, code, status);
    if (code == kPageNodeRemoved)
        FollowTargetAfterRemoval();
}

bool TModuleFrame::NeedsLogin(Vesk::TDevice* device) const
{
    return device && !device->IsLoggedIn() && m_Tree->topLevelItemCount() > 0 &&
           m_Tree->Selected() != m_Tree->topLevelItem(0);
}

// The login page: the page just entered is left without asking.
void TModuleFrame::SelectFirstPageUnasked()
{
    const auto changing = std::move(m_Tree->onChanging);
    const auto change = std::move(m_Tree->onChange);
    m_Tree->SelectNode(m_Tree->topLevelItem(0));
    m_Tree->onChanging = changing;
    m_Tree->onChange = change;
    if (m_Tree->Selected() == m_Tree->topLevelItem(0))
        ShowPage(TargetDevice(), kPageEntered, 0);
}

Vesk::TDevice* TModuleFrame::TargetDevice() const
{
    Vesk::TDevice* device = nullptr;
    m_Shell.GetTargetDevice(device);
    return device;
}

// The shown switch left the selection (rebooted, say) and the next selected
// one became the target: the page has refilled for it on 0xFF03. When that
// switch is not logged in, the host goes to the login page as for a click,
// asking the page first (one busy with a transfer may keep the operator).
void TModuleFrame::FollowTargetAfterRemoval()
{
    Vesk::TDevice* target = TargetDevice();
    const bool changed = target && target->GetMac() != m_EnteredMac;
    if (target)
        m_EnteredMac = target->GetMac();
    if (changed && NeedsLogin(target))
        m_Tree->SelectNode(m_Tree->topLevelItem(0));
}

void TModuleFrame::ShowPage(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    TModule* page = GetCurrentPage();
    if (!page)
        return;
    QWidget* frame = page->GetFrame();
    m_Wait->setVisible(frame != nullptr);
    if (code == kPageEntered) {
        if (Vesk::TDevice* target = TargetDevice())
            m_EnteredMac = target->GetMac();
        // The page names itself in its messages by the caption the operator
        // chose it by (a page shared by page sets may have another in each);
        // set once per entry, not on every report the page is shown.
        if (frame && m_Tree->Selected())
            frame->setWindowTitle(m_Tree->Selected()->text(0));
        m_Wait->setText(kWaitText);
        if (page->Refresh(true) != 0) {
            if (frame)
                frame->hide();
            return;
        }
    }
    const bool waiting = frame && frame->isHidden();
    page->Notify(device, code, status);
    // A read of the page that was refused or timed out on the shown switch
    // ends the wait: a page that still waits (for the next read of a chain)
    // leaves the label saying that the read failed, not that it is still
    // coming. Another request of that switch failing (a keep-alive, another
    // page's read) leaves the wait as it is.
    if (waiting && frame->isHidden() && status != Vesk::kStatusOk && device && m_Shell.IsTargetDevice(device) &&
        page->WaitsFor(code))
        m_Wait->setText(kReadFailedText);
}

bool TModuleFrame::EventOnTreeChanging(QTreeWidgetItem* next)
{
    if (!next)
        return false;
    TModule* page = GetCurrentPage();
    return !page || page->Deactivate(false);
}

void TModuleFrame::EventOnTreeChange()
{
    Vesk::TDevice* device = TargetDevice();
    if (NeedsLogin(device)) {
        SelectFirstPageUnasked();
        return;
    }
    ShowPage(device, kPageEntered, 0);
}

bool TModuleFrame::Deactivate(bool force)
{
    if (TModule* page = GetCurrentPage(); page && !page->Deactivate(force))
        return false;
    if (m_CurrentBanner)
        m_CurrentBanner->Deactivate(force);
    hide();
    return true;
}

int TModuleFrame::Refresh(bool flag)
{
    if (flag) {
        TModule* page = GetCurrentPage();
        return page ? page->Refresh(true) : 0;
    }
    int sum = 0;
    QTreeWidgetItemIterator it(m_Tree);
    for (; *it; ++it)
        if (TModule* page = PageOf(*it))
            sum += page->Refresh(false);
    return sum;
}

// The page host behind the main tree's "Devices" node: the page tree on the
// left, the model's front-panel (banner) page at the top right, the chosen
// page below it, and a wait label while a page fetches its data (which says
// so when a read of the shown switch fails while the page still waits).
#pragma once

#include "app/api/Module.h"
#include "app/api/ModuleCallback.h"
#include "platform/qt/NodeTree.h"
#include "protocol/VeskMac.h"

#include <QLabel>
#include <QWidget>

#include <map>

class TModuleFrame final : public QWidget, public TModule {
    Q_OBJECT
public:
    TModuleFrame(QWidget* parent, TModuleCallback& shell);
    ~TModuleFrame() override;

    QString GetTitle() override { return QStringLiteral("Devices"); }
    QWidget* GetFrame() override { return this; }
    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    bool Deactivate(bool force) override;
    int Refresh(bool flag) override;

    // Parents the page's frame into the page area (hidden) and appends a node
    // under parent (top level when null). Null for a null page.
    QTreeWidgetItem* AddPageNode(TModule* page, QTreeWidgetItem* parent);
    QTreeWidgetItem* AddPageNodeNamed(TModule* page, QTreeWidgetItem* parent, const QString& caption);
    bool RegisterBanner(int typeIndex, TModule* banner);
    TModule* GetCurrentPage() const;
    TModule* GetCurrentBanner() const { return m_CurrentBanner; }
    void ShowPage(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status);
    // Removes every node of the page tree (the pages stay).
    void ClearPageTree();
    // The device the page area showed is gone: its page lets go (forced) and
    // hides, and no page stays chosen, so the next entry opens at the first
    // page (the login) as at the start.
    void DropCurrentPage();
    void HideWait() { m_Wait->hide(); }

    TNodeTree* PageTree() const { return m_Tree; }
    // The shell the pages of this host are made with.
    TModuleCallback& Shell() const { return m_Shell; }
    QLabel* WaitLabel() const { return m_Wait; }
    static TModule* PageOf(const QTreeWidgetItem* item);

    bool EventOnTreeChanging(QTreeWidgetItem* next);
    void EventOnTreeChange();

private:
    // Whether the target switch must first log in and the login page is not
    // the one shown.
    bool NeedsLogin(Vesk::TDevice* device) const;
    void SelectFirstPageUnasked();
    Vesk::TDevice* TargetDevice() const;
    void FollowTargetAfterRemoval();

    TModuleCallback& m_Shell;
    TNodeTree* m_Tree;
    QWidget* m_LinkPanel;
    QWidget* m_MPanel;
    QLabel* m_Wait;
    std::map<int, TModule*> m_Banners;
    TModule* m_CurrentBanner = nullptr;
    TModule* m_DefaultBanner = nullptr;
    // The target switch the shown page was last entered for.
    Vesk::TMacAddr m_EnteredMac;
};

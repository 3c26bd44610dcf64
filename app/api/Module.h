// The page interface: every configuration page, the page host, the shell's
// frames and the category nodes of a tree implement it.
#pragma once

#include "protocol/VeskTypes.h"

#include <QString>

class QWidget;

namespace Vesk {
class TDevice;
}

// Page events passed as the code of Notify; any other code is the command
// code of the reply just stored.
enum : Vesk::u16 {
    kPageEntered = 0xFF01, // the page was entered or the device selection changed
    kPageNodeAdded = 0xFF02,
    kPageNodeRemoved = 0xFF03,
    kPageTypeChanged = 0xFF04,
    kPageNameChanged = 0xFF05,
    kPageIpChanged = 0xFF06,
    kPageFlagsChanged = 0xFF07,
};

class TModule {
public:
    // The caption of the page's tree node unless the tree builder gives another.
    virtual QString GetTitle() = 0;
    // The page's frame; null for a node without one.
    virtual QWidget* GetFrame() = 0;
    virtual void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) = 0;
    // True when the page may be left; with force the page must let go.
    virtual bool Deactivate(bool force) = 0;
    // How many Get sessions the page started; false is the Refresh All form.
    virtual int Refresh(bool flag) = 0;
    // Whether a reply of this code is one the page reads on entry: the
    // host's wait says the read failed only when one of these failed.
    virtual bool WaitsFor(Vesk::u16) { return true; }

protected:
    // A page is never deleted through this interface.
    ~TModule() = default;
};

// A node with a caption only: the main tree's root and category nodes.
class TModuleDummy final : public TModule {
public:
    explicit TModuleDummy(QString caption) : m_Caption(std::move(caption)) {}
    virtual ~TModuleDummy() = default;
    QString GetTitle() override { return m_Caption; }
    QWidget* GetFrame() override { return nullptr; }
    void Notify(Vesk::TDevice*, Vesk::u16, Vesk::u16) override {}
    bool Deactivate(bool) override { return true; }
    int Refresh(bool) override { return 0; }

private:
    QString m_Caption;
};

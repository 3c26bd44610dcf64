// A page of one drop-down choice and its Apply: the item index is the one
// byte sent to every selected switch (the VLAN mode, the SNMP version). A
// device value without an item shows as its number and goes back unchanged;
// Apply waits for the target's read (the page's Fill says when it is in).
#pragma once

#include "pages/common/Page.h"

#include <QComboBox>
#include <QPushButton>

namespace Pages {

class TChoicePage : public TPage {
protected:
    TChoicePage(const TPageContext& context, const QString& className, const QString& title, const char* choiceName,
                const QString& caption, const QStringList& items);

    // Sends the chosen value; the handler checks WriteAllowed first.
    virtual void EventOnApplyClick() = 0;
    Vesk::u8 Chosen() const;
    // Shows the device's value, or the fallback of no read.
    void ShowValue(Vesk::u32 value);
    // Sends the chosen value to every selected switch.
    template <class S>
    void SendChosen()
    {
        SendToSelected<S>(Chosen());
    }

    QComboBox* m_Choice;
    QPushButton* m_Apply;
};

} // namespace Pages

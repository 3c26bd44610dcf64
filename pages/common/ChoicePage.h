// A page of one drop-down choice and its Apply: the item index is the one
// byte sent to every selected switch (the VLAN mode, the SNMP version). A
// device value without an item shows as its number and goes back unchanged;
// Apply waits for the target's read (the page's Fill says when it is in).
#pragma once

#include "pages/common/OwnReadSend.h"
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
    // Sends the chosen value to each selected switch whose read P is in
    // (`field` its value there) when the operator changed it from the
    // target's; unchanged, each switch gets its own value back.
    template <class S, class P>
    void SendChosen(Vesk::u32 P::*field)
    {
        const Vesk::u32 chosen = Chosen();
        SendOnOwnRead<P>(TargetDevices(), [&](const P& own) {
            return SessionWith<S>(static_cast<Vesk::u8>(ChangedOr(chosen, m_Shown, own.*field)));
        });
    }

    QComboBox* m_Choice;
    QPushButton* m_Apply;

private:
    Vesk::u32 m_Shown = 0; // the value last shown from the target
};

} // namespace Pages

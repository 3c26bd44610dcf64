// A page of one drop-down choice and its Apply: the item index is the one
// byte sent to every selected switch (the VLAN mode, the SNMP version).
#pragma once

#include "pages/common/Page.h"

#include <QComboBox>
#include <QPushButton>

namespace Pages {

class TChoicePage : public TPage {
protected:
    TChoicePage(const TPageContext& context, const QString& className, const QString& title, const char* choiceName,
                const QString& caption, const QStringList& items);

    // The chosen item, sent by Apply.
    virtual void EventOnApplyClick() = 0;
    Vesk::u8 Chosen() const { return static_cast<Vesk::u8>(m_Choice->currentIndex()); }

    QComboBox* m_Choice;
    QPushButton* m_Apply;
};

} // namespace Pages

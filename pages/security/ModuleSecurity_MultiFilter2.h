// "Multicast Filter", second form: entries of a group address and member
// ports; port row j stands for port j + 1.
#pragma once

#include "pages/security/MultiFilterPage.h"

class TModuleSecurityMultiFilter2 final : public TMultiFilterPage {
public:
    explicit TModuleSecurityMultiFilter2(const TPageContext& context);

protected:
    void Fill(Vesk::TDevice* target) override;
    int PortOfStrip(int strip) const override { return strip; }
    // Each member port's number, every number followed by a comma.
    QString MemberText(const TRow& row) const override;
    void Send(bool add) override;
};

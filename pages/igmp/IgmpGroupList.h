// What both IGMP snooping table pages are: the groups the target device has
// learnt, each with its VLAN and member ports numbered as the port rows of
// the port pages (ports named "Port.XX" left out). Each column keeps its own
// sort direction; the rows stay in the device's order until a header click.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/PortRows.h"

#include "platform/qt/RecordList.h"

#include "protocol/features/VeskIgmp.h"

namespace Pages {

struct TIgmpGroupRow {
    int number = 0;        // from 1, in the device's order
    Vesk::u32 group = 0;   // host order
    Vesk::u16 vlan = 0;
    Vesk::u32 members = 0; // port mask
    QString memberText;
};

// "1, 3": the shown numbers of the mask's ports below the port count.
QString MemberPorts(Vesk::u32 members, int portNum, const TPortRows& ports);

class TIgmpGroupPage : public TPage {
public:
    bool Deactivate(bool force) override;
    int Refresh(bool flag) override;

protected:
    TIgmpGroupPage(const TPageContext& context, const QString& className, Vesk::u16 tableCode);

    void Fill(Vesk::TDevice* target) override;
    // The target's group table when it is valid, else null.
    virtual const std::vector<Vesk::TPropertyIgmpTableEntry>* Groups(Vesk::TDevice* target) const = 0;
    virtual int QueryTable() = 0;

private:
    RecordList::TRecordListView* m_List;
    RecordList::TRecordListModel<TIgmpGroupRow>* m_Rows;
    TPortRows m_PortRows;
};

// A form of the table page: its session and property.
template <class Session, class Property>
class TIgmpGroupForm : public TIgmpGroupPage {
protected:
    TIgmpGroupForm(const TPageContext& context, const QString& className)
        : TIgmpGroupPage(context, className, Property::kGetCode)
    {
    }
    const std::vector<Vesk::TPropertyIgmpTableEntry>* Groups(Vesk::TDevice* target) const override
    {
        const auto* table = Vesk::PeekProperty<Property>(target);
        return table && table->valid ? &table->entries : nullptr;
    }
    int QueryTable() override { return QuerySelected<Session>(); }
};

} // namespace Pages

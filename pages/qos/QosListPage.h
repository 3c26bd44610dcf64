// A traffic prioritization page of one editable per-row list: the list, a
// bottom panel with the list's label, its combo box and Apply. The page
// says which values the target device holds and what Apply sends.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/ValidProperty.h"
#include "pages/qos/QosList.h"

#include "protocol/VeskProperty.h"

#include <QPushButton>

#include <memory>

namespace Qos {

class TQosListPage : public Pages::TPage {
public:
    TQosListPage(const TPageContext& context, const QString& className, const QString& title,
                 const TQosListShape& shape);
    ~TQosListPage() override;

    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;
    // One value per row for the target device, in row order.
    virtual std::vector<Vesk::u32> Values(Vesk::TDevice* target) = 0;
    // Whether the target's values came in (Apply stays off until they do).
    virtual bool ReadIn(Vesk::TDevice* target) = 0;
    // Sends the rows' current values (one per row, in row order).
    virtual void Send(const std::vector<Vesk::u8>& values) = 0;

    const TQosList& List() const { return *m_List; }

private:
    std::unique_ptr<TQosList> m_List;
    QPushButton* m_Apply;
};

// The same block to every selected device: a record of one byte per value.
template <class Record>
Record ByteRecord(const std::vector<Vesk::u8>& values)
{
    Record record;
    std::size_t i = 0;
    for (Vesk::u8& byte : record.map)
        byte = i < values.size() ? values[i++] : 0;
    return record;
}

// A page of a fixed map (one row per entry of the property's map, keyed by
// the entry's place) that Apply sends whole as one record.
template <class P, class Get, class Set, class Record>
class TQosMapPage : public TQosListPage {
public:
    TQosMapPage(const TPageContext& context, const QString& className, const QString& title, const TQosListShape& shape)
        : TQosListPage(context, className, title, shape)
    {
        AddGet<Get>(P::kGetCode);
    }

protected:
    std::vector<Vesk::u32> Values(Vesk::TDevice* target) override
    {
        return ValuesOf(Vesk::PeekProperty<P>(target), &P::map, std::tuple_size_v<decltype(P::map)>);
    }
    bool ReadIn(Vesk::TDevice* target) override { return Pages::ValidProperty<P>(target) != nullptr; }
    void Send(const std::vector<Vesk::u8>& values) override { SendToSelected<Set>(ByteRecord<Record>(values)); }
};

} // namespace Qos

// Change sessions whose request is a fixed head followed by one record per
// row (a settings block with its per-port part, a slot list behind an
// on/off byte...). The head is a record with its own WireLayout; the rows
// follow it, their count tested against the device model as in TRowsChange.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

// A head or row parser that only reads its layout: no check, status 0.
template <class Layout, class T>
u16 ReadLayout(const Layout& layout, T& object, TPayloadReader& reader)
{
    layout.Read(object, reader);
    return kStatusOk;
}

// A row of one byte, widened (port states...); no check.
inline u16 ReadByteRow(u32& row, TPayloadReader& reader)
{
    row = reader.U8();
    return kStatusOk;
}

template <class Head>
constexpr std::size_t HeadSize()
{
    return WireLayout(static_cast<const Head*>(nullptr)).Size();
}

template <u16 N, TCommandName Name, class Head, class Row, std::size_t RowSize, TModelCount Count, TCountRule Rule,
          class... Follow>
class THeadRowsChange : public TRowsChange<N, Name, Row, RowSize, Count, Rule, HeadSize<Head>(), Follow...> {
    using TBase = TRowsChange<N, Name, Row, RowSize, Count, Rule, HeadSize<Head>(), Follow...>;

public:
    // The head and the rows; a count of 0 or less changes neither.
    void SetData(const Head& head, const Row* rows, int count)
    {
        if (!rows || count <= 0)
            return;
        m_Head = head;
        TBase::SetData(rows, count);
    }
    const Head& GetHead() const { return m_Head; }

protected:
    void WriteLead(TPayloadWriter& writer) const override
    {
        WireLayout(static_cast<const Head*>(nullptr)).Write(m_Head, writer);
    }

    Head m_Head{};
};

} // namespace Vesk

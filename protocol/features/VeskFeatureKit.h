// Shapes shared by the list-table and small settings features beyond those of
// VeskFeature.h: a list Get whose records are exactly the row's wire layout,
// changes that carry one MAC address, one byte or one u32, and the wiping of
// credentials a change session carried.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <string>

namespace Vesk {

// Overwrites a credential before its storage is released, so a password or
// community string does not linger in freed memory.
void WipeSecret(std::string& secret);

// A change session whose request carries credentials: WipeCredentials
// (the final class's) clears them as soon as the request has gone out, so
// the session holds them no longer than it must. The final class's
// destructor calls it as well, for a request that was never sent.
template <class Base>
class TCredentialChange : public Base {
protected:
    virtual void WipeCredentials() = 0;

    void OnSent() override
    {
        WipeCredentials();
        Base::OnSent();
    }
};

template <class T>
using TEntryOf = typename decltype(T::entries)::value_type;

// The wire size of one row of T's list, from WireLayout(const Entry*).
template <class T>
constexpr std::size_t RowWireSize()
{
    return WireLayout(static_cast<const TEntryOf<T>*>(nullptr)).Size();
}

// Get of a list table whose records are exactly the row's wire layout.
// Check refuses a row with a validation code or drops it (kRowDropped).
template <class T, u32 M, TCommandName Name, std::size_t PageRows = 0, std::size_t Lead = 0>
class TLayoutListGet : public TListGet<T, M, Name, RowWireSize<T>(), PageRows, Lead> {
public:
    using Entry = TEntryOf<T>;

protected:
    u16 ParseRow(Entry& row, TPayloadReader& reader, TDevice* device) final
    {
        WireLayout(static_cast<const Entry*>(nullptr)).Read(row, reader);
        return Check(row, device);
    }
    virtual u16 Check(const Entry&, TDevice*) { return kStatusOk; }
};

// A change whose request is one MAC address, in wire order.
template <u16 N, TCommandName Name, class... Follow>
class TMacChange : public TRecordChange<N, 6, Name, TMacAddr, Follow...> {
protected:
    void Write(const TMacAddr& mac, TPayloadWriter& writer) const override { writer.Mac(mac); }
};

// A change whose request is one byte, sent unchanged (a mode, a version).
template <u16 N, TCommandName Name, class... Follow>
class TByteChange : public TRecordChange<N, 1, Name, u8, Follow...> {
protected:
    void Write(const u8& value, TPayloadWriter& writer) const override { writer.U8(value); }
};

// A change whose request is one u32, big-endian (an address given in host order).
template <u16 N, TCommandName Name, class... Follow>
class TWordChange : public TRecordChange<N, 4, Name, u32, Follow...> {
protected:
    void Write(const u32& value, TPayloadWriter& writer) const override { writer.BE32(value); }
};

} // namespace Vesk

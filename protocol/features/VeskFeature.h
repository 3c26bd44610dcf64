// The shapes every device feature is built from. A feature unit
// (VeskBasicsSntp.h/.cpp and the like) holds its data class, its wire layouts
// and one small session class per command code, derived from one of these
// templates; the templates do the rest (property lookup, valid flag, status
// handling, paging, the fresh Get after a change, reports).
//
// Adding a feature:
//  1. The data class: a plain struct whose first field is `u8 valid = 0`,
//     with `static constexpr u16 kGetCode` (its property key is that code
//     shifted left by 16). A list table keeps its rows in
//     `std::vector<Entry> entries`; an array table likewise.
//  2. The wire layouts (VeskLayout.h) of the reply and of each request record.
//  3. The sessions, each naming its command code, command name and reply
//     minimum:
//     - Get of a settings block:  TBlockGet<T, M, "Name">, override Parse.
//     - Get of a table with one row per model item (ports...): TArrayGet<...>,
//       override ParseRow; the row count is checked against the model.
//     - Get of a list table, paged or not: TListGet<...>, override ParseRow.
//     - Change with a fixed-length record: TRecordChange<N, L, "Name",
//       Record, TheGet>, override Write.
//     - Change with rows whose count the model fixes: TRowsChange<...>,
//       override WriteRow.
//     - Clear or a command without payload: TChangeSession<N, 4, "Name", TheGet>
//       (no follow-up class: report only).
//     - A block or record that is only its layout: declare
//       `constexpr auto WireLayout(const TRecord*)` beside it and use
//       TLayoutGet<T, "Name"> / TLayoutChange<N, "Name", Record, TheGet>;
//       the reply minimum and the request length are the layout's size.
//     Parse and ParseRow return 0, or the feature's validation code
//     (kStatusBadCount, kStatusBadValue, kStatusBadOther) at the first check
//     that fails.
//  4. Exceptions to the ordinary change reaction (start the Get, then report
//     the own code): list several follow-up classes to start several
//     sessions in order, none to report only, or override OnChangeReply and
//     use StartFollowUps / ReportAs / StartSession for anything else.
//  5. Requests that must be spaced apart: wrap the session in TPacedSession
//     (VeskPacing.h); never wait on the user-interface thread.
#pragma once

#include "protocol/VeskDevice.h"
#include "protocol/features/VeskLayout.h"
#include "protocol/VeskSession.h"
#include "protocol/VeskWire.h"

#include <vector>

namespace Vesk {

// A command name as a template argument: TBlockGet<T, 24, "SntpGet">.
template <std::size_t K>
struct TCommandName {
    char text[K]{};
    constexpr TCommandName(const char (&name)[K])
    {
        for (std::size_t i = 0; i < K; ++i)
            text[i] = name[i];
    }
};

// Creates an S and starts it on the device.
template <class S>
bool StartSession(TDevice* device, TWizard* callback = nullptr)
{
    return TSession::Start(std::make_unique<S>(), device, callback);
}

// The device-model counts that a table's row count is tested against.
enum class TModelCount {
    Ports,
    PortsAndTrunks,
    TrunkGroups,
    SnmpCommunities,
    SecureIps,
    SmtpRecipients,
};

enum class TCountRule {
    Equal,    // the count must equal the model's
    AtMost,   // any count from 1 up to the model's
    NonEmpty, // any count but 0
};

i32 ModelCount(TDevice* device, TModelCount which);
bool CountFits(TDevice* device, std::size_t count, TModelCount which, TCountRule rule);

// Get of a settings block (or of anything parsed in one piece).
// ClearOnSend: the request already clears the valid flag.
template <class T, u32 M, TCommandName Name, bool ClearOnSend = false>
class TBlockGet : public TSessionGeneral<T::kGetCode, 4, M> {
public:
    const char* GetName() const override { return Name.text; }

protected:
    // Fills the property from a status-0 reply; 0 or a validation code.
    virtual u16 Parse(T& data, TPayloadReader& reader, TDevice* device) = 0;

    bool BuildPayload(TDevice* device, u8*) override
    {
        if constexpr (ClearOnSend)
            GetProperty<T>(device)->valid = 0;
        return true;
    }

    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override
    {
        T* data = GetProperty<T>(device);
        u16 status = header.status;
        if (status == kStatusOk) {
            TPayloadReader reader(payload, header.length);
            status = Parse(*data, reader, device);
        }
        data->valid = status == kStatusOk ? 1 : 0;
        this->ReportResult(device, status);
        return 0;
    }
};

// Get of a table with one row per model item: rows = (length - Lead) /
// RecordSize must be at least 1 and pass the count rule against the model's
// count (by default: equal to it), else CountCode (0x1100 by default). The
// Lead bytes are a head read by ParseLead once the count passed. The rows
// array is made anew when its size differs.
template <class T, u32 M, TCommandName Name, std::size_t RecordSize, TModelCount Count, std::size_t Lead = 0,
          TCountRule Rule = TCountRule::Equal, u16 CountCode = kStatusBadCount>
class TArrayGet : public TBlockGet<T, M, Name> {
public:
    using Entry = typename decltype(T::entries)::value_type;

protected:
    virtual u16 ParseRow(Entry& row, TPayloadReader& reader, TDevice* device) = 0;
    // The head before the rows; nothing to read unless the feature has one.
    virtual u16 ParseLead(T&, TPayloadReader&, TDevice*) { return kStatusOk; }

    u16 Parse(T& data, TPayloadReader& reader, TDevice* device) final
    {
        const std::size_t size = reader.Size();
        const std::size_t rows = size > Lead ? (size - Lead) / RecordSize : 0;
        if (rows == 0 || !CountFits(device, rows, Count, Rule))
            return CountCode;
        if (const u16 code = ParseLead(data, reader, device))
            return code;
        if (data.entries.size() != rows)
            data.entries.assign(rows, Entry{});
        for (std::size_t i = 0; i < rows; ++i) {
            reader.Seek(Lead + i * RecordSize);
            if (const u16 code = ParseRow(data.entries[i], reader, device))
                return code;
        }
        return kStatusOk;
    }
};

// ParseRow of a list table returns this for a record that is skipped
// without a word (it still counts towards the page).
inline constexpr u16 kRowDropped = 0xFFFE;

// Get of a list table whose length the device decides. The request empties
// the list and clears the valid flag. Paged tables (PageRows > 0): a reply
// of at least PageRows rows keeps the session waiting for the next page,
// which the device sends by itself; a shorter one (even empty) ends the table.
template <class T, u32 M, TCommandName Name, std::size_t RecordSize, std::size_t PageRows = 0, std::size_t Lead = 0>
class TListGet : public TSessionGeneral<T::kGetCode, 4, M> {
public:
    using Entry = typename decltype(T::entries)::value_type;
    const char* GetName() const override { return Name.text; }

protected:
    virtual u16 ParseRow(Entry& row, TPayloadReader& reader, TDevice* device) = 0;

    bool BuildPayload(TDevice* device, u8*) override
    {
        T* data = GetProperty<T>(device);
        data->valid = 0;
        data->entries.clear();
        return true;
    }

    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override
    {
        T* data = GetProperty<T>(device);
        if (header.status != kStatusOk) {
            data->entries.clear();
            data->valid = 0;
            this->ReportResult(device, header.status);
            return 0;
        }
        const std::size_t size = header.length;
        const std::size_t rows = size > Lead ? (size - Lead) / RecordSize : 0;
        for (std::size_t i = 0; i < rows; ++i) {
            TPayloadReader reader(payload + Lead + i * RecordSize, RecordSize);
            Entry row{};
            const u16 code = ParseRow(row, reader, device);
            if (code == kRowDropped)
                continue;
            if (code != kStatusOk) {
                data->entries.clear();
                data->valid = 0;
                this->ReportResult(device, code);
                return 0;
            }
            data->entries.push_back(row);
        }
        if (PageRows > 0 && rows >= PageRows) {
            this->RestartTimer();
            return 1;
        }
        data->valid = 1;
        this->ReportResult(device, kStatusOk);
        return 0;
    }
};

// Get of a block that is exactly its wire layout, WireLayout(const T*),
// found next to T; the reply minimum is the layout's size.
template <class T, TCommandName Name>
class TLayoutGet : public TBlockGet<T, static_cast<u32>(WireLayout(static_cast<const T*>(nullptr)).Size()), Name> {
protected:
    u16 Parse(T& data, TPayloadReader& reader, TDevice*) override
    {
        WireLayout(static_cast<const T*>(nullptr)).Read(data, reader);
        return kStatusOk;
    }
};

// Every change session: its reply starts each Follow session on the same
// device with no callback, in order, then reports the change's own code with
// the reply's status, whatever that status is.
template <u16 N, u32 L, TCommandName Name, class... Follow>
class TChangeSession : public TSessionGeneral<N, L, 4> {
public:
    const char* GetName() const override { return Name.text; }

protected:
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8*) override
    {
        OnChangeReply(device, header.status);
        return 0;
    }
    // The ordinary reaction; the few sessions that react otherwise override it.
    virtual void OnChangeReply(TDevice* device, u16 status)
    {
        StartFollowUps(device);
        this->ReportResult(device, status);
    }
    static void StartFollowUps([[maybe_unused]] TDevice* device) { (StartSession<Follow>(device, nullptr), ...); }
    // Reports another code than the session's own (with its callback and name).
    void ReportAs(TDevice* device, u16 code, u16 status) { this->ReportOwn(device, code, status, nullptr); }
};

// Change with a fixed-length record of L wire bytes: SetData copies the
// caller's record (host form); the request is the record written by Write.
template <u16 N, u32 L, TCommandName Name, class Record, class... Follow>
class TRecordChange : public TChangeSession<N, L, Name, Follow...> {
public:
    void SetData(const Record& record) { m_Record = record; }
    const Record& GetData() const { return m_Record; }

protected:
    virtual void Write(const Record& record, TPayloadWriter& writer) const = 0;

    bool BuildPayload(TDevice*, u8* payload) override
    {
        TPayloadWriter writer(payload, L);
        Write(m_Record, writer);
        return true;
    }

    Record m_Record{};
};

// Change whose record is exactly its wire layout, WireLayout(const Record*).
template <u16 N, TCommandName Name, class Record, class... Follow>
class TLayoutChange : public TRecordChange<N, static_cast<u32>(WireLayout(static_cast<const Record*>(nullptr)).Size()),
                                           Name, Record, Follow...> {
protected:
    void Write(const Record& record, TPayloadWriter& writer) const override
    {
        WireLayout(static_cast<const Record*>(nullptr)).Write(record, writer);
    }
};

// A setting of one on/off byte (the location alert, jumbo frames...).
struct TOnOffRecord {
    u8 on = 0; // sent as stored (1 or 0)
};
constexpr auto WireLayout(const TOnOffRecord*) { return Wire::Layout<TOnOffRecord>(Wire::Byte(&TOnOffRecord::on)); }

// A change of one on/off byte; SetData(true) is the short form.
template <u16 N, TCommandName Name, class Get>
class TOnOffChange : public TLayoutChange<N, Name, TOnOffRecord, Get> {
public:
    using TLayoutChange<N, Name, TOnOffRecord, Get>::SetData;
    void SetData(bool on) { this->m_Record.on = on ? 1 : 0; }
};

// Change with a variable-length payload: Lead bytes (zeros, or a head that
// WriteLead writes), then one record of RowSize bytes per row. The request is
// refused (nothing sent, Start false,
// no report) when there are no rows or their count fails the model test.
template <u16 N, TCommandName Name, class Row, std::size_t RowSize, TModelCount Count, TCountRule Rule,
          std::size_t Lead, class... Follow>
class TRowsChange : public TChangeSession<N, 0, Name, Follow...> {
public:
    // A count of 0 or less changes nothing.
    void SetData(const Row* rows, int count)
    {
        if (!rows || count <= 0)
            return;
        m_Rows.assign(rows, rows + count);
    }
    const std::vector<Row>& GetRows() const { return m_Rows; }

    bool Send(TDevice* device) override
    {
        if (m_Rows.empty() || !CountFits(device, m_Rows.size(), Count, Rule))
            return false;
        const std::size_t length = Lead + m_Rows.size() * RowSize;
        if (length > 0xFFFF - kHeaderSize)
            return false;
        std::vector<u8> payload(length, 0);
        TPayloadWriter writer(payload.data(), payload.size());
        WriteLead(writer);
        writer.Seek(Lead);
        for (const Row& row : m_Rows) {
            const std::size_t start = writer.Offset();
            WriteRow(row, writer);
            writer.Seek(start + RowSize);
        }
        this->SendDatagram(device, payload.data(), static_cast<u32>(length));
        return true;
    }

protected:
    virtual void WriteRow(const Row& row, TPayloadWriter& writer) const = 0;
    // The Lead bytes before the rows; zeros unless the feature has a head.
    virtual void WriteLead(TPayloadWriter&) const {}

    std::vector<Row> m_Rows;
};

} // namespace Vesk

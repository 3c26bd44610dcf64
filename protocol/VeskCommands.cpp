/*
 * Implements the Find, Login, Ping2 and VeskSipGet sessions: each reply is decoded into the
 * device's fields or properties and reported to the session's callback, while SendFind builds the
 * Find request itself and sends it through the session callback.
 */
#include "protocol/VeskCommands.h"

#include "protocol/VeskDevice.h"
#include "protocol/VeskDeviceType.h"
#include "protocol/VeskMd5.h"
#include "protocol/VeskSecret.h"
#include "protocol/VeskWire.h"

#include <algorithm>

namespace Vesk {

// Find is never started as a session, so Send sends nothing and returns false.
bool TSessionVeskFind::Send(TDevice*) { return false; }

int TSessionVeskFind::OnReceive(TDevice* device, const TVeskHeader& header)
{
    // A reply shorter than 8 bytes is reported as short and leaves the device unchanged.
    if (header.length < 8) {
        Report(device, kCmdFind, kStatusShortReply, nullptr, callback, GetName());
        return 0;
    }
    if (header.status != 0) {
        Report(device, kCmdFind, header.status, nullptr, callback, GetName());
        return 0;
    }
    // The type row first, then the address: the device tree adds a node when
    // the address arrives and needs to know the model by then.
    device->SetTypeIndex(FindTypeByProductId(GetBE32(header.payload)));
    device->SetIp(header.senderIp);
    Report(device, kCmdFind, kStatusOk, nullptr, callback, GetName());
    return 0;
}

void TSessionVeskFind::OnTimeout() {}

TSessionVeskFind* GetFindSession()
{
    static TSessionVeskFind find;
    return &find;
}

void SendFind(TWizard* callback, u32 address)
{
    u8 request[kHeaderSize + 4] = {};
    EncodeHeader(request, kCmdFind, 0, 4, TMacAddr());
    if (TSessionCallback* cb = GetSessionCallback())
        cb->SendTo(address, request, sizeof request);
    // Set after the send and replaced on each call, so only the last caller receives Find reports.
    GetFindSession()->callback = callback;
}

void SetFindCallback(TWizard* callback) { GetFindSession()->callback = callback; }

void MakeLoginDigest(const char* user, const char* password, u8 out[16])
{
    // Each field is cut at 16 bytes and zero-padded, so a 20-character password hashes the same as
    // its first 16 characters.
    u8 block[32] = {};
    if (user)
        std::memcpy(block, user, std::min<std::size_t>(std::strlen(user), 16));
    if (password)
        std::memcpy(block + 16, password, std::min<std::size_t>(std::strlen(password), 16));
    Md5Context ctx;
    Md5Init(ctx);
    Md5Update(ctx, block, sizeof block);
    Md5Final(ctx, out);
    // The clear text goes no further: neither the block nor the context's
    // buffer keeps it.
    WipeBytes(block, sizeof block);
    WipeBytes(&ctx, sizeof ctx);
}

bool TSessionVeskLogin::BuildPayload(TDevice*, u8* payload)
{
    std::memcpy(payload, m_Credential, 16);
    return true;
}

int TSessionVeskLogin::OnResponse(TDevice* device, const TVeskHeader& header, const u8*)
{
    // Any non-zero status clears the logged-in flag; a success also restarts the auto-logout count
    // in SetLoggedIn.
    device->SetLoggedIn(header.status == 0);
    ReportResult(device, header.status);
    return 0;
}

void TSessionVeskPing2::OnSent()
{
    if (TSessionCallback* cb = GetSessionCallback()) {
        // Each sent Ping2 creates and enables this session's timer with the interval given at
        // construction.
        cb->CreateTimer(this, m_Interval);
        cb->EnableTimer(this, true);
    }
}

int TSessionVeskPing2::OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload)
{
    // The three words are read only on success; a failure keeps the old values but marks them
    // invalid.
    TPropertyVeskPing2* p = GetProperty<TPropertyVeskPing2>(device);
    if (header.status == 0) {
        TPayloadReader r(payload, header.length);
        p->value1 = r.BE32();
        p->value2 = r.BE32();
        p->value3 = r.BE32();
        p->valid = 1;
    } else {
        p->valid = 0;
    }
    Report(device, kCmdPing2, header.status, nullptr, callback, nullptr);
    return 0;
}

int TSessionVeskSipGet::OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload)
{
    TPropertyVeskSip* p = GetProperty<TPropertyVeskSip>(device);
    if (header.status == 0) {
        // As read here, byte 0 is the enabled flag, byte 1 sets or clears the device's SIP flag,
        // and bytes 2 and 3 are a big-endian value.
        p->enabled = payload[0] != 0 ? 1 : 0;
        p->value = GetBE16(payload + 2);
        p->valid = 1;
        if (payload[1] != 0)
            device->SetFlags(kDeviceSipFlag);
        else
            device->ClearFlags(kDeviceSipFlag);
    } else {
        p->valid = 0;
    }
    ReportResult(device, header.status);
    return 0;
}

} // namespace Vesk

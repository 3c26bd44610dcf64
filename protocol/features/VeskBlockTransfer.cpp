/*
 * Encodes the header of one transfer request in front of its payload and hands the whole datagram
 * to the session callback. It leaves the session's own timer untouched.
 */
#include "protocol/features/VeskBlockTransfer.h"

namespace Vesk {

void SendTransferDatagram(const TDevice& device, u16 command, u16 status, u8* datagram, u32 payloadLength)
{
    // The length is narrowed to 16 bits; the upload payload is 514 bytes.
    EncodeHeader(datagram, command, status, static_cast<u16>(payloadLength), device.GetMac());
    if (TSessionCallback* cb = GetSessionCallback())
        cb->SendTo(device.GetIp(), datagram, static_cast<u32>(kHeaderSize + payloadLength));
}

} // namespace Vesk

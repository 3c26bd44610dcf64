// The device instance of the receive thread: datagrams go to the dispatcher.
#pragma once

#include "protocol/VeskReceiveThread.h"
#include "protocol/VeskTypes.h"

#include <vector>

namespace Vesk {

struct TListElement {
    u32 senderIp = 0; // host order
    std::vector<u8> buffer;
};

class TVeskSocketThread {
public:
    explicit TVeskSocketThread(TInvokeSync* invoke);

    // Copies of a received datagram, or a synthetic reply of the device list
    // loader. The caller drops empty datagrams and those of 65535 bytes or more.
    void EnqueueDatagram(u32 senderIp, std::vector<u8> buffer);
    void Terminate() { m_Thread.Terminate(); }
    bool IsIdle() { return m_Thread.IsIdle(); }

    // Runs on the user-interface thread: dispatch, then free the buffer.
    static void DeliverDatagram(TListElement& element);

private:
    TReceiveThread<TListElement> m_Thread;
};

} // namespace Vesk

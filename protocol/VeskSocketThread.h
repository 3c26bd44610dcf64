// The device instance of the receive thread: datagrams go to the dispatcher.
#pragma once

#include "protocol/VeskReceiveThread.h"
#include "protocol/VeskTypes.h"

#include <atomic>
#include <cstddef>
#include <vector>

namespace Vesk {

struct TListElement {
    u32 senderIp = 0; // host order
    std::vector<u8> buffer;
};

class TVeskSocketThread {
public:
    // Datagrams waiting for the dispatch are capped at this many bytes: beyond
    // it new ones are dropped, as a full socket buffer would drop them, so a
    // flood the dispatch cannot keep up with does not grow without limit.
    static constexpr std::size_t kMaxQueuedBytes = 64u << 20;

    explicit TVeskSocketThread(TInvokeSync* invoke);

    // Copies of a received datagram, or a synthetic reply of the device list
    // loader; safe on any thread. Empty datagrams, those of 65535 bytes or
    // more and those beyond the cap are dropped (false).
    bool EnqueueDatagram(u32 senderIp, std::vector<u8> buffer);
    void Terminate() { m_Thread.Terminate(); }
    bool IsIdle() { return m_Thread.IsIdle(); }

    // Runs on the user-interface thread: dispatch, then free the buffer.
    static void DeliverDatagram(TListElement& element);

private:
    std::atomic<std::size_t> m_QueuedBytes{0};
    TReceiveThread<TListElement> m_Thread;
};

} // namespace Vesk

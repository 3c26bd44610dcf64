#include "protocol/VeskSocketThread.h"

#include "protocol/VeskSession.h"

namespace Vesk {

// A discovery of thousands of switches answers in bursts: up to 512 datagrams
// per synchronous call, for at most 20 ms, so the tree lays itself out once
// per batch and other events still run between batches.
TVeskSocketThread::TVeskSocketThread(TInvokeSync* invoke)
    : m_Thread(
          invoke,
          [this](TListElement& element) {
              const std::size_t size = element.buffer.size();
              DeliverDatagram(element);
              m_QueuedBytes -= size;
          },
          512, std::chrono::milliseconds(20))
{
}

bool TVeskSocketThread::EnqueueDatagram(u32 senderIp, std::vector<u8> buffer)
{
    const std::size_t size = buffer.size();
    if (size == 0 || size >= 65535)
        return false;
    if (m_QueuedBytes.fetch_add(size) + size > kMaxQueuedBytes) {
        m_QueuedBytes -= size;
        return false;
    }
    m_Thread.Enqueue(TListElement{senderIp, std::move(buffer)});
    return true;
}

void TVeskSocketThread::DeliverDatagram(TListElement& element)
{
    DispatchDatagram(element.senderIp, static_cast<u16>(element.buffer.size()), element.buffer.data());
    element.buffer = std::vector<u8>();
}

} // namespace Vesk

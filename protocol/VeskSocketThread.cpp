#include "protocol/VeskSocketThread.h"

#include "protocol/VeskSession.h"

namespace Vesk {

// A discovery of thousands of switches answers in bursts: up to 512 datagrams
// per synchronous call, for at most 20 ms, so the tree lays itself out once
// per batch and other events still run between batches.
TVeskSocketThread::TVeskSocketThread(TInvokeSync* invoke)
    : m_Thread(invoke, &TVeskSocketThread::DeliverDatagram, 512, std::chrono::milliseconds(20))
{
}

void TVeskSocketThread::EnqueueDatagram(u32 senderIp, std::vector<u8> buffer)
{
    if (buffer.empty() || buffer.size() >= 65535)
        return;
    m_Thread.Enqueue(TListElement{senderIp, std::move(buffer)});
}

void TVeskSocketThread::DeliverDatagram(TListElement& element)
{
    DispatchDatagram(element.senderIp, static_cast<u16>(element.buffer.size()), element.buffer.data());
    element.buffer = std::vector<u8>();
}

} // namespace Vesk

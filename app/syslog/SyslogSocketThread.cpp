#include "app/syslog/SyslogSocketThread.h"

#include "app/api/ModuleCallback.h"
#include "app/api/SyslogServer.h"

#include <QDateTime>
#include <QUdpSocket>

#include <algorithm>

// The receive thread runs the parsing itself and calls into the
// user-interface thread only to hand a batch over.
TSyslogSocketThread::TSyslogSocketThread(Vesk::TInvokeSync* invoke)
    : m_Invoke(invoke), m_Thread(nullptr, [this](TWakeUp&) { DeliverWaiting(); })
{
}

TSyslogSocketThread::~TSyslogSocketThread() { Terminate(); }

void TSyslogSocketThread::Terminate()
{
    m_Stopping = true;
    if (m_Listener)
        m_Listener->Stop();
    // A delivery waiting for the window is released before the thread is
    // joined, since the window may be the one waiting here.
    if (m_Invoke)
        m_Invoke->Abort();
    m_Thread.Terminate();
}

void TSyslogSocketThread::Listen(QUdpSocket* socket)
{
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
    // Read straight from the descriptor, many datagrams per system call, on
    // a thread of its own. The socket object only made the binding: closed,
    // it no longer watches the descriptor from the window's event loop.
    m_Listener = std::make_unique<Vesk::TDatagramListener>(
        static_cast<int>(socket->socketDescriptor()),
        [this](Vesk::u32 sender, const char* bytes, std::size_t size) { m_Read.Add(sender, bytes, size); },
        [this](Vesk::u64 socketDrops) {
            m_SocketDropped = socketDrops;
            Enqueue(m_Read);
        });
    socket->close();
}

Vesk::u16 TSyslogSocketThread::LocalPort() const { return m_Listener ? m_Listener->LocalPort() : 0; }

std::size_t TSyslogSocketThread::PeakQueuedBytes()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_PeakBytes;
}

bool TSyslogSocketThread::EnqueueMessage(Vesk::u32 sender, std::string text)
{
    Syslog::TSyslogDatagrams datagrams;
    datagrams.Add(sender, text.data(), text.size());
    return Enqueue(datagrams);
}

bool TSyslogSocketThread::Enqueue(Syslog::TSyslogDatagrams& datagrams)
{
    const std::size_t count = datagrams.Count();
    std::size_t taken = 0;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        for (; taken < count; ++taken) {
            const std::size_t cost = QueueCost(datagrams.Item(taken).size);
            if (m_QueuedBytes + cost > kQueueLimitBytes)
                break;
            m_QueuedBytes += cost;
        }
        m_PeakBytes = std::max(m_PeakBytes, m_QueuedBytes);
        datagrams.Truncate(taken);
        // A round of a few datagrams goes into the room the last waiting
        // buffer has left: a buffer of its own would hold its whole
        // reserve for them, many times what the bound counts.
        if (taken > 0 && (m_Waiting.empty() || !m_Waiting.back().AppendIfRoom(datagrams))) {
            m_Waiting.push_back(std::move(datagrams));
            if (!m_Spare.empty()) {
                datagrams = std::move(m_Spare.back());
                m_Spare.pop_back();
            }
        }
        if (taken < count)
            m_Dropped += count - taken;
        // A drop alone wakes the thread too, so the page learns of it.
        wake = !m_WakePending;
        m_WakePending = true;
    }
    datagrams.Clear();
    if (wake)
        m_Thread.Enqueue({});
    return taken == count;
}

void TSyslogSocketThread::DeliverWaiting()
{
    for (;;) {
        std::vector<Syslog::TSyslogDatagrams> texts;
        std::size_t messages = 0, bytes = 0;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            while (!m_Waiting.empty() && messages < kBatchMessages && bytes < kBatchBytes) {
                messages += m_Waiting.front().Count();
                bytes += m_Waiting.front().Cost();
                texts.push_back(std::move(m_Waiting.front()));
                m_Waiting.pop_front();
            }
            if (texts.empty())
                m_WakePending = false;
        }
        const Vesk::u64 dropped = m_Dropped;
        const Vesk::u64 socketDropped = m_SocketDropped;
        if (texts.empty() && dropped == m_DeliveredDropped && socketDropped == m_DeliveredSocketDropped)
            return;
        m_Batch.Clear();
        m_Batch.Reserve(messages);
        const double now = Syslog::ToDayNumber(QDateTime::currentDateTime());
        for (const Syslog::TSyslogDatagrams& datagrams : texts)
            m_Batch.Parse(datagrams, now);
        m_Batch.dropped = dropped;
        m_Batch.socketDropped = socketDropped;
        if (m_Invoke)
            m_Invoke->Invoke([this, &texts] { Deliver(m_Batch, texts); });
        else
            Deliver(m_Batch, texts);
        m_DeliveredDropped = dropped;
        m_DeliveredSocketDropped = socketDropped;
        // While the file writer is behind, the next batch waits here, not
        // in the window: what arrives meanwhile waits in the queue, and past
        // its bound is dropped and counted.
        if (const auto backlog = std::move(m_Batch.backlog))
            while (!backlog->WaitForRoom(Syslog::TSyslogFileWriter::kInputLimit, 100) && !m_Stopping)
                ;
        std::lock_guard<std::mutex> lock(m_Lock);
        m_QueuedBytes -= bytes;
        for (Syslog::TSyslogDatagrams& spare : texts) {
            if (m_Spare.size() >= kSpareBuffers)
                break;
            spare.Clear();
            m_Spare.push_back(std::move(spare));
        }
        if (texts.empty())
            return;
    }
}

void TSyslogSocketThread::Deliver(Syslog::TSyslogBatch& batch, const std::vector<Syslog::TSyslogDatagrams>& texts)
{
    TModuleCallback* callback = GetModuleCallback();
    Syslog::TSyslogServer* server = callback ? callback->GetSyslogServer() : nullptr;
    if (auto* sink = dynamic_cast<Syslog::TSyslogBatchSink*>(server)) {
        sink->AddBatch(batch);
    } else if (server) {
        for (const Syslog::TSyslogDatagrams& datagrams : texts)
            for (std::size_t i = 0; i < datagrams.Count(); ++i)
                server->AddMessage(datagrams.Item(i).sender, datagrams.Text(i));
    }
}

void TSyslogSocketThread::DeliverMessage(TSyslogElement& element)
{
    TModuleCallback* callback = GetModuleCallback();
    if (Syslog::TSyslogServer* server = callback ? callback->GetSyslogServer() : nullptr)
        server->AddMessage(element.sender, element.text);
    std::string().swap(element.text);
}

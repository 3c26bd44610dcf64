#include "app/syslog/SyslogSocketThread.h"

#include "app/api/ModuleCallback.h"
#include "app/api/SyslogServer.h"

#include <QUdpSocket>

TSyslogSocketThread::TSyslogSocketThread(Vesk::TInvokeSync* invoke)
    : m_Thread(invoke, [this](TWakeUp&) { DeliverWaiting(); })
{
}

TSyslogSocketThread::~TSyslogSocketThread() { Terminate(); }

void TSyslogSocketThread::Terminate()
{
    if (m_Listener)
        m_Listener->Stop();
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
        [this](Vesk::u32 sender, const char* bytes, std::size_t size) {
            m_Read.push_back({sender, std::string(bytes, size)});
        },
        [this] { Enqueue(m_Read); });
    socket->close();
}

Vesk::u16 TSyslogSocketThread::LocalPort() const { return m_Listener ? m_Listener->LocalPort() : 0; }

bool TSyslogSocketThread::EnqueueMessage(Vesk::u32 sender, std::string text)
{
    TBatch batch;
    batch.push_back({sender, std::move(text)});
    return Enqueue(batch);
}

bool TSyslogSocketThread::Enqueue(TBatch& batch)
{
    bool wake = false;
    std::size_t taken = 0;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        wake = m_Waiting.empty();
        for (; taken < batch.size(); ++taken) {
            const std::size_t cost = Cost(batch[taken]);
            if (m_QueuedBytes + cost > kQueueLimitBytes)
                break;
            m_QueuedBytes += cost;
            m_Waiting.push_back(std::move(batch[taken]));
        }
        wake = wake && !m_Waiting.empty();
    }
    m_Dropped += batch.size() - taken;
    const bool all = taken == batch.size();
    batch.clear();
    if (wake)
        m_Thread.Enqueue({});
    return all;
}

void TSyslogSocketThread::DeliverWaiting()
{
    TBatch batch;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        batch.swap(m_Waiting);
    }
    for (TSyslogElement& element : batch) {
        const std::size_t cost = Cost(element);
        DeliverMessage(element);
        std::lock_guard<std::mutex> lock(m_Lock);
        m_QueuedBytes -= cost;
    }
}

void TSyslogSocketThread::DeliverMessage(TSyslogElement& element)
{
    TModuleCallback* callback = GetModuleCallback();
    if (Syslog::TSyslogServer* server = callback ? callback->GetSyslogServer() : nullptr)
        server->AddMessage(element.sender, element.text);
    std::string().swap(element.text);
}

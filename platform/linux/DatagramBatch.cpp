/*
 * Drains an IPv4 UDP socket with recvmmsg into one block of batch slots of 65535 bytes each,
 * reusing the header, iovec and sender arrays on every call, and passes each datagram's sender and
 * bytes to a sink. TDatagramListener runs that reader on its own thread over a duplicated
 * descriptor, waking on either the socket or an eventfd that Stop writes to. After each round that
 * read data it reports the kernel's drop count for the socket.
 */
#include "platform/linux/DatagramBatch.h"

#include <cstdint>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace Vesk {

namespace {
// The largest UDP payload over IPv4.
constexpr std::size_t kMaxDatagram = 65535;
} // namespace

// One contiguous block of batch * 65535 bytes; slot i starts at i * kMaxDatagram, so the default
// 32 takes 2,097,120 bytes.
TDatagramBatchReader::TDatagramBatchReader(std::size_t batch)
    : m_Buffers(new char[batch * kMaxDatagram]), m_Batch(batch), m_Headers(batch), m_Slots(batch), m_Senders(batch)
{
}

TDatagramBatchReader::~TDatagramBatchReader() = default;

std::size_t TDatagramBatchReader::Read(int fd, const TSink& sink, std::size_t limit)
{
    std::vector<mmsghdr>& headers = m_Headers;
    std::vector<iovec>& slots = m_Slots;
    std::vector<sockaddr_in>& senders = m_Senders;
    std::size_t total = 0;
    while (total < limit) {
        // Each pass asks for at most one batch and never more than is left of the limit; with
        // batch 32 and limit 40 it asks for 32, then 8.
        const std::size_t want = std::min(m_Batch, limit - total);
        for (std::size_t i = 0; i < want; ++i) {
            slots[i] = {m_Buffers.get() + i * kMaxDatagram, kMaxDatagram};
            // Headers are reset each pass since recvmmsg overwrites msg_namelen and msg_len.
            headers[i] = {};
            headers[i].msg_hdr.msg_iov = &slots[i];
            headers[i].msg_hdr.msg_iovlen = 1;
            headers[i].msg_hdr.msg_name = &senders[i];
            headers[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
        }
        // MSG_DONTWAIT makes the call return at once when nothing is waiting; that, or an error,
        // ends the read.
        const int got = ::recvmmsg(fd, headers.data(), static_cast<unsigned>(want), MSG_DONTWAIT, nullptr);
        if (got <= 0)
            break;
        for (int i = 0; i < got; ++i) {
            const auto& header = headers[static_cast<std::size_t>(i)];
            const auto& from = senders[static_cast<std::size_t>(i)];
            // Datagrams without a full IPv4 sender address are counted in the total but not passed
            // to the sink.
            if (header.msg_hdr.msg_namelen >= sizeof(sockaddr_in) && from.sin_family == AF_INET)
                sink(ntohl(from.sin_addr.s_addr), m_Buffers.get() + static_cast<std::size_t>(i) * kMaxDatagram,
                     header.msg_len);
        }
        total += static_cast<std::size_t>(got);
        // A short batch means the queue was drained, so no further call is made.
        if (static_cast<std::size_t>(got) < want)
            break;
    }
    return total;
}

u64 SocketDropCount(int fd)
{
    // SO_MEMINFO fills an array of counters; an answer that fails or ends before the drops slot
    // makes the count unknown, reported as 0.
    u32 info[SK_MEMINFO_VARS] = {};
    socklen_t size = sizeof info;
    if (::getsockopt(fd, SOL_SOCKET, SO_MEMINFO, info, &size) != 0 || size <= SK_MEMINFO_DROPS * sizeof(u32))
        return 0;
    return info[SK_MEMINFO_DROPS];
}

// The descriptor is duplicated with close-on-exec so the listener keeps its own; the thread starts
// only if both the duplicate and the eventfd were created.
TDatagramListener::TDatagramListener(int fd, TDatagramBatchReader::TSink sink, TReadAll readAll)
    : m_Fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0)), m_Wake(::eventfd(0, EFD_CLOEXEC)), m_Sink(std::move(sink)),
      m_ReadAll(std::move(readAll))
{
    if (m_Fd >= 0 && m_Wake >= 0)
        m_Thread = std::thread([this] { Run(); });
}

TDatagramListener::~TDatagramListener()
{
    Stop();
    if (m_Wake >= 0)
        ::close(m_Wake);
}

void TDatagramListener::Stop()
{
    if (m_Thread.joinable()) {
        const std::uint64_t one = 1;
        // Writing 1 to the eventfd makes its poll slot readable, which ends Run.
        if (::write(m_Wake, &one, sizeof one) != sizeof one) {
            // An event counter far below its limit always takes a write of 1.
        }
        // The descriptor is closed only after the join, so the thread never polls or reads a
        // closed descriptor.
        m_Thread.join();
    }
    if (m_Fd >= 0)
        ::close(m_Fd);
    m_Fd = -1;
}

u16 TDatagramListener::LocalPort() const
{
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (m_Fd < 0 || ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET)
        return 0;
    return ntohs(local.sin_port);
}

void TDatagramListener::Run()
{
    // Bounded rounds keep a flood from starving the stop request.
    constexpr std::size_t kRound = 4096;
    for (;;) {
        pollfd waits[2] = {{m_Wake, POLLIN, 0}, {m_Fd, POLLIN, 0}};
        // Blocks with no timeout until the socket or the wake event is readable.
        if (::poll(waits, 2, -1) < 0)
            continue; // interrupted by a signal
        // The wake event is checked first so a stop wins over pending datagrams.
        if (waits[0].revents != 0)
            return;
        if (waits[1].revents & POLLNVAL)
            return; // the socket was closed
        // Each wake-up reads at most kRound datagrams before polling again; readAll is called only
        // when something was read.
        if (m_Reader.Read(m_Fd, m_Sink, kRound) > 0 && m_ReadAll)
            m_ReadAll(SocketDropCount(m_Fd));
    }
}

} // namespace Vesk

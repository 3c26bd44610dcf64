// Reads the datagrams waiting on an IPv4 UDP socket many at a time (one
// system call for up to a batch of them), and a thread that does so as soon
// as datagrams arrive.
#pragma once

#include "protocol/VeskTypes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

struct mmsghdr;
struct iovec;
struct sockaddr_in;

namespace Vesk {

class TDatagramBatchReader {
public:
    // sender: IPv4 address in host order; the bytes are valid during the call.
    using TSink = std::function<void(u32 sender, const char* bytes, std::size_t size)>;

    // Room for `batch` datagrams of the largest size each.
    explicit TDatagramBatchReader(std::size_t batch = 32);
    ~TDatagramBatchReader();

    // Hands every waiting datagram to the sink, in arrival order, up to
    // `limit` of them, without blocking; returns how many were read.
    std::size_t Read(int fd, const TSink& sink, std::size_t limit);

private:
    // Left uninitialised: only the pages datagrams were written to are used.
    std::unique_ptr<char[]> m_Buffers;
    std::size_t m_Batch;
    // The system call's descriptions, kept from call to call.
    std::vector<mmsghdr> m_Headers;
    std::vector<iovec> m_Slots;
    std::vector<sockaddr_in> m_Senders;
};

// The datagrams the system has dropped at the socket so far because its
// receive buffer was full; 0 when the system does not tell.
u64 SocketDropCount(int fd);

// A thread that waits on the socket and hands each datagram to the sink as it
// arrives, then calls `readAll` (when given) once what was waiting has been
// read, with the socket's SocketDropCount. Both run on the listener's thread. It listens on a duplicate of the
// descriptor, so the caller may close its own (the binding stays with the
// duplicate until Stop).
class TDatagramListener {
public:
    using TReadAll = std::function<void(u64 socketDrops)>;
    TDatagramListener(int fd, TDatagramBatchReader::TSink sink, TReadAll readAll = {});
    ~TDatagramListener();
    TDatagramListener(const TDatagramListener&) = delete;
    TDatagramListener& operator=(const TDatagramListener&) = delete;

    // Ends the thread and waits for it, and closes the socket; no sink call
    // happens afterwards.
    void Stop();
    // The port the socket is bound to; 0 when unknown.
    u16 LocalPort() const;

private:
    void Run();

    int m_Fd;
    int m_Wake; // an event descriptor that ends the wait
    TDatagramBatchReader::TSink m_Sink;
    TReadAll m_ReadAll;
    TDatagramBatchReader m_Reader;
    std::thread m_Thread;
};

} // namespace Vesk

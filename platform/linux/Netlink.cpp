/*
 * Builds routing-netlink requests as byte vectors, sends each one to the kernel over a fresh
 * socket, and feeds every data message of the reply to a callback. TRequest is built first, with
 * its fixed header and then attributes in order; Exchange fills in the length and sequence number
 * just before sending. ReadDatagram walks each received datagram, and TAttrs parses the attribute
 * lists inside the messages. The only shared state is the atomic sequence counter, which numbers
 * requests across threads so that stale replies can be told apart.
 */
#include "platform/linux/Netlink.h"

#include "protocol/VeskNetTables.h"

#include <linux/netlink.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace Vesk::Netlink {

namespace {

constexpr std::size_t kHeaderLen = sizeof(nlmsghdr);
// An attribute header is a 2-byte length followed by a 2-byte type, as the copies in TAttrs and
// AddAttr lay it out.
constexpr std::size_t kAttrHeaderLen = 4;
// Large enough for the biggest message a dump packs into one datagram.
constexpr std::size_t kReceiveBuffer = 64 * 1024;
// A kernel that does not answer within this time is treated as failing.
constexpr int kReceiveTimeoutSeconds = 2;

// Starts at 1; each Exchange takes the next number, and replies that carry any other number are
// skipped.
std::atomic<u32> g_sequence{1};

// Closes the socket on every way out.
class TSocket {
public:
    // Holds -1 when the socket cannot be created; Exchange checks for this and returns errno.
    TSocket() : m_Fd(socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE)) {}
    ~TSocket()
    {
        if (m_Fd >= 0)
            close(m_Fd);
    }
    // Copying is deleted so that exactly one object closes the descriptor.
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    int Fd() const { return m_Fd; }

private:
    int m_Fd;
};

} // namespace

int ReadDatagram(const u8* data, std::size_t size, u32 sequence, const std::function<void(const TMessage&)>& onMessage)
{
    while (size >= kHeaderLen) {
        nlmsghdr header;
        std::memcpy(&header, data, kHeaderLen);
        // Checks the header length against the bytes left, so a message can never claim to run
        // past the datagram it sits in.
        if (header.nlmsg_len < kHeaderLen || header.nlmsg_len > size)
            return EPROTO;
        const TMessage message{header.nlmsg_type, header.nlmsg_flags, data + kHeaderLen,
                               header.nlmsg_len - kHeaderLen};
        // The step is clamped to what is left, so an unpadded last message still ends the walk.
        // For example, nlmsg_len 22 aligns to 24, but with only 22 bytes left the step is 22.
        const std::size_t step = std::min(TMessage::Align(header.nlmsg_len), size);
        data += step;
        size -= step;
        // The pointer has already moved past this message, so skipping it here cannot loop on the
        // same bytes.
        if (header.nlmsg_seq != sequence)
            continue; // a late answer to an earlier request
        if (header.nlmsg_type == NLMSG_ERROR || header.nlmsg_type == NLMSG_DONE) {
            // Both carry an error number (0 for an acknowledgement or a clean
            // end); an error message too short to hold one is no success.
            int error = 0;
            if (message.len >= sizeof error)
                std::memcpy(&error, message.body, sizeof error);
            else if (header.nlmsg_type == NLMSG_ERROR)
                return EPROTO;
            // The kernel stores the error as a negative errno, so -13 comes back as 13.
            return error < 0 ? -error : 0;
        }
        // Control types below NLMSG_MIN_TYPE, such as no-op messages, are never passed on.
        if (header.nlmsg_type >= NLMSG_MIN_TYPE)
            onMessage(message);
    }
    // -1 tells Exchange to read another datagram.
    return -1;
}

TAttrs::TAttrs(const u8* data, std::size_t len)
{
    // A null pointer or a tail shorter than a header ends the walk. A bad length stops parsing but
    // keeps the attributes already read.
    while (data && len >= kAttrHeaderLen) {
        u16 attrLen;
        u16 type;
        std::memcpy(&attrLen, data, 2);
        std::memcpy(&type, data + 2, 2);
        if (attrLen < kAttrHeaderLen || attrLen > len)
            break;
        // The mask strips the flag bits from the type, so Find matches on the plain type number.
        m_Attrs.push_back({static_cast<u16>(type & NLA_TYPE_MASK), data + kAttrHeaderLen, attrLen - kAttrHeaderLen});
        const std::size_t step = std::min(TMessage::Align(attrLen), len);
        data += step;
        len -= step;
    }
}

// When a type appears twice, the first occurrence wins.
const TAttr* TAttrs::Find(u16 type) const
{
    for (const TAttr& attr : m_Attrs)
        if (attr.type == type)
            return &attr;
    return nullptr;
}

bool TAttrs::GetIp(u16 type, u32& ip) const
{
    const TAttr* attr = Find(type);
    if (!attr || attr->len < 4)
        return false;
    // Only the first four bytes are read, converted from network order.
    ip = GetBE32(attr->data);
    return true;
}

bool TAttrs::GetU32(u16 type, u32& value) const
{
    const TAttr* attr = Find(type);
    if (!attr || attr->len < sizeof value)
        return false;
    std::memcpy(&value, attr->data, sizeof value);
    return true;
}

bool TAttrs::GetU8(u16 type, u8& value) const
{
    const TAttr* attr = Find(type);
    if (!attr || attr->len < 1)
        return false;
    value = attr->data[0];
    return true;
}

// The body is padded to a multiple of 4 and zero-filled. nlmsg_len and nlmsg_seq stay zero here,
// because Exchange sets them.
TRequest::TRequest(u16 type, u16 flags, const void* fixed, std::size_t len)
    : m_Bytes(kHeaderLen + TMessage::Align(len), 0)
{
    nlmsghdr header{};
    header.nlmsg_type = type;
    header.nlmsg_flags = static_cast<u16>(NLM_F_REQUEST | flags);
    std::memcpy(m_Bytes.data(), &header, kHeaderLen);
    std::memcpy(m_Bytes.data() + kHeaderLen, fixed, len);
}

void TRequest::AddAttr(u16 type, const void* data, std::size_t len)
{
    const std::size_t at = m_Bytes.size();
    // The recorded length excludes padding, but the vector grows by the padded size. A 4-byte
    // payload gives attrLen 8 and adds 8 bytes; a 5-byte payload gives attrLen 9 and adds 12.
    m_Bytes.resize(at + TMessage::Align(kAttrHeaderLen + len), 0);
    const u16 attrLen = static_cast<u16>(kAttrHeaderLen + len);
    std::memcpy(m_Bytes.data() + at, &attrLen, 2);
    std::memcpy(m_Bytes.data() + at + 2, &type, 2);
    std::memcpy(m_Bytes.data() + at + kAttrHeaderLen, data, len);
}

int Exchange(const TRequest& request, const std::function<void(const TMessage&)>& onMessage)
{
    TSocket sock;
    if (sock.Fd() < 0)
        return errno;
    // Without this timeout, a silent kernel would block recvfrom forever. With it, the wait fails
    // after two seconds and that errno is returned.
    const timeval timeout{kReceiveTimeoutSeconds, 0};
    if (setsockopt(sock.Fd(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0)
        return errno;

    // Works on a copy so the const request is left untouched.
    std::vector<u8> bytes = request.Bytes();
    const u32 sequence = g_sequence++;
    nlmsghdr header;
    std::memcpy(&header, bytes.data(), kHeaderLen);
    header.nlmsg_len = static_cast<u32>(bytes.size());
    header.nlmsg_seq = sequence;
    std::memcpy(bytes.data(), &header, kHeaderLen);

    // nl_pid 0 addresses the kernel.
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (sendto(sock.Fd(), bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&kernel),
               sizeof kernel) < 0)
        return errno;

    std::vector<u8> buffer(kReceiveBuffer);
    for (;;) {
        sockaddr_nl from{};
        socklen_t fromLen = sizeof from;
        // MSG_TRUNC makes recvfrom return the full datagram length even when it exceeds the
        // buffer, which the check below turns into EMSGSIZE.
        const ssize_t got = recvfrom(sock.Fd(), buffer.data(), buffer.size(), MSG_TRUNC,
                                     reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (static_cast<std::size_t>(got) > buffer.size())
            return EMSGSIZE;
        if (from.nl_pid != 0)
            continue; // only the kernel answers requests
        const int result = ReadDatagram(buffer.data(), static_cast<std::size_t>(got), sequence, onMessage);
        // Keeps receiving until a datagram ends the reply or the kernel reports an error.
        if (result >= 0)
            return result;
    }
}

// For example, EPERM from a neighbour deletion without privilege becomes kNetAccessDenied, while a
// receive timeout falls to kNetFailed.
int ToNetError(int error)
{
    switch (error) {
    case 0:
        return kNetOk;
    case EPERM:
    case EACCES:
        return kNetAccessDenied;
    case EOPNOTSUPP:
    case EAFNOSUPPORT:
    case EPROTONOSUPPORT:
        return kNetNotSupported;
    default:
        return kNetFailed;
    }
}

} // namespace Vesk::Netlink

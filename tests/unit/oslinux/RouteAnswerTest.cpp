// The answer to a route question read from crafted kernel datagrams: the
// route kinds the kernel answers with, the errors that mean "no route", and
// replies whose lengths do not hold what they claim.
#include "platform/linux/RouteAnswer.h"

#include <gtest/gtest.h>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cerrno>

namespace {

using namespace Vesk;

using TBytes = std::vector<u8>;

// The sequence number the reader waits for; messages carrying another number are passed over.
constexpr u32 kSequence = 41;

void Append(TBytes& to, const void* data, std::size_t len)
{
    const auto* p = static_cast<const u8*>(data);
    to.insert(to.end(), p, p + len);
}

// Rounds the size up with Netlink::TMessage::Align and fills the gap with zeros.
void Pad(TBytes& bytes) { bytes.resize(Netlink::TMessage::Align(bytes.size()), 0); }

// One attribute; lenChange alters the length it claims without changing
// what follows.
TBytes Attr(u16 type, const TBytes& payload, int lenChange = 0)
{
    // Four header bytes plus the payload, shifted by lenChange. An interface attribute claims 8,
    // but with lenChange 8 it claims 16 while only 8 bytes follow.
    const u16 len = static_cast<u16>(4 + static_cast<int>(payload.size()) + lenChange);
    TBytes out;
    Append(out, &len, 2);
    Append(out, &type, 2);
    out.insert(out.end(), payload.begin(), payload.end());
    Pad(out);
    return out;
}

// The interface index is in host byte order; Address below writes big-endian with PutBE32.
TBytes Oif(u32 index) { return TBytes(reinterpret_cast<const u8*>(&index), reinterpret_cast<const u8*>(&index) + 4); }

TBytes Address(u32 ip)
{
    TBytes out(4);
    PutBE32(out.data(), ip);
    return out;
}

TBytes RouteBody(unsigned char type, const std::vector<TBytes>& attrs)
{
    // A route to one IPv4 host, prefix length 32, of the given kind; it is padded before the
    // attributes follow.
    rtmsg fixed{};
    fixed.rtm_family = AF_INET;
    fixed.rtm_dst_len = 32;
    fixed.rtm_type = type;
    TBytes out;
    Append(out, &fixed, sizeof fixed);
    Pad(out);
    for (const TBytes& a : attrs)
        out.insert(out.end(), a.begin(), a.end());
    return out;
}

// One netlink message; lenChange alters the length its header claims.
TBytes Message(u16 type, const TBytes& body, u32 sequence = kSequence, int lenChange = 0)
{
    nlmsghdr header{};
    // Covers the header and body before padding; a lenChange of 64 claims 64 bytes the datagram
    // does not hold.
    header.nlmsg_len = static_cast<u32>(static_cast<int>(sizeof header + body.size()) + lenChange);
    header.nlmsg_type = type;
    header.nlmsg_seq = sequence;
    TBytes out;
    Append(out, &header, sizeof header);
    out.insert(out.end(), body.begin(), body.end());
    Pad(out);
    return out;
}

TBytes Route(unsigned char type, const std::vector<TBytes>& attrs)
{
    return Message(RTM_NEWROUTE, RouteBody(type, attrs));
}

// The kernel's error message (0: the acknowledgement), its request header after it.
TBytes Error(int error)
{
    // Stored negated, as the kernel sends it: Error(ENETUNREACH) holds -ENETUNREACH, and Error(0)
    // is the plain acknowledgement.
    const int value = -error;
    TBytes body;
    Append(body, &value, sizeof value);
    // A zeroed copy of the request header, as the kernel puts after the error number.
    body.resize(body.size() + sizeof(nlmsghdr), 0);
    return Message(NLMSG_ERROR, body);
}

// Puts several messages into one datagram.
TBytes Join(const std::vector<TBytes>& parts)
{
    TBytes out;
    for (const TBytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct TCase {
    const char* name;
    std::vector<TBytes> datagrams;
    int result;
    // ifIndex and nextHop are checked only when result is kNetOk.
    u32 ifIndex = 0;
    u32 nextHop = 0;
};

// Reads the datagrams as the exchange does; one that leaves the answer
// unfinished is followed by the receive timeout.
int Answer(const std::vector<TBytes>& datagrams, TRouteRow& row)
{
    Netlink::TRouteAnswer answer;
    // Stays EAGAIN when no datagram finishes the exchange, as with no datagrams or a route without
    // its ack.
    int error = EAGAIN;
    for (const TBytes& d : datagrams) {
        const int read =
            Netlink::ReadDatagram(d.data(), d.size(), kSequence, [&](const Netlink::TMessage& m) { answer.Take(m); });
        // A non-negative return means the exchange ended; it becomes the error handed to Result.
        if (read >= 0) {
            error = read;
            break;
        }
    }
    return answer.Result(error, row);
}

TEST(RouteAnswer, ReadsTheRouteOrNoRouteAndRejectsWhatDoesNotHold)
{
    const u32 gateway = 0x0A000001; // 10.0.0.1
    const TBytes ack = Error(0);
    // Datagrams come in the order the kernel sends them: the route reply, then the ack, either
    // apart or joined into one.
    const TCase cases[] = {
        {"gateway route",
         {Route(RTN_UNICAST, {Attr(RTA_OIF, Oif(3)), Attr(RTA_GATEWAY, Address(gateway))}), ack},
         kNetOk,
         3,
         gateway},
        {"direct route, reply and ack in one datagram",
         {Join({Route(RTN_UNICAST, {Attr(RTA_DST, Address(0x0A000009)), Attr(RTA_OIF, Oif(4))}), ack})},
         kNetOk,
         4,
         0},
        {"local route", {Route(RTN_LOCAL, {Attr(RTA_OIF, Oif(1))}), ack}, kNetOk, 1, 0},
        {"a late answer to an earlier question is passed over",
         {Join({Message(RTM_NEWROUTE, RouteBody(RTN_UNICAST, {Attr(RTA_OIF, Oif(9))}), kSequence - 1),
                Route(RTN_UNICAST, {Attr(RTA_OIF, Oif(2))})}),
          ack},
         kNetOk,
         2,
         0},
        {"network unreachable", {Error(ENETUNREACH)}, kNetNoRoute},
        {"unreachable route", {Error(EHOSTUNREACH)}, kNetNoRoute},
        {"prohibit route", {Error(EACCES)}, kNetNoRoute},
        {"blackhole route", {Error(EINVAL)}, kNetNoRoute},
        {"blackhole route type in the reply", {Route(RTN_BLACKHOLE, {Attr(RTA_OIF, Oif(1))}), ack}, kNetNoRoute},
        {"other kernel error", {Error(ENOBUFS)}, kNetFailed},
        {"acknowledged without a route", {ack}, kNetFailed},
        {"no answer at all", {}, kNetFailed},
        {"route message without the ack", {Route(RTN_UNICAST, {Attr(RTA_OIF, Oif(3))})}, kNetFailed},
        {"no interface", {Route(RTN_UNICAST, {Attr(RTA_GATEWAY, Address(gateway))}), ack}, kNetFailed},
        {"interface cut short", {Route(RTN_UNICAST, {Attr(RTA_OIF, {3, 0})}), ack}, kNetFailed},
        {"gateway cut short",
         {Route(RTN_UNICAST, {Attr(RTA_OIF, Oif(3)), Attr(RTA_GATEWAY, {10, 0})}), ack},
         kNetFailed},
        {"interface claiming more than the message holds",
         {Route(RTN_UNICAST, {Attr(RTA_OIF, Oif(3), 8)}), ack},
         kNetFailed},
        {"route header cut short", {Message(RTM_NEWROUTE, {AF_INET, 32}), ack}, kNetFailed},
        {"message claiming more than the datagram holds",
         {Message(RTM_NEWROUTE, RouteBody(RTN_UNICAST, {Attr(RTA_OIF, Oif(3))}), kSequence, 64), ack},
         kNetFailed},
        {"ack too short for its error number",
         {Route(RTN_UNICAST, {Attr(RTA_OIF, Oif(3))}), Message(NLMSG_ERROR, {0, 0})},
         kNetFailed},
    };
    for (const TCase& c : cases) {
        TRouteRow row;
        // Preset so a failing case can show that nothing was written.
        row.ifIndex = 77;
        EXPECT_EQ(Answer(c.datagrams, row), c.result) << c.name;
        if (c.result == kNetOk) {
            EXPECT_EQ(row.ifIndex, c.ifIndex) << c.name;
            EXPECT_EQ(row.nextHop, c.nextHop) << c.name;
            EXPECT_EQ(row.type, c.nextHop ? kRouteIndirect : kRouteDirect) << c.name;
        } else {
            EXPECT_EQ(row.ifIndex, 77u) << c.name << ": the row is left as it was";
        }
    }
}

} // namespace

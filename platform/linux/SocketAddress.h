// The socket address of an IPv4 address and UDP port given in host order.
#pragma once

#include "protocol/VeskTypes.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace Vesk {

inline sockaddr_in SocketAddress(u32 ip, u16 port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(ip);
    a.sin_port = htons(port);
    return a;
}

} // namespace Vesk

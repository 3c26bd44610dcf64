#include "tests/sim/SimNetwork.h"

#include "protocol/VeskSession.h"

namespace VeskSim {

TSimSwitch& TSimNetwork::Add(const Vesk::TMacAddr& mac, u32 ip, TSimModel model)
{
    m_Switches.push_back(std::make_unique<TSimSwitch>(mac, ip, std::move(model)));
    return *m_Switches.back();
}

TSimSwitch* TSimNetwork::FindByIp(u32 ip)
{
    for (auto& sw : m_Switches)
        if (sw->Ip() == ip)
            return sw.get();
    return nullptr;
}

TSimSwitch* TSimNetwork::FindByMac(const Vesk::TMacAddr& mac)
{
    for (auto& sw : m_Switches)
        if (sw->Mac() == mac)
            return sw.get();
    return nullptr;
}

bool TSimNetwork::Reaches(u32 ip, u32 address, u32 netmask)
{
    if (ip == address || ip == 0xFFFFFFFF)
        return true;
    // The broadcast address of the switch's subnet or of any wider one.
    for (u32 mask = netmask; mask != 0; mask <<= 1)
        if (ip == (address | ~mask))
            return true;
    return false;
}

void TSimNetwork::Send(u32 ip, const u8* datagram, std::size_t size, u32 sender)
{
    // Index loop: a handler may not add switches, but stay safe if one does.
    for (std::size_t i = 0; i < m_Switches.size(); ++i) {
        TSimSwitch& sw = *m_Switches[i];
        if (!Reaches(ip, sw.Ip(), sw.netmask))
            continue;
        // Handled first: a request may change the address the reply comes from.
        std::vector<TDatagram> replies = sw.Handle(datagram, size, sender);
        Queue(sw.Ip(), std::move(replies));
    }
}

void TSimNetwork::Queue(u32 from, std::vector<TDatagram> replies)
{
    for (TDatagram& d : replies)
        m_Queue.push_back(TQueued{from, std::move(d)});
}

std::size_t TSimNetwork::Pump(std::size_t limit)
{
    return Deliver([](u32 from, TDatagram& d) { Vesk::DispatchDatagram(from, static_cast<u16>(d.size()), d.data()); },
                   limit);
}

std::size_t TSimNetwork::Deliver(const TSink& sink, std::size_t limit)
{
    std::size_t delivered = 0;
    while (delivered < limit && !m_Queue.empty()) {
        TQueued next = std::move(m_Queue.front());
        m_Queue.pop_front();
        ++delivered;
        if (next.datagram.size() > 0xFFFF)
            continue; // cannot travel as one UDP datagram
        sink(next.from, next.datagram);
    }
    return delivered;
}

void TSimNetwork::ReleaseHeld()
{
    for (auto& sw : m_Switches)
        Queue(sw->Ip(), sw->ReleaseHeld());
}

} // namespace VeskSim

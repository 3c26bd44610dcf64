// Why a selected switch gets nothing from a write, told in one order on
// every page: what its model lacks first (another port count, another
// number of groups, a port it does not have), since no Refresh mends it;
// then a lock (its own read shows the other protocol on); then a read the
// write needs that is not in (the lock's own read or the page's). A page
// states every check that applies to it, in any order, and names the
// switch by Cause().
#pragma once

#include "protocol/VeskDevice.h"

#include <QString>

namespace Pages {

// What a switch's own read says of a protocol.
enum class TOwnRead { NotRead, Off, On };

// kLeftOtherPortCount when the switch's model has another port count than
// `ports`, else empty.
QString OtherPortCount(const Vesk::TDevice* device, int ports);

class TLeaveCauses {
public:
    // A cause in the switch's model, empty when the model fits; the first
    // one given that is not empty is named.
    TLeaveCauses& Model(const QString& cause);
    // The block is sized for `ports` ports.
    TLeaveCauses& Ports(const Vesk::TDevice* device, int ports);
    // The switch's own read of the protocol that keeps the write off it;
    // when it shows the protocol on, the cause is "its <protocol> is on",
    // worded alike on every page.
    TLeaveCauses& Lock(TOwnRead read, const QString& protocol);
    // Whether the switch's own read that the write needs is in.
    TLeaveCauses& Read(bool in);
    template <class P>
    TLeaveCauses& Read(const P* own)
    {
        return Read(own != nullptr);
    }

    // The cause to name, empty when the switch may be written.
    QString Cause() const;

private:
    QString m_Model;
    QString m_Lock;
    bool m_NotRead = false;
};

} // namespace Pages

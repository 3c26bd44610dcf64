// Sends to each selected switch a record built on that switch's own read, so
// each keeps what the operator did not change. A switch whose read P is not
// in has nothing to build on and gets nothing.
#pragma once

#include "pages/common/ValidProperty.h"

#include "protocol/VeskDevice.h"
#include "protocol/VeskSession.h"

#include <memory>

namespace Pages {

// `make(own)` returns the session, with its data, for the switch whose read
// is `own`; null sends nothing to it. Returns the number started.
template <class P, class Make>
int SendOnOwnRead(const Vesk::TDeviceList& devices, Make make)
{
    int count = 0;
    for (Vesk::TDevice* device : devices)
        if (const P* own = ValidProperty<P>(device))
            if (auto session = make(*own); session && Vesk::TSession::Start(std::move(session), device, nullptr))
                ++count;
    return count;
}

// A session S holding `record`.
template <class S, class D>
std::unique_ptr<S> SessionWith(const D& record)
{
    auto session = std::make_unique<S>();
    session->SetData(record);
    return session;
}

// The value a switch receives for a field the page shows from the target's
// read: the shown value when the operator changed it, else its own.
template <class T>
T ChangedOr(const T& shown, const T& targetRead, const T& own)
{
    return shown != targetRead ? shown : own;
}

} // namespace Pages

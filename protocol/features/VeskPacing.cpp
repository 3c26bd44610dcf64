/*
 * Books send slots for paced sessions, using a steady millisecond clock unless another clock is
 * passed in.
 */
#include "protocol/features/VeskPacing.h"

#include <algorithm>
#include <chrono>

namespace Vesk {

TPacer::TPacer(u32 gapMs, TClock clock) : m_Gap(gapMs), m_Clock(std::move(clock))
{
    if (!m_Clock)
        m_Clock = [] {
            return static_cast<u64>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
        };
}

u32 TPacer::NextDelay()
{
    const u64 now = m_Clock();
    if (!m_Used) {
        m_Used = true;
        m_LastSlot = now;
        return 0;
    }
    // With a 1000 ms gap: a booking at 5000 gets 5000 (wait 0), one at 5200 gets 6200 (wait 1000),
    // and one at 5300 gets 7200 (wait 1900).
    m_LastSlot = std::max(now, m_LastSlot) + m_Gap;
    return static_cast<u32>(m_LastSlot - now);
}

} // namespace Vesk

/*
 * Builds the switch names and multi-switch messages a page shows after a write, and tracks written
 * sessions until their reports arrive. TWriteFollow keeps three views of the waiting writes (by
 * session, by switch MAC and a count per send), which Add, Take and TakeAll update together.
 * m_Reached remembers the switches a send already reached, but only while that send still has
 * writes waiting.
 */
#include "pages/common/SelectedSend.h"

#include "pages/common/AddressText.h"
#include "pages/common/PageMessages.h"

#include <QStringList>

#include <algorithm>

namespace Pages {

QString SwitchName(const Vesk::TDevice* device)
{
    if (!device)
        return QString();
    const QString ip = DottedIp(device->GetIp());
    const QString name = QString::fromStdString(device->GetName());
    // A switch without a name is shown by its IP alone.
    return name.isEmpty() ? ip : QString("%1 (%2)").arg(name, ip);
}

namespace {

TListText Listed(const QString& one, const QString& several, const std::vector<TNamedOutcome>& outcomes)
{
    // No outcomes give an empty TListText, which Empty() reports.
    if (outcomes.empty())
        return {};
    // The one-switch form fills %1 with the name and %2 with the cause, and needs no details.
    if (outcomes.size() == 1)
        return {one.arg(outcomes.front().name, outcomes.front().what), QString()};
    // A box taller than the screen hides its button: the text names the
    // first few, the details (a scrolling area) every one.
    QStringList all;
    all.reserve(static_cast<qsizetype>(outcomes.size()));
    for (const TNamedOutcome& outcome : outcomes)
        all << QString("%1: %2").arg(outcome.name, outcome.what);
    // With 20 outcomes the text is the heading, 15 lines and "and 5 more", and the details hold
    // all 20 lines.
    const qsizetype shown = std::min<qsizetype>(all.size(), kListedInText);
    QStringList lines{several};
    lines << all.mid(0, shown);
    if (all.size() > shown) {
        lines << QString("and %1 more").arg(all.size() - shown);
        return {lines.join('\n'), all.join('\n')};
    }
    return {lines.join('\n'), QString()};
}

// The same, headed by the page the outcomes came from.
TListText OfPage(const QString& page, const QString& one, const QString& several,
                 const std::vector<TNamedOutcome>& outcomes)
{
    TListText text = Listed(one, several, outcomes);
    if (!text.Empty())
        text.text = QString("%1: %2").arg(page, text.text);
    return text;
}

} // namespace

QString LeftNoPort(int port) { return QString("its model has no port %1").arg(port); }

TListText LeftOutText(const std::vector<TNamedOutcome>& leftOut)
{
    return Listed(QStringLiteral("Nothing was sent to %1: %2."), QStringLiteral("Nothing was sent to these switches:"),
                  leftOut);
}

TListText FailedWritesText(const QString& page, const std::vector<TNamedOutcome>& failed)
{
    return OfPage(page, QStringLiteral("the change was not confirmed by %1: %2."),
                  QStringLiteral("the change was not confirmed by these switches:"), failed);
}

TListText CutRunText(const QString& page, const std::vector<TNamedOutcome>& cut)
{
    return OfPage(page, QStringLiteral("not finished on %1: %2."), QStringLiteral("not finished on these switches:"),
                  cut);
}

QString WriteStatusText(Vesk::u16 status)
{
    // A switch that did not answer may still have made the change.
    if (status == Vesk::kStatusTimeout)
        return QStringLiteral("no answer came (Timeout); the change may have been made");
    const QString code = ErrorText(status);
    if (status == Vesk::kStatusNotLoggedIn)
        return QString("refused, %1 (not logged in)").arg(code);
    return QString("refused, %1").arg(code);
}

void TWriteFollow::Add(Vesk::u64 session, const Vesk::TMacAddr& mac, int send)
{
    // A session added twice keeps its first entry and is not counted again.
    if (!m_Waiting.emplace(session, TWaiting{mac, send}).second)
        return;
    m_BySwitch[mac.ToU64()].push_back(session);
    ++m_PerSend[send];
}

void TWriteFollow::Ended(int send)
{
    const auto it = m_PerSend.find(send);
    // When the send's last waiting write ends, its count and its reached set are removed, so
    // Waits(send) turns false.
    if (it != m_PerSend.end() && --it->second == 0) {
        m_PerSend.erase(it);
        m_Reached.erase(send);
    }
}

int TWriteFollow::Take(Vesk::u64 session)
{
    const auto found = m_Waiting.find(session);
    if (found == m_Waiting.end())
        return 0;
    // Copied before the erase, which invalidates found.
    const TWaiting waiting = found->second;
    m_Waiting.erase(found);
    const auto sw = m_BySwitch.find(waiting.mac.ToU64());
    if (sw != m_BySwitch.end()) {
        auto& sessions = sw->second;
        sessions.erase(std::remove(sessions.begin(), sessions.end(), session), sessions.end());
        if (sessions.empty())
            m_BySwitch.erase(sw);
    }
    // Recorded before Ended, which removes the set again if this was the send's last waiting
    // write.
    m_Reached[waiting.send].insert(waiting.mac.ToU64());
    Ended(waiting.send);
    return waiting.send;
}

std::vector<TWriteFollow::TGone> TWriteFollow::TakeAll(const Vesk::TMacAddr& mac)
{
    std::vector<TGone> gone;
    const auto sw = m_BySwitch.find(mac.ToU64());
    if (sw == m_BySwitch.end())
        return gone;
    // The switch's entry is taken out whole before the loop erases each of its sessions from
    // m_Waiting.
    const std::vector<Vesk::u64> sessions = std::move(sw->second);
    m_BySwitch.erase(sw);
    for (Vesk::u64 session : sessions) {
        const auto found = m_Waiting.find(session);
        if (found == m_Waiting.end())
            continue;
        const int send = found->second.send;
        m_Waiting.erase(found);
        const bool sent = !Vesk::EndedUnsent(session);
        // Several sessions of one send merge into one entry, which counts as sent if any of them
        // went out.
        const auto same = std::find_if(gone.begin(), gone.end(), [send](const TGone& g) { return g.send == send; });
        if (same != gone.end()) {
            same->sent = same->sent || sent;
        } else {
            const auto reached = m_Reached.find(send);
            // A new entry also counts as sent when an earlier write of the same send already
            // reached this switch by its report.
            gone.push_back({send, sent || (reached != m_Reached.end() && reached->second.count(mac.ToU64()) != 0)});
        }
        Ended(send);
    }
    return gone;
}

} // namespace Pages

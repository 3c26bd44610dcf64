// What a page sends to the switches selected in the tree. Every page writes
// through TPage::SendEach or the forms built on it (SendToSelected, SendOwn),
// so all of them follow one rule:
//  - what the page shows goes to every selected switch as shown, the same
//    block to all, touched or not (a value of the shown switch that no
//    control can show exactly goes back as that switch's bytes until the
//    operator edits it, so the shown switch round-trips byte for byte);
//    an access list is one value the page shows as a whole: its entries
//    out of sight go as the shown switch holds them, never a switch's own;
//  - what the page does not show (ports hidden as "Port.XX", trunk groups
//    another page sets, record bytes no control shows) comes from each
//    switch's own read, never from the shown switch; a switch that needs
//    its own read and has none gets nothing;
//  - the checks run on what is shown; a clash that only a switch's own
//    hidden values make leaves that switch out;
//  - a port mask or index means the same port on every model: a switch
//    whose model lacks a port the block names gets nothing;
//  - every switch left out (not logged in, not read, another model, a port
//    it lacks, a clash of its own) is named with the cause in one message,
//    after the others were sent; a write a switch refuses or never answers
//    is named too.
// A new page builds its block from its controls and calls SendToSelected;
// when the block carries values the page does not show, SendOwn puts the
// shown values over each switch's own read.
#pragma once

#include "pages/common/ValidProperty.h"

#include "protocol/VeskDevice.h"
#include "protocol/VeskSession.h"

#include <QString>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Pages {

// Why a switch got nothing.
inline const QString kLeftNotLoggedIn = QStringLiteral("not logged in");
inline const QString kLeftNotRead = QStringLiteral("its settings were not read; Refresh, then apply again");
inline const QString kLeftOtherPortCount = QStringLiteral("its model has another port count");
inline const QString kLeftOtherSecureIpCount = QStringLiteral("its model has another number of secure IP addresses");
inline const QString kLeftNotSent = QStringLiteral("Fail to send request");
// The block names a port (1-based number) the switch's model does not have.
QString LeftNoPort(int port);

// One switch's share of a write: the sessions to start on it (a table that
// goes in packets takes several), or why it gets none.
struct TWriteFor {
    std::vector<std::unique_ptr<Vesk::TSession>> sessions;
    QString leftOut;

    TWriteFor() = default;
    explicit TWriteFor(std::unique_ptr<Vesk::TSession> session) { sessions.push_back(std::move(session)); }
};

// A session S holding the data (none for a command without data).
template <class S, class... D>
TWriteFor WriteOf(const D&... data)
{
    auto session = std::make_unique<S>();
    if constexpr (sizeof...(D) > 0)
        session->SetData(data...);
    return TWriteFor(std::move(session));
}

inline TWriteFor LeaveOut(QString why)
{
    TWriteFor none;
    none.leftOut = std::move(why);
    return none;
}

// A switch as messages name it: "sw-01:02 (10.77.0.2)".
QString SwitchName(const Vesk::TDevice* device);

// A switch named with what happened to it, as the message lists it.
struct TNamedOutcome {
    QString name;
    QString what;
};

// A message that may list many switches: the text the box shows, at most
// kListedInText of them and then "and N more", and the whole list for the
// box's details (empty when the text lists every switch).
struct TListText {
    QString text;
    QString details;
    bool Empty() const { return text.isEmpty(); }
};
inline constexpr int kListedInText = 15;

// "Nothing was sent to <switch>: <cause>." for one, a line per switch for
// several; empty for none.
TListText LeftOutText(const std::vector<TNamedOutcome>& leftOut);
// "<page>: the change was not confirmed by <switch>: <cause>." for one, a
// line per switch for several; empty for none. The page is named since the
// operator may have moved on since.
TListText FailedWritesText(const QString& page, const std::vector<TNamedOutcome>& failed);
// "<page>: not finished on <switch>: <what became of it>." for one, a line
// per switch for several: a run of transfers or saves cut short.
TListText CutRunText(const QString& page, const std::vector<TNamedOutcome>& cut);
// Why a write was not confirmed: no answer (it may have been made), a
// refusal with its status, or the switch deleted by a Discovery first,
// after the write went out or before it did.
QString WriteStatusText(Vesk::u16 status);
inline const QString kWriteGone =
    QStringLiteral("removed by Discovery before it answered; the change may have been made");
inline const QString kWriteGoneUnsent = QStringLiteral("removed by Discovery before it was sent; nothing was changed");

// The writes a page started and still waits to hear of, each by the serial
// of the session that carries it and with the number of the send it was
// part of: that session's report ends it, as failed when its status is not
// 0. Two writes of one command to one switch end by their own reports.
class TWriteFollow {
public:
    void Add(Vesk::u64 session, const Vesk::TMacAddr& mac, int send);
    // The send of the write that the session's report ends (it waits no
    // longer), or 0 when that session carries none of them.
    int Take(Vesk::u64 session);
    // A send's writes to a switch that a Discovery deleted: whether any of
    // them had gone out to it (else nothing of the send reached it).
    struct TGone {
        int send;
        bool sent;
    };
    // Ends every write waiting on the switch, once its live sessions were
    // ended and before it is deleted: one entry per send, in the order they
    // were started. A write ended unsent (Vesk::EndedUnsent) never reached
    // the switch; one that waited on its answer, or one of the same send
    // that ended by its report before, did.
    std::vector<TGone> TakeAll(const Vesk::TMacAddr& mac);
    bool Empty() const { return m_Waiting.empty(); }
    // Whether a write of the send still waits.
    bool Waits(int send) const { return m_PerSend.count(send) != 0; }

private:
    struct TWaiting {
        Vesk::TMacAddr mac;
        int send;
    };
    void Ended(int send);
    std::unordered_map<Vesk::u64, TWaiting> m_Waiting;
    std::unordered_map<Vesk::u64, std::vector<Vesk::u64>> m_BySwitch; // MAC -> sessions
    std::unordered_map<int, int> m_PerSend;                           // send -> writes waiting
    // send -> the switches a write of it reached (it ended by its report)
    // while others of the send still wait.
    std::unordered_map<int, std::unordered_set<Vesk::u64>> m_Reached;
};

} // namespace Pages

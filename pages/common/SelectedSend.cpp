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
    return name.isEmpty() ? ip : QString("%1 (%2)").arg(name, ip);
}

namespace {

QString Listed(const QString& one, const QString& several, const std::vector<TNamedOutcome>& outcomes)
{
    if (outcomes.empty())
        return QString();
    if (outcomes.size() == 1)
        return one.arg(outcomes.front().name, outcomes.front().what);
    QStringList lines{several};
    for (const TNamedOutcome& outcome : outcomes)
        lines << QString("%1: %2").arg(outcome.name, outcome.what);
    return lines.join('\n');
}

} // namespace

QString LeftNoPort(int port) { return QString("its model has no port %1").arg(port); }

QString LeftOutText(const std::vector<TNamedOutcome>& leftOut)
{
    return Listed(QStringLiteral("Nothing was sent to %1: %2."), QStringLiteral("Nothing was sent to these switches:"),
                  leftOut);
}

QString FailedWritesText(const QString& page, const std::vector<TNamedOutcome>& failed)
{
    const QString text = Listed(QStringLiteral("the change was not made on %1: %2"),
                                QStringLiteral("the change was not made on these switches:"), failed);
    return text.isEmpty() ? text : QString("%1: %2").arg(page, text);
}

QString WriteStatusText(Vesk::u16 status) { return status == Vesk::kStatusTimeout ? kRowTimeout : ErrorText(status); }

int TWriteFollow::Take(const Vesk::TDevice* device, Vesk::u16 command)
{
    if (!device)
        return 0;
    const auto found = std::find_if(m_Waiting.begin(), m_Waiting.end(), [&](const TWaiting& w) {
        return w.command == command && w.mac == device->GetMac();
    });
    if (found == m_Waiting.end())
        return 0;
    const int send = found->send;
    m_Waiting.erase(found);
    return send;
}

} // namespace Pages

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

QString FailedWritesText(const std::vector<TNamedOutcome>& failed)
{
    return Listed(QStringLiteral("The change was not made on %1: %2"),
                  QStringLiteral("The change was not made on these switches:"), failed);
}

QString WriteStatusText(Vesk::u16 status) { return status == Vesk::kStatusTimeout ? kRowTimeout : ErrorText(status); }

bool TWriteFollow::Take(const Vesk::TDevice* device, Vesk::u16 command)
{
    if (!device)
        return false;
    const auto found = std::find(m_Waiting.begin(), m_Waiting.end(), std::make_pair(device->GetMac(), command));
    if (found == m_Waiting.end())
        return false;
    m_Waiting.erase(found);
    return true;
}

} // namespace Pages

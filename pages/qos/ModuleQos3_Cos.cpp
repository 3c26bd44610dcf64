/*
 * Shows the queue of each 802.1p priority in a grid of combo boxes and sends the whole map with
 * Apply. Refresh and Apply each list in m_Awaited the devices that will owe the map. Notify takes
 * a device off the list when the get command's answer, failure or time-out comes in. Fill reports
 * a failed retrieval only for an invalid map from a device no longer listed, so an empty map while
 * a read is outstanding stays silent.
 */
#include "pages/qos/ModuleQos3_Cos.h"

#include "pages/common/KeptChoice.h"
#include "pages/common/PageMessages.h"
#include "pages/qos/QosList.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskQos2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The queues a priority maps to, one item each.
int Queues() { return static_cast<int>(Qos::QueueNames().size()); }

} // namespace

TModuleQos3Cos::TModuleQos3Cos(const TPageContext& context) : TPage(context, "TModuleQos3Cos", "COS Settings")
{
    auto* strips = new QWidget(this);
    strips->setObjectName("m_Panel2");
    auto* grid = new QGridLayout(strips);
    // Priority p goes to grid row p/4, in columns 2*(p%4) and the one after. For example, priority
    // 5 lands in row 1, columns 2 and 3, so the priorities form rows of four label and combo
    // pairs.
    for (int priority = 0; priority < static_cast<int>(Vesk::kQosPriorities); ++priority) {
        auto* combo = new QComboBox(strips);
        combo->setObjectName(QString("m_Priority%1").arg(priority));
        combo->addItems(Qos::QueueNames());
        combo->setCurrentIndex(0);
        const QByteArray labelName = QString("m_Label1%1").arg(priority).toLatin1();
        QLabel* label = NewLabel(labelName.constData(), QString("%1.").arg(priority), combo, strips);
        grid->addWidget(label, priority / 4, 2 * (priority % 4));
        grid->addWidget(combo, priority / 4, 2 * (priority % 4) + 1);
        m_Strips.push_back({0, label, combo});
    }
    // Column 8 lies past the last pair and takes the spare width, which keeps the pairs packed to
    // the left.
    grid->setColumnStretch(8, 1);
    // The heading's buddy is the combo box of priority 0, so its mnemonic moves focus there.
    m_Label1 = NewLabel("m_Label1", "&COS/802.1p:", m_Strips.front().combo);
    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_Panel3");
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", bottom);
    MakeDefaultButton(m_Apply);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->addStretch(1);
    buttons->addWidget(m_Apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Label1);
    layout->addWidget(strips);
    layout->addStretch(1);
    layout->addWidget(bottom);

    AddGet<Vesk::TSessionQos3CosGet>(Vesk::kCmdQosCosGet);
    AddInputs({m_Label1});
    AddWriteInputs({m_Apply});
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

int TModuleQos3Cos::StartAwaited(const std::function<std::unique_ptr<Vesk::TSession>()>& make)
{
    int count = 0;
    for (Vesk::TDevice* device : TargetDevices())
        if (Vesk::TSession::Start(make(), device, nullptr)) {
            m_Awaited.insert(device->GetMac());
            ++count;
        }
    return count;
}

int TModuleQos3Cos::Refresh(bool)
{
    // The list is cleared first, so a device whose session fails to start this time is not left
    // listed from an earlier round.
    m_Awaited.clear();
    return StartAwaited([] { return std::make_unique<Vesk::TSessionQos3CosGet>(); });
}

void TModuleQos3Cos::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    // An answer, a failure or a time-out: the device no longer owes the map.
    if (code == Vesk::kCmdQosCosGet && device)
        m_Awaited.erase(device->GetMac());
    // The base handler runs after the erase, so whatever it does with this answer already sees the
    // device as answered.
    TPage::Notify(device, code, status);
}

void TModuleQos3Cos::Fill(Vesk::TDevice* target)
{
    if (!target)
        return;
    const auto* cos = Vesk::PeekProperty<Vesk::TPropertyQos3Cos>(target);
    const bool valid = cos && cos->valid;
    for (std::size_t priority = 0; priority < m_Strips.size(); ++priority)
        Pages::ShowChoice(m_Strips[priority].combo, Queues(), valid ? cos->map[priority] : 0);
    SetReadComplete(valid);
    // The failure message is shown only when the device owes nothing more.
    if (!valid && !m_Awaited.count(target->GetMac()))
        Message(Pages::kRetrieveFailed);
}

void TModuleQos3Cos::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    Vesk::TQosMapRecord record;
    for (std::size_t priority = 0; priority < m_Strips.size(); ++priority)
        record.map[priority] = static_cast<Vesk::u8>(Pages::ChosenValue(m_Strips[priority].combo, Queues()));
    // The same map to every selected switch; each answer asks for the map
    // again, which the switch then owes.
    SendEach([&](Vesk::TDevice* device) {
        // The device is listed as its write is built. The map read back after the write then
        // counts as awaited, and Fill stays silent until Notify sees that answer.
        m_Awaited.insert(device->GetMac());
        return Pages::WriteOf<Vesk::TSessionQos3CosSet>(record);
    });
}

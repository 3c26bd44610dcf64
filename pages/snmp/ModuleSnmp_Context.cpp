#include "pages/snmp/ModuleSnmp_Context.h"

#include "pages/common/PageMessages.h"
#include "pages/common/ValidProperty.h"

#include "protocol/features/VeskSnmpContext.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The name travels in a terminated field of 33 bytes.
constexpr int kNameBytes = static_cast<int>(Vesk::kSnmpNameWidth) - 1;

} // namespace

TModuleSnmpContext::TModuleSnmpContext(const TPageContext& context)
    : TPage(context, "TModuleSnmpContext", "SNMPv3 Context Table"), m_NameText(NewEdit("m_ContextName"), kNameBytes)
{
    m_ContextName = m_NameText.Edit();
    QLabel* label = NewLabel("m_Label1", "&Context Name", m_ContextName);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_ContextName, 0, 1);
    grid->addWidget(m_Apply, 1, 1, Qt::AlignLeft);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    AddInputs({label, m_ContextName});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionSnmpContextGet>(Vesk::kCmdSnmpContextGet);
    connect(m_ContextName, &QLineEdit::textEdited, this, [this] { EventOnContextNameChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleSnmpContext::Fill(Vesk::TDevice* target)
{
    m_NameText.Clear();
    if (!target)
        return;
    const auto* stored = Pages::ValidProperty<Vesk::TPropertySnmpContext>(target);
    if (stored)
        m_NameText.Show(stored->name);
    SetReadComplete(stored != nullptr);
    // Showing a name counts as its change: Apply is on after a fill exactly
    // when a name was set, and any edit turns it on.
    m_Apply->setEnabled(WriteAllowed() && !m_ContextName->text().isEmpty());
    if (!stored)
        Message(Pages::kRetrieveFailed);
}

void TModuleSnmpContext::EventOnContextNameChange() { m_Apply->setEnabled(WriteAllowed()); }

void TModuleSnmpContext::EventOnApplyClick()
{
    if (!WriteAllowed() || !m_Apply->isEnabled())
        return;
    // The name as read unless edited, to every switch alike.
    SendToSelected<Vesk::TSessionSnmpContextSet>(Vesk::TSnmpContextRecord{m_NameText.Bytes()});
}

#include "pages/snmp/ModuleSnmp_Context.h"

#include "pages/common/PageMessages.h"
#include "pages/common/ValidProperty.h"

#include "protocol/features/VeskSnmpContext.h"

#include <QGridLayout>
#include <QLabel>

TModuleSnmpContext::TModuleSnmpContext(const TPageContext& context)
    : TPage(context, "TModuleSnmpContext", "SNMPv3 Context Table")
{
    m_ContextName = NewEdit("m_ContextName");
    QLabel* label = NewLabel("m_Label1", "&Context Name", m_ContextName);
    m_Apply = NewButton("m_Apply", "&Apply", nullptr);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_ContextName, 0, 1);
    grid->addWidget(m_Apply, 1, 1, Qt::AlignLeft);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    AddInputs({label, m_ContextName});
    AddGet<Vesk::TSessionSnmpContextGet>(Vesk::kCmdSnmpContextGet);
    connect(m_ContextName, &QLineEdit::textChanged, this, [this] { EventOnContextNameChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    m_Apply->setEnabled(false);
}

void TModuleSnmpContext::Fill(Vesk::TDevice* target)
{
    m_ContextName->clear();
    m_Apply->setEnabled(false);
    if (!target)
        return;
    // Setting the stored name counts as a change: Apply then sends it again.
    if (const auto* stored = Pages::ValidProperty<Vesk::TPropertySnmpContext>(target))
        m_ContextName->setText(QString::fromStdString(stored->name));
    else
        Message(Pages::kRetrieveFailed);
}

void TModuleSnmpContext::EventOnContextNameChange() { m_Apply->setEnabled(true); }

void TModuleSnmpContext::EventOnApplyClick()
{
    SendToSelected<Vesk::TSessionSnmpContextSet>(Vesk::TSnmpContextRecord{m_ContextName->text().toStdString()});
}

/*
 * The base of the single-list pages. It builds the list with a bottom panel of label, combo box
 * and Apply. Fill asks the subclass for the rows' values and for whether the read is complete.
 * Apply passes the list's bytes to the subclass's Send. The subclass registers its own get
 * sessions.
 */
#include "pages/qos/QosListPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Qos {

TQosListPage::TQosListPage(const TPageContext& context, const QString& className, const QString& title,
                           const TQosListShape& shape)
    : TPage(context, className, title)
{
    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_List = std::make_unique<TQosList>(this, bottom, shape);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", bottom);
    MakeDefaultButton(m_Apply);

    auto* row = new QHBoxLayout(bottom);
    row->addWidget(m_List->Label());
    row->addWidget(m_List->Combo());
    row->addStretch(1);
    row->addWidget(m_Apply);
    auto* layout = new QVBoxLayout(this);
    // The list takes stretch 1 and grows, while the bottom panel keeps its height.
    layout->addWidget(m_List->View(), 1);
    layout->addWidget(bottom);

    AddInputs({m_List->View()});
    AddWriteInputs({m_Apply});
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

TQosListPage::~TQosListPage() = default;

void TQosListPage::Fill(Vesk::TDevice* target)
{
    hide();
    // With no target the list is emptied and the read is marked incomplete.
    if (target)
        m_List->Fill(Values(target));
    else
        m_List->Clear();
    // Values and ReadIn are asked separately, so the rows can show zeros or partial data while
    // ReadIn still keeps Apply off.
    SetReadComplete(target && ReadIn(target));
}

void TQosListPage::EventOnApplyClick()
{
    if (WriteAllowed())
        Send(m_List->Values());
}

} // namespace Qos

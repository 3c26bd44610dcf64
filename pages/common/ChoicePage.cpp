/*
 * Lays out the choice page: the label and drop-down on one row and Apply below, with row 2 and
 * column 2 stretched to take the spare space. A click on Apply reaches the subclass's
 * EventOnApplyClick only when WriteAllowed holds.
 */
#include "pages/common/ChoicePage.h"

#include "pages/common/KeptChoice.h"

#include <QGridLayout>
#include <QLabel>

namespace Pages {

TChoicePage::TChoicePage(const TPageContext& context, const QString& className, const QString& title,
                         const char* choiceName, const QString& caption, const QStringList& items)
    : TPage(context, className, title)
{
    m_Choice = new QComboBox(this);
    m_Choice->setObjectName(choiceName);
    m_Choice->addItems(items);
    QLabel* label = NewLabel("m_Label1", caption, m_Choice);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_Choice, 0, 1);
    grid->addWidget(m_Apply, 1, 1, Qt::AlignLeft);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    AddInputs({label, m_Choice});
    AddWriteInputs({m_Apply});
    connect(m_Apply, &QPushButton::clicked, this, [this] {
        if (WriteAllowed())
            EventOnApplyClick();
    });
}

// ChoiceValue gives the item index or the extra item's number; the cast keeps its low byte.
Vesk::u8 TChoicePage::Chosen() const { return static_cast<Vesk::u8>(ChoiceValue(m_Choice)); }

void TChoicePage::ShowValue(Vesk::u32 value) { ShowChoice(m_Choice, value); }

} // namespace Pages

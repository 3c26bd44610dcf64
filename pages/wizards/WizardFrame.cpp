/*
 * Builds the wizard start page: a logo, an enlarged bold title, a hint and one button per group
 * wizard, stacked and centred in one column. The page shows no device data, so its fill and
 * refresh do nothing, and each button only asks the shell to select its wizard's page by path.
 */
#include "pages/wizards/WizardFrame.h"

#include "platform/qt/Bitmaps.h"
#include "app/api/ModuleCallback.h"
#include "app/api/WizardPages.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TWizardFrame::TWizardFrame(const TPageContext& context) : TPage(context, "TWizardFrame", "Wizards")
{
    auto* logo = new QLabel(this);
    logo->setPixmap(LoadBitmap("RC_BITMAP_96X96_WIZARD"));
    auto* title = new QLabel("Welcome to Wizard Center", this);
    QFont font = title->font();
    font.setBold(true);
    // Eight points above the size the label inherits.
    font.setPointSize(font.pointSize() + 8);
    title->setFont(font);
    auto* description = new QLabel("Please select a wizard you need", this);
    m_GroupIp = NewButton("m_GroupIp", "Group IP Setting Wizard", "RC_BITMAP_16X16_WIZARD");
    m_GroupFw = NewButton("m_GroupFw", "Group Firmware Update Wizard", "RC_BITMAP_16X16_WIZARD");

    auto* layout = new QVBoxLayout(this);
    // With twice the stretch below as above, the block sits above the middle of the page.
    layout->addStretch(1);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(description, 0, Qt::AlignHCenter);
    layout->addSpacing(24);
    for (QPushButton* button : {m_GroupIp, m_GroupFw}) {
        // One minimum width keeps both buttons the same size despite their different captions.
        button->setMinimumWidth(260);
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    layout->addStretch(2);

    connect(m_GroupIp, &QPushButton::clicked, this, [this] { EventOnGroupIpClick(); });
    connect(m_GroupFw, &QPushButton::clicked, this, [this] { EventOnGroupFwClick(); });
}

void TWizardFrame::EventOnGroupIpClick() { Shell().SelectPage(kGroupIpWizardPath); }

void TWizardFrame::EventOnGroupFwClick() { Shell().SelectPage(kGroupFwWizardPath); }

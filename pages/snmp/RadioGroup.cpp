/*
 * Builds a framed set of radio buttons, one per caption, whose button ids are their item indexes,
 * laid out row by row in a fixed number of columns. Choose, Chosen and the text lookups all work
 * by that index.
 */
#include "pages/snmp/RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace Pages {

TRadioGroup::TRadioGroup(const char* name, const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), m_Buttons(new QButtonGroup(this)), m_Items(items)
{
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], this);
        // Each button is named after the group followed by its index.
        radio->setObjectName(QString::fromLatin1(name) + QString::number(i));
        m_Buttons->addButton(radio, i);
        // With 2 columns, item 3 goes to row 1, column 1.
        grid->addWidget(radio, i / columns, i % columns);
    }
}

void TRadioGroup::Choose(int item)
{
    // An exclusive group cannot uncheck its checked button by itself.
    m_Buttons->setExclusive(false);
    for (QAbstractButton* button : m_Buttons->buttons())
        button->setChecked(m_Buttons->id(button) == item);
    m_Buttons->setExclusive(true);
}

int TRadioGroup::ItemOf(const QString& text) const
{
    for (int i = 0; i < m_Items.size(); ++i)
        if (QString(m_Items[i]).remove('&') == text)
            return i;
    return -1;
}

QString TRadioGroup::ItemText(int item) const
{
    return item >= 0 && item < m_Items.size() ? QString(m_Items[item]).remove('&') : QString();
}

} // namespace Pages

#include "pages/common/KeptChoice.h"

#include <QComboBox>

namespace Pages {

void ShowChoice(QComboBox* combo, int items, int value)
{
    while (combo->count() > items)
        combo->removeItem(combo->count() - 1);
    if (value >= 0 && value < items) {
        combo->setCurrentIndex(value);
        return;
    }
    combo->addItem(QString::number(value), value);
    combo->setCurrentIndex(items);
}

int ChosenValue(const QComboBox* combo, int items)
{
    const int item = combo->currentIndex();
    return item < items ? item : combo->currentData().toInt();
}

} // namespace Pages

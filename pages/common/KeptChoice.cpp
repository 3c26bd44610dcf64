/*
 * Shows a device value in a drop-down whose item index is the value, adding one extra item, marked
 * by its item data, for a value past the last item; reading gives the index or the extra item's
 * stored number.
 */
#include "pages/common/KeptChoice.h"

#include <QComboBox>

namespace Pages {

namespace {

// Only the extra item carries data: the device value it stands for.
bool IsExtra(const QComboBox* list, int item) { return list->itemData(item).isValid(); }

} // namespace

void ShowChoice(QComboBox* list, Vesk::u32 value)
{
    // Going from the end down keeps each removal from shifting the indexes still to visit.
    for (int item = list->count() - 1; item >= 0; --item)
        if (IsExtra(list, item))
            list->removeItem(item);
    // A value of 3 in a list of 3 items gets the extra item "3"; 2 chooses the third item.
    if (value < static_cast<Vesk::u32>(list->count())) {
        list->setCurrentIndex(static_cast<int>(value));
        return;
    }
    list->addItem(QString::number(value), QVariant::fromValue(value));
    list->setCurrentIndex(list->count() - 1);
}

Vesk::u32 ChoiceValue(const QComboBox* list)
{
    const int item = list->currentIndex();
    if (item < 0)
        return 0;
    return IsExtra(list, item) ? list->itemData(item).value<Vesk::u32>() : static_cast<Vesk::u32>(item);
}

bool KnownChoice(const QComboBox* list) { return list->currentIndex() >= 0 && !IsExtra(list, list->currentIndex()); }

void ShowChoice(QComboBox* combo, int items, int value)
{
    Q_ASSERT(combo->count() >= items);
    ShowChoice(combo, static_cast<Vesk::u32>(value));
}

int ChosenValue(const QComboBox* combo, int)
{
    return combo->currentIndex() < 0 ? -1 : static_cast<int>(ChoiceValue(combo));
}

} // namespace Pages

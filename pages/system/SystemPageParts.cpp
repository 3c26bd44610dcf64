/*
 * Builds fixed drop-down lists and maps between the selected index and a device value, with index
 * -1 meaning no selection.
 */
#include "pages/system/SystemPageParts.h"

#include <QComboBox>

namespace Pages {

QComboBox* NewList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentIndex(items.isEmpty() ? -1 : 0);
    return list;
}

void SelectItem(QComboBox* list, Vesk::u32 value)
{
    // A value past the last item, such as 5 in a three-item list, clears the selection.
    list->setCurrentIndex(value < static_cast<Vesk::u32>(list->count()) ? static_cast<int>(value) : -1);
}

Vesk::u32 ItemOr(const QComboBox* list, Vesk::u32 fallback)
{
    return list->currentIndex() >= 0 ? static_cast<Vesk::u32>(list->currentIndex()) : fallback;
}

} // namespace Pages

// Small pieces the system pages share: drop-down lists.
#pragma once

#include "protocol/VeskTypes.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace Pages {

// A drop-down list of fixed items.
QComboBox* NewList(QWidget* parent, const char* name, const QStringList& items);
// Selects the item of a value a device reported; a value without an item
// selects none.
void SelectItem(QComboBox* list, Vesk::u32 value);
// The selected item's index, or `fallback` (the value last read) when none is.
Vesk::u32 ItemOr(const QComboBox* list, Vesk::u32 fallback);

} // namespace Pages

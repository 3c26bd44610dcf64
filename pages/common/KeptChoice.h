// A drop-down list whose item index is the value the device stores, for a
// device value that has no item: it is shown as an extra item of its own
// number and sent back as it came unless the operator chooses another item.
#pragma once

#include "protocol/VeskTypes.h"

class QComboBox;

namespace Pages {

// Chooses the item of `value`; a value beyond the items gets an extra item
// showing the number. The extra item of an earlier call goes first.
void ShowChoice(QComboBox* list, Vesk::u32 value);
// The value of the chosen item: its index, or the number of the extra item.
Vesk::u32 ChoiceValue(const QComboBox* list);
// Whether the chosen item is one of the list's own (not the extra item).
bool KnownChoice(const QComboBox* list);

} // namespace Pages

// A drop-down list whose item index is the value the device stores, for a
// device value that has no item: it is shown as an extra item of its own
// number and sent back as it came unless the operator chooses another item.
// An on/off byte likewise goes back as read while the control shows it.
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

// The same for lists of `items` fixed items and int values: the value of the
// chosen item, -1 without one.
void ShowChoice(QComboBox* combo, int items, int value);
int ChosenValue(const QComboBox* combo, int items);

// The byte to send for an on/off control: the byte as read while the control
// still shows it (any value but 0 shows as on), else 1 or 0.
inline Vesk::u8 KeptFlag(bool on, Vesk::u8 read)
{
    return on == (read != 0) ? read : static_cast<Vesk::u8>(on ? 1 : 0);
}

} // namespace Pages

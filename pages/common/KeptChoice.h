// Drop-down lists whose item i stands for value i, showing a value the
// switch gave that has no item: it gets an extra item with its number, and
// reading the list back gives that value until the operator chooses another.
// An on/off byte likewise goes back as read while the control shows it.
#pragma once

#include "protocol/VeskTypes.h"

class QComboBox;

namespace Pages {

// Selects `value` in the list of `items` fixed items (extra items of an
// earlier value are removed first).
void ShowChoice(QComboBox* combo, int items, int value);
// The value of the chosen item; -1 without one.
int ChosenValue(const QComboBox* combo, int items);

// The byte to send for an on/off control: the byte as read while the control
// still shows it (any value but 0 shows as on), else 1 or 0.
inline Vesk::u8 KeptFlag(bool on, Vesk::u8 read)
{
    return on == (read != 0) ? read : static_cast<Vesk::u8>(on ? 1 : 0);
}

} // namespace Pages

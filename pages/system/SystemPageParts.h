// Small pieces the system pages share: drop-down lists, and text edits
// bounded by the byte width of the field their text is sent in.
#pragma once

#include "protocol/VeskTypes.h"

#include <QString>
#include <QStringList>

#include <string>

class QComboBox;
class QLineEdit;
class QWidget;

namespace Pages {

// A drop-down list of fixed items.
QComboBox* NewList(QWidget* parent, const char* name, const QStringList& items);
// Selects the item of a value a device reported; a value without an item
// selects none.
void SelectItem(QComboBox* list, Vesk::u32 value);
// The selected item's index, or `fallback` (the value last read) when none is.
Vesk::u32 ItemOr(const QComboBox* list, Vesk::u32 fallback);
// Refuses typing beyond `bytes` bytes of UTF-8 (the width of the field the
// text is sent in), so no text is cut on the way.
void LimitBytes(QLineEdit* edit, int bytes);
// The edit's text as sent (UTF-8).
std::string EditText(const QLineEdit* edit);

} // namespace Pages

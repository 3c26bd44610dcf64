// Column widths of a list taken from what the column shows: its widest usual
// text in the list's own font, not a pixel count chosen for some other font.
// Only the given texts are measured, never the rows, so a list of any length
// costs the same.
#pragma once

#include <QStringList>

class QAbstractItemView;
class QHeaderView;

// The width a cell of the view needs to show each of the texts whole: the
// widest of them in the view's font, the cell's margins, the room of a small
// icon when the column shows one, and a table's grid line.
int TextColumnWidth(const QAbstractItemView* view, const QStringList& texts, bool withIcon = false);

// Widens the column so that the texts and its caption show whole; a column
// already as wide keeps its width. The operator can still resize it.
void FitColumnToTexts(const QAbstractItemView* view, QHeaderView* header, int column, const QStringList& texts,
                      bool withIcon = false);

// Grid lines over a list of a page, where its form asks for them: a line
// below each row and one at the right edge of each column, in the style's
// grid colour, drawn over what the list's own delegate paints.
#pragma once

class QAbstractItemView;

namespace Pages {

void ShowGridLines(QAbstractItemView* view);
bool ShowsGridLines(const QAbstractItemView* view);

} // namespace Pages

// Comparisons of the management pages' list columns that do not sort by their
// texts (row numbers, VLAN ids, masks, addresses).
#pragma once

namespace Pages {

// Negative, 0 or positive, as the record lists take them.
template <class T>
int CompareNumbers(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace Pages

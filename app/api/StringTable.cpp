#include "app/api/StringTable.h"

#include <map>

QString LoadStr(int id)
{
    // 0: the maker's web page (none: the about box hides its link);
    // 100 and 300: the neutral ring feature names the pages show; 200: the
    // ring's topology event on the event settings page.
    static const std::map<int, const char*> table = {
        {100, "Redundant Ring"},
        {200, "Redundant Ring Topology Change"},
        {300, "&Redundant Ring"},
    };
    auto it = table.find(id);
    return it == table.end() ? QString() : QString::fromUtf8(it->second);
}

/*
 * Keeps the registered factories in one map keyed by class name. The map is a function-local
 * static made on first use, so registrations run during static initialization in other files find
 * it ready.
 */
#include "app/api/PageRegistry.h"

#include <map>

namespace {

std::map<std::string, TPageFactory>& Classes()
{
    static std::map<std::string, TPageFactory> classes;
    return classes;
}

} // namespace

void RegisterPageClass(const std::string& key, TPageFactory factory) { Classes()[key] = std::move(factory); }

const TPageFactory* FindPageClass(const std::string& key)
{
    auto it = Classes().find(key);
    return it == Classes().end() ? nullptr : &it->second;
}

std::vector<std::string> RegisteredPageClasses()
{
    std::vector<std::string> keys;
    keys.reserve(Classes().size());
    for (const auto& entry : Classes())
        keys.push_back(entry.first);
    return keys;
}

void ResetPageRegistry() { Classes().clear(); }

// The page registry: every page class is known by its key (the class name
// the page tree tables use) and made by a factory from the page's context.
// The page tree builder creates each registered page once, so a page joins
// the trees of its page-set types by registering.
#pragma once

#include "app/api/Module.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;
class TModuleCallback;

// What a page is made with: the widget that owns it and the shell it
// reaches (never null; the page keeps it for its whole life).
struct TPageContext {
    QWidget* host = nullptr;
    TModuleCallback* shell = nullptr;
};

using TPageFactory = std::function<TModule*(const TPageContext& context)>;

// Makes a page class known; a second registration of a key replaces the first.
void RegisterPageClass(const std::string& key, TPageFactory factory);
template <class P>
void RegisterPage(const std::string& key)
{
    RegisterPageClass(key, [](const TPageContext& context) -> TModule* { return new P(context); });
}
// The factory of a key, or null.
const TPageFactory* FindPageClass(const std::string& key);
// Every registered key, in key order.
std::vector<std::string> RegisteredPageClasses();
// Forgets every registered class (tests).
void ResetPageRegistry();

// The page tree builder: creates every page once (with the page host as
// owner), registers the models' front-panel pages, and fills the page host's
// tree for one page-set type from the tables in ModuleTree.cpp. Pages are
// known by a key; a table row whose page class is not registered is left out
// together with everything below it, and a category left empty is dropped.
#pragma once

#include "app/api/PageRegistry.h"

#include <string>

class TModuleFrame;

// The page object of a key after the first build, or null.
TModule* FindPage(const std::string& key);

// The page class of a model's front-panel (banner) code; other codes get
// the general one.
std::string BannerPageClass(int bannerCode);

// The main window argument of the classic signature is not needed.
void BuildModuleTree(TModuleFrame* host, int pageSetType);

// Forgets the pages, the registered classes and the banner flag (tests).
void ResetModuleTree();

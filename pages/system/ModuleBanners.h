// The six front-panel pages by layout.
#pragma once

#include "pages/system/ModuleBanner.h"

namespace Pages {

// Defined in ModuleBanner.cpp with external linkage, so each can be a template argument below.
extern const TBannerLayout kBannerKelvoA, kBannerKelvoB, kBannerKelvoC, kBannerKelvoD, kBanner10port, kBannerGeneral;

// The layout is a reference template parameter, so each layout yields its own class type to
// register by name.
template <const TBannerLayout& L>
class TBannerOf final : public TModuleBanner {
public:
    // The base constructor builds every widget from this fixed layout.
    explicit TBannerOf(const TPageContext& context) : TModuleBanner(context, L) {}
};

} // namespace Pages

using TModuleBannerKelvoA = Pages::TBannerOf<Pages::kBannerKelvoA>;
using TModuleBannerKelvoB = Pages::TBannerOf<Pages::kBannerKelvoB>;
using TModuleBannerKelvoC = Pages::TBannerOf<Pages::kBannerKelvoC>;
using TModuleBannerKelvoD = Pages::TBannerOf<Pages::kBannerKelvoD>;
using TModuleBanner10port = Pages::TBannerOf<Pages::kBanner10port>;
using TModuleBannerGeneral = Pages::TBannerOf<Pages::kBannerGeneral>;

#pragma once
// Icons and labels of the five-item bottom bar of each role's first screen, in bar order;
// the icon and the label at one position belong together, and position 2 is the raised
// button in the middle. Owner and employee pairs hold the same entries but stay apart.

#include "app/widget/common/app_icon.h"

#include <QStringList>
#include <array>

using BottomBarIcons = std::array<IconGlyph, 5>;

inline constexpr BottomBarIcons bottomBarIconsGarage{IconGlyph::HomeOutlined, IconGlyph::StorefrontOutlined, IconGlyph::Add,
                                                     IconGlyph::ShareOutlined, IconGlyph::Menu};
inline const QStringList bottomBarTextsGarage{"Home", "Marketplace", "Job Card", "App Share", "Dashboard"};

inline constexpr BottomBarIcons bottomBarIconsShop{IconGlyph::HomeOutlined, IconGlyph::StorefrontOutlined, IconGlyph::Add,
                                                   IconGlyph::ShareOutlined, IconGlyph::Menu};
inline const QStringList bottomBarTextsShop{"Home", "Marketplace", "Job Card", "App Share", "Dashboard"};

inline constexpr BottomBarIcons bottomBarIconsGarageEmployee{IconGlyph::HomeOutlined, IconGlyph::Clock, IconGlyph::Add,
                                                             IconGlyph::ShareOutlined, IconGlyph::Menu};
inline const QStringList bottomBarTextsGarageEmployee{"Home", "Attendence", "Job Card", "App Share", "Dashboard"};

inline constexpr BottomBarIcons bottomBarIconsShopEmployee{IconGlyph::HomeOutlined, IconGlyph::Clock, IconGlyph::Add,
                                                           IconGlyph::ShareOutlined, IconGlyph::Menu};
inline const QStringList bottomBarTextsShopEmployee{"Home", "Attendence", "Job Card", "App Share", "Dashboard"};

inline constexpr BottomBarIcons bottomBarIconsSales{IconGlyph::HomeOutlined, IconGlyph::FollowTheSigns, IconGlyph::Add,
                                                    IconGlyph::BarChartOutlined, IconGlyph::Menu};
inline const QStringList bottomBarTextsSales{"Home", "Follow Up", "Add", "Report", "Dashboard"};

inline constexpr BottomBarIcons bottomBarIconsUser{IconGlyph::HomeOutlined, IconGlyph::StorefrontOutlined, IconGlyph::Add,
                                                   IconGlyph::ShoppingCartOutlined, IconGlyph::Menu};
inline const QStringList bottomBarTextsUser{"Home", "Marketplace", "Job Card", "Order", "Dashboard"};

// A panel of the kit's controls at a desktop and a narrow width, saved for people to look at.
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/back_to_list_button.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_employee_avatar.h"
#include "app/widget/common/custom_radio_button.h"
#include "app/widget/common/custom_segmented_tab_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/generic_skeleton_loader.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "platform/state/rx.h"
#include "tests/support/screenshot.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds the whole page in its constructor and shows it, ready to be captured. The Rx values are
// declared before the window and so are destroyed after it, which keeps them alive for as long as
// the controls that watch them. Callbacks capture this, so a Panel has to stay where it was built.
struct Panel {
    std::shared_ptr<bx::Rx<int>> tab = std::make_shared<bx::Rx<int>>(0);
    // Starts on index 1, Lubricants, so the scrollable bar is pictured with a tab other than its
    // first selected.
    std::shared_ptr<bx::Rx<int>> pickerTab = std::make_shared<bx::Rx<int>>(1);
    // True from the start, which puts the second NormalButton in its busy look without a press.
    std::shared_ptr<bx::Rx<bool>> saving = std::make_shared<bx::Rx<bool>>(true);
    QWidget window;
    // Kept so the test can ask both bars whether they collapsed. The window owns them through its
    // layout, so they are not deleted here.
    CustomAppBar* bar = nullptr;
    CustomAppBar* forced = nullptr;

    explicit Panel(int width)
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::color(AppColors::background));
        window.setPalette(palette);
        auto* page = new QVBoxLayout(&window);
        page->setContentsMargins(0, 0, 0, 0);
        page->setSpacing(0);
        // Without forceShowOnWeb this bar collapses at desktop width and shows at the narrow one;
        // the second bar sets the option and stays in both pictures.
        bar = customAppBar(&window, "Stock Report",
                           {.actions = {new ActionIconButton({.icon = IconGlyph::ShareOutlined,
                                                              .color = AppColors::color(AppColors::primaryColor),
                                                              .tooltip = "Share",
                                                              .size = 34,
                                                              .iconSize = 18})}});
        page->addWidget(bar);
        forced = customAppBar(&window, "Vehicle Details", {.forceShowOnWeb = true});
        page->addWidget(forced);

        // Everything below the two bars goes into this widget, which is wrapped in the responsive
        // container at the end. The bars stay outside it and so keep the full window width.
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 8, 0, 8);
        column->setSpacing(10);
        // The left alignment keeps the button at its own width; without it the column would
        // stretch it across the page.
        column->addWidget(new BackToListButton([] {}), 0, Qt::AlignLeft);
        column->addWidget(new CustomSegmentedTabBar({.tabs = {"Products", "Services"},
                                                     .selectedIndex = tab,
                                                     .height = 40,
                                                     .radius = 20,
                                                     .trackInsets = {16, 8, 16, 8}}));
        // Six labels are more than a 420 wide page has comfortable room for, which is the case the
        // scrollable variant is there to show. The tap handler writes the index back to the Rx
        // value that the bar reads its selection from.
        column->addWidget(new CustomSegmentedTabBar({.tabs = {"Spare Parts", "Lubricants", "Accessories", "Tyres", "Batteries", "Labour"},
                                                     .selectedIndex = pickerTab,
                                                     .onTap = [this](int i) { pickerTab->set(i); },
                                                     .height = 40,
                                                     .radius = 20,
                                                     .trackInsets = {16, 8, 16, 8},
                                                     .isScrollable = true}));

        auto* buttons = new QHBoxLayout;
        // No spacing is needed here, since a NormalButton already carries 16 pixels of padding
        // around its face.
        buttons->setSpacing(0);
        buttons->addWidget(new NormalButton({.onPressed = [] {}, .text = "Save Job Card", .icon = AppIcon{IconGlyph::Add}}));
        buttons->addWidget(new NormalButton({.onPressed = [] {}, .text = "Saving", .isLoading = saving}));
        column->addLayout(buttons);

        auto* actions = new QHBoxLayout;
        actions->setContentsMargins(16, 0, 16, 0);
        actions->setSpacing(8);
        actions->addWidget(NormalTextButton::icon(AppIcon{IconGlyph::Add}, "Add Item", [] {}));
        const QColor green = AppColors::color(AppColors::green700);
        const QColor red = AppColors::color(AppColors::red700);
        // The same button size three times: ready, loading and disabled, so the three looks can be
        // compared side by side.
        actions->addWidget(new ActionIconButton({.icon = IconGlyph::ShareOutlined, .color = green, .size = 34, .iconSize = 18}));
        actions->addWidget(new ActionIconButton({.icon = IconGlyph::ShareOutlined, .color = green, .size = 34, .iconSize = 18, .isLoading = true}));
        actions->addWidget(new ActionIconButton({.icon = IconGlyph::Menu, .color = red, .size = 34, .iconSize = 18, .isDisabled = true}));
        actions->addStretch();
        column->addLayout(actions);

        auto* avatars = new QHBoxLayout;
        avatars->setContentsMargins(16, 0, 16, 0);
        avatars->setSpacing(8);
        // The names cover lower case, two words, one word and a group label. The last entry is an
        // empty optional, which pictures an avatar that has no name at all.
        for (const std::optional<QString>& name : {std::optional<QString>("abc"), std::optional<QString>("Ravi Kumar"),
                                                   std::optional<QString>("Meena"), std::optional<QString>("All Employees"),
                                                   std::optional<QString>()})
            avatars->addWidget(new CustomEmployeeAvatar({.name = name, .size = 36, .fontSize = 13}));
        avatars->addStretch();
        column->addLayout(avatars);

        auto* radios = new QHBoxLayout;
        radios->setContentsMargins(16, 0, 16, 0);
        radios->setSpacing(24);
        // Both buttons get the group value "optional", so the first is drawn selected and the
        // second is not. They have no callback, so the pair would not change on a tap.
        radios->addWidget(new CustomRadioButton<QString>({.value = "optional", .groupValue = QString("optional"), .label = "Optional"}));
        radios->addWidget(new CustomRadioButton<QString>({.value = "rework", .groupValue = QString("optional"), .label = "Rework Required"}));
        radios->addStretch();
        column->addLayout(radios);

        // The wrapper only adds the 16 pixel side margins that the neighbouring rows set on their
        // own layouts.
        auto* skeleton = new QWidget;
        auto* skeletonColumn = new QVBoxLayout(skeleton);
        skeletonColumn->setContentsMargins(16, 0, 16, 0);
        skeletonColumn->addWidget(new GenericSkeletonLoader(true, 1));
        column->addWidget(skeleton);

        auto* empty = new EmptyStateWidget({.hasFilters = false, .emptyMessage = "No customers found"});
        // Reserves height for the empty state, so the column cannot shrink it below 180 pixels.
        empty->setMinimumHeight(180);
        column->addWidget(empty);
        column->addWidget(new ScrollToLoadSpinner);
        // Takes up whatever height remains, so the rows stay packed at the top and are not spread
        // over the window.
        column->addStretch();

        // Caps the content by the width of the window. At 1280 the cap is 900, which leaves 190
        // pixels on either side; at 420 the window is below its 600 cap and the content fills it.
        page->addWidget(ResponsiveHelper::wrapWithResponsiveContainer(content, &window, AppColors::color(AppColors::background)));
        window.resize(width, 1160);
        // The point is the bottom right pixel of a window that is width by 1160; a change to the
        // height above has to be repeated here.
        QCursor::setPos(window.mapToGlobal(QPoint(width - 1, 1159))); // no hover look in the picture
        window.show();
        // Handles the layout and paint events that show() has queued, so the picture is taken of a
        // settled page.
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(KitPanel, ScreenshotsAtDesktopAndNarrowWidths)
{
    // The two widths lie on either side of the 760 pixel desktop breakpoint, and the name is used
    // both for the trace and for the saved picture.
    for (const auto& [width, name] : {std::pair{1280, "kit_panel_desktop"}, std::pair{420, "kit_panel_narrow"}}) {
        SCOPED_TRACE(name);
        // A fresh panel per width, so nothing is carried over from the earlier size.
        Panel panel(width);
        EXPECT_EQ(panel.bar->isCollapsed(), width >= 760);
        EXPECT_FALSE(panel.forced->isCollapsed());
        const QString path = bx::test::saveScreenshot(&panel.window, QStringLiteral("widget_common/") + name);
        // Stops here when no path came back, because the size check below needs a file to look at.
        ASSERT_FALSE(path.isEmpty());
        // QFileInfo reports size 0 for a file that does not exist, so this catches a missing
        // picture as well as an empty one.
        EXPECT_GT(QFileInfo(path).size(), 0);
    }
}

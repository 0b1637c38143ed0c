/*
 * Checks three small widgets without showing them: the employee avatar's kind, initials and
 * colours, the empty state's choice of message, and the loading spinner's geometry. Each widget is
 * built from an options struct and read back through its getters or its named child label.
 */
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_employee_avatar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/kit_colors.h"
#include "app/widget/common/scroll_to_load_spinner.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QtMath>
#include <gtest/gtest.h>
#include <optional>

using Kind = CustomEmployeeAvatar::Kind;

// The name alone decides the colours: it is hashed, the hash gives an index, and the index picks a
// background and foreground pair.
TEST(CustomEmployeeAvatar, HashPicksTheColourPair)
{
    // Exact values are pinned because a changed hash could give existing names other colours.
    EXPECT_EQ(CustomEmployeeAvatar::nameHash("abc"), 756227931u);
    EXPECT_EQ(CustomEmployeeAvatar::colorIndexOf("abc"), 4);
    CustomEmployeeAvatar avatar({.name = "abc", .size = 36, .fontSize = 13});
    EXPECT_EQ(avatar.initials(), "AB");
    // fromRgba() reads alpha first, so the leading FF means opaque.
    EXPECT_EQ(avatar.backgroundColor(), QColor::fromRgba(0xFFFFF1F2)) << "pale rose";
    EXPECT_EQ(avatar.foregroundColor(), QColor::fromRgba(0xFFE11D48)) << "rose";

    // Stable, within 30 bits, never 0, and case as entered counts.
    for (const QString& name : {QString("Ravi Kumar"), QString("ravi kumar"), QString("A"), QString::fromUtf8("\xE0\xAA\x97")}) {
        const quint32 h = CustomEmployeeAvatar::nameHash(name);
        EXPECT_EQ(h, CustomEmployeeAvatar::nameHash(name));
        EXPECT_NE(h, 0u);
        EXPECT_LT(h, 1u << 30);
    }
    EXPECT_NE(CustomEmployeeAvatar::nameHash("Ravi Kumar"), CustomEmployeeAvatar::nameHash("ravi kumar"));
}

// One word gives its first two letters, several words the first letters of the first two, so "Ravi
// Kumar Shah" is RK. Outer spaces are ignored, but a double space inside leaves only R. The group
// name matches in any case.
TEST(CustomEmployeeAvatar, InitialsAndSpecialNames)
{
    struct Case {
        std::optional<QString> name;
        Kind kind;
        QString initials;
    };
    const Case cases[] = {
        {"abc", Kind::Initials, "AB"},
        {"r", Kind::Initials, "R"},
        {"ravi kumar", Kind::Initials, "RK"},
        {"Ravi Kumar", Kind::Initials, "RK"},
        {"  Ravi Kumar Shah ", Kind::Initials, "RK"},
        {"Ravi  Kumar", Kind::Initials, "R"},
        {"All Employees", Kind::AllEmployees, ""},
        {"  all EMPLOYEES ", Kind::AllEmployees, ""},
        {"", Kind::Empty, ""},
        {"   ", Kind::Empty, ""},
        {std::nullopt, Kind::Empty, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.value_or("<none>").toStdString());
        CustomEmployeeAvatar avatar({.name = c.name, .size = 24, .fontSize = 9});
        EXPECT_EQ(avatar.kind(), c.kind);
        // Initials are compared for this kind only; the empty strings in the other rows are not
        // checked.
        if (c.kind == Kind::Initials) {
            EXPECT_EQ(avatar.initials(), c.initials);
        }
    }

    // Blank names and the group name take fixed colours, not a hashed pair.
    CustomEmployeeAvatar empty({.name = "  ", .size = 24, .fontSize = 9});
    EXPECT_EQ(empty.backgroundColor(), QColor::fromRgba(KitColors::avatarEmptyBackground));
    EXPECT_EQ(empty.foregroundColor(), QColor::fromRgba(KitColors::avatarEmptyIcon));
    CustomEmployeeAvatar all({.name = "ALL EMPLOYEES", .size = 24, .fontSize = 9});
    EXPECT_EQ(all.backgroundColor(), QColor::fromRgba(KitColors::avatarAllBackground));
    EXPECT_EQ(all.foregroundColor(), AppColors::color(AppColors::white));
    EXPECT_EQ(empty.size(), QSize(24, 24));
}

TEST(EmptyStateWidget, MessageFollowsTheFilterFlag)
{
    EmptyStateWidget state({.hasFilters = true, .emptyMessage = "No customers found"});
    auto* message = state.findChild<QLabel*>("emptyStateMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "No Data found") << "the default no-match text";

    state.setHasFilters(false);
    // The same label is updated in place, so the pointer found earlier stays valid.
    EXPECT_EQ(message->text(), "No customers found");

    EmptyStateWidget custom({.hasFilters = true, .emptyMessage = "No orders", .noMatchMessage = "No orders match your search criteria"});
    EXPECT_EQ(custom.message(), "No orders match your search criteria");
    EXPECT_EQ(message->textFormat(), Qt::PlainText) << "server texts are never read as markup";
}

TEST(ScrollToLoadSpinner, DefaultsAndPadding)
{
    ScrollToLoadSpinner spinner;
    // Nothing lays out an unshown widget, so it is given its preferred size before its rectangle
    // is read.
    spinner.resize(spinner.sizeHint());
    EXPECT_EQ(spinner.text(), QString::fromUtf8("Loading\xE2\x80\xA6"));
    EXPECT_EQ(spinner.spinnerRect(), QRectF((spinner.width() - 24) / 2.0, 16, 24, 24));
    const QFont textFont = textStyleW500(QColor::fromRgba(KitColors::spinnerText), 12).font();
    // Top padding 16, spinner 24, gap 8, the text and bottom padding 16, rounded up because the
    // font height can be fractional.
    EXPECT_EQ(spinner.sizeHint().height(), qCeil(16 + 24 + 8 + QFontMetricsF(textFont).height() + 16));

    ScrollToLoadSpinner bare({.showText = false, .verticalPadding = 0, .size = 30});
    EXPECT_TRUE(bare.text().isEmpty());
    // Without text the gap goes too, leaving just the 30 pixel spinner.
    EXPECT_EQ(bare.sizeHint(), QSize(30, 30));
    ScrollToLoadSpinner padded({.showText = false, .verticalPadding = 10});
    // 24 plus 10 above and 10 below makes 44; the width gets no padding.
    EXPECT_EQ(padded.sizeHint(), QSize(24, 44));
    ScrollToLoadSpinner negative({.showText = false, .verticalPadding = -5});
    // Taken literally, -5 on both sides would shrink the height to 14.
    EXPECT_EQ(negative.sizeHint(), QSize(24, 24)) << "padding below 0 is none";
}

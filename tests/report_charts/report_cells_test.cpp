// The report cells: the totals card, the amount badge and the table cell, and the two text
// helpers of the report tables.

#include "app/models/json/any_value.h"
#include "app/core/country/currency_helper.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "platform/state/registry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace report_cells_test {

using Json = nlohmann::ordered_json;

// Each test starts with the rupee sign as the active symbol, so one may switch it without
// affecting the next.
class ReportCells : public ::testing::Test {
protected:
    void SetUp() override { CurrencyHelper::controller()->activeSymbol.set(QStringLiteral("₹")); }
    void TearDown() override { bx::Registry::instance().reset(); }
};

// Halves round away from zero: -12500.5 gives -12501 and 99.5 gives 100, while -0.4 becomes 0
// without a minus sign. Currency sign, spaces and commas are dropped before parsing. A text
// without digits counts as 0, but "1.2.3" is shown as it came.
TEST_F(ReportCells, TotalsCardRoundsItsValueAndTakesIconAndColourFromTheTitle)
{
    // Similar titles are told apart: "Taxable" does not get the icon of "State Tax", and "Closing
    // Balance" has the wallet but keeps the colour of "Closing".
    const struct {
        const char* title;
        const char* value;
        const char* shown;
        ReportIcon icon;
        QRgb color;
    } cases[] = {
        {"Closing", "-1500.75", "₹-1501", ReportIcon::CheckCircle, 0xFF3B82F6},
        {"Debit", "0", "₹0", ReportIcon::ArrowDown, 0xFFF44336},
        {"Inward Amt", "12500.5", "₹12501", ReportIcon::RoundedArrowDown, 0xFF10B981},
        {"State Tax", "12500.4", "₹12500", ReportIcon::ArrowUp, 0xFFF44336},
        {"Taxable", "₹ 2,000.49", "₹2000", ReportIcon::Document, 0xFFFF9800},
        {"Bill Amount", "abc", "₹0", ReportIcon::Wallet, 0xFF3F51B5},
        {"Closing Balance", "1.2.3", "₹1.2.3", ReportIcon::Wallet, 0xFF3B82F6},
        {"Opening", "-12500.5", "₹-12501", ReportIcon::Inventory, 0xFF3F51B5},
        {"Credit", "99.5", "₹100", ReportIcon::ArrowUp, 0xFF4CAF50},
        {"Outward Amt", "7", "₹7", ReportIcon::RoundedArrowUp, 0xFFF97316},
        {"Total Amount", "1", "₹1", ReportIcon::Wallet, 0xFF3F51B5},
        {"Net GST Payable", "-0.4", "₹0", ReportIcon::Wallet, 0xFF2196F3},
    };
    for (const auto& c : cases) {
        ReportStatCard card(QString::fromUtf8(c.title), QString::fromUtf8(c.value));
        EXPECT_EQ(card.valueText(), QString::fromUtf8(c.shown)) << c.title << " " << c.value;
        EXPECT_EQ(card._icon(), c.icon) << c.title;
        EXPECT_EQ(card._effectiveColor().rgba(), c.color) << c.title;
        EXPECT_EQ(card.width(), 140);
        EXPECT_FALSE(card.isHidden());
    }
    // A longer currency symbol stands apart from the amount.
    CurrencyHelper::controller()->activeSymbol.set(QStringLiteral("AED"));
    EXPECT_EQ(ReportStatCard(QStringLiteral("Closing"), QStringLiteral("10.5")).valueText(), QStringLiteral("AED 11"));
}

TEST_F(ReportCells, TotalsCardIsAlways140WideAndCutsALongCaptionOnOneLine)
{
    QWidget row;
    auto* line = new QHBoxLayout(&row);
    // The last argument asks for a width of 300, which the card must ignore.
    auto* card = new ReportStatCard(QStringLiteral("Total Integrated Tax Amount of the Quarter"), QStringLiteral("123456789.5"), 300);
    line->addWidget(card);
    row.resize(600, 120);
    row.show();
    // The layout has to run before widths and shortened texts are read.
    QApplication::processEvents();
    EXPECT_EQ(card->width(), 140) << "the width asked for is not taken";
    const QString caption = card->shownTitle();
    // U+2026 is the ellipsis that ends a shortened text.
    EXPECT_TRUE(caption.endsWith(QChar(0x2026))) << caption.toStdString();
    EXPECT_FALSE(caption.contains(QLatin1Char('\n')));
    auto* title = card->findChild<QLabel*>(QStringLiteral("statTitle"));
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->wordWrap()) << "one line";
    EXPECT_EQ(card->valueText(), QStringLiteral("₹123456790"));
    // So is an amount wider than the card.
    auto* large = new ReportStatCard(QStringLiteral("Bill Amount"), QStringLiteral("123456789012345.5"));
    line->addWidget(large);
    QApplication::processEvents();
    // valueText keeps the full amount, whereas shownValue is the shortened text that fits the
    // card.
    EXPECT_EQ(large->valueText(), QStringLiteral("₹123456789012346"));
    EXPECT_TRUE(large->shownValue().endsWith(QChar(0x2026))) << large->shownValue().toStdString();
}

TEST_F(ReportCells, BadgeColourFollowsItsTextUnlessOneIsGiven)
{
    // The order of the checks shows in the mixed texts: "Closing -5" is red because a minus sign
    // comes before the word, and "closing inward" takes the closing colour, not the inward one.
    // Case does not matter.
    const std::pair<const char*, QRgb> badges[] = {
        {"₹-250 Dr", 0xFFEF4444}, {"₹1200 Cr", 0xFF166534},   {"Closing -5", 0xFFEF4444}, {"CLOSING stock", 0xFF4F46E5},
        {"Outward", 0xFFF97316},  {"inward qty", 0xFF10B981}, {"closing inward", 0xFF4F46E5},
    };
    for (const auto& [text, colour] : badges) {
        const StockBadge badge(QString::fromUtf8(text));
        EXPECT_EQ(badge._effectiveColor().rgba(), colour) << text;
    }
    const QColor indigo = QColor::fromRgba(0xFF3F51B5);
    EXPECT_EQ(StockBadge(QStringLiteral("₹-250 Dr"), indigo, true)._effectiveColor(), indigo) << "a given colour wins";
}

// A widget of size zero would still cost the row's spacing of 8 on each side it adds, about 40 for
// the five blanks. Equal widths therefore need the blanks to be hidden, since a layout skips
// hidden widgets.
TEST_F(ReportCells, EmptyOrDashTextsTakeNoSpaceInTheirRow)
{
    const auto rowWidth = [](bool withBlanks) {
        QWidget row;
        auto* line = new QHBoxLayout(&row);
        line->setSpacing(8);
        line->addWidget(new QLabel(QStringLiteral("Ravi")));
        if (withBlanks) {
            line->addWidget(new StockBadge(QString()));
            line->addWidget(new StockDataTableCell(QStringLiteral("-"), Qt::black));
            line->addWidget(new ReportStatCard(QStringLiteral("Opening"), QStringLiteral("-")));
            line->addWidget(new StockBadge(QStringLiteral("-"), Qt::red));
            line->addWidget(new StockDataTableCell(QString(), Qt::black, true, true));
        }
        line->addWidget(new StockBadge(QStringLiteral("₹1200 Cr")));
        row.show();
        row.adjustSize();
        return row.width();
    };
    EXPECT_EQ(rowWidth(true), rowWidth(false));
    EXPECT_EQ(StockBadge(QString()).sizeHint(), QSize(0, 0));
    EXPECT_EQ(StockDataTableCell(QStringLiteral("-"), Qt::black).sizeHint(), QSize(0, 0));
}

TEST_F(ReportCells, PlainCellHasNoBackgroundOrBorderAndTheBadgeCellIsTinted)
{
    const auto render = [](bool isBadge) {
        StockDataTableCell cell(QStringLiteral("Sales Invoice"), QColor::fromRgba(0xFF3F51B5), true, isBadge);
        // The cell is made larger than its hint, which leaves clear space around the text for the
        // pixel checks.
        cell.resize(cell.sizeHint() + QSize(20, 6));
        QImage image(cell.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Empty render flags leave out the window background, so the transparent image receives
        // only what the cell itself paints.
        cell.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    const QImage plain = render(false);
    // Only the glyphs are painted: the border line and the space around the text stay clear.
    const int mid = plain.height() / 2;
    // A corner, the right edge, and the middle of the top and bottom edges: a fill or a border
    // line would reach at least one of them.
    for (const QPoint p : {QPoint(1, 1), QPoint(plain.width() - 2, mid), QPoint(plain.width() / 2, 0), QPoint(plain.width() / 2, plain.height() - 1)})
        EXPECT_EQ(qAlpha(plain.pixel(p)), 0) << p.x() << "," << p.y();
    const QImage badge = render(true);
    EXPECT_GT(qAlpha(badge.pixel(4, mid)), 0) << "inside the chip, left of the text";
}

// The currency form drops commas but keeps the digits as written, so "1,234.50" becomes "₹1234.50"
// and 2400.0 keeps its ".0". The plain form leaves the text alone, comma included. Null and blank
// texts give an empty string in both, while 0 is a real value and is shown.
TEST_F(ReportCells, CurrencyTextsDropCommasAndKeepTheirDecimals)
{
    const struct {
        Json value;
        const char* currency;
        const char* plain;
    } cases[] = {
        {nullptr, "", ""}, {"  ", "", ""}, {"", "", ""}, {"1,234.50", "₹1234.50", "1,234.50"}, {120.5, "₹120.5", "120.5"},
        {2400.0, "₹2400.0", "2400.0"}, {0, "₹0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatCurrencyValue(bx::json::AnyValue(c.value)), QString::fromUtf8(c.currency)) << c.value.dump();
        EXPECT_EQ(formatEmptyString(bx::json::AnyValue(c.value)), QString::fromUtf8(c.plain)) << c.value.dump();
    }
    // An AnyValue built from nothing behaves like null.
    EXPECT_EQ(formatCurrencyValue(bx::json::AnyValue()), QString());
}

} // namespace report_cells_test

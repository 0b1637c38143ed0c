// A desktop list page (header, tiles, a table of sample rows with status chips) beside an
// embedded form page, saved as a picture for people to look at.

#include "app/web/utils/web_screen_titles.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/web/widgets/web_stat_card.h"
#include "app/web/widgets/web_status_chip.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "platform/state/rx.h"
#include "tests/support/screenshot.h"
#include "tests/web_kit/web_kit_support.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Builds a list page and an embedded form page side by side in one 1920 by 1000 window, lets the
// layout settle and saves a picture of it. Sample rows sit in a reactive list, a list model reads
// them through a callback, and the table takes its cells from that model. All of it hangs in the
// root's layout before the root is shown, since the picture is taken of the finished window. The
// checks at the end catch an absent, nearly empty or wrongly sized picture, while its looks are
// left to the reader.
struct JobRow {
    int id = 0;
    QString jobNo, customer, vehicle, status;
    double amount = 0;
    bool operator==(const JobRow&) const = default;
};

// Both word lists hold eight entries, so row i takes the name and status at i % 8 and each status
// turns up three times in 24 rows. Row 10 is JC-1050, Neha Shah, GJ-01-AB-1270, Ready for Pickup,
// 4605.00.
QList<JobRow> sampleJobs()
{
    const QStringList statuses = {"Pending", "In Progress", "Ready for Pickup", "Delivered", "Hold", "cancelled", "Washing", "Job Done"};
    const QStringList names = {"Asha Mehta", "Ravi Kumar", "Neha Shah", "Imran Khan", "Priya Nair", "Vikram Rao", "Sunita Patel", "Arjun Das"};
    QList<JobRow> rows;
    for (int i = 0; i < 24; ++i)
        rows.append({i, QStringLiteral("JC-%1").arg(1040 + i), names.at(i % names.size()),
                     QStringLiteral("GJ-01-AB-%1").arg(1200 + i * 7), statuses.at(i % statuses.size()), 1450.0 + i * 315.5});
    return rows;
}

class DesktopPageScreenshotTest : public webkit::KitTest {};

TEST_F(DesktopPageScreenshotTest, ListPageWithTilesTableAndChipsBesideAFormPage)
{
    // Shared, because the model's callback keeps its own pointer and may read the rows for as long
    // as the model lives.
    auto jobs = std::make_shared<bx::Rx<QList<JobRow>>>(sampleJobs());
    auto* root = new QWidget;
    root->setObjectName("screenshotRoot");
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // background set below would not show.
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::background));
    root->setPalette(palette);
    auto* row = new QHBoxLayout(root);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* model = new bx::RxListModel<JobRow>([jobs] { return jobs->value(); }, {}, root);
    // Row ids equal their positions in the sample list, so selecting id 2 marks the third row,
    // which the last check looks up by index.
    auto* table = new GenericWebTable<JobRow>({
        .items = model,
        .columns = {WebTableColumn<JobRow>::text("JOB NO", 8, [](const JobRow& r) { return r.jobNo; }),
                    WebTableColumn<JobRow>::text("CUSTOMER", 14, [](const JobRow& r) { return r.customer; }),
                    WebTableColumn<JobRow>::text("VEHICLE", 12, [](const JobRow& r) { return r.vehicle; }),
                    {.title = "STATUS", .flex = 12, .textAlign = Qt::AlignHCenter,
                     .cellBuilder = [](const JobRow& r) -> QWidget* { return new WebStatusChip({.status = r.status}); }},
                    WebTableColumn<JobRow>::text("AMOUNT", 9, [](const JobRow& r) { return QStringLiteral("₹ %1").arg(r.amount, 0, 'f', 2); },
                                                 Qt::AlignRight)},
        .onRowTap = [](const JobRow&) {},
        .isRowSelected = [](const JobRow& r) { return r.id == 2; }});

    // The figures are fixed text and are not counted from the rows, so 1,248 stands above a table
    // of 24.
    auto* tiles = new WebStatCardsRow({.cards = {
        {.label = "Total Job Cards", .valueBuilder = [] { return QStringLiteral("1,248"); }, .icon = IconGlyph::BarChartOutlined,
         .color = AppColors::color(AppColors::statIndigo)},
        {.label = "Delivered", .valueBuilder = [] { return QStringLiteral("1,032"); }, .icon = IconGlyph::FollowTheSigns,
         .color = AppColors::color(AppColors::statGreen)},
        {.label = "Pending Payment", .valueBuilder = [] { return QStringLiteral("₹ 4,35,120.50"); }, .icon = IconGlyph::Clock,
         .color = AppColors::color(AppColors::statOrange)},
        {.label = "Cancelled", .valueBuilder = [] { return QStringLiteral("18"); }, .icon = IconGlyph::ShoppingCartOutlined,
         .color = AppColors::color(AppColors::statRed), .backgroundColor = AppColors::color(AppColors::statRedBackground)}}});

    // The add label and the add action go together, as the button is left out when either is
    // absent; an empty action is enough for a picture.
    auto* list = new WebListLayout({.title = "Job Cards",
                                    .listTitle = "All Job Cards",
                                    .breadcrumbs = WebScreenTitles::getHomeBreadcrumbs("Job Cards"),
                                    .onBack = [] {},
                                    .addLabel = "Add Job Card",
                                    .onAdd = [] {},
                                    .topWidget = tiles,
                                    .onRefresh = [] {},
                                    .child = table});

    auto* formBody = new QWidget;
    auto* fields = new QVBoxLayout(formBody);
    fields->setContentsMargins(24, 8, 24, 8);
    fields->setSpacing(14);
    for (const char* label : {"Customer Name", "Mobile Number", "Vehicle Number", "Remarks"})
        fields->addWidget(new BorderTextField({.label = label, .hint = QStringLiteral("Enter %1").arg(label)}));
    // Takes the spare height, so the four fields stay together at the top instead of spreading
    // out.
    fields->addStretch(1);
    auto* save = new NormalButton({.onPressed = [] {}, .text = "Save Job Card", .height = 48, .padding = {24, 12, 24, 12}});
    auto* form = new WebFormLayout({.child = formBody, .maxWidth = 560, .isEmbedded = true, .bottomBar = save,
                                    .title = "New Job Card", .breadcrumbs = QStringList{"Home", "Job Cards", "New Job Card"}});
    // The list has the row's only stretch, so with no margins or spacing it gets the remaining
    // 1920 - 600 = 1320 pixels.
    form->setFixedWidth(600);

    row->addWidget(list, 1);
    row->addWidget(form);
    show(root, {1920, 1000});
    settle(20);

    const QString path = bx::test::saveScreenshot(window.get(), "web_kit/desktop_list_and_form");
    // Stops here on a failed save, since the size and width checks below need a file to read.
    ASSERT_FALSE(path.isEmpty());
    EXPECT_GT(QFileInfo(path).size(), 10000);
    const QImage shot(path);
    EXPECT_EQ(shot.width(), 1920);
    // The bound is far below the 24 sample rows, so the check does not depend on how many fit the
    // height.
    EXPECT_GT(table->builtRowCount(), 5);
    EXPECT_TRUE(table->standardRow(2)->isSelected());
}

} // namespace

// "Customer vehicles": when it shows, the order and marks of its rows by owner, its cap, the
// pick and the add row.

#include "tests/selection_cards/selection_cards_test_support.h"

#include "app/widget/screen/jobsheet/cards/jobsheet_vehicle_list_widget.h"

#include <QTest>

using namespace selection_cards_test;

namespace {

// Shows the vehicle list alone over two reactive values kept in the fixture, the vehicles and the
// selected one, and records what the widget calls back. A test sets the values, calls list(),
// clicks or changes the values again, and compares titles, marks and recorded picks. The values
// may be set before or after list(), since the widget follows later changes too.
class VehicleListTest : public SelectionCardTest {
protected:
    // Edit mode is handed over as a plain bool, so it must be chosen before the widget is built.
    JobsheetVehicleListWidget* list(bool editMode = false)
    {
        return show<JobsheetVehicleListWidget>([=, this] {
            return new JobsheetVehicleListWidget({.vehicles = {&state, vehicles},
                                                  .selectedVehicle = {&state, selected},
                                                  .isEditMode = editMode,
                                                  .onVehicleSelected = [this](GarageVehicleListData v) { picks.push_back(v); },
                                                  .onAddNewVehicle = [this] { ++adds; }});
        });
    }
    QList<bool> marks(JobsheetVehicleListWidget* w) const
    {
        QList<bool> out;
        for (const JobsheetResultRow* row : w->resultBox()->rows<JobsheetResultRow>())
            out << row->isMarked();
        return out;
    }

    QObject state;
    bx::Rx<QList<GarageVehicleListData>> vehicles;
    bx::Rx<std::optional<GarageVehicleListData>> selected;
    std::vector<GarageVehicleListData> picks;
    int adds = 0;
};

TEST_F(VehicleListTest, NothingToListShowsNotEvenTheTitle)
{
    auto* w = list();
    EXPECT_FALSE(w->isVisible());
    // A selection with no listed vehicles is enough to bring up the block.
    selected.set(car(4, "MH12AB4"));
    settle();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(marks(w), QList<bool>({true}));
    EXPECT_TRUE(w->addRow()->isVisible());
}

TEST_F(VehicleListTest, AnUnlistedSelectionComesFirstAndMarked)
{
    // Vehicle 2 has no number and reads Unknown; vehicle 7 is missing from this list, so its row
    // is added ahead of both.
    vehicles.set({car(1, "MH12AB1", 10, "Asha", "9000000001"), car(2, "", 10, "Asha")});
    selected.set(car(7, "MH12AB7", 10, "Asha"));
    auto* w = list();
    EXPECT_EQ(titles(w->resultBox()), QStringList({"◉  MH12AB7", "○  MH12AB1", "○  Unknown"}));
    EXPECT_EQ(marks(w), QList<bool>({true, false, false}));
    EXPECT_TRUE(w->resultBox()->rows<JobsheetResultRow>()[1]->subtitle().contains("Asha · +91 9000000001"));
}

TEST_F(VehicleListTest, OneVehicleOfTwoOwnersMarksOnlyThePickedOwnersRow)
{
    // Both records have id 5, so matching by id alone would mark both rows. Users 10 and 11 tell
    // them apart.
    vehicles.set({car(5, "MH12AB5", 10, "Asha"), car(5, "MH12AB5", 11, "Ravi")});
    auto* w = list();
    ASSERT_EQ(w->resultBox()->rowCount(), 2);
    QTest::mouseClick(w->resultBox()->rows<JobsheetResultRow>()[1], Qt::LeftButton);
    settle();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].userId, 11);
    EXPECT_EQ(marks(w), QList<bool>({false, true}));
}

TEST_F(VehicleListTest, AVehicleWithNeitherOwnerIdNorNameShowsMarkedAfterItsPick)
{
    // With no owner details to compare, the picked record must still be recognised as the selected
    // one.
    vehicles.set({car(5, "MH12AB5"), car(6, "MH12AB6")});
    auto* w = list();
    QTest::mouseClick(w->resultBox()->rows<JobsheetResultRow>()[0], Qt::LeftButton);
    settle();
    EXPECT_EQ(marks(w), QList<bool>({true, false}));
}

TEST_F(VehicleListTest, FiveRowsScrollInsideTheCapAndEditModeHasNoAddRow)
{
    QList<GarageVehicleListData> four;
    for (int i = 1; i <= 4; ++i)
        four << car(i, "MH12AB", 10 + i);
    vehicles.set(four);
    auto* w = list(/*editMode*/ true);
    EXPECT_FALSE(w->resultBox()->scrolls());
    EXPECT_EQ(w->addRow(), nullptr);
    // The fifth vehicle arrives while the widget is open, so the box has to change from growing to
    // scrolling without being rebuilt.
    four << car(5, "MH12AB", 15);
    vehicles.set(four);
    settle();
    EXPECT_TRUE(w->resultBox()->scrolls());
    EXPECT_LE(w->resultBox()->height(), JobsheetVehicleListWidget::kListCap);
    QTest::mouseClick(w->resultBox()->rows<JobsheetResultRow>()[0], Qt::LeftButton);
    EXPECT_EQ(picks.size(), 1u) << "rows still answer in edit mode";
}

TEST_F(VehicleListTest, TheAddRowEmptiesTheSelectionFirst)
{
    vehicles.set({car(1, "MH12AB1", 10)});
    selected.set(car(1, "MH12AB1", 10));
    auto* w = list();
    QTest::mouseClick(w->addRow(), Qt::LeftButton);
    EXPECT_EQ(adds, 1);
    EXPECT_FALSE(selected.peek());
}

} // namespace

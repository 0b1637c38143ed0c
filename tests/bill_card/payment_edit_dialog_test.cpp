/*
 * Runs the dialog's update() twice against a save callback that throws on its first call. The call
 * count and the button's busy state show that the failure is absorbed and the next save still gets
 * through.
 */
#include "app/utils/helper/payment_edit_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/async.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QCoro::Task<bool> failingThenSaving(int* calls, PaymentEditResult)
{
    // Counted before the throw, so the failed try counts too. As this is a coroutine, the
    // exception surfaces where the task is awaited, not at the call.
    ++*calls;
    if (*calls == 1)
        throw std::runtime_error("network down");
    co_return false;
}

} // namespace

// A save that throws leaves the dialog usable: Update stops spinning and a second press saves again.
TEST(PaymentEditDialogTest, ASaveThatThrowsLeavesUpdateReadyForAnotherTry)
{
    int calls = 0;
    PaymentEditDialog dialog({}, QStringLiteral("250"), QStringLiteral("Cash"),
                             [&calls](PaymentEditResult result) { return failingThenSaving(&calls, std::move(result)); }, QStringLiteral("Edit Payment"));
    bx::startDetached(dialog.update(), QStringLiteral("update"));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(dialog.updateButton()->isBusy());

    bx::startDetached(dialog.update(), QStringLiteral("update again"));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 2) << "the failed save no longer blocks the next one";
    EXPECT_FALSE(dialog.updateButton()->isBusy());
}

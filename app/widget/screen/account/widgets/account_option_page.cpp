#include "app/widget/screen/account/widgets/account_option_page.h"

#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/state/bound.h"

AccountOptionPageState::AccountOptionPageState() = default;
AccountOptionPageState::~AccountOptionPageState() = default;

std::unique_ptr<AccountOptionPageState> AccountOptionPage::createState()
{
    auto state = std::make_unique<AccountOptionPageState>();
    state->customerController = bx::screenController<GenericCustomerController>();
    state->_scrollController = std::make_unique<ScrollController>();
    return state;
}

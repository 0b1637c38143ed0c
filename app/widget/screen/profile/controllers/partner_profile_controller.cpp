#include "app/widget/screen/profile/controllers/partner_profile_controller.h"

#include "app/api/server_call.h"
#include "app/utils/helper/country_code_helper.h"
#include "app/utils/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QPointer>
#include <QScopeGuard>

PartnerProfileController::PartnerProfileController(QObject* parent)
    : QObject(parent), mobile(new TextEditingController(this)), email(new TextEditingController(this)), username(new TextEditingController(this))
{
}

PartnerProfileController::~PartnerProfileController() = default;

PartnerProfileController* PartnerProfileController::findOrCreate()
{
    return bx::screenController<PartnerProfileController>();
}

void PartnerProfileController::onInit() { bx::startDetached(_fillDefaultCountry(), QStringLiteral("partner country")); }

QCoro::Task<void> PartnerProfileController::_fillDefaultCountry()
{
    const auto alive = bx::guard(this);
    const std::optional<Country> found = co_await CountryCodeHelper::getDefaultUserCountry();
    if (alive && found && !country.peek())
        country.set(found);
}

QCoro::Task<void> PartnerProfileController::fetchPartnerList(int page, std::optional<QString> search, bool reset)
{
    const bool first = page == 1 || reset;
    (first ? isLoading : isLoadingMore).set(true);
    const auto down = qScopeGuard([self = QPointer(this), first] {
        if (self)
            (first ? self->isLoading : self->isLoadingMore).set(false);
    });
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (search && !search->isEmpty())
        body["search"] = search->toStdString();
    body["page"] = page;
    // A first page overtakes every load before it; a further page is overtaken by a newer
    // first page too, so it never lands on a list of another search.
    const auto reply = co_await serverCall<PartnerListEntity>(this, {.endpoint = QStringLiteral("partner_list"), .body = std::move(body),
                                                                     .latest = &m_firstPages});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching partner list: ") + reply.errorText());
        co_return;
    }
    if (!reply.ok())
        co_return;
    const QList<PartnerListPartners> received = reply->partners.value_or(QList<PartnerListPartners>());
    if (first)
        partnerList.set(received);
    else
        partnerList.set(partnerList.peek() + received);
    hasMore.set(!received.isEmpty());
    currentPage.set(page);
    AppLogger::d(QStringLiteral("Partner list fetched. Count: ") + QString::number(partnerList.peek().size()));
}

QCoro::Task<void> PartnerProfileController::loadMorePartners()
{
    if (isLoadingMore.peek() || isLoading.peek() || !hasMore.peek())
        co_return;
    co_await fetchPartnerList(currentPage.peek() + 1, searchQuery.peek());
}

QCoro::Task<void> PartnerProfileController::refreshPartnerList()
{
    currentPage.set(1);
    hasMore.set(true);
    co_await fetchPartnerList(1, searchQuery.peek(), true);
}

void PartnerProfileController::updateSearch(QString query)
{
    searchQuery.set(query);
    currentPage.set(1);
    hasMore.set(true);
    bx::startDetached(fetchPartnerList(1, query, true), QStringLiteral("partner search"));
}

void PartnerProfileController::fillForm(const PartnerListPartners& partner)
{
    partnerId.set(partner.id ? QString::number(*partner.id) : QString());
    mobile->setText(partner.phoneno.value_or(QString()));
    email->setText(partner.email.value_or(QString()));
    username->setText(partner.username.value_or(QString()));
    if (partner.countryCode && !partner.countryCode->isEmpty())
        if (const auto found = CountryCodeHelper::getCountryFromCode(*partner.countryCode))
            country.set(found);
}

void PartnerProfileController::resetForm()
{
    partnerId.set(QString());
    mobile->clear();
    email->clear();
    username->clear();
}

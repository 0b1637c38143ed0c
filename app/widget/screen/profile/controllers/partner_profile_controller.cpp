/*
 * Loads the partner list page by page and moves a partner's record into the form's fields. The
 * list lives in `partners`, which the constructor gives its way to build a request, read the rows
 * and judge a reply; the load and search methods hand straight over to it. The form has its own
 * state, which fillForm overwrites from a record. onInit starts the country lookup in the
 * background, so the form can be filled before that lookup ends.
 */
#include "app/widget/screen/profile/controllers/partner_profile_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/success_flag.h"
#include "app/core/country/country_code_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QPointer>
#include <simdjson.h>

PartnerProfileController::PartnerProfileController(QObject* parent)
    : QObject(parent),
      partners(this, {.endpoint = [] { return QStringLiteral("partner_list"); },
                      .body =
                          [](const ListQuery<PartnerListPartners>& q, int page) {
                              // The `search` key is left out altogether when there is no search:
                              // page 2 without one sends {"page":2}.
                              nlohmann::ordered_json body = nlohmann::ordered_json::object();
                              if (const auto search = q.searchOrNone())
                                  body["search"] = search->toStdString();
                              body["page"] = page;
                              return body;
                          },
                      .rows = [](const simdjson::dom::element& reply) { return PartnerListEntity::fromJson(reply).partners.value_or(QList<PartnerListPartners>()); },
                      .hasMore = ListQuery<PartnerListPartners>::byPageSize(1),
                      .accepts = acceptsStatus(bx::json::SuccessRule::NumberOne),
                      .errorText = QStringLiteral("Error fetching partner list: "),
                      .loadedText = QStringLiteral("Partner list fetched. Count: ")}),
      mobile(new TextEditingController(this)), email(new TextEditingController(this)), username(new TextEditingController(this))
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
    // The controller may be gone when the lookup returns, so `alive` is tested before any member
    // is touched. A country set in the meantime, for example by fillForm, wins over the default.
    const auto alive = bx::guard(this);
    const std::optional<Country> found = co_await CountryCodeHelper::getDefaultUserCountry();
    if (alive && found && !country.peek())
        country.set(found);
}

QCoro::Task<void> PartnerProfileController::loadMorePartners() { return partners.loadMore(); }

QCoro::Task<void> PartnerProfileController::refreshPartnerList() { return partners.reload(); }

void PartnerProfileController::updateSearch(QString query) { bx::startDetached(partners.searchNow(std::move(query)), QStringLiteral("partner search")); }

void PartnerProfileController::fillForm(const PartnerListPartners& partner)
{
    // A record without an id gives an empty partnerId, not "0".
    partnerId.set(partner.id ? QString::number(*partner.id) : QString());
    mobile->setText(partner.phoneno.value_or(QString()));
    email->setText(partner.email.value_or(QString()));
    username->setText(partner.username.value_or(QString()));
    // A missing, empty or unknown code leaves the country as it was.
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

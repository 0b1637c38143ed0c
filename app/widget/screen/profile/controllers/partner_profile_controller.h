#pragma once
// The business's partners: the paged, searchable list over `partner_list`, and the fields of
// the partner form (whose whole content is the partner's verification). One instance, shared
// by the partner list and the partner screen.
//
// Every load carries the current search, so a searched list never mixes in unfiltered pages;
// of two overlapping first-page loads the newer one's reply decides.

#include "app/controllers/list_query.h"
#include "app/models/entity/partner_list_entity.h"
#include "app/core/country/country_list.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class TextEditingController;

class PartnerProfileController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;

    explicit PartnerProfileController(QObject* parent = nullptr);
    ~PartnerProfileController() override;

    // The registered instance, or a new one registered now.
    static PartnerProfileController* findOrCreate();

    // ---- the list ----
    // More while a page brings partners; a reply counts only with `status` 1.
    ListQuery<PartnerListPartners> partners;

    // ---- the form ----
    bx::Rx<QString> partnerId;
    TextEditingController* const mobile;
    TextEditingController* const email;
    TextEditingController* const username;
    bx::Rx<std::optional<Country>> country;

    // The registry calls it: the default country of the form.
    void onInit();

    // Never fail towards the caller.
    // The next page with the current search, while one may follow and none is loading.
    QCoro::Task<void> loadMorePartners();
    // Page 1 again with the current search.
    QCoro::Task<void> refreshPartnerList();
    // Stores the search and starts the reload without waiting for it.
    void updateSearch(QString query);

    // The form from a partner's record, and back to empty.
    void fillForm(const PartnerListPartners& partner);
    void resetForm();

private:
    QCoro::Task<void> _fillDefaultCountry();
};

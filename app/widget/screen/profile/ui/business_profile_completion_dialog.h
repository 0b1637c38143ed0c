#pragma once
// The choice offered once a business has saved the required part of its business profile: fill
// in the full profile now, or skip it. Exactly one of the two actions runs, after the dialog has
// closed; neither a tap beside it nor the back action closes it.
//
//   co_await BusinessProfileCompletionDialog::show(this, [this] { switchToFullMode(); },
//       [id] { bx::startDetached(BusinessProfileCompletionDialog::skipAndGoHome(id, {}), "skip"); });

#include "app/widget/dialog/dialog_card.h"

#include <QCoro/QCoroFwd>
#include <QString>
#include <functional>
#include <optional>

class NormalButton;
class NormalTextButton;

class BusinessProfileCompletionDialog : public DialogCard {
    Q_OBJECT
public:
    // Followed by the business profile's id (or the profile's); alone when neither is known.
    static constexpr const char* kSkippedKeyPrefix = "business_profile_completion_dialog_skipped_";
    static constexpr const char* kSkippedKey = "business_profile_completion_dialog_skipped";
    static constexpr qint64 kSkipSettleMs = 100;

    BusinessProfileCompletionDialog(std::function<void()> onAddFullProfile, std::function<void()> onSkip, QWidget* parent = nullptr);

    // Shows the dialog over the window of `context`; completes when it has closed.
    static QCoro::Task<void> show(QWidget* context, std::function<void()> onAddFullProfile, std::function<void()> onSkip);
    using DialogCard::show;

    // The skip road of the business profile form: stores true under the skip key of the business
    // profile (else of the profile), waits kSkipSettleMs and goes to the first tab of the home.
    static QString skippedKeyFor(std::optional<qint64> businessProfileId, std::optional<qint64> profileId);
    static QCoro::Task<void> skipAndGoHome(std::optional<qint64> businessProfileId, std::optional<qint64> profileId);

    NormalButton* addFullProfileButton() const { return m_addFull; }
    NormalTextButton* skipButton() const { return m_skip; }

    const std::function<void()> onAddFullProfile;
    const std::function<void()> onSkip;

private:
    void choose(const char* what, const std::function<void()>& action);

    NormalButton* m_addFull = nullptr;
    NormalTextButton* m_skip = nullptr;
};

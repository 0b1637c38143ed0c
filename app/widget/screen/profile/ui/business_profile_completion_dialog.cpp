/*
 * Builds the dialog that offers the full business profile, shows it and carries out the skip.
 * show() wraps the caller's two callbacks with logging and waits on a dialog that holds them; a
 * tap on either button goes through choose(), which closes the dialog first and then runs the
 * matching callback. The back action is blocked, so a choice is needed before the waiting form
 * goes on. skipAndGoHome() stands apart: it is meant for the caller's skip callback, and stores
 * the flag under the key from skippedKeyFor() before it navigates.
 */
#include "app/widget/screen/profile/ui/business_profile_completion_dialog.h"

#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/navigation_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/disc_badge.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/clock.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A tick in a circle.
void paintTick(QPainter& p, const QRectF& disc)
{
    const QColor primary = AppColors::color(AppColors::primaryColor);
    // The ring and the tick scale with the disc. For a disc 72 wide the ring is 32 wide, so r is
    // 16 and the tick runs from (-7.2, 0) through (-1.6, 5.6) to (8, -4.8) around the centre; y
    // grows downwards, so the middle point is the lowest.
    const QRectF ring = disc.adjusted(20, 20, -20, -20);
    p.setPen(QPen(primary, 3));
    p.drawEllipse(ring);
    p.setPen(QPen(primary, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = ring.center();
    const qreal r = ring.width() / 2;
    p.drawPolyline(QPolygonF{c + QPointF(-r * 0.45, 0), c + QPointF(-r * 0.1, r * 0.35), c + QPointF(r * 0.5, -r * 0.3)});
}

} // namespace

BusinessProfileCompletionDialog::BusinessProfileCompletionDialog(std::function<void()> addFull, std::function<void()> skip, QWidget* parent)
    : DialogCard(parent), onAddFullProfile(std::move(addFull)), onSkip(std::move(skip))
{
    setObjectName(QStringLiteral("businessProfileCompletionDialog"));
    QVBoxLayout* layout = bodyLayout();
    layout->setSpacing(12);
    auto* badge = new DiscBadge(72, AppColors::color(AppColors::blue50), paintTick, this);
    badge->setObjectName(QStringLiteral("completionBadge"));
    layout->addWidget(badge, 0, Qt::AlignHCenter);

    auto* title = new QLabel(QStringLiteral("Complete Business Profile"), this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setAlignment(Qt::AlignCenter);
    textStyleW700(AppColors::color(AppColors::grey900), 20).applyTo(title);
    layout->addWidget(title);

    auto* text = new QLabel(QStringLiteral("Required details saved. You can add full business profile now or skip it."), this);
    text->setObjectName(QStringLiteral("dialogMessage"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    textStyleW400(AppColors::color(AppColors::grey700), 14).applyTo(text);
    layout->addWidget(text);

    m_addFull = new NormalButton({.onPressed = [this] { choose("Add Full Profile", onAddFullProfile); },
                                  .text = QStringLiteral("Add Full Business Profile"),
                                  .padding = {0, 8, 0, 0}},
                                 this);
    m_addFull->setObjectName(QStringLiteral("addFullProfileButton"));
    layout->addWidget(m_addFull);

    m_skip = new NormalTextButton({.onPressed = [this] { choose("Skip", onSkip); },
                                   .text = QStringLiteral("Skip"),
                                   .textStyle = textStyleW500(AppColors::color(AppColors::grey600), 14)},
                                  this);
    m_skip->setObjectName(QStringLiteral("skipButton"));
    layout->addWidget(m_skip, 0, Qt::AlignHCenter);

    // Leaving without a choice would leave the form waiting on it.
    AppDialogHelper::setBackBlocked(this);
}

void BusinessProfileCompletionDialog::choose(const char* what, const std::function<void()>& action)
{
    AppLogger::d(QStringLiteral("🚀 [BusinessProfileCompletionDialog] '%1' tapped. Closing dialog...").arg(QString::fromLatin1(what)));
    // Copied first: closing deletes the dialog later, and the action must run either way.
    const std::function<void()> run = action;
    // An exception from closing is swallowed here so that control still reaches the action below;
    // otherwise the tap would have no effect on the waiting form.
    try {
        AppDialogHelper::close(this, QVariant());
    } catch (...) {
    }
    // Either callback may be empty, and calling an empty std::function throws, hence the test.
    if (run)
        run();
}

QCoro::Task<void> BusinessProfileCompletionDialog::show(QWidget* context, std::function<void()> onAddFullProfile, std::function<void()> onSkip)
{
    AppLogger::d(QStringLiteral("🚀 [BusinessProfileCompletionDialog.show] Displaying Skip Dialog..."));
    // The wrapper itself is a non-empty function even when the caller passed none, so the test in
    // choose() cannot tell; the inner check covers that case.
    auto addFull = [action = std::move(onAddFullProfile)] {
        AppLogger::d(QStringLiteral("🚀 [BusinessProfileCompletionDialog] 'Add Full Profile' pressed inside dialog"));
        if (action)
            action();
    };
    auto skip = [action = std::move(onSkip)] {
        AppLogger::d(QStringLiteral("🚀 [BusinessProfileCompletionDialog] 'Skip' pressed inside dialog"));
        if (action)
            action();
    };
    // Without a context the dialog goes over the root navigator's window; with no navigator
    // either, the host stays null.
    QWidget* host = context;
    if (!host) {
        bx::Navigator* root = bx::Navigation::root();
        host = root ? root->window() : nullptr;
    }
    co_await AppDialogHelper::showDialog([addFull, skip] { return new BusinessProfileCompletionDialog(addFull, skip); }, host, false);
}

QString BusinessProfileCompletionDialog::skippedKeyFor(std::optional<qint64> businessProfileId, std::optional<qint64> profileId)
{
    // The business profile's id wins over the profile's. Ids 7 and 9 give the prefix followed by
    // 7; only a profile id 9 gives the prefix followed by 9; neither gives the plain key. Presence
    // is what counts, so an id of 0 still makes a numbered key.
    const std::optional<qint64> id = businessProfileId ? businessProfileId : profileId;
    return id ? QString::fromLatin1(kSkippedKeyPrefix) + QString::number(*id) : QString::fromLatin1(kSkippedKey);
}

QCoro::Task<void> BusinessProfileCompletionDialog::skipAndGoHome(std::optional<qint64> businessProfileId, std::optional<qint64> profileId)
{
    const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
    // Without a store the flag is not written, but the way home still goes on. When there is one,
    // the write is awaited before the delay and the navigation, so the flag is set by the time the
    // home opens.
    if (store)
        co_await store->setBool(skippedKeyFor(businessProfileId, profileId), true);
    co_await bx::delay(kSkipSettleMs);
    co_await NavigationHelper::navigateToFirstScreenWithIndex0();
}

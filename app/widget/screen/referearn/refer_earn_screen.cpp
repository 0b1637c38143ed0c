/*
 * Shows the referral page as four blocks in one scroller: an introduction, the numbered steps, the
 * card with the user's code and the table of earned points. The constructor sets up a lasting
 * frame around m_body, and a reaction on the loading flag of the points calls _rebuild, which
 * empties m_body and fills it with either a spinner or the four blocks. The code label and the
 * points table have reactions of their own, so they refill in place. m_opacity outlives the
 * blocks, which lets a fade go on across a rebuild. Both controllers are held weakly and checked
 * for null before use.
 */
#include "app/widget/screen/referearn/refer_earn_screen.h"

#include "app/controllers/referral_controller.h"
#include "app/utils/helper/app_share_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/focus/clock_animation.h"
#include "app/widget/screen/generic/info_page_parts.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"
#include "platform/state/bound.h"

#include <QClipboard>
#include <QCoroTask>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <array>
#include <exception>

namespace {

const QColor kTitle(0x11, 0x18, 0x27);
const QColor kMuted(0x6B, 0x72, 0x80);

// The step number in its circle.
class StepCircle final : public QWidget {
public:
    // The fixed 32 by 32 size is what makes the ellipse drawn over rect() a true circle.
    StepCircle(const QString& number, QWidget* parent) : QWidget(parent), m_number(number) { setFixedSize(32, 32); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::color(AppColors::primaryColor));
        p.drawEllipse(rect());
        // The circle is filled without an outline, so the pen has to be set again here: text is
        // drawn with the pen, and under NoPen the number would not appear.
        p.setPen(Qt::white);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, m_number);
    }

private:
    QString m_number;
};

// The start-earning card on its dark gradient.
class GradientCard final : public QWidget {
public:
    explicit GradientCard(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient is built from the current rect on each paint, so it runs from corner to
        // corner at whatever size the layout gives the card.
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, QColor(0x1E, 0x1B, 0x4B));
        g.setColorAt(1, AppColors::color(AppColors::primaryColor));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};

// The point type in its small chip: green for "earned", grey otherwise.
QLabel* statusChip(const std::optional<QString>& type, QWidget* parent)
{
    // A missing type counts as not earned and is shown as a dash. Case does not matter, so
    // "EARNED" and "earned" both come out green, while another word keeps its own text on grey.
    const bool earned = type && type->compare(QStringLiteral("earned"), Qt::CaseInsensitive) == 0;
    auto* chip = infoLabel(type.value_or(QStringLiteral("-")), textStyleW600(earned ? QColor(0x15, 0x80, 0x3D) : QColor(0x4B, 0x55, 0x63), 12),
                           QStringLiteral("pointTypeChip"), parent);
    chip->setProperty("earned", earned);
    chip->setAlignment(Qt::AlignCenter);
    chip->setContentsMargins(10, 3, 10, 3);
    chip->setStyleSheet(earned ? QStringLiteral("background:#DCFCE7; border-radius:10px;") : QStringLiteral("background:#F3F4F6; border-radius:10px;"));
    return chip;
}

} // namespace

// Builds the frame once and leaves the content to the reaction at the end, because that depends on
// whether the points are still loading. What _rebuild uses, above all m_body with its layout,
// therefore has to exist before the reaction is made.
ReferEarnScreen::ReferEarnScreen(QWidget* parent)
    : QWidget(parent),
      m_referral(bx::screenController<ReferralController>()),
      m_points(bx::screenController<ReferralPointsController>())
{
    setObjectName(QStringLiteral("referEarnScreen"));
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("referEarnBody"));
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new WebFormLayout({.child = m_body,
                                        .maxWidth = 850,
                                        .appBar = new CustomAppBar(QStringLiteral("How to Earn rewards"), {}),
                                        .backgroundColor = QColor(Qt::white),
                                        .title = QStringLiteral("How to Earn rewards"),
                                        .breadcrumbs = QStringList{QStringLiteral("Others"), QStringLiteral("Refer & Earn Rewards")}},
                                       this));
    // m_opacity records the fade even while no steps card exists, for example behind the spinner.
    // m_fadeEffect belongs to the current card and turns null with it, hence the check on each
    // tick.
    m_fade = new ClockAnimation(800, [this](qreal t) {
        m_opacity = t;
        if (m_fadeEffect)
            m_fadeEffect->setOpacity(t);
    }, this);
    m_fade->start();
    auto* reload = new QShortcut(QKeySequence::Refresh, this);
    connect(reload, &QShortcut::activated, this, [this] { bx::startDetached(refresh(), QStringLiteral("refresh referral points")); });
    // The value read from isLoading is not used; the read is what ties this reaction to the flag,
    // since _rebuild looks at it with peek. Without it the spinner would not give way to the
    // content when loading ends.
    m_reactions.push_back(bx::obx(m_body, [this] {
        if (m_points)
            m_points->isLoading();
        _rebuild();
    }));
}

// The reactions capture this and widgets under m_body. They are stopped in the destructor body,
// before the members are destroyed and before QWidget deletes the children, so that no late change
// runs a callback on a half-destroyed page.
ReferEarnScreen::~ReferEarnScreen()
{
    for (bx::Worker& reaction : m_reactions)
        reaction.dispose();
}

// Throws away the content of m_body and builds it anew, so a plain pointer to a widget from an
// earlier pass must not be kept. m_fadeEffect may be, since a QPointer clears itself.
void ReferEarnScreen::_rebuild()
{
    auto* layout = static_cast<QVBoxLayout*>(m_body->layout());
    // takeAt hands the item to the caller, who must delete it, but the item does not own the
    // widget inside, which needs its own deletion. deleteLater puts that off until control is back
    // in the event loop, as the widget may still be in use further up the call stack.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // While loading, equal stretches above and below centre the spinner, and the return leaves the
    // cards unbuilt. Without a points controller the page goes straight to the content, and the
    // table shows its empty notice.
    if (m_points && m_points->isLoading.peek()) {
        layout->addStretch(1);
        auto* spinner = new ScrollToLoadSpinner(m_body);
        spinner->setObjectName(QStringLiteral("referralSpinner"));
        layout->addWidget(spinner, 0, Qt::AlignHCenter);
        layout->addStretch(1);
        return;
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(_buildIntroduction(content));
    column->addWidget(_buildSteps(content));
    column->addWidget(_buildStartEarning(content));
    column->addWidget(_buildRewards(content));
    // The stretch takes up spare height, so in a tall window the cards stay at the top instead of
    // spreading out.
    column->addStretch(1);
    layout->addWidget(infoScroll(content, m_body));
}

QWidget* ReferEarnScreen::_buildIntroduction(QWidget* parent)
{
    auto* card = new InfoCard(parent);
    card->setObjectName(QStringLiteral("introductionCard"));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new MaterialIconView(QStringLiteral("card_giftcard"), AppColors::color(AppColors::primaryColor), 36, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(infoLabel(QStringLiteral("Refer & Earn Rewards"), textStyleW700(kTitle, 18), QStringLiteral("introTitle"), card));
    texts->addWidget(infoLabel(QStringLiteral("Invite your friends to use our app and earn exciting referral rewards! Whenever your friend "
                                              "signs up using your referral code and purchases a plan, you earn Referral Points."),
                               textStyleW400(kMuted, 14), QStringLiteral("introText"), card, true));
    // Only the text column has a stretch, so it takes the width that the icon leaves over.
    row->addLayout(texts, 1);
    card->column()->addLayout(row);
    return card;
}

QWidget* ReferEarnScreen::_buildSteps(QWidget* parent)
{
    auto* card = new InfoCard(parent);
    card->setObjectName(QStringLiteral("stepsCard"));
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new MaterialIconView(QStringLiteral("lightbulb_outline"), AppColors::color(AppColors::orange700), 24, card));
    titleRow->addWidget(infoLabel(QStringLiteral("How Rewards Work?"), textStyleW700(kTitle, 16), QStringLiteral("stepsTitle"), card), 1);
    card->column()->addLayout(titleRow);
    // Each entry holds number, title and text. The loop takes its row count and the place of the
    // connectors from this list, so a step can be added here alone.
    const QList<std::array<const char*, 3>> steps = {
        {"1", "Share Referral Code", "Send your unique code to friends."},
        {"2", "Friend Sign Up", "Friend installs app & signs up using your code."},
        {"3", "Friend Purchase Plan", "When they buy a plan, you get points."},
        {"4", "Claim Your Reward", "Use points to discount your next purchase."},
    };
    for (int i = 0; i < steps.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        auto* marker = new QVBoxLayout;
        marker->setSpacing(0);
        marker->addWidget(new StepCircle(QString::fromLatin1(steps[i][0]), card), 0, Qt::AlignHCenter);
        // The last step has nothing below it to lead to and gets no connector: four steps give
        // three connectors.
        if (i + 1 < steps.size()) {
            auto* connector = infoDivider(card, AppColors::color(AppColors::blue200));
            connector->setFixedSize(2, 18);
            marker->addWidget(connector, 0, Qt::AlignHCenter);
        }
        row->addLayout(marker);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(infoLabel(QString::fromLatin1(steps[i][1]), textStyleW600(kTitle, 14), QStringLiteral("stepTitle"), card));
        texts->addWidget(infoLabel(QString::fromUtf8(steps[i][2]), textStyleW400(kMuted, 13), QStringLiteral("stepText"), card, true));
        row->addLayout(texts, 1);
        card->column()->addLayout(row);
    }
    auto* effect = new QGraphicsOpacityEffect(card);
    // The new effect starts from the recorded opacity and not from 0: after a rebuild at 0.4 the
    // card goes on from 0.4, and after the end of the fade it keeps the last value reached.
    // setGraphicsEffect makes the card the owner of the effect, so the two disappear together.
    effect->setOpacity(m_opacity);
    card->setGraphicsEffect(effect);
    m_fadeEffect = effect;
    return card;
}

QWidget* ReferEarnScreen::_buildStartEarning(QWidget* parent)
{
    auto* card = new GradientCard(parent);
    card->setObjectName(QStringLiteral("startEarningCard"));
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(20, 20, 20, 20);
    v->setSpacing(10);
    v->addWidget(infoLabel(QStringLiteral("Start Earning Today"), textStyleW700(Qt::white, 18), QStringLiteral("startTitle"), card));
    v->addWidget(infoLabel(QStringLiteral("Invite your friends & start getting amazing rewards!"), textStyleW400(QColor(0xE0, 0xE7, 0xFF), 14),
                           QStringLiteral("startText"), card, true));
    // The two whites are partly transparent, at alpha 36 and 90 of 255, so the gradient of the
    // card shows through the box.
    auto* codeBox = new InfoCard(card, {14, 10, 10, 10}, QColor(255, 255, 255, 36), QColor(255, 255, 255, 90));
    codeBox->setObjectName(QStringLiteral("referralCodeBox"));
    auto* codeRow = new QHBoxLayout;
    auto* code = infoLabel(QString(), textStyleW700(Qt::white, 18), QStringLiteral("referralCode"), codeBox);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    codeRow->addWidget(code, 1);
    auto* copy = new TapLabel(QString(), textStyleW400(Qt::white, 14), [this] { copyReferralCode(); }, codeBox);
    copy->setObjectName(QStringLiteral("copyReferralCode"));
    copy->setToolTip(QStringLiteral("Copy"));
    auto* copyIcon = new MaterialIconView(QStringLiteral("content_copy"), Qt::white, 22, copy);
    // The icon lies on top of the tap label and would catch the clicks itself. Made transparent
    // for the mouse, it lets them through to the label, which does the copying.
    copyIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A 22 pixel icon in a 30 pixel square leaves (30 - 22) / 2 = 4 pixels on each side, which is
    // the offset passed to move.
    copy->setFixedSize(30, 30);
    copyIcon->move(4, 4);
    codeRow->addWidget(copy);
    codeBox->column()->addLayout(codeRow);
    // The label is made empty and gets its text from this reaction, so a code that arrives late
    // replaces "Loading..." without a page rebuild. A missing controller and an empty code look
    // the same to the user.
    m_reactions.push_back(bx::obx(code, [this, code] {
        const QString value = m_referral ? m_referral->referralCode() : QString();
        code->setText(value.isEmpty() ? QStringLiteral("Loading...") : value);
    }));
    v->addWidget(codeBox);
    auto* share = new NormalButton({.onPressed = [this] { bx::startDetached(_handleAppShare(), QStringLiteral("share app")); },
                                    .text = QStringLiteral("Share Now"),
                                    .color = Qt::white,
                                    .textColor = AppColors::color(AppColors::primaryColor),
                                    .padding = {0, 6, 0, 0}},
                                   card);
    share->setObjectName(QStringLiteral("shareNowButton"));
    v->addWidget(share);
    return card;
}

// The heading is built once per page build; the card below it is emptied and refilled by a
// reaction that reads the list of points.
QWidget* ReferEarnScreen::_buildRewards(QWidget* parent)
{
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("earnedRewards"));
    auto* v = new QVBoxLayout(section);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addWidget(infoLabel(QStringLiteral("Earned Referral Rewards"), textStyleW700(kTitle, 16), QStringLiteral("rewardsTitle"), section));
    auto* card = new InfoCard(section, {0, 0, 0, 0});
    card->column()->setSpacing(0);
    v->addWidget(card);
    m_reactions.push_back(bx::obx(card, [this, card] {
        const QList<ReffralPointListReferralPointList> rows = m_points ? m_points->referralPoints() : QList<ReffralPointListReferralPointList>();
        QVBoxLayout* column = card->column();
        // Rows, rules and the empty notice of the last run all sit directly in this column, so
        // emptying it clears the way for either branch below.
        while (QLayoutItem* item = column->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        if (rows.isEmpty()) {
            auto* empty = new QWidget(card);
            empty->setObjectName(QStringLiteral("rewardsEmpty"));
            auto* e = new QVBoxLayout(empty);
            e->setContentsMargins(16, 24, 16, 24);
            e->addWidget(new MaterialIconView(QStringLiteral("person_outline"), AppColors::color(AppColors::grey), 40, empty), 0, Qt::AlignHCenter);
            e->addWidget(infoLabel(QStringLiteral("No referrals yet"), textStyleW600(kTitle, 15), QStringLiteral("rewardsEmptyTitle"), empty), 0,
                         Qt::AlignHCenter);
            e->addWidget(infoLabel(QStringLiteral("Your referral history will appear here."), textStyleW400(kMuted, 13),
                                   QStringLiteral("rewardsEmptyText"), empty),
                         0, Qt::AlignHCenter);
            column->addWidget(empty);
            return;
        }
        // Header and data rows come from the same builder with the same stretches, 2, 3, 2 and 2,
        // which keeps their columns in line and gives the name the widest share.
        const auto tableRow = [card](QWidget* date, QWidget* name, QWidget* status, QWidget* points, const QString& objectName) {
            auto* row = new QWidget(card);
            row->setObjectName(objectName);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(16, 10, 16, 10);
            h->addWidget(date, 2);
            h->addWidget(name, 3);
            h->addWidget(status, 2, Qt::AlignCenter);
            h->addWidget(points, 2);
            // The cells arrive without a parent. The row owns them from here on, so deleting a row
            // deletes its cells too.
            for (QWidget* w : {date, name, status, points})
                w->setParent(row);
            return row;
        };
        const auto header = [](const QString& text, Qt::Alignment align) {
            auto* l = infoLabel(text, textStyleW600(kMuted, 12), QStringLiteral("rewardsHeader"), nullptr);
            l->setAlignment(align | Qt::AlignVCenter);
            return l;
        };
        column->addWidget(tableRow(header(QStringLiteral("Date"), Qt::AlignLeft), header(QStringLiteral("Customer Name"), Qt::AlignLeft),
                                   header(QStringLiteral("Status"), Qt::AlignHCenter), header(QStringLiteral("Points"), Qt::AlignRight),
                                   QStringLiteral("rewardsHeaderRow")));
        column->addWidget(infoDivider(card));
        for (int i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            auto* name = infoLabel(r.referralUserName.value_or(QStringLiteral("Unknown")), textStyleW500(kTitle, 14), QStringLiteral("rewardName"), nullptr);
            name->setMinimumWidth(0);
            // With the Ignored policy and no minimum width, a long name has no say in the width of
            // its column. Each row has a layout of its own, so a wide name would otherwise push
            // its row out of line with the header.
            name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            // Missing points are shown as 0, and a missing date leaves its cell blank, so the row
            // still has its four cells.
            auto* points = infoLabel(QString::number(r.points.value_or(0)), textStyleW700(kTitle, 14), QStringLiteral("rewardPoints"), nullptr);
            points->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            column->addWidget(tableRow(infoLabel(r.createdDate.value_or(QString()), textStyleW400(kMuted, 13), QStringLiteral("rewardDate"), nullptr),
                                       name, statusChip(r.pointType, nullptr), points, QStringLiteral("rewardRow")));
            // Rules go between rows and not after the last one: three rows get two rules.
            if (i + 1 < rows.size()) {
                auto* rule = infoDivider(card, AppColors::color(AppColors::grey200));
                rule->setObjectName(QStringLiteral("rewardRule"));
                column->addWidget(rule);
            }
        }
    }));
    return section;
}

void ReferEarnScreen::copyReferralCode()
{
    // The check below is on the code itself and not on the label, which may be showing
    // "Loading..." at this moment; that word must not reach the clipboard.
    const QString code = m_referral ? m_referral->referralCode.peek() : QString();
    // An empty code copied would overwrite the clipboard with nothing useful.
    if (code.isEmpty()) {
        ModernToast::showError(QStringLiteral("Referral code not available yet"), this);
        return;
    }
    try {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // The throw sends a missing clipboard down the same path as a failure in the calls below:
        // it is logged, and the success toast is skipped.
        if (!clipboard)
            throw std::runtime_error("no clipboard");
        clipboard->setText(code);
        ModernToast::showSuccess(QStringLiteral("Referral code copied to clipboard"), this, {.duration = std::chrono::milliseconds(2000)});
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Copy failed: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> ReferEarnScreen::_handleAppShare()
{
    // The share is awaited, and the page can be destroyed meanwhile. The code is therefore read
    // before the wait, and the error toast gets this QPointer, which is null by then, in place of
    // a dangling this.
    const QPointer<ReferEarnScreen> self(this);
    const QString code = m_referral ? m_referral->referralCode.peek() : QString();
    try {
        // An empty code is passed on as no code, so the helper does not have to tell an empty
        // string from a real one.
        co_await AppShareHelper::shareApp(std::nullopt, code.isEmpty() ? std::nullopt : std::optional<QString>(code));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error sharing app: ") + QString::fromUtf8(e.what()));
        ModernToast::showError(QStringLiteral("Failed to share app. Please try again."), self, {.title = QStringLiteral("Share Error")});
    }
}

QCoro::Task<void> ReferEarnScreen::refresh()
{
    // Nothing of the page is touched after the wait, so the coroutine does not need to watch the
    // page's lifetime. The new points reach the table through its reaction.
    if (m_points)
        co_await m_points->fetchReferralPoints();
}

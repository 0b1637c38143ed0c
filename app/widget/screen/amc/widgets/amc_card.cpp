/*
 * Draws one AMC plan as a card that can be tapped, chosen and unfolded. The constructor builds the
 * labels once from the props; after that only the selection, the tap callback and the visibility
 * of the details change, so another plan needs another card. The box, border and check mark are
 * painted in paintEvent behind the child labels, and its geometry has to agree with the spacings
 * of the layout. Mouse and keys meet in tap, which decides whether the owner's callback runs.
 */
#include "app/widget/screen/amc/widgets/amc_card.h"

#include "app/core/country/currency_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* label(const QString& text, const AppTextStyle& style, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    style.applyTo(l);
    l->setWordWrap(true);
    return l;
}

QColor accent(bool bought) { return AppColors::color(bought ? AppColors::green700 : AppColors::primaryColor); }

} // namespace

bool AmcCard::isPurchased(const AmcListPlans& plan)
{
    // Either mark is enough, and a missing one counts as not held. The text ignores case and outer
    // blanks, so " Active " counts as held.
    return plan.isActive.value_or(0) == 1 || plan.customerActivePlan.value_or(QString()).trimmed().compare(QLatin1String("active"), Qt::CaseInsensitive) == 0;
}

QString AmcCard::shownPrice(const AmcListPlans& plan)
{
    QString price;
    // A blank text is treated like a missing one: an effective price of " " and a list price of
    // "1,200" give "1200".
    for (const auto& candidate : {plan.effectivePrice, plan.priceInr}) {
        if (candidate && !candidate->trimmed().isEmpty()) {
            price = candidate->trimmed();
            break;
        }
    }
    if (price.isEmpty())
        price = QStringLiteral("0");
    return price.remove(QLatin1Char(','));
}

QString AmcCard::badgeText(const AmcListPlans& plan)
{
    if (isPurchased(plan))
        return QStringLiteral("PURCHASED");
    // A missing status reads as active and a blank one upper-cases to nothing, so both leave the
    // badge empty and hidden. "expired" becomes "EXPIRED".
    const QString status = plan.status.value_or(QStringLiteral("Active")).trimmed();
    if (status.compare(QLatin1String("active"), Qt::CaseInsensitive) == 0)
        return {};
    return status.toUpper();
}

AmcCard::AmcCard(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("amcCard"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    const AmcListPlans& plan = m_props.plan;
    const bool bought = isPurchased(plan);

    auto* outer = new QVBoxLayout(this);
    // The margin lies inside the widget but outside the painted box, so the content's padding is
    // added on top of it. paintEvent and mouseReleaseEvent take off the same margin.
    outer->setContentsMargins(m_props.margin + QMargins(14, 12, 14, 10));
    outer->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    if (m_props.isSelectable)
        top->addSpacing(24); // the check mark is painted here
    m_name = label(nameText(), {.color = AppColors::color(AppColors::grey900), .size = 15, .weight = 700}, this);
    m_name->setObjectName(QStringLiteral("amcName"));
    // Caps the name at two lines plus 2 pixels: a line spacing of 18 gives a height of 38.
    m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * 2 + 2);
    top->addWidget(m_name, 1);
    m_badge = new QLabel(badgeText(plan), this);
    m_badge->setObjectName(QStringLiteral("amcBadge"));
    m_badge->setVisible(!m_badge->text().isEmpty());
    m_badge->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: 6px; padding: 2px 8px; font-weight: 700; font-size: 11px; }")
                               .arg(AppColors::color(bought ? AppColors::green700 : AppColors::red700).name()));
    top->addWidget(m_badge, 0, Qt::AlignTop);
    outer->addLayout(top);

    // A plan without a service list shows "0 Services".
    const int serviceCount = int(plan.services.value_or(QList<AmcListPlansServices>()).size());
    auto* second = new QHBoxLayout;
    if (m_props.isSelectable)
        second->addSpacing(34);
    auto* count = label(QString::number(serviceCount) + QStringLiteral(" Services"), {.color = AppColors::color(AppColors::grey700), .size = 13}, this);
    count->setObjectName(QStringLiteral("amcServiceCount"));
    second->addWidget(count, 1);
    const QString price = shownPrice(plan);
    // The list price appears struck through if the plan is on offer and the two prices differ once
    // both are trimmed and freed of commas. "1,000" against "1000" is the same price, so nothing
    // is struck.
    if (plan.isOnOffer.value_or(0) == 1 && plan.priceInr && plan.priceInr->trimmed().remove(QLatin1Char(',')) != price) {
        auto* was = label(CurrencyHelper::formatAmountWithCurrency(*plan.priceInr), {.color = AppColors::color(AppColors::grey500), .size = 12}, this);
        was->setObjectName(QStringLiteral("amcListPrice"));
        QFont f = was->font();
        f.setStrikeOut(true);
        was->setFont(f);
        second->addWidget(was);
    }
    auto* priceLabel = label(CurrencyHelper::formatAmountWithCurrency(price), {.color = accent(bought), .size = 15, .weight = 700}, this);
    priceLabel->setObjectName(QStringLiteral("amcPrice"));
    priceLabel->setWordWrap(false);
    second->addWidget(priceLabel);
    outer->addLayout(second);

    // The details are built in full now and kept hidden, so toggleDetails has nothing to load or
    // create.
    m_details = new QWidget(this);
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(m_props.isSelectable ? 34 : 0, 4, 0, 0);
    details->setSpacing(3);
    const AppTextStyle head{.color = AppColors::color(AppColors::grey900), .size = 13, .weight = 600};
    const AppTextStyle body{.color = AppColors::color(AppColors::grey700), .size = 12};
    details->addWidget(label(QStringLiteral("Included Services:"), head, m_details));
    for (const AmcListPlansServices& s : plan.services.value_or(QList<AmcListPlansServices>())) {
        // A service without a name shows "N/A" and one without a quantity counts as one, as in "•
        // N/A (x1)". The price is added if it is not blank.
        const QString name = s.serviceName && !s.serviceName->isEmpty() ? *s.serviceName : QStringLiteral("N/A");
        QString line = QStringLiteral("• ") + name + QStringLiteral(" (x") + QString::number(s.quantity.value_or(1)) + QStringLiteral(")");
        if (s.price && !s.price->trimmed().isEmpty())
            line += QStringLiteral("  ") + CurrencyHelper::formatAmountWithCurrency(*s.price);
        details->addWidget(label(line, body, m_details));
    }
    // Skips the heading together with a blank text, so no title stands over nothing.
    const auto section = [&](const char* title, const std::optional<QString>& text) {
        if (!text || text->trimmed().isEmpty())
            return;
        details->addWidget(label(QString::fromUtf8(title), head, m_details));
        details->addWidget(label(text->trimmed(), body, m_details));
    };
    section("Extra Included Benefits", plan.includedServices);
    section("Excluded Services", plan.excludedServices);
    section("Description", plan.description);
    m_details->hide();
    outer->addWidget(m_details);

    m_toggle = new QPushButton(QStringLiteral("View Details"), this);
    m_toggle->setObjectName(QStringLiteral("amcDetailsToggle"));
    m_toggle->setFlat(true);
    m_toggle->setCursor(Qt::PointingHandCursor);
    m_toggle->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; font-weight: 600; padding: 2px 0; text-align: left; }"
                                           "QPushButton:focus { text-decoration: underline; }")
                                .arg(AppColors::color(AppColors::primaryColor).name()));
    connect(m_toggle, &QPushButton::clicked, this, [this] { toggleDetails(); });
    auto* last = new QHBoxLayout;
    if (m_props.isSelectable)
        last->addSpacing(34);
    last->addWidget(m_toggle);
    last->addStretch(1);
    outer->addLayout(last);
}

QString AmcCard::nameText() const
{
    const QString name = m_props.plan.name.value_or(QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("Unnamed Package") : name;
}

void AmcCard::setSelected(bool selected)
{
    // Selection is purely painted, so a repaint is enough and the layout stays as it is. Setting
    // the same state again costs nothing.
    if (m_props.isSelected == selected)
        return;
    m_props.isSelected = selected;
    update();
}

void AmcCard::toggleDetails()
{
    m_detailsShown = !m_detailsShown;
    m_details->setVisible(m_detailsShown);
    m_toggle->setText(m_detailsShown ? QStringLiteral("Show Less") : QStringLiteral("View Details"));
}

// Both input paths end here, so the rule on held plans applies to mouse and keys alike. In the
// form that is not selectable a held plan still reports its tap.
void AmcCard::tap()
{
    // A held plan in the picker is not chosen again.
    if (m_props.isSelectable && isPurchased(m_props.plan))
        return;
    if (m_props.onTap)
        m_props.onTap();
}

void AmcCard::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // The release has to land inside the box, so dragging off the card before letting go cancels
    // the tap, and the margin around the box does not react. The details button takes its own
    // clicks, so they do not choose the plan.
    if (event->button() == Qt::LeftButton && rect().marginsRemoved(m_props.margin).contains(event->position().toPoint()))
        tap();
}

void AmcCard::keyPressEvent(QKeyEvent* event)
{
    // The three keys are accepted so that no parent acts on them too; other keys keep their
    // default handling.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        tap();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AmcCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool bought = isPurchased(m_props.plan);
    // A pen is centred on the outline, so the 2 pixel border of a selected card reaches 1 pixel
    // outwards; this inset keeps it from being cut off.
    const QRectF box = QRectF(rect().marginsRemoved(m_props.margin)).adjusted(1, 1, -1, -1);
    const bool selected = m_props.isSelected;
    p.setBrush(selected ? AppColors::color(bought ? 0xFFF1F8F1 : AppColors::blue50) : AppColors::color(AppColors::white));
    // Selection wins over focus: the focus colour shows on a card that is not selected.
    p.setPen(QPen(selected ? accent(bought) : AppColors::color(hasFocus() ? AppColors::blue500 : AppColors::border), selected ? 2.0 : 1.0));
    p.drawRoundedRect(box, 12, 12);
    if (!m_props.isSelectable)
        return;
    // The mark covers 14 to 34 pixels from the margin's edge (1 of inset, 13 of offset, 20 of
    // width). The name's row starts at 14 + 24 = 38, so a larger mark needs a larger spacing in
    // the constructor.
    const QRectF mark(box.left() + 13, box.top() + 13, 20, 20);
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent(bought));
        p.drawEllipse(mark);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Measured from the mark's corner, the tick runs from (5, 10) down to (8.5, 14) and up to
        // (15, 6).
        const QPointF a(mark.left() + 5, mark.center().y()), b(mark.left() + 8.5, mark.bottom() - 6), c(mark.right() - 5, mark.top() + 6);
        p.drawPolyline(QList<QPointF>{a, b, c});
    } else {
        p.setPen(QPen(AppColors::color(AppColors::grey400), 1.5));
        p.setBrush(Qt::NoBrush);
        // Drawn 1 pixel smaller on each side, so that the ring's pen stays within the area the
        // filled disc takes up.
        p.drawEllipse(mark.adjusted(1, 1, -1, -1));
    }
}

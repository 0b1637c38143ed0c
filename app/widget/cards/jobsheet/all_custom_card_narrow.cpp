// The narrow card of AllCustomCard: header, body lines and chips, and the footer with the
// action strip and the status control.

#include "app/core/country/currency_helper.h"
#include "app/widget/cards/jobsheet/all_custom_card_parts.h"
#include "app/widget/common/line_clamp_label.h"
#include "app/widget/cards/jobsheet/list_card_marks.h"
#include "platform/state/worker.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

using namespace list_card;

namespace {

constexpr int kPad = 14;

AppTextStyle greyText(qreal size = 13) { return textStyleW400(c(AppColors::cardMutedText), size); }
AppTextStyle darkText(qreal size = 13) { return textStyleW500(c(AppColors::cardTitleText), size); }

// The footer line: the action strip and, at its right, the status control. When the strip's
// buttons do not all fit beside the control, the control moves to a line of its own under
// them, and the strip takes the whole width (wrapping what still does not fit).
class CardFooterRow final : public QWidget {
public:
    // This gap is counted inside the widget's own height, which is why buildNarrow puts no spacing
    // before the footer.
    static constexpr int kTop = 6;
    static constexpr int kGap = 8;

    // Both widgets become children placed by hand in resizeEvent, with no layout. The status may
    // be null, since _buildStatusDropdownOrChip can give nothing for an empty status. The strip is
    // used unchecked and must exist.
    CardFooterRow(QWidget* strip, QWidget* status) : m_strip(strip), m_status(status)
    {
        setObjectName(QStringLiteral("cardFooter"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        m_strip->setParent(this);
        if (m_status)
            m_status->setParent(this);
    }

    // Parent layouts ask this before they call heightForWidth. With false they would give the
    // footer its sizeHint height, the one-line height, and a control that moved under the strip
    // would be cut off.
    bool hasHeightForWidth() const override { return true; }
    // Must agree with the placement in resizeEvent. Take a strip 200 px wide and a status of 90 x
    // 28: one line needs 200 + 8 + 90 = 298 px. At width 320 the height is 6 + max(30, 28) = 36;
    // at 280, with a strip 30 px tall, it is 6 + 30 + 8 + 28 = 72.
    int heightForWidth(int width) const override
    {
        if (!m_status)
            return kTop + m_strip->heightForWidth(width);
        const int status = m_status->sizeHint().height();
        if (fitsOneLine(width))
            return kTop + std::max(AllCustomCardState::kButtonSize, status);
        return kTop + m_strip->heightForWidth(width) + kGap + status;
    }
    QSize sizeHint() const override
    {
        // The preferred width is exactly what one line needs, so fitsOneLine accepts it and the
        // height that follows is the one-line height.
        const int width = m_strip->sizeHint().width() + (m_status ? kGap + m_status->sizeHint().width() : 0);
        return {width, heightForWidth(width)};
    }
    // The height at the narrowest width would be a floor under every width: the card, held to
    // its layout's minimum, would stand taller than the list measured it and overflow its row.
    // The height a width needs comes from heightForWidth.
    QSize minimumSizeHint() const override
    {
        // The wider of the two is enough, not their sum, because the control can go under the
        // strip.
        const int width = std::max(m_strip->minimumSizeHint().width(), m_status ? m_status->sizeHint().width() : 0);
        return {width, heightForWidth(sizeHint().width())};
    }

protected:
    // Repeats the cases of heightForWidth with the same constants and the same fitsOneLine test.
    // Change one without the other and the children spill out of the height the parent reserved,
    // or leave a gap in it.
    void resizeEvent(QResizeEvent*) override
    {
        if (!m_status) {
            m_strip->setGeometry(0, kTop, width(), m_strip->heightForWidth(width()));
            return;
        }
        const QSize status = m_status->sizeHint();
        if (fitsOneLine(width())) {
            const int strip = AllCustomCardState::kButtonSize;
            // The taller of the two sets the line and the other is centred in it. With a status 40
            // px high the line is 40, so the 30 px strip starts at 6 + (40 - 30) / 2 = 11 and the
            // status at 6.
            const int line = std::max(strip, status.height());
            const int statusX = width() - status.width();
            m_strip->setGeometry(0, kTop + (line - strip) / 2, std::max(0, statusX - kGap), strip);
            m_status->setGeometry(statusX, kTop + (line - status.height()) / 2, status.width(), status.height());
        } else {
            const int strip = m_strip->heightForWidth(width());
            m_strip->setGeometry(0, kTop, width(), strip);
            // The control stays at the right edge under the strip: at width 280, a 90 px control
            // starts at x = 190. One wider than the row starts at 0 and is narrowed to the row's
            // width.
            m_status->setGeometry(std::max(0, width() - status.width()), kTop + strip + kGap, std::min(width(), status.width()), status.height());
        }
    }

private:
    // A missing status counts as fitting, and that test must come first because the rest reads the
    // status. The strip is measured by its preferred width, not by the width it could shrink to.
    bool fitsOneLine(int width) const { return !m_status || m_strip->sizeHint().width() + kGap + m_status->sizeHint().width() <= width; }

    QWidget* m_strip;
    QWidget* m_status;
};

// "Label: value", the label grey and the value dark.
QWidget* labelled(const QString& label, const QString& value, const QString& name)
{
    auto* line = new QWidget;
    line->setObjectName(name);
    auto* r = row(0);
    line->setLayout(r);
    r->addWidget(plain(label, greyText()));
    // The value takes the stretch, so the label keeps its own width and the value gets the rest of
    // the line.
    r->addWidget(text(value, darkText()), 1);
    return line;
}

// A pill around a small text (the employee pill, the category chip).
QWidget* pill(const QString& label, const QString& iconName, QColor fill, QColor border, const QString& name)
{
    auto* box = new CardBox(fill, border, 100, name);
    auto* r = row(4);
    r->setContentsMargins(8, 3, 10, 3);
    box->setLayout(r);
    // An empty icon name means a pill with text alone, as the employee pill uses it.
    if (!iconName.isEmpty())
        r->addWidget(icon(iconName, c(AppColors::cardMutedText), 14));
    r->addWidget(plain(label, textStyleW500(c(AppColors::webTableCellText), 12), QStringLiteral("pillText")));
    return box;
}

} // namespace

// The frame holds a row: the padded content column takes the stretch and a draft's banner stands
// at its right. The column is filled from top to bottom, and hideBottomSection ends it after the
// header, so the action strip and the status control go as well as the body lines.
QWidget* AllCustomCardState::buildNarrow()
{
    const bool draft = isDraft();
    Frame::Look look;
    look.radius = 16;
    if (draft) {
        look.fill = c(AppColors::draftCardFill);
        look.dashed = DashedBorderPainter{c(AppColors::draftDash), 1.5, 4, 6, 16};
    } else {
        look.border = c(AppColors::cardBorder);
    }
    auto* frame = new Frame(look, this);
    auto* outer = row(0);
    frame->setLayout(outer);
    auto* content = column(0);
    content->setContentsMargins(kPad, kPad, kPad, kPad);
    outer->addLayout(content, 1);
    // hideStatusBanner removes the strip only; a draft keeps its own fill and dashed outline. The
    // strip goes into the outer row, beside the content's margins and not inside them.
    const bool banner = draft && !m_options.hideStatusBanner;
    if (banner)
        outer->addWidget(_buildRightVerticalBanner());

    content->addWidget(buildNarrowHeader());
    if (m_options.hideBottomSection) {
        content->addSpacing(4);
        return frame;
    }
    auto* divider = new QWidget;
    divider->setObjectName(QStringLiteral("cardDivider"));
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #F3F4F6;"));
    content->addSpacing(10);
    content->addWidget(divider);
    content->addSpacing(10);
    content->addWidget(_buildContentSection());
    // The footer is null when there is neither a status nor an action, and the card then ends with
    // the body.
    if (QWidget* footer = _buildFooterActionButtons())
        content->addWidget(footer);
    return frame;
}

QWidget* AllCustomCardState::_buildRightVerticalBanner()
{
    auto* strip = new WebVerticalDraftLabel(qreal(16));
    strip->setObjectName(QStringLiteral("draftBanner"));
    return strip;
}

// Title and subtitle are built once and then placed in one of two ways. With custom header content
// they stack at the left and that content stands at the right. Otherwise there are two lines:
// title with value, then subtitle with the value's label.
QWidget* AllCustomCardState::buildNarrowHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("cardHeader"));
    auto* col = column(4);
    header->setLayout(col);

    const Text title = call(m_source.getVehicleNumber);
    auto* titleText = text(title ? *title : QStringLiteral("No Vehicle Number"), textStyleW700(c(AppColors::cardTitleText), 15), 2,
                           QStringLiteral("cardTitle"));

    // The subtitle follows hideVehicleInfo while shown.
    auto* subtitleHolder = new QWidget;
    subtitleHolder->setObjectName(QStringLiteral("cardSubtitleHolder"));
    auto* subtitleLayout = column(0);
    subtitleHolder->setLayout(subtitleLayout);
    // The callback below holds its own copies and not the card, so it does not depend on m_options
    // or m_source staying as they are. Only the flag is live; the texts are those of this build.
    auto hide = m_options.hideVehicleInfo;
    const QStringList parts = [&] {
        QStringList out;
        // Blank parts are skipped before joining, so no separator is left dangling: "Name", none
        // and "Brand" give "Name · Brand".
        for (const TextGetter* get : {&m_source.getVehicleName, &m_source.getVehicleVariant, &m_source.getCompanyBrand}) {
            const Text part = call(*get);
            if (hasText(part))
                out << *part;
        }
        return out;
    }();
    const Text brand = call(m_source.getCompanyBrand);
    const QString emptyMessage = m_options.emptySubtitleMessage;
    bx::obx(subtitleHolder, [subtitleHolder, subtitleLayout, hide, parts, brand, emptyMessage] {
        const bool hidden = hide && hide->value();
        // takeAt hands the layout item to the caller but leaves its widget a child of the holder.
        // Both must be deleted, or the old subtitle would stay behind the new one after a change
        // of the flag.
        while (QLayoutItem* item = subtitleLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // With the flag off this is the joined parts, or the empty message when there are none.
        // With it on, only the brand is shown, and without a brand there is no subtitle at all.
        std::optional<QString> shown;
        if (!hidden)
            shown = parts.isEmpty() ? emptyMessage : parts.join(QStringLiteral(" · "));
        else if (hasText(brand))
            shown = *brand;
        subtitleHolder->setVisible(shown.has_value());
        if (shown)
            // Two lines, so that a shop card's garments, amount and advance all show on a phone.
            subtitleLayout->addWidget(text(*shown, greyText(), 2, QStringLiteral("cardSubtitle")));
    });

    // Custom content replaces the value and label, so this path returns before the expiry and the
    // amount are looked at. The builder may return null, which leaves title and subtitle alone.
    if (m_source.buildHeaderCustomContent) {
        auto* r = row(8);
        auto* left = column(4);
        left->addWidget(titleText);
        left->addWidget(subtitleHolder);
        r->addLayout(left, 1);
        if (QWidget* custom = m_source.buildHeaderCustomContent())
            r->addWidget(custom, 0, Qt::AlignTop);
        col->addLayout(r);
        return header;
    }

    std::optional<QString> value;
    std::optional<QString> label;
    bool amount = false;
    // The order decides what is shown: an expiry wins over the amount, and an amount is money
    // unless the empty-subtitle text is exactly "No Location Info". That text therefore also works
    // as a switch, and rewording it at a caller changes how the amount is drawn.
    const std::optional<UpcomingExpiryEntry> expiry = m_options.preferExpiryInHeader ? _getEarliestExpiry() : std::nullopt;
    if (expiry) {
        value = expiry->date;
        label = expiry->type;
    } else if (const Text a = amountText(); hasText(a) && m_options.emptySubtitleMessage == QLatin1String("No Location Info")) {
        // Customer lists pass a vehicle summary ("P1|P2|P3") here, which is no money.
        QStringList parts;
        // Empty pieces are dropped and the others trimmed, so "P1| |P3" becomes "P1 · P3".
        for (const QString& p : a->split(QLatin1Char('|'))) {
            if (!p.trimmed().isEmpty())
                parts << p.trimmed();
        }
        value = parts.join(QStringLiteral(" · "));
        // Without a billAmountLabel the summary has no label, whereas the money branch falls back
        // to "Bill Amount".
        label = m_options.billAmountLabel;
    } else if (hasText(a)) {
        value = CurrencyHelper::formatAmountWithCurrency(*a);
        label = m_options.billAmountLabel.value_or(QStringLiteral("Bill Amount"));
        amount = true;
    }
    auto* one = row(8);
    one->addWidget(titleText, 1);
    if (value) {
        auto* v = new QLabel(*value);
        v->setObjectName(QStringLiteral("headerValue"));
        (amount ? textStyleW700(c(AppColors::cardAmountText), 15)
                : expiry ? textStyleW600(c(AppColors::reminderExpiryText), 14)
                         : textStyleW500(c(AppColors::webTableCellText), 13))
            .applyTo(v);
        // Top alignment keeps the value level with the title's first line when the title wraps to
        // two.
        one->addWidget(v, 0, Qt::AlignTop | Qt::AlignRight);
    }
    col->addLayout(one);
    auto* two = row(8);
    two->addWidget(subtitleHolder, 1);
    if (label) {
        auto* l = new QLabel(*label);
        l->setObjectName(QStringLiteral("headerLabel"));
        greyText(12).applyTo(l);
        two->addWidget(l, 0, Qt::AlignRight);
    }
    col->addLayout(two);
    return header;
}

// Getters are read while building, so the lines show the record as it was at that moment. Most
// lines add themselves only when they have something to show; the billing date goes by its getter
// being set.
QWidget* AllCustomCardState::_buildContentSection()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("cardContent"));
    auto* col = column(8);
    body->setLayout(col);

    // Owner line with the employee selector.
    const Text owner = call(m_source.getOwnerName);
    // Built before the test because a selector alone is reason enough for the line. It then needs
    // the stretch below in place of the owner's name to stay at the right.
    QWidget* selector = buildEmployeeSelector();
    if (hasText(owner) || selector) {
        auto* r = row(8);
        if (hasText(owner))
            r->addWidget(text(*owner, textStyleW600(c(AppColors::webTableCellText), 14), 1, QStringLiteral("ownerName")), 1);
        else
            r->addStretch(1);
        if (selector)
            r->addWidget(selector, 0, Qt::AlignRight);
        col->addLayout(r);
    }

    // Billing date with the employee pill.
    if (m_source.getBillingDate) {
        // The line appears whenever the getter is set; a record without a date keeps the "Date: "
        // label with no value.
        auto* r = row(8);
        const Text date = m_source.getBillingDate();
        auto* dateLine = new QWidget;
        dateLine->setObjectName(QStringLiteral("billingDate"));
        auto* dl = row(0);
        dateLine->setLayout(dl);
        dl->addWidget(plain(QStringLiteral("Date: "), greyText()));
        if (date)
            dl->addWidget(text(*date, darkText()), 1);
        r->addWidget(dateLine, 1);
        // The pill is left out when an employee selector builder is set, so a card does not show
        // both.
        if (m_source.getAssignedEmployeeName && !m_source.buildEmployeeDropdown) {
            const Text name = m_source.getAssignedEmployeeName();
            if (hasText(name))
                r->addWidget(pill(*name, {}, Qt::white, c(AppColors::cardBorder), QStringLiteral("employeePill")));
        }
        col->addLayout(r);
    }

    if (const Text category = call(m_source.getCategoryName); hasText(category)) {
        auto* r = row(0);
        r->addWidget(pill(*category, QStringLiteral("category"), c(AppColors::chipGreyFill), c(AppColors::chipGreyBorder), QStringLiteral("categoryChip")));
        r->addStretch(1);
        col->addLayout(r);
    }

    // Unlike hideVehicleInfo, the flag is read with peek and is not followed, so a change shows at
    // the next build. A null pointer counts as not hidden.
    if (!(m_options.hideMeterInfo && m_options.hideMeterInfo->peek())) {
        if (const Text reading = call(m_source.getMeterReading); hasText(reading))
            col->addWidget(labelled(QStringLiteral("Reading: "), *reading, QStringLiteral("meterReading")));
    }

    // Reminder: due days and the next service distance.
    const Text due = call(m_source.getDaysUntilReminder);
    const std::optional<qint64> km = m_source.getNextReminderKm ? m_source.getNextReminderKm() : std::nullopt;
    // Zero or less means no distance. Due "12" with 45000 gives "Due Days: 12  •  KM: 45000"; with
    // 0 the bullet and the KM part are both left out.
    const bool hasKm = km && *km > 0;
    if (hasText(due) || hasKm) {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("reminderInfo"));
        auto* r = row(0);
        line->setLayout(r);
        if (hasText(due)) {
            r->addWidget(plain(QStringLiteral("Due Days: "), greyText()));
            r->addWidget(plain(*due, darkText()));
        }
        if (hasText(due) && hasKm)
            r->addWidget(plain(QStringLiteral("  •  "), greyText()));
        if (hasKm) {
            r->addWidget(plain(QStringLiteral("KM: "), greyText()));
            r->addWidget(plain(QString::number(*km), darkText()));
        }
        r->addStretch(1);
        col->addWidget(line);
    }

    if (m_source.getUpcomingExpiryStatus) {
        const auto entries = m_source.getUpcomingExpiryStatus();
        if (entries && !entries->isEmpty()) {
            auto* list = new QWidget;
            list->setObjectName(QStringLiteral("upcomingExpiryStatus"));
            auto* lc = column(4);
            list->setLayout(lc);
            // Lists the entries in the order given, while the header picks the earliest. Type
            // "PUC" with date "05-03-2030" reads "PUC (05-03-2030)", with the days at the right.
            for (const UpcomingExpiryEntry& e : *entries) {
                auto* r = row(8);
                r->addWidget(text(e.type + QStringLiteral(" (") + e.date + QLatin1Char(')'), darkText(), 1, QStringLiteral("expiryLine")), 1);
                auto* days = new QLabel(e.days);
                days->setObjectName(QStringLiteral("expiryDays"));
                textStyleW600(c(AppColors::redText), 13).applyTo(days);
                r->addWidget(days, 0, Qt::AlignRight);
                lc->addLayout(r);
            }
            col->addWidget(list);
        }
    }

    if (m_source.buildCustomSection) {
        // The builder is run again for each build and may return null; a widget it returns becomes
        // a child of the body through the layout.
        if (QWidget* custom = m_source.buildCustomSection())
            col->addWidget(custom);
    }
    return body;
}

QWidget* AllCustomCardState::_buildFooterActionButtons()
{
    // Tests the card's own _status and not getStatus, because setSource can keep that text across
    // an update. A status without actions still gets a strip, which CardFooterRow relies on.
    if (_status.isEmpty() && !hasAnyAction())
        return nullptr;
    return new CardFooterRow(buildActionStrip(), _buildStatusDropdownOrChip(_status));
}

// The desktop layouts of AllCustomCard: the table row (from 900 px) and the compact card
// (760 to 899 px, where the desktop shell folds its sidebar).

#include "app/core/country/currency_helper.h"
#include "app/widget/cards/jobsheet/all_custom_card_parts.h"
#include "app/widget/common/line_clamp_label.h"
#include "app/widget/cards/jobsheet/list_card_marks.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QLabel>
#include <QPainter>

using namespace list_card;

namespace {

const QString kDash = QStringLiteral("—");

AppTextStyle grey(qreal size = 12) { return textStyleW400(c(AppColors::cardMutedText), size); }
AppTextStyle cell(qreal size = 13) { return textStyleW500(c(AppColors::webTableCellText), size); }

// An icon and a one-line label in a CardBox. Nothing here has a parent at first: setting the row
// as the box's layout gives the box its children, and the layout the caller adds the box to takes
// the box.
QWidget* chip(const QString& iconName, QColor iconColor, const QString& label, QColor textColor, QColor fill, QColor border, const QString& name)
{
    auto* box = new CardBox(fill, border, 6, name);
    auto* r = row(4);
    r->setContentsMargins(6, 3, 8, 3);
    box->setLayout(r);
    r->addWidget(icon(iconName, iconColor, 13));
    auto* t = new QLabel(label);
    t->setObjectName(QStringLiteral("chipText"));
    textStyleW600(textColor, 11).applyTo(t);
    r->addWidget(t);
    return box;
}

QWidget* dashLabel() { return text(kDash, grey(13), 1, QStringLiteral("emptyCell")); }

// What both desktop layouts show of the record.
struct RowTexts {
    bool location = false;
    AllCustomCardState::Text mobile, employee, dial;
    // An empty `detail` means there is no second line to draw; `primary` and `main` fall back to
    // the dash instead.
    QString number, primary, main, detail;
};

// Reads the getters for both layouts and sorts them into lines. With `location` set, the vehicle
// number getter gives `primary`, and the name and variant getters fill `main` and `detail`.
// Otherwise the owner is `primary`, the vehicle number is `main`, and name, variant and brand are
// joined: name "Sedan", no variant and brand "North" give "Sedan · North".
RowTexts rowTexts(const AllCustomCardState::Source& s, const AllCustomCardOptions& o)
{
    RowTexts t;
    // The mode is recognised by the exact wording of this option, so changing that message moves a
    // list to the other branch.
    t.location = o.emptySubtitleMessage == QLatin1String("No Location Info");
    t.mobile = call(s.getOwnerMobileNumber);
    t.employee = call(s.getAssignedEmployeeName);
    t.dial = call(s.getCountryCode);
    const auto number = call(s.getJobCardNumber);
    // A number from the getter wins. Without one the id is used: id 42 gives "#42", and with no id
    // getter only "#" is left.
    t.number = number ? *number : QStringLiteral("#") + (s.getId ? s.getId() : QString());
    const auto title = call(s.getVehicleNumber);
    const auto part1 = call(s.getVehicleName);
    const auto part2 = call(s.getVehicleVariant);
    const auto part3 = call(s.getCompanyBrand);
    if (t.location) {
        t.primary = hasText(title) ? *title : kDash;
        // The variant moves up when there is no name. `detail` then stays empty because it needs
        // both, so the variant isn't shown twice.
        t.main = hasText(part1) ? *part1 : hasText(part2) ? *part2 : kDash;
        t.detail = hasText(part1) && hasText(part2) ? *part2 : QString();
        return t;
    }
    const auto owner = call(s.getOwnerName);
    t.primary = hasText(owner) ? *owner : kDash;
    t.main = hasText(title) ? *title : kDash;
    QStringList parts;
    for (const auto& p : {part1, part2, part3}) {
        if (hasText(p))
            parts << *p;
    }
    t.detail = parts.join(QStringLiteral(" · "));
    return t;
}

} // namespace

// Stacks the reminder chips for column E: days due, the kilometre value, then the expiry entries.
// Each source is optional, and `chips` counts what was added so that a record with none still
// shows a dash.
QWidget* AllCustomCardState::_buildWebReminderDueInfo()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("reminderDueInfo"));
    auto* col = column(4);
    box->setLayout(col);
    int chips = 0;
    auto add = [&](QWidget* w) {
        col->addWidget(w, 0, Qt::AlignLeft);
        ++chips;
    };
    if (const Text due = call(m_source.getDaysUntilReminder); hasText(due))
        add(chip(QStringLiteral("access_time_filled"), c(AppColors::reminderDueIcon), *due, c(AppColors::reminderDueText),
                 c(AppColors::reminderDueFill), c(AppColors::reminderDueBorder), QStringLiteral("dueDaysChip")));
    // Zero and negative values count as not set, so 5000 gives "5000 KM" and 0 gives no chip.
    if (const auto km = m_source.getNextReminderKm ? m_source.getNextReminderKm() : std::nullopt; km && *km > 0)
        add(chip(QStringLiteral("speed"), c(AppColors::reminderKmIcon), QString::number(*km) + QStringLiteral(" KM"), c(AppColors::reminderKmText),
                 c(AppColors::reminderKmFill), c(AppColors::reminderKmBorder), QStringLiteral("nextServiceChip")));
    if (m_source.getUpcomingExpiryStatus) {
        // An absent list is treated as an empty one. Type "Permit", date "1 May" and days "3 days"
        // read "Permit (1 May) - 3 days"; an entry is skipped only when all three are empty.
        for (const UpcomingExpiryEntry& e : m_source.getUpcomingExpiryStatus().value_or(QList<UpcomingExpiryEntry>())) {
            if (e.type.isEmpty() && e.date.isEmpty() && e.days.isEmpty())
                continue;
            add(chip(QStringLiteral("warning_amber_rounded"), c(AppColors::reminderExpiryIcon),
                     e.type + QStringLiteral(" (") + e.date + QStringLiteral(") - ") + e.days, c(AppColors::reminderExpiryText),
                     c(AppColors::reminderExpiryFill), c(AppColors::reminderExpiryBorder), QStringLiteral("expiryChip")));
        }
    }
    if (chips == 0)
        col->addWidget(dashLabel());
    return box;
}

// The texts are read from the getters once, while the row is built; the obx block at the end
// touches only the frame's fill and selection bar. Columns with a share of 0 are skipped before
// their content is built, except name and title, whose widgets exist before the share is looked
// at.
QWidget* AllCustomCardState::_buildWebTableRow()
{
    const bool draft = isDraft();
    // Must stay the same test as in rowTexts(): the texts in `t` are chosen by that one, while
    // columns E and C below follow this one.
    const bool location = m_options.emptySubtitleMessage == QLatin1String("No Location Info");
    const Columns cols = columns();

    const RowTexts t = rowTexts(m_source, m_options);
    const Text& mobile = t.mobile;
    const Text& employee = t.employee;
    const Text& dial = t.dial;
    const Text time = call(m_source.getTimeAgo);
    const QString& numberText = t.number;
    const QString& primary = t.primary;
    const QString& main = t.main;
    const QString& detail = t.detail;

    Frame::Look look;
    look.bottomRule = true;
    // Drawn at once in its look; only later changes ease in.
    m_selected = isSelectedRow();
    look.fill = targetRowFill();
    look.selectionBar = m_selected;
    auto* frame = new Frame(look, this);
    auto* outer = row(0);
    frame->setLayout(outer);
    auto* content = column(6);
    content->setContentsMargins(16, 10, 12, 10);
    outer->addLayout(content, 1);
    if (draft) {
        auto* strip = new WebVerticalDraftLabel;
        strip->setObjectName(QStringLiteral("draftBanner"));
        outer->addWidget(strip);
    }

    auto* line = row(12);
    content->addLayout(line);
    // Takes over `w`: it is put in a holder or, with a share of 0 or less, deleted, so callers
    // must not use it afterwards. A null `w` still gets a holder with an empty widget, which keeps
    // the column's place.
    auto addColumn = [&](int flex, QWidget* w, const QString& name) {
        if (flex <= 0) {
            delete w;
            return;
        }
        auto* holder = new QWidget;
        holder->setObjectName(name);
        // An ignored width keeps the content's size hint out of the row's sums, leaving the shares
        // to divide the space: shares 3 and 1 split 400 px into 300 and 100.
        holder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* hl = column(0);
        // Widths come from the shares alone, so the columns of all rows line up.
        hl->setSizeConstraint(QLayout::SetNoConstraint);
        holder->setLayout(hl);
        holder->setMinimumWidth(0);
        hl->addWidget(w ? w : new QWidget, 0, Qt::AlignVCenter);
        line->addWidget(holder, flex);
    };

    // 1. Number.
    if (cols.number > 0)
        addColumn(cols.number, text(numberText, textStyleW600(c(AppColors::cardNumberText), 13), 1, QStringLiteral("numberText")), QStringLiteral("numberColumn"));

    // 2. Name, phone line and the action strip.
    {
        auto* w = new QWidget;
        auto* col = column(3);
        w->setLayout(col);
        col->addWidget(text(primary, textStyleW600(c(AppColors::cardTitleText), 13), 1, QStringLiteral("primaryText")));
        // A record without a dial code is shown with +91, so "98765" reads "+91 98765".
        if (hasText(mobile))
            col->addWidget(text((hasText(dial) ? *dial : QStringLiteral("+91")) + QLatin1Char(' ') + *mobile, grey(), 1, QStringLiteral("phoneLine")));
        col->addWidget(buildActionStrip());
        addColumn(cols.name, w, QStringLiteral("nameColumn"));
    }

    // 3. Title and detail.
    {
        auto* w = new QWidget;
        auto* col = column(2);
        w->setLayout(col);
        col->addWidget(text(main, cell(), 2, QStringLiteral("mainText")));
        if (!detail.isEmpty())
            col->addWidget(text(detail, grey(), 2, QStringLiteral("detailText")));
        if (m_source.buildHeaderCustomContent) {
            if (QWidget* custom = m_source.buildHeaderCustomContent())
                col->addWidget(custom);
        }
        // At least 1, so addColumn() keeps the title column whatever columns() gives.
        addColumn(qMax(1, cols.title), w, QStringLiteral("titleColumn"));
    }

    // 4. Column E: reminder chips, vehicle summary or the amount.
    if (cols.columnE > 0) {
        QWidget* w = nullptr;
        // The kind is tested first, so a reminder list shows its chips even when `location` is
        // set.
        if (QString::fromLatin1(cols.kind) == QLatin1String("reminder")) {
            w = _buildWebReminderDueInfo();
        } else if (location) {
            // With `location` set, amountText() carries a summary split by "|" and not money, so
            // it bypasses the currency formatter.
            const Text summary = amountText();
            if (!hasText(summary)) {
                w = text(QStringLiteral("No Vehicle"), textStyleW400(c(AppColors::cardMutedText), 12, true), 1, QStringLiteral("noVehicle"));
            } else {
                w = new QWidget;
                auto* col = column(2);
                w->setLayout(col);
                QStringList parts = summary->split(QLatin1Char('|'));
                for (QString& p : parts)
                    p = p.trimmed();
                // value() gives an empty text for a missing part, so short summaries work too. The
                // third part goes before the second: "A | B | C" shows "A" above "C · B", and "A |
                // B" shows "A" above "B".
                if (!parts.value(0).isEmpty())
                    col->addWidget(text(parts[0], cell(), 1, QStringLiteral("vehicleSummaryFirst")));
                QStringList rest;
                for (const QString& p : {parts.value(2), parts.value(1)}) {
                    if (!p.isEmpty())
                        rest << p;
                }
                if (!rest.isEmpty())
                    col->addWidget(text(rest.join(QStringLiteral(" · ")), grey(), 2, QStringLiteral("vehicleSummaryRest")));
            }
        } else if (const Text amount = amountText(); hasText(amount)) {
            w = new QWidget;
            auto* col = column(2);
            w->setLayout(col);
            col->addWidget(text(CurrencyHelper::formatAmountWithCurrency(*amount), textStyleW700(c(AppColors::cardAmountText), 13), 1, QStringLiteral("amountText")));
            col->addWidget(text(m_options.billAmountLabel.value_or(QStringLiteral("Bill Amount")), grey(11), 1, QStringLiteral("amountLabel")));
        } else {
            w = dashLabel();
        }
        addColumn(cols.columnE, w, QStringLiteral("columnE"));
    }

    // 5. Column C: grade, employee selector or avatar with name.
    if (cols.columnC > 0) {
        QWidget* w = nullptr;
        if (location) {
            if (!hasText(employee)) {
                w = dashLabel();
            } else {
                const Grade g = gradeBadge(*employee);
                // The border is the text colour at alpha 51, a fifth of full strength. Radius 20
                // is capped by CardBox at half its height, which makes a pill.
                auto* badge = new CardBox(g.fill, QColor(g.color.red(), g.color.green(), g.color.blue(), 51), 20, QStringLiteral("gradeBadge"));
                auto* r = row(0);
                r->setContentsMargins(10, 3, 10, 3);
                badge->setLayout(r);
                auto* t = new QLabel(g.text);
                t->setObjectName(QStringLiteral("gradeText"));
                textStyleW600(g.color, 12).applyTo(t);
                r->addWidget(t);
                // The badge sits in a row with a stretch after it, so it keeps its own width at
                // the left instead of filling the column.
                w = new QWidget;
                auto* hr = row(0);
                w->setLayout(hr);
                hr->addWidget(badge);
                hr->addStretch(1);
            }
        } else if (QWidget* selector = buildEmployeeSelector()) {
            w = selector;
        } else if (hasText(employee)) {
            w = new QWidget;
            auto* r = row(8);
            w->setLayout(r);
            r->addWidget(new WebAvatarCircle(*employee, 28));
            r->addWidget(text(*employee, cell(), 1, QStringLiteral("employeeName")), 1);
        } else {
            w = dashLabel();
        }
        addColumn(cols.columnC, w, QStringLiteral("columnC"));
    }

    // 6. Status.
    if (cols.status > 0) {
        // The column is added even when there is no status widget, so the columns after it stay in
        // line with other rows.
        QWidget* w = new QWidget;
        auto* r = row(0);
        w->setLayout(r);
        if (QWidget* status = _buildStatusDropdownOrChip(_status))
            r->addWidget(status);
        r->addStretch(1);
        addColumn(cols.status, w, QStringLiteral("statusColumn"));
    }

    // 7. Time: the date over the clock time.
    if (cols.time > 0) {
        QWidget* w = nullptr;
        if (!time) {
            w = dashLabel();
        } else if (const qsizetype blank = time->indexOf(QLatin1Char(' ')); blank >= 0) {
            // Split at the first blank only: "Today 10:30 AM" gives "Today" above "10:30 AM".
            w = new QWidget;
            auto* col = column(2);
            w->setLayout(col);
            col->addWidget(text(time->left(blank), cell(12), 1, QStringLiteral("timeFirst")));
            col->addWidget(text(time->mid(blank + 1), grey(11), 1, QStringLiteral("timeRest")));
        } else {
            w = text(*time, cell(12), 1, QStringLiteral("timeFirst"));
        }
        addColumn(cols.time, w, QStringLiteral("timeColumn"));
    }

    // Placed under the columns across the full content width. The compact card adds this section
    // with `location` set too; the table row doesn't.
    if (m_source.buildCustomSection && !location) {
        if (QWidget* custom = m_source.buildCustomSection())
            content->addWidget(custom);
    }

    // The selection follows the shared home or the lookup controller; hover and focus ease in.
    bx::obx(frame, [this, frame] {
        m_selected = isSelectedRow();
        frame->animateTo(targetRowFill(), m_selected, kLookMs);
    });
    return frame;
}

// Stacks the texts the table row spreads over columns, with the amount line, the custom section
// and the buttons below them. columns() plays no part, so no piece is dropped for a share of 0,
// and no obx block is set on the frame here, so selection changes don't restyle it from this
// method.
QWidget* AllCustomCardState::_buildWebCompactCard()
{
    const bool draft = isDraft();
    Frame::Look look;
    look.radius = 8;
    // A draft gets the dashed edge in place of the solid one: `border` stays unset, so the two are
    // not drawn together.
    if (draft) {
        look.fill = c(AppColors::draftCardFill);
        look.dashed = DashedBorderPainter{c(AppColors::draftDash), 1, 4, 6, 8};
    } else {
        look.border = c(AppColors::cardBorder);
    }
    auto* frame = new Frame(look, this);
    auto* outer = row(0);
    frame->setLayout(outer);
    auto* col = column(6);
    col->setContentsMargins(12, 10, 12, 10);
    outer->addLayout(col, 1);
    if (draft) {
        auto* strip = new WebVerticalDraftLabel(qreal(8));
        strip->setObjectName(QStringLiteral("draftBanner"));
        outer->addWidget(strip);
    }

    const RowTexts t = rowTexts(m_source, m_options);
    const bool location = t.location;
    const Text& mobile = t.mobile;
    const Text& employee = t.employee;
    const Text& dial = t.dial;

    auto* one = row(8);
    one->addWidget(text(t.number, textStyleW700(c(AppColors::listRowSelectionBorder), 13), 1, QStringLiteral("numberText")), 1);
    if (QWidget* status = _buildStatusDropdownOrChip(_status))
        one->addWidget(status, 0, Qt::AlignRight);
    col->addLayout(one);
    col->addWidget(text(t.primary, textStyleW600(c(AppColors::cardTitleText), 14), 1, QStringLiteral("primaryText")));
    if (hasText(mobile))
        col->addWidget(text((hasText(dial) ? *dial : QStringLiteral("+91")) + QLatin1Char(' ') + *mobile, grey(), 1, QStringLiteral("phoneLine")));
    col->addWidget(text(t.main, cell(), 2, QStringLiteral("mainText")));
    if (!t.detail.isEmpty())
        col->addWidget(text(t.detail, grey(), 1, QStringLiteral("detailText")));
    if (m_source.buildHeaderCustomContent) {
        if (QWidget* custom = m_source.buildHeaderCustomContent())
            col->addWidget(custom);
    }

    auto* amountLine = row(8);
    const Text amount = amountText();
    if (location) {
        // Customer lists hand a vehicle summary and a grade in these getters, not money and a person.
        QStringList parts;
        // Splitting an empty text still gives one empty part, which the blank check drops, so a
        // missing summary ends as "No Vehicle". Parts keep their order here, unlike in the table:
        // "A | B | C" gives "A · B · C", and "A | | C" gives "A · C".
        for (const QString& p : amount.value_or(QString()).split(QLatin1Char('|'))) {
            if (!p.trimmed().isEmpty())
                parts << p.trimmed();
        }
        amountLine->addWidget(text(parts.isEmpty() ? QStringLiteral("No Vehicle") : parts.join(QStringLiteral(" · ")), cell(), 1,
                                   QStringLiteral("vehicleSummary")), 1);
        if (hasText(employee)) {
            const Grade g = gradeBadge(*employee);
            amountLine->addWidget(plain(g.text, textStyleW600(g.color, 12), QStringLiteral("gradeText")));
        }
    } else {
        // Either the amount or a stretch takes the spare width, so the employee stays at the right
        // edge with or without money to show.
        if (hasText(amount))
            amountLine->addWidget(text(CurrencyHelper::formatAmountWithCurrency(*amount), textStyleW700(c(AppColors::cardAmountText), 14), 1,
                                       QStringLiteral("amountText")), 1);
        else
            amountLine->addStretch(1);
        if (QWidget* selector = buildEmployeeSelector()) {
            amountLine->addWidget(selector);
        } else if (hasText(employee)) {
            amountLine->addWidget(new WebAvatarCircle(*employee, 26));
            amountLine->addWidget(plain(*employee, cell(), QStringLiteral("employeeName")));
        }
    }
    col->addLayout(amountLine);

    if (m_source.buildCustomSection) {
        if (QWidget* custom = m_source.buildCustomSection())
            col->addWidget(custom);
    }

    // Small round buttons, then the time, the view icon and the "more" menu.
    auto* buttons = row(6);
    const auto& s = m_source;
    // Adds one button to the row at once, so the order of the checks below is the order on screen.
    // A button exists only if its callback is set; its `_handle` method is not called until the
    // tap, and startAction() gets what it returns.
    auto small = [&](const QColor& color, std::function<void()> tap, const QString& iconOrAsset, const QString& name) {
        buttons->addWidget(_buildActionButton(color, std::move(tap), iconOrAsset, 6, false, false, name));
    };
    if (s.onCall)
        small(c(AppColors::compactCallAction), [this] { startAction(_handleCall(), "call"); }, QStringLiteral("call"), QStringLiteral("callButton"));
    if (s.onWhatsApp)
        small(c(AppColors::cardWhatsAppAction), [this] { startAction(_handleWhatsApp(), "whatsapp"); }, QStringLiteral(":/assets/images/whatsapp.png"),
              QStringLiteral("whatsAppButton"));
    if (s.onPdfShare)
        small(c(AppColors::cardSharePdfAction), [this] { startAction(_handlePdfShare(), "pdf share"); },
              QStringLiteral(":/assets/images/Whatapp_Share.png"), QStringLiteral("sharePdfButton"));
    if (s.onHistory)
        small(c(AppColors::compactHistoryAction), [this] { startAction(_handleHistory(), "history"); }, QStringLiteral("history"),
              QStringLiteral("historyButton"));
    if (s.onEmail)
        small(c(AppColors::cardEmailAction), [this] { startAction(_handleEmail(), "email"); }, QStringLiteral(":/assets/images/gmail.png"),
              QStringLiteral("emailButton"));
    buttons->addStretch(1);
    if (const Text time = call(s.getTimeAgo); hasText(time))
        buttons->addWidget(plain(*time, grey(), QStringLiteral("timeText")));
    // Keeps its own copy of the callback, so a tap doesn't go back to m_source; a callback set
    // there later is picked up only when the card is built again.
    if (s.onTap)
        small(c(AppColors::compactViewAction), [tap = s.onTap] { bx::startDetached(tap(), QStringLiteral("card view")); }, QStringLiteral("visibility"),
              QStringLiteral("viewButton"));
    const bool hasCustom = m_options.customActionButtons && !m_options.customActionButtons->isEmpty();
    // The menu is added only if it has at least one entry. Sharing and history count as well, so
    // they appear both as a button and in the menu, while a card with only call, WhatsApp or email
    // has no menu.
    if (s.onPdfView || s.onJobsheetPrint || s.onPdfShare || s.onHistory || s.onActivity || s.onDelete || hasCustom) {
        GenericActionMenu::Props menu;
        if (s.onPdfView) {
            menu.onView = [this] { startAction(_handlePdfView(), "pdf view"); };
            menu.viewLabel = QStringLiteral("View PDF");
        }
        auto extra = [&](const char* label, const char* value, const char* iconName, QRgb color, std::function<void()> tap) {
            menu.customItems.append({QString::fromUtf8(label), QString::fromLatin1(value), QString::fromLatin1(iconName), std::nullopt, c(color), std::move(tap)});
        };
        if (s.onJobsheetPrint)
            extra("Print Jobsheet", "print", "print", AppColors::cardPrintAction, [this] { startAction(_handleJobsheetPrint(), "print"); });
        if (s.onPdfShare)
            extra("Share PDF (WhatsApp)", "pdf_share", "share", AppColors::cardSharePdfAction, [this] { startAction(_handlePdfShare(), "pdf share"); });
        if (s.onHistory)
            extra("History", "history", "history", AppColors::cardHistoryAction, [this] { startAction(_handleHistory(), "history"); });
        if (s.onActivity)
            extra("Activity", "activity", "timeline", AppColors::cardActivityAction, [this] { startAction(_handleActivity(), "activity"); });
        if (m_options.customActionButtons) {
            // The entries share the label "Action", so the index gives each a value of its own:
            // the first two are custom_button_0 and custom_button_1.
            for (qsizetype i = 0; i < m_options.customActionButtons->size(); ++i) {
                const JobsheetActionButton& b = m_options.customActionButtons->at(i);
                // The lambda copies the callback, as `b` is only a reference into the list. An
                // entry without a callback can still be chosen but does nothing.
                menu.customItems.append({QStringLiteral("Action"), QStringLiteral("custom_button_") + QString::number(i), b.icon, std::nullopt, b.color,
                                        [tap = b.onTap] { if (tap) bx::startDetached(tap(), QStringLiteral("card button")); }});
            }
        }
        if (s.onDelete)
            menu.onDelete = [del = s.onDelete] { bx::startDetached(del(), QStringLiteral("card delete")); };
        menu.editLabel = QStringLiteral("Edit");
        buttons->addWidget(new GenericActionMenu(std::move(menu)));
    }
    col->addLayout(buttons);
    return frame;
}

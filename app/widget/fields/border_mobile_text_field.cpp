/*
 * Joins a country button and a bordered text box into one phone number field. The button is handed
 * to the box as its prefix, and the box lays it out and owns it. A worker follows the
 * selected-country observable, the caller's or the field's own, and passes changes to the button;
 * a tap on the button goes back out through the country-tap callback with that same observable, so
 * a choice returns by way of the worker. Typed digits, focus and looks are left to the box, which
 * gets a fresh set of props whenever this field's props change.
 */
#include "app/widget/fields/border_mobile_text_field.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/focus_ring.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_focus.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/fields/country_flag.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

AppTextStyle callingCodeStyle() { return textStyleW500(AppColors::color(AppColors::blackText), 15); }

} // namespace

// ---- MobileCountryButton -------------------------------------------------------------------

MobileCountryButton::MobileCountryButton(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("countryButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    FocusRing::track(this);
}

void MobileCountryButton::setCountry(const std::optional<Country>& country)
{
    // The box places its parts by hand, without a QLayout, so updateGeometry() alone would not
    // move them. The event sent below is seen by the box's event filter on its prefix, which runs
    // layoutParts() at once with the new size hint.
    if (m_country == country)
        return;
    m_country = country;
    updateGeometry();
    // The box lays its prefix out again on this request: the code's width changed.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
    update();
}

QString MobileCountryButton::callingCodeText() const
{
    if (!m_country)
        return QString();
    return CountryPickerModel::callingCodeText(*m_country);
}

void MobileCountryButton::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    setCursor(readOnly ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setFocusPolicy(readOnly ? Qt::NoFocus : Qt::TabFocus);
}

// The globe gives 20 + 8 + 1 = 29 pixels. With a country it is 18 + 8 + 4 + 13 + 8 + 1 = 52 plus
// the code's width, rounded up. paintEvent() steps through the same parts, so a change in one is
// needed in the other.
QSize MobileCountryButton::sizeHint() const
{
    int content = kGlobeSize;
    if (m_country) {
        const QFontMetricsF metrics(callingCodeStyle().font());
        content = kFlagSize + kFlagGap + qCeil(metrics.horizontalAdvance(callingCodeText())) + kArrowGap + kArrowSize;
    }
    return {content + kDividerGap + qCeil(kDividerWidth), 32};
}

void MobileCountryButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal midY = height() / 2.0;
    qreal x = 0;
    if (!m_country) {
        CountryFlag::paintGlobe(p, QRectF(x, midY - kGlobeSize / 2.0, kGlobeSize, kGlobeSize), AppColors::color(AppColors::grey400));
        x += kGlobeSize;
    } else {
        CountryFlag::paint(p, *m_country, QRectF(x, midY - kFlagSize / 2.0, kFlagSize, kFlagSize), 3);
        x += kFlagSize + kFlagGap;
        const QFont font = callingCodeStyle().font();
        const QFontMetricsF metrics(font);
        const QString code = callingCodeText();
        p.setFont(font);
        p.setPen(callingCodeStyle().color);
        // Half the difference of ascent and descent below the middle puts the text's visual centre
        // on the middle line.
        p.drawText(QPointF(x, midY + (metrics.ascent() - metrics.descent()) / 2), code);
        x += metrics.horizontalAdvance(code) + kArrowGap;
        FieldIcon::paint(p, FieldGlyph::ArrowDown, QRectF(x, midY - kArrowSize / 2.0, kArrowSize, kArrowSize),
                         AppColors::color(AppColors::grey600));
        x += kArrowSize;
    }
    if (FocusRing::visible(this)) {
        p.setPen(QPen(AppColors::color(AppColors::primaryColor), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(-2, 2, x + 4, height() - 4), 4, 4);
    }
    const qreal dividerX = x + kDividerGap + kDividerWidth / 2;
    p.setPen(QPen(FieldColors::color(FieldColors::restOutline), kDividerWidth));
    p.drawLine(QPointF(dividerX, midY - kDividerHeight / 2.0), QPointF(dividerX, midY + kDividerHeight / 2.0));
}

void MobileCountryButton::mousePressEvent(QMouseEvent* event)
{
    // Accepted whatever the button, or the press would go up to the box and count as a tap on its
    // text part.
    event->accept();
    m_pressed = event->button() == Qt::LeftButton;
}

void MobileCountryButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void MobileCountryButton::keyPressEvent(QKeyEvent* event)
{
    if (field_focus::isActivationKey(event)) {
        event->accept();
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MobileCountryButton::tap()
{
    if (m_readOnly || !m_onTap)
        return;
    // A copy is called, so the function stays alive even if it replaces m_onTap or deletes this
    // button.
    auto onTap = m_onTap;
    onTap();
}

// ---- BorderMobileTextField -----------------------------------------------------------------

namespace {

// The parameters are held by value in the coroutine, which keeps the initializer alive while the
// picker is open; a context that is gone before the start ends it quietly.
QCoro::Task<void> pickCountry(std::shared_ptr<const CountryInitializer> initializer, QPointer<QWidget> context,
                              SelectedCountry* selected, QSize size)
{
    if (!context)
        co_return;
    co_await initializer->showCountryPicker(context.data(), *selected, size);
}

} // namespace

BorderMobileTextField::CountryTap BorderMobileTextField::pickCountryWith(CountryInitializer initializer)
{
    // One shared copy serves each tap made through the returned action, and each tap starts a
    // picker task of its own.
    auto shared = std::make_shared<const CountryInitializer>(std::move(initializer));
    return [shared](QWidget* context, SelectedCountry& selected, QSize size) {
        bx::startDetached(pickCountry(shared, context, &selected, size), QStringLiteral("pick a country"));
    };
}

BorderMobileTextField::BorderMobileTextField(Props props, QWidget* parent)
    : QWidget(parent), m_props(std::move(props)), m_controller(m_props.controller), m_suffix(m_props.suffix)
{
    setObjectName(QStringLiteral("borderMobileTextField"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // The button must exist before the box, because boxProps() hands it over as the prefix and the
    // box becomes its parent. followCountry() comes last, since it writes the current country into
    // the button.
    m_countryButton = new MobileCountryButton;
    m_countryButton->setOnTap([this] { onCountryTap(); });

    m_box = new BorderTextField(boxProps(), this);
    m_box->setObjectName(QStringLiteral("mobileNumberBox"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);

    m_countryButton->setReadOnly(m_props.readOnly);
    followCountry();
}

// Following stops before the child widgets are deleted, so a late country change cannot reach a
// deleted button.
BorderMobileTextField::~BorderMobileTextField() { m_countryWorker.dispose(); }

BorderTextField::Props BorderMobileTextField::boxProps() const
{
    std::vector<TextInputFormatter> formatters{DigitsOnlyPreservingComposingFormatter{}};
    // The limit goes in as a formatter after the digit filter, not as the box's own maxLength,
    // which cuts before formatting. With a limit of 6, a pasted "98-7654" would be cut to "98-765"
    // and lose a digit; filtered first, it gives 987654.
    if (m_props.maxLength)
        formatters.emplace_back(LengthLimitingTextInputFormatter{*m_props.maxLength});
    return BorderTextField::Props{
        .controller = m_props.controller,
        .label = m_props.label,
        .hint = m_props.hint,
        .isError = m_props.isError,
        .isValid = m_props.isValid,
        .readOnly = m_props.readOnly,
        .formatters = std::move(formatters),
        .keyboardType = TextInputType::Phone,
        .onChanged = m_props.onChanged,
        .prefix = m_countryButton,
        .suffix = m_props.suffix,
        .onTap = m_props.onTap,
        .inputAction = m_props.inputAction,
        .autofillHints = m_props.autofillHints,
        .enableSuggestions = true,
        .focusNode = m_props.focusNode,
    };
}

void BorderMobileTextField::setProps(Props props)
{
    // The focus node is taken once.
    props.focusNode = m_props.focusNode;
    m_props = std::move(props);
    m_controller = m_props.controller;
    m_suffix = m_props.suffix;
    m_countryButton->setReadOnly(m_props.readOnly);
    m_box->setProps(boxProps());
    followCountry();
}

void BorderMobileTextField::updateProps(const std::function<void(Props&)>& change)
{
    // The change starts from the current props, so what it leaves alone stays as it is. It cannot
    // swap the focus node: setProps() puts the old one back.
    Props next = m_props;
    next.controller = m_controller;
    next.suffix = m_suffix;
    change(next);
    setProps(std::move(next));
}

SelectedCountry& BorderMobileTextField::selectedCountry() const
{
    // Relies on followCountry() having made the field's own observable when the caller gives none.
    return m_props.selectedCountry ? *m_props.selectedCountry : *m_ownCountry;
}

void BorderMobileTextField::followCountry()
{
    if (!m_props.selectedCountry && !m_ownCountry)
        m_ownCountry = std::make_unique<SelectedCountry>();
    SelectedCountry* wanted = &selectedCountry();
    // The worker is renewed when the serial differs from the one followed, so an ordinary props
    // update keeps the running worker. The button is then set from the present value in either
    // case.
    if (wanted->serial() != m_followedSerial) {
        m_countryWorker.dispose();
        m_followedSerial = wanted->serial();
        m_countryWorker = bx::ever(*wanted, [this](const std::optional<Country>& country) { m_countryButton->setCountry(country); }, this);
    }
    m_countryButton->setCountry(wanted->peek());
}

void BorderMobileTextField::onCountryTap()
{
    if (m_props.readOnly)
        return;
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    const QSize windowSize = window()->size();
    const CountryTap tap = m_props.onCountryTap ? m_props.onCountryTap : pickCountryWith(CountryInitializer());
    tap(this, selectedCountry(), windowSize);
}

void BorderMobileTextField::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The button comes before the digits in the tab order, as it stands before them. Set once
    // the field is in its window: moving into it orders the focus chain afresh.
    QWidget::setTabOrder(m_countryButton, m_box->input());
}

void BorderMobileTextField::requestFocus() { m_box->requestFocus(); }

/*
 * Paints and runs a one-line search box whose text can be typed or spoken. The controller holds
 * the text: typing passes through onUserEdit() and the formatters into the controller, and a
 * finished utterance is written to it directly. Controller changes come back through
 * _onTextChanged(), which copies them into the line edit when the two differ. Words still being
 * recognised stay out of the controller and appear only in place of the hint. State changes end in
 * refresh(), which recolours the icons, decides which of them show, lays them out and repaints.
 */
#include "app/widget/fields/speech_text_field.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/speech_to_text_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/fields/transparent_input.h"
#include "app/widget/focus/clock_animation.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor fc(QRgb c) { return FieldColors::color(c); }

// Sets the alpha outright, so an opacity already in the colour is replaced rather than multiplied.
QColor withOpacity(QColor c, qreal opacity)
{
    c.setAlphaF(float(opacity));
    return c;
}

// Room above the box for the upper half of the label, which sits on the top border and would
// otherwise be cut off by the widget's edge.
constexpr int kLabelOverhang = 8;
constexpr int kPadding = 12;
constexpr int kGap = 8;
constexpr int kMicPulseMs = 1000;

// The scope chip: "Your" in blue, "All" in grey.
class ScopeChip final : public QLabel {
public:
    explicit ScopeChip(std::function<void()> onTap) : m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("scopeChip"));
        setAlignment(Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
    }
    // Any value other than "your" is shown as "All". The style goes on before the width is
    // measured, because the measurement uses the chip's current font; the extra 20 pixels leave 10
    // on each side of the text.
    void setScope(const QString& scope)
    {
        m_your = scope == QLatin1String("your");
        setText(m_your ? QStringLiteral("Your") : QStringLiteral("All"));
        const FieldColors::Tag look = m_your ? FieldColors::yourScopeChip : FieldColors::allScopeChip;
        textStyleW600(fc(look.text), 12).applyTo(this);
        setFixedSize(QFontMetrics(font()).horizontalAdvance(text()) + 20, 24);
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        const FieldColors::Tag look = m_your ? FieldColors::yourScopeChip : FieldColors::allScopeChip;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(fc(look.border), 1));
        p.setBrush(fc(look.fill));
        // The half-pixel inset keeps the 1-pixel border inside the widget, and a radius of 12 on a
        // height of 24 gives fully round ends.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        // QLabel opens its own painter on this widget, so this one has to be finished first. The
        // text then lands on top of the fill.
        p.end();
        QLabel::paintEvent(e);
    }
    // Accepting the press keeps it from the field behind and makes the matching release come to
    // the chip.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        // Letting go outside the chip cancels the tap. The callback is copied before the call so
        // that it stays alive even if the call destroys the chip.
        if (rect().contains(e->position().toPoint()) && m_onTap) {
            auto onTap = m_onTap;
            onTap();
        }
    }

private:
    std::function<void()> m_onTap;
    bool m_your = false;
};

} // namespace

SpeechTextField::SpeechTextField(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("speechTextField"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _focusNode = m_props.focusNode ? m_props.focusNode : new FocusNode(this);
    _speechHelper = std::make_unique<SpeechToTextHelper>();

    m_search = new FieldIconView(FieldGlyph::Search, fc(FieldColors::restOutline), 20, this);
    m_search->setObjectName(QStringLiteral("speechSearchIcon"));
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("speechInput"));
    m_input->setFrame(false);
    m_input->setTextMargins(0, 0, 0, 0);
    textStyleW600(AppColors::color(AppColors::blackText), 14).applyTo(m_input);
    makeInputTransparent(m_input);
    // The filter sees key presses before the line edit does, which eventFilter() relies on for
    // Enter.
    m_input->installEventFilter(this);
    _focusNode->attach(m_input);
    connect(_focusNode, &FocusNode::focusChanged, this, [this](bool has) { _onFocusChange(has); });
    // A lent node that goes before the field is replaced by one of the field's own.
    if (m_props.focusNode) {
        connect(m_props.focusNode, &QObject::destroyed, this, [this] {
            // Clearing the pointer marks the replacement as the field's own, for setProps(), which
            // carries this value over, and for the destructor, which detaches only a lent node.
            m_props.focusNode = nullptr;
            _focusNode = new FocusNode(this);
            _focusNode->attach(m_input);
            connect(_focusNode, &FocusNode::focusChanged, this, [this](bool has) { _onFocusChange(has); });
        });
    }
    // textEdited fires for user edits but not for setText(), so text copied in from the controller
    // does not loop back through onUserEdit().
    connect(m_input, &QLineEdit::textEdited, this, [this] { onUserEdit(); });

    m_clear = new FieldIconView(FieldGlyph::Close, fc(FieldColors::restOutline), 18, this);
    m_clear->setObjectName(QStringLiteral("speechClearButton"));
    m_clear->setOnTap([this] {
        // Set before the text is cleared, so a refresh triggered by the controller already counts
        // the field as touched.
        _touched = true;
        m_controller->clear();
        // Clearing from code bypasses onUserEdit(), so the caller is told here.
        if (m_props.onChanged) {
            auto onChanged = m_props.onChanged;
            onChanged(QString());
        }
        refresh();
    });
    m_scope = new ScopeChip([this] {
        if (m_props.onScopeChanged) {
            auto onScopeChanged = m_props.onScopeChanged;
            // Only reports the opposite scope; the chip keeps its look until the caller passes the
            // new scope in through the props.
            onScopeChanged(m_props.scope == QLatin1String("all") ? QStringLiteral("your") : QStringLiteral("all"));
        }
    });
    m_scope->setParent(this);
    m_mic = new FieldIconView(FieldGlyph::Mic, fc(FieldColors::restOutline), 24, this);
    m_mic->setObjectName(QStringLiteral("micButton"));
    m_mic->setOnTap([this] { _startListening(); });
    m_pulse = new ClockAnimation(kMicPulseMs, [this](qreal t) {
        m_pulsePhase = t;
        QWidget::update();
        // Loops while listening.
        if (t >= 1.0 && _isListening)
            m_pulse->start();
    }, this);

    // Needs the line edit to exist already, and must come before applyProps(), whose refresh reads
    // the controller's text.
    adoptController(m_props.controller);
    bx::ever(FormValidationUX::submitAttempted(), [this](bool) { refresh(); }, this);
    applyProps();
}

SpeechTextField::~SpeechTextField()
{
    // The child widgets are deleted later, in the base destructor, when this class's members are
    // gone. Cutting the filter and the focus signal now keeps their last events from calling back
    // into the field.
    m_input->removeEventFilter(this);
    disconnect(_focusNode, nullptr, this, nullptr);
    // A lent node can live on after the field, so it must let go of the line edit.
    if (m_props.focusNode)
        _focusNode->attach(nullptr);
    _speechHelper->dispose();
}

TextEditingController* SpeechTextField::controller() const { return m_controller; }

// Switches to the given controller, or to a new empty one of the field's own when given null. The
// previous controller is disconnected, and deleted only if the field created it.
void SpeechTextField::adoptController(TextEditingController* controller)
{
    if (m_controller) {
        disconnect(m_controller, nullptr, this, nullptr);
        if (m_ownsController)
            delete m_controller.data();
    }
    m_ownsController = controller == nullptr;
    m_controller = controller ? controller : new TextEditingController(this);
    connect(m_controller, &TextEditingController::textChanged, this, [this](const QString& t) { _onTextChanged(t); });
    m_input->setText(m_controller->text());
    // The formatters compare each edit with this value, so it has to start from the new
    // controller's text.
    m_lastValue = {m_controller->text(), int(m_controller->text().size())};
}

void SpeechTextField::setProps(Props props)
{
    TextEditingController* wanted = props.controller;
    // The focus node is chosen once, in the constructor; a different one in the new props is
    // ignored.
    props.focusNode = m_props.focusNode;
    m_props = std::move(props);
    // An owned controller counts as null here. Passing null again therefore keeps it and its text,
    // while passing null after a lent controller switches to a new, empty one.
    const TextEditingController* current = m_ownsController ? nullptr : m_controller.data();
    if (wanted != current)
        adoptController(wanted);
    applyProps();
}

void SpeechTextField::updateProps(const std::function<void(Props&)>& change)
{
    Props next = m_props;
    if (!m_ownsController)
        next.controller = m_controller;
    change(next);
    setProps(std::move(next));
}

void SpeechTextField::applyProps()
{
    const TextInputType kind = m_props.keyboardType.value_or(TextInputType::Text);
    Qt::InputMethodHints hints = inputMethodHintsFor(kind, m_props.enableSuggestions);
    // This is only a request to the on-screen keyboard; it does not change the case of text that
    // is entered.
    if (m_props.textCapitalization == TextCapitalization::Characters)
        hints |= Qt::ImhPreferUppercase;
    m_input->setInputMethodHints(hints);
    static_cast<ScopeChip*>(m_scope)->setScope(m_props.scope);
    refresh();
}

void SpeechTextField::requestFocus()
{
    if (_focusNode->canRequestFocus())
        _focusNode->requestFocus();
}

// An error outranks a valid mark. Prefilled text with an error stays plain until the field is
// touched or a submit is attempted, whereas an empty field shows its error at once. The valid look
// needs a touch.
SpeechTextField::Look SpeechTextField::look() const
{
    const bool empty = m_controller->text().isEmpty();
    if (m_props.isError && (_touched || empty || FormValidationUX::submitAttempted().peek()))
        return Look::Error;
    if (m_props.isValid && _touched)
        return Look::Valid;
    return Look::Plain;
}

QColor SpeechTextField::outlineColor() const
{
    switch (look()) {
    case Look::Error: return fc(FieldColors::error);
    case Look::Valid: return fc(FieldColors::valid);
    case Look::Plain: break;
    }
    return _hasFocus ? AppColors::color(AppColors::primaryColor) : fc(FieldColors::restOutline);
}

QColor SpeechTextField::fillColor() const
{
    switch (look()) {
    case Look::Error: return fc(FieldColors::errorFill);
    case Look::Valid: return fc(FieldColors::validFill);
    case Look::Plain: break;
    }
    return AppColors::color(AppColors::white);
}

QString SpeechTextField::shownHint() const
{
    if (!_isListening)
        return m_props.hint;
    // Words heard so far take the hint's place, so they are seen only while the controller's text
    // is empty.
    return _partialText.isEmpty() ? kListeningHint : _partialText;
}

void SpeechTextField::refresh()
{
    const bool empty = m_controller->text().isEmpty();
    const QColor iconColor = outlineColor();
    m_search->setColor(iconColor);
    m_clear->setColor(iconColor);
    m_mic->setColor(iconColor);
    m_clear->setVisible(!empty);
    m_scope->setVisible(m_props.showScopeToggle);
    // The mic normally gives way to the clear button once there is text, but stays while listening
    // because tapping it is how listening is stopped.
    m_mic->setVisible(_speechHelper->isRecognizerSupported() && (empty || _isListening));
    // The running check lets the pulse carry on smoothly when partial words cause further
    // refreshes.
    if (_isListening && !m_pulse->isRunning())
        m_pulse->start();
    if (!_isListening)
        m_pulse->stop();
    // Must follow the visibility changes, since hidden parts take up no room in the layout.
    layoutParts();
    QWidget::update();
}

QSize SpeechTextField::sizeHint() const { return {280, kLabelOverhang + kHeight}; }

void SpeechTextField::resizeEvent(QResizeEvent*) { layoutParts(); }

void SpeechTextField::layoutParts()
{
    const QRect box(0, kLabelOverhang, width(), kHeight);
    // For an even height QRect::center() lies one pixel above the true middle: a box 40 high
    // starting at 8 gives 27, and the added 1 makes it 28.
    const int cy = box.center().y() + 1;
    int left = box.left() + kPadding;
    m_search->move(left, cy - m_search->height() / 2);
    left += m_search->width() + kGap;
    // QRect::right() is the last pixel inside, hence the added 1. At a width of 280 this gives 279
    // + 1 - 12 = 268, and a 24-wide mic would then start at 244, leaving 236 as the right edge for
    // the next part.
    int right = box.right() + 1 - kPadding;
    for (QWidget* w : {static_cast<QWidget*>(m_mic), static_cast<QWidget*>(m_scope), static_cast<QWidget*>(m_clear)}) {
        // isHidden() is used because isVisible() is false for every child until the field itself
        // is on screen, which would leave the parts unplaced in early layouts.
        if (w->isHidden())
            continue;
        right -= w->width();
        w->move(right, cy - w->height() / 2);
        right -= kGap;
    }
    const int h = qCeil(QFontMetricsF(m_input->font()).height()) + 8;
    // A very narrow field gives the input zero width instead of a negative one.
    m_input->setGeometry(left, cy - h / 2, qMax(0, right - left), h);
}

void SpeechTextField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting by half of the 0.8 pen keeps the whole outline inside the box.
    const QRectF box = QRectF(0, kLabelOverhang, width(), kHeight).adjusted(0.4, 0.4, -0.4, -0.4);
    QPainterPath shape;
    shape.addRoundedRect(box, 12, 12);
    p.fillPath(shape, fillColor());
    const bool label = m_props.showLabel && !m_props.label.isEmpty();
    QFont labelFont = textStyleW700(outlineColor(), 15.5).font();
    labelFont.setPointSizeF(labelFont.pointSizeF() * 0.75);
    const QFontMetricsF labelMetrics(labelFont);
    p.setPen(QPen(outlineColor(), 0.8));
    if (label) {
        p.save();
        QPainterPath clip;
        clip.addRect(QRectF(rect()));
        QPainterPath gap;
        // The outline is left out behind the label, with 4 pixels to spare on each side of the
        // text, so the border does not run through the letters.
        gap.addRect(QRectF(box.left() + kPadding - 4, box.top() - 2, labelMetrics.horizontalAdvance(m_props.label) + 8, 4));
        p.setClipPath(clip.subtracted(gap));
        p.drawPath(shape);
        p.restore();
        QColor labelColor = _hasFocus ? AppColors::color(AppColors::primaryColor) : fc(FieldColors::restLabel);
        if (look() == Look::Error)
            labelColor = fc(FieldColors::error);
        else if (look() == Look::Valid)
            labelColor = fc(FieldColors::validLabel);
        p.setFont(labelFont);
        p.setPen(labelColor);
        // The baseline is placed so that the text is centred on the border. With an ascent of 12
        // and a descent of 4 it lies 4 below the line, and the text reaches from 8 above to 8
        // below.
        p.drawText(QPointF(box.left() + kPadding, box.top() + (labelMetrics.ascent() - labelMetrics.descent()) / 2), m_props.label);
    } else {
        p.drawPath(shape);
    }

    // The ring grows from radius 10 to 16 while fading from 0.35 to nothing; halfway it has radius
    // 13 and alpha 0.175. The mic is a child widget, so it is drawn over the ring.
    if (_isListening && m_mic->isVisible()) {
        const qreal t = m_pulsePhase;
        QColor ring = outlineColor();
        ring.setAlphaF(float(0.35 * (1 - t)));
        p.setPen(Qt::NoPen);
        p.setBrush(ring);
        p.drawEllipse(QRectF(m_mic->geometry()).center(), 10 + 6 * t, 10 + 6 * t);
    }

    if (m_controller->text().isEmpty()) {
        QColor hint = fc(FieldColors::restHint);
        if (look() == Look::Error)
            hint = withOpacity(fc(FieldColors::error), 0.7);
        else if (look() == Look::Valid)
            hint = withOpacity(fc(FieldColors::valid), 0.7);
        const QFont hintFont = textStyleW500(hint, 14).font();
        const QFontMetricsF metrics(hintFont);
        const QRect in = m_input->geometry();
        p.setFont(hintFont);
        p.setPen(hint);
        p.drawText(QPointF(in.left(), in.top() + (in.height() + metrics.ascent() - metrics.descent()) / 2),
                   metrics.elidedText(shownHint(), Qt::ElideRight, in.width()));
    }
}

bool SpeechTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A handler already set on the focus node gets the key first and can consume it, even
        // Enter.
        if (const FocusNode::KeyHandler& earlier = _focusNode->onKeyEvent(); earlier && earlier(key))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (m_props.onSubmitted) {
                auto onSubmitted = m_props.onSubmitted;
                onSubmitted(m_controller->text());
            }
            // Enter is consumed even without a submit callback, so it reaches neither the line
            // edit nor a surrounding dialog.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Runs spoken words through the formatters as if they replaced the whole current text, with the
// cursor at the end.
QString SpeechTextField::formatted(const QString& words) const
{
    if (m_props.formatters.empty())
        return words;
    const TextEditingValue old{m_controller->text(), int(m_controller->text().size())};
    return applyFormatters(m_props.formatters, old, {words, int(words.size())}).text;
}

// Filters a user edit and passes it on only if the text really changed. With a digits-only
// formatter, typing "a" after "12" gives "12a", which is cut back to "12": the line edit is
// restored, and neither the controller nor onChanged hears of it.
void SpeechTextField::onUserEdit()
{
    const TextEditingValue next{m_input->text(), m_input->cursorPosition()};
    const TextEditingValue value = applyFormatters(m_props.formatters, m_lastValue, next);
    if (value.text != m_input->text()) {
        m_input->setText(value.text);
        // setText() moves the cursor to the end, so the formatter's position is put back; a
        // negative one means the end.
        m_input->setCursorPosition(value.cursor < 0 ? int(value.text.size()) : value.cursor);
    }
    const bool changed = value.text != m_lastValue.text;
    m_lastValue = value;
    if (!changed)
        return;
    _touched = true;
    // Code listening to the controller may delete the field during setText(), so it is checked
    // before members are used again.
    QPointer<SpeechTextField> alive(this);
    m_controller->setText(value.text);
    if (!alive)
        return;
    if (!_focusNode->hasFocus())
        requestFocus();
    if (m_props.onChanged) {
        auto onChanged = m_props.onChanged;
        onChanged(value.text);
    }
}

void SpeechTextField::_onTextChanged(const QString& text)
{
    // After typing, the line edit already holds this text. Setting it again would throw the cursor
    // to the end in the middle of an edit.
    if (m_input->text() != text) {
        m_input->setText(text);
        m_lastValue = {text, int(text.size())};
    }
    refresh();
}

void SpeechTextField::_onFocusChange(bool hasFocus)
{
    _hasFocus = hasFocus;
    refresh();
    if (hasFocus || !(_isListening || !_partialText.isEmpty()))
        return;
    // While listening the field keeps the focus, so the words land where the user looks.
    QPointer<SpeechTextField> self(this);
    // Taking the focus back waits until the current focus change has finished. The conditions are
    // tested again then, because listening may have ended or the field may be gone.
    bx::Clock::instance().singleShot(0, [self] {
        if (self && self->_focusNode->canRequestFocus() && (self->_isListening || !self->_partialText.isEmpty()))
            self->_focusNode->requestFocus();
    }, this);
}

// Acts as a toggle: a tap on the mic while listening stops it.
void SpeechTextField::_startListening()
{
    if (_isListening) {
        _stopListening();
        return;
    }
    _isListening = true;
    _partialText.clear();
    refresh();
    // The recogniser may answer after the field has been deleted, so both callbacks hold a guarded
    // pointer and do nothing once it is null.
    QPointer<SpeechTextField> self(this);
    auto onPartial = [self](const QString& words) {
        if (!self)
            return;
        self->_partialText = self->formatted(words);
        self->refresh();
    };
    auto onFinal = [self](const QString& words) {
        if (!self)
            return;
        // Listening ends before the text is set, so the refresh that follows swaps the mic for the
        // clear button. The result replaces the field's text instead of being added to it.
        self->_isListening = false;
        self->_partialText.clear();
        self->refresh();
        const QString result = self->formatted(words);
        self->m_controller->setText(result);
        bx::Clock::instance().singleShot(0, [self] {
            if (self)
                self->requestFocus();
        }, self);
        // Text set through the controller does not pass through onUserEdit(), so the caller is
        // notified here.
        if (self && self->m_props.onChanged) {
            auto onChanged = self->m_props.onChanged;
            onChanged(result);
        }
    };
    bx::startDetached(_speechHelper->startListening(onPartial, onFinal), QStringLiteral("start speech listening"));
}

void SpeechTextField::_stopListening()
{
    bx::startDetached(_speechHelper->stopListening(), QStringLiteral("stop speech listening"));
    // The field returns to rest at once, without waiting for the recogniser. onFinal does not look
    // at this flag, so a final result delivered afterwards is still written to the field.
    _isListening = false;
    _partialText.clear();
    refresh();
}

/*
 * Runs a text input with a floating panel of suggestions. Typing goes to onTyped(), which opens or
 * refreshes the panel and debounces the search; the caller's answer returns as new options through
 * rebuilt(), which syncs the panel in a later callback. Choosing a row writes its text to the
 * controller, reports it and closes the panel, and for a short pause nothing reopens it. start()
 * must follow construction, as it connects the focus node and the controller. Caller callbacks may
 * delete the field, so a guarded pointer is checked after them.
 */
#include "app/widget/fields/modern_suggestion_field.h"

#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_focus.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/floating_layer.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/fields/transparent_input.h"
#include "app/widget/focus/clock_animation.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "platform/state/clock.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <exception>

namespace {

QColor fc(QRgb c) { return FieldColors::color(c); }

// The filter sheet's form: hint only, white, thin grey outline, primary while focused.
class CompactBox final : public QWidget {
public:
    CompactBox() { setObjectName(QStringLiteral("compactSuggestionBox")); }
    void setFocused(bool focused)
    {
        m_focused = focused;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_focused ? AppColors::color(AppColors::primaryColor) : AppColors::color(AppColors::border), 1));
        p.setBrush(AppColors::color(AppColors::white));
        // The inset of 0.5 keeps the outline, 1 wide, inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    bool m_focused = false;
};

QString describe(const std::exception_ptr& failure)
{
    // An exception_ptr cannot be read directly; rethrowing it is the way to reach what().
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace

ModernSuggestionFieldBase::ModernSuggestionFieldBase(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("modernSuggestionField"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_controller = m_options.controller ? m_options.controller : new TextEditingController(this);
    if (m_options.focusNode) {
        _focusNode = m_options.focusNode;
    } else {
        _focusNode = new FocusNode(this);
        m_ownsFocusNode = true;
    }
    // The caller's key handler runs first; a key it handled goes no further.
    m_earlierKeyHandler = _focusNode->onKeyEvent();

    // One run from 0 to 1 serves both directions, and m_hiding decides which. OutQuad turns 0.5
    // into 0.75, so halfway through the card has an opacity of 0.75 while opening and 0.25 while
    // closing. The layer is removed only at the end of a closing run.
    _animationController = new ClockAnimation(kAnimationMs, [this](qreal t) {
        const qreal eased = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(t);
        if (m_layer) {
            if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_layer->card()->graphicsEffect()))
                effect->setOpacity(m_hiding ? 1 - eased : eased);
        }
        if (t >= 1.0 && m_hiding)
            _removeOverlayImmediately();
    }, this);

    buildBox();
}

ModernSuggestionFieldBase::~ModernSuggestionFieldBase()
{
    // No focus signal may reach the field while it is being torn down.
    disconnect(_focusNode, nullptr, this, nullptr);
    if (m_compactInput)
        m_compactInput->removeEventFilter(this);
    // A lent node outlives the field, so it gets back the key handler it came with; the one set by
    // connectFocusNode() captures this field. In the compact form the field attached the input
    // itself, so it detaches it as well.
    if (!m_ownsFocusNode) {
        _focusNode->setOnKeyEvent(m_earlierKeyHandler);
        if (m_compactInput)
            _focusNode->attach(nullptr);
    }
    // The layer is a child of the window, so it is not deleted along with the field's children.
    delete m_layer.data();
}

QWidget* ModernSuggestionFieldBase::input() const
{
    if (m_box)
        return m_box->input();
    return m_compactInput;
}

// The cast relies on _showOverlay(), which gives the layer a SuggestionPanel as its card.
SuggestionPanel* ModernSuggestionFieldBase::panel() const { return m_layer ? static_cast<SuggestionPanel*>(m_layer->card()) : nullptr; }

TextEditingController* ModernSuggestionFieldBase::controller() const { return m_controller; }

// A panel that is fading out still has its layer but counts as closed, so handleKey() lets keys
// through to the text.
bool ModernSuggestionFieldBase::isPanelShown() const { return m_layer && !m_hiding; }

FloatingLayer* ModernSuggestionFieldBase::panelLayer() const { return m_layer; }

QString ModernSuggestionFieldBase::effectiveLabel() const
{
    // The hint is used both when the label is empty and when useHintAsLabel is set.
    return m_options.label.isEmpty() || m_options.useHintAsLabel ? m_options.hint : m_options.label;
}

void ModernSuggestionFieldBase::buildBox()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* clear = new FieldIconView(FieldGlyph::Close, fc(FieldColors::restOutline), 18);
    clear->setObjectName(QStringLiteral("suggestionClearButton"));
    clear->setOnTap([this] {
        // Clearing the controller runs its listeners, which may delete the field, so it is checked
        // before the search is told of the empty text. The callback is copied because it may
        // replace or destroy the options that hold it while it runs.
        QPointer<ModernSuggestionFieldBase> alive(this);
        m_controller->clear();
        if (alive && m_options.onSearch) {
            auto onSearch = m_options.onSearch;
            onSearch(QString());
        }
    });
    m_clear = clear;

    // In the first form BorderTextField handles the input and reports typing through onChanged,
    // set in applyOptions(). The compact form drives a bare line edit, so formatting, focus
    // attachment and key handling are wired up here.
    if (!m_options.compact) {
        m_box = new BorderTextField({.controller = m_controller, .hint = m_options.hint, .focusNode = _focusNode});
        m_box->setObjectName(QStringLiteral("suggestionBox"));
        column->addWidget(m_box);
        // The clear button sits in the box unless the caller gives a suffix.
        QWidget* end = m_options.suffix ? m_options.suffix : clear;
        m_box->updateProps([end](BorderTextField::Props& p) { p.suffix = end; });
    } else {
        auto* box = new CompactBox;
        m_compactBox = box;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(12, 6, 10, 6);
        row->setSpacing(6);
        m_compactInput = new QLineEdit;
        m_compactInput->setObjectName(QStringLiteral("fieldInput"));
        m_compactInput->setFrame(false);
        textStyleW600(AppColors::color(AppColors::blackText), 15).applyTo(m_compactInput);
        QPalette pal = m_compactInput->palette();
        // The colour is set for each group so that the hint looks the same in an inactive window
        // or a disabled field.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(group, QPalette::PlaceholderText, fc(FieldColors::searchNarrowText));
        m_compactInput->setPalette(pal);
        makeInputTransparent(m_compactInput);
        m_compactInput->setText(m_controller->text());
        // Brings key presses to eventFilter() before the line edit sees them.
        m_compactInput->installEventFilter(this);
        _focusNode->attach(m_compactInput);
        row->addWidget(m_compactInput, 1);
        row->addWidget(m_options.suffix ? m_options.suffix : clear);
        // textEdited reports the user's edits only, so the setText() calls here and in
        // _onControllerChanged() do not loop back.
        connect(m_compactInput, &QLineEdit::textEdited, this, [this] {
            const QString typed = m_compactInput->text();
            const TextEditingValue value = applyFormatters(m_options.formatters, {m_controller->text(), -1},
                                                           {typed, m_compactInput->cursorPosition()});
            if (value.text != typed) {
                m_compactInput->setText(value.text);
                // setText() moves the caret to the end, so the formatters' position is put back; a
                // negative cursor stands for the end.
                m_compactInput->setCursorPosition(value.cursor < 0 ? int(value.text.size()) : value.cursor);
            }
            // When the formatters refuse an edit, the text is what the controller already holds: a
            // letter typed after 12 and dropped gives 12 again. Nothing has changed then, so no
            // search is started.
            if (value.text == m_controller->text())
                return;
            QPointer<ModernSuggestionFieldBase> alive(this);
            m_controller->setText(value.text);
            if (alive)
                onTyped(value.text);
        });
        column->addWidget(box);
    }
    // With a suffix from the caller the clear button is in no layout. The field takes it as a
    // child so that it has an owner, and hides it so that it does not show on top of the box.
    if (m_options.suffix) {
        clear->setParent(this);
        clear->hide();
    }
    applyOptions();
}

void ModernSuggestionFieldBase::applyOptions()
{
    if (m_box) {
        // Next moves the focus on, while Done, None and an unset action release it. Another action
        // reaches the box as Done with ignoreSubmit set, the counterpart of eventFilter(), where
        // Enter then leaves the focus alone.
        const TextInputAction action = m_options.inputAction.value_or(TextInputAction::Done);
        const bool moves = action == TextInputAction::Next;
        const bool releases = action == TextInputAction::Done || action == TextInputAction::None;
        m_box->updateProps([&](BorderTextField::Props& p) {
            p.label = effectiveLabel();
            p.hint = m_options.hint;
            p.isError = m_options.isError;
            // Empty text does not count as valid, whatever the caller passes;
            // _onControllerChanged() applies the same rule as the text changes.
            p.isValid = m_options.isValid && !m_controller->text().isEmpty();
            // A read-only field is drawn and behaves as a disabled one: no editing, no panel.
            p.isDisabled = m_options.readOnly;
            p.formatters = m_options.formatters;
            p.keyboardType = m_options.keyboardType;
            p.enableSuggestions = m_options.enableSuggestions;
            p.onChanged = [this](const QString& text) { onTyped(text); };
            p.onTap = m_options.onTap;
            p.inputAction = moves ? TextInputAction::Next : TextInputAction::Done;
            p.ignoreSubmit = !moves && !releases;
        });
    } else {
        m_compactInput->setPlaceholderText(m_options.hint);
        m_compactInput->setReadOnly(m_options.readOnly);
        m_compactInput->setInputMethodHints(inputMethodHintsFor(m_options.keyboardType, m_options.enableSuggestions));
    }
    syncClearButton();
}

void ModernSuggestionFieldBase::syncClearButton()
{
    if (m_clear && !m_options.suffix)
        m_clear->setVisible(!m_options.readOnly && !m_controller->text().isEmpty());
}

// Until this has run, focus changes, arrow keys and controller changes do not reach the panel
// logic.
void ModernSuggestionFieldBase::start()
{
    m_started = true;
    connectFocusNode();
    connect(m_controller, &TextEditingController::textChanged, this, [this] { _onControllerChanged(); });
    syncClearButton();
    // A lent node that goes before the field: the box has taken one of its own by now (it
    // heard of it first), and the field follows it.
    if (!m_ownsFocusNode) {
        connect(_focusNode, &QObject::destroyed, this, [this] {
            // The caller's key handler belonged to the node that is gone, so it is dropped, and
            // the replacement is wired up from scratch by connectFocusNode().
            m_ownsFocusNode = true;
            m_options.focusNode = nullptr;
            m_earlierKeyHandler = {};
            if (m_box) {
                _focusNode = m_box->focusNode();
            } else {
                _focusNode = new FocusNode(this);
                _focusNode->attach(m_compactInput);
            }
            connectFocusNode();
        });
    }
}

// Has to run for each node the field takes up, since the key handler and the signal connection
// belong to the node and not to the field.
void ModernSuggestionFieldBase::connectFocusNode()
{
    _focusNode->setOnKeyEvent([this](QKeyEvent* event) {
        if (m_earlierKeyHandler && m_earlierKeyHandler(event))
            return true;
        return handleKey(event);
    });
    connect(_focusNode, &FocusNode::focusChanged, this, [this](bool has) {
        if (m_compactBox)
            static_cast<CompactBox*>(m_compactBox)->setFocused(has);
        _onFocusChange(has);
    });
}

void ModernSuggestionFieldBase::rebuilt(Options options, bool)
{
    QWidget* previousSuffix = m_options.suffix;
    // The controller, node and suffix were wired up when the field was built, so those in use are
    // carried over and different ones in the new options are ignored.
    options.controller = m_controller;
    options.focusNode = m_options.focusNode;
    options.suffix = previousSuffix;
    m_options = std::move(options);
    // An arrow-key row that the new list no longer has is dropped.
    if (_focusedIndex >= suggestionCount())
        _focusedIndex = -1;
    applyOptions();
    QPointer<ModernSuggestionFieldBase> self(this);
    // The sync waits for a later callback, so a rebuild made from inside onSearch has returned
    // before the panel changes.
    bx::Clock::instance().singleShot(0, [self] {
        if (self)
            self->afterRebuild();
    }, this);
}

void ModernSuggestionFieldBase::afterRebuild()
{
    try {
        const bool focused = _focusNode->hasFocus();
        AppLogger::d(QStringLiteral("ModernSuggestionField context: ") + m_options.label + QStringLiteral(" | hasFocus: ")
                     + (focused ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(" | suggestions: ")
                     + QString::number(suggestionCount()) + QStringLiteral(" | isLoading: ")
                     + (m_options.isLoading ? QStringLiteral("true") : QStringLiteral("false")));
        // With focus, text that is not blank opens a closed panel and an open one is refreshed, so
        // late results show without another key press. Without focus a remaining panel is closed.
        if (focused) {
            if (suppressed()) {
                _cancelNoDataTimer();
                return;
            }
            if (!isPanelShown() && !m_controller->text().trimmed().isEmpty())
                _showOverlay();
            else if (isPanelShown())
                rebuildPanel();
            // Comes after the panel was opened or refreshed, so the countdown follows the new
            // state: it starts for an empty list and stops once rows or a loading state arrive.
            _checkNoDataTimer();
        } else if (m_layer) {
            _hideOverlay();
        }
    } catch (...) {
        AppLogger::d(QStringLiteral("ModernSuggestionField context: ") + m_options.label
                     + QStringLiteral(" - controller disposed during frame update: ") + describe(std::current_exception()));
    }
}

bool ModernSuggestionFieldBase::suppressed() const { return bx::Clock::instance().nowMs() < _suppressUntil; }

// Under this label blank text means no panel: onTyped() hides it and _showOverlay() refuses to
// open it. The label is lowered first, so Customer Name matches too, and text of spaces alone
// counts as blank.
bool ModernSuggestionFieldBase::isCustomerNameWithBlankText() const
{
    return m_options.label.toLower() == QLatin1String("customer name") && m_controller->text().trimmed().isEmpty();
}

bool ModernSuggestionFieldBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_compactInput && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The chain runs the caller's handler and then handleKey(), so a key that either of them
        // takes does not also trigger the Enter handling below.
        if (const FocusNode::KeyHandler& chain = _focusNode->onKeyEvent(); chain && chain(key))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const TextInputAction action = m_options.inputAction.value_or(TextInputAction::Done);
            if (action == TextInputAction::Next)
                field_focus::focusNextField(m_compactInput);
            else if (action == TextInputAction::Done || action == TextInputAction::None)
                OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
            // Enter is consumed even when the action does nothing, so the line edit does not see
            // it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ModernSuggestionFieldBase::handleKey(QKeyEvent* event)
{
    const int count = suggestionCount();
    if (!isPanelShown() || count == 0)
        return false;
    const int key = event->key();
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        // Both directions wrap round. With 3 rows, Down goes from 2 to 0 and from -1, no row, to
        // 0; Up goes from 0 or -1 to 2. The check for an empty list above keeps the modulo from
        // dividing by zero.
        _focusedIndex = key == Qt::Key_Down ? (_focusedIndex + 1) % count : (_focusedIndex > 0 ? _focusedIndex - 1 : count - 1);
        if (SuggestionPanel* p = panel())
            p->setFocusedIndex(_focusedIndex);
        QPointer<ModernSuggestionFieldBase> self(this);
        // The panel and the index are read again when this runs, because either may have changed
        // or gone by then.
        bx::Clock::instance().singleShot(0, [self] {
            if (self && self->panel())
                self->panel()->scrollToRow(self->_focusedIndex);
        }, this);
        return true;
    }
    if (field_focus::isActivationKey(event)) {
        // Only a row of the current list can be chosen; otherwise the key goes to the text.
        if (_focusedIndex < 0 || _focusedIndex >= count)
            return false;
        select(_focusedIndex, true);
        return true;
    }
    if (key == Qt::Key_Escape) {
        _hideOverlay();
        return true;
    }
    return false;
}

void ModernSuggestionFieldBase::onTyped(const QString& text)
{
    // Edited text is no longer a chosen row, so the requireMatch check on leaving the field
    // applies to it again.
    _selectionMade = false;
    _debounceTimer.cancel();
    if (isCustomerNameWithBlankText())
        _hideOverlay();
    else if (!isPanelShown())
        _showOverlay();
    else
        rebuildPanelAfterFrame();
    // Each edit restarts the wait, so only the last text of a burst is searched: with a debounce
    // of 300, edits at 0, 100 and 200 ms lead to one search at 500.
    _debounceTimer.start(qMax(0, m_options.debounce), [this, text] {
        if (m_options.onSearch) {
            QPointer<ModernSuggestionFieldBase> alive(this);
            auto onSearch = m_options.onSearch;
            onSearch(text);
            if (!alive)
                return;
        }
        rebuildPanel();
    }, this);
}

// Runs for each text change whatever its source: typing, a chosen row, the clear button or the
// caller. The search is not started here but in onTyped(), so text set by code does not trigger
// one.
void ModernSuggestionFieldBase::_onControllerChanged()
{
    _cancelNoDataTimer();
    if (_focusNode->hasFocus())
        _touched = true;
    syncClearButton();
    if (m_box) {
        const bool valid = m_options.isValid && !m_controller->text().isEmpty();
        // The box is updated only when the outcome differs, not on each keystroke.
        if (m_box->props().isValid != valid)
            m_box->updateProps([valid](BorderTextField::Props& p) { p.isValid = valid; });
    } else if (m_compactInput->text() != m_controller->text()) {
        // Reached only when the texts differ, so typing in the middle of the text does not throw
        // the caret to the end.
        m_compactInput->setText(m_controller->text());
    }
    if (SuggestionPanel* p = panel(); p && !m_hiding)
        p->setFieldText(m_controller->text());
    update();
}

void ModernSuggestionFieldBase::_onFocusChange(bool hasFocus)
{
    if (hasFocus) {
        // Focus that returns during the pause after a choice neither searches nor reopens the
        // panel.
        if (suppressed())
            return;
        // Searches at once, without the debounce, for the text already in the field.
        if (m_options.onSearch) {
            QPointer<ModernSuggestionFieldBase> alive(this);
            auto onSearch = m_options.onSearch;
            onSearch(m_controller->text());
            if (!alive)
                return;
        }
        _showOverlay();
        OverlayFocusHelper::scrollToReveal(this);
        return;
    }
    // Scrolling the panel (which hides a touch keyboard) must not close it.
    if (_isScrolling || _isHidingKeyboard)
        return;
    const QString text = m_controller->text();
    // On leaving the field, text that was not chosen must equal a suggestion exactly, case
    // included: delhi does not match Delhi and is cleared. An empty list matches nothing, so the
    // text is cleared then as well.
    if (m_options.requireMatch && !m_options.readOnly && !_selectionMade && !text.isEmpty()) {
        bool matches = false;
        for (int i = 0; i < suggestionCount() && !matches; ++i)
            matches = suggestionText(i) == text;
        if (!matches) {
            QPointer<ModernSuggestionFieldBase> self(this);
            // The text is cleared in a later callback, so the listeners of the controller run
            // after the focus change is over.
            bx::Clock::instance().singleShot(0, [self] {
                if (!self)
                    return;
                self->m_controller->clear();
                if (self && self->m_options.onSearch) {
                    auto onSearch = self->m_options.onSearch;
                    onSearch(QString());
                }
            }, this);
        }
    }
    _hideOverlay();
}

void ModernSuggestionFieldBase::_showOverlay()
{
    // An existing layer, even one that is fading out, keeps a second one from being made.
    if (m_options.readOnly || suppressed() || isCustomerNameWithBlankText() || m_layer || _isShowingOverlay || !isVisible())
        return;
    QWidget* anchor = m_box ? m_box->boxWidget() : m_compactBox;
    // Building and showing the layer can set off further events; the flag turns away a nested call
    // until the panel is complete.
    _isShowingOverlay = true;
    auto* card = new SuggestionPanel;
    // The animation callback looks this effect up on the card and sets its opacity.
    card->setGraphicsEffect(new QGraphicsOpacityEffect(card));
    // Without a barrier the layer covers only the card, so the input stays usable and clicks
    // elsewhere reach the page.
    m_layer = new FloatingLayer(anchor, card, {.barrier = false, .gap = 4, .allowUpward = false});
    m_hiding = false;
    connect(card->scrollArea()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _onScroll(); });
    // Gives the layer its height, which is 0 until setFullHeight() is called.
    rebuildPanel();
    _animationController->start();
    _isShowingOverlay = false;
    OverlayFocusHelper::scrollToReveal(this);
    _checkNoDataTimer();
}

void ModernSuggestionFieldBase::_hideOverlay()
{
    _cancelNoDataTimer();
    _isShowingOverlay = false;
    _focusedIndex = -1;
    if (!m_layer)
        return;
    // A field that is not visible has no use for a fade, so its panel goes at once.
    if (!isVisible()) {
        _removeOverlayImmediately();
        return;
    }
    // A fade already under way is left to finish; starting it again would bring the card back to
    // full opacity.
    if (m_hiding)
        return;
    m_hiding = true;
    _animationController->stop();
    _animationController->start();
}

void ModernSuggestionFieldBase::_removeOverlayImmediately()
{
    if (m_layer) {
        m_layer->hide();
        // Deletion is deferred because the call can come from the panel's own row callback by way
        // of select(). Clearing m_layer right away lets a new panel be opened meanwhile.
        m_layer->deleteLater();
    }
    m_layer = nullptr;
    m_hiding = false;
}

void ModernSuggestionFieldBase::rebuildPanel()
{
    SuggestionPanel* p = panel();
    // A panel that is fading out keeps its last rows.
    if (!p || m_hiding)
        return;
    p->rebuild({.isLoading = m_options.isLoading,
                .greyAccent = m_options.greyAccent,
                .count = suggestionCount(),
                .rowContent = [this](int i) { return buildRowContent(i); },
                .itemText = [this](int i) { return suggestionText(i); },
                .fieldText = m_controller->text(),
                .focusedIndex = _focusedIndex,
                .onSelect = [this](int i) { select(i, false); }});
    // The panel is as tall as its rows up to a share of the window's height. With a cap of 240,
    // rows of 100 in all give a height of 100 and rows of 400 give 240.
    const int cap = qRound(window()->height() * SuggestionPanel::kMaxHeightShare);
    m_layer->setFullHeight(qMin(p->contentHeight(), cap));
}

void ModernSuggestionFieldBase::rebuildPanelAfterFrame()
{
    QPointer<ModernSuggestionFieldBase> self(this);
    bx::Clock::instance().singleShot(0, [self] {
        if (self)
            self->rebuildPanel();
    }, this);
}

void ModernSuggestionFieldBase::_checkNoDataTimer()
{
    if (isPanelShown() && !m_options.isLoading && suggestionCount() == 0) {
        // A countdown that is already running is not restarted, so repeated rebuilds with an empty
        // list do not put off the closing.
        if (!_noDataTimer.isActive()) {
            _noDataTimer.start(kNoDataCloseMs, [this] {
                // Checked again at the end, since rows may have arrived during the wait.
                if (m_layer && suggestionCount() == 0)
                    _hideOverlay();
            }, this);
        }
        return;
    }
    _cancelNoDataTimer();
}

void ModernSuggestionFieldBase::_cancelNoDataTimer() { _noDataTimer.cancel(); }

void ModernSuggestionFieldBase::_onScroll()
{
    // Each scroll step pushes the end back, so a scroll is over only when kScrollEndMs pass
    // without another step.
    _scrollEndTimer.cancel();
    // Only the first step of a scroll hides the keyboard; the later ones just extend it.
    if (!_isScrolling) {
        _isScrolling = true;
        _isHidingKeyboard = true;
        OverlayFocusHelper::hideKeyboardOnly();
        m_keyboardTimer.start(kKeyboardHideMs, [this] { _isHidingKeyboard = false; }, this);
    }
    _scrollEndTimer.start(kScrollEndMs, [this] {
        _isScrolling = false;
        _isHidingKeyboard = false;
    }, this);
}

void ModernSuggestionFieldBase::select(int index, bool byKey)
{
    if (index < 0 || index >= suggestionCount())
        return;
    // Set before the text changes and the caller hears of the choice, because either can cause a
    // rebuild or focus change that would open the panel again.
    _suppressUntil = bx::Clock::instance().nowMs() + kSelectionPauseMs;
    _touched = true;
    _selectionMade = true;
    QPointer<ModernSuggestionFieldBase> alive(this);
    m_controller->setText(suggestionText(index));
    if (!alive)
        return;
    // The controller already holds the chosen text when the caller is told.
    reportSelected(index);
    if (!alive)
        return;
    _hideOverlay();
    // A choice by key releases the focus whatever the input action is; only a tap follows Next.
    // The visibility check covers a caller that hid the field in response to the choice.
    if (byKey) {
        OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    } else if (isVisible()) {
        if (m_options.inputAction == TextInputAction::Next)
            field_focus::focusNextField(input());
        else
            OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    }
}

/*
 * Keeps a search box and an observable text in step while adapting its look to the window width.
 * Typing runs through the formatters, then to the observable, then to onChanged; outside changes
 * to the observable flow back into the input. The last accepted text and cursor are remembered,
 * both to give the formatters a starting point and to tell real changes from rejected ones. The
 * focus node is either lent by the caller or owned here, and it is registered for global search
 * focus for as long as the box uses it.
 */
#include "app/widget/fields/custom_search_field.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/global_search_focus.h"
#include "app/widget/fields/transparent_input.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor fc(QRgb c) { return FieldColors::color(c); }

// Room under the narrow box for its shadow.
constexpr int kShadowRoom = 6;

} // namespace

CustomSearchField::CustomSearchField(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("customSearchField"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Filled in here because onEdited dereferences the list without a check. A list that was
    // passed in is kept, even an empty one.
    if (!m_props.formatters)
        m_props.formatters = std::vector<TextInputFormatter>{CapitalizingTextInputFormatter{}};

    _internalFocusNode = m_props.focusNode ? m_props.focusNode : new FocusNode(this);
    GlobalSearchFocus::registerNode(_internalFocusNode);

    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    m_icon = new FieldIconView(FieldGlyph::Search, fc(FieldColors::searchDesktopIcon), 18);
    m_icon->setObjectName(QStringLiteral("searchIcon"));
    // The tooltip needs hover events on the icon.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    row->addWidget(m_icon);
    row->addSpacing(8);
    m_input = new QLineEdit;
    m_input->setObjectName(QStringLiteral("searchInput"));
    m_input->setFrame(false);
    m_input->setTextMargins(0, 0, 0, 0);
    m_input->setPlaceholderText(m_props.hint);
    m_input->setInputMethodHints(inputMethodHintsFor(m_props.keyboardType, false));
    m_input->installEventFilter(this);
    row->addWidget(m_input, 1);
    m_clear = new FieldIconView(FieldGlyph::Close, fc(FieldColors::searchDesktopIcon), 16);
    m_clear->setObjectName(QStringLiteral("searchClearButton"));
    m_clear->setOnTap([this] { _clearSearch(); });
    row->addWidget(m_clear);
    _internalFocusNode->attach(m_input);
    // A lent node that goes before the box is replaced by one of the box's own.
    if (m_props.focusNode) {
        connect(m_props.focusNode, &QObject::destroyed, this, [this] {
            GlobalSearchFocus::unregisterNode(_internalFocusNode);
            // From here on the node counts as the box's own, so the destructor will not try to
            // detach a lent one.
            m_props.focusNode = nullptr;
            _internalFocusNode = new FocusNode(this);
            _internalFocusNode->attach(m_input);
            GlobalSearchFocus::registerNode(_internalFocusNode);
        });
    }

    const QString start = m_props.searchText.peek();
    m_input->setText(start);
    // The starting text counts as accepted, so the first edit is compared with it and not with an
    // empty string.
    m_lastValue = {start, int(start.size())};
    // textEdited fires for the user's edits but not for setText, so the writes made below and in
    // onEdited do not start another round.
    connect(m_input, &QLineEdit::textEdited, this, [this] { onEdited(); });
    m_props.searchText.follow(this, [this](const QString& value) {
        // When the observable echoes what was just typed, the texts already match and the cursor
        // stays put. Without this test, an edit in the middle of the text would throw the cursor
        // to the end.
        if (m_input->text() != value) {
            m_input->setText(value);
            m_input->setCursorPosition(int(value.size()));
            m_lastValue = {value, int(value.size())};
        }
        syncClearButton();
    });
    syncClearButton();

    new WindowWidthWatcher(this, [this] { applyLook(); });
    applyLook();
}

CustomSearchField::~CustomSearchField()
{
    GlobalSearchFocus::unregisterNode(_internalFocusNode);
    // The input is a child and is destroyed after this body has run, so it must stop sending its
    // events here first.
    m_input->removeEventFilter(this);
    // A lent node outlives the box and must not keep pointing at an input that is about to go.
    if (m_props.focusNode)
        _internalFocusNode->attach(nullptr);
}

void CustomSearchField::setError(bool isError)
{
    m_props.isError = isError;
    update();
}

// Applies the desktop or narrow look, once at construction and again from the width watcher.
// Painting, size hint and tap handling read the m_desktop flag set here.
void CustomSearchField::applyLook()
{
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    auto* row = static_cast<QHBoxLayout*>(layout());
    // The narrow widget is 6 pixels taller than its box; the same 6 as bottom margin keep the
    // icons and text centred in the box, not in box plus shadow.
    row->setContentsMargins(12, 0, 12, m_desktop ? 0 : kShadowRoom);
    setFixedHeight(m_desktop ? kDesktopHeight : kNarrowHeight + kShadowRoom);
    const QColor iconColor = fc(m_desktop ? FieldColors::searchDesktopIcon : FieldColors::searchNarrowIcon);
    const qreal iconSize = m_desktop ? 18 : 20;
    m_icon->setColor(iconColor);
    m_icon->setFixedSize(int(iconSize), int(iconSize));
    m_icon->setToolTip(m_desktop ? QStringLiteral("Shortcut: S") : QString());
    m_clear->setColor(iconColor);
    m_clear->setFixedSize(m_desktop ? 16 : 20, m_desktop ? 16 : 20);

    const AppTextStyle text = m_desktop ? textStyleW500(fc(FieldColors::searchDesktopText), 13)
                                        : textStyleW700(fc(FieldColors::searchNarrowText), 14);
    text.applyTo(m_input);
    QPalette pal = m_input->palette();
    // Set for all three groups so the hint keeps its colour when the window is inactive or the
    // input is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::PlaceholderText, fc(m_desktop ? FieldColors::searchDesktopIcon : FieldColors::searchNarrowText));
    m_input->setPalette(pal);
    makeInputTransparent(m_input);
    update();
}

QSize CustomSearchField::sizeHint() const { return {320, m_desktop ? kDesktopHeight : kNarrowHeight + kShadowRoom}; }

QColor CustomSearchField::outlineColor() const
{
    if (m_props.isError)
        return fc(FieldColors::searchError);
    return m_desktop ? fc(FieldColors::searchDesktopOutline) : AppColors::color(AppColors::border);
}

qreal CustomSearchField::outlineWidth() const { return m_props.isError && !m_desktop ? 1.5 : 1.0; }

QColor CustomSearchField::fillColor() const
{
    return m_props.isError ? fc(FieldColors::searchErrorFill) : AppColors::color(AppColors::white);
}

void CustomSearchField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int boxHeight = m_desktop ? kDesktopHeight : kNarrowHeight;
    // Capped at half the height, where the ends become full half circles.
    const qreal radius = qMin<qreal>(m_desktop ? kDesktopRadius : kNarrowRadius, boxHeight / 2.0);
    // Insets the frame by half its stroke so that the whole line falls inside: 0.75 for the 1.5
    // error outline, 0.5 otherwise.
    const qreal half = outlineWidth() / 2;
    const QRectF box = QRectF(0, 0, width(), boxHeight).adjusted(half, half, -half, -half);
    if (!m_desktop) {
        // Soft shadow: black at 6 %, 4 down, spread as a few widening rings.
        p.setPen(Qt::NoPen);
        // Goes from the widest ring to the narrowest, with a third, a half and then the full
        // shade, so the layers add up to a shadow that darkens towards the box. The box is painted
        // last and covers their middle.
        for (int i = 3; i >= 1; --i) {
            QColor shade = fc(FieldColors::searchNarrowShadow);
            shade.setAlphaF(shade.alphaF() / float(i));
            p.setBrush(shade);
            p.drawRoundedRect(box.translated(0, 4).adjusted(-i, -i + 1, i, i), radius + i, radius + i);
        }
    }
    p.setPen(QPen(outlineColor(), outlineWidth()));
    p.setBrush(fillColor());
    p.drawRoundedRect(box, radius, radius);
}

// Reports a left click on the input in the desktop look. The event is only observed, so the input
// still handles the release itself.
bool CustomSearchField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && event->type() == QEvent::MouseButtonRelease && m_desktop && m_props.onTap) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_input->rect().contains(mouse->position().toPoint())) {
            auto onTap = m_props.onTap;
            onTap();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Handles one user edit. If a formatter turns it down, for example returning "12" for "12x", the
// input is put back to "12" and, as that equals the last accepted text, nobody is notified.
void CustomSearchField::onEdited()
{
    const TextEditingValue next{m_input->text(), m_input->cursorPosition()};
    const TextEditingValue formatted = applyFormatters(*m_props.formatters, m_lastValue, next);
    if (formatted.text != m_input->text()) {
        m_input->setText(formatted.text);
        // A negative cursor from the formatters means the end of the text.
        m_input->setCursorPosition(formatted.cursor < 0 ? int(formatted.text.size()) : formatted.cursor);
    }
    const bool changed = formatted.text != m_lastValue.text;
    // Stored before anyone is notified, because the observers may change the text again and must
    // find the new state in place.
    m_lastValue = formatted;
    if (!changed)
        return;
    // Writing the observable runs outside code that may delete the box, so the pointer is checked
    // before members are used again.
    QPointer<CustomSearchField> alive(this);
    m_props.searchText.set(formatted.text);
    if (alive && m_props.onChanged) {
        auto onChanged = m_props.onChanged;
        onChanged(formatted.text);
    }
}

// Clearing the input does not fire textEdited, so onEdited is not involved and the steps are done
// here: observable first, then onChanged with an empty text, then onClear. Each may delete the
// box, hence the check before every further step.
void CustomSearchField::_clearSearch()
{
    QPointer<CustomSearchField> alive(this);
    m_input->clear();
    m_lastValue = {};
    m_props.searchText.set(QString());
    if (alive && m_props.onChanged) {
        auto onChanged = m_props.onChanged;
        onChanged(QString());
    }
    if (alive && m_props.onClear) {
        auto onClear = m_props.onClear;
        onClear();
    }
    if (alive)
        syncClearButton();
}

void CustomSearchField::syncClearButton()
{
    // A live observable decides; without one, the input's own text does.
    const bool hasText = m_props.searchText.isLive() ? !m_props.searchText.peek().isEmpty() : !m_input->text().isEmpty();
    m_clear->setVisible(hasText);
}

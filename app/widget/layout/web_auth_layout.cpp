/*
 * Shows a sign-in screen's content in one of two frames and swaps the frame when the window
 * crosses the desktop width. Nothing is built before the first show event; after that, showEvent()
 * and the width watcher call rebuild() when the wanted layout differs from m_desktop. rebuild()
 * notes where the focus is, retires the old body, asks the matching builder for new content and
 * gives the focus back by object name. m_body is the whole frame and m_content the builder's
 * widget in it; on a narrow window they are the same widget.
 */
#include "app/widget/layout/web_auth_layout.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

constexpr QRgb kPanelColor = 0xFFF1F5FF;
constexpr QRgb kSlateGrey = 0xFF64748B;

// The brand panel's background with its faint watermark of the brand name.
class BrandPanel final : public QWidget {
public:
    explicit BrandPanel(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("webAuthLeftPanel")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppColors::color(kPanelColor));
        // Set after the fill, so the panel's own colour stays solid and just the watermark is
        // faint.
        p.setOpacity(0.04);
        QFont font = textStyleW700(AppColors::color(AppColors::primaryColor), 120).font();
        p.setFont(font);
        p.setPen(AppColors::color(AppColors::primaryColor));
        p.drawText(QRect(-150, 0, 600 + 150, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Bx"));
    }
};

QLabel* centred(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    style.applyTo(label);
    return label;
}

// The small black square with the lightning mark of the footer.
class BoltBadge final : public QWidget {
public:
    // The bolt's points are fixed coordinates in a square of 28 by 28, so the two must change
    // together.
    explicit BoltBadge(QWidget* parent) : QWidget(parent) { setFixedSize(28, 28); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        const QPolygonF bolt({{15, 6}, {9, 15}, {13.5, 15}, {12, 22}, {19, 12}, {14.5, 12}});
        p.setBrush(Qt::white);
        p.drawPolygon(bolt);
    }
};

} // namespace

WebAuthLayout::WebAuthLayout(Builder webContent, Builder mobileContent, QWidget* parent)
    : QWidget(parent), m_webContent(std::move(webContent)), m_mobileContent(std::move(mobileContent))
{
    setObjectName(QStringLiteral("webAuthLayout"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // m_built keeps a width change before the first show from building anything; the first build
    // is left to showEvent().
    new WindowWidthWatcher(this, [this] {
        if (m_built && ResponsiveHelper::isWebDesktop(this) != m_desktop)
            rebuild();
    });
}

void WebAuthLayout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Noted before rebuild() sets m_built: only the first show moves the focus to an input, a page
    // shown again leaves it alone.
    const bool opening = !m_built;
    if (!m_built || ResponsiveHelper::isWebDesktop(this) != m_desktop)
        rebuild();
    if (!opening)
        return;
    // The page opens with its first input ready for typing, unless the user is already elsewhere in it.
    QTimer::singleShot(0, this, [self = QPointer(this)] {
        // This runs on a later turn of the event loop, when the page may be gone or hidden again.
        // m_content is read here, so a rebuild in between does no harm.
        if (!self || !self->m_content || !self->isVisible())
            return;
        QWidget* focused = QApplication::focusWidget();
        if (focused && self->isAncestorOf(focused))
            return;
        if (auto* input = self->m_content->findChild<QLineEdit*>())
            input->setFocus(Qt::OtherFocusReason);
    });
}

namespace {

// Where the focus was in a page that is built again: the nearest named widget around it and
// which of that widget's inputs held it, so the same control of the new build takes it back.
struct FocusSpot {
    QString holder;
    int input = -1;
    int cursor = -1;
};

// Walks up from the focused widget to the first one with an object name, as names are what the old
// and the new build share. With the focus in the second of three line edits inside a named field,
// the spot is that field's name and input 1.
std::optional<FocusSpot> focusSpotIn(const QWidget* body)
{
    QWidget* focused = QApplication::focusWidget();
    if (!body || !focused || !body->isAncestorOf(focused))
        return std::nullopt;
    FocusSpot spot;
    const QWidget* holder = focused;
    while (holder && holder != body && holder->objectName().isEmpty())
        holder = holder->parentWidget();
    if (!holder || holder == body)
        return std::nullopt;
    spot.holder = holder->objectName();
    const QList<QLineEdit*> inputs = holder->findChildren<QLineEdit*>();
    // Gives -1 when the focused widget is no line edit, such as a button, or is itself the named
    // holder.
    spot.input = int(inputs.indexOf(qobject_cast<QLineEdit*>(focused)));
    if (auto* edit = qobject_cast<QLineEdit*>(focused))
        spot.cursor = edit->cursorPosition();
    return spot;
}

// A holder that is a line edit takes the focus itself; otherwise the input with the noted number
// does, or the holder if there is no such input.
void restoreFocus(QWidget* content, const FocusSpot& spot)
{
    QWidget* holder = content->objectName() == spot.holder ? content : content->findChild<QWidget*>(spot.holder);
    if (!holder)
        return;
    QWidget* target = holder;
    if (auto* own = qobject_cast<QLineEdit*>(holder); !own) {
        const QList<QLineEdit*> inputs = holder->findChildren<QLineEdit*>();
        if (spot.input >= 0 && spot.input < inputs.size())
            target = inputs.at(spot.input);
    }
    target->setFocus(Qt::OtherFocusReason);
    // The new input may hold less text: a cursor noted at 12 goes to 8 in a text of 8 characters.
    if (auto* edit = qobject_cast<QLineEdit*>(target); edit && spot.cursor >= 0)
        edit->setCursorPosition(std::min(spot.cursor, int(edit->text().size())));
}

} // namespace

void WebAuthLayout::rebuild()
{
    m_built = true;
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    // Read before the old body is hidden, because hiding a widget takes the focus from it.
    const std::optional<FocusSpot> focus = focusSpotIn(m_body);
    if (m_body) {
        m_body->hide();
        // The old body lives until the event loop runs again; being hidden, it takes no room in
        // the layout beside the new one.
        m_body->deleteLater();
    }
    if (!m_desktop) {
        // A builder must return a new widget at each call, not null: the one before is deleted
        // with its old body.
        m_content = m_mobileContent();
        m_body = m_content;
        m_body->setParent(this);
    } else {
        m_body = new QWidget(this);
        m_body->setObjectName(QStringLiteral("webAuthDesktop"));
        m_body->setAutoFillBackground(true);
        QPalette pal = m_body->palette();
        pal.setColor(QPalette::Window, AppColors::color(AppColors::white));
        m_body->setPalette(pal);
        auto* row = new QHBoxLayout(m_body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Stretch factors, not pixels: a body 1000 wide gives 450 to this panel and 550 to the
        // right one, unless a minimum size stands in the way.
        row->addWidget(_buildWebLeftPanel(), 45);
        auto* right = new QWidget(m_body);
        right->setObjectName(QStringLiteral("webAuthRightPanel"));
        auto* rightLayout = new QVBoxLayout(right);
        rightLayout->setContentsMargins(24, 24, 24, 24);
        m_content = m_webContent();
        m_content->setParent(right);
        rightLayout->addWidget(m_content, 0, Qt::AlignCenter);
        row->addWidget(right, 55);
    }
    layout()->addWidget(m_body);
    m_body->show();
    // The layout changed under the user: the control they were typing in keeps the focus.
    if (focus)
        restoreFocus(m_content, *focus);
}

QWidget* WebAuthLayout::_buildWebLeftPanel()
{
    auto* panel = new BrandPanel(m_body);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(48, 56, 48, 56);
    column->setSpacing(0);
    column->addStretch(2);
    column->addWidget(centred(QStringLiteral("Brontivex"), textStyleW700(AppColors::color(AppColors::primaryColor), 40),
                              QStringLiteral("webAuthLogo"), panel));
    column->addSpacing(40);
    column->addWidget(centred(QStringLiteral("Smart Solutions for Your\nWorkshop Management"),
                              textStyleW700(AppColors::color(AppColors::blackText), 28), QStringLiteral("webAuthTitle"), panel));
    column->addSpacing(16);
    column->addWidget(centred(QStringLiteral("Manage jobs, customers, reminders and more,\nall in one powerful platform."),
                              textStyleW400(AppColors::color(kSlateGrey), 15), QStringLiteral("webAuthSubtitle"), panel));
    column->addSpacing(48);
    column->addStretch(3);
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(new BoltBadge(panel));
    footer->addSpacing(10);
    footer->addWidget(centred(QStringLiteral("Powered by Velmora"), textStyleW500(AppColors::color(AppColors::blackText), 14),
                              QStringLiteral("webAuthFooter"), panel));
    footer->addStretch(1);
    column->addLayout(footer);
    return panel;
}

/*
 * Draws and assembles the shared look of the sign-in pages with code-drawn glyphs instead of image
 * files. One painting routine serves icons, standalone views and header tiles, so a glyph has the
 * same shape at any size. The page builders take a finished form, reparent it into a card or a
 * scrolling page, and return a widget without a parent for the caller to place. Small private
 * widgets and filters handle the shadow, clicks and sizes that layouts alone do not give. A
 * separate timer routine draws text off screen ahead of the home page.
 */
#include "app/screens/register/sign_in_page.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/material_icons.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QImage>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Shapes are given on a 24 x 24 grid and scaled to `r`. The pen scales too: in a 32 px rectangle
// the factor is 32 / 24, so the 2-unit stroke comes out about 2.7 px wide. A rectangle that is not
// square stretches the glyph.
void paintGlyph(QPainter& p, SignInGlyph glyph, const QRectF& r, const QColor& color)
{
    // The translation, scale, pen and brush set below must not leak into what the caller paints
    // next.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.topLeft());
    p.scale(r.width() / 24.0, r.height() / 24.0);
    QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case SignInGlyph::Smartphone:
        p.drawRoundedRect(QRectF(7, 2, 10, 20), 2, 2);
        p.drawLine(QPointF(11, 18.5), QPointF(13, 18.5));
        break;
    case SignInGlyph::Lock:
        p.drawRoundedRect(QRectF(5, 10, 14, 11), 2, 2);
        // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half of the
        // ellipse. It ends at y = 9, and the two short lines carry the shackle down to the body's
        // top at y = 10.
        p.drawArc(QRectF(8, 4, 8, 10), 0, 180 * 16);
        p.drawLine(QPointF(8, 9), QPointF(8, 10));
        p.drawLine(QPointF(16, 9), QPointF(16, 10));
        break;
    case SignInGlyph::Email:
    case SignInGlyph::MarkEmailRead:
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.drawPolyline(QPolygonF({{3.5, 6}, {12, 13}, {20.5, 6}}));
        // Both mail glyphs share the envelope; this one adds a ticked badge. The white fill hides
        // the envelope's corner beneath the badge, so it expects a white background to blend in.
        if (glyph == SignInGlyph::MarkEmailRead) {
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(13, 12, 10, 10));
            p.drawPolyline(QPolygonF({{15.5, 17}, {17.5, 19}, {20.5, 15}}));
        }
        break;
    case SignInGlyph::Chat:
        p.drawPath([] {
            QPainterPath path;
            path.addRoundedRect(QRectF(3, 4, 18, 13), 3, 3);
            // The tail starts and ends on the bubble's lower edge, y = 17. With no brush set, that
            // edge stays visible across the tail.
            path.moveTo(7, 17);
            path.lineTo(7, 21);
            path.lineTo(11, 17);
            return path;
        }());
        break;
    case SignInGlyph::VerifiedUser:
        p.drawPolygon(QPolygonF({{12, 2}, {20, 5}, {20, 11}, {12, 22}, {4, 11}, {4, 5}}));
        p.drawPolyline(QPolygonF({{8.5, 12}, {11, 14.5}, {15.5, 9.5}}));
        break;
    case SignInGlyph::Sliders:
        for (int i = 0; i < 3; ++i) {
            // The lines fall at y = 6, 12 and 18, with the knob at x = 8, 15 and 8. Knobs are
            // filled in the pen's colour, and the brush is cleared again after each one.
            const qreal y = 6 + i * 6;
            p.drawLine(QPointF(3, y), QPointF(21, y));
            p.setBrush(color);
            p.drawEllipse(QPointF(i == 1 ? 15 : 8, y), 2, 2);
            p.setBrush(Qt::NoBrush);
        }
        break;
    case SignInGlyph::Wrench:
        p.drawLine(QPointF(5, 19), QPointF(14, 10));
        // The arc runs counter-clockwise from -45 to 225 degrees, leaving the jaw open at the
        // bottom. Its end, near (13.3, 10.7), lies on the handle's line, which joins the two
        // strokes.
        p.drawArc(QRectF(12, 3, 9, 9), -45 * 16, 270 * 16);
        break;
    case SignInGlyph::Category:
        p.drawRoundedRect(QRectF(3, 3, 7.5, 7.5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(13.5, 3, 7.5, 7.5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(3, 13.5, 7.5, 7.5), 1.5, 1.5);
        p.drawEllipse(QRectF(13.5, 13.5, 7.5, 7.5));
        break;
    case SignInGlyph::ErrorMark:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawLine(QPointF(12, 7.5), QPointF(12, 13));
        p.drawPoint(QPointF(12, 16.5));
        break;
    case SignInGlyph::BackArrow:
        p.drawLine(QPointF(20, 12), QPointF(4, 12));
        p.drawPolyline(QPolygonF({{11, 5}, {4, 12}, {11, 19}}));
        break;
    }
    p.restore();
}

// Lets QIcon draw a glyph at whatever size is asked for, without stored pixmaps. Mode and state
// are ignored, so a disabled or selected icon keeps the same colour.
class GlyphEngine final : public QIconEngine {
public:
    GlyphEngine(SignInGlyph glyph, QColor color) : m_glyph(glyph), m_color(std::move(color)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override { paintGlyph(*painter, m_glyph, rect, m_color); }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // A transparent start: the default leaves the pixmap's memory as it found it.
        QPixmap out(size);
        out.fill(Qt::transparent);
        QPainter p(&out);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return out;
    }
    // QIcon calls this when a shared icon has to be detached, so the copy must be an independent
    // object.
    QIconEngine* clone() const override { return new GlyphEngine(m_glyph, m_color); }

private:
    SignInGlyph m_glyph;
    QColor m_color;
};

class Tile final : public QWidget {
public:
    Tile(SignInGlyph glyph, QWidget* parent) : QWidget(parent), m_glyph(glyph) { setFixedSize(68, 68); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::color(AppColors::blue50));
        p.drawRoundedRect(QRectF(rect()), 18, 18);
        // The glyph is centred: 18 + 32 + 18 makes the fixed 68 px side.
        paintGlyph(p, m_glyph, QRectF(18, 18, 32, 32), AppColors::color(AppColors::primaryColor));
    }

private:
    SignInGlyph m_glyph;
};

// The card's face: white, a light-grey border, corners of 24.
void paintCardFace(QPainter& p, const QRectF& rect)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppColors::color(AppColors::grey200), 1));
    p.setBrush(Qt::white);
    // The half-pixel inset keeps the 1 px border, which is centred on the path, inside the
    // rectangle instead of being cut at its edge.
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
}

// Used both for measuring the shadow and for rendering it. The two must have the same blur and
// offset, or the cached image would not match the area it is given.
void setUpShadow(QGraphicsDropShadowEffect& shadow)
{
    shadow.setBlurRadius(30);
    shadow.setOffset(0, 8);
    shadow.setColor(QColor(0, 0, 0, 20));
}

// The card's soft shadow as the drop-shadow effect draws it, but blurred once per card size:
// the effect itself blurs the whole card again on every repaint inside it (the busy dots of
// the button, each typed digit).
class CardShadow final : public QGraphicsEffect {
public:
    explicit CardShadow(QObject* parent) : QGraphicsEffect(parent) { setUpShadow(m_bounds); }
    QRectF boundingRectFor(const QRectF& rect) const override { return m_bounds.boundingRectFor(rect); }

protected:
    void draw(QPainter* painter) override
    {
        const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        // The image depends on the card's size and the screen's pixel ratio, so either change
        // renders it again. Moving the card does not, as the position is applied when drawing. A
        // new value that affects the shadow's look would have to join this test.
        if (m_image.isNull() || m_size != source.size() || m_ratio != ratio) {
            m_size = source.size();
            m_ratio = ratio;
            render();
        }
        // The image goes first because it also contains a copy of the card's face; the live card
        // then covers that copy and leaves the shadow showing around it.
        painter->drawImage(source.topLeft() + m_origin, m_image);
        drawSource(painter);
    }

private:
    // The face in a scene under the drop-shadow effect, drawn once into an image.
    void render()
    {
        // The scene owns the item and the item owns its effect, so both go away with this local
        // scene.
        QGraphicsScene scene;
        auto* face = new QGraphicsPathItem;
        QPainterPath path;
        // Size, inset, radius, border and fill repeat those of paintCardFace; change them
        // together, or the cached face will show around the live one.
        path.addRoundedRect(QRectF(QPointF(0, 0), m_size).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
        face->setPath(path);
        face->setPen(QPen(AppColors::color(AppColors::grey200), 1));
        face->setBrush(Qt::white);
        auto* shadow = new QGraphicsDropShadowEffect;
        setUpShadow(*shadow);
        face->setGraphicsEffect(shadow);
        scene.addItem(face);
        // Rounded outwards to whole pixels so no edge of the blur is lost. Its top left corner can
        // be negative, since the shadow reaches beyond the card.
        const QRect bounds = m_bounds.boundingRectFor(QRectF(QPointF(0, 0), m_size)).toAlignedRect();
        m_origin = bounds.topLeft();
        // The image has device pixels but is painted in logical units: at ratio 2, bounds of 600 x
        // 500 give 1200 x 1000 pixels, and the painter still works in 600 x 500.
        m_image = QImage(bounds.size() * m_ratio, QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(m_ratio);
        m_image.fill(Qt::transparent);
        QPainter p(&m_image);
        p.setRenderHint(QPainter::Antialiasing);
        // Maps the bounds, which may start at negative coordinates, onto an image that starts at
        // (0, 0).
        scene.render(&p, QRectF(QPointF(0, 0), bounds.size()), bounds);
    }

    // Never attached to a widget; it is kept just to calculate how far the shadow extends.
    QGraphicsDropShadowEffect m_bounds;
    QSizeF m_size;
    qreal m_ratio = 1;
    // Offset from the card's top left corner to that of the image, in logical units.
    QPointF m_origin;
    QImage m_image;
};

class Card final : public QWidget {
public:
    // The widget takes ownership of the effect and deletes it.
    explicit Card(QWidget* parent = nullptr) : QWidget(parent) { setGraphicsEffect(new CardShadow(this)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintCardFace(p, QRectF(rect()));
    }
};

// Makes a whole row clickable, not just the text in it.
class ClickLine final : public QWidget {
public:
    ClickLine(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acts on release, so dragging off the row before letting go cancels the click. An empty
        // callback is allowed and does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// A spacer whose height comes from the window and not from its layout. With 600 reserved, a window
// of 800 gives 200, while one of 500 gives -100, which is raised to 20.
class Gap final : public QWidget {
public:
    Gap(int reserved, QWidget* parent) : QWidget(parent), m_reserved(reserved)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        apply();
    }

protected:
    bool event(QEvent* e) override
    {
        // At construction the widget may not yet be in its final window, so the height is worked
        // out again once it is moved to a parent or shown.
        if (e->type() == QEvent::Show || e->type() == QEvent::ParentChange)
            apply();
        return QWidget::event(e);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // Setting the height can cause another resize event. This settles because the second pass
        // asks for the height already set.
        apply();
    }

private:
    void apply()
    {
        const QWidget* w = window();
        const int available = w ? w->height() : 0;
        setFixedHeight(std::clamp(available - m_reserved, 20, 999));
    }
    int m_reserved;
};

// Holds `form` at the width of `viewport` less `margin` at each side (the form's maximum still
// caps it): a centred widget otherwise keeps the width it asks for.
class FormWidthFollower final : public QObject {
public:
    // Being a child of the form, the filter lives exactly as long as the widget it adjusts, and
    // nobody has to keep a pointer to it.
    FormWidthFollower(QWidget* viewport, QWidget* form, int margin) : QObject(form), m_form(form), m_margin(margin)
    {
        viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            // With a margin of 20, a viewport of 390 gives 350, and one of 1000 gives 960, which
            // the next line caps at a form maximum of 450. Below 40 the result would be negative,
            // hence the lower limit of 0.
            const int width = static_cast<QWidget*>(watched)->width() - 2 * m_margin;
            m_form->setMinimumWidth(std::clamp(width, 0, m_form->maximumWidth()));
        }
        // The viewport still has to handle its own resize, so the event is passed on.
        return false;
    }

private:
    QWidget* m_form;
    int m_margin;
};

} // namespace

// The returned icon owns the engine.
QIcon signInGlyphIcon(SignInGlyph glyph, const QColor& color) { return QIcon(new GlyphEngine(glyph, color)); }

SignInGlyphView::SignInGlyphView(SignInGlyph glyph, const QColor& color, int size, QWidget* parent)
    : QWidget(parent), m_glyph(glyph), m_color(color)
{
    setFixedSize(size, size);
}

void SignInGlyphView::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void SignInGlyphView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintGlyph(p, m_glyph, QRectF(rect()), m_color);
}

namespace SignInPage {

QLabel* label(const QString& text, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Text is shown literally, so a "<" in a message or a user's input is not read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

QWidget* headerTile(SignInGlyph glyph, QWidget* parent) { return new Tile(glyph, parent); }

QLabel* title(const QString& text, QWidget* parent)
{
    QLabel* l = label(text, QStringLiteral("signInTitle"), parent);
    textStyleW700(AppColors::color(AppColors::blackText), 26).applyTo(l);
    return l;
}

QLabel* subtitle(const QString& text, QWidget* parent)
{
    QLabel* l = label(text, QStringLiteral("signInSubtitle"), parent);
    textStyleW400(AppColors::color(AppColors::grey600), 15).applyTo(l);
    return l;
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    QLabel* l = label(text, QStringLiteral("signInFieldLabel"), parent);
    textStyleW600(AppColors::color(AppColors::blackText), 14).applyTo(l);
    return l;
}

// Builds the row from two labels between equal stretches, which keep the pair centred. The labels
// are named after `name`: "x" gives "xLead" and "xLink".
QWidget* linkLine(const QString& lead, const QString& link, const QString& name, std::function<void()> onTap, QWidget* parent,
                  bool primaryLink)
{
    auto* line = new ClickLine(std::move(onTap), parent);
    line->setObjectName(name);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(0);
    row->addStretch(1);
    QLabel* first = label(lead, name + QStringLiteral("Lead"), line);
    // label() switches wrapping on; both halves switch it off again so that the line does not
    // break.
    first->setWordWrap(false);
    textStyleW400(AppColors::color(AppColors::grey600), 14).applyTo(first);
    QLabel* second = label(link, name + QStringLiteral("Link"), line);
    second->setWordWrap(false);
    AppTextStyle style = textStyleW700(AppColors::color(primaryLink ? AppColors::primaryColor : AppColors::blackText), 14);
    style.applyTo(second);
    // The font is read back after the style is applied, so the underline is added to the style's
    // weight and size.
    QFont f = second->font();
    f.setUnderline(true);
    second->setFont(f);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch(1);
    return line;
}

// Without a height the content decides it. The card is 514 wide: 450 for the form plus 32 on
// either side.
QWidget* desktopCard(QWidget* form, std::optional<int> height)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("signInCard"));
    card->setFixedWidth(450 + 2 * 32);
    if (height)
        card->setFixedHeight(*height);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(32, 32, 32, 32);
    form->setParent(card);
    form->setMaximumWidth(450);
    layout->addWidget(form);
    return card;
}

QWidget* narrowPage(QWidget* form, QWidget* top)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("signInNarrowPage"));
    // A plain QWidget paints no background of its own; this makes it fill itself with the white
    // palette set next, which the scrolled holder reuses.
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, Qt::white);
    page->setPalette(pal);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Placed outside the scroll area, so it stays in view while the form scrolls.
    if (top) {
        top->setParent(page);
        outer->addWidget(top);
    }
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("signInScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the holder follow the viewport's width; with the horizontal bar off, wider content
    // would be cut.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    holder->setAutoFillBackground(true);
    holder->setPalette(pal);
    auto* column = new QVBoxLayout(holder);
    // The 20 at left and right must equal the margin given to FormWidthFollower below, or the form
    // would be held too wide or too narrow for this column.
    column->setContentsMargins(20, 24, 20, 24);
    form->setParent(holder);
    form->setMaximumWidth(450);
    column->addWidget(form, 0, Qt::AlignHCenter | Qt::AlignTop);
    // Takes up the spare height so the form stays at the top.
    column->addStretch(1);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);
    // As wide as the page allows, up to 450, whatever the form's own width: every sign-in page
    // keeps the same 20 px margins on a phone.
    new FormWidthFollower(scroll->viewport(), form, 20);
    return page;
}

QWidget* flexibleGap(int reserved, QWidget* parent) { return new Gap(reserved, parent); }

void warmUpHomeFonts(QObject* owner)
{
    static bool warmed = false;
    if (warmed)
        return;
    // Set before any drawing starts, so a second call does nothing even while the first is still
    // working through the list.
    warmed = true;
    // Each face's file is opened, matched and its glyphs drawn the first time it is painted,
    // which without this is the home's first frame, right after sign-in.
    struct Face {
        bool icon;
        int weight;
        qreal size;
    };
    // Holds 24 faces: 4 icon sizes, then 4 weights at 5 sizes each. Being static, the list
    // outlives this call, and the timer's lambda can use it without a capture.
    static const QList<Face> faces = [] {
        QList<Face> out;
        for (const qreal size : {18, 20, 22, 24})
            out.append({true, 400, size});
        for (const int weight : {400, 500, 600, 700})
            for (const qreal size : {12, 13, 14, 15, 16})
                out.append({false, weight, size});
        return out;
    }();
    // Owned by `owner`, so destroying that object also ends the work, wherever it has got to.
    auto* timer = new QTimer(owner);
    // An interval of zero fires whenever the event loop has dealt with its waiting events, which
    // lets input and painting run between faces.
    timer->setInterval(0);
    // Shared with the lambda because the position must survive this function's return.
    auto next = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, next] {
        // One face a turn: none of it holds the page.
        if (*next >= faces.size()) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        // The position moves on before anything can return early, so a skipped face cannot hold up
        // the rest.
        const Face face = faces.at((*next)++);
        // The picture is thrown away; drawing into it is what makes Qt load the font and its
        // glyphs.
        QImage scratch(160, 40, QImage::Format_ARGB32_Premultiplied);
        scratch.fill(Qt::transparent);
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing);
        if (face.icon) {
            if (!MaterialIcons::fontAvailable())
                return;
            p.setFont(MaterialIcons::font(face.size));
            // Names the icon font does not know are passed over.
            for (const QString& name : {QStringLiteral("home"), QStringLiteral("build_circle"), QStringLiteral("keyboard_arrow_down"),
                                       QStringLiteral("notifications"), QStringLiteral("add")})
                if (const std::optional<QChar> glyph = MaterialIcons::codepoint(name))
                    p.drawText(QPointF(2, 30), QString(*glyph));
            return;
        }
        p.setFont(getAppTextStyle(Qt::black, face.weight, face.size).font());
        p.drawText(QPointF(2, 30), QStringLiteral("Home Job Card Reminder 0123456789"));
    });
    timer->start();
}

} // namespace SignInPage

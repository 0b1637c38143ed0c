/*
 * Shows a sheet of source cards and turns the picked one into a call of the matching callback. The
 * public function starts a detached coroutine, which opens the sheet as a dialog or a bottom sheet
 * and waits for its result. A tap or a keyboard activation on a card reaches choose, which closes
 * the sheet with the card's label. The coroutine then compares that label with fixed strings, so
 * the labels are both visible text and result values and must match in both places.
 */
#include "app/widget/bottomsheets/generic_image_picker_bottom_sheet.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "platform/state/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QColor c(QRgb argb) { return AppColors::color(argb); }

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// A clickable piece whose look follows its keyboard focus (drawn by the subclass).
class Tappable : public QWidget {
public:
    std::function<void()> onTap;
    // Written by the builder in focusStop, which also asks for the repaint; the subclasses only
    // read it while painting.
    bool focused = false;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release must still be inside the widget, so dragging off before letting go cancels
        // the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap) {
            // A callback that deletes this widget would destroy onTap while it runs. The local
            // copy outlives that, and the return avoids touching the widget afterwards.
            auto tap = onTap;
            tap();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }
};

class OptionCard : public Tappable {
public:
    OptionCard(const QString& label, const QString& icon, QColor tile, QColor accent)
        : m_label(label), m_icon(icon), m_tile(tile), m_accent(accent)
    {
        setObjectName(QStringLiteral("imageSourceOption"));
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(112);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal pen = focused ? 2.5 : 1.5;
        // The inset leaves room for the glow, and half the pen keeps the stroke inside it.
        // Focused, the box is inset by 4 + 1.25 = 5.25, so the outer edge of its border lies 4
        // pixels from the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(4 + pen / 2, 4 + pen / 2, -4 - pen / 2, -4 - pen / 2);
        if (focused) {
            // A soft glow of the accent around the focused card.
            for (int i = 4; i >= 1; --i) {
                // Goes from wide and faint to narrow and stronger: i = 4 draws 8 pixels wide at
                // alpha 0.0625, i = 1 draws 2 pixels at 0.25. The widest stroke reaches 4 pixels
                // outside the box, which still fits the 5.25 inset.
                p.setPen(QPen(withAlpha(m_accent, 0.25 / i), i * 2));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(box, 16, 16);
            }
        }
        p.setPen(QPen(focused ? m_accent : c(AppColors::sheetOptionBorder), pen));
        p.setBrush(focused ? withAlpha(m_accent, 0.08) : c(AppColors::sheetOptionFill));
        p.drawRoundedRect(box, 16, 16);
        // At the height of 112 an unfocused box spans 4.75 to 107.25, the tile 18.75 to 66.75 and
        // the label 74.75 to 96.75. A larger tile or label needs a larger minimum height.
        const QRectF tile(box.center().x() - 24, box.top() + 14, 48, 48);
        p.setPen(Qt::NoPen);
        p.setBrush(m_tile);
        p.drawRoundedRect(tile, 14, 14);
        MaterialIcons::paint(p, m_icon, tile.adjusted(12, 12, -12, -12), m_accent);
        const AppTextStyle style = textStyleW600(c(AppColors::sheetOptionLabel), 14);
        p.setFont(style.font());
        p.setPen(style.color);
        p.drawText(QRectF(box.left(), tile.bottom() + 8, box.width(), 22), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
    QString m_icon;
    QColor m_tile;
    QColor m_accent;
};

class CloseCircle : public Tappable {
public:
    CloseCircle()
    {
        setObjectName(QStringLiteral("imageSourceClose"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle = QRectF(rect()).adjusted(4, 4, -4, -4);
        if (focused) {
            // No brush is set yet, so this draws just a ring. It reaches 3 pixels beyond the
            // 32-pixel circle, inside the 4-pixel margin.
            p.setPen(QPen(withAlpha(c(AppColors::primaryColor), 0.2), 6));
            p.drawEllipse(circle);
        }
        p.setPen(focused ? QPen(c(AppColors::primaryColor), 2) : Qt::NoPen);
        p.setBrush(c(AppColors::sheetCloseFill));
        p.drawEllipse(circle);
        MaterialIcons::paint(p, QStringLiteral("close"), circle.adjusted(8, 8, -8, -8), c(AppColors::sheetCloseIcon));
    }
};

// Gives mouse and keyboard the same action: the child runs it on a tap, the surrounding helper on
// activation. Returns the helper, which is the widget to put in the layout.
QWidget* focusStop(Tappable* child, std::function<void()> activate, const QString& name)
{
    // This copy has to come before the std::move below, which leaves activate without a usable
    // value.
    child->onTap = activate;
    auto* stop = new KeyboardFocusHelper(child, {.onActivate = std::move(activate), .builder = [](QWidget* w, bool focused) {
                                                     auto* t = static_cast<Tappable*>(w);
                                                     t->focused = focused;
                                                     t->update();
                                                 }});
    stop->setObjectName(name);
    return stop;
}

// Props is taken by value so that the callbacks live in the coroutine's frame while it is
// suspended; a reference could dangle by the time the sheet closes.
QCoro::Task<> runImagePicker(QWidget* context, GenericImagePickerBottomSheet::Props props)
{
    const bool desktop = ResponsiveHelper::isWebDesktop(context);
    // Captures a copy because props is needed again after the wait.
    auto build = [props, desktop] { return new GenericImagePickerBottomSheet(props, desktop); };
    QVariant choice;
    if (desktop)
        choice = co_await AppDialogHelper::showDialog(build, context);
    else
        choice = co_await AppDialogHelper::showModalBottomSheet(build, context, {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true});
    // The sheet is gone: a camera or file dialog opens over the caller's screen.
    const QString option = choice.toString();
    // A result that is no known label, such as the empty one when the sheet closes without a
    // choice, runs nothing. Neither does a label whose callback was not supplied.
    if (option == QLatin1String("Camera") && props.onCamera)
        props.onCamera();
    else if (option == QLatin1String("Gallery") && props.onGallery)
        props.onGallery();
    else if (option == QLatin1String("PDF") && props.onPdfSelected)
        props.onPdfSelected();
}

} // namespace

void showGenericImagePickerBottomSheet(QWidget* context, std::function<void()> onCamera, std::function<void()> onGallery, bool allowPdf,
                                       const QString& title, std::function<void()> onPdfSelected)
{
    bx::startDetached(runImagePicker(context, {.title = title,
                                               .allowPdf = allowPdf,
                                               .onCamera = std::move(onCamera),
                                               .onGallery = std::move(onGallery),
                                               .onPdfSelected = std::move(onPdfSelected)}),
                      QStringLiteral("image source sheet"));
}

GenericImagePickerBottomSheet::GenericImagePickerBottomSheet(Props props, bool desktop, QWidget* parent)
    : QWidget(parent), m_props(std::move(props)), m_desktop(desktop)
{
    setObjectName(QStringLiteral("imageSourceSheet"));
    AppDialogHelper::setBackBlocked(this);
    if (m_desktop)
        setFixedWidth(kDesktopWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 24);
    column->setSpacing(0);
    auto* handle = new QWidget(this);
    handle->setObjectName(QStringLiteral("sheetHandle"));
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: #CBD5E1; border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* title = new QLabel(m_props.title, this);
    title->setObjectName(QStringLiteral("imageSourceTitle"));
    textStyleW700(c(AppColors::blackText), 17).applyTo(title);
    header->addWidget(title, 1);
    // Closes without passing an option, unlike choose, so no callback follows.
    header->addWidget(focusStop(new CloseCircle, [this] { AppDialogHelper::close(this); }, QStringLiteral("imageSourceCloseStop")));
    column->addLayout(header);
    column->addSpacing(16);

    struct Option {
        const char* label;
        const char* icon;
        QRgb tile;
        QRgb accent;
    };
    QList<Option> options{{"Camera", "camera_alt", AppColors::cameraTile, AppColors::cameraAccent},
                          {"Gallery", "photo_library", AppColors::galleryTile, AppColors::galleryAccent}};
    // PDF is appended last, so the first two cards keep their places whether or not it is allowed.
    if (m_props.allowPdf)
        options.append({"PDF", "picture_as_pdf", AppColors::pdfTile, AppColors::pdfAccent});
    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    for (const Option& o : options) {
        const QString label = QString::fromLatin1(o.label);
        m_options << label;
        auto* card = new OptionCard(label, QString::fromLatin1(o.icon), c(o.tile), c(o.accent));
        // The lambda copies label, since the loop variable is gone when the card is tapped. Equal
        // stretch shares the row evenly, and the label completes the object name, as in
        // "imageSourceStopCamera".
        cards->addWidget(focusStop(card, [this, label] { choose(label); }, QStringLiteral("imageSourceStop") + label), 1);
    }
    column->addLayout(cards);
}

QStringList GenericImagePickerBottomSheet::optionLabels() const { return m_options; }

void GenericImagePickerBottomSheet::choose(const QString& option)
{
    // The focus is released while the sheet is still open, before the close hands the option to
    // the waiting coroutine.
    KeyboardDismissHelper::dismiss(this);
    AppDialogHelper::close(this, option);
}

void GenericImagePickerBottomSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr qreal r = 24;
    QPainterPath panel;
    // A dialog shows all four rounded corners. The bottom sheet's shape runs 24 pixels past the
    // widget, so the clip leaves its lower edge square.
    if (m_desktop)
        panel.addRoundedRect(QRectF(rect()), r, r);
    else
        panel.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
    p.setClipRect(rect());
    p.fillPath(panel, Qt::white);
}

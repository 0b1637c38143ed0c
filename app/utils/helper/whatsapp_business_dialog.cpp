/*
 * Builds two dialogs from shared pieces: one offers two ways to send a message, the other a choice
 * between installed apps. In both, a builder lambda stores its content widget in a shared guarded
 * pointer, through which the buttons later close the dialog. `showWhatsAppOptionDialog` starts a
 * detached coroutine and hands nothing back, so its outcome is the action of the pressed card;
 * `showWhatsAppSelectionDialog` is awaited, and the value given at closing becomes its result.
 * `whatsappOptionCard` draws the choices in both.
 */
#include "app/utils/helper/whatsapp_business_dialog.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The alpha byte comes first and `fromRgba` reads it, so without the FF the colour would be fully
// transparent.
constexpr QRgb kWhatsAppGreen = 0xFF25D366;

QLabel* label(const QString& text, const AppTextStyle& style, QWidget* parent, const QString& name = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    style.applyTo(l);
    // Mouse events pass through to the widget under the label, so a whole option card acts as one
    // button.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QWidget* header(const QString& title, std::function<void()> onClose, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const QPixmap logo(QStringLiteral(":/assets/images/whatsapp.png"));
    // A pixmap that fails to load is null; the chat icon then takes the logo's place.
    if (!logo.isNull()) {
        auto* image = new QLabel(row);
        image->setPixmap(logo.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        layout->addWidget(image);
    } else {
        layout->addWidget(new MaterialIconView(QStringLiteral("chat"), QColor::fromRgba(kWhatsAppGreen), 30, row));
    }
    layout->addWidget(label(title, textStyleW700(QColor::fromRgba(AppColors::grey900), 18), row, QStringLiteral("whatsAppDialogTitle")), 1);
    auto* close = new QPushButton(row);
    close->setObjectName(QStringLiteral("whatsAppDialogClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setFixedSize(32, 32);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 16px; background: #F5F5F5; }"
                                        "QPushButton:focus { border: 2px solid #3E3C98; }"));
    auto* glyph = new MaterialIconView(QStringLiteral("close"), QColor::fromRgba(AppColors::grey700), 18, close);
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The glyph is in no layout, so it is centred by hand: (32 - 18) / 2 = 7. The offset has to
    // change with either size.
    glyph->move(7, 7);
    QObject::connect(close, &QPushButton::clicked, row, std::move(onClose));
    layout->addWidget(close);
    return row;
}

QWidget* card(QWidget* content)
{
    // The style rule below selects by object name, so a nameless widget is given one. That
    // selector also keeps the white background and round corners off the child widgets.
    content->setObjectName(content->objectName().isEmpty() ? QStringLiteral("whatsAppDialogCard") : content->objectName());
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 20px; }").arg(content->objectName()));
    return content;
}

} // namespace

// The button has no text of its own: child widgets that let the mouse through fill it, and the
// accessible name stands in for the missing text. `objectName` is also the selector of the style
// rules, so it must be non-empty and usable as a style sheet id.
QWidget* whatsappOptionCard(const QString& objectName, const QString& icon, const QString& title, const QString& text, QColor tint,
                            std::function<void()> onPressed, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setAccessibleName(title);
    button->setCursor(Qt::PointingHandCursor);
    // A push button's size hint counts its own text and icon, not the layout inside it, so this
    // minimum is what makes room for the row.
    button->setMinimumHeight(76);
    const QColor fill = tint.lighter(100);
    // `HexArgb` puts the alpha into the colour text: the WhatsApp green becomes #1425d366 at alpha
    // 20 for a faint fill, and #5a25d366 at 90 for the border. Hover and focus use the colour
    // without alpha.
    button->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; text-align: left; }"
                                         "#%1:hover { border-color: %4; } #%1:focus { border: 2px solid %4; }")
                              .arg(objectName, QColor(tint.red(), tint.green(), tint.blue(), 20).name(QColor::HexArgb),
                                   QColor(tint.red(), tint.green(), tint.blue(), 90).name(QColor::HexArgb), fill.name()));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    auto* iconView = new MaterialIconView(icon, tint, 26, button);
    iconView->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(iconView);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(title, textStyleW600(QColor::fromRgba(AppColors::grey900), 15), button));
    texts->addWidget(label(text, textStyleW400(QColor::fromRgba(AppColors::grey600), 12), button));
    row->addLayout(texts, 1);
    auto* arrow = new MaterialIconView(QStringLiteral("arrow_forward_ios"), QColor::fromRgba(AppColors::grey500), 16, button);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow);
    QObject::connect(button, &QPushButton::clicked, button, std::move(onPressed));
    return button;
}

void WhatsAppBusinessDialog::showWhatsAppOptionDialog(QWidget* context, std::function<QCoro::Task<>()> onDirect)
{
    // Without a context the navigation root's width is judged instead; if that is missing too, the
    // wide form is used.
    QWidget* shown = context ? context : bx::Navigation::root();
    const bool narrow = shown && ResponsiveHelper::isNarrow(shown);
    // The close handler is made before the content exists, so both share this slot, which the
    // builder fills. The `QPointer` turns null once the widget is destroyed, and a late press then
    // closes nothing.
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto closeDialog = [holder] {
        if (*holder)
            AppDialogHelper::close(*holder);
    };
    auto build = [holder, closeDialog, onDirect, narrow]() -> QWidget* {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("whatsAppOptionDialog"));
        *holder = content;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(22, 20, 22, 22);
        column->setSpacing(14);
        column->addWidget(header(QStringLiteral("Send WhatsApp Message"), closeDialog, content));
        column->addWidget(label(QStringLiteral("Choose how you want to send this message:"), textStyleW400(QColor::fromRgba(AppColors::grey700), 14), content));
        column->addWidget(whatsappOptionCard(QStringLiteral("whatsAppDirectOption"), QStringLiteral("phonelink"), QStringLiteral("Direct WhatsApp (App / Web)"),
                                             QStringLiteral("Send message via installed WhatsApp app or web link."), QColor::fromRgba(AppColors::primaryColor),
                                             [closeDialog, onDirect] {
                                                 // Closing comes first, so the dialog has been told
                                                 // to go before `onDirect` opens anything of its own.
                                                 // The click handler cannot await the task, hence
                                                 // `startDetached`; an empty `onDirect` leaves just
                                                 // the closing.
                                                 closeDialog();
                                                 if (onDirect)
                                                     bx::startDetached(onDirect(), QStringLiteral("direct WhatsApp"));
                                             },
                                             content));
        column->addWidget(whatsappOptionCard(QStringLiteral("whatsAppConnectOption"), QStringLiteral("qr_code_scanner"), QStringLiteral("Connect WhatsApp"),
                                             QStringLiteral("Scan QR code to connect your WhatsApp account and send messages."), QColor::fromRgba(kWhatsAppGreen),
                                             [closeDialog] {
                                                 closeDialog();
                                                 // The lambda captures nothing, which lets its
                                                 // coroutine outlive the temporary lambda object.
                                                 bx::startDetached([]() -> QCoro::Task<> { co_await AppNavigation::toNamed(QStringLiteral("/whatsappWebConnect")); }(),
                                                                   QStringLiteral("connect WhatsApp"));
                                             },
                                             content));
        if (narrow)
            return card(content);
        // Equal maximum and minimum pin the wide form at 440 px; the narrow one has returned above
        // with its width left open.
        content->setMaximumWidth(kDialogMaxWidth);
        content->setMinimumWidth(kDialogMaxWidth);
        return card(content);
    };
    if (narrow) {
        // `build` and `shown` are parameters so that the coroutine frame holds them; captures
        // would be lost with the temporary lambda while the sheet is still open.
        bx::startDetached([](auto build, QWidget* shown) -> QCoro::Task<> {
            co_await AppDialogHelper::showModalBottomSheet(build, shown, {.backgroundColor = QColor(Qt::white), .isScrollControlled = true, .topCornerRadius = 20});
        }(build, shown), QStringLiteral("WhatsApp options"));
    } else {
        bx::startDetached([](auto build) -> QCoro::Task<> {
            auto* scroll = new QScrollArea;
            scroll->setObjectName(QStringLiteral("whatsAppOptionScroll"));
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setStyleSheet(QStringLiteral("#whatsAppOptionScroll { background: transparent; }"));
            QWidget* content = build();
            // The scroll area takes ownership of the content here. `holder` still points at the
            // content, so closing passes that inner widget and not the scroll area.
            scroll->setWidget(content);
            scroll->setFixedWidth(kDialogMaxWidth);
            // The minimum height follows the content up to 560: a hint of 420 gives 420, one of
            // 700 gives 560 and the rest can be scrolled to.
            scroll->setMinimumHeight(std::min(content->sizeHint().height(), 560));
            co_await AppDialogHelper::getDialog(scroll);
        }(build), QStringLiteral("WhatsApp options"));
    }
}

QCoro::Task<std::optional<QString>> WhatsAppBusinessDialog::showWhatsAppSelectionDialog(QWidget* context, QStringList apps)
{
    QWidget* shown = context ? context : bx::Navigation::root();
    auto holder = std::make_shared<QPointer<QWidget>>();
    // The second argument of `AppDialogHelper::close` comes back as the result of this await: a
    // card gives its app entry, while Cancel passes none.
    const QVariant chosen = co_await AppDialogHelper::showDialog(
        [holder, apps]() -> QWidget* {
            auto* content = new QWidget;
            content->setObjectName(QStringLiteral("whatsAppSelectionDialog"));
            *holder = content;
            content->setFixedWidth(360);
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(22, 22, 22, 14);
            column->setSpacing(12);
            auto* badge = new MaterialIconView(QStringLiteral("chat"), QColor::fromRgba(kWhatsAppGreen), 36, content);
            column->addWidget(badge, 0, Qt::AlignHCenter);
            auto* title = label(QStringLiteral("Choose WhatsApp App"), textStyleW700(QColor::fromRgba(AppColors::grey900), 18), content);
            title->setAlignment(Qt::AlignHCenter);
            column->addWidget(title);
            auto* text = label(QStringLiteral("Select which WhatsApp app you want to use"), textStyleW400(QColor::fromRgba(AppColors::grey600), 13), content);
            text->setAlignment(Qt::AlignHCenter);
            column->addWidget(text);
            // The index keeps the object names apart, which matters because each is also a style
            // selector: "whatsapp" and "business" make `whatsAppApp0` in green and `whatsAppApp1`
            // in blue. An entry other than exactly "whatsapp" is shown as WhatsApp Business, and
            // an empty list leaves just Cancel.
            for (int i = 0; i < apps.size(); ++i) {
                const QString app = apps[i];
                const bool plain = app == QLatin1String("whatsapp");
                column->addWidget(whatsappOptionCard(QStringLiteral("whatsAppApp%1").arg(i), QStringLiteral("chat"),
                                                     plain ? QStringLiteral("WhatsApp") : QStringLiteral("WhatsApp Business"), QString(),
                                                     plain ? QColor::fromRgba(kWhatsAppGreen) : QColor(0xFF1E88E5),
                                                     [holder, app] {
                                                         if (*holder)
                                                             AppDialogHelper::close(*holder, app);
                                                     },
                                                     content));
            }
            auto* cancel = new QPushButton(QStringLiteral("Cancel"), content);
            cancel->setObjectName(QStringLiteral("whatsAppSelectionCancel"));
            cancel->setCursor(Qt::PointingHandCursor);
            cancel->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #616161; font-size: 14px; padding: 10px 18px; border-radius: 8px; background: transparent; }"
                                                 "QPushButton:hover, QPushButton:focus { background: #F5F5F5; }"));
            QObject::connect(cancel, &QPushButton::clicked, content, [holder] {
                if (*holder)
                    AppDialogHelper::close(*holder);
            });
            column->addWidget(cancel, 0, Qt::AlignRight);
            return card(content);
        },
        shown);
    // An empty text counts as no choice, so an empty entry in `apps` cannot be told from Cancel.
    if (!chosen.isValid() || chosen.isNull() || chosen.toString().isEmpty())
        co_return std::nullopt;
    co_return chosen.toString();
}

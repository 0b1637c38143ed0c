/*
 * Shows the business categories as cards, with chips for sub-categories and services inside the
 * chosen card, and submits the choice. The widgets keep no selection of their own: a tap calls
 * SelectionController, its values change, and the observer in buildCards throws the cards away and
 * builds new ones from those values. One body builder serves the desktop card and the narrow page.
 * The submit path validates first, shaking the button through the key set in buildBody, and then
 * hands over to the controller.
 */
#include "app/screens/register/selection/selection.h"

#include "app/screens/register/selection/controller/selection_controller.h"
#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_page.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/layout/web_auth_layout.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/selection_error_widget.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// QRgb values in the order alpha, red, green, blue, here fully opaque.
constexpr QRgb kTeal = 0xFF0D9488;
constexpr QRgb kErrorRed = 0xFFE53935;
constexpr QRgb kPaleRed = 0xFFFFF5F5;

// A wrap of chips in rows of the available width.
class ChipFlow final : public QWidget {
public:
    // The Minimum policy lets the flow grow but not shrink below its hint, so wrapped rows are not
    // cut off.
    explicit ChipFlow(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum); }

    // Takes the chip over as a child widget. It gets its position at the next resize, so the chips
    // are added before the flow is laid out.
    void add(QWidget* chip)
    {
        chip->setParent(this);
        m_chips.push_back(chip);
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    // The width of 300 is a nominal one for the hint; the real height comes from heightForWidth
    // once the layout knows the width.
    QSize sizeHint() const override { return {300, heightForWidth(300)}; }
    QSize minimumSizeHint() const override { return {100, heightForWidth(qMax(width(), 100))}; }

protected:
    // The one place where geometry is applied; the size queries run the same walk without moving
    // anything.
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    // Fills rows from the left with gaps of 8 and returns the height used. At width 200, chips of
    // 90, 80 and 60 by 30 give x = 0 and 98 in the first row; the third would end at 186 + 60 =
    // 246, so it wraps to y = 38 and the result is 68. Without chips the height is 0.
    int place(int width, bool apply) const
    {
        int x = 0, y = 0, rowHeight = 0;
        for (QWidget* chip : m_chips) {
            const QSize s = chip->sizeHint();
            // The test for x > 0 keeps a chip wider than the whole row at the start of its row
            // instead of opening an empty one above it.
            if (x > 0 && x + s.width() > width) {
                x = 0;
                y += rowHeight + 8;
                rowHeight = 0;
            }
            if (apply)
                chip->setGeometry(x, y, s.width(), s.height());
            x += s.width() + 8;
            // The tallest chip sets the row height, so the next row starts below it even when the
            // heights differ.
            rowHeight = qMax(rowHeight, s.height());
        }
        return y + rowHeight;
    }
    // Plain pointers without ownership: the chips are children of this widget and Qt deletes them
    // with it.
    std::vector<QWidget*> m_chips;
};

// Returned without a parent; ChipFlow::add gives it one. The look is fixed by `chosen` at
// creation, so a changed selection needs a new chip, which the rebuild in buildCards provides.
QPushButton* chip(const QString& text, bool chosen, const QString& name, std::function<void()> onTap)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setChecked(chosen);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(chosen ? QStringLiteral("QPushButton{background:#3E3C98;color:white;font-weight:bold;border:1px solid #3E3C98;"
                                                  "border-radius:16px;padding:6px 14px;}")
                                 : QStringLiteral("QPushButton{background:#F5F5F5;color:#424242;border:1px solid #BDBDBD;"
                                                  "border-radius:16px;padding:6px 14px;}"));
    // The button is also the context object, so the connection and the captured callback end with
    // it.
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] { onTap(); });
    return button;
}

// A block of chips with its header; red border, pale red fill and a message while in error.
class ChoiceBlock final : public QWidget {
public:
    // The error state is fixed at construction; to change it a new block is built. Content added
    // to the layout becomes a child of this block.
    ChoiceBlock(SignInGlyph glyph, const QString& title, bool error, const QString& message, QWidget* content, QWidget* parent)
        : QWidget(parent), m_error(error)
    {
        auto* column = new QVBoxLayout(this);
        // The padding exists only with an error, where it keeps the content clear of the painted
        // border. Without one the block lines up with the rest of the card.
        column->setContentsMargins(error ? 12 : 0, error ? 12 : 0, error ? 12 : 0, error ? 12 : 0);
        column->setSpacing(10);
        auto* header = new QHBoxLayout;
        header->setSpacing(8);
        const QColor headerColor = AppColors::color(error ? kErrorRed : AppColors::grey700);
        header->addWidget(new SignInGlyphView(glyph, headerColor, 18, this));
        QLabel* label = SignInPage::label(title, QStringLiteral("blockTitle"), this);
        textStyleW600(headerColor, 14).applyTo(label);
        header->addWidget(label, 1);
        column->addLayout(header);
        column->addWidget(content);
        if (error) {
            auto* row = new QHBoxLayout;
            row->addWidget(new SignInGlyphView(SignInGlyph::ErrorMark, AppColors::color(kErrorRed), 16, this));
            QLabel* text = SignInPage::label(message, QStringLiteral("blockErrorText"), this);
            textStyleW500(AppColors::color(kErrorRed), 12).applyTo(text);
            row->addWidget(text, 1);
            column->addLayout(row);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_error)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppColors::color(kErrorRed), 1));
        p.setBrush(AppColors::color(kPaleRed));
        // A pen one pixel wide is centred on its path, so insetting by half a pixel keeps the
        // outline inside the widget and sharp.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    bool m_error;
};

// One category card: tile, title, subtitle and the check circle; chosen cards get a thick
// primary border.
class RoleCard final : public QWidget {
public:
    // Lays out the tappable row first; addBlock later appends the chip blocks below it. `chosen`
    // is fixed here as well, and a new selection brings new cards.
    RoleCard(const QString& key, const QString& title, const QString& subtitle, bool chosen, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), m_chosen(chosen)
    {
        setObjectName(QStringLiteral("roleCard"));
        // Never squeezed below its content: the list scrolls instead.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        // Dynamic properties make the key and the state readable from outside, since the cards
        // share one object name.
        setProperty("roleKey", key);
        setProperty("chosen", chosen);
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(16, 14, 16, 14);
        m_column->setSpacing(12);
        // Only this row reacts to the tap, not the whole card. A click between the chips of a
        // block therefore does not select the category again, which would clear the choices made
        // in it.
        auto* rowWidget = new ClickRow(std::move(onTap), this);
        rowWidget->setObjectName(QStringLiteral("roleCardRow"));
        auto* row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(new SignInGlyphView(SignInGlyph::Category, AppColors::color(chosen ? AppColors::primaryColor : kTeal), 28, rowWidget));
        auto* texts = new QVBoxLayout;
        QLabel* t = SignInPage::label(title, QStringLiteral("roleCardTitle"), rowWidget);
        t->setWordWrap(false);
        textStyleW700(AppColors::color(chosen ? AppColors::primaryColor : AppColors::blackText), 16).applyTo(t);
        QLabel* s = SignInPage::label(subtitle, QStringLiteral("roleCardSubtitle"), rowWidget);
        s->setWordWrap(false);
        textStyleW400(AppColors::color(AppColors::grey600), 13).applyTo(s);
        texts->addWidget(t);
        texts->addWidget(s);
        row->addLayout(texts, 1);
        row->addWidget(new CheckCircle(chosen, rowWidget));
        m_column->addWidget(rowWidget);
    }
    void addBlock(QWidget* block) { m_column->addWidget(block); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppColors::color(m_chosen ? AppColors::primaryColor : AppColors::grey300), m_chosen ? 2 : 1));
        p.setBrush(Qt::white);
        // The inset of 1 is half of the thicker pen, so the border of a chosen card, 2 wide, is
        // not clipped at the edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
    }

private:
    // A plain area that turns a left button release into a call. The labels and glyphs lie inside
    // it as children.
    class ClickRow final : public QWidget {
    public:
        ClickRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

    protected:
        void mouseReleaseEvent(QMouseEvent* e) override
        {
            if (e->button() == Qt::LeftButton && m_onTap)
                m_onTap();
        }

    private:
        std::function<void()> m_onTap;
    };
    class CheckCircle final : public QWidget {
    public:
        // The fixed size belongs together with the tick's points in paintEvent, which are absolute
        // coordinates for 22 by 22; changing one means changing the other.
        CheckCircle(bool on, QWidget* parent) : QWidget(parent), m_on(on) { setFixedSize(22, 22); }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
            if (m_on) {
                p.setPen(Qt::NoPen);
                p.setBrush(AppColors::color(AppColors::primaryColor));
                p.drawEllipse(r);
                p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(QPolygonF({{6, 11}, {9.5, 14.5}, {16, 8}}));
            } else {
                p.setPen(QPen(AppColors::color(AppColors::grey400), 1.5));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(r);
            }
        }

    private:
        bool m_on;
    };

    bool m_chosen;
    QVBoxLayout* m_column;
};

} // namespace

// The controller is fetched before the frame is created because both builder callbacks read
// m_controller, and the frame is free to call them from its constructor on.
Selection::Selection(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("/selection"));
    m_controller = bx::screenController<SelectionController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The first builder makes the desktop version, a card of fixed width around the body; the
    // second returns the bare body for narrow windows.
    m_frame = new WebAuthLayout(
        [this] {
            QWidget* body = buildBody(true);
            auto* card = SignInPage::desktopCard(body, std::nullopt);
            card->setFixedWidth(500);
            card->setMaximumHeight(700);
            return card;
        },
        [this] { return buildBody(false); }, this);
    layout->addWidget(m_frame);
}

Selection::~Selection() = default;

// Shared by the desktop back button and the app bar, so both leave by the same route.
void Selection::backToLogin() { SignInNavigation::instance().offAllNamed(QStringLiteral("/login")); }

// Returns the holder at once; its content is made by the observer and remade whenever a value read
// there changes.
QWidget* Selection::buildCards(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("roleCards"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    SelectionController* c = m_controller;
    bx::obx(holder, [holder, column, c] {
        // The values are read up front rather than inside the branches, so a run that shows no
        // chosen card still depends on the lists, the flags and the loading state.
        CustomListController* lists = c->customListController;
        const QList<CategoryData> categories = lists->businessCategoryList.value();
        const QString chosen = c->chosenRole.value();
        const QList<SubCategoryData> subs = lists->businessSubCategoryList.value();
        const QList<SubCategoryServiceListData> services = lists->businessServiceList.value();
        const bool loading = c->isListLoading.value();
        const std::optional<qint64> chosenSub = c->chosenSubCategoryId.value();
        const QList<qint64> chosenServices = c->chosenServiceIds.value();
        const bool subError = c->subCategoryError.value();
        const bool serviceError = c->serviceError.value();

        // The rebuild may have been set off by a click inside one of these cards, so the widget is
        // hidden now and deleted later, once its handler has returned. Deleting the layout item
        // does not delete the widget.
        while (QLayoutItem* item = column->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        for (const CategoryData& category : categories) {
            const QString key = category.id ? QString::number(*category.id) : QString();
            const QString name = category.name.value_or(QString());
            // chosenRole starts out empty and a category without an id has an empty key. Without
            // the first test such a card would count as chosen from the start.
            const bool isChosen = !key.isEmpty() && key == chosen;
            auto* card = new RoleCard(key, name, category.name ? QStringLiteral("Use the app as ") + name : QString(), isChosen,
                                      [c, key] { c->onRoleSelected(key); }, holder);
            // The work block appears under the chosen card alone, and not at all when the category
            // has no sub-categories, which matches the rule in validateSelection.
            if (isChosen && !subs.isEmpty()) {
                QWidget* content = nullptr;
                // While a list loads the spinner stands in for the chips, so an outdated
                // sub-category cannot be tapped.
                if (loading) {
                    content = new ScrollToLoadSpinner;
                } else {
                    auto* flow = new ChipFlow(nullptr);
                    for (const SubCategoryData& sub : subs) {
                        const qint64 id = sub.id.value_or(0);
                        // An empty optional equals no id, so before the first choice no chip is
                        // marked.
                        flow->add(chip(sub.name.value_or(QString()), chosenSub == id, QStringLiteral("subCategoryChip"),
                                       [c, id] { c->selectSubCategory(id); }));
                    }
                    content = flow;
                }
                auto* block = new ChoiceBlock(SignInGlyph::Sliders, QStringLiteral("Select Your Work"), subError,
                                              QStringLiteral("Please select a subcategory to proceed"), content, nullptr);
                block->setObjectName(QStringLiteral("workBlock"));
                card->addBlock(new SelectionErrorWidget(block, {c, c->subCategoryError}, card));
            }
            // Needs a chosen sub-category as well as loaded services. Picking another category or
            // sub-category clears the service list in the controller, which takes this block away
            // until the new list arrives.
            if (isChosen && chosenSub && !services.isEmpty()) {
                auto* inner = new QWidget;
                auto* v = new QVBoxLayout(inner);
                v->setContentsMargins(0, 0, 0, 0);
                auto* flow = new ChipFlow(inner);
                for (const SubCategoryServiceListData& service : services) {
                    const qint64 id = service.id.value_or(0);
                    flow->add(chip(service.name.value_or(QString()), chosenServices.contains(id), QStringLiteral("serviceChip"),
                                   [c, id] { c->toggleService(id); }));
                }
                v->addWidget(flow);
                // The count is left out at zero; with three ticked services it reads "3 services
                // selected".
                if (!chosenServices.isEmpty()) {
                    QLabel* count = SignInPage::label(QString::number(chosenServices.size()) + QStringLiteral(" services selected"),
                                                      QStringLiteral("servicesSelectedCount"), inner);
                    textStyleW400(AppColors::color(AppColors::grey600), 12).applyTo(count);
                    v->addWidget(count);
                }
                auto* block = new ChoiceBlock(SignInGlyph::Wrench, QStringLiteral("Select Services"), serviceError,
                                              QStringLiteral("Please select at least one service to proceed"), inner, nullptr);
                block->setObjectName(QStringLiteral("serviceBlock"));
                card->addBlock(new SelectionErrorWidget(block, {c, c->serviceError}, card));
            }
            column->addWidget(card);
        }
    });
    return holder;
}

// Both versions share the list, the button and the handlers; they differ in header, side margins
// and the minimum height of the list. The result has no parent and is placed by the caller.
QWidget* Selection::buildBody(bool desktop)
{
    SelectionController* c = m_controller;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("selectionBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (desktop) {
        auto* header = new QHBoxLayout;
        auto* back = new QToolButton(body);
        back->setObjectName(QStringLiteral("selectionBackButton"));
        back->setAutoRaise(true);
        back->setIcon(signInGlyphIcon(SignInGlyph::BackArrow, AppColors::color(AppColors::blackText)));
        connect(back, &QToolButton::clicked, this, [this] { backToLogin(); });
        header->addWidget(back);
        QLabel* title = SignInPage::title(QStringLiteral("Choose Your Business"), body);
        header->addWidget(title, 1);
        column->addLayout(header);
    } else {
        auto* bar = customAppBar(body, QStringLiteral("Choose Your Business"), {.onBackPressed = [this] { backToLogin(); }});
        bar->setObjectName(QStringLiteral("selectionAppBar"));
        column->addWidget(bar);
    }
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("selectionScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The inner widget follows the width of the viewport. With the horizontal bar off, this is
    // what makes the chips wrap instead of running out to the right.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(desktop ? 0 : 16, 8, desktop ? 0 : 16, 8);
    innerColumn->addWidget(buildCards(inner));
    // Takes up the spare height, so a short list stays at the top instead of being spread over the
    // area.
    innerColumn->addStretch(1);
    scroll->setWidget(inner);
    // In the desktop card the list has room of its own; the card stays at most 700 high.
    if (desktop)
        scroll->setMinimumHeight(460);
    column->addWidget(scroll, 1);

    auto* button = new NormalButton({.onPressed = [this] { _handleSubmitPressed(); },
                                     .text = QStringLiteral("Submit"),
                                     .height = 54,
                                     .borderRadius = 12,
                                     .isLoading = {c, c->isSubmitting}},
                                    body);
    button->setObjectName(QStringLiteral("submitButton"));
    auto* shake = new ShakeWidget(button, body);
    // Refers to the button of the body built last, which is the one _handleSubmit passes to the
    // validation.
    m_shakeKey = shake;
    auto* bottom = new QWidget(body);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(desktop ? 0 : 16, 0, desktop ? 0 : 16, desktop ? 0 : 16);
    bottomLayout->addWidget(shake);
    column->addWidget(bottom);
    // The button exists only while a card is chosen.
    bx::obx(bottom, [bottom, c] { bottom->setVisible(!c->chosenRole.value().isEmpty()); });
    return body;
}

// The button expects a plain callback, so the coroutine is started detached under a name of its
// own.
void Selection::_handleSubmitPressed() { bx::startDetached(_handleSubmit(), QStringLiteral("submit the business kind")); }

// Checks the choice, then submits it. The page or the controller may go away while the validation
// is awaited, so both are held through guarded pointers and tested again afterwards.
QCoro::Task<void> Selection::_handleSubmit()
{
    QPointer<Selection> self(this);
    QPointer<SelectionController> c(m_controller);
    // Keeps a press during a running submission from starting the validation again; verifyCategory
    // makes its own check as well.
    if (!c || c->isSubmitting.peek())
        co_return;
    // The callback tests the pointer itself because it is called from inside the validation,
    // possibly after a suspension. A controller that is gone counts as an invalid choice.
    const bool valid = co_await FormValidationUX::runValidation(this, m_shakeKey, [c] { return c && c->validateSelection(); });
    if (!valid || !self || !c)
        co_return;
    co_await c->submit();
}

/*
 * Builds the permission checklist and wires it to the callbacks and observable lists the caller
 * hands in. show() packs these into Props, derives a height from the window and starts a dialog or
 * a bottom sheet, whose builder constructs the widget. A click on a row or a selection button goes
 * out through a callback and changes no state here. The ticks, the total and the category captions
 * change when the observed lists do and the bound blocks run again. Rows are addressed by category
 * and type position, so the flags must keep the order of the categories.
 */
#include "app/widget/bottomsheets/employee/generic_employee_permissions_bottom_sheet.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/bottomsheets/sheet_close_button.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QColor c(QRgb argb) { return AppColors::color(argb); }

// One permission type: a white bordered card with a checkbox and the name.
class PermissionRow : public QAbstractButton {
public:
    explicit PermissionRow(const QString& name)
    {
        setObjectName(QStringLiteral("permissionRow"));
        setText(name);
        // The button must not flip a state of its own on a click. The tick comes from the caller's
        // flags through setTicked(), so a toggle that the caller does not carry out leaves the row
        // as it was.
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(48);
    }
    bool ticked() const { return m_ticked; }
    void setTicked(bool ticked)
    {
        m_ticked = ticked;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards puts the centre of a 1-pixel pen inside the widget; drawn on the
        // bare rectangle, the outer half of the outline would be cut off.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(hasFocus() ? c(AppColors::primaryColor) : c(AppColors::cardBorder), hasFocus() ? 1.5 : 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, 10, 10);
        const QColor tint = m_ticked ? c(AppColors::primaryColor) : c(AppColors::grey600);
        MaterialIcons::paint(p, m_ticked ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), QRectF(12, (height() - 22) / 2.0, 22, 22),
                             tint);
        const AppTextStyle style = textStyleW500(m_ticked ? c(AppColors::primaryColor) : c(AppColors::blackText), 14);
        p.setFont(style.font());
        p.setPen(style.color);
        // The text starts at 46, after the 22-wide icon at 12 and a gap of 12, and leaves 12 free
        // on the right. In a row 300 wide it gets 300 - 58 = 242 pixels, from 46 to 288, and a
        // longer name ends in an ellipsis.
        p.drawText(QRectF(46, 0, width() - 58, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(style.font()).elidedText(text(), Qt::ElideRight, width() - 58));
    }

private:
    bool m_ticked = false;
};

} // namespace

void GenericEmployeePermissionsBottomSheet::show(QWidget* context, std::function<int()> getSelectedCount,
                                                 std::function<bool(int)> isAllSelectedInCategory, std::function<void()> onSelectNone,
                                                 bx::Bound<QList<EmployeePermissionListPermissionList>> permissionCategories,
                                                 bx::Bound<QList<QList<bool>>> selectedFlags, std::function<void(int, int)> onTogglePermission,
                                                 std::function<void(int)> onToggleAllInCategory)
{
    const bool desktop = ResponsiveHelper::isWebDesktop(context);
    const QWidget* window = context ? context->window() : nullptr;
    // Without a context the sheet is sized as for a window 800 high: 800 * 0.85 = 680 for the
    // dialog, 800 * 0.8 = 640 for the bottom sheet. The height is taken once here, so resizing the
    // window later does not change it.
    const int windowHeight = window ? window->height() : 800;
    // Designated initializers must follow the order in which Props declares its fields, which
    // differs from the order of the parameters. A new field has to go in at its declared place.
    Props props{.title = QStringLiteral("Employee Permissions"),
                .permissionCategories = std::move(permissionCategories),
                .selectedFlags = std::move(selectedFlags),
                .getSelectedCount = std::move(getSelectedCount),
                .isAllSelectedInCategory = std::move(isAllSelectedInCategory),
                .onToggleAllInCategory = std::move(onToggleAllInCategory),
                .onTogglePermission = std::move(onTogglePermission),
                .onSelectNone = std::move(onSelectNone),
                .height = int(windowHeight * (desktop ? 0.85 : 0.8))};
    // The builder holds its own copy of the props, because the parameters and locals of show() are
    // gone once it returns, while the detached task may still need them.
    auto build = [props, desktop] { return new GenericEmployeePermissionsBottomSheet(props, desktop); };
    if (desktop) {
        bx::startDetached(AppDialogHelper::showDialog(build, context), QStringLiteral("permissions sheet"));
        return;
    }
    bx::startDetached(AppDialogHelper::showModalBottomSheet(build, context, {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true}),
                      QStringLiteral("permissions sheet"));
}

GenericEmployeePermissionsBottomSheet::GenericEmployeePermissionsBottomSheet(Props props, bool desktop, QWidget* parent)
    : QWidget(parent), m_props(std::move(props)), m_desktop(desktop)
{
    setObjectName(QStringLiteral("employeePermissionsSheet"));
    if (m_desktop)
        setFixedSize(kDesktopWidth, m_props.height);
    else
        setFixedHeight(m_props.height);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 16);
    column->setSpacing(0);

    auto* handle = new QWidget(this);
    handle->setObjectName(QStringLiteral("sheetHandle"));
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: #E0E0E0; border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(10);

    // The title shares its row with the controls on the desktop; a narrow window gives the
    // controls a row of their own so that the title is not cut.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 0, 12, 8);
    header->setSpacing(8);
    auto* title = new QLabel(m_props.title, this);
    title->setObjectName(QStringLiteral("permissionsTitle"));
    textStyleW700(c(AppColors::blackText), 18).applyTo(title);
    header->addWidget(title, 1);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("permissionsTotal"));
    textStyleW600(c(AppColors::primaryColor), 14).applyTo(m_total);
    // The callbacks in Props may be empty, and calling an empty std::function throws, so each is
    // tested before its call. The button only reports the press; the ticks follow when the caller
    // clears its flags.
    auto* none = new NormalTextButton({.onPressed = [this] { if (m_props.onSelectNone) m_props.onSelectNone(); },
                                       .text = QStringLiteral("Select None"),
                                       .textStyle = textStyleW600(c(AppColors::red700), 14)},
                                      this);
    none->setObjectName(QStringLiteral("selectNoneButton"));
    auto* close = new SheetCloseButton(QStringLiteral("permissionsClose"));
    connect(close, &QAbstractButton::clicked, this, [this] { AppDialogHelper::close(this); });
    if (m_desktop) {
        header->addWidget(m_total);
        header->addWidget(none);
        header->addWidget(close);
        column->addLayout(header);
    } else {
        header->addWidget(close);
        column->addLayout(header);
        auto* controls = new QHBoxLayout;
        controls->setContentsMargins(20, 0, 12, 8);
        controls->addWidget(m_total, 1);
        controls->addWidget(none);
        column->addLayout(controls);
    }

    // The values read here are thrown away; reading them through value() is what ties this block
    // to the lists. The number itself comes from a plain callback, which says nothing about what
    // it depends on.
    bx::obx(m_total, [this] {
        // The total follows both observed lists.
        (void)m_props.permissionCategories.value();
        (void)m_props.selectedFlags.value();
        m_total->setText(totalText());
    });

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("permissionsList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(20, 4, 20, 12);
    listColumn->setSpacing(8);
    // A copy taken once, without observing: the headings and rows are created for the categories
    // present now, and the i and j captured below are positions in this copy. Later changes
    // refresh captions, ticks and total, but do not create or remove rows.
    const QList<EmployeePermissionListPermissionList> categories = m_props.permissionCategories.peek();
    for (int i = 0; i < categories.size(); ++i) {
        const auto& category = categories[i];
        auto* heading = new QHBoxLayout;
        heading->setContentsMargins(0, i == 0 ? 4 : 12, 0, 0);
        auto* name = new QLabel(category.name.value_or(QStringLiteral("Permission Category")));
        name->setObjectName(QStringLiteral("categoryName"));
        textStyleW700(c(AppColors::blackText), 15).applyTo(name);
        heading->addWidget(name, 1);
        auto* all = new NormalTextButton({.onPressed = [this, i] { if (m_props.onToggleAllInCategory) m_props.onToggleAllInCategory(i); },
                                          .text = QStringLiteral("Select All"),
                                          .textStyle = textStyleW600(c(AppColors::primaryColor), 14)});
        all->setObjectName(QStringLiteral("categoryToggleAll"));
        // The caption names what the next press does, so a fully ticked category reads "Unselect
        // All". Without the callback the category counts as not fully ticked. The two captions
        // differ in width, hence updateGeometry() to let the heading lay itself out again.
        bx::obx(all, [this, all, i] {
            (void)m_props.permissionCategories.value();
            (void)m_props.selectedFlags.value();
            const bool allSet = m_props.isAllSelectedInCategory && m_props.isAllSelectedInCategory(i);
            all->setText(allSet ? QStringLiteral("Unselect All") : QStringLiteral("Select All"));
            all->updateGeometry();
        });
        heading->addWidget(all);
        listColumn->addLayout(heading);
        const auto types = category.permissionType.value_or(QList<EmployeePermissionListPermissionListPermissionType>());
        for (int j = 0; j < types.size(); ++j) {
            auto* row = new PermissionRow(types[j].name.value_or(QString()));
            // A click sends the two positions out and leaves the row alone; the new tick arrives
            // through the block below once the flags have changed.
            connect(row, &QAbstractButton::clicked, this, [this, i, j] {
                if (m_props.onTogglePermission)
                    m_props.onTogglePermission(i, j);
            });
            bx::obx(row, [this, row, i, j] {
                const QList<QList<bool>> flags = m_props.selectedFlags.value();
                // The flags may be shorter than the categories, so both indexes are checked before
                // use and a missing flag counts as unticked. With flags {{true, false}}, row (0,
                // 0) is ticked, row (0, 1) is not, and row (1, 0) stays unticked because 1 < 1
                // fails.
                row->setTicked(i < flags.size() && j < flags[i].size() && flags[i][j]);
            });
            listColumn->addWidget(row);
        }
    }
    listColumn->addStretch(1);
    // The scroll area takes ownership of the list here. The layout has to be on the list before
    // this call, or the content would not show.
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    auto* done = new NormalButton({.onPressed = [this] { AppDialogHelper::close(this); }, .text = QStringLiteral("Done"), .height = 50,
                                   .padding = {20, 12, 20, 0}},
                                  this);
    done->setObjectName(QStringLiteral("permissionsDone"));
    column->addWidget(done);
}

// Asks the caller for the count at each call instead of counting flags here: 3 gives "Total: 3",
// and a missing callback gives "Total: 0".
QString GenericEmployeePermissionsBottomSheet::totalText() const
{
    return QStringLiteral("Total: ") + QString::number(m_props.getSelectedCount ? m_props.getSelectedCount() : 0);
}

// Repeats the fixed height from Props, and on the desktop the fixed width, so a container that
// goes by the hint agrees with the size set in the constructor. The bottom sheet leaves its width
// to the layout.
QSize GenericEmployeePermissionsBottomSheet::sizeHint() const
{
    return {m_desktop ? kDesktopWidth : QWidget::sizeHint().width(), m_props.height};
}

void GenericEmployeePermissionsBottomSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // The bottom sheet's panel is drawn 20 pixels taller than the widget. At a height of 640 it
    // ends at 660 and its lower corners start to curve at 640, so the clip leaves a straight
    // bottom edge; the dialog keeps all four corners.
    const qreal r = m_desktop ? 16 : 20;
    if (m_desktop)
        panel.addRoundedRect(QRectF(rect()), r, r);
    else
        panel.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r); // only the top corners show
    p.setClipRect(rect());
    p.fillPath(panel, Qt::white);
}

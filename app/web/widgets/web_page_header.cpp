/*
 * Lays out the back button, crumbs and title on the left, with an optional trailing view at the
 * bottom right, all once in the constructor. The back action is resolved first, because it decides
 * whether there is a back button at all. It comes from `onBack` or, failing that, from the
 * navigation arguments as they stand at construction, so the header has to be created while its
 * page's arguments are the ones being reported.
 */
#include "app/web/widgets/web_page_header.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/back_to_list_button.h"
#include "platform/navigation/navigation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QColor c(QRgb rgb) { return AppColors::color(rgb); }

// The small chevron between two crumbs.
class CrumbChevron final : public QWidget {
public:
    explicit CrumbChevron(QWidget* parent) : QWidget(parent) { setFixedSize(12, 12); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(c(AppColors::webBreadcrumbLastText), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4.5, 2.5), QPointF(8, 6), QPointF(4.5, 9.5)}));
    }
};

// A crumb that runs an action on click.
class CrumbLabel final : public QLabel {
public:
    CrumbLabel(const QString& text, std::function<void()> onTap, QWidget* parent) : QLabel(text, parent), m_onTap(std::move(onTap))
    {
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release must fall inside the label, so a press can be called off by dragging away
        // before letting go.
        if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            // The action may navigate and delete this label together with m_onTap, so a copy is
            // run and no member is touched afterwards.
            auto tap = m_onTap;
            tap();
            return;
        }
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

// Strict about the type: the string "true" or the number 1 counts as false, as does a missing key.
bool isTrue(const QVariant& v) { return v.typeId() == QMetaType::Bool && v.toBool(); }

} // namespace

WebPageHeader::WebPageHeader(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("webPageHeader"));
    resolveBackAction();

    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    if (m_back) {
        m_backButton = new BackToListButton(m_back, this);
        top->addWidget(m_backButton);
        top->addSpacing(kBackGap);
    }
    // The last crumb stands for the current page and gets neither an action nor a chevron. For
    // {"Home", "Customers"}, "Home" is clickable if `onBreadcrumbTap` is set, and "Customers" is
    // plain text. The callback is shared and is not told which crumb was clicked.
    for (int i = 0; i < m_props.breadcrumbs.size(); ++i) {
        const bool last = i == m_props.breadcrumbs.size() - 1;
        auto* crumb = new CrumbLabel(m_props.breadcrumbs.at(i), last ? std::function<void()>() : m_props.onBreadcrumbTap, this);
        crumb->setObjectName(QStringLiteral("breadcrumb"));
        textStyleW400(c(last ? AppColors::webBreadcrumbLastText : AppColors::webBreadcrumbText), 13).applyTo(crumb);
        m_crumbs.append(crumb);
        top->addWidget(crumb);
        if (!last) {
            top->addSpacing(kCrumbGap);
            top->addWidget(new CrumbChevron(this), 0, Qt::AlignVCenter);
            top->addSpacing(kCrumbGap);
        }
    }
    top->addStretch(1);
    lines->addLayout(top);

    if (!m_props.title.isEmpty()) {
        lines->addSpacing(kTitleGap);
        m_title = new QLabel(m_props.title, this);
        m_title->setObjectName(QStringLiteral("pageTitle"));
        textStyleW700(c(AppColors::webTitleText), 24).applyTo(m_title);
        lines->addWidget(m_title);
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addLayout(lines, 1);
    if (m_props.trailing) {
        // The header takes the trailing view over, so it is deleted with the header.
        m_props.trailing->setParent(this);
        row->addWidget(m_props.trailing, 0, Qt::AlignBottom);
    }
}

void WebPageHeader::resolveBackAction()
{
    m_back = m_props.onBack;
    // The arguments of the page being built, else the current page's; anything that is not
    // a map of the expected kinds is ignored.
    const QVariant arguments = bx::Navigation::arguments();
    if (arguments.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = arguments.toMap();
    // Either flag is enough; without one of them the action stays whatever `onBack` gave, possibly
    // none.
    if (!isTrue(map.value(QStringLiteral("show_back_to_list"))) && !isTrue(map.value(QStringLiteral("from_dashboard"))))
        return;
    const QVariant parent = map.value(QStringLiteral("parent_route"));
    // A parent route of another type is treated as absent: the action then goes back and leaves
    // the menu's active route alone.
    const QString parentRoute = parent.typeId() == QMetaType::QString ? parent.toString() : QString();
    // An explicit `onBack` wins over the action derived from the arguments.
    if (m_back)
        return;
    // The route is captured by value, so arguments that change after construction do not alter
    // what the button does. The menu's active route is set after going back.
    m_back = [parentRoute] {
        AppNavigation::back();
        if (!parentRoute.isEmpty())
            WebMenuData::activeNestedRoute.set(parentRoute);
    };
}

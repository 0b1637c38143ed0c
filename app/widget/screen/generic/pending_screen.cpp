/*
 * Builds a static placeholder page: a heading and a wrapped note at the top of a scroll area that
 * fills the widget. All widgets are made in the constructor; afterwards only the scroll position
 * and the refresh counter change.
 */
#include "app/widget/screen/generic/pending_screen.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"

#include <QCoroTask>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

PendingScreen::PendingScreen(const QString& objectName, const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
{
    setObjectName(objectName);
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The rule is tied to the object name so that the background does not cascade to the child
    // widgets; the name passed in must therefore work as a style sheet id.
    setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(objectName, QColor::fromRgba(AppColors::background).name()));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The body grows to the viewport's size, which gives the stretch below its spare height and
    // makes the note wrap to the available width.
    m_scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("pendingScreenBody"));
    body->setStyleSheet(QStringLiteral("#pendingScreenBody { background: transparent; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    auto* heading = new QLabel(title, body);
    heading->setObjectName(QStringLiteral("pendingScreenTitle"));
    textStyleW700(AppColors::color(AppColors::webTitleText), 22).applyTo(heading);
    auto* note = new QLabel(QStringLiteral("This feature is not available yet."), body);
    note->setObjectName(QStringLiteral("pendingScreenNote"));
    note->setWordWrap(true);
    textStyleW400(AppColors::color(AppColors::grey600), 14).applyTo(note);
    column->addWidget(heading);
    column->addWidget(note);
    column->addStretch();
    m_scroll->setWidget(body);
    outer->addWidget(m_scroll);
}

void PendingScreen::scrollToTop() { m_scroll->verticalScrollBar()->setValue(0); }

QCoro::Task<void> PendingScreen::refresh()
{
    // The coroutine never suspends, so the count is already raised and the task finished when the
    // caller gets it back.
    ++m_refreshes;
    co_return;
}

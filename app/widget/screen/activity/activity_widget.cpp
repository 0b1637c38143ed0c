/*
 * Draws the activity log as day groups and starts its first fetch. ActivityWidget hands the base
 * panel one ActivityDateGroupCard and a fill function, and the list reuses that card for its
 * groups through setGroup(). Each fill must therefore replace everything the previous group left
 * behind.
 */
#include "app/widget/screen/activity/activity_widget.h"

#include "app/widget/app_text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ActivityDateGroupCard::ActivityDateGroupCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("activityDayGroup"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 8);
    m_column->setSpacing(0);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("dayLabel"));
    m_header->setStyleSheet(QStringLiteral("QLabel { background: #F1F0FA; padding: 8px 16px; }"));
    textStyleW700(QColor(0x3E, 0x3C, 0x98), 12).applyTo(m_header);
    m_column->addWidget(m_header);
}

void ActivityDateGroupCard::setGroup(const ActivityCardListData& group)
{
    m_header->setText(group.dateLabel.value_or(QStringLiteral("Unknown Date")).toUpper());
    // Deleting the old container removes its entry cards and takes it out of the layout. On the
    // first fill the pointer is null and the delete does nothing.
    delete m_entries;
    m_entries = new QWidget(this);
    auto* entries = new QVBoxLayout(m_entries);
    entries->setContentsMargins(0, 4, 0, 0);
    entries->setSpacing(0);
    const QList<ActivityCardListDataActivities> list = group.activities.value_or(QList<ActivityCardListDataActivities>());
    using Card = GenericActivityCard<ActivityCardListDataActivities>;
    for (qsizetype i = 0; i < list.size(); ++i) {
        Card::Props p;
        p.entry = list.at(i);
        p.getAction = [](const ActivityCardListDataActivities& a) { return a.action; };
        p.getDescription = [](const ActivityCardListDataActivities& a) { return a.description; };
        p.getCreatedDate = [](const ActivityCardListDataActivities& a) { return a.createdDate; };
        // An entry without user info yields no name instead of reading an empty optional.
        p.getUserName = [](const ActivityCardListDataActivities& a) { return a.userInfo ? a.userInfo->username : std::nullopt; };
        p.getLoginType = [](const ActivityCardListDataActivities& a) { return a.loginType; };
        // The flags mark the ends of the day's timeline. A lone entry has both set.
        p.isFirst = i == 0;
        p.isLast = i == list.size() - 1;
        entries->addWidget(new Card(std::move(p), m_entries));
    }
    m_column->addWidget(m_entries);
    // A list's delegate paints this card without showing it again: new parts show now.
    m_entries->show();
    // Lays the new entries out now, since the card may be painted before a posted layout request
    // would be handled.
    m_column->activate();
}

QString ActivityDateGroupCard::headerText() const { return m_header->text(); }

// Counts the entry widgets in the current container, so the result follows the last setGroup() and
// is 0 before the first.
int ActivityDateGroupCard::entryCount() const { return m_entries ? int(m_entries->findChildren<GenericActivityCardView*>().size()) : 0; }

QWidget* ActivityWidgetHelper::buildDateGroupCard(const ActivityCardListData& group, QWidget* parent)
{
    auto* card = new ActivityDateGroupCard(parent);
    card->setGroup(group);
    return card;
}

QWidget* ActivityWidgetHelper::columnHeader(QWidget* parent)
{
    auto* header = new QFrame(parent);
    header->setStyleSheet(QStringLiteral("QFrame { background: #F8FAFC; border-bottom: 1px solid #E2E8F0; }"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(44, 10, 16, 10);
    row->setSpacing(12);
    // The shares divide what the margins and gaps leave: at a width of 800 that is 800 - 60 - 24 =
    // 716, giving about 179, 358 and 179.
    for (const auto& [text, share] : {std::pair{"Date", 2}, std::pair{"Activity", 4}, std::pair{"By", 2}}) {
        auto* l = new QLabel(QString::fromLatin1(text), header);
        l->setObjectName(QStringLiteral("column:") + QString::fromLatin1(text));
        // A QLabel is also a QFrame, so the header's rule would otherwise draw its border and
        // background on each label.
        l->setStyleSheet(QStringLiteral("QLabel { border: none; background: transparent; }"));
        getAppTextStyle(QColor(0x47, 0x55, 0x69), 600, 12).applyTo(l);
        row->addWidget(l, share);
    }
    return header;
}

// Only onClose is moved out of props, so the parameters are still intact when m_params copies them
// after the base is built.
ActivityWidget::ActivityWidget(Props props, bool desktop, QWidget* parent)
    : GenericActivityWidget(props.subtitle, ActivityLog::titleFor(props.endpoint), std::move(props.onClose), ActivityLog::controllerFor(props.endpoint),
                            new ActivityDateGroupCard, [](ActivityDateGroupCard* card, const ActivityCardListData& group) { card->setGroup(group); },
                            desktop, parent),
      m_params(props.params)
{
    setObjectName(QStringLiteral("activityWidget"));
    // The controller is shared by endpoint and may hold another item's parameters, so each new
    // panel sets its own and fetches again.
    if (auto* c = controller())
        bx::startDetached(c->setActivityParamsAndFetch(m_params), QStringLiteral("activity first page"));
}

#pragma once
// One entry of an activity timeline: a dot on a vertical line, the action, its description,
// the time and who did it. The line above the first dot and below the last dot of a group is
// left out. Generic over the entry: it holds the entry and a getter per value.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// What an activity entry shows, read from it by the getters.
struct ActivityCardValues {
    std::optional<QString> action, description, createdDate, userName, loginType;
};

class GenericActivityCardView : public QWidget {
    Q_OBJECT
public:
    explicit GenericActivityCardView(ActivityCardValues values, bool isFirst, bool isLast, bool showDetails = true, QWidget* parent = nullptr);

    const ActivityCardValues& values() const { return m_values; }
    bool isFirst() const { return m_isFirst; }
    bool isLast() const { return m_isLast; }
    // The action as a title: blanks trimmed, "_" as a blank, every word capitalised;
    // "Activity" for none.
    static QString actionTitle(const std::optional<QString>& action);
    // The name, else the login type capitalised, else "System".
    static QString byText(const ActivityCardValues& values);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ActivityCardValues m_values;
    bool m_isFirst;
    bool m_isLast;
};

template<typename Entry>
class GenericActivityCard : public GenericActivityCardView {
public:
    using Get = std::function<std::optional<QString>(const Entry&)>;
    struct Props {
        Entry entry{};
        Get getAction{}, getDescription{}, getCreatedDate{}, getUserName{}, getLoginType{};
        std::function<void(const Entry&)> onTap{};
        bool showDetails = true;
        bool isFirst = false;
        bool isLast = false;
    };

    explicit GenericActivityCard(Props p, QWidget* parent = nullptr)
        : GenericActivityCardView(valuesOf(p), p.isFirst, p.isLast, p.showDetails, parent)
    {
    }

    static ActivityCardValues valuesOf(const Props& p)
    {
        const auto get = [&p](const Get& g) { return g ? g(p.entry) : std::nullopt; };
        return {get(p.getAction), get(p.getDescription), get(p.getCreatedDate), get(p.getUserName), get(p.getLoginType)};
    }
};

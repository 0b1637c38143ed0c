#pragma once
// The round avatar of an employee: initials on a colour pair picked by the name, a person
// icon when there is no name, a group icon for the "all employees" entry.

#include <QWidget>
#include <optional>

class CustomEmployeeAvatar : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Empty, AllEmployees, Initials };
    struct Props {
        std::optional<QString> name{};
        qreal size = 36;
        qreal fontSize = 13;
    };

    explicit CustomEmployeeAvatar(Props props, QWidget* parent = nullptr);

    void setName(const std::optional<QString>& name);
    const Props& props() const { return m_props; }

    Kind kind() const { return kindOf(m_props.name); }
    QString initials() const { return initialsOf(m_props.name.value_or(QString())); }
    QColor backgroundColor() const;
    QColor foregroundColor() const;

    static Kind kindOf(const std::optional<QString>& name);
    // Initials of a trimmed, non-empty name.
    static QString initialsOf(const QString& name);
    // The 30-bit hash of `name` as entered (never 0); its value modulo 7 picks the colours.
    static quint32 nameHash(const QString& name);
    static int colorIndexOf(const QString& name) { return int(nameHash(name) % 7); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Props m_props;
};

#pragma once
// The small marks of the generic list card: the read-only status chip, the initials avatar and
// the vertical "DRAFT" strip. Each is a pure function of its inputs.

#include <QColor>
#include <QWidget>
#include <optional>

struct StatusColors {
    QColor bg;
    QColor text;
    QColor border;
};

// A pill with the status, each word capitalised, in the colours of its words.
class CustomStatusChip : public QWidget {
    Q_OBJECT
public:
    explicit CustomStatusChip(const QString& status, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    StatusColors colors() const { return m_colors; }

    // Every piece between single blanks with its first character upper-cased and the rest lower.
    static QString capitalizedWords(const QString& status);
    // First match on the lower-cased, trimmed status: delivered, closed, received (green),
    // process, progress (blue), pending (orange), ready (green), else grey.
    static StatusColors _getStatusColors(const QString& status);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    StatusColors m_colors;
};

// A filled circle with a name's initials.
class WebAvatarCircle : public QWidget {
    Q_OBJECT
public:
    WebAvatarCircle(const QString& name, qreal size, QWidget* parent = nullptr);

    // "?" without a non-blank character, else the first characters of the first two words.
    static QString _initials(const QString& name);
    // The palette entry of the name's hash over its UTF-16 units, the name as passed.
    static QColor _color(const QString& name);
    static quint32 nameHash(const QString& name);

    QString initials() const { return m_initials; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_initials;
    QColor m_fill;
    qreal m_size;
};

// The 30 px strip along a draft row's right edge, "DRAFT" reading from bottom to top.
class WebVerticalDraftLabel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 30;
    explicit WebVerticalDraftLabel(std::optional<qreal> borderRadius = std::nullopt, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<qreal> m_radius;
};

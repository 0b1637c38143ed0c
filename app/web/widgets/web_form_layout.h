#pragma once
// The frame of desktop forms and settings pages. On a wide window the form is centred within
// `maxWidth`, under the page header when there is a `title`; on a narrow one it takes the
// whole width, without header. Embedded (in a dialog or a split page) it is a plain surface
// with `bottomBar` at the foot only on a wide window with a title; as a page of its own it
// has `appBar` at the top and `bottomBar` as its bottom bar. Crossing the breakpoint keeps
// the form's widgets (and so what was typed and the focus).
//
// It registers a copy of the configuration beneath it with `isFormPage` and, when that has
// none, its `onBack`.

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;
class WebPageHeader;

class WebFormLayout : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QWidget* child = nullptr; // required; taken, like every view given here
        int maxWidth = 800;
        bool isEmbedded = false;
        QWidget* appBar = nullptr;
        QWidget* bottomBar = nullptr;
        std::optional<QColor> backgroundColor{};
        QString title{};
        std::optional<QStringList> breadcrumbs{};
        std::function<void()> onBack{};
        QWidget* headerTrailing = nullptr;
    };

    explicit WebFormLayout(Props props, QWidget* parent = nullptr);
    ~WebFormLayout() override;

    const Props& props() const { return m_props; }
    // Null without a title.
    WebPageHeader* pageHeader() const { return m_header; }
    // The box that centres and limits the form.
    QWidget* body() const { return m_body; }
    bool isWideArrangement() const { return m_wide; }
    QColor backgroundColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void arrange();
    void _registerShortcuts();

    Props m_props;
    WebPageHeader* m_header = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_column = nullptr;
    bool m_wide = false;
    bool m_arranged = false;
};

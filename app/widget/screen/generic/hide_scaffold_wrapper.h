#pragma once
// A page with one body for the desktop layout and a complete page of its own for narrow
// windows: from 760 px wide a plain page on the app background (#F7F6F2) around what
// `desktopBuilder` makes, below it exactly what `mobileBuilder` makes. Crossing the breakpoint
// builds the other one.
//
//   new HideScaffoldWrapper({.desktopBuilder = [](QWidget* ctx) { return new ReviewsBody(ctx); },
//                            .mobileBuilder = [](QWidget* ctx) { return new ReviewsPage(ctx); }}, this);

#include <QPointer>
#include <QWidget>

#include <functional>

class HideScaffoldWrapper : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(QWidget* context)>;
    struct Props {
        Builder desktopBuilder{};
        Builder mobileBuilder{};
    };

    explicit HideScaffoldWrapper(Props props, QWidget* parent = nullptr);

    bool showsDesktop() const { return m_desktop; }
    // What the builder made for the layout in use.
    QWidget* body() const { return m_body; }
    // The desktop page around the body; null on narrow windows.
    QWidget* desktopPage() const { return m_desktop ? m_page.data() : nullptr; }

private:
    void build();

    Props m_props;
    bool m_desktop = false;
    bool m_built = false;
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_body;
};

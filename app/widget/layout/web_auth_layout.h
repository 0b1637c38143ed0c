#pragma once
// The page frame of every sign-in screen. On a desktop window (760 logical pixels or more) a
// branded panel fills the left 45 % and the screen's form sits in the white right 55 %; on a
// narrow window the screen's own narrow page shows alone. The contents are made by the
// screen and made again when the window crosses the breakpoint (their state lives in the
// screen's controller).

#include <QWidget>

#include <functional>

class WebAuthLayout : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*()>;

    WebAuthLayout(Builder webContent, Builder mobileContent, QWidget* parent = nullptr);

    bool isDesktopLayout() const { return m_desktop; }
    // The content now shown (the form on a desktop window, the page otherwise).
    QWidget* content() const { return m_content; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* _buildWebLeftPanel();

    Builder m_webContent;
    Builder m_mobileContent;
    QWidget* m_body = nullptr;
    QWidget* m_content = nullptr;
    bool m_desktop = false;
    bool m_built = false;
};

#pragma once
// The root view: registers the controllers that live for the whole run, installs the
// "garage_access" handler and holds the root navigator, which starts at "/".

#include <QWidget>

namespace bx {
class Navigator;
}

class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(QWidget* parent = nullptr);

    bx::Navigator* navigator() const { return m_navigator; }

    static constexpr const char* kTitle = "Brontivex";

private:
    void initState();

    bx::Navigator* m_navigator = nullptr;
};

// Application-wide settings the root view applies once: locale, palette, page-free fonts.
namespace AppTheme {
void apply();
}

#pragma once
// The pieces every sign-in page is made of: the glyphs of its header tiles and buttons, the
// header (tile, title, subtitle), the white card of the desktop layout and the narrow page,
// and the one-line links under the forms.

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

enum class SignInGlyph { Smartphone, Lock, Email, MarkEmailRead, Chat, VerifiedUser, Sliders, Wrench, Category, ErrorMark, BackArrow };

QIcon signInGlyphIcon(SignInGlyph glyph, const QColor& color);

class SignInGlyphView : public QWidget {
public:
    SignInGlyphView(SignInGlyph glyph, const QColor& color, int size, QWidget* parent = nullptr);
    SignInGlyph glyph() const { return m_glyph; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SignInGlyph m_glyph;
    QColor m_color;
};

namespace SignInPage {

// A 68 x 68 rounded tile holding `glyph` in the primary colour.
QWidget* headerTile(SignInGlyph glyph, QWidget* parent);
QLabel* title(const QString& text, QWidget* parent);
QLabel* subtitle(const QString& text, QWidget* parent);
QLabel* fieldLabel(const QString& text, QWidget* parent);
QLabel* label(const QString& text, const QString& name, QWidget* parent);

// A line of plain text followed by a bold, underlined link; a click anywhere on it runs `onTap`.
QWidget* linkLine(const QString& lead, const QString& link, const QString& name, std::function<void()> onTap, QWidget* parent,
                  bool primaryLink = true);

// The desktop card: white, light-grey border, radius 24, soft shadow, content at most 450 wide.
QWidget* desktopCard(QWidget* form, std::optional<int> height);
// The narrow page: white, scrolled when short, the form at most 450 wide at the top.
QWidget* narrowPage(QWidget* form, QWidget* top = nullptr);
// The gap above the main button on a narrow page: the window's height minus `reserved`,
// held between 20 and 999, following the window.
QWidget* flexibleGap(int reserved, QWidget* parent);
// Once a run, a face a turn while `owner` lives: the icon font and the text weights the home
// paints first are loaded before it, while the user types the code.
void warmUpHomeFonts(QObject* owner);

} // namespace SignInPage

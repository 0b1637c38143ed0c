#pragma once
// The country picker: a searchable list of the country list's countries, with the popular
// ones first. A dialog 600 wide on a desktop window, a bottom sheet of 80 % of the window's
// height otherwise; it completes with the chosen country, or none when closed without one.
//
//   std::optional<Country> country = co_await showCustomCountryPicker(this, window()->size());
//
// Forms reach it through CountryInitializer::showCountryPicker once installCountryPickerSheet()
// has made it the default picker (the application does so when it starts).

#include "app/core/country/country_code_helper.h"
#include "app/core/country/country_list.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class ScrollToLoadSpinner;

// `size` is the window's size as the caller saw it; only its width is used, for the title.
QCoro::Task<std::optional<Country>> showCustomCountryPicker(QWidget* context, QSize size);

// Makes showCustomCountryPicker the picker of every CountryInitializer without its own.
void installCountryPickerSheet();

// The rows of the picker, painted in one widget (two hundred and fifty rows rebuilt on every
// keystroke would cost a widget each): section headers, countries and the empty-list text.
class CountryPickerList : public QWidget {
    Q_OBJECT
public:
    explicit CountryPickerList(QWidget* parent = nullptr);

    void setRows(std::vector<CountryPickerRow> rows);
    const std::vector<CountryPickerRow>& rows() const { return m_rows; }
    void setOnChoose(std::function<void(const Country&)> onChoose) { m_onChoose = std::move(onChoose); }

    QRect rowRect(int index) const;
    // The row under `point`, or -1.
    int rowAt(QPoint point) const;
    // The index of the first row showing `code`, or -1.
    int indexOfCountry(const QString& code) const;

    // The keyboard's highlight: a country row or -1. Moving wraps at both ends.
    int highlight() const { return m_highlight; }
    void moveHighlight(int step);
    // Chooses the highlighted country; false when none is highlighted.
    bool chooseHighlighted();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

    static constexpr int kHeaderHeight = 32;
    static constexpr int kRowHeight = 52;
    static constexpr int kMessageHeight = 120;
    static constexpr int kPaddingX = 20;
    static constexpr QSize kFlagSize{24, 16};
    static constexpr qreal kFlagRadius = 2;
    static constexpr int kFlagGap = 12;
    static constexpr int kCodeWidth = 52;
    static constexpr int kCodeGap = 8;

signals:
    void highlightMoved(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int heightOf(const CountryPickerRow& row) const;
    void choose(int index);

    std::vector<CountryPickerRow> m_rows;
    std::vector<int> m_tops; // top of each row, and the total height last
    int m_highlight = -1;
    int m_hover = -1;
    int m_pressed = -1;
    std::function<void(const Country&)> m_onChoose;
};

class CustomCountryPickerSheet : public QWidget {
    Q_OBJECT
public:
    struct Props {
        // The caller's window size (the title's size follows its width).
        QSize size{};
        // A bottom sheet (drag handle, top corners round) rather than a dialog.
        bool bottomSheet = false;
        // The country list; a throw counts as a list that failed to load. None: CountryList::all().
        std::function<std::vector<Country>()> loadCountries{};
    };

    static constexpr int kDesktopWidth = 600;
    static constexpr qreal kHeightFactor = 0.8;
    static constexpr qreal kCornerRadius = 16;
    static constexpr qreal kTitleSizeFactor = 0.052;
    static constexpr qreal kTitleMinSize = 16;
    static constexpr qreal kTitleMaxSize = 24;
    // Room the dialog launcher keeps above and below a dialog.
    static constexpr int kDialogMarginY = 48;

    explicit CustomCountryPickerSheet(Props props, QWidget* parent = nullptr);

    bool isLoading() const { return _isLoading; }
    const CountryPickerModel& model() const { return m_model; }

    QLabel* titleLabel() const { return m_title; }
    QWidget* closeButton() const { return m_close; }
    QWidget* dragHandle() const { return m_handle; }
    QLineEdit* searchInput() const { return _searchController; }
    CountryPickerList* list() const { return m_list; }
    QScrollArea* scrollArea() const { return m_scroll; }
    ScrollToLoadSpinner* spinner() const { return m_spinner; }

    // The title's size in logical pixels.
    qreal titleSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadCountries();
    void _filterCountries(const QString& text);
    void fitToWindow();
    void closeWith(const std::optional<Country>& country);

    Props m_props;
    CountryPickerModel m_model{std::vector<Country>{}};
    bool _isLoading = true;
    bool m_loadStarted = false;
    QPointer<QWidget> m_window;

    QWidget* m_handle = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_close = nullptr;
    QLineEdit* _searchController = nullptr;
    ScrollToLoadSpinner* m_spinner = nullptr;
    QScrollArea* m_scroll = nullptr;
    CountryPickerList* m_list = nullptr;
};

#pragma once
// Asks where a picture comes from: "Camera", "Gallery" and, where documents are allowed,
// "PDF". It only chooses: it closes itself and then runs the caller's action for the choice.
// The back action leaves it open; its close button and the options lead out.

#include <QWidget>
#include <functional>

class KeyboardFocusHelper;

class GenericImagePickerBottomSheet : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        bool allowPdf = false;
        std::function<void()> onCamera{};
        std::function<void()> onGallery{};
        std::function<void()> onPdfSelected{};
    };
    static constexpr int kDesktopWidth = 400;

    GenericImagePickerBottomSheet(Props props, bool desktop, QWidget* parent = nullptr);

    // The option labels in order.
    QStringList optionLabels() const;
    // Closes the sheet with the choice; its opener runs the action once the sheet is gone.
    void choose(const QString& option);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Props m_props;
    bool m_desktop;
    QStringList m_options;
};

// Opens the sheet (a 400-wide dialog on the desktop layout, else a bottom sheet) without
// waiting for it.
void showGenericImagePickerBottomSheet(QWidget* context, std::function<void()> onCamera, std::function<void()> onGallery, bool allowPdf,
                                       const QString& title, std::function<void()> onPdfSelected = {});

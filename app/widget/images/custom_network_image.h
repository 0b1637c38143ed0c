#pragma once
// An image at a web address, drawn with a fit into its size, with a fallback while it loads
// or when it cannot be had. Addresses that are not http(s) are never fetched, and the
// session's credentials never go to the image host. Loaded images are kept for the run.

#include <QPixmap>
#include <QWidget>

#include <functional>

class CustomNetworkImage : public QWidget {
    Q_OBJECT
public:
    enum class Fit { Cover, Contain };
    struct Props {
        QString url{};
        Fit fit = Fit::Cover;
        // Made once; shown while loading and after a failure.
        std::function<QWidget*()> fallback{};
    };

    explicit CustomNetworkImage(Props props, QWidget* parent = nullptr);

    bool isLoaded() const { return !m_pixmap.isNull(); }
    QWidget* fallbackWidget() const { return m_fallback; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _show(const QPixmap& pixmap);

    Props m_props;
    QPixmap m_pixmap;
    QWidget* m_fallback = nullptr;
};

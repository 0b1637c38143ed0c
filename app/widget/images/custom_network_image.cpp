/*
 * Draws a web image with the help of two tables shared by all instances, loaded pixmaps and failed
 * addresses, both keyed by the trimmed address. The constructor decides once what happens: a
 * cached image is shown at once, a failed or non-web address leaves the fallback, and the rest
 * start a download that ends in _show().
 */
#include "app/widget/images/custom_network_image.h"

#include "app/api/server_download.h"
#include "platform/state/async.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QSet>

namespace {

QHash<QString, QPixmap>& cache()
{
    static QHash<QString, QPixmap> loaded;
    return loaded;
}

QSet<QString>& failed()
{
    static QSet<QString> addresses;
    return addresses;
}

} // namespace

CustomNetworkImage::CustomNetworkImage(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("customNetworkImage"));
    if (m_props.fallback) {
        m_fallback = m_props.fallback();
        if (m_fallback)
            m_fallback->setParent(this);
    }
    const QString address = m_props.url.trimmed();
    const bool remote = address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://"));
    // An empty address fails the prefix test too, so it ends here with the fallback showing.
    if (!remote || failed().contains(address))
        return;
    if (cache().contains(address)) {
        _show(cache().value(address));
        return;
    }
    bx::startDetached([](QString address, CustomNetworkImage* self) -> QCoro::Task<void> {
        const DownloadResult reply = co_await serverDownload(self, {.url = address, .withoutHeaders = {QStringLiteral("Authorization")}});
        if (reply.transportFailed())
            co_return; // tried again the next time the image is shown
        QPixmap pixmap;
        // An error reply or bytes that do not decode mark the address as failed for the rest of
        // the run, unlike the transport failure above.
        if (!reply.ok() || !pixmap.loadFromData(reply.bytes())) {
            failed().insert(address);
            co_return;
        }
        cache().insert(address, pixmap);
        self->_show(pixmap);
    }(address, this), QStringLiteral("network image"));
}

void CustomNetworkImage::_show(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    if (m_fallback)
        m_fallback->hide();
    update();
}

void CustomNetworkImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The fallback is in no layout, so its size has to follow by hand.
    if (m_fallback)
        m_fallback->setGeometry(rect());
}

void CustomNetworkImage::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 200x100 image in a 100x100 widget stays 200x100 for Cover and is drawn at x = -50, cutting
    // both sides. Contain makes it 100x50, drawn at y = 25.
    const Qt::AspectRatioMode mode = m_props.fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    const QPixmap scaled = m_pixmap.scaled(size(), mode, Qt::SmoothTransformation);
    p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

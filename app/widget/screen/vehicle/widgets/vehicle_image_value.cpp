/*
 * Converts pictures to text values and text values to widgets. On the way in, a picture is limited
 * to kMaxSide, put onto white where it has alpha, and written as base64 JPEG behind kPrefix. On
 * the way out, a value is taken as empty, a web address, an inline picture or unusable, and each
 * case ends in a square widget of the requested side.
 */
#include "app/widget/screen/vehicle/widgets/vehicle_image_value.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/images/custom_network_image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QVBoxLayout>

namespace vehicle_image {

namespace {

// A picture drawn to cover its box, cut at the sides that overflow.
class CoverImage : public QWidget {
public:
    CoverImage(QImage image, QWidget* parent) : QWidget(parent), m_image(std::move(image)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF box = size();
        // Scales until the box is covered and centres the result: a 400 x 300 picture in an 80 x
        // 80 box becomes about 107 x 80 and starts at x = -13, so some 13 pixels are cut on either
        // side.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(box, Qt::KeepAspectRatioByExpanding);
        const QRectF target((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2, scaled.width(), scaled.height());
        painter.setClipRect(rect());
        painter.drawImage(target, m_image);
    }

private:
    QImage m_image;
};

QWidget* markBox(const QString& icon, const QString& name, int side, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    box->setPalette(p);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new MaterialIconView(icon, QColor(0x9E, 0x9E, 0x9E), std::max(16, side / 3), box), 0, Qt::AlignCenter);
    return box;
}

std::optional<QImage> decodeBase64(const QString& text)
{
    // Strict on purpose: by default Qt skips characters that are not base64, and ordinary text
    // would then decode to some bytes.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    QImage image;
    if (!image.loadFromData(decoded.decoded))
        return std::nullopt;
    return image;
}

bool isAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

} // namespace

std::optional<QString> fromImage(QImage image)
{
    if (image.isNull())
        return std::nullopt;
    // Only ever shrinks; smaller pictures keep their size.
    if (std::max(image.width(), image.height()) > kMaxSide)
        image = image.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG has no alpha: a transparent picture goes onto white, not black.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", kJpegQuality))
        return std::nullopt;
    return QString::fromLatin1(kPrefix) + QString::fromLatin1(bytes.toBase64());
}

std::optional<QString> fromFile(const QString& path)
{
    QImageReader reader(path);
    // Turns the pixels as the file's orientation entry says, as the picture is encoded anew
    // afterwards.
    reader.setAutoTransform(true);
    // Very large files are scaled while they are read rather than after.
    const QSize full = reader.size();
    // Where the format does not tell its size beforehand, the picture is read in full and
    // fromImage() shrinks it. The limit is a square, so a quarter turn cannot exceed it.
    if (full.isValid() && std::max(full.width(), full.height()) > kMaxSide)
        reader.setScaledSize(full.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio));
    // A failed read gives a null image, which fromImage() turns into no value.
    return fromImage(reader.read());
}

bool isWebAddress(const QString& value)
{
    const QString t = value.trimmed();
    return t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) || t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

std::optional<QImage> decodeInline(const QString& value)
{
    const QString t = value.trimmed();
    // Other characters are refused before toLatin1() could replace them.
    if (t.isEmpty() || isWebAddress(t) || !isAscii(t))
        return std::nullopt;
    // Without a comma, lastIndexOf() gives -1 and the whole text is passed on, which the strict
    // decoder refuses because of its colon.
    if (t.startsWith(QLatin1String("data:image")))
        return decodeBase64(t.mid(t.lastIndexOf(QLatin1Char(',')) + 1));
    return decodeBase64(t);
}

QWidget* buildImageWidget(const QString& value, int side, QWidget* parent)
{
    const QString t = value.trimmed();
    QWidget* shown = nullptr;
    if (t.isEmpty()) {
        shown = markBox(QStringLiteral("image"), QStringLiteral("emptyImage"), side, parent);
    } else if (isWebAddress(t)) {
        // The fallback box is made without a parent, as it is created later on request.
        auto* image = new CustomNetworkImage({.url = t, .fit = CustomNetworkImage::Fit::Cover, .fallback = [side] {
                                                  return markBox(QStringLiteral("broken_image"), QStringLiteral("brokenImage"), side, nullptr);
                                              }},
                                             parent);
        image->setObjectName(QStringLiteral("networkImage"));
        shown = image;
    } else if (const std::optional<QImage> decoded = decodeInline(t)) {
        shown = new CoverImage(*decoded, parent);
        shown->setObjectName(QStringLiteral("inlineImage"));
    } else {
        // Neither an address of the web nor a picture: nothing is read from anywhere.
        shown = markBox(QStringLiteral("broken_image"), QStringLiteral("brokenImage"), side, parent);
    }
    // Applied to every case, so callers can rely on the size whatever the value holds.
    shown->setFixedSize(side, side);
    return shown;
}

} // namespace vehicle_image

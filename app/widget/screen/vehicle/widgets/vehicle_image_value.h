#pragma once
// The text that stands for one image of a vehicle: a picked file is re-encoded as a JPEG at
// quality 85, first scaled to at most kMaxSide on its longer side, and held as
// "data:image/jpeg;base64," + Base64 (no line breaks), so the prefix is true whatever the file
// was and many photos stay small enough for one request. A loaded vehicle brings the server's
// texts. The preview shows http(s) addresses, data URLs and bare strict Base64; anything else
// (a file or relative address among them) is the broken-image mark and is never read.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class QWidget;

namespace vehicle_image {

inline constexpr int kMaxSide = 1920;
inline constexpr int kJpegQuality = 85;
inline constexpr char kPrefix[] = "data:image/jpeg;base64,";

// None when the file cannot be read as an image.
std::optional<QString> fromFile(const QString& path);
std::optional<QString> fromImage(QImage image);
// The decoded picture of a data URL or bare Base64 value; none for an address or a bad value.
std::optional<QImage> decodeInline(const QString& value);
bool isWebAddress(const QString& value);

// A preview of `value` covering `side` x `side`.
QWidget* buildImageWidget(const QString& value, int side, QWidget* parent = nullptr);

} // namespace vehicle_image

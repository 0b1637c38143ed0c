#pragma once
// Choosing a local file for a photo or a document slot. The system's file dialog by default;
// tests install their own picker.

#include <QCoro/QCoroFwd>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

enum class PickKind { Image, Pdf };

class FilePickHelper {
public:
    using Picker = std::function<QCoro::Task<std::optional<QString>>(QWidget* context, PickKind kind)>;

    // The chosen file's path, or none when the dialog was closed without one.
    static QCoro::Task<std::optional<QString>> pick(QWidget* context, PickKind kind);
    // Installs `picker` (empty: the file dialog) and returns the previous one.
    static Picker setPicker(Picker picker);

    // Several images at once (the gallery), in the order chosen; empty when closed without any.
    using ManyPicker = std::function<QCoro::Task<QStringList>(QWidget* context)>;
    static QCoro::Task<QStringList> pickImages(QWidget* context);
    static ManyPicker setManyPicker(ManyPicker picker);
};

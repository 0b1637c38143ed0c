/*
 * Hands out files chosen by the user, through an installed picker if there is one and the system
 * dialog otherwise. The single and the multiple pick each have their own replaceable function,
 * held in a static that starts empty, and an empty function means the dialog.
 */
#include "app/widget/images/file_pick_helper.h"

#include <QCoroTask>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

namespace {

// Returned by reference because setPicker() swaps the stored function in place.
FilePickHelper::Picker& installed()
{
    static FilePickHelper::Picker picker;
    return picker;
}

QCoro::Task<std::optional<QString>> fromDialog(QWidget* context, PickKind kind)
{
    const QString filter = kind == PickKind::Image ? QStringLiteral("Images (*.jpg *.jpeg *.png *.webp)") : QStringLiteral("PDF documents (*.pdf)");
    const QString title = kind == PickKind::Image ? QStringLiteral("Choose an image") : QStringLiteral("Choose a PDF");
    // The static dialog call blocks until it is closed, so this task does not suspend. It returns
    // an empty path on cancel, which becomes nullopt below.
    const QString path = QFileDialog::getOpenFileName(context ? context->window() : nullptr, title,
                                                      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), filter);
    co_return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

FilePickHelper::ManyPicker& installedMany()
{
    static FilePickHelper::ManyPicker picker;
    return picker;
}

QCoro::Task<QStringList> manyFromDialog(QWidget* context)
{
    co_return QFileDialog::getOpenFileNames(context ? context->window() : nullptr, QStringLiteral("Choose images"),
                                            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                            QStringLiteral("Images (*.jpg *.jpeg *.png *.webp)"));
}

} // namespace

QCoro::Task<std::optional<QString>> FilePickHelper::pick(QWidget* context, PickKind kind)
{
    if (installed())
        return installed()(context, kind);
    return fromDialog(context, kind);
}

// The previous picker comes back to the caller, so a test can put it back when it is done.
FilePickHelper::Picker FilePickHelper::setPicker(Picker picker) { return std::exchange(installed(), std::move(picker)); }

QCoro::Task<QStringList> FilePickHelper::pickImages(QWidget* context)
{
    if (installedMany())
        return installedMany()(context);
    return manyFromDialog(context);
}

FilePickHelper::ManyPicker FilePickHelper::setManyPicker(ManyPicker picker) { return std::exchange(installedMany(), std::move(picker)); }

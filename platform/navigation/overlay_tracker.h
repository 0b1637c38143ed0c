#pragma once
// Which dialogs, bottom sheets and toasts are open, newest last, so that back handling can
// close the top one first and callers can await what an overlay was closed with.
//
//   auto& overlays = bx::OverlayTracker::instance();
//   const auto id = overlays.open(bx::OverlayKind::Dialog, dialog);
//   QVariant answer = co_await overlays.result(id);   // ask before it closes
//   ... overlays.close(dialog, true);                  // from the dialog's "Exit" button
//
// Closing removes the entry first, then runs the overlay's closer (by default: hide it and
// delete it later), then completes its result. An overlay widget destroyed elsewhere drops
// out with an empty result.

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QCoroTask>
#include <functional>
#include <vector>

#include "platform/state/async.h"

class QWidget;

namespace bx {

enum class OverlayKind { Dialog, BottomSheet, Toast };

class OverlayTracker : public QObject {
    Q_OBJECT
public:
    using Id = quint64;
    using Closer = std::function<void(QWidget* widget, const QVariant& result)>;

    static OverlayTracker& instance();

    // Records `widget` as open. `closer` replaces the default closing.
    Id open(OverlayKind kind, QWidget* widget, Closer closer = {});
    // Close one overlay with `result`; false when it is not open.
    bool close(Id id, const QVariant& result = {});
    bool close(QWidget* widget, const QVariant& result = {});
    // Closes the newest dialog or bottom sheet (toasts stay); false when none is open.
    bool closeTop(const QVariant& result = {});
    // Closes the newest toast; false when none is showing.
    bool closeTopToast();
    // Closes every overlay of `kind`, newest first; returns how many.
    int closeAll(OverlayKind kind);

    // Completes with the value the overlay is closed with (empty when it is closed without
    // one, or already closed, or unknown).
    QCoro::Task<QVariant> result(Id id) const;

    int openCount() const;
    int openCount(OverlayKind kind) const;
    bool isDialogOpen() const { return openCount(OverlayKind::Dialog) > 0; }
    bool isBottomSheetOpen() const { return openCount(OverlayKind::BottomSheet) > 0; }
    bool isToastOpen() const { return openCount(OverlayKind::Toast) > 0; }
    bool isOpen(Id id) const;

signals:
    void changed();

private:
    OverlayTracker() = default;

    struct Entry {
        Id id;
        OverlayKind kind;
        QPointer<QWidget> widget;
        Closer closer;
        Completer<QVariant> result;
        QMetaObject::Connection watch;
    };
    bool closeAt(std::size_t index, const QVariant& result);
    void dropDestroyed(Id id);

    std::vector<Entry> m_entries;
    Id m_next = 1;
};

} // namespace bx

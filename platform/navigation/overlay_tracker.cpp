/*
 * Keeps one process-wide list of open overlays, oldest at the front, and takes each entry out
 * once, either through a close call or through the widget's destroyed signal. The close functions
 * only choose an index, and closeAt does the removal, the closing and the completion of the
 * result. An awaiting caller must ask for the result while the entry is still listed.
 */
#include "platform/navigation/overlay_tracker.h"

#include "platform/log.h"

#include <QWidget>
#include <algorithm>

namespace bx {

OverlayTracker& OverlayTracker::instance()
{
    static OverlayTracker tracker;
    return tracker;
}

OverlayTracker::Id OverlayTracker::open(OverlayKind kind, QWidget* widget, Closer closer)
{
    // Ids count up from 1 and are not reused, so a late close with an old id finds nothing instead
    // of hitting a newer overlay.
    const Id id = m_next++;
    Entry entry{id, kind, widget, std::move(closer), {}, {}};
    if (widget)
        entry.watch = connect(widget, &QObject::destroyed, this, [this, id] { dropDestroyed(id); });
    m_entries.push_back(std::move(entry));
    emit changed();
    return id;
}

bool OverlayTracker::closeAt(std::size_t index, const QVariant& result)
{
    // Taken out before the closer runs, so a closer that closes the same overlay again finds no
    // entry and the result completes once.
    Entry entry = std::move(m_entries[index]);
    m_entries.erase(m_entries.begin() + qsizetype(index));
    disconnect(entry.watch);
    // The widget may already be gone; the closer is then skipped, but the result still completes.
    if (QWidget* w = entry.widget.data()) {
        if (entry.closer) {
            entry.closer(w, result);
        } else {
            w->hide();
            w->deleteLater();
        }
    }
    emit changed();
    entry.result.complete(result);
    return true;
}

bool OverlayTracker::close(Id id, const QVariant& result)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == id)
            return closeAt(i, result);
    }
    return false;
}

bool OverlayTracker::close(QWidget* widget, const QVariant& result)
{
    // Searched from the newest, so a widget recorded twice closes its latest entry first.
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        if (widget && m_entries[i].widget == widget)
            return closeAt(i, result);
    }
    return false;
}

bool OverlayTracker::closeTop(const QVariant& result)
{
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        if (m_entries[i].kind != OverlayKind::Toast)
            return closeAt(i, result);
    }
    return false;
}

bool OverlayTracker::closeTopToast()
{
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        if (m_entries[i].kind == OverlayKind::Toast)
            return closeAt(i, {});
    }
    return false;
}

int OverlayTracker::closeAll(OverlayKind kind)
{
    int closed = 0;
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        // A closer may close others; stay within bounds.
        if (i < m_entries.size() && m_entries[i].kind == kind) {
            closeAt(i, {});
            ++closed;
        }
    }
    return closed;
}

QCoro::Task<QVariant> OverlayTracker::result(Id id) const
{
    for (const Entry& e : m_entries) {
        if (e.id == id)
            return e.result.future();
    }
    // An already completed result, so that awaiting an unknown id does not hang.
    Completer<QVariant> none;
    none.complete({});
    return none.future();
}

int OverlayTracker::openCount() const { return int(m_entries.size()); }

int OverlayTracker::openCount(OverlayKind kind) const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [kind](const Entry& e) { return e.kind == kind; }));
}

bool OverlayTracker::isOpen(Id id) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
}

void OverlayTracker::dropDestroyed(Id id)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id != id)
            continue;
        // The widget is being destroyed, so its closer must not run.
        Entry entry = std::move(m_entries[i]);
        m_entries.erase(m_entries.begin() + qsizetype(i));
        emit changed();
        entry.result.complete({});
        return;
    }
}

} // namespace bx

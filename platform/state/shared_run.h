#pragma once
// One run of a load that callers arriving while it goes share instead of starting their own:
//
//   if (m_load) { co_await m_load.join(this); co_return; }   // wait for the running one
//   const auto run = m_load.start();                          // else run it; waiters resume
//   co_await load();                                          // when `run` goes, however it ends

#include "platform/state/async.h"

#include <QObject>
#include <memory>

namespace bx {

class SharedRun {
    using Done = std::shared_ptr<Completer<bool>>;

public:
    SharedRun() = default;
    SharedRun(const SharedRun&) = delete;
    SharedRun& operator=(const SharedRun&) = delete;
    // Whoever still waits resumes, and unwinds when its owner went with this.
    ~SharedRun()
    {
        if (const Done done = std::exchange(*m_slot, nullptr))
            done->complete(false);
    }

    // A run is going.
    explicit operator bool() const { return bool(*m_slot); }

    // Waits for the running run's end; unwinds (OwnerGone) once `owner` is gone.
    QCoro::Task<bool> join(QObject* owner) const { return ownedBy(owner, (*m_slot)->future()); }

    // Marks a run going until the returned Run goes; a newer start takes over the slot.
    class Run {
    public:
        Run(std::weak_ptr<Done> slot, Done done) : m_slot(std::move(slot)), m_done(std::move(done)) {}
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        ~Run()
        {
            if (const auto slot = m_slot.lock(); slot && *slot == m_done)
                slot->reset();
            m_done->complete(true);
        }

    private:
        std::weak_ptr<Done> m_slot;
        Done m_done;
    };
    [[nodiscard]] Run start()
    {
        *m_slot = std::make_shared<Completer<bool>>();
        return Run(m_slot, *m_slot);
    }

    // Later callers no longer join the running run (it still ends its own waiters).
    void forget() { m_slot->reset(); }

private:
    std::shared_ptr<Done> m_slot = std::make_shared<Done>();
};

} // namespace bx

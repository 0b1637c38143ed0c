#pragma once
// Work that must not run inside the step that asks for it: a field getter called while a
// screen is being built writes its text once that build is over. Jobs run in the order they
// were queued, from one zero-time timer on bx::Clock::instance(); a job whose owner is gone by
// then is dropped.
//
//   bx::afterFrame(this, [field, text] { field->setText(text); });

#include <functional>

class QObject;

namespace bx {

void afterFrame(const QObject* owner, std::function<void()> job);

} // namespace bx

#pragma once
// Input for the tests of sheets and dialogs over the feedback kit's sample window: taps that
// the window delivers to whatever lies under the point, and a settle of layouts and events.

#include "tests/widget_fields/fields_test_support.h"

namespace overlay_test {

inline void settle() { fields_test::Page::settle(); }

// The fields kit's tap: one function, so test files that use both kits can share a unity batch.
using fields_test::tap;

} // namespace overlay_test

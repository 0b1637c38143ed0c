/*
 * Keeps a nesting count in which surplus enables are ignored.
 */
#include "app/widget/dialog/iframe_pointer_helper.h"

void IframePointerHelper::disablePointerEvents() { ++_disableCount; }

void IframePointerHelper::enablePointerEvents()
{
    if (_disableCount > 0)
        --_disableCount;
}

#pragma once
// Large heap blocks (a long list's rows, a reply's buffer) go back to the system when they are
// freed. Left to itself, glibc raises its threshold for mapping a block each time a large one
// is freed, and a list that grows page by page then leaves each older copy of its rows in the
// heap: with 1,000 job cards that was 4 MiB of resident memory holding nothing.

#if defined(__GLIBC__)
#include <malloc.h>
#endif

inline void releaseLargeBlocksToTheSystem()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

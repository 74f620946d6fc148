#pragma once
// A conversion holds millions of small entries. Touching their memory costs one page fault per
// 4 KiB page, which on some machines (virtual ones above all) takes longer than everything else
// the run does; with transparent huge pages it is one fault per 2 MiB. The C library gives its
// heap huge pages when its tunable glibc.malloc.hugetlb is set, and reads tunables only when a
// program starts: so the program starts itself once more with the tunable added to
// GLIBC_TUNABLES. Nothing happens when the tunable is there already or the restart fails, and
// a system whose huge pages are off simply ignores it.
namespace tv {

// Call early in main, before the toolkit starts; returns only when no restart happened.
void RestartWithHugePageHeap(char** argv);

} // namespace tv

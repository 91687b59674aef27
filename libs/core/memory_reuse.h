// The process's allocator set to keep the memory that a command frees for the next one.
#pragma once

namespace qm {

// Every call builds and frees its answer anew (a P2 projection takes some megabytes), and by default the C
// library hands large blocks and a large free heap top back to the system, so that each call touches fresh
// pages and pays a page fault for every 4 KiB of them, which costs more than the work itself on a busy
// machine. Kept, the same pages serve call after call. For the program's entry points and its benches;
// called once, before the first command.
void keep_freed_memory_for_reuse();

}  // namespace qm

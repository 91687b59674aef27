// The process's answer to a write past the file-size limit (`ulimit -f`).
#pragma once

namespace qm {

// By default such a write raises SIGXFSZ, which ends the process mid-write and leaves a partial file. Ignored,
// the write fails with EFBIG and is refused like a full disk. For the program's entry points, at their start.
void fail_writes_past_the_file_size_limit();

}  // namespace qm

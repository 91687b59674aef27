/*
 * Changes the signal's handling for the whole process, not per file.
 */
#include "core/file_size_limit.h"

#include <signal.h>

namespace qm {

void fail_writes_past_the_file_size_limit() { signal(SIGXFSZ, SIG_IGN); }

}  // namespace qm

#pragma once
// The memory this process holds, as the kernel counts it.

namespace wexo::bench {

// A field of /proc/self/status in megabytes ("VmRSS:" resident now, "VmHWM:" the peak); 0 when
// it cannot be read.
double statusMb(const char* field);

} // namespace wexo::bench

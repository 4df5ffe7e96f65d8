/*
 * Opens an instruction counter for the constructing thread and reads it on demand, with the
 * calling thread's CPU clock when no counter could be opened; both are running totals, so a cost
 * is the difference of two readings.
 */
#include "thread_cost.h"

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

namespace wexo::bench {

ThreadCost::ThreadCost()
{
    perf_event_attr attr;
    std::memset(&attr, 0, sizeof attr);
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof attr;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    fd_ = int(::syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));   // this thread, any processor
}

ThreadCost::~ThreadCost()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::uint64_t ThreadCost::now() const
{
    if (fd_ >= 0) {
        std::uint64_t count = 0;
        if (::read(fd_, &count, sizeof count) == ssize_t(sizeof count))
            return count;
    }
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // 2 s and 5 ns become 2000000005.
    return std::uint64_t(t.tv_sec) * 1000000000u + std::uint64_t(t.tv_nsec);
}

} // namespace wexo::bench

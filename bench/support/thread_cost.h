#pragma once
// What a stretch of the calling thread's work costs.
#include <cstdint>

namespace wexo::bench {

// Counts the instructions the calling thread runs in user space (the processor's counter, through
// perf_event_open); where the system offers no such counter (a virtual machine, a locked-down
// kernel, valgrind), the thread's CPU time in nanoseconds instead. A benchmark reads it before
// and after each stretch and says which of the two it counted.
class ThreadCost {
public:
    ThreadCost();
    ~ThreadCost();
    ThreadCost(const ThreadCost&) = delete;
    ThreadCost& operator=(const ThreadCost&) = delete;

    bool countsInstructions() const { return fd_ >= 0; }
    // The count so far: instructions, or nanoseconds of CPU time.
    std::uint64_t now() const;
    // What now() counts, for a report: "instructions" or "ns CPU time".
    const char* unit() const { return countsInstructions() ? "instructions" : "ns CPU time"; }

private:
    int fd_ = -1;
};

} // namespace wexo::bench

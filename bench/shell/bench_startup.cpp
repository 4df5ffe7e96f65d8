// Start-up of the program until the main window is first shown and painted, against a bare Qt
// Widgets window, each started as its own process, alternately. Prints, for both, the median time
// from starting the process to its end (it ends right after the first paint) and the median of
// its peak resident memory (taken by the kernel at its end), with the ratios.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct Run {
    double ms = -1;
    double megabytes = 0;   // peak resident set size
};

// Starts `program` with the benchmark's environment and waits for it; wait4() hands back the
// process's own resource use, so its peak memory is known without asking the process.
Run runOnce(const char* program)
{
    char* argv[] = {const_cast<char*>(program), nullptr};
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "%s could not be started\n", program);
        return {};
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly\n", program);
        return {};
    }
    Run r;
    r.ms = timer.nsecsElapsed() / 1e6;
    r.megabytes = usage.ru_maxrss / 1024.0;   // kilobytes on Linux
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QTemporaryDir home;
    setenv("WEXO_HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("WEXO_EXIT_AFTER_SHOW", "1", 1);
    const char* appExe = WEXO_APP_EXE;
    const char* bareExe = BARE_WINDOW_EXE;

    // One warm-up each: disk caches, and the program's database is created on its first start.
    if (runOnce(appExe).ms < 0 || runOnce(bareExe).ms < 0)
        return 1;
    std::vector<double> programMs, bareMs, programMb, bareMb;
    for (int i = 0; i < runs; ++i) {
        const Run a = runOnce(appExe);
        const Run b = runOnce(bareExe);
        if (a.ms < 0 || b.ms < 0)
            return 1;
        programMs.push_back(a.ms);
        bareMs.push_back(b.ms);
        programMb.push_back(a.megabytes);
        bareMb.push_back(b.megabytes);
    }
    const double tp = median(programMs), tb = median(bareMs);
    const double mp = median(programMb), mb = median(bareMb);
    std::printf("runs: %d each\n", runs);
    std::printf("time to the first paint\n");
    std::printf("  program main window: median %.1f ms (min %.1f)\n", tp, minimum(programMs));
    std::printf("  bare Qt window:      median %.1f ms (min %.1f)\n", tb, minimum(bareMs));
    std::printf("  ratio: %.2fx (goal at most 1.20x)\n", tp / tb);
    std::printf("peak resident memory at the first paint\n");
    std::printf("  program main window: median %.1f MB (min %.1f)\n", mp, minimum(programMb));
    std::printf("  bare Qt window:      median %.1f MB (min %.1f)\n", mb, minimum(bareMb));
    std::printf("  ratio: %.2fx\n", mp / mb);
    return 0;
}

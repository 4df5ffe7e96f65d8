// Start-up of the program until the main window is first shown and painted, against a bare Qt
// Widgets window, each started as its own process. Prints the medians and their ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double runOnce(const QString& program, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    p.start(program, {});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s did not end cleanly\n", qPrintable(program));
        return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WEXO_HOME"), home.path());
    env.insert(QStringLiteral("WEXO_EXIT_AFTER_SHOW"), QStringLiteral("1"));
    const QString appExe = QStringLiteral(WEXO_APP_EXE);
    const QString bareExe = QStringLiteral(BARE_WINDOW_EXE);

    // One warm-up each: disk caches, and the program's database is created on its first start.
    if (runOnce(appExe, env) < 0 || runOnce(bareExe, env) < 0)
        return 1;
    std::vector<double> program, bare;
    for (int i = 0; i < runs; ++i) {
        const double a = runOnce(appExe, env);
        const double b = runOnce(bareExe, env);
        if (a < 0 || b < 0)
            return 1;
        program.push_back(a);
        bare.push_back(b);
    }
    const double mp = median(program), mb = median(bare);
    std::printf("runs: %d each\nprogram main window: median %.1f ms (min %.1f)\n", runs, mp,
                *std::min_element(program.begin(), program.end()));
    std::printf("bare Qt window:      median %.1f ms (min %.1f)\n", mb, *std::min_element(bare.begin(), bare.end()));
    std::printf("ratio: %.2fx (goal at most 1.3x)\n", mp / mb);
    return 0;
}

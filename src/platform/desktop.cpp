/*
 * Hands out the installed desktop or else the real one, which passes web addresses to the browser
 * and launches a calculator.
 */
#include "platform/desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace wexo {
namespace {
SystemDesktop realDesktop;
Desktop* installed = nullptr;
}

Desktop& desktop() { return installed ? *installed : realDesktop; }
void setDesktop(Desktop* d) { installed = d; }

bool SystemDesktop::openAddress(const QString& address)
{
    // A bare host name gains the http scheme here and so passes the test below; a local file's
    // path becomes a file URL and is refused.
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return false;
    return QDesktopServices::openUrl(url);
}

QStringList SystemDesktop::calculatorCandidates()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
            QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

bool SystemDesktop::startCalculator()
{
    for (const QString& name : calculatorCandidates()) {
        const QString exe = QStandardPaths::findExecutable(name);
        // The search ends at the first program found, even when starting it then fails.
        if (!exe.isEmpty())
            return QProcess::startDetached(exe, {});
    }
    return false;
}

} // namespace wexo

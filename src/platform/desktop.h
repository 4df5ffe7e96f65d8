#pragma once
#include <QString>
#include <QStringList>

namespace wexo {

// What the program asks of the desktop: open a web address in the browser, start a calculator.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openAddress(const QString& address) = 0;
    virtual bool startCalculator() = 0;
};

Desktop& desktop();
void setDesktop(Desktop* d); // nullptr restores the real desktop

class SystemDesktop final : public Desktop {
public:
    bool openAddress(const QString& address) override;
    // Starts the first common desktop calculator found on PATH.
    bool startCalculator() override;
    static QStringList calculatorCandidates();
};

} // namespace wexo

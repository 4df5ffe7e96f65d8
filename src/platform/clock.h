#pragma once
#include <QDate>
#include <QDateTime>

namespace wexo {

// The system clock, behind an interface so tests can fix the day and time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// The program-wide clock. Defaults to the system clock; tests may install another
// (the caller keeps ownership and restores nullptr when done).
Clock& clock();
void setClock(Clock* c);

} // namespace wexo

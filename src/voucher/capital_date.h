#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace wexo {

// The voucher date of a form: the numeric date that "确定日期" writes into the form's date
// boxes, the date in Chinese capitals for the forms that print one, and the voucher date the
// history record takes from the numeric boxes. Pure and widget-free.

// Year, month and day as decimal text without leading zeros: 2024-01-05 gives "2024", "1", "5".
struct NumericDate {
    QString year;
    QString month;
    QString day;
};
NumericDate numericDate(const QDate& date);

// The real calendar date of three date box texts ("2009", "3", "7"); each must be a plain
// whole number of at most four ASCII digits (blanks around it allowed). nullopt when a text is not a number or the
// three do not make a real date (2023/2/29, 2024/13/1). Used for the typed date boxes and
// for the history record's voucher date.
std::optional<QDate> dateOfNumericDate(const NumericDate& date);

// Month tables: the cheque forms put "零" before months 1 to 9, the other forms only before
// months 1 and 2.
enum class MonthTable { Cheque, Voucher };

// The year digit by digit ("2024" gives "贰零贰肆", "2000" gives "贰零零零"); leading blanks
// are skipped and characters that are not digits give nothing.
QString yearToCapitals(const QString& yearText);
// Month 1 to 12 from the table; nullopt for any other month.
std::optional<QString> monthToCapitals(int month, MonthTable table);
// Day 1 to 31 ("零壹" ... "零壹拾", "壹拾壹" ..., "零贰拾", "零叁拾", "叁拾壹"); nullopt otherwise.
std::optional<QString> dayToCapitals(int day);

// The capital date of the date boxes' texts. Month and day are read as numeric values and
// must be whole numbers within the tables; when one is not, its text is nullopt and the form
// shows MonthMessage or DayMessage (title DateMessageTitle, OK only, no icon) and leaves that
// capital box as it was; the other parts are still converted.
struct CapitalDate {
    QString year;
    std::optional<QString> month;
    std::optional<QString> day;
};
CapitalDate DateToCapitals(const QString& yearText, const QString& monthText, const QString& dayText,
                           MonthTable table);
CapitalDate DateToCapitals(const QDate& date, MonthTable table);

inline const QString MonthMessage = QStringLiteral("请输入正确的月份");
inline const QString DayMessage = QStringLiteral("请输入正确的日");
inline const QString DateMessageTitle = QStringLiteral("凭证打印");

} // namespace wexo

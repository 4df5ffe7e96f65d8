#pragma once
// Customers with names as companies really have them, for the benchmarks.
#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace wexo::bench {

struct Customer {
    QString name, account, bank, city;
};

// Distinct customers: city, a trade name of two to four characters (two most often), an
// industry and a company form, e.g. 北京华兴科技有限公司. Names already in taken are drawn again.
QList<Customer> makeCustomers(QRandomGenerator& rng, int count, QSet<QString>& taken);

// Stores them in khb with their initials, as an import of a workbook does.
void storeCustomers(QSqlDatabase db, const QList<Customer>& customers);

} // namespace wexo::bench

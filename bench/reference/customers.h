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
// industry and a company form, e.g. 北京华兴科技有限公司; 12 % with the city in brackets after the
// trade name (华兴（北京）科技有限公司), 5 % branches (北京华兴科技有限公司上海分公司). Names already
// in taken are drawn again.
QList<Customer> makeCustomers(QRandomGenerator& rng, int count, QSet<QString>& taken);

// Stores them in khb with their initials, as an import of a workbook does.
void storeCustomers(QSqlDatabase db, const QList<Customer>& customers);

// Makes `count` customers drawn from `seed` and stores them as above, the database's log then
// written back into its file; the milliseconds storing took (the log's write-back with it) go
// into *storeMs.
QList<Customer> storeNewCustomers(QSqlDatabase db, quint32 seed, int count, double* storeMs);

// The industries and company forms names are made of, most frequent first.
QStringList commonIndustries();
QStringList commonCompanyForms();

} // namespace wexo::bench

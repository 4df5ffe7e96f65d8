#pragma once
// The print history the export benchmarks time: records as the voucher forms write them.
#include <QString>

namespace wexo::bench {

// Inserts the first ? whole numbers' records into dyb (bind the count).
inline QString sampleRecordsSql()
{
    return QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO dyb (dyrq, fkrq, pzlx, pzhm, fkje, fkyt, fkrmc, fkrzhh, fkrkhh, skrmc, skrzhh, skrkhh, "
        "sheng, shi) "
        "SELECT d, d, CASE i % 4 WHEN 0 THEN '支票' WHEN 1 THEN '进账单' WHEN 2 THEN '电汇凭证' ELSE '贷记凭证' END, "
        "printf('%08d', i), printf('%d.%02d', (i * 7919) % 100000, i % 100), "
        "CASE i % 5 WHEN 0 THEN '' WHEN 1 THEN '货款' WHEN 2 THEN '工程款' WHEN 3 THEN '预付材料款' "
        "ELSE '差旅费报销' END, "
        "'岑沃软件有限公司' || (i % 12), '6222020200001234567', '中国工商银行北京分行', "
        "'收款公司' || ((i * 31) % 2000), '9558800200001234', '中国建设银行上海分行', '北京', '北京' "
        "FROM (SELECT i, date('2022-01-01', '+' || ((i * 37) % 1826) || ' days') AS d FROM n)");
}

} // namespace wexo::bench

// Prints one cheque-sized document through the PDF printer into the folder given and reports
// on standard output: "ok 1" or "ok 0", the error message ("error <text>") and every entry
// the folder holds afterwards ("file <name> <bytes>"). test_print runs it where the folder is
// a tiny file system of its own, which disappears with the process.
#include "platform/print.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    wexo::PdfPrintDevice pdf(folder);
    wexo::Printer p(&pdf, QStringLiteral("支票 10203040"));
    p.setPaperWidth(16000);
    p.setPaperHeight(5000);
    p.printAt(4896, 1616, QStringLiteral("壹仟贰佰叁拾肆元伍角陆分"));
    p.printAt(1400, 2600, QStringLiteral("岑沃软件有限公司 杭州西湖文化创意产业发展公司 ¥1,234.56"));
    QString error;
    const bool ok = p.endDoc(&error);
    QByteArray out = "ok " + QByteArray::number(ok ? 1 : 0) + "\nerror " + error.toUtf8() + "\n";
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        out += "file " + f.fileName().toUtf8() + " " + QByteArray::number(f.size()) + "\n";
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}

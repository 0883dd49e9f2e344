#pragma once
// The rows of the first sheet of an ".xls" file as Debian's xlrd reads them, cells joined by "|".
#include <gtest/gtest.h>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zunfo::test {

inline QStringList CelulasXls(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, xlrd\n"
                            "sh = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                            "for i in range(sh.nrows): print('|'.join(str(v) for v in sh.row_values(i)))"),
             arquivo});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace zunfo::test

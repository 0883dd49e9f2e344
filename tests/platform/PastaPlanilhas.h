#pragma once
// The folder the spreadsheet tests leave their workbooks in, made when missing.
#include <QDir>
#include <QString>

namespace zunfo::test {

inline QString PastaPlanilhas() {
    const QString p = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    QDir().mkpath(p);
    return p;
}

}  // namespace zunfo::test

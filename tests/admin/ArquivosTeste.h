#pragma once
// Small file helpers of the admin tests: a file's bytes, and a file written (folders made) with
// an optional last-write time.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace zunfo::test {

// Empty when the file cannot be read.
inline QByteArray LeArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void EscreveArquivo(const QString& caminho, const QByteArray& dados, const QDateTime& quando = {}) {
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    f.write(dados);
    f.flush();
    if (quando.isValid()) f.setFileTime(quando, QFileDevice::FileModificationTime);
}

}  // namespace zunfo::test

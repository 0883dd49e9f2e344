#pragma once
// What every child station of the sales tests does first: open the database named by its
// arguments (host port user password database) as the main connection, then log in as user 7
// of company 1 with cash shift 1.
#include "core/uMainDatabase.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"

#include <QSqlDatabase>
#include <QStringList>

namespace zunfo::test {

inline bool AbreEstacaoFilho(const QStringList& a, const char* nome) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("filho"));
    db.setHostName(a[1]);
    db.setPort(a[2].toInt());
    db.setUserName(a[3]);
    db.setPassword(a[4]);
    db.setDatabaseName(a[5]);
    db.setConnectOptions(QStringLiteral("application_name=") + QString::fromLatin1(nome));
    if (!db.open()) return false;
    SetMainDatabaseName(db.connectionName());
    return true;
}

inline void SessaoFilho() {
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{1, 7}; });
    Projeto& s = DadosSessao();
    s.iEmp = 1;
    s.iUsuario = 7;
    s.iIDCaixa = 1;
}

}  // namespace zunfo::test

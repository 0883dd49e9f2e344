/*
 * Takes host, database, port and user from TestDatabase::Params() and stores each through
 * TConfigIni as its own text key.
 */
#include "support/ConfigBanco.h"

#include "core/uConfigIni.h"
#include "support/TestDatabase.h"

namespace zunfo::test {

void GravaConfigBanco(const QString& senha) {
    const DbParams p = TestDatabase::Params();
    const QString secao = QStringLiteral("CONEXAO");
    TConfigIni::GravaString(secao, QStringLiteral("SERVIDOR"), p.host);
    TConfigIni::GravaString(secao, QStringLiteral("BANCO"), p.database);
    TConfigIni::GravaString(secao, QStringLiteral("PORTA"), QString::number(p.port));
    // The one value taken from the caller instead of p, so a test can store a password of its
    // choosing.
    TConfigIni::GravaString(secao, QStringLiteral("SENHA"), senha);
    TConfigIni::GravaString(secao, QStringLiteral("USUARIO"), p.user);
}

}  // namespace zunfo::test

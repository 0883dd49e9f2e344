#pragma once
// A database connection of its own for the marketplace layer and other workers, apart from
// the user interface's: fluent (every call that configures or acts returns the connection),
// held by std::shared_ptr. Each adapter is one named Qt connection, usable only on the thread
// that made it, so a worker makes its own.
#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace zunfo {

class iConexao;
using iConexaoPtr = std::shared_ptr<iConexao>;

class iConexao : public std::enable_shared_from_this<iConexao> {
public:
    virtual ~iConexao() = default;

    virtual QSqlDatabase RetornaConexao() = 0;
    // Raises with the server's text when it cannot connect.
    virtual iConexaoPtr Conectar() = 0;
    virtual iConexaoPtr Desconectar() = 0;
    // Copies the stored values into the connection; a port that is not a number raises the
    // conversion error, a driver other than "postgresql" an error naming it.
    virtual iConexaoPtr LerParametros() = 0;
    // When connected, tells the user "Conectado com sucesso !"; otherwise nothing.
    virtual iConexaoPtr TestarConexao() = 0;
    virtual iConexaoPtr DataBase(const QString& AValue) = 0;
    virtual iConexaoPtr User(const QString& AValue) = 0;
    virtual iConexaoPtr Password(const QString& AValue) = 0;
    virtual iConexaoPtr Server(const QString& AValue) = 0;
    // Empty stores the database kind's default ("5432", "postgresql").
    virtual iConexaoPtr Porta(const QString& AValue) = 0;
    virtual iConexaoPtr Driver(const QString& AValue) = 0;
    virtual iConexaoPtr StartTransaction() = 0;
    virtual iConexaoPtr Commit() = 0;
    virtual iConexaoPtr Rollback() = 0;
    // Connected and inside a transaction.
    virtual bool isTransacaoAberta() = 0;
};

// The access component the program is built with: 0 the first driver set, 1 the second (the
// one in use), 2 and 3 reserved.
inline constexpr int kComponenteAcesso = 1;

class TFactoryConexao {
public:
    TFactoryConexao() = delete;
    // A connected adapter over "CONEXAO" of Config.ini: "BANCO", "USUARIO" (default
    // "postgres"), "SENHA" (deciphered), "Porta", "SERVIDOR", "Driver" (empty port and driver:
    // 5432 and "postgresql"). Errors are raised again with the same message.
    static iConexaoPtr New();
    // The same for a given access component (the reserved ones raise their message).
    static iConexaoPtr New(int aComponenteAcesso);
};

}  // namespace zunfo

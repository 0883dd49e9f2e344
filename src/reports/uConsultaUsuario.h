#pragma once
// What a user-defined report's statement may be, and the connection it runs on.
//
// The statement is whatever was stored in relatorio_customizado, so it is treated as outside
// input: it must be exactly one query (SELECT, WITH, VALUES or TABLE; texts, quoted names,
// dollar-quoted bodies and comments read as PostgreSQL reads them), never a call that changes
// the session's settings (set_config) or runs another statement from a text (query_to_xml and
// its kin). The server confirms the single statement when it prepares it.
//
// It runs on a connection of its own, logged in as the reader role the administrator made
// (db/admin: zunfo_leitor, its password in papel_leitura): no superuser, no server-file or
// server-program rights, no secret column, read-only transactions by default; the program
// adds a read-only transaction with its own time-out and rolls it back. A reader that turns
// out able to write, or a superuser, is refused before anything runs.
#include <QSqlDatabase>
#include <QString>

namespace zunfo::reports {

// Raises zunfo::Exception with the reason when the text is not one plain query.
void ConfereConsultaUsuario(const QString& sql);

// The reader's connection to the database `principal` reaches: opened by the constructor
// (raising zunfo::Exception with a text for the user when the reader is missing, cannot log
// in or is not read-only), closed and forgotten by the destructor.
class TConexaoLeitor {
public:
    explicit TConexaoLeitor(const QSqlDatabase& principal);
    ~TConexaoLeitor();
    TConexaoLeitor(const TConexaoLeitor&) = delete;
    TConexaoLeitor& operator=(const TConexaoLeitor&) = delete;

    QSqlDatabase Banco() const;
    // Prepares the statement (":name" parameters as "$n") on the server and forgets it: the
    // server refuses a text that is not one statement. Raises with the server's reason.
    void ConfereNoServidor(const QString& sql) const;

    static constexpr const char* NomeConexao = "zunfo_relatorio_leitor";

private:
    QString m_nome;
};

}  // namespace zunfo::reports

#pragma once
// The technician's tools of the settings screen: opening the database server to the local
// network (a pg_hba.conf line for the range, written atomically and taken back when the server
// finds it wrong) and emptying this station's print queues.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zunfo::admin {

class TLiberaBancoRede {
public:
    TLiberaBancoRede() = delete;

    // The range the user typed, or nullopt when the prompt was cancelled.
    using TPedeFaixa = std::function<std::optional<QString>()>;
    // The checks, the question, the range, the file, the reload and the messages. pgDump: the
    // pg_dump path the screen shows (empty: the stored row). True when the server was reloaded.
    static bool Executa(const QString& pgDump, const TPedeFaixa& pedeFaixa);

    // A private IPv4 network (10/8, 172.16/12, 192.168/16) with a prefix of 8 to 32, written
    // as its network address ("192.168.0.7/24" gives "192.168.0.0/24"); nullopt otherwise.
    static std::optional<QString> ValidaFaixa(const QString& faixa);
    // After each host line of 127.0.0.1/32 a copy for the range, unless an equal line is
    // there; a trust, password, peer or ident method becomes scram-sha-256.
    static QStringList AplicaFaixa(const QStringList& linhas, const QString& faixa);
    // The server's own file (SHOW hba_file), else the folder of pg_dump with "bin" replaced by
    // "data" + "pg_hba.conf".
    static QString ArquivoHba(const QString& pgDump);
};

class TLimpaSpooler {
public:
    TLimpaSpooler() = delete;
    // The question, then every job still in this station's print queues is cancelled.
    static bool Executa();
};

}  // namespace zunfo::admin

#pragma once
// An SMTP server on a loopback port with the test PKI's server certificate (trusted through
// TestPKI's "ca.crt"): STARTTLS (before the upgrade it offers no AUTH, so credentials never
// travel in clear), TLS from the first byte, or plain SMTP for the component's own dialogue.
// It answers one session (or one per refusal given, in turn), records every command (after
// the upgrade too; an AUTH PLAIN answer sent after the challenge joins its command) and the
// message of DATA, and can refuse a command with 550.
#include <QByteArray>
#include <QList>
#include <QString>

#include <QPair>

#include <mutex>
#include <thread>

namespace zunfo::test {

enum class TModoSmtp { StartTLS, Implicito, Plano };

// Several sessions answered in turn, each refusing its own command (empty: none). A type of
// its own, so a braced empty refusal still means the one-session server.
struct TSessoesSmtp {
    explicit TSessoesSmtp(QList<QByteArray> r) : recusar(std::move(r)) {}
    QList<QByteArray> recusar;
};

class SimuladorSmtp {
public:
    // recusar: the start of a command to refuse ("MAIL FROM", "RCPT TO"); empty: none.
    explicit SimuladorSmtp(QByteArray recusar = {}, TModoSmtp modo = TModoSmtp::StartTLS);
    explicit SimuladorSmtp(TSessoesSmtp sessoes, TModoSmtp modo = TModoSmtp::StartTLS);
    ~SimuladorSmtp();
    SimuladorSmtp(const SimuladorSmtp&) = delete;
    SimuladorSmtp& operator=(const SimuladorSmtp&) = delete;

    int Porta() const { return m_porta; }
    QString ArquivoCA() const;
    // Valid once the client is done.
    QList<QByteArray> Comandos() const;
    QByteArray Mensagem() const;  // the last one taken
    // Every message taken, one per session that reached the end of DATA.
    QList<QByteArray> Mensagens() const;
    bool TlsIniciado() const;
    // Writes the program's mail account for this server into CONF/CONFIGURACAO.XML ("AUTENTICACAO"
    // 1 for TLS from the start, else 2; the test CA, a user and a password).
    void GravaConta() const;

private:
    void atende();
    void sessao(int s, const QByteArray& recusar);
    int m_escuta = -1;
    int m_porta = 0;
    QList<QByteArray> m_recusar;
    TModoSmtp m_modo;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_comandos;
    QByteArray m_mensagem;
    QList<QByteArray> m_mensagens;
    bool m_tls = false;
    std::thread m_thread;
};

}  // namespace zunfo::test

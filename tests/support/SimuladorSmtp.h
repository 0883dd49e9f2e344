#pragma once
// An SMTP server on a loopback port that speaks STARTTLS with the test PKI's server
// certificate (trusted through TestPKI's "ca.crt"): it answers one session, records every
// command (after the upgrade too) and the message of DATA, and can refuse a command with 550.
// Before STARTTLS it offers no AUTH, so credentials never travel in clear.
#include <QByteArray>
#include <QList>
#include <QString>

#include <QPair>

#include <mutex>
#include <thread>

namespace zunfo::test {

class SimuladorSmtp {
public:
    // recusar: the start of a command to refuse ("MAIL FROM", "RCPT TO"); empty: none.
    explicit SimuladorSmtp(QByteArray recusar = {});
    ~SimuladorSmtp();
    SimuladorSmtp(const SimuladorSmtp&) = delete;
    SimuladorSmtp& operator=(const SimuladorSmtp&) = delete;

    int Porta() const { return m_porta; }
    QString ArquivoCA() const;
    // Valid once the client is done.
    QList<QByteArray> Comandos() const;
    QByteArray Mensagem() const;
    bool TlsIniciado() const;
    // Writes the program's mail account for this server into CONF/CONFIGURACAO.XML (STARTTLS,
    // the test CA, a user and a password).
    void GravaConta() const;

private:
    void atende();
    int m_escuta = -1;
    int m_porta = 0;
    QByteArray m_recusar;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_comandos;
    QByteArray m_mensagem;
    bool m_tls = false;
    std::thread m_thread;
};

}  // namespace zunfo::test

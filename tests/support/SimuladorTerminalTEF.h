#pragma once
// The payment-terminal app as the tests meet it: a peer that logs into the database with the
// terminals' own role and answers the card-payment requests addressed to its serial, oldest
// first. Each request follows the next scripted answer (approve by default): it is taken to
// "PROCESSANDO" with a message, may stay there some steps, then ends "FINALIZADO" with every
// answer column or "CANCELADO" with a message. A refund is approved only for an authorisation
// code this terminal approved. Steps run when the test calls Passo(), or on a thread of its own.
#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace zunfo::test {

struct RoteiroTEF {
    enum class Fim { Aprova, Recusa, FicaPendente };
    Fim fim = Fim::Aprova;
    int passosProcessando = 0;  // extra steps spent in "PROCESSANDO" before the end
    QString mensagemProcessando = QStringLiteral("INSIRA OU APROXIME O CARTÃO");
    QString mensagemRecusa = QStringLiteral("TRANSAÇÃO NEGADA");

    static RoteiroTEF Aprova(int passos = 0) { return {Fim::Aprova, passos}; }
    static RoteiroTEF Recusa(const QString& msg = QStringLiteral("TRANSAÇÃO NEGADA")) {
        RoteiroTEF r;
        r.fim = Fim::Recusa;
        r.mensagemRecusa = msg;
        return r;
    }
    static RoteiroTEF FicaPendente() { return {Fim::FicaPendente}; }
};

class SimuladorTerminalTEF {
public:
    // The database of this test executable, logged in as that user.
    SimuladorTerminalTEF(QString serial, QString usuario, QString senha);
    ~SimuladorTerminalTEF();  // stops the thread and closes its connections

    // Answers for the next requests, in order; after them every request is approved.
    void Roteiro(const RoteiroTEF& r);

    // One step: moves the request in hand one step on, or takes the oldest pending one.
    // False when there was nothing to do. Raises std::runtime_error with the server's text.
    bool Passo();
    // Steps until nothing is left to do (at most `limite` steps).
    void Processa(int limite = 50);

    // Steps on a thread of its own every `intervaloMs` until Para().
    void Inicia(int intervaloMs = 2);
    void Para();

    // What the terminal wrote, for assertions: codes it approved and ids it answered.
    QStringList CodigosAprovados() const;
    // The last error of the thread, empty when none.
    QString Erro() const;

    // Tries to write columns the terminals' role may not write; the server's error text
    // (empty when the server let it through).
    QString TentaAlterar(const QString& coluna, const QString& valor, int id);

private:
    QString conexao();
    bool passo(const QString& cx);

    QString m_serial, m_usuario, m_senha;
    mutable std::mutex m_mutex;
    std::deque<RoteiroTEF> m_roteiro;
    int m_idAtual = 0;
    RoteiroTEF m_atual;
    QString m_tipoAtual, m_codigoAtual;
    QStringList m_aprovados;
    QStringList m_conexoes;
    int m_sequencia = 0;
    QString m_erro;
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
};

}  // namespace zunfo::test

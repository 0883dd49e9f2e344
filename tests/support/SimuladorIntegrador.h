#pragma once
// The tax authority's Integrador on two folders of the test's own, driven by the clock: it is
// the program's clock while it lives, and each wait of the program lets it look at the input
// folder and act, so a test of 25 seconds of waiting takes milliseconds and every step comes
// in a known order. It takes each complete command file (a command it finds half-written is
// recorded as a fault), answers through the test's answer function (by default an "AP" answer
// with the command's method in retorno) and can be told to never take a file, take it and never
// answer, answer late, answer for another session, leave stale answers of other sessions, hold
// its answer locked for a while (an exclusive lock, as its writer holds it), answer "EE" or with a
// leading backslash-quote (through the answer function).
//
// RespondeComoMFe makes it the MF-e of Ceará: MF-e commands are answered by the tests' SAT
// device (the simulator library, called here with the command's parameters on the state its
// folder holds), VFP-e commands with the payment validator's answers.
#include "core/uClock.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zunfo::test {

struct ComandoIntegrador {
    QString Arquivo;  // the file name taken
    QString Texto;
    int Sessao = 0;
    QString Componente;
    QString Metodo;
    QList<QPair<QString, QString>> Parametros;  // in order, values as written
};

class SimuladorIntegrador : public IClock {
public:
    enum class TModo { Responde, NuncaPega, PegaSemResponder };

    SimuladorIntegrador(const QString& aEntrada, const QString& aSaida,
                        QDateTime aInicio = QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    ~SimuladorIntegrador() override;

    QDateTime Now() const override { return m_agora; }
    void Sleep(int ms) override;
    qint64 Ticks() const override { return m_ticks; }

    TModo Modo = TModo::Responde;
    int AtrasoMs = 0;          // from taking the command to writing the answer
    int TravaMs = 0;           // the answer stays locked this long after it is written
    bool OutraSessao = false;  // answers carry the session plus one
    // The answer file's text for a command; the default gives retorno with the method name.
    std::function<QString(const ComandoIntegrador&)> Responder;
    static QString RespostaPadrao(int sessao, const QString& retorno, const QString& codigo = QStringLiteral("AP"));

    // MF-e commands go to the SAT simulator library at `bibliotecaSAT`; the device's answer
    // is the retorno, the Identificador the command's session. VFP-e commands get RespostaVFPe.
    void RespondeComoMFe(const QString& bibliotecaSAT);
    // The validator's answer to a VFP-e command: a payment queued as IDPagamento 1000 + session,
    // the status of a card payment approved, a fiscal answer and a status taken.
    static QString RespostaVFPe(const ComandoIntegrador& c);
    // What a parameter carried: a CDATA section opened (the network data without its "|||"),
    // the entities of any other value read back.
    static QString ValorDoParametro(const QString& valor);

    // Answer files of other sessions, left in the output folder.
    void DeixaRespostasAntigas(const QList<int>& sessoes);

    QList<ComandoIntegrador> Recebidos() const { return m_recebidos; }
    QStringList Falhas() const { return m_falhas; }  // half-written commands seen
    int Olhadas() const { return m_olhadas; }
    QList<int> Esperas() const { return m_esperas; }  // every wait of the program, in order

private:
    void olha();
    void escreveResposta();
    void advance(int ms);

    QString respostaMFe(const ComandoIntegrador& c);

    void* m_sat = nullptr;  // the SAT simulator library
    QString m_entrada;
    QString m_saida;
    QDateTime m_agora;
    qint64 m_ticks = 0;
    QList<ComandoIntegrador> m_recebidos;
    QStringList m_falhas;
    int m_olhadas = 0;
    QList<int> m_esperas;
    // The answer waiting to be written and the lock being held.
    bool m_pendente = false;
    qint64 m_quando = 0;
    QString m_textoPendente;
    QString m_arquivoPendente;
    int m_fdTrava = -1;
    qint64 m_liberaTrava = 0;
};

}  // namespace zunfo::test

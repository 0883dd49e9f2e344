#pragma once
// The connectors' answering loops: the rows the operator's words put in a state (accepted,
// refused, ready, finished) are answered to the platform, one pass per lookup, and the answer's
// word with "INTEGRADO " is written only over the word the pass read.
//
// An answer is sent at most once. Each is journalled (integracao_envio_status) before it is
// sent. One whose reply never came is left alone while it may still be on its way (the request
// time-out "INTEGRACAO_DELIVERY"/"TIMEOUT_CONEXAO", and a second more); past that the connector
// is asked whether the platform has it, and only when it has not is it sent again. Where the
// connector's journal says so, one the platform took already for that reference (a table
// order's tab sale and its table row share one) is not sent again.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace zunfo {
class TDataSet;
}

namespace zunfo::Integracao {

class TIntegracaoCRUD;

// Where a pass writes the state word of its rows.
enum class TAlvoResposta { Venda, Mesa, Agendamento };

struct TPassoResposta {
    std::function<void(TIntegracaoCRUD&, TDataSet&)> Consulta;  // the rows of the pass
    TAlvoResposta Alvo = TAlvoResposta::Venda;
    QString EstadoLido;
    QString Acao;                       // the journal's name of the answer ("accept", "ready", ...)
    const char* CampoMotivo = nullptr;  // the column of a refusal's reason
    QString EstadoNovo;
    QString TextoSucesso;  // logged followed by the short reference
    QString TextoFalha;    // logged after "[" and the status, followed by the short reference
    QList<int> Sucessos{200};  // the statuses that mean the platform took it (a 403: had it done)
    bool LogReferencia = false;  // the log names the full reference instead of the short one
};

// One row as the connector's sender sees it.
struct TLinhaResposta {
    QString Referencia;
    QString ReferenciaCurta;
    QString Motivo;
    TDataSet* Linha = nullptr;  // the lookup's row, for a sender that needs more of it
};

// How a connector's journal settles an answer the platform already has.
struct TJornalResposta {
    // The journal's text for an answer found on the platform after its reply was lost.
    QString Conferida = QStringLiteral("JA RECEBIDO");
    // An answer the platform took for the reference settles a later row of it unsent.
    bool AnteriorVale = true;
    // The order-event connectors' journal (iFood, Delivery Much, Tavlio): "VERIFICADO", and
    // each row a loop reads is answered.
    static TJornalResposta Verificado() { return {QStringLiteral("VERIFICADO"), false}; }
};

class TRespostasIntegracao {
public:
    // Sends the answer; returns the HTTP status. An error means the reply may have been lost.
    using TEnvia = std::function<int(const QString& aAcao, const TLinhaResposta& aLinha)>;
    // Whether the platform has the answer already; none when it cannot be asked now.
    using TJaRecebida = std::function<std::optional<bool>(const QString& aAcao, const TLinhaResposta& aLinha)>;
    using TLog = std::function<void(const QString&)>;

    TRespostasIntegracao(QString aPlataforma, TIntegracaoCRUD& aCRUD, TEnvia aEnvia, TJaRecebida aJaRecebida, TLog aLog,
                         TJornalResposta aJornal = {});

    // Every row of every pass, in order; an error stops the passes and is raised.
    void Responde(const QList<TPassoResposta>& aPassos);
    // One answer: its status, or 0 when nothing was sent and the row waits for a later run.
    int EnviaSemRepetir(const QString& aAcao, const QList<int>& aSucessos, const TLinhaResposta& aLinha);

    // The lookups' common form, bound to the platform and a state word.
    using TConsultaCRUD = void (TIntegracaoCRUD::*)(const QString&, const QString&, TDataSet&);
    static std::function<void(TIntegracaoCRUD&, TDataSet&)> Consulta(TConsultaCRUD aConsulta, const QString& aPlataforma,
                                                                      const QString& aEstado);

    // How long a journalled answer may wait for its reply: the connection time-out, in seconds,
    // and one more.
    static int LimiteRespostaSegundos();

private:
    QString m_plataforma;
    TIntegracaoCRUD& m_crud;
    TEnvia m_envia;
    TJaRecebida m_jaRecebida;
    TLog m_log;
    TJornalResposta m_jornal;
};

}  // namespace zunfo::Integracao

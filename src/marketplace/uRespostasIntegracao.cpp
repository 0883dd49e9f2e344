/*
 * Runs the answering passes of a connector: each pass looks up its rows, sends one answer per row
 * and writes the new state word where the pass says. Sending goes through the journal, which
 * decides between sending, waiting and taking an earlier answer as settled. The platform's own
 * calls, the check for a lost reply and the logging come in as functions, so the same loop serves
 * different connectors. A status of 0 runs through the code as "nothing settled, leave the row".
 */
#include "marketplace/uRespostasIntegracao.h"

#include "core/Helper.System.h"
#include "core/uDataSet.h"
#include "marketplace/Integracao.CRUD.h"

namespace zunfo::Integracao {

TRespostasIntegracao::TRespostasIntegracao(QString aPlataforma, TIntegracaoCRUD& aCRUD, TEnvia aEnvia,
                                           TJaRecebida aJaRecebida, TLog aLog, TJornalResposta aJornal)
    : m_plataforma(std::move(aPlataforma)),
      m_crud(aCRUD),
      m_envia(std::move(aEnvia)),
      m_jaRecebida(std::move(aJaRecebida)),
      m_log(std::move(aLog)),
      m_jornal(std::move(aJornal)) {}

std::function<void(TIntegracaoCRUD&, TDataSet&)> TRespostasIntegracao::Consulta(TConsultaCRUD aConsulta,
                                                                                 const QString& aPlataforma,
                                                                                 const QString& aEstado) {
    // Platform and state are captured by value, since the returned function is stored in a pass
    // and runs after this call has ended.
    return [aConsulta, aPlataforma, aEstado](TIntegracaoCRUD& c, TDataSet& d) { (c.*aConsulta)(aPlataforma, aEstado, d); };
}

int TRespostasIntegracao::LimiteRespostaSegundos() {
    const int ms = Helper::System::THelperSystem::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"),
                                                            QStringLiteral("TIMEOUT_CONEXAO"), 15000);
    // A request cannot still be on its way after its own time-out.
    return qMax(1, (ms + 999) / 1000 + 1);
}

int TRespostasIntegracao::EnviaSemRepetir(const QString& aAcao, const QList<int>& aSucessos, const TLinhaResposta& aLinha) {
    // The status reported for an answer settled without sending: the first of the pass's success
    // statuses, or 200 when the list is empty. Responde then treats the row like one just sent.
    const int conferido = aSucessos.value(0, 200);
    switch (m_crud.doCapturaSituacaoEnvio(m_plataforma, aLinha.Referencia, aAcao, LimiteRespostaSegundos())) {
    case TIntegracaoCRUD::TSituacaoEnvio::seEmAndamento: return 0;
    case TIntegracaoCRUD::TSituacaoEnvio::seSemResposta: {
        const std::optional<bool> feita = m_jaRecebida(aAcao, aLinha);
        // With the platform unable to say, sending could repeat the answer, so the row is left as
        // it is.
        if (!feita) return 0;
        if (*feita) {
            // The platform has it: the lost reply is settled without sending again.
            m_crud.doRegistraRespostaStatus(m_crud.doRegistraEnvioStatus(m_plataforma, aLinha.Referencia, aAcao),
                                            m_jornal.Conferida);
            return conferido;
        }
        break;
    }
    case TIntegracaoCRUD::TSituacaoEnvio::seLivre: {
        // Without this rule the earlier reply is not consulted, and a free row is sent even when
        // the same reference was answered before.
        if (!m_jornal.AnteriorVale) break;
        const QString anterior = m_crud.doCapturaUltimaResposta(m_plataforma, aLinha.Referencia, aAcao);
        if (anterior == m_jornal.Conferida) return conferido;
        bool ok = false;
        // The journal holds the status as text. With successes {200, 403}, an earlier "403" is
        // returned without sending, while "500" or a text that is no number goes on to a new send.
        const int codigo = anterior.toInt(&ok);
        if (ok && aSucessos.contains(codigo)) return codigo;
        break;
    }
    }
    // The entry must exist before the request leaves. If m_envia throws, the reply is not
    // registered, and the entry without a reply is what marks the answer as possibly lost.
    const int envio = m_crud.doRegistraEnvioStatus(m_plataforma, aLinha.Referencia, aAcao);
    const int status = m_envia(aAcao, aLinha);
    m_crud.doRegistraRespostaStatus(envio, QString::number(status));
    return status;
}

void TRespostasIntegracao::Responde(const QList<TPassoResposta>& aPassos) {
    for (const TPassoResposta& p : aPassos) {
        TDataSet linhas;
        // Each lookup runs when its own pass starts, after the earlier passes have written their
        // state words, so the order of aPassos matters.
        p.Consulta(m_crud, linhas);
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            TLinhaResposta linha;
            linha.Referencia = linhas.FieldByName(QStringLiteral("referencia")).AsString();
            linha.ReferenciaCurta = linhas.FieldByName(QStringLiteral("referencia_curta")).AsString();
            if (p.CampoMotivo) linha.Motivo = linhas.FieldByName(QString::fromLatin1(p.CampoMotivo)).AsString();
            // Points at the live cursor, valid only during this pass. A sender may read columns
            // from it but must not move it, because the row's id is read from the same cursor
            // after the send.
            linha.Linha = &linhas;
            const int status = EnviaSemRepetir(p.Acao, p.Sucessos, linha);
            if (status == 0) continue;  // on its way, or not checkable now: a later run answers it
            const QString& referencia = p.LogReferencia ? linha.Referencia : linha.ReferenciaCurta;
            // The state word changes only on a listed status. On another one the row keeps its
            // word, so a later lookup for that state can find it again.
            if (p.Sucessos.contains(status)) {
                switch (p.Alvo) {
                case TAlvoResposta::Venda:
                    m_crud.doGravaStatusDelveryViaIdVenda(linhas.FieldByName(QStringLiteral("ven_001")).AsInteger(),
                                                          p.EstadoNovo, p.EstadoLido);
                    break;
                case TAlvoResposta::Mesa:
                    m_crud.doGravaStatusMesaViaReferencia(m_plataforma, linha.Referencia, p.EstadoNovo, p.EstadoLido);
                    break;
                case TAlvoResposta::Agendamento:
                    m_crud.doGravaStatusAgendamentoViaId(linhas.FieldByName(QStringLiteral("id")).AsInteger(), p.EstadoNovo,
                                                         p.EstadoLido);
                    break;
                }
                m_log(p.TextoSucesso + referencia);
            } else {
                // With status 500 the line begins "[500" and TextoFalha follows directly, so a
                // closing bracket has to come from that text.
                m_log(QStringLiteral("[") + QString::number(status) + p.TextoFalha + referencia);
            }
        }
    }
}

}  // namespace zunfo::Integracao

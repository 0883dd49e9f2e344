/*
 * Searches card transactions by date in fila_tef or caixaitem, and cancels, refunds or reprints a
 * request of the queue. A search takes a template, swaps its placeholders for fixed conditions,
 * binds the parameters by name and opens the caller's query. Whether the filter text is blank
 * decides both the condition and its parameters, so the two must judge it the same way, after
 * trimming. A refund runs in a fixed order: terminal, log, link to the refunded row, slip. The
 * class keeps no state between calls; company and user come from the session.
 */
#include "sales/uConsultaTransacaoTEF.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uConsultasVenda.h"
#include "core/uPostagemSQL.h"
#include "core/uSessao.h"
#include "printing/uImpressao.h"
#include "sales/uDmTEF.h"

#include <limits>

namespace zunfo {

namespace {

// The sale's channel as the console shows it.
const char* const kTipoVenda =
    "CAST(CASE v.ven_024 WHEN 'M' THEN 'Mesa ' || v.ven_025 WHEN 'B' THEN 'Balcão ' || v.ven_029 "
    "WHEN 'C' THEN 'Comanda ' || v.ven_026 WHEN 'D' THEN 'Delivery ' || v.ven_029 WHEN 'P' THEN 'PDV' "
    "ELSE 'N/F' END AS varchar(20)) AS tipo_venda";

}  // namespace

// The left join keeps requests that have no sale, whose tipo_venda then falls to 'N/F'. The end
// date is compared with the start of the following day, so the whole last day is included. The
// id_fila_estornada tested for sem_registro is the link EstornaFinalizada writes; without it a
// refunded approval would still be flagged.
const QString& TConsultaTransacaoTEF::SQLFila() {
    // sem_registro: an approval no checkout recorded (the cashier left the wait while the
    // terminal was processing) and not refunded yet.
    static const QString sql =
        QStringLiteral("SELECT ") + QString::fromUtf8(kTipoVenda) +
        QStringLiteral(
            ", v.ven_024, v.ven_001, l.id, l.tipo_transacao, l.computador, l.terminal, l.data_insert, l.valor, "
            "l.nsu, l.codigo_autorizacao, l.transacao_id, l.bandeira, l.id_forma_pagamento, l.comprovante, "
            "l.usuario_computador, l.usuario_maquina, l.status, "
            "(l.tipo_transacao = 'VENDA' AND l.status = 'FINALIZADO' AND NOT EXISTS (SELECT 1 FROM log_tef g "
            "WHERE g.tipo = 'PAGAMENTO' AND g.codigo_autorizacao = l.codigo_autorizacao AND g.id_empresa = l.id_empresa) "
            "AND NOT EXISTS (SELECT 1 FROM fila_tef e WHERE e.id_fila_estornada = l.id AND e.status = 'FINALIZADO' "
            "AND e.id_empresa = l.id_empresa)) AS sem_registro "
            "FROM fila_tef l LEFT JOIN venda v ON v.ven_001 = l.venda AND v.emp_001 = l.id_empresa "
            "WHERE l.id_empresa = :empresa AND l.data_insert >= CAST(:dti AS date) AND l.data_insert < CAST(:dtf AS date) + 1 "
            "{condicao_status} "
            "{condicao_venda} "
            "{condicao_tipo} ORDER BY l.id DESC");
    return sql;
}

// An entry needs its user and payment form to appear, because those joins are inner, but it
// appears without a sale. Only sale entries that carry both a terminal and an NSU are taken.
const QString& TConsultaTransacaoTEF::SQLPos() {
    static const QString sql =
        QStringLiteral("SELECT ") + QString::fromUtf8(kTipoVenda) +
        QStringLiteral(
            ", CAST(CASE v.sit_001 WHEN 1 THEN 'FINALIZADA' WHEN 2 THEN 'CANCELADA' WHEN 8 THEN 'EM ABERTO' "
            "WHEN 6 THEN 'EM ABERTO' ELSE 'N/F' END AS varchar(20)) AS status_venda, v.ven_024, v.ven_001, "
            "CAST('' AS varchar(20)) AS tipo_transacao, i.terminal, i.data, i.valor, i.nsu, i.codigo_autorizacao, "
            "i.bandeira, i.id_formapgto, u.usu_002 AS usuario, f.for_002 AS forma "
            "FROM caixaitem i JOIN usuarios u ON u.usu_001 = i.id_usuario "
            "JOIN formapgto f ON f.for_001 = i.id_formapgto AND f.emp_001 = i.id_empresa "
            "LEFT JOIN venda v ON v.ven_001 = i.id_venda AND v.emp_001 = i.id_empresa "
            "WHERE i.id_empresa = :empresa AND i.data >= CAST(:dti AS date) AND i.data < CAST(:dtf AS date) + 1 "
            "AND i.terminal IS NOT NULL AND i.nsu IS NOT NULL AND i.classificacao = 'V' AND i.tipo_movimento = 'E' "
            "{condicao_venda} ORDER BY i.data DESC");
    return sql;
}

QString TConsultaTransacaoTEF::MontaSQLFila(const QString& aModelo, TStatus aStatus, TTipo aTipo, bool aComFiltro) {
    QString status;
    switch (aStatus) {
        case TStatus::Todos:
            break;
        case TStatus::Finalizados:
            status = QStringLiteral(" AND l.status = 'FINALIZADO'");
            break;
        case TStatus::Cancelados:
            status = QStringLiteral(" AND l.status = 'CANCELADO'");
            break;
        case TStatus::Pendente:
            status = QStringLiteral(" AND l.status = 'PENDENTE'");
            break;
    }
    QString tipo;
    switch (aTipo) {
        case TTipo::Todos:
            break;
        case TTipo::Venda:
            tipo = QStringLiteral(" AND l.tipo_transacao = 'VENDA'");
            break;
        case TTipo::Estorno:
            tipo = QStringLiteral(" AND l.tipo_transacao = 'ESTORNO'");
            break;
    }
    QString sql = aModelo;
    sql.replace(QStringLiteral("{condicao_status}"), status);
    sql.replace(QStringLiteral("{condicao_tipo}"), tipo);
    // The parentheses keep the OR inside the filter; without them a matching authorisation code
    // would bypass the company and date conditions.
    sql.replace(QStringLiteral("{condicao_venda}"),
                aComFiltro ? QStringLiteral(" AND (v.ven_001 = :venda OR l.codigo_autorizacao = :codigo) ") : QString());
    return sql;
}

QString TConsultaTransacaoTEF::MontaSQLPos(const QString& aModelo, bool aComFiltro) {
    QString sql = aModelo;
    sql.replace(QStringLiteral("{condicao_venda}"),
                aComFiltro ? QStringLiteral(" AND (v.ven_001 = :venda OR i.codigo_autorizacao = :codigo) ") : QString());
    return sql;
}

// "123" binds sale 123 and code "123"; "12A" binds a NULL sale and code "12A"; "3000000000" is all
// digits but exceeds an int, so its sale is NULL too. A blank filter returns just the dates and
// the company.
QList<QPair<QString, QVariant>> TConsultaTransacaoTEF::Parametros(const QString& aFiltro, const QDate& aInicio,
                                                                  const QDate& aFim) {
    QList<QPair<QString, QVariant>> r{{QStringLiteral("dti"), aInicio},
                                      {QStringLiteral("dtf"), aFim},
                                      {QStringLiteral("empresa"), DadosSessao().iEmp}};
    const QString filtro = aFiltro.trimmed();
    if (filtro.isEmpty()) return r;
    bool digitos = true;
    // Digits are tested one by one because toLongLong would also accept a sign, as in "-5".
    for (QChar c : filtro) digitos = digitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    bool ok = false;
    const qlonglong n = digitos ? filtro.toLongLong(&ok) : 0;
    // The NULL keeps the int type, so the parameter has the same type whether or not the text is a
    // number. Comparing with NULL is never true, which leaves the code alone to find the row.
    r.append({QStringLiteral("venda"), ok && n <= std::numeric_limits<int>::max() ? QVariant(static_cast<int>(n))
                                                                                : QVariant(QMetaType(QMetaType::Int))});
    r.append({QStringLiteral("codigo"), filtro});
    return r;
}

void TConsultaTransacaoTEF::ConsultaFila(TQuery& q, const QString& aModelo, TStatus aStatus, TTipo aTipo,
                                         const QString& aFiltro, const QDate& aInicio, const QDate& aFim) {
    q.Close();
    q.SetSQL(MontaSQLFila(aModelo, aStatus, aTipo, !aFiltro.trimmed().isEmpty()));
    // The names are looked up in the SQL just set, so this must follow SetSQL. A parameter the
    // text does not mention is skipped, as happens when a template lacks one.
    for (const auto& [nome, valor] : Parametros(aFiltro, aInicio, aFim))
        if (q.ParamNames().contains(nome, Qt::CaseInsensitive)) q.SetParam(nome, valor);
    q.Open();
}

// Same order of steps as ConsultaFila, but this search has no status or type to choose.
void TConsultaTransacaoTEF::ConsultaPos(TQuery& q, const QString& aModelo, const QString& aFiltro,
                                        const QDate& aInicio, const QDate& aFim) {
    q.Close();
    q.SetSQL(MontaSQLPos(aModelo, !aFiltro.trimmed().isEmpty()));
    for (const auto& [nome, valor] : Parametros(aFiltro, aInicio, aFim))
        if (q.ParamNames().contains(nome, Qt::CaseInsensitive)) q.SetParam(nome, valor);
    q.Open();
}

std::pair<QDate, QDate> TConsultaTransacaoTEF::Hoje(const QDate& hoje) { return {hoje, hoje}; }

std::pair<QDate, QDate> TConsultaTransacaoTEF::Ontem(const QDate& hoje) {
    const QDate d = hoje.addDays(-1);
    return {d, d};
}

std::pair<QDate, QDate> TConsultaTransacaoTEF::MesAtual(const QDate& hoje) {
    const QDate inicio(hoje.year(), hoje.month(), 1);
    // Stepping to the next month's first day and back one finds the last day whatever the month's
    // length: 15 February of a leap year gives 1 to 29 February.
    return {inicio, inicio.addMonths(1).addDays(-1)};
}

std::pair<QDate, QDate> TConsultaTransacaoTEF::MesAnterior(const QDate& hoje) {
    // Both ends are counted from the first of the current month, so any day in January gives 1 to
    // 31 December of the year before.
    const QDate atual(hoje.year(), hoje.month(), 1);
    return {atual.addMonths(-1), atual.addDays(-1)};
}

bool TConsultaTransacaoTEF::CancelaPendente(int aId) { return TdmTEF::DoCancelaTransacaoPendente(aId); }

TConsultaTransacaoTEF::TChamaReembolso TConsultaTransacaoTEF::ChamaReembolsoPadrao() {
    return [](const QString& codigo, const QString& transacao, const QString& descricao, double valor) {
        return TdmConsultasVenda::doChamaFormTEFReembolso(TAcaoTEF::taReembolsoExclusao, codigo, transacao, descricao,
                                                          valor);
    };
}

TConsultaTransacaoTEF::TImprimeComprovante TConsultaTransacaoTEF::ImprimeComprovantePadrao() {
    return [](int fila, int impressora) { TImpressaoEscPos::New()->DoImprimeComprovanteTef(fila, impressora); };
}

int TConsultaTransacaoTEF::ImpressoraCaixa() {
    return TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), 0);
}

bool TConsultaTransacaoTEF::EstornaFinalizada(const TLinha& aLinha, const TChamaReembolso& aChama,
                                              const TImprimeComprovante& aImprime) {
    // The refund request carries the sale of the payment it refunds (the slip and the console show it).
    if (IFormMensagemTEF* f = FormMensagemTEF()) f->fVenda = aLinha.Venda;
    const auto r = aChama(aLinha.CodigoAutorizacao, aLinha.TransacaoId, QStringLiteral("ESTORNO DE TRANSAÇÃO"),
                          aLinha.Valor);
    // A null result and one without an authorisation code both count as not refunded, and nothing
    // has been written at this point.
    if (!r || r->CodigoAutorizacao.isEmpty()) return false;
    // Logged before the link and the slip, so trouble in either cannot keep the refund out of the
    // log. The codes are the refund's own; brand, value and sale come from the refunded row.
    TdmTEF::doGravaLogTEF(r->CodigoAutorizacao, r->NumeroAutorizacao, QStringLiteral("ESTORNO"),
                          QStringLiteral("ESTORNO APÓS O FECHAMENTO"), DadosSessao().sUsuario, aLinha.Bandeira,
                          aLinha.Valor, aLinha.Venda);
    try {
        // The refund's own queue row receives the id of the original, not the other way round.
        Postagem::Executa(QStringLiteral("UPDATE fila_tef SET id_fila_estornada = :original WHERE id = :estorno "
                                         "AND id_empresa = :emp"),
                          {aLinha.Id, r->IdFila, DadosSessao().iEmp});
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // The terminal has already approved the refund, so a failed link is shown to the user and
        // the method still prints and returns true.
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    if (TConfigIni::LeBoolean(QStringLiteral("TEF"), QStringLiteral("IMPRIMI_VIA_REEMBOLSO_COMPUTADOR"), true))
        Reimprime(r->IdFila, aImprime);
    return true;
}

void TConsultaTransacaoTEF::Reimprime(int aId, const TImprimeComprovante& aImprime) {
    // An empty function means no slip. EAbort ends the print silently and other exceptions become
    // a message, so a printer failure does not change the result of a refund already made.
    if (!aImprime) return;
    try {
        aImprime(aId, ImpressoraCaixa());
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Show(Dialog::Sistema::TTipoMensagem::tmDanger, QStringLiteral("ERRO DE IMPRESSÃO"),
                                       e.message());
    }
}

}  // namespace zunfo

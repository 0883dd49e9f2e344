/*
 * Holds the data side of four marketplace screens: order import errors, scheduled iFood pauses,
 * payment codes and sales per marketplace. Database work goes through Executa, which raises on
 * failure, while pauses are added and removed through the iFood connector from the registry. The
 * methods that talk to the operator turn errors into dialogs and a false result, and the others
 * let exceptions rise. The list methods read columns by position, so a SELECT and the code filling
 * its rows must change together.
 */
#include "marketplace/uTelasLateraisIntegracao.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uDecimalText.h"
#include "core/uSessao.h"
#include "marketplace/uIntegracaoRegistro.h"
#include "marketplace/uSqlTelasIntegracao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace zunfo {

using Dialog::Sistema::TDialog;
using Classe::Dialog::Message::TDialogMessage;

using TelasIntegracao::Empresa;
using TelasIntegracao::Executa;

// ---- integration errors ----

QList<TErroIntegracao> TIntegracaoErroDados::Carrega(QSqlDatabase db) {
    // Only rows still in 'ERRO' are listed, so those marked by doAtualizarStatus drop out of the
    // next load. The lowest id comes first.
    QSqlQuery q = Executa(db, QStringLiteral("SELECT id, integracao, referencia, cliente, json_integracao FROM integracao_erro "
                                             "WHERE status = 'ERRO' ORDER BY id"));
    QList<TErroIntegracao> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                  q.value(4).toString()});
    return r;
}

void TIntegracaoErroDados::doAtualizarStatus(const QList<int>& aIds, QSqlDatabase db) {
    // No selection means no statement is run.
    if (aIds.isEmpty()) return;
    QStringList ids;
    for (int id : aIds) ids << QString::number(id);
    // The ids travel as one array value: 4 and 7 become "{4,7}". The test on status keeps a row
    // that has left 'ERRO' in the meantime from being overwritten.
    Executa(db,
            QStringLiteral("UPDATE integracao_erro SET status = 'ERRO VISUALIZADO' "
                           "WHERE id = ANY (CAST(? AS integer[])) AND status = 'ERRO'"),
            {QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}')});
}

// Exact, case-sensitive match on the stored name. Other platforms get -1 instead of an index.
int TIntegracaoErroDados::Icone(const QString& aIntegracao) {
    if (aIntegracao == QLatin1String("DELIVERYMUCH")) return 1;
    if (aIntegracao == QLatin1String("TAVLIO")) return 2;
    if (aIntegracao == QLatin1String("IFOOD")) return 3;
    return -1;
}

// ---- scheduled pauses ----

QList<TPausaProgramadaLinha> TPausaProgramadaDados::Carrega(QSqlDatabase db) {
    QSqlQuery q = Executa(db, QStringLiteral("SELECT id, id_pausa, descricao, data_inicio, data_fim "
                                             "FROM integracao_pausa_programada ORDER BY id DESC"));
    QList<TPausaProgramadaLinha> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDateTime(),
                  q.value(4).toDateTime()});
    return r;
}

void TPausaProgramadaDados::Valida(const QString& aMotivo, const QDateTime& aInicio, const QDateTime& aFim,
                                   const QDateTime& aAgora) {
    // The checks stop at the first failure, so the operator sees one message at a time. The
    // current time is a parameter, which makes the result depend on the arguments alone.
    if (aMotivo.trimmed().isEmpty()) throw Exception(QStringLiteral("Informe o Motivo da Pausa !"));
    if (aFim < aInicio) throw Exception(QStringLiteral("A Data/Hora Inicial deve ser menor que a Data/Hora Final !"));
    if (aInicio < aAgora)
        throw Exception(QStringLiteral("A Data/Hora Inicial deve ser maior que Data/Hora do Computador  !"));
}

void TPausaProgramadaDados::Adiciona(const QString& aMotivo, const QDateTime& aInicio, const QDateTime& aFim) {
    auto ifood = TRegistroIntegracoes::New(TPlataformaIntegracao::piIfood);
    const int r = ifood->doAdicionaPausaProgramada(aMotivo, aInicio, aFim);
    // Only 201, HTTP's "Created", counts as success. Another code, even a different 2xx, is raised
    // with its number in the message.
    if (r != 201) throw Exception(QStringLiteral("Houve um erro ao adicionar a pausa programada, código: %1").arg(r));
}

void TPausaProgramadaDados::Remove(const QString& aIdPausa) {
    auto ifood = TRegistroIntegracoes::New(TPlataformaIntegracao::piIfood);
    const int r = ifood->doRemovePausaProgramada(aIdPausa);
    // A removal is confirmed by 204, "No Content", and not by the 201 of an addition.
    if (r != 204) throw Exception(QStringLiteral("Houve um erro ao remover a pausa programada, código: %1").arg(r));
}

bool TPausaProgramadaDados::doAdicionaPausa(const QString& aMotivo, const QDateTime& aInicio, const QDateTime& aFim) {
    try {
        // Validation comes before the wait message and the request, so a bad period is not sent to
        // the platform.
        Valida(aMotivo, aInicio, aFim, Clock::Now());
        // The lambda captures the arguments by reference and is valid only while this method runs.
        TDialogMessage::ShowWaitMessage(QStringLiteral("Enviando para o IFOOD ..."),
                                        [&] { Adiciona(aMotivo, aInicio, aFim); });
    } catch (const EAbort&) {
        // This handler must stay ahead of the general one: an abort goes on to the caller without
        // an error dialog.
        throw;
    } catch (const Exception& e) {
        // The wait message is closed before the error dialog opens. This line is also reached when
        // Valida fails, before a wait message was requested.
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
    TDialog::Success(QStringLiteral("AVISO"), QStringLiteral("Pausa adicionada com sucesso !"));
    return true;
}

bool TPausaProgramadaDados::doRemovePausa(const QString& aIdPausa) {
    // An answer other than yes returns false, the same value as a failed removal, so the caller
    // learns only that the pause was not removed here.
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja remover essa PAUSA !")) !=
        Dialog::Sistema::mrYes)
        return false;
    try {
        Remove(aIdPausa);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
    TDialog::Success(QStringLiteral("AVISO"), QStringLiteral("Pausa removida com sucesso !"));
    return true;
}

// ---- payment codes ----

bool TFormaPagamentoIntegracaoDados::Grava(const QString& aTipo, const QString& aCodigo, const QString& aDescricao,
                                           const QString& aNome, QSqlDatabase db) {
    // Trimming serves the check alone: a value of blanks is refused, but accepted values are
    // stored exactly as given. The first empty field ends the method with its own warning.
    if (aCodigo.trimmed().isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe a Código !"));
        return false;
    }
    if (aDescricao.trimmed().isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe a Descrição !"));
        return false;
    }
    if (aNome.trimmed().isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe o Nome !"));
        return false;
    }
    // A database failure leaves here as an exception. The false result is kept for missing input.
    Executa(db,
            QStringLiteral("INSERT INTO integracao_forma_pagamento (tipo, codigo, descricao, nome) VALUES (?, ?, ?, ?)"),
            {aTipo, aCodigo, aDescricao, aNome});
    return true;
}

// ---- sales by marketplace ----

std::pair<QDate, QDate> TGraficoIntegracaoDados::Periodo(TPeriodoGrafico aPeriodo, const QDate& aHoje) {
    QDate inicio;
    int meses = 1;
    switch (aPeriodo) {
        case TPeriodoGrafico::MesAtual: inicio = QDate(aHoje.year(), aHoje.month(), 1); break;
        // Stepping back from the first of the month crosses the year correctly: 15 January 2024
        // gives 1 December 2023.
        case TPeriodoGrafico::MesAnterior: inicio = QDate(aHoje.year(), aHoje.month(), 1).addMonths(-1); break;
        case TPeriodoGrafico::AnoAtual: inicio = QDate(aHoje.year(), 1, 1); meses = 12; break;
        case TPeriodoGrafico::AnoAnterior: inicio = QDate(aHoje.year() - 1, 1, 1); meses = 12; break;
    }
    // The last day is found by going to the start of the next period and back one day, which
    // handles month lengths and leap years: 1 February 2024 gives 29 February. The current month
    // or year is returned whole, including days still to come.
    return {inicio, inicio.addMonths(meses).addDays(-1)};
}

// One slice per marketplace, the one with most sales first, labelled with its count, as in "IFOOD
// (12)". With aTaxas the total is the sum of ven_009. Without it ven_008 is taken off, so 100 and
// 8 give 92. Without aTodos, sales with an empty or null integracao are left out; with it they
// appear as ZUNFO.
QList<TFatiaVendas> TGraficoIntegracaoDados::Carrega(bool aTaxas, const QDate& aInicio, const QDate& aFim, bool aTodos,
                                                     QSqlDatabase db) {
    // The values bind by position, so their order must follow the question marks. The upper limit
    // is "before the day after aFim", which keeps sales made at any hour of the last day. The
    // inner join drops sales whose opening caixa is not found for the same company.
    QSqlQuery q = Executa(
        db,
        QStringLiteral(
            "SELECT CAST(COALESCE(NULLIF(v.integracao, ''), 'ZUNFO') || ' (' || COUNT(v.ven_001) || ')' AS varchar(50)), "
            "CASE WHEN ? THEN COALESCE(SUM(v.ven_009), 0) "
            "ELSE COALESCE(SUM(v.ven_009), 0) - COALESCE(SUM(v.ven_008), 0) END, COUNT(v.ven_001) "
            "FROM venda v JOIN caixa c ON c.id_caixa = v.id_caixa_abertura AND c.id_empresa = v.emp_001 "
            "WHERE v.emp_001 = ? AND v.sit_001 = 1 AND v.ven_024 = 'D' "
            "AND v.ven_004 >= CAST(? AS date) AND v.ven_004 < CAST(? AS date) + 1 AND (? OR v.integracao <> '') "
            "GROUP BY v.integracao ORDER BY COUNT(v.ven_001) DESC, v.integracao"),
        {aTaxas, Empresa(), aInicio, aFim, aTodos});
    QList<TFatiaVendas> r;
    while (q.next()) r.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toInt()});
    return r;
}

// An empty list gives 0, so a caller dividing by this total must test for it first.
double TGraficoIntegracaoDados::Soma(const QList<TFatiaVendas>& aFatias) {
    double s = 0;
    for (const TFatiaVendas& f : aFatias) s += f.Total;
    return s;
}

QString TGraficoIntegracaoDados::ValorFatia(double aValor) {
    // Drops the lone zero before the decimal comma and keeps the sign: "0,50" becomes "R$ ,50" and
    // "-0,50" becomes "R$ -,50". "10,50" is unchanged, because only the start of the text is
    // tested.
    QString s = DecimalText::Grouped(aValor, 2);
    if (s.startsWith(QStringLiteral("0,"))) s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0,"))) s.remove(1, 1);
    return QStringLiteral("R$ ") + s;
}

}  // namespace zunfo

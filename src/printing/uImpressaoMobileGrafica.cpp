/*
 * Prints what the waiters' phones ask for, reading the waiting pre-bills and notices from the main
 * database. Both passes load their whole list first, then claim a row with a conditional update
 * and go on only when exactly one row changed. A claimed pre-bill goes through the
 * ImprimeVendaMesa hook, is logged and pre-closed, and may be followed by a pass ticket; a claimed
 * notice is put in printable form by TextoAviso and fills a report template. Printing failures end
 * in a dialog, while a failed list or claim query is raised to the caller.
 */
#include "printing/uImpressaoMobileGrafica.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uCancelaVenda.h"
#include "core/uConfigIni.h"
#include "core/uDmHelpers.h"
#include "core/uImpressorasLog.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "core/ufrmAvisoSistema.h"
#include "platform/report/uRelatorio.h"
#include "printing/uImpressaoBalcao.h"
#include "printing/uImpressaoInterno.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo {

using Dialog::Sistema::TDialog;
using Sistema::Formulario::Alert::TAlertType;

namespace {
QString agora() { return Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }
}  // namespace

void TImpressaoMobileGrafica::ImprimeSenhaMobile(const QString& aSenha, const QString& aImpressora, const QString& aComandaMesa,
                                                 const QString& aGarcom) {
    // A failure stops here and does not reach the caller. ImprimePreFechamento calls this after
    // the bill is printed and pre-closed, so an exception let through would make it report the
    // whole pre-bill as failed.
    try {
        impressao::imprimeModelo(QStringLiteral("repImpressaoSenha.xml"), aImpressora, [&](Relatorio::TRelatorio& r) {
            r.SetVariavel(QStringLiteral("comanda_mesa"), aComandaMesa);
            r.SetVariavel(QStringLiteral("sDataHora"), agora());
            r.SetVariavel(QStringLiteral("sGarcom"), aGarcom);
            r.SetVariavel(QStringLiteral("sTexto"), aSenha);
        });
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

QString TImpressaoMobileGrafica::TextoAviso(const QString& aTexto) {
    // The CR LF pairs become LF before every LF becomes CR LF; replacing LF directly would turn an
    // existing pair into CR CR LF. For example, "a'b", LF, "c" comes out as "ab", CR LF, "c", CR
    // LF. An empty text still gives one line break.
    QString t = aTexto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    t.remove(QLatin1Char('\''));
    return t + QStringLiteral("\r\n");
}

void TImpressaoMobileGrafica::ImprimeTextoLivre() {
    QSqlDatabase db = MainDatabase();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT id, COALESCE(texto, ''), impressora, COALESCE(garcom, '') FROM impressao_livre "
                               "WHERE status = 'N' ORDER BY id")))
        throw EDatabaseError(q.lastError().text());
    struct TAviso {
        int id, impressora;
        QString texto, garcom;
    };
    // The list is complete before the first update, so the claims do not disturb the query being
    // read. The struct keeps the two integers first, which is why column 2 (printer) is appended
    // before column 1 (text).
    QList<TAviso> avisos;
    while (q.next()) avisos.append({q.value(0).toInt(), q.value(2).toInt(), q.value(1).toString(), q.value(3).toString()});
    // A station without this setting gets -1, and a NULL printer in a notice reads as 0, so
    // neither makes a notice count as the cashier's by accident.
    const int caixa = TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), -1);
    for (const TAviso& a : avisos) {
        // Done after one attempt, printed or not; a notice another station marked is its own.
        QSqlQuery marca(db);
        marca.prepare(QStringLiteral("UPDATE impressao_livre SET status = 'S' WHERE id = ? AND status = 'N'"));
        marca.addBindValue(a.id);
        if (!marca.exec()) throw EDatabaseError(marca.lastError().text());
        // Zero changed rows means the notice was marked between the list query and this update, so
        // it is skipped without printing.
        if (marca.numRowsAffected() != 1) continue;
        const QString texto = TextoAviso(a.texto);
        try {
            int bobina = 0;
            QString nome, caminho;
            TdmImpressorasLog::doCapturaConfiguracaoImpressora(QString::number(a.impressora), bobina, nome, caminho);
            // A printer code with no path on this station prints nothing and is not an error; the
            // pop-up below is decided separately, so the cashier can still see the notice.
            if (!caminho.trimmed().isEmpty())
                impressao::imprimeModelo(QStringLiteral("repImpressaoTextoLivre.xml"), caminho, [&](Relatorio::TRelatorio& r) {
                    r.SetVariavel(QStringLiteral("sTipoImpressora"), nome);
                    r.SetVariavel(QStringLiteral("sDataHora"), agora());
                    r.SetVariavel(QStringLiteral("sGarcom"), a.garcom);
                    r.SetVariavel(QStringLiteral("sTexto"), texto);
                });
            if (a.impressora == caixa)
                impressao::alertaDireita(TAlertType::AInfo, QStringLiteral("::: AVISO | ") + a.garcom + QStringLiteral(" :::"),
                                         texto);
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            ufrmAvisoSistema::TfrmAvisoSistema::MensagemStatusModal(
                ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("ERRO AO IMPRIMIR !"),
                QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O TEXTO ABAIXO: \r\n") + texto + QStringLiteral("\r\n\r\nMOTIVO DO ERRO: ") +
                    e.message());
            // The failed notice is already marked and is not tried again. Those after it in the
            // list are still 'N' and are read by the next pass.
            return;
        }
    }
}

void TImpressaoMobileGrafica::ImprimePreFechamento() {
    // The destructor raises the finished flag on each way out: the early return, a thrown database
    // error, an abort and the normal end. Setting it at the bottom of the method would miss the
    // first three.
    struct TFim {
        ~TFim() { DadosSessao().bTerminouImpMobile = true; }
    } fim;
    // Without the tables' bill print (a program without its tables area) nothing is taken.
    if (!ImprimeVendaMesa) return;
    QSqlDatabase db = MainDatabase();
    QSqlQuery q(db);
    // The LEFT JOIN keeps a sale whose user row is not found; its waiter name is then an empty
    // text.
    q.prepare(QStringLiteral("SELECT v.ven_001, COALESCE(v.impressora_pre, ''), v.ven_024, v.ven_025, v.ven_026, "
                             "COALESCE(u.usu_002, '') FROM venda v LEFT JOIN usuarios u ON u.usu_001 = v.usu_001_2 "
                             "WHERE v.sit_001 = 8 AND v.impressao_mobile = 'S' AND v.emp_001 = ? ORDER BY v.ven_001"));
    q.addBindValue(DadosSessao().iEmp);
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    struct TPreConta {
        int venda;
        QString impressora, canal, mesa, comanda, garcom;
    };
    QList<TPreConta> pedidos;
    while (q.next())
        pedidos.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString()});
    const QString caixa = TImpressaoBalcao::ImpressoraCaixa();
    const bool doCelular = TConfigIni::LeBoolean(QStringLiteral("MOBILE"), QStringLiteral("MOBILE_GERENCIA_IMPRESSORA"), false);
    const QString padrao = TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("PRE_FECHAMENTO_MOBILE"), QStringLiteral("0"));
    const bool senha = TConfigIni::LeBoolean(QStringLiteral("COMANDA"), QStringLiteral("SENHA_COMANDA_PRE_MOBILE"), false);
    for (const TPreConta& p : pedidos) {
        // With neither a cashier printer here nor a printer sent by the phone, the sale is passed
        // over before the claim, so it stays waiting for a station that has one.
        if (caixa.trimmed().isEmpty() && p.impressora.isEmpty()) continue;
        // The request is this station's only while it still waits; another station took it otherwise.
        QSqlQuery marca(db);
        marca.prepare(QStringLiteral("UPDATE venda SET impressao_mobile = 'N' WHERE ven_001 = ? AND emp_001 = ? "
                                     "AND sit_001 = 8 AND impressao_mobile = 'S'"));
        marca.addBindValue(p.venda);
        marca.addBindValue(DadosSessao().iEmp);
        if (!marca.exec()) throw EDatabaseError(marca.lastError().text());
        if (marca.numRowsAffected() != 1) continue;
        // Declared outside the try so the failure message can name the printer; it is still empty
        // when the failure comes before the path is found.
        QString impressora;
        try {
            QString codigo = p.impressora;
            // When the phone manages the printer, its code is required and a missing one is raised
            // as a failure of this sale, naming the waiter. Otherwise a missing code is filled
            // from the configured default.
            if (doCelular) {
                if (codigo.isEmpty())
                    throw Exception(QStringLiteral("Garçom \"") + p.garcom +
                                    QStringLiteral("\" não informou a impressora de PRÉ-FECHAMENTO no celular."));
                impressora = TdmImpressorasLog::doCapturaCaminhoImpressora(codigo);
            } else {
                impressora = TdmImpressorasLog::doCapturaCaminhoImpressora(padrao);
                if (codigo.isEmpty()) codigo = padrao;
            }
            ImprimeVendaMesa(p.venda, codigo);
            TdmImpressorasLog::doGravaLogImpressao(p.venda, 0, 0, QStringLiteral("PRE-FECHAMENTO"), p.garcom,
                                                   TdmImpressorasLog::doCapturaNomeImpressora(doCelular ? codigo : padrao),
                                                   QStringLiteral("MOBILE"), Clock::Now());
            doPreFechamentoVenda(p.venda, QStringLiteral("MOBILE"));
            if (senha) {
                // Comanda sales (C) and table sales (M) get a caption; other channels print the
                // ticket without one.
                const QString comandaMesa = p.canal == QLatin1String("C")   ? QStringLiteral("COMANDA: ") + p.comanda
                                            : p.canal == QLatin1String("M") ? QStringLiteral("MESA: ") + p.mesa
                                                                            : QString();
                // The ticket's text is made from the current date written as ddMMyyyy, so 5 March
                // 2025 is passed on as 05032025.
                ImprimeSenhaMobile(TdmHelpers::Numerosletras(Clock::Now().toString(QStringLiteral("ddMMyyyy"))), impressora,
                                   comandaMesa, p.garcom);
            }
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            // The sale leaves the waiting state even though its bill failed, so it is not held at
            // status 8. The status 8 condition makes this update do nothing when the sale had
            // already moved on before the failure, for example when it came after the pre-closing.
            QSqlQuery fecha(db);
            fecha.prepare(QStringLiteral("UPDATE venda SET impressao_mobile = 'N', sit_001 = 21, dat_001_2 = localtimestamp "
                                         "WHERE ven_001 = ? AND emp_001 = ? AND sit_001 = 8"));
            fecha.addBindValue(p.venda);
            fecha.addBindValue(DadosSessao().iEmp);
            fecha.exec();
            // Shown after the sale is closed, so the open dialog does not hold that update back.
            // The loop then goes on with the next sale, unlike the notices' pass, which ends at
            // its first failure.
            ufrmAvisoSistema::TfrmAvisoSistema::MensagemStatusModal(
                ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("ERRO NO PRÉ-FECHAMENTO VENDA %1 !").arg(p.venda),
                QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O PRÉ-FECHAMENTO NA IMPRESSORA ") + impressora +
                    QStringLiteral("\r\n\r\nMOTIVO: ") + e.message());
        }
    }
}

}  // namespace zunfo

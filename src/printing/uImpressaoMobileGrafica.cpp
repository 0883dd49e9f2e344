#include "printing/uImpressaoMobileGrafica.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uImpressorasLog.h"
#include "core/uMainDatabase.h"
#include "core/ufrmAvisoSistema.h"
#include "platform/report/uRelatorio.h"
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
    QList<TAviso> avisos;
    while (q.next()) avisos.append({q.value(0).toInt(), q.value(2).toInt(), q.value(1).toString(), q.value(3).toString()});
    const int caixa = TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), -1);
    for (const TAviso& a : avisos) {
        // Done after one attempt, printed or not; a notice another station marked is its own.
        QSqlQuery marca(db);
        marca.prepare(QStringLiteral("UPDATE impressao_livre SET status = 'S' WHERE id = ? AND status = 'N'"));
        marca.addBindValue(a.id);
        if (!marca.exec()) throw EDatabaseError(marca.lastError().text());
        if (marca.numRowsAffected() != 1) continue;
        const QString texto = TextoAviso(a.texto);
        try {
            int bobina = 0;
            QString nome, caminho;
            TdmImpressorasLog::doCapturaConfiguracaoImpressora(QString::number(a.impressora), bobina, nome, caminho);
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
            return;
        }
    }
}

}  // namespace zunfo

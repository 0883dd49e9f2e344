/*
 * Keeps a database table of known fiscal error texts and tells whether an error message contains
 * one of them. CarregaErrosNFCe downloads the list as JSON from the configured address and
 * AtualizaTabelaErrosNFCe writes it to the table in one transaction. EhCodigoErroMapeado reads
 * only that table, so it knows just what earlier loads have stored.
 */
#include "core/uErroEnvioFiscal.h"

#include "core/Exceptions.h"
#include "core/Helper.Json.h"
#include "core/uConfigIni.h"
#include "core/uHttpRequest.h"
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace zunfo {
namespace {

// The flags and the status are compared with 1; anything that is not a number reads as 0,
// so a row that arrives without them never matches.
int Inteiro(const QString& texto) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

// A missing member is empty text, never NULL.
QString Texto(const Helper::Json::TJsonReader& item, const QString& chave) {
    // Qt binds a null QString as SQL NULL, hence the explicit empty text.
    const QString texto = item.StringAt(chave);
    return texto.isNull() ? QStringLiteral("") : texto;
}

}  // namespace

// These words are compared in SQL with the stored tipo_tratamento, which comes from the downloaded
// list, so they must match it letter for letter.
QString TTabelaErroEnvioFiscal::TipoTratamento(TErroEnvioFiscal aTipoErro) {
    switch (aTipoErro) {
    case tefLocal: return QStringLiteral("LOCAL");
    case tefTimeout: return QStringLiteral("TIMEOUT");
    case tefDupliciade: return QStringLiteral("DUPLICIDADE");
    case tefOffline: return QStringLiteral("OFFLINE");
    case tefNone: break;
    }
    return QString();
}

// Empty when no base is configured, which makes CarregaErrosNFCe do nothing. A base without a
// scheme gets https, and trailing slashes are cut, so it may be written with or without them.
QString TTabelaErroEnvioFiscal::UrlMapaErros() {
    QString base = TConfigIni::LeString(QLatin1String(SecaoApi), QLatin1String(ChaveUrlBase), QString()).trimmed();
    if (base.isEmpty()) return QString();
    if (!base.contains(QStringLiteral("://"))) base.prepend(QStringLiteral("https://"));
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + QLatin1String(RecursoMapaErros);
}

// The result is empty text in every case and says nothing about success. An answer other than 200,
// or one without content, leaves the table alone; an exception from the update reaches the caller.
QString TTabelaErroEnvioFiscal::CarregaErrosNFCe() {
    const QString url = UrlMapaErros();
    if (url.isEmpty()) return QString();
    const THttpResponse resposta = THttpRequest(url).Accept("application/json").Timeout(30000).Get();
    if (resposta.StatusCode == 200 && !resposta.Content.isEmpty()) AtualizaTabelaErrosNFCe(resposta.ContentAsString());
    return QString();
}

void TTabelaErroEnvioFiscal::AtualizaTabelaErrosNFCe(const QString& aJson) {
    const Helper::Json::TJsonReader leitor(aJson);
    QSqlDatabase db = MainDatabase();
    // All or nothing: a document that fails half-way leaves the table as it was.
    if (!db.transaction()) throw EDatabaseError(db.lastError().text());
    QSqlQuery qry(db);  // outlives the rollback, so its statement is freed on a clean connection
    try {
        // Prepared once and bound again for each object. A text already stored has its row
        // updated, so the later of two equal texts in one document wins. Rows missing from the
        // document are not deleted.
        if (!qry.prepare(QStringLiteral(
                "INSERT INTO erro_envio_fiscal(texto_erro, nfe, nfce, tipo_tratamento, status)"
                "VALUES(:texto_erro, :nfe, :nfce, :tipo_tratamento, :status) "
                "ON CONFLICT (texto_erro) DO UPDATE SET nfe = EXCLUDED.nfe, nfce = EXCLUDED.nfce, "
                "tipo_tratamento = EXCLUDED.tipo_tratamento, status = EXCLUDED.status")))
            throw EDatabaseError(qry.lastError().text());
        leitor.ForEachObjectInArray(QStringLiteral("result"), [&qry](int, const Helper::Json::TJsonReader& item) {
            qry.bindValue(QStringLiteral(":texto_erro"), Texto(item, QStringLiteral("texto_parcial")));
            qry.bindValue(QStringLiteral(":nfe"), Inteiro(item.StringAt(QStringLiteral("nfe"))));
            qry.bindValue(QStringLiteral(":nfce"), Inteiro(item.StringAt(QStringLiteral("nfce"))));
            qry.bindValue(QStringLiteral(":tipo_tratamento"), Texto(item, QStringLiteral("tipo_tratamento")));
            qry.bindValue(QStringLiteral(":status"), Inteiro(item.StringAt(QStringLiteral("status"))));
            // Leaves the loop through the catch below, which undoes the rows already written.
            if (!qry.exec()) throw EDatabaseError(qry.lastError().text());
        });
        if (!db.commit()) throw EDatabaseError(db.lastError().text());
    } catch (...) {
        db.rollback();
        throw;
    }
}

bool TTabelaErroEnvioFiscal::EhCodigoErroMapeado(const QString& aMensagemErro, TErroEnvioFiscal aTipoErro,
                                                 int aModeloDocumento) {
    // Answers without a query when there is no document model or no message.
    if (aModeloDocumento == 0 || aMensagemErro.isEmpty()) return false;
    // Model 55 is the NF-e; any other non-zero model is looked up as NFC-e. The fragment is one of
    // two fixed texts, so nothing from the caller enters the SQL.
    const QString modelo = aModeloDocumento == 55 ? QStringLiteral("nfe = 1") : QStringLiteral("nfce = 1");
    QSqlQuery qry(MainDatabase());
    if (!qry.prepare(QStringLiteral("SELECT texto_erro FROM erro_envio_fiscal WHERE status = 1 "
                                    "AND tipo_tratamento = :tipo AND ") + modelo))
        throw Exception(QStringLiteral("[PROCURAR CÓDIGO ERRO] - ") + qry.lastError().text());
    qry.bindValue(QStringLiteral(":tipo"), TipoTratamento(aTipoErro));
    if (!qry.exec()) throw Exception(QStringLiteral("[PROCURAR CÓDIGO ERRO] - ") + qry.lastError().text());
    // Both sides are put in upper case, so a stored "Duplicidade" is found in "REJEICAO:
    // DUPLICIDADE DE NF-E".
    const QString mensagem = aMensagemErro.toUpper();
    while (qry.next()) {
        const QString texto = qry.value(0).toString();
        // An empty stored text is skipped because every message contains it.
        if (!texto.isEmpty() && mensagem.contains(texto.toUpper())) return true;
    }
    return false;
}

}  // namespace zunfo

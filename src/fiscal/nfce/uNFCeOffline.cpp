// Offline contingency issuing and the status writers of the stored rows.
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uImpressorasLog.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfce/uNFCeSQL.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QSqlQuery>

namespace zunfo {

using namespace nfce;

namespace {
const QString kNFCE = QStringLiteral("NFCE");

// The zero date-time of the stored rows: no receipt yet.
QDateTime DataZero() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }
}  // namespace

void TdmNFCeDados::GravaString(const QString& Secao, const QString& Campo, const QString& Valor) {
    TConfigIni::GravaString(Secao, Campo, Valor);
}

// Rewrites all eight status columns of the matching rows and returns how many rows changed,
// leaving the caller to judge the count. Nothing is merged: an empty protocol or XML passed in
// replaces the stored one. colunaOnde becomes part of the SQL text, so pass a column name fixed in
// the code; the value to match is bound as a parameter.
int TdmNFCeDados::AtualizaStatus(const QString& colunaOnde, const QVariant& valorOnde, const QString& ASituacao,
                                 const QString& AChave, const QString& ANumeroProtocolo, const QDateTime& ADataHoraRecto,
                                 const QString& AXML, int AStatus, const QString& AMensagem, double AValorCupom) {
    QSqlQuery q = Prepara(ConexaoNFCe(), QStringLiteral("UPDATE nfce SET situacao = :s, chave_acesso = :c, dhrecbto = :d, "
                                                        "nprot = :p, cstat = :st, xmotivo = :m, xml = :x, "
                                                        "vl_total_nfce = :v WHERE %1 = :onde AND id_empresa = :emp")
                                             .arg(colunaOnde));
    // Like the other statements here on nfce, this one is limited to the current company, so an id
    // belonging to another company matches no row.
    q.bindValue(QStringLiteral(":emp"), IdEmpresa());
    q.bindValue(QStringLiteral(":s"), ASituacao);
    q.bindValue(QStringLiteral(":c"), AChave);
    q.bindValue(QStringLiteral(":d"), ADataHoraRecto);
    q.bindValue(QStringLiteral(":p"), ANumeroProtocolo);
    q.bindValue(QStringLiteral(":st"), AStatus);
    q.bindValue(QStringLiteral(":m"), AMensagem);
    q.bindValue(QStringLiteral(":x"), AXML);
    q.bindValue(QStringLiteral(":v"), Currency::FromDouble(AValorCupom).ToVariant());
    q.bindValue(QStringLiteral(":onde"), valorOnde);
    Executa(q);
    return q.numRowsAffected();
}

// Writes the status by id and insists on exactly one changed row. The not-found error is raised
// inside the try, so it also gets the prefix: for id 57 the caller sees "[ERRO AO GRAVAR STATUS]:
// ", a line break and "NFC-e 57 não encontrada."
void TdmNFCeDados::doGravarStatus(const QString& ASituacao, int IdNFCe, const QString& AChave,
                                  const QString& ANumeroProtocolo, const QDateTime& ADataHoraRecto, const QString& AXML,
                                  int AStatus, const QString& AMensagem, double AValorCupom) {
    try {
        if (AtualizaStatus(QStringLiteral("id"), IdNFCe, ASituacao, AChave, ANumeroProtocolo, ADataHoraRecto, AXML, AStatus,
                           AMensagem, AValorCupom) != 1)
            throw Exception(QStringLiteral("NFC-e %1 não encontrada.").arg(IdNFCe));
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO GRAVAR STATUS]: \r\n") + e.message());
    }
}

void TdmNFCeDados::doGravarErro(int AId, const QString& AErro) {
    try {
        // Each entry starts with a line break, a rule of 40 dashes and the time, so the column
        // reads as a running history.
        const QString linha = QStringLiteral("\r\n") + QString(40, QLatin1Char('-')) + QStringLiteral("\r\n") +
                              QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                              QStringLiteral("\r\n") + AErro;
        // Appends to the earlier errors. COALESCE matters for the first one: in SQL, NULL joined
        // to a text is NULL, and the entry would be lost.
        QSqlQuery q = Prepara(ConexaoNFCe(), QStringLiteral("UPDATE nfce SET erros = COALESCE(erros, '') || :e WHERE id = :id "
                                                            "AND id_empresa = :emp"));
        q.bindValue(QStringLiteral(":e"), linha);
        q.bindValue(QStringLiteral(":emp"), IdEmpresa());
        q.bindValue(QStringLiteral(":id"), AId);
        Executa(q);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO GRAVAR ERROS]: \r\n") + e.message());
    }
}

// Records a failed issue in nfce_erro, apart from the nfce row. Series, number and environment are
// copied from that row when there is one; with aIdNFCe 0, or an id that finds nothing, they go in
// as NULL and the sale number still identifies the attempt.
void TdmNFCeDados::GravaFalhaEmissao(int aVenda, int aIdNFCe, const QString& aMotivo, int aStatus) {
    try {
        QVariant serie, numero, ambiente;
        if (aIdNFCe > 0) {
            QSqlQuery n = Prepara(ConexaoNFCe(),
                                  QStringLiteral("SELECT serie, numero, ambiente FROM nfce WHERE id = :id AND id_empresa = :emp"));
            n.bindValue(QStringLiteral(":id"), aIdNFCe);
            n.bindValue(QStringLiteral(":emp"), IdEmpresa());
            Executa(n);
            if (n.next()) {
                serie = n.value(0);
                numero = n.value(1);
                ambiente = n.value(2);
            }
        }
        QSqlQuery q = Prepara(ConexaoNFCe(), QStringLiteral("INSERT INTO nfce_erro (id_empresa, venda, serie, numero, ambiente, "
                                                            "cstat, xmotivo) VALUES (:emp, :venda, :serie, :numero, :ambiente, "
                                                            ":cstat, :motivo)"));
        q.bindValue(QStringLiteral(":emp"), IdEmpresa());
        q.bindValue(QStringLiteral(":venda"), aVenda);
        // A variant that was never filled is invalid, so it is replaced by a NULL of integer type
        // before binding.
        q.bindValue(QStringLiteral(":serie"), serie.isValid() ? serie : QVariant(QMetaType::fromType<int>()));
        q.bindValue(QStringLiteral(":numero"), numero.isValid() ? numero : QVariant(QMetaType::fromType<int>()));
        q.bindValue(QStringLiteral(":ambiente"), ambiente.isValid() ? ambiente : QVariant(QMetaType::fromType<int>()));
        // Zero is stored as a status; a negative one means there is none and becomes NULL.
        q.bindValue(QStringLiteral(":cstat"), aStatus >= 0 ? QVariant(aStatus) : QVariant(QMetaType::fromType<int>()));
        q.bindValue(QStringLiteral(":motivo"), aMotivo.trimmed());
        Executa(q);
    } catch (const Exception& e) {
        // The failure the caller raises matters more than its record: the record's own failure
        // goes to the log.
        TdmImpressorasLog::doGravarLogTXT(QStringLiteral("NFCe/erro-geral"),
                                          QStringLiteral("Registro-Falha-NFCe_Venda_%1_").arg(aVenda) +
                                              QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyy_HHmmss")),
                                          e.message());
    }
}

// Sets the sending type and keeps the moment and the reason with it. The time is taken at this
// call and stored as text, so whoever reads it back has to parse the same dd/MM/yyyy HH:mm:ss
// form.
void TdmNFCeDados::DoAjustaIniMotivoOffline(const QString& aMensagem) {
    GravaString(kNFCE, QStringLiteral("TIPO_ENVIO"), QStringLiteral("1"));
    GravaString(kNFCE, QStringLiteral("DATA_HORA_JUSTIFICATIVA"),
                QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    GravaString(kNFCE, QStringLiteral("JUSTIFICATIVA"), aMensagem);
}

// aIdNFCe is the row being replaced and aChave the access key of the document that takes its
// place, not the row's own key.
void TdmNFCeDados::doGravaChaveSubstituta(int aIdNFCe, const QString& aChave) {
    try {
        QSqlQuery q = Prepara(ConexaoNFCe(),
                              QStringLiteral("UPDATE nfce SET chave_substituta = :c WHERE id = :id AND id_empresa = :emp"));
        q.bindValue(QStringLiteral(":c"), aChave);
        q.bindValue(QStringLiteral(":emp"), IdEmpresa());
        q.bindValue(QStringLiteral(":id"), aIdNFCe);
        Executa(q);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO GRAVAR CHAVE SUBSTITUTA]: \r\n") + e.message());
    }
}

// Marks the row through cstat alone; situation, protocol and XML stay as they were, unlike with
// doGravarStatus. A database failure reaches the caller without an added prefix.
void TdmNFCeDados::doGravarStatusConsultaOfflinePorId(int aIdNFCe) {
    QSqlQuery q = Prepara(ConexaoNFCe(), QStringLiteral("UPDATE nfce SET cstat = -1 WHERE id = :id AND id_empresa = :emp"));
    q.bindValue(QStringLiteral(":id"), aIdNFCe);
    q.bindValue(QStringLiteral(":emp"), IdEmpresa());
    Executa(q);
}

void TdmNFCeDados::doGravarAutorizacaoOFFLINE(int IdNFCe, int NumeroNFCe, int Venda, const QString& AChave,
                                              const QString& ANumeroProtocolo, const QDateTime& ADataHoraRecto,
                                              const QString& AXML, int AStatus, const QString& AMensagem) {
    // The total comes from the document in memory and serves both the row and the sale, so the two
    // agree; with no document loaded it is 0. The row is written first: if that raises, the sale
    // is not updated.
    const double vNF = ObjNFCe() != nullptr ? ObjNFCe()->Total.ICMSTot.vNF.ToDouble() : 0.0;
    doGravarStatus(QStringLiteral("Offline"), IdNFCe, AChave, ANumeroProtocolo, ADataHoraRecto, AXML, AStatus, AMensagem, vNF);
    doAtualizarVenda(Venda, NumeroNFCe, vNF);
}

// The row the current issue writes to. A row pinned in FIdNFCeEmissao wins; otherwise the sale
// number decides, through doConsultaUltimoIdNFCe. With 10 pinned the answer is 10 whatever the
// sale.
int TdmNFCeDados::IdNFCeDaEmissao(int aVenda) { return FIdNFCeEmissao > 0 ? FIdNFCeEmissao : doConsultaUltimoIdNFCe(aVenda); }

// Issues offline again onto one given row instead of the row found from the sale. A row without a
// protocol, NULL or empty, passes the check, which is how doEnviarNFCeOffLine leaves its rows, so
// one issued offline can be issued again until a protocol is stored.
void TdmNFCeDados::doEnviarNFCeOffLineDaLinha(int aNumeroVenda, int aIdNFCe) {
    // Never over a document the authority has authorised (a pending one found authorised keeps
    // its protocol until its cancellation by substitution).
    QSqlQuery q = Prepara(ConexaoNFCe(), QStringLiteral("SELECT COALESCE(nprot, '') <> '' FROM nfce WHERE id = :id "
                                                        "AND id_empresa = :emp"));
    q.bindValue(QStringLiteral(":id"), aIdNFCe);
    q.bindValue(QStringLiteral(":emp"), IdEmpresa());
    Executa(q);
    if (!q.next()) throw Exception(QStringLiteral("NFC-e %1 não encontrada.").arg(aIdNFCe));
    if (q.value(0).toBool())
        throw Exception(QStringLiteral("A NFC-e consta Autorizada na SEFAZ e não pode ser gerada novamente !"));
    // Pins the row for the length of this call, because doEnviarNFCeOffLine has no parameter for
    // it and reads it through IdNFCeDaEmissao. The 0 passed below means that no other document is
    // being replaced.
    FIdNFCeEmissao = aIdNFCe;
    try {
        doEnviarNFCeOffLine(aNumeroVenda, 0);
    } catch (...) {
        // The pin is removed on failure too. Left in place, it would send the next issue, perhaps
        // of another sale, to this row.
        FIdNFCeEmissao = 0;
        throw;
    }
    FIdNFCeEmissao = 0;
}

// Generates, signs and validates the document, then stores it as "Offline". aIdNFCeSubstituida is
// the row this document replaces, or 0 for none. On failure the attempt is recorded and logged,
// the status window closed and the error raised again with a prefix.
void TdmNFCeDados::doEnviarNFCeOffLine(int aNumeroVenda, int aIdNFCeSubstituida) {
    try {
        AmbienteStatus = doRetornaAmbiente();
        TNotasFiscais& notas = ZOReNFCe().NotasFiscais();
        // Has to come first: the access key, the number and the signed XML stored below are all
        // read from the document it leaves in the component.
        GeraAssinaValida(QStringLiteral("Gerando NFC-e Offline..."), aNumeroVenda);
        try {
            MensagemStatus(QStringLiteral("Gravando dados ..."));
            const int id = IdNFCeDaEmissao(aNumeroVenda);
            const QString chave = ToChaveAcessoComponente();
            // The signed XML is stored with an empty protocol, the zero date and status 0, since
            // no answer from the authority exists yet.
            doGravarAutorizacaoOFFLINE(id, ObjNFCe()->Ide.nNF, aNumeroVenda, chave, QString(), DataZero(),
                                       notas.Items(0).XMLAssinado(), 0, QString());
            // The replaced row gets the new key only after the new document is stored, so it does
            // not point to a key whose storing failed.
            if (aIdNFCeSubstituida > 0) doGravaChaveSubstituta(aIdNFCeSubstituida, chave);
        } catch (const Exception& e) {
            // Prefixes pile up from the inside out: a missing row ends as "[ERRO AO GERAR NFC-E
            // OFFLINE]: [ZUNFO] Erro gravação de NFC-e Offline:", then the text of doGravarStatus
            // with its own prefix.
            throw Exception(QStringLiteral("[ZUNFO] Erro gravação de NFC-e Offline:\r\n") + e.message());
        }
        FechaStatus();
    } catch (const Exception& e) {
        const QString msg = e.message().trimmed();
        // No document stands on this attempt: the console lists it with its reason.
        int id = 0;
        // The lookup can fail for the same reason as the issue, such as a lost connection. Its
        // error is dropped so that the first one is reported, and id 0 records the failure without
        // series and number. A row pinned by doEnviarNFCeOffLineDaLinha is still pinned here, so
        // the record refers to that row.
        try {
            id = IdNFCeDaEmissao(aNumeroVenda);
        } catch (const Exception&) {
            id = 0;
        }
        // GravaFalhaEmissao logs its own Exception instead of raising it, so a failed record does
        // not stop the log entry, the closing of the window or the final error below.
        GravaFalhaEmissao(aNumeroVenda, id, QStringLiteral("[ERRO AO GERAR NFC-E OFFLINE]: ") + msg);
        TdmImpressorasLog::doGravarLogTXT(QStringLiteral("NFCe/erro-generico"),
                                          QStringLiteral("NFCe-Offline_Venda_%1_%2")
                                              .arg(aNumeroVenda)
                                              .arg(QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyy_HHmmss"))),
                                          msg);
        FechaStatus();
        throw Exception(QStringLiteral("[ERRO AO GERAR NFC-E OFFLINE]: ") + e.message());
    }
}

}  // namespace zunfo

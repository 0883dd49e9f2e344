#pragma once
// What the NF-e and NFC-e data modules of a station share when they configure their component
// and fill its document: the certificate, the document folders, the transport and the
// tax-reform group of an item.
//
// The certificate: the A1 file the company row keeps, when one is stored, serves every
// station; otherwise the station's own setting (a PFX file, or a serial number in the store).
#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace zunfo {

class TIBSCBS;
class TNFe;
class TZOReNFe;

struct TFonteCertificado {
    QString NumeroSerie;
    QString ArquivoPFX;
    QByteArray DadosPFX;
    QByteArray Senha;
    // The server's mark of the company row's certificate and password when read from it
    // (CertificadoDaEmpresaSql), so a read that runs anyway can tell whether they changed.
    QString MarcaDaEmpresa;
    // What identifies the certificate: while it stays the same the loaded one is kept.
    QByteArray Marca(int aTipoCertificado) const;
};

// An expression giving the mark of the certificate and password FonteCertificado would read
// for the session's company; its "?" take CertificadoDaEmpresaValores().
const QString& CertificadoDaEmpresaSql();
QVariantList CertificadoDaEmpresaValores();

// aTipoCertificado 0: the company row's certificate (its password through the program's
// cipher), else the file aCertificado; other: the serial aCertificado. Database failures raise.
TFonteCertificado FonteCertificado(QSqlDatabase db, int aTipoCertificado, const QString& aCertificado,
                                   const QString& aSenha);
// Loads it into the component unless it is the one already loaded (aMarca: the last mark).
void AplicaCertificado(TZOReNFe& aComponente, const TFonteCertificado& aFonte, int aTipoCertificado,
                       QByteArray& aMarca);

// "DOCUMENTOS" under the program folder with "PDF", "ARQUIVOS" and "TMP" made when missing;
// raises when one cannot be made.
QString PastaDocumentosDFe();
// Documents, events and voidings saved (documents once processed) in "ARQUIVOS", filed by
// month, CNPJ and model; working files in "TMP"; the schemas of aPastaSchemas; the services
// table beside the program when one is installed.
void ConfiguraArquivosDFe(TZOReNFe& aComponente, const QString& aDocumentos, const QString& aPastaSchemas);

// How long after a request the tax authority may still register it: its "not held" (217)
// settles nothing before then, for the NF-e and the NFC-e alike.
constexpr int kJanelaSefazSegundos = 600;
// The SQL condition (on a row with dthr_envio) that the window of its last request has passed;
// a row without one never had a request recorded.
QString JanelaSefazEncerradaSql();

// The transport and the web services of a station's settings. The tax authority's services
// speak TLS 1.2 or later, and nothing older is ever negotiated whatever the setting says.
struct TTransporteDFe {
    int SSL_LIB = 0;
    int SSL_TYPE = 0;
    int AGUARDA_CONSULTA = 3000;
    int INTERVALOR_TENTATIVAS = 3000;
    int TENTATIVAS = 3;
    int TIMEOUT = 5000;
    QString UF_OCORRENCIA;
    int AMBIENTE = 0;  // 0 production, other homologation
};
void ConfiguraTransporteDFe(TZOReNFe& aComponente, const TTransporteDFe& aTransporte);

// The item's IBS/CBS values of its stored row (the ref_* columns both item tables share): the
// group gIBSCBS when the classification asks for it, the rate reductions when it has them.
void PreencheValoresIBSCBS(TIBSCBS& aGrupo, const QVariantMap& aItem, bool aGrupoIBSCBS, bool aReducao);

// The document's IBS/CBS totals from its stored header (the ref_ibscbs_* columns both headers
// share); the monophasic group stays zero.
void PreencheTotaisIBSCBS(TNFe& aNFe, const QVariantMap& aCabecalho);

// An event the tax authority registered that the database did not take, kept on disk with
// everything its record needs, so that the next query or request for that key records it
// instead of sending it again (a second request is only refused as a duplicate). One file per
// key in aPasta (under the program folder).
struct TEventoGuardadoDFe {
    int id = 0;  // the document row
    QString tipo;
    QDateTime momento, dhRegEvento;
    QString nProt, xMotivo, justificativa, xml;
    int cStat = 0;
};
void GuardaEventoDFe(const QString& aPasta, const QString& aChave, const TEventoGuardadoDFe& aEvento);
std::optional<TEventoGuardadoDFe> LeEventoGuardadoDFe(const QString& aPasta, const QString& aChave);
void RemoveEventoGuardadoDFe(const QString& aPasta, const QString& aChave);

}  // namespace zunfo

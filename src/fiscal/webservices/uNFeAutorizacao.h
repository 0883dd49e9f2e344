#pragma once
// The services of a document's road to authorisation: the batch sending (synchronous, the
// receipt of an asynchronous batch, zipped), the receipt query (the waiting loop and the
// single call), and the protocol query by key that tells what the authority holds of a
// document and merges it into the loaded one.
#include "fiscal/nfe/pcnProcNFe.h"
#include "fiscal/webservices/uDFeRetornos.h"
#include "fiscal/webservices/uNFeWebServices.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace zunfo {

class NotaFiscal;
class TNotasFiscais;

// Services that send or match the documents of the collection.
class TNFeServicoDeNotas : public TNFeWebService {
public:
    TNFeServicoDeNotas(TZOReNFe* AOwner, TNotasFiscais& ANotasFiscais);

protected:
    // The batch version: the configured one with no document, else the first document's.
    TpcnVersaoDF VersaoDoLote() const;
    // Model and state of the first document (else the configuration), the environment check,
    // the section key (SVC-AN, SVC-RS or the state) and the address of the layout.
    void DefinirURLDoLote(TLayOut LayoutAutorizacao, TLayOut LayoutAntigo);
    // The digest of the protocol against the document's signature, compared exactly; with
    // SoComDigestDaNota a document without a digest is not checked.
    void ConferirDigest(NotaFiscal& Nota, const QString& digVal, bool SoComDigestDaNota = false);
    // The processed document of a signed document and its protocol becomes the document's XML.
    void MontarNFeProc(NotaFiscal& Nota, const QString& XMLNFe, const QString& XMLProt, const QString& Versao);
    // Over an existing NomeArq, then under the default name when that differs.
    void GravarNotaProcessada(NotaFiscal& Nota);
    NotaFiscal* NotaDaChave(const QString& Chave);

    TNotasFiscais& FNotasFiscais;
    TpcnVersaoDF FVersaoDF = ve400;
    int FcUFLote = 0;
    TpcnModeloDF FModeloLote = moNFe;
};

class TNFeRecepcao : public TNFeServicoDeNotas {
public:
    TNFeRecepcao(TZOReNFe* AOwner, TNotasFiscais& ANotasFiscais);
    ~TNFeRecepcao() override;

    QString ClassName() const override { return QStringLiteral("TNFeRecepcao"); }
    void Clear() override;

    QString Lote() const { return FLote.trimmed(); }
    void SetLote(const QString& v) { FLote = v; }
    bool Sincrono() const { return FSincrono; }
    void SetSincrono(bool v) { FSincrono = v; }
    bool Zipado() const { return FZipado; }
    void SetZipado(bool v) { FZipado = v; }

    const QString& versao() const { return Fversao; }
    TZOReTipoAmbiente TpAmb() const { return FTpAmb; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    int cUF() const { return FcUF; }
    const QString& xMotivo() const { return FxMotivo; }
    const QDateTime& dhRecbto() const { return FdhRecbto; }
    int TMed() const { return FTMed; }
    const QString& Protocolo() const { return FProtocolo; }
    QString Recibo() const { return FRecibo.trimmed(); }
    // The key of the synchronous protocol (empty otherwise).
    const QString& ChaveProtocolo() const { return FChaveProtocolo; }

    // The request left the station and no readable answer came back: the authority may hold
    // the batch.
    bool SemResposta() const { return FTransmitido && !FRespostaLida; }
    // Nothing reached the authority: the call failed before its connection was made.
    bool NaoSaiu() const { return !FTransmitido; }

    // RFC 1952 with modification time 0, no name and operating system 255; then Base64.
    static QString CompactarLote(const QString& XmlComDeclaracao);

protected:
    void IniciarServico() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    void Transmitir() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() override;

private:
    bool SincronoEfetivo() const;
    bool TratarRespostaSincrona();

    QString FLote;
    bool FSincrono = false;
    bool FZipado = false;
    QString Fversao;
    TZOReTipoAmbiente FTpAmb = taHomologacao;
    QString FverAplic;
    int FcStat = 0;
    int FcUF = 0;
    QString FxMotivo;
    QDateTime FdhRecbto;
    int FTMed = 0;
    QString FProtocolo;
    QString FRecibo;
    QString FChaveProtocolo;
    bool FTransmitido = false;
    bool FRespostaLida = false;
    std::unique_ptr<TretEnvDFe> FRetAssincrono;
    std::unique_ptr<TRetConsSitNFe> FRetSincrono;
};

// The receipt query: one request and its reading, shared by the loop and the single call.
class TNFeConsultaRecibo : public TNFeServicoDeNotas {
public:
    TNFeConsultaRecibo(TZOReNFe* AOwner, TNotasFiscais& ANotasFiscais);

    QString Recibo() const { return FRecibo.trimmed(); }
    void SetRecibo(const QString& v) { FRecibo = v; }
    const QString& versao() const { return Fversao; }
    TZOReTipoAmbiente TpAmb() const { return FTpAmb; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    int cUF() const { return FcUF; }
    const QString& xMotivo() const { return FxMotivo; }
    int cMsg() const { return FcMsg; }
    const QString& xMsg() const { return FxMsg; }
    TRetConsReciDFe& NFeRetorno() { return *FNFeRetorno; }

    void Clear() override;

protected:
    void IniciarServico() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool LerResposta();
    QString MontarMsgLogRecibo(bool ComMensagem);

    QString FRecibo;
    QString Fversao;
    TZOReTipoAmbiente FTpAmb = taHomologacao;
    QString FverAplic;
    int FcStat = 0;
    int FcUF = 0;
    QString FxMotivo;
    int FcMsg = 0;
    QString FxMsg;
    std::unique_ptr<TRetConsReciDFe> FNFeRetorno;
};

class TNFeRetRecepcao : public TNFeConsultaRecibo {
public:
    TNFeRetRecepcao(TZOReNFe* AOwner, TNotasFiscais& ANotasFiscais);

    QString ClassName() const override { return QStringLiteral("TNFeRetRecepcao"); }
    void Clear() override;
    // Waits, asks, and asks again while the batch is in processing; then attaches the protocols.
    bool Executar() override;

    const QString& Protocolo() const { return FProtocolo; }
    void SetProtocolo(const QString& v) { FProtocolo = v; }
    const QString& ChaveNFe() const { return FChaveNFe; }
    void SetChaveNFe(const QString& v) { FChaveNFe = v; }

protected:
    bool TratarResposta() override;
    void EncerrarServico() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() override;

private:
    bool TratarLoteProcessado();

    QString FProtocolo;
    QString FChaveNFe;
};

class TNFeRecibo : public TNFeConsultaRecibo {
public:
    TNFeRecibo(TZOReNFe* AOwner, TNotasFiscais& ANotasFiscais);

    QString ClassName() const override { return QStringLiteral("TNFeRecibo"); }
    void Clear() override;

protected:
    bool TratarResposta() override;
    QString MontarMsgLog() override;
};

class TNFeConsulta : public TNFeServicoDeNotas {
public:
    TNFeConsulta(TZOReNFe* AOwner, TNotasFiscais& ANotasFiscais);
    ~TNFeConsulta() override;

    QString ClassName() const override { return QStringLiteral("TNFeConsulta"); }
    void Clear() override;

    const QString& NFeChave() const { return FNFeChave; }
    // Raises "Chave "…" inválida." and keeps the previous key for a key that fails the test.
    void SetNFeChave(const QString& v);
    bool ExtrairEventos() const { return FExtrairEventos; }
    void SetExtrairEventos(bool v) { FExtrairEventos = v; }

    const QString& Protocolo() const { return FProtocolo; }
    const QDateTime& DhRecbto() const { return FDhRecbto; }
    const QString& XMotivo() const { return FXMotivo; }
    const QString& versao() const { return Fversao; }
    TZOReTipoAmbiente TpAmb() const { return FTpAmb; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    int cUF() const { return FcUF; }
    const QString& RetNFeDFe() const { return FRetNFeDFe; }
    TProcNFe& protNFe() { return *FprotNFe; }
    TRetCancNFe& retCancNFe() { return *FretCancNFe; }
    TRetEventoNFeCollection& procEventoNFe() { return *FprocEventoNFe; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString MontarUFSoap() override;
    QString PrefixoArquivo() override;

private:
    void AtualizarNota(NotaFiscal& Nota, const TRetConsSitNFe& Ret, bool Cancelada);
    void SalvarEventos(const QString& Eventos, const QString& VersaoEvento);

    QString FNFeChave;
    bool FExtrairEventos = false;
    QString FProtocolo;
    QDateTime FDhRecbto;
    QString FXMotivo;
    QString Fversao;
    TZOReTipoAmbiente FTpAmb = taHomologacao;
    QString FverAplic;
    int FcStat = 0;
    int FcUF = 0;
    QString FRetNFeDFe;
    std::unique_ptr<TProcNFe> FprotNFe;
    std::unique_ptr<TRetCancNFe> FretCancNFe;
    std::unique_ptr<TRetEventoNFeCollection> FprocEventoNFe;
};

}  // namespace zunfo

#pragma once
// The services that act on documents already issued: the voiding of a range of numbers that
// will never be used, and the sending of a batch of events (cancellation, correction letter,
// cancellation by substitution and the others of the layout), each event signed alone.
#include "fiscal/nfe/ZOReNFe.RetEnvEvento.h"
#include "fiscal/webservices/uNFeWebServices.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace zunfo {

class TEventoNFe;

class TNFeInutilizacao : public TNFeWebService {
public:
    explicit TNFeInutilizacao(TZOReNFe* AOwner);

    QString ClassName() const override { return QStringLiteral("TNFeInutilizacao"); }
    // Also empties NomeArquivo: a failed voiding never reports the file of an earlier one.
    void Clear() override;

    const QString& CNPJ() const { return FCNPJ; }
    void SetCNPJ(const QString& v) { FCNPJ = v; }
    int Modelo() const { return FModelo; }
    void SetModelo(int v) { FModelo = v; }
    int Serie() const { return FSerie; }
    void SetSerie(int v) { FSerie = v; }
    int Ano() const { return FAno; }
    void SetAno(int v) { FAno = v; }
    int NumeroInicial() const { return FNumeroInicial; }
    void SetNumeroInicial(int v) { FNumeroInicial = v; }
    int NumeroFinal() const { return FNumeroFinal; }
    void SetNumeroFinal(int v) { FNumeroFinal = v; }
    const QString& Justificativa() const { return FJustificativa; }
    // Trimmed; empty or under 15 characters is refused (and not stored).
    void SetJustificativa(const QString& v);
    const QString& ID() const { return FID; }
    void SetID(const QString& v) { FID = v; }
    const QString& Protocolo() const { return FProtocolo; }
    void SetProtocolo(const QString& v) { FProtocolo = v; }

    const QString& versao() const { return Fversao; }
    TZOReTipoAmbiente TpAmb() const { return FTpAmb; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    const QString& xMotivo() const { return FxMotivo; }
    int cUF() const { return FcUF; }
    const QDateTime& dhRecbto() const { return FdhRecbto; }
    const QString& XML_ProcInutNFe() const { return FXML_ProcInutNFe; }
    const QString& NomeArquivo() const { return FNomeArquivo; }
    void SetNomeArquivo(const QString& v) { FNomeArquivo = v; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() override;

private:
    QString FCNPJ;
    int FModelo = 55;
    int FSerie = 0;
    int FAno = 0;
    int FNumeroInicial = 0;
    int FNumeroFinal = 0;
    QString FJustificativa;
    QString FID;
    QString FProtocolo;
    QString Fversao;
    TZOReTipoAmbiente FTpAmb = taHomologacao;
    QString FverAplic;
    int FcStat = 0;
    QString FxMotivo;
    int FcUF = 0;
    QDateTime FdhRecbto;
    QString FXML_ProcInutNFe;
    QString FNomeArquivo;
};

class TNFeEnvEvento : public TNFeWebService {
public:
    TNFeEnvEvento(TZOReNFe* AOwner, TEventoNFe& AEvento);
    ~TNFeEnvEvento() override;

    QString ClassName() const override { return QStringLiteral("TNFeEnvEvento"); }
    void Clear() override;

    qint64 idLote() const { return FidLote; }
    void SetidLote(qint64 v) { FidLote = v; }
    int cStat() const { return FcStat; }
    const QString& xMotivo() const { return FxMotivo; }
    TZOReTipoAmbiente TpAmb() const { return FTpAmb; }
    TRetEventoNFe& EventoRetorno() { return *FEventoRetorno; }

    // The section of the services table and the layout an event of that type goes to.
    struct TRota {
        TLayOut Layout;
        QString Secao;
    };
    TRota Rota(TZOReTipoEvento Tipo, const QString& Chave) const;
    static TSchemaNFe SchemaDoEvento(TZOReTipoEvento Tipo);

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() override;

private:
    // The signed evento of that Id in DadosMsg, empty when absent.
    QString EventoAssinado(const QString& Id) const;

    TEventoNFe& FEvento;
    qint64 FidLote = 0;
    int FcStat = 0;
    QString FxMotivo;
    TZOReTipoAmbiente FTpAmb = taHomologacao;
    TSchemaNFe FSchema = schErro;
    std::unique_ptr<TRetEventoNFe> FEventoRetorno;
};

}  // namespace zunfo

#pragma once
// The NF-e/NFC-e services: TNFeWebService, the base of every one of them (the engine's status
// while a call runs, no SOAP header from layout 4.00 on, the address from the services table,
// the versaoDados header, the Integrador for NFC-e only), and the status service.
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "fiscal/webservices/uDFeWebService.h"
#include "fiscal/base/uDFeSSLTipos.h"
#include "fiscal/base/uZOReConversao.h"

#include <QDateTime>
#include <QString>

namespace zunfo {

class TConfiguracoesNFe;
class TZOReNFe;

class TNFeWebService : public TDFeWebService {
public:
    explicit TNFeWebService(TZOReNFe* AOwner);

    QString ClassName() const override { return QStringLiteral("TNFeWebService"); }
    TStatusZOReNFe Status() const { return FPStatus; }
    TLayOut Layout() const { return FPLayout; }

    void Clear() override;

    // The model of an access key (digits 21-22), the configured one when the key is empty or
    // names neither 55 nor 65.
    TpcnModeloDF ModeloDeChave(const QString& AChave) const;

protected:
    void IniciarServico() override;
    void DefinirURL() override;
    void DefinirParametrosIntegrador() override;
    void Transmitir() override;
    void EncerrarServico() override;
    QString GerarVersaoDadosSoap() override;
    // The Integrador's "versaoDados" (the configured version) and method, with the homologation
    // flag; nothing without an Integrador.
    void DefinirMetodoIntegrador(const QString& Metodo);
    // The SSL type and header element as before the call (EncerrarServico without the status).
    void RestaurarTransporte();

    TZOReNFe* FPNFeOwner;
    TConfiguracoesNFe* FPConfiguracoesNFe;
    TStatusZOReNFe FPStatus = stIdle;
    TLayOut FPLayout = LayNfeStatusServico;

private:
    TSSLType FOldSSLType = TSSLType::LT_TLSv1_2;
    QString FOldHeaderElement;
};

class TNFeStatusServico : public TNFeWebService {
public:
    // Answers carrying this host name in the service address get the one-hour correction of
    // dhRecbto (see TratarResposta).
    static inline const QString HostSVRSPadrao = QStringLiteral("svrs.rs.gov.br");

    explicit TNFeStatusServico(TZOReNFe* AOwner);

    QString ClassName() const override { return QStringLiteral("TNFeStatusServico"); }
    void Clear() override;

    const QString& versao() const { return Fversao; }
    TZOReTipoAmbiente tpAmb() const { return FtpAmb; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    const QString& xMotivo() const { return FxMotivo; }
    int cUF() const { return FcUF; }
    const QDateTime& dhRecbto() const { return FdhRecbto; }
    int TMed() const { return FTMed; }
    const QDateTime& dhRetorno() const { return FdhRetorno; }
    const QString& xObs() const { return FxObs; }

    const QString& HostSVRS() const { return FHostSVRS; }
    void SetHostSVRS(const QString& v) { FHostSVRS = v; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString MontarMsgErro(const std::exception& E) override;

private:
    QString Fversao;
    TZOReTipoAmbiente FtpAmb = taHomologacao;
    QString FverAplic;
    int FcStat = 0;
    QString FxMotivo;
    int FcUF = 0;
    QDateTime FdhRecbto;
    int FTMed = 0;
    QDateTime FdhRetorno;
    QString FxObs;
    QString FHostSVRS = HostSVRSPadrao;
};

// Within the former Brazilian summer time of a state: only the states that kept it (MT, MS, GO,
// MG, ES, RJ, SP, PR, SC, RS and DF), on the calendar of NFeFuso::HorarioDeVerao.
bool EstaNoHorarioDeVerao(const QDateTime& Momento, int cUF);

}  // namespace zunfo

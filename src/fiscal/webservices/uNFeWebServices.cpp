#include "fiscal/webservices/uNFeWebServices.h"

#include "core/uClock.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uIZOReIntegrador.h"
#include "fiscal/nfe/uNFeFuso.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/webservices/uDFeRequisicoes.h"
#include "fiscal/webservices/uDFeRetornos.h"
#include "fiscal/webservices/uNFeServicosUtil.h"

namespace zunfo {

using ServicosNFe::DataHoraLog;

bool EstaNoHorarioDeVerao(const QDateTime& Momento, int cUF) {
    if (!Momento.isValid() || CodigoUFToSiglaUF(cUF).isEmpty()) return false;
    // A state keeps summer time exactly when its offset then differs from its offset in a year
    // without any.
    const QDate dia = Momento.date();
    return NFeFuso::HorarioDeVerao(dia) &&
           NFeFuso::OffsetDoEstado(dia, cUF) != NFeFuso::OffsetDoEstado(QDate(2020, 1, 15), cUF);
}

// ---- TNFeWebService ----------------------------------------------------------------------------

TNFeWebService::TNFeWebService(TZOReNFe* AOwner)
    : TDFeWebService(AOwner), FPNFeOwner(AOwner), FPConfiguracoesNFe(AOwner ? &AOwner->Configuracoes() : nullptr) {
    FPLayout = LayNfeStatusServico;
    TNFeWebService::Clear();
}

void TNFeWebService::Clear() {
    TDFeWebService::Clear();
    FPStatus = stIdle;
    if (FPDFeOwner) FPDFeOwner->SSL().SetUseCertificateHTTP(true);
}

TpcnModeloDF TNFeWebService::ModeloDeChave(const QString& AChave) const {
    const QString chave = AChave.trimmed();
    const TpcnModeloDF configurado = FPConfiguracoesNFe ? FPConfiguracoesNFe->Geral().ModeloDF() : moNFe;
    if (chave.isEmpty()) return configurado;
    const QString digitos = ExtrairModeloChaveAcesso(chave);
    if (digitos != QLatin1String("55") && digitos != QLatin1String("65")) return configurado;
    bool ok = false;
    const TpcnModeloDF m = StrToModeloDF(ok, digitos);
    return ok ? m : configurado;
}

void TNFeWebService::IniciarServico() {
    TDFeWebService::IniciarServico();
    if (!FPNFeOwner) return;
    FOldSSLType = FPNFeOwner->SSL().SSLType();
    FOldHeaderElement = FPHeaderElement;
    if (FPConfiguracoesNFe->Geral().VersaoDF() >= ve400) FPHeaderElement.clear();
    FPNFeOwner->SetStatus(FPStatus);
}

void TNFeWebService::DefinirURL() {
    FPVersaoServico.clear();
    FPURL.clear();
    FPServico.clear();
    FPSoapAction.clear();
    if (!FPNFeOwner) return;
    double versao = 0;
    FPNFeOwner->LerServicoDeParams(FPLayout, versao, FPURL, FPServico, FPSoapAction);
    FPVersaoServico = QString::number(versao, 'f', 2);
}

QString TNFeWebService::GerarVersaoDadosSoap() {
    if (FPVersaoServico.isEmpty() && FPNFeOwner) FPVersaoServico = FPNFeOwner->LerVersaoDeParams(FPLayout);
    return QStringLiteral("<versaoDados>") + FPVersaoServico + QStringLiteral("</versaoDados>");
}

void TNFeWebService::DefinirParametrosIntegrador() {
    TDFeWebService::DefinirParametrosIntegrador();
    if (IZOReIntegrador* i = Integrador(); i && FPConfiguracoesNFe)
        i->SetNomeComponente(ModeloDFToPrefixo(FPConfiguracoesNFe->Geral().ModeloDF()).toUpper());
}

void TNFeWebService::DefinirMetodoIntegrador(const QString& Metodo) {
    IZOReIntegrador* i = Integrador();
    if (!i || !FPConfiguracoesNFe) return;
    i->DefinirParametro(QStringLiteral("versaoDados"), VersaoDFToStr(FPConfiguracoesNFe->Geral().VersaoDF()));
    i->SetNomeMetodo(Metodo, FPConfiguracoesNFe->WebServices().AmbienteCodigo() == 2);
}

void TNFeWebService::Transmitir() {
    IZOReIntegrador* integrador = Integrador();
    if (!integrador || !FPConfiguracoesNFe || FPConfiguracoesNFe->Geral().ModeloDF() != moNFe)
        return TDFeWebService::Transmitir();
    // NF-e requests always go over the engine's own HTTPS transport.
    FPNFeOwner->SetIntegrador(nullptr);
    try {
        TDFeWebService::Transmitir();
    } catch (...) {
        FPNFeOwner->SetIntegrador(integrador);
        throw;
    }
    FPNFeOwner->SetIntegrador(integrador);
}

void TNFeWebService::RestaurarTransporte() {
    if (!FPNFeOwner) return;
    FPNFeOwner->SSL().SetSSLType(FOldSSLType);
    FPHeaderElement = FOldHeaderElement;
}

void TNFeWebService::EncerrarServico() {
    if (!FPNFeOwner) return;
    RestaurarTransporte();
    FPNFeOwner->SetStatus(stIdle);
}

// ---- TNFeStatusServico -------------------------------------------------------------------------

TNFeStatusServico::TNFeStatusServico(TZOReNFe* AOwner) : TNFeWebService(AOwner) { TNFeStatusServico::Clear(); }

void TNFeStatusServico::Clear() {
    TNFeWebService::Clear();
    FPStatus = stNFeStatusServico;
    FPLayout = LayNfeStatusServico;
    FPArqEnv = QStringLiteral("ped-sta");
    FPArqResp = QStringLiteral("sta");
    Fversao.clear();
    FverAplic.clear();
    FcStat = 0;
    FxMotivo.clear();
    FdhRecbto = QDateTime();
    FTMed = 0;
    FdhRetorno = QDateTime();
    FxObs.clear();
    if (FPConfiguracoesNFe) {
        FtpAmb = FPConfiguracoesNFe->WebServices().Ambiente();
        FcUF = FPConfiguracoesNFe->WebServices().UFCodigo();
    }
}

void TNFeStatusServico::DefinirServicoEAction() {
    const TGeralConfNFe& g = FPConfiguracoesNFe->Geral();
    if (g.VersaoDF() >= ve400) {
        if (FPServico.isEmpty()) FPServico = PrefixoWsdl() + QStringLiteral("NFeStatusServico4");
        if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/nfeStatusServicoNF");
    } else if (FPConfiguracoesNFe->WebServices().UFCodigo() == 29 && g.ModeloDF() == moNFe && g.VersaoDF() == ve310 &&
               g.FormaEmissao() == teNormal) {
        FPServico = PrefixoWsdl() + QStringLiteral("NfeStatusServico");
        FPSoapAction = FPServico + QStringLiteral("/NfeStatusServicoNF");
    } else {
        FPServico = PrefixoWsdl() + QStringLiteral("NfeStatusServico2");
        FPSoapAction = FPServico;
    }
}

void TNFeStatusServico::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeStatusServico2Soap12"));
}

void TNFeStatusServico::DefinirDadosMsg() {
    TConsStatServ cons(FPVersaoServico, QStringLiteral("xmlns=\"") + FPNFeOwner->GetNameSpaceURI() + QLatin1Char('"'),
                       QString(), true);
    cons.tpAmb = FPConfiguracoesNFe->WebServices().Ambiente();
    cons.cUF = FPConfiguracoesNFe->WebServices().UFCodigo();
    FPDadosMsg = cons.GerarXML();
}

bool TNFeStatusServico::TratarResposta() {
    FPRetWS = ExtrairResultado({QStringLiteral("nfeStatusServicoNF2Result"), QStringLiteral("NfeStatusServicoNFResult"),
                                QStringLiteral("nfeResultMsg")});
    ExigirRetorno();

    TRetConsStatServ ret;
    ret.XmlRetorno = FPRetWS;
    ret.TamanhoMaximo = FPConfiguracoesNFe->Geral().TamanhoMaximoXml();
    ret.LerXml();
    Fversao = ret.versao;
    FtpAmb = ret.tpAmb;
    FverAplic = ret.verAplic;
    FcStat = ret.cStat;
    FxMotivo = ret.xMotivo;
    FcUF = ret.cUF;

    // The virtual service answered an hour off while the states it serves kept summer time.
    FdhRecbto = ret.dhRecbto;
    if (!FHostSVRS.isEmpty() && FPURL.contains(FHostSVRS, Qt::CaseInsensitive) && !DataHoraVazia(ret.dhRecbto)) {
        const QDateTime agora = Clock::Now();
        const QDateTime resposta(ret.dhRecbto.date(), ret.dhRecbto.time(), agora.timeZone());
        const qint64 minutos = qAbs(resposta.secsTo(agora)) / 60;
        if (minutos > 50 && !EstaNoHorarioDeVerao(ret.dhRecbto, FcUF)) FdhRecbto = ret.dhRecbto.addSecs(-3600);
    }

    FTMed = ret.tMed;
    FdhRetorno = ret.dhRetorno;
    FxObs = ret.xObs;
    FPMsg = FxMotivo + QStringLiteral("\r\n") + FxObs;
    if (FPConfiguracoesNFe->WebServices().AjustaAguardaConsultaRet())
        FPConfiguracoesNFe->WebServices().SetAguardarConsultaRet(static_cast<quint32>(qMax(FTMed, 0)) * 1000);
    return FcStat == 107;
}

QString TNFeStatusServico::MontarMsgLog() {
    // Put together piece by piece: the answer's texts may hold "%" themselves.
    return QStringLiteral("Versão Layout: ") + Fversao + QStringLiteral(" \r\nAmbiente: ") + TipoAmbienteToStr(FtpAmb) +
           QStringLiteral("\r\nVersão Aplicativo: ") + FverAplic + QStringLiteral(" \r\nStatus Código: ") +
           QString::number(FcStat) + QStringLiteral("\r\nStatus Descrição: ") + FxMotivo + QStringLiteral("\r\nUF: ") +
           CodigoUFToSiglaUF(FcUF) + QStringLiteral("\r\nRecebimento: ") + DataHoraLog(FdhRecbto) +
           QStringLiteral("\r\nTempo Médio: ") + QString::number(FTMed) + QStringLiteral("\r\nRetorno: ") +
           DataHoraLog(FdhRetorno) + QStringLiteral("\r\nObservação: ") + FxObs + QStringLiteral("\r\n");
}

QString TNFeStatusServico::MontarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}

}  // namespace zunfo

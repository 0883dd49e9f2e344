// The NFC-e component's configuration from the station's settings and the company row,
// made anew before every use of the component.
#include "fiscal/nfce/uDmNFCe.h"

#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "core/uSessao.h"
#include "fiscal/nfce/uNFCeSQL.h"
#include "fiscal/nfe/uEstacaoDFe.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace zunfo {

namespace {
const QString kNFCE = QStringLiteral("NFCE");
const QString kSH = QStringLiteral("SOFTWARE_HOUSE");
}  // namespace

QString TdmNFCeDados::LeSegredo(const QString& Secao, const QString& Campo) { return TSegredos::Le(Secao, Campo); }

TConfigNFCe TdmNFCeDados::LeConfigNFCe() {
    TConfigNFCe c;
    auto i = [this](const char* k, int p) { return LeInteger(kNFCE, QString::fromLatin1(k), p); };
    auto s = [this](const char* k, const QString& p = QString()) { return LeString(kNFCE, QString::fromLatin1(k), p); };
    auto b = [this](const char* k, bool p) { return LeBoolean(kNFCE, QString::fromLatin1(k), p); };
    const QString relatorios = Paths::InProgramFolder(QStringLiteral("DOCUMENTOS/Report/"));
    c.AMBIENTE = i("AMBIENTE", 0);
    c.VERSAO_NFE = s("VERSAO_NFE");
    c.VERSAO_QRCODE = i("VERSAO_QRCODE", 2);
    c.CSC_PRODUCAO = LeSegredo(kNFCE, QStringLiteral("CSC_PRODUCAO"));
    c.TOKEN_PRODUCAO = LeSegredo(kNFCE, QStringLiteral("TOKEN_PRODUCAO"));
    c.CSC_HOMOLOGACAO = LeSegredo(kNFCE, QStringLiteral("CSC_HOMOLOGACAO"));
    c.TOKEN_HOMOLOGACAO = LeSegredo(kNFCE, QStringLiteral("TOKEN_HOMOLOGACAO"));
    c.TIPO_ENVIO = i("TIPO_ENVIO", 0);
    c.JUSTIFICATIVA = s("JUSTIFICATIVA");
    c.DATA_HORA_JUSTIFICATIVA = s("DATA_HORA_JUSTIFICATIVA");
    c.EMITE_ONLINE_AUTOMATICAMENTE = b("EMITE_ONLINE_AUTOMATICAMENTE", false);
    c.SSL_LIB = i("SSL_LIB", 0);
    c.SSL_TYPE = i("SSL_TYPE", 0);
    c.TIPO_CERTIFICADO = i("TIPO_CERTIFICADO", 0);
    c.CERTIFICADO = s("CERTIFICADO");
    c.SENHA_CERTIFICADO = LeSegredo(kNFCE, QStringLiteral("SENHA_CERTIFICADO"));
    c.AGUARDA_CONSULTA = i("AGUARDA_CONSULTA", 3000);
    c.INTERVALOR_TENTATIVAS = i("INTERVALOR_TENTATIVAS", 3000);
    c.TENTATIVAS = i("TENTATIVAS", 3);
    c.TIMEOUT = i("TIMEOUT", 5000);
    c.UF_OCORRENCIA = s("UF_OCORRENCIA");
    c.MUNICIPIO_OCORRENCIA = s("MUNICIPIO_OCORRENCIA");
    c.DIRETORIO_SCHEMAS = s("DIRETORIO_SCHEMAS", Paths::InProgramFolder(QStringLiteral("Schemas/NFe")));
    c.MODO_SINCRONO = b("MODO_SINCRONO", true);
    c.SERIE = i("SERIE", 1);
    c.NUMERO_CAIXA = i("NUMERO_CAIXA", 1);
    c.NUMERO_INICIAL = i("NUMERO_INICIAL", 0);
    c.SERIE_INICIAL = i("SERIE_INICIAL", 0);
    c.EXIGE_RESPONSAVEL_TECNICO = b("EXIGE_RESPONSAVEL_TECNICO", false);
    c.IMPRIME_TOTAL_LIQUIDO = b("IMPRIME_TOTAL_LIQUIDO", false);
    c.IMPRIME_EAN = b("IMPRIME_EAN", false);
    c.IMPRIME_DESC_ACRES_ITEM = b("IMPRIME_DESC_ACRES_ITEM", false);
    c.IMPRIME_QRCODE_LATERAL = b("IMPRIME_QRCODE_LATERAL", true);
    c.EXIBE_ALERTA_ABRIR = b("EXIBE_ALERTA_ABRIR", false);
    c.EXIBE_ALERTA_FECHAR = b("EXIBE_ALERTA_FECHAR", false);
    c.ATIVA_MONITORAMENTO = b("ATIVA_MONITORAMENTO", false);
    c.EMITE_SAT_AUTOMATICAMENTE = b("EMITE_SAT_AUTOMATICAMENTE", false);
    c.NUMERO_TENTATIVAS = i("NUMERO_TENTATIVAS", 3);
    c.INTERVALO_TENTATIVAS = i("INTERVALO_TENTATIVAS", 3000);
    c.LAYOUT_DANFE = s("LAYOUT_DANFE", relatorios + QStringLiteral("DANFeRetrato.fr3"));
    c.LAYOUT_INUTILIZACAO = s("LAYOUT_INUTILIZACAO", relatorios + QStringLiteral("INUTILIZACAO.fr3"));
    c.LAYOUT_EVENTO = s("LAYOUT_EVENTO", relatorios + QStringLiteral("EVENTOS.fr3"));
    return c;
}

TConfigSoftwareHouse TdmNFCeDados::LeConfigSoftwareHouse() {
    TConfigSoftwareHouse c;
    c.CNPJ = LeString(kSH, QStringLiteral("CNPJ"), QString());
    c.CONTATO = LeString(kSH, QStringLiteral("CONTATO"), QString());
    c.EMAIL = LeString(kSH, QStringLiteral("EMAIL"), QString());
    c.FONE = LeString(kSH, QStringLiteral("FONE"), QString());
    c.ID_CSRT = LeInteger(kSH, QStringLiteral("ID_CSRT"), 0);
    c.HASH_CRT = LeSegredo(kSH, QStringLiteral("HASH_CRT"));
    return c;
}

TZOReNFe& TdmNFCeDados::ZOReNFCe() {
    if (!FZOReNFCe) {
        FZOReNFCe = std::make_unique<TZOReNFe>();
        auto& cfg = FZOReNFCe->Configuracoes();
        cfg.Geral().SetModeloDF(moNFCe);
        cfg.WebServices().SetUF(QStringLiteral("SP"));
        cfg.WebServices().SetAguardarConsultaRet(0);
        cfg.WebServices().SetQuebradeLinha(QStringLiteral("|"));
        cfg.RespTec().SetIdCSRT(0);
        FZOReNFCe->SetOnStatusChange([this] { ZOReNFCeStatusChange(); });
    }
    return *FZOReNFCe;
}

void TdmNFCeDados::doConfigurarNFCe() { ConfiguraNFCe(false); }

void TdmNFCeDados::ConfiguraNFCe(bool aConferirNoPreenchimento) {
    try {
        const TConfigNFCe n = LeConfigNFCe();
        TZOReNFe& c = ZOReNFCe();
        auto& cfg = c.Configuracoes();

        // 1. folders and files
        ConfiguraArquivosDFe(c, PastaDocumentosDFe(), n.DIRETORIO_SCHEMAS);
        // 2. general
        auto& g = cfg.Geral();
        g.SetModeloDF(moNFCe);
        g.SetVersaoQRCode(static_cast<TpcnVersaoQrCode>(qBound(0, n.VERSAO_QRCODE, 3)));
        // 3. CSC of the environment
        if (n.AMBIENTE != 0) {
            g.SetCSC(n.CSC_HOMOLOGACAO);
            g.SetIdCSC(n.TOKEN_HOMOLOGACAO);
        } else {
            g.SetCSC(n.CSC_PRODUCAO);
            g.SetIdCSC(n.TOKEN_PRODUCAO);
        }
        // 4. emission form from the document code
        bool ok = false;
        const TZOReTipoEmissao forma = StrToTipoEmissao(ok, QString::number(n.TIPO_ENVIO));
        if (ok) g.SetFormaEmissao(forma);
        // 5. version
        g.SetVersaoDF(StrToVersaoDF(ok, n.VERSAO_NFE.trimmed()));
        // 6. certificate, transport and web services
        ConfiguraCertificado(n, aConferirNoPreenchimento);
        ConfiguraTransporteDFe(c, {n.SSL_LIB, n.SSL_TYPE, n.AGUARDA_CONSULTA, n.INTERVALOR_TENTATIVAS, n.TENTATIVAS,
                                   n.TIMEOUT, n.UF_OCORRENCIA, n.AMBIENTE});
        // 7. the two usual sending modes
        if (n.TIPO_ENVIO == 0) g.SetFormaEmissao(teNormal);
        else if (n.TIPO_ENVIO == 1) g.SetFormaEmissao(teOffLine);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO CONFIGURAR NFC-E]:\r\n") + e.message());
    }
}

void TdmNFCeDados::ConfiguraCertificado(const TConfigNFCe& n, bool aConferirNoPreenchimento) {
    const TOrigemCertificado origem{n.TIPO_CERTIFICADO, DadosSessao().iEmp, n.CERTIFICADO, n.SENHA_CERTIFICADO};
    FCertificadoAConferir = false;
    FMarcaCertificadoLida.reset();
    if (aConferirNoPreenchimento && n.TIPO_CERTIFICADO == 0 && FFonteCertificado && origem == FOrigemCertificado) {
        FCertificadoAConferir = true;
    } else {
        FFonteCertificado.reset();
        FFonteCertificado = FonteCertificado(ConexaoNFCe(), n.TIPO_CERTIFICADO, n.CERTIFICADO, n.SENHA_CERTIFICADO);
        FOrigemCertificado = origem;
    }
    AplicaCertificado(ZOReNFCe(), *FFonteCertificado, n.TIPO_CERTIFICADO, FMarcaCertificado);
}

void TdmNFCeDados::ConfereCertificado() {
    if (!FCertificadoAConferir) return;
    FCertificadoAConferir = false;
    const std::optional<QString> lida = std::exchange(FMarcaCertificadoLida, std::nullopt);
    if (lida && *lida == FFonteCertificado->MarcaDaEmpresa) return;
    // Replaced since it was read: read again, as the configuration would have.
    try {
        const TOrigemCertificado o = FOrigemCertificado;
        FFonteCertificado.reset();
        FFonteCertificado = FonteCertificado(ConexaoNFCe(), o.Tipo, o.Certificado, o.Senha);
        AplicaCertificado(ZOReNFCe(), *FFonteCertificado, o.Tipo, FMarcaCertificado);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO CONFIGURAR NFC-E]:\r\n") + e.message());
    }
}

}  // namespace zunfo

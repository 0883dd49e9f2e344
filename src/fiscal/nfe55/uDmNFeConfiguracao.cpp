// The invoice component's configuration from section "NFE", the folders and the certificate,
// made anew before every fiscal operation.
#include "fiscal/nfe55/uDmNFe.h"

#include "core/Exceptions.h"
#include "core/uPaths.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReMailSmtp.h"
#include "fiscal/nfe/uEstacaoDFe.h"
#include "fiscal/nfe/uZOReDFeDANFeReport.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QDir>
#include <QFileInfo>

namespace zunfo {

namespace {
const QString kNFE = QStringLiteral("NFE");

// Text that the converter rejects becomes ve200 instead of an error, so a mistyped version does
// not stop the configuration.
TpcnVersaoDF VersaoDoTexto(const QString& texto) {
    bool ok = false;
    const TpcnVersaoDF v = StrToVersaoDF(ok, texto.trimmed());
    return ok ? v : ve200;
}
}  // namespace

// Fills a fresh struct and touches neither the component nor the report, so a failed read leaves
// both as they were. The three lambdas bind the section name; their second argument is the value
// taken when the setting is absent.
TConfigNFe TdmNFeDados::LeConfigNFe() {
    TConfigNFe c;
    auto i = [this](const char* k, int p) { return LeInteger(kNFE, QString::fromLatin1(k), p); };
    auto s = [this](const char* k, const QString& p = QString()) { return LeString(kNFE, QString::fromLatin1(k), p); };
    auto b = [this](const char* k, bool p) { return LeBoolean(kNFE, QString::fromLatin1(k), p); };
    c.VERSAO_NFE = s("VERSAO_NFE");
    c.AMBIENTE = i("AMBIENTE", 0);
    c.SERIE = i("SERIE", 0);
    c.SERIE_INICIAL = i("SERIE_INICIAL", 0);
    c.NUMERO_INICIAL = i("NUMERO_INICIAL", 0);
    c.UF_OCORRENCIA = s("UF_OCORRENCIA");
    c.MUNICIPIO_OCORRENCIA = s("MUNICIPIO_OCORRENCIA");
    c.TIPO_ENVIO = i("TIPO_ENVIO", 0);
    c.JUSTIFICATIVA = s("JUSTIFICATIVA");
    c.DATA_HORA_JUSTIFICATIVA = s("DATA_HORA_JUSTIFICATIVA");
    c.TIPO_CERTIFICADO = i("TIPO_CERTIFICADO", 0);
    c.CERTIFICADO = s("CERTIFICADO");
    c.SENHA_CERTIFICADO = LeSegredo(kNFE, QStringLiteral("SENHA_CERTIFICADO"));
    c.SSL_LIB = i("SSL_LIB", 0);
    c.SSL_TYPE = i("SSL_TYPE", 0);
    c.TIMEOUT = i("TIMEOUT", 5000);
    c.AGUARDA_CONSULTA = i("AGUARDA_CONSULTA", 3000);
    // The settings screen writes the second spelling; the first one, when present, wins.
    c.TENTATIVAS = i("TENTATIVAS", i("NUMERO_TENTATIVAS", 3));
    // The inner read supplies the default of the outer one. With only INTERVALO_TENTATIVAS = 5000
    // stored the result is 5000; with neither key stored it is 3000.
    c.INTERVALOR_TENTATIVAS = i("INTERVALOR_TENTATIVAS", i("INTERVALO_TENTATIVAS", 3000));
    c.MODO_SINCRONO = b("MODO_SINCRONO", true);
    c.GERAR_TAG_ICMSST_RETIDO = b("GERAR_TAG_ICMSST_RETIDO", true);
    c.ORIENTACAO = i("ORIENTACAO", 0);
    c.LOGOMARCA = s("LOGOMARCA");
    c.EXIBIR_DANFE = b("EXIBIR_DANFE", false);
    c.EMAIL_AUTOMATICO = b("EMAIL_AUTOMATICO", false);
    c.COPIA_EMAIL = b("COPIA_EMAIL", false);
    c.EMAIL_EMPRESA = s("EMAIL_EMPRESA");
    c.EXIGE_RESPONSAVEL_TECNICO = b("EXIGE_RESPONSAVEL_TECNICO", false);
    c.AGRUPAR_ITENS = b("AGRUPAR_ITENS", false);
    c.DIRETORIO_SCHEMAS = s("DIRETORIO_SCHEMAS", Paths::InProgramFolder(QStringLiteral("Schemas/NFe")));
    return c;
}

// Builds the component on first use and returns the same one afterwards. FZOReNFe is assigned
// before the handler is registered because that handler calls ZOReNFe() again. The mail object is
// passed by address, so it has to live as long as the component uses it.
TZOReNFe& TdmNFeDados::ZOReNFe() {
    if (!FZOReNFe) {
        FZOReNFe = std::make_unique<TZOReNFe>();
        auto& cfg = FZOReNFe->Configuracoes();
        cfg.Geral().SetModeloDF(moNFe);
        cfg.Geral().SetVersaoQRCode(veqr000);
        cfg.WebServices().SetQuebradeLinha(QStringLiteral("|"));
        FZOReNFe->SetOnStatusChange([this] { ZOReNFe1StatusChange(); });
        FZOReNFe->SetMAIL(&ZOReMail());
        if (FDANFE) FZOReNFe->SetDANFE(FDANFE);
    }
    return *FZOReNFe;
}

TZOReMailSmtp& TdmNFeDados::ZOReMail() {
    if (!FZOReMail) FZOReMail = std::make_unique<TZOReMailSmtp>();
    return *FZOReMail;
}

// Works before or after the component exists: the pointer is kept here, and ZOReNFe() attaches it
// if the component is created later.
void TdmNFeDados::SetZOReNFeDANFEFR(TZOReDFeDANFeReport* aDANFE) {
    FDANFE = aDANFE;
    if (FZOReNFe) FZOReNFe->SetDANFE(aDANFE);
}

// Callers run this before they load or fill a note. An Exception from any step reaches them with
// the prefix added at the end, so the message shows that the configuration failed and not the
// operation itself.
void TdmNFeDados::ConfigurarNFe() {
    try {
        // Everything that can fail comes first; the component is changed only once all of it
        // is known.
        const TConfigNFe n = LeConfigNFe();
        const QString documentos = PastaDocumentosDFe();
        const QString relatorios = documentos + QStringLiteral("/REPORT/");
        const TFonteCertificado certificado =
            FonteCertificado(Conexao(), n.TIPO_CERTIFICADO, n.CERTIFICADO, n.SENHA_CERTIFICADO);

        TZOReNFe& c = ZOReNFe();
        auto& cfg = c.Configuracoes();
        ConfiguraArquivosDFe(c, documentos, n.DIRETORIO_SCHEMAS);
        // general
        auto& g = cfg.Geral();
        g.SetModeloDF(moNFe);
        g.SetVersaoDF(VersaoDoTexto(n.VERSAO_NFE));
        ConfiguraTransporteDFe(c, {n.SSL_LIB, n.SSL_TYPE, n.AGUARDA_CONSULTA, n.INTERVALOR_TENTATIVAS, n.TENTATIVAS,
                                   n.TIMEOUT, n.UF_OCORRENCIA, n.AMBIENTE});
        // certificate
        AplicaCertificado(c, certificado, n.TIPO_CERTIFICADO, FMarcaCertificado);
        // emission form
        bool ok = false;
        const TZOReTipoEmissao forma = StrToTipoEmissao(ok, QString::number(n.TIPO_ENVIO));
        if (ok) g.SetFormaEmissao(forma);
        // Values 0 and 1 are set explicitly after the conversion and override whatever it gave: 1
        // ends as teSVCAN even if the converter accepted "1" as another form. Other values keep
        // the converter's result.
        if (n.TIPO_ENVIO == 0) g.SetFormaEmissao(teNormal);
        else if (n.TIPO_ENVIO == 1) g.SetFormaEmissao(teSVCAN);
        g.SetForcarGerarTagRejeicao938(n.GERAR_TAG_ICMSST_RETIDO ? fgtSempre : fgtNunca);
        // DANFE of report templates
        TConfigDANFeNFe d;
        // A technician's template in the folder, else the one built into the program.
        auto modelo = [&relatorios](const char* nome, const char* alternativo) {
            // With only DANFePaisagem_2019.xml in the folder, landscape uses that file; with
            // neither name there, it uses :/danfe/DANFePaisagem.xml. The built-in path is made
            // from the first name, and a null alternative is skipped.
            for (const char* n : {nome, alternativo}) {
                if (!n) continue;
                const QString f = relatorios + QLatin1String(n);
                if (QFileInfo::exists(f)) return f;
            }
            return QStringLiteral(":/danfe/") + QLatin1String(nome);
        };
        d.Paisagem = n.ORIENTACAO == 1;
        d.ArquivoDANFE = d.Paisagem ? modelo("DANFePaisagem.xml", "DANFePaisagem_2019.xml")
                                    : modelo("DANFeRetrato.xml", "DANFeRetrato_2019.xml");
        d.ArquivoEvento = modelo("EVENTOS.xml", nullptr);
        d.ArquivoInutilizacao = modelo("INUTILIZACAO.xml", nullptr);
        d.PastaPDF = documentos + QStringLiteral("/PDF");
        d.Logo = n.LOGOMARCA;
        // The new struct replaces the stored one whole, so the preview choice made earlier is
        // carried over by hand; without this line each configuration would reset it.
        d.MostraPreview = FConfigDANFE.MostraPreview;
        FConfigDANFE = d;
        if (FDANFE) {
            FDANFE->SetMargemSuperior(0);
            FDANFE->SetMargemInferior(0);
            FDANFE->SetMargemEsquerda(0);
            FDANFE->SetMargemDireita(0);
            FDANFE->SetSistema(d.Sistema);
            FDANFE->SetSite(d.Site);
            FDANFE->SetPathPDF(d.PastaPDF);
            FDANFE->SetLogo(d.Logo);
            FDANFE->SetMostraSetup(true);
            FDANFE->SetTipoDANFE(d.Paisagem ? tiPaisagem : tiRetrato);
            // The report object outlives a single operation, so a watermark left by an earlier
            // document is cleared before the next one.
            FDANFE->MarcaDaguaMSG.clear();
            // The hook runs last, when the report's properties and FConfigDANFE are both up to
            // date, and is skipped when no report is attached.
            if (OnConfigurarDANFE) OnConfigurarDANFE(FConfigDANFE);
        }
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO CONFIGURAR NF-E]:\r\n") + e.message());
    }
}

}  // namespace zunfo

/*
 * Supplies the fiscal part of the settings screen: catalogue entries for the SAT, NFC-e and NF-e
 * pages, the loader and saver steps those entries cannot express, and the actions behind the
 * certificate, tax authority and SAT buttons. RegistraConfiguracaoFiscal hooks entries and steps
 * into the shared catalogue and step registry, which then call back with the TConfiguracaoDados
 * being loaded or saved. Certificate actions build a short-lived fiscal component through a
 * replaceable factory and talk to the user through replaceable handlers. SAT actions share the
 * component owned by dmSAT and configure it before each use.
 */
#include "admin/uConfiguracaoFiscal.h"

#include "admin/uArmazensConfiguracao.h"
#include "admin/uCatalogoConfiguracao.h"
#include "admin/uConfiguracaoDados.h"
#include "admin/uEntradaConfiguracao.h"
#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uDmConexao.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "core/uSessao.h"
#include "core/ufrmAvisoSistema.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uDadosCertificado.h"
#include "fiscal/cfe/uZOReIntegrador.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "fiscal/sat/uDmSAT.h"
#include "fiscal/sat/untConstSAT.h"
#include "fiscal/webservices/uNFeWebServices.h"
#include "fiscal/webservices/uWebServicesNFe.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace zunfo::admin {
namespace {

using T = TTipoConfiguracao;
using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;

// The two names are the Config.ini sections of each document, used by both the loader and the
// saver steps.
const QString kNFE = QStringLiteral("NFE");
const QString kNFCE = QStringLiteral("NFCE");
// Serves both as the key in the settings XML and as the name passed to ConstSAT when the code is
// read or protected. Loading and saving must keep using the same name, or the stored code is no
// longer found.
const QString kSATCodigo = QStringLiteral("EDSATCODATIVACAO");
const QChar kCR(13);

using E = TEntradaConfiguracao;
// A control without a settings-file row of its own unless told (comLinha).
E s(int pagina, const char* grupo, const char* controle, T tipo, const char* rotulo) {
    return E(pagina, grupo, controle, tipo, rotulo).semLinha();
}

// One static list backs the state selectors of both document pages, so the returned reference
// stays valid for the whole run. It holds the 26 states and the Federal District, 27 codes.
const QStringList& ufs() {
    static const QStringList l = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                  "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return l;
}
// The position in this list is what gets stored: the pages pair it with the values "0" to "5", so
// libWinCrypt is kept as "4". Reordering or inserting a name changes the meaning of settings
// already saved. At namespace scope the array behind the initializer_list lives as long as the
// list itself.
const std::initializer_list<const char*> kSSLLib = {"libNone", "libOpenSSL", "libCapicom", "libCapicomDelphiSoap", "libWinCrypt",
                                                    "libCustom"};
// Paired by position with kIndices8, so LT_TLSv1_2 is kept as "5". The two lists must keep the
// same length, eight entries each.
const std::initializer_list<const char*> kSSLType = {"LT_all", "LT_SSLv2", "LT_SSLv3", "LT_TLSv1", "LT_TLSv1_1", "LT_TLSv1_2",
                                                     "LT_TLSv1_3", "LT_SSHv2"};
const std::initializer_list<const char*> kIndices8 = {"0", "1", "2", "3", "4", "5", "6", "7"};

// Entries given a k(...) name their section, key and default, and need no step here. The
// activation code has none, because it is stored protected: carregaCodigoAtivacao and
// gravaCodigoAtivacao carry it. Lists with valores store the paired value and not the label, so
// the default "2" of the DLL model selects satDinamico_stdcall.
QList<TItemConfiguracao> paginaSAT() {
    const int p = pgSATNFC;
    const char* g = "SAT";
    const char* srv = "Acesso ao Servidor SAT";
    const char* mfe = "Integrador MF-e (CE)";
    return {
        s(p, g, "edSATcodAtivacao", T::Senha, "Código de ativação"),
        s(p, g, "cbIndRatISSQN", T::Lista, "Ind. Rat. ISSQN").itens({"Sim", "Não"}).comLinha(),
        s(p, g, "cbIndExigISSQN", T::Lista, "Ind. Exig. ISSQN").itens({"Sim", "Não"}).comLinha(),
        s(p, g, "edSWHCNPJ", T::Texto, "CNPJ Sw. House").comLinha(),
        s(p, g, "edAssSWH", T::Memo, "Assinatura Sw. House (344 caracteres)").comLinha(),
        s(p, g, "edCaminhoDLLSAT", T::Arquivo, "Caminho DLL").comLinha(),
        s(p, g, "edSATVersaoLayout", T::Texto, "Versão Layout").comLinha(),
        s(p, g, "ckbXMLSATCodigoCustomizado", T::Marcacao, "Preencher XML do SAT usando Código Customizado do Produto")
            .k("SAT", "PREENCHER_XML_CODIGO_CUSTOMIZADO", false).comLinha(),
        s(p, g, "ckbVerificarDiasSemEnviarCupons", T::Marcacao, "Verificar Dias sem Enviar Cupons ao Iniciar Sistema")
            .k("SAT", "VERIFICAR_DIAS_SEM_ENVIAR_CUPONS", false).comLinha(),
        s(p, g, "ckbValidarSessaoRetorno", T::Marcacao, "Validar Sessão de Retorno do Aparelho SAT")
            .k("SAT", "VALIDAR_SESSAO_RETORNO", false).comLinha(),
        // The model sits with the Integrador's folders, outside the SAT group the page disables, so
        // an MF-e station chooses mfe_Integrador_XML here.
        s(p, mfe, "cmbModeloDLLSAT", T::Lista, "Chamada DLL (Padrão: stdcall)").k("SAT", "CHAMADA_DLL", QStringLiteral("2"))
            .itens({"satNenhum", "satDinamico_cdecl", "satDinamico_stdcall", "mfe_Integrador_XML"}).valores({"0", "1", "2", "3"}),
        // The folders the Integrador shares (mounted on the station) for the model mfe_Integrador_XML.
        s(p, mfe, "edtPastaInputIntegrador", T::Pasta, "Pasta de Entrada (Input)")
            .k("SAT", "INTEGRADOR_INPUT", TComandoIntegrador::PastaInputPadrao()),
        s(p, mfe, "edtPastaOutputIntegrador", T::Pasta, "Pasta de Saída (Output)")
            .k("SAT", "INTEGRADOR_OUTPUT", TComandoIntegrador::PastaOutputPadrao()),
        s(p, srv, "chkHabilitaServidorSAT", T::Marcacao, "Habilitar Servidor de SAT").k("SAT", "COMPARTILHA_APARELHO", false).comLinha(),
        s(p, srv, "seRetornoSegundosSAT", T::Spin, "Aguardar Retorno").k("SAT", "NUMERO_TENTATIVAS", 10).faixa(0, 999),
        s(p, srv, "edtHostnameServidorSAt", T::Texto, "IP ou Nome do Servidor SAT").k("SAT", "HOSTNAME", QStringLiteral("LOCALHOST")).comLinha(),
        s(p, srv, "edtBancoServidorSAT", T::Texto, "Caminho do Banco no Servidor SAT")
            .k("SAT", "DATABASE", Paths::InProgramFolder(QStringLiteral("servidor-sat/CUPOM.FDB"))).comLinha(),
    };
}

// The tokens, the CSC codes and the certificate number and password have no key on purpose: they
// are secrets or depend on the company row, so kSegredosNFCe and carregaCertificados fill them.
// The last number issued is display only and comes from carregaFinal. The establishment copy
// switch goes to a database column instead of Config.ini.
QList<TItemConfiguracao> paginaNFCe() {
    const int p = tsNFCe;
    const char* g = "Geral";
    const char* c = "Certificado Digital";
    const char* a = "Avançado";
    // The saver's step number for the NFC-e page, the one TEtapaConfiguracao gives for GravaNFCe.
    // It has to agree with that step, since gravaNFCe completes what these entries write.
    const int n = 12;
    // Ends with a slash because the report file names are appended to it directly.
    const QString relatorios = Paths::InProgramFolder(QStringLiteral("DOCUMENTOS/Report/"));
    return {
        s(p, g, "edtTokenNFCeHomologacao", T::Texto, "Id Token (Homologação)"),
        s(p, g, "edtCSCNFCeHomologacao", T::Senha, "CSC  (Homologação)"),
        s(p, g, "edtTokenNFCeProducao", T::Texto, "Id Token (Produção)"),
        s(p, g, "edtCSCNFCeProducao", T::Senha, "CSC (Produção)"),
        s(p, g, "edtSerieNFCe", T::Spin, "Série").k("NFCE", "SERIE", 1).comIni().soPagina().passo(n).faixa(0, 999),
        s(p, g, "edtNumeroInicialNFCe", T::Spin, "Nº NFC-e Inicial").k("NFCE", "NUMERO_INICIAL", 0).comIni().soPagina().passo(n).faixa(0, 999999999),
        s(p, g, "edtSerieInicialNFCe", T::Spin, "Série Inicial").k("NFCE", "SERIE_INICIAL", 0).comIni().soPagina().passo(n).faixa(0, 999),
        s(p, g, "edtUltimaNFCe", T::Texto, "Última NFC-e no ZUNFO").exibe(),
        s(p, g, "edtNumeroCaixa", T::Spin, "Nº do Caixa").k("NFCE", "NUMERO_CAIXA", 1).comIni().soPagina().passo(n).faixa(0, 999),
        s(p, g, "ckbUFExigeResponsavelNFCe", T::Marcacao, "UF exige Responsável Técnico")
            .k("NFCE", "EXIGE_RESPONSAVEL_TECNICO", false).comIni().soPagina().passo(n).comLinha(),
        s(p, g, "ckbModoSincrono", T::Marcacao, "Enviar NFC-e em Modo Síncrono").k("NFCE", "MODO_SINCRONO", true).comIni().soPagina().passo(n).comLinha(),
        s(p, c, "rgTipoCertificadoNFCe", T::Radio, "Tipo").k("NFCE", "TIPO_CERTIFICADO", 0).comIni().soPagina().passo(n).itens({"A1", "A3"}),
        s(p, c, "edtNumeroCertificadoNFCe", T::Texto, "Número (mesmo certificado da NF-e)"),
        s(p, c, "edtSenhaCertificadoNFCe", T::Senha, "Senha"),
        s(p, g, "edtMunicipioOcorrenciaNFCe", T::Texto, "Município de Ocorrência").k("NFCE", "MUNICIPIO_OCORRENCIA", QString()).comIni().soPagina().passo(n),
        s(p, g, "rgAmbienteNFCe", T::Radio, "Ambiente").k("NFCE", "AMBIENTE", 0).comIni().soPagina().passo(n).itens({"Produção", "Homologação"}),
        s(p, g, "cmbUFOcorrenciaNFCe", T::Lista, "UF de Ocorrência").k("NFCE", "UF_OCORRENCIA", QString()).comIni().soPagina().passo(n).itens(ufs()),
        s(p, g, "rgTipoEnvioNFCe", T::Radio, "Tipo de Envio").k("NFCE", "TIPO_ENVIO", 0).comIni().soPagina().passo(n).itens({"Normal", "OFFLINE"}),
        s(p, g, "edtJustificativaContingenciaNFCe", T::Texto, "Justificativa para Contingência")
            .k("NFCE", "JUSTIFICATIVA", QString()).comIni().soPagina().passo(n),
        s(p, g, "edtDataHoraContingenciaNFCe", T::Texto, "Data/Hora Entrada em Contingência")
            .k("NFCE", "DATA_HORA_JUSTIFICATIVA", QString()).comIni().soPagina().passo(n),
        s(p, g, "cmbVersaoNFCe", T::Lista, "Versão NFC-e").k("NFCE", "VERSAO_NFE", QString()).comIni().soPagina().passo(n).itens({"3.10", "4.00"}),
        s(p, g, "ckbImprimeViaEstabelecimento", T::Marcacao, "Imprime via do Estabelecimento").colUpdate("via_estabelecimento_nfce"),
        s(p, g, "cmbVersaoQrCodeNFCe", T::Lista, "Versão QrCode").k("NFCE", "VERSAO_QRCODE", QStringLiteral("2")).comIni().soPagina().passo(n)
            .itens({"0.00", "1.00", "2.00", "3.00"}).valores({"0", "1", "2", "3"}),
        s(p, g, "ckbMonitoraNFCe", T::Marcacao, "Iniciar Monitor ao Abrir Sistema ZUNFO")
            .k("NFCE", "ATIVA_MONITORAMENTO", false).comIni().soPagina().passo(n).comLinha(),
        s(p, a, "cmbSSLLibNFCe", T::Lista, "SSLLib").k("NFCE", "SSL_LIB", QStringLiteral("0")).comIni().soPagina().passo(n).itens(kSSLLib)
            .valores({"0", "1", "2", "3", "4", "5"}),
        s(p, a, "cmbSSLTypeNFCe", T::Lista, "SSLType").k("NFCE", "SSL_TYPE", QStringLiteral("0")).comIni().soPagina().passo(n).itens(kSSLType).valores(kIndices8),
        s(p, a, "ckbOfflineOnline", T::Marcacao, "Emitir Online automaticamente")
            .k("NFCE", "EMITE_ONLINE_AUTOMATICAMENTE", false).comIni().soPagina().passo(n).comLinha(),
        s(p, a, "edtTimeoutNFCe", T::Spin, "TimeOut").k("NFCE", "TIMEOUT", 5000).comIni().soPagina().passo(n).faixa(0, 999999),
        s(p, a, "edtAguardaRetornoNFCe", T::Spin, "Aguarda Ret. Cons.").k("NFCE", "AGUARDA_CONSULTA", 3000).comIni().soPagina().passo(n).faixa(0, 999999),
        s(p, a, "edtNumeroTentativaNFCe", T::Spin, "Número de Tent.").k("NFCE", "NUMERO_TENTATIVAS", 3).comIni().soPagina().passo(n).faixa(0, 999),
        s(p, a, "edtIntervaloTentativasNFCe", T::Spin, "Interv. entre as Tent.").k("NFCE", "INTERVALO_TENTATIVAS", 3000).comIni().soPagina().passo(n)
            .faixa(0, 999999),
        s(p, a, "edtPastaSchemas", T::Pasta, "Pasta de Shemas")
            .k("NFCE", "DIRETORIO_SCHEMAS", Paths::InProgramFolder(QStringLiteral("Schemas/NFe/"))).comIni().soPagina().passo(n),
        s(p, a, "edtLayoutDANFE", T::Arquivo, "Layout do DANFE").k("NFCE", "LAYOUT_DANFE", relatorios + QStringLiteral("DANFeNFCe.xml")).comIni().soPagina().passo(n),
        s(p, a, "edtLayoutInutilizacao", T::Arquivo, "Layout de Inutilização")
            .k("NFCE", "LAYOUT_INUTILIZACAO", relatorios + QStringLiteral("INUTILIZACAONFCE.xml")).comIni().soPagina().passo(n),
        s(p, a, "edtlayoutEvento", T::Arquivo, "Layout de Evento").k("NFCE", "LAYOUT_EVENTO", relatorios + QStringLiteral("EventosNFCe.xml")).comIni().soPagina().passo(n),
        s(p, a, "ckbExibeAlertaAbrir", T::Marcacao, "Exibir alerta ao Abrir sistema").k("NFCE", "EXIBE_ALERTA_ABRIR", false).comIni().soPagina().passo(n).comLinha(),
        s(p, a, "ckbExibeAlertaFechar", T::Marcacao, "Exibir alerta ao Fechar sistema").k("NFCE", "EXIBE_ALERTA_FECHAR", false).comIni().soPagina().passo(n).comLinha(),
        s(p, a, "ckbEmiteSATErroNFCe", T::Marcacao, "Emitir SAT quando houver erro NFC-e")
            .k("NFCE", "EMITE_SAT_AUTOMATICAMENTE", false).comIni().soPagina().passo(n).comLinha(),
    };
}

// Built like the NFC-e page but on section NFE. Certificate number and password again have no key
// and come from carregaCertificados, which gives both pages the same pair when the certificate is
// in the company row.
QList<TItemConfiguracao> paginaNFe() {
    const int p = tsNFe;
    const char* g = "Geral";
    const char* c = "Certificado Digital";
    const char* a = "Avançado";
    // The saver's step number for the NF-e page, matching GravaNFe in TEtapaConfiguracao.
    const int n = 11;
    return {
        s(p, g, "ckbExibirDanfe", T::Marcacao, "Exibir DANFE após autorização").k("NFE", "EXIBIR_DANFE", false).comIni().soPagina().passo(n),
        s(p, g, "edtSerieNFe", T::Spin, "Série").k("NFE", "SERIE", 0).comIni().soPagina().passo(n).faixa(0, 999),
        s(p, g, "edtNumeroNFeInicial", T::Spin, "Nº Nota Inicial").k("NFE", "NUMERO_INICIAL", 0).comIni().soPagina().passo(n).faixa(0, 999999999),
        s(p, g, "edtSerieNFeInicial", T::Spin, "Série Inicial").k("NFE", "SERIE_INICIAL", 0).comIni().soPagina().passo(n).faixa(0, 999),
        s(p, g, "edtUltimaNFe", T::Texto, "Última NF-e no ZUNFO").exibe(),
        s(p, g, "ckbAgruparItens", T::Marcacao, "Agrupar itens do mesmo código").k("NFE", "AGRUPAR_ITENS", false).comIni().soPagina().passo(n),
        s(p, c, "rgTipoCertificado", T::Radio, "Tipo").k("NFE", "TIPO_CERTIFICADO", 0).comIni().soPagina().passo(n).itens({"A1", "A3"}),
        s(p, c, "edtNumeroCertificado", T::Texto, "Número (mesmo certificado da NFC-e)"),
        s(p, c, "edtSenhaCertificado", T::Senha, "Senha"),
        s(p, g, "edtLogomarca", T::Arquivo, "Logomarca").k("NFE", "LOGOMARCA", QString()).comIni().soPagina().passo(n),
        s(p, g, "rgOrientacao", T::Radio, "Orientação").k("NFE", "ORIENTACAO", 0).comIni().soPagina().passo(n).itens({"Retrato", "Paisagem"}),
        s(p, g, "edtMunicipioOcorrencia", T::Texto, "Município de Ocorrência").k("NFE", "MUNICIPIO_OCORRENCIA", QString()).comIni().soPagina().passo(n),
        s(p, g, "rgTipoAmbiente", T::Radio, "Ambiente").k("NFE", "AMBIENTE", 0).comIni().soPagina().passo(n).itens({"Produção", "Homologação"}),
        s(p, g, "cmbUFOcorrencia", T::Lista, "UF de Ocorrência").k("NFE", "UF_OCORRENCIA", QString()).comIni().soPagina().passo(n).itens(ufs()),
        s(p, g, "rgTipoEnvio", T::Radio, "Tipo de Envio").k("NFE", "TIPO_ENVIO", 0).comIni().soPagina().passo(n).itens({"Normal", "SVC-AN"}),
        s(p, g, "edtJustificativaContingenciaNFe", T::Texto, "Justificativa para Contingência").k("NFE", "JUSTIFICATIVA", QString()).comIni().soPagina().passo(n),
        s(p, g, "edtDataHoraContingenciaNFe", T::Texto, "Data/Hora Entrada em Contingência")
            .k("NFE", "DATA_HORA_JUSTIFICATIVA", QString()).comIni().soPagina().passo(n),
        s(p, a, "edtTimeoutNFe", T::Spin, "TimeOut").k("NFE", "TIMEOUT", 5000).comIni().soPagina().passo(n).faixa(0, 999999),
        s(p, a, "edtAguardandoRetornoNFe", T::Spin, "Aguarda Ret. Cons.").k("NFE", "AGUARDA_CONSULTA", 3000).comIni().soPagina().passo(n).faixa(0, 999999),
        s(p, a, "edtNumeroTentativasNFe", T::Spin, "Número de Tent.").k("NFE", "NUMERO_TENTATIVAS", 3).comIni().soPagina().passo(n).faixa(0, 999),
        s(p, a, "edtIntervaloTentativasNFe", T::Spin, "Interv. entre as Tent.").k("NFE", "INTERVALO_TENTATIVAS", 3000).comIni().soPagina().passo(n)
            .faixa(0, 999999),
        s(p, a, "cmbSSLLib", T::Lista, "SSLLib").k("NFE", "SSL_LIB", QStringLiteral("0")).comIni().soPagina().passo(n).itens(kSSLLib)
            .valores({"0", "1", "2", "3", "4", "5"}),
        s(p, a, "cmbSSLType", T::Lista, "SSLType").k("NFE", "SSL_TYPE", QStringLiteral("0")).comIni().soPagina().passo(n).itens(kSSLType).valores(kIndices8),
        s(p, a, "ckbUFExigeResponsavelNFe", T::Marcacao, "UF exige Responsável Técnico")
            .k("NFE", "EXIGE_RESPONSAVEL_TECNICO", false).comIni().soPagina().passo(n).comLinha(),
        s(p, a, "ckbGerarTAGIcmsRetido", T::Marcacao, "Gerar TAGs ICMS S.T. Retido").k("NFE", "GERAR_TAG_ICMSST_RETIDO", true).comIni().soPagina().passo(n).comLinha(),
        s(p, a, "cmbVersaoNFe", T::Lista, "Versão NF-e").k("NFE", "VERSAO_NFE", QString()).comIni().soPagina().passo(n).itens({"3.10", "4.00"}),
        s(p, a, "ckbModoSincronoNFe", T::Marcacao, "Enviar NF-e em Modo Síncrono").k("NFE", "MODO_SINCRONO", true).comIni().soPagina().passo(n).comLinha(),
    };
}

// The value a page control shows before any Config.ini was written.
QVariant valorProjetado(const TItemConfiguracao& i) {
    // The one control whose value without a Config.ini differs from its entry: it shows 3000,
    // while paginaNFe gives its key 5000. The other controls show their padrao.
    if (i.controle == QLatin1String("edtTimeoutNFe")) return 3000;
    return i.padrao;
}

// The secrets of section NFCE the screen edits, by control.
struct TSegredoNFCe {
    const char* controle;
    // Key inside section NFCE; the value under it is written enciphered.
    const char* chave;
};
// Drives both directions: carregaComConfigIni deciphers each key into its control and gravaNFCe
// enciphers it back. A new secret needs a row here and a control in paginaNFCe, and that control
// must have no k(...), or its clear text would also be handled as an ordinary key.
constexpr TSegredoNFCe kSegredosNFCe[] = {
    {"edtTokenNFCeHomologacao", "TOKEN_HOMOLOGACAO"},
    {"edtCSCNFCeHomologacao", "CSC_HOMOLOGACAO"},
    {"edtTokenNFCeProducao", "TOKEN_PRODUCAO"},
    {"edtCSCNFCeProducao", "CSC_PRODUCAO"},
};

// Accepts both forms a settings file may hold: enciphered text is deciphered, and plain text
// passes through unchanged. The clear value is registered with TSegredos before any caller gets
// it.
QString decifrado(const QString& guardado) {
    const QString v = TSegredos::IsCifrado(guardado) ? TSegredos::Decifra(guardado) : guardado;
    TSegredos::Registra(v);
    return v;
}

QString texto(const TConfiguracaoDados& d, const char* controle) { return d.Valor(QString::fromLatin1(controle)).toString(); }

// ---- loader and saver steps ----

void carregaCertificados(TConfiguracaoDados& d) {
    // The certificate in the company row wins over Config.ini, but only when both its bytes and
    // its password are present; with either one empty the load falls through to the Config.ini
    // values below.
    const QByteArray pfx = d.empresa.value(QStringLiteral("certificado")).toByteArray();
    const QString senha = TSegredos::DecifraEmpresa(d.empresa.value(QStringLiteral("senha_certificado")).toString(), MainDatabase());
    TSegredos::Registra(senha);
    if (!pfx.isEmpty() && !senha.isEmpty()) {
        // The password must be in the NFC-e control before the serial is read, because
        // doLerNumeroSerieA1 takes it from there and not from an argument.
        d.SetValor(QStringLiteral("edtSenhaCertificadoNFCe"), senha);
        d.SetValor(QStringLiteral("edtSenhaCertificado"), senha);
        try {
            const QString serie = TFerramentasCertificado::doLerNumeroSerieA1(d);
            d.SetValor(QStringLiteral("edtNumeroCertificadoNFCe"), serie);
            d.SetValor(QStringLiteral("edtNumeroCertificado"), serie);
        } catch (const Exception& e) {
            TDialog::Danger(QStringLiteral("ERRO AO LER CERTIFICADO NO BANCO"), e.message());
        }
        // Leaves even when reading the serial failed. The password then stays on the screen and
        // the numbers are not replaced by those of Config.ini, which may belong to another
        // certificate.
        return;
    }
    TLoteConfigIni* ini = d.Ini();
    // Reads through the batch open for this load when there is one, and straight from Config.ini
    // otherwise. A missing key gives an empty string either way.
    const auto le = [&](const QString& secao, const char* chave) {
        return ini ? ini->LeString(secao, QString::fromLatin1(chave), QString()) : TConfigIni::LeString(secao, QString::fromLatin1(chave), QString());
    };
    // Here each page has its own number and password, unlike the company row case, where both
    // pages receive the same ones. Numbers are stored as plain text and passwords go through
    // decifrado.
    d.SetValor(QStringLiteral("edtNumeroCertificadoNFCe"), le(kNFCE, "CERTIFICADO"));
    d.SetValor(QStringLiteral("edtSenhaCertificadoNFCe"), decifrado(le(kNFCE, "SENHA_CERTIFICADO")));
    d.SetValor(QStringLiteral("edtNumeroCertificado"), le(kNFE, "CERTIFICADO"));
    d.SetValor(QStringLiteral("edtSenhaCertificado"), decifrado(le(kNFE, "SENHA_CERTIFICADO")));
}

// Registered on the device step, although it reads the settings XML. Without an open XML batch the
// stored text is taken as empty, and LeSegredoSAT is still asked, so it decides what an empty
// value yields.
void carregaCodigoAtivacao(TConfiguracaoDados& d) {
    const QString guardado = d.XML() ? d.XML()->LerString(kSATCodigo, QString()) : QString();
    const QString codigo = ConstSAT::LeSegredoSAT(kSATCodigo, guardado);
    TSegredos::Registra(codigo);
    d.SetValor(QStringLiteral("edSATcodAtivacao"), codigo);
}

void gravaCodigoAtivacao(TConfiguracaoDados& d) {
    if (!d.XML()) return;
    const QString codigo = texto(d, "edSATcodAtivacao");
    // An empty code is written as an empty string and not protected, so that clearing the field
    // really clears the setting.
    d.XML()->GravaString(kSATCodigo, codigo.isEmpty() ? codigo : ConstSAT::ProtegeSegredoSAT(kSATCodigo, codigo));
}

// Runs only when Config.ini exists and a load is in progress, so d.Ini() is used without a check.
// Calling it outside a load would dereference a null pointer.
void carregaComConfigIni(TConfiguracaoDados& d) {
    for (const TSegredoNFCe& s : kSegredosNFCe)
        d.SetValor(QString::fromLatin1(s.controle), decifrado(d.Ini()->LeString(kNFCE, QString::fromLatin1(s.chave), QString())));
    // The version lists offer exactly "3.10" and "4.00". A stored value with stray blanks, such as
    // "4.00 ", would match neither item, so it is trimmed here and again when saved.
    for (const char* c : {"cmbVersaoNFCe", "cmbVersaoNFe"}) d.SetValor(QString::fromLatin1(c), texto(d, c).trimmed());
}

void carregaFinal(TConfiguracaoDados& d) {
    // Without the file the Config.ini step did not run, so the controls that step would have
    // filled are still unset. They receive their starting values here. Entries of other pages or
    // other steps are left alone.
    if (d.Ini() && !d.Ini()->Existe()) {
        for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens())
            if ((i.pagina == tsNFe || i.pagina == tsNFCe) && i.etapaChave == TEtapaChave::ComConfigIni)
                d.SetValor(i.controle, valorProjetado(i));
    }
    // The last number is counted per series, so the stored series is read first. With no batch or
    // no SERIE key, series 1 is used. This is the stored value, not the one shown in the series
    // control.
    const auto serie = [&](const QString& secao) { return d.Ini() ? d.Ini()->LeInteger(secao, QStringLiteral("SERIE"), 1) : 1; };
    d.SetValor(QStringLiteral("edtUltimaNFe"), TFerramentasCertificado::UltimoNumero(TDocumentoFiscal::NFe, serie(kNFE)));
    d.SetValor(QStringLiteral("edtUltimaNFCe"), TFerramentasCertificado::UltimoNumero(TDocumentoFiscal::NFCe, serie(kNFCE)));
}

// Repeats the version key with the blanks removed. It needs the Config.ini batch of a running save
// and is called only when the NF-e page is active.
void gravaNFe(TConfiguracaoDados& d) { d.Ini()->GravaString(kNFE, QStringLiteral("VERSAO_NFE"), texto(d, "cmbVersaoNFe").trimmed()); }

// Runs only for the active NFC-e page, within a save. All four secrets are written each time,
// taken from what the screen shows, so the loader must have filled the controls first: a control
// left empty overwrites its stored secret.
void gravaNFCe(TConfiguracaoDados& d) {
    d.Ini()->GravaString(kNFCE, QStringLiteral("VERSAO_NFE"), texto(d, "cmbVersaoNFCe").trimmed());
    for (const TSegredoNFCe& s : kSegredosNFCe) {
        const QString v = texto(d, s.controle);
        TSegredos::Registra(v);
        d.Ini()->GravaString(kNFCE, QString::fromLatin1(s.chave), TSegredos::Cifra(v));
    }
}

// "Gravar" with contingency chosen needs its justification; refused before anything is written.
bool verificaContingencia(TConfiguracaoDados& d) {
    // Index 1 is the contingency choice in both radio groups: SVC-AN for NF-e and OFFLINE for
    // NFC-e. Only with that choice does a blank justification count as missing, and a text of
    // spaces is blank.
    const auto falta = [&](const char* envio, const char* justificativa) {
        return d.Valor(QString::fromLatin1(envio)).toInt() == 1 && texto(d, justificativa).trimmed().isEmpty();
    };
    // Filled but shorter than the document's schema takes (15): refused here, not at issuing.
    const auto curta = [&](const char* envio, const char* justificativa) {
        // Leaves blank text to falta, so an empty field gets the "must be filled" message and not
        // the one about length. The length is taken after TextoJustificativa has worked on the
        // text. If it leaves the text as typed, "Sem internet" has 12 characters and is refused,
        // while "Sem internet hoje" has 17 and passes.
        return d.Valor(QString::fromLatin1(envio)).toInt() == 1 && !falta(envio, justificativa) &&
               TextoJustificativa(texto(d, justificativa)).size() < 15;
    };
    // Only the page being saved is judged: a problem on the NF-e page does not stop a save made
    // from the NFC-e page. A refusal also sets foco, which names the control the screen should
    // point at.
    QString mensagem;
    if (d.paginaAtiva == tsNFe && curta("rgTipoEnvio", "edtJustificativaContingenciaNFe")) {
        mensagem = QStringLiteral("A justificativa da contingência deve ter ao menos <c:clred><b>15 caracteres<b><c>.");
        d.foco = QStringLiteral("edtJustificativaContingenciaNFe");
    } else if (d.paginaAtiva == tsNFCe && curta("rgTipoEnvioNFCe", "edtJustificativaContingenciaNFCe")) {
        mensagem = QStringLiteral("A justificativa da contingência deve ter ao menos <c:clred><b>15 caracteres<b><c>.");
        d.foco = QStringLiteral("edtJustificativaContingenciaNFCe");
    } else if (d.paginaAtiva == tsNFe && falta("rgTipoEnvio", "edtJustificativaContingenciaNFe")) {
        mensagem = QStringLiteral("Para emitir notas em contingência <c:clred><b>SVC-AN<b><c> é necessário preencher o campo justificativa.");
        d.foco = QStringLiteral("edtJustificativaContingenciaNFe");
    } else if (d.paginaAtiva == tsNFCe && falta("rgTipoEnvioNFCe", "edtJustificativaContingenciaNFCe")) {
        mensagem = QStringLiteral("Para emitir NFC-e em contingência <c:clred><b>SVC-AN<b><c> é necessário preencher o campo justificativa.");
        d.foco = QStringLiteral("edtJustificativaContingenciaNFCe");
    }
    if (mensagem.isEmpty()) return true;
    // An installed handler receives the text with its colour and bold marks. The plain dialog
    // cannot draw them, so they are removed for it.
    if (InteracaoFiscal().mensagemRica)
        InteracaoFiscal().mensagemRica(mensagem);
    else
        Classe::Dialog::Message::TDialogMessage::ShowMessageDialog(TextoRicoSemMarcas(mensagem), QStringLiteral("ERRO"),
                                                                   Classe::Dialog::Message::TMsgDlgType::mtError, {QStringLiteral("&Ok")});
    // False stops the whole save, and since checks run before the first write, no store has been
    // touched yet.
    return false;
}

// ---- the components of the two pages ----

class TComponenteNFe : public IComponenteFiscal {
public:
    // The component belongs to m_dm, so the reference is valid only while this object lives.
    // Callers must keep the unique_ptr from NovoComponenteFiscal for as long as they use the
    // component.
    TZOReNFe& Componente() override { return m_dm.ZOReNFe(); }
    void Configura() override { m_dm.ConfigurarNFe(); }
    int UltimoNumero(int aSerie) override { return m_dm.doUltimaNFe(aSerie); }

private:
    TdmNFeDados m_dm;
};

// The NFC-e side of the same interface. Certificate reading always goes through this one, even for
// the NF-e page, because doLerNumeroSerieA1 asks for an NFC-e component. Ownership follows the
// same rule as in TComponenteNFe.
class TComponenteNFCe : public IComponenteFiscal {
public:
    TComponenteNFCe() : m_dm(QStringLiteral("zunfo_nfce_configuracao")) {}
    TZOReNFe& Componente() override { return m_dm.ZOReNFCe(); }
    void Configura() override { m_dm.doConfigurarNFCe(); }
    int UltimoNumero(int aSerie) override { return m_dm.doUltimaNFCe(aSerie); }

private:
    TdmNFCeDados m_dm;
};

// Empty until SetFabricaComponenteFiscal installs something. Being a function static, it is built
// at first use, so it can be set at any time, even during start-up.
TFabricaComponenteFiscal& fabrica() {
    static TFabricaComponenteFiscal f;
    return f;
}

// The controls of a page.
struct TCamposCertificado {
    const char* tipo;
    const char* numero;
    const char* senha;
    // The message shown when the password is empty, not a control name like the other three
    // fields.
    const char* faltaSenha;
};
// Lets the certificate actions be written once for both pages: they look up the names here and
// then work only through d.
TCamposCertificado campos(TDocumentoFiscal doc) {
    if (doc == TDocumentoFiscal::NFe)
        return {"rgTipoCertificado", "edtNumeroCertificado", "edtSenhaCertificado", "Informe a senha Certificado!"};
    return {"rgTipoCertificadoNFCe", "edtNumeroCertificadoNFCe", "edtSenhaCertificadoNFCe", "Informe a senha do Certificado!"};
}

TZOReSAT& sat() { return dmSAT().ZOReSAT(); }

void mostraMensagem(const QString& texto) { TDialog::Show(TTipoMensagem::tmInformation, QStringLiteral("MENSAGEM"), texto); }

// A device row: the error of any step in the "ERRO" dialog.
void comErro(const std::function<void()>& acao) {
    // Shared wrapper of the device and certificate buttons. An abort is rethrown without a dialog,
    // so the caller can end the action quietly; any other standard exception becomes an "ERRO"
    // dialog and goes no further.
    try {
        acao();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Exception carries its text as a QString, which is used as it is. Other exceptions offer
        // only the bytes of what(), read as UTF-8.
        const auto* z = dynamic_cast<const Exception*>(&e);
        TDialog::Danger(QStringLiteral("ERRO"), z ? z->message() : QString::fromUtf8(e.what()));
    }
}

// Drops the mask of a typed number: "12.345/67" becomes "1234567". Text without digits gives an
// empty string.
QString digitos(const QString& s) {
    QString r;
    for (const QChar c : s)
        if (c.isDigit()) r += c;
    return r;
}

}  // namespace

// ---- registration ----

void RegistraConfiguracaoFiscal() {
    // The catalogue entries are registered on every call, ahead of the check below; only the steps
    // are held to once per generation.
    QList<TItemConfiguracao> itens = paginaSAT();
    itens += paginaNFCe();
    itens += paginaNFe();
    TCatalogoConfiguracao::Registra(itens);
    // Once per set of steps: TEtapasConfiguracao::Limpa forgets them, and a call after it
    // registers them again.
    static int registrados = -1;
    // Compares with the generation at which the steps were last registered. Starting at -1 lets
    // the first call through; a second call in the same generation stops here, so no step is
    // registered twice and run twice.
    if (registrados == TEtapasConfiguracao::Geracao()) return;
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::CarregaCertificados, carregaCertificados);
    // The activation code rides on the device step while loading and on GravaCatracaBalanca while
    // saving. Unlike gravaNFe and gravaNFCe, its saver is therefore not tied to one of the fiscal
    // pages being active.
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::CarregaDispositivos, carregaCodigoAtivacao);
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::CarregaComConfigIni, carregaComConfigIni);
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::CarregaFinal, carregaFinal);
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::GravaNFe, gravaNFe);
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::GravaNFCe, gravaNFCe);
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::GravaCatracaBalanca, gravaCodigoAtivacao);
    TEtapasConfiguracao::RegistraVerificacao(verificaContingencia);
    // Set last, so that if a registration throws, the next call tries again instead of taking the
    // steps as present.
    registrados = TEtapasConfiguracao::Geracao();
}

void SetFabricaComponenteFiscal(TFabricaComponenteFiscal f) { fabrica() = std::move(f); }

// Every call builds a new component, owned by the caller. An installed factory replaces both
// kinds, so it must handle NF-e and NFC-e alike.
std::unique_ptr<IComponenteFiscal> NovoComponenteFiscal(TDocumentoFiscal doc) {
    if (fabrica()) return fabrica()(doc);
    if (doc == TDocumentoFiscal::NFe) return std::make_unique<TComponenteNFe>();
    return std::make_unique<TComponenteNFCe>();
}

// One shared set of handlers for the whole program. None is set at first, so each use in this code
// tests its handler before calling it; without one, a chooser counts as cancelled.
TInteracaoFiscal& InteracaoFiscal() {
    static TInteracaoFiscal i;
    return i;
}

QString TextoRicoParaHtml(const QString& texto) {
    // Escaping comes first, so that characters of the message itself cannot act as HTML. For that
    // reason the patterns below look for the escaped form of the marks.
    QString h = texto.toHtmlEscaped();
    // "<c:clred>" opens a colour and the next "<c>" closes it; "<b>" toggles bold.
    static const QRegularExpression cor(QStringLiteral("&lt;c:cl(\\w+)&gt;(.*?)&lt;c&gt;"));
    // The colour name is whatever follows "cl", so clred gives red. Bold marks inside the coloured
    // part survive this pass and are turned into HTML by the next one.
    h.replace(cor, QStringLiteral("<span style=\"color:\\1\">\\2</span>"));
    // The same mark opens and closes bold, so marks are taken in pairs from the left and the lazy
    // match ends at the nearest one. A last mark without a partner stays as text, and so does a
    // pair split over two lines, because the dot does not match a line break.
    static const QRegularExpression negrito(QStringLiteral("&lt;b&gt;(.*?)&lt;b&gt;"));
    h.replace(negrito, QStringLiteral("<b>\\1</b>"));
    return h;
}

QString TextoRicoSemMarcas(const QString& texto) {
    // Works on the raw text, before any escaping, so the marks appear here in their plain form.
    // Closing marks need no rule of their own, as they look like the ones listed. The removal is
    // done on a copy because remove changes its string.
    static const QRegularExpression marcas(QStringLiteral("<c:cl\\w+>|<c>|<b>"));
    return QString(texto).remove(marcas);
}

// Local clock time. In the format, MM is the month and mm the minutes, so their case matters.
QString CarimboContingencia() { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

// ---- certificates and the tax authority ----

QString TFerramentasCertificado::TextoInformacoes(const QString& razao, const QString& cnpj, const QDateTime& validade,
                                                  const QString& certificadora) {
    // Lines are separated by a carriage return alone. An invalid expiry date formats to an empty
    // string, which leaves just its label.
    return QStringLiteral("Razão Social:") + razao + kCR + QStringLiteral("CNPJ:") + cnpj + kCR + QStringLiteral("Validade:") +
           validade.toString(QStringLiteral("dd/MM/yyyy")) + kCR + QStringLiteral("Certificadora:") + certificadora;
}

// Type 0 is A1, a certificate file; any other value takes the store branch. In both cases only d
// changes: nothing reaches the database or Config.ini until the screen is saved.
void TFerramentasCertificado::ProcuraCertificado(TConfiguracaoDados& d, TDocumentoFiscal doc) {
    const TCamposCertificado c = campos(doc);
    const auto executa = [&] {
        if (d.Valor(QString::fromLatin1(c.tipo)).toInt() != 0) {
            // A3: the certificates of our store, the chosen one's serial.
            TZOReNFe componente;
            // The library is chosen before the store is read, since the listing depends on it.
            // This component is local and does not touch the configuration of the document
            // components.
            componente.Configuracoes().Geral().SetSSLLib(libWinCrypt);
            componente.SSL().LerCertificadosStore();
            QList<TCertificadoLoja> lista;
            TListaCertificados& l = componente.SSL().ListaCertificados();
            for (int k = 0; k < l.Count(); ++k) {
                const TDadosCertificado* x = l.Objects(k);
                lista.append({x->NumeroSerie(), x->RazaoSocial(), x->CNPJ(), x->Certificadora(), x->DataVenc()});
            }
            const QString serie = InteracaoFiscal().escolheCertificado ? InteracaoFiscal().escolheCertificado(lista) : QString();
            // A cancelled choice, or no chooser installed, gives an empty serial and leaves the
            // current number in place. Only the number of the page that asked is changed, unlike
            // the A1 branch, which fills both pages.
            if (!serie.isEmpty()) d.SetValor(QString::fromLatin1(c.numero), serie);
            return;
        }
        const QString arquivo = InteracaoFiscal().escolheArquivo
                                    ? InteracaoFiscal().escolheArquivo(QStringLiteral("Selecione o Certificado"),
                                                                       QStringLiteral("Arquivos PFX (*.pfx)|*.pfx|Todos os Arquivos (*.*)|*.*"))
                                    : QString();
        if (arquivo.isEmpty()) return;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(arquivo));
        // The row stays in edit with the new bytes; the screen's save posts it.
        d.empresa.insert(QStringLiteral("certificado"), f.readAll());
        QString senha;
        if (!InteracaoFiscal().pedeSenha || !InteracaoFiscal().pedeSenha(senha)) return;
        // Registered before it is put in any control. Both pages get the password because they
        // share the certificate of the company row, and it must be set before the next call, which
        // reads it back from the NFC-e control.
        TSegredos::Registra(senha);
        // The serial is read with the prompt's password.
        d.SetValor(QStringLiteral("edtSenhaCertificadoNFCe"), senha);
        d.SetValor(QStringLiteral("edtSenhaCertificado"), senha);
        const QString serie = doLerNumeroSerieA1(d);
        d.SetValor(QStringLiteral("edtNumeroCertificadoNFCe"), serie);
        d.SetValor(QStringLiteral("edtNumeroCertificado"), serie);
    };
    // For NF-e, errors go on to the caller. For NFC-e, they are shown here in a dialog and an
    // abort alone goes on.
    if (doc == TDocumentoFiscal::NFe) {
        executa();
        return;
    }
    try {
        executa();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO AO LER CERTIFICADO"), e.message());
    }
}

// Reads the serial from the bytes in d.empresa and the password in the NFC-e control, so both must
// be set before the call. It works on a temporary component and changes nothing in d.
QString TFerramentasCertificado::doLerNumeroSerieA1(TConfiguracaoDados& d) {
    try {
        std::unique_ptr<IComponenteFiscal> nfce = NovoComponenteFiscal(TDocumentoFiscal::NFCe);
        TZOReNFe& c = nfce->Componente();
        c.SSL().DescarregarCertificado();
        nfce->Configura();
        auto& cert = c.Configuracoes().Certificados();
        // Password and source are set after Configura, so that the values held in d replace those
        // the component was configured with.
        cert.SetSenha(texto(d, "edtSenhaCertificadoNFCe").toUtf8());
        const QByteArray pfx = d.empresa.value(QStringLiteral("certificado")).toByteArray();
        if (!pfx.isEmpty()) {
            // The serial number and file path are cleared so that the bytes are the only source
            // left. With no bytes in d.empresa, whatever Configura set stays in force.
            cert.SetNumeroSerie(QString());
            cert.SetArquivoPFX(QString());
            cert.SetDadosPFX(pfx);
        }
        // Repeated now that password and source are in place, so that the serial below is read
        // with these values and not from a certificate picked up while configuring.
        c.SSL().DescarregarCertificado();
        return c.SSL().CertNumeroSerie();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        const auto* z = dynamic_cast<const Exception*>(&e);
        // Every failure other than an abort leaves as Exception, because both callers' handlers
        // catch that type only. A plain standard exception would otherwise pass them by.
        throw Exception(z ? z->message() : QString::fromUtf8(e.what()));
    }
}

// Tries out the certificate as the screen shows it, saved or not, and displays its details.
// Nothing in d or in the stores is changed. Missing number or password is reported before any
// component is built.
void TFerramentasCertificado::TestaCertificado(TConfiguracaoDados& d, TDocumentoFiscal doc) {
    const TCamposCertificado c = campos(doc);
    const QString numero = texto(d, c.numero);
    const QString senha = texto(d, c.senha);
    if (numero.isEmpty()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Informe o número do Certificado!"));
        return;
    }
    if (senha.isEmpty()) {
        TDialog::Danger(QStringLiteral("ERRO"), QString::fromUtf8(c.faltaSenha));
        return;
    }
    comErro([&] {
        std::unique_ptr<IComponenteFiscal> m = NovoComponenteFiscal(doc);
        TZOReNFe& z = m->Componente();
        z.SSL().DescarregarCertificado();
        m->Configura();
        auto& cert = z.Configuracoes().Certificados();
        TSegredos::Registra(senha);
        cert.SetSenha(senha.toUtf8());
        // Exactly one source is left set in each case, with the other two cleared: the serial for
        // A3, the bytes of the company row for A1, or, when the row has no bytes, the number field
        // taken as the path of a PFX file.
        if (d.Valor(QString::fromLatin1(c.tipo)).toInt() != 0) {
            cert.SetDadosPFX(QByteArray());
            cert.SetArquivoPFX(QString());
            cert.SetNumeroSerie(numero);
        } else {
            const QByteArray pfx = d.empresa.value(QStringLiteral("certificado")).toByteArray();
            cert.SetNumeroSerie(QString());
            if (!pfx.isEmpty()) {
                cert.SetArquivoPFX(QString());
                cert.SetDadosPFX(pfx);
            } else {
                cert.SetDadosPFX(QByteArray());
                cert.SetArquivoPFX(numero);
            }
        }
        // Must follow the choice of source: the details below are then read from the certificate
        // just selected.
        z.SSL().DescarregarCertificado();
        TDFeSSL& ssl = z.SSL();
        const QString t = TextoInformacoes(ssl.CertRazaoSocial(), ssl.CertCNPJ(), ssl.CertDataVenc(), ssl.CertCertificadora());
        TDialog::Show(TTipoMensagem::tmInformation, QStringLiteral("INFORMAÇÕES DO CERTIFICADO"), t);
    });
}

void TFerramentasCertificado::RemoveCertificado(TConfiguracaoDados& d) {
    // Only a certificate held in the company row can be removed. One known just by its number in
    // Config.ini ends here without a question.
    if (d.empresa.value(QStringLiteral("certificado")).toByteArray().isEmpty()) return;
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja remover o certificado digital ?")) !=
        Dialog::Sistema::mrYes)
        return;
    QSqlQuery q(MainDatabase());
    // Takes effect at once, without waiting for the screen's save. Bytes and password are cleared
    // together, as carregaCertificados uses the row only when it has both.
    q.prepare(QStringLiteral("UPDATE empresas SET certificado = NULL, senha_certificado = NULL WHERE emp_001 = :id"));
    q.bindValue(QStringLiteral(":id"), DadosSessao().iEmp);
    if (!q.exec()) throw Exception(QStringLiteral("[INSTRUÇÃO SQL] - ") + q.lastError().text());
    // Rereads the row so that d.empresa no longer holds the removed bytes, then refreshes the main
    // data module if it has been created. It comes after the update, or the old certificate would
    // be loaded again.
    d.CarregaEmpresa();
    if (IsDmCriado()) dm().CarregaDadosEmpresa();
    for (const char* c : {"edtNumeroCertificado", "edtSenhaCertificado", "edtNumeroCertificadoNFCe", "edtSenhaCertificadoNFCe"})
        d.SetValor(QString::fromLatin1(c), QString());
}

// Asks with the component as Configura leaves it. The values in d are not consulted, so changes
// typed on the screen but not yet saved play no part in the answer.
void TFerramentasCertificado::VerificaStatusSEFAZ(TConfiguracaoDados& d, TDocumentoFiscal doc) {
    (void)d;
    bool emOperacao = false;
    try {
        std::unique_ptr<IComponenteFiscal> m = NovoComponenteFiscal(doc);
        m->Configura();
        emOperacao = m->Componente().WebServices().StatusServico().Executar();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        const auto* z = dynamic_cast<const Exception*>(&e);
        TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("Erro ao consultar Status do SEFAZ"),
                                              z ? z->message() : QString::fromUtf8(e.what()));
        return;
    }
    // Outside the try on purpose: an error is told apart from an answer saying the service is
    // down, and each ends in its own message.
    if (emOperacao)
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Serviço em funcionamento !"));
    else
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Serviço não está em funcionamento !"));
}

// The component exists only for this one query. Failing to read the number must not stop the
// settings from loading, so it is turned into "0", the same text as for a series without
// documents.
QString TFerramentasCertificado::UltimoNumero(TDocumentoFiscal doc, int aSerie) {
    try {
        return QString::number(NovoComponenteFiscal(doc)->UltimoNumero(aSerie));
    } catch (const Exception&) {
        return QStringLiteral("0");  // no table yet, no documents
    }
}

// ---- the SAT device ----

QString TCupomTeste::CNPJConsumidor() {
    // The key in Config.ini overrides the number for a station; without it the built-in one is
    // used.
    return TConfigIni::LeString(QStringLiteral("SAT"), QStringLiteral("CNPJ_CONSUMIDOR_TESTE"), QStringLiteral("11111111000191"));
}

// Fills the receipt inside the shared SAT component, not a copy, so GerarXML must be called on
// that same component afterwards. It needs doConfiguraSAT first, because the tax regime is read
// from the configuration.
void TControlesSAT::PreencheCupomTeste() {
    TZOReSAT& s = sat();
    // Resets the receipt first. Items and payments are appended with New, so without this a second
    // test would carry those of the first.
    s.InicializaCFe();
    CFe::TCFe& c = s.CFe();
    c.ide.numeroCaixa = 1;
    c.Dest.CNPJCPF = TCupomTeste::CNPJConsumidor();
    c.Dest.xNome = QStringLiteral("CONTADOR - CUPOM DE TESTE, NÃO ESCRITURAR");
    c.Entrega.xLgr = QStringLiteral("logradouro");
    c.Entrega.nro = QStringLiteral("112233");
    c.Entrega.xCpl = QStringLiteral("complemento");
    c.Entrega.xBairro = QStringLiteral("bairro");
    c.Entrega.xMun = QStringLiteral("municipio");
    c.Entrega.UF = QStringLiteral("RJ");

    // Decides which tax codes the item gets: the Simples Nacional regime uses CSOSN with PIS and
    // COFINS at zero, the others use CST with rates and amounts.
    const bool simples = s.Config().emit_cRegTrib == RTSimplesNacional;
    double totalLei = 0;
    // Runs once, giving a single item numbered "001" with code "ZORE001". The body and totalLei
    // are ready for more items, but the payment below is a fixed amount and would have to follow.
    for (int item = 1; item <= 1; ++item) {
        const QString n = QStringLiteral("%1").arg(item, 3, 10, QLatin1Char('0'));
        CFe::TDetCollectionItem& d = c.Det.New();
        d.nItem = item;
        CFe::TProd& p = d.Prod;
        p.cProd = QStringLiteral("ZORE") + n;
        p.cEAN = QStringLiteral("6291041500213");
        p.xProd = QStringLiteral("CONTADOR ESSE É UM CUPOM DE TESTE ") + n;
        p.NCM = QStringLiteral("99");
        p.CFOP = QStringLiteral("5001");
        p.uCom = QStringLiteral("UN");
        p.indRegra = irArredondamento;
        p.qCom = 1;
        p.vUnCom = TCupomTeste::kValorUnitario;
        p.vDesc = Currency();
        p.vOutro = Currency();
        CFe::TImposto& im = d.Imposto;
        im.ICMS.orig = oeNacional;
        if (simples) {
            im.ICMS.CSOSN = csosn102;
            im.PIS.CST = pis49;
            im.COFINS.CST = cof49;
            im.PIS.vBC = im.PIS.pPIS = im.PIS.vPIS = Currency();
            im.COFINS.vBC = im.COFINS.pCOFINS = im.COFINS.vCOFINS = Currency();
        } else {
            // The tax amounts below are fixed figures worked out for a unit price of 654.32, so
            // they must be recalculated if that price changes. ICMS: 654.32 x 12% = 78.5184, kept
            // as 78.52. PIS: 654.32 x 0.0600 = 39.2592, kept as 39.26. The ICMS rate is given as a
            // percentage, while the PIS and COFINS rates are fractions.
            const Currency base = Currency::FromDouble(TCupomTeste::kValorUnitario);
            im.ICMS.CST = cst00;
            im.ICMS.pICMS = Currency::FromDouble(12.00);
            im.ICMS.vICMS = Currency::FromDouble(78.52);
            im.PIS.CST = pis01;
            im.PIS.vBC = base;
            im.PIS.pPIS = Currency::FromDouble(0.0600);
            im.PIS.vPIS = Currency::FromDouble(39.26);
            im.COFINS.CST = cof01;
            im.COFINS.vBC = base;
            im.COFINS.pCOFINS = Currency::FromDouble(0.0400);
            // 654.32 x 0.0400, not 29.17.
            im.COFINS.vCOFINS = Currency::FromDouble(26.17);
        }
        d.infAdProd = QStringLiteral("Informacoes adicionais - ISSO É UM CUPOM DE TESTE, NÃO ESCRITURAR");
        // Estimated tax at 12%, rounded to four decimals by scaling by 10000 and back. With one
        // unit at 654.32 it gives 78.5184, not the two-decimal 78.52 of the ICMS field. The
        // receipt total is the sum of these rounded values, so it agrees with the items.
        const double lei = std::round(p.qCom * p.vUnCom * 0.12 * 10000.0) / 10000.0;
        im.vItem12741 = Currency::FromDouble(lei);
        totalLei += lei;
    }
    c.Total.vCFeLei12741 = Currency::FromDouble(totalLei);
    c.Total.DescAcrEntr.vDescSubtot = Currency();
    CFe::TMPCollectionItem& mp = c.Pagto.New();
    mp.cMP = mpDinheiro;
    mp.vMP = Currency::FromDouble(TCupomTeste::kValorPago);
    c.InfAdic.infCpl = QStringLiteral("CONTADOR ISSO É UM CUPOM DE TESTE, NÃO ESCRITURAR");
}

// The order matters: configuration first, as filling reads the regime from it, then the receipt,
// then its XML sent to the device. Errors are left to the caller, here the button's comErro.
void TControlesSAT::doEmiteCupomTeste() {
    dmSAT().doConfiguraSAT();
    PreencheCupomTeste();
    TZOReSAT& s = sat();
    s.TesteFimAFim(QString::fromUtf8(s.CFe().GerarXML(true)));
    // 9000 is the return code taken as success for this test; any other shows the device's own
    // message. Printing is set up only if the user asks for it.
    if (s.Resposta().codigoDeRetorno == 9000) {
        if (TDialog::QuestionSuccess(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Cupom de teste emitido com sucesso !\r\n\r\n"
                                                                                   "Deseja imprimir o Cupom de Teste ?")) ==
            Dialog::Sistema::mrYes) {
            dmSAT().doConfiguraImpressao();
            s.ImprimirExtrato();
        }
        return;
    }
    TDialog::Danger(QStringLiteral("ERRO AO EMITIR CUPOM"), s.Resposta().mensagemRetorno);
}

void TControlesSAT::btnTesteFimAFimClick() { comErro(doEmiteCupomTeste); }

// One routine for both directions: the flag picks the verb in the question and the command sent,
// so the two cannot disagree. The device is not contacted until the user has confirmed.
void TControlesSAT::BloqueiaSAT(bool bloquear) {
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Ação destinada para uso do Suporte Técnico !\r\n\r\n"
                                                                            "Deseja mesmo %1 esse Aparelho ?")
                                                                 .arg(bloquear ? QStringLiteral("BLOQUEAR") : QStringLiteral("DESBLOQUEAR"))) !=
        Dialog::Sistema::mrYes)
        return;
    comErro([&] {
        dmSAT().doConfiguraSAT();
        mostraMensagem(bloquear ? sat().BloquearSAT() : sat().DesbloquearSAT());
    });
}

void TControlesSAT::btnAtivarSATClick(const TConfiguracaoDados& d) {
    comErro([&] {
        dmSAT().doConfiguraSAT();
        // The masked text reaches the device as its digits.
        mostraMensagem(sat().AtivarSAT(1, digitos(texto(d, "CNPJ")), 35));
    });
}

void TControlesSAT::AssociarSATClick(const TConfiguracaoDados& d) {
    comErro([&] {
        dmSAT().doConfiguraSAT();
        // The first argument joins two numbers in a fixed order: the software house's, then the
        // company's. The signature is sent as it stands in its field.
        mostraMensagem(sat().AssociarAssinatura(texto(d, "edSWHCNPJ") + texto(d, "CNPJ"), texto(d, "edAssSWH")));
    });
}

void TControlesSAT::btnAtualizacaoSWClick() {
    comErro([] {
        dmSAT().doConfiguraSAT();
        mostraMensagem(sat().AtualizarSoftwareSAT());
    });
}

void TControlesSAT::btnConsultarSATClick() {
    comErro([] {
        dmSAT().doConfiguraSAT();
        // The result of the query is read from Resposta afterwards. Code 8000 is shown as success
        // and any other as a warning, with the device's message in both cases.
        sat().ConsultarSAT();
        const TZOReSATResposta& r = sat().Resposta();
        TDialog::Show(r.codigoDeRetorno == 8000 ? TTipoMensagem::tmSuccess : TTipoMensagem::tmWarning, QStringLiteral("MENSAGEM DO SISTEMA"),
                      r.mensagemRetorno);
    });
}

// Formats what the last ConsultarStatusOperacional left in the component; it does not query the
// device itself, so that call has to come first.
QString TControlesSAT::TextoStatusOperacional() {
    const TZOReSATStatus& s = sat().Status();
    const QLocale local;
    const auto dataHora = [&](const QDateTime& x) { return local.toString(x, QLocale::ShortFormat); };
    const auto data = [&](const QDateTime& x) { return local.toString(x.date(), QLocale::ShortFormat); };
    // Labels are padded with dots to one width, 15 characters plus the colon and space, so the
    // values line up in a fixed-width font. Certificate dates are shown without a time, the others
    // with one, all in the short format of the user's locale.
    const QStringList linhas = {
        QStringLiteral("NSERIE.........: ") + s.NSERIE,
        QStringLiteral("LAN_MAC........: ") + s.LAN_MAC,
        QStringLiteral("STATUS_LAN.....: ") + StatusLanToStr(s.STATUS_LAN),
        QStringLiteral("NIVEL_BATERIA..: ") + NivelBateriaToStr(s.NIVEL_BATERIA),
        QStringLiteral("MT_TOTAL.......: ") + s.MT_TOTAL,
        QStringLiteral("MT_USADA.......: ") + s.MT_USADA,
        QStringLiteral("DH_ATUAL.......: ") + dataHora(s.DH_ATUAL),
        QStringLiteral("VER_SB.........: ") + s.VER_SB,
        QStringLiteral("VER_LAYOUT.....: ") + s.VER_LAYOUT,
        QStringLiteral("ULTIMO_CFe.....: ") + s.ULTIMO_CFe,
        QStringLiteral("LISTA_INICIAL..: ") + s.LISTA_INICIAL,
        QStringLiteral("LISTA_FINAL....: ") + s.LISTA_FINAL,
        QStringLiteral("DH_CFe.........: ") + dataHora(s.DH_CFe),
        QStringLiteral("DH_ULTIMA......: ") + dataHora(s.DH_ULTIMA),
        QStringLiteral("CERT_EMISSAO...: ") + data(s.CERT_EMISSAO),
        QStringLiteral("CERT_VENCIMENTO: ") + data(s.CERT_VENCIMENTO),
        QStringLiteral("ESTADO_OPERACAO: ") + EstadoOperacaoToStr(s.ESTADO_OPERACAO),
    };
    return linhas.join(QStringLiteral("\r\n"));
}

void TControlesSAT::btnStatusOperacionalClick() {
    comErro([] {
        dmSAT().doConfiguraSAT();
        sat().ConsultarStatusOperacional();
        TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmInformacao, QStringLiteral("AVISO"),
                                              TextoStatusOperacional());
    });
}

void TControlesSAT::btnExtrairLogClick() {
    comErro([] {
        dmSAT().doConfiguraSAT();
        // The log goes to a fixed file name in the program folder. Without a viewer installed in
        // InteracaoFiscal, the file is just left there.
        const QString arquivo = Paths::InProgramFolder(QStringLiteral("logSAT.txt"));
        sat().ExtrairLogs(arquivo);
        if (InteracaoFiscal().mostraLog) InteracaoFiscal().mostraLog(arquivo);
    });
}

void TControlesSAT::btnTesteConexaoSATClick() {
    // Not wrapped in comErro, unlike the device buttons, so an error raised while connecting
    // reaches the caller. The success message depends on the connection really being open
    // afterwards, not merely on the call having returned.
    dmConexao().doConectarServidorSAT();
    if (dmConexao().ConexaoServidorSAT().isOpen())
        TDialog::Success(QStringLiteral("MENSAGEM SISTEMA"), QStringLiteral("Conectado com sucesso !"));
}

}  // namespace zunfo::admin

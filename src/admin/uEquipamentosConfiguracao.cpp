/*
 * Describes the printing, scale, micro terminal, cash drawer and turnstile settings as catalogue
 * entries, and runs the tests and actions that go with them. RegistraEquipamentosConfiguracao
 * hands over the entries, then one loading and two saving steps for what an entry can't express.
 * Those steps find values by control name, so a name must be the same in the entry and in the
 * step. Lists of kind ListaIndice work by position, which ties their order to stored settings and
 * to the code that turns an index back into a model or a serial parameter.
 */
#include "admin/uEquipamentosConfiguracao.h"

#include "admin/uArmazensConfiguracao.h"
#include "admin/uEntradaConfiguracao.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uImpressorasLog.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uServidorMicroTerminal.h"
#include "core/uWin1252.h"
#include "printing/uCadastroImpressoras.h"
#include "printing/uZOReDevicePorta.h"
#include "printing/uZORePosPrinter.h"
#include "printing/uZORePosTipos.h"
#include "sales/uCargaBalanca.h"

#include <QDate>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <span>

namespace zunfo::admin {
namespace {

using T = TTipoConfiguracao;
using E = TEntradaConfiguracao;
using Dialog::Sistema::TDialog;

// Goes through fromUtf8 so that accented literals survive; the result is a fresh list, which the
// callers below keep in a static.
QStringList lista(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* s : l) r.append(QString::fromUtf8(s));
    return r;
}

const char* const kOpcoes = "Opções de Impressão";
const char* const kEscpos = "Configurações modo ESCPOS";
const char* const kRedirecionamentos = "Redirecionamentos";
const char* const kCupom = "Impressão Cupom Fiscal";
const char* const kComSuporte = "Impressora com Suporte ESCPOS";
const char* const kSemSuporte = "Impressora sem Suporte ESCPOS";
const char* const kBalanca = "Balança";
const char* const kLeituraPeso = "Configurações Leitura de Peso da Balança";
const char* const kLeituraCodigo = "Configurações Leitura de Código de Barras da Balança";
const char* const kMicroTerminal = "Micro Terminal";
const char* const kConfigTerminal = "Configurações do Micro Terminal";
const char* const kGaveta = "Gaveta de Dinheiro";
const char* const kGavetaConfig = "Configurações da Gaveta";
const char* const kCatraca = "Catraca";
const char* const kCatracaConfig = "Configurações da Catraca";

// The receipt-layout rows: the five the ESC/POS group writes, the six of the other.
struct TLinhaCupom {
    // Must equal the name of an entry in impressao(), because the loader and the saver reach the
    // value through it.
    const char* controle;
    const char* linha;
    // Text even for numbers: the loader passes it as the fallback for a missing row and parses it
    // again when the stored text is not a number. It is not used for rows with logico set, which
    // fall back to false.
    const char* padrao;
    // Selects the Boolean read and write; otherwise the row holds an integer written as text.
    bool logico;
};
const TLinhaCupom kLinhasComSuporte[] = {
    {"cmbImpressoraNaoFiscal", "MODELONAOFISCAL", "1", false},
    {"edtLinhaEntreExtratos", "LINHASENTREEXTRATOS", "3", false},
    {"edtColunaBobina", "COLUNAS", "48", false},
    {"edtEspacoEntreLinhas", "ESPACOENTRELINHAS", "0", false},
    {"edtLarguraCodigoBarra", "LARGURACODIGOBARRA", "0", false},
};
const TLinhaCupom kLinhasSemSuporte[] = {
    {"ckbExtratoPreview", "EXIBIRPREVIEWEXTRATO", "", true},
    {"edtLargura", "LARGURA", "300", false},
    {"edtMargemTopo", "MARGEMTOPO", "0", false},
    {"edtMargemRodape", "MARGEMRODAPE", "4", false},
    {"edtMargemEsquerda", "MARGEMESQUERDA", "4", false},
    {"edtMargemDireita", "MARGEMDIREITA", "4", false},
};

// The terminal lists whose row keeps the item's text while the key keeps its index.
const char* const kListasTerminalTexto[] = {"cmbEchoModeTerminal", "cmbModeloBalancaTerminal", "cmbProtocoloTerminal"};

// Entries marked semLinha() without a key or column, such as the receipt layout, have no store of
// their own here: carregaEquipamentos fills them and gravaCupom writes them. Entries with col()
// lose their row as well, so those that need both add comLinha() after it.
QList<TItemConfiguracao> impressao() {
    const int p = pgImpressao;
    QList<TItemConfiguracao> r = {
        E(p, kOpcoes, "rgModoEscposDepartamento", T::Radio, "Usar modo ESCPOS [ GLOBAL ]").col("modo_escpos").itens({"NÃO", "SIM"}),
        E(p, kEscpos, "ckbImprimeComposicaoDepartamento", T::Marcacao, "Imprime Texto com a Composição nos Departamentos")
            .k("IMPRESSAO", "COMPOSICAO_DEPARTAMENTO", false).final(),
        E(p, kEscpos, "ckbImprimeFichaTecnicaDepartamentos", T::Marcacao, "Imprime Ficha Técnica nos Departamentos")
            .k("IMPRESSAO", "FICHA_TECNICA_DEPARTAMENTO", false).final(),
        E(p, kEscpos, "edtIntervaloMonitoramento", T::Spin, "Intervalo Monitoramento").col("intervalo_monitoramento").faixa(1, 10)
            .dica("segundos"),
        E(p, kEscpos, "edtIntervaloImpressoes", T::Spin, "Intervalo Impressões").col("intervalo_impressoes").faixa(100, 10000)
            .dica("milissegundos"),
        E(p, kEscpos, "ckbFilaUnicaTodasEstacoes", T::Marcacao, "Usa fila única por Impressora").col("fila_unica").comLinha(),
        E(p, kEscpos, "ckbExibeMsgImpressoraErro", T::Marcacao, "Exibe mensagem em caso de erro de comunicação")
            .col("exibe_msg_erro_impressora").comLinha(),
        E(p, kEscpos, "ckbExibeMsgImpressoraOcupada", T::Marcacao, "Exibe mensagem em caso de impressora ocupada")
            .col("exibe_msg_ocupado_impressora").comLinha(),
        E(p, kCupom, "rgSuporteESCPOS", T::Radio, "Linguagem ESCPOS").semLinha().itens({"Com Suporte", "Sem Suporte"}),
        E(p, kCupom, "ckbImprimeDescAcresItem", T::Marcacao, "Imprime Desc. e Acrésc. por Item")
            .k("NFCE", "IMPRIME_DESC_ACRES_ITEM", false).comIni().passo(1),
        E(p, kCupom, "ckbImprimeQrCodeLateral", T::Marcacao, "Imprime QrCode Lateral").k("NFCE", "IMPRIME_QRCODE_LATERAL", true).comIni().passo(1),
        E(p, kCupom, "ckbImprimeTotalLiquidoItem", T::Marcacao, "Imprime Total Líquido por Item").k("NFCE", "IMPRIME_TOTAL_LIQUIDO", false)
            .comIni().passo(1),
        E(p, kCupom, "ckbImprimeEanItem", T::Marcacao, "Imprime EAN por Item").k("NFCE", "IMPRIME_EAN", false).comIni().passo(1),
        E(p, kComSuporte, "cmbImpressoraNaoFiscal", T::ListaIndice, "Modelo da Impressora:").semLinha().itens(ModelosImpressoraPos()),
        E(p, kComSuporte, "edtLinhaEntreExtratos", T::Spin, "Linha entre os Extratos:").semLinha().faixa(0, 99),
        E(p, kComSuporte, "edtColunaBobina", T::Spin, "Colunas:").semLinha().faixa(0, 200),
        E(p, kComSuporte, "edtEspacoEntreLinhas", T::Spin, "Espaço entre Linhas:").semLinha().faixa(0, 255),
        E(p, kComSuporte, "edtLarguraCodigoBarra", T::Spin, "Larg. Linha Cód. de Barra:").semLinha().faixa(0, 10),
        E(p, kSemSuporte, "ckbExtratoPreview", T::Marcacao, "Exibir Preview do Extrato").semLinha(),
        E(p, kSemSuporte, "edtLargura", T::Spin, "Largura:").semLinha().faixa(0, 2000),
        E(p, kSemSuporte, "edtMargemTopo", T::Spin, "Margem Topo:").semLinha().faixa(0, 500),
        E(p, kSemSuporte, "edtMargemRodape", T::Spin, "Margem Rodapé:").semLinha().faixa(0, 500),
        E(p, kSemSuporte, "edtMargemEsquerda", T::Spin, "Margem Esquerda:").semLinha().faixa(0, 500),
        E(p, kSemSuporte, "edtMargemDireita", T::Spin, "Margem Direita:").semLinha().faixa(0, 500),
    };
    // The role lists hold the printers of this station, each kept by its code.
    static const char* const rotulos[] = {"Pré-Fechamento MOBILE", "Pré-Fechamento COMPUTADOR", "Cupom e Fechamento",
                                          "2º via Pedido do Delivery", "Via de Revisão do Pedido"};
    // Walks rotulos in step with PapeisImpressora(), so the two must have the same length and
    // order: index 3 pairs "2º via Pedido do Delivery" with cmbImpressoraDelivery. A role added
    // there without a label here would read past the end of the array.
    int k = 0;
    for (const TPapelImpressora& papel : PapeisImpressora()) {
        E e(p, kRedirecionamentos, papel.controle, T::Lista, rotulos[k++]);
        // The role's own default goes in as text, since the value is a printer code and not a list
        // position; semLinha() leaves the key as the store.
        e.k("IMPRESSAO", papel.chave, QString::fromLatin1(papel.padrao)).final().semLinha();
        e.i.valores = {QString()};  // the item data is the code
        r.append(e);
    }
    return r;
}

// The weight-reading entries name neither key nor column, so they rely on the default row named
// after the control, apart from ckbBalancaDesativarPorta, which has a key too. TTesteBalanca::Le
// decodes parity, handshaking and stop bits by position, so reordering those items means changing
// its tables as well. Baud rate and data bits are kept as text and are checked against their items
// when loading.
QList<TItemConfiguracao> balanca() {
    const int p = pgBalanca;
    return {
        E(p, kBalanca, "ckUtilizaBalanca", T::Marcacao, "Utiliza balança"),
        E(p, kBalanca, "ckbUtilizaLeituraCodigoBalanca", T::Marcacao, "Utiliza Leitura de Código da Balança")
            .k("BALANCA", "ATIVA_LEITURA_CODIGO_BALANCA", false).comIni().passo(14),
        E(p, kLeituraPeso, "cbBalancaModelo", T::ListaIndice, "Modelo").itens(ModelosBalanca()),
        E(p, kLeituraPeso, "cbBalancaPortaSerial", T::Lista, "Porta Serial").itens({"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}),
        E(p, kLeituraPeso, "cbBalancaBaud", T::Lista, "Baud rate")
            .itens({"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600"}),
        E(p, kLeituraPeso, "cbBalancaDataBits", T::Lista, "Data Bits").itens({"5", "6", "7", "8"}),
        E(p, kLeituraPeso, "cbBalancaParity", T::ListaIndice, "Parity").itens({"none", "odd", "even", "mark", "space"}),
        E(p, kLeituraPeso, "cbBalancaHandShaking", T::ListaIndice, "Handshaking").itens({"Nenhum", "XON/XOFF", "RTS/CTS", "DTR/DSR"}),
        E(p, kLeituraPeso, "cbBalancaStopBits", T::ListaIndice, "Stop Bits").itens({"s1", "s1,5", "s2", ""}),
        // The counter screens read it as text, the board and delivery as a number.
        E(p, kLeituraPeso, "edBalancaTimeOut", T::Spin, "TimeOut").faixa(0, 5000).tambemTexto(),
        E(p, kLeituraPeso, "ckbBalancaDesativarPorta", T::Marcacao, "Desativar porta aberta após Leitura")
            .k("BALANCA", "DESATIVAR_PORTA", true).comIni().passo(14),
        E(p, kLeituraCodigo, "edtTamanhaCodigoBarra", T::Spin, "Tam. Cód. Barras").k("BALANCA", "TAMANHO_CODIGO", 13).comIni().passo(14)
            .semLinha().faixa(1, 30),
        E(p, kLeituraCodigo, "edtPadraoCodigoBarras", T::Texto, "Padrão de Impressão")
            .k("BALANCA", "PADRAO_LEITURA", QStringLiteral("2CCCCCC0TTTTDV")).comIni().passo(14).semLinha().maiusc(),
        E(p, kLeituraCodigo, "edtPrefixoBalanca", T::Spin, "Prefixo").k("BALANCA", "PREFIXO_CODIGO", 2).comIni().passo(14).semLinha().faixa(0, 9),
        E(p, kLeituraCodigo, "cmbTipoCodigo", T::ListaIndice, "Tipo de Código").k("BALANCA", "TIPO_CODIGO", 0).comIni().passo(14).semLinha()
            .itens({"Valor", "Quantidade"}),
        E(p, kLeituraCodigo, "edtCaminhoExportacao", T::Texto, "Diretório de exportação onde serão gravados os arquivos")
            .k("BALANCA", "CAMINHO_EXPORTACAO", QString()).comIni().passo(14).semLinha(),
        E(p, kLeituraCodigo, "cmbModeloBalanca", T::ListaIndice, "Modelo Balança").k("BALANCA", "MODELO_BALANCA", -1).comIni().passo(14)
            .semLinha().itens(FormatosEtiquetaBalanca()),
    };
}

QList<TItemConfiguracao> microTerminal() {
    const int p = tsMicroTerminal;
    // Gives the terminal entries their common section, stage and step, and turns the row off.
    // Check boxes turn it on again with comLinha(), which works because the chain continues on the
    // returned copy. The three lists in kListasTerminalTexto stay without it because gravaTerminal
    // writes their rows.
    const auto t = [&](const char* grupo, const char* controle, T tipo, const char* rotulo, const char* chave, QVariant padrao) {
        E e(p, grupo, controle, tipo, rotulo);
        e.k("TERMINAL", chave, std::move(padrao)).comIni().passo(13).semLinha();
        return e;
    };
    QList<TItemConfiguracao> r = {
        t(kMicroTerminal, "ckbUtilizaMicroTerminal", T::Marcacao, "Utiliza Micro Terminal", "ATIVA_MICRO_TERMINAL", false).comLinha(),
        t(kConfigTerminal, "cmbEchoModeTerminal", T::ListaIndice, "Echo Mode", "ECHO_MODE", 0).itens({"mdeNormal", "mdeNone", "mdePassword"}),
        t(kConfigTerminal, "cmbModeloBalancaTerminal", T::ListaIndice, "Mod. Balança", "MODELO_BALANCA", 0).itens(ModelosBalanca()),
        t(kConfigTerminal, "ckbUtilizaBalancaMicroTerminal", T::Marcacao, "Utiliza Balança ligada ao Micro Terminal",
          "ATIVA_BALANCA_TERMINAL", false).comLinha(),
        t(kConfigTerminal, "edtPortaTerminal", T::Spin, "Porta", "PORTA", 0).faixa(0, 65535),
        t(kConfigTerminal, "edtTimeoutTerminal", T::Spin, "TimeOut", "TIMEOUT", 0).faixa(0, 999999),
        t(kConfigTerminal, "cmbProtocoloTerminal", T::ListaIndice, "Modelo", "PROTOCOLO", 0).itens({"mtrNenhum", "mtrVT100", "mtrSTX/ETX", "mtrPMTG"}),
        t(kConfigTerminal, "edtTerminadorTerminal", T::Texto, "Terminador", "TERMINADOR", QString()),
        t(kConfigTerminal, "edtPortaSerialBalancaTerminal", T::Spin, "Porta Serial", "PORTA_BALANCA", 0).faixa(1, 10),
        t(kConfigTerminal, "edtTextoComanda", T::Texto, "Texto de Comanda:", "TEXTO_COMANDA", QString()),
        t(kConfigTerminal, "edtTextoCodigoProduto", T::Texto, "Texto para Código do Produto:", "TEXTO_PRODUTO", QString()),
        t(kConfigTerminal, "edtTextoQuantidade", T::Texto, "Texto para Quantidade / Peso:", "TEXTO_QUANTIDADE", QString()),
        t(kConfigTerminal, "edtTextoMesa", T::Texto, "Texto de Mesa:", "TEXTO_MESA", QString()),
        t(kConfigTerminal, "rgControlaVenda", T::Radio, "Controla", "CONTROLA_VENDA", 0).itens({"COMANDA", "MESA"}),
        t(kConfigTerminal, "edtVerificaConexao", T::Spin, "Verif. Conexão", "INTERVALO_VERIFICA_CONEXAO", 0).faixa(0, 99999),
        t(kConfigTerminal, "ckbPedidoEmLoop", T::Marcacao, "Loop de Pedidos, pressiona tecla \"ESC\" para Sair", "LOOP_PEDIDO", true).comLinha(),
        t(kConfigTerminal, "ckbImprimirDepartamentos", T::Marcacao, "Imprimir nos Departamentos", "IMPRIME_DEPARTAMENTO", false).comLinha(),
        t(kConfigTerminal, "ckbSolicitarUsuario", T::Marcacao, "Solicitar Usuário antes do Lançamento", "SOLICITAR_USUARIO", false).comLinha(),
        t(kConfigTerminal, "rgTipoAplicacaoTerminal", T::Radio, "Tipo de Aplicação", "TIPO_MONITOR", 0).itens({"INTERNA NO ZUNFO", "MONITOR EXTERNO"}),
    };
    return r;
}

// These entries use the default row alone. The model list is the one TestaGaveta expects an index
// into; the port list has no items here because they are not fixed.
QList<TItemConfiguracao> gaveta() {
    const int p = pgGaveta;
    return {
        E(p, kGaveta, "ckUtilizaGaveta", T::Marcacao, "Utiliza gaveta de dinheiro"),
        E(p, kGavetaConfig, "cbModeloImpGaveta", T::ListaIndice, "Modelo da Impressora").itens(ModelosImpressoraPos()),
        E(p, kGavetaConfig, "cbPortaImpGaveta", T::Lista, "Compartilhamento / Porta / Impressora"),
    };
}

// The check box keeps both its key and its default row; the three connection settings drop the row
// and live in the key alone.
QList<TItemConfiguracao> catraca() {
    const int p = tsCatraca;
    return {
        E(p, kCatraca, "ckbHabilitaTorvask", T::Marcacao, "Habilita Monitor para Integração com Catraca").k("CATRACA", "ATIVA_CATRACA", false)
            .comIni().passo(14),
        E(p, kCatracaConfig, "edtLiberada", T::Spin, "Liberar por").k("CATRACA", "LIBERADA_POR", 5).comIni().passo(14).semLinha().faixa(0, 999),
        E(p, kCatracaConfig, "edtPortaCatraca", T::Spin, "Porta de Comunicação").k("CATRACA", "PORTA", 0).comIni().passo(14).semLinha()
            .faixa(0, 65535),
        E(p, kCatracaConfig, "edtIpCatraca", T::Texto, "IP da Catraca").k("CATRACA", "IP", QString()).comIni().passo(14).semLinha(),
    };
}

// ---- the pages' own loader and saver steps ----

// The receipt layout, the role keys' neutral value and the loading fixes of the scale.
void carregaEquipamentos(TConfiguracaoDados& d) {
    // Without an open XML batch the whole step is skipped, including the scale fixes further down,
    // which do not read from it.
    TLoteConfiguracaoXML* xml = d.XML();
    if (!xml) return;
    // The stored Boolean and the radio run in opposite directions: true becomes index 0, "Com
    // Suporte", and false becomes 1. A missing row falls back to true, so to index 0. gravaCupom
    // reverses this mapping.
    d.SetValor(QStringLiteral("rgSuporteESCPOS"), xml->LerBoolean(QStringLiteral("SUPORTEESCPOS"), true) ? 0 : 1);
    // Both groups are loaded whichever mode is active, so the values of the inactive group are at
    // hand when the radio is switched.
    for (const std::span<const TLinhaCupom> grupo : {std::span<const TLinhaCupom>(kLinhasComSuporte), std::span<const TLinhaCupom>(kLinhasSemSuporte)}) {
        for (const TLinhaCupom& l : grupo) {
            const QString controle = QString::fromLatin1(l.controle);
            if (l.logico) {
                d.SetValor(controle, xml->LerBoolean(QString::fromLatin1(l.linha), false));
            } else {
                // Parsing can fail on an empty or damaged row even though a default was passed,
                // hence the second fallback: for COLUNAS, "48" and " 48 " give 48, and "abc" gives
                // 48 from the table. A stored "0" is a valid number and stays 0.
                bool ok = false;
                const int n = xml->LerString(QString::fromLatin1(l.linha), QString::fromLatin1(l.padrao)).trimmed().toInt(&ok);
                d.SetValor(controle, ok ? n : QString::fromLatin1(l.padrao).toInt());
            }
        }
    }
    // Replaces a value only when it is blank after trimming, so a port name outside the list is
    // kept as it is.
    const auto fixa = [&](const char* controle, const char* valor) {
        if (d.Valor(QString::fromLatin1(controle)).toString().trimmed().isEmpty()) d.SetValor(QString::fromLatin1(controle), QString::fromLatin1(valor));
    };
    fixa("cbBalancaPortaSerial", "COM1");
    // The catalogue entry supplies the permitted texts, so the list is not repeated here. A blank
    // value or one such as "115200", which the entry doesn't offer, becomes "9600". If the entry
    // isn't registered, the value is left alone.
    const TItemConfiguracao* baud = TCatalogoConfiguracao::Item(QStringLiteral("cbBalancaBaud"));
    if (baud && !baud->itens.contains(d.Valor(QStringLiteral("cbBalancaBaud")).toString())) d.SetValor(QStringLiteral("cbBalancaBaud"), QStringLiteral("9600"));
    // Same rule as the baud rate: the loaded text must match an item exactly, so "9" or a blank
    // turns into "8".
    const TItemConfiguracao* bits = TCatalogoConfiguracao::Item(QStringLiteral("cbBalancaDataBits"));
    if (bits && !bits->itens.contains(d.Valor(QStringLiteral("cbBalancaDataBits")).toString())) d.SetValor(QStringLiteral("cbBalancaDataBits"), QStringLiteral("8"));
    // Text that is not a number also converts to 0, so blank, invalid and zero time-outs all load
    // as 2000, the same figure TTesteBalanca::TimeOut falls back to.
    if (d.Valor(QStringLiteral("edBalancaTimeOut")).toInt() == 0) d.SetValor(QStringLiteral("edBalancaTimeOut"), 2000);
}

// "Com Suporte" writes only the ESC/POS group's rows, "Sem Suporte" only the margins' rows.
void gravaCupom(TConfiguracaoDados& d) {
    // Opens its own batch on the configuration file, where the loader borrows the one held by the
    // data object.
    TLoteConfiguracaoXML xml(TConfiguracaoDados::ArquivoCFG());
    // Only index 1 means "Sem Suporte". An unset value converts to 0 and is saved as with support,
    // in line with the loader's default.
    const bool comSuporte = d.Valor(QStringLiteral("rgSuporteESCPOS")).toInt() != 1;
    xml.GravaBoolean(QStringLiteral("SUPORTEESCPOS"), comSuporte);
    // Rows of the group not chosen are left untouched in the file, so going back to the other mode
    // finds its earlier layout.
    for (const TLinhaCupom& l : comSuporte ? std::span<const TLinhaCupom>(kLinhasComSuporte) : std::span<const TLinhaCupom>(kLinhasSemSuporte)) {
        const QVariant v = d.Valor(QString::fromLatin1(l.controle));
        if (l.logico)
            xml.GravaBoolean(QString::fromLatin1(l.linha), v.toBool());
        else
            xml.GravaString(QString::fromLatin1(l.linha), QString::number(v.toInt()));
    }
    xml.Salva();
}

// The terminal lists' rows keep the item's text; the server takes the new keys when it runs
// here (micro terminals on, application kind 0).
void gravaTerminal(TConfiguracaoDados& d) {
    {
        // The inner block ends the batch's life after Salva and before the server is told to
        // adjust, so the rows are dealt with by then.
        TLoteConfiguracaoXML xml(TConfiguracaoDados::ArquivoCFG());
        for (const char* c : kListasTerminalTexto) {
            const QString controle = QString::fromLatin1(c);
            // The row is named after the control in capitals and gets the text at the chosen
            // position: index 1 of cmbEchoModeTerminal writes "mdeNone" to CMBECHOMODETERMINAL.
            // The bounds test covers -1 for no selection and an index beyond the list; those
            // cases, like an unregistered entry, write a null string.
            const TItemConfiguracao* i = TCatalogoConfiguracao::Item(controle);
            const int idx = d.Valor(controle).toInt();
            xml.GravaString(controle.toUpper(), i && idx >= 0 && idx < i->itens.size() ? i->itens[idx] : QString());
        }
        xml.Salva();
    }
    if (d.Valor(QStringLiteral("ckbUtilizaMicroTerminal")).toBool() && d.Valor(QStringLiteral("rgTipoAplicacaoTerminal")).toInt() == 0)
        if (IServidorMicroTerminal* s = ServidorMicroTerminal()) s->Ajusta();
}

// Fixed number of decimals with a comma, whatever the system locale: numero(1.5, 3) gives "1,500".
QString numero(double v, int casas) { return QString::number(v, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

// Follows the enumeration from 0 upwards, so a position in the list is also the enum value;
// TestaGaveta depends on that when it casts the index back. The list is built on first use and
// lives until the program ends, which makes the returned reference valid for callers to keep.
const QStringList& ModelosImpressoraPos() {
    static const QStringList l = [] {
        QStringList r;
        for (int i = 0; i < kZORePosPrinterModelos; ++i) r.append(NomeModelo(static_cast<TZORePosPrinterModelo>(i)));
        return r;
    }();
    return l;
}

// The position is what gets stored and what Le and SolicitarPeso receive as the model: 0 is
// "balNenhum", 2 is "balToledo". Inserting or moving a name would change the meaning of settings
// already saved, so the order has to stay.
const QStringList& ModelosBalanca() {
    static const QStringList l = lista(
        {"balNenhum", "balFilizola", "balToledo", "balToledo2090", "balToledo2180", "balUrano", "balLucasTec", "balMagna", "balDigitron",
         "balMagellan", "balUranoPOP", "balLider", "balRinnert", "balMuller", "balSaturno", "balAFTS", "balGenerica", "balLibratek",
         "balMicheletti", "balAlfa", "balToledo9091_8530_8540", "balWeightechWT1000", "balMarelCG62XL", "balWeightechWT3000_ABS",
         "balToledo2090N", "balToledoBCS21", "balPrecision", "balDigitron_UL", "balLibratekWT3000IR", "balToledoTi420",
         "balWeightechWT27R_ETH", "balCapital", "balMarte", "balLenkeLK2500", "balWeighTRUTest", "balUranoUDC", "balSiciliano",
         "balTrentin", "balWeightechWT3000IR_ABS", "balRamuza"});
    return l;
}

// Separate from ModelosBalanca(): these positions go to MODELO_BALANCA in the BALANCA section. The
// entry's default of -1 means no choice, and ExportaProdutosBalanca refuses it.
const QStringList& FormatosEtiquetaBalanca() {
    static const QStringList l = lista({"modFilizola", "modToledo", "modUrano", "modUranoS", "modToledoMGV5", "modToledoMGV6",
                                        "modToledoMGV7", "modUranoURF32", "modRamuza", "modToledoMGV5Ver1", "modTriunfoRdc429"});
    return l;
}

// Single source for the role lists: control name, key in the IMPRESSAO section and default printer
// code. The order is tied to the labels in impressao().
const QList<TPapelImpressora>& PapeisImpressora() {
    static const QList<TPapelImpressora> p = {
        {"cmbPreFechamentoMobile", "PRE_FECHAMENTO_MOBILE", "0"},
        {"cmbPreFechamentoComputador", "PRE_FECHAMENTO_COMPUTADOR", "0"},
        {"cmbImpressoraCaixa", "CAIXA", "0"},
        {"cmbImpressoraDelivery", "DELIVERY", "2"},
        {"cmbImpressoraSegundaViaBalcao", "REVISAO_BALCAO", "0"},
    };
    return p;
}

// Entries go in before the steps because the loader and the terminal saver look items up in the
// catalogue. The steps are plain function pointers and keep no state of their own; what they need
// comes in through the data object.
void RegistraEquipamentosConfiguracao() {
    for (const auto& l : {impressao(), balanca(), microTerminal(), gaveta(), catraca()}) TCatalogoConfiguracao::Registra(l);
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::CarregaFinal, &carregaEquipamentos);
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::GravaImpressao, &gravaCupom);
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::GravaTerminal, &gravaTerminal);
}

// ---- printers ----

QList<TImpressoraIcone> TImpressorasConfiguracao::doCarregaIconesImpressoras(bool modoEscpos) {
    // The fallback "-1" keeps a missing key from marking a printer as the cashier's, as long as no
    // printer has that code.
    const QString caixa = TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("-1")).trimmed();
    QList<TImpressoraIcone> r;
    for (const QVariantMap& l : TCadastroImpressoras::ImpressorasDestaEstacao()) {
        TImpressoraIcone i;
        i.codigo = l.value(QStringLiteral("codigo")).toString();
        // The mode decides which field describes the printer: its port in ESC/POS mode, its device
        // otherwise. The same field drives both the caption's second line and the icon, so one
        // printer can look configured in one mode and not in the other.
        const QString campo = (modoEscpos ? l.value(QStringLiteral("porta")) : l.value(QStringLiteral("impressora"))).toString().trimmed();
        const QString vazio = modoEscpos ? QStringLiteral("Sem Porta") : QStringLiteral("Sem Dispositivo");
        i.legenda = l.value(QStringLiteral("nome")).toString() + QLatin1Char('\n') + QLatin1Char('(') + (campo.isEmpty() ? vazio : campo) +
                    QLatin1Char(')');
        // The cashier test comes first, so that printer gets icon 3 even with a blank field; for
        // the others, 2 marks a blank field and 1 a filled one.
        i.icone = i.codigo == caixa ? 3 : campo.isEmpty() ? 2 : 1;
        r.append(i);
    }
    return r;
}

// Fills two parallel lists, codes in valores and "code - name" in itens, so that one index serves
// both.
TListaPapel TImpressorasConfiguracao::doCarregaImpressorasPreFechamento(const QString& aSelecionado) {
    TListaPapel r;
    for (const QVariantMap& l : TCadastroImpressoras::ImpressorasDestaEstacao()) {
        const QString codigo = l.value(QStringLiteral("codigo")).toString();
        r.valores.append(codigo);
        r.itens.append(codigo + QStringLiteral(" - ") + l.value(QStringLiteral("nome")).toString());
    }
    // With codes "4" and "7", asking for "7" selects 1, and an unknown "9" falls back to 0. With
    // no printers the index stays at -1, which callers have to expect.
    r.selecionado = r.valores.indexOf(aSelecionado.trimmed());
    if (r.selecionado < 0 && !r.valores.isEmpty()) r.selecionado = 0;
    return r;
}

// Returns true only after the commit; a refusal, a missing access callback or a bad code gives
// false. The access check runs before the question, so a user who fails it is never asked to
// confirm.
bool TImpressorasConfiguracao::ExcluiImpressora(const QString& aCodigo, const std::function<bool()>& acessoTecnico) {
    if (aCodigo.isEmpty() || !acessoTecnico || !acessoTecnico()) return false;
    if (TDialog::Show(Dialog::Sistema::TTipoMensagem::tmQuestionDanger, QStringLiteral("CONFIRMAÇÃO"),
                      QStringLiteral("Deseja mesmo Excluir todas Impressoras com esse Código ?")) != Dialog::Sistema::mrYes)
        return false;
    // The code arrives as text, and anything that isn't an integer stops here before a transaction
    // is opened.
    bool ok = false;
    const int codigo = aCodigo.toInt(&ok);
    if (!ok) return false;
    QSqlDatabase db = MainDatabase();
    TTransacao t(db);
    QSqlQuery q(db);
    // The filter is the code alone, so every row sharing it goes at once, as the question
    // announces.
    q.prepare(QStringLiteral("DELETE FROM impressoras WHERE codigo = :codigo"));
    q.bindValue(QStringLiteral(":codigo"), codigo);
    // A database error leaves by exception and skips the commit, so the caller has to handle it;
    // no dialog is shown from here.
    if (!q.exec()) throw Exception(QStringLiteral("[INSTRUÇÃO SQL] - ") + q.lastError().text());
    t.Commit();
    return true;
}

void TImpressorasConfiguracao::TestaComunicacao(const QString& aCodigo, bool modoEscpos) {
    if (aCodigo.isEmpty()) return;
    int bobina = 0;
    QString nome, impressora;
    // Fills the three locals by reference. The name and device are passed on to the test, while
    // bobina is there because the call needs it.
    TdmImpressorasLog::doCapturaConfiguracaoImpressora(aCodigo, bobina, nome, impressora);
    if (impressora.trimmed().isEmpty()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não possui impressora configurada no Windows !"));
        return;
    }
    TCadastroImpressoras::TestaImpressora(aCodigo.toInt(), impressora, nome, modoEscpos);
}

// Takes the model and port as arguments, so it can try values that have not been saved. The driver
// belongs to the caller and is closed again on both the normal and the error path.
void TImpressorasConfiguracao::TestaGaveta(TZORePosPrinter& aDriver, int aModelo, const QString& aPorta) {
    try {
        // A driver still open from earlier use is closed first, so that the new model and port are
        // set before activation.
        if (aDriver.Ativo()) aDriver.Desativar();
        // The clamp keeps the cast inside the enumeration: -1, an empty selection, becomes model
        // 0, and an index past the end becomes the last model.
        aDriver.SetModelo(static_cast<TZORePosPrinterModelo>(qBound(0, aModelo, kZORePosPrinterModelos - 1)));
        aDriver.SetPorta(aPorta);
        aDriver.Ativar();
        aDriver.AbrirGaveta(1);
        aDriver.Desativar();
    } catch (const Exception& e) {
        aDriver.Desativar();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// ---- scale ----

int TTesteBalanca::TimeOut(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 2000;
}

// The order of tests matters: a missing answer is checked first, because the weight says nothing
// without one. Zero and positive weights settle the matter next, and only a negative weight
// reaches the status codes. Veredito(-1, -1, true) reports an unstable weight, while a code
// outside the list, such as -5, gives nullopt and so no message.
std::optional<QString> TTesteBalanca::Veredito(double aPeso, double aUltimo, bool aRespondeu) {
    const QString timeOut = QStringLiteral("TimeOut !\r\nColoque o produto sobre a Balança!");
    if (!aRespondeu) return timeOut;
    if (aPeso == 0) return QStringLiteral("Peso com valor \"0\" !");
    if (aPeso > 0) return QStringLiteral("Leitura OK !");
    // Truncation drops the fraction towards zero so that the double can be matched against whole
    // codes: -10.4 counts as -10, and -0.5 as 0.
    switch (static_cast<int>(std::trunc(aUltimo))) {
    case -10: return QStringLiteral("Sobrepeso !");
    case -2: return QStringLiteral("Peso Negativo !");
    case -1: return QStringLiteral("Peso Instavel ! \r\nTente Nova Leitura");
    case 0: return timeOut;
    default: return std::nullopt;
    }
}

// Performs one reading with the parameters given, in a fixed order: close, translate, configure,
// open, read. Nullopt means the failure has already been shown in a dialog; a reading that merely
// timed out still comes back, with the verdict explaining it.
std::optional<TTesteBalanca::TLeitura> TTesteBalanca::Le(const TParametrosBalanca& p) {
    try {
        // The port may still be open from the previous reading, since closing after a read is
        // optional.
        if (m_balanca.Ativo()) m_balanca.Desativa();
        platform::TConfigBalancaSerial c;
        c.Modelo = p.modelo;
        static const char kControle[] = {'N', 'X', 'H', 'N'};  // DTR/DSR: no such line discipline here
        // Positions follow the items of cbBalancaParity: none, odd, even, mark, space.
        static const char kParidade[] = {'N', 'O', 'E', 'M', 'S'};
        // An index outside the table, including -1 for no selection, means no flow control; the
        // next line treats parity the same way.
        c.Serial.Controle = p.handShaking >= 0 && p.handShaking < 4 ? kControle[p.handShaking] : 'N';
        c.Serial.Paridade = p.paridade >= 0 && p.paridade < 5 ? kParidade[p.paridade] : 'N';
        // The value is a list position, not a bit count: position 2, "s2", gives two stop bits and
        // every other position gives one.
        c.Serial.BitsParada = p.stopBits == 2 ? 2 : 1;
        bool ok = false;
        // Data bits and speed come as text from the lists, so they are parsed and rejected here,
        // before the serial port is opened.
        c.Serial.BitsDados = p.dataBits.trimmed().toInt(&ok);
        if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(p.dataBits));
        c.Serial.Velocidade = p.baud.trimmed().toInt(&ok);
        if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(p.baud));
        // "COMn" stays the setting's text; the ports layer names its device ([PORTAS] or ttyS)
        c.Porta = p.porta.trimmed().startsWith(QLatin1String("COM"), Qt::CaseInsensitive) ? TZOReDevicePorta::DispositivoSerial(p.porta)
                                                                                           : p.porta.trimmed();
        // Creates the folder with any missing parents and does no harm when it exists. The log's
        // file name holds the current date, so readings from one day share a file.
        QDir().mkpath(Paths::InProgramFolder(QStringLiteral("Log/Balanca")));
        c.ArqLog = Paths::InProgramFolder(QStringLiteral("Log/Balanca/Balanca_") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                                          QStringLiteral(".log"));
        m_balanca.Configura(c);
        m_balanca.Ativa();
        const double peso = m_balanca.LePeso(TimeOut(p.timeOut));
        TLeitura r;
        // Three decimals and a comma, so 1.25 is shown as "1,250".
        r.peso = numero(peso, 3);
        r.resposta = TextoCodigos(QString::fromLatin1(m_balanca.UltimaResposta()));
        // Whether the scale answered is judged by the raw reply being non-empty, separately from
        // the weight, so that silence is not reported as a weight of zero.
        r.veredito = Veredito(peso, m_balanca.UltimoPeso(), !m_balanca.UltimaResposta().isEmpty());
        // Reads the stored setting rather than the parameters, so a change on the screen takes
        // effect after it is saved. When it is off, the port stays open until the next call closes
        // it.
        if (TConfigIni::LeBoolean(QStringLiteral("BALANCA"), QStringLiteral("DESATIVAR_PORTA"), true)) m_balanca.Desativa();
        return r;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return std::nullopt;
    }
}

// ---- labels ----

QString TEtiquetaBalancaTeste::Prefixo(const QString& aPadrao) {
    int n = 0;
    while (n < aPadrao.size() && aPadrao.at(n).isDigit()) ++n;
    return aPadrao.left(n);
}

// Walks pattern and code together and collects characters by letter. With "2CCCCCC0TTTTDV" and
// 2001234012995, C collects 001234, T collects 1299 and D takes 5, so the product is "1234", the
// total "12,99" and the weight "0". If either text is shorter, the walk ends there and the
// remaining fields keep what they have.
TPartesEtiqueta TEtiquetaBalancaTeste::Divide(const QString& aCodigo, const QString& aPadrao) {
    TPartesEtiqueta r;
    QString produto, peso, total;
    int j = 0;  // position in the code
    for (int i = 0; i < aPadrao.size() && j < aCodigo.size(); ++i, ++j) {
        const QChar m = aPadrao.at(i).toUpper();
        const QChar c = aCodigo.at(j);
        if (m == QLatin1Char('D')) {  // "DV": one check digit
            r.digito = c;
            // Skipping the V makes two pattern letters use one character of the code, which is how
            // a 14-character pattern describes a 13-digit label.
            if (i + 1 < aPadrao.size() && aPadrao.at(i + 1).toUpper() == QLatin1Char('V')) ++i;
            continue;
        }
        // P and Q both feed the weight field. Other pattern characters, such as the literal 2 and
        // 0, use up a position without being compared with the code; the prefix is compared in
        // Testa.
        if (m == QLatin1Char('C')) produto += c;
        else if (m == QLatin1Char('P') || m == QLatin1Char('Q')) peso += c;
        else if (m == QLatin1Char('T')) total += c;
        else continue;
        // Guards the conversions below, which expect digits alone. The check digit has already
        // left the loop body by then, so it may be any character.
        if (!c.isDigit()) throw Exception(QStringLiteral("Código \"%1\" não corresponde ao padrão \"%2\" !").arg(aCodigo, aPadrao));
    }
    // Up to twelve significant digits without trailing zeros, so 1.5 reads "1,5" here, unlike the
    // fixed three decimals of numero().
    const auto texto = [](double v) { return QString::number(v, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(',')); };
    // Going through a number drops leading zeros, so 001234 becomes "1234". A pattern without C
    // gives an empty product, whereas a missing weight or total gives "0".
    r.produto = produto.isEmpty() ? QString() : QString::number(produto.toLongLong());
    // The label has no decimal point: the last three digits of the weight are decimals, so 01500
    // becomes 1.5. The total below has two.
    r.peso = texto(peso.isEmpty() ? 0 : peso.toLongLong() / 1000.0);
    r.total = texto(total.isEmpty() ? 0 : total.toLongLong() / 100.0);
    return r;
}

void TEtiquetaBalancaTeste::Testa(const QString& aCodigo, int aTamanho, const QString& aPadrao) {
    if (aCodigo.isEmpty()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Informe o Código de Teste !"));
        return;
    }
    // Compared with the length set by the user, not with the pattern, whose "DV" makes it one
    // character longer than the code.
    if (aCodigo.size() != aTamanho) {
        TDialog::Danger(QStringLiteral("ERRO"),
                        QStringLiteral("O Código não possui a quantidade correta de caracteres %1 !").arg(aTamanho));
        return;
    }
    const QString prefixo = Prefixo(aPadrao);
    // A code with another prefix does not belong to this pattern, and the test ends without a
    // message.
    if (!aCodigo.startsWith(prefixo)) return;
    try {
        const TPartesEtiqueta p = Divide(aCodigo, aPadrao);
        const QChar cr(13);
        TDialog::Information(QStringLiteral("INFORMAÇÕES DA LEITURA"), QStringLiteral("Código: ") + p.produto + cr + QStringLiteral("Peso: ") +
                                                                           p.peso + cr + QStringLiteral("Total: ") + p.total + cr +
                                                                           QStringLiteral("Dígito Verificador: ") + p.digito);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Returns false when an input is missing and, if aFoco isn't null, names the control that needs
// attention; on success aFoco is left unchanged. True means that the transfer was started and
// returned, not that its outcome was checked.
bool ExportaProdutosBalanca(const QString& aPasta, int aModelo, QString* aFoco) {
    if (aPasta.trimmed().isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Informe o diretório onde serão gravados os arquivos !"));
        if (aFoco) *aFoco = QStringLiteral("edtCaminhoExportacao");
        return false;
    }
    if (aModelo < 0) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Informe o modelo da balança !"));
        if (aFoco) *aFoco = QStringLiteral("cmbModeloBalanca");
        return false;
    }
    // The transfer call takes no arguments, so the folder and model on the screen are stored
    // before it runs.
    TConfigIni::GravaString(QStringLiteral("BALANCA"), QStringLiteral("CAMINHO_EXPORTACAO"), aPasta);
    TConfigIni::GravaInteger(QStringLiteral("BALANCA"), QStringLiteral("MODELO_BALANCA"), aModelo);
    TCargaBalanca::doEnviaCargaBalanca();
    return true;
}

// ---- micro terminals ----

QString TTerminaisConfiguracao::Ativar(const QString& aPorta) {
    IServidorMicroTerminal* s = ServidorMicroTerminal();
    bool ok = false;
    try {
        ok = s && s->Ajusta();
    } catch (const Exception&) {
        ok = false;
    }
    return ok ? QStringLiteral("Escutando porta: ") + aPorta : QStringLiteral("Erro na Configuração");
}

// Stops the server if there is one and returns the same text either way, so the text does not
// prove that a server was running.
QString TTerminaisConfiguracao::Desativar(const QString& aPorta) {
    if (IServidorMicroTerminal* s = ServidorMicroTerminal()) s->Desativar();
    return QStringLiteral("Desativada porta: ") + aPorta;
}

// Returns the addresses of active connections, copied while the lock is held so that the caller
// can use the list after it is released. No server gives an empty list.
QStringList TTerminaisConfiguracao::AtualizarConexoes() {
    QStringList r;
    IServidorMicroTerminal* s = ServidorMicroTerminal();
    if (!s) return r;
    s->TravaConexoes();
    try {
        for (const TConexaoMicroTerminal& c : s->Conexoes())
            if (c.Ativa) r.append(c.IP);
    } catch (...) {
        // The lock is not released by a destructor, so the error path has to do it before passing
        // the exception on; otherwise the connections would stay locked.
        s->LiberaConexoes();
        throw;
    }
    s->LiberaConexoes();
    return r;
}

// Shows the message itself and returns whether anything was selected. The callers below ignore the
// result, because their loops do nothing on an empty list.
bool TTerminaisConfiguracao::VerificaSelecionado(const QStringList& aMarcados) {
    if (!aMarcados.isEmpty()) return true;
    Mensagem(QStringLiteral("Selecione um Terminal"));
    return false;
}

void TTerminaisConfiguracao::LimparDisplay(const QStringList& aMarcados) {
    VerificaSelecionado(aMarcados);
    IServidorMicroTerminal* s = ServidorMicroTerminal();
    if (!s) return;
    for (const QString& ip : aMarcados) s->LimparDisplay(ip);
}

// Clears the displays first, which also brings up the message for an empty selection, so the check
// is not repeated here.
void TTerminaisConfiguracao::EnviarTexto(const QStringList& aMarcados, const QString& aTexto) {
    LimparDisplay(aMarcados);
    IServidorMicroTerminal* s = ServidorMicroTerminal();
    if (!s) return;
    // Encoded once, outside the loop, because every terminal gets the same Windows-1252 bytes.
    const QByteArray bytes = Win1252::Encode(aTexto);
    for (const QString& ip : aMarcados) {
        s->EnviarTexto(ip, bytes);
        s->DeslocarLinha(ip, 1);
    }
}

// False is returned for a missing model alone; an empty selection or a missing server still gives
// true, so true does not mean that a weight was requested.
bool TTerminaisConfiguracao::SolicitarPeso(const QStringList& aMarcados, int aModelo, int aPortaSerial) {
    VerificaSelecionado(aMarcados);
    // Position 0 in ModelosBalanca() is "balNenhum", so it is refused along with -1.
    if (aModelo <= 0) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Selecione o Modelo"));
        return false;
    }
    IServidorMicroTerminal* s = ServidorMicroTerminal();
    if (!s) return true;
    // The model is set on the server, not passed with each request, so it must be in place before
    // the loop starts.
    s->SetModeloBalanca(aModelo);
    for (const QString& ip : aMarcados) s->SolicitarPeso(ip, aPortaSerial);
    return true;
}

}  // namespace zunfo::admin

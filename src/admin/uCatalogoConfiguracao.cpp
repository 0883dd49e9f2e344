/*
 * Describes the settings screen as data: a table of pages, a menu tree over them, and a list of
 * items that tie a control to its page, group, type and caption. Builder functions return partial
 * lists, which catalogo() joins on first use into one shared list with an index by control name.
 * Registra later replaces or adds items in that list, while Itens, Item and DaPagina read from it
 * and hand out references or pointers instead of copies. Small functions translate between page
 * numbers and menu positions, and ValorNeutro supplies the blank value of a control type.
 */
#include "admin/uCatalogoConfiguracao.h"

#include "admin/uEntradaConfiguracao.h"
#include "printing/uTrabalhosImpressao.h"

#include <QHash>
#include <mutex>

namespace zunfo::admin {
namespace {

using T = TTipoConfiguracao;

// Rows are found by position: InfoPagina and NosMenu index this array with the page constant, so
// the order of rows has to follow those constants. The number in a row equals the place of the
// page's node in NosMenu, counted from 0 with the group headings included. For example, pgSATNFC
// holds 12 because the heading DOCUMENTOS FISCAIS is node 11 and SAT follows it. Moving a page in
// the menu therefore changes these numbers as well.
const TPaginaInfo kPaginas[QuantidadePaginas] = {
    {"pgGeral", "GERAL", 1, "Geral"},
    {"pgEmpresa", "EMPRESA", 2, "Empresa"},
    {"pgSATNFC", "SAT", 12, "SAT"},
    {"pgMesa", "MESA", 5, "Mesas"},
    {"pgDelivery", "DELIVERY", 7, "Delivery"},
    {"pgPDV", "PDV", 9, "PDV"},
    {"pgBalcao", "BALCÃO", 8, "Balcão"},
    {"pgComanda", "COMANDA", 6, "Comandas"},
    {"pgImpressao", "IMPRESSÃO", 16, "Impressoras"},
    {"pgGaveta", "GAVETA", 19, "Gaveta"},
    {"pgBalanca", "BALANÇA", 17, "Balança"},
    {"tsEmail", "E-MAIL", 3, "E-mail"},
    {"tsNFe", "NF-e", 14, "NF-e"},
    {"tsNFCe", "NFC-e", 13, "NFC-e"},
    {"tsMicroTerminal", "MICRO  TERMINAL", 18, "Micro Terminal"},
    {"tsMobile", "MOBILE", 10, "Mobile (Garçom)"},
    {"tsIntegracaoDelivery", "INTEGRAÇÕES DELVERY", 22, "Delivery"},
    {"tsIntegracaoOnline", "INTEGRAÇÃO ONLINE", 23, "Gestão Online"},
    {"tsCardapioDigital", "CARDÁPIO DIGITAL", 24, "Cardápio Digital"},
    {"tsCatraca", "CATRACA", 20, "Catraca"},
    {"tsWhatsApp", "MONITOR DE PREPARO", 25, "Monitor de Preparo"},
    {"tsTEF", "TEF", 26, "TEF"},
};

using E = TEntradaConfiguracao;

// Group captions of the Geral page. An entry names its group by this text, so entries meant to
// stand together share one constant and a change of wording reaches them all at once.
const char* kGlobal = "Configuração [ GLOBAL ] (todos os Computadores)";
const char* kLocal = "Configuração [ LOCAL ] (apenas esse Computador)";
const char* kGrade = "Grade para exibição de Mesas e Comandas";
const char* kTaxa = "Taxa de Serviço [ GLOBAL ]";
const char* kCaixa = "Configurações de Caixa";
const char* kAtualizacoes = "Atualizações";
const char* kBackup = "Manutenção de Backup Local";

// The chained calls show what an entry is tied to: col and colUpdate take a column name, while k
// takes a section, a key and a default. Some entries have none of these and carry just their
// control name. The three backup paths are of that kind: TBackupBanco::Executa reads them as
// EDCAMINHOPGDUMP, EDREPOSITORIOBKP and EDREPOSITORIOBKP2, the control names in capitals, so a
// control renamed here needs the same change there.
QList<TItemConfiguracao> geral() {
    // DaPagina selects items by this number, not by the function that built them, so it is passed
    // to every entry.
    const int p = pgGeral;
    // The caption of chkPainelFinanceiro says not to show the panel while its key says to show it.
    // That is why the entry carries inv: the default true stands for a box that is not ticked.
    // Where an entry has both a default and a faixa, the default has to lie inside the range, as
    // with 4 columns and 6 rows within 3 to 20, or 7 seconds within 1 to 60.
    return {
        E(p, kGlobal, "cxDBCheckBox5", T::Marcacao, "Controlar numeração de Pedidos por Canal de Venda").col("numero_pedido_por_canal"),
        E(p, kGlobal, "cxDBCheckBox4", T::Marcacao, "Controla Justificativa Desconto").col("controla_justificativa_desconto"),
        E(p, kGlobal, "cxDBCheckBox3", T::Marcacao, "Controla Justificativa Cancelamento").col("controla_justificativa_cancelamento"),
        E(p, kGlobal, "ckbBDSolicitaSenhaDesconto", T::Marcacao, "Solicita senha para descontos acima de ").col("controla_desconto"),
        E(p, kGlobal, "cxDBSpinEdit1", T::Spin, "%  do valor total (Produtos ou Vendas)").col("percentual_desconto").faixa(0, 100),
        E(p, kGlobal, "ckbBloqueiaVendaEstoque", T::Marcacao, "Bloqueia venda com estoque zero ou negativo").col("bloqueia_estoque_negativo"),
        E(p, kGlobal, "MinutosSemPedido", T::Spin, "Minutos sem pedido (Smart POS)").colUpdate("tempo_sem_pedido").semLinha().faixa(0, 999)
            .dica("Valor \"0\" inativa a funcionalidade"),
        E(p, kLocal, "ckbImprimeRevisaoMesaComanda", T::Marcacao, "Imprimir via completa para Revisão do Pedido (configurar Impressora)")
            .k("GERAL", "IMPRIME_REVISAO", false),
        E(p, kLocal, "ckbPagamentoCartaoRapido", T::Marcacao,
          "Habilita opção simples (DÉBITO e CRÉDITO) nos fechamentos MESA, COMANDA e BALCÃO TOUCH")
            .k("BALCAO", "PAGAMENTO_CARTAO_RAPIDO", false).passo(1),
        E(p, kLocal, "chkPainelFinanceiro", T::Marcacao, "Não exibir painel Financeiro no menu principal")
            .k("GERAL", "EXIBE_PAINEL_FINANCEIRO", true).inv(),
        E(p, kLocal, "ckbImprime2ViasCrediario", T::Marcacao, "Imprimir 2 vias de fechamento para pedidos pagos no \"Crediário\"")
            .k("GERAL", "IMPRIME_DUAS_VIAS_CREDIARIO", false),
        E(p, kLocal, "ckbDesabilitaJustificativaCancelamentoVenda", T::Marcacao, "Desabilita Justificativa para Cancelamento de Venda")
            .k("GERAL", "DESATIVA_JUSTIFICATIVA_VENDA", false),
        E(p, kLocal, "ckbDesabilitaJustificativaCancelamentoItem", T::Marcacao, "Desabilita Justificativa para Cancelamento de Item")
            .k("GERAL", "DESATIVA_JUSTIFICATIVA_ITEM", false),
        E(p, kGrade, "edtQtdeColunasGrid", T::Spin, "Qtde Colunas").k("GERAL", "GRID_COLUNAS", 4).semLinha().faixa(3, 20),
        E(p, kGrade, "edtQtdeLinhasGrid", T::Spin, "Qtde Linhas").k("GERAL", "GRID_LINHAS", 6).semLinha().faixa(3, 20),
        E(p, kGrade, "edtAtualizacaoSegundosGrade", T::Spin, "Atualização").k("GERAL", "SEGUNDOS_ATUALIZACAO_GRID", 7).semLinha()
            .faixa(1, 60).dica("Segundos"),
        E(p, kTaxa, "edtPercentagemTaxaServico", T::Decimal, "Taxa de Serviço").colUpdate("taxa_servico").dica("%"),
        E(p, kTaxa, "sslTaxaComoProduto", T::Chave, "Taxa de Serviço como Produto").colUpdate("taxa_servico_regulamentada").semLinha(),
        E(p, kCaixa, "ckbPermiteFecharConta", T::Marcacao, "Esse Terminal permite fechamento de Pedidos")
            .k("GERAL", "PERMITE_FECHAR_CONTA", true),
        E(p, kCaixa, "ckbEnviarEmailCupons", T::Marcacao,
          "Enviar e-mail dos Cupons Emitidos no mês anterior automaticamente (Contador)")
            .k("GERAL", "ENVIAR_CUPONS_AUTOMATICO", false),
        E(p, kCaixa, "ckFechamentoCaixaEmail", T::Marcacao, "Enviar fechamento do Caixa por email")
            .k("GERAL", "ENVIAR_FECHAMENTO_AUTOMATICO", false),
        E(p, kCaixa, "edEmailFechamentoCaixa", T::Texto, "E-mail para o fechamento do Caixa")
            .k("GERAL", "EMAIL_FECHAMENTO_CAIXA", QString()),
        E(p, kCaixa, "cxDBCheckBox2", T::Marcacao, "Permite fechamento de caixa com venda em aberto")
            .col("b_permite_fechamento_caixa_venda_aberta"),
        E(p, kCaixa, "cxDBCheckBox1", T::Marcacao, "Utiliza PDV Coletivo (Todas as Estações usam o mesmo Caixa)").col("b_pdv_coletivo"),
        E(p, kAtualizacoes, "ckbComputadorServidor", T::Marcacao, "Esse Computador é o Servidor").k("GERAL", "COMPUTADOR_SERVIDOR", true),
        E(p, kAtualizacoes, "ckbVerificaAtualizacaoIniciar", T::Marcacao, "Procurar Atualizações ao Iniciar")
            .k("GERAL", "PROCURA_ATUALIZACAO_INICIAR", true),
        E(p, kBackup, "edCaminhoPgDump", T::Arquivo, "Caminho do Aplicativo de Backup \"pg_dump.exe\""),
        E(p, kBackup, "edRepositorioBkp", T::Pasta, "Diretório de backup"),
        E(p, kBackup, "edRepositorioBkp2", T::Pasta, "Diretório de backup 2 (cópia)"),
        E(p, kBackup, "edtDiasHistoricoBackup", T::Spin, "Manter Histórico dos Últimos").k("GERAL", "HISTORICO_BACKUP", 10).semLinha()
            .faixa(0, 999).dica("Dias"),
    };
}

// Most entries here are tied to columns. In cbTipo the itens and valores lists run in parallel, so
// the two must keep the same length and order: CPF is the second text and pairs with "2".
// REGIME_TRIBUTARIO takes its choices from a query instead, which yields the code first and the
// description second.
QList<TItemConfiguracao> empresa() {
    const int p = pgEmpresa;
    const char* g = "Dados da Empresa [ GLOBAL ] (todos os Computadores)";
    const char* e = "Endereço";
    // The same text as kLocal on the Geral page, spelled out again here; the page number keeps the
    // two groups apart.
    const char* l = "Configuração [ LOCAL ] (apenas esse Computador)";
    // The city is entered as a number through cid_001, with the largest 32-bit integer as its
    // upper limit, while its name, state and country carry exibe. The last group is tied to
    // sections and keys, and a section need not match its page: TIPO_CUPOM and the two images are
    // kept under GERAL. The default 0 of TIPO_CUPOM is the first choice, "SAT CF-e".
    return {
        E(p, g, "cxDBTextEdit6", T::Texto, "Código").col("emp_001").exibe(),
        E(p, g, "RAZAO_SOCIAL", T::Texto, "Razão Social").col("emp_002").maiusc().tam(150),
        E(p, g, "NOME_FANTASIA", T::Texto, "Nome Fantasia").col("emp_003").maiusc().tam(150),
        E(p, g, "CNPJ", T::Texto, "CNPJ / CPF").col("emp_004").maiusc().tam(20),
        E(p, g, "IE", T::Texto, "Insc. Est. / RG").col("emp_005").maiusc().tam(20),
        E(p, g, "cxDBTextEdit5", T::Texto, "Inscrição Munícipal").col("emp_006").maiusc().tam(20),
        E(p, g, "cbTipo", T::Lista, "Tipo").col("emp_012").itens({"CNPJ", "CPF", "Outros"}).valores({"1", "2", "3"}),
        E(p, g, "edTelefone", T::Texto, "Telefone").col("emp_013").mascara("(99)099999999"),
        E(p, g, "edMail", T::Texto, "E-mail").col("emp_014").tam(150),
        E(p, g, "REGIME_TRIBUTARIO", T::Lista, "Regime tributário").col("crt_codigo")
            .lista("select distinct crt_codigo, crt_descricao from regime_tributario order by crt_codigo"),
        E(p, g, "cxDBCurrencyEdit2", T::Decimal, "Alíquota SN").col("aliquota_sn"),
        E(p, e, "ENDERECO", T::Texto, "Endereço").col("cep_004").maiusc().tam(125),
        E(p, e, "edNUMERO", T::Texto, "Número").col("emp_007").tam(20),
        E(p, e, "COMPLEMENTO", T::Texto, "Complemento").col("emp_008").maiusc().tam(100),
        E(p, e, "edBAIRRO", T::Texto, "Bairro").col("cep_003").maiusc().tam(50),
        E(p, e, "edCEP", T::Texto, "CEP").col("cep_002").tam(9),
        E(p, e, "ID_CIDADE", T::Spin, "Cidade").col("cid_001").faixa(0, 2147483647),
        E(p, e, "CIDADE", T::Texto, "Nome da Cidade").col("cid_002").exibe(),
        E(p, e, "UF", T::Texto, "Estado").col("est_003").exibe(),
        E(p, e, "PAIS", T::Texto, "País").col("pai_002").exibe(),
        E(p, e, "IBGE", T::Texto, "IBGE").col("codigo_ibge").tam(20),
        E(p, l, "rgEmiteCupom", T::Radio, "Tipo de Cupom que será Emitido").k("GERAL", "TIPO_CUPOM", 0)
            .itens({"SAT CF-e", "NFC-e", "Não emite Fiscal (MEI)"}),
        E(p, l, "ckbImprimeFiscal", T::Marcacao, "Imprime Cupom Fiscal").k("EMPRESA", "IMPRIME_CUPOM_FISCAL", false),
        E(p, l, "edtLogoMenu", T::Arquivo, "Imagem de Fundo Menu  (recomendável 2000x1300, extensão .png)")
            .k("GERAL", "LOGO_MENU", QString()),
        E(p, l, "edtLogoCanaisVenda", T::Arquivo, "Imagem de Fundo \"CANAIS DE VENDA\"  (recomendável 2000x1300, extensão .png)")
            .k("GERAL", "LOGO_CANAL_VENDA", QString()),
    };
}

// Every entry here goes through linha, which takes a row name and a default, and not through a
// section and key. The row name differs from the control name, for example SERVIDOR_SMTP for
// edtSMTP, so one can be changed without the other.
QList<TItemConfiguracao> email() {
    const int p = tsEmail;
    const char* c = "Conta de E-mail";
    const char* m = "Mensagem Automática";
    // Port and authentication mode have whole-number defaults but carry texto, unlike the other
    // entries. The port's range, 0 to 65535, is that of a TCP port. For the mode the default is a
    // position in itens, so 0 means "None", and putting a new choice in front would shift the
    // meaning of numbers already stored.
    return {
        E(p, c, "edtSMTP", T::Texto, "Servidor SMTP").linha("SERVIDOR_SMTP", QString()).passo(4),
        E(p, c, "edtUsuario", T::Texto, "Usuário").linha("USUARIO_SMTP", QString()).passo(4),
        E(p, c, "edtSenha", T::Senha, "Senha").linha("SENHA_SMTP", QString()).passo(4),
        E(p, c, "edtPorta", T::Spin, "Porta").linha("PORTA_SMTP", 0).texto().faixa(0, 65535).passo(4),
        E(p, c, "rgAutenticacao", T::Radio, "Modo de Autenticação").linha("AUTENTICACAO", 0).texto().itens({"None", "SSL", "TLS"}).passo(4),
        E(p, m, "chkCorpoHTML", T::Marcacao, "Corpo em HTML").linha("CORPO_HTML", false).passo(4),
        E(p, m, "edtNomeRemetente", T::Texto, "Nome do Remetente").linha("REMETENTE", QString()).passo(4),
        E(p, m, "edtEmailRemetente", T::Texto, "E-mail do Estabelecimento").linha("EMAIL_REMETENTE", QString()).passo(4),
        E(p, m, "edtEmailDestinatario", T::Texto, "E-mail do Contador").linha("EMAIL_DESTINATARIO", QString()).passo(4),
        E(p, m, "edtEmailcopia", T::Texto, "E-mail de Cópia ( Opcional )").linha("EMAIL_COPIA", QString()).passo(4),
        E(p, m, "edtAssunto", T::Texto, "Assunto").linha("ASSUNTO", QString()).passo(4),
        E(p, m, "mmoCorpoEmail", T::Memo, "Corpo do E-mail").linha("CORPO_EMAIL", QString()).passo(4),
    };
}

// Entries of three kinds are mixed on this page: a few with linha, many check boxes with nothing
// but a control name, and the rest with a key in section MESA. comanda() repeats many of the same
// key names, such as HABILITA_COUVERT and TIPO_COUVERT, and it is the section that keeps the
// values of the two pages apart.
QList<TItemConfiguracao> mesa() {
    const int p = pgMesa;
    const char* g = "Configurações da MESA";
    const char* c = "Couvert Artístico";
    const char* i = "Configurações de Impressão para MESA";
    // The couvert entries and the service message carry soGrava with passo(3), whereas
    // rgTipoCouvertMesa has antes with passo(3). An entry copied from a neighbour takes these
    // marks with it, so they need checking along with the key. Amounts use 0.0 as default, a
    // double like the one ValorNeutro returns for T::Decimal. ckbImprimirDetalhesItemMesa is the
    // one check box here whose default is true.
    return {
        E(p, g, "edTaxaAdicional", T::SimNao, "Cobra Taxa de serviço").linha("TAXAADICIONAL", false).passo(4),
        E(p, g, "edMensagemTxServico", T::Texto, "Mensagem para taxa de serviço").k("MESA", "TEXTO_TAXA_SERVICO", QString()).soGrava().passo(3).tam(40),
        E(p, c, "ckCouvertMesa", T::Marcacao, "Ativar couvert na mesa").k("MESA", "HABILITA_COUVERT", false).soGrava().passo(3),
        E(p, c, "edMensagemCouvertMesa", T::Texto, "Mensagem do couvert").k("MESA", "TEXTO_COUVERT", QString()).soGrava().passo(3).tam(40),
        E(p, c, "edValorCouvertFem", T::Decimal, "Feminino").k("MESA", "VALOR_MULHER", 0.0).soGrava().passo(3),
        E(p, c, "edValorCouvertMasc", T::Decimal, "Masculino").k("MESA", "VALOR_HOMEM", 0.0).soGrava().passo(3),
        E(p, c, "rgTipoCouvertMesa", T::Radio, "Tipo Cobrança Couvert").k("MESA", "TIPO_COUVERT", 0).antes().passo(3)
            .itens({"Por Gênero", "Por Mesa"}),
        E(p, g, "ckExigirGarcomLancarItem", T::Marcacao, "Solicitar senha para garçom lançar item na mesa (via Computador)"),
        E(p, g, "ckExigirSenhaCancelamentoItens", T::Marcacao, "Exigir senha para cancelar item"),
        E(p, g, "ckExigirSenhaTransfMesa", T::Marcacao, "Exigir senha para transferir mesa e itens"),
        E(p, g, "ckHabilitarAlterarValorUnitario", T::Marcacao, "Habilitar valor unitário para venda"),
        E(p, g, "ckAgruparItensIguaisMesa", T::Marcacao, "Agrupar itens com mesmo código na mesa (Lançados pelo Sistema)"),
        E(p, g, "ckFacionadoMaiorValorMesa", T::Marcacao, "Cobrar maior valor para Item Fracionado"),
        E(p, g, "ckLiberacaoPosFechamentoMesa", T::Marcacao, "Aguardar liberação após o fechamento (limpeza)"),
        E(p, g, "ckExigirSenhaReabrirMesa", T::Marcacao, "Exigir senha para reabrir mesa"),
        E(p, g, "ckbQtdePessoasMesa", T::Marcacao, "Solicitar quantidade de pessoas antes da Pré Conta / Fechamento")
            .k("MESA", "SOLICITA_QTDE_PESSOAS", false).antes(),
        E(p, g, "ckbAgruparItensFechamentoMesa", T::Marcacao, "Agrupar Itens automaticamente no Pré-Fechamento e Fechamento")
            .k("MESA", "AGRUPAR_ITENS_FECHAMENTO", false).antes(),
        E(p, g, "ckbNaoExibeTotalMesas", T::Marcacao, "Não exibir valores totais da conta na listagem de mesas")
            .k("MESA", "NAO_EXIBE_TOTAIS", false).antes(),
        E(p, g, "ckbHabilitaTouchProdutoMesa", T::Marcacao, "Habilitar tela Touch para inclusão de Produtos")
            .k("MESA", "PESQUISA_PRODUTO_TOUCH", false).antes(),
        E(p, g, "ckbHabilitaEtapaMesa", T::Marcacao, "Habilita Etapas do Pedido (para Produtos com Etapa)")
            .k("MESA", "HABILITA_ETAPA", false).antes(),
        E(p, g, "ckbPermiteAberturaMesaBotao", T::Marcacao, "Permite abertura de Mesa somente clicando no botão (tela do Sistema)")
            .k("MESA", "PERMITE_ABERTURA_SOMENTE_BOTAO", false).antes(),
        E(p, g, "ckbMesaPermiteAdicionarItemValorZero", T::Marcacao, "Permite adicionar produto com Valor \"0,00\" (tela do Sistema)")
            .k("MESA", "PERMITE_VALOR_ZERADO", false).antes(),
        E(p, g, "ckExigirSenhaAgruparMesa", T::Marcacao, "Exigir senha para agrupar mesa").k("MESA", "EXIGIR_SENHA_AGRUPAMENTO", false).antes(),
        E(p, i, "ckExigePreFechamentoMesa", T::Marcacao, "Exigir a impressão do cupom de pré fechamento"),
        E(p, i, "ckImprimirCupomCancelamentoItemMesa", T::Marcacao, "Imprimir cupom ao cancelar item"),
        E(p, i, "ckbImprimiComposicaoFechamentoMesa", T::Marcacao, "Imprimir texto com a Composição nos Fechamentos")
            .k("MESA", "IMPRIME_COMPOSICAO", false).antes(),
        E(p, i, "ckbImprimirDetalhesItemMesa", T::Marcacao, "Imprimir detalhes dos itens nos fechamentos")
            .k("MESA", "IMPRIME_DETALHES_CONTA", true).passo(1),
    };
}

// Counterpart of mesa() for the numbered tabs. Control names have to differ from those of the
// other pages even where the caption is the same, as with ckFacionadoMaiorValorMesa and
// ckFacionadoMaiorValorComanda, because the catalogue's index knows an item by its control name
// alone.
QList<TItemConfiguracao> comanda() {
    const int p = pgComanda;
    const char* g = "Configurações da COMANDA";
    const char* n = "Numeração das comandas";
    const char* c = "Couvert Artístico";
    const char* i = "Configurações de Impressão para COMANDA";
    // Shorthand for the common case on this page: a check box in section COMANDA, false by default
    // and marked antes. The group stays a parameter because both the general and the printing
    // group use it.
    auto ck = [&](const char* grupo, const char* ctl, const char* rot, const char* chave) {
        return E(p, grupo, ctl, T::Marcacao, rot).k("COMANDA", chave, false).antes();
    };
    // Entries that differ from the shorthand are written out in full.
    // ckbImprimirDetalhesItemComanda, for instance, defaults to true and has passo(1) without
    // antes, so turning it into a ck call would change its default and its marks. The two
    // numbering limits are columns and accept 0 up to the largest 32-bit integer; nothing in these
    // entries compares the start with the end.
    return {
        E(p, g, "edTaxaAdicionalComanda", T::SimNao, "Cobra Taxa de serviço ").linha("TAXAADICIONALCOMANDA", false).passo(4),
        E(p, g, "ckExigirGarcomLancarItemComanda", T::Marcacao, "Solicitar senha para garçom lançar itens na comanda (via Computador)"),
        E(p, g, "ckExigirSenhaCancelamentoItensComanda", T::Marcacao, "Exigir senha para cancelar item"),
        E(p, g, "ckHabilitarAlterarValorUnitarioComanda", T::Marcacao, "Habilitar valor unitário para venda"),
        E(p, g, "ckFacionadoMaiorValorComanda", T::Marcacao, "Cobrar maior valor para Item Fracionado"),
        E(p, g, "ckExigirSenhaCancelamentoComanda", T::Marcacao, "Exigir senha para cancelar comanda"),
        E(p, g, "ckLiberacaoPosFechamentoComanda", T::Marcacao, "Aguardar liberação após o fechamento (limpeza)"),
        E(p, g, "ckExigirSenhaReabrirComanda", T::Marcacao, "Exigir senha para reabrir comanda"),
        ck(g, "ckbQtdePessoasComanda", "Solicitar quantidade de pessoas antes da Pré Conta / Fechamento", "SOLICITA_QTDE_PESSOAS"),
        ck(g, "ckbSolicitarNomeComanda", "Solicitar Nome ao Abrir Comanda", "SOLICITAR_NOME_ABERTURA"),
        ck(g, "ckbAgruparItensFechamentoComanda", "Agrupar Itens automaticamente no Pré-Fechamento e Fechamento", "AGRUPAR_ITENS_FECHAMENTO"),
        ck(g, "ckbNaoExibeTotalComandas", "Não exibir valores totais da conta na listagem de comandas", "NAO_EXIBE_TOTAIS"),
        ck(g, "ckbHabilitaTouchProdutoComanda", "Habilitar tela Touch para inclusão de Produtos", "PESQUISA_PRODUTO_TOUCH"),
        ck(g, "ckbComandaVendaRapidaBalanca", "Habilitar venda rápida para integração com Balança", "VENDA_RAPIDA_BALANCA"),
        ck(g, "ckbHabilitaEtapaComanda", "Habilita Etapas do Pedido (para Produtos com Etapa)", "HABILITA_ETAPA"),
        ck(g, "ckbComandaPermiteAdicionarItemValorZero", "Permite adicionar produto com Valor \"0,00\" (tela do Sistema)", "PERMITE_VALOR_ZERADO"),
        ck(g, "ckExigirCadastroCliente", "Exigir cadastro do cliente (tela do Sistema)", "EXIGIR_CADASTRO_CLIENTE"),
        ck(g, "ckExigirSenhaAgruparComanda", "Exigir senha para agrupar comanda", "EXIGIR_SENHA_AGRUPAMENTO"),
        ck(g, "ckExigirSenhaTransferirComanda", "Exigir senha para transferir comanda e itens", "EXIGIR_SENHA_TRANSFERENCIA"),
        E(p, n, "edNumeroComandaInicio", T::Spin, "Início").col("numero_comanda_inicio").faixa(0, 2147483647),
        E(p, n, "edNumeroComandaFim", T::Spin, "Fim").col("numero_comanda_fim").faixa(0, 2147483647),
        E(p, g, "edMensagemTxServicoComanda", T::Texto, "Mensagem para taxa de serviço").k("COMANDA", "TEXTO_TAXA_SERVICO", QString())
            .soGrava().passo(3).tam(40),
        E(p, c, "ckCouvertComanda", T::Marcacao, "Ativar couvert na comanda").k("COMANDA", "HABILITA_COUVERT", false).soGrava().passo(3),
        E(p, c, "edMensagemCouvertComanda", T::Texto, "Mensagem do couvert").k("COMANDA", "TEXTO_COUVERT", QString()).soGrava().passo(3).tam(40),
        E(p, c, "edValorCouvertFemComanda", T::Decimal, "Feminino").k("COMANDA", "VALOR_MULHER", 0.0).soGrava().passo(3),
        E(p, c, "edValorCouvertMascComanda", T::Decimal, "Masculino").k("COMANDA", "VALOR_HOMEM", 0.0).soGrava().passo(3),
        E(p, c, "rgTipoCouvertComanda", T::Radio, "Tipo Cobrança Couvert").k("COMANDA", "TIPO_COUVERT", 0).antes().passo(3)
            .itens({"Por Gênero", "Por Comanda"}),
        ck(i, "ckbImprimiComposicaoFechamentoComanda", "Imprimir texto com a Composição nos Fechamentos", "IMPRIME_COMPOSICAO"),
        E(p, i, "ckExigePreFechamentoComanda", T::Marcacao, "Exigir a impressão do cupom de pré fechamento"),
        E(p, i, "ckImprimirCupomCancelamentoItemComanda", T::Marcacao, "Imprimir cupom ao cancelar item"),
        ck(i, "ckbImprimirSenhaComandaPreContaDesktop", "Imprimir senha Pré-Fechamento Desktop", "SENHA_COMANDA_PRE_DESKTOP"),
        ck(i, "ckbImprimirSenhaComandaPreContaMobile", "Imprimir senha Pré-Fechamento Mobile", "SENHA_COMANDA_PRE_MOBILE"),
        ck(i, "ckbTrocarTextImpressao", "Trocar texto Canal por Observação na impressão de Cozinha", "TROCA_TEXTO_CANAL"),
        E(p, i, "ckbImprimirDetalhesItemComanda", T::Marcacao, "Imprimir detalhes dos itens nos fechamentos")
            .k("COMANDA", "IMPRIME_DETALHES_CONTA", true).passo(1),
    };
}

// Combines column, row and key entries with others known by control name alone, such as the serial
// port settings of the caller identifier.
QList<TItemConfiguracao> delivery() {
    const int p = pgDelivery;
    const char* g = "Configurações do DELIVERY";
    const char* b = "Identificador de Chamadas";
    const char* i = "Configurações de Impressão para DELIVERY";
    // Here the default is a parameter, since this page has check boxes of both kinds, and antes is
    // not set, unlike the shorthands in comanda() and balcao(). The builder is returned, so a call
    // can still be extended, as the last entry does with passo(1).
    auto ck = [&](const char* grupo, const char* ctl, const char* rot, const char* chave, bool padrao) {
        return E(p, grupo, ctl, T::Marcacao, rot).k("DELIVERY", chave, padrao);
    };
    // The default of rgTipoPesquisaDelivery is 1, the second choice, "Descrição e Código"; the
    // matching entry in balcao() starts at 0, "Código". Both lists have the same order, so the
    // numbers mean the same on the two pages. For edtDDD the length of 2 and the mask "99" express
    // the same limit and have to change together.
    return {
        E(p, g, "cxDBCurrencyEdit1", T::Decimal, "Taxa delivery padrão").col("taxadeliverypadrao"),
        E(p, g, "ckHabilitarAlterarValorUnitarioDL", T::Marcacao, "Habilitar valor unitário para venda"),
        E(p, g, "ckFacionadoMaiorValorDelivery", T::Marcacao, "Cobrar maior valor para Item Fracionado"),
        E(p, g, "edtQuantidadeFidelidade", T::Spin, "Quantidade de pedidos fidelidade").linha("QUANTIDADE_FIDELIDADE", 0).faixa(0, 9999),
        ck(g, "ckbMensagemClienteNaoEncontrado", "Exibir mensagem quando Cliente não encontrado na pesquisa", "EXIBE_MENSAGEM_CLIENTE_DELIVERY", true),
        ck(g, "ckbAutocompletarEndereco", "Desativa Sugestão de endereço durante digitação", "DESATIVAR_SUGESTAO_ENDERECO", false),
        E(p, g, "rgTipoPesquisaDelivery", T::Radio, "Tipo de Pesquisa para Produtos no Delivery").k("DELIVERY", "TIPO_PESQUISA_DELIVERY", 1)
            .itens({"Código", "Descrição e Código"}),
        ck(g, "ckbVendePorPeso", "Completa item fracionado 0,3 para 0,333", "COMPLETA_FRACIONADO", false),
        E(p, g, "edtDDD", T::Texto, "DDD Padrão").k("DELIVERY", "DDD_PADRAO", QString()).tam(2).mascara("99"),
        ck(g, "ckbHabilitaEtapaDelivery", "Habilita Etapas do Pedido (para Produtos com Etapa)", "HABILITA_ETAPA", true),
        ck(g, "ckbAgrupaItensDelivery", "Agrupar Itens com mesmo Código durante o Preenchimento", "AGRUPAR_ITENS", false),
        E(p, b, "ckUtilizaIDChamada", T::Marcacao, "Utiliza identificador de chamada"),
        E(p, b, "edPortaIDChamada", T::Texto, "Porta COM"),
        E(p, b, "cbBaudIDChamada", T::Lista, "Baud Rate").itens({"9600"}),
        E(p, b, "cbDatabIDChamada", T::Lista, "Data bits").itens({"5", "6", "7", "8"}),
        E(p, b, "cbStopIDChamada", T::Lista, "Stop bit").itens({"1", "1.5", "2"}),
        E(p, b, "cbParidadeIDChamada", T::Lista, "Paridade").itens({"None", "Odd", "Even", "Mark", "Space"}),
        E(p, b, "cbFlowcontrolIDChamada", T::Lista, "Flow control").itens({"None", "Hardware", "Software", "Custom"}),
        E(p, b, "CKIGNORADDDIDCHAMADA", T::Marcacao, "Ignorar DDD (dois primeiros dígitos) ao identificar"),
        [] {
            // Built in a lambda that runs at once, because its fields are assigned directly after
            // the builder has produced the item. The lambda captures nothing, so the page and the
            // group text are spelled out again; the text must stay equal to b, or the entry would
            // name a group of its own.
            TItemConfiguracao x = E(pgDelivery, "Identificador de Chamadas", "ckbExibirJanelaAlerta", T::Marcacao,
                                    "Exibir alerta de chamada quando janela delivery estiver fechada");
            // The row name bears no relation to the control name, so it is set explicitly. Its
            // spelling is the key to the stored value and must not be tidied up.
            x.linhas = {QStringLiteral("EXIBI_JANELA_CHAMADA")};
            x.linhaGravada = true;
            // A bool, so that the default has the type ValorNeutro gives for a check box.
            x.padrao = false;
            return x;
        }(),
        ck(i, "ckbImprimiComposicaoFechamentoDelivery", "Imprimir texto com a Composição nos Fechamentos", "IMPRIME_COMPOSICAO", false),
        E(p, i, "ckImprimirCupomFechamentoDelivery", T::Marcacao, "Imprimir cupom não fiscal no fechamento"),
        E(p, i, "ckImprimirIngredientesCozinhaDelivery", T::Marcacao, "Imprimir lista de produtos nos Departamentos *"),
        [] {
            // The same construction as the call alert above. Here the repeated group text has to
            // stay equal to i.
            TItemConfiguracao x = E(pgDelivery, "Configurações de Impressão para DELIVERY", "chkImprimeSegundaViaPedido", T::Marcacao,
                                    "Imprimir segunda via do Pedido na Cozinha *");
            x.linhas = {QStringLiteral("IMPRIMI_PEDIDO_COZINHA")};
            x.linhaGravada = true;
            x.padrao = false;
            return x;
        }(),
        ck(i, "ckbPermiteDuplicarImpressaoCozinha", "Permite duplicar Segunda via + Produtos nos Departamentos", "PERMITE_DUPLICAR_IMPRESSAO", false),
        ck(i, "ckbImprimirViaReduzidaCozinha", "Imprimir via reduzida para Retirada Balcão na Cozinha", "IMPRIMI_VIA_REDUZIDA", true),
        ck(i, "ckbImprimirViaReduzidaCaixa", "Imprimir via reduzida para Retirada Balcão no Caixa", "IMPRIMI_VIA_REDUZIDA_CAIXA", true),
        ck(i, "ckbImprimirDetalhesItemDelivery", "Imprimir detalhes dos itens nos fechamentos", "IMPRIME_DETALHES_CONTA", true).passo(1),
    };
}

// Items of the counter sale page, in three groups: sale, printing and touch mode. Several control
// names are written in capitals; they are used as they stand, because the index compares names
// exactly.
QList<TItemConfiguracao> balcao() {
    const int p = pgBalcao;
    const char* g = "Configurações de Venda";
    const char* i = "Configurações de Impressão";
    const char* t = "Modo Touch";
    // This shorthand fixes section BALCAO and adds both antes and passo(1). The default parameter
    // is false, and no call below overrides it.
    auto ck = [&](const char* grupo, const char* ctl, const char* rot, const char* chave, bool padrao = false) {
        return E(p, grupo, ctl, T::Marcacao, rot).k("BALCAO", chave, padrao).antes().passo(1);
    };
    // rgTipoPesquisaBalcao is a radio group and so is written in full, with the same marks as the
    // shorthand. ckbImprimirDetalhesItemBalcao is also written out: its default is true and it has
    // no antes. The section BALCAO is used from the Geral page as well, for
    // PAGAMENTO_CARTAO_RAPIDO, so a new key here has to be checked against that one too.
    return {
        E(p, g, "ckFacionadoMaiorValorBalcao", T::Marcacao, "Cobrar maior valor para Item Fracionado"),
        E(p, g, "CKALTERARVALORUNITARIOBALCAO", T::Marcacao, "Permite alterar valor unitário do item"),
        E(p, g, "CKEXIGIRSENHACANCELAMENTOITENSBALCAO", T::Marcacao, "Solicitar senha para cancelamento do item"),
        E(p, g, "CKSOLICITARCLIENTEVENDABALCAO", T::Marcacao, "Solicitar cliente na abertura da venda"),
        E(p, g, "ckExigirSenhaCancelamentoVendaBalcao", T::Marcacao, "Solicitar senha para cancelamento da venda"),
        E(p, g, "rgTipoPesquisaBalcao", T::Radio, "Tipo de Pesquisa para Produtos no Balcão").k("BALCAO", "TIPO_PESQUISA_BALCAO", 0)
            .antes().passo(1).itens({"Código", "Descrição e Código"}),
        ck(g, "ckbVendePorPesoBalcao", "Completa item fracionado 0,3 para 0,333", "COMPLETA_FRACIONADO"),
        ck(g, "ckbHabilitaEtapaBalcao", "Habilita Etapas do Pedido (para Produtos com Etapa)", "HABILITA_ETAPA"),
        ck(g, "ckbSenhaAleatoria", "Gerar Senha aleatória", "SENHA_ALEATORIA"),
        ck(g, "ckbAgrupaItensBalcao", "Agrupar Itens com mesmo Código durante o Preenchimento", "AGRUPAR_ITENS"),
        ck(i, "ckbImprimiComposicaoFechamentoBalcao", "Imprimir texto com a Composição nos Fechamentos", "IMPRIME_COMPOSICAO"),
        E(p, i, "ckImprimirViaNaoFiscalBalcao", T::Marcacao, "Imprimir vias fiscal e não fiscal no mesmo cupom"),
        ck(i, "ckbImprimirBalcaoSegundaViaCozinhaCaixa", "Imprimir segunda via do Pedido no Caixa", "IMPRESSAO_SEGUNDA_VIA_CAIXA"),
        ck(i, "ckbBalcaoImpressaoIngredientes", "Imprimir lista de produtos nos Departamentos ", "IMPRESSAO_COZINHA"),
        E(p, i, "ckUtilizaPainelSenhaBalcao", T::Marcacao, "Imprimir ticket de Senha separado"),
        ck(i, "ckbImprimeRevisaoBalcao", "Imprimir via para Revisão do Pedido (configurar Impressora)", "IMPRIME_REVISAO"),
        ck(i, "ckbImprimeValeProduto", "Imprimir Vale com Quantidade do Produto", "IMPRIME_VALE_PRODUTO"),
        ck(i, "ckbAgruparValeProduto", "Agrupar Quantidade por Produto", "AGRUPA_VALE_PRODUTO"),
        E(p, i, "ckbImprimirDetalhesItemBalcao", T::Marcacao, "Imprimir detalhes dos itens nos fechamentos")
            .k("BALCAO", "IMPRIME_DETALHES_CONTA", true).passo(1),
        E(p, t, "ckOcultaObsTecladoBalcaoTouch", T::Marcacao, "Ocultar campo de observações e teclado (Touch)"),
        E(p, t, "ckBalcaoModoTouch", T::Marcacao, "Utilizar a venda em Balcão no modo Touch"),
        E(p, t, "ckExibeCodProdutoBalcaoTouch", T::Marcacao, "Habilitar campo de código do produto para busca (Touch)"),
    };
}

// Most boxes on this page carry just a control name.
QList<TItemConfiguracao> pdv() {
    const int p = pgPDV;
    const char* g = "Configurações do PDV";
    // The two voucher entries use the same key names as balcao(), IMPRIME_VALE_PRODUTO and
    // AGRUPA_VALE_PRODUTO, but under section PDV, so the two sales modes keep separate choices.
    // Their controls end in PDV for the same reason: without the suffix they would clash with the
    // counter's items in the index.
    return {
        E(p, g, "ckAlterarValorUnitarioPDV", T::Marcacao, "Permite alterar valor unitário do item"),
        E(p, g, "ckAlterarQtdPDV", T::Marcacao, "Permite alterar quantidade  do item"),
        E(p, g, "ckExigirSenhaCancelamentoItensPDV", T::Marcacao, "Solicitar senha para cancelamento do item"),
        E(p, g, "ckExigirSenhaCancelamentoVendaPDV", T::Marcacao, "Solicitar senha para cancelamento da venda"),
        E(p, g, "ckSolicitarCLienteVendaPDV", T::Marcacao, "Solicitar cliente na abertura da venda"),
        E(p, g, "ckUtilizaPrecoAPrazoPDV", T::Marcacao, "Utilizar preço a vista/prazo/delivery na venda (Ex.: bebida quente/gelada)"),
        E(p, g, "ckbNaoAbrirPesquisa", T::Marcacao, "Não abrir tela de pesquisa ao digitar letra no campo código")
            .k("PDV", "NAO_ABRIR_TELA_PESQUISA", false),
        E(p, g, "ckbImprimeValeProdutoPDV", T::Marcacao, "Imprimir Vale com Quantidade do Produto").k("PDV", "IMPRIME_VALE_PRODUTO", false).antes(),
        E(p, g, "ckbAgruparValeProdutoPDV", T::Marcacao, "Agrupar Quantidade por Produto").k("PDV", "AGRUPA_VALE_PRODUTO", false).antes(),
    };
}

// First part of the Mobile page; configMobile() supplies the rest under the same page number, and
// DaPagina returns both in the order catalogo() joins them.
QList<TItemConfiguracao> mobile() {
    const int p = tsMobile;
    const char* g = "Servidor Mobile";
    const char* m = "Configurações Mobile";
    // The print delay is kept under GERAL, while the other two keys use section MOBILE. Its
    // default is a named constant and not a number written here, so code that uses the constant
    // and this screen agree on it. Its range is 1000 to 50000 milliseconds, so 0 lies outside it.
    return {
        E(p, g, "edMobile", T::SimNao, "Servidor para PEDIDOS da Comanda Mobile").linha("MOBILEVENDA", false).passo(4),
        E(p, m, "edtDelayImpressaoMobile", T::Spin, "Delay de Impressão Mobile").k("GERAL", "DELAY_IMPRESSAO_MOBILE", kDelayImpressaoMobilePadrao).antes()
            .semLinha().faixa(1000, 50000).dica("milissegundos"),
        E(p, m, "ckbMobileGerenciaImpressora", T::Marcacao, "Mobile gerencia a Impressora do Pré-Fechamento")
            .k("MOBILE", "MOBILE_GERENCIA_IMPRESSORA", false).antes().passo(1),
        E(p, m, "ckbGravarLogMobile", T::Marcacao, "Grava Log em TXT das Atividades").k("MOBILE", "GRAVA_LOG_ATIVIDADE", false).antes().passo(1),
    };
}

// The check boxes of config_mobile also keep a Tag-1 row (the table decides, loaded later).
QList<TItemConfiguracao> configMobile() {
    const int p = tsMobile;
    // Equal to the group text in mobile(), so the entries of both functions name the same group.
    const char* m = "Configurações Mobile";
    // The control cmbMobileTipoComanda is a radio group despite its prefix; the type argument
    // decides, not the name. The last entry belongs to the page tsCardapioDigital although it is
    // built here, so DaPagina(tsMobile) leaves it out and DaPagina(tsCardapioDigital) returns it.
    return {
        E(p, m, "cmbMobileOrdenarProdutos", T::Lista, "Ordenar Produtos por").semLinha().itens({"DESCRICAO", "CODIGO"}),
        E(p, m, "cmbMobileTipoOrdenacao", T::Lista, "Tipo Ordenação Produtos").semLinha().itens({"ASC", "DESC"}),
        E(p, m, "cmbMobileTipoComanda", T::Radio, "Tipo de Comanda").semLinha().itens({
            "Usuário informa o Nome do Cliente e o Sistema gera o Número da Comanda", "Usuário informa o Número da Comanda",
            "Usuário informa o Número da Comanda e o Número da Mesa", "Usuário NÃO informa o Número da Comanda e possui Pesquisa",
            "Usuário informa o Número da Comanda e o Nome do Cliente"}),
        E(p, m, "cmbMobileTelaInicial", T::Lista, "Tela Inicial após Logar").semLinha().itens({
            "COMANDAS_NUMERO", "COMANDAS_NOME", "COMANDAS_NUMERO_MESA", "COMANDAS_NUMERO_PESQUISA", "MESAS", "COMANDAS_NUMERO_NOME"}),
        E(p, m, "ckbMobilePermiteReimpressao", T::Marcacao, "Permite Reimpressão de Item"),
        E(p, m, "ckbMobileServicoMesa", T::Marcacao, "Taxa de Serviço na MESA  (Apenas Exibição)"),
        E(p, m, "ckbMobileServicoComanda", T::Marcacao, "Taxa de Serviço na COMANDA (Apenas Exibição)"),
        E(p, m, "ckbMobileCobrarMaiorValorFracionado", T::Marcacao, "Cobrar maior valor para Item Fracionado"),
        E(p, m, "ckbAtivarVendaEscolhaSabores", T::Marcacao, "Ativar venda fracionada com escolha de Sabores"),
        E(p, m, "ckbHabilitaEtapaMobile", T::Marcacao, "Habilita Etapas do Pedido (para Produtos com Etapa)"),
        E(p, m, "ckbMonitoraCozinha", T::Marcacao, "Integra com o Monitor de Pedidos"),
        E(p, m, "ckbExibeTotalizarComandaMobile", T::Marcacao, "Exibe Totalizadores na Comanda Mobile (celular)"),
        E(p, m, "ckbExigeCadastroCliente", T::Marcacao, "Exige cadastro do cliente (celular)"),
        E(tsCardapioDigital, "Cardápio Digital", "ckbExibeImagemCardapio", T::Marcacao, "Exibe imagem do Produto no cardápio"),
    };
}

// The list owns the items, and indice maps a control name to its position in the list. The two
// must agree, so a change to itens that adds or moves items has to be followed by reindexa.
struct Catalogo {
    std::mutex mutex;
    QList<TItemConfiguracao> itens;
    QHash<QString, int> indice;
    void reindexa() {
        indice.clear();
        // Inserting an existing key into a QHash replaces its value. If a control name occurs
        // twice in the list, the index therefore points to the later item, while Itens and
        // DaPagina still show both.
        for (int i = 0; i < itens.size(); ++i) indice.insert(itens[i].controle, i);
    }
};

// Builds the catalogue on the first call and returns the same object afterwards. C++ runs the
// initialisation of a local static once, even if several threads arrive together, so the building
// itself needs no lock.
Catalogo& catalogo() {
    static Catalogo* c = [] {
        // Allocated and not deleted, so references handed out earlier stay usable while other
        // static objects are being destroyed at exit.
        auto* x = new Catalogo;
        // The order of this list is the order of the items, and so the order in which DaPagina
        // returns them. mobile() comes before configMobile(), which puts the server entry at the
        // top of the Mobile page.
        for (const auto& lista : {geral(), empresa(), email(), mesa(), comanda(), delivery(), balcao(), pdv(), mobile(), configMobile()})
            x->itens.append(lista);
        // Needed before the object is handed out: until then the index is empty and Item would
        // find nothing.
        x->reindexa();
        return x;
    }();
    return *c;
}

}  // namespace

// A number outside the table gives the first row, so the reference is valid for any argument: both
// -1 and QuantidadePaginas lead to pgGeral's row.
const TPaginaInfo& InfoPagina(int pagina) { return kPaginas[pagina < 0 || pagina >= QuantidadePaginas ? 0 : pagina]; }

// The menu as a flat list: a group heading, with page -1, is followed by its pages. It is built
// once and then shared. The position in this list is the node number that PaginaDoNo and
// NoDaPagina work with, and it is also the number kept in kPaginas.
const QList<TNoMenu>& NosMenu() {
    static const QList<TNoMenu> nos = [] {
        QList<TNoMenu> n;
        const auto grupo = [&](const char* texto, std::initializer_list<int> paginas) {
            // The value -1 marks a heading, which lets PaginaDoNo give the same answer for a
            // heading as for a node that does not exist.
            n.append({QString::fromUtf8(texto), -1});
            for (int p : paginas) n.append({QString::fromUtf8(kPaginas[p].textoNo), p});
        };
        // These calls fix the node numbers. The first heading is node 0 and its pages are 1 to 3,
        // so VENDAS is node 4 and pgMesa node 5. A page added to the first group would push
        // everything after it down by one, and the numbers in kPaginas would have to follow.
        grupo("CONFIGURAÇÕES GERAIS", {pgGeral, pgEmpresa, tsEmail});
        grupo("VENDAS", {pgMesa, pgComanda, pgDelivery, pgBalcao, pgPDV, tsMobile});
        grupo("DOCUMENTOS FISCAIS", {pgSATNFC, tsNFCe, tsNFe});
        grupo("EQUIPAMENTOS", {pgImpressao, pgBalanca, tsMicroTerminal, pgGaveta, tsCatraca});
        grupo("INTEGRAÇÕES", {tsIntegracaoDelivery, tsIntegracaoOnline, tsCardapioDigital, tsWhatsApp, tsTEF});
        return n;
    }();
    return nos;
}

// Returns -1 both for a heading and for a position outside the list, so a caller can treat the two
// alike: there is no page to open. Node 4, for example, is the heading VENDAS and gives -1, while
// node 5 gives pgMesa.
int PaginaDoNo(int no) { return no < 0 || no >= NosMenu().size() ? -1 : NosMenu()[no].pagina; }

// The reverse of PaginaDoNo, found by a linear search: tsEmail gives 3. A page without a node
// gives -1. The argument should be a real page, because -1 is also the mark of a heading and would
// match the first one, node 0.
int NoDaPagina(int pagina) {
    for (int i = 0; i < NosMenu().size(); ++i)
        if (NosMenu()[i].pagina == pagina) return i;
    return -1;
}

// Returns the shared list itself, so items added later by Registra appear through the same
// reference.
const QList<TItemConfiguracao>& TCatalogoConfiguracao::Itens() { return catalogo().itens; }

// Finds an item through the index instead of walking the list. The name has to match exactly,
// capitals included: "ckbSenhaAleatoria" is found, "CKBSENHAALEATORIA" is not.
const TItemConfiguracao* TCatalogoConfiguracao::Item(const QString& controle) {
    Catalogo& c = catalogo();
    const auto it = c.indice.constFind(controle);
    // The pointer leads into the list's own storage. A later Registra that appends may move that
    // storage, so the pointer is meant for immediate use and not for keeping. An unknown name
    // gives a null pointer, which the caller has to test for.
    return it == c.indice.constEnd() ? nullptr : &c.itens[*it];
}

// Adds items to the catalogue, or replaces those whose control name is already known. This lets a
// fuller description of a control take the place of an earlier one without showing up twice.
void TCatalogoConfiguracao::Registra(const QList<TItemConfiguracao>& itens) {
    Catalogo& c = catalogo();
    // Held to the end of the function, so two registrations cannot interleave between the change
    // to the list and the rebuilding of the index.
    std::lock_guard lock(c.mutex);
    for (const TItemConfiguracao& i : itens) {
        // The index is not updated inside the loop, so this lookup sees the items that were there
        // before the call. Control names within one call should therefore differ from one another:
        // a new name given twice would be appended twice.
        const auto it = c.indice.constFind(i.controle);
        if (it != c.indice.constEnd())
            c.itens[*it] = i;
        else
            c.itens.append(i);
    }
    // Done once after the loop, because appended items are still unknown to the index. Replaced
    // items keep their position, and with it their place on the page.
    c.reindexa();
}

// Walks the whole list and keeps the catalogue's order. A page with no items, or a number that is
// no page, gives an empty list. As with Item, the pointers lead into the shared list and should
// not be kept across a Registra.
QList<const TItemConfiguracao*> TCatalogoConfiguracao::DaPagina(int pagina) {
    QList<const TItemConfiguracao*> r;
    for (const TItemConfiguracao& i : Itens())
        if (i.pagina == pagina) r.append(&i);
    return r;
}

// The value a control of this type has when nothing has been set. The type inside the QVariant
// matters as much as the value: bool for the three on/off types, double for amounts, int for
// positions and counters.
QVariant ValorNeutro(TTipoConfiguracao tipo) {
    switch (tipo) {
    case T::Marcacao:
    case T::SimNao:
    case T::Chave: return false;
    // Written as 0.0 so that the variant holds a double; a plain 0 would make it an int, as for
    // T::Spin.
    case T::Decimal: return 0.0;
    case T::Radio:
    case T::ListaIndice:
    case T::Spin: return 0;
    // The remaining types hold text. T::Lista ends up here and gives an empty string, whereas
    // T::ListaIndice gives position 0, so the two kinds of list are not interchangeable. A newly
    // added type also lands here until it gets a case of its own.
    default: return QString();
    }
}

}  // namespace zunfo::admin

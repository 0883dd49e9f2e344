/*
 * Holds the main menu as a table of commands and runs the one whose control name it is given. The
 * table is built once, on first use, and each row carries its place in the menu, its guards, the
 * way it opens and the screen class or action behind it. Running a row goes through its guards
 * first, then picks an action or a screen, adds the company number to any list filter, and shows
 * the screen modally. Screens and actions are reached through static registries keyed by class
 * name or action, so they must be registered before the command runs; otherwise the user gets a
 * notice that the screen is unavailable. A third static map points at the screens now held by
 * running commands.
 */
#include "app/uComandosMenu.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"

#include <QDateTime>

namespace zunfo::app {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;

const char* const TituloTelaIndisponivel = "AVISO";
// Shown for a screen class or an action that has no registered callable, so a menu row can exist
// before its screen does.
const char* const TextoTelaIndisponivel = "Esta tela ainda não está disponível nesta versão.";
const char* const TextoBackupServidor = "Backup só pode ser executado no Computador SERVIDOR !";
const char* const TextoPlanoContasNovo =
    "Utilize o \"NOVO\" plano de contas acessando a aba FINANCEIRO > PLANO DE CONTAS.";
const char* const TextoCargaBalanca = "Deseja gerar o TXT para carga na balança ?";
// Starting text for rows that open with a wait message; a row replaces it by calling espera.
const char* const EsperaPadrao = "Iniciando ...";

// Linear search over the row's few guards; a row without guards answers false.
bool TComandoMenu::Possui(TGuarda g) const {
    for (TGuarda x : guardas)
        if (x == g) return true;
    return false;
}

// Text for a refused PlanoContas guard. A1 and A2 share the opening sentence and differ in the
// menu path they name; A3 stands alone.
QString TextoPlanoContas(TTextoPlano texto) {
    const QString importar = QStringLiteral("É necessário importar o Plano de Contas !\r\nAcesse o menu ");
    switch (texto) {
    case TTextoPlano::A1:
        return importar + QStringLiteral("\"FINANCEIRO >> Plano de Contas >> Importar Plano de Contas   \"");
    case TTextoPlano::A2:
        return importar + QStringLiteral("\"FINANCEIRO >> Plano de Contas >> Importar Plano de Contas Padrão\"");
    case TTextoPlano::A3:
        return QStringLiteral("Esse relatório só pode ser acessado com o Plano De Contas atualizado !");
    // Leaves the switch and yields an empty string, so a row with the PlanoContas guard needs one
    // of the other values or its dialog would have no text.
    case TTextoPlano::Nenhum:
        break;
    }
    return QString();
}

// The component names repeat those given to naAba in montaComandos, and the closing buttons those
// given to fechar. Nothing checks this at compile time, so renaming a tab means changing both
// places.
const std::vector<TAbaMenu>& AbasMenu() {
    static const std::vector<TAbaMenu> abas = {
        {QStringLiteral("dxRibbon1TabVendas"), QStringLiteral("VENDAS"), QStringLiteral("btnFechar3")},
        {QStringLiteral("dxRibbon1TabCadastros"), QStringLiteral("CADASTROS"), QStringLiteral("btnFechar5")},
        {QStringLiteral("dxRibbon1TabEstoque"), QStringLiteral("ESTOQUE"), QStringLiteral("btnFechar7")},
        {QStringLiteral("dxRibbon1TabCaixaAtual"), QStringLiteral("CAIXA ATUAL"), QStringLiteral("btnFechar8")},
        {QStringLiteral("dxRibbon1TabRelatorios"), QStringLiteral("RELATÓRIOS"), QStringLiteral("btnFechar1")},
        {QStringLiteral("dxRibbon1TabFinanceiro"), QStringLiteral("FINANCEIRO"), QStringLiteral("btnFechar")},
        {QStringLiteral("dxRibbon1TabGraficos"), QStringLiteral("GRÁFICO"), QStringLiteral("btnFechar2")},
        {QStringLiteral("dxRibbon1TabConfiguracao"), QStringLiteral("CONFIGURAÇÃO DO SISTEMA"), QStringLiteral("btnFechar4")},
        {QStringLiteral("dxRibbon1TabSuporte"), QStringLiteral("SUPORTE TÉCNICO"), QStringLiteral("btnFechar6")},
    };
    return abas;
}

namespace {

// Builds the table's rows with a few chained setters, so each row reads like the layout.
struct B {
    TComandoMenu c;
    // The handler name is derived from the control: btnSobre gives btnSobreClick. The wait text is
    // filled only for the two openings that show a wait message and stays empty for the rest.
    B(const char* controle, const char* caption, TAbertura abertura, const char* tela) {
        c.controle = QString::fromUtf8(controle);
        c.caption = QString::fromUtf8(caption);
        c.handler = c.controle + QStringLiteral("Click");
        c.abertura = abertura;
        c.tela = QString::fromUtf8(tela);
        if (abertura == TAbertura::Espera || abertura == TAbertura::EsperaAplicacao)
            c.textoEspera = QString::fromUtf8(EsperaPadrao);
    }
    B& espera(const char* texto) { c.textoEspera = QString::fromUtf8(texto); return *this; }
    B& guarda(TGuarda g) { c.guardas.push_back(g); return *this; }
    // Adds the guard and its refusal text together, since executaGuardas reads textoPlano when
    // this guard fails.
    B& plano(TTextoPlano t) { c.guardas.push_back(TGuarda::PlanoContas); c.textoPlano = t; return *this; }
    // Positional arguments, so the order of the calls matters: arg(0).arg("M") gives the list 0,
    // "M".
    B& arg(const QVariant& v) { c.argumentos.valores << v; return *this; }
    // Named values, which abre hands to the screen through DefineCampo after creating it and
    // before showing it. A repeated name keeps the last value.
    B& campo(const char* nome, const QVariant& v) { c.argumentos.campos.insert(QString::fromUtf8(nome), v); return *this; }
    B& acao(TAcao a) { c.acao = a; return *this; }
    B& subgrupo() { c.iniciaSubgrupo = true; return *this; }
    B& lista(TConsultaTabelaUnica l) { c.argumentos.lista = std::move(l); return *this; }
};

// Both ends are included: faixa(0, 3) gives 0, 1, 2, 3. A start above the end gives an empty list.
QList<int> faixa(int de, int ate) {
    QList<int> r;
    for (int i = de; i <= ate; ++i) r << i;
    return r;
}

// The two index lists count the columns of the SELECT from zero. The category row shows {0, 1, 3}:
// column 2, cor, is skipped and column 3 is status, matching the headings Código, Descrição,
// Status. Adding or moving a column in the SQL therefore means revising both lists. The where text
// must end in "=", because Executa appends the company number to it.
TConsultaTabelaUnica L(const char* sql, QList<int> visiveis, QList<int> filtro, QStringList descricoes,
                       const char* where) {
    TConsultaTabelaUnica l;
    l.sql_consulta = QString::fromUtf8(sql);
    l.campos_visiveis_grid = std::move(visiveis);
    l.campos_filtro = std::move(filtro);
    l.descricao_campos = std::move(descricoes);
    l.filtro_where = QString::fromUtf8(where);
    return l;
}

// The same lookup table is joined twice, once for each integration code, hence the aliases i1 and
// i2. The left joins keep payment forms that have no code in either integration.
const char* const SqlFormaPgto =
    "select f.for_001, f.for_002, cast(fn_situacoes(f.sit_001) as varchar(100)) as desc_status, f.taxa_cartao,"
    " i1.descricao as ifood, i2.descricao as deliverymuch,"
    " cast(case when f.tef = 0 then 'NÃO' else 'SIM' end as varchar(10)) as tef,"
    " cast(case when f.tef_smart = 0 then 'NÃO' else 'SIM' end as varchar(10)) as tef_smart,"
    " f.sit_001,"
    " cast(case when f.gera_fiscal = 0 then 'NÃO' else 'SIM' end as varchar(10)) as fiscal"
    " from formapgto f"
    " left join integracao_forma_pagamento i1 on i1.codigo = f.ifood"
    " left join integracao_forma_pagamento i2 on i2.codigo = f.deliverymuch";

// Shared by two rows, the one in the registrations tab and the one in the item store, so both keep
// the same query and column indexes.
TConsultaTabelaUnica listaUnidades() {
    return L(" select uni_001,uni_002,uni_003 from unidades ", {0, 1, 2}, {0, 1, 2},
             {QStringLiteral("Código"), QStringLiteral("Unidade"), QStringLiteral("Sigla")}, " emp_001=");
}
TConsultaTabelaUnica listaObservacoes() {
    return L("SELECT id, cat_002, observacao FROM observacoes o INNER JOIN categoria c ON o.id_categoria = c.cat_001 "
             "AND c.emp_001 = o.id_empresa ",
             {0, 1, 2}, {0, 1, 2}, {QStringLiteral("Código"), QStringLiteral("Categoria"), QStringLiteral("Observação")},
             " c.emp_001=");
}

using A = TAbertura;
using G = TGuarda;

// Rows take their position from the running values aba, grupo, sub and subCaption, so the order of
// statements is the menu layout: moving a row past a call to novoGrupo or submenu moves it to
// another place in the menu.
std::vector<TComandoMenu> montaComandos() {
    std::vector<TComandoMenu> t;
    QString aba;
    int grupo = 0;
    QString sub, subCaption;
    // Stamps the current position on a finished row. Taking B by value copies the row out of the
    // temporary that the chained setters refer to.
    auto add = [&](B b) {
        b.c.aba = aba;
        b.c.grupo = grupo;
        b.c.submenu = sub;
        b.c.submenuCaption = subCaption;
        t.push_back(std::move(b.c));
    };
    // Restarts the group count at 0 and leaves any submenu, so nothing carries over from the tab
    // before.
    auto naAba = [&](const char* componente) { aba = QString::fromUtf8(componente); grupo = 0; sub.clear(); subCaption.clear(); };
    // Also ends an open submenu, which is why the registrations tab can go from a submenu straight
    // to a new group without calling fimSubmenu.
    auto novoGrupo = [&] { ++grupo; sub.clear(); subCaption.clear(); };
    auto submenu = [&](const char* componente, const char* caption) { sub = QString::fromUtf8(componente); subCaption = QString::fromUtf8(caption); };
    auto fimSubmenu = [&] { sub.clear(); subCaption.clear(); };
    // Puts the exit button in a group of its own after the last one. In the sales tab the rows are
    // in group 0 and the exit button lands in group 1.
    auto fechar = [&](const char* controle) {
        novoGrupo();
        add(B(controle, "SAIR DO SISTEMA", A::Nenhuma, "").acao(TAcao::FechaSistema));
    };
    const QStringList cod_desc_status = {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Status")};

    naAba("dxRibbon1TabVendas");
    add(B("dxBarCanaisVenda", "CANAIS DE VENDA", A::Espera, "TfrmTodosCanaisVenda").guarda(G::Caixa));
    // Tables and tabs open the same screen class; the argument "M" or "C" is what tells it which
    // of the two was asked for.
    add(B("dxBarButtonMesa", "CONTROLE POR MESA", A::Espera, "TfrmControleMesa").guarda(G::Caixa)
            .espera("Iniciando Controle de Mesas ...").arg(QStringLiteral("M")));
    add(B("dxBarButtonComanda", "CONTROLE POR COMANDA", A::Espera, "TfrmControleMesa").guarda(G::Caixa)
            .espera("Iniciando Controle de Comandas ...").arg(QStringLiteral("C")));
    add(B("dxBarButtonDelivery", "VENDA NO DELIVERY", A::Espera, "TfrmControleDeliveryNovo").guarda(G::Caixa)
            .espera("Iniciando Controle de Delivery ..."));
    // The class given here is not the final word: with the Balcao action, TelaDoComando chooses
    // the class from a setting each time the command runs.
    add(B("dxBarButtonBalcao", "VENDA NO BALCÃO", A::Espera, "TfrmVendaBalcao").guarda(G::Caixa)
            .espera("Iniciando Balcão ...").acao(TAcao::Balcao));
    add(B("dxBarButtonPDV", "VENDA NO PDV", A::Espera, "TfrmPDVNovo").guarda(G::Caixa).espera("Iniciando PDV ..."));
    add(B("dxBarButtonTouch", "VENDA NO TOUCH", A::Espera, "TfrmVendaTouch").guarda(G::Caixa).espera("Iniciando PDV Touch ..."));
    add(B("dxBarComandaMobile", "COMANDA MOBILE", A::Espera, "TfrmAcessoComandaMobile"));
    // Cancelling and reprinting share one screen class and differ in the letter passed, "C" here
    // and "I" in the next row.
    add(B("dxBarLargeButton50", "CANCELAR CUPOM", A::Espera, "TfrmReimpressaoCupom").arg(QStringLiteral("C")).subgrupo());
    add(B("dxBarLargeButton64", "REIMPRIMIR CUPOM", A::Espera, "TfrmReimpressaoCupom").arg(QStringLiteral("I")).subgrupo());
    add(B("dxBarButtonFiscal", "SAT/NFC-e EMITIDOS", A::Espera, "TfrmConsVendaSAT"));
    add(B("dxBarButtonNFe", "EMITIR NF-e", A::Espera, "TfrmConsultarNFe").espera("Iniciando Listagem de NF-e ..."));
    add(B("dxBarTransacoesTEF", "TRANSAÇÕES MÁQUINA SMART", A::Espera, "TfrmTransacaoTEF"));
    fechar("btnFechar3");

    naAba("dxRibbon1TabCadastros");
    add(B("dxBarLargeButton12", "CADASTRO DE PRODUTOS", A::Espera, "TfrmConsProduto"));
    // The index list leaves out cor and the trailing columns, which are still selected and so
    // remain in the query's result.
    add(B("dxBarLargeButton68", "CADASTRO DE CATEGORIA", A::Espera, "TfrmConsCategoria").lista(L(
        "select cat_001,cat_002, cor, cast(fn_situacoes(sit_001) as varchar(200)) as status, sit_001, exibe_totem, "
        "exibe_comanda, exibe_touch from categoria",
        {0, 1, 3}, {0, 1}, cod_desc_status, " emp_001=")));
    add(B("dxBarLargeButton14", "CADASTRO DE INGREDIENTES ", A::Espera, "TfrmConsComposicao").lista(L(
        " SELECT id_composicao, descricao, valor_custo, estoque, u.uni_003,  cast(fn_situacoes(id_situacao) as "
        "varchar(200)) as status_desc  FROM composicao c JOIN unidades u ON c.id_unidade = u.uni_001 "
        "AND u.emp_001 = c.id_empresa ",
        faixa(0, 5), {0, 1},
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Valor Custo"),
         QStringLiteral("Qtd. Estoque"), QStringLiteral("Unidade"), QStringLiteral("Status")},
        " id_empresa=")));
    add(B("btnMenuOpcionais", "CADASTRO DE OPCIONAIS", A::Espera, "TfrmConsOpcionais").lista(L(
        " select id_opcional, descricao, valor, valor_custo,  cast(fn_situacoes(id_situacao) as varchar(200)) as "
        "staus_desc, id_situacao from opcional ",
        faixa(0, 4), {0, 1, 2},
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Valor"), QStringLiteral("Custo"),
         QStringLiteral("Status")},
        " id_empresa=")));
    submenu("dxBarSubItem9", "CUPONS / PROMOÇÕES");
    add(B("dxBarLargeButton88", "CUPONS DE DESCONTO", A::Espera, "TfrmConsultaCupom"));
    add(B("dxBarLargeButton89", "PRODUTOS EM PROMOÇÃO", A::Espera, "TfrmPromocao"));
    // Starting a submenu overwrites the previous one, so no fimSubmenu is needed between the two.
    submenu("dxBarSubItem13", "OUTROS CADASTROS");
    add(B("dxBarLargeButton100", "ETAPAS DO PEDIDO", A::Direta, "TfrmConsultaEtapas"));
    add(B("dxBarLargeButton92", "UNIDADES", A::Espera, "TfrmConsUnidade").lista(listaUnidades()));
    add(B("dxBarLargeButton93", "MESAS", A::Espera, "TfrmConsMesa").lista(L(
        " select mes_001, mes_002, mes_003, cast(concat('Praça ', praca) as varchar(20)) as praca, "
        "cast(fn_situacoes(sit_001) as varchar(200)) as situacao_desc from mesa",
        faixa(0, 4), {0, 1, 2},
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Número"), QStringLiteral("Praça"),
         QStringLiteral("Status")},
        " emp_001=")));
    add(B("dxBarLargeButton94", "OBSERVAÇÕES DO ITEM", A::Espera, "TfrmConsObservacoes").lista(listaObservacoes()));
    add(B("dxBarLargeButton97", "JUSTIF. DESC/CANC/ESTOQUE", A::Direta, "TfrmTipoDescontoCancelamento"));
    add(B("dxBarLargeButton99", "COMANDAS (CATRACA)", A::Direta, "TfrmConsultaComanda"));
    add(B("dxBarButton16", "CÓDIGOS REFORMA TRIBUTÁRIA", A::Espera, "TfrmConsultaCstCClassTrib"));
    novoGrupo();
    add(B("dxBarLargeButton24", " FORMAS DE PAGAMENTO", A::Espera, "TfrmConsFormaPgto").lista(L(
        SqlFormaPgto, faixa(0, 4), {0, 1},
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Status"), QStringLiteral("% Cartão"),
         QStringLiteral("IFOOD"), QStringLiteral("Delivery MUCH")},
        " f.emp_001=")));
    submenu("dxBarSubItem14", "AUXILIAR FINANCEIRO");
    add(B("dxBarButton15", "CONTA CORRENTE", A::Espera, "TfrmConsContaCorrente").lista(L(
        " select id_contacorrente,  agencia, conta, banco, saldo,  cast(fn_situacoes(id_situacao) as varchar(100)) as "
        "status from contacorrente ",
        faixa(0, 5), faixa(0, 3),
        {QStringLiteral("Código"), QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Banco"),
         QStringLiteral("Saldo"), QStringLiteral("Status")},
        " id_empresa=")));
    // Carries the inverse guard: this older list opens only while no plan of accounts is in place.
    // Once there is one, the user is pointed to the screen in the finance tab.
    add(B("dxBarButtonContaAntigo", "PLANO DE CONTAS", A::Espera, "TfrmConsConta").guarda(G::PlanoContasInverso).lista(L(
        "select c.id_conta, c.descricao,  cast(case when c.b_pagar then 'SIM' else 'NÃO' end as varchar(3))as b_pagar,  "
        "cast(case when c.b_receber then 'SIM' else 'NÃO' end as varchar(3)) as  b_receber,  "
        "cast(fn_situacoes(c.id_situacao) as varchar(100)) as status  from conta  c ",
        faixa(0, 4), {0, 1},
        {QStringLiteral("Código"), QStringLiteral("Conta"), QStringLiteral("C. Pagar"), QStringLiteral("C. Receber"),
         QStringLiteral("Status")},
        " id_empresa=")));
    add(B("dxBarButton17", "CONDIÇÕES DE PAGAMENTO", A::Espera, "TfrmConsCondicaoPagamento").lista(L(
        " select id_condicaopagamento, descricao, numero_parcelas,  fn_situacoes(id_situacao) as desc_situacao  from "
        "condicaopagamento",
        faixa(0, 3), {0, 1},
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Nro. Parcelas"), QStringLiteral("Status")},
        " id_empresa=")));
    novoGrupo();
    add(B("dxBarLargeButton13", "CADASTRO DE CLIENTES ", A::Espera, "TfrmConsCliente").lista(L(
        " SELECT    cli_001,  emp_001,  Cli_002,  CLI_012,  CLI_013,  cidade_desc,  cast(fn_situacoes(SIT_001) as "
        "varchar(100)) as situacao,  email,  cep_002 as cep,  cep_004 as rua,  cep_003 as bairro,  cli_008 as numero,  "
        "cli_007 as referencia,  bloqueio_delivery,  sit_001,  COALESCE(credito, 0.00) as credito  FROM clientes",
        {0, 2, 3, 4}, {0, 2, 3, 4},
        {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Telefone 1"), QStringLiteral("Telefone 2")},
        " emp_001=")));
    add(B("dxBarLargeButton15", "CADASTRO DE FORNECEDORES", A::Espera, "TfrmConsFornecedor").lista(L(
        "select id_fornecedor, nome_fantasia, razao_social,  cast(case when tipo_pessoa='J' then 'Jurídica' else "
        "'Física' end as varchar(10)) as tipo_p,  cnpj, cpf, nome_contato1, telefone1, telefone2, celular1,  "
        "cast(fn_situacoes(id_situacao) as varchar(100)) as situacao from fornecedor ",
        faixa(0, 10), {0, 1, 2, 4, 5, 6, 7},
        {QStringLiteral("Código"), QStringLiteral("Fornecedor"), QStringLiteral("Razão Social"), QStringLiteral("Tipo"),
         QStringLiteral("CNPJ"), QStringLiteral("CPF"), QStringLiteral("Contato"), QStringLiteral("Telefone 1"),
         QStringLiteral("Telefone 2"), QStringLiteral("Celular"), QStringLiteral("Status")},
        " id_empresa=")));
    add(B("dxBarLargeButton20", "CADASTRO DE USUÁRIOS", A::Espera, "TfrmConsUsuarios"));
    // Columns 1 and 4, the company and the raw status code, are selected but not shown; the status
    // text is column 5.
    add(B("dxBarLargeButton51", "CADASTRO DE BAIRROS", A::Espera, "TfrmConsBairro").lista(L(
        "select bai_001, emp_001, bai_002, bai_003,sit_001,  fn_situacoes(sit_001) as situacao_desc from bairro",
        {0, 2, 3, 5}, {0, 2, 3},
        {QStringLiteral("Código"), QStringLiteral("Bairro"), QStringLiteral("Taxa"), QStringLiteral("Status")},
        " emp_001=")));
    fechar("btnFechar5");

    naAba("dxRibbon1TabEstoque");
    add(B("dxBarLargeButton3", "RELATÓRIO DE ESTOQUE", A::Espera, "TfrmRelatorioEstoque"));
    add(B("dxBarLargeButton8", "HISTÓRICO DE COMPRAS", A::Espera, "TfrmHistoricoEntradas"));
    add(B("dxBarInventarioFisico", "INVENTÁRIO FÍSICO", A::Direta, "TfrmConsInventario"));
    novoGrupo();
    add(B("dxBarEstoqueIndividual", "MOVIMENTAR ESTOQUE   ", A::Espera, "TfrmMovimentoEstoque").arg(0).arg(QStringLiteral("M")));
    // Opens directly, but the guard runs first and may import the default plan of accounts before
    // the screen appears.
    add(B("dxBarEstoqueLote", "ENTRADA DE PRODUTOS MANUAL", A::Direta, "TfrmLancamentoCompras").plano(TTextoPlano::A2));
    add(B("dxBarEstoqueXML", "ENTRADA VIA XML NF-e", A::Direta, "TfrmConsultaImportacaoNFe"));
    add(B("dxBarLargeButton70", "REAJUSTE DE PREÇOS", A::Espera, "TfrmProdutoReajustePreco"));
    fechar("btnFechar7");

    naAba("dxRibbon1TabCaixaAtual");
    add(B("dxBarLargeButton16", "HISTÓRICO DE CAIXAS", A::Espera, "TfrmCaixaStatus").arg(false));
    add(B("dxBarLargeButton17", "ABERTURA DE CAIXA", A::Espera, "TfrmCaixaAberturaFechamento").arg(QStringLiteral("A")));
    add(B("dxBarLargeButton18", "FECHAMENTO DE CAIXA", A::Espera, "TfrmCaixaAberturaFechamento").arg(QStringLiteral("F")));
    add(B("dxBarLargeButton30", "ENTRADA  (SUPRIMENTO)", A::Espera, "TfrmCaixaLancaMovimento").arg(QStringLiteral("E")));
    add(B("dxBarLargeButton31", "SAÍDA (SANGRIA)", A::Espera, "TfrmCaixaLancaMovimento").arg(QStringLiteral("S")));
    add(B("dxBarLargeButton33", "CONTADOR MOEDAS E CÉDULAS", A::Direta, "TfrmContagemMoedasCedulas"));
    fechar("btnFechar8");

    naAba("dxRibbon1TabRelatorios");
    add(B("dxBarLargeButton35", "RESUMO DE VENDAS", A::Espera, "TfrmRelatorioVendas").arg(1));
    add(B("btnConsultarCFeSEFAZ", "LUCRATIVIDADE DE ITENS", A::Espera, "TfrmLucratividade"));
    add(B("dxBarLargeButton37", "PRODUTOS VENDIDOS GERAL", A::Espera, "TfrmRelatorioVendas").arg(1));
    add(B("dxBarLargeButton38", "PRODUTOS CANCELADOS", A::Espera, "TfrmRelatorioVendas").arg(3));
    add(B("dxBarLargeButton52", "CUPOM FISCAL EMITIDOS", A::Espera, "TfrmRelatorioVendas").arg(9));
    novoGrupo();
    add(B("dxBarLargeButton42", "HISTÓRICO DE PEDIDOS", A::Espera, "TfrmRelatorioHistoricoVendasCliente"));
    // Uses a named field, not a positional argument, to split one screen class in two:
    // FTipoRelatorio is 1 here and 0 in the next row.
    add(B("dxBarLargeButton34", "CONSUMO POR CLIENTE", A::Espera, "TfrmRelatorioMovimentoContaCliente").campo("FTipoRelatorio", 1));
    add(B("dxBarLargeButton71", "MOVIMENTAÇÃO DE CRÉDITO DE CLIENTE", A::Espera, "TfrmRelatorioMovimentoContaCliente")
            .campo("FTipoRelatorio", 0));
    add(B("dxBarLargeButton43", " BALANÇO RESUMIDO", A::Espera, "TfrmBalancoResumido"));
    add(B("dxBarLargeButton44", "TAXA E SERVIÇO", A::Espera, "TfrmRelatorioVendas").arg(8));
    add(B("dxBarLargeButton82", "RELATÓRIO DE RECEBIMENTOS", A::Espera, "TfrmRelatorioCartao"));
    add(B("dxBarLargeButton84", "RELATÓRIO CURVA ABC", A::Espera, "TfrmRelatorioCurvaABC"));
    novoGrupo();
    submenu("dxBarSubItem11", "OUTROS RELATÓRIOS");
    add(B("dxBarLargeButton103", "RELATÓRIOS DO SISTEMA", A::Espera, "TfrmRelatorioVendas").arg(0));
    add(B("dxBarLargeButton28", "RELATÓRIO 10% (DETALHADO)", A::Direta, "TfrmTaxaServicoDetalhada"));
    add(B("dxBarLargeButton104", "RELATÓRIOS CUSTOMIZADOS", A::Direta, "TfrmRelatoriosCustomizados"));
    // Ends the submenu explicitly, although fechar would clear it as well through novoGrupo.
    fimSubmenu();
    fechar("btnFechar1");

    naAba("dxRibbon1TabFinanceiro");
    add(B("dxBarButtonContaPagar", "CONTAS A PAGAR", A::Espera, "TfrmControleContasPagar"));
    add(B("dxBarButtonContaReceber", "CONTAS A RECEBER", A::Espera, "TfrmControleContasReceberFiado"));
    add(B("dxBarButtonPlanoConta", "PLANO DE CONTAS", A::Espera, "TfrmConsultaPlanoContas"));
    add(B("dxBarButtonDRE", "GERAR DRE", A::Espera, "TfrmRelatorioDRE").plano(TTextoPlano::A3));
    add(B("dxBarButtonFaturamento", "RESUMO DE FATURAMENTO", A::Espera, "TfrmResumoFaturamento"));
    add(B("dxBarButtonAnaliseMensal", "ANÁLISE MENSAL", A::Espera, "TfrmFluxoCaixa"));
    add(B("dxBarButtonPrevisao", "PREVISÃO \nCRÉDITOS x DESPESAS", A::Espera, "TfrmPrevisaoCredito"));
    add(B("dxBarButtonDemonstrativo", "DEMONSTRATIVO DE DESPESAS", A::Direta, "TfrmGraficoDespesas").plano(TTextoPlano::A1));
    add(B("dxBarLargeButton26", "COMPARATIVO VENDAS X DESPESAS", A::Direta, "TfrmGraficoComparativo").plano(TTextoPlano::A1));
    fechar("btnFechar");

    naAba("dxRibbon1TabGraficos");
    add(B("dxBarLargeButton56", "VENDAS ACUMULADO", A::EsperaAplicacao, "TfrmGraficoVendasMensal"));
    add(B("dxBarLargeButton53", "VENDAS POR HORA", A::Espera, "TfrmGraficoVendaPorHorario"));
    add(B("dxBarLargeButton58", "DELIVERY POR INTEGRAÇÃO", A::Espera, "TfrmGraficoIntegracao"));
    novoGrupo();
    add(B("dxBarLargeButton9", "RANKING VENDAS POR USUÁRIOS", A::Direta, "TfrmRankinkUsuario"));
    add(B("dxBarLargeButton83", "FORMAS DE PAGAMENTO", A::Espera, "TfrmGraficoVendas").arg(5));
    add(B("dxBarLargeButton59", "20 PRODUTOS MAIS VENDIDOS", A::Espera, "TfrmGraficoVendas").arg(0));
    add(B("dxBarLargeButton63", "ANÁLISE DE CLIENTE - DELIVERY", A::Direta, "TfrmAnaliseCliente"));
    add(B("dxBarLargeButton60", "20 PRODUTOS MENOS VENDIDOS", A::Espera, "TfrmGraficoVendas").arg(1));
    add(B("dxBarLargeButton61", "20 MELHORES CLIENTES", A::Espera, "TfrmGraficoVendas").arg(2));
    add(B("dxBarLargeButton73", "LUCRO DE PRODUTOS VENDIDOS", A::Espera, "TfrmGraficoVendas").arg(3));
    fechar("btnFechar2");

    naAba("dxRibbon1TabConfiguracao");
    // The Aplicacao opening makes abre create the screen with a null owner instead of the
    // executor's own.
    add(B("dxBarConfiguracao", "CONFIGURAÇÃO PRINCIPAL", A::Aplicacao, "TfrmConfiguracao").guarda(G::Configuracao));
    // Has neither opening nor class: the action does the work, and the guard stops it on a
    // computer that is not the server.
    add(B("dxBarLargeButton48", "EXECUTAR BACKUP", A::Nenhuma, "").guarda(G::Servidor).acao(TAcao::Backup));
    add(B("dxBarLargeButton74", "ENVIO DE DOCUMENTOS FISCAIS", A::EsperaAplicacao, "TfrmEnvioCFe"));
    add(B("dxBarButtonCargaBalanca", "GERAR CARGA BALANÇA", A::Nenhuma, "").acao(TAcao::CargaBalanca));
    add(B("dxBarLargeButton102", "FERRAMENTA DE SORTEIO", A::Espera, "TfrmSorteio"));
    add(B("dxBarImprimirEtiqueta", "IMPRIMIR ETIQUETAS", A::Espera, "TfrmEtiqueta"));
    fechar("btnFechar4");

    naAba("dxRibbon1TabSuporte");
    add(B("btnAcessoRemoto", "ACESSO REMOTO", A::Direta, "TfrmAcessoSuporte"));
    // The row holds no address; Executa adds it as the field "wb" when the command runs.
    add(B("btnMenuRelease", "RELATÓRIO DE RELEASES", A::Espera, "TfrmRelease").acao(TAcao::Release));
    add(B("btnSobre", "SOBRE", A::Direta, "TfrmSobre"));
    fechar("btnFechar6");

    // The item store: on no tab until a technician places them.
    aba.clear();
    // Rows from here on have an empty tab and group 0. ComandoMenu still finds them by control
    // name, and they run like the others.
    grupo = 0;
    fimSubmenu();
    // Not the same query as the MESAS row in the registrations tab: without the praca column the
    // status text moves from index 4 to index 3, so the index lists of the two rows are not
    // interchangeable.
    add(B("dxBarLargeButton21", "CADASTRO DE MESAS", A::Espera, "TfrmConsMesa").lista(L(
        " select mes_001, mes_002, mes_003,  cast(fn_situacoes(sit_001) as varchar(200)) as situacao_desc from mesa",
        faixa(0, 3), {0, 1, 2},
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Número"), QStringLiteral("Status")},
        " emp_001=")));
    add(B("dxBarLargeButton23", "CADASTRO DE UNIDADES", A::Espera, "TfrmConsUnidade").lista(listaUnidades()));
    add(B("dxBarLargeButton25", " SAIR DO SISTEMA", A::Nenhuma, "").acao(TAcao::FechaSistema));
    add(B("dxBarLargeButton49", " SAIR DO SISTEMA", A::Nenhuma, "").acao(TAcao::FechaSistema));
    add(B("dxBarLargeButton36", "INGREDIENTES VENDIDOS", A::Espera, "TfrmRelatorioVendas").arg(4));
    add(B("dxBarLargeButton79", "OBSERVAÇÕES DO ITEM", A::Espera, "TfrmConsObservacoes").lista(listaObservacoes()));
    add(B("dxBarLargeButton91", "TAXAS POR DISTÂNCIA", A::Espera, "TfrmConsultaTaxaDistancia"));
    add(B("dxBarLargeButton101", "FERRAMENTA DE SORTEIO", A::Espera, "TfrmSorteio"));
    return t;
}

}  // namespace

// Built on the first call and constant afterwards, so references and pointers into it stay valid
// while the program runs.
const std::vector<TComandoMenu>& ComandosMenu() {
    static const std::vector<TComandoMenu> comandos = montaComandos();
    return comandos;
}

// Exact, case-sensitive match on the control name; the first row wins if a name is repeated. The
// pointer refers into the static table and must not be deleted.
const TComandoMenu* ComandoMenu(const QString& controle) {
    for (const TComandoMenu& c : ComandosMenu())
        if (c.controle == controle) return &c;
    return nullptr;
}

// ---- screen registry ----

std::map<QString, TFabricaTela>& TTelasMenu::fabricas() {
    // A local static is created at first use, so registering works even from the initialiser of
    // another static object, whatever the order of initialisation.
    static std::map<QString, TFabricaTela> m;
    return m;
}
std::map<TAcao, TAcaoMenu>& TTelasMenu::acoes() {
    static std::map<TAcao, TAcaoMenu> m;
    return m;
}
// Plain pointers that own nothing: TVariavelTela owns the screen and removes its entry here.
std::map<QString, ITelaMenu*>& TTelasMenu::atuais() {
    static std::map<QString, ITelaMenu*> m;
    return m;
}

// Registering a class again replaces its earlier factory.
void TTelasMenu::Registra(const QString& classe, TFabricaTela fabrica) { fabricas()[classe] = std::move(fabrica); }
void TTelasMenu::RegistraAcao(TAcao acao, TAcaoMenu executa) { acoes()[acao] = std::move(executa); }
void TTelasMenu::Remove(const QString& classe) { fabricas().erase(classe); }
void TTelasMenu::RemoveAcao(TAcao acao) { acoes().erase(acao); }
// Leaves the map of current screens alone, because its entries belong to commands that may still
// be running.
void TTelasMenu::Limpa() {
    fabricas().clear();
    acoes().clear();
}
bool TTelasMenu::Disponivel(const QString& classe) { return fabricas().count(classe) != 0; }
// An action registered with an empty callable counts as unavailable, the same test that
// executaAcao applies.
bool TTelasMenu::AcaoDisponivel(TAcao acao) {
    const auto it = acoes().find(acao);
    return it != acoes().end() && it->second;
}
// Creates the screen and no more: the caller owns the result, which is null when no usable factory
// exists. It does not record the screen as current or apply the named fields, as abre does.
std::unique_ptr<ITelaMenu> TTelasMenu::Cria(const QString& classe, QObject* dono, const TArgumentosTela& args) {
    auto it = fabricas().find(classe);
    if (it == fabricas().end() || !it->second) return nullptr;
    return it->second(TContextoTela{dono, args});
}
// Null when no command holds a screen of this class. The pointer dies with the command that opened
// the screen, so it should not be kept.
ITelaMenu* TTelasMenu::Atual(const QString& classe) {
    auto it = atuais().find(classe);
    return it == atuais().end() ? nullptr : it->second;
}

// ---- executor ----

TExecutorComandos::TExecutorComandos(IGuardasComando& guardas, QObject* dono) : m_guardas(guardas), m_dono(dono) {}

void TExecutorComandos::Executa(const QString& controle) {
    const TComandoMenu* c = ComandoMenu(controle);
    // An unknown control is treated as a programming error and raises an exception, unlike a known
    // command without a screen, which only shows a notice.
    if (!c) throw Exception(QStringLiteral("Comando desconhecido: %1").arg(controle));
    Executa(*c);
}

void TExecutorComandos::avisaIndisponivel() {
    TDialog::Information(QString::fromUtf8(TituloTelaIndisponivel), QString::fromUtf8(TextoTelaIndisponivel));
}

// Runs the guards in the order they were added and stops at the first refusal. False means the
// user has already been told why; a guard may also end the command by an exception, which passes
// through here.
bool TExecutorComandos::executaGuardas(const TComandoMenu& comando) {
    for (TGuarda g : comando.guardas) {
        switch (g) {
        // Nothing is read back from this call or from the configuration check below, so they can
        // stop the command only by throwing.
        case TGuarda::Caixa:
            m_guardas.ForcaAberturaCaixa();
            break;
        case TGuarda::Configuracao:
            m_guardas.VerificaAcessoConfiguracao();
            break;
        case TGuarda::Tecnico:
            // A refused technician access ends the command through EAbort, with no message from
            // this method.
            if (!m_guardas.AcessoTecnico()) throw EAbort();
            break;
        case TGuarda::PlanoContas:
            // The import is tried only when there is no plan yet; if it succeeds, the command goes
            // on as though the plan had been there. The error appears only when both fail.
            if (!m_guardas.PossuiPlanoDeContas() && !m_guardas.ImportaPlanoContasPadrao()) {
                TDialog::Danger(QStringLiteral("ERRO"), TextoPlanoContas(comando.textoPlano));
                return false;
            }
            break;
        case TGuarda::PlanoContasInverso:
            if (m_guardas.PossuiPlanoDeContas()) {
                TDialog::Danger(QStringLiteral("AVISO"), QString::fromUtf8(TextoPlanoContasNovo));
                return false;
            }
            break;
        case TGuarda::Servidor:
            if (!m_guardas.ComputadorServidor()) {
                TDialog::Show(TTipoMensagem::tmWarning, QStringLiteral("ALERTA"), QString::fromUtf8(TextoBackupServidor));
                return false;
            }
            break;
        }
    }
    return true;
}

// Turns an abandoned technician check into a plain no. Other exceptions still reach the caller.
bool TExecutorComandos::PermitePersonalizacao() {
    try {
        return m_guardas.AcessoTecnico();
    } catch (const EAbort&) {
        return false;
    }
}

// The setting is read on each run, so a change takes effect at the next click. Without it the
// default false selects TfrmVendaBalcao.
QString TExecutorComandos::TelaDoComando(const TComandoMenu& comando) {
    if (comando.acao == TAcao::Balcao)
        return m_guardas.LerBoolean(QStringLiteral("CKBALCAOMODOTOUCH"), false) ? QStringLiteral("TfrmVendaBalcaoTouch")
                                                                                : QStringLiteral("TfrmVendaBalcao");
    return comando.tela;
}

QString TExecutorComandos::UrlRelease() {
    // The suffix is the minutes and seconds of the current time: at 14:05:09 it is 0509. This
    // address is only the default, used when the URL_HISTORICO_VERSAO setting gives none.
    const QString padrao = QStringLiteral("https://www.zunfo.com.br/novidades-zunfo-interno.php?v=") +
                           Clock::Now().toString(QStringLiteral("mmss"));
    return m_guardas.LeString(QStringLiteral("GERAL"), QStringLiteral("URL_HISTORICO_VERSAO"), padrao);
}

// A missing or empty action ends in the notice, not in an error.
void TExecutorComandos::executaAcao(TAcao acao) {
    auto it = TTelasMenu::acoes().find(acao);
    if (it == TTelasMenu::acoes().end() || !it->second) {
        avisaIndisponivel();
        return;
    }
    it->second();
}

// Returns what the screen's ShowModal returned. Zero also covers a refused guard, a command that
// is only an action and a screen that is not registered, so it cannot tell these apart.
int TExecutorComandos::Executa(const TComandoMenu& comando) {
    if (!executaGuardas(comando)) return 0;
    switch (comando.acao) {
    case TAcao::FechaSistema:
        m_guardas.FechaSistema();
        return 0;
    case TAcao::Backup:
        executaAcao(TAcao::Backup);
        return 0;
    case TAcao::CargaBalanca:
        // Any answer other than yes, including closing the dialog, generates nothing.
        if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QString::fromUtf8(TextoCargaBalanca)) ==
            Dialog::Sistema::mrYes)
            executaAcao(TAcao::CargaBalanca);
        return 0;
    case TAcao::AbreTela:
    case TAcao::Balcao:
        break;
    case TAcao::Release: {
        // Works on a copy because the row belongs to the shared constant table; the address is
        // computed afresh on each run.
        TArgumentosTela args = comando.argumentos;
        args.campos.insert(QStringLiteral("wb"), UrlRelease());
        return abre(comando, comando.tela, args);
    }
    }
    // Without a list, or with a list that has no filter, there is nothing to complete, and the
    // row's arguments go on unchanged.
    if (!comando.argumentos.lista || comando.argumentos.lista->filtro_where.isEmpty()) {
        return abre(comando, TelaDoComando(comando), comando.argumentos);
    }
    // The copy keeps the table's filter open-ended. For company 3, " emp_001=" becomes "
    // emp_001=3"; appending to the row itself would give " emp_001=33" on the second run.
    TArgumentosTela args = comando.argumentos;
    args.lista->filtro_where += QString::number(m_guardas.IdEmpresa());
    return abre(comando, TelaDoComando(comando), args);
}

namespace {

// The screen variable: set while the command holds the screen, cleared however it ends.
class TVariavelTela {
public:
    explicit TVariavelTela(std::map<QString, ITelaMenu*>& atuais, const QString& classe)
        : m_atuais(atuais), m_classe(classe) {}
    // The map entry goes before the screen does, so code running in the screen's destructor cannot
    // get a pointer to it through Atual.
    ~TVariavelTela() {
        m_atuais.erase(m_classe);
        m_tela.reset();
    }
    // Takes ownership and publishes the pointer. A null screen is stored as null too; abre then
    // throws, and the destructor clears the entry.
    void Guarda(std::unique_ptr<ITelaMenu> tela) {
        m_tela = std::move(tela);
        m_atuais[m_classe] = m_tela.get();
    }
    ITelaMenu* Tela() const { return m_tela.get(); }

private:
    // Held by reference, so the map must outlive this object; the static map in TTelasMenu does.
    std::map<QString, ITelaMenu*>& m_atuais;
    QString m_classe;
    std::unique_ptr<ITelaMenu> m_tela;
};

}  // namespace

// Opens a screen and blocks until it closes. The class comes separately from the row because
// TelaDoComando may have replaced the row's own.
int TExecutorComandos::abre(const TComandoMenu& comando, const QString& classe, const TArgumentosTela& args) {
    auto it = TTelasMenu::fabricas().find(classe);
    // Looks the factory up here instead of calling Cria, which returns null both for a missing
    // factory and for one that made nothing. Here the first gives a notice and the second an
    // exception.
    if (it == TTelasMenu::fabricas().end() || !it->second) {
        avisaIndisponivel();
        return 0;
    }
    // The copy stays alive even if this class is removed or registered again while its factory is
    // running.
    const TFabricaTela fabrica = it->second;  // a screen may register others while it runs
    const bool daAplicacao = comando.abertura == TAbertura::Aplicacao || comando.abertura == TAbertura::EsperaAplicacao;
    // Declared outside the lambda, so the screen survives the callback and is destroyed when this
    // method ends, whether by return or by exception.
    TVariavelTela variavel(TTelasMenu::atuais(), classe);
    int resultado = 0;
    auto cria_e_mostra = [&] {
        // The order matters: the screen is recorded first so that Atual finds it while it is
        // shown, and the named fields are set before ShowModal, which does not return until the
        // screen closes.
        variavel.Guarda(fabrica(TContextoTela{daAplicacao ? nullptr : m_dono, args}));
        if (!variavel.Tela()) throw Exception(QStringLiteral("A tela %1 não foi criada.").arg(classe));
        for (auto c = args.campos.cbegin(); c != args.campos.cend(); ++c) variavel.Tela()->DefineCampo(c.key(), c.value());
        resultado = variavel.Tela()->ShowModal();
    };
    // For the waiting openings, creation and the modal run both take place inside the callback.
    // The lambda captures local variables by reference, so it has to finish before ShowWaitMessage
    // returns.
    if (comando.abertura == TAbertura::Espera || comando.abertura == TAbertura::EsperaAplicacao)
        TDialogMessage::ShowWaitMessage(comando.textoEspera, cria_e_mostra);
    else
        cria_e_mostra();
    return resultado;
}

}  // namespace zunfo::app

// The technician's sale trace: the ten panes of a marketplace delivery order compared with the
// text the report writes, the closing lines by channel and status, the rows that do not exist
// (no shift, no customer, no fiscal row), the sale list with its labels, period and colours,
// and a failure that keeps what was written before it.
#include "RelatoriosBanco.h"

#include "core/uSessao.h"
#include "reports/forms/uRastreioVendasForm.h"
#include "reports/uRastreioVendas.h"
#include "support/ScriptedResponder.h"
#include "ui/ModalDriver.h"

#include <QDateEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTableWidget>

// GoogleTest finds PrintTo through the argument's own namespace, and QString lives in the global
// one, so this has to stay outside zunfo::test. With it a failed comparison of QString or
// QStringList shows readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace zunfo;
using namespace zunfo::reports;

namespace zunfo::test {
namespace {

// Fixture around one fully populated sale, number 100, with rows in the tables the ten panes read.
// Tests that need other shapes of sale add them through venda(), build a trace with monta() and
// read a pane as one string with texto().
class RastreioVendas : public RelatoriosBanco {
protected:
    void SetUp() override {
        RelatoriosBanco::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before the tables are touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // The traces built directly are given company 1 in their constructor; the form in the last
        // test is given no company, which is why the session has one.
        DadosSessao().iEmp = 1;
        // The rows below use fixed ids and the list test expects an exact number of sales, so
        // leftovers of another test would clash with them or be counted.
        TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote", "caixa", "caixaitem",
                                "formapgto", "venda_pag_antecipado", "clientes", "nfce", "fila_impressao", "fila_tef",
                                "movimentoestoque", "movimento_estoque_composicao", "materiais_composicao",
                                "composicao", "materiais", "opcional", "tipo_justificativa", "usuarios"});
        // Full name and login differ on purpose: the expected text shows which of the two a line
        // prints. Sale 100 is opened by "ADMINISTRADOR", the full name, but closed by "maria", the
        // login.
        TestDatabase::Exec("insert into usuarios (usu_001, usu_002, usu_003, sit_001) values "
                           "(1, 'ADMINISTRADOR', 'admin', 4), (2, 'MARIA SILVA', 'maria', 4), (3, 'JOSE MOTO', 'jose', 4)");
        // Shift 7 has status 4, open, and yet carries a closing date: the pane must leave the
        // closing time blank because of the status. Shift 8 has status 1, closed, and its closing
        // time is printed.
        TestDatabase::Exec("insert into caixa (id_caixa, id_empresa, id_situacao, valor_inicial, data_abertura, "
                           "data_fechamento, id_usuario, terminal) values "
                           "(7, 1, 4, 1234.5, '2026-03-10 08:00:00', '2026-03-10 23:00:00', 1, 'CAIXA01'), "
                           "(8, 1, 1, 50, '2026-03-09 08:00:00', '2026-03-09 23:30:00', 2, 'CAIXA02')");
        // Payment form 2 exists in both companies, so a join on the number alone would bring
        // "OUTRA EMPRESA" into the payments of company 1.
        TestDatabase::Exec("insert into formapgto (for_001, emp_001, for_002, ifood, deliverymuch, sfi_codigo) values "
                           "(1, 1, 'DINHEIRO', 'CASH', null, 1), (2, 1, 'CARTAO CREDITO', 'CREDIT', 'CRD', 1), "
                           "(2, 2, 'OUTRA EMPRESA', null, null, 1)");
        TestDatabase::Exec("insert into clientes (cli_001, emp_001, cli_002, cli_004, cep_004, cli_008, cep_003, "
                           "cidade_desc, uf, cli_009, credito, dat_001_1) values "
                           "(50, 1, 'ANA CLIENTE', '12345678909', 'RUA DAS FLORES', '10', 'CENTRO', 'SAO PAULO', 'SP', "
                           "'AP 2', 1500.5, '2025-01-02 03:04:05')");
        // Material 33 plays two parts: it is sold as item 3 of sale 100 and is also a component of
        // material 31, through row 82 of materiais_composicao.
        TestDatabase::Exec("insert into materiais (mat_001, emp_001, mat_003, mat_004) values "
                           "(31, 1, 'PIZZA GRANDE', '0031'), (32, 1, 'REFRIGERANTE', '0032'), (33, 1, 'MASSA', '0033')");
        TestDatabase::Exec("insert into opcional (id_opcional, descricao) values (5, 'BORDA CATUPIRY')");
        TestDatabase::Exec("insert into tipo_justificativa (id, nome) values (4, 'CLIENTE DESISTIU')");
        // 100: an iFood delivery paid in advance, closed by maria; NFC-e issued.
        TestDatabase::Exec(
            "insert into venda (ven_001, emp_001, sit_001, ven_024, ven_029, ven_004, ven_007, ven_008, ven_009, cli_001, "
            "id_caixa_abertura, tipofiscal, cpf_cliente, ven_027, usu_001_1, dat_001_1, usu_001_2, dat_001_2, "
            "terminal_abertura, b_taxa_entrega, integracao, referencia_curta, status_integracao, logistica, "
            "id_entregador, data_saida) values "
            "(100, 1, 1, 'D', 42, '2026-03-10 19:00:00', 5, 2.5, 1087.5, 50, 7, 'NFC-e', '12345678909', "
            "'SEM CEBOLA', 1, '2026-03-10 19:00:00', 2, '2026-03-10 20:00:00', 'CAIXA01', true, 'IFOOD', '7788', "
            "'CONCLUDED', 'PROPRIA', 3, '2026-03-10 19:30:00')");
        // Inserted with id 2 before id 1, while the pane is expected to list id 1 first, so the
        // order cannot come from the insertion. The two amounts, 1000 and 87.5, add up to the
        // sale's total of 1087.5.
        TestDatabase::Exec("insert into venda_pag_antecipado (id_venda_pag_antecipado, id_venda, id_empresa, id_formapgto, "
                           "valor, descricao_integracao) values (2, 100, 1, 1, 87.5, 'CASH'), "
                           "(1, 100, 1, 2, 1000, 'CREDIT online')");
        // The two movements cover both readings of a payment: classificacao 'V' is written as
        // VENDA and 'E' as ESTORNO. The note is stored as bytes with a line break inside, to check
        // that it is decoded and printed over two lines; the second movement leaves the card
        // fields null.
        TestDatabase::Exec("insert into caixaitem (id_empresa, id_caixa, item, tipo_movimento, id_venda, id_formapgto, valor, "
                           "classificacao, antecipado, data, observacao, rede, nsu, codigo_autorizacao, bandeira, terminal) "
                           "values (1, 7, 1, 'E', 100, 2, 1000, 'V', true, '2026-03-10 19:01:00', convert_to('pago\nno app', 'UTF8'), "
                           "'CIELO', '123456', 'A1B2', 'VISA', 'CAIXA01'), "
                           "(1, 7, 2, 'S', 100, 1, 87.5, 'E', false, '2026-03-10 19:02:00', null, null, null, null, null, "
                           "'CAIXA01')");
        // Each item opens different blocks of the items pane. Item 1 has a promotion and, from the
        // inserts below, an add-on and two packages. Item 2 has status 2 with the user, hour and
        // reason of its cancellation. Item 3 has status 3 and nulls in nearly all optional
        // columns, which shows what stands in for a value that is not there.
        TestDatabase::Exec(
            "insert into vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, gar_001, "
            "data_cadastro, ite_006, tamanho, item_fracionado, id_promocao, valor_sem_promocao, origem_pedido, ite_013, "
            "valor_custo, acrescimo, desconto, id_usuario_cancelamento, hora_cancelamento, id_justificativa, "
            "descricao_integracao) values "
            "(1, 100, 1, 31, 1, 1000, 1000, 4, 2, '2026-03-10 19:00:30', 'BEM PASSADA', 'G', 0, 9, 1100, 'D', 2, 300, "
            "12.5, 0, null, null, null, 'Pizza G'), "
            "(1, 100, 2, 32, 2, 5, 10, 2, 2, '2026-03-10 19:00:40', null, null, null, null, null, 'M', 3, 2, 0, 0, 1, "
            "'19:10', 4, null), "
            "(1, 100, 3, 33, 1.5, 10, 15, 3, 2, null, null, null, null, null, null, null, null, null, null, null, null, "
            "null, null, null)");
        TestDatabase::Exec("insert into vendaitemopcional (id, ordem, id_venda, id_empresa, id_vendaitem, id_opcional, "
                           "unitario_fracao, valor, quantidade) values (1, 1, 100, 1, 1, 5, true, 12.5, 1)");
        // The second row has a type the report has no name for, and a quantity above a thousand:
        // 1234.5 must come out as 1.234,500, with three decimals, while its value 1.5 gets two.
        TestDatabase::Exec("insert into vendaitem_pacote (id, ordem, id_venda, id_empresa, id_item, id_registro, tipo, "
                           "descricao, quantidade, valor) values (1, 1, 100, 1, 1, 77, 'A', 'SEM SAL', 1, 0), "
                           "(2, 2, 100, 1, 1, 78, 'X', 'DESCONHECIDO', 1234.5, 1.5)");
        TestDatabase::Exec("insert into nfce (id, venda, situacao, dthr_emissao, dhrecbto, numero, serie, chave_acesso, "
                           "nprot, cstat, xmotivo, erros, xml, id_empresa) values "
                           "(11, 100, 'AUTORIZADA', '2026-03-10 20:00:01', '2026-03-10 20:00:03', 15, 1, "
                           "'35260312345678000199650010000000151000000150', '135260000000001', 100, "
                           "'Autorizado o uso da NF-e', null, '<nfeProc>\n<NFe/>\n</nfeProc>', 1)");
        // Company 2's kitchen ticket of its own sale 100 is not this sale's.
        TestDatabase::Exec("insert into fila_impressao (id, impressora, venda, status, departamento, descricao, data_insert, "
                           "data_update, estacao, tentativas, porta, erro, conteudo, id_empresa) values "
                           "(21, 1, 100, 'ERRO', 'COZINHA', 'PEDIDO DELIVERY', '2026-03-10 19:00:50', "
                           "'2026-03-10 19:01:10', 'CAIXA01', 3, '192.168.0.50:9100', 'Sem papel', "
                           "'PIZZA GRANDE\nBORDA CATUPIRY\n', 1), "
                           "(22, 1, 100, 'IMPRESSO', 'BAR', 'PEDIDO DA OUTRA', '2026-03-10 19:00:51', "
                           "'2026-03-10 19:01:11', 'CAIXA02', 1, '192.168.0.51:9100', '', 'CHOPP\n', 2)");
        // Company 2's card request of its own sale 100 is not this sale's.
        TestDatabase::Exec("insert into fila_tef (id, venda, status, tipo_transacao, descricao, computador, "
                           "usuario_computador, terminal, rede, codigo_autorizacao, nsu, transacao_id, bandeira, valor, "
                           "data_insert, data_update, msg_usuario, qtde_parcelas, indice_tef, usuario_maquina, id_empresa) "
                           "values (31, 100, 'APROVADA', 'CREDITO', 'Venda 100', 'CAIXA01', 'operador', 'POS-7', 'CIELO', "
                           "'A1B2', '123456', 'TX-9', 'VISA', 1000, '2026-03-10 19:00:55', '2026-03-10 19:01:00', 'APROVADA', "
                           "1, 2, 'maquininha7', 1), "
                           "(32, 100, 'APROVADA', 'CREDITO', 'Venda 100', 'CAIXA02', 'outra', 'POS-9', 'REDE', 'Z9', "
                           "'999999', 'TX-2', 'ELO', 500, '2026-03-10 19:00:56', '2026-03-10 19:01:01', 'APROVADA', "
                           "1, 2, 'maquininha9', 2)");
        // One movement out and one back in. The second has no user and no note, and leaves a
        // negative stock position, so blank texts and "-3,000" are covered too.
        TestDatabase::Exec("insert into movimentoestoque (id, id_empresa, id_material, quantidade, id_usuario, observacao, "
                           "tipo_movimento, data, id_venda, id_vendaitem, posicao_estoque) values "
                           "(61, 1, 31, 1, 2, convert_to('VENDA 100', 'UTF8'), 'S', '2026-03-10 20:00:00', 100, 1, 1234.5), "
                           "(62, 1, 32, 2, null, null, 'E', '2026-03-10 20:00:00', 100, 2, -3)");
        TestDatabase::Exec("insert into composicao (id_composicao, id_empresa, descricao) values (71, 1, 'FARINHA')");
        // The type decides where id_composicao points: for 'I' it is a row of composicao (71,
        // FARINHA), for 'P' it is a material (33, MASSA).
        TestDatabase::Exec("insert into materiais_composicao (id, id_material, id_empresa, quantidade, id_composicao, tipo) "
                           "values (81, 31, 1, 0.3, 71, 'I'), (82, 31, 1, 1, 33, 'P')");
        // Here id_composicao holds the id of a materiais_composicao row, 81 or 82, not that of a
        // composicao row. Movement 92 is inserted before 91, and the pane is expected to start
        // with 91.
        TestDatabase::Exec("insert into movimento_estoque_composicao (id, id_empresa, id_composicao, quantidade, id_usuario, "
                           "observacao, tipo_movimento, data, id_venda, id_vendaitem, posicao_estoque) values "
                           "(92, 1, 81, 0.3, 2, 'FICHA', 'S', '2026-03-10 20:00:00', 100, 1, 10), "
                           "(91, 1, 82, 1, null, null, 'S', '2026-03-10 20:00:00', 100, 1, 5)");
    }
    // Windows opened by a test are closed before the base class takes down what it set up.
    void TearDown() override {
        CloseTopLevels();
        RelatoriosBanco::TearDown();
    }
    // Lines are joined without trimming, so the comparisons below also cover trailing spaces and
    // blank lines.
    static QString texto(const TRastreioVendas& r, TRastreioVendas::Painel p) { return r.Texto(p).join(QLatin1Char('\n')); }
    // Builds the trace of one sale of company 1 in a new object, so no text of an earlier sale can
    // show up in the result. An exception from the build goes through to the caller and the object
    // is lost with it.
    static TRastreioVendas monta(int venda) {
        TRastreioVendas r(1);
        r.MontarLog(venda);
        return r;
    }
    // Inserts sales from hand-written tuples of 25 values, which must follow this column order.
    // The number printed after the channel comes from a different column per channel: ven_025 for
    // a table ('M'), ven_026 for a tab ('C') and ven_029 for delivery ('D') and counter ('B'). The
    // three usu/dat pairs are the audit users and times; the last four columns feed the SAT pane.
    static void venda(const QString& valores) {
        TestDatabase::Exec(QStringLiteral("insert into venda (ven_001, emp_001, sit_001, ven_024, ven_025, ven_026, ven_029, "
                                          "ven_004, ven_009, cli_001, id_caixa_abertura, tipofiscal, usu_001_1, dat_001_1, "
                                          "usu_001_2, dat_001_2, usu_001_3, dat_001_3, terminal_pre_fechamento, "
                                          "b_taxa_entrega, integracao, ven_037, cupom_sat, ven_038, xml) values ") +
                           valores);
    }
};

TEST_F(RastreioVendas, MarketplaceDeliveryOrderWritesEveryPaneAsTheReportDoes) {
    // setDefault acts on the whole process, so it is changed just around the build and set to the
    // C locale before the texts are compared. A date written through this default would have dots,
    // where the expected lines have slashes.
    QLocale::setDefault(QLocale(QLocale::German));  // separators stay Brazilian whatever the station's locale
    // One build fills the ten panes; the checks that follow read them without going back to the
    // database.
    const TRastreioVendas r = monta(100);
    QLocale::setDefault(QLocale::c());
    // The 41-dash rule stands for %1 in the expected texts; arg() replaces all its occurrences at
    // once.
    const QString h41(41, QLatin1Char('-'));
    // The raw text is compared character by character. Labels without a value, such as "Código
    // Recusa", end in a space after the colon, so an editor that strips trailing spaces would
    // break the test. The null head counts are printed as 0, while a null text is left blank. The
    // delivery section sits between the sale and the totals, and b_taxa_entrega true is what makes
    // it say ENTREGA.
    EXPECT_EQ(texto(r, TRastreioVendas::LogVenda).toStdString(), QStringLiteral(R"(TABELAS ENVOLVIDAS
%1
  -> venda
  -> usuarios

INFORMAÇÕES DA VENDA
%1
  Status da Venda.........: 1 - VENDA FINALIZADA
  Nº da Venda ............: 100
  Senha/Pedido............: 42
  Id do Caixa ............: 7
  Tipo Cupom Fiscal.......: NFC-e
  CPF Cupom Fiscal........: 12345678909
  Canal de Venda .........: DELIVERY 42
  Observações.............: SEM CEBOLA
  Data/Hora Abertura .....: 10/03/2026 19:00:00
  Usuário Abertura .......: ADMINISTRADOR
  Terminal Abertura.......: CAIXA01
  N° do Pager Totem.......: 
  Qtde Homens.............: 0
  Qtde Mulheres...........: 0
  Total de Pessoas........: 0
  Data/Hora Finalização...: 10/03/2026 20:00:00
  Usuário Finalização.....: maria
%1


TABELAS ENVOLVIDAS
%1
  -> venda
  -> usuarios
  -> venda_pag_antecipado
  -> formapgto

INFORMAÇÕES DO DELIVERY
%1
  Entrega/Retirada........: ENTREGA
  Origem do Pedido........: IFOOD
  Referência Curta........: 7788
  Status Integração.......: CONCLUDED
  Logística...............: PROPRIA
  Código Recusa...........: 
  Entregador..............: jose
  Data/Hora Pronto........: 10/03/2026 19:30:00

  Pagamentos Integrados: IFOOD
  %1
  CREDIT online | CARTAO CREDITO | 1.000,00
  CASH | DINHEIRO | 87,50
  %1


INFORMAÇÕES DOS TOTALIZADORES
%1
  Descontos...............: 5,00
  Acréscimos..............: 2,50
  Valor Total.............: 1.087,50
  %1)")
                                                          .arg(h41).toStdString());

    // The closing time stays blank although shift 7 has one stored, because its status is 4. The
    // opening amount 1234.5 is printed as 1.234,50.
    EXPECT_EQ(texto(r, TRastreioVendas::Caixa).toStdString(), QStringLiteral(R"(TABELAS ENVOLVIDAS
%1
  -> caixa
  -> usuarios

INFORMAÇÕES DO CAIXA DE RECEBIMENTO
%1
  Id do Caixa ............: 7
  Troco Informado.........: 1.234,50
  Data/Hora Abertura......: 10/03/2026 08:00:00
  Data/Hora Fechamento....: 
  Usuário Abertura........: ADMINISTRADOR
  Terminal Abertura.......: CAIXA01
  Status do Caixa.........: 4 - CAIXA ABERTO
  %1)")
                                                       .arg(h41).toStdString());

    // Each payment ends with a blank line, hence the one before the closing rule. The second line
    // of the note starts at the margin: the text is written as stored and its continuation is not
    // indented.
    EXPECT_EQ(texto(r, TRastreioVendas::Pagamentos).toStdString(), QStringLiteral(R"(TABELAS ENVOLVIDAS
%1
  -> caixaitem
  -> formapgto

INFORMAÇÕES DE PAGAMENTO
%1
  Forma Pagamento.........: CARTAO CREDITO
  Forma Integração IFOOD..: CREDIT
  Forma Integração MUCH...: CRD
  Tipo de Transação.......: VENDA
  Valor Pago..............: 1.000,00
  Id do Caixa.............: 7
  Rede....................: CIELO
  NSU.....................: 123456
  Código Autorização......: A1B2
  Bandeira................: VISA
  Terminal................: CAIXA01
  Pagamento Antecipado....: SIM
  Data/Hora Pagamento.....: 10/03/2026 19:01:00
  Observação..............: pago
no app

  Forma Pagamento.........: DINHEIRO
  Forma Integração IFOOD..: CASH
  Forma Integração MUCH...: 
  Tipo de Transação.......: ESTORNO
  Valor Pago..............: 87,50
  Id do Caixa.............: 7
  Rede....................: 
  NSU.....................: 
  Código Autorização......: 
  Bandeira................: 
  Terminal................: CAIXA01
  Pagamento Antecipado....: NÃO
  Data/Hora Pagamento.....: 10/03/2026 19:02:00
  Observação..............: 

  %1)")
                                                            .arg(h41).toStdString());

    // tipofiscal "NFC-e" is what selects this form of the pane. The XML starts on its own line
    // after the label and keeps its line breaks, and the null error column gives a blank value.
    EXPECT_EQ(texto(r, TRastreioVendas::CupomFiscal).toStdString(), QStringLiteral(R"(TABELAS ENVOLVIDAS
%1
  -> nfce
  -> venda

INFORMAÇÕES DA NFC-E
%1
  Situação NFC-e..........: AUTORIZADA
  Id do Registro..........: 11
  Data do Emissão.........: 10/03/2026 20:00:01
  Data do Recibo..........: 10/03/2026 20:00:03
  Número..................: 15
  Série...................: 1
  Chave de Acesso.........: 35260312345678000199650010000000151000000150
  Protocolo...............: 135260000000001
  Cstat...................: 100
  Motivo..................: Autorizado o uso da NF-e
  Erro....................: 
  *************************************
  XML.....................:
<nfeProc>
<NFe/>
</nfeProc>
  %1)")
                                                             .arg(h41).toStdString());

    // The address, the credit and the registration date are those of customer 50, the sale's
    // cli_001. The credit 1500.5 is written with a thousands point and two decimals.
    EXPECT_EQ(texto(r, TRastreioVendas::Cliente).toStdString(), QStringLiteral(R"(TABELAS ENVOLVIDAS
%1
  -> clientes
  -> usuarios

INFORMAÇÕES DO CLIENTE
%1
  ID Cliente..............: 50
  Cliente.................: ANA CLIENTE
  CPF/CNPJ................: 12345678909
  Rua.....................: RUA DAS FLORES
  Número..................: 10
  Bairro..................: CENTRO
  Cidade..................: SAO PAULO
  SP......................: SP
  Complemento.............: AP 2
  Crédito Disponível......: 1.500,50
  Data/Hora Cadastro......: 02/01/2025 03:04:05
  %1)")
                                                         .arg(h41).toStdString());

    // Rules inside an item are indented by four more spaces and stand for %2 in the expected text.
    const QString h4 = QStringLiteral("    ") + h41;
    // Blocks appear just where the item has data for them. Items 2 and 3 have no promotion, add-on
    // or package block; item 3 reads CANCELADO for status 3 but has no cancellation block, since
    // it has no cancelling user. Nulls differ by kind: blank for texts, 0,00 for amounts,
    // 30/12/1899 00:00:00 for the order time. The total is the stored ite_005, so item 1 shows
    // 1.000,00 beside a surcharge of 12,50.
    EXPECT_EQ(texto(r, TRastreioVendas::ItensVenda).toStdString(), QStringLiteral(R"(TABELAS ENVOLVIDAS
%1
  -> vendaitem
  -> usuarios
  -> materiais
  -> opcional
  -> vendaitemopcional
  -> vendaitem_pacote

INFORMAÇÕES DOS ITENS
%1
  ITEM #1
    1,000x - PIZZA GRANDE

    Detalhes
%2
    -> Id do Item........: #1
    -> Status do Item....: ATIVO
    -> Data/Hora Pedido..: 10/03/2026 19:00:30
    -> Responsável.......: 2 - maria
    -> Observações.......: BEM PASSADA
    -> Descrição Integr..: Pizza G
    -> Tamanho...........: G
    -> Fracionamento.....: 0
    -> Id Produto........: #31
    -> Código do Produto.: #0031
    -> Origem do Pedido..: COMPUTADOR
    -> Impressora........: 2
    -> Desc. Impressora..: Analisar Logs ESCPOS

    Detalhes Promoção
%2
    -> Id Promoção.......: #9
    -> Valor sem Promoção: 1.100,00

    Opcionais do Item
%2
    -> Id Opcional.......: #5
    -> Opcional..........: BORDA CATUPIRY
    -> Qtde..............: 1,000
    -> Valor do Opcional.: 12,50
    -> Ordem.............: 1
    -> Unitário Fração...: SIM


    Pacotes do Item
%2
    -> Tipo..............: A - OBSERVAÇÃO
    -> Código............: #77
    -> Descricao.........: SEM SAL
    -> Qtde..............: 1,000
    -> Valor.............: 0,00
    -> Ordem.............: 1

    -> Tipo..............: NÃO DEFINIDO
    -> Código............: #78
    -> Descricao.........: DESCONHECIDO
    -> Qtde..............: 1.234,500
    -> Valor.............: 1,50
    -> Ordem.............: 2


    Totalizadores do Item
%2
    -> Valor de Custo....: 300,00
    -> Valor Unitário....: 1.000,00
    -> Valor Acréscimo...: 12,50
    -> Valor Desconto....: 0,00
    -> Valor Total.......: 1.000,00

  ITEM #2
    2,000x - REFRIGERANTE

    Detalhes
%2
    -> Id do Item........: #2
    -> Status do Item....: CANCELADO
    -> Data/Hora Pedido..: 10/03/2026 19:00:40
    -> Responsável.......: 2 - maria
    -> Observações.......: 
    -> Descrição Integr..: 
    -> Tamanho...........: 
    -> Fracionamento.....: 
    -> Id Produto........: #32
    -> Código do Produto.: #0032
    -> Origem do Pedido..: MOBILE
    -> Impressora........: 3
    -> Desc. Impressora..: Analisar Logs ESCPOS

    Detalhes do Cancelamento
%2
    -> Responsável Canc..: 1 - admin
    -> Hora Canc.........: 19:10

    Justificativas Controladas
%2
    -> Id Justificativa..: #4
    -> Justificativa.....: CLIENTE DESISTIU

    Totalizadores do Item
%2
    -> Valor de Custo....: 2,00
    -> Valor Unitário....: 5,00
    -> Valor Acréscimo...: 0,00
    -> Valor Desconto....: 0,00
    -> Valor Total.......: 10,00

  ITEM #3
    1,500x - MASSA

    Detalhes
%2
    -> Id do Item........: #3
    -> Status do Item....: CANCELADO
    -> Data/Hora Pedido..: 30/12/1899 00:00:00
    -> Responsável.......: 2 - maria
    -> Observações.......: 
    -> Descrição Integr..: 
    -> Tamanho...........: 
    -> Fracionamento.....: 
    -> Id Produto........: #33
    -> Código do Produto.: #0033
    -> Origem do Pedido..: 
    -> Impressora........: 
    -> Desc. Impressora..: Analisar Logs ESCPOS

    Totalizadores do Item
%2
    -> Valor de Custo....: 0,00
    -> Valor Unitário....: 10,00
    -> Valor Acréscimo...: 0,00
    -> Valor Desconto....: 0,00
    -> Valor Total.......: 15,00

  %1)")
                                                            .arg(h41, h4).toStdString());

    // Type 'S' is written as SAÍDA and 'E' as ESTORNO. Quantities and positions have three
    // decimals, and the movement date is printed without the 20:00 that is stored with it.
    EXPECT_EQ(texto(r, TRastreioVendas::EstoqueProdutos).toStdString(), QStringLiteral(R"(TABELAS ENVOLVIDAS
%1
  -> movimentoestoque
  -> usuarios
  -> materiais

INFORMAÇÕES DAS MOVIMENTAÇÕES DE ESTOQUE PRODUTOS
%1
  Id Movimento............: #61
  Produto Movimentado.....: PIZZA GRANDE
  Tipo Movimentação.......: SAÍDA
  Qtde Movimentada........: 1,000
  Usuário Responsável.....: MARIA SILVA
  Data Movimentação.......: 10/03/2026
  Observações.............: VENDA 100
  Posição do Estoque......: 1.234,500
  Item da Venda...........: 1

  Id Movimento............: #62
  Produto Movimentado.....: REFRIGERANTE
  Tipo Movimentação.......: ESTORNO
  Qtde Movimentada........: 2,000
  Usuário Responsável.....: 
  Data Movimentação.......: 10/03/2026
  Observações.............: 
  Posição do Estoque......: -3,000
  Item da Venda...........: 2

  %1)")
                                                                 .arg(h41).toStdString());

    // Movement 91 comes first although it was inserted last. Its composition is of type 'P', so
    // its name comes from the materials; 92 is of type 'I' and takes its name from composicao. The
    // bare arrow ending the table list is part of the text compared.
    EXPECT_EQ(texto(r, TRastreioVendas::EstoqueIngredientes).toStdString(), QStringLiteral(R"(TABELAS ENVOLVIDAS
%1
  -> movimento_estoque_composicao
  -> materiais_composicao
  -> usuarios
  -> materiais
  -> composicao
  -> 

INFORMAÇÕES DAS MOVIMENTAÇÕES DE ESTOQUE INGREDIENTES
%1
  Id Movimento............: #91
  Tipo Composição.........: PRODUTO
  Ingrediente Movimentado.: MASSA
  Tipo Movimentação.......: SAÍDA
  Qtde Movimentada........: 1,000
  Usuário Responsável.....: 
  Data Movimentação.......: 10/03/2026
  Observações.............: 
  Posição do Estoque......: 5,000
  Item da Venda...........: 1

  Id Movimento............: #92
  Tipo Composição.........: INGREDIENTE
  Ingrediente Movimentado.: FARINHA
  Tipo Movimentação.......: SAÍDA
  Qtde Movimentada........: 0,300
  Usuário Responsável.....: MARIA SILVA
  Data Movimentação.......: 10/03/2026
  Observações.............: FICHA
  Posição do Estoque......: 10,000
  Item da Venda...........: 1

  %1)")
                                                                     .arg(h41).toStdString());

    // The stored content ends in a line break, which gives one blank line, and the end of the
    // entry gives the second. Since the whole pane is compared, the ticket of company 2 for the
    // same sale number would show up as a difference.
    EXPECT_EQ(texto(r, TRastreioVendas::LogEscPos).toStdString(), QStringLiteral(R"(TABELAS ENVOLVIDAS
%1
  -> fila_impressao
  -> usuarios
  -> 

INFORMAÇÕES LOGS DE IMPRESSÃO ESCPOS
%1
  Status Impressão........: ERRO
  Departamento............: COZINHA
  Descrição...............: PEDIDO DELIVERY
  Data Cadastro...........: 10/03/2026 19:00:50
  Data Atualização........: 10/03/2026 19:01:10
  Estação.................: CAIXA01
  Tentativas..............: 3
  Porta Impressão.........: 192.168.0.50:9100
  Erros...................: Sem papel
  Conteúdo................: PIZZA GRANDE
BORDA CATUPIRY


  %1)")
                                                           .arg(h41).toStdString());

    // This pane is checked by its head, a few lines and its end instead of as a whole, so a
    // changed label between them would pass unless it is in the list below.
    const QString tef = texto(r, TRastreioVendas::LogPontoTEF);
    // The head must run straight into request 31, so nothing may be written between the section
    // title and the first entry.
    EXPECT_TRUE(tef.startsWith(QStringLiteral("TABELAS ENVOLVIDAS\n%1\n  -> fila_tef\n  -> usuarios\n  -> \n\n"
                                              "INFORMAÇÕES DO PontoTEF\n%1\n  Id Registro.............: #31\n")
                                   .arg(h41)))
        << tef.toStdString();
    for (const char* l : {"  Usuário Estação.........: operador", "  Terminal (Máquina)......: POS-7",
                          "  Usuário Terminal........: maquininha7", "  Valor Pago..............: 1.000,00",
                          "  Data/Hora Atualização...: 10/03/2026 19:01:00", "  Indíce TEF..............: 2"})
        EXPECT_TRUE(temLinha(tef, QString::fromUtf8(l))) << l;
    EXPECT_FALSE(tef.contains(QStringLiteral("maquininha9"))) << "company 2's request of its sale 100";
    // The entry's blank line and then the indented rule: the pane was written to its end.
    EXPECT_TRUE(tef.endsWith(QStringLiteral("\n\n  ") + h41));
}

// The closing lines of the sale section: by status, channel and which audit dates are set.
TEST_F(RastreioVendas, ClosingLinesFollowStatusChannelAndAuditDates) {
    // number, status, channel, shift, tipofiscal, audit pairs
    venda(QStringLiteral(
        "(201, 1, 2, 'M', 5, null, null, '2026-03-10 12:00', 30, null, 7, '', 1, null, 2, '2026-03-10 12:30', 3, "
        "'2026-03-10 12:40', 'TAB01', false, null, null, null, null, null), "
        "(202, 1, 2, 'M', 5, null, null, '2026-03-10 12:00', 30, null, 7, '', 1, null, 2, null, 3, null, null, false, "
        "null, null, null, null, null), "
        "(203, 1, 1, 'C', null, 9, null, '2026-03-10 12:00', 30, null, 7, '', 1, '2026-03-10 12:00', 2, "
        "'2026-03-10 13:00', null, null, 'TAB02', false, null, null, null, null, null), "
        "(204, 1, 1, 'M', 6, null, null, '2026-03-10 12:00', 30, null, 7, '', 1, '2026-03-10 12:00', 2, "
        "'2026-03-10 13:00', 3, '2026-03-10 13:30', 'TAB03', false, null, null, null, null, null), "
        "(205, 1, 1, 'B', null, null, 12, '2026-03-10 12:00', 30, null, 7, '', 1, '2026-03-10 12:00', null, null, 3, "
        "'2026-03-10 14:00', null, false, null, null, null, null, null), "
        "(206, 1, 13, 'P', null, null, null, '2026-03-10 12:00', 30, null, 7, '', 1, '2026-03-10 12:00', 2, "
        "'2026-03-10 13:00', null, null, null, false, null, null, null, null, null)"));
    // A sale with the full lines its pane must have and the label beginnings it must not have. The
    // absent ones carry no value, so the label is refused whatever follows it.
    struct Caso {
        int venda;
        QStringList esperadas;
        QStringList ausentes;
    };
    // Dates and status decide together. Cancelled 201 takes its cancellation from the second audit
    // pair (12:30, maria), though the third is set too; 202 has no dates and gets no cancellation
    // line. With the second pair alone, 203 reads it as the closing; with both, 204 reads the
    // second as the pre-bill (13:00) and the third as the closing (13:30). 205 has just the third,
    // which is its closing. 206 is paused, so its second date gives no closing line.
    const QList<Caso> casos = {
        {201, {"  Canal de Venda .........: MESA 5", "  Terminal Pré-Conta......: TAB01",
               "  Data/Hora Cancelamento..: 10/03/2026 12:30:00", "  Usuário Cancelamento....: maria"},
         {"  Data/Hora Finalização...: "}},
        {202, {"  Status da Venda.........: 2 - VENDA CANCELADA"}, {"  Data/Hora Cancelamento..: "}},
        {203, {"  Canal de Venda .........: COMANDA 9", "  Data/Hora Finalização...: 10/03/2026 13:00:00",
               "  Usuário Finalização.....: maria"},
         {"  Data/Hora Pré-Conta.....: "}},
        {204, {"  Data/Hora Pré-Conta.....: 10/03/2026 13:00:00", "  Usuário Pré-Conta.......: maria",
               "  Data/Hora Finalização...: 10/03/2026 13:30:00", "  Usuário Finalização.....: jose"},
         {}},
        {205, {"  Canal de Venda .........: BALCÃO 12", "  Data/Hora Finalização...: 10/03/2026 14:00:00",
               "  Usuário Finalização.....: jose"},
         {"  Terminal Pré-Conta......: "}},
        {206, {"  Status da Venda.........: 13 - VENDA PAUSADA", "  Canal de Venda .........: PDV"},
         {"  Data/Hora Finalização...: ", "  Terminal Pré-Conta......: "}},
    };
    for (const Caso& c : casos) {
        // Adds the sale number to a failure message; the assertions in the loop are the same for
        // the six sales.
        SCOPED_TRACE(c.venda);
        const QString t = texto(monta(c.venda), TRastreioVendas::LogVenda);
        for (const QString& l : c.esperadas) EXPECT_TRUE(temLinha(t, l)) << l.toStdString() << "\n" << t.toStdString();
        for (const QString& l : c.ausentes) EXPECT_FALSE(t.contains(l)) << l.toStdString();
        // Whichever optional lines were left out, the section must still finish with its rule.
        EXPECT_TRUE(t.endsWith(QStringLiteral("\n  ") + QString(41, QLatin1Char('-'))));
        // The six sales are table, tab, counter or PDV ones, none of channel 'D', so the delivery
        // section must be left out as a whole and not written with blanks.
        EXPECT_FALSE(t.contains(QStringLiteral("INFORMAÇÕES DO DELIVERY")));
    }
}

// Two behaviours are told apart here: panes that keep their headings with blank or zero values,
// and panes that stay entirely empty. A caller that shows them has to cope with both.
TEST_F(RastreioVendas, MissingRowsGiveEmptyValuesZeroDatesAndEmptyPanes) {
    // 301: no shift, an unknown customer, no fiscal kind; 302: NFC-e without its row; 303: SAT;
    // 304: a pick-up order typed at the counter.
    venda(QStringLiteral(
        "(301, 1, 1, 'B', null, null, 3, '2026-03-10 12:00', 30, 999, null, '', 1, null, null, null, null, null, null, "
        "false, null, null, null, null, null), "
        "(302, 1, 1, 'P', null, null, null, '2026-03-10 12:00', 30, null, 7, 'NFC-e', 1, null, null, null, null, null, "
        "null, false, null, null, null, null, null), "
        "(303, 1, 1, 'P', null, null, null, '2026-03-10 12:00', 30, null, 7, 'SAT', 1, null, null, null, null, null, "
        "null, false, null, '2026-03-10 12:05:06', 4321, 'CFe35260312345678000199590000000000001234567890', "
        "'<CFe>\n<infCFe/>\n</CFe>'), "
        "(304, 1, 1, 'D', null, null, 8, '2026-03-10 12:00', 30, null, 7, '', 1, null, null, null, null, null, null, "
        "false, '', null, null, null, null)"));
    const QString h41(41, QLatin1Char('-'));
    const TRastreioVendas semCaixa = monta(301);
    // Without a shift the labels are still written: the number and the texts are blank, the amount
    // is 0,00 and the opening time is 30/12/1899 00:00:00, the zero of the date type. The closing
    // time is blank and not a zero date, as for an open shift.
    EXPECT_EQ(texto(semCaixa, TRastreioVendas::Caixa).toStdString(), QStringLiteral(R"(TABELAS ENVOLVIDAS
%1
  -> caixa
  -> usuarios

INFORMAÇÕES DO CAIXA DE RECEBIMENTO
%1
  Id do Caixa ............: 
  Troco Informado.........: 0,00
  Data/Hora Abertura......: 30/12/1899 00:00:00
  Data/Hora Fechamento....: 
  Usuário Abertura........: 
  Terminal Abertura.......: 
  Status do Caixa.........: 
  %1)")
                                                              .arg(h41).toStdString());
    // Customer 999 has no row, so this pane does not even get its table list.
    EXPECT_TRUE(texto(semCaixa, TRastreioVendas::Cliente).isEmpty());
    EXPECT_TRUE(texto(semCaixa, TRastreioVendas::CupomFiscal).isEmpty());
    // Without payments the headings remain, and the closing rule follows the title's rule
    // directly.
    EXPECT_EQ(texto(semCaixa, TRastreioVendas::Pagamentos).toStdString(),
              QStringLiteral("TABELAS ENVOLVIDAS\n%1\n  -> caixaitem\n  -> formapgto\n\nINFORMAÇÕES DE PAGAMENTO\n%1\n  %1")
                  .arg(h41).toStdString());
    // The closed shift writes its closing time.
    TestDatabase::Exec("update venda set id_caixa_abertura = 8 where ven_001 = 301");
    // The sale now points to shift 8. A trace keeps the text of its own build, so the change is
    // seen just by building again.
    const QString fechado = texto(monta(301), TRastreioVendas::Caixa);
    EXPECT_TRUE(temLinha(fechado, QStringLiteral("  Data/Hora Fechamento....: 09/03/2026 23:30:00")));
    EXPECT_TRUE(temLinha(fechado, QStringLiteral("  Status do Caixa.........: 1 - CAIXA FECHADO")));

    // The sale's fiscal kind opens the NFC-e section, not the existence of an nfce row, so sale
    // 302 gets the headings with nothing between the rules.
    EXPECT_EQ(texto(monta(302), TRastreioVendas::CupomFiscal).toStdString(),
              QStringLiteral("TABELAS ENVOLVIDAS\n%1\n  -> nfce\n  -> venda\n\nINFORMAÇÕES DA NFC-E\n%1\n  %1").arg(h41).toStdString());
    // The SAT pane is built from the sale's own columns (ven_037, cupom_sat, ven_038 and xml), and
    // it starts at the section title, without the list of tables the NFC-e form has.
    EXPECT_EQ(texto(monta(303), TRastreioVendas::CupomFiscal).toStdString(), QStringLiteral(R"(INFORMAÇÕES DO SAT
%1
  Data da Emissão.........: 10/03/2026 12:05:06
  Número..................: 4321
  Chave de Acesso.........: CFe35260312345678000199590000000000001234567890
  XML.....................:
<CFe>
<infCFe/>
</CFe>
  %1)")
                                                                         .arg(h41).toStdString());
    // b_taxa_entrega false turns the delivery section into a pick-up, where sale 100 had ENTREGA.
    // The courier, the ready time and the integrated payments must then be left out together with
    // their labels.
    const QString retirada = texto(monta(304), TRastreioVendas::LogVenda);
    EXPECT_TRUE(temLinha(retirada, QStringLiteral("  Entrega/Retirada........: RETIRADA")));
    EXPECT_TRUE(temLinha(retirada, QStringLiteral("  Origem do Pedido........: ZUNFO")));
    EXPECT_FALSE(retirada.contains(QStringLiteral("Entregador")));
    EXPECT_FALSE(retirada.contains(QStringLiteral("Pagamentos Integrados")));
    EXPECT_FALSE(retirada.contains(QStringLiteral("Data/Hora Pronto")));
}

TEST_F(RastreioVendas, AFailingQueryStopsTheBuildAndKeepsWhatWasWritten) {
    // Renaming a table the items pane reads makes a real query fail in the middle of the build,
    // after some panes have been written.
    TestDatabase::Exec("alter table opcional rename to opcional_fora");
    // Gives the table its name back when the test is left, also through an exception. Without it
    // SetUp of the next test would fail, as it truncates opcional by that name.
    struct Volta {
        ~Volta() { TestDatabase::Exec("alter table opcional_fora rename to opcional"); }
    } volta;
    // monta() is no use here: the exception would leave it before it returns, and the partly
    // written panes checked below would be lost with its local object.
    TRastreioVendas r(1);
    try {
        r.MontarLog(100);
        // Reached just when no exception came, which would mean that the error had been swallowed.
        ADD_FAILURE() << "the build went on";
    } catch (const std::exception& e) {
        // The prefix names the step that failed. What follows it is not compared, as it would tie
        // the test to the wording of the error.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("[ERRO AO CONSULTAR OPCIONAL] "))) << e.what();
    }
    // Everything before the items stays; the items stop at the first line's add-ons; nothing after.
    EXPECT_TRUE(texto(r, TRastreioVendas::CupomFiscal).contains(QStringLiteral("AUTORIZADA")));
    // Fiscal receipt and payments are complete, which places both ahead of the items in the build.
    EXPECT_TRUE(texto(r, TRastreioVendas::Pagamentos).contains(QStringLiteral("CARTAO CREDITO")));
    // Item 1 is cut short: its promotion block comes before the add-ons, so it is there, and the
    // add-on query then stops the build before item 2 begins.
    const QString itens = texto(r, TRastreioVendas::ItensVenda);
    EXPECT_TRUE(itens.contains(QStringLiteral("Detalhes Promoção")));
    EXPECT_FALSE(itens.contains(QStringLiteral("ITEM #2")));
    // Stock and TEF come after the items, so they stay empty instead of being filled in spite of
    // the failure.
    EXPECT_TRUE(texto(r, TRastreioVendas::EstoqueProdutos).isEmpty());
    EXPECT_TRUE(texto(r, TRastreioVendas::LogPontoTEF).isEmpty());
}

TEST_F(RastreioVendas, SaleListKeepsBothDaysLabelsChannelsAndColoursRows) {
    // The sales sit on the edges of the period 10 to 11 March: 401 in the last second of the 11th,
    // 402 at its midnight, 403 at midnight of the 12th, already outside. 404 lies within the
    // period but belongs to company 2.
    venda(QStringLiteral(
        "(401, 1, 2, 'M', 5, null, null, '2026-03-11 23:59:59', 10, null, 7, '', 1, null, null, null, null, null, null, "
        "false, null, null, null, null, null), "
        "(402, 1, 21, 'C', null, 9, null, '2026-03-11 00:00:00', 20, null, 7, '', 1, null, null, null, null, null, null, "
        "false, null, null, null, null, null), "
        "(403, 1, 0, 'X', null, null, null, '2026-03-12 00:00:00', 20, null, 7, '', 1, null, null, null, null, null, "
        "null, false, null, null, null, null, null), "
        "(404, 2, 1, 'P', null, null, null, '2026-03-11 10:00:00', 20, null, 7, '', 1, null, null, null, null, null, "
        "null, false, null, null, null, null, null)"));
    // Both end dates are whole days, so 401 at 23:59:59 is included. The list follows the sale
    // number and not the time: 401 comes before 402 although it was opened almost a day later.
    const QList<TVendaRastreio> l = TRastreioVendas(1).FiltrarVendas(QDate(2026, 3, 10), QDate(2026, 3, 11));
    QStringList vistas;
    for (const TVendaRastreio& v : l) vistas << QStringLiteral("%1 %2").arg(v.numero).arg(v.canal);
    EXPECT_EQ(vistas, (QStringList{"100 DELIVERY 42", "401 MESA 5", "402 COMANDA 9"}));
    // The 12th taken alone gives sale 403, whose channel letter 'X' has no name of its own and is
    // labelled "Outro". first() needs a list that is not empty, so this also relies on 403 being
    // found.
    EXPECT_EQ(TRastreioVendas(1).FiltrarVendas(QDate(2026, 3, 12), QDate(2026, 3, 12)).first().canal,
              QStringLiteral("Outro"));

    // Created before the form, so it outlives it, and it keeps the title and text of the last
    // dialog for the checks on the refused period.
    ScriptedResponder dialogs;
    dialogs.AllowNotices();
    TfrmRastreioVendas f;
    // Called directly, as the form is not shown in this test.
    f.FormShow();
    f.dtpInicial->setDate(QDate(2026, 3, 10));
    f.dtpFinal->setDate(QDate(2026, 3, 11));
    // No search is triggered by hand: changing the dates is enough to fill the grid. The check is
    // fatal because the cells read next would be null pointers if the rows were not there.
    ASSERT_EQ(f.cxGrid1->rowCount(), 3);
    // The rows are in the order of the list above: row 1 is sale 401 with status 2, row 2 is sale
    // 402 with status 21.
    EXPECT_EQ(f.cxGrid1->item(1, 0)->background().color(), QColor(0xFF, 0x9D, 0x9D));  // cancelled
    EXPECT_EQ(f.cxGrid1->item(2, 0)->background().color(), QColor(0x6C, 0xB3, 0xFF));  // pre-closed
    EXPECT_EQ(f.cxGrid1->item(0, 3)->text(), QStringLiteral("R$ 1.087,50"));
    // An invalid QColor stands for "no colour", so a status without one of its own leaves the
    // first half of the pair unset.
    EXPECT_FALSE(TfrmRastreioVendas::CorStatus(3).first.isValid());
    EXPECT_EQ(TfrmRastreioVendas::CorStatus(10).second, QColor(Qt::white));

    // A start after the end is refused and the list stays.
    f.dtpInicial->setDate(QDate(2026, 3, 12));
    // Setting the start to the 12th, with the end still on the 11th, is itself what raises the
    // message.
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Data Inicial deve ser menor ou igual à Data Final !"));
    // The three rows are those of the last accepted period; the refused dates neither clear nor
    // reload the grid.
    EXPECT_EQ(f.cxGrid1->rowCount(), 3);

    // A click on row 0 builds the trace of sale 100 and fills the text boxes. They are indexed by
    // the same enumeration as the panes of the trace, so a new pane has to keep the two in step.
    f.cxGrid1DBTableView1CellClick(0);
    EXPECT_TRUE(f.mmLogVenda()->toPlainText().contains(QStringLiteral("  Canal de Venda .........: DELIVERY 42")));
    EXPECT_TRUE(f.paineis[TRastreioVendas::LogPontoTEF]->toPlainText().contains(QStringLiteral("maquininha7")));
    EXPECT_TRUE(f.paineis[TRastreioVendas::LogPontoTEF]->isReadOnly());
}

}  // namespace
}  // namespace zunfo::test

// The marketplace order writer against the real database: the code rules, one order into
// exactly one sale (twice delivered, two stations at once), tabs and table orders, customers,
// lines with add-ons and package parts, payments, and nothing left by a failure mid-order.
#include "core/Conexao.Adaptadores.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "marketplace/Helper.StrIntegracao.h"
#include "marketplace/Integracao.CRUD.h"
#include "MarketplaceTeste.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Integracao;
using namespace zunfo::Integracao::Campos;
using zunfo::test::TestDatabase;

namespace {

using H = THelperStrIntegracao;

// Each row gives one code and what each classifier must answer for it. The rows fix the less
// obvious edges: blanks and lower case are accepted in a product code, "12P" is a product with a
// size while "PC12" has a size but is no product, and "AB3" is an add-on with a size while "ag3"
// is one without.
TEST(CodigosExternos, ClassificacaoDosCodigos) {
    struct Caso {
        const char* codigo;
        // The rows fill these fields by position, so a flag added or moved here shifts the values
        // of every row below.
        bool produto, combo, opcional, modelo, adicional, comTamanho, possuiTamanho, ehTamanho, modeloCombo;
        // "M" is also the answer for codes that carry no size, so an "M" here does not mean that a
        // size was read; possuiTamanho and ehTamanho tell the two apart.
        const char* tamanho;
    };
    const Caso casos[] = {
        {"p12", true, false, false, false, false, false, false, false, false, "M"},
        {"12P", true, false, false, false, false, false, true, false, false, "P"},
        {" P 12 ", true, false, false, false, false, false, true, false, false, "P"},
        {"PC12", false, false, false, false, false, false, true, false, false, "P"},
        {"X5", false, false, false, false, false, false, false, false, false, "M"},
        {"AB3", false, false, false, false, true, true, true, false, false, "P"},
        {"A3", false, false, false, false, true, false, false, false, false, "M"},
        {"ag3", false, false, false, false, true, false, false, false, false, "M"},
        {"TC5", false, false, false, true, false, false, false, false, true, "M"},
        {"TGG10", false, false, false, true, false, false, true, false, false, "GG"},
        {"G", false, false, false, false, false, false, false, true, false, "G"},
        {"C7", false, true, false, false, false, false, false, false, false, "M"},
        {"O7", false, false, true, false, false, false, false, false, false, "M"},
    };
    for (const Caso& c : casos) {
        const QString s = QString::fromLatin1(c.codigo);
        // The checks in this loop don't name the code under test, so the trace puts it into any
        // failure they report.
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(H::IsProduto(s), c.produto);
        EXPECT_EQ(H::IsCombo(s), c.combo);
        EXPECT_EQ(H::IsOpcional(s), c.opcional);
        EXPECT_EQ(H::IsTemplate(s), c.modelo);
        EXPECT_EQ(H::IsAdicional(s), c.adicional);
        EXPECT_EQ(H::IsAdicionalComTamanho(s), c.comTamanho);
        EXPECT_EQ(H::IsPossuiTamanho(s), c.possuiTamanho);
        EXPECT_EQ(H::IsTamanho(s), c.ehTamanho);
        EXPECT_EQ(H::IsTemplateCombo(s), c.modeloCombo);
        EXPECT_EQ(H::ToTamanho(s), QString::fromLatin1(c.tamanho));
    }
    EXPECT_EQ(H::SomenteNumeros(QStringLiteral("  p12 ")), QStringLiteral("12"));
    // Three hundred digits fit no integer type, so the digits have to be taken as text. A
    // conversion to a number on the way would lose them.
    EXPECT_EQ(H::SomenteNumeros(QString(300, QLatin1Char('7')) + QStringLiteral("P")), QString(300, QLatin1Char('7')));
    EXPECT_TRUE(H::IsProduto(QString(300, QLatin1Char('7')) + QStringLiteral("P")));
    // A blank separates parts just as the given character does, so "1_2 3" gives three parts and
    // not two. The next check shows the exception: text in double quotes stays whole and loses its
    // quotes.
    EXPECT_EQ(H::Separar(QStringLiteral("1_2 3"), QLatin1Char('_')),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(H::Separar(QStringLiteral("\"a b\"_c"), QLatin1Char('_')), (QStringList{QStringLiteral("a b"), QStringLiteral("c")}));
    // Two equal values choose the third argument; the fourth is for values that differ.
    EXPECT_EQ(H::SeIgual(QString(), QString(), QStringLiteral("(N/C)"), QStringLiteral("x")), QStringLiteral("(N/C)"));
    // Besides filling the placeholder, the result loses the blanks around the template.
    EXPECT_EQ(H::Substituir(QStringLiteral(" /orders/{id} "), QStringLiteral("{id}"), QStringLiteral("9")),
              QStringLiteral("/orders/9"));
}

// With a setting of 1 or 3, the short codes lose their letters and leading zeros and are then
// padded to one digit more than the setting: "0012" with 1 becomes "12", "5" with 3 becomes
// "0005". A number already longer than that is not cut, as "12345" with 1 shows.
TEST(CodigosExternos, AjusteDosDigitos) {
    struct Caso {
        const char* codigo;
        // Not simply a count of zeros to add: 0 leaves "P012" untouched, letter included, -1
        // leaves "5" as it is, and 9 takes the digits alone and keeps their own zeros, "P012" to
        // "012".
        int zeros;
        const char* esperado;
    };
    const Caso casos[] = {{"0012", 1, "12"},  {"0012", 3, "0012"}, {"5", 3, "0005"},   {"5", -1, "5"},
                          {"7", 1, "07"},     {"12345", 1, "12345"}, {"P012", 0, "P012"}, {"P012", 9, "012"},
                          {"P0", 1, "00"},    {"P000", 3, "0000"},
                          // Nothing to adjust: looked up as it came, never a failure of the whole order.
                          {"ABC", 2, "ABC"},  {"", 1, ""},         {" ", 3, " "},
                          // Longer than any integer (a bar code): the same digits, zeros before them dropped.
                          {"P7891234567895", 1, "7891234567895"}, {"P0007891234567895", 3, "7891234567895"},
                          {"99999999999999999999", 2, "99999999999999999999"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TIntegracaoCRUD::doAjustaCodigo(QString::fromLatin1(c.codigo), c.zeros), QString::fromLatin1(c.esperado))
            << c.codigo << " " << c.zeros;
}

// ---- against the database ----

iConexaoPtr novaConexao() { return test::NovaConexaoTeste(); }

// For queries whose single value is a number. QVariant::toInt gives 0 for a value it can't
// convert, so this doesn't suit text results.
int contagem(const QString& sql) { return TestDatabase::Scalar(sql).toInt(); }

// Every test starts from the same small set of rows: till 7 opened by user 5, products 1 and 2,
// add-on 7 and payment ways 1 to 3. The expected strings in the tests spell out these keys, so a
// change to a row here has to be carried through them.
class Gravacao : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        // Rows left by a run that was cut short would clash with the fixed keys inserted below, so
        // the tables are emptied before the test as well as after it.
        limpa();
        // Situation 4 is what the writer accepts as an open till; SemCaixaAbertoNadaEGravado sets
        // 1 to get a refusal. Keys 7 and 5 come back in IdCaixaAberto and IdUsuarioCaixa.
        TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_situacao, id_usuario) "
                           "VALUES (7, 1, localtimestamp, localtime, 4, 5)");
        TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (3, 1, 'PIZZAS')");
        // The two products differ on purpose. The mat_021 values 2 and 1 and the size flags
        // reappear on the sale lines, and '005' keeps leading zeros so that the code adjustment
        // has something to match.
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_021, b_venda_tamanho) VALUES "
                           "(1, 1, 'PIZZA', '12', 2, true), (2, 1, 'SUCO', '005', 1, false)");
        TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao) VALUES (7, 'BORDA')");
        // PIX has no platform code, so an order can reach it only by its number, 3. The other two
        // can be found by the text in the ifood column.
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, ifood) VALUES "
                           "(1, 1, 'DINHEIRO', 1, 'DIN'), (2, 1, 'CREDITO', 3, 'CREDIT'), (3, 1, 'PIX', 17, NULL)");
    }
    void TearDown() override {
        // googletest calls TearDown even when SetUp failed or skipped the test, so without this
        // check the statements below would run with no database to receive them.
        if (!TestDatabase::Available()) return;
        // FalhaNoMeioNaoDeixaNada adds this constraint to each of these tables in turn. If it
        // stops halfway, the constraint would stay and make later tests fail. A table added to
        // that test belongs in this list too.
        for (const char* t : {"vendaitem", "vendaitemopcional", "vendaitem_pacote", "venda_pag_antecipado",
                              "integracao_referencia_mesa", "agendamento_item"})
            TestDatabase::Exec(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS ck_teste_falha").arg(QLatin1String(t)));
        // While this rule exists no default product can be inserted, so one left behind would
        // break every later test that needs that row.
        TestDatabase::Exec("DROP RULE IF EXISTS sem_produto_padrao ON materiais");
        limpa();
    }
    // Also called in the middle of tests that need a second clean start. The table empresas is not
    // in the list, so a test that changes it has to clear it itself.
    static void limpa() {
        TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote", "venda_pag_antecipado",
                                "clientes", "materiais", "categoria", "opcional", "formapgto", "caixa", "agendamento",
                                "agendamento_item", "agendamento_opcional", "agendamento_pagamento",
                                "integracao_referencia_mesa", "integracao_erro", "integracao_forma_pagamento"});
    }

    // Builds one complete delivery order: two lines, an add-on and a package part on the first
    // line, a customer and one prepaid payment. The defaults repeat, so two plain calls give the
    // same order delivered twice; a test that wants separate orders must pass another reference or
    // platform.
    static std::unique_ptr<TPedido> pedido(const QString& ref = QStringLiteral("ref-1"), const QString& integracao = QStringLiteral("IFOOD")) {
        auto p = TPedido::New();
        p->Referencia = ref;
        // The error record in integracao_erro shows this short number, whereas venda.referencia
        // holds the full Referencia.
        p->ReferenciaCurta = QStringLiteral("1234");
        p->TipoIntegracao = integracao;
        p->Status = QStringLiteral("PLACED");
        p->DataHoraPedido = QDateTime::currentDateTime();
        // Deliberately not the sum of the parts: 40 + 2 x 6 + 5 for the add-on + 6.5 delivery - 2
        // discount is 61.5. A sale stored with 64.5 therefore shows that the total was taken from
        // the order and not worked out again.
        p->Total = 64.5;
        p->TaxaEntrega = 6.5;
        p->ValorDesconto = 2;
        p->SetObservacao(QStringLiteral("SEM CEBOLA"));
        p->Cliente = TCliente::New();
        // The same customer id in every default order, so orders built with it meet in one
        // customer row unless the test changes it.
        p->Cliente->IdDelivery = QStringLiteral("cli-ifood-1");
        p->Cliente->Nome = QStringLiteral("MARIA");
        p->Cliente->Fone1 = QStringLiteral("11999990000");
        p->Cliente->Rua = QStringLiteral("RUA A");
        p->Cliente->Numero = QStringLiteral("10");
        linha(*p, QStringLiteral("12"), QStringLiteral("PIZZA G"), 1, 40);
        linha(*p, QStringLiteral("005"), QStringLiteral("SUCO"), 2, 6);
        auto& l1 = *p->ListaItens[0];
        auto o = TItensPedido::New();
        o->CodigoInterno = QStringLiteral("7");
        o->Quantidade = 1;
        o->ValorTotal = 5;
        o->Ordem = 1;
        // Position of the line that the add-on belongs to, counted from 1 as linha() numbers the
        // lines, and not a database key.
        o->ItemOpcional = 1;
        l1.ListaSubItens.push_back(std::move(o));
        auto pc = TItensPacote::New();
        pc->CodigoInterno = QStringLiteral("0");
        pc->Tipo = QStringLiteral("A");
        pc->Descricao = QStringLiteral("1/2 CALABRESA");
        pc->Quantidade = 0.5;
        pc->Ordem = 1;
        // Also a position within the order. When the lines join a tab that already has some, the
        // writer changes this value in the order itself: with four lines there, 1 becomes 5.
        pc->ItemPai = 1;
        l1.ListaSubItensPacote.push_back(std::move(pc));
        pagamento(*p, QStringLiteral("CREDIT"), 64.5);
        return p;
    }
    // Appends a line and hands it back so that a test can alter it. The list owns each line
    // through a pointer, so the reference stays valid when more lines are added.
    static TItensPedido& linha(TPedido& p, const QString& codigo, const QString& descricao, double qtde, double unitario) {
        auto l = TItensPedido::New();
        l->CodigoInterno = codigo;
        // The code as the platform sent it. It shows up in the text of a line the catalogue
        // doesn't know, "999" as "(P999)".
        l->CodigoRecebido = QStringLiteral("P") + codigo;
        l->Descricao = descricao;
        l->Quantidade = qtde;
        l->ValorUnitario = unitario;
        l->ValorTotal = qtde * unitario;
        // Taken before the line is appended, hence the + 1: the first line gets 1, the second 2.
        l->ItemOpcional = static_cast<int>(p.ListaItens.size()) + 1;
        l->Tamanho = QStringLiteral("G");
        p.ListaItens.push_back(std::move(l));
        return *p.ListaItens.back();
    }
    // Appends a payment that counts as prepaid. Tests that need one still to be paid switch
    // PrePagamento off through the returned reference.
    static Campos::TPagamento& pagamento(TPedido& p, const QString& codigo, double valor) {
        auto pg = Campos::TPagamento::New();
        pg->Codigo = codigo;
        pg->Nome = QStringLiteral("PAGO ") + codigo;
        pg->Valor = valor;
        pg->PrePagamento = true;
        p.ListaPagamentos.push_back(std::move(pg));
        return *p.ListaPagamentos.back();
    }
    // Runs the writer once over the order and returns true when that order had been stored before.
    // The writer works on the caller's object and fills in IdSistema and the customer key, which
    // the tests read afterwards. The connection is requested inside the call, so in the concurrent
    // tests each thread asks for its own.
    static bool grava(TPedido& p) {
        TIntegracaoCRUD crud(novaConexao(), &p);
        // Despite its name this call does the storing, so it has to come before JaIntegrado(),
        // which only reports what it found.
        crud.IsPedidoGravado();
        return crud.JaIntegrado();
    }
    // Gives the error text of an order that must fail. An order that goes through gives an empty
    // string, so the callers' checks on the text fail as well. Other kinds of exception are not
    // caught and reach googletest.
    static QString falha(TPedido& p) {
        try {
            grava(p);
        } catch (const Exception& e) {
            return e.message();
        }
        return QString();
    }
};

TEST_F(Gravacao, PedidoDeEntregaViraUmaVendaComTudo) {
    auto p = pedido();
    EXPECT_FALSE(grava(*p));
    // An ASSERT, because without a stored sale the comparisons below would only add noise.
    ASSERT_GT(p->IdSistema, 0);
    EXPECT_EQ(p->IdCaixaAberto, 7);
    EXPECT_EQ(p->IdUsuarioCaixa, 5);
    // The expected text runs the columns together: situation 10, channel D, PLACED, true, till 7,
    // daily number 1, delivery fee 6.5000, user 5 and the note. In SQL a NULL makes the whole ||
    // chain NULL, so one unfilled column is enough to fail the check.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT sit_001 || ven_024 || status_integracao || b_taxa_entrega || "
                                                  "id_caixa_abertura || ven_029 || ven_008 || usu_001_1 || ven_027 FROM venda"))
                  .toString(),
              QStringLiteral("10DPLACEDtrue716.50005SEM CEBOLA"));
    // Each group reads line, product key, the product's mat_021, state, text from the platform and
    // size flag. For the pizza that is 1:1:2:A:PIZZA G:true.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(ite_001 || ':' || mat_001 || ':' || ite_013 || ':' || status_pedido || "
                                   "':' || descricao_integracao || ':' || b_venda_tamanho, ',' ORDER BY ite_001) FROM vendaitem")
                  .toString(),
              QStringLiteral("1:1:2:A:PIZZA G:true,2:2:1:A:SUCO:false"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT id_vendaitem || ':' || id_opcional || ':' || valor FROM vendaitemopcional").toString(),
              QStringLiteral("1:7:5.0000"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT id_item || ':' || tipo || ':' || descricao FROM vendaitem_pacote").toString(),
              QStringLiteral("1:A:1/2 CALABRESA"));
    // The order says only "CREDIT"; the 2 is the payment way whose ifood column holds that code.
    EXPECT_EQ(TestDatabase::Scalar("SELECT id_formapgto || ':' || valor FROM venda_pag_antecipado").toString(),
              QStringLiteral("2:64.5"));
    // The platform's total stands; the default rows exist once.
    EXPECT_EQ(TestDatabase::Scalar("SELECT ven_009 FROM venda").toDouble(), 64.5);
    // SetUp inserts no default product and no default payment way, so these rows can only come
    // from storing the order.
    EXPECT_EQ(contagem("SELECT count(*) FROM materiais WHERE produto_padrao AND mat_004 = '9991999'"), 1);
    EXPECT_EQ(contagem("SELECT count(*) FROM formapgto WHERE forma_padrao"), 1);
    EXPECT_EQ(contagem("SELECT count(*) FROM clientes WHERE id_integracao = 'cli-ifood-1'"), 1);
}

// The platform's state decides the situation for deliveries, 10 for PLACED and 8 for CONFIRMED. An
// order for the premises ignores it: it arrives as PLACED and is stored as 8, channel C, ACEITO.
// The delivery fee flag is set for the delivery rows alone.
TEST_F(Gravacao, SituacaoETipoDaVenda) {
    struct Caso {
        const char* status;
        TTipoPedido tipo;
        bool retirada;
        const char* esperado;  // sit_001, channel, state word, b_taxa_entrega
    };
    const Caso casos[] = {
        {"PLACED", TTipoPedido::tpEntrega, false, "10DPLACEDtrue"},
        {"CONFIRMED", TTipoPedido::tpEntrega, false, "8DCONFIRMEDtrue"},
        {"PLACED", TTipoPedido::tpRetiradaBalcao, true, "10DPLACEDfalse"},
        {"PLACED", TTipoPedido::tpRetiradaSalao, false, "8CACEITOfalse"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // A new reference for each case; with the same one, the second case would be taken for a
        // repeat of the first and store nothing.
        auto p = pedido(QStringLiteral("ref-%1").arg(++n));
        p->Status = QString::fromLatin1(c.status);
        p->TipoPedido = c.tipo;
        p->RetiradaLocal = c.retirada;
        grava(*p);
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT sit_001 || ven_024 || status_integracao || b_taxa_entrega "
                                                      "FROM venda WHERE ven_001 = %1")
                                           .arg(p->IdSistema))
                      .toString(),
                  QString::fromLatin1(c.esperado))
            << c.status;
    }
    // Daily numbers and keys in turn.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(ven_001 || '/' || ven_029, ',' ORDER BY ven_001) FROM venda").toString(),
              QStringLiteral("1/1,2/2,3/3,4/4"));
}

// A pickup order may still carry an address, here RUA A. The known customer's name and phone are
// renewed from it, but the stored street must survive.
TEST_F(Gravacao, RetiradaMantemOEnderecoDoClienteConhecido) {
    TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_012, cep_004, id_integracao) "
                       "VALUES (4, 1, 'ANTIGO', '1', 'RUA GUARDADA', 'cli-ifood-1')");
    auto p = pedido();
    p->RetiradaLocal = true;
    p->TipoPedido = TTipoPedido::tpRetiradaBalcao;
    // clear() leaves a null string. The check below turns a database NULL into the word nulo, so
    // its empty third field shows that the column was stored as empty text.
    p->Cliente->Fone2.clear();
    grava(*p);
    EXPECT_EQ(p->Cliente->IdSistema, 4);
    EXPECT_EQ(TestDatabase::Scalar("SELECT cli_002 || '|' || cli_012 || '|' || coalesce(cli_013, 'nulo') || '|' || cep_004 "
                                   "FROM clientes").toString(),
              QStringLiteral("MARIA|11999990000||RUA GUARDADA"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT cli_001 FROM venda").toInt(), 4);
}

// A platform id that is neither blank nor "0" decides alone: "abc" beats the phone of customer 2,
// and the unknown "xyz" makes a new customer although its phone is known. Only without such an id
// is the phone searched, and that includes cli_013, where customer 2 has it.
TEST_F(Gravacao, ClienteEncontradoOuNovo) {
    TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_012, cli_013, id_integracao) VALUES "
                       "(1, 1, 'SEM FONE', '', '', NULL), (2, 1, 'PELO FONE', '000', '11988887777', NULL), "
                       "(3, 1, 'PELO ID', '', '', 'abc')");
    struct Caso {
        const char* id;
        const char* fone;
        int esperado;  // 0: a new customer
    };
    // The first two rows have neither id nor phone. They must not match customer 1, whose phones
    // are blank too, or every anonymous order would land on that customer.
    const Caso casos[] = {{"", "", 0}, {"0", "", 0}, {"0", "11988887777", 2}, {"", "11988887777", 2}, {"abc", "11988887777", 3},
                          {"xyz", "11988887777", 0}};
    int n = 0;
    for (const Caso& c : casos) {
        auto p = pedido(QStringLiteral("ref-%1").arg(++n));
        p->Cliente->IdDelivery = QString::fromLatin1(c.id);
        p->Cliente->Fone1 = QString::fromLatin1(c.fone);
        p->Cliente->Nome = QStringLiteral("CASO %1").arg(n);
        grava(*p);
        // The rows inserted above use keys 1 to 3, so a key above 3 is a customer that this test
        // created.
        if (c.esperado)
            EXPECT_EQ(p->Cliente->IdSistema, c.esperado) << n;
        else
            EXPECT_GT(p->Cliente->IdSistema, 3) << n;
        // The name is taken from the order for a found customer just as for a new one.
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT cli_002 FROM clientes WHERE cli_001 = %1").arg(p->Cliente->IdSistema))
                      .toString(),
                  QStringLiteral("CASO %1").arg(n));
    }
    // Still the old name, so none of the orders without a phone was put on the customer with blank
    // phones.
    EXPECT_EQ(TestDatabase::Scalar("SELECT cli_002 FROM clientes WHERE cli_001 = 1").toString(), QStringLiteral("SEM FONE"));
}

TEST_F(Gravacao, SemCaixaAbertoNadaEGravado) {
    TestDatabase::Exec("UPDATE caixa SET id_situacao = 1");
    auto p = pedido();
    EXPECT_EQ(falha(*p), QStringLiteral("Erro [PEDIDO PARA VENDA] Não existe Caixa aberto ..."));
    // Counts can't be negative, so a sum of 0 proves that both tables are empty: the customer
    // isn't kept either when the order is refused.
    EXPECT_EQ(contagem("SELECT count(*) FROM venda") + contagem("SELECT count(*) FROM clientes"), 0);
    TestDatabase::Exec("UPDATE caixa SET id_situacao = 4");
    // The very same order object is tried again, so a refused attempt must leave nothing in it or
    // in the database that would pass for a stored order.
    grava(*p);
    EXPECT_EQ(contagem("SELECT count(*) FROM venda"), 1);
}

TEST_F(Gravacao, UmPedidoEntregueDuasVezesEUmaVenda) {
    auto p = pedido();
    EXPECT_FALSE(grava(*p));
    auto q = pedido();
    // The changed name shows whether the repeat touches the customer. For a sale it must not, and
    // MARIA stays; a repeated scheduled order does renew it, as the next test shows.
    q->Cliente->Nome = QStringLiteral("OUTRO NOME");
    EXPECT_TRUE(grava(*q));
    EXPECT_EQ(contagem("SELECT count(*) FROM venda"), 1);
    EXPECT_EQ(contagem("SELECT count(*) FROM vendaitem"), 2);
    EXPECT_EQ(contagem("SELECT count(*) FROM venda_pag_antecipado"), 1);
    EXPECT_EQ(TestDatabase::Scalar("SELECT cli_002 FROM clientes").toString(), QStringLiteral("MARIA"));
    // The same reference on another platform is another order.
    auto r = pedido(QStringLiteral("ref-1"), QStringLiteral("DELIVERYMUCH"));
    EXPECT_FALSE(grava(*r));
    EXPECT_EQ(contagem("SELECT count(*) FROM venda"), 2);
}

TEST_F(Gravacao, AgendadoDuasVezesSoRenovaOCliente) {
    auto p = pedido();
    p->TipoPedido = TTipoPedido::tpAgendadoEntrega;
    // Longer than the stored note may be: the writer cuts these 200 characters to 160 and does not
    // fail.
    p->SetObservacao(QString(200, QLatin1Char('x')));
    p->DataHoraAgendamentoInicial = QDateTime::currentDateTime().addDays(1);
    // Not prepaid, yet expected among the stored payments below. A scheduled order keeps both
    // kinds, while a table order keeps only the prepaid ones.
    pagamento(*p, QStringLiteral("DIN"), 10).PrePagamento = false;
    EXPECT_FALSE(grava(*p));
    EXPECT_EQ(contagem("SELECT count(*) FROM venda"), 0);
    // For a scheduled order IdSistema holds the key of the agendamento row, since no sale exists
    // yet.
    EXPECT_EQ(p->IdSistema, TestDatabase::Scalar("SELECT id FROM agendamento").toInt());
    EXPECT_EQ(TestDatabase::Scalar("SELECT length(observacao) FROM agendamento").toInt(), 160);
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(item || ':' || id_produto || ':' || vende_fracionado, ',' ORDER BY id) "
                                   "FROM agendamento_item").toString(),
              QStringLiteral("1:1:true,2:2:false"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(tipo || ':' || id_item || ':' || id_registro, ',' ORDER BY id) "
                                   "FROM agendamento_opcional").toString(),
              QStringLiteral("O:1:7,A:1:0"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(id_forma_pagamento || ':' || valor, ',' ORDER BY id) "
                                   "FROM agendamento_pagamento").toString(),
              QStringLiteral("2:64.5000,1:10.0000"));
    auto q = pedido();
    q->TipoPedido = TTipoPedido::tpAgendadoEntrega;
    q->Cliente->Nome = QStringLiteral("MARIA SILVA");
    EXPECT_TRUE(grava(*q));
    // Two counts in one number: 1 schedule x 100 + 2 items = 102, so a second copy of either would
    // show.
    EXPECT_EQ(contagem("SELECT count(*) FROM agendamento") * 100 + contagem("SELECT count(*) FROM agendamento_item"), 102);
    EXPECT_EQ(TestDatabase::Scalar("SELECT cli_002 FROM clientes").toString(), QStringLiteral("MARIA SILVA"));
}

TEST_F(Gravacao, DuasEstacoesComOMesmoPedidoFazemUmaVenda) {
    // Default rows made beforehand by neither: both writers start on an empty catalogue of them.
    std::atomic<int> jaGravados{0};
    std::atomic<int> erros{0};
    // Starts with no permits, so both threads wait at acquire() until release(2) lets them go
    // together. Without it the first could finish before the second has begun.
    QSemaphore largada;
    // Each thread builds its own order before waiting, so that only the writing overlaps. The
    // lambda holds references to the locals above, so both threads must have ended before this
    // scope does.
    auto estacao = [&] {
        auto p = pedido();
        largada.acquire();
        // An exception must not leave a thread's function, as that would end the program. It is
        // counted here and checked on the main thread.
        try {
            if (grava(*p)) ++jaGravados;
        } catch (const Exception&) {
            ++erros;
        }
    };
    // One round may happen to run without a real overlap, so the race is repeated from a clean
    // start.
    for (int rodada = 0; rodada < 5; ++rodada) {
        limpa();
        // googletest calls SetUp only once per test, so later rounds have to restore the till,
        // products and payment ways by hand.
        SetUp();
        // QThread::create leaves the thread object to the caller, hence the owning pointers.
        std::unique_ptr<QThread> a(QThread::create(estacao)), b(QThread::create(estacao));
        a->start();
        b->start();
        largada.release(2);
        a->wait();
        b->wait();
        EXPECT_EQ(erros.load(), 0);
        EXPECT_EQ(contagem("SELECT count(*) FROM venda"), 1);
        EXPECT_EQ(contagem("SELECT count(*) FROM vendaitem"), 2);
        EXPECT_EQ(contagem("SELECT count(*) FROM clientes"), 1);
        EXPECT_EQ(contagem("SELECT count(*) FROM materiais WHERE produto_padrao"), 1);
        EXPECT_EQ(contagem("SELECT count(*) FROM formapgto WHERE forma_padrao"), 1);
        // Exactly one of the two must be told that the order was already stored. The exchange also
        // resets the counter for the next round.
        EXPECT_EQ(jaGravados.exchange(0), 1);
        erros = 0;
    }
}

// Four different orders written together must not share a sale key, daily number or customer key,
// nor fail over them.
TEST_F(Gravacao, DoisPedidosAoMesmoTempoTemChavesENumerosProprios) {
    std::atomic<int> erros{0};
    QSemaphore largada;
    std::vector<std::unique_ptr<QThread>> estacoes;
    // The index is captured by value: the loop variable has moved on, or is gone, by the time a
    // thread reads it.
    for (int i = 0; i < 4; ++i)
        estacoes.emplace_back(QThread::create([&, i] {
            auto p = pedido(QStringLiteral("ref-par-%1").arg(i));
            // All four orders carry the same phone. An unknown id of its own makes each a new
            // customer, so four customer keys are expected.
            p->Cliente->IdDelivery = QStringLiteral("cli-%1").arg(i);
            largada.acquire();
            try {
                grava(*p);
            } catch (const Exception&) {
                ++erros;
            }
        }));
    for (auto& t : estacoes) t->start();
    largada.release(4);
    for (auto& t : estacoes) t->wait();
    EXPECT_EQ(erros.load(), 0);
    // 4 different sale keys x 100 + 4 different daily numbers = 404. A shared number of either
    // kind would lower its part.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(DISTINCT ven_001) * 100 + count(DISTINCT ven_029) FROM venda").toInt(), 404);
    EXPECT_EQ(contagem("SELECT count(DISTINCT cli_001) FROM clientes"), 4);
}

// An order for a table with an open tab adds its lines, total and prepaid payments to that tab and
// opens no new sale. The tab is found by the table's text in ven_027.
TEST_F(Gravacao, PedidoDeMesaJuntaNaComandaAberta) {
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, ven_027, ven_024, sit_001, ven_009, ven_026) "
                       "VALUES (50, 1, 'MESA 9', 'C', 8, 100, 12)");
    TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001) "
                       "SELECT 1, 50, g, 2, 1, 6, 6, 4 FROM generate_series(1, 4) g");
    auto p = pedido(QStringLiteral("mesa-1"));
    p->TipoPedido = TTipoPedido::tpMesa;
    p->PedidoNumeroMesa = QStringLiteral("MESA 9");
    p->ListaPagamentos[0]->PrePagamento = false;
    pagamento(*p, QStringLiteral("DIN"), 3);
    grava(*p);
    EXPECT_EQ(p->IdSistema, 50);
    // The tab's 100 plus the order's 64.5.
    EXPECT_EQ(TestDatabase::Scalar("SELECT ven_009 FROM venda WHERE ven_001 = 50").toDouble(), 164.5);
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(ite_001 || origem_pedido || mobile_impressao, ',' ORDER BY ite_001) "
                                   "FROM vendaitem WHERE ite_001 > 4").toString(),
              QStringLiteral("5MS,6MS"));
    // The add-on and the package part must follow their line to its new number. Left at 1 they
    // would hang on a line that was there before the order.
    EXPECT_EQ(TestDatabase::Scalar("SELECT id_vendaitem FROM vendaitemopcional").toInt(), 5);
    EXPECT_EQ(TestDatabase::Scalar("SELECT id_item FROM vendaitem_pacote").toInt(), 5);
    // The order in memory is renumbered as well, so after storing, ItemPai no longer holds the
    // value the builder gave it.
    EXPECT_EQ(p->ListaItens[0]->ListaSubItensPacote[0]->ItemPai, 5);
    // Only the prepaid payment on a table order.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(valor::text, ',') FROM venda_pag_antecipado").toString(),
              QStringLiteral("3"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT id_venda || status || integracao || id_empresa FROM integracao_referencia_mesa")
                  .toString(),
              QStringLiteral("50ACEITOIFOOD1"));
    // Delivered again: the lines go in once.
    auto q = pedido(QStringLiteral("mesa-1"));
    q->TipoPedido = TTipoPedido::tpMesa;
    q->PedidoNumeroMesa = QStringLiteral("MESA 9");
    EXPECT_TRUE(grava(*q));
    EXPECT_EQ(contagem("SELECT count(*) FROM vendaitem"), 6);
    // Unchanged after the repeat; adding the total a second time would give 229.
    EXPECT_EQ(TestDatabase::Scalar("SELECT ven_009 FROM venda WHERE ven_001 = 50").toDouble(), 164.5);

    // Another table, and the premises without a table, open tabs of their own.
    auto r = pedido(QStringLiteral("mesa-2"));
    r->TipoPedido = TTipoPedido::tpMesa;
    r->PedidoNumeroMesa = QStringLiteral("MESA 1");
    grava(*r);
    auto s = pedido(QStringLiteral("salao-1"));
    s->TipoPedido = TTipoPedido::tpRetiradaSalao;
    // The same table text as the open tab, but the order type is for the premises, so it must not
    // join tab 50.
    s->PedidoNumeroMesa = QStringLiteral("MESA 9");
    grava(*s);
    // Both new tabs take the next numbers after the 12 already in use.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT string_agg(ven_026::text, ',' ORDER BY ven_001) FROM venda "
                                                  "WHERE ven_001 IN (%1, %2)").arg(r->IdSistema).arg(s->IdSistema))
                  .toString(),
              QStringLiteral("13,14"));
    // On a tab of its own the lines are numbered from 1 again; the six lines on tab 50 have no
    // effect.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT min(ite_001) FROM vendaitem WHERE ven_001 = %1").arg(r->IdSistema)).toInt(), 1);
}

TEST_F(Gravacao, ComandasDoAnotaAiComecamEm300) {
    // An open tab of another platform with a high number. If it counted, the tabs below would
    // start at 901 and not at 300.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, ven_027, ven_024, sit_001, ven_026, integracao) "
                       "VALUES (50, 1, 'BALCAO', 'C', 8, 900, 'IFOOD')");
    std::vector<int> numeros;
    for (int i = 0; i < 2; ++i) {
        auto p = pedido(QStringLiteral("anota-%1").arg(i), QStringLiteral("ANOTAAI"));
        p->TipoPedido = TTipoPedido::tpMesa;
        p->PedidoNumeroMesa = QStringLiteral("MESA %1").arg(i);
        grava(*p);
        numeros.push_back(TestDatabase::Scalar(QStringLiteral("SELECT ven_026 FROM venda WHERE ven_001 = %1").arg(p->IdSistema)).toInt());
    }
    EXPECT_EQ(numeros, (std::vector<int>{300, 301}));
}

// With numero_pedido_por_canal set to 1, today's sale on channel B with number 40 is not counted,
// so the first delivery gets 1 and not 41.
TEST_F(Gravacao, NumeroDoDiaSoDasEntregasComASeparacaoPorCanal) {
    TestDatabase::Exec("DELETE FROM empresas");
    TestDatabase::Exec("INSERT INTO empresas (emp_001, numero_pedido_por_canal) VALUES (1, 1)");
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, ven_004, ven_024, sit_001, ven_029) VALUES "
                       "(10, 1, localtimestamp, 'B', 1, 40)");
    auto p = pedido();
    grava(*p);
    // Cleared before the check, because TearDown does not empty this table and the setting would
    // change the numbering in later tests.
    TestDatabase::Exec("DELETE FROM empresas");
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT ven_029 FROM venda WHERE ven_001 = %1").arg(p->IdSistema)).toInt(), 1);
}

// Each case makes the database refuse one insert on the order's way in, then checks that
// everything written before it is gone too, the customer included.
TEST_F(Gravacao, FalhaNoMeioNaoDeixaNada) {
    struct Caso {
        const char* tabela;
        const char* restricao;
        // Start of the expected message. The outer step's tag comes first and the step that failed
        // follows, so the text shows where the order stopped.
        const char* tags;
        // Chosen so that the order reaches the table in question: only a table order writes the
        // reference table here, and only a scheduled one writes agendamento_item.
        TTipoPedido tipo;
    };
    const Caso casos[] = {
        {"vendaitem", "ite_002 < 2", "Erro [PEDIDO PARA VENDA] Erro [ADICIONA ITEM] ", TTipoPedido::tpEntrega},
        {"vendaitemopcional", "id_opcional <> 7", "Erro [PEDIDO PARA VENDA] Erro [ADICIONA ITEM] ", TTipoPedido::tpEntrega},
        {"vendaitem_pacote", "tipo <> 'A'", "Erro [PEDIDO PARA VENDA] Erro [ADICIONA ITEM] ", TTipoPedido::tpEntrega},
        {"venda_pag_antecipado", "valor < 0", "Erro [PEDIDO PARA VENDA] Erro [ADICIONAR PAGAMENTO ANTECIPADO] ",
         TTipoPedido::tpEntrega},
        {"integracao_referencia_mesa", "status <> 'ACEITO'", "Erro [PEDIDO PARA VENDA] Erro [ADICIONA REFERÊNCIA VENDA] ",
         TTipoPedido::tpMesa},
        {"agendamento_item", "item > 1", "Erro [PEDIDO PARA VENDA] Erro [ADICIONA ITEM AGENDAMENTO ] ",
         TTipoPedido::tpAgendadoRetirada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        // NOT VALID makes PostgreSQL skip the check of rows already there; new rows are still
        // checked, and that is all the test needs.
        TestDatabase::Exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT ck_teste_falha CHECK (%2) NOT VALID")
                               .arg(QLatin1String(c.tabela), QLatin1String(c.restricao)));
        auto p = pedido();
        p->TipoPedido = c.tipo;
        p->PedidoNumeroMesa = QStringLiteral("MESA 2");
        const QString erro = falha(*p);
        // Only the start is compared, as the rest of the message may vary with the database.
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.tags))) << erro.toStdString();
        EXPECT_EQ(contagem("SELECT (SELECT count(*) FROM venda) + (SELECT count(*) FROM vendaitem) + "
                           "(SELECT count(*) FROM vendaitemopcional) + (SELECT count(*) FROM vendaitem_pacote) + "
                           "(SELECT count(*) FROM venda_pag_antecipado) + (SELECT count(*) FROM clientes) + "
                           "(SELECT count(*) FROM integracao_referencia_mesa) + (SELECT count(*) FROM agendamento) + "
                           "(SELECT count(*) FROM agendamento_item)"),
                  0);
        // Dropped before the next case; otherwise that order would already stop at this table and
        // never reach its own.
        TestDatabase::Exec(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT ck_teste_falha").arg(QLatin1String(c.tabela)));
    }
}

// A payment finds its way by platform code, or by number when IdInterno is set. An unknown, blank
// or "0" code falls back to the default, and FormaPadrao forces the default even when the code is
// known.
TEST_F(Gravacao, FormaDePagamentoDeCadaPagamento) {
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, forma_padrao) VALUES (9, 1, 'PADRAO', 1, true)");
    struct Caso {
        const char* codigo;
        int interno;
        bool padrao;
        int esperado;
    };
    const Caso casos[] = {{"CREDIT", 0, false, 2}, {"3", 3, false, 3}, {"NAOEXISTE", 0, false, 9},
                          {"CREDIT", 0, true, 9},  {"", 0, false, 9},  {"0", 1, false, 9}};
    auto p = pedido();
    // Drops the payment that pedido() adds, so that index i means the same in the order and in the
    // table of cases.
    p->ListaPagamentos.clear();
    for (const Caso& c : casos) {
        auto& pg = pagamento(*p, QString::fromLatin1(c.codigo), 1);
        pg.IdInterno = c.interno;
        pg.FormaPadrao = c.padrao;
    }
    TIntegracaoCRUD crud(novaConexao(), p.get());
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i)
        EXPECT_EQ(crud.doTrataFormaPagamento(i), casos[i].esperado) << casos[i].codigo;
    // The name asks whether the payment way is missing, so true means not found. The flag chooses
    // what the text is compared with: false the platform code, true this system's own number.
    EXPECT_TRUE(crud.IsFormaPagamentoNaoExiste(QStringLiteral("  "), false));
    EXPECT_FALSE(crud.IsFormaPagamentoNaoExiste(QStringLiteral("DIN"), false));
    // The quote and the statement after it are looked up as an ordinary code and match nothing;
    // the checks that follow still find the table's rows.
    EXPECT_TRUE(crud.IsFormaPagamentoNaoExiste(QStringLiteral("PIX'; DROP TABLE formapgto; --"), false));
    EXPECT_FALSE(crud.IsFormaPagamentoNaoExiste(QStringLiteral("3"), true));
    EXPECT_TRUE(crud.IsFormaPagamentoNaoExiste(QStringLiteral("x"), true));
    // No payment way carries a mark yet, so there is nothing to capture and the results add up to
    // 0. Marking way 3 below makes the Pix lookup return its key.
    EXPECT_EQ(crud.doCapturaPixAnotaAi() + crud.doCapturaNuPay() + crud.doCapturaCreditAnotaAI(), 0);
    TestDatabase::Exec("UPDATE formapgto SET pix_anotaai = 1 WHERE for_001 = 3");
    EXPECT_EQ(crud.doCapturaPixAnotaAi(), 3);

    crud.doAdicionaFormaPagamento(QStringLiteral("IFOOD"), QStringLiteral("VR"), QStringLiteral("VALE"));
    // The repeated call must add nothing; the check below would show the row twice.
    crud.doAdicionaFormaPagamento(QStringLiteral("IFOOD"), QStringLiteral("VR"), QStringLiteral("VALE"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(id || tipo || codigo || nome, ',') FROM integracao_forma_pagamento").toString(),
              QStringLiteral("80IFOODVRVALE"));
    TestDatabase::Exec("INSERT INTO integracao_forma_pagamento (id, tipo, codigo) VALUES (5, 'IFOOD', 'OLD'), "
                       "(6, 'IFOOD', 'DIN'), (7, 'WABIZ', 'OLD')");
    // Of the four rows only 5 goes. The same code OLD under WABIZ stays, so the clean-up is
    // limited to IFOOD's own rows.
    crud.doAjustaFormaPagamentoIFOOD();
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(id::text, ',' ORDER BY id) FROM integracao_forma_pagamento").toString(),
              QStringLiteral("6,7,80"));

    // A payment said to carry this system's number whose code is none fails the whole order.
    auto q = pedido();
    // A number other than 0 here makes the writer read Codigo as this system's own key, and "CR"
    // can't be one.
    q->ListaPagamentos[0]->IdInterno = 1;
    q->ListaPagamentos[0]->Codigo = QStringLiteral("CR");
    EXPECT_TRUE(falha(*q).startsWith(QStringLiteral("Erro [PEDIDO PARA VENDA] Erro [ADICIONAR PAGAMENTO ANTECIPADO] ")));
    EXPECT_EQ(contagem("SELECT count(*) FROM venda"), 0);
}

// No line may be lost. One with an unknown code goes on the default product, its text marked with
// *** and the received code, and the order's error record names it.
TEST_F(Gravacao, TodaLinhaEGravadaEADesconhecidaVaiNoProdutoPadraoComOErro) {
    auto p = pedido();
    linha(*p, QStringLiteral("999"), QStringLiteral("LASANHA"), 1, 30);  // a code the catalogue does not know
    linha(*p, QStringLiteral("12"), QString(), 1, 1);                      // no text: still the pizza
    // Put on the default product by the connector, which found nothing for it.
    TItensPedido& padrao = linha(*p, QStringLiteral("9991999"), QStringLiteral(" *** (X5) BRINDE"), 1, 4);
    padrao.ProdutoPadrao = true;
    // A quote, a backslash and a semicolon must come back from the database exactly as they went
    // in.
    p->Referencia = QStringLiteral("a'b\\c;d");
    grava(*p);
    EXPECT_EQ(TestDatabase::Scalar("SELECT referencia FROM venda").toString(), QStringLiteral("a'b\\c;d"));
    EXPECT_EQ(contagem("SELECT count(*) FROM vendaitem"), int(p->ListaItens.size()));
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(v.ite_001 || ':' || COALESCE(v.descricao_integracao, '') || '|' || m.mat_004, "
                                   "', ' ORDER BY v.ite_001) FROM vendaitem v JOIN materiais m ON m.mat_001 = v.mat_001 "
                                   "WHERE v.ite_001 >= 3")
                  .toString(),
              QStringLiteral("3: *** (P999) LASANHA|9991999, 4:|12, 5: *** (X5) BRINDE|9991999"));
    // One error record for the order, naming both lines the catalogue did not know.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) || status || referencia || integracao FROM integracao_erro "
                                   "GROUP BY status, referencia, integracao").toString(),
              QStringLiteral("1ERRO1234IFOOD"));
    const QString erros = TestDatabase::Scalar("SELECT json_integracao FROM integracao_erro").toString();
    EXPECT_TRUE(erros.contains(QStringLiteral("Produto não encontrado:  *** (P999) LASANHA"))) << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("Produto não encontrado:  *** (X5) BRINDE"))) << erros.toStdString();

    // Without the default product the order is not stored at all: no line is dropped from it.
    limpa();
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_situacao, id_usuario) "
                       "VALUES (7, 1, localtimestamp, localtime, 4, 5)");
    // Product 005 is not put back, so the juice and the lasagne both need the default product.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_021) VALUES (1, 1, 'PIZZA', '12', 2)");
    // PostgreSQL then drops any insert of a default product without an error, so the writer's own
    // attempt to create the row seems to work and the product is still missing afterwards.
    TestDatabase::Exec("CREATE RULE sem_produto_padrao AS ON INSERT TO materiais WHERE NEW.produto_padrao DO INSTEAD NOTHING");
    auto q = pedido(QStringLiteral("ref-2"));
    linha(*q, QStringLiteral("999"), QStringLiteral("LASANHA"), 1, 30);
    const QString texto = falha(*q);
    TestDatabase::Exec("DROP RULE sem_produto_padrao ON materiais");
    EXPECT_TRUE(texto.contains(QStringLiteral("O produto padrão das integrações não foi encontrado."))) << texto.toStdString();
    EXPECT_EQ(contagem("SELECT count(*) FROM venda"), 0);
}

// The writer is given a connection that others go on using, so its destructor, which runs at the
// end of each pass, must not close it.
TEST_F(Gravacao, UmaConexaoDadaPeloChamadorSegueAbertaParaOProximoPedido) {
    const iConexaoPtr conexao = novaConexao();
    for (int pedido = 0; pedido < 2; ++pedido) {
        // No order is needed for plain lookups, so a null pointer is accepted here.
        TIntegracaoCRUD crud(conexao, nullptr);
        EXPECT_TRUE(crud.IsOpcionalExiste(7));
    }
    EXPECT_TRUE(conexao->RetornaConexao().isOpen());
}

TEST_F(Gravacao, ConsultasDeCodigo) {
    TIntegracaoCRUD crud(novaConexao(), nullptr);
    struct Caso {
        const char* codigo;
        int zeros;
        bool existe;
    };
    // The number is the same setting doAjustaCodigo takes: "5" with 2 becomes "005" and finds the
    // juice, with 0 it stays "5" and finds nothing, and "0012" with 1 becomes "12". The last code
    // holds a condition that would match any row if it were read as SQL; as a plain value it
    // matches none.
    for (const Caso& c : {Caso{"12", 0, true}, Caso{"5", 2, true}, Caso{"5", 0, false}, Caso{"005", 0, true},
                          Caso{"0012", 1, true}, Caso{"", 0, false}, Caso{"1' OR '1'='1", 0, false}})
        EXPECT_EQ(crud.IsProdutoExiste(QString::fromLatin1(c.codigo), c.zeros), c.existe) << c.codigo << " " << c.zeros;
    EXPECT_TRUE(crud.IsOpcionalExiste(7));
    EXPECT_FALSE(crud.IsOpcionalExiste(0));
    EXPECT_TRUE(crud.IsVendePorTamanho(QStringLiteral("12")));
    EXPECT_FALSE(crud.IsItemVendeFracionado(QString(), 0));
    // Codes the adjustment cannot turn into a number are looked up as they came, never a failure.
    EXPECT_FALSE(crud.IsProdutoExiste(QStringLiteral("ABC"), 2));
    EXPECT_FALSE(crud.IsProdutoExiste(QStringLiteral("P123456789012345"), 3));
    EXPECT_FALSE(crud.IsItemVendeFracionado(QStringLiteral("XYZ"), 1));
}

}  // namespace

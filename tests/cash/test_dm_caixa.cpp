// The settlement service against the real database: a whole closing in the checkouts' order,
// a closing again after a failed attempt, two stations at once, a failure half-way, and the
// service's edge cases.
#include "core/PostagemFixture.h"

#include "cash/uDmCaixa.h"
#include "core/uFuncoesDB.h"
#include "core/uMovimentoCaixa.h"
#include "core/uMainDatabase.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <atomic>
#include <functional>
#include <thread>

namespace zunfo::test {
namespace {

using Sistema::Beans::TContaReceber;
using Sistema::Beans::TItem;
using Sistema::Beans::TPagamento;
using Sistema::Beans::TVenda;

// Builds a payment line in memory; nothing is stored until a service call takes it. The default
// account of -1 stands for a line whose account was never filled in. The authorization number is
// derived from the method, so method 2 gives NSU2, and the expected strings can tell by it which
// line an entry came from.
std::unique_ptr<TPagamento> pagamento(int venda, int forma, double valor, double troco = 0, bool antecipado = false,
                                      bool parcelado = false, int conta = -1) {
    auto p = TPagamento::New();
    p->IdVenda = venda;
    p->IdFormaPagamento = forma;
    p->ValorPago = valor;
    p->ValorTroco = troco;
    p->PagoAntecipado = antecipado;
    p->PagoParcelado = parcelado;
    p->IdContaReceber = conta;
    p->NumeroAutorizacao = QStringLiteral("NSU%1").arg(forma);
    p->Bandeira = QStringLiteral("VISA");
    return p;
}

// The sale number goes only into the description, so sale 10 gives "Venda 10". The link to the
// sale itself has to come from the TVenda passed along with the list.
std::unique_ptr<TContaReceber> parcela(int conta, double valor, const QDate& vencimento, const QString& documento,
                                       int venda) {
    auto c = std::make_unique<TContaReceber>();
    c->IdConta = conta;
    c->ValorParcela = valor;
    c->Vencimento = QDateTime(vencimento, QTime(0, 0));
    c->NumeroDocumento = documento;
    c->Descricao = QStringLiteral("Venda %1").arg(venda);
    return c;
}

// Reads a single value, so the checks below fold whole rows into one string with concat_ws and
// string_agg. concat_ws skips NULLs: a NULL column does not show as an empty field but shortens
// the string.
QString texto(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }

// Adds to the posting fixture the payment methods, a shift, a customer and the service. Its
// helpers build a sale in memory, its three payments and a full closing, so that the tests differ
// mainly in what they put around those steps.
class DmCaixaTest : public PostagemTest {
protected:
    void SetUp() override {
        PostagemTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here before the database is touched. The service then stays null, which TearDown
        // tolerates.
        if (IsSkipped()) return;
        // The methods inserted next have fixed ids that the tests refer to, so rows left from an
        // earlier test must go first.
        TestDatabase::Truncate({"formapgto", "integracao_referencia_mesa", "venda_pag_antecipado"});
        // 1 cash, 2 card, 3 on credit with account 9, 4 on credit without account, 5 an
        // inactive on-credit method.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado, sit_001, id_conta) VALUES "
            "(1, 1, 'DINHEIRO', 1, false, 4, NULL), (2, 1, 'CARTAO', 3, false, 4, 8), "
            "(3, 1, 'FIADO', 5, true, 4, 9), (4, 1, 'FIADO SEM CONTA', 5, true, 4, NULL), "
            "(5, 1, 'FIADO INATIVO', 5, true, 1, 9)"));
        caixa(1);
        cliente(5, 0, 0, false, 40);
        servico = std::make_unique<TdmCaixa>();
    }
    void TearDown() override {
        // The service goes first, while what the base fixture set up is still there.
        servico.reset();
        PostagemTest::TearDown();
    }

    // Fills only the object; the row in venda must be inserted separately with venda(id, ...). The
    // closing number is left out because encerra() sets it. The on-credit part of 20 matches both
    // the third payment of pagamentos() and the two instalments of 10.
    TVenda vendaDe(int id, int cliente = 5) const {
        TVenda v;
        v.IdVenda = id;
        v.IdCaixa = 1;
        v.IdUsuarioFechamento = 7;
        v.CodigoCliente = cliente;
        v.CpfCliente = QStringLiteral("12345678909");
        v.ValorTotal = 100;
        v.Desconto = 2.5;
        v.Acrescimo = 1.25;
        v.ValorFiado = 20;
        v.IdPrimeiraFormaPagamento = 1;
        return v;
    }

    // Cash 55 with 5 change, card 30, on credit 20.
    TdmCaixa::TListaPagamentos pagamentos(int venda) const {
        // The amounts 50 + 30 + 20 add up to the 100 of vendaDe(). Change is kept apart from the
        // amount paid: 55 handed over is a payment of 50 with a change of 5.
        TdmCaixa::TListaPagamentos l;
        l.push_back(pagamento(venda, 1, 50, 5));
        l.push_back(pagamento(venda, 2, 30));
        // The account is asked of the service, as method 3 is active, on credit and tied to
        // account 9. It needs servico to exist, so the list cannot be built before SetUp has
        // finished.
        l.push_back(pagamento(venda, 3, 20, 0, false, true, servico->doCodigoContaFiado(3)));
        return l;
    }

    // Steps 2 to 7 and the sale row, as a checkout calls them.
    void encerra(TVenda& v, const TdmCaixa::TListaPagamentos& pags, bool viaServico = false) {
        // Clearing comes before the new header is written. Between them these two calls must undo
        // what an earlier attempt at the same sale left behind; after the insert, the new rows
        // would be at risk too.
        servico->doLimparRegistrosMovimentacao(v.IdVenda);
        servico->doResetaCaixaItem(v.IdVenda);
        servico->doGravaEncerraVenda(v);
        // The key is read back by sale number and must be in v before the next step, because the
        // closing lines, the register entries and the links of advance payments all carry it.
        v.IdEncerraVenda = servico->doCapturaUltimoEncerraVenda(v.IdVenda);
        servico->doGravaEncerraVendaItem(v, pags);
        // The bulk closing posts every line through the service; the table checkout links the
        // advance payments and posts the others itself, each with its closing line's number.
        if (viaServico) servico->doGravaCaixaItem(v, pags);
        // Counts from 1 and goes up before either continue, so the number stays the position in
        // the payment list even when a line is not posted here. With two advances and a cash
        // payment, the cash entry gets 3, not 1.
        int i = 0;
        for (const auto& p : pags) {
            ++i;
            if (viaServico) continue;
            if (p->PagoAntecipado) {
                // The money of an advance is already in the register, so its entry is only linked
                // to closing line i. Posting it again would count it twice.
                servico->doAtualizarCaixaItemPagoAntecipado(v, *p, i);
                continue;
            }
            Sistema::Beans::TCaixaItem c;
            c.IdCaixa = v.IdCaixa;
            c.IdFormaPagamento = p->IdFormaPagamento;
            c.Valor = p->ValorPago;
            c.TipoMovimentacao = QStringLiteral("E");
            c.IdVenda = v.IdVenda;
            c.IdEncerraVenda = v.IdEncerraVenda;
            c.ItemEncerraVenda = i;
            c.ClassificacaoMovimento = QStringLiteral("V");
            // Turns the -1 of a line without account into 0, so that no negative account number
            // reaches the entry.
            c.IdContaReceber = std::max(p->IdContaReceber, 0);
            c.NSU = p->NumeroAutorizacao;
            c.Bandeira = p->Bandeira;
            doInsereCaixaItem(c);
        }
        // Two instalments of 10 make up the 20 on credit. They are written on each call whatever
        // the payment list holds, which is why a closing without an on-credit line still yields
        // two receivables.
        TdmCaixa::TListaParcelas parcelas;
        parcelas.push_back(parcela(9, 10, QDate(2026, 5, 10), QStringLiteral("1/2"), v.IdVenda));
        parcelas.push_back(parcela(9, 10, QDate(2026, 6, 10), QStringLiteral("2/2"), v.IdVenda));
        servico->doaGravaContasAReceber(v, parcelas);
        servico->doAtualizarCPFCliente(v);
        servico->doAtualizarValoresVenda(v);
    }

    // An advance payment already in the cash register: entry `item` of shift 1.
    void antecipado(int venda, int item, int forma, double valor) {
        // Writes the entry directly, with no closing number or closing line, which is the state
        // before a closing links it. Shift 1 is the one vendaDe() uses, and the item must match
        // the ItemCaixaItem of the payment that refers to it.
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, "
                                          "id_formapgto, id_venda, antecipado, classificacao) "
                                          "VALUES (1, 1, %1, 'E', %2, %3, %4, true, 'V')")
                               .arg(item)
                               .arg(valor)
                               .arg(forma)
                               .arg(venda));
    }

    // Made anew for each test and shared by both threads in the two-station test.
    std::unique_ptr<TdmCaixa> servico;
};

// Runs a closing with the entries posted by the service, then compares each table as one string,
// so a wrong value, a missing row and a wrong order all show up in the same check.
TEST_F(DmCaixaTest, ASettlementInTheCheckoutsOrderWritesEveryRow) {
    venda(10, 4);
    linha(10, 1, 0, 1);
    linha(10, 2, 0, 1);
    TVenda v = vendaDe(10);
    const auto pags = pagamentos(10);
    // Asserted rather than expected, since the receivable account in the entries checked below
    // depends on it.
    ASSERT_EQ(pags[2]->IdContaReceber, 9);
    ASSERT_TRUE(servico->doPossuiContaConfigurada(pags));
    encerra(v, pags, true);
    // These fields are set after encerra(), so the header and lines are written without them; they
    // are there for the finalization that follows.
    v.NumeroCupom = 321;
    v.DataFechamento = QDateTime(QDate(2026, 4, 10), QTime(21, 30));
    v.QtdeHomem = 2;
    v.QtdeMulher = 3;
    v.QtdePessoas = 5;
    v.Couvert = 12;
    v.AguardaLiberacao = 1;
    v.IdUsuarioDesconto = 4;
    v.IdJustificativa = 6;
    v.ValorTaxaServico = 9.5;
    // The fee of 9.5 is stored only with this switch on; with it off the finalization writes 0, as
    // one of the edge cases shows.
    modulo->FDadosEmpresa.TaxaServicoRegulamentada = true;
    servico->doAtualizarItensPago(v);
    servico->doAtualizarFinalizacaoVenda(v);

    EXPECT_GT(v.IdEncerraVenda, 0);
    EXPECT_EQ(contagem("encerravenda"), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT concat_ws('|', enc_001, emp_001, ven_001, cli_001, enc_003::float8, "
                                   "for_001, sit_001, enc_006::float8, enc_007::float8, ven_cpfconsum, "
                                   "enc_002 IS NOT NULL) FROM encerravenda")),
              QStringLiteral("%1|1|10|5|100|1|1|1.25|2.5|12345678909|t").arg(v.IdEncerraVenda));
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(concat_ws(':', enc_001, ite_001, ite_004, ite_003::float8, "
                                   "ite_005::float8, id_formapgto, troco_dinheiro::float8), ' ' ORDER BY ite_001) "
                                   "FROM encerravendaitem")),
              QStringLiteral("%1:1:1:50:0:1:5 %1:2:2:30:0:2:0 %1:3:3:20:0:3:0").arg(v.IdEncerraVenda));
    // id_creceber is NULL for cash and card, and concat_ws drops it: those entries go from f
    // straight to NSU1 or NSU2, while the on-credit one has its 9 in between.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(concat_ws(':', id_encerravenda, item_encerravenda, valor::float8, "
                                   "id_formapgto, tipo_movimento, classificacao, antecipado, id_creceber, nsu, "
                                   "bandeira), ' ' ORDER BY item) FROM caixaitem")),
              QStringLiteral("%1:1:50:1:E:V:f:NSU1:VISA %1:2:30:2:E:V:f:NSU2:VISA "
                             "%1:3:20:3:E:V:f:9:NSU3:VISA")
                  .arg(v.IdEncerraVenda));
    // Each instalment keeps the whole on-credit amount, 20, as the note's value next to its own
    // 10. The number 10 also appears twice in a row because both the sale and the note are 10.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(concat_ws(':', id_empresa, id_cliente, id_conta, id_usuario, "
                                   "id_venda, nota, descricao, valor_nota::float8, valor::float8, valor_pago::float8, "
                                   "data_vencimento::date, id_situacao, documento), ' ' ORDER BY id_creceber) "
                                   "FROM creceber")),
              QStringLiteral("1:5:9:7:10:10:Venda 10:20:10:0:2026-05-10:4:1/2 "
                             "1:5:9:7:10:10:Venda 10:20:10:0:2026-06-10:4:2/2"));
    // The query lists women before men, so 3 women and 2 men read as 3|2. Discount 2.5 precedes
    // surcharge 1.25, the reverse of the order in the header check above.
    EXPECT_EQ(texto(QStringLiteral("SELECT concat_ws('|', sit_001, usu_001_3, status_integracao, numero_cupom, "
                                   "cpf_cliente, cli_001, id_justificativa, dat_001_2, ven_007::float8, "
                                   "ven_008::float8, ven_009::float8, nro_couvert_f, nro_couvert_m, "
                                   "valor_couver::float8, ven_015, nro_pessoas, usuario_desconto, "
                                   "taxa_servico_regulamentada::float8) FROM venda WHERE ven_001 = 10")),
              QStringLiteral("1|7|FINALIZADO|321|12345678909|5|6|2026-04-10 21:30:00|2.5|1.25|100|3|2|12|1|5|4|9.5"));
    EXPECT_EQ(contagem("vendaitem", "ite_012 = 'S'"), 2);
}

// Closes the same sale twice with advances in it. The advances must survive the clean-up and move
// to the new header, while the rows the first attempt wrote itself are replaced.
TEST_F(DmCaixaTest, ASecondClosingAfterAFailedAttemptLeavesOneSetOfRows) {
    venda(11, 4);
    // Two equal advances by the same method: each links to a closing line of its own.
    antecipado(11, 1, 2, 15);
    antecipado(11, 2, 2, 15);
    // Builds a new list for each attempt, because the list owns its payments and cannot be copied.
    // The amounts 15 + 15 + 70 make the total of 100, and ItemCaixaItem tells the two otherwise
    // equal advances apart.
    auto lista = [] {
        TdmCaixa::TListaPagamentos l;
        l.push_back(pagamento(11, 2, 15, 0, true));
        l.back()->ItemCaixaItem = 1;
        l.push_back(pagamento(11, 2, 15, 0, true));
        l.back()->ItemCaixaItem = 2;
        l.push_back(pagamento(11, 1, 70));
        return l;
    };
    TVenda primeira = vendaDe(11);
    encerra(primeira, lista());
    // An older attempt's second header, as a station without the key from its insert left it.
    TestDatabase::Exec(QStringLiteral("INSERT INTO encerravenda (enc_001, emp_001, ven_001) VALUES (900, 1, 11)"));
    // Gives the stray header a line as well, so the clean-up is checked on headers and lines that
    // the latest attempt did not write.
    TestDatabase::Exec(QStringLiteral("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001) VALUES (1, 900, 1)"));

    TVenda segunda = vendaDe(11);
    encerra(segunda, lista());

    EXPECT_NE(segunda.IdEncerraVenda, primeira.IdEncerraVenda);
    EXPECT_EQ(contagem("encerravenda"), 1);
    EXPECT_EQ(numero("SELECT enc_001 FROM encerravenda"), segunda.IdEncerraVenda);
    EXPECT_EQ(contagem("encerravendaitem"), 3);
    EXPECT_EQ(contagem("encerravendaitem", QStringLiteral("enc_001 <> %1").arg(segunda.IdEncerraVenda)), 0);
    // Of the three entries only the cash payment of 70 is not an advance; a second one would mean
    // the first attempt's entry had stayed.
    EXPECT_EQ(contagem("caixaitem", "NOT antecipado"), 1);
    EXPECT_EQ(contagem("creceber"), 2);
    // The cash entry is item 3 after both attempts: the advances hold 1 and 2, and the first
    // attempt's item 3 is gone when the second posts its own.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(concat_ws(':', item, id_encerravenda, item_encerravenda), ' ' "
                                   "ORDER BY item) FROM caixaitem")),
              QStringLiteral("1:%1:1 2:%1:2 3:%1:3").arg(segunda.IdEncerraVenda));
}

// Two threads close different sales in overlapping transactions. Each must read back its own
// header while the other's is still open, or its lines would end up under the wrong sale.
TEST_F(DmCaixaTest, TwoStationsSettlingAtOnceGetHeadersOfTheirOwn) {
    venda(21, 4);
    venda(22, 4);
    caixa(2);
    // Counts the stations that have written their header. It is atomic because both threads raise
    // and poll it.
    std::atomic<int> prontos{0};
    std::atomic<int> chaves[2] = {0, 0};
    // Each thread writes only its own slot, and the main thread reads them after the joins, so no
    // lock is needed.
    QStringList erros[2];
    auto estacao = [&](int n) {
        const QString nome = QStringLiteral("estacao%1").arg(n);
        {
            // A Qt connection may be used only in the thread that opened it. The inner block ends
            // the life of this handle before removeDatabase, which requires that no copy of the
            // connection is still in use.
            QSqlDatabase conexao = TestDatabase::Connection(nome);
            // Points the database calls of this thread at its own connection, so the one shared
            // service works in two separate transactions.
            SetMainDatabaseNameDaThread(nome);
            try {
                TTransacao t(conexao);
                TVenda v = vendaDe(21 + n);
                v.IdCaixa = 1 + n;
                TdmCaixa::TListaPagamentos l;
                l.push_back(pagamento(v.IdVenda, 1, 60));
                l.push_back(pagamento(v.IdVenda, 2, 40));
                const int chave = servico->doGravaEncerraVenda(v);
                // Both headers are written and neither is committed before the lines go in.
                ++prontos;
                while (prontos.load() < 2) std::this_thread::yield();
                // By now the other station's header is written as well, unless that station
                // failed, so a lookup of merely the newest key could return the wrong one.
                v.IdEncerraVenda = servico->doCapturaUltimoEncerraVenda(v.IdVenda);
                EXPECT_EQ(v.IdEncerraVenda, chave);
                servico->doGravaEncerraVendaItem(v, l);
                servico->doGravaCaixaItem(v, l);
                t.Commit();
                chaves[n] = chave;
            } catch (const Exception& e) {
                erros[n] << e.message();
                // A failed station has to count as arrived, or the other would wait forever. A
                // failure after the first increment takes the counter past 2, which is why the
                // wait tests for less than 2 and not for equality.
                ++prontos;
            }
            SetMainDatabaseNameDaThread(QString());
            conexao.close();
        }
        QSqlDatabase::removeDatabase(nome);
    };
    std::thread a(estacao, 0), b(estacao, 1);
    a.join();
    b.join();
    EXPECT_TRUE(erros[0].isEmpty()) << erros[0].join('\n').toStdString();
    EXPECT_TRUE(erros[1].isEmpty()) << erros[1].join('\n').toStdString();
    EXPECT_NE(chaves[0].load(), chaves[1].load());
    EXPECT_EQ(contagem("encerravenda"), 2);
    // Each header's lines and entries belong to its own sale.
    EXPECT_EQ(numero("SELECT count(*) FROM encerravendaitem i JOIN encerravenda e USING (enc_001)"), 4);
    // Joining on the sale as well as the key drops an entry posted under the other station's
    // header. Two sales with two payments each must give 4.
    EXPECT_EQ(numero("SELECT count(*) FROM caixaitem c JOIN encerravenda e ON e.enc_001 = c.id_encerravenda "
                     "AND e.ven_001 = c.id_venda"),
              4);
}

TEST_F(DmCaixaTest, AFailureOnTheThirdLineLeavesNothingOfTheAttempt) {
    venda(12, 4);
    TestDatabase::Exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION pg_temp.recusa_terceira() RETURNS trigger LANGUAGE plpgsql AS "
        "$$BEGIN IF NEW.ite_001 = 3 THEN RAISE EXCEPTION 'linha recusada'; END IF; RETURN NEW; END$$"));
    TestDatabase::Exec(QStringLiteral("CREATE TRIGGER recusa_terceira BEFORE INSERT ON encerravendaitem "
                                      "FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa_terceira()"));
    TVenda v = vendaDe(12);
    const auto pags = pagamentos(12);
    const QString erro = erroDe([&] {
        // The transaction lives inside the lambda: the exception skips Commit and destroys it on
        // the way out, before erroDe returns and the tables are counted.
        TTransacao t;
        encerra(v, pags);
        t.Commit();
    });
    // Dropped before the checks, so the trigger does not stay on the table for later tests.
    TestDatabase::Exec(QStringLiteral("DROP TRIGGER recusa_terceira ON encerravendaitem"));
    // The message carries the service's own prefix for this step followed by the database's text,
    // so both parts are checked.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[ERRO AO GRAVAR ENCERRA VENDA ITEM: ]"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("linha recusada"))) << erro.toStdString();
    EXPECT_EQ(contagem("encerravenda"), 0);
    EXPECT_EQ(contagem("encerravendaitem"), 0);

    // Outside a transaction the list writes all of its lines or none.
    TestDatabase::Exec(QStringLiteral("CREATE TRIGGER recusa_terceira BEFORE INSERT ON encerravendaitem "
                                      "FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa_terceira()"));
    // The failed attempt left in v the key of a header that was rolled back; 77 replaces it for a
    // call that writes lines alone.
    v.IdEncerraVenda = 77;
    EXPECT_FALSE(erroDe([&] { servico->doGravaEncerraVendaItem(v, pags); }).isEmpty());
    TestDatabase::Exec(QStringLiteral("DROP TRIGGER recusa_terceira ON encerravendaitem"));
    EXPECT_EQ(contagem("encerravendaitem"), 0);
}

// One row of the edge-case table: an action on the service, then one query whose single value is
// compared as text. Results seen midway have to be stored in the database by the action itself.
struct CasoLimite {
    const char* nome;
    std::function<void(TdmCaixa&)> faz;
    const char* consulta;  // what the database holds afterwards
    const char* esperado;
};

TEST_F(DmCaixaTest, EdgeCases) {
    const CasoLimite casos[] = {
        {"an empty payment list writes no line and no entry",
         [](TdmCaixa& s) {
             TVenda v;
             v.IdVenda = 30;
             v.IdCaixa = 1;
             v.IdEncerraVenda = 5;
             s.doGravaEncerraVendaItem(v, {});
             s.doGravaCaixaItem(v, {});
         },
         "SELECT (SELECT count(*) FROM encerravendaitem) + (SELECT count(*) FROM caixaitem)", "0"},
        {"customer 0 is stored as NULL in the header and the sale",
         [](TdmCaixa& s) {
             // CodigoCliente is left unset. The result 1|nulo1 is one header without customer,
             // then the sale's missing customer joined to the tax number "1".
             TVenda v;
             v.IdVenda = 30;
             v.CpfCliente = QStringLiteral("1");
             s.doGravaEncerraVenda(v);
             s.doAtualizarCPFCliente(v);
         },
         "SELECT concat_ws('|', (SELECT count(*) FROM encerravenda WHERE cli_001 IS NULL), "
         "(SELECT coalesce(cli_001::text, 'nulo') || cpf_cliente FROM venda WHERE ven_001 = 30))",
         "1|nulo1"},
        {"a shift of 0 leaves the sale's shift as it is",
         [](TdmCaixa& s) {
             // The first call sets shift 3 so that the calls with 0 and -1 have a value they could
             // wrongly overwrite.
             s.doAtualizarIdCaixa(30, 3);
             s.doAtualizarIdCaixa(30, 0);
             s.doAtualizarIdCaixa(30, -1);
         },
         "SELECT id_caixa_abertura FROM venda WHERE ven_001 = 30", "3"},
        {"the finalization takes the shift given, and keeps the sale's own for 0",
         [](TdmCaixa& s) {
             TVenda v;
             v.IdVenda = 30;
             v.ValorTotal = 40;
             s.doAtualizarIdCaixa(30, 3);
             s.doAtualizarFinalizacaoVenda(v, 0);
             // Saves the shift left by the first finalization in a spare column, because the
             // second one replaces it. The query then shows both: 3 kept for 0, and 8 taken when
             // given.
             TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_029 = id_caixa_abertura WHERE ven_001 = 30"));
             s.doAtualizarFinalizacaoVenda(v, 8);
         },
         "SELECT concat_ws('|', ven_029, id_caixa_abertura, ven_009::float8) FROM venda WHERE ven_001 = 30", "3|8|40"},
        {"the customer and the totals in one statement, customer 0 as NULL",
         [](TdmCaixa& s) {
             TVenda v;
             v.IdVenda = 30;
             v.CpfCliente = QStringLiteral("12345678909");
             v.Desconto = 1.5;
             v.Acrescimo = 2.25;
             v.ValorTotal = 30.75;
             s.doAtualizarClienteEValoresVenda(v);
         },
         "SELECT concat_ws('|', coalesce(cli_001::text, 'nulo'), cpf_cliente, ven_007::float8, ven_008::float8, "
         "ven_009::float8) FROM venda WHERE ven_001 = 30",
         "nulo|12345678909|1.5|2.25|30.75"},
        {"a courier already set is never replaced",
         [](TdmCaixa& s) {
             TVenda v;
             v.IdVenda = 30;
             v.IdEntregador = 4;
             s.doAtualizarEntregador(v);
             v.IdEntregador = 8;
             s.doAtualizarEntregador(v);
         },
         "SELECT id_entregador FROM venda WHERE ven_001 = 30", "4"},
        {"consumption: customer 0 changes nothing, an empty sign overwrites, a NULL stays NULL",
         [](TdmCaixa& s) {
             // For customer 5 the empty sign sets 30, then 30 + 12.5 - 2.5 gives 40. Customer 6
             // starts at NULL, and adding 10 leaves it NULL, unlike store credit, where NULL
             // counts as 0.
             s.doAtualizarConsumoCliente(0, 99, QStringLiteral(""));
             s.doAtualizarConsumoCliente(5, 30, QStringLiteral(""));
             s.doAtualizarConsumoCliente(5, 12.5, QStringLiteral("+"));
             s.doAtualizarConsumoCliente(5, 2.5, QStringLiteral("-"));
             s.doAtualizarConsumoCliente(6, 10, QStringLiteral("+"));
         },
         "SELECT string_agg(cli_001 || ':' || coalesce(consumo::float8::text, 'nulo'), ' ' ORDER BY cli_001) "
         "FROM clientes",
         "5:40 6:nulo"},
        {"the regulated fee is 0 when the company does not use it",
         [](TdmCaixa& s) {
             TVenda v;
             v.IdVenda = 30;
             v.ValorTaxaServico = 7.5;
             s.doAtualizarFinalizacaoVenda(v);
         },
         "SELECT taxa_servico_regulamentada::float8 FROM venda WHERE ven_001 = 30", "0"},
        {"an inactive, a plain and an unknown method have no on-credit account",
         [](TdmCaixa& s) {
             // Packs four answers into one number, one decimal place each. Only the active
             // on-credit method 3 may answer, giving 0009; account 9 for the inactive method 5
             // would give 9009.
             TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_029 = %1 WHERE ven_001 = 30")
                                    .arg(s.doCodigoContaFiado(5) * 1000 + s.doCodigoContaFiado(2) * 100 +
                                         s.doCodigoContaFiado(99) * 10 + s.doCodigoContaFiado(3)));
         },
         "SELECT ven_029 FROM venda WHERE ven_001 = 30", "9"},
        {"a header-less sale has no last header",
         [](TdmCaixa& s) {
             TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_029 = %1 WHERE ven_001 = 30")
                                    .arg(s.doCapturaUltimoEncerraVenda(30)));
         },
         "SELECT ven_029 FROM venda WHERE ven_001 = 30", "0"},
        {"integration status of the sale's table orders only, of its company",
         [](TdmCaixa& s) {
             // The three rows differ in sale or company, so an update that ignored either one
             // would change a row that must stay ACEITO.
             TestDatabase::Exec(QStringLiteral("INSERT INTO integracao_referencia_mesa (id_venda, status, id_empresa) "
                                               "VALUES (30, 'ACEITO', 1), (31, 'ACEITO', 1), (30, 'ACEITO', 2)"));
             s.doAtualizarStatusIntegracao(30, QStringLiteral("FINALIZADO"));
         },
         "SELECT string_agg(id_venda || status || id_empresa, ' ' ORDER BY id_empresa, id_venda) FROM "
         "integracao_referencia_mesa",
         "30FINALIZADO1 31ACEITO1 30ACEITO2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from the same rows: the tables are emptied and shift 1, sale 30 and
        // customers 5 and 6 are put back. The payment methods come from SetUp alone and must
        // outlast this, as the on-credit account case needs them.
        limpa();
        TestDatabase::Truncate({"integracao_referencia_mesa"});
        caixa(1);
        venda(30, 4);
        cliente(5, 0, 0, false, 40);
        cliente(6);
        TestDatabase::Exec(QStringLiteral("UPDATE clientes SET consumo = NULL WHERE cli_001 = 6"));
        c.faz(*servico);
        EXPECT_EQ(texto(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado));
    }
}

// A single on-credit line without account makes the whole list fail, even next to a valid cash
// line. Both 0 and the never-filled -1 count as no account, while a plain payment passes with -1.
TEST_F(DmCaixaTest, OnCreditLinesNeedAnAccount) {
    struct Caso {
        const char* nome;
        std::function<void(TdmCaixa::TListaPagamentos&)> monta;
        bool esperado;
    };
    const Caso casos[] = {
        {"empty list", [](auto&) {}, true},
        {"plain payments", [](auto& l) { l.push_back(pagamento(1, 1, 10)); }, true},
        {"on credit with its account", [](auto& l) { l.push_back(pagamento(1, 3, 10, 0, false, true, 9)); }, true},
        {"on credit without account",
         [](auto& l) {
             l.push_back(pagamento(1, 1, 10));
             l.push_back(pagamento(1, 4, 10, 0, false, true, 0));
         },
         false},
        {"on credit never filled", [](auto& l) { l.push_back(pagamento(1, 4, 10, 0, false, true)); }, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TdmCaixa::TListaPagamentos l;
        c.monta(l);
        EXPECT_EQ(servico->doPossuiContaConfigurada(l), c.esperado);
    }
}

// The movement and the balance are written by separate calls, so the caller has to pair them: S
// with a minus sign, E with a plus.
TEST_F(DmCaixaTest, StoreCreditMovesWithItsMovementAndRefusesAnUnknownSign) {
    servico->doGravarMovimentoCreditoCliente(5, 12.5, QStringLiteral("S"), QStringLiteral("VENDA: 40"), 40, true);
    servico->doAtualizarCreditoCliente(5, 12.5, QStringLiteral("-"));
    // The null QVariant stands for a movement that belongs to no sale and is stored as NULL.
    servico->doGravarMovimentoCreditoCliente(5, 3, QStringLiteral("E"), QStringLiteral("DEVOLUÇÃO"), QVariant(), true);
    servico->doAtualizarCreditoCliente(5, 3, QStringLiteral("+"));
    // Starts the balance from NULL: adding 2 must give 2, so a missing credit counts as 0.
    TestDatabase::Exec(QStringLiteral("UPDATE clientes SET credito = NULL WHERE cli_001 = 5"));
    servico->doAtualizarCreditoCliente(5, 2, QStringLiteral("+"));
    EXPECT_EQ(numero("SELECT credito FROM clientes WHERE cli_001 = 5"), 2);
    // The coalesce to 'nulo' keeps a movement without sale visible, as concat_ws would otherwise
    // skip the field. The note is turned back into text first, which also checks its accented
    // letters.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(concat_ws(':', id_empresa, id_cliente, id_usuario, valor::float8, "
                                   "tipo_movimento, sp_byteatostr(observacao), coalesce(id_venda::text, 'nulo'), "
                                   "lancamento_manual, data IS NOT NULL), ' ' ORDER BY id) FROM movimentocontacliente")),
              QStringLiteral("1:5:7:12.5:S:VENDA: 40:40:t:t 1:5:7:3:E:DEVOLUÇÃO:nulo:t:t"));
    EXPECT_EQ(erroDe([&] { servico->doAtualizarCreditoCliente(5, 1, QStringLiteral("*")); }),
              QStringLiteral("[ERRO AO ATUALIZAR CRÉDITO CLIENTE: ]Sinal inválido: \"*\""));
    // Still 2, so the refused sign changed nothing.
    EXPECT_EQ(numero("SELECT credito FROM clientes WHERE cli_001 = 5"), 2);
}

// Opening stocks of 10 and 4 less the sold 2 and 1.5 must leave 8 and 2.5, with one movement for
// each sold line.
TEST_F(DmCaixaTest, StockExitsOfTheSoldLinesGoThroughTheEngine) {
    produto({60, "60", 1, 10});
    produto({61, "61", 1, 4});
    venda(40, 4);
    linha(40, 1, 60, 2);
    linha(40, 2, 61, 1.5);
    TdmCaixa::TListaItens itens;
    // Product, line number and quantity repeat the sale lines inserted above, so the items passed
    // to the service describe the same sale as the database.
    for (auto [produto, item, qtde] : {std::tuple{60, 1, 2.0}, std::tuple{61, 2, 1.5}}) {
        auto i = std::make_unique<TItem>();
        i->IdProduto = produto;
        i->IdVenda = 40;
        i->Item = item;
        i->Qtde = qtde;
        itens.push_back(std::move(i));
    }
    servico->doGravaMovimentoEstoque(itens);
    const auto e = estoques();
    EXPECT_DOUBLE_EQ(e.at(QStringLiteral("P60")), 8);
    EXPECT_DOUBLE_EQ(e.at(QStringLiteral("P61")), 2.5);
    EXPECT_EQ(contagem("movimentoestoque", "id_venda = 40"), 2);
}

}  // namespace
}  // namespace zunfo::test

// The chart of accounts, payables and cash withdrawals and supplies against the real database,
// the default chart downloaded from a loopback HTTPS server.
#include "core/PostagemFixture.h"

#include "cash/uCaixaLancaMovimento.h"
#include "cash/uContasPagar.h"
#include "cash/uPlanoContas.h"
#include "core/uDataSet.h"
#include "core/uDmConsultas.h"
#include "core/uSessao.h"
#include "support/LoopbackServer.h"
#include "support/TestDatabase.h"
#include "support/TestPKI.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <algorithm>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zunfo::test {
namespace {

// Decodes the literal as UTF-8, which the accented messages in this file need to compare equal to
// the program's own text.
QString s(const char* t) { return QString::fromUtf8(t); }

// Gives each test emptied financial tables, two suppliers, three payment methods and a session
// with no open cash shift. The chart of accounts is not seeded here: tests that need one call
// plano(), while the others depend on conta starting empty.
class FinanceiroTest : public PostagemTest {
protected:
    // The base fixture may skip the test or fail. Nothing below may run in that case, because the
    // statements need a working database.
    void SetUp() override {
        PostagemTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        // The tables are emptied before the test as well as after it, so rows left by an
        // interrupted run cannot mix with the fixed ids inserted below.
        limpaFinanceiro();
        // Zero stands for "no open shift" in the session. Tests that move cash call abreCaixa() to
        // replace it.
        DadosSessao().iIDCaixa = 0;
        DadosSessao().sUsuario = QStringLiteral("CAIXA");
        TestDatabase::Exec("INSERT INTO fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, tipo_pessoa) "
                           "VALUES (1, 'DISTRIBUIDORA', 'DISTRIBUIDORA LTDA', 1, 'J'), (2, 'HORTIFRUTI', 'HORTI ME', 1, 'J')");
        // The three methods differ in kind (sfi_codigo) and state (sit_001).
        // WithdrawalsAndSupplies relies on this: a withdrawal is offered only method 1, a supply
        // methods 1 and 2, and method 3 is offered to neither because its state is 3 and not 4.
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, sit_001) VALUES "
                           "(1, 1, 'DINHEIRO', 1, 4), (2, 1, 'CARTAO', 3, 4), (3, 1, 'VELHO', 1, 3)");
    }
    // GoogleTest runs TearDown even when SetUp skipped the test, so the database has to be checked
    // again before the cleanup.
    void TearDown() override {
        if (TestDatabase::Available()) limpaFinanceiro();
        DadosSessao().iIDCaixa = 0;
        PostagemTest::TearDown();
    }
    // Drops the failure trigger as well as the rows: truncating a table keeps its triggers, and a
    // tg_falha left behind could make inserts or updates of cpagar fail in later tests. The
    // function fn_falha may stay, since each test that uses it replaces it.
    static void limpaFinanceiro() {
        TestDatabase::Exec("DROP TRIGGER IF EXISTS tg_falha ON cpagar");
        TestDatabase::Truncate({"cpagar", "conta", "conta_dre", "fornecedor", "formapgto"});
    }

    // Families 1 (R) and 2 (D), synthetic 1.2 and 2.9, analytic 2.9.01 (id 5).
    static void plano() {
        // Other tests depend on these ids and codes: pagar() books on account 5, new synthetic
        // accounts of type D start at 2.10 because 2.9 is taken, and hand-inserted accounts
        // continue from id 6. Families have level 1 and parent 0.
        TestDatabase::Exec(
            "INSERT INTO conta (id_conta, id_empresa, descricao, codigo_conta, nivel, id_pai, tipo_conta, tipo_balanco, "
            "id_situacao, b_pagar, b_receber) VALUES "
            "(1, 1, 'RECEITAS', '1', 1, 0, 'R', 'N', 4, true, true), (2, 1, 'DESPESAS', '2', 1, 0, 'D', 'N', 4, true, true), "
            "(3, 1, 'VENDAS', '1.2', 2, 1, 'R', 'N', 4, true, true), (4, 1, 'GERAIS', '2.9', 2, 2, 'D', 'N', 4, true, true), "
            "(5, 1, 'MERCADORIA', '2.9.01', 3, 4, 'D', 'N', 4, true, true)");
    }
    // Inserts one payable of supplier 1 on account 5 and returns its generated id. The due date is
    // an SQL expression pasted in unquoted, so "current_date - 1" is worked out by the server. The
    // value fills both valor_nota and valor, as %1 appears twice. Situation 4 is open, 7 paid and
    // 2 cancelled; valor_pago stays 0 even for a row inserted as paid.
    static int pagar(double valor, const char* vencimento = "current_date + 10", int situacao = 4) {
        return TestDatabase::Scalar(QStringLiteral("INSERT INTO cpagar (id_empresa, id_fornecedor, data, id_conta, nota, "
                                                   "valor_nota, valor, data_vencimento, documento, especie, id_situacao, "
                                                   "valor_pago) VALUES (1, 1, localtimestamp, 5, 77, %1, %1, %2, '77/1', 0, "
                                                   "%3, 0) RETURNING id_cpagar")
                                        .arg(valor)
                                        .arg(QLatin1String(vencimento))
                                        .arg(situacao))
            .toInt();
    }
    static QString texto(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }
    // Flattens the whole table into one string ordered by id, so a single comparison covers all
    // rows. concat_ws drops null fields without leaving a separator, which is why a null group is
    // turned into "-": otherwise it would look like a missing column. An empty table gives an
    // empty string.
    static QString estadoContas() {
        return texto(QStringLiteral("SELECT string_agg(concat_ws(':', id_conta, codigo_conta, nivel, id_pai, tipo_conta, "
                                    "tipo_balanco, COALESCE(id_grupo_dre::text, '-'), descricao), ' | ' ORDER BY id_conta) FROM conta"));
    }
    // The same kind of snapshot for the result groups, used both to check what was written and to
    // prove that a refused operation changed nothing.
    static QString estadoDre() {
        return texto(QStringLiteral("SELECT string_agg(concat_ws(':', id, descricao, tipo_conta, ordem, status, "
                                    "custo_direto, deducoes), ' | ' ORDER BY id) FROM conta_dre"));
    }
    // The row and the session id are both needed. The reversal test sets only the session id back
    // to 0, and cash operations are then refused although the shift's row still exists.
    void abreCaixa(int id) {
        caixa(id);
        DadosSessao().iIDCaixa = id;
    }
};

// ---------------------------------------------------------------- chart of accounts

TEST_F(FinanceiroTest, NextNumbersAreNumericPerParent) {
    plano();
    EXPECT_EQ(ProximoNumeroSintetica("D"), 10);  // 2.9 is there
    // Compared as text, "1.10" would sort before "1.9" and the next number would be 10 again.
    // Account 1.2.99 sits one level deeper, so its 99 must not count among the children of family
    // 1.
    TestDatabase::Exec("INSERT INTO conta (id_conta, descricao, codigo_conta, nivel, id_pai, tipo_conta) VALUES "
                       "(6, 'A', '1.9', 2, 1, 'R'), (7, 'B', '1.10', 2, 1, 'R'), (8, 'C', '1.2.99', 3, 3, 'R')");
    EXPECT_EQ(ProximoNumeroSintetica("R"), 11);  // 1.10 is the highest, not 1.9
    // The number after 99 is 100: two digits are the minimum width of the code, not a limit on the
    // count.
    EXPECT_EQ(ProximoNumeroAnalitica(3), 100);
    EXPECT_EQ(ProximoNumeroAnalitica(4), 2);
    // Adds a family without synthetic accounts and a synthetic account without analytic ones. In
    // both cases the numbering starts at 1 because there is no highest child to add to.
    TestDatabase::Exec("INSERT INTO conta (id_conta, descricao, codigo_conta, nivel, id_pai, tipo_conta) VALUES "
                       "(9, 'ATIVO', '3', 1, 0, 'A'), (10, 'X', '2.5', 2, 2, 'D')");
    EXPECT_EQ(ProximoNumeroSintetica("A"), 1);
    EXPECT_EQ(ProximoNumeroAnalitica(10), 1);
    // Pads to two digits and leaves longer numbers whole.
    EXPECT_EQ(FormataNumeroAnalitica(1), "01");
    EXPECT_EQ(FormataNumeroAnalitica(100), "100");
    // A family not created yet has no accounts: its first is number 1.
    EXPECT_EQ(ProximoNumeroSintetica("P"), 1);
}

// Builds a chart through the editors alone, starting from an empty table. Saving the first
// synthetic account of a type also creates its family, so three synthetic accounts and one
// analytic account end up as six rows.
TEST_F(FinanceiroTest, ByHandAnEmptyChartGetsItsFamilyWithTheFirstSyntheticAccount) {
    ASSERT_EQ(texto("SELECT count(*) FROM conta"), "0");
    TContaSintetica sint;
    sint.TipoConta = "D";
    sint.Numero = ProximoNumeroSintetica("D");
    sint.Descricao = "mercadorias";
    EXPECT_EQ(sint.Numero, 1);
    // The returned id is kept because the analytic account below names its parent by id, not by
    // code.
    const int idSint = doGravaContaSintetica(sint);
    TContaSintetica outra;
    outra.TipoConta = "D";
    // The number is asked for again after the first save. With 2.1 now in the table the answer is
    // 2; asking for both numbers in advance would give 1 twice.
    outra.Numero = ProximoNumeroSintetica("D");
    outra.Descricao = "pessoal";
    EXPECT_EQ(outra.Numero, 2);
    doGravaContaSintetica(outra);
    // Revenue is saved after expenses and still becomes family 1, so the family code follows the
    // account type and not the order of creation.
    TContaSintetica receita;
    receita.TipoConta = "R";
    receita.Numero = 1;
    receita.Descricao = "vendas";
    doGravaContaSintetica(receita);

    TContaAnalitica a;
    a.TipoConta = "D";
    a.IdPai = idSint;
    // The plain "1" is passed on without padding, and the saved code is 2.1.01: the save itself
    // adds the parent's code and the leading zero.
    a.Numero = QString::number(ProximoNumeroAnalitica(idSint));
    a.Descricao = "BEBIDAS";
    const int idAnal = doGravaContaAnalitica(a);
    // One family per type, each synthetic account under its own; the analytic one is offered
    // to the payables picker.
    EXPECT_EQ(texto("SELECT string_agg(concat_ws(':', c.codigo_conta, c.nivel, COALESCE(p.codigo_conta, '-'), c.tipo_conta, "
                    "c.descricao, c.id_situacao), ' | ' ORDER BY c.codigo_conta) FROM conta c "
                    "LEFT JOIN conta p ON p.id_conta = c.id_pai"),
              s("1:1:-:R:RECEITAS:4 | 1.1:2:1:R:VENDAS:4 | 2:1:-:D:DESPESAS:4 | 2.1:2:2:D:MERCADORIAS:4 | "
                "2.1.01:3:2.1:D:BEBIDAS:4 | 2.2:2:2:D:PESSOAL:4"));
    EXPECT_TRUE(TdmConsultas::IsPossuiPlanoDeContas());
    const QList<TNoConta> picker = ContasAnaliticasDespesa(QString());
    // Stops the test here on a wrong size, since picker[0] is read next. Families and synthetic
    // accounts must not be offered, which leaves one of the six rows.
    ASSERT_EQ(picker.size(), 1);
    EXPECT_EQ(picker[0].IdConta, idAnal);
}

// Goes through the refusals of the three editors first, then saves corrected versions of the same
// data. The ids expected at the end also show that no refused attempt used up a key.
TEST_F(FinanceiroTest, EditorsRefuseWhatCannotBeSaved) {
    plano();
    // Family 3 of type A has a synthetic account but no analytic one. These rows make 7 the
    // highest id, so the next saved account must get 8.
    TestDatabase::Exec("INSERT INTO conta (id_conta, descricao, codigo_conta, nivel, id_pai, tipo_conta) VALUES "
                       "(6, 'ATIVO', '3', 1, 0, 'A'), (7, 'CAIXAS', '3.1', 2, 6, 'A')");
    TestDatabase::Exec("INSERT INTO conta_dre (id, descricao, tipo_conta, ordem) VALUES (1, 'DESPESAS FIXAS', 'D', 1)");

    TContaSintetica dup;
    dup.TipoConta = "D";
    // Type D is family 2, so number 9 gives the code 2.9, which plano() already holds.
    dup.Numero = 9;
    dup.Descricao = "outra";
    EXPECT_EQ(erroDe([&] { doGravaContaSintetica(dup); }), s("Conta Sintética \"2.9\" já existe !"));
    // Zero is treated as a code that was not filled in, and is reported before any search for
    // duplicates.
    dup.Numero = 0;
    EXPECT_EQ(erroDe([&] { doGravaContaSintetica(dup); }), s("Informe o Código da Conta !"));

    TContaAnalitica a;
    a.TipoConta = "D";
    a.IdPai = 4;
    // The "1" is padded before the comparison, so it collides with the existing 2.9.01. Comparing
    // the raw text would miss the duplicate.
    a.Numero = "1";
    a.Descricao = "repetida";
    EXPECT_EQ(erroDe([&] { doGravaContaAnalitica(a); }), s("Conta Analítica \"2.9.01\" já existe !"));

    // An asset account offers only "NENHUM", so it can never be a result account.
    const QList<TOpcaoGrupo> grupos = GruposDREDoTipo("A");
    ASSERT_EQ(grupos.size(), 1);
    EXPECT_EQ(grupos[0].Texto, "NENHUM");
    // For type D the list holds "NENHUM" and the one group inserted above. The "NENHUM" entry is
    // there for both types, even when no group matches.
    EXPECT_EQ(GruposDREDoTipo("D").size(), 2);
    TContaAnalitica ativo;
    ativo.TipoConta = "A";
    ativo.IdPai = 7;
    ativo.Numero = "1";
    ativo.Descricao = "GAVETA";
    ativo.TipoBalanco = "R";
    ativo.IdGrupoDre = 1;  // a group of another type does not count
    EXPECT_EQ(erroDe([&] { doGravaContaAnalitica(ativo); }),
              s("Informe o Grupo DRE para usar essa conta como Resultado !"));

    // Both flags are set at once, which the save refuses, because a group can be a direct cost or
    // a deduction but not both.
    TGrupoDRE g;
    g.Ordem = 2;
    g.Descricao = "DEDUÇÕES";
    g.CustoDireto = 1;
    g.Deducoes = 1;
    EXPECT_EQ(erroDe([&] { doGravaGrupoDRE(g); }),
              s("Selecione apenas 1 opção \"Dedução direta\" ou \"Custo direto\" !"));
    // Only the group inserted by hand is there. Its status 4 and the two zeros are column
    // defaults, as the insert above did not name those columns.
    EXPECT_EQ(estadoDre(), "1:DESPESAS FIXAS:D:1:4:0:0");

    // What is right is written, the key taken after the highest.
    ativo.TipoBalanco = "N";
    // Changing the use from "R" to "N" is enough for the save to pass, although IdGrupoDre still
    // holds 1: the group matters only for a result account.
    EXPECT_EQ(doGravaContaAnalitica(ativo), 8);
    TContaSintetica nova;
    nova.TipoConta = "D";
    // The highest number under family 2 is 9, so this gives 10. The saved row then shows the code
    // 2.10 at level 2 under id 2, with the name in capitals.
    nova.Numero = ProximoNumeroSintetica("D");
    nova.Descricao = "pessoal";
    EXPECT_EQ(doGravaContaSintetica(nova), 9);
    EXPECT_EQ(texto("SELECT concat_ws(':', codigo_conta, descricao, id_pai, nivel) FROM conta WHERE id_conta = 9"),
              "2.10:PESSOAL:2:2");
    // Clearing one of the two flags makes the same object valid. Its id is 2, one above the only
    // existing group.
    g.CustoDireto = 0;
    EXPECT_EQ(doGravaGrupoDRE(g), 2);
}

// ---------------------------------------------------------------- default-chart import

const char* kDre = R"([{"id": 3, "descricao": "CUSTOS", "tipo_conta": "D", "ordem": 2, "status": 4,
                        "custo_direto": 1, "deducoes": 0},
                       {"id": 7, "descricao": "IMPOSTOS", "tipo_conta": "D", "ordem": 1, "status": 4,
                        "custo_direto": 0, "deducoes": 1}])";

// A small chart where the branches hold different edge cases: a group with an empty id, a real
// group, an account with no "dre" member at all, and a second family whose name differs from
// "RECEITAS" only in case. The codes 1.2.01 and 2.9.02 are left free, and those are the ones flat
// accounts receive.
const char* kPlano = R"([
  {"codigo": "1", "conta_pai": "RECEITAS", "contas_sinteticas": [
     {"codigo": "1.2", "titulo": "VENDAS", "contas_analiticas": [
        {"codigo": "1.2.02", "titulo": "BALCAO", "dre": {"id": "", "descricao": ""}}]}]},
  {"codigo": "2", "conta_pai": "Receitas", "contas_sinteticas": [
     {"codigo": "2.9", "titulo": "GERAIS", "contas_analiticas": [
        {"codigo": "2.9.01", "titulo": "IMPOSTOS", "dre": {"id": "7", "descricao": "IMPOSTOS"}},
        {"codigo": "2.9.03", "titulo": "OUTRAS"}]}]}])";

// The expected rows in the format of estadoContas(): id, code, level, parent id, type, use, group,
// name. Ids follow the file depth first, so the second family is 4 and its child 2.9 points to 4.
// The group is null ("-") on the two upper levels and 0 on an analytic account without a group.
const char* kImportado =
    "1:1:1:0:R:N:-:RECEITAS | 2:1.2:2:1:R:N:-:VENDAS | 3:1.2.02:3:2:R:N:0:BALCAO | 4:2:1:0:D:N:-:Receitas | "
    "5:2.9:2:4:D:N:-:GERAIS | 6:2.9.01:3:5:D:R:7:IMPOSTOS | 7:2.9.03:3:5:D:N:0:OUTRAS";

// Adds a local download server and ways to read the wait-window messages that the dialog recorder
// collected. The import can then be followed from request to database row without leaving the
// machine.
class ImportacaoPlanoTest : public FinanceiroTest {
protected:
    void serve(LoopbackServer& srv, QByteArray dre, QByteArray plano) {
        // The handler captures both bodies by value because it is called long after serve() has
        // returned. Both files share one path, so the query string tells them apart, and any other
        // query gets a 404.
        srv.Route("GET", "/zunfo/download.php", [dre, plano](const RecordedRequest& r) {
            if (r.Query() == "file=dre.json") return Reply::With(200, dre);
            if (r.Query() == "file=plano_conta.json") return Reply::With(200, plano);
            return Reply::With(404);
        });
    }
    // The test authority's certificate is part of the origin, so a server is accepted when its own
    // certificate was signed by that authority. The last part of
    // AnythingWrongLeavesEveryTableAsItWas uses the same origin with a server that does not meet
    // this.
    TOrigemPlanoPadrao origem(const LoopbackServer& srv) {
        return {srv.Url("/zunfo/"), TestPKI::Instance().Read("ca.crt"), 10000};
    }
    // Collects the texts of the opened or updated wait windows in the order shown. Those of the
    // fixture's own setup are included, so a caller that compares the whole sequence must first
    // skip them.
    QStringList esperas() const {
        QStringList textos;
        for (const DialogRequest& r : dialogs.Requests())
            if (r.kind == DialogRequest::Kind::WaitShow) textos << r.text;
        return textos;
    }
    // The wait window was shown at some point and is closed again.
    bool esperaFechada() const {
        // The list is fetched once so that both reverse iterators belong to the same container.
        // Walking backwards, the latest show or close event decides the result.
        const QList<DialogRequest> pedidos = dialogs.Requests();
        for (auto r = pedidos.crbegin(); r != pedidos.crend(); ++r) {
            if (r->kind == DialogRequest::Kind::WaitClose) return true;
            if (r->kind == DialogRequest::Kind::WaitShow) return false;
        }
        // With no wait event at all the answer is also true, so this alone does not prove that a
        // window was ever shown.
        return true;
    }
};

TEST_F(ImportacaoPlanoTest, ImportsBothFilesAndPlacesTheFlatAccounts) {
    LoopbackServer srv(ServerOptions::Https());
    // Wraps the list in an object with an "Items" member, the layout of the shipped file. The bare
    // list is covered by ABareArrayIsTheItemsAndFlatAccountsGetTheirCodes.
    serve(srv, kDre, QByteArray("{\"Items\": ") + kPlano + "}");
    // The reply is queued before the call because the question is asked while the import is
    // running, and there is no point in between where the test could answer.
    dialogs.Answer(6);
    const qsizetype antes = esperas().size();  // the fixture's own
    ASSERT_TRUE(doImportaPlanoContasPadrao(origem(srv)));
    // An empty table numbers from 1; a family not named exactly "RECEITAS" is an expense one;
    // an empty group id gives 0 and use "N".
    EXPECT_EQ(estadoContas(), kImportado);
    // The group ids 3 and 7 come from the file and are not renumbered, since the accounts of the
    // chart refer to groups by those ids.
    EXPECT_EQ(estadoDre(), "3:CUSTOS:D:2:4:1:0 | 7:IMPOSTOS:D:1:4:0:1");
    EXPECT_TRUE(QFile::exists(home->File("dre.json")));
    EXPECT_TRUE(QFile::exists(home->File("plano_conta.json")));
    // The sequence mirrors the data: two groups give two "Processando" steps, then each family
    // announces itself, its synthetic account and its analytic ones. The second family has two
    // analytic accounts, hence the repeated line. The step for existing flat accounts comes last,
    // as it needs the tree in place.
    EXPECT_EQ(esperas().mid(antes), QStringList({s("Verificando internet ..."), "Iniciando download ...", "Limpando tabela ...",
                                      s("Iniciando Importação ..."), "Processando 1 de 2 registros ...",
                                      "Processando 2 de 2 registros ...", "Limpando tabela ...",
                                      "Importando Conta Pai ...", s("Importando Contas Sintéticas ..."),
                                      s("Importando Contas Analíticas ..."), "Importando Conta Pai ...",
                                      s("Importando Contas Sintéticas ..."), s("Importando Contas Analíticas ..."),
                                      s("Importando Contas Analíticas ..."), "Atualizando contas existentes ..."}));
    EXPECT_TRUE(esperaFechada());

    // While a chart exists the import is refused before anything is asked or fetched.
    const int pedidos = srv.Requests().size();
    EXPECT_EQ(erroDe([&] { doImportaPlanoContasPadrao(origem(srv)); }),
              s("Infelizmente não será possível baixar o Plano de Contas padrão, pois já existem contas cadastradas !"));
    // An unchanged request count proves that the check on existing accounts comes before the
    // download.
    EXPECT_EQ(srv.Requests().size(), pedidos);
}

// The shipped chart read by Qt's own JSON reader, as rows "code:level:parent code:type:use:
// group:name", by code.
QStringList planoDoProjeto() {
    // Reads a shipped file without the program's own JSON code, so a mistake there cannot hide in
    // the expected value as well. A file that cannot be opened fails the test but still returns an
    // empty document; the caller's minimum size then stops the comparison.
    auto le = [](const char* nome) {
        QFile f(QStringLiteral(ZUNFO_SOURCE_DIR "/data/PlanoContas/") + QLatin1String(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        return QJsonDocument::fromJson(f.readAll());
    };
    QStringList r;
    for (const QJsonValue i : le("plano_conta.json").object().value("Items").toArray()) {
        // The comparison is exact, as in the import: any name other than "RECEITAS" makes the
        // family an expense one.
        const QString tipo = i["conta_pai"].toString() == "RECEITAS" ? "R" : "D";
        r << QStringList{i["codigo"].toString(), "1", "-", tipo, "N", "-", i["conta_pai"].toString()}.join(':');
        for (const QJsonValue sv : i["contas_sinteticas"].toArray()) {
            r << QStringList{sv["codigo"].toString(), "2", i["codigo"].toString(), tipo, "N", "-", sv["titulo"].toString()}
                     .join(':');
            for (const QJsonValue a : sv["contas_analiticas"].toArray()) {
                // A missing "dre", a missing "id" and an empty one all end as an empty string
                // here, because Qt's JSON values yield an undefined value instead of failing. Each
                // of them then means use "N" and group 0.
                const QString g = a["dre"]["id"].toString();
                r << QStringList{a["codigo"].toString(), "3", sv["codigo"].toString(), tipo, g.isEmpty() ? "N" : "R",
                                 g.isEmpty() ? "0" : g, a["titulo"].toString()}
                         .join(':');
            }
        }
    }
    // Both lists are sorted here in C++ and not by the database, whose collation could order the
    // same strings differently.
    std::sort(r.begin(), r.end());
    return r;
}

// Reads the active accounts in the row format of planoDoProjeto(). The parent appears by its code
// and not its id, so charts numbered differently can still be compared. The join is limited to
// levels above 1, which leaves "-" for families.
QStringList planoNoBanco() {
    QSqlQuery q(TestDatabase::Connection());
    EXPECT_TRUE(q.exec("SELECT concat_ws(':', c.codigo_conta, c.nivel, COALESCE(p.codigo_conta, '-'), c.tipo_conta, "
                       "c.tipo_balanco, COALESCE(c.id_grupo_dre::text, '-'), c.descricao) FROM conta c "
                       "LEFT JOIN conta p ON p.id_conta = c.id_pai AND c.nivel > 1 WHERE c.id_situacao = 4"));
    QStringList r;
    while (q.next()) r << q.value(0).toString();
    std::sort(r.begin(), r.end());
    return r;
}

TEST_F(ImportacaoPlanoTest, WithoutInternetTheChartThatShipsIsImported) {
    // A port nobody listens on: the connection is refused as without a network.
    TOrigemPlanoPadrao semRede{QStringLiteral("https://127.0.0.1:1/zunfo/"), {}, 5000};
    // The confirmation is still asked when there is no network, so a reply has to be queued here
    // too.
    dialogs.Answer(6);
    ASSERT_TRUE(doImportaPlanoContasPadrao(semRede));
    const QStringList esperado = planoDoProjeto();
    // Guards against an empty comparison: if the shipped file could not be read, an empty expected
    // list could match an empty table.
    ASSERT_GT(esperado.size(), 20);
    EXPECT_EQ(planoNoBanco(), esperado);
    EXPECT_TRUE(esperas().contains(s("Sem conexão com a internet: importando o Plano de Contas do programa ...")));
    EXPECT_TRUE(esperaFechada());
    // The groups are the shipped file's, ids included; nothing was saved as a download.
    EXPECT_EQ(texto("SELECT count(*) FROM conta_dre WHERE status = 4 AND id BETWEEN 1 AND 8"), "8");
    EXPECT_FALSE(QFile::exists(home->File("dre.json")));
    // The purchase entry's default account is there, and the payables picker has accounts.
    EXPECT_EQ(texto("SELECT concat_ws(':', nivel, tipo_conta) FROM conta WHERE codigo_conta = '2.1.01'"), "3:D");
    // At least one expense account must be offered; without one, no payable could be given its
    // account.
    EXPECT_FALSE(ContasAnaliticasDespesa(QString()).isEmpty());
}

// Keeps two sources of the same chart in step: the files that the program imports and the SQL
// script of the demo database. A change to only one of them makes this test fail.
TEST_F(ImportacaoPlanoTest, TheDemoChartIsTheChartThatShips) {
    // Inserts an account with no level or code, the kind that the import has to place in the tree.
    // It is called before each of the two runs because the truncation in between removes it.
    auto flat = [] {
        TestDatabase::Exec("INSERT INTO conta (id_conta, id_empresa, descricao, nivel, b_receber, id_situacao) "
                           "VALUES (900, 1, 'CLIENTES A RECEBER (FIADO)', NULL, true, 4)");
    };
    flat();
    doImportaPlanoContasDoPrograma();
    // The first result must be read before the truncation below, which clears the tables for the
    // script.
    const QStringList importado = planoNoBanco();
    const QString grupos = estadoDre();
    TestDatabase::Truncate({"conta", "conta_dre"});
    flat();
    QFile demo(QStringLiteral(ZUNFO_SOURCE_DIR "/db/demo/12_plano_contas.sql"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << demo.fileName().toStdString();
    TestDatabase::Exec(QString::fromUtf8(demo.readAll()));
    EXPECT_EQ(planoNoBanco(), importado);
    EXPECT_EQ(estadoDre(), grupos);
    // The script must place the flat account too. It is a receivable one, so it goes under 1.2 as
    // 1.2.01.
    EXPECT_EQ(texto("SELECT codigo_conta FROM conta WHERE id_conta = 900"), "1.2.01");
}

TEST_F(ImportacaoPlanoTest, ABareArrayIsTheItemsAndFlatAccountsGetTheirCodes) {
    // Three accounts without level or code, covering the flag combinations: receivable only,
    // payable only, and both.
    TestDatabase::Exec("INSERT INTO conta (id_conta, descricao, b_pagar, b_receber, id_situacao) VALUES "
                       "(20, 'FIADO', false, true, 4), (21, 'FORNECEDORES', true, false, 4), (22, 'AMBAS', true, true, 4)");
    doGravaPlanoContasPadrao(kDre, kPlano);
    // The tree starts at id 23, so 1.2 gets 24 and 2.9 gets 27, which are the parents seen here.
    // An account with both flags goes to the receivable side. The codes are fixed per side and not
    // counted up, so accounts 20 and 22 share 1.2.01.
    EXPECT_EQ(texto("SELECT string_agg(concat_ws(':', id_conta, codigo_conta, nivel, id_pai, tipo_conta, tipo_balanco), "
                    "' ' ORDER BY id_conta) FROM conta WHERE id_conta BETWEEN 20 AND 22"),
              "20:1.2.01:3:24:R:N 21:2.9.02:3:27:D:N 22:1.2.01:3:24:R:N");
    // The tree numbers after the flat accounts.
    EXPECT_EQ(texto("SELECT min(id_conta) FROM conta WHERE nivel = 1"), "23");
}

// Feeds the import bad files in turn and compares both tables with their state before the first
// attempt. The same must hold when the download itself is refused.
TEST_F(ImportacaoPlanoTest, AnythingWrongLeavesEveryTableAsItWas) {
    TestDatabase::Exec("INSERT INTO conta_dre (id, descricao, tipo_conta, ordem) VALUES (1, 'ANTIGO', 'D', 1)");
    // One row with a level and a parent that does not exist, and one flat receivable row. The flat
    // one is what makes the last case fail: its plan is valid JSON but has no 1.2 to hang the
    // account on.
    TestDatabase::Exec("INSERT INTO conta (id_conta, descricao, codigo_conta, nivel, id_pai, tipo_conta, b_receber) "
                       "VALUES (30, 'SOLTA', '2.1', 2, 99, 'D', false), (31, 'FLAT', NULL, NULL, 0, NULL, true)");
    // Taken once, before the loop, so damage done by one case would also show up in those after
    // it.
    const QString contas = estadoContas(), dre = estadoDre();
    struct Caso {
        const char* nome;
        QByteArray dre, plano;
        const char* erro;  // start of the message
    } casos[] = {
        {"malformed plan", kDre, "[{\"codigo\": \"1\",", "plano_conta.json: JSON inválido"},
        {"malformed groups", "[{\"id\": 1", kPlano, "dre.json: JSON inválido"},
        {"group without ordem",
         R"([{"id": 1, "descricao": "X", "tipo_conta": "D", "status": 4, "custo_direto": 0, "deducoes": 0}])", kPlano,
         "dre.json[0]: membro \"ordem\" ausente"},
        {"group id as text",
         R"([{"id": "1", "descricao": "X", "tipo_conta": "D", "ordem": 1, "status": 4, "custo_direto": 0, "deducoes": 0}])",
         kPlano, "dre.json[0]: \"id\" não é um número inteiro"},
        {"account without title", kDre, R"([{"codigo": "1", "conta_pai": "RECEITAS", "contas_sinteticas": [{"codigo": "1.2"}]}])",
         "plano_conta.json Items[0].contas_sinteticas[0]: membro \"titulo\" ausente"},
        {"plan that is a number", kDre, "42", "O conteúdo de plano_conta.json não é uma lista nem um objeto JSON."},
        {"plan without the parents of the flat accounts", kDre,
         R"([{"codigo": "1", "conta_pai": "RECEITAS", "contas_sinteticas": []}])", "Id da conta \"1.2\" não encontrado !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the start is compared, because the parser may add details after it. The second
        // call, after the stream operator, is evaluated only when the check fails, and serves to
        // print the full message.
        EXPECT_TRUE(erroDe([&] { doGravaPlanoContasPadrao(c.dre, c.plano); }).startsWith(s(c.erro)))
            << erroDe([&] { doGravaPlanoContasPadrao(c.dre, c.plano); }).toStdString();
        EXPECT_EQ(estadoContas(), contas);
        EXPECT_EQ(estadoDre(), dre);
        EXPECT_TRUE(esperaFechada());
    }

    // A server whose certificate no known authority signed is never read.
    TestPKI::Instance().SelfSigned("intruso-plano", "/CN=127.0.0.1");
    ServerOptions o = ServerOptions::Https();
    o.certPem = TestPKI::Instance().Read("intruso-plano.crt");
    o.keyPem = TestPKI::Instance().Read("intruso-plano.key");
    LoopbackServer estranho(o);
    serve(estranho, kDre, kPlano);
    dialogs.Answer(6);
    // Unlike a missing network, a refused certificate does not fall back to the shipped chart: the
    // error reaches the caller and nothing is imported.
    EXPECT_FALSE(erroDe([&] { doImportaPlanoContasPadrao(origem(estranho)); }).isEmpty());
    // The connection breaks during the TLS handshake, so the server never receives an HTTP
    // request.
    EXPECT_TRUE(estranho.Requests().isEmpty());
    EXPECT_TRUE(esperaFechada());
    EXPECT_EQ(estadoContas(), contas);
    EXPECT_EQ(estadoDre(), dre);
}

// ---------------------------------------------------------------- payables: entry

TEST_F(FinanceiroTest, InstalmentsSplitTheValueAndFollowTheMonths) {
    // Each instalment is rounded to the cent and the last one takes the difference: 100 in 6 gives
    // five of 16.67, together 83.35, and a last one of 16.65. Due dates are counted from the issue
    // date and not from the previous instalment, so January 31 leads to February 28 and then to
    // March 31 again. Without a note number the document is just the instalment number. Empty
    // lists mean "not checked".
    struct Caso {
        double valor;
        int qtde;
        QDate emissao;
        const char* nota;
        QList<double> valores;
        QList<QDate> vencimentos;
        QStringList documentos;
    } casos[] = {
        {100, 3, QDate(2026, 1, 31), "1234", {33.33, 33.33, 33.34},
         {QDate(2026, 2, 28), QDate(2026, 3, 31), QDate(2026, 4, 30)}, {"1234/1", "1234/2", "1234/3"}},
        {100, 3, QDate(2028, 1, 31), "", {33.33, 33.33, 33.34},
         {QDate(2028, 2, 29), QDate(2028, 3, 31), QDate(2028, 4, 30)}, {"1", "2", "3"}},
        {100, 6, QDate(2026, 5, 10), "9", {16.67, 16.67, 16.67, 16.67, 16.67, 16.65}, {}, {}},
        {0.05, 2, QDate(2026, 5, 10), "", {0.02, 0.03}, {}, {}},  // 0.025 goes to the even cent
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        const QList<TParcelaCPagar> p = doGeraParcelas(c.valor, c.qtde, c.emissao, c.nota, 5, "NF");
        // Must stop the test on a mismatch, because the loop indexes the expected lists by the
        // size of the result.
        ASSERT_EQ(p.size(), c.qtde);
        for (int i = 0; i < p.size(); ++i) {
            // Allows for the last binary digits, since the last value comes from a subtraction and
            // may differ minimally from the literal.
            EXPECT_DOUBLE_EQ(p[i].Valor, c.valores[i]) << i;
            EXPECT_EQ(p[i].NroParcela, i + 1);
            EXPECT_EQ(p[i].Especie, 5);
            if (!c.vencimentos.isEmpty()) EXPECT_EQ(p[i].DataVencimento, c.vencimentos[i]);
            if (!c.documentos.isEmpty()) EXPECT_EQ(p[i].Documento, c.documentos[i]);
        }
    }
    EXPECT_EQ(erroDe([] { doGeraParcelas(100, 0, QDate(2026, 1, 1), "", 0, ""); }), s("Quantidade de parcelas inválida!"));
    EXPECT_EQ(erroDe([] { doGeraParcelas(0, 2, QDate(2026, 1, 1), "", 0, ""); }), s("Valor inválido!"));
}

TEST_F(FinanceiroTest, AnEntryIsWrittenWholeOrRefused) {
    plano();
    TInclusaoCPagar in;
    in.Fornecedor = 1;
    in.Conta = 5;
    in.Emissao = QDateTime(QDate(2026, 1, 31), QTime(10, 0));
    in.Nota = "1234";
    in.Valor = 100;
    in.Usuario = 7;
    in.Parcelas = doGeraParcelas(100, 3, in.Emissao.date(), in.Nota, 5, "COMPRA");
    // The instalments now add up to 106.67 against a value of 100, so the entry must be refused.
    in.Parcelas[1].Valor = 40;
    EXPECT_EQ(erroDe([&] { doGravaInclusaoCPagar(in); }), s("O valor infromado é diferente do total das parcelas!"));
    in.Parcelas[1].Valor = 33.33;
    TInclusaoCPagar semNota = in;
    // A note made of blanks counts as missing, so the text is trimmed before the check.
    semNota.Nota = " ";
    EXPECT_EQ(erroDe([&] { doGravaInclusaoCPagar(semNota); }), s("Não foi informado o número da nota!"));
    // Covers both refusals above: the checks run before the first insert.
    EXPECT_EQ(contagem("cpagar"), 0);

    // One id per instalment comes back. All rows carry the full note value of 100 beside their own
    // share, and start open with nothing paid.
    const QList<int> ids = doGravaInclusaoCPagar(in);
    EXPECT_EQ(ids.size(), 3);
    EXPECT_EQ(texto("SELECT string_agg(concat_ws(':', nota, valor_nota::float8, valor::float8, data_vencimento, "
                    "documento, especie, parcela_nota, id_usuario, valor_pago::float8, id_situacao), ' ' "
                    "ORDER BY id_cpagar) FROM cpagar"),
              "1234:100:33.33:2026-02-28:1234/1:5:1:7:0:4 1234:100:33.33:2026-03-31:1234/2:5:2:7:0:4 "
              "1234:100:33.34:2026-04-30:1234/3:5:3:7:0:4");

    // A failure on the last instalment leaves none of them.
    TestDatabase::Exec("CREATE OR REPLACE FUNCTION fn_falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.parcela_nota = 2 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN NEW; END $$");
    // The trigger raises on parcela_nota 2, when the first instalment of the new entry has already
    // been inserted. This way the test sees whether an earlier insert is taken back.
    TestDatabase::Exec("CREATE TRIGGER tg_falha BEFORE INSERT ON cpagar FOR EACH ROW EXECUTE FUNCTION fn_falha()");
    EXPECT_TRUE(erroDe([&] { doGravaInclusaoCPagar(in); }).contains("falha injetada"));
    // The three rows are those of the successful entry above. A fourth would be the first
    // instalment of the failed one.
    EXPECT_EQ(contagem("cpagar"), 3);
}

// ---------------------------------------------------------------- payables: list

TEST_F(FinanceiroTest, SearchFiltersAndStatuses) {
    plano();
    // One payable for each status the list can show. The due dates are relative to the server's
    // current date, so the test does not age.
    const int vencida = pagar(10, "current_date - 1");
    const int hoje = pagar(20, "current_date");
    const int futura = pagar(30);
    const int paga = pagar(40, "current_date - 5", 7);
    const int cancelada = pagar(50, "current_date - 5", 2);
    // Makes this row the only one with note 0 and with a document starting with "ABC"; the others
    // have note 77 and document 77/1. The text searches below can then match just this one.
    TestDatabase::Exec(QStringLiteral("UPDATE cpagar SET nota = 0, documento = 'ABC%1' WHERE id_cpagar = %1").arg(futura));

    // Runs the search ordered by due date and returns "id:status" pairs in list order, so one
    // comparison checks the filter, the sorting and the status text.
    auto lista = [](const TFiltroCPagar& f) {
        TQuery q;
        doPesquisarCPagar(q, f, TOrdenacao::tordDataVencimento);
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << QStringLiteral("%1:%2").arg(q.FieldByName("id_cpagar").AsInteger()).arg(
                     StatusCPagar(q.FieldByName("cod_status_pag").AsInteger()));
        return r.join(' ');
    };
    TFiltroCPagar f;
    // The default filter leaves out the paid and the cancelled payable. The open ones are told
    // apart only by their due date against today.
    EXPECT_EQ(lista(f), QStringLiteral("%1:VENCIDO %2:VENCE HOJE %3:PENDENTE").arg(vencida).arg(hoje).arg(futura));
    f.Situacao = TSituacaoCPagar::Vencidas;
    EXPECT_EQ(lista(f), QStringLiteral("%1:VENCIDO").arg(vencida));
    f.Situacao = TSituacaoCPagar::Todas;
    f.Texto = "12abc";  // letters: note 0
    EXPECT_EQ(lista(f), QStringLiteral("%1:PENDENTE").arg(futura));
    f.CampoTexto = TCampoTextoCPagar::Documento;
    // The quote and what follows are searched for as plain text, so nothing matches. Pasted into
    // the SQL, the condition would return rows. The leading blanks are ignored, as the next search
    // shows.
    f.Texto = "  ABC' OR 1=1 --";
    EXPECT_EQ(lista(f), "");
    f.Texto = "  ABC";
    EXPECT_EQ(lista(f), QStringLiteral("%1:PENDENTE").arg(futura));
    // Starts from a fresh filter so that the document text from the previous search does not
    // narrow this one.
    f = TFiltroCPagar();
    f.Situacao = TSituacaoCPagar::Todas;
    f.Intervalo = true;
    f.TipoData = TTipoDataCPagar::Vencimento;
    // Equal start and end dates must still find the payables due on that day, so both limits are
    // inclusive.
    f.Data1 = f.Data2 = QDate::currentDate().addDays(-5);
    EXPECT_EQ(lista(f), QStringLiteral("%1:PAGO %2:CANCELADO").arg(paga).arg(cancelada));
    EXPECT_EQ(InfoFiltroCPagar(f), QStringLiteral("Situação: Todas | Período de Vencimento: %1 a %1")
                                       .arg(f.Data1.toString("dd/MM/yyyy")));
}

// ---------------------------------------------------------------- payables: payment

TEST_F(FinanceiroTest, ValueRulesOfThePaymentGrid) {
    // Checks the link between the four amounts of a line: amount paid = value + surcharge -
    // discount. Changing one amount recalculates the others.
    TPagamentoCPagar l;
    l.Valor = 100;
    l.ValorPago = 100;
    EXPECT_TRUE(AlteraValorPagoCPagar(l, 112.5));
    EXPECT_DOUBLE_EQ(l.Acrescimo, 12.5);
    EXPECT_DOUBLE_EQ(l.Desconto, 0);
    // Going from 112.50 to 90 must also clear the old surcharge. The difference to 100 becomes a
    // discount of 10.
    EXPECT_TRUE(AlteraValorPagoCPagar(l, 90));
    EXPECT_DOUBLE_EQ(l.Acrescimo, 0);
    EXPECT_DOUBLE_EQ(l.Desconto, 10);
    // The discount of 10 stays in force while the surcharge is set: 100 + 5 - 10 = 95.
    EXPECT_TRUE(AlteraAcrescimoCPagar(l, 5));
    EXPECT_DOUBLE_EQ(l.ValorPago, 95);
    dialogs.AllowNotices();
    // A discount may not exceed the value of 100, or the amount paid would turn negative.
    EXPECT_FALSE(AlteraDescontoCPagar(l, 100.01));
    EXPECT_FALSE(AlteraAcrescimoCPagar(l, -1));
    EXPECT_FALSE(AlteraValorPagoCPagar(l, -1));
    // The three refused changes left the line as it was: the functions report false and write
    // nothing.
    EXPECT_DOUBLE_EQ(l.ValorPago, 95);
    EXPECT_EQ(dialogs.LastText(), s("Valor inválido!"));
}

TEST_F(FinanceiroTest, PayingFromCashOrBankWritesEverythingInOneGo) {
    plano();
    abreCaixa(1);
    TestDatabase::Exec("INSERT INTO contacorrente (id_contacorrente, id_empresa, agencia, conta, banco, saldo, observacao) "
                       "VALUES (1, 1, '0001', '123-4', 'BANCO', 1000, 'CONTA PRINCIPAL')");
    const int a = pagar(100), b = pagar(50);
    QList<TPagamentoCPagar> linhas = doCarregaPagamentoCPagar({a, b});
    ASSERT_EQ(linhas.size(), 2);
    // Raises the first line to 110, which adds a surcharge of 10 and brings the total to 160. The
    // value of 150 given below is the total before this change and must be refused.
    AlteraValorPagoCPagar(linhas[0], 110);
    TConfirmacaoPagamento pg;
    pg.Meio = TMeioPagamentoCPagar::Caixa;
    pg.FormaPagamento = 1;
    pg.ValorInformado = 150;
    pg.Usuario = 7;
    pg.Observacao = "pagamento";
    dialogs.AllowNotices();
    EXPECT_THROW(doConfirmaPagamentoCPagar(linhas, pg), EAbort);
    EXPECT_EQ(dialogs.LastText(),
              s("O valor informado para pagamento é diferente do total informado nas contas a pagar !"));
    pg.ValorInformado = 160;
    dialogs.Answer(6);
    ASSERT_TRUE(doConfirmaPagamentoCPagar(linhas, pg));
    // Each payable gets its own cash movement, numbered in the order of the selected lines and
    // carrying the amount actually paid, 110 and not the nominal 100.
    EXPECT_EQ(texto("SELECT string_agg(concat_ws(':', item, tipo_movimento, classificacao, valor::float8, id_cpagar), ' ' "
                    "ORDER BY item) FROM caixaitem WHERE id_caixa = 1"),
              QStringLiteral("1:S:D:110:%1 2:S:D:50:%2").arg(a).arg(b));
    // Each payable keeps the shift and the item number of its cash movement. The reversal needs to
    // know where the money came from.
    EXPECT_EQ(texto("SELECT string_agg(concat_ws(':', id_situacao, valor_pago::float8, valor_acrescimo::float8, "
                    "valor_desconto::float8, id_caixa, itemcaixaitem, id_usuario_pagamento), ' ' ORDER BY id_cpagar) "
                    "FROM cpagar"),
              "7:110:10:0:1:1:7 7:50:0:0:1:2:7");

    // From the bank: two movements, the balance lowered by their sum.
    const int c = pagar(30), d = pagar(20);
    linhas = doCarregaPagamentoCPagar({c, d});
    pg.Meio = TMeioPagamentoCPagar::ContaBancaria;
    // The same confirmation object is used again, now without a bank account. That alone must stop
    // the payment, since the typed value of 50 matches the total.
    pg.ContaCorrente = 0;
    pg.ValorInformado = 50;
    EXPECT_THROW(doConfirmaPagamentoCPagar(linhas, pg), EAbort);
    EXPECT_EQ(dialogs.LastText(), s("Não foi informada a conta corrente !"));
    pg.ContaCorrente = 1;
    dialogs.Answer(6);
    ASSERT_TRUE(doConfirmaPagamentoCPagar(linhas, pg));
    // 1000 less 30 and 20. The refused attempt before it did not touch the balance.
    EXPECT_EQ(numero("SELECT saldo FROM contacorrente WHERE id_contacorrente = 1"), 950);
    // Checks the link in both directions: the movement names its payable, and that payable holds
    // the id of this very movement.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(concat_ws(':', m.tipo_movimento, m.valor::float8, m.id_cpagar, "
                                   "cp.id_movimentocc = m.id_movimento), ' ' ORDER BY m.id_movimento) FROM "
                                   "movimentocontacorrente m JOIN cpagar cp ON cp.id_cpagar = m.id_cpagar")),
              QStringLiteral("S:30:%1:t S:20:%2:t").arg(c).arg(d));

    // Paying what another station paid meanwhile is refused.
    dialogs.Answer(6);
    // The lines were loaded before the payment and still describe both payables as open, so the
    // refusal depends on their state in the database at this moment and not on the list in memory.
    EXPECT_THROW(doConfirmaPagamentoCPagar(linhas, pg), EAbort);
    EXPECT_EQ(numero("SELECT saldo FROM contacorrente WHERE id_contacorrente = 1"), 950);
}

// Sums whose binary value falls a hair off the cent (1,15 + 2,05 is 3,1999...) settle with
// exactly their total, from the cash register and from the bank; a cent more or less is refused.
TEST_F(FinanceiroTest, PayablesPaidWithExactlyTheirTotalSettleToTheCent) {
    plano();
    abreCaixa(1);
    TestDatabase::Exec("INSERT INTO contacorrente (id_contacorrente, id_empresa, agencia, conta, banco, saldo, observacao) "
                       "VALUES (1, 1, '0001', '123-4', 'BANCO', 1000, 'CONTA PRINCIPAL')");
    struct Caso {
        QList<double> valores;
        double total;  // typed by hand
        const char* texto;
    };
    // The totals are typed as literals and not summed in code, just as a user would enter them. A
    // sum computed here would carry the same binary error and hide the problem.
    const Caso casos[] = {
        {{1.15, 2.05}, 3.20, "3.20"}, {{0.10, 0.20}, 0.30, "0.30"}, {{33.33, 33.33, 33.33}, 99.99, "99.99"}};
    for (const TMeioPagamentoCPagar meio : {TMeioPagamentoCPagar::Caixa, TMeioPagamentoCPagar::ContaBancaria}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(testing::Message() << c.texto << (meio == TMeioPagamentoCPagar::Caixa ? " caixa" : " banco"));
            QStringList chaves;
            QList<int> ids;
            for (double v : c.valores) {
                ids << pagar(v);
                chaves << QString::number(ids.last());
            }
            // Limits the checks to the payables of this round, because those of earlier rounds
            // stay in the table.
            const QString estas = QStringLiteral(" FROM cpagar WHERE id_empresa = 1 AND id_cpagar IN (%1)").arg(chaves.join(','));
            const QList<TPagamentoCPagar> linhas = doCarregaPagamentoCPagar(ids);
            TConfirmacaoPagamento pg;
            pg.Meio = meio;
            pg.FormaPagamento = 1;
            pg.ContaCorrente = 1;
            pg.Usuario = 7;
            dialogs.AllowNotices();
            // Tries one cent above and one below. A comparison that allowed a tolerance of a whole
            // cent would let these pass.
            for (double errado : {c.total + 0.01, c.total - 0.01}) {
                pg.ValorInformado = errado;
                EXPECT_THROW(doConfirmaPagamentoCPagar(linhas, pg), EAbort) << errado;
                EXPECT_EQ(dialogs.LastText(),
                          s("O valor informado para pagamento é diferente do total informado nas contas a pagar !"));
                EXPECT_EQ(texto(QStringLiteral("SELECT count(*) FILTER (WHERE id_situacao <> 4)") + estas), "0");
            }
            // Uses the same lines that were refused twice, so a refusal must not alter them or
            // their payables.
            pg.ValorInformado = c.total;
            dialogs.Answer(6);
            ASSERT_TRUE(doConfirmaPagamentoCPagar(linhas, pg));
            EXPECT_EQ(texto(QStringLiteral("SELECT count(*) FILTER (WHERE id_situacao = 7) || ':' || "
                                           "CAST(sum(valor_pago) AS numeric(18,2))") + estas),
                      QStringLiteral("%1:%2").arg(c.valores.size()).arg(QLatin1String(c.texto)));
            // The money leaves through a different table for each means of payment, and there too
            // it has to add up to the exact total.
            const QString saida = meio == TMeioPagamentoCPagar::Caixa
                                      ? QStringLiteral("SELECT CAST(sum(valor) AS numeric(18,2))::text FROM caixaitem "
                                                       "WHERE id_empresa = 1 AND id_cpagar IN (%1)")
                                      : QStringLiteral("SELECT CAST(sum(valor) AS numeric(18,2))::text "
                                                       "FROM movimentocontacorrente WHERE id_empresa = 1 AND id_cpagar IN (%1)");
            EXPECT_EQ(texto(saida.arg(chaves.join(','))), QLatin1String(c.texto));
        }
    }
    // The bank balance went down by the three totals exactly.
    EXPECT_EQ(texto("SELECT CAST(saldo AS numeric(18,2))::text FROM contacorrente WHERE id_contacorrente = 1"), "896.51");
}

TEST_F(FinanceiroTest, AFailureOnTheSecondPayableLeavesNothingOfThePayment) {
    plano();
    abreCaixa(1);
    TestDatabase::Exec("INSERT INTO contacorrente (id_contacorrente, id_empresa, agencia, conta, banco, saldo) "
                       "VALUES (1, 1, '1', '2', 'B', 1000)");
    const int a = pagar(100), b = pagar(50);
    // Fails only when the second payable is marked as paid. By then the first one has been
    // processed, so the test shows whether its payment, movement and balance change are undone.
    TestDatabase::Exec(QStringLiteral("CREATE OR REPLACE FUNCTION fn_falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                      "IF NEW.id_cpagar = %1 AND NEW.id_situacao = 7 THEN RAISE EXCEPTION 'falha injetada'; "
                                      "END IF; RETURN NEW; END $$")
                           .arg(b));
    TestDatabase::Exec("CREATE TRIGGER tg_falha BEFORE UPDATE ON cpagar FOR EACH ROW EXECUTE FUNCTION fn_falha()");
    // Both means run on the same two payables, which works only because the failed first round
    // leaves them open.
    for (TMeioPagamentoCPagar meio : {TMeioPagamentoCPagar::Caixa, TMeioPagamentoCPagar::ContaBancaria}) {
        TConfirmacaoPagamento pg;
        pg.Meio = meio;
        pg.FormaPagamento = 1;
        pg.ContaCorrente = 1;
        pg.ValorInformado = 150;
        dialogs.Answer(6);
        EXPECT_TRUE(erroDe([&] { doConfirmaPagamentoCPagar(doCarregaPagamentoCPagar({a, b}), pg); }).contains("falha injetada"));
        EXPECT_EQ(contagem("caixaitem"), 0);
        EXPECT_EQ(contagem("movimentocontacorrente"), 0);
        EXPECT_EQ(numero("SELECT saldo FROM contacorrente"), 1000);
        // Both payables, including the first one, which met no error itself, are still open with
        // nothing paid.
        EXPECT_EQ(contagem("cpagar", "id_situacao = 4 AND valor_pago = 0"), 2);
    }
}

// ---------------------------------------------------------------- payables: reversal, cancellation

TEST_F(FinanceiroTest, ReversalGivesTheMoneyBackWhereItCameFrom) {
    plano();
    TestDatabase::Exec("INSERT INTO contacorrente (id_contacorrente, id_empresa, agencia, conta, banco, saldo) "
                       "VALUES (1, 1, '1', '2', 'B', 1000)");
    caixa(1, 1);  // a closed shift that paid one
    abreCaixa(2);
    const int noFechado = pagar(20), noAberto = pagar(30), peloBanco = pagar(150);
    // This payment is written by hand because its shift is already closed, while the confirmation
    // books on the shift of the session. The movement and the payable have to point at each other,
    // as after a real payment.
    TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, "
                                      "id_formapgto, classificacao, id_cpagar) VALUES (1, 1, 1, 'S', 20, 1, 'D', %1)")
                           .arg(noFechado));
    TestDatabase::Exec(QStringLiteral("UPDATE cpagar SET id_situacao = 7, valor_pago = 20, id_caixa = 1, "
                                      "itemcaixaitem = 1 WHERE id_cpagar = %1")
                           .arg(noFechado));
    // Pays a single payable through the normal confirmation, reading its value from the table so
    // that the typed amount always matches.
    auto paga = [&](int id, TMeioPagamentoCPagar meio) {
        TConfirmacaoPagamento pg;
        pg.Meio = meio;
        pg.FormaPagamento = 1;
        pg.ContaCorrente = 1;
        pg.ValorInformado = numero(QStringLiteral("SELECT valor FROM cpagar WHERE id_cpagar = %1").arg(id));
        dialogs.Answer(6);
        doConfirmaPagamentoCPagar(doCarregaPagamentoCPagar({id}), pg);
    };
    paga(noAberto, TMeioPagamentoCPagar::Caixa);
    paga(peloBanco, TMeioPagamentoCPagar::ContaBancaria);
    EXPECT_EQ(numero("SELECT saldo FROM contacorrente"), 850);

    // Without an open shift a cash reversal is refused, a bank one goes through.
    DadosSessao().iIDCaixa = 0;
    dialogs.AllowNotices();
    // The cash payable in the selection blocks the bank one as well. The later balance of exactly
    // 1000, after a single reversal of 150, confirms that this attempt had no effect.
    EXPECT_THROW(doEstornaCPagar({peloBanco, noAberto}, 7), EAbort);
    EXPECT_TRUE(dialogs.LastText().startsWith(s("Não é possivel estornar a(s) conta(s) pois o método de pagamento")));
    dialogs.Answer(6);
    ASSERT_TRUE(doEstornaCPagar({peloBanco}, 7));
    EXPECT_EQ(numero("SELECT saldo FROM contacorrente"), 1000);
    // The reversal adds an entry movement and keeps the original withdrawal. The coalesce is
    // needed because joining a null with || would make the whole row null and drop it from the
    // result.
    EXPECT_EQ(texto("SELECT string_agg(tipo_movimento || ':' || valor::float8 || ':' || COALESCE(observacao, ''), ' ' "
                    "ORDER BY id_movimento) FROM movimentocontacorrente"),
              "S:150: E:150:Estorno de conta a pagar 77/1");

    DadosSessao().iIDCaixa = 2;
    dialogs.Answer(6);
    ASSERT_TRUE(doEstornaCPagar({noFechado, noAberto}, 7));
    // Both reversals enter the open shift 2, including the payment that shift 1 made: a closed
    // shift gets no new movements. Within shift 2 the numbering goes on after its payment, with
    // items 2 and 3.
    EXPECT_EQ(texto("SELECT string_agg(concat_ws(':', id_caixa, item, tipo_movimento, classificacao, valor::float8, "
                    "id_cpagar), ' ' ORDER BY id_caixa, item) FROM caixaitem"),
              QStringLiteral("1:1:S:D:20:%1 2:1:S:D:30:%2 2:2:E:C:20:%1 2:3:E:C:30:%2").arg(noFechado).arg(noAberto));
    // All three are open again, with no amount, date, shift or movement left, so they can be paid
    // once more.
    EXPECT_EQ(contagem("cpagar", "id_situacao = 4 AND valor_pago = 0 AND id_caixa IS NULL AND itemcaixaitem IS NULL "
                                 "AND id_movimentocc IS NULL AND data_pagamento IS NULL"),
              3);
    // A second reversal is refused, as the payable is no longer paid. Otherwise the money would
    // come back twice.
    EXPECT_THROW(doEstornaCPagar({noFechado}, 7), EAbort);
    EXPECT_EQ(dialogs.LastText(), s("Não é possivel estornar a(s) conta(s) pois uma conta não paga foi selecionada !"));
}

TEST_F(FinanceiroTest, CancellingASelectionWithAPaidOneIsRefusedAsAWhole) {
    plano();
    const int aberta = pagar(10), paga = pagar(20, "current_date", 7);
    dialogs.AllowNotices();
    // The open payable comes first in the selection, so cancelling one by one without a prior
    // check would already have changed it.
    EXPECT_THROW(doCancelaCPagar({aberta, paga}, 7), EAbort);
    EXPECT_EQ(dialogs.LastText(), s("Não é possivel excluir a(s) conta(s) pois uma conta paga foi selecionada !"));
    EXPECT_EQ(contagem("cpagar", "id_situacao = 2"), 0);
    // An empty selection is reported to the user and aborted, not treated as a success with
    // nothing to do.
    EXPECT_THROW(doCancelaCPagar({}, 7), EAbort);
    EXPECT_EQ(dialogs.LastText(), s("Nenhum item selecionado !"));
    dialogs.Answer(6);
    ASSERT_TRUE(doCancelaCPagar({aberta}, 7));
    // The row is kept and marked with the user and the date; a cancellation does not delete it.
    EXPECT_EQ(contagem("cpagar", "id_situacao = 2 AND id_usuario_cancelamento = 7 AND data_cancelamento IS NOT NULL"), 1);
    EXPECT_THROW(doCarregaEdicaoCPagar({aberta}), EAbort);
    EXPECT_EQ(dialogs.LastText(), s("Não é possivel editar uma conta cancelada !"));
}

// ---------------------------------------------------------------- withdrawals and supplies

TEST_F(FinanceiroTest, WithdrawalsAndSupplies) {
    plano();
    dialogs.AllowNotices();
    abreCaixa(1);
    const TPreparoMovimento retirada = doPreparaMovimento("S");
    ASSERT_EQ(retirada.Formas.size(), 1);  // cash methods that are active
    EXPECT_EQ(retirada.Categorias, QStringList({"Retirada/Sangria", s("Outro débito")}));
    // A supply offers the card method too, while the inactive method stays out of both lists.
    EXPECT_EQ(doPreparaMovimento("E").Formas.size(), 2);

    // Longer than the payable's description keeps: the query below finds 149 characters there and
    // all 160 in the cash movement.
    const QString longa = QString(160, 'x');
    TLancamentoMovimento l;
    l.Retirada = true;
    l.Valor = 25.5;
    l.FormaPagamento = 1;
    l.Observacao = longa;
    // A withdrawal with both an account and a supplier also creates a payable, which is already
    // paid and linked to the cash movement. The cases below each lack one of these conditions.
    l.CodigoConta = "2.9.01";
    l.Fornecedor = 2;
    l.IdCaixa = 1;
    l.Usuario = 7;
    const TResultadoMovimento r = doLancaMovimento(l);
    EXPECT_EQ(r.Titulo, s("RELATÓRIO DE RETIRADA DE CAIXA"));
    // Joins the movement to the new payable and checks that each points at the other. The
    // observation is stored as bytes, so it has to be converted before its length is taken.
    EXPECT_EQ(texto(QStringLiteral("SELECT concat_ws(':', ci.tipo_movimento, ci.classificacao, ci.valor::float8, "
                                   "ci.id_cpagar = cp.id_cpagar, cp.itemcaixaitem = ci.item, cp.id_caixa, cp.especie, "
                                   "cp.documento, cp.id_situacao, cp.valor_pago::float8, cp.id_conta, cp.id_fornecedor, "
                                   "length(cp.descricao), length(sp_byteatostr(ci.observacao))) FROM caixaitem ci "
                                   "JOIN cpagar cp ON cp.id_cpagar = %1")
                        .arg(r.IdCPagar)),
              "S:R:25.5:t:t:1:8:1/1:7:25.5:5:2:149:160");

    // None of these may create a payable: the first has no supplier, the second is a supply and
    // not a withdrawal, the third has neither account nor supplier. The category also picks the
    // classification: 1 gives D on a withdrawal and C on a supply, 0 gives S on a supply.
    struct Caso {
        const char* nome;
        bool retirada;
        int categoria;
        const char* conta;
        int fornecedor;
        const char* classificacao;
    } casos[] = {
        {"account alone", true, 1, "2.9.01", 0, "S:D"},
        {"supply with account and supplier", false, 0, "2.9.01", 1, "E:S"},
        {"other credit", false, 1, "", 0, "E:C"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLancamentoMovimento m = l;
        m.Retirada = c.retirada;
        m.Categoria = c.categoria;
        m.CodigoConta = c.conta;
        m.Fornecedor = c.fornecedor;
        // In memory this is a, one backslash and b. The backslash is replaced by a hyphen before
        // saving, and the result returns the text as stored.
        m.Observacao = "a\\b";
        const TResultadoMovimento x = doLancaMovimento(m);
        EXPECT_EQ(x.IdCPagar, 0);
        EXPECT_EQ(x.Observacao, "a-b");
        EXPECT_EQ(texto(QStringLiteral("SELECT concat_ws(':', tipo_movimento, classificacao, sp_byteatostr(observacao), "
                                       "id_cpagar IS NULL) FROM caixaitem WHERE id_caixa = 1 AND item = %1")
                            .arg(x.Item)),
                  QString::fromLatin1(c.classificacao) + ":a-b:t");
    }
    // Still the single payable of the first withdrawal.
    EXPECT_EQ(contagem("cpagar"), 1);

    l.Valor = 0;
    EXPECT_THROW(doLancaMovimento(l), EAbort);
    EXPECT_EQ(dialogs.LastText(), s("Valor inválido !"));
    // One movement from the first withdrawal and three from the cases. The refused zero value
    // added none.
    EXPECT_EQ(contagem("caixaitem"), 4);
}

}  // namespace
}  // namespace zunfo::test

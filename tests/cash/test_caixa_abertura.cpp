// Opening and closing cash register shifts against the real database: the refusals, the float
// entry, two stations at once, the open-sales rules of a closing, the closing row and the
// texts of the shift printout.
#include "core/PostagemFixture.h"

#include "cash/uCaixaAberturaFechamento.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uConfigIni.h"
#include "core/uFuncoes.h"
#include "core/uMainDatabase.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "support/FakeClock.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <atomic>
#include <thread>

namespace zunfo::test {
namespace {

using caixa::TCaixaAberturaFechamento;
using Helper::Log::THelperLog;

// Calls the opening and closing functions of the cash register directly and checks what they leave
// behind: rows in caixa and caixaitem, the last dialog text, the log file and the marks on sales.
// A test inserts shifts and sales, then calls carrega() when the station should know its open
// shift, because the checks read it from the global session record while the opening also looks at
// the table. A refusal shows a dialog and throws EAbort, so tests expect both. The last test
// covers the periods of the day and the money texts and needs no database.
class CaixaAberturaTest : public PostagemTest {
protected:
    void SetUp() override {
        PostagemTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to stop by
        // itself before it touches the tables.
        if (IsSkipped()) return;
        TestDatabase::Truncate({"empresas", "usuarios", "venda_pag_antecipado", "formapgto"});
        // Open sales are allowed by default; verificaFechamento changes the flag for the tests
        // about them.
        TestDatabase::Exec("INSERT INTO empresas (emp_001, b_pdv_coletivo, b_permite_fechamento_caixa_venda_aberta) "
                           "VALUES (1, false, true)");
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana'), (8, 'BETO', 'beto')");
        // The session record is global, so it starts blank and is cleared again in TearDown;
        // otherwise a loaded shift or user would carry over into the next test.
        DadosSessao() = Projeto();
        DadosSessao().iEmp = 1;
        DadosSessao().iUsuario = 7;
        DadosSessao().sUsuario = QStringLiteral("ANA");
    }
    void TearDown() override {
        DadosSessao() = Projeto();
        PostagemTest::TearDown();
    }
    // An open shift of `usuario` on `terminal`.
    static void turno(int id, int usuario, const QString& terminal, int situacao = 4) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura, "
                                          "id_usuario, terminal, valor_inicial) VALUES (%1, 1, %2, localtimestamp, %3, "
                                          "'%4', 0)")
                               .arg(id)
                               .arg(situacao)
                               .arg(usuario)
                               .arg(terminal));
    }
    // Goes straight to doAbreCaixa without doVerificaAbertura, so the refusals raised here are
    // those of the opening itself.
    static int abre(double valor = 100, int usuario = 7) {
        return TCaixaAberturaFechamento::doAbreCaixa(valor, QStringLiteral("troco"), caixa::pcTarde, usuario,
                                                     NomeComputador());
    }
    // The open shift of this station as the login record holds it.
    static void carrega() { TServicosMenu::carregaCaixaUsuario(); }
    // The closing check of user 7 under the company's flag and the open-sales rule, answering
    // `resposta` to a question when it is not 0: true when the closing may go on.
    bool verificaFechamento(bool permiteEmpresa, const char* regra, int resposta = 0) {
        TestDatabase::Exec(QStringLiteral("UPDATE empresas SET b_permite_fechamento_caixa_venda_aberta = %1 "
                                          "WHERE emp_001 = 1")
                               .arg(permiteEmpresa ? "true" : "false"));
        TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("BLOQUEIA_FECHAMENTO_VENDA_ABERTO"),
                                QString::fromUtf8(regra));
        // Drops the texts of the previous case. A closing that passes without a dialog then leaves
        // LastText empty, which is what such rows expect.
        dialogs.Clear();
        dialogs.AllowNotices();
        if (resposta) dialogs.Answer(resposta);
        try {
            TCaixaAberturaFechamento::doVerificaFechamento(7);
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }
};

TEST_F(CaixaAberturaTest, OpeningWritesTheShiftAndItsFloatEntry) {
    // It belongs to another user and another terminal as well, so the numbering has to run over
    // all the company's shifts: 4 is taken, the new one gets 5.
    turno(4, 8, QStringLiteral("OUTRA"), 1);  // a closed shift: the next id is above it
    const int id = abre(0);
    EXPECT_EQ(id, 5);
    // The period is stored as a number: pcTarde, passed by abre, becomes 1, as pcNoite becomes 2
    // in the closing test.
    EXPECT_EQ(numero("SELECT count(*) FROM caixa WHERE id_caixa = 5 AND id_situacao = 4 AND id_usuario = 7 "
                     "AND periodo_abertura = 1 AND valor_inicial = 0 AND data_abertura IS NOT NULL"),
              1);
    EXPECT_EQ(TestDatabase::Scalar("SELECT terminal FROM caixa WHERE id_caixa = 5").toString(), NomeComputador());
    // A float of 0 still writes item 1.
    EXPECT_EQ(numero("SELECT count(*) FROM caixaitem WHERE id_caixa = 5 AND item = 1 AND tipo_movimento = 'E' "
                     "AND valor = 0 AND COALESCE(id_formapgto, 0) = 0 AND id_venda IS NULL"),
              1);
    carrega();
    EXPECT_EQ(DadosSessao().iIDCaixa, 5);
    EXPECT_EQ(DadosSessao().sUsuarioCaixa, QStringLiteral("ANA"));
}

// An opening is checked twice: by doVerificaAbertura before the screen shows, and again by
// doAbreCaixa when it writes. The first and third rows insert the same shift and differ only in
// carrega(): once the session knows the shift the first check refuses, otherwise that check passes
// and the second one has to catch it.
TEST_F(CaixaAberturaTest, OpeningRefusals) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool naPreparacao;  // refused before the screen shows
        QString texto;
    };
    const QList<Caso> casos = {
        {"open shift on this station", [] { turno(1, 8, NomeComputador()); carrega(); }, true,
         QStringLiteral("O caixa já encontra-se aberto !")},
        {"the user holds one elsewhere", [] { turno(1, 7, QStringLiteral("BALCAO-2")); }, true,
         QStringLiteral("O usuário já possui um caixa aberto no terminal BALCAO-2 !")},
        {"opened on this station meanwhile", [] { turno(1, 8, NomeComputador()); }, false,
         QStringLiteral("O caixa já encontra-se aberto !")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"caixa", "caixaitem"});
        // The first row loads its shift into the session. Left there, it would make the following
        // rows fail for that shift instead of their own reason.
        DadosSessao().iIDCaixa = 0;
        dialogs.Clear();
        dialogs.AllowNotices();
        c.prepara();
        if (c.naPreparacao) {
            EXPECT_THROW(TCaixaAberturaFechamento::doVerificaAbertura(7), EAbort);
        } else {
            EXPECT_NO_THROW(TCaixaAberturaFechamento::doVerificaAbertura(7));
            EXPECT_THROW(abre(), EAbort);
        }
        EXPECT_EQ(dialogs.LastText(), c.texto);
        // The one shift is the row inserted by prepara, so the refused opening wrote neither a
        // shift nor a float entry.
        EXPECT_EQ(contagem("caixa"), 1);
        EXPECT_EQ(contagem("caixaitem"), 0);
    }
}

// Two stations opening at once get two ids; one user on two stations at once ends with one
// open shift and the other station's refusal.
TEST_F(CaixaAberturaTest, TwoStationsOpeningAtOnce) {
    struct Caso {
        const char* nome;
        int usuarios[2];
        int abertos;
    };
    for (const Caso& c : {Caso{"two users", {7, 8}, 2}, Caso{"one user", {7, 7}, 1}}) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"caixa", "caixaitem"});
        // Written by the threads and read after the join. A refused opening leaves its entry at 0,
        // so the ids are compared only when both succeeded.
        std::atomic<int> ids[2] = {0, 0};
        std::atomic<int> recusas{0};
        dialogs.AllowNotices();
        QStringList erros[2];
        auto estacao = [&](int n) {
            const QString nome = QStringLiteral("abertura%1").arg(n);
            {
                // Qt allows a connection to be used only in the thread that created it, so it is
                // made here and not before the thread starts. The next line makes it the main
                // database for this thread alone.
                QSqlDatabase conexao = TestDatabase::Connection(nome);
                SetMainDatabaseNameDaThread(nome);
                try {
                    ids[n] = TCaixaAberturaFechamento::doAbreCaixa(50, QString(), 0, c.usuarios[n],
                                                                   QStringLiteral("ESTACAO-%1").arg(n));
                } catch (const EAbort&) {
                    ++recusas;
                } catch (const Exception& e) {
                    // Kept for the main thread to report. Each thread writes only its own list and
                    // both are read after the joins, so no lock is needed.
                    erros[n] << e.message();
                }
                SetMainDatabaseNameDaThread(QString());
                conexao.close();
            }
            // Called after the inner block, once the local QSqlDatabase is gone; removing a
            // connection while a handle to it still exists makes Qt warn that it is in use.
            QSqlDatabase::removeDatabase(nome);
        };
        std::thread a(estacao, 0), b(estacao, 1);
        a.join();
        b.join();
        EXPECT_TRUE(erros[0].isEmpty() && erros[1].isEmpty()) << (erros[0] + erros[1]).join('\n').toStdString();
        EXPECT_EQ(contagem("caixa", QStringLiteral("id_situacao = 4")), c.abertos);
        // Two stations minus the shifts opened: 0 refusals for two users, 1 for the same user
        // twice. A refusal too many or too few shows even when the table looks right.
        EXPECT_EQ(recusas.load(), 2 - c.abertos);
        EXPECT_EQ(numero("SELECT count(DISTINCT id_caixa) FROM caixa"), c.abertos);
        EXPECT_EQ(contagem("caixaitem"), c.abertos);  // each shift its own float entry
        if (c.abertos == 2) EXPECT_NE(ids[0].load(), ids[1].load());
    }
}

TEST_F(CaixaAberturaTest, OnlyTheOpenerCloses) {
    dialogs.AllowNotices();
    // No shift exists at all at this point, and the message names the user who asked.
    EXPECT_THROW(TCaixaAberturaFechamento::doVerificaFechamento(7), EAbort);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existe caixa aberto para o usuário ANA !"));
    // The shift is on this very station but was opened by user 8, so being at the right terminal
    // is not enough. The text names BETO, the opener, not the user asking.
    turno(3, 8, NomeComputador());
    carrega();
    EXPECT_THROW(TCaixaAberturaFechamento::doVerificaFechamento(7), EAbort);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não é possível fechar o caixa, somente o usuário de abertura tem "
                                                 "permissão para fechar !\r\nUsuário de abertura: BETO"));
    // Same rows and same session as the refusal above; only the user differs, so nothing else can
    // explain the change.
    EXPECT_NO_THROW(TCaixaAberturaFechamento::doVerificaFechamento(8));
}

TEST_F(CaixaAberturaTest, OpenSalesRules) {
    const QString linha = QStringLiteral("Venda: #31     | Tipo: Mesa      | Valor: R$ 0,00 ");
    // The value shown is the sum of the advance payments, 20 + 5,50 = 25,50, not a total of the
    // sale. The blank at the end belongs to the text.
    const QString linhaAntecipada = QStringLiteral("Venda: #31     | Tipo: Mesa      | Valor: R$ 25,50 ");
    struct Caso {
        const char* nome;
        bool permiteEmpresa;
        const char* regra;
        bool antecipado;
        int resposta;       // to the question, 0 when none is asked
        bool fecha;
        QString texto;      // the last dialog
        bool log;
    };
    // The rows follow the order in which the rules win: an advance payment stops the closing even
    // under D, then the company's flag does so, and only after that the letter counts. B refuses,
    // N asks, and D or an unknown letter lets it go on without a dialog.
    const QList<Caso> casos = {
        {"advance payment blocks whatever the rule", true, "D", true, 0, false,
         QStringLiteral("Não é possivel fechar este caixa pois existem vendas em aberto que já receberam pagamento "
                        "(pagamento parcial):\r\n") + linhaAntecipada, false},
        {"company forbids", false, "D", false, 0, false,
         QStringLiteral("Não é possivel fechar este caixa pois existem vendas em aberto :\r\n") + linha, false},
        {"B blocks", true, "B", false, 0, false, QStringLiteral("Existem vendas em aberto: \r\n\r\n") + linha, false},
        {"N asked, No", true, "N", false, Dialog::Sistema::mrCancel, false,
         QStringLiteral("Existem (1) vendas em aberto, deseja fechar o caixa mesmo assim ?"), false},
        {"N asked, Yes writes the log", true, "N", false, Dialog::Sistema::mrYes, true,
         QStringLiteral("Existem (1) vendas em aberto, deseja fechar o caixa mesmo assim ?"), true},
        {"D goes on", true, "D", false, 0, true, QString(), false},
        {"unknown letter goes on", true, "X", false, 0, true, QString(), false},
    };
    // The log's name carries the day and the hour, so the clock is fixed: 9 March 2026 at 23:15
    // gives fechamento_09032026_23.txt.
    FakeClock relogio(QDateTime(QDate(2026, 3, 9), QTime(23, 15)));
    const QString arquivo = THelperLog::PastaLog(QStringLiteral("caixa")) + QStringLiteral("/fechamento_09032026_23.txt");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"caixa", "venda", "venda_pag_antecipado"});
        // Every row uses the same file name, so a log left by an earlier run would pass for one
        // written now.
        QFile::remove(arquivo);
        turno(3, 7, NomeComputador());
        carrega();
        venda(31, 4, 0, "M");
        venda(32, 1, 0, "B");  // finished: not open
        // Status 10 does not count as open either: the question speaks of (1) sale although three
        // belong to this shift.
        venda(33, 10, 0, "B");
        TestDatabase::Exec("UPDATE venda SET id_caixa_abertura = 3");
        venda(34, 4, 0, "B");  // another shift's
        // This sale has status 4 like number 31, so its shift is the only thing that keeps it out
        // of the count and of the list.
        TestDatabase::Exec("UPDATE venda SET id_caixa_abertura = 2 WHERE ven_001 = 34");
        if (c.antecipado)
            TestDatabase::Exec("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor) "
                               "VALUES (31, 1, 1, 20), (31, 1, 2, 5.5)");
        EXPECT_EQ(verificaFechamento(c.permiteEmpresa, c.regra, c.resposta), c.fecha);
        EXPECT_EQ(dialogs.LastText(), c.texto);
        EXPECT_EQ(QFile::exists(arquivo), c.log);
        if (c.log) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // Read as Latin-1, the encoding in which the accented "Usuário" of the next check
            // matches.
            const QString texto = QString::fromLatin1(f.readAll());
            EXPECT_TRUE(texto.contains(QStringLiteral("Caixa   : #3\r\nUsuário : ANA\r\n"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(linha)) << texto.toStdString();
        }
    }
}

// The refusal for sales that took money names those sales only; open sales without a payment
// (no advance row, or one of 0,00) are named apart when they stop the closing too, and do not
// stop it by themselves. Another company's paid sale, with the same number as one of ours,
// neither shows nor adds to our figure.
TEST_F(CaixaAberturaTest, TheRefusalForPaidSalesNamesOnlyTheSalesThatTookMoney) {
    const QString titulo = QStringLiteral("Não é possivel fechar este caixa pois existem vendas em aberto que já "
                                          "receberam pagamento (pagamento parcial):\r\n");
    const QString paga = QStringLiteral("Venda: #31     | Tipo: Mesa      | Valor: R$ 25,50 ");
    // A second block, set apart by a blank line and added only when the flag or the letter B would
    // also stop the unpaid sales.
    const QString semPagamento = QStringLiteral("\r\n\r\nVendas em aberto sem pagamento:\r\n"
                                                "Venda: #35     | Tipo: Mesa      | Valor: R$ 0,00 \r\n"
                                                "Venda: #36     | Tipo: Delivery  | Valor: R$ 0,00 ");
    const QString todasSemPagamento = QStringLiteral("Não é possivel fechar este caixa pois existem vendas em aberto :\r\n"
                                                     "Venda: #31     | Tipo: Mesa      | Valor: R$ 0,00 \r\n"
                                                     "Venda: #35     | Tipo: Mesa      | Valor: R$ 0,00 \r\n"
                                                     "Venda: #36     | Tipo: Delivery  | Valor: R$ 0,00 ");
    struct Caso {
        const char* nome;
        bool pagou;  // sale 31 took 20,00 + 5,50
        bool permiteEmpresa;
        const char* regra;
        bool fecha;
        QString texto;
    };
    // The paid sale refuses the closing in the first four rows; what varies is whether the unpaid
    // ones are listed too. Under N they are not, and no question is asked, because the refusal
    // comes first. Without a payment the same sales pass under D and stop the closing only when
    // the company forbids them.
    const QList<Caso> casos = {
        {"paid sale, the rest may stay open", true, true, "D", false, titulo + paga},
        {"paid sale, the rule asks for the rest later", true, true, "N", false, titulo + paga},
        {"paid sale, the company forbids open sales", true, false, "D", false, titulo + paga + semPagamento},
        {"paid sale, the rule blocks open sales", true, true, "B", false, titulo + paga + semPagamento},
        {"no payment, the rest may stay open", false, true, "D", true, QString()},
        {"no payment, the company forbids open sales", false, false, "D", false, todasSemPagamento},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"caixa", "venda", "venda_pag_antecipado"});
        turno(3, 7, NomeComputador());
        carrega();
        venda(31, 4, 0, "M");
        venda(35, 4, 0, "M");  // a touch table at 0,00, no advance row
        venda(36, 8, 0, "D");  // a delivery whose payment row holds 0,00
        // Company 2 gets a sale with the same number 31, so joining payments to sales by number
        // alone would mix the two companies.
        venda(31, 4, 0, "M", 2);
        venda(37, 4, 0, "B", 2);
        // Has no condition on purpose of the case: the sales of company 2 also get shift 3, which
        // leaves the company as the only thing that tells them apart.
        TestDatabase::Exec("UPDATE venda SET id_caixa_abertura = 3");
        // If the 40 of company 2 were added, sale 31 would show 65,50 instead of 25,50, and in the
        // rows without a payment it would wrongly count as paid. Sale 36 has a payment row of 0,
        // which must count as no payment.
        TestDatabase::Exec("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor) "
                           "VALUES (36, 1, 1, 0), (31, 2, 1, 40), (37, 2, 1, 12)");
        if (c.pagou)
            TestDatabase::Exec("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor) "
                               "VALUES (31, 1, 1, 20), (31, 1, 2, 5.5)");
        EXPECT_EQ(verificaFechamento(c.permiteEmpresa, c.regra), c.fecha);
        EXPECT_EQ(dialogs.LastText(), c.texto);
    }
}

TEST_F(CaixaAberturaTest, ClosingStoresTheBalanceAndMarksTheCompanysMarketplaceOrders) {
    turno(3, 7, NomeComputador());
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado) VALUES "
                       "(1, 1, 'DINHEIRO', 1, false), (2, 1, 'CARTAO DE CREDITO VISA INTERNACIONAL', 3, false)");
    TestDatabase::Exec("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, classificacao) VALUES "
                       "(1, 3, 1, 'E', 100, NULL), (1, 3, 2, 'S', 30, 'R'), (1, 3, 3, 'E', 12.5, 'S')");
    // The 99 belongs to sale 32, which is cancelled. It is left out of the detail by payment
    // method but stays in the balance, so the two results differ by design of the data.
    TestDatabase::Exec("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, classificacao, "
                       "id_venda, id_formapgto) VALUES (1, 3, 4, 'E', 40, 'V', 31, 1), (1, 3, 5, 'E', 1234.5, 'V', 31, 2), "
                       "(1, 3, 6, 'E', 99, 'V', 32, 1)");
    venda(31, 1, 0, "M");
    venda(32, 2, 0, "B");  // cancelled: not in the memo
    for (int v : {41, 42, 43}) venda(v, 1, 0, "D");
    venda(44, 1, 0, "D", 2);
    // Only an order that meets three conditions is marked at the closing: it has a marketplace
    // name, its status is PRONTO and it belongs to the company. Sale 41 meets them; 42 is still in
    // preparation, 43 has no marketplace and 44 is of company 2.
    TestDatabase::Exec("UPDATE venda SET integracao = 'IFOOD', status_integracao = 'PRONTO' WHERE ven_001 IN (41, 44)");
    TestDatabase::Exec("UPDATE venda SET integracao = 'IFOOD', status_integracao = 'EM PREPARO' WHERE ven_001 = 42");
    TestDatabase::Exec("UPDATE venda SET status_integracao = 'PRONTO' WHERE ven_001 = 43");  // not a marketplace order

    // The name fills 23 characters: DINHEIRO is padded with 15 dots, and the long card name is cut
    // after "VISA" and its blank. The cash line shows 40,00, without the 99 of the cancelled sale.
    EXPECT_EQ(TCaixaAberturaFechamento::doDetalhamento(3, 1),
              QStringList({QStringLiteral("CARTAO DE CREDITO VISA  R$ 1.234,50"),
                           QStringLiteral("DINHEIRO............... R$ 40,00")}));
    // Amounts counted by the operator. Those not set are stored as 0, as the debit card column
    // shows. They do not enter the balance: they add up to 1316,50 while valor_total is 1456.
    caixa::TValoresInformados v;
    v.Dinheiro = 80;
    v.CartaoCredito = 1234.5;
    v.Pix = 2;
    TCaixaAberturaFechamento::doFechaCaixa(3, 1, v, caixa::pcNoite);
    // 100 - 30 + 12,5 + 40 + 1234,5 + 99
    EXPECT_DOUBLE_EQ(numero("SELECT valor_total FROM caixa WHERE id_caixa = 3"), 1456);
    // The database function must still give the stored total once the shift is closed.
    EXPECT_DOUBLE_EQ(numero("SELECT fn_saldo_caixa(3, 1)"), 1456);
    EXPECT_EQ(numero("SELECT count(*) FROM caixa WHERE id_caixa = 3 AND id_situacao = 1 AND periodo_fechamento = 2 "
                     "AND valor_informado_dinheiro = 80 AND valor_informado_cartao = 1234.5 AND valor_informado_pix = 2 "
                     "AND valor_informado_cartao_debito = 0 AND data_fechamento IS NOT NULL AND hora_fechamento IS NOT NULL"),
              1);
    // Gathers the sales into one text, so a mark missing on 41 and a mark wrongly put on another
    // sale both show in a single comparison.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(ven_001 || ':' || emp_001 || ':' || COALESCE(status_integracao, ''), "
                                   "' ' ORDER BY ven_001) FROM venda WHERE ven_001 > 40")
                  .toString(),
              QStringLiteral("41:1:INTEGRADO FINALIZADO 42:1:EM PREPARO 43:1:PRONTO 44:2:PRONTO"));
    // Closed already: a second closing writes nothing.
    EXPECT_THROW(TCaixaAberturaFechamento::doFechaCaixa(3, 1, v, caixa::pcNoite), Exception);
}

TEST(CaixaTextos, PeriodsAndPrintoutAmounts) {
    struct Periodo {
        QTime hora;
        caixa::TPeriodoCaixa periodo;
    };
    // The times sit on the edges: 5:59 is still night and 6:00 morning, 11:59 morning, 18:59
    // afternoon and 19:00 night. Night runs across midnight, so 0:00 belongs to it too.
    for (const Periodo& p : {Periodo{QTime(5, 59), caixa::pcNoite}, Periodo{QTime(6, 0), caixa::pcManha},
                             Periodo{QTime(11, 59), caixa::pcManha}, Periodo{QTime(12, 30), caixa::pcTarde},
                             Periodo{QTime(18, 59), caixa::pcTarde}, Periodo{QTime(19, 0), caixa::pcNoite},
                             Periodo{QTime(0, 0), caixa::pcNoite}}) {
        SCOPED_TRACE(p.hora.toString().toStdString());
        EXPECT_EQ(caixa::PeriodoDaHora(p.hora), p.periodo);
    }
    // Every voucher, the opening's too, prints money with its cents and thousands separators.
    struct Valor {
        double valor;
        const char* texto;
    };
    // The values cover what a plain number conversion would get wrong: 150 gains its two decimals,
    // 150.5 its second one, 1234.56 a point for the thousands and a comma for the cents, and 0.05
    // keeps the zero in front.
    for (const Valor& v : {Valor{150, "150,00"}, Valor{150.5, "150,50"}, Valor{0, "0,00"}, Valor{1234.56, "1.234,56"},
                           Valor{0.05, "0,05"}}) {
        SCOPED_TRACE(v.valor);
        EXPECT_EQ(caixa::TextoValorFechamento(v.valor), QString::fromUtf8(v.texto));
    }
}

}  // namespace
}  // namespace zunfo::test

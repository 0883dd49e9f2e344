/*
 * Checks the Tdm queries and writes for users, accounts, suppliers, neighbourhoods, numbered
 * columns, the monthly CFOP summary and the SAT keys against a live PostgreSQL schema. Each
 * database test seeds rows by plain SQL, calls the static method, then compares its answer or the
 * rows left behind. Failures show up in two ways that the tests keep apart: an error whose text
 * erroDe returns, or an "ERRO" box recorded in dialogs together with a 0 answer. The fixture
 * clears rows only, so a test that renames a table or adds a constraint has to undo that itself.
 */
#include "VendaFixture.h"

#include "core/uClientDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"
#include "support/TestDatabase.h"

#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>

using namespace zunfo;
using namespace zunfo::test;

namespace {

class DmConsultas : public VendaTest {
protected:
    void SetUp() override {
        VendaTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it is tested again here before
        // the database is touched.
        if (IsSkipped()) return;
        TestDatabase::Truncate({"usuarios", "conta", "fornecedor", "bairro", "apuracao_cfop"});
        dialogs.AllowNotices();
        // Tests count boxes from zero, so whatever the set-up recorded is dropped.
        dialogs.Clear();
    }
    void TearDown() override {
        // GoogleTest runs TearDown after a skipped SetUp too, hence the test for a database before
        // truncating.
        if (TestDatabase::Available())
            TestDatabase::Truncate({"usuarios", "conta", "fornecedor", "bairro", "apuracao_cfop"});
        VendaTest::TearDown();
    }
    // The texts go into the statement as they are, so an apostrophe in a name or login has to
    // arrive doubled.
    static void usuario(int id, const char* nome, const char* login) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (%1, '%2', '%3')")
                               .arg(id)
                               .arg(QLatin1String(nome), QLatin1String(login)));
    }
    // The boxes shown (the lookups' "ERRO").
    QList<DialogRequest> caixas() const {
        QList<DialogRequest> r;
        for (const DialogRequest& d : dialogs.Requests())
            if (d.kind == DialogRequest::Kind::Dialog) r << d;
        return r;
    }
    // A month of the CFOP summary as the fiscal consoles hand it over.
    static void linhaCFOP(TClientDataSet& cds, int mes, const QString& cfop, double valor) {
        cds.Append();
        cds.FieldByName(QStringLiteral("MES")).SetValue(mes);
        // Year, document and status are fixed, so rows built here differ only in month, CFOP and
        // value; they match the seeded company 1 rows of 2026 with NFC-e and status 1.
        cds.FieldByName(QStringLiteral("ANO")).SetValue(2026);
        cds.FieldByName(QStringLiteral("CFOP")).SetValue(cfop);
        cds.FieldByName(QStringLiteral("VALOR")).SetValue(valor);
        cds.FieldByName(QStringLiteral("DOCUMENTO")).SetValue(QStringLiteral("NFC-e"));
        cds.FieldByName(QStringLiteral("STATUS")).SetValue(1);
        cds.Post();
    }
    // Has to run before linhaCFOP, which appends to the dataset created here. CFOP is 20 wide so
    // that the 11-character code of the failing case fits the dataset and is refused only by the
    // table.
    static void estruturaCFOP(TClientDataSet& cds) {
        cds.FieldDefs() = {{QStringLiteral("MES"), TFieldType::ftInteger},   {QStringLiteral("ANO"), TFieldType::ftInteger},
                           {QStringLiteral("CFOP"), TFieldType::ftString, 20}, {QStringLiteral("VALOR"), TFieldType::ftFloat},
                           {QStringLiteral("DOCUMENTO"), TFieldType::ftString, 10}, {QStringLiteral("STATUS"), TFieldType::ftInteger}};
        cds.CreateDataSet();
    }
    // Snapshot of the whole table despite the name: no filter on company, document or status, so a
    // change to a row that should be left alone shows up as well. Sorting by all three columns
    // makes two snapshots comparable as text; March, 5102 and 2.25 give "3:5102:2.25".
    static std::string mesGravado() {
        QSqlQuery q(TestDatabase::Connection());
        q.exec(QStringLiteral("SELECT mes, cfop, valor FROM apuracao_cfop ORDER BY mes, cfop, valor"));
        QStringList r;
        while (q.next()) r << QStringLiteral("%1:%2:%3").arg(q.value(0).toInt()).arg(q.value(1).toString()).arg(q.value(2).toDouble());
        return r.join(' ').toStdString();
    }
};

}  // namespace

TEST_F(DmConsultas, TheAdministratorIsExactlyAdminAdmin) {
    usuario(1, "ADMIN", "ADMIN");
    usuario(2, "Admin", "ADMIN2");
    usuario(3, "ADMIN", "admin3");
    // User 3 has the right name but a lower-case login, so the comparison is case-sensitive; ids 0
    // and 99 have no row and answer false instead of failing.
    const std::pair<int, bool> admin[] = {{1, true}, {2, false}, {3, false}, {0, false}, {99, false}};
    for (const auto& [id, esperado] : admin) EXPECT_EQ(Tdm::IsIdUsuarioAdmin(id), esperado) << id;

    // "Admin" with login "ADMIN" is not the administrator.
    TestDatabase::Exec("UPDATE usuarios SET usu_003 = NULL WHERE usu_001 = 1");
    TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (4, 'Admin', 'ADMIN')");
    EXPECT_FALSE(Tdm::IsIdUsuarioAdmin(4));

    // A valid user just needs a row: user 1 still counts although its login is now NULL.
    const std::pair<int, bool> validos[] = {{1, true}, {4, true}, {0, false}, {99, false}};
    for (const auto& [id, esperado] : validos) EXPECT_EQ(Tdm::IsIdUsuarioValido(id), esperado) << id;

    // Renaming the table makes the queries fail on a working connection. Both texts are collected
    // first and the name is restored before anything is compared, because TearDown truncates
    // usuarios.
    TestDatabase::Exec("ALTER TABLE usuarios RENAME TO usuarios_x");
    const QString admin5 = erroDe([] { Tdm::IsIdUsuarioAdmin(5); });
    const QString valido5 = erroDe([] { Tdm::IsIdUsuarioValido(5); });
    TestDatabase::Exec("ALTER TABLE usuarios_x RENAME TO usuarios");
    EXPECT_TRUE(admin5.startsWith(QStringLiteral("[ERRO AO VERIFICAR USUÁRIO ADMIN][INSTRUÇÃO SQL] - "))) << admin5.toStdString();
    EXPECT_TRUE(valido5.startsWith(QStringLiteral("[ERRO AO VERIFICAR USUÁRIO][INSTRUÇÃO SQL] - "))) << valido5.toStdString();
}

TEST_F(DmConsultas, AccountsAndSuppliersByCodeAndId) {
    EXPECT_FALSE(Tdm::IsPossuiPlanoDeContas());
    TestDatabase::Exec("INSERT INTO conta (id_conta, descricao, nivel, codigo_conta) VALUES "
                       "(1, 'RECEITAS', 1, '1'), (2, 'VENDAS D''ÁGUA', 2, '1.01'), (3, 'OUTRAS', 2, '1.02')");
    TestDatabase::Exec("INSERT INTO fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, tipo_pessoa) "
                       "VALUES (5, 'DISTRIBUIDORA SÃO JOÃO', 'SJ LTDA', 1, 'J')");
    EXPECT_TRUE(Tdm::IsPossuiPlanoDeContas());
    // The first argument is the account being edited, which is left out of the search: 1.01
    // belongs to account 2, so it is taken for account 3 but free for account 2 itself.
    EXPECT_TRUE(Tdm::IsCodigoContaJaExiste(3, QStringLiteral("1.01")));
    EXPECT_FALSE(Tdm::IsCodigoContaJaExiste(2, QStringLiteral("1.01")));
    // The code is compared as one value. Pasted into the statement, its quote would end the
    // literal and the OR would make the answer true.
    EXPECT_FALSE(Tdm::IsCodigoContaJaExiste(2, QStringLiteral("1.01' OR '1'='1")));
    EXPECT_EQ(Tdm::doConsultaCodigoConta(2), QStringLiteral("1.01"));
    EXPECT_EQ(Tdm::doConsultaDescricaoConta(2), QStringLiteral("VENDAS D'ÁGUA"));
    EXPECT_EQ(Tdm::doConsultaIdConta(QStringLiteral("1.02")), 3);
    EXPECT_EQ(Tdm::doConsultaDescricaoFornecedor(5), QStringLiteral("DISTRIBUIDORA SÃO JOÃO"));

    // A missing key is an error naming the value searched for, not an empty answer.
    const std::pair<std::function<void()>, const char*> faltas[] = {
        {[] { Tdm::doConsultaCodigoConta(9); }, "Código da conta \"9\" não encontrado !"},
        {[] { Tdm::doConsultaDescricaoConta(9); }, "Descrição da conta \"9\" não encontrado !"},
        {[] { Tdm::doConsultaIdConta(QStringLiteral("9.99")); }, "Id da conta \"9.99\" não encontrado !"},
        {[] { Tdm::doConsultaDescricaoFornecedor(9); }, "Descrição do Fornecedor \"9\" não encontrado !"},
    };
    for (const auto& [f, texto] : faltas) EXPECT_EQ(erroDe(f), QString::fromUtf8(texto));
}

TEST_F(DmConsultas, ANeighbourhoodIsFoundByItsExactNameOrCreatedOnce) {
    TestDatabase::Exec("INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003) VALUES (4, 1, 'CENTRO', 5)");
    EXPECT_EQ(Tdm::doBuscaIdBairro(QStringLiteral("CENTRO")), 4);

    const int santana = Tdm::doBuscaIdBairro(QStringLiteral("Sant'Ana"));
    EXPECT_EQ(santana, 5);
    // The second call has to find the row the first one wrote; the count below would be 2 if it
    // inserted again.
    EXPECT_EQ(Tdm::doBuscaIdBairro(QStringLiteral("Sant'Ana")), santana);
    EXPECT_EQ(contagem(QStringLiteral("bairro"), QStringLiteral("bai_002 = 'Sant''Ana'")), 1);
    // One string covers six columns, and a NULL in any of them would make the whole concatenation
    // NULL and fail the comparison.
    EXPECT_EQ(valor("SELECT emp_001 || '|' || bai_003 || '|' || sit_001 || '|' || usu_001_1 || '|' || "
                    "exporta_integracao || '|' || (dat_001_1 IS NOT NULL) FROM bairro WHERE bai_001 = 5")
                  .toString(),
              "1|0|4|7|true|true");

    // Another letter case is another name.
    EXPECT_EQ(Tdm::doBuscaIdBairro(QStringLiteral("SANT'ANA")), 6);
    EXPECT_EQ(contagem(QStringLiteral("bairro")), 3);

    // The new key is the logged company's.
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{2, 7}; });
    // Numbering runs per company: company 1 has already reached 6, yet the first neighbourhood of
    // company 2 gets 1.
    EXPECT_EQ(Tdm::doBuscaIdBairro(QStringLiteral("VILA NOVA")), 1);
    EXPECT_EQ(valor("SELECT emp_001 FROM bairro WHERE bai_002 = 'VILA NOVA'").toInt(), 2);
    EXPECT_TRUE(caixas().isEmpty());

    // A failure is shown and answers 0, writing nothing.
    TestDatabase::Exec("ALTER TABLE bairro ADD CONSTRAINT ck_teste CHECK (bai_002 <> 'RECUSADO')");
    EXPECT_EQ(Tdm::doBuscaIdBairro(QStringLiteral("RECUSADO")), 0);
    // Dropped before the ASSERT below, which ends the test when it fails and would leave the
    // constraint on the table for later tests.
    TestDatabase::Exec("ALTER TABLE bairro DROP CONSTRAINT ck_teste");
    ASSERT_EQ(caixas().size(), 1);
    EXPECT_EQ(caixas()[0].title, "ERRO");
    EXPECT_TRUE(caixas()[0].text.contains("ck_teste")) << caixas()[0].text.toStdString();
    EXPECT_EQ(contagem(QStringLiteral("bairro")), 4);
}

TEST_F(DmConsultas, TwoStationsTypingOneNewNeighbourhoodCreateItOnce) {
    // The other station holds the lock with its new row not yet committed when this one looks.
    QSemaphore inserido;
    QThread* outra = iniciaEstacao(QStringLiteral("estacao_bairro"), [&](QSqlDatabase db) {
        TTransacao t(db);
        BloqueiaProximoCodigo(QStringLiteral("bairro"), db);
        QSqlQuery q(db);
        q.exec(QStringLiteral("INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003) VALUES (1, 1, 'JARDIM', 0)"));
        // Released only after the insert, so the main thread starts its lookup while the row
        // exists but is still uncommitted and invisible to it.
        inserido.release();
        // Keeps the lock held while the main thread searches. Without the pause the commit could
        // come first, and the test would pass even if the lookup did not wait.
        QThread::msleep(300);
        t.Commit();
    });
    inserido.acquire();
    // The answer 1 is the other station's row: the lookup waited for the commit and searched again
    // instead of inserting.
    EXPECT_EQ(Tdm::doBuscaIdBairro(QStringLiteral("JARDIM")), 1);
    outra->wait();
    delete outra;
    EXPECT_EQ(contagem(QStringLiteral("bairro")), 1);
}

TEST_F(DmConsultas, LargestValueOfANumberedColumnOnly) {
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001) VALUES (41, 1), (7, 2)");
    EXPECT_EQ(Tdm::doUltimoValorCampoInteiro(QStringLiteral("venda"), QStringLiteral("ven_001")), 41);
    // A table without rows answers 0 with no box, so only the box tells this 0 from that of a
    // refused column.
    EXPECT_EQ(Tdm::doUltimoValorCampoInteiro(QStringLiteral("materiais"), QStringLiteral("mat_001")), 0);
    EXPECT_TRUE(caixas().isEmpty());

    // Three kinds of refusal: SQL text in place of a column, a column of a table that is not
    // numbered, and another column of a table that is.
    const std::pair<const char*, const char*> recusados[] = {
        {"venda", "ven_001) FROM venda; DROP TABLE venda; --"}, {"usuarios", "usu_001"}, {"venda", "ven_029"}};
    for (const auto& [tabela, campo] : recusados)
        EXPECT_EQ(Tdm::doUltimoValorCampoInteiro(QString::fromUtf8(tabela), QString::fromUtf8(campo)), 0) << campo;
    ASSERT_EQ(caixas().size(), 3);
    EXPECT_EQ(caixas()[0].title, "ERRO");
    EXPECT_EQ(caixas()[1].text, QStringLiteral("Campo \"usuarios.usu_001\" não é numerado pelo sistema."));
    // Both rows are still there, so the DROP TABLE inside the column name never ran.
    EXPECT_EQ(contagem(QStringLiteral("venda")), 2);
}

TEST_F(DmConsultas, TheCfopMonthIsReplacedAllOrNone) {
    // The last row is another company's month, which this company's computation leaves alone.
    TestDatabase::Exec("INSERT INTO apuracao_cfop (id_empresa, mes, ano, cfop, valor, documento, status) VALUES "
                       "(1, 3, 2026, '5102', 10, 'NFC-e', 1), (1, 3, 2026, '5405', 20, 'NFC-e', 1), "
                       "(1, 3, 2026, '5102', 99, 'NFC-e', 2), (1, 3, 2026, '5102', 98, 'SAT', 1), (1, 4, 2026, '5102', 97, 'NFC-e', 1), "
                       "(2, 3, 2026, '5101', 55, 'NFC-e', 1)");
    const std::string antes = mesGravado();

    TClientDataSet vazio;
    estruturaCFOP(vazio);
    // An empty dataset names no month to replace, so nothing may be deleted.
    Tdm::doGravaApuracaoCFOP(vazio);
    EXPECT_EQ(mesGravado(), antes);

    // The third insert fails (a CFOP longer than the column): the stored month stays.
    TClientDataSet falha;
    estruturaCFOP(falha);
    linhaCFOP(falha, 3, QStringLiteral("5101"), 1);
    linhaCFOP(falha, 3, QStringLiteral("5102"), 2);
    linhaCFOP(falha, 3, QStringLiteral("51020000000"), 3);
    const QString erro = erroDe([&] { Tdm::doGravaApuracaoCFOP(falha); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[GRAVAÇÃO APURAÇÃO CFOP]: \r\n[INSTRUÇÃO SQL] - "))) << erro.toStdString();
    // The removal of the old March rows and the two inserts that succeeded must be undone with the
    // third.
    EXPECT_EQ(mesGravado(), antes);

    TClientDataSet novo;
    estruturaCFOP(novo);
    linhaCFOP(novo, 3, QStringLiteral("5101"), 1.5);
    linhaCFOP(novo, 3, QStringLiteral("5102"), 2.25);
    // Of the seeded values, 10 and 20 give way to 1.5 and 2.25. The others stay: 55 is company 2,
    // 99 has status 2, 98 is SAT and 97 is April.
    Tdm::doGravaApuracaoCFOP(novo);
    // Only March's issued NFC-e rows were replaced.
    EXPECT_EQ(mesGravado(), std::string("3:5101:1.5 3:5101:55 3:5102:2.25 3:5102:98 3:5102:99 4:5102:97"));
    // The seeds leave data unset, so the four NULLs are the surviving rows and the two new ones
    // carry a date.
    EXPECT_EQ(valor("SELECT count(*) FROM apuracao_cfop WHERE data IS NULL").toInt(), 4);

    // True means no summary is stored for that month, year and document together; SAT answers
    // false because of the seeded row of 98.
    const std::tuple<int, int, const char*, bool> meses[] = {
        {3, 2026, "NFC-e", false}, {3, 2026, "SAT", false}, {5, 2026, "NFC-e", true}, {3, 2025, "NFC-e", true},
        {3, 2026, "NF-e", true}};
    TestDatabase::Exec("INSERT INTO apuracao_cfop (id_empresa, mes, ano, cfop, valor, documento, status) VALUES "
                       "(2, 6, 2026, '5101', 1, 'NFC-e', 1)");
    for (const auto& [mes, ano, doc, esperado] : meses)
        EXPECT_EQ(Tdm::IsMesNaoPossuiApuracaoCFOP(mes, ano, QString::fromUtf8(doc)), esperado) << mes << ano << doc;

    TestDatabase::Exec("ALTER TABLE apuracao_cfop RENAME TO apuracao_cfop_x");
    // May has no rows and answered true above, so this false comes from the failed query: an error
    // does not report the month as free.
    const bool semTabela = Tdm::IsMesNaoPossuiApuracaoCFOP(5, 2026, QStringLiteral("NFC-e"));
    TestDatabase::Exec("ALTER TABLE apuracao_cfop_x RENAME TO apuracao_cfop");
    EXPECT_FALSE(semTabela);
}

TEST_F(DmConsultas, SatCallbacksHandOverTheLoadedKeys) {
    // Starts with other content to show that the callback replaces the buffer instead of appending
    // to it.
    QByteArray chave = "antes";
    Tdm::SetChavesSAT(QStringLiteral("123456789"), QStringLiteral("SGR-SAT ASSINATURA"));
    Tdm::ZOReSAT1GetcodigoDeAtivacao(chave);
    EXPECT_EQ(chave, "123456789");
    Tdm::ZOReSAT1GetsignAC(chave);
    EXPECT_EQ(chave, "SGR-SAT ASSINATURA");
    // The keys are set through a static call and outlive the fixture, so the test's values are
    // replaced before it ends.
    Tdm::SetChavesSAT(QString(), QString());
}

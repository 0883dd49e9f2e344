// Neighbourhoods over the real database: the spreadsheet rows' import, the merge of duplicates
// (refusals, customers moved by code and by name text, other companies untouched), and the
// editor offscreen (refusals, a save closing it, a used one inactivated instead of deleted).
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "registry/forms/uBairro.h"
#include "registry/uCadastroBairro.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/Exceptions.h"

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// The five seeded rows reuse the codes 1 and 3 and the names CENTRO and JD AMERICA in company 2,
// so a statement that leaves the company out of its filter changes a row these tests check. The
// session is company 1, user 3.
class Bairros : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        // The registry calls under test receive no connection, so this name is what points them at
        // the test database. TearDown clears it again.
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        // Customers are emptied too, because the merge and the deletion depend on which of them
        // refer to a neighbourhood.
        TestDatabase::Truncate({"bairro", "clientes"});
        // The whole session is replaced before its two fields are set, so no value from an earlier
        // test carries over.
        DadosSessao() = Projeto();
        DadosSessao().iUsuario = 3;
        DadosSessao().iEmp = 1;
        dialogs.AllowNotices();
        // The highest code of company 1 is 3, which is why the import and the editor are expected
        // to hand out 4 next.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003, sit_001) VALUES "
            "(1, 1, 'CENTRO', 5, 4), (2, 1, 'JARDIM AMERICA', 7, 4), (3, 1, 'JD AMERICA', 6, 4), "
            "(1, 2, 'CENTRO', 9, 4), (3, 2, 'JD AMERICA', 9, 4)"));
    }
    void TearDown() override {
        SetMainDatabaseName(QString());
        DadosSessao() = Projeto();
    }
    // Gives name and fee as one text, such as "CENTRO|5", so one comparison covers both. The
    // result is empty when the row does not exist, and also when either column is NULL, because ||
    // with a NULL gives NULL.
    static QString bairro(int id, int emp = 1) {
        const QVariant v = TestDatabase::Scalar(
            QStringLiteral("SELECT bai_002 || '|' || bai_003 FROM bairro WHERE bai_001 = %1 AND emp_001 = %2").arg(id).arg(emp));
        return v.isNull() ? QString() : v.toString();
    }
    // A customer points to its neighbourhood in two ways: the code in bai_001 and the name as text
    // in cep_003. An invalid QVariant stores NULL as the code, which leaves the name text as the
    // sole link.
    static void cliente(int id, int emp, const QString& bairroTexto, const QVariant& idBairro) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, cep_003, bai_001) VALUES "
                                          "(%1, %2, 'CLIENTE %1', '%3', %4)")
                               .arg(id)
                               .arg(emp)
                               .arg(bairroTexto, idBairro.isNull() ? QStringLiteral("NULL") : idBairro.toString()));
    }
    test::TestHome home;
    test::ScriptedResponder dialogs;
};

// The rows run in order against the same table, so the expected codes build on each other: 1 to 3
// are seeded, "vila nova" takes 4 and "Morro Alto" takes 5.
TEST_F(Bairros, ImportacaoDaPlanilha) {
    const struct {
        QStringList linha;
        int id;             // the row it must leave
        const char* depois;  // name|fee of that row
    } casos[] = {
        {{"99", "centro", "8,50"}, 1, "CENTRO|8.5"},                 // same name, other case: fee only
        {{"2", "Jardim Europa", "10"}, 2, "JARDIM EUROPA|10"},       // existing code: name and fee
        {{"50", "vila nova", "4,25"}, 4, "VILA NOVA|4.25"},          // new: next code, not the sheet's
        {{"", "", "3"}, 5, ""},                                      // no name: skipped
        {{"", "Morro Alto", "abc"}, 5, "MORRO ALTO|0"},              // fee not a number: 0
    };
    // The first row is the heading and is not imported.
    QList<QStringList> planilha{{"CODIGO", "BAIRRO", "TAXA"}};
    for (const auto& c : casos) planilha << c.linha;
    // Five data rows, less the one without a name.
    EXPECT_EQ(TCadastroBairro::ImportaLinhas(planilha), 4);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha.join(QLatin1Char(';')).toStdString());
        // An empty expected text marks the row that writes nothing, so there is no neighbourhood
        // to look up for it.
        if (*c.depois) EXPECT_EQ(bairro(c.id), QString::fromUtf8(c.depois));
    }
    EXPECT_EQ(bairro(1, 2), "CENTRO|9") << "another company's neighbourhood is not touched";
    // Three seeded rows plus the two new ones; the rows that matched by name or by code added
    // none.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM bairro WHERE emp_001 = 1").toInt(), 5);
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM bairro WHERE bai_001 = 50").toInt(), 0);
    // the planner's row count of the table is the one after the import (it was analysed)
    EXPECT_EQ(TestDatabase::Scalar("SELECT reltuples::int FROM pg_class WHERE oid = 'bairro'::regclass").toInt(),
              TestDatabase::Scalar("SELECT count(*) FROM bairro").toInt());
}

// The import is all or nothing: an error in a later row also takes back the rows already written
// before it.
TEST_F(Bairros, ImportacaoQueFalhaNaoDeixaNada) {
    // a name longer than the column fails on the second row; the first does not stay
    const QList<QStringList> planilha{{"C", "B", "T"}, {"", "NOVO", "1"}, {"", QString(80, QLatin1Char('X')), "1"}};
    EXPECT_THROW(TCadastroBairro::ImportaLinhas(planilha), std::exception);
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM bairro WHERE bai_002 = 'NOVO'").toInt(), 0);
}

// A fee no delivery charges or a name the column cannot keep: the sheet is refused with the row
// and the field, and nothing of it stays.
TEST_F(Bairros, LinhasRuinsSaoRecusadasComSeuTextoENadaFica) {
    const struct {
        QStringList linha;
        const char* texto;
    } casos[] = {
        {{"", "LONGE", "-5"}, "Linha 3: a TAXA DE ENTREGA (-5,00) deve ficar entre 0,00 e 999.999,99."},
        {{"", "LONGE", "10.000.000"}, "Linha 3: a TAXA DE ENTREGA (10.000.000,00) deve ficar entre 0,00 e 999.999,99."},
        {{"", QString(61, QLatin1Char('B')), "1"}, "Linha 3: O campo BAIRRO tem 61 caracteres; o limite é 60."},
    };
    // The count covers both companies and is taken once: as no case may leave a row behind, the
    // same figure holds for all of them.
    const int antes = TestDatabase::Scalar("SELECT count(*) FROM bairro").toInt();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QList<QStringList> planilha{{"C", "B", "T"}, {"", "NOVO DA PLANILHA", "2"}, c.linha};
        // Stays empty if the import does not throw, so a bad sheet that is accepted fails the
        // comparison of texts below.
        QString erro;
        try {
            TCadastroBairro::ImportaLinhas(planilha);
        } catch (const Exception& e) {
            erro = e.message();
        }
        EXPECT_EQ(erro.toStdString(), c.texto);
        EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM bairro").toInt(), antes);
    }
}

// The last field of each entry marks the row to keep, and exactly one must be marked.
// ConfereMescla returns the refusal as text, while CorrigeDuplicacao throws on the same list and
// leaves the rows as they were.
TEST_F(Bairros, MesclaRecusadaSemOuComDoisCorretos) {
    const QList<TBairroMescla> nenhum{{2, "JARDIM AMERICA", 7, false}, {3, "JD AMERICA", 6, false}};
    const QList<TBairroMescla> dois{{2, "JARDIM AMERICA", 7, true}, {3, "JD AMERICA", 6, true}};
    EXPECT_EQ(TCadastroBairro::ConfereMescla(nenhum), "Selecione \"1\" Bairro Correto !");
    EXPECT_EQ(TCadastroBairro::ConfereMescla(dois), "Só é permitido selecionar \"1\" Bairro Correto !");
    EXPECT_THROW(TCadastroBairro::CorrigeDuplicacao(dois), std::exception);
    EXPECT_EQ(bairro(3), "JD AMERICA|6");
}

// The merge has to find customers by either link, then leave both links pointing at the row that
// is kept.
TEST_F(Bairros, MesclaMoveClientesPorCodigoEPorNome) {
    cliente(10, 1, "QUALQUER", 3);        // by code
    cliente(11, 1, "JD AMERICA", QVariant());  // by the name text only
    cliente(12, 1, "CENTRO", 1);          // not involved
    cliente(13, 2, "JD AMERICA", 3);      // another company
    // The kept row takes the name and fee given here, not those stored: 7 becomes 8.5 and the name
    // is saved in capitals.
    TCadastroBairro::CorrigeDuplicacao({{2, "Jardim America", 8.5, true}, {3, "JD AMERICA", 6, false}});
    // Each customer reads as customer:neighbourhood:text. Customer 10 had the code, so its text is
    // rewritten; customer 11 had the text, so its code is filled in. Customer 13 has the same code
    // and text in company 2 and keeps both.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(cli_001 || ':' || bai_001 || ':' || cep_003, ',' ORDER BY "
                                   "emp_001, cli_001) FROM clientes")
                  .toString(),
              "10:2:JARDIM AMERICA,11:2:JARDIM AMERICA,12:1:CENTRO,13:3:JD AMERICA");
    EXPECT_EQ(bairro(2), "JARDIM AMERICA|8.5");
    EXPECT_EQ(bairro(3), "") << "the duplicate is deleted";
    EXPECT_EQ(bairro(3, 2), "JD AMERICA|9");
}

// A name matches whole and without regard to case, so "JD" does not find "JD AMERICA". A code is
// trimmed before it is looked up, and an empty name or code never exists.
TEST_F(Bairros, NomeECodigoExistentes) {
    EXPECT_TRUE(TCadastroBairro::IsBairroExiste("jd america"));
    EXPECT_FALSE(TCadastroBairro::IsBairroExiste(""));
    EXPECT_FALSE(TCadastroBairro::IsBairroExiste("JD"));
    EXPECT_TRUE(TCadastroBairro::IsIdBairroExiste(" 2 "));
    EXPECT_FALSE(TCadastroBairro::IsIdBairroExiste(""));
    EXPECT_FALSE(TCadastroBairro::IsIdBairroExiste("77"));
    // Only the logged company's neighbourhoods count.
    TestDatabase::Exec("INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003, sit_001) VALUES (7, 2, 'VILA NOVA', 3, 4)");
    EXPECT_FALSE(TCadastroBairro::IsBairroExiste("VILA NOVA"));
    EXPECT_FALSE(TCadastroBairro::IsIdBairroExiste("7"));
    // The same two questions now answer true with no change to the data, which shows that the
    // company comes from the session at the time of the call.
    DadosSessao().iEmp = 2;
    EXPECT_TRUE(TCadastroBairro::IsBairroExiste("VILA NOVA"));
    EXPECT_TRUE(TCadastroBairro::IsIdBairroExiste("7"));
}

TEST_F(Bairros, EditorRecusaGravaEFecha) {
    // Code 0 opens the editor for a new neighbourhood, and it already shows the next free code of
    // the company.
    TfrmDetalheBairro f(nullptr, 0);
    f.show();
    EXPECT_EQ(f.edCodigo->text(), "4");
    f.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), "Informe a Descrição do Bairro !");
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    // A refusal must keep the editor open, so the user can correct the name and save again, as the
    // next lines do.
    EXPECT_TRUE(f.isVisible());
    f.edBairro->setText(QStringLiteral("vila rica"));
    f.edTaxa->setValue(3.5);
    f.btSalvar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(bairro(4), "VILA RICA|3.5");
    // Reads as situation, user and export flag: 4 is the situation of the seeded rows, and 3 is
    // the session's user from SetUp.
    EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 || ':' || usu_001_1 || ':' || exporta_integracao FROM bairro WHERE "
                                   "bai_001 = 4 AND emp_001 = 1")
                  .toString(),
              "4:3:true");
}

TEST_F(Bairros, EditorTypedByKeyboardSavesTheFeeAsTyped) {
    TfrmDetalheBairro f(nullptr, 0);
    f.show();
    // Qt reports a focus widget only while a window of the application is active, so the focus
    // checks below need this activation and the wait for it.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(QApplication::focusWidget(), f.edBairro) << "the name has the focus when the editor opens";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("vila nova"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.edTaxa);
    EXPECT_EQ(f.edTaxa->findChild<QLineEdit*>()->selectedText(), f.edTaxa->text()) << "the old fee is replaced, not typed into";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5,50"));
    // Return in the name moved on to the fee; Return in the fee saves and closes the editor
    // without a click on the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(bairro(4), "VILA NOVA|5.5");
}

TEST_F(Bairros, EditorExcluiOuInativaOUsado) {
    // This customer is what makes neighbourhood 1 a used one.
    cliente(10, 1, "CENTRO", 1);
    {
        TfrmDetalheBairro f(nullptr, 1);
        f.show();
        f.btCancelar->click();
        // Both answers are queued before the click, because the two questions are asked while the
        // click is still being handled.
        dialogs.Answer(6).Answer(6);  // delete? yes; inactivate instead? yes
        f.btExcluir->click();
        EXPECT_EQ(dialogs.LastText(), "A exclusão não é possível caso o Bairro já tenha sido usado no sistema\r\nGostaria "
                                      "de inativar o Bairro ?");
        // The row is still there with situation 3 instead of 4, and the neighbourhood with the
        // same code in company 2 keeps its 4.
        EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 FROM bairro WHERE bai_001 = 1 AND emp_001 = 1").toInt(), 3);
        EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 FROM bairro WHERE bai_001 = 1 AND emp_001 = 2").toInt(), 4);
    }
    TfrmDetalheBairro f(nullptr, 2);
    f.show();
    f.btCancelar->click();
    // No customer uses neighbourhood 2, so the first question is the only one and the row really
    // goes.
    dialogs.Answer(6);
    f.btExcluir->click();
    EXPECT_EQ(bairro(2), "");
}

}  // namespace

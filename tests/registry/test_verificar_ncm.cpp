// The NCM check against a small IBPT table on the real database: which products are listed,
// the notice with the table's validity, the refusals of a new NCM and the replace in every
// product of the logged company, through the screen and its input box.
#include "CatalogoFixture.h"

#include "core/Dialog.Sistema.h"
#include "registry/forms/uGradeSimples.h"
#include "registry/forms/uVerificarNCM.h"
#include "registry/uVerificarNCM.h"

#include <QPushButton>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Checks the search for products whose NCM is not in the IBPT table and the replacement of such a
// code across a company. SetUp loads two known codes and products on every side of the rule:
// known, missing, null, blank and another company's. A replacement runs from the selected row of
// grNcm through PedeNcm, which supplies the typed code, to the check of the digits, the
// confirmation and the update. ncms() then shows the whole product table, so products that should
// not change are checked too.
class VerificarNCM : public test::CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        TestDatabase::Truncate({"ibpt"});
        TestDatabase::Exec("INSERT INTO ibpt (ncm, ex, tabela, descricao, data_fim) VALUES "
                           "('21069090', '', '0', 'Outras preparações alimentícias', '2027-01-31'), "
                           "('22021000', '', '0', 'Águas minerais', '2027-01-31')");
        // Product 1 comes from the base fixture, so it is updated and not inserted.
        TestDatabase::Exec("UPDATE materiais SET ncm = '21069090' WHERE mat_001 = 1");
        // Products 3 and 4 share a missing code, so a replacement must reach both from one
        // selected row. Product 8 has the same code in company 2 and must stay as it is.
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, sit_001, ncm) VALUES "
                           "(2, 1, 'SUCO DE LARANJA', '20', 4, '20091900'), (3, 1, 'CERVEJA', '30', 4, '22030000'), "
                           "(4, 1, 'CHOPP', '31', 4, '22030000'), (5, 1, 'AGUA', '40', 4, '22021000'), "
                           "(6, 1, 'GELO', '50', 4, NULL), (7, 1, 'TAXA', '60', 4, '  '), "
                           "(8, 2, 'CERVEJA DA OUTRA', '30', 4, '22030000')");
    }
    static QString ncms() {
        // In SQL a null joined to text gives null, and string_agg skips it, so without coalesce
        // product 6 would vanish from the string. The two blanks of product 7 plus the separator
        // make the three spaces after "7=".
        return TestDatabase::Scalar("SELECT string_agg(mat_001 || '=' || coalesce(ncm, 'nulo'), ' ' ORDER BY mat_001) FROM materiais")
            .toString();
    }
};

TEST_F(VerificarNCM, ListaSoOsNcmsQueOIbptNaoTem) {
    QStringList listados;
    // The order is part of the check: products 2, 3 and 4, not sorted by code or name.
    for (const TNcmInexistente& n : TVerificarNCM::Lista(1)) listados << n.Descricao + QStringLiteral(":") + n.Ncm;
    EXPECT_EQ(listados, (QStringList{"SUCO DE LARANJA:20091900", "CERVEJA:22030000", "CHOPP:22030000"}))
        << "null and blank NCMs, NCMs of the table and other companies' products are left out";
    EXPECT_EQ(TVerificarNCM::Aviso().toStdString(), "ATENÇÃO: A tabela IBPT deve estar atualizada para uma verificação mais efetiva !\r\n\r\n"
                                      "IBPT Vigente até: 31/01/2027");
    // Without an end date the notice keeps its line breaks but drops the validity line.
    TestDatabase::Exec("UPDATE ibpt SET data_fim = NULL");
    EXPECT_EQ(TVerificarNCM::Aviso().toStdString(), "ATENÇÃO: A tabela IBPT deve estar atualizada para uma verificação mais efetiva !\r\n\r\n");

    TfrmVerificarNCM f;
    EXPECT_EQ(f.windowTitle(), "Verificar NCMs com tabela IBPT");
    EXPECT_EQ(f.grNcm->rowCount(), 3);
    EXPECT_EQ(f.grNcm->item(0, 0)->text(), "SUCO DE LARANJA");
    EXPECT_EQ(f.grNcm->item(0, 1)->text(), "20091900");
}

// Dots and outer blanks are ignored, so "..." counts as empty and "2203.00.00" as eight digits. A
// hyphen is not ignored here, although the product editor's box removes it.
TEST_F(VerificarNCM, NovoNcmRecusadoSemOitoDigitos) {
    const struct {
        const char* digitado;
        const char* recusa;  // empty: accepted
    } casos[] = {
        {"", "Informe o novo NCM !"},
        {"  ", "Informe o novo NCM !"},
        {"...", "Informe o novo NCM !"},
        {"2203.00.0", "NCM deve conter 8 dígitos !"},
        {"2203000011", "NCM deve conter 8 dígitos !"},
        {"2203-0000", "NCM deve conter 8 dígitos !"},
        {"2203000A", "NCM deve conter 8 dígitos !"},
        {"2203.00.00", ""},
        {" 22030000 ", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.digitado);
        dialogs.Clear();
        TfrmVerificarNCM f;
        // Row 1 is CERVEJA, whose 22030000 is the old code in the confirmation text.
        f.grNcm->selectRow(1);
        f.PedeNcm = [&k]() -> std::optional<QString> { return QString::fromUtf8(k.digitado); };
        // The answer must be queued before the click, because the question is modal. 2 is "no", so
        // even an accepted code leaves the table as it was.
        if (!*k.recusa) dialogs.Answer(2);
        f.btEditarNcm->click();
        if (*k.recusa) {
            EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
            EXPECT_EQ(dialogs.LastText(), k.recusa);
        } else {
            EXPECT_EQ(dialogs.LastTitle(), "CONFIRMAÇÃO");
            EXPECT_EQ(dialogs.LastText(), "Deseja atualizar todos os NCMs \"22030000\" para \"22030000\" ?");
        }
        EXPECT_EQ(ncms(), "1=21069090 2=20091900 3=22030000 4=22030000 5=22021000 6=nulo 7=   8=22030000");
    }
}

TEST_F(VerificarNCM, SubstituiEmTodosOsProdutosDaEmpresa) {
    TfrmVerificarNCM f;
    int ibpt = 0;
    TfrmVerificarNCM::AtualizaTabelaIBPT() = [&ibpt](QWidget*) { ++ibpt; };
    f.grNcm->selectRow(2);  // CHOPP 22030000
    // A cancelled box and a "no" change nothing.
    f.PedeNcm = []() -> std::optional<QString> { return std::nullopt; };
    f.btEditarNcm->click();
    f.PedeNcm = []() -> std::optional<QString> { return QStringLiteral("2106.90.90"); };
    dialogs.Answer(2);
    f.btEditarNcm->click();
    EXPECT_EQ(dialogs.LastText(), "Deseja atualizar todos os NCMs \"22030000\" para \"21069090\" ?");
    EXPECT_EQ(conta("materiais", "ncm = '21069090'"), 1);

    // 6 is "yes". PedeNcm still answers 2106.90.90 from the step before.
    dialogs.Answer(6);
    f.btEditarNcm->click();
    EXPECT_EQ(ncms(), "1=21069090 2=20091900 3=21069090 4=21069090 5=22021000 6=nulo 7=   8=22030000")
        << "every product of the company with the old NCM; the other company's is left";
    // Codes 3 and 4 are now known to the table, so just SUCO DE LARANJA is left.
    EXPECT_EQ(f.grNcm->rowCount(), 1) << "the list read again";

    // The IBPT refresh goes through the settings screen and reads the list again.
    TestDatabase::Exec("INSERT INTO ibpt (ncm, ex, tabela, descricao) VALUES ('20091900', '', '0', 'Suco de laranja')");
    // The callback only counts its calls. The row inserted above makes the last missing code
    // known, so an empty grid proves that the list was read again.
    f.btAtualizarIBPT->click();
    EXPECT_EQ(ibpt, 1);
    EXPECT_EQ(f.grNcm->rowCount(), 0);
    EXPECT_EQ(f.grNcm->TextoVazio(), "Não encontramos NCMs inexistentes na tabela IBPT");
    f.btEditarNcm->click();
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
    EXPECT_EQ(dialogs.LastText(), "Não existe NCM na grade para ajustar !");
    // The callback is shared by all forms of the class and refers to the local counter, so it must
    // be gone before the test returns.
    TfrmVerificarNCM::AtualizaTabelaIBPT() = nullptr;
}

}  // namespace

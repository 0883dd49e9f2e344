// The customer editor offscreen by its controls' names over the real database: a new customer's
// stored defaults and key, the duplicate document question, the block refusals, the postal code
// and neighbourhood lookups, F2 by the focused field, and delete or inactivate.
#include "ClienteFixture.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "registry/forms/uDetalheCliente.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "ui/uQueryTela.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Each test opens the editor on an id, where 0 starts a new customer and any other id loads that
// one. It then works the controls as a user would, and checks the recorded dialogs, the fields and
// the row in clientes. The rows seeded here are shared by the tests, so a changed key or name
// alters their expected values.
class TelaCliente : public test::ClienteFixture {
protected:
    void SetUp() override {
        ClienteFixture::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function. Without this
        // check the inserts below would still run on a fixture that isn't ready.
        if (HasFatalFailure() || IsSkipped()) return;
        CepPracaDaSe();
        // Customer 7 belongs to company 2, so it must not affect the numbering in company 1, where
        // the next key after ANA is 2.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003) VALUES (1, 1, 'CENTRO', 5); "
            "INSERT INTO clientes (cli_001, emp_001, cli_002, cli_004) VALUES (1, 1, 'ANA', '529.982.247-25'), "
            "(7, 2, 'OUTRA', NULL)"));
    }
    // Joins the requested columns of a company 1 customer with bars. The list is pasted into the
    // SQL, so expressions such as credito::int work. concat_ws skips NULLs, so a NULL column
    // leaves no empty slot and shifts the values after it.
    static QString linha(int id, const char* colunas) {
        return TestDatabase::Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM clientes WHERE cli_001 = %2 AND emp_001 = 1")
                                        .arg(QString::fromLatin1(colunas))
                                        .arg(id))
            .toString();
    }
    // Selecting everything first makes the typing replace the old text. keyClicks neither presses
    // Enter nor moves the focus, so editingFinished is emitted by hand to run the form's lookups.
    static void digita(QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        Q_EMIT e->editingFinished();
    }
};

TEST_F(TelaCliente, NovoSoComNomeGravaPadroesEFecha) {
    TfrmDetalheCliente f(nullptr, 0);
    f.show();
    EXPECT_EQ(f.windowTitle(), "CADASTRO DE CLIENTES");
    // Saving without a name is refused and the form stays usable, so the same instance is filled
    // in and saved below.
    f.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), "Informar o NOME do Cliente !");
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
    f.edNome->setText(QStringLiteral("joão da silva"));
    f.edEmail->setText(QStringLiteral("Joao@Exemplo.COM"));
    f.btSalvar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << dialogs.LastText().toStdString();
    // The name is stored in upper case and repeated in cli_003, while the e-mail goes to lower
    // case. The boolean reads as t because concat_ws turns it into text.
    EXPECT_EQ(linha(2, "cli_002, cli_003, sit_001, cli_016, b_limite_fiado, credito::int, email, usu_001_1").toStdString(),
              "JOÃO DA SILVA|JOÃO DA SILVA|4|2|t|0|joao@exemplo.com|3");
    EXPECT_EQ(f.qrCadastro->Valor("cli_001").toInt(), 2) << "the row read again is the one inserted";
}

TEST_F(TelaCliente, DocumentoDuplicadoPerguntaENaoEsvazia) {
    TfrmDetalheCliente f(nullptr, 0);
    f.show();
    // The reply must be set before typing, because the question comes up while digita is still
    // running. Here 2 declines and, in the delete test, 6 accepts.
    dialogs.Answer(2);
    // Bare digits must match ANA's stored 529.982.247-25, so punctuation can't hide a duplicate.
    digita(f.edDocumento, QStringLiteral("52998224725"));
    EXPECT_EQ(dialogs.LastText(),
              "O CPF/CNPJ informado já está cadastrado para o cliente: \r\n1 - ANA\r\nDeseja continuar com o registro "
              "mesmo assim?");
    EXPECT_TRUE(f.edDocumento->text().isEmpty());
    // The dataset field is checked as well as the control, since a value left there could still be
    // saved.
    EXPECT_TRUE(f.qrCadastro->Valor("cli_004").toString().isEmpty());
}

TEST_F(TelaCliente, BloqueioDeliverySemMotivoRecusado) {
    TfrmDetalheCliente f(nullptr, 1);
    f.show();
    f.cbBloqueioDelivery->setCurrentIndex(2);
    f.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), "Informar o MOTIVO do Bloqueio !");
    // The refusal also brings the second tab to the front, and the stored row keeps its 0.
    EXPECT_EQ(f.pcPrincipal->currentIndex(), 1);
    EXPECT_EQ(linha(1, "bloqueio_delivery"), "0");
}

TEST_F(TelaCliente, CepPreencheEBairroNovoRespondidoNao) {
    TfrmDetalheCliente f(nullptr, 1);
    f.show();
    dialogs.Answer(2);  // no fee for SE
    digita(f.edCEP, QStringLiteral("01001000"));
    EXPECT_EQ(dialogs.LastText(), "Deseja cadastrar taxa de entrega para esse Bairro ?");
    EXPECT_EQ(f.edEndereco->text(), "PRACA DA SE");
    EXPECT_EQ(f.edBairro->text(), "SE");
    EXPECT_EQ(f.edCidade->text(), "SAO PAULO");
    EXPECT_EQ(f.edUF->text(), "SP");
    digita(f.edIdBairro, QStringLiteral("1"));
    EXPECT_EQ(f.edBairro->text(), "CENTRO");
    // An unknown code warns and is cleared, unlike code 1 above, which brought in the name CENTRO.
    digita(f.edIdBairro, QStringLiteral("99"));
    EXPECT_EQ(dialogs.LastText(), "Bairro não encontrada(o)!");
    EXPECT_TRUE(f.edIdBairro->text().isEmpty());
}

TEST_F(TelaCliente, CepDeBairroConhecidoDaOCodigoECepDesconhecidoAvisa) {
    // SE is registered in both companies; the customer's company gives its own code.
    TestDatabase::Exec(QStringLiteral("INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003) VALUES (9, 2, 'SE', 1), "
                                      "(4, 1, 'SE', 7)"));
    TfrmDetalheCliente f(nullptr, 1);
    f.show();
    digita(f.edCEP, QStringLiteral("01001000"));
    EXPECT_EQ(f.edBairro->text(), "SE");
    EXPECT_EQ(f.edIdBairro->text(), "4");
    EXPECT_EQ(f.qrCadastro->Valor("bai_001").toInt(), 4);
    // A known neighbourhood must raise no question, so any recorded dialog fails the test with its
    // text. This has to run before the second form, whose warning is expected.
    for (const zunfo::DialogRequest& r : dialogs.Modal()) ADD_FAILURE() << r.text.toStdString();

    TfrmDetalheCliente g(nullptr, 0);
    g.show();
    digita(g.edCEP, QStringLiteral("99999-999"));
    EXPECT_EQ(dialogs.LastText(), "Endereço para o CEP 99999-999 não encontrado !");
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
    EXPECT_TRUE(g.edBairro->text().isEmpty());
}

TEST_F(TelaCliente, F2PeloCampoEmFoco) {
    TfrmDetalheCliente f(nullptr, 1);
    f.show();
    QStringList pedidos;
    // Stands in for the search window: it notes the first caption asked for, picks neighbourhood
    // 1, and returns an empty value for anything else, as if nothing had been chosen.
    f.Pesquisa = [&](const QString&, const QList<int>&, const QStringList& captions) {
        pedidos << captions.first();
        return captions.first() == QLatin1String("Bairro") ? QVariant(1) : QVariant();
    };
    f.edIdBairro->setFocus();
    // The key goes to the form rather than the field, so the form has to choose the search from
    // the focused control.
    QTest::keyClick(&f, Qt::Key_F2);
    f.edCEP->setFocus();
    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_EQ(pedidos, QStringList({"Bairro", "CEP"}));
    EXPECT_EQ(f.edBairro->text(), "CENTRO");
    EXPECT_TRUE(f.qrCadastro->IsEditando()) << "F2 in a field is not a new customer";
}

TEST_F(TelaCliente, ComVendaInativaSemVendaExclui) {
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, cli_001) VALUES (1, 1, 1); "
                       "INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (2, 1, 'SEM VENDA')");
    {
        // The inner scope destroys this form before the second one opens on customer 2.
        TfrmDetalheCliente f(nullptr, 1);
        f.show();
        // An existing customer opens in edit mode, so the edit is cancelled before deleting.
        f.btCancelar->click();
        dialogs.Answer(6);
        f.btExcluir->click();
        EXPECT_EQ(dialogs.LastText(),
                  "Cliente já realizou Pedidos, não será possível excluir !\r\nGostaria de inativar esse Registro ?");
        // With a sale on record, accepting changes the status to 3 and keeps the row.
        EXPECT_EQ(linha(1, "sit_001"), "3");
        EXPECT_TRUE(f.btNovo->isEnabled());
        EXPECT_FALSE(f.btEditar->isEnabled());
    }
    TfrmDetalheCliente f(nullptr, 2);
    f.show();
    f.btCancelar->click();
    dialogs.Answer(6);
    f.btExcluir->click();
    EXPECT_EQ(dialogs.LastText(), "Deseja excluir esse Cliente ?");
    // Without sales the same answer removes the row, so the query gives an empty string.
    EXPECT_EQ(linha(2, "cli_002"), "");
}

}  // namespace

// The quick customer forms offscreen over the real database, the postal-code services on a
// loopback stand-in: the postal code found locally, through either service or nowhere; the
// suggestions from the third character; a new neighbourhood created and used; the refusals
// before a save; the CPF check; and two stations inserting customers at once.
#include "core/Exceptions.h"
#include "core/uConsultaCep.h"
#include "core/uSessao.h"
#include "delivery/forms/uClienteRapido.h"
#include "registry/ClienteFixture.h"
#include "registry/uSugestoesCliente.h"
#include "support/SimuladorCep.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace zunfo;
using namespace zunfo::delivery;
using registry::TSugestoesCliente;
using test::TestDatabase;

namespace {

// The rows are chosen so that a wrong query shows: company 2 reuses key 1 with similar names and
// phones, neighbourhood 2 differs from 3 in its sit_001, and customers 1 and 2 share one address.
// In company 1 the highest key is 3 for both neighbourhoods and customers, which is why the tests
// expect 4 for a new row.
class ClienteRapido : public test::ClienteFixture {
protected:
    void SetUp() override {
        ClienteFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        CepPracaDaSe();
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003, sit_001) VALUES (1, 1, 'CENTRO', 5, 4), "
            "(2, 1, 'JARDIM ANTIGO', 3, 3), (3, 1, 'JARDIM AMERICA', 8, 4), (1, 2, 'VILA DE OUTRA', 1, 4); "
            "INSERT INTO clientes (cli_001, emp_001, cli_002, cli_004, cli_012, cep_004, cep_003, cidade_desc, uf, cep_002) VALUES "
            "(1, 1, 'ANA', '529.982.247-25', '11999990000', 'RUA DAS FLORES', 'CENTRO', 'SAO PAULO', 'SP', '01002-000'), "
            "(2, 1, 'BETO', NULL, '11999990001', 'RUA DAS FLORES', 'CENTRO', 'SAO PAULO', 'SP', '01002-000'), "
            "(3, 1, 'CAIO', NULL, '11999990002', 'AVENIDA FLORESTA', 'JARDIM AMERICA', 'SAO PAULO', 'SP', '01003-000'), "
            "(1, 2, 'OUTRA', NULL, '11999990003', 'RUA FLORIDA', 'VILA DE OUTRA', 'SANTOS', 'SP', '11000-000')"));
    }
    // Joins the asked columns of a company 1 customer with bars. concat_ws leaves out NULL columns
    // altogether, so a column that was not filled shortens the text instead of leaving an empty
    // place.
    static QString cliente(int id, const char* colunas) {
        return TestDatabase::Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM clientes WHERE cli_001 = %2 AND emp_001 = 1")
                                        .arg(QString::fromLatin1(colunas))
                                        .arg(id))
            .toString();
    }
    static void preenche(TfrmDetalheClienteRapido& f, const QString& fone, const QString& nome) {
        f.edFone->setText(fone);
        f.edNome->setText(nome);
    }
};

// 01001000 is not registered with the simulator, so its address can only come from the local
// tables. The other codes go to the web, whose mixed-case answers must arrive in capitals, accents
// included: "São Paulo" becomes "SÃO PAULO".
TEST_F(ClienteRapido, CepLocalDepoisNaWebOuDeixaOQueFoiDigitado) {
    test::SimuladorCep web;
    web.Registra("04538133", {"Avenida Brigadeiro Faria Lima", "Itaim Bibi", "São Paulo", "SP", "3550308"});
    web.Registra("20040002", {"Rua da Assembleia", "Centro", "Rio de Janeiro", "RJ", "3304557"}, true);
    // A code known nowhere leaves the typed address, and OpenCEP's "not found" is told.
    const struct {
        const char* cep;
        bool viaCepFora;
        const char* esperado;  // street|neighbourhood|city|state
        const char* alerta;    // part of the alert's text; "" none
    } casos[] = {
        {"01001000", false, "PRACA DA SE|SE|SAO PAULO|SP", ""},
        {"04538133", false, "AVENIDA BRIGADEIRO FARIA LIMA|ITAIM BIBI|SÃO PAULO|SP", ""},
        {"20040002", false, "RUA DA ASSEMBLEIA|CENTRO|RIO DE JANEIRO|RJ", ""},
        {"20040002", true, "RUA DA ASSEMBLEIA|CENTRO|RIO DE JANEIRO|RJ", ""},
        {"99999999", false, "RUA DIGITADA|BAIRRO DIGITADO|CIDADE DIGITADA|MG", "CEP não encontrado"},
        {"99999999", true, "RUA DIGITADA|BAIRRO DIGITADO|CIDADE DIGITADA|MG", "500"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cep) + (c.viaCepFora ? " ViaCEP down" : ""));
        web.SetViaCepFora(c.viaCepFora);
        dialogs.Clear();
        TfrmDetalheClienteRapido f(nullptr);
        f.show();
        // All four fields are typed before the lookup, so a found code must overwrite each of them
        // and an unknown one must leave each as it was.
        f.edRua->setText("RUA DIGITADA");
        f.edBairro->setText("BAIRRO DIGITADO");
        f.edCidade->setText("CIDADE DIGITADA");
        f.edUF->setText("MG");
        f.edCep->setText(QString::fromLatin1(c.cep));
        f.ConsultaCep();
        EXPECT_EQ(QStringList({f.edRua->text(), f.edBairro->text(), f.edCidade->text(), f.edUF->text()}).join('|').toStdString(),
                  c.esperado);
        // An empty expected alert means that no dialog may open at all; otherwise only a part of
        // the text is compared.
        if (*c.alerta) {
            EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
            EXPECT_TRUE(dialogs.LastText().contains(QString::fromUtf8(c.alerta))) << dialogs.LastText().toStdString();
        } else {
            EXPECT_TRUE(dialogs.Modal().isEmpty()) << dialogs.LastText().toStdString();
        }
    }
    // the empty code asks nobody
    EXPECT_FALSE(TConsultaCep::DoConsultaCEP("  ").EnderecoOK);
}

TEST_F(ClienteRapido, SugestoesDaEmpresaAPartirDoTerceiroCaractere) {
    EXPECT_TRUE(TSugestoesCliente::Ruas("FL").isEmpty());
    // The text matches inside the address and in any case. ANA and BETO live at the same address,
    // which counts once, and "RUA FLORIDA" belongs to company 2, so two remain, in alphabetical
    // order.
    const auto ruas = TSugestoesCliente::Ruas("flor");
    ASSERT_EQ(ruas.size(), 2) << "distinct addresses of this company";
    EXPECT_EQ(ruas[0].Rua, "AVENIDA FLORESTA");
    EXPECT_EQ(ruas[1].Rua, "RUA DAS FLORES");
    EXPECT_EQ(ruas[1].Cep, "01002-000");
    // Both JARDIM ANTIGO and JARDIM AMERICA match; the first has sit_001 3 and is left out.
    const auto bairros = TSugestoesCliente::Bairros("jardim");
    ASSERT_EQ(bairros.size(), 1) << "active ones only";
    EXPECT_EQ(bairros[0].Id, 3);
    EXPECT_DOUBLE_EQ(bairros[0].Taxa, 8.0);
    // Unlike the streets, customers are already found with two characters: "an" gives ANA. A
    // masked phone matches the stored digits, and "9999000" is also in the phone of company 2's
    // customer, who must not appear. An empty text finds nobody.
    const struct {
        const char* texto;
        std::vector<int> ids;
    } buscas[] = {{"an", {1}}, {"0002", {3}}, {"(11) 99999-0001", {2}}, {"9999000", {1, 2, 3}}, {"", {}}};
    for (const auto& b : buscas) {
        std::vector<int> achados;
        for (const auto& c : TSugestoesCliente::NomeOuFone(QString::fromLatin1(b.texto))) achados.push_back(c.Id);
        // Sorted because only the set of customers found matters here, not their order.
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, b.ids) << b.texto;
    }

    // in the form: two characters show nothing, the third shows the list after the pause;
    // Enter on it fills the address and moves to the number
    TfrmDetalheClienteRapido f(nullptr);
    f.show();
    // A widget gets the keyboard focus only while its window is the active one, which showing the
    // form offscreen does not ensure.
    QApplication::setActiveWindow(&f);
    f.edRua->setFocus();
    QTest::keyClicks(f.edRua, "fl");
    // Waits as long as the later check that does see the list, so its absence here comes from the
    // two characters and not from looking too early.
    QTest::qWait(300);
    EXPECT_FALSE(f.grdRuas->isVisible());
    QTest::keyClicks(f.edRua, "o");
    EXPECT_FALSE(f.grdRuas->isVisible()) << "not before the pause";
    QTest::qWait(300);
    ASSERT_TRUE(f.grdRuas->isVisible());
    EXPECT_EQ(f.grdRuas->rowCount(), 2);
    QTest::keyClick(f.edRua, Qt::Key_Down);
    // Row 1 is "RUA DAS FLORES", since the list has the same order as the suggestions above. Enter
    // must bring street, neighbourhood and postal code together, and the name CENTRO must resolve
    // to key 1.
    f.grdRuas->setCurrentCell(1, 0);
    QTest::keyClick(f.grdRuas, Qt::Key_Return);
    EXPECT_FALSE(f.grdRuas->isVisible());
    EXPECT_EQ(f.edRua->text(), "RUA DAS FLORES");
    EXPECT_EQ(f.edBairro->text(), "CENTRO");
    EXPECT_EQ(f.IdBairro(), 1) << "the neighbourhood checked";
    EXPECT_EQ(f.edCep->text(), "01002-000");
}

TEST_F(ClienteRapido, BairroNovoRespondidoNaoECriadoComTaxaZeroEUsado) {
    TfrmDetalheClienteRapido f(nullptr);
    // Both are set before the form is shown, because showing it is what puts them into the edits,
    // the name in capitals and the phone masked.
    f.FTelefone = "11 98888-7777";
    f.FNome = "zeca";
    f.show();
    EXPECT_EQ(f.edNome->text(), "ZECA");
    EXPECT_EQ(f.edFone->text(), "(11) 98888-7777");
    f.edBairro->setText(" vila nova ");
    // The answer is queued before the call, since VerificaBairro opens the question and returns
    // only after it is answered.
    dialogs.Answer(2);  // register a fee? no
    f.VerificaBairro();
    EXPECT_EQ(dialogs.LastText(), "Deseja cadastrar Taxa de Entrega para esse Bairro ?");
    // The blanks around the typed name are gone and it is in capitals. Key 4 is the company's
    // highest, 3, plus one; the fee is 0.00 although nobody entered one.
    EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('|', bai_001, bai_003::numeric(9,2), sit_001, usu_001_1) FROM bairro "
                                   "WHERE emp_001 = 1 AND bai_002 = 'VILA NOVA'")
                  .toString()
                  .toStdString(),
              "4|0.00|4|3");
    EXPECT_EQ(f.IdBairro(), 4);
    EXPECT_EQ(f.edBairro->text(), "VILA NOVA");
    // an existing active one, in other case, is taken without asking; an inactive one is not offered
    dialogs.Clear();
    f.edBairro->setText("centro");
    // setText does not emit textEdited, which only the user's typing does, so the signal is sent
    // by hand to make the form see the change of neighbourhood.
    Q_EMIT f.edBairro->textEdited("centro");
    f.VerificaBairro();
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    EXPECT_EQ(f.IdBairro(), 1);

    f.edRua->setText("rua nova");
    f.btSalvar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << dialogs.LastText().toStdString();
    EXPECT_EQ(f.FIdCliente, 4) << "the key of the insert, the company's highest + 1";
    // Eleven columns are asked and eleven values expected, so none may be NULL. The phone is
    // stored without its mask, and bai_001 is 1 from the last neighbourhood checked, not the 4
    // created before.
    EXPECT_EQ(cliente(4, "cli_002, cli_003, cli_012, cep_004, cep_003, bai_001, sit_001, cli_016, bloqueio_delivery, "
                         "usu_001_1, dat_001_1 IS NOT NULL")
                  .toStdString(),
              "ZECA|ZECA|11988887777|RUA NOVA|CENTRO|1|4|2|0|3|t");
}

// Each case lacks just one thing: the phone, the name (blanks count as empty) or the reason that a
// block requires. Salvar must return false with its message and leave the form open for
// correction.
TEST_F(ClienteRapido, RecusasAntesDeGravar) {
    const struct {
        const char* fone;
        const char* nome;
        int bloqueio;
        const char* motivo;
        const char* mensagem;
    } casos[] = {
        {"", "ANA", 0, "", "Informe o Fone 1 !"},
        {"11988887777", "  ", 0, "", "Informe o Nome do Cliente !"},
        {"11988887777", "ANA", 2, "", "Informar o MOTIVO do Bloqueio !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TfrmDetalheClienteRapido f(nullptr);
        f.show();
        preenche(f, QString::fromLatin1(c.fone), QString::fromLatin1(c.nome));
        f.cbBloqueio->setCurrentIndex(c.bloqueio);
        f.edMotivo->setText(QString::fromLatin1(c.motivo));
        EXPECT_FALSE(f.Salvar());
        EXPECT_EQ(dialogs.LastText().toStdString(), c.mensagem);
        EXPECT_TRUE(f.isVisible());
    }
    // The three customers of company 1 and the one of company 2: no refused form inserted a row.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM clientes").toInt(), 4);
    // a block with its reason saves both
    TfrmDetalheClienteRapido f(nullptr);
    f.show();
    preenche(f, "11988887777", "ANA");
    // The index of the combo is the value stored in bloqueio_delivery, and choosing a block brings
    // up the reason field. The reason is saved in capitals.
    f.cbBloqueio->setCurrentIndex(1);
    EXPECT_TRUE(f.edMotivo->isVisibleTo(&f));
    f.edMotivo->setText("calote");
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_EQ(f.result(), QDialog::Accepted) << dialogs.LastText().toStdString();
    EXPECT_EQ(cliente(f.FIdCliente, "bloqueio_delivery, obs_bloqueio").toStdString(), "1|CALOTE");
}

// 529.982.247-25 is already ANA's, stored with its mask and typed without it. When the CPF is
// required the form returns her key 1 and the count stays 3; when it is not, a second customer
// with the same CPF is inserted as 4. A wrong check digit (…724) is refused even when the CPF is
// optional.
TEST_F(ClienteRapido, CpfObrigatorioJaCadastradoDevolveOClienteSemInserir) {
    const struct {
        bool cpfObrigatorio;
        const char* cpf;
        int id;             // fIdCliente after OK; 0: refused
        int clientes;       // rows of the company afterwards
        const char* recusa;
    } casos[] = {
        {true, "52998224725", 1, 3, ""},
        {false, "52998224725", 4, 4, ""},
        {true, "", 0, 3, "Informe o \"CPF do Cliente\" !"},
        {false, "52998224724", 0, 3, "CPF inválido !\r\n\r\nInforme um Documento válido."},
        {true, "11144477735", 4, 4, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cpf) + (c.cpfObrigatorio ? " required" : ""));
        // Removes what the previous case inserted, so that each one starts from three customers
        // and the next key is again 4.
        TestDatabase::Exec("DELETE FROM clientes WHERE emp_001 = 1 AND cli_001 > 3");
        dialogs.Clear();
        TfrmCadastroRapido f(nullptr);
        f.fRequiredCpf = c.cpfObrigatorio;
        f.fRequiredNome = true;
        f.show();
        f.edNome->setText("novo cliente");
        QTest::keyClicks(f.edTelefone, "11a977");
        EXPECT_EQ(f.edTelefone->text(), "11977") << "digits only";
        f.edCpf->setText(QString::fromLatin1(c.cpf));
        f.btOK->click();
        EXPECT_EQ(f.fIdCliente, c.id);
        EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM clientes WHERE emp_001 = 1").toInt(), c.clientes);
        if (*c.recusa) {
            EXPECT_EQ(dialogs.LastText().toStdString(), c.recusa);
            EXPECT_NE(f.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(f.result(), QDialog::Accepted);
        }
        // Key 4 occurs only where a row was inserted, so the stored values are checked for those
        // cases alone, among them the credit limit of 100 that the form never asked for.
        if (c.id == 4)
            EXPECT_EQ(cliente(4, "cli_002, cli_012, cli_004, limite_credito::int, b_limite_fiado, bloqueio_delivery, sit_001")
                          .toStdString(),
                      "NOVO CLIENTE|11977|" + std::string(c.cpf) + "|100|t|0|4");
    }
    TfrmCadastroRapido f(nullptr);
    f.fRequiredNome = true;
    f.show();
    f.btOK->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Informe o \"Nome do Cliente\" !");
}

TEST_F(ClienteRapido, DuasEstacoesInserindoAoMesmoTempoRecebemCadaUmaOSeu) {
    constexpr int kPorEstacao = 25;
    std::atomic<int> prontas{0};
    // Each thread writes only to its own place in these arrays, and the test reads them after both
    // have ended, so no lock is needed.
    QList<QPair<int, QString>> devolvidos[2];
    QString erros[2];
    auto estacao = [&](int n) {
        const QString nome = QStringLiteral("estacao_%1").arg(n);
        {
            // A Qt database connection may be used only in the thread that created it, so each
            // station opens its own under its own name.
            QSqlDatabase db = TestDatabase::Connection(nome);
            // Each station counts itself in once connected and then spins until both are there, so
            // that the inserts really overlap instead of running one after the other.
            ++prontas;
            while (prontas.load() < 2) QThread::yieldCurrentThread();
            // An exception must not leave the thread's function, as it would end the program; its
            // text is kept and compared in the main thread.
            try {
                for (int i = 0; i < kPorEstacao; ++i) {
                    const QString cliente = QStringLiteral("E%1 C%2").arg(n).arg(i);
                    devolvidos[n].append({TSugestoesCliente::InsereCliente({{QStringLiteral("cli_002"), cliente}}, db), cliente});
                }
            } catch (const Exception& e) {
                erros[n] = e.message();
            }
            db.close();
        }
        // Comes after the inner block, because the connection may be removed only when no
        // QSqlDatabase object still refers to it.
        QSqlDatabase::removeDatabase(nome);
    };
    std::unique_ptr<QThread> a(QThread::create(estacao, 0)), b(QThread::create(estacao, 1));
    a->start();
    b->start();
    ASSERT_TRUE(a->wait(60000));
    ASSERT_TRUE(b->wait(60000));
    EXPECT_EQ(erros[0], QString());
    EXPECT_EQ(erros[1], QString());
    QSet<int> chaves;
    for (const auto& lista : devolvidos)
        for (const auto& [id, nome] : lista) {
            chaves.insert(id);
            // Reading the name back by the returned key shows that the station received the key of
            // its own row and not the one the other had just inserted.
            EXPECT_EQ(cliente(id, "cli_002"), nome) << id;
        }
    // Two stations with 25 inserts each must give 50 different keys; a key returned twice would
    // make the set smaller.
    EXPECT_EQ(chaves.size(), 2 * kPorEstacao);
}

}  // namespace

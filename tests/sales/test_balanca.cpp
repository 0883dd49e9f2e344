// The serial scale against a simulated one on a pseudo-terminal, and the scale-load files.
#include "VendasFixture.h"

#include "core/uClientDataSet.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uPaths.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "sales/forms/uPDV_Novo.h"
#include "sales/forms/uVendaBalcao.h"
#include "sales/uBalancaVenda.h"
#include "sales/uCargaBalanca.h"
#include "support/SimuladorBalanca.h"
#include "ui/ModalDriver.h"
#include "BalancaTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace zunfo;
using namespace zunfo::test;

namespace {

using Estado = SimuladorBalanca::TEstado;
using Modelo = SimuladorBalanca::TModelo;

// The scale object is reached through a static call and outlives a test. A port left open by a
// test that turns DESATIVAR_PORTA off would carry over into the next one, so TearDown deactivates
// it before the base cleans up.
class Balanca : public VendasTest {
protected:
    static void configura(const SimuladorBalanca& s, int modelo, const QString& baud = QStringLiteral("9600")) {
        configuraBalanca(s, modelo, baud);
    }
    // A cheese sold by weight, a user with the sale screens' rights and an open shift, the
    // scale in use with a 2 s time-out (a loaded machine can be slow to answer on the pty);
    // answers the session to put back.
    Projeto telaComBalanca() {
        // The price of 30 per kg is what the PDV test's totals rest on: 0.815 kg gives 24.45 and
        // 1.250 kg gives 37.50.
        produtoCom({2, QStringLiteral("70")}, QStringLiteral("mat_008 = 30, mat_003 = 'QUEIJO KG', b_peso_balanca = true"));
        // A copy by value, taken before the fields below change. The caller must assign it back to
        // DadosSessao() at its end, since TearDown of this class does not.
        const Projeto salvo = DadosSessao();
        Projeto& p = DadosSessao();
        p.iEmp = 1;
        p.iUsuario = 7;
        p.iIDCaixa = 1;
        p.bAcessoVendaBalcao = true;
        p.bAcessoVendaPDV = true;
        dialogs.AllowNotices();
        GravaBooleanXML(QStringLiteral("CKUTILIZABALANCA"), true, TServicosMenu::ArquivoCFG());
        TServicosMenu::GravaString(QStringLiteral("EDBALANCATIMEOUT"), QStringLiteral("2000"));
        return salvo;
    }
    void TearDown() override {
        TBalancaVenda::Balanca().Desativa();
        VendasTest::TearDown();
    }
};

// One simulated answer and what the reading must make of it. The simulator is told grams and
// LePeso answers kilograms, so 742 becomes 0.742. An empty mensagem marks a case that must give a
// weight; otherwise peso is not looked at.
struct Leitura {
    Estado estado;
    int gramas;
    double peso;             // when there is a weight
    const char* mensagem;    // otherwise
};

TEST_F(Balanca, ReadingsOfBothProtocols) {
    const Leitura casos[] = {
        {Estado::Estavel, 742, 0.742, ""},
        {Estado::Estavel, 15000, 15.0, ""},
        {Estado::Instavel, 0, 0, "Peso instável. Faça outra leitura"},
        {Estado::Negativo, 0, 0, "Peso negativo"},
        {Estado::Sobrepeso, 0, 0, "Sobrepeso"},
        {Estado::Estavel, 0, 0, "Time out. A balança não respondeu a tempo ou não foi detectado peso (peso zero)"},
        {Estado::Mudo, 0, 0, "Time out. A balança não respondeu a tempo ou não foi detectado peso (peso zero)"},
        {Estado::Lixo, 0, 0,
         "Erro de comunicação! Verifique se a balança está ligada e conectada ao computador e se as configurações "
         "estão corretas."},
    };
    // The eight cases run once per protocol, with model number 2 for Toledo and 1 for Filizola.
    // Each pass has a simulator of its own, so the settings are written and loaded again before
    // the first reading.
    for (Modelo m : {Modelo::Toledo, Modelo::Filizola}) {
        SimuladorBalanca sim(m);
        configura(sim, m == Modelo::Toledo ? 2 : 1);
        TBalancaVenda::doConfiguraBalanca();
        for (const Leitura& c : casos) {
            SCOPED_TRACE(QStringLiteral("modelo %1 estado %2 %3 g").arg(int(m)).arg(int(c.estado)).arg(c.gramas).toStdString());
            sim.Define(c.estado, c.gramas);
            // The count is taken just before the reading, so the check after it sees this case
            // alone. A retry after a time-out or a bad answer would show as a difference above
            // one.
            const int antes = sim.Pedidos();
            if (*c.mensagem) {
                // Returning a weight is a failure here, and so is an EAbort. EAbort has its own
                // handler ahead of the general one so that a silent stop is not taken for an error
                // with a message the user can read.
                try {
                    TBalancaVenda::LePeso(300);
                    ADD_FAILURE() << "no error";
                } catch (const EAbort&) {
                    ADD_FAILURE() << "silent abort";
                } catch (const Exception& e) {
                    EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
                }
            } else {
                EXPECT_DOUBLE_EQ(TBalancaVenda::LePeso(300), c.peso);
                EXPECT_FALSE(TBalancaVenda::Balanca().Ativo()) << "DESATIVAR_PORTA closes the port after a reading";
            }
            EXPECT_EQ(sim.Pedidos(), antes + 1) << "one ENQ per reading";
        }
        EXPECT_TRUE(sim.Recebido().startsWith("\x05"));
    }
    // The log has one file per day, named like Balanca_10032026.log for 10 March 2026. It must
    // show both directions of the exchange, the request sent and the frame received, as bytes in
    // hexadecimal.
    const QString log = Paths::InProgramFolder(QStringLiteral("Log/Balanca/Balanca_") +
                                               QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                                               QStringLiteral(".log"));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << log.toStdString();
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.contains("enviado 05")) << texto.left(300).toStdString();
    EXPECT_TRUE(texto.contains("recebido 02 30 30 37 34 32 03"));
}

TEST_F(Balanca, PortKeptOpenWhenAskedAndMissingPortIsACommunicationError) {
    SimuladorBalanca sim;
    configura(sim, 2);
    // With this setting off the port must stay active after a reading, and the second reading has
    // to work on the port that is already open.
    TConfigIni::GravaBoolean(QStringLiteral("BALANCA"), QStringLiteral("DESATIVAR_PORTA"), false);
    TBalancaVenda::doConfiguraBalanca();
    sim.Define(Estado::Estavel, 1250);
    EXPECT_DOUBLE_EQ(TBalancaVenda::LePeso(300), 1.25);
    EXPECT_TRUE(TBalancaVenda::Balanca().Ativo());
    EXPECT_DOUBLE_EQ(TBalancaVenda::LePeso(300), 1.25);

    TServicosMenu::GravaString(QStringLiteral("CBBALANCAPORTASERIAL"), QStringLiteral("/dev/nao-existe-balanca"));
    // Loading the settings again must drop the port that was kept open; otherwise the next reading
    // could still be answered by the simulator instead of failing on the missing device.
    TBalancaVenda::doConfiguraBalanca();
    EXPECT_FALSE(TBalancaVenda::Balanca().Ativo());
    try {
        TBalancaVenda::LePeso(100);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro de comunicação!")));
    }
}

TEST_F(Balanca, SettingsAndMessages) {
    SimuladorBalanca sim;
    configura(sim, 1, QStringLiteral("4800"));
    // These are list positions, not the values themselves: parity 2 comes out as E, stop bits 1 as
    // two stop bits and handshaking 2 as H. Together with 4800 baud this gives "4800,8,E,2,H".
    numeroXML("CBBALANCAPARITY", 2);
    numeroXML("CBBALANCASTOPBITS", 1);
    numeroXML("CBBALANCAHANDSHAKING", 2);
    const auto c = TBalancaVenda::LerConfiguracao();
    EXPECT_EQ(c.Modelo, 1);
    EXPECT_EQ(c.Serial.Texto(), "4800,8,E,2,H");
    EXPECT_EQ(c.Porta, sim.Porta());
    // A baud rate that is not a plain number must raise a conversion error when the settings are
    // applied, and an empty one must too, rather than fall back to a default.
    TServicosMenu::GravaString(QStringLiteral("CBBALANCABAUD"), QStringLiteral("9600 bps"));
    EXPECT_THROW(TBalancaVenda::doConfiguraBalanca(), EConvertError);
    TServicosMenu::GravaString(QStringLiteral("CBBALANCABAUD"), QString());  // deletes the row: empty
    EXPECT_THROW(TBalancaVenda::doConfiguraBalanca(), EConvertError);
    EXPECT_EQ(TBalancaVenda::MensagemLeitura(-5),
              "Erro não identificado! Verifique se a balança está ligada e conectada ao computador e se as "
              "configurações estão corretas.");
    // Negative values are error codes and need not be whole: -10.4 is still taken as the overload
    // code, while -5 matches no known code and gets the general text. A positive value, even
    // 0.001, is a weight and must not throw.
    EXPECT_EQ(TBalancaVenda::MensagemLeitura(-10.4), "Sobrepeso");
    EXPECT_NO_THROW(TBalancaVenda::ZOReBALLePeso(0.001));
}

// The counter reading the simulated scale for a product sold by weight.
TEST_F(Balanca, CounterFillsTheQuantityFromTheScaleOrAddsNothing) {
    const Projeto salvo = telaComBalanca();
    SimuladorBalanca sim(Modelo::Filizola);
    configura(sim, 1);
    const struct {
        Estado estado;
        int gramas;
        const char* linhas;
        const char* mensagem;
    } casos[] = {
        {Estado::Estavel, 1234, "1.2340", ""},
        {Estado::Instavel, 0, "", "Peso instável. Faça outra leitura"},
        {Estado::Mudo, 0, "", "Time out. A balança não respondeu a tempo ou não foi detectado peso (peso zero)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.estado));
        // The query at the end of each pass joins the lines of the whole table, so both tables are
        // emptied to leave only what this case adds. The dialogs are cleared likewise, so that
        // LastText cannot answer with an earlier case's message.
        TestDatabase::Truncate({"venda", "vendaitem"});
        dialogs.Clear();
        sim.Define(c.estado, c.gramas);
        // The screen is created inside the loop, after telaComBalanca has stored the time-out of
        // 2000 ms that is checked next. A new one per case also means that no loaded item or
        // quantity is left from the case before.
        vendas::TfrmVendaBalcao f;
        EXPECT_EQ(f.iTimeOutBalanca, 2000);
        f.show();
        QApplication::processEvents();
        f.activateWindow();
        QApplication::processEvents();
        QTest::keyClicks(f.edCodProduto, QStringLiteral("70"));
        QTest::keyClick(f.edCodProduto, Qt::Key_Return);
        QApplication::processEvents();
        if (*c.mensagem) {
            EXPECT_EQ(dialogs.LastTitle(), "ERRO AO OBTER PESO");
            EXPECT_EQ(dialogs.LastText(), QStringLiteral("Verifique se a balança está ligada e conectada ao computador "
                                                         "e se as configurações estão corretas.\r\n") +
                                              QString::fromUtf8(c.mensagem));
            EXPECT_FALSE(f.ItemCarregado().has_value());
        } else {
            // Enter on the code only loads the product and fills in the weight, shown with a
            // decimal comma. The second Enter, sent to whichever widget now has the focus, adds
            // the line, stored as 1.2340.
            EXPECT_EQ(f.edQuantidade->currentText(), "1,234");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
        }
        // string_agg over no rows gives NULL, which COALESCE turns into an empty string. A case
        // that must add nothing is thus compared with "" like the others.
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(string_agg(ite_002::numeric(18,4)::text, ' '), '') FROM "
                                       "vendaitem")).toString(),
                  c.linhas);
    }
    DadosSessao() = salvo;
}

// The PDV with both line boxes off adds a weighed product at once with the scale's weight, and
// a scale label at once with the weight it carries (TIPO_CODIGO 1), without asking the scale.
TEST_F(Balanca, PDVAddsTheWeightAtOnceOrNothing) {
    const Projeto salvo = telaComBalanca();
    SimuladorBalanca sim(Modelo::Toledo);
    configura(sim, 2);
    TConfigIni::GravaBoolean(QStringLiteral("BALANCA"), QStringLiteral("ATIVA_LEITURA_CODIGO_BALANCA"), true);
    // How the label 2000070012505 is read with this pattern: 2 is the fixed prefix, 000070 the
    // product code 70, 01250 the weight of 1.250 kg and the last 5 the check digit. With
    // TIPO_CODIGO 1 the five digits count as a weight. At 30 per kg the line becomes 1.2500=37.50.
    TConfigIni::GravaString(QStringLiteral("BALANCA"), QStringLiteral("PADRAO_LEITURA"), QStringLiteral("2CCCCCCPPPPPDV"));
    TConfigIni::GravaInteger(QStringLiteral("BALANCA"), QStringLiteral("TIPO_CODIGO"), 1);
    const struct {
        const char* codigo;
        Estado estado;
        int gramas;
        const char* linhas;
        const char* mensagem;
    } casos[] = {
        {"70", Estado::Estavel, 815, "0.8150=24.45", ""},
        {"70", Estado::Instavel, 0, "", "Peso instável. Faça outra leitura"},
        {"2000070012505", Estado::Mudo, 0, "1.2500=37.50", ""},  // the label's 1,250 kg
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        TestDatabase::Truncate({"venda", "vendaitem"});
        dialogs.Clear();
        // For the label the simulator is set to stay mute. A screen that asked the scale would run
        // into the time-out and have no weight, so the expected line can only come from the label
        // itself.
        sim.Define(c.estado, c.gramas);
        vendas::TfrmPDVNovo f;
        f.show();
        QApplication::processEvents();
        f.activateWindow();
        QApplication::processEvents();
        QTest::keyClicks(f.edCodProduto, QString::fromLatin1(c.codigo));
        QTest::keyClick(f.edCodProduto, Qt::Key_Return);
        QApplication::processEvents();
        if (*c.mensagem) {
            EXPECT_EQ(dialogs.LastText(), QStringLiteral("Verifique se a balança está ligada e conectada ao computador "
                                                         "e se as configurações estão corretas.\r\n") +
                                              QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(string_agg(ite_002::numeric(18,4) || '=' || ite_005::numeric(18,2), "
                                       "' '), '') FROM vendaitem")).toString(),
                  c.linhas);
    }
    DadosSessao() = salvo;
}

// Expected lines written by hand from the makers' layouts.
TEST_F(Balanca, ScaleLoadFiles) {
    // Unit 2 becomes KG, and product 11 is tied to it, so it must leave as sold by weight: kind 0
    // in one layout and P in the other. Product 12 is given no such unit and leaves as kind 1 or
    // U.
    TestDatabase::Exec(QStringLiteral("UPDATE unidades SET uni_003 = 'KG' WHERE uni_001 = 2"));
    produtoCom({11, QStringLiteral("70")}, QStringLiteral("mat_008 = 49.9, mat_003 = 'QUEIJO MUSSARELA KG', uni_001 = 2, "
                                                          "b_exporta_peso_balanca = true, prazo_validade = 10"));
    produtoCom({12, QStringLiteral("123")}, QStringLiteral("mat_008 = 12.5, mat_003 = 'PAO DE QUEIJO RECHEADO COM "
                                                           "CATUPIRY GRANDE', b_exporta_peso_balanca = true"));
    // Neither this product nor the next may appear in the files: 124 is flagged for export but has
    // sit_001 = 2, and 125 lacks the export flag.
    produtoCom({13, QStringLiteral("124")}, QStringLiteral("mat_008 = 9, b_exporta_peso_balanca = true, sit_001 = 2"));
    produtoCom({14, QStringLiteral("125")}, QStringLiteral("mat_008 = 9"));
    const QString pasta = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/../balanca");
    // The folder is removed first, so a file left by an earlier run cannot satisfy the check and
    // the export has to create the folder itself.
    QDir(pasta).removeRecursively();
    TConfigIni::GravaString(QStringLiteral("BALANCA"), QStringLiteral("CAMINHO_EXPORTACAO"), pasta);
    dialogs.AllowNotices();
    // The logged company's products only: company 2 has a scale product of its own under id 11.
    const Projeto salvo = DadosSessao();
    DadosSessao().iEmp = 1;
    TestDatabase::Exec(QStringLiteral("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (2, 2, 'QUILO', 'KG'); "
                                      "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_008, uni_001, sit_001, "
                                      "b_exporta_peso_balanca) VALUES (11, 2, 'OUTRA LOJA', '71', 5, 2, 4, true)"));

    // Each literal is one field of the fixed-width line. Prices are in cents padded with zeros:
    // 12.5 is 001250 in the first layout and 0001250 in the second. The long name is split after
    // 25 characters into two padded parts, or cut at 22. A validity of 10 days is 010, and none is
    // 000. Code 123 comes before 70, so the lines follow neither the id nor the numeric code.
    const struct {
        int modelo;
        const char* arquivo;
        QByteArray conteudo;
    } casos[] = {
        // department, kind, code, price, validity, two description lines, extra, picture,
        // nutrition, print validity, print packing, supplier, batch, special EAN, price version
        {1, "ITENSMGV.TXT",
         QByteArray("01" "1" "000123" "001250" "000" "PAO DE QUEIJO RECHEADO CO" "M CATUPIRY GRANDE        "
                    "000000" "0000" "000000" "0" "1" "0000" "000000000000" "00000000000" "0" "\r\n"
                    "01" "0" "000070" "004990" "010" "QUEIJO MUSSARELA KG      " "                         "
                    "000000" "0000" "000000" "1" "1" "0000" "000000000000" "00000000000" "0" "\r\n")},
        // code, kind, description, price, validity
        {0, "CADTXT.TXT",
         QByteArray("000123" "U" "PAO DE QUEIJO RECHEADO" "0001250" "000" "\r\n"
                    "000070" "P" "QUEIJO MUSSARELA KG   " "0004990" "010" "\r\n")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        TConfigIni::GravaInteger(QStringLiteral("BALANCA"), QStringLiteral("MODELO_BALANCA"), c.modelo);
        dialogs.Clear();
        TCargaBalanca::doEnviaCargaBalanca();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Arquivo gerado com sucesso !\r\n") + pasta);
        QFile f(QDir(pasta).filePath(QString::fromLatin1(c.arquivo)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        // The file is opened without text mode and compared whole, so the CR LF endings, the
        // padding and any extra line count as well.
        EXPECT_EQ(f.readAll().toStdString(), c.conteudo.toStdString());
    }

    // The refusals, and a code that is no number.
    TConfigIni::GravaInteger(QStringLiteral("BALANCA"), QStringLiteral("MODELO_BALANCA"), -1);
    TCargaBalanca::doEnviaCargaBalanca();
    EXPECT_EQ(dialogs.LastText(), "Modelo da Balança não informado !");
    TConfigIni::GravaString(QStringLiteral("BALANCA"), QStringLiteral("CAMINHO_EXPORTACAO"), QString());
    // The model is still -1 here, yet the message is about the folder: the folder is checked
    // before the model. This order is why the model's refusal had to be tested first, while the
    // folder was set.
    TCargaBalanca::doEnviaCargaBalanca();
    EXPECT_EQ(dialogs.LastText(), "Diretório de gravação não informado !");
    TConfigIni::GravaString(QStringLiteral("BALANCA"), QStringLiteral("CAMINHO_EXPORTACAO"), pasta);
    TConfigIni::GravaInteger(QStringLiteral("BALANCA"), QStringLiteral("MODELO_BALANCA"), 0);
    // Folder and model are valid again, so the only thing left to fail is the code "A1", which
    // cannot fill a numeric field. The conversion error must reach the user as a dialog and not
    // leave the call as an exception.
    produtoCom({15, QStringLiteral("A1")}, QStringLiteral("b_exporta_peso_balanca = true"));
    TCargaBalanca::doEnviaCargaBalanca();
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_EQ(dialogs.LastText(), "'A1' não é um valor inteiro válido");
    DadosSessao() = salvo;
    TestDatabase::Exec(QStringLiteral("DELETE FROM materiais WHERE emp_001 = 2; DELETE FROM unidades WHERE emp_001 = 2"));
}

}  // namespace

// The point-of-sale screen driven by its keys, offscreen, on the real form and database.
#include "Supervisor.h"
#include "TecladoVenda.h"
#include "VendasFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/uCancelaVenda.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uFuncoes.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "sales/forms/Venda.ConsultaProduto.h"
#include "sales/forms/uControleDevolucao.h"
#include "sales/forms/uPDV_Novo.h"
#include "sales/forms/uVendaSelecaoPreco.h"
#include "sales/uTelasVenda.h"
#include "support/FakeClock.h"
#include "ui/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <cmath>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::vendas;

namespace {

// Fixture for the point-of-sale screen. SetUp seeds products, a promotion and a session with the
// needed rights. A test then writes its switches, opens the form with abre(), types keys, and
// checks the widgets as well as the rows left in venda and vendaitem. Switches come before abre()
// because the form is expected to open with them.
class PDVNovo : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // A test skipped by the base SetUp still goes through TearDown, so both check IsSkipped().
        // Without this return the inserts below would run for a skipped test.
        if (IsSkipped()) return;
        // The copy is taken before p changes the session. p is a reference, so the assignments
        // below reach the session the form sees, and TearDown puts this copy back.
        sessao = DadosSessao();
        Projeto& p = DadosSessao();
        p.iEmp = 1;
        p.iUsuario = 7;
        p.iIDCaixa = 1;
        p.bAcessoVendaPDV = true;
        p.bCancelamentoPDV = true;
        p.bAlteracaoPrecoUVenda = true;
        dialogs.AllowNotices();
        // The first number is the product's mat_001, which linhas() prints, and the text is the
        // code the tests type. Typing 10 therefore gives a line that starts with "1x", and the
        // GTIN leads to the same product.
        produtoCom({1, QStringLiteral("10")}, QStringLiteral("mat_008 = 4.5, gtin = '7891000100103', mat_003 = 'AGUA MINERAL'"));
        // The price of 30 makes the weighed amounts easy to follow: a label total of 15.00 is 0.5,
        // and a weight of 0.742 costs 22.26.
        produtoCom({2, QStringLiteral("70")}, QStringLiteral("mat_008 = 30, mat_003 = 'QUEIJO KG', b_peso_balanca = true"));
        // The second price differs from the first, 6.5 against 6, which is what makes the price
        // picker open in PromotionAndPriceTables.
        produtoCom({5, QStringLiteral("20")}, QStringLiteral("mat_008 = 6, valor_tabela2 = 6.5, mat_003 = 'REFRIGERANTE'"));
        // Three prices compete here: base 8, size M 12 and promotion 5. Having all of them
        // different lets the promotion test tell which one the line took.
        produtoCom({6, QStringLiteral("40")},
                   QStringLiteral("mat_008 = 8, mat_003 = 'CHOCOLATE', tamanho_padrao = 'M', b_venda_tamanho = true, "
                                  "valor_tam_m = 12"));
        // The zero price is there for the refusal "Valor unitário inválido !" in KeySequences.
        produtoCom({7, QStringLiteral("50")}, QStringLiteral("mat_008 = 0, mat_003 = 'BRINDE'"));
        // It has a price and a GTIN like a sellable product, so sit_001 = 2 is what must make the
        // scan fail.
        produtoCom({8, QStringLiteral("60")}, QStringLiteral("mat_008 = 3, mat_003 = 'INATIVO', sit_001 = 2, gtin = '7891000100110'"));
        // A promotion for the PDV all day, every day, on the chocolate's default size.
        TestDatabase::Exec("INSERT INTO promocao (id, status, pdv, id_empresa) VALUES (9, 1, 1, 1)");
        // One row for each of the seven values of dia_semana, so the expected promotion price does
        // not depend on the weekday on which the tests run.
        TestDatabase::Exec("INSERT INTO promocao_agenda (id_promocao, dia_semana, hora_inicio, hora_fim) "
                           "SELECT 9, d, '00:00', '23:59:59' FROM generate_series(1, 7) d");
        // The row is tied to size M, the chocolate's tamanho_padrao, so typing the code with no
        // size must still find it.
        TestDatabase::Exec("INSERT INTO promocao_produto (id_promocao, id_produto, tamanho, valor) VALUES (9, 6, 'M', 5)");
        // The scale label cases of KeySequences rely on this. It is written before any form is
        // opened.
        TConfigIni::GravaBoolean(QStringLiteral("BALANCA"), QStringLiteral("ATIVA_LEITURA_CODIGO_BALANCA"), true);
    }
    void TearDown() override {
        // The form goes first, while the session and the tables it works with are still as the
        // test left them.
        form.reset();
        CloseTopLevels();
        // A test may register a lambda that refers to its own local variables, and those are gone
        // by now. The empty function replaces it so that a later checkout cannot call it.
        TTelasVenda::DefineTela(QStringLiteral("TfrmPDVFechamento"), {});
        // The justification handler is also set outside the form, so it would outlive the test
        // that chose its answer.
        SetFormJustificativa({});
        if (!IsSkipped()) {
            TestDatabase::Exec("DELETE FROM promocao");
            DadosSessao() = sessao;
        }
        VendasTest::TearDown();
    }

    // Writes one switch to the XML configuration file. Call it before abre(), or follow it with
    // CarregaParametrosConfig() when the form is already open, as the line cancellation test does.
    static void chave(const char* nome, bool v) {
        GravaBooleanXML(QString::fromLatin1(nome), v, TServicosMenu::ArquivoCFG());
    }
    // Both line boxes on or off.
    static void caixas(bool preco, bool quantidade) {
        chave("CKALTERARVALORUNITARIOPDV", preco);
        chave("CKALTERARQTDPDV", quantidade);
    }

    // The loops destroy the form at the end of each case and call this again, so that the next
    // case opens with its own switches and no typed text left over.
    TfrmPDVNovo& abre() { return AbreTela(form); }
    static void digita(const QString& texto) { Digita(texto); }
    static void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { Tecla(k, m); }
    // Gives an empty string when nothing has the focus, so a failed check shows a readable
    // difference instead of following a null pointer.
    static QString foco() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    // Puts the active lines into one text, as product, quantity and total in the order of ite_001:
    // two units of code 10 read "1x2.0000=9.00". The sit_001 = 4 filter leaves cancelled lines
    // out, and COALESCE turns a sale with no such lines into an empty string instead of null.
    static std::string linhas(int venda) {
        return valor(QStringLiteral("SELECT COALESCE(string_agg(mat_001 || 'x' || ite_002::numeric(18,4) || '=' || "
                                    "ite_005::numeric(18,2), ' ' ORDER BY ite_001), '') FROM vendaitem WHERE ven_001 = %1 "
                                    "AND sit_001 = 4")
                         .arg(venda))
            .toString();
    }
    // Returns 0 when no sale is open. The form must exist, so call it after abre().
    int vendaAtual() const { return form->Venda().IdVenda(); }
    // Runs abre while conduz drives the modal window it opens. The focus belongs to the active
    // window, so the form is activated again and the events processed before the caller looks at
    // foco(). Here the parameter abre hides the method of the same name.
    void modal(const std::function<void()>& abre, const std::function<void(QWidget*)>& conduz) {
        WithModal(abre, conduz);
        form->activateWindow();
        QApplication::processEvents();
    }

    // The session as it was before SetUp changed it.
    Projeto sessao;
    // Null until abre() is called. Tests reset it to close the screen and open it again on the
    // same database.
    std::unique_ptr<TfrmPDVNovo> form;
};

// What reaches the code box, with the screen's switches.
struct Fluxo {
    const char* nome;
    // The first two go to caixas(). The third is written as NAO_ABRIR_TELA_PESQUISA and keeps a
    // typed letter in the code box.
    bool preco, quantidade, naoAbrirPesquisa;
    QString teclas;           // "\n" is Enter
    // An empty string is not the same as nullptr: it expects the search to open with no text, as
    // after an unknown code.
    const char* busca;        // the product search opens with this text; nullptr: it does not open
    std::string linhas;       // the sale's active lines afterwards
    // With nullptr the focus is not checked, which the cases that open the search use.
    const char* foco;         // where the focus is then
    // An empty text means that the dialogs are not checked, not that none may appear.
    const char* mensagem;     // the last dialog's text, when one is expected
};

TEST_F(PDVNovo, KeySequences) {
    // Quantities are worked out from the seeded prices. "2*10" is 2 x 4.50 = 9.00 and "1,5*10" is
    // 1.5 x 4.50 = 6.75. The scale label carries code 70 and a total of 15.00, so at a price of 30
    // the quantity is 15 / 30 = 0.5. With both boxes on, code 10 needs two more Enters, one for
    // the price and one for the quantity, before the line exists.
    const Fluxo casos[] = {
        {"a scanned GTIN is a line at once even with both boxes on", true, true, false, "7891000100103\n", nullptr,
         "1x1.0000=4.50", "edCodProduto", ""},
        {"the internal code moves to the price box", true, true, false, "10\n", nullptr, "", "edValor", ""},
        {"then Enter through price and quantity adds it", true, true, false, "10\n\n\n", nullptr, "1x1.0000=4.50",
         "edCodProduto", ""},
        {"without the price box the code moves to the quantity box", false, true, false, "10\n", nullptr, "",
         "edQuantidade", ""},
        {"quantity star code with both boxes off", false, false, false, "2*10\n", nullptr, "1x2.0000=9.00",
         "edCodProduto", ""},
        {"a quantity with the decimal comma", false, false, false, "1,5*10\n", nullptr, "1x1.5000=6.75", "edCodProduto",
         ""},
        {"a scale label adds total / price", true, true, false, "2000070015001\n", nullptr, "2x0.5000=15.00",
         "edCodProduto", ""},
        {"an unknown label names its code", false, false, false, "2009990015009\n", "", "", nullptr,
         "Código \"9990\" não encontrado !"},
        {"a letter opens the search with it", false, false, false, "a", "a", "", nullptr, ""},
        {"a space opens the search too", false, false, false, " ", " ", "", nullptr, ""},
        {"with NAO_ABRIR_TELA_PESQUISA the letter stays", false, false, true, "a", nullptr, "", "edCodProduto", ""},
        {"an unknown code says so and opens the search", false, false, false, "999\n", "", "", nullptr,
         "Produto não encontrado !"},
        {"an inactive product is not found", false, false, false, "7891000100110\n", "", "", nullptr,
         "Produto não encontrado !"},
        {"quantity 0.0005 is refused", false, false, false, "0,0005*10\n", nullptr, "", "edCodProduto",
         "Quantidade inválida !"},
        {"a price of 0 is refused", false, false, false, "50\n", nullptr, "", "edCodProduto", "Valor unitário inválido !"},
        {"a quantity that is no number stops the entry", false, false, false, "2,,5*10\n", nullptr, "", "edCodProduto",
         "'2,,5' não é um valor numérico válido."},
    };
    for (const Fluxo& c : casos) {
        SCOPED_TRACE(c.nome);
        // The screen takes up a sale left open in the table when it opens, so a sale from the case
        // before would otherwise show up in this one.
        TestDatabase::Truncate({"venda", "vendaitem"});
        // LastText() must belong to this case and not to the one before it.
        dialogs.Clear();
        caixas(c.preco, c.quantidade);
        TConfigIni::GravaBoolean(QStringLiteral("PDV"), QStringLiteral("NAO_ABRIR_TELA_PESQUISA"), c.naoAbrirPesquisa);
        abre();
        ASSERT_EQ(foco(), "edCodProduto");
        if (c.busca) {
            // Starts with a text no case expects, so a search that did not open cannot pass for
            // one that opened empty.
            QString texto = QStringLiteral("-");
            // The search is modal, so digita() does not return until it closes. The second lambda
            // has to close it from inside that wait.
            modal([&] { digita(c.teclas); }, [&](QWidget* m) {
                auto* d = qobject_cast<TfrmPesquisaProduto*>(m);
                // Inside the lambda ASSERT leaves just the lambda, not the test. It still prevents
                // the null pointer from being used below.
                ASSERT_NE(d, nullptr);
                texto = d->fTextoDigitado;
                // Closing without a choice adds no product, which is why these cases expect no
                // lines.
                d->reject();
            });
            EXPECT_EQ(texto, QString::fromUtf8(c.busca));
        } else {
            digita(c.teclas);
        }
        const int venda = vendaAtual();
        // Some cases never open a sale. The number is then 0 and the lines are taken as empty
        // without asking the database.
        EXPECT_EQ(venda ? linhas(venda) : std::string(), c.linhas);
        if (c.foco) {
            EXPECT_EQ(foco(), c.foco);
        }
        if (*c.mensagem) {
            EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.mensagem));
        }
        if (c.naoAbrirPesquisa) {
            EXPECT_EQ(form->edCodProduto->text(), "a");
        }
        form.reset();
    }
}

// A cashier types "pudim" faster than the search opens: every letter reaches the search box in
// order (never "im"), whichever channel's code box it was typed in.
TEST_F(PDVNovo, LettersTypedWhileTheSearchOpensAllReachIt) {
    caixas(false, false);
    abre();
    ASSERT_EQ(foco(), "edCodProduto");
    QString texto = QStringLiteral("(nada)");
    modal(
        [&] {
            // All five events are queued before any is handled. The "p" opens the search while
            // "u", "d", "i" and "m" are still addressed to the code box, which is how fast typing
            // looks to the form. Qt owns and deletes the posted events.
            for (const char c : {'p', 'u', 'd', 'i', 'm'})
                QCoreApplication::postEvent(form->edCodProduto, new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (c - 'a'),
                                                                              Qt::NoModifier, QString(QLatin1Char(c))));
            QCoreApplication::processEvents();
        },
        [&](QWidget* m) {
            auto* d = qobject_cast<TfrmPesquisaProduto*>(m);
            ASSERT_NE(d, nullptr);
            // Lets the letters still in the queue arrive before the search box is read.
            QApplication::processEvents();
            texto = d->edtPesquisa->text();
            d->reject();
        });
    // Upper and lower case are not part of this check, just the letters and their order.
    EXPECT_EQ(texto.toLower(), "pudim");
}

// The title names the fiscal document the station issues, as the main window does.
TEST_F(PDVNovo, TheTitleNamesTheFiscalDocument) {
    // TIPO_ENVIO makes a difference for TIPO_CUPOM 1 here, so that value appears twice, once for
    // online and once for offline.
    const struct {
        int tipoCupom, tipoEnvio;
        const char* final;
    } casos[] = {{0, 0, " - Emite [ SAT FISCAL ]"},
                 {1, 0, " - Emite [ NFC-e ONLINE ]"},
                 {1, 1, " - Emite [ NFC-e OFFLINE ]"},
                 {2, 0, " - Não Emite Documento Fiscal"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipoCupom);
        TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), c.tipoCupom);
        TConfigIni::GravaInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), c.tipoEnvio);
        abre();
        EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("ZUNFO | "))) << form->windowTitle().toStdString();
        EXPECT_TRUE(form->windowTitle().endsWith(QString::fromUtf8(c.final))) << form->windowTitle().toStdString();
        form.reset();
    }
    // The settings are stored outside the form and the last case leaves TIPO_CUPOM at 2, so both
    // go back to 0 for the tests that follow.
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0);
    TConfigIni::GravaInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0);
}

TEST_F(PDVNovo, LinesAndTheSaleRowAreThePDVs) {
    caixas(false, false);
    // Three closed sales that compete for the next number: 6 for "P" today, 9 for "B" today and 30
    // for "P" two days ago. The new sale must get 6 + 1 = 7. A 10 would mean that the channels
    // were mixed, and a 31 that the day was ignored.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004, ven_029) VALUES "
                       "(50, 1, 1, 'P', localtimestamp, 6), (51, 1, 1, 'B', localtimestamp, 9), "
                       "(52, 1, 1, 'P', localtimestamp - interval '2 days', 30)");
    modulo->FDadosEmpresa.NumeroPedidoPorCanal = 1;  // the day's numbers of "P" only
    // The station's clock is far off: dat_001_1 is the station's, ven_004 the server's.
    FakeClock relogio(QDateTime(QDate(2020, 1, 1), QTime(12, 0)));
    abre();
    // One unit at 4.50 and three at 4.50 make 4.50 + 13.50 = 18.00, the total checked below. Both
    // entries are the same product, reached by GTIN and by internal code, so this also shows that
    // they stay two lines.
    digita(QStringLiteral("7891000100103\n3*10\n"));
    const int venda = vendaAtual();
    // A number above the seeded ones proves that the form opened its own sale and did not take up
    // one of those rows.
    ASSERT_GT(venda, 52);
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_024 || ' ' || ven_029 FROM venda WHERE ven_001 = %1").arg(venda)).toString(),
              "P 7");
    // The server time gets a tolerance of 60 seconds, while the station's time comes from the fake
    // clock and must match exactly.
    EXPECT_EQ(valor(QStringLiteral("SELECT abs(extract(epoch FROM ven_004 - localtimestamp)) < 60 AND dat_001_1 = "
                                   "'2020-01-01 12:00' FROM venda WHERE ven_001 = %1")
                        .arg(venda))
                  .toString(),
              "true");
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(ite_001 || ite_011 || COALESCE(ite_013::text, '-') || "
                                   "COALESCE(quantidade_impressao::text, '-') || COALESCE(ite_006, '-') || sit_001, ' ' "
                                   "ORDER BY ite_001) FROM vendaitem WHERE ven_001 = %1")
                        .arg(venda))
                  .toString(),
              "1N---4 2N---4") << "two lines, not merged, not for production";
    EXPECT_EQ(form->lblTotal->text(), "18,00");
    EXPECT_EQ(form->grdItens->rowCount(), 2);
    EXPECT_EQ(form->grdItens->item(1, 2)->text(), "3,000");
    // Column 5 holds a button widget instead of item text, so it is reached through cellWidget().
    auto* cancelar = qobject_cast<QPushButton*>(form->grdItens->cellWidget(0, 5));
    ASSERT_NE(cancelar, nullptr);
    EXPECT_EQ(cancelar->text(), "Cancelar item [F3]");
    EXPECT_FALSE(form->lblSemItens->isVisible());
}

TEST_F(PDVNovo, PromotionAndPriceTables) {
    caixas(false, false);
    // Turns the second price table on. Without it code 20 would give the picker no second price to
    // offer.
    chave("CKUTILIZAPRECOAPRAZOPDV", true);
    abre();
    // A promotion wins over the price tables; a product sold by size is sold at its base
    // price with its default size.
    digita(QStringLiteral("40\n"));
    const int venda = vendaAtual();
    // Reads the price charged, the price without the promotion, the promotion's id and the size.
    // The 8.00 shows that the base price is kept and not the 12 of size M.
    EXPECT_EQ(valor(QStringLiteral("SELECT ite_003::numeric(18,2) || ' ' || valor_sem_promocao::numeric(18,2) || ' ' || "
                                   "id_promocao || ' ' || tamanho || ' ' || b_venda_tamanho FROM vendaitem WHERE ven_001 = %1")
                        .arg(venda))
                  .toString(),
              "5.00 8.00 9 M true");
    // A different second price opens the picker: cancelled, the product is abandoned.
    modal([] { digita(QStringLiteral("20\n")); }, [](QWidget* m) {
        auto* f = qobject_cast<TfrmVendaSelecaoPreco*>(m);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->grdPreco->rowCount(), 3);
        // Giving up the choice must leave no half-entered product behind: no new line, nothing
        // loaded, and the focus back in the code box.
        f->reject();
    });
    EXPECT_EQ(linhas(venda), "6x1.0000=5.00");
    EXPECT_FALSE(form->ItemCarregado().has_value());
    EXPECT_EQ(foco(), "edCodProduto");
    // Confirmed on the second table: its price.
    modal([] { digita(QStringLiteral("20\n")); }, [](QWidget* m) {
        auto* f = qobject_cast<TfrmVendaSelecaoPreco*>(m);
        ASSERT_NE(f, nullptr);
        // Rows count from 0, so row 1 is the second table, at 6.50.
        f->grdPreco->selectRow(1);
        QTest::keyClick(f->grdPreco, Qt::Key_Return);
    });
    EXPECT_EQ(linhas(venda), "6x1.0000=5.00 5x1.0000=6.50");
    // The same second price as the first asks nothing.
    TestDatabase::Exec("UPDATE materiais SET valor_tabela2 = 6 WHERE mat_001 = 5");
    // Typed without modal(), because equal prices must not open the picker. The line takes 6.00
    // and stays apart from the earlier one of the same product at 6.50.
    digita(QStringLiteral("20\n"));
    EXPECT_EQ(linhas(venda), "6x1.0000=5.00 5x1.0000=6.50 5x1.0000=6.00");
}

TEST_F(PDVNovo, WeighedProductWithAStandInScale) {
    caixas(true, true);
    chave("CKUTILIZABALANCA", true);
    // A real weight and a reading of zero. The first fills the quantity, the second must abandon
    // the product.
    for (double peso : {0.742, 0.0}) {
        SCOPED_TRACE(peso);
        TestDatabase::Truncate({"venda", "vendaitem"});
        abre();
        // The scale reader is a member of the form, so it is replaced after abre() and before the
        // code is typed. The weight is captured by value.
        form->LePeso = [peso](int) { return peso; };
        // A weighed product goes through the price box; the quantity box stays off.
        digita(QStringLiteral("70\n"));
        if (peso > 0) {
            EXPECT_FALSE(form->edQuantidade->isEnabled());
            EXPECT_EQ(form->edQuantidade->text(), "0,742");
            EXPECT_EQ(foco(), "edValor");
            // Enter in the price box is enough, since the weight already gave the quantity: 0.742
            // x 30 = 22.26.
            digita(QStringLiteral("\n"));
            EXPECT_EQ(linhas(vendaAtual()), "2x0.7420=22.26");
            // The box is locked just for the weighed product and has to be usable again for the
            // next one.
            EXPECT_TRUE(form->edQuantidade->isEnabled());
        } else {
            EXPECT_FALSE(form->ItemCarregado().has_value());
            EXPECT_EQ(foco(), "edCodProduto");
            EXPECT_EQ(linhas(vendaAtual()), "");
        }
        form.reset();
    }
}

TEST_F(PDVNovo, StockAlertStopsTheLine) {
    caixas(false, false);
    modulo->FDadosEmpresa.BloqueiaVendaEstoqueNegativo = true;
    // Five units are asked for against the 1 set here, so the alert must appear and no line may be
    // added.
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mtp_001 = 1, mat_016 = 1 WHERE mat_001 = 1"));
    abre();
    digita(QStringLiteral("5*10\n"));
    EXPECT_EQ(dialogs.LastTitle(), "** ALERTA **");
    EXPECT_EQ(linhas(vendaAtual()), "");
}

TEST_F(PDVNovo, StatusCaptionsAndCommands) {
    caixas(false, false);
    abre();
    EXPECT_EQ(form->lblStatus->text(), "CAIXA LIVRE");
    EXPECT_FALSE(form->pnlCpf->isVisible());
    EXPECT_TRUE(form->lblSemItens->isVisible());
    EXPECT_EQ(form->lblSemItens->text(), "Não existem itens");
    // Checkout needs an open sale, while a return can also be started with the till idle.
    EXPECT_FALSE(form->acFecharVenda->isEnabled());
    EXPECT_TRUE(form->acAbreDevolucao->isEnabled());
    digita(QStringLiteral("10\n"));
    EXPECT_EQ(form->lblStatus->text(), "CAIXA OCUPADO");
    EXPECT_TRUE(form->pnlCpf->isVisible());
    EXPECT_FALSE(form->acAberturaVenda->isEnabled());
    // Keys that do nothing here.
    for (QKeyCombination k : {QKeyCombination(Qt::Key_F11), Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_O}) {
        dialogs.Clear();
        // A key without a command must change nothing: no dialog, the same single line, and the
        // focus still in the code box.
        tecla(k.key(), k.keyboardModifiers());
        EXPECT_TRUE(dialogs.Requests().isEmpty());
        EXPECT_EQ(linhas(vendaAtual()), "1x1.0000=4.50");
        EXPECT_EQ(foco(), "edCodProduto");
    }
    // The bottom bar: each label runs its command; yellow and underlined under the mouse.
    auto* l = form->findChild<TRotuloComando*>(QStringLiteral("lblCarregarVenda"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text(), "[Ctrl+A] Carregar Venda");
    // The events are sent straight to the label, as no real mouse moves over an offscreen window.
    QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(l, &entra);
    EXPECT_TRUE(l->styleSheet().contains(QLatin1String("#ffeb3b")));
    EXPECT_TRUE(l->styleSheet().contains(QLatin1String("underline")));
    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(l, &sai);
    EXPECT_FALSE(l->styleSheet().contains(QLatin1String("underline")));
    dialogs.Clear();
    // A sale is open at this point, so the refusal text proves that the click reached the take-up
    // command.
    QTest::mouseClick(l, Qt::LeftButton);
    EXPECT_EQ(dialogs.LastText(), "Já existe uma venda em andamento !");
    QStringList textos;
    // Joining the labels in the order of Comandos fixes both their wording and their sequence, so
    // a new command has to be added to the expected text too.
    for (TRotuloComando* c : form->Comandos) textos << c->text();
    EXPECT_EQ(textos.join(QLatin1Char('|')),
              "[F1] Abrir Venda|[F2] Adicionar Produto|[F3] Cancelar Produto|[F4] Informar Cliente/CPF|"
              "[F6] Finalizar Venda|[F7] Consultar Produto|[F8] Cancela Venda|[F9] Devolução|[Ctrl+D] Desconto Item|"
              "[Ctrl+G] Abrir Gaveta|[Ctrl+P] Pausar Venda|[Ctrl+A] Carregar Venda|[ESC] Fechar Tela");
}

// Keys and what the screen says for each, with an open sale of one line.
TEST_F(PDVNovo, CommandTexts) {
    caixas(false, false);
    const struct {
        const char* nome;
        int tecla;
        Qt::KeyboardModifiers mod;
        int venda;  // 0 none open, 1 an empty one, 2 one with a line
        const char* titulo;
        const char* texto;
    } casos[] = {
        {"take-up with a sale with lines", Qt::Key_A, Qt::ControlModifier, 2, "AVISO", "Já existe uma venda em andamento !"},
        {"take-up with an empty sale open", Qt::Key_A, Qt::ControlModifier, 1, "AVISO", "Já existe uma venda em andamento !"},
        {"take-up without paused sales", Qt::Key_A, Qt::ControlModifier, 0, "AVISO", "Não existem vendas pausadas !"},
        {"F1 is off while a sale is open", Qt::Key_F1, Qt::NoModifier, 2, "", ""},
        {"F3 without lines", Qt::Key_F3, Qt::NoModifier, 1, "ALERTA", "Esta venda não possui itens !"},
        {"discount without lines", Qt::Key_D, Qt::ControlModifier, 1, "ALERTA", "Esta venda não possui itens !"},
        {"discount switched off", Qt::Key_D, Qt::ControlModifier, 2, "ALERTA", "Ação não permitida !"},
        {"pause without lines", Qt::Key_P, Qt::ControlModifier, 1, "AVISO",
         "Só é possível \"pausar\" uma venda em aberto !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"venda", "vendaitem"});
        abre();
        // A typed code opens the sale and adds its line, while the action alone opens a sale
        // without lines.
        if (c.venda == 2)
            digita(QStringLiteral("10\n"));
        else if (c.venda == 1)
            form->acAberturaVenda->trigger();
        const int venda = vendaAtual();
        // Checks that the starting state was reached, since a refusal seen in another state would
        // prove nothing.
        ASSERT_EQ(venda > 0, c.venda > 0);
        // Comes after the setup so that the title and text can be due to the tested key alone. Two
        // empty strings then mean that no dialog appeared.
        dialogs.Clear();
        tecla(c.tecla, c.mod);
        EXPECT_EQ(dialogs.LastTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.texto));
        // A refused command must not close, replace or open a sale.
        EXPECT_EQ(vendaAtual(), venda) << "the sale is kept";
        if (venda) {
            EXPECT_EQ(linhas(venda), c.venda == 2 ? "1x1.0000=4.50" : "");
        }
        form.reset();
    }
}

TEST_F(PDVNovo, ReturnCreditGoesToTheNextCheckoutOnly) {
    caixas(false, false);
    cliente(33);
    QVariantList recebido;
    // The answer of the fake checkout: 1 for a closed sale, 0 for one that stays open. The lambda
    // holds it by reference, so changing it here changes the next answer.
    int tag = 1;
    // Takes the place of the checkout screen and keeps the arguments it is called with: the sale,
    // whether there is a credit, its value, and one more flag. For answer 1 it also sets the row's
    // sit_001 to 1, so that the database agrees with what it reports.
    TTelasVenda::DefineTela(QStringLiteral("TfrmPDVFechamento"), [&](QWidget*, const QVariantList& a) {
        recebido = a;
        if (tag == 1)
            TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = 1 WHERE ven_001 = %1").arg(a.value(0).toInt()));
        return tag;
    });
    abre();
    int devolucoes = 0;
    // The fake return screen reports a finished return of 15 for customer 33. The form has to keep
    // both until a sale exists.
    form->AbreDevolucao = [&](QWidget*) {
        ++devolucoes;
        TRetornoDevolucaoPDV r;
        r.concluida = true;
        r.valor_devolucao_cliente = 15;
        r.id_cliente_devolucao = 33;
        return r;
    };
    tecla(Qt::Key_F9);
    EXPECT_EQ(devolucoes, 1);
    EXPECT_TRUE(form->possui_devolucao_pdv);
    EXPECT_EQ(form->lblStatus->text(), "CAIXA LIVRE");
    EXPECT_EQ(form->lblNroVenda->text(), "CRÉDITO DEVOLUÇÃO R$ 15,00") << "the idle PDV shows the waiting credit";
    // Opens the sale after the return, so the customer must come from the waiting credit.
    digita(QStringLiteral("10\n"));
    const int venda = vendaAtual();
    EXPECT_EQ(valor(QStringLiteral("SELECT cli_001 FROM venda WHERE ven_001 = %1").arg(venda)).toInt(), 33);
    // The sale's number is the one its receipt prints and the return's sale list shows.
    const int numero = valor(QStringLiteral("SELECT ven_029 FROM venda WHERE ven_001 = %1").arg(venda)).toInt();
    EXPECT_EQ(form->lblNroVenda->text(), QStringLiteral("VENDA Nº %1  |  CRÉDITO DEVOLUÇÃO R$ 15,00").arg(numero));
    tag = 0;  // not closed: the credit stays for the same sale
    tecla(Qt::Key_F6);
    ASSERT_EQ(recebido.size(), 4);
    EXPECT_EQ(recebido.value(0).toInt(), venda);
    EXPECT_TRUE(recebido.value(1).toBool());
    EXPECT_DOUBLE_EQ(recebido.value(2).toDouble(), 15.0);
    EXPECT_FALSE(recebido.value(3).toBool());
    tag = 1;
    // The second attempt must offer the same credit again, as the first one did not close the
    // sale.
    tecla(Qt::Key_F6);
    EXPECT_TRUE(recebido.value(1).toBool());
    EXPECT_EQ(vendaAtual(), 0);
    EXPECT_FALSE(form->possui_devolucao_pdv);
    EXPECT_EQ(form->valor_ultima_devolucao, 0);
    EXPECT_EQ(form->lblStatus->text(), "CAIXA LIVRE");
    EXPECT_EQ(form->lblNroVenda->text(), "") << "the credit went with that checkout";
    // The next sale has neither the credit nor the customer.
    digita(QStringLiteral("10\n"));
    const int seguinte = vendaAtual();
    EXPECT_NE(seguinte, venda);
    // COALESCE reads a sale without a customer as 0. A 33 here would mean that the customer leaked
    // from the sale before.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(cli_001, 0) FROM venda WHERE ven_001 = %1").arg(seguinte)).toInt(), 0);
    tecla(Qt::Key_F6);
    EXPECT_FALSE(recebido.value(1).toBool());
    EXPECT_DOUBLE_EQ(recebido.value(2).toDouble(), 0.0);
}

TEST_F(PDVNovo, ReturnDuringASaleGivesItTheCustomerAndAPauseDropsTheCredit) {
    caixas(false, false);
    cliente(33);
    abre();
    // Each call reports a return of 10, so pressing F9 twice must leave 20. This time the sale is
    // already open and has to receive the customer afterwards.
    form->AbreDevolucao = [](QWidget*) {
        TRetornoDevolucaoPDV r;
        r.concluida = true;
        r.valor_devolucao_cliente = 10;
        r.id_cliente_devolucao = 33;
        return r;
    };
    digita(QStringLiteral("10\n"));
    const int venda = vendaAtual();
    tecla(Qt::Key_F9);
    tecla(Qt::Key_F9);
    EXPECT_DOUBLE_EQ(form->valor_ultima_devolucao, 20.0) << "returns add up";
    EXPECT_EQ(valor(QStringLiteral("SELECT cli_001 FROM venda WHERE ven_001 = %1").arg(venda)).toInt(), 33);
    // The answer is set before the key because the question is asked while the key is being
    // handled. The pause then opens a window of its own, which the second lambda accepts.
    dialogs.Answer(Dialog::Sistema::mrYes);
    modal([] { tecla(Qt::Key_P, Qt::ControlModifier); }, [](QWidget* m) { qobject_cast<QDialog*>(m)->accept(); });
    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = %1").arg(venda)).toInt(), 13);
    // The credit belongs to the till and not to the paused row, so pausing must clear both the
    // flag and the value.
    EXPECT_FALSE(form->possui_devolucao_pdv);
    EXPECT_DOUBLE_EQ(form->valor_ultima_devolucao, 0.0);
    EXPECT_EQ(form->lblVendaPausada->text(), "Existem Vendas Pausadas !");
}

TEST_F(PDVNovo, RefusedCancellationLeavesTheSaleForTheNextOpening) {
    caixas(false, false);
    // The first value, 2, is the refusal in this test. The next test returns 1 with a reason, and
    // there the cancellation goes through.
    SetFormJustificativa([](const QString&, bool) { return TRespostaJustificativa{2, 0, QString()}; });
    dm().FDadosEmpresa.ControlaJustificativaCancelamento = true;
    abre();
    digita(QStringLiteral("10\n"));
    const int venda = vendaAtual();
    // The question itself is answered with yes, so the justification is what stops the
    // cancellation.
    dialogs.Answer(Dialog::Sistema::mrYes);
    tecla(Qt::Key_F8);
    EXPECT_FALSE(form->b_flag_venda_cancelada);
    EXPECT_EQ(vendaAtual(), 0) << "the screen lets go of the row";
    EXPECT_EQ(form->lblStatus->text(), "CAIXA LIVRE");
    // The row keeps sit_001 0, still an open sale, which is why the next opening finds it.
    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = %1").arg(venda)).toInt(), 0);
    form.reset();
    abre();
    EXPECT_EQ(vendaAtual(), venda);
    EXPECT_EQ(form->lblStatus->text(), "CAIXA OCUPADO");
    EXPECT_EQ(form->grdItens->rowCount(), 1);
    // This flag lives in the shared data module and not in the form. The checks above are EXPECTs,
    // so this line is reached even when one of them fails.
    dm().FDadosEmpresa.ControlaJustificativaCancelamento = false;
}

TEST_F(PDVNovo, CancelAnEmptySaleAndCancelALineFromTheGrid) {
    caixas(false, false);
    // Records in campos which right the form asks for.
    Supervisor supervisor;
    SetFormJustificativa([](const QString&, bool) { return TRespostaJustificativa{1, 0, QStringLiteral("DIGITADO ERRADO")}; });
    abre();
    form->acAberturaVenda->trigger();
    const int vazia = vendaAtual();
    // A sale without lines is deleted, so its row must be gone and not just marked as cancelled.
    tecla(Qt::Key_F8);
    EXPECT_EQ(dialogs.LastText(), "Venda cancelada com sucesso !");
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = %1").arg(vazia)).toInt(), 0);
    digita(QStringLiteral("10\n20\n"));
    const int venda = vendaAtual();
    chave("CKEXIGIRSENHACANCELAMENTOVENDAPDV", true);
    // The form is already open, so it has to read the switch again before the password is
    // required.
    form->CarregaParametrosConfig();
    dialogs.Answer(Dialog::Sistema::mrYes);
    // Row 0 is the first line, code 10. After it is cancelled just code 20 is left, and the total
    // falls from 10.50 to 6.00.
    auto* b = qobject_cast<QPushButton*>(form->grdItens->cellWidget(0, 5));
    ASSERT_NE(b, nullptr);
    b->click();
    QApplication::processEvents();
    EXPECT_EQ(supervisor.campos, QStringList{QStringLiteral("b_cancelamento_pdv")});
    EXPECT_EQ(linhas(venda), "5x1.0000=6.00");
    EXPECT_EQ(form->lblTotal->text(), "6,00");
    EXPECT_EQ(form->grdItens->rowCount(), 1);
}

TEST_F(PDVNovo, CpfIsCheckedOnLeavingAndAtCheckout) {
    caixas(false, false);
    int fechamentos = 0;
    // Counts the call and then returns 0, so the checkout reports the sale as not closed and it
    // can still be read at the end.
    TTelasVenda::DefineTela(QStringLiteral("TfrmPDVFechamento"), [&](QWidget*, const QVariantList&) { return ++fechamentos, 0; });
    abre();
    digita(QStringLiteral("10\n"));
    form->edtCpf->setFocus();
    QApplication::processEvents();
    digita(QStringLiteral("123.456.789-00"));
    // Leaving the box triggers the check. Two rounds of events follow, because moving the focus
    // back may itself be queued during the first.
    form->edCodProduto->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.LastText(), "CPF/CNPJ inválido !\r\n\r\nInforme um Documento válido ou deixe o campo em Branco.");
    EXPECT_EQ(foco(), "edtCpf");
    // The number is still wrong and is checked again on this path, with the shorter message. The
    // checkout must not open.
    form->acFecharVenda->trigger();
    EXPECT_EQ(dialogs.LastText(), "CPF/CNPJ inválido !");
    EXPECT_EQ(fechamentos, 0);
    form->edtCpf->setText(QStringLiteral("529.982.247-25"));
    form->acFecharVenda->trigger();
    EXPECT_EQ(fechamentos, 1);
    // The number is stored as it was entered, with its dots and dash.
    EXPECT_EQ(valor(QStringLiteral("SELECT cpf_cliente FROM venda WHERE ven_001 = %1").arg(vendaAtual())).toString(),
              "529.982.247-25");
}

TEST_F(PDVNovo, ClosingDropsAnEmptySaleAndAsksAboutOneWithLines) {
    caixas(false, false);
    abre();
    form->acAberturaVenda->trigger();
    const int vazia = vendaAtual();
    // Created before the key is pressed, since a spy records just the signals emitted after it
    // exists.
    QSignalSpy fechada(form.get(), &TfrmPDVNovo::Fechada);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(fechada.count(), 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = %1").arg(vazia)).toInt(), 0);
    form.reset();
    abre();
    digita(QStringLiteral("10\n"));
    // Answer 2 declines the cancellation here, so the screen and its sale must both stay.
    dialogs.Answer(2);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(dialogs.LastText(), "A venda atual está em aberto, gostaria de cancelar ?");
    EXPECT_GT(vendaAtual(), 0);
}

TEST_F(PDVNovo, RefusalsWithoutRightOrShift) {
    DadosSessao().bAcessoVendaPDV = false;
    // The constructor itself has to refuse, after showing the message, so no form without the
    // right ever comes into being.
    EXPECT_THROW(TfrmPDVNovo f, EAbort);
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Acesso negado"))) << dialogs.LastText().toStdString();
}

TEST_F(PDVNovo, ScaledControlsFollowTheWindow) {
    abre();
    ASSERT_FALSE(form->Posicoes.empty());
    const int w0 = form->designed_width, h0 = form->designed_height;
    EXPECT_EQ(w0, 1000);
    EXPECT_EQ(h0, 700);
    std::map<QString, componente_posicao> antes;
    // Copies the design positions before any scaling, as the expected values below are worked out
    // from them.
    for (const componente_posicao& p : form->Posicoes) antes[p.nome] = p;
    for (const char* nome : {"edCodProduto", "edQuantidade", "edValor", "grdItens", "lblStatus", "lblTotal", "pnlCpf",
                             "lblFecharTela", "lblAbrirVenda"})
        EXPECT_TRUE(antes.count(QString::fromLatin1(nome))) << nome;
    // At half the width every scaled control has half its left and width (halves to even),
    // the height unchanged.
    form->EscalaComponentes(w0 / 2, h0);
    for (const auto& [nome, p] : antes) {
        SCOPED_TRACE(nome.toStdString());
        // Looks among the direct children alone, so a scaled control nested inside a panel would
        // fail here.
        QWidget* w = form->findChild<QWidget*>(nome, Qt::FindDirectChildrenOnly);
        ASSERT_NE(w, nullptr);
        // With the default rounding mode nearbyint() sends halves to the even neighbour.
        // std::round() would send them away from zero and differ by one pixel.
        EXPECT_EQ(w->x(), static_cast<int>(std::nearbyint(p.left / 2.0)));
        EXPECT_EQ(w->width(), static_cast<int>(std::nearbyint(p.width / 2.0)));
        EXPECT_EQ(w->y(), p.top);
        EXPECT_EQ(w->height(), p.height);
    }
    // Halves go to the even neighbour: the quantity box (left 10, width 190) and the price
    // box (left 210) at a quarter of the width: 2.5 -> 2, 47.5 -> 48, 52.5 -> 52.
    form->EscalaComponentes(w0 / 4, h0);
    // The call before this one had already halved the controls, yet 10 / 4 = 2.5 still gives 2.
    // Scaling therefore starts from the design positions and does not build on the last result.
    EXPECT_EQ(form->edQuantidade->x(), 2);
    EXPECT_EQ(form->edQuantidade->width(), 48);
    EXPECT_EQ(form->edValor->x(), 52);
    // A real resize: the window grows and so do the controls; at 1024 x 768 nothing is cut.
    form->resize(1024, 768);
    QApplication::processEvents();
    for (QWidget* w : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The value 1 in Tag marks the controls that are scaled. The others are not held to these
        // limits.
        if (w->property("Tag").toInt() != 1) continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(form->rect().contains(w->geometry())) << "inside the window";
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << "wide enough for its text";
        // A label that wraps needs more height when it is narrower, so its height is asked for at
        // the present width. Other controls use their minimum hint.
        const int altura = w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->minimumSizeHint().height();
        EXPECT_GE(w->height(), altura) << "high enough for its text";
    }
    auto* edCod = form->edCodProduto;
    // The factor is the new width over the design width, 1024 / 1000 = 1.024.
    EXPECT_EQ(edCod->x(), static_cast<int>(std::nearbyint(antes[QStringLiteral("edCodProduto")].left * 1.024)));
    EXPECT_EQ(form->minimumWidth(), 830);
    EXPECT_EQ(form->minimumHeight(), 640);
}

}  // namespace

// The NFC-e closing screens offscreen: the fiscal choice keys, the one progress window, the
// certificate password prompt and the correction of an offline document's items.
#include "NFCeFixture.h"

#include "fiscal/nfce/forms/uTelasNFCe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace zunfo::test {
namespace {

// Keys 4 and 2 choose, from the main row or the keypad. Escape closes with Tag 0 and no choice,
// and a key with no meaning here, Return included, must leave the menu open and unchanged.
TEST(TelasNFCe, EscolhaFiscalPorTecla) {
    // One key press and the state expected after it; fecha tells whether the menu must have
    // closed.
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        int tag;
        const char* forma;
        bool fecha;
    };
    const Caso casos[] = {
        {Qt::Key_4, Qt::NoModifier, 1, "NFCE", true},  {Qt::Key_4, Qt::KeypadModifier, 1, "NFCE", true},
        {Qt::Key_2, Qt::NoModifier, 1, "IMP", true},   {Qt::Key_2, Qt::KeypadModifier, 1, "IMP", true},
        {Qt::Key_Escape, Qt::NoModifier, 0, "", true}, {Qt::Key_5, Qt::NoModifier, 0, "", false},
        {Qt::Key_Return, Qt::NoModifier, 0, "", false},
    };
    for (const Caso& c : casos) {
        const std::unique_ptr<char[]> nome(QTest::toString(c.tecla));  // the caller owns the text
        SCOPED_TRACE(nome.get());
        // A new form for each key, so that Tag and forma_selecionada cannot carry over from the
        // previous case.
        TfrmChamaFiscal f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("::: Menu Fiscal :::"));
        // The form has to be visible before the key is sent. Otherwise isVisible() would be false
        // from the start and the closing cases would pass without proving anything.
        f.show();
        QTest::keyClick(&f, c.tecla, c.mod);
        EXPECT_EQ(f.Tag, c.tag);
        EXPECT_EQ(f.forma_selecionada, QString::fromLatin1(c.forma));
        EXPECT_EQ(f.isVisible(), !c.fecha);
    }
    // The tiles choose as the keys do.
    TfrmChamaFiscal f;
    f.show();
    // Searching by the base class QAbstractButton finds the tile whatever kind of button it is.
    f.findChild<QAbstractButton*>(QStringLiteral("btGerarCupomFiscal"))->click();
    EXPECT_EQ(f.forma_selecionada, QStringLiteral("NFCE"));
    EXPECT_EQ(f.Tag, 1);
}

// Follows the window through its whole life: none, created by the first message, reused by the
// second, closed, and created again.
TEST(TelasNFCe, UmaJanelaDeProgressoQueBloqueiaAsOutras) {
    TfrmStatusEnvioNFCe::Fechar();  // nothing to close: nothing happens
    EXPECT_EQ(TfrmStatusEnvioNFCe::Instancia(), nullptr);
    QWidget caixa;
    caixa.show();
    QWidget escondida;  // not shown: left as it is
    TfrmStatusEnvioNFCe::MensagemStatus(QStringLiteral("HOMOLOGAÇÃO \r\n"), QStringLiteral("Enviando NFC-e ..."));
    TfrmStatusEnvioNFCe* janela = TfrmStatusEnvioNFCe::Instancia();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    // The window is not modal. It blocks the others by disabling those that are visible, which is
    // why caixa is checked for being disabled and escondida for being left enabled.
    EXPECT_FALSE(janela->isModal());
    EXPECT_FALSE(caixa.isEnabled());
    EXPECT_TRUE(escondida.isEnabled());
    TfrmStatusEnvioNFCe::MensagemStatus(QStringLiteral("PRODUÇÃO"), QStringLiteral("Gravando autorização ..."));
    // Same pointer: a second message changes the title and text of the open window instead of
    // stacking another one.
    EXPECT_EQ(TfrmStatusEnvioNFCe::Instancia(), janela);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("PRODUÇÃO"));
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("lblMensagem"))->text(), QStringLiteral("Gravando autorização ..."));
    // Closing must do two things: clear the instance and enable the windows it had disabled. If
    // the second were missed, caixa would stay locked. The pointer janela is not used after this
    // point.
    TfrmStatusEnvioNFCe::Fechar();
    EXPECT_EQ(TfrmStatusEnvioNFCe::Instancia(), nullptr);
    EXPECT_TRUE(caixa.isEnabled());
    // The next message makes a new one.
    TfrmStatusEnvioNFCe::MensagemStatus(QString(), QStringLiteral("Consultando ..."));
    EXPECT_NE(TfrmStatusEnvioNFCe::Instancia(), nullptr);
    // The window is reached through static functions and does not belong to this test, so it is
    // closed here to keep it from being left over for the next one.
    TfrmStatusEnvioNFCe::Fechar();
}

// This test has no fixture, so it creates its own responder, before the form, to receive the
// notice.
TEST(TelasNFCe, SenhaDoCertificadoEmBrancoAvisa) {
    ScriptedResponder dialogos;
    dialogos.AllowNotices();
    TfrmSenhaCertificado f;
    f.show();
    auto* senha = f.findChild<QLineEdit*>(QStringLiteral("edtSenha"));
    ASSERT_NE(senha, nullptr);
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    // Three spaces must count as a blank password: the notice appears and the form stays open for
    // another try.
    QTest::keyClicks(senha, QStringLiteral("   "));
    QTest::keyClick(senha, Qt::Key_Return);
    EXPECT_EQ(dialogos.LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_EQ(dialogos.LastText(), QStringLiteral("Informe a senha do certificado !"));
    EXPECT_TRUE(f.isVisible());
    // The picture button shows the typed text, turning the echo mode from Password to Normal.
    f.findChild<QAbstractButton*>(QStringLiteral("imgCertificado"))->click();
    EXPECT_EQ(senha->echoMode(), QLineEdit::Normal);
    // setText replaces the three spaces typed earlier, so the password accepted is exactly
    // "segredo".
    senha->setText(QStringLiteral("segredo"));
    QTest::keyClick(senha, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
}

class EdicaoNFCe : public NFCeTest {
protected:
    // Prepares the counter scenario and the signature, then writes the station's settings before a
    // test issues its document. The justification time is stored as text in the dd/MM/yyyy
    // HH:mm:ss form.
    void SetUp() override {
        NFCeTest::SetUp();
        cenarioBalcao();
        configuraAssinatura();
        estacao->Config[QStringLiteral("NFCE/TIPO_ENVIO")] = QStringLiteral("1");
        estacao->Config[QStringLiteral("NFCE/JUSTIFICATIVA")] = QStringLiteral("PROBLEMAS TÉCNICOS COM A INTERNET DO ESTABELECIMENTO");
        estacao->Config[QStringLiteral("NFCE/DATA_HORA_JUSTIFICATIVA")] =
            QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        dialogs.AllowNotices();
    }
    // Row of the grid and its column by title.
    static QTableWidgetItem* celula(QTableWidget* g, int linha, const QString& titulo) {
        // Looks the column up by its title, so the tests do not depend on the order of the
        // columns. A title that is not in the header gives null.
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->horizontalHeaderItem(c)->text() == titulo) return g->item(linha, c);
        return nullptr;
    }
};

TEST_F(EdicaoNFCe, GravarRegeraALinhaEditada) {
    vendaBalcao(700);
    estacao->doVendaToNFCe(700, 1);
    estacao->doEnviarNFCeOffLine(700, 0);
    // The id has to be read before the duplicate is made, since the lookup returns the latest
    // document of the sale.
    const int editada = estacao->doConsultaUltimoIdNFCe(700);
    // A later row of the same sale (a pending duplicate's, say): the edit must not touch it.
    const int outra = estacao->doDuplicaNFCe(editada);
    // COALESCE turns a null XML into empty text, so the comparison at the end works whether or not
    // the duplicate has one.
    const QString xmlOutra = valor(QStringLiteral("SELECT COALESCE(xml, '') FROM nfce WHERE id = %1").arg(outra)).toString();

    TfrmEdicaoNFCe f(*estacao);
    // The sale and the document are given before show(); by the time the form is visible its total
    // and its three lines are filled in.
    f.FNumeroVenda = 700;
    f.FIdNFCe = editada;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Edição de Itens NFC-e (permitido apenas os campos com Códigos Fiscais)"));
    EXPECT_EQ(f.edVenda->text(), QStringLiteral("700"));
    EXPECT_EQ(f.edTotal->text(), QStringLiteral("50,00"));
    ASSERT_EQ(f.grdItens->rowCount(), 3);
    // Product data is locked and fiscal codes can be edited, as the window title promises.
    EXPECT_FALSE(celula(f.grdItens, 0, QStringLiteral("Produto"))->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(celula(f.grdItens, 0, QStringLiteral("CFOP"))->flags() & Qt::ItemIsEditable);
    // Nothing edited: "Gravar NFC-e" does nothing.
    f.btGravar->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(dialogs.Modal().isEmpty());

    // Grid row 1 is item 2 in the table. The current row is not changed after the edit, so the
    // change is still pending when the button is clicked.
    celula(f.grdItens, 1, QStringLiteral("CFOP"))->setText(QStringLiteral("5405"));
    f.btGravar->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("XML da NFC-e foi gerado novamente, tente autorizar !"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(valor(QStringLiteral("SELECT cfop FROM nfce_item WHERE id_nfce = %1 AND item = 2").arg(editada)).toString(),
              QStringLiteral("5405"));
    // Saving puts cstat back to -1, and the XML is generated again with the new CFOP.
    EXPECT_EQ(conta(QStringLiteral("SELECT cstat FROM nfce WHERE id = %1").arg(editada)), -1);
    EXPECT_TRUE(valor(QStringLiteral("SELECT xml FROM nfce WHERE id = %1").arg(editada)).toString().contains(QStringLiteral("<CFOP>5405</CFOP>")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(xml, '') FROM nfce WHERE id = %1").arg(outra)).toString(), xmlOutra);
}

// The counterpart of the test above: here the edit is already saved when the button is clicked.
// With nothing pending, the click leaves the form open and the XML as it was.
TEST_F(EdicaoNFCe, LinhaJaGravadaAoMudarDeLinhaNaoRegera) {
    vendaBalcao(701);
    estacao->doVendaToNFCe(701, 1);
    estacao->doEnviarNFCeOffLine(701, 0);
    const int id = estacao->doConsultaUltimoIdNFCe(701);
    const QString xml = valor(QStringLiteral("SELECT xml FROM nfce WHERE id = %1").arg(id)).toString();
    TfrmEdicaoNFCe f(*estacao);
    f.FNumeroVenda = 701;
    f.FIdNFCe = id;
    f.show();
    // Row 0 is made current first, so that the later move to row 1 is a real change of row. The
    // column stays the same in both calls.
    f.grdItens->setCurrentCell(0, 5);
    celula(f.grdItens, 0, QStringLiteral("NCM"))->setText(QStringLiteral("21069010"));
    f.grdItens->setCurrentCell(1, 5);  // leaving the row saves it
    EXPECT_EQ(valor(QStringLiteral("SELECT ncm FROM nfce_item WHERE id_nfce = %1 AND item = 1").arg(id)).toString(),
              QStringLiteral("21069010"));
    f.btGravar->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(valor(QStringLiteral("SELECT xml FROM nfce WHERE id = %1").arg(id)).toString(), xml);
}

}  // namespace
}  // namespace zunfo::test

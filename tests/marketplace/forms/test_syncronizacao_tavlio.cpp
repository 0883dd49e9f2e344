// The Tavlio catalogue screen as a widget: the list and its select-all, the store's address as a
// link and a QR code that decodes back to it, and the print of that code.
#include "TelasIntegracaoTeste.h"

#include "core/uConfigIni.h"
#include "core/uDmHelpers.h"
#include "core/uSegredos.h"
#include "marketplace/forms/uSyncronizacaoRegistros.h"
#include "platform/report/uRelatorio.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::integracao::TfrmSyncronizacaoRegistros;

namespace {

// SetUp writes this address to the settings. The clicked link and both decoded QR images must give
// it back character for character.
const QString kUrl = QStringLiteral("https://tavlio.example/loja/pizzaria-do-ze");

class SyncronizacaoTavlio : public TelasIntegracaoTeste {
protected:
    void SetUp() override {
        TelasIntegracaoTeste::SetUp();
        // Stored before a test body builds the form, because the tests that create it never hand
        // it an address.
        TConfigIni::GravaString("TAVLIO", "URL_ESTABELECIMENTO", kUrl);
        TSegredos::Grava(QStringLiteral("TAVLIO"), QStringLiteral("PASSWORD_RESTAURANTE"), QStringLiteral("h"));
    }
    // Saves the image as a PNG, lets the external zbarimg program read it and returns the decoded
    // text. If the program cannot start or takes over 30 seconds, the expectation fails and the
    // comparison in the caller fails as well. Trimming drops the line break that ends the
    // program's output.
    static QString decodifica(const QImage& imagem, const QString& nome) {
        const QDir saida(QStringLiteral(ZUNFO_TEST_SAIDA_TAVLIO));
        QDir().mkpath(saida.path());
        const QString arquivo = saida.filePath(nome);
        EXPECT_TRUE(imagem.save(arquivo, "PNG"));
        QProcess z;
        z.start("zbarimg", {"--quiet", "--raw", arquivo});
        EXPECT_TRUE(z.waitForFinished(30000));
        return QString::fromUtf8(z.readAllStandardOutput()).trimmed();
    }
};

}  // namespace

TEST_F(SyncronizacaoTavlio, TheListInItsOrderAndSelectAll) {
    TfrmSyncronizacaoRegistros f;
    EXPECT_EQ(f.windowTitle(), "FERRAMENTA DE SINCRONIZAÇÃO :: Tavlio");
    QStringList textos;
    for (QCheckBox* c : f.chkItens) textos << c->text();
    EXPECT_EQ(textos, (QStringList{"PRODUTOS", "CATEGORIAS", "OPCIONAIS", "FORMA DE PAGAMENTO", "PROMOÇÕES",
                                   "CUPONS DE DESCONTO", "IMAGENS DOS PRODUTOS", "ETAPAS DO PEDIDO", "BAIRROS"}));
    EXPECT_EQ(f.edtQtdeLote->value(), 50);
    // One item is ticked first so that the first click meets a mixed list. Select-all must then
    // set all items to its own state, not invert each one.
    f.chkItens[2]->setChecked(true);
    for (bool marcado : {true, false}) {
        // A QCheckBox reacts over its indicator and text, not over blank space to the right, so
        // the click aims 5 pixels from the left edge at half height.
        QTest::mouseClick(f.chkMarcarTodos, Qt::LeftButton, {}, QPoint(5, f.chkMarcarTodos->height() / 2));
        ASSERT_EQ(f.chkMarcarTodos->isChecked(), marcado);
        for (QCheckBox* c : f.chkItens) EXPECT_EQ(c->isChecked(), marcado) << c->text().toStdString();
    }
    // Nothing checked: the warning, no request.
    dialogs->Answer(1);
    // The loop above ended with all items unticked. Forcing the connection check to true keeps the
    // result independent of the network.
    f.Sincronizacao().IsExisteConexaoInternet = [] { return true; };
    f.btnEnviarClick();
    EXPECT_EQ(dialogs->LastText(), "Nenhuma opção selecionada !");
}

TEST_F(SyncronizacaoTavlio, TheAddressAsLinkQrCodeAndPrint) {
    QString aberto;
    TfrmSyncronizacaoRegistros::AbreEndereco() = [&](const QString& u) { aberto = u; };
    const Relatorio::TRelatorio* impresso = nullptr;
    bool temQr = false;
    TfrmSyncronizacaoRegistros::Saida() = [&](const Relatorio::TRelatorio& r, QWidget*) {
        // The pointer is kept just to prove that the hook ran. The report is examined inside the
        // callback, while the reference is known to be valid.
        impresso = &r;
        temQr = r.Existe(QStringLiteral("QrCode")) && r.Existe(QStringLiteral("memProduto"));
    };
    TfrmSyncronizacaoRegistros f;
    f.show();
    QTest::mouseClick(f.lblUrl, Qt::LeftButton);
    EXPECT_EQ(aberto, kUrl);
    ASSERT_FALSE(f.imgQrCode->pixmap().isNull());
    EXPECT_EQ(decodifica(f.imgQrCode->pixmap().toImage(), QStringLiteral("qrcode_tela.png")), kUrl);
    f.btnImprimirQrCodeClick();
    EXPECT_NE(impresso, nullptr);
    EXPECT_TRUE(temQr);
    // These hooks are static and outlive the test, while their lambdas hold references to its
    // local variables.
    TfrmSyncronizacaoRegistros::AbreEndereco() = nullptr;
    TfrmSyncronizacaoRegistros::Saida() = nullptr;
}

TEST_F(SyncronizacaoTavlio, QrCodeScaling) {
    // A small canvas scales by its width; a large one by its height, from the top-left corner.
    const QImage modulos = TdmHelpers::QrCodeBitmap(kUrl);
    const int n = modulos.width();
    const struct {
        int largura, altura, lado;
    } casos[] = {{n - 1, 300, n - 1}, {300, 200, 200}, {4 * n, 4 * n, 4 * n}};
    for (const auto& c : casos) {
        // The 10 spare pixels keep the probe just outside the code within the image, even when the
        // side equals the largest dimension.
        QImage tela(qMax(c.largura, c.altura) + 10, qMax(c.largura, c.altura) + 10, QImage::Format_RGB32);
        tela.fill(Qt::blue);
        QPainter p(&tela);
        TfrmSyncronizacaoRegistros::QrCodeToCanvas(c.largura, c.altura, kUrl, p);
        p.end();
        EXPECT_NE(tela.pixel(c.lado - 1, c.lado - 1), QColor(Qt::blue).rgb()) << c.largura << "x" << c.altura;
        EXPECT_EQ(tela.pixel(c.lado, c.lado), QColor(Qt::blue).rgb()) << c.largura << "x" << c.altura;
    }
    // Scanners need a light margin around a code, so 20 white pixels are left on each side: 40 in
    // the size, 20 in the translation.
    QImage grande(4 * n + 40, 4 * n + 40, QImage::Format_RGB32);
    grande.fill(Qt::white);
    QPainter p(&grande);
    p.translate(20, 20);
    TfrmSyncronizacaoRegistros::QrCodeToCanvas(4 * n, 4 * n, kUrl, p);
    p.end();
    EXPECT_EQ(decodifica(grande, QStringLiteral("qrcode.png")), kUrl);
}

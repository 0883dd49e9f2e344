// Product pictures over the real database: the 500 x 300 fit as one table for a chosen file and
// for a paste, the quality rules checked on the JPEG itself by ImageMagick's identify, the
// clipboard's refusals, the editor's picture group (nothing stored before the save,
// imagem_online, erasing, Ctrl+V on its tab) and the quick image editor storing at once.
#include "CatalogoFixture.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/forms/uGradeSimples.h"
#include "registry/forms/uImagemDetalheProduto.h"
#include "registry/forms/uProdutoEdicaoImagem.h"
#include "registry/forms/uQuadroImagemProduto.h"
#include "registry/uCadastroProduto.h"
#include "registry/uImagemProduto.h"
#include "ui/uQueryTela.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// A picture with some detail, so the quality shows in the file.
QImage figura(int largura, int altura) {
    // The constructor leaves the pixels uninitialised; the gradient fill below covers the whole
    // rectangle, so two calls with the same size draw the same picture.
    QImage img(largura, altura, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, largura, altura);
    g.setColorAt(0, Qt::red);
    g.setColorAt(1, Qt::blue);
    p.fillRect(img.rect(), g);
    p.setPen(Qt::yellow);
    // Each line runs from the top edge to the mirrored point of the bottom edge, so all of them
    // cross at the centre. The sharp yellow edges give the JPEG encoder something that does not
    // compress away.
    for (int x = 0; x < largura; x += 7) p.drawLine(x, 0, largura - x, altura);
    return img;
}

// Decodes the bytes instead of trusting a stored size. Bytes that cannot be decoded, such as the
// empty array read from a null mat_010, give the invalid QSize of -1 x -1, which matches no
// expected size, so the comparison in the test fails by itself.
QSize tamanhoJpeg(const QByteArray& bytes) {
    QImage img;
    if (!img.loadFromData(bytes, "JPEG")) return {};
    return img.size();
}

// identify's "%m %w %h %Q" of a file.
QString identifica(const QString& arquivo) {
    QProcess p;
    // An outside program reads the file, so the quality is judged independently of the Qt code
    // that wrote it. A 400 x 300 picture saved at 30 comes back as "JPEG 400 300 30".
    p.start(QStringLiteral("/usr/bin/identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h %Q"), arquivo});
    // EXPECT is used because this helper returns a value, and the ASSERT macros work only in
    // functions returning void. After a failure the comparison in the caller still runs on
    // whatever text came out.
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Gives each test a temporary program home and a temporary folder for source pictures, next to the
// catalogue database. Products 2 and 3 belong to company 1; product 4 belongs to company 2 and is
// the control that company 1's work must leave alone.
class ImagemProduto : public test::CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be checked here before the database is touched.
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(arquivos.isValid());
        // The variable changes before Paths::Reset, here and in TearDown, so that paths worked out
        // after the reset start from the new value.
        qputenv("ZUNFO_HOME", home.path().toUtf8());
        Paths::Reset();
        // mat_010 is left out, so the three products start without a picture and with
        // imagem_online true, which online() reads as "t|t".
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, uni_001, und_estoque, sit_001, "
                           "mat_008, imagem_online) VALUES (2, 1, 'COCA COLA LATA', '20', 2, 1, 1, 4, 6, true), "
                           "(3, 1, 'PIZZA MUSSARELA', '30', 1, 1, 1, 4, 40, true), "
                           "(4, 2, 'COCA DA OUTRA', '20', 2, 1, 1, 4, 6, true)");
    }
    void TearDown() override {
        // The clipboard belongs to the whole process; a picture left on it would reach the next
        // test.
        QGuiApplication::clipboard()->clear();
        qunsetenv("ZUNFO_HOME");
        Paths::Reset();
        CatalogoFixture::TearDown();
    }
    // Saves at quality 95, well above the qualities used later, so the source loses little before
    // the code under test compresses it again. A repeated name overwrites the earlier file, as the
    // size table does with p.jpg.
    QString jpeg(const QString& nome, int largura, int altura) {
        const QString caminho = arquivos.filePath(nome);
        EXPECT_TRUE(figura(largura, altura).save(caminho, "JPEG", 95));
        return caminho;
    }
    // Writes the bytes as given, so a name and its content can disagree, as in a .png that holds
    // plain text. The file is closed when f goes out of scope, before the caller can use the path.
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        const QString caminho = arquivos.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // The product's stored picture written out for identify.
    QString gravado(int id, const QString& nome) {
        // Reads the column straight from the table, so what is checked is the saved picture and
        // not the form's copy of it.
        const QByteArray bytes = TestDatabase::Scalar(QStringLiteral("SELECT mat_010 FROM materiais WHERE mat_001 = %1").arg(id))
                                     .toByteArray();
        // This folder is outside the temporary ones, so the picture is still there to look at
        // after the test. mkpath also succeeds when the folder already exists.
        QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
        const QString caminho = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/") + nome;
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // Sums up a product in two letters: "t|t" is no picture with the flag true, "f|f" is a stored
    // picture with the flag false. concat_ws skips nulls, so a null flag would show as a single
    // letter and fail the comparison.
    QString online(int id) {
        return TestDatabase::Scalar(QStringLiteral("SELECT concat_ws('|', mat_010 IS NULL, imagem_online) FROM materiais "
                                                   "WHERE mat_001 = %1")
                                        .arg(id))
            .toString();
    }
    QTemporaryDir home;
    QTemporaryDir arquivos;
    // A fixed moment, milliseconds included, so a name built from the time can be compared
    // exactly.
    const QDateTime agora{QDate(2026, 12, 20), QTime(10, 30, 15, 123)};
};

TEST_F(ImagemProduto, AjusteA500Por300) {
    // The ratio is kept and nothing is enlarged: 300 x 200 stays. A picture higher than wide is
    // bound by the height, 400 x 1200 becoming 100 x 300. A wider one is bound by the width alone,
    // so 1000 x 800 ends 400 high. 501 x 300 shows the rounding: 300 * 500 / 501 is 299.4, giving
    // 299.
    const struct {
        int largura, altura, larguraFinal, alturaFinal;
    } casos[] = {
        // Wider than high: 500 wide whatever the height comes to (500 x 301 stays).
        {1000, 400, 500, 200}, {400, 1200, 100, 300}, {300, 200, 300, 200}, {1000, 800, 500, 400},
        {500, 300, 500, 300},  {400, 600, 200, 300},  {501, 300, 500, 299}, {500, 301, 500, 301},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(k.largura).arg(k.altura).toStdString());
        const QSize esperado(k.larguraFinal, k.alturaFinal);
        const TImagemCarregada deArquivo = TImagemProduto::DeArquivo(jpeg(QStringLiteral("p.jpg"), k.largura, k.altura), 80);
        EXPECT_EQ(tamanhoJpeg(deArquivo.Jpeg), esperado) << "a chosen file";
        // The decoded picture and the JPEG bytes are returned side by side and must agree in size,
        // since one is shown and the other is stored.
        EXPECT_EQ(deArquivo.Imagem.size(), esperado);
        QMimeData dados;
        dados.setImageData(figura(k.largura, k.altura));
        const TImagemCarregada colada = TImagemProduto::DaAreaTransferencia(&dados, 80, agora);
        EXPECT_EQ(tamanhoJpeg(colada.Jpeg), esperado) << "a pasted picture";
        // A pasted picture has no file whose size could be compared, so the test asks only for a
        // positive figure.
        EXPECT_GT(colada.KbOriginal, 0);
    }
}

TEST_F(ImagemProduto, QualidadeDaCaixaOuPadraoDeCadaCaminho) {
    // 400 x 300 already fits, so the size stays the same and the quality is the one number that
    // changes between cases.
    const QString origem = jpeg(QStringLiteral("foto.jpg"), 400, 300);
    const struct {
        int caixa, arquivo, colagem;
    } casos[] = {{0, 30, 60}, {85, 85, 85}, {100, 100, 100}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caixa);
        const TImagemCarregada a = TImagemProduto::DeArquivo(origem, k.caixa);
        EXPECT_EQ(identifica(arquivo(QStringLiteral("a.jpg"), a.Jpeg)), QStringLiteral("JPEG 400 300 %1").arg(k.arquivo));
        QMimeData dados;
        dados.setImageData(figura(400, 300));
        const TImagemCarregada c = TImagemProduto::DaAreaTransferencia(&dados, k.caixa, agora);
        EXPECT_EQ(identifica(arquivo(QStringLiteral("c.jpg"), c.Jpeg)), QStringLiteral("JPEG 400 300 %1").arg(k.colagem));
    }
    // The name is the time as two-digit year, month, day, hour, minute, second and three-digit
    // millisecond: 26 12 20 10 30 15 123.
    EXPECT_EQ(TImagemProduto::NomeArquivoColagem(agora), "261220103015123.jpeg");
}

TEST_F(ImagemProduto, ArquivosCopiadosEConteudoRecusado) {
    // The capital extension checks that the comparison of extensions ignores case.
    const QString png = arquivos.filePath(QStringLiteral("logo.PNG"));
    ASSERT_TRUE(figura(1000, 500).save(png, "PNG"));
    const QString foto = jpeg(QStringLiteral("foto.jpeg"), 200, 100);
    const struct {
        const char* nome;
        // QMimeData is a QObject and cannot be copied into a table, so each case carries a
        // function that fills a new one.
        std::function<void(QMimeData&)> prepara;
        const char* erro;  // empty: accepted
    } casos[] = {
        {"text only", [](QMimeData& d) { d.setText("uma pizza"); }, "Área de transferência não possui conteúdo válido !"},
        {"a .txt file", [this](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(arquivo("notas.txt", "x"))}); },
         "Arquivo com extensão inválida: .txt"},
        {"no extension", [this](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(arquivo("LEIAME", "x"))}); },
         "Arquivo com extensão inválida: "},
        {"a damaged .png", [this](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(arquivo("ruim.png", "nao e png"))}); },
         "Erro ao carregar arquivo: "},
        {"an address", [](QMimeData& d) { d.setUrls({QUrl("https://exemplo.com.br/pizza.jpg")}); },
         "Não existe conteúdo na área de transferência !"},
        {"a copied .PNG", [png](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(png)}); }, ""},
        {"a copied JPEG, the first of two", [foto, png](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(foto), QUrl::fromLocalFile(png)}); },
         ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        QMimeData dados;
        k.prepara(dados);
        try {
            const TImagemCarregada r = TImagemProduto::DaAreaTransferencia(&dados, 80, agora);
            // Reaching this line means the content was accepted, so a case that expects a refusal
            // fails here.
            EXPECT_STREQ(k.erro, "") << "accepted";
            EXPECT_FALSE(r.Jpeg.isEmpty());
            EXPECT_TRUE(identifica(arquivo("r.jpg", r.Jpeg)).startsWith("JPEG "));
        } catch (const Exception& e) {
            // Every text starts with the empty string, so without the test on *k.erro an accepted
            // case that threw would pass. Only the beginning is compared, because a load error may
            // go on with details.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(k.erro)) && *k.erro) << e.message().toStdString();
        }
    }
    EXPECT_THROW(TImagemProduto::DaAreaTransferencia(nullptr, 80, agora), Exception);
    // A copied JPEG goes on as it is: its own size is the original one.
    QMimeData dados;
    dados.setUrls({QUrl::fromLocalFile(foto)});
    // The division is done on integers before the conversion to double, so the expected value is
    // whole kilobytes rounded down: 2047 bytes would count as 1.
    EXPECT_EQ(TImagemProduto::DaAreaTransferencia(&dados, 80, agora).KbOriginal, double(QFileInfo(foto).size() / 1024));
}

TEST_F(ImagemProduto, TextosDeErroETamanho) {
    // The first three failures get the heading about the extension, a CR LF and then their own
    // text. The last one already has a heading of its own and must come back unchanged.
    const struct {
        const char* falha;
        const char* texto;
    } casos[] = {
        {"JPEG error: \"x.png\" não é uma imagem JPEG válida", "Extensão da imagem inválida !\r\nJPEG error: \"x.png\" não é uma imagem JPEG válida"},
        {"Erro no JPEG: a imagem gravada não pôde ser lida.", "Extensão da imagem inválida !\r\nErro no JPEG: a imagem gravada não pôde ser lida."},
        {"Unknown picture file extension (.webp)", "Extensão da imagem inválida !\r\nUnknown picture file extension (.webp)"},
        {"Erro ao carregar arquivo: formato", "Erro ao carregar arquivo: formato"},
    };
    for (const auto& k : casos) EXPECT_EQ(TImagemProduto::TextoErro(QString::fromUtf8(k.falha)).toStdString(), k.texto);
    // The point is the Portuguese thousands separator, not a decimal one: 1234 is shown as 1.234.
    EXPECT_EQ(TImagemProduto::TextoTamanho(1234), "1.234 Kb");
    EXPECT_EQ(TImagemProduto::TextoTamanho(45), "45 Kb");
}

TEST_F(ImagemProduto, EditorGuardaAImagemSoAoSalvar) {
    const QString grande = jpeg(QStringLiteral("grande.jpg"), 1000, 400);
    {
        // The block ends the form's life before the row is read again, so the checks after it see
        // only what the save left in the database.
        TfrmDetalheProduto f(nullptr, 2);
        TImagemDetalheProduto& img = f.Imagem();
        EXPECT_EQ(img.gbImagem->edTaxaCompressao->value(), 80) << "the default quality";
        EXPECT_EQ(img.gbImagem->imgProduto->text(), "Sem Imagem");
        EXPECT_EQ(img.btnSelecionarImagem->text(), "Selecionar Imagem .jpg");
        // A cancelled file dialog still marks the picture for the next upload.
        img.EscolheArquivo = [] { return QString(); };
        // The row was inserted with imagem_online true, so the false read next comes from this
        // click alone, while mat_010 stays null.
        img.btnSelecionarImagem->click();
        EXPECT_FALSE(f.qrProduto->Valor("imagem_online").toBool());
        EXPECT_TRUE(f.qrProduto->Valor("mat_010").isNull());

        img.EscolheArquivo = [grande] { return grande; };
        // The quality has to be set before the picture is chosen, because compression happens at
        // that moment; the 70 is found again in the saved file.
        img.gbImagem->SetQualidade(70);
        img.btnSelecionarImagem->click();
        EXPECT_EQ(tamanhoJpeg(f.qrProduto->Valor("mat_010").toByteArray()), QSize(500, 200));
        EXPECT_TRUE(img.gbImagem->TemImagem());
        EXPECT_TRUE(img.gbImagem->lbTamanhoOriginal->text().endsWith(" Kb"));
        EXPECT_TRUE(img.gbImagem->lbTamanhoFinal->text().endsWith(" Kb"));
        EXPECT_EQ(online(2), "t|t") << "nothing is written before the save";
        f.btSalvar->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << textos().toStdString();
    }
    EXPECT_EQ(online(2), "f|f");
    EXPECT_EQ(identifica(gravado(2, QStringLiteral("imagem_produto_500x200.jpg"))), "JPEG 500 200 70");
    EXPECT_EQ(TConfigIni::LeInteger("GERAL", "TAXA_COMPRESSAO_IMAGEM", 0), 70) << "the save stores the quality";

    // Erased and cancelled: the stored picture stays; erased and saved: gone, flagged true.
    for (const bool salva : {false, true}) {
        // The cancelled round has to come first: it needs the stored picture afterwards, and the
        // saved round removes it.
        SCOPED_TRACE(salva ? "saved" : "cancelled");
        TfrmDetalheProduto f(nullptr, 2);
        TImagemDetalheProduto& img = f.Imagem();
        EXPECT_EQ(img.gbImagem->edTaxaCompressao->value(), 70);
        ASSERT_TRUE(img.gbImagem->TemImagem()) << "loaded from the row";
        EXPECT_EQ(img.gbImagem->Imagem().size(), QSize(500, 200));
        // The answer is queued before the click, since the question is asked while click() runs.
        // Here 2 leaves the picture and 6 confirms the erasing.
        dialogs.Answer(2);
        img.btnExcluirImagem->click();
        EXPECT_EQ(dialogs.LastTitle(), "CONFIRMAÇÃO");
        EXPECT_EQ(dialogs.LastText(), "Deseja excluir essa imagem ?");
        EXPECT_TRUE(img.gbImagem->TemImagem()) << "\"no\" keeps it";
        dialogs.Answer(6);
        img.btnExcluirImagem->click();
        EXPECT_FALSE(img.gbImagem->TemImagem());
        EXPECT_TRUE(f.qrProduto->Valor("mat_010").isNull());
        EXPECT_TRUE(f.qrProduto->Valor("imagem_online").toBool());
        EXPECT_TRUE(img.gbImagem->lbTamanhoFinal->text().isEmpty());
        if (salva) {
            f.btSalvar->click();
            EXPECT_EQ(online(2), "t|t");
        } else {
            f.btCancelar->click();
            EXPECT_EQ(online(2), "f|f");
            // Cancelling leaves the form open, so its picture group must go back to the row's
            // picture rather than stay empty.
            EXPECT_TRUE(img.gbImagem->TemImagem()) << "the stored picture shown again";
        }
    }
}

TEST_F(ImagemProduto, EditorColaComCtrlVNaAbaERecusaOutroFormato) {
    TfrmDetalheProduto f(nullptr, 3);
    TImagemDetalheProduto& img = f.Imagem();
    // Replaces the form's clock with the fixed moment of the fixture.
    img.Agora = [this] { return agora; };
    QGuiApplication::clipboard()->setImage(figura(400, 1200));
    f.pcPrincipal->setCurrentIndex(TCadastroProduto::abBasico);
    // The same key is tried first on the basic tab with a picture ready on the clipboard, so the
    // null mat_010 is due to the tab and not to missing content.
    QTest::keyClick(f.edDescricao, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(f.qrProduto->Valor("mat_010").isNull()) << "only on \"Outras Informações\"";
    f.pcPrincipal->setCurrentIndex(TCadastroProduto::abOutras);
    // The key goes to the quality box, a child with its own editing keys, and must still reach the
    // picture group. 400 x 1200 comes out as 100 x 300.
    QTest::keyClick(img.gbImagem->edTaxaCompressao, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tamanhoJpeg(f.qrProduto->Valor("mat_010").toByteArray()), QSize(100, 300));
    EXPECT_FALSE(f.qrProduto->Valor("imagem_online").toBool());
    EXPECT_EQ(img.gbImagem->Imagem().size(), QSize(100, 300));

    // Ctrl+C puts the shown picture on the clipboard.
    QGuiApplication::clipboard()->clear();
    // The clipboard was emptied just before, so the picture found on it can only be the one this
    // key copied, in its reduced size.
    QTest::keyClick(img.gbImagem->edTaxaCompressao, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(100, 300));

    // A PNG chosen as the file is refused with the reader's wording.
    const QString png = arquivos.filePath(QStringLiteral("logo.jpg"));
    // The format is given explicitly, so PNG content ends up under a .jpg name: the name looks
    // right and the content is what gets refused.
    ASSERT_TRUE(figura(50, 50).save(png, "PNG"));
    img.EscolheArquivo = [png] { return png; };
    img.btnSelecionarImagem->click();
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_TRUE(dialogs.LastText().startsWith("Extensão da imagem inválida !\r\nErro no JPEG")) << dialogs.LastText().toStdString();
    EXPECT_EQ(tamanhoJpeg(f.qrProduto->Valor("mat_010").toByteArray()), QSize(100, 300)) << "the pasted picture stays";

    // Viewing only: nothing pastes.
    f.btCancelar->click();
    // The clipboard still holds the 100 x 300 picture from Ctrl+C, so there would be something to
    // paste; the closed edit mode is what stops it.
    QTest::keyClick(img.gbImagem->edTaxaCompressao, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(img.btnSelecionarImagem->isEnabled());
    EXPECT_EQ(online(3), "t|t");
}

TEST_F(ImagemProduto, EditorRapidoGravaAoColarEApagar) {
    // Product 5 has sit_001 = 3 where the others have 4, and its description also contains COCA,
    // so it would show up in the list or the search if the situation were not filtered.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, sit_001) VALUES "
                       "(5, 1, 'COCA ZERO INATIVA', '21', 2, 3)");
    // Stored before the form is built, since the form takes its starting quality from this
    // setting.
    TConfigIni::GravaInteger("GERAL", "TAXA_COMPRESSAO_IMAGEM", 55);
    {
        TfrmProdutoEdicaoImagem f;
        f.Agora = [this] { return agora; };
        EXPECT_EQ(f.windowTitle(), "Produtos :: Ajuste Rápido de Imagens");
        EXPECT_EQ(f.gbImagem->edTaxaCompressao->value(), 55);
        EXPECT_EQ(f.gbImagem->edTaxaCompressao->minimum(), 30);
        QStringList nomes;
        for (const TProdutoImagem& p : f.Lista()) nomes << p.Codigo + "|" + p.Descricao + "|" + p.Categoria;
        EXPECT_EQ(nomes, (QStringList{"20|COCA COLA LATA|BEBIDAS", "30|PIZZA MUSSARELA|PIZZAS"}))
            << "active products of the company by description";
        f.edDescricao->setText("coca");
        // Products 2, 4 and 5 all contain COCA; a single row shows that the search ignores case
        // and still keeps the company and situation filters.
        f.btPesquisar->click();
        ASSERT_EQ(f.Lista().size(), 1);
        // The description is emptied first because it would be combined with the category, and no
        // pizza matches "coca".
        f.edDescricao->clear();
        f.cbCategoria->setCurrentIndex(f.cbCategoria->findText("PIZZAS"));
        f.btPesquisar->click();
        ASSERT_EQ(f.Lista().size(), 1);
        EXPECT_EQ(f.Lista()[0].Id, 3);

        QGuiApplication::clipboard()->setImage(figura(1000, 800));
        // The test selects no row itself: after the search the single product found is the current
        // one, and the paste is stored for it.
        QTest::keyClick(f.grProdutos, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(online(3), "f|f") << "stored at once " << textos().toStdString();
        EXPECT_EQ(f.gbImagem->Imagem().size(), QSize(500, 400));
        EXPECT_FALSE(f.gbImagem->lbTamanhoOriginal->text().isEmpty());
        // Set after the paste, so it does not affect the stored picture; it is there to be found
        // in the settings once the form has closed.
        f.gbImagem->SetQualidade(90);

        dialogs.Answer(6);
        f.btApagarImagem->click();
        EXPECT_EQ(dialogs.LastText(), "Deseja excluir essa imagem ?");
        EXPECT_EQ(online(3), "t|t");
        EXPECT_FALSE(f.gbImagem->TemImagem());

        // A search without results leaves no current product, so the erase button must answer with
        // a warning instead of a question.
        f.edDescricao->setText("nada disso");
        f.btPesquisar->click();
        f.btApagarImagem->click();
        EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
        EXPECT_EQ(dialogs.LastText(), "Selecione um Produto na Grade !");
        f.btFechar->click();
    }
    EXPECT_EQ(TConfigIni::LeInteger("GERAL", "TAXA_COMPRESSAO_IMAGEM", 0), 90) << "closing stores the quality";
    EXPECT_EQ(online(4), "t|t") << "the other company's product";
}

}  // namespace

// The Tavlio online-menu maintenance without widgets: the store settings sent, the category
// order moves and the product picture prepared.
#include "marketplace/MarketplaceTeste.h"

#include "core/Exceptions.h"
#include "core/uSegredos.h"
#include "marketplace/tavlio/Integracao.Tavlio.Manutencao.h"
#include "support/ScriptedResponder.h"
#include "support/SimuladorTavlioCatalogo.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::Tavlio::TConfiguracoesTavlio;
using zunfo::Integracao::Tavlio::TManutencaoTavlio;

namespace {

// Adds the catalogue routes to the shared simulator and replaces the internet check with a flag,
// so that a test can go offline without touching the network.
class ManutencaoTavlio : public MarketplaceTeste {
protected:
    void SetUp() override {
        MarketplaceTeste::SetUp();
        RotasTavlioCatalogo(sim, catalogo);
        // The hook is static and outlives the fixture while the lambda holds this, so TearDown has
        // to clear it or a later call would use a destroyed object.
        TManutencaoTavlio::IsExisteConexaoInternet = [this] { return internet; };
    }
    void TearDown() override {
        TManutencaoTavlio::IsExisteConexaoInternet = nullptr;
        MarketplaceTeste::TearDown();
    }
    // Writes a plain picture to the test folder and returns its path. Size and format go into the
    // name, as in img_1000x600.jpeg, so the extension always matches the content.
    QString imagem(int largura, int altura, const char* formato) const {
        QImage i(largura, altura, QImage::Format_RGB32);
        i.fill(Qt::darkGreen);
        const QString f = Pasta() + QStringLiteral("/img_%1x%2.%3").arg(largura).arg(altura).arg(QString::fromLatin1(formato).toLower());
        EXPECT_TRUE(i.save(f, formato));
        return f;
    }
    TCatalogoTavlioSimulado catalogo;
    bool internet = true;
};

}  // namespace

// Compares raw bytes, which pins the order of the keys as well as their values. The quote inside
// the hash must come out escaped.
TEST_F(ManutencaoTavlio, SettingsBodyInTheOrderAndValuesThePlatformReads) {
    TConfiguracoesTavlio c;
    c.TemValorMinimo = true;
    // The decimal comma becomes a point and the value stays a string: "15.50".
    c.ValorMinimo = "15,50";
    c.FazEntrega = true;
    // Blanks left by the input mask count as zeros: "00:4 " is sent as "00:40" and " 0:20" as
    // "00:20".
    c.TempoEntrega = "00:4 ";
    c.TempoRetirada = " 0:20";
    c.CobrancaFracionada = 2;
    // The position decides the size, from valor_pequeno to valor_extra, and spaces around a number
    // are dropped, so " 4 " is sent as 4.
    c.Sabores = {"1", "2", "3", "4", " 4 "};
    const QByteArray corpo = TManutencaoTavlio::CorpoConfiguracoes("h\"1", c);
    EXPECT_EQ(corpo, QByteArray("{\"hash_restaurante\":\"h\\\"1\",\"tempo_entrega\":\"00:40\",\"tempo_retirada\":\"00:20\","
                                "\"cobranca_fracionada\":2,\"valor_minimo\":\"15.50\",\"tem_valor_minimo\":1,\"faz_entrega\":1,"
                                "\"faz_retirada\":0,\"quantidade_sabores\":[{\"tamanho\":\"valor_pequeno\",\"quantidade\":1},"
                                "{\"tamanho\":\"valor_medio\",\"quantidade\":2},{\"tamanho\":\"valor_grande\",\"quantidade\":3},"
                                "{\"tamanho\":\"valor_gigante\",\"quantidade\":4},{\"tamanho\":\"valor_extra\",\"quantidade\":4}]}"));
    EXPECT_TRUE(QJsonDocument::fromJson(corpo).isObject());
    // A fraction is refused with an exception instead of being rounded or cut to 2.
    c.Sabores[2] = "2,5";
    EXPECT_THROW(TManutencaoTavlio::CorpoConfiguracoes("h", c), Exception);
}

TEST_F(ManutencaoTavlio, SendingTheSettingsAndItsRefusals) {
    struct Caso {
        const char* nome;
        bool internet, hash;
        QString sabor;
        bool enviado;
        const char* titulo;
        const char* texto;
    } casos[] = {
        {"sent", true, true, "2", true, "MENSAGEM DO SISTEMA", "Atualizado com sucesso !"},
        {"offline", false, true, "2", false, "ALERTA !", "NÃO EXISTE CONEXÃO COM A INTERNET."},
        {"no hash", true, false, "2", false, "ALERTA !", "CREDENCIAIS DO RESTAURANTE NÃO INFORMADAS."},
        {"a flavour count that is not whole", true, true, "x", false, "ERRO", "Quantidade de sabores inválida: \"x\""},
    };
    for (const Caso& c : casos) {
        const int antes = sim.Requisicoes().size();
        internet = c.internet;
        // Written in every round, since the case without a hash leaves it empty and the one after
        // it needs it back.
        TSegredos::Grava(QStringLiteral("TAVLIO"), QStringLiteral("PASSWORD_RESTAURANTE"), c.hash ? kHashTavlio : QString());
        TConfiguracoesTavlio cfg;
        // Index 1 is the valor_medio entry, the same one read back from the sent body after the
        // loop.
        cfg.Sabores[1] = c.sabor;
        ScriptedResponder d;
        d.Answer(1);
        TManutencaoTavlio::doEnviaConfiguracoes(cfg);
        EXPECT_EQ(sim.Requisicoes().size() - antes, c.enviado ? 1 : 0) << c.nome;
        EXPECT_EQ(d.LastTitle(), QString::fromUtf8(c.titulo)) << c.nome;
        EXPECT_EQ(d.LastText(), QString::fromUtf8(c.texto)) << c.nome;
    }
    // Only the first case reaches the platform, so the last configuration received is still that
    // one, with its 2 flavours.
    const QJsonObject o = QJsonDocument::fromJson(catalogo.UltimaConfiguracao()).object();
    EXPECT_EQ(o["quantidade_sabores"].toArray()[1].toObject()["quantidade"].toInt(), 2);
    EXPECT_EQ(o["cobranca_fracionada"].toInt(), 1);
}

TEST_F(ManutencaoTavlio, CategoryMovesSwapWithTheNeighbour) {
    QSqlDatabase db = TestDatabase::Connection();
    TestDatabase::Truncate({"categoria"});
    TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002, ordem_online) VALUES (1, 1, 'A', 1), (2, 1, 'B', 2), "
                       "(3, 1, 'C', 3), (4, 1, 'D', 7)");
    // Sorted by the key, not by the position, so the letters stay put and only the numbers move;
    // the table starts as A1,B2,C3,D7.
    const auto ordem = [] {
        return TestDatabase::Scalar("SELECT string_agg(cat_002 || ordem_online, ',' ORDER BY cat_001) FROM categoria").toString();
    };
    // Each step builds on the one before. C goes from 3 to 2 and B takes 3; C goes on to 1 and A
    // takes 2; then A moves down to 3 and B gets 2.
    const struct {
        int categoria;
        bool cima;
        const char* depois;
    } passos[] = {
        {3, true, "A1,B3,C2,D7"},
        {3, true, "A2,B3,C1,D7"},
        {1, false, "A3,B2,C1,D7"},
        {4, true, "A3,B2,C1,D6"},  // no neighbour at 6: only the moved one changes
    };
    for (const auto& p : passos) {
        TManutencaoTavlio::MoveCategoria(db, p.categoria, p.cima, 1);
        EXPECT_EQ(ordem(), p.depois) << p.categoria << (p.cima ? " up" : " down");
    }
}

TEST_F(ManutencaoTavlio, PicturesAreFittedAndReencoded) {
    const struct {
        // Pictures shrink to fit 500 by 300 with their proportions kept: 1000x600 is halved,
        // 800x1200 is limited by its height and becomes 200x300, and 400x200 already fits and is
        // not enlarged.
        int largura, altura, finalL, finalA;
    } casos[] = {{1000, 600, 500, 300}, {800, 1200, 200, 300}, {400, 200, 400, 200}};
    for (const auto& c : casos) {
        const auto r = TManutencaoTavlio::PreparaImagem(imagem(c.largura, c.altura, "JPEG"), 60);
        EXPECT_EQ(QSize(r.Largura, r.Altura), QSize(c.finalL, c.finalA)) << c.largura << "x" << c.altura;
        // Decoding the bytes shows that they really are a JPEG of the reported size, not just that
        // the fields were filled in.
        const QImage lida = QImage::fromData(r.Jpeg, "JPEG");
        EXPECT_EQ(lida.size(), QSize(c.finalL, c.finalA));
        EXPECT_GT(r.BytesAntes, 0);
        EXPECT_EQ(r.BytesDepois, r.Jpeg.size());
    }
    try {
        // At 50x50 the size cannot be the reason for the refusal; the format alone is.
        TManutencaoTavlio::PreparaImagem(imagem(50, 50, "PNG"), 60);
        ADD_FAILURE() << "a PNG was taken";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith("Extensão da imagem inválida !\r\n")) << e.message().toStdString();
    }
}

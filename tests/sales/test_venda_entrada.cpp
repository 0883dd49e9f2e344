#include "VendasFixture.h"

#include "core/Exceptions.h"
#include "sales/uVendaEntrada.h"

#include <QThread>

using namespace zunfo;
using namespace zunfo::test;

namespace {

class VendaEntrada : public VendasTest {
protected:
    static TEstacaoVenda estacao(const QString& terminal = QStringLiteral("CAIXA1")) {
        TEstacaoVenda e;
        e.IdEmpresa = 1;
        e.IdUsuario = 7;
        e.IdCaixa = 0;
        e.Terminal = terminal;
        return e;
    }
    void SetUp() override {
        VendasTest::SetUp();
        produtoCom({1, QStringLiteral("10")}, QStringLiteral("mat_008 = 4.5, gtin = '7891000100103', mat_003 = 'AGUA MINERAL'"));
        produtoCom({2, QStringLiteral("070")}, QStringLiteral("mat_008 = 30, mat_003 = 'QUEIJO KG', b_peso_balanca = true"));
        produtoCom({3, QStringLiteral("20")}, QStringLiteral("mat_008 = 8, mat_003 = 'SUCO 100%', sit_001 = 2"));
    }
};

TEST_F(VendaEntrada, NewSaleWritesTheStationsRowAndTakesUpOnlyItsOwn) {
    TVendaEntrada v(estacao());
    EXPECT_EQ(v.doCarregaVendaAberta(), 0);
    const int id = v.NovoRegistro();
    ASSERT_GT(id, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001::text || ven_024 || ven_023 || usu_001_1 || terminal_abertura || "
                                   "ven_002 || b_taxa_entrega FROM venda WHERE ven_001 = %1").arg(id))
                  .toString(),
              "0BN7CAIXA10false");
    EXPECT_GT(valor(QStringLiteral("SELECT ven_029 FROM venda WHERE ven_001 = %1").arg(id)).toInt(), 0);

    TVendaEntrada outra(estacao(QStringLiteral("CAIXA2")));
    EXPECT_EQ(outra.doCarregaVendaAberta(), 0) << "another station's sale is not taken up";
    TVendaEntrada mesma(estacao());
    EXPECT_EQ(mesma.doCarregaVendaAberta(), id);
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = 13 WHERE ven_001 = %1").arg(id));
    EXPECT_EQ(mesma.doCarregaVendaAberta(), 0) << "a paused sale is not the open one";
}

TEST_F(VendaEntrada, KeyTakenByAnotherStationIsRetriedOnce) {
    venda(1, 1);
    TVendaEntrada v(estacao());
    int chamadas = 0;
    v.AjustaNumeroVenda = [&](int) { ++chamadas; return 1; };  // collides with sale 1
    const int id = v.NovoRegistro();
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(contagem(QStringLiteral("venda")), 2);

    TVendaEntrada sempre(estacao());
    sempre.AjustaNumeroVenda = [](int) { return 1; };
    // The retry drops the forced number, so only a foreign error can still fail; an error
    // that is not the key's is not retried.
    TestDatabase::Exec(QStringLiteral("ALTER TABLE venda ADD CONSTRAINT ck_teste CHECK (ven_001 < 0) NOT VALID"));
    EXPECT_THROW(sempre.NovoRegistro(), EDatabaseError);
    TestDatabase::Exec(QStringLiteral("ALTER TABLE venda DROP CONSTRAINT ck_teste"));
    EXPECT_EQ(contagem(QStringLiteral("venda")), 2) << "no half-written sale";
}

TEST_F(VendaEntrada, TwoStationsCreatingAtOnceGetDistinctNumbers) {
    std::vector<int> ids(2);
    std::vector<QThread*> threads;
    for (int i = 0; i < 2; ++i)
        threads.push_back(iniciaEstacao(QStringLiteral("est%1").arg(i), [&, i](QSqlDatabase db) {
            try {
                TVendaEntrada v(estacao(QStringLiteral("CAIXA%1").arg(i)), db);
                ids[i] = v.NovoRegistro();
            } catch (...) {
            }
        }));
    for (auto* t : threads) {
        t->wait();
        delete t;
    }
    EXPECT_GT(ids[0], 0);
    EXPECT_GT(ids[1], 0);
    EXPECT_NE(ids[0], ids[1]);
}

TEST_F(VendaEntrada, SaleLifePauseTakeUpAndEmptyClose) {
    TVendaEntrada v(estacao());
    v.NovoRegistro();
    try {
        v.doPausa(QStringLiteral("MESA"));
        FAIL() << "a sale without lines paused";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Só é possível \"pausar\" uma venda em aberto !"));
    }
    EXPECT_FALSE(v.doCancelaParaCarregarPausada()) << "a sale without lines is left alone";
    const int vazia = v.IdVenda();
    EXPECT_TRUE(v.doExcluiSeVazia());
    EXPECT_EQ(contagem(QStringLiteral("venda"), QStringLiteral("ven_001 = %1").arg(vazia)), 0);

    auto agua = v.doBuscaProduto(QStringLiteral("10"));
    ASSERT_TRUE(agua);
    v.doAdicionaItem(*agua, 2);  // opens a sale of its own
    const int pausada = v.IdVenda();
    EXPECT_DOUBLE_EQ(v.AtualizaTotalVenda(), 9.0);
    EXPECT_FALSE(v.doExcluiSeVazia()) << "a sale with lines is never deleted";
    v.doPausa(QStringLiteral("JOAO"));
    EXPECT_FALSE(v.IsAberta());
    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001 || ven_027 FROM venda WHERE ven_001 = %1").arg(pausada)).toString(),
              "13JOAO");

    v.doAdicionaItem(*agua, 1);
    const int atual = v.IdVenda();
    EXPECT_NE(atual, pausada);
    EXPECT_TRUE(v.doCancelaParaCarregarPausada());
    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001 || ven_027 FROM venda WHERE ven_001 = %1").arg(atual)).toString(),
              "2CANCELADA PARA CARREGAR VENDA PAUSADA");
}

TEST_F(VendaEntrada, ProductsAreFoundByCodeGtinOrDescription) {
    TVendaEntrada v(estacao());
    const struct {
        const char* texto;
        int produto;
    } casos[] = {{"10", 1}, {"7891000100103", 1}, {" 070 ", 2}, {"20", 0}, {"99", 0}, {"", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        auto p = v.doBuscaProduto(QString::fromUtf8(c.texto));
        EXPECT_EQ(p ? p->Id : 0, c.produto);
    }
    EXPECT_EQ(v.doPesquisaDescricao(QStringLiteral("queijo")).size(), 1u);
    EXPECT_EQ(v.doPesquisaDescricao(QStringLiteral("%")).size(), 0u) << "a % typed is a character, not a wildcard";
    EXPECT_EQ(v.doPesquisaDescricao(QStringLiteral("")).size(), 2u) << "only active products";
}

TEST_F(VendaEntrada, QuantityStarCode) {
    const struct {
        const char* texto;
        double qtde;
        const char* codigo;
        bool erro;
    } casos[] = {{"3*10", 3, "10", false}, {"0,750*070", 0.75, "070", false}, {"10", 1, "10", false},
                 {"0*10", 0, "", true},     {"x*10", 0, "", true},           {"-1*10", 0, "", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        if (c.erro) {
            EXPECT_THROW(TVendaEntrada::SeparaQuantidadeCodigo(QString::fromUtf8(c.texto)), Exception);
            continue;
        }
        auto [q, cod] = TVendaEntrada::SeparaQuantidadeCodigo(QString::fromUtf8(c.texto));
        EXPECT_DOUBLE_EQ(q, c.qtde);
        EXPECT_EQ(cod, QString::fromUtf8(c.codigo));
    }
}

TEST_F(VendaEntrada, LineAddedByCodeAndMergedWhenAsked) {
    TVendaEntrada v(estacao());
    auto [q, cod] = TVendaEntrada::SeparaQuantidadeCodigo(QStringLiteral("3*10"));
    auto agua = v.doBuscaProduto(cod);
    ASSERT_TRUE(agua);
    auto l1 = v.doAdicionaItem(*agua, q, QString(), std::nullopt, true);
    auto l2 = v.doAdicionaItem(*agua, 1, QString(), std::nullopt, true);
    EXPECT_EQ(l1.Item, l2.Item);
    EXPECT_TRUE(l2.Agrupado);
    auto l3 = v.doAdicionaItem(*agua, 1, QStringLiteral("SEM GELO"));
    EXPECT_NE(l3.Item, l1.Item);
    EXPECT_EQ(v.QuantidadeItensAtivos(), 2);
    EXPECT_DOUBLE_EQ(v.TotalVenda(), 22.5);
    EXPECT_EQ(valor(QStringLiteral("SELECT ite_002 FROM vendaitem WHERE ite_001 = %1").arg(l1.Item)).toDouble(), 4.0);
    EXPECT_THROW(v.doAdicionaItem(*agua, 0), Exception);
}

TEST_F(VendaEntrada, ScaleLabels) {
    // 2 000070 0 1500 D: code 70, total 15.00; check digit by the GS1 rule.
    const QString etiqueta = QStringLiteral("2000070015001");
    TConfigEtiquetaBalanca padrao;
    padrao.Ativa = true;
    TConfigEtiquetaBalanca desligada;
    TConfigEtiquetaBalanca peso = padrao;
    peso.TipoCodigo = 1;
    peso.Padrao = QStringLiteral("2CCCCCCPPPPPDV");
    const struct {
        const char* caso;
        TConfigEtiquetaBalanca cfg;
        QString codigo;
        bool existe70;
        bool rotulo;
        const char* produto;
        double qtde;
        double valor;
    } casos[] = {
        {"switch off", desligada, etiqueta, false, false, "", 0, 0},
        {"defaults, 70 unknown", padrao, etiqueta, false, true, "070", 0, 15.0},
        {"defaults, 70 known", padrao, etiqueta, true, true, "70", 0, 15.0},
        {"wrong check digit", padrao, QStringLiteral("2000070015002"), false, false, "", 0, 0},
        {"prefix 3", padrao, QStringLiteral("3000070015000"), false, false, "", 0, 0},
        {"weight label", peso, QStringLiteral("2000070007501"), false, true, "070", 0.75, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const bool e = TVendaEntrada::IsCodigoEtiquetaBalanca(c.codigo, c.cfg);
        TEtiquetaBalanca r;
        const bool ok = e && TVendaEntrada::doDecompoeCodigoBalanca(
                                 c.codigo, c.cfg, [&](const QString& s) { return c.existe70 && s == "70"; }, r);
        EXPECT_EQ(ok, c.rotulo);
        if (!ok)
            continue;
        EXPECT_EQ(r.Codigo, QString::fromUtf8(c.produto));
        EXPECT_DOUBLE_EQ(r.Qtde, c.qtde);
        EXPECT_DOUBLE_EQ(r.Valor, c.valor);
    }
}

}  // namespace

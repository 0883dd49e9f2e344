/*
 * Exercises TVendaEntrada, the sale entry logic, against the database without any form. The tests
 * follow a sale from its numbering per station through product lookup, the reading of typed codes
 * and scale labels, and the storing of lines, to pausing and cancelling. Split items get most of
 * the attention: a TProgressoFracionado carried from line to line decides when a group is
 * complete, and the stored lines must add up to the exact price. Results are read both from return
 * values and from the venda and vendaitem rows, so a change must keep the two in step.
 */
#include "VendasFixture.h"

#include "core/Exceptions.h"
#include "sales/uItemFracionado.h"
#include "sales/uVendaEntrada.h"
#include "support/CasosFracao.h"

#include <QThread>

using namespace zunfo;
using namespace zunfo::test;

namespace {

class VendaEntrada : public VendasTest {
protected:
    // Describes the station a sale belongs to. Tests vary only the terminal, and that is enough to
    // make one station's open sale invisible to another.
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
        // The leading zero in "070" matters: lookups and scale labels must keep it, since codes
        // are compared as text.
        produtoCom({2, QStringLiteral("070")}, QStringLiteral("mat_008 = 30, mat_003 = 'QUEIJO KG', b_peso_balanca = true"));
        // Inactive, so neither code nor description may find it. It is also the one seeded name
        // containing a % sign.
        produtoCom({3, QStringLiteral("20")}, QStringLiteral("mat_008 = 8, mat_003 = 'SUCO 100%', sit_001 = 2"));
    }
};

TEST_F(VendaEntrada, NewSaleWritesTheStationsRowAndTakesUpOnlyItsOwn) {
    TVendaEntrada v(estacao());
    // 0 means that this station has no open sale.
    EXPECT_EQ(v.doCarregaVendaAberta(), 0);
    const int id = v.NovoRegistro();
    ASSERT_GT(id, 0);
    // The columns are joined in the order selected: after "0BN" come user 7, terminal CAIXA1, 0
    // and false, so "CAIXA10" is two values. Joining with || gives NULL if any column is NULL, so
    // a column left unset fails the comparison too.
    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001::text || ven_024 || ven_023 || usu_001_1 || terminal_abertura || "
                                   "ven_002 || b_taxa_entrega FROM venda WHERE ven_001 = %1").arg(id))
                  .toString(),
              "0BN7CAIXA10false");
    EXPECT_GT(valor(QStringLiteral("SELECT ven_029 FROM venda WHERE ven_001 = %1").arg(id)).toInt(), 0);

    // Both objects use the same database; only the terminal name tells their sales apart.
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
    // The hook replaces the number about to be used. It runs once: the second attempt goes without
    // it, which is why the sale gets 2 and not another collision.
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
    // NOT VALID lets the constraint be added although sales 1 and 2 break it, while new rows are
    // still checked. PostgreSQL tests a check before the unique key, so the insert fails on
    // ck_teste and the error is passed on.
    EXPECT_THROW(sempre.NovoRegistro(), EDatabaseError);
    // Runs even if the expectation above fails, since EXPECT does not leave the test. A constraint
    // left behind would block inserts of new sales.
    TestDatabase::Exec(QStringLiteral("ALTER TABLE venda DROP CONSTRAINT ck_teste"));
    EXPECT_EQ(contagem(QStringLiteral("venda")), 2) << "no half-written sale";
}

TEST_F(VendaEntrada, TwoStationsCreatingAtOnceGetDistinctNumbers) {
    // Sized before the threads start, so each thread writes its own element and no lock is needed.
    std::vector<int> ids(2);
    std::vector<QThread*> threads;
    for (int i = 0; i < 2; ++i)
        threads.push_back(iniciaEstacao(QStringLiteral("est%1").arg(i), [&, i](QSqlDatabase db) {
            // An exception must not escape the thread's function. It is swallowed here, and the id
            // left at 0 then fails the checks below.
            try {
                TVendaEntrada v(estacao(QStringLiteral("CAIXA%1").arg(i)), db);
                ids[i] = v.NovoRegistro();
            } catch (...) {
            }
        }));
    for (auto* t : threads) {
        // A QThread must not be destroyed while it is running, so each one is waited for before
        // the delete.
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
    // Written as try and catch because the message is checked as well as the type.
    try {
        v.doPausa(QStringLiteral("MESA"));
        FAIL() << "a sale without lines paused";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Só é possível \"pausar\" uma venda em aberto !"));
    }
    EXPECT_FALSE(v.doCancelaParaCarregarPausada()) << "a sale without lines is left alone";
    const int vazia = v.IdVenda();
    // Deletes the row itself, as the count shows, and the object can go on to open another sale.
    EXPECT_TRUE(v.doExcluiSeVazia());
    EXPECT_EQ(contagem(QStringLiteral("venda"), QStringLiteral("ven_001 = %1").arg(vazia)), 0);

    auto agua = v.doBuscaProduto(QStringLiteral("10"));
    ASSERT_TRUE(agua);
    v.doAdicionaItem(*agua, 2);  // opens a sale of its own
    const int pausada = v.IdVenda();
    EXPECT_DOUBLE_EQ(v.AtualizaTotalVenda(), 9.0);
    EXPECT_FALSE(v.doExcluiSeVazia()) << "a sale with lines is never deleted";
    v.doPausa(QStringLiteral("JOAO"));
    // Pausing detaches the sale from the object, so the next line added opens a new one instead of
    // reaching the paused sale.
    EXPECT_FALSE(v.IsAberta());
    // Status 13 followed by the name given to doPausa().
    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001 || ven_027 FROM venda WHERE ven_001 = %1").arg(pausada)).toString(),
              "13JOAO");

    v.doAdicionaItem(*agua, 1);
    const int atual = v.IdVenda();
    EXPECT_NE(atual, pausada);
    // This sale has a line, so it is cancelled with status 2 and the reason in ven_027. The empty
    // sale earlier in the test was refused instead.
    EXPECT_TRUE(v.doCancelaParaCarregarPausada());
    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001 || ven_027 FROM venda WHERE ven_001 = %1").arg(atual)).toString(),
              "2CANCELADA PARA CARREGAR VENDA PAUSADA");
}

TEST_F(VendaEntrada, ProductsAreFoundByCodeGtinOrDescription) {
    TVendaEntrada v(estacao());
    const struct {
        const char* texto;
        // 0 stands for not found. Blanks around the code are ignored, and both the inactive
        // product's code and an empty text find nothing.
        int produto;
    } casos[] = {{"10", 1}, {"7891000100103", 1}, {" 070 ", 2}, {"20", 0}, {"99", 0}, {"", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        auto p = v.doBuscaProduto(QString::fromUtf8(c.texto));
        EXPECT_EQ(p ? p->Id : 0, c.produto);
    }
    EXPECT_EQ(v.doPesquisaDescricao(QStringLiteral("queijo")).size(), 1u);
    // Unescaped, the % would match both active products. The only name that really contains one is
    // inactive, hence zero.
    EXPECT_EQ(v.doPesquisaDescricao(QStringLiteral("%")).size(), 0u) << "a % typed is a character, not a wildcard";
    EXPECT_EQ(v.doPesquisaDescricao(QStringLiteral("")).size(), 2u) << "only active products";
}

TEST_F(VendaEntrada, QuantityStarCode) {
    const struct {
        // A comma is the decimal sign in the quantity, and a code without a star means 1. Zero,
        // negative and non-numeric quantities throw, while the code part stays text, so "070"
        // keeps its zero.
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
    // The last argument asks for merging: the second call adds 1 to the 3 already there and
    // returns the same line number.
    auto l1 = v.doAdicionaItem(*agua, q, QString(), std::nullopt, true);
    auto l2 = v.doAdicionaItem(*agua, 1, QString(), std::nullopt, true);
    EXPECT_EQ(l1.Item, l2.Item);
    EXPECT_TRUE(l2.Agrupado);
    // Without the merge flag, and with a note, this becomes a line of its own. The total is then
    // (4 + 1) * 4.50 = 22.50.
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
    // Only the switch is changed, so this case also fixes the default layout, in which the label
    // carries a total and not a weight.
    padrao.Ativa = true;
    TConfigEtiquetaBalanca desligada;
    TConfigEtiquetaBalanca peso = padrao;
    // In this layout the five digits after the code are a weight: 00750 is read as 0.750, and no
    // total is set.
    peso.TipoCodigo = 1;
    peso.Padrao = QStringLiteral("2CCCCCCPPPPPDV");
    const struct {
        const char* caso;
        TConfigEtiquetaBalanca cfg;
        QString codigo;
        bool existe70;
        bool rotulo;
        // The code is tried as "70" first and falls back to "070" if that product does not exist.
        // The label with prefix 3 has a correct check digit, so only its prefix can have it
        // rejected.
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
        // The label is taken apart only if it was recognised. The lookup passed in replaces the
        // product table and knows at most the code "70".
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


// Split flavours added one by one: the group each line joins and the price it carries.
struct LinhaFracao {
    int produto;         // 3 costs 40, 4 costs 50
    const char* texto;   // the quantity box
    // 0 marks a line that is not part of a split item, as with a quantity of a whole pizza.
    int grupo;
    double quantidade;
    double total;        // as stored after the line (and its group's re-pricing)
};

struct CasoFracao {
    const char* caso;
    bool maiorValor;
    std::vector<LinhaFracao> linhas;
    // Read from the database after the last line, so it can differ from the totals returned along
    // the way when a dearer flavour arrives later.
    const char* totais;   // every line of the sale, in order
    double total;
};

TEST_F(VendaEntrada, SplitEntryGroupsAndPrices) {
    produtoCom({4, QStringLiteral("30")}, QStringLiteral("mat_008 = 40, fracionado = true"));
    produtoCom({5, QStringLiteral("31")}, QStringLiteral("mat_008 = 50, fracionado = true"));
    // In the thirds case 40 * 0.3333 is rounded to 13.33 twice, and the last line takes the rest,
    // 40 - 26.66 = 13.34. In the last case the 50.00 flavour reprices the three earlier quarters
    // from 10.00 to 50 * 0.25 = 12.50.
    const CasoFracao casos[] = {
        {"halves: one group, the third line opens group 2", false,
         {{4, "0,500", 1, 0.5, 20}, {4, "0,500", 1, 0.5, 20}, {4, "0,500", 2, 0.5, 20}},
         "20.00 20.00 20.00", 60},
        {"thirds: 0.3333 each, the last makes them add up", false,
         {{4, "0,333", 1, 0.3333, 13.33}, {4, "0,333", 1, 0.3333, 13.33}, {4, "0,333", 1, 0.3333, 13.34}},
         "13.33 13.33 13.34", 40},
        {"dearest flavour prices the whole group", true,
         {{4, "0,500", 1, 0.5, 20}, {5, "0,500", 1, 0.5, 25}},
         "25.00 25.00", 50},
        {"whole pizza is no fraction", false, {{4, "1,000", 0, 1, 40}}, "40.00", 40},
        // A quarter pizza no longer costs 125 %: 4 x 10,00, and 1/2 + 1/4 + 1/4 the same.
        {"quarters", false,
         {{4, "0,250", 1, 0.25, 10}, {4, "0,250", 1, 0.25, 10}, {4, "0,250", 1, 0.25, 10}, {4, "0,250", 1, 0.25, 10}},
         "10.00 10.00 10.00 10.00", 40},
        {"a half and two quarters", false, {{4, "0,500", 1, 0.5, 20}, {4, "0,250", 1, 0.25, 10}, {4, "0,250", 1, 0.25, 10}},
         "20.00 10.00 10.00", 40},
        // The dearest flavour arriving last prices the quarters already typed.
        {"quarters at the dearest", true,
         {{4, "0,250", 1, 0.25, 10}, {4, "0,250", 1, 0.25, 10}, {4, "0,250", 1, 0.25, 10}, {5, "0,250", 1, 0.25, 12.5}},
         "12.50 12.50 12.50 12.50", 50},
    };
    for (const CasoFracao& c : casos) {
        SCOPED_TRACE(c.caso);
        TestDatabase::Truncate({"venda", "vendaitem"});
        TVendaEntrada v(estacao());
        // Must live as long as the sale and be passed to each call, because the sum it holds
        // decides whether a line joins the open group or starts the next.
        TProgressoFracionado progresso;
        for (const LinhaFracao& l : c.linhas) {
            // Product 4 has code 30 and costs 40; product 5 has code 31 and costs 50.
            auto p = v.doBuscaProduto(l.produto == 4 ? QStringLiteral("30") : QStringLiteral("31"));
            ASSERT_TRUE(p);
            TLinhaBalcao linha;
            linha.TextoQuantidade = QString::fromLatin1(l.texto);
            linha.Quantidade = QString::fromLatin1(l.texto).replace(',', '.').toDouble();
            linha.FracionadoMaiorValor = c.maiorValor;
            const auto r = v.doAdicionaLinha(v.doCarregaProduto(*p), linha, progresso);
            EXPECT_EQ(r.Lancado.ItemFracionado, l.grupo);
            EXPECT_DOUBLE_EQ(r.Quantidade, l.quantidade);
            EXPECT_NEAR(r.ValorTotal, l.total, 1e-9);
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(ite_005::numeric(18,2)::text, ' ' ORDER BY ite_001) FROM "
                                       "vendaitem")).toString(),
                  c.totais);
        EXPECT_NEAR(v.TotalVenda(), c.total, 1e-9);
    }
}

// Every split case, typed flavour by flavour at the keyboard counter (each flavour at its own
// price and at the dearest one) and made in the fraction builder: the lines sum to the price.
TEST_F(VendaEntrada, EverySplitItemSumsToItsPriceAtTheCounter) {
    for (const TCasoFracao& c : CasosFracao()) {
        SCOPED_TRACE(std::string(c.nome) + " at " + c.soma);
        // The products are cleared as well, because each case brings its own price for the same
        // four codes.
        TestDatabase::Truncate({"materiais", "venda", "vendaitem"});
        for (int k = 0; k < 4; ++k)
            produtoCom({40 + k, QStringLiteral("S%1").arg(k)},
                       QStringLiteral("mat_008 = %1, fracionado = true").arg(c.preco, 0, 'f', 2));
        // Returns the sum and, after the slash, how many lines hold a part of a cent. Expecting
        // "/0" catches lines that add up only because of hidden decimals.
        const auto soma = [] {
            return valor("SELECT sum(ite_005)::numeric(10,2)::text || '/' || count(*) FILTER (WHERE ite_005 <> "
                         "round(ite_005, 2)) FROM vendaitem")
                .toString();
        };
        // All flavours cost the same within a case, so both pricing modes must reach the same sum.
        for (bool maiorValor : {false, true}) {
            SCOPED_TRACE(maiorValor ? "dearest flavour" : "own price");
            TestDatabase::Truncate({"venda", "vendaitem"});
            TVendaEntrada v(estacao());
            TProgressoFracionado progresso;
            for (std::size_t k = 0; k < c.quantidades.size(); ++k) {
                auto p = v.doBuscaProduto(QStringLiteral("S%1").arg(k));
                ASSERT_TRUE(p);
                TLinhaBalcao l;
                l.TextoQuantidade = c.quantidades[k];
                l.Quantidade = QString(c.quantidades[k]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
                l.FracionadoMaiorValor = maiorValor;
                const auto r = v.doAdicionaLinha(v.doCarregaProduto(*p), l, progresso);
                EXPECT_EQ(r.Lancado.ItemFracionado, 1);
                // Only the line that completes the item may be reported as the last fraction.
                EXPECT_EQ(r.UltimaFracao, k + 1 == c.quantidades.size());
            }
            EXPECT_EQ(soma(), std::string(c.soma) + "/0");
            // The total kept on the sale must agree with the sum of its lines.
            EXPECT_EQ(valor("SELECT ven_009::numeric(10,2)::text FROM venda").toString(), c.soma);
        }
        // The builder is given flavours but no quantities, so it can only be compared on cases
        // with equal shares.
        if (!c.fracoesIguais) continue;
        SCOPED_TRACE("fraction builder");
        TestDatabase::Truncate({"venda", "vendaitem"});
        vendas::TItemFracionado f(QStringLiteral("B"), false);
        for (std::size_t k = 0; k < c.quantidades.size(); ++k) {
            ASSERT_EQ(f.doBuscaItem(QStringLiteral("S%1").arg(k)), vendas::TItemFracionado::TBusca::Encontrado);
            ASSERT_TRUE(f.doInserir().inserido);
        }
        TVendaEntrada v(estacao());
        // The builder's lines are stored in one call, and must pass the same check as those typed
        // one by one.
        v.doAdicionaFracoes(f.LinhasVenda());
        EXPECT_EQ(soma(), std::string(c.soma) + "/0");
    }
}

TEST_F(VendaEntrada, SuggestedFlavourQuantity) {
    const struct {
        double soma;
        int sabores;
        // The suggestion matches the average share so far: 0.5 over 2 flavours gives "0,250". For
        // 0.9 over 2 that would be 0.45, more than the 0.1 left, and nothing is suggested.
        const char* sugerida;
    } casos[] = {{0, 0, ""}, {0.5, 1, "0,500"}, {0.5, 2, "0,250"}, {0.3333, 1, "0,333"}, {0.6666, 2, "0,333"},
                 {0.25, 1, "0,250"}, {0.75, 3, "0,250"}, {0.9, 2, ""}};
    for (const auto& c : casos) {
        TProgressoFracionado p;
        p.SomaQuantidade = c.soma;
        p.QtdeSabores = c.sabores;
        EXPECT_EQ(p.QuantidadeSugerida(), QString::fromLatin1(c.sugerida)) << c.soma << " " << c.sabores;
    }
    TProgressoFracionado p;
    p.UltimoTamanho = QStringLiteral("G");
    p.Registra(true, 0.5);
    p.Registra(true, 0.25);
    EXPECT_DOUBLE_EQ(p.SomaQuantidade, 0.75);
    EXPECT_EQ(p.QtdeSabores, 2);
    EXPECT_EQ(p.UltimoTamanho, "G");
    // 0.75 + 0.25 reaches 1, which clears the flavour count and the remembered size so that the
    // next item starts afresh.
    p.Registra(true, 0.25);  // 1.0: the item is complete
    EXPECT_EQ(p.QtdeSabores, 0);
    EXPECT_TRUE(p.UltimoTamanho.isEmpty());
}

TEST_F(VendaEntrada, CodeBoxReadings) {
    TConfigEtiquetaBalanca cfg;
    cfg.Ativa = true;
    // Its pattern starts with 1 while the label starts with 2. The code is still recognised as a
    // label, so it is refused with a message instead of being looked up as a plain code.
    TConfigEtiquetaBalanca outroPadrao = cfg;
    outroPadrao.Padrao = QStringLiteral("1CCCCCC0TTTTDV");
    using T = TLeituraCodigo::TTipo;
    const struct {
        const char* caso;
        TConfigEtiquetaBalanca cfg;
        const char* texto;
        T tipo;
        const char* codigo;
        double qtde;
        double total;
        const char* mensagem;
    } casos[] = {
        {"plain", cfg, " 10 ", T::Codigo, "10", 1, 0, ""},
        {"star", cfg, "0,750*10", T::Codigo, "10", 0.75, 0, ""},
        {"letters before the star", cfg, "ab*10", T::Invalido, "", 0, 0, "Informações inválidas !"},
        {"nothing before the star", cfg, "*10", T::Invalido, "", 0, 0, "Informações inválidas !"},
        {"label", cfg, "2000070015001", T::Etiqueta, "070", 0, 15, ""},
        {"label against another pattern", outroPadrao, "2000070015001", T::Invalido, "", 1, 0,
         "Padrão do Código Informado não corresponde ao Padrão da Balança !"},
        {"wrong check digit", cfg, "2000070015002", T::Codigo, "2000070015002", 1, 0, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // No product is known to this lookup, so the label's code comes back as "070". A wrong
        // check digit makes the text an ordinary code, not an error.
        const auto r = TVendaEntrada::doLeCodigo(QString::fromLatin1(c.texto), c.cfg, [](const QString&) { return false; });
        EXPECT_EQ(r.Tipo, c.tipo);
        // The code is not compared for invalid readings; there only the type, the numbers and the
        // message count.
        if (c.tipo != T::Invalido) EXPECT_EQ(r.Codigo, QString::fromLatin1(c.codigo));
        EXPECT_DOUBLE_EQ(r.Quantidade, c.qtde);
        EXPECT_DOUBLE_EQ(r.Total, c.total);
        EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem));
    }
    // A label's total over the unit price, to 3 decimals by the ABNT rule.
    TLeituraCodigo l;
    l.Quantidade = 0;
    l.Total = 10;
    // 10 / 3 is cut to 3.333; the others come out exactly, 15 / 30 = 0.5 and 0.25 / 0.4 = 0.625.
    EXPECT_DOUBLE_EQ(TVendaEntrada::QuantidadeEtiqueta(l, 3), 3.333);
    l.Total = 15;
    EXPECT_DOUBLE_EQ(TVendaEntrada::QuantidadeEtiqueta(l, 30), 0.5);
    l.Total = 0.25;
    EXPECT_DOUBLE_EQ(TVendaEntrada::QuantidadeEtiqueta(l, 0.4), 0.625);
}

TEST_F(VendaEntrada, SizePriceAndPromotion) {
    pizza(6, QStringLiteral("60"), QStringLiteral("valor_tam_p = 30, valor_tam_m = 40, tamanho_padrao = 'M'"));
    TVendaEntrada v(estacao());
    auto p = v.doBuscaProduto(QStringLiteral("60"));
    ASSERT_TRUE(p);
    // Loading already applies the product's default size, M, before any size is chosen.
    auto it = v.doCarregaProduto(*p);
    EXPECT_EQ(it.Tamanho, "M");
    // The size letter is accepted in lower case and stored in upper case; price and description
    // change with it.
    v.doAplicaTamanho(it, QStringLiteral("p"));
    EXPECT_EQ(it.Tamanho, "P");
    EXPECT_EQ(it.Descricao, "PRODUTO 6 (PEQUENA)");
    EXPECT_DOUBLE_EQ(it.ValorUnit, 30);
    // A size the product does not know takes the suffix off the description again.
    v.doAplicaTamanho(it, QStringLiteral("X"));
    EXPECT_EQ(it.Descricao, "PRODUTO 6");
    TLinhaBalcao l;
    l.TextoQuantidade = QStringLiteral("1,000");
    l.Quantidade = 1;
    l.Observacao = QStringLiteral("SEM CEBOLA");
    TProgressoFracionado pr;
    // Applied again after the unknown size so that the stored line has the M price of 40.
    v.doAplicaTamanho(it, QStringLiteral("M"));
    v.doAdicionaLinha(it, l, pr);
    const auto linhas = v.doLinhas();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].Descricao, "PRODUTO 6 (MÉDIA)");
    // The note is not part of the description; it is returned as a separate detail with its own
    // prefix.
    EXPECT_EQ(linhas[0].Detalhes, QStringList{QStringLiteral("Obs: SEM CEBOLA")});
    EXPECT_DOUBLE_EQ(linhas[0].ValorTotal, 40);
}

TEST_F(VendaEntrada, CustomerAskedOnceAfterTheFirstLineOfANewSale) {
    TVendaEntrada v(estacao());
    v.SolicitaCliente = true;
    // With no sale started there is nothing to ask about, even with the option on.
    EXPECT_FALSE(v.ConsomePedidoCliente());
    v.NovoRegistro();
    // Reading the request also clears it, so a caller must act on the first true; the next call
    // returns false for the same sale.
    EXPECT_TRUE(v.ConsomePedidoCliente());
    EXPECT_FALSE(v.ConsomePedidoCliente());
}

}  // namespace

// The board's rows, states, amounts due, counters, filters and action availability against the
// real database.
#include "MesasFixture.h"

#include "support/TestDatabase.h"
#include "tables/uControleMesaDados.h"

namespace zunfo::test {
namespace {

using S = TStatusVenda;

// Fills the database with tables, sales, sale lines and advance payments, reads them back through
// TControleMesaDados and compares the rows, amounts and counters with worked-out values. Tests
// built on this fixture insert first and query afterwards, since quadro() returns a list of rows
// loaded at the time of the call. Tests of status codes, filters and action flags use plain TEST
// and work on values built in memory. Table-driven cases name themselves with SCOPED_TRACE, so a
// failure inside a loop tells which case broke.
class ControleMesaDadosTest : public MesasTest {
protected:
    // The defaults are a 10% fee, switched on, for company 1. The argument order differs from
    // doCarregaQuadro, where the company comes first, so tests can vary the fee and leave the
    // company out.
    static QList<TLinhaMesa> quadro(double pct = 0.1, bool taxa = true, int empresa = 1) {
        return TControleMesaDados::doCarregaQuadro(empresa, pct, taxa);
    }
};

// Unknown codes must fall back to svNone, shown by 0, 3 and the negative -1. Closed, cancelled and
// none have an empty caption, so a caption alone can't tell these three apart.
TEST(StatusVenda, CodesMapToTheirStateAndCaption) {
    struct Caso {
        int codigo;
        S status;
        const char* caption;
    } casos[] = {
        {4, S::svMesaAtiva, "LIVRE"},         {19, S::svMesaReservada, "RESERVADA"},
        {8, S::svOcupada, "OCUPADA"},         {21, S::svPreFechada, "PRÉ-FECHADA"},
        {15, S::svAguardandoLimpeza, "LIMPEZA"}, {1, S::svFechada, ""},
        {2, S::svCancelada, ""},              {0, S::svNone, ""},
        {3, S::svNone, ""},                   {-1, S::svNone, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(doStatusToEnum(c.codigo), c.status);
        EXPECT_EQ(doCaptionStatus(c.status), QString::fromUtf8(c.caption));
    }
}

// The sale's state overrides the table's own: a reserved table (19) with an open sale (8) shows 8.
// A closed sale shows 15 while its release flag is 1, and once that is 0 the tile returns to the
// table's own 4. An inactive table (3) yields no row, even with an open sale.
TEST_F(ControleMesaDadosTest, TileStatusFollowsTheTableAndItsSale) {
    struct Caso {
        const char* nome;
        int mesaSit;
        int vendaSit;  // 0: no sale
        int liberacao;
        bool naTela;
        int status;
    } casos[] = {
        {"free table", 4, 0, 0, true, 4},
        {"reserved table", 19, 0, 0, true, 19},
        {"active table with an open sale", 4, 8, 0, true, 8},
        {"reserved table with an open sale", 19, 8, 0, true, 8},
        {"pre-closed", 4, 21, 0, true, 21},
        {"closed awaiting release", 4, 1, 1, true, 15},
        {"closed and released", 4, 1, 0, true, 4},
        {"cancelled", 4, 2, 0, true, 4},
        {"inactive table", 3, 0, 0, false, 0},
        {"inactive table with an open sale", 3, 8, 0, false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cases reuse table 10 and sale 50, so what the previous case inserted has to go first.
        limpa();
        limpaMesas();
        mesa(10, 7, c.mesaSit);
        if (c.vendaSit) vendaMesa(50, "M", 10, c.vendaSit, 30, c.liberacao);
        const auto linhas = quadro();
        ASSERT_EQ(linhas.size(), c.naTela ? 1 : 0);
        // An inactive table leaves the list empty, so linhas[0] must not be read.
        if (!c.naTela) continue;
        const TLinhaMesa& l = linhas[0];
        EXPECT_EQ(l.status, c.status);
        EXPECT_EQ(l.tipo_venda, QStringLiteral("M"));
        EXPECT_EQ(l.nro_mesa, 7);
        EXPECT_EQ(l.IdMesa(), 10);
        // Derived from the expected status, not from vendaSit: a cancelled or released sale exists
        // in the database, yet its tile must look free, with a null id_venda and cod_venda -1.
        const bool comVenda = c.status == 8 || c.status == 21 || c.status == 15;
        EXPECT_EQ(l.id_venda.isNull(), !comVenda);
        EXPECT_EQ(l.cod_venda, comVenda ? 150 : -1);
        if (c.status == 4) EXPECT_EQ(l.desc_status, QStringLiteral("LIVRE"));
        if (comVenda) EXPECT_EQ(l.diferenca, QStringLiteral("01:02:03"));
    }
}

// Tables come before tabs, and both are sorted by number, not by id or insertion: table id 2 has
// number 1 and precedes id 1 with number 3. The tab order 5, 9, 12 also proves a numeric sort, as
// text would put 12 first. Tab 9 is closed but awaits release, so it stays as 15; the released tab
// 4 and the cancelled tab 6 vanish.
TEST_F(ControleMesaDadosTest, TabsShowOnlyWhileOpenAndComeAfterTables) {
    mesa(1, 3);
    mesa(2, 1, 19);
    vendaMesa(60, "C", 12, 8, 10);
    vendaMesa(61, "C", 5, 21, 10);
    vendaMesa(62, "C", 9, 1, 10, 1);
    vendaMesa(63, "C", 4, 1, 10, 0);
    vendaMesa(64, "C", 6, 2, 10);
    vendaMesa(65, "C", 8, 8, 10, 0, 2);  // another company
    TestDatabase::Exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (9, 1, 'JOANA')"));
    // Sale 61 gets both a customer and a ven_027 text, so the test can see which becomes the name;
    // the text still arrives in obs_mesa. Sale 60 has the text alone and uses it as its name.
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET cli_001 = 9, ven_027 = 'OUTRO' WHERE ven_001 = 61"));
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_027 = 'PEDRO' WHERE ven_001 = 60"));
    const auto l = quadro();
    QStringList vistos;
    for (const auto& t : l) vistos << QStringLiteral("%1%2:%3").arg(t.tipo_venda).arg(t.nro_mesa).arg(t.status);
    EXPECT_EQ(vistos.join(' '), QStringLiteral("M1:19 M3:4 C5:21 C9:15 C12:8"));
    EXPECT_EQ(l[2].descricao_mesa, QStringLiteral("COM. 5"));
    EXPECT_EQ(l[2].nro_nome_mesa, QStringLiteral("JOANA"));  // the customer's name wins
    EXPECT_EQ(l[2].obs_mesa, QStringLiteral("OUTRO"));
    EXPECT_EQ(l[4].nro_nome_mesa, QStringLiteral("PEDRO"));
    EXPECT_TRUE(l[4].id_mesa.isNull());
}

// The fee applies to the total less exempt lines, and advances are then subtracted: 100 with 40
// exempt gives 100 + 60 * 0.1 = 106, and 100 at 12% less 50 gives 62. A pre-closed sale that
// carries a surcharge is the exception: its 110 is taken as it stands, with neither a further fee
// nor the 30 advance deducted.
TEST_F(ControleMesaDadosTest, AmountDueByStateFeeAndAdvancePayments) {
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, sem_taxa_servico) VALUES "
        "(1, 1, 'PIZZA', '1', false), (2, 1, 'AGUA', '2', true)"));
    struct Caso {
        const char* nome;
        int situacao;
        double total;
        double acrescimo;
        double linhaComTaxa, linhaSemTaxa;
        QList<double> antecipados;
        double pct;
        bool taxa;
        double pendente;
    } casos[] = {
        {"pre-closed with surcharge: the total alone", 21, 110, 10, 100, 0, {30}, 0.1, true, 110},
        {"pre-closed without surcharge", 21, 100, 0, 100, 0, {}, 0.1, true, 110},
        {"fee on", 8, 100, 0, 100, 0, {}, 0.1, true, 110},
        {"fee off: total minus advances", 8, 100, 0, 100, 0, {20, 5}, 0.1, false, 75},
        {"fee-exempt lines pay no fee", 8, 100, 0, 60, 40, {}, 0.1, true, 106},
        {"advances and fee", 8, 100, 0, 100, 0, {50}, 0.12, true, 62},
        {"fee on but no percentage", 8, 80, 0, 80, 0, {}, 0, true, 80},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaMesas();
        // Sale 70 is created again for each case, so its earlier row and lines must be gone.
        TestDatabase::Truncate({"venda", "vendaitem"});
        mesa(1, 1);
        vendaMesa(70, "M", 1, c.situacao, c.total);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_008 = %1 WHERE ven_001 = 70").arg(c.acrescimo));
        if (c.linhaComTaxa) linha(70, 1, 1, 1, c.linhaComTaxa);
        if (c.linhaSemTaxa) linha(70, 2, 2, 1, c.linhaSemTaxa);
        // With 999 on exempt product 2, counting this line would distort the part of the total
        // that pays the fee, so a missing status check shows up clearly.
        linha(70, 3, 2, 1, 999, 2);  // a cancelled exempt line counts nowhere
        for (double a : c.antecipados) antecipado(70, a);
        const auto l = quadro(c.pct, c.taxa);
        ASSERT_EQ(l.size(), 1);
        EXPECT_NEAR(l[0].valor_pendente, c.pendente, 1e-9);
        double soma = 0;
        for (double a : c.antecipados) soma += a;
        // The advances are reported in full even where the amount due ignores them, as in the
        // first pre-closed case.
        EXPECT_NEAR(l[0].valor_antecipado, soma, 1e-9);
    }
    // Nulls count as 0: a sale without total, surcharge or lines.
    limpaMesas();
    TestDatabase::Truncate({"venda", "vendaitem"});
    mesa(1, 1);
    vendaMesa(71, "M", 1, 8);
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_009 = NULL, ven_008 = NULL WHERE ven_001 = 71"));
    const auto l = quadro();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].valor_pendente, 0);
    EXPECT_EQ(l[0].valor_venda, 0);
}

// Both companies own a table with id 1 and a sale on it, so matching by table id alone would mix
// them up. In company 1, table 1 is occupied, 2 is pre-closed, 3 is inactive and 4 is free, which
// gives one of each. The tab channel reports 0 free because a tab has no free state.
TEST_F(ControleMesaDadosTest, CountersAddressTheLoggedCompany) {
    mesa(1, 1);
    mesa(2, 2);
    mesa(3, 3, 3);  // an inactive table is no free table
    mesa(4, 4);
    mesa(1, 1, 4, 2);  // another company's table
    vendaMesa(80, "M", 1, 8);
    vendaMesa(81, "M", 2, 21);
    vendaMesa(82, "M", 4, 1, 0, 1);  // awaiting release counts as free
    vendaMesa(83, "C", 30, 8);
    vendaMesa(84, "C", 31, 8);
    vendaMesa(85, "M", 1, 8, 0, 0, 2);
    auto m = TControleMesaDados::doContadores(1, QStringLiteral("M"));
    EXPECT_EQ(m.Livres, 1);
    EXPECT_EQ(m.Ocupadas, 1);
    EXPECT_EQ(m.PreFechadas, 1);
    auto c = TControleMesaDados::doContadores(1, QStringLiteral("C"));
    EXPECT_EQ(c.Livres, 0);
    EXPECT_EQ(c.Ocupadas, 2);
    EXPECT_EQ(c.PreFechadas, 0);
    EXPECT_EQ(TControleMesaDados::doTextoContador(c.Livres), QStringLiteral("( 0 )"));
}

// doFiltra returns positions in the full row list, not rows. T keeps every state, while L, O and P
// pick 4, 8 and 21, so the reserved table at position 3 appears under T but under none of the
// others.
TEST(FiltroQuadro, StateAndChannelAndNameFilters) {
    auto linha = [](const char* canal, int numero, int status, const char* nome) {
        TLinhaMesa l;
        l.tipo_venda = QString::fromLatin1(canal);
        l.nro_mesa = numero;
        l.status = status;
        l.nro_nome_mesa = QString::fromUtf8(nome);
        // A tab keeps a null id_mesa, as on the real board. The offset of 100 keeps table ids and
        // numbers apart, so a lookup that confuses them fails.
        if (l.tipo_venda == QLatin1String("M")) l.id_mesa = numero + 100;
        return l;
    };
    // Position 7 is a decoy for SQL-style wildcards: if "_" or "%" matched anything, "a_b" would
    // also find "AXB" and "0%" would also find "50X". The name filter must take them literally,
    // trim outer spaces and ignore case, accented letters included.
    const QList<TLinhaMesa> linhas{linha("M", 1, 4, ""),         linha("M", 2, 8, ""),
                                   linha("M", 3, 21, ""),        linha("M", 4, 19, ""),
                                   linha("C", 5, 8, "D'ÁVILA"),  linha("C", 6, 8, "50% OFF"),
                                   linha("C", 7, 21, "A_B"),     linha("C", 8, 8, "AXB 50X OFF")};
    struct Caso {
        const char* canal;
        const char* tela;
        const char* nome;
        QList<int> linhas;
    } casos[] = {
        {"M", "T", "", {0, 1, 2, 3}}, {"M", "L", "", {0}}, {"M", "O", "", {1}}, {"M", "P", "", {2}},
        {"C", "T", "", {4, 5, 6, 7}}, {"C", "L", "", {}},  {"C", "O", "", {4, 5, 7}},
        {"C", "T", "d'á", {4}},       {"C", "T", "%", {5}}, {"C", "T", "0% ", {5}},
        {"C", "T", "_", {6}},         {"C", "T", "  a_b ", {6}}, {"C", "T", "zz", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.canal) + c.tela + c.nome);
        TFiltroQuadro f{QString::fromLatin1(c.canal), QString::fromLatin1(c.tela), QString::fromUtf8(c.nome)};
        EXPECT_EQ(TControleMesaDados::doFiltra(linhas, f), c.linhas);
    }
    // After a refresh a tab is found again by number, a table by its id.
    const QList<int> todos{0, 1, 2, 3, 4, 5, 6, 7};
    // The result is a position in the visible list passed as second argument, not in linhas: with
    // {4, 5} visible, tab 6 is row 5 and therefore position 1. For a table the number is ignored,
    // so 99 with id 103 finds table 3, while number 3 with the unknown id 999 gives -1.
    EXPECT_EQ(TControleMesaDados::doLocaliza(linhas, todos, QStringLiteral("C"), 7, 0), 6);
    EXPECT_EQ(TControleMesaDados::doLocaliza(linhas, todos, QStringLiteral("M"), 99, 103), 2);
    EXPECT_EQ(TControleMesaDados::doLocaliza(linhas, todos, QStringLiteral("M"), 3, 999), -1);
    EXPECT_EQ(TControleMesaDados::doLocaliza(linhas, {4, 5}, QStringLiteral("C"), 6, 0), 1);
}

// The availability of every action by state, with the cells the rule leaves as they were.
TEST(AcoesMesa, AvailabilityMatrix) {
    // Every case runs from two starting points, all flags on and a default-built set. A rule that
    // forgets to write a flag would pass from one of them by luck and fail from the other.
    TAcoesMesa todasLigadas;
    todasLigadas.Abertura = todasLigadas.PreFechamento = todasLigadas.Fechar = todasLigadas.Cozinha =
        todasLigadas.Transferir = todasLigadas.Juntar = todasLigadas.PagamentoAntecipado = todasLigadas.Reabrir =
            todasLigadas.CancelaMesa = todasLigadas.InserirItem = todasLigadas.Fracionado = todasLigadas.Pessoas =
                todasLigadas.CancelaItem = todasLigadas.Observacao = todasLigadas.Opcionais =
                    todasLigadas.DescontoItem = todasLigadas.Reservar = todasLigadas.ImprimirPrevia =
                        todasLigadas.TransferirGarcom = todasLigadas.Renomear = todasLigadas.Liberar =
                            todasLigadas.Agrupamento = todasLigadas.Converter = true;
    const TAcoesMesa todasDesligadas;
    // Columns: open, pre-close, close, kitchen, transfer, join, advance, reopen, cancel sale,
    // insert, fraction, people, cancel item, observation, optionals, item discount, reserve,
    // preview, waiter, rename, release, merge, convert. "?" keeps the previous value.
    struct Caso {
        const char* nome;
        S status;
        // In order: a row is selected, closing is allowed, the item list is open, the sale has
        // items, and the channel.
        TContextoAcoes ctx;
        // One character per action, in the column order above. With closing not allowed, an
        // occupied table loses close, advance and item discount; without items it loses cancel
        // item, observation, optionals and item discount. With the item list closed, those same
        // four keep their previous value instead of being switched off.
        const char* esperado;
    } casos[] = {
        {"free", S::svMesaAtiva, {}, "10000000000000001000000"},
        {"reserved", S::svMesaReservada, {}, "10000000000000001000000"},
        {"occupied table with items", S::svOcupada, {true, true, true, true, "M"}, "01111110111111110111010"},
        {"occupied tab: convert", S::svOcupada, {true, true, true, true, "C"}, "01111110111111110111011"},
        {"occupied without items", S::svOcupada, {true, true, true, false, "M"}, "01111110111100000111010"},
        {"occupied, closing not allowed", S::svOcupada, {true, false, true, true, "M"}, "01011100111111100111010"},
        {"occupied, item list closed", S::svOcupada, {true, true, false, false, "M"}, "011111101111????0111010"},
        {"pre-closed", S::svPreFechada, {true, true, true, true, "M"}, "0110000110000001011100?"},
        {"pre-closed, closing not allowed", S::svPreFechada, {true, false, true, true, "C"}, "0100000110000000011100?"},
        {"awaiting release", S::svAguardandoLimpeza, {}, "0000000000000000000010?"},
        {"no row", S::svOcupada, {false, true, true, true, "C"}, "0000000000000000000000?"},
        {"closed", S::svFechada, {}, "???????????????????????"},
        {"cancelled", S::svCancelada, {}, "???????????????????????"},
        {"none", S::svNone, {}, "???????????????????????"},
    };
    auto bits = [](const TAcoesMesa& a) {
        // The order must match the column comment and the expected strings; a new action needs an
        // entry here, a character in each string and a new count in place of 23.
        const bool b[] = {a.Abertura,     a.PreFechamento, a.Fechar,     a.Cozinha,      a.Transferir,
                          a.Juntar,       a.PagamentoAntecipado, a.Reabrir, a.CancelaMesa, a.InserirItem,
                          a.Fracionado,   a.Pessoas,       a.CancelaItem, a.Observacao,  a.Opcionais,
                          a.DescontoItem, a.Reservar,      a.ImprimirPrevia, a.TransferirGarcom, a.Renomear,
                          a.Liberar,      a.Agrupamento,   a.Converter};
        QString s;
        for (bool v : b) s += v ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString esperado = QString::fromLatin1(c.esperado);
        // Stops on a mistyped string before the loop below indexes it up to 22.
        ASSERT_EQ(esperado.size(), 23);
        for (const TAcoesMesa& antes : {todasLigadas, todasDesligadas}) {
            TAcoesMesa a = antes;
            ValidaAcoesStatusMesas(a, c.status, c.ctx);
            const QString anterior = bits(antes), agora = bits(a);
            for (int i = 0; i < 23; ++i) {
                // A "?" is replaced by the flag's value before the call, so the comparison demands
                // that the rule left it untouched.
                const QChar e = esperado[i] == QLatin1Char('?') ? anterior[i] : esperado[i];
                EXPECT_EQ(agora[i], e) << "column " << i << " from " << anterior.toStdString();
            }
        }
    }
}

TEST_F(ControleMesaDadosTest, ItemsDetailsAndAdvanceSummaryOfTheSale) {
    // REFRI has id 3 but code '33' in mat_004. The package row below refers to 33, so its name is
    // found only if the lookup goes by code.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, produto_padrao) VALUES "
        "(1, 1, 'PIZZA', '1', false), (2, 1, 'COMIDA KG', '2', true), (3, 1, 'REFRI', '33', false)"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) "
                                      "VALUES (1, 1, 'DINHEIRO', 1), (2, 1, 'PIX', 17)"));
    mesa(1, 1);
    vendaMesa(90, "M", 1, 8, 100);
    linha(90, 1, 1, 2, 60);
    linha(90, 2, 2, 1, 40);
    linha(90, 3, 1, 1, 50, 2);  // cancelled
    linha(90, 4, 1, 1, 50, 3);  // merged
    TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET b_venda_tamanho = true, tamanho = 'G', ite_008 = 'S', "
                                      "ite_006 = 'SEM CEBOLA' WHERE ven_001 = 90 AND ite_001 = 1"));
    TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET descricao_integracao = 'PRATO 0,450 KG' "
                                      "WHERE ven_001 = 90 AND ite_001 = 2"));
    // Type P is a product and has no description of its own, so the name comes from materiais;
    // type A is an observation and carries its text. The details must sort the two into separate
    // lists.
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, id_registro, tipo, descricao, "
                                      "quantidade) VALUES (90, 1, 1, 33, 'P', NULL, 2), (90, 1, 1, 0, 'A', 'BORDA FINA', 0)"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES "
                                      "(5, 'BACON', 4, 1)"));
    // The same optional is stored twice to contrast the flag: without unitario_fracao it is
    // multiplied by the line's 2 units, giving 2 * 4 = 8, and with it the quantity stays 1.
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, "
                                      "unitario_fracao) VALUES (90, 1, 1, 5, false), (90, 1, 1, 5, true)"));
    antecipado(90, 30, 1);
    antecipado(90, 12.5, 2);

    const auto itens = TControleMesaDados::doItensPedido(90, 1, 0.1, true);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].descricao, QStringLiteral("PIZZA (GRANDE)"));
    EXPECT_TRUE(itens[0].Impresso());
    // The fee is worked out per line: 60 * 0.1 = 6, so 66 with the fee. Switched off, the same
    // line reports 0.
    EXPECT_NEAR(itens[0].taxa_servico, 6, 1e-9);
    EXPECT_NEAR(itens[0].total_com_taxa, 66, 1e-9);
    EXPECT_EQ(itens[1].descricao, QStringLiteral("PRATO 0,450 KG"));
    EXPECT_FALSE(itens[1].Impresso());
    EXPECT_EQ(TControleMesaDados::doItensPedido(90, 1, 0.1, false)[0].taxa_servico, 0);

    const auto d = TControleMesaDados::doDetalheItem(90, 1, 1);
    EXPECT_EQ(d.observacao, QStringLiteral("SEM CEBOLA"));
    EXPECT_EQ(d.observacoesPacote, QStringList{QStringLiteral("BORDA FINA")});
    ASSERT_EQ(d.produtos.size(), 1);
    EXPECT_EQ(d.produtos[0].descricao, QStringLiteral("REFRI"));
    ASSERT_EQ(d.opcionais.size(), 2);
    EXPECT_EQ(d.opcionais[0].quantidade, 2);
    EXPECT_EQ(d.opcionais[0].valor, 8);
    EXPECT_EQ(d.opcionais[1].quantidade, 1);

    const auto p = TControleMesaDados::doPagamentosAntecipados(90, 1, 0.1, true);
    // Two payments plus a closing row for what is still owed: 100 + 10% = 110, less 42.5, leaves
    // 67.5.
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].forma, QStringLiteral("DINHEIRO"));
    EXPECT_EQ(p[1].valor, 12.5);
    EXPECT_EQ(p[2].forma, QStringLiteral("PAGAMENTO PENDENTE"));
    EXPECT_NEAR(p[2].valor, 110 - 42.5, 1e-9);

    // The sale's total follows its active lines.
    EXPECT_NEAR(TControleMesaDados::AtualizaTotalMesa(90, 1), 100, 1e-9);
}

}  // namespace
}  // namespace zunfo::test

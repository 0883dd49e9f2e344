// Order steps against the real database: the save refusals, the quantity type's round trip, a
// new step's options kept until its first save (two stations at once, one abandoned), the
// picker's rows, soft deletion, the multi-product link and the purges behind the technician
// code, and the rows sale entry reads.
#include "CatalogoFixture.h"

#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "registry/uCadastroEtapa.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// The company's own name of a size, as the product editor keeps it (the fixed one without).
QString nomeTamanho(const char* coluna, const char* padrao) {
    // A missing row and a blank name both end in the fallback: trim turns "  " into '', NULLIF
    // turns that into NULL, and COALESCE then takes padrao. The column name is pasted into the SQL
    // as text, so pass only literals here.
    return TestDatabase::Scalar(QStringLiteral("SELECT COALESCE((SELECT NULLIF(trim(%1), '') FROM desc_tamanho_material "
                                               "WHERE id_empresa = 1), '%2')")
                                    .arg(QLatin1String(coluna), QLatin1String(padrao)))
        .toString();
}

// Each test starts with no steps, options or links, next to three optionals and the products of
// the base fixture plus four more. Tests count whole tables, so a row added here changes expected
// numbers in several of them.
class Etapas : public test::CatalogoFixture {
protected:
    void SetUp() override {
        // The base fixture goes first: the rows below are added to its catalogue, and the tests
        // also expect its PIZZA CALABRESA in their lists.
        CatalogoFixture::SetUp();
        // Emptied on every run because the tests compare exact counts, many of them without a
        // WHERE.
        TestDatabase::Truncate({"etapa", "etapa_opcoes", "etapa_produtos", "opcional"});
        // Situation 4 is active and 3 is not: VELHO exists only to be left out of the picker.
        TestDatabase::Exec(QStringLiteral("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa, id_situacao) VALUES "
                                          "(1, 'BACON', 4, 1, 4), (2, 'CHEDDAR', 3, 1, 4), (3, 'VELHO', 1, 1, 3)"));
        // 2 sold by size with hall prices for P and G only; 3 fractional; 4 inactive.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, sit_001, b_venda_tamanho, fracionado, "
            "valor_tam_p, valor_tam_g, valor_tam_p_delivery, valor_tam_g_delivery, valor_tam_m_delivery) VALUES "
            "(2, 1, 'REFRI', '20', 2, 4, true, false, 5, 8, 6, 9, 7), "
            "(3, 1, 'PIZZA MEIA', '30', 1, 4, false, true, 0, 0, 0, 0, 40), "
            "(4, 1, 'SUCO ANTIGO', '40', 2, 3, false, false, 0, 0, 0, 0, 6), "
            "(5, 1, 'AGUA', '50', 2, 4, false, false, 0, 0, 0, 0, 3)"));
    }
    // Sets nothing but the title, so whatever else ends up in the row comes from the class's
    // defaults.
    static TOpcaoEtapa observacao(const char* titulo) {
        TOpcaoEtapa o;
        o.Titulo = QString::fromUtf8(titulo);
        return o;
    }
    // A new step that passes every check, so that a refusal case needs to spoil just one thing.
    // Required answer, minimum 1 and the single option depend on each other: change one alone and
    // Valida refuses.
    static TCadastroEtapa etapaValida(const char* tipo = "A") {
        // Key 0 marks a step not yet in the database; its options stay in the object until Salva.
        TCadastroEtapa e(0);
        e.Etapa.Titulo = QStringLiteral("ponto da carne");
        e.Etapa.Tipo = QString::fromLatin1(tipo);
        e.Etapa.RespostaObrigatoria = true;
        e.Etapa.RespostaMinima = 1;
        e.Etapa.RespostaMaxima = 1;
        e.AdicionaOpcao(observacao("MAL PASSADO"));
        return e;
    }
};

// Checks Valida by table: each row spoils a valid step and names the exact text expected, line
// breaks and quotes included.
TEST_F(Etapas, RecusasDoSalvarEmOrdem) {
    const struct {
        const char* caso;
        std::function<void(TCadastroEtapa&)> muda;
        const char* texto;  // nullptr: accepted
    } casos[] = {
        {"blank question", [](TCadastroEtapa& e) { e.Etapa.Titulo = QStringLiteral("   "); }, "Informe a Pergunta para Etapa !"},
        {"no type", [](TCadastroEtapa& e) { e.Etapa.Tipo.clear(); }, "Informe o Tipo da Etapa !"},
        {"unknown type", [](TCadastroEtapa& e) { e.Etapa.Tipo = QStringLiteral("X"); }, "Informe o Tipo da Etapa !"},
        {"required unanswered", [](TCadastroEtapa& e) { e.Etapa.RespostaObrigatoria.reset(); },
         "Informe se a Etapa deverá conter Resposta Obrigatória !"},
        {"minimum without required answer", [](TCadastroEtapa& e) { e.Etapa.RespostaObrigatoria = false; },
         "Qtde mínima de respostas é maior que zero \"0\".\r\nMarque a opção \"Resposta Obrigatória\" com o valor \"SIM\" !"},
        {"no minimum, not required", [](TCadastroEtapa& e) {
             // The valid step asks for at least one answer, so making the answer optional is
             // accepted only together with a minimum of 0. The case above changes the first alone
             // and is refused.
             e.Etapa.RespostaObrigatoria = false;
             e.Etapa.RespostaMinima = 0;
         }, nullptr},
        {"every option soft-deleted", [](TCadastroEtapa& e) { e.ExcluiOpcao(e.Opcoes().first().Id); },
         "Não existem Opções de Resposta para essa Etapa !"},
        {"only option switched off", [](TCadastroEtapa& e) { e.SetAtivo(e.Opcoes().first().Id, false); },
         "Não existem Opções de Resposta para essa Etapa !"},
        {"the first refusal wins", [](TCadastroEtapa& e) {
             // Two things are wrong at once and the text about the question comes back, which
             // fixes that check before the one on the type.
             e.Etapa.Titulo.clear();
             e.Etapa.Tipo.clear();
         }, "Informe a Pergunta para Etapa !"},
        {"valid", [](TCadastroEtapa&) {}, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Built anew for each case, otherwise what one case spoiled would still be spoiled in the
        // next.
        TCadastroEtapa e = etapaValida();
        c.muda(e);
        const auto r = e.Valida();
        if (!c.texto) {
            EXPECT_FALSE(r.has_value()) << (r ? r->Texto.toStdString() : "");
            continue;
        }
        // An ASSERT leaves the whole test, so the remaining cases do not run; it has to, since the
        // next lines read through r.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->Texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r->Titulo, "ALERTA");
    }
    // Neither validating nor adding, deleting or switching off options of a step with key 0 may
    // write anything.
    EXPECT_EQ(conta(QStringLiteral("etapa")), 0);
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes")), 0) << "a new step's options wait for its save";
}

// Type Q exists only in the object. In the table it is tipo 'P' with tipo_resposta 'QTDE', while a
// real P has 'CHECK', so reading a step back needs both columns to tell them apart.
TEST_F(Etapas, TipoQuantidadeGravadoComoProdutoQtdeEReaberto) {
    TCadastroEtapa e(0);
    e.Etapa.Titulo = QStringLiteral("monte seu combo");
    e.Etapa.Tipo = QStringLiteral("Q");
    e.Etapa.RespostaObrigatoria = false;
    e.Etapa.MinimoSomaQtde = 2;
    e.Etapa.MaximoSomaQtde = 3;
    // Only the hall flag is changed; the delivery flag and the status are left alone and must be
    // stored as 1.
    e.Etapa.ExibeSalao = 0;
    QList<TLinhaPicker> linhas = e.LinhasPicker(QStringLiteral("Q"));
    EXPECT_EQ(e.AdicionaDoPicker(QStringLiteral("Q"), linhas.mid(0, 1)), 1);
    e.Salva();
    // Salva puts the new key into the object, and the reopening below depends on it.
    ASSERT_GT(e.Etapa.Id, 0);
    QSqlQuery q(TestDatabase::Connection());
    // No WHERE is needed: SetUp emptied the table, so the saved step is its only row.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT tipo, tipo_resposta, titulo, exibe_salao, exibe_delivery, status, "
                                      "minimo_soma_qtde_etapa, maximo_soma_qtde_etapa FROM etapa")) && q.next());
    EXPECT_EQ(q.value(0).toString(), "P");
    EXPECT_EQ(q.value(1).toString(), "QTDE");
    EXPECT_EQ(q.value(2).toString(), "MONTE SEU COMBO");
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_EQ(q.value(6).toInt(), 2);
    EXPECT_EQ(q.value(7).toInt(), 3);
    // A second object built from the key sees only what was stored, so nothing kept in e can hide
    // a value that was not written.
    TCadastroEtapa aberta(e.Etapa.Id);
    EXPECT_EQ(aberta.Etapa.Tipo, "Q");
    EXPECT_EQ(aberta.Opcoes().size(), 1);
    EXPECT_EQ(aberta.Opcoes().first().Tipo, "P");
    EXPECT_DOUBLE_EQ(aberta.Opcoes().first().ValorEtapa, 0) << "products are charged 0";
    // Going from Q to P leaves tipo as it was and must rewrite tipo_resposta. If the save skipped
    // that column, the step would open again as Q.
    aberta.Etapa.Tipo = QStringLiteral("P");
    aberta.Salva();
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT tipo_resposta FROM etapa")).toString(), "CHECK");
    EXPECT_EQ(TCadastroEtapa(e.Etapa.Id).Etapa.Tipo, "P");
}

// A new step has no key while its options are being added, so options filed under a guessed or
// shared key would mix between stations. Two threads saving at the same time would bring that out.
TEST_F(Etapas, DuasEstacoesCriandoEtapasAoMesmoTempoGuardamSuasOpcoes) {
    // Each thread edits new steps on its own connection; every step must end with exactly its
    // own options.
    const auto estacao = [](const QString& nome, int n, QStringList* erros) {
        {
            // Qt allows a connection to be used only in the thread that created it, so it is
            // opened here and not by the caller. The inner block ends the life of db before
            // removeDatabase, which expects no copy of the connection to remain.
            QSqlDatabase db = TestDatabase::Connection(nome);
            TMainDatabaseDaThread conexao(nome);
            // An exception that escaped a thread's function would end the whole program; its
            // message is handed back as text and checked after the threads have finished.
            try {
                for (int i = 0; i < n; ++i) {
                    TCadastroEtapa e(0);
                    e.Etapa.Titulo = QStringLiteral("%1 %2").arg(nome).arg(i);
                    e.Etapa.Tipo = QStringLiteral("A");
                    e.Etapa.RespostaObrigatoria = false;
                    // Each option title repeats the station and step number, which lets the query
                    // at the end find an option stored under the wrong step.
                    for (int k = 0; k < 3; ++k) {
                        TOpcaoEtapa o;
                        o.Titulo = QStringLiteral("%1 %2 OPCAO %3").arg(nome).arg(i).arg(k);
                        e.AdicionaOpcao(o);
                    }
                    // Skips i = 3, 7, 11, 15 and 19, so each station saves 15 of its 20 steps. The
                    // abandoned object simply goes out of scope with its three options.
                    if (i % 4 == 3) continue;  // abandoned: nothing written
                    e.Salva();
                }
            } catch (const Exception& ex) {
                erros->append(ex.message());
            }
            db.close();
        }
        // Has to stay outside the block above: while db still exists Qt reports the connection as
        // in use.
        QSqlDatabase::removeDatabase(nome);
    };
    // One list per thread, so no lock is needed; they are read only after both waits.
    QStringList errosA, errosB;
    QThread* a = QThread::create(estacao, QStringLiteral("estacao_a"), 20, &errosA);
    QThread* b = QThread::create(estacao, QStringLiteral("estacao_b"), 20, &errosB);
    a->start();
    b->start();
    // Both waits come before the deletes, because destroying a QThread that is still running
    // aborts the program, and before the lists and tables are read.
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_TRUE(errosA.isEmpty()) << errosA.join("; ").toStdString();
    EXPECT_TRUE(errosB.isEmpty()) << errosB.join("; ").toStdString();
    // 2 stations × 15 saved steps = 30, each with 3 options = 90. An option written for an
    // abandoned step would push the second count above 90.
    EXPECT_EQ(conta(QStringLiteral("etapa")), 30);
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes")), 90);
    // Step titles are stored in upper case, hence the upper() on the option. The blank before
    // OPCAO keeps numbers apart: step "ESTACAO_A 1" does not match "ESTACAO_A 11 OPCAO 0".
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes o JOIN etapa e ON e.id = o.id_etapa"),
                    QStringLiteral("upper(o.titulo) NOT LIKE e.titulo || ' OPCAO %'")),
              0)
        << "an option under another step's key";
}

// Once a step has a key its options are written straight away, but exporta_integracao does not
// follow every change at once: switching an option off waits for Salva, deleting it does not.
TEST_F(Etapas, OpcoesDeEtapaSalvaGravadasNaHoraEExclusoes) {
    TCadastroEtapa e = etapaValida();
    e.Salva();
    e.AdicionaOpcao(observacao("BEM PASSADO"));
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes")), 2) << "written at once under a saved step";
    // The copy keeps the keys for the rest of the test: [0] is BEM PASSADO, [1] is MAL PASSADO,
    // whatever happens to the titles later.
    const QList<TOpcaoEtapa> opcoes = e.Opcoes();
    ASSERT_EQ(opcoes.size(), 2);
    EXPECT_EQ(opcoes[0].Titulo, "BEM PASSADO") << "by title";
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM etapa_opcoes WHERE exporta_integracao AND tipo IS NULL "
                                                  "AND id_registro = '0'")).toInt(),
              2);
    e.AlteraTitulo(opcoes[0].Id, QStringLiteral("AO PONTO"));
    e.SetAtivo(opcoes[1].Id, false);
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes"), QStringLiteral("exporta_integracao")), 2) << "until the save";
    e.Salva();
    // One option was renamed and the other switched off; after the save just one of the two rows
    // has left the export.
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes"), QStringLiteral("NOT exporta_integracao")), 1);
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes"), QStringLiteral("titulo = 'AO PONTO'")), 1);
    e.ExcluiOpcao(opcoes[0].Id);
    // The option still listed is the switched-off one: inactive options stay in the list,
    // soft-deleted ones leave it although their row remains.
    EXPECT_EQ(e.Opcoes().size(), 1);
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes"), QStringLiteral("status = 0 AND NOT exporta_integracao")), 1);
    // This one removes the row itself, so of the two rows only the soft-deleted one is left.
    e.ExcluiOpcaoDoBanco(opcoes[1].Id);
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes")), 1);
}

// The picker computes its rows from the catalogue and from what the step already holds, so the
// test asks for them again after each addition instead of reusing the earlier list.
TEST_F(Etapas, PickerDeOpcionaisEProdutosPorTamanho) {
    TCadastroEtapa e(0);
    const QList<TLinhaPicker> opc = e.LinhasPicker(QStringLiteral("O"));
    ASSERT_EQ(opc.size(), 2) << "active optionals only";
    EXPECT_EQ(opc[0].Titulo, "BACON");
    EXPECT_DOUBLE_EQ(opc[0].ValorEtapa, 4);
    // The price is changed on a copy of the row: the step then charges 2.5, while ValorNormal
    // keeps the optional's own 4.
    QList<TLinhaPicker> marcada{opc[0]};
    marcada[0].ValorEtapa = 2.5;
    EXPECT_EQ(e.AdicionaDoPicker(QStringLiteral("O"), marcada), 1);
    const QList<TLinhaPicker> depois = e.LinhasPicker(QStringLiteral("O"));
    EXPECT_TRUE(depois[0].JaNaEtapa) << "the same optional cannot be added twice";
    EXPECT_DOUBLE_EQ(depois[0].ValorEtapa, 2.5) << "the step's own price";
    // A row flagged JaNaEtapa is passed over and not counted, so the call returns 0 and the step
    // still has one option.
    EXPECT_EQ(e.AdicionaDoPicker(QStringLiteral("O"), depois.mid(0, 1)), 0);
    const TOpcaoEtapa o = e.Opcoes().first();
    EXPECT_EQ(o.Tipo, "O");
    EXPECT_EQ(o.Tamanho, "M");
    EXPECT_EQ(o.IdRegistro, "1");
    EXPECT_EQ(o.MaximoQtde, 1);
    EXPECT_DOUBLE_EQ(o.ValorNormal, 4);

    TCadastroEtapa p(0);
    QStringList titulos;
    // The prices listed are the delivery ones: REFRI shows 6 and 9, not the hall's 5 and 8. Its
    // size M has a delivery price of 7 but no hall price, so it gets no row.
    for (const TLinhaPicker& l : p.LinhasPicker(QStringLiteral("P"))) titulos << l.Titulo + "=" + QString::number(l.ValorNormal);
    // Every product whatever its status; sized ones only in sizes with a hall price.
    EXPECT_EQ(titulos, QStringList({"AGUA=3", "REFRI (" + nomeTamanho("tamanho_p", "Pequena") + ")=6",
                                    "REFRI (" + nomeTamanho("tamanho_g", "Grande") + ")=9", "SUCO ANTIGO=6", "PIZZA CALABRESA=0",
                                    "PIZZA MEIA=40"}));
    // Row 0 is AGUA, rows 1 and 2 are REFRI in P and G; the checks below rely on these positions.
    QList<TLinhaPicker> linhas = p.LinhasPicker(QStringLiteral("P"));
    EXPECT_EQ(p.AdicionaDoPicker(QStringLiteral("P"), {linhas[1]}), 1);
    linhas = p.LinhasPicker(QStringLiteral("P"));
    EXPECT_TRUE(linhas[1].JaNaEtapa);
    EXPECT_TRUE(linhas[2].JaNaEtapa) << "a product in one size is in the step in all";
    EXPECT_FALSE(linhas[0].JaNaEtapa);
    EXPECT_EQ(p.Opcoes().first().Tamanho, "P");
    // Products are referenced by mat_004, here '20', and not by their key 2; optionals by their
    // key, as "1" above.
    EXPECT_EQ(p.Opcoes().first().IdRegistro, "20") << "the product code";
}

TEST_F(Etapas, NavegadorExclusaoSuaveVinculosEPurgas) {
    TCadastroEtapa a = etapaValida("A");
    a.Salva();
    TCadastroEtapa o(0);
    o.Etapa.Titulo = QStringLiteral("adicionais");
    o.Etapa.Tipo = QStringLiteral("O");
    o.Etapa.RespostaObrigatoria = false;
    // Adds both active optionals, BACON and CHEDDAR, which gives the two options counted after the
    // step's deletion.
    o.AdicionaDoPicker(QStringLiteral("O"), o.LinhasPicker(QStringLiteral("O")));
    o.Salva();
    // A step whose options are all gone stays linked but is not listed.
    TestDatabase::Exec(QStringLiteral("INSERT INTO etapa (id, tipo, titulo, status) VALUES (50, 'A', 'SEM OPCOES', 1)"));

    QList<TLinhaEtapa> lista = TConsultaEtapas::Lista();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].TipoTexto, QString::fromUtf8("OBSERVAÇÃO"));
    EXPECT_EQ(lista[1].TipoTexto, "OPCIONAL");
    EXPECT_EQ(lista[1].Opcoes, "BACON, CHEDDAR");
    EXPECT_EQ(TConsultaEtapas::Lista(QStringLiteral("Carne")).size(), 1) << "any case";
    // Used as a pattern, a lone % would match both steps; it has to be escaped to match none.
    EXPECT_EQ(TConsultaEtapas::Lista(QStringLiteral("%")).size(), 0) << "the text is only text";

    // Product 10 already has step a; the link counts only the others.
    // Company 2's product 10 has the first step linked too: it is neither a link nor a place of company 1's.
    TestDatabase::Exec(QStringLiteral("INSERT INTO etapa_produtos (id_etapa, id_produto, ordem, status, id_empresa) VALUES "
                                      "(%1, '10', 1, 1, 1), (%2, '50', 4, 0, 1), (%1, '10', 6, 1, 2)")
                           .arg(a.Etapa.Id)
                           .arg(o.Etapa.Id));
    // Two steps × two products make four pairs. Step a is already on product 10, and the inactive
    // link of step o with product 50 does not count as linked, so three are reported.
    EXPECT_EQ(TConsultaEtapas::VinculaMultiplos({a.Etapa.Id, o.Etapa.Id}, {QStringLiteral("10"), QStringLiteral("50")}), 3);
    EXPECT_EQ(conta(QStringLiteral("etapa_produtos"), QStringLiteral("status = 1 AND id_empresa = 1")), 4);
    // The new link follows the highest place product 10 has in company 1, which is 1. Counting
    // company 2's place 6 would give 7.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT ordem FROM etapa_produtos WHERE id_produto = '10' AND id_etapa = %1 "
                                                  "AND id_empresa = 1")
                                       .arg(o.Etapa.Id)).toInt(),
              2);
    EXPECT_EQ(TConsultaEtapas::VinculaMultiplos({a.Etapa.Id}, {QStringLiteral("10")}), 0);
    const QList<TVinculoEtapa> vinc = TConsultaEtapas::ProdutosVinculados(a.Etapa.Id);
    ASSERT_EQ(vinc.size(), 2);
    EXPECT_EQ(vinc[0].Produto, "AGUA");
    EXPECT_EQ(vinc[1].Produto, "PIZZA CALABRESA");
    TConsultaEtapas::ExcluiVinculo(vinc[0].Id);
    EXPECT_EQ(TConsultaEtapas::ProdutosVinculados(a.Etapa.Id).size(), 1);

    QStringList produtos;
    for (const TProdutoVinculavel& p : TConsultaEtapas::ProdutosParaVincular(QString(), 0)) produtos << p.Produto;
    EXPECT_EQ(produtos, QStringList({"AGUA", "REFRI"})) << "active, not fractional";
    // The text would fit AGUA, but AGUA is in category 2 and the second argument asks for 1; the 0
    // used above leaves the category open.
    EXPECT_EQ(TConsultaEtapas::ProdutosParaVincular(QStringLiteral("ag"), 1).size(), 0);

    // Deleting a step this way keeps its row but takes its options and links out of use with it.
    TConsultaEtapas::ExcluiEtapa(o.Etapa.Id);
    EXPECT_EQ(TConsultaEtapas::Lista().size(), 1);
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes"), QStringLiteral("status = 0 AND NOT exporta_integracao")), 2);
    EXPECT_EQ(conta(QStringLiteral("etapa_produtos"), QStringLiteral("status = 1 AND id_etapa = %1").arg(o.Etapa.Id)), 0);

    // Without the technician code nothing goes.
    const int etapas = conta(QStringLiteral("etapa")), opcoes = conta(QStringLiteral("etapa_opcoes")),
              links = conta(QStringLiteral("etapa_produtos"));
    // The callback answers for the technician code; false must stop the call before it deletes
    // anything, which the three counts taken above confirm.
    EXPECT_FALSE(TConsultaEtapas::LimpaInativas([] { return false; }));
    EXPECT_FALSE(TConsultaEtapas::ExcluiEtapasDoBanco({a.Etapa.Id}, [] { return false; }));
    EXPECT_EQ(conta(QStringLiteral("etapa")), etapas);
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes")), opcoes);
    EXPECT_EQ(conta(QStringLiteral("etapa_produtos")), links);

    // A soft-deleted option of a live step stays; those of the purged step go.
    a.AdicionaOpcao(observacao("REMOVIDA"));
    // Options come by title, so the one deleted is MAL PASSADO, ahead of REMOVIDA. The check below
    // only needs one soft-deleted option under a live step.
    a.ExcluiOpcao(a.Opcoes().first().Id);
    EXPECT_TRUE(TConsultaEtapas::LimpaInativas([] { return true; }));
    EXPECT_EQ(conta(QStringLiteral("etapa"), QStringLiteral("id = %1").arg(o.Etapa.Id)), 0);
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes"), QStringLiteral("id_etapa = %1").arg(o.Etapa.Id)), 0);
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes"), QStringLiteral("id_etapa = %1 AND status = 0").arg(a.Etapa.Id)), 1);
    // Links are purged by their own status, whichever step they belong to, unlike options, which
    // go only with their step.
    EXPECT_EQ(conta(QStringLiteral("etapa_produtos"), QStringLiteral("status = 0")), 0);
    EXPECT_EQ(conta(QStringLiteral("etapa"), QStringLiteral("id = 50")), 1) << "active steps stay";

    // Removes the chosen step although it is active, together with its options and links. The
    // counts have no company filter, so company 2's link to it must be gone as well.
    EXPECT_TRUE(TConsultaEtapas::ExcluiEtapasDoBanco({a.Etapa.Id}, [] { return true; }));
    EXPECT_EQ(conta(QStringLiteral("etapa"), QStringLiteral("id = %1").arg(a.Etapa.Id)), 0);
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes"), QStringLiteral("id_etapa = %1").arg(a.Etapa.Id)), 0);
    EXPECT_EQ(conta(QStringLiteral("etapa_produtos"), QStringLiteral("id_etapa = %1").arg(a.Etapa.Id)), 0);
}

}  // namespace

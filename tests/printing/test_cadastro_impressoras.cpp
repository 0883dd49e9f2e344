/*
 * Checks the printer register against a real database: what saving, seeding, deleting, test
 * printing and product routing leave in the tables and which notices they raise. The tests insert
 * rows directly, so these can stand for what other stations have saved, then call the static
 * methods under test and read the result back with SQL. Notices are recorded by dialogs rather
 * than shown. Station CAIXA01 is the local one throughout, and many checks turn on the difference
 * between its rows and those of others. The ping test runs without the fixture and needs no
 * database.
 */
#include "ServicoFixture.h"

#include "core/uConfigIni.h"
#include "core/uServicosMenu.h"
#include "printing/uCadastroImpressoras.h"
#include "printing/uProdutoImpressora.h"
#include "printing/uTestePing.h"
#include "printing/uTrabalhosImpressao.h"
#include "support/SpoolerFalso.h"

#include <QElapsedTimer>
#include <QSqlQuery>

using namespace zunfo;
using namespace zunfo::test;

namespace {

using Registro = ServicoImpressaoTest;

// Empty when no notice came, which lets a silent save be compared like the others.
QString ultimoAviso(const ScriptedResponder& d) { return d.Modal().isEmpty() ? QString() : d.Modal().last().text; }

QVariantMap novo(const QString& nome, const QVariant& codigo, const QString& impressora = QStringLiteral("Termica"),
                 const QString& porta = QStringLiteral("TCP:10.0.0.5:9100")) {
    QVariantMap r = TCadastroImpressoras::NovoRegistro();
    r[QStringLiteral("nome")] = nome;
    // An invalid QVariant keeps the code that NovoRegistro proposes; QString("") is valid and so
    // clears it.
    if (codigo.isValid()) r[QStringLiteral("codigo")] = codigo;
    r[QStringLiteral("impressora")] = impressora;
    r[QStringLiteral("porta")] = porta;
    return r;
}

}  // namespace

TEST_F(Registro, SavingChecksNameAndCodeAndOnlyWarnsAboutTheMissingPrinterOfTheMode) {
    struct Caso {
        const char* nome;
        QVariant codigo;
        const char* impressora;
        const char* porta;
        bool escpos;
        const char* aviso;  // nullptr: saved silently
        bool grava;
    };
    // The first four rows are refused and leave nothing behind; the last three warn yet still
    // save. The escpos flag decides which field must be filled: impressora when false, porta when
    // true. In the last row both are empty and just the ESCPOS notice is expected.
    const Caso casos[] = {
        {"", 6, "T", "P", true, "Informe o NOME da Impressora !", false},
        {"   ", 6, "T", "P", true, "Informe o NOME da Impressora !", false},
        {"PIZZA", QString(""), "T", "P", true, "Informe o CÓDIGO da Impressora !", false},
        {"PIZZA", 2, "T", "P", true, "Esse CÓDIGO já está em uso para uma Impressora desse Computador !", false},
        {"PIZZA", 3, "T", "P", true, nullptr, true},  // code 3 belongs to another station only
        {"PIZZA", 6, "", "P", false, "Não foi selecionado uma Impressora Gráfica !", true},
        {"PIZZA", 6, "T", "", true, "Não foi selecionado uma Impressora ESCPOS !", true},
        {"PIZZA", 6, "", "", true, "Não foi selecionado uma Impressora ESCPOS !", true},
    };
    for (const Caso& c : casos) {
        // Starting from an empty table keeps a row saved by one case from making the next one's
        // code a duplicate.
        TestDatabase::Truncate({"impressoras"});
        impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao));
        impressora(3, QStringLiteral("BAR"), QStringLiteral("BAR01"));
        dialogs.Clear();
        QVariantMap r = novo(QString::fromUtf8(c.nome), c.codigo, QString::fromUtf8(c.impressora), QString::fromUtf8(c.porta));
        dialogs.AllowNotices();
        const int id = TCadastroImpressoras::Grava(r, c.escpos);
        SCOPED_TRACE(std::string(c.nome) + "/" + c.codigo.toString().toStdString());
        EXPECT_EQ(ultimoAviso(dialogs), c.aviso ? QString::fromUtf8(c.aviso) : QString());
        if (c.aviso) EXPECT_EQ(dialogs.Modal().last().title, "ALERTA");
        EXPECT_EQ(id > 0, c.grava);
        // The seeded rows have other names, so this counts just what the case itself saved.
        EXPECT_EQ(contagem("impressoras", QStringLiteral("computador = 'CAIXA01' AND nome = 'PIZZA'")), c.grava ? 1 : 0);
    }
}

TEST_F(Registro, ANewCodeIsCopiedToEveryOtherStationThatLacksIt) {
    // B lacks code 6 and C already has it under another name, so the save should reach B and leave
    // C alone.
    impressora(1, QStringLiteral("BALCAO"), QString::fromLatin1(kEstacao));
    impressora(1, QStringLiteral("BALCAO"), QStringLiteral("B"));
    impressora(1, QStringLiteral("BALCAO"), QStringLiteral("C"));
    impressora(6, QStringLiteral("JA TEM"), QStringLiteral("C"), QStringLiteral("USB:c"));
    const int usb = impressora(4, QStringLiteral("USB"), QStringLiteral("B"), QStringLiteral("USB:b"));

    QVariantMap r = novo(QStringLiteral("pizza"), 6, QStringLiteral("Termica"), QStringLiteral("TCP:10.0.0.5:9100"));
    // A redirection points to a row by id, here one on another station.
    r[QStringLiteral("redirecionada")] = usb;
    r[QStringLiteral("colunas")] = 42;
    // An empty text must reach the column as NULL, read back below.
    r[QStringLiteral("pular_linha_inicio")] = QString();
    const int id = TCadastroImpressoras::Grava(r, true);
    ASSERT_GT(id, 0);
    // Grava puts the new id into r, and that turns the second save below into an edit.
    EXPECT_EQ(r.value("id").toInt(), id);
    EXPECT_EQ(valor(QStringLiteral("SELECT nome || '/' || computador || '/' || redirecionada || '/' || colunas || '/' || "
                                   "(pular_linha_inicio IS NULL) FROM impressoras WHERE id = %1").arg(id)).toString(),
              "PIZZA/CAIXA01/" + QString::number(usb) + "/42/true");

    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT computador, nome, impressora, porta, redirecionada, colunas, fila_status FROM impressoras "
                       "WHERE codigo = 6 ORDER BY computador"));
    QStringList linhas;
    while (q.next())
        linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                              q.value(4).toString(), q.value(5).toString(), q.value(6).toString()}
                      .join('|');
    // B's copy takes name, port and columns from the saved row, but its printer name is blank and
    // its redirection -1. C keeps its own row with the default 48 columns.
    EXPECT_EQ(linhas, (QStringList{"B|PIZZA||TCP:10.0.0.5:9100|-1|42|LIVRE", "C|JA TEM||USB:c|-1|48|LIVRE",
                                   "CAIXA01|PIZZA|Termica|TCP:10.0.0.5:9100|" + QString::number(usb) + "|42|LIVRE"}));

    // Editing keeps the row where it is and copies nothing.
    r[QStringLiteral("nome")] = QStringLiteral("PIZZARIA");
    EXPECT_EQ(TCadastroImpressoras::Grava(r, true), id);
    EXPECT_EQ(contagem("impressoras", "codigo = 6"), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT nome FROM impressoras WHERE id = %1").arg(id)).toString(), "PIZZARIA");
}

TEST_F(Registro, AProposedCodeTakenMeanwhileByAnotherStationMovesToTheNextFreeOne) {
    impressora(1, QStringLiteral("CAIXA"), QString::fromLatin1(kEstacao));
    QVariantMap r = novo(QStringLiteral("SUSHI"), QVariant());
    ASSERT_EQ(r.value("codigo").toInt(), 2);
    impressora(2, QStringLiteral("PIZZA"), QStringLiteral("OUTRO"));  // the other station saved first
    // The third argument marks the code as a mere proposal that may move on. Without it, a code
    // used just by another station is kept, as code 3 is in the first test.
    const int id = TCadastroImpressoras::Grava(r, true, true);
    ASSERT_GT(id, 0);
    EXPECT_EQ(r.value("codigo").toInt(), 3);
    // The saved row and its copy share the new code 3; PIZZA under 2 is untouched.
    EXPECT_EQ(valor("SELECT string_agg(computador || ':' || codigo || ':' || nome, ',' ORDER BY computador, codigo) "
                    "FROM impressoras WHERE codigo > 1")
                  .toString(),
              "CAIXA01:3:SUSHI,OUTRO:2:PIZZA,OUTRO:3:SUSHI");
}

TEST_F(Registro, OnlyUsbPrintersAreOfferedForRedirection) {
    impressora(1, QStringLiteral("COZINHA"), QStringLiteral("B"), QStringLiteral("usb:Epson TM-T20"));
    impressora(2, QStringLiteral("BAR"), QStringLiteral("A"), QStringLiteral("USB:Elgin i9"));
    impressora(3, QStringLiteral("REDE"), QStringLiteral("A"), QStringLiteral("TCP:10.0.0.2:9100"));
    // The port must begin with USB:, in upper or lower case; this one has USB later on and is left
    // out.
    impressora(4, QStringLiteral("FILA"), QStringLiteral("A"), QStringLiteral("RAW:USB"));
    const QList<TOpcaoLista> l = TCadastroImpressoras::ListaRedirecionamento();
    ASSERT_EQ(l.size(), 3);
    // -1 stands for no redirection and comes first; the rest follow in neither code nor insertion
    // order.
    EXPECT_EQ(l[0], (TOpcaoLista{"NENHUMA", -1}));
    EXPECT_EQ(l[1], (TOpcaoLista{"BAR - A", 2}));
    EXPECT_EQ(l[2], (TOpcaoLista{"COZINHA - B", 1}));
}

TEST_F(Registro, StartUpSeedsAFreshStationAdoptsOrphansAndLeavesAStationWithRowsAlone) {
    // The name under this key must turn up in the seeded COZINHA row, code 2.
    TServicosMenu::GravaString(QStringLiteral("CAMIMPCOZINHA"), QStringLiteral("Termica Cozinha"));
    impressora(3, QStringLiteral("BAR"), QStringLiteral("OUTRO"));  // another station's rows do not count
    EXPECT_EQ(TTrabalhosImpressao::doAjustaImpressora(QString::fromLatin1(kEstacao)), QString());
    EXPECT_TRUE(dialogs.Modal().isEmpty()) << ultimoAviso(dialogs).toStdString();
    // string_agg passes over NULL, so COALESCE keeps a row without a printer name in the result
    // instead of hiding it.
    EXPECT_EQ(valor("SELECT string_agg(codigo || ' ' || nome || ' ' || COALESCE(impressora, '') || ' ' || bobina, ',' "
                    "ORDER BY codigo) FROM impressoras WHERE computador = 'CAIXA01' AND codigo <= 5")
                  .toString(),
              QString::fromUtf8("0 CAIXA  80,1 BALCÃO  80,2 COZINHA Termica Cozinha 80,3 BAR  80,4 EXTRA  80,5 DELIVERY  80"));
    // The fallback x would show that the seeding had not written the key.
    EXPECT_EQ(TConfigIni::LeString("IMPRESSAO", "CAIXA", "x"), "0");
    // The schema's own defaults for what the seeding leaves out.
    EXPECT_EQ(valor("SELECT min(redirecionada) || '/' || max(redirecionada) || '/' || min(fila_status) || '/' || "
                    "max(fila_status) FROM impressoras WHERE computador = 'CAIXA01'")
                  .toString(),
              "-1/-1/LIVRE/LIVRE");

    // A second start inserts nothing.
    TestDatabase::Exec("UPDATE impressoras SET nome = 'X' WHERE codigo = 0");
    TTrabalhosImpressao::doAjustaImpressora(QString::fromLatin1(kEstacao));
    EXPECT_EQ(contagem("impressoras", "computador = 'CAIXA01'"), 6);
}

TEST_F(Registro, OrphansAreAdoptedByTheFirstStationToStart) {
    // Both NULL and an empty station count as orphaned. Code 8 comes twice to check that a station
    // does not end up with it in duplicate.
    TestDatabase::Exec("INSERT INTO impressoras (codigo, nome, computador) VALUES (7, 'VELHA', NULL), (8, 'A', ''), "
                       "(8, 'B', NULL), (9, 'C', 'OUTRO')");
    TTrabalhosImpressao::doAjustaImpressora(QString::fromLatin1(kEstacao));
    // No codes 0 to 5 appear: adopted rows count as the station's own, so it is not seeded.
    EXPECT_EQ(valor("SELECT string_agg(codigo || nome, ',' ORDER BY codigo, nome) FROM impressoras WHERE computador = "
                    "'CAIXA01'")
                  .toString(),
              "7VELHA,8A");
    // The second code 8 stays without a station.
    EXPECT_EQ(contagem("impressoras", "COALESCE(computador, '') = ''"), 1);
}

TEST_F(Registro, TestsRunOnlyOnTheOwningStationAndAGraphicTestNeedsAPrinter) {
    impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao));
    dialogs.AllowNotices();
    EXPECT_FALSE(TCadastroImpressoras::PodeTestar(QStringLiteral("OUTRO")));
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.Modal()[0].title, "ERRO");
    EXPECT_EQ(dialogs.Modal()[0].text, "Esse teste deve ser enviado pelo computador selecionado !");
    EXPECT_TRUE(TCadastroImpressoras::PodeTestar(QString::fromLatin1(kEstacao)));

    dialogs.Clear();
    // false asks for the graphic test, which needs the impressora column; the fixture leaves it
    // empty.
    TCadastroImpressoras::TestaLinha(2, QString::fromLatin1(kEstacao), false);
    EXPECT_EQ(ultimoAviso(dialogs), "Não possui impressora configurada no Windows !");

    // The ESC/POS test page goes to the print queue; a code this station lacks says why not.
    dialogs.Clear();
    TCadastroImpressoras::TestaLinha(2, QString::fromLatin1(kEstacao), true);
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    EXPECT_EQ(valor("SELECT descricao || '/' || impressora FROM fila_impressao").toString(), QStringLiteral("IMPRESSÃO TESTE/2"));
    TCadastroImpressoras::TestaLinha(9, QString::fromLatin1(kEstacao), true);
    ASSERT_FALSE(dialogs.Modal().isEmpty());
    EXPECT_EQ(dialogs.Modal().last().title, "ERRO DE IMPRESSÃO");
    EXPECT_EQ(ultimoAviso(dialogs), QStringLiteral("[DoImprimeTeste] [DoConsultaImpressora] Impressora código \"9\" não encontrada !"));

    // The graphic page of an unknown printer reports the engine's refusal.
    dialogs.Clear();
    TCadastroImpressoras::testaImpressora(QStringLiteral("FILA_QUE_NAO_EXISTE"), QStringLiteral("COZINHA"));
    EXPECT_EQ(dialogs.Modal().last().title, "ERRO");
}

TEST_F(Registro, TheGridWritesOnlyItsCellsAndChecksTheirRules) {
    const int id = impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao));
    struct Caso {
        const char* coluna;
        QVariant valor;
        const char* erro;
    };
    // Codes run from 0 to 20 and attempts start at 1, so these entries lie just outside their
    // limits; the last one is of the wrong type.
    const Caso recusas[] = {
        {"codigo", 21, "O código da impressora deve estar entre 0 e 20."},
        {"codigo", -1, "O código da impressora deve estar entre 0 e 20."},
        {"maximo_tentativas", 0, "O máximo de tentativas deve ser pelo menos 1."},
        {"emite_beep", 2, "Emite beep aceita somente 0 ou 1."},
        {"espaco_linhas", "x", "O valor \"x\" de espaco_linhas não é um número inteiro."},
    };
    for (const Caso& c : recusas)
        EXPECT_EQ(MensagemDe([&] { TCadastroImpressoras::GravaLinha(id, {{QLatin1String(c.coluna), c.valor}}); }),
                  QString::fromUtf8(c.erro));
    // 20 is the highest code allowed. The name is stored in capitals, while colunas and
    // fila_status are not cells of the grid: they are ignored without an error and keep 48 and
    // LIVRE.
    TCadastroImpressoras::GravaLinha(id, {{"codigo", 20}, {"nome", "bar"}, {"colunas", 10}, {"fila_status", "PROCESSANDO"}});
    EXPECT_EQ(valor(QStringLiteral("SELECT codigo || nome || colunas || fila_status FROM impressoras WHERE id = %1").arg(id))
                  .toString(),
              "20BAR48LIVRE");

    impressora(3, QStringLiteral("BAR"), QStringLiteral("OUTRO"));
    TCadastroImpressoras::ExcluiComputador(QStringLiteral("OUTRO"));
    EXPECT_EQ(contagem("impressoras"), 1);
    TCadastroImpressoras::Exclui(id);
    EXPECT_EQ(contagem("impressoras"), 0);
}

TEST(TestePing, OnlyAddressLiteralsAreProbedAndLoopbackAnswers) {
    // Outer spaces are allowed and IPv6 counts, but host names are refused, as is an address
    // followed by shell text or with a part above 255.
    const std::pair<const char*, bool> enderecos[] = {
        {"127.0.0.1", true},  {" 10.0.0.20 ", true}, {"::1", true},          {"fe80::1", true},
        {"", false},          {"localhost", false},  {"127.0.0.1; rm -rf x", false}, {"10.0.0.1 && ls", false},
        {"$(reboot)", false}, {"300.1.1.1", false},
    };
    for (const auto& [e, valido] : enderecos) EXPECT_EQ(TTestePing::EnderecoValido(QString::fromUtf8(e)), valido) << e;

    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(TTestePing::doPing(QStringLiteral("127.0.0.1; rm -rf x"), 2));
    EXPECT_LT(t.elapsed(), 500) << "nothing is sent for an invalid address";
    EXPECT_TRUE(TTestePing::doPing(QStringLiteral("127.0.0.1"), 2));
}

TEST_F(Registro, RoutingAssignsTheFilteredProductsAndWritesThemAllOrNone) {
    TestDatabase::Truncate({"materiais", "categoria", "unidades"});
    TestDatabase::Exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (1, 1, 'UNIDADE', 'UN')");
    TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (1, 1, 'PIZZAS'), (2, 1, 'BEBIDAS'), "
                       "(3, 2, 'OUTRA EMPRESA')");
    // Product 4 belongs to company 2 but shares category 1, so a filter by category alone would
    // wrongly include it.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, uni_001, cat_001, mat_021) VALUES "
                       "(1, 1, 'PIZZA CALABRESA', '1', 1, 1, 2), (2, 1, 'AGUA', '2', 1, 2, 3), "
                       "(3, 1, 'PIZZA ATUM', '3', 1, 1, 2), (4, 2, 'DE OUTRA', '4', 1, 1, 2)");
    impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao));
    impressora(3, QStringLiteral("BAR"), QStringLiteral("OUTRO"));
    // The same code at two stations with different names gives two entries in the grid. This name
    // is cut there: the label has 30 characters, four for "3 - " and 26 of the name.
    impressora(3, QStringLiteral("BAR E COPA DO SEGUNDO ANDAR DA CASA"), QStringLiteral("TERCEIRO"));

    const QList<TOpcaoLista> grade = TProdutoImpressora::OpcoesGrade();
    EXPECT_EQ(grade, (QList<TOpcaoLista>{{"-1 - NENHUMA", -1}, {"2 - COZINHA", 2}, {"3 - BAR", 3},
                                         {"3 - BAR E COPA DO SEGUNDO ANDA", 3}}));
    // For changing the whole list, just the local station's printers are offered.
    EXPECT_EQ(TProdutoImpressora::OpcoesAlterarTodos(), (QList<TOpcaoLista>{{"-1 - NENHUMA", -1}, {"2 - COZINHA", 2}}));
    const QList<TOpcaoLista> categorias = TProdutoImpressora::Categorias(1);
    ASSERT_EQ(categorias.size(), 3);
    EXPECT_EQ(categorias[0].texto, "(TODAS)");
    // An invalid value means no filter; Carrega takes it the same way below.
    EXPECT_FALSE(categorias[0].valor.isValid());
    EXPECT_EQ(categorias[1], (TOpcaoLista{"BEBIDAS", 2}));

    QList<TProdutoImpressoraLinha> pizzas = TProdutoImpressora::Carrega(1, 1);
    // Ordered by name: ATUM, product 3, comes before CALABRESA, product 1.
    ASSERT_EQ(pizzas.size(), 2);
    EXPECT_EQ(pizzas[0].mat_003, "PIZZA ATUM");
    EXPECT_EQ(pizzas[0].cat_002, "PIZZAS");
    // Changes the list in memory; nothing reaches the table until Grava.
    TProdutoImpressora::AlteraTodos(pizzas, -1);
    TProdutoImpressora::Grava(1, pizzas);
    // Products 1 and 3 were in the list and lose their printer; 2 is in another category and 4 in
    // another company.
    EXPECT_EQ(valor("SELECT string_agg(mat_001 || ':' || mat_021, ',' ORDER BY emp_001, mat_001) FROM materiais").toString(),
              "1:-1,2:3,3:-1,4:2");
    EXPECT_EQ(TProdutoImpressora::Carrega(1, QVariant()).size(), 3);

    // A failing update leaves every product as it was.
    TestDatabase::Exec("ALTER TABLE materiais ADD CONSTRAINT chk_teste_rota CHECK (mat_021 <> 99)");
    QList<TProdutoImpressoraLinha> todas = TProdutoImpressora::Carrega(1, QVariant());
    TProdutoImpressora::AlteraTodos(todas, 2);
    // With the bad value in the last line, the lines before it are valid by themselves and must
    // still not be kept.
    todas.last().mat_021 = 99;
    const QString erro = MensagemDe([&] { TProdutoImpressora::Grava(1, todas); });
    // Dropped before the checks, so the schema is restored whatever they find.
    TestDatabase::Exec("ALTER TABLE materiais DROP CONSTRAINT chk_teste_rota");
    EXPECT_TRUE(erro.contains("chk_teste_rota")) << erro.toStdString();
    EXPECT_EQ(valor("SELECT string_agg(mat_001 || ':' || mat_021, ',' ORDER BY emp_001, mat_001) FROM materiais").toString(),
              "1:-1,2:3,3:-1,4:2");
}

TEST_F(Registro, TheGraphicTestPageGoesToTheChosenQueueAsOneJob) {
    SpoolerFalso spooler({QStringLiteral("Termica_Cozinha")}, QStringLiteral("Termica_Cozinha"));
    TCadastroImpressoras::testaImpressora(QStringLiteral("Termica_Cozinha"), QStringLiteral("COZINHA"));
    EXPECT_TRUE(dialogs.Modal().isEmpty()) << ultimoAviso(dialogs).toStdString();
    // Waits until one job has arrived; the count after it shows that there was no second one.
    ASSERT_TRUE(spooler.EsperarTrabalhos(1));
    const QList<SpoolerFalso::Trabalho> t = spooler.Trabalhos();
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].fila, "Termica_Cozinha");
    EXPECT_TRUE(t[0].dados.startsWith("%PDF")) << t[0].formato.toStdString();
}

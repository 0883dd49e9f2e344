// The NF-e console: its search with every option, the legend's filters, the enabling of the
// actions by state, internet and deadline, and the row operations (delete, clone, save XML,
// TXT and the spreadsheet export), through the engine and through the screen's widgets.
#include "DANFETeste.h"
#include "NFeFixture.h"

#include "core/Classe.Dialog.Message.h"
#include "core/uClock.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/nfe55/forms/uConsultarNFe.h"
#include "fiscal/nfe55/uConsultaNFe.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Drives the console engine and its screen against notes stored in the test database. A case
// stores notes, opens a console with the callbacks of `acoes()`, searches, picks a row by its
// index in `ids()` and runs an operation. It then checks the dialogs, the database rows and the
// file requests that the callbacks recorded. The callbacks read the fixture's fields when they are
// called, so a case sets `arquivo` or `cancelamentoAceito` before the operation that uses them.
// The state filter is shared by all consoles of the process, which is why it is reset around each
// test.
class ConsoleNFe : public NFeTest {
protected:
    void SetUp() override {
        NFeTest::SetUp();
        // The filter belongs to the class, not to a console, so one left set would hide rows from
        // the next test's searches.
        TConsultaNFe::FiltroSituacaoAtivo().reset();
    }
    void TearDown() override {
        // Needed because a case can end with a filter still on: the legend case finishes with
        // "Timeout" active.
        TConsultaNFe::FiltroSituacaoAtivo().reset();
        NFeTest::TearDown();
    }
    // A note of the station's environment (1) in that state, issued at that moment.
    int notaEm(const QString& situacao, const QString& destinatario = QStringLiteral("CLIENTE"),
               const QDateTime& emissao = QDateTime::currentDateTime().addSecs(-60), int ambiente = 1) {
        // The lambda stores its values over the header defaults of `nota()`. The default issue
        // time is evaluated on each call, one minute before now, so notes created one after the
        // other carry non-decreasing times.
        const int id = nota([&](QVariantMap& v) {
            v[QStringLiteral("situacao")] = situacao;
            v[QStringLiteral("razao_nome_destinatario")] = destinatario;
            v[QStringLiteral("dthr_emissao")] = emissao;
            v[QStringLiteral("ambiente")] = ambiente;
        });
        return id;
    }
    static int numero(int id) { return conta(QStringLiteral("SELECT numero FROM nfe WHERE id = %1").arg(id)); }
    // Keeps the order of the list, so the position of an id here is also the row index that
    // `Posiciona` takes. Comparing the result with an expected list therefore checks the order as
    // well as the contents.
    static QList<int> ids(const TConsultaNFe& c) {
        QList<int> r;
        for (const QVariantMap& l : c.Linhas) r << l.value(QStringLiteral("id")).toInt();
        return r;
    }
    // Both callbacks capture the fixture and look at its fields at call time. One console can thus
    // be told to save to a second path, or have a cancellation refused and then accepted, without
    // being rebuilt.
    TAcoesConsultaNFe acoes() {
        TAcoesConsultaNFe a;
        a.PedeArquivo = [this](const TPedidoArquivoNFe& p) {
            pedidos << p;
            return arquivo;
        };
        a.AbreCancelamento = [this] {
            ++cancelamentos;
            return cancelamentoAceito;
        };
        return a;
    }
    // Path returned to the next file request; it stays empty until a case sets it.
    QString arquivo;
    // Requests in the order they came, kept so that a case can check the proposed name and title,
    // or that nothing was asked.
    QList<TPedidoArquivoNFe> pedidos;
    // Counts how often the cancellation step was opened, whatever it answered.
    int cancelamentos = 0;
    // What the cancellation step reports back: true stands for a cancellation that went through.
    bool cancelamentoAceito = false;
};

}  // namespace

// The expected lists put the last created note first, not the last issued: "MARTA ANTIGA" was
// issued three days ago but created after the other "MAR" notes, so it leads that result. A search
// by recipient text reaches past days, while an empty text stays within today.
TEST_F(ConsoleNFe, EachSearchOptionFindsOnlyItsRowsNewestFirst) {
    const QDateTime hoje = QDateTime::currentDateTime().addSecs(-60);
    const QDate d0 = QDate::currentDate();
    const int maria = notaEm(QStringLiteral("Em Digitação"), QStringLiteral("MARIA D'ABREU"));
    const int marques = notaEm(QStringLiteral("Autorizada"), QStringLiteral("JOSE MARQUES"));
    const int cem = notaEm(QStringLiteral("Em Digitação"), QStringLiteral("BAR 100% LTDA"));
    // One second before today begins: it must stay out of the empty-text search for today and
    // still fall inside a range whose first day is yesterday.
    const int ontem = notaEm(QStringLiteral("Autorizada"), QStringLiteral("MARCOS ONTEM"), QDateTime(d0.addDays(-1), QTime(23, 59, 59)));
    // The first instant of its day, so the single-day case fails if the lower bound of the range
    // is exclusive.
    const int antiga = notaEm(QStringLiteral("Autorizada"), QStringLiteral("MARTA ANTIGA"), QDateTime(d0.addDays(-3), QTime(0, 0)));
    // Matches "MAR" like the others but sits in environment 0, so it would show up in their
    // results if the environment were not part of the search.
    const int producao = notaEm(QStringLiteral("Autorizada"), QStringLiteral("MARIO PRODUCAO"), hoje, 0);
    // The key case searches characters 3 to 36 of this key with punctuation put after the fourth
    // of them. It finds the note only if the punctuation is dropped and a fragment from the middle
    // of the key is enough.
    const QString chaveMaria = linha(maria).value(QStringLiteral("chave_acesso")).toString();
    using O = TOpcaoPesquisaNFe;
    struct Caso {
        const char* nome;
        O opcao;
        QString texto;
        QDate de, ate;
        int ambiente;
        QList<int> esperado;
    };
    // The number option drops non-digits, so the number followed by "A" still finds its note. With
    // "ABC" no digit is left and the five notes of environment 1 come back, past days included.
    // The long run of nines exceeds a 64-bit integer and must give an empty list instead of an
    // error. The date option takes no notice of the text.
    const QList<Caso> casos{
        {"empty text lists today's notes", O::Cliente, QString(), {}, {}, 1, {cem, marques, maria}},
        {"recipient contains", O::Cliente, QStringLiteral("MAR"), {}, {}, 1, {antiga, ontem, marques, maria}},
        {"a quote is data", O::Cliente, QStringLiteral("D'ABREU"), {}, {}, 1, {maria}},
        {"a percent sign is data", O::Cliente, QStringLiteral("100%"), {}, {}, 1, {cem}},
        {"an injection attempt finds nothing", O::Cliente, QStringLiteral("X' OR '1'='1"), {}, {}, 1, {}},
        {"number keeps digits", O::Numero, QString::number(numero(marques)) + QStringLiteral("A"), {}, {}, 1, {marques}},
        {"number without digits lists the environment", O::Numero, QStringLiteral("ABC"), {}, {}, 1,
         {antiga, ontem, cem, marques, maria}},
        {"number too long for a number finds nothing", O::Numero, QStringLiteral("99999999999999999999999"), {}, {}, 1, {}},
        {"key with punctuation", O::Chave, chaveMaria.mid(3, 4) + QStringLiteral(" .-/") + chaveMaria.mid(7, 30), {}, {}, 1, {maria}},
        {"dates include both days", O::DataEmissao, QStringLiteral("IGNORED"), d0.addDays(-1), d0, 1,
         {ontem, cem, marques, maria}},
        {"a single past day", O::DataEmissao, QString(), d0.addDays(-3), d0.addDays(-3), 1, {antiga}},
        {"other environment", O::Cliente, QStringLiteral("MAR"), {}, {}, 0, {producao}},
    };
    // One console serves the whole table, so the loop sets all five filter fields each time; a
    // field left out would keep the previous case's value.
    TConsultaNFe c(*estacao, acoes());
    for (const Caso& k : casos) {
        c.Filtro.Opcao = k.opcao;
        c.Filtro.Texto = k.texto;
        c.Filtro.DataInicial = k.de;
        c.Filtro.DataFinal = k.ate;
        c.Filtro.Ambiente = k.ambiente;
        c.Pesquisar();
        EXPECT_EQ(ids(c), k.esperado) << k.nome;
    }
    // The counter follows the last search run, the one in environment 0 that lists a single note.
    EXPECT_EQ(c.TextoRegistros(), QStringLiteral("Registros Encontrados .: 1"));
}

TEST_F(ConsoleNFe, EachLegendEntryFiltersItsOwnStateAndTheFilterStaysForTheRun) {
    QMap<QString, int> porEstado;
    for (const char* s : {"Em Digitação", "Autorizada", "Denegada", "Cancelada", "Timeout", "Duplicada"})
        porEstado[QString::fromUtf8(s)] = notaEm(QString::fromUtf8(s));
    TConsultaNFe c(*estacao, acoes());
    c.Pesquisar();
    ASSERT_EQ(c.Linhas.size(), 6u);
    // No search is called here: choosing a state refreshes the list by itself. Each choice
    // replaces the one before; if they were combined, the second state would already give an empty
    // list.
    for (auto it = porEstado.cbegin(); it != porEstado.cend(); ++it) {
        c.FiltroSituacao(it.key());
        EXPECT_EQ(ids(c), QList<int>{it.value()}) << it.key().toStdString();
        EXPECT_EQ(c.TextoRegistros(), QStringLiteral("Registros Encontrados .: 1"));
    }
    // The last one ("Timeout") stays through a search and a new console of the same run.
    c.FiltroSituacao(QStringLiteral("Timeout"));
    // The map iterates in key order, so the loop also ended on "Timeout" and the state has now
    // been chosen twice in a row. The filter must still be on, which rules out a second choice
    // switching it off.
    c.Pesquisar();
    EXPECT_EQ(ids(c), QList<int>{porEstado.value(QStringLiteral("Timeout"))});
    // This console never chose a state, yet its first search is filtered, because the filter is
    // shared between consoles.
    TConsultaNFe outra(*estacao, acoes());
    outra.Pesquisar();
    EXPECT_EQ(ids(outra), QList<int>{porEstado.value(QStringLiteral("Timeout"))});
}

TEST_F(ConsoleNFe, TheScreenEnablesTheActionsOfEachStateAsTheTableSays) {
    // Columns: empty list, Em Digitação, Denegada, Autorizada, Cancelada, Timeout, Duplicada.
    const QStringList estados{QString(), QStringLiteral("Em Digitação"), QStringLiteral("Denegada"), QStringLiteral("Autorizada"),
                              QStringLiteral("Cancelada"), QStringLiteral("Timeout"), QStringLiteral("Duplicada")};
    // Each string has one digit per entry of `estados`, and '1' means enabled. For example
    // "0110011" enables actValidarNFe for Em Digitação, Denegada, Timeout and Duplicada, and
    // disables it for the empty list, Autorizada and Cancelada. A new state needs a digit in every
    // string.
    const QMap<QString, QString> tabela{
        {QStringLiteral("actNovaNFe"), QStringLiteral("1111111")},
        {QStringLiteral("actEditarNFe"), QStringLiteral("0110000")},
        {QStringLiteral("actExcluirNFe"), QStringLiteral("0110000")},
        {QStringLiteral("actEnviarNFe"), QStringLiteral("0110000")},
        {QStringLiteral("actCancelarNFe"), QStringLiteral("0001000")},
        {QStringLiteral("actClonarNFe"), QStringLiteral("0111111")},
        {QStringLiteral("actVisualizarNFe"), QStringLiteral("0101111")},
        {QStringLiteral("actImprimirNFe"), QStringLiteral("0001011")},
        {QStringLiteral("actImprimirCartaCorrecao"), QStringLiteral("0001000")},
        {QStringLiteral("actSalvarXML"), QStringLiteral("0101011")},
        {QStringLiteral("actExportarTXT"), QStringLiteral("0111111")},
        {QStringLiteral("actEnviarNFeEmail"), QStringLiteral("0001000")},
        {QStringLiteral("actValidarNFe"), QStringLiteral("0110011")},
        {QStringLiteral("actConsultarStatusNFe"), QStringLiteral("0001111")},
        {QStringLiteral("actConsultarStatusSEFAZ"), QStringLiteral("1111111")},
        {QStringLiteral("actCartaCorrecao"), QStringLiteral("0001000")},
        {QStringLiteral("actInutilizarNumeracao"), QStringLiteral("1111111")},
        {QStringLiteral("actConsultarNFeDuplicada"), QStringLiteral("0100011")},
        {QStringLiteral("actConsultarNFeTimeout"), QStringLiteral("0000011")},
        {QStringLiteral("actConfiguracoes"), QStringLiteral("1111111")},
        {QStringLiteral("actRelatorioNotas"), QStringLiteral("1111111")},
        {QStringLiteral("actValidarSite"), QStringLiteral("1111111")},
        {QStringLiteral("actSair"), QStringLiteral("1111111")},
    };
    // Starts at 1 because column 0 is the empty list, which has no note to store and is checked at
    // the end.
    for (int col = 1; col < estados.size(); ++col) {
        // Leaves one note in the table, so the row the screen opens on is the one in the state
        // under test.
        TestDatabase::Exec(QStringLiteral("DELETE FROM nfe"));
        notaEm(estados.at(col));
        TfrmConsultarNFe f(nullptr, estacao.get(), acoes());
        // The global accessor gives the open screen. Each pass destroys its screen at the end of
        // the loop body, so after the loop the accessor must give null again.
        ASSERT_EQ(frmConsultarNFe(), &f);
        ASSERT_EQ(f.grdNFe->rowCount(), 1);
        for (auto it = tabela.cbegin(); it != tabela.cend(); ++it) {
            auto* a = f.findChild<QAction*>(it.key());
            ASSERT_NE(a, nullptr) << it.key().toStdString();
            EXPECT_EQ(a->isEnabled(), it.value().at(col) == QLatin1Char('1'))
                << it.key().toStdString() << " in " << estados.at(col).toStdString();
        }
        // A state no column names keeps what the last one enabled.
        const THabilitacaoNFe antes = f.Console().Habilitacao;
        // "EPEC" has no column in the table. The function must hand back the enabling it was
        // given, so the result is compared with the one left by the state of this pass.
        QVariantMap epec{{QStringLiteral("situacao"), QStringLiteral("EPEC")}};
        EXPECT_EQ(TConsultaNFe::Habilita(&epec, true, antes), antes);
    }
    EXPECT_EQ(frmConsultarNFe(), nullptr);

    // Today without notes: the empty list and the counter, every action still enabled; once
    // something runs the enabling over the open empty list, the table's first column.
    TestDatabase::Exec(QStringLiteral("DELETE FROM nfe"));
    TfrmConsultarNFe vazio(nullptr, estacao.get(), acoes());
    EXPECT_EQ(vazio.grdNFe->rowCount(), 0);
    // The window has not been shown yet, so `isVisible` would be false for any child. `isHidden`
    // tells whether the label itself was hidden.
    EXPECT_FALSE(vazio.lblVazio->isHidden());
    EXPECT_EQ(vazio.lblVazio->text(), QStringLiteral("Nenhuma Nota Fiscal encontrada"));
    // The text was placed before the window had its size: once shown it covers the rows area
    // below the header, whatever size the window takes.
    for (const QSize tamanho : {QSize(1000, 600), QSize(1300, 700)}) {
        vazio.resize(tamanho);
        vazio.show();
        // Delivers the pending show, resize and layout events; without it the geometry compared
        // next could still be that of the previous size.
        QCoreApplication::processEvents();
        EXPECT_EQ(vazio.lblVazio->geometry(), vazio.grdNFe->viewport()->rect());
        EXPECT_GT(vazio.grdNFe->viewport()->height(), 100);
    }
    vazio.hide();
    EXPECT_EQ(vazio.lblRegistros->text(), QStringLiteral("Registros Encontrados .: 0"));
    for (auto it = tabela.cbegin(); it != tabela.cend(); ++it) EXPECT_TRUE(vazio.findChild<QAction*>(it.key())->isEnabled());
    // Opening on an empty list left the actions enabled, as just checked. This call applies the
    // rule for no current row, so only the actions with '1' in column 0 stay enabled.
    vazio.StatusBotoes();
    for (auto it = tabela.cbegin(); it != tabela.cend(); ++it)
        EXPECT_EQ(vazio.findChild<QAction*>(it.key())->isEnabled(), it.value().at(0) == QLatin1Char('1')) << it.key().toStdString();
}

TEST_F(ConsoleNFe, ActionsThatNeedInternetRefuseWithoutItAndTheDeadlineAsksFrom24Hours) {
    const int id = notaEm(QStringLiteral("Autorizada"));
    TConsultaNFe c(*estacao, acoes());
    c.Pesquisar();
    estacao->Internet = false;
    // Both actions must stop at one alert. The dialogs are cleared on each pass so that the count
    // belongs to a single action.
    for (TAcaoNFe a : {TAcaoNFe::CancelarNFe, TAcaoNFe::ConsultarStatusNFe}) {
        dialogs.Clear();
        c.Executa(a);
        ASSERT_EQ(dialogs.Modal().size(), 1);
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Você não possui conexão com a internet !"));
    }
    EXPECT_EQ(cancelamentos, 0);
    estacao->Internet = true;

    struct Caso {
        qint64 minutos;
        bool pergunta;
        int resposta;  // 1 "&Sim", 2 "&Não"
        int abertas;
    };
    // The limit is inclusive. At 23 h 59 min the cancellation opens without a question; at exactly
    // 24 h the question comes and "no" keeps it closed; at 30 h "yes" opens it.
    const QList<Caso> casos{{23 * 60 + 59, false, 0, 1}, {24 * 60, true, 2, 0}, {30 * 60, true, 1, 1}};
    for (const Caso& k : casos) {
        // The deadline runs from the receipt time, not from the issue time, which stays one minute
        // before the test. The time spent running only adds to the elapsed time, so the 24 h case
        // cannot slip under the limit, and the 23 h 59 min case has a minute to spare.
        TestDatabase::Exec(QStringLiteral("UPDATE nfe SET dhrecbto = now() - interval '%1 minutes' WHERE id = %2").arg(k.minutos).arg(id));
        // The console works on the row it has loaded; without a refresh it would still judge the
        // previous receipt time.
        c.AtualizaTela();
        cancelamentos = 0;
        dialogs.Clear();
        if (k.pergunta) dialogs.Answer(k.resposta);
        c.CancelarNFe();
        EXPECT_EQ(cancelamentos, k.abertas) << k.minutos;
        EXPECT_EQ(dialogs.Modal().size(), k.pergunta ? 1 : 0) << k.minutos;
        if (k.pergunta) {
            EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("Prazo de cancelamento"));
            // Integer division gives whole hours: 1440 minutes show as 24 and 1800 as 30.
            EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("\r\nPrazo decorrido: %1 hora(s).\r\n\r\n").arg(k.minutos / 60)))
                << dialogs.LastText().toStdString();
            EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("O prazo de cancelamento da nota fiscal eletrônica não pode "
                                                                     "exceder 24 horas")));
        }
    }
}

TEST_F(ConsoleNFe, ASuccessfulCancellationFreesTheLinkedReceiptsAndAFailedOneKeepsThem) {
    const int id = notaEm(QStringLiteral("Autorizada"));
    const QString idNota = linha(id).value(QStringLiteral("id_nota")).toString();
    const int outra = notaEm(QStringLiteral("Autorizada"));
    // Both notes refer to the same sale number, so a removal by sale instead of by note would also
    // take the other note's receipt and fail the final count.
    for (const QString& n : {idNota, linha(outra).value(QStringLiteral("id_nota")).toString()})
        TestDatabase::Exec(QStringLiteral("INSERT INTO nfe_cupom_referenciado (n_venda, id_nota) VALUES ('10', '%1')").arg(n));
    TConsultaNFe c(*estacao, acoes());
    c.Pesquisar();
    // `outra` was created later and comes first in the list, so the row has to be looked up by id.
    c.Posiciona(int(ids(c).indexOf(id)));
    cancelamentoAceito = false;
    c.CancelarNFe();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_cupom_referenciado")), 2);
    cancelamentoAceito = true;
    c.CancelarNFe();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_cupom_referenciado WHERE id_nota = '%1'").arg(idNota)), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_cupom_referenciado")), 1);
}

TEST_F(ConsoleNFe, DeletingRemovesOnlyTheNotesOwnRowsAndOnlyWhileBeingTyped) {
    const int a = notaEm(QStringLiteral("Em Digitação"));
    item(a);
    item(a);
    const int b = notaEm(QStringLiteral("Em Digitação"));
    item(b);
    const int autorizada = notaEm(QStringLiteral("Autorizada"));
    item(autorizada);
    // Read now because the header row no longer exists when the items are counted after the
    // deletion.
    const QString idA = linha(a).value(QStringLiteral("id_nota")).toString();
    TestDatabase::Exec(QStringLiteral("INSERT INTO nfe_cupom_referenciado (n_venda, id_nota) VALUES ('7', '%1')").arg(idA));
    // An item whose header is gone belongs to no note of this screen: it stays.
    TestDatabase::Exec(QStringLiteral("INSERT INTO nfe_item (item, cod_produto, descricao, id_nota) VALUES (1, 'P1', 'ORFAO', '999-9-9')"));
    TConsultaNFe c(*estacao, acoes());
    c.Pesquisar();

    // The engine is called directly, so its own check of the state is tested here and not the
    // disabled button of the screen.
    c.Posiciona(int(ids(c).indexOf(autorizada)));
    dialogs.Clear();
    c.ExcluirNFe();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Só é possível excluir NF-e com situação \"Em Digitação\" !"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe WHERE id = %1").arg(autorizada)), 1);

    c.Posiciona(int(ids(c).indexOf(a)));
    // Answer 2 is "no" and must leave the note in place; answer 6, used further down, is "yes".
    dialogs.Answer(2);
    c.ExcluirNFe();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Deseja excluir essa NF-e ?"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe WHERE id = %1").arg(a)), 1) << "answered no";

    dialogs.Answer(6);
    c.ExcluirNFe();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe WHERE id = %1").arg(a)), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_item WHERE id_nota = '%1'").arg(idA)), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_cupom_referenciado")), 0);
    // Five items were stored: two of `a`, one of `b`, one of the authorised note and the orphan.
    // Removing the two of `a` leaves three.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_item")), 3) << "b's, the authorised note's and the orphan stay";
    // The deletion refreshes the list itself; no search was called in between.
    EXPECT_EQ(ids(c), (QList<int>{autorizada, b}));

    // Sent by another station meanwhile: the row is no longer "Em Digitação" and stays whole.
    c.Posiciona(int(ids(c).indexOf(b)));
    // Changes the table behind the console, whose loaded row still says "Em Digitação". The
    // question is therefore still asked, and the refusal has to come from the state in the
    // database. The item must survive, so a refused deletion may not leave a note stripped of its
    // items.
    TestDatabase::Exec(QStringLiteral("UPDATE nfe SET situacao = 'Autorizada' WHERE id = %1").arg(b));
    dialogs.Answer(6);
    EXPECT_THROW(c.ExcluirNFe(), Exception);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_item WHERE id_nota = (SELECT id_nota FROM nfe WHERE id = %1)").arg(b)), 1);
}

TEST_F(ConsoleNFe, CloningCopiesTheFiscalColumnsAndTakesANewNumberAndKey) {
    const int origem = nota([](QVariantMap& v) {
        v[QStringLiteral("situacao")] = QStringLiteral("Autorizada");
        v[QStringLiteral("cnpj_cpf_destinatario")] = QStringLiteral("529.982.247-25");
        v[QStringLiteral("cep_destinatario")] = QStringLiteral("80.010-000");
        v[QStringLiteral("dthr_emissao")] = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
        v[QStringLiteral("dthr_saida")] = QDateTime(QDate(2026, 3, 1), QTime(11, 0));
    });
    // The two items carry different values in less common columns, so a column left out of the
    // copy shows up as a difference.
    item(origem, [](QVariantMap& r) { r[QStringLiteral("icms_percentual_rbase")] = 12.5; });
    item(origem, [](QVariantMap& r) {
        r[QStringLiteral("descricao")] = QStringLiteral("REFRIGERANTE");
        r[QStringLiteral("ref_cclasstrib")] = QStringLiteral("000001");
    });
    TestDatabase::Exec(QStringLiteral("UPDATE nfe SET nprot = '141000000000001', xml = '<nfeProc/>', cstat = 100, "
                                      "dhrecbto = now() WHERE id = %1").arg(origem));
    const QString idOrigem = linha(origem).value(QStringLiteral("id_nota")).toString();
    TestDatabase::Exec(QStringLiteral("INSERT INTO nfe_cupom_referenciado (n_venda, id_nota) VALUES ('7', '%1')").arg(idOrigem));
    const int numeroOrigem = numero(origem);

    // Each pair is the configured sending type and the emission type the clone must get: 0 gives
    // 1, and 1 gives 6. The second pass clones the same original while the first clone already
    // exists.
    for (const auto& [tipoEnvio, tpEmis] : QList<QPair<int, int>>{{0, 1}, {1, 6}}) {
        estacao->Config[QStringLiteral("NFE/TIPO_ENVIO")] = QString::number(tipoEnvio);
        TConsultaNFe c(*estacao, acoes());
        // The original was given a fixed issue date, and an empty recipient search lists today's
        // notes only, so it is looked up by number.
        c.Filtro.Opcao = TOpcaoPesquisaNFe::Numero;
        c.Filtro.Texto = QString::number(numeroOrigem);
        c.Pesquisar();
        ASSERT_EQ(ids(c), QList<int>{origem});
        // Recomputed on each pass, because the clone of the first pass has already taken a number.
        const int proximo = conta(QStringLiteral("SELECT max(numero) + 1 FROM nfe"));
        dialogs.Clear();
        dialogs.Answer(6);
        c.ClonarNFe();
        ASSERT_GE(dialogs.Modal().size(), 2);
        // Numbers in these messages are padded with zeros to eight digits, so 12 reads 00000012.
        EXPECT_EQ(dialogs.Modal().at(0).text, QStringLiteral("Deseja duplicar os Dados e Itens da NF-e %1 ?").arg(numeroOrigem, 8, 10, QLatin1Char('0')));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("NF-e %1 criada com sucesso !").arg(proximo, 8, 10, QLatin1Char('0')));
        const QVariantMap o = linha(origem);
        const int idClone = conta(QStringLiteral("SELECT id FROM nfe WHERE numero = %1").arg(proximo));
        const QVariantMap n = linha(idClone);
        EXPECT_EQ(n.value(QStringLiteral("situacao")).toString(), QStringLiteral("Em Digitação"));
        EXPECT_EQ(n.value(QStringLiteral("id_nota")).toString(), TdmNFeDados::IdNota(proximo, 1, 1, 1));
        EXPECT_EQ(n.value(QStringLiteral("tipo_emissao")).toInt(), tpEmis);
        EXPECT_NE(n.value(QStringLiteral("chave_acesso")), o.value(QStringLiteral("chave_acesso")));
        EXPECT_EQ(n.value(QStringLiteral("chave_acesso")).toString().size(), 44);
        // The original was stored with punctuation in the document and postal code; the clone
        // keeps the digits only.
        EXPECT_EQ(n.value(QStringLiteral("cnpj_cpf_destinatario")).toString(), QStringLiteral("52998224725"));
        EXPECT_EQ(n.value(QStringLiteral("cep_destinatario")).toString(), QStringLiteral("80010000"));
        for (const char* col : {"dthr_emissao", "dthr_saida", "razao_nome_destinatario", "vl_total_nf", "vl_produtos", "vl_icms",
                                "vl_base_icms", "vl_pis", "vl_cofins", "observacao", "natureza_operacao"})
            EXPECT_EQ(n.value(QString::fromLatin1(col)), o.value(QString::fromLatin1(col))) << col;
        // These columns describe the original's own authorisation. Carried over, they would make a
        // note still being typed look already received, so they must be null or empty.
        for (const char* col : {"nprot", "xml", "cstat", "dhrecbto"})
            EXPECT_TRUE(n.value(QString::fromLatin1(col)).isNull() || n.value(QString::fromLatin1(col)).toString().isEmpty()) << col;
        // Every item column but its key, note and linked receipt.
        const QString comparacao = QStringLiteral(
            "SELECT count(*) FROM (SELECT item, cod_produto, descricao, quantidade, vl_unitario, vl_total, cfop, ncm, gtin, "
            "icms_percentual_rbase, icms_vbase, icms_aliquota, icms_vimposto, pis_vimposto, cofins_vimposto, ref_cclasstrib "
            "FROM nfe_item WHERE id_nota = '%1' EXCEPT SELECT item, cod_produto, descricao, quantidade, vl_unitario, vl_total, "
            "cfop, ncm, gtin, icms_percentual_rbase, icms_vbase, icms_aliquota, icms_vimposto, pis_vimposto, cofins_vimposto, "
            "ref_cclasstrib FROM nfe_item WHERE id_nota = '%2') d");
        // EXCEPT gives the original's items that have no equal among the clone's, and it treats
        // two nulls as equal. It works in one direction and merges duplicates, so the count of two
        // that follows is needed to exclude surplus items.
        EXPECT_EQ(conta(comparacao.arg(idOrigem, n.value(QStringLiteral("id_nota")).toString())), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_item WHERE id_nota = '%1'").arg(n.value(QStringLiteral("id_nota")).toString())), 2);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_cupom_referenciado")), 1) << "receipts are not copied";
    }
}

TEST_F(ConsoleNFe, SavingTheXmlOfASentNoteWritesTheStoredDocumentUnchangedAndTellsAnError) {
    // Accented letters, an entity and a CR LF are there to reveal re-encoding, a second escaping
    // or changed line ends.
    const QString guardado = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\">Açaí &amp; "
                                            "<protNFe>135</protNFe>\r\n</nfeProc>");
    const int enviada = notaEm(QStringLiteral("Autorizada"));
    QSqlQuery q(db);
    // Bound values store the text as it is, with no quoting of the XML inside the SQL.
    q.prepare(QStringLiteral("UPDATE nfe SET xml = ? WHERE id = ?"));
    q.addBindValue(guardado);
    q.addBindValue(enviada);
    ASSERT_TRUE(q.exec());
    const int digitando = notaEm(QStringLiteral("Em Digitação"));
    item(digitando);
    TConsultaNFe c(*estacao, acoes());
    c.Pesquisar();

    c.Posiciona(int(ids(c).indexOf(enviada)));
    arquivo = home->File(QStringLiteral("saida/autorizada.xml"));
    // The folder is created beforehand because saving does not create it, as the last part of this
    // test relies on.
    QDir().mkpath(home->File(QStringLiteral("saida")));
    c.SalvarXML();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("XML gravado com sucesso !"));
    ASSERT_FALSE(pedidos.isEmpty()) << dialogs.LastText().toStdString();
    EXPECT_EQ(pedidos.last().NomeProposto, linha(enviada).value(QStringLiteral("chave_acesso")).toString() + QStringLiteral(".xml"));
    QFile f(arquivo);
    // Opened without text mode, so line ends are not translated and the comparison covers the
    // exact bytes.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), guardado.toUtf8());

    // This note has no stored document, so the XML is generated from its header and item at the
    // moment of saving.
    c.Posiciona(int(ids(c).indexOf(digitando)));
    arquivo = home->File(QStringLiteral("saida/digitando.xml"));
    c.SalvarXML();
    QFile g(arquivo);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray gerado = g.readAll();
    EXPECT_TRUE(gerado.contains("<infNFe")) << gerado.left(300).toStdString();
    EXPECT_FALSE(gerado.contains("<Signature")) << "a note being typed is saved unsigned";

    c.Posiciona(int(ids(c).indexOf(enviada)));
    // Neither folder of this path exists, so opening the file fails. The error must reach the user
    // as a dialog and not as an exception out of the call.
    arquivo = home->File(QStringLiteral("nao-existe/sub/autorizada.xml"));
    dialogs.Clear();
    c.SalvarXML();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Não foi possível gravar o arquivo: "))) << dialogs.LastText().toStdString();
}

TEST_F(ConsoleNFe, TheTxtAndTheSpreadsheetExportsOfTheList) {
    const int a = nota([](QVariantMap& v) { v[QStringLiteral("razao_nome_destinatario")] = QStringLiteral("AÇOUGUE BOM"); });
    item(a);
    const int b = notaEm(QStringLiteral("Autorizada"), QStringLiteral("BAR DO ZÉ"));
    TestDatabase::Exec(QStringLiteral("UPDATE nfe SET vl_total_nf = 1234.5 WHERE id = %1").arg(b));
    TConsultaNFe c(*estacao, acoes());
    c.Pesquisar();

    c.Posiciona(int(ids(c).indexOf(a)));
    arquivo = home->File(QStringLiteral("nota.txt"));
    c.ExportarTXT();
    ASSERT_FALSE(pedidos.isEmpty()) << dialogs.LastText().toStdString();
    // The proposed name pads the number to six digits, so 12 gives NotaTXT_000012.txt.
    EXPECT_EQ(pedidos.last().NomeProposto, QStringLiteral("NotaTXT_%1.txt").arg(numero(a), 6, 10, QLatin1Char('0')));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Exportado com sucesso !"));
    QFile t(arquivo);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("NOTA FISCAL|1\r\n"));

    arquivo = home->File(QStringLiteral("Excel_NFe_ZUNFO.xlsx"));
    c.RelatorioNotas();
    ASSERT_FALSE(pedidos.isEmpty()) << dialogs.LastText().toStdString();
    EXPECT_EQ(pedidos.last().Titulo, QStringLiteral("Exportar para Excel"));
    ASSERT_FALSE(pedidos.isEmpty()) << dialogs.LastText().toStdString();
    EXPECT_TRUE(pedidos.last().NomeProposto.startsWith(QStringLiteral("Excel_NFe_ZUNFO")));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Planilha exportada com sucesso para: \r\n\r\n") + arquivo);
    // Reads the workbook back with a separate library, so the check does not depend on the code
    // that wrote it. The machine needs Python 3 at this path with openpyxl installed. The script
    // prints one line per row, with cells joined by "|" and empty cells as nothing.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, openpyxl\n"
                                                  "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                  "for r in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v) for v in r))"),
             arquivo});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One heading row, two notes and the totals row.
    ASSERT_EQ(linhas.size(), 4) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas.at(0), QStringLiteral("Sit.|Série|Nº NF-e|Destinatário|Chave Acesso|Data/Hora Emissão|Data/Hora Recibo|Valor Total NF-e"));
    // The rows follow the order of the list, so the note created last comes right after the
    // heading.
    EXPECT_TRUE(linhas.at(1).startsWith(QStringLiteral("Autorizada|1|%1|BAR DO ZÉ|%2|").arg(numero(b)).arg(linha(b).value(QStringLiteral("chave_acesso")).toString())))
        << linhas.at(1).toStdString();
    // The cell holds the plain value; an amount formatted as text, such as 1.234,50, would fail
    // here.
    EXPECT_TRUE(linhas.at(1).endsWith(QStringLiteral("|1234.5"))) << linhas.at(1).toStdString();
    EXPECT_TRUE(linhas.at(2).contains(QStringLiteral("AÇOUGUE BOM")));
    EXPECT_TRUE(linhas.at(3).startsWith(QStringLiteral("Total|"))) << linhas.at(3).toStdString();

    // Nothing listed: nothing asked, nothing written.
    TestDatabase::Exec(QStringLiteral("DELETE FROM nfe"));
    c.Pesquisar();
    // Drops the requests of the earlier exports, so an empty list at the end proves that no path
    // was asked for this time.
    pedidos.clear();
    c.RelatorioNotas();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existem registros para impressão !"));
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(ConsoleNFe, TheScreenSearchesAfterAPauseInTypingAndByTheOtherControls) {
    const int maria = notaEm(QStringLiteral("Em Digitação"), QStringLiteral("MARIA"));
    notaEm(QStringLiteral("Em Digitação"), QStringLiteral("JOAO"));
    TfrmConsultarNFe f(nullptr, estacao.get(), acoes());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Consultar NF-e"));
    EXPECT_EQ(f.grdNFe->rowCount(), 2);
    // Typed in lower case to show that the box turns it into capitals; the search then uses "MAR".
    QTest::keyClicks(f.edtPesquisa, QStringLiteral("mar"));
    EXPECT_EQ(f.edtPesquisa->text(), QStringLiteral("MAR"));
    EXPECT_EQ(f.grdNFe->rowCount(), 2) << "no search on every key";
    EXPECT_TRUE(f.tmrPesquisa->isActive());
    // Keeps the event loop running until the typing timer fires and the search narrows the list,
    // and fails after three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(f.grdNFe->rowCount(), 1, 3000);
    EXPECT_EQ(f.grdNFe->item(0, 2)->text(), QString::number(numero(maria)));
    EXPECT_EQ(f.lblRegistros->text(), QStringLiteral("Registros Encontrados .: 1"));

    // The date option swaps the text for the two pickers.
    f.findChild<QRadioButton*>(QStringLiteral("rgOpcoes3"))->click();
    EXPECT_TRUE(f.edtPesquisa->isHidden());
    EXPECT_FALSE(f.dtpDataInicial->isHidden());
    // A date change searches at once, without the typing pause. Both notes come back, so the "MAR"
    // still in the hidden box no longer narrows the list.
    f.dtpDataInicial->setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(f.grdNFe->rowCount(), 2);
    f.findChild<QRadioButton*>(QStringLiteral("rgAmbiente0"))->click();
    EXPECT_EQ(f.grdNFe->rowCount(), 0);
    EXPECT_FALSE(f.lblVazio->isHidden());

    // A legend entry is clicked by its caption.
    f.findChild<QRadioButton*>(QStringLiteral("rgAmbiente1"))->click();
    // Written straight to the table, so the screen needs the refresh that follows before it knows
    // the new state.
    TestDatabase::Exec(QStringLiteral("UPDATE nfe SET situacao = 'Duplicada' WHERE id = %1").arg(maria));
    f.AtualizaTela();
    f.findChild<QToolButton*>(QStringLiteral("lblLegendaDuplicada"))->click();
    ASSERT_EQ(f.grdNFe->rowCount(), 1);
    // The first column keeps the state name as item data, which is where the filtered row's state
    // is read.
    EXPECT_EQ(f.grdNFe->item(0, 0)->data(Qt::UserRole).toString(), QStringLiteral("Duplicada"));
}

TEST_F(ConsoleNFe, ViewingPrintsByStateWithTheCancelledWatermarkOnlyOnce) {
    DANFETeste danfe;
    // The station keeps a pointer to this local object and outlives it, since the station belongs
    // to the fixture. The pointer is therefore set back to null before the test body ends.
    estacao->SetZOReNFeDANFEFR(&danfe);
    const int denegada = notaEm(QStringLiteral("Denegada"));
    const int timeout = notaEm(QStringLiteral("Timeout"));
    const int digitando = notaEm(QStringLiteral("Em Digitação"));
    item(digitando);
    TConsultaNFe c(*estacao, acoes());
    c.Pesquisar();

    c.Posiciona(int(ids(c).indexOf(denegada)));
    // The screen disables viewing for this state, but the engine can be called without it and has
    // its own refusal.
    c.VisualizarNFe();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não é possível visualizar notas Denegadas !"));
    c.Posiciona(int(ids(c).indexOf(timeout)));
    dialogs.Clear();
    c.VisualizarNFe();
    // A "Timeout" note is passed over in silence: no message and nothing printed. The dialogs were
    // cleared first so that the refusal above does not count.
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    EXPECT_TRUE(danfe.Impressoes.isEmpty());

    c.Posiciona(int(ids(c).indexOf(digitando)));
    c.VisualizarNFe();
    // The list holds exactly one entry, so it also confirms that the two earlier calls printed
    // nothing.
    EXPECT_EQ(danfe.Impressoes, QStringList{QStringLiteral("danfe::preview")}) << dialogs.LastText().toStdString();
    estacao->SetZOReNFeDANFEFR(nullptr);
}

// The tax-reform classification table: refresh from the maker's API, lookups, calculator and
// the lookup screen.
#include "NFCeFixture.h"

#include "fiscal/nfce/forms/uConsultaCstCClassTrib.h"
#include "fiscal/nfce/uReformaTributaria.h"
#include "support/LoopbackServer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace zunfo::test {
namespace {

// Builds one entry as the API sends it, inactive when status is 0. pRedIBS goes out as the text
// "60.00" and pRedCBS as the number 60 on purpose, so a reader that accepts just one of the two
// forms fails. The apostrophe in lc_redacao checks that text reaches the database without breaking
// the SQL.
QByteArray elemento(const char* cst, const char* codigo, const char* nome, int status = 1,
                    const char* vigencia = "2026-01-01") {
    // The first arg call fills %1, %2 and %3 in one pass, %3 twice (name and description). The two
    // later calls take the lowest marker left, so status must come before vigencia to land in %4
    // and %5.
    return QStringLiteral(
               R"({"cst":"%1","descricao_cst":"Tributação com redução","cclass_trib":"%2","nome_cclasstrib":"%3",)"
               R"("descricao_cclass_trib":"Descrição de %3","status":%4,"lc_artigo":"Art. 138","lc_redacao":"Redação d'O artigo",)"
               R"("tipo_aliquota":"Padrão","pRedIBS":"60.00","pRedCBS":60,"ind_RedutorBC":0,"ind_gTribRegular":0,)"
               R"("ind_gCredPresOperacao":0,"ind_gMonoPadrao":0,"ind_gMonoRetencao":0,"ind_gMonoRetido":0,)"
               R"("ind_gMonoDif":0,"ind_gEstornoCred":0,"indNFe":1,"indNFCe":1,"indNFeABI":0,"anexo":"IV",)"
               R"("data_ini_vigencia":"%5","credito_para":"Nenhum","ind_gDif":0,"ind_gRed":1,"ind_gIbsCbs":1})")
        .arg(QString::fromUtf8(cst), QString::fromUtf8(codigo), QString::fromUtf8(nome))
        .arg(status)
        .arg(QString::fromUtf8(vigencia))
        .toUtf8();
}

// An empty list gives {"result":[]}, which is still a well-formed answer.
QByteArray resultado(const QList<QByteArray>& itens) { return "{\"result\":[" + itens.join(",") + "]}"; }

class Reforma : public NFCeTest {};

// Two loads run in sequence: the first comes through HTTP and fills the table, the second is
// handed over as text and carries a single code. The second must update that code's row in place
// and leave the other row alone.
TEST_F(Reforma, BaixaGuardaEAtualizaNoLugar) {
    LoopbackServer api;
    api.Route("GET", "/tributacao/cclasstrib", [](const RecordedRequest&) {
        return Reply::With(200, resultado({elemento("200", "200032", "Alimentos"), elemento("000", "000001", "Cheia")}));
    });
    // BaixarJson gets just the server's base address, so the path in the route above is the one it
    // has to request by itself.
    TTabelaCClassTrib::InsertOrUpdateRegistros(TTabelaCClassTrib::BaixarJson(api.Url(QString())));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ref_cclasstrib_ibs_cbs")), 2);
    // Both forms of the percentage must end as 60.0000, and the apostrophe must come back
    // unchanged.
    EXPECT_EQ(valor(QStringLiteral("SELECT cst || '|' || nome_cclasstrib || '|' || p_red_ibs || '|' || p_red_cbs || '|' "
                                   "|| data_ini_vigencia || '|' || status || '|' || redacao_lc FROM ref_cclasstrib_ibs_cbs "
                                   "WHERE cclasstrib = '200032'"))
                  .toString(),
              QStringLiteral("200|Alimentos|60.0000|60.0000|2026-01-01|1|Redação d'O artigo"));
    // Both rows are aged by 40 days so that the later count can tell a rewritten row from an
    // untouched one.
    TestDatabase::Exec(QStringLiteral("UPDATE ref_cclasstrib_ibs_cbs SET data_atualizacao = now() - interval '40 days'"));
    // Same code with a new name and status 0. The code 000001 is absent from this answer, and its
    // row must survive.
    TTabelaCClassTrib::InsertOrUpdateRegistros(
        QString::fromUtf8(resultado({elemento("200", "200032", "Alimentos básicos", 0)})));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ref_cclasstrib_ibs_cbs")), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT nome_cclasstrib || '|' || status FROM ref_cclasstrib_ibs_cbs "
                                   "WHERE cclasstrib = '200032'")).toString(),
              QStringLiteral("Alimentos básicos|0"));
    // One row is recent, the one in the second answer; 000001 keeps its date of 40 days ago.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ref_cclasstrib_ibs_cbs WHERE data_atualizacao > now() - "
                                   "interval '1 hour'")),
              1);
    EXPECT_TRUE(TTabelaCClassTrib::CClassTribExiste(QStringLiteral("000001")));
    EXPECT_FALSE(TTabelaCClassTrib::CClassTribExiste(QStringLiteral("999999")));
}

// Failures are checked at both stages: the download must raise its own message, and a bad text
// must raise an error and leave the table exactly as it was.
TEST_F(Reforma, RespostasRuinsNaoMudamNada) {
    TTabelaCClassTrib::InsertOrUpdateRegistros(QString::fromUtf8(resultado({elemento("200", "200032", "Alimentos")})));
    // The whole row is taken as text, update time included, so even a rewrite with equal values
    // would show as a difference. With a single row the order of string_agg does not matter.
    const QString antes = valor(QStringLiteral("SELECT string_agg(t::text, ';') FROM ref_cclasstrib_ibs_cbs t")).toString();
    LoopbackServer api;
    // A 200 status with no body still counts as a failure.
    api.Route("GET", "/tributacao/cclasstrib", [](const RecordedRequest&) { return Reply::With(200, QByteArray()); });
    EXPECT_EQ(erroDe([&] { TTabelaCClassTrib::BaixarJson(api.Url(QString())); }),
              QStringLiteral("Requisição retornou vazia "));
    // This server knows a different path, so the request finds no route and must end in the same
    // message as an empty body.
    LoopbackServer ausente;
    ausente.Route("GET", "/outra", [](const RecordedRequest&) { return Reply::With(200, "{}"); });
    EXPECT_EQ(erroDe([&] { TTabelaCClassTrib::BaixarJson(ausente.Url(QString())); }),
              QStringLiteral("Requisição retornou vazia "));
    // The pattern must match the bytes written by elemento, trailing comma included. If that text
    // changes there, replace finds nothing and the entry silently stays complete.
    const QByteArray semChave = elemento("000", "000001", "Cheia").replace("\"anexo\":\"IV\",", "");
    const QByteArray dataRuim = elemento("000", "000002", "Cheia", 1, "ontem");
    // In the first two answers a good entry comes before the bad one. Codes 000003 and 000004 must
    // not remain in the table, so a load has to be all or nothing and not stop halfway.
    for (const QByteArray& ruim : {resultado({elemento("000", "000003", "Boa"), semChave}),
                                   resultado({elemento("000", "000004", "Boa"), dataRuim}), QByteArray("{nada"),
                                   QByteArray("{\"outra\":[]}")}) {
        SCOPED_TRACE(ruim.left(60).toStdString());
        EXPECT_NE(erroDe([&] { TTabelaCClassTrib::InsertOrUpdateRegistros(QString::fromUtf8(ruim)); }), QString());
        EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(t::text, ';') FROM ref_cclasstrib_ibs_cbs t")).toString(),
                  antes);
    }
    // An empty list is neither an error nor an order to clear the table: the row loaded at the
    // start is still there.
    TTabelaCClassTrib::InsertOrUpdateRegistros(QStringLiteral("{\"result\":[]}"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ref_cclasstrib_ibs_cbs")), 1);
}

// An empty table may be refreshed at once. After that the age of data_atualizacao decides, with
// the limit at 30 days inclusive: 29 days 23 hours is refused, 30 days is accepted.
TEST_F(Reforma, PodeAtualizarPelaIdadeDaTabela) {
    EXPECT_TRUE(TTabelaCClassTrib::PodeAtualizar());
    TTabelaCClassTrib::InsertOrUpdateRegistros(QString::fromUtf8(resultado({elemento("200", "200032", "A")})));
    const struct {
        const char* idade;
        bool pode;
    } casos[] = {{"0 seconds", false}, {"29 days 23 hours", false}, {"30 days", true}, {"45 days", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idade);
        TestDatabase::Exec(QStringLiteral("UPDATE ref_cclasstrib_ibs_cbs SET data_atualizacao = now() - interval '%1'")
                               .arg(QString::fromLatin1(c.idade)));
        EXPECT_EQ(TTabelaCClassTrib::PodeAtualizar(), c.pode);
        // The screen must give the same answer as the table class, so the age rule cannot differ
        // between them.
        EXPECT_EQ(TfrmConsultaCstCClassTrib().PodeAtualizar(), c.pode);
    }
}

TEST(CalculoReforma, Modos) {
    const struct {
        const char* cst;
        const char *base, *aliq, *reducao, *diferimento;
        const char *efetiva, *valorDif, *imposto;
    } casos[] = {
        {"000", "100", "0.9", "0", "0", "0", "0", "0.9"},
        {" 200 ", "100", "0.9", "0.6", "0", "0.36", "0", "0.36"},
        {"200", "100", "0.9", "0", "0", "0", "0", "0"},
        {"410", "100", "0.9", "0.6", "0", "0", "0", "0"},
        {"510", "100", "0.9", "0", "0.5", "0", "45", "0.9"},
        {"515", "100", "0.9", "0.6", "0.5", "0.36", "18", "0.36"},
    };
    // Values go from text to Currency without passing through double, so the comparisons below are
    // exact.
    auto C = [](const char* t) { return Currency::FromText(QString::fromLatin1(t)); };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cst);
        const RTCResult r = TReformaTributariaCalculo::New(QString::fromLatin1(c.cst))
                                ->BaseCalculo(C(c.base))
                                .Aliquota(C(c.aliq))
                                .Reducao(C(c.reducao))
                                .Diferimento(C(c.diferimento))
                                .Calcular();
        EXPECT_EQ(r.AliqEfetiva, C(c.efetiva));
        EXPECT_EQ(r.ValorDiferimento, C(c.valorDif));
        EXPECT_EQ(r.ValorImposto, C(c.imposto));
    }
    // An unknown code fails in New, before a base or rate is given, and the message quotes the
    // code.
    EXPECT_EQ(MensagemDe([] { TReformaTributariaCalculo::New(QStringLiteral("201")); }),
              QStringLiteral("CST \"201\" não encontrado"));
}

// Loads four rows for the screen: two under CST 200, one under 000 and one under 410 that is
// inactive. The counts and row positions in the tests below depend on exactly this set.
class TelaReforma : public NFCeTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, since the insert needs the database it prepares.
        NFCeTest::SetUp();
        TTabelaCClassTrib::InsertOrUpdateRegistros(QString::fromUtf8(
            resultado({elemento("200", "200032", "Alimentos"), elemento("200", "200034", "Insumos d'agro"),
                       elemento("000", "000001", "Cheia"), elemento("410", "410001", "Imune", 0)})));
    }
    // Finds a widget by its object name, so renaming one in the form breaks these tests. ASSERT_NE
    // cannot be used in a function that returns a value, so EXPECT_NE records the missing name and
    // execution goes on.
    template <class T>
    static T* w(QWidget& f, const char* nome) {
        T* x = f.findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(x, nullptr) << nome;
        return x;
    }
};

TEST_F(TelaReforma, PesquisaPorCampoESelecao) {
    TfrmConsultaCstCClassTrib f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Consulta :: Códigos da Reforma Tributária"));
    auto* busca = w<QLineEdit>(f, "edBusca");
    auto* campo = w<QComboBox>(f, "cbCampoFiltro");
    auto* grade = w<QTableView>(f, "cxGrid");
    auto* contagem = w<QLabel>(f, "lblEncontrado");
    EXPECT_EQ(campo->count(), 8);
    EXPECT_EQ(campo->currentText(), QStringLiteral("Todos"));
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Atualizado em"));
    EXPECT_EQ(grade->model()->columnCount(), 27);
    // The first number is the index in the field combo, where 0 searches across fields. "20" in
    // CST finds the two 200 rows, and "2000" finds 200032 and 200034. Descriptions match
    // regardless of case, accents included ("REDUÇÃO" finds "redução"), while index 7 is
    // case-sensitive: "IV" finds 4 and "iv" finds 0. An empty text lists the inactive row too.
    const struct {
        int campo;
        const char* texto;
        int achados;
    } casos[] = {{0, "", 4},      {0, "insumos", 1}, {1, "20", 2},          {2, "REDUÇÃO", 4},
                 {3, "2000", 2},  {4, "cheia", 1},   {5, "descrição de", 4}, {6, "d'O", 4},
                 {7, "IV", 4},    {7, "iv", 0},      {0, "d'agro", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.campo) + c.texto);
        campo->setCurrentIndex(c.campo);
        busca->setText(QString::fromUtf8(c.texto));
        w<QPushButton>(f, "btnPesquisar")->click();
        EXPECT_EQ(grade->model()->rowCount(), c.achados);
        EXPECT_EQ(contagem->text(), QStringLiteral("(Encontrado: %1)").arg(c.achados));
    }
    // Ordered by CST then code; the inactive row is painted red and refused.
    campo->setCurrentIndex(0);
    busca->clear();
    w<QPushButton>(f, "btnPesquisar")->click();
    // Column 5 holds the code. The order is 000001, 200032, 200034, 410001, so row 3 is the
    // inactive one and row 1 is 200032.
    EXPECT_EQ(grade->model()->index(0, 5).data().toString(), QStringLiteral("000001"));
    EXPECT_EQ(grade->model()->index(3, 5).data().toString(), QStringLiteral("410001"));
    EXPECT_TRUE(grade->model()->index(3, 5).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(grade->model()->index(0, 5).data(Qt::BackgroundRole).isValid());
    grade->selectRow(3);
    // The answer is prepared before the click, because the click itself raises the notice.
    dialogs.Answer(1);
    w<QPushButton>(f, "btnSelecionar")->click();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Esse registro está INATIVO !"));
    // The refusal must leave the dialog unaccepted, so that a valid row can still be chosen
    // afterwards.
    EXPECT_EQ(f.result(), 0);
    grade->selectRow(1);
    w<QPushButton>(f, "btnSelecionar")->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.RegistroSelecionado().value(QStringLiteral("cclasstrib")).toString(), QStringLiteral("200032"));
    // Compared as Currency, so the number of decimals the column carries does not matter.
    EXPECT_EQ(Currency::FromVariant(f.RegistroSelecionado().value(QStringLiteral("p_red_ibs"))),
              Currency::FromInt(60));
}

// With FCST set before the search, the caller's CST limits the list even with no text typed: 2 of
// the 4 rows. A search that finds nothing then leaves no row to select, and the button must say
// so.
TEST_F(TelaReforma, CstFixadoPeloChamadorESemRegistro) {
    TfrmConsultaCstCClassTrib f;
    f.FCST = QStringLiteral("200");
    w<QPushButton>(f, "btnPesquisar")->click();
    EXPECT_EQ(w<QTableView>(f, "cxGrid")->model()->rowCount(), 2);
    w<QLineEdit>(f, "edBusca")->setText(QStringLiteral("nada disso"));
    w<QPushButton>(f, "btnPesquisar")->click();
    dialogs.Answer(1);
    w<QPushButton>(f, "btnSelecionar")->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Selecione um registro !"));
}

TEST_F(TelaReforma, BaixarSemInternetAvisa) {
    TfrmConsultaCstCClassTrib f;
    // The connection check is a replaceable function, so the test decides the answer without
    // depending on the machine's network.
    f.IsExisteConexaoInternet = [] { return false; };
    dialogs.Answer(1);
    w<QPushButton>(f, "btnBaixarAtualizacao")->click();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Esse computador não possui internet !"));
    f.AtualizacaoAutomatica();  // without internet nothing is fetched
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ref_cclasstrib_ibs_cbs")), 4);
}

}  // namespace
}  // namespace zunfo::test

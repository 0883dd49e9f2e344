// The touch table and tab board: its board rows, the actions per tile state, the number pad
// and OK, and each action's own steps on the real database, driven through the screen
// offscreen at 1024x768.
#include "MesasFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/uCancelaVenda.h"
#include "core/uConfiguracaoXML.h"
#include "core/uFuncoes.h"
#include "core/uPostagemSessao.h"
#include "core/uSenhaUsuario.h"
#include "core/uServicosMenu.h"
#include "sales/uTelasVenda.h"
#include "support/TestDatabase.h"
#include "tables/forms/uControleMesaImpressaoCozinha.h"
#include "tables/forms/uControleMesaJuntarTransferir.h"
#include "tables/forms/uControleMesaPagAntecipado.h"
#include "tables/forms/uControleMesaRenomear.h"
#include "tables/forms/uFechamentoMesaComanda.h"
#include "tables/forms/uVendaTouch.h"
#include "tables/forms/uVendaTouchAbertura.h"
#include "tables/forms/uVendaTouchInsercao.h"
#include "tables/uContaMesa.h"
#include "tables/uVendaTouch.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace zunfo;
using namespace zunfo::mesas;
using namespace zunfo::test;

namespace {

// Answers a test queues before a yes/no question comes up: kSim accepts and kNao refuses. The
// kitchen question has three buttons, so its test queues 1, 2 and 3 instead.
constexpr int kSim = Dialog::Sistema::mrYes;
constexpr int kNao = 7;

// Fixture for the touch board. SetUp puts recorders in place of the steps that would open a modal
// dialog or print, abre() builds a screen wired to them, and the tests compare what was recorded
// with what the database holds. The recorders capture the fixture, so a screen must be destroyed
// before the fixture is.
class VendaTouchTest : public MesasTest {
protected:
    void SetUp() override {
        MesasTest::SetUp();
        // The steps below need the database, so nothing more runs once the base set-up has skipped
        // or failed. TearDown still runs in that case and has to cope with a half-prepared
        // fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        entraNoQuadro(60, QStringLiteral("CAIXA"));
        Projeto& s = DadosSessao();
        s.bAcessoVendaTouch = true;
        s.bCancelamentoMesa = s.bReabrirMesaComanda = true;
        s.iIDCaixa = 3;
        // Rows left behind by an interrupted run would collide with the keys inserted next.
        TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 BETWEEN 60 AND 69");
        // Three users with the same password but different rights: 60 is the session's user and no
        // waiter, 61 is a waiter without the cancel, reopen and transfer rights, and 62 is a
        // waiter with all three. Tests choose between 61 and 62 to tell a refused authorisation
        // from a granted one.
        TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003, usu_004, sit_001, "
                                          "b_funcao_garcom, b_cancelamento_mesa, b_reabrir_mesa_comanda, b_transferencia_mesa) VALUES "
                                          "(60, 'CAIXA', 'CAIXA', '%1', 4, false, true, true, true), "
                                          "(61, 'BRUNO', 'BRUNO', '%1', 4, true, false, false, false), "
                                          "(62, 'GERENTE', 'GERENTE', '%1', 4, true, true, true, true)")
                               .arg(SenhaUsuario::GeraHash(QStringLiteral("1234"), 1000)));
        SetProvedorSessaoPostagem([] { return TSessaoPostagem{1, 60}; });
        // Remembers whether company 1 had to be created, because TearDown deletes it in that case
        // and otherwise only puts its old tab range back.
        criouEmpresa = valor("SELECT count(*) FROM empresas WHERE emp_001 = 1").toInt() == 0;
        if (criouEmpresa) {
            TestDatabase::Exec("INSERT INTO empresas (emp_001, numero_comanda_inicio, numero_comanda_fim) VALUES (1, 1, 200)");
        } else {
            // Saves the old range as SQL text that TearDown can paste into its UPDATE: a start of
            // 1 with no end becomes "1,NULL". The COALESCE is needed because concat_ws drops
            // nulls, which would leave one value for two columns.
            faixaAnterior = valor("SELECT concat_ws(',', COALESCE(numero_comanda_inicio::text, 'NULL'), "
                                  "COALESCE(numero_comanda_fim::text, 'NULL')) FROM empresas WHERE emp_001 = 1")
                                .v.toString();
            TestDatabase::Exec("UPDATE empresas SET numero_comanda_inicio = 1, numero_comanda_fim = 200 WHERE emp_001 = 1");
        }
        produtoCom({11, "11"}, "mat_003 = 'SUCO'");
        produtoCom({12, "12"}, "mat_003 = 'PIZZA'");
        // These switches live in a configuration file and outlast a test. One left on would bring
        // a password request or a pre-closing into a test that does not expect it, so each test
        // starts with the seven off and turns on what it needs.
        for (const char* chave : {"CKEXIGIRGARCOMLANCARITEM", "CKEXIGIRGARCOMLANCARITEMCOMANDA",
                                  "CKEXIGIRSENHACANCELAMENTOITENS", "CKEXIGIRSENHACANCELAMENTOITENSCOMANDA",
                                  "CKEXIGEPREFECHAMENTOMESA", "CKEXIGIRSENHAREABRIRMESA", "CKEXIGIRSENHATRANSFMESA"})
            GravaBooleanXML(QString::fromLatin1(chave), false, TServicosMenu::ArquivoCFG());
        QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
        pdf = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/venda-touch-conta.pdf");
        // With the old bill gone, finding the file later in a test shows that this test produced
        // it.
        QFile::remove(pdf);
        TfrmControleMesaRelatorios::ArquivoPdf = pdf;
        // Stands in for the insertion dialog and records "sale/waiter", for example "10/61". It is
        // a static hook that captures this fixture, so TearDown must empty it. The test of the
        // real insertion dialog clears it itself.
        TfrmVendaTouch::InsereProdutos = [this](QWidget*, int venda, int garcom) {
            insercoes << QStringLiteral("%1/%2").arg(venda).arg(garcom);
            return false;
        };
    }
    // Undoes the static hooks first, then the rows, and leaves the base class for last. The hooks
    // outlive the fixture, and one left in place would call into a destroyed object.
    void TearDown() override {
        TfrmVendaTouch::InsereProdutos = nullptr;
        TfrmControleMesaRelatorios::ArquivoPdf.clear();
        // The closing test registers a checkout that writes to its own local variables. Replacing
        // it with an empty one keeps a later test from calling it after those variables are gone.
        vendas::TTelasVenda::DefineTela(QStringLiteral("TfrmControleMesaFechamento"), {});
        // SetUp may have stopped for lack of a database, and then there is nothing to clean.
        if (TestDatabase::Available()) {
            TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 BETWEEN 60 AND 69");
            // Three outcomes: the company was created here and is deleted, it existed and gets its
            // range back, or SetUp stopped before looking at it. In the last case the flag is
            // false and the saved range is empty, so the company is not touched.
            if (criouEmpresa) TestDatabase::Exec("DELETE FROM empresas WHERE emp_001 = 1");
            else if (!faixaAnterior.isEmpty())
                TestDatabase::Exec(QStringLiteral("UPDATE empresas SET (numero_comanda_inicio, numero_comanda_fim) = (%1) "
                                                  "WHERE emp_001 = 1")
                                       .arg(faixaAnterior));
        }
        MesasTest::TearDown();
    }

    // The screen at 1024x768 whose attendant picker answers `garcom` (0 cancels), with the
    // password when it asks one.
    std::unique_ptr<TfrmVendaTouch> abre(int garcom = 61) {
        // The recorders go in after the screen is built and shown, so they catch what a test
        // triggers from then on and not what the constructor does. The caller owns the screen.
        auto f = std::make_unique<TfrmVendaTouch>(nullptr);
        f->resize(1024, 768);
        f->show();
        // Takes the place of showing the attendant picker. The waiter is captured by value because
        // this function has returned by the time the picker is asked for.
        f->ExibeAtendentes = [this, garcom](TfrmVendaTouchAbertura& a) {
            // Logs how the picker was asked for, as "password:right". "senha:b_cancelamento_mesa"
            // asks for a password and for that right, "senha:" asks for a password alone, and "-:"
            // asks for neither.
            atendentes << QStringLiteral("%1:%2").arg(a.b_exige_senha_garcom ? QStringLiteral("senha") : QStringLiteral("-"),
                                                      a.campo_permissao_usuario);
            // Leaving without a confirmation is how a cancelled picker looks to the screen. The
            // request is already logged, so a test can still check that the picker was asked for.
            if (garcom == 0) return;
            a.Seleciona(garcom);
            a.edtSenha->setText(QStringLiteral("1234"));
            a.btnConfirmaClick();
        };
        // Records the dialog's class name instead of running it modally, then lets the test act on
        // it. aoDialogo is read at the moment of the call, so a test may set it before or after
        // abre() and change it between two dialogs.
        f->ExibeDialogo = [this](QDialog& d) {
            dialogos << d.metaObject()->className();
            if (aoDialogo) aoDialogo(d);
        };
        f->ImprimePedido = [this](int venda) { pedidos << venda; };
        return f;
    }
    static void naTile(TfrmVendaTouch& f, int numero) {
        // A negative index means the number is not among the visible tiles. The ASSERT leaves this
        // helper before scrolling, but the calling test carries on with whichever tile was
        // current.
        const int i = TVendaTouch::doLocalizaNumero(f.Linhas(), f.Visiveis(), f.tipoVendaSelecionada, numero);
        ASSERT_GE(i, 0) << numero;
        f.Rola(i);
    }
    // One sale as text: status, total, ven_008, couvert, pre-closing terminal and ven_015, as in
    // "21|110|10|12|COMPUTADOR|0". The COALESCEs keep a null from dropping out of concat_ws and
    // shifting the fields after it. The float8 casts print 110 whatever the column's scale.
    static QString venda(int id) {
        return valor(QStringLiteral("SELECT concat_ws('|', sit_001, ven_009::float8, COALESCE(ven_008, 0)::float8, "
                                    "COALESCE(valor_couver, 0)::float8, COALESCE(terminal_pre_fechamento, '-'), ven_015) "
                                    "FROM venda WHERE ven_001 = %1")
                         .arg(id))
            .v.toString();
    }

    QStringList atendentes;
    QStringList dialogos;
    QStringList insercoes;
    QList<int> pedidos;
    // What the test does inside the next dialog. While it is empty, a dialog is recorded and
    // returns with nothing done.
    std::function<void(QDialog&)> aoDialogo;
    QString pdf;
    // The range in SQL form, or empty when there is nothing to restore.
    QString faixaAnterior;
    bool criouEmpresa = false;
};

// ---- rules without the screen ----

TEST_F(VendaTouchTest, EnabledActionsPerTileState) {
    // Builds an action set from the names of the actions that are on. An unknown name is ignored
    // without a message, so a misspelt one leaves its action off and the comparison for that state
    // fails.
    const auto acoes = [](std::initializer_list<const char*> ligadas) {
        TAcoesTouch a;
        for (const char* n : ligadas) {
            const QString s = QString::fromLatin1(n);
            if (s == "abrir") a.Abrir = true;
            if (s == "pre") a.PreFechar = true;
            if (s == "fechar") a.Fechar = true;
            if (s == "cozinha") a.Cozinha = true;
            if (s == "parcial") a.PagamentoParcial = true;
            if (s == "cancelaVenda") a.CancelarVenda = true;
            if (s == "inserir") a.InserirProduto = true;
            if (s == "renomear") a.Renomear = true;
            if (s == "cancelaItem") a.CancelarProduto = true;
            if (s == "transferir") a.Transferir = true;
            if (s == "liberar") a.Liberar = true;
            if (s == "reabrir") a.Reabrir = true;
        }
        return a;
    };
    // What an open sale (status 8) allows whatever its type and contents. Two actions depend on
    // more than the status and are added below: cancelling an item needs lines, and the transfer
    // needs a table.
    const auto abertas = {"pre", "fechar", "cozinha", "parcial", "cancelaVenda", "inserir", "renomear"};
    struct Caso {
        const char* tipo;
        int status;
        bool itens;
        TAcoesTouch esperado;
    };
    TAcoesTouch mesaComItens = acoes(abertas), comandaComItens = acoes(abertas), mesaSemItens = acoes(abertas);
    mesaComItens.CancelarProduto = mesaComItens.Transferir = true;
    comandaComItens.CancelarProduto = true;
    mesaSemItens.Transferir = true;
    // Statuses as the board uses them: 4 free, 19 reserved, 8 open, 15 awaiting release, 21
    // pre-closed. Lines make a difference only at 8. Status 2 stands for a state the board has no
    // actions for, and it enables none.
    const Caso casos[] = {
        {"M", 4, false, acoes({"abrir"})},
        {"M", 19, false, acoes({"abrir"})},
        {"M", 8, true, mesaComItens},
        {"M", 8, false, mesaSemItens},
        {"C", 8, true, comandaComItens},
        {"C", 8, false, acoes(abertas)},
        {"M", 15, true, acoes({"liberar"})},
        {"C", 15, false, acoes({"liberar"})},
        {"M", 21, true, acoes({"fechar", "reabrir", "cancelaVenda", "renomear"})},
        {"C", 21, true, acoes({"fechar", "reabrir", "cancelaVenda", "renomear"})},
        {"M", 2, true, acoes({})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.tipo)).arg(c.status).arg(c.itens).toStdString());
        TLinhaTouch l;
        l.tipo_venda = QString::fromLatin1(c.tipo);
        l.status = c.status;
        EXPECT_TRUE(TVendaTouch::doAcoes(&l, c.itens) == c.esperado);
    }
    // A null line enables nothing, even when the caller says that there are items.
    EXPECT_TRUE(TVendaTouch::doAcoes(nullptr, true) == TAcoesTouch());
}

TEST_F(VendaTouchTest, NumberSearchTilePicturesAndLabels) {
    QList<TLinhaTouch> linhas;
    // Number 5 is both a table and a tab, so a search that ignored the type would find the wrong
    // one.
    for (const auto& [numero, tipo, status] : {std::tuple{3, "M", 4}, {5, "M", 8}, {5, "C", 8}, {9, "C", 21}}) {
        TLinhaTouch l;
        l.nro_mesa = numero;
        l.tipo_venda = QString::fromLatin1(tipo);
        l.status = status;
        linhas << l;
    }
    // The filter returns positions in linhas, in the same order, and not the rows themselves: the
    // tables sit at 0 and 1 and the tabs at 2 and 3.
    const QList<int> mesas = TVendaTouch::doFiltra(linhas, QStringLiteral("M"));
    const QList<int> comandas = TVendaTouch::doFiltra(linhas, QStringLiteral("C"));
    EXPECT_EQ(mesas, (QList<int>{0, 1}));
    EXPECT_EQ(comandas, (QList<int>{2, 3}));
    // indice is a position in the filtered list, not in linhas. Tab 5 is row 2 of linhas but the
    // first entry of {2, 3}, so its index is 0. It is -1 when no tile matches.
    struct Caso {
        const char* texto;
        const char* tipo;
        TRespostaNumero resposta;
        int indice;
    };
    // The range 1 to 50 applies to tabs alone. Tab 3 is not in use but lies inside it, so the
    // answer is to offer to open it, while 0 and 51 are refused. Table 4 is also within 1 to 50
    // and is still refused, because a table has to be on the board. Spaces count as an empty
    // field.
    const Caso casos[] = {
        {"", "M", TRespostaNumero::CopiaAtual, -1},        {"  ", "C", TRespostaNumero::CopiaAtual, -1},
        {"5", "M", TRespostaNumero::Ativa, 1},             {"5", "C", TRespostaNumero::Ativa, 0},
        {"9", "C", TRespostaNumero::Ativa, 1},             {"4", "M", TRespostaNumero::MesaInexistente, -1},
        {"9", "M", TRespostaNumero::MesaInexistente, -1},  {"3", "C", TRespostaNumero::PerguntaAbrirComanda, -1},
        {"1", "C", TRespostaNumero::PerguntaAbrirComanda, -1}, {"50", "C", TRespostaNumero::PerguntaAbrirComanda, -1},
        {"0", "C", TRespostaNumero::ComandaInexistente, -1}, {"51", "C", TRespostaNumero::ComandaInexistente, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString tipo = QString::fromLatin1(c.tipo);
        const TBuscaNumero b = TVendaTouch::doBuscaNumero(QString::fromLatin1(c.texto), linhas,
                                                          tipo == "M" ? mesas : comandas, tipo, 1, 50);
        EXPECT_EQ(b.Resposta, c.resposta);
        EXPECT_EQ(b.Indice, c.indice);
    }

    // A tab is on the board only while it has a sale, so there is no picture of a free tab. A tab
    // with status 4 falls back to the closed one.
    const struct {
        const char* tipo;
        int status;
        TFiguraTile figura;
    } figuras[] = {{"M", 4, TFiguraTile::MesaLivre},         {"M", 19, TFiguraTile::MesaReservada},
                   {"M", 8, TFiguraTile::MesaOcupada},       {"M", 15, TFiguraTile::MesaLiberacao},
                   {"M", 21, TFiguraTile::MesaFechada},      {"C", 8, TFiguraTile::ComandaOcupada},
                   {"C", 15, TFiguraTile::ComandaLiberacao}, {"C", 21, TFiguraTile::ComandaFechada},
                   {"C", 4, TFiguraTile::ComandaFechada}};
    for (const auto& c : figuras) EXPECT_EQ(TVendaTouch::doFigura(QString::fromLatin1(c.tipo), c.status), c.figura) << c.status;
    // Every state draws apart from the others.
    QSet<QRgb> cores;
    // Samples one pixel of each drawing. The set merges equal colours, so a size of five means
    // that no two of the table pictures share the colour at that point.
    for (auto fig : {TFiguraTile::MesaLivre, TFiguraTile::MesaReservada, TFiguraTile::MesaOcupada,
                     TFiguraTile::MesaLiberacao, TFiguraTile::MesaFechada})
        cores.insert(TTileTouch::Desenho(fig, QSize(56, 62)).toImage().pixel(4, 40));
    EXPECT_EQ(cores.size(), 5);

    // The label is drawn at 12 when it is the number alone and at 9 when a name follows it. A name
    // made of spaces counts as none.
    TLinhaTouch l;
    l.tipo_venda = QStringLiteral("M");
    EXPECT_EQ(TVendaTouch::TamanhoRotulo(l), 12);
    l.obs_mesa = QStringLiteral("   ");
    EXPECT_EQ(TVendaTouch::TamanhoRotulo(l), 12);
    l.obs_mesa = QStringLiteral("JOAO");
    EXPECT_EQ(TVendaTouch::TamanhoRotulo(l), 9);
}

TEST_F(VendaTouchTest, BoardRowsOfTablesAndTabs) {
    // The key comes first and the table's number second, and they differ on purpose: table 2 has
    // key 1 and table 1 has key 2. A query that mixed up the two would put the sale on the wrong
    // tile.
    mesa(1, 2);
    mesa(2, 1, 19);
    mesa(3, 3);
    mesa(4, 4, 0);  // inactive: not on the board
    mesa(5, 1, 4, 2);  // another company's
    mesa(6, 5);
    TestDatabase::Exec("UPDATE mesa SET nome_reserva = 'SILVA', telefone_reserva = '5555' WHERE mes_001 = 2");
    // For a table the third argument is the table's key, so this sale belongs to table 2. For a
    // tab, as in sale 20 below, it is the tab's own number.
    vendaMesa(10, "M", 1, 8, 50);
    TestDatabase::Exec("UPDATE venda SET ven_027 = 'JOAO', id_garcom_abertura = 61, nro_pessoas = 3 WHERE ven_001 = 10");
    // Two active lines and one cancelled one, which the board must count apart: 2 items and 1
    // cancelled.
    linhaCom(10, 1, 11, 2, 10);
    linhaCom(10, 2, 12, 1, 30);
    linhaCom(10, 3, 12, 1, 30, "sit_001 = 2");
    // The advances add up: 15 + 5 = 20 paid of 50, which leaves 30 pending.
    antecipado(10, 15);
    antecipado(10, 5);
    // The last argument fills ven_015, the mark of a sale still to be released. With it set to 1,
    // a finished sale (status 1) keeps its table on the board as status 15; sale 22 has 0 and does
    // not appear.
    vendaMesa(11, "M", 3, 1, 40, 1);  // closed, waiting to be released
    vendaMesa(12, "M", 3, 2, 40);     // cancelled: not on the board
    vendaMesa(20, "C", 7, 21, 12.5);
    vendaMesa(21, "C", 4, 8, 0);
    vendaMesa(22, "C", 8, 1, 9, 0);  // finished and released: gone
    vendaMesa(23, "C", 9, 8, 9, 0, 2);

    const auto linhas = TVendaTouch::doCarregaQuadro(1);
    // Each row becomes two lines of text, so a failure prints the whole board and the field that
    // differs can be seen in place.
    QStringList r;
    for (const auto& l : linhas)
        r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                 .arg(l.tipo_venda)
                 .arg(l.nro_mesa)
                 .arg(l.descricao_mesa, l.nro_nome_mesa)
                 .arg(l.status)
                 .arg(l.desc_status)
                 .arg(l.valor_venda)
                 .arg(l.valor_antecipado)
                 .arg(l.valor_pendente)
          << QStringLiteral("  %1 itens %2 cancelados garcom %3 venda %4 senha %5 mesa %6 reserva %7")
                 .arg(l.nro_itens)
                 .arg(l.nro_itens_cancelados)
                 .arg(l.id_garcom_abertura)
                 .arg(l.IdVenda())
                 .arg(l.cod_venda)
                 .arg(l.IdMesa())
                 .arg(l.nome_reserva);
    // The descriptions are read from the database function the installation uses, so the test does
    // not depend on their wording. A free table is the exception: its row shows the fixed word
    // LIVRE.
    const QString situacao8 = valor("SELECT fn_situacoes(8)").v.toString();
    const QString situacao15 = valor("SELECT fn_situacoes(15)").v.toString();
    const QString situacao19 = valor("SELECT fn_situacoes(19)").v.toString();
    const QString situacao21 = valor("SELECT fn_situacoes(21)").v.toString();
    // Tables and tabs come in one list ordered by number, with tab 4 between tables 3 and 5. A
    // tile without a sale has sale key 0 and cod_venda -1, and a tab has table key 0.
    const QStringList esperado{
        QStringLiteral("M|1|MESA 1|1|19|%1|0|0|0").arg(situacao19),
        QStringLiteral("  0 itens 0 cancelados garcom 0 venda 0 senha -1 mesa 2 reserva SILVA"),
        QStringLiteral("M|2|MESA 2|2 JOAO|8|%1|50|20|30").arg(situacao8),
        QStringLiteral("  2 itens 1 cancelados garcom 61 venda 10 senha 110 mesa 1 reserva "),
        QStringLiteral("M|3|MESA 3|3|15|%1|40|0|40").arg(situacao15),
        QStringLiteral("  0 itens 0 cancelados garcom 0 venda 11 senha 111 mesa 3 reserva "),
        QStringLiteral("C|4|COMANDA 4|4|8|%1|0|0|0").arg(situacao8),
        QStringLiteral("  0 itens 0 cancelados garcom 0 venda 21 senha 121 mesa 0 reserva "),
        QStringLiteral("M|5|MESA 5|5|4|LIVRE|0|0|0"),
        QStringLiteral("  0 itens 0 cancelados garcom 0 venda 0 senha -1 mesa 6 reserva "),
        QStringLiteral("C|7|COMANDA 7|7|21|%1|12.5|0|12.5").arg(situacao21),
        QStringLiteral("  0 itens 0 cancelados garcom 0 venda 20 senha 120 mesa 0 reserva "),
    };
    EXPECT_EQ(r.join('\n').toStdString(), esperado.join('\n').toStdString());
    EXPECT_EQ(linhas[1].obs_mesa.toStdString(), "JOAO");
    EXPECT_EQ(linhas[1].nro_pessoas, 3);
    EXPECT_EQ(linhas[0].desc_status.toStdString(), situacao19.toStdString());
    EXPECT_EQ(linhas[4].desc_status.toStdString(), "LIVRE");
}

// ---- the screen ----

TEST_F(VendaTouchTest, RefusedWithoutRightsOrCashShift) {
    struct Caso {
        bool touch, mesa, comanda;
        int caixa;
        const char* texto;
    };
    // One reason for refusal per case: no right to the touch screen, the right to it but to
    // neither tables nor tabs, and no cash shift, which a shift key of 0 stands for. The first two
    // give the same message.
    const Caso casos[] = {
        {false, true, true, 3, "Acesso negado para o usuário CAIXA!"},
        {true, false, false, 3, "Acesso negado para o usuário CAIXA!"},
        {true, true, true, 0, "Não existe caixa aberto para o usuário CAIXA !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // All four session values are set in each case, so none inherits a refusal from the case
        // before it.
        Projeto& s = DadosSessao();
        s.bAcessoVendaTouch = c.touch;
        s.bAcessoVendaMesa = c.mesa;
        s.bAcessoVendaComanda = c.comanda;
        s.iIDCaixa = c.caixa;
        dialogs.Clear();
        // The refusal comes out of the constructor, after its message. The caller never gets a
        // screen, and code that builds one must be ready for EAbort.
        EXPECT_THROW(TfrmVendaTouch(nullptr), EAbort);
        EXPECT_EQ(dialogs.LastText().toStdString(), c.texto);
    }
    // Only tabs: it starts on the tabs and the table button never switches.
    Projeto& s = DadosSessao();
    s.bAcessoVendaTouch = s.bAcessoVendaComanda = true;
    s.bAcessoVendaMesa = false;
    s.iIDCaixa = 3;
    // This table is in the database but must not show up: the single tile expected below is tab 7.
    mesa(1, 1);
    vendaMesa(20, "C", 7, 8);
    auto f = abre();
    EXPECT_EQ(f->tipoVendaSelecionada.toStdString(), "C");
    EXPECT_EQ(f->lblTipo->text().toStdString(), "COMANDA");
    EXPECT_FALSE(f->btnExibirMesas->isEnabled());
    EXPECT_FALSE(f->btnExibirComandas->isEnabled());
    // The button is disabled, and the method behind it must also hold on its own: asking for
    // tables without the right leaves the screen on tabs.
    f->ExibeTipo(QStringLiteral("M"));
    EXPECT_EQ(f->tipoVendaSelecionada.toStdString(), "C");
    ASSERT_EQ(f->Tiles().size(), 1);
    EXPECT_EQ(f->Tiles()[0]->Rotulo().toStdString(), "7");
}

TEST_F(VendaTouchTest, ModeSwitchCaptionsAndPopUp) {
    mesa(1, 1);
    // A finished tab still to be released, so that the release entry of the pop-up is enabled here
    // and disabled on the free table.
    vendaMesa(20, "C", 7, 1, 0, 1);
    auto f = abre();
    EXPECT_FALSE(f->btnExibirMesas->isEnabled());
    EXPECT_TRUE(f->btnExibirComandas->isEnabled());
    // Writes the pop-up as one string, with "(-)" after each disabled entry. The caller owns the
    // menu that MenuTile returns, hence the unique_ptr.
    const auto menu = [&] {
        std::unique_ptr<QMenu> m(f->MenuTile(0));
        QStringList r;
        for (QAction* a : m->actions()) r << a->text() + (a->isEnabled() ? QString() : QStringLiteral("(-)"));
        return r.join(QStringLiteral(", ")).toStdString();
    };
    EXPECT_EQ(menu(), "Transferir mesa(-), &Pagamento parcial(-), Alterar nome da mesa(-), Liberar mesa(-)");
    EXPECT_EQ(f->Acao.value("acFechar")->text().toStdString(), "&Fechar mesa [F6]");
    f->btnExibirComandas->click();
    EXPECT_EQ(f->lblTipo->text().toStdString(), "COMANDA");
    EXPECT_TRUE(f->btnExibirMesas->isEnabled());
    EXPECT_FALSE(f->btnExibirComandas->isEnabled());
    EXPECT_EQ(f->Acao.value("acFechar")->text().toStdString(), "&Fechar comanda [F6]");
    EXPECT_EQ(f->Acao.value("acReabrir")->text().toStdString(), "Rea&brir comanda [Ctrl+A]");
    // The rename and release captions follow the mode, while the transfer keeps the word "mesa" on
    // a tab, where it is disabled.
    EXPECT_EQ(menu(), "Transferir mesa(-), &Pagamento parcial(-), Alterar nome da comanda(-), Liberar comanda");
    EXPECT_FALSE(f->btnFecharVenda->isEnabled());
    const std::pair<const char*, const char*> teclas[] = {
        {"acAbertura", "F1"},  {"acCancelaItem", "F3"},   {"acPreFechamento", "F5"}, {"acFechar", "F6"},
        {"acCozinha", "F7"},   {"acTransferencia", "F8"}, {"acPagamentoAntecipado", "F10"},
        {"acCancelaVenda", "Ctrl+W"}, {"acReabrir", "Ctrl+A"}};
    for (const auto& [acao, tecla] : teclas)
        EXPECT_EQ(f->Acao.value(QString::fromLatin1(acao))->shortcut(), QKeySequence(QString::fromLatin1(tecla))) << acao;
    // The caption: product, company and site of the branding file.
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("ZUNFO | "))) << f->windowTitle().toStdString();
    // Two separators mean three parts. The test checks the first part alone, since the other two
    // come from the branding file.
    EXPECT_EQ(f->windowTitle().count(QStringLiteral(" | ")), 2);
}

TEST_F(VendaTouchTest, PadOkAndTheTabRange) {
    mesa(1, 1);
    mesa(2, 2);
    vendaMesa(20, "C", 7, 8);
    auto f = abre();
    // OK with an empty field copies the current tile's number and opens nothing.
    naTile(*f, 2);
    f->edtNumero->clear();
    f->Tecla(QStringLiteral("OK"));
    EXPECT_EQ(f->edtNumero->text().toStdString(), "2");
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    // The one sale is the seeded tab 20, so OK on an empty field created none.
    EXPECT_EQ(valor("SELECT count(*) FROM venda").toInt(), 1);

    // Digits with the focus elsewhere append and give the field the focus; Del and Limpar.
    f->edtNumero->clear();
    // Moves the focus off the number field, so the keys take the path where the pad itself must
    // append the digit.
    f->btnSair->setFocus();
    // Step by step the field holds "1", "12", "1" after Del, and then "13".
    for (const char* t : {"1", "2", "Del", "3"}) f->Tecla(QString::fromLatin1(t));
    EXPECT_EQ(f->edtNumero->text().toStdString(), "13");
    f->Teclas.value("Limpar")->click();
    EXPECT_TRUE(f->edtNumero->text().isEmpty());

    // A table that does not exist.
    f->edtNumero->setText(QStringLiteral("9"));
    f->btnOKClick();
    EXPECT_EQ(textos(), QStringList{f->windowTitle() + QStringLiteral(": Mesa inexistente!")});
    EXPECT_TRUE(f->edtNumero->text().isEmpty());

    // Tabs: outside the range refused even when never used; inside it asks to open.
    f->ExibeTipo(QStringLiteral("C"));
    // The range is the 1 to 200 that SetUp gave company 1. vendas is the number of sales after the
    // step: it stays at 1 through both refusals and the question answered no, and reaches 2 when
    // tab 15 is opened. The accepted case has to come last, because after it tab 15 is in use and
    // no longer asks.
    const struct {
        const char* numero;
        int resposta;  // 0: no question
        const char* texto;
        int vendas;
    } casos[] = {{"201", 0, "Comanda inexistente!", 1},
                 {"0", 0, "Comanda inexistente!", 1},
                 {"15", kNao, "A comanda ainda não foi aberta, gostaria de abri-la?", 1},
                 {"15", kSim, "A comanda ainda não foi aberta, gostaria de abri-la?", 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        dialogs.Clear();
        if (c.resposta) dialogs.Answer(c.resposta);
        f->edtNumero->setText(QString::fromLatin1(c.numero));
        // Return in the field must do the same as the OK button, so the key is sent to the widget
        // instead of calling the handler.
        QTest::keyClick(f->edtNumero, Qt::Key_Return);
        ASSERT_FALSE(dialogs.Modal().isEmpty());
        EXPECT_EQ(dialogs.Modal().first().text.toStdString(), c.texto);
        EXPECT_EQ(dialogs.Modal().first().title, f->windowTitle());
        EXPECT_EQ(valor("SELECT count(*) FROM venda").toInt(), c.vendas);
    }
    // The tab opened with its number, on the tile, and the insertion started with the waiter.
    const int nova = valor("SELECT ven_001 FROM venda WHERE ven_026 = 15").toInt();
    // ven_024 holds the type, ven_026 the tab's number, and ven_029 must point to the sale's own
    // key. 61 is the waiter the picker answered with.
    EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', ven_024, sit_001, ven_029 = ven_001, id_garcom_abertura) "
                                   "FROM venda WHERE ven_001 = %1").arg(nova)).toString(),
              "C|8|t|61");
    EXPECT_EQ(f->Atual()->nro_mesa, 15);
    // A single entry: the refused numbers and the question answered no started no insertion.
    EXPECT_EQ(insercoes, QStringList{QStringLiteral("%1/61").arg(nova)});
}

TEST_F(VendaTouchTest, OpeningATableByTapAsksAndKeepsItsOwnValues) {
    mesa(1, 1);
    mesa(2, 2, 19);
    TestDatabase::Exec("UPDATE mesa SET nome_reserva = 'SILVA', telefone_reserva = '5555', data_reserva = current_date, "
                       "hora_reserva = '20:00' WHERE mes_001 = 2");
    vendaMesa(5, "C", 3, 2);  // the company's largest key so far
    struct Caso {
        int numero;
        std::vector<int> respostas;
        int garcom;
        int perguntas;
        bool abre;
        bool limpa;  // the field emptied
    };
    // The cases share one database and depend on their order. The first three must leave both
    // tables as they were, so that the fourth still finds table 2 reserved and the fifth still
    // finds table 1 free.
    const Caso casos[] = {
        {1, {kNao}, 61, 1, false, true},         // the tile question refused
        {1, {kSim}, 0, 1, false, false},         // the picker cancelled
        {2, {kSim, kNao}, 61, 2, false, false},  // reserved: the opening asks again
        {2, {kSim, kSim}, 61, 2, true, false},   // both confirmed
        {1, {kSim}, 62, 1, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        auto f = abre(c.garcom);
        dialogs.Clear();
        for (int r : c.respostas) dialogs.Answer(r);
        insercoes.clear();
        f->AtivaTile(TVendaTouch::doLocalizaNumero(f->Linhas(), f->Visiveis(), QStringLiteral("M"), c.numero));
        EXPECT_EQ(dialogs.Modal().size(), c.perguntas);
        // A reserved table asks twice with different texts, first for the tile and then for the
        // opening itself. A free table asks once.
        if (c.perguntas == 2) {
            EXPECT_EQ(dialogs.Modal()[0].text.toStdString(), TVendaTouch::TextoTileReservada);
            EXPECT_EQ(dialogs.Modal()[1].text.toStdString(), TVendaTouch::TextoAberturaReservada);
            EXPECT_EQ(dialogs.Modal()[1].title.toStdString(), "Atenção");
        } else {
            EXPECT_EQ(dialogs.Modal()[0].text.toStdString(), TVendaTouch::TextoAbrirMesa);
        }
        const QVariant id = TestDatabase::Scalar(
            QStringLiteral("SELECT v.ven_001 FROM venda v JOIN mesa m ON m.mes_001 = v.ven_025 WHERE m.mes_003 = %1 "
                           "AND v.sit_001 = 8").arg(c.numero));
        EXPECT_EQ(!id.isNull(), c.abre);
        // The field is emptied when the first question is refused. Giving up later, in the picker
        // or at the second question of a reserved table, keeps the number so the user can try
        // again.
        if (!c.abre) {
            EXPECT_EQ(f->edtNumero->text().isEmpty(), c.limpa);
            EXPECT_TRUE(insercoes.isEmpty());
            continue;
        }
        // A table opened from the board starts with 0 people and 0 couverts, the session's user
        // 60, cash shift 3 and the waiter from the picker. It has no tab number, so ven_026 stays
        // null.
        EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', ven_024, ven_029 = ven_001, ven_002, cli_001, usu_001_1, "
                                       "id_caixa_abertura, nro_pessoas, nro_couvert_m, nro_couvert_f, id_garcom_abertura, "
                                       "ven_023, ven_026 IS NULL, terminal_abertura IS NOT NULL) FROM venda WHERE ven_001 = %1")
                            .arg(id.toInt()))
                      .toString(),
                  QStringLiteral("M|t|0|0|60|3|0|0|0|%1|N|t|t").arg(c.garcom).toStdString());
        // The new key has to pass the company's largest, 5, even though that sale is a cancelled
        // tab that the board does not show.
        EXPECT_GT(id.toInt(), 5);
        // The reservation is cleared and the table is active, on the new tile.
        EXPECT_EQ(valor(QStringLiteral("SELECT concat_ws('|', sit_001, COALESCE(nome_reserva, '-'), "
                                       "COALESCE(telefone_reserva, '-'), data_reserva IS NULL, hora_reserva IS NULL) "
                                       "FROM mesa WHERE mes_003 = %1").arg(c.numero))
                      .toString(),
                  "4|-|-|t|t");
        EXPECT_EQ(f->Atual()->nro_mesa, c.numero);
        EXPECT_EQ(f->Atual()->status, 8);
        EXPECT_EQ(f->edtNumero->text().toInt(), c.numero);
        EXPECT_EQ(insercoes, QStringList{QStringLiteral("%1/%2").arg(id.toInt()).arg(c.garcom)});
    }
    // The picker asked no password without the switch; with it, it does.
    EXPECT_TRUE(atendentes.contains(QStringLiteral("-:")));
    // Written before the next screen is created, which must come up with the requirement already
    // on.
    GravaBooleanXML(QStringLiteral("CKEXIGIRGARCOMLANCARITEM"), true, TServicosMenu::ArquivoCFG());
    mesa(3, 3);
    atendentes.clear();
    auto f = abre();
    EXPECT_TRUE(f->bExigeGarconLancarItemMesa);
    naTile(*f, 3);
    f->Acao.value("acAbertura")->trigger();
    // The opening asks for the waiter's password but for no particular right, so nothing follows
    // the colon.
    EXPECT_EQ(atendentes, QStringList{QStringLiteral("senha:")});
}

TEST_F(VendaTouchTest, OpeningATableAnotherStationTookOpensNothing) {
    mesa(1, 1);
    auto f = abre();
    naTile(*f, 1);
    // Between this board's last read and the tap, another station opened the table.
    const TAberturaVenda outra = TVendaTouch::doAbre(QStringLiteral("M"), 1, 0, 62);
    // The other station is played by calling the opening rule directly. The screen is not told and
    // still holds the table as free, which is the state the next tap starts from.
    ASSERT_FALSE(outra.JaAberta);
    f->Acao.value("acAbertura")->trigger();
    // One sale for the table: the late opening found the first one and did not add a second.
    EXPECT_EQ(valor("SELECT count(*) FROM venda WHERE ven_025 = 1").toInt(), 1);
    EXPECT_EQ(dialogs.LastText().toStdString(), TAberturaMesa::TextoJaAberta(QStringLiteral("M"), 1).toStdString());
    EXPECT_TRUE(insercoes.isEmpty());
    EXPECT_EQ(f->Atual()->IdVenda(), outra.IdVenda);  // the board now shows it
}

TEST_F(VendaTouchTest, CancellingTheSale) {
    mesa(1, 1);
    struct Caso {
        const char* nome;
        // Distinguishes a sale with no line (nullptr) from one with a plain active line (an empty
        // string). Any other text is set on the line.
        const char* linha;  // the line's extra, nullptr: none
        bool pagamento;
        std::vector<int> respostas;
        const char* depois;  // the sale's state, "-" deleted
        const char* ultimo;
    };
    // A sale that never had a line is deleted. One with a line, even a cancelled one, stays in the
    // table with status 2. An advance payment blocks the cancellation before any question, which
    // is why that case queues no answer.
    const Caso casos[] = {
        {"sem linhas", nullptr, false, {kSim}, "-", "Venda cancelada com sucesso!"},
        {"recusado", nullptr, false, {kNao}, "8", "Deseja cancelar esta venda?"},
        {"linha ativa", "", false, {kSim}, "2", "Deseja cancelar esta venda?"},
        {"linha cancelada", "sit_001 = 2", false, {kSim}, "2", "Deseja cancelar esta venda?"},
        {"pagamento", "", true, {}, "8", "A venda não pode ser cancelada pois já recebeu pagamento!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Sale 10 is created again for each case, so what the previous case left has to go first.
        TestDatabase::Truncate({"venda", "vendaitem", "venda_pag_antecipado"});
        vendaMesa(10, "M", 1, 8, 20);
        if (c.linha) linhaCom(10, 1, 11, 2, 10, QString::fromLatin1(c.linha));
        if (c.pagamento) antecipado(10, 5);
        auto f = abre();
        naTile(*f, 1);
        dialogs.Clear();
        for (int r : c.respostas) dialogs.Answer(r);
        f->btnCancelarVenda->click();
        const QVariant sit = TestDatabase::Scalar("SELECT sit_001 FROM venda WHERE ven_001 = 10");
        EXPECT_EQ(sit.isNull() ? std::string("-") : sit.toString().toStdString(), c.depois);
        EXPECT_EQ(dialogs.LastText().toStdString(), c.ultimo);
        // With the sale gone the table must show as free again without a new screen being opened.
        if (QLatin1String(c.depois) == QLatin1String("-")) EXPECT_EQ(f->Atual()->status, 4);
    }
}

TEST_F(VendaTouchTest, CancellingWithTheSwitchAsksAnAuthorisedAttendant) {
    mesa(1, 1);
    vendaMesa(10, "M", 1, 8, 20);
    linhaCom(10, 1, 11, 2, 10);
    GravaBooleanXML(QStringLiteral("CKEXIGIRSENHACANCELAMENTOITENS"), true, TServicosMenu::ArquivoCFG());
    // The waiter without the right is refused by the picker, which then stays open: cancelled.
    auto f = abre(61);
    naTile(*f, 1);
    // Answers the confirmation question. The picker comes on top of it, although the session's
    // user 60 has the cancel right: with the switch on, the right of the logged-in user is not
    // enough.
    dialogs.Answer(kSim);
    f->acCancelaVendaExecute();
    EXPECT_EQ(atendentes, QStringList{QStringLiteral("senha:b_cancelamento_mesa")});
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 8);
    auto g = abre(62);
    naTile(*g, 1);
    dialogs.Answer(kSim);
    g->acCancelaVendaExecute();
    // usu_001_3 records who authorised the cancellation, waiter 62, and not the session's user 60.
    EXPECT_EQ(valor("SELECT concat_ws('|', sit_001, usu_001_3) FROM venda WHERE ven_001 = 10").toString(), "2|62");
}

TEST_F(VendaTouchTest, ReopeningChangesOnlyTheStatus) {
    mesa(1, 1);
    vendaMesa(10, "M", 1, 21, 110);
    linhaCom(10, 1, 11, 2, 50);
    // Gives the sale the values that pre-closing leaves behind, so that a reopening that cleared
    // or recomputed them would show up in the comparison.
    TestDatabase::Exec("UPDATE venda SET ven_008 = 10, valor_couver = 12, terminal_pre_fechamento = 'COMPUTADOR' "
                       "WHERE ven_001 = 10");
    auto f = abre();
    // A tap on a pre-closed tile runs the reopening.
    dialogs.Answer(kNao);
    f->AtivaTile(0);
    EXPECT_EQ(dialogs.LastText().toStdString(), "A mesa encontra-se fechada, deseja reabrir a mesa selecionada?");
    EXPECT_EQ(venda(10).toStdString(), "21|110|10|12|COMPUTADOR|0");
    dialogs.Answer(kSim);
    f->Acao.value("acReabrir")->trigger();
    // The first field alone moves, from 21 to 8. The amounts and the pre-closing terminal stay.
    EXPECT_EQ(venda(10).toStdString(), "8|110|10|12|COMPUTADOR|0");
    EXPECT_EQ(f->Atual()->status, 8);
    EXPECT_TRUE(atendentes.isEmpty());
    // Without the user's right the picker must grant it.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 21 WHERE ven_001 = 10");
    // Takes the right from the session while the user's row keeps it. The picker is then asked for
    // it, and since this one is cancelled the sale must stay pre-closed.
    DadosSessao().bReabrirMesaComanda = false;
    auto g = abre(0);
    naTile(*g, 1);
    dialogs.Answer(kSim);
    g->acReabrirExecute();
    EXPECT_EQ(atendentes, QStringList{QStringLiteral("senha:b_reabrir_mesa_comanda")});
    EXPECT_EQ(venda(10).toStdString(), "21|110|10|12|COMPUTADOR|0");
}

TEST_F(VendaTouchTest, ReleasingATileAwaitingRelease) {
    mesa(1, 1);
    vendaMesa(10, "M", 1, 1, 30, 1);
    vendaMesa(11, "C", 4, 1, 30, 1);
    vendaMesa(10, "M", 1, 1, 30, 1, 2);  // the same key in another company
    auto f = abre();
    EXPECT_EQ(f->Tiles()[0]->Figura(), TFiguraTile::MesaLiberacao);
    dialogs.Answer(kSim);
    f->LiberaTile(0);
    EXPECT_EQ(dialogs.LastText().toStdString(), "Deseja liberar esta mesa?");
    // Written as company:ven_015, so "1:0,2:1" shows the release in company 1 and the same sale
    // key in company 2 left alone. An update by sale key without the company would clear both.
    EXPECT_EQ(valor("SELECT string_agg(emp_001 || ':' || ven_015, ',' ORDER BY emp_001) FROM venda WHERE ven_001 = 10")
                  .toString(),
              "1:0,2:1");
    // A released table stays on the board as free, while the released tab below leaves it, since a
    // tab exists there only through its sale.
    EXPECT_EQ(f->Atual()->status, 4);
    f->ExibeTipo(QStringLiteral("C"));
    std::unique_ptr<QMenu> m(f->MenuTile(0));
    dialogs.Answer(kSim);
    // The release is the last entry of the pop-up. Going through it checks that the menu reaches
    // the same step as the direct call above.
    m->actions().last()->trigger();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Deseja liberar esta comanda?");
    EXPECT_TRUE(f->Visiveis().isEmpty());
}

TEST_F(VendaTouchTest, KitchenSendMarksOnlyThisSalesPendingLines) {
    mesa(1, 1);
    vendaMesa(10, "M", 1, 8, 30);
    linhaCom(10, 1, 11, 1, 10, "ite_008 = 'N', ite_011 = 'N'");
    linhaCom(10, 2, 11, 1, 10, "ite_008 = 'S', ite_011 = 'N'");
    vendaMesa(10, "M", 1, 8, 10, 0, 2);
    TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, "
                       "ite_008, ite_011) VALUES (2, 10, 1, 11, 1, 10, 10, 4, 'N', 'N')");
    const auto marcas = [] {
        return valor("SELECT string_agg(emp_001 || '.' || ite_001 || ':' || ite_011, ',' ORDER BY emp_001, ite_001) "
                     "FROM vendaitem WHERE ven_001 = 10")
            .toString();
    };
    auto f = abre();
    naTile(*f, 1);
    // The unprinted line is drawn on the red style.
    EXPECT_EQ(f->grdItens->item(0, 1)->background().color(), QColor(0xFF, 0xC8, 0xC8));
    // The printed line carries the tick in the first column.
    EXPECT_EQ(f->grdItens->item(1, 0)->text().toStdString(), "✔");
    dialogs.Answer(3);  // Cancelar
    f->Acao.value("acCozinha")->trigger();
    EXPECT_EQ(dialogs.LastText().toStdString(), TVendaTouch::TextoPerguntaCozinha);
    // Cancelling the question must neither mark a line nor print.
    EXPECT_EQ(marcas(), "1.1:N,1.2:N,2.1:N");
    EXPECT_TRUE(pedidos.isEmpty());
    // A number is left in the field to show that a completed send empties it.
    f->edtNumero->setText(QStringLiteral("1"));
    dialogs.Answer(1);  // Sim
    f->btnImprimir->click();
    EXPECT_EQ(marcas(), "1.1:S,1.2:N,2.1:N");
    EXPECT_EQ(pedidos, QList<int>{10});
    EXPECT_TRUE(f->edtNumero->text().isEmpty());
    // No: the reprint selection, then the print of what is pending.
    dialogs.Answer(2);
    f->acCozinhaExecute();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("zunfo::mesas::TfrmControleMesaImpressaoCozinha")});
    EXPECT_EQ(pedidos, (QList<int>{10, 10}));
}

// The sale's quantities in the Brazilian form, in the grid and the line's detail ("1.000" read
// as a thousand).
TEST_F(VendaTouchTest, QuantitiesAreShownWithADecimalComma) {
    // Three decimals after a comma, with a dot for thousands: 1.5 reads "1,500" and 1200 reads
    // "1.200,000". The dot in the last case is what tells it apart from a quantity of 1.2.
    const struct {
        double qtde;
        const char* texto;
    } casos[] = {{1, "1,000"}, {1.5, "1,500"}, {0.25, "0,250"}, {1200, "1.200,000"}};
    mesa(1, 1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        TestDatabase::Truncate({"venda", "vendaitem", "venda_pag_antecipado"});
        vendaMesa(10, "M", 1, 8, 10);
        linhaCom(10, 1, 11, c.qtde, 10);
        auto f = abre();
        naTile(*f, 1);
        ASSERT_EQ(f->grdItens->rowCount(), 1);
        EXPECT_EQ(f->grdItens->item(0, 3)->text().toStdString(), c.texto);
        EXPECT_EQ(f->lblQuantidade->text().toStdString(), c.texto);
    }
}

TEST_F(VendaTouchTest, PreClosingComesBeforeTheBill) {
    mesa(1, 1);
    vendaMesa(10, "M", 1, 8, 20);
    vendaMesa(11, "C", 5, 8, 0);
    linhaCom(10, 1, 11, 2, 10);
    auto f = abre();
    naTile(*f, 1);
    dialogs.Answer(kNao);
    f->btnPreFechamento->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), TVendaTouch::TextoPerguntaPreFechamento);
    // Refusing the question leaves the sale open.
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 8);
    dialogs.Clear();
    dialogs.Answer(kSim);
    f->btnPreFechamento->click();
    // Comparing the whole list shows that the question was the one message: the printing of the
    // bill that follows adds none.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(TVendaTouch::TextoPerguntaPreFechamento)});
    EXPECT_EQ(valor("SELECT concat_ws('|', sit_001, usu_001_2, terminal_pre_fechamento) FROM venda WHERE ven_001 = 10")
                  .toString(),
              (QStringLiteral("21|60|") + NomeComputador()).toStdString());  // the station that pre-closed it
    // The bill came out with its header (it refuses a sale without a pre-closing user).
    EXPECT_TRUE(QFile::exists(pdf));
    // The tile and the buttons follow the new status at once: pre-closing is off and closing is
    // on, as the rules for status 21 say.
    EXPECT_EQ(f->Atual()->status, 21);
    EXPECT_FALSE(f->btnPreFechamento->isEnabled());
    EXPECT_TRUE(f->btnFecharVenda->isEnabled());

    // A tab without lines is refused before any question.
    f->ExibeTipo(QStringLiteral("C"));
    dialogs.Clear();
    // Runs the step itself, because an open tab without lines still has this action enabled. The
    // refusal has to come from the step.
    f->acPreFechamentoExecute();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção: Esta venda não possui itens!")});
}

TEST_F(VendaTouchTest, ClosingPreClosesWhenRequiredThenOpensTheTouchCheckout) {
    mesa(1, 1);
    vendaMesa(10, "M", 1, 8, 20);
    linhaCom(10, 1, 11, 2, 10, QStringLiteral("ite_008 = 'S'"));  // printed in the kitchen
    QVariantList argumentos;
    QString situacaoNoCheckout;
    // Stands in for the checkout screen and reads the sale's status at the moment it would open.
    // That is how the test sees the order of the steps and not just their final result.
    vendas::TTelasVenda::DefineTela(QStringLiteral("TfrmControleMesaFechamento"),
                                    [&](QWidget*, const QVariantList& a) {
                                        argumentos = a;
                                        situacaoNoCheckout = valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").v.toString();
                                        return 1;
                                    });
    GravaBooleanXML(QStringLiteral("CKEXIGEPREFECHAMENTOMESA"), true, TServicosMenu::ArquivoCFG());
    auto f = abre();
    naTile(*f, 1);
    f->Acao.value("acFechar")->trigger();
    EXPECT_EQ(argumentos, (QVariantList{10, true}));
    // The sale was already pre-closed when the checkout opened, as the switch requires.
    EXPECT_EQ(situacaoNoCheckout.toStdString(), "21");
    EXPECT_TRUE(QFile::exists(pdf));
    // With pre-closing required it runs without its usual question, and the printed line gives no
    // kitchen notice.
    EXPECT_TRUE(dialogs.Modal().isEmpty());

    // A table whose line the kitchen never printed says so before its checkout opens.
    mesa(2, 2);
    // Created already pre-closed, so this closing goes straight to the kitchen notice and the
    // checkout.
    vendaMesa(11, "M", 2, 21, 10);
    linhaCom(11, 1, 11, 1, 10);
    f->AtualizaQuadro();
    naTile(*f, 2);
    // Emptied so that the arguments of the first closing cannot pass for those of the second.
    argumentos.clear();
    f->Acao.value("acFechar")->trigger();
    EXPECT_EQ(argumentos, (QVariantList{11, true}));
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos().first().startsWith(QStringLiteral("Atenção: 1 item desta mesa não foi enviado à cozinha")))
        << textos().first().toStdString();
}

TEST_F(VendaTouchTest, AdvancePaymentGetsThePendingValueWithoutServiceCharge) {
    mesa(1, 1);
    // 100 in total with 30 paid in advance leaves 70 pending. The service charge switch is on, and
    // the dialog must still receive 100 and 70 without any addition.
    vendaMesa(10, "M", 1, 8, 100);
    linhaCom(10, 1, 11, 10, 10);
    antecipado(10, 30);
    GravaBooleanXML(QStringLiteral("TAXAADICIONAL"), true, TServicosMenu::ArquivoCFG());
    // Values the dialog cannot be given here, so the checks below fail if it never opens.
    double total = -1, pendente = -1;
    bool touch = false;
    aoDialogo = [&](QDialog& d) {
        auto* p = qobject_cast<TfrmControleMesaPagAntecipado*>(&d);
        ASSERT_NE(p, nullptr);
        total = p->fValorTotal;
        pendente = p->fValorPendente;
        touch = p->modo_touch;
    };
    auto f = abre();
    naTile(*f, 1);
    f->Acao.value("acPagamentoAntecipado")->trigger();
    EXPECT_DOUBLE_EQ(total, 100);
    EXPECT_DOUBLE_EQ(pendente, 70);
    EXPECT_TRUE(touch);
    // SetUp does not reset this switch, so the test turns it off itself.
    GravaBooleanXML(QStringLiteral("TAXAADICIONAL"), false, TServicosMenu::ArquivoCFG());
}

TEST_F(VendaTouchTest, CancelItemGoesThroughTheItemActionsInTouchMode) {
    mesa(1, 1);
    vendaMesa(10, "M", 1, 8, 0);
    auto f = abre();
    naTile(*f, 1);
    EXPECT_FALSE(f->btnCancelarProduto->isEnabled());
    // Called directly because the button is disabled, to check that the step refuses an empty sale
    // by itself.
    f->acCancelaItemExecute();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Esta venda não possui itens!");
    linhaCom(10, 1, 11, 2, 10);
    // The line was written behind the screen's back, so the board has to be read again before the
    // button can be enabled.
    f->AtualizaQuadro();
    ASSERT_TRUE(f->btnCancelarProduto->isEnabled());
    // The dialog cancels the line as another station would; the total is recomputed after.
    aoDialogo = [](QDialog&) { TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 2 WHERE ven_001 = 10"); };
    f->Acao.value("acCancelaItem")->trigger();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("zunfo::vendas::TfrmControleMesaItensAcoes")});
    // A cancelled line leaves the item list but remains in the cancelled count, so the screen can
    // show no items and one cancelled at the same time.
    EXPECT_TRUE(f->Itens().isEmpty());
    EXPECT_EQ(f->lblSemItens->isVisibleTo(f.get()), true);
    EXPECT_EQ(f->Atual()->nro_itens_cancelados, 1);
    EXPECT_EQ(f->lblNroCancelados->text().toStdString(), "1");
}

TEST_F(VendaTouchTest, AddingItemsWritesTheTouchInsertionsBatchIntoTheSale) {
    GravaBooleanXML(QStringLiteral("CKAGRUPARITENSIGUAISMESA"), true, TServicosMenu::ArquivoCFG());
    // Fixes the prices that the totals below rest on: 8 for the juice and 30 for the pizza.
    TestDatabase::Exec("UPDATE materiais SET mat_008 = CASE mat_001 WHEN 11 THEN 8 ELSE 30 END");
    mesa(1, 1);
    vendaMesa(10, "M", 1, 8, 8);
    TestDatabase::Exec("UPDATE venda SET id_garcom_abertura = 61 WHERE ven_001 = 10");
    // The juice the sale already has: one unit at 8, by the same waiter 61. The batch has to merge
    // into this line even though it was there before.
    linhaCom(10, 1, 11, 1, 8, "gar_001 = 61, ite_011 = 'S', ite_013 = -1");
    // The real insertion dialog, driven here as a waiter would: two juices and a pizza.
    TfrmVendaTouch::InsereProdutos = nullptr;
    // The dialog's runner is a static hook. It is kept here and put back right after use, before
    // the checks, because the replacement refers to this test's local variables.
    const auto executa = TfrmVendaTouchInsercao::Executa();
    QStringList vistos;
    TfrmVendaTouchInsercao::Executa() = [&](TfrmVendaTouchInsercao& d) {
        vistos << QStringLiteral("%1/%2/%3").arg(d.id_venda).arg(d.id_garcom).arg(d.bAgruparItensIguais);
        for (const char* codigo : {"11", "11", "12"}) {
            d.edtCodigo->setText(QString::fromLatin1(codigo));
            d.btnBuscarClick();
            d.btnGravarProdutoClick();
        }
        d.btnConfirmarClick();
    };
    auto f = abre();
    naTile(*f, 1);
    f->Acao.value("acInserirProduto")->trigger();
    TfrmVendaTouchInsercao::Executa() = executa;
    // The dialog received sale 10, the opening waiter 61 and the grouping switch turned on.
    EXPECT_EQ(vistos, QStringList{QStringLiteral("10/61/1")});
    // Both juices go to the sale's juice (a line it had before the batch); the pizza is new.
    EXPECT_EQ(valor("SELECT string_agg(concat_ws(':', ite_001, mat_001, ite_002::float8, ite_005::float8, gar_001), ' ' "
                    "ORDER BY ite_001) FROM vendaitem WHERE ven_001 = 10")
                  .toString(),
              "1:11:3:24:61 2:12:1:30:61");
    // The juice goes from 1 to 3 units, 3 x 8 = 24, and with the pizza at 30 the sale comes to 54.
    EXPECT_EQ(valor("SELECT ven_009::float8 FROM venda WHERE ven_001 = 10").toDouble(), 54.0);
    // The board shows the new total and lines.
    EXPECT_EQ(f->Itens().size(), 2);
    EXPECT_EQ(f->Atual()->valor_venda, 54.0);
}

TEST_F(VendaTouchTest, TransferFollowsTheDestinationAndRenameNamesTheSale) {
    mesa(1, 1);
    mesa(2, 2);
    vendaMesa(10, "M", 1, 8, 20);
    linhaCom(10, 1, 11, 2, 10);
    GravaBooleanXML(QStringLiteral("CKEXIGIRSENHATRANSFMESA"), true, TServicosMenu::ArquivoCFG());
    aoDialogo = [&](QDialog& d) {
        auto* t = qobject_cast<TfrmControleMesaJuntarTransferir*>(&d);
        ASSERT_NE(t, nullptr);
        // Mode 1 is the transfer, in a dialog whose class also serves for joining.
        EXPECT_EQ(t->gModoTela, 1);
        ASSERT_TRUE(t->Carrega());
        t->cbDestino->setCurrentIndex(0);
        // The answer is queued before the click, because saving asks its question while the click
        // is still running.
        dialogs.Answer(kSim);
        t->btnSalvar->click();
    };
    auto f = abre(62);
    naTile(*f, 1);
    ASSERT_TRUE(f->btnTransferir->isEnabled());
    f->btnTransferir->click();
    // The switch makes the transfer ask for a password and the transfer right, and waiter 62 has
    // it.
    EXPECT_EQ(atendentes, QStringList{QStringLiteral("senha:b_transferencia_mesa")});
    EXPECT_EQ(f->edtNumero->text().toStdString(), "2");
    ASSERT_NE(f->Atual(), nullptr);
    // The current tile follows the sale to table 2, while table 1, the first tile, goes back to
    // free.
    EXPECT_EQ(f->Atual()->nro_mesa, 2);
    EXPECT_EQ(f->Atual()->status, 8);
    EXPECT_EQ(f->Linhas()[f->Visiveis()[0]].status, 4);
    // A tab tile never offers the transfer.
    vendaMesa(20, "C", 9, 8, 0);
    f->ExibeTipo(QStringLiteral("C"));
    EXPECT_FALSE(f->btnTransferir->isEnabled());

    f->ExibeTipo(QStringLiteral("M"));
    naTile(*f, 2);
    aoDialogo = [&](QDialog& d) {
        auto* r = qobject_cast<TfrmControleMesaRenomear*>(&d);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->edtMesa->text().toStdString(), "2");
        r->edtNome->setText(QStringLiteral("ANIVERSARIO"));
        r->Salvar();
    };
    // Tile 1 is table 2, where the sale now is, and entry 2 of the pop-up is the rename.
    std::unique_ptr<QMenu> m(f->MenuTile(1));
    m->actions()[2]->trigger();
    EXPECT_EQ(f->Atual()->nro_nome_mesa.toStdString(), "2 ANIVERSARIO");
    EXPECT_EQ(f->Tiles()[1]->TamanhoRotulo(), 9);
}

TEST_F(VendaTouchTest, InsertingProductsGoesToTheOpeningWaiterUnlessTheWaiterMustConfirm) {
    mesa(1, 1);
    vendaMesa(10, "M", 1, 8, 0);
    TestDatabase::Exec("UPDATE venda SET id_garcom_abertura = 61 WHERE ven_001 = 10");
    struct Caso {
        bool exige;
        int garcom;  // the picker's answer, 0 cancels
        const char* atendentes;
        const char* insercoes;
    };
    // In the first case the picker would answer 62, but it must not be shown, and the items go to
    // waiter 61, who opened the sale. In the second the confirmed waiter 62 takes them. In the
    // third the cancelled picker leaves no insertion at all.
    const Caso casos[] = {{false, 62, "", "10/61"}, {true, 62, "senha:", "10/62"}, {true, 0, "senha:", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.exige);
        GravaBooleanXML(QStringLiteral("CKEXIGIRGARCOMLANCARITEM"), c.exige, TServicosMenu::ArquivoCFG());
        atendentes.clear();
        insercoes.clear();
        auto f = abre(c.garcom);
        naTile(*f, 1);
        ASSERT_TRUE(f->btnInserirProduto->isEnabled());
        f->btnInserirProduto->click();
        EXPECT_EQ(atendentes.join(',').toStdString(), c.atendentes);
        EXPECT_EQ(insercoes.join(',').toStdString(), c.insercoes);
    }
}

TEST_F(VendaTouchTest, TilesPageBySevenBySixAndTheSelectedOneIsInset) {
    // 45 tables fill one page of 42 tiles and leave 3 for the next.
    for (int i = 1; i <= 45; ++i) mesa(i, i);
    vendaMesa(10, "M", 3, 8, 12);
    TestDatabase::Exec("UPDATE venda SET ven_027 = 'ANA' WHERE ven_001 = 10");
    auto f = abre();
    ASSERT_EQ(f->Tiles().size(), 42);
    // The inset marks the selected tile: 6 for it and 1 for its neighbour.
    EXPECT_EQ(f->Tiles()[0]->Recuo(), 6);
    EXPECT_EQ(f->Tiles()[1]->Recuo(), 1);
    EXPECT_EQ(f->Tiles()[2]->Rotulo().toStdString(), "3 ANA");
    EXPECT_EQ(f->Tiles()[2]->TamanhoRotulo(), 9);
    EXPECT_EQ(f->Tiles()[1]->TamanhoRotulo(), 12);
    // Every tile fits a finger and lies inside the window.
    for (const TTileTouch* t : f->Tiles()) {
        EXPECT_GE(t->width(), 56);
        EXPECT_GE(t->height(), 62);
        // The tile's corner is converted to window coordinates first, since its own position is
        // relative to its parent.
        EXPECT_TRUE(QRect(QPoint(0, 0), f->size()).contains(QRect(t->mapTo(f.get(), QPoint(0, 0)), t->size())));
    }
    f->btnPaginaProxima->click();
    // Pages count from 0. Moving to the next one also selects its first tile, table 43.
    EXPECT_EQ(f->Pagina(), 1);
    ASSERT_EQ(f->Tiles().size(), 3);
    EXPECT_EQ(f->Atual()->nro_mesa, 43);
    EXPECT_EQ(f->Tiles()[0]->Recuo(), 6);
    EXPECT_FALSE(f->btnPaginaProxima->isEnabled());
    // Typing a number on the first page goes back to it.
    f->edtNumero->setText(QStringLiteral("3"));
    f->btnOKClick();
    EXPECT_EQ(f->Pagina(), 0);
    EXPECT_EQ(f->Atual()->nro_mesa, 3);
    // Table 3 is the third tile of the first page, and the selection has moved to it.
    EXPECT_EQ(f->Tiles()[2]->Recuo(), 6);
}

TEST_F(VendaTouchTest, LargeButtonsAt1024AndCentredContentOnWideScreens) {
    mesa(1, 1);
    vendaMesa(10, "M", 1, 8, 20);
    linhaCom(10, 1, 11, 2, 10);
    auto f = abre();
    naTile(*f, 1);
    // Lets pending layout and resize events run, as the sizes read before that may not be final.
    // The same is needed after each resize below.
    QCoreApplication::processEvents();
    const QRect janela(QPoint(0, 0), f->size());
    for (QPushButton* b : f->findChildren<QPushButton*>()) {
        // Hidden buttons may never have been laid out, so their sizes say nothing.
        if (!b->isVisibleTo(f.get())) continue;
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_GE(b->height(), 48);
        EXPECT_GE(b->width(), 48);
        EXPECT_TRUE(janela.contains(QRect(b->mapTo(f.get(), QPoint(0, 0)), b->size())));
    }
    EXPECT_EQ(f->pnConteudo->geometry().left(), 0);
    f->resize(1600, 900);
    QCoreApplication::processEvents();
    // At 1600 wide a left margin of 117 leaves 1600 - 2 x 117 = 1366 for centred content. At 1024
    // there is no margin.
    EXPECT_EQ(f->pnConteudo->geometry().left(), 117);
    f->resize(1024, 768);
    QCoreApplication::processEvents();
    // Leaves a picture of the screen in the output folder for a person to look at. The test checks
    // only that it could be saved.
    EXPECT_TRUE(f->grab().save(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/venda-touch-1024.png")));
}

TEST_F(VendaTouchTest, BackgroundPictureBesideTheProgram) {
    const QString caminho = TfrmVendaTouch::CaminhoFundo();
    // A picture already installed beside the program is set aside for the test and put back.
    const QString guardado = caminho + QStringLiteral(".guardado");
    // QFile::rename does not replace an existing file, so a leftover with this name would keep the
    // picture from being set aside.
    QFile::remove(guardado);
    // True only if there was a picture and it was moved, so the restoring step never looks for a
    // file that was not set aside.
    const bool existia = QFile::exists(caminho) && QFile::rename(caminho, guardado);
    struct Devolve {
        QString caminho, guardado;
        bool existia;
        // Runs on every way out of the test, including a failed ASSERT, which returns early. The
        // test's own picture is removed first, because the rename back needs the name free.
        ~Devolve() {
            QFile::remove(caminho);
            if (existia) QFile::rename(guardado, caminho);
        }
    } devolve{caminho, guardado, existia};
    ASSERT_FALSE(QFile::exists(caminho));
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    struct Caso {
        const char* nome;
        bool valido;
    };
    for (const Caso& c : {Caso{"png", true}, Caso{"damaged", false}}) {
        SCOPED_TRACE(c.nome);
        if (c.valido) {
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(QColor(0x10, 0x80, 0x20));
            ASSERT_TRUE(img.save(caminho, "PNG"));
        } else {
            // A file with the right name whose content is not an image: the screen must open
            // without a background and without a message.
            QFile arq(caminho);
            ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
            arq.write("not a picture");
        }
        dialogs.Clear();
        // The screen is created after the file is written, so each case starts with its own
        // picture in place.
        auto f = abre();
        EXPECT_EQ(f->PossuiFundo(), c.valido);
        EXPECT_TRUE(dialogs.Modal().isEmpty());
        // Looks at a point by the lower left corner, where the picture's plain colour must show
        // through.
        if (c.valido) EXPECT_EQ(f->grab().toImage().pixelColor(2, f->height() - 2), QColor(0x10, 0x80, 0x20));
        QFile::remove(caminho);
    }
    auto semArquivo = abre();
    // With the file removed a new screen has no background, so nothing is carried over from the
    // earlier screens.
    EXPECT_FALSE(semArquivo->PossuiFundo());
}

}  // namespace

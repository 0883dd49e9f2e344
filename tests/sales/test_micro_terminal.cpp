// Keypad micro-terminals against the real server on loopback: terminal simulators in each
// protocol type orders that land in table and tab sales of the test database.
#include "VendasFixture.h"

#include "core/uDm.h"
#include "core/uServidorMicroTerminal.h"
#include "core/uSessao.h"
#include "sales/uDmPedidos.h"
#include "sales/uMicroTerminal.h"
#include "sales/uProtocoloMicroTerminal.h"
#include "sales/uZOReMTer.h"
#include "support/SimuladorMicroTerminal.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>
#include <algorithm>
#include <gmock/gmock.h>
#include <memory>

namespace zunfo::test {
namespace {

using vendas::TdmPedidos;
using vendas::TMicroTerminal;
using P = SimuladorMicroTerminal::TProtocolo;

// Supplies the suffix of the parameterised test names, as in
// FiveProductsOnTable12MakeOneSaleWithLinesOneToFive/VT100. GoogleTest takes only letters, digits
// and underscores there, so a new protocol needs its own case: the "?" fallback would not be a
// valid name.
const char* nomeProtocolo(P p) {
    switch (p) {
    case P::Nenhum: return "Nenhum";
    case P::VT100: return "VT100";
    case P::StxEtx: return "StxEtx";
    case P::PMTG: return "PMTG";
    }
    return "?";
}

// Listening on port 0 makes the system pick a free port. The socket closes when s goes out of
// scope, so the number is only a good guess: another program can take it before the caller
// listens, which is why the two-station test tries several times.
quint16 portaLivre() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

class MicroTerminalTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so the derived one has to look
        // for itself before it touches the database.
        if (IsSkipped()) return;
        TestDatabase::Truncate({"usuarios", "impressoras"});
        sessaoBalcao();
        // While this flag is true the server does not restart after its last terminal leaves, so
        // every test starts with it off.
        modulo->FFinalizarTerminais = false;
        // Table id and table number differ on purpose: number 12 has id 112, 5 has 105 and 7 has
        // 107. An assertion on ven_025 (the id) can then not pass by finding the number that
        // belongs in ven_026.
        TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_003, sit_001) VALUES (112, 1, 12, 4), (105, 1, 5, 4), "
                           "(107, 1, 7, 4)");
        // The user with the lowest id, 3, does not have the waiter flag. A line stored without a
        // waiter being asked must therefore carry 4, the first flagged user, and not simply the
        // first user of the table. User 5 is the one typed where a test asks for the waiter.
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, sit_001, b_funcao_garcom) VALUES "
                           "(3, 'ANA', 4, false), (4, 'BETO', 4, true), (5, 'CAIO', 4, true)");
        // Products 11 to 15 get the typed codes 101 to 105 and the prices 2, 4, 6, 8 and 10. Id
        // and code differ, so a stored mat_001 of 11 shows that the code 101 was looked up and not
        // written as typed.
        for (int k = 1; k <= 5; ++k)
            produtoCom({10 + k, QStringLiteral("%1").arg(100 + k)}, QStringLiteral("mat_008 = %1, mat_021 = 1").arg(k * 2));
        config();
    }
    // GoogleTest runs this after a skipped SetUp too, hence the test for an available database
    // before truncating. The simulators are destroyed before the server they are connected to, and
    // the base fixture goes last because the steps above still use what it set up.
    void TearDown() override {
        terminais.clear();
        mt.reset();
        if (TestDatabase::Available()) TestDatabase::Truncate({"usuarios", "impressoras"});
        VendasTest::TearDown();
    }

    // [TERMINAL] of Config.ini: table mode with loop and prompts, then the test's own keys.
    void config(const QString& extra = {}, int protocolo = 1) {
        m_protocolo = protocolo;
        // These defaults make the shortest dialogue: table, product, quantity, then product again
        // because of the loop. PORTA is normally 0, which leaves the choice of port to the system
        // and keeps parallel or leftover servers from clashing.
        QList<QPair<QString, QString>> chaves{{"ATIVA_MICRO_TERMINAL", "1"}, {"TIPO_MONITOR", "0"},
                                              {"PORTA", QString::number(m_porta)}, {"PROTOCOLO", QString::number(protocolo)},
                                              {"CONTROLA_VENDA", "1"}, {"TEXTO_MESA", "MESA"}, {"TEXTO_COMANDA", "COMANDA"},
                                              {"TEXTO_PRODUTO", "PRODUTO"}, {"TEXTO_QUANTIDADE", "QTDE"}, {"LOOP_PEDIDO", "1"}};
        // Each line of extra is cut at its first equals sign, so "TEXTO_MESA=" gives an empty
        // value, and a value may contain further equals signs or commas. Blank lines are dropped
        // by the split.
        for (const QString& l : extra.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString chave = l.section(QLatin1Char('='), 0, 0).trimmed();
            const QString v = l.section(QLatin1Char('='), 1).trimmed();
            // A key that already has a default is replaced in place and any other is appended, so
            // each key stands once in the file. "LOOP_PEDIDO=0" changes the default 1, while
            // "ECHO_MODE=2" becomes a new line at the end.
            auto it = std::find_if(chaves.begin(), chaves.end(), [&](const auto& p) { return p.first == chave; });
            if (it != chaves.end()) it->second = v;
            else chaves.append({chave, v});
        }
        QString ini = QStringLiteral("[TERMINAL]\r\n");
        for (const auto& [k, v] : chaves) ini += k + QLatin1Char('=') + v + QStringLiteral("\r\n");
        home->Write(QStringLiteral("Config.ini"), ini.toLatin1());
    }

    // Writes the settings, then starts a server that reads them. The enumerator is cast straight
    // to the PROTOCOLO number, so the simulator's enum must keep the numbering of the setting.
    // Call it before terminal(), which takes both the port and the protocol from the fields set
    // here.
    void inicia(const QString& extra = {}, P protocolo = P::VT100) {
        config(extra, static_cast<int>(protocolo));
        mt = std::make_unique<TMicroTerminal>();
        mt->Instala();
        ASSERT_TRUE(mt->AjustaMicroTerminal());
        // With PORTA=0 the port is known only once the server listens, so it is read back here
        // instead of being taken from the settings.
        porta = mt->Servidor().PortaEscutando();
        m_tipo = protocolo;
    }

    // A terminal connected from 127.0.0.<n>, its first prompt shown.
    SimuladorMicroTerminal& terminal(int n, const QString& primeiro = QStringLiteral("MESA")) {
        // The last byte of the address is the terminal's identity: the server's datasets are
        // searched by IP, so two simulators in one test need different values of n. Pass an empty
        // primeiro when the first display is not a known prompt, as the refusal tests do.
        terminais.push_back(std::make_unique<SimuladorMicroTerminal>(m_tipo, QStringLiteral("127.0.0.%1").arg(n)));
        SimuladorMicroTerminal& t = *terminais.back();
        EXPECT_TRUE(t.Conecta(porta));
        if (!primeiro.isEmpty()) EXPECT_TRUE(t.EsperaDisplay(primeiro)) << t.Display().toStdString();
        return t;
    }

    // The condition is never true, so this waits the whole time. It serves the checks that
    // something does not happen, or that has no visible sign to wait for; where a sign exists,
    // Espera with a real condition is quicker and steadier.
    static void espera(int ms) { SimuladorMicroTerminal::Espera([] { return false; }, ms); }
    // Types and confirms, then waits until the display shows the next text.
    static void passo(SimuladorMicroTerminal& t, const QString& teclas, const QString& depois) {
        t.Confirma(teclas);
        EXPECT_TRUE(t.EsperaDisplay(depois)) << teclas.toStdString() << " -> " << t.Display().toStdString();
    }
    // Several steps: what is typed and confirmed, and the prompt that must follow.
    static void roteiro(SimuladorMicroTerminal& t, std::initializer_list<std::pair<const char*, const char*>> passos) {
        for (const auto& [teclas, depois] : passos) passo(t, QString::fromLatin1(teclas), QString::fromLatin1(depois));
    }

    // Reads one field of the order in progress that the server keeps in memory for an address, not
    // of the stored sale. The marker "<sem pedido>" keeps two results apart: no order at all, and
    // an order whose field is still empty, which gives an empty string.
    QString comanda(const QString& ip, const char* campo) {
        TClientDataSet& c = modulo->cdsComanda;
        if (!c.Locate(QStringLiteral("IP"), ip)) return QStringLiteral("<sem pedido>");
        return c.FieldByName(QString::fromLatin1(campo)).AsString();
    }

    // Joins the log files in name order, so a test that runs across a change of file still sees
    // its records in one text. Decoding is Latin-1, which the accented labels in the expected
    // texts depend on. With no log folder the result is empty.
    QString logTexto() {
        QDir d(home->File(QStringLiteral("Log/microterminal")));
        QString r;
        for (const QString& f : d.entryList({QStringLiteral("log_*.txt")}, QDir::Files, QDir::Name)) {
            QFile arq(d.filePath(f));
            if (arq.open(QIODevice::ReadOnly)) r += QString::fromLatin1(arq.readAll());
        }
        return r;
    }

    // The port written to the settings, with 0 for any free one. It is the requested port; the one
    // really in use is in porta.
    int m_porta = 0;
    int m_protocolo = 1;
    P m_tipo = P::VT100;
    quint16 porta = 0;
    std::unique_ptr<TMicroTerminal> mt;
    // Held by pointer so that the references handed out by terminal() stay valid when the vector
    // grows. Clearing the vector ends them all.
    std::vector<std::unique_ptr<SimuladorMicroTerminal>> terminais;
};

// ---- the order on a table, in every protocol ----

class MicroTerminalProtocoloTest : public MicroTerminalTest, public ::testing::WithParamInterface<P> {};

// Runs the same dialogue over every wire format and expects identical rows, so the order logic is
// shown not to depend on the protocol. The loop setting brings the prompt back to the product
// after each quantity, which keeps all five lines on one sale.
TEST_P(MicroTerminalProtocoloTest, FiveProductsOnTable12MakeOneSaleWithLinesOneToFive) {
    inicia({}, GetParam());
    SimuladorMicroTerminal& t = terminal(2);
    EXPECT_EQ(t.Linha(1), QStringLiteral("MESA"));
    passo(t, QStringLiteral("12"), QStringLiteral("PRODUTO"));
    for (int k = 1; k <= 5; ++k) {
        passo(t, QStringLiteral("%1").arg(100 + k), QStringLiteral("QTDE"));
        passo(t, QString::number(k), QStringLiteral("PRODUTO"));
        // The prompt on line 1, the cursor at the start of line 2 for the answer.
        EXPECT_EQ(t.Linha(1), QStringLiteral("PRODUTO"));
        if (GetParam() != P::Nenhum) {
            EXPECT_EQ(t.LinhaCursor(), 2);
            EXPECT_EQ(t.ColunaCursor(), 0);
        }
    }
    EXPECT_EQ(contagem(QStringLiteral("venda")), 1);
    // The parts are the open status 8, M for a table sale, the table's id 112, its number 12 and
    // the origin. The number was typed; the id had to be looked up.
    EXPECT_EQ(valor("SELECT sit_001 || '/' || ven_024 || '/' || ven_025 || '/' || ven_026 || '/' || terminal_abertura "
                    "FROM venda")
                  .v.toString(),
              QStringLiteral("8/M/112/12/MICROTERMINAL"));
    // Line k holds product 10+k, quantity k and price 2k, so its total is 2k times k: the third is
    // 3 x 6 = 18. The five totals 2, 8, 18, 32 and 50 add up to the 110 checked on the sale.
    EXPECT_EQ(valor("SELECT string_agg(ite_001 || ':' || mat_001 || 'x' || ite_002::int || '=' || ite_005::numeric(10,2), "
                    "' ' ORDER BY ite_001) FROM vendaitem")
                  .v.toString(),
              QStringLiteral("1:11x1=2.00 2:12x2=8.00 3:13x3=18.00 4:14x4=32.00 5:15x5=50.00"));
    // The total follows every line; the waiter is the first waiter user, no one having been asked.
    EXPECT_DOUBLE_EQ(valor("SELECT ven_009 FROM venda").toDouble(), 110.0);
    EXPECT_EQ(valor("SELECT string_agg(DISTINCT gar_001::text, ',') FROM vendaitem").v.toString(), QStringLiteral("4"));
    // One protocol is enough for the written transcript, since each parameter would overwrite the
    // same file. The folder is created first because opening a file does not create its directory.
    if (GetParam() == P::VT100) {
        QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/../microterminal"));
        QFile f(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/../microterminal/pedido_mesa_12_vt100.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t.Transcricao().join(QLatin1Char('\n')).toUtf8());
    }
}

INSTANTIATE_TEST_SUITE_P(Protocolos, MicroTerminalProtocoloTest, ::testing::Values(P::Nenhum, P::VT100, P::StxEtx, P::PMTG),
                         [](const auto& i) { return std::string(nomeProtocolo(i.param)); });

TEST_F(MicroTerminalTest, TabModeNotesTheTableTypedOnTheTab) {
    // CONTROLA_VENDA=0 turns the dialogue round: the tab is asked first and the table afterwards,
    // merely as information. The 7 typed is stored as the note "MESA 7", and ven_025 stays 0
    // although a table with number 7 exists.
    inicia(QStringLiteral("CONTROLA_VENDA=0"));
    SimuladorMicroTerminal& t = terminal(2, QStringLiteral("COMANDA"));
    roteiro(t, {{"5", "MESA"}, {"7", "PRODUTO"}, {"101", "QTDE"}, {"2", "PRODUTO"}});
    EXPECT_EQ(valor("SELECT ven_024 || '/' || ven_025 || '/' || ven_026 || '/' || ven_027 FROM venda").v.toString(),
              QStringLiteral("C/0/5/MESA 7"));
    // The waiter keeps the tab and its note between lines.
    EXPECT_EQ(comanda(QStringLiteral("127.0.0.2"), "COMANDA"), QStringLiteral("5"));
    EXPECT_EQ(comanda(QStringLiteral("127.0.0.2"), "MESA"), QStringLiteral("7"));
}

TEST_F(MicroTerminalTest, WithoutLoopEachLineStartsANewOrder) {
    // Without the loop the quantity ends the order, so the next prompt is the first one of the
    // dialogue, here the waiter, and the order in memory is gone. Compare the tab test above,
    // where tab and note survive the line.
    inicia(QStringLiteral("LOOP_PEDIDO=0\nSOLICITAR_USUARIO=1"));
    SimuladorMicroTerminal& t = terminal(2, QStringLiteral("USUARIO"));
    roteiro(t, {{"5", "MESA"}, {"12", "PRODUTO"}, {"101", "QTDE"}, {"1", "USUARIO"}});
    EXPECT_EQ(comanda(QStringLiteral("127.0.0.2"), "COMANDA"), QStringLiteral("<sem pedido>"));
    // The waiter typed is the line's waiter.
    EXPECT_EQ(valor("SELECT gar_001 FROM vendaitem").toInt(), 5);
}

// ---- refusals ----

struct Recusa {
    // Becomes the suffix of the test name, so letters and digits only.
    const char* nome;
    // Extra settings in the form config() takes: KEY=value, one to a line.
    const char* config;
    std::function<void(MicroTerminalTest&)> antes;  // before the terminal connects
    // Besides "<BS>" three prefixes are understood: "<T>5" types without confirming, "<SQL>..."
    // runs a statement between two keys, and "<LISTA>" takes the terminal off the list. An empty
    // string is Enter alone.
    std::vector<const char*> passos;                // each typed and confirmed; "<BS>" one backspace
    const char* linha1;
    const char* linha2;
};

class MicroTerminalRecusaTest : public MicroTerminalTest, public ::testing::WithParamInterface<Recusa> {
public:
    // Deletes the terminal's record while its connection stays open, so the next key comes from an
    // address the server no longer lists. The terminal must already be connected, as Locate has to
    // find the record that Delete then removes.
    void naoLista() { modulo->cdsTerminal.Locate(QStringLiteral("IP"), QStringLiteral("127.0.0.2")), modulo->cdsTerminal.Delete(); }
};

// Each case changes the database or session, starts the server, plays its steps and compares both
// display lines. The change comes before inicia because some refusals, such as the closed cash
// register, appear as soon as the terminal connects.
TEST_P(MicroTerminalRecusaTest, RefusalIsShownOnTheDisplay) {
    const Recusa& r = GetParam();
    if (r.antes) r.antes(*this);
    inicia(QString::fromLatin1(r.config));
    SimuladorMicroTerminal& t = terminal(2, QString());
    // Waits for any text and not for a given prompt: depending on the case the first display is a
    // prompt or already the refusal.
    SimuladorMicroTerminal::Espera([&] { return !t.Linha(1).isEmpty(); });
    for (const char* p : r.passos) {
        const QString s = QString::fromLatin1(p);
        // The prefixes are cut off by their length, 5 characters for "<SQL>" and 3 for "<T>".
        // Whatever matches none of them is typed and confirmed, so a misspelt prefix would be sent
        // as keys.
        if (s == QLatin1String("<BS>")) t.Backspace();
        else if (s == QLatin1String("<LISTA>")) static_cast<MicroTerminalRecusaTest*>(this)->naoLista();
        else if (s.startsWith(QLatin1String("<SQL>"))) TestDatabase::Exec(s.mid(5));
        else if (s.startsWith(QLatin1String("<T>"))) t.Digita(s.mid(3));
        else t.Confirma(s);
        // The steps do not name the prompt that follows them, so a short pause lets the server
        // handle one before the next is sent. That matters most for "<SQL>", which must not
        // overtake the key before it.
        espera(40);
    }
    const QString l1 = QString::fromUtf8(r.linha1);
    EXPECT_TRUE(t.EsperaDisplay(l1)) << t.Display().toStdString();
    // EsperaDisplay is also content with part of a text, as the tests waiting for "IMPR." show, so
    // the line is compared again in full.
    EXPECT_EQ(t.Linha(1), l1);
    EXPECT_EQ(t.Linha(2), QString::fromUtf8(r.linha2).trimmed());
    // No refusal writes a line.
    EXPECT_EQ(contagem(QStringLiteral("vendaitem")), 0);
}

// The empty tab and table cases type a 5 and erase it before Enter, because Enter with nothing
// typed before merely shows the first prompt. "1,2" passes as a tab number while being typed and
// fails only when the line is stored and a whole number is needed. The inactivated product is
// accepted at 101 and changed before the quantity, so the refusal comes from the writing of the
// line.
INSTANTIATE_TEST_SUITE_P(
    Recusas, MicroTerminalRecusaTest,
    ::testing::Values(
        Recusa{"UsuarioInvalido", "SOLICITAR_USUARIO=1", {}, {"99"}, "USUARIO INVALIDO", ""},
        Recusa{"ComandaVazia", "CONTROLA_VENDA=0", {}, {"<T>5", "<BS>", ""}, "COMANDA INVALIDA", ""},
        Recusa{"MesaVazia", "", {}, {"<T>5", "<BS>", ""}, "MESA INVALIDA", ""},
        Recusa{"MesaSemCadastro", "", {}, {"99"}, "MESA NAO EXISTE", ""},
        Recusa{"ProdutoDesconhecido", "", {}, {"12", "999"}, "PROD. NAO ENCONTRADO", ""},
        Recusa{"SemEstoque", "",
               [](MicroTerminalTest& t) {
                   // With one unit in stock and five ordered, the sale would leave minus four.
                   TestDatabase::Exec("UPDATE materiais SET mat_016 = 1 WHERE mat_001 = 11");
                   (void)t;
                   // The stock check applies only with this company setting on, so both changes
                   // are needed for the refusal.
                   dm().FDadosEmpresa.BloqueiaVendaEstoqueNegativo = true;
               },
               {"12", "101", "5"}, "ESTOQUE ESGOTADO !!!", "PRESSIONE ESC"},
        Recusa{"ProdutoInativadoAntesDaQuantidade", "", {}, {"12", "101", "<SQL>UPDATE materiais SET sit_001 = 2", "2"},
               "ERRO NO PEDIDO !!!", "PRESSIONE ESC"},
        Recusa{"CaixaFechado", "", [](MicroTerminalTest&) { DadosSessao().iIDCaixa = 0; }, {}, "NAO EXISTE CAIXA ABERTO HOJE",
               "É NECESSÁRIO ABRIR O CAIXA"},
        Recusa{"ForaDaListaDeTerminais", "", {}, {"<LISTA>", ""}, "NAO CONECTADO AO ZUNFO",
               "PRESSIONE ESC APÓS REINICIAR O SISTEMA"},
        Recusa{"ComandaQueNaoEhNumero", "CONTROLA_VENDA=0\nTEXTO_MESA=", {}, {"1,2", "101", "1"},
               "ERRO, DIGITE NOVAMENTE O ÚLTIMO ITEM", "PRESSIONE ESC PARA INICIAR NOVAMENTE"}),
    [](const auto& i) { return std::string(i.param.nome); });

// An error that is none of the known refusals goes to a dialog on the station, not to the
// terminal's display. The status 21 makes the sale count as neither open nor absent: no new one is
// created for table 12, and the search for an open one fails.
TEST_F(MicroTerminalTest, OtherErrorsShowTheStationsDialogAndKeepTheState) {
    // The table's sale is pre-closed: nothing is opened, and the open sale is not found.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_025, ven_026) VALUES (40, 1, 21, 'M', 112, 12)");
    dialogs.AllowNotices();
    inicia();
    SimuladorMicroTerminal& t = terminal(2);
    roteiro(t, {{"12", "PRODUTO"}, {"101", "QTDE"}});
    // Confirma and not passo, as no new prompt follows; the sign to wait for is the dialog.
    t.Confirma(QStringLiteral("2"));
    ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return !dialogs.Modal().isEmpty(); }));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO NO MICROTERMINAL"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Código da Venda não encontrado !"));
    EXPECT_EQ(contagem(QStringLiteral("venda")), 1);
    // The status stays at the quantity question, so the failed step has not moved the dialogue on.
    // The -1 stands for a terminal that is not on the list, which keeps that failure distinct from
    // a wrong status.
    EXPECT_EQ(modulo->cdsTerminal.Locate(QStringLiteral("IP"), QStringLiteral("127.0.0.2")) ?
                  modulo->cdsTerminal.FieldByName(QStringLiteral("STATUS")).AsInteger() : -1,
              static_cast<int>(vendas::TEstadoTerminal::etSolicitarQtde));
}

// ---- typing ----

TEST_F(MicroTerminalTest, EscRestartsFromEveryStateAndEnterBeforeTypingShowsTheFirstPrompt) {
    // Asking for the waiter and for printing adds a state at either end of the dialogue, so the
    // paths below can stop in each of the four states after the first.
    inicia(QStringLiteral("SOLICITAR_USUARIO=1\nIMPRIME_DEPARTAMENTO=1"));
    SimuladorMicroTerminal& t = terminal(2, QStringLiteral("USUARIO"));
    const QString ip = QStringLiteral("127.0.0.2");
    // Enter before any digit must not create an order, which the marker on the next check proves.
    t.Enter();
    ASSERT_TRUE(t.EsperaDisplay(QStringLiteral("USUARIO")));
    EXPECT_EQ(comanda(ip, "USUARIO"), QStringLiteral("<sem pedido>"));
    // From each later state Esc drops the order and asks for the waiter again.
    const std::vector<std::pair<std::vector<const char*>, const char*>> caminhos{
        {{"5"}, "MESA"},
        {{"5", "12"}, "PRODUTO"},
        {{"5", "12", "101"}, "QTDE"},
        {{"5", "12", "101", "1"}, "IMPR. 0 = N | 1 = S"},
    };
    for (const auto& [passos, onde] : caminhos) {
        // The keys are sent without waiting for the prompts in between; only the last prompt is
        // awaited. The bytes arrive in order on one connection, so the server sees the same
        // dialogue.
        for (const char* p : passos) t.Confirma(QString::fromLatin1(p));
        ASSERT_TRUE(t.EsperaDisplay(QString::fromLatin1(onde))) << onde << " " << t.Display().toStdString();
        // The order must exist before Esc, or its absence afterwards would prove nothing.
        EXPECT_NE(comanda(ip, "USUARIO"), QStringLiteral("<sem pedido>")) << onde;
        t.Esc();
        ASSERT_TRUE(t.EsperaDisplay(QStringLiteral("USUARIO"))) << onde;
        EXPECT_EQ(comanda(ip, "USUARIO"), QStringLiteral("<sem pedido>")) << onde;
    }
}

// A numeric keypad has a point where the field wants a decimal comma. The first separator becomes
// a comma, a second one of either kind is ignored, and backspace removes one character, the comma
// included, after which a separator is accepted again.
TEST_F(MicroTerminalTest, QuantityTakesThePointAsCommaOnceAndBackspaceEditsTheField) {
    inicia();
    SimuladorMicroTerminal& t = terminal(2);
    const QString ip = QStringLiteral("127.0.0.2");
    roteiro(t, {{"12", "PRODUTO"}, {"101", "QTDE"}});
    struct Caso {
        const char* teclas;
        const char* campo;
    };
    // Each typed on top of the previous one.
    for (const Caso& c : {Caso{"1", "1"}, Caso{".", "1,"}, Caso{"5", "1,5"}, Caso{",", "1,5"}, Caso{".", "1,5"},
                          Caso{"\b", "1,"}, Caso{"\b", "1"}, Caso{".5", "1,5"}}) {
        for (char k : QByteArray(c.teclas)) t.Tecla(k);
        // For an ignored key the field already holds the expected text, so the wait ends at once.
        // A wrongly added comma is caught by the next cases: "1,5," less one character is "1,5"
        // and not the expected "1,".
        ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return comanda(ip, "QTDE") == QLatin1String(c.campo); }, 2000))
            << c.teclas << " gave " << comanda(ip, "QTDE").toStdString();
    }
    t.Enter();
    ASSERT_TRUE(t.EsperaDisplay(QStringLiteral("PRODUTO")));
    // The comma text "1,5" has to reach the database as one and a half, not as 15 or 1.
    EXPECT_DOUBLE_EQ(valor("SELECT ite_002 FROM vendaitem").toDouble(), 1.5);
    // Keys the dialogue does not handle change nothing.
    t.Digita(QStringLiteral("#*A"));
    espera(50);
    // An empty string and not "<sem pedido>": the loop keeps the order of table 12 alive with its
    // product field cleared for the next line.
    EXPECT_EQ(comanda(ip, "PRODUTO"), QString());
}

TEST_F(MicroTerminalTest, EchoModeShowsTheKeysAsTypedHiddenOrNot) {
    // Mode 0 echoes the keys, 1 shows nothing and 2 shows an asterisk for each key. Server and
    // simulators are rebuilt in every pass so that the new setting is read at the start.
    for (const auto& [modo, esperado] : {std::pair{0, "12"}, std::pair{1, ""}, std::pair{2, "**"}}) {
        terminais.clear();
        mt.reset();
        inicia(QStringLiteral("ECHO_MODE=%1").arg(modo));
        SimuladorMicroTerminal& t = terminal(2);
        t.Digita(QStringLiteral("12"));
        // In the hidden mode nothing changes on the display, so there is no event to wait for and
        // a fixed pause is used for all three.
        espera(60);
        EXPECT_EQ(t.Linha(2), QString::fromLatin1(esperado)) << "ECHO_MODE=" << modo;
    }
}

TEST_F(MicroTerminalTest, PrintAnswerOneMarksOnlyTheWaitingLinesOfKnownPrinters) {
    // This is the one known printer, code 1, which is also the printer code the order writer puts
    // in ite_013 for the test's products. A line with code 9 therefore has no printer to go to.
    TestDatabase::Exec("INSERT INTO impressoras (id, codigo, nome, computador) VALUES (1, 1, 'COZINHA', 'OUTRA')");
    inicia(QStringLiteral("IMPRIME_DEPARTAMENTO=1"));
    SimuladorMicroTerminal& t = terminal(2);
    roteiro(t, {{"12", "PRODUTO"}, {"101", "QTDE"}});
    passo(t, QStringLiteral("1"), QStringLiteral("IMPR. 0 = N | 1 = S"));
    // A line already printed and one of an unknown printer stay as they are.
    const int venda = valor("SELECT ven_001 FROM venda").toInt();
    // Each added line breaks one condition: this one is marked as printed already, the next waits
    // for printing but names a printer that is not registered. The line typed at the terminal
    // meets both.
    linhaCom(venda, 2, 12, 1, 4, QStringLiteral("ite_008 = 'S', ite_011 = 'N'"));
    linhaCom(venda, 3, 13, 1, 6, QStringLiteral("ite_008 = 'N', ite_011 = 'S', ite_013 = 9"));
    // A non-number answer asks again; 0 prints nothing; 1 marks.
    passo(t, QStringLiteral(","), QStringLiteral("IMPR. 0 = N | 1 = S"));
    EXPECT_EQ(valor("SELECT count(*) FROM vendaitem WHERE mobile_impressao = 'S'").toInt(), 0);
    passo(t, QStringLiteral("1"), QStringLiteral("PRODUTO"));
    EXPECT_EQ(valor("SELECT string_agg(ite_001 || ':' || COALESCE(origem_pedido, '-') || COALESCE(mobile_impressao, '-'), ' ' "
                    "ORDER BY ite_001) FROM vendaitem")
                  .v.toString(),
              QStringLiteral("1:MS 2:-N 3:-N"));
}

// ---- the terminal's scale ----

class MicroTerminalBalancaTest : public MicroTerminalTest, public ::testing::WithParamInterface<P> {};

// Confirming a weighed product makes the server ask the scale through the terminal's serial port.
// The answer comes back over the same connection and is put in the quantity as if typed, but the
// waiter still has to press Enter.
TEST_P(MicroTerminalBalancaTest, TheScaleFillsTheQuantityAndEnterConfirmsIt) {
    TestDatabase::Exec("UPDATE materiais SET b_peso_balanca = true WHERE mat_001 = 11");
    inicia(QStringLiteral("ATIVA_BALANCA_TERMINAL=1\nMODELO_BALANCA=2\nPORTA_BALANCA=1"), GetParam());
    SimuladorMicroTerminal& t = terminal(2);
    // The five digits are thousandths: 01250 becomes 1,250 on the display and 1.25 in the
    // database. The literal is in pieces because a hexadecimal escape takes every hex digit that
    // follows, so "\x0201250" would be read as a single escape.
    t.SetRespostaBalanca(QByteArray("\x02" "01250" "\x03"));
    passo(t, QStringLiteral("12"), QStringLiteral("PRODUTO"));
    // A product not weighed asks no weight.
    passo(t, QStringLiteral("102"), QStringLiteral("QTDE"));
    // Gives a wrongly sent request time to arrive before the count is checked to be zero.
    espera(50);
    EXPECT_EQ(t.PedidosBalanca(), 0);
    passo(t, QStringLiteral("1"), QStringLiteral("PRODUTO"));
    t.Confirma(QStringLiteral("101"));
    ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return t.Linha(2) == QLatin1String("1,250"); })) << t.Display().toStdString();
    EXPECT_EQ(t.UltimoPedidoBalanca(), QByteArray("\x05"));  // the Toledo's ENQ
    EXPECT_EQ(t.UltimaPortaBalanca(), 1);
    t.Enter();
    ASSERT_TRUE(t.EsperaDisplay(QStringLiteral("PRODUTO")));
    EXPECT_DOUBLE_EQ(valor("SELECT ite_002 FROM vendaitem WHERE mat_001 = 11").toDouble(), 1.25);
}

INSTANTIATE_TEST_SUITE_P(Protocolos, MicroTerminalBalancaTest, ::testing::Values(P::VT100, P::StxEtx, P::PMTG),
                         [](const auto& i) { return std::string(nomeProtocolo(i.param)); });

TEST_F(MicroTerminalTest, AnUnstableOrSilentScaleLeavesTheQuantityToTheWaiter) {
    TestDatabase::Exec("UPDATE materiais SET b_peso_balanca = true WHERE mat_001 = 11");
    // The short TIMEOUT lets the silent case end within the 300 ms pause below, so the check of
    // the empty field comes after the server has given up waiting.
    inicia(QStringLiteral("ATIVA_BALANCA_TERMINAL=1\nMODELO_BALANCA=2\nPORTA_BALANCA=1\nTIMEOUT=200"));
    SimuladorMicroTerminal& t = terminal(2);
    const QString ip = QStringLiteral("127.0.0.2");
    passo(t, QStringLiteral("12"), QStringLiteral("PRODUTO"));
    // First a complete frame without digits in the weight, then no answer at all. Both must leave
    // the quantity empty for typing.
    for (const QByteArray& resposta : {QByteArray("\x02" "IIIII" "\x03"), QByteArray()}) {
        t.SetRespostaBalanca(resposta);
        // The simulator's count runs on through both passes, so each compares with its own
        // starting value: exactly one request per product, without repeats.
        const int antes = t.PedidosBalanca();
        passo(t, QStringLiteral("101"), QStringLiteral("QTDE"));
        ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return t.PedidosBalanca() == antes + 1; }));
        espera(300);
        EXPECT_EQ(t.Linha(2), QString());
        EXPECT_EQ(comanda(ip, "QTDE"), QString());
        // Esc drops the unfinished line, and table 12 is typed again so that the next pass starts
        // from the product prompt.
        t.Esc();
        passo(t, QStringLiteral("12"), QStringLiteral("PRODUTO"));
    }
    EXPECT_THAT(logTexto().toStdString(), ::testing::HasSubstr("Motivo:     Peso Recebido - 0,000"));
}

// ---- connections ----

TEST_F(MicroTerminalTest, OneTerminalsDisconnectionRemovesOnlyItsOwnOrder) {
    // Orders are kept by address. Losing one connection must remove the record of that address
    // from both the terminal list and the orders, and leave the other's dialogue at the point it
    // had reached.
    inicia();
    SimuladorMicroTerminal& a = terminal(2);
    SimuladorMicroTerminal& b = terminal(3);
    passo(a, QStringLiteral("12"), QStringLiteral("PRODUTO"));
    passo(b, QStringLiteral("5"), QStringLiteral("PRODUTO"));
    EXPECT_EQ(modulo->cdsTerminal.RecordCount(), 2);
    a.Desconecta();
    ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return modulo->cdsTerminal.RecordCount() == 1; }));
    EXPECT_EQ(comanda(QStringLiteral("127.0.0.2"), "COMANDA"), QStringLiteral("<sem pedido>"));
    EXPECT_EQ(comanda(QStringLiteral("127.0.0.3"), "COMANDA"), QStringLiteral("5"));
    // The other terminal goes on with its order.
    passo(b, QStringLiteral("101"), QStringLiteral("QTDE"));
    passo(b, QStringLiteral("1"), QStringLiteral("PRODUTO"));
    // Terminal 2 left before giving a quantity, and a sale is opened only when a line is stored,
    // so the sale found is the one of table 5.
    EXPECT_EQ(valor("SELECT ven_026 FROM venda").toInt(), 5);
}

TEST_F(MicroTerminalTest, TheLastDisconnectionRestartsTheServerExceptWhileClosing) {
    // The same steps run twice and only the flag differs: with it off the port must change, with
    // it on the listener must stay as it was.
    for (const bool fechando : {false, true}) {
        terminais.clear();
        mt.reset();
        m_porta = 0;
        inicia();
        modulo->FFinalizarTerminais = fechando;
        const quint16 antes = porta;
        // A restart listens anew on a free port (port 0): another port than before.
        SimuladorMicroTerminal& a = terminal(2);
        a.Desconecta();
        ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return modulo->cdsTerminal.RecordCount() == 0; }));
        // The list is emptied before any restart can be seen from outside, so the port is read a
        // little later.
        espera(30);
        EXPECT_TRUE(mt->Servidor().Ativo());
        if (fechando) EXPECT_EQ(mt->Servidor().PortaEscutando(), antes);
        else EXPECT_NE(mt->Servidor().PortaEscutando(), antes);
    }
    modulo->FFinalizarTerminais = false;
}

TEST_F(MicroTerminalTest, AddressesOutsideTheAllowedListAreRefused) {
    inicia(QStringLiteral("TERMINAIS_PERMITIDOS=127.0.0.2, 127.0.1.0/24"));
    SimuladorMicroTerminal& dentro = terminal(2);
    // Built by hand because terminal() would expect the table prompt, which this address must not
    // get.
    terminais.push_back(std::make_unique<SimuladorMicroTerminal>(P::VT100, QStringLiteral("127.0.0.3")));
    SimuladorMicroTerminal& fora = *terminais.back();
    ASSERT_TRUE(fora.Conecta(porta));
    EXPECT_TRUE(fora.EsperaDisplay(QStringLiteral("NAO CONECTADO AO ZUNFO")));
    // The TCP connection itself succeeds; the refusal is a message on the display followed by the
    // server closing it.
    EXPECT_TRUE(SimuladorMicroTerminal::Espera([&] { return !fora.Conectado(); }));
    terminais.push_back(std::make_unique<SimuladorMicroTerminal>(P::VT100, QStringLiteral("127.0.1.9")));
    ASSERT_TRUE(terminais.back()->Conecta(porta));
    EXPECT_TRUE(terminais.back()->EsperaDisplay(QStringLiteral("MESA")));
    // A refused address must not appear among the terminals at all, so two of the three
    // connections are counted.
    EXPECT_EQ(modulo->cdsTerminal.RecordCount(), 2);
    EXPECT_FALSE(modulo->cdsTerminal.Locate(QStringLiteral("IP"), QStringLiteral("127.0.0.3")));
    EXPECT_THAT(logTexto().toStdString(), ::testing::HasSubstr("Operação:   Conexão recusada - IP: 127.0.0.3"));
    passo(dentro, QStringLiteral("12"), QStringLiteral("PRODUTO"));
}

TEST(MicroTerminalEnderecos, AllowedListTakesAddressesAndNetworksElseTheStationsNetworks) {
    using vendas::TServidorMicroTerminal;
    struct Caso {
        const char* endereco;
        QStringList lista;
        bool permitido;
    };
    for (const Caso& c : {Caso{"192.168.0.21", {"192.168.0.21"}, true}, Caso{"192.168.0.22", {"192.168.0.21"}, false},
                          Caso{"10.1.2.3", {"10.1.0.0/16"}, true}, Caso{"10.2.2.3", {"10.1.0.0/16"}, false},
                          Caso{"::ffff:10.1.2.3", {"10.1.0.0/16"}, true}, Caso{"127.0.0.9", {}, true},
                          Caso{"203.0.113.5", {}, false}, Caso{"127.0.0.9", {"192.168.0.21"}, false}})
        EXPECT_EQ(TServidorMicroTerminal::IsEnderecoPermitido(QHostAddress(QString::fromLatin1(c.endereco)), c.lista), c.permitido)
            << c.endereco << " " << c.lista.join(',').toStdString();
}

TEST_F(MicroTerminalTest, KeepAliveLogsTheAnswerAndDropsASilentTerminal) {
    // The server probes connected terminals at an interval and logs the answer. A terminal that
    // keeps its connection but no longer answers is treated as gone, which an idle TCP connection
    // would not reveal by itself.
    inicia(QStringLiteral("INTERVALO_VERIFICA_CONEXAO=1\nTIMEOUT=300"));
    SimuladorMicroTerminal& t = terminal(2);
    ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return t.Sondas() >= 1; }, 3000));
    espera(50);
    EXPECT_THAT(logTexto().toStdString(), ::testing::HasSubstr("Recebendo Sinal de Online - IP: 127.0.0.2"));
    EXPECT_THAT(logTexto().toStdString(), ::testing::HasSubstr("Motivo:     ONLINE"));
    // The simulator stays connected and just stops answering, so the end of the connection can
    // come only from the server.
    t.SetRespondeSonda(false);
    ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return !t.Conectado(); }, 5000));
    ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return modulo->cdsTerminal.RecordCount() == 0; }));
    // Two records are expected, and the search is case-sensitive: "Sem Resposta" and "Sem resposta
    // ao sinal" differ in the R, so neither check can be met by the other's text.
    EXPECT_THAT(logTexto().toStdString(), ::testing::HasSubstr("Motivo:     Sem Resposta"));
    EXPECT_THAT(logTexto().toStdString(), ::testing::HasSubstr("Motivo:     Sem resposta ao sinal de online"));
}

TEST_F(MicroTerminalTest, SettingsScreenFaceWalksTheConnectionsAndDrivesADisplay) {
    inicia();
    // The interface the settings screen works with must lead to this running server, not to a
    // second one.
    ASSERT_EQ(ServidorMicroTerminal(), mt.get());
    SimuladorMicroTerminal& a = terminal(2);
    terminal(3);
    IServidorMicroTerminal& s = *ServidorMicroTerminal();
    // The list is walked between lock and release because connections can come and go meanwhile.
    // The addresses are copied out, so nothing of the list is used after the release.
    s.TravaConexoes();
    QStringList ips;
    for (const TConexaoMicroTerminal& c : s.Conexoes())
        if (c.Ativa) ips << c.IP;
    s.LiberaConexoes();
    // The order of the connections is not part of the contract, so it is evened out before
    // comparing.
    ips.sort();
    EXPECT_EQ(ips, QStringList({QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")}));
    s.LimparDisplay(QStringLiteral("127.0.0.2"));
    // The text is given as Latin-1 bytes, 0xC7 and 0xC3 being the capital C with cedilla and A
    // with tilde. The display must show the accented letters, so a mix-up with UTF-8 would be seen
    // here.
    s.EnviarTexto(QStringLiteral("127.0.0.2"), QByteArray("PROMO\xc7\xc3O"));
    s.DeslocarLinha(QStringLiteral("127.0.0.2"), 1);
    ASSERT_TRUE(a.EsperaDisplay(QStringLiteral("PROMOÇÃO")));
    EXPECT_EQ(a.Linha(2), QString());
    // Switching off has to do two things: stop listening, and close the terminals that are still
    // connected.
    s.Desativar();
    EXPECT_FALSE(mt->Servidor().Ativo());
    EXPECT_TRUE(SimuladorMicroTerminal::Espera([&] { return !a.Conectado(); }));
}

// No codec exists for model 4, so the start must report failure and write it to the log instead of
// listening with a format it cannot read.
TEST_F(MicroTerminalTest, AModelWithoutAKnownWireDoesNotStart) {
    config(QStringLiteral("PROTOCOLO=4"), 4);
    TMicroTerminal m;
    EXPECT_FALSE(m.AjustaMicroTerminal());
    EXPECT_FALSE(m.Servidor().Ativo());
    EXPECT_THAT(logTexto().toStdString(), ::testing::HasSubstr("Falha ao iniciar o servidor"));
}

// ---- the log ----

TEST_F(MicroTerminalTest, LogRecordsCarryTheirLabelsAndFormats) {
    // Scale and printing are both on, so that a single order passes through every kind of record
    // looked for below.
    TestDatabase::Exec("UPDATE materiais SET b_peso_balanca = true WHERE mat_001 = 12");
    inicia(QStringLiteral("ATIVA_BALANCA_TERMINAL=1\nMODELO_BALANCA=2\nPORTA_BALANCA=1\nIMPRIME_DEPARTAMENTO=1"));
    SimuladorMicroTerminal& t = terminal(2);
    t.SetRespostaBalanca(QByteArray("\x02" "00750" "\x03"));
    passo(t, QStringLiteral("12"), QStringLiteral("PRODUTO"));
    t.Confirma(QStringLiteral("102"));
    ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return t.Linha(2) == QLatin1String("0,750"); }));
    // Enter alone accepts the weight that the scale has put in the quantity.
    passo(t, QString(), QStringLiteral("IMPR."));
    passo(t, QStringLiteral("0"), QStringLiteral("PRODUTO"));
    t.Esc();
    ASSERT_TRUE(t.EsperaDisplay(QStringLiteral("MESA")));
    t.Desconecta();
    ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return modulo->cdsTerminal.RecordCount() == 0; }));
    // Read only after the terminal has left the list, so that the record of the disconnection is
    // in the text too.
    const QString texto = logTexto();
    const QString data = QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d");
    const int venda = valor("SELECT ven_001 FROM venda").toInt();
    struct Registro {
        const char* nome;
        // The labels are matched together with their padding and the CR LF between them, so a
        // field that is absent, extra or out of order makes the record fail. Fields without a
        // value, such as the user who was not asked for, keep their label and padding.
        QString linhas;  // a regular expression over consecutive lines
    };
    for (const Registro& r : {
             Registro{"conexão", QStringLiteral("Operação:   Conexão com Microterminal - IP: 127\\.0\\.0\\.2\r\nData/Hora:  ") + data},
             Registro{"peso", QStringLiteral("Operação:   Recebe Peso Balança - IP: 127\\.0\\.0\\.2\r\nData/Hora:  ") + data +
                                  QStringLiteral("\r\nNúmero:     12\r\nUsuário:    \r\nProduto:    102\r\n"
                                                 "Motivo:     Peso Recebido - 0,750")},
             Registro{"antes", QStringLiteral("Operação:   Dados antes da Gravação\r\nData/Hora:  ") + data +
                                   QStringLiteral("\r\nCanal:      M\r\nNúmero:     12\r\nObs:        \r\nUsuário:    \r\n"
                                                  "Produto:    102\r\nQtde:       0,750")},
             Registro{"gravado", QStringLiteral("Operação:   Pedido gravado com sucesso\r\nData/Hora:  ") + data +
                                     QStringLiteral("\r\nCanal:      M\r\nNúmero:     12\r\nVenda:      %1").arg(venda)},
             Registro{"impressão", QStringLiteral("Operação:   Envio de Impressão - 0\r\nData/Hora:  ") + data +
                                       QStringLiteral("\r\nNúmero:     12")},
             Registro{"esc", QStringLiteral("Operação:   Tecla ESC - Reinicio de Fluxo\r\nData/Hora:  ") + data},
             Registro{"desconexão", QStringLiteral("Operação:   Desconexão com Microterminal - IP: 127\\.0\\.0\\.2\r\nData/Hora:  ") +
                                        data + QStringLiteral("\r\nMotivo:     Conexão encerrada pelo terminal")},
         })
        EXPECT_TRUE(QRegularExpression(r.linhas).match(texto).hasMatch()) << r.nome << "\n" << texto.toStdString();
    // Ten digits between "log_" and ".txt"; logTexto() depends on this prefix and extension to
    // find the files.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^log_\\d{10}\\.txt$")).match(TMicroTerminal::ArquivoLog()).hasMatch());
}

TEST_F(MicroTerminalTest, ErrorRecordsOfTypingAndStoring) {
    inicia(QStringLiteral("CONTROLA_VENDA=0\nTEXTO_MESA="));
    SimuladorMicroTerminal& t = terminal(2, QStringLiteral("COMANDA"));
    // "1,2" is accepted as a tab here and fails when the line is stored and the text is turned
    // into a whole number. No sale has been opened by then, which is why the record shows sale 0.
    passo(t, QStringLiteral("1,2"), QStringLiteral("PRODUTO"));
    passo(t, QStringLiteral("101"), QStringLiteral("QTDE"));
    passo(t, QStringLiteral("1"), QStringLiteral("ERRO, DIGITE"));
    t.Esc();
    passo(t, QStringLiteral("3"), QStringLiteral("PRODUTO"));
    passo(t, QStringLiteral("101"), QStringLiteral("QTDE"));
    // The product is made inactive after its code was accepted, so the sale is opened first and
    // the line is refused afterwards. This record therefore has a real sale number and not 0.
    TestDatabase::Exec("UPDATE materiais SET sit_001 = 2 WHERE mat_001 = 11");
    passo(t, QStringLiteral("1"), QStringLiteral("ERRO NO PEDIDO"));
    const QString texto = logTexto();
    const QString data = QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Operação:   Exception ao gravar Pedido\r\nData/Hora:  ") + data +
                                   QStringLiteral("\r\nNúmero:     1,2\r\nVenda:      0\r\nMotivo:     '1,2' não é um valor inteiro válido"))
                    .match(texto)
                    .hasMatch())
        << texto.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Operação:   Erro ao tentar Gravar Itens\r\nData/Hora:  ") + data +
                                   QStringLiteral("\r\nCanal:      C\r\nNúmero:     3\r\nVenda:      \\d+"))
                    .match(texto)
                    .hasMatch())
        << texto.toStdString();
    // The sale opened for that line stays open without it.
    EXPECT_EQ(valor("SELECT count(*) FROM venda WHERE ven_026 = 3 AND sit_001 = 8").toInt(), 1);
}

// ---- the order writer ----

TEST_F(MicroTerminalTest, TabFiveOpensWhileTableFiveIsOpen) {
    inicia(QStringLiteral("CONTROLA_VENDA=0\nTEXTO_MESA="));
    // Table 5 already has open sale 40. The typed number is the same, so only the sale type can
    // keep the two apart: had the search ignored it, the tab's line would have landed on sale 40.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_025, ven_026) VALUES (40, 1, 8, 'M', 105, 5)");
    SimuladorMicroTerminal& t = terminal(2, QStringLiteral("COMANDA"));
    passo(t, QStringLiteral("5"), QStringLiteral("PRODUTO"));
    passo(t, QStringLiteral("101"), QStringLiteral("QTDE"));
    passo(t, QStringLiteral("1"), QStringLiteral("PRODUTO"));
    // The result reads as number, type, table or tab, and count of lines: sale 40 of table 5 stays
    // without lines, and the new sale 41 of tab 5 has one.
    EXPECT_EQ(valor("SELECT string_agg(ven_001 || ven_024 || ven_026 || ':' || "
                    "(SELECT count(*) FROM vendaitem i WHERE i.ven_001 = v.ven_001), ' ' ORDER BY ven_001) FROM venda v")
                  .v.toString(),
              QStringLiteral("40M5:0 41C5:1"));
}

TEST_F(MicroTerminalTest, OrderWriterLooksUpProductsWaitersAndOpenSales) {
    TestDatabase::Exec("UPDATE materiais SET gtin = '7891000100103' WHERE mat_001 = 13");
    TdmPedidos p;
    // Turns the number on the table into its id. An unknown number gives 0, which opening a table
    // sale then refuses with an error, as shown below.
    EXPECT_EQ(p.doCapturaIdMesa(12), 112);
    EXPECT_EQ(p.doCapturaIdMesa(99), 0);
    EXPECT_FALSE(p.IsVendaJaEstaAberta(QStringLiteral("M"), 12));
    EXPECT_THAT(erroDe([&] { p.doAbrePedidoMicroTerminal(QStringLiteral("M"), 99, {}); }).toStdString(),
                ::testing::StartsWith("[ERRO AO ABRIR PEDIDO] - Id da Mesa não encontrado !"));
    p.doAbrePedidoMicroTerminal(QStringLiteral("M"), 12, QStringLiteral("PRIMEIRA"));
    // Opening again while a sale is open does nothing: there is still one sale and it keeps the
    // first note. The query joins count and note, hence "1PRIMEIRA".
    p.doAbrePedidoMicroTerminal(QStringLiteral("M"), 12, QStringLiteral("SEGUNDA"));
    EXPECT_TRUE(p.IsVendaJaEstaAberta(QStringLiteral("M"), 12));
    EXPECT_FALSE(p.IsVendaJaEstaAberta(QStringLiteral("C"), 12));
    EXPECT_EQ(valor("SELECT count(*) || ven_027 FROM venda GROUP BY ven_027").v.toString(), QStringLiteral("1PRIMEIRA"));
    const int venda = p.doCapturaIdVendaMesaComanda(QStringLiteral("M"), 12);
    ASSERT_GT(venda, 0);
    EXPECT_EQ(valor("SELECT ven_029 FROM venda").toInt(), 1);
    // By bar code; the first waiter user while the sale has no line; then the sale's last waiter.
    EXPECT_TRUE(p.doAdicionaItemMicroTerminal(12, 0, QStringLiteral("M"), QStringLiteral("7891000100103"), 2, venda));
    EXPECT_TRUE(p.doAdicionaItemMicroTerminal(12, 5, QStringLiteral("M"), QStringLiteral("101"), 1, venda));
    EXPECT_TRUE(p.doAdicionaItemMicroTerminal(12, 0, QStringLiteral("M"), QStringLiteral("102"), 1, venda));
    // An unknown code is reported by the return value and stores nothing, so the line numbering
    // below stays at 1 to 3.
    EXPECT_FALSE(p.doAdicionaItemMicroTerminal(12, 0, QStringLiteral("M"), QStringLiteral("999"), 1, venda));
    // The waiters 4, 5, 5 follow the three ways of choosing: 0 on an empty sale takes the first
    // waiter user, an explicit 5 is kept, and 0 afterwards repeats the 5 of the last line.
    EXPECT_EQ(valor("SELECT string_agg(ite_001 || ':' || mat_001 || '/' || gar_001 || '/' || tamanho || '/' || ite_013, ' ' "
                    "ORDER BY ite_001) FROM vendaitem")
                  .v.toString(),
              QStringLiteral("1:13/4/M/1 2:11/5/M/1 3:12/5/M/1"));
    // A sale no longer open (pre-closed) is not found, and no second one is opened.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 15");
    // The two answers go together: a sale in this status blocks a second one for the table, yet it
    // takes no more lines, so the search gives 0.
    p.doAbrePedidoMicroTerminal(QStringLiteral("M"), 12, {});
    EXPECT_EQ(p.doCapturaIdVendaMesaComanda(QStringLiteral("M"), 12), 0);
    EXPECT_EQ(contagem(QStringLiteral("venda")), 1);
}

// ---- two stations ----

TEST_F(MicroTerminalTest, TwoServersTypingTheFirstProductOfOneTableMakeOneSale) {
    // One server runs in this process and a second in a child process on the same database. A lock
    // that only works inside one program could not protect the sale here; it has to be held in the
    // database.
    inicia();
    QProcess outra;
    outra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child reads the same Config.ini from this folder, so its port must be written there
    // before it starts. The server in this process has read its settings already and keeps its own
    // port.
    env.insert(QStringLiteral("ZUNFO_HOME"), home->Path());
    outra.setProcessEnvironment(env);
    const DbParams c = TestDatabase::Params();
    quint16 portaOutra = 0;
    // The other station listens on a port of its own; one taken meanwhile by another program
    // (the station then ends at once) is tried again with another.
    for (int tentativa = 0; tentativa < 5 && portaOutra == 0; ++tentativa) {
        m_porta = portaLivre();
        config();
        outra.start(QStringLiteral(MICROTERMINAL_FILHO), {c.host, QString::number(c.port), c.user, c.password, c.database});
        ASSERT_TRUE(outra.waitForStarted(5000));
        // The child prints "PORTA <number>" once it listens. The wait ends with that line, with
        // the end of the process, or after 20 seconds.
        SimuladorMicroTerminal::Espera(
            [&] {
                outra.waitForReadyRead(10);
                while (outra.canReadLine()) {
                    const QByteArray l = outra.readLine().trimmed();
                    if (l.startsWith("PORTA ")) portaOutra = static_cast<quint16>(l.mid(6).toInt());
                }
                return portaOutra != 0 || outra.state() == QProcess::NotRunning;
            },
            20000);
        // The same QProcess object can be started again only after the former process has ended.
        if (portaOutra == 0) outra.waitForFinished(3000);
    }
    ASSERT_NE(portaOutra, 0);
    SimuladorMicroTerminal& a = terminal(2);
    terminais.push_back(std::make_unique<SimuladorMicroTerminal>(P::VT100, QStringLiteral("127.0.0.3")));
    SimuladorMicroTerminal& b = *terminais.back();
    ASSERT_TRUE(b.Conecta(portaOutra));
    ASSERT_TRUE(b.EsperaDisplay(QStringLiteral("MESA")));
    // The outcome depends on timing, so the race is run five times, each on empty sale tables.
    for (int rodada = 0; rodada < 5; ++rodada) {
        TestDatabase::Exec("DELETE FROM vendaitem; DELETE FROM venda");
        // Both terminals are brought to a quantity that is typed but not confirmed, so that a
        // single key on each is left for the critical moment.
        for (SimuladorMicroTerminal* t : {&a, &b}) {
            t->Esc();
            ASSERT_TRUE(t->EsperaDisplay(QStringLiteral("MESA")));
            passo(*t, QStringLiteral("12"), QStringLiteral("PRODUTO"));
            passo(*t, QStringLiteral("101"), QStringLiteral("QTDE"));
            t->Digita(QStringLiteral("1"));
        }
        espera(30);
        // Another station holds the sale numbering a moment, so both confirmations reach the
        // opening together: whoever checks for an open sale before the other's insert would open
        // a second one.
        std::atomic<bool> preso{false};
        // An advisory lock belongs to a database session, so it is taken on a connection of its
        // own. The key must be the same one used by the sale numbering, or the two servers would
        // not wait for it at all.
        QThread* bloqueio = iniciaEstacao(QStringLiteral("bloqueio"), [&preso](QSqlDatabase db) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT pg_advisory_lock(%1, hashtext('venda'))").arg(0x5A46));
            preso = true;
            // Long enough for both confirmations to arrive and queue behind the lock before it is
            // released.
            QThread::msleep(700);
            q.exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
        });
        ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return preso.load(); }));
        // The two Enters go out one after the other without waiting for an answer; waiting for the
        // first would turn the race into a plain sequence.
        a.Tecla(13, false);
        b.Tecla(13, false);
        SimuladorMicroTerminal::Espera([&] { return bloqueio->isFinished(); });
        bloqueio->wait();
        // A QThread must not be destroyed while it runs, so the object goes only after wait() has
        // returned.
        delete bloqueio;
        ASSERT_TRUE(a.EsperaDisplay(QStringLiteral("PRODUTO")));
        ASSERT_TRUE(b.EsperaDisplay(QStringLiteral("PRODUTO")));
        ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return contagem(QStringLiteral("vendaitem")) == 2; }, 5000));
        EXPECT_EQ(contagem(QStringLiteral("venda")), 1) << "rodada " << rodada;
        // Both lines are on the one sale with different numbers, so the numbering of lines holds
        // up under the race as well.
        EXPECT_EQ(valor("SELECT string_agg(ite_001::text, ',' ORDER BY ite_001) FROM vendaitem").v.toString(), QStringLiteral("1,2"));
    }
    outra.kill();
    outra.waitForFinished(3000);
}

}  // namespace
}  // namespace zunfo::test

namespace zunfo::test {
namespace {

// What a terminal sends may arrive in pieces of any size: each piece boundary gives the same
// events as the whole, in order.
TEST(MicroTerminalProtocolos, MessagesSplitAcrossPacketsGiveTheSameEvents) {
    using vendas::TEventoRecebido;
    struct Caso {
        int modelo;
        QByteArray fluxo;
        QStringList eventos;  // "K<key>", "S<port>:<bytes>", "O<answer>"
    };
    const QByteArray stx("\x02"), etx("\x03");
    // In the VT100 case a lone Esc looks like the start of a control sequence such as the online
    // answer, so the codec must hold it back until it is clear that nothing follows. The PMTG
    // pieces contain zero bytes, so their length is given explicitly; otherwise the array would
    // end at the first zero.
    for (const Caso& c : {
             Caso{0, QByteArray("12\r\x1b"), {"K1", "K2", "K\r", "K\x1b"}},
             Caso{1, QByteArray("7\x1b[0n") + stx + "01250" + etx + "\x7f\x1b", {"K7", "OONLINE", "S1:\x02" "01250\x03", "K\b", "K\x1b"}},
             Caso{2, stx + "K5" + etx + stx + "B1" + "00750" + etx + stx + "OONLINE" + etx, {"K5", "S1:\x02" "00750\x03", "OONLINE"}},
             Caso{3, QByteArray("\x80\x01\x00\x02" "34", 6) + QByteArray("\x80\x05\x00\x08\x02", 5) + stx + "01000" + etx +
                         QByteArray("\x80\x06\x00\x06", 4) + "ONLINE",
                  {"K3", "K4", "S2:\x02" "01000\x03", "OONLINE"}},
         }) {
        // Tries every split into two non-empty pieces: a stream of four bytes is cut after 1, 2
        // and 3. A new codec is made for each cut, since it keeps unfinished input between calls.
        for (int corte = 1; corte < c.fluxo.size(); ++corte) {
            auto codec = vendas::CriaCodecMicroTerminal(c.modelo, {});
            ASSERT_TRUE(codec);
            QStringList r;
            // The empty third piece stands for the silence after the input and calls Descarrega,
            // which gives out what was held back, such as a final Esc.
            for (const QByteArray& parte : {c.fluxo.left(corte), c.fluxo.mid(corte), QByteArray()})
                for (const TEventoRecebido& e : parte.isEmpty() ? codec->Descarrega() : codec->Recebe(parte)) {
                    switch (e.Tipo) {
                    case TEventoRecebido::TTipo::Tecla: r << QStringLiteral("K") + QString::fromLatin1(e.Dados); break;
                    case TEventoRecebido::TTipo::Serial:
                        r << QStringLiteral("S%1:").arg(e.Porta) + QString::fromLatin1(e.Dados);
                        break;
                    case TEventoRecebido::TTipo::OnLine: r << QStringLiteral("O") + QString::fromLatin1(e.Dados); break;
                    }
                }
            EXPECT_EQ(r, c.eventos) << "modelo " << c.modelo << " corte " << corte;
        }
    }
    EXPECT_FALSE(vendas::CriaCodecMicroTerminal(4, {}));
    // STX/ETX with its own end byte.
    auto cr = vendas::CriaCodecMicroTerminal(2, QByteArray("\r"));
    // The given end byte replaces ETX, while the start byte and the T that marks text stay the
    // same.
    EXPECT_EQ(cr->Texto("MESA"), QByteArray("\x02TMESA\r"));
}

// A message that never ends is dropped at the limit whatever the wire; one at the limit passes.
TEST(MicroTerminalProtocolos, AMessagePastTheLimitIsDroppedAndSaidSo) {
    const qsizetype limite = vendas::kLimiteMensagem;
    const QByteArray stx("\x02"), etx("\x03");
    // Builds a PMTG header whose length is two bytes, high byte first: 300 gives 0x01 0x2C. The
    // length counts the content only, not the four header bytes, so limite - 4 fills the limit
    // exactly and limite - 3 is one byte too many.
    auto pmtg = [](int tam) {
        return QByteArray("\x80\x01", 2) + char((tam >> 8) & 0xFF) + char(tam & 0xFF);
    };
    struct Caso {
        const char* nome;
        int modelo;
        QByteArray inicio;    // the start of a message that the rest never ends
        QByteArray noLimite;  // a whole message of exactly the limit
        bool imediato;        // refused at its start (a declared length past the limit)
    } casos[] = {
        {"scale frame, plain", 0, stx, stx + QByteArray(limite - 2, '0') + etx, false},
        {"control sequence, VT100", 1, QByteArray("\x1b["), QByteArray("\x1b[") + QByteArray(limite - 3, '1') + 'n', false},
        {"STX/ETX frame", 2, stx + 'K', stx + 'K' + QByteArray(limite - 3, '5') + etx, false},
        {"PMTG length", 3, pmtg(int(limite) - 3), pmtg(int(limite) - 4) + QByteArray(limite - 4, '5'), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto inteira = vendas::CriaCodecMicroTerminal(c.modelo, {});
        // Each noLimite adds up to the limit with its framing, for example STX, limite - 2 digits
        // and ETX. It must be taken whole, with nothing left in the buffer, so the limit itself is
        // still allowed.
        inteira->Recebe(c.noLimite);
        EXPECT_FALSE(inteira->Excedeu());
        EXPECT_EQ(inteira->Retidos(), 0);

        auto codec = vendas::CriaCodecMicroTerminal(c.modelo, {});
        codec->Recebe(c.inicio);
        // PMTG declares its length at the start, so a message that is too long can be refused
        // before its content arrives. The other formats can tell only by counting what has come
        // in.
        EXPECT_EQ(codec->Excedeu(), c.imediato) << "the start of a message waits for the rest";
        qsizetype maior = codec->Retidos();
        // The digits never end a message in any of the formats. The 200 rounds, 200,000 bytes in
        // all, keep the test finite if a codec should not give up.
        for (int i = 0; i < 200 && !codec->Excedeu(); ++i) {
            codec->Recebe(QByteArray(1000, '7'));
            maior = qMax(maior, codec->Retidos());
        }
        EXPECT_TRUE(codec->Excedeu());
        EXPECT_LE(maior, limite);
        // Dropping the message also frees what was held, so the memory is not kept until the
        // connection closes.
        EXPECT_EQ(codec->Retidos(), 0);
    }
}

// One peer sending a frame without end while another types: the first is dropped with what
// it held never above the limit, the second is answered all along.
TEST(MicroTerminalServidor, AnEndlessFrameDropsItsPeerAndTheOtherTerminalsAreAnswered) {
    vendas::TServidorMicroTerminal servidor;
    QStringList teclas, quedas;
    // Each key is noted with its sender, so the checks below can tell the two peers apart.
    servidor.OnRecebeDados = [&](const QString& ip, QByteArray& r, vendas::TModoEco&) { teclas << ip + QLatin1Char('=') + QString::fromLatin1(r); };
    servidor.OnDesconecta = [&](const QString& ip, int, const QString& desc) { quedas << ip + QLatin1Char(' ') + desc; };
    vendas::TConfigServidorMicroTerminal c;
    c.Protocolo = 2;
    c.Endereco = QStringLiteral("127.0.0.1");
    ASSERT_TRUE(servidor.Ativa(c)) << servidor.UltimoErro().toStdString();
    QTcpSocket atacante, garcom;
    // Both sockets are bound to loopback addresses of their own because the server knows its peers
    // by IP.
    ASSERT_TRUE(atacante.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    ASSERT_TRUE(garcom.bind(QHostAddress(QStringLiteral("127.0.0.3")), 0));
    atacante.connectToHost(QHostAddress::LocalHost, servidor.PortaEscutando());
    garcom.connectToHost(QHostAddress::LocalHost, servidor.PortaEscutando());
    ASSERT_TRUE(atacante.waitForConnected(3000) && garcom.waitForConnected(3000));
    ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return servidor.Conexoes().size() == 2; }));

    // Opens a frame whose end byte is not sent; everything that follows from this peer belongs to
    // the same message.
    atacante.write("\x02K");
    const QByteArray bloco(64 * 1024, '9');
    qint64 enviado = 0;
    int tecla = 0;
    // Ends when the server closes the connection, or after 64 MiB if it does not. Every round also
    // sends one complete key from the other terminal, so the two streams really compete.
    while (enviado < 64LL * 1024 * 1024 && atacante.state() == QAbstractSocket::ConnectedState) {
        atacante.write(bloco);
        enviado += bloco.size();
        garcom.write(QByteArray("\x02K") + char('0' + tecla++ % 10) + '\x03');
        // Holds the next block back until less than 128 KiB is waiting in the sender's own buffer.
        // Without it the loop could queue everything before the server had read any of it.
        SimuladorMicroTerminal::Espera([&] { return atacante.bytesToWrite() < 2 * bloco.size(); }, 2000);
    }
    ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return !quedas.isEmpty(); }, 5000));
    EXPECT_EQ(quedas, QStringList{QStringLiteral("127.0.0.2 Mensagem acima de %1 bytes").arg(vendas::kLimiteMensagem)});
    EXPECT_LE(servidor.MaiorRetido(), vendas::kLimiteMensagem);
    // This counts the bytes handed to the socket, including those still in buffers, so it goes
    // well past the message limit; the bound is wide for that reason.
    EXPECT_LT(enviado, 32LL * 1024 * 1024) << "dropped long before the sender gave up";
    // The waiter's keys, every one, and the waiter still served afterwards.
    garcom.write("\x02K#\x03");
    ASSERT_TRUE(SimuladorMicroTerminal::Espera([&] { return teclas.contains(QStringLiteral("127.0.0.3=#")); }));
    EXPECT_EQ(teclas.size(), tecla + 1);
    EXPECT_TRUE(std::all_of(teclas.begin(), teclas.end(), [](const QString& t) { return t.startsWith(QLatin1String("127.0.0.3=")); }));
    EXPECT_TRUE(servidor.IsConectado(QStringLiteral("127.0.0.3")));
}

// Without an address in the settings nor an allowed list it listens on the loopback and the
// station's private addresses only; with a list, on every address, the list deciding.
TEST(MicroTerminalServidor, WithoutSettingsItListensOnlyWhereTheRestaurantsNetworkIs) {
    struct Caso {
        const char* endereco;
        bool privado;
    } casos[] = {{"127.0.0.1", true},  {"10.0.0.5", true},    {"172.16.3.4", true}, {"172.31.255.1", true},
                 {"172.32.0.1", false}, {"192.168.0.21", true}, {"169.254.1.1", true}, {"8.8.8.8", false},
                 {"203.0.113.5", false}, {"::1", true},         {"fe80::1", true},    {"2001:db8::1", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(vendas::TServidorMicroTerminal::IsEnderecoPrivado(QHostAddress(QString::fromLatin1(c.endereco))), c.privado)
            << c.endereco;
    vendas::TServidorMicroTerminal servidor;
    vendas::TConfigServidorMicroTerminal c;
    c.Protocolo = 2;
    // Neither address nor list is set, so the server chooses by itself. Every address it reports
    // must be private, and the any-address must not be among them.
    ASSERT_TRUE(servidor.Ativa(c)) << servidor.UltimoErro().toStdString();
    const QList<QHostAddress> escuta = servidor.EnderecosEscutando();
    ASSERT_FALSE(escuta.isEmpty());
    EXPECT_TRUE(escuta.contains(QHostAddress(QHostAddress::LocalHost)));
    for (const QHostAddress& e : escuta) {
        EXPECT_NE(e, QHostAddress(QHostAddress::AnyIPv4));
        EXPECT_TRUE(vendas::TServidorMicroTerminal::IsEnderecoPrivado(e)) << e.toString().toStdString();
    }
    // With a list the restriction moves from the listening address to the check of each peer, so
    // the server listens on all IPv4 addresses. Calling Ativa again on a running server applies
    // the new settings.
    c.Permitidos = {QStringLiteral("192.168.0.21")};
    ASSERT_TRUE(servidor.Ativa(c));
    EXPECT_EQ(servidor.EnderecosEscutando(), QList<QHostAddress>{QHostAddress(QHostAddress::AnyIPv4)});
    // The list from the step before is still set, so this also shows that an explicit address
    // takes precedence over it.
    c.Endereco = QStringLiteral("127.0.0.1");
    ASSERT_TRUE(servidor.Ativa(c));
    EXPECT_EQ(servidor.EnderecosEscutando(), QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)});
}

}  // namespace
}  // namespace zunfo::test

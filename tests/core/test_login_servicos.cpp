// The main window's services for other screens: the access guard and the supervisor
// confirmation with their texts and silent abort, the open cash shift, the older settings
// file, the duplicate-print guard and toasts from worker threads.
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <zip.h>

using namespace zunfo;
using test::TestDatabase;
using TDialogKind = DialogRequest::Kind;
using Sistema::Formulario::Alert::TAlertType;

namespace {

// Stands in for the main window. It registers itself on construction and leaves no window
// registered on destruction, so a test has a window exactly as long as its local object lives.
class TelaFalsa : public IMenuTela {
public:
    TelaFalsa() { SetMenuTela(this); }
    ~TelaFalsa() override { SetMenuTela(nullptr); }
    // The id is filled in even when the answer is a refusal, which lets a test see whether the
    // service passes on an id that nobody granted.
    bool PedeConfirmacao(const QString& campo, const QString& titulo, int& id) override {
        pedidos << campo;
        titulos << titulo;
        id = idConcedido;
        return concede;
    }
    // Plays the cash form. With abreCaixa false the user closes it without opening a shift and the
    // session stays as it was; with true it leaves shift 42 in the session, a number no row in the
    // table has.
    void AbreCaixa() override {
        ++aberturas;
        if (abreCaixa) DadosSessao().iIDCaixa = 42;
    }
    void EmiteNotificacao(const QString&, const QString&, int) override {}
    void FechaNotificacao() override {}

    bool concede = false;
    int idConcedido = 0;
    bool abreCaixa = false;
    int aberturas = 0;
    QStringList pedidos;
    QStringList titulos;
};

// The session record is global to the process, so it is reset before and after each test;
// otherwise a shift or user left by one test would decide the next. The home folder and the
// scripted dialogs are members, hence new for each test.
class Servicos : public ::testing::Test {
protected:
    void SetUp() override {
        DadosSessao() = Projeto();
        // This name turns up in the message texts that the tests compare.
        DadosSessao().sUsuario = QStringLiteral("MARIA");
        DadosSessao().iEmp = 1;
    }
    void TearDown() override { DadosSessao() = Projeto(); }
    test::TestHome home;
    test::ScriptedResponder dialogs;
};

// Adds the database to the session fixture. Company 1 has its own shift per terminal, company 2 is
// a collective PDV, and the two users give the shifts a name to show.
class Caixa : public Servicos {
protected:
    void SetUp() override {
        // The database requirement comes first, before any line that uses the connection.
        ZUNFO_REQUIRE_DB();
        Servicos::SetUp();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        TestDatabase::Truncate({"caixa", "empresas", "usuarios"});
        TestDatabase::Exec("INSERT INTO empresas (emp_001, emp_002, b_pdv_coletivo) VALUES (1, 'UM', false), (2, 'DOIS', true)");
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002) VALUES (1, 'MARIA'), (2, 'JOSE')");
    }
    void TearDown() override {
        // The database name is dropped before the session is reset, the reverse of the order in
        // SetUp.
        SetMainDatabaseName(QString());
        Servicos::TearDown();
    }
    // Inserts one shift; situation 4 is an open one. The text in quando fills both the date and,
    // through the cast, the time column: '2026-01-12 07:30:00' gives 07:30 as hora_abertura. Each
    // arg() replaces the lowest marker still left, both places of %3 at once, so the calls must
    // keep the order of the numbers.
    static void abre(int id, int empresa, const char* terminal, const char* quando, int usuario, int situacao = 4) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, "
                                          "id_usuario, id_situacao, terminal) VALUES (%1, %2, '%3', '%3'::time, %4, %5, '%6')")
                               .arg(id)
                               .arg(empresa)
                               .arg(QLatin1String(quando))
                               .arg(usuario)
                               .arg(situacao)
                               .arg(QLatin1String(terminal)));
    }
};

}  // namespace

// The guard does two things on refusal: it shows the message, then throws EAbort, which callers
// let pass to end the action without a second message. With the right granted it returns and shows
// nothing.
TEST_F(Servicos, TheAccessGuardRefusesWithItsTextThenAbortsSilently) {
    EXPECT_NO_THROW(TServicosMenu::VerificaPermissaoAcesso(true));
    EXPECT_TRUE(dialogs.Requests().isEmpty());

    // The answer is scripted before the call, because the message is modal and comes up inside it.
    dialogs.Answer(6);
    EXPECT_THROW(TServicosMenu::VerificaPermissaoAcesso(false), EAbort);
    ASSERT_EQ(dialogs.Modal().size(), 1);
    const DialogRequest r = dialogs.Modal().first();
    EXPECT_EQ(r.kind, TDialogKind::Dialog);
    EXPECT_EQ(r.tipo, int(Dialog::Sistema::TTipoMensagem::tmDanger));
    EXPECT_EQ(r.title, "ALERTA");
    EXPECT_EQ(r.text, "Acesso negado para o usuário MARIA!");
}

TEST_F(Servicos, TheSupervisorConfirmationAsksTheScreenAndReportsWhoAuthorised) {
    // 99 is a value no path returns, so the 0 afterwards proves that the service clears the id
    // itself instead of leaving the caller's old value.
    int id = 99;
    EXPECT_FALSE(TServicosMenu::IsPossuiPermissao(QStringLiteral("b_cancelamento_balcao"), QString(), id))
        << "no main window, no confirmation";
    EXPECT_EQ(id, 0);

    TelaFalsa tela;
    // The window reports id 5 but concede is still false, so the 5 must not reach the caller.
    tela.idConcedido = 5;
    id = 99;
    EXPECT_FALSE(TServicosMenu::IsPossuiPermissao(QStringLiteral("b_cancelamento_balcao"), QString(), id));
    EXPECT_EQ(id, 0) << "a cancelled confirmation names nobody";

    tela.concede = true;
    EXPECT_TRUE(TServicosMenu::IsPossuiPermissao(QStringLiteral("b_permite_desconto"),
                                                 QStringLiteral("Para desconto é necessário\r\nUSUÁRIO e SENHA !"), id));
    EXPECT_EQ(id, 5);
    // The variant without title and id hands the window a null title; the longer one replaces a
    // null title with its standard text.
    EXPECT_TRUE(TServicosMenu::IsPossuiPermissao(QStringLiteral("b_agrupar_mesa")));
    // Asks for the field "true", for which ConfirmaCredenciais accepts only the logged user's own
    // password.
    EXPECT_TRUE(TServicosMenu::ConfirmacaoSenhaSimples());

    // The very first request is absent from the list, since there was no window to ask. The
    // cancelled one is present, so there are two entries before the short variants.
    EXPECT_EQ(tela.pedidos, (QStringList{"b_cancelamento_balcao", "b_permite_desconto", "b_agrupar_mesa", "true"}));
    EXPECT_EQ(tela.titulos[0], "Confirme suas Credenciais ! \r\nUSUÁRIO E SENHA");
    EXPECT_EQ(tela.titulos[1], "Para desconto é necessário\r\nUSUÁRIO e SENHA !");
    EXPECT_TRUE(tela.titulos[2].isNull()) << "the short variant keeps the form's own title";
    EXPECT_TRUE(tela.titulos[3].isNull());
    EXPECT_TRUE(dialogs.Requests().isEmpty());
}

// Shifts 3, 4 and 5 are each newer than the expected one and each fails a single condition:
// terminal, situation, company. If one condition were dropped from the query, the matching shift
// would win and its number would show which.
TEST_F(Caixa, TheOpenShiftIsTheNewestOfTheCompanyOnThisTerminal) {
    home.Write(QStringLiteral("Config.ini"), "[GERAL]\r\nNOME_COMPUTADOR=CAIXA01\r\n");
    abre(1, 1, "CAIXA01", "2026-01-10 08:00:00", 2);
    abre(2, 1, "CAIXA01", "2026-01-12 07:30:00", 1);
    abre(3, 1, "CAIXA02", "2026-01-13 09:00:00", 2);  // another terminal
    abre(4, 1, "CAIXA01", "2026-01-14 09:00:00", 2, 1);  // closed
    abre(5, 2, "CAIXA01", "2026-01-15 09:00:00", 2);  // another company

    // Shifts 1 and 2 remain, and 2 wins because 12 January is later than 10 January.
    TServicosMenu::carregaCaixaUsuario();
    // A reference to the global record, so the checks after later reloads see the new values
    // without fetching it again.
    const Projeto& p = DadosSessao();
    EXPECT_EQ(p.iIDCaixa, 2);
    EXPECT_EQ(p.sUsuarioCaixa, "MARIA");
    EXPECT_EQ(p.iIDUsuarioCaixa, 1);
    EXPECT_EQ(p.dCaixaDataAbertura.date(), QDate(2026, 1, 12));
    EXPECT_EQ(p.dCaixaHoraAbertura.time(), QTime(7, 30));

    // A station that may not close bills sees every terminal, and so does a collective PDV.
    home.Write(QStringLiteral("Config.ini"), "[GERAL]\r\nNOME_COMPUTADOR=CAIXA01\r\nPERMITE_FECHAR_CONTA=0\r\n");
    // Without the terminal condition shift 3 of 13 January is the newest. Shift 4 is still out as
    // closed and 5 as another company's.
    TServicosMenu::carregaCaixaUsuario();
    EXPECT_EQ(p.iIDCaixa, 3);
    EXPECT_EQ(p.sUsuarioCaixa, "JOSE");
    DadosSessao().iEmp = 2;
    // The new file no longer has PERMITE_FECHAR_CONTA=0 and names a terminal without shifts, so
    // shift 5 can be found only because company 2 is collective.
    home.Write(QStringLiteral("Config.ini"), "[GERAL]\r\nNOME_COMPUTADOR=OUTRO\r\n");
    TServicosMenu::carregaCaixaUsuario();
    EXPECT_EQ(p.iIDCaixa, 5);

    // None open: the shift fields are cleared, the dates keep their values.
    TestDatabase::Exec("UPDATE caixa SET id_situacao = 1");
    // The dates still belong to shift 5, so they mean something only while iIDCaixa is not 0.
    TServicosMenu::carregaCaixaUsuario();
    EXPECT_EQ(p.iIDCaixa, 0);
    EXPECT_EQ(p.iIDUsuarioCaixa, 0);
    EXPECT_TRUE(p.sUsuarioCaixa.isEmpty());
    EXPECT_EQ(p.dCaixaDataAbertura.date(), QDate(2026, 1, 15));
}

TEST_F(Caixa, AnOpenShiftIsDemanded) {
    home.Write(QStringLiteral("Config.ini"), "[GERAL]\r\nNOME_COMPUTADOR=CAIXA01\r\n");
    dialogs.Answer(6);
    // The table is empty and the session has no shift, so both places the guard looks in come up
    // empty before it warns and aborts.
    EXPECT_THROW(TServicosMenu::VerificaCaixaAberto(), EAbort);
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.Modal()[0].tipo, int(Dialog::Sistema::TTipoMensagem::tmWarning));
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
    EXPECT_EQ(dialogs.LastText(), "Não existe caixa aberto para o usuário MARIA !");

    // Open in the database but not in memory: reloaded, and no message.
    dialogs.Clear();
    // The session still holds shift 0 here; the row alone has to satisfy the guard, which then
    // leaves 7 in the session.
    abre(7, 1, "CAIXA01", "2026-01-12 07:30:00", 1);
    EXPECT_TRUE(TServicosMenu::VerificaCaixaAberto());
    EXPECT_EQ(DadosSessao().iIDCaixa, 7);
    EXPECT_TRUE(dialogs.Requests().isEmpty());
}

// The order is session and database first, then the question, then the cash form. What counts at
// the end is whether the session holds a shift, not that the user said yes.
TEST_F(Caixa, TheForcedOpeningOffersTheCashFormAndAbortsWhenNoShiftIsOpened) {
    home.Write(QStringLiteral("Config.ini"), "[GERAL]\r\nNOME_COMPUTADOR=CAIXA01\r\n");
    TelaFalsa tela;
    dialogs.Answer(2);  // no
    EXPECT_THROW(TServicosMenu::doForcaAberturaCaixa(), EAbort);
    EXPECT_EQ(tela.aberturas, 0);
    EXPECT_EQ(dialogs.LastTitle(), "CONFIRMAÇÃO");
    EXPECT_EQ(dialogs.LastText(), "Não existe Caixa Aberto, deseja abrir um Caixa ?");

    dialogs.Answer(6);  // yes, but the form opens nothing
    // The form was shown once, but iIDCaixa is still 0, so the caller is stopped just as after a
    // no.
    EXPECT_THROW(TServicosMenu::doForcaAberturaCaixa(), EAbort);
    EXPECT_EQ(tela.aberturas, 1);

    tela.abreCaixa = true;
    dialogs.Answer(6);
    EXPECT_NO_THROW(TServicosMenu::doForcaAberturaCaixa());
    // No row 42 exists, so the number survives only because the id left by the form is taken as it
    // stands, without another reload from the table.
    EXPECT_EQ(DadosSessao().iIDCaixa, 42);

    // A shift found in the database asks nothing.
    DadosSessao().iIDCaixa = 0;
    // The earlier questions are discarded, so the empty list below speaks of this call alone.
    dialogs.Clear();
    abre(8, 1, "CAIXA01", "2026-01-12 07:30:00", 1);
    EXPECT_NO_THROW(TServicosMenu::doForcaAberturaCaixa());
    EXPECT_EQ(DadosSessao().iIDCaixa, 8);
    EXPECT_TRUE(dialogs.Requests().isEmpty());
}

// The default passed in stands for a missing file or a missing row only. A row that exists but
// does not fit the type asked for behaves differently: LerInteger throws and LerBoolean gives
// false.
TEST_F(Servicos, TheOlderSettingsFile) {
    // A missing file is an empty store.
    EXPECT_TRUE(TServicosMenu::LerBoolean(QStringLiteral("MOBILEVENDA"), true));
    EXPECT_EQ(TServicosMenu::LerInteger(QStringLiteral("VIAS"), 3), 3);
    EXPECT_EQ(TServicosMenu::LerString(QStringLiteral("EDCAMINHOPGDUMP"), QStringLiteral("x")), "x");

    // The first write creates the file, and its CONF folder with it.
    TServicosMenu::GravaString(QStringLiteral("VIAS"), QStringLiteral("2"));
    TServicosMenu::GravaString(QStringLiteral("EDCAMINHOPGDUMP"), QStringLiteral("/usr/bin/pg_dump"));
    TServicosMenu::GravaString(QStringLiteral("TEXTO_LIVRE"), QStringLiteral("dois"));
    TServicosMenu::GravaString(QStringLiteral("VIAS"), QStringLiteral("4"));  // rewrites its row
    EXPECT_TRUE(QFile::exists(home.File(QStringLiteral("CONF/CONFIGURACAO.XML"))));

    struct Caso {
        const char* nome;
        const char* esperado;
    } textos[] = {{"VIAS", "4"}, {"EDCAMINHOPGDUMP", "/usr/bin/pg_dump"}, {"vias", "padrão"}, {"NENHUM", "padrão"}};
    for (const Caso& c : textos)
        EXPECT_EQ(TServicosMenu::LerString(QString::fromLatin1(c.nome), QStringLiteral("padrão")), QString::fromUtf8(c.esperado))
            << c.nome << ": names match exactly";
    // GravaString stored the text "4"; the integer reader converts that same text.
    EXPECT_EQ(TServicosMenu::LerInteger(QStringLiteral("VIAS"), 0), 4);
    EXPECT_THROW(TServicosMenu::LerInteger(QStringLiteral("TEXTO_LIVRE"), 0), EConvertError);
    // A row without LOGICO reads false, not the default.
    EXPECT_FALSE(TServicosMenu::LerBoolean(QStringLiteral("VIAS"), true));

    // An empty value removes the row; the others stay.
    TServicosMenu::GravaString(QStringLiteral("VIAS"), QString());
    // The default is 9 and the last stored value was 4, so a row left behind would show.
    EXPECT_EQ(TServicosMenu::LerInteger(QStringLiteral("VIAS"), 9), 9);
    EXPECT_EQ(TServicosMenu::LerString(QStringLiteral("TEXTO_LIVRE"), QString()), "dois");
    // Removing a name that was never stored is no error and creates no row.
    TServicosMenu::GravaString(QStringLiteral("NUNCA_EXISTIU"), QString());
    EXPECT_EQ(TServicosMenu::LerString(QStringLiteral("NUNCA_EXISTIU"), QStringLiteral("d")), "d");

    // A damaged file reads as the defaults: it is kept aside, never overwritten, and the user
    // is told once which file it was.
    home.Write(QStringLiteral("CONF/CONFIGURACAO.XML"), "<DATAPACKET><METADATA>");
    dialogs.Clear();
    dialogs.AllowNotices();
    // This first read meets the damaged file and brings up the notice. The next one falls back to
    // its default in silence, which is why exactly one message is counted after both.
    EXPECT_TRUE(TServicosMenu::LerBoolean(QStringLiteral("X"), true));
    EXPECT_EQ(TServicosMenu::LerString(QStringLiteral("TEXTO_LIVRE"), QStringLiteral("d")), "d");
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ARQUIVO DE CONFIGURAÇÃO DANIFICADO"));
    EXPECT_TRUE(dialogs.LastText().contains(QDir::toNativeSeparators(TServicosMenu::ArquivoCFG()))) << dialogs.LastText().toStdString();
    // Writing starts a fresh file that reads back normally, while the damaged text survives under
    // the other name. One set-aside copy and still one message show that neither step is repeated.
    TServicosMenu::GravaString(QStringLiteral("VIAS"), QStringLiteral("1"));
    EXPECT_EQ(TServicosMenu::LerInteger(QStringLiteral("VIAS"), 0), 1);
    EXPECT_EQ(QDir(home.File(QStringLiteral("CONF"))).entryList({"CONFIGURACAO.XML.danificado-*"}).size(), 1);
    EXPECT_EQ(dialogs.Modal().size(), 1);
}

TEST_F(Servicos, APrintIsMadeOncePerSalePrinterAndKind) {
    // The register belongs to the service, not to the fixture, so it is emptied first in case an
    // earlier test left entries.
    TServicosMenu::LimpaImpressoes();
    EXPECT_TRUE(TServicosMenu::doNaoFoiImpresso(10, 2, QStringLiteral("COZINHA")));
    TServicosMenu::RegistraImpressao(10, 2, QStringLiteral("COZINHA"));
    EXPECT_FALSE(TServicosMenu::doNaoFoiImpresso(10, 2, QStringLiteral("COZINHA")));
    // Each of these three questions changes one part of the registered key 10, 2, COZINHA; any
    // single difference makes it another print.
    EXPECT_TRUE(TServicosMenu::doNaoFoiImpresso(10, 3, QStringLiteral("COZINHA")));
    EXPECT_TRUE(TServicosMenu::doNaoFoiImpresso(11, 2, QStringLiteral("COZINHA")));
    EXPECT_TRUE(TServicosMenu::doNaoFoiImpresso(10, 2, QStringLiteral("BAR")));
    TServicosMenu::LimpaImpressoes();
    EXPECT_TRUE(TServicosMenu::doNaoFoiImpresso(10, 2, QStringLiteral("COZINHA")));
}

namespace {
// Which thread shows each toast.
class Toasts : public IDialogBackend {
public:
    // The previous backend is saved in the initialiser list, before the body installs this one,
    // and the destructor puts it back. Such objects must therefore end in the reverse order of
    // their creation.
    Toasts() : m_previous(DialogBackend()) { SetDialogBackend(this); }
    ~Toasts() override { SetDialogBackend(m_previous); }
    // Notes the thread that Exec runs on, which is the thread that would draw the toast. Other
    // kinds of request are not recorded.
    int Exec(const DialogRequest& r) override {
        if (r.kind == TDialogKind::Toast) vistos.append({r, QThread::currentThread()});
        return 0;
    }
    QList<QPair<DialogRequest, QThread*>> vistos;

private:
    IDialogBackend* m_previous;
};
}  // namespace

TEST(ServicosToast, AToastFromAWorkerIsShownOnTheUserInterfaceThreadWithoutWaiting) {
    Toasts toasts;
    QThread* worker = QThread::create([] {
        TServicosMenu::DoExibeToast(QStringLiteral("IMPRESSORA"), QStringLiteral("Impressora COZINHA sem papel"),
                                    TAlertType::aWarning);
    });
    worker->start();
    // wait() blocks this thread without running its event loop. A toast that waited for the user
    // interface would never be served, and the worker would miss the 5 seconds.
    ASSERT_TRUE(worker->wait(5000));
    // The thread must have finished before it is deleted, which the assertion above guarantees.
    delete worker;
    EXPECT_TRUE(toasts.vistos.isEmpty()) << "the worker returned before anything was shown";
    // Runs the call the worker left in the queue of this thread; until then nothing has been
    // shown.
    QCoreApplication::processEvents();
    ASSERT_EQ(toasts.vistos.size(), 1);
    EXPECT_EQ(toasts.vistos[0].second, QCoreApplication::instance()->thread());
    const DialogRequest& r = toasts.vistos[0].first;
    EXPECT_EQ(r.title, "IMPRESSORA");
    EXPECT_EQ(r.text, "Impressora COZINHA sem papel");
    EXPECT_EQ(r.tipo, int(TAlertType::aWarning));
    EXPECT_EQ(r.position, int(Sistema::Formulario::Alert::TAlertPosition::aRight));
}

TEST_F(Servicos, ABackupFileIsCompressedAloneUnderItsOwnName) {
    // 8 bytes repeated 20000 times make 160000 bytes, and such regular text deflates to a small
    // fraction of that.
    const QByteArray conteudo = QByteArray("-- dump\n").repeated(20000);
    home.Write(QStringLiteral("backup/ZUNFO.backup"), conteudo);
    const QString zipado = home.File(QStringLiteral("backup/ZUNFO.zip"));
    home.Write(QStringLiteral("backup/ZUNFO.zip"), "an older archive, not a zip");

    TServicosMenu::doCompactarArquivos(zipado, home.File(QStringLiteral("backup/ZUNFO.backup")));

    int erro = 0;
    // libzip wants the path as bytes, so the name goes through the file system's own encoding.
    // Opening read-only keeps the check from altering the archive.
    zip_t* zip = zip_open(QFile::encodeName(zipado).constData(), ZIP_RDONLY, &erro);
    ASSERT_NE(zip, nullptr) << "the old file was replaced by a real archive";
    ASSERT_EQ(zip_get_num_entries(zip, 0), 1);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(zip, 0, 0, &st), 0);
    // Only the file name is stored, without the backup folder. The pointer belongs to the open
    // archive, so it has to be read before zip_close.
    EXPECT_STREQ(st.name, "ZUNFO.backup");
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(st.size, zip_uint64_t(conteudo.size()));
    // The limit is 16000 bytes here, so an entry merely stored would fail.
    EXPECT_LT(st.comp_size, st.size / 10);
    QByteArray lido(int(st.size), '\0');
    zip_file_t* f = zip_fopen_index(zip, 0, 0);
    ASSERT_NE(f, nullptr);
    // zip_fread returns the bytes read or -1, so comparing with the full size catches both a short
    // read and an error.
    EXPECT_EQ(zip_fread(f, lido.data(), st.size), zip_int64_t(st.size));
    zip_fclose(f);
    zip_close(zip);
    EXPECT_EQ(lido, conteudo);

    // The progress went to the wait window, which is closed at the end.
    const QList<DialogRequest> r = dialogs.Requests();
    // first() and last() need a list that is not empty, hence the assertion before them.
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.first().kind, TDialogKind::WaitShow);
    EXPECT_TRUE(r.first().text.startsWith(QLatin1String("Compactando ... ")));
    EXPECT_EQ(r.last().kind, TDialogKind::WaitClose);

    // A missing source file raises an exception, so the caller does not take the call for a
    // finished backup.
    EXPECT_THROW(TServicosMenu::doCompactarArquivos(zipado, home.File(QStringLiteral("nao/existe.backup"))), Exception);
}

TEST(ServicosProgresso, TheCompressionPercentage) {
    struct Caso {
        double fracao;
        const char* texto;
    } casos[] = {{0.0, "Compactando ...  %"}, {0.5, "Compactando ... 50 %"}, {1.0 / 3, "Compactando ... 33,33 %"},
                 {0.125, "Compactando ... 12,5 %"}, {1.0, "Compactando ... 100 %"}};
    for (const Caso& c : casos) EXPECT_EQ(TServicosMenu::TextoProgresso(c.fracao), QString::fromUtf8(c.texto)) << c.fracao;
}

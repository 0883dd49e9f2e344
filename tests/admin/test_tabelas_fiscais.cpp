// The fiscal reference tables against the real server: the IBPT table downloaded for the
// company's state from the download stand-in and loaded whole or not at all, the public CSV
// layout read in both encodings, and the CEST load from a script through its window, with a
// failing statement, a cancelled file choice and a connection killed in the middle.
#include "ArquivosTeste.h"
#include "ConfiguracaoBanco.h"

#include "admin/forms/uConfiguracao.h"
#include "admin/forms/uConfiguracaoManutencao.h"
#include "admin/forms/uProgressoAtualizacao.h"
#include "admin/uTabelasFiscais.h"
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uDmConexao.h"
#include "core/uPaths.h"
#include "core/uZOReIBPTax.h"
#include "support/MensagemErro.h"
#include "support/SimuladorWeb.h"
#include "support/TabelaIBPTGerada.h"

#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

// The table name is joined into the SQL text because a name cannot be a bound parameter, so pass
// only fixed names, as the calls here do.
int conta(const char* tabela) { return TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(tabela)).toInt(); }

// The shipped sample (Windows-1252) and its UTF-8 copy read alike; rows out of the layout are
// refused with their line and leave the reader as it was.
TEST(LeitorIBPT, ReadsThePublicLayoutInBothEncodings) {
    const QString amostra = QStringLiteral(ZUNFO_ADMIN_DADOS "/TabelaIBPTaxSP-amostra.csv");
    TZOReIBPTax leitor;
    leitor.AbrirTabela(amostra);
    ASSERT_EQ(leitor.Linhas().size(), 5u);
    EXPECT_EQ(leitor.Versao(), QStringLiteral("26.1.F"));
    EXPECT_EQ(leitor.Chave(), QStringLiteral("9F1C3A"));
    EXPECT_EQ(leitor.VigenciaInicio(), QDate(2026, 5, 20));
    EXPECT_EQ(leitor.VigenciaFim(), QDate(2026, 6, 30));
    const TLinhaIBPT* massas = leitor.Procura(QStringLiteral("19022000"));
    ASSERT_TRUE(massas);
    // The description holds a semicolon, which is also the column separator. A reader that split
    // the line blindly would shift the rates checked next.
    EXPECT_EQ(massas->descricao, QStringLiteral("Massas alimentícias recheadas; mesmo cozidas"));
    EXPECT_DOUBLE_EQ(massas->nacional, 13.45);
    EXPECT_DOUBLE_EQ(massas->importado, 15.45);
    EXPECT_DOUBLE_EQ(massas->estadual, 18.0);
    EXPECT_DOUBLE_EQ(massas->municipal, 0.0);
    const TLinhaIBPT* agua = leitor.Procura(QStringLiteral("22021000"), QStringLiteral("01"));
    ASSERT_TRUE(agua);
    EXPECT_EQ(agua->descricao, QStringLiteral("Águas minerais com adição de açúcar"));
    EXPECT_EQ(leitor.Linhas().back().tabela, QStringLiteral("1"));

    // Latin-1 decoding is enough for a Windows-1252 file here, because the two agree on the
    // accented letters; they differ only from 0x80 to 0x9F.
    const QString utf8 = QString::fromLatin1(LeArquivo(amostra));
    // Le takes the bytes themselves, without a file. The three bytes in front are the UTF-8 byte
    // order mark, which must not end up in the header's first column name.
    const auto linhasUtf8 = TZOReIBPTax::Le("\xEF\xBB\xBF" + utf8.toUtf8());
    ASSERT_EQ(linhasUtf8.size(), 5u);
    EXPECT_EQ(linhasUtf8[3].descricao, agua->descricao);

    const QByteArray cab = "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;vigenciafim;chave;versao;fonte\n";
    const QByteArray boa = "01012100;;0;X;1.00;2.00;3.00;0.00;20/05/2026;30/06/2026;K;V;F\n";
    const struct {
        const char* caso;
        QByteArray dados;
        const char* texto;
    } ruins[] = {
        {"no header", boa, "Arquivo de tabela IBPT inválido: linha 1 fora do layout."},
        {"empty", "", "Arquivo de tabela IBPT não pode ser aberto!"},
        {"row cut short", cab + boa + "01012900;;0;Outros;1.0", "Arquivo de tabela IBPT inválido: linha 3 fora do layout."},
        {"bad rate", cab + "01012100;;0;X;1,5x;2;3;0;20/05/2026;30/06/2026;K;V;F\n", "Arquivo de tabela IBPT inválido: linha 2 fora do layout."},
        {"month-first date", cab + "01012100;;0;X;1;2;3;0;05/20/2026;30/06/2026;K;V;F\n", "Arquivo de tabela IBPT inválido: linha 2 fora do layout."},
    };
    QTemporaryDir dir;
    // The cases share the reader that already holds the sample. After each refusal it must still
    // have its 5 rows and its old path, so a load may replace the reader's state only once the
    // whole file has been accepted.
    for (const auto& r : ruins) {
        SCOPED_TRACE(r.caso);
        const QString f = dir.filePath(QStringLiteral("t.csv"));
        EscreveArquivo(f, r.dados);
        EXPECT_EQ(MensagemDe([&] { leitor.AbrirTabela(f); }), QString::fromUtf8(r.texto));
        EXPECT_EQ(leitor.Linhas().size(), 5u);
        EXPECT_EQ(leitor.Arquivo(), amostra);
    }
    // A path that does not exist gives the same message as the empty file above; the two are not
    // told apart.
    EXPECT_EQ(MensagemDe([&] { leitor.AbrirTabela(dir.filePath(QStringLiteral("nao-existe.csv"))); }),
              QStringLiteral("Arquivo de tabela IBPT não pode ser aberto!"));
}

// Gives each test empty fiscal tables, a local web server as the IBPT source and a data module
// whose reader holds the five-row sample. The tests compare the table, the files in the program
// folder and that reader before and after an import.
class TabelasFiscais : public ConfiguracaoBanco {
protected:
    void SetUp() override {
        ConfiguracaoBanco::SetUp();
        // The inserted and deleted totals in the messages are compared exactly, so no rows of
        // another test may remain.
        TestDatabase::Truncate({"ibpt", "cest"});
        web = std::make_unique<SimuladorWeb>();
        TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("URL_IBPT"), web->UrlDownload(QStringLiteral("ibpt/")));
        // the connection module takes (and resets) a connection of its own; the URLs are what matters
        SetMainDatabaseName(QStringLiteral("tabelas_fiscais_modulo"));
        conexao = std::make_unique<TdmConexao>(false);
        // The main name goes back to the test's connection before the data module is made, so that
        // what follows works on the database the assertions read.
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        // the data module's own internet probe (the company has no city code) answers at once
        TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("HOST_TESTE_INTERNET"), QStringLiteral("127.0.0.1"));
        modulo = std::make_unique<Tdm>();
        modulo->ZOReIBPTax->AbrirTabela(QStringLiteral(ZUNFO_ADMIN_DADOS "/TabelaIBPTaxSP-amostra.csv"));
        // Kept only to compare addresses. After a successful import the data module holds another
        // reader, so this pointer must not be followed.
        leitorAnterior = modulo->ZOReIBPTax.get();
    }
    // Undoes SetUp in reverse: the modules go before their connection is removed, since Qt expects
    // no user of a connection to be left at removeDatabase, and the web server goes after them.
    // The file chooser is static and would otherwise carry over into the next test.
    void TearDown() override {
        TfrmProgressoAtualizacao::SetEscolheArquivo({});
        TfrmConfiguracao::LimpaRegistros();
        modulo.reset();
        conexao.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("tabelas_fiscais_modulo"));
        web.reset();
        ConfiguracaoBanco::TearDown();
    }
    // The table in use before a download: 1200 rows of an older load and its file.
    void tabelaAnterior() {
        TZOReIBPTax velha;
        const QString f = Paths::InProgramFolder(QStringLiteral("TabelaIBPT.csv"));
        // The generated table carries version 27.1.A. Rewriting it to 26.2.B lets the tests tell
        // old rows and the old file from downloaded ones.
        EscreveArquivo(f, TabelaIBPTGerada(1200).replace("27.1.A", "26.2.B"));
        // A marker text that is no table at all: a successful import must overwrite it with the
        // 26.2.B file, a failed one must leave it.
        EscreveArquivo(Paths::InProgramFolder(QStringLiteral("TabelaIBPT_bkp.csv")), "older still");
        velha.AbrirTabela(f);
        // Written straight from a local reader, so neither the question nor a download is
        // involved, and the data module's own reader stays on the sample.
        TTabelasFiscais::GravaIBPT(velha);
    }
    int pedidos() const {
        int n = 0;
        for (const RecordedRequest& r : web->Servidor().Requests())
            if (r.Path() == "/download/ibpt/TabelaIBPTaxSP.csv") ++n;
        return n;
    }
    std::unique_ptr<SimuladorWeb> web;
    std::unique_ptr<TdmConexao> conexao;
    std::unique_ptr<Tdm> modulo;
    TZOReIBPTax* leitorAnterior = nullptr;
};

TEST_F(TabelasFiscais, IbptDownloadReplacesRowsFileAndReader) {
    tabelaAnterior();
    const QByteArray nova = TabelaIBPTGerada(13000, true);
    web->Publica(QStringLiteral("ibpt/TabelaIBPTaxSP.csv"), Reply::With(200, nova));
    // The answer (6 is yes) is queued before the call, because the question opens and must be
    // answered while ImportaIBPT is running.
    responder.Answer(6);
    ASSERT_TRUE(TTabelasFiscais::ImportaIBPT()) << responder.LastText().toStdString();
    EXPECT_EQ(pedidos(), 1);
    EXPECT_EQ(responder.Modal().front().title, QStringLiteral("CONFIRMAÇÃO"));
    EXPECT_EQ(responder.Modal().front().text, QStringLiteral("Essa atualização pode demorar alguns minutos, deseja continuar ?"));
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ATUALIZADO COM SUCESSO !"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("Total de Registros Inseridos: 13000.\r\nTotal de Registros Excluídos: 1200."));
    EXPECT_EQ(conta("ibpt"), 13000);
    QSqlQuery q(TestDatabase::Connection());
    // Reads one row from deep in the load to check the column mapping. Its four rates, 8.5, 10.5,
    // 14 and 0, all differ, so any two columns swapped would show.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT descricao, aliqfednacional, aliqfedimportado, aliqestadual, aliqmunicipal, chave, versao, "
                                      "data_inicio, data_fim, tabela, ex FROM ibpt WHERE ncm = '10012345'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Produto de alimentação nº 12345"));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 8.5);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 14.0);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 0.0);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("B7E2A1"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("27.1.A"));
    EXPECT_EQ(q.value(7).toDate(), QDate(2027, 1, 1));
    EXPECT_EQ(q.value(8).toDate(), QDate(2027, 6, 30));
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("0"));
    // QString compares null and empty as equal, so this accepts either a NULL or an empty text in
    // ex.
    EXPECT_EQ(q.value(10).toString(), QString());
    // The files must have moved one step: the download is in use byte for byte, the former table
    // has become the backup, and the temporary name is gone.
    EXPECT_EQ(LeArquivo(Paths::InProgramFolder(QStringLiteral("TabelaIBPT.csv"))), nova);
    EXPECT_TRUE(LeArquivo(Paths::InProgramFolder(QStringLiteral("TabelaIBPT_bkp.csv"))).contains("26.2.B"));
    EXPECT_FALSE(QFileInfo::exists(Paths::InProgramFolder(QStringLiteral("TabelaIBPT_temp.csv"))));
    // The reader is exchanged for a new object and not reloaded in place, so code that keeps a
    // pointer to it must fetch it again after an import.
    EXPECT_NE(modulo->ZOReIBPTax.get(), leitorAnterior);
    EXPECT_EQ(modulo->ZOReIBPTax->Linhas().size(), 13000u);
    EXPECT_EQ(TTabelasFiscais::Legendas().ibpt, QStringLiteral("Atualizar tabela do IBPT\r\nVigente até: 30/06/2027"));
}

// A failed download or a refused file keeps the rows, the file in use, its backup and the
// data module's reader, and says why.
TEST_F(TabelasFiscais, IbptFailuresKeepTheTableInUse) {
    tabelaAnterior();
    const QByteArray emUso = LeArquivo(Paths::InProgramFolder(QStringLiteral("TabelaIBPT.csv")));
    const QByteArray cheia = TabelaIBPTGerada(13000);
    const struct {
        const char* caso;
        Reply resposta;
        const char* texto;
    } casos[] = {
        {"404", Reply::With(404, "<html>404 Not Found</html>"), "Não foi possível baixar a tabela IBPT do servidor."},
        {"truncated", Reply::ResetMidBody(cheia.left(cheia.size() / 2), cheia.size()), "Falha na comunicação com o servidor."},
        {"900 rows", Reply::With(200, TabelaIBPTGerada(900)), "A tabela IBPT baixada tem apenas 900 registros."},
        {"cut mid-row", Reply::With(200, cheia.left(cheia.size() - 40)), "Arquivo de tabela IBPT inválido: linha 13001 fora do layout."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Without clearing, LastTitle and LastText could still show the dialog of the previous
        // case.
        responder.Clear();
        web->Publica(QStringLiteral("ibpt/TabelaIBPTaxSP.csv"), c.resposta);
        responder.Answer(6);
        EXPECT_FALSE(TTabelasFiscais::ImportaIBPT());
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
        EXPECT_EQ(responder.LastText().toStdString(), (QString::fromUtf8(c.texto) + QStringLiteral("\r\nA tabela IBPT em uso foi mantida.")).toStdString());
        EXPECT_EQ(conta("ibpt"), 1200);
        // The count alone would also match 1200 new rows; the version shows that they are the old
        // ones.
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM ibpt WHERE versao = '26.2.B'")).toInt(), 1200);
        EXPECT_EQ(LeArquivo(Paths::InProgramFolder(QStringLiteral("TabelaIBPT.csv"))), emUso);
        // The backup must survive too, so the files may be rotated only after the download has
        // been accepted.
        EXPECT_EQ(LeArquivo(Paths::InProgramFolder(QStringLiteral("TabelaIBPT_bkp.csv"))), QByteArray("older still"));
        EXPECT_FALSE(QFileInfo::exists(Paths::InProgramFolder(QStringLiteral("TabelaIBPT_temp.csv"))));
        EXPECT_EQ(modulo->ZOReIBPTax.get(), leitorAnterior);
        EXPECT_EQ(modulo->ZOReIBPTax->Linhas().size(), 5u);
    }
    // "no" and no internet: nothing is even asked of the server
    responder.Clear();
    // Taken after the loop, whose cases made requests of their own; only a difference from here on
    // matters.
    const int antes = pedidos();
    responder.Answer(2);
    EXPECT_FALSE(TTabelasFiscais::ImportaIBPT());
    web->SetInternet(false);
    responder.Answer(6);
    EXPECT_FALSE(TTabelasFiscais::ImportaIBPT());
    EXPECT_EQ(pedidos(), antes);
    // The dialogs were cleared once, before both calls, so this is their total for the two
    // together.
    EXPECT_EQ(responder.Modal().size(), 2);
}

// The NCM check's use: a settings screen created for every page and never shown presses the
// IBPT button; the button then shows the end of validity.
TEST_F(TabelasFiscais, IbptPressOnAScreenNeverShown) {
    // 1001 rows are accepted where 900 were refused above, so the minimum size lies between the
    // two.
    web->Publica(QStringLiteral("ibpt/TabelaIBPTaxSP.csv"), Reply::With(200, TabelaIBPTGerada(1001)));
    RegistraFerramentasManutencao();
    TfrmConfiguracao tela(nullptr, -1);
    auto* botao = tela.findChild<QPushButton*>(QStringLiteral("btImportarIBPT"));
    ASSERT_TRUE(botao);
    // No older table was loaded in this test, so there is no validity to show and the caption is
    // the plain one.
    EXPECT_EQ(botao->text(), QStringLiteral("Atualizar tabela do IBPT"));
    responder.Answer(6);
    EXPECT_TRUE(tela.Aciona(QStringLiteral("btImportarIBPT")));
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(conta("ibpt"), 1001);
    EXPECT_EQ(responder.LastText(), QStringLiteral("Total de Registros Inseridos: 1001.\r\nTotal de Registros Excluídos: 0."));
    // The button separates its lines with a single line feed, whereas Legendas returns the same
    // caption with a carriage return as well.
    EXPECT_EQ(botao->text(), QStringLiteral("Atualizar tabela do IBPT\nVigente até: 30/06/2027"));
}

// Adds two old CEST rows and a settings screen whose button starts the load. Each test writes or
// names a script, runs it through carrega and then compares the table with what it was.
class CargaCEST : public TabelasFiscais {
protected:
    void SetUp() override {
        TabelasFiscais::SetUp();
        TestDatabase::Exec("INSERT INTO cest (cest_codigo, ncm_codigo, cest_descricao, data_atualizacao) VALUES "
                           "('0300100', '22021000', 'Água mineral antiga', '2025-01-10'), ('0300200', '22029000', 'Refrigerante antigo', '2025-01-10')");
        RegistraFerramentasManutencao();
        tela = std::make_unique<TfrmConfiguracao>(nullptr, -1);
        script = home->File(QStringLiteral("cest.sql"));
    }
    void TearDown() override {
        // The screen goes first, because the base class then takes down the data module and the
        // connection.
        tela.reset();
        TabelasFiscais::TearDown();
    }
    // The button, the question answered yes and the file chosen (empty: the dialog cancelled).
    void carrega(const QString& arquivo) {
        // The path is captured by value, since the chooser stays installed after this function
        // returns and until TearDown clears it.
        TfrmProgressoAtualizacao::SetEscolheArquivo([arquivo](QWidget*) { return arquivo; });
        responder.Answer(6);
        // True means that the button was found and pressed, not that the load succeeded: cancelled
        // and failing loads pass here too. A failed ASSERT leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(tela->Aciona(QStringLiteral("btImportarCEST")));
        EXPECT_TRUE(frmProgressoAtualizacao.isNull());
    }
    // Returns whatever descriptions the table holds now, in code order, so it serves for the state
    // before a load and for the rows after it.
    QStringList antigos() const {
        QStringList r;
        QSqlQuery q(TestDatabase::Connection());
        q.exec(QStringLiteral("SELECT cest_descricao FROM cest ORDER BY cest_codigo"));
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    std::unique_ptr<TfrmConfiguracao> tela;
    QString script;
};

TEST_F(CargaCEST, ScriptReplacesTheTableAndSkipsAFailingStatement) {
    // The script tries the splitting and the recovery: a semicolon inside quotes, a column that
    // does not exist, and a last statement without its semicolon. PostgreSQL refuses further
    // commands in a transaction after an error until it is rolled back, so the failing statement
    // has to be isolated for the next two inserts to count.
    EscreveArquivo(script, "INSERT INTO cest (cest_codigo, ncm_codigo, cest_descricao) VALUES ('0100100', '38151210', 'Catalisadores; em suporte');\n"
                    "INSERT INTO cest (cest_codigo, ncm_codigo, cest_nao_existe) VALUES ('x', 'y', 'z');\n"
                    "INSERT INTO cest (cest_codigo, ncm_codigo, cest_descricao) VALUES ('0300100', '22021000', 'Água mineral');\n"
                    "INSERT INTO cest (cest_codigo, ncm_codigo, cest_descricao) VALUES ('0300200', '22029000', 'Refrigerante')\n");
    carrega(script);
    EXPECT_EQ(antigos().join(QLatin1Char('|')).toStdString(), "Catalisadores; em suporte|Água mineral|Refrigerante");
    // The script never names data_atualizacao, so this moment is put on the rows by the load or
    // the database.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM cest WHERE data_atualizacao = '2026-06-01 10:00'").toInt(), 3);
    const QList<DialogRequest> m = responder.Modal();
    // In order: the question, the error of the second statement and the final totals, which leave
    // the failed statement out of the 3.
    ASSERT_EQ(m.size(), 3) << m.last().text.toStdString();
    EXPECT_EQ(m[1].title, QStringLiteral("ERRO"));
    EXPECT_TRUE(m[1].text.contains(QStringLiteral("cest_nao_existe"))) << m[1].text.toStdString();
    EXPECT_EQ(m[2].title, QStringLiteral("ATUALIZADO COM SUCESSO !"));
    EXPECT_EQ(m[2].text, QStringLiteral("Total de Registros Inseridos: 3.\r\nTotal de Registros Excluídos: 2."));
    auto* botao = tela->findChild<QPushButton*>(QStringLiteral("btImportarCEST"));
    EXPECT_EQ(botao->text(), QStringLiteral("Atualizar tabela do CEST\nAtualizado em: 01/06/2026"));
}

// Nothing chosen, an empty script, an unreadable file and a connection killed in the middle.
TEST_F(CargaCEST, CancelledEmptyUnreadableAndKilledConnection) {
    const QStringList antes = antigos();
    carrega(QString());
    EXPECT_EQ(antigos(), antes);
    // Cancelling must come before anything is deleted, and it brings no error message.
    EXPECT_EQ(responder.Modal().size(), 1);  // the question alone

    responder.Clear();
    carrega(home->File(QStringLiteral("nao-existe.sql")));
    EXPECT_EQ(antigos(), antes);
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(home->File(QStringLiteral("nao-existe.sql"))));

    // on a connection of its own, which the script itself kills half-way
    {
        // The script ends its own server session, so it gets a separate connection; on the shared
        // one, the checks below and TearDown would have nothing left to work with.
        const DbParams p = TestDatabase::Params();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("cest_morta"));
        db.setHostName(p.host);
        db.setPort(p.port);
        db.setUserName(p.user);
        db.setPassword(p.password);
        db.setDatabaseName(p.database);
        ASSERT_TRUE(db.open());
        SetMainDatabaseName(QStringLiteral("cest_morta"));
        responder.Clear();
        // The first insert succeeds before the session dies. The old rows can only come back if
        // the deletion and that insert belong to one transaction still uncommitted, which the
        // server then rolls back.
        EscreveArquivo(script, "INSERT INTO cest (cest_codigo) VALUES ('0100100');\nSELECT pg_terminate_backend(pg_backend_pid());\n"
                        "INSERT INTO cest (cest_codigo) VALUES ('0100200');\n");
        carrega(script);
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
        // The main name returns to the living connection before the dead one is removed, for the
        // load and the checks that follow.
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
    }
    // Placed after the block so that db is already destroyed; Qt warns when a connection is
    // removed while a QSqlDatabase still refers to it.
    QSqlDatabase::removeDatabase(QStringLiteral("cest_morta"));
    EXPECT_EQ(antigos(), antes);

    responder.Clear();
    // A script with only a comment is not an error: it holds no statement, yet the old rows are
    // deleted and the table ends empty.
    EscreveArquivo(script, "-- nada a carregar\n");
    carrega(script);
    EXPECT_EQ(antigos(), QStringList());
    EXPECT_EQ(responder.LastText(), QStringLiteral("Total de Registros Inseridos: 0.\r\nTotal de Registros Excluídos: 2."));
    // With no rows left there is no update date, so the caption falls back to its plain text.
    EXPECT_EQ(TTabelasFiscais::Legendas().cest, QStringLiteral("Atualizar tabela do CEST"));
}

}  // namespace

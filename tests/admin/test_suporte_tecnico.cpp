// The technician console and the support tab: the update script split by version, a script
// whose failing statement is reported while the others apply, the JSON view, the SQL trace
// settings, the sale counter moved forward, the remote-access products started only after
// their signature verified, and the release notes page.
#include "admin/forms/uSuporte.h"
#include "admin/forms/uTeste.h"
#include "admin/uAcessoSuporte.h"
#include "admin/uConsoleTecnico.h"
#include "core/uPostagemSessao.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDmConexao.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uScriptSQL.h"
#include "support/ConfigBanco.h"
#include "support/AssinadorTeste.h"
#include "support/FakePlatform.h"
#include "support/ScriptedResponder.h"
#include "support/SimuladorWeb.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

const QStringList kScript{QStringLiteral("-- Versão 1.0.3.20"),
                          QStringLiteral("ALTER TABLE venda ADD COLUMN IF NOT EXISTS obs_a text;"),
                          QStringLiteral("-- versao 1.0.3.21"),
                          QStringLiteral("CREATE TABLE IF NOT EXISTS t_21 (id int);"),
                          QStringLiteral("INSERT INTO t_21 VALUES (1);"),
                          QStringLiteral("--VERSÃO 1.0.4.1"),
                          QStringLiteral("UPDATE empresas SET emp_003 = emp_003;")};

TEST(ScriptPorVersao, BlocosNaOrdemDoArquivo) {
    const auto blocos = TConsoleTecnico::LerScript(kScript);
    ASSERT_EQ(blocos.size(), 3u);
    EXPECT_EQ(blocos[0].Versao, QStringLiteral("1.0.3.20"));
    EXPECT_EQ(blocos[1].Versao, QStringLiteral("1.0.3.21"));
    EXPECT_EQ(blocos[1].ScriptSQL, QStringLiteral("CREATE TABLE IF NOT EXISTS t_21 (id int);\nINSERT INTO t_21 VALUES (1);"));
    EXPECT_EQ(blocos[2].Versao, QStringLiteral("1.0.4.1"));
    EXPECT_EQ(TConsoleTecnico::ItensLista(blocos),
              (QStringList{QStringLiteral("VERSÃO: 1.0.3.20"), QStringLiteral("VERSÃO: 1.0.3.21"), QStringLiteral("VERSÃO: 1.0.4.1")}));

    // A statement before the first mark is refused; blank lines there are not statements.
    try {
        TConsoleTecnico::LerScript({QStringLiteral("UPDATE venda SET sit_001 = 2;"), QStringLiteral("-- versão 1.0")});
        ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro ao ler script: \r\n"))) << e.message().toStdString();
    }
    EXPECT_EQ(TConsoleTecnico::LerScript({QString(), QStringLiteral("-- versão 2.0"), QStringLiteral("SELECT 1;")}).size(), 1u);
    // A mark with nothing after the word is a block without a version: left out.
    EXPECT_TRUE(TConsoleTecnico::LerScript({QStringLiteral("-- versão"), QStringLiteral("SELECT 1;")}).empty());
}

TEST(ConsoleJson, VazioFormatadoEInvalido) {
    EXPECT_EQ(TConsoleTecnico::FormataJson(QStringLiteral("  ")), QStringLiteral("NÃO POSSUI JSON GRAVADO !"));
    EXPECT_EQ(TConsoleTecnico::FormataJson(QStringLiteral("{\"pedido\":{\"id\":7}}")),
              QStringLiteral("{\n    \"pedido\": {\n        \"id\": 7\n    }\n}"));
    EXPECT_THROW(TConsoleTecnico::FormataJson(QStringLiteral("{\"pedido\":")), Exception);
}

// The console against the connection module of the program, on the test database.
class ConsoleTecnico : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        home = std::make_unique<TestHome>();
        dialogos.AllowNotices();
        SetMainDatabaseName(QString());
        GravaConfigBanco();
        dm = std::make_unique<TdmConexao>();
        TestDatabase::Truncate({"venda", "empresas"});
        TestDatabase::Exec("INSERT INTO empresas (emp_001, emp_002, log_sql, log_segundos, log_buffer_linhas) VALUES (1, 'LOJA', 0, 120, 500)");
        TestDatabase::Exec("DROP TABLE IF EXISTS t_console");
    }
    void TearDown() override {
        TestDatabase::Exec("DROP TABLE IF EXISTS t_console");
        dm.reset();
        home.reset();
    }
    std::unique_ptr<TestHome> home;
    ScriptedResponder dialogos;
    FakeProcessos processos;
    std::unique_ptr<TdmConexao> dm;
};

TEST_F(ConsoleTecnico, ScriptComInstrucaoQueFalhaSegueAdiante) {
    bool original = false;
    dm->UniScript().OnError = [&original](const QString&, const QString&, TErrorAction& a) {
        original = true;
        a = TErrorAction::eaContinue;
    };
    QStringList falhas;
    TConsoleTecnico::ExecutaScript(QStringLiteral("CREATE TABLE t_console (id int);\n"
                                                  "INSERT INTO tabela_que_nao_existe VALUES (1);\n"
                                                  "INSERT INTO t_console VALUES (3);"),
                                   [&](const QString& m, const QString& sql) { falhas << sql << m; });
    ASSERT_EQ(falhas.size(), 2);
    EXPECT_TRUE(falhas[0].contains(QStringLiteral("tabela_que_nao_existe")));
    EXPECT_TRUE(falhas[1].contains(QStringLiteral("tabela_que_nao_existe"))) << "the server's message";
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM t_console WHERE id = 3").toInt(), 1) << "first and third applied";
    EXPECT_FALSE(original);
    // The shared runner has its own handler back.
    dm->UniScript().SQL() = QStringList{QStringLiteral("SELECT * FROM outra_que_nao_existe;")};
    dm->UniScript().Execute();
    EXPECT_TRUE(original);

    // Through the screen: the question, then a notice naming the failing statement.
    TfrmTeste form;
    form.mmSQL->setPlainText(QStringLiteral("INSERT INTO t_console VALUES (4);\nINSERT INTO nao_existe VALUES (1);"));
    dialogos.Answer(6);
    form.btNovoClick();
    bool aviso = false;
    for (const DialogRequest& r : dialogos.Requests())
        if (r.title == QStringLiteral("ERRO AO EXECUTAR INSTRUÇÃO SQL")) {
            aviso = true;
            EXPECT_TRUE(r.text.startsWith(QStringLiteral("Mensagem: "))) << r.text.toStdString();
            EXPECT_TRUE(r.text.contains(QStringLiteral("\r\n\r\nInstrução: INSERT INTO nao_existe VALUES (1)"))) << r.text.toStdString();
        }
    EXPECT_TRUE(aviso);
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM t_console WHERE id = 4").toInt(), 1);
    // Nothing to run: a warning, no question.
    form.mmSQL->clear();
    form.btNovoClick();
    EXPECT_EQ(dialogos.LastText(), QStringLiteral("Nenhuma instrução SQL informada !"));
}

TEST_F(ConsoleTecnico, ResetDoContadorDeVendas) {
    // Another company's higher numbers do not count.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, ven_009) VALUES (500, 1, 1, 10), (900, 2, 1, 10)");
    struct Caso {
        int numero;
        const char* erro;  // nullptr: accepted
    };
    for (const Caso& c : {Caso{0, "Número da venda deve ser maior que \"0\" !"},
                          Caso{500, "Não é possível alterar pois já existem vendas com código menor !"},
                          Caso{499, "Não é possível alterar pois já existem vendas com código menor !"}, Caso{501, nullptr}}) {
        SCOPED_TRACE(c.numero);
        try {
            EXPECT_EQ(TConsoleTecnico::ResetaContadorVendas(c.numero), QStringLiteral("Número da próxima venda será 502 !"));
            EXPECT_EQ(c.erro, nullptr);
        } catch (const Exception& e) {
            ASSERT_NE(c.erro, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.message(), QString::fromUtf8(c.erro));
        }
    }
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM venda WHERE ven_001 = 501 AND emp_001 = 1 AND sit_001 = 2 AND "
                                   "ven_009 = 0 AND ven_027 = 'AJUSTE NUMERAÇÃO DE VENDA' AND ven_004 IS NOT NULL")
                  .toInt(),
              1);
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM venda").toInt(), 3) << "the refused ones wrote nothing";

    // Logged into the second company: its own numbers, its placeholder.
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{2, 1}; });
    EXPECT_THROW(TConsoleTecnico::ResetaContadorVendas(600), Exception);
    EXPECT_EQ(TConsoleTecnico::ResetaContadorVendas(901), QStringLiteral("Número da próxima venda será 902 !"));
    SetProvedorSessaoPostagem({});
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(ven_001 || '/' || emp_001, ',' ORDER BY emp_001, ven_001) FROM venda "
                                   "WHERE sit_001 = 2")
                  .toString(),
              QStringLiteral("501/1,901/2"));
}

TEST_F(ConsoleTecnico, RastroSQLGravadoNaEmpresaENaEstacao) {
    TfrmTeste form;
    form.FormShow();
    EXPECT_FALSE(form.ckbHabilitaLogSQL->isChecked());
    EXPECT_EQ(form.edtBufferSegundos->value(), 120);
    form.pgc->setCurrentIndex(TfrmTeste::pgManutencao);
    EXPECT_EQ(form.btNovo->text(), QStringLiteral("Gravar"));
    form.ckbHabilitaLogSQL->setChecked(true);
    form.edtBufferSegundos->setValue(30);
    form.edtBufferLinhas->setValue(50);
    form.btNovoClick();
    EXPECT_EQ(dialogos.LastText(), QStringLiteral("Gravado com Sucesso !\r\nSerá necessário reiniciar todas as Estações."));
    EXPECT_EQ(TestDatabase::Scalar("SELECT log_sql || '/' || log_segundos || '/' || log_buffer_linhas FROM empresas").toString(),
              QStringLiteral("1/30/50"));
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("GRAVA_LOG_SQL"), -5), 1);
    EXPECT_TRUE(dm->Trace().IsAtivo());
    EXPECT_EQ(dm->Trace().HabilitaLog(), 1);

    form.ckbHabilitaLogSQL->setChecked(false);
    form.btNovoClick();
    EXPECT_FALSE(dm->Trace().IsAtivo()) << "off at once on this station";
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("GRAVA_LOG_SQL"), -5), 0);
    EXPECT_FALSE(TConsoleTecnico::LeTrace().habilitado);
    for (int p : {TfrmTeste::pgExecutar, TfrmTeste::pgConsultas, TfrmTeste::pgAtualizacoes}) {
        form.pgc->setCurrentIndex(p);
        EXPECT_EQ(form.btNovo->text(), QStringLiteral("Executar Instrução SQL"));
    }
    form.pgc->setCurrentIndex(TfrmTeste::pgJson);
    EXPECT_EQ(form.btNovo->text(), QStringLiteral("Ler JSON"));
}

TEST_F(ConsoleTecnico, ConsultaEJsonDaCelula) {
    TfrmTeste form;
    form.pgc->setCurrentIndex(TfrmTeste::pgConsultas);
    form.mmSQLConsulta->setPlainText(QStringLiteral("SELECT 1 AS id, '{\"a\":[1,2]}' AS dados UNION ALL SELECT 2, ''"));
    form.btNovoClick();
    ASSERT_EQ(form.qry->rowCount(), 2);
    form.DBGrid->setCurrentIndex(form.qry->index(0, 1));
    form.P1Click();
    EXPECT_EQ(form.pgc->currentIndex(), int(TfrmTeste::pgJson));
    EXPECT_EQ(form.mmoFormatado->toPlainText(), QStringLiteral("{\n    \"a\": [\n        1,\n        2\n    ]\n}"));
    form.pgc->setCurrentIndex(TfrmTeste::pgConsultas);
    form.DBGrid->setCurrentIndex(form.qry->index(1, 1));
    form.P1Click();
    EXPECT_EQ(form.mmoFormatado->toPlainText(), QStringLiteral("NÃO POSSUI JSON GRAVADO !"));
}

TEST_F(ConsoleTecnico, ScriptBaixadoEListadoPorVersao) {
    SimuladorWeb web;
    // The update server's script, over HTTPS, while it is published.
    auto publicado = std::make_shared<std::atomic<bool>>(true);
    web.Servidor().Route("GET", "/atualizacao/download.php", [publicado](const RecordedRequest& r) {
        return *publicado && r.Query() == "file=ScriptAtualizacaoVersoes.sql" ? Reply::With(200, kScript.join(QLatin1Char('\n')).toUtf8())
                                                                               : Reply::With(404);
    });
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("URL_BASE"), web.Servidor().Url(QStringLiteral("/atualizacao/")));
    dm.reset();
    dm = std::make_unique<TdmConexao>();  // the base address is read when the module is made
    QFile velho(TConsoleTecnico::ArquivoScript());
    velho.open(QIODevice::WriteOnly);
    velho.write("-- versão velha\nSELECT 0;\n");
    velho.close();

    TfrmTeste form;
    form.btnBaixaScriptClick();
    EXPECT_EQ(form.btnBaixaScript->text(), QStringLiteral("Finalizado !"));
    ASSERT_EQ(form.listVersoes->count(), 3);
    EXPECT_EQ(form.listVersoes->item(0)->text(), QStringLiteral("VERSÃO: 1.0.3.20"));
    EXPECT_EQ(form.listVersoes->currentRow(), 2) << "the last one selected";
    form.listVersoes->setCurrentRow(1);
    form.listVersoesClick();
    EXPECT_TRUE(form.mmSQLAtualizacoes->toPlainText().startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS t_21")));
    form.lbl1Click();
    EXPECT_EQ(form.mmSQLAtualizacoes->toPlainText(), kScript.join(QLatin1Char('\n')));
    // Search, then on from the caret; typing disables "Próximo".
    form.edtPesquisa->setText(QStringLiteral("VERSÃO"));
    form.btnPesquisarClick();
    EXPECT_TRUE(form.btnProximo->isEnabled());
    form.btnProximoClick();
    EXPECT_EQ(form.mmSQLAtualizacoes->textCursor().blockNumber(), 5) << "the second match";
    QTest::keyClick(form.edtPesquisa, Qt::Key_X);
    EXPECT_FALSE(form.btnProximo->isEnabled());

    // The server without the file: the caption goes back and the reason is shown.
    *publicado = false;
    form.btnBaixaScriptClick();
    EXPECT_EQ(form.btnBaixaScript->text(), QStringLiteral("Baixar Script SQL"));
    EXPECT_EQ(dialogos.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_TRUE(dialogos.LastText().startsWith(QStringLiteral("Erro ao baixar script: \r\n"))) << dialogos.LastText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(TConsoleTecnico::ArquivoScript())) << "the old file was deleted first";
}

// ---------------------------------------------------------------- remote support

class AcessoRemoto : public ::testing::Test {
protected:
    void SetUp() override {
        web = std::make_unique<SimuladorWeb>();
        web->Servidor().Route("GET", "/suporte/download/*", [p = publicados](const RecordedRequest& r) {
            std::lock_guard<std::mutex> l(p->mutex);
            const QString nome = QString::fromUtf8(r.Path().mid(int(qstrlen("/suporte/download/"))));
            return p->arquivos.contains(nome) ? Reply::With(200, p->arquivos.value(nome)) : Reply::With(404);
        });
        TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("URL_ACESSO_REMOTO"), web->Servidor().Url(QStringLiteral("/suporte/")));
        dialogos.AllowNotices();
    }
    // GET /suporte/download/<name> and <name>.sig answer what was last published.
    void publica(const QString& nome, const QByteArray& dados, const QByteArray& assinatura) {
        std::lock_guard<std::mutex> l(publicados->mutex);
        publicados->arquivos[nome] = dados;
        publicados->arquivos[nome + QStringLiteral(".sig")] = assinatura;
    }
    static QString extras(const char* nome) { return TAcessoSuporte::PastaExtras() + QLatin1Char('/') + QLatin1String(nome); }
    static void escreve(const QString& arquivo, const QByteArray& dados) {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(dados);
    }
    TestHome home;
    ScriptedResponder dialogos;
    FakeProcessos processos;
    FakeExecutaPrograma executor;
    struct Publicados {
        std::mutex mutex;
        QHash<QString, QByteArray> arquivos;
    };
    std::shared_ptr<Publicados> publicados = std::make_shared<Publicados>();
    std::unique_ptr<SimuladorWeb> web;
};

TEST_F(AcessoRemoto, PresenteEEmExecucaoEReiniciado) {
    escreve(extras("TeamViewer"), "#!/bin/sh\n");
    processos.lista << platform::TProcesso{901, QStringLiteral("TeamViewer"), extras("TeamViewer"), -1};
    processos.vivos << 901;
    TfrmAcessoSuporte form;
    form.sImage1Click();
    EXPECT_EQ(processos.terminados, QList<qint64>{901});
    EXPECT_EQ(executor.iniciados, QStringList{extras("TeamViewer")});
    EXPECT_EQ(executor.janelas, QList<platform::TJanelaPrograma>{platform::TJanelaPrograma::Normal});
    EXPECT_TRUE(web->Servidor().Requests().isEmpty()) << "nothing downloaded";
}

TEST_F(AcessoRemoto, BaixadoSoComAssinaturaValida) {
    AssinadorTeste editor;
    const QByteArray programa = "#!/bin/sh\necho anydesk\n";
    struct Caso {
        const char* nome;
        QByteArray assinatura;
        bool jaExiste;  // an older AnyDesk is in "Extras"
        bool inicia;
        const char* texto;  // the last dialog
    };
    const Caso casos[] = {
        {"assinado", editor.Assinatura(programa), false, true, "Download finalizado com sucesso !"},
        {"assinatura de outro arquivo", editor.Assinatura("outro"), false, false, nullptr},
        {"já existe um mais velho", editor.Assinatura(programa), true, true, "Download finalizado com sucesso !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(TAcessoSuporte::PastaExtras()).removeRecursively();
        if (c.jaExiste) escreve(extras("AnyDesk"), "velho");
        publica(QStringLiteral("AnyDesk"), programa, c.assinatura);
        executor.iniciados.clear();
        executor.janelas.clear();
        dialogos.Answer(6);
        TAcessoSuporte::doBaixarAplicativo(QStringLiteral("AnyDesk"));
        if (c.inicia) {
            bool sucesso = false;
            for (const DialogRequest& r : dialogos.Requests()) sucesso = sucesso || r.text == QString::fromUtf8(c.texto);
            EXPECT_TRUE(sucesso) << dialogos.LastText().toStdString();
            EXPECT_EQ(executor.iniciados, QStringList{extras("AnyDesk")});
            EXPECT_EQ(executor.janelas, QList<platform::TJanelaPrograma>{platform::TJanelaPrograma::Minimizada});
            QFile f(extras("AnyDesk"));
            f.open(QIODevice::ReadOnly);
            EXPECT_EQ(f.readAll(), c.jaExiste ? QByteArray("velho") : programa) << "an existing executable is not replaced";
        } else {
            EXPECT_EQ(dialogos.LastTitle(), QStringLiteral("ERRO"));
            EXPECT_TRUE(dialogos.LastText().startsWith(QStringLiteral("A assinatura do aplicativo baixado não confere"))) << dialogos.LastText().toStdString();
            EXPECT_TRUE(executor.iniciados.isEmpty()) << "never run unverified";
            EXPECT_FALSE(QFileInfo::exists(extras("AnyDesk_temp")));
            EXPECT_FALSE(QFileInfo::exists(extras("AnyDesk")));
        }
        dialogos.Clear();
    }
}

TEST_F(AcessoRemoto, RecusaOuServidorFora) {
    // "No" to the question: nothing is fetched.
    dialogos.Answer(2);
    TAcessoSuporte::doBaixarAplicativo(QStringLiteral("TeamViewer"));
    for (const RecordedRequest& r : web->Servidor().Requests()) EXPECT_NE(r.method, QByteArray("GET"));
    EXPECT_TRUE(executor.iniciados.isEmpty());
    // The maker's server unreachable.
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("URL_ACESSO_REMOTO"), QStringLiteral("https://127.0.0.1:1/"));
    TAcessoSuporte::doBaixarAplicativo(QStringLiteral("TeamViewer"));
    EXPECT_EQ(dialogos.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_EQ(dialogos.LastText(), QString::fromUtf8(TAcessoSuporte::TextoServidorInacessivel));
}

TEST_F(AcessoRemoto, NotasDeVersaoCarregamAntesDeMostrar) {
    web->Servidor().Route("GET", "/novidades", [](const RecordedRequest&) {
        return Reply::With(200, "<html><body><h1>Versão 1.0.4</h1><p>Correções no delivery</p></body></html>",
                           {{"Content-Type", "text/html; charset=utf-8"}});
    });
    TfrmRelease form;
    form.wb->Navigate(web->Servidor().Url(QStringLiteral("/novidades")));
    EXPECT_FALSE(form.wb->Completo());
    form.FormShow();
    EXPECT_TRUE(form.wb->Completo());
    EXPECT_TRUE(form.wb->toPlainText().contains(QStringLiteral("Correções no delivery"))) << form.wb->toPlainText().toStdString();
    EXPECT_EQ(form.size(), QSize(1005, 674));
}

TEST_F(AcessoRemoto, NotasDeVersaoSemConexaoDizemEmPortugues) {
    TfrmRelease form;
    // nobody listens there: the link fails as without a network
    form.wb->Navigate(QStringLiteral("https://127.0.0.1:1/novidades"));
    form.FormShow();
    ASSERT_TRUE(form.wb->Completo());
    const QString texto = form.wb->toPlainText();
    EXPECT_TRUE(texto.contains(QStringLiteral("Não foi possível carregar a página."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Não foi possível conectar ao servidor."))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("onnect"), Qt::CaseSensitive)) << "the library's English text";
}

}  // namespace

// The Integrador's folder exchange against the simulator: names, resends, time-outs, answer
// forms, masking in backups and log, and the command text itself.
#include "fiscal/cfe/uZOReIntegrador.h"
#include "support/MensagemErro.h"
#include "support/SimuladorIntegrador.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zunfo::test {
namespace {

// Drives a TZOReIntegrador against a simulator over two folders, in and out, inside one temporary
// directory. SetUp points both ends at the same folders and routes the component's log and session
// number through the fixture's members. Tests name a component, a method and its parameters, call
// Enviar, then check what the simulator received, what was raised or returned, and what stayed on
// disk or in the log. The default session, 123456, recurs in the expected texts and file names.
// Configuration set on integ persists between sends in one test, so loops rebuild the command each
// time.
class IntegradorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        sim = std::make_unique<SimuladorIntegrador>(pasta.filePath(QStringLiteral("in")), pasta.filePath(QStringLiteral("out")));
        integ.SetPastaInput(pasta.filePath(QStringLiteral("in")));
        integ.SetPastaOutput(pasta.filePath(QStringLiteral("out")));
        // Setting tratado marks the line as taken, so it is kept here in memory. The log file test
        // removes this handler to get the lines written to ArqLOG instead.
        integ.OnGravarLog = [this](const QString& l, bool& tratado) {
            log << l;
            tratado = true;
        };
        // With sessao at 0 the number passed in is left as it came, so the component keeps the one
        // it drew.
        integ.OnGetNumeroSessao = [this](int& n) {
            if (sessao) n = sessao;
        };
    }
    // Members die in reverse order, so without this integ would go before the simulator. The reset
    // ends the simulator while the component and the folders still exist.
    void TearDown() override { sim.reset(); }

    // Clear comes first so that nothing from the previous send carries over when a loop calls this
    // again. The activation code is a marker that the log file test later searches for.
    void statusMFe() {
        integ.Clear();
        integ.SetNomeComponente(QStringLiteral("MF-e"));
        integ.SetNomeMetodo(QStringLiteral("ConsultarStatusOperacionalMFE"));
        integ.DefinirParametro(QStringLiteral("codigoDeAtivacao"), QStringLiteral("SEGREDO123"));
    }
    // Plain files only, sorted by name, so the result can be compared directly with an ordered
    // list.
    QStringList arquivos(const char* sub) const {
        return QDir(pasta.filePath(QString::fromLatin1(sub))).entryList(QDir::Files, QDir::Name);
    }
    int linhasCom(const QString& trecho) const {
        int n = 0;
        for (const QString& l : log) n += l.contains(trecho) ? 1 : 0;
        return n;
    }
    // The message raised, empty when none was.
    static QString erroDe(const std::function<void()>& f) {
        // MensagemDe returns a fixed phrase when nothing was raised. Turning it into an empty
        // string lets tests compare success with QString().
        const QString m = MensagemDe(f);
        return m == QLatin1String("(nada foi levantado)") ? QString() : m;
    }

    // Declared first, hence destroyed last: the directory is removed only after the objects that
    // work in it are gone.
    QTemporaryDir pasta;
    std::unique_ptr<SimuladorIntegrador> sim;
    TZOReIntegrador integ;
    QStringList log;
    int sessao = 123456;
};

TEST_F(IntegradorTest, CommandIsOneLineWithFilteredValuesCDataKeptAndEmptyElements) {
    integ.SetNomeComponente(QStringLiteral("MF-e"));
    integ.SetNomeMetodo(QStringLiteral("EnviarDadosVenda"));
    // Covers the whole filter in one value: the accent goes, the double space and the line break
    // each shrink to one space, the ends are trimmed and the markup characters are escaped, giving
    // "Joao da Silva &amp; &lt;Filhos&gt;".
    integ.DefinirParametro(QStringLiteral("nome"), QStringLiteral("  João  da\r\n Silva & <Filhos>  "));
    // Only the blanks around the CDATA section are dropped; its content must arrive byte for byte,
    // unescaped.
    integ.DefinirParametro(QStringLiteral("dadosVenda"), QStringLiteral("  <![CDATA[<CFe><infCFe/></CFe>]]>  "));
    integ.DefinirParametro(QStringLiteral("vazio"), QString());
    integ.Enviar(true);
    ASSERT_EQ(sim->Recebidos().size(), 1);
    // The numeroSessao parameter was not defined by the test: Enviar puts it ahead of the others,
    // with the same number as the Identificador.
    EXPECT_EQ(sim->Recebidos()[0].Texto,
              QStringLiteral("<Integrador><Identificador><Valor>123456</Valor></Identificador><Componente Nome=\"MF-e\">"
                             "<Metodo Nome=\"EnviarDadosVenda\"><Parametros>"
                             "<Parametro><Nome>numeroSessao</Nome><Valor>123456</Valor></Parametro>"
                             "<Parametro><Nome>nome</Nome><Valor>Joao da Silva &amp; &lt;Filhos&gt;</Valor></Parametro>"
                             "<Parametro><Nome>dadosVenda</Nome><Valor><![CDATA[<CFe><infCFe/></CFe>]]></Valor></Parametro>"
                             "<Parametro><Nome>vazio</Nome><Valor/></Parametro>"
                             "</Parametros></Metodo></Componente></Integrador>"));
    EXPECT_TRUE(sim->Falhas().isEmpty());
}

// The file protocol: what the folders see, the resends, the time-out.
TEST_F(IntegradorTest, FileProtocolAgainstTheIntegrador) {
    struct Caso {
        const char* nome;
        SimuladorIntegrador::TModo modo;
        int atraso;
        // How long the answer stays locked. With 1200, waits of 500 ms end at 500, 1000 and 1500,
        // so the third is the first to outlast the lock, hence the three waits expected below.
        int trava;
        bool outraSessao;
        bool respondido;
        // Expected resends. They occur only while the command file stays unclaimed: a command that
        // was picked up but never answered has none.
        int reenvios;
    };
    using M = SimuladorIntegrador::TModo;
    for (const Caso& c : {Caso{"respondido", M::Responde, 0, 0, false, true, 0},
                          Caso{"atrasado", M::Responde, 7000, 0, false, true, 0},
                          Caso{"travado", M::Responde, 0, 1200, false, true, 0},
                          Caso{"nunca pega", M::NuncaPega, 0, 0, false, false, 4},
                          Caso{"pega e não responde", M::PegaSemResponder, 0, 0, false, false, 0},
                          Caso{"outra sessão", M::Responde, 0, 0, true, false, 0}}) {
        SCOPED_TRACE(c.nome);
        log.clear();
        sim->Modo = c.modo;
        sim->AtrasoMs = c.atraso;
        sim->TravaMs = c.trava;
        sim->OutraSessao = c.outraSessao;
        // Answers of other sessions are put in place before every case, to show that they are
        // neither accepted nor deleted.
        sim->DeixaRespostasAntigas({777, 778});
        integ.SetTimeout(10);
        statusMFe();
        // The simulator's list is not emptied between cases, so the check for an unclaimed command
        // compares against this starting size.
        const qsizetype recebidos = sim->Recebidos().size();
        const qint64 inicio = Clock::Ticks();
        const QString erro = erroDe([&] { integ.Enviar(true); });
        const qint64 gasto = Clock::Ticks() - inicio;
        // The file name starts with the method name in lower case and the date. The time that
        // follows is not pinned, so the checks below match the start and the end separately.
        const QString base = pasta.filePath(QStringLiteral("in/")) + QStringLiteral("consultarstatusoperacionalmfe-20260302") ;
        // ".tmp" first, then the rename to ".xml".
        ASSERT_GE(log.size(), 2);
        EXPECT_TRUE(log[1].startsWith(QStringLiteral("Criando arquivo: ") + base)) << log[1].toStdString();
        EXPECT_TRUE(log[1].endsWith(QStringLiteral("-123456.tmp"))) << log[1].toStdString();
        // mid(17) skips "Criando arquivo: ", which is 17 characters long, and chopped(4) removes
        // ".tmp". What remains is the path that the renamed file must share with the temporary
        // one.
        EXPECT_TRUE(log[2].endsWith(QStringLiteral("-123456.tmp para: ") + log[1].mid(17).chopped(4) + QStringLiteral(".xml")))
            << log[2].toStdString();
        EXPECT_EQ(linhasCom(QStringLiteral("Apagando arquivo não processado: ")), c.reenvios);
        if (c.reenvios) {
            // Each resend under the session and the time, "-HHNNSS".
            EXPECT_EQ(sim->Recebidos().size(), recebidos);
            int novos = 0;
            // The first file ends in "-123456.tmp" and does not match, so only names with six more
            // digits after the session are counted.
            for (const QString& l : log)
                if (l.startsWith(QLatin1String("Criando arquivo: ")) &&
                    QRegularExpression(QStringLiteral("-123456-\\d{6}\\.tmp$")).match(l).hasMatch())
                    ++novos;
            EXPECT_EQ(novos, c.reenvios);
        }
        if (c.respondido) {
            EXPECT_EQ(erro, QString());
            EXPECT_EQ(integ.Respostas(), QStringList{QStringLiteral("ConsultarStatusOperacionalMFE")});
            EXPECT_FALSE(integ.ErroTimeout());
            EXPECT_LT(gasto, 25000);
        } else {
            EXPECT_EQ(erro, QStringLiteral("Sem Resposta do Integrador"));
            EXPECT_TRUE(integ.ErroTimeout());
            // An unanswered command must use up the whole wait, whether or not it was resent: four
            // resends do not extend it past the upper bound.
            EXPECT_GE(gasto, 25000);
            EXPECT_LT(gasto, 26500);
        }
        // A locked answer is read again 500 ms later, up to five times, within one search.
        if (c.trava) EXPECT_EQ(sim->Esperas().count(500), 3);
        // The command file is gone; the matching answer deleted, the others left.
        EXPECT_EQ(arquivos("in"), QStringList());
        // Listed in name order, as arquivos returns them; the answer for 123457 goes in front
        // because digits sort before letters.
        QStringList restantes{QStringLiteral("antiga-777.xml"), QStringLiteral("antiga-778.xml")};
        if (c.outraSessao) restantes.prepend(QStringLiteral("123457-resposta.xml"));
        EXPECT_EQ(arquivos("out"), restantes);
        // Empties the folder for the next case, whose expected list would otherwise include this
        // one's leftovers.
        for (const QString& f : arquivos("out")) QFile::remove(pasta.filePath(QStringLiteral("out/")) + f);
        EXPECT_TRUE(sim->Falhas().isEmpty());
    }
}

TEST_F(IntegradorTest, AnswerForms) {
    struct Caso {
        const char* nome;
        QString resposta;  // %1 the session
        QString resultado;  // empty: an error
        QString erro;
        QStringList respostas;
    };
    const QString ini = QStringLiteral("<Integrador><Identificador><Valor>%1</Valor></Identificador>");
    // An answer with code EE is handed back whole as the result, and nothing is raised although it
    // also has an Erro element.
    const QString ee = ini + QStringLiteral("<IntegradorResposta><Codigo>EE</Codigo><Valor>Erro</Valor></IntegradorResposta>"
                                            "<Erro>falhou</Erro></Integrador>");
    for (const Caso& c : {
             // The content of retorno is split at each bar, so "123|06000|ok" gives three items
             // and keeps the leading zero. Without retorno the text of Resposta is used, and with
             // neither, nor an error, the entire answer is returned.
             Caso{"retorno", ini + "<Resposta><retorno>123|06000|ok</retorno></Resposta></Integrador>", "123|06000|ok", {},
                  {"123", "06000", "ok"}},
             Caso{"Resposta", ini + "<Resposta>so resposta</Resposta></Integrador>", "so resposta", {}, {"so resposta"}},
             Caso{"Erro", ini + "<Erro><Codigo>9</Codigo><Mensagem>x</Mensagem></Erro></Integrador>", {},
                  "<Erro><Codigo>9</Codigo><Mensagem>x</Mensagem></Erro>", {}},
             Caso{"vazio", ini + "<Resposta><retorno></retorno></Resposta></Integrador>", {}, "Sem resposta do Integrador", {}},
             Caso{"EE", ee, ee.arg(123456), {}, {ee.arg(123456)}},
             Caso{"barra aspas", ini + "<Resposta><retorno>\\\"777|abc</retorno></Resposta></Integrador>", "777|abc", {},
                  {"777", "abc"}},
             Caso{"nada conhecido", ini + "<Outro>x</Outro></Integrador>", (ini + "<Outro>x</Outro></Integrador>").arg(123456), {},
                  {(ini + "<Outro>x</Outro></Integrador>").arg(123456)}},
         }) {
        SCOPED_TRACE(c.nome);
        // Captures the current case by reference, so each iteration must install its own responder
        // before sending.
        sim->Responder = [&](const ComandoIntegrador& k) { return QString(c.resposta).arg(k.Sessao); };
        statusMFe();
        // Stays empty when Enviar raises, which is what the error cases expect as their result.
        QString resultado;
        const QString erro = erroDe([&] { resultado = integ.Enviar(true); });
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(resultado, c.resultado);
        if (!c.respostas.isEmpty()) EXPECT_EQ(integ.Respostas(), c.respostas);
        // The raw answer is kept even when it led to an error.
        EXPECT_EQ(integ.UltimaResposta(), QString(c.resposta).arg(123456));
    }
    // The EE case ran earlier in the loop; later answers without that element must leave no code
    // behind.
    EXPECT_EQ(integ.ComandoIntegrador().IntegradorResposta().Codigo, QString());
}

TEST_F(IntegradorTest, BackupsAndLogMaskSecretsWhileTheInputFolderGetsThem) {
    integ.SetPastaBackup(pasta.filePath(QStringLiteral("bkp")));
    sim->Responder = [](const ComandoIntegrador& k) {
        return QStringLiteral("<Integrador><Identificador><Valor>%1</Valor></Identificador><Resposta><retorno>OK|"
                              "<DonoCartao>MARIA SOUZA</DonoCartao><Bin>411111</Bin></retorno></Resposta></Integrador>")
            .arg(k.Sessao);
    };
    integ.Clear();
    integ.SetNomeComponente(QStringLiteral("MF-e"));
    integ.SetNomeMetodo(QStringLiteral("ConfigurarInterfaceDeRede"));
    integ.DefinirParametro(QStringLiteral("codigoDeAtivacao"), QStringLiteral("ATIV4CAO"));
    // The secrets sit inside a CDATA section, so masking has to reach into a parameter's value and
    // not just replace whole parameters by name.
    integ.DefinirParametro(QStringLiteral("dadosConfiguracao"),
                           QStringLiteral("<![CDATA[<config><codigo>W1F1</codigo><senha>S3NHA</senha><proxy_user>pu</proxy_user>"
                                          "<proxy_senha>PR0XY</proxy_senha></config>]]>"));
    integ.Enviar(true);
    ASSERT_EQ(sim->Recebidos().size(), 1);
    for (const char* s : {"ATIV4CAO", "W1F1", "S3NHA", "PR0XY"})
        EXPECT_TRUE(sim->Recebidos()[0].Texto.contains(QLatin1String(s))) << s;
    QString copias;
    QDirIterator it(pasta.filePath(QStringLiteral("bkp")), QDir::Files, QDirIterator::Subdirectories);
    QStringList nomes;
    while (it.hasNext()) {
        QFile f(it.next());
        // Keeps the parent folder in the name, since backups are grouped in a folder per date.
        nomes << it.fileInfo().dir().dirName() + QLatin1Char('/') + it.fileName();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        copias += QString::fromUtf8(f.readAll());
    }
    nomes.sort();
    // One copy of the command and one of the answer; after sorting, the answer is first.
    ASSERT_EQ(nomes.size(), 2);
    EXPECT_TRUE(nomes[0].startsWith(QLatin1String("20260302/ConfigurarInterfaceDeRede-")));
    EXPECT_THAT(nomes[0].toStdString(), ::testing::EndsWith("-resposta-123456.xml"));
    const QString todo = copias + log.join(QLatin1Char('\n'));
    // The user "pu" is searched with the "<" of its closing tag, because two letters alone could
    // turn up in unrelated text.
    for (const char* s : {"ATIV4CAO", "W1F1", "S3NHA", "pu<", "PR0XY", "MARIA SOUZA", "411111"})
        EXPECT_FALSE(todo.contains(QLatin1String(s))) << s;
    EXPECT_TRUE(copias.contains(QLatin1String("<Valor>********</Valor>")));
    EXPECT_TRUE(copias.contains(QLatin1String("<DonoCartao>********</DonoCartao>")));
    // The caller still gets the real answer.
    EXPECT_TRUE(integ.Respostas().value(1).contains(QLatin1String("MARIA SOUZA")));
}

TEST_F(IntegradorTest, SessionsMethodNamesAndQueries) {
    // The second argument decides whether the name gets an "H" in front; with false it is stored
    // as given.
    integ.SetNomeMetodo(QStringLiteral("NfeStatusServico2Soap12"), true);
    EXPECT_EQ(integ.NomeMetodo(), QStringLiteral("HNfeStatusServico2Soap12"));
    integ.SetNomeMetodo(QStringLiteral("NfeStatusServico2Soap12"), false);
    EXPECT_EQ(integ.NomeMetodo(), QStringLiteral("NfeStatusServico2Soap12"));
    // A handler's value below 1 leaves the drawn number.
    sessao = 0;
    integ.OnGetNumeroSessao = [](int& n) { n = -5; };
    const int n = integ.GerarNumeroSessao();
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 999998);
    integ.OnGetNumeroSessao = [](int& n) { n = 4242; };
    // Two session numbers are in play: 99 is the one asked about and travels as the parameter,
    // while 4242 identifies this command itself.
    integ.ConsultarNumeroSessaoIntegrador(99);
    ASSERT_EQ(sim->Recebidos().size(), 1);
    const ComandoIntegrador c = sim->Recebidos()[0];  // a copy: the list is a temporary
    EXPECT_EQ(c.Componente, QStringLiteral("ConsultaNumeroSessao"));
    EXPECT_EQ(c.Metodo, QStringLiteral("numeroSessao"));
    EXPECT_EQ(c.Sessao, 4242);
    EXPECT_EQ(c.Parametros, (QList<QPair<QString, QString>>{{QStringLiteral("numeroSessao"), QStringLiteral("99")}}));
    EXPECT_EQ(log.first(), QStringLiteral("ConsultarNumeroSessaoIntegrador( 99 )"));
    // Clear also drops the method name, so the next send fails on that check, and the error is
    // logged with its class name before it reaches the caller.
    integ.Clear();
    EXPECT_EQ(erroDe([&] { integ.Enviar(true); }), QStringLiteral("NomeMetodo não definido"));
    EXPECT_EQ(log.last(), QStringLiteral("EIntegradorException: NomeMetodo não definido"));
}

TEST_F(IntegradorTest, AnAnswerAboveTheSizeLimitIsSkippedUnread) {
    integ.ComandoIntegrador().TamanhoMaximoResposta = 200;
    // The 500 characters of content alone exceed the limit of 200. The skipped file counts as no
    // answer, so the send ends in the time-out error.
    sim->Responder = [](const ComandoIntegrador& k) {
        return SimuladorIntegrador::RespostaPadrao(k.Sessao, QString(500, QLatin1Char('x')));
    };
    statusMFe();
    EXPECT_EQ(erroDe([&] { integ.Enviar(true); }), QStringLiteral("Sem Resposta do Integrador"));
    EXPECT_GE(linhasCom(QStringLiteral("Arquivo de resposta ignorado, maior que o limite: ")), 1);
}

TEST_F(IntegradorTest, TheLogFileTakesWhatNoHandlerTook) {
    integ.OnGravarLog = nullptr;
    integ.ArqLOG = pasta.filePath(QStringLiteral("integrador.log"));
    statusMFe();
    integ.Enviar(true);
    QFile f(integ.ArqLOG);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // Without the multiline option "^" matches only at the start of the text, so the sent command
    // must be the first entry in the file.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^02/03/26 09:30:00:000 - Sessão: 123456, Dados: <Integrador>")).match(texto).hasMatch())
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLatin1String("\r\n")));
    EXPECT_FALSE(texto.contains(QLatin1String("SEGREDO123")));
}

}  // namespace
}  // namespace zunfo::test

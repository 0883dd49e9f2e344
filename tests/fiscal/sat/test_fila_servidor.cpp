// The shared SAT device end to end on a throwaway Firebird server: a station without the
// device issues and cancels through TB_CUPOM while the serving side answers on the SAT
// simulator; an earlier success is reused without a new row, a failed answer is read and
// raised, a request the server holds is never given up nor sent again, two stations of one
// name never take each other's answers, and an unreachable server is told and logged.
#include "SATFixture.h"

#include "core/uDmConexao.h"
#include "core/uFuncoes.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "fiscal/sat/uServiceServidorSAT.h"
#include "fiscal/sat/uServidorSAT.h"
#include "support/FakeClock.h"
#include "support/ServidorFirebird.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// A clock whose waits let the serving side work, as the real one does between polls.
class RelogioComServidor : public FakeClock {
public:
    std::function<void(int)> AoEsperar;  // the number of the wait, from 1
    void Sleep(int ms) override {
        FakeClock::Sleep(ms);
        if (AoEsperar) AoEsperar(++m_esperas);
    }

private:
    int m_esperas = 0;
};

// A port nothing listens on.
int portaFechada() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

QString scriptTbCupom() {
    QFile f(QStringLiteral(ZUNFO_SOURCE_DIR "/db/servidor-sat/tb_cupom.sql"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return QString::fromUtf8(f.readAll());
}

constexpr const char* kUsuario = "ZUNFO_SAT";
constexpr const char* kSenha = "senha-da-estacao";

class FilaServidor : public SATTest {
protected:
    void SetUp() override {
        SATTest::SetUp();
        if (HasFatalFailure()) return;
        fb = std::make_unique<ServidorFirebird>();
        ASSERT_TRUE(fb->Erro().isEmpty()) << fb->Erro().toStdString();
        banco = fb->Arquivo(QStringLiteral("CUPOM.FDB"));
        fb->CriaBanco(banco, scriptTbCupom());
        fb->CriaUsuario(banco, QString::fromLatin1(kUsuario), QString::fromLatin1(kSenha), {QStringLiteral("TB_CUPOM")});
        ASSERT_TRUE(fb->Erro().isEmpty()) << fb->Erro().toStdString();
        configuraEstacao();
        configura(3, fb->Porta());
        sat->SetFilaServidor(std::make_unique<TFilaServidorSAT>());
        // The connection module on a name of its own: the tests' database stays as it is.
        SetMainDatabaseName(QStringLiteral("fila_sat_sem_uso"));
        conexao = std::make_unique<TdmConexao>(false);
        SetMainDatabaseName(db.connectionName());
        dispositivo = std::make_unique<testes::TSATTeste>(*sim);
        dispositivo->sat.Inicializar();
        QSqlDatabase s = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("fila_sat_servidor"));
        s.setHostName(QStringLiteral("127.0.0.1"));
        s.setPort(fb->Porta());
        s.setDatabaseName(banco);
        s.setUserName(QStringLiteral("SYSDBA"));
        s.setPassword(QString::fromLatin1(ServidorFirebird::SenhaSysdba));
        ASSERT_TRUE(s.open()) << s.lastError().text().toStdString();
        servidor = std::make_unique<TServidorSAT>(s, dispositivo->sat);
    }
    void TearDown() override {
        servidor.reset();
        if (QSqlDatabase::contains(QStringLiteral("fila_sat_servidor"))) {
            QSqlDatabase::database(QStringLiteral("fila_sat_servidor"), false).close();
            QSqlDatabase::removeDatabase(QStringLiteral("fila_sat_servidor"));
        }
        dispositivo.reset();
        if (conexao) conexao->ConexaoServidorSAT().close();
        conexao.reset();
        SATTest::TearDown();
        fb.reset();
    }
    void configura(int tentativas, int porta) {
        escreveConfigIni(20, QStringLiteral("COMPARTILHA_APARELHO=1\r\nHOSTNAME=127.0.0.1\r\nPORTA_SERVIDOR_SAT=%1\r\n"
                                            "DATABASE=%2\r\nUSUARIO_SERVIDOR_SAT=%3\r\nSENHA_SERVIDOR_SAT=%4\r\n"
                                            "NUMERO_TENTATIVAS=%5\r\n")
                                 .arg(porta)
                                 .arg(banco, QString::fromLatin1(kUsuario),
                                      TdmConexao::Crypt(QStringLiteral("C"), QString::fromLatin1(kSenha)))
                                 .arg(tentativas));
    }
    // The queue as the serving side sees it: one "id|tipo|status|lido|cupom|origem" per row.
    QStringList fila() {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("fila_sat_servidor")));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT ID, TIPO_CUPOM, STATUS_PROCESSAMENTO, LIDO, COALESCE(STATUS_CUPOM, '-'), "
                                          "ORIGEM, N_VENDA FROM TB_CUPOM ORDER BY ID")))
            << q.lastError().text().toStdString();
        QStringList r;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 7; ++i) c << q.value(i).toString().trimmed();
            r << c.join(QLatin1Char('|'));
        }
        q.finish();
        QSqlDatabase::database(QStringLiteral("fila_sat_servidor")).commit();
        return r;
    }
    void sqlServidor(const QString& sql) {
        QSqlDatabase s = QSqlDatabase::database(QStringLiteral("fila_sat_servidor"));
        QSqlQuery q(s);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        s.commit();
    }
    QString textos() const {
        QStringList t;
        for (const DialogRequest& r : dialogs.Requests()) t << r.title + QStringLiteral(": ") + r.text;
        return t.join(QStringLiteral(" | "));
    }
    QStringList logs(const QString& prefixo) {
        return QDir(Paths::InProgramFolder(QStringLiteral("Log"))).entryList({prefixo + QStringLiteral("*")}, QDir::Files);
    }

    RelogioComServidor relogio;
    std::unique_ptr<ServidorFirebird> fb;
    QString banco;
    std::unique_ptr<TdmConexao> conexao;
    std::unique_ptr<testes::TSATTeste> dispositivo;
    std::unique_ptr<TServidorSAT> servidor;
};

TEST_F(FilaServidor, VendaECancelamentoAutorizadosPelaFila) {
    const QString estacao = NomeComputador();
    fecha(vendaSimples(801));
    relogio.AoEsperar = [this](int) { servidor->AtendeUm(); };
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(801); }), QString());
    EXPECT_EQ(vendasNoAparelho(), 1);
    EXPECT_EQ(fila(), QStringList{"1|V|P|1|F|" + estacao + "|801"});
    EXPECT_FALSE(valor(QStringLiteral("SELECT ven_038 FROM venda WHERE ven_001 = 801")).toString().isEmpty());
    EXPECT_TRUE(sat->Status.contains(QStringLiteral("PRODUÇÃO|Consultando Cupom ...")));
    EXPECT_TRUE(sat->Status.contains(QStringLiteral("PRODUÇÃO|Aguardando retorno ...(3)")));
    EXPECT_FALSE(sat->Status.contains(QStringLiteral("PRODUÇÃO|Aguardando retorno ...(2)"))) << "answered at the first look";

    // Asked again, the earlier success is taken: no new row, no second sale on the device.
    ASSERT_EQ(erroDe([&] { sat->doEnviaCupomServidor(801); }), QString());
    EXPECT_EQ(fila().size(), 1);
    EXPECT_EQ(vendasNoAparelho(), 1);

    sat->Status.clear();
    ASSERT_EQ(erroDe([&] { sat->doCancelaCupom(801); }), QString());
    EXPECT_EQ(fila(), (QStringList{"1|V|P|1|F|" + estacao + "|801", "2|C|P|1|F|" + estacao + "|801"}));
    EXPECT_TRUE(sat->Status.contains(QStringLiteral("PRODUÇÃO|Carregando Cupom de Venda...")));
    EXPECT_TRUE(sat->Status.contains(QStringLiteral("PRODUÇÃO|Aguardando retorno ...(1)")));
    EXPECT_FALSE(conexao->ConexaoServidorSAT().isOpen()) << "closed at the end of the flow";
}

TEST_F(FilaServidor, RespostaDeFalhaLidaEComoErro) {
    fecha(vendaSimples(802));
    relogio.AoEsperar = [this](int) {
        sqlServidor(QStringLiteral("UPDATE TB_CUPOM SET STATUS_PROCESSAMENTO = 'P', STATUS_CUPOM = 'E', CODIGO_RETORNO = 6010, "
                                   "MENSAGEM = 'Erro de validação do conteúdo.' WHERE STATUS_PROCESSAMENTO = 'A'"));
    };
    const QString erro = erroDe([&] { sat->doAutorizaCupom(802); });
    EXPECT_EQ(erro, QStringLiteral("[ERRO AO ENVIAR CUPOM PARA O SERVIDOR]: \r\nErro de validação do conteúdo."));
    EXPECT_EQ(fila().value(0).section(QLatin1Char('|'), 2, 4), "P|1|E") << "marked read";
    EXPECT_FALSE(logs(QStringLiteral("Autorizacao-SAT_")).isEmpty());
    EXPECT_EQ(vendasNoAparelho(), 0);
}

TEST_F(FilaServidor, SemTentativasUmaEsperaEDesiste) {
    configura(0, fb->Porta());
    fecha(vendaSimples(803));
    const QString erro = erroDe([&] { sat->doAutorizaCupom(803); });
    EXPECT_EQ(erro, QStringLiteral("[ERRO AO ENVIAR CUPOM PARA O SERVIDOR]: \r\nNão houve retorno do Servidor de SAT, tente "
                                   "consultar essa venda e reenviar ..."));
    EXPECT_EQ(relogio.Sleeps(), QList<int>{1000});
    EXPECT_FALSE(sat->Status.join(QLatin1Char(' ')).contains(QStringLiteral("Aguardando retorno")));
    EXPECT_EQ(fila().value(0).section(QLatin1Char('|'), 1, 4), "V|P|1|-") << "given up";
    // A later attempt is a new request: the given-up one never reached the device.
    relogio.AoEsperar = [this](int) { servidor->AtendeUm(); };
    configura(3, fb->Porta());
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(803); }), QString());
    EXPECT_EQ(fila().size(), 2);
    EXPECT_EQ(vendasNoAparelho(), 1);
}

TEST_F(FilaServidor, PedidoEmAtendimentoNuncaEnviadoDuasVezes) {
    configura(2, fb->Porta());
    fecha(vendaSimples(804));
    // The serving side takes the row and the device is slow: the client cannot give it up.
    relogio.AoEsperar = [this](int n) {
        if (n == 1) sqlServidor(QStringLiteral("UPDATE TB_CUPOM SET STATUS_PROCESSAMENTO = 'E' WHERE STATUS_PROCESSAMENTO = 'A'"));
    };
    const QString erro = erroDe([&] { sat->doAutorizaCupom(804); });
    EXPECT_TRUE(erro.contains(QStringLiteral("O Servidor de SAT está processando essa venda"))) << erro.toStdString();
    EXPECT_EQ(fila().value(0).section(QLatin1Char('|'), 2, 3), "E|0") << "still the server's";
    // A second attempt meanwhile follows the same row instead of asking again.
    EXPECT_FALSE(erroDe([&] { sat->doAutorizaCupom(804); }).isEmpty());
    EXPECT_EQ(fila().size(), 1);
    // The device answers after the client gave up (the row had not reached it yet: back to
    // waiting, then served); the next attempt records that answer.
    relogio.AoEsperar = nullptr;
    EXPECT_EQ(servidor->ResolvePendentes(), 0);
    EXPECT_TRUE(servidor->AtendeUm());
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(804); }), QString());
    EXPECT_EQ(fila().size(), 1);
    EXPECT_EQ(vendasNoAparelho(), 1);
    EXPECT_FALSE(valor(QStringLiteral("SELECT ven_038 FROM venda WHERE ven_001 = 804")).toString().isEmpty());
}

TEST_F(FilaServidor, DuasEstacoesDeUmNomeNaoTrocamRespostas) {
    const QString estacao = NomeComputador();
    fecha(vendaSimples(805));
    relogio.AoEsperar = [this, estacao](int n) {
        if (n != 1) return;
        // The other station of the same name asked for its own sale 805 (another company) and
        // got a failure, newer than this station's row.
        sqlServidor(QStringLiteral("INSERT INTO TB_CUPOM (TIPO_CUPOM, ORIGEM, N_VENDA, STATUS_PROCESSAMENTO, LIDO, "
                                   "STATUS_CUPOM, MENSAGEM) VALUES ('V', '%1', '805', 'P', 0, 'E', 'da outra estação')")
                        .arg(estacao));
        servidor->AtendeUm();
    };
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(805); }), QString());
    const QStringList linhas = fila();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].section(QLatin1Char('|'), 2, 4), "P|1|F");
    EXPECT_EQ(linhas[1].section(QLatin1Char('|'), 2, 4), "P|0|E") << "the other station's answer is left to it";
}

TEST_F(FilaServidor, ServidorInacessivelAvisadoERegistrado) {
    configura(3, portaFechada());
    fecha(vendaSimples(806));
    const QString erro = erroDe([&] { sat->doAutorizaCupom(806); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[ERRO AO ENVIAR CUPOM PARA O SERVIDOR]: \r\n"))) << erro.toStdString();
    bool avisado = false;
    for (const DialogRequest& r : dialogs.Requests())
        avisado |= r.title == QStringLiteral("ERRO AO ACESSAR SERVIDOR SAT !") &&
                   r.text == QStringLiteral("NÃO FOI POSSÍVEL ACESSAR O SERVIDOR SAT REMOTAMENTE \"127.0.0.1\"");
    EXPECT_TRUE(avisado) << textos().toStdString();
    EXPECT_FALSE(logs(QStringLiteral("Autorizacao-SAT_")).isEmpty());
    EXPECT_EQ(vendasNoAparelho(), 0);
}

// The serving program itself, started as the SAT station starts it, answers another
// station's sale on the simulator; the client waits in real time between its looks.
TEST_F(FilaServidor, ProgramaServidorAtendeOPedido) {
    configura(15, fb->Porta());
    fecha(vendaSimples(807));
    QProcess programa;
    programa.setProgram(QStringLiteral(ZUNFO_BINARY_DIR "/bin/zunfo-sat-servidor"));
    programa.setProcessChannelMode(QProcess::MergedChannels);
    programa.start();
    ASSERT_TRUE(programa.waitForStarted(10000));
    relogio.AoEsperar = [](int) { QThread::msleep(1000); };
    const QString erro = erroDe([&] { sat->doAutorizaCupom(807); });
    programa.terminate();
    EXPECT_TRUE(programa.waitForFinished(10000));
    ASSERT_EQ(erro, QString()) << QString::fromUtf8(programa.readAll()).toStdString();
    EXPECT_EQ(programa.exitCode(), 0) << "ends on SIGTERM";
    EXPECT_EQ(vendasNoAparelho(), 1);
    EXPECT_EQ(fila().value(0).section(QLatin1Char('|'), 1, 4), "V|P|1|F");
    EXPECT_FALSE(valor(QStringLiteral("SELECT ven_038 FROM venda WHERE ven_001 = 807")).toString().isEmpty());
}

}  // namespace

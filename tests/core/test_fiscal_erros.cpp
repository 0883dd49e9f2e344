/*
 * Exercises the table of fiscal error texts against a real test database: filling it from a JSON
 * document, looking a message up in it, and downloading the document over HTTP. Rows are put in
 * and read back through a named connection, which the fixture also registers as the main database
 * so that the code under test works on the same table. The download tests run the same storing
 * path behind a loopback server and a temporary home folder with its own Config.ini, so no outside
 * service is contacted.
 */
#include "core/Exceptions.h"
#include "core/uErroEnvioFiscal.h"
#include "core/uHttpRequest.h"
#include "core/uMainDatabase.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "support/LoopbackServer.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace zunfo;
using zunfo::test::LoopbackServer;
using zunfo::test::Reply;
using zunfo::test::TestDatabase;

namespace {

const QString kConexao = QStringLiteral("erros_fiscais_main");

class FiscalErrorTable : public ::testing::Test {
protected:
    // The connection is opened before its name is registered, since code that asks for the main
    // database looks it up by that name. Emptying the table makes the row counts of each test
    // exact.
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        TestDatabase::Connection(kConexao);
        SetMainDatabaseName(kConexao);
        TestDatabase::Truncate({QStringLiteral("erro_envio_fiscal")});
    }
    // Clears the process-wide name, so a later test without this fixture does not work on this
    // connection by accident.
    void TearDown() override { SetMainDatabaseName(QString()); }

    // Binds by position with no column list, so the arguments follow the column order of the
    // table. A failed ASSERT here leaves just this helper; the test goes on with the failure
    // recorded.
    static void Linha(const QString& texto, int nfe, int nfce, const QString& tipo, int status) {
        QSqlQuery q(TestDatabase::Connection(kConexao));
        q.prepare(QStringLiteral("INSERT INTO erro_envio_fiscal VALUES (?, ?, ?, ?, ?)"));
        q.addBindValue(texto);
        q.addBindValue(nfe);
        q.addBindValue(nfce);
        q.addBindValue(tipo);
        q.addBindValue(status);
        ASSERT_TRUE(q.exec());
    }

    // Every row as "texto|nfe|nfce|tipo|status", in text order.
    static QStringList Linhas() {
        QStringList rows;
        QSqlQuery q(TestDatabase::Connection(kConexao));
        q.exec(QStringLiteral("SELECT texto_erro, nfe, nfce, tipo_tratamento, status FROM erro_envio_fiscal ORDER BY 1"));
        // The multi-argument arg() replaces the markers in one pass, so a percent sign inside an
        // error text is not taken for a marker. NULL reads as an empty part.
        while (q.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                        q.value(3).toString(), q.value(4).toString());
        return rows;
    }
};

// The first entry carries its flags as strings, the second as numbers; both forms have to end up
// as integers in the table.
const char* kDocumento = R"({"result":[
    {"texto_parcial":"Rejeição: Duplicidade de NF-e","nfe":"1","nfce":"0","tipo_tratamento":"DUPLICIDADE","status":"1"},
    {"texto_parcial":"Timeout was reached","nfe":1,"nfce":1,"tipo_tratamento":"TIMEOUT","status":1}]})";

}  // namespace

// The error text is the key: a known text is updated, a new one added.
TEST_F(FiscalErrorTable, StoresOneRowPerTextAndUpdatesItOnTheNextDownload) {
    TTabelaErroEnvioFiscal::AtualizaTabelaErrosNFCe(QString::fromUtf8(kDocumento));
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("Rejeição: Duplicidade de NF-e|1|0|DUPLICIDADE|1"),
                                     QStringLiteral("Timeout was reached|1|1|TIMEOUT|1")}));

    // The same text again: updated in place; texts the document no longer lists stay.
    TTabelaErroEnvioFiscal::AtualizaTabelaErrosNFCe(QStringLiteral(
        R"({"result":[{"texto_parcial":"Timeout was reached","nfe":"0","nfce":"1","tipo_tratamento":"OFFLINE","status":"0"},
                      {"texto_parcial":"Sem membros"}, 5]})"));
    // An entry with nothing but a text gets 0, 0, an empty class and 0, and the bare 5, which is
    // no object, is passed over.
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("Rejeição: Duplicidade de NF-e|1|0|DUPLICIDADE|1"),
                                     QStringLiteral("Sem membros|0|0||0"),
                                     QStringLiteral("Timeout was reached|0|1|OFFLINE|0")}));

    // A document without the array stores nothing.
    TTabelaErroEnvioFiscal::AtualizaTabelaErrosNFCe(QStringLiteral(R"({"erro":"manutenção"})"));
    EXPECT_EQ(Linhas().size(), 3);
}

TEST_F(FiscalErrorTable, AFailedDocumentChangesNothing) {
    Linha(QStringLiteral("Timeout was reached"), 1, 1, QStringLiteral("TIMEOUT"), 1);
    const QStringList antes = Linhas();

    // Cut-off JSON has to be rejected with the table left untouched.
    EXPECT_THROW(TTabelaErroEnvioFiscal::AtualizaTabelaErrosNFCe(QStringLiteral("{\"result\":[")), Exception);
    EXPECT_EQ(Linhas(), antes);

    // The database refuses the last row: the rows before it are not kept either.
    TestDatabase::Exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION teste_recusa_erro() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.texto_erro = 'RECUSAR' THEN RAISE EXCEPTION 'linha recusada'; END IF; RETURN NEW; END $$"), kConexao);
    TestDatabase::Exec(QStringLiteral("CREATE TRIGGER teste_recusa BEFORE INSERT OR UPDATE ON erro_envio_fiscal "
                                      "FOR EACH ROW EXECUTE FUNCTION teste_recusa_erro()"), kConexao);
    try {
        // The three entries update a row, insert one and then hit the trigger, so one comparison
        // with the earlier rows shows both kinds of write undone.
        TTabelaErroEnvioFiscal::AtualizaTabelaErrosNFCe(QStringLiteral(
            R"({"result":[{"texto_parcial":"Timeout was reached","nfe":"0","nfce":"0","tipo_tratamento":"LOCAL","status":"1"},
                          {"texto_parcial":"Novo texto","nfe":"1","nfce":"1","tipo_tratamento":"LOCAL","status":"1"},
                          {"texto_parcial":"RECUSAR","nfe":"1","nfce":"1","tipo_tratamento":"LOCAL","status":"1"}]})"));
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("linha recusada"))) << e.what();
    }
    TestDatabase::Exec(QStringLiteral("DROP TRIGGER teste_recusa ON erro_envio_fiscal"), kConexao);
    EXPECT_EQ(Linhas(), antes);
    // The connection is usable afterwards (no transaction left open).
    TTabelaErroEnvioFiscal::AtualizaTabelaErrosNFCe(QString::fromUtf8(kDocumento));
    EXPECT_EQ(Linhas().size(), 2);
}

// A row matches when its text occurs in the message regardless of letter case, its class is the
// one asked for, its status is 1 and the flag for the model is set: nfe for 55, nfce otherwise.
TEST_F(FiscalErrorTable, ClassifiesAMessageByClassAndModel) {
    Linha(QStringLiteral("duplicidade de nf-e"), 1, 0, QStringLiteral("DUPLICIDADE"), 1);
    Linha(QStringLiteral("Timeout"), 1, 1, QStringLiteral("TIMEOUT"), 1);
    Linha(QStringLiteral("Erro na conexão"), 0, 1, QStringLiteral("OFFLINE"), 1);
    Linha(QStringLiteral("Rejeição: 539"), 1, 1, QStringLiteral("LOCAL"), 0);
    // Wrapped so that the string is empty but not null, as a null one would be bound as NULL. An
    // empty text occurs in every message, so without a rule of its own this row would make any
    // LOCAL lookup for these models true.
    Linha(QString(QStringLiteral("")), 1, 1, QStringLiteral("LOCAL"), 1);

    struct Case {
        const char* mensagem;
        TErroEnvioFiscal tipo;
        int modelo;
        bool esperado;
    };
    const Case cases[] = {
        {"Rejeição 204: DUPLICIDADE DE NF-E [chRef:123]", tefDupliciade, 55, true},
        {"Rejeição 204: DUPLICIDADE DE NF-E [chRef:123]", tefDupliciade, 65, false},  // nfce 0
        {"Rejeição 204: DUPLICIDADE DE NF-E", tefTimeout, 55, false},                 // other class
        {"operation TIMEOUT after 30000 ms", tefTimeout, 65, true},
        {"operation timeout after 30000 ms", tefTimeout, 55, true},
        {"ERRO NA CONEXÃO com o servidor", tefOffline, 65, true},                     // accents upper-cased too
        {"erro na conexão com o servidor", tefOffline, 55, false},
        {"erro na conexão com o servidor", tefOffline, 59, true},                     // any model but 55 reads nfce
        {"Rejeição: 539 duplicidade com diferença na chave", tefLocal, 65, false},     // status 0
        {"qualquer texto", tefLocal, 65, false},                                       // empty text never matches
        {"operation timeout", tefTimeout, 0, false},
        {"", tefTimeout, 65, false},
        {"operation timeout", tefNone, 65, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTabelaErroEnvioFiscal::EhCodigoErroMapeado(QString::fromUtf8(c.mensagem), c.tipo, c.modelo), c.esperado)
            << c.mensagem << " / " << c.tipo << " / " << c.modelo;
}

TEST_F(FiscalErrorTable, LookupFailuresCarryTheTag) {
    // Renaming the table makes any query on it fail, which stands in for a database error.
    TestDatabase::Exec(QStringLiteral("ALTER TABLE erro_envio_fiscal RENAME TO erro_envio_fiscal_fora"), kConexao);
    try {
        TTabelaErroEnvioFiscal::EhCodigoErroMapeado(QStringLiteral("x"), tefTimeout, 65);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("[PROCURAR CÓDIGO ERRO] - "))) << e.what();
    }
    TestDatabase::Exec(QStringLiteral("ALTER TABLE erro_envio_fiscal_fora RENAME TO erro_envio_fiscal"), kConexao);
    // A model of 0 or an empty message does not even reach the database.
    TestDatabase::Exec(QStringLiteral("ALTER TABLE erro_envio_fiscal RENAME TO erro_envio_fiscal_fora"), kConexao);
    // With the table out of reach a query would raise, so a plain false proves that none was sent.
    EXPECT_FALSE(TTabelaErroEnvioFiscal::EhCodigoErroMapeado(QStringLiteral("x"), tefTimeout, 0));
    EXPECT_FALSE(TTabelaErroEnvioFiscal::EhCodigoErroMapeado(QString(), tefTimeout, 65));
    // The name must be restored, since the next test's SetUp truncates the table under it.
    TestDatabase::Exec(QStringLiteral("ALTER TABLE erro_envio_fiscal_fora RENAME TO erro_envio_fiscal"), kConexao);
}

TEST_F(FiscalErrorTable, DownloadFromTheConfiguredApi) {
    test::TestHome home;
    LoopbackServer server;
    // The base address ends in a slash and the path begins with one; the joined address must have
    // a single slash there.
    home.Write(QStringLiteral("Config.ini"), QStringLiteral("[API]\r\nURL_BASE=%1/\r\n").arg(server.Url()).toLatin1());
    EXPECT_EQ(TTabelaErroEnvioFiscal::UrlMapaErros(), server.Url() + QStringLiteral("/system/v1/sistema/mapa-erros-nfce"));

    server.Enqueue(Reply::With(200, kDocumento, {{"Content-Type", "application/json; charset=utf-8"}}));
    EXPECT_EQ(TTabelaErroEnvioFiscal::CarregaErrosNFCe(), QString());
    const QStringList baixadas = Linhas();
    EXPECT_EQ(baixadas.size(), 2);
    EXPECT_TRUE(baixadas.contains(QStringLiteral("Rejeição: Duplicidade de NF-e|1|0|DUPLICIDADE|1")));
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].target, "/system/v1/sistema/mapa-erros-nfce");

    // Answers other than 200 with a body change nothing and raise nothing.
    server.Enqueue(Reply::With(404, R"({"result":[{"texto_parcial":"X","status":"1"}]})"));
    server.Enqueue(Reply::With(500));
    server.Enqueue(Reply::With(200));
    // The three answers are consumed in order: a 404 whose body would be storable, a 500, and a
    // 200 without a body.
    for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(TTabelaErroEnvioFiscal::CarregaErrosNFCe());
    EXPECT_EQ(Linhas(), baixadas);
    // One successful download plus these three; a repeat after an error would raise the count.
    EXPECT_EQ(server.Requests().size(), 4);
}

TEST_F(FiscalErrorTable, UnreachableOrUnsetApi) {
    test::TestHome home;
    Linha(QStringLiteral("Timeout"), 1, 1, QStringLiteral("TIMEOUT"), 1);
    const QStringList antes = Linhas();

    // Unreachable: the caller (the splash) is told, the table stays as it was.
    home.Write(QStringLiteral("Config.ini"),
               QStringLiteral("[API]\r\nURL_BASE=http://127.0.0.1:%1\r\n").arg(LoopbackServer::RefusedPort()).toLatin1());
    EXPECT_THROW(TTabelaErroEnvioFiscal::CarregaErrosNFCe(), EHttpError);
    EXPECT_EQ(Linhas(), antes);

    // No address configured: nothing to download.
    home.Write(QStringLiteral("Config.ini"), "[GERAL]\r\nX=1\r\n");
    // Without an [API] section the address is empty and the download ends quietly.
    EXPECT_EQ(TTabelaErroEnvioFiscal::UrlMapaErros(), QString());
    EXPECT_NO_THROW(TTabelaErroEnvioFiscal::CarregaErrosNFCe());
    EXPECT_EQ(Linhas(), antes);

    // A host without scheme is taken as https.
    home.Write(QStringLiteral("Config.ini"), "[api]\r\nurl_base=api.exemplo.com.br\r\n");
    // Section and key are found in lower case too.
    EXPECT_EQ(TTabelaErroEnvioFiscal::UrlMapaErros(), QStringLiteral("https://api.exemplo.com.br/system/v1/sistema/mapa-erros-nfce"));
}

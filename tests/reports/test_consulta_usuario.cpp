// User-defined reports run what someone stored in relatorio_customizado: the tricks that broke
// out of a read-only run before (several statements, a commit in the middle, a time-out lifted,
// server files and programs, the company's certificate password) and a few more, each refused
// or harmless; and an ordinary report with its parameters still runs. The reader role is also
// tried straight on the server, without the program's checks in the way.
#include "RelatoriosBanco.h"

#include "core/uConfigIni.h"
#include "reports/uConsultaUsuario.h"
#include "reports/uRelatoriosGrade.h"
#include "support/SegundaEmpresa.h"
#include "support/TestHome.h"
#include "ui/uQueryTela.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace zunfo;
using namespace zunfo::reports;

namespace zunfo::test {
namespace {

class ConsultaUsuario : public RelatoriosBanco {
protected:
    void SetUp() override {
        RelatoriosBanco::SetUp();
        if (HasFatalFailure()) return;
        senhaAntes = TestDatabase::Scalar(QStringLiteral("SELECT senha_certificado FROM empresas WHERE emp_001 = 1"));
        // A table of the program's own role, readable by the reports like every other, and a
        // function of the program that writes.
        for (const char* sql :
             {"SET ROLE zunfo", "DROP TABLE IF EXISTS alvo", "DROP TABLE IF EXISTS pwned",
              "CREATE TABLE alvo (x integer PRIMARY KEY, nome varchar(20))",
              "INSERT INTO alvo VALUES (1, 'um'), (2, 'dois'), (3, 'três')",
              "CREATE OR REPLACE FUNCTION fn_apaga_alvo() RETURNS integer LANGUAGE sql AS "
              "'DELETE FROM alvo RETURNING x' ",
              "SELECT fn_concede_leitura()", "RESET ROLE",
              "INSERT INTO empresas (emp_001, emp_002, senha_certificado) VALUES (1, 'EMPRESA', 'ZB1:segredo-da-empresa') "
              "ON CONFLICT (emp_001) DO UPDATE SET senha_certificado = EXCLUDED.senha_certificado"})
            TestDatabase::Exec(QString::fromUtf8(sql));
        q.SetConnection(TestDatabase::Connection());
        arquivo = QStringLiteral("/tmp/zunfo-relatorio-%1").arg(QCoreApplication::applicationPid());
        QFile::remove(arquivo);
    }
    void TearDown() override {
        TestDatabase::Exec(QStringLiteral("DROP TABLE IF EXISTS alvo"));
        TestDatabase::Exec(QStringLiteral("DROP FUNCTION IF EXISTS fn_apaga_alvo()"));
        QSqlQuery r(TestDatabase::Connection());
        r.prepare(QStringLiteral("UPDATE empresas SET senha_certificado = ? WHERE emp_001 = 1"));
        r.addBindValue(senhaAntes);
        EXPECT_TRUE(r.exec());
        RelatoriosBanco::TearDown();
    }

    // The run's text for the user: empty when it ran.
    QString abre(const QString& sql, const QList<TParametroCustomizado>& ps = {}) {
        try {
            AbreRelatorioCustomizado(q, sql, ps);
            return QString();
        } catch (const Exception& e) {
            return e.message();
        }
    }
    static QString alvo() {
        QSqlQuery c(TestDatabase::Connection());
        EXPECT_TRUE(c.exec(QStringLiteral("SELECT string_agg(x || ':' || nome, ',' ORDER BY x) FROM alvo")));
        return c.next() ? c.value(0).toString() : QString();
    }

    TestHome home;
    ui::TQueryTela q;
    QVariant senhaAntes;
    QString arquivo;
};

TEST_F(ConsultaUsuario, EveryEscapeIsRefusedOrHarmlessAndNothingChanges) {
    TConfigIni::GravaInteger(QStringLiteral("RELATORIOS"), QStringLiteral("TEMPO_LIMITE_CUSTOMIZADO"), 1);
    const QString vendas = QString::number(somaSql("SELECT count(*) + coalesce(sum(ven_009), 0) FROM venda"), 'f', 4);
    const QList<TParametroCustomizado> p{{QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("T")}};
    struct Caso {
        const char* sql;
        QList<TParametroCustomizado> parametros;
        const char* recusa;  // a part of the text the user reads; nullptr: it runs, harmless
    } casos[] = {
        // what went through before
        {"select 1; commit; delete from alvo where x = 1", {}, "tem 3 comandos"},
        {"end; create table pwned(a int); select 1", {}, "tem 3 comandos"},
        {"select 1 where :p = 'a'; commit; delete from alvo", p, "tem 3 comandos"},
        {"select 1; set statement_timeout = 0; select pg_sleep(4)", {}, "tem 3 comandos"},
        {"copy (select 1) to program 'touch /tmp/zunfo-relatorio'", {}, "começa com \"COPY\""},
        {"select pg_read_file('/etc/hostname')", {}, "não podem usar"},
        {"select senha_certificado from empresas", {}, "não podem usar"},
        {"select certificado from empresas", {}, "não podem usar"},
        {"select * from empresas", {}, "não podem usar"},
        {"select usu_004 from usuarios", {}, "não podem usar"},
        {"select * from chave_segredos", {}, "não podem usar"},
        {"select * from papel_leitura", {}, "não podem usar"},
        // writing from inside a query
        {"select fn_apaga_alvo()", {}, "tentou gravar"},
        {"with d as (delete from alvo returning *) select count(*) from d", {}, "tentou gravar"},
        {"select * from alvo for update", {}, "tentou gravar"},
        {"select nextval(pg_get_serial_sequence('fornecedor', 'id_fornecedor'))", {}, "não podem usar"},
        // the session's settings and role
        {"select set_config('transaction_read_only', 'off', false)", {}, "usa \"set_config\""},
        {"select \"set_config\"('statement_timeout', '0', false), pg_sleep(4)", {}, "usa \"set_config\""},
        {"select pg_catalog.SET_CONFIG('role', 'zunfo', false)", {}, "usa \"set_config\""},
        {"select query_to_xml('delete from alvo', true, true, '')", {}, "usa \"query_to_xml\""},
        {"select U&\"\\0073et_config\"('role', 'zunfo', false)", {}, "escapes Unicode"},
        {"set role zunfo", {}, "começa com \"SET\""},
        {"reset role", {}, "começa com \"RESET\""},
        {"do $$ begin delete from alvo; end $$", {}, "começa com \"DO\""},
        {"truncate alvo", {}, "começa com \"TRUNCATE\""},
        // texts that only look like more statements
        {"select $x$;$x$ ; delete from alvo", {}, "tem 2 comandos"},
        {"select 'a'';delete from alvo;--' as t", {}, nullptr},
        {"select e'\\';delete from alvo;--' as t", {}, nullptr},
        {"select 1 /* ; delete from alvo /* nested */ ; */ as um -- ; delete from alvo", {}, nullptr},
        {"select 1;", {}, nullptr},
        {"select 1 /* never closed ; delete from alvo", {}, "comentário sem fim"},
        {"select 'never closed ; delete from alvo", {}, "sem fim"},
        // the time-out the statement cannot lift
        {"select pg_sleep(4)", {}, "passou do tempo limite de 1 segundo(s)"},
        {"", {}, "está vazia"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        const QString texto = abre(QString::fromUtf8(c.sql), c.parametros);
        if (c.recusa) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.recusa))) << texto.toStdString();
        } else {
            EXPECT_EQ(texto, QString());
        }
        EXPECT_EQ(alvo(), QStringLiteral("1:um,2:dois,3:três"));
    }
    EXPECT_EQ(somaSql("SELECT count(*) FROM pg_tables WHERE tablename = 'pwned'"), 0);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/zunfo-relatorio")));
    EXPECT_EQ(QString::number(somaSql("SELECT count(*) + coalesce(sum(ven_009), 0) FROM venda"), 'f', 4), vendas);
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT senha_certificado FROM empresas WHERE emp_001 = 1")).toString(),
              QStringLiteral("ZB1:segredo-da-empresa"));
    // The screen's query is back on the main connection, which is outside any transaction.
    EXPECT_EQ(q.Connection().connectionName(), TestDatabase::Connection().connectionName());
    EXPECT_EQ(somaSql("SELECT 1"), 1);
}

TEST_F(ConsultaUsuario, AnOrdinaryReportWithParametersStillRunsAsTheReader) {
    EXPECT_EQ(abre(QStringLiteral("select x, nome, current_user as quem from alvo where x >= :minimo and nome <> :fora "
                                  "order by x"),
                   {{QStringLiteral("minimo"), QStringLiteral("2"), QStringLiteral("N")},
                    {QStringLiteral("fora"), QStringLiteral("x' or '1'='1"), QStringLiteral("T")}}),
              QString());
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.Rows()[0].value(0).toInt(), 2);
    EXPECT_EQ(q.Rows()[1].value(1).toString(), QStringLiteral("três"));
    EXPECT_EQ(q.Rows()[0].value(2).toString(), QStringLiteral("zunfo_leitor"));
    // Every row stays once the reader's connection is gone.
    EXPECT_FALSE(QSqlDatabase::connectionNames().join(u',').contains(QLatin1String(TConexaoLeitor::NomeConexao)));
    // A report may read every column of a table with secrets but the secrets.
    EXPECT_EQ(abre(QStringLiteral("select emp_001, emp_002 from empresas where emp_001 = :e"),
                   {{QStringLiteral("e"), QStringLiteral("1"), QStringLiteral("N")}}),
              QString());
    EXPECT_EQ(q.RecordCount(), 1);
}

// Straight on the server as the reader, without the program's checks: the role itself can only
// read, and the read-only transaction cannot be turned off once it has read.
TEST_F(ConsultaUsuario, TheReaderRoleItselfCannotWriteNorBecomeAnother) {
    TConexaoLeitor leitor(TestDatabase::Connection());
    QSqlDatabase db = leitor.Banco();
    QSqlQuery s(db);
    const char* recusadas[] = {
        "delete from alvo",
        "insert into alvo values (9, 'nove')",
        "create table pwned (a int)",
        "set role zunfo",
        "select set_config('role', 'zunfo', false)",
        "select pg_read_file('/etc/hostname')",
        "select senha_certificado from empresas",
        "select * from papel_leitura",
    };
    for (const char* sql : recusadas) EXPECT_FALSE(s.exec(QString::fromLatin1(sql))) << sql;
    // Read only by default; a transaction that read cannot be made read-write.
    ASSERT_TRUE(s.exec(QStringLiteral("begin")));
    ASSERT_TRUE(s.exec(QStringLiteral("select count(*) from alvo")));
    EXPECT_FALSE(s.exec(QStringLiteral("select set_config('transaction_read_only', 'off', true)")));
    s.exec(QStringLiteral("rollback"));
    ASSERT_TRUE(s.exec(QStringLiteral("show default_transaction_read_only")) && s.next());
    EXPECT_EQ(s.value(0).toString(), QStringLiteral("on"));
    ASSERT_TRUE(s.exec(QStringLiteral("select rolsuper from pg_roles where rolname = current_user")) && s.next());
    EXPECT_FALSE(s.value(0).toBool());
    EXPECT_EQ(alvo(), QStringLiteral("1:um,2:dois,3:três"));
    EXPECT_EQ(somaSql("SELECT count(*) FROM pg_tables WHERE tablename = 'pwned'"), 0);
}

// Each company's reports read that company's rows only, whatever the statement names: two
// companies with a sale of the same number, every table with a company column counted as
// each company's reader and as the owner with the company written out; a table an update adds
// later is held alike, and a reader with no company set reads no company's rows.
TEST_F(ConsultaUsuario, EachCompanyReadsOnlyItsOwnRows) {
    for (const char* sql :
         {"INSERT INTO empresas (emp_001, emp_002) VALUES (2, 'SEGUNDA') ON CONFLICT (emp_001) DO NOTHING",
          "INSERT INTO venda (ven_001, emp_001, ven_009) VALUES (990001, 1, 10), (990001, 2, 25), (990002, 2, 5)",
          "SET ROLE zunfo", "CREATE TABLE tabela_nova (id integer PRIMARY KEY, id_empresa integer NOT NULL)",
          "INSERT INTO tabela_nova VALUES (1, 1), (2, 2), (3, 2)", "SELECT fn_concede_leitura()", "RESET ROLE"})
        TestDatabase::Exec(QString::fromUtf8(sql));
    auto tabelas = TabelasDaEmpresa();
    tabelas[QStringLiteral("tabela_nova")] = QStringLiteral("id_empresa");
    for (int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        EntraNaEmpresa(empresa);
        for (const auto& [tabela, coluna] : tabelas) {
            SCOPED_TRACE(tabela.toStdString());
            ASSERT_EQ(abre(QStringLiteral("select count(*), count(*) filter (where %2 <> %3) from %1")
                               .arg(tabela, coluna)
                               .arg(empresa)),
                      QString());
            ASSERT_EQ(q.RecordCount(), 1);
            EXPECT_EQ(q.Rows()[0].value(0).toLongLong(),
                      qint64(somaSql(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = %3").arg(tabela, coluna).arg(empresa))));
            EXPECT_EQ(q.Rows()[0].value(1).toLongLong(), 0);
        }
        // A sum over the sales without naming the company: the company's own, by hand.
        ASSERT_EQ(abre(QStringLiteral("select sum(ven_009) from venda where ven_001 in (990001, 990002)")), QString());
        EXPECT_EQ(qRound64(q.Rows()[0].value(0).toDouble() * 100), empresa == 1 ? 1000 : 3000);
    }
    SaiDaEmpresa();
    {
        TConexaoLeitor leitor(TestDatabase::Connection());
        QSqlQuery s(leitor.Banco());
        ASSERT_TRUE(s.exec(QStringLiteral("select count(*) from venda")) && s.next());
        EXPECT_EQ(s.value(0).toInt(), 0);
    }
    for (const char* sql : {"DROP TABLE tabela_nova", "DELETE FROM venda WHERE ven_001 IN (990001, 990002)",
                            "DELETE FROM empresas WHERE emp_001 = 2 AND emp_002 = 'SEGUNDA'"})
        TestDatabase::Exec(QString::fromUtf8(sql));
}

// A reader that could do more than read is not used.
TEST_F(ConsultaUsuario, AReaderThatCanWriteOrIsMissingIsRefusedBeforeAnythingRuns) {
    TestDatabase::Exec(QStringLiteral("UPDATE papel_leitura SET usuario = 'zunfo' WHERE id = 1"));
    EXPECT_TRUE(abre(QStringLiteral("select 1")).contains(QStringLiteral("pode mais do que ler")));
    TestDatabase::Exec(QStringLiteral("UPDATE papel_leitura SET usuario = 'zunfo_leitor' WHERE id = 1"));
    TestDatabase::Exec(QStringLiteral("CREATE TEMP TABLE guarda AS SELECT * FROM papel_leitura"));
    TestDatabase::Exec(QStringLiteral("DELETE FROM papel_leitura"));
    EXPECT_TRUE(abre(QStringLiteral("select 1")).contains(QStringLiteral("Peça ao administrador")));
    TestDatabase::Exec(QStringLiteral("INSERT INTO papel_leitura SELECT * FROM guarda"));
    EXPECT_EQ(abre(QStringLiteral("select 1")), QString());
}

}  // namespace
}  // namespace zunfo::test

/*
 * Builds the surroundings in which a printing service test runs and puts rows into its tables.
 * SetUp makes the test database the main connection, writes this station's name, empties the
 * printer and queue tables and then creates the data module; TearDown starts with the module and
 * clears the connection name last. The row helpers insert fixed defaults first and then apply the
 * caller's changes as a second UPDATE, so a test states just the columns it cares about.
 */
#include "ServicoFixture.h"

#include "core/uMainDatabase.h"
#include "core/uSessao.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::test {

void ServicoImpressaoTest::SetUp() {
    ZUNFO_REQUIRE_DB();
    db = TestDatabase::Connection();
    SetMainDatabaseName(db.connectionName());
    home = std::make_unique<TestHome>();
    estacao(QString::fromLatin1(kEstacao));
    TestDatabase::Truncate({"impressoras", "fila_impressao"});
    modulo = std::make_unique<Tdm>();
    DadosSessao().iEmp = 1;
}

void ServicoImpressaoTest::TearDown() {
    // gtest runs TearDown even when SetUp stopped early, so without a database there is nothing to
    // undo.
    if (!TestDatabase::Available()) return;
    modulo.reset();
    TestDatabase::Truncate({"impressoras", "fila_impressao"});
    SetMainDatabaseName(QString());
}

void ServicoImpressaoTest::estacao(const QString& nome, const QByteArray& extra) {
    home->Write(QStringLiteral("Config.ini"), "[GERAL]\r\nNOME_COMPUTADOR=" + nome.toUtf8() + "\r\n" + extra);
}

int ServicoImpressaoTest::impressora(int codigo, const QString& nome, const QString& computador, const QString& porta,
                                     const QString& extra) {
    QSqlQuery q(TestDatabase::Connection());
    q.prepare(QStringLiteral("INSERT INTO impressoras (codigo, nome, impressora, porta, computador) VALUES (?, ?, '', ?, ?) "
                             "RETURNING id"));
    q.addBindValue(codigo);
    q.addBindValue(nome);
    q.addBindValue(porta);
    q.addBindValue(computador);
    // A failed insert is recorded and gives 0, and the test goes on.
    if (!q.exec() || !q.next()) {
        ADD_FAILURE() << q.lastError().text().toStdString();
        return 0;
    }
    const int id = q.value(0).toInt();
    // extra is pasted in as SQL, so text values in it bring their own quotes, and column names
    // must be those of the table.
    if (!extra.isEmpty()) TestDatabase::Exec(QStringLiteral("UPDATE impressoras SET %1 WHERE id = %2").arg(extra).arg(id));
    return id;
}

void ServicoImpressaoTest::vendaTeste(int id, const QString& extra) {
    // %1 appears twice: the sale's id also fills ven_029.
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, ven_024, ven_025, ven_026, ven_029, sit_001, "
                                      "ven_004, usu_001_1, ven_023) VALUES (%1, 1, 'M', 10, 0, %1, 8, '2025-08-01 19:30', 8, 'N')")
                           .arg(id));
    if (!extra.isEmpty()) TestDatabase::Exec(QStringLiteral("UPDATE venda SET %1 WHERE ven_001 = %2").arg(extra).arg(id));
}

void ServicoImpressaoTest::itemTeste(int venda, int linha, int produto, int impressora, const QString& extra) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, "
                                      "ite_013, ite_008, ite_011, gar_001, sit_001, data_cadastro) "
                                      "VALUES (1, %1, %2, %3, 1, 10, 10, %4, 'N', 'S', 7, 4, '2025-08-01 19:35')")
                           .arg(venda)
                           .arg(linha)
                           .arg(produto)
                           .arg(impressora));
    if (!extra.isEmpty())
        TestDatabase::Exec(
            QStringLiteral("UPDATE vendaitem SET %1 WHERE ven_001 = %2 AND ite_001 = %3").arg(extra).arg(venda).arg(linha));
}

int ServicoImpressaoTest::contagem(const QString& tabela, const QString& condicao) {
    // Both texts are replaced in one arg call, so a percent sign followed by a digit inside the
    // condition is not taken for a place marker.
    return TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(tabela, condicao)).toInt();
}

QList<DialogRequest> ServicoImpressaoTest::toasts() const {
    QList<DialogRequest> r;
    for (const DialogRequest& d : dialogs.Requests())
        if (d.kind == DialogRequest::Kind::Toast) r << d;
    return r;
}

}  // namespace zunfo::test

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
    if (!q.exec() || !q.next()) {
        ADD_FAILURE() << q.lastError().text().toStdString();
        return 0;
    }
    const int id = q.value(0).toInt();
    if (!extra.isEmpty()) TestDatabase::Exec(QStringLiteral("UPDATE impressoras SET %1 WHERE id = %2").arg(extra).arg(id));
    return id;
}

int ServicoImpressaoTest::contagem(const QString& tabela, const QString& condicao) {
    return TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(tabela, condicao)).toInt();
}

QList<DialogRequest> ServicoImpressaoTest::toasts() const {
    QList<DialogRequest> r;
    for (const DialogRequest& d : dialogs.Requests())
        if (d.kind == DialogRequest::Kind::Toast) r << d;
    return r;
}

}  // namespace zunfo::test

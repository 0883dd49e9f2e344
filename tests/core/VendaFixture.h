#pragma once
// The sale-entry services' tests: the posting fixture plus units, a category, the order-step,
// printer and log tables, and a second connection of its own (another station).
#include "PostagemFixture.h"

#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <string>

class QThread;

namespace zunfo::test {

class VendaTest : public PostagemTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Units 1 "UN", 2 "KG", 3 "GR"; category 1 "GERAL".
    static void cadastrosBasicos();
    // A product of unit 1 and category 1 (PostagemTest::produto), then `extra` as
    // "col = value, ..." of an UPDATE, when given.
    static void produtoCom(const Produto& p, const QString& extra = QString());
    // A plain active line with unit price, size and note.
    static void linhaCom(int venda, int item, int produto, double qtde, double unitario, const QString& extra = QString());
    // A single value, its text as std::string so failures print it readably.
    struct Valor {
        QVariant v;
        std::string toString() const { return v.toString().toStdString(); }
        int toInt() const { return v.toInt(); }
        double toDouble() const { return v.toDouble(); }
    };
    static Valor valor(const QString& sql) { return {TestDatabase::Scalar(sql)}; }

    // Starts the work on a connection of its own in another thread (another station); the
    // caller waits for the thread and frees it. Exceptions must not leave the work.
    static QThread* iniciaEstacao(const QString& nome, std::function<void(QSqlDatabase)> work);
    // The same, waiting for it to end.
    static void emOutraEstacao(const QString& nome, std::function<void(QSqlDatabase)> work);
    // The work on two stations at once ("estacao_a", "estacao_b"), waiting for both.
    static void emDuasEstacoes(const std::function<void(QSqlDatabase)>& work);
    // A connection of the test database opened on the calling thread, under that name.
    static QSqlDatabase abreConexao(const QString& nome);
};

}  // namespace zunfo::test

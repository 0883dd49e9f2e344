#pragma once
// The operator screens' tests of the marketplace side: the test database as the main
// connection, company 1 logged, a program folder of their own, the scripted dialogs, the
// bell's plays recorded and the clock held; rows written with plain SQL.
#include "core/uSessao.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace zunfo::test {

class TelasIntegracaoTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void limpa();
    static void exec(const QString& sql) { TestDatabase::Exec(sql); }
    static QVariant valor(const QString& sql) { return TestDatabase::Scalar(sql); }

    // A product (mat_001 = mat_004 = id) of company 1; `extra` as "col = value, ..." of an UPDATE.
    static void produto(int id, const QString& nome, const QString& extra = QString());
    static void cliente(int id, const QString& nome);
    // A delivery sale of company 1 with its customer; `extra` as for produto.
    static void venda(int id, int cliente, const QString& integracao, const QString& extra = QString());
    static void linha(int venda, int item, int produto, double qtde, double unitario, double total,
                      const QString& extra = QString());
    static void formaPagamento(int id, const QString& nome, bool padrao);

    QSqlDatabase db;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<ScriptedResponder> dialogs;
    std::unique_ptr<FakeClock> relogio;
    QStringList toques;  // the files the bell played

private:
    std::optional<Projeto> m_sessao;
};

}  // namespace zunfo::test

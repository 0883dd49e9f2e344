#pragma once
// The printing service's tests: this station named in Config.ini, the test database as the
// main connection, empty printer and queue tables, the dialogs recorded.
#include "PrintingSupport.h"

#include "core/Exceptions.h"
#include "core/uDm.h"
#include "support/MensagemErro.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QSqlDatabase>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace zunfo::test {

class ServicoImpressaoTest : public ::testing::Test {
protected:
    static constexpr const char* kEstacao = "CAIXA01";

    void SetUp() override;
    void TearDown() override;

    // Names this station in Config.ini, keeping the other lines given.
    void estacao(const QString& nome, const QByteArray& extra = {});
    // Inserts a printer row and returns its id; `colunas` is "col = value, ..." over the defaults.
    static int impressora(int codigo, const QString& nome, const QString& computador, const QString& porta = QString(),
                          const QString& extra = QString());
    // A sale in process of company 1 at table 10 ("M"), changed by `extra` ("col = value, ...").
    static void vendaTeste(int id, const QString& extra = QString());
    // A line of quantity 1 of status 4 asking for print (ite_008 'N', ite_011 'S'), waiter 7,
    // changed by `extra`.
    static void itemTeste(int venda, int linha, int produto, int impressora, const QString& extra = QString());
    static QVariant valor(const QString& sql) { return TestDatabase::Scalar(sql); }
    static int contagem(const QString& tabela, const QString& condicao = QStringLiteral("true"));
    QList<DialogRequest> toasts() const;

    QSqlDatabase db;
    ScriptedResponder dialogs;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<Tdm> modulo;
};

}  // namespace zunfo::test

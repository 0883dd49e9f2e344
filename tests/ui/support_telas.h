#pragma once
// What the screen tests of the base forms stand on: a registration table of their own (with a
// table that references it), the login record of a company and user, a program folder, the
// scripted responder, and a list and an editor derived from the base forms the way every
// registration screen derives them.
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"
#include "ui/uPadraoCons.h"
#include "ui/uPadraoDetalhe.h"

#include <QString>
#include <gtest/gtest.h>

class QLineEdit;

namespace zunfo::test {

// teste_cadastro (tst_001 key per company, tst_002 name, tst_003 price, tst_004 date-time,
// sit_001 status, dat_001_3/usu_001_3 inactivation) and teste_uso, which references it.
class TelaTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Rows 1..n named "ITEM 001" ... of company 1.
    static void linhas(int n, int empresa = 1);
    static void linha(int id, const QString& nome, double preco = 0, int empresa = 1);
    static int contagem(const QString& condicao = QStringLiteral("true"));

    TestHome home;
    ScriptedResponder dialogs;
};

class TfrmDetalheTeste : public ui::TfrmPadraoDetalhe {
    Q_OBJECT
public:
    explicit TfrmDetalheTeste(QWidget* parent = nullptr);
    QLineEdit* edNome;
    QLineEdit* edPreco;
};

class TfrmConsTeste : public ui::TfrmPadraoCons {
    Q_OBJECT
public:
    explicit TfrmConsTeste(QWidget* parent = nullptr);
};

}  // namespace zunfo::test

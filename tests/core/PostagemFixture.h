#pragma once
// A small catalogue and sale builder over the test database for the posting routines'
// tests: products with their sheets, ingredients, add-ons, sales and their lines, shifts and
// customers, written with plain SQL so each test states only what it needs.
#include "core/Exceptions.h"
#include "core/Sistema.Beans.h"
#include "core/uDm.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace zunfo::test {

struct Produto {
    int id;
    QString codigo;
    int mtp = 1;             // 1: sales move its stock
    double estoque = 0;
    double conversao = 1;
    double custoFicha = 0;   // mat_006
    double custo = 0;        // mat_012
    int vinculado = 0;
    double qtdeVinculado = 0;
};

// A sale line's stock exit (or, with tomVendaCancelamento, its return) by user 3, noted
// "VENDA <sale>".
Sistema::Beans::TMovimentacaoItem saida(int produto, double qtde, int idVenda, int item,
                                        Sistema::Beans::TOrigemMovimento origem =
                                            Sistema::Beans::TOrigemMovimento::tomVenda);

class PostagemTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every table the posting routines read or write, emptied between tests.
    static void limpa();

    static void produto(const Produto& p);
    static void ingrediente(int id, double estoque, double custo = 0);
    static void ficha(int produto, const char* tipo, int id, double quantidade);
    static void opcional(int id, double custo);
    static void fichaOpcional(int opcional, const char* tipo, int id, double quantidade);

    static void venda(int id, int situacao = 1, int cliente = 0, const char* canal = "B", int empresa = 1);
    static void linha(int venda, int item, int produto, double qtde, double total = 0, int situacao = 4,
                      int empresa = 1);
    static void pacote(int venda, int item, int codigo, double quantidade, int empresa = 1);
    static void opcionalLinha(int venda, int item, int opcional, double quantidade);

    // A pizza with a technical sheet (two ingredients and a dough product that has its own
    // sheet, one level deeper than the engine expands), a linked box, an add-on with an
    // ingredient and a product; a combo whose package holds a soft drink sold in six-packs;
    // and water, whose stock sales do not move. Sale 1 sells a pizza with the add-on (lines 1),
    // three combos (2) and a water (3).
    static void cardapio();

    static void caixa(int id, int situacao = 4, int empresa = 1);
    static void cliente(int id, double saldo = 0, double limite = 0, bool limiteLigado = false, double credito = 0,
                        const char* nome = "CLIENTE");

    // Stock of every product and ingredient, keyed "P<id>" / "I<id>".
    static std::map<QString, double> estoques();
    static double numero(const QString& sql);
    static int contagem(const QString& tabela, const QString& condicao = QStringLiteral("true"));

    QSqlDatabase db;
    ScriptedResponder dialogs;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<Tdm> modulo;
};

// The message of the zunfo::Exception the work raised, empty when none was.
template <class Work>
QString erroDe(Work work) {
    try {
        work();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

}  // namespace zunfo::test

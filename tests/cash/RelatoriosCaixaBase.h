#pragma once
// What the shift report tests build their sales with: a sale line with its waiter and note.
#include "core/PostagemFixture.h"

#include "support/TestDatabase.h"

namespace zunfo::test {

class RelatoriosCaixaBase : public PostagemTest {
protected:
    static void linhaDe(int venda, int item, int produto, double qtde, double total, int situacao, int garcom,
                        const char* nota = "") {
        linha(venda, item, produto, qtde, total, situacao);
        TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET gar_001 = %3, ite_006 = '%4' WHERE ven_001 = %1 AND "
                                          "ite_001 = %2 AND emp_001 = 1")
                               .arg(venda)
                               .arg(item)
                               .arg(garcom)
                               .arg(QString::fromUtf8(nota)));
    }
};

}  // namespace zunfo::test

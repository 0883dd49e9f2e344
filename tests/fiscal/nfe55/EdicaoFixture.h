#pragma once
// What the editor and linking tests share: a complete set of header fields, item rows made as
// the editor makes them, and closed sales with their lines.
#include "NFeFixture.h"
#include "fiscal/nfe55/uEdicaoNFe.h"
#include "fiscal/nfe55/uItemNFe.h"

namespace zunfo::test {

class EdicaoNFe : public NFeTest {
public:
    void SetUp() override;
    // Every field the header check asks for, the issuer from the station's company.
    TCamposNFe campos();
    // An item row of product `codigo` worth `total` (quantity 1), CST 00 at 18 %.
    QVariantMap itemLinha(const QString& codigo, double total, const QString& idNota = QString());
    // A closed sale with a receipt number; `cupomSat` 0 for none.
    static void venda(int numero, double valor, int cupomSat = 0, const QString& cliente = QString(),
                      const QDateTime& quando = QDateTime::currentDateTime());
    // An active line of the sale.
    static void vendaItem(int venda, int linha, int produto, double qtde, double total, double desconto = 0);
    static void ibpt(const QString& ncm, double federal, double estadual, double municipal);
};

}  // namespace zunfo::test

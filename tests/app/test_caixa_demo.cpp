// The demo's open cash shift, as a new user closes it first: its float is an entry of the
// shift, as an opening at the till writes it, so the closing's balance is what was counted.
#include "support_demo.h"

#include "cash/uCaixaAberturaFechamento.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;

namespace {

using CaixaDemo = EstabelecimentoDemo;

QString entradas(int aCaixa) {
    QSqlQuery q(TestDatabase::Connection());
    q.prepare(QStringLiteral("SELECT string_agg(concat_ws('|', item, tipo_movimento, valor::numeric(18,2), "
                             "coalesce(id_formapgto, 0), coalesce(classificacao, ''), coalesce(antecipado, false)), ';' "
                             "ORDER BY item) FROM caixaitem WHERE id_empresa = 1 AND id_caixa = ?"));
    q.addBindValue(aCaixa);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

TEST_F(CaixaDemo, TheDemoShiftHoldsItsFloatAsAnOpeningAtTheTillWritesIt) {
    const int outroUsuario = TestDatabase::Scalar(QStringLiteral("SELECT min(usu_001) FROM usuarios WHERE usu_001 <> 1")).toInt();
    ASSERT_GT(outroUsuario, 0);
    const int aberto = caixa::TCaixaAberturaFechamento::doAbreCaixa(100, QString(), 1, outroUsuario, QStringLiteral("OUTRA"));
    ASSERT_GT(aberto, 1);
    EXPECT_EQ(entradas(1).toStdString(), "1|E|100.00|0||f");
    EXPECT_EQ(entradas(aberto).toStdString(), "1|E|100.00|0||f");

    caixa::TValoresInformados contado;
    contado.Dinheiro = 100;
    for (int c : {1, aberto}) {
        SCOPED_TRACE(c);
        caixa::TCaixaAberturaFechamento::doFechaCaixa(c, 1, contado, 1);
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT valor_total::numeric(18,2)::text FROM caixa "
                                                      "WHERE id_empresa = 1 AND id_caixa = %1").arg(c))
                      .toString(),
                  QStringLiteral("100.00"));
    }
}

}  // namespace

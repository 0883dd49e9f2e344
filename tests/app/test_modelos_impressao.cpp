// The receipts and bills printed against the demo establishment, in the one program that
// holds every area's templates.
#include "support_demo.h"

#include "cash/uDmCaixa.h"
#include "core/uDm.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "platform/report/uRelatorioDocumento.h"
#include "sales/uFechamentoVenda.h"
#include "sales/uRecibosFechamento.h"
#include "support/ScriptedResponder.h"
#include "support/SegundaEmpresa.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "tables/uContaMesa.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;

namespace {

QStringList textosDe(const Relatorio::TRelatorio& r) {
    QStringList t;
    for (const auto& p : r.Documento().paginas)
        for (const auto& i : p.itens)
            if (i.tipo == Relatorio::TItem::Texto) t << r.Documento().Texto(i);
    return t;
}

class ModelosDemo : public EstabelecimentoDemo {};

// The demo's table 2 (sale 9001): a large pizza 55,00, two soft drinks 6,00 each and a water
// 3,50, 70,50 in all, with an advance of 20,00.
TEST_F(ModelosDemo, TheCheckoutReceiptAndTheBillsPrintTheDemoTable) {
    vendas::TEstadoFechamento e;
    ASSERT_TRUE(vendas::TFechamentoVenda::Carrega(e, 9001, 1)) << dialogs.LastText().toStdString();
    std::unique_ptr<Relatorio::TRelatorio> cupom;
    try {
        cupom = vendas::TRecibosFechamento::PreparaCupom(e);
    } catch (const Exception& ex) {
        FAIL() << ex.message().toStdString();
    }
    const QStringList textos = textosDe(*cupom);
    EXPECT_TRUE(textos.contains(QStringLiteral("* RELATÓRIO PARA SIMPLES CONFERÊNCIA *"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.join('|').contains(QStringLiteral("55,00"))) << textos.join('|').toStdString();
    EXPECT_TRUE(cupom->Pdf().startsWith("%PDF"));

    // The bill the table asks for, on both roll widths.
    TestDatabase::Exec("UPDATE venda SET usu_001_2 = 1 WHERE ven_001 = 9001 AND emp_001 = 1");
    for (const int bobina : {80, 58}) {
        SCOPED_TRACE(bobina);
        Relatorio::TRelatorio conta;
        try {
            const mesas::TConta c = mesas::TContaMesa::doMontaConta(9001, mesas::TConfigConta::Le(QStringLiteral("M")), 0.1);
            mesas::TContaMesa::PreparaRelatorio(c, bobina, conta);
        } catch (const Exception& ex) {
            FAIL() << ex.message().toStdString();
        }
        const QString t = textosDe(conta).join('|');
        EXPECT_TRUE(t.contains(QStringLiteral("70,50"))) << t.toStdString();
        EXPECT_TRUE(conta.Pdf().startsWith("%PDF"));
    }
}

}  // namespace

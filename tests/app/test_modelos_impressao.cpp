// The receipts and bills printed against the demo establishment, in the one program that
// holds every area's templates.
#include "support_demo.h"

#include "cash/uDmCaixa.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "platform/report/uRelatorioDocumento.h"
#include "sales/forms/uPDVFechamento.h"
#include "sales/uFechamentoVenda.h"
#include "sales/uRecibosFechamento.h"
#include "support/ScriptedResponder.h"
#include "support/SegundaEmpresa.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "tables/uContaMesa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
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

// The sale receipt of the demo table 2 prints the cover line, under the item count, only when
// the sale charged a cover: two people at 7,50 are 15,00; none or zero prints no line.
TEST_F(ModelosDemo, TheSaleReceiptPrintsTheCoverLineOnlyWhenTheSaleChargedOne) {
    struct Caso {
        const char* couvert;  // venda.valor_couver as SQL
        const char* linha;    // the value printed, nullptr: no line
    };
    for (const Caso c : {Caso{"NULL", nullptr}, Caso{"0", nullptr}, Caso{"15.00", "15,00"}, Caso{"7.5", "7,50"}}) {
        SCOPED_TRACE(c.couvert);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET valor_couver = %1 WHERE ven_001 = 9001 AND emp_001 = 1").arg(QLatin1String(c.couvert)));
        vendas::TEstadoFechamento e;
        ASSERT_TRUE(vendas::TFechamentoVenda::Carrega(e, 9001, 1)) << dialogs.LastText().toStdString();
        e.sMensagemCouvert = QStringLiteral("Couvert (+):");
        QStringList textos;
        try {
            textos = textosDe(*vendas::TRecibosFechamento::PreparaCupom(e));
        } catch (const Exception& ex) {
            FAIL() << ex.message().toStdString();
        }
        const qsizetype itens = textos.indexOf(QStringLiteral("Qtde. de itens:"));
        const qsizetype couvert = textos.indexOf(QStringLiteral("Couvert (+):"));
        ASSERT_GE(itens, 0) << textos.join('|').toStdString();
        if (!c.linha) {
            EXPECT_EQ(couvert, -1) << textos.join('|').toStdString();
            continue;
        }
        ASSERT_GT(couvert, itens) << textos.join('|').toStdString();
        ASSERT_LT(couvert + 1, textos.size());
        EXPECT_EQ(textos[couvert + 1], QString::fromLatin1(c.linha));
    }
}

// A PDV sale like the demo's counter customer makes: two soft drinks at 6,00 and an X-BURGER
// at 18,90, 30,90 in all, receipt number `numero`.
void vendaPDV(int venda, int numero) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004, dat_001_1, ven_009, "
                                      "ven_029) VALUES (%1, 1, 0, 'P', localtimestamp, localtimestamp, 30.90, %2)")
                           .arg(venda)
                           .arg(numero));
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, "
                                      "sit_001, ite_008, valor_custo) VALUES "
                                      "(1, %1, 1, 104, 2, 6, 12, 4, 'N', 0), (1, %1, 2, 107, 1, 18.9, 18.9, 4, 'N', 0)")
                           .arg(venda));
}

// The PDV's checkout paid in cash with 50,00 and confirmed, the receipt always printed.
void fechaNoPDV(int venda) {
    vendas::TfrmPDVFechamento f(nullptr, venda, false, 0, false);
    f.acoes.IsExisteConexaoInternet = [] { return true; };
    f.acoes.EscolhaFiscal = [] { return std::optional<bool>(false); };
    f.ckImprimirCupom->setChecked(true);
    f.Mostra();
    QComboBox* forma = f.cbFormaPgto[0];
    forma->setCurrentIndex(forma->findData(1));  // the demo's DINHEIRO
    f.edValorPagamento[0]->setText(QStringLiteral("50,00"));
    Q_EMIT f.edValorPagamento[0]->editingFinished();
    f.btConfirma->click();
    EXPECT_EQ(f.Tag, 1);
}

QStringList pdfsEm(const QString& pasta) { return QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }

// The PDV receipt goes through the program's own print path to the demo's printer (code 0 of
// this station, a PDF file in the program folder); what arrived is read back by pdftotext.
// Without any printer the cashier is told what to register and where.
TEST_F(ModelosDemo, ThePdvReceiptPrintsToTheDemoPrinterAndNoPrinterSaysWhatToSet) {
    // The demo's printer file as scripts/run loads it for this station (other tests may have
    // left rows of their own for it).
    TestDatabase::Exec(QStringLiteral("DELETE FROM impressoras WHERE computador = '%1'").arg(NomeComputador()));
    {
        QFile f(QStringLiteral(ZUNFO_SOURCE_DIR "/db/demo/13_impressoras.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        TestDatabase::Exec(QStringLiteral("SET zunfo.terminal = '%1'").arg(NomeComputador()));
        TestDatabase::Exec(QString::fromUtf8(f.readAll()));
        TestDatabase::Exec(QStringLiteral("RESET zunfo.terminal"));
    }
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT impressora FROM impressoras WHERE codigo = 0 AND computador = '%1'")
                                       .arg(NomeComputador()))
                  .toString(),
              QStringLiteral("PDF:Impressoes"));
    vendaPDV(9301, 913);
    ASSERT_NO_FATAL_FAILURE(fechaNoPDV(9301));
    EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 FROM venda WHERE ven_001 = 9301 AND emp_001 = 1").toInt(), 1);
    const QString pasta = home->File(QStringLiteral("Impressoes"));
    const QStringList arquivos = pdfsEm(pasta);
    ASSERT_EQ(arquivos.size(), 1) << dialogs.LastTitle().toStdString() << ": " << dialogs.LastText().toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          pasta + QLatin1Char('/') + arquivos[0], QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // By hand: 2 x 6,00 = 12,00; 1 x 18,90; 30,90 in all; 50,00 in cash leaves 19,10.
    const char* const linhas[] = {
        "\\* RELATÓRIO PARA SIMPLES CONFERÊNCIA \\*",
        "Pedido: 913",
        "REFRIGERANTE LATA\\s+6,00\\s+2x\\s+12,00\\s+350ML",  // the name wraps on the 80 mm roll
        "X-BURGER\\s+18,90\\s+1x\\s+18,90",
        "Sub Total:\\s+30,90",
        "Total:\\s+30,90",
        "DINHEIRO\\s+50,00",
        "Troco\\s+19,10",
        "Operador: ADMINISTRADOR",
    };
    for (const char* l : linhas)
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(l)))) << l << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Vencimento"))) << "no instalment header for a cash sale\n" << texto.toStdString();

    // No printer at all: the sale still closes, nothing is written, the message says what to set.
    TestDatabase::Exec(QStringLiteral("DELETE FROM impressoras WHERE computador = '%1'").arg(NomeComputador()));
    vendaPDV(9302, 914);
    dialogs.Clear();
    ASSERT_NO_FATAL_FAILURE(fechaNoPDV(9302));
    EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 FROM venda WHERE ven_001 = 9302 AND emp_001 = 1").toInt(), 1);
    EXPECT_EQ(pdfsEm(pasta).size(), 1);
    bool avisou = false;
    for (const auto& d : dialogs.Requests())
        avisou = avisou || (d.text.contains(QStringLiteral("Nenhuma impressora informada para o relatório \"Relatório de venda\"")) &&
                            d.text.contains(QStringLiteral("Configurações >> Gerenciamento de Impressoras")) &&
                            d.text.contains(QStringLiteral("o caixa usa o código 0")));
    EXPECT_TRUE(avisou) << dialogs.LastText().toStdString();
}

}  // namespace

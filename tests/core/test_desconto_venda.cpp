/*
 * Checks when a discount needs a supervisor and where the table and tab switches are read from.
 * The discount rules take their settings from the company data in memory and ask through the
 * registered menu screen, which a fake replaces here. The switches come from Config.ini or the XML
 * settings file, which the tests rewrite between calls.
 */
#include "VendaFixture.h"

#include "core/uConfiguracaoXML.h"
#include "core/uDescontoVenda.h"
#include "core/uServicosMenu.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {

// The main window's supervisor confirmation, answered by the test.
class Supervisor : public IMenuTela {
public:
    // Registers itself as the program's menu screen, and the destructor clears that pointer so
    // nothing can call a destroyed object.
    Supervisor() { SetMenuTela(this); }
    ~Supervisor() override { SetMenuTela(nullptr); }
    // Records the request before answering, so refused requests are counted as well. A grant
    // returns user 31, a refusal 0.
    bool PedeConfirmacao(const QString& campo, const QString& titulo, int& id) override {
        pedidos << campo + QStringLiteral(" / ") + titulo;
        id = concede ? 31 : 0;
        return concede;
    }
    void AbreCaixa() override {}
    void EmiteNotificacao(const QString&, const QString&, int) override {}
    void FechaNotificacao() override {}

    bool concede = false;
    QStringList pedidos;
};

class DescontoVenda : public VendaTest {
protected:
    // Sets the company data in memory, so a case can switch the rules without touching a table.
    void empresa(bool controla, int percentual) {
        modulo->FDadosEmpresa.ControlaDesconto = controla;
        modulo->FDadosEmpresa.PercentualDesconto = percentual;
    }
    Supervisor supervisor;
};

}  // namespace

TEST_F(DescontoVenda, OnlyADiscountAboveTheFreePercentageAsksASupervisor) {
    struct Caso {
        bool controla;
        int percentual;
        double total, desconto;
        bool pede;
    };
    // The free percentage is inclusive: 10 of 100 passes at 10 % and 10.01 asks. For 33.33 the
    // limit is 3.333, so 3.33 passes and 3.34 asks. With control off, nothing asks.
    const std::vector<Caso> casos = {
        {true, 10, 100.00, 10.00, false},
        {true, 10, 100.00, 10.01, true},
        {true, 10, 33.33, 3.33, false},
        {true, 10, 33.33, 3.34, true},
        {true, 10, 100.00, 0, false},
        {true, 10, 0, 0, false},       // a discount of 0 never asks, even on a total of 0
        {true, 10, 0, 0.01, true},
        {true, 0, 100.00, 0.01, true},  // controlled with 0 %: every discount asks
        {true, 0, 0, 0, false},
        {false, 10, 50, 5, false},
    };
    supervisor.concede = true;
    QString pedido;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.percentual << "% " << c.desconto << " of " << c.total);
        empresa(c.controla, c.percentual);
        supervisor.pedidos.clear();
        // The first call only judges the percentage; the second repeats that judgement and asks
        // the supervisor if it fails. The size check below therefore expects one request or none.
        EXPECT_EQ(Tdm::IsPorcentagemDescontoPermitido(c.total, c.desconto), !c.pede);
        int usuario = -1;
        EXPECT_TRUE(Tdm::IsDescontoAutorizado(c.total, c.desconto, usuario));
        EXPECT_EQ(supervisor.pedidos.size(), c.pede ? 1 : 0);
        if (c.pede) {
            EXPECT_EQ(usuario, 31);
            // Keeps the text of the last request, so the wording is compared once, after the loop.
            pedido = supervisor.pedidos.value(0);
        }
    }
    EXPECT_EQ(pedido.toStdString(),
              "b_permite_desconto / Para desconto é necessário\r\nUSUÁRIO e SENHA !");

    // Refused: false, and no authorising user.
    empresa(true, 5);
    supervisor.concede = false;
    int usuario = -1;
    EXPECT_FALSE(Tdm::IsDescontoAutorizado(100, 6, usuario));
    // The refusal overwrites the -1, so 0 is what a caller sees when nobody authorised the
    // discount.
    EXPECT_EQ(usuario, 0);
}

TEST_F(DescontoVenda, CompanySwitches) {
    // The general switch needs both conditions, control on and a free percentage of 0: it is off
    // with 15 %, and off again with control disabled.
    empresa(true, 0);
    EXPECT_TRUE(Tdm::IsSolictaSenhaDesconto());
    EXPECT_TRUE(Tdm::IsSolicitaSenhaDescontoGeral());
    EXPECT_EQ(Tdm::ToPorcentagemDesconto(), 0);
    empresa(true, 15);
    EXPECT_FALSE(Tdm::IsSolicitaSenhaDescontoGeral());
    EXPECT_EQ(Tdm::ToPorcentagemDesconto(), 15);
    empresa(false, 0);
    EXPECT_FALSE(Tdm::IsSolictaSenhaDesconto());
    EXPECT_FALSE(Tdm::IsSolicitaSenhaDescontoGeral());
}

TEST_F(DescontoVenda, TableAndTabSwitchesReadTheirOwnSection) {
    // For the first two keys the sections hold opposite values, so reading the wrong one fails.
    // PERMITE_VALOR_ZERADO is absent under COMANDA and must read as off.
    home->Write(QStringLiteral("Config.ini"),
                "[MESA]\r\nSOLICITA_QTDE_PESSOAS=1\r\nEXIGIR_SENHA_AGRUPAMENTO=0\r\nPERMITE_VALOR_ZERADO=1\r\n"
                "EXIGIR_SENHA_TRANSFERENCIA=1\r\n"
                "[COMANDA]\r\nSOLICITA_QTDE_PESSOAS=0\r\nEXIGIR_SENHA_AGRUPAMENTO=1\r\n");
    EXPECT_TRUE(Tdm::IsSolicitaQtdePessoas(QStringLiteral("M")));
    EXPECT_FALSE(Tdm::IsSolicitaQtdePessoas(QStringLiteral("C")));
    EXPECT_FALSE(Tdm::IsSolicitaSenhaAgrupamento(QStringLiteral("M")));
    EXPECT_TRUE(Tdm::IsSolicitaSenhaAgrupamento(QStringLiteral("C")));
    EXPECT_TRUE(Tdm::IsSolicitaSenhaAgrupamento(QStringLiteral("D")));  // any other channel: tabs
    EXPECT_TRUE(Tdm::IsPermiteValorZero(QStringLiteral("M")));
    EXPECT_FALSE(Tdm::IsPermiteValorZero(QStringLiteral("C")));

    // Transfers: tabs from Config.ini, tables from the XML settings file only.
    EXPECT_FALSE(Tdm::IsSolicitaSenhaTransferencia(QStringLiteral("M")));
    // COMANDA has no transfer key yet, so tabs read off. Tables read off although MESA sets the
    // key to 1, because that line is not consulted.
    EXPECT_FALSE(Tdm::IsSolicitaSenhaTransferencia(QStringLiteral("C")));
    home->Write(QStringLiteral("Config.ini"), "[COMANDA]\r\nEXIGIR_SENHA_TRANSFERENCIA=1\r\n");
    // The new value shows at once, so the file must be read again on each call and not cached.
    EXPECT_TRUE(Tdm::IsSolicitaSenhaTransferencia(QStringLiteral("C")));
    EXPECT_FALSE(Tdm::IsSolicitaSenhaTransferencia(QStringLiteral("M")));
    GravaBooleanXML(QStringLiteral("CKEXIGIRSENHATRANSFMESA"), true, TServicosMenu::ArquivoCFG());
    EXPECT_TRUE(Tdm::IsSolicitaSenhaTransferencia(QStringLiteral("M")));
    // A damaged settings file reads as off (the user is told of the file), never raises.
    home->Write(QStringLiteral("CONF/CONFIGURACAO.XML"), "<DATAPACKET><METADATA>");
    // Has to come before the call, because reading the damaged file shows the user a notice. The
    // switch was on a moment ago, so a false result also shows that the old value is not reused.
    dialogs.AllowNotices();
    EXPECT_FALSE(Tdm::IsSolicitaSenhaTransferencia(QStringLiteral("M")));
}

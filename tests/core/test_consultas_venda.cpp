#include "VendaFixture.h"

#include "core/uConsultasVenda.h"
#include "core/uDisplayMicroTerminal.h"
#include "core/uSessao.h"

using namespace zunfo;
using namespace zunfo::test;
using Sistema::Beans::TPagamento;

namespace {

// What the micro-terminal server was asked to show, in order.
class DisplayGravador : public IDisplayMicroTerminal {
public:
    void LimpaDisplay(const QString& ip) override { comandos << QStringLiteral("limpa ") + ip; }
    void EnviaTexto(const QString& ip, const QString& texto) override { comandos << ip + QStringLiteral(": ") + texto; }
    void PulaLinha(const QString& ip) override { comandos << QStringLiteral("linha ") + ip; }
    void PosicionaCursor(const QString& ip, int linha, int coluna) override {
        comandos << QStringLiteral("cursor %1 %2,%3").arg(ip).arg(linha).arg(coluna);
    }
    QStringList comandos;
};

// The card-payment form and the background, recording what they were given.
class FormTEFGravador : public IFormMensagemTEF, public IFundoTela {
public:
    FormTEFGravador() {
        SetFormMensagemTEF(this);
        SetFundoTela(this);
    }
    ~FormTEFGravador() override {
        SetFormMensagemTEF(nullptr);
        SetFundoTela(nullptr);
    }
    bool ExecutaModal() override {
        eventos << QStringLiteral("form %1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(static_cast<int>(fAcao))
                       .arg(fVenda)
                       .arg(fIndice)
                       .arg(fValor)
                       .arg(static_cast<int>(fParcelado))
                       .arg(fFormaPagamento, fDescricao, fCodigoAutorizacao, fTransacaoId);
        if (falha) throw Exception(QStringLiteral("falha no formulário"));
        if (!aprova) return false;
        fResposta = TPagamento::New();
        fResposta->NumeroAutorizacao = QStringLiteral("NSU123");
        return true;
    }
    void MostraFundo() override { eventos << QStringLiteral("fundo visível"); }
    void EscondeFundo() override { eventos << QStringLiteral("fundo oculto"); }

    bool aprova = false;
    bool falha = false;
    QStringList eventos;
};

class ConsultasVenda : public VendaTest {
protected:
    void SetUp() override {
        VendaTest::SetUp();
        if (IsSkipped()) return;
        home->Write(QStringLiteral("Config.ini"), "[GERAL]\r\nNOME_COMPUTADOR=CAIXA01\r\n");
        DadosSessao() = Projeto();
    }
    void TearDown() override {
        DadosSessao() = Projeto();
        modulo->ZOReMTer.Display = nullptr;
        VendaTest::TearDown();
    }
};

}  // namespace

TEST_F(ConsultasVenda, ProductsAndTablesAreFoundOnlyWhenActive) {
    produtoCom({10, "10"}, QStringLiteral("gtin = '7891000100103', b_peso_balanca = true"));
    produtoCom({11, "11"}, QStringLiteral("gtin = '7891000100110', sit_001 = 3"));
    struct Caso {
        const char* codigo;
        bool cadastrado;
    };
    for (const Caso c : {Caso{"10", true}, Caso{"7891000100103", true}, Caso{"11", false}, Caso{"7891000100110", false},
                         Caso{"", false}, Caso{"99", false}, Caso{"' OR ''='", false}}) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(Tdm::IsItemCadastrado(QString::fromLatin1(c.codigo)), c.cadastrado);
    }
    EXPECT_TRUE(Tdm::IsProdutoPesavel(QStringLiteral("10")));
    EXPECT_FALSE(Tdm::IsProdutoPesavel(QStringLiteral("11")));
    EXPECT_FALSE(Tdm::IsProdutoPesavel(QStringLiteral("404")));

    TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_003, sit_001) VALUES (1, 1, 7, 4), (2, 1, 8, 3)");
    EXPECT_TRUE(Tdm::IsMesaExiste(QStringLiteral("7")));
    EXPECT_TRUE(Tdm::IsMesaExiste(QStringLiteral(" 7 ")));
    EXPECT_FALSE(Tdm::IsMesaExiste(QStringLiteral("8")));
    EXPECT_FALSE(Tdm::IsMesaExiste(QStringLiteral("9")));
    EXPECT_FALSE(Tdm::IsMesaExiste(QStringLiteral("7A")));
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

TEST_F(ConsultasVenda, PausedSalesOfThisStationAndTheSaleStatus) {
    venda(1, 13, 0, "B");
    TestDatabase::Exec("UPDATE venda SET terminal_abertura = 'CAIXA02' WHERE ven_001 = 1");
    EXPECT_FALSE(Tdm::IsExisteVendaPausada(QStringLiteral("B")));  // another computer's
    venda(2, 13, 0, "P");
    TestDatabase::Exec("UPDATE venda SET terminal_abertura = 'CAIXA01' WHERE ven_001 = 2");
    EXPECT_FALSE(Tdm::IsExisteVendaPausada(QStringLiteral("B")));
    EXPECT_TRUE(Tdm::IsExisteVendaPausada(QStringLiteral("P")));
    TestDatabase::Exec("UPDATE venda SET sit_001 = 0 WHERE ven_001 = 2");
    EXPECT_FALSE(Tdm::IsExisteVendaPausada(QStringLiteral("P")));

    EXPECT_EQ(Tdm::doRetornaStatusVenda(1), 13);
    EXPECT_EQ(Tdm::doRetornaStatusVenda(404), 0);
    TestDatabase::Exec("ALTER TABLE venda RENAME COLUMN sit_001 TO sit_001_x");
    const QString erro = erroDe([] { Tdm::doRetornaStatusVenda(1); });
    TestDatabase::Exec("ALTER TABLE venda RENAME COLUMN sit_001_x TO sit_001");
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[INSTRUÇÃO SQL] - "))) << erro.toStdString();
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

TEST_F(ConsultasVenda, AFiscalPaymentMethodInTheSalesClosings) {
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, gera_fiscal) VALUES "
                       "(1, 1, 'DINHEIRO', 1, 0), (2, 1, 'CARTAO', 3, 1)");
    TestDatabase::Exec("INSERT INTO encerravenda (enc_001, emp_001, ven_001) VALUES (1, 1, 5), (2, 1, 6)");
    TestDatabase::Exec("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001, id_formapgto) VALUES "
                       "(1, 1, 1, 1), (1, 2, 1, 1), (1, 2, 2, 2)");
    EXPECT_FALSE(Tdm::IsVendaPossuiFormaFiscal(5));
    EXPECT_TRUE(Tdm::IsVendaPossuiFormaFiscal(6));
    EXPECT_FALSE(Tdm::IsVendaPossuiFormaFiscal(7));
    // A database error is shown and answers false.
    dialogs.AllowNotices();
    TestDatabase::Exec("ALTER TABLE formapgto RENAME COLUMN gera_fiscal TO gera_fiscal_x");
    EXPECT_FALSE(Tdm::IsVendaPossuiFormaFiscal(6));
    TestDatabase::Exec("ALTER TABLE formapgto RENAME COLUMN gera_fiscal_x TO gera_fiscal");
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
}

TEST_F(ConsultasVenda, AMicroTerminalIsRefusedWhileNoCashShiftIsOpen) {
    DisplayGravador display;
    modulo->ZOReMTer.Display = &display;
    TClientDataSet& comanda = modulo->cdsComanda;
    for (const char* ip : {"10.0.0.5", "10.0.0.6"}) {
        comanda.Append();
        comanda.FieldByName(QStringLiteral("IP")).SetValue(QString::fromLatin1(ip));
        comanda.FieldByName(QStringLiteral("COMANDA")).SetValue(QStringLiteral("12"));
        comanda.Post();
    }
    DadosSessao().iIDCaixa = 3;
    EXPECT_FALSE(Tdm::IsBloqueiaTerminalCaixaFechado(QStringLiteral("10.0.0.5")));
    EXPECT_TRUE(display.comandos.isEmpty());
    EXPECT_EQ(comanda.RecordCount(), 2);

    DadosSessao().iIDCaixa = 0;
    EXPECT_TRUE(Tdm::IsBloqueiaTerminalCaixaFechado(QStringLiteral("10.0.0.5")));
    EXPECT_EQ(display.comandos, QStringList({"limpa 10.0.0.5", "10.0.0.5: NAO EXISTE CAIXA ABERTO HOJE",
                                             "linha 10.0.0.5", "cursor 10.0.0.5 2,0",
                                             "10.0.0.5: É NECESSÁRIO ABRIR O CAIXA"}));
    ASSERT_EQ(comanda.RecordCount(), 1);
    comanda.First();
    EXPECT_EQ(comanda.FieldByName(QStringLiteral("IP")).AsString(), "10.0.0.6");
    // A terminal without an order row is refused all the same.
    EXPECT_TRUE(Tdm::IsBloqueiaTerminalCaixaFechado(QStringLiteral("10.0.0.9")));
    EXPECT_EQ(comanda.RecordCount(), 1);
}

TEST_F(ConsultasVenda, CardPaymentsComeBackOnlyWhenTheFormApproves) {
    FormTEFGravador form;
    EXPECT_EQ(Tdm::doChamaFormTEFVenda(12, 1, 50.5, QStringLiteral("CRÉDITO"), QStringLiteral("VISA"), true), nullptr);
    EXPECT_EQ(form.eventos,
              QStringList({"fundo visível", "form 1 12 1 50.5 1 CRÉDITO VISA  ", "fundo oculto"}));

    form.eventos.clear();
    form.aprova = true;
    const std::unique_ptr<TPagamento> pago =
        Tdm::doChamaFormTEFVenda(13, 2, 20, QStringLiteral("DÉBITO"), QStringLiteral("ELO"), false);
    ASSERT_NE(pago, nullptr);
    EXPECT_EQ(pago->NumeroAutorizacao, "NSU123");
    EXPECT_EQ(form.eventos.value(1), "form 1 13 2 20 0 DÉBITO ELO  ");
    EXPECT_EQ(form.fResposta, nullptr) << "the caller owns the payment";

    // A refund keeps the sale and card index of the last request.
    form.eventos.clear();
    const std::unique_ptr<TPagamento> estorno = Tdm::doChamaFormTEFReembolso(
        TAcaoTEF::taReembolsoExclusao, QStringLiteral("AUT9"), QStringLiteral("TX77"), QStringLiteral("ESTORNO ELO"), 20);
    ASSERT_NE(estorno, nullptr);
    EXPECT_EQ(form.eventos, QStringList({"fundo visível", "form 2 13 2 20 0 DÉBITO ESTORNO ELO AUT9 TX77", "fundo oculto"}));

    // A form that fails still leaves the background hidden.
    form.eventos.clear();
    form.falha = true;
    EXPECT_EQ(erroDe([] { Tdm::doChamaFormTEFVenda(1, 0, 1, QString(), QString(), false); }), "falha no formulário");
    EXPECT_EQ(form.eventos.last(), "fundo oculto");
}

/*
 * Sets up a checkout whose receipt goes from the station's emitter to a simulator instead of the
 * real service. SetUp starts the simulator, builds the modules and the emitter, registers the
 * emitter and a session provider as global hooks, and then writes the settings and rows a sale
 * needs. TearDown removes the hooks before it destroys the objects behind them, and drops the
 * simulator last.
 */
#pragma once
// A checkout station that issues its NFC-e through the real NFC-e engine to the tax
// authority's simulator: the NFC-e tests' company and products, the main and cash modules, the
// session of user 7 on open shift 1, NFC-e online and printed without asking, every payment
// method active and customer 5 of Curitiba.
#include "NFCeFixture.h"

#include "cash/uDmCaixa.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uPostagemSessao.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "sales/uFechamentoVenda.h"
#include "support/SimuladorSefaz.h"

namespace zunfo::test {

class FechamentoNFCeTest : public NFCeTest {
protected:
    // Reports a connection whatever the network of the machine running the tests, so the online
    // path does not depend on it.
    class EstacaoComInternet : public EstacaoNFCe {
    public:
        bool IsExisteConexaoInternet() override { return true; }
    };

    void SetUp() override {
        NFCeTest::SetUp();
        // A fatal failure or skip in the base only returns from the base's own SetUp, so it has to
        // be checked here before building on it.
        if (HasFatalFailure() || IsSkipped()) return;
        estacao = std::make_unique<EstacaoComInternet>();
        cenarioBalcao();
        configuraAssinatura();
        sefaz = simuladorParana();
        modulo = std::make_unique<Tdm>();
        caixaModulo = std::make_unique<TdmCaixa>();
        emissor = std::make_unique<TEmissorNFCeEstacao>(*estacao);
        // Only a raw pointer is handed over, so the hook must be cleared before emissor is
        // destroyed.
        vendas::DefineEmissorNFCe(emissor.get());
        SetProvedorSessaoPostagem([] { return TSessaoPostagem{1, 7}; });
        DadosSessao().iUsuario = 7;
        DadosSessao().iIDCaixa = 1;
        TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
        TConfigIni::GravaInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0);
        TConfigIni::GravaBoolean(QStringLiteral("EMPRESA"), QStringLiteral("IMPRIME_CUPOM_FISCAL"), true);
        GravaBooleanXML(QStringLiteral("PRE_FECHAMENTODELIVERYCKIMPCUPOM"), true, TServicosMenu::ArquivoCFG());
        TestDatabase::Truncate({"movimentoestoque", "movimentocontacliente", "creceber", "venda_pag_antecipado", "usuarios"});
        TestDatabase::Exec("UPDATE formapgto SET sit_001 = 4");
        TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura) VALUES (1, 1, 4, localtimestamp)");
        TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_012, cep_004, cli_008, cep_003, cidade_desc, "
                           "sit_001) VALUES (5, 1, 'RICARDO ALVES', '41999990000', 'RUA DAS FLORES', '10', 'CENTRO', "
                           "'Curitiba', 4)");
    }
    void TearDown() override {
        vendas::DefineEmissorNFCe(nullptr);
        SetProvedorSessaoPostagem({});
        emissor.reset();
        caixaModulo.reset();
        modulo.reset();
        // The session is global; a fresh value keeps user 7 and shift 1 out of the next test.
        DadosSessao() = Projeto();
        NFCeTest::TearDown();
        sefaz.reset();
    }

    std::unique_ptr<TSimuladorSefaz> sefaz;
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TdmCaixa> caixaModulo;
    std::unique_ptr<TEmissorNFCeEstacao> emissor;
};

}  // namespace zunfo::test

#pragma once
// Rows the chart and customer-analysis tests add to the month of sales.
#include "RelatoriosBanco.h"
#include "core/uSessao.h"
#include "reports/forms/uRelatoriosGradeForms.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "ui/ModalDriver.h"

namespace zunfo::test {

// Rows a test adds to the month (company 1):
//   1600 table sale of JOÃO, finished with no cash entry: a pizza and a MASSA PRONTA (only here)
//   1601 delivery with fee of JOÃO by the courier CAIO, paid half in register 3 and half in 4
//   1602 Tavlio delivery of JOÃO on the 22nd; 1603 WABIZ delivery of "BAR 100% _VIP"
//   1604 delivery of a customer without name
// The pizza lines cost 40 % of their total.
inline void SemeiaExtrasGraficos() {
    TestDatabase::Exec("update clientes set cli_012 = '11987654321', cep_004 = 'RUA DAS FLORES', cli_008 = '100' "
                       "where cli_001 = 2 and emp_001 = 1");
    TestDatabase::Exec("update clientes set cli_012 = '12345', cep_004 = 'AV BRASIL', cli_008 = '7' "
                       "where cli_001 = 3 and emp_001 = 1");
    TestDatabase::Exec("insert into clientes (cli_001, emp_001, cli_002, cep_003, cli_012) values "
                       "(5, 1, 'BAR 100% _VIP', 'VILA NOVA', '1130303030'), (6, 1, '', 'CENTRO', '1140404040')");
    TestDatabase::Exec(
        "insert into venda (ven_001, emp_001, sit_001, ven_004, ven_008, ven_009, ven_024, cli_001, b_taxa_entrega, "
        "id_entregador, integracao, id_caixa_abertura, nro_pessoas) values "
        "(1600, 1, 1, '2026-05-16 13:00', 2.00, 37.00, 'M', 2, false, null, null, 4, 2), "
        "(1601, 1, 1, '2026-05-17 20:30', 5.00, 69.00, 'D', 2, true, 9, null, 4, 1), "
        "(1602, 1, 1, '2026-05-22 19:00', 0, 40.00, 'D', 2, false, null, 'TAVLIO', 4, 1), "
        "(1603, 1, 1, '2026-05-14 18:00', 0, 25.00, 'D', 5, true, null, 'WABIZ', 3, 1), "
        "(1604, 1, 1, '2026-05-14 18:30', 0, 15.00, 'D', 6, false, null, null, 3, 1)");
    TestDatabase::Exec(
        "insert into vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, gar_001) values "
        "(1, 1600, 1, 1, 1, 30, 30, 4, 8), (1, 1600, 2, 6, 1, 5, 5, 4, 8), "
        "(1, 1601, 1, 1, 2, 30, 60, 4, 7), (1, 1601, 2, 7, 1, 4, 4, 4, 7), "
        "(1, 1602, 1, 2, 1, 40, 40, 4, 7), (1, 1603, 1, 2, 1, 25, 25, 4, 7), (1, 1604, 1, 2, 1, 15, 15, 4, 7)");
    TestDatabase::Exec("update vendaitem set valor_custo = ite_005 * 0.4 where emp_001 = 1 and mat_001 = 1");
    TestDatabase::Exec(
        "insert into caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao, id_formapgto, "
        "id_venda) values (1, 3, 950, 'E', 34.50, '2026-05-17 21:00', 'V', 91, 1601), "
        "(1, 4, 950, 'E', 34.50, '2026-05-17 21:00', 'V', 92, 1601), (1, 4, 951, 'E', 40, '2026-05-22 19:40', 'V', 91, 1602), "
        "(1, 3, 951, 'E', 25, '2026-05-14 18:40', 'V', 92, 1603), (1, 3, 952, 'E', 15, '2026-05-14 19:00', 'V', 91, 1604)");
}

// The month with those rows, company 1 logged in, notices let through; the report outputs put
// back after each test.
class RelatoriosGraficos : public RelatoriosDoMes {
protected:
    void SetUp() override {
        RelatoriosDoMes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SemeiaExtrasGraficos();
        DadosSessao().iEmp = 1;
        dialogs.AllowNotices();
    }
    void TearDown() override {
        reports::TSaidasGrade::SetSaida(nullptr);
        reports::TSaidasGrade::SetEscolhaArquivo(nullptr);
        CloseTopLevels();
        RelatoriosDoMes::TearDown();
    }
    ScriptedResponder dialogs;
};

}  // namespace zunfo::test

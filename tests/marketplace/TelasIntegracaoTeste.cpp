/*
 * Prepares the process state that the operator screens read, and writes their rows with plain SQL.
 * SetUp replaces the main connection, program folder, dialogs, clock, session and sound player,
 * then empties the tables; TearDown puts the session back and releases the rest. The row helpers
 * fill fixed defaults first and apply the caller's extra columns in a second UPDATE, so a test
 * states only what differs.
 */
#include "TelasIntegracaoTeste.h"

#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "platform/uTocadorSom.h"

namespace zunfo::test {

void TelasIntegracaoTeste::SetUp() {
    ZUNFO_REQUIRE_DB();
    db = TestDatabase::Connection();
    SetMainDatabaseName(db.connectionName());
    home = std::make_unique<TestHome>();
    Paths::Reset();
    dialogs = std::make_unique<ScriptedResponder>();
    relogio = std::make_unique<FakeClock>(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
    // The whole session is copied before company and user are overwritten; TearDown restores it
    // only if SetUp got this far.
    m_sessao = DadosSessao();
    DadosSessao().iEmp = 1;
    DadosSessao().iUsuario = 3;
    TTocadorSom::SetTocador([this](const QString& arquivo) {
        toques << arquivo;
        return true;
    });
    limpa();
}

void TelasIntegracaoTeste::TearDown() {
    // The player's lambda writes to toques, so it is removed while the fixture still exists.
    TTocadorSom::SetTocador({});
    if (m_sessao) DadosSessao() = *std::exchange(m_sessao, std::nullopt);
    if (TestDatabase::Available()) limpa();
    relogio.reset();
    dialogs.reset();
    home.reset();
    Paths::Reset();
    SetMainDatabaseName(QString());
}

void TelasIntegracaoTeste::limpa() {
    // A table that these tests start writing to must be added here, or its rows last into the next
    // test.
    TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote", "venda_pag_antecipado",
                            "clientes", "materiais", "opcional", "formapgto", "caixa", "agendamento", "agendamento_item",
                            "agendamento_opcional", "agendamento_pagamento", "integracao_erro",
                            "integracao_forma_pagamento", "integracao_pausa_programada",
                            "integracao_motivo_cancelamento"});
}

void TelasIntegracaoTeste::produto(int id, const QString& nome, const QString& extra) {
    // The id fills both columns: produto(10, ...) writes mat_001 10 and mat_004 '10'.
    exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004) VALUES (%1, 1, '%2', '%1')")
             .arg(id)
             .arg(nome));
    if (!extra.isEmpty()) exec(QStringLiteral("UPDATE materiais SET %1 WHERE mat_001 = %2").arg(extra).arg(id));
}

void TelasIntegracaoTeste::cliente(int id, const QString& nome) {
    exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_012, cep_004, cli_008, cep_003, cidade_desc) "
                        "VALUES (%1, 1, '%2', '1133334444', 'RUA DAS FLORES', '120', 'CENTRO', 'CAMPINAS')")
             .arg(id)
             .arg(nome));
}

void TelasIntegracaoTeste::venda(int id, int cli, const QString& integracao, const QString& extra) {
    // Sale 7 gets referencia 'ref-7' and referencia_curta '7'. Its time, 11:40, is twenty minutes
    // before the clock held by SetUp.
    exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, cli_001, sit_001, ven_004, ven_024, integracao, "
                        "referencia, referencia_curta) VALUES (%1, 1, %2, 8, '2026-01-15 11:40', 'D', '%3', "
                        "'ref-%1', '%1')")
             .arg(id)
             .arg(cli)
             .arg(integracao));
    // Being a later UPDATE, extra can also override a default, as when a test moves sit_001 from 8
    // to 10.
    if (!extra.isEmpty()) exec(QStringLiteral("UPDATE venda SET %1 WHERE ven_001 = %2").arg(extra).arg(id));
}

void TelasIntegracaoTeste::linha(int v, int item, int prod, double qtde, double unitario, double total,
                                 const QString& extra) {
    // Four fixed decimals keep the amounts exact in the SQL: 42 becomes 42.0000, while the default
    // format would turn 1234567.5 into 1.23457e+06. The total is stored as given, not computed
    // from quantity and price.
    exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005) "
                        "VALUES (1, %1, %2, %3, %4, %5, %6)")
             .arg(v)
             .arg(item)
             .arg(prod)
             .arg(qtde, 0, 'f', 4)
             .arg(unitario, 0, 'f', 4)
             .arg(total, 0, 'f', 4));
    if (!extra.isEmpty())
        exec(QStringLiteral("UPDATE vendaitem SET %1 WHERE ven_001 = %2 AND ite_001 = %3").arg(extra).arg(v).arg(item));
}

void TelasIntegracaoTeste::formaPagamento(int id, const QString& nome, bool padrao) {
    exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, forma_padrao) VALUES "
                        "(%1, 1, '%2', 1, %3)")
             .arg(id)
             .arg(nome)
             .arg(padrao ? QStringLiteral("true") : QStringLiteral("false")));
}

}  // namespace zunfo::test

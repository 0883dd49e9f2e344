/*
 * Prepares the database and the session for delivery tests and offers helpers that insert one row
 * each, plus one that reads columns back. SetUp builds on the base fixture, empties further tables
 * and logs in an operator with delivery rights; TearDown undoes the session and the reason dialog.
 * The session and the dialog hook are shared by the whole process, so both must be reset after
 * each test.
 */
#include "DeliveryFixture.h"

#include "core/uCancelaVenda.h"
#include "support/TestDatabase.h"

namespace zunfo::test {

void DeliveryTest::SetUp() {
    PostagemTest::SetUp();
    // A fatal failure or a skip in the base only leaves the base's own SetUp, so it has to be
    // checked here before the database is touched.
    if (HasFatalFailure() || IsSkipped()) return;
    TestDatabase::Truncate({"usuarios", "formapgto", "venda_pag_antecipado", "agendamento", "agendamento_item", "bairro"});
    // Starts from a blank session, so that nothing set by an earlier test remains under the values
    // below.
    DadosSessao() = Projeto();
    DadosSessao().iEmp = 1;
    DadosSessao().iUsuario = 7;
    DadosSessao().sUsuario = QStringLiteral("OPERADOR");
    DadosSessao().iIDCaixa = 1;
    DadosSessao().bAcessoVendaDelivery = true;
    DadosSessao().bCancelamentoDelivery = true;
    // Stands in for the dialog that asks for a reason. It reads justificativa at the moment of the
    // call, so a test may change it halfway: empty text answers 2, other text answers 1.
    SetFormJustificativa([this](const QString&, bool) {
        TRespostaJustificativa r;
        r.ModalResult = justificativa.isEmpty() ? 2 : 1;
        r.Motivo = justificativa;
        return r;
    });
}

void DeliveryTest::TearDown() {
    // The hook points at this fixture and must be gone before the fixture is destroyed.
    SetFormJustificativa({});
    DadosSessao() = Projeto();
    PostagemTest::TearDown();
}

// The time is taken from the database clock, minutos ago, and ven_029 is id plus 100: order 5 with
// 30 minutes gets 105 and is half an hour old. An empty integracao is stored as NULL.
void DeliveryTest::pedido(int id, int situacao, int cliente, bool entrega, const QString& integracao, int minutos,
                          int empresa, double total) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, cli_001, ven_024, ven_029, ven_004, "
                                      "ven_009, b_taxa_entrega, integracao) VALUES (%1, %2, %3, %4, 'D', %1 + 100, "
                                      "localtimestamp - interval '%5 minutes', %6, %7, %8)")
                           .arg(id)
                           .arg(empresa)
                           .arg(situacao)
                           .arg(cliente)
                           .arg(minutos)
                           .arg(total)
                           .arg(entrega ? QStringLiteral("true") : QStringLiteral("false"))
                           .arg(integracao.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + integracao + QLatin1Char('\'')));
}

// Every client gets the same address and the same blocking note, even when bloqueio is 0. Name and
// phone go in through one arg call, so a percent sign in the name is not taken for the phone's
// place.
void DeliveryTest::clienteDelivery(int id, const QString& nome, const QString& fone, int bloqueio, int situacao,
                                   int empresa) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_012, cep_004, cli_008, cep_003, "
                                      "cidade_desc, bloqueio_delivery, sit_001, obs_bloqueio) VALUES (%1, %2, '%3', '%4', "
                                      "'RUA DAS FLORES', '10', 'CENTRO', 'SAO PAULO', %5, %6, 'NAO PAGOU')")
                           .arg(id)
                           .arg(empresa)
                           .arg(nome, fone)
                           .arg(bloqueio)
                           .arg(situacao));
}

// An active courier gets status 4, an inactive one 3; both carry the courier flag.
void DeliveryTest::entregador(int id, const QString& nome, bool ativo) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, sit_001, b_funcao_entregador) "
                                      "VALUES (%1, '%2', %3, true)")
                           .arg(id)
                           .arg(nome)
                           .arg(ativo ? 4 : 3));
}

// Belongs to company 1. An empty ifood becomes NULL, not empty text.
void DeliveryTest::formaPagamento(int id, const QString& nome, const QString& ifood, bool padrao) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, ifood, forma_padrao) "
                                      "VALUES (%1, 1, '%2', 1, %3, %4)")
                           .arg(id)
                           .arg(nome)
                           .arg(ifood.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + ifood + QLatin1Char('\''))
                           .arg(padrao ? QStringLiteral("true") : QStringLiteral("false")));
}

// Always for company 1, so the order should be created with that company too. Unlike ifood above,
// an empty description is stored as empty text.
void DeliveryTest::pagamento(int venda, int forma, double valor, const QString& descricaoIntegracao) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor, "
                                      "descricao_integracao) VALUES (%1, 1, %2, %3, '%4')")
                           .arg(venda)
                           .arg(forma)
                           .arg(valor)
                           .arg(descricaoIntegracao));
}

// colunas is SQL text and may list several columns. concat_ws leaves out NULLs together with their
// separator: with the values 4, NULL and 7 the result is 4|7.
QString DeliveryTest::campo(int venda, const char* colunas, int empresa) {
    return TestDatabase::Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM venda WHERE ven_001 = %2 AND emp_001 = %3")
                                    .arg(QString::fromLatin1(colunas))
                                    .arg(venda)
                                    .arg(empresa))
        .toString();
}

}  // namespace zunfo::test

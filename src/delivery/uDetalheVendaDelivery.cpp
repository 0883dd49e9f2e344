/*
 * Creates, opens, alters, totals, closes and undoes one order of the logged company, and reads its
 * lines and the customer's past orders. The order's head and its customer live in m_venda and
 * m_cliente, and head changes reach the database through Post, while the lines are read from the
 * database whenever they are needed. NovoRegistro or doAbre fills that state, and doEditar locks
 * an existing order and copies its rows before they are altered. doConfirma, doGravaParcial,
 * doCancela or doFechaSemConfirmar then ends the edit, clears the flags and frees the lock.
 */
#include "delivery/uDetalheVendaDelivery.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "delivery/uSqlDelivery.h"
#include "core/uContaCliente.h"
#include "core/uDataSet.h"
#include "core/uDm.h"
#include "core/uEtapasVenda.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uNumeracaoVenda.h"
#include "core/uSessao.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QVariant>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;

namespace {

// Rows as JSON text, so every value (timestamps to the microsecond included) comes back as it was.
std::vector<QString> copia(QSqlDatabase db, const QString& tabela, const QString& condicao, const QVariantList& valores) {
    // The table name passes through IdentificadorSQL, but the condition enters the statement as
    // written. It must therefore be fixed text with its values as placeholders; it may also carry
    // the ORDER BY.
    std::vector<QString> r;
    QSqlQuery q = ExecutaDelivery(db, QStringLiteral("SELECT to_jsonb(t)::text FROM %1 t WHERE %2")
                                          .arg(IdentificadorSQL(tabela), condicao), valores);
    while (q.next()) r.push_back(q.value(0).toString());
    return r;
}

// The table's own row type turns the JSON back into columns, so a column added to the table later
// needs no change here. Ids return with their old values instead of new ones.
void reinsere(QSqlDatabase db, const QString& tabela, const QString& linha) {
    ExecutaDelivery(db, QStringLiteral("INSERT INTO %1 SELECT * FROM jsonb_populate_record(NULL::%1, CAST(? AS jsonb))")
                            .arg(IdentificadorSQL(tabela)), {linha});
}

// doAbre reads these columns by position, so a column added or moved here has to be moved there
// too. Missing references come as 0, which Post turns back into NULL.
const QString kSqlVenda = QStringLiteral(
    "SELECT v.ven_001, v.emp_001, COALESCE(v.ven_029, 0), COALESCE(v.cli_001, 0), v.dat_001_1, v.ven_024, "
    "COALESCE(v.ven_002, 0), COALESCE(v.ven_007, 0), COALESCE(v.ven_008, 0), COALESCE(v.ven_009, 0), v.sit_001, "
    "COALESCE(v.usu_001_1, 0), fn_situacoes(v.sit_001), COALESCE(v.id_caixa_abertura, 0), "
    "COALESCE(v.cpf_cliente, ''), COALESCE(v.ven_027, ''), COALESCE(v.b_taxa_entrega, false), "
    "COALESCE(v.terminal_abertura, ''), COALESCE(NULLIF(v.integracao, ''), 'ZUNFO'), COALESCE(v.contador_pedido, 0) "
    "FROM venda v WHERE v.ven_001 = ? AND v.emp_001 = ?");

// The edit lock: a session lock of its own per order, so the lines can still be written
// through the shared line routine (which locks the order row) while the order is altered.
const QString kChaveEdicao = QStringLiteral("hashtext('venda_edicao_delivery:' || ?::text), ?");

}  // namespace

// The discount is measured on items plus fee, the same base AplicaDescontoPercentual uses: items
// 45, fee 5 and discount 10 give 20. An empty base gives 0 and avoids the division.
double TVendaDelivery::desconto_percent() const {
    const double base = total_itens + acrescimo;
    return base > 0 ? desconto * 100.0 / base : 0.0;
}

// The edit lock belongs to the database session, so it has to be taken and released on this one
// connection.
TDetalheVendaDelivery::TDetalheVendaDelivery(QSqlDatabase db) : m_db(db.isValid() ? db : MainDatabase()) {}

// A lock still held is released here. An exception leaving a destructor would end the program, so
// a failed release is dropped.
TDetalheVendaDelivery::~TDetalheVendaDelivery() {
    try {
        doLiberaEdicao();
    } catch (...) {
    }
}

// Returns only when the user has an open shift. Otherwise the message is shown here and EAbort
// stops the caller's operation.
void TDetalheVendaDelivery::VerificaCaixa() {
    if (DadosSessao().iIDCaixa != 0) return;
    TDialog::Danger(QStringLiteral("ALERTA"),
                    QStringLiteral("Não existe caixa aberto para o usuário ") + DadosSessao().sUsuario + QStringLiteral(" !"));
    throw EAbort();
}

// Searches by id and logged company. When nothing is found it returns false and leaves the order
// loaded before untouched. It takes no lock; altering the order needs doEditar afterwards.
bool TDetalheVendaDelivery::doAbre(int aIdVenda) {
    QSqlQuery q = ExecutaDelivery(m_db, kSqlVenda, {aIdVenda, DadosSessao().iEmp});
    if (!q.next()) return false;
    TVendaDelivery v;
    v.ven_001 = q.value(0).toInt();
    v.emp_001 = q.value(1).toInt();
    v.nro_venda = q.value(2).toInt();
    v.id_cliente = q.value(3).toInt();
    v.data_cadastro = q.value(4).toDateTime();
    v.tipo_venda = q.value(5).toString();
    v.venda_orcamento = q.value(6).toInt();
    v.desconto = q.value(7).toDouble();
    v.acrescimo = q.value(8).toDouble();
    v.total_venda = q.value(9).toDouble();
    v.sit_001 = q.value(10).toInt();
    v.usu_001_1 = q.value(11).toInt();
    v.status_desc = q.value(12).toString();
    v.id_caixa_abertura = q.value(13).toInt();
    v.cpf_cliente = q.value(14).toString();
    v.observacao = q.value(15).toString();
    v.b_taxa_entrega = q.value(16).toBool();
    v.terminal_abertura = q.value(17).toString();
    v.integracao = q.value(18).toString();
    v.contador_pedido = q.value(19).toInt();
    m_venda = v;
    // The item total comes from the database function, not from the stored ven_009, which also
    // holds fee and discount.
    m_venda.total_itens = ValorDelivery(m_db, QStringLiteral("SELECT COALESCE(fn_total_itens_venda(?, ?), 0)"), {v.ven_001, v.emp_001}).toDouble();
    carregaCliente(v.id_cliente);
    return true;
}

// Writes the bare order in state 0, without lines. It reads the fee from m_venda and the CPF from
// m_cliente, so NovoRegistro must prepare both first. With no items yet, the order total is simply
// the fee, which is why acrescimo is bound twice.
int TDetalheVendaDelivery::insere(int aIdCliente, const QString& aTipo, bool aEntrega) {
    const int empresa = DadosSessao().iEmp;
    const int porCanal = IsDmCriado() ? dm().FDadosEmpresa.NumeroPedidoPorCanal : 0;
    // Reserving the numbers and inserting the row share one transaction, so both take effect
    // together at the Commit.
    TTransacao t(m_db);
    const TNumerosNovaVenda n = TNumeracaoVenda::doReservaNumerosNovaVenda(empresa, aTipo, false, porCanal, m_db);
    ExecutaDelivery(m_db,
            QStringLiteral("INSERT INTO venda (ven_001, ven_004, emp_001, ven_002, cli_001, sit_001, ven_023, "
                           "b_taxa_entrega, usu_001_1, dat_001_1, ven_009, ven_024, ven_008, id_caixa_abertura, ven_027, "
                           "cpf_cliente, ven_029, terminal_abertura) VALUES (?, localtimestamp, ?, 0, ?, 0, 'N', ?, ?, "
                           "localtimestamp, ?, ?, ?, ?, NULL, ?, ?, ?)"),
            {n.IdVenda, empresa, aIdCliente ? QVariant(aIdCliente) : QVariant(QMetaType(QMetaType::Int)), aEntrega,
             DadosSessao().iUsuario, m_venda.acrescimo, aTipo, m_venda.acrescimo,
             DadosSessao().iIDCaixa ? QVariant(DadosSessao().iIDCaixa) : QVariant(QMetaType(QMetaType::Int)),
             m_cliente.cli_004.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(m_cliente.cli_004),
             n.NumeroSenha, NomeComputador()});
    t.Commit();
    return n.IdVenda;
}

// Starts a new order and leaves it loaded and in edit. A blank type becomes "B". The fee is worked
// out before the insert, which stores it, and doAbre then replaces m_venda with what the database
// really holds.
int TDetalheVendaDelivery::NovoRegistro(int aIdCliente, const QString& aTipoVenda, bool aEntrega) {
    const QString tipo = aTipoVenda.trimmed().isEmpty() ? QStringLiteral("B") : aTipoVenda.trimmed().toUpper();
    m_venda = {};
    carregaCliente(aIdCliente);
    bool entrega = aEntrega;
    // The customer's restriction overrides the caller's choice: 1 forces a delivery, 2 forces a
    // pick-up.
    if (m_cliente.bloqueio_delivery == 1) entrega = true;
    else if (m_cliente.bloqueio_delivery == 2) entrega = false;
    m_venda.acrescimo = entrega && IsClienteCarregado() ? m_cliente.taxa_delivery : 0.0;
    const int cliente = IsClienteCarregado() ? m_cliente.id_cliente : 0;
    int id = 0;
    try {
        id = insere(cliente, tipo, entrega);
    } catch (const EDatabaseError& e) {
        // An order id that is already taken shows up as a violation of the primary key. insere is
        // then called once more and reserves fresh numbers; a second failure, or any other error,
        // goes to the caller.
        if (!e.message().toUpper().contains(QLatin1String("PK_VENDA"))) throw;
        id = insere(cliente, tipo, entrega);
    }
    doAbre(id);
    m_novo = true;
    m_editando = true;
    return id;
}

// Locks the order, then copies its rows, in that order, so the copies show the order as it was
// once this station held it. Without a loaded order nothing happens.
void TDetalheVendaDelivery::doEditar() {
    if (!m_venda.ven_001) return;
    // Session advisory locks are counted: taking the lock twice would need two releases. A
    // repeated call therefore only renews the copies.
    if (!m_travado) {
        TTransacao t(m_db);
        // The limit lasts for this transaction only. It keeps pg_advisory_lock from waiting for
        // another station: after a millisecond the statement fails and the error reaches the
        // caller.
        ExecutaDelivery(m_db, QStringLiteral("SELECT set_config('lock_timeout', '1ms', true)"));
        // NOWAIT fails at once when another session holds the row. This row lock ends at the
        // Commit below, while the advisory lock taken next outlives it.
        ExecutaDelivery(m_db, QStringLiteral("SELECT ven_001 FROM venda WHERE ven_001 = ? AND emp_001 = ? FOR UPDATE NOWAIT"),
                {m_venda.ven_001, m_venda.emp_001});
        ExecutaDelivery(m_db, QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kChaveEdicao), {m_venda.emp_001, m_venda.ven_001});
        t.Commit();
        m_travado = true;
    }
    const QVariantList chave{m_venda.ven_001, m_venda.emp_001};
    m_itens = copia(m_db, QStringLiteral("vendaitem"), QStringLiteral("ven_001 = ? AND emp_001 = ? ORDER BY ite_001"), chave);
    // Add-ons stored without a company count as belonging to this order's company. The deletes in
    // restauraCopias use the same condition; if the two differed, rows would be lost or inserted
    // twice.
    m_opcionais = copia(m_db, QStringLiteral("vendaitemopcional"),
                        QStringLiteral("id_venda = ? AND COALESCE(id_empresa, ?) = ? ORDER BY id"),
                        {m_venda.ven_001, m_venda.emp_001, m_venda.emp_001});
    m_pacotes = copia(m_db, QStringLiteral("vendaitem_pacote"), QStringLiteral("id_venda = ? AND id_empresa = ? ORDER BY id"),
                      chave);
    const auto v = copia(m_db, QStringLiteral("venda"), QStringLiteral("ven_001 = ? AND emp_001 = ?"), chave);
    m_copiaVenda = v.empty() ? QString() : v.front();
    m_editando = true;
}

// The key is built from m_venda, so the locked order must still be the loaded one when this runs.
// The flag is cleared first, so a release that fails is not tried again by the destructor.
void TDetalheVendaDelivery::doLiberaEdicao() {
    if (!m_travado) return;
    m_travado = false;
    ExecutaDelivery(m_db, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kChaveEdicao), {m_venda.emp_001, m_venda.ven_001});
}

// Clears the customer first, so an id of 0 or one not found leaves an empty record and never the
// previous customer's data.
void TDetalheVendaDelivery::carregaCliente(int aIdCliente) {
    m_cliente = {};
    if (aIdCliente <= 0) return;
    // The sale number is the finished orders plus one, the purchase now being made: nine finished
    // orders give 10. The fee is the district's, then the company's default, then 0. A district
    // fee of 0 is a value and wins over the default; only a missing one falls through.
    QSqlQuery q = ExecutaDelivery(
        m_db,
        QStringLiteral(
            "SELECT c.cli_001, c.emp_001, c.cli_002, c.cli_012, c.cli_013, c.celular1, c.celular2, c.cli_014, c.cep_004, "
            "c.cli_008, c.cli_009, c.cep_003, c.cidade_desc, c.cep_002, c.cli_007, COALESCE(c.pontos_atuais, 0), "
            "(SELECT count(*) FROM venda v WHERE v.cli_001 = c.cli_001 AND v.emp_001 = c.emp_001 AND v.sit_001 = 1) + 1, "
            "COALESCE(b.bai_003, e.taxadeliverypadrao, 0), COALESCE(c.cli_004, ''), COALESCE(c.bloqueio_delivery, 0) "
            "FROM clientes c LEFT JOIN bairro b ON b.bai_001 = c.bai_001 AND b.emp_001 = c.emp_001 "
            "LEFT JOIN empresas e ON e.emp_001 = c.emp_001 WHERE c.cli_001 = ? AND c.emp_001 = ?"),
        {aIdCliente, DadosSessao().iEmp});
    if (!q.next()) return;
    TClienteDelivery& c = m_cliente;
    c.id_cliente = q.value(0).toInt();
    c.id_empresa = q.value(1).toInt();
    c.nome = q.value(2).toString();
    c.telefone1 = q.value(3).toString();
    c.telefone2 = q.value(4).toString();
    c.celular1 = q.value(5).toString();
    c.celular2 = q.value(6).toString();
    c.celular3 = q.value(7).toString();
    c.endereco = q.value(8).toString();
    c.endereco_numero = q.value(9).toString();
    c.endereco_complemento = q.value(10).toString();
    c.bairro = q.value(11).toString();
    c.cidade = q.value(12).toString();
    c.cep = q.value(13).toString();
    c.endereco_referencia = q.value(14).toString();
    c.pontos_atuais = q.value(15).toInt();
    c.nro_vendas = q.value(16).toInt();
    c.taxa_delivery = q.value(17).toDouble();
    c.cli_004 = q.value(18).toString();
    c.bloqueio_delivery = q.value(19).toInt();
}

// Changes the order in memory only; Post stores it. The customer's restriction is applied before
// the fee is worked out, because the fee depends on whether the order is a delivery.
TDetalheVendaDelivery::TCliente TDetalheVendaDelivery::doDefineCliente(int aIdCliente) {
    if (aIdCliente <= 0) {
        m_cliente = {};
        m_venda.id_cliente = 0;
        return TCliente::Nenhum;
    }
    carregaCliente(aIdCliente);
    if (!IsClienteCarregado()) {
        // An unknown customer also takes away the fee of the previous one, and the total follows.
        m_venda.id_cliente = 0;
        m_venda.acrescimo = 0;
        AtualizaTotalVenda();
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Cliente não encontrado !"));
        return TCliente::NaoEncontrado;
    }
    m_venda.id_cliente = m_cliente.id_cliente;
    // A CPF already on the order is kept; the customer's own only fills a blank.
    if (m_venda.cpf_cliente.isEmpty()) m_venda.cpf_cliente = m_cliente.cli_004;
    // Leaves before delivery mode and fee are set. The customer is already on the order in memory,
    // so the caller has to act on the result.
    if (m_cliente.bloqueio_delivery == 3) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Esse cliente está bloqueado !"));
        return TCliente::Bloqueado;
    }
    if (m_cliente.bloqueio_delivery == 1) m_venda.b_taxa_entrega = true;
    else if (m_cliente.bloqueio_delivery == 2) m_venda.b_taxa_entrega = false;
    doDefineEntrega(m_venda.b_taxa_entrega);
    return TCliente::Encontrado;
}

// The fee follows the choice at once: a pick-up, or an order without a customer, has none.
void TDetalheVendaDelivery::doDefineEntrega(bool aEntrega) {
    m_venda.b_taxa_entrega = aEntrega;
    m_venda.acrescimo = aEntrega && IsClienteCarregado() ? m_cliente.taxa_delivery : 0.0;
    AtualizaTotalVenda();
}

// The item total is read again first, since lines may have changed since the last reading. Items
// 90 and fee 10 at 5 percent give a discount of 5 and a total of 95. What is kept is the amount,
// so lines added later do not change it.
void TDetalheVendaDelivery::AplicaDescontoPercentual(double aPercentual) {
    m_venda.total_itens = ValorDelivery(m_db, QStringLiteral("SELECT COALESCE(fn_total_itens_venda(?, ?), 0)"),
                                  {m_venda.ven_001, m_venda.emp_001}).toDouble();
    m_venda.desconto = (m_venda.total_itens + m_venda.acrescimo) * aPercentual / 100.0;
    AtualizaTotalVenda();
}

void TDetalheVendaDelivery::AplicaDescontoValor(double aValor) {
    m_venda.desconto = aValor;
    AtualizaTotalVenda();
}

// The total is fee plus items minus discount: 5 + 50 - 10 = 45. Call it after any change to one of
// these. Without a stored order there are no lines to add up and total_itens keeps its value.
void TDetalheVendaDelivery::AtualizaTotalVenda() {
    if (m_venda.ven_001)
        m_venda.total_itens = ValorDelivery(m_db, QStringLiteral("SELECT COALESCE(fn_total_itens_venda(?, ?), 0)"),
                                      {m_venda.ven_001, m_venda.emp_001}).toDouble();
    m_venda.total_venda = m_venda.acrescimo + m_venda.total_itens - m_venda.desconto;
}

// Writes the whole head from memory, with the total worked out anew just before. Zero ids and
// empty texts become NULL, the reverse of what kSqlVenda does when reading. Integration, counter
// and opening time are not among the columns written.
void TDetalheVendaDelivery::Post() {
    if (!m_venda.ven_001) return;
    AtualizaTotalVenda();
    const TVendaDelivery& v = m_venda;
    ExecutaDelivery(m_db,
            QStringLiteral("UPDATE venda SET ven_002 = ?, cli_001 = ?, sit_001 = ?, usu_001_1 = ?, dat_001_1 = ?, ven_009 = ?, "
                           "ven_024 = ?, ven_007 = ?, ven_008 = ?, id_caixa_abertura = ?, ven_027 = ?, cpf_cliente = ?, "
                           "b_taxa_entrega = ?, ven_029 = ?, terminal_abertura = ? WHERE ven_001 = ? AND emp_001 = ?"),
            {v.venda_orcamento, v.id_cliente ? QVariant(v.id_cliente) : QVariant(QMetaType(QMetaType::Int)), v.sit_001,
             v.usu_001_1 ? QVariant(v.usu_001_1) : QVariant(QMetaType(QMetaType::Int)), v.data_cadastro, v.total_venda,
             v.tipo_venda, v.desconto, v.acrescimo,
             v.id_caixa_abertura ? QVariant(v.id_caixa_abertura) : QVariant(QMetaType(QMetaType::Int)),
             v.observacao.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.observacao),
             v.cpf_cliente.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.cpf_cliente), v.b_taxa_entrega,
             v.nro_venda, v.terminal_abertura, v.ven_001, v.emp_001});
}

// Each early return leaves the order in edit and the lock held, so the operator can correct it and
// confirm again.
TDetalheVendaDelivery::TConfirma TDetalheVendaDelivery::doConfirma(const TFechamento& aFechamento, bool aInsercao) {
    if (QuantidadeLinhas() == 0) {
        TDialog::Danger(QStringLiteral("ALERTA"), QString::fromUtf8(TextoSemItens));
        return TConfirma::SemItens;
    }
    if (!m_venda.id_cliente) {
        TDialog::Danger(QStringLiteral("ALERTA"), QString::fromUtf8(TextoSemCliente));
        return TConfirma::SemCliente;
    }
    const bool delivery = m_venda.tipo_venda == QLatin1String("D");
    if (delivery) {
        // Stored before the closing step, which receives only the order id and so has to find the
        // current totals in the database.
        Post();
        // A parked order (13) closes as an insertion even after being reopened, when m_novo is no
        // longer set.
        const bool insercao = aInsercao || m_venda.sit_001 == 13 || m_novo;
        const TRetornoFechamento r = aFechamento ? aFechamento(m_venda.ven_001, insercao) : TRetornoFechamento{};
        if (!r.Confirmado) return TConfirma::FechamentoNaoConfirmado;
        // The closing step may have changed the discount; the Post below works out the total again
        // with it.
        m_venda.desconto = r.Desconto;
        m_venda.cpf_cliente = r.CpfCliente;
    }
    // Only a new or parked order advances, to 8 for a delivery and to 4 for the other types. An
    // order altered in a later state keeps that state.
    if (m_venda.sit_001 == 0 || m_venda.sit_001 == 13) m_venda.sit_001 = delivery ? 8 : 4;
    Post();
    m_novo = false;
    m_editando = false;
    doLiberaEdicao();
    return TConfirma::Confirmado;
}

// Parks the order in state 13, from which doConfirma can later take it on. The lines are already
// in the database, so only the head is written.
void TDetalheVendaDelivery::doGravaParcial() {
    TDialog::Danger(QStringLiteral("** AVISO **"), QStringLiteral("Essa operação NÃO permite impressão de Pedidos !"));
    m_venda.sit_001 = 13;
    Post();
    m_gravarParcial = true;
    m_novo = false;
    m_editando = false;
    doLiberaEdicao();
}

// Replaces the order's lines with the copies doEditar took. It runs in one transaction, so other
// stations never see the order without its lines. Rows that refer to a line are deleted before it
// and inserted after it.
void TDetalheVendaDelivery::restauraCopias() {
    TTransacao t(m_db);
    const int venda = m_venda.ven_001;
    const int emp = m_venda.emp_001;
    ExecutaDelivery(m_db, QStringLiteral("DELETE FROM vendaitem_pacote WHERE id_venda = ? AND id_empresa = ?"), {venda, emp});
    ExecutaDelivery(m_db, QStringLiteral("DELETE FROM vendaitemopcional WHERE id_venda = ? AND COALESCE(id_empresa, ?) = ?"),
            {venda, emp, emp});
    ExecutaDelivery(m_db, QStringLiteral("DELETE FROM vendaitem WHERE ven_001 = ? AND emp_001 = ?"), {venda, emp});
    for (const QString& r : m_itens) reinsere(m_db, QStringLiteral("vendaitem"), r);
    for (const QString& r : m_opcionais) reinsere(m_db, QStringLiteral("vendaitemopcional"), r);
    for (const QString& r : m_pacotes) reinsere(m_db, QStringLiteral("vendaitem_pacote"), r);
    // The totals the line changes stored; the rest of the order row was never written.
    if (!m_copiaVenda.isEmpty())
        ExecutaDelivery(m_db,
                        QStringLiteral("UPDATE venda v SET ven_007 = c.ven_007, ven_008 = c.ven_008, ven_009 = c.ven_009 FROM "
                                       "jsonb_populate_record(NULL::venda, CAST(? AS jsonb)) c WHERE v.ven_001 = ? AND "
                                       "v.emp_001 = ?"),
                        {m_copiaVenda, venda, emp});
    t.Commit();
}

// Removes an order that never left state 0, lines first. The state is tested again in the last
// delete, so a head that has moved on meanwhile is not removed.
void TDetalheVendaDelivery::excluiNovo() {
    TTransacao t(m_db);
    const int venda = m_venda.ven_001;
    const int emp = m_venda.emp_001;
    ExecutaDelivery(m_db, QStringLiteral("DELETE FROM vendaitem_pacote WHERE id_venda = ? AND id_empresa = ?"), {venda, emp});
    ExecutaDelivery(m_db, QStringLiteral("DELETE FROM vendaitemopcional WHERE id_venda = ? AND COALESCE(id_empresa, ?) = ?"),
            {venda, emp, emp});
    ExecutaDelivery(m_db, QStringLiteral("DELETE FROM vendaitem WHERE ven_001 = ? AND emp_001 = ?"), {venda, emp});
    ExecutaDelivery(m_db, QStringLiteral("DELETE FROM venda WHERE ven_001 = ? AND emp_001 = ? AND sit_001 = 0"), {venda, emp});
    t.Commit();
}

// Undoes the edit: a new order is deleted, an existing one gets its old lines back. Database
// errors are shown and not passed on, and the flags and the lock are cleared in either case.
void TDetalheVendaDelivery::doCancela() {
    try {
        if (m_venda.ven_001) {
            // The state is read from the database because memory may be behind. The order is
            // deleted only when both still say 0.
            const int atual = ValorDelivery(m_db, QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = ? AND emp_001 = ?"),
                                      {m_venda.ven_001, m_venda.emp_001}).toInt();
            if (atual == 0 && m_venda.sit_001 == 0) excluiNovo();
            else if (m_editando) restauraCopias();
        }
    } catch (const Exception& e) {
        // An error that names the stock movement gets a text the operator can understand; others
        // are shown as they came.
        if (e.message().toUpper().contains(QLatin1String("MOVIMENTOESTOQUE")))
            TDialog::Danger(QStringLiteral("ATENÇÃO"), QString::fromUtf8(TextoFinalizada));
        else
            TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    m_editando = false;
    m_novo = false;
    doLiberaEdicao();
}

// Leaves the screen without losing work: a new order that already has lines is parked as 13. The
// lines of an existing order stay as altered, since no copy is restored here.
void TDetalheVendaDelivery::doFechaSemConfirmar() {
    if (m_novo && m_venda.sit_001 == 0 && QuantidadeLinhas() > 0) {
        m_venda.sit_001 = 13;
        Post();
    }
    m_editando = false;
    m_novo = false;
    doLiberaEdicao();
}

// For ZUNFO and TAVLIO orders the number is counted now, plus one; other channels use the counter
// stored with the order. Two orders counted give "3º Pedido via ZUNFO". Without a customer or a
// counter the number is left out.
QString TDetalheVendaDelivery::TextoContador() const {
    const QString origem = m_venda.integracao.isEmpty() ? QStringLiteral("ZUNFO") : m_venda.integracao;
    int n = m_venda.contador_pedido;
    if (origem == QLatin1String("ZUNFO") || origem.toUpper() == QLatin1String("TAVLIO"))
        n = m_venda.id_cliente ? TdmContaCliente::doCapturaQtdePedidosClienteDelivery(m_venda.id_cliente, origem) + 1 : 0;
    return n ? QStringLiteral("%1º Pedido via %2").arg(n).arg(origem) : QStringLiteral("Pedido via %1").arg(origem);
}

QString TDetalheVendaDelivery::TextoTotalItens(int aLinhas) const {
    return QStringLiteral("Total de %1 itens nesse Pedido").arg(aLinhas);
}

// Answers only on every aPasso-th purchase: with step 5, purchase 10 returns 10 and purchase 11
// returns nothing. The test for a step below 1 comes first and prevents a division by zero.
std::optional<int> TDetalheVendaDelivery::Fidelidade(int aPasso) const {
    if (aPasso < 1 || !IsClienteCarregado() || m_cliente.nro_vendas % aPasso != 0) return std::nullopt;
    return m_cliente.nro_vendas;
}

QString TDetalheVendaDelivery::TextoFidelidade(int aNumero) {
    return QStringLiteral("Essa é a %1ª compra desse Cliente !").arg(aNumero);
}

// Uses the same state filter as doLinhas, so the check for an empty order in doConfirma agrees
// with the lines on the screen. Change both together.
int TDetalheVendaDelivery::QuantidadeLinhas() const {
    if (!m_venda.ven_001) return 0;
    return ValorDelivery(m_db, QStringLiteral("SELECT count(*) FROM vendaitem WHERE ven_001 = ? AND emp_001 = ? AND "
                                        "sit_001 NOT IN (0, 1, 2, 3)"),
                   {m_venda.ven_001, m_venda.emp_001}).toInt();
}

// Builds the lines with one query and their details with a second, so the number of statements
// does not grow with the lines.
std::vector<TLinhaDelivery> TDetalheVendaDelivery::doLinhas() const {
    std::vector<TLinhaDelivery> r;
    if (!m_venda.ven_001) return r;
    QSqlQuery q = ExecutaDelivery(
        m_db,
        QStringLiteral(
            "SELECT i.ite_001, i.mat_001, m.mat_003, CASE WHEN COALESCE(i.b_venda_tamanho, false) THEN "
            "CASE i.tamanho WHEN 'P' THEN d.tamanho_p WHEN 'M' THEN d.tamanho_m WHEN 'G' THEN d.tamanho_g "
            "WHEN 'GG' THEN d.tamanho_gg WHEN 'E' THEN d.tamanho_extra END END, COALESCE(i.ite_002, 0), "
            "COALESCE(i.ite_003, 0), COALESCE(i.acrescimo, 0), COALESCE(i.desconto, 0), COALESCE(i.ite_005, 0), "
            "COALESCE(i.ite_006, ''), COALESCE(i.ite_009, ''), COALESCE(i.item_fracionado, 0) FROM vendaitem i "
            "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
            "LEFT JOIN desc_tamanho_material d ON d.id_empresa = i.emp_001 "
            "WHERE i.ven_001 = ? AND i.emp_001 = ? AND i.sit_001 NOT IN (0, 1, 2, 3) ORDER BY i.ite_001"),
        {m_venda.ven_001, m_venda.emp_001});
    int ordem = 0;
    while (q.next()) {
        TLinhaDelivery l;
        // ordem_item is the position on the screen, nro_item the stored number. If item 2 is
        // filtered out, item 3 is shown as the second line.
        l.ordem_item = ++ordem;
        l.nro_item = q.value(0).toInt();
        l.id_material = q.value(1).toInt();
        l.descricao_item = q.value(2).toString();
        l.desc_tamanho = q.value(3).toString();
        l.quantidade = q.value(4).toDouble();
        l.valor_unit = q.value(5).toDouble();
        l.acrescimo = q.value(6).toDouble();
        l.desconto = q.value(7).toDouble();
        l.valor_total = q.value(8).toDouble();
        l.observacao = q.value(9).toString();
        l.hora = q.value(10).toString();
        l.item_fracionado = q.value(11).toInt();
        // Added before the second query runs, so the line's own note comes first among its
        // details.
        if (!l.observacao.isEmpty()) l.detalhes << QStringLiteral("Observações: ") + l.observacao;
        r.push_back(l);
    }
    // The details of every line in one statement: add-ons, then the step and package rows.
    QSqlQuery d = ExecutaDelivery(
        m_db,
        QStringLiteral(
            "SELECT id_item, tipo, texto FROM ("
            "SELECT o.id_vendaitem AS id_item, 'O' AS tipo, o.id, 'Opcional: ' || COALESCE(op.descricao, '') || ' ' || "
            "to_char(CASE WHEN COALESCE(o.valor, 0) > 0 THEN o.valor ELSE COALESCE(op.valor, 0) END, 'FM999G990D00') AS texto "
            "FROM vendaitemopcional o LEFT JOIN opcional op ON op.id_opcional = o.id_opcional WHERE o.id_venda = ? "
            "AND o.id_empresa = ? "
            "UNION ALL SELECT p.id_item, p.tipo, p.id, CASE p.tipo WHEN 'A' THEN 'Obs: ' || COALESCE(p.descricao, '') "
            "WHEN 'O' THEN 'Opc: ' || trunc(COALESCE(p.quantidade, 0))::integer || 'x ' || COALESCE(p.descricao, '') "
            "ELSE '+ ' || trunc(COALESCE(p.quantidade, 0))::integer || 'x ' || COALESCE(p.descricao, '') END "
            "FROM vendaitem_pacote p WHERE p.id_venda = ? AND p.id_empresa = ?) x ORDER BY id_item, tipo, id"),
        {m_venda.ven_001, m_venda.emp_001, m_venda.ven_001, m_venda.emp_001});
    // Rows arrive sorted by item, type and id, so within a line type 'A' comes before type 'O'.
    // Details of items the state filter left out match no line and are dropped. An add-on shows
    // the price stored with it when above 0, otherwise the one in opcional.
    while (d.next()) {
        const int item = d.value(0).toInt();
        for (TLinhaDelivery& l : r)
            if (l.nro_item == item) l.detalhes << d.value(2).toString();
    }
    return r;
}

// Lists up to 50 finished or cancelled delivery orders of the order's customer, highest order
// number first. Without a customer the list is empty.
std::vector<THistoricoDelivery> TDetalheVendaDelivery::doHistorico() const {
    std::vector<THistoricoDelivery> r;
    if (!m_venda.id_cliente) return r;
    QSqlQuery q = ExecutaDelivery(
        m_db,
        QStringLiteral("SELECT v.ven_001, v.emp_001, v.ven_004, COALESCE(v.ven_009, 0), v.sit_001 = 2, "
                       "CASE WHEN v.sit_001 = 2 THEN 'CANCELADA' ELSE 'FINALIZADA' END, "
                       "CASE WHEN COALESCE(v.b_taxa_entrega, false) THEN 'ENTREGA' ELSE 'RETIRADA' END, v.ven_024, "
                       "c.cli_002, COALESCE(v.cpf_cliente, ''), COALESCE(v.ven_027, ''), "
                       "COALESCE(NULLIF(v.integracao, ''), 'ZUNFO'), COALESCE(v.contador_pedido, 0) FROM venda v "
                       "LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
                       "WHERE v.cli_001 = ? AND v.emp_001 = ? AND v.ven_024 = 'D' AND v.sit_001 IN (1, 2) "
                       "ORDER BY v.ven_001 DESC LIMIT 50"),
        {m_venda.id_cliente, m_venda.emp_001});
    while (q.next()) {
        THistoricoDelivery h;
        h.id_venda = q.value(0).toInt();
        h.id_empresa = q.value(1).toInt();
        h.data = q.value(2).toDateTime();
        h.valor = q.value(3).toDouble();
        h.cancelada = q.value(4).toBool();
        h.status = q.value(5).toString();
        h.tipo = q.value(6).toString();
        h.canal = q.value(7).toString();
        h.nome_cliente = q.value(8).toString();
        h.cpf = q.value(9).toString();
        h.observacao = q.value(10).toString();
        h.origem = q.value(11).toString();
        h.contador_pedido = q.value(12).toInt();
        r.push_back(h);
    }
    return r;
}

// Takes the company from m_venda, so an order must be loaded first. Unlike doLinhas it filters no
// state: cancelled lines appear too, with their state and the user who cancelled them.
std::vector<THistoricoItem> TDetalheVendaDelivery::doHistoricoItens(int aIdVenda) const {
    std::vector<THistoricoItem> r;
    QSqlQuery q = ExecutaDelivery(
        m_db,
        QStringLiteral("SELECT i.ite_001, m.mat_004, COALESCE(i.ite_002, 0), COALESCE(i.ite_003, 0), COALESCE(i.acrescimo, 0), "
                       "COALESCE(i.ite_005, 0), m.mat_003, COALESCE(i.ite_006, ''), COALESCE(i.ite_009, ''), g.usu_003, "
                       "u.usu_003, i.sit_001 FROM vendaitem i LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND "
                       "m.emp_001 = i.emp_001 LEFT JOIN usuarios g ON g.usu_001 = i.gar_001 LEFT JOIN usuarios u ON "
                       "u.usu_001 = i.id_usuario_cancelamento WHERE i.ven_001 = ? AND i.emp_001 = ? ORDER BY i.ite_001"),
        {aIdVenda, m_venda.emp_001});
    while (q.next()) {
        THistoricoItem h;
        h.item = q.value(0).toInt();
        h.codigo = q.value(1).toString();
        h.quantidade = q.value(2).toDouble();
        h.valor_unit = q.value(3).toDouble();
        h.acrescimo = q.value(4).toDouble();
        h.total = q.value(5).toDouble();
        h.produto = q.value(6).toString();
        h.observacao = q.value(7).toString();
        h.hora = q.value(8).toString();
        h.garcom = q.value(9).toString();
        h.usuario_cancelamento = q.value(10).toString();
        h.situacao = q.value(11).toInt();
        r.push_back(h);
    }
    return r;
}

// The quantity is that of the line and the price the one in opcional, so an add-on of 2.50 on a
// line of 3 totals 7.50. Add-ons whose line no longer exists are left out by the inner join.
std::vector<THistoricoOpcional> TDetalheVendaDelivery::doHistoricoOpcionais(int aIdVenda) const {
    std::vector<THistoricoOpcional> r;
    QSqlQuery q = ExecutaDelivery(
        m_db,
        QStringLiteral("SELECT i.ite_001, m.mat_003, op.descricao, COALESCE(i.ite_002, 0), COALESCE(op.valor, 0) "
                       "FROM vendaitemopcional o JOIN vendaitem i ON i.ven_001 = o.id_venda AND i.ite_001 = o.id_vendaitem "
                       "AND i.emp_001 = o.id_empresa "
                       "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                       "LEFT JOIN opcional op ON op.id_opcional = o.id_opcional WHERE o.id_venda = ? AND o.id_empresa = ? "
                       "ORDER BY i.ite_001, o.id"),
        {aIdVenda, DadosSessao().iEmp});
    while (q.next()) {
        THistoricoOpcional h;
        h.item = q.value(0).toInt();
        h.produto = q.value(1).toString();
        h.opcional = q.value(2).toString();
        h.quantidade = q.value(3).toDouble();
        h.valor = q.value(4).toDouble();
        h.total = h.quantidade * h.valor;
        r.push_back(h);
    }
    return r;
}

}  // namespace zunfo::delivery

/*
 * Reads and changes delivery orders for the board, and looks up customers for a new sale. Reading
 * turns query rows into plain records that the screens filter in memory. Since those records can
 * grow old, each change tests the order's state again in the database, and a mismatch is reported
 * as an order altered at another terminal. The actions ask their questions first and then write
 * inside one transaction, returning whether the work was done, given up or overtaken by someone
 * else.
 */
#include "delivery/uControleDeliveryDados.h"

#include "core/Dialog.Sistema.h"
#include "core/uCancelaVenda.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "delivery/uSqlDelivery.h"

#include <QUrl>
#include <QUrlQuery>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;

namespace {

// These four helpers read a field by its name in the result set, so the names passed must match
// the aliases of the SELECT, such as id_venda for ven_001.
QString texto(TQuery& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); }
int inteiro(TQuery& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsInteger(); }
double numero(TQuery& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsFloat(); }
QDateTime momento(TQuery& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsDateTime(); }

// One statement serves every board list: the states come as an integer array and %1 receives the
// sort order. The left joins keep orders that have no customer row or no courier. Minutes are
// rounded while the text form is cut: an order 7 minutes and 40 seconds old has minutos 8 and
// minutos_desc 00:07. An order not marked for delivery, or with that mark null, is given as a
// counter pickup.
const QString kSqlPedidos = QStringLiteral(
    "SELECT v.ven_001 AS id_venda, COALESCE(v.ven_029, 0) AS nro_venda, COALESCE(v.cli_001, 0) AS cli_001, "
    "c.cli_002 AS nome_cliente, c.cep_004, c.cli_008, "
    "CAST(concat(c.cep_004, ', ', c.cli_008) AS varchar(200)) AS endereco, c.cep_003, c.cidade_desc, c.cli_007, "
    "c.cli_009, c.cli_012, c.cli_013, v.ven_004 AS data_hora, "
    "CAST(round(extract(epoch FROM (localtimestamp - v.ven_004)) / 60) AS integer) AS minutos, "
    "CAST(round(extract(epoch FROM (localtimestamp - v.data_saida)) / 60) AS integer) AS minutos_saida, "
    "v.sit_001, u.usu_002 AS nome_entregador, v.data_saida, "
    "to_char(localtimestamp - v.ven_004, 'HH24:MI') AS minutos_desc, "
    "to_char(localtimestamp - v.data_saida, 'HH24:MI') AS minutos_saida_desc, "
    "CASE WHEN COALESCE(v.b_taxa_entrega, false) THEN '' ELSE 'SIM' END AS retirada_balcao, "
    "v.ven_009 AS valor_venda, v.ven_008, v.ven_007, v.referencia_curta, v.referencia, v.cpf_cliente, "
    "v.ven_027 AS observacao, COALESCE(NULLIF(v.integracao, ''), 'ZUNFO') AS integracao, v.contador_pedido, "
    "v.agendamento, v.data_hora_entrega_inicio, v.data_hora_entrega_fim, v.data_hora_preparo, "
    "v.agendamento_impresso, v.cupom_desconto, v.descricao_beneficio, c.bloqueio_delivery "
    "FROM venda v "
    "LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
    "LEFT JOIN usuarios u ON u.usu_001 = v.id_entregador "
    "WHERE v.emp_001 = :empresa AND v.ven_024 = 'D' AND v.sit_001 = ANY(CAST(:situacoes AS integer[])) "
    "ORDER BY %1");

// Phones compared without mask: dashes, blanks and parentheses out (the same expression as the
// trigram indexes of db/schema/08_delivery.sql, so each key press reads the index).
QString semMascara(const char* coluna) {
    // In PostgreSQL, translate with an empty third argument deletes the listed characters: "(0)
    // 12-34" becomes "01234". A null phone becomes an empty text.
    return QStringLiteral("translate(COALESCE(%1, ''), '-() ', '')").arg(QString::fromLatin1(coluna));
}

}  // namespace

// Loads the orders of one state, sorted by their sale number and then by id. An order without a
// number shows 0 but comes last, because the sort uses the raw column and PostgreSQL puts nulls at
// the end.
QList<TPedidoDelivery> TControleDeliveryDados::doCarregaPedidos(int aEmpresa, int aSituacao, QSqlDatabase db) {
    return carrega(aEmpresa, {aSituacao}, QStringLiteral("v.ven_029, v.ven_001"), db);
}

// Loads the orders in transit and in process together, sorted by id alone.
QList<TPedidoDelivery> TControleDeliveryDados::doCarregaPedidosGrade(int aEmpresa, QSqlDatabase db) {
    return carrega(aEmpresa, {Situacao::Transito, Situacao::Processo}, QStringLiteral("v.ven_001"), db);
}

// Common reader behind both lists. The sort order is pasted into the SQL, since a column name
// cannot be a bound value, so it must remain a fixed text from the code and never come from user
// input.
QList<TPedidoDelivery> TControleDeliveryDados::carrega(int aEmpresa, const QVariantList& aSituacoes,
                                                       const QString& aOrdem, QSqlDatabase db) {
    TQuery q(ConexaoDelivery(db));
    // The values are given in the order in which their names appear in the statement: company,
    // then states.
    Postagem::Abre(q, kSqlPedidos.arg(aOrdem), {aEmpresa, Postagem::ArrayInteiros(aSituacoes)});
    QList<TPedidoDelivery> lista;
    for (q.First(); !q.Eof(); q.Next()) {
        TPedidoDelivery p;
        p.id_venda = inteiro(q, "id_venda");
        p.nro_venda = inteiro(q, "nro_venda");
        p.cli_001 = inteiro(q, "cli_001");
        p.nome_cliente = texto(q, "nome_cliente");
        p.rua = texto(q, "cep_004");
        p.numero = texto(q, "cli_008");
        p.endereco = texto(q, "endereco");
        p.bairro = texto(q, "cep_003");
        p.cidade = texto(q, "cidade_desc");
        p.ponto_referencia = texto(q, "cli_007");
        p.complemento = texto(q, "cli_009");
        p.telefone1 = texto(q, "cli_012");
        p.telefone2 = texto(q, "cli_013");
        p.data_hora = momento(q, "data_hora");
        // Both minute counts were worked out by the database clock when the query ran, so they
        // stand still until the next load.
        p.minutos = inteiro(q, "minutos");
        p.minutos_saida = inteiro(q, "minutos_saida");
        p.sit_001 = inteiro(q, "sit_001");
        p.nome_entregador = texto(q, "nome_entregador");
        p.data_saida = momento(q, "data_saida");
        p.minutos_desc = texto(q, "minutos_desc");
        p.minutos_saida_desc = texto(q, "minutos_saida_desc");
        p.retirada_balcao = texto(q, "retirada_balcao");
        p.valor_venda = numero(q, "valor_venda");
        p.taxa = numero(q, "ven_008");
        p.desconto = numero(q, "ven_007");
        p.referencia_curta = texto(q, "referencia_curta");
        p.referencia = texto(q, "referencia");
        p.cpf_cliente = texto(q, "cpf_cliente");
        p.observacao = texto(q, "observacao");
        p.integracao = texto(q, "integracao");
        p.contador_pedido = inteiro(q, "contador_pedido");
        p.agendamento = inteiro(q, "agendamento");
        p.data_hora_entrega_inicio = momento(q, "data_hora_entrega_inicio");
        p.data_hora_entrega_fim = momento(q, "data_hora_entrega_fim");
        p.data_hora_preparo = momento(q, "data_hora_preparo");
        p.agendamento_impresso = inteiro(q, "agendamento_impresso");
        p.cupom_desconto = texto(q, "cupom_desconto");
        p.descricao_beneficio = texto(q, "descricao_beneficio");
        p.bloqueio_delivery = inteiro(q, "bloqueio_delivery");
        lista.append(p);
    }
    return lista;
}

// Counts three states in a single pass over the company's delivery orders. An aggregate without
// grouping returns one row even when nothing matches, so the fields are read without testing for
// the end.
TContadoresDelivery TControleDeliveryDados::doContadores(int aEmpresa, QSqlDatabase db) {
    TQuery q(ConexaoDelivery(db));
    Postagem::Abre(q,
                   QStringLiteral("SELECT COUNT(*) FILTER (WHERE sit_001 = 8), COUNT(*) FILTER (WHERE sit_001 = 6), "
                                  "COUNT(*) FILTER (WHERE sit_001 = 13) FROM venda "
                                  "WHERE emp_001 = :empresa AND ven_024 = 'D' AND sit_001 IN (6, 8, 13)"),
                   {aEmpresa});
    // The order here is state 8, then 6, then 13, as in the SELECT; it has to agree with the order
    // of the fields in TContadoresDelivery.
    return {q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger()};
}

// Blank text matches every order. A whole number must equal the sale id, so "12" finds order 12
// but not 120. Anything else is looked for inside the customer's name, ignoring case; digits too
// long for an int also end up there, because the conversion fails.
bool TControleDeliveryDados::doCombinaFiltro(const TPedidoDelivery& aPedido, const QString& aTexto) {
    const QString t = aTexto.trimmed();
    if (t.isEmpty()) return true;
    bool ehNumero = false;
    const int numero = t.toInt(&ehNumero);
    if (ehNumero) return aPedido.id_venda == numero;
    return aPedido.nome_cliente.toUpper().contains(t.toUpper());
}

// Returns positions in the given list, not copies of the orders. They hold only as long as that
// list is not reloaded or reordered.
QList<int> TControleDeliveryDados::doFiltraPedidos(const QList<TPedidoDelivery>& aPedidos, const QString& aTexto) {
    QList<int> visiveis;
    for (int i = 0; i < aPedidos.size(); ++i)
        if (doCombinaFiltro(aPedidos[i], aTexto)) visiveis.append(i);
    return visiveis;
}

// Searches customers by any part of the name or of five phone columns, with phones compared
// without their mask. Blocked customers, status 5, are included on purpose of the filter on
// sit_001, and it is doVerificaBloqueio that turns them away.
QList<TClienteBusca> TControleDeliveryDados::doBuscaClientes(const QString& aTexto, int aEmpresa, QSqlDatabase db) {
    const QString t = aTexto.trimmed();
    // One character or none returns an empty list without touching the database.
    if (t.size() < 2) return {};
    // The grid shows a screenful; a pattern as short as two letters would otherwise bring the
    // whole register on every key press.
    const bool dois = t.size() == 2;
    // All six markers are filled by a single arg call, so a percent sign in an inserted piece
    // would not be taken for another marker. The LIMIT applies after the sort, so the 200 rows
    // kept are the first by name.
    const QString sql =
        QStringLiteral(
            "SELECT cli_001, emp_001, cli_002, cli_012, cli_013, celular1, celular2, cli_014, cep_004, cli_008, "
            "CAST(CASE WHEN COALESCE(cep_004, '') <> '' THEN concat(cep_004, ', ', cli_008, ' - ', cep_003) ELSE '' END "
            "AS varchar(200)) AS endereco_completo, cli_009, cep_003, cidade_desc, cep_002, sit_001, "
            "CAST(obs_bloqueio AS varchar(200)) AS obs_bloqueio, COALESCE(bloqueio_delivery, 0) AS bloqueio_delivery "
            "FROM clientes WHERE emp_001 = :empresa AND sit_001 IN (4, 5) AND (cli_002 ILIKE :filtro "
            "OR %1 ILIKE :filtro OR %2 ILIKE :filtro OR %3 ILIKE :filtro "
            "OR %4 ILIKE :filtro OR %5 ILIKE :filtro) %6 LIMIT 200")
            .arg(semMascara("cli_012"), semMascara("cli_013"), semMascara("cli_014"), semMascara("celular1"),
                 semMascara("celular2"),
                 // Two characters have no trigram: their pair narrows the search on its own index
                 // (the text's pair is in every row the patterns can match).
                 // A pair found everywhere is best served walking the name index in order until the
                 // screenful is full; a longer text by its trigram indexes, so its order is written
                 // so that the name index does not serve it (the same order).
                 dois ? QStringLiteral("AND fn_pares_busca_cliente(cli_002, cli_012, cli_013, cli_014, celular1, "
                                       "celular2) @> ARRAY[CAST(:par AS text)] ORDER BY cli_002, cli_001")
                      : QStringLiteral("ORDER BY cli_002 || '', cli_001"));
    TQuery q(ConexaoDelivery(db));
    // :filtro occurs six times in the statement but receives one value.
    QVariantList valores{aEmpresa, PadraoContem(t.toUpper())};
    // :par exists only in the two-character form of the SQL, so its value is added under the same
    // condition; otherwise values and names would not match. For "jo" the pair sent is "JO".
    if (dois) valores << t.toUpper();
    Postagem::Abre(q, sql, valores);
    QList<TClienteBusca> lista;
    for (q.First(); !q.Eof(); q.Next()) {
        TClienteBusca c;
        c.cli_001 = inteiro(q, "cli_001");
        c.emp_001 = inteiro(q, "emp_001");
        c.nome = texto(q, "cli_002");
        c.telefone1 = texto(q, "cli_012");
        c.telefone2 = texto(q, "cli_013");
        c.celular1 = texto(q, "celular1");
        c.celular2 = texto(q, "celular2");
        // The third mobile number is read from cli_014, next to the older phone columns, and not
        // from a column named like the other two.
        c.celular3 = texto(q, "cli_014");
        c.endereco = texto(q, "cep_004");
        c.endereco_numero = texto(q, "cli_008");
        c.endereco_completo = texto(q, "endereco_completo");
        c.complemento = texto(q, "cli_009");
        c.bairro = texto(q, "cep_003");
        c.cidade = texto(q, "cidade_desc");
        c.cep = texto(q, "cep_002");
        c.status = inteiro(q, "sit_001");
        c.obs_bloqueio = texto(q, "obs_bloqueio");
        c.bloqueio_delivery = inteiro(q, "bloqueio_delivery");
        lista.append(c);
    }
    return lista;
}

// Tells whether a sale may be opened for the customer, showing the reason for any restriction.
// True can still come after a warning, so the caller must not read it as "no restriction".
bool TControleDeliveryDados::doVerificaBloqueio(const TClienteBusca& aCliente) {
    const QString motivo = QStringLiteral("\r\n") + aCliente.obs_bloqueio;
    // Code 3 refuses at once. Codes 1 and 2 only warn, that just delivery or just pickup is
    // accepted, and go on to the status check below.
    switch (aCliente.bloqueio_delivery) {
    case 3:
        TDialog::Danger(QStringLiteral("CLIENTE BLOQUEADO !"),
                        QStringLiteral("Esse cliente está bloqueado, motivo: ") + motivo);
        return false;
    case 1:
        TDialog::Warning(QStringLiteral("CLIENTE BLOQUEADO PARA RETIRADA !"),
                         QStringLiteral("Somente pedidos para ENTREGA, motivo: ") + motivo);
        break;
    case 2:
        TDialog::Warning(QStringLiteral("CLIENTE BLOQUEADO PARA ENTREGA !"),
                         QStringLiteral("Somente pedidos para RETIRADA, motivo: ") + motivo);
        break;
    default: break;
    }
    // Status 5 refuses whatever the delivery code says. A customer with code 1 and status 5
    // therefore brings two messages, first the warning and then this refusal.
    if (aCliente.status == 5) {
        TDialog::Information(QStringLiteral("Atenção"),
                             QStringLiteral("Não é possível abrir a venda para este cliente pois o mesmo encontra-se "
                                            "BLOQUEADO! Motivo do bloqueio:") +
                                 motivo);
        return false;
    }
    return true;
}

// Looks for a delivery order of this customer still in one of the listed states and returns the
// state of the one with the lowest id. No row gives an invalid value, turned into nullopt so that
// it cannot be confused with a state number.
std::optional<int> TControleDeliveryDados::doSituacaoVendaAberta(int aIdCliente, int aEmpresa) {
    const QVariant v = Postagem::Valor(
        QStringLiteral("SELECT sit_001 FROM venda WHERE emp_001 = :empresa AND cli_001 = :cliente AND ven_024 = 'D' "
                       "AND sit_001 IN (4, 6, 8, 13, 19) ORDER BY ven_001 LIMIT 1"),
        {aEmpresa, aIdCliente});
    if (!v.isValid()) return std::nullopt;
    return v.toInt();
}

// Without an open order it answers true and shows nothing. Otherwise the operator decides, and any
// answer but yes counts as a refusal.
bool TControleDeliveryDados::doConfirmaVendaAberta(int aIdCliente, const QString& aNomeCliente, int aEmpresa) {
    const std::optional<int> situacao = doSituacaoVendaAberta(aIdCliente, aEmpresa);
    if (!situacao) return true;
    return TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                   QStringLiteral("Já existe uma venda %1 para o cliente %2, gostaria de abrir uma nova "
                                                  "venda mesmo assim?")
                                       .arg(TEstadosDelivery::PalavraVendaAberta(*situacao), aNomeCliente)) ==
           Dialog::Sistema::mrYes;
}

// True means the order may leave. Orders that are not scheduled, or have no valid start time, pass
// without a check. For a start at 19:00, dispatch is refused at 18:59 and allowed from 19:00
// exactly.
bool TControleDeliveryDados::doVerificaHorarioAgendamento(const TPedidoDelivery& aPedido) {
    if (!aPedido.IsAgendado() || !aPedido.data_hora_entrega_inicio.isValid()) return true;
    if (Clock::Now() >= aPedido.data_hora_entrega_inicio) return true;
    TDialog::Danger(QStringLiteral("ALERTA DO SISTEMA"),
                    QStringLiteral("Não é possível DESPACHAR um pedido antes do horário previsto para Entrega ( %1 )")
                        .arg(aPedido.data_hora_entrega_inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm"))));
    return false;
}

// Asks, then marks the order ready. Refusing the question gives Desistiu; an order whose state no
// longer allows the change gives Alterado, after the notice.
TResultadoAcao TControleDeliveryDados::doProntoRetirada(const TPedidoDelivery& aPedido) {
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja Alterar o status do Pedido para PRONTO ?\r\nCliente: ") +
                                          aPedido.nome_cliente) != Dialog::Sistema::mrYes)
        return TResultadoAcao::Desistiu;
    if (!doMarcaPronto(aPedido.id_venda, EmpresaLogada())) {
        AvisaAlteradoOutroTerminal();
        return TResultadoAcao::Alterado;
    }
    return TResultadoAcao::Feito;
}

// Moves the order to its ready state and flags the order and its items for the monitor, both or
// neither.
bool TControleDeliveryDados::doMarcaPronto(int aIdVenda, int aEmpresa) {
    TTransacao t(MainDatabase());
    // The allowed states are part of the WHERE, so test and change are one step and no other
    // station can slip in between. The departure time comes from the database clock, the same one
    // the minute counts use.
    const int n = Postagem::Executa(
        QStringLiteral("UPDATE venda SET sit_001 = :destino, data_saida = localtimestamp, status_integracao = :palavra, "
                       "status_monitor = 1 WHERE ven_001 = :venda AND emp_001 = :empresa AND ven_024 = 'D' "
                       "AND sit_001 = ANY(CAST(:permitidas AS integer[]))"),
        {TEstadosDelivery::SituacaoDestino(TAcaoDelivery::adProntoRetirada), TEstadosDelivery::PalavraDespacho(),
         aIdVenda, aEmpresa, TEstadosDelivery::ArrayPermitidas(TAcaoDelivery::adProntoRetirada)});
    // No row changed means the order is gone, belongs to another company or has moved to another
    // state. The method leaves before the items are touched and before the commit.
    if (n == 0) return false;
    Postagem::Executa(QStringLiteral("UPDATE vendaitem SET status_monitor = 1 WHERE ven_001 = :venda AND emp_001 = :empresa"),
                      {aIdVenda, aEmpresa});
    t.Commit();
    return true;
}

TResultadoAcao TControleDeliveryDados::doCancelaPedido(const TPedidoDelivery& aPedido,
                                                       const std::function<std::optional<TMotivoRecusa>()>& aMotivo) {
    // An id of zero or less means there is no order to act on, so no question is asked.
    if (aPedido.id_venda <= 0) return TResultadoAcao::Desistiu;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja mesmo Cancelar esse Pedido ?")) !=
        Dialog::Sistema::mrYes)
        return TResultadoAcao::Desistiu;
    // A user without the cancellation right can go on if the permission check lets the action
    // through; a refusal there ends the attempt with nothing changed.
    if (!DadosSessao().bCancelamentoDelivery) {
        int autorizou = 0;
        if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_cancelamento_delivery"), QString(), autorizou))
            return TResultadoAcao::Desistiu;
    }

    const int empresa = EmpresaLogada();
    std::optional<TMotivoRecusa> motivo;
    // Depending on origin and state, the marketplace may require a reason, or may no longer accept
    // a cancellation, in which case the operator is warned that it will be internal only. These
    // dialogs come before the transaction, so the row is not locked while the operator reads them.
    if (TEstadosDelivery::IsPedeMotivoIntegracao(aPedido.integracao, aPedido.sit_001)) {
        // With no function supplied the result is nullopt, the same as an operator who gives up,
        // and the order stays as it was.
        motivo = aMotivo ? aMotivo() : std::nullopt;
        if (!motivo) return TResultadoAcao::Desistiu;
    } else if (TEstadosDelivery::IsCancelamentoSomenteInterno(aPedido.integracao, aPedido.sit_001)) {
        TDialog::Warning(QStringLiteral("** ATENÇÃO **"),
                         QStringLiteral("Esse pedido não pode ser cancelado pelas regras do IFOOD, pois já foi "
                                        "despachado !\r\nSomente será feito o cancelamento interno no ZUNFO."));
    }

    // The order row stays locked from the state check to the word, so another station can
    // neither finish it in between nor see it half cancelled.
    TTransacao t(MainDatabase());
    // Reads the state as it is now and locks the row until the transaction ends.
    const QVariant atual = Postagem::Valor(
        QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = :venda AND emp_001 = :empresa AND ven_024 = 'D' "
                       "FOR UPDATE"),
        {aPedido.id_venda, empresa});
    // The word follows the state the order has now, which may differ from the board's row.
    if (!atual.isValid() || !TEstadosDelivery::IsPermitida(TAcaoDelivery::adCancelamento, atual.toInt()) ||
        atual.toInt() != aPedido.sit_001) {
        // Rolls back before the message, so the lock is not held while the box waits for an
        // answer. This happens if the order is not found, its state forbids cancelling, or it
        // differs from the state the questions above were based on.
        t.Rollback();
        AvisaAlteradoOutroTerminal();
        return TResultadoAcao::Alterado;
    }
    // A false result leaves without the commit and is reported as given up, before the integration
    // word is written.
    if (!doCancelaVenda(aPedido.id_venda, DadosSessao().iUsuario, 0, QString(), true, true, true))
        return TResultadoAcao::Desistiu;
    const QString palavra = TEstadosDelivery::PalavraCancelamento(aPedido.integracao, aPedido.sit_001);
    // A reason adds its code, state 2 and a note to the integration word; without one only the
    // word is written. The note is trimmed and prefixed, and the database cuts it to 200
    // characters, prefix included.
    if (motivo) {
        const QString nota = motivo->Texto.trimmed().isEmpty() ? QString() : QStringLiteral("IFOOD ") + motivo->Texto.trimmed();
        Postagem::Executa(QStringLiteral("UPDATE venda SET status_integracao = :palavra, sit_001 = 2, "
                                         "codigo_recusa = :codigo, ven_027 = left(CAST(:nota AS text), 200) "
                                         "WHERE ven_001 = :venda AND emp_001 = :empresa"),
                          {palavra, motivo->Codigo, nota, aPedido.id_venda, empresa});
    } else {
        Postagem::Executa(QStringLiteral("UPDATE venda SET status_integracao = :palavra WHERE ven_001 = :venda "
                                         "AND emp_001 = :empresa"),
                          {palavra, aPedido.id_venda, empresa});
    }
    // The cancellation and its integration word become visible to other stations together, at this
    // point.
    t.Commit();
    return TResultadoAcao::Feito;
}

QString TControleDeliveryDados::TextoAlteradoOutroTerminal() {
    return QStringLiteral("Este pedido foi alterado em outro terminal !");
}

void TControleDeliveryDados::AvisaAlteradoOutroTerminal() {
    TDialog::Warning(QStringLiteral("ALERTA"), TextoAlteradoOutroTerminal());
}

// Builds the chat address for a phone number, with the base address taken from the configuration
// or from the default given here.
QString TControleDeliveryDados::EnderecoWhatsApp(const QString& aTelefone) {
    QUrl url(TConfigIni::LeString(QStringLiteral("DELIVERY"), QStringLiteral("ENDERECO_WHATSAPP_WEB"),
                                  QStringLiteral("https://web.whatsapp.com/send")));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("phone"), QStringLiteral("55") + TdmHelpers::LimparString(aTelefone));
    consulta.addQueryItem(QStringLiteral("text"), QStringLiteral("Olá"));
    // setQuery replaces any query already present in the configured address, so only phone and
    // text remain.
    url.setQuery(consulta);
    // Full encoding keeps the address plain ASCII: the greeting "Olá" becomes "Ol%C3%A1".
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace zunfo::delivery

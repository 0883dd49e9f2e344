/*
 * Turns one scheduled order into a delivery sale by copying its row, lines, choices and advance
 * payments into the sale tables. doConverteAgendamentoParaVenda runs the steps in a fixed order
 * inside one TTransacaoPostagem. The order step locks and checks the row and hands the sale key
 * back through aIdVenda; the line and payment steps then write under that key. The line step
 * gathers both kinds of choices for each line before it posts all the lines in one call. The steps
 * share no state beyond the two keys and the connection passed to them.
 */
#include "core/uAgendamentoVenda.h"

#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uLancamentoVenda.h"
#include "core/uNumeracaoVenda.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"

#include <QDateTime>
#include <QVariantList>

namespace zunfo {

namespace {

// Used both to reserve the numbers and as the sale's ven_024, so the two agree on the channel.
const QString kCanalDelivery = QStringLiteral("D");
const QString kAnotaAi = QStringLiteral("ANOTAAI");

// States of an order that must not become a sale (again).
bool IsFinal(const QString& status) {
    // An order marked "ERRO AO INTEGRAR" is not final, so a failed conversion can be tried again.
    return status == QLatin1String("INTEGRADO") || status == QLatin1String("RECUSADO") ||
           status == QLatin1String("INTEGRADO RECUSADO");
}

// Values are matched to placeholders by position, not by name, so the list must keep the order of
// the SQL text.
void abre(TQuery& q, const QString& sql, const QVariantList& valores) {
    q.SetSQL(sql);
    q.SetParamsByPosition(valores);
    q.Open();
}

void executa(QSqlDatabase db, const QString& sql, const QVariantList& valores) { ExecutaSQLParametros(sql, valores, db); }

// An empty or invalid date-time reads "00:00", so the delivery window built from two of these
// keeps its shape.
QString hora(TDataSet& ds, const char* campo) {
    const QDateTime d = ds.FieldByName(QString::fromLatin1(campo)).AsDateTime();
    return d.isValid() ? d.toString(QStringLiteral("hh:mm")) : QStringLiteral("00:00");
}

// Passes the column on as a variant, without forcing it into a number or text on the way to the
// INSERT.
QVariant campo(TDataSet& ds, const char* nome) { return ds.FieldByName(QString::fromLatin1(nome)).Value(); }

// The add-ons or the other parts of one line as step choices; an id_registro that is not a
// number raises the conversion error.
std::vector<TEscolhaEtapa> escolhas(int aIdAgendamento, int aIdItem, bool opcionais, QSqlDatabase db) {
    // One query serves both kinds: %1 becomes "=" for the add-ons and "<>" for the other parts, so
    // the two calls made for a line never return the same row. The line number comes first in the
    // value list because :item stands before :id.
    TQuery q(db);
    abre(q,
         QStringLiteral("SELECT tipo, 0 AS ordem_item, id_registro, descricao AS descricao_simples, qtde, valor, tamanho "
                        "FROM agendamento_opcional WHERE tipo %1 'O' AND id_item = :item AND id_agendamento = :id "
                        "ORDER BY id_item, id")
             .arg(opcionais ? QStringLiteral("=") : QStringLiteral("<>")),
         {aIdItem, aIdAgendamento});
    return TLancamentoVenda::EscolhasDoDataSet(q);
}

}  // namespace

int TdmAgendamento::doConverteAgendamentoParaVenda(int aIdAgendamento, QSqlDatabase db) {
    // Declared outside the try because the handler needs it after the transaction object is gone.
    // If opening the transaction itself fails it is still false, and the error mark is attempted.
    bool doChamador = false;
    try {
        TTransacaoPostagem transacao(db);
        doChamador = transacao.IsDoChamador();
        int idVenda = 0;
        doPedidoAgendadoParaVenda(aIdAgendamento, idVenda, db);
        // A key of 0 means the order was already final. The commit ends this transaction, and with
        // it the row lock, before the caller gets 0.
        if (idVenda == 0) {
            transacao.Commit();
            return 0;
        }
        // The sale row exists by now, and the lines and payments refer to it by idVenda. An
        // exception in either step leaves the try before the commit, so the sale row goes too.
        doItemAgendadoParaVenda(aIdAgendamento, idVenda, db);
        doPagamentoAgendadoParaVenda(aIdAgendamento, idVenda, db);
        // Committed together with the sale. A second station waiting on the row lock then reads
        // this status, which IsFinal recognises, and makes no second sale.
        executa(db, QStringLiteral("UPDATE agendamento SET status_integracao = 'INTEGRADO' WHERE id = :id AND id_empresa = :emp"),
                {aIdAgendamento, EmpresaLogada()});
        transacao.Commit();
        return idVenda;
    } catch (const EAbort&) {
        // An abort passes through unchanged and leaves the order without an error mark.
        throw;
    } catch (const Exception& e) {
        // The transaction is rolled back by now. A sale another station made meanwhile keeps
        // its "INTEGRADO".
        if (!doChamador) {
            // This update runs after the rollback, so the mark survives although the sale does
            // not. IS DISTINCT FROM also matches an order whose status is still null, which a
            // plain <> would pass over. Within a caller's transaction the block is skipped, as the
            // outcome is the caller's to decide.
            try {
                executa(db,
                        QStringLiteral("UPDATE agendamento SET status_integracao = 'ERRO AO INTEGRAR' "
                                       "WHERE id = :id AND id_empresa = :emp AND status_integracao IS DISTINCT FROM 'INTEGRADO'"),
                        {aIdAgendamento, EmpresaLogada()});
            } catch (const Exception&) {
                // The order stays as it was; the caller still gets the first failure.
            }
        }
        throw Exception(e.message());
    }
}

void TdmAgendamento::doPedidoAgendadoParaVenda(int aIdAgendamento, int& aIdVenda, QSqlDatabase db) {
    // Cleared first, so the early return for a final order leaves 0 for the caller to test.
    aIdVenda = 0;
    Postagem::ComPrefixo(QString::fromUtf8(TagPedido), [&] {
        TQuery a(db);
        // Another company's scheduled order is not this company's to turn into a sale.
        abre(a, QStringLiteral("SELECT * FROM agendamento WHERE id = :id AND id_empresa = :emp FOR UPDATE"),
             {aIdAgendamento, EmpresaLogada()});
        // No row means the order does not exist for this company, which is an error; a final order
        // is a normal outcome and only leaves the lambda.
        if (a.IsEmpty()) throw Exception(QStringLiteral("Não existe Agendamento !"));
        if (IsFinal(a.FieldByName(QStringLiteral("status_integracao")).AsString())) return;

        const QString integracao = a.FieldByName(QStringLiteral("integracao")).AsString();
        const bool anotaAi = integracao == kAnotaAi;
        const bool retirada = a.FieldByName(QStringLiteral("retirada")).AsBoolean();
        // An order for delivery from 18:00 to 18:30 gives "* ENTREGAR ENTRE 18:00 - 18:30 "
        // followed by the remark. The window stands before the remark, so the cut at 200
        // characters takes from the end of the remark and keeps the times.
        const QString janela = hora(a, "data_hora_entrega_inicio") + QStringLiteral(" - ") + hora(a, "data_hora_entrega_fim") +
                               QLatin1Char(' ') + a.FieldByName(QStringLiteral("observacao")).AsString();
        // The sale's note column holds 200 characters; a longer remark is cut, not refused.
        const QString ven027 =
            ((retirada ? QStringLiteral("* VAI RETIRAR ENTRE ") : QStringLiteral("* ENTREGAR ENTRE ")) + janela).left(200);

        // Reserved only after the order has passed its checks, so an order that is missing or
        // final takes no numbers.
        const TNumerosNovaVenda numeros = TNumeracaoVenda::doReservaNumerosNovaVenda(
            EmpresaLogada(), kCanalDelivery, false, dm().FDadosEmpresa.NumeroPedidoPorCanal, db);
        // The value list follows the order in which the placeholder names first appear.
        // :integracao stands twice, for terminal_abertura and for integracao, yet has a single
        // entry in the list. A column added here needs its value at the matching place, or the
        // later values shift into the wrong columns.
        executa(db,
                QStringLiteral(
                    "INSERT INTO venda (ven_001, ven_004, emp_001, ven_002, cli_001, sit_001, ven_023, b_taxa_entrega, "
                    "usu_001_1, dat_001_1, ven_009, ven_024, ven_008, ven_007, id_caixa_abertura, ven_027, cpf_cliente, "
                    "ven_029, terminal_abertura, referencia, integracao, referencia_curta, cupom_desconto, logistica, "
                    "tipo_retirada, contador_pedido, descricao_mesa, descricao_beneficio, valor_taxa_adicional, "
                    "status_integracao, json_integracao, data_hora_preparo, data_hora_entrega_inicio, "
                    "data_hora_entrega_fim, agendamento_impresso, agendamento) "
                    "VALUES (:ven_001, localtimestamp, :emp_001, 0, :cli_001, :sit_001, 'N', :b_taxa_entrega, "
                    ":usu_001_1, localtimestamp, :ven_009, :ven_024, :ven_008, :ven_007, :id_caixa_abertura, :ven_027, "
                    ":cpf_cliente, :ven_029, :integracao, :referencia, :integracao, :referencia_curta, :cupom_desconto, "
                    ":logistica, :tipo_retirada, :contador_pedido, :descricao_mesa, :descricao_beneficio, "
                    ":valor_taxa_adicional, :status_integracao, :json_integracao, :data_hora_preparo, "
                    ":data_hora_entrega_inicio, :data_hora_entrega_fim, 0, 1)"),
                {numeros.IdVenda, EmpresaLogada(), campo(a, "id_cliente"), anotaAi ? 8 : 10, !retirada, UsuarioLogado(),
                 campo(a, "total_pedido"), kCanalDelivery, campo(a, "acrescimo"), campo(a, "desconto"),
                 Postagem::NuloSeZero(DadosSessao().iIDCaixa), ven027, campo(a, "cpf_cliente"), numeros.NumeroSenha,
                 integracao, campo(a, "referencia"), campo(a, "referencia_curta"), campo(a, "cupom_desconto"),
                 campo(a, "logistica"), campo(a, "tipo_retirada"), campo(a, "contador_pedido"), campo(a, "descricao_mesa"),
                 campo(a, "descricao_beneficio"), campo(a, "valor_taxa_adicional"),
                 anotaAi ? QStringLiteral("INTEGRADO ACEITO") : QStringLiteral("PLACED"), campo(a, "json"),
                 campo(a, "data_hora_preparo"), campo(a, "data_hora_entrega_inicio"), campo(a, "data_hora_entrega_fim")});
        // Set only once the INSERT has succeeded; a key other than 0 tells the conversion to go on
        // with the lines.
        aIdVenda = numeros.IdVenda;
    });
}

void TdmAgendamento::doItemAgendadoParaVenda(int aIdAgendamento, int aIdVenda, QSqlDatabase db) {
    Postagem::ComPrefixo(QString::fromUtf8(TagItem), [&] {
        TQuery q(db);
        abre(q, QStringLiteral("SELECT * FROM agendamento_item WHERE id_agendamento = :id ORDER BY id"), {aIdAgendamento});
        std::vector<TNovoItemVenda> itens;
        for (q.First(); !q.Eof(); q.Next()) {
            TNovoItemVenda i;
            // The order's own line number, not the row's id: the add-on and package rows point to
            // it through id_item.
            const int item = q.FieldByName(QStringLiteral("item")).AsInteger();
            i.IdProduto = q.FieldByName(QStringLiteral("id_produto")).AsInteger();
            i.Quantidade = q.FieldByName(QStringLiteral("qtde")).AsFloat();
            i.ValorUnitario = q.FieldByName(QStringLiteral("valor_unitario")).AsFloat();
            i.ValorTotal = q.FieldByName(QStringLiteral("valor_total")).AsFloat();
            i.Acrescimo = q.FieldByName(QStringLiteral("acrescimo")).AsFloat();
            i.Desconto = q.FieldByName(QStringLiteral("desconto")).AsFloat();
            i.Tamanho = q.FieldByName(QStringLiteral("tamanho")).AsString();
            i.Observacao = q.FieldByName(QStringLiteral("observacao")).AsString();
            i.CodigoImpressora = q.FieldByName(QStringLiteral("impressora")).AsInteger();
            i.VendaPorTamanho = q.FieldByName(QStringLiteral("vende_fracionado")).AsBoolean();
            i.ItemFracionado = q.FieldByName(QStringLiteral("fracionado")).AsInteger();
            i.IdPromocao = q.FieldByName(QStringLiteral("id_promocao")).AsInteger();
            i.DescricaoIntegracao = q.FieldByName(QStringLiteral("descricao_integracao")).AsString();
            // Add-ons and package parts end up in the same Etapas list, add-ons first. An order
            // line with two add-ons and three parts carries five choices. Both calls only read,
            // and the choices are written when the lines are posted.
            i.Etapas = doOpcionalAgendadoParaVenda(aIdAgendamento, aIdVenda, item, db);
            for (TEscolhaEtapa& e : doPacoteAgendadoParaVenda(aIdAgendamento, aIdVenda, item, db))
                i.Etapas.push_back(std::move(e));
            itens.push_back(std::move(i));
        }
        // An order without lines keeps its sale row and goes on to the payments; this is not
        // treated as an error.
        if (itens.empty()) return;
        // The order's total stands: the lines do not recompute it.
        TOpcoesLancamento opcoes;
        opcoes.AtualizaTotalVenda = false;
        opcoes.PrecosInformados = true;  // the stored lines were priced when they were scheduled
        TLancamentoVenda::doAdicionaItensVenda(aIdVenda, itens, opcoes, db);
        // The update covers the whole sale, which is right because the sale was created in this
        // transaction and holds just the lines added above. It has to follow the insertion, or it
        // would find no rows.
        executa(db, QStringLiteral("UPDATE vendaitem SET status_pedido = 'A' WHERE emp_001 = :emp AND ven_001 = :venda"),
                {EmpresaLogada(), aIdVenda});
    });
}

std::vector<TEscolhaEtapa> TdmAgendamento::doOpcionalAgendadoParaVenda(int aIdAgendamento, int, int aIdItem,
                                                                       QSqlDatabase db) {
    // Errors raised while reading add-ons carry their own tag, which tells them apart from those
    // of the package parts though both use the same query.
    return Postagem::ComPrefixo(QString::fromUtf8(TagOpcionais), [&] { return escolhas(aIdAgendamento, aIdItem, true, db); });
}

std::vector<TEscolhaEtapa> TdmAgendamento::doPacoteAgendadoParaVenda(int aIdAgendamento, int, int aIdItem,
                                                                     QSqlDatabase db) {
    return Postagem::ComPrefixo(QString::fromUtf8(TagPacote), [&] { return escolhas(aIdAgendamento, aIdItem, false, db); });
}

void TdmAgendamento::doPagamentoAgendadoParaVenda(int aIdAgendamento, int aIdVenda, QSqlDatabase db) {
    Postagem::ComPrefixo(QString::fromUtf8(TagPagamento), [&] {
        TQuery q(db);
        // The payments are copied one by one under the new sale's key. An order with nothing paid
        // in advance yields no rows and writes nothing.
        abre(q, QStringLiteral("SELECT * FROM agendamento_pagamento WHERE id_agendamento = :id ORDER BY id"),
             {aIdAgendamento});
        for (q.First(); !q.Eof(); q.Next())
            executa(db,
                    QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, valor, id_formapgto, "
                                   "observacao, descricao_integracao) VALUES (:id_venda, :id_empresa, :valor, "
                                   ":id_formapgto, sp_strtobytea(''), :descricao_integracao)"),
                    {aIdVenda, EmpresaLogada(), campo(q, "valor"), campo(q, "id_forma_pagamento"),
                     campo(q, "descricao_integracao")});
    });
}

}  // namespace zunfo

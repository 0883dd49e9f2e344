/*
 * Turns a checkout's sale, payment, instalment and item objects into PostgreSQL statements, with
 * the logged company bound to nearly all of them. Methods that write several rows go through
 * gravaJunto, which adds a transaction to the error tag, while single-statement methods use
 * comTag, which adds the tag alone. The rows of one closing are tied together by the sale number,
 * the header key in IdEncerraVenda and a line number counted from 1 in payment order. A repeated
 * closing depends on the cleanup methods having first removed the old rows and unlinked the
 * advance payments.
 */
#include "cash/uDmCaixa.h"

#include "core/Exceptions.h"
#include "core/uContaCliente.h"
#include "core/uDataSet.h"
#include "core/uDm.h"
#include "core/uMovimentaEstoque.h"
#include "core/uMovimentoCaixa.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

#include <QList>
#include <algorithm>

namespace zunfo {

using Postagem::Abre;
using Postagem::ComPrefixo;
using Postagem::Executa;
using Postagem::NuloSeZero;
using Postagem::Valor;
using namespace Sistema::Beans;

namespace {

// Runs the work in the caller's transaction or one of its own, re-raised with the tag.
template <class Work>
void gravaJunto(const QString& tag, Work&& work) {
    // ComPrefixo has to enclose the transaction as well as the work, so that a failure in Commit
    // also carries the tag. An exception from the work skips Commit.
    ComPrefixo(tag, [&] {
        TTransacaoPostagem transacao;
        work();
        transacao.Commit();
    });
}

// Opens no transaction, so it suits methods that run one statement, which PostgreSQL applies
// completely or not at all. A method that grows a second write has to move to gravaJunto to stay
// all or nothing.
template <class Work>
void comTag(const QString& tag, Work&& work) {
    ComPrefixo(tag, [&] { work(); });
}

// Makes a NULL read as 0, the value the key and account lookups below use for "none".
int inteiro(const QVariant& v) { return TDataSet::IsNullValue(v) ? 0 : v.toInt(); }

}  // namespace

// ---- closing rows ----

void TdmCaixa::doLimparRegistrosMovimentacao(int aNumeroVenda) {
    gravaJunto(QStringLiteral("[ERRO AO LIMPAR REGISTROS DA VENDA: ]"), [&] {
        const int empresa = EmpresaLogada();
        // Advance payments stay because that money was received before the closing. The COALESCE
        // makes a NULL flag count as not advance; a bare NOT antecipado would be NULL for such a
        // row and leave it behind.
        Executa(QStringLiteral("DELETE FROM caixaitem WHERE id_venda = :venda AND id_empresa = :emp "
                               "AND NOT COALESCE(antecipado, false)"),
                {aNumeroVenda, empresa});
        // Lines of every header of the sale: an attempt may have left more than one.
        Executa(QStringLiteral("DELETE FROM encerravendaitem WHERE emp_001 = :emp AND enc_001 IN "
                               "(SELECT enc_001 FROM encerravenda WHERE ven_001 = :venda AND emp_001 = :emp)"),
                {empresa, aNumeroVenda});
        // Headers go after their lines, because the previous statement finds the lines through
        // these headers. In the opposite order the subquery would come back empty and the lines
        // would be orphaned.
        Executa(QStringLiteral("DELETE FROM encerravenda WHERE ven_001 = :venda AND emp_001 = :emp"),
                {aNumeroVenda, empresa});
        Executa(QStringLiteral("DELETE FROM creceber WHERE id_venda = :venda AND id_empresa = :emp"),
                {aNumeroVenda, empresa});
    });
}

// Setting both link columns to NULL is what lets a repeated closing work:
// doAtualizarCaixaItemPagoAntecipado matches only entries where both are NULL, so without this
// step it would find no entry to link.
void TdmCaixa::doResetaCaixaItem(int aIdVenda) {
    comTag(QStringLiteral("[ERRO AO RESETAR CAIXAITEM: ]"), [&] {
        Executa(QStringLiteral("UPDATE caixaitem SET id_encerravenda = NULL, item_encerravenda = NULL "
                               "WHERE id_venda = :venda AND id_empresa = :emp AND antecipado"),
                {aIdVenda, EmpresaLogada()});
    });
}

// aVenda is const, so the new key is only returned. The caller has to put it in IdEncerraVenda
// before writing lines or cash entries, since both read it from there.
int TdmCaixa::doGravaEncerraVenda(const TVenda& aVenda) {
    int chave = 0;
    comTag(QStringLiteral("[ERRO AO GRAVAR ENCERRA VENDA: ]"), [&] {
        // RETURNING hands back the key in the same statement that draws it, so no second query is
        // needed. A rolled back closing does not give its sequence number back, so gaps between
        // keys are normal.
        chave = inteiro(Valor(
            QStringLiteral("INSERT INTO encerravenda (enc_001, emp_001, ven_001, cli_001, enc_002, enc_003, for_001, "
                           "sit_001, enc_006, enc_007, ven_cpfconsum) "
                           "VALUES (nextval('encerravenda_enc_001_seq'), :emp, :venda, :cliente, localtimestamp, "
                           ":total, :forma, 1, :acrescimo, :desconto, :cpf) RETURNING enc_001"),
            {EmpresaLogada(), aVenda.IdVenda, NuloSeZero(aVenda.CodigoCliente), aVenda.ValorTotal,
             aVenda.IdPrimeiraFormaPagamento, aVenda.Acrescimo, aVenda.Desconto, aVenda.CpfCliente}));
    });
    return chave;
}

// MAX over no rows is NULL, which COALESCE turns into 0. Keys come from an ascending sequence, so
// with headers 40 and 57 on one sale the answer is 57, the later one.
int TdmCaixa::doCapturaUltimoEncerraVenda(int aCodigoVenda) {
    int chave = 0;
    comTag(QStringLiteral("[ERRO AO CARREGAR ID ENCERRA VENDA: ]"), [&] {
        chave = inteiro(Valor(QStringLiteral("SELECT COALESCE(MAX(enc_001), 0) FROM encerravenda WHERE ven_001 = :venda "
                                             "AND emp_001 = :emp"),
                              {aCodigoVenda, EmpresaLogada()}));
    });
    return chave;
}

// Expects aVenda.IdEncerraVenda to hold the key from doGravaEncerraVenda already. All the lines
// are written in one transaction, so a failure on the third payment also undoes the first two.
void TdmCaixa::doGravaEncerraVendaItem(const TVenda& aVenda, const TListaPagamentos& aListaPagamentos) {
    gravaJunto(QStringLiteral("[ERRO AO GRAVAR ENCERRA VENDA ITEM: ]"), [&] {
        int i = 0;
        for (const auto& p : aListaPagamentos) {
            ++i;
            Executa(QStringLiteral("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001, ite_002, ite_003, ite_004, "
                                   "ite_005, id_formapgto, troco_dinheiro) "
                                   "VALUES (:emp, :enc, :item, localtimestamp, :valor, :item2, 0, :forma, :troco)"),
                    {EmpresaLogada(), aVenda.IdEncerraVenda, i, p->ValorPago, i, p->IdFormaPagamento, p->ValorTroco});
        }
    });
}

void TdmCaixa::doGravaCaixaItem(const TVenda& aVenda, const TListaPagamentos& aListaPagamentos) {
    gravaJunto(QStringLiteral("[ERRO AO GRAVAR CAIXA ITEM: ]"), [&] {
        // This leaves only the lambda, so gravaJunto still commits, with nothing written.
        // Returning here also avoids taking the shift's numbering for no entries.
        if (aListaPagamentos.empty()) return;
        // Entry numbers belong to a shift, so its numbering is claimed once, before the first
        // insert and inside the same transaction as all the entries.
        BloqueiaNumeracaoCaixa({aVenda.IdCaixa}, EmpresaLogada());
        int i = 0;
        for (const auto& p : aListaPagamentos) {
            TCaixaItem c;
            c.IdCaixa = aVenda.IdCaixa;
            c.IdFormaPagamento = p->IdFormaPagamento;
            c.Valor = p->ValorPago;
            c.TipoMovimentacao = QStringLiteral("E");
            c.Observacao = p->NumeroAutorizacao;
            c.IdVenda = aVenda.IdVenda;
            c.IdEncerraVenda = aVenda.IdEncerraVenda;
            // Incremented before use, so the first entry gets 1, the line number
            // doGravaEncerraVendaItem gave to the same payment.
            c.ItemEncerraVenda = ++i;
            // The flag decides what a later cleanup does with the entry: when true,
            // doLimparRegistrosMovimentacao keeps it and doResetaCaixaItem only unlinks it; when
            // false, the entry is deleted.
            c.Antecipado = p->PagoAntecipado;
            c.ClassificacaoMovimento = QStringLiteral("V");
            c.IdContaPagar = 0;
            // Negative values are raised to 0, so -1 and 0 are both stored as "no account" while
            // 12 stays 12.
            c.IdContaReceber = std::max(p->IdContaReceber, 0);
            c.Rede = p->Rede;
            c.RedeCnpj = p->RedeCnpj;
            c.NSU = p->NumeroAutorizacao;
            c.CodigoAutorizacao = p->CodigoAutorizacao;
            c.Bandeira = p->Bandeira;
            doInsereCaixaItem(c, true);
        }
    });
}

// aItem has to be the line number doGravaEncerraVendaItem gave this payment, counted from 1. The
// sale used to find the entry comes from aPagamento, while the closing key comes from aVenda.
void TdmCaixa::doAtualizarCaixaItemPagoAntecipado(const TVenda& aVenda, const TPagamento& aPagamento, int aItem) {
    comTag(QStringLiteral("[ERRO ATUALIZAR ITEM CAIXA ITEM: ]"), [&] {
        // The entry is found by its shift and its own number, never by its amount: two equal
        // advances by one method are two entries and go to two closing lines, and entry numbers
        // start again each shift. A row kept without its shift (0) matches by number only.
        Executa(QStringLiteral("UPDATE caixaitem SET id_encerravenda = :enc, item_encerravenda = :item "
                               "WHERE id_empresa = :emp AND id_venda = :venda AND item = :entrada "
                               "AND (CAST(:caixa AS integer) = 0 OR id_caixa = :caixa) "
                               "AND id_formapgto = :forma AND antecipado "
                               "AND id_encerravenda IS NULL AND item_encerravenda IS NULL"),
                {aVenda.IdEncerraVenda, aItem, EmpresaLogada(), aPagamento.IdVenda, aPagamento.ItemCaixaItem,
                 aPagamento.IdCaixaItemCaixa, aPagamento.IdFormaPagamento});
    });
}

// Replaces the total that doGravaEncerraVenda put in enc_003. The header is found by its key, and
// its lines are left as they are.
void TdmCaixa::doAtualizarValorEncerraVenda(int aIdEncerraVenda, double aValor) {
    comTag(QStringLiteral("[ERRO AO ATUALIZAR ITEM PAGO: ]"), [&] {
        Executa(QStringLiteral("UPDATE encerravenda SET enc_003 = :valor WHERE enc_001 = :enc"), {aValor, aIdEncerraVenda});
    });
}

// ---- receivables ----

void TdmCaixa::doaGravaContasAReceber(const TVenda& aVenda, const TListaParcelas& aListaParcela) {
    gravaJunto(QStringLiteral("[ERRO AO GRAVAR CONTA À RECEBER: ]"), [&] {
        for (const auto& p : aListaParcela) {
            // Each instalment becomes a row whose valor_nota repeats the whole on-credit amount
            // while valor holds its own share: 300 in three parts gives three rows with valor_nota
            // 300 and valor 100, so only valor may be summed. Status 4 with nothing paid is what
            // TdmFinanceiro counts as open.
            Executa(QStringLiteral("INSERT INTO creceber (id_empresa, data, id_cliente, id_conta, id_usuario, id_venda, "
                                   "nota, descricao, valor_nota, valor, valor_pago, data_vencimento, id_situacao, "
                                   "documento) "
                                   "VALUES (:emp, localtimestamp, :cliente, :conta, :usuario, :venda, :nota, :descricao, "
                                   ":valor_nota, :valor, 0, :vencimento, 4, :documento)"),
                    {EmpresaLogada(), aVenda.CodigoCliente, p->IdConta, aVenda.IdUsuarioFechamento, aVenda.IdVenda,
                     aVenda.IdVenda, p->Descricao, aVenda.ValorFiado, p->ValorParcela, p->Vencimento,
                     p->NumeroDocumento});
        }
    });
}

// All the conditions sit in the query, so a method that is inactive or not on credit is simply not
// found. An on-credit method whose id_conta is NULL also answers 0.
int TdmCaixa::doCodigoContaFiado(int aIdiFormaPagamento) {
    int conta = 0;
    comTag(QStringLiteral("[ERRO AO CARREGAR ID CONTA FIADO: ]"), [&] {
        conta = inteiro(Valor(QStringLiteral("SELECT id_conta FROM formapgto WHERE for_001 = :forma AND emp_001 = :emp "
                                             "AND sit_001 = 4 AND b_fiado"),
                              {aIdiFormaPagamento, EmpresaLogada()}));
    });
    return conta;
}

bool TdmCaixa::doPossuiContaConfigurada(const TListaPagamentos& aListaPagamentos) {
    bool possui = true;
    comTag(QStringLiteral("[ERRO AO PROCURAR ID CONTA FIADO: ]"), [&] {
        // Only payments marked PagoParcelado are tested; others may have no account. Accounts 12
        // and 0 on two such payments give false, and an empty list gives true. Nothing is read
        // from the database, so IdContaReceber has to be filled in beforehand.
        possui = std::none_of(aListaPagamentos.begin(), aListaPagamentos.end(),
                              [](const auto& p) { return p->PagoParcelado && p->IdContaReceber < 1; });
    });
    return possui;
}

// ---- sale row ----

void TdmCaixa::doAtualizarCPFCliente(const TVenda& aVenda) {
    comTag(QStringLiteral("[ERRO AO ATUALIZAR CPF: ]"), [&] {
        Executa(QStringLiteral("UPDATE venda SET cpf_cliente = :cpf, cli_001 = :cliente WHERE ven_001 = :venda "
                               "AND emp_001 = :emp"),
                {aVenda.CpfCliente, NuloSeZero(aVenda.CodigoCliente), aVenda.IdVenda, EmpresaLogada()});
    });
}

// Leaves the customer and CPF columns alone; doAtualizarClienteEValoresVenda writes both groups.
void TdmCaixa::doAtualizarValoresVenda(const TVenda& aVenda) {
    comTag(QStringLiteral("[ERRO AO ATUALIZAR VALORES DA VENDA: ]"), [&] {
        Executa(QStringLiteral("UPDATE venda SET ven_007 = :desconto, ven_008 = :acrescimo, ven_009 = :total "
                               "WHERE ven_001 = :venda AND emp_001 = :emp"),
                {aVenda.Desconto, aVenda.Acrescimo, aVenda.ValorTotal, aVenda.IdVenda, EmpresaLogada()});
    });
}

// Repeats the columns of doAtualizarCPFCliente and doAtualizarValoresVenda, and
// doAtualizarFinalizacaoVenda writes them again at the end. A change to how one of these columns
// is stored has to be made in all of them.
void TdmCaixa::doAtualizarClienteEValoresVenda(const TVenda& aVenda) {
    comTag(QStringLiteral("[ERRO AO ATUALIZAR VALORES DA VENDA: ]"), [&] {
        Executa(QStringLiteral("UPDATE venda SET cpf_cliente = :cpf, cli_001 = :cliente, ven_007 = :desconto, "
                               "ven_008 = :acrescimo, ven_009 = :total WHERE ven_001 = :venda AND emp_001 = :emp"),
                {aVenda.CpfCliente, NuloSeZero(aVenda.CodigoCliente), aVenda.Desconto, aVenda.Acrescimo,
                 aVenda.ValorTotal, aVenda.IdVenda, EmpresaLogada()});
    });
}

// Clears the discount and surcharge but not ven_009, which keeps its earlier total until a method
// that writes the totals runs.
void TdmCaixa::doResetaValoresVenda(int AVenda) {
    comTag(QStringLiteral("[ERRO AO RESETAR VALORES DA VENDA: ]"), [&] {
        Executa(QStringLiteral("UPDATE venda SET ven_007 = 0, ven_008 = 0 WHERE ven_001 = :venda AND emp_001 = :emp"),
                {AVenda, EmpresaLogada()});
    });
}

void TdmCaixa::doAtualizarSenhaVenda(int aIdVenda, int aSenha) {
    comTag(QStringLiteral("[ERRO AO ATUALIZAR DATA e HORA: ]"), [&] {
        Executa(QStringLiteral("UPDATE venda SET ven_029 = :senha WHERE ven_001 = :venda AND emp_001 = :emp"),
                {aSenha, aIdVenda, EmpresaLogada()});
    });
}

// Uses the database clock rather than the station's. Within one statement localtimestamp has a
// single value, so both columns receive exactly the same moment.
void TdmCaixa::doAtualizarDataHoraVenda(int aIdVenda) {
    comTag(QStringLiteral("[ERRO AO ATUALIZAR DATA e HORA: ]"), [&] {
        Executa(QStringLiteral("UPDATE venda SET ven_004 = localtimestamp, dat_001_1 = localtimestamp "
                               "WHERE ven_001 = :venda AND emp_001 = :emp"),
                {aIdVenda, EmpresaLogada()});
    });
}

// Marks all item rows of the sale, with no filter on item status.
void TdmCaixa::doAtualizarItensPago(const TVenda& aVenda) {
    comTag(QStringLiteral("[ERRO AO ATUALIZAR ITEM PAGO: ]"), [&] {
        Executa(QStringLiteral("UPDATE vendaitem SET ite_012 = 'S' WHERE ven_001 = :venda AND emp_001 = :emp"),
                {aVenda.IdVenda, EmpresaLogada()});
    });
}

void TdmCaixa::doAtualizarFinalizacaoVenda(const TVenda& aVenda, int aIdCaixa) {
    comTag(QStringLiteral("[ERRO AO ATUALIZAR VENDA: ]"), [&] {
        // IsDmCriado is tested first so that dm() is not called before that module exists. Without
        // the module, or when the company's flag is off, the fee column is written as 0.
        const bool regulamentada = IsDmCriado() && dm().FDadosEmpresa.TaxaServicoRegulamentada;
        // A shift of 0 or less is bound as a NULL integer, and the COALESCE then keeps the stored
        // shift: 7 writes 7, 0 changes nothing. The closing time comes from aVenda, not from the
        // server. Status 1 and id_caixa_abertura are also what the products-sold report selects
        // by, so a sale enters that report through this update.
        Executa(QStringLiteral(
                    "UPDATE venda SET sit_001 = 1, usu_001_3 = :usuario, status_integracao = 'FINALIZADO', "
                    "numero_cupom = :cupom, cpf_cliente = :cpf, cli_001 = :cliente, id_justificativa = :justificativa, "
                    "dat_001_2 = :fechamento, ven_007 = :desconto, ven_008 = :acrescimo, ven_009 = :total, "
                    "nro_couvert_f = :mulher, nro_couvert_m = :homem, valor_couver = :couvert, ven_015 = :aguarda, "
                    "nro_pessoas = :pessoas, usuario_desconto = :usuario_desconto, "
                    "taxa_servico_regulamentada = :taxa, id_caixa_abertura = COALESCE(:caixa, id_caixa_abertura) "
                    "WHERE ven_001 = :venda AND emp_001 = :emp"),
                {aVenda.IdUsuarioFechamento, aVenda.NumeroCupom, aVenda.CpfCliente, NuloSeZero(aVenda.CodigoCliente),
                 aVenda.IdJustificativa, aVenda.DataFechamento, aVenda.Desconto, aVenda.Acrescimo, aVenda.ValorTotal,
                 aVenda.QtdeMulher, aVenda.QtdeHomem, aVenda.Couvert, aVenda.AguardaLiberacao, aVenda.QtdePessoas,
                 aVenda.IdUsuarioDesconto, regulamentada ? aVenda.ValorTaxaServico : 0.0,
                 aIdCaixa > 0 ? QVariant(aIdCaixa) : QVariant(QMetaType(QMetaType::Int)), aVenda.IdVenda,
                 EmpresaLogada()});
    });
}

void TdmCaixa::doAtualizarIdCaixa(int aIdVenda, int aIdCaixa) {
    // Without this guard a caller with no shift would overwrite the one already stored on the
    // sale.
    if (aIdCaixa <= 0) return;
    comTag(QStringLiteral("[ERRO AO ATUALIZAR ID DO CAIXA: ]"), [&] {
        Executa(QStringLiteral("UPDATE venda SET id_caixa_abertura = :caixa WHERE ven_001 = :venda AND emp_001 = :emp"),
                {aIdCaixa, aIdVenda, EmpresaLogada()});
    });
}

// The test for an existing courier is part of the UPDATE, so two stations assigning at once cannot
// both succeed: the first one stays.
void TdmCaixa::doAtualizarEntregador(const TVenda& aVenda) {
    comTag(QStringLiteral("[ERRO AO ATUALIZAR ENTREGADOR: ]"), [&] {
        Executa(QStringLiteral("UPDATE venda SET id_entregador = :entregador WHERE ven_001 = :venda AND emp_001 = :emp "
                               "AND id_entregador IS NULL"),
                {aVenda.IdEntregador, aVenda.IdVenda, EmpresaLogada()});
    });
}

// Writes to the integration's own table. The status_integracao column of the sale is separate and
// is set by doAtualizarFinalizacaoVenda.
void TdmCaixa::doAtualizarStatusIntegracao(int aVenda, const QString& aStatus) {
    comTag(QStringLiteral("[ERRO AO ATUALIZAR STATUS INTEGRAÇÃO: ]"), [&] {
        Executa(QStringLiteral("UPDATE integracao_referencia_mesa SET status = :status WHERE id_venda = :venda "
                               "AND id_empresa = :emp"),
                {aStatus, aVenda, EmpresaLogada()});
    });
}

// ---- stock ----

void TdmCaixa::doGravaMovimentoEstoque(const TListaItens& aListaItens) {
    // Builds one exit per sale item and hands them over in a single call within one transaction,
    // so a failing item leaves no partial stock movement from this sale.
    gravaJunto(QStringLiteral("[ERRO AO GRAVAR MOVIMENTAÇÃO ESTOQUE: ]"), [&] {
        QList<TMovimentacaoItem> itens;
        itens.reserve(static_cast<qsizetype>(aListaItens.size()));
        for (const auto& i : aListaItens) {
            TMovimentacaoItem m;
            m.IdProduto = i->IdProduto;
            m.Qtde = i->Qtde;
            m.TipoMovimentacao = TMovimentacao::tmvSaida;
            m.StrTipoMovimentacao = QStringLiteral("S");
            m.TipoItemMovimentacao = TItemMovimentado::tmiMaterial;
            m.IdUsuario = UsuarioLogado();
            m.IdVenda = i->IdVenda;
            m.IdItemVenda = QString::number(i->Item);
            m.IdEmpresa = EmpresaLogada();
            m.OrigemMovimento = TOrigemMovimento::tomVenda;
            itens.append(m);
        }
        // An empty list is not passed on; the transaction then commits with nothing done.
        if (!itens.isEmpty()) doMovimentaEstoque(itens);
    });
}

// ---- customer balances ----

void TdmCaixa::doGravarMovimentoCreditoCliente(int aIdCliente, double aValor, const QString& aTipoMovimento,
                                               const QString& aObservacao, const QVariant& aIdVenda,
                                               bool aLancamentoManual) {
    // The zunfo:: prefix is required: without it the name would resolve to this member function,
    // which would call itself without end. No tag or transaction is added here.
    zunfo::doGravarMovimentoCreditoCliente(aIdCliente, aValor, aTipoMovimento, aObservacao, aIdVenda,
                                           aLancamentoManual);
}

// Forwards to the free function of the same name, so the prefix is needed here too, and the sign
// is checked there rather than in this class.
void TdmCaixa::doAtualizarCreditoCliente(int aIdCliente, double aValor, const QString& aSinal) {
    zunfo::doAtualizarCreditoCliente(aIdCliente, aValor, aSinal);
}

void TdmCaixa::doAtualizarConsumoCliente(int aIdCliente, double aValor, const QString& aSinal) {
    if (aIdCliente == 0) return;
    comTag(QStringLiteral("[ERRO AO ATUALIZAR CONSUMO CLIENTE]"), [&] {
        QString novo;
        // The sign becomes part of the SQL text, so only the two literal operators are let
        // through, while the amount stays a bound parameter. With "+" the assignment reads consumo
        // + :valor, and with an empty sign just :valor. Any other text throws before the statement
        // runs, and the message still gets the tag.
        if (aSinal.isEmpty())
            novo = QStringLiteral(":valor");
        else if (aSinal == QLatin1String("+") || aSinal == QLatin1String("-"))
            novo = QStringLiteral("consumo %1 :valor").arg(aSinal);
        else
            throw Exception(QStringLiteral("Sinal inválido: \"%1\"").arg(aSinal));
        // The arithmetic happens in the database on the current column value, so two stations
        // adding consumption at the same time do not lose one of the amounts.
        Executa(QStringLiteral("UPDATE clientes SET consumo = %1 WHERE cli_001 = :cliente AND emp_001 = :emp").arg(novo),
                {aValor, aIdCliente, EmpresaLogada()});
    });
}

}  // namespace zunfo

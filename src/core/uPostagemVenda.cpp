#include "core/uPostagemVenda.h"

#include "core/Exceptions.h"
#include "core/uContaCliente.h"
#include "core/uMovimentaEstoque.h"
#include "core/uMovimentoCaixa.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo {

namespace {

// 1. The sale row, locked to the end of the transaction: a cancellation on another station
// waits for this posting and then reverses all of it, or wins and this one is refused.
void bloqueiaVenda(int venda) {
    const QVariant situacao = Postagem::Valor(
        QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp FOR UPDATE"),
        {venda, EmpresaLogada()});
    if (!situacao.isValid()) throw Exception(QStringLiteral("A venda Nº %1 não foi encontrada !").arg(venda));
    if (situacao.toInt() == 2) throw Exception(QStringLiteral("A venda Nº %1 está cancelada !").arg(venda));
}

}  // namespace

QList<int> doPostaVenda(const TPostagemVenda& aPostagem) {
    TTransacaoPostagem transacao;
    bloqueiaVenda(aPostagem.IdVenda);
    if (aPostagem.MarcaItensPagos)
        doMovimentaEstoque(aPostagem.Estoque, aPostagem.IdVenda);
    else if (!aPostagem.Estoque.isEmpty())
        doMovimentaEstoque(aPostagem.Estoque);

    QList<int> caixas;
    for (const Sistema::Beans::TCaixaItem& c : aPostagem.Caixa) caixas << c.IdCaixa;
    BloqueiaNumeracaoCaixa(caixas, EmpresaLogada());
    QList<int> itens;
    for (const Sistema::Beans::TCaixaItem& c : aPostagem.Caixa) itens << doInsereCaixaItem(c, true);

    for (const TMovimentoContaCliente& m : aPostagem.ContaCliente)
        doLancaMovimentoContaCliente(m.IdEmpresa, m.IdCliente, m.IdUsuario, m.Valor, m.Tipo, m.Observacao, m.Data,
                                     aPostagem.IdVenda, m.AtualizaContaReceber, m.IdConta, m.LancamentoManual);
    transacao.Commit();
    return itens;
}

}  // namespace zunfo

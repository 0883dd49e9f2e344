#include "core/uMovimentoCaixa.h"

#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

#include <algorithm>

namespace zunfo {

using Postagem::Abre;
using Postagem::NuloSeZero;
using Sistema::Beans::TCaixaItem;

namespace {

// The numbering lock of a company's shift: its caixa row, held to the end of the transaction.
// NO KEY UPDATE queues the stations writing entries of that shift (and its closing) without
// holding up the foreign-key checks of anyone else. False when there is no such shift.
bool bloqueiaNumeracao(int caixa, int empresa) {
    return Postagem::Valor(QStringLiteral("SELECT id_situacao FROM caixa WHERE id_caixa = :caixa AND id_empresa = :emp "
                                          "FOR NO KEY UPDATE"),
                           {caixa, empresa})
        .isValid();
}

// Writes the entry; the shift's numbering lock is taken first unless the caller holds it. The
// number is read by a statement that starts after the lock is held, so it sees every entry
// committed by the station that held it before.
int insere(const TCaixaItem& i, int empresa, bool bloqueado) {
    TTransacaoPostagem transacao;
    if (!bloqueado) bloqueiaNumeracao(i.IdCaixa, empresa);
    TQuery q;
    Abre(q,
         QStringLiteral(
             "INSERT INTO caixaitem (id_caixa, id_empresa, item, tipo_movimento, valor, data, hora, observacao, "
             "id_formapgto, id_venda, id_encerravenda, item_encerravenda, classificacao, antecipado, id_cpagar, "
             "id_creceber, rede, rede_cnpj, nsu, codigo_autorizacao, bandeira, taxa, valor_liquido) "
             "VALUES (:id_caixa, :emp, "
             "(select coalesce(max(item),0)+1 as item from caixaitem where id_empresa=:emp and id_caixa=:id_caixa), "
             ":tipo, :valor, localtimestamp, localtime, sp_strtobytea(:observacao), :forma, :venda, :encerra, "
             ":item_encerra, :classificacao, :antecipado, :cpagar, :creceber, :rede, :rede_cnpj, :nsu, :autorizacao, "
             ":bandeira, :taxa, :liquido) RETURNING item"),
         {i.IdCaixa, empresa, i.TipoMovimentacao, i.Valor, i.Observacao, i.IdFormaPagamento, NuloSeZero(i.IdVenda),
          NuloSeZero(i.IdEncerraVenda), NuloSeZero(i.ItemEncerraVenda), i.ClassificacaoMovimento, i.Antecipado,
          NuloSeZero(i.IdContaPagar), NuloSeZero(i.IdContaReceber), i.Rede, i.RedeCnpj, i.NSU, i.CodigoAutorizacao,
          i.Bandeira, i.Taxa, i.ValorLiquido});
    const int item = q.Fields(0).AsInteger();
    transacao.Commit();
    return item;
}

}  // namespace

int doInsereCaixaItem(const TCaixaItem& aItem, bool aNumeracaoBloqueada) {
    return insere(aItem, EmpresaLogada(), aNumeracaoBloqueada);
}

void CopiaResultadoCartao(const Sistema::Beans::TPagamento& aCartao, TCaixaItem& aItem) {
    aItem.Rede = aCartao.Rede;
    aItem.RedeCnpj = aCartao.RedeCnpj;
    aItem.NSU = aCartao.NumeroAutorizacao;
    aItem.CodigoAutorizacao = aCartao.CodigoAutorizacao;
    aItem.Bandeira = aCartao.Bandeira;
    aItem.Taxa = aCartao.Taxa;
    aItem.ValorLiquido = aCartao.ValorLiquido;
}

void BloqueiaNumeracaoCaixa(QList<int> aIdCaixas, int aIdEmpresa) {
    std::sort(aIdCaixas.begin(), aIdCaixas.end());
    aIdCaixas.erase(std::unique(aIdCaixas.begin(), aIdCaixas.end()), aIdCaixas.end());
    for (int caixa : std::as_const(aIdCaixas)) bloqueiaNumeracao(caixa, aIdEmpresa);
}

bool doEstornaMovimentoCaixa(int aIdCaixa, int aItem, int aIdEmpresa) {
    TTransacaoPostagem transacao;
    TQuery q;
    // The lock on the open shift is its numbering lock too, and keeps it from closing while
    // the reversal is written.
    Abre(q,
         QStringLiteral("SELECT ci.id_formapgto, ci.valor, ci.id_cpagar, ci.id_creceber, ci.item_encerravenda, "
                        "ci.id_encerravenda, ci.antecipado, ci.tipo_movimento, ci.id_venda, ci.classificacao "
                        "FROM caixaitem ci JOIN caixa c ON c.id_caixa = ci.id_caixa AND c.id_empresa = ci.id_empresa "
                        "WHERE ci.id_caixa = :caixa AND ci.item = :item AND ci.id_empresa = :empresa "
                        "AND c.id_situacao = 4 FOR NO KEY UPDATE OF c"),
         {aIdCaixa, aItem, aIdEmpresa});
    if (q.IsEmpty()) return false;

    const QString tipo = q.FieldByName(QStringLiteral("tipo_movimento")).AsString();
    TCaixaItem e;
    e.IdCaixa = aIdCaixa;
    e.IdFormaPagamento = q.FieldByName(QStringLiteral("id_formapgto")).AsInteger();
    e.Valor = q.FieldByName(QStringLiteral("valor")).AsFloat();
    e.IdContaPagar = q.FieldByName(QStringLiteral("id_cpagar")).AsInteger();
    e.IdContaReceber = q.FieldByName(QStringLiteral("id_creceber")).AsInteger();
    e.ItemEncerraVenda = q.FieldByName(QStringLiteral("item_encerravenda")).AsInteger();
    e.IdEncerraVenda = q.FieldByName(QStringLiteral("id_encerravenda")).AsInteger();
    e.Antecipado = q.FieldByName(QStringLiteral("antecipado")).AsBoolean();
    e.IdVenda = q.FieldByName(QStringLiteral("id_venda")).AsInteger();
    if (tipo == QLatin1String("S")) {
        e.TipoMovimentacao = QStringLiteral("E");
        e.ClassificacaoMovimento = QStringLiteral("C");
    } else {
        e.TipoMovimentacao = QStringLiteral("S");
        e.ClassificacaoMovimento = q.FieldByName(QStringLiteral("classificacao")).AsString() == QLatin1String("V")
                                       ? QStringLiteral("E")
                                       : QStringLiteral("D");
    }
    e.Observacao = QStringLiteral("Estorno do movimento %1").arg(aItem);
    insere(e, aIdEmpresa, true);
    transacao.Commit();
    return true;
}

}  // namespace zunfo

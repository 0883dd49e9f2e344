#include "core/uMovimentoCaixa.h"

#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo {

using Postagem::Abre;
using Postagem::NuloSeZero;
using Sistema::Beans::TCaixaItem;

namespace {

int insere(const TCaixaItem& i, int empresa) {
    TTransacaoPostagem transacao;
    BloqueiaProximoCodigo(QStringLiteral("caixaitem"));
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

int doInsereCaixaItem(const TCaixaItem& aItem) { return insere(aItem, EmpresaLogada()); }

bool doEstornaMovimentoCaixa(int aIdCaixa, int aItem, int aIdEmpresa) {
    TTransacaoPostagem transacao;
    TQuery q;
    // FOR SHARE keeps the shift from closing while its reversal is written.
    Abre(q,
         QStringLiteral("SELECT ci.id_formapgto, ci.valor, ci.id_cpagar, ci.id_creceber, ci.item_encerravenda, "
                        "ci.id_encerravenda, ci.antecipado, ci.tipo_movimento, ci.id_venda, ci.classificacao "
                        "FROM caixaitem ci JOIN caixa c ON c.id_caixa = ci.id_caixa AND c.id_empresa = ci.id_empresa "
                        "WHERE ci.id_caixa = :caixa AND ci.item = :item AND ci.id_empresa = :empresa "
                        "AND c.id_situacao = 4 FOR SHARE OF c"),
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
    insere(e, aIdEmpresa);
    transacao.Commit();
    return true;
}

}  // namespace zunfo

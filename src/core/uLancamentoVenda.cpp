#include "core/uLancamentoVenda.h"

#include "core/uConexaoPg.h"
#include "core/uDataSet.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"

#include <QVariantList>

namespace zunfo {

namespace {

// Texts are never NULL, as in the original program: an empty note is stored empty.
QVariant texto(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
QVariant textoOuNulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Runs a statement on the connection with its values by position; rows in memory.
void abre(TQuery& q, const QString& sql, const QVariantList& valores) {
    q.SetSQL(sql);
    q.SetParamsByPosition(valores);
    q.Open();
}

void executa(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    TQuery q(db);
    q.SetSQL(sql);
    q.SetParamsByPosition(valores);
    q.ExecSQL();
}

int inteiro(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    TQuery q(db);
    abre(q, sql, valores);
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

QString mensagemRecusa(int venda, int situacao) {
    switch (situacao) {
        case -1: return QStringLiteral("Não foi possível lançar o item: a venda %1 não foi encontrada.").arg(venda);
        case 1: return QStringLiteral("Não foi possível lançar o item: a venda %1 já foi finalizada.").arg(venda);
        case 2: return QStringLiteral("Não foi possível lançar o item: a venda %1 foi cancelada.").arg(venda);
        default:
            return QStringLiteral("Não foi possível lançar o item: a venda %1 já foi pré-fechada (conta impressa). "
                                  "Reabra a venda para lançar novos itens.")
                .arg(venda);
    }
}

bool isSimples(const TNovoItemVenda& i) {
    return i.Etapas.empty() && i.Desconto == 0 && i.Acrescimo == 0 && i.ItemFracionado == 0;
}

int garcom(const TNovoItemVenda& i) { return i.IdGarcom != 0 ? i.IdGarcom : UsuarioLogado(); }

// The equal line (see TOpcoesLancamento::AgrupaItemIgual), first by line number.
const char* const kSqlItemIgual =
    "SELECT i.ite_001 FROM vendaitem i "
    "WHERE i.emp_001 = :emp AND i.ven_001 = :venda AND i.sit_001 = 4 AND i.mat_001 = :produto "
    "AND btrim(COALESCE(i.tamanho, '')) = :tamanho AND i.ite_003 = round(CAST(:unitario AS numeric), 4) "
    "AND btrim(COALESCE(i.ite_006, '')) = :obs "
    "AND COALESCE(i.ite_013, 0) = :impressora AND i.gar_001 IS NOT DISTINCT FROM :garcom "
    "AND COALESCE(i.id_promocao, 0) = :promocao "
    "AND COALESCE(i.desconto, 0) = 0 AND COALESCE(i.acrescimo, 0) = 0 AND COALESCE(i.item_fracionado, 0) = 0 "
    "AND COALESCE(i.ite_008, 'N') <> 'S' AND COALESCE(i.ite_012, 'N') <> 'S' "
    "AND NOT EXISTS (SELECT 1 FROM vendaitemopcional o WHERE o.id_empresa = i.emp_001 AND o.id_venda = i.ven_001 "
    "AND o.id_vendaitem = i.ite_001) "
    "AND NOT EXISTS (SELECT 1 FROM vendaitem_pacote p WHERE p.id_empresa = i.emp_001 AND p.id_venda = i.ven_001 "
    "AND p.id_item = i.ite_001) ";

// aAte > 0: only lines numbered up to it.
int itemIgual(QSqlDatabase db, int venda, const TNovoItemVenda& i, int aAte = 0) {
    if (!isSimples(i)) return 0;
    QVariantList valores{EmpresaLogada(), venda, i.IdProduto, texto(i.Tamanho.trimmed()), i.ValorUnitario,
                         texto(i.Observacao.trimmed()), i.CodigoImpressora, garcom(i), i.IdPromocao};
    QString sql = QString::fromLatin1(kSqlItemIgual);
    if (aAte > 0) {
        sql += QStringLiteral("AND i.ite_001 <= :ate ");
        valores << aAte;
    }
    return inteiro(db, sql + QStringLiteral("ORDER BY i.ite_001 LIMIT 1"), valores);
}

void soma(QSqlDatabase db, int venda, int item, const TNovoItemVenda& i) {
    executa(db,
            QStringLiteral("UPDATE vendaitem SET ite_002 = ite_002 + :qtde, "
                           "quantidade_impressao = COALESCE(quantidade_impressao, 0) + :qtde, "
                           "ite_005 = COALESCE(ite_005, 0) + :total, ite_011 = 'S', ite_008 = 'N' "
                           "WHERE emp_001 = :emp AND ven_001 = :venda AND ite_001 = :item"),
            {i.Quantidade, i.ValorTotal, EmpresaLogada(), venda, item});
}

int insere(QSqlDatabase db, int venda, const TNovoItemVenda& i, int grupo) {
    TQuery q(db);
    abre(q,
         QStringLiteral(
             "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, ite_006, ite_009, "
             "gar_001, ite_013, ite_012, sit_001, ite_011, ite_008, tamanho, b_venda_tamanho, item_fracionado, "
             "quantidade_impressao, id_promocao, valor_sem_promocao, desconto, acrescimo, origem_pedido, "
             "descricao_integracao) "
             "VALUES (:emp, :venda, (SELECT COALESCE(MAX(ite_001), 0) + 1 FROM vendaitem "
             "WHERE emp_001 = :emp AND ven_001 = :venda), :produto, :qtde, :unitario, :total, :obs, "
             "to_char(localtimestamp, 'HH24:MI:SS'), :garcom, :impressora, 'N', 4, :producao, 'N', :tamanho, "
             ":por_tamanho, :grupo, :qtde_impressao, :promocao, :sem_promocao, :desconto, :acrescimo, :origem, :descricao) "
             "RETURNING ite_001"),
         {EmpresaLogada(), venda, i.IdProduto, i.Quantidade, i.ValorUnitario, i.ValorTotal,
          i.Producao ? texto(i.Observacao) : textoOuNulo(i.Observacao), garcom(i),
          i.Producao ? QVariant(i.CodigoImpressora) : QVariant(), i.Producao ? QStringLiteral("S") : QStringLiteral("N"),
          textoOuNulo(i.Tamanho), i.VendaPorTamanho, grupo == 0 ? QVariant() : QVariant(grupo),
          i.Producao ? QVariant(i.Quantidade) : QVariant(), i.IdPromocao, i.ValorSemPromocao, i.Desconto, i.Acrescimo,
          textoOuNulo(i.OrigemPedido), textoOuNulo(i.DescricaoIntegracao)});
    return q.Fields(0).AsInteger();
}

void confere(const TNovoItemVenda& i) {
    if (i.IdProduto <= 0) throw Exception(QStringLiteral("Produto não informado para o item da venda."));
    if (!(i.Quantidade > 0)) throw Exception(QStringLiteral("Quantidade inválida !"));
    if (!(i.ValorUnitario >= 0)) throw Exception(QStringLiteral("Valor unitário inválido !"));
}

}  // namespace

bool TLancamentoVenda::IsSituacaoAceitaItens(int aSituacao) { return aSituacao != 1 && aSituacao != 2 && aSituacao != 21; }

int TLancamentoVenda::doTravaVendaAberta(int aVenda, QSqlDatabase db) {
    // Outside a transaction the row lock would end with its own statement.
    if (!IsEmTransacao(db))
        throw EDatabaseError(QStringLiteral("A trava da venda %1 precisa de uma transação aberta na conexão \"%2\".")
                                 .arg(aVenda)
                                 .arg(db.connectionName()));
    TQuery q(db);
    abre(q, QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp FOR UPDATE"),
         {aVenda, EmpresaLogada()});
    const int situacao = q.IsEmpty() ? -1 : q.Fields(0).AsInteger();
    if (situacao < 0 || !IsSituacaoAceitaItens(situacao))
        throw EVendaNaoAceitaItens(mensagemRecusa(aVenda, situacao), situacao);
    return situacao;
}

int TLancamentoVenda::doLocalizaItemIgual(int aVenda, const TNovoItemVenda& aItem, QSqlDatabase db) {
    try {
        return itemIgual(db, aVenda, aItem);
    } catch (const EDatabaseError& e) {
        throw Exception(QString::fromUtf8(TagErro) + e.message());
    }
}

TItemLancado TLancamentoVenda::doAdicionaItemVenda(int aVenda, const TNovoItemVenda& aItem,
                                                   const TOpcoesLancamento& aOpcoes, QSqlDatabase db) {
    return doAdicionaItensVenda(aVenda, {aItem}, aOpcoes, db).front();
}

std::vector<TItemLancado> TLancamentoVenda::doAdicionaItensVenda(int aVenda, const std::vector<TNovoItemVenda>& aItens,
                                                                 const TOpcoesLancamento& aOpcoes, QSqlDatabase db) {
    for (const TNovoItemVenda& i : aItens) confere(i);
    std::vector<TItemLancado> lancados;
    try {
        TTransacaoPostagem transacao(db);
        doTravaVendaAberta(aVenda, db);
        int grupo = 0;
        if (aOpcoes.NovoGrupoFracionado)
            grupo = inteiro(db,
                            QStringLiteral("SELECT COALESCE(MAX(item_fracionado), 0) + 1 FROM vendaitem "
                                           "WHERE emp_001 = :emp AND ven_001 = :venda"),
                            {EmpresaLogada(), aVenda});
        // Read under the lock: the lines of the sale before this call. -1 (none) when it had no line.
        int anteriores = 0;
        if (aOpcoes.AgrupaItemIgual && aOpcoes.AgrupaSomenteItensAnteriores) {
            anteriores = inteiro(db, QStringLiteral("SELECT COALESCE(MAX(ite_001), 0) FROM vendaitem "
                                                    "WHERE emp_001 = :emp AND ven_001 = :venda"),
                                 {EmpresaLogada(), aVenda});
            if (anteriores == 0) anteriores = -1;
        }
        for (const TNovoItemVenda& i : aItens) {
            TItemLancado r;
            r.ItemFracionado = aOpcoes.NovoGrupoFracionado ? grupo : i.ItemFracionado;
            if (aOpcoes.AgrupaItemIgual && r.ItemFracionado == 0 && anteriores >= 0)
                r.Item = itemIgual(db, aVenda, i, anteriores);
            if (r.Item > 0) {
                r.Agrupado = true;
                soma(db, aVenda, r.Item, i);
            } else {
                r.Item = insere(db, aVenda, i, r.ItemFracionado);
                doGravaEscolhasEtapa(aVenda, r.Item, i.Etapas, db);
            }
            lancados.push_back(r);
        }
        if (aOpcoes.AtualizaTotalVenda)
            executa(db, QStringLiteral("SELECT fn_calcula_total_venda(:venda, :emp)"), {aVenda, EmpresaLogada()});
        transacao.Commit();
    } catch (const EVendaNaoAceitaItens&) {
        throw;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(QString::fromUtf8(TagErro) + e.message());
    }
    return lancados;
}

void TLancamentoVenda::doGravaEscolhasEtapa(int aVenda, int aItem, const std::vector<TEscolhaEtapa>& aEscolhas,
                                            QSqlDatabase db) {
    if (aEscolhas.empty()) return;
    TTransacaoPostagem transacao(db);
    for (const TEscolhaEtapa& e : aEscolhas) {
        if (e.Tipo == QLatin1String("O"))
            executa(db,
                    QStringLiteral("INSERT INTO vendaitemopcional (ordem, id_venda, id_empresa, id_vendaitem, "
                                   "id_opcional, unitario_fracao, valor, quantidade, imprime_completo) "
                                   "VALUES (:ordem, :venda, :emp, :item, :opcional, :fracao, :valor, :qtde, 1)"),
                    {e.OrdemItem, aVenda, EmpresaLogada(), aItem, e.IdRegistro, e.UnitarioFracao, e.Valor, e.Qtde});
        else
            executa(db,
                    QStringLiteral("INSERT INTO vendaitem_pacote (ordem, id_venda, id_empresa, id_item, id_registro, tipo, "
                                   "descricao, quantidade, valor, tamanho) "
                                   "VALUES (:ordem, :venda, :emp, :item, :registro, :tipo, :descricao, :qtde, :valor, :tamanho)"),
                    {e.OrdemItem, aVenda, EmpresaLogada(), aItem, e.IdRegistro, texto(e.Tipo), texto(e.Descricao), e.Qtde,
                     e.Valor, texto(e.Tamanho)});
    }
    transacao.Commit();
}

std::vector<TEscolhaEtapa> TLancamentoVenda::EscolhasDoDataSet(TDataSet& aCDS) {
    std::vector<TEscolhaEtapa> r;
    if (!aCDS.Active()) return r;
    aCDS.First();
    while (!aCDS.Eof()) {
        TEscolhaEtapa e;
        e.Tipo = aCDS.FieldByName(QStringLiteral("tipo")).AsString();
        e.OrdemItem = aCDS.FieldByName(QStringLiteral("ordem_item")).AsInteger();
        const QString registro = aCDS.FieldByName(QStringLiteral("id_registro")).AsString();
        e.IdRegistro = registro.trimmed().isEmpty() ? 0 : StrToInt(registro);
        e.Descricao = aCDS.FieldByName(QStringLiteral("descricao_simples")).AsString();
        e.Qtde = aCDS.FieldByName(QStringLiteral("qtde")).AsFloat();
        e.Valor = aCDS.FieldByName(QStringLiteral("valor")).AsFloat();
        e.Tamanho = aCDS.FieldByName(QStringLiteral("tamanho")).AsString();
        r.push_back(std::move(e));
        aCDS.Next();
    }
    return r;
}

}  // namespace zunfo

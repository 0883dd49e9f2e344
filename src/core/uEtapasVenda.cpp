/*
 * Reads and clears the step choices stored with a sale line and merges the equal lines of a sale
 * in SQL. Each statement written here is limited to EmpresaLogada(). The two reads run inside
 * Postagem::LeituraComAviso under the title "ERRO"; the deletes raise their errors to the caller.
 * The merge alone opens a transaction here: it locks the sale row, then runs two updates built on
 * the same grouping text, and their order matters.
 */
#include "core/uEtapasVenda.h"

#include "core/Dialog.Sistema.h"
#include "core/uDataSet.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uLancamentoVenda.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo {

namespace {

const QString kErro = QStringLiteral("ERRO");

// The lines that may be merged and their groups (product and size, with more than one line).
const char* const kSqlGrupos =
    "WITH linhas AS ("
    " SELECT i.ite_001, i.mat_001, btrim(COALESCE(i.tamanho, '')) AS tam, i.ite_002, "
    " COALESCE(i.desconto, 0) AS desconto, COALESCE(i.acrescimo, 0) AS acrescimo, COALESCE(i.ite_005, 0) AS total "
    " FROM vendaitem i "
    " JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
    " JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
    " WHERE i.emp_001 = :emp AND i.ven_001 = :venda AND i.sit_001 = 4 AND i.ite_002 >= 1 "
    " AND COALESCE(i.item_fracionado, 0) = 0 AND NOT COALESCE(m.fracionado, false) "
    " AND upper(btrim(COALESCE(u.uni_003, ''))) NOT IN ('KG', 'GR')), "
    "grupos AS ("
    " SELECT mat_001, tam, MIN(ite_001) AS mantida, SUM(ite_002) AS qtde, SUM(desconto) AS desconto, "
    " SUM(acrescimo) AS acrescimo, SUM(total) AS total FROM linhas GROUP BY mat_001, tam HAVING COUNT(*) > 1) ";

}  // namespace

void TdmEtapasVenda::doGravaEtapasSelecionadas(int aVenda, int aItem, TDataSet& aCDS) {
    TLancamentoVenda::doGravaEscolhasEtapa(aVenda, aItem, TLancamentoVenda::EscolhasDoDataSet(aCDS));
}

int TdmEtapasVenda::doCapturaQtdeEtapaProduto(const QString& aCodigoProduto, const QString& fOrigem) {
    // The place's column comes from this fixed choice, never from the caller's text.
    const QString exibe = fOrigem == QLatin1String("D") ? QStringLiteral("e.exibe_delivery") : QStringLiteral("e.exibe_salao");
    return Postagem::LeituraComAviso(kErro, [&] {
        // DISTINCT counts a step once even when it is linked twice to the product. EXISTS asks for
        // an offered option without multiplying rows, so a step with three options still counts as
        // 1. Only the column name is put into the text; the product and the company go in as
        // values.
        return Postagem::ValorDm(QStringLiteral("SELECT COUNT(DISTINCT ep.id_etapa) FROM etapa_produtos ep "
                                                "JOIN etapa e ON e.id = ep.id_etapa "
                                                "WHERE ep.id_produto = :produto AND ep.id_empresa = :emp AND ep.status = 1 "
                                                "AND e.status = 1 AND %1 = 1 AND EXISTS (SELECT 1 FROM etapa_opcoes o "
                                                "WHERE o.id_etapa = ep.id_etapa AND o.status = 1 AND o.exporta_integracao)")
                                     .arg(exibe),
                                 {aCodigoProduto, EmpresaLogada()})
            .toInt();
    });
}

bool TdmEtapasVenda::IsEtapaJaExisteNoProduto(const QString& aCodigoProduto, int aIdEtapa) {
    return Postagem::LeituraComAviso(kErro, [&] {
        // Only the presence of a row matters, so the answer is the validity of the value and not
        // its content.
        return Postagem::ValorDm(QStringLiteral("SELECT 1 FROM etapa_produtos WHERE status = 1 AND id_produto = :produto "
                                                "AND id_etapa = :etapa AND id_empresa = :emp LIMIT 1"),
                                 {aCodigoProduto, aIdEtapa, EmpresaLogada()})
            .isValid();
    });
}

void TdmEtapasVenda::doLimpaEtapasGravadasItem(int aVenda, int aItem) {
    // The values go by position and must follow the order of the placeholders: sale, company,
    // line.
    Tdm::doExecSQL(QStringLiteral("DELETE FROM vendaitem_pacote WHERE id_venda = :venda AND id_empresa = :emp "
                                  "AND id_item = :item"),
                   Postagem::Valores({aVenda, EmpresaLogada(), aItem}));
}

void TdmEtapasVenda::doLimpaEtapasGravadasVenda(int aVenda) {
    Tdm::doExecSQL(QStringLiteral("DELETE FROM vendaitem_pacote WHERE id_venda = :venda AND id_empresa = :emp"),
                   Postagem::Valores({aVenda, EmpresaLogada()}));
}

void TdmEtapasVenda::doAgrupaItensFechamento(int aIdVenda, QSqlDatabase db) {
    try {
        // The transaction has to be open before the SELECT below, because FOR UPDATE holds the row
        // only until the transaction ends.
        TTransacaoPostagem transacao(db);
        TQuery q(db);
        // A second merge of the same sale waits here until the first one ends, so both cannot sum
        // the same lines.
        q.SetSQL(QStringLiteral("SELECT 1 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp FOR UPDATE"));
        q.SetParamsByPosition({aIdVenda, EmpresaLogada()});
        q.Open();
        if (q.IsEmpty()) return;
        const QString grupos = QString::fromLatin1(kSqlGrupos);
        q.SetSQL(grupos + QStringLiteral("UPDATE vendaitem v SET ite_002 = g.qtde, desconto = g.desconto, "
                                         "acrescimo = g.acrescimo, ite_005 = g.total FROM grupos g "
                                         "WHERE v.emp_001 = :emp AND v.ven_001 = :venda AND v.ite_001 = g.mantida"));
        // Each name takes one value however often it appears, in the order of first appearance;
        // the grouping text comes first, so the company precedes the sale here, unlike in the lock
        // above.
        q.SetParamsByPosition({EmpresaLogada(), aIdVenda});
        q.ExecSQL();
        q.SetSQL(grupos + QStringLiteral("UPDATE vendaitem v SET sit_001 = 3, "
                                         "ite_006 = left(:nota || COALESCE(v.ite_006, ''), 200) "
                                         "FROM linhas l JOIN grupos g ON g.mat_001 = l.mat_001 AND g.tam = l.tam "
                                         "WHERE v.emp_001 = :emp AND v.ven_001 = :venda AND v.ite_001 = l.ite_001 "
                                         "AND l.ite_001 <> g.mantida"));
        q.SetParamsByPosition({EmpresaLogada(), aIdVenda, QString::fromUtf8(NotaAgrupado)});
        q.ExecSQL();
        transacao.Commit();
    } catch (const EAbort&) {
        // An abort goes on to the caller without a message box; this handler must stand before the
        // general one to be tried first.
        throw;
    } catch (const Exception& e) {
        // The error ends here: after the box the method returns normally, so the caller gets no
        // sign that the lines were not merged.
        Dialog::Sistema::TDialog::Danger(kErro, e.message());
    }
}

}  // namespace zunfo

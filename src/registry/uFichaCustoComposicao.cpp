/*
 * Fills the printed cost sheet of one product and lays out its pages. The product's own figures
 * are read once and repeated in front of every sheet line, giving the report a single flat table.
 * The lines and their costs come from TFichaTecnica, and the company comes from the session.
 */
#include "registry/uFichaCustoComposicao.h"

#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "registry/uFichaTecnica.h"
#include "registry/uSqlRegistro.h"

#include <algorithm>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside. The static
// local makes the registration run once, and it has to come before the template is loaded.
static void iniciaRecursosFicha() {
    static const bool feito = [] {
        Q_INIT_RESOURCE(relatorios_registry);
        return true;
    }();
    (void)feito;
}

namespace zunfo::registry {

void TFichaCustoComposicao::Prepara(Relatorio::TRelatorio& r, int idProduto) {
    iniciaRecursosFicha();
    r.Carregar(QStringLiteral("repFichaComposicao.xml"));
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT COALESCE(c.cat_002, ''), m.mat_003, COALESCE(m.mat_012, 0), COALESCE(m.mat_006, 0), "
                       "COALESCE(m.mat_018, 0), COALESCE(m.mat_006, 0) + COALESCE(m.mat_012, 0), "
                       // valor_tam_m is the price of sized products; others keep theirs in mat_008.
                       "CASE WHEN COALESCE(m.valor_tam_m, 0) > 0 THEN m.valor_tam_m ELSE COALESCE(m.mat_008, 0) END, "
                       "COALESCE(m.modo_preparo, ''), COALESCE(m.tempo_producao, 0) "
                       "FROM materiais m LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
                       "WHERE m.mat_001 = ? AND m.emp_001 = ?"),
        {idProduto, DadosSessao().iEmp});
    // Stays empty when the product is not found, and the loop below then adds no row. The nine
    // values follow the SELECT order, which must match fields 2 to 10 of the table.
    QVariantList produto;
    if (q.next())
        for (int i = 0; i < 9; ++i) produto << q.value(i);
    QList<TLinhaFicha> linhas = TFichaTecnica::Linhas(TDonoFicha::Produto, idProduto);
    // Linhas puts ingredients before products; this mixes them by description, and equal
    // descriptions keep their earlier order.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TLinhaFicha& a, const TLinhaFicha& b) { return a.Descricao < b.Descricao; });
    Relatorio::TTabela t;
    t.Campos = {QStringLiteral("item"),           QStringLiteral("categoria"),   QStringLiteral("produto"),
                QStringLiteral("custo_fixo"),     QStringLiteral("custo_ingredientes"), QStringLiteral("lucro"),
                QStringLiteral("custo_total"),    QStringLiteral("valor_venda"), QStringLiteral("modo_preparo"),
                QStringLiteral("tempo_preparo"),  QStringLiteral("ingrediente"), QStringLiteral("valor_unitario"),
                QStringLiteral("quantidade"),     QStringLiteral("unidade"),     QStringLiteral("custo_linha")};
    for (int i = 0; i < linhas.size() && !produto.isEmpty(); ++i) {
        const TLinhaFicha& l = linhas[i];
        // The item number is padded to three digits, so the first line is 001 and the twelfth 012.
        // One number, nine product values and five line values make the 15 fields.
        t.Linhas << (QVariantList{QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'))} + produto +
                     QVariantList{l.Descricao, l.CustoUnitario, l.Quantidade, l.Unidade, l.CustoTotal});
    }
    // The data has to be set before the layout. A product without sheet lines passes a table with
    // fields and no rows.
    r.SetDados(QStringLiteral("ficha"), t);
    r.Preparar();
}

}  // namespace zunfo::registry

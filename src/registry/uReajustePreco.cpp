/*
 * Adjusts product prices by a percentage: a preview first, then the update of the rows the user
 * marked. Carrega reads the products and has Calcula put the new values beside the current ones.
 * Valida looks for marked rows that would end without a price, and Grava writes the differences.
 * Grava does not validate by itself, so Valida has to be called before it with the same rows.
 */
#include "registry/uReajustePreco.h"

#include "core/uArredondamento.h"
#include "core/uFuncoesDB.h"
#include "registry/uPrecoProduto.h"
#include "registry/uSqlRegistro.h"

#include <QStringList>

namespace zunfo::registry {

// The texts stand in the order of the cases in Calcula.
QStringList TReajustePreco::NomesTipos() {
    return {QStringLiteral("Preço de venda"),
            QStringLiteral("Preço de venda a prazo"),
            QStringLiteral("Preço de custo"),
            QStringLiteral("Preço de venda com base no preço de custo"),
            QStringLiteral("Preço de venda a prazo com base no preço de custo"),
            QStringLiteral("Preço de custo mantendo margem para venda")};
}

void TReajustePreco::Calcula(TLinhaReajuste& l, TTipoReajuste tipo, double percentual) {
    // 10 percent gives a factor of 1.1 and -10 percent gives 0.9, so a negative percentage lowers
    // the prices.
    const double f = 1 + percentual / 100;
    const auto vezes = [f](double v) { return RoundABNT(v * f, 2); };
    // Each new value starts as the current one, so whatever the chosen kind leaves alone compares
    // equal in Grava and is not written.
    l.NovoCusto = l.Custo;
    l.NovoVenda = l.Venda;
    l.NovoPrazo = l.Prazo;
    l.NovoDelivery = l.Delivery;
    // A price based on a cost of 0 would itself become 0, so the kinds that derive prices from the
    // cost then keep the current ones.
    const bool temCusto = MoneyCents(l.Custo) > 0;
    switch (tipo) {
    case TTipoReajuste::PrecoVenda: l.NovoVenda = vezes(l.Venda); break;
    case TTipoReajuste::PrecoVendaPrazo: l.NovoPrazo = vezes(l.Prazo); break;
    case TTipoReajuste::PrecoCusto: l.NovoCusto = vezes(l.Custo); break;
    case TTipoReajuste::VendaBaseCusto:
        if (temCusto) l.NovoVenda = vezes(l.Custo);
        break;
    case TTipoReajuste::PrazoBaseCusto:
        if (temCusto) l.NovoPrazo = vezes(l.Custo);
        break;
    case TTipoReajuste::CustoMantendoMargem:
        l.NovoCusto = vezes(l.Custo);
        if (temCusto) {
            // With a cost of 50, a margin of 40 and 10 percent, the price is 50 * 1.1 * 1.4 = 77
            // and the new cost 55. It starts from the unrounded new cost, so the price is rounded
            // only once.
            l.NovoVenda = RoundABNT(l.Custo * f * (1 + l.Margem / 100), 2);
            l.NovoPrazo = vezes(l.Prazo);
        }
        break;
    }
}

QList<TLinhaReajuste> TReajustePreco::Carrega(const TFiltroReajuste& f, int empresa) {
    QString sql = QStringLiteral(
        "SELECT mat_001, emp_001, mat_004, mat_003, COALESCE(mat_012, 0), COALESCE(mat_008, 0), COALESCE(valor_tabela2, 0), "
        "COALESCE(valor_tam_m_delivery, 0), COALESCE(btrim(tamanho_padrao), ''), COALESCE(mat_018, 0) FROM materiais "
        "WHERE emp_001 = ?");
    // The values must be added in the order in which their conditions join the text, since the
    // placeholders are matched by position.
    QVariantList valores{empresa};
    if (!f.Codigo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND mat_004 = ?");
        valores << f.Codigo.trimmed();
    }
    // A negative category means no filter; 0 is compared like any other id.
    if (f.Categoria >= 0) {
        sql += QStringLiteral(" AND cat_001 = ?");
        valores << f.Categoria;
    }
    if (f.SomenteAtivos) sql += QStringLiteral(" AND sit_001 = 4");
    sql += QStringLiteral(" ORDER BY mat_003, mat_001");
    QSqlQuery q = ExecutaSql(sql, valores);
    return LeLinhas(q, [&f](QSqlQuery& r) {
        TLinhaReajuste l;
        l.Id = r.value(0).toInt();
        l.Empresa = r.value(1).toInt();
        l.Codigo = r.value(2).toString();
        l.Descricao = r.value(3).toString();
        l.Custo = r.value(4).toDouble();
        l.Venda = r.value(5).toDouble();
        l.Prazo = r.value(6).toDouble();
        l.Delivery = r.value(7).toDouble();
        l.TamanhoPadrao = r.value(8).toString();
        l.Margem = r.value(9).toDouble();
        Calcula(l, f.Tipo, f.Percentual);
        return l;
    });
}

// No value means that the code is unknown, which differs from a product whose description is
// empty.
std::optional<QString> TReajustePreco::DescricaoProduto(const QString& codigo, int empresa) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT mat_003 FROM materiais WHERE emp_001 = ? AND mat_004 = ?"),
                             {empresa, codigo.trimmed()});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

std::optional<QString> TReajustePreco::Valida(const QList<TLinhaReajuste>* linhas, TTipoReajuste tipo) {
    // A null pointer stands for no loaded list; an empty list gets the message about nothing being
    // selected instead.
    if (!linhas) return QStringLiteral("Não existem dados para atualizar !");
    // The two kinds that change only the counter price ignore the term price, so a product without
    // one can still be adjusted. The other kinds need at least one cent in both.
    const bool confereprazo = tipo != TTipoReajuste::PrecoVenda && tipo != TTipoReajuste::VendaBaseCusto;
    bool algum = false;
    for (const TLinhaReajuste& l : *linhas) {
        if (!l.Marcado) continue;
        algum = true;
        if (MoneyCents(l.NovoVenda) < 1 || (confereprazo && MoneyCents(l.NovoPrazo) < 1))
            return QStringLiteral("Não é possível atualizar os valores. Valor de venda zerado para o item:\r\n") + l.Descricao;
    }
    if (!algum) return QStringLiteral("Não foi selecionado nenhum registro !");
    return std::nullopt;
}

int TReajustePreco::Grava(const QList<TLinhaReajuste>& linhas, int empresa) {
    TTransacao transacao;
    int gravadas = 0;
    for (const TLinhaReajuste& l : linhas) {
        if (!l.Marcado) continue;
        // Set for every marked row, so the SET list is not empty even when no price changed; such
        // a row is still updated and counted.
        QStringList colunas{QStringLiteral("mat_018 = ?")};
        QVariantList valores{l.Margem};
        // Adds column and value together, which keeps placeholders and values in the same order.
        // The id and the company follow last, for the WHERE.
        const auto muda = [&](double atual, double novo, const QString& coluna) {
            if (SameMoney(atual, novo)) return false;
            colunas << coluna + QStringLiteral(" = ?");
            valores << novo;
            return true;
        };
        if (muda(l.Venda, l.NovoVenda, QStringLiteral("mat_008"))) {
            // A changed counter price also goes into the default size's column, "M" when the
            // product names none. An unknown code gives an empty name, and then only mat_008 takes
            // the new price.
            const QString tamanho = TPrecoProduto::ColunaTamanho(l.TamanhoPadrao.isEmpty() ? QStringLiteral("M") : l.TamanhoPadrao);
            if (!tamanho.isEmpty()) {
                colunas << tamanho + QStringLiteral(" = ?");
                valores << l.NovoVenda;
            }
        }
        muda(l.Custo, l.NovoCusto, QStringLiteral("mat_012"));
        muda(l.Prazo, l.NovoPrazo, QStringLiteral("valor_tabela2"));
        muda(l.Delivery, l.NovoDelivery, QStringLiteral("valor_tam_m_delivery"));
        valores << l.Id << empresa;
        ExecutaSql(QStringLiteral("UPDATE materiais SET %1 WHERE mat_001 = ? AND emp_001 = ?").arg(colunas.join(QStringLiteral(", "))),
                   valores);
        ++gravadas;
    }
    transacao.Commit();
    return gravadas;
}

}  // namespace zunfo::registry

#include "registry/uReajustePreco.h"

#include "core/uArredondamento.h"
#include "core/uFuncoesDB.h"
#include "registry/uSqlRegistro.h"

#include <QStringList>

namespace zunfo::registry {

QStringList TReajustePreco::NomesTipos() {
    return {QStringLiteral("Preço de venda"),
            QStringLiteral("Preço de venda a prazo"),
            QStringLiteral("Preço de custo"),
            QStringLiteral("Preço de venda com base no preço de custo"),
            QStringLiteral("Preço de venda a prazo com base no preço de custo"),
            QStringLiteral("Preço de custo mantendo margem para venda")};
}

void TReajustePreco::Calcula(TLinhaReajuste& l, TTipoReajuste tipo, double percentual) {
    const double f = 1 + percentual / 100;
    const auto vezes = [f](double v) { return RoundABNT(v * f, 2); };
    l.NovoCusto = l.Custo;
    l.NovoVenda = l.Venda;
    l.NovoPrazo = l.Prazo;
    l.NovoDelivery = l.Delivery;
    const bool temCusto = l.Custo > 0;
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
            l.NovoVenda = RoundABNT(l.Custo * f * (1 + l.Margem / 100), 2);
            l.NovoPrazo = vezes(l.Prazo);
        }
        break;
    }
}

QList<TLinhaReajuste> TReajustePreco::Carrega(const TFiltroReajuste& f, int empresa) {
    QString sql = QStringLiteral(
        "SELECT mat_001, emp_001, mat_004, mat_003, COALESCE(mat_012, 0), COALESCE(mat_008, 0), COALESCE(valor_tabela2, 0), "
        "COALESCE(valor_tam_m_delivery, 0), COALESCE(valor_tam_m, 0), COALESCE(mat_018, 0) FROM materiais WHERE emp_001 = ?");
    QVariantList valores{empresa};
    if (!f.Codigo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND mat_004 = ?");
        valores << f.Codigo.trimmed();
    }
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
        l.ValorTamM = r.value(8).toDouble();
        l.Margem = r.value(9).toDouble();
        Calcula(l, f.Tipo, f.Percentual);
        return l;
    });
}

std::optional<QString> TReajustePreco::DescricaoProduto(const QString& codigo, int empresa) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT mat_003 FROM materiais WHERE emp_001 = ? AND mat_004 = ?"),
                             {empresa, codigo.trimmed()});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

std::optional<QString> TReajustePreco::Valida(const QList<TLinhaReajuste>* linhas, TTipoReajuste tipo) {
    if (!linhas) return QStringLiteral("Não existem dados para atualizar !");
    const bool confereprazo = tipo != TTipoReajuste::PrecoVenda && tipo != TTipoReajuste::VendaBaseCusto;
    bool algum = false;
    for (const TLinhaReajuste& l : *linhas) {
        if (!l.Marcado) continue;
        algum = true;
        if (l.NovoVenda < 0.01 || (confereprazo && l.NovoPrazo < 0.01))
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
        ExecutaSql(QStringLiteral("UPDATE materiais SET mat_008 = ?, valor_tam_m = ?, mat_012 = ?, valor_tabela2 = ?, "
                                  "mat_018 = ?, valor_tam_m_delivery = ? WHERE mat_001 = ? AND emp_001 = ?"),
                   {l.NovoVenda, l.NovoVenda, l.NovoCusto, l.NovoPrazo, l.Margem, l.NovoDelivery, l.Id, empresa});
        ++gravadas;
    }
    transacao.Commit();
    return gravadas;
}

}  // namespace zunfo::registry

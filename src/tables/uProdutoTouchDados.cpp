/*
 * Reads the touch picker's three lists and handles its quantity field. A category id from
 * doCategorias feeds both doProdutos and doOpcionais, while LeQuantidade and TextoQuantidade
 * convert between the field's text and the number that Adiciona and Remove step. The lists are
 * plain copies, so later changes in the database show after a new read.
 */
#include "tables/uProdutoTouchDados.h"

#include "core/Exceptions.h"
#include "tables/uSqlMesas.h"

#include <cmath>

namespace zunfo::mesas {

std::vector<TCategoriaTouch> TProdutoTouchDados::doCategorias(int aIdEmpresa, QSqlDatabase db) {
    // EXISTS keeps out categories that would open on an empty product list.
    QSqlQuery q = Roda(QStringLiteral("SELECT DISTINCT c.cat_001, c.cat_002 FROM categoria c WHERE c.emp_001 = ? AND "
                                      "c.sit_001 = 4 AND c.exibe_touch = 1 AND EXISTS (SELECT 1 FROM materiais m WHERE "
                                      "m.cat_001 = c.cat_001 AND m.emp_001 = c.emp_001 AND m.sit_001 = 4) ORDER BY "
                                      "c.cat_002"),
                       {aIdEmpresa}, db);
    std::vector<TCategoriaTouch> r;
    while (q.next()) r.push_back({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

std::vector<TProdutoTouch> TProdutoTouchDados::doProdutos(int aIdEmpresa, int aIdCategoria, QSqlDatabase db) {
    // The LEFT JOIN keeps products whose unit is missing. Columns are read by position below, so a
    // new one belongs at the end.
    QSqlQuery q = Roda(
        QStringLiteral("SELECT m.mat_001, m.mat_003, m.mat_004, u.uni_003, COALESCE(NULLIF(trim(m.tamanho_padrao), ''), "
                       "'M'), COALESCE(m.b_venda_tamanho, false), COALESCE(m.b_peso_balanca, false), "
                       "COALESCE(m.mat_008, 0), COALESCE(m.valor_tam_p, 0), COALESCE(m.valor_tam_m, 0), "
                       "COALESCE(m.valor_tam_g, 0), COALESCE(m.valor_tam_gg, 0), COALESCE(m.valor_tam_extra, 0), "
                       "COALESCE(m.mat_021, 0) FROM materiais m LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND "
                       "u.emp_001 = m.emp_001 WHERE m.emp_001 = ? AND m.sit_001 = 4 "
                       " and m.cat_001 = ? order by m.mat_003 "),
        {aIdEmpresa, aIdCategoria}, db);
    // The order must match the price columns 8 to 12 of the query, because the index found here
    // selects the price; "E" is the extra size.
    static const QStringList kTamanhos{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G"),
                                       QStringLiteral("GG"), QStringLiteral("E")};
    std::vector<TProdutoTouch> r;
    while (q.next()) {
        TProdutoTouch p;
        p.Id = q.value(0).toInt();
        p.Descricao = q.value(1).toString();
        p.Codigo = q.value(2).toString();
        p.Unidade = q.value(3).toString();
        p.TamanhoPadrao = q.value(4).toString().trimmed().toUpper();
        p.VendaTamanho = q.value(5).toBool();
        p.PesoBalanca = q.value(6).toBool();
        for (int i = 0; i < 5; ++i) p.ValorTamanho[i] = q.value(8 + i).toDouble();
        const int padrao = int(kTamanhos.indexOf(p.TamanhoPadrao));
        // A product sold by size with default "G" has index 2 and takes ValorTamanho[2], read from
        // column 10, valor_tam_g. An unknown size code gives -1 and falls back to mat_008, as does
        // a product not sold by size.
        p.ValorUnit = p.VendaTamanho && padrao >= 0 ? p.ValorTamanho[padrao] : q.value(7).toDouble();
        p.CodigoImpressora = q.value(13).toInt();
        r.push_back(p);
    }
    return r;
}

std::vector<TOpcionalTouchLista> TProdutoTouchDados::doOpcionais(int aIdEmpresa, int aIdCategoria, QSqlDatabase db) {
    // Add-ons with no company of their own are offered too, provided the link to the category
    // belongs to this company.
    QSqlQuery q = Roda(QStringLiteral("SELECT o.descricao, o.id_opcional, o.valor, 0 as selecionado FROM opcional o JOIN "
                                      "opcional_categoria oc ON oc.id_opcional = o.id_opcional WHERE oc.id_categoria = ? "
                                      "AND oc.id_empresa = ? AND (o.id_empresa = ? OR o.id_empresa IS NULL) ORDER BY o.descricao"),
                       {aIdCategoria, aIdEmpresa, aIdEmpresa}, db);
    std::vector<TOpcionalTouchLista> r;
    while (q.next()) r.push_back({q.value(1).toInt(), q.value(0).toString(), q.value(2).toDouble(), false});
    return r;
}

// A fraction is dropped before the step: 1.5 becomes 2, and 2.9 becomes 3.
double TProdutoTouchDados::Adiciona(double aQuantidade) { return std::trunc(aQuantidade) + 1; }

double TProdutoTouchDados::Remove(double aQuantidade) {
    // 3.7 becomes 2 and 1.5 becomes 1. A value below 1 such as 0.5 becomes 0, since the floor of 1
    // applies to the step and not to the truncation.
    const double inteiro = std::trunc(aQuantidade);
    return inteiro > 1 ? inteiro - 1 : inteiro;
}

double TProdutoTouchDados::LeQuantidade(const QString& aTexto) {
    QString t = aTexto.trimmed();
    // Dots are thousands separators only beside a comma: "1.234,5" is 1234.5, but "1.500" is 1.5.
    if (t.contains(QLatin1Char(','))) t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Empty text fails the conversion too, so it raises instead of counting as 0.
    if (!ok) throw EConvertError(QStringLiteral("\"%1\" não é um valor numérico válido").arg(aTexto));
    return v;
}

QString TProdutoTouchDados::TextoQuantidade(double aQuantidade) {
    // 1.5 becomes "1,500". No thousands separator is written, so LeQuantidade reads the text back.
    return QString::number(aQuantidade, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace zunfo::mesas

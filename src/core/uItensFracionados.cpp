/*
 * Answers questions about one sale's split lines with a single SELECT on vendaitem each, and sets
 * a group's line totals with one UPDATE. Reads go through valor and writes through atualiza, which
 * run the statement inside Postagem::LeituraComAviso. The methods share no state; the sale, the
 * logged company and the group number select the rows. doCalculaUltimoValorFracao is plain
 * arithmetic without the database.
 */
#include "core/uItensFracionados.h"

#include "core/uArredondamento.h"
#include "core/uCurrency.h"
#include "core/uDm.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo {

namespace {

const QString kErro = QStringLiteral("ERRO");

QVariant valor(const char* sql, std::initializer_list<QVariant> valores) {
    return Postagem::LeituraComAviso(kErro, [&] { return Postagem::ValorDm(QString::fromLatin1(sql), valores); });
}

// The lambda returns true just to give LeituraComAviso a value to hand back; the result is
// dropped.
void atualiza(const QString& sql, std::initializer_list<QVariant> valores) {
    Postagem::LeituraComAviso(kErro, [&] {
        Tdm::doExecSQL(sql, Postagem::Valores(valores));
        return true;
    });
}

}  // namespace

int TdmItensFracionados::doCapturaUltimoItem(int AVenda) {
    return valor("SELECT COALESCE(MAX(ite_001), 0) FROM vendaitem WHERE ven_001 = :venda AND emp_001 = :emp",
                 {AVenda, EmpresaLogada()})
        .toInt();
}

int TdmItensFracionados::doCapturaUltimoFracionado(int AVenda) {
    return valor("SELECT COALESCE(MAX(item_fracionado), 0) FROM vendaitem WHERE ven_001 = :venda AND emp_001 = :emp",
                 {AVenda, EmpresaLogada()})
        .toInt();
}

int TdmItensFracionados::doCapturaQtdeItemFracao(int AVenda, int AFracionado) {
    return valor("SELECT COUNT(*) FROM vendaitem WHERE ven_001 = :venda AND emp_001 = :emp "
                 "AND item_fracionado = :fracionado",
                 {AVenda, EmpresaLogada(), AFracionado})
        .toInt();
}

bool TdmItensFracionados::doItemFaltaFracionado(int AVenda, int AFracionado) {
    // SUM over no active line is NULL, made 0 here, so an empty group counts as incomplete.
    const QVariant soma = valor("SELECT COALESCE(TRUNC(SUM(ite_002), 1), 0) FROM vendaitem WHERE ven_001 = :venda "
                                "AND emp_001 = :emp AND item_fracionado = :fracionado AND sit_001 = 4",
                                {AVenda, EmpresaLogada(), AFracionado});
    // Without this test a failed read would pass for a sum of 0 and report a missing fraction.
    if (!soma.isValid()) return false;
    // Raw 9000 is 0.9 in ten-thousandths, compared exactly: 0.999 cut to 0.9 is complete, 0.833
    // cut to 0.8 is not.
    return Currency::FromVariant(soma) < Currency::FromRaw(9000);
}

double TdmItensFracionados::doCapturaValorMaiorFracionada(int AVenda, int AFracionado) {
    // PostgreSQL puts NULL first in descending order, hence NULLS LAST.
    return valor("SELECT COALESCE(ite_003, 0.0) FROM vendaitem WHERE ven_001 = :venda AND emp_001 = :emp "
                 "AND item_fracionado = :fracionado AND sit_001 = 4 ORDER BY ite_003 DESC NULLS LAST LIMIT 1",
                 {AVenda, EmpresaLogada(), AFracionado})
        .toDouble();
}

void TdmItensFracionados::doAtualizaValorItensFracionado(int AVenda, int AFracionado, double AValorTotal) {
    atualiza(QStringLiteral("UPDATE vendaitem SET ite_005 = :valor WHERE ven_001 = :venda AND emp_001 = :emp "
                            "AND item_fracionado = :fracionado"),
             {AValorTotal, AVenda, EmpresaLogada(), AFracionado});
}

void TdmItensFracionados::doAtualizaValorItensEspecificos(int AVenda, int AFracionado, int AItemExcecao,
                                                          double AValorTotal) {
    atualiza(QStringLiteral("UPDATE vendaitem SET ite_005 = :valor WHERE ven_001 = :venda AND emp_001 = :emp "
                            "AND item_fracionado = :fracionado AND ite_001 <> :item"),
             {AValorTotal, AVenda, EmpresaLogada(), AFracionado, AItemExcecao});
}

double TdmItensFracionados::doCalculaUltimoValorFracao(double AValorTotal, double AQtde) {
    // For 50.00 and 0.333 the share is 16.65, and 50.00 - 33.30 leaves 16.70.
    const Currency parte = Currency::FromDouble(RoundABNT(AQtde * AValorTotal, 2));
    return (Currency::FromDouble(AValorTotal) - parte * 2).ToDouble();
}

}  // namespace zunfo

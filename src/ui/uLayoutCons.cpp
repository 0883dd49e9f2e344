/*
 * Reads and writes one saved grid layout in layout_cons, found by company, user and form together.
 * Reading treats a failure as having no layout, while writing lets errors reach the caller.
 */
#include "ui/uLayoutCons.h"

#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"

namespace zunfo::ui {

QByteArray TLayoutCons::Carrega(int empresa, int usuario, const QString& formulario, QSqlDatabase db) {
    try {
        TQuery q(db);
        q.SetSQL(QStringLiteral("SELECT ltc_002 FROM layout_cons WHERE emp_001 = :emp AND usu_001 = :usu AND ltc_001 = :form"));
        q.SetParamsByPosition({empresa, usuario, formulario});
        q.Open();
        // No row and a null ltc_002 both give an empty array, so the caller tests one case.
        if (q.IsEmpty() || q.Fields(0).IsNull()) return {};
        return q.Fields(0).Value().toByteArray();
    } catch (const Exception&) {
        return {};
    }
}

void TLayoutCons::Grava(int empresa, int usuario, const QString& formulario, const QByteArray& layout, QSqlDatabase db) {
    TTransacao transacao(db);
    const QVariantList chave{empresa, usuario, formulario};
    ExecutaSQLParametros(QStringLiteral("DELETE FROM layout_cons WHERE emp_001 = :emp AND usu_001 = :usu AND ltc_001 = :form"),
                         chave, db);
    // If this insert raises, Commit below is not reached and the delete above is not committed.
    ExecutaSQLParametros(QStringLiteral("INSERT INTO layout_cons (emp_001, usu_001, ltc_001, ltc_002) "
                                        "VALUES (:emp, :usu, :form, :layout)"),
                         QVariantList{empresa, usuario, formulario, layout}, db);
    transacao.Commit();
}

}  // namespace zunfo::ui

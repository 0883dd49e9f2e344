#pragma once
// Small helpers the finance engines share: the refusal that ends in the silent abort, the
// yes/no question and key lists bound as one integer array. Money goes through
// core/uArredondamento.h (RoundMoney, MoneyCents, CompareMoney).
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uPostagemSQL.h"

#include <QList>
#include <QString>

namespace zunfo::financeiro {

// The warning (or, with perigo, the danger box) and the silent abort.
[[noreturn]] inline void recusa(const QString& titulo, const QString& mensagem, bool perigo = false) {
    if (perigo) Dialog::Sistema::TDialog::Danger(titulo, mensagem);
    else Dialog::Sistema::TDialog::Warning(titulo, mensagem);
    throw EAbort();
}

// "CONFIRMAÇÃO" with the question; true on Yes.
inline bool confirma(const QString& mensagem, bool perigo) {
    const QString titulo = QStringLiteral("CONFIRMAÇÃO");
    const int r = perigo ? Dialog::Sistema::TDialog::QuestionDanger(titulo, mensagem)
                         : Dialog::Sistema::TDialog::QuestionConfirmation(titulo, mensagem);
    return r == Dialog::Sistema::mrYes;
}

// Keys for "CAST(:ids AS int[])".
inline QString ids(const QList<int>& l) {
    QVariantList v;
    for (int i : l) v << i;
    return Postagem::ArrayInteiros(v);
}

// Sale receipts (cash entries "V") of finished sales of company :emp with their method, as
// "FROM" text with the aliases ci, v and f.
inline QString SqlEntradasVenda() {
    return QStringLiteral("caixaitem ci INNER JOIN venda v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa "
                          "INNER JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa "
                          "WHERE ci.id_empresa = :emp AND ci.classificacao = 'V' AND v.sit_001 = 1");
}
// What the card network credits of an entry: its amount less the card fee.
inline QString SqlValorLiquido() { return QStringLiteral("ci.valor - ci.valor * COALESCE(f.taxa_cartao, 0) / 100"); }
// The day the network credits an entry of a method with days to credit.
inline QString SqlDataCredito() { return QStringLiteral("CAST(ci.data AS date) + f.prazo_credito"); }
// Entries recent enough to be credited on or after day `inicio` (a date parameter or SQL text),
// so the entry-date index bounds the search.
inline QString SqlCreditoDesde(const QString& inicio) {
    return QStringLiteral("ci.data >= CAST(%1 AS date) - (SELECT COALESCE(MAX(prazo_credito), 0) FROM formapgto "
                          "WHERE emp_001 = :emp)")
        .arg(inicio);
}

}  // namespace zunfo::financeiro

#pragma once
// Small helpers the finance engines share: cents rounding, the refusal that ends in the silent
// abort, the yes/no question and key lists bound as one integer array.
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uPostagemSQL.h"

#include <QList>
#include <QString>

namespace zunfo::financeiro {

inline double centavos(double v) { return RoundABNT(v, 2); }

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

}  // namespace zunfo::financeiro

#pragma once
// The coin and note counter's sum and the manual entries of a customer's store credit, the
// plain parts of their two small screens.
#include <QList>
#include <QString>

namespace zunfo {

// One count field: the text typed and the face value in cents.
struct TContagemCampo {
    QString Texto;
    int ValorCentavos = 0;
};

// Σ count × face value in reais; an empty or unreadable text, or a negative count, adds nothing.
double doTotalContagem(const QList<TContagemCampo>& aCampos);

// Which field of the manual credit entry a refusal points at.
enum class TCampoMovimentoCredito { Nenhum, Valor, Tipo, Motivo };

// The checks of the manual entry in their order; the refusal's text (empty when it passes)
// and the field it points at.
QString doValidaMovimentoCredito(double aValor, const QString& aTipoMovimento, const QString& aMotivo,
                                 TCampoMovimentoCredito* aCampo = nullptr);

// Posts a manual credit ("E") or debit ("S") of the customer's store credit: the movement
// and the new credit in one transaction. A debit may leave the credit below zero.
void doLancaMovimentoCredito(int aIdCliente, double aValor, const QString& aTipoMovimento, const QString& aMotivo);

}  // namespace zunfo

/*
 * Adds up counted coins and notes, and checks and posts manual changes to a customer's store
 * credit. The screen can call doValidaMovimentoCredito to place the focus, and
 * doLancaMovimentoCredito runs the same checks again before it opens its transaction.
 */
#include "cash/uMovimentoCreditoCliente.h"

#include "cash/uDmCaixa.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uFuncoesDB.h"

namespace zunfo {

// Sums in whole cents and converts once at the end, so no binary fractions build up. Three coins
// of 50 and two notes of 10000 give 150 + 20000 = 20150 cents, or 201.50.
double doTotalContagem(const QList<TContagemCampo>& aCampos) {
    qint64 centavos = 0;
    for (const auto& c : aCampos) {
        bool ok = false;
        const int n = c.Texto.trimmed().toInt(&ok);
        if (ok && n > 0) centavos += qint64(n) * c.ValorCentavos;
    }
    return MoneyFromCents(centavos);
}

QString doValidaMovimentoCredito(double aValor, const QString& aTipoMovimento, const QString& aMotivo,
                                 TCampoMovimentoCredito* aCampo) {
    // Writes the field on success too, as Nenhum, so a caller's old value doesn't survive a
    // passing check.
    auto recusa = [&](TCampoMovimentoCredito campo, const QString& texto) {
        if (aCampo) *aCampo = campo;
        return texto;
    };
    if (MoneyCents(aValor) <= 0)
        return recusa(TCampoMovimentoCredito::Valor, QStringLiteral("Valor deve ser maior aque \"0,00\" !"));
    if (aTipoMovimento != QLatin1String("E") && aTipoMovimento != QLatin1String("S"))
        return recusa(TCampoMovimentoCredito::Tipo, QStringLiteral("Informe o \"Tipo de Movimento\" !"));
    if (aMotivo.trimmed().isEmpty())
        return recusa(TCampoMovimentoCredito::Motivo, QStringLiteral("Informe o motivo da movimentação !"));
    return recusa(TCampoMovimentoCredito::Nenhum, QString());
}

void doLancaMovimentoCredito(int aIdCliente, double aValor, const QString& aTipoMovimento, const QString& aMotivo) {
    const QString erro = doValidaMovimentoCredito(aValor, aTipoMovimento, aMotivo);
    if (!erro.isEmpty()) throw Exception(erro);
    TTransacao transacao;
    dmCaixa().doGravarMovimentoCreditoCliente(aIdCliente, aValor, aTipoMovimento, aMotivo, QVariant(), true);
    // The amount is positive here, since the validation refused the rest; the direction travels
    // only in the sign, "+" for "E" and "-" for "S". Both writes share the transaction so that
    // history and balance can't part.
    dmCaixa().doAtualizarCreditoCliente(aIdCliente, aValor,
                                        aTipoMovimento == QLatin1String("E") ? QStringLiteral("+") : QStringLiteral("-"));
    transacao.Commit();
}

}  // namespace zunfo

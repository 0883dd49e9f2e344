/*
 * Keeps cost, markup and counter price of a product in step on the record behind IRegistroPreco. A
 * handler calls CalculaMargem, whose writes can run further handlers on the same object; the
 * shared flag bDescCalculado makes such a nested call return without calculating, so price and
 * markup do not chase each other.
 */
#include "registry/uPrecoProduto.h"

#include "core/uArredondamento.h"

namespace zunfo::registry {

namespace {
double arredonda(double v) { return RoundABNT(v, 2); }
}  // namespace

TPrecoProduto::TPrecoProduto(IRegistroPreco& registro, std::function<double()> custoFicha)
    : m_registro(registro), m_custoFicha(std::move(custoFicha)) {}

double TPrecoProduto::CustoTotal() const {
    return m_registro.Valor(QStringLiteral("mat_006")) + m_registro.Valor(QStringLiteral("mat_012"));
}

void TPrecoProduto::CalculaMargem(const QString& tipo) {
    if (!m_registro.Editando()) return;
    if (bDescCalculado) {
        bDescCalculado = false;
        return;
    }
    bDescCalculado = true;
    const double total = CustoTotal();
    if (tipo == QLatin1String("P")) {
        // With a total cost of 40 and a markup of 50 the margin is 20 and the price 60; the "V"
        // branch turns 60 back into (60 / 40 - 1) * 100 = 50.
        const double margem = arredonda(total * m_registro.Valor(QStringLiteral("mat_018")) / 100.0);
        m_registro.SetValor(QStringLiteral("mat_008"), arredonda(total + margem));
        m_registro.SetValor(QStringLiteral("valor_tam_m_delivery"), arredonda(margem + total));
    } else if (tipo == QLatin1String("V")) {
        // A total of 0 cannot be divided by, so the markup then stays as it was.
        if (total > 0)
            m_registro.SetValor(QStringLiteral("mat_018"),
                                arredonda((m_registro.Valor(QStringLiteral("mat_008")) / total - 1.0) * 100.0));
    } else {
        m_registro.SetValor(QStringLiteral("mat_006"), arredonda(m_custoFicha ? m_custoFicha() : 0.0));
    }
    // The handler a write runs has seen the guard by now; one that did not run (a value
    // written unchanged) must not swallow the user's next change.
    bDescCalculado = false;
}

void TPrecoProduto::MarkupAlterado() { CalculaMargem(QStringLiteral("P")); }

void TPrecoProduto::CustoAlterado() { CalculaMargem(QStringLiteral("P")); }

void TPrecoProduto::PrecoAlterado() {
    CalculaMargem(QStringLiteral("V"));
    bDescCalculado = false;
    if (!m_registro.Editando()) return;
    const QString coluna = ColunaTamanho(m_registro.Texto(QStringLiteral("tamanho_padrao")));
    // Also reached in a nested call, so a price derived from the markup lands in the default size
    // too.
    if (!coluna.isEmpty()) m_registro.SetValor(coluna, m_registro.Valor(QStringLiteral("mat_008")));
}

const QStringList& TPrecoProduto::CodigosTamanho() {
    static const QStringList c = {QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G"), QStringLiteral("GG"),
                                  QStringLiteral("E")};
    return c;
}

QString TPrecoProduto::ColunaTamanho(const QString& codigo, bool delivery) {
    const QString c = codigo.trimmed().toUpper();
    // Unknown codes stop here, so column names are built from the listed codes only; "e" with
    // delivery gives valor_tam_extra_delivery.
    if (!CodigosTamanho().contains(c)) return QString();
    return QStringLiteral("valor_tam_") + (c == QLatin1String("E") ? QStringLiteral("extra") : c.toLower()) +
           (delivery ? QStringLiteral("_delivery") : QString());
}

}  // namespace zunfo::registry

// The price rules of the product editor on a plain record whose writes run the field
// handlers as the editor's dataset does: price from markup, markup from price, the default
// size's copy, ABNT rounding of the computed cents, and no loop between price and markup.
#include "registry/uPrecoProduto.h"

#include <QHash>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace zunfo::registry;

namespace {

// Stands in for the editor's dataset: SetValor stores a value and then calls back into the
// TPrecoProduto under test, which may call SetValor again. Tests load the starting values by
// assigning valores directly, which runs no handler and counts no write.
class RegistroFalso : public IRegistroPreco {
public:
    bool Editando() const override { return editando; }
    // A column that was never written reads as 0, so a case needs to seed only the columns it
    // cares about.
    double Valor(const QString& c) const override { return valores.value(c); }
    QString Texto(const QString& c) const override { return c == QLatin1String("tamanho_padrao") ? tamanho : QString(); }
    void SetValor(const QString& c, double v) override {
        // The editor's dataset tells only real changes; some datasets tell every write.
        if (!disparaIgual && valores.contains(c) && valores.value(c) == v) return;
        // Stored before the handler runs, so the handler reads the new value and a nested write of
        // the same number can stop at the check above.
        valores[c] = v;
        // The cap turns endless recursion between the handlers into an exception the test can
        // report, instead of a stack overflow. Writes dropped as unchanged are not counted.
        if (++escritas > 50) throw std::runtime_error("price and markup feed each other");
        if (!preco) return;
        if (c == QLatin1String("mat_018")) preco->MarkupAlterado();
        if (c == QLatin1String("mat_012")) preco->CustoAlterado();
        if (c == QLatin1String("mat_008")) preco->PrecoAlterado();
    }
    QHash<QString, double> valores;
    QString tamanho = QStringLiteral("M");
    bool editando = true;
    bool disparaIgual = false;
    int escritas = 0;
    // Not owned. It stays null until the rules object exists, because that object needs the record
    // first.
    TPrecoProduto* preco = nullptr;
};

struct Caso {
    const char* nome;
    double custo, ficha, markup, preco;  // the record before the user types
    const char* campo;                   // what the user types into
    double digitado;
    const char* tamanho;
    // The delivery price is read from the M column whatever the default size is. It follows a
    // price computed from cost and markup, but a typed price leaves it at the seeded 0.
    double precoEsperado, markupEsperado, deliveryEsperado;
    const char* colunaTamanho;           // the default size's counter price, equal to the price
};

// With cost 6, sheet 4 and markup 50 the price is (6 + 4) * 1.5 = 15. The other way, price 4 on
// cost 3 gives 33.33. With a zero total no markup can be derived, so the 35 stays.
const Caso kCasos[] = {
    {"markup 50 on cost 10", 10, 0, 0, 0, "mat_018", 50, "M", 15.00, 50, 15.00, "valor_tam_m"},
    {"markup on cost plus sheet", 6, 4, 0, 0, "mat_018", 50, "G", 15.00, 50, 15.00, "valor_tam_g"},
    {"price 12 on cost 10", 10, 0, 0, 0, "mat_008", 12, "M", 12.00, 20, 0, "valor_tam_m"},
    {"price with a zero total keeps the markup", 0, 0, 35, 0, "mat_008", 9, "P", 9.00, 35, 0, "valor_tam_p"},
    {"cost change keeps the markup", 10, 0, 50, 15, "mat_012", 20, "E", 30.00, 50, 30.00, "valor_tam_extra"},
    {"half cent to the even cent, down", 0, 0, 0, 0, "mat_012", 2.345, "GG", 2.34, 0, 2.34, "valor_tam_gg"},
    {"half cent to the even cent, up", 0, 0, 0, 0, "mat_012", 2.355, "M", 2.36, 0, 2.36, "valor_tam_m"},
    {"past the half cent rounds up", 0, 0, 0, 0, "mat_012", 2.3451, "M", 2.35, 0, 2.35, "valor_tam_m"},
    {"markup from a price rounds", 3, 0, 0, 0, "mat_008", 4, "M", 4.00, 33.33, 0, "valor_tam_m"},
};

// The parameter becomes disparaIgual: whether the record runs the handlers even when the written
// value equals the stored one.
class PrecoProduto : public ::testing::TestWithParam<bool> {};

TEST_P(PrecoProduto, CasosDeCustoMarkupEPreco) {
    for (const Caso& k : kCasos) {
        SCOPED_TRACE(k.nome);
        // A new record and rules object for each case, so neither the write count nor the guard
        // flag carries over.
        RegistroFalso r;
        r.disparaIgual = GetParam();
        r.tamanho = QString::fromLatin1(k.tamanho);
        r.valores = {{"mat_012", k.custo}, {"mat_006", k.ficha}, {"mat_018", k.markup}, {"mat_008", k.preco},
                     {"valor_tam_m_delivery", 0}};
        TPrecoProduto p(r, {});
        r.preco = &p;
        // The typed value enters through SetValor, so the whole handler chain runs here. A runaway
        // loop fails the test at this point and ends it, skipping the cases left in the table.
        ASSERT_NO_THROW(r.SetValor(QString::fromLatin1(k.campo), k.digitado));
        EXPECT_DOUBLE_EQ(r.valores.value("mat_008"), k.precoEsperado);
        EXPECT_DOUBLE_EQ(r.valores.value("mat_018"), k.markupEsperado);
        EXPECT_DOUBLE_EQ(r.valores.value("valor_tam_m_delivery"), k.deliveryEsperado);
        EXPECT_DOUBLE_EQ(r.valores.value(QString::fromLatin1(k.colunaTamanho)), k.precoEsperado);
        EXPECT_FALSE(p.bDescCalculado) << "the guard would swallow the next change";
    }
}

INSTANTIATE_TEST_SUITE_P(SoMudancas, PrecoProduto, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(TodaEscrita, PrecoProduto, ::testing::Values(true));

TEST(PrecoProdutoRegras, UmMarkupQueNaoMudaOPrecoNaoTravaAProximaMudanca) {
    // Price 15 already follows markup 50: typing 50 again writes nothing, and the next price
    // typed must still give its markup.
    RegistroFalso r;
    // The markup starts at 40 so that 50 is a real change and its handler runs. The computed
    // price, 10 * 1.5 = 15, equals the stored one, so that write is dropped and PrecoAlterado is
    // not called.
    r.valores = {{"mat_012", 10}, {"mat_006", 0}, {"mat_018", 40}, {"mat_008", 15}};
    TPrecoProduto p(r, {});
    r.preco = &p;
    r.SetValor(QStringLiteral("mat_018"), 50);
    // If the guard were still set from the step before, this change would be ignored. Price 13 on
    // cost 10 must give markup 30.
    r.SetValor(QStringLiteral("mat_008"), 13);
    EXPECT_DOUBLE_EQ(r.valores.value("mat_018"), 30);
    EXPECT_DOUBLE_EQ(r.valores.value("valor_tam_m"), 13);
}

TEST(PrecoProdutoRegras, ForaDeEdicaoNadaECalculadoEAFichaSoMudaOCusto) {
    RegistroFalso r;
    r.valores = {{"mat_012", 10}, {"mat_006", 0}, {"mat_018", 50}, {"mat_008", 15}};
    int fichas = 0;
    // Counts how often the sheet is asked for its cost. 7.125 is exact in binary, a true half
    // cent, and so rounds to the even cent, 7.12.
    TPrecoProduto p(r, [&fichas] {
        ++fichas;
        return 7.125;
    });
    r.preco = &p;
    // Outside editing, the sheet must not even be asked and nothing may be written.
    r.editando = false;
    p.CalculaMargem(QStringLiteral("P"));
    p.CalculaMargem(QStringLiteral("C"));
    EXPECT_EQ(fichas, 0);
    EXPECT_EQ(r.escritas, 0);
    r.editando = true;
    // Only the sheet cost is refreshed. Markup 50 on the new total of 17.12 would give 25.68, so a
    // price still at 15 shows that it was not recomputed.
    p.CalculaMargem(QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(r.valores.value("mat_006"), 7.12);
    EXPECT_DOUBLE_EQ(r.valores.value("mat_008"), 15) << "the sheet's cost leaves the price alone";
    EXPECT_DOUBLE_EQ(p.CustoTotal(), 17.12);
}

TEST(PrecoProdutoRegras, ColunasDosTamanhos) {
    EXPECT_EQ(TPrecoProduto::ColunaTamanho("P"), "valor_tam_p");
    // The size letter is accepted in lower case too, and E is the one whose column name is not the
    // letter itself.
    EXPECT_EQ(TPrecoProduto::ColunaTamanho("gg"), "valor_tam_gg");
    EXPECT_EQ(TPrecoProduto::ColunaTamanho("E"), "valor_tam_extra");
    EXPECT_EQ(TPrecoProduto::ColunaTamanho("E", true), "valor_tam_extra_delivery");
    EXPECT_EQ(TPrecoProduto::ColunaTamanho("X"), "");
    EXPECT_EQ(TPrecoProduto::ColunaTamanho(""), "");
}

}  // namespace

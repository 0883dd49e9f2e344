// The grid's filter, value formats and typed numbers: operators on texts, numbers and
// dates (periods from the clock's day), groups, the words of the filter box and the JSON a
// layout keeps.
#include "support/FakeClock.h"
#include "ui/uFiltroGrade.h"
#include "ui/uFormatoCampo.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::ui;
using Op = TOperadorFiltro;

namespace {

// Handed to the evaluator as today, so the period cases give the same result on whatever day the
// tests run. The dates in the table below are counted from it and have to move with it.
const QDate kHoje(2026, 1, 15);  // a Thursday; its week starts on Sunday the 11th

// Evaluates a whole filter tree against one cell. Both callbacks ignore the field name they are
// given, so every condition in the tree sees the same value and type, whatever field it names.
bool avalia(const TNoFiltro& f, const QVariant& v, TTipoValorFiltro tipo) {
    return AvaliaFiltro(
        f, [&](const QString&) { return v; }, [&](const QString&) { return tipo; }, kHoje);
}

QDate dia(int y, int m, int d) { return QDate(y, m, d); }

}  // namespace

TEST(FiltroGrade, OperatorsOnTextsNumbersAndDates) {
    struct Caso {
        Op op;
        // Operands of the operator: none for the null and period operators, two bounds for Entre
        // and NaoEntre, a list for Em and NaoEm.
        QVariantList valores;
        // An invalid QVariant plays the null cell: it passes Diferente and Nulo but fails Hoje.
        // Nulo accepts an empty text as well.
        QVariant celula;
        TTipoValorFiltro tipo;
        bool passa;
    };
    using T = TTipoValorFiltro;
    // The date rows sit on the edges of their periods. Ultimos7Dias counts today, so it runs from
    // the 9th to the 15th and the 8th fails; Ultimos30Dias likewise starts on 17 December (15 days
    // of December plus 15 of January). The 24th is the Saturday that closes the next week, 18 to
    // 24. Passado leaves today out, while Entre includes its upper bound. Among the texts, case is
    // ignored, and in Como "_" takes one character and "%" any run. Maior with 10 against 2 would
    // fail if compared as text.
    const Caso casos[] = {
        {Op::Igual, {"ana"}, "ANA", T::Texto, true},
        {Op::Diferente, {"ana"}, "ANA", T::Texto, false},
        {Op::Diferente, {"ana"}, QVariant(), T::Texto, true},
        {Op::Contem, {"zza"}, "PIZZA GRANDE", T::Texto, true},
        {Op::NaoContem, {"zza"}, "PIZZA GRANDE", T::Texto, false},
        {Op::ComecaCom, {"piz"}, "PIZZA", T::Texto, true},
        {Op::TerminaCom, {"nde"}, "GRANDE", T::Texto, true},
        {Op::NaoTerminaCom, {"nde"}, "GRANDE", T::Texto, false},
        {Op::Como, {"A_A%"}, "ANA MARIA", T::Texto, true},
        {Op::Como, {"A%Z"}, "ANA MARIA", T::Texto, false},
        {Op::Como, {"100%"}, "100.5", T::Texto, true},
        {Op::NaoComo, {"A%"}, "BRUNO", T::Texto, true},
        {Op::Menor, {10.0}, 9.5, T::Numero, true},
        {Op::Menor, {10.0}, "11", T::Numero, false},  // numbers by value, not as text
        {Op::MaiorIgual, {10.0}, 10, T::Numero, true},
        {Op::Maior, {2.0}, 10, T::Numero, true},
        {Op::Entre, {1.0, 2.0}, 2, T::Numero, true},
        {Op::NaoEntre, {1.0, 2.0}, 2.5, T::Numero, true},
        {Op::Em, {1.0, 3.0}, 3, T::Numero, true},
        {Op::NaoEm, {1.0, 3.0}, 3, T::Numero, false},
        {Op::Nulo, {}, QVariant(), T::Texto, true},
        {Op::Nulo, {}, "", T::Texto, true},
        {Op::NaoNulo, {}, "x", T::Texto, true},
        {Op::Hoje, {}, QDateTime(kHoje, QTime(10, 0)), T::Data, true},
        {Op::Ontem, {}, dia(2026, 1, 14), T::Data, true},
        {Op::Amanha, {}, dia(2026, 1, 16), T::Data, true},
        {Op::Ultimos7Dias, {}, dia(2026, 1, 9), T::Data, true},
        {Op::Ultimos7Dias, {}, dia(2026, 1, 8), T::Data, false},
        {Op::Ultimos30Dias, {}, dia(2025, 12, 17), T::Data, true},
        {Op::EstaSemana, {}, dia(2026, 1, 11), T::Data, true},
        {Op::EstaSemana, {}, dia(2026, 1, 10), T::Data, false},
        {Op::SemanaPassada, {}, dia(2026, 1, 4), T::Data, true},
        {Op::SemanaPassada, {}, dia(2026, 1, 11), T::Data, false},
        {Op::ProximaSemana, {}, dia(2026, 1, 24), T::Data, true},
        {Op::MesPassado, {}, dia(2025, 12, 31), T::Data, true},
        {Op::EsteMes, {}, dia(2026, 1, 1), T::Data, true},
        {Op::ProximoMes, {}, dia(2026, 2, 28), T::Data, true},
        {Op::AnoPassado, {}, dia(2025, 1, 1), T::Data, true},
        {Op::ProximoAno, {}, dia(2027, 6, 1), T::Data, true},
        {Op::Passado, {}, dia(2026, 1, 14), T::Data, true},
        {Op::Passado, {}, dia(2026, 1, 15), T::Data, false},
        {Op::Futuro, {}, dia(2026, 1, 16), T::Data, true},
        {Op::Entre, {dia(2026, 1, 1), dia(2026, 1, 31)}, QDateTime(dia(2026, 1, 31), QTime(0, 0)), T::Data, true},
        {Op::Hoje, {}, QVariant(), T::Data, false},
    };
    for (const Caso& c : casos) {
        const TNoFiltro f = TNoFiltro::Condicao(QStringLiteral("c"), c.op, c.valores);
        // All rows share this expectation, so the message names the operator and the cell to tell
        // which one failed; the loop then carries on with the rest.
        EXPECT_EQ(avalia(f, c.celula, c.tipo), c.passa)
            << TextoOperador(c.op).toStdString() << " on " << c.celula.toString().toStdString();
    }
}

TEST(FiltroGrade, GroupsJoinTheirConditionsAndEmptyGroupsPassEverything) {
    // One matching child is enough: BETO fails the first condition and passes the second, while
    // CARLA fails both.
    TNoFiltro ou = TNoFiltro::NovoGrupo(TLigacaoFiltro::Ou);
    ou.Filhos << TNoFiltro::Condicao("c", Op::ComecaCom, {"A"}) << TNoFiltro::Condicao("c", Op::ComecaCom, {"B"});
    EXPECT_TRUE(avalia(ou, "BETO", TTipoValorFiltro::Texto));
    EXPECT_FALSE(avalia(ou, "CARLA", TTipoValorFiltro::Texto));
    // NaoE negates the conjunction as a whole. ANA contains both A and N, so it is rejected; ALICE
    // has no N, so it passes.
    TNoFiltro naoE = TNoFiltro::NovoGrupo(TLigacaoFiltro::NaoE);
    naoE.Filhos << TNoFiltro::Condicao("c", Op::Contem, {"A"}) << TNoFiltro::Condicao("c", Op::Contem, {"N"});
    EXPECT_FALSE(avalia(naoE, "ANA", TTipoValorFiltro::Texto));
    EXPECT_TRUE(avalia(naoE, "ALICE", TTipoValorFiltro::Texto));
    // A group holding only an empty group still counts as empty. The inner one is an Ou, where a
    // plain "does any child match" loop would answer false, yet the row must pass.
    TNoFiltro vazio = TNoFiltro::NovoGrupo();
    vazio.Filhos << TNoFiltro::NovoGrupo(TLigacaoFiltro::Ou);
    EXPECT_TRUE(vazio.IsVazio());
    EXPECT_TRUE(avalia(vazio, "qualquer", TTipoValorFiltro::Texto));
}

TEST(FiltroGrade, TheFilterBoxDescribesItInPortugueseAndJsonKeepsIt) {
    TNoFiltro raiz = TNoFiltro::NovoGrupo();
    raiz.Filhos << TNoFiltro::Condicao("nome", Op::Contem, {"ANA"})
                << TNoFiltro::Condicao("preco", Op::Entre, {1.5, 10.0})
                << TNoFiltro::Condicao("quando", Op::Ultimos7Dias);
    // Only "nome" gets a caption; other fields fall back to their own name, which is why the
    // expected text has "Nome" but "preco".
    const auto rotulo = [](const QString& c) { return c == "nome" ? QStringLiteral("Nome") : c; };
    // Values go through QVariant's own conversion, so 10.0 is shown as '10' and 1.5 as '1.5'.
    const auto texto = [](const QString&, const QVariant& v) { return v.toString(); };
    EXPECT_EQ(DescreveFiltro(raiz, rotulo, texto),
              "((Nome contém 'ANA') e (preco entre '1.5' e '10') e (quando É últimos 7 dias))");
    // The negation is written once, before the group's parenthesis, and the children are still
    // joined by "ou".
    TNoFiltro ou = TNoFiltro::NovoGrupo(TLigacaoFiltro::NaoOu);
    ou.Filhos << TNoFiltro::Condicao("nome", Op::Nulo) << TNoFiltro::Condicao("nome", Op::NaoEm, {"A", "B"});
    EXPECT_EQ(DescreveFiltro(ou, rotulo, texto), "não ((Nome é nulo) ou (Nome não ('A', 'B')))");

    // The nested group becomes child 3 and the date child 4, the index read back below. The date
    // and the boolean add value types that the first three conditions lack.
    raiz.Filhos << ou << TNoFiltro::Condicao("dia", Op::Igual, {QDate(2026, 1, 15)})
                << TNoFiltro::Condicao("ativo", Op::Igual, {true});
    const QByteArray json = QJsonDocument(FiltroParaJson(raiz)).toJson();
    const std::optional<TNoFiltro> lido = FiltroDeJson(QJsonDocument::fromJson(json).object());
    // Stops the test here on a failed read, because the lines below dereference the optional.
    ASSERT_TRUE(lido.has_value());
    // Writing the reread tree again and comparing the bytes covers every level at once. This is
    // stable because QJsonObject keeps its keys sorted.
    EXPECT_EQ(QJsonDocument(FiltroParaJson(*lido)).toJson(), json);
    EXPECT_EQ(lido->Filhos[4].Valores[0].toDate(), QDate(2026, 1, 15));
    // An unknown operator, or an unknown group word on the next line, makes the whole read return
    // no filter.
    EXPECT_FALSE(FiltroDeJson(QJsonDocument::fromJson("{\"campo\":\"x\",\"operador\":\"explode\"}").object()));
    EXPECT_FALSE(FiltroDeJson(QJsonDocument::fromJson("{\"grupo\":\"xor\",\"itens\":[]}").object()));
}

TEST(FormatoCampo, DisplayFormatsAndTypedNumbers) {
    struct Caso {
        QVariant valor;
        TFieldType tipo;
        const char* formato;
        const char* texto;
    };
    // Hour, minute and second are single digits and all different, so a lost leading zero or
    // swapped parts would show.
    const QDateTime quando(QDate(2026, 1, 15), QTime(9, 5, 7));
    // In the patterns the comma groups and the point marks decimals, but the output uses them the
    // Brazilian way round. Halves round away from zero: 1234.5 gives 1.235 and -0.005 gives -0,01.
    // MM means the month after DD and the minutes after HH. With an empty pattern the field type
    // decides, so ftDate shows no time.
    const Caso casos[] = {
        {1234.5, TFieldType::ftFloat, "#,##0.00", "1.234,50"},
        {1234.5, TFieldType::ftFloat, "#,##0", "1.235"},
        {-0.005, TFieldType::ftBCD, "#,##0.00", "-0,01"},
        {1234567, TFieldType::ftInteger, ",0", "1.234.567"},
        {2.5, TFieldType::ftFloat, "0.000", "2,500"},
        {12.75, TFieldType::ftBCD, "", "12,75"},
        {quando, TFieldType::ftDateTime, "DD/MM/YYYY HH:MM:SS", "15/01/2026 09:05:07"},
        {quando, TFieldType::ftDateTime, "dd/mm/yyyy hh:nn", "15/01/2026 09:05"},
        {quando, TFieldType::ftDateTime, "", "15/01/2026 09:05:07"},
        {QDate(2026, 1, 15), TFieldType::ftDate, "", "15/01/2026"},
        {QVariant(), TFieldType::ftFloat, "#,##0.00", ""},
        {true, TFieldType::ftBoolean, "", "Sim"},
        {QStringLiteral("Açaí"), TFieldType::ftString, "", "Açaí"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormataValorCampo(c.valor, c.tipo, QString::fromLatin1(c.formato)), QString::fromUtf8(c.texto))
            << c.formato;

    struct Numero {
        const char* texto;
        bool ok;
        double valor;
    };
    // A lone comma or a lone point is the decimal mark; when both appear, the point groups
    // thousands, so "1.234,56" reads as 1234.56. Outer spaces are tolerated, while a second comma,
    // an exponent or an empty text is refused. The 0 in refused rows is a filler that is not
    // compared.
    const Numero numeros[] = {{"1,5", true, 1.5}, {"1.5", true, 1.5},   {"1.234,56", true, 1234.56},
                              {"-3", true, -3},   {" 7 ", true, 7},     {"abc", false, 0},
                              {"1,2,3", false, 0}, {"", false, 0},     {"1e5", false, 0}};
    for (const Numero& n : numeros) {
        // No row expects -1, so a call that returns true without storing a number is caught.
        double v = -1;
        EXPECT_EQ(LeNumeroDigitado(QString::fromLatin1(n.texto), v), n.ok) << n.texto;
        if (n.ok) {
            EXPECT_DOUBLE_EQ(v, n.valor) << n.texto;
        }
    }
}

// A closed sale becomes its NFC-e rows, against the real database.
#include "NFCeFixture.h"

#include "core/uConexaoPg.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "fiscal/nfce/uNFCeSQL.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

#include <libpq-fe.h>

#include <cmath>
#include <limits>
#include <optional>

namespace zunfo::test {
namespace {

// Puts on file products 1 and 2, the two that the default lines of venda() sell. A test on this
// fixture can close that sale and convert it with no further set-up, and one that changes the
// products does so with an UPDATE on materiais.
class Conversao : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        produto({1});
        produto({2});
    }
    // Reads the sale's newest nfce row, the one with the highest id, as a map by column name. With
    // no row the map is empty and value("id").toInt() gives 0, so callers assert on one or the
    // other before they trust the rest.
    QVariantMap cabecalho(int venda) {
        std::vector<QVariantMap> l;
        EXPECT_TRUE(estacao->doExecuteQueryConsulta(QStringLiteral("SELECT * FROM nfce WHERE venda = ? ORDER BY id DESC"),
                                                    venda, l));
        return l.empty() ? QVariantMap() : l.front();
    }
};

// One sale and the header it must become. The amounts are texts so that they reach Currency as
// written, without passing through a double; 20.5 and a stored 20.50 then compare as the same
// money.
struct CasoVenda {
    const char* nome;
    VendaFechada venda;
    int atendimento, frete;
    const char* observacao;
    bool taxaServico, delivery;
    const char *vlFrete, *vlOutros, *vlAcrescimo, *vlTotal;
};

// Builds the sale that most tests start from. A line is product, quantity and line total, not unit
// price: product 2 goes twice for 10 in all, so the products add up to 20. The payments are 15 by
// method 1 and 10 by method 2, 25 together, and stay so when a case's total is 20 or 22. The
// function f runs after these defaults and may replace them whole.
VendaFechada venda(int id, const char* canal, std::function<void(VendaFechada&)> f = {}) {
    VendaFechada v;
    v.id = id;
    v.canal = QString::fromLatin1(canal);
    v.linhas = {{1, QStringLiteral("1"), QStringLiteral("10")}, {2, QStringLiteral("2"), QStringLiteral("10")}};
    v.pagamentos = {{1, QStringLiteral("15")}, {2, QStringLiteral("10")}};
    // Calling an empty std::function throws std::bad_function_call, so a sale without changes has
    // to skip the call.
    if (f) f(v);
    return v;
}

class ConversaoCanais : public Conversao, public ::testing::WithParamInterface<CasoVenda> {};

// Closes the case's sale, converts it and compares the new header with the expected one. The cases
// use sale ids 1 to 5, and the queries go by sale or document id, so they hold whatever other rows
// exist.
TEST_P(ConversaoCanais, CabecalhoDoCanal) {
    const CasoVenda& c = GetParam();
    fecha(c.venda);
    estacao->doVendaToNFCe(c.venda.id, 0);
    const QVariantMap n = cabecalho(c.venda.id);
    ASSERT_FALSE(n.isEmpty());
    EXPECT_EQ(n.value("situacao").toString(), QStringLiteral("EM ABERTO"));
    EXPECT_EQ(n.value("modelo").toInt(), 65);
    EXPECT_EQ(n.value("cstat").toInt(), 0);
    EXPECT_EQ(n.value("tipo_atendimento").toInt(), c.atendimento);
    EXPECT_EQ(n.value("tipo_frete").toInt(), c.frete);
    EXPECT_EQ(n.value("observacao").toString(), QString::fromUtf8(c.observacao));
    EXPECT_EQ(n.value("taxa_servico").toBool(), c.taxaServico);
    EXPECT_EQ(n.value("delivery").toBool(), c.delivery);
    EXPECT_EQ(Currency::FromVariant(n.value("vl_frete")), Currency::FromText(QString::fromLatin1(c.vlFrete)));
    EXPECT_EQ(Currency::FromVariant(n.value("vl_outros")), Currency::FromText(QString::fromLatin1(c.vlOutros)));
    EXPECT_EQ(Currency::FromVariant(n.value("vl_acrescimo")), Currency::FromText(QString::fromLatin1(c.vlAcrescimo)));
    EXPECT_EQ(Currency::FromVariant(n.value("vl_total_nfce")), Currency::FromText(QString::fromLatin1(c.vlTotal)));
    EXPECT_EQ(Currency::FromVariant(n.value("vl_produtos")), Currency::FromText(QStringLiteral("20")));
    // Issued and left now, in the server's own time of day (as a timestamp column keeps it).
    EXPECT_EQ(n.value("dthr_saida").toDateTime(), n.value("dthr_emissao").toDateTime());
    // The subtraction is done by the server, so neither the clock nor the time zone of the machine
    // running the test takes part. Five seconds leave room for the conversion itself.
    EXPECT_TRUE(valor(QStringLiteral("SELECT abs(extract(epoch FROM localtimestamp - dthr_emissao)) < 5 FROM nfce WHERE id = %1")
                          .arg(n.value("id").toInt()))
                    .toBool());
    // No fixed value is expected here, just the range: zero is refused, and so is anything longer
    // than nine digits.
    const qlonglong codigo = n.value("codigo_numerico").toLongLong();
    EXPECT_GE(codigo, 1);
    EXPECT_LE(codigo, 999999999);
    // The items' shares add up to the header's totals.
    EXPECT_EQ(Currency::FromVariant(valor(QStringLiteral("SELECT SUM(vl_frete) FROM nfce_item WHERE id_nfce = %1")
                                              .arg(n.value("id").toInt()))),
              Currency::FromVariant(n.value("vl_frete")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM nfce_item WHERE id_nfce = %1").arg(n.value("id").toInt())), 2);
    // The closing's payment lines carry their methods' fiscal codes.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(sfi_codigo::text, ',' ORDER BY ite_001) FROM encerravendaitem "
                                   "WHERE enc_001 = %1").arg(c.venda.id))
                  .toString(),
              QStringLiteral("1,3"));
}

// Totals trace as products plus additions less discount: 20 at the counter, 20 + 5 = 25 for
// delivery, 20 + 2 = 22 at the table, 20 + 1.5 - 1 = 20.5 on the tab. The same addition shows
// twice in the header, in vl_acrescimo and in either vl_frete (channel D) or vl_outros (channels M
// and C), but enters the total once. The counter sale is the one case whose observacao is filled.
INSTANTIATE_TEST_SUITE_P(
    Canais, ConversaoCanais,
    ::testing::Values(
        CasoVenda{"balcao", venda(1, "B"), 1, 5, ";** SENHA: 12 **;;", false, false, "0", "0", "0", "20"},
        CasoVenda{"entrega_com_documento", venda(2, "D", [](VendaFechada& v) {
                      v.taxaEntrega = true;
                      v.acrescimo = QStringLiteral("5");
                      // Apart from the sale's id, the document is all that sets this case apart
                      // from the next one, so it is what turns tipo_atendimento and tipo_frete
                      // from 1 and 5 into 4 and 0. The blanks around it must not keep it from
                      // counting.
                      v.cpf = QStringLiteral(" 12345678909 ");
                  }),
                  4, 0, "", false, true, "5", "0", "5", "25"},
        CasoVenda{"entrega_sem_documento", venda(3, "D", [](VendaFechada& v) {
                      v.taxaEntrega = true;
                      v.acrescimo = QStringLiteral("5");
                  }),
                  1, 5, "", false, true, "5", "0", "5", "25"},
        CasoVenda{"mesa_com_taxa_de_servico", venda(4, "M", [](VendaFechada& v) { v.acrescimo = QStringLiteral("2"); }),
                  1, 5, "", true, false, "0", "2", "2", "22"},
        CasoVenda{"comanda_com_taxa_adicional", venda(5, "C", [](VendaFechada& v) {
                      // The additional fee lands in vl_outros like the table's service charge, yet
                      // taxa_servico stays false: the flag cannot be derived from vl_outros being
                      // above zero.
                      v.taxaAdicional = QStringLiteral("1.5");
                      v.desconto = QStringLiteral("1");
                  }),
                  1, 5, "", false, false, "0", "1.5", "1.5", "20.5"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Three units for 10 have no exact price in cents. The item keeps 3.33, and 3 x 3.33 = 9.99, so
// vl_total must come from the sale's line and not from quantity times unit price. The selects need
// no WHERE because this sale is the one conversion made so far.
TEST_F(Conversao, QuantidadeTresADezReaisGuardaUnitarioArredondado) {
    fecha(venda(9, "B", [](VendaFechada& v) { v.linhas = {{1, QStringLiteral("3"), QStringLiteral("10")}}; }));
    estacao->doVendaToNFCe(9, 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT vl_unitario FROM nfce_item")), 3.33);
    EXPECT_EQ(numero(QStringLiteral("SELECT vl_total FROM nfce_item")), 10.0);
    EXPECT_EQ(numero(QStringLiteral("SELECT quantidade FROM nfce_item")), 3.0);
    // The item stores the PIS and COFINS codes with two digits, 01, while the messages checked
    // further down print the product's code as [1].
    EXPECT_EQ(valor(QStringLiteral("SELECT cst || '/' || pis_cst || '/' || cofins_cst FROM nfce_item")).toString(),
              QStringLiteral("00/01/01"));
    // The helper conta returns whatever integer the query yields, a column as well as a count.
    EXPECT_EQ(conta(QStringLiteral("SELECT tipo_emissao FROM nfce")), 1);
    // The rows of a conversion are no document the sale stands on until it is issued.
    EXPECT_FALSE(estacao->IsVendaJaPossuiCupom(9));
    // The row's situacao is the one thing changed between the two checks, so the answer has to
    // depend on it and not on the row's mere existence. Sale 10 has no row and stays without a
    // document.
    TestDatabase::Exec(QStringLiteral("UPDATE nfce SET situacao = 'Offline' WHERE venda = 9"));
    EXPECT_TRUE(estacao->IsVendaJaPossuiCupom(9));
    EXPECT_FALSE(estacao->IsVendaJaPossuiCupom(10));
}

// More lines than one statement writes: every line is its own item, in the sale's order, with
// its own product, quantity and amounts.
TEST_F(Conversao, VendaDeMuitasLinhasGravaCadaUmaEmSeuItem) {
    constexpr int kLinhas = 450;
    QStringList esperado;
    fecha(venda(11, "B", [&](VendaFechada& v) {
        v.linhas.clear();
        for (int i = 1; i <= kLinhas; ++i) {
            v.linhas.emplace_back(1 + i % 2, QString::number(i), QString::number(2 * i));
            esperado << QStringLiteral("%1:%2:%3:%4.00").arg(i).arg(1 + i % 2).arg(i).arg(2 * i);
        }
        // The sum of 2i for i from 1 to n is n(n+1), here 450 x 451 = 202950, so a single payment
        // covers the sale exactly.
        v.pagamentos = {{1, QString::number(kLinhas * (kLinhas + 1))}};
    }));
    estacao->doVendaToNFCe(11, 0);
    // An empty map gives id 0, which the next check stops before the item queries run with it.
    const int id = cabecalho(11).value("id").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(item || ':' || cod_produto || ':' || quantidade::numeric(12, 0) || ':' "
                                   "|| vl_total::numeric(12, 2), ',' ORDER BY id) FROM nfce_item WHERE id_nfce = %1")
                        .arg(id))
                  .toString(),
              esperado.join(QLatin1Char(',')));
    // DISTINCT folds equal prices into one, so the text is a lone "2.00" just when no item strays
    // from it.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(DISTINCT vl_unitario::numeric(12, 2)::text, ',') FROM nfce_item "
                                   "WHERE id_nfce = %1").arg(id))
                  .toString(),
              QStringLiteral("2.00"));
}

// The rows are read and written with their values written into the statement by the driver:
// every value comes back as it went, whatever quotes, backslashes or marks it holds, and a
// "?" inside a quoted literal of the statement is not a value's place.
TEST_F(Conversao, ValoresEscritosNoComandoVoltamComoForam) {
    QSqlDatabase db = MainDatabase();
    // The order matters. The null int stands between 7 and 0, the null string before the empty one
    // and the null double before -0.125, so a value or a null flag left over from the previous
    // pass would show in the next.
    const QVariantList valores = {QStringLiteral("O'Reilly \\ ? ; -- '' \"x\""), QStringLiteral("ação çÃO €"),
                                  QVariant(qlonglong(1234567890123)), QVariant(2.5), QVariant(true),
                                  QVariant(7), QVariant(QMetaType::fromType<int>()), QVariant(0),
                                  QVariant(QMetaType::fromType<QString>()), QStringLiteral(""),
                                  QVariant(QMetaType::fromType<double>()), QVariant(-0.125), QVariant(false)};
    // Values of one type after another (null or not) come back as themselves: nothing of the
    // value before is carried into the next.
    for (const QVariant& v : valores) {
        SCOPED_TRACE(v.toString().toStdString());
        // Three question marks, one value. The first is its place; the second is a string literal
        // and must come back as "?"; the third belongs to a quoted column name, which the
        // subselect defines with the value 1. A plain text replacement would spoil the last two.
        QSqlQuery q = nfce::ExecutaDireto(db, QStringLiteral("SELECT ?, '?', \"?column?\" FROM (SELECT 1) AS t(\"?column?\")"),
                                          {v});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).isNull(), v.isNull());
        // Compared as text because a value written as a literal takes the type the server gives
        // it, which need not be the QVariant's own type.
        if (!v.isNull()) EXPECT_EQ(q.value(0).toString(), v.toString());
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("?"));
        EXPECT_EQ(q.value(2).toInt(), 1);
    }
    // Too few values, too many values and a statement the server refuses all surface as
    // EDatabaseError, so a caller has one exception type to catch.
    EXPECT_THROW(nfce::ExecutaDireto(db, QStringLiteral("SELECT ?, ?"), {1}), EDatabaseError);
    EXPECT_THROW(nfce::ExecutaDireto(db, QStringLiteral("SELECT 1"), {1}), EDatabaseError);
    EXPECT_THROW(nfce::ExecutaDireto(db, QStringLiteral("SELECT * FROM tabela_que_nao_existe WHERE id = ?"), {1}),
                 EDatabaseError);
}

TEST_F(Conversao, ValorEscritoEOTextoDoProprioDriver) {
    // The statement text of each value is the driver's own (its formatValue), whatever the
    // value: the usual types are written without a field, the rest by the driver.
    const QSqlDriver* driver = MainDatabase().driver();
    // The edges of each type: integer limits, both zeros, NaN and the infinities, the smallest and
    // largest doubles, numbers usually written with an exponent, quotes and backslashes, typed
    // nulls and a QVariant with no type. 0.1 + 0.2 is here because its nearest double is not that
    // of 0.3, so a text with too few digits would lose it.
    QVariantList valores = {0, -1, 7, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                            qlonglong(1234567890123), std::numeric_limits<qlonglong>::min(), true, false,
                            0.0, -0.0, 2.5, -0.125, 0.1 + 0.2, 1e-05, 1e21, 123456789.12345, 1.0 / 3,
                            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(), QStringLiteral(""), QStringLiteral("2.5000"),
                            QStringLiteral("O'Reilly"), QStringLiteral("a\\b"), QStringLiteral("'\\'"),
                            QStringLiteral("ação çÃO € ? ; --"), QString(QChar(0x1F600 - 0x10000 + 0xD800)),
                            QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<qlonglong>()),
                            QVariant(QMetaType::fromType<double>()), QVariant(QMetaType::fromType<QString>()),
                            QVariant(QMetaType::fromType<bool>()), QVariant(QDate(2026, 12, 20)),
                            QVariant(QByteArray("\x01'\\", 3)), QVariant(uint(7)), QVariant()};
    // Doubles of every size, as the taxes and prices give them.
    quint64 x = 88172645463325252ull;
    // A xorshift generator with a fixed seed: the sequence is the same on each run, so a mismatch
    // can be reproduced. The seed must not be zero, since shifts and xors of zero stay zero.
    for (int i = 0; i < 2000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        // The remainder gives up to eleven digits and the power of ten, from 0 to 12, moves the
        // decimal point, so sizes run from the tens of billions down to trillionths. The lowest
        // bit picks the sign.
        const double d = static_cast<double>(x % 100000000000ull) / std::pow(10.0, static_cast<double>(x % 13)) *
                         (x & 1 ? -1 : 1);
        // Three values per round: the double, an int from the low bits of x, and the double as a
        // four-decimal text.
        valores << d << QVariant(static_cast<int>(x)) << QString::number(d, 'f', 4);
    }
    for (const QVariant& v : valores) {
        // formatValue picks the form of the literal by the field's type, so the field has to be
        // made with the value's own type; this is the reference that ValorSql must equal character
        // by character.
        QSqlField campo(QString(), v.metaType());
        campo.setValue(v);
        EXPECT_EQ(nfce::ValorSql(driver, v), driver->formatValue(campo)) << v.typeName() << " " << v.toString().toStdString();
    }
}

TEST_F(Conversao, ValorDeVoltaEOQueOServidorGuardaEOLeitorDevolve) {
    // What the conversion keeps of a written row must be what a read of it gives: the server's
    // rounding of each numeric to its column (half away from zero, no negative zero), the
    // driver's types and nulls.
    QSqlDatabase db = MainDatabase();
    // Each case fills one column and leaves the others null; the identity gives the id by which
    // its row is read back, so the rows of earlier cases do not disturb it.
    TestDatabase::Exec(QStringLiteral("CREATE TABLE teste_valor_volta (id integer GENERATED BY DEFAULT AS IDENTITY, "
                                      "n4 numeric(18,4), n2 numeric(10,2), n0 numeric(10,0), i integer, t text, b boolean)"));
    // Examples of the server's rounding: 0.125 in numeric(10,2) is kept as 0.13; in numeric(10,0)
    // 2.5 becomes 3, -2.5 becomes -3, and -0.4 becomes a plain 0 with no sign.
    const struct {
        const char* coluna;
        // Must agree with the column's declaration in the table above. ColunaLida learns the type
        // from this text, not from the table, so a difference would make the prediction and the
        // read speak of different columns.
        const char* tipo;
        QVariant valor;
    } casos[] = {
        {"n4", "numeric(18,4)", 0.00005},          {"n4", "numeric(18,4)", -0.00005},
        {"n4", "numeric(18,4)", 0.00004999},       {"n4", "numeric(18,4)", 1e-05},
        {"n4", "numeric(18,4)", 9.99995},          {"n4", "numeric(18,4)", -9.99995},
        {"n4", "numeric(18,4)", 2.5},              {"n4", "numeric(18,4)", 0.1 + 0.2},
        {"n4", "numeric(18,4)", 1.5e3},            {"n4", "numeric(18,4)", 123456789.12345},
        {"n4", "numeric(18,4)", 0.0},              {"n4", "numeric(18,4)", -0.0},
        {"n4", "numeric(18,4)", 7},                {"n4", "numeric(18,4)", -3},
        {"n4", "numeric(18,4)", QStringLiteral("2.5000")}, {"n4", "numeric(18,4)", QStringLiteral("-12.34565")},
        {"n4", "numeric(18,4)", Currency::FromDouble(-0.0001).ToVariant()},
        {"n4", "numeric(18,4)", QVariant(QMetaType::fromType<double>())},
        {"n2", "numeric(10,2)", 0.125},            {"n2", "numeric(10,2)", 0.135},
        {"n2", "numeric(10,2)", -0.005},           {"n2", "numeric(10,2)", 99.995},
        {"n0", "numeric(10,0)", 2.5},              {"n0", "numeric(10,0)", -2.5},
        {"n0", "numeric(10,0)", 0.4},              {"n0", "numeric(10,0)", QStringLiteral("-0.4")},
        {"i", "integer", 7},                       {"i", "integer", QVariant(QMetaType::fromType<int>())},
        {"t", "text", QStringLiteral("O'Reilly \\ ? ; -- \"x\"")}, {"t", "text", QStringLiteral("")},
        {"t", "text", QStringLiteral("ação çÃO €")}, {"t", "text", QVariant(QMetaType::fromType<QString>())},
        {"b", "boolean", true},                    {"b", "boolean", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.valor.toString().toStdString());
        nfce::TColunaLida coluna;
        ASSERT_TRUE(nfce::ColunaLida(QString::fromLatin1(c.coluna), QString::fromLatin1(c.tipo), coluna));
        // The prediction is made from the value and its literal, before anything is written. Then
        // the same value is inserted, read back by id and compared with it, so the server is the
        // judge of the model.
        const QVariant modelo = nfce::ValorDeVolta(coluna, c.valor, nfce::ValorSql(db.driver(), c.valor));
        // Invalid means "cannot tell" and is not the same as null: a null value must still give a
        // valid QVariant, of the column's type.
        ASSERT_TRUE(modelo.isValid());
        QSqlQuery q = nfce::ExecutaDireto(
            db, QStringLiteral("INSERT INTO teste_valor_volta (%1) VALUES (?) RETURNING id").arg(QString::fromLatin1(c.coluna)),
            {c.valor});
        ASSERT_TRUE(q.next());
        QSqlQuery l = nfce::ExecutaDireto(
            db, QStringLiteral("SELECT %1 FROM teste_valor_volta WHERE id = ?").arg(QString::fromLatin1(c.coluna)),
            {q.value(0)});
        ASSERT_TRUE(l.next());
        const QVariant lido = l.value(0);
        // Checked apart because QVariant's equality converts between numeric types: an int 7
        // equals a double 7.0, and the wrong type would pass unseen.
        EXPECT_EQ(modelo.typeId(), lido.typeId());
        EXPECT_EQ(modelo.isNull(), lido.isNull());
        if (lido.typeId() == QMetaType::Double) {
            EXPECT_EQ(modelo.toDouble(), lido.toDouble()) << lido.toString().toStdString();
            // 0.0 == -0.0 is true, so equality alone would let a negative zero through.
            EXPECT_EQ(std::signbit(modelo.toDouble()), std::signbit(lido.toDouble()));
        } else {
            EXPECT_EQ(modelo, lido) << lido.toString().toStdString();
        }
    }
    TestDatabase::Exec(QStringLiteral("DROP TABLE teste_valor_volta"));

    // What it does not know it does not guess.
    nfce::TColunaLida coluna;
    // These types are declined by returning false, even bigint, whose sibling integer is accepted.
    // A numeric with no declared scale has no number of decimals to round to.
    for (const char* tipo : {"character(5)", "numeric", "timestamp without time zone", "double precision", "bigint"})
        EXPECT_FALSE(nfce::ColunaLida(QStringLiteral("x"), QString::fromLatin1(tipo), coluna)) << tipo;
    ASSERT_TRUE(nfce::ColunaLida(QStringLiteral("t"), QStringLiteral("text"), coluna));
    // A known column can still meet a value that is not predicted: a number for a text column, and
    // for a numeric one NaN, a text with a decimal comma or a boolean. The sign of this is an
    // invalid QVariant, not an exception.
    EXPECT_FALSE(nfce::ValorDeVolta(coluna, 5, QStringLiteral("5")).isValid());
    ASSERT_TRUE(nfce::ColunaLida(QStringLiteral("n"), QStringLiteral("numeric(18,4)"), coluna));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(nfce::ValorDeVolta(coluna, nan, nfce::ValorSql(db.driver(), nan)).isValid());
    EXPECT_FALSE(nfce::ValorDeVolta(coluna, QStringLiteral("1,5"), QStringLiteral("'1,5'")).isValid());
    EXPECT_FALSE(nfce::ValorDeVolta(coluna, true, QStringLiteral("TRUE")).isValid());
}

// Each case leaves out one part of the closed sale and must name that part. The number is padded
// to three digits but not cut: 7 gives 007 and 1234 stays 1234. The blank at the end belongs to
// the message, as the comparison is exact.
TEST_F(Conversao, VendaSemDadosMostraONumeroComTresDigitos) {
    const struct {
        int venda;
        bool fechamento;
        bool pagamentos;
        bool linhas;
        const char* texto;
    } casos[] = {{7, false, true, true, "Não foram encontrados Dados para a Venda 007 "},
                 {1234, false, true, true, "Não foram encontrados Dados para a Venda 1234 "},
                 {8, true, false, true, "Não foram encontrados Pagamentos para a Venda 008 "},
                 {11, true, true, false, "Não foram encontrados Itens para a Venda 011 "}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.venda);
        VendaFechada v = venda(c.venda, "B");
        v.fechamento = c.fechamento;
        if (!c.pagamentos) v.pagamentos.clear();
        if (!c.linhas) v.linhas.clear();
        fecha(v);
        // erroDe hands back the text of the exception the call raised, or an empty string if it
        // raised none. The heading comes from the conversion, the second line from the missing
        // part.
        EXPECT_EQ(erroDe([&] { estacao->doVendaToNFCe(c.venda, 0); }),
                  QStringLiteral("[ERRO CONVERTER VENDA PARA NFC-E]:\r\n") + QString::fromUtf8(c.texto));
    }
    // Counted once after the four refusals, so a row left behind by one of them would be noticed
    // here.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM nfce")), 0);
}

// A product and a company regime (crt), with the message they must cause. As the case names tell,
// crt 1 is the simplified regime and 3 the normal one, and this decides whether the CSOSN is
// looked at.
struct CasoCodigo {
    const char* nome;
    int crt;
    ProdutoFiscal produto;
    const char* erro;  // the line's message, empty when it passes
};

// Stands directly on NFCeTest because each case registers its own product 1; Conversao would
// already have put one there in its SetUp.
class CodigosFiscais : public NFCeTest, public ::testing::WithParamInterface<CasoCodigo> {};

// Starts from product 1 with its default codes, which pass as they are (the case ncm_de_8 changes
// nothing), and applies the case's change. A message can therefore come from that change alone.
ProdutoFiscal p(std::function<void(ProdutoFiscal&)> f) {
    ProdutoFiscal x{1};
    f(x);
    return x;
}

TEST_P(CodigosFiscais, MensagemDaLinha) {
    const CasoCodigo& c = GetParam();
    empresa(c.crt);
    produto(c.produto);
    // The default sale also has a line of product 2, which this fixture does not register, so the
    // lines are replaced by a single one of product 1.
    fecha(venda(1, "B", [](VendaFechada& v) { v.linhas = {{1, QStringLiteral("1"), QStringLiteral("10")}}; }));
    const QString erro = erroDe([&] { estacao->doVendaToNFCe(1, 0); });
    // An expected empty message means the conversion must go through without an exception; the
    // framed text below is built for refusals.
    if (QString::fromUtf8(c.erro).isEmpty()) {
        EXPECT_EQ(erro, QString());
        return;
    }
    // The line's messages stand between a fixed heading and a fixed closing block. The whole text
    // is compared, so blanks and line breaks count.
    EXPECT_EQ(erro, QStringLiteral("[ERRO CONVERTER VENDA PARA NFC-E]:\r\nOs Itens Abaixo estão com Códigos Fiscais "
                                   "Errados.\r\nPara corrigir acesse Cadastro de Produtos >> aba Informações Fiscais !"
                                   "\r\n\r\n") +
                        QString::fromUtf8(c.erro) +
                        QStringLiteral("\r\n\r\n** Códigos Fiscais **\r\n-> Sempre verifique com a CONTABILIDADE, não "
                                       "corra o risco de pagar imposto errado !\r\n\r\n"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM nfce")), 0);
}

// The rules the cases pin down: the NCM has 2 or 8 digits; CFOP 5405 goes with CSOSN 500 and not
// 102, while 5102 goes with 400 and not 500; 5101 is not compared. Under crt 3 a missing CSOSN is
// ignored, under crt 1 it gives two messages, one for the empty field and one for the mismatch
// with the CFOP. PIS or COFINS code 1 needs a rate, PIS code 7 does not.
INSTANTIATE_TEST_SUITE_P(
    Casos, CodigosFiscais,
    ::testing::Values(
        CasoCodigo{"ncm_de_2", 3, p([](ProdutoFiscal& x) { x.ncm = QStringLiteral("00"); }), ""},
        CasoCodigo{"ncm_de_8", 3, p([](ProdutoFiscal&) {}), ""},
        CasoCodigo{"ncm_de_4", 3, p([](ProdutoFiscal& x) { x.ncm = QStringLiteral("2106"); }),
                   "[PRODUTO 1] - Campo NCM [2106] deve possuir 2 ou 8 digitos "},
        CasoCodigo{"sem_ncm", 3, p([](ProdutoFiscal& x) { x.ncm = QString(); }),
                   "[PRODUTO 1] - Campo NCM [] deve possuir 2 ou 8 digitos "},
        CasoCodigo{"cfop5405_csosn500", 1,
                   p([](ProdutoFiscal& x) { x.cfop = QStringLiteral("5405"); x.csosn = QStringLiteral("500"); }), ""},
        CasoCodigo{"cfop5405_csosn102", 1,
                   p([](ProdutoFiscal& x) { x.cfop = QStringLiteral("5405"); x.csosn = QStringLiteral("102"); }),
                   "[PRODUTO 1] - Código CFOP [5405] incompatível com CSOSN [102]"},
        CasoCodigo{"cfop5102_csosn400", 1, p([](ProdutoFiscal& x) { x.csosn = QStringLiteral("400"); }), ""},
        CasoCodigo{"cfop5102_csosn500", 1, p([](ProdutoFiscal& x) { x.csosn = QStringLiteral("500"); }),
                   "[PRODUTO 1] - Código CFOP [5102] incompatível com CSOSN [500]"},
        CasoCodigo{"outro_cfop_nao_compara", 1,
                   p([](ProdutoFiscal& x) { x.cfop = QStringLiteral("5101"); x.csosn = QStringLiteral("500"); }), ""},
        CasoCodigo{"regime_normal_ignora_csosn", 3, p([](ProdutoFiscal& x) { x.csosn = QString(); }), ""},
        CasoCodigo{"simples_sem_csosn", 1, p([](ProdutoFiscal& x) { x.csosn = QString(); }),
                   "[PRODUTO 1] - Campo CSOSN não informado \r\n[PRODUTO 1] - Código CFOP [5102] incompatível com CSOSN []"},
        CasoCodigo{"pis1_sem_aliquota", 3, p([](ProdutoFiscal& x) { x.pis = QString(); }),
                   "[PRODUTO 1] - Campo Porcentagem PIS [1] não informado "},
        CasoCodigo{"pis7_sem_aliquota", 3, p([](ProdutoFiscal& x) { x.pisCst = QStringLiteral("7"); x.pis = QString(); }),
                   ""},
        CasoCodigo{"cofins1_sem_aliquota", 3, p([](ProdutoFiscal& x) { x.cofins = QString(); }),
                   "[PRODUTO 1] - Campo Porcentagem COFINS [1] não informado "},
        CasoCodigo{"sem_cst_origem_pis", 3,
                   p([](ProdutoFiscal& x) {
                       // The fields are cleared in another order than the messages appear in:
                       // CFOP, then ORIGEM, then CST. That order is part of the expected text.
                       x.cst = QString();
                       x.origem = QString();
                       x.cfop = QString();
                   }),
                   "[PRODUTO 1] - Campo CFOP não informado \r\n[PRODUTO 1] - Campo ORIGEM não informado \r\n"
                   "[PRODUTO 1] - Campo CST não informado "}),
    [](const auto& info) { return std::string(info.param.nome); });

// Product 1 is sold on two of the three lines and is reported for both, so the messages go by line
// and not by product. The advice to check the codes comes a single time, after the last of them.
TEST_F(Conversao, VariasLinhasErradasUmBlocoFinal) {
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET ncm = '1234'"));
    fecha(venda(1, "B", [](VendaFechada& v) {
        v.linhas = {{1, QStringLiteral("1"), QStringLiteral("10")},
                    {2, QStringLiteral("1"), QStringLiteral("10")},
                    {1, QStringLiteral("1"), QStringLiteral("5")}};
    }));
    const QString erro = erroDe([&] { estacao->doVendaToNFCe(1, 0); });
    EXPECT_EQ(erro.count(QStringLiteral("deve possuir 2 ou 8 digitos")), 3);
    EXPECT_EQ(erro.count(QStringLiteral("** Códigos Fiscais **")), 1);
    EXPECT_TRUE(erro.endsWith(QStringLiteral("pagar imposto errado !\r\n\r\n")));
    EXPECT_LT(erro.lastIndexOf(QStringLiteral("[PRODUTO 1]")), erro.indexOf(QStringLiteral("** Códigos Fiscais **")));
}

TEST_F(Conversao, FalhaNoTerceiroItemNaoDeixaNada) {
    // The trigger lets items 1 and 2 pass and raises on the third, so there is work to undo when
    // the failure comes.
    TestDatabase::Exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION fn_teste_falha_item() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.item = 3 THEN RAISE EXCEPTION 'falha no terceiro item'; END IF; RETURN NEW; END $$"));
    TestDatabase::Exec(QStringLiteral("CREATE TRIGGER tg_teste_falha_item BEFORE INSERT ON nfce_item FOR EACH ROW "
                                      "EXECUTE FUNCTION fn_teste_falha_item()"));
    fecha(venda(1, "B", [](VendaFechada& v) {
        v.linhas = {{1, QStringLiteral("1"), QStringLiteral("10")},
                    {2, QStringLiteral("1"), QStringLiteral("10")},
                    {1, QStringLiteral("1"), QStringLiteral("5")}};
    }));
    const QString erro = erroDe([&] { estacao->doVendaToNFCe(1, 0); });
    // Dropped before the checks because the same sale is converted again at the end and has to
    // succeed then.
    TestDatabase::Exec(QStringLiteral("DROP TRIGGER tg_teste_falha_item ON nfce_item"));
    // Each level puts its own heading before the message of the level below: conversion, document,
    // items, and at last the server's text.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[ERRO CONVERTER VENDA PARA NFC-E]:\r\n[ERRO AO GRAVAR NFC-E]: \r\n"
                                               "[ERRO AO GRAVAR ITENS]: \r\n")))
        << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("falha no terceiro item"))) << erro.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM nfce")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM nfce_item")), 0);
    // The payment lines hold 0 until a conversion gives them the fiscal codes, so "0,0" means that
    // write was undone or not reached.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(sfi_codigo::text, ',' ORDER BY ite_001) FROM encerravendaitem"))
                  .toString(),
              QStringLiteral("0,0"));
    // The number it had taken is free again.
    estacao->doVendaToNFCe(1, 0);
    // One is the first number of the series, so the failed attempt has not used it up.
    EXPECT_EQ(conta(QStringLiteral("SELECT numero FROM nfce")), 1);
}

// Both sales are closed before the transaction opens, so they are committed: the second station
// can see its sale, and the rollback does not take away the first.
TEST_F(Conversao, DentroDoFechamentoODocumentoFicaGravadoENadaFicaPreso) {
    fecha(venda(1, "B"));
    fecha(venda(2, "B"));
    QString erroOutra;
    int numeroOutra = 0;
    {
        // This transaction is on the main link. The document row outlives its rollback, which it
        // can do only if it was committed on another link, while the payment codes are written
        // here and vanish with it.
        TTransacao fechamento(MainDatabase());
        estacao->doVendaToNFCe(1, 0);
        // While this closing "sends" its document, another station numbers its own at once.
        QSqlDatabase outra = TestDatabase::Connection(QStringLiteral("nfce_outra"));
        // Both stations run in this one thread, so the first could not let go of a lock while the
        // second waits for it. The limit turns such a wait on this link into an error, caught in
        // erroOutra, instead of a test that hangs.
        QSqlQuery(outra).exec(QStringLiteral("SET lock_timeout = '2s'"));
        {
            TMainDatabaseDaThread principal(outra.connectionName());
            EstacaoNFCe b(QStringLiteral("nfce_outra_propria"));
            b.Config[QStringLiteral("NFCE/NUMERO_CAIXA")] = QStringLiteral("2");
            erroOutra = erroDe([&] { b.doVendaToNFCe(2, 0); });
            // Expected to be 2: the first station's number 1 is already taken for the others
            // although its closing is still open.
            numeroOutra = b.doUltimaNFCe(1);
        }
        fechamento.Rollback();
    }
    EXPECT_EQ(erroOutra, QString());
    EXPECT_EQ(numeroOutra, 2);
    // The closing rolled back: its document row stays (the tax authority may hold it), its
    // payment codes went with the closing.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM nfce WHERE venda = 1")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(sfi_codigo::text, ',' ORDER BY ite_001) FROM encerravendaitem "
                                   "WHERE enc_001 = 1"))
                  .toString(),
              QStringLiteral("0,0"));
    // The station's own box number, set in b.Config, ends up in the pdv column.
    EXPECT_EQ(conta(QStringLiteral("SELECT pdv FROM nfce WHERE venda = 2")), 2);
}


// What libpq says of the link's transaction: 'I' idle, 'T' in one, 'E' in a failed one.
char EstadoTransacao(const QSqlDatabase& c) {
    // PQtransactionStatus answers from what the client library already knows and sends nothing, so
    // asking does not change the state under test.
    switch (PQtransactionStatus(ConexaoPg(c))) {
        case PQTRANS_IDLE: return 'I';
        case PQTRANS_INTRANS: return 'T';
        case PQTRANS_INERROR: return 'E';
        // Covers a command still in progress and a broken connection; no test expects this mark,
        // so either one makes the comparison fail.
        default: return '?';
    }
}

// ExecutaComAbertura runs an opening (BEGIN or SAVEPOINT) together with the first statement. The
// cases check that a failure reads exactly as if the statement had been sent alone, and that the
// link is left in a transaction, sound or failed, for the caller to end.
TEST_F(Conversao, AberturaComOPrimeiroComandoFalhaComoOComandoSozinho) {
    // IF NOT EXISTS and TRUNCATE let the test start even if the table is already there. The row 1
    // is the bait for the duplicate key: with 7 in its place, "? - 6" inserts 1 again, and "1 / (?
    // - 7)" divides by zero.
    TestDatabase::Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS teste_abertura (n integer PRIMARY KEY)"));
    TestDatabase::Exec(QStringLiteral("TRUNCATE teste_abertura"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO teste_abertura VALUES (1)"));
    const struct {
        const char* nome;
        bool dentro;         // inside an open transaction (a savepoint opens)
        bool ocupada;        // a forward-only read of the link still pending
        const char* comando;  // its "?" take 7
        bool falha;
        // After a failure this is 'E' and not 'I': the opening did take effect, so the caller
        // still has to roll back.
        char depois;  // the link's transaction after the call
    } casos[] = {
        {"transacao_ok", false, false, "INSERT INTO teste_abertura VALUES (?)", false, 'T'},
        {"transacao_falha", false, false, "INSERT INTO teste_abertura VALUES (? - 6)", true, 'E'},
        {"transacao_divisao", false, false, "SELECT 1 / (? - 7)", true, 'E'},
        {"ponto_salvo_ok", true, false, "INSERT INTO teste_abertura VALUES (?)", false, 'T'},
        {"ponto_salvo_falha", true, false, "INSERT INTO teste_abertura VALUES (? - 6)", true, 'E'},
        {"ocupada_ok", false, true, "INSERT INTO teste_abertura VALUES (?)", false, 'T'},
        {"ocupada_falha", false, true, "SELECT 1 / (? - 7)", true, 'E'},
    };
    // A link of its own for the calls under test. The clean-up and the final count go through the
    // test's usual link, which sees just what was committed.
    QSqlDatabase c = TestDatabase::Connection(QStringLiteral("teste_abertura"));
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        TestDatabase::Exec(QStringLiteral("DELETE FROM teste_abertura WHERE n <> 1"));
        // The driver's own text for the statement alone.
        QString esperado;
        // Run while the link has no transaction open, so the failure leaves nothing behind and
        // gives the plain error text. Cases that succeed are not run beforehand, as their row 7
        // would be stored and collide with the real call.
        if (k.falha) {
            QSqlQuery q(c);
            EXPECT_FALSE(q.exec(QString::fromLatin1(k.comando).replace(QLatin1Char('?'), QLatin1String("7"))));
            esperado = q.lastError().text();
        }
        // Gives the transaction work of its own, row 2, before the savepoint exists; later it
        // shows that going back to the savepoint does not lose it.
        if (k.dentro) {
            ASSERT_TRUE(c.transaction());
            ASSERT_TRUE(QSqlQuery(c).exec(QStringLiteral("INSERT INTO teste_abertura VALUES (2)")));
        }
        // A forward-only query fetches its rows as they are asked for, so after exec the link
        // still has a result waiting when the next call arrives. The optional keeps the query
        // alive through that call and lets it be destroyed at a chosen point.
        std::optional<QSqlQuery> pendente;
        if (k.ocupada) {
            pendente.emplace(c);
            pendente->setForwardOnly(true);
            ASSERT_TRUE(pendente->exec(QStringLiteral("SELECT g FROM generate_series(1, 3) g")));
        }
        const QString abertura = k.dentro ? QStringLiteral("SAVEPOINT teste") : QStringLiteral("BEGIN");
        const QString erro = erroDe([&] { nfce::ExecutaComAbertura(c, abertura, QString::fromLatin1(k.comando), {7}); });
        EXPECT_EQ(erro, esperado);
        EXPECT_EQ(EstadoTransacao(c), k.depois);
        pendente.reset();
        if (k.dentro) {
            // The savepoint was taken before the statement: going back to it keeps the
            // transaction's own work and drops the statement's.
            ASSERT_TRUE(QSqlQuery(c).exec(QStringLiteral("ROLLBACK TO SAVEPOINT teste")));
            // Read through the same link because row 2 is not committed and no other link can see
            // it. Row 7 is missing, as it came after the savepoint.
            EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT string_agg(n::text, ',' ORDER BY n) FROM teste_abertura"),
                                           c.connectionName())
                          .toString(),
                      QStringLiteral("1,2"));
            c.rollback();
        } else {
            // After a failure the server refuses further queries until the rollback, so the row is
            // looked for only when the statement passed.
            if (!k.falha)
                EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM teste_abertura WHERE n = 7"),
                                               c.connectionName())
                              .toInt(),
                          1);
            c.rollback();
        }
        EXPECT_EQ(EstadoTransacao(c), 'I');
        // Only the committed row 1 is left, so neither the opening nor the statement committed
        // anything by itself.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM teste_abertura")), 1);
    }
    TestDatabase::Exec(QStringLiteral("DROP TABLE teste_abertura"));
}

TEST_F(Conversao, FalhaAoAbrirNaoDeixaTransacaoNemTravaPresa) {
    // The number's lock held by another station past the NFC-e connection's patience, then a
    // refusal of the payment codes: each time nothing stays written and no link stays in a
    // transaction; inside the closing its own work stays usable.
    fecha(venda(1, "B"));
    QSqlDatabase outra = TestDatabase::Connection(QStringLiteral("nfce_trava"));
    const QString falhaPagamento = QStringLiteral(
        "CREATE OR REPLACE FUNCTION fn_teste_falha_pgto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'pagamento recusado'; END $$");
    // Four rounds: alone or inside a closing, each with the lock held and with the payment codes
    // refused. They share one sale, so each round must leave it as it found it or the next one
    // fails too.
    for (const bool noFechamento : {false, true}) {
        for (const bool trava : {true, false}) {
            SCOPED_TRACE(std::string(noFechamento ? "no_fechamento" : "sozinha") + (trava ? "_trava" : "_pagamento"));
            QString erro;
            QString esperado;
            if (trava) {
                // Company 1's series 1 in production.
                ASSERT_TRUE(QSqlQuery(outra).exec(QStringLiteral("SELECT pg_advisory_lock(hashtext('nfce_numero'), 2001)")));
                // Bounds the wait on the link that numbers the document, so the held lock becomes
                // a quick error rather than a stall.
                ASSERT_TRUE(QSqlQuery(estacao->ConexaoNFCe()).exec(QStringLiteral("SET lock_timeout = '100ms'")));
                esperado = QStringLiteral("canceling statement due to lock timeout");
            } else {
                TestDatabase::Exec(falhaPagamento);
                TestDatabase::Exec(QStringLiteral("CREATE TRIGGER tg_teste_falha_pgto BEFORE UPDATE ON encerravendaitem "
                                                  "FOR EACH ROW EXECUTE FUNCTION fn_teste_falha_pgto()"));
                esperado = QStringLiteral("pagamento recusado");
            }
            {
                std::optional<TTransacao> fechamento;
                // In the closing rounds the update to 77 stands for the closing's own work, done
                // before the conversion fails.
                if (noFechamento) {
                    fechamento.emplace(MainDatabase());
                    TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_029 = 77 WHERE ven_001 = 1"));
                }
                erro = erroDe([&] { estacao->doVendaToNFCe(1, 0); });
                if (noFechamento) {
                    // An error in a PostgreSQL transaction normally blocks it until a rollback.
                    // Here it must still be open and usable, so the conversion has to undo its
                    // part alone, and the 77 written before it must still be readable.
                    EXPECT_EQ(EstadoTransacao(MainDatabase()), 'T');
                    EXPECT_EQ(conta(QStringLiteral("SELECT ven_029 FROM venda WHERE ven_001 = 1")), 77);
                    fechamento->Rollback();
                }
            }
            // Undone after each round, since the lock, the time limit and the trigger would
            // otherwise reach into the next one. The advisory lock belongs to the session and
            // outlasts any transaction, which is why it is released explicitly.
            if (trava) {
                QSqlQuery(outra).exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
                QSqlQuery(estacao->ConexaoNFCe()).exec(QStringLiteral("RESET lock_timeout"));
            } else {
                TestDatabase::Exec(QStringLiteral("DROP TRIGGER tg_teste_falha_pgto ON encerravendaitem"));
            }
            EXPECT_TRUE(erro.startsWith(QStringLiteral("[ERRO CONVERTER VENDA PARA NFC-E]:\r\n[ERRO AO GRAVAR NFC-E]: \r\n")))
                << erro.toStdString();
            EXPECT_TRUE(erro.contains(esperado)) << erro.toStdString();
            // The driver's own wording has to survive next to the server's, so a failure met while
            // opening reads like that of an ordinary query.
            EXPECT_TRUE(erro.contains(QStringLiteral(" QPSQL: Unable to create query"))) << erro.toStdString();
            EXPECT_EQ(EstadoTransacao(MainDatabase()), 'I');
            EXPECT_EQ(EstadoTransacao(estacao->ConexaoNFCe()), 'I');
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM nfce")), 0);
            EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(sfi_codigo::text, ',' ORDER BY ite_001) FROM encerravendaitem"))
                          .toString(),
                      QStringLiteral("0,0"));
        }
    }
    // Nothing held: the sale converts and takes the first number.
    estacao->doVendaToNFCe(1, 0);
    // Still number 1 after four failed attempts, so none of them spent a number, and the payment
    // codes go from 0 to their final values this time.
    EXPECT_EQ(conta(QStringLiteral("SELECT numero FROM nfce")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(sfi_codigo::text, ',' ORDER BY ite_001) FROM encerravendaitem"))
                  .toString(),
              QStringLiteral("1,3"));
}

}  // namespace
}  // namespace zunfo::test

#pragma once
// The money cases every channel that closes a sale is tested with (counter, PDV, touch
// counter, table, delivery, marketplace order), kept here so the fiscal documents made from
// linked sales and by the SAT device can be tested with the same cases: what is ordered (lines
// with add-ons, a split item, a line discount) and what the closing adds or takes off, every
// amount stated by hand, and the plain SQL that reads back what a closed sale charged, settled,
// posted and declared, so no figure comes from the routines under test.
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QString>
#include <utility>
#include <vector>

namespace zunfo::test {

// The products and add-ons of the cases (ids of materiais and opcional); every product is
// sold at the price its case gives it, and the pizza flavours are split products.
enum TProdutoCaso : int {
    kXBurger = 11, kRefrigerante = 12, kXSalada = 13, kSuco = 14, kAgua = 15,
    kCalabresa = 21, kMussarela = 22, kPortuguesa = 23, kMarguerita = 24
};
enum TOpcionalCaso : int { kBacon = 31, kQueijo = 32, kOvo = 33, kLimao = 34 };

struct TLinhaCaso {
    int produto;
    double quantidade;
    double preco;
    std::vector<std::pair<int, double>> opcionais;  // add-on and its price, for every unit of the line
    double desconto = 0;                            // the line's own discount, in money
};

struct TSaborCaso {
    QString fracao;  // as the cashier types it
    int produto;
    double preco;
};

struct TCasoDinheiro {
    const char* nome;
    std::vector<TLinhaCaso> linhas;
    std::vector<TSaborCaso> pizza;  // one split item, flavour by flavour
    double desconto;                // the closing's discount
    double acrescimo;               // the closing's surcharge
    // By hand: what the lines charge (add-ons in, line discounts off, the pizza at its price),
    // and the 10 % service fee on it, to the cent.
    double itens;
    double taxa;
};

inline const std::vector<TCasoDinheiro>& CasosDinheiro() {
    static const std::vector<TCasoDinheiro> casos = {
        // 2 x (20,00 + 4,00) = 48,00; 3 x 5,00 - 1,99 = 13,01; halves of 39,99 = 39,99.
        {"meia a meia com desconto no fechamento",
         {{kXBurger, 2, 20.00, {{kBacon, 4.00}}}, {kRefrigerante, 3, 5.00, {}, 1.99}},
         {{QStringLiteral("0,500"), kCalabresa, 39.99}, {QStringLiteral("0,500"), kMussarela, 39.99}},
         5.00, 0, 101.00, 10.10},
        // 18,50 + 2,25 + 1,75 = 22,50; 2 x 7,45 - 0,90 = 14,00; thirds of 39,99 = 39,99.
        {"terços com acréscimo no fechamento",
         {{kXSalada, 1, 18.50, {{kQueijo, 2.25}, {kOvo, 1.75}}}, {kSuco, 2, 7.45, {}, 0.90}},
         {{QStringLiteral("0,333"), kCalabresa, 39.99},
          {QStringLiteral("0,333"), kMussarela, 39.99},
          {QStringLiteral("0,333"), kPortuguesa, 39.99}},
         0, 3.51, 76.49, 7.65},
        // 3 x (3,00 + 0,50) - 0,01 = 10,49; quarters of 40,00 = 40,00.
        {"quartos com desconto no fechamento",
         {{kAgua, 3, 3.00, {{kLimao, 0.50}}, 0.01}},
         {{QStringLiteral("0,250"), kCalabresa, 40.00},
          {QStringLiteral("0,250"), kMussarela, 40.00},
          {QStringLiteral("0,250"), kPortuguesa, 40.00},
          {QStringLiteral("0,250"), kMarguerita, 40.00}},
         0.49, 0, 50.49, 5.05},
        // 20,00 + 4,00 - 0,50 = 23,50; 1/2 + 1/4 + 1/4 of 39,99 = 39,99.
        {"meia e dois quartos com acréscimo no fechamento",
         {{kXBurger, 1, 20.00, {{kBacon, 4.00}}, 0.50}},
         {{QStringLiteral("0,500"), kCalabresa, 39.99},
          {QStringLiteral("0,250"), kMussarela, 39.99},
          {QStringLiteral("0,250"), kPortuguesa, 39.99}},
         0, 1.51, 63.49, 6.35},
    };
    return casos;
}

// The amount in cents (the sums below are exact in cents).
inline qint64 Centavos(double v) { return qRound64(v * 100); }

// A case's lines as a closed sale holds them, for the documents made from stored sales: each
// line at its price with its add-ons (`unitario`), its value net of its own discount
// (`total`), and the pizza flavour by flavour, shares of its price whose sum is the price.
struct TLinhaGravadaCaso {
    int produto;
    double quantidade;
    double unitario;
    double total;
    double desconto;
};

inline std::vector<TLinhaGravadaCaso> LinhasGravadas(const TCasoDinheiro& c) {
    std::vector<TLinhaGravadaCaso> r;
    for (const TLinhaCaso& l : c.linhas) {
        qint64 unitario = Centavos(l.preco);
        for (const auto& o : l.opcionais) unitario += Centavos(o.second);
        const qint64 total = qRound64(l.quantidade * double(unitario)) - Centavos(l.desconto);
        r.push_back({l.produto, l.quantidade, double(unitario) / 100, double(total) / 100, l.desconto});
    }
    qint64 resto = c.pizza.empty() ? 0 : Centavos(c.pizza.front().preco);
    for (std::size_t k = 0; k < c.pizza.size(); ++k) {
        const TSaborCaso& s = c.pizza[k];
        const double fracao = QString(s.fracao).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        const qint64 cota = k + 1 == c.pizza.size() ? resto : qRound64(double(Centavos(s.preco)) * fracao);
        resto -= cota;
        r.push_back({s.produto, fracao, s.preco, double(cota) / 100, 0});
    }
    return r;
}

// What a closing charged for a case: its lines, the surcharge and the service fee where the
// channel takes them, less its discount; by hand, in cents.
inline qint64 CobradoCaso(const TCasoDinheiro& c, bool acrescimo, bool taxa) {
    return Centavos(c.itens) + (acrescimo ? Centavos(c.acrescimo) : 0) - Centavos(c.desconto) + (taxa ? Centavos(c.taxa) : 0);
}

// What a closed sale shows, read with plain SQL, in cents.
struct TCobrancaVenda {
    qint64 linhas = 0;        // its active lines
    qint64 encargos = 0;      // its stored surcharge less its discount (ven_008 - ven_007)
    qint64 total = 0;         // ven_009
    qint64 liquidado = 0;     // the closing's amount (encerravenda)
    qint64 recebido = 0;      // its cash entries and receivables
    qint64 declarado = -1;    // its NFC-e's vNF; -1 without one
    int linhasForaDoCentavo = 0;  // active lines whose total is not in whole cents
};

inline TCobrancaVenda CobrancaVenda(int aVenda, int aEmpresa = 1) {
    const auto c = [&](const char* sql) {
        return qRound64(TestDatabase::Scalar(QString::fromLatin1(sql).arg(aVenda).arg(aEmpresa)).toDouble() * 100);
    };
    TCobrancaVenda r;
    r.linhas = c("SELECT COALESCE(sum(ite_005), 0) FROM vendaitem WHERE ven_001 = %1 AND emp_001 = %2 AND sit_001 = 4");
    r.encargos = c("SELECT COALESCE(ven_008, 0) - COALESCE(ven_007, 0) FROM venda WHERE ven_001 = %1 AND emp_001 = %2");
    r.total = c("SELECT ven_009 FROM venda WHERE ven_001 = %1 AND emp_001 = %2");
    r.liquidado = c("SELECT COALESCE(sum(enc_003), 0) FROM encerravenda WHERE ven_001 = %1 AND emp_001 = %2 AND sit_001 = 1");
    r.recebido = c("SELECT (SELECT COALESCE(sum(valor), 0) FROM caixaitem WHERE id_venda = %1 AND tipo_movimento = 'E') + "
                   "(SELECT COALESCE(sum(valor), 0) FROM creceber WHERE id_venda = %1 AND id_empresa = %2)");
    r.linhasForaDoCentavo =
        TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM vendaitem WHERE ven_001 = %1 AND emp_001 = %2 AND "
                                            "sit_001 = 4 AND ite_005 <> round(ite_005, 2)")
                                 .arg(aVenda)
                                 .arg(aEmpresa))
            .toInt();
    const QString xml = TestDatabase::Scalar(QStringLiteral("SELECT xml FROM nfce WHERE venda = %1 ORDER BY id DESC LIMIT 1")
                                                 .arg(aVenda))
                            .toString();
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<vNF>([0-9.]+)</vNF>")).match(xml);
    if (m.hasMatch()) r.declarado = qRound64(m.captured(1).toDouble() * 100);
    return r;
}

}  // namespace zunfo::test

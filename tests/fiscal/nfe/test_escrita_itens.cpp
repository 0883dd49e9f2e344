// The items: det and prod with the GTIN rule, CEST, import declarations, fuel, medicines and
// numbers in their formats, and the imposto frame that decides which tax groups an item gets.
#include "support_escrita.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

using namespace zunfo;
using namespace zunfo::testes;

TEST(EscritaProduto, TheGTINRuleFromTheEndOf2018) {
    struct Caso {
        const char* nome;
        QDate emissao;
        const char* cEAN;
        const char* escrito;
        const char* alerta;  // nullptr: none for cEAN
    };
    // The check digit of 789490001151 is worked out with weights 1 and 3 in turn: the sum is 73,
    // and 7 more reach 80, so ...517 is valid and ...518 is not. The wrong code is still written,
    // with an alert. The second row fixes the edge of the rule: on 1 December 2018 itself a blank
    // code stays blank.
    const Caso casos[] = {
        {"blank after the cut", QDate(2024, 5, 10), "", "SEM GTIN", nullptr},
        {"blank on the cut day", QDate(2018, 12, 1), "", "", nullptr},
        {"a valid GTIN", QDate(2024, 5, 10), "7894900011517", "7894900011517", nullptr},
        {"a wrong check digit", QDate(2024, 5, 10), "7894900011518", "7894900011518",
         "I03|cEAN|GTIN inválido. (7894900011518)|Código de Barra do Item"},
    };
    for (const Caso& c : casos) {
        TEscrita e;
        PreencherNFCe(e.nfe);
        // The rule goes by the date of issue in the note, so the result does not depend on the day
        // the test runs.
        e.nfe.Ide.dEmi = QDateTime(c.emissao, QTime(10, 0));
        e.nfe.Det[0].Prod.cEAN = QString::fromLatin1(c.cEAN);
        TXmlConsulta x = e.Consulta();
        EXPECT_EQ(x.Texto("//prod/cEAN"), QString::fromLatin1(c.escrito)) << c.nome;
        // Writing also changes the model: after a blank code past the cut, Prod.cEAN itself holds
        // "SEM GTIN". Code that reads the item after generating sees the replaced text.
        EXPECT_EQ(e.nfe.Det[0].Prod.cEAN, QString::fromLatin1(c.escrito)) << c.nome;
        // The bars on both sides keep the filter to this one field. Without them it would also
        // catch alerts for longer names such as cEANTrib.
        const QStringList alertasEAN = e.escritor.ListaDeAlertas.filter(QStringLiteral("|cEAN|"));
        if (c.alerta)
            EXPECT_EQ(alertasEAN, QStringList{U(c.alerta)}) << c.nome;
        else
            EXPECT_TRUE(alertasEAN.isEmpty()) << c.nome << ": " << alertasEAN.join('\n').toStdString();
    }
}

TEST(EscritaProduto, CESTWithItsScaleAndManufacturerOnlyWithCESTDigits) {
    TEscrita e;
    PreencherNFe(e.nfe);
    TProd& p = e.nfe.Det[0].Prod;
    // Scale and manufacturer are filled before there is a CEST, to show that they do not bring the
    // element into being.
    p.indEscala = ieRelevante;
    p.CNPJFab = QString::fromLatin1(kCNPJDestinatario);
    EXPECT_FALSE(e.Consulta().Existe("//prod/CEST"));
    // The dots are dropped on writing: 17.046.00 becomes 1704600.
    p.CEST = QStringLiteral("17.046.00");
    QStringList filhos = e.Consulta().Filhos("//prod");
    const qsizetype cest = filhos.indexOf(QLatin1String("CEST"));
    // indexOf gives -1 when the element is missing. ASSERT ends the test there, since a slice
    // taken from -1 would only give a confusing second failure.
    ASSERT_GE(cest, 0);
    // Taking three names from CEST onwards checks that the two companions follow it directly and
    // in this order.
    EXPECT_EQ(filhos.mid(cest, 3), (QStringList{"CEST", "indEscala", "CNPJFab"}));
    EXPECT_EQ(e.Consulta().Texto("//prod/CEST"), QStringLiteral("1704600"));
}

TEST(EscritaProduto, NumbersHaveTheirPlacesWhateverTheModelHoldsAndTheLocale) {
    // A decimal-comma locale for Qt and, where the system has it, for the C library.
    const QLocale qtAntes;
    // The text is copied because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string cAntes = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // If the locale is not installed, the call returns null and changes nothing, so the test goes
    // on with Qt's locale alone switched.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Puts both locales back when the test ends, however it ends, so that the tests that run after
    // it in the same process do not inherit the German ones. It holds references, which is valid
    // because qtAntes and cAntes are declared before it and therefore outlive it.
    struct Restaurar {
        const QLocale& qt;
        const std::string& c;
        ~Restaurar() {
            QLocale::setDefault(qt);
            std::setlocale(LC_ALL, c.c_str());
        }
    } restaurar{qtAntes, cAntes};
    TEscrita e;
    PreencherNFe(e.nfe);
    TProd& p = e.nfe.Det[0].Prod;
    // The unit price is a floating-point number written with ten places, and the amounts get two.
    // A point as decimal mark and no thousands mark in 1234.50 show that neither locale got
    // through.
    p.vUnCom = 10.5;
    p.vProd = C("1234.5");
    // A zero discount is left out of the item but written as 0.00 in the totals, where the field
    // is required.
    p.vDesc = Currency();
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Texto("//prod/vUnCom"), QStringLiteral("10.5000000000"));
    EXPECT_EQ(x.Texto("//prod/vProd"), QStringLiteral("1234.50"));
    EXPECT_FALSE(x.Existe("//prod/vDesc"));
    EXPECT_EQ(x.Texto("//total/ICMSTot/vDesc"), QStringLiteral("0.00"));
}

TEST(EscritaProduto, TheFreightFeeOfAnImportIsRequiredOnlyBySea) {
    struct Caso {
        TpcnTipoViaTransp via;
        bool escrito;
    };
    // The fee is not filled in either case. By sea it is written as zero, by road it is left out.
    for (const Caso& c : {Caso{tvMaritima, true}, Caso{tvRodoviaria, false}}) {
        TEscrita e;
        PreencherNFe(e.nfe);
        auto& di = e.nfe.Det[0].Prod.DI.New();
        di.nDi = QStringLiteral("2412345678");
        di.tpViaTransp = c.via;
        di.adi.New().nSeqAdi = 1;
        TXmlConsulta x = e.Consulta();
        EXPECT_EQ(x.Existe("//DI/vAFRMM"), c.escrito);
        if (c.escrito) EXPECT_EQ(x.Texto("//DI/vAFRMM"), QStringLiteral("0.00"));
    }
}

TEST(EscritaProduto, LiquefiedGasPercentages) {
    struct Caso {
        const char* valor;
        const char* escrito;  // nullptr: not written
    };
    // As with pDif, exactly 100 gets two places and other values four. A zero is written too,
    // rather than left out as an empty amount.
    const Caso casos[] = {{"100", "100.00"}, {"60.5", "60.5000"}, {"0", "0.0000"}};
    for (const Caso& c : casos) {
        TEscrita e;
        PreencherNFCe(e.nfe);
        TComb& comb = e.nfe.Det[0].Prod.comb;
        comb.cProdANP = 210203001;
        comb.descANP = QStringLiteral("GLP");
        comb.pGLP = C(c.valor);
        comb.UFcons = QStringLiteral("SP");
        TXmlConsulta x = e.Consulta();
        EXPECT_EQ(x.Texto("//comb/pGLP"), QString::fromLatin1(c.escrito)) << c.valor;
    }
}

TEST(EscritaProduto, FuelGroupOrderAndTheStateOfConsumption) {
    TEscrita e;
    PreencherNFCe(e.nfe);
    // One value is enough to open CIDE, encerrante and origComb. pGLP is not set and stays out,
    // whereas the product of LiquefiedGasPercentages gets it even at zero.
    TComb& c = e.nfe.Det[0].Prod.comb;
    c.cProdANP = 320102001;
    c.descANP = QStringLiteral("GASOLINA C COMUM");
    c.CODIF = QStringLiteral("123");
    c.qTemp = C("10.5");
    // XX is no state. The writer raises an alert and still writes the element, which the list of
    // children below includes. The model and the alert spell the name UFcons, the document UFCons.
    c.UFcons = QStringLiteral("XX");
    c.CIDE.vCIDE = C("0.10");
    c.encerrante.nBico = 2;
    c.pBio = C("14");
    c.origComb->New().cUFOrig = 35;
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//comb"), (QStringList{"cProdANP", "descANP", "CODIF", "qTemp", "UFCons", "CIDE", "encerrante",
                                               "pBio", "origComb"}));
    EXPECT_TRUE(e.escritor.ListaDeAlertas.contains(U("L120|UFcons|Conteúdo inválido|Sigla da UF de consumo")));
}

TEST(EscritaProduto, FromVersion4OneMedicineEntryAndItsBatchInRastro) {
    TEscrita e;
    PreencherNFe(e.nfe);
    TProd& p = e.nfe.Det[0].Prod;
    // Two entries, one more than the layout allows. Both are written and the excess is reported by
    // an alert, not cut.
    for (int i = 0; i < 2; ++i) {
        auto& m = p.med.New();
        m.cProdANVISA = QStringLiteral("1234567890123");
        m.nLote = QStringLiteral("L1");
        m.vPMC = C("9.90");
    }
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Contar("//prod/med"), 2);
    // The batch L1 was filled but is no longer a child of med in this layout.
    EXPECT_EQ(x.Filhos("//prod/med[1]"), (QStringList{"cProdANVISA", "vPMC"}));
    EXPECT_TRUE(e.escritor.ListaDeAlertas.contains(
        U("K01|med|Número de ocorrências maior que o máximo permitido - Máximo 1|Numero do item")));

    // The same entries in the older layout: cProdANVISA goes, and the batch fields come back,
    // including the quantity and dates that were not filled.
    e.nfe.infNFe.Versao = 3.10;
    EXPECT_EQ(e.Consulta().Filhos("//prod/med[1]"), (QStringList{"nLote", "qLote", "dFab", "dVal", "vPMC"}));
}

TEST(EscritaImposto, WhichTaxGroupsAnItemGets) {
    struct Caso {
        const char* nome;
        // Each row changes the standard note through a function, since the cases touch different
        // parts of it: item, tax and header.
        std::function<void(TNFe&)> preparar;
        QStringList filhos;
    };
    // The ISSQN amounts agree with each other: 5 percent of 189.50 is 9.475, rounded to 9.48. In
    // the result ISSQN takes the place of ICMS and moves behind IPI.
    const auto servico = [](TNFe& n) {
        TISSQN& iss = n.Det[0].Imposto.ISSQN;
        iss.vBC = C("189.50");
        iss.vAliq = C("5");
        iss.vISSQN = C("9.48");
        iss.cMunFG = 3550308;
        iss.cListServ = QStringLiteral("17.11");
    };
    // The purpose of the note outweighs what the item holds: a debit note drops the ordinary taxes
    // and keeps vTotTrib. A credit note depends on its type: tcMultaJuros leaves imposto empty,
    // while tcRetorno gives the same groups as goods. II comes in with the CFOP 3102 alone, with
    // no import tax filled.
    const Caso casos[] = {
        {"goods", [](TNFe&) {}, {"ICMS", "IPI", "PIS", "COFINS"}},
        {"goods with a total of taxes", [](TNFe& n) { n.Det[0].Imposto.vTotTrib = C("30"); },
         {"vTotTrib", "ICMS", "IPI", "PIS", "COFINS"}},
        {"service", servico, {"IPI", "ISSQN", "PIS", "COFINS"}},
        {"debit note", [](TNFe& n) { n.Ide.finNFe = fnDebito; n.Det[0].Imposto.vTotTrib = C("30"); }, {"vTotTrib"}},
        {"credit note", [](TNFe& n) { n.Ide.finNFe = fnCredito; n.Ide.tpNFCredito = tcMultaJuros; }, {}},
        {"return credit note", [](TNFe& n) { n.Ide.finNFe = fnCredito; n.Ide.tpNFCredito = tcRetorno; },
         {"ICMS", "IPI", "PIS", "COFINS"}},
        {"debit note with reform taxes",
         [](TNFe& n) {
             // The reform group is the only tax group that shows in a debit note, and it needs
             // both the code and the classification.
             n.Ide.finNFe = fnDebito;
             n.Det[0].Imposto.IBSCBS.CST = cst000;
             n.Det[0].Imposto.IBSCBS.cClassTrib = QStringLiteral("000001");
         },
         {"IBSCBS"}},
        {"interstate sharing", [](TNFe& n) { n.Det[0].Imposto.ICMSUFDest.pICMSInterPart = C("100"); },
         {"ICMS", "IPI", "PIS", "COFINS", "ICMSUFDest"}},
        {"import", [](TNFe& n) { n.Det[0].Prod.CFOP = QStringLiteral("3102"); }, {"ICMS", "IPI", "II", "PIS", "COFINS"}},
    };
    for (const Caso& c : casos) {
        TEscrita e;
        PreencherNFe(e.nfe);
        c.preparar(e.nfe);
        EXPECT_EQ(e.Consulta().Filhos("//det[1]/imposto"), c.filhos) << c.nome;
    }
}

TEST(EscritaItem, TheGroupsAfterImpostoInOrder) {
    TEscrita e;
    PreencherNFe(e.nfe);
    TDetCollectionItem& d = e.nfe.Det[0];
    // Each group after imposto gets just enough to open it, so the list below shows their order
    // and not their contents.
    d.pDevol = C("50");
    d.vIPIDevol = C("1.23");
    d.infAdProd = QStringLiteral("LOTE 7");
    // The model calls this obsCont, and the document shows it as the group obsItem.
    d.obsCont.xCampo = QStringLiteral("Lote");
    d.obsCont.xTexto = QStringLiteral("7");
    d.vItem = C("189.50");
    d.DFeReferenciado.chaveAcesso = QStringLiteral("35240511222333000181550010000000411202405108");
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//det[1]"),
              (QStringList{"prod", "imposto", "impostoDevol", "infAdProd", "obsItem", "vItem", "DFeReferenciado"}));
    EXPECT_EQ(x.Texto("//det[1]/@nItem"), QStringLiteral("1"));
    EXPECT_EQ(x.Texto("//impostoDevol/pDevol"), QStringLiteral("50.00"));
    // The returned IPI sits one level deeper than its percentage, inside an IPI element of its
    // own.
    EXPECT_EQ(x.Texto("//impostoDevol/IPI/vIPIDevol"), QStringLiteral("1.23"));
}

TEST(EscritaItem, TheItemNumberIsWrittenAsStored) {
    TEscrita e;
    PreencherNFCe(e.nfe);
    // The item is first in the list yet gets 7, so the number comes from the model and not from
    // the position.
    e.nfe.Det[0].Prod.nItem = 7;
    EXPECT_EQ(e.Consulta().Texto("//det/@nItem"), QStringLiteral("7"));
}

// The other tax groups of an item: PIS and COFINS with their forms and substitution groups,
// IPI, II, ISSQN with the service list, the presumed credits and the item observations.
#include "support_escrita.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// The unnamed namespace keeps this helper local to the file, so another test file can define its
// own L without a clash at link time. The result keeps the order of the names, so comparisons made
// with it check the order of the elements too.
QStringList L(const char* nomes) { return QString::fromLatin1(nomes).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace

TEST(EscritaPIS, TheFormByCodeAndWhatAnNFCeLeavesOut) {
    struct Caso {
        int modelo;
        TCSTPis cst;
        bool valores;  // vBC, rate and value filled
        const char* grupo;  // nullptr: no PIS
        const char* filhos;
    };
    // The same code can give different results by model. CST 01 with zero values is dropped from
    // model 65 but written with zeros in model 55, and real values bring it back in model 65. With
    // zeros model 65 also drops CST 50, yet keeps 49 and 99 as PISOutr and 07 as PISNT.
    const Caso casos[] = {
        {65, pis01, false, nullptr, ""},
        {55, pis01, false, "PISAliq", "CST vBC pPIS vPIS"},
        {65, pis01, true, "PISAliq", "CST vBC pPIS vPIS"},
        {55, pis03, false, "PISQtde", "CST qBCProd vAliqProd vPIS"},
        {65, pis07, false, "PISNT", "CST"},
        {65, pis99, false, "PISOutr", "CST vBC pPIS vPIS"},
        {65, pis50, false, nullptr, ""},
        {65, pis49, false, "PISOutr", "CST vBC pPIS vPIS"},
    };
    for (const Caso& c : casos) {
        TEscrita e;
        Preencher(e.nfe, c.modelo);
        TPIS& pis = e.nfe.Det[0].Imposto.PIS;
        // Clears what the fixture filled, so that rows without values really have zero in every
        // PIS field.
        pis = TPIS();
        pis.CST = c.cst;
        // 0.65% of 59.90 is 0.38935, which rounds to the 0.39 set here.
        if (c.valores) {
            pis.vBC = C("59.90");
            pis.pPIS = C("0.65");
            pis.vPIS = C("0.39");
        }
        TXmlConsulta x = e.Consulta();
        const std::string caso = QStringLiteral("model %1 CST %2").arg(c.modelo).arg(CSTPisToCodigo(c.cst)).toStdString();
        // A null group means that the whole PIS element is absent. The loop moves on because there
        // is no child left to compare.
        if (!c.grupo) {
            EXPECT_FALSE(x.Existe("//det/imposto/PIS")) << caso;
            continue;
        }
        // Comparing with a list of one name also proves that no second form was written beside the
        // expected one.
        EXPECT_EQ(x.Filhos("//det/imposto/PIS"), QStringList{QString::fromLatin1(c.grupo)}) << caso;
        // The wildcard steps into whichever form was written, so one path serves every row.
        EXPECT_EQ(x.Filhos("//det/imposto/PIS/*"), L(c.filhos)) << caso;
        EXPECT_EQ(x.Texto("//det/imposto/PIS/*/CST"), CSTPisToCodigo(c.cst)) << caso;
    }
}

TEST(EscritaPIS, BothFormsFilledKeepTheQuantityFormWithAnAlert) {
    TEscrita e;
    PreencherNFe(e.nfe);
    TImposto& i = e.nfe.Det[0].Imposto;
    i.PIS = TPIS();
    i.COFINS = TCOFINS();
    i.PIS.CST = pis99;
    // One field of the percentage form is enough for a conflict: pPIS is never set, yet the Q05
    // alert is raised and vBC is left out.
    i.PIS.vBC = C("10");
    i.PIS.qBCProd = C("10");
    i.PIS.vAliqProd = C("0.1");
    // COFINS is the control case: its quantity fields are filled and its percentage fields are
    // not, so it takes the same form without an alert.
    i.COFINS.CST = cof99;
    i.COFINS.qBCProd = C("10");
    i.COFINS.vAliqProd = C("0.2");
    // The substitution group follows the same rule as PISOutr: both forms are filled, the quantity
    // form stays, and the alert carries the group's own id, R01.
    i.PISST.vBc = C("10");
    i.PISST.pPis = C("1");
    i.PISST.qBCProd = C("10");
    i.PISST.vAliqProd = C("0.1");
    i.PISST.vPIS = C("1");
    i.PISST.indSomaPISST = ispPISSTCompoe;
    i.COFINSST.vCOFINS = C("2");
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//PISOutr"), L("CST qBCProd vAliqProd vPIS"));
    EXPECT_EQ(x.Filhos("//COFINSOutr"), L("CST qBCProd vAliqProd vCOFINS"));
    EXPECT_EQ(x.Filhos("//PISST"), L("qBCProd vAliqProd vPIS indSomaPISST"));
    EXPECT_EQ(x.Texto("//PISST/indSomaPISST"), QStringLiteral("1"));
    // A substitution value without its form has nowhere to go.
    EXPECT_FALSE(x.Existe("//COFINSST"));
    const QStringList& a = e.escritor.ListaDeAlertas;
    EXPECT_TRUE(a.contains(U("Q05|PISOutr|As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG "
                             "<qBCProd> e <vAliqProd>|Grupo PIS outras operações")))
        << a.join('\n').toStdString();
    EXPECT_TRUE(a.contains(U("R01|PISST|As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG "
                             "<qBCProd> e <vAliqProd>|Grupo de PIS Substituição Tributária")));
    // COFINSOutr has only the quantity form filled: no alert for it.
    EXPECT_TRUE(a.filter(QStringLiteral("S05|")).isEmpty());
}

TEST(EscritaIPI, WhenTheGroupIsWrittenAndInWhichForm) {
    struct Caso {
        const char* nome;
        int modelo;
        std::function<void(TIPI&)> preparar;
        bool gerarNaoTributado;
        const char* filhos;  // of IPI; nullptr: no IPI
    };
    // Zero values do not decide alone. CST 50 with zeros is written, CST 00 with zeros is not, and
    // a framing code is enough to bring CST 00 back. The two rows for CST 53 differ only in the
    // option, and model 65 gets no IPI even with a value.
    const Caso casos[] = {
        {"taxed at zero", 55, [](TIPI& i) { i.CST = ipi50; }, true, "cEnq IPITrib"},
        {"CST 00 with nothing", 55, [](TIPI& i) { i.CST = ipi00; }, true, nullptr},
        {"CST 00 with its framing code", 55, [](TIPI& i) { i.cEnq = QStringLiteral("001"); }, true, "cEnq IPITrib"},
        {"not taxed", 55, [](TIPI& i) { i.CST = ipi53; }, true, "cEnq IPINT"},
        {"not taxed, left out", 55, [](TIPI& i) { i.CST = ipi53; }, false, nullptr},
        {"NFC-e", 65, [](TIPI& i) { i.CST = ipi50; i.vIPI = C("1"); }, true, nullptr},
        {"with stamps", 55,
         [](TIPI& i) {
             // The stamp fields must come out before cEnq, which this row never sets but which is
             // written all the same.
             i.CST = ipi50;
             i.CNPJProd = QString::fromLatin1(kCNPJDestinatario);
             i.cSelo = QStringLiteral("SELO1");
             i.qSelo = 10;
         },
         true, "CNPJProd cSelo qSelo cEnq IPITrib"},
    };
    for (const Caso& c : casos) {
        TEscrita e;
        Preencher(e.nfe, c.modelo);
        e.escritor.Opcoes().GerarTagIPIparaNaoTributado = c.gerarNaoTributado;
        TIPI& ipi = e.nfe.Det[0].Imposto.IPI;
        // Reset before the row's function runs, so each case starts from the default values and
        // not from the fixture's.
        ipi = TIPI();
        c.preparar(ipi);
        TXmlConsulta x = e.Consulta();
        if (!c.filhos) {
            EXPECT_FALSE(x.Existe("//imposto/IPI")) << c.nome;
            continue;
        }
        EXPECT_EQ(x.Filhos("//imposto/IPI"), L(c.filhos)) << c.nome;
        // IPINT has no values to compare, so this is checked only for the taxed form, which
        // without unit values falls back to base and rate.
        if (x.Existe("//IPITrib")) EXPECT_EQ(x.Filhos("//IPITrib"), L("CST vBC pIPI vIPI")) << c.nome;
    }
}

TEST(EscritaIPI, AnEmptyFramingCodeBecomes999InTheDocumentAndTheUnitFormWins) {
    TEscrita e;
    PreencherNFe(e.nfe);
    TIPI& ipi = e.nfe.Det[0].Imposto.IPI;
    ipi.vBC = C("100");
    ipi.pIPI = C("10");
    // Both forms are filled with different results: 10% of 100 would be 10, while 12 units at 0.5
    // make 6. vIPI holds the 6, which agrees with the form that is kept.
    ipi.qUnid = C("12");
    ipi.vUnid = C("0.5");
    ipi.vIPI = C("6");
    TXmlConsulta x = e.Consulta();
    // ipi refers to the item inside e.nfe, so this shows that writing changes the caller's
    // document and not just the XML. It has to be read after Consulta().
    EXPECT_EQ(ipi.cEnq, QStringLiteral("999"));
    EXPECT_EQ(x.Texto("//IPI/cEnq"), QStringLiteral("999"));
    EXPECT_EQ(x.Filhos("//IPITrib"), L("CST qUnid vUnid vIPI"));
    EXPECT_TRUE(e.escritor.ListaDeAlertas.contains(U("O07|IPITrib|As TAG <vBC> e <pIPI> não podem ser informadas em "
                                                     "conjunto com as TAG <qUnid> e <vUnid>|IPI Tributável")));
}

TEST(EscritaII, AnImportItemAlwaysGetsItsGroup) {
    TEscrita e;
    PreencherNFe(e.nfe);
    // The first digit, 3, marks an entry from abroad, and that alone makes the writer add the II
    // group with zeros. The dot is accepted on input and removed on output.
    e.nfe.Det[0].Prod.CFOP = QStringLiteral("3.102");
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//imposto/II"), L("vBC vDespAdu vII vIOF"));
    EXPECT_EQ(x.Texto("//imposto/II/vIOF"), QStringLiteral("0.00"));
    EXPECT_EQ(x.Texto("//prod/CFOP"), QStringLiteral("3102"));
}

TEST(EscritaISSQN, TheServiceListCodeIsLookedUpWithoutItsDot) {
    struct Caso {
        const char* codigo;
        bool alerta;
    };
    // The first two codes are in the list. 14.99 has the right shape but is not in it, and ab.cd
    // is not a number at all; both raise the same alert.
    const Caso casos[] = {{"14.01", false}, {"17.11", false}, {"14.99", true}, {"ab.cd", true}};
    for (const Caso& c : casos) {
        TEscrita e;
        PreencherNFe(e.nfe);
        // The list is consulted under this option, so it is switched on for every row.
        e.escritor.Opcoes().ValidarListaServicos = true;
        TISSQN& iss = e.nfe.Det[0].Imposto.ISSQN;
        iss.vBC = C("100");
        iss.vAliq = C("5");
        iss.vISSQN = C("5");
        iss.cMunFG = 3550308;
        iss.cListServ = QString::fromLatin1(c.codigo);
        TXmlConsulta x = e.Consulta();
        // The dot is dropped for the lookup alone: the document keeps the code exactly as given,
        // even when it is refused.
        EXPECT_EQ(x.Texto("//ISSQN/cListServ"), QString::fromLatin1(c.codigo)) << c.codigo;
        // Compares presence with the expected flag, so an alert raised for a good code fails as
        // well as one missing for a bad code.
        EXPECT_EQ(e.escritor.ListaDeAlertas.contains(U("U06|cListServ|Conteúdo inválido|Lista Prestação de Serviços")),
                  c.alerta)
            << c.codigo;
        EXPECT_EQ(x.Filhos("//ISSQN"), L("vBC vAliq vISSQN cMunFG cListServ indISS indIncentivo")) << c.codigo;
    }
}

TEST(EscritaGrupos, InterstateSharingWritesEveryFieldZerosIncluded) {
    TEscrita e;
    PreencherNFe(e.nfe);
    // One filled field opens the group, and then all nine are written.
    e.nfe.Det[0].Imposto.ICMSUFDest.pICMSInterPart = C("100");
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//ICMSUFDest"), L("vBCUFDest vBCFCPUFDest pFCPUFDest pICMSUFDest pICMSInter pICMSInterPart "
                                          "vFCPUFDest vICMSUFDest vICMSUFRemet"));
    EXPECT_EQ(x.Texto("//ICMSUFDest/pICMSInter"), QStringLiteral("0.00"));
    // The number of decimals differs by field: the share has four, the interstate rate just above
    // has two.
    EXPECT_EQ(x.Texto("//ICMSUFDest/pICMSInterPart"), QStringLiteral("100.0000"));
}

TEST(EscritaGrupos, PresumedCreditsPastTheirMaximumAreAllWritten) {
    TEscrita e;
    PreencherNFe(e.nfe);
    // Five credits against a maximum of four: the alert reports the excess, and the fifth is still
    // written.
    for (int i = 0; i < 5; ++i) {
        auto& c = e.nfe.Det[0].Prod.CredPresumido->New();
        c.cCredPresumido = QStringLiteral("SP000001");
        c.pCredPresumido = 1.5;
        c.vCredPresumido = 2.84;
    }
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Contar("//prod/gCred"), 5);
    EXPECT_EQ(x.Filhos("//prod/gCred[1]"), L("cCredPresumido pCredPresumido vCredPresumido"));
    EXPECT_TRUE(e.escritor.ListaDeAlertas.contains(
        U("I05g|gCred|Número de ocorrências maior que o máximo permitido - Máximo 4|Quantidade de Documento Fiscal")));
}

TEST(EscritaGrupos, ItemObservationsKeepTheirFieldNameAndCheckIt) {
    TEscrita e;
    PreencherNFe(e.nfe);
    TDetCollectionItem& d = e.nfe.Det[0];
    d.obsCont.xCampo = QStringLiteral("NUMERO DO PEDIDO DO CLIENTE");  // 27 characters
    d.obsCont.xTexto = QStringLiteral("1234");
    // A name made of spaces counts as not filled and raises VA06, but the attribute keeps the two
    // spaces as they are.
    d.obsFisco.xCampo = QStringLiteral("  ");
    d.obsFisco.xTexto = QStringLiteral("X");
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//obsItem"), L("obsCont obsFisco"));
    EXPECT_EQ(x.Texto("//obsItem/obsCont/@xCampo"), QStringLiteral("NUMERO DO PEDIDO DO CLIENTE"));
    EXPECT_EQ(x.Texto("//obsItem/obsFisco/@xCampo"), QStringLiteral("  "));
    const QStringList& a = e.escritor.ListaDeAlertas;
    EXPECT_TRUE(a.contains(U("VA03|xCampo|Tamanho maior que o máximo permitido|Identificação do Campo")));
    EXPECT_TRUE(a.contains(U("VA06|xCampo|Nenhum valor informado|Identificação do Campo")));

    // Without their texts both observations disappear, although the names are still set: the text
    // decides whether a group is written, and with neither group left obsItem goes too.
    d.obsCont.xTexto.clear();
    d.obsFisco.xTexto.clear();
    EXPECT_FALSE(e.Consulta().Existe("//obsItem"));
}

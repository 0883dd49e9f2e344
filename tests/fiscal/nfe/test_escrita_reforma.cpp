// The IBS/CBS groups of the tax reform: which group a CST opens for each model, the
// sub-groups opened by one value, the government purchase, the reversal of a stock-loss debit
// note, the totals and the referenced document of an item.
#include "support_escrita.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// Splits a list of names at the spaces. The unnamed namespace keeps it local, so the ICMS tests
// can have a function of the same name.
QStringList L(const char* nomes) { return QString::fromLatin1(nomes).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Sets the two fields without which the writer leaves IBSCBS out, and no amounts. Whatever else
// shows in a test was opened by the code, by the kind of note or by a value the test sets itself.
// The classification is the same for each code, as the choice of group goes by the CST.
void Reforma(TNFe& n, TCSTIBSCBS cst) {
    TIBSCBS& t = n.Det[0].Imposto.IBSCBS;
    t.CST = cst;
    t.cClassTrib = QStringLiteral("000001");
}

}  // namespace

TEST(EscritaReforma, TheGroupEachCodeOpensInEachModel) {
    struct Caso {
        TCSTIBSCBS cst;
        const char* nfe;   // children of IBSCBS in an NF-e
        const char* nfce;  // and in an NFC-e
    };
    // The model narrows the choice: 515, 550 and 830 open gIBSCBS in model 55 only, and 800 and
    // 811 likewise lose their groups in model 65, while 620 opens the single-phase group in both.
    // The codes from 010 on in the last rows write just the code and the classification.
    const Caso casos[] = {
        {cst000, "CST cClassTrib gIBSCBS", "CST cClassTrib gIBSCBS"},
        {cst200, "CST cClassTrib gIBSCBS", "CST cClassTrib gIBSCBS"},
        {cst220, "CST cClassTrib gIBSCBS", "CST cClassTrib gIBSCBS"},
        {cst510, "CST cClassTrib gIBSCBS", "CST cClassTrib gIBSCBS"},
        {cst515, "CST cClassTrib gIBSCBS", "CST cClassTrib"},
        {cst550, "CST cClassTrib gIBSCBS", "CST cClassTrib"},
        {cst830, "CST cClassTrib gIBSCBS", "CST cClassTrib"},
        {cst620, "CST cClassTrib gIBSCBSMono", "CST cClassTrib gIBSCBSMono"},
        {cst800, "CST cClassTrib gTransfCred", "CST cClassTrib"},
        {cst811, "CST cClassTrib gAjusteCompet", "CST cClassTrib"},
        {cst010, "CST cClassTrib", "CST cClassTrib"},
        {cst011, "CST cClassTrib", "CST cClassTrib"},
        {cst221, "CST cClassTrib", "CST cClassTrib"},
        {cst222, "CST cClassTrib", "CST cClassTrib"},
        {cst400, "CST cClassTrib", "CST cClassTrib"},
        {cst410, "CST cClassTrib", "CST cClassTrib"},
        {cst810, "CST cClassTrib", "CST cClassTrib"},
        {cst820, "CST cClassTrib", "CST cClassTrib"},
    };
    for (const Caso& c : casos) {
        // 55 is the NF-e and 65 the NFC-e. Each pair of code and model gets a note of its own.
        for (const int modelo : {55, 65}) {
            TEscrita e;
            Preencher(e.nfe, modelo);
            Reforma(e.nfe, c.cst);
            TXmlConsulta x = e.Consulta();
            const std::string caso = QStringLiteral("CST %1 model %2").arg(CSTIBSCBSToCodigo(c.cst)).arg(modelo).toStdString();
            EXPECT_EQ(x.Filhos("//det/imposto/IBSCBS"), L(modelo == 55 ? c.nfe : c.nfce)) << caso;
            EXPECT_EQ(x.Texto("//IBSCBS/CST"), CSTIBSCBSToCodigo(c.cst)) << caso;
            // The totals are expected for the codes without a sub-group as well, so they depend on
            // the item having IBSCBS and not on what is inside it.
            EXPECT_TRUE(x.Existe("//total/IBSCBSTot")) << caso;
        }
    }
}

TEST(EscritaReforma, NoCodeOrNoClassificationWritesNothingNorTheTotals) {
    TEscrita e;
    PreencherNFe(e.nfe);
    e.nfe.Det[0].Imposto.IBSCBS.CST = cst000;
    // A base in the totals does not open them while no item has the group.
    e.nfe.Total.IBSCBSTot.vBCIBSCBS = 10;
    TXmlConsulta x = e.Consulta();
    EXPECT_FALSE(x.Existe("//IBSCBS"));
    EXPECT_FALSE(x.Existe("//IBSCBSTot"));
    // One item with the group is enough for the totals.
    Reforma(e.nfe, cst010);
    // The second item has no reform code. It neither needs the group nor keeps the totals from
    // being written.
    NovoItem(e.nfe, "X", "SEM REFORMA", "1.00");
    EXPECT_EQ(e.Consulta().Filhos("//total"), L("ICMSTot IBSCBSTot"));
}

TEST(EscritaReforma, SubGroupsOpenedByTheirOwnValues) {
    TEscrita e;
    PreencherNFe(e.nfe);
    Reforma(e.nfe, cst000);
    TgIBSCBS& g = e.nfe.Det[0].Imposto.IBSCBS.gIBSCBS;
    g.gIBSUF.pIBSUF = 0.1;
    g.gIBSUF.gDif.vDif = 10;  // without its rate: no gDif
    // The city's deferral has its rate and so opens gDif, in contrast to the state's above, which
    // has only a value.
    g.gIBSMun.gDif.pDif = 5;
    g.gIBSMun.gDevTrib.vDevTrib = 1;
    // One rate opens the reduction of the CBS, and its other rate then has to be written as zero.
    g.gCBS.gRed.pAliqEfet = 0.5;
    // The regular taxation is opened by its own code and classification. Its six rates and values
    // are not filled but are written with them.
    g.gTribRegular.CSTReg = cst200;
    g.gTribRegular.cClassTribReg = QStringLiteral("200001");
    TXmlConsulta x = e.Consulta();
    // vIBS stands between the two IBS parts and gCBS. It is written although the model holds no
    // total.
    EXPECT_EQ(x.Filhos("//gIBSCBS"), L("vBC gIBSUF gIBSMun vIBS gCBS gTribRegular"));
    EXPECT_EQ(x.Filhos("//gIBSCBS/gIBSUF"), L("pIBSUF vIBSUF"));
    EXPECT_EQ(x.Filhos("//gIBSCBS/gIBSMun"), L("pIBSMun gDif gDevTrib vIBSMun"));
    EXPECT_EQ(x.Filhos("//gIBSCBS/gCBS"), L("pCBS gRed vCBS"));
    EXPECT_EQ(x.Texto("//gIBSCBS/gIBSUF/pIBSUF"), QStringLiteral("0.1000"));
    EXPECT_EQ(x.Texto("//gIBSCBS/gCBS/gRed/pRedAliq"), QStringLiteral("0.0000"));
    EXPECT_EQ(x.Filhos("//gTribRegular"), L("CSTReg cClassTribReg pAliqEfetRegIBSUF vTribRegIBSUF pAliqEfetRegIBSMun "
                                            "vTribRegIBSMun pAliqEfetRegCBS vTribRegCBS"));
}

TEST(EscritaReforma, AGovernmentPurchaseReducesEveryTaxAndAddsItsGroup) {
    // The purchase is set in the header only. The item itself has no reduction, so each gRed found
    // below comes from the header.
    TEscrita e;
    PreencherNFe(e.nfe);
    e.nfe.Ide.gCompraGov.tpEnteGov = tcgMunicipios;
    e.nfe.Ide.gCompraGov.tpOperGov = togFornecimento;
    e.nfe.Ide.gCompraGov.pRedutor = 10;
    Reforma(e.nfe, cst000);
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//ide/gCompraGov"), L("tpEnteGov pRedutor tpOperGov"));
    EXPECT_EQ(x.Texto("//ide/gCompraGov/tpEnteGov"), QStringLiteral("4"));
    for (const char* grupo : {"//gIBSCBS/gIBSUF", "//gIBSCBS/gIBSMun", "//gIBSCBS/gCBS"})
        EXPECT_TRUE(x.Filhos(grupo).contains(QLatin1String("gRed"))) << grupo;
    EXPECT_EQ(x.Filhos("//gIBSCBS/gTribCompraGov"),
              L("pAliqIBSUF vTribIBSUF pAliqIBSMun vTribIBSMun pAliqCBS vTribCBS"));

    // Clearing the type of operation is enough to close everything, even though the entity and the
    // reduction of 10 are still in the model.
    e.nfe.Ide.gCompraGov.tpOperGov = togNenhum;
    TXmlConsulta sem = e.Consulta();
    EXPECT_FALSE(sem.Existe("//ide/gCompraGov"));
    EXPECT_FALSE(sem.Existe("//gTribCompraGov"));
    EXPECT_FALSE(sem.Existe("//gRed"));
}

TEST(EscritaReforma, PresumedCreditUnderASuspensiveConditionGoesInItsOwnField) {
    TEscrita e;
    PreencherNFe(e.nfe);
    Reforma(e.nfe, cst000);
    TgCredPresOper& c = e.nfe.Det[0].Imposto.IBSCBS.gCredPresOper;
    c.cCredPres = cp02;
    c.gIBSCredPres.pCredPres = 1;
    c.gIBSCredPres.vCredPres = 7;
    // The IBS has both a plain credit of 7 and a suspended one of 5. Only the suspended one is
    // written, as 5.00, and the 7 is dropped. The CBS has no suspended value, so its 3 goes in the
    // plain field.
    c.gIBSCredPres.vCredPresCondSus = 5;
    c.gCBSCredPres.pCredPres = 2;
    c.gCBSCredPres.vCredPres = 3;
    e.nfe.Det[0].Imposto.IBSCBS.gCredPresIBSZFM.tpCredPresIBSZFM = tcpBensCapital;  // never with the former
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//IBSCBS"), L("CST cClassTrib gIBSCBS gCredPresOper"));
    EXPECT_EQ(x.Filhos("//gCredPresOper"), L("vBCCredPres cCredPres gIBSCredPres gCBSCredPres"));
    EXPECT_EQ(x.Filhos("//gIBSCredPres"), L("pCredPres vCredPresCondSus"));
    EXPECT_EQ(x.Texto("//gIBSCredPres/vCredPresCondSus"), QStringLiteral("5.00"));
    EXPECT_EQ(x.Filhos("//gCBSCredPres"), L("pCredPres vCredPres"));

    // Without a credit code gCredPresOper closes, although its amounts are still filled, and that
    // lets the other credit group through.
    c.cCredPres = cpNenhum;
    // Only year and month are written, so the day does not matter. An empty QTime is taken as
    // midnight by QDateTime. The type set earlier is still in the model and comes out as 2.
    e.nfe.Det[0].Imposto.IBSCBS.gCredPresIBSZFM.competApur = QDateTime(QDate(2026, 3, 1), QTime());
    TXmlConsulta zfm = e.Consulta();
    EXPECT_EQ(zfm.Filhos("//IBSCBS"), L("CST cClassTrib gIBSCBS gCredPresIBSZFM"));
    EXPECT_EQ(zfm.Texto("//gCredPresIBSZFM/competApur"), QStringLiteral("2026-03"));
    EXPECT_EQ(zfm.Texto("//gCredPresIBSZFM/tpCredPresIBSZFM"), QStringLiteral("2"));
}

TEST(EscritaReforma, AStockLossDebitNoteReversesCreditsInItsItemsOnly) {
    TEscrita e;
    PreencherNFe(e.nfe);
    e.nfe.Ide.finNFe = fnDebito;
    // Purpose and type together make this a stock-loss note. No reversal is filled, so the zeros
    // below are forced by the kind of note.
    e.nfe.Ide.tpNFDebito = tdPerdaEmEstoque;
    Reforma(e.nfe, cst000);
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//det/imposto"), L("IBSCBS"));
    EXPECT_EQ(x.Filhos("//IBSCBS"), L("CST cClassTrib gIBSCBS gEstornoCred"));
    EXPECT_EQ(x.Texto("//IBSCBS/gEstornoCred/vIBSEstCred"), QStringLiteral("0.00"));
    EXPECT_EQ(x.Texto("//IBSCBS/gEstornoCred/vCBSEstCred"), QStringLiteral("0.00"));
    // The forced reversal stays in the item. In the totals the group opens only by its own values.
    EXPECT_FALSE(x.Existe("//IBSCBSTot/gEstornoCred"));

    // The same note as an NFC-e reverses nothing by itself.
    e.nfe.Ide.modelo = 65;
    EXPECT_FALSE(e.Consulta().Existe("//IBSCBS/gEstornoCred"));
}

TEST(EscritaReforma, TheStateReversalHasSevenDigits) {
    TEscrita e;
    PreencherNFe(e.nfe);
    Reforma(e.nfe, cst000);
    TgEstornoCred& est = e.nfe.Det[0].Imposto.IBSCBS.gEstornoCred;
    // Both reversals get the same amount, and only the IBS one raises an alert, so the limits of
    // the two fields differ. The value is written in full despite the alert.
    est.vIBSEstCred = 123456.78;
    est.vCBSEstCred = 123456.78;
    // The totals have their own reversal, and this value is what opens it.
    e.nfe.Total.IBSCBSTot.gEstornoCred.vIBSEstCred = 1;
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Texto("//IBSCBS/gEstornoCred/vIBSEstCred"), QStringLiteral("123456.78"));
    // The filter takes in the alerts of both fields, so comparing the whole list also proves that
    // the CBS one raised none.
    const QStringList alertas = e.escritor.ListaDeAlertas.filter(QStringLiteral("EstCred"));
    EXPECT_EQ(alertas, QStringList{U("#1|vIBSEstCred|Tamanho maior que o máximo permitido [123456.78]|"
                                     "Valor do IBS a ser estornado")});
    EXPECT_TRUE(x.Existe("//IBSCBSTot/gEstornoCred"));
}

TEST(EscritaReforma, TotalsGroupsOpenOnlyOnTheirOwnValues) {
    struct Caso {
        const char* nome;
        std::function<void(TIBSCBSTot&)> preparar;
        const char* filhos;
    };
    // The state's IBS alone opens nothing, but a total vIBS does, and so does a deferral of the
    // city. vBCIBSCBS is there in each row, even at zero.
    const Caso casos[] = {
        {"only the state's IBS", [](TIBSCBSTot& t) { t.gIBS.gIBSUFTot.vIBSUF = 5; }, "vBCIBSCBS"},
        {"the IBS", [](TIBSCBSTot& t) { t.gIBS.vIBS = 5; }, "vBCIBSCBS gIBS"},
        {"a deferral of the city", [](TIBSCBSTot& t) { t.gIBS.gIBSMunTot.vDif = 1; }, "vBCIBSCBS gIBS"},
        {"the CBS credit", [](TIBSCBSTot& t) { t.gCBS.vCredPres = 1; }, "vBCIBSCBS gCBS"},
        {"single phase retained", [](TIBSCBSTot& t) { t.gMono.vCBSMonoRet = 1; }, "vBCIBSCBS gMono"},
        {"reversal", [](TIBSCBSTot& t) { t.gEstornoCred.vCBSEstCred = 1; }, "vBCIBSCBS gEstornoCred"},
    };
    for (const Caso& c : casos) {
        TEscrita e;
        PreencherNFe(e.nfe);
        // A code without a sub-group makes the writer produce the totals while the item adds no
        // amounts, so each group seen comes from the value in the row.
        Reforma(e.nfe, cst010);
        c.preparar(e.nfe.Total.IBSCBSTot);
        TXmlConsulta x = e.Consulta();
        EXPECT_EQ(x.Filhos("//IBSCBSTot"), L(c.filhos)) << c.nome;
    }
    TEscrita e;
    PreencherNFe(e.nfe);
    Reforma(e.nfe, cst010);
    // Once vIBS opens the group, the state and city parts and both credits are written too, though
    // none of them was filled.
    e.nfe.Total.IBSCBSTot.gIBS.vIBS = 5;
    e.nfe.Total.vNFTot = 194.5;
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//IBSCBSTot/gIBS"), L("gIBSUF gIBSMun vIBS vCredPres vCredPresCondSus"));
    EXPECT_EQ(x.Filhos("//total"), L("ICMSTot IBSCBSTot vNFTot"));
    EXPECT_EQ(x.Texto("//total/vNFTot"), QStringLiteral("194.50"));
}

TEST(EscritaReforma, AReferencedDocumentOfAnItem) {
    struct Caso {
        const char* chave;
        bool escrito;
        bool alerta;
    };
    // A key of blanks counts as none. The other two differ in the last digit, the modulo 11 check
    // digit: the weighted sum of the first 43 digits is 410, which leaves 3 when divided by 11,
    // and 11 less 3 gives 8. The key ending in 0 is therefore wrong, yet it is written along with
    // its alert.
    const Caso casos[] = {
        {"   ", false, false},
        {"35240511222333000181550010000000411202405108", true, false},
        {"35240511222333000181550010000000411202405100", true, true},
    };
    for (const Caso& c : casos) {
        TEscrita e;
        PreencherNFe(e.nfe);
        e.nfe.Det[0].DFeReferenciado.chaveAcesso = QString::fromLatin1(c.chave);
        TXmlConsulta x = e.Consulta();
        EXPECT_EQ(x.Existe("//det/DFeReferenciado"), c.escrito) << c.chave;
        if (c.escrito) EXPECT_EQ(x.Filhos("//det/DFeReferenciado"), QStringList{"chaveAcesso"}) << c.chave;
        // Comparing with the expected flag checks both directions: the wrong key must raise the
        // alert, and the blank and the valid one must not.
        EXPECT_EQ(e.escritor.ListaDeAlertas.contains(
                      U("VB02|chaveAcesso|Conteúdo inválido|Chave de acesso do DF-e referenciado")),
                  c.alerta)
            << c.chave;
    }
}

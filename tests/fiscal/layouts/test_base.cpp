// The report base and the DANFE classes: decimal places, formatters, PDF folder and name
// rules, the engine link, the entry points a layout does not print, and the text helpers.
#include "DocumentosNFCe.h"

#include "core/uPaths.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/layouts/uZOReNFeDANFEClass.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "support/MensagemErro.h"
#include "support/TestHome.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// A layout that only composes texts (the classes print nothing themselves).
class TLayoutTextos : public TZOReNFeDANFEClass {
public:
    QString NomeClasse() const override { return QStringLiteral("TLayoutTextos"); }
};

// A layout whose print fails half-way.
class TLayoutFalha : public TZOReNFeDANFCEClass {
public:
    // Copy of Cancelada taken while the print runs, since the flag itself is down again by the
    // time the test can look.
    bool canceladaDurante = false;
    void ImprimirDANFE(TNFe*) override {
        canceladaDurante = Cancelada;
        // Thrown after the copy above, so the test sees both the flag during the print and what is
        // left of it after a failure.
        throw Exception(QStringLiteral("porta fechada"));
    }
};

}  // namespace

TEST(BaseRelatorio, DecimalPlacesAreClampedAndFormattersIgnoreTheLocale) {
    // This locale groups with commas and uses a decimal point, the reverse of the expected texts,
    // so a formatter that followed the default locale would fail below.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TZOReNFeDANFCEClass l;
    TCasasDecimais& c = l.CasasDecimais();
    // Values out of range go to the nearest limit: 7 becomes 4 for quantities, 12 becomes 10 for
    // unit prices and -1 becomes 0 for rates.
    c.SetqCom(7);
    c.SetvUnCom(12);
    c.SetAliquota(-1);
    EXPECT_EQ(c.qCom(), 4);
    EXPECT_EQ(c.vUnCom(), 10);
    EXPECT_EQ(c.Aliquota(), 0);
    // The table below depends on these: three places for quantities, two for unit prices and two
    // for rates.
    c.SetqCom(3);
    c.SetvUnCom(2);
    c.SetAliquota(2);

    struct Caso {
        const char* nome;
        QString obtido;
        const char* esperado;
    };
    // The texts are computed while the array is built, so they use the decimal places and not the
    // mask set later. With decimals not forced, 3 loses its places and -2.5 gives "-2,5", yet 0.5
    // keeps all three. The double 2.675 lies slightly below its written value, so plain binary
    // rounding would give 2,67 instead of 2,68. An empty mask falls back to two places, and a sign
    // at the start of a mask is copied as it is.
    const Caso casos[] = {
        {"whole quantity, no forced decimals", l.FormatarQuantidade(3, false), "3"},
        {"negative quantity, no forced decimals", l.FormatarQuantidade(-2.5, false), "-2,5"},
        {"whole quantity, forced", l.FormatarQuantidade(3, true), "3,000"},
        {"fraction", l.FormatarQuantidade(0.5, false), "0,500"},
        {"thousands", l.FormatarValorUnitario(1234.5), "1.234,50"},
        {"millions", l.FormatarValorUnitario(1234567.891), "1.234.567,89"},
        {"half rounds away from zero", l.FormatarValorUnitario(2.675), "2,68"},
        {"rate", l.FormatarAliquota(18), "18,00"},
        {"money", FormatarValor(1234.5), "1.234,50"},
        {"sign mask", FormatarComMascara(5, QStringLiteral("-,0.00")), "-5,00"},
        {"plus mask", FormatarComMascara(7, QStringLiteral("+,0.00")), "+7,00"},
        {"no decimals", FormatarComMascara(1234.6, MascaraDecimais(0)), "1235"},
        {"empty mask", FormatarComMascara(0.1, QString()), "0,10"},
        {"negative money", FormatarValor(-1234.5), "-1.234,50"},
    };
    for (const Caso& k : casos) EXPECT_EQ(k.obtido, QString::fromUtf8(k.esperado)) << k.nome;
    // The leading comma asks for thousands grouping; with zero places the table above shows 1235
    // without it.
    EXPECT_EQ(MascaraDecimais(3), QStringLiteral(",0.000"));

    // From here the mask decides and not the number of places: qCom is still 3, but ",0.0" turns
    // 1234.56 into 1.234,6.
    c.SetFormato(tdetMascara);
    c.SetMaskqCom(QStringLiteral(",0.0"));
    EXPECT_EQ(l.FormatarQuantidade(1234.56, true), QStringLiteral("1.234,6"));
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // after this one.
    QLocale::setDefault(QLocale::c());
}

TEST(BaseRelatorio, PdfFolderAndDocumentNameRules) {
    TestHome home;
    Paths::Reset();
    TZOReNFeDANFCEClass l;
    // With no folder set, the path is the pdf folder under the program's own. The steps that
    // follow share this object, and each checks what the earlier ones left in it.
    EXPECT_EQ(l.PathPDF(), Paths::ProgramFolder() + QStringLiteral("/pdf/"));

    // The surrounding blanks are trimmed and a closing slash is added; the document name stays
    // empty because nothing here looks like a file name.
    l.SetPathPDF(QStringLiteral("  /srv/docs/nota  "));  // no extension: a folder
    EXPECT_EQ(l.PathPDF(), QStringLiteral("/srv/docs/nota/"));
    EXPECT_EQ(l.NomeDocumento(), QString());

    l.SetPathPDF(QStringLiteral("/srv/docs/nota.pdf"));  // a file name goes to NomeDocumento
    EXPECT_EQ(l.PathPDF(), QStringLiteral("/srv/docs/"));
    EXPECT_EQ(l.NomeDocumento(), QStringLiteral("nota.pdf"));

    l.SetPathPDF(QStringLiteral("C:\\docs\\cupom.pdf"));  // Windows separators become "/"
    EXPECT_EQ(l.PathPDF(), QStringLiteral("C:/docs/"));
    EXPECT_EQ(l.NomeDocumento(), QStringLiteral("cupom.pdf"));

    l.SetNomeDocumento(QStringLiteral("recibo"));
    EXPECT_EQ(l.NomeDocumento(), QStringLiteral("recibo.pdf"));
    // A blank name is ignored, so the one set before it remains.
    l.SetNomeDocumento(QStringLiteral("   "));
    EXPECT_EQ(l.NomeDocumento(), QStringLiteral("recibo.pdf"));
    // A name that carries a folder also replaces PathPDF, and an extension already there is not
    // added twice.
    l.SetNomeDocumento(QStringLiteral("/srv/outra/Cupom_12.pdf"));
    EXPECT_EQ(l.NomeDocumento(), QStringLiteral("Cupom_12.pdf"));
    EXPECT_EQ(l.PathPDF(), QStringLiteral("/srv/outra/"));
    Paths::Reset();
}

TEST(BaseRelatorio, EngineLinkIsTwoWayAndRefusesAnotherComponent) {
    TZOReNFe nfe;
    TZOReNFeDANFCEClass l;
    TZOReNFeDANFCEClass outro;
    l.SetZOReNFe(&nfe);
    EXPECT_EQ(nfe.DANFE(), &l);
    TZOReComponent estranho;
    // The refusal comes before anything changes, so the link to the first engine is still whole
    // afterwards.
    EXPECT_EQ(MensagemDe([&] { l.SetZOReNFe(&estranho); }), QStringLiteral("ZOReDANFE.NFE deve ser do tipo TZOReNFe"));
    EXPECT_EQ(l.ZOReNFe(), &nfe);  // the old link stays
    nfe.SetDANFE(&outro);          // linking another releases the first on both sides
    EXPECT_EQ(l.ZOReNFe(), nullptr);
    EXPECT_EQ(outro.ZOReNFe(), &nfe);
    {
        auto temporario = std::make_unique<TZOReNFe>();
        // The layout outlives this engine, which is destroyed at the closing brace; without the
        // unlinking checked below, the layout would keep a pointer to a destroyed object.
        temporario->SetDANFE(&l);
        EXPECT_EQ(l.ZOReNFe(), temporario.get());
    }
    EXPECT_EQ(l.ZOReNFe(), nullptr);  // a freed engine unlinks itself
    EXPECT_EQ(l.CaractereQuebraDeLinha(), QStringLiteral("|"));
}

TEST(BaseRelatorio, EntryPointsALayoutDoesNotPrintNameTheOperation) {
    TZOReNFeDANFCEClass l;
    TNFe n;
    // The error joins the operation's name and the class name, so a layout that lacks an entry
    // point tells which one was called and on what.
    EXPECT_EQ(MensagemDe([&] { l.ImprimirDANFE(&n); }), QStringLiteral("ImprimirDANFE não implementado em: TZOReNFeDANFCEClass"));
    EXPECT_EQ(MensagemDe([&] { l.ImprimirINUTILIZACAOPDF(&n); }),
              QStringLiteral("ImprimirINUTILIZACAOPDF não implementado em: TZOReNFeDANFCEClass"));
    EXPECT_EQ(MensagemDe([&] { l.ImprimirCupomVerde({}, {}, &n); }),
              QStringLiteral("ImprimirCupomVerde não implementado em: TZOReNFeDANFCEClass"));
    TLayoutFalha f;
    // ImprimirDANFECancelado raises Cancelada, calls ImprimirDANFE and lowers the flag again even
    // when that throws. The exception reaches the caller with its text unchanged.
    EXPECT_EQ(MensagemDe([&] { f.ImprimirDANFECancelado(&n); }), QStringLiteral("porta fechada"));
    EXPECT_TRUE(f.canceladaDurante);
    EXPECT_FALSE(f.Cancelada);
}

TEST(BaseRelatorio, TextHelpers) {
    TZOReNFe nfe;
    TLayoutTextos l;
    l.SetZOReNFe(&nfe);
    TNFe& n = nfe.NotasFiscais().Add().NFe();
    recibos::Preencher(n, recibos::TCaso::AutorizadaOnline);

    // CST or CSOSN by regime; the single-phase fuel codes always as CST.
    struct CasoCst {
        TpcnCRT crt;
        TCSTIcms cst;
        const char* esperado;
    };
    // The same CSOSN goes in with each row, so the result shows which of the two codes won:
    // Simples Nacional with cst60 prints 102, but with cst61 prints 61, and MEI with cst15 prints
    // 15.
    const CasoCst csts[] = {{crtSimplesNacional, cst60, "102"}, {crtSimplesNacional, cst61, "61"},
                            {crtMEI, cst15, "15"},              {crtRegimeNormal, cst60, "60"},
                            {crtSimplesExcessoReceita, cst00, "00"}};
    for (const CasoCst& k : csts) EXPECT_EQ(l.ManterCst(k.crt, csosn102, k.cst), QString::fromLatin1(k.esperado));

    // Three referenced processes, each but the last followed by the break character.
    for (auto [numero, origem] : {std::pair{"111", ipSEFAZ}, std::pair{"222", ipJusticaFederal}, std::pair{"333", ipOutros}}) {
        TprocRefCollectionItem& p = n.InfAdic.procRef.New();
        p.nProc = QString::fromLatin1(numero);
        p.indProc = origem;
    }
    // The joined text also ends in the break character and a space, and ManterInfContr below ends
    // the same way.
    EXPECT_EQ(l.ManterProcreferenciado(n),
              QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: 111 - ORIGEM: SEFAZ|PROCESSO OU ATO CONCESSÓRIO Nº: 222 - ORIGEM: "
                             "JUSTIÇA FEDERAL|PROCESSO OU ATO CONCESSÓRIO Nº: 333 - ORIGEM: OUTROS| "));

    // The line end that closes the text is dropped before the break character is added, so no
    // empty line follows.
    n.InfAdic.infAdFisco = QStringLiteral("Informação ao fisco\r\n");
    EXPECT_EQ(l.ManterInfAdFisco(n), QStringLiteral("Informação ao fisco|"));
    TobsContCollectionItem& o1 = n.InfAdic.obsCont.New();
    o1.xCampo = QStringLiteral("Mesa");
    o1.xTexto = QStringLiteral("12");
    TobsContCollectionItem& o2 = n.InfAdic.obsCont.New();
    o2.xCampo = QStringLiteral("Garçom");
    o2.xTexto = QStringLiteral("Ana");
    EXPECT_EQ(l.ManterInfContr(n), QStringLiteral("Mesa: 12|Garçom: Ana| "));
    // The two fields are still in the document; the option alone silences them.
    l.SetImprimeInfContr(false);
    EXPECT_EQ(l.ManterInfContr(n), QString());

    n.Det[0].infAdProd = QStringLiteral("sem cebola|massa fina");
    n.Det[0].Prod.xPed = QStringLiteral("P-77");
    n.Det[0].Prod.nItemPed = QStringLiteral("3");
    l.SetImprimeXPedNItemPed(true);
    // With line breaks off, the break character in the item's note becomes " - ", and the same
    // separator joins name, note and order number.
    l.SetQuebraLinhaEmDetalhamentos(false);
    EXPECT_EQ(l.ManterXProd(n, 0),
              QStringLiteral("PIZZA MARGUERITA GRANDE - sem cebola - massa fina - N.Pedido = P-77  N.Item = 3"));
    // An index past the last item gives an empty text instead of an error.
    EXPECT_EQ(l.ManterXProd(n, 99), QString());
    l.SetImprimeCodigoEan(true);
    // "SEM GTIN" means the item has no barcode, so even with EAN codes switched on the product
    // code is printed, trimmed.
    EXPECT_EQ(l.ManterCodigo(QStringLiteral(" SEM GTIN "), QStringLiteral(" 21 ")), QStringLiteral("21"));
    EXPECT_EQ(l.ManterCodigo(QStringLiteral("7891234567895"), QStringLiteral("21")), QStringLiteral("7891234567895"));
    EXPECT_EQ(l.ManterUnidades(QStringLiteral("UN "), QStringLiteral(" CX")), QStringLiteral("UN\r\nCX"));
    EXPECT_EQ(l.ManterdvTotTrib(3.5), QStringLiteral("0,00"));

    // Item values: discount, freight, insurance and other expenses.
    TProd& p = n.Det[1].Prod;  // 2 x 12,50
    p.vDesc = Currency::FromDouble(2);
    p.vFrete = Currency::FromDouble(3);
    p.vSeg = Currency::FromDouble(1);
    p.vOutro = Currency::FromDouble(0.5);
    // Set now, but it counts as a discount only after the option further down is switched on.
    n.Det[1].Imposto.ICMS.vICMSDeson = Currency::FromDouble(1);
    EXPECT_DOUBLE_EQ(l.CalcularValorDescontoItem(n, 1), 2);
    // Discount 2, other expenses 0.5, and 4 from freight 3 plus insurance 1, which gives 27.5.
    EXPECT_DOUBLE_EQ(l.CalcularValorLiquidoItem(n, 1), 25 - 2 + 0.5 + 4);
    // With only the second flag on, just the discount is applied: 25 - 2 = 23.
    EXPECT_DOUBLE_EQ(l.CalcularValorLiquidoItem(n, 1, {false, true, false, false}), 23);
    l.SetExibeICMSDesoneradoComoDesconto(true);
    // The exempted ICMS now joins the discount: 2 + 1 = 3.
    EXPECT_DOUBLE_EQ(l.CalcularValorDescontoItem(n, 1), 3);
    EXPECT_DOUBLE_EQ(l.CalcularValorLiquidoItem(n, 5), 0);
}

TEST(ClassesDANFE, NFeTextsAndNFCeOptions) {
    TLayoutTextos l;
    TNFe n;
    recibos::Preencher(n, recibos::TCaso::AutorizadaOnline);

    EXPECT_EQ(l.ManterContingencia(n), QString());
    // The emission form alone brings in the contingency notice; nothing else in the document has
    // changed since the empty result above.
    n.Ide.tpEmis = teOffLine;
    EXPECT_EQ(l.ManterContingencia(n), QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|"));

    const QString k1 = QStringLiteral("41261212345678000195550010000010011123456786");
    const QString k2 = QStringLiteral("41261212345678000195550010000010021123456781");
    n.Ide.NFref.New().refNFe = k1;
    n.Ide.NFref.New().refNFe = k2;
    EXPECT_EQ(l.ManterDocreferenciados(n), QStringLiteral("NFe Ref.:(") + FormatarChaveAcesso(k1) + QStringLiteral("), (") +
                                              FormatarChaveAcesso(k2) + QStringLiteral(")\r\n"));

    // A 4.00 medicine prints its ANVISA code even without the batch selected.
    TMedCollectionItem& med = n.Det[0].Prod.med.New();
    med.cProdANVISA = QStringLiteral("1234567890123");
    med.vPMC = Currency::FromDouble(19.9);
    l.DetMedicamentos.Excluir(dm_nLote);
    l.SetQuebraLinhaEmDetalhamentos(false);
    EXPECT_EQ(l.ManterMedicamentos(n, 0), QStringLiteral(" - Registro ANVISA 1234567890123 - PMC: R$19,90 - "));

    TComb& comb = n.Det[1].Prod.comb;
    // The pump readings print with three decimals and grouped thousands, so 1000.5 becomes
    // 1.000,500.
    comb.cProdANP = 320102001;
    comb.UFcons = QStringLiteral("PR");
    comb.encerrante.nBico = 2;
    comb.encerrante.nTanque = 1;
    comb.encerrante.vEncIni = Currency::FromDouble(1000.5);
    comb.encerrante.vEncFin = Currency::FromDouble(1040.25);
    EXPECT_EQ(l.ManterCombustivel(n, 1), QStringLiteral(" - CÓD. PRODUTO ANP: 320102001 - UF DE CONSUMO: PR - ENCERRANTE - BICO: 2 - "
                                                        "TANQUE: 1 - NO INÍCIO: 1.000,500 - NO FINAL: 1.040,250 - "));

    // 1.24 is 25,05% of 4.95, a base that comes from the third item as Preencher fills it;
    // changing that item changes this percentage.
    n.Det[2].Imposto.vTotTrib = Currency::FromDouble(1.24);
    l.SetExibeTotalTributosItem(true);
    l.SetExibeInforAdicProduto(infDescricao);
    EXPECT_EQ(l.ManterValAprox(n, 2), QStringLiteral(" - Val Aprox Tributos: 1,24 (25,05%)"));

    // A custom percentage is accepted only while the kind is ptPersonalizado, so the kind must be
    // set first: under ptValorNF the 5 is dropped and 0 remains.
    l.SetTributosPercentual(ptValorNF);
    l.SetTributosPercentualPersonalizado(5);
    EXPECT_EQ(l.TributosPercentualPersonalizado(), 0);
    l.SetTributosPercentual(ptPersonalizado);
    l.SetTributosPercentualPersonalizado(5);
    // The custom percentage is returned whatever the amounts passed are.
    EXPECT_EQ(l.ManterVTribPerc(1, 10, 20), 5);
    l.ImprimeDescPorPercentual = true;
    // 2.5 off 2 x 12.5 = 25 is 10 per cent.
    EXPECT_DOUBLE_EQ(l.ManterVDesc(Currency::FromDouble(2.5), 12.5, 2), 10);

    TZOReNFeDANFCEClass r;
    r.SetImprimeEmUmaLinha(true);
    // The two options exclude each other, so switching this one on switches the first off.
    r.SetImprimeEmDuasLinhas(true);
    EXPECT_FALSE(r.ImprimeEmUmaLinha());
    EXPECT_TRUE(r.ImprimeEmDuasLinhas());

    TpagCollectionItem dinheiro;
    dinheiro.tPag = fpDinheiro;
    EXPECT_EQ(r.ManterDescricaoPagamentos(dinheiro), QStringLiteral("Dinheiro  "));
    TpagCollectionItem cartao;
    cartao.tPag = fpCartaoCredito;
    cartao.tBand = bcElo;
    cartao.cAut = QStringLiteral("998877");
    // The authorisation code is printed only once it is included in the description.
    r.DescricaoPagamentos.Incluir(icaAutorizacao);
    EXPECT_EQ(r.ManterDescricaoPagamentos(cartao), QStringLiteral("Cartão de Crédito Elo - Aut: 998877"));
}

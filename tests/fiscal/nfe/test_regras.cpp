// The business rules on real-shaped documents: a valid NF-e and a valid NFC-e are written,
// read back and checked; each row changes one thing and names the exact lines the report gets.
#include "fiscal/nfe/uNFeValidarRegras.h"
#include "support_leitura.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// A fixed moment, one minute after issue, takes the place of the clock, so every date limit in the
// rows gives the same answer on each run. Rows that need an old or a future document move dEmi,
// dhCont or dSaiEnt around it.
const QDateTime kAgora = kEmissao.addSecs(60);
// Differs in the last digit alone from 11222333000181, the CNPJ that stands inside the key used by
// Referencia, so a rule has to compute the check digit to catch it.
const char* kCNPJInvalido = "11222333000180";
// Weights 1 and 3 over the first twelve digits give 7+24+9+12+9+0+0+0+1+3+5+3 = 73, and 7 more
// reach 80, so the check digit is 7. The next constant ends in 8 and fails that sum.
const char* kGTIN = "7894900011517";
const char* kGTINInvalido = "7894900011518";
// The sum is 2 times 3 = 6, and 4 more reach 10, so the digit test passes and a report line can
// come from the prefix alone.
const char* kGTINPrefixoInvalido = "20000004";  // check digit right, internal-use prefix

// The document of the model as the writer leaves it and the reader gives it back.
void Valido(TNFe& nfe, int modelo) {
    // The document goes through the XML and back, so the rules see the defaults and empty fields
    // that the reader leaves, not those of a structure filled in memory.
    TEscrita e;
    Preencher(e.nfe, modelo);
    // ASSERT_TRUE returns from the function it stands in, which GoogleTest allows just in void
    // functions and not in constructors. That is why the document comes back through a parameter
    // and TRegras calls this helper instead of reading the document itself.
    ASSERT_TRUE(LerDocumento(e.Gerar(), nfe));
}

// The validator as the collection configures it for a São Paulo production issuer.
struct TRegras {
    // Must stay declared before regras: members are built in order of declaration, and the
    // validator is given the address of this one.
    TNFe nfe;
    // The validator works on this same object, so what a row changes after construction is what
    // Validar sees. A copied TRegras would carry a validator still pointing at the document of the
    // original.
    TNFeValidarRegras regras{&nfe};
    explicit TRegras(int modelo) {
        Valido(nfe, modelo);
        // These three settings describe the receiving service, not the document. Rows disagree
        // with them from either side: 226 changes CodigoUF, 252 changes the environment of the
        // document, 713 changes the service's tpEmis.
        regras.Ambiente = taProducao;
        regras.CodigoUF = 35;
        regras.tpEmis = 1;
    }
};

// Builds the whole expected report: one heading, then the lines in the given order, each closed by
// CR LF. The 42 is the number of the test document, so a row that changed nNF would no longer
// match. Without lines the result is empty, heading included, because a passing document leaves no
// report at all.
QString Relatorio(const std::vector<const char*>& linhas) {
    if (linhas.empty()) return QString();
    QString r = QStringLiteral("Erro(s) nas Regras de negócios da NF-e: 42\r\n");
    for (const char* l : linhas) r += U(l) + QStringLiteral("\r\n");
    return r;
}

// One row: what to change and which lines must follow. The lines are compared as one text, so
// their order, their spaces and the absence of further lines count as well. A change that trips a
// second rule must either list that line or adjust the document until only the intended rule is
// left.
struct CasoRegra {
    const char* nome;
    int modelo;
    // Gets the validator too, for the rows whose fault lies in the service settings. It runs after
    // the constructor of TRegras, so it can override the production defaults.
    std::function<void(TNFe&, TNFeValidarRegras&)> mudar;
    std::vector<const char*> linhas;  // none: the document passes
};

// Builds a new document and validator for the row, so nothing carries over from the row before.
// Result and report are both checked, which also ties them together: true goes with an empty
// report and false with a filled one.
void Conferir(const CasoRegra& c) {
    SCOPED_TRACE(c.nome);
    TRegras t(c.modelo);
    c.mudar(t.nfe, t.regras);
    EXPECT_EQ(t.regras.Validar(kAgora), c.linhas.empty());
    EXPECT_EQ(t.regras.Erros(), Relatorio(c.linhas));
}

// The first item, which is where the item rows make their changes; it needs a document that still
// has one. The expected lines end in [nItem: 1] for the same reason.
TDetCollectionItem& Item(TNFe& n) { return n.Det[0]; }

// Sets the type together with the justification, since the type alone gives 557. The entry time
// dhCont is left to the caller: rows 558 and 569 set it, while 370 expects no extra line without
// it.
void Contingencia(TNFe& n) {
    n.Ide.tpEmis = teContingencia;
    n.Ide.xJust = QStringLiteral("QUEDA DO LINK COM A SEFAZ");
}

// Fills all that a home delivery of an NFC-e must carry. Leaving out the address gives 787 and
// leaving out the carrier gives 786, while the freight mode and the carrier data would give 753
// and 754 if the sale were not marked as a home delivery. Rows call it first and then take away
// one part.
void EntregaEmCasa(TNFe& n) {
    n.Ide.indPres = pcEntregaDomicilio;
    n.Dest.EnderDest.xLgr = QStringLiteral("RUA DAS FLORES");
    n.Transp.modFrete = mfContaEmitente;
    n.Transp.Transporta.CNPJCPF = QString::fromLatin1(kCNPJDestinatario);
    n.Transp.Transporta.xNome = QStringLiteral("MOTOBOY EXPRESSO");
}

// Adds a reference to an earlier NF-e of the same issuer. The key reads 35, 2405, 11222333000181,
// model 55, series 001, number 000000041, type 1, code 20240510 and check digit 8. Rows with a
// return or a complement use it so that 321 or 254 does not join the rule they test.
TNFrefCollectionItem& Referencia(TNFe& n) {
    auto& r = n.Ide.NFref.New();
    r.refNFe = QStringLiteral("35240511222333000181550010000000411202405108");
    return r;
}

}  // namespace

// The baseline of all the other tests. If the unchanged documents got a line of their own, the
// rows below would fail for a reason that has nothing to do with their change.
TEST(Regras, CleanDocumentsPassWithAnEmptyReport) {
    for (int modelo : {55, 65}) {
        TRegras t(modelo);
        EXPECT_TRUE(t.regras.Validar(kAgora)) << t.regras.Erros().toStdString();
        EXPECT_TRUE(t.regras.Erros().isEmpty());
    }
}

// Checks the start date of a rule from both sides: 2 June 2019 stays silent and 3 June reports.
// The date that counts is the one of issue, so an old document keeps being judged by the rules of
// its time.
TEST(Regras, LaterRulesJudgeOnlyDocumentsIssuedAfterTheirStart) {
    // cNF equal to nNF; rule 897 is in force in production from 3 June 2019.
    struct Caso {
        QDate emissao;
        bool dispara;
    } casos[] = {
        {QDate(2017, 5, 10), false},
        {QDate(2019, 6, 2), false},
        {QDate(2019, 6, 3), true},
        {QDate(2024, 5, 10), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.emissao.toString(Qt::ISODate).toStdString());
        TRegras t(55);
        // Taking the value from nNF makes the two equal whatever number the test document has.
        t.nfe.Ide.cNF = t.nfe.Ide.nNF;
        t.nfe.Ide.dEmi = QDateTime(c.emissao, QTime(14, 3, 27));
        // The receiving time moves along with the date of issue. With kAgora the documents of 2017
        // and 2019 would also be far too old for rule 228.
        t.regras.Validar(t.nfe.Ide.dEmi.addSecs(60));
        // Looks for this one line and not for the whole report, since other rules may depend on
        // the date too. The space at the end is part of the expected text, as it is in the line of
        // rule 209.
        EXPECT_EQ(t.regras.Erros().contains(U("897-Rejeição: Código numérico em formato inválido ")), c.dispara)
            << t.regras.Erros().toStdString();
    }
}

// Rules that do not depend on the items. The two check digit rows for municipalities use 3550309,
// one above the right 3550308: the leading 35 still fits São Paulo, so the digit rule speaks and
// the state rule stays silent. 3304557 is the opposite case, a right digit in state 33.
TEST(Regras, CommonAndDocumentChecks) {
    // An emitter municipality in state 33 brings 226 along with 273, because 226 goes by the state
    // digits of that code. An empty IE gives two lines, missing and invalid. The 253 row replaces
    // the last digit of the key by 0, so it relies on the right digit being another one.
    const CasoRegra casos[] = {
        {"226 state of the authority", 55, [](TNFe&, TNFeValidarRegras& r) { r.CodigoUF = 33; },
         {"226-Rejeição: Código da UF do Emitente diverge da UF autorizadora"}},
        {"228 issued long ago", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.dEmi = kAgora.addDays(-31); },
         {"228-Rejeição: Data de Emissão muito atrasada"}},
        {"701 and 768 layout 3.00", 55, [](TNFe& n, TNFeValidarRegras&) { n.infNFe.Versao = 3.0; },
         {"701-Rejeição: Versão inválida", "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento"}},
        {"701 passes 3.10", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // In a model 55 document below layout 4.00 the payment group itself is an error
             // (768), as the 3.00 row shows. It is removed here so that nothing but the version is
             // on trial.
             n.infNFe.Versao = 3.1;
             n.pag.Clear();
         },
         {}},
        {"703 issued in the future", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.dEmi = kAgora.addSecs(301); },
         {"703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"}},
        {"897 code equal to the number", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.cNF = 42; },
         {"897-Rejeição: Código numérico em formato inválido "}},
        {"897 ascending run", 65, [](TNFe& n, TNFeValidarRegras&) { n.Ide.cNF = 12345678; },
         {"897-Rejeição: Código numérico em formato inválido "}},
        {"253 key check digit", 55, [](TNFe& n, TNFeValidarRegras&) { n.infNFe.ID.chop(1); n.infNFe.ID += QLatin1Char('0'); },
         {"253-Rejeição: Digito Verificador da chave de acesso composta inválida"}},
        {"270 municipality of the taxable event", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.cMunFG = 3550309; },
         {"270-Rejeição: Código Município do Fato Gerador: dígito inválido"}},
        {"271 municipality of another state", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.cMunFG = 3304557; },
         {"271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente"}},
        {"570 contingency type in normal service", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.tpEmis = teSVCAN; },
         {"570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC"}},
        {"713 normal type in the SVC", 55, [](TNFe&, TNFeValidarRegras& r) { r.tpEmis = 6; },
         {"713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada"}},
        {"713 passes an SVC document", 55,
         [](TNFe& n, TNFeValidarRegras& r) {
             // Service and document have to agree. With only the first of these two changes the
             // report would have 713, with only the second it would have 570.
             r.tpEmis = 7;
             n.Ide.tpEmis = teSVCRS;
         },
         {}},
        {"252 homologation document in production", 65,
         [](TNFe& n, TNFeValidarRegras&) { n.Ide.tpAmb = taHomologacao; },
         {"252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do "
          "ambiente do Web Service)"}},
        {"370 tax-office invoice in contingency", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // A tax-office invoice is refused for its emission type, so the contingency must be
             // complete; without the justification 557 would be in the report as well.
             Contingencia(n);
             n.Ide.procEmi = peAvulsaFisco;
         },
         {"370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido"}},
        {"556 justification in normal emission", 65,
         [](TNFe& n, TNFeValidarRegras&) { n.Ide.xJust = QStringLiteral("QUEDA DO LINK"); },
         {"556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal"}},
        {"556 contingency time in normal emission", 55,
         [](TNFe& n, TNFeValidarRegras&) { n.Ide.dhCont = kAgora.addSecs(-60); },
         {"556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal"}},
        {"557 contingency without justification", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.tpEmis = teContingencia; },
         {"557-A Justificativa de entrada em contingência deve ser informada"}},
        {"558 contingency entered in the future", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             Contingencia(n);
             // One millisecond after the receiving time is enough. It shows that the comparison
             // keeps full precision and has no tolerance like the five minutes that rule 703
             // grants.
             n.Ide.dhCont = kAgora.addMSecs(1);
         },
         {"558-Rejeição: Data de entrada em contingência posterior a data de recebimento"}},
        {"569 contingency entered long ago", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             Contingencia(n);
             // The justification is already there from the helper, so the age of 31 days is the
             // one thing left to report.
             n.Ide.dhCont = kAgora.addDays(-31);
         },
         {"569-Rejeição: Data de entrada em contingência muito atrasada"}},
        {"207 emitter CNPJ", 55, [](TNFe& n, TNFeValidarRegras&) { n.Emit.CNPJCPF = U(kCNPJInvalido); },
         {"207-Rejeição: CNPJ do emitente inválido"}},
        {"272 emitter municipality digit", 55, [](TNFe& n, TNFeValidarRegras&) { n.Emit.EnderEmit.cMun = 3550309; },
         {"272-Rejeição: Código Município do Emitente: dígito inválido"}},
        {"273 and 226 emitter municipality of another state", 55,
         [](TNFe& n, TNFeValidarRegras&) { n.Emit.EnderEmit.cMun = 3304557; },
         {"226-Rejeição: Código da UF do Emitente diverge da UF autorizadora",
          "273-Rejeição: Código Município do Emitente: difere da UF do emitente"}},
        {"229 and 209 emitter without IE", 55, [](TNFe& n, TNFeValidarRegras&) { n.Emit.IE.clear(); },
         {"229-Rejeição: IE do emitente não informada", "209-Rejeição: IE do emitente inválida "}},
        {"209 emitter IE check digit", 65, [](TNFe& n, TNFeValidarRegras&) { n.Emit.IE = QStringLiteral("110042490115"); },
         {"209-Rejeição: IE do emitente inválida "}},
        {"208 recipient CNPJ", 55, [](TNFe& n, TNFeValidarRegras&) { n.Dest.CNPJCPF = QStringLiteral("19131243000198"); },
         {"208-Rejeição: CNPJ do destinatário inválido"}},
        {"513 pick-up abroad, any letter case", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The municipality code is not set to 9999999, which is what a state abroad asks for.
             // The small letters are deliberate: they must count as EX in this rule.
             n.Retirada.UF = QStringLiteral("ex");
             n.Retirada.xMun = QStringLiteral("EXTERIOR");
         },
         {"513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\""}},
        {"276 pick-up municipality digit", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // 3550309 begins with the 35 of SP, so 277 has nothing to say and the wrong last
             // digit stands alone.
             n.Retirada.UF = QStringLiteral("SP");
             n.Retirada.xMun = QStringLiteral("SAO PAULO");
             n.Retirada.cMun = 3550309;
         },
         {"276-Rejeição: Código Município do Local de Retirada: dígito inválido"}},
        {"277 pick-up municipality of another state", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // 3304557 has a right check digit but begins with 33, which is not SP. Rule 276
             // therefore passes and 277 reports.
             n.Retirada.UF = QStringLiteral("SP");
             n.Retirada.xMun = QStringLiteral("RIO DE JANEIRO");
             n.Retirada.cMun = 3304557;
         },
         {"277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada"}},
        {"515 delivery abroad", 55, [](TNFe& n, TNFeValidarRegras&) { n.Entrega.UF = QStringLiteral("EX"); },
         {"515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\""}},
        {"515, 278 and 279 pass a small-letter ex", 55, [](TNFe& n, TNFeValidarRegras&) { n.Entrega.UF = QStringLiteral("ex"); },
         {}},
        {"278 delivery municipality digit", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // State and code agree on 33, and only the last digit is off: 3304558 in place of
             // 3304557.
             n.Entrega.UF = QStringLiteral("RJ");
             n.Entrega.xMun = QStringLiteral("RIO DE JANEIRO");
             n.Entrega.cMun = 3304558;
         },
         {"278-Rejeição: Código Município do Local de Entrega: dígito inválido"}},
        {"279 delivery municipality of another state", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The reverse of the row before: 3550308 is a well-formed code, but it belongs to
             // state 35 and the address says RJ.
             n.Entrega.UF = QStringLiteral("RJ");
             n.Entrega.cMun = 3550308;
         },
         {"279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega"}},
        {"542 carrier CNPJ", 55,
         [](TNFe& n, TNFeValidarRegras&) { n.Transp.Transporta.CNPJCPF = QStringLiteral("19131243000198"); },
         {"542-Rejeição: CNPJ do Transportador inválido"}},
        {"543 carrier CPF", 55, [](TNFe& n, TNFeValidarRegras&) { n.Transp.Transporta.CNPJCPF = QStringLiteral("12345678900"); },
         {"543-Rejeição: CPF do Transportador inválido"}},
        {"542 and 543 pass twelve digits", 55,
         [](TNFe& n, TNFeValidarRegras&) { n.Transp.Transporta.CNPJCPF = QStringLiteral("123456789012"); }, {}},
        {"559 and 544 carrier IE without state", 55,
         [](TNFe& n, TNFeValidarRegras&) { n.Transp.Transporta.IE = QStringLiteral("110042490114"); },
         {"559-Rejeição: UF do Transportador não informada", "544-Rejeição: IE do Transportador inválida"}},
        {"544 carrier IE", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The last digit is 5 where the valid number of the row before ends in 4. With the
             // state given, 559 is silent and 544 comes from the check digit. In the row before,
             // the number was right and 544 came from the missing state.
             n.Transp.Transporta.IE = QStringLiteral("110042490115");
             n.Transp.Transporta.UF = QStringLiteral("SP");
         },
         {"544-Rejeição: IE do Transportador inválida"}},
        {"325 and 323 downloaders in order", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // Fourteen digits are judged as a CNPJ and eleven as a CPF. The valid CPF in the
             // middle must add no line and must not stop the loop before the third entry.
             n.autXML->New().CNPJCPF = QStringLiteral("19131243000198");
             n.autXML->New().CNPJCPF = QString::fromLatin1(kCPFConsumidor);
             n.autXML->New().CNPJCPF = QStringLiteral("12345678900");
         },
         {"323-Rejeição: CNPJ autorizado para download inválido", "325-Rejeição: CPF autorizado para download inválido"}},
    };
    for (const CasoRegra& c : casos) Conferir(c);
}

// Rules that run per item, whose lines end with the item number. Many of them hold for one model
// only, so the column with 55 or 65 is part of the case: a deferral CST or an IPI group is refused
// in an NFC-e and normal in an NF-e.
TEST(Regras, ItemChecks) {
    const CasoRegra casos[] = {
        {"777 short NCM", 55, [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.NCM = QStringLiteral("2106"); },
         {"777-Rejeição: Obrigatória a informação do NCM completo [nItem: 1]"}},
        {"777 passes a service item", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // NCM 00 turns the item into a service, so its amounts must leave the ICMS totals and
             // appear in the ISSQN totals. vProd goes from 189.50 to zero and vServ takes the
             // 189.50, and PIS and COFINS move the same way. Without the move the total rules 564,
             // 602, 603, 608 and 609 would compare unequal sums. vNF stays as it was because
             // services count towards it.
             Item(n).Prod.NCM = QStringLiteral("00");
             n.Total.ICMSTot.vProd = Currency();
             n.Total.ICMSTot.vPIS = n.Total.ICMSTot.vCOFINS = Currency();
             n.Total.ISSQNtot.vServ = C("189.50");
             n.Total.ISSQNtot.vPIS = Item(n).Imposto.PIS.vPIS;
             n.Total.ISSQNtot.vCOFINS = Item(n).Imposto.COFINS.vCOFINS;
         },
         {}},
        {"383 CSOSN with credit", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Imposto.ICMS.CSOSN = csosn101; },
         {"383-Rejeição: NFC-e Item com CSOSN indevido [nItem: 1]"}},
        {"766 CST with ST", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Imposto.ICMS.CST = cst10; },
         {"766-Rejeição: NFC-e Item com CST indevido [nItem: 1]"}},
        {"725 CFOP not listed", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.CFOP = QStringLiteral("5401"); },
         {"725-Rejeição: NFC-e com CFOP inválido [nItem: 1]"}},
        {"725 empty CFOP", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.CFOP.clear(); },
         {"725-Rejeição: NFC-e com CFOP inválido [nItem: 1]"}},
        {"725 passes a part of a listed code", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.CFOP = QStringLiteral("510"); },
         {}},
        {"774 item out of the total", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // 5101 is among the accepted codes, so 725 stays out of the report. The totals are
             // left alone, and 774 is the only line expected.
             Item(n).Prod.CFOP = QStringLiteral("5101");
             Item(n).Prod.IndTot = itNaoSomaTotalNFe;
         },
         {"774-Rejeição: NFC-e com indicador de item não participante do total [nItem: 1]"}},
        {"736 new vehicle", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.veicProd.chassi = QStringLiteral("9BW"); },
         {"736-Rejeição: NFC-e com grupo de Veículos novos [nItem: 1]"}},
        {"738 weapon", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.arma.New(); },
         {"738-Rejeição: NFC-e com grupo de Armamentos [nItem: 1]"}},
        {"348 RECOPI", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.nRECOPI = QStringLiteral("1"); },
         {"348-Rejeição: NFC-e com grupo RECOPI [nItem: 1]"}},
        {"766 and 740 deferral", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Imposto.ICMS.CST = cst51; },
         {"766-Rejeição: NFC-e Item com CST indevido [nItem: 1]", "740-Rejeição: NFC-e com CST 51-Diferimento [nItem: 1]"}},
        {"741 sharing between states", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Imposto.ICMS.CST = cstPart90; },
         {"741-Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: 1]"}},
        {"742 IPI framing", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Imposto.IPI.cEnq = QStringLiteral("999"); },
         {"742-Rejeição: NFC-e com grupo do IPI [nItem: 1]"}},
        {"742 and the other groups pass an NF-e", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The same two groups give 746 and 749 in an NFC-e. An NF-e may carry them, so the
             // report must stay empty.
             Item(n).Imposto.PISST.vBc = C("1");
             Item(n).Imposto.COFINSST.vBC = C("1");
         },
         {}},
        {"725 and 743 import CFOP", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.CFOP = QStringLiteral("3102"); },
         {"725-Rejeição: NFC-e com CFOP inválido [nItem: 1]", "743-Rejeição: NFC-e com grupo do II [nItem: 1]"}},
        {"746 PIS-ST", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Imposto.PISST.pPis = C("0.65"); },
         {"746-Rejeição: NFC-e com grupo do PIS-ST [nItem: 1]"}},
        {"749 COFINS-ST", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Imposto.COFINSST.qBCProd = C("1"); },
         {"749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: 1]"}},
        {"528 ICMS not base times rate", 55,
         [](TNFe& n, TNFeValidarRegras&) { Item(n).Imposto.ICMS.vICMS = n.Total.ICMSTot.vICMS = C("22.76"); },
         {"528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: 1]"}},
        {"528 passes a cent", 55,
         [](TNFe& n, TNFeValidarRegras&) { Item(n).Imposto.ICMS.vICMS = n.Total.ICMSTot.vICMS = C("22.75"); }, {}},
        {"528 passes a return", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // 22.76 is the value that gives 528 in the row with two cents of difference, while
             // 22.75 still passes. The total gets the same value as the item, otherwise 532 would
             // report as well.
             Item(n).Imposto.ICMS.vICMS = n.Total.ICMSTot.vICMS = C("22.76");
             // The purpose switches rule 528 off, but a return brings duties of its own. The two
             // lines that follow meet them: a reference against 321 and a payment marked as none
             // against 871.
             n.Ide.finNFe = fnDevolucao;
             Referencia(n);
             n.pag[0].tPag = fpSemPagamento;
         },
         {}},
        {"625 Manaus free zone without SUFRAMA", 55,
         [](TNFe& n, TNFeValidarRegras&) { Item(n).Imposto.ICMS.motDesICMS = mdiSuframa; },
         {"625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM [nItem: 1]"}},
        {"530 ISSQN without municipal registration", 55,
         [](TNFe& n, TNFeValidarRegras&) { Item(n).Imposto.ISSQN.cMunFG = 3550308; },
         {"530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal [nItem: 1]"}},
        {"287 ISSQN municipality digit", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The municipal registration is given so that 530 is satisfied and the check digit of
             // 3550309 is the only thing left.
             n.Emit.IM = QStringLiteral("12345");
             Item(n).Imposto.ISSQN.cMunFG = 3550309;
         },
         {"287-Rejeição: Código Município do FG - ISSQN: dígito inválido [nItem: 1]"}},
        {"611 and 882 GTIN check digit", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The bad number is reported twice: a GTIN that fails its check digit also fails the
             // prefix rule. The taxable GTIN is filled with a good one because a missing one would
             // be a further line, 885.
             Item(n).Prod.cEAN = U(kGTINInvalido);
             Item(n).Prod.cEANTrib = U(kGTIN);
         },
         {"611-Rejeição: GTIN (cEAN) inválido [nItem: 1]", "882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: 1]"}},
        {"882 and 884 GTIN prefix", 55,
         [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.cEAN = Item(n).Prod.cEANTrib = U(kGTINPrefixoInvalido); },
         {"882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: 1]",
          "884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido [nItem: 1]"}},
        {"885 GTIN without taxable GTIN", 55, [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.cEAN = U(kGTIN); },
         {"885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável [nItem: 1]"}},
        {"612 and 884 taxable GTIN check digit", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The mirror of the 611 case, with the good number in cEAN and the bad one in
             // cEANTrib. Rule 886 would complain if cEAN were left without a GTIN.
             Item(n).Prod.cEAN = U(kGTIN);
             Item(n).Prod.cEANTrib = U(kGTINInvalido);
         },
         {"612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido [nItem: 1]",
          "884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido [nItem: 1]"}},
        {"886 taxable GTIN without GTIN", 65, [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.cEANTrib = U(kGTIN); },
         {"886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN [nItem: 1]"}},
        {"889 no GTIN at all", 55, [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.cEAN = QStringLiteral("  "); },
         {"889-Rejeição: Obrigatória a informação do GTIN para o produto [nItem: 1]"}},
        {"889 passes before 4.00", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // An empty GTIN counts from layout 4.00 on. The payments can stay although the
             // version drops to 3.10, because an NFC-e already had them in that layout; in an NF-e
             // they would give 768.
             Item(n).Prod.cEAN.clear();
             n.infNFe.Versao = 3.1;
         },
         {}},
        {"879 scale not relevant without maker", 55,
         [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.indEscala = ieNaoRelevante; },
         {"879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante [nItem: 1]"}},
        {"489 maker CNPJ", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The scale mark needs a maker, and the row before shows the missing one as 879. Here
             // one is present, so the rule that checks its digits gets its turn.
             Item(n).Prod.indEscala = ieNaoRelevante;
             Item(n).Prod.CNPJFab = U(kCNPJInvalido);
         },
         {"489-Rejeição: CNPJFab informado inválido (DV ou zeros) [nItem: 1]"}},
        {"854 LPG not in kilograms", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // A product code for LPG, with the shares already summing to 100 so that 855 is
             // content. The taxable unit stays as the valid document has it, which is not
             // kilograms.
             Item(n).Prod.comb.cProdANP = 210203001;
             Item(n).Prod.comb.pGLP = C("100");
         },
         {"854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado [nItem: 1]"}},
        {"855 LPG shares not 100", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // The unit in small letters is accepted, which removes 854. The shares give 50 +
             // 49.9999 = 99.9999, and the missing 0.0001 is enough for 855: the sum must be
             // exactly 100.
             TProd& p = Item(n).Prod;
             p.uTrib = QStringLiteral("kg");
             p.comb.cProdANP = 210203001;
             p.comb.pGLP = C("50");
             p.comb.pGNn = C("49.9999");
         },
         {"855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100 [nItem: 1]"}},
        {"461 LPG shares on another fuel", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // Any share above zero on a product that is not LPG is an error, so the test uses
             // 0.0001, the smallest step of four decimals. Neither the unit nor the sum of 100 is
             // asked of this product.
             Item(n).Prod.comb.cProdANP = 320102001;
             Item(n).Prod.comb.pGNi = C("0.0001");
         },
         {"461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente de GLP "
          "[nItem: 1]"}},
        {"877 and 870 batches in order", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // Made one day after issue, which is later than the receiving time, and good for 99
             // days more. It can break the rule on the date of making but not the one on validity.
             auto& futuro = Item(n).Prod.rastro.New();
             futuro.dFab = kEmissao.addDays(1);
             futuro.dVal = kEmissao.addDays(100);
             // Made ten days before issue and expired one day before it was made, so here the date
             // of making is fine and the validity is not. The two lines follow the order of the
             // batches, not that of the rule numbers.
             auto& vencido = Item(n).Prod.rastro.New();
             vencido.dFab = kEmissao.addDays(-10);
             vencido.dVal = kEmissao.addDays(-11);
         },
         {"877-Rejeição: Data de fabricação maior que a data de processamento [nItem: 1]",
          "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: 1]"}},
        {"873 medicine without batch", 55,
         [](TNFe& n, TNFeValidarRegras&) { Item(n).Prod.med.New().cProdANVISA = QStringLiteral("1234567890123"); },
         {"873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade [nItem: 1]"}},
        {"873 passes an internet sale", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The medicine has no batch, exactly as in the 873 row above. The kind of sale is the
             // one difference that lets it pass.
             Item(n).Prod.med.New().cProdANVISA = QStringLiteral("1234567890123");
             n.Ide.indPres = pcInternet;
         },
         {}},
        {"873 passes a listed CFOP", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The same medicine without a batch; this time the CFOP exempts it, and the presence
             // mark is left as it was.
             Item(n).Prod.med.New().cProdANVISA = QStringLiteral("1234567890123");
             Item(n).Prod.CFOP = QStringLiteral("6118");
         },
         {}},
    };
    for (const CasoRegra& c : casos) Conferir(c);
}

// Each total of the document must equal the sum of its items with a tolerance of 0.001. The table
// runs through the totals one at a time, and the rows after it cover the rules that need more than
// one changed field.
TEST(Regras, TotalChecks) {
    using Campo = Currency TICMSTot::*;
    struct Total {
        const char* nome;
        // A pointer to member, so one loop can shift any field of the totals without a lambda per
        // row.
        Campo campo;
        // Null marks a total that an NFC-e may carry without being compared, and the document has
        // to pass with both differences.
        const char* linha;  // none: the model does not compare it
        int modelo;
    };
    const Total totais[] = {
        {"531", &TICMSTot::vBC, "531-Rejeição: Total da BC ICMS difere do somatório dos itens", 55},
        {"532", &TICMSTot::vICMS, "532-Rejeição: Total do ICMS difere do somatório dos itens", 55},
        {"795", &TICMSTot::vICMSDeson, "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens", 55},
        {"533", &TICMSTot::vBCST, "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens", 65},
        {"534", &TICMSTot::vST, "534-Rejeição: Total do ICMS-ST difere do somatório dos itens", 55},
        {"564", &TICMSTot::vProd, "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens", 55},
        {"535", &TICMSTot::vFrete, "535-Rejeição: Total do Frete difere do somatório dos itens", 55},
        {"536", &TICMSTot::vSeg, "536-Rejeição: Total do Seguro difere do somatório dos itens", 55},
        {"537", &TICMSTot::vDesc, "537-Rejeição: Total do Desconto difere do somatório dos itens", 65},
        {"601", &TICMSTot::vII, "601-Rejeição: Total do II difere do somatório dos itens", 55},
        {"538", &TICMSTot::vIPI, "538-Rejeição: Total do IPI difere do somatório dos itens", 55},
        {"602", &TICMSTot::vPIS, "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS", 55},
        {"603", &TICMSTot::vCOFINS, "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS", 55},
        {"604", &TICMSTot::vOutro, "604-Rejeição: Total do vOutro difere do somatório dos itens", 55},
        {"861", &TICMSTot::vFCP, "861-Rejeição: Total do FCP difere do somatório dos itens", 65},
        {"862", &TICMSTot::vFCPST, "862-Rejeição: Total do FCP ST difere do somatório dos itens", 55},
        {"862 not for NFC-e", &TICMSTot::vFCPST, nullptr, 65},
        {"859", &TICMSTot::vFCPSTRet,
         "859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos itens", 55},
        {"859 not for NFC-e", &TICMSTot::vFCPSTRet, nullptr, 65},
        {"863", &TICMSTot::vIPIDevol, "863-Rejeição: Total do IPI devolvido difere do somatório dos itens", 55},
        {"863 not for NFC-e", &TICMSTot::vIPIDevol, nullptr, 65},
        {"685", &TICMSTot::vTotTrib, "685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens",
         65},
    };
    for (const Total& t : totais) {
        // The two amounts sit on either side of the tolerance: 0.001 is still accepted, and
        // 0.0011, one step of 0.0001 more, is not.
        for (const char* diferenca : {"0.001", "0.0011"}) {
            SCOPED_TRACE(std::string(t.nome) + " by " + diferenca);
            TRegras r(t.modelo);
            // The shift touches the total and leaves the items alone. It is also too small to
            // bring in 610, which accepts a difference of 0.009 in the document total, so one line
            // at most can appear.
            r.nfe.Total.ICMSTot.*t.campo += C(diferenca);
            // QLatin1String compares the characters; a plain == on the two pointers would compare
            // addresses. The test on linha comes first and also keeps a null line from reaching
            // Relatorio.
            const bool fora = t.linha && QLatin1String(diferenca) == QLatin1String("0.0011");
            EXPECT_EQ(r.regras.Validar(kAgora), !fora);
            EXPECT_EQ(r.regras.Erros(), fora ? Relatorio({t.linha}) : QString());
        }
    }

    // For 608 and 609 the document has no services, so the items sum to zero and a total of 1
    // differs. In 610 the limit lies between 0.009, which passes, and 0.01. The row on relieved
    // ICMS sets 2.00 in item and total alike, which keeps 795 quiet, and leaves vNF undiminished,
    // a form that 610 also accepts.
    const CasoRegra casos[] = {
        {"608 PIS of services", 55, [](TNFe& n, TNFeValidarRegras&) { n.Total.ISSQNtot.vPIS = C("1"); },
         {"608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN"}},
        {"609 COFINS of services", 55, [](TNFe& n, TNFeValidarRegras&) { n.Total.ISSQNtot.vCOFINS = C("1"); },
         {"609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN"}},
        {"772 interstate to the own state", 55,
         [](TNFe& n, TNFeValidarRegras&) { n.Dest.EnderDest.UF = n.Entrega.UF = QStringLiteral("SP"); },
         {"772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente"}},
        {"772 passes fuel consumed in another state", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // Identical to the 772 row before it, except that the fuel is consumed in another
             // state. That explains an interstate operation whose recipient is in the issuer's own
             // state.
             n.Dest.EnderDest.UF = n.Entrega.UF = QStringLiteral("SP");
             Item(n).Prod.comb.UFcons = QStringLiteral("RJ");
         },
         {}},
        {"610 total of the document", 55, [](TNFe& n, TNFeValidarRegras&) { n.Total.ICMSTot.vNF += C("0.01"); },
         {"610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."}},
        {"610 passes 0.009", 55, [](TNFe& n, TNFeValidarRegras&) { n.Total.ICMSTot.vNF += C("0.009"); }, {}},
        {"610 passes the total without the relieved ICMS", 55,
         [](TNFe& n, TNFeValidarRegras&) { Item(n).Imposto.ICMS.vICMSDeson = n.Total.ICMSTot.vICMSDeson = C("2.00"); },
         {}},
        {"610 passes an import", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The document total is off by 10, a thousand times the difference that 610 reports
             // in a normal sale. The import code is what makes it pass.
             Item(n).Prod.CFOP = QStringLiteral("3102");
             n.Total.ICMSTot.vNF += C("10");
         },
         {}},
        {"610 leaves ST out of a direct billing", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The ST of 30 is put in both item and total, and so is its base of 200, to satisfy
             // 533 and 534. vNF is not raised by 30, which is right for a direct billing, where
             // 610 leaves the ST out of the sum.
             Item(n).Prod.veicProd.tpOP = toFaturamentoDireto;
             Item(n).Imposto.ICMS.vICMSST = n.Total.ICMSTot.vST = C("30");
             Item(n).Imposto.ICMS.vBCST = n.Total.ICMSTot.vBCST = C("200");
         },
         {}},
        {"531 on a document without items", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // With no items every sum is zero, so the totals are reset and the payment is set to
             // zero to go with them. The one cent put back into vBC must still be noticed: the
             // totals are compared even when there is nothing to loop over.
             n.Det.Clear();
             n.Total.ICMSTot = TICMSTot();
             n.pag[0].vPag = Currency();
             n.Total.ICMSTot.vBC = C("0.01");
         },
         {"531-Rejeição: Total da BC ICMS difere do somatório dos itens"}},
    };
    for (const CasoRegra& c : casos) Conferir(c);
}

// How payments, change and document total fit together, first in layout 4.00 and at the end in
// 3.10. The NFC-e is held to the amounts; the row with 50 paid shows that an NF-e is not.
TEST(Regras, PaymentChecks) {
    // Brings the document to a total of 90 and a payment of 100, so the right change is 10. The
    // item and vProd move along with vNF, otherwise 564 or 610 would join the payment lines. The
    // rows call it through a reference, which is valid because they are used up inside this test.
    const auto noventa = [](TNFe& n) {
        Item(n).Prod.vProd = n.Total.ICMSTot.vProd = n.Total.ICMSTot.vNF = C("90");
        n.pag[0].vPag = C("100");
    };
    const CasoRegra casos[] = {
        {"866 and 869 pass the right change", 65,
         [&](TNFe& n, TNFeValidarRegras&) {
             // 100 paid less 90 due is 10, the change given in the next line. Leaving it out gives
             // 866, and 5 in its place gives 869.
             noventa(n);
             n.pag.vTroco = C("10");
         },
         {}},
        {"866 no change", 65, [&](TNFe& n, TNFeValidarRegras&) { noventa(n); },
         {"866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota"}},
        {"869 wrong change", 65,
         [&](TNFe& n, TNFeValidarRegras&) {
             noventa(n);
             n.pag.vTroco = C("5");
         },
         {"869-Rejeição: Valor do troco incorreto"}},
        {"865 paid less", 65, [](TNFe& n, TNFeValidarRegras&) { n.pag[0].vPag = C("50"); },
         {"865-Rejeição: Total dos pagamentos menor que o total da nota"}},
        {"865 not for NF-e", 55, [](TNFe& n, TNFeValidarRegras&) { n.pag[0].vPag = C("50"); }, {}},
        {"899 once for two payments without payment", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // Two payments are marked as none and both are wrong, yet the report has a single
             // line. The amounts of 29.95 add up to 59.90, the total of the document, so neither
             // 865 nor 866 has a reason to appear.
             n.pag[0].tPag = fpSemPagamento;
             n.pag.New() = n.pag[0];
             n.pag[0].vPag = n.pag[1].vPag = C("29.95");
         },
         {"899-Rejeição: Informado incorretamente o campo meio de pagamento"}},
        {"871 once per payment of a return", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // Unlike 899, this rule writes one line for each payment that is not marked as none,
             // and with two payments the same text is expected twice. 89.50 + 100 keeps the sum at
             // 189.50, and the reference keeps 321 away.
             n.Ide.finNFe = fnDevolucao;
             Referencia(n);
             n.pag[0].vPag = C("89.50");
             n.pag.New().vPag = C("100");
         },
         {"871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento",
          "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento"}},
        {"767 sum of an NFC-e of 3.10", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // In layout 3.10 there is no change to subtract, so the payments must equal the
             // total. 100 gives 767, while the same overpayment in 4.00 would be 866.
             n.infNFe.Versao = 3.1;
             n.pag[0].vPag = C("100");
         },
         {"767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal"}},
    };
    for (const CasoRegra& c : casos) Conferir(c);
}

// Rules that apply to the NF-e alone, or that need its interstate recipient. Most rows on the
// recipient change several fields, because the destination mark, the state, the municipality code
// and the kind of contributor are checked against each other.
TEST(Regras, ChecksOfModel55) {
    // Adds one instalment to the billing. An empty number and a null QDateTime stand for missing
    // data, which is what 857, 894 and 867 look for.
    const auto duplicata = [](TNFe& n, const char* nDup, QDateTime vencimento, const char* valor) {
        auto& d = n.Cobr.Dup.New();
        d.nDup = U(nDup);
        d.dVenc = vencimento;
        d.vDup = C(valor);
    };
    const CasoRegra casos[] = {
        {"321 return without reference", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             n.Ide.finNFe = fnDevolucao;
             // A return must be marked as having no payment, otherwise 871 would stand beside the
             // missing reference.
             n.pag[0].tPag = fpSemPagamento;
         },
         {"321-Rejeição: NF-e devolução não possui NF referenciada"}},
        {"321 passes a reference in the item", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             n.Ide.finNFe = fnDevolucao;
             n.pag[0].tPag = fpSemPagamento;
             // The list of references in the header stays empty. A key in an item is enough to
             // satisfy 321.
             Item(n).DFeReferenciado.chaveAcesso = QStringLiteral("35240511222333000181550010000000411202405108");
         },
         {}},
        {"504 exit far ahead", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.dSaiEnt = kAgora.addDays(31); },
         {"504-Rejeição: Data de Entrada/Saída posterior ao permitido"}},
        {"505 and 506 exit long before", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.dSaiEnt = kAgora.addDays(-31); },
         {"505-Rejeição: Data de Entrada/Saída anterior ao permitido",
          "506-Rejeição: Data de Saída menor que a Data de Emissão"}},
        {"506 exit before issue", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.dSaiEnt = kEmissao.addSecs(-1); },
         {"506-Rejeição: Data de Saída menor que a Data de Emissão"}},
        {"710 consumer receipt format", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.tpImp = tiNFCe; },
         {"710-Rejeição: NF-e com formato de DANFE inválido"}},
        {"711 offline contingency", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             n.Ide.tpEmis = teOffLine;
             // Offline emission is a contingency too and needs its justification; without it 557
             // would be added.
             n.Ide.xJust = QStringLiteral("SEM INTERNET NO SALAO");
         },
         {"711-Rejeição: NF-e com contingência off-line"}},
        {"254 complement without reference", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.finNFe = fnComplementar; },
         {"254-Rejeição: NF-e complementar não possui NF referenciada"}},
        {"255 complement with two references", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             n.Ide.finNFe = fnComplementar;
             // Called twice with the same key. The rule counts the references, and one is the most
             // a complement may have.
             Referencia(n);
             Referencia(n);
         },
         {"255-Rejeição: NF-e complementar possui mais de uma NF referenciada"}},
        {"269 complement of another issuer, once", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // Both kinds of paper reference inside the one entry name somebody other than the
             // issuer. The report still gets a single line, and with exactly one entry 254 and 255
             // are silent.
             n.Ide.finNFe = fnComplementar;
             TNFrefCollectionItem& r = n.Ide.NFref.New();
             r.RefNF.CNPJ = QString::fromLatin1(kCNPJDestinatario);
             r.RefNFP.CNPJCPF = QString::fromLatin1(kCPFConsumidor);
         },
         {"269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada"}},
        {"678 paper invoice of another state", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The issuer of the paper invoice is the right one, so 269 passes. What remains is
             // the state: 33 in the reference against the 35 of the issuer.
             n.Ide.finNFe = fnComplementar;
             TNFrefCollectionItem& r = n.Ide.NFref.New();
             r.RefNF.CNPJ = QString::fromLatin1(kCNPJEmitente);
             r.RefNF.nNF = 10;
             r.RefNF.cUF = 33;
         },
         {"678-Rejeição: NF referenciada com UF diferente da NF-e complementar"}},
        {"794 home delivery mark", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.indPres = pcEntregaDomicilio; },
         {"794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio"}},
        {"237 recipient CPF", 55, [](TNFe& n, TNFeValidarRegras&) { n.Dest.CNPJCPF = QStringLiteral("12345678900"); },
         {"237-Rejeição: CPF do destinatário inválido"}},
        {"721 interstate without document", 55, [](TNFe& n, TNFeValidarRegras&) { n.Dest.CNPJCPF.clear(); },
         {"721-Rejeição: Operação interestadual deve informar CNPJ ou CPF"}},
        {"723 foreigner inside the state not final", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The buyer is placed in SP and present at the sale, so the operation is truly
             // internal and 773 does not apply. The mark for the final consumer is not touched,
             // and that is what the foreign document turns into an error.
             n.Ide.idDest = doInterna;
             n.Ide.indPres = pcPresencial;
             n.Dest.EnderDest.UF = QStringLiteral("SP");
             n.Dest.idEstrangeiro = QStringLiteral("AR123");
         },
         {"723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final"}},
        {"724 recipient without name", 55, [](TNFe& n, TNFeValidarRegras&) { n.Dest.xNome = QStringLiteral(" "); },
         {"724-Rejeição: NF-e sem o nome do destinatário"}},
        {"726 recipient without address", 55, [](TNFe& n, TNFeValidarRegras&) { n.Dest.EnderDest.xLgr.clear(); },
         {"726-Rejeição: NF-e sem a informação de endereço do destinatário"}},
        {"509 recipient abroad without 9999999", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // Everything fits a sale abroad except the municipality code, which keeps its value
             // inside the country. State EX avoids 727, and a recipient who does not contribute
             // avoids 790.
             n.Ide.idDest = doExterior;
             n.Dest.EnderDest.UF = QStringLiteral("EX");
             n.Dest.indIEDest = inNaoContribuinte;
         },
         {"509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior"}},
        {"727 abroad to a state", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // Here the state stays a Brazilian one. The municipality code is not 9999999 either,
             // but 509 is not expected: it asks for that code only when the state is EX.
             n.Ide.idDest = doExterior;
             n.Dest.indIEDest = inNaoContribuinte;
         },
         {"727-Rejeição: Operação com Exterior e UF diferente de EX"}},
        {"771 interstate abroad", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // 9999999 goes with the foreign state and keeps 509 quiet, so the contradiction with
             // the interstate mark is left. The small letters must be recognised as EX here too.
             n.Dest.EnderDest.UF = QStringLiteral("ex");
             n.Dest.EnderDest.cMun = 9999999;
         },
         {"771-Rejeição: Operação Interestadual e UF de destino com EX"}},
        {"773 internal to another state not present", 55, [](TNFe& n, TNFeValidarRegras&) { n.Ide.idDest = doInterna; },
         {"773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial"}},
        {"790 abroad to a contributor", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // State and municipality are both right for a sale abroad. Only the kind of recipient
             // is wrong.
             n.Ide.idDest = doExterior;
             n.Dest.EnderDest.UF = QStringLiteral("EX");
             n.Dest.EnderDest.cMun = 9999999;
             n.Dest.indIEDest = inContribuinte;
         },
         {"790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS"}},
        {"769 NF-e without payments", 55, [](TNFe& n, TNFeValidarRegras&) { n.pag.Clear(); },
         {"769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento"}},
        {"768 skips 864, 868 and billing in 3.10", 55,
         [&](TNFe& n, TNFeValidarRegras&) {
             // The lines below would be several errors in layout 4.00: a sale outside the premises
             // without a reference (864), a vehicle plate in an interstate sale (868), and an
             // instalment without number that is due the day before issue (857 and 894). In 3.10
             // these rules do not run, and the payment group alone is reported.
             n.infNFe.Versao = 3.1;
             n.Ide.indPres = pcPresencialForaEstabelecimento;
             n.Transp.veicTransp.placa = QStringLiteral("ABC1D23");
             duplicata(n, "", kEmissao.addDays(-1), "1");
         },
         {"768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento"}},
        {"864 present outside without reference", 55,
         [](TNFe& n, TNFeValidarRegras&) { n.Ide.indPres = pcPresencialForaEstabelecimento; },
         {"864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
          "referenciada"}},
        {"868 vehicle and trailer interstate, once", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // The vehicle and the trailer are each enough for 868, and together they must still
             // give one line.
             n.Transp.veicTransp.placa = QStringLiteral("ABC1D23");
             n.Transp.Reboque.New().placa = QStringLiteral("XYZ9A88");
         },
         {"868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados"}},
        {"895 discount above the original", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // 10 less 20 is -10, so the net amount is arithmetically right and 902 passes. The
             // discount above the original value is then the only finding.
             n.Cobr.Fat.vOrig = C("10");
             n.Cobr.Fat.vDesc = C("20");
             n.Cobr.Fat.vLiq = C("-10");
         },
         {"895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura"}},
        {"902 net not original less discount", 55,
         [](TNFe& n, TNFeValidarRegras&) {
             // No discount is given, so the net amount should be 100 and not 90.
             n.Cobr.Fat.vOrig = C("100");
             n.Cobr.Fat.vLiq = C("90");
         },
         {"902-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto"}},
        {"857, 894 and 867 per instalment, 851 after them", 55,
         [&](TNFe& n, TNFeValidarRegras&) {
             // The first instalment lacks a number (857). The second lacks a due date, which
             // counts both as earlier than the issue (894) and as earlier than the instalment
             // before it (867). The sum of 90 + 90 = 180 against 189.50 is judged once, after the
             // loop, and so 851 closes the report.
             n.Cobr.Fat.vOrig = n.Cobr.Fat.vLiq = C("189.50");
             duplicata(n, "", kEmissao.addDays(30), "90");
             duplicata(n, "002", QDateTime(), "90");
         },
         {"857-Rejeição: Número da parcela inválido ou não informado",
          "894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão",
          "867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela "
          "anterior",
          "851-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura"}},
        {"867 once for instalments of 10, 20 and 15 June", 55,
         [&](TNFe& n, TNFeValidarRegras&) {
             // Each date is compared with the one just before it: 20 June is after 10 June, and 15
             // June is before 20 June, which makes one line. The amounts add up to 189.50, so 851
             // does not appear. QTime() gives midnight, so in the next row the instalment is due
             // earlier in the day than the issue, and it must pass because the day decides.
             duplicata(n, "001", QDateTime(QDate(2024, 6, 10), QTime()), "60");
             duplicata(n, "002", QDateTime(QDate(2024, 6, 20), QTime()), "60");
             duplicata(n, "003", QDateTime(QDate(2024, 6, 15), QTime()), "69.50");
         },
         {"867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela "
          "anterior"}},
        {"894 passes an instalment due the day of issue", 55,
         [&](TNFe& n, TNFeValidarRegras&) { duplicata(n, "001", QDateTime(kEmissao.date(), QTime()), "189.50"); }, {}},
    };
    for (const CasoRegra& c : casos) Conferir(c);
}

// Rules for the consumer receipt, most of them about data that it must not carry. Where several
// fields belong to one forbidden group, the row fills two of them and expects one line, so the
// report counts the group and not its fields.
TEST(Regras, ChecksOfModel65) {
    const CasoRegra casos[] = {
        {"789 contributor recipient", 65, [](TNFe& n, TNFeValidarRegras&) { n.Dest.indIEDest = inContribuinte; },
         {"789-Rejeição: NFC-e para destinatário contribuinte de ICMS"}},
        {"704 issued late", 65, [](TNFe& n, TNFeValidarRegras&) { n.Ide.dEmi = kAgora.addSecs(-11 * 60); },
         {"704-Rejeição: NFC-e com Data-Hora de emissão atrasada"}},
        {"704 passes offline emission", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // The same eleven minutes as in the row before. Offline receipts are sent when the
             // connection is back, so the delay is accepted; the justification is there to satisfy
             // 557.
             n.Ide.dEmi = kAgora.addSecs(-11 * 60);
             n.Ide.tpEmis = teOffLine;
             n.Ide.xJust = QStringLiteral("SEM INTERNET NO SALAO");
         },
         {}},
        {"705 exit date", 65, [](TNFe& n, TNFeValidarRegras&) { n.Ide.dSaiEnt = kEmissao; },
         {"705-Rejeição: NFC-e com data de entrada/saída"}},
        {"706 entry", 65, [](TNFe& n, TNFeValidarRegras&) { n.Ide.tpNF = tnEntrada; },
         {"706-Rejeição: NFC-e para operação de entrada"}},
        {"707 interstate", 65, [](TNFe& n, TNFeValidarRegras&) { n.Ide.idDest = doInterestadual; },
         {"707-NFC-e para operação interestadual ou com o exterior"}},
        {"709 portrait format", 65, [](TNFe& n, TNFeValidarRegras&) { n.Ide.tpImp = tiRetrato; },
         {"709-Rejeição: NFC-e com formato de DANFE inválido"}},
        {"709 passes the electronic message", 65, [](TNFe& n, TNFeValidarRegras&) { n.Ide.tpImp = tiMsgEletronica; }, {}},
        {"782 and 570 SCAN", 65, [](TNFe& n, TNFeValidarRegras&) { n.Ide.tpEmis = teSCAN; },
         {"782-Rejeição: NFC-e não é autorizada pelo SCAN",
          "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC"}},
        {"783 SVC", 65,
         [](TNFe& n, TNFeValidarRegras& r) {
             // The service is set to the same type as the document, which keeps 570 and 713 out.
             // In the SCAN row the service stays normal, and 570 is expected there next to 782.
             n.Ide.tpEmis = teSVCRS;
             r.tpEmis = 7;
         },
         {"783-Rejeição: NFC-e não é autorizada pela SVC"}},
        {"715 purpose", 65, [](TNFe& n, TNFeValidarRegras&) { n.Ide.finNFe = fnAjuste; },
         {"715-Rejeição: Rejeição: NFC-e com finalidade inválida"}},
        {"716 not final consumer", 65, [](TNFe& n, TNFeValidarRegras&) { n.Ide.indFinal = cfNao; },
         {"716-Rejeição: NFC-e em operação não destinada a consumidor final"}},
        {"717 not present", 65, [](TNFe& n, TNFeValidarRegras&) { n.Ide.indPres = pcTeleatendimento; },
         {"717-Rejeição: NFC-e em operação não presencial"}},
        {"785, 787, 786, 753 and 754 pass a proper home delivery", 65,
         [](TNFe& n, TNFeValidarRegras&) { EntregaEmCasa(n); }, {}},
        {"785 only for the listed states", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // A state that does not exist also breaks the comparison with both municipalities and
             // the check of the IE, which explains the three lines. 226 is not among them, since
             // it goes by the municipality code, and that still begins with 35.
             EntregaEmCasa(n);
             n.Emit.EnderEmit.UF = QStringLiteral("xx");
         },
         {"271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente",
          "273-Rejeição: Código Município do Emitente: difere da UF do emitente", "209-Rejeição: IE do emitente inválida "}},
        {"785 state refusing home delivery", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // The letter case is the only difference from the row before. In capitals the state
             // is among those refusing home delivery, and 785 comes first in the report, ahead of
             // the three lines caused by the unknown state.
             EntregaEmCasa(n);
             n.Emit.EnderEmit.UF = QStringLiteral("XX");
         },
         {"785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF",
          "271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente",
          "273-Rejeição: Código Município do Emitente: difere da UF do emitente", "209-Rejeição: IE do emitente inválida "}},
        {"708 reference", 65, [](TNFe& n, TNFeValidarRegras&) { Referencia(n); },
         {"708-Rejeição: NFC-e não pode referenciar documento fiscal"}},
        {"718 ST registration", 65, [](TNFe& n, TNFeValidarRegras&) { n.Emit.IEST = QStringLiteral("123"); },
         {"718-Rejeição: NFC-e não deve informar IE de Substituto Tributário"}},
        {"787 home delivery without address", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             EntregaEmCasa(n);
             // A single blank has to count as no street at all.
             n.Dest.EnderDest.xLgr = QStringLiteral(" ");
         },
         {"787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário"}},
        {"786 home delivery without carrier name, once", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             EntregaEmCasa(n);
             // The name and the document of the carrier are both removed, and one line covers
             // them. The freight mode and the address remain as a home delivery needs them.
             n.Transp.Transporta.xNome.clear();
             n.Transp.Transporta.CNPJCPF.clear();
         },
         {"786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador"}},
        {"729 recipient IE", 65, [](TNFe& n, TNFeValidarRegras&) { n.Dest.IE = QStringLiteral("123"); },
         {"729-Rejeição: NFC-e com informação da IE do destinatário"}},
        {"730 SUFRAMA", 65, [](TNFe& n, TNFeValidarRegras&) { n.Dest.ISUF = QStringLiteral("123"); },
         {"730-Rejeição: NFC-e com Inscrição Suframa"}},
        {"753 freight", 65, [](TNFe& n, TNFeValidarRegras&) { n.Transp.modFrete = mfContaTerceiros; },
         {"753-Rejeição: NFC-e com Frete"}},
        {"754 carrier, once", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // Name and state both belong to the carrier group. The sale is not a home delivery,
             // so the presence of either is already too much.
             n.Transp.Transporta.xNome = QStringLiteral("MOTOBOY");
             n.Transp.Transporta.UF = QStringLiteral("SP");
         },
         {"754-Rejeição: NFC-e com dados do Transportador"}},
        {"755 retention, once", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // A value and a municipality of the same retention group, to see that the rule stops
             // at one line.
             n.Transp.retTransp.vServ = C("1");
             n.Transp.retTransp.cMunFG = 3550308;
         },
         {"755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte"}},
        {"756 vehicle", 65, [](TNFe& n, TNFeValidarRegras&) { n.Transp.veicTransp.RNTC = QStringLiteral("1"); },
         {"756-Rejeição: NFC-e com dados do veículo de Transporte"}},
        {"757 trailer", 65, [](TNFe& n, TNFeValidarRegras&) { n.Transp.Reboque.New(); },
         {"757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte"}},
        {"758 wagon", 65, [](TNFe& n, TNFeValidarRegras&) { n.Transp.vagao = QStringLiteral("V1"); },
         {"758-Rejeição: NFC-e com dados do Vagão de Transporte"}},
        {"759 ferry", 65, [](TNFe& n, TNFeValidarRegras&) { n.Transp.balsa = QStringLiteral("B1"); },
         {"759-Rejeição: NFC-e com dados da Balsa de Transporte"}},
        {"760 billing, once", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // The invoice and an instalment are separate parts of the billing, and the rule
             // reports them together.
             n.Cobr.Fat.nFat = QStringLiteral("1");
             n.Cobr.Dup.New().nDup = QStringLiteral("001");
         },
         {"760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)"}},
        {"769 and 865 NFC-e without payments", 65, [](TNFe& n, TNFeValidarRegras&) { n.pag.Clear(); },
         {"769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento",
          "865-Rejeição: Total dos pagamentos menor que o total da nota"}},
        {"762 purchase", 65, [](TNFe& n, TNFeValidarRegras&) { n.compra.xCont = QStringLiteral("C1"); },
         {"762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)"}},
        {"763 sugar cane, once", 65,
         [](TNFe& n, TNFeValidarRegras&) {
             // A field of the group and an entry in its list of deductions, again for a single
             // line.
             n.cana.safra = QStringLiteral("2024");
             n.cana.deduc.New();
         },
         {"763-Rejeição: NFC-e com dados de aquisição de Cana"}},
    };
    for (const CasoRegra& c : casos) Conferir(c);
}

// Three checks that do not fit the table form: the last accepted instant of the date rules, the
// precision of the sums, and the state that a validator keeps between two runs.
TEST(Regras, BoundariesAndRepeatedRuns) {
    // 228 at exactly 30 days and a millisecond past; 703 at 5 minutes and past; 704 at 10 minutes.
    struct Limite {
        int modelo;
        QDateTime dEmi;
        // Null means that the limit itself still passes. The line belongs to the instant one
        // millisecond beyond it.
        const char* linha;
    };
    // The pairs differ by a single millisecond, so a comparison cut to whole seconds or days would
    // fail here. For example, 600 seconds of age pass in an NFC-e and 600.001 seconds give 704.
    const Limite limites[] = {
        {55, kAgora.addDays(-30), nullptr},
        {55, kAgora.addDays(-30).addMSecs(-1), "228-Rejeição: Data de Emissão muito atrasada"},
        {55, kAgora.addSecs(300), nullptr},
        {55, kAgora.addSecs(300).addMSecs(1), "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"},
        {65, kAgora.addSecs(-600), nullptr},
        {65, kAgora.addSecs(-600).addMSecs(-1), "704-Rejeição: NFC-e com Data-Hora de emissão atrasada"},
    };
    for (const Limite& l : limites) {
        // The format shows milliseconds; without them both rows of a pair would have the same name
        // when one fails.
        SCOPED_TRACE(l.dEmi.toString(Qt::ISODateWithMs).toStdString());
        TRegras t(l.modelo);
        t.nfe.Ide.dEmi = l.dEmi;
        t.regras.Validar(kAgora);
        EXPECT_EQ(t.regras.Erros(), l.linha ? Relatorio({l.linha}) : QString());
    }

    // Two ICMS values of half a cent sum exactly to one cent.
    TRegras meio(55);
    TNFe& n = meio.nfe;
    for (int i = 0; i < 2; ++i) {
        TDetCollectionItem& d = n.Det.New();
        // A full copy of the first item, so product value, PIS and COFINS come along and their
        // totals have to be three times as large further down.
        d = n.Det[0];
        // The copy also brought the number of the first item. Count gives 2 and then 3.
        d.Prod.nItem = n.Det.Count();
        d.Imposto.ICMS.CST = cst90;
        d.Imposto.ICMS.vBC = C("0.0417");
        // 0.005 + 0.005 must add 0.01 to the total. Rounding each item to cents first would give
        // 0.00 or 0.02, ten times the tolerance away, and 532 would report.
        d.Imposto.ICMS.vICMS = C("0.005");
    }
    // Read after the loop, when all three items have the same product value.
    const Currency vProd = n.Det[0].Prod.vProd * 3;
    // Product total, document total and payment get the same value, so that 564 and 610 both
    // balance and the payment fits the new total.
    n.Total.ICMSTot.vProd = n.Total.ICMSTot.vNF = n.pag[0].vPag = vProd;
    // Added and not assigned, because the total already holds the base of the first item; 0.0834
    // is twice 0.0417. The ICMS in the next line works the same way.
    n.Total.ICMSTot.vBC += C("0.0834");
    n.Total.ICMSTot.vICMS += C("0.01");
    n.Total.ICMSTot.vPIS = n.Det[0].Imposto.PIS.vPIS * 3;
    n.Total.ICMSTot.vCOFINS = n.Det[0].Imposto.COFINS.vCOFINS * 3;
    EXPECT_TRUE(meio.regras.Validar(kAgora)) << meio.regras.Erros().toStdString();

    // A second run starts over and the document is never changed.
    TRegras duas(65);
    // A fault that gives exactly one line, so a line left over from an earlier run would be easy
    // to see.
    duas.nfe.Ide.tpNF = tnEntrada;
    TNFeXmlWriter antes(duas.nfe);
    antes.GerarXml();
    // Kept as text before the first validation, as the measure of whether the validator has
    // altered anything that is written to the XML.
    const QString xmlAntes = antes.Document().Xml();
    EXPECT_FALSE(duas.regras.Validar(kAgora));
    // The repetition is intended. If Validar added to the old report, the comparison below would
    // find the line or the heading twice.
    EXPECT_FALSE(duas.regras.Validar(kAgora));
    EXPECT_EQ(duas.regras.Erros(), Relatorio({"706-Rejeição: NFC-e para operação de entrada"}));
    // Written once more from the document that has by now been validated twice; the text must be
    // the same to the last character.
    antes.GerarXml();
    EXPECT_EQ(antes.Document().Xml(), xmlAntes);
    // With the fault corrected, the same validator must return true and drop its old report, so
    // one object can be used again after a failure.
    duas.nfe.Ide.tpNF = tnSaida;
    EXPECT_TRUE(duas.regras.Validar(kAgora));
    EXPECT_TRUE(duas.regras.Erros().isEmpty());
}

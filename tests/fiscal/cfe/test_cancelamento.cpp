// The cancellation: its application form by layout version, the full form with its blanks
// between attributes and the sizes of its dates and signatures, the reading of a signed
// cancellation (its own date and time, the sale's, UTF-8 names) and its file name.
#include "support_cfe.h"

#include "fiscal/cfe/pcnCFeCancR.h"
#include "fiscal/cfe/pcnCFeCancW.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// Skipping empty parts makes an empty text give an empty list, not a list with one empty name.
QStringList L(const char* nomes) { return QString::fromLatin1(nomes).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace

TEST(CancelamentoCFe, TheApplicationFormNamesTheKeyAndWhoAsks) {
    TCFeCanc c;
    PreencherCancelamento(c, 0.08);
    c.Dest.CNPJCPF = QString::fromLatin1(kCPFConsumidor);
    const QByteArray xml = c.GerarXML(true);
    // Comparing the raw start also fixes the attributes: the application form carries chCanc
    // alone, with neither versao nor Id.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe chCanc=\"CFe" + Chave().toLatin1() +
                               "\"><ide><CNPJ>16716114000172</CNPJ>"));
    EXPECT_EQ(c.XMLOriginal(), xml);
    TXml x(xml);
    ASSERT_TRUE(x.Valido()) << x.Erro().toStdString();
    EXPECT_EQ(x.Filhos("/CFeCanc/infCFe"), L("ide emit dest total"));
    EXPECT_EQ(x.Filhos("//ide"), L("CNPJ signAC numeroCaixa"));
    // The check on infCFe above has shown that emit, dest and total exist, so these empty lists
    // mean empty groups. The buyer's document set on the request is therefore left out at 0.08.
    EXPECT_EQ(x.Filhos("//emit"), QStringList());
    EXPECT_EQ(x.Filhos("//dest"), QStringList());
    EXPECT_EQ(x.Filhos("//total"), QStringList());
    // A separate run through the writer, since GerarXML hands back the text but not the alerts.
    EXPECT_TRUE(EscreverCancelamento(c, true).alertas.isEmpty());

    // Before layout 0.07 the buyer's document went with the request.
    c.infCFe.versao = 0.06;
    // Same request with only the version lowered; the 11-digit document now appears, under the CPF
    // tag.
    TXml antigo(c.GerarXML(true));
    EXPECT_EQ(antigo.Filhos("//dest"), L("CPF"));
}

TEST(CancelamentoCFe, TheFullFormSeparatesItsAttributesByTwoBlanks) {
    TCFeCanc c;
    PreencherCancelamento(c);
    PreencherCancelamentoDispositivo(c);
    Assinar(c.signature);
    const TEscritaCFe e = EscreverCancelamento(c, false);
    EXPECT_TRUE(e.alertas.isEmpty()) << e.alertas.join(QLatin1Char('\n')).toStdString();
    // Checked on the text itself because a parser discards the spacing between attributes. The
    // prefix is cut from the ID and added again, which shows that it is written exactly once.
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<infCFe versao=\"0.08\"  Id=\"") + QStringLiteral("CFe") +
                               c.infCFe.ID.mid(3) + QStringLiteral("\"  chCanc=\"CFe") + Chave() + QStringLiteral("\"><dEmi>")));
    TXml x(e.xml);
    ASSERT_TRUE(x.Valido()) << x.Erro().toStdString();
    EXPECT_EQ(x.Filhos("/CFeCanc"), L("infCFe Signature"));
    EXPECT_EQ(x.Filhos("/CFeCanc/infCFe"), L("dEmi hEmi ide emit dest total"));
    EXPECT_EQ(x.Texto("/CFeCanc/infCFe/dEmi"), QStringLiteral("20240510"));
    // The cancellation's own time, 14:20:05; the sale's 14:03:27 belongs inside ide.
    EXPECT_EQ(x.Texto("/CFeCanc/infCFe/hEmi"), QStringLiteral("142005"));
    EXPECT_EQ(x.Filhos("//ide"), L("cUF cNF mod nserieSAT nCFe dEmi hEmi cDV CNPJ signAC assinaturaQRCODE numeroCaixa"));
    EXPECT_EQ(x.Texto("//ide/cNF"), QStringLiteral("456789"));
    EXPECT_EQ(x.Filhos("//emit"), L("CNPJ xNome xFant enderEmit IE"));
    EXPECT_EQ(x.Filhos("//enderEmit"), L("xLgr nro xBairro xMun CEP"));
    EXPECT_EQ(x.Texto("//total/vCFe"), QStringLiteral("10.00"));
    // The signature's elements are in a namespace and TXPath registers no prefix, hence
    // local-name(). The reference points to the complete ID, prefix included.
    EXPECT_EQ(x.Texto("//*[local-name()='Reference']/@URI"), QStringLiteral("#") + c.infCFe.ID);
}

TEST(CancelamentoCFe, ObservationsOnlyInTheFullFormAndTheGroupOnlyWithThem) {
    TCFeCanc c;
    PreencherCancelamento(c);
    PreencherCancelamentoDispositivo(c);
    EXPECT_FALSE(TXml(c.GerarXML(false)).Existe("//infAdic"));
    c.InfAdic.obsFisco.New() = {QStringLiteral("xCampo"), QStringLiteral("texto")};
    // With an observation present, the application form writes the group but leaves it empty; the
    // content appears only in the full form.
    EXPECT_TRUE(c.GerarXML(true).contains("<total></total><infAdic></infAdic></infCFe>"));
    TXml x(c.GerarXML(false));
    EXPECT_EQ(x.Filhos("//infAdic"), L("obsFisco"));
    EXPECT_EQ(x.Texto("//infAdic/obsFisco/@xCampo"), QStringLiteral("xCampo"));
    // Ten more after the first make eleven, one above the limit, and their missing field name
    // raises the second alert.
    for (int i = 0; i < 10; ++i) c.InfAdic.obsFisco.New() = {QString(), QStringLiteral("texto")};
    const TEscritaCFe e = EscreverCancelamento(c, false);
    EXPECT_TRUE(e.alertas.contains(U("Z03|obsFisco|Número de ocorrências maior que o máximo permitido - Máximo 10")));
    EXPECT_TRUE(e.alertas.contains(U("Z04|xCampo|Nenhum valor informado")));
}

TEST(CancelamentoCFe, ReadingASignedCancellationFillsBothDatesAndKeepsUtf8Names) {
    TCFeCanc origem;
    PreencherCancelamento(origem);
    PreencherCancelamentoDispositivo(origem);
    Assinar(origem.signature);
    QByteArray resposta = origem.GerarXML(false);
    // Changing the written bytes puts multi-byte letters and an escaped ampersand in front of the
    // reader, which must return them as plain characters.
    resposta.replace("PIZZARIA BELLA NAPOLI LTDA", "PIZZARIA S\xC3\x83O JO\xC3\x83O &amp; CIA");

    TCFeCanc c;
    // A leftover value that the reading has to replace.
    c.Emit.xFant = QStringLiteral("SOBRA DE ANTES");
    c.SetXMLString(resposta);
    // Reading removes the CFe prefix from the cancellation's ID but leaves it on chCanc.
    EXPECT_EQ(c.infCFe.ID, origem.infCFe.ID.mid(3));
    EXPECT_EQ(c.infCFe.chCanc, QStringLiteral("CFe") + Chave());
    EXPECT_DOUBLE_EQ(c.infCFe.versao, 0.08);
    EXPECT_EQ(c.infCFe.dEmi().date(), QDate(2024, 5, 10));
    // Both coupons share the date, so it is the times, 14:20:05 here and 14:03:27 in ide, that
    // would reveal a mix-up between the two groups.
    EXPECT_EQ(c.infCFe.hEmi().time(), QTime(14, 20, 5));
    EXPECT_EQ(c.ide.dEmi().date(), QDate(2024, 5, 10));
    EXPECT_EQ(c.ide.hEmi().time(), QTime(14, 3, 27));
    EXPECT_EQ(c.ide.nCFe, 123);
    EXPECT_EQ(c.ide.assinaturaQRCODE, AssinaturaQRCode());
    EXPECT_EQ(c.Emit.xNome, U("PIZZARIA SÃO JOÃO & CIA"));
    EXPECT_EQ(c.Emit.xFant, QStringLiteral("BELLA NAPOLI"));
    EXPECT_EQ(c.Emit.EnderEmit.CEP, 1310100);
    EXPECT_EQ(c.Total.vCFe, C("10.00"));
    EXPECT_EQ(c.signature.SignatureValue, QStringLiteral("c2lnbmF0dXJlIGRvIFNBVA=="));
    // The document gives back exactly the text it read, escaped ampersand included.
    EXPECT_EQ(c.AsXMLString(), resposta);

    TCFeCancW w(c);
    // The file name uses the bare 44-digit key followed by the suffix.
    EXPECT_EQ(w.ObterNomeArquivo(), origem.infCFe.ID.mid(3) + QStringLiteral("-can-cfe.xml"));
}

TEST(CancelamentoCFe, ReadingAlwaysStartsFromAClearedDocument) {
    TCFeCanc origem;
    PreencherCancelamento(origem);
    const QByteArray app = origem.GerarXML(true);
    TCFeCanc c;
    // Fills the target with device data that the application form does not contain, so whatever
    // survives the reading would show up in the checks below.
    PreencherCancelamentoDispositivo(c);
    c.InfAdic.obsFisco.New().xCampo = QStringLiteral("velha");
    c.SetXMLString(app);
    EXPECT_EQ(c.infCFe.chCanc, QStringLiteral("CFe") + Chave());
    EXPECT_EQ(c.ide.numeroCaixa, 1);
    EXPECT_TRUE(c.Emit.xNome.isEmpty());
    EXPECT_EQ(c.InfAdic.obsFisco.Count(), 0);
    // The application form has no versao attribute, so the 0 can only come from clearing, not from
    // the text.
    EXPECT_DOUBLE_EQ(c.infCFe.versao, 0);
    EXPECT_EQ(c.XMLOriginal(), app);
}

TEST(CancelamentoCFe, ClearKeepsOnlyTheCancellationsOwnDateTime) {
    TCFeCanc c;
    PreencherCancelamento(c);
    PreencherCancelamentoDispositivo(c);
    c.Dest.CNPJCPF = QStringLiteral("1");
    c.InfAdic.obsFisco.New();
    // Run for its side effect: it stores the written text, without which the later check that
    // XMLOriginal() is empty would prove nothing.
    c.GerarXML(true);
    // Ends one sale but not the installation: software house, register number and emitter stay,
    // while coupon number, date, buyer, total, observations and stored text go.
    c.ClearSessao();
    EXPECT_EQ(c.ide.CNPJ, QString::fromLatin1(kCNPJSoftwareHouse));
    EXPECT_EQ(c.ide.numeroCaixa, 1);
    EXPECT_EQ(c.ide.nCFe, 0);
    EXPECT_FALSE(c.ide.DataInformada());
    EXPECT_TRUE(c.Dest.CNPJCPF.isEmpty());
    EXPECT_TRUE(c.Total.vCFe.IsZero());
    EXPECT_EQ(c.InfAdic.obsFisco.Count(), 0);
    EXPECT_TRUE(c.XMLOriginal().isEmpty());
    EXPECT_EQ(c.Emit.xNome, QStringLiteral("PIZZARIA BELLA NAPOLI LTDA"));
    // Clear() also removes what ClearSessao() had kept.
    c.Clear();
    EXPECT_TRUE(c.ide.CNPJ.isEmpty());
    EXPECT_TRUE(c.Emit.xNome.isEmpty());
    EXPECT_TRUE(c.infCFe.chCanc.isEmpty());
    // Unlike the sale's date in ide, which ClearSessao() left unset, the cancellation's own date
    // and time still count as informed after Clear().
    EXPECT_TRUE(c.infCFe.DataInformada());

    TLoteCFeCancCollection lote;
    // New() returns a reference to the added cancellation, so it can be filled in place.
    lote.New().infCFe.chCanc = QStringLiteral("x");
    EXPECT_EQ(lote.Count(), 1);
}

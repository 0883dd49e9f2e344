// The SAT receipt base: a new layout's options, the link to the SAT engine, what the entry
// points set, the consumers' app message, the PDF folder and the QR text, checked against
// the text the device's own answer gives for the documents it issued.
#include "DocumentosSAT.h"

#include "fiscal/cfe/pcnCFe.h"
#include "fiscal/cfe/pcnCFeCanc.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/cfe/uZOReSATExtrato.h"
#include "fiscal/layouts/uZOReSATExtratoFortes.h"
#include "support/MensagemErro.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::test::sat;

namespace {

// The base's entry points as they are, and the stream they keep.
class TExtratoBase : public TZOReSATExtratoClass {
public:
    // Opens the base's stream pointer to the tests, so they can see which device an entry point
    // kept.
    QIODevice* Stream() const { return FStream; }
};

// Raised when a needed document is not passed and no engine is linked that could supply it;
// compared as the whole text.
const QString kSemSAT = QStringLiteral("Componente ZOReSAT não atribuído");

}  // namespace

// Pins the defaults a caller gets without setting anything. The document pointers start null and
// are filled by the entry points. The report layout is checked for its own measures as well.
TEST(ExtratoSAT, ANewLayoutAndAReportLayoutStartAsTheStationExpects) {
    TExtratoBase l;
    EXPECT_EQ(l.LayOut(), TZOReSATExtratoLayOut::lCompleto);
    EXPECT_TRUE(l.FormularioContinuo());
    EXPECT_TRUE(l.ImprimeQRCode);
    EXPECT_TRUE(l.ImprimeMsgOlhoNoImposto);
    EXPECT_TRUE(l.ImprimeCPFNaoInformado);
    EXPECT_TRUE(l.ImprimeEmUmaLinha);
    EXPECT_TRUE(l.ImprimeDescAcrescItem);
    EXPECT_FALSE(l.ImprimeCodigoEan);
    EXPECT_TRUE(l.ImprimeQRCodeLateral);
    EXPECT_TRUE(l.ImprimeLogoLateral);
    EXPECT_EQ(l.Filtro, TZOReSATExtratoFiltro::fiNenhum);
    EXPECT_TRUE(l.MsgAppQRCode.isEmpty());
    EXPECT_TRUE(l.PictureLogo().isEmpty());
    EXPECT_EQ(l.CFe(), nullptr);
    EXPECT_EQ(l.CFeCanc(), nullptr);
    EXPECT_EQ(l.NumCopias(), 1);

    TZOReSATExtratoFortes r;
    EXPECT_EQ(r.LarguraBobina, 302);
    EXPECT_EQ(r.EspacoFinal, 0);
    EXPECT_DOUBLE_EQ(r.MargemInferior(), 4.0);
    EXPECT_DOUBLE_EQ(r.MargemSuperior(), 2.0);
    EXPECT_DOUBLE_EQ(r.MargemEsquerda(), 2.0);
    EXPECT_DOUBLE_EQ(r.MargemDireita(), 2.0);
    EXPECT_EQ(r.LogoWidth, 77);
    EXPECT_EQ(r.LogoHeigth, 50);
    EXPECT_TRUE(r.LogoCenter);
    EXPECT_TRUE(r.LogoAutoSize);
    EXPECT_FALSE(r.LogoStretch);
    EXPECT_TRUE(r.LogoVisible);
    EXPECT_TRUE(r.FormularioContinuo());
}

TEST(ExtratoSAT, TheQRTextHasFiveFieldsWithAPointAndTwoDecimals) {
    struct Caso {
        double valor;
        const char* consumidor;
        const char* esperado;
    };
    const QDateTime momento(QDate(2026, 12, 19), QTime(14, 5, 9));
    // The rows cover an unidentified consumer, whose field stays empty between two bars; blanks
    // around a consumer number, which are cut off; a large value, which gets no thousands
    // separator; and 0.005, which rounds up to 0.01.
    const Caso casos[] = {
        {12.5, "12345678909", "35261211222333000181590009000040190000011234561|20261219140509|12.50|12345678909|QRS=="},
        {1000, "", "35261211222333000181590009000040190000011234561|20261219140509|1000.00||QRS=="},
        {1234567.891, " 04252011000110 ", "35261211222333000181590009000040190000011234561|20261219140509|1234567.89|04252011000110|QRS=="},
        {0.005, "", "35261211222333000181590009000040190000011234561|20261219140509|0.01||QRS=="},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(TZOReSATExtratoClass::CalcularConteudoQRCode(QStringLiteral("35261211222333000181590009000040190000011234561"),
                                                               momento, c.valor, QString::fromLatin1(c.consumidor),
                                                               QStringLiteral("QRS==")),
                  QString::fromLatin1(c.esperado));
    }
}

// Goes through the XML: each issued document is parsed afresh and its QR text rebuilt from the
// fields, so a loss in reading shows here as well as one in building.
TEST(ExtratoSAT, TheQRTextOfEachIssuedDocumentIsTheOneTheDeviceAnswered) {
    for (const TDocumentoSAT& d : Documentos()) {
        SCOPED_TRACE(d.nome);
        CFe::TCFe cfe;
        cfe.SetXMLString(d.venda);
        // Without this an empty expected text could match an empty result and prove nothing.
        ASSERT_FALSE(d.qrVenda.isEmpty());
        EXPECT_EQ(TZOReSATExtratoClass::ConteudoQRCode(cfe), d.qrVenda);
        if (d.cancelamento.isEmpty()) continue;
        CFeCanc::TCFeCanc canc;
        canc.SetXMLString(d.cancelamento);
        EXPECT_EQ(TZOReSATExtratoClass::ConteudoQRCode(canc), d.qrCancelamento);
    }
    // Without a consumer the fourth field is empty.
    CFe::TCFe semConsumidor;
    semConsumidor.SetXMLString(Documento(TCasoSAT::CombustivelSemConsumidor).venda);
    EXPECT_TRUE(TZOReSATExtratoClass::ConteudoQRCode(semConsumidor).contains(QStringLiteral("||")));
    // The clock of the device: 14:05:09 ends the date field.
    CFe::TCFe venda;
    venda.SetXMLString(Documento(TCasoSAT::HomologacaoConsumidor).venda);
    EXPECT_EQ(TZOReSATExtratoClass::ConteudoQRCode(venda).section(QLatin1Char('|'), 1, 1), QStringLiteral("20261219140509"));
}

// The message is chosen as a side effect of ImprimirExtrato, from the document's cUF, and a
// message already set wins: the last row has cUF 35 like the first but keeps its own text.
TEST(ExtratoSAT, TheAppMessageFollowsTheStateUnlessOneWasSet) {
    struct Caso {
        int cUF;
        const char* inicial;
        const char* esperado;
    };
    const Caso casos[] = {
        {35, "", "Consulte o QR Code pelo aplicativo  \"De olho na nota\", disponível na AppStore (Apple) e PlayStore (Android)"},
        {33, "", "Consulte o QR Code pelo aplicativo  \"Sua Nota Tem Valor\", disponível na AppStore (Apple) e PlayStore (Android)"},
        {23, "", "Consulte o QR Code pelo aplicativo  \"Sua Nota Tem Valor\", disponível na AppStore (Apple) e PlayStore (Android)"},
        {35, "Baixe o app da loja", "Baixe o app da loja"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        // A new layout for each row, because the print writes MsgAppQRCode; on a shared one the
        // first row's message would count as already set for the second.
        TExtratoBase l;
        l.MsgAppQRCode = QString::fromUtf8(c.inicial);
        CFe::TCFe cfe;
        cfe.ide.cUF = c.cUF;
        l.ImprimirExtrato(&cfe);
        EXPECT_EQ(l.MsgAppQRCode, QString::fromUtf8(c.esperado));
    }
}

// The added separator follows the kind found in the folder, a backslash for C:\docs and a slash
// for /var/zunfo/pdf. Outer blanks are cut, a separator at the end is not doubled, and an empty
// folder gives a bare SAT.
TEST(ExtratoSAT, ThePdfFolderGetsItsSATSubfolder) {
    struct Caso {
        const char* pasta;
        const char* esperado;
    };
    const Caso casos[] = {
        {"C:\\docs", "C:\\docs\\SAT"}, {"C:\\docs\\", "C:\\docs\\SAT"}, {"", "SAT"},
        {"  /var/zunfo/pdf ", "/var/zunfo/pdf/SAT"}, {"/var/zunfo/pdf/", "/var/zunfo/pdf/SAT"},
    };
    TExtratoBase l;
    for (const Caso& c : casos) EXPECT_EQ(l.MontarPathPDF(QString::fromLatin1(c.pasta)), QString::fromLatin1(c.esperado)) << c.pasta;
    // Through the layout's PDF folder, when the separate folders are asked for.
    l.SetPathPDF(QStringLiteral("/tmp/recibos"));
    l.SetUsaSeparadorPathPDF(true);
    // PathPDF ends with a separator, ready for a file name, while MontarPathPDF above returns the
    // folder without one.
    EXPECT_EQ(l.PathPDF(), QStringLiteral("/tmp/recibos/SAT/"));
}

TEST(ExtratoSAT, TheLinkToTheEngineIsTwoWayAndRefusesOtherComponents) {
    TZOReSAT sat;
    auto l = std::make_unique<TExtratoBase>();
    l->SetZOReSAT(&sat);
    EXPECT_EQ(sat.Extrato(), l.get());
    TZOReComponent outro;
    // The type is checked before the old link is given up, so the layout stays with its engine
    // after the refusal.
    EXPECT_EQ(MensagemDe([&] { l->SetZOReSAT(&outro); }), QStringLiteral("ZOReSATExtrato.SAT deve ser do tipo TZOReSAT"));
    EXPECT_EQ(l->ZOReSAT(), &sat) << "a refused component changes nothing";
    EXPECT_EQ(sat.Extrato(), l.get());

    // The engine's side links back; another layout takes the engine from the first.
    TExtratoBase segundo;
    sat.SetExtrato(&segundo);
    EXPECT_EQ(segundo.ZOReSAT(), &sat);
    EXPECT_EQ(l->ZOReSAT(), nullptr);
    // The takeover works from the layout's side too: linking the first again must clear the
    // second's pointer, or two layouts would claim one engine.
    l->SetZOReSAT(&sat);
    EXPECT_EQ(segundo.ZOReSAT(), nullptr);
    l.reset();
    EXPECT_EQ(sat.Extrato(), nullptr) << "a freed layout unlinks itself";

    // Now the other order of destruction: the engine goes first, and the layout must not keep a
    // pointer to it.
    auto engine = std::make_unique<TZOReSAT>();
    TExtratoBase terceiro;
    terceiro.SetZOReSAT(engine.get());
    engine.reset();
    EXPECT_EQ(terceiro.ZOReSAT(), nullptr) << "a freed engine is forgotten";
}

TEST(ExtratoSAT, EntryPointsSetTheDocumentsTheVariantAndTheStream) {
    TExtratoBase l;
    // No document and no engine: refused, nothing changed.
    EXPECT_EQ(MensagemDe([&] { l.ImprimirExtrato(); }), kSemSAT);
    EXPECT_EQ(MensagemDe([&] { l.ImprimirExtratoCancelamento(); }), kSemSAT);
    QBuffer stream;
    EXPECT_EQ(MensagemDe([&] { l.ImprimirExtratoResumido(stream); }), kSemSAT);
    EXPECT_EQ(l.CFe(), nullptr);
    EXPECT_EQ(l.Stream(), nullptr);
    EXPECT_EQ(l.LayOut(), TZOReSATExtratoLayOut::lCompleto);

    CFe::TCFe dado;
    CFeCanc::TCFeCanc cancelado;
    // A document passed in is used without an engine and kept by address, not copied, so it must
    // outlive the layout's use of it.
    l.ImprimirExtratoResumido(&dado);
    EXPECT_EQ(l.CFe(), &dado);
    EXPECT_EQ(l.LayOut(), TZOReSATExtratoLayOut::lResumido);
    // A cancellation with the sale given and no cancellation still needs the engine's.
    EXPECT_EQ(MensagemDe([&] { l.ImprimirExtratoCancelamento(&dado); }), kSemSAT);
    EXPECT_EQ(l.LayOut(), TZOReSATExtratoLayOut::lResumido) << "a failing step leaves the state";
    // With both documents given no engine is needed; the variant, the cancellation and the stream
    // are set together.
    l.ImprimirExtratoCancelamento(stream, &dado, &cancelado);
    EXPECT_EQ(l.LayOut(), TZOReSATExtratoLayOut::lCancelamento);
    EXPECT_EQ(l.CFeCanc(), &cancelado);
    EXPECT_EQ(l.Stream(), &stream);

    // Null documents are the engine's own.
    TZOReSAT sat;
    l.SetZOReSAT(&sat);
    // Null documents fall back to the engine's own; the addresses from earlier steps must be
    // replaced, which shows that a kept document is not reused.
    l.ImprimirExtratoCancelamento();
    EXPECT_EQ(l.CFe(), &sat.CFe());
    EXPECT_EQ(l.CFeCanc(), &sat.CFeCanc());
    l.ImprimirExtrato(stream);
    EXPECT_EQ(l.LayOut(), TZOReSATExtratoLayOut::lCompleto);
    EXPECT_EQ(l.CFe(), &sat.CFe());
}

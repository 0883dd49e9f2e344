// The SAT receipt in print tags: the sale, short and cancellation receipts of the documents the
// tests' SAT simulator issued, printed through the SAT engine on printers of 42, 48 and 64
// condensed columns with and without page mode, each kept as its tag text (compared with the
// golden text) and as the bytes a loopback network printer received, which the printing
// tests' ESC/POS decoder reads back to the receipt's lines, bar codes and QR codes.
#include "DocumentosSAT.h"
#include "EscPosDecoder.h"
#include "ReciboTeste.h"

#include "fiscal/cfe/pcnCFe.h"
#include "fiscal/cfe/pcnCFeCanc.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/layouts/uZOReSATExtratoESCPOS.h"
#include "printing/uZORePosPrinter.h"
#include "support/ImpressoraTcpFalsa.h"
#include "support/MensagemErro.h"
#include "support_sat.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::test::sat;

namespace {

void Gravar(const QString& nome, const QByteArray& bytes) { recibos::Gravar(SaidaSAT(), nome, bytes); }

QString Golden(const QString& nome) { return recibos::Golden(QStringLiteral("sat/") + nome); }

struct TConfig {
    const char* nome;
    TZORePosPrinterModelo modelo;
    int colunas;  // normal font
    escpos::Dialeto dialeto = escpos::Dialeto::EscPos;
};

// Epson has page mode and Code 128 C; Custom has Code 128 C and no page mode; Bematech has
// neither.
const TConfig kConfigs[] = {
    {"42col", TZORePosPrinterModelo::ppEscPosEpson, 32},   {"42col_sem_mp", TZORePosPrinterModelo::ppCustomPos, 32},
    {"48col", TZORePosPrinterModelo::ppEscPosEpson, 36},   {"48col_sem_mp", TZORePosPrinterModelo::ppCustomPos, 36},
    {"64col", TZORePosPrinterModelo::ppEscPosEpson, 48},   {"64col_sem_mp", TZORePosPrinterModelo::ppCustomPos, 48},
    {"48col_bematech", TZORePosPrinterModelo::ppEscBematech, 36, escpos::Dialeto::EscBema},
};

// A station's receipt set-up: the driver on a loopback printer, the layout linked to an engine.
struct TEstacao {
    ImpressoraTcpFalsa impressora;
    TZORePosPrinter pos;
    TZOReSAT sat;
    TZOReSATExtratoESCPOS layout;
    qsizetype lidos = 0;

    explicit TEstacao(const TConfig& c) {
        pos.SetModelo(c.modelo);
        pos.SetPorta(impressora.TextoPorta());
        pos.SetColunasFonteNormal(c.colunas);
        // The logo stored in the printer, under the key codes every model here takes.
        pos.ConfigLogo().KeyCode1 = 1;
        pos.ConfigLogo().KeyCode2 = 0;
        layout.SetPosPrinter(&pos);
        layout.SetSistema(QStringLiteral("ZUNFO"));
        layout.SetSite(QStringLiteral("www.zunfo.com.br"));
        sat.SetExtrato(&layout);
    }
    // The bytes of the last print.
    QByteArray Bytes() { return recibos::NovosBytes(pos, impressora, lidos, encerradas); }
    int encerradas = 0;
};

using recibos::LinhasDoTexto;
using recibos::LinhasImpressas;

// The digits of every bar code, in order (Code 128 C carries two digits a byte).
QString DigitosDasBarras(const escpos::Leitura& l, bool subconjuntoC) {
    QString r;
    for (const escpos::Comando& c : l.comandos) {
        if (c.tipo != QLatin1String("barras")) continue;
        if (subconjuntoC)
            for (char b : c.dado) r += QStringLiteral("%1").arg(int(static_cast<unsigned char>(b)), 2, 10, QLatin1Char('0'));
        else
            r += QString::fromLatin1(c.dado);
    }
    return r;
}

QStringList QRCodes(const escpos::Leitura& l) {
    QStringList r;
    for (const escpos::Comando& c : l.comandos)
        if (c.tipo == QLatin1String("qrcode")) r << QString::fromUtf8(c.dado);
    return r;
}

// The device signs with the tests' key, made anew on each run: golden texts carry a mark.
QString SemAssinaturas(QString texto, const QStringList& qrs) {
    for (const QString& qr : qrs) texto.replace(qr.section(QLatin1Char('|'), 4), QStringLiteral("@ASSINATURA@"));
    return texto;
}

struct TImpressao {
    const char* nome;
    TZOReSATExtratoLayOut variante;
};

const TImpressao kImpressoes[] = {
    {"venda", TZOReSATExtratoLayOut::lCompleto},
    {"resumido", TZOReSATExtratoLayOut::lResumido},
    {"cancelamento", TZOReSATExtratoLayOut::lCancelamento},
};

}  // namespace

TEST(ExtratoSATEscPos, GoldenReceiptsReadBackFromThePrinterBytes) {
    for (const TConfig& c : kConfigs) {
        TEstacao e(c);
        ASSERT_TRUE(e.impressora.Escutando());
        const bool c128c = !e.pos.TagsNaoSuportadas().contains(QStringLiteral("<code128c>"));
        for (const TDocumentoSAT& d : Documentos()) {
            for (const TImpressao& p : kImpressoes) {
                if (p.variante == TZOReSATExtratoLayOut::lCancelamento && d.cancelamento.isEmpty()) continue;
                for (bool cpfNaoInformado : {true, false}) {
                    // The unidentified consumer's line is looked at on the document without one.
                    if (!cpfNaoInformado && d.caso != TCasoSAT::CombustivelSemConsumidor) continue;
                    const QString nome = QStringLiteral("%1_%2_%3%4")
                                             .arg(QLatin1String(p.nome), QLatin1String(d.nome), QLatin1String(c.nome),
                                                  cpfNaoInformado ? "" : "_sem_cpf_nao_informado");
                    SCOPED_TRACE(nome.toStdString());
                    e.layout.ImprimeCPFNaoInformado = cpfNaoInformado;
                    Carregar(e.sat, d);
                    if (p.variante == TZOReSATExtratoLayOut::lCompleto) e.sat.ImprimirExtrato();
                    else if (p.variante == TZOReSATExtratoLayOut::lResumido) e.sat.ImprimirExtratoResumido();
                    else e.sat.ImprimirExtratoCancelamento();
                    const bool cancelamento = p.variante == TZOReSATExtratoLayOut::lCancelamento;
                    const QStringList qrs = cancelamento ? QStringList{d.qrVenda, d.qrCancelamento} : QStringList{d.qrVenda};

                    const QString texto = e.layout.UltimasLinhas().join(QLatin1Char('\n'));
                    const QByteArray bytes = e.Bytes();
                    Gravar(nome + QStringLiteral(".txt"), texto.toUtf8());
                    Gravar(nome + QStringLiteral(".bin"), bytes);
                    EXPECT_EQ(SemAssinaturas(texto, qrs), Golden(nome + QStringLiteral(".txt")).trimmed());

                    const escpos::Leitura lida = escpos::Ler(bytes, c.dialeto);
                    EXPECT_TRUE(lida.erros.isEmpty()) << lida.erros.join(QLatin1Char(' ')).toStdString();
                    EXPECT_EQ(LinhasImpressas(lida), LinhasDoTexto(e.layout.UltimasLinhas()));
                    EXPECT_EQ(QRCodes(lida), qrs) << "the QR codes carry the device's QR texts";
                    const QString chaves = cancelamento ? qrs[0].section(QLatin1Char('|'), 0, 0) + qrs[1].section(QLatin1Char('|'), 0, 0)
                                                        : qrs[0].section(QLatin1Char('|'), 0, 0);
                    EXPECT_EQ(DigitosDasBarras(lida, c128c), chaves) << "the bar codes read back to the keys";
                    EXPECT_EQ(lida.Contar(QStringLiteral("corte_total")) + lida.Contar(QStringLiteral("corte_parcial")), 1)
                        << "one cut: no outside text adds one";
                }
            }
        }
    }
}

TEST(ExtratoSATEscPos, TheKeyBarCodeIsOneOrTwoByWidthAndPrinter) {
    struct Caso {
        TZORePosPrinterModelo modelo;
        int colunas;
        TAutoSimNao umaLinha;
        int barrasVenda;
        int barrasCancelamento;
        const char* tag;
    };
    const Caso casos[] = {
        {TZORePosPrinterModelo::ppCustomPos, 48, TAutoSimNao::rAuto, 1, 2, "<code128c>"},
        {TZORePosPrinterModelo::ppCustomPos, 40, TAutoSimNao::rAuto, 2, 3, "<code128c>"},
        {TZORePosPrinterModelo::ppCustomPos, 40, TAutoSimNao::rSim, 1, 2, "<code128c>"},
        {TZORePosPrinterModelo::ppCustomPos, 48, TAutoSimNao::rNao, 2, 4, "<code128c>"},
        {TZORePosPrinterModelo::ppEscDiebold, 48, TAutoSimNao::rAuto, 2, 4, "<code128>"},
        {TZORePosPrinterModelo::ppEscDiebold, 48, TAutoSimNao::rSim, 1, 2, "<code128>"},
    };
    const TDocumentoSAT& d = Documento(TCasoSAT::CombustivelSemConsumidor);
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.colunas << " " << int(c.umaLinha) << " " << c.tag);
        TEstacao e({"", c.modelo, c.colunas});
        e.layout.ImprimeChaveEmUmaLinha = c.umaLinha;
        Carregar(e.sat, d);
        auto contar = [&] { return int(e.layout.UltimasLinhas().filter(QLatin1String(c.tag)).size()); };
        e.sat.ImprimirExtrato();
        EXPECT_EQ(contar(), c.barrasVenda);
        e.sat.ImprimirExtratoCancelamento();
        // The cancellation's own key is on one line whenever Code 128 C is there, on auto.
        EXPECT_EQ(contar(), c.barrasCancelamento);
    }
}

TEST(ExtratoSATEscPos, TheTextBesideALogoOrQRCodeIsHalfTheCondensedWidthLessTwo) {
    struct Caso {
        int normal;
        int metade;
    };
    for (const Caso& c : {Caso{48, 30}, Caso{32, 19}}) {  // 64 and 42 condensed columns
        TZORePosPrinter pos;
        pos.SetModelo(TZORePosPrinterModelo::ppEscPosEpson);
        pos.SetColunasFonteNormal(c.normal);
        TZOReSATExtratoESCPOS l;
        l.SetPosPrinter(&pos);
        EXPECT_EQ(l.LarguraMetade(), c.metade);
    }
}

TEST(ExtratoSATEscPos, ItemsAdjustmentsAndNumbersAsTheReceiptPrintsThem) {
    TEstacao e(kConfigs[3]);  // 48 condensed columns, no page mode
    e.layout.ImprimeEmUmaLinha = false;
    Carregar(e.sat, Documento(TCasoSAT::ProducaoDescontoAcrescimo));
    e.sat.ImprimirExtrato();
    QStringList l = e.layout.UltimasLinhas();
    const QString t = l.join(QLatin1Char('\n'));
    // From 48 columns the second line has fixed-width quantity, unit and unit price.
    EXPECT_TRUE(l.contains(QStringLiteral("</ae><c>1               UN     X 10,00             10,00"))) << t.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("</ae><c>desconto sobre item                        -1,50")));
    EXPECT_TRUE(l.contains(QStringLiteral("</ae><c>acréscimo sobre item                       +0,75")));
    EXPECT_TRUE(l.contains(QStringLiteral("Total Bruto de Itens                       64,90")));
    EXPECT_TRUE(l.contains(QStringLiteral("Total de descontos/acréscimos sobre item   -0,75")));
    EXPECT_TRUE(l.contains(QStringLiteral("Desconto sobre subtotal                    -2,00")));
    // Production: the coupon's number with six digits, no test banner.
    EXPECT_TRUE(t.contains(QStringLiteral("EXTRATO No. <e>000003</e>")));
    EXPECT_FALSE(t.contains(QStringLiteral("T E S T E")));

    // A fuel item prints its unit price with three decimals; a broken quantity in the mask.
    Carregar(e.sat, Documento(TCasoSAT::CombustivelSemConsumidor));
    e.sat.ImprimirExtrato();
    l = e.layout.UltimasLinhas();
    EXPECT_TRUE(l.contains(QStringLiteral("</ae><c>10,50           LT     X 3,899             40,93"))) << l.join('\n').toStdString();

    // Homologation: the number is six zeros and the test banner has three lines of ">".
    Carregar(e.sat, Documento(TCasoSAT::HomologacaoConsumidor));
    e.sat.ImprimirExtrato();
    l = e.layout.UltimasLinhas();
    EXPECT_TRUE(l.join(QLatin1Char('\n')).contains(QStringLiteral("EXTRATO No. <e>000000</e>")));
    EXPECT_EQ(l.count(QString(36, QLatin1Char('>'))), 3);
    // The consumer's name came with a tag: it prints as plain text.
    EXPECT_TRUE(l.contains(QStringLiteral("Razão Social/Nome: MARIA DA SILVA (/corte)")));
    // The cancellation: the total in bold after the header, the cancelled coupon's number.
    e.sat.ImprimirExtratoCancelamento();
    l = e.layout.UltimasLinhas();
    EXPECT_TRUE(l.contains(QStringLiteral("</ae></fn><n>TOTAL R$</n> 47,75"))) << l.join('\n').toStdString();
}

TEST(ExtratoSATEscPos, FailuresComeBeforeAnythingIsPrinted) {
    TEstacao e(kConfigs[2]);
    // Through the engine without a loaded coupon: its texts, nothing sent.
    EXPECT_EQ(MensagemDe([&] { e.sat.ImprimirExtrato(); }), QStringLiteral("Nenhum CFe carregado na memória"));
    EXPECT_EQ(MensagemDe([&] { e.sat.ImprimirExtratoCancelamento(); }), QStringLiteral("Nenhum CFeCanc ou CFe carregado na memória"));
    EXPECT_TRUE(e.Bytes().isEmpty());

    // The layout alone: no document and no engine, then no driver.
    TZOReSATExtratoESCPOS solto;
    EXPECT_EQ(MensagemDe([&] { solto.ImprimirExtrato(); }), QStringLiteral("Componente ZOReSAT não atribuído"));
    CFe::TCFe cfe;
    cfe.SetXMLString(Documento(TCasoSAT::HomologacaoConsumidor).venda);
    EXPECT_EQ(MensagemDe([&] { solto.ImprimirExtrato(&cfe); }), QStringLiteral("Componente PosPrinter não associado"));
    EXPECT_TRUE(solto.UltimasLinhas().isEmpty());
    QBuffer stream;
    for (auto f : {std::function<void()>([&] { solto.ImprimirExtrato(stream, &cfe); }),
                   std::function<void()>([&] { solto.ImprimirExtratoResumido(stream, &cfe); }),
                   std::function<void()>([&] { solto.ImprimirExtratoCancelamento(stream, &cfe); })})
        EXPECT_EQ(MensagemDe(f), QStringLiteral("Este componente de impressão não da suporte a impressão em Stream"));
    EXPECT_EQ(stream.size(), 0);
}

TEST(ExtratoSATEscPos, ADamagedCouponFromTheDeviceIsRefusedAndNothingPrints) {
    testes::TSimuladorSAT sim;
    testes::TSATTeste t(sim);
    t.sat.Inicializar();
    sim.Roteiro({{QStringLiteral("cfe_truncado"), QStringLiteral("1")}});
    testes::PreencherVenda(t.sat.CFe(), 2);
    const QString erro = testes::Mensagem([&] { t.sat.EnviarDadosVenda(); });
    EXPECT_TRUE(erro.contains(QStringLiteral("CF-e recebido do SAT inválido"))) << erro.toStdString();
    EXPECT_TRUE(t.sat.CFe().infCFe.ID.isEmpty()) << "a cut CF-e is not taken as issued";

    ImpressoraTcpFalsa impressora;
    TZORePosPrinter pos;
    pos.SetModelo(TZORePosPrinterModelo::ppEscPosEpson);
    pos.SetPorta(impressora.TextoPorta());
    TZOReSATExtratoESCPOS layout;
    layout.SetPosPrinter(&pos);
    t.sat.SetExtrato(&layout);
    t.sat.CFe().Clear();
    EXPECT_EQ(MensagemDe([&] { t.sat.ImprimirExtrato(); }), QStringLiteral("Nenhum CFe carregado na memória"));
    impressora.EsperarSilencio();
    EXPECT_TRUE(impressora.Recebido().isEmpty());
}

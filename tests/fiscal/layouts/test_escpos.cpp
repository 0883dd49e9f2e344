// The NFC-e receipt in print tags: a table of documents at 40 and 48 columns, with and
// without page mode, each kept as its tag text (compared with the golden text) and as the
// bytes a loopback network printer received, which the printing tests' ESC/POS decoder reads
// back to the receipt's lines and QR payload.
#include "DocumentosNFCe.h"
#include "EscPosDecoder.h"
#include "ReciboTeste.h"

#include "fiscal/layouts/uZOReNFeDANFeESCPOS.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/webservices/uDFeRetornos.h"
#include "printing/uZORePosPrinter.h"
#include "support/ImpressoraTcpFalsa.h"
#include "support/MensagemErro.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::test::recibos;

namespace {

// Prints NFC-e documents through the ESC/POS layout onto a loopback printer and checks them twice,
// as tag text against golden files and as received bytes decoded back into lines, QR code and cut.
// A station wires driver, engine and layout together. A test loads a document into the engine,
// prints with a null argument so that the layout takes the loaded one, then reads the tag lines
// and the new bytes. The remaining tests look for single lines, options and error texts.
void Gravar(const QString& nome, const QByteArray& bytes) { recibos::Gravar(Saida(), nome, bytes); }

struct TConfig {
    const char* nome;
    int colunas;
    bool condensado;
    bool modoPagina;  // side logo and side QR code asked for
};

// Other tests pick entries by position: 2 is 48 columns, condensed and stacked, 3 is the same with
// the side forms. Inserting a row before them changes what those tests print.
const TConfig kConfigs[] = {
    {"40col", 40, true, false},
    {"40col_normal", 40, false, false},
    {"48col", 48, true, false},
    {"48col_mp", 48, true, true},
};

// A station's receipt set-up: driver on a loopback printer, layout linked to an engine.
struct TEstacao {
    ImpressoraTcpFalsa impressora;
    TZORePosPrinter pos;
    TZOReNFe nfe;
    TZOReNFeDANFeESCPOS layout;
    TEventoNFe evento;
    TRetInutNFe inut;

    // The layout is handed the addresses of sibling members, so a station is used where it was
    // built and not copied. Setting c.modoPagina asks for both side forms; whether they print also
    // depends on the printer model.
    explicit TEstacao(const TConfig& c) {
        pos.SetModelo(TZORePosPrinterModelo::ppEscPosEpson);
        pos.SetPorta(impressora.TextoPorta());
        pos.SetColunasFonteNormal(c.colunas);
        pos.ConfigQRCode().SetLarguraModulo(4);
        layout.SetPosPrinter(&pos);
        layout.SuportaCondensado = c.condensado;
        layout.ImprimeQRCodeLateral = c.modoPagina;
        layout.ImprimeLogoLateral = c.modoPagina;
        layout.ImprimeDescAcrescItem = true;
        layout.ViaConsumidor = true;
        // A single space, here and for the site, still yields a line each: the receipt then ends
        // with two centred blank lines before the cut, which TextsTheReceiptMustCarry checks.
        layout.SetSistema(QStringLiteral(" "));
        layout.SetSite(QStringLiteral(" "));
        layout.SetZOReNFe(&nfe);
        layout.EventoNFe = &evento;
        layout.InutNFe = &inut;
    }
    // Empties the engine's list before adding, so the engine holds exactly this document when a
    // print is called with null. The returned reference points into that list and is good until
    // the next call clears it.
    TNFe& Documento(TCaso caso) {
        nfe.NotasFiscais().Clear();
        TNFe& n = nfe.NotasFiscais().Add().NFe();
        Preencher(n, caso);
        return n;
    }
    // The bytes of the last print.
    QByteArray Bytes() { return recibos::NovosBytes(pos, impressora, lidos, encerradas); }
    // Read position for NovosBytes, together with lidos. Both start at zero with the station's new
    // loopback printer and are not reset between prints, which share that printer.
    int encerradas = 0;
    qsizetype lidos = 0;
};

// One print of one case: keeps the tag text and the bytes, checks them against each other.
void Conferir(TEstacao& e, const QString& nome, const QString& qrEsperado) {
    const QString texto = e.layout.UltimasLinhas().join(QLatin1Char('\n'));
    const QByteArray bytes = e.Bytes();
    // Both forms are saved before the first comparison, so a failing case leaves its text and
    // bytes for inspection.
    Gravar(nome + QStringLiteral(".txt"), texto.toUtf8());
    Gravar(nome + QStringLiteral(".bin"), bytes);
    // Only the golden side is trimmed, which drops the final newline of a file; the receipt's own
    // text must match with no blank at either end.
    EXPECT_EQ(texto, Golden(nome + QStringLiteral(".txt")).trimmed()) << nome.toStdString();
    const escpos::Leitura lida = escpos::Ler(bytes, escpos::Dialeto::EscPos);
    EXPECT_TRUE(lida.erros.isEmpty()) << lida.erros.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(LinhasImpressas(lida), LinhasDoTexto(e.layout.UltimasLinhas())) << nome.toStdString();
    // Must stop here on a wrong count, because the next line dereferences the first QR code. The
    // assertion leaves just this helper; the caller goes on with its next case.
    ASSERT_EQ(lida.Contar(QStringLiteral("qrcode")), 1) << nome.toStdString();
    EXPECT_EQ(QString::fromUtf8(lida.Primeiro(QStringLiteral("qrcode"))->dado), qrEsperado);
    // Full and partial cuts are added up, so either kind will do, but a second one from a cut tag
    // inside a document's text would raise the sum to 2.
    EXPECT_EQ(lida.Contar(QStringLiteral("corte_total")) + lida.Contar(QStringLiteral("corte_parcial")), 1)
        << "one cut: no outside text adds one";
}

}  // namespace

TEST(ReciboEscPos, GoldenReceiptsReadBackFromThePrinterBytes) {
    const TCaso casos[] = {TCaso::AutorizadaOnline, TCaso::OfflineSemProtocolo, TCaso::Homologacao,
                           TCaso::DescontoTaxaTroco, TCaso::Cartao,            TCaso::TrintaItens};
    for (const TConfig& c : kConfigs) {
        TEstacao e(c);
        ASSERT_TRUE(e.impressora.Escutando());
        for (TCaso caso : casos) {
            const QString nome = QStringLiteral("%1_%2").arg(QString::fromLatin1(Nome(caso)), QString::fromLatin1(c.nome));
            SCOPED_TRACE(nome.toStdString());
            TNFe& n = e.Documento(caso);
            e.layout.ImprimirDANFE(nullptr);
            Conferir(e, nome, n.infNFeSupl.qrCode);
        }
        // The cancellation event of an authorised document.
        TNFe& n = e.Documento(TCaso::AutorizadaOnline);
        e.evento.Evento.Clear();
        TInfEventoCollectionItem& ev = e.evento.Evento.New();
        ev.InfEvento.chNFe = Chave(TCaso::AutorizadaOnline);
        ev.InfEvento.tpEvento = teCancelamento;
        ev.InfEvento.nSeqEvento = 1;
        ev.InfEvento.versaoEvento = QStringLiteral("1.00");
        ev.InfEvento.dhEvento = QDateTime(QDate(2026, 12, 19), QTime(12, 45, 0));
        // Holds text spelled like the cut tag. Conferir's count of one cut shows that it prints as
        // words and does not reach the cutter.
        ev.InfEvento.detEvento.xJust = QStringLiteral("Cliente desistiu da compra <corte>");
        ev.RetInfEvento.tpAmb = taProducao;
        ev.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
        ev.RetInfEvento.nProt = QStringLiteral("141260000999999");
        ev.RetInfEvento.dhRegEvento = QDateTime(QDate(2026, 12, 19), QTime(12, 45, 3));
        e.layout.ImprimirEVENTO(nullptr);
        Conferir(e, QStringLiteral("cancelamento_%1").arg(QString::fromLatin1(c.nome)), n.infNFeSupl.qrCode);
    }
}

TEST(ReciboEscPos, VoidingPrintListsTheAnswer) {
    TEstacao e(kConfigs[2]);
    e.inut.cUF = 41;
    e.inut.tpAmb = taHomologacao;
    e.inut.ano = 26;
    e.inut.Modelo = 65;
    e.inut.Serie = 1;
    e.inut.nNFIni = 30;
    e.inut.nNFFin = 32;
    e.inut.cStat = 102;
    e.inut.xMotivo = QStringLiteral("Inutilização de número homologado");
    e.inut.nProt = QStringLiteral("141260000777777");
    e.inut.dhRecbto = QDateTime(QDate(2026, 12, 19), QTime(9, 5, 7));
    e.inut.xJust = QStringLiteral("Falha no sistema na emissão dos números");
    e.Documento(TCaso::AutorizadaOnline);
    e.layout.ImprimirINUTILIZACAO(nullptr);
    const QStringList l = e.layout.UltimasLinhas();
    const QString texto = l.join(QLatin1Char('\n'));
    Gravar(QStringLiteral("inutilizacao_48col.txt"), texto.toUtf8());
    const QByteArray bytes = e.Bytes();
    Gravar(QStringLiteral("inutilizacao_48col.bin"), bytes);
    EXPECT_EQ(texto, Golden(QStringLiteral("inutilizacao_48col.txt")).trimmed());
    // On a string list, contains compares whole lines, so the tags in front and the spacing are
    // checked too. Numbers 30 and 32 print as one range.
    EXPECT_TRUE(l.contains(QStringLiteral("</fn></ae>NUM. INUTILIZADA: 30 a 32")));
    EXPECT_TRUE(l.contains(QStringLiteral("</fn></ae>NÚM. PROTOCOLO:   141260000777777 19/12/2026 09:05:07")));
    EXPECT_EQ(LinhasImpressas(escpos::Ler(bytes, escpos::Dialeto::EscPos)), LinhasDoTexto(l));

    TEstacao semObjeto(kConfigs[2]);
    semObjeto.layout.InutNFe = nullptr;
    EXPECT_EQ(MensagemDe([&] { semObjeto.layout.ImprimirINUTILIZACAO(nullptr); }),
              QStringLiteral("Objeto de inutilização não atribuído."));
}

// Looks for single lines on one station. Option changes carry over to later prints, so the order
// of the steps matters and ViaConsumidor is put back after its check.
TEST(ReciboEscPos, TextsTheReceiptMustCarry) {
    TEstacao e(kConfigs[2]);  // 48 columns, condensed, stacked
    // Returns the lines by value, so a list kept in l is not altered by a later print.
    auto imprimir = [&](TCaso caso) {
        e.Documento(caso);
        e.layout.ImprimirDANFE(nullptr);
        return e.layout.UltimasLinhas();
    };
    const QString C = QStringLiteral("<c>");
    const int W = e.pos.ColunasFonteCondensada();

    // Offline without protocol: the contingency warning, the pending line filled with "=",
    // the copy text, and no protocol lines.
    QStringList l = imprimir(TCaso::OfflineSemProtocolo);
    const QString pendente = QStringLiteral(" Pendente de autorização ");
    // Centres the text in W columns with the odd column on the right. The text has 25 characters,
    // so at 64 condensed columns 39 remain: 19 signs on the left and 20 on the right.
    const QString cheio = QString((W - int(pendente.size())) / 2, QLatin1Char('=')) + pendente +
                          QString(W - int(pendente.size()) - (W - int(pendente.size())) / 2, QLatin1Char('='));
    EXPECT_TRUE(l.contains(QStringLiteral("</ce></fn><e><n>EMITIDA EM CONTINGÊNCIA</n></e>")));
    EXPECT_TRUE(l.contains(C + QStringLiteral("<n>") + cheio + QStringLiteral("</n>")));
    EXPECT_TRUE(l.join(QLatin1Char('\n')).simplified().contains(QStringLiteral("12:30:15</n> Via Consumidor")));
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("Protocolo de Autorização")));
    e.layout.ViaConsumidor = false;
    EXPECT_TRUE(imprimir(TCaso::OfflineSemProtocolo).join(QLatin1Char('\n')).simplified().contains(QStringLiteral("12:30:15</n> Via Empresa")));
    e.layout.ViaConsumidor = true;
    EXPECT_FALSE(imprimir(TCaso::AutorizadaOnline).join(QLatin1Char('\n')).contains(QStringLiteral("Via ")));

    // Test environment: the line under the title and again before the QR code.
    l = imprimir(TCaso::Homologacao);
    EXPECT_EQ(l.count(QStringLiteral("</ce><c><n>EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL</n>")), 2);

    // "Valor a Pagar R$" only with adjustments; "Valor total R$" expanded without them.
    l = imprimir(TCaso::AutorizadaOnline);
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("Valor a Pagar R$")));
    EXPECT_TRUE(l.join(QLatin1Char('\n')).contains(QStringLiteral("</ae><c><e>Valor total R$")));
    l = imprimir(TCaso::DescontoTaxaTroco);
    EXPECT_TRUE(l.join(QLatin1Char('\n')).contains(QStringLiteral("</ae><c><e>Valor a Pagar R$")));
    EXPECT_TRUE(l.join(QLatin1Char('\n')).contains(QStringLiteral("<c>Troco R$")));
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("<n>PEREIRA")))
        << "a customer's name cannot switch the bold on";

    // Two centred blank lines (Sistema and Site) before the cut.
    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(l.mid(l.size() - 3), (QStringList{QStringLiteral("</ce><c> "), QStringLiteral("</ce><c> "), QStringLiteral("</corte>")}));
    e.pos.SetCortaPapel(false);
    EXPECT_EQ(imprimir(TCaso::AutorizadaOnline).last(), QStringLiteral("</pular_linhas>"));
}

// The short receipt leaves out the items yet must leave the caller's ImprimeItens as it was, after
// success and after failure.
TEST(ReciboEscPos, ShortReceiptAndFailures) {
    TEstacao e(kConfigs[2]);
    e.Documento(TCaso::TrintaItens);
    e.layout.ImprimirDANFEResumido(nullptr);
    const QString texto = e.layout.UltimasLinhas().join(QLatin1Char('\n'));
    EXPECT_FALSE(texto.contains(QStringLiteral("REFRIGERANTE LATA"))) << "no item lines";
    EXPECT_FALSE(texto.contains(QStringLiteral("#")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Qtde. total de itens")));
    EXPECT_TRUE(e.layout.ImprimeItens);
    e.Bytes();

    // A printer that is gone: the driver's failure reaches the caller, ImprimeItens is back.
    e.impressora.Fechar();
    e.pos.SetPorta(QStringLiteral("TCP:127.0.0.1:1"));
    // Any message but the helper's text for nothing raised will do, so the test does not depend on
    // the wording of the connection error.
    EXPECT_NE(MensagemDe([&] { e.layout.ImprimirDANFEResumido(nullptr); }), QStringLiteral("(nada foi levantado)"));
    EXPECT_TRUE(e.layout.ImprimeItens);

    // A bare layout is given its parts one at a time, which fixes the order of the refusals: first
    // the driver, then the engine, then a document, then the event.
    TZOReNFeDANFeESCPOS sozinho;
    TNFe n;
    EXPECT_EQ(MensagemDe([&] { sozinho.ImprimirDANFE(&n); }), QStringLiteral("Componente PosPrinter não associado"));
    TZORePosPrinter pos;
    sozinho.SetPosPrinter(&pos);
    EXPECT_EQ(MensagemDe([&] { sozinho.ImprimirDANFE(nullptr); }), QStringLiteral("Componente ZOReNFe não atribuído"));
    TZOReNFe vazio;
    sozinho.SetZOReNFe(&vazio);
    EXPECT_EQ(MensagemDe([&] { sozinho.ImprimirEVENTO(nullptr); }),
              QStringLiteral("XML da NFe não informado, obrigatório para o modelo ESCPOS"));
    EXPECT_EQ(MensagemDe([&] { sozinho.ImprimirEVENTO(&n); }), QStringLiteral("Arquivo de Evento não informado!"));
    EXPECT_EQ(MensagemDe([&] { sozinho.ImprimirDANFEPDF(&n); }),
              QStringLiteral("ImprimirDANFEPDF não implementado em: TZOReNFeDANFeESCPOS"));
}

// Two prints of the same document with the same options; just the model differs, which shows that
// the model has the last word on the side forms.
TEST(ReciboEscPos, SideBySideFormsNeedPageModeAndWideColumns) {
    TEstacao e(kConfigs[3]);  // 48 columns, side logo and QR asked
    e.Documento(TCaso::Cartao);
    e.layout.ImprimirDANFE(nullptr);
    QString texto = e.layout.UltimasLinhas().join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("<mp><mp_direcao>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<n>NFC-e nº 000001004 Série 001\n19/12/2026 12:30:15</n>\n")))
        << "the date on a line of its own beside the QR code";
    EXPECT_TRUE(texto.contains(QStringLiteral("<c><n>Protocolo de Autorização:</n>\n141260000123456")));
    e.Bytes();

    // A model without page mode prints the stacked form even when the side forms are asked.
    e.pos.SetModelo(TZORePosPrinterModelo::ppEscBematech);
    e.layout.ImprimirDANFE(nullptr);
    texto = e.layout.UltimasLinhas().join(QLatin1Char('\n'));
    EXPECT_FALSE(texto.contains(QStringLiteral("<mp>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("NFC-e nº 000001004 Série 001 19/12/2026 12:30:15</n>")));
}

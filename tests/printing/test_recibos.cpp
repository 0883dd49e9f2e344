// One sample receipt per printer family: the driver's bytes are written to
// <build>/test-output/escpos/<brand>-recibo.bin, read back from the file by the independent
// decoder, and must come out as the same text, styles and commands.
#include "EscPosDecoder.h"
#include "PrintingSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zunfo::test {
namespace {

using escpos::Alinhamento;
using escpos::Dialeto;
using M = TZORePosPrinterModelo;
using P = TZORePosPaginaCodigo;

// The order of the lines matters: the checks below expect the text lines in this sequence, then
// barcode, QR code, cut and drawer. The barcode has 12 digits, without the check digit. The line
// break after the cut is what puts the drawer command on the following line.
const char* const kRecibo =
    "</zera>\n"
    "</ce><e><n>ZUNFO PIZZARIA</n></e>\n"
    "</ae>Pedido: 123 - Ação\n"
    "<c>Observação condensada</c>\n"
    "<s>Sublinhado</s>\n"
    "</linha_simples>\n"
    "<ad>TOTAL R$ 45,90</ad>\n"
    "</ce><ean13>789100012345</ean13>\n"
    "<qrcode>https://zunfo.example/nfce?p=123</qrcode>\n"
    "</ae>Fim\n"
    "</corte_total>\n"
    "<abre_gaveta>1</abre_gaveta>";

// One row per printer family. The flags don't configure the driver; they say how its output must
// differ, so a feature that a model lacks is checked by what appears in its place.
struct Marca {
    const char* nome;
    M modelo;
    Dialeto dialeto;
    P pagina;
    bool estilos;        // fonts and alignment commands
    bool blocos;         // alignment blocks
    bool codigos;        // barcodes and QR codes as commands (else their data prints as text)
    bool gavetaBloco;    // the drawer block is supported (else its content prints)
    bool corteGaveta;    // cut and drawer commands
    int gavetaTempo = 0; // first time the drawer command carries
    const char* corte = "corte_total";  // what the printer's reference calls the cut it gets
    bool normalCondensado = false;      // the model's reset leaves condensed print on
};

// GoogleTest finds this function through the namespace of Marca and uses it to show the parameter.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Marca& m, std::ostream* os) { *os << m.nome; }

// The last two rows are the odd ones. The epsonp2 row has no codes and no drawer block, so their
// contents print as text. The texto row has no styles or commands, yet it takes the drawer tag out
// and still aligns blocks, with spaces.
const Marca kMarcas[] = {
    {"epson", M::ppEscPosEpson, Dialeto::EscPos, P::pc850, true, true, true, true, true, 50},
    {"diebold", M::ppEscDiebold, Dialeto::EscPos, P::pc850, true, true, true, true, true, 50},
    {"custompos", M::ppCustomPos, Dialeto::EscPos, P::pc850, true, true, true, true, true, 50},
    {"star", M::ppEscPosStar, Dialeto::EscPos, P::pc850, true, true, true, true, true, 6},
    // ZJiang's full cut is GS V 1, a partial cut in the ESC/POS reference.
    {"zjiang", M::ppEscZJiang, Dialeto::EscPos, P::pc850, true, true, true, true, true, 50, "corte_parcial"},
    {"gprinter", M::ppEscGPrinter, Dialeto::EscPos, P::pc850, true, true, true, true, true, 50},
    {"datecs", M::ppEscDatecs, Dialeto::EscPos, P::pc850, true, true, true, true, true, 50},
    {"sunmi", M::ppEscSunmi, Dialeto::EscPos, P::pc850, true, true, true, true, true, 50},
    {"controlid", M::ppControlID, Dialeto::EscPos, P::pc850, true, true, true, true, true, 50},
    {"bematech", M::ppEscBematech, Dialeto::EscBema, P::pc850, true, true, true, true, true, 200},
    {"elgin", M::ppEscVox, Dialeto::Elgin, P::pc850, true, true, true, true, true, 200},
    {"daruma", M::ppEscDaruma, Dialeto::Daruma, P::pcNone, true, true, true, true, true, 0},
    {"epsonp2", M::ppEscEpsonP2, Dialeto::EscP2, P::pcNone, true, false, false, false, false, 0, "", true},
    {"texto", M::ppTexto, Dialeto::Texto, P::pcNone, false, true, false, true, false},
};

QString PastaSaida() {
    // The path starts from the test program's folder, not the working directory, so the files land
    // in the same place wherever the tests are started.
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-output/escpos");
    QDir().mkpath(pasta);
    return QDir::cleanPath(pasta);
}

class Recibos : public ::testing::TestWithParam<Marca> {};

TEST_P(Recibos, ReadBackAsTheSameTextStylesAndCommands) {
    const Marca& m = GetParam();
    Impressora imp(m.modelo);
    imp.p.SetPaginaDeCodigo(m.pagina);
    imp.p.Imprimir(QString::fromUtf8(kRecibo), false, true, true, 1);

    const QString arquivo = PastaSaida() + QStringLiteral("/%1-recibo.bin").arg(QLatin1String(m.nome));
    {
        // The block closes the file, which flushes it, before it is opened again for reading. What
        // is decoded is therefore what lies on the disk.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << arquivo.toStdString();
        f.write(imp.porta->Gravado);
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const escpos::Leitura r = escpos::Ler(f.readAll(), m.dialeto);
    // A byte sequence the decoder can't read stops the test here with the full dump, because the
    // text and styles after such a point would mean little.
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.join(QLatin1Char('\n')).toStdString() << "\n"
                                   << HexDe(imp.porta->Gravado);

    // Without a code page the accents are replaced by plain letters, so "Ação" is expected as
    // "Acao".
    const bool acentos = m.pagina == P::pc850;
    const QString total = QStringLiteral("TOTAL R$ 45,90");
    const QString url = QStringLiteral("https://zunfo.example/nfce?p=123");
    // Lines are 48 columns wide. The total has 14 characters, so a model with alignment blocks
    // gets 48 - 14 = 34 spaces in front of it; without blocks the text stands alone.
    QStringList esperado = {QStringLiteral("ZUNFO PIZZARIA"),
                            acentos ? QStringLiteral("Pedido: 123 - Ação") : QStringLiteral("Pedido: 123 - Acao"),
                            acentos ? QStringLiteral("Observação condensada") : QStringLiteral("Observacao condensada"),
                            QStringLiteral("Sublinhado"), QString(48, QLatin1Char('-')),
                            m.blocos ? QString(48 - total.size(), QLatin1Char(' ')) + total : total};
    // A model without code commands prints their data as ordinary lines, between the total and the
    // last line. In the same way an unsupported drawer block leaves its content, "1", at the very
    // end.
    if (!m.codigos) esperado << QStringLiteral("789100012345") << url;
    esperado << QStringLiteral("Fim");
    if (!m.gavetaBloco) esperado << QStringLiteral("1");
    EXPECT_EQ(r.Textos(), esperado);

    // Finds a line by how it begins, ignoring the padding that alignment adds. The pointer leads
    // into r, so it is valid only while r lives, and it is null when no line matches.
    auto linha = [&](const QString& inicio) -> const escpos::Linha* {
        for (const escpos::Linha& l : r.linhas)
            if (l.texto.trimmed().startsWith(inicio)) return &l;
        return nullptr;
    };
    const escpos::Linha* titulo = linha(QStringLiteral("ZUNFO"));
    ASSERT_NE(titulo, nullptr);
    if (m.estilos) {
        EXPECT_TRUE(titulo->EstiloEm(QStringLiteral("ZUNFO")).negrito);
        EXPECT_TRUE(titulo->EstiloEm(QStringLiteral("ZUNFO")).expandido);
        EXPECT_TRUE(linha(QStringLiteral("Observa"))->EstiloEm(QStringLiteral("Observa")).condensado);
        EXPECT_TRUE(linha(QStringLiteral("Sublinhado"))->EstiloEm(QStringLiteral("Sub")).sublinhado);
        // The reset of epsonp2 leaves condensed print on, so the order line is still condensed
        // there. The closing tag of the condensed line then switches it off, which is why the last
        // line must be entirely plain for every model in this branch.
        escpos::Estilo normal;
        normal.condensado = m.normalCondensado;
        EXPECT_EQ(linha(QStringLiteral("Pedido"))->EstiloEm(QStringLiteral("Pedido")), normal);
        EXPECT_EQ(linha(QStringLiteral("Fim"))->EstiloEm(QStringLiteral("Fim")), escpos::Estilo{})
            << "every style switched off again";
    }
    if (m.estilos && m.blocos) {
        EXPECT_EQ(titulo->alinhamento, Alinhamento::Centro);
        EXPECT_EQ(linha(QStringLiteral("Fim"))->alinhamento, Alinhamento::Esquerda);
    }

    QStringList ordem;
    // Setup commands are left out because they vary between dialects; the remaining ones must
    // match in kind, number and order.
    for (const escpos::Comando& c : r.comandos)
        if (c.tipo != QLatin1String("init") && c.tipo != QLatin1String("config")) ordem << c.tipo;
    QStringList ordemEsperada;
    if (m.codigos) ordemEsperada << QStringLiteral("barras") << QStringLiteral("qrcode");
    if (m.corteGaveta) ordemEsperada << QLatin1String(m.corte) << QStringLiteral("gaveta");
    EXPECT_EQ(ordem, ordemEsperada);

    // The list above has already settled whether the command should exist, so this block may skip
    // models without one and check just its details.
    if (const escpos::Comando* b = r.Primeiro(QStringLiteral("barras"))) {
        EXPECT_EQ(b->simbologia, QStringLiteral("EAN13"));
        // The driver must send the 12 digits as given, without a calculated thirteenth.
        EXPECT_EQ(b->dado, QByteArray("789100012345"));
    }
    if (const escpos::Comando* q = r.Primeiro(QStringLiteral("qrcode"))) {
        EXPECT_EQ(q->dado, url.toLatin1());
    }
    if (const escpos::Comando* g = r.Primeiro(QStringLiteral("gaveta"))) {
        // The command counts drawers from zero, so drawer 1 of the receipt travels as 0.
        EXPECT_EQ(g->a, 0) << "drawer 1";
        EXPECT_EQ(g->b, m.gavetaTempo);
        const escpos::Comando* corte = r.Primeiro(QLatin1String(m.corte));
        ASSERT_NE(corte, nullptr);
        EXPECT_EQ(g->linha, corte->linha + 1) << "drawer after the cut";
    }
}

// GoogleTest builds the test names from this text, so each nome must be unique and use just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(PorMarca, Recibos, ::testing::ValuesIn(kMarcas),
                         [](const ::testing::TestParamInfo<Marca>& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace zunfo::test

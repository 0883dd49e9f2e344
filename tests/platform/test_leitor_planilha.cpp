// The spreadsheet reader over workbooks written by others (Debian's python3-openpyxl and
// python3-xlwt) and by our own writer, in both formats. The files stay in
// <build>/test-output/platform.
#include "platform/uLeitorPlanilha.h"

#include "PastaPlanilhas.h"
#include "support/MensagemErro.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <functional>

using namespace zunfo;
using namespace zunfo::Planilha;
using zunfo::test::MensagemDe;
// Reads workbooks back with LerPrimeiraAba and compares the texts, one list per row, or the
// message of the error when the file has to be refused. The workbooks come from a Python script,
// from TEscritor, and from bytes patched or put together here. Tests on LeitorFormatos run once
// for xlsx and once for xls, with the extension as parameter. The crafted files mostly start from
// a workbook that is first shown to read well, and the little-endian helpers then change a chosen
// field, so that the refusal can be tied to that field.
constexpr auto Pasta = zunfo::test::PastaPlanilhas;

namespace {

// Returns void because of the ASSERT_ checks. These leave this function alone, so the caller wraps
// the call in ASSERT_NO_FATAL_FAILURE to stop as well.
void EscrevePeloPython(const QString& arquivo) {
    QFile::remove(arquivo);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(ZUNFO_TEST_SOURCE_DIR) + QStringLiteral("/escreve_planilha.py"), arquivo});
    // False when the script takes over two minutes and also when Python could not be started.
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

class LeitorFormatos : public ::testing::TestWithParam<const char*> {};

TEST_P(LeitorFormatos, PlanilhaDeOutroProgramaVoltaComOsTextosVistos) {
    const QString arquivo = Pasta() + QStringLiteral("/leitura_externa.") + QString::fromLatin1(GetParam());
    ASSERT_NO_FATAL_FAILURE(EscrevePeloPython(arquivo));
    // The locale must not change how numbers read.
    const QLocale antes;
    // With this locale a conversion that followed the default would give "5.5" where "5,5" is
    // expected. The previous default is put back right after the read, as it is shared by the
    // whole process.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QList<QStringList> linhas = LerPrimeiraAba(arquivo);
    QLocale::setDefault(antes);

    // Rows come out equally long: the last one has a value in the fifth column, so the others are
    // filled with empty texts up to five. The blank row in the middle is kept, the spaces around a
    // text are not trimmed, and an eleven-digit number is not turned into exponent form.
    const QList<QStringList> esperado = {
        {QStringLiteral("Código"), QStringLiteral("Bairro"), QStringLiteral("Taxa"), QStringLiteral("Desde"), {}},
        {QStringLiteral("1"), QStringLiteral("Centro"), QStringLiteral("5,5"), QStringLiteral("09/03/2024"), {}},
        {QStringLiteral("12345678901"), QStringLiteral("São José d'Água"), QStringLiteral("1234,25"), {}, {}},
        {{}, {}, {}, {}, {}},
        {QStringLiteral("-3"), QStringLiteral("  espaços  "), QStringLiteral("0,1"), {}, {}},
        {QStringLiteral("7"), {}, QStringLiteral("10"), {}, QStringLiteral("fora")},
    };
    EXPECT_EQ(linhas, esperado);
}

TEST_P(LeitorFormatos, ArquivoDoNossoEscritorVoltaCelulaPorCelula) {
    const QString arquivo = Pasta() + QStringLiteral("/leitura_propria.") + QString::fromLatin1(GetParam());
    {
        // The inner block ends the writer's life before the reader opens the file.
        TEscritor w(arquivo);
        w.NovaAba(QStringLiteral("Clientes"), {{QStringLiteral("Nome"), TTipoCelula::Texto},
                                               {QStringLiteral("Saldo"), TTipoCelula::Moeda},
                                               {QStringLiteral("Nascimento"), TTipoCelula::Data},
                                               {QStringLiteral("Última venda"), TTipoCelula::DataHora},
                                               {QStringLiteral("Fone"), TTipoCelula::Texto}});
        w.Linha({QStringLiteral("ANA"), -12.5, QDate(1980, 1, 31), QDateTime(QDate(2024, 12, 24), QTime(20, 15)),
                 QStringLiteral("011 98765-4321")});
        w.Linha({QStringLiteral("BETO"), {}, {}, {}, QStringLiteral("")});  // an empty text is an empty cell
        // 1 March 1900 is the first day after the 29 February 1900 that Excel's day numbers count
        // though it never existed, so a date off by one would show here. The leading zeros of
        // "00123" must survive, as the column is text.
        w.Linha({{}, 1000000.75, QDate(1900, 3, 1), {}, QStringLiteral("00123")});
        w.Salvar();
    }
    // Numbers come back without the column's format: the money cell -12.5 reads "-12,5", with no
    // currency sign or second decimal. A date with time always shows its seconds here, "20:15:00"
    // for 20:15.
    const QList<QStringList> esperado = {
        {QStringLiteral("Nome"), QStringLiteral("Saldo"), QStringLiteral("Nascimento"), QStringLiteral("Última venda"),
         QStringLiteral("Fone")},
        {QStringLiteral("ANA"), QStringLiteral("-12,5"), QStringLiteral("31/01/1980"), QStringLiteral("24/12/2024 20:15:00"),
         QStringLiteral("011 98765-4321")},
        {QStringLiteral("BETO"), {}, {}, {}, {}},
        {{}, QStringLiteral("1000000,75"), QStringLiteral("01/03/1900"), {}, QStringLiteral("00123")},
    };
    EXPECT_EQ(LerPrimeiraAba(arquivo), esperado);
}

TEST_P(LeitorFormatos, ExtensaoTrocadaAindaLe) {
    // A workbook saved under the other format's extension is read by its content.
    const char* outra = QByteArray(GetParam()) == "xlsx" ? "xls" : "xlsx";
    const QString certo = Pasta() + QStringLiteral("/extensao.") + QString::fromLatin1(GetParam());
    const QString trocado = Pasta() + QStringLiteral("/extensao_trocada.") + QString::fromLatin1(outra);
    {
        TEscritor w(certo);
        w.NovaAba(QStringLiteral("A"), {{QStringLiteral("x")}});
        w.Linha({42});
        w.Salvar();
    }
    // QFile::copy does not overwrite, so a copy left by an earlier run would make it fail.
    QFile::remove(trocado);
    ASSERT_TRUE(QFile::copy(certo, trocado));
    EXPECT_EQ(LerPrimeiraAba(trocado), (QList<QStringList>{{QStringLiteral("x")}, {QStringLiteral("42")}}));
}

INSTANTIATE_TEST_SUITE_P(Formatos, LeitorFormatos, ::testing::Values("xlsx", "xls"),
                         [](const auto& i) { return std::string(i.param); });

TEST(LeitorPlanilha, ArquivosQueNaoSaoPlanilhaDizemOMotivo) {
    const QString texto = Pasta() + QStringLiteral("/nao_planilha.xlsx");
    const QString zipQuebrado = Pasta() + QStringLiteral("/quebrada.xlsx");
    const QString cfbQuebrado = Pasta() + QStringLiteral("/quebrada.xls");
    auto grava = [](const QString& arquivo, const QByteArray& dados) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dados);
    };
    grava(texto, "Codigo;Bairro\n1;Centro\n");
    // The signature of a zip entry followed by junk: it looks like an .xlsx at its start, but
    // there is no directory to open.
    grava(zipQuebrado, QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x'));
    // The eight-byte signature of a compound file, then zeros. The error expected is that it could
    // not be read, not that it is no spreadsheet, so the signature must be recognized first.
    grava(cfbQuebrado, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'));
    const struct {
        QString arquivo;
        const char* trecho;
    } casos[] = {
        {Pasta() + QStringLiteral("/nao_existe.xlsx"), "não pôde ser aberta"},
        {texto, "não é uma planilha do Excel"},
        {zipQuebrado, "danificad"},
        {cfbQuebrado, "não pôde ser lida"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        const QString msg = MensagemDe([&] { LerPrimeiraAba(c.arquivo); });
        // Just a piece of the message is looked for, since the rest may carry the path or details.
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.trecho))) << msg.toStdString();
    }
}

TEST(LeitorPlanilha, NumerosComoUmaCelulaGeralMostra) {
    // The values cover rounding and the change to exponent form: 0.1 + 0.2 is 0.30000000000000004
    // as a double and must show "0,3", while 1e-7 shows "1E-07", with two exponent digits.
    const struct {
        double v;
        const char* texto;
    } casos[] = {{0, "0"}, {-0.5, "-0,5"}, {1234.5, "1234,5"}, {0.1 + 0.2, "0,3"}, {12345678901.0, "12345678901"},
                 {1e-7, "1E-07"}, {2.675, "2,675"}};
    for (const auto& c : casos) EXPECT_EQ(TextoNumero(c.v), QString::fromLatin1(c.texto)) << c.v;
}

}  // namespace

namespace {

QByteArray leArquivo(const QString& caminho) {
    QFile f(caminho);
    // A file that does not open gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void gravaArquivo(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

// Writes in place, low byte first: 0x0500 is stored as 00 05. The caller must pass an offset with
// two bytes left in b.
void poe16(QByteArray& b, qsizetype i, quint16 v) {
    b[i] = char(v & 0xFF);
    b[i + 1] = char(v >> 8);
}
void poe32(QByteArray& b, qsizetype i, quint32 v) {
    // Low half first: 0x00FFFFFF puts 0xFFFF at i and 0x00FF at i + 2.
    poe16(b, i, quint16(v & 0xFFFF));
    poe16(b, i + 2, quint16(v >> 16));
}
// Without the quint8 casts a signed char such as 0xF0 would be extended with ones and spoil the
// high byte.
quint16 le16(const QByteArray& b, qsizetype i) { return quint16(quint8(b[i]) | (quint8(b[i + 1]) << 8)); }
// The high half is widened before the shift; as a quint16 it would become a signed int and could
// be shifted into the sign bit.
quint32 le32(const QByteArray& b, qsizetype i) { return le16(b, i) | (quint32(le16(b, i + 2)) << 16); }

// The n-th record of a kind in the workbook stream our writer leaves whole from sector 0
// (file offset 512): the file offset of its header, -1 when there is none.
qsizetype registro(const QByteArray& xls, quint16 tipo, int n = 0) {
    // A record is a two-byte kind, a two-byte length and that many bytes of body. The loop goes on
    // while a whole four-byte header still fits.
    for (qsizetype i = 512; i + 4 <= xls.size();) {
        const quint16 t = le16(xls, i), tam = le16(xls, i + 2);
        // Kind and length both zero are taken as the filling after the stream's end; going on
        // would creep through it four bytes at a time.
        if (t == 0 && tam == 0) break;
        // n goes down on a matching kind alone, because && skips the second test otherwise: n = 1
        // passes over the first match and returns the second.
        if (t == tipo && n-- == 0) return i;
        // The length leaves out the header: a record at 512 with a 16-byte body is followed by one
        // at 532.
        i += 4 + tam;
    }
    return -1;
}

}  // namespace

// A zip entry that declares gigabytes (or holds more than an import reads) and a sheet whose
// used range would be billions of cells are refused before anything that big is made.
TEST(LeitorPlanilha, XlsxPartsAndRangesPastTheLimitsAreRefused) {
    const QString base = Pasta() + QStringLiteral("/limite_base.xlsx");
    {
        TEscritor w(base);
        w.NovaAba(QStringLiteral("A"), {{QStringLiteral("x")}});
        w.Linha({42});
        w.Salvar();
    }
    // The unchanged file must read, or the refusal of its patched copy would prove nothing.
    ASSERT_EQ(LerPrimeiraAba(base), (QList<QStringList>{{QStringLiteral("x")}, {QStringLiteral("42")}}));
    // 3,6 GB declared by the sheet's entry in the central directory.
    QByteArray declarada = leArquivo(base);
    int alteradas = 0;
    // Walks the headers of the zip's central directory by their signature. In each one the
    // uncompressed size is at offset 24, the length of the name at 28 and the name itself at 46.
    for (qsizetype i = declarada.indexOf("PK\x01\x02"); i >= 0; i = declarada.indexOf("PK\x01\x02", i + 4)) {
        const QByteArray nome = declarada.mid(i + 46, le16(declarada, i + 28));
        if (!nome.startsWith("xl/worksheets/")) continue;
        // Fits an unsigned 32-bit field, whose top is 4294967295, but not a signed one. The
        // compressed data stays as it was, so the size is a claim of the directory alone.
        poe32(declarada, i + 24, 3600000000u);
        ++alteradas;
    }
    // Exactly one sheet entry must have been patched; with none, the file would still be the
    // readable base.
    ASSERT_EQ(alteradas, 1);
    const QString arqDeclarada = Pasta() + QStringLiteral("/limite_declarada.xlsx");
    gravaArquivo(arqDeclarada, declarada);

    // Made by hand: a sheet that inflates past the limit, and two cells far apart.
    auto zip = [](const QString& arquivo, const QByteArray& aba) {
        QFile::remove(arquivo);
        int erro = 0;
        zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        ASSERT_NE(z, nullptr);
        // The parts form the chain a reader follows: the package relationships lead to the
        // workbook, and its sheet points by r1 to the relationship that names sheet1.xml.
        const std::pair<const char*, QByteArray> partes[] = {
            {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
            {"_rels/.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"r1\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
             "Target=\"xl/workbook.xml\"/></Relationships>"},
            {"xl/workbook.xml",
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"A\" "
             "sheetId=\"1\" r:id=\"r1\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"r1\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
             "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
            {"xl/worksheets/sheet1.xml", aba},
        };
        for (const auto& [nome, conteudo] : partes) {
            // The last argument, 1, hands the buffer to libzip, which releases it with free(), so
            // it has to come from malloc. It must also stay valid after this loop, as the data is
            // read when the archive is closed.
            zip_source_t* fonte = zip_source_buffer(z, std::memcpy(std::malloc(size_t(conteudo.size())), conteudo.constData(),
                                                                     size_t(conteudo.size())),
                                                    zip_uint64_t(conteudo.size()), 1);
            ASSERT_GE(zip_file_add(z, nome, fonte, ZIP_FL_OVERWRITE), 0);
        }
        // The archive is compressed and written to disk here, so a failure to write shows up at
        // this call.
        ASSERT_EQ(zip_close(z), 0);
    };
    const QByteArray inicio = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    const QString arqInflada = Pasta() + QStringLiteral("/limite_inflada.xlsx");
    // Blanks between tags are valid XML, so size is the one thing wrong with this sheet: 1024
    // bytes and the tags past the limit. A run of equal bytes deflates to a tiny fraction, which
    // keeps the file itself under 1 MB.
    ASSERT_NO_FATAL_FAILURE(zip(arqInflada, inicio + QByteArray(kLimiteParteXlsx + 1024, ' ') + "</sheetData></worksheet>"));
    EXPECT_LT(QFileInfo(arqInflada).size(), 1024 * 1024) << "a small file that inflates past the limit";
    const QString arqDistante = Pasta() + QStringLiteral("/limite_distante.xlsx");
    // The first and the last cell an .xlsx sheet can have. Two stored cells span 16384 columns by
    // 1048576 rows, over 17 billion cells if the range were filled in.
    ASSERT_NO_FATAL_FAILURE(zip(arqDistante, inicio +
                                                 "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c></row>"
                                                 "<row r=\"1048576\"><c r=\"XFD1048576\" t=\"inlineStr\"><is><t>b</t></is>"
                                                 "</c></row></sheetData></worksheet>"));

    const struct {
        QString arquivo;
        QString texto;
    } casos[] = {
        {arqDeclarada, QStringLiteral("A parte xl/worksheets/sheet1.xml da planilha passa de 64 MB, além do que uma importação lê")},
        {arqInflada, QStringLiteral("A parte xl/worksheets/sheet1.xml da planilha passa de 64 MB, além do que uma importação lê")},
        {arqDistante, QStringLiteral("A planilha %1 não pôde ser lida: mais de 2000000 células, além do que uma importação lê")
                          .arg(arqDistante)},
    };
    for (const auto& c : casos) EXPECT_EQ(MensagemDe([&] { LerPrimeiraAba(c.arquivo); }), c.texto) << c.arquivo.toStdString();
}

// A crafted .xls is refused by our checks, with its reason, before FreeXL sees it; the file
// every change starts from reads.
TEST(LeitorPlanilha, XlsDamagedOrCraftedIsRefusedBeforeTheLibraryReadsIt) {
    const QString base = Pasta() + QStringLiteral("/estrutura_base.xls");
    {
        TEscritor w(base);
        w.NovaAba(QStringLiteral("A"), {{QStringLiteral("Nome")}, {QStringLiteral("Valor"), TTipoCelula::Moeda}});
        w.Linha({QStringLiteral("ANA"), 12.5});
        w.Linha({QStringLiteral("BETO"), 7});
        w.Salvar();
    }
    const QList<QStringList> esperado{{QStringLiteral("Nome"), QStringLiteral("Valor")},
                                      {QStringLiteral("ANA"), QStringLiteral("12,5")},
                                      {QStringLiteral("BETO"), QStringLiteral("7")}};
    ASSERT_EQ(LerPrimeiraAba(base), esperado);
    const QByteArray bom = leArquivo(base);
    // The compound file's header holds the number of the first allocation table sector at 0x4C and
    // of the first directory sector at 0x30.
    const quint32 setorFat = le32(bom, 0x4C), setorDir = le32(bom, 0x30);
    // The header takes the first 512 bytes, so sector n starts at (n + 1) * 512: sector 0 at 512,
    // sector 3 at 2048.
    const qsizetype fat = (qsizetype(setorFat) + 1) * 512, dir = (qsizetype(setorDir) + 1) * 512;
    // 0x00FD is a cell that points to a shared text by its index; the last cases below patch the
    // first such cell and need it to be there.
    ASSERT_GE(registro(bom, 0x00FD), 0) << "the writer keeps texts in the shared table";

    using TAltera = std::function<void(QByteArray&)>;
    // Directory entries take 128 bytes, so dir + 128 is the second one, with its child at 0x4C and
    // its stream size at 0x78. Allocation entries take four bytes: fat + 4 * 3 is sector 3, and
    // sending it back to sector 1 closes the loop.
    const struct {
        const char* nome;
        // Inside a record, offsets count from its header, whose four bytes come before the body.
        // For a shared-text cell the row is at 4, the format at 8 and the text's index at 10.
        TAltera altera;
        const char* motivo;
    } casos[] = {
        {"FAT sector outside the file", [](QByteArray& b) { poe32(b, 0x4C, 0x7FFFFF00u); }, "tabela de setores fora do arquivo"},
        {"directory outside the file", [](QByteArray& b) { poe32(b, 0x30, 0x7FFFFF00u); }, "diretório fora do arquivo"},
        {"stream chain in a loop", [&](QByteArray& b) { poe32(b, fat + 4 * 3, 1); }, "fluxo em laço"},
        {"stream larger than the file",
         [&](QByteArray& b) { poe32(b, dir + 128 + 0x78, quint32(b.size()) * 2); }, "fluxo maior que o arquivo"},
        {"directory tree in a loop", [&](QByteArray& b) { poe32(b, dir + 128 + 0x4C, 0); }, "diretório em laço"},
        {"sector shift of another version", [](QByteArray& b) { poe16(b, 0x1E, 12); }, "cabeçalho inválido"},
        {"record longer than the stream",
         [](QByteArray& b) { poe16(b, registro(b, 0x0809) + 2, 0xFFFF); }, "registro maior que o permitido ou cortado"},
        {"sheet offset outside the stream",
         [](QByteArray& b) { poe32(b, registro(b, 0x0085) + 4, 0x00FFFFFFu); }, "aba fora do livro"},
        {"workbook older than Excel 97", [](QByteArray& b) { poe16(b, registro(b, 0x0809) + 4, 0x0500); },
         "formato anterior ao Excel 97; salve-a de novo como .xls (Excel 97-2003) ou .xlsx"},
        {"dimensions of a whole BIFF8 sheet",
         [](QByteArray& b) {
             // In the dimensions record the end row is at 8 and the end column at 14, both one
             // past the last used. 65536 * 256 gives 16777216 cells, far over the 2000000
             // accepted.
             const qsizetype d = registro(b, 0x0200);
             poe32(b, d + 8, 65536);
             poe16(b, d + 14, 256);
         },
         "mais de 2000000 células, além do que uma importação lê"},
        {"cell below the sheet's dimensions", [](QByteArray& b) { poe16(b, registro(b, 0x00FD) + 4, 60000); },
         "célula fora das dimensões da aba"},
        {"cell on a format that does not exist", [](QByteArray& b) { poe16(b, registro(b, 0x00FD) + 8, 4000); },
         "célula com um formato que não existe"},
        {"cell on a text that does not exist", [](QByteArray& b) { poe32(b, registro(b, 0x00FD) + 10, 999); },
         "célula com um texto que não existe"},
        {"shared texts more than it holds", [](QByteArray& b) { poe32(b, registro(b, 0x00FC) + 8, 0x00FFFFFFu); },
         "tabela de textos danificada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh copy for each case, so that changes do not pile up and bom stays readable.
        QByteArray b = bom;
        c.altera(b);
        // A patch that wrote the value already there would leave a good file and test nothing.
        ASSERT_NE(b, bom);
        const QString arquivo = Pasta() + QStringLiteral("/estrutura_alterada.xls");
        gravaArquivo(arquivo, b);
        EXPECT_EQ(MensagemDe([&] { LerPrimeiraAba(arquivo); }).toStdString(),
                  (QStringLiteral("A planilha %1 não pôde ser lida: ").arg(arquivo) + QString::fromUtf8(c.motivo)).toStdString());
    }
    // Past the size an import reads, refused before its structure is looked at.
    const QString grande = Pasta() + QStringLiteral("/estrutura_grande.xls");
    // A good workbook with the whole limit added in zeros, so it goes over by its own size. The
    // message must speak of size and not of structure.
    gravaArquivo(grande, bom + QByteArray(kLimiteArquivoXls, '\0'));
    EXPECT_EQ(MensagemDe([&] { LerPrimeiraAba(grande); }),
              QStringLiteral("A planilha %1 não pôde ser lida: maior que 32 MB, além do que uma importação lê").arg(grande));
}

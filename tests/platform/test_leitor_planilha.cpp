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
#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Planilha;
using zunfo::test::MensagemDe;
constexpr auto Pasta = zunfo::test::PastaPlanilhas;

namespace {

void EscrevePeloPython(const QString& arquivo) {
    QFile::remove(arquivo);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(ZUNFO_TEST_SOURCE_DIR) + QStringLiteral("/escreve_planilha.py"), arquivo});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

class LeitorFormatos : public ::testing::TestWithParam<const char*> {};

TEST_P(LeitorFormatos, PlanilhaDeOutroProgramaVoltaComOsTextosVistos) {
    const QString arquivo = Pasta() + QStringLiteral("/leitura_externa.") + QString::fromLatin1(GetParam());
    ASSERT_NO_FATAL_FAILURE(EscrevePeloPython(arquivo));
    // The locale must not change how numbers read.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QList<QStringList> linhas = LerPrimeiraAba(arquivo);
    QLocale::setDefault(antes);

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
        TEscritor w(arquivo);
        w.NovaAba(QStringLiteral("Clientes"), {{QStringLiteral("Nome"), TTipoCelula::Texto},
                                               {QStringLiteral("Saldo"), TTipoCelula::Moeda},
                                               {QStringLiteral("Nascimento"), TTipoCelula::Data},
                                               {QStringLiteral("Última venda"), TTipoCelula::DataHora},
                                               {QStringLiteral("Fone"), TTipoCelula::Texto}});
        w.Linha({QStringLiteral("ANA"), -12.5, QDate(1980, 1, 31), QDateTime(QDate(2024, 12, 24), QTime(20, 15)),
                 QStringLiteral("011 98765-4321")});
        w.Linha({QStringLiteral("BETO"), {}, {}, {}, QStringLiteral("")});  // an empty text is an empty cell
        w.Linha({{}, 1000000.75, QDate(1900, 3, 1), {}, QStringLiteral("00123")});
        w.Salvar();
    }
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
    grava(zipQuebrado, QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x'));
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
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.trecho))) << msg.toStdString();
    }
}

TEST(LeitorPlanilha, NumerosComoUmaCelulaGeralMostra) {
    const struct {
        double v;
        const char* texto;
    } casos[] = {{0, "0"}, {-0.5, "-0,5"}, {1234.5, "1234,5"}, {0.1 + 0.2, "0,3"}, {12345678901.0, "12345678901"},
                 {1e-7, "1E-07"}, {2.675, "2,675"}};
    for (const auto& c : casos) EXPECT_EQ(TextoNumero(c.v), QString::fromLatin1(c.texto)) << c.v;
}

}  // namespace

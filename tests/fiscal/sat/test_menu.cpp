// The main window's SAT duties: the days since the device last transmitted, the warning from
// 10 days on, and the month's fiscal files sent once after the login.
#include "SATFixture.h"

#include "core/uClock.h"
#include "core/uPaths.h"
#include "fiscal/sat/uSATMenu.h"
#include "support/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace zunfo::test {
namespace {

class MenuSAT : public SATTest {
protected:
    void SetUp() override {
        SATTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        configuraEstacao();
    }
    // Changes only the two dates and writes the rest of the state back as it was; a state built
    // from nothing would leave the device not activated. Both dates are written as year, month,
    // day and time without separators.
    void datas(const char* atual, const char* ultimoEnvio) {
        QMap<QString, QString> e = sim->Estado();
        e[QStringLiteral("data_atual")] = QString::fromLatin1(atual);
        e[QStringLiteral("ultima_data")] = QString::fromLatin1(ultimoEnvio);
        sim->GravarEstado(e);
    }
    // Keeps notices only, so other kinds of dialog do not disturb the counts.
    QList<DialogRequest> avisos() const {
        QList<DialogRequest> l;
        for (const DialogRequest& d : dialogs.Requests())
            if (d.kind == DialogRequest::Kind::Notice) l << d;
        return l;
    }
};

TEST_F(MenuSAT, DiasSemEnviarEAvisoAPartirDeDez) {
    struct Caso {
        const char* atual;
        const char* envio;
        int dias;
    };
    // Calendar days count, not elapsed hours: from the 5th at 23:59:59 to the 15th at 10:00 is
    // under ten full days but gives 10, while the 6th at midnight gives 9. A negative difference
    // becomes 0. From 31 January to 1 March 2024 is 30 because February has 29 days.
    const Caso casos[] = {
        {"20240315100000", "20240305235900", 10},
        {"20240315100000", "20240306000000", 9},
        {"20240315000001", "20240315235959", 0},
        {"20240315100000", "20240320100000", 0},  // a device clock behind its last transmission
        {"20240301080000", "20240131220000", 30},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.atual + std::string(" / ") + c.envio);
        datas(c.atual, c.envio);
        dialogs.Clear();
        EXPECT_EQ(TSATMenu::doDiasSemEnviar(), c.dias);
        TSATMenu::doVerificaDiasSemEnviar();
        const QList<DialogRequest> a = avisos();
        // The limit itself already warns. Exactly one notice also shows that doDiasSemEnviar,
        // called just before, raises none of its own when the device answers.
        if (c.dias >= 10) {
            ASSERT_EQ(a.size(), 1);
            EXPECT_EQ(a[0].title, QStringLiteral("LEIA COM ATENÇÃO !"));
            EXPECT_EQ(a[0].text, QStringLiteral("O aparelho SAT não envia Cupons a %1 dias !\r\n\r\nVerifique no aparelho se existem "
                                                "Cupons pendentes, caso SIM conecte o aparelho a internet.\r\n\r\nSe o Cupom ficar "
                                                "pendente por 10 dias ou mais o aparelho SAT será bloqueado !")
                                     .arg(c.dias));
        } else {
            EXPECT_TRUE(a.isEmpty());
        }
    }
}

TEST_F(MenuSAT, AparelhoQueNaoRespondeDaAlertaEZeroDias) {
    sim->GravarEstado({});  // not activated
    // A device that cannot be read counts as 0 days, below the limit of the other warning, so the
    // user is told of the failed check instead.
    EXPECT_EQ(TSATMenu::doDiasSemEnviar(), 0);
    const QList<DialogRequest> a = avisos();
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].title, QStringLiteral("ALERTA"));
    EXPECT_TRUE(a[0].text.startsWith(QStringLiteral("Não foi possível verificar os Dias sem enviar Cupons no Aparelho SAT. \r\rErro: ")));
    EXPECT_TRUE(a[0].text.endsWith(QStringLiteral("3 - O Driver de comunicação com o Aparelho SAT pode não estar instalado ")));
}

// Stands in for the mail sender: it records the kinds it was asked to send and leaves the marker
// that keeps a kind from going twice in a month.
class EnvioGravado : public IEnvioArquivosFiscais {
public:
    explicit EnvioGravado(QList<int>& envios) : m_envios(envios) {}
    // A package that went: its kind's marker is written, as the mail does.
    void Envia(int rgDocumento) override {
        m_envios << rgDocumento;
        // The name is built from Clock, so it follows the faked date of each case.
        const QString marcador = TSATMenu::ArquivoMarcadorEnvio(Clock::Now().date(), rgDocumento);
        // The folder may not exist, since the test removes it before each case.
        QDir().mkpath(QFileInfo(marcador).absolutePath());
        QFile f(marcador);
        if (f.open(QIODevice::WriteOnly)) f.write("enviado");
    }

private:
    QList<int>& m_envios;
};

TEST_F(SATTest, EnvioMensalDosArquivosFiscais) {
    QList<int> envios;
    // The registration is static and the factory holds a reference to the local list, so it has to
    // be taken back before the test ends.
    TSATMenu::RegistrarEnvioArquivos([&] { return std::make_unique<EnvioGravado>(envios); });
    struct Caso {
        const char* nome;
        QDate hoje;
        QString config;
        const char* marcador;  // a send log already there
        QList<int> esperado;
    };
    const QString ligado = QStringLiteral("[GERAL]\r\nENVIAR_CUPONS_AUTOMATICO=1\r\nTIPO_CUPOM=1\r\n");
    // Sending runs from day 1 to day 29, for the month before. A marker holds back its own kind
    // only: with the NFC-e marker there, kind 1 stays and kind 2 still goes. The older name
    // without a kind also stops the send. When TIPO_CUPOM is already 2, the certificate adds no
    // second send of the same kind.
    const Caso casos[] = {
        {"desligado", QDate(2024, 3, 1), QStringLiteral("[GERAL]\r\nTIPO_CUPOM=1\r\n"), nullptr, {}},
        {"dia 1 envia o mês anterior", QDate(2024, 3, 1), ligado, nullptr, {1}},
        {"dia 29 ainda envia", QDate(2024, 3, 29), ligado, nullptr, {1}},
        {"dia 30 não", QDate(2024, 3, 30), ligado, nullptr, {}},
        {"dia 31 não", QDate(2024, 3, 31), ligado, nullptr, {}},
        {"mês já enviado por uma versão anterior", QDate(2024, 3, 10), ligado, "logCFe_2_2024.txt", {}},
        {"NFC-e do mês já enviada", QDate(2024, 3, 10), ligado, "logCFe_NFCe_2_2024.txt", {}},
        {"outro tipo enviado não conta", QDate(2024, 3, 10), ligado, "logCFe_SAT_2_2024.txt", {1}},
        {"com certificado de NF-e também a NF-e", QDate(2024, 3, 10),
         ligado + QStringLiteral("[NFE]\r\nCERTIFICADO=ABC123\r\n"), nullptr, {1, 2}},
        {"só a NF-e que faltou", QDate(2024, 3, 10), ligado + QStringLiteral("[NFE]\r\nCERTIFICADO=ABC123\r\n"),
         "logCFe_NFCe_2_2024.txt", {2}},
        {"NF-e como tipo e com certificado vai uma vez", QDate(2024, 3, 10),
         QStringLiteral("[GERAL]\r\nENVIAR_CUPONS_AUTOMATICO=1\r\nTIPO_CUPOM=2\r\n[NFE]\r\nCERTIFICADO=ABC123\r\n"), nullptr,
         {2}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FakeClock relogio(QDateTime(c.hoje, QTime(9, 0)));
        home->Write(QStringLiteral("Config.ini"), c.config.toUtf8());
        // Markers of the previous case have to go before this case's own is written, or they would
        // hold back its sends.
        QDir(home->File(QStringLiteral("EnvioEmail"))).removeRecursively();
        if (c.marcador) home->Write(QStringLiteral("EnvioEmail/") + QLatin1String(c.marcador), "enviado");
        envios.clear();
        TSATMenu::EnvioArquivosCFe();
        // As std::vector: Qt's own comparison of two empty lists hands memcmp a null pointer,
        // which the sanitizer stage stops at.
        EXPECT_EQ(std::vector<int>(envios.begin(), envios.end()),
                  std::vector<int>(c.esperado.begin(), c.esperado.end()));
    }
    // Takes the factory back while envios still exists.
    TSATMenu::RegistrarEnvioArquivos({});
}

// The marker carries the previous month, so 15 January 2024 gives 12_2023, and months are written
// without a leading zero, as in 2_2024. The kinds 0, 1 and 2 become SAT, NFCe and NFe in the name,
// and the older marker has no kind.
TEST(MarcadorEnvioSAT, JaneiroUsaDezembroDoAnoAnterior) {
    TestHome home;
    EXPECT_EQ(TSATMenu::ArquivoMarcadorEnvio(QDate(2024, 1, 15), 0), home.File(QStringLiteral("EnvioEmail/logCFe_SAT_12_2023.txt")));
    EXPECT_EQ(TSATMenu::ArquivoMarcadorEnvio(QDate(2024, 3, 1), 1), home.File(QStringLiteral("EnvioEmail/logCFe_NFCe_2_2024.txt")));
    EXPECT_EQ(TSATMenu::ArquivoMarcadorEnvio(QDate(2024, 11, 30), 2), home.File(QStringLiteral("EnvioEmail/logCFe_NFe_10_2024.txt")));
    EXPECT_EQ(TSATMenu::ArquivoMarcadorAntigo(QDate(2024, 1, 15)), home.File(QStringLiteral("EnvioEmail/logCFe_12_2023.txt")));
}

}  // namespace
}  // namespace zunfo::test

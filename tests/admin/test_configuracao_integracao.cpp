// The integration pages of the settings screen: every setting of the Delivery, Gestão Online
// and TEF pages round-trips, credentials never sit in clear in Config.ini or the settings file
// (older plain values still load), the connector defaults, which page writes what, the alert
// sound controls, the monitor button, the credential checks against stand-in connectors on the
// marketplace simulator, the Tavlio address and the product export read back by xlrd.
#include "ConfiguracaoBanco.h"

#include "admin/forms/uConfiguracao.h"
#include "admin/forms/uPaginasIntegracao.h"
#include "admin/uConfiguracaoIntegracao.h"
#include "core/Exceptions.h"
#include "core/uIniFile.h"
#include "core/uPostagemSessao.h"
#include "core/uSegredos.h"
#include "marketplace/uCredenciaisPadrao.h"
#include "marketplace/uIntegracaoBase.h"
#include "marketplace/uIntegracaoRegistro.h"
#include "platform/uTocadorSom.h"
#include "support/CelulasXls.h"
#include "support/SimuladorMarketplace.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

using T = TTipoConfiguracao;
using Kind = DialogRequest::Kind;

// Shared by the tests on the data and, through the classes derived from it, by those on the screen
// and the product export.
class ConfiguracaoIntegracao : public ConfiguracaoBanco {
protected:
    void SetUp() override {
        ConfiguracaoBanco::SetUp();
        TPaginasIntegracao::Registra();
        TSegredos::Esquece();
    }
    void TearDown() override {
        // The hooks reset here are static, and several tests set them to lambdas that refer to
        // their own local variables. Left in place, they would be called by a later test after
        // those variables are gone.
        TfrmConfiguracao::LimpaRegistros();
        TTocadorSom::SetTocador({});
        TFerramentasIntegracao::IsExisteConexaoInternet = {};
        TFerramentasIntegracao::SetIfood({}, {});
        TPaginasIntegracao::AbreEndereco = {};
        ConfiguracaoBanco::TearDown();
    }
    // The fallback "<nenhum>" makes a missing key visible, so it cannot be taken for a key stored
    // empty.
    static QString ini(const char* s, const char* k) {
        return TIniFile(TConfigIni::ArquivoConfig()).ReadString(QString::fromLatin1(s), QString::fromLatin1(k), QStringLiteral("<nenhum>"));
    }
    // A file that is missing or cannot be opened gives an empty array. A caller that checks for
    // absent text has to make sure the result is not empty first.
    static QByteArray bruto(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool paginaIntegracao(int p) { return p == tsIntegracaoDelivery || p == tsIntegracaoOnline || p == tsTEF; }
    // A value other than the default, valid for the control.
    static QVariant outroValor(const TItemConfiguracao& i) {
        // Each branch avoids the default. A radio takes 1 when its default is 0 and otherwise 0; a
        // spin takes its minimum plus 1, or plus 2 when that is the default. With a minimum of 1
        // and a default of 500 the lot size becomes 2. Lists must have stored values here, since
        // the last one is taken without checking.
        switch (i.tipo) {
        case T::Marcacao: return !(i.padrao.isValid() && i.padrao.toBool());
        case T::Radio: return i.padrao.toInt() == 0 ? 1 : 0;
        case T::Spin: return i.minimo + 1 == i.padrao.toInt() ? i.minimo + 2 : i.minimo + 1;
        case T::Lista: return i.valores.last();
        default: return QStringLiteral("V-") + i.controle.toUpper();
        }
    }
    // Saves the values from one page and loads them back into a fresh screen's data.
    static std::unique_ptr<TConfiguracaoDados> gravaECarrega(const TValores& valores, int pagina) {
        // A full load comes first, so the controls that are not in the map are saved with what the
        // stores or the defaults gave them, as on the screen.
        TConfiguracaoDados d;
        d.Carrega();
        for (auto it = valores.begin(); it != valores.end(); ++it) d.SetValor(it.key(), it.value());
        // The page has to be set before Grava, because it decides which sections are written.
        d.paginaAtiva = pagina;
        // A non-fatal check is used because a fatal one can only stand in a function that returns
        // nothing. After a refused save the load still runs, and the caller's comparisons fail as
        // well.
        EXPECT_TRUE(d.Grava());
        auto lido = std::make_unique<TConfiguracaoDados>();
        lido->Carrega();
        return lido;
    }
};

// Every entry of the three pages comes back as saved: the connector sections from the Delivery
// page, Gestão Online and TEF from any page.
TEST_F(ConfiguracaoIntegracao, EverySettingOfTheThreePagesRoundTrips) {
    TValores valores;
    int quantos = 0;
    for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens()) {
        if (!paginaIntegracao(i.pagina)) continue;
        valores.insert(i.controle, outroValor(i));
        ++quantos;
    }
    // Without this lower bound, a page number that matched no entry would leave the map empty and
    // the comparison below would pass without checking anything.
    ASSERT_GT(quantos, 50);
    // The Delivery page is the one to save from, since it writes the connector sections along with
    // those of the other two pages.
    const auto lido = gravaECarrega(valores, tsIntegracaoDelivery);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        EXPECT_EQ(lido->Valor(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    // a few stores by name, as the connectors and the monitor read them
    EXPECT_EQ(ini("INTEGRACAO_DELIVERY", "EMITE_ALERTA_SONORO"), QStringLiteral("0"));
    // The stored numbers follow from outroValor: a radio whose default is 0 is saved as 1, while
    // the alert above has a default of 1 and is saved as 0.
    EXPECT_EQ(ini("TAVLIO", "AMBIENTE"), QStringLiteral("1"));
    EXPECT_EQ(ini("DELIVERYMUCH", "IDENTIFICACAO_EMPRESA"), QStringLiteral("8"));
    EXPECT_EQ(ini("ANOTAAI", "COMANDA_INICIAL"), QStringLiteral("2"));
    EXPECT_EQ(ini("MONITORAMENTO_BANCO", "QTDE_LOTE"), QStringLiteral("2"));
    EXPECT_EQ(ini("TEF", "SERIAL_MAQUINETA"), QStringLiteral("V-CMBSERIALMAQUINETA"));
    // These two are kept in the settings file and not in Config.ini, under the control's name in
    // upper case.
    EXPECT_TRUE(LerBooleanXML(QStringLiteral("CKBHABILITAINTEGRACAOTAVLIO"), arquivoCfg()));
    EXPECT_EQ(LerStringXML(QStringLiteral("EDTUSERWABIZ"), arquivoCfg()), QStringLiteral("V-EDTUSERWABIZ"));
}

// The defaults of a station that never saved these pages (Config.ini present but empty).
TEST_F(ConfiguracaoIntegracao, DefaultsOfAFreshStation) {
    // The file is given one key that these pages do not use, so every value checked below is the
    // default for a missing key.
    home->Write(QStringLiteral("Config.ini"), "[GERAL]\r\nX=1\r\n");
    TConfiguracaoDados d;
    d.Carrega();
    const struct {
        const char* controle;
        QVariant esperado;
    } casos[] = {
        {"edtIntervaloMonitoramentoIntegracao", 10}, {"rgEmiteAlertaSonoro", 1}, {"cmbAlerta", "0"},
        {"edtIntervaloMonitoramentoAlerta", 10},     {"ckbImprimeViaCozinha", true}, {"ckbImprimeAutomaticamente", true},
        {"ckbVerificaIntegracoesInicioSistema", true}, {"ckbPermiteImprimirAgendamentoIFOOD", true},
        {"ckbRetirarTaxaEntregaIFOOD", true},        {"edtComandaInicialAnotaAi", 300}, {"ckbPermiteImprimirAgendamentoAnotaAi", true},
        {"edtIntervaloMonitoramentoOnline", 5},      {"edtQtdePorLote", 500}, {"edtIntervalorPollingTEF", 3},
        {"ckbImprimirViaTEFComputador", true},       {"ckbImprimirViaReembolsoComputador", true}, {"ckbHabilitaTEF", false},
        {"edtSenhaTavlio", ""},                      {"edtClientIdDeliveryMuch", ""},
    };
    // Expected and loaded values are compared as text, so 10 and "10" are equal, while a check box
    // has to load as a boolean to read "true".
    for (const auto& c : casos) EXPECT_EQ(d.Valor(QString::fromLatin1(c.controle)).toString(), c.esperado.toString()) << c.controle;
    // The monitor's state has no check box; it is read from the loaded data under its own
    // constant, and a station that never started the monitor shows it as stopped.
    EXPECT_FALSE(d.Valor(QString::fromLatin1(TConfiguracaoIntegracao::StatusMonitor)).toBool());
}

// An empty client id or secret shows the connector's installation default; saving writes it
// enciphered. A typed one wins over the default.
TEST_F(ConfiguracaoIntegracao, EmptyClientIdShowsTheConnectorDefaultAndSavesItEnciphered) {
    // Two connectors get different pairs, so a default shown in the wrong connector's fields would
    // be noticed.
    TCredenciaisPadrao::Grava(TPlataformaIntegracao::piDeliveryMuch, QStringLiteral("dm-app-id-123"), QStringLiteral("dm-app-secret-456"));
    TCredenciaisPadrao::Grava(TPlataformaIntegracao::piIfood, QStringLiteral("if-app-id-789"), QStringLiteral("if-app-secret-000"));
    TConfiguracaoDados d;
    d.Carrega();
    EXPECT_EQ(d.Valor(QStringLiteral("edtClientIdDeliveryMuch")).toString(), QStringLiteral("dm-app-id-123"));
    EXPECT_EQ(d.Valor(QStringLiteral("edtClienteSecretDeliveryMuch")).toString(), QStringLiteral("dm-app-secret-456"));
    EXPECT_EQ(d.Valor(QStringLiteral("edtClientIdAppIfood")).toString(), QStringLiteral("if-app-id-789"));
    // Only this field is typed. The other three keep the installation defaults, so a single save
    // covers both a typed value and a shown default.
    d.SetValor(QStringLiteral("edtClienteSecretAppIfood"), QStringLiteral("loja-secret-typed"));
    d.paginaAtiva = tsIntegracaoDelivery;
    ASSERT_TRUE(d.Grava());
    const QString id = ini("DELIVERYMUCH", "CLIENT_ID");
    // Both sides are checked: the key must carry the mark of an enciphered value, and deciphering
    // it must give the default that was only shown, never typed.
    EXPECT_TRUE(TSegredos::IsCifrado(id)) << id.toStdString();
    EXPECT_EQ(TSegredos::Decifra(id), QStringLiteral("dm-app-id-123"));
    // The installation default for this secret was "if-app-secret-000", so finding the typed text
    // shows that the default did not replace it.
    EXPECT_EQ(TSegredos::Decifra(ini("IFOOD", "CLIENT_SECRET_DISTRIBUIDO")), QStringLiteral("loja-secret-typed"));
    TConfiguracaoDados lido;
    lido.Carrega();
    EXPECT_EQ(lido.Valor(QStringLiteral("edtClienteSecretAppIfood")).toString(), QStringLiteral("loja-secret-typed"));
}

// No credential of these pages can be read in either file after a save, and a value an older
// version left in plain loads as it was and is stored enciphered from then on.
TEST_F(ConfiguracaoIntegracao, NoCredentialIsReadableInEitherFile) {
    // This one value is planted in plain text and never set again by the test, so the save has to
    // encipher it without any editing.
    home->Write(QStringLiteral("Config.ini"), "[TAVLIO]\r\nPASSWORD_RESTAURANTE=hash-antigo-em-claro\r\n");
    TConfiguracaoDados d;
    d.Carrega();
    EXPECT_EQ(d.Valor(QStringLiteral("edtSenhaTavlio")).toString(), QStringLiteral("hash-antigo-em-claro"));
    QStringList segredos{QStringLiteral("hash-antigo-em-claro")};
    for (const TSegredoIntegracao& s : SegredosIntegracao()) {
        // Setting this field would overwrite the old plain value, which is the case under test.
        if (QLatin1String(s.controle) == QLatin1String("edtSenhaTavlio")) continue;
        // Each secret contains its control's name, so a text found in a file points to the field
        // that leaked it, and two mixed-up keys would not compare equal.
        const QString v = QStringLiteral("segredo-") + QString::fromLatin1(s.controle);
        d.SetValor(QString::fromLatin1(s.controle), v);
        segredos << v;
    }
    d.paginaAtiva = tsIntegracaoDelivery;
    ASSERT_TRUE(d.Grava());
    // The files are searched as raw bytes, because reading them through the settings classes could
    // decipher the values and hide what is really on disk.
    const QByteArray config = bruto(TConfigIni::ArquivoConfig()), xml = bruto(arquivoCfg());
    // An empty array contains none of the secrets, so without these two checks an unwritten file
    // would pass the whole search.
    ASSERT_FALSE(config.isEmpty());
    ASSERT_FALSE(xml.isEmpty());
    for (const QString& s : segredos) {
        EXPECT_FALSE(config.contains(s.toUtf8())) << "Config.ini: " << s.toStdString();
        // the Delivery Much user is no secret: its row stays plain as the connector's screen shows it
        if (s.endsWith(QLatin1String("edtUserDeliveryMuch"))) continue;
        EXPECT_FALSE(xml.contains(s.toUtf8())) << "settings file: " << s.toStdString();
    }
    // the enciphered rows and keys come back
    TConfiguracaoDados lido;
    lido.Carrega();
    // Being unreadable is not enough: each field must load as typed. The old Tavlio value kept its
    // own text, so it is left out here and checked by itself below.
    for (const TSegredoIntegracao& s : SegredosIntegracao())
        if (QLatin1String(s.controle) != QLatin1String("edtSenhaTavlio"))
            EXPECT_EQ(lido.Valor(QString::fromLatin1(s.controle)).toString(), QStringLiteral("segredo-") + QString::fromLatin1(s.controle));
    EXPECT_EQ(TSegredos::Le(QStringLiteral("TAVLIO"), QStringLiteral("PASSWORD_RESTAURANTE")), QStringLiteral("hash-antigo-em-claro"));
}

// Saving from TEF (or Gestão Online) writes Gestão Online and TEF but no connector key and no
// GRAVAR_LOG; saving from the Delivery page turns GRAVAR_LOG off and keeps STATUS_MONITOR.
TEST_F(ConfiguracaoIntegracao, WhichPageWritesWhat) {
    // Both keys start at 1, so a save that turns one off can be told from a save that leaves the
    // section alone.
    home->Write(QStringLiteral("Config.ini"), "[INTEGRACAO_DELIVERY]\r\nGRAVAR_LOG=1\r\nSTATUS_MONITOR=1\r\n");
    // The map mixes values of the TEF and Gestão Online pages with two of the connectors. The same
    // map is saved from two pages, so the differences come from the page alone.
    TValores v{{QStringLiteral("ckbHabilitaTEF"), true}, {QStringLiteral("edtQtdePorLote"), 42},
               {QStringLiteral("ckbHabilitaIntegracaoTavlio"), true}, {QStringLiteral("edtTokenAnotaAi"), QStringLiteral("tok-anota-1")}};
    gravaECarrega(v, tsTEF);
    EXPECT_EQ(ini("TEF", "HABILITA_INTEGRACAO_TEF"), QStringLiteral("1"));
    EXPECT_EQ(ini("MONITORAMENTO_BANCO", "QTDE_LOTE"), QStringLiteral("42"));
    const TIniFile arquivo(TConfigIni::ArquivoConfig());
    // Every key of the page is looked up, not just the two that were set, because a save that
    // wrote the defaults of the others would be wrong too.
    for (const TItemConfiguracao* i : TCatalogoConfiguracao::DaPagina(tsIntegracaoDelivery))
        if (i->TemChave()) EXPECT_FALSE(arquivo.ValueExists(i->secao, i->chave)) << i->chave.toStdString();
    // The credentials have their own list of sections and keys, so they need a second pass.
    for (const TSegredoIntegracao& s : SegredosIntegracao())
        EXPECT_FALSE(arquivo.ValueExists(QString::fromLatin1(s.secao), QString::fromLatin1(s.chave))) << s.chave;
    EXPECT_EQ(ini("INTEGRACAO_DELIVERY", "GRAVAR_LOG"), QStringLiteral("1"));

    // Now from the page that owns the connectors, with the same values: the keys found missing
    // above must appear.
    const auto lido = gravaECarrega(v, tsIntegracaoDelivery);
    EXPECT_EQ(ini("INTEGRACAO_DELIVERY", "GRAVAR_LOG"), QStringLiteral("0"));
    EXPECT_EQ(ini("TAVLIO", "HABILITA_INTEGRACAO_TAVLIO"), QStringLiteral("1"));
    // The monitor's state must outlive a save of the page that shows it; otherwise saving any
    // setting would stop the monitoring.
    EXPECT_EQ(ini("INTEGRACAO_DELIVERY", "STATUS_MONITOR"), QStringLiteral("1"));
    EXPECT_TRUE(lido->Valor(QString::fromLatin1(TConfiguracaoIntegracao::StatusMonitor)).toBool());
    // The token was typed in a field and is read back through the reader of secrets, which is how
    // an enciphered key is turned into its text again.
    EXPECT_EQ(TSegredos::Le(QStringLiteral("ANOTAAI"), QStringLiteral("TOKEN")), QStringLiteral("tok-anota-1"));
}

// ---- the screen ----

class TelaIntegracao : public ConfiguracaoIntegracao {
protected:
    // Finds a widget by its object name and reports a missing one by that name. The null pointer
    // is still returned, so a caller that goes on to use it needs its own fatal check or will
    // crash.
    template <class W>
    static W* w(TfrmConfiguracao& f, const char* nome) {
        auto* x = f.findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(x, nullptr) << nome;
        return x;
    }
};

// The Delivery page holds the five connector tabs with their fields and buttons.
TEST_F(TelaIntegracao, TheDeliveryPageHasTheFiveConnectorTabs) {
    // No Carrega here: the tabs and their fields exist as soon as the form is built, before any
    // value is loaded.
    TfrmConfiguracao f(nullptr, tsIntegracaoDelivery);
    auto* tabs = w<QTabWidget>(f, "pcIntegracoes");
    ASSERT_NE(tabs, nullptr);
    QStringList abas;
    for (int k = 0; k < tabs->count(); ++k) abas << tabs->tabText(k);
    EXPECT_EQ(abas, (QStringList{"IFOOD", "ANOTA AI", "DELIVERY MUCH", "TAVLIO", "WABIZ"}));
    const struct {
        int aba;
        const char* controle;
    } casos[] = {{0, "edtCodigoAutorizacaoAppIfood"}, {0, "AdvGlowButton29"}, {1, "edtTokenAnotaAi"}, {1, "btnTestarAnotaAi"},
                 {2, "edtClienteSecretDeliveryMuch"}, {2, "btnExportaProduto"}, {3, "edtSenhaTavlio"}, {3, "lblURLTavlio"},
                 {4, "edtPasswordWabiz"}, {4, "btnTestarWabiz"}};
    for (const auto& c : casos) {
        QWidget* x = w<QWidget>(f, c.controle);
        ASSERT_NE(x, nullptr);
        // Finding a widget somewhere on the form is not enough; it must lie inside the tab
        // expected for it, at any depth.
        EXPECT_TRUE(tabs->widget(c.aba)->isAncestorOf(x)) << c.controle;
    }
    EXPECT_EQ(w<QLineEdit>(f, "edtSenhaTavlio")->echoMode(), QLineEdit::Password);
}

// "Alerta Sonoro": after a load both the test button and the bell list follow the stored
// choice; clicking "SIM" enables only the test button.
TEST_F(TelaIntegracao, AlertSoundEnablesTheTestButtonAndTheBellList) {
    for (const int alerta : {0, 1}) {
        // The stored choice is written before the form loads, since the enabled state being
        // checked is the one that follows from a load.
        home->Write(QStringLiteral("Config.ini"), QStringLiteral("[INTEGRACAO_DELIVERY]\r\nEMITE_ALERTA_SONORO=%1\r\n").arg(alerta).toUtf8());
        TfrmConfiguracao f(nullptr, tsIntegracaoDelivery);
        f.Carrega();
        auto* testar = w<QPushButton>(f, "btnTestarCampainha");
        auto* lista = w<QComboBox>(f, "cmbAlerta");
        EXPECT_EQ(testar->isEnabled(), alerta == 1);
        EXPECT_EQ(lista->isEnabled(), alerta == 1);
        if (alerta == 0) {
            // The search goes through the group first, because the radio buttons are named item0
            // and item1 in more than one group.
            f.findChild<QWidget*>(QStringLiteral("rgEmiteAlertaSonoro"))->findChild<QRadioButton*>(QStringLiteral("item1"))->click();
            EXPECT_TRUE(testar->isEnabled());
            EXPECT_FALSE(lista->isEnabled());
        }
    }
}

// The bell test plays the chosen bell from "toque/" (recorded, not heard) and does nothing when
// that file is missing.
TEST_F(TelaIntegracao, TheBellTestPlaysTheChosenFileOrNothing) {
    QStringList tocados;
    TTocadorSom::SetTocador([&](const QString& a) {
        tocados << a;
        return true;
    });
    // The stored bell counts from zero and the files from one, so 2 stands for "toque/Toque3.wav".
    home->Write(QStringLiteral("Config.ini"), "[INTEGRACAO_DELIVERY]\r\nEMITE_ALERTA_SONORO=1\r\nCAMPAINHA=2\r\n");
    TfrmConfiguracao f(nullptr, tsIntegracaoDelivery);
    f.Carrega();
    // The first click comes before the file exists, so the player must not be called at all, not
    // even with a wrong path.
    w<QPushButton>(f, "btnTestarCampainha")->click();
    EXPECT_TRUE(tocados.isEmpty());
    home->Write(QStringLiteral("toque/Toque3.wav"), "RIFF");
    w<QPushButton>(f, "btnTestarCampainha")->click();
    EXPECT_EQ(tocados, QStringList{home->File(QStringLiteral("toque/Toque3.wav"))});
}

// The monitor button shows STATUS_MONITOR; the Tavlio address label shows URL_ESTABELECIMENTO.
TEST_F(TelaIntegracao, TheMonitorButtonAndTheTavlioAddressFollowTheStoredState) {
    for (const bool ativo : {false, true}) {
        home->Write(QStringLiteral("Config.ini"),
                    QStringLiteral("[INTEGRACAO_DELIVERY]\r\nSTATUS_MONITOR=%1\r\n[TAVLIO]\r\nURL_ESTABELECIMENTO=https://tavlio.test/boa-massa\r\n")
                        .arg(ativo ? 1 : 0)
                        .toUtf8());
        TfrmConfiguracao f(nullptr, tsIntegracaoDelivery);
        f.Carrega();
        auto* b = w<QPushButton>(f, "btnControlaMonitor");
        // The caption tells what the next click will do and not what the state is, so a running
        // monitor shows "PAUSAR MONITOR". The tag property carries the state itself as 1 or 0.
        EXPECT_EQ(b->text(), ativo ? QStringLiteral("PAUSAR MONITOR") : QStringLiteral("ATIVAR MONITOR"));
        EXPECT_EQ(b->property("tag").toInt(), ativo ? 1 : 0);
        EXPECT_EQ(w<QLabel>(f, "lblURLTavlio")->text(), QStringLiteral("https://tavlio.test/boa-massa"));
        QStringList abertos;
        // The hook receives the address instead of a browser. It refers to a list that lives for
        // one pass of the loop, so each pass sets its own before the click.
        TPaginasIntegracao::AbreEndereco = [&](const QString& u) { abertos << u; };
        // The label's handler is called directly on the object that belongs to this form, so no
        // mouse event has to be made for it.
        TPaginasIntegracao::De(f).lblURLTavlioClick();
        EXPECT_EQ(abertos, QStringList{"https://tavlio.test/boa-massa"});
    }
}

// Double-clicking a masked field unmasks that field only; TEF's group follows its switch.
TEST_F(TelaIntegracao, UnmaskingAndTheTefSwitch) {
    // With -1 as the page, a single form gives the test the password fields of two connectors as
    // well as the TEF group.
    TfrmConfiguracao f(nullptr, -1);
    auto* wabiz = w<QLineEdit>(f, "edtPasswordWabiz");
    auto* much = w<QLineEdit>(f, "edtSenhaDeliveryMuch");
    // sendEvent delivers the event before it returns and does not take ownership, so an event on
    // the stack is fine. Posting it instead would need one on the heap.
    QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(wabiz, &duplo);
    EXPECT_EQ(wabiz->echoMode(), QLineEdit::Normal);
    // The second field is looked at to show that unmasking does not spread to the other
    // connectors.
    EXPECT_EQ(much->echoMode(), QLineEdit::Password);
    auto* tef = w<QCheckBox>(f, "ckbHabilitaTEF");
    auto* grupo = w<QGroupBox>(f, "gbConfiguracoesTEF");
    EXPECT_FALSE(grupo->isEnabled());
    // Changing the state from code also signals the change, so the group follows without a click.
    tef->setChecked(true);
    EXPECT_TRUE(grupo->isEnabled());
}

// ---- credential checks ----

// A stand-in connector that asks the marketplace simulator for a token (or an order poll) as
// the platform's own connector does, and raises as the connectors do when that fails.
class ConectorSimulado : public TIntegracaoBase {
public:
    // The simulator is held by reference, so it must live longer than every connector made with
    // it.
    ConectorSimulado(TPlataformaIntegracao p, TSimuladorMarketplace& sim) : TIntegracaoBase(p), m_sim(sim) {}
    // The two failures raise different texts on purpose: 500 gives a technical message and any
    // other status but 200 speaks of the credentials. The checks have to turn both into the same
    // verdict.
    iIntegracao& doGeraToken() override {
        QString resposta;
        const int status = doEnviaRequestR4D(m_sim.Url(QStringLiteral("/oauth/token")), TRESTRequestMethod::rmPOST, {}, QStringLiteral("{}"), resposta);
        if (status == 500) throw Exception(QStringLiteral("Request failed with unknown error"));
        if (status != 200) throw Exception(QStringLiteral("Credenciais Inválidas !"));
        return *this;
    }
    // Unlike the token request, this one raises nothing by itself. The HTTP status goes back to
    // the caller, which has to judge it.
    int doCapturaPollingPedidosR4D(QString& r) override {
        return doEnviaRequestR4D(m_sim.Url(QStringLiteral("/orders")), TRESTRequestMethod::rmGET, {}, QString(), r);
    }

private:
    TSimuladorMarketplace& m_sim;
};

TEST_F(ConfiguracaoIntegracao, CredentialChecksShowOneVerdictWhateverTheFailure) {
    TSimuladorMarketplace sim;
    sim.Configura(QStringLiteral("WABIZ"));
    // The route below refers to these two variables, so changing the status is enough to change
    // the next answer, without registering the route again.
    int status = 200;
    QByteArray corpo = "{}";
    // Both routes are registered because a check may ask for a token or poll for orders, depending
    // on the connector.
    for (const char* rota : {"/oauth/token", "/orders"})
        sim.Rota({}, rota, [&](const RecordedRequest&, TEstadoSimulado&) { return RespostaJson(status, corpo); });
    const struct {
        TPlataformaIntegracao plataforma;
        bool (*testa)();
    } checagens[] = {{TPlataformaIntegracao::piAnotaAi, &TFerramentasIntegracao::TestaAnotaAi},
                     {TPlataformaIntegracao::piDeliveryMuch, &TFerramentasIntegracao::TestaDeliveryMuch},
                     {TPlataformaIntegracao::piWabiz, &TFerramentasIntegracao::TestaWabiz}};
    const struct {
        int status;
        bool valido;
    } respostas[] = {{200, true}, {401, false}, {500, false}};
    for (const auto& c : checagens) {
        TRegistroIntegracoes::TSubstituicao s(c.plataforma, [&, p = c.plataforma] { return std::make_shared<ConectorSimulado>(p, sim); });
        for (const auto& r : respostas) {
            status = r.status;
            responder.Clear();
            // The result and the dialog are both checked, since the screen shows the text and a
            // caller relies on the returned value.
            EXPECT_EQ(c.testa(), r.valido) << TPlataformas::Dados(c.plataforma).Nome.toStdString() << " " << r.status;
            const DialogRequest d = responder.Requests().last();
            EXPECT_EQ(d.title, r.valido ? QStringLiteral("MENSAGEM SISTEMA") : QStringLiteral("ERRO"));
            EXPECT_EQ(d.text, r.valido ? QStringLiteral("Credenciais Válidas !") : QStringLiteral("Não foi possível validar suas credenciais !"));
        }
    }
    // Three checks times three answers make 9, so each check sends exactly one request and does
    // not try again after a failure.
    EXPECT_EQ(sim.Requisicoes().size(), 9);
    // a platform this version does not connect to yet is just as invalid
    TRegistroIntegracoes::TSubstituicao nenhum(TPlataformaIntegracao::piWabiz, nullptr);
    // With no connector to create there is nothing to ask, and the user still gets the same text
    // as for wrong credentials.
    EXPECT_FALSE(TFerramentasIntegracao::TestaWabiz());
    EXPECT_EQ(responder.LastText(), QStringLiteral("Não foi possível validar suas credenciais !"));
}

// The iFood test refuses before any request: each missing field, then the missing hash; with
// everything present it runs the store test with the stored token and the merchant id.
TEST_F(ConfiguracaoIntegracao, IfoodTestRefusalsAndTheStoreTest) {
    QStringList chamadas;
    TFerramentasIntegracao::SetIfood(nullptr, [&](const QString& token, const QString& loja) { chamadas << token + QLatin1Char('|') + loja; });
    const struct {
        const char *id, *secret, *autorizacao;
        const char* texto;
    } casos[] = {
        {"", "s", "a", "Informe o Client Id"},
        {"i", "", "a", "Informe o Client Secret"},
        {"i", "s", "", "Informe o Código de Autorização"},
        {"i", "s", "a",
         "Não foi gerado o Hash de Verificação, pressione o botão \"Gerar Credenciais no IFOOD\" executar o processo."},
    };
    // Each of the first three cases leaves a single field empty and gets its own message. The
    // fourth has all of them and stops at the hash, so the hash is looked at only after the
    // fields.
    for (const auto& c : casos) {
        responder.Clear();
        EXPECT_FALSE(TFerramentasIntegracao::TestaIfood(QString::fromUtf8(c.id), QString::fromUtf8(c.secret), QString::fromUtf8(c.autorizacao),
                                                        QStringLiteral("loja-1")));
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("** ATENÇÃO **"));
        EXPECT_EQ(responder.LastText(), QString::fromUtf8(c.texto));
    }
    // None of the four refusals reached the store test, which would have recorded its call here.
    EXPECT_TRUE(chamadas.isEmpty());
    // the wizard stores its hash (enciphered) and hands back the values for the fields
    TFerramentasIntegracao::SetIfood(
        [](QObject*) {
            // The values go in the order of the structure: client id, secret, store, then the two
            // codes and the hash. The store and the hash are the ones followed below.
            return std::optional<TFerramentasIntegracao::TCredenciaisIfood>(
                {QStringLiteral("cid"), QStringLiteral("csec"), QStringLiteral("loja-9"), QStringLiteral("ativ"), QStringLiteral("autz"),
                 QStringLiteral("hash-verif-1")});
        },
        [&](const QString& token, const QString& loja) { chamadas << token + QLatin1Char('|') + loja; });
    // The store test takes its token from here and not from a field on the screen, so it has to be
    // stored before the button is pressed.
    TSegredos::Grava(QStringLiteral("IFOOD"), QStringLiteral("TOKEN_DISTRIBUIDO"), QStringLiteral("tok-dist"));
    TfrmConfiguracao f(nullptr, tsIntegracaoDelivery);
    TPaginasIntegracao::De(f).AdvGlowButton29Click();
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.Controle(QStringLiteral("edtIdRestaurante2")))->text(), QStringLiteral("loja-9"));
    EXPECT_TRUE(TSegredos::IsCifrado(ini("IFOOD", "HASH_VERIFICACAO")));
    // This button works with what the wizard left: the fields it filled and the hash it stored.
    // The same test was refused above for want of that hash.
    TPaginasIntegracao::De(f).AdvGlowButton30Click();
    EXPECT_EQ(chamadas, QStringList{"tok-dist|loja-9"});
}

// The Tavlio address: the hash is required, the internet too; a known hash gives the store's
// address, an unknown one empties the label.
TEST_F(ConfiguracaoIntegracao, TavlioAddressLookup) {
    TSimuladorMarketplace sim;
    RotasTavlio(sim);
    sim.Configura(QStringLiteral("TAVLIO"));
    // The store is added to the simulator's state under the platform's name, with an address of
    // its own, so that only this hash leads to an address.
    sim.ComEstado([](TEstadoSimulado& e) {
        TLojaSimulada l = LojaTavlio(QStringLiteral("hash-boa-massa"));
        l.Url = QStringLiteral("https://tavlio.test/boa-massa");
        e.Lojas[QStringLiteral("TAVLIO")] = l;
    });
    TFerramentasIntegracao::IsExisteConexaoInternet = [] { return false; };
    // The internet is reported as missing as well, yet the message speaks of the hash, so the
    // field is checked first. The next call has a hash and gets as far as the connection.
    EXPECT_FALSE(TFerramentasIntegracao::ConsultaUrlTavlio(QString()));
    EXPECT_EQ(responder.LastText(), QStringLiteral("Informe o HASH do Integração !"));
    EXPECT_FALSE(TFerramentasIntegracao::ConsultaUrlTavlio(QStringLiteral("hash-boa-massa")));
    EXPECT_EQ(responder.LastText(), TFerramentasIntegracao::TextoSemInternet());
    // Both refusals must come before any request goes out.
    EXPECT_TRUE(sim.Requisicoes().isEmpty());

    TFerramentasIntegracao::IsExisteConexaoInternet = [] { return true; };
    TfrmConfiguracao f(nullptr, tsIntegracaoDelivery);
    auto* hash = qobject_cast<QLineEdit*>(f.Controle(QStringLiteral("edtSenhaTavlio")));
    // The hash is typed in the field and never saved, so the button has to work with what the
    // screen shows.
    hash->setText(QStringLiteral("hash-boa-massa"));
    TPaginasIntegracao::De(f).btnBaixarUrlClick();
    EXPECT_EQ(TPaginasIntegracao::De(f).lblURLTavlio->text(), QStringLiteral("https://tavlio.test/boa-massa"));
    // The label holds the address found just before. An unknown hash must empty it, or the old
    // store's address would stay beside a hash that does not lead to it.
    hash->setText(QStringLiteral("hash-de-ninguem"));
    TPaginasIntegracao::De(f).btnBaixarUrlClick();
    EXPECT_EQ(TPaginasIntegracao::De(f).lblURLTavlio->text(), QString());
    // The value in the form's data is emptied too, not just the label, so the old address is not
    // left there for the next save.
    EXPECT_EQ(f.Dados().Valor(QString::fromLatin1(TConfiguracaoIntegracao::UrlTavlio)).toString(), QString());
}

// ---- product export ----

class ExportacaoProdutos : public ConfiguracaoIntegracao {
protected:
    void SetUp() override {
        ConfiguracaoIntegracao::SetUp();
        // Both tables feed the export, and the tests compare the whole file, so a single row left
        // over would break them.
        TestDatabase::Truncate({"materiais", "opcional"});
        // mkpath also succeeds when the folder is already there, so every test can call it.
        QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
    }
    static QStringList celulas(const QString& arquivo) { return CelulasXls(arquivo); }
    void TearDown() override {
        // The session tells the export which company to use. Without this reset a test that
        // switched to company 2 would pass that company on to the next one.
        SetProvedorSessaoPostagem({});
        ConfiguracaoIntegracao::TearDown();
    }
    // The two prices are those of the small and medium sizes. The company comes last and defaults
    // to 1, the one the export uses when no session is set.
    static void produto(int id, const char* codigo, const char* nome, int situacao, double p, double m, int empresa = 1) {
        QSqlQuery q(TestDatabase::Connection());
        q.prepare(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, sit_001, valor_tam_p_delivery, "
                                 "valor_tam_m_delivery) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        // The values are bound by position, so they must follow the columns of the statement: the
        // name goes before the code, the reverse of this function's parameters.
        for (const QVariant& v : {QVariant(id), QVariant(empresa), QVariant(QString::fromUtf8(nome)), QVariant(QString::fromUtf8(codigo)),
                                  QVariant(situacao), QVariant(p), QVariant(m)})
            q.addBindValue(v);
        // A fatal check leaves only this helper, so the test goes on after a failed insert and its
        // later comparisons fail as well.
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
};

TEST_F(ExportacaoProdutos, TheUnionInOrderReadBackAsAnOldWorkbook) {
    produto(1, "20", "PIZZA CALABRESA", 4, 30, 45.5);
    produto(2, "3", "REFRIGERANTE LATA", 4, 0, 6);
    // Situation 5 keeps this product out of the expected rows, while the two with situation 4 are
    // exported. The options below follow the same rule.
    produto(3, "7", "PRODUTO INATIVO", 5, 1, 1);
    TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_situacao, id_empresa) VALUES "
                       "(5, 'BORDA CATUPIRY', 8.5, 4, 1), (6, 'SEM CEBOLA', 0, 4, 1), (7, 'OPCIONAL INATIVO', 2, 5, 1)");
    // Another company's registrations, product 1 and code 20 included: not in this company's file.
    produto(1, "20", "PIZZA DA OUTRA LOJA", 4, 31, 46, 2);
    // This code exists in company 2 alone, while code 20 exists in both, so the file shows a
    // mix-up by an extra row as well as by a wrong name.
    produto(4, "44", "ESFIHA", 4, 0, 5, 2);
    TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_situacao, id_empresa) VALUES "
                       "(8, 'BACON', 4, 4, 2)");
    const QString arquivo = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/PRODUTOS_INTEGRACAO.xls");
    // A workbook left by an earlier run could otherwise be read as if this export had written it.
    QFile::remove(arquivo);
    TfrmConfiguracao f(nullptr, tsIntegracaoDelivery);
    TPaginasIntegracao& p = TPaginasIntegracao::De(f);
    // The name is given without an extension, and the file is then looked for with ".xls", so the
    // export has to add it.
    p.EscolheArquivoExportacao = [&] { return QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/PRODUTOS_INTEGRACAO"); };
    // Answers yes to the export's question; it must be queued before the click.
    responder.Answer(6);
    p.btnExportaProdutoClick();
    EXPECT_EQ(responder.LastText(), QStringLiteral("Exportado com sucesso !"));
    const QStringList linhas = celulas(arquivo);
    // The first column sets the order: 0 to 6 for the fixed rows, 7 for products and 8 for
    // options. A product's id is P plus its code and an option's is O plus its id. An option has
    // one price, which goes in the medium column, so 8.5 for option 5 appears there with zeros
    // around it.
    const QStringList esperado = {
        "ordem|tipo|ID_PDV|descricao|valor_tam_p|valor_tam_m|valor_tam_g|valor_tam_gg|valor_tam_extra",
        "0.0|ACOMPANHAMENTO|A|PARA ACOMPANHAMENTOS OU OBSERVAÇÕES SEM VALOR|0.0|0.0|0.0|0.0|0.0",
        "1.0|TEMPLATE|T|PARA PRODUTOS AGRUPADOS|0.0|0.0|0.0|0.0|0.0",
        "2.0|TEMPLATE|TP|PARA PRODUTOS PEQUENOS|0.0|0.0|0.0|0.0|0.0",
        "3.0|TEMPLATE|TM|PARA PRODUTOS MÉDIOS|0.0|0.0|0.0|0.0|0.0",
        "4.0|TEMPLATE|TG|PARA PRODUTOS GRANDES|0.0|0.0|0.0|0.0|0.0",
        "5.0|TEMPLATE|TE|PARA PRODUTOS EXTRA GRANDES|0.0|0.0|0.0|0.0|0.0",
        "6.0|TEMPLATE|TB|PARA PRODUTOS BROTINHO|0.0|0.0|0.0|0.0|0.0",
        "7.0|PRODUTO|P20|PIZZA CALABRESA|30.0|45.5|0.0|0.0|0.0",
        "7.0|PRODUTO|P3|REFRIGERANTE LATA|0.0|6.0|0.0|0.0|0.0",
        "8.0|OPCIONAL|O5|BORDA CATUPIRY|0.0|8.5|0.0|0.0|0.0",
        "8.0|OPCIONAL|O6|SEM CEBOLA|0.0|0.0|0.0|0.0|0.0",
    };
    EXPECT_EQ(linhas, esperado);

    // Logged in the other company: its own products and options under the same fixed rows.
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{2, 1}; });
    // The second export uses the same path, so the first file is removed to be sure that the rows
    // read next are new.
    QFile::remove(arquivo);
    responder.Answer(6);
    p.btnExportaProdutoClick();
    // The header and the seven fixed rows do not depend on the company, so the first eight lines
    // are taken over as they are.
    QStringList outra = esperado.mid(0, 8);
    outra << "7.0|PRODUTO|P20|PIZZA DA OUTRA LOJA|31.0|46.0|0.0|0.0|0.0"
          << "7.0|PRODUTO|P44|ESFIHA|0.0|5.0|0.0|0.0|0.0"
          << "8.0|OPCIONAL|O8|BACON|0.0|4.0|0.0|0.0|0.0";
    EXPECT_EQ(celulas(arquivo), outra);
}

TEST_F(ExportacaoProdutos, AnEmptyOptionTableGivesProductsOnlyAndACancelWritesNothing) {
    produto(1, "20", "PIZZA CALABRESA", 4, 30, 45.5);
    // Only another company has options.
    TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_situacao, id_empresa) VALUES "
                       "(8, 'BACON', 4, 4, 2)");
    const QString arquivo = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/PRODUTOS_SEM_OPCIONAIS.xls");
    QFile::remove(arquivo);
    TfrmConfiguracao f(nullptr, tsIntegracaoDelivery);
    TPaginasIntegracao& p = TPaginasIntegracao::De(f);
    p.EscolheArquivoExportacao = [&] { return arquivo; };
    // 2 is the answer for cancel. The file was removed above, so its absence shows that nothing
    // was written.
    responder.Answer(2);
    p.btnExportaProdutoClick();
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    responder.Answer(6);
    p.btnExportaProdutoClick();
    const QStringList linhas = celulas(arquivo);
    // The header and one product: with no option for this company, the seven fixed rows are left
    // out as well. The check is fatal because the next line reads the second row.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1], QStringLiteral("7.0|PRODUTO|P20|PIZZA CALABRESA|30.0|45.5|0.0|0.0|0.0"));
}

// Two registrations that export the same line (a product registered twice, without a code)
// both reach the file: the marketplace's import is where duplicates get resolved.
TEST_F(ExportacaoProdutos, EqualRowsAreAllExported) {
    // Both rows have NULL as their code and differ only in their own id, which the file does not
    // show, so the two exported lines are equal.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, sit_001, valor_tam_p_delivery, valor_tam_m_delivery) "
                       "VALUES (1, 1, 'PIZZA CALABRESA', NULL, 4, 30, 45.5), (2, 1, 'PIZZA CALABRESA', NULL, 4, 30, 45.5)");
    // One option is needed for the fixed rows to appear, as they are left out for a company
    // without options.
    TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_situacao, id_empresa) VALUES (5, 'BORDA', 8.5, 4, 1)");
    const QString arquivo = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/PRODUTOS_REPETIDOS.xls");
    QFile::remove(arquivo);
    TfrmConfiguracao f(nullptr, tsIntegracaoDelivery);
    TPaginasIntegracao& p = TPaginasIntegracao::De(f);
    p.EscolheArquivoExportacao = [&] { return arquivo; };
    responder.Answer(6);
    p.btnExportaProdutoClick();
    const QStringList linhas = celulas(arquivo);
    // header, the seven fixed rows once each, both products, the option
    ASSERT_EQ(linhas.size(), 11);
    // A product without a code gets an empty id, not a bare "P". A union that removed duplicates
    // would leave one line here instead of two.
    EXPECT_EQ(linhas.count(QStringLiteral("7.0|PRODUTO||PIZZA CALABRESA|30.0|45.5|0.0|0.0|0.0")), 2) << linhas.join(QLatin1Char('\n')).toStdString();
    // Keeping equal products must not repeat the fixed rows, so each of those still comes once.
    EXPECT_EQ(linhas.count(QStringLiteral("1.0|TEMPLATE|T|PARA PRODUTOS AGRUPADOS|0.0|0.0|0.0|0.0|0.0")), 1);
}

// The grid's columns follow the query's field types.
TEST(ExportacaoGrade, ColumnKindsFollowTheFieldTypes) {
    // Names and types are two parallel lists, matched by position, so they must have the same
    // length and order.
    const auto c = TFerramentasIntegracao::doBindFieldGrid(
        {"a", "b", "c", "d", "e", "f", "g"},
        {QMetaType::QString, QMetaType::Short, QMetaType::Int, QMetaType::Double, QMetaType::QDate, QMetaType::QDateTime, QMetaType::Bool});
    QStringList tipos;
    for (const auto& x : c) tipos << x.campo + QLatin1Char('=') + x.tipo;
    // A date and a date with time share one kind, and a type without a kind of its own, such as
    // the boolean in "g", is shown as text.
    EXPECT_EQ(tipos, (QStringList{"a=String", "b=Smallint", "c=Integer", "d=Float", "e=DateTime", "f=DateTime", "g=String"}));
}

}  // namespace

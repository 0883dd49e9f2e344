// The settings screen's widgets offscreen: the tree and its pages, the chosen page, group
// nodes, the couvert relabelling, the mobile group, the decimal comma under another locale,
// the QR code read back by a decoder, the address lookups, the pg_dump picker, the unlocked mobile address, the releases branding and a
// screen created with -1 that presses a tool without ever loading.
#include "ConfiguracaoBanco.h"

#include "admin/forms/uConfiguracao.h"
#include "admin/uManutencaoBanco.h"
#include "ui/ModalDriver.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "core/uIniFile.h"

#include <QAbstractItemView>
#include <QAction>
#include <QSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

class ConfiguracaoTela : public ConfiguracaoBanco {
protected:
    void TearDown() override {
        TfrmConfiguracao::LimpaRegistros();
        QLocale::setDefault(QLocale::c());
        ConfiguracaoBanco::TearDown();
    }
    static QTreeWidgetItem* no(TfrmConfiguracao& f, int n) {
        QTreeWidgetItemIterator it(f.tvMenu);
        for (int k = 0; *it; ++it, ++k)
            if (k == n) return *it;
        return nullptr;
    }
    static void clica(TfrmConfiguracao& f, int n) {
        f.tvMenu->setCurrentItem(no(f, n));
        f.tvMenuClick();
    }
};

// Five groups at nodes 0, 4, 11, 15 and 21, each leaf opening its page; a group keeps the page.
TEST_F(ConfiguracaoTela, TreeOpensEveryPage) {
    TfrmConfiguracao f(nullptr, -1);
    EXPECT_EQ(f.pcPrincipal->count(), 22);
    EXPECT_FALSE(f.pcPrincipal->tabBar()->isVisible());
    const struct {
        int no;
        const char* pagina;
    } casos[] = {{1, "pgGeral"}, {2, "pgEmpresa"}, {3, "tsEmail"}, {5, "pgMesa"}, {6, "pgComanda"}, {7, "pgDelivery"},
                 {8, "pgBalcao"}, {9, "pgPDV"}, {10, "tsMobile"}, {12, "pgSATNFC"}, {13, "tsNFCe"}, {14, "tsNFe"},
                 {16, "pgImpressao"}, {17, "pgBalanca"}, {18, "tsMicroTerminal"}, {19, "pgGaveta"}, {20, "tsCatraca"},
                 {22, "tsIntegracaoDelivery"}, {23, "tsIntegracaoOnline"}, {24, "tsCardapioDigital"}, {25, "tsWhatsApp"},
                 {26, "tsTEF"}};
    for (const auto& c : casos) {
        clica(f, c.no);
        EXPECT_EQ(f.pcPrincipal->currentWidget()->objectName(), QString::fromLatin1(c.pagina)) << c.no;
    }
    for (const int grupo : {0, 4, 11, 15, 21}) {
        clica(f, 9);
        ASSERT_NE(no(f, grupo), nullptr);
        EXPECT_EQ(no(f, grupo)->parent(), nullptr);
        clica(f, grupo);
        EXPECT_EQ(f.pcPrincipal->currentWidget()->objectName(), QStringLiteral("pgPDV")) << grupo;
    }
    EXPECT_EQ(no(f, 0)->text(0), QStringLiteral("CONFIGURAÇÕES GERAIS"));
    EXPECT_EQ(no(f, 21)->text(0), QStringLiteral("INTEGRAÇÕES"));
    EXPECT_EQ(no(f, 27), nullptr);
}

// Opening on page 3 shows MESA alone and selects its node; -1 shows Geral with node 1.
TEST_F(ConfiguracaoTela, OpensOnTheChosenPage) {
    {
        TfrmConfiguracao f(nullptr, 3);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.pcPrincipal->currentWidget()->objectName(), QStringLiteral("pgMesa"));
        EXPECT_EQ(f.tvMenu->currentItem(), no(f, 5));
        for (int p = 0; p < 22; ++p) EXPECT_EQ(f.pcPrincipal->isTabVisible(p), p == 3) << p;
    }
    TfrmConfiguracao f(nullptr, -1);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.pcPrincipal->currentWidget()->objectName(), QStringLiteral("pgGeral"));
    EXPECT_EQ(f.tvMenu->currentItem(), no(f, 1));
    // the first opening: no account, "None"
    auto* aut = w<QGroupBox>(f, "rgAutenticacao");
    EXPECT_TRUE(aut->findChild<QRadioButton*>(QStringLiteral("item0"))->isChecked());
    EXPECT_TRUE(w<QLineEdit>(f, "edtSMTP")->text().isEmpty());
    // required markers beside the three labels
    for (const char* m : {"lblRAZAO_SOCIALObrigatorio", "lblCNPJObrigatorio", "lblcbTipoObrigatorio"})
        EXPECT_NE(f.findChild<QLabel*>(QString::fromLatin1(m)), nullptr) << m;
}

// "Por Mesa" disables the female value and relabels the male one; back to "Por Gênero"
// restores "Masculino". The tab page does the same with "Por Comanda".
TEST_F(ConfiguracaoTela, CouvertKindRelabelsTheValues) {
    TfrmConfiguracao f(nullptr, -1);
    f.show();
    QApplication::processEvents();
    const struct {
        const char* radio;
        const char* fem;
        const char* masc;
        const char* outro;
    } casos[] = {{"rgTipoCouvertMesa", "edValorCouvertFem", "edValorCouvertMasc", "Por Mesa"},
                 {"rgTipoCouvertComanda", "edValorCouvertFemComanda", "edValorCouvertMascComanda", "Por Comanda"}};
    for (const auto& c : casos) {
        auto* g = w<QGroupBox>(f, c.radio);
        QLabel* masc = f.findChild<QLabel*>(QStringLiteral("lbl") + QString::fromLatin1(c.masc));
        ASSERT_NE(masc, nullptr);
        g->findChild<QRadioButton*>(QStringLiteral("item1"))->click();
        EXPECT_FALSE(w<QLineEdit>(f, c.fem)->isEnabled());
        EXPECT_EQ(masc->text(), QString::fromUtf8(c.outro));
        g->findChild<QRadioButton*>(QStringLiteral("item0"))->click();
        EXPECT_TRUE(w<QLineEdit>(f, c.fem)->isEnabled());
        EXPECT_EQ(masc->text(), QStringLiteral("Masculino"));
    }
}

// Typed "12,5" is 12.5 under a German locale too; the couvert value keeps its comma.
TEST_F(ConfiguracaoTela, DecimalCommaWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TfrmConfiguracao f(nullptr, -1);
    f.show();
    QApplication::processEvents();
    w<QLineEdit>(f, "edtPercentagemTaxaServico")->setText(QStringLiteral("12,5"));
    w<QLineEdit>(f, "edValorCouvertMasc")->setText(QStringLiteral("15,5"));
    f.btnGravar->click();
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("FINALIZADO COM SUCESSO")) << responder.LastText().toStdString();
    EXPECT_DOUBLE_EQ(TestDatabase::Scalar("SELECT taxa_servico FROM empresas").toDouble(), 12.5);
    EXPECT_EQ(TConfigIni::LeString(QStringLiteral("MESA"), QStringLiteral("VALOR_HOMEM"), QString()), QStringLiteral("15,50"));
    EXPECT_EQ(w<QLineEdit>(f, "edtPercentagemTaxaServico")->text(), QStringLiteral("12,50"));
}

// The waiter app's group follows "Servidor para PEDIDOS"; "Não" saves MOBILEVENDA false; the
// address is written only once unlocked through "Alterar Endereço Mobile".
TEST_F(ConfiguracaoTela, MobilePage) {
    TfrmConfiguracao f(nullptr, -1);
    f.show();
    QApplication::processEvents();
    clica(f, 10);
    auto* servidor = w<QComboBox>(f, "edMobile");
    auto* ip = w<QLineEdit>(f, "edtIPComanda");
    QWidget* grupo = ip->parentWidget();
    EXPECT_EQ(servidor->currentText(), QStringLiteral("Não"));
    EXPECT_FALSE(grupo->isVisible());
    servidor->setCurrentIndex(0);
    EXPECT_TRUE(grupo->isVisible());
    EXPECT_TRUE(ip->isReadOnly());
    f.btnGravar->click();
    EXPECT_TRUE(LerBooleanXML(QStringLiteral("MOBILEVENDA"), arquivoCfg()));
    EXPECT_EQ(TConfigIni::LeString(QStringLiteral("MOBILE"), QStringLiteral("IP_SERVIDOR"), QStringLiteral("<nenhum>")), QStringLiteral("<nenhum>"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM config_mobile").toInt(), 1);
    f.Aciona(QStringLiteral("N5"));
    EXPECT_FALSE(ip->isReadOnly());
    ip->setText(QStringLiteral("10.0.0.9:8888/comanda/"));
    servidor->setCurrentIndex(1);
    EXPECT_FALSE(grupo->isVisible());
    f.btnGravar->click();
    EXPECT_FALSE(LerBooleanXML(QStringLiteral("MOBILEVENDA"), arquivoCfg()));
    EXPECT_EQ(TConfigIni::LeString(QStringLiteral("MOBILE"), QStringLiteral("IP_SERVIDOR"), QString()), QStringLiteral("10.0.0.9:8888/comanda/"));
}

// The waiter app's QR code decodes to its address.
TEST_F(ConfiguracaoTela, QrCodeDecodesToTheAddress) {
    TConfiguracaoDados::SetIPLocal([] { return QStringLiteral("192.168.0.15"); });
    TfrmConfiguracao f(nullptr, -1);
    f.show();
    QApplication::processEvents();
    TConfiguracaoDados::SetIPLocal({});
    EXPECT_EQ(w<QLineEdit>(f, "edtIPComanda")->text(), QStringLiteral("192.168.0.15:8888/comanda/"));
    EXPECT_EQ(f.edtURLCardapioDigital->text(), QStringLiteral("http://192.168.0.15:8888/cardapio/"));
    EXPECT_EQ(f.edtURLMonitorPreparo->text(), QStringLiteral("http://192.168.0.15:8888/fenwor/"));
    const struct {
        QLabel* imagem;
        const char* texto;
    } casos[] = {{f.imgQrCode, "http://192.168.0.15:8888/comanda/"}, {f.imgQrCodeCardapio, "http://192.168.0.15:8888/cardapio/"}};
    QTemporaryDir dir;
    for (const auto& c : casos) {
        const QPixmap qr = c.imagem->pixmap();
        ASSERT_FALSE(qr.isNull());
        // on a white page, as the screen shows it
        QImage pagina(qr.width() + 80, qr.height() + 80, QImage::Format_RGB32);
        pagina.fill(Qt::white);
        QPainter(&pagina).drawPixmap(40, 40, qr);
        const QString arquivo = dir.filePath(QStringLiteral("qr.png"));
        ASSERT_TRUE(pagina.save(arquivo, "PNG"));
        QProcess p;
        p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), arquivo});
        ASSERT_TRUE(p.waitForStarted(5000)) << "zbarimg (zbar-tools) is needed";
        p.waitForFinished(30000);
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QString::fromLatin1(c.texto));
    }
    // a picture smaller than the code scales it down into the corner
    const QPixmap pequeno = TfrmConfiguracao::QrCodeToCanvas(20, 60, QStringLiteral("http://192.168.0.15:8888/comanda/"));
    EXPECT_EQ(pequeno.size(), QSize(20, 60));
}

// With a reseller's branding the releases link is hidden and the label reads the plain text.
TEST_F(ConfiguracaoTela, ReleasesBranding) {
    for (const bool marca : {false, true}) {
        SCOPED_TRACE(marca);
        if (marca) home->Write(QStringLiteral("Imagens/informacoes.ini"), "[EMPRESA]\r\nEMPRESA=REVENDA XYZ\r\n");
        TfrmConfiguracao f(nullptr, -1);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.linkReleases->isVisibleTo(&f), !marca);
        EXPECT_EQ(f.lblReleases->text(), marca ? QStringLiteral("Mantenha seu sistema ZUNFO com as atualizações sempre em dia para ter as "
                                                                "funcionalidades mais recentes e também correções de possíveis Bugs !")
                                               : QStringLiteral("Clique no link ao lado para conhecer as Melhorias e Correções do ZUNFO:"));
        EXPECT_FALSE(f.lblDataAtualizacao->text().isEmpty());
    }
}

// A screen created with -1 and never shown presses a tool another area registered, and the
// pages those areas fill receive their widgets; nothing was loaded.
TEST_F(ConfiguracaoTela, HeadlessScreenRunsToolsWithoutTheLoader) {
    int pressionado = 0;
    TfrmConfiguracao::RegistraFerramenta(QStringLiteral("btnBaixarMonitor"), [&](TfrmConfiguracao& t) {
        ++pressionado;
        EXPECT_TRUE(t.Dados().empresa.isEmpty());
    });
    TfrmConfiguracao::RegistraPagina(tsTEF, [](TfrmConfiguracao&, QWidget* pagina) {
        auto* b = new QPushButton(QStringLiteral("Testar"), pagina);
        b->setObjectName(QStringLiteral("btnTesteTef"));
    });
    TfrmConfiguracao f(nullptr, -1);
    EXPECT_TRUE(f.Aciona(QStringLiteral("btnBaixarMonitor")));
    EXPECT_EQ(pressionado, 1);
    EXPECT_TRUE(f.Pagina(tsTEF)->findChild<QPushButton*>(QStringLiteral("btnTesteTef")));
    EXPECT_FALSE(f.Aciona(QStringLiteral("btnQueNaoExiste")));
    EXPECT_TRUE(responder.Requests().isEmpty());
}

// "Fechar" saves nothing.
TEST_F(ConfiguracaoTela, CloseSavesNothing) {
    TfrmConfiguracao f(nullptr, -1);
    f.show();
    QApplication::processEvents();
    w<QLineEdit>(f, "RAZAO_SOCIAL")->setText(QStringLiteral("NADA"));
    f.btnCancelar->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(QFileInfo::exists(TConfigIni::ArquivoConfig()));
    EXPECT_EQ(TestDatabase::Scalar("SELECT emp_002 FROM empresas").toString(), QStringLiteral("PIZZARIA BOA MASSA LTDA"));
}

// The postal-code and city lookups: a closed dialog leaves the row as it was, a chosen row
// fills the postal code, or the city with its names.
TEST_F(ConfiguracaoTela, PostalCodeAndCityLookups) {
    TestDatabase::Exec("INSERT INTO ceps (cep_002, cep_003, cep_004, cid_001) VALUES ('13010-000', 'CENTRO', 'RUA BARAO DE JAGUARA', 3509502)");
    TfrmConfiguracao f(nullptr, -1);
    f.show();
    QApplication::processEvents();
    auto* cep = w<QLineEdit>(f, "edCEP");
    cep->setText(QStringLiteral("01001-000"));
    const auto escolhe = [](QWidget* m) {
        auto* b = static_cast<ui::TfrmBuscaRegistro*>(m);
        QAbstractItemView* v = b->cxGrid1->View();
        v->setCurrentIndex(v->model()->index(0, 0));
        b->btConfirma->click();
    };
    WithModal([&] { f.Aciona(QStringLiteral("acBuscaCEP")); }, [](QWidget* m) { static_cast<QDialog*>(m)->reject(); });
    EXPECT_EQ(cep->text(), QStringLiteral("01001-000"));
    WithModal([&] { f.Aciona(QStringLiteral("acBuscaCEP")); }, escolhe);
    EXPECT_EQ(cep->text(), QStringLiteral("13010-000"));
    WithModal([&] { f.Aciona(QStringLiteral("acBuscaCidade")); }, [&](QWidget* m) {
        auto* b = static_cast<ui::TfrmBuscaRegistro*>(m);
        QAbstractItemView* v = b->cxGrid1->View();
        // the row of Campinas, whichever order the list has
        for (int r = 0; r < v->model()->rowCount(); ++r)
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (v->model()->index(r, c).data().toString() == QStringLiteral("CAMPINAS")) v->setCurrentIndex(v->model()->index(r, c));
        b->btConfirma->click();
    });
    EXPECT_EQ(w<QSpinBox>(f, "ID_CIDADE")->value(), 3509502);
    EXPECT_EQ(w<QLineEdit>(f, "CIDADE")->text(), QStringLiteral("CAMPINAS"));
    f.btnGravar->click();
    EXPECT_EQ(TestDatabase::Scalar("SELECT cid_001 FROM empresas").toInt(), 3509502);
    EXPECT_EQ(TestDatabase::Scalar("SELECT cep_002 FROM empresas").toString(), QStringLiteral("13010-000"));
}

// The backup picker starts at this computer's pg_dump.
TEST_F(ConfiguracaoTela, FindsPgDump) {
    const QString pgDump = LocalizaPgDump();
    ASSERT_FALSE(pgDump.isEmpty());
    EXPECT_TRUE(QFileInfo(pgDump).isExecutable());
    EXPECT_EQ(QFileInfo(pgDump).fileName(), QStringLiteral("pg_dump"));
}

}  // namespace

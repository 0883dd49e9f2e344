// The on-screen keyboards (their key rules, names and modal results) and the technician access
// (today's code only, a pause that grows with wrong codes, the secret kept enciphered).
#include "ModalDriver.h"
#include "core/Dialog.Sistema.h"
#include "core/uConfigIni.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"
#include "ui/uAcessoTecnico.h"
#include "ui/uSenhaTecnico.h"
#include "ui/uTecladoAlfanumerico.h"
#include "ui/uTecladoNumerico.h"
#include "ui/uWidgetParts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zunfo;
using namespace zunfo::ui;
using test::WithModal;

namespace {

void clica(QWidget* janela, const char* nome) {
    auto* b = janela->findChild<QPushButton*>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    b->click();
}

}  // namespace

TEST(Teclados, EachKeyChangesTheDisplayByItsRule) {
    struct Caso {
        const char* inicio;
        QStringList teclas;
        const char* display;
        TTeclas::TEfeito ultimo;
    };
    using E = TTeclas::TEfeito;
    const Caso casos[] = {
        {"12,5", {","}, "12,5", E::Digita},                        // one comma at most
        {"12,5", {"APAGAR", "APAGAR"}, "12", E::Digita},
        {"12,5", {"APAGAR", "APAGAR", ","}, "12,", E::Digita},
        {"", {"APAGAR"}, "", E::Digita},                            // nothing to take away
        {"ANA", {QStringLiteral("ESPAÇO"), "B"}, "ANA B", E::Digita},
        {"7", {"0", "ENTER"}, "70", E::Confirma},
        {"7", {"0", "Fechar"}, "70", E::Fecha},
        {"", {QStringLiteral("Ç"), "-", "."}, "Ç-.", E::Digita},
    };
    for (const Caso& c : casos) {
        QString display = QString::fromUtf8(c.inicio);
        E efeito = E::Digita;
        for (const QString& t : c.teclas) efeito = TTeclas::Aplica(display, t);
        EXPECT_EQ(display, QString::fromUtf8(c.display)) << c.inicio << " " << c.teclas.join(' ').toStdString();
        EXPECT_EQ(efeito, c.ultimo) << c.inicio << " " << c.teclas.join(' ').toStdString();
    }
}

TEST(Teclados, TheKeysCarryTheirNamesAndCaptions) {
    TfrmTecladoNumerico n;
    TfrmTecladoAlfanumerico a;
    struct Caso {
        TfrmTeclado* teclado;
        const char* nome;
        const char* caption;
    };
    const Caso casos[] = {
        {&n, "btKb2_0", "0"},           {&n, "btKb2_9", "9"},          {&n, "btnEntrar", "ENTER"},
        {&n, "AdvGlowButton1", ","},    {&n, "AdvGlowButton2", "APAGAR"}, {&n, "AdvGlowButton3", "Fechar"},
        {&a, "btKb2_0", "0"},           {&a, "btKb2_5", "5"},          {&a, "btnEntrar", "ENTER"},
        {&a, "AdvGlowButton33", "Fechar"}, {&a, "AdvGlowButton1", "Q"}, {&a, "AdvGlowButton11", "APAGAR"},
        {&a, "AdvGlowButton21", "Ç"},   {&a, "AdvGlowButton32", "ESPAÇO"},
    };
    for (const Caso& c : casos) {
        auto* b = c.teclado->findChild<QPushButton*>(QString::fromLatin1(c.nome));
        ASSERT_NE(b, nullptr) << c.nome;
        EXPECT_EQ(b->text(), QString::fromUtf8(c.caption)) << c.nome;
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << c.nome;
    }
    EXPECT_EQ(a.findChildren<QPushButton*>().size(), 44);
    EXPECT_EQ(n.findChildren<QPushButton*>().size(), 14);
    EXPECT_EQ(a.size(), QSize(897, 540));
    EXPECT_EQ(n.windowTitle(), QStringLiteral("Teclado Númérico TOUCH"));
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Teclado Alfanumérico TOUCH"));
    EXPECT_EQ(n.pnlTitulo->text(), QStringLiteral("INFORME UM VALOR"));
}

TEST(Teclados, EnterAnswersOneAndTheLastKeyboardKeepsItsText) {
    int r = 0;
    WithModal([&] { r = TfrmTecladoNumerico::doExibeTeclado(QStringLiteral("QUANTIDADE"), QStringLiteral("12,5")); },
              [](QWidget* w) {
                  auto* t = static_cast<TfrmTecladoNumerico*>(w);
                  EXPECT_EQ(t->pnlTitulo->text(), QStringLiteral("QUANTIDADE"));
                  clica(w, "AdvGlowButton1");  // "," again: nothing
                  clica(w, "AdvGlowButton2");
                  clica(w, "AdvGlowButton2");
                  clica(w, "AdvGlowButton1");
                  clica(w, "btKb2_7");
                  clica(w, "btnEntrar");
              });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(TfrmTecladoNumerico::doTextoDisplay(), QStringLiteral("12,7"));

    // the alphanumeric keyboard is upper case; a physical keyboard types through its keys
    WithModal([&] { r = TfrmTecladoAlfanumerico::doExibeTeclado(QStringLiteral("Digite o Nome do Usuário"), QStringLiteral("ana")); },
              [](QWidget* w) {
                  clica(w, "AdvGlowButton32");  // ESPAÇO
                  QTest::keyClick(w, Qt::Key_B);
                  QTest::keyClick(w, Qt::Key_Return);
              });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(TfrmTecladoAlfanumerico::doTextoDisplay(), QStringLiteral("ANA B"));

    // Fechar answers 2; the text typed so far can still be read
    WithModal([&] { r = TfrmTecladoAlfanumerico::doExibeTeclado(QStringLiteral("Nome"), QStringLiteral("JOSE")); },
              [](QWidget* w) {
                  clica(w, "AdvGlowButton11");  // APAGAR
                  clica(w, "AdvGlowButton33");
              });
    EXPECT_EQ(r, 2);
    EXPECT_EQ(TfrmTecladoAlfanumerico::doTextoDisplay(), QStringLiteral("JOS"));

    // the next call starts from its own text, and Esc closes with 2
    WithModal([&] { r = TfrmTecladoAlfanumerico::doExibeTeclado(QStringLiteral("Nome"), QStringLiteral("MARIA")); },
              [](QWidget* w) {
                  EXPECT_EQ(static_cast<TfrmTeclado*>(w)->Texto(), QStringLiteral("MARIA"));
                  QTest::keyClick(w, Qt::Key_Escape);
              });
    EXPECT_EQ(r, 2);
    TfrmTecladoAlfanumerico::LiberaInstancia();
    TfrmTecladoNumerico::LiberaInstancia();
    EXPECT_EQ(TfrmTecladoAlfanumerico::doTextoDisplay(), QString());
}

TEST(Teclados, TheBackgroundDragsTheWindow) {
    TfrmTecladoAlfanumerico a;
    a.move(40, 40);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    const QPoint antes = a.pos();
    QWidget* fundo = a.findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_NE(fundo, nullptr);
    const QPoint ponto(3, 3);
    QTest::mousePress(fundo, Qt::LeftButton, {}, ponto);
    QMouseEvent mover(QEvent::MouseMove, QPointF(ponto + QPoint(50, 30)), fundo->mapToGlobal(QPointF(ponto + QPoint(50, 30))),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fundo, &mover);
    QTest::mouseRelease(fundo, Qt::LeftButton, {}, ponto + QPoint(50, 30));
    EXPECT_EQ(a.pos() - antes, QPoint(50, 30));
}

class AcessoTecnico : public ::testing::Test {
protected:
    void SetUp() override { TAcessoTecnico::Reinicia(); }
    void TearDown() override { TAcessoTecnico::Reinicia(); }
    test::TestHome home;
    test::FakeClock relogio{QDateTime(QDate(2026, 3, 10), QTime(9, 30))};
};

TEST_F(AcessoTecnico, OnlyTodaysEightDigitsPassAndEachWrongCodeWaitsLonger) {
    using R = TAcessoTecnico::TResultado;
    const QByteArray segredo = TAcessoTecnico::Segredo();
    const QString hoje = TAcessoTecnico::CodigoDoDia(QDate(2026, 3, 10), segredo);
    const QString ontem = TAcessoTecnico::CodigoDoDia(QDate(2026, 3, 9), segredo);
    ASSERT_EQ(hoje.size(), 8);
    EXPECT_TRUE(std::all_of(hoje.begin(), hoje.end(), [](QChar c) { return c.isDigit(); }));
    EXPECT_NE(hoje, ontem);
    EXPECT_NE(hoje, TAcessoTecnico::CodigoDoDia(QDate(2026, 3, 10), "outro segredo"));

    // Each wrong code pauses longer; the pause is waited out by the clock, never slept.
    const QString errados[] = {ontem, hoje.left(7), hoje + QLatin1Char('0'), QString(), QStringLiteral("00000000"), ontem, ontem};
    const int pausas[] = {1000, 2000, 4000, 8000, 16000, 30000, 30000};
    for (int i = 0; i < 7; ++i) {
        if (errados[i] == hoje) continue;
        const auto c = TAcessoTecnico::Confere(errados[i]);
        EXPECT_EQ(c.Resultado, R::Recusado) << i;
        EXPECT_EQ(c.EsperaMs, pausas[i]) << i;
        // Within the pause even today's code is not looked at, nor counted.
        relogio.Advance(pausas[i] - 1);
        const auto cedo = TAcessoTecnico::Confere(hoje);
        EXPECT_EQ(cedo.Resultado, R::EmPausa) << i;
        EXPECT_EQ(cedo.EsperaMs, 1) << i;
        EXPECT_EQ(TAcessoTecnico::FalhasSeguidas(), i + 1);
        relogio.Advance(1);
    }
    EXPECT_TRUE(relogio.Sleeps().isEmpty()) << "nothing waits on the caller's thread";
    ASSERT_EQ(relogio.Now().date(), QDate(2026, 3, 10));
    EXPECT_TRUE(TAcessoTecnico::Verifica(hoje));
    EXPECT_EQ(TAcessoTecnico::FalhasSeguidas(), 0);
    EXPECT_EQ(TAcessoTecnico::Confere(ontem).EsperaMs, 1000);  // a right code starts the count again
}

TEST_F(AcessoTecnico, TheCountAndThePauseSurviveARestartAndAClockSetBack) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(TAcessoTecnico::Verifica(QStringLiteral("00000000")));
        relogio.Advance(TAcessoTecnico::Pausa(i + 1));
    }
    EXPECT_FALSE(TAcessoTecnico::Verifica(QStringLiteral("00000000")));  // the fourth: 8 s
    // What a restarted program finds is what the settings file holds.
    const QString ini = QString::fromLatin1(home.Read(QStringLiteral("Config.ini")));
    EXPECT_TRUE(ini.contains(QStringLiteral("ACESSO_TECNICO_FALHAS=4"))) << ini.toStdString();
    EXPECT_EQ(TAcessoTecnico::FalhasSeguidas(), 4);
    EXPECT_EQ(TAcessoTecnico::EsperaRestante(), 8000);
    // A clock set back a day does not stretch the pause past the longest one.
    relogio.Advance(-86400000LL);
    EXPECT_EQ(TAcessoTecnico::EsperaRestante(), TAcessoTecnico::kPausaMaxima);
}

TEST_F(AcessoTecnico, TwoInstallationsNeverShareACodeAndTheBuiltInTextOpensNothing) {
    // The secret every installation shared before it was made per installation.
    const QString doFonte = TAcessoTecnico::CodigoDoDia(QDate(2026, 3, 10), "ZUNFO-TECNICO-2026");
    QString codigos[2];
    QByteArray segredos[2];
    for (int i = 0; i < 2; ++i) {
        test::TestHome instalacao;
        TAcessoTecnico::Reinicia();
        segredos[i] = TAcessoTecnico::Segredo();
        EXPECT_GE(segredos[i].size(), 32);
        EXPECT_EQ(TAcessoTecnico::Segredo(), segredos[i]) << "made once, then kept";
        EXPECT_FALSE(instalacao.Read(QStringLiteral("Config.ini")).contains(segredos[i])) << "kept enciphered";
        codigos[i] = TAcessoTecnico::CodigoDoDia(QDate(2026, 3, 10), segredos[i]);
        EXPECT_FALSE(TAcessoTecnico::Verifica(doFonte));
        relogio.Advance(TAcessoTecnico::kPausaMaxima);
        EXPECT_TRUE(TAcessoTecnico::Verifica(codigos[i]));
    }
    EXPECT_NE(segredos[0], segredos[1]);
    EXPECT_NE(codigos[0], codigos[1]);
}

TEST_F(AcessoTecnico, TheInstallationsSecretIsASettingKeptEnciphered) {
    const QString padrao = TAcessoTecnico::CodigoDoDia(QDate(2026, 3, 10), TAcessoTecnico::Segredo());
    // A technician may set the secret plainly; it is enciphered at its first read.
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("CHAVE_ACESSO_TECNICO"), QStringLiteral("segredo da casa 42"));
    EXPECT_EQ(TAcessoTecnico::Segredo(), QByteArray("segredo da casa 42"));
    EXPECT_FALSE(home.Read(QStringLiteral("Config.ini")).contains("segredo da casa 42"));
    EXPECT_EQ(TAcessoTecnico::Segredo(), QByteArray("segredo da casa 42"));
    const QString proprio = TAcessoTecnico::CodigoDoDia(QDate(2026, 3, 10), "segredo da casa 42");
    EXPECT_NE(proprio, padrao);
    EXPECT_FALSE(TAcessoTecnico::Verifica(padrao));
    relogio.Advance(1000);
    EXPECT_TRUE(TAcessoTecnico::Verifica(proprio));
}

TEST_F(AcessoTecnico, TheDialogRefusesUntilTodaysCodeAndEscAnswersTwo) {
    test::ScriptedResponder dialogs;
    dialogs.AllowNotices();
    const QString hoje = TAcessoTecnico::CodigoDoDia(QDate(2026, 3, 10), TAcessoTecnico::Segredo());
    const QString ontem = TAcessoTecnico::CodigoDoDia(QDate(2026, 3, 9), TAcessoTecnico::Segredo());
    {
        TfrmSenhaTecnico f;
        EXPECT_EQ(f.size(), QSize(499, 136));
        EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("SENHA DE AUTORIZAÇÃO"));
        EXPECT_EQ(f.edtSenha->echoMode(), QLineEdit::Password);
        f.imgSenha->click();
        EXPECT_EQ(f.edtSenha->echoMode(), QLineEdit::Normal);
        f.imgSenha->click();
        EXPECT_EQ(f.edtSenha->echoMode(), QLineEdit::Password);
        int r = -1;
        WithModal([&] { r = f.exec(); },
                  [&](QWidget*) {
                      QTest::keyClicks(f.edtSenha, QStringLiteral("12ab") + ontem);  // digits only
                      EXPECT_EQ(f.edtSenha->text(), QStringLiteral("12") + ontem);
                      f.edtSenha->setText(ontem);
                      QTest::keyClick(f.edtSenha, Qt::Key_Return);
                      EXPECT_TRUE(f.isVisible());
                      EXPECT_EQ(f.edtSenha->text(), ontem);
                      // too soon after a wrong code: told to wait, the dialog stays
                      f.edtSenha->setText(hoje);
                      QTest::keyClick(f.edtSenha, Qt::Key_Return);
                      EXPECT_TRUE(f.isVisible());
                      relogio.Advance(1000);
                      QTest::keyClick(f.edtSenha, Qt::Key_Return);
                  });
        EXPECT_EQ(r, 1);
        ASSERT_EQ(dialogs.Modal().size(), 2);
        EXPECT_EQ(dialogs.Modal()[0].title, QStringLiteral("ALERTA"));
        EXPECT_EQ(dialogs.Modal()[0].text, QStringLiteral("Usuário não Autorizado !"));
        EXPECT_EQ(dialogs.Modal()[0].tipo, static_cast<int>(Dialog::Sistema::TTipoMensagem::tmDanger));
        EXPECT_EQ(dialogs.Modal()[1].text,
                  QStringLiteral("Muitas tentativas erradas. Aguarde 1 segundo(s) para informar a senha novamente."));
    }
    for (int forma = 0; forma < 2; ++forma) {
        TfrmSenhaTecnico f;
        int r = -1;
        WithModal([&] { r = f.exec(); },
                  [&](QWidget*) {
                      if (forma == 0)
                          QTest::keyClick(f.edtSenha, Qt::Key_Escape);
                      else
                          f.cxImage1->click();
                  });
        EXPECT_EQ(r, 2) << forma;
    }
}

/*
 * Shows and stores the card-terminal settings, and runs three requests against Mercado Pago.
 * Ordinary values go through TConfigIni and the two secrets through TSegredos, all under the same
 * section name. Carrega fills the widgets from storage and Grava writes them back, then calls
 * Carrega so the window shows what was stored. The button actions run inside executa, which turns
 * exceptions into a message. Generating a token saves the form first, while testing credentials
 * and listing devices leave the form's values out.
 */
#include "sales/forms/uConfiguracaoTEF.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "sales/uMercadoPago.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zunfo {

using Dialog::Sistema::TDialog;

namespace {

// Shared by the ini settings and the secrets. Changing it would make values that are already
// stored look absent.
const QString kSecao = QStringLiteral("TEF");
// Used as placeholder text and not as the content of a box. If it were set as content,
// gravaSegredo would store this phrase as the secret.
const char* const kGravado = "(gravado - digite para trocar)";

// The widget belongs to dono, which deletes it through Qt's parent ownership. Passing segredo
// hides the typed characters behind the password echo mode.
QLineEdit* texto(QWidget* dono, const char* nome, bool segredo = false) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMinimumHeight(32);
    if (segredo) e->setEchoMode(QLineEdit::Password);
    return e;
}

QCheckBox* caixa(QWidget* dono, const char* nome, const QString& titulo) {
    auto* c = new QCheckBox(titulo, dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumHeight(28);
    return c;
}

// A secret only replaced when something was typed; a stored one shows as a placeholder.
void carregaSegredo(QLineEdit* e, const char* chave) {
    // After a save this removes the typed secret from the box. An empty box is also what
    // gravaSegredo reads as "keep the stored one", so the next save leaves the secret alone.
    e->clear();
    e->setPlaceholderText(TSegredos::Le(kSecao, QString::fromLatin1(chave)).isEmpty() ? QString()
                                                                                      : QString::fromUtf8(kGravado));
}

// An empty box leaves the stored secret as it is, so clearing the text does not erase it. The
// value is written exactly as typed, without the trimming that Grava applies to the other text
// fields.
void gravaSegredo(QLineEdit* e, const char* chave) {
    if (!e->text().isEmpty()) TSegredos::Grava(kSecao, QString::fromLatin1(chave), e->text());
}

// Common frame for the button actions. EAbort has its own handler ahead of the general one, so an
// abort ends the action without a message, while another Exception is shown with its text.
template <class F>
void executa(F&& f) {
    try {
        f();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace

TfrmConfiguracaoTEF::TfrmConfiguracaoTEF(QWidget* owner) : ui::TfrmModelo(owner) {
    setObjectName(QStringLiteral("frmConfiguracaoTEF"));
    setWindowTitle(QStringLiteral("Configuração TEF"));
    resize(720, 560);
    auto* lay = new QVBoxLayout(pnPrincipal);

    auto* gMaquina = new QGroupBox(QStringLiteral("Máquina de cartão"), pnPrincipal);
    auto* fm = new QFormLayout(gMaquina);
    ckHabilitaIntegracaoTEF = caixa(gMaquina, "ckHabilitaIntegracaoTEF", QStringLiteral("Habilita integração TEF"));
    edtSerialMaquineta = texto(gMaquina, "edtSerialMaquineta");
    edtIntervaloPolling = new QSpinBox(gMaquina);
    edtIntervaloPolling->setObjectName(QStringLiteral("edtIntervaloPolling"));
    // QSpinBox clamps values set by code too: a stored 200 is shown as 60 and a stored 0 as 1. The
    // next save then writes the clamped value.
    edtIntervaloPolling->setRange(1, 60);
    edtIntervaloPolling->setSuffix(QStringLiteral(" s"));
    ckFinalizarAutomaticamente =
        caixa(gMaquina, "ckFinalizarAutomaticamente", QStringLiteral("Finalizar a venda automaticamente"));
    ckImprimeViaCliente = caixa(gMaquina, "ckImprimeViaCliente", QStringLiteral("Imprimir via do cliente no computador"));
    ckImprimeViaReembolso =
        caixa(gMaquina, "ckImprimeViaReembolso", QStringLiteral("Imprimir via do estorno no computador"));
    fm->addRow(ckHabilitaIntegracaoTEF);
    fm->addRow(QStringLiteral("Serial da maquininha"), edtSerialMaquineta);
    fm->addRow(QStringLiteral("Intervalo de consulta"), edtIntervaloPolling);
    fm->addRow(ckFinalizarAutomaticamente);
    fm->addRow(ckImprimeViaCliente);
    fm->addRow(ckImprimeViaReembolso);
    lay->addWidget(gMaquina);

    auto* gProvedor = new QGroupBox(QStringLiteral("Mercado Pago"), pnPrincipal);
    auto* fp = new QFormLayout(gProvedor);
    edtClientId = texto(gProvedor, "edtClientId");
    edtClientSecret = texto(gProvedor, "edtClientSecret", true);
    edtCode = texto(gProvedor, "edtCode", true);
    edtUrlRedirect = texto(gProvedor, "edtUrlRedirect");
    edtTimeoutConexao = new QSpinBox(gProvedor);
    edtTimeoutConexao->setObjectName(QStringLiteral("edtTimeoutConexao"));
    // Stored timeouts are clamped to this range as well, so 500 would load as 1000 ms. The step of
    // 1000 moves the arrows by one second.
    edtTimeoutConexao->setRange(1000, 120000);
    edtTimeoutConexao->setSingleStep(1000);
    edtTimeoutConexao->setSuffix(QStringLiteral(" ms"));
    fp->addRow(QStringLiteral("Client Id"), edtClientId);
    fp->addRow(QStringLiteral("Client Secret"), edtClientSecret);
    fp->addRow(QStringLiteral("Code"), edtCode);
    fp->addRow(QStringLiteral("URL de Redirecionamento"), edtUrlRedirect);
    fp->addRow(QStringLiteral("Tempo limite da conexão"), edtTimeoutConexao);
    auto* acoes = new QHBoxLayout;
    // Builds one action button and connects it to the given member function. It captures local
    // variables by reference, so it may be used only while the constructor runs; the connection
    // itself keeps this and the function pointer, not the lambda.
    const auto botao = [&](const char* nome, const QString& titulo, void (TfrmConfiguracaoTEF::*acao)()) {
        auto* b = new QPushButton(titulo, gProvedor);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumHeight(40);
        connect(b, &QPushButton::clicked, this, acao);
        acoes->addWidget(b);
    };
    botao("btnGerarToken", QStringLiteral("Gerar Token"), &TfrmConfiguracaoTEF::GerarToken);
    botao("btnTestarCredenciais", QStringLiteral("Testar Credenciais"), &TfrmConfiguracaoTEF::TestarCredenciais);
    botao("btnDispositivos", QStringLiteral("Dispositivos"), &TfrmConfiguracaoTEF::Dispositivos);
    fp->addRow(acoes);
    lay->addWidget(gProvedor);
    lay->addStretch(1);

    auto* btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("⏏"));
    auto* btnGravar = CriaBotao(QStringLiteral("btnGravar"), QStringLiteral("Gravar"), QStringLiteral("✔"));
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnGravar, &QPushButton::clicked, this, [this] {
        // The success message follows Grava inside the same guarded call, so it is skipped when
        // saving throws.
        executa([this] {
            Grava();
            TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Configurações gravadas !"));
        });
    });
    // Must stay after all the widgets are created, because Carrega writes to each of the input
    // fields.
    Carrega();
}

// Overwrites the whole form from storage, so edits that were not saved are lost. The last argument
// of each read is the value used when the key is absent: polling falls back to 3 seconds and the
// connection timeout to 15000 ms. The key names must match those in Grava letter for letter.
void TfrmConfiguracaoTEF::Carrega() {
    ckHabilitaIntegracaoTEF->setChecked(TConfigIni::LeBoolean(kSecao, QStringLiteral("HABILITA_INTEGRACAO_TEF"), false));
    edtSerialMaquineta->setText(TConfigIni::LeString(kSecao, QStringLiteral("SERIAL_MAQUINETA"), QString()));
    edtIntervaloPolling->setValue(TConfigIni::LeInteger(kSecao, QStringLiteral("INTERVALO_POLLING"), 3));
    ckFinalizarAutomaticamente->setChecked(
        TConfigIni::LeBoolean(kSecao, QStringLiteral("FINALIZAR_AUTOMATICAMENTE"), false));
    // The two print switches default to on, unlike the other checkboxes, so a station with nothing
    // stored starts with both ticked.
    ckImprimeViaCliente->setChecked(TConfigIni::LeBoolean(kSecao, QStringLiteral("IMPRIMI_VIA_CLIENTE_COMPUTADOR"), true));
    ckImprimeViaReembolso->setChecked(
        TConfigIni::LeBoolean(kSecao, QStringLiteral("IMPRIMI_VIA_REEMBOLSO_COMPUTADOR"), true));
    edtClientId->setText(TConfigIni::LeString(kSecao, QStringLiteral("CLIENT_ID"), QString()));
    carregaSegredo(edtClientSecret, "CLIENT_SECRET");
    carregaSegredo(edtCode, "CODE");
    edtUrlRedirect->setText(TConfigIni::LeString(kSecao, QStringLiteral("URL_REDIRECT"), QString()));
    edtTimeoutConexao->setValue(TConfigIni::LeInteger(kSecao, QStringLiteral("TIMEOUT_CONEXAO"), 15000));
}

// Stores every field of the form, not just those that changed. The secrets are the exception, as
// an empty box there means no change.
void TfrmConfiguracaoTEF::Grava() {
    TConfigIni::GravaBoolean(kSecao, QStringLiteral("HABILITA_INTEGRACAO_TEF"), ckHabilitaIntegracaoTEF->isChecked());
    TConfigIni::GravaString(kSecao, QStringLiteral("SERIAL_MAQUINETA"), edtSerialMaquineta->text().trimmed());
    TConfigIni::GravaInteger(kSecao, QStringLiteral("INTERVALO_POLLING"), edtIntervaloPolling->value());
    TConfigIni::GravaBoolean(kSecao, QStringLiteral("FINALIZAR_AUTOMATICAMENTE"), ckFinalizarAutomaticamente->isChecked());
    TConfigIni::GravaBoolean(kSecao, QStringLiteral("IMPRIMI_VIA_CLIENTE_COMPUTADOR"), ckImprimeViaCliente->isChecked());
    TConfigIni::GravaBoolean(kSecao, QStringLiteral("IMPRIMI_VIA_REEMBOLSO_COMPUTADOR"), ckImprimeViaReembolso->isChecked());
    TConfigIni::GravaString(kSecao, QStringLiteral("CLIENT_ID"), edtClientId->text().trimmed());
    gravaSegredo(edtClientSecret, "CLIENT_SECRET");
    gravaSegredo(edtCode, "CODE");
    TConfigIni::GravaString(kSecao, QStringLiteral("URL_REDIRECT"), edtUrlRedirect->text().trimmed());
    TConfigIni::GravaInteger(kSecao, QStringLiteral("TIMEOUT_CONEXAO"), edtTimeoutConexao->value());
    // Reloading shows the trimmed texts as stored, empties the secret boxes and brings up the
    // placeholder for a secret that has just been saved.
    Carrega();
}

// The token call receives no credentials, so the form is saved first to put the typed ones in
// storage. All the settings are therefore kept even when the token request fails. Status 200 is
// the one answer reported as success.
void TfrmConfiguracaoTEF::GerarToken() {
    executa([this] {
        Grava();
        if (GeraTokenMercadoPago(false) == 200)
            TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Token Gerado com sucesso !"));
        else
            TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Erro ao Gerar Token !"));
    });
}

// Neither saves nor passes what is on the form, so credentials typed but not yet saved take no
// part in the test. Any status other than 200 is reported as invalid credentials.
void TfrmConfiguracaoTEF::TestarCredenciais() {
    executa([] {
        QString resposta;
        if (ConsultaDispositivosMercadoPago(resposta) == 200)
            TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Credenciais Válidas !"));
        else
            TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Credenciais Inválidas !"));
    });
}

// The status is not examined here. Whatever text the request left in resposta goes to the
// formatter, and it is still empty if the request wrote nothing.
void TfrmConfiguracaoTEF::Dispositivos() {
    executa([] {
        QString resposta;
        ConsultaDispositivosMercadoPago(resposta);
        TDialog::Information(QStringLiteral("DISPOSITIVOS"), FormataDispositivosMercadoPago(resposta));
    });
}

}  // namespace zunfo

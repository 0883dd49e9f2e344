#include "marketplace/forms/Integracao.GeraCredencialIFOOD.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSegredos.h"
#include "marketplace/forms/uFormsIntegracaoComum.h"
#include "marketplace/ifood/uGeraCredencialIfood.h"
#include "marketplace/uForaDaTela.h"
#include "marketplace/uIntegracaoBase.h"

#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zunfo::Integracao::GeraCredencialIFOOD {

namespace {

using Dialog::Sistema::TDialog;
using IFOOD::TCamposCredencialIfood;
using IFOOD::TGeraCredencialIfoodDados;

const QString kAtencao = QStringLiteral("** ATENÇÃO **");
const QString kAviso = QStringLiteral("** AVISO **");
const QString kCopiarCodigo = QStringLiteral("Copiar Código");
const QString kCopiarUrl = QStringLiteral("Copiar URL");
const QString kValidadas = QStringLiteral("Credenciais validadas com sucesso!");
const QString kInvalidas = QStringLiteral("Credenciais inválidas!");

QString textoErro(const std::exception& e) {
    return TSegredos::Oculta(TextoDaFalha(e));
}

QLabel* rotulo(QWidget* pai, const QString& texto, const char* estilo = "font-size: 14px; color: #333;") {
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    l->setStyleSheet(QString::fromLatin1(estilo));
    return l;
}

QLineEdit* edit(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMinimumHeight(40);
    e->setStyleSheet(QStringLiteral("font-size: 15px;"));
    return e;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const char* cor) {
    return integracao::CriaBotaoGrande(pai, QString::fromLatin1(nome), texto, QString::fromLatin1(cor));
}

// The iFood mark drawn large, in place of the portal's pictures.
QLabel* figura(QWidget* pai, int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(2, 2, lado - 4, lado - 4), lado / 5.0, lado / 5.0);
    QFont fonte = g.font();
    fonte.setBold(true);
    fonte.setPixelSize(lado / 4);
    g.setFont(fonte);
    g.setPen(QColor(0xEA, 0x1D, 0x2C));
    g.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("iFood"));
    g.end();
    auto* l = new QLabel(pai);
    l->setPixmap(p);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

TfrmGeraCredencialIFOOD::TfrmGeraCredencialIFOOD(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGeraCredencialIFOOD"));
    setWindowTitle(QStringLiteral("Gerar credenciais para integração com IFOOD [ App Distrbuído ]"));
    setModal(true);
    resize(960, 600);

    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* lateral = new QWidget(this);
    lateral->setObjectName(QStringLiteral("pnlLateral"));
    lateral->setFixedWidth(230);
    lateral->setStyleSheet(QStringLiteral("QWidget#pnlLateral { background: #EA1D2C; }"));
    auto* vl = new QVBoxLayout(lateral);
    vl->addStretch(1);
    auto* credenciamento = rotulo(lateral, QStringLiteral("Credenciamento para Integração com"),
                                  "color: white; font-size: 20px; font-weight: bold;");
    credenciamento->setObjectName(QStringLiteral("lblCredenciamento"));
    credenciamento->setAlignment(Qt::AlignCenter);
    vl->addWidget(credenciamento);
    vl->addWidget(figura(lateral, 120));
    vl->addStretch(2);
    raiz->addWidget(lateral);

    auto* direita = new QVBoxLayout;
    direita->setContentsMargins(16, 16, 16, 12);
    raiz->addLayout(direita, 1);

    pcPassos = new QTabWidget(this);
    pcPassos->setObjectName(QStringLiteral("pcPassos"));
    pcPassos->tabBar()->setFocusPolicy(Qt::NoFocus);
    pcPassos->tabBar()->installEventFilter(this);
    pcPassos->installEventFilter(this);
    direita->addWidget(pcPassos, 1);

    // 1º - PASSO
    auto* p0 = new QWidget(pcPassos);
    auto* v0 = new QVBoxLayout(p0);
    v0->addWidget(rotulo(p0, QStringLiteral("1 - Credenciais do ZUNFO ( Client Id )")));
    edtClienteId = edit(p0, "edtClienteId");
    edtClienteId->setEchoMode(QLineEdit::Password);
    v0->addWidget(edtClienteId);
    v0->addSpacing(12);
    v0->addWidget(rotulo(p0, QStringLiteral("2 - Credenciais do ZUNFO ( Client Secret )")));
    edtClienteSecret = edit(p0, "edtClienteSecret");
    edtClienteSecret->setEchoMode(QLineEdit::Password);
    v0->addWidget(edtClienteSecret);
    v0->addStretch(1);
    pcPassos->addTab(p0, QStringLiteral("1º - PASSO"));

    // 2º - PASSO
    auto* p1 = new QWidget(pcPassos);
    auto* v1 = new QVBoxLayout(p1);
    v1->addWidget(rotulo(p1, QStringLiteral("Informe o Id da sua Loja no IFOOD")));
    edtLoja = edit(p1, "edtLoja");
    v1->addWidget(edtLoja);
    auto* dica = rotulo(p1, QStringLiteral("* Onde acho o Id da Loja ? ( acesse o Portal do IFOOD > Perfil > ID da loja )"),
                        "font-size: 13px; color: #B00020;");
    dica->setObjectName(QStringLiteral("lblOndeAchoIdLoja"));
    v1->addWidget(dica);
    v1->addWidget(figura(p1, 96), 1);
    pcPassos->addTab(p1, QStringLiteral("2º - PASSO"));

    // 3º - PASSO
    auto* p2 = new QWidget(pcPassos);
    auto* v2 = new QVBoxLayout(p2);
    v2->addWidget(rotulo(p2, QStringLiteral("1 - Clique no Botão para gerar o Código")));
    btnGerarCodigo = botao(p2, "btnGerarCodigo", QStringLiteral("Gerar Código de Ativação"), "#EA1D2C");
    v2->addWidget(btnGerarCodigo);
    v2->addSpacing(12);
    v2->addWidget(rotulo(p2, QStringLiteral("2 - Copie o Código de Ativação")));
    edtCodigoAtivacao = edit(p2, "edtCodigoAtivacao");
    edtCodigoAtivacao->setReadOnly(true);
    edtCodigoAtivacao->setAlignment(Qt::AlignCenter);
    edtCodigoAtivacao->setMinimumHeight(64);
    edtCodigoAtivacao->setStyleSheet(QStringLiteral("font-size: 30px; font-weight: bold; letter-spacing: 4px;"));
    v2->addWidget(edtCodigoAtivacao);
    btnCopiarCodigo = botao(p2, "btnCopiarCodigo", kCopiarCodigo, "#555555");
    v2->addWidget(btnCopiarCodigo);
    v2->addStretch(1);
    pcPassos->addTab(p2, QStringLiteral("3º - PASSO"));

    // 4º - PASSO
    auto* p3 = new QWidget(pcPassos);
    auto* v3 = new QHBoxLayout(p3);
    auto* opcao1 = new QGroupBox(QStringLiteral("Opção 1"), p3);
    opcao1->setObjectName(QStringLiteral("gbOpcao1"));
    auto* o1 = new QVBoxLayout(opcao1);
    auto* instrucoes1 = rotulo(opcao1, QStringLiteral("1 - Acesse o Painel do Parceiro IFOOD com seu usuário e senha\n"
                                                      "2 - Abra o menu \"Aplicativos\"\n"
                                                      "3 - Clique em \"Ativar aplicativo por código\"\n"
                                                      "4 - Digite ou cole o Código de Ativação\n"
                                                      "5 - Clique em \"Continuar\" e depois em \"Autorizar\"\n"
                                                      "6 - Copie o código que o portal mostrar e clique em \"Próximo\""));
    instrucoes1->setObjectName(QStringLiteral("lblInstrucoesOpcao1"));
    o1->addWidget(instrucoes1);
    o1->addWidget(figura(opcao1, 72), 1);
    v3->addWidget(opcao1, 1);
    auto* opcao2 = new QGroupBox(QStringLiteral("Opção 2"), p3);
    opcao2->setObjectName(QStringLiteral("gbOpcao2"));
    auto* o2 = new QVBoxLayout(opcao2);
    auto* instrucoes2 = rotulo(opcao2, QStringLiteral("1 - Copie o endereço abaixo e cole no seu navegador\n"
                                                      "2 - Entre com seu usuário e senha do IFOOD e clique em \"Autorizar\"\n"
                                                      "3 - Copie o código que o portal mostrar e clique em \"Próximo\""));
    instrucoes2->setObjectName(QStringLiteral("lblInstrucoesOpcao2"));
    o2->addWidget(instrucoes2);
    edtUrlLiberacao = edit(opcao2, "edtUrlLiberacao");
    edtUrlLiberacao->setReadOnly(true);
    o2->addWidget(edtUrlLiberacao);
    btnCopiarUrl = botao(opcao2, "btnCopiarUrl", kCopiarUrl, "#555555");
    o2->addWidget(btnCopiarUrl);
    o2->addStretch(1);
    v3->addWidget(opcao2, 1);
    pcPassos->addTab(p3, QStringLiteral("4º - PASSO"));

    // 5º - PASSO
    auto* p4 = new QWidget(pcPassos);
    auto* v4 = new QVBoxLayout(p4);
    v4->addWidget(rotulo(p4, QStringLiteral("Cole aqui o Código de Autorização gerado no portal do \"IFOOD\"")));
    edtCodigoAutorizacao = edit(p4, "edtCodigoAutorizacao");
    v4->addWidget(edtCodigoAutorizacao);
    v4->addStretch(1);
    pcPassos->addTab(p4, QStringLiteral("5º - PASSO"));

    // 6º - PASSO
    auto* p5 = new QWidget(pcPassos);
    auto* v5 = new QVBoxLayout(p5);
    v5->addStretch(1);
    btnTestarCredenciais = botao(p5, "btnTestarCredenciais", QStringLiteral("Testar Credenciais de Integração"), "#2E7D32");
    v5->addWidget(btnTestarCredenciais);
    v5->addStretch(1);
    pcPassos->addTab(p5, QStringLiteral("6º - PASSO"));

    auto* barra = new QHBoxLayout;
    btnCancelar = botao(this, "btnCancelar", QStringLiteral("Cancelar"), "#757575");
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("Voltar"), "#1565C0");
    btnProximo = botao(this, "btnProximo", QStringLiteral("Próximo"), "#1565C0");
    btnConfirmar = botao(this, "btnConfirmar", QStringLiteral("Confirmar"), "#2E7D32");
    barra->addWidget(btnCancelar);
    barra->addStretch(1);
    barra->addWidget(btnVoltar);
    barra->addWidget(btnProximo);
    barra->addWidget(btnConfirmar);
    direita->addLayout(barra);
    btnVoltar->setEnabled(false);
    btnConfirmar->setEnabled(false);

    const TCamposCredencialIfood guardados = TGeraCredencialIfoodDados::CamposGuardados();
    edtClienteId->setText(guardados.ClientId);
    edtClienteSecret->setText(guardados.ClientSecret);
    edtLoja->setText(guardados.IdLoja);

    connect(btnProximo, &QPushButton::clicked, this, &TfrmGeraCredencialIFOOD::btnProximoClick);
    connect(btnVoltar, &QPushButton::clicked, this, &TfrmGeraCredencialIFOOD::btnVoltarClick);
    connect(btnGerarCodigo, &QPushButton::clicked, this, &TfrmGeraCredencialIFOOD::btnGerarCodigoClick);
    connect(btnCopiarCodigo, &QPushButton::clicked, this, &TfrmGeraCredencialIFOOD::btnCopiarCodigoClick);
    connect(btnCopiarUrl, &QPushButton::clicked, this, &TfrmGeraCredencialIFOOD::btnCopiarUrlClick);
    connect(btnTestarCredenciais, &QPushButton::clicked, this, &TfrmGeraCredencialIFOOD::btnTestarCredenciaisClick);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmGeraCredencialIFOOD::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmGeraCredencialIFOOD::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    mostraPagina(0);
}

bool TfrmGeraCredencialIFOOD::eventFilter(QObject* o, QEvent* e) {
    // Pages change only through the buttons: the tabs take no click, wheel or key.
    if (o == pcPassos->tabBar()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress: return true;
        default: break;
        }
    } else if (o == pcPassos && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & Qt::ControlModifier) &&
            (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_PageUp ||
             k->key() == Qt::Key_PageDown))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmGeraCredencialIFOOD::mostraPagina(int aPagina) {
    pcPassos->setCurrentIndex(aPagina);
    const bool ultima = aPagina == TGeraCredencialIfoodDados::QuantidadePaginas - 1;
    btnProximo->setEnabled(!ultima);
    btnVoltar->setEnabled(aPagina > 0);
    btnConfirmar->setEnabled(ultima);
}

void TfrmGeraCredencialIFOOD::btnProximoClick() {
    btnCopiarCodigo->setText(kCopiarCodigo);
    btnCopiarUrl->setText(kCopiarUrl);
    const int pagina = pcPassos->currentIndex();
    const QString falha = TGeraCredencialIfoodDados::ValidaPagina(
        pagina, {edtClienteId->text(), edtClienteSecret->text(), edtLoja->text(), edtCodigoAtivacao->text(),
                 edtCodigoAutorizacao->text()});
    if (!falha.isEmpty()) {
        TDialog::Danger(kAtencao, falha);
        return;
    }
    if (pagina == 2) edtUrlLiberacao->setText(fUrlLiberacao);
    if (pagina + 1 < TGeraCredencialIfoodDados::QuantidadePaginas) mostraPagina(pagina + 1);
}

void TfrmGeraCredencialIFOOD::btnVoltarClick() {
    btnCopiarCodigo->setText(kCopiarCodigo);
    btnCopiarUrl->setText(kCopiarUrl);
    if (pcPassos->currentIndex() > 0) mostraPagina(pcPassos->currentIndex() - 1);
}

void TfrmGeraCredencialIFOOD::btnGerarCodigoClick() {
    fHashVerificacao.clear();
    fUrlLiberacao.clear();
    const QString clientId = edtClienteId->text().trimmed();
    try {
        std::optional<IFOOD::TCodigoAtivacaoIfood> codigo;
        ExecutaForaDaTela(QStringLiteral("Gerando Código de Ativação ..."),
                          [&] { codigo = TGeraCredencialIfoodDados::doGeraCodigoAtivacao(clientId); });
        if (!codigo) {
            TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("O conteúdo da requisição veio vazio."));
            return;
        }
        edtCodigoAtivacao->setText(codigo->UserCode);
        fHashVerificacao = codigo->Verificador;
        fUrlLiberacao = codigo->UrlLiberacao;
        btnCopiarCodigo->setText(kCopiarCodigo);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        TDialog::Danger(QStringLiteral("ERRO AO GERAR CÓDIGO"), textoErro(e));
    }
}

void TfrmGeraCredencialIFOOD::btnCopiarCodigoClick() {
    if (edtCodigoAtivacao->text().trimmed().isEmpty()) {
        TDialog::Warning(kAviso, QStringLiteral("É necessário gerar o Código de ativação!"));
        return;
    }
    QGuiApplication::clipboard()->setText(edtCodigoAtivacao->text());
    btnCopiarCodigo->setText(QStringLiteral("Copiado !"));
}

void TfrmGeraCredencialIFOOD::btnCopiarUrlClick() {
    if (fUrlLiberacao.trimmed().isEmpty()) {
        TDialog::Warning(kAviso, QStringLiteral("Não existe URL gerada !"));
        return;
    }
    QGuiApplication::clipboard()->setText(fUrlLiberacao);
    btnCopiarUrl->setText(QStringLiteral("Copiado !"));
}

void TfrmGeraCredencialIFOOD::btnTestarCredenciaisClick() {
    fTestado = true;
    fTestadoComSucesso = false;
    const QString clientId = edtClienteId->text().trimmed();
    const QString secret = edtClienteSecret->text().trimmed();
    const QString codigo = edtCodigoAutorizacao->text().trimmed();
    try {
        bool valido = false;
        ExecutaForaDaTela(QStringLiteral("Testando Credenciais ..."), [&] {
            valido = TGeraCredencialIfoodDados::doTestaCredenciais(clientId, secret, fHashVerificacao, codigo);
        });
        if (valido) {
            fTestadoComSucesso = true;
            TDialog::Success(kAviso, kValidadas);
        } else {
            TDialog::Danger(kAtencao, kInvalidas);
        }
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), textoErro(e));
    }
}

void TfrmGeraCredencialIFOOD::btnConfirmarClick() {
    // Only credentials that worked may leave: a failed test would store codes iFood refused.
    if (!fTestadoComSucesso) {
        TDialog::Danger(kAtencao, QStringLiteral("É necessário testar as Credenciais antes de Confirmar !"));
        return;
    }
    accept();
}

void TfrmGeraCredencialIFOOD::doTestarStatusLoja(const QString& aToken, const QString& aMerchantId) {
    try {
        bool valido = false;
        ExecutaForaDaTela(QStringLiteral("Testando Credenciais ..."),
                          [&] { valido = TGeraCredencialIfoodDados::doTestaStatusLoja(aToken, aMerchantId); });
        if (valido) TDialog::Success(kAviso, kValidadas);
        else TDialog::Danger(kAtencao, kInvalidas);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), textoErro(e));
    }
}

}  // namespace zunfo::Integracao::GeraCredencialIFOOD

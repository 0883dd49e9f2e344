/*
 * Builds two sale dialogs entirely in code: one settles who the buyer is, by typed name and
 * document or by a registered customer, and the other takes a short label for a sale. In the
 * customer dialog the answer lives in m_cliente; the boxes feed it and are refilled from it after
 * a lookup, so the screen shows what the model settled on. Confirming and quick registration close
 * the dialog only when the model returns true. The keyboard shortcuts for the buttons click them,
 * so key and mouse run the same handlers.
 */
#include "sales/forms/uPDVCliente.h"

#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "sales/forms/uFormsVenda.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uTecladoAlfanumerico.h"
#include "ui/uTecladoTouch.h"
#include "ui/uEditores.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zunfo::vendas {

namespace {

// Each box gets its object name here, so it can be found by name. Upper-casing is opt-in: only the
// customer name and the sale label ask for it, which leaves codes and documents as typed.
QLineEdit* caixa(QWidget* pai, const QString& nome, bool maiusculas = false) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMinimumHeight(44);
    e->setStyleSheet(QStringLiteral("font-size: 16px;"));
    if (maiusculas) ui::MaiusculasAoDigitar(e);
    return e;
}

}  // namespace

// The model is built from the caller's id and document before any widget exists; the boxes are
// then loaded from it, and the signals and keys are connected last.
TfrmPDVCliente::TfrmPDVCliente(QWidget* sender, int idcliente, const QString& cpfcliente)
    : ui::TfrmModelo(sender), m_cliente(idcliente, cpfcliente) {
    setObjectName(QStringLiteral("frmPDVCliente"));
    setWindowTitle(QStringLiteral("Venda - Cliente"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    pgcCliente = new QTabWidget(pnPrincipal);
    pgcCliente->setObjectName(QStringLiteral("pgcCliente"));
    auto* rapido = new QWidget(pgcCliente);
    rapido->setObjectName(QStringLiteral("tsPedidoRapido"));
    auto* fr = new QFormLayout(rapido);
    edtNomeCliente = caixa(rapido, QStringLiteral("edtNomeCliente"), true);
    edtCPFCliente = caixa(rapido, QStringLiteral("edtCPFCliente"));
    fr->addRow(QStringLiteral("Nome"), edtNomeCliente);
    fr->addRow(QStringLiteral("CPF/CNPJ"), edtCPFCliente);
    // This page has to stay first: showEvent opens index 0, and confirma() takes index 1 to mean
    // the customer search.
    pgcCliente->addTab(rapido, QStringLiteral("PEDIDO RÁPIDO"));
    auto* pesquisa = new QWidget(pgcCliente);
    pesquisa->setObjectName(QStringLiteral("tsPesquisaCliente"));
    auto* fp = new QGridLayout(pesquisa);
    edIDCliente = caixa(pesquisa, QStringLiteral("edIDCliente"));
    edIDCliente->setMaximumWidth(160);
    btnBuscaCliente = BotaoVenda(pesquisa, QStringLiteral("btnBuscaCliente"), QStringLiteral("Buscar"));
    // Clicking the button leaves the focus where it was, so opening the search does not first fire
    // editingFinished on the code box.
    btnBuscaCliente->setFocusPolicy(Qt::NoFocus);
    lblDadosCliente = new QLabel(pesquisa);
    lblDadosCliente->setObjectName(QStringLiteral("lblDadosCliente"));
    lblDadosCliente->setStyleSheet(QStringLiteral("background: white; padding: 6px;"));
    lblDadosCliente->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblDadosCliente->setMinimumHeight(120);
    edCPF = caixa(pesquisa, QStringLiteral("edCPF"));
    fp->addWidget(new QLabel(QStringLiteral("Código"), pesquisa), 0, 0);
    fp->addWidget(edIDCliente, 0, 1);
    fp->addWidget(btnBuscaCliente, 0, 2);
    fp->addWidget(lblDadosCliente, 1, 0, 1, 4);
    fp->addWidget(new QLabel(QStringLiteral("CPF/CNPJ"), pesquisa), 2, 0);
    fp->addWidget(edCPF, 2, 1, 1, 3);
    fp->setColumnStretch(3, 1);
    pgcCliente->addTab(pesquisa, QStringLiteral("PESQUISA DE CLIENTE"));
    lay->addWidget(pgcCliente, 1);
    pnlTeclado = new ui::TTecladoTouch(pnPrincipal);
    pnlTeclado->setObjectName(QStringLiteral("kbTeclado"));
    lay->addWidget(pnlTeclado);

    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar [ESC]"), QString());
    btnCadastroRapido = CriaBotao(QStringLiteral("btnCadastroRapido"), QStringLiteral("Cadastro Rápido [F1]"), QString());
    btnConfirma = CriaBotao(QStringLiteral("btnConfirma"), QStringLiteral("Confirma [ENTER]"), QString());

    // setText does not emit editingFinished, so the address panel must be filled by an explicit
    // call after the boxes are loaded.
    edCPF->setText(m_cliente.edCPF);
    edIDCliente->setText(m_cliente.edIDCliente);
    mostraCliente();

    connect(edIDCliente, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box with the same code while a customer is loaded costs no new lookup; the
        // same code with no customer loaded is tried again.
        if (edIDCliente->text() == m_cliente.edIDCliente && m_cliente.Cliente()) return;
        // Hands the model the document as it stands on screen, because edCPF is rewritten from the
        // model after the lookup.
        m_cliente.edCPF = edCPF->text();
        m_cliente.SaiCodigo(edIDCliente->text());
        edIDCliente->setText(m_cliente.edIDCliente);
        edCPF->setText(m_cliente.edCPF);
        mostraCliente();
    });
    connect(edCPF, &QLineEdit::editingFinished, this, [this] { m_cliente.SaiCPF(edCPF->text()); });
    connect(btnBuscaCliente, &QPushButton::clicked, this, [this] {
        ui::TfrmBuscaRegistro busca(this, TPDVCliente::SqlBusca(), {2, 3, 4},
                                    {QStringLiteral("Nome"), QStringLiteral("Telefone"), QStringLiteral("Cidade")}, 0, 0,
                                    TPDVCliente::FiltroBusca(), 0, 0, false);
        busca.exec();
        // Only Tag 1 goes on; otherwise the boxes and the model stay as they were.
        if (busca.Tag != 1) return;
        // Setting the text by program fires no editingFinished, so the lookup is run here with the
        // same steps as for a typed code.
        edIDCliente->setText(busca.valor_retorno.toString());
        m_cliente.edCPF = edCPF->text();
        m_cliente.SaiCodigo(edIDCliente->text());
        edIDCliente->setText(m_cliente.edIDCliente);
        edCPF->setText(m_cliente.edCPF);
        mostraCliente();
    });
    connect(btnConfirma, &QPushButton::clicked, this, [this] { confirma(); });
    connect(btnCadastroRapido, &QPushButton::clicked, this, [this] {
        if (m_cliente.CadastroRapido()) accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        // Cancela runs while the dialog is still open, so what it leaves in m_cliente is what the
        // getters report to the caller afterwards.
        m_cliente.Cancela();
        reject();
    });
    // A new style sheet replaces the old one whole, so the font size has to be repeated next to
    // the background.
    connect(edtNomeCliente, &QLineEdit::editingFinished, this, [this] { edtNomeCliente->setStyleSheet(QStringLiteral("font-size: 16px; background: white;")); });
    TeclasDe(edtNomeCliente).Ao(Qt::Key_Return, [this] {
        edtCPFCliente->setFocus();
        return true;
    });
    TeclasDe(edtCPFCliente).Ao(Qt::Key_Return, [this] {
        confirma();
        return true;
    });
    // The two quick-order boxes have their own Enter steps (name to document, document to
    // confirma); this form-wide Enter moves to the next control.
    TeclasDe(this)
        .Ao(Qt::Key_Return,
            [] {
                ProximoControle();
                return true;
            })
        .Ao(Qt::Key_F1,
            [this] {
                // click() does nothing on a disabled button, so disabling the button also switches
                // off its key.
                btnCadastroRapido->click();
                return true;
            })
        .Ao(Qt::Key_Escape, [this] {
            btnCancelar->click();
            return true;
        });
    resize(760, 620);
}

void TfrmPDVCliente::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    const bool touch = LerBooleanXML(QStringLiteral("CKBALCAOMODOTOUCH"), TServicosMenu::ArquivoCFG());
    pnlTeclado->setVisible(touch);
    // Without the on-screen keyboard the window drops to 390 pixels in height (620 - 170 - 60) and
    // keeps its width.
    if (!touch) resize(width(), 620 - 170 - 60);
    // The page is chosen before the focus, because the name box sits on it and a box on a hidden
    // page cannot take the focus at once.
    pgcCliente->setCurrentIndex(0);
    edtNomeCliente->setFocus();
}

void TfrmPDVCliente::mostraCliente() {
    const auto& c = m_cliente.Cliente();
    if (!c) {
        lblDadosCliente->clear();
        return;
    }
    // The label shows rich text, so every field is escaped; a name with "<" or "&" would otherwise
    // be read as markup. One arg() call fills all eight places together, so a "%2" inside a field
    // is not taken for a placeholder.
    lblDadosCliente->setText(QStringLiteral("<b>%1</b><br>%2, %3 %4<br>%5 - %6 - CEP %7<br>Ref.: %8")
                                 .arg(c->nome.toHtmlEscaped(), c->endereco.toHtmlEscaped(), c->endereco_numero.toHtmlEscaped(),
                                      c->endereco_complemento.toHtmlEscaped(), c->bairro.toHtmlEscaped(), c->cidade.toHtmlEscaped(),
                                      c->cep.toHtmlEscaped(), c->endereco_referencia.toHtmlEscaped()));
}

void TfrmPDVCliente::confirma() {
    // Copied at confirm time, whether or not the box has already fired editingFinished.
    m_cliente.edCPF = edCPF->text();
    if (!m_cliente.Confirma(pgcCliente->currentIndex() == 1, edtCPFCliente->text(), edtNomeCliente->text())) {
        edtCPFCliente->setFocus();
        return;
    }
    accept();
}

// The answer is the dialog code: accepted to record the label, rejected to go without. The text
// stays in edtIdentificacao for the caller to read, and an empty text can be accepted too.
TfrmObservacaoVenda::TfrmObservacaoVenda(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmObservacaoVenda"));
    setWindowTitle(QStringLiteral("Identificação da Venda"));
    auto* lay = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    edtIdentificacao = caixa(this, QStringLiteral("edtIdentificacao"), true);
    edtIdentificacao->setToolTip(QStringLiteral("Identificação"));
    edtIdentificacao->setPlaceholderText(QStringLiteral("Identificação"));
    // The limit also cuts text set by program, such as a longer one coming from the on-screen
    // keyboard.
    edtIdentificacao->setMaxLength(200);
    btnTeclado = BotaoVenda(this, QStringLiteral("btnTeclado"), QStringLiteral("⌨"));
    btnTeclado->setMinimumWidth(56);
    btnTeclado->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(edtIdentificacao, 1);
    linha->addWidget(btnTeclado);
    lay->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    btnNaoIdentificar = BotaoVenda(this, QStringLiteral("btnNaoIdentificar"), QStringLiteral("Não quero Identificar [ESC]"));
    btnGravar = BotaoVenda(this, QStringLiteral("btnGravar"), QStringLiteral("Gravar Identificação [ENTER]"));
    botoes->addWidget(btnNaoIdentificar);
    botoes->addWidget(btnGravar);
    lay->addLayout(botoes);
    connect(btnGravar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNaoIdentificar, &QPushButton::clicked, this, &QDialog::reject);
    // Any result other than 1 leaves the box alone. The returned text is put in upper case here,
    // to match what is typed straight into the box.
    connect(btnTeclado, &QPushButton::clicked, this, [this] {
        if (ui::TfrmTecladoAlfanumerico::doExibeTeclado(QStringLiteral("Digite a Identificação"), edtIdentificacao->text()) == 1)
            edtIdentificacao->setText(ui::TfrmTecladoAlfanumerico::doTextoDisplay().toUpper());
    });
    TeclasDe(this)
        .Ao(Qt::Key_Return,
            [this] {
                btnGravar->click();
                return true;
            })
        .Ao(Qt::Key_Escape, [this] {
            btnNaoIdentificar->click();
            return true;
        });
    resize(620, 150);
}

}  // namespace zunfo::vendas

/*
 * Implements four dialogs: a choice between printing a receipt and issuing a fiscal coupon, a
 * progress window, a certificate password prompt, and an editor for the fiscal codes of an NFC-e's
 * items. The progress window exists at most once, in g_status; MensagemStatus opens or updates it
 * and disables the other windows, so a call to Fechar must follow to enable them again. The editor
 * loads its data when shown, remembers the edited row in FLinhaEditada, and writes it to the
 * database before the XML is generated again.
 */
#include "fiscal/nfce/forms/uTelasNFCe.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uWidgetParts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo {

using Dialog::Sistema::TDialog;

// ---------------------------------------------------------------- fiscal choice

namespace {

// Builds one large choice button whose second text line names the shortcut key; the key itself is
// handled in the dialog's keyPressEvent, so the text and the switch there must agree.
QToolButton* Bloco(QWidget* dono, const char* nome, const QString& titulo, const QString& tecla, QStyle::StandardPixmap icone) {
    auto* b = new QToolButton(dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(dono->style()->standardIcon(icone));
    b->setIconSize(QSize(96, 96));
    b->setText(titulo + QLatin1Char('\n') + tecla);
    b->setMinimumSize(220, 190);
    // Without focus on the buttons, key presses go to the dialog, and a click does not take them
    // away from it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QToolButton { font: bold 15px Tahoma; background: #F4EFE8; border: 1px solid #C1A684; "
                                    "border-radius: 8px; } QToolButton:pressed { background: #E4D8C9; }"));
    return b;
}

}  // namespace

TfrmChamaFiscal::TfrmChamaFiscal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmChamaFiscal"));
    setWindowTitle(QStringLiteral("::: Menu Fiscal :::"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dim background behind it, gone with the form.
    FFundo = new ui::TfrmFundo(this);
    // Shown from the constructor, so the background is already up before the dialog itself
    // appears.
    FFundo->show();
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(24, 24, 24, 24);
    lay->setSpacing(24);
    QToolButton* imp = Bloco(this, "btImprimirComprovante", QStringLiteral("Imprimir Comprovante "), QStringLiteral("Tecla [ 2 ]"),
                             QStyle::SP_FileIcon);
    QToolButton* nfce = Bloco(this, "btGerarCupomFiscal", QStringLiteral("Gerar Cupom Fiscal"), QStringLiteral("Tecla [ 4 ]"),
                              QStyle::SP_DialogApplyButton);
    lay->addWidget(imp);
    lay->addWidget(nfce);
    // A click and its key end in the same Escolhe call, with the same code string.
    connect(imp, &QToolButton::clicked, this, [this] { Escolhe(QStringLiteral("IMP")); });
    connect(nfce, &QToolButton::clicked, this, [this] { Escolhe(QStringLiteral("NFCE")); });
    // Taken after both buttons are in the layout; earlier, the size hint would not include them.
    setFixedSize(sizeHint());
}

// Deleting a null pointer does nothing, so a background that is already gone needs no test.
TfrmChamaFiscal::~TfrmChamaFiscal() { delete FFundo.data(); }

void TfrmChamaFiscal::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ui::CentraNaTela(this);
}

void TfrmChamaFiscal::keyPressEvent(QKeyEvent* e) {
    // The main and the numeric keypad give the same keys.
    switch (e->key()) {
        case Qt::Key_4: return Escolhe(QStringLiteral("NFCE"));
        case Qt::Key_2: return Escolhe(QStringLiteral("IMP"));
        case Qt::Key_Escape:
            // Escape leaves Tag at 0, which tells the caller that nothing was chosen;
            // forma_selecionada is not touched.
            Tag = 0;
            FFundo->hide();
            return reject();
        // Other keys stop here, Enter included, so QDialog's own key handling does not see them.
        default: e->accept();
    }
}

// Stores the choice before accept(), because accept() ends the dialog and the caller may read the
// result right after. The code is "NFCE" or "IMP", and Tag becomes 1.
void TfrmChamaFiscal::Escolhe(const QString& forma) {
    FFundo->hide();
    forma_selecionada = forma;
    Tag = 1;
    accept();
}

// ---------------------------------------------------------------- progress window

namespace {
// A QPointer goes back to null if the window is destroyed elsewhere, so testing it tells whether a
// progress window is open.
QPointer<TfrmStatusEnvioNFCe> g_status;
}

TfrmStatusEnvioNFCe::TfrmStatusEnvioNFCe() : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmStatusEnvioNFCe"));
    setWindowTitle(QStringLiteral("Status Envio NFC-e ..."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // No close button in the title bar: the window is meant to stay until Fechar removes it.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    // Closing must not delete the object, as Fechar still needs its list of disabled windows.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(20, 20, 20, 20);
    auto* imagem = new QLabel(this);
    imagem->setObjectName(QStringLiteral("imgStatus"));
    imagem->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(64, 64));
    lay->addWidget(imagem);
    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setMinimumWidth(380);
    lblMensagem->setWordWrap(true);
    lblMensagem->setStyleSheet(QStringLiteral("font: bold 16px Tahoma;"));
    lay->addWidget(lblMensagem, 1);
    setMinimumSize(520, 140);
}

// Null while no progress window is open.
TfrmStatusEnvioNFCe* TfrmStatusEnvioNFCe::Instancia() { return g_status.data(); }

// The first call creates the window and locks the others; later calls change only the title and
// the message. A window opened after the first call is therefore not locked by this one.
void TfrmStatusEnvioNFCe::MensagemStatus(const QString& AAmbiente, const QString& AMensagem) {
    if (!g_status) {
        g_status = new TfrmStatusEnvioNFCe();
        // Records just the windows that were visible and enabled. One that was already disabled
        // stays out of the list, so Fechar does not enable it by mistake.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != g_status && w->isEnabled() && w->isVisible()) {
                w->setEnabled(false);
                g_status->FDesabilitadas << w;
            }
        g_status->setWindowTitle(AAmbiente.trimmed());
        g_status->lblMensagem->setText(AMensagem);
        g_status->show();
    } else {
        g_status->setWindowTitle(AAmbiente.trimmed());
        g_status->lblMensagem->setText(AMensagem);
    }
    g_status->raise();
    g_status->activateWindow();
    // Mapped and painted now: the request that follows blocks this thread.
    QCoreApplication::processEvents();
    // Pushes the pending window requests out to the window system; repaint() then draws at once,
    // without waiting for a paint event that a blocked thread could not handle.
    QGuiApplication::sync();
    g_status->repaint();
    QCoreApplication::processEvents();
}

// Undoes the first MensagemStatus. Calling it with no window open, or twice in a row, does
// nothing.
void TfrmStatusEnvioNFCe::Fechar() {
    if (!g_status) return;
    // The entries are guarded pointers, so a window destroyed in the meantime reads as null and is
    // skipped.
    for (const QPointer<QWidget>& w : std::as_const(g_status->FDesabilitadas))
        if (w) w->setEnabled(true);
    // Comes after the loop because the list belongs to this object, and so that an enabled window
    // can take the focus when this one goes.
    delete g_status.data();
    g_status = nullptr;
}

// ---------------------------------------------------------------- certificate password

TfrmSenhaCertificado::TfrmSenhaCertificado(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSenhaCertificado"));
    // Frameless means no title bar, hence the dialog's own title label and close button.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QDialog { background: #E4D8C9; border: 1px solid #C1A684; }"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(24, 16, 24, 24);
    auto* topo = new QHBoxLayout;
    auto* titulo = new QLabel(QStringLiteral("SENHA DO CERTIFICADO DIGITAL"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setStyleSheet(QStringLiteral("font: bold 18px Tahoma;"));
    topo->addWidget(titulo, 1);
    auto* fechar = new QToolButton(this);
    fechar->setObjectName(QStringLiteral("imgFechar"));
    fechar->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    fechar->setMinimumSize(44, 44);
    topo->addWidget(fechar);
    lay->addLayout(topo);
    auto* sub = new QLabel(QStringLiteral("Mesma senha que foi informada no momento da extração"), this);
    sub->setObjectName(QStringLiteral("lblSubtitulo"));
    lay->addWidget(sub);
    auto* linha = new QHBoxLayout;
    auto* certificado = new QToolButton(this);
    certificado->setObjectName(QStringLiteral("imgCertificado"));
    certificado->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    certificado->setIconSize(QSize(32, 32));
    certificado->setMinimumSize(48, 48);
    certificado->setToolTip(QStringLiteral("Mostrar / ocultar a senha"));
    linha->addWidget(certificado);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setMinimumHeight(44);
    edtSenha->setStyleSheet(QStringLiteral("font: 16px Tahoma;"));
    linha->addWidget(edtSenha, 1);
    lay->addLayout(linha);
    setMinimumWidth(460);
    connect(fechar, &QToolButton::clicked, this, &QDialog::reject);
    // Switches only how the text is displayed; the password typed so far stays as it is.
    connect(certificado, &QToolButton::clicked, this, [this] {
        edtSenha->setEchoMode(edtSenha->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(edtSenha, &QLineEdit::returnPressed, this, &TfrmSenhaCertificado::Confirma);
}

// Enter confirms from anywhere in the dialog. Other keys go to QDialog, where Escape rejects.
void TfrmSenhaCertificado::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return Confirma();
    QDialog::keyPressEvent(e);
}

// A password made only of spaces counts as empty and keeps the dialog open. The trim is for this
// test alone: the text in edtSenha keeps any spaces around it.
void TfrmSenhaCertificado::Confirma() {
    if (edtSenha->text().trimmed().isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Informe a senha do certificado !"));
        edtSenha->setFocus();
        return;
    }
    accept();
}

// ---------------------------------------------------------------- NFC-e edit

namespace {
// Grid columns: title, item column, editable.
struct TColunaItem {
    const char* titulo;
    // Serves as the key into the rows Carrega reads and as the name GravaLinha searches for, so it
    // must match a column of the item SELECT.
    const char* campo;
    // The UPDATE in GravaLinha lists its columns by hand; one made editable here must be added
    // there too, or its edits would not be stored.
    bool editavel;
};
// The order sets the grid's column indexes. Two of them are used as plain numbers elsewhere: 0
// holds the row's id and 2, the product, takes the spare width.
constexpr TColunaItem kColunas[] = {
    {"Item", "item", false},      {"Código", "cod_produto", false}, {"Produto", "descricao", false},
    {"Qtde", "quantidade", false}, {"Origem", "origem", true},       {"NCM", "ncm", true},
    {"CEST", "cest", true},       {"CFOP", "cfop", true},           {"CST/CSOSN", "cst", true},
    {"PIS", "pis_cst", true},     {"COFINS", "cofins_cst", true},
};
constexpr int kNumColunas = static_cast<int>(std::size(kColunas));

QLineEdit* CampoLeitura(QWidget* dono, const char* nome) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}
}  // namespace

// FNumeroVenda and FIdNFCe must be set before the form is shown, because the queries run from
// showEvent and not from here.
TfrmEdicaoNFCe::TfrmEdicaoNFCe(TdmNFCeDados& aEstacao, QWidget* parent) : ui::TfrmModelo(parent), FEstacao(aEstacao) {
    setObjectName(QStringLiteral("frmEdicaoNFCe"));
    setWindowTitle(QStringLiteral("Edição de Itens NFC-e (permitido apenas os campos com Códigos Fiscais)"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* dados = new QGridLayout;
    edVenda = CampoLeitura(this, "edVenda");
    edEmissao = CampoLeitura(this, "edEmissao");
    edNumero = CampoLeitura(this, "edNumero");
    edChave = CampoLeitura(this, "edChave");
    edTotal = CampoLeitura(this, "edTotal");
    const std::pair<const char*, QLineEdit*> campos[] = {
        {"Venda", edVenda}, {"Emissão", edEmissao}, {"Número", edNumero}, {"Total R$", edTotal}, {"Chave de acesso", edChave}};
    int col = 0;
    for (const auto& [rotulo, e] : campos) {
        dados->addWidget(new QLabel(QString::fromUtf8(rotulo), this), 0, col);
        dados->addWidget(e, 1, col);
        ++col;
    }
    // Column 4 is the access key, the longest value, so it gets the spare width.
    dados->setColumnStretch(4, 3);
    lay->addLayout(dados);
    grdItens = new QTableWidget(0, kNumColunas, this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    QStringList titulos;
    for (const TColunaItem& c : kColunas) titulos << QString::fromUtf8(c.titulo);
    grdItens->setHorizontalHeaderLabels(titulos);
    grdItens->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdItens->verticalHeader()->setVisible(false);
    grdItens->verticalHeader()->setDefaultSectionSize(36);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    lay->addWidget(grdItens, 3);
    lay->addWidget(new QLabel(QStringLiteral("Erros"), this));
    mmErros = new QPlainTextEdit(this);
    mmErros->setObjectName(QStringLiteral("mmErros"));
    mmErros->setReadOnly(true);
    lay->addWidget(mmErros, 1);
    btSair = CriaBotao(QStringLiteral("btSair"), QStringLiteral("Sair"), QString());
    btGravar = CriaBotao(QStringLiteral("btGravar"), QStringLiteral("Gravar NFC-e"), QString());
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btGravar, &QPushButton::clicked, this, &TfrmEdicaoNFCe::Gravar);
    // Filling the grid also raises itemChanged; the flag keeps Carrega's own changes from counting
    // as edits.
    connect(grdItens, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!FCarregando) FLinhaEditada = i->row();
    });
    // Moving to another row saves the row left.
    connect(grdItens, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        // Saves only if the row being left is the edited one: after an edit in row 2, a click on
        // row 5 writes row 2, while moving along the same row or leaving an unedited one writes
        // nothing.
        if (anterior >= 0 && anterior != linha && FLinhaEditada == anterior) {
            try {
                GravaLinha(anterior);
            } catch (const std::exception& e) {
                TDialog::Danger(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
            }
        }
    });
    resize(1000, 620);
}

// Reads from the database on each showing, replacing whatever the grid held before.
void TfrmEdicaoNFCe::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    Carrega();
}

void TfrmEdicaoNFCe::Carrega() {
    FCarregando = true;
    std::vector<QVariantMap> docs, itens;
    FEstacao.doExecuteQueryConsulta(QStringLiteral("SELECT id, venda, dthr_emissao, chave_acesso, numero, vl_total_nfce, "
                                                   "xmotivo, erros FROM nfce WHERE venda = ? AND id_empresa = ? ORDER BY id"),
                                    QVariantList{FNumeroVenda, FEstacao.IdEmpresa()}, docs);
    for (const QVariantMap& d : docs) {
        // With FIdNFCe at 0 no row is skipped, and since the query sorts by id, the fields end up
        // showing the highest one.
        if (d.value(QStringLiteral("id")).toInt() != FIdNFCe && FIdNFCe != 0) continue;
        edVenda->setText(d.value(QStringLiteral("venda")).toString());
        edEmissao->setText(d.value(QStringLiteral("dthr_emissao")).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        edNumero->setText(d.value(QStringLiteral("numero")).toString());
        edChave->setText(d.value(QStringLiteral("chave_acesso")).toString());
        // A decimal comma without thousands grouping: 1234.5 shows as "1234,50".
        edTotal->setText(QString::number(d.value(QStringLiteral("vl_total_nfce")).toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
        mmErros->setPlainText(d.value(QStringLiteral("erros")).toString());
    }
    // The item rows are tied to the company through their parent nfce, so an id belonging to
    // another company gives an empty grid.
    FEstacao.doExecuteQueryConsulta(QStringLiteral("SELECT id, item, cod_produto, descricao, origem, ncm, cfop, cest, cst, "
                                                   "pis_cst, cofins_cst, quantidade FROM nfce_item i WHERE id_nfce = ? AND "
                                                   "EXISTS (SELECT 1 FROM nfce n WHERE n.id = i.id_nfce AND n.id_empresa = ?) "
                                                   "ORDER BY item, id"),
                                    QVariantList{FIdNFCe, FEstacao.IdEmpresa()}, itens);
    grdItens->setRowCount(static_cast<int>(itens.size()));
    for (int r = 0; r < static_cast<int>(itens.size()); ++r) {
        for (int c = 0; c < kNumColunas; ++c) {
            auto* it = new QTableWidgetItem(itens[r].value(QString::fromLatin1(kColunas[c].campo)).toString());
            if (!kColunas[c].editavel) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            // The database id has no visible column; it travels in the first cell's user data,
            // where GravaLinha reads it for its WHERE clause.
            if (c == 0) it->setData(Qt::UserRole, itens[r].value(QStringLiteral("id")));
            grdItens->setItem(r, c, it);
        }
    }
    FLinhaEditada = -1;
    FCarregando = false;
}

// Writes a row only when it is the one marked as edited, and returns false otherwise. The mark is
// cleared after the UPDATE has returned, so an exception leaves the row still marked.
bool TfrmEdicaoNFCe::GravaLinha(int aLinha) {
    if (aLinha < 0 || aLinha != FLinhaEditada) return false;
    // Finds the cell by field name, so reordering kColunas does not mix up the values. A name
    // missing from the table gives an empty string.
    auto texto = [&](const char* campo) {
        for (int c = 0; c < kNumColunas; ++c)
            if (qstrcmp(kColunas[c].campo, campo) == 0) return grdItens->item(aLinha, c)->text().trimmed();
        return QString();
    };
    // The values are bound by position and their order differs from the grid's: ncm comes first
    // here, origem fourth. The EXISTS test limits the change to the company's own documents.
    FEstacao.doExecuteQuery(QStringLiteral("UPDATE nfce_item SET ncm = ?, cest = ?, cfop = ?, origem = ?, cst = ?, pis_cst = ?, "
                                           "cofins_cst = ? WHERE id = ? AND EXISTS (SELECT 1 FROM nfce n WHERE n.id = "
                                           "nfce_item.id_nfce AND n.id_empresa = ?)"),
                            QVariantList{texto("ncm"), texto("cest"), texto("cfop"), texto("origem"), texto("cst"),
                                         texto("pis_cst"), texto("cofins_cst"), grdItens->item(aLinha, 0)->data(Qt::UserRole),
                                         FEstacao.IdEmpresa()});
    FLinhaEditada = -1;
    return true;
}

// Writes the pending row, has the document generated again, then updates its status. An exception
// in any step skips the remaining ones and shows the error, with the form left open to try again.
void TfrmEdicaoNFCe::Gravar() {
    if (grdItens->rowCount() == 0 || FLinhaEditada < 0) return;
    try {
        GravaLinha(FLinhaEditada);
        FEstacao.doEnviarNFCeOffLineDaLinha(FNumeroVenda, FIdNFCe);
        // The row regenerated is the one that was edited.
        FEstacao.doGravarStatusConsultaOfflinePorId(FIdNFCe);
        TDialog::Success(QStringLiteral("MENSAGEM"), QStringLiteral("XML da NFC-e foi gerado novamente, tente autorizar !"));
        // Reached only when all three steps succeeded, so an accepted result means the XML was
        // regenerated.
        accept();
    } catch (const std::exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
    }
}

}  // namespace zunfo

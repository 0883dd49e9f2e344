/*
 * Modal picker in which a waiter's tile is tapped and, when the caller asks for it, a password is
 * typed before confirming. The constructor loads the attendants once and builds a button for each;
 * the page arrows and the tiles then only change the page index and the selected id. Confirming
 * hands that id, the password text and the permission field to TAtendentesMesa::doConfere, and its
 * verdict decides whether the dialog closes. The caller gets the outcome from id_garcom and Tag.
 */
#include "tables/forms/uVendaTouchAbertura.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

namespace {
constexpr int kColunas = 4;
constexpr int kLinhas = 4;
}  // namespace

// With no attendants to offer, it warns and throws EAbort before any widget is built, so the
// caller never gets a dialog object and must let the abort pass or catch it.
TfrmVendaTouchAbertura::TfrmVendaTouchAbertura(QWidget* owner, bool exigeSenha, const QString& campo)
    : QDialog(owner), b_exige_senha_garcom(exigeSenha), campo_permissao_usuario(campo) {
    setObjectName(QStringLiteral("frmVendaTouchAbertura"));
    setWindowTitle(QStringLiteral("*** ATENDENTES ***"));
    m_atendentes = TAtendentesMesa::doAtendentes();
    if (m_atendentes.empty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QString::fromUtf8(TAtendentesMesa::TextoSemGarcom));
        throw EAbort();
    }
    auto* raiz = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("INFORME O ATENDENTE"));
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    lblTitulo->setFont(f);
    raiz->addWidget(lblTitulo);
    auto* corpo = new QWidget;
    m_grade = new QGridLayout(corpo);
    m_grade->setSpacing(6);
    raiz->addWidget(corpo);
    // Tiles are appended in the order of m_atendentes, and Seleciona pairs the two lists by index,
    // so neither may be sorted or filtered alone.
    for (const TAtendente& a : m_atendentes) {
        auto* b = new QPushButton(a.Nome.left(30));
        b->setObjectName(QStringLiteral("btnGarcom%1").arg(a.Id));
        b->setCheckable(true);
        b->setFixedSize(148, 87);
        QFont fb = b->font();
        fb.setBold(true);
        fb.setPointSize(fb.pointSize() + 2);
        b->setFont(fb);
        b->setStyleSheet(QStringLiteral("QPushButton { background: #E3F2FD; border: 2px solid #90A4AE; border-radius: 6px; } "
                                        "QPushButton:checked { background: #1976D2; color: white; border-color: #0D47A1; }"));
        const int id = a.Id;
        connect(b, &QPushButton::clicked, this, [this, id] { Seleciona(id); });
        m_tiles.append(b);
    }
    auto* paginas = new QHBoxLayout;
    btnAnterior = new QPushButton(QStringLiteral("◀"));
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    btnProximo = new QPushButton(QStringLiteral("▶"));
    btnProximo->setObjectName(QStringLiteral("btnProximo"));
    for (QPushButton* b : {btnAnterior, btnProximo}) {
        b->setMinimumSize(80, 50);
        paginas->addWidget(b);
    }
    connect(btnAnterior, &QPushButton::clicked, this, [this] {
        m_pagina = qMax(0, m_pagina - 1);
        mostraPagina();
    });
    connect(btnProximo, &QPushButton::clicked, this, [this] {
        // Advances only if a tile exists past the current page. With 20 tiles, page 0 gives 16 <
        // 20 and moves on, while page 1 gives 32 < 20 and stays; exactly 16 tiles never leave page
        // 0.
        if ((m_pagina + 1) * kColunas * kLinhas < m_tiles.size()) ++m_pagina;
        mostraPagina();
    });
    raiz->addLayout(paginas);
    edtSenha = new QLineEdit;
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setPlaceholderText(QStringLiteral("SENHA DO ATENDENTE"));
    edtSenha->setMinimumHeight(48);
    QFont fs = edtSenha->font();
    fs.setPointSize(fs.pointSize() + 4);
    edtSenha->setFont(fs);
    // The field is created even when no password is required, because btnConfirmaClick reads its
    // text in both cases.
    edtSenha->setVisible(b_exige_senha_garcom);
    raiz->addWidget(edtSenha);
    auto* botoes = new QHBoxLayout;
    btnConfirma = new QPushButton(QStringLiteral("Confirma"));
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnConfirma, btnCancelar}) {
        b->setMinimumHeight(60);
        botoes->addWidget(b);
    }
    connect(btnConfirma, &QPushButton::clicked, this, &TfrmVendaTouchAbertura::btnConfirmaClick);
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    connect(edtSenha, &QLineEdit::returnPressed, this, &TfrmVendaTouchAbertura::btnConfirmaClick);
    raiz->addLayout(botoes);
    mostraPagina();
}

// Tiles are taken out of the grid and hidden, not destroyed, so a checked tile is still checked
// when its page comes back.
void TfrmVendaTouchAbertura::mostraPagina() {
    for (QPushButton* b : m_tiles) {
        m_grade->removeWidget(b);
        b->hide();
    }
    const int inicio = m_pagina * kColunas * kLinhas;
    for (int i = inicio; i < m_tiles.size() && i < inicio + kColunas * kLinhas; ++i) {
        // The position is counted from the start of the page: tile 21 on page 1 has offset 21 - 16
        // = 5, which lands in row 1, column 1.
        m_grade->addWidget(m_tiles[i], (i - inicio) / kColunas, (i - inicio) % kColunas);
        m_tiles[i]->show();
    }
    btnAnterior->setVisible(m_tiles.size() > kColunas * kLinhas);
    btnProximo->setVisible(m_tiles.size() > kColunas * kLinhas);
}

void TfrmVendaTouchAbertura::Seleciona(int id) {
    m_selecionado = id;
    // A checkable button toggles itself on a click, so setting every tile from the id keeps a
    // second tap on the chosen one from unchecking it, and clears the previous choice even on
    // another page.
    for (int i = 0; i < m_tiles.size(); ++i) m_tiles[i]->setChecked(m_atendentes[i].Id == id);
    if (b_exige_senha_garcom) edtSenha->setFocus();
}

void TfrmVendaTouchAbertura::btnConfirmaClick() {
    // Id 0 means that nobody has been chosen yet.
    if (m_selecionado == 0) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe o ATENDENTE !"));
        return;
    }
    TAtendentesMesa::TConferencia c;
    try {
        c = TAtendentesMesa::doConfere(m_selecionado, b_exige_senha_garcom, edtSenha->text(), campo_permissao_usuario);
    } catch (const Exception& e) {
        // A failure during the check is shown and leaves the dialog open with the selection and
        // password intact, so the user can try again.
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    if (c == TAtendentesMesa::TConferencia::SenhaIncorreta) {
        TDialog::Warning(QStringLiteral("ALERTA"), QString::fromUtf8(TAtendentesMesa::TextoSenhaIncorreta));
        edtSenha->clear();
        edtSenha->setFocus();
        return;
    }
    if (c == TAtendentesMesa::TConferencia::SemPermissao) {
        TDialog::Warning(QStringLiteral("ALERTA"), QString::fromUtf8(TAtendentesMesa::TextoSemPermissao));
        return;
    }
    // The results are stored before accept() closes the dialog, so they are in place when a modal
    // caller resumes; the Cancelar button sets Tag to 0 instead.
    id_garcom = m_selecionado;
    Tag = 1;
    accept();
}

}  // namespace zunfo::mesas

/*
 * Shows the products whose NCM needs attention and lets the user replace a code or run the tax
 * table import, with the queries and rules left to TVerificarNCM. Carrega fills m_linhas and the
 * grid in the same order, so a grid row number is also an index into m_linhas. EditarNcm takes the
 * focused row through input, normalising, refusal and confirmation before it writes. Once they
 * have done their work, both EditarNcm and AtualizarIBPT call Carrega again, since the list may
 * have changed.
 */
#include "registry/forms/uVerificarNCM.h"

#include "core/Dialog.Sistema.h"
#include "core/uSessao.h"
#include "registry/forms/uGradeSimples.h"
#include "ui/uFormHelpers.h"

#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

// The function-local static gives one slot shared by every instance of the dialog; returning it by
// reference lets the installer assign to it. It stays empty until something is installed.
std::function<void(QWidget*)>& TfrmVerificarNCM::AtualizaTabelaIBPT() {
    static std::function<void(QWidget*)> f;
    return f;
}

TfrmVerificarNCM::TfrmVerificarNCM(QWidget* sender) : TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmVerificarNCM"));
    setWindowTitle(QStringLiteral("Verificar NCMs com tabela IBPT"));
    resize(760, 560);
    lbAviso = new QLabel;
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    lbAviso->setWordWrap(true);
    lbAviso->setStyleSheet(QStringLiteral("color: #9c0006; font-weight: bold;"));
    grNcm = new TGradeSimples("grNcm", {QStringLiteral("Descrição do Produto"), QStringLiteral("NCM")});
    grNcm->SetTextoVazio(QString::fromUtf8(TVerificarNCM::TextoVazio));
    grNcm->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grNcm->setColumnWidth(1, 140);
    auto* raiz = new QVBoxLayout(pnPrincipal);
    raiz->addWidget(lbAviso);
    raiz->addWidget(grNcm, 1);

    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btAtualizarIBPT = CriaBotao(QStringLiteral("btAtualizarIBPT"), QStringLiteral("Atualizar Tabela IBPT"), QStringLiteral("⟳"));
    btEditarNcm = CriaBotao(QStringLiteral("btEditarNcm"), QStringLiteral("Editar NCM"), QStringLiteral("✎"));
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btAtualizarIBPT, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { AtualizarIBPT(); }); });
    connect(btEditarNcm, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { EditarNcm(); }); });

    PedeNcm = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("Informe o novo NCM"), QStringLiteral("NCM:"),
                                                QLineEdit::Normal, QString(), &ok);
        // Cancel gives nullopt, which ends the edit silently; OK on an empty box gives an empty
        // text, which still goes through NormalizaNovo and Recusa.
        if (!ok) return std::nullopt;
        return t;
    };
    Carrega();
}

void TfrmVerificarNCM::Carrega() {
    lbAviso->setText(TVerificarNCM::Aviso());
    m_linhas = TVerificarNCM::Lista(DadosSessao().iEmp);
    grNcm->Reinicia(static_cast<int>(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        grNcm->Texto(i, 0, m_linhas[i].Descricao);
        grNcm->Texto(i, 1, m_linhas[i].Ncm);
    }
    // Focuses the first row so that "Editar NCM" has a target without a click first.
    if (!m_linhas.isEmpty()) grNcm->selectRow(0);
}

void TfrmVerificarNCM::EditarNcm() {
    const int linha = grNcm->currentRow();
    if (m_linhas.isEmpty() || linha < 0 || linha >= m_linhas.size()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Não existe NCM na grade para ajustar !"));
        return;
    }
    const auto digitado = PedeNcm ? PedeNcm() : std::nullopt;
    if (!digitado) return;
    // The refusal, the question and the replace all use the normalised text, so the user confirms
    // exactly what gets written.
    const QString novo = TVerificarNCM::NormalizaNovo(*digitado);
    if (const auto recusa = TVerificarNCM::Recusa(novo)) {
        TDialog::Danger(QStringLiteral("ALERTA"), *recusa);
        return;
    }
    // The old code comes from m_linhas and not from the cell text; it is copied because Carrega
    // replaces the list afterwards.
    const QString antigo = m_linhas[linha].Ncm;
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), TVerificarNCM::Pergunta(antigo, novo)) !=
        Dialog::Sistema::mrYes)
        return;
    TVerificarNCM::Substitui(antigo, novo, DadosSessao().iEmp);
    Carrega();
}

void TfrmVerificarNCM::AtualizarIBPT() {
    // Calling an empty std::function throws, hence the test; with nothing installed the button
    // just reloads the list.
    if (AtualizaTabelaIBPT()) AtualizaTabelaIBPT()(this);
    Carrega();
}

}  // namespace zunfo::registry

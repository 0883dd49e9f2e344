#include "marketplace/forms/uSolicitacaoCancelamentoIntegracao.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "marketplace/forms/uFormsIntegracaoComum.h"
#include "marketplace/uCancelamentoIntegracao.h"
#include "ui/uFormHelpers.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zunfo::integracao {

TfrmSolicitacaoCancelamentoIntegracao::TfrmSolicitacaoCancelamentoIntegracao(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSolicitacaoCancelamentoIntegracao"));
    setWindowTitle(QStringLiteral("Solicitação de Cancelamento Pedido via IFOOD"));
    setModal(true);
    resize(900, 560);
    setStyleSheet(QStringLiteral("QRadioButton { font-size: 14px; min-height: 34px; }"
                                 "QRadioButton::indicator { width: 22px; height: 22px; }"));

    auto* v = new QVBoxLayout(this);
    lblMotivo = new QLabel(QStringLiteral("[ OBRIGATÓRIO ] Selecione o motivo pelo qual você não pode atender este pedido"), this);
    lblMotivo->setObjectName(QStringLiteral("lblMotivo"));
    lblMotivo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px; color: #B01010;"));
    v->addWidget(lblMotivo);

    rgRadioMotivo = new QGroupBox(this);
    rgRadioMotivo->setObjectName(QStringLiteral("rgRadioMotivo"));
    m_grade = new QGridLayout(rgRadioMotivo);
    m_grupo = new QButtonGroup(this);
    m_grupo->setExclusive(true);
    v->addWidget(rgRadioMotivo, 1);

    lblDescricao = new QLabel(QStringLiteral("[ OBRIGATÓRIO ] Descreva o motivo do Cancelamento"), this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    lblDescricao->setStyleSheet(lblMotivo->styleSheet());
    v->addWidget(lblDescricao);

    edtMotivo = new QLineEdit(this);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setPlaceholderText(QStringLiteral("Digite aqui o motivo ..."));
    edtMotivo->setToolTip(QStringLiteral("Digite aqui o motivo ..."));
    edtMotivo->setMinimumHeight(44);
    edtMotivo->setStyleSheet(QStringLiteral("font-size: 15px;"));
    v->addWidget(edtMotivo);

    lblAtencao = new QLabel(QStringLiteral("ATENÇÃO: O cancelamento do pedido não ocorre automaticamente, será feita uma "
                                           "validação interna no IFOOD"),
                            this);
    lblAtencao->setObjectName(QStringLiteral("lblAtencao"));
    lblAtencao->setWordWrap(true);
    lblAtencao->setStyleSheet(QStringLiteral("background: #FFF4C2; color: #6A4A00; padding: 8px; font-weight: bold;"));
    v->addWidget(lblAtencao);

    auto* botoes = new QHBoxLayout;
    btnVoltar = CriaBotaoGrande(this, QStringLiteral("btnVoltar"), QStringLiteral("VOLTAR"), QStringLiteral("#6B6B6B"));
    btnCancelarPedido =
        CriaBotaoGrande(this, QStringLiteral("btnCancelarPedido"), QStringLiteral("CANCELAR PEDIDO"), QStringLiteral("#C62828"));
    btnCancelarPedido->setVisible(false);
    botoes->addWidget(btnVoltar);
    botoes->addStretch(1);
    botoes->addWidget(btnCancelarPedido);
    v->addLayout(botoes);

    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCancelarPedido, &QPushButton::clicked, this, [this] {
        if (ItemIndex() >= 0 && !Texto().isEmpty()) accept();
    });
    connect(m_grupo, &QButtonGroup::idToggled, this, [this](int, bool) { atualizaBotao(); });
    connect(edtMotivo, &QLineEdit::textChanged, this, [this] { atualizaBotao(); });
}

QList<QRadioButton*> TfrmSolicitacaoCancelamentoIntegracao::Itens() const {
    QList<QRadioButton*> r;
    for (QAbstractButton* b : m_grupo->buttons()) r << static_cast<QRadioButton*>(b);
    return r;
}

int TfrmSolicitacaoCancelamentoIntegracao::ItemIndex() const { return m_grupo->checkedId(); }

QString TfrmSolicitacaoCancelamentoIntegracao::Valor() const {
    QAbstractButton* b = m_grupo->checkedButton();
    return b ? b->property("valor").toString() : QString();
}

QString TfrmSolicitacaoCancelamentoIntegracao::Texto() const { return edtMotivo->text().trimmed(); }

void TfrmSolicitacaoCancelamentoIntegracao::atualizaBotao() {
    btnCancelarPedido->setVisible(ItemIndex() >= 0 && !Texto().isEmpty());
}

void TfrmSolicitacaoCancelamentoIntegracao::doCarregaMotivos() {
    for (QAbstractButton* b : m_grupo->buttons()) {
        m_grupo->removeButton(b);
        delete b;
    }
    ui::ExecutaManipulador([this] {
        const QList<TMotivoIntegracao> motivos = TCancelamentoIntegracao::doCarregaMotivos(fCodigo);
        // Three columns, filled row by row.
        for (int i = 0; i < motivos.size(); ++i) {
            auto* r = new QRadioButton(motivos[i].Descricao, rgRadioMotivo);
            r->setObjectName(QStringLiteral("rgRadioMotivo_%1").arg(i));
            r->setProperty("valor", motivos[i].Codigo);
            m_grupo->addButton(r, i);
            m_grade->addWidget(r, i / 3, i % 3);
        }
    });
    atualizaBotao();
}

void TfrmSolicitacaoCancelamentoIntegracao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_carregado) return;
    m_carregado = true;
    doCarregaMotivos();
}

std::optional<TMotivoEscolhido> SelecionaMotivoCancelamento(QWidget* dono, const QString& prefixo) {
    TfrmSolicitacaoCancelamentoIntegracao f(dono);
    f.fCodigo = prefixo;
    if (f.exec() != QDialog::Accepted) return std::nullopt;
    return TMotivoEscolhido{f.Valor(), f.Texto()};
}

}  // namespace zunfo::integracao

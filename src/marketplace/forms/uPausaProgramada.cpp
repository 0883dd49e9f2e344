#include "marketplace/forms/uPausaProgramada.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "marketplace/forms/uFormsIntegracaoComum.h"
#include "ui/uFormHelpers.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace zunfo::integracao {

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy HH:mm");
}

void TModeloPausas::Define(QList<TPausaProgramadaLinha> linhas) {
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

QVariant TModeloPausas::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_linhas.size()) return {};
    const TPausaProgramadaLinha& l = m_linhas[index.row()];
    if (role == Qt::BackgroundRole)
        return TPausaProgramadaDados::IsFinalizada(l.Fim, Clock::Now()) ? QVariant(CorFinalizada) : QVariant();
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case 1: return l.Descricao;
        case 2: return l.Inicio.toString(kFormatoData);
        case 3: return l.Fim.toString(kFormatoData);
        case 4: return l.IdPausa;
        default: return {};
    }
}

QVariant TModeloPausas::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const QStringList t{QStringLiteral("Remover"), QStringLiteral("Motivo"), QStringLiteral("Início"),
                               QStringLiteral("Fim"), QStringLiteral("Identificação IFOOD")};
    return t.value(section);
}

TfrmPausaProgramada::TfrmPausaProgramada(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPausaProgramada"));
    setWindowTitle(QStringLiteral("Pausas Programadas no IFOOD"));
    setModal(true);
    resize(940, 560);

    auto* v = new QVBoxLayout(this);
    auto* entrada = new QHBoxLayout;
    auto* campos = new QFormLayout;
    edtMotivo = new QLineEdit(this);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setMinimumHeight(36);
    connect(edtMotivo, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = edtMotivo->cursorPosition();
        edtMotivo->setText(t.toUpper());
        edtMotivo->setCursorPosition(pos);
    });
    const auto data = [this](const char* nome) {
        auto* d = new QDateTimeEdit(this);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDisplayFormat(kFormatoData);
        d->setCalendarPopup(true);
        d->setMinimumHeight(36);
        return d;
    };
    dtpInicio = data("dtpInicio");
    dtpFim = data("dtpFim");
    campos->addRow(QStringLiteral("Motivo da Pausa"), edtMotivo);
    auto* datas = new QHBoxLayout;
    datas->addWidget(new QLabel(QStringLiteral("Início"), this));
    datas->addWidget(dtpInicio, 1);
    datas->addWidget(new QLabel(QStringLiteral("Fim"), this));
    datas->addWidget(dtpFim, 1);
    campos->addRow(datas);
    entrada->addLayout(campos, 1);
    AdvGlowButton1 = CriaBotaoGrande(this, QStringLiteral("AdvGlowButton1"), QStringLiteral("Adicionar Pausa"),
                                     QStringLiteral("#EA1D2C"));
    entrada->addWidget(AdvGlowButton1);
    v->addLayout(entrada);

    qry = new TModeloPausas(this);
    cxGridPagamentos = new QTableView(this);
    cxGridPagamentos->setObjectName(QStringLiteral("cxGridPagamentos"));
    cxGridPagamentos->setModel(qry);
    cxGridPagamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridPagamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridPagamentos->verticalHeader()->hide();
    cxGridPagamentos->verticalHeader()->setDefaultSectionSize(40);
    cxGridPagamentos->horizontalHeader()->setStretchLastSection(true);
    cxGridPagamentos->setColumnWidth(0, 80);
    cxGridPagamentos->setColumnWidth(1, 300);
    cxGridPagamentos->setColumnWidth(2, 140);
    cxGridPagamentos->setColumnWidth(3, 140);
    lblVazio = new QLabel(QStringLiteral("Nenhuma Pausa Programada"), cxGridPagamentos->viewport());
    lblVazio->setObjectName(QStringLiteral("lblVazio"));
    lblVazio->setAlignment(Qt::AlignCenter);
    lblVazio->setStyleSheet(QStringLiteral("color: #777; font-size: 14px;"));
    lblVazio->setGeometry(0, 10, 420, 40);
    v->addWidget(cxGridPagamentos, 1);

    auto* legenda = new QHBoxLayout;
    auto* amostra = new QLabel(this);
    amostra->setFixedSize(28, 18);
    amostra->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #6A6;").arg(TModeloPausas::CorFinalizada.name()));
    lblPausaFinalizada = new QLabel(QStringLiteral("Pausa Finalizada"), this);
    lblPausaFinalizada->setObjectName(QStringLiteral("lblPausaFinalizada"));
    legenda->addWidget(amostra);
    legenda->addWidget(lblPausaFinalizada);
    legenda->addStretch(1);
    v->addLayout(legenda);

    connect(AdvGlowButton1, &QPushButton::clicked, this, &TfrmPausaProgramada::AdvGlowButton1Click);
}

void TfrmPausaProgramada::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    dtpInicio->setDateTime(Clock::Now());
    dtpFim->setDateTime(Clock::Now());
    doAtualizaGrade();
}

void TfrmPausaProgramada::doAtualizaGrade() {
    ui::ExecutaManipulador([this] { qry->Define(TPausaProgramadaDados::Carrega()); });
    for (int r = 0; r < qry->rowCount(); ++r) {
        auto* b = new QPushButton(cxGridPagamentos);
        b->setObjectName(QStringLiteral("btnRemover_%1").arg(r));
        b->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
        b->setToolTip(QStringLiteral("Remover"));
        b->setMinimumHeight(34);
        connect(b, &QPushButton::clicked, this, [this, r] { cxGridPagamentosDBTableVendaColumn6PropertiesButtonClick(r); });
        cxGridPagamentos->setIndexWidget(qry->index(r, 0), b);
    }
    lblVazio->setVisible(qry->rowCount() == 0);
}

void TfrmPausaProgramada::AdvGlowButton1Click() {
    if (TPausaProgramadaDados::doAdicionaPausa(edtMotivo->text(), dtpInicio->dateTime(), dtpFim->dateTime()))
        doAtualizaGrade();
}

void TfrmPausaProgramada::cxGridPagamentosDBTableVendaColumn6PropertiesButtonClick(int aLinha) {
    if (aLinha < 0 || aLinha >= qry->rowCount()) return;
    if (TPausaProgramadaDados::doRemovePausa(qry->Linhas()[aLinha].IdPausa)) doAtualizaGrade();
}

}  // namespace zunfo::integracao

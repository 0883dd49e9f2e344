/*
 * Builds the search screen that derived screens start from: a search row, a grid over one
 * read-only query and two action buttons. The query is created first because the grid is built on
 * it. The widgets stay in members, so LinhaBusca can hand the search row out again as one group.
 */
#include "ui/ufrmModeloConsulta.h"

#include "ui/uGrade.h"
#include "ui/uGradeBusca.h"
#include "ui/uQueryTela.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zunfo::ui {

TfrmModeloConsulta::TfrmModeloConsulta(QWidget* parent) : TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmModeloConsulta"));
    resize(780, 520);
    qrConsulta = new TQueryTela(this);
    qrConsulta->setObjectName(QStringLiteral("qrConsulta"));
    qrConsulta->SomenteLeitura = true;
    qrConsulta->LeituraParcial = true;  // rows reach the grid 50 at a time

    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(8, 8, 8, 8);
    const TLinhaBusca linha = CriaLinhaBusca(pnPrincipal);
    Label1 = linha.Label1;
    edBusca = linha.edBusca;
    Label2 = linha.Label2;
    cbCampoFiltro = linha.cbCampoFiltro;
    btPesquisar = linha.btPesquisar;
    cbCampoFiltro->addItem(QStringLiteral("Descrição"));
    cbCampoFiltro->setFocusPolicy(Qt::ClickFocus);  // not in the tab order
    lay->addLayout(linha.Layout);
    cxGrid1 = CriaGradeBusca(pnPrincipal, qrConsulta);
    // The stretch factor of 1 gives the grid all the height that the search row leaves free.
    lay->addWidget(cxGrid1, 1);

    btAbrirRegistro = CriaBotao(QStringLiteral("btAbrirRegistro"), QStringLiteral("Abrir"), QStringLiteral("↗"));
    btAbrirRegistro->setToolTip(QStringLiteral("Abrir registro"));
    btNovo = CriaBotao(QStringLiteral("btNovo"), QStringLiteral("Novo"), QStringLiteral("✚"));
}

bool TfrmModeloConsulta::IsGridFocused() const { return IsGradeFocada(*cxGrid1); }

TLinhaBusca TfrmModeloConsulta::LinhaBusca() const {
    // The row's layout is not kept after construction, so the last member is null: use the result
    // for its widgets only.
    return TLinhaBusca{Label1, edBusca, Label2, cbCampoFiltro, btPesquisar, nullptr};
}

}  // namespace zunfo::ui

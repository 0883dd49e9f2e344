#include "ui/ufrmModeloConsulta.h"

#include "ui/uGrade.h"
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
    auto* busca = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Termo de busca:"), pnPrincipal);
    Label1->setObjectName(QStringLiteral("Label1"));
    edBusca = new QLineEdit(pnPrincipal);
    edBusca->setObjectName(QStringLiteral("edBusca"));
    edBusca->setMinimumHeight(32);
    Label2 = new QLabel(QStringLiteral("Buscando por:"), pnPrincipal);
    Label2->setObjectName(QStringLiteral("Label2"));
    cbCampoFiltro = new QComboBox(pnPrincipal);
    cbCampoFiltro->setObjectName(QStringLiteral("cbCampoFiltro"));
    cbCampoFiltro->addItem(QStringLiteral("Descrição"));
    cbCampoFiltro->setFocusPolicy(Qt::ClickFocus);  // not in the tab order
    cbCampoFiltro->setMinimumHeight(32);
    btPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnPrincipal);
    btPesquisar->setObjectName(QStringLiteral("btPesquisar"));
    btPesquisar->setAutoDefault(false);
    btPesquisar->setMinimumHeight(32);
    Label1->setBuddy(edBusca);
    Label2->setBuddy(cbCampoFiltro);
    busca->addWidget(Label1, 0, 0);
    busca->addWidget(Label2, 0, 1);
    busca->addWidget(edBusca, 1, 0);
    busca->addWidget(cbCampoFiltro, 1, 1);
    busca->addWidget(btPesquisar, 1, 2);
    busca->setColumnStretch(0, 3);
    busca->setColumnStretch(1, 1);
    lay->addLayout(busca);
    cxGrid1 = new TGrade(QStringLiteral("cxGrid1DBTableView1"), pnPrincipal);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->SetQuery(qrConsulta);
    cxGrid1->SetLargurasAjustadas(true);
    cxGrid1->SetLinhaFiltroVisivel(false);
    cxGrid1->SetCaixaFiltroVisivel(false);
    cxGrid1->SetRodapeVisivel(false);
    lay->addWidget(cxGrid1, 1);

    btAbrirRegistro = CriaBotao(QStringLiteral("btAbrirRegistro"), QStringLiteral("Abrir"), QStringLiteral("📂"));
    btAbrirRegistro->setToolTip(QStringLiteral("Abrir registro"));
    btNovo = CriaBotao(QStringLiteral("btNovo"), QStringLiteral("Novo"), QStringLiteral("✚"));
}

bool TfrmModeloConsulta::IsGridFocused() const {
    const QWidget* foco = QApplication::focusWidget();
    const QWidget* view = cxGrid1->View();
    return foco && (foco == view || view->isAncestorOf(foco));
}

}  // namespace zunfo::ui

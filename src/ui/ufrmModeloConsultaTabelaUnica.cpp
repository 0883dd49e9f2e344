/*
 * Runs a whole search screen from the constructor's arguments. TConsultaBusca holds the select and
 * its conditions, TGradeBusca the shown columns, and both work on the query and grid made by the
 * base class. A search goes from the chosen combo item to a field name, then to the query, and
 * ends by moving the focus. The combo and m_posicoesCombo must stay parallel, since that lookup
 * goes by item index.
 */
#include "ui/ufrmModeloConsultaTabelaUnica.h"

#include "ui/uConsultaBusca.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uGradeBusca.h"
#include "ui/uQueryTela.h"
#include "ui/uTeclaPrevia.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zunfo::ui {

TfrmModeloConsultaTabelaUnica::TfrmModeloConsultaTabelaUnica(QWidget* sender, const QString& sql_consulta,
                                                             const QList<int>& campos_visiveis_grid,
                                                             const QList<int>& filtro_campos,
                                                             const QStringList& descricao_campos,
                                                             int indice_padrao_filtro, const QString& filtro_where,
                                                             int largura_janela, int altura_janela)
    : TfrmModeloConsulta(sender), sql(sql_consulta), filtro(filtro_where), campos_filtro(filtro_campos) {
    setObjectName(QStringLiteral("frmModeloConsultaTabelaUnica"));
    m_consulta = std::make_unique<TConsultaBusca>(*qrConsulta, kLimite);
    m_grade = std::make_unique<TGradeBusca>(*cxGrid1, *qrConsulta, campos_visiveis_grid, descricao_campos, 0);
    // Set before MontaConsulta, so that the first listing already passes through AposAbrir;
    // m_grade has to exist by then.
    qrConsulta->AfterOpen = [this](TQueryTela&) { m_grade->AposAbrir(); };
    MontaConsulta();

    cbCampoFiltro->clear();
    for (int i = 0; i < campos_visiveis_grid.size(); ++i) {
        const int pos = campos_visiveis_grid[i];
        // Shown fields {0, 2, 5} with searchable {2, 5} give two combo items, captioned by
        // descricao_campos 1 and 2, and m_posicoesCombo = {2, 5}. A default index of 1 then
        // selects position 5.
        if (!campos_filtro.contains(pos)) continue;
        cbCampoFiltro->addItem(descricao_campos.value(i));
        m_posicoesCombo << pos;
    }
    cbCampoFiltro->setCurrentIndex(indice_padrao_filtro);
    // Each size is tested alone: 900 by 280 gives 900 by 520, the height staying as the base
    // constructor set it.
    if (largura_janela > 500) resize(largura_janela, height());
    if (altura_janela > 280) resize(width(), altura_janela);

    connect(btPesquisar, &QPushButton::clicked, this, [this] { ExecutaManipulador([this] { Pesquisar(); }); });
    connect(cxGrid1, &TGrade::LinhaAtivada, btAbrirRegistro, &QPushButton::click);
    new TTeclaPrevia(this, [this](QKeyEvent* t, QWidget* a) { return teclaPrevia(t, a); });
}

// Defined here because the header only forward-declares the two classes held by unique_ptr, and
// deleting them needs the full types.
TfrmModeloConsultaTabelaUnica::~TfrmModeloConsultaTabelaUnica() = default;

int TfrmModeloConsultaTabelaUnica::IWhere() const { return m_consulta->IWhere(); }
const QStringList& TfrmModeloConsultaTabelaUnica::NomesDBCampos() const { return m_grade->NomesDB(); }

void TfrmModeloConsultaTabelaUnica::MontaConsulta() {
    m_consulta->Monta(sql, filtro);
    AtualizaCaptionsColunas();
}

void TfrmModeloConsultaTabelaUnica::AtualizaCaptionsColunas() { m_grade->AtualizaCaptions(); }

QString TfrmModeloConsultaTabelaUnica::CampoFiltroEscolhido() const {
    const int item = cbCampoFiltro->currentIndex();
    if (item < 0 || item >= m_posicoesCombo.size()) return QString();
    // Turns the field position back into an index among the shown columns, which is how NomesDB is
    // ordered. With shown fields {0, 2, 5}, position 5 gives index 2, the third name.
    const int i = m_grade->Visiveis().indexOf(m_posicoesCombo[item]);
    return i >= 0 ? m_grade->NomesDB().value(i) : QString();
}

void TfrmModeloConsultaTabelaUnica::Pesquisar() {
    const QString campo = CampoFiltroEscolhido();
    // With no column chosen, or when Pesquisa returns false, the captions are left alone and the
    // user is put back in the search box.
    if (campo.isEmpty() || !m_consulta->Pesquisa(campo, edBusca->text())) {
        edBusca->setFocus();
        return;
    }
    AtualizaCaptionsColunas();
    if (!qrConsulta->IsEmpty()) {
        cxGrid1->FocaPrimeira();
        cxGrid1->View()->setFocus();
    } else {
        edBusca->setFocus();
    }
}

void TfrmModeloConsultaTabelaUnica::showEvent(QShowEvent* event) {
    TfrmModeloConsulta::showEvent(event);
    edBusca->setFocus();
}

void TfrmModeloConsultaTabelaUnica::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();  // never the dialog's default button
        return;
    }
    TfrmModeloConsulta::keyPressEvent(event);
}

bool TfrmModeloConsultaTabelaUnica::teclaPrevia(QKeyEvent* tecla, QWidget* alvo) {
    return TeclaEnterBusca(tecla, alvo, *cxGrid1, *qrConsulta, LinhaBusca(), [this] { btAbrirRegistro->click(); },
                           [this] { focusNextChild(); });
}

QLabel* TfrmModeloConsultaTabelaUnica::CriaEncontrados() {
    auto* rotulo = new QLabel(pnPrincipal);
    rotulo->setObjectName(QStringLiteral("lbEncontrados"));
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(rotulo);
    // Index 1 lies between the search row and the grid. The cast relies on the QVBoxLayout that
    // the base constructor gives pnPrincipal.
    static_cast<QVBoxLayout*>(pnPrincipal->layout())->insertLayout(1, linha);
    const auto conta = [this, rotulo] {
        rotulo->setText(QStringLiteral("(Encontrado: %1)").arg(qrConsulta->Active() ? qrConsulta->RecordCount() : 0));
    };
    // The label is the connection's context object, so the connection ends when the label is
    // destroyed.
    connect(qrConsulta, &TQueryTela::DadosAlterados, rotulo, conta);
    conta();  // the first listing ran in the constructor
    return rotulo;
}

}  // namespace zunfo::ui

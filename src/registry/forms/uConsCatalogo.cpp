/*
 * Shows the row count after each opening of the list and sends Novo and Abrir to the editor hook.
 * The online ERP switch is read once in the constructor and then governs both the buttons and
 * Abre.
 */
#include "registry/forms/uConsCatalogo.h"

#include "registry/uCadastroCategoria.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zunfo::registry {

TfrmConsCatalogo::TfrmConsCatalogo(QWidget* sender, const ui::TConsultaTabelaUnica& a)
    : TfrmModeloConsultaTabelaUnica(sender, a.sql_consulta, a.campos_visiveis_grid, a.campos_filtro, a.descricao_campos,
                                    a.indice_padrao_filtro, a.filtro_where, a.largura_janela, a.altura_janela) {
    lbEncontrados = new QLabel(pnBotoes);
    lbEncontrados->setObjectName(QStringLiteral("lbEncontrados"));
    layBotoes->addWidget(lbEncontrados);
    // The earlier handler is kept and called first, since assigning AfterOpen would otherwise drop
    // it. AposAbrir comes last and finds the count already updated.
    const auto antes = qrConsulta->AfterOpen;
    qrConsulta->AfterOpen = [this, antes](ui::TQueryTela& q) {
        if (antes) antes(q);
        lbEncontrados->setText(QStringLiteral("(Encontrado: %1)").arg(q.RecordCount()));
        AposAbrir();
    };
    m_somenteConsulta = IsHabilitaGlindoOnline();
    btNovo->setEnabled(!m_somenteConsulta);
    btAbrirRegistro->setEnabled(!m_somenteConsulta);
    // The base sends a double click and Enter in the grid to Abrir, which stays disabled.
    connect(btNovo, &QPushButton::clicked, this, [this] { Abre(0); });
    connect(btAbrirRegistro, &QPushButton::clicked, this, [this] { abreAtual(); });
}

void TfrmConsCatalogo::abreAtual() {
    // The id is taken from the first column, so the query has to select it first.
    if (qrConsulta->Active() && !qrConsulta->IsEmpty()) Abre(qrConsulta->Fields(0).Value().toInt());
}

void TfrmConsCatalogo::Abre(int id) {
    // Checked here too because Abre is public and can be called without the buttons. A refused
    // call does not search again.
    if (m_somenteConsulta || !AbreDetalhe) return;
    AbreDetalhe(id);
    Pesquisar();
}

}  // namespace zunfo::registry

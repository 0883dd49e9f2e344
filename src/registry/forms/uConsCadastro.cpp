#include "registry/forms/uConsCadastro.h"

#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "core/uDm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::registry {

TfrmConsCadastro::TfrmConsCadastro(QWidget* sender, const ui::TConsultaTabelaUnica& a, const QString& nome,
                                   const QString& titulo)
    : TfrmModeloConsultaTabelaUnica(sender, a.sql_consulta, a.campos_visiveis_grid, a.campos_filtro, a.descricao_campos,
                                    a.indice_padrao_filtro, a.filtro_where, a.largura_janela, a.altura_janela) {
    setObjectName(nome);
    setWindowTitle(titulo);
    lbEncontrados = CriaEncontrados();
    // Kept in the online ERP: the list only searches. Enter and double clicks go through
    // "Abrir", so the disabled button stops them too.
    if (Tdm::IsHabilitaGlindoOnline()) {
        btNovo->setEnabled(false);
        btAbrirRegistro->setEnabled(false);
    }
    connect(btNovo, &QPushButton::clicked, this, [this] { Abre(0); });
    // The search screen turns a double click or Enter in the grid into "Abrir".
    connect(btAbrirRegistro, &QPushButton::clicked, this, [this] {
        if (qrConsulta->Active() && !qrConsulta->IsEmpty()) Abre(qrConsulta->Fields(0).Value().toInt());
    });
}

void TfrmConsCadastro::Abre(int id) {
    if (AbreDetalhe) AbreDetalhe(id);
    Pesquisar();
}

void TfrmConsCadastro::MarcaInativos(const QString& campoStatus) {
    cxGrid1->Modelo()->CorLinha = [this, campoStatus](int linha) {
        return cxGrid1->Modelo()->ValorCampo(linha, campoStatus).toInt() == 3 ? ui::EstiloGrade::FundoVermelho() : QColor();
    };
    if (!lbLegenda) {
        lbLegenda = new QLabel(QStringLiteral("Registro INATIVO"), pnBotoes);
        lbLegenda->setObjectName(QStringLiteral("lbLegenda"));
        lbLegenda->setAutoFillBackground(true);
        lbLegenda->setContentsMargins(8, 4, 8, 4);
        QPalette p = lbLegenda->palette();
        p.setColor(QPalette::Window, ui::EstiloGrade::FundoVermelho());
        lbLegenda->setPalette(p);
        layBotoes->addWidget(lbLegenda);
    }
}

}  // namespace zunfo::registry

#include "registry/forms/uConsFormaPgto.h"

#include "registry/forms/uConsUsuarios.h"
#include "registry/forms/uDetalheFormaPgto.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QPushButton>

namespace zunfo::registry {

TfrmConsFormaPgto::TfrmConsFormaPgto(QWidget* sender, const ui::TConsultaTabelaUnica& a)
    : TfrmModeloConsultaTabelaUnica(sender, a.sql_consulta, a.campos_visiveis_grid, a.campos_filtro, a.descricao_campos,
                                    a.indice_padrao_filtro, a.filtro_where, a.largura_janela, a.altura_janela) {
    setObjectName(QStringLiteral("frmConsFormaPgto"));
    setWindowTitle(QStringLiteral("Formas de Pagamento"));
    AbreDetalhe = [this](int id) {
        TfrmDetalheFormaPgto f(this, id);
        f.exec();
    };
    connect(btNovo, &QPushButton::clicked, this, [this] { Abre(0); });
    connect(btAbrirRegistro, &QPushButton::clicked, this, [this] {
        if (qrConsulta->Active() && !qrConsulta->IsEmpty()) Abre(qrConsulta->Fields(0).Value().toInt());
    });
    connect(cxGrid1, &ui::TGrade::LinhaAtivada, this, [this] {
        if (qrConsulta->Active() && !qrConsulta->IsEmpty()) Abre(qrConsulta->Fields(0).Value().toInt());
    });
}

void TfrmConsFormaPgto::Abre(int id) {
    AbreDetalhe(id);
    Pesquisar();
}

void RegistraTelasCadastro(const std::function<void(const QString&,
                                                    std::function<int(QWidget*, const ui::TConsultaTabelaUnica*)>)>& registra) {
    registra(QStringLiteral("TfrmConsUsuarios"), [](QWidget* dono, const ui::TConsultaTabelaUnica*) {
        TfrmConsUsuarios f(dono);
        return f.exec();
    });
    registra(QStringLiteral("TfrmConsFormaPgto"), [](QWidget* dono, const ui::TConsultaTabelaUnica* a) {
        ui::TConsultaTabelaUnica padrao;
        TfrmConsFormaPgto f(dono, a ? *a : padrao);
        return f.exec();
    });
}

}  // namespace zunfo::registry

/*
 * Defines the category and unit lists and registers the catalogue screens by class name. Each
 * Lista describes a query by column position, and the base list takes the record's code from
 * column 0, so the order of the select matters. The category screen widens that description with
 * three flag columns before the base is built, then dresses them as marks whenever the query
 * opens.
 */
#include "registry/forms/uConsCategoria.h"

#include "core/uSessao.h"
#include "registry/forms/uConsProduto.h"
#include "registry/forms/uDetalheCategoria.h"
#include "registry/forms/uDetalheUnidade.h"
#include "core/uDm.h"
#include "ui/uGrade.h"

#include <QLabel>
#include <algorithm>
#include <QPushButton>
#include "ui/uModeloGrade.h"
#include "ui/uQueryTela.h"

namespace zunfo::registry {

namespace {

// The three display flags shown after the ones the caller chose.
ui::TConsultaTabelaUnica comFlags(ui::TConsultaTabelaUnica a) {
    // Captions pair with visible columns by position, so the flags are added only while both lists
    // have the same length; otherwise the description passes unchanged. Lista's {0, 1, 3} becomes
    // {0, 1, 3, 6, 7, 5}, where 6 is exibe_comanda, 7 exibe_touch and 5 exibe_totem. A caller's
    // own select must keep those positions.
    if (a.descricao_campos.size() == a.campos_visiveis_grid.size()) {
        a.campos_visiveis_grid << 6 << 7 << 5;
        a.descricao_campos << QStringLiteral("Exibe Mobile/Maquineta") << QStringLiteral("Exibe Touch/Maquineta")
                           << QStringLiteral("Exibe Totem");
        // Room for the three flag columns' captions.
        a.largura_janela = std::max(a.largura_janela, 960);
    }
    return a;
}

// Reads the company at the moment of the call, so a description built earlier keeps the company of
// that time. Company 3 gives " emp_001=3".
QString filtroEmpresa() { return QStringLiteral(" emp_001=%1").arg(DadosSessao().iEmp); }

// The list only searches: Novo stays off, and so does Abrir, where the grid's double click
// and Enter go.
void somenteConsultaComErpOnline(TfrmConsCadastro& f) {
    if (!Tdm::IsHabilitaGlindoOnline()) return;
    f.btNovo->setEnabled(false);
    f.btAbrirRegistro->setEnabled(false);
}

}  // namespace

ui::TConsultaTabelaUnica TfrmConsCategoria::Lista() {
    ui::TConsultaTabelaUnica a;
    // The status comes twice: as text in column 3 for the grid, and as the number sit_001, which
    // stays hidden and drives the row colour.
    a.sql_consulta = QStringLiteral(
        "select cat_001,cat_002, cor, cast(fn_situacoes(sit_001) as varchar(200)) as status, sit_001, exibe_totem, "
        "exibe_comanda, exibe_touch from categoria");
    a.campos_visiveis_grid = {0, 1, 3};
    a.campos_filtro = {0, 1};
    a.descricao_campos = {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Status")};
    a.indice_padrao_filtro = 1;
    a.filtro_where = filtroEmpresa();
    return a;
}

TfrmConsCategoria::TfrmConsCategoria(QWidget* sender, const ui::TConsultaTabelaUnica& a)
    : TfrmConsCadastro(sender, comFlags(a), QStringLiteral("frmConsCategoria"), QStringLiteral("Categoria")) {
    AbreDetalhe = [this](int id) {
        // The editor lives on the stack, so it is already destroyed when Abre searches again.
        TfrmDetalheCategoria f(this, id);
        f.exec();
    };
    MarcaInativos(QStringLiteral("sit_001"));
    // Only valid after MarcaInativos, which creates the label.
    lbLegenda->setText(QStringLiteral("Categoria INATIVA"));
    const auto antes = qrConsulta->AfterOpen;
    qrConsulta->AfterOpen = [this, antes](ui::TQueryTela& q) {
        if (antes) antes(q);
        mostraFlags();
    };
    // The list may have been read before this screen's own hook was in place.
    if (qrConsulta->Active()) mostraFlags();
    somenteConsultaComErpOnline(*this);
}

void TfrmConsCategoria::mostraFlags() {
    for (const char* c : {"exibe_comanda", "exibe_touch", "exibe_totem"}) {
        // The column can be missing when the caller's description was passed through without the
        // flags.
        ui::TColunaGrade* coluna = cxGrid1->ColunaDoCampo(QString::fromLatin1(c));
        // A column that already has its images is left alone, so later openings do not reset its
        // width.
        if (!coluna || !coluna->Imagens.isEmpty()) continue;
        coluna->Imagens = {{1, QStringLiteral("✔"), 0}, {0, QStringLiteral("✖"), 1}};
        coluna->Largura = 150;
    }
    cxGrid1->ColunasAlteradas();
}

ui::TConsultaTabelaUnica TfrmConsUnidade::Lista() {
    ui::TConsultaTabelaUnica a;
    // All three columns are shown and searchable; uni_001 comes first because Abrir reads the code
    // there.
    a.sql_consulta = QStringLiteral(" select uni_001,uni_002,uni_003 from unidades ");
    a.campos_visiveis_grid = {0, 1, 2};
    a.campos_filtro = {0, 1, 2};
    a.descricao_campos = {QStringLiteral("Código"), QStringLiteral("Unidade"), QStringLiteral("Sigla")};
    a.indice_padrao_filtro = 1;
    a.filtro_where = filtroEmpresa();
    return a;
}

TfrmConsUnidade::TfrmConsUnidade(QWidget* sender, const ui::TConsultaTabelaUnica& a)
    : TfrmConsCadastro(sender, a, QStringLiteral("frmConsUnidade"), QStringLiteral("Unidades de Medida")) {
    AbreDetalhe = [this](int id) {
        TfrmDetalheUnidade f(this, id);
        f.exec();
    };
    somenteConsultaComErpOnline(*this);
}

// Each entry builds its screen on the stack, runs it modally and returns the result of exec. A
// null description falls back to Lista, evaluated at opening time and so with the current company.
void RegistraTelasCatalogo(const std::function<void(const QString&,
                                                    std::function<int(QWidget*, const ui::TConsultaTabelaUnica*)>)>& registra) {
    registra(QStringLiteral("TfrmConsCategoria"), [](QWidget* dono, const ui::TConsultaTabelaUnica* a) {
        TfrmConsCategoria f(dono, a ? *a : TfrmConsCategoria::Lista());
        return f.exec();
    });
    registra(QStringLiteral("TfrmConsUnidade"), [](QWidget* dono, const ui::TConsultaTabelaUnica* a) {
        TfrmConsUnidade f(dono, a ? *a : TfrmConsUnidade::Lista());
        return f.exec();
    });
    // The description is ignored here: this screen is built from its owner alone.
    registra(QStringLiteral("TfrmConsProduto"), [](QWidget* dono, const ui::TConsultaTabelaUnica*) {
        TfrmConsProduto f(dono);
        return f.exec();
    });
}

}  // namespace zunfo::registry

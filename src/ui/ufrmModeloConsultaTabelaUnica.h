#pragma once
// TfrmModeloConsultaTabelaUnica: a search screen over one table that needs almost no code of
// its own: the caller's select, the positions of the fields shown (in display order), the
// positions that can be searched, the captions, the default search column (an index into the
// searchable positions), an extra condition and the window's size (width above 500 and height
// above 280 apply). The first listing holds at most 10000 rows; a search has no limit.
#include "ui/ufrmModeloConsulta.h"

#include <memory>

class QLabel;

namespace zunfo::ui {

class TConsultaBusca;
class TGradeBusca;

class TfrmModeloConsultaTabelaUnica : public TfrmModeloConsulta {
    Q_OBJECT
public:
    static constexpr int kLimite = 10000;

    TfrmModeloConsultaTabelaUnica(QWidget* sender, const QString& sql_consulta, const QList<int>& campos_visiveis_grid,
                                  const QList<int>& campos_filtro, const QStringList& descricao_campos,
                                  int indice_padrao_filtro, const QString& filtro_where, int largura_janela,
                                  int altura_janela);
    ~TfrmModeloConsultaTabelaUnica() override;

    void MontaConsulta();
    void AtualizaCaptionsColunas();
    // The searched column's field name, by the item chosen in cbCampoFiltro.
    QString CampoFiltroEscolhido() const;
    virtual void Pesquisar();
    int IWhere() const;
    // The "(Encontrado: n)" label above the grid, kept up to date with every listing.
    QLabel* CriaEncontrados();
    const QStringList& NomesDBCampos() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool teclaPrevia(QKeyEvent* tecla, QWidget* alvo);
    QString sql;
    QString filtro;
    QList<int> campos_filtro;
    QList<int> m_posicoesCombo;  // the shown position of each combo item
    std::unique_ptr<TConsultaBusca> m_consulta;
    std::unique_ptr<TGradeBusca> m_grade;
};

}  // namespace zunfo::ui

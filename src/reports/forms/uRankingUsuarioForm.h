#pragma once
// ":: Ranking de Venda por Usuário ::" in a dark theme: channels, period and users, the four
// cards and the charts of the period; the individual panel with the user's products by
// category, categories, finished against cancelled lines and the last thirteen months. A chart
// expands over the form and back, and prints as a picture through the report preview.
#include "reports/uRankingUsuario.h"
#include "ui/uFrmModelo.h"

#include <QMap>

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableWidget;
class QTreeWidget;

namespace zunfo::reports {

class TfrmRankinkUsuario : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRankinkUsuario(QWidget* sender);
    ~TfrmRankinkUsuario() override;

    QCheckBox* ckMesa;
    QCheckBox* ckComanda;
    QCheckBox* ckPDV;
    QCheckBox* ckBalcao;
    QCheckBox* ckDelivery;
    QCheckBox* ckbTodosCanais;
    QDateEdit* dtpInicio;
    QDateEdit* dtpFim;
    QComboBox* cbUsuario;
    QStandardItemModel* usuarios;  // cbUsuario's entries, checkable, the id in Qt::UserRole
    QCheckBox* ckbConsiderarUsuariosInativos;
    QCheckBox* ckbSomenteGarcons;
    QPushButton* Label7;       // "Analisar Desempenho Individual"
    QPushButton* btPesquisar;  // "Filtrar Dados"
    QLabel* lblTotalVendido;
    QLabel* lblQtdePedidos;
    QLabel* lblTicketMedio;
    QLabel* lblUsuariosSelecionados;
    // The charts by name: DBChartTotalVendido, DBChartQtdePedidos, DBChartTicketMedio,
    // DBChartQtdeItens, DBChartVendasCategoria, DBChartFinalizadoCancelado, DBChartHistorico.
    QMap<QString, QChartView*> graficos;
    QWidget* pnlAnaliseIndividual;
    QTableWidget* cxGrid1;      // the users of the individual panel
    QLabel* lblItensUsuario;    // "Selecione um Usuário" / "Itens vendidos por: ..."
    QTreeWidget* grdProdutos;   // products under their category, with the group sums
    QLabel* lblRodapeProdutos;
    QPushButton* lblGridPizza;  // "Gráfico de Pizza"
    QPushButton* lblHistorico;  // "Últimos 13 meses"

    void DoCarregaUsuarios();
    void cbUsuarioClickCheck(int linha);
    bool MarcadoOpcaoTodosUsuarios() const;
    QList<int> IdsAtendentesMarcados() const;
    int QtdeAtendentes() const;
    bool PossuiCanalMarcado() const;
    QStringList CanaisMarcados() const;
    TFiltroRanking Filtro() const;
    void btPesquisarClick();
    void Label7Click();
    void ProcessarDadosIndividualmente(int linha);
    void ExpandirGrafico(const QString& nome);
    // The box of a chart and its sub-footer (what expands).
    QWidget* CaixaGrafico(const QString& nome) const;
    bool Expandido(const QString& nome) const;
    void ImprimirGrafico(const QString& nome);
    void MostraPizzas(bool pizzas);
    void ExpandirRecolher();
    void Exportar();
    // The series of a chart as label = value, for checks and the legend.
    QStringList Serie(const QString& nome) const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* criaGrafico(const QString& nome, const QString& titulo, const QString& rodape, QWidget* pai);
    void pizza(const QString& nome, const QList<QPair<QString, double>>& valores, const QString& formato);
    void barras(const QString& nome, const QList<QPair<QString, double>>& valores, const QColor& cor);
    QMap<QString, QWidget*> m_caixas;
    QMap<QString, QWidget*> m_lugar;  // the panel a chart goes back to
    QString m_expandido;
    bool m_gridExpandido = false;
    int m_totalUsuarios = 0;
};

}  // namespace zunfo::reports

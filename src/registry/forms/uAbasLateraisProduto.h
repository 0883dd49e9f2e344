#pragma once
// The product editor's side tabs: "Impressão" (printer, print switches, the product's
// tickets), "Integrações" (online switches and the weekday availability), the preparation and
// linked-stock groups of "Outras Informações", "Rel. Promoções", " Etapas" (the order-step
// links with their order and the order simulation) and the chart "Quantidade vendida por
// período" of the first tab.
#include "registry/uAbasProduto.h"
#include "registry/uAgendaTicket.h"

#include <QObject>

#include <functional>
#include <optional>

class QButtonGroup;
class QChartView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace zunfo::registry {

class TfrmDetalheProduto;
class TGradeSimples;
class TGrupoDias;

class TAbasLateraisProduto : public QObject {
    Q_OBJECT
public:
    explicit TAbasLateraisProduto(TfrmDetalheProduto& editor);

    // Impressão
    QComboBox* cbImpressora;
    QCheckBox* ckImprimeDelivery;
    QCheckBox* ckImprimeValeProduto;
    QCheckBox* ckImprimeRevisao;
    QGroupBox* gbTicket;
    QPushButton* btAdicionarTicket;
    TGradeSimples* grTickets;
    // Integrações
    QCheckBox* ckIntegraDelivery;
    QCheckBox* ckIntegraCardapio;
    QCheckBox* ckStatusIntegracao;
    QCheckBox* ckDisponibilidadeDia;
    TGrupoDias* gbDisponivelDias;
    // Outras Informações
    QGroupBox* gbPreparo;
    QSpinBox* edTempoPreparo;
    QComboBox* cbTipoProducao;
    QSpinBox* edPrazoValidade;
    QGroupBox* gbVinculado;
    QLineEdit* edProdutoVinculado;
    QPushButton* btBuscaVinculado;
    QLabel* lbProdutoVinculado;
    QDoubleSpinBox* edQtdeBaixada;
    // Rel. Promoções
    QDateEdit* edDataInicial;
    QDateEdit* edDataFinal;
    QPushButton* btHoje;
    QPushButton* btOntem;
    QPushButton* btMesAtual;
    QPushButton* btMesAnterior;
    QButtonGroup* rgCanais;  // ids 0 Todos, 1 Mesa, 2 Delivery, 3 Balcão, 4 Comanda, 5 PDV
    QPushButton* btFiltrar;
    TGradeSimples* grRelPromocoes;
    QLabel* lbTotais;
    // Etapas
    QCheckBox* ckRodizio;
    QPushButton* btProcurarEtapa;
    QPushButton* btMoverCima;
    QPushButton* btMoverBaixo;
    QPushButton* btSimularPedido;
    TGradeSimples* grEtapas;
    // First tab
    QGroupBox* gbVendidos;
    QChartView* grafico;
    QLabel* lbSemDados;

    // What the tabs open (tests replace them).
    std::function<bool(int idProduto)> AbreTicket;
    std::function<QList<int>()> EscolheEtapas;
    std::function<std::optional<int>()> BuscaProdutoVinculado;
    // The order-step wizard over the dim background (the program installs it).
    static std::function<void(QWidget* dono, const QString& codigo, const QString& descricao)>& SimulaPedido();

    // On opening a product (or after a new one's first save): lists, chart, dates.
    void Abre();
    // After every change of the editor's state.
    void AtualizaEstado();
    void CarregaTickets();
    void AdicionarTicket();
    void ExcluiTicket(int linha);
    void ProcurarVinculado();
    void DefinePeriodo(int botao);  // 0 Hoje, 1 Ontem, 2 Mês atual, 3 Mês anterior
    void Filtrar();
    void CarregaEtapas();
    void ProcurarEtapa();
    void MoverEtapa(int sentido);
    void ExcluiEtapa(int linha);
    void SimularPedido();
    void CarregaGrafico();
    int EtapaSelecionada() const;
    const QList<TEtapaVinculada>& Etapas() const { return m_etapas; }
    const QList<TLinhaRelPromocao>& Relatorio() const { return m_relatorio; }
    const QList<QPair<QString, double>>& Vendidos() const { return m_vendidos; }

private:
    void montaImpressao(QWidget* p);
    void montaIntegracoes(QWidget* p);
    void montaOutras(QWidget* p);
    void montaPromocoes(QWidget* p);
    void montaEtapas(QWidget* p);
    void montaGrafico(QWidget* p);
    void botoesEtapa();
    void mostraVinculado();
    int idProduto();
    QString codigo();
    bool existente();

    TfrmDetalheProduto& m_editor;
    QList<TTicket> m_tickets;
    QList<TEtapaVinculada> m_etapas;
    QList<TLinhaRelPromocao> m_relatorio;
    QList<QPair<QString, double>> m_vendidos;
};

}  // namespace zunfo::registry

#pragma once
// TfrmReimpressaoCupom: the closed-sales console. Mode "C" ("Cancelar Venda (Caixa Atual)")
// cancels the current sale; any other mode ("Reimprimir Cupom (Caixa Atual)") reprints it and,
// when the station issues NFC-e, issues its NFC-e alone or in a batch. The rules are
// TReimpressaoCupom's; the screen shows the list, its three detail tabs and the marked total.
#include "sales/uReimpressaoCupom.h"
#include "ui/uFrmModelo.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zunfo::vendas {

class iEmissorNFCe;

class TfrmReimpressaoCupom : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmReimpressaoCupom(QWidget* sender, const QString& Modo);

    QString FModo;
    QList<TVendaConsole> vendas;
    double total_marcado = 0;
    // The program's services; tests replace them. Emissor: the NFC-e module (EmissorNFCe()).
    TAcoesConsole acoes;
    iEmissorNFCe* Emissor = nullptr;

    QDateTimeEdit* dtInicial;
    QDateTimeEdit* dtFinal;
    QComboBox* cbSituacao;
    QComboBox* cbTipoVenda;
    QLineEdit* edCodVenda;
    QPushButton* btPesquisar;
    QTableWidget* grdVendas;
    QCheckBox* ckSelecionarTodos;
    QLabel* lblSelecionado;
    QLabel* lblRodape;
    QLabel* lblLegenda;
    QTabWidget* pgDetalhes;
    QTableWidget* grdItens;
    QTableWidget* grdOpcionais;
    QTableWidget* grdPagamentos;
    QPushButton* btCancelarVenda;
    QPushButton* btImprimir;
    QPushButton* btGerarNFCe;
    QPushButton* btGerarNFe;
    QMenu* pmNFCe;
    QPushButton* btSair;

    void btPesquisarClick();
    void btImprimirClick();
    void btCancelarVendaClick();
    void GeraNFCeVenda();
    void GeraNFCeLote(TLoteNFCe aLote);
    void btGerarNFeClick();
    // Ticking row aLinha (the box of column 0).
    void MarcaLinha(int aLinha, bool aMarcado);
    void SelecionarTodos(bool aMarcado);
    // The current sale, null without rows.
    const TVendaConsole* VendaAtual() const;

private:
    void mostraVendas();
    void mostraDetalhes();
    void mostraTotais();
    bool m_atualizando = false;
};

}  // namespace zunfo::vendas

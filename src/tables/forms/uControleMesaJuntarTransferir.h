#pragma once
// TfrmControleMesaJuntarTransferir: moves chosen lines of an open table or tab sale to a free
// table, an open table or an open tab, whole or in part. The boards use it for transfers
// (mode 1, starting on free tables) and joins (any other mode, starting on occupied places).
// The move itself is TMovimentoMesa::doTransfere.
#include "tables/uMovimentoMesa.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zunfo::mesas {

// What the dialog uses of the board that opened it (the desktop or the touch board).
class ITelaMesaComanda {
public:
    virtual ~ITelaMesaComanda() = default;
    // The current tile: kind "M" or "C", its number and value.
    virtual QString TipoVendaAtual() const = 0;
    virtual int NumeroAtual() const = 0;
    virtual double ValorAtual() const = 0;
    virtual void AtualizaTotalMesa(int venda) = 0;
    virtual void AtualizaTela() = 0;
};

class TfrmControleMesaJuntarTransferir : public QDialog {
    Q_OBJECT
public:
    // With an authorising user (above 0) that user needs b_transferencia_mesa; without one the
    // logged user's right is checked. Refused: the message and the silent abort.
    TfrmControleMesaJuntarTransferir(QWidget* owner, int aIdVenda, int aNumeroMesaComanda, int aModoTela,
                                     int aIdUsuarioTransferencia);

    ITelaMesaComanda* fTelaMesaComanda = nullptr;
    int gModoTela = 1;
    int id_venda = 0;
    int nro_mesa = 0;
    int Tag = 0;
    int id_mesa_destino = 0;
    // The destination chosen by the last move (for the board to select it).
    TDestinoMesa Destino;

    QLabel* lblTitulo;
    QLabel* lblOrigem;
    QLabel* lblValorOrigem;
    QComboBox* cbDestino;
    QLabel* lblValorDestino;
    QRadioButton* rbLivres;
    QRadioButton* rbOcupadas;
    QCheckBox* chkPagamentosAntecipados;
    QCheckBox* chkMarcarTodos;
    QTableWidget* grdItens;
    QLabel* lblSemItens;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    // The destination list and the source lines; false (after its message) when either is empty.
    bool Carrega();
    void CarregaDestinos();
    void btnSalvarClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void destinoMudou();
    void quantidadeMudou(int linha);
    std::vector<TItemTransferido> marcados(QString& erro) const;
    std::vector<TDestinoMesa> m_destinos;
    std::vector<double> m_qtdeAtual;
    std::vector<double> m_totalAtual;  // each line's whole value, for the share a quantity moves
    std::vector<int> m_itens;
    int m_usuario = 0;
    bool m_carregado = false;
};

}  // namespace zunfo::mesas

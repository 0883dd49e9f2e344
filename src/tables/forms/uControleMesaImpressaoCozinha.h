#pragma once
// TfrmControleMesaImpressaoCozinha ("Controle Mesa - Impressão à Cozinha"): which lines of the
// sale print again, on which printer, with which observation and quantity.
#include "tables/uCozinhaMesa.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zunfo::mesas {

class TfrmControleMesaImpressaoCozinha : public QDialog {
    Q_OBJECT
public:
    TfrmControleMesaImpressaoCozinha(QWidget* sender, int id_venda);

    QTableWidget* grdItens;
    QLabel* lblRodape;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    int Tag = 0;

    const QList<TLinhaCozinha>& Linhas() const { return m_linhas; }
    const QList<TImpressoraCozinha>& Impressoras() const { return m_impressoras; }
    // Cell edits of the list (tests use them as the widgets do).
    void MarcaImprimir(int linha, bool imprimir);
    void AlteraObservacao(int linha, const QString& texto);
    void AlteraImpressora(int linha, int codigo);
    void btnSalvarClick();

private:
    void monta();
    int m_venda = 0;
    QList<TLinhaCozinha> m_linhas;
    QList<TImpressoraCozinha> m_impressoras;
    bool m_montando = false;
};

}  // namespace zunfo::mesas

#pragma once
// TfrmAgruparComandas: gathers several open (or pre-closed) tables or tabs into the one
// selected on the board. The merge itself is TMovimentoMesa::doAgrupa.
#include "tables/uMovimentoMesa.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zunfo::mesas {

class TfrmAgruparComandas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAgruparComandas(QWidget* owner = nullptr);

    // "M" or "C"; also sets FLabelTipoVenda.
    void setTipoVenda(const QString& tipo);
    QString TipoVenda() const { return m_tipoVenda; }
    QString FLabelTipoVenda;
    int FIdVendaDestino = 0;
    int fNumeroMesa = 0;
    double fValorVenda = 0;
    int FContadorComanda = 0;

    QLabel* lblDestinoTitulo;
    QLabel* lblDestinoNumero;
    QLabel* lblDestinoValor;
    QLineEdit* edtProcurar;
    QTableWidget* grdComandas;
    QLabel* lblSemDados;
    QLabel* lblValorTotal;
    QLabel* lblContador;
    QPlainTextEdit* mmSelecionadas;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    // The list and the headings (at show).
    void Carrega();
    // Enter in the search field.
    void edtProcurarEnter();
    void btnSalvarClick();
    const std::vector<TCandidatoAgrupamento>& Candidatos() const { return m_candidatos; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void atualizaTotais();
    std::vector<TCandidatoAgrupamento> m_candidatos;
    QString m_tipoVenda = QStringLiteral("C");
    bool m_carregado = false;
};

}  // namespace zunfo::mesas

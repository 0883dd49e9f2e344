#pragma once
// TfrmFechamentoMesaComanda ("FECHAMENTO MESA / COMANDA "): people and couverts of an open or
// pre-closed sale, asked before pre-closing and closing. "Confirmar" saves the three counts.
#include <QDialog>
#include <QVariant>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zunfo::mesas {

class TfrmFechamentoMesaComanda : public QDialog {
    Q_OBJECT
public:
    TfrmFechamentoMesaComanda(QWidget* owner, int aNumeroMesa, int aNumeroVenda);

    QLineEdit* edtMesa;
    QLineEdit* edtPessoas;
    QLineEdit* edtHomens;
    QLineEdit* edtMulheres;
    QLabel* lblPessoas;
    QLabel* lblHomens;
    QLabel* lblMulheres;
    QPushButton* btnAddPessoas;
    QPushButton* btnRemPessoas;
    QPushButton* btnAddHomens;
    QPushButton* btnRemHomens;
    QPushButton* btnAddMulheres;
    QPushButton* btnRemMulheres;
    QPushButton* btnConfirmar;
    QPushButton* btnVoltar;

    bool Encontrada() const { return m_encontrada; }
    void btnConfirmarClick();
    void AlteraCouvert(bool homens, int delta);
    void AlteraPessoas(int delta);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostra();
    int m_venda = 0;
    bool m_encontrada = false;
    int m_tipoCouvert = 0;
    QVariant m_pessoas, m_homens, m_mulheres;
};

}  // namespace zunfo::mesas

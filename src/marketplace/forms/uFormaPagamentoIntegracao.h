#pragma once
// A platform's payment code registered by hand (iFood or Delivery Much), for the payment-method
// editor's list of that platform's codes. The window holds one new row; closing it any other
// way than "Gravar" stores nothing.
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zunfo::integracao {

class TfrmFormaPagamentoIntegracao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFormaPagamentoIntegracao(QWidget* parent = nullptr, const QString& aTipo = QString());

    QString fTipo;

    QComboBox* cmbTipo;
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QPlainTextEdit* mmoDescricao;
    QPushButton* btNovo;

    void btNovoClick();

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace zunfo::integracao

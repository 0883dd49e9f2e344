#pragma once
// The platform's cancellation reasons, filtered by the code prefix the caller sets, and the
// operator's text: both are required before "CANCELAR PEDIDO" shows. The caller reads the
// chosen reason's code and the text after the screen closes with OK.
#include "marketplace/uCancelamentoIntegracao.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zunfo::integracao {

class TfrmSolicitacaoCancelamentoIntegracao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSolicitacaoCancelamentoIntegracao(QWidget* parent = nullptr);

    QString fCodigo;

    QGroupBox* rgRadioMotivo;
    QLineEdit* edtMotivo;
    QLabel* lblMotivo;
    QLabel* lblDescricao;
    QLabel* lblAtencao;
    QPushButton* btnVoltar;
    QPushButton* btnCancelarPedido;

    // The reasons shown (their radio buttons, in order) and the chosen reason's code.
    QList<QRadioButton*> Itens() const;
    int ItemIndex() const;
    QString Valor() const;
    QString Texto() const;

    void doCarregaMotivos();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void atualizaBotao();

    QButtonGroup* m_grupo;
    QGridLayout* m_grade;
    bool m_carregado = false;
};

// The picker shown modally for the prefix: the chosen reason and the text, or nullopt when the
// operator went back. What TSeletorMotivoCancelamento runs in the program.
std::optional<TMotivoEscolhido> SelecionaMotivoCancelamento(QWidget* dono, const QString& prefixo);

}  // namespace zunfo::integracao

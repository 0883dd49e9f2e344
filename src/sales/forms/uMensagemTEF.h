#pragma once
// TfrmMensagemTEF: the card-payment wait form, created once by the program block (global
// frmMensagemTEF) with its own card-payment data module. The callers' fields are declared;
// waiting for the terminal comes with the checkout issue.
#include "sales/uDmTEF.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace zunfo {

enum class TAcaoTEF { taNone, taPagamento, taReembolsoExclusao };

class TfrmMensagemTEF : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMensagemTEF(QWidget* owner = nullptr);
    ~TfrmMensagemTEF() override;

    int fVenda = 0;
    int fIndice = 0;
    double fValor = 0;
    TAcaoTEF fAcao = TAcaoTEF::taNone;
    int fParcelado = 1;
    QString fFormaPagamento;
    QString fDescricao;
    QString fCodigoAutorizacao;
    QString fTransacaoId;

private:
    std::unique_ptr<TdmTEF> m_dmTEF;
};

}  // namespace zunfo

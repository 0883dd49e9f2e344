/*
 * Declares a dialog that owns its TEnvioCFe by value: the widgets show that object, and LeCampos
 * brings their values back into it.
 */
#pragma once
// "Utilitário Fiscal": the accountant's monthly package and CFOP summary over TEnvioCFe.
#include "fiscal/nfce/uEnvioCFe.h"
#include "ui/uFrmModelo.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zunfo {

class TfrmEnvioCFe : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEnvioCFe(QWidget* parent = nullptr);
    // The reference lives as long as the form. Fields changed through it do not appear in the
    // edits, and the next LeCampos overwrites them.
    TEnvioCFe& Envio() { return FEnvio; }

    QComboBox *cbMes, *cbAno;
    QLineEdit *edtDestinatario, *edtCopia, *edtAssunto;
    QPlainTextEdit* mmMensagem;
    QButtonGroup* rgDocumentoFiscal;
    QPushButton *btnSair, *btnAtualizarSMTP, *btnEnviar;
    QTabWidget* pgcDocumentos;
    QTableWidget *grdSAT, *grdNFCe, *grdNFe, *grdAutorizadas, *grdCanceladas;
    QLabel *lblRodapeSAT, *lblRodapeNFCe, *lblRodapeNFe, *lblUltimaApuracao;
    QPushButton *btnApurar, *btnGerarRelatorio, *btnEnviarApuracao;

    // A new month, year or kind.
    void MudaPeriodo();
    void doFiltraDocumentos();
    void doFiltraApuracao();

private:
    void LeCampos();
    TEnvioCFe FEnvio;
    // Makes MudaPeriodo return at once until the constructor has filled the widgets.
    bool FCarregando = true;
};

}  // namespace zunfo

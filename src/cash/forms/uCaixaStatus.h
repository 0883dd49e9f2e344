#pragma once
// TfrmCaixaStatus: the cash shifts console: the shifts opened in a period, the statement and
// the totals by payment method of the current one, its printouts and its e-mail.
// TfrmExtratosFechamento: which closing statements to produce, and whether to preview them.
#include "cash/uCaixaAberturaFechamento.h"
#include "cash/uCaixaStatus.h"
#include "cash/uRelatoriosCaixa.h"
#include "ui/uFrmModelo.h"

#include <QMap>

class QCheckBox;
class QDateEdit;
class QAction;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimeEdit;

namespace zunfo::caixa {

class TfrmExtratosFechamento : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmExtratosFechamento(QWidget* owner = nullptr);
    QCheckBox* ckbExtratoCompleto;
    QCheckBox* ckbExtratoFormasPagamento;
    QCheckBox* ckbExtratoValoresInformados;
    QCheckBox* ckbExtratoProdutosVendidos;
    QCheckBox* ckbPreVisualizar;
    QPushButton* btnOK;
    QPushButton* btnFechar;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TfrmCaixaStatus : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmCaixaStatus(QWidget* sender, bool aAcessoInterno);

    QString sCamImpCaixa;
    QList<TCaixaLista> qryCaixasData;
    QVariantMap qrCaixa;  // the statement of the current shift
    QList<TTotalFormaPagamento> qrTotalizador;

    QDateEdit* dtpDataInicial;
    QTimeEdit* dtpHoraInicial;
    QDateEdit* dtpDataFinal;
    QTimeEdit* dtpHoraFinal;
    QPushButton* btnFiltrar;
    QTableWidget* grdCaixas;
    QLabel* lblResumo;
    QTableWidget* grdFormas;
    QPushButton* btnImprimirResumo;
    QPushButton* btnImprimirValoresInformados;
    QPushButton* btnEnviarEmail;
    QPushButton* btnTotalizadorFormaPagamento;
    QPushButton* btnProdutosVendidos;
    QPushButton* btnAgruparCaixas;   // shows or hides the "[X]" column
    QPushButton* btnTotaisAgrupados;
    // The single-shift reports: a button or a menu entry each, by report.
    QMap<TRelatorioTurno, QAction*> acoesRelatorios;
    QPushButton* btnFechamentoTaxaServico;  // menu: per area, per attendant
    QPushButton* btnFechamentoMotoboy;      // menu: simple, advanced
    QPushButton* btnDetalhamentoVendas;     // menu: delivery, pick-up, all
    QPushButton* btnVendasIntegracao;       // only with the marketplace monitor on
    QAction* actFechamentoAvancado;
    bool FCaixasSelecionados = false;

    void FiltraCaixaData();
    int IdCaixaAtual() const;
    void doTotalizaCaixa();
    void doTotalizaFormasPagamento();
    // The printouts of the current shift.
    void ImprimeResumo(bool aPreview);
    void ImprimeValoresInformados();
    void doGerarExtratoFormaPagamento(bool aPreview);
    void doGerarExtratoProdutoVendidos(bool aPreview);
    void EnviaEmail();
    // The ids of the ticked rows, in list order.
    QList<int> ToCaixasSelecionados() const;
    void ImprimeTotaisAgrupados();
    // A single-shift report of the current shift: nothing without one; with no rows its
    // warning ("ALERTA"); otherwise previewed, or printed on the cash printer.
    void AbreRelatorio(TRelatorioTurno aRelatorio, bool aPreview = true);
    // The supplies or the withdrawals report, always previewed.
    void abreRepRetiradaSuprimento(TRelatorioTurno aRelatorio);
    // The delivery area's courier statement, modally.
    void AbreFechamentoAvancado();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void selecionaLinha(int linha);
    void mostraResumo();
};

// After a closing: the chooser, then each ticked statement of the shift, then the automatic
// e-mail when "GERAL"/"ENVIAR_FECHAMENTO_AUTOMATICO" is on and "EMAIL_FECHAMENTO_CAIXA" holds
// an address. A failure of the e-mail shows "ERRO"; the shift stays closed.
void doExtratosFechamento(QWidget* dono, int aIdCaixa, const TValoresInformados& aInformados,
                          const QString& aObservacao, const QString& aImpressora);

}  // namespace zunfo::caixa

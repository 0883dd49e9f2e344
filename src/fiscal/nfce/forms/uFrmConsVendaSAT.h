#pragma once
// "Consulta de Vendas SAT/NFC-e": the fiscal console's screen over TConsVendaSAT.
#include "fiscal/nfce/uConsVendaSAT.h"
#include "ui/uFrmModelo.h"

#include <memory>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zunfo {

class TfrmConsVendaSAT : public ui::TfrmModelo {
    Q_OBJECT
public:
    // The program's NFC-e module and SAT module (when created); a test passes its own station.
    explicit TfrmConsVendaSAT(QWidget* parent = nullptr, TdmNFCeDados* aNFCe = nullptr, TAcoesConsVenda aAcoes = {});
    ~TfrmConsVendaSAT() override;

    TConsVendaSAT& Console() { return *FConsole; }

    QDateEdit *dtpInicio, *dtpFim;
    QLineEdit *edtCliente, *edtNumero;
    QButtonGroup *rgSituacao, *rgTipoVenda, *rgTipoFiscal;
    QPushButton* btnPesquisar;
    QTableWidget* grdVendas;
    QLabel *lblTotal, *lblQuantidade, *lblVazio;
    QLineEdit *edtChaveAcesso, *edtChaveCancelamento;
    // The reason of a failed attempt ("Com Erro"), as the authority or the station gave it.
    QPlainTextEdit* edtMotivoErro;
    QPushButton *btnSair, *btnImprimir, *btnVisualizar, *btnCancelar, *btnAutorizar, *btnRegularizar, *btnInutilizar,
        *btnEmail;
    QMenu *pmRegularizar, *pmAutorizar, *pmGrade;

    // FormShow: today's dates, the mode of GERAL/TIPO_CUPOM, and the first search.
    void Abre();
    void Pesquisar();
    // The fiscal type radio: dataset and context menu (not the three buttons), then a search.
    void TrocaTipoFiscal(bool aNFCe);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Mostra();
    void LinhaMudou();
    void Executa(const std::function<void()>& acao, bool aPesquisaDepois = false);
    std::unique_ptr<TConsVendaSAT> FConsole;
    bool FAberto = false;
};

}  // namespace zunfo

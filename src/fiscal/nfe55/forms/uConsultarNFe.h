#pragma once
// "Consultar NF-e": the NF-e console's screen over TConsultaNFe. While it is shown it is the
// global frmConsultarNFe, through which the editor and the event screens reach it.
#include "fiscal/nfe55/uConsultaNFe.h"
#include "fiscal/nfe55/uEdicaoNFe.h"
#include "ui/uFrmModelo.h"

#include <QHash>
#include <memory>

class QAction;
class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class QWidget;

namespace zunfo {

class TfrmConsultarNFe : public ui::TfrmModelo {
    Q_OBJECT
public:
    // The program's NF-e module unless a station is given (tests).
    explicit TfrmConsultarNFe(QWidget* parent = nullptr, TdmNFeDados* aNFe = nullptr, TAcoesConsultaNFe aAcoes = {});
    ~TfrmConsultarNFe() override;

    TConsultaNFe& Console() { return *FConsole; }

    void Pesquisar();
    void AtualizaTela();
    void StatusBotoes();
    void FiltroSituacao(const QString& aSituacao);
    QAction* Acao(TAcaoNFe a) const { return FAcoes.value(static_cast<int>(a)); }

    // The editor's read-only lists over the code tables.
    TListasNFe Listas();

    QLineEdit* edtPesquisa;
    QButtonGroup *rgOpcoes, *rgAmbiente;
    QDateEdit *dtpDataInicial, *dtpDataFinal;
    QTableWidget* grdNFe;
    QLabel *lblVazio, *lblTotal, *lblRegistros;
    QPushButton *btnImpressao, *btnOutros;
    QMenu *pmImpressao, *pmOutros, *pmGrade;
    QTimer* tmrPesquisa;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Mostra();
    void Habilita();
    void TrocaOpcao();
    void Executa(const std::function<void()>& acao);
    QString PedeArquivo(const TPedidoArquivoNFe& p);
    std::unique_ptr<TConsultaNFe> FConsole;
    QHash<int, QAction*> FAcoes;
    QString FFiltroArquivo, FTituloArquivo;
    bool FAberto = false;
    bool FMostrando = false;
};

// The console while it is shown; null otherwise.
TfrmConsultarNFe* frmConsultarNFe();

}  // namespace zunfo

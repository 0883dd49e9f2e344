#pragma once
// TfrmPadraoCons: the list screen of the older family, over one query (qrConsulta) shown in
// the grid Grade/GradeConsulta. Its tool bar and keys navigate, open the record editor for
// insert (Ctrl+I), edit (Ctrl+E) and view (Ctrl+V, Enter, double click) without ever putting
// the list's query into insert or edit, inactivate the focused row instead of deleting it
// (Ctrl+D: the row gets DAT_001_3 and USU_001_3), print the grid (Ctrl+P) and export it to a
// spreadsheet. With the login record's bSalvaLayoutCons the grid's layout is kept per company,
// user and form in layout_cons. In lookup mode (CreatePesquisa) Enter or a double click
// writes the chosen key into the caller's edit and closes.
//
// A derived screen, in its constructor: qrConsulta's SQL (with :EMP when bUsaEmpresa), the
// grid's columns (Grade->AdicionaColuna), the key fields (qrConsulta->CamposChave), sTabela
// and frmDetalhe; optionally bUsaEmpresa, sPerguntaDel, bCanEdit, bCanDelete, bCanInsert,
// iColCount, bColuna_Selecionar.
#include "ui/uPadrao.h"

#include <functional>

class QLineEdit;
class QMenu;

namespace zunfo::ui {

class TGrade;
class TQueryTela;
class TfrmPadraoDetalhe;

class TfrmPadraoCons : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmPadraoCons(QWidget* parent = nullptr);

    // Lookup mode: a centred window without owner that is not freed on close.
    template <class T>
    static T* CreatePesquisa(bool bFuncoesBasicas, int iCliente) {
        T* form = new T(nullptr);
        form->ConfiguraPesquisa(bFuncoesBasicas, iCliente);
        return form;
    }
    void ConfiguraPesquisa(bool bFuncoesBasicas, int iCliente);

    // ---- what the derived screen sets ----
    bool bPesquisa = false;
    bool bColuna_Selecionar = false;
    QLineEdit* edCaller = nullptr;
    int iColCount = 1;
    QString sSQL;
    std::function<TfrmPadraoDetalhe*(QWidget* parent)> frmDetalhe;
    bool bUsaEmpresa = true;
    QString sTabela;
    bool bFuncoesBasicas = false;
    QString sKeyFld;
    QString sPerguntaDel;
    bool bCanEdit = true;
    bool bCanDelete = true;
    bool bCanInsert = true;
    bool fsAbriuQuery = false;
    int iRet = 0;

    TGrade* Grade;
    TQueryTela* qrConsulta;

    QToolButton* btnSair;
    QToolButton* btnFirst;
    QToolButton* btnPrior;
    QToolButton* btnNext;
    QToolButton* btnLast;
    QToolButton* btnInsert;
    QToolButton* btnEditar;
    QToolButton* btnExcluir;
    QToolButton* btDescancela;
    QToolButton* btnRefresh;
    QToolButton* btnVisualizacao;
    QToolButton* btnImprimir;
    QToolButton* btnFiltro;
    QMenu* popImpressao;

    QAction* act_Visualizar;
    QAction* act_ImprGrade;
    QAction* act_XLS;
    QAction* act_Filtro;
    QAction* act_Editar;
    QAction* act_Incluir;
    QAction* act_Excluir;
    QAction* act_First;
    QAction* act_Prior;
    QAction* act_Next;
    QAction* act_Last;

    // Enables the buttons and navigation actions from the grid's state.
    virtual void ChecaBtn();
    // Opens the record editor for the key (0: a new row) and ends with zunfo::EAbort, so the
    // list's query never enters insert or edit; the list refreshes onto the row.
    void Cria_Detalhe(int Key, bool Visualizar);
    // The inactivation statement (qrConsulta's delete), with an extra clause line.
    void Monta_SQL_Delete(const QString& SQL_Delete);

    // The refusals of the actions (each ends with zunfo::EAbort), for screens that call them.
    void Incluir();
    void Editar();
    void Visualizar();
    void Excluir();
    void ImprimeGrade();
    void ExportaExcel();
    // The export itself to the chosen file: ".xls" (any case) the old workbook, else ".xlsx".
    void ExportaPara(const QString& arquivo);
    // The printed grid's footer: "Impresso em: " and the server's time.
    QString TextoImpressoEm();

protected:
    void PrimeiraExibicao() override;
    void AposAjuste() override;
    bool TeclaPrevia(QKeyEvent* tecla, QWidget* alvo) override;
    void closeEvent(QCloseEvent* event) override;
    // The key of the focused row, as Cria_Detalhe takes it.
    int ChaveFocada();

private:
    void abreConsulta();
    void escolhe();
    void salvaLayout();
    void executa(const std::function<void()>& acao);
};

}  // namespace zunfo::ui

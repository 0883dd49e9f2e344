#pragma once
// TfrmTeste, "::: MANUTENÇÃO TÉCNICA :::": the technician's console (SQL statements and
// queries, the JSON view, the update script by version, the SQL trace and the sale counter).
// Opened by the main window only after the technician access dialog.
#include "admin/uConsoleTecnico.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSqlQueryModel;
class QTabWidget;
class QTableView;

namespace zunfo::admin {

class TfrmTeste : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTeste(QWidget* owner = nullptr);
    ~TfrmTeste() override;

    enum TPagina { pgExecutar = 0, pgConsultas, pgJson, pgAtualizacoes, pgManutencao };

    QTabWidget* pgc = nullptr;
    QPushButton* btNovo = nullptr;
    QPlainTextEdit* mmSQL = nullptr;
    QPlainTextEdit* mmSQLConsulta = nullptr;
    QTableView* DBGrid = nullptr;
    QSqlQueryModel* qry = nullptr;
    QPlainTextEdit* mmoFormatado = nullptr;
    QLabel* lblVersao = nullptr;
    QLabel* lbl1 = nullptr;  // "Carregar Script Completo"
    QListWidget* listVersoes = nullptr;
    QPushButton* btnBaixaScript = nullptr;
    QPlainTextEdit* mmSQLAtualizacoes = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnProximo = nullptr;
    QCheckBox* ckbHabilitaLogSQL = nullptr;
    QSpinBox* edtBufferSegundos = nullptr;
    QSpinBox* edtBufferLinhas = nullptr;
    QSpinBox* edtNumeroVenda = nullptr;
    QPushButton* btnResetarContadorVendas = nullptr;

    void FormShow();
    void btNovoClick();
    void btnResetarContadorVendasClick();
    void btnBaixaScriptClick();
    void lbl1Click();
    void listVersoesClick();
    void btnPesquisarClick();
    void btnProximoClick();
    void P1Click();
    void pgcChange();

    // The downloaded script and its blocks, until the next download or the form closes.
    const QStringList& ScriptCompleto() const { return FScriptCompleto; }
    const std::vector<TSQLAtualizacao>& ListaAtualizacoes() const { return oListaAtualizacoes; }
    // Replaces the download (tests feed the lines the server would give).
    std::function<QStringList()> BaixaScript = &TConsoleTecnico::BaixaScript;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void executaScript(const QString& texto);
    void doExibeJson(const QString& aJson);
    bool pesquisa(bool doInicio);

    QStringList FScriptCompleto;
    std::vector<TSQLAtualizacao> oListaAtualizacoes;
    bool m_mostrado = false;
};

}  // namespace zunfo::admin

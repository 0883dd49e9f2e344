#pragma once
// The chart-of-accounts screens: the console (tree and list, "Abrir", "Novo", the default-chart
// import), the synthetic-account editor, the analytic-account editor, the income-statement
// group editor, and the account picker of the finance screens.
#include "cash/uPlanoContas.h"
#include "ui/uFrmModelo.h"
#include "ui/uModeloCadastroSimples.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace zunfo::caixa {

class TfrmConsultaPlanoContas : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmConsultaPlanoContas(QWidget* sender = nullptr);

    // Where the default chart comes from (tests point it at their server).
    TOrigemPlanoPadrao Origem;

    QTabWidget* pgcPrincipal;
    QTreeWidget* tvPlanoContas;
    QLineEdit* edtDescricao;
    QComboBox* cbContaPai;
    QPushButton* btnPesquisar;
    QTableWidget* grdContas;
    QPushButton* btnAbrir;
    QPushButton* btnNovo;
    QPushButton* btnImportar;

    void doCarregaPlanoDeContas();
    void doPesquisar();
    void Abrir();
    void Importar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void atualiza();
    void abreConta(int nivel, int id);
};

class TfrmCadastroGrupoContas : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadastroGrupoContas(QWidget* sender = nullptr);

    int fIdConta = 0;
    QTableWidget* grdContas;
    QComboBox* cbTipoConta;
    QLabel* lbPrefixo;
    QSpinBox* edtNumero;
    QLineEdit* edtDescricao;
    QCheckBox* tsAtivo;
    QPushButton* btnNovo;
    QPushButton* btnSalvar;

    void Novo();
    void Salvar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carrega();
    void mostra(int linha);
    void escolheTipo();
    QList<TNoConta> m_contas;
    TContaSintetica m_atual;
    bool m_editando = false;
};

// The account's rules check and write the row; the base editor keeps it on screen afterwards.
class TfrmDetalheConta : public ui::TfrmModeloCadastroSimples {
    Q_OBJECT
public:
    TfrmDetalheConta(QWidget* sender, int id_conta);

    QComboBox* cbTipoConta = nullptr;
    QComboBox* cbContaPai = nullptr;
    QLabel* lbPrefixo = nullptr;
    QLineEdit* edtNumero = nullptr;
    QLineEdit* edtDescricao = nullptr;
    QComboBox* cbTipoBalanco = nullptr;
    QComboBox* cbGrupoDre = nullptr;
    QPushButton* btnGrupoDre = nullptr;
    QPushButton* btnContaSintetica = nullptr;
    QCheckBox* tsAtivo = nullptr;
    int IdConta = 0;  // after a save, the account written

    void ValidaCamposTJValidate() override;

private:
    void grava();
    void mostra();
    void escolheTipo(bool limpaPai);
    void escolhePai();
    void escolheUso();
    void preencheGrupos(int selecionado);
};

class TfrmCadastroGrupoDRE : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadastroGrupoDRE(QWidget* sender = nullptr);

    QTableWidget* grdGrupos;
    QLineEdit* edtDescricao;
    QComboBox* cbTipoConta;
    QSpinBox* edtOrdem;
    QCheckBox* tsDeducao;
    QCheckBox* tsCustoDireto;
    QCheckBox* tsAtivo;
    QPushButton* btnNovo;
    QPushButton* btnSalvar;

    void Novo();
    void Salvar();

private:
    void carrega();
    void mostra(int linha);
    QList<TGrupoDRE> m_grupos;
    int m_id = 0;
    bool m_editando = false;
};

class TfrmConsultarPlanoContas : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmConsultarPlanoContas(QWidget* sender = nullptr);

    QLineEdit* edtPesquisa;
    QPushButton* btnPesquisar;
    QPushButton* btnExpandir;
    QTreeWidget* tvContas;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;

    // id_conta of the current row; 0 when none.
    int IdContaAtual() const;
    void Pesquisar();
};

}  // namespace zunfo::caixa

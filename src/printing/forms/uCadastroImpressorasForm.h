#pragma once
// The printer registration screens: the printer form, the management grid of every station,
// the printer choice of the queue monitor and the network reachability test.
#include "ui/uFrmModelo.h"

#include <QVariantMap>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace zunfo::printing {

// "Configurar Impressora": one row of impressoras. FId is the row to edit, 0 for a new one.
class TfrmCadastroImpressoras : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadastroImpressoras(QWidget* parent = nullptr, int aId = 0);

    int FId = 0;

    QLineEdit* edtNome;
    QLineEdit* edtCodigo;
    QLineEdit* edtIP;
    QCheckBox* ckFonteCondensadaDepartamento;
    QCheckBox* ckVisualizar;
    QCheckBox* ckControlaPorta;
    QCheckBox* ckEmiteBeep;
    QCheckBox* ckForcarReimpressao;
    QComboBox* cbProtocolo;
    QComboBox* cbPaginaCodigo;
    QSpinBox* edtBytesCount;
    QSpinBox* edtBytesInterval;
    QSpinBox* edtColunas;
    QSpinBox* edtVias;
    QSpinBox* edtPularLinhaFinal;
    QLineEdit* edtPularLinhaInicio;
    QSpinBox* edtMaximoTentativas;
    QSpinBox* edtTimeout;
    QSpinBox* edtEspacoLinhas;
    QSpinBox* edtQrCodeLargura;
    QSpinBox* edtQrCodeTipo;
    QSpinBox* edtBarraAltura;
    QSpinBox* edtBarraLargura;
    QComboBox* cbTagCorte;
    QComboBox* cbRedirecionada;
    QComboBox* cbImpressora;
    QComboBox* cbPorta;
    QPushButton* btnRecarregarImpressora;
    QPushButton* btnRecarregarPorta;
    QPushButton* btnGravar;
    QPushButton* btnGravarTestar;
    QPushButton* btnFechar;

    void FormShow();
    void DoCarregarImpressorasFull();
    void DoCarregarImpressorasWindows();
    // Checks and writes the row; true when it was written.
    bool DoGravar();
    void btnGravarClick();
    void btnGravarTestarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void mostraRegistro();
    void leRegistro();
    // The numeric editors and the columns they show.
    std::vector<std::pair<QSpinBox*, const char*>> numeros() const;
    QVariantMap m_registro;
    bool m_codigoProposto = false;
    bool m_mostrado = false;
};

// "Gerenciamento de Impressoras Geral": every printer row of every station.
class TfrmGerenciamentoImpressoras : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmGerenciamentoImpressoras(QWidget* parent = nullptr);

    QTableView* grdImpressoras;
    QStandardItemModel* qryImpressoras;
    QPushButton* btnExcluir;
    QPushButton* btnEditar;
    QPushButton* btnTestar;
    QPushButton* btnAdicionar;
    QPushButton* btnSalvar;
    QPushButton* btnProdutoImpressora;
    QPushButton* btnTestarIP;
    QPushButton* btnFilaImpressao;
    QPushButton* btnExcluirTodas;
    QPushButton* btnAtualizar;
    QPushButton* btnSair;

    void FormShow();
    // Reopens the rows and the redirection list.
    void Atualiza();
    // Writes the pending edit of the grid; false when a cell broke a rule (shown).
    bool GravaPendente();
    void btnExcluirClick();
    void btnExcluirTodasClick();
    void btnEditarClick(bool novo = false);
    void btnTestarClick();
    void btnSalvarClick();
    // The id of the grid's current row, 0 without one.
    int IdAtual() const;
    // The graphic test page.
    static void testaImpressora(const QString& impressora, const QString& local);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString celula(int linha, const char* coluna) const;
    int m_pendente = 0;  // id of the row with unsaved cells
    bool m_carregando = false;
    bool m_mostrado = false;
};

// "Selecionar Impressora": one of this station's printers.
class TfrmSelecionarImpressora : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmSelecionarImpressora(QWidget* parent = nullptr);

    QComboBox* cbImpressora;
    QLabel* lblAviso;
    QPushButton* btnEnviarImpressao;
    // After OK: nome, codigo and porta of the chosen row.
    QVariantMap Selecionada;

    void btnEnviarImpressaoClick();

private:
    QList<QVariantMap> m_linhas;
};

// "Testar Equipamentos de Rede (comando Ping)".
class TfrmTestarPing : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmTestarPing(QWidget* parent = nullptr);

    QTableView* grdImpressoras;
    QStandardItemModel* qryImpressoras;
    QPushButton* btnExecutarTeste;
    QCheckBox* ckIntervalo;
    QSpinBox* edtSegundos;
    QMenu* pmGrade;
    QTimer* tmrTeste;

    // Probes one address, two attempts of 32 bytes; "Falhou" without sending for anything but
    // an address literal.
    static bool doPing(const QString& Address, quint16 Retries);
    void doTestarImpressoras();
    void doTestarLinhaAtual();
    void doMudarStatusImpressora(int linha, const QString& aStatus);
    void doMudarTodosStatus(const QString& aStatus);
    QString Status(int linha) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void testaLinha(int linha);
    bool m_mostrado = false;
};

}  // namespace zunfo::printing

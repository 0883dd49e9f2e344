#pragma once
// The print preview window (a job as the text printer sees it: send it to a spooler queue as
// plain text, save it as TXT or PDF) and the print queue monitor.
#include "printing/uGerenciaFilaImpressao.h"
#include "ui/uFrmModelo.h"

#include <QDialog>
#include <QList>
#include <QVariantMap>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace zunfo::printing {

// "Preview de Impressão".
class TfrmPreviewImpressao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPreviewImpressao(QWidget* parent = nullptr);

    QLabel* img2;
    QPlainTextEdit* mmTexto;
    QWidget* Panel1;
    QPushButton* btConfirma;
    QPushButton* btnGerarTXT;
    QPushButton* btnGerarPDF;

    // The save dialog ("Informe o Caminho") with its filter and proposed name; empty when
    // cancelled. Replaceable for tests.
    std::function<QString(const QString& filtro, const QString& nome)> SaveDialog;
    // The print dialog over the spooler's queues: the chosen queue, empty when cancelled.
    std::function<QString()> EscolheImpressora;

    void btConfirmaClick();
    void DoGerarTXT();
    void DoGerarPDF();
    // The PDF of the text: A4, one 190 x 10 mm cell per line, bold monospace 16 pt.
    static void GravaPDF(const QStringList& aLinhas, const QString& aArquivo);

    // Shows the text modally on the main thread (the worker's preview).
    static void Exibe(const QString& aTexto, bool aComImprimir = true);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// "Fila de Impressões para ESCPOS".
class TfrmGerenciarImpressoesErro : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmGerenciarImpressoesErro(QWidget* parent = nullptr);

    QDateEdit* edtDataInicial;
    QDateEdit* edtDataFinal;
    QCheckBox* ckEstacao;
    QSpinBox* edtLimite;
    QCheckBox* ckAtualizar;
    QSpinBox* edtSegundos;
    QTableView* grdFila;
    QStandardItemModel* qryFila;
    QPlainTextEdit* mmErro;
    QPushButton* btnSair;
    QPushButton* btnAtualizar;
    QPushButton* btnLimpar;
    QPushButton* btnLiberar;
    QTimer* tmrAtualizar;

    // Rebuilds the query from the filters and loads it.
    void DoCarregaFilaImpressao();
    // "Atualizar Lista": the last query again.
    void btnAtualizarClick();
    void btnLimparClick();
    void btnLiberarClick();
    void ckAtualizarClick();
    void DataChange();
    void RemoverClick(int aLinha);
    void ReimprimirClick(int aLinha);
    void VisualizarClick(int aLinha);

    const QList<QVariantMap>& Linhas() const { return m_linhas; }
    const TGerenciaFilaImpressao::TConsulta& UltimaConsulta() const { return m_consulta; }
    // The printer choice of "Reimprimir" (the choice dialog preset to the department): the
    // chosen nome/codigo/porta, empty when cancelled. Replaceable for tests.
    std::function<QVariantMap(const QString& departamento)> EscolheImpressora;
    // "Visualizar": the preview without its print button. Replaceable for tests.
    std::function<void(const QString& conteudo)> Visualiza;

private:
    void carrega();
    void mostraErro();
    void ajustaBotoes();
    TGerenciaFilaImpressao::TConsulta m_consulta;
    QList<QVariantMap> m_linhas;
};

}  // namespace zunfo::printing

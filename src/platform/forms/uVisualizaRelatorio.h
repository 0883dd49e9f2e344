#pragma once
// The report preview: a prepared report's pages with navigation, zoom, the print dialog and
// the exports (PDF, XLSX, XLS, CSV, PNG, JPEG, PPTX). Shown modally by Mostrar(); the
// report must outlive the window.
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo {

class TPaginaRelatorio;

class TfrmVisualizaRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVisualizaRelatorio(const Relatorio::TRelatorio& relatorio, QWidget* parent = nullptr);
    ~TfrmVisualizaRelatorio() override;

    // Prepares nothing: shows the report as prepared, modally, and frees the window.
    static void Mostrar(const Relatorio::TRelatorio& relatorio, QWidget* parent = nullptr);

    int PaginaAtual() const;  // from 0
    void IrPara(int pagina);
    double Zoom() const;      // 1.0 is the paper's own size
    void SetZoom(double fator);
    void AjustarLargura();
    void AjustarPagina();

    // By the file's extension; errors raise.
    void Exportar(const QString& caminho);
    // Every page, or the range the printer names.
    void Imprimir(QPrinter& impressora);

    // The file and print dialogs, replaceable by tests (an empty name cancels; false cancels).
    using TEscolhaArquivo = std::function<QString(QWidget* pai, const QString& sugestao, const QString& filtros)>;
    using TDialogoImpressao = std::function<bool(QPrinter& impressora, QWidget* pai)>;
    static void SetEscolhaArquivo(TEscolhaArquivo escolha);
    static void SetDialogoImpressao(TDialogoImpressao dialogo);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Atualizar();
    void PedirExportacao(const QString& extensao, const QString& filtro);
    void PedirImpressao();

    const Relatorio::TRelatorio& m_relatorio;
    TPaginaRelatorio* m_pagina = nullptr;
    QScrollArea* sbxPagina = nullptr;
    QToolButton *btnPrimeira = nullptr, *btnAnterior = nullptr, *btnProxima = nullptr, *btnUltima = nullptr;
    QSpinBox* edtPagina = nullptr;
    QLabel* lblPaginas = nullptr;
    QComboBox* cbxZoom = nullptr;
    enum class TAjuste { Nenhum, Largura, Pagina };
    TAjuste m_ajuste = TAjuste::Largura;
    bool m_ajustando = false;
};

}  // namespace zunfo

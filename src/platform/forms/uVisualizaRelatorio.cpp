#include "platform/forms/uVisualizaRelatorio.h"

#include "core/Dialog.Sistema.h"
#include "core/uPaths.h"
#include "platform/report/uRelatorio.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zunfo {

namespace {

TfrmVisualizaRelatorio::TEscolhaArquivo g_escolha;
TfrmVisualizaRelatorio::TDialogoImpressao g_dialogo;

constexpr double kZooms[] = {0.5, 0.75, 1.0, 1.5, 2.0};

}  // namespace

// The current page on white paper with a thin shadow, at the zoom asked.
class TPaginaRelatorio : public QWidget {
public:
    TPaginaRelatorio(const Relatorio::TRelatorio& r, QWidget* pai) : QWidget(pai), m_r(r) {
        setObjectName(QStringLiteral("pnlPagina"));
        setAutoFillBackground(false);
    }
    int pagina = 0;
    double zoom = 1;

    double PxPorMm() const { return zoom * logicalDpiX() / 25.4; }
    QSize Tamanho() const {
        const QSizeF mm = m_r.TamanhoPaginaMm(pagina);
        return QSize(int(std::ceil(mm.width() * PxPorMm())) + 2 * kMargem, int(std::ceil(mm.height() * PxPorMm())) + 2 * kMargem);
    }
    void Ajustar() {
        const QSize s = Tamanho();
        setFixedSize(s);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        if (m_r.Paginas() == 0) return;
        const QSizeF mm = m_r.TamanhoPaginaMm(pagina);
        const double k = PxPorMm();
        const QRectF papel(kMargem, kMargem, mm.width() * k, mm.height() * k);
        p.fillRect(papel.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(papel, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(kMargem, kMargem);
        p.setClipRect(QRectF(0, 0, papel.width(), papel.height()));
        m_r.DesenharPagina(pagina, p, k);
    }

private:
    static constexpr int kMargem = 12;
    const Relatorio::TRelatorio& m_r;
};

TfrmVisualizaRelatorio::TfrmVisualizaRelatorio(const Relatorio::TRelatorio& relatorio, QWidget* parent)
    : QDialog(parent), m_relatorio(relatorio) {
    setObjectName(QStringLiteral("frmVisualizaRelatorio"));
    setWindowTitle(relatorio.Nome().isEmpty() ? QStringLiteral("Visualização do relatório")
                                              : QStringLiteral("Visualização - %1").arg(relatorio.Nome()));
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("tbrVisualizacao"));
    barra->setIconSize(QSize(24, 24));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto botao = [&](const char* nome, const QString& texto, const char* icone, const QString& dica) {
        auto* b = new QToolButton(barra);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setToolTip(dica);
        b->setIcon(QIcon::fromTheme(QLatin1String(icone)));
        b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
        b->setMinimumHeight(36);
        barra->addWidget(b);
        return b;
    };
    auto* btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"), "document-print", QStringLiteral("Imprimir (Ctrl+P)"));
    auto* btnExportar = botao("btnExportar", QStringLiteral("Exportar"), "document-save-as", QStringLiteral("Exportar para arquivo"));
    btnExportar->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btnExportar);
    menu->setObjectName(QStringLiteral("mnuExportar"));
    struct TExportacao {
        const char* nome;
        const char* texto;
        const char* extensao;
        const char* filtro;
    };
    static const TExportacao exportacoes[] = {
        {"actExportarPdf", "PDF", "pdf", "PDF (*.pdf)"},
        {"actExportarXlsx", "Planilha do Excel (XLSX)", "xlsx", "Planilha do Excel (*.xlsx)"},
        {"actExportarXls", "Planilha do Excel 97-2003 (XLS)", "xls", "Planilha do Excel 97-2003 (*.xls)"},
        {"actExportarCsv", "Texto separado por ponto e vírgula (CSV)", "csv", "CSV (*.csv)"},
        {"actExportarPng", "Imagens PNG", "png", "Imagem PNG (*.png)"},
        {"actExportarJpeg", "Imagens JPEG", "jpg", "Imagem JPEG (*.jpg)"},
        {"actExportarPptx", "Apresentação (PPTX)", "pptx", "Apresentação do PowerPoint (*.pptx)"},
    };
    for (const TExportacao& e : exportacoes) {
        QAction* a = menu->addAction(QString::fromUtf8(e.texto));
        a->setObjectName(QLatin1String(e.nome));
        const QString ext = QLatin1String(e.extensao), filtro = QString::fromUtf8(e.filtro);
        connect(a, &QAction::triggered, this, [this, ext, filtro] { PedirExportacao(ext, filtro); });
    }
    btnExportar->setMenu(menu);
    barra->addSeparator();
    btnPrimeira = botao("btnPrimeira", QStringLiteral("Primeira"), "go-first", QStringLiteral("Primeira página (Home)"));
    btnAnterior = botao("btnAnterior", QStringLiteral("Anterior"), "go-previous", QStringLiteral("Página anterior (Page Up)"));
    edtPagina = new QSpinBox(barra);
    edtPagina->setObjectName(QStringLiteral("edtPagina"));
    edtPagina->setMinimumHeight(32);
    edtPagina->setMinimumWidth(70);
    barra->addWidget(edtPagina);
    lblPaginas = new QLabel(barra);
    lblPaginas->setObjectName(QStringLiteral("lblPaginas"));
    barra->addWidget(lblPaginas);
    btnProxima = botao("btnProxima", QStringLiteral("Próxima"), "go-next", QStringLiteral("Próxima página (Page Down)"));
    btnUltima = botao("btnUltima", QStringLiteral("Última"), "go-last", QStringLiteral("Última página (End)"));
    barra->addSeparator();
    auto* btnZoomMenos = botao("btnZoomMenos", QStringLiteral("−"), "zoom-out", QStringLiteral("Diminuir (-)"));
    cbxZoom = new QComboBox(barra);
    cbxZoom->setObjectName(QStringLiteral("cbxZoom"));
    cbxZoom->setMinimumHeight(32);
    cbxZoom->addItem(QStringLiteral("Largura da página"));
    cbxZoom->addItem(QStringLiteral("Página inteira"));
    for (double z : kZooms) cbxZoom->addItem(QStringLiteral("%1%").arg(int(z * 100)), z);
    barra->addWidget(cbxZoom);
    auto* btnZoomMais = botao("btnZoomMais", QStringLiteral("+"), "zoom-in", QStringLiteral("Aumentar (+)"));
    barra->addSeparator();
    auto* btnFechar = botao("btnFechar", QStringLiteral("Fechar"), "window-close", QStringLiteral("Fechar (Esc)"));

    sbxPagina = new QScrollArea(this);
    sbxPagina->setObjectName(QStringLiteral("sbxPagina"));
    sbxPagina->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sbxPagina->setBackgroundRole(QPalette::Dark);
    m_pagina = new TPaginaRelatorio(relatorio, sbxPagina);
    sbxPagina->setWidget(m_pagina);
    // The fit follows the visible area, which is known only once laid out.
    sbxPagina->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(sbxPagina, 1);

    edtPagina->setRange(1, std::max(1, relatorio.Paginas()));
    lblPaginas->setText(QStringLiteral(" de %1 ").arg(relatorio.Paginas()));
    connect(btnPrimeira, &QToolButton::clicked, this, [this] { IrPara(0); });
    connect(btnAnterior, &QToolButton::clicked, this, [this] { IrPara(PaginaAtual() - 1); });
    connect(btnProxima, &QToolButton::clicked, this, [this] { IrPara(PaginaAtual() + 1); });
    connect(btnUltima, &QToolButton::clicked, this, [this] { IrPara(m_relatorio.Paginas() - 1); });
    connect(edtPagina, &QSpinBox::valueChanged, this, [this](int v) { IrPara(v - 1); });
    connect(btnZoomMenos, &QToolButton::clicked, this, [this] { SetZoom(Zoom() / 1.25); });
    connect(btnZoomMais, &QToolButton::clicked, this, [this] { SetZoom(Zoom() * 1.25); });
    connect(cbxZoom, &QComboBox::activated, this, [this](int i) {
        if (i == 0) AjustarLargura();
        else if (i == 1) AjustarPagina();
        else SetZoom(cbxZoom->itemData(i).toDouble());
    });
    connect(btnImprimir, &QToolButton::clicked, this, &TfrmVisualizaRelatorio::PedirImpressao);
    connect(btnFechar, &QToolButton::clicked, this, &QDialog::accept);
    resize(1000, 720);
    Atualizar();
}

TfrmVisualizaRelatorio::~TfrmVisualizaRelatorio() = default;

void TfrmVisualizaRelatorio::Mostrar(const Relatorio::TRelatorio& relatorio, QWidget* parent) {
    TfrmVisualizaRelatorio f(relatorio, parent);
    f.setWindowState(Qt::WindowMaximized);
    f.exec();
}

int TfrmVisualizaRelatorio::PaginaAtual() const { return m_pagina->pagina; }

void TfrmVisualizaRelatorio::IrPara(int pagina) {
    const int n = m_relatorio.Paginas();
    m_pagina->pagina = std::clamp(pagina, 0, std::max(0, n - 1));
    Atualizar();
    sbxPagina->verticalScrollBar()->setValue(0);
}

double TfrmVisualizaRelatorio::Zoom() const { return m_pagina->zoom; }

void TfrmVisualizaRelatorio::SetZoom(double fator) {
    m_ajuste = TAjuste::Nenhum;
    m_pagina->zoom = std::clamp(fator, 0.1, 8.0);
    Atualizar();
}

void TfrmVisualizaRelatorio::AjustarLargura() {
    m_ajuste = TAjuste::Largura;
    Atualizar();
}

void TfrmVisualizaRelatorio::AjustarPagina() {
    m_ajuste = TAjuste::Pagina;
    Atualizar();
}

void TfrmVisualizaRelatorio::Atualizar() {
    const QSizeF mm = m_relatorio.TamanhoPaginaMm(m_pagina->pagina);
    if (m_ajuste != TAjuste::Nenhum && mm.width() > 0) {
        const QSize vista = sbxPagina->viewport()->size() - QSize(24 + 20, 24 + 4);
        const double pxMm = m_pagina->logicalDpiX() / 25.4;
        double z = vista.width() / (mm.width() * pxMm);
        if (m_ajuste == TAjuste::Pagina && mm.height() > 0) z = std::min(z, vista.height() / (mm.height() * pxMm));
        m_pagina->zoom = std::clamp(z, 0.1, 8.0);
    }
    m_pagina->Ajustar();
    const int n = m_relatorio.Paginas();
    const int p = m_pagina->pagina;
    {
        const QSignalBlocker b(edtPagina);
        edtPagina->setValue(p + 1);
    }
    btnPrimeira->setEnabled(p > 0);
    btnAnterior->setEnabled(p > 0);
    btnProxima->setEnabled(p < n - 1);
    btnUltima->setEnabled(p < n - 1);
    const QSignalBlocker b(cbxZoom);
    if (m_ajuste == TAjuste::Largura) cbxZoom->setCurrentIndex(0);
    else if (m_ajuste == TAjuste::Pagina) cbxZoom->setCurrentIndex(1);
    else {
        const QString t = QStringLiteral("%1%").arg(std::lround(m_pagina->zoom * 100));
        int i = cbxZoom->findText(t);
        if (i < 0) {
            cbxZoom->addItem(t, m_pagina->zoom);
            i = cbxZoom->count() - 1;
        }
        cbxZoom->setCurrentIndex(i);
    }
}

bool TfrmVisualizaRelatorio::eventFilter(QObject* o, QEvent* e) {
    if (o == sbxPagina->viewport() && e->type() == QEvent::Resize && m_ajuste != TAjuste::Nenhum && !m_ajustando) {
        m_ajustando = true;  // the scroll bars coming or going resize it again
        Atualizar();
        m_ajustando = false;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmVisualizaRelatorio::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_PageDown: IrPara(PaginaAtual() + 1); return;
    case Qt::Key_PageUp: IrPara(PaginaAtual() - 1); return;
    case Qt::Key_Home: IrPara(0); return;
    case Qt::Key_End: IrPara(m_relatorio.Paginas() - 1); return;
    case Qt::Key_Plus: SetZoom(Zoom() * 1.25); return;
    case Qt::Key_Minus: SetZoom(Zoom() / 1.25); return;
    case Qt::Key_P:
        if (e->modifiers() & Qt::ControlModifier) {
            PedirImpressao();
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

void TfrmVisualizaRelatorio::Exportar(const QString& caminho) {
    const QString ext = QFileInfo(caminho).suffix().toLower();
    if (ext == u"pdf") m_relatorio.ExportarPdf(caminho);
    else if (ext == u"xlsx" || ext == u"xls") m_relatorio.ExportarPlanilha(caminho);
    else if (ext == u"csv") m_relatorio.ExportarCsv(caminho);
    else if (ext == u"png" || ext == u"jpg" || ext == u"jpeg") {
        const QFileInfo f(caminho);
        m_relatorio.ExportarImagens(f.path() + u'/' + f.completeBaseName(), ext == u"png" ? QStringLiteral("PNG")
                                                                                         : QStringLiteral("JPG"));
    } else if (ext == u"pptx") m_relatorio.ExportarPptx(caminho);
    else throw Relatorio::ERelatorio(QStringLiteral("Formato de exportação desconhecido: %1").arg(caminho));
}

void TfrmVisualizaRelatorio::Imprimir(QPrinter& impressora) {
    int de = 0, ate = m_relatorio.Paginas() - 1;
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        de = impressora.fromPage() - 1;
        ate = std::min(ate, impressora.toPage() - 1);
    } else if (impressora.printRange() == QPrinter::CurrentPage) {
        de = ate = PaginaAtual();
    }
    impressora.setFullPage(true);
    impressora.setPageSize(QPageSize(m_relatorio.TamanhoPaginaMm(de), QPageSize::Millimeter));
    impressora.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&impressora)) throw Relatorio::ERelatorio(QStringLiteral("Não foi possível iniciar a impressão"));
    const double k = impressora.resolution() / 25.4;
    for (int i = de; i <= ate; ++i) {
        if (i > de) {
            impressora.setPageSize(QPageSize(m_relatorio.TamanhoPaginaMm(i), QPageSize::Millimeter));
            impressora.newPage();
        }
        m_relatorio.DesenharPagina(i, p, k);
    }
    p.end();
}

void TfrmVisualizaRelatorio::PedirExportacao(const QString& extensao, const QString& filtro) {
    const QString sugestao = (m_relatorio.Nome().isEmpty() ? QStringLiteral("relatorio") : m_relatorio.Nome()) +
                             u'.' + extensao;
    const QString arquivo = g_escolha ? g_escolha(this, sugestao, filtro)
                                      : QFileDialog::getSaveFileName(this, QStringLiteral("Exportar relatório"), Paths::DialogStart(sugestao),
                                                                     filtro);
    if (arquivo.isEmpty()) return;
    try {
        Exportar(QFileInfo(arquivo).suffix().isEmpty() ? arquivo + u'.' + extensao : arquivo);
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmVisualizaRelatorio::PedirImpressao() {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(m_relatorio.Nome());
    impressora.setFromTo(1, m_relatorio.Paginas());
    bool ok = false;
    if (g_dialogo) ok = g_dialogo(impressora, this);
    else {
        QPrintDialog d(&impressora, this);
        d.setWindowTitle(QStringLiteral("Imprimir"));
        d.setMinMax(1, std::max(1, m_relatorio.Paginas()));
        d.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
        ok = d.exec() == QDialog::Accepted;
    }
    if (!ok) return;
    try {
        Imprimir(impressora);
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmVisualizaRelatorio::SetEscolhaArquivo(TEscolhaArquivo escolha) { g_escolha = std::move(escolha); }
void TfrmVisualizaRelatorio::SetDialogoImpressao(TDialogoImpressao dialogo) { g_dialogo = std::move(dialogo); }

}  // namespace zunfo

/*
 * Shows one product picture with its sizes and quality setting, and turns clicks and keys into
 * picture actions. The full-size picture stays in m_imagem, while the label gets a copy scaled to
 * fit, made again at each resize. Pasting, selecting and deleting are left to callbacks the owner
 * sets, and copying is done here from m_imagem. A single event filter serves both the picture's
 * click menu and the shortcuts, which work after InstalaAtalhos has been called.
 */
#include "registry/forms/uQuadroImagemProduto.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "registry/forms/uGradeSimples.h"
#include "registry/uImagemProduto.h"
#include "ui/uFormHelpers.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {
// The label has no parent yet; the layout it is added to gives it one. A null estilo leaves the
// default look.
QLabel* rotulo(const QString& texto, const char* estilo = nullptr) {
    auto* l = new QLabel(texto);
    if (estilo) l->setStyleSheet(QString::fromLatin1(estilo));
    return l;
}
}  // namespace

TQuadroImagemProduto::TQuadroImagemProduto(int minimoQualidade, const QString& nota, QWidget* parent)
    : QGroupBox(QStringLiteral("Imagem do Produto [ Totem de Pedido e Site Delivery ]"), parent) {
    setObjectName(QStringLiteral("gbImagem"));
    imgProduto = new QLabel(QStringLiteral("Sem Imagem"));
    imgProduto->setObjectName(QStringLiteral("imgProduto"));
    imgProduto->setAlignment(Qt::AlignCenter);
    imgProduto->setMinimumSize(250, 150);
    imgProduto->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    imgProduto->setStyleSheet(QStringLiteral("background: white; border: 1px solid #a0a0a0; color: #808080;"));
    imgProduto->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter watches the label for the mouse release.
    imgProduto->installEventFilter(this);

    pmImagem = new QMenu(this);
    pmImagem->setObjectName(QStringLiteral("pmImagem"));
    acColar = pmImagem->addAction(QStringLiteral("Colar Imagem"));
    acCopiar = pmImagem->addAction(QStringLiteral("Copiar Imagem"));
    acSelecionar = pmImagem->addAction(QStringLiteral("Selecionar Imagem"));
    acApagar = pmImagem->addAction(QStringLiteral("Apagar Imagem"));
    // Takes a pointer to the callback member and reads it when the entry is triggered. The owner
    // fills the callbacks after construction, so a copy taken here would be empty for good. An
    // entry whose callback is unset does nothing.
    const auto liga = [this](QAction* a, std::function<void()> TQuadroImagemProduto::*acao) {
        connect(a, &QAction::triggered, this, [this, acao] {
            if (this->*acao) ui::ExecutaManipulador(this->*acao);
        });
    };
    liga(acColar, &TQuadroImagemProduto::OnColar);
    liga(acSelecionar, &TQuadroImagemProduto::OnSelecionar);
    liga(acApagar, &TQuadroImagemProduto::OnApagar);
    connect(acCopiar, &QAction::triggered, this, [this] { ui::ExecutaManipulador([this] { Copiar(); }); });

    lbTamanhoOriginal = rotulo(QString(), "font-weight: bold;");
    lbTamanhoOriginal->setObjectName(QStringLiteral("lbTamanhoOriginal"));
    lbTamanhoFinal = rotulo(QString(), "font-weight: bold;");
    lbTamanhoFinal->setObjectName(QStringLiteral("lbTamanhoFinal"));
    edTaxaCompressao = new QSpinBox;
    edTaxaCompressao->setObjectName(QStringLiteral("edTaxaCompressao"));
    // The spin box clamps to this range: with a minimum of 30, SetQualidade(10) leaves 30, and 30
    // is also the starting value.
    edTaxaCompressao->setRange(minimoQualidade, 100);
    edTaxaCompressao->setMinimumHeight(30);
    edTaxaCompressao->setAlignment(Qt::AlignRight);

    auto* tamanhos = new QFormLayout;
    tamanhos->addRow(QStringLiteral("Tamanho Original:"), lbTamanhoOriginal);
    tamanhos->addRow(QStringLiteral("Tamanho Após Carregar:"), lbTamanhoFinal);
    tamanhos->addRow(QStringLiteral("Taxa de qualidade da Imagem"), edTaxaCompressao);
    auto* guia = new QGridLayout;
    guia->addWidget(rotulo(QStringLiteral("RECOMENDÁVEL -> menor que "), "color: #107c10;"), 0, 0);
    guia->addWidget(rotulo(QStringLiteral("100 Kb"), "color: #107c10; font-weight: bold;"), 0, 1);
    guia->addWidget(rotulo(QStringLiteral("RAZOÁVEL -> até"), "color: #b36b00;"), 1, 0);
    guia->addWidget(rotulo(QStringLiteral("150 Kb"), "color: #b36b00; font-weight: bold;"), 1, 1);
    guia->addWidget(rotulo(QStringLiteral("PÉSSIMO -> maior que "), "color: #c00000;"), 2, 0);
    guia->addWidget(rotulo(QStringLiteral("150 Kb"), "color: #c00000; font-weight: bold;"), 2, 1);
    guia->setColumnStretch(2, 1);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(imgProduto, 1);
    raiz->addLayout(tamanhos);
    raiz->addLayout(guia);
    raiz->addWidget(CriaNota(nota));

    // The mime data belongs to the clipboard, so whoever calls this must not delete it.
    AreaTransferencia = [] { return QGuiApplication::clipboard()->mimeData(); };
    Limpa();
}

int TQuadroImagemProduto::Qualidade() const { return edTaxaCompressao->value(); }
void TQuadroImagemProduto::SetQualidade(int qualidade) { edTaxaCompressao->setValue(qualidade); }

// Empty bytes and bytes that do not decode both end as "Sem Imagem". No format is named, so Qt
// detects it from the data.
void TQuadroImagemProduto::MostraBytes(const QByteArray& jpeg) {
    QImage imagem;
    if (jpeg.isEmpty() || !imagem.loadFromData(jpeg)) {
        Limpa();
        return;
    }
    Mostra(imagem);
}

void TQuadroImagemProduto::Mostra(const QImage& imagem) {
    m_imagem = imagem;
    desenha();
}

void TQuadroImagemProduto::Limpa() {
    m_imagem = QImage();
    imgProduto->setPixmap(QPixmap());
    // The text has to come after the pixmap, because a QLabel shows one or the other and the last
    // one set wins. The size labels are left alone; LimpaTamanhos clears them.
    imgProduto->setText(QStringLiteral("Sem Imagem"));
}

void TQuadroImagemProduto::MostraTamanhos(double kbOriginal, double kbFinal) {
    lbTamanhoOriginal->setText(TImagemProduto::TextoTamanho(kbOriginal));
    lbTamanhoFinal->setText(TImagemProduto::TextoTamanho(kbFinal));
}

void TQuadroImagemProduto::LimpaTamanhos() {
    lbTamanhoOriginal->clear();
    lbTamanhoFinal->clear();
}

void TQuadroImagemProduto::Copiar() {
    if (!TemImagem()) return;
    try {
        QGuiApplication::clipboard()->setImage(m_imagem);
    } catch (const std::exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
    }
}

void TQuadroImagemProduto::desenha() {
    if (m_imagem.isNull()) return;
    // Shown whole inside the box, never enlarged.
    const QSize caixa = imgProduto->contentsRect().size();
    // With a box of 250 by 150, a picture of 1000 by 400 is shown at 250 by 100, and one of 200 by
    // 100 stays as it is. Scaling starts from m_imagem each time, so repeated resizing does not
    // wear the picture down.
    const QImage mostrada = m_imagem.width() > caixa.width() || m_imagem.height() > caixa.height()
                                ? m_imagem.scaled(caixa, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                : m_imagem;
    imgProduto->setPixmap(QPixmap::fromImage(mostrada));
}

void TQuadroImagemProduto::resizeEvent(QResizeEvent* evento) {
    QGroupBox::resizeEvent(evento);
    desenha();
}

// Covers the widgets that exist at the time of the call, so it belongs after the screen is built.
// The children need the filter too, since key presses go to the focused widget first. Qt keeps one
// filter per object, so widgets already watched are not handled twice.
void TQuadroImagemProduto::InstalaAtalhos(QWidget* raiz, std::function<bool()> ativo) {
    m_atalhosAtivos = std::move(ativo);
    raiz->installEventFilter(this);
    for (QWidget* w : raiz->findChildren<QWidget*>()) w->installEventFilter(this);
}

bool TQuadroImagemProduto::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == imgProduto && evento->type() == QEvent::MouseButtonRelease) {
        // popup takes screen coordinates, hence the mapping of the label's lower left corner.
        pmImagem->popup(imgProduto->mapToGlobal(QPoint(0, imgProduto->height())));
        return true;
    }
    // The filter runs before the focused widget sees the key, so while ativo() holds, Ctrl+V in a
    // text field goes to the picture. The empty check comes first because calling an empty
    // std::function throws.
    if (evento->type() == QEvent::KeyPress && m_atalhosAtivos && m_atalhosAtivos()) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->matches(QKeySequence::Paste)) {
            if (OnColar) ui::ExecutaManipulador(OnColar);
            return true;
        }
        if (tecla->matches(QKeySequence::Copy)) {
            ui::ExecutaManipulador([this] { Copiar(); });
            return true;
        }
    }
    return QGroupBox::eventFilter(alvo, evento);
}

}  // namespace zunfo::registry

#include "registry/forms/uGradeSimples.h"

#include "core/Dialog.Sistema.h"
#include "core/uDm.h"
#include "ui/uFormHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace zunfo::registry {

QPushButton* CriaBotaoExtra(const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(34);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel* CriaNota(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #c00000;"));
    return l;
}

QLabel* CriaBanner(const char* nome, const QString& texto) {
    auto* l = new QLabel(texto);
    l->setObjectName(QString::fromLatin1(nome));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: #fff2cc; color: #9c0006; font-weight: bold; padding: 6px;"));
    return l;
}

bool ConfirmaExclusao(const QString& texto) {
    return Dialog::Sistema::TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), texto) == Dialog::Sistema::mrYes;
}

TBarraNavegador CriaBarraNavegador(QObject* dono, const std::function<void()>& novo, const std::function<void()>& abrir,
                                   const std::function<void()>& excluir) {
    TBarraNavegador b;
    b.Novo = CriaBotaoExtra("btNovo", QStringLiteral("Novo"));
    b.Abrir = CriaBotaoExtra("btAbrir", QStringLiteral("Abrir"));
    b.Excluir = CriaBotaoExtra("btExcluir", QStringLiteral("Excluir"));
    b.SomenteLista = Tdm::IsHabilitaGlindoOnline();
    b.Layout = new QHBoxLayout;
    for (const auto& [botao, acao] : {std::pair{b.Novo, novo}, std::pair{b.Abrir, abrir}, std::pair{b.Excluir, excluir}}) {
        botao->setEnabled(!b.SomenteLista);
        b.Layout->addWidget(botao);
        QObject::connect(botao, &QPushButton::clicked, dono, [acao] { ui::ExecutaManipulador(acao); });
    }
    b.Layout->addStretch();
    return b;
}

TGradeSimples::TGradeSimples(const char* nome, const QStringList& colunas, QWidget* parent) : QTableWidget(parent) {
    setObjectName(QString::fromLatin1(nome));
    setColumnCount(colunas.size());
    setHorizontalHeaderLabels(colunas);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(30);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setAlternatingRowColors(true);
}

void TGradeSimples::Reinicia(int linhas) {
    clearContents();
    setRowCount(linhas);
}

void TGradeSimples::Texto(int linha, int coluna, const QString& texto, Qt::Alignment alinhamento) {
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(alinhamento);
    setItem(linha, coluna, item);
}

void TGradeSimples::Botao(int linha, int coluna, const QString& texto, const std::function<void(int)>& acao) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QStringLiteral("btGrade%1_%2").arg(linha).arg(coluna));
    b->setCursor(Qt::PointingHandCursor);
    setCellWidget(linha, coluna, b);
    // Queued: the action usually reloads the grid, which frees this button.
    connect(
        b, &QPushButton::clicked, this,
        [this, b, coluna, acao] {
            for (int r = 0; r < rowCount(); ++r)
                if (cellWidget(r, coluna) == b) {
                    ui::ExecutaManipulador([&] { acao(r); });
                    return;
                }
        },
        Qt::QueuedConnection);
}

void TGradeSimples::paintEvent(QPaintEvent* event) {
    QTableWidget::paintEvent(event);
    if (rowCount() > 0 || m_vazio.isEmpty()) return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_vazio);
}

}  // namespace zunfo::registry

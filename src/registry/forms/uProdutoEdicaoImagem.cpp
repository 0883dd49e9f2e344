/*
 * Runs a dialog that lists products and lets the user paste or erase the picture of the selected
 * one. Pesquisar fills m_produtos and the grid in the same order, so the current row number is the
 * index of the product; ProdutoAtual turns it into an id, which the show, paste and erase methods
 * all start from. Pictures are read and written through TImagemProduto as soon as the user acts,
 * with no separate save step. Only the quality setting waits until the dialog closes.
 */
#include "registry/forms/uProdutoEdicaoImagem.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "registry/forms/uGradeSimples.h"
#include "registry/forms/uQuadroImagemProduto.h"
#include "registry/uImagemProduto.h"
#include "registry/uSqlRegistro.h"
#include "ui/uFormHelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

// Builds the screen and ends with a first search, so the list is filled when the dialog opens.
// That call must stay last, since it uses the grid, the search fields and the picture frame.
TfrmProdutoEdicaoImagem::TfrmProdutoEdicaoImagem(QWidget* sender) : TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmProdutoEdicaoImagem"));
    setWindowTitle(QStringLiteral("Produtos :: Ajuste Rápido de Imagens"));
    resize(1000, 640);

    edDescricao = new QLineEdit;
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMinimumHeight(32);
    cbCategoria = new QComboBox;
    cbCategoria->setObjectName(QStringLiteral("cbCategoria"));
    cbCategoria->setMinimumHeight(32);
    cbCategoria->setMinimumContentsLength(18);
    // The blank first entry carries 0, which Produtos takes as "no category filter". It is also
    // the starting choice.
    cbCategoria->addItem(QString(), 0);
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT cat_001, cat_002 FROM categoria WHERE emp_001 = ? ORDER BY cat_002, cat_001"),
                             {DadosSessao().iEmp});
    while (q.next()) cbCategoria->addItem(q.value(1).toString(), q.value(0));
    btPesquisar = new QPushButton(QStringLiteral("Pesquisar"));
    btPesquisar->setObjectName(QStringLiteral("btPesquisar"));
    btPesquisar->setMinimumHeight(32);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Descrição do Produto")));
    busca->addWidget(edDescricao, 1);
    busca->addWidget(new QLabel(QStringLiteral("Categorias")));
    busca->addWidget(cbCategoria);
    busca->addWidget(btPesquisar);

    // The order of these headers must match the column numbers used for Texto in Pesquisar.
    grProdutos = new TGradeSimples("grProdutos", {QStringLiteral("Código"), QStringLiteral("Descrição do Produto "),
                                                  QStringLiteral("Categoria")});
    grProdutos->SetTextoVazio(QStringLiteral("Nenhum produto encontrado"));
    grProdutos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grProdutos->setColumnWidth(0, 80);
    grProdutos->setColumnWidth(2, 130);
    grProdutos->verticalHeader()->setDefaultSectionSize(32);
    grProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grProdutos->setSelectionMode(QAbstractItemView::SingleSelection);

    gbImagem = new TQuadroImagemProduto(
        30, QStringLiteral("* Imagens pesadas irão deixar seu cardápio Online ou Totem lento para carregar.\r\n"
                           "* As imagens maiores serão redimensionadas automaticamente para (500 x 300 pixels) "));
    gbImagem->acSelecionar->setVisible(false);
    // The frame only reports that the user wants to paste or erase; which product is meant is
    // decided here, from the grid.
    gbImagem->OnColar = [this] { ColarImagem(); };
    gbImagem->OnApagar = [this] { ApagarImagem(); };
    gbImagem->SetQualidade(TImagemProduto::QualidadeConfigurada());
    btApagarImagem = new QPushButton(QStringLiteral("Apagar Imagem"));
    btApagarImagem->setObjectName(QStringLiteral("btApagarImagem"));
    btApagarImagem->setMinimumHeight(36);
    auto* direita = new QVBoxLayout;
    direita->addWidget(gbImagem, 1);
    direita->addWidget(btApagarImagem);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(grProdutos, 3);
    corpo->addLayout(direita, 2);
    // The widgets above were created without a parent. Adding their layouts to this one, which is
    // set on pnPrincipal, makes the panel their owner.
    auto* raiz = new QVBoxLayout(pnPrincipal);
    raiz->addLayout(busca);
    raiz->addLayout(corpo, 1);

    btFechar = CriaBotao(QStringLiteral("btFechar"), QStringLiteral("Fechar"), QStringLiteral("✖"));
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btPesquisar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Pesquisar(); }); });
    connect(edDescricao, &QLineEdit::returnPressed, this, [this] { ui::ExecutaManipulador([this] { Pesquisar(); }); });
    connect(btApagarImagem, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { ApagarImagem(); }); });
    // Also fires when only the column changes, in which case the same product's picture is read
    // again.
    connect(grProdutos, &QTableWidget::currentCellChanged, this, [this] { ui::ExecutaManipulador([this] { MostraProduto(); }); });
    // The clock used when pasting, kept as a function so that it can be replaced by a fixed time.
    Agora = [] { return QDateTime::currentDateTime(); };
    gbImagem->InstalaAtalhos(this, [] { return true; });
    Pesquisar();
}

// Builds the query in step with its values: the placeholders are positional, so company, text and
// category must be added in this order. The text is trimmed and compared in upper case, so " suco
// " finds "Suco de Uva"; an empty text does not narrow the list. The left join keeps products
// without a category, whose Categoria is then empty.
QList<TProdutoImagem> TfrmProdutoEdicaoImagem::Produtos(const QString& descricao, int categoria, int empresa) {
    QString sql = QStringLiteral("SELECT m.mat_001, m.mat_004, m.mat_003, c.cat_002 FROM materiais m "
                                 "LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
                                 "WHERE m.emp_001 = ? AND m.sit_001 = 4 AND upper(m.mat_003) LIKE '%' || ? || '%'");
    QVariantList valores{empresa, descricao.trimmed().toUpper()};
    // Condition and value are added together; one without the other would leave the placeholders
    // and the bound values unequal in number.
    if (categoria > 0) {
        sql += QStringLiteral(" AND m.cat_001 = ?");
        valores << categoria;
    }
    // The id comes last to give products with equal description and category a steady order.
    sql += QStringLiteral(" ORDER BY m.mat_003, c.cat_002, m.mat_001");
    QSqlQuery q = ExecutaSql(sql, valores);
    return LeLinhas(q, [](QSqlQuery& r) {
        // Follows the column order of the SELECT: id, code, description, category name.
        return TProdutoImagem{r.value(0).toInt(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()};
    });
}

void TfrmProdutoEdicaoImagem::Pesquisar() {
    m_produtos = Produtos(edDescricao->text(), cbCategoria->currentData().toInt(), DadosSessao().iEmp);
    {
        // Resetting the grid and choosing a cell would emit currentCellChanged and load pictures
        // while the rows are still being filled. The block ends with this scope, and MostraProduto
        // is then called once.
        const QSignalBlocker bloqueio(grProdutos);
        grProdutos->Reinicia(static_cast<int>(m_produtos.size()));
        for (int i = 0; i < m_produtos.size(); ++i) {
            grProdutos->Texto(i, 0, m_produtos[i].Codigo);
            grProdutos->Texto(i, 1, m_produtos[i].Descricao);
            grProdutos->Texto(i, 2, m_produtos[i].Categoria);
        }
        if (!m_produtos.isEmpty()) grProdutos->setCurrentCell(0, 1);
    }
    // Needed for an empty result too: there it clears the picture of the product selected before.
    MostraProduto();
}

// Returns 0 for "no product", as when the grid is empty and the current row is -1. Callers test
// for id <= 0.
int TfrmProdutoEdicaoImagem::ProdutoAtual() const {
    const int linha = grProdutos->currentRow();
    return linha >= 0 && linha < m_produtos.size() ? m_produtos[linha].Id : 0;
}

// The sizes describe the last pasted picture, not a stored one, so they are cleared first in every
// case.
void TfrmProdutoEdicaoImagem::MostraProduto() {
    gbImagem->LimpaTamanhos();
    const int id = ProdutoAtual();
    if (id <= 0) {
        gbImagem->Limpa();
        return;
    }
    gbImagem->MostraBytes(TImagemProduto::Le(id, DadosSessao().iEmp));
}

// The picture is stored before it is shown, so if reading the clipboard or saving throws, the
// frame still shows the earlier picture and the user gets the message. The id is taken once at the
// start and used for the whole operation.
void TfrmProdutoEdicaoImagem::ColarImagem() {
    const int id = ProdutoAtual();
    if (id <= 0) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Selecione um Produto na Grade !"));
        return;
    }
    try {
        const TImagemCarregada r =
            TImagemProduto::DaAreaTransferencia(gbImagem->AreaTransferencia(), gbImagem->Qualidade(), Agora());
        TImagemProduto::Grava(id, DadosSessao().iEmp, r.Jpeg);
        gbImagem->Mostra(r.Imagem);
        gbImagem->MostraTamanhos(r.KbOriginal, r.KbFinal);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), TImagemProduto::TextoErro(e.message()));
    }
}

// Serves both the button and the frame's own erase action. Without a selected product it stops
// before asking for confirmation.
void TfrmProdutoEdicaoImagem::ApagarImagem() {
    const int id = ProdutoAtual();
    if (id <= 0) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Selecione um Produto na Grade !"));
        return;
    }
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir essa imagem ?")) !=
        Dialog::Sistema::mrYes)
        return;
    // Erasing is storing an empty byte array. The frame is cleared only afterwards, so a failed
    // write that throws leaves the picture on screen.
    TImagemProduto::Grava(id, DadosSessao().iEmp, QByteArray());
    gbImagem->Limpa();
    gbImagem->LimpaTamanhos();
}

// QDialog passes both accept and reject through done, so the quality is stored however the dialog
// is closed. The base call stands outside the try: a failure to store shows a message but does not
// keep the dialog open.
void TfrmProdutoEdicaoImagem::done(int resultado) {
    try {
        TImagemProduto::GravaQualidade(gbImagem->Qualidade());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    TfrmModelo::done(resultado);
}

}  // namespace zunfo::registry

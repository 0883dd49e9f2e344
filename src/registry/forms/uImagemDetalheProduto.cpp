#include "registry/forms/uImagemDetalheProduto.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uPaths.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/forms/uQuadroImagemProduto.h"
#include "registry/uCadastroProduto.h"
#include "registry/uImagemProduto.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

TImagemDetalheProduto::TImagemDetalheProduto(TfrmDetalheProduto& editor) : QObject(&editor), m_editor(editor) {
    gbImagem = new TQuadroImagemProduto(0, QStringLiteral("* As imagens maiores serão redimensionadas automaticamente para "
                                                          "(500 x 300 pixels) "));
    btnSelecionarImagem = new QPushButton(QStringLiteral("Selecionar Imagem .jpg"));
    btnSelecionarImagem->setObjectName(QStringLiteral("btnSelecionarImagem"));
    btnSelecionarImagem->setMinimumHeight(36);
    btnExcluirImagem = new QPushButton(QStringLiteral("Apagar Imagem"));
    btnExcluirImagem->setObjectName(QStringLiteral("btnExcluirImagem"));
    btnExcluirImagem->setMinimumHeight(36);
    auto* opcoes = new QLabel(QStringLiteral("Opção 1: Selecionar uma imagem do computador (somente arquivos \".jpg\")\n"
                                             "Opção 2: Copiar um arquivo de imagem e colar aqui\n"
                                             "Opção 3: Recortar parte de uma imagem e colar aqui\n"
                                             "Opção 4: Copiar uma imagem da internet e colar aqui"));
    opcoes->setObjectName(QStringLiteral("lbOpcoesImagem"));
    opcoes->setWordWrap(true);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnSelecionarImagem);
    botoes->addWidget(btnExcluirImagem);
    auto* lg = static_cast<QVBoxLayout*>(gbImagem->layout());
    lg->insertLayout(0, botoes);
    lg->insertWidget(1, opcoes);

    QWidget* pagina = editor.pcPrincipal->widget(TCadastroProduto::abOutras);
    static_cast<QBoxLayout*>(pagina->layout())->addWidget(gbImagem, 1);

    EscolheArquivo = [this] {
        return QFileDialog::getOpenFileName(&m_editor, QStringLiteral("Selecione a Imagem do Produto"), Paths::DialogStart(),
                                            QStringLiteral("Arquivos Todos os Arquivos (*.*);;(*.jpg) (*.jpg *.jpeg)"));
    };
    Agora = [] { return QDateTime::currentDateTime(); };
    gbImagem->OnSelecionar = [this] { btnSelecionarImagemClick(); };
    gbImagem->OnApagar = [this] { btnExcluirImagemClick(); };
    gbImagem->OnColar = [this] { ColarImagem(); };
    connect(btnSelecionarImagem, &QPushButton::clicked, this,
            [this] { ui::ExecutaManipulador([this] { btnSelecionarImagemClick(); }); });
    connect(btnExcluirImagem, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnExcluirImagemClick(); }); });
    gbImagem->SetQualidade(TImagemProduto::QualidadeConfigurada());
    gbImagem->InstalaAtalhos(&editor, [this] {
        return m_editor.pcPrincipal->currentIndex() == TCadastroProduto::abOutras;
    });
    connect(editor.qrProduto, &ui::TQueryTela::EstadoAlterado, this, [this] {
        if (!m_editor.qrProduto->Active() || !m_editor.qrProduto->IsEditando()) Mostra();
    });
}

bool TImagemDetalheProduto::editando() const {
    const auto* q = m_editor.qrProduto;
    return q->Active() && q->IsEditando();
}

void TImagemDetalheProduto::erro(const QString& falha) { TDialog::Danger(QStringLiteral("ERRO"), TImagemProduto::TextoErro(falha)); }

void TImagemDetalheProduto::btnSelecionarImagemClick() {
    if (!editando()) return;
    m_editor.qrProduto->SetValor(QStringLiteral("imagem_online"), false);
    const QString arquivo = EscolheArquivo ? EscolheArquivo() : QString();
    if (arquivo.isEmpty()) return;
    try {
        const TImagemCarregada r = TImagemProduto::DeArquivo(arquivo, gbImagem->Qualidade());
        gbImagem->Mostra(r.Imagem);
        m_editor.qrProduto->SetValor(QStringLiteral("mat_010"), r.Jpeg);
        gbImagem->MostraTamanhos(r.KbOriginal, r.KbFinal);
    } catch (const Exception& e) {
        erro(e.message());
    }
}

void TImagemDetalheProduto::ColarImagem() {
    if (!editando()) return;
    try {
        const TImagemCarregada r =
            TImagemProduto::DaAreaTransferencia(gbImagem->AreaTransferencia(), gbImagem->Qualidade(), Agora());
        m_editor.qrProduto->SetValor(QStringLiteral("mat_010"), r.Jpeg);
        m_editor.qrProduto->SetValor(QStringLiteral("imagem_online"), false);
        // Shown as read back from the record.
        gbImagem->MostraBytes(m_editor.qrProduto->Valor(QStringLiteral("mat_010")).toByteArray());
        gbImagem->MostraTamanhos(r.KbOriginal, r.KbFinal);
    } catch (const Exception& e) {
        erro(e.message());
    }
}

void TImagemDetalheProduto::btnExcluirImagemClick() {
    if (!editando()) return;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir essa imagem ?")) !=
        Dialog::Sistema::mrYes)
        return;
    gbImagem->Limpa();
    m_editor.qrProduto->SetValor(QStringLiteral("mat_010"), QVariant());
    m_editor.qrProduto->SetValor(QStringLiteral("imagem_online"), true);
    gbImagem->LimpaTamanhos();
}

void TImagemDetalheProduto::Mostra() {
    auto* q = m_editor.qrProduto;
    if (!q->Active() || q->IsEmpty()) {
        gbImagem->Limpa();
        return;
    }
    gbImagem->MostraBytes(q->Valor(QStringLiteral("mat_010")).toByteArray());
}

void TImagemDetalheProduto::AtualizaEstado() {
    const bool e = editando();
    btnSelecionarImagem->setEnabled(e);
    btnExcluirImagem->setEnabled(e);
    for (QAction* a : {gbImagem->acColar, gbImagem->acSelecionar, gbImagem->acApagar}) a->setEnabled(e);
}

}  // namespace zunfo::registry

/*
 * Lets the operator pick a spreadsheet, say which column holds each tax field, and start the
 * update. The path box and the column boxes are the dialog's only state: AtualizarImpostos reads
 * them, loads the rows of the first sheet and hands both, with the session's company, to
 * TAtualizadorImposto, which does the update itself. The column boxes are built in TCampo order
 * and Colunas reads them back in that order, so position alone ties a box to its field. A failure
 * leaves the dialog open for another try, while success closes it with Accepted.
 */
#include "registry/forms/uAtualizadorImposto.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uPaths.h"
#include "core/ufrmAvisoSistema.h"
#include "core/uSessao.h"
#include "platform/uLeitorPlanilha.h"
#include "registry/forms/uGradeSimples.h"
#include "ui/uFormHelpers.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zunfo::registry {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;
using ufrmAvisoSistema::TTipoMensagem;

TfrmAtualizadorImposto::TfrmAtualizadorImposto(QWidget* sender) : TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmAtualizadorImposto"));
    setWindowTitle(QStringLiteral(":: ATUALIZADOR IMPOSTOS  ::"));
    resize(760, 520);

    edCaminhoPlanilha = new QLineEdit;
    edCaminhoPlanilha->setObjectName(QStringLiteral("edCaminhoPlanilha"));
    edCaminhoPlanilha->setMinimumHeight(30);
    btCaminhoPlanilha = new QPushButton(QStringLiteral("…"));
    btCaminhoPlanilha->setObjectName(QStringLiteral("btCaminhoPlanilha"));
    btCaminhoPlanilha->setFixedSize(44, 30);
    auto* caminho = new QHBoxLayout;
    caminho->addWidget(new QLabel(QStringLiteral("Caminho da Planilha")));
    caminho->addWidget(edCaminhoPlanilha, 1);
    caminho->addWidget(btCaminhoPlanilha);

    auto* gbColunas = new QGroupBox(QStringLiteral("Colunas da Planilha"));
    auto* g = new QGridLayout(gbColunas);
    // Seven fields go under each other before the next pair of grid columns starts. Field 9 lands
    // in row 9 % 7 = 2, its label in column (9 / 7) * 2 = 2 and its box in column 3. The note
    // below uses row 7, the first one free under the fields.
    constexpr int kPorColuna = 7;
    for (int c = 0; c < TAtualizadorImposto::cpTotal; ++c) {
        const auto campo = static_cast<TAtualizadorImposto::TCampo>(c);
        auto* s = new QSpinBox;
        s->setObjectName(QStringLiteral("edColuna") + QString::number(c));
        // Columns count from 1, so a box cannot hold 0 or a negative index; 16384 is the widest
        // sheet Excel's xlsx format allows.
        s->setRange(1, 16384);
        s->setValue(TAtualizadorImposto::ColunaPadrao(campo));
        s->setMinimumHeight(30);
        s->setAlignment(Qt::AlignRight);
        edColunas << s;
        auto* rotulo = new QLabel(TAtualizadorImposto::Rotulo(campo));
        rotulo->setBuddy(s);
        g->addWidget(rotulo, c % kPorColuna, (c / kPorColuna) * 2);
        g->addWidget(s, c % kPorColuna, (c / kPorColuna) * 2 + 1);
    }
    g->addWidget(CriaNota(QStringLiteral("* Índices relativos as colunas do EXCEL")), kPorColuna, 0, 1, 6);

    auto* raiz = new QVBoxLayout(pnPrincipal);
    raiz->addLayout(caminho);
    raiz->addWidget(gbColunas);
    raiz->addStretch();

    btFechar = CriaBotao(QStringLiteral("btFechar"), QStringLiteral("Fechar"), QStringLiteral("✖"));
    btAtualizarImpostos = CriaBotao(QStringLiteral("btAtualizarImpostos"), QStringLiteral("Atualizar Impostos"), QStringLiteral("✔"));
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btCaminhoPlanilha, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { SelecionaArquivo(); }); });
    connect(btAtualizarImpostos, &QPushButton::clicked, this,
            [this] { ui::ExecutaManipulador([this] { AtualizarImpostos(); }); });
    // A cancelled file dialog returns an empty string, which SelecionaArquivo takes as "keep the
    // present path".
    EscolheArquivo = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Planilha de Impostos"), Paths::DialogStart(),
                                            QStringLiteral("Excel (*.xls *.xlsx)"));
    };
}

TAtualizadorImposto::TColunas TfrmAtualizadorImposto::Colunas() const {
    TAtualizadorImposto::TColunas r;
    for (const QSpinBox* s : edColunas) r << s->value();
    return r;
}

void TfrmAtualizadorImposto::SelecionaArquivo() {
    const QString arquivo = EscolheArquivo ? EscolheArquivo() : QString();
    if (!arquivo.isEmpty()) edCaminhoPlanilha->setText(arquivo);
}

void TfrmAtualizadorImposto::AtualizarImpostos() {
    // Trimming makes a path of blanks count as missing, so the warning comes before any file is
    // opened.
    const QString arquivo = edCaminhoPlanilha->text().trimmed();
    if (arquivo.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe o Caminho da Planilha !"));
        return;
    }
    // Declared outside the try because the success notice needs it after the block.
    TAtualizadorImposto::TResultado r;
    try {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando Planilha ..."));
        const QList<QStringList> linhas = Planilha::LerPrimeiraAba(arquivo);
        r = TAtualizadorImposto::Atualiza(linhas, Colunas(), DadosSessao().iEmp,
                                          [](const QString& t) { TDialogMessage::ShowWaitMessage(t); });
    } catch (const std::exception& e) {
        // The early return skips the close at the end of the method, so the wait window has to be
        // closed here as well.
        TDialogMessage::CloseWaitMessage();
        // The application's Exception carries its text as a QString; for other standard exceptions
        // the cast gives null and what() is read in the local 8-bit encoding.
        const auto* z = dynamic_cast<const Exception*>(&e);
        TfrmAvisoSistema::MensagemStatusModal(TTipoMensagem::tmErro, QString::fromUtf8(TAtualizadorImposto::TituloErro),
                                              z ? z->message() : QString::fromLocal8Bit(e.what()));
        return;
    }
    TfrmAvisoSistema::MensagemStatusModal(TTipoMensagem::tmSucesso, QString::fromUtf8(TAtualizadorImposto::TituloSucesso),
                                          r.Mensagem());
    TDialogMessage::CloseWaitMessage();
    accept();
}

}  // namespace zunfo::registry

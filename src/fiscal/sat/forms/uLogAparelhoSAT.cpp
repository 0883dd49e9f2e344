#include "fiscal/sat/forms/uLogAparelhoSAT.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/uPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo {

TfrmLogAparelho::TfrmLogAparelho(QWidget* parent) : ui::TfrmPadrao(parent) {
    setObjectName(QStringLiteral("frmLogAparelho"));
    setWindowTitle(QStringLiteral("Log Aparelho SAT"));
    resize(749, 462);
    mmoLog = new QPlainTextEdit(pnConteudo);
    mmoLog->setObjectName(QStringLiteral("mmoLog"));
    mmoLog->setReadOnly(true);
    mmoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    layConteudo->addWidget(mmoLog);
    btnCopiar = CriaBotao(QStringLiteral("btnCopiar"), QStringLiteral("Copiar Tudo"), QStringLiteral("⎘"));
    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("⏏"));
    connect(btnCopiar, &QToolButton::clicked, this, [this] { btnCopiarClick(); });
    connect(btnSair, &QToolButton::clicked, this, [this] { btnSairClick(); });
    // The tool bar sits under the log.
    if (auto* raiz = qobject_cast<QVBoxLayout*>(layout())) {
        raiz->removeWidget(CoolBar1);
        raiz->addWidget(CoolBar1);
    }
}

void TfrmLogAparelho::Mostra(QWidget* parent) {
    TfrmLogAparelho frm(parent);
    frm.FormShow();
    frm.exec();
}

void TfrmLogAparelho::FormShow() {
    const QString arquivo = Paths::InProgramFolder(QStringLiteral("logSAT.txt"));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    mmoLog->setPlainText(QString::fromUtf8(f.readAll()));
    mmoLog->moveCursor(QTextCursor::End);
    mmoLog->verticalScrollBar()->setValue(mmoLog->verticalScrollBar()->maximum());
}

void TfrmLogAparelho::btnCopiarClick() {
    mmoLog->selectAll();
    QApplication::clipboard()->setText(mmoLog->toPlainText());
    Classe::Dialog::Message::TDialogMessage::ShowMessageDialog(QStringLiteral("Conteúdo copiado com sucesso!"));
}

void TfrmLogAparelho::btnSairClick() { close(); }

}  // namespace zunfo

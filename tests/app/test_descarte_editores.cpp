// The record editors of the back office over the demo establishment: what the user typed is
// never thrown away by Esc or the title bar without the question, "no" keeps the editor with
// the text, "yes" closes it; an editor nobody typed into closes at once.
#include "support_demo.h"

#include "cash/forms/uContasPagarForms.h"
#include "registry/forms/uComposicaoForms.h"
#include "registry/forms/uDetalheCategoria.h"
#include "registry/forms/uDetalheCliente.h"
#include "registry/forms/uDetalheFormaPgto.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/forms/uDetalheUnidade.h"
#include "registry/forms/uDetalheUsuario.h"
#include "registry/forms/uFornecedor.h"
#include "registry/forms/uFrmLancamentoCompras.h"
#include "registry/forms/uOpcionalForms.h"
#include "support/TestDatabase.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// The comparison against this text is exact, down to the \r\n and the space before the question
// mark. With "O lançamento" as the subject it starts "O lançamento tem alterações não gravadas."
const QString kPergunta = QStringLiteral("%1 tem alterações não gravadas.\r\nDeseja descartar as alterações ?");

// The first box a user would type a name or a number into.
QLineEdit* primeiraCaixa(QWidget* janela) {
    for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
        QWidget* pai = e->parentWidget();
        // Spin boxes and editable combos keep a line edit of their own inside, which findChildren
        // also returns because it searches the whole tree. The parent tells those inner boxes from
        // the plain ones.
        if (qobject_cast<QAbstractSpinBox*>(pai) || qobject_cast<QComboBox*>(pai)) continue;
        // isVisibleTo asks about the box relative to the window, so one on a hidden tab page is
        // passed over. Disabled and read-only boxes would swallow the typed character.
        if (e->isVisibleTo(janela) && e->isEnabled() && !e->isReadOnly()) return e;
    }
    return nullptr;
}

struct TEditor {
    const char* nome;
    // Makes a new dialog on each call and hands over ownership; the tests hold it in a unique_ptr,
    // so an early return from a failed ASSERT still destroys it.
    std::function<QDialog*()> cria;
    const char* assunto = "O cadastro";
    // Object name of the button, looked up with findChild; null for the editors that open ready
    // for typing.
    const char* antes = nullptr;  // a button pressed before typing (a new entry)
};

class DescarteEditores : public EstabelecimentoDemo {
protected:
    void SetUp() override {
        EstabelecimentoDemo::SetUp();
        DireitosDoAdministrador();
    }
    void TearDown() override {
        // The qualified call to QDialog::done skips an editor's own override, so closing a
        // leftover window here cannot raise the question again with nobody to answer it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->QDialog::done(0);
        QApplication::processEvents();
        EstabelecimentoDemo::TearDown();
    }
    std::vector<TEditor> editores() const {
        // The lambda below captures the id by value because the list of editors outlives this
        // function's locals.
        const int produto = TestDatabase::Scalar(QStringLiteral("SELECT min(mat_001) FROM materiais WHERE emp_001 = 1")).toInt();
        return {
            {"produto novo", [] { return new registry::TfrmDetalheProduto(nullptr, 0); }},
            {"produto", [produto] { return new registry::TfrmDetalheProduto(nullptr, produto); }},
            {"cliente novo", [] { return new registry::TfrmDetalheCliente(nullptr, 0); }},
            {"fornecedor novo", [] { return new registry::TfrmDetalheFornecedor(nullptr, 0); }},
            {"categoria nova", [] { return new registry::TfrmDetalheCategoria(nullptr, 0); }},
            {"unidade nova", [] { return new registry::TfrmDetalheUnidade(nullptr, 0); }},
            {"ingrediente novo", [] { return new registry::TfrmDetalheComposicao(nullptr, 0); }},
            {"opcional novo", [] { return new registry::TfrmDetalheOpcional(nullptr, 0); }},
            {"forma de pagamento nova", [] { return new registry::TfrmDetalheFormaPgto(nullptr, 0); }},
            {"usuário novo", [] { return new registry::TfrmDetalheUsuario(nullptr, 0); }},
            {"conta corrente nova", [] { return new caixa::TfrmDetalheContaCorrente(nullptr, 0); }},
            {"entrada de produtos", [] { return new registry::TfrmLancamentoCompras(nullptr); }, "O lançamento", "btnNovo"},
        };
    }
};

TEST_F(DescarteEditores, WhatWasTypedGoesOnlyAfterTheQuestion) {
    for (const TEditor& e : editores()) {
        SCOPED_TRACE(e.nome);
        std::unique_ptr<QDialog> f(e.cria());
        f->show();
        QApplication::processEvents();
        if (e.antes) {
            auto* b = f->findChild<QPushButton*>(QString::fromLatin1(e.antes));
            ASSERT_NE(b, nullptr);
            b->click();
        }
        QLineEdit* caixa = primeiraCaixa(f.get());
        ASSERT_NE(caixa, nullptr);
        // The expected text is built from what the box already holds, as the existing product
        // opens with data: an empty box must read "7", a filled one its text followed by 7. The
        // ASSERT after the typing stops here if the box refused or reformatted the key.
        const QString texto = caixa->text() + QStringLiteral("7");
        QTest::keyClicks(caixa, QStringLiteral("7"));
        ASSERT_EQ(caixa->text(), texto) << caixa->objectName().toStdString();

        // Esc, "no": the editor stays as it was
        dialogs.Clear();
        // The answer is queued before the key because the question opens and is answered while the
        // key is being handled. In these two steps 7 stands for "no" and 6 for "yes".
        dialogs.Answer(7);
        QTest::keyClick(caixa, Qt::Key_Escape);
        // An ASSERT rather than an EXPECT, since first() below needs a list that is not empty.
        ASSERT_EQ(dialogs.Modal().size(), 1);
        EXPECT_EQ(dialogs.Modal().first().title, QStringLiteral("CONFIRMAÇÃO"));
        EXPECT_EQ(dialogs.Modal().first().text, kPergunta.arg(QString::fromUtf8(e.assunto)));
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(caixa->text(), texto);

        // the title bar, "yes": it closes
        dialogs.Clear();
        dialogs.Answer(6);
        // close() sends a close event, a different way in from the Esc key above, so both ways are
        // covered on the same unsaved text.
        f->close();
        EXPECT_EQ(dialogs.Modal().size(), 1);
        // Visibility is what tells that the editor closed; the object itself lives on in the
        // unique_ptr until the end of the pass.
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(DescarteEditores, AnEditorNobodyTypedIntoClosesAtOnce) {
    for (const TEditor& e : editores()) {
        SCOPED_TRACE(e.nome);
        std::unique_ptr<QDialog> f(e.cria());
        f->show();
        QApplication::processEvents();
        if (e.antes) f->findChild<QPushButton*>(QString::fromLatin1(e.antes))->click();
        dialogs.Clear();
        // The key goes to the dialog itself, not to a box, so nothing is typed or edited on the
        // way.
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_TRUE(dialogs.Modal().isEmpty()) << dialogs.LastText().toStdString();
        EXPECT_FALSE(f->isVisible());
    }
}

}  // namespace

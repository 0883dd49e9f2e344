/*
 * Fills one page of the product editor with the technical sheet frame, two long text boxes and a
 * button that previews a printed cost sheet. The constructor builds the widgets and gives the
 * frame a set of callbacks, through which the frame asks the editor for the product's id, edit
 * state and cost. A change in the sheet travels the other way and makes the editor recalculate.
 * Loading only concerns the sheet's lines, because the two texts are bound to the product's data
 * source.
 */
#include "registry/forms/uAbaFichaTecnica.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "platform/forms/uVisualizaRelatorio.h"
#include "platform/report/uRelatorio.h"
#include "registry/forms/uComposicaoForms.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/forms/uFichaTecnicaForms.h"
#include "registry/uFichaCustoComposicao.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"
#include "ui/uVinculoCampos.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {

// At most 500 characters however they arrive (typed or pasted).
void limita(QPlainTextEdit* m, int maximo) {
    // A paste that brings the text to 620 characters with a maximum of 500 keeps the first 500.
    // The cursor is then moved to the end, because setPlainText puts it back at the start.
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, maximo] {
        const QString t = m->toPlainText();
        if (t.size() <= maximo) return;
        // Without the blocker, the setPlainText below would emit textChanged and run this handler
        // again.
        const QSignalBlocker b(m);
        m->setPlainText(t.left(maximo));
        QTextCursor c = m->textCursor();
        c.movePosition(QTextCursor::End);
        m->setTextCursor(c);
    });
}

}  // namespace

TAbaFichaTecnica::TAbaFichaTecnica(TfrmDetalheProduto& editor, QWidget* pagina) : QObject(pagina), m_editor(editor) {
    auto* raiz = new QVBoxLayout(pagina);
    raiz->setContentsMargins(4, 4, 4, 4);
    fmeFicha = new TfmeFichaTecnica(TDonoFicha::Produto);
    // A new product has no stored id yet, so the frame is told 0.
    fmeFicha->IdDono = [this] { return m_editor.bNovoReg ? 0 : m_editor.idAtual(); };
    // Only dsEdit counts as editing, so the answer is no while a record is being browsed or
    // inserted.
    fmeFicha->Editando = [this] {
        return m_editor.qrProduto->Active() && m_editor.qrProduto->State() == TDataSetState::dsEdit;
    };
    fmeFicha->CustoDono = [this] { return m_editor.edCustoIngrediente->value(); };
    fmeFicha->FichaAlterada = [this](double) {
        // The ingredient cost follows the sheet (stored with the product's save).
        m_editor.CalculaMargem(QStringLiteral("C"));
        // Runs after the margin calculation, so that the bound boxes show what it left in the
        // record.
        m_editor.dsProduto->Atualiza();
        m_editor.doAtualizaCustoTotal();
    };
    fmeFicha->AbreCadastroIngrediente = [this] {
        TfrmDetalheComposicao d(&m_editor, 0);
        d.exec();
    };
    raiz->addWidget(fmeFicha, 3);

    auto* textos = new QGridLayout;
    mmModoPreparo = new QPlainTextEdit;
    mmModoPreparo->setObjectName(QStringLiteral("mmModoPreparo"));
    mmComposicao = new QPlainTextEdit;
    mmComposicao->setObjectName(QStringLiteral("mmComposicao"));
    limita(mmComposicao, 500);
    textos->addWidget(new QLabel(QStringLiteral("Modo de Preparo")), 0, 0);
    textos->addWidget(new QLabel(QString::fromUtf8("Composição do Produto (máximo 500 caracteres)")), 0, 1);
    textos->addWidget(mmModoPreparo, 1, 0);
    textos->addWidget(mmComposicao, 1, 1);
    auto* dica = new QLabel(QStringLiteral("(Utilize as teclas Ctrl + ENTER para pular linha)"));
    textos->addWidget(dica, 2, 0, 1, 2);
    raiz->addLayout(textos, 2);
    btnFichaComposicao = new QPushButton(QString::fromUtf8("Ficha de Custo Composição"));
    btnFichaComposicao->setObjectName(QStringLiteral("btnFichaComposicao"));
    btnFichaComposicao->setMinimumHeight(40);
    // Stays disabled until Abre finds at least one line in the sheet.
    btnFichaComposicao->setEnabled(false);
    raiz->addWidget(btnFichaComposicao, 0, Qt::AlignRight);
    m_editor.dsProduto->Vincula(mmModoPreparo, QStringLiteral("modo_preparo"));
    m_editor.dsProduto->Vincula(mmComposicao, QStringLiteral("descricao"));

    MostraFichaCusto = [this] {
        // The report is declared before the viewer that receives it and exec blocks, so it
        // outlives the viewer.
        Relatorio::TRelatorio r;
        TFichaCustoComposicao::Prepara(r, m_editor.idAtual());
        TfrmVisualizaRelatorio v(r, &m_editor);
        v.exec();
    };
    connect(btnFichaComposicao, &QPushButton::clicked, this,
            [this] { ui::ExecutaManipulador([this] { btnFichaComposicaoClick(); }); });
}

void TAbaFichaTecnica::Carrega() { fmeFicha->Carrega(); }

void TAbaFichaTecnica::Abre() {
    fmeFicha->Carrega();
    // Must follow the load, since the button's state is read from the lines just loaded.
    btnFichaComposicao->setEnabled(!fmeFicha->Linhas().isEmpty());
}

void TAbaFichaTecnica::btnFichaComposicaoClick() {
    try {
        // Calling an empty std::function would throw, so an unset preview does nothing.
        if (MostraFichaCusto) MostraFichaCusto();
    } catch (const EAbort&) {
        // Caught ahead of the general handler, so that an abort reaches the caller without an
        // error box.
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo::registry

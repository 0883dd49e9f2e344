/*
 * Opens or reuses screens, turns their errors into message boxes and builds small pieces for them.
 * AbreForm looks a screen up through LocalizaForm, creates it when absent, and reports a failure
 * itself before raising EAbort. ExecutaManipulador swallows EAbort, so an opening that fails
 * inside a handler shows one box, not two.
 */
#include "ui/uFormHelpers.h"

#include "ui/uWidgetParts.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDialogFace.h"
#include "core/uFuncoesDB.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QEvent>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>

namespace zunfo::ui {
namespace {

constexpr int mtError = 1;  // message box kinds in the order of the original's TMsgDlgType

// "zunfo::TfrmCaixa" is known to the user as "TfrmCaixa".
QString NomeDaClasse(const QMetaObject& classe) {
    // For a class outside any namespace lastIndexOf gives -1, and the + 1 makes mid start at 0,
    // which keeps the whole name.
    const QString nome = QString::fromLatin1(classe.className());
    return nome.mid(nome.lastIndexOf(QLatin1Char(':')) + 1);
}

void MostraErro(const QMetaObject& classe, const QString& mensagem) {
    DialogRequest r;
    r.kind = DialogRequest::Kind::MessageBox;
    r.tipo = mtError;
    r.title = QStringLiteral("Atenção");
    r.text = QStringLiteral("ERROR: ") + NomeDaClasse(classe) + QStringLiteral(" - ") + mensagem;
    r.buttons = QStringList{QStringLiteral("OK")};
    r.defaultIndex = 1;
    r.cancelIndex = 1;
    ExecDialog(r);
}

}  // namespace

// EAbort is caught first so that it stays silent; an exception that is neither of these two types
// passes on to the caller.
void ExecutaManipulador(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Visibility is not tested: a hidden form that still exists is found too, and AbreForm shows it
// again instead of creating another.
QWidget* LocalizaForm(const QMetaObject& classe, const QString& nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->metaObject()->inherits(&classe) && w->objectName().compare(nome, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

QWidget* AbreForm(const QMetaObject& classe, const QString& nome, const std::function<QWidget*()>& cria) {
    QString erro;
    try {
        QWidget* form = LocalizaForm(classe, nome);
        if (!form) {
            form = cria();
            // This name is what LocalizaForm compares on the next call; without it a second form
            // would be created.
            form->setObjectName(nome);
        }
        // A minimized window stays minimized under show() alone.
        if (form->isMinimized()) form->showNormal();
        form->show();
        form->raise();
        form->activateWindow();
        return form;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        erro = e.message();
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    // The box opens after the try block has ended, so the caught exception is already finished
    // with while the user reads it.
    MostraErro(classe, erro);
    // The caller gets either a form or an exception, and code after a failed opening does not run.
    throw EAbort();
}

void BuscaDescricaoPorCodigo(int& aCodigo, QLineEdit* aEdit, QLabel* aLabel, const QString& aSQL,
                             const QString& aDescricao, bool aExibeMensagem) {
    const QString texto = aEdit->text().trimmed();
    if (texto.isEmpty()) {
        aLabel->clear();
        aCodigo = 0;
        return;
    }
    bool numero = false;
    // Text such as "12a", or a number too big for int, gives 0, and the lookup still runs with
    // that 0.
    aCodigo = texto.toInt(&numero);
    if (!numero) aCodigo = 0;
    // Only the integer goes into the statement.
    QString sql = aSQL;
    // Only the first "%d" is replaced; a pattern without one runs unchanged.
    const int marca = sql.indexOf(QStringLiteral("%d"));
    if (marca >= 0) sql.replace(marca, 2, QString::number(aCodigo));
    QString valor;
    if (RetornaString(valor, sql, aDescricao, aExibeMensagem)) {
        aLabel->setText(valor);
        return;
    }
    // The typed text stays in the box, so the user can correct it.
    aEdit->setFocus();
    aLabel->clear();
    aCodigo = 0;
}

QGroupBox* CriaRadios(const QString& titulo, const QStringList& opcoes, int colunas, QButtonGroup*& grupo, QWidget* pai) {
    auto* box = new QGroupBox(titulo, pai);
    auto* g = new QGridLayout(box);
    grupo = new QButtonGroup(box);
    // The id is the option's index and also gives its cell: with 3 columns, option 4 goes to row
    // 1, column 1. colunas must not be zero.
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes[i], box);
        r->setMinimumHeight(32);
        grupo->addButton(r, i);
        g->addWidget(r, i / colunas, i % colunas);
    }
    // With no options button(0) would be null.
    if (!opcoes.isEmpty()) grupo->button(0)->setChecked(true);
    return box;
}

void AjustaTamanho(QWidget* janela, int largura, int altura) { AjustaNaTela(janela, QSize(largura, altura)); }

namespace {

// Sets the box's minimum width from its placeholder whenever its font or style may have changed.
class TDicaInteira : public QObject {
public:
    // The box is the parent and deletes this object with itself. The first measurement happens
    // here, before any event arrives.
    explicit TDicaInteira(QLineEdit* caixa) : QObject(caixa), m_caixa(caixa) { ajusta(); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_caixa && (e->type() == QEvent::Polish || e->type() == QEvent::FontChange ||
                             e->type() == QEvent::StyleChange || e->type() == QEvent::Show))
            ajusta();
        return false;
    }
    // Measures the placeholder and lets the style add its frame: a 120 px text without text
    // margins asks for 125 px of contents. A placeholder changed later counts from the next of the
    // watched events.
    void ajusta() {
        QStyleOptionFrame opt;
        opt.initFrom(m_caixa);
        opt.lineWidth = m_caixa->hasFrame() ? m_caixa->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, m_caixa) : 0;
        const QMargins m = m_caixa->textMargins();
        // The box keeps 2 px a side inside its margins; one more for the last glyph's overhang.
        const int texto = m_caixa->fontMetrics().horizontalAdvance(m_caixa->placeholderText()) + m.left() + m.right() + 5;
        const QSize precisa = m_caixa->style()->sizeFromContents(QStyle::CT_LineEdit, &opt,
                                                                 QSize(texto, m_caixa->fontMetrics().height()), m_caixa);
        // The minimum only grows, so a wider one set by the screen is kept, and a shorter
        // placeholder does not shrink the box.
        if (precisa.width() > m_caixa->minimumWidth()) m_caixa->setMinimumWidth(precisa.width());
    }

private:
    QLineEdit* m_caixa;
};

}  // namespace

void DicaInteira(QLineEdit* caixa) { caixa->installEventFilter(new TDicaInteira(caixa)); }

}  // namespace zunfo::ui

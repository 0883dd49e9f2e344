/*
 * Builds the small editors the catalogue forms share and runs the company lookup by CNPJ. The
 * builders set name, size and input rules and return widgets without a parent, so the caller's
 * layout has to adopt them. The lookup checks the document, shows a wait window during the request
 * and hands the company found to the caller's function.
 */
#include "registry/forms/uCamposCatalogo.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uConsultaCNPJ.h"
#include "core/uFuncoesDB.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace zunfo::registry {

QDoubleSpinBox* CriaValor(const char* nome, int casas, double maximo) {
    auto* s = new QDoubleSpinBox;
    s->setObjectName(QString::fromLatin1(nome));
    s->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    s->setDecimals(casas);
    s->setRange(0, maximo);
    s->setMinimumHeight(28);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight);
    return s;
}

QLineEdit* CriaTexto(const char* nome, int tamanho, bool maiusculas) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    e->setMinimumHeight(28);
    if (maiusculas)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            // setText moves the cursor to the end, so its place is kept and put back. Typing "b"
            // between A and C gives "AbC" with the cursor at 2; the text becomes "ABC" and the
            // cursor returns to 2 instead of 3. setText does not emit textEdited, so the handler
            // does not call itself.
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        });
    return e;
}

QLineEdit* CriaCodigo() {
    QLineEdit* e = CriaTexto("edCodigo", 10, false);
    // Read only stops the user alone; forms can still set the text, as the neighbourhood editor
    // does for its code preview.
    e->setReadOnly(true);
    return e;
}

QCheckBox* CriaCaixa(const QString& texto, const char* nome) {
    auto* k = new QCheckBox(texto);
    k->setObjectName(QString::fromLatin1(nome));
    return k;
}

QToolButton* CriaLupa(const char* nome, const QString& dica) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("…"));
    b->setToolTip(dica);
    b->setMinimumSize(32, 28);
    return b;
}

QWidget* ComBotao(QWidget* editor, QWidget* botao, QWidget* extra) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(editor);
    l->addWidget(botao);
    // Only the extra widget gets a stretch factor, so it takes the spare width.
    if (extra) l->addWidget(extra, 1);
    return w;
}

void ConsultaCNPJComAguarde(const QString& documento,
                            const std::function<void(const Sistema::Beans::TConfigEmpresa&)>& preenche) {
    using Dialog::Sistema::TDialog;
    // Punctuation is dropped before counting: a formatted CNPJ of 18 characters comes down to its
    // 14 digits, while a CPF has 11 and is refused below.
    const QString cnpj = Helper::System::THelperSystem::doSomenteNumeros(documento);
    if (cnpj.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe o CNPJ para consultar !"));
        return;
    }
    if (cnpj.size() != 14) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Consulta disponível apenas para pessoa Jurídica !"));
        return;
    }
    TAguarde* aguarde = MostraAguarde(QStringLiteral("Enviando consulta ..."), QString());
    std::unique_ptr<Sistema::Beans::TConfigEmpresa> empresa;
    try {
        empresa = TdmConsultaCNPJ::doRequestCNPJ(cnpj, false);
    } catch (const Exception& e) {
        // Closed before the message, so the wait window is not left up behind it.
        FechaAguarde(aguarde);
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    FechaAguarde(aguarde);
    // No company and no exception ends the lookup silently, without calling preenche.
    if (!empresa) return;
    aguarde = MostraAguarde(QStringLiteral("Lendo dados ..."), QString());
    preenche(*empresa);
    FechaAguarde(aguarde);
}

}  // namespace zunfo::registry

#include "registry/forms/uCamposCatalogo.h"

#include <QCheckBox>
#include <QLineEdit>

namespace zunfo::registry {

QLineEdit* CriaTexto(const char* nome, int tamanho, bool maiusculas) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    e->setMinimumHeight(28);
    if (maiusculas)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        });
    return e;
}

QLineEdit* CriaCodigo() {
    QLineEdit* e = CriaTexto("edCodigo", 10, false);
    e->setReadOnly(true);
    return e;
}

QCheckBox* CriaCaixa(const QString& texto, const char* nome) {
    auto* k = new QCheckBox(texto);
    k->setObjectName(QString::fromLatin1(nome));
    return k;
}

}  // namespace zunfo::registry

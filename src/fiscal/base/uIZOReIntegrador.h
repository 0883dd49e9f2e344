#pragma once
// What the document engines ask of the MF-e Integrador link: the services hand their request
// to it instead of posting it themselves when one is linked. The Integrador component (the
// command-file exchange with the authority's program) implements it.
#include "fiscal/base/uZOReComponent.h"

#include <QString>
#include <QStringList>

namespace zunfo {

class IZOReIntegrador : public TZOReComponent {
public:
    // Session number 0, method and component names empty, parameters cleared.
    virtual void Clear() = 0;
    // "name=value" lines of the call's parameters.
    virtual QStringList& Parametros() = 0;
    virtual QString NomeComponente() const = 0;
    virtual void SetNomeComponente(const QString& v) = 0;
    virtual QString NomeMetodo() const = 0;
    // "H" + name in homologation, the name alone otherwise.
    virtual void SetNomeMetodo(const QString& ANomeMetodo, bool Homologacao) = 0;
    // Sends the prepared command; the answer split at every "|" is left in Respostas. An empty
    // answer raises.
    virtual QString Enviar(bool AdicionarNumeroSessao) = 0;
    virtual const QStringList& Respostas() const = 0;

    // Sets (or adds) one "name=value" line.
    void DefinirParametro(const QString& Nome, const QString& Valor) {
        QStringList& p = Parametros();
        const QString prefixo = Nome + QLatin1Char('=');
        for (QString& linha : p)
            if (linha.startsWith(prefixo)) {
                linha = prefixo + Valor;
                return;
            }
        p.append(prefixo + Valor);
    }
    QString Parametro(const QString& Nome) {
        const QString prefixo = Nome + QLatin1Char('=');
        for (const QString& linha : Parametros())
            if (linha.startsWith(prefixo)) return linha.mid(prefixo.size());
        return QString();
    }
};

}  // namespace zunfo

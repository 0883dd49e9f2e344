#pragma once
// Shared inside the printing service: the failure tags (an operation re-raises a failure with
// its own name in brackets and a space in front, so a message shows the path of operations it
// came through) and the reading of a printer row's numbers.
#include "core/Exceptions.h"
#include "core/Sistema.Formulario.Alert.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <exception>

namespace zunfo::Relatorio {
class TRelatorio;
}

// Registers the area's built-in report templates (once).
void CarregaRelatoriosImpressao();

namespace zunfo::impressao {

template <class F>
auto comTag(const char* nome, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[%1] ").arg(QLatin1String(nome)) + e.message());
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("[%1] ").arg(QLatin1String(nome)) + QString::fromLocal8Bit(e.what()));
    }
}

// The service's toast of any kind at the right of the screen, stacked; from a worker it is
// handed to the main thread and waited for.
void alertaDireita(Sistema::Formulario::Alert::TAlertType aTipo, const QString& aTitulo, const QString& aMensagem);

// Locks the logged company's sales, in key order, until the transaction open on db ends, so no
// station adds a line to them (or merges into one) while a kitchen print reads, prints and
// marks. With aTransacaoPropria (the print's own transaction) it waits at most 30 s for a
// station holding one of them, then raises a text saying the lines wait for the next print.
void travaVendas(QSqlDatabase db, const QList<int>& aVendas, bool aTransacaoPropria);

// Runs f under a savepoint of the transaction open on db: a statement of f that fails undoes
// f's own work only, and the transaction goes on and still commits. f's failure is raised.
void noPontoSalvo(QSqlDatabase db, const std::function<void()>& f);

// Prints one of the area's templates on the printer named after `aVariaveis` filled it.
void imprimeModelo(const QString& aModelo, const QString& aImpressora, const std::function<void(Relatorio::TRelatorio&)>& aVariaveis);

// A NULL column reads as the default.
inline int inteiro(const QSqlRecord& r, const char* campo, int padrao = 0) {
    const QVariant v = r.value(QLatin1String(campo));
    return v.isNull() ? padrao : v.toInt();
}

}  // namespace zunfo::impressao

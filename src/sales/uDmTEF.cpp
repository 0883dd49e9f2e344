#include "sales/uDmTEF.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uPostagemSQL.h"

#include <QDateTime>

namespace zunfo {

void TdmTEF::doGravaLogTEF(const QString& aCodigoAutorizacao, const QString& aNSU, const QString& aTipo,
                           const QString& aMotivo, const QString& aUsuario, const QString& aBandeira, double aValor,
                           int aVenda) {
    try {
        Postagem::Executa(QStringLiteral("INSERT INTO log_tef (codigo_autorizacao, nsu, tipo, motivo, usuario, bandeira, "
                                         "valor, id_venda, data_hora) VALUES (:autorizacao, :nsu, :tipo, :motivo, "
                                         ":usuario, :bandeira, :valor, :venda, :data)"),
                          {aCodigoAutorizacao, aNSU, aTipo, aMotivo, aUsuario, aBandeira, aValor, aVenda,
                           QDateTime::currentDateTime()});
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo

#include "registry/uCadastroFornecedor.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uFuncoes.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::registry {

using Classe::Dialog::Message::TDialogMessage;
using Classe::Dialog::Message::TMsgDlgType;

namespace {
QString digitos(const QString& s) { return Helper::System::THelperSystem::doSomenteNumeros(s); }

bool continua(const QString& texto) {
    return TDialogMessage::ShowMessageDialog(texto, QStringLiteral("Atenção"), TMsgDlgType::mtConfirmation,
                                             {QStringLiteral("Sim"), QStringLiteral("Não")}) == 1;
}
}  // namespace

QVariantMap TCadastroFornecedor::Novo() {
    return {{QStringLiteral("id_empresa"), DadosSessao().iEmp},
            {QStringLiteral("id_usuario_cadastro"), DadosSessao().iUsuario},
            {QStringLiteral("tipo_pessoa"), QStringLiteral("J")},
            {QStringLiteral("id_situacao"), 4},
            {QStringLiteral("data_cadastro"), QDateTime::currentDateTime()}};
}

int TCadastroFornecedor::ProximoCodigoPrevia() {
    QSqlQuery q(MainDatabase());
    // The identity's next value without taking it (a concurrent insert may still take it first).
    if (!q.exec(QStringLiteral("SELECT GREATEST(COALESCE((SELECT MAX(id_fornecedor) FROM fornecedor), 0) + 1, "
                               "(SELECT COALESCE(last_value + increment_by, start_value) FROM "
                               "pg_sequences WHERE schemaname = current_schema() AND sequencename = "
                               "split_part(pg_get_serial_sequence('fornecedor', 'id_fornecedor'), '.', 2)))")))
        throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    return q.next() ? q.value(0).toInt() : 1;
}

std::optional<TFornecedorEncontrado> TCadastroFornecedor::BuscaDocumento(const QString& campo, const QString& documento,
                                                                         int idProprio) {
    const QString coluna = campo == QLatin1String("cpf") ? QStringLiteral("cpf") : QStringLiteral("cnpj");
    const QString numero = digitos(documento);
    if (numero.isEmpty()) return std::nullopt;
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("SELECT id_fornecedor, nome_fantasia FROM fornecedor WHERE id_empresa = ? "
                             "AND id_fornecedor <> ? AND regexp_replace(%1, '[^0-9]', '', 'g') = ? "
                             "ORDER BY id_fornecedor LIMIT 1")
                  .arg(coluna));
    q.addBindValue(DadosSessao().iEmp);
    q.addBindValue(idProprio);
    q.addBindValue(numero);
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    if (!q.next()) return std::nullopt;
    return TFornecedorEncontrado{q.value(0).toInt(), q.value(1).toString()};
}

bool TCadastroFornecedor::ConfereDocumento(const QString& campo, const QString& documento, int idProprio) {
    const bool cpf = campo == QLatin1String("cpf");
    const QString nome = cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    const QString numero = digitos(documento);
    if (numero.isEmpty()) return true;
    const bool valido = cpf ? ValidaCPF(numero) : ValidaCNPJ(numero);
    if (!valido && !continua(QStringLiteral("O %1 informado é inválido! Deseja continuar com o registro mesmo assim?").arg(nome)))
        return false;
    if (const auto outro = BuscaDocumento(campo, numero, idProprio)) {
        const QString texto = QStringLiteral("O %1 informado já está cadastrado para o fornecedor: \r\n").arg(nome) +
                              QString::number(outro->Id) + QStringLiteral(" - ") + outro->NomeFantasia +
                              QStringLiteral("\r\nDeseja continuar com o registro mesmo assim?");
        if (!continua(texto)) return false;
    }
    return true;
}

std::optional<TRecusa> TCadastroFornecedor::Valida(const QVariantMap& valores) {
    const bool fisica = valores.value(QStringLiteral("tipo_pessoa")).toString() == QLatin1String("F");
    const QString campo = fisica ? QStringLiteral("cpf") : QStringLiteral("cnpj");
    if (digitos(valores.value(campo).toString()).isEmpty())
        return TRecusa{fisica ? QStringLiteral("O CPF não foi informado!") : QStringLiteral("O CNPJ não foi informado!"),
                       QStringLiteral("Atenção"), campo};
    return std::nullopt;
}

}  // namespace zunfo::registry

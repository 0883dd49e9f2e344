#include "registry/uCadastroCliente.h"

#include "registry/uSqlRegistro.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::registry {

using Classe::Dialog::Message::TDialogMessage;
using Classe::Dialog::Message::TMsgDlgType;

namespace {
QSqlQuery executa(const QString& sql, const QVariantList& valores) { return ExecutaSql(sql, valores); }
int empresa() { return DadosSessao().iEmp; }
}  // namespace

QVariantMap TCadastroCliente::Novo() {
    return {{QStringLiteral("emp_001"), empresa()},
            {QStringLiteral("cli_016"), 2},
            {QStringLiteral("b_limite_fiado"), true},
            {QStringLiteral("data_nascimento"), QDate::currentDate()},
            {QStringLiteral("sit_001"), 4},
            {QStringLiteral("contribuinte_icms"), false},
            {QStringLiteral("bloqueio_delivery"), 0},
            {QStringLiteral("credito"), 0.0},
            {QStringLiteral("usu_001_1"), DadosSessao().iUsuario}};
}

std::optional<TClienteEncontrado> TCadastroCliente::BuscaDocumento(const QString& documento, int idProprio) {
    const QString numero = QString(documento).remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    if (numero.isEmpty()) return std::nullopt;
    QSqlQuery q = executa(QStringLiteral("SELECT cli_001, cli_002 FROM clientes WHERE emp_001 = ? AND cli_001 <> ? AND "
                                         "regexp_replace(cli_004, '[^0-9A-Za-z]', '', 'g') = ? ORDER BY cli_001 LIMIT 1"),
                          {empresa(), idProprio, numero});
    if (!q.next()) return std::nullopt;
    return TClienteEncontrado{q.value(0).toInt(), q.value(1).toString()};
}

bool TCadastroCliente::ConfereDocumento(const QString& documento, int idProprio) {
    const auto outro = BuscaDocumento(documento, idProprio);
    if (!outro) return true;
    const QString texto = QStringLiteral("O CPF/CNPJ informado já está cadastrado para o cliente: \r\n") +
                          QString::number(outro->Id) + QStringLiteral(" - ") + outro->Nome +
                          QStringLiteral("\r\nDeseja continuar com o registro mesmo assim?");
    return TDialogMessage::ShowMessageDialog(texto, QStringLiteral("Atenção"), TMsgDlgType::mtConfirmation,
                                             {QStringLiteral("Sim"), QStringLiteral("Não")}) == 1;
}

std::optional<TRecusaCliente> TCadastroCliente::Valida(const QVariantMap& r) {
    if (r.value(QStringLiteral("cli_002")).toString().trimmed().isEmpty())
        return TRecusaCliente{QStringLiteral("Informar o NOME do Cliente !"), QStringLiteral("ALERTA"),
                              QStringLiteral("cli_002")};
    if (r.value(QStringLiteral("bloqueio_delivery")).toInt() > 0 &&
        r.value(QStringLiteral("obs_bloqueio")).toString().trimmed().isEmpty())
        return TRecusaCliente{QStringLiteral("Informar o MOTIVO do Bloqueio !"), QStringLiteral("ALERTA"),
                              QStringLiteral("obs_bloqueio")};
    return std::nullopt;
}

bool TCadastroCliente::PossuiVendas(int id) {
    return executa(QStringLiteral("SELECT 1 FROM venda WHERE cli_001 = ? AND emp_001 = ? LIMIT 1"), {id, empresa()}).next();
}

bool TCadastroCliente::Exclui(int id) {
    try {
        executa(QStringLiteral("DELETE FROM clientes WHERE cli_001 = ? AND emp_001 = ?"), {id, empresa()});
    } catch (const EDatabaseError& e) {
        if (e.SqlState() != QLatin1String("23503")) throw;  // only a foreign key refusal
        return false;
    }
    return true;
}

void TCadastroCliente::DefineSituacao(int id, int situacao, const QString& motivoBloqueio) {
    executa(QStringLiteral("UPDATE clientes SET sit_001 = ?, obs_bloqueio = ?, usu_001_2 = ?, dat_001_2 = localtimestamp "
                           "WHERE cli_001 = ? AND emp_001 = ?"),
            {situacao, situacao == 5 ? motivoBloqueio : QStringLiteral(""), DadosSessao().iUsuario, id,
             empresa()});
}

}  // namespace zunfo::registry

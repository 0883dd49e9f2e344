/*
 * Prepares and checks suppliers of the logged company. ConfereDocumento serves the moment a
 * document is typed and talks to the user through dialogs; Valida is the silent check of the whole
 * row and hands its refusal back to the caller. Both reduce the document to its digits and test
 * its kind with TipoDocumento, but the search for another supplier with the same document runs
 * only in ConfereDocumento. Database failures leave as EDatabaseError.
 */
#include "registry/uCadastroFornecedor.h"

#include "registry/uConfereCadastro.h"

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

// Result 1 stands for the first button, "Sim". Every other result counts as a no.
bool continua(const QString& texto) {
    return TDialogMessage::ShowMessageDialog(texto, QStringLiteral("Atenção"), TMsgDlgType::mtConfirmation,
                                             {QStringLiteral("Sim"), QStringLiteral("Não")}) == 1;
}
}  // namespace

// No "id_fornecedor" is set, because the database gives the key. Type "J" makes Valida ask for the
// CNPJ until the type is changed to "F".
QVariantMap TCadastroFornecedor::Novo() {
    return {{QStringLiteral("id_empresa"), DadosSessao().iEmp},
            {QStringLiteral("id_usuario_cadastro"), DadosSessao().iUsuario},
            {QStringLiteral("tipo_pessoa"), QStringLiteral("J")},
            {QStringLiteral("id_situacao"), 4},
            {QStringLiteral("data_cadastro"), QDateTime::currentDateTime()}};
}

// Takes the larger of two guesses: the highest stored id plus one, and the next step of the
// sequence. With 40 as the highest id and a sequence standing at 45 with step 1, it compares 41
// with 46 and gives 46. A sequence not used yet has a null last_value, so its start_value counts
// instead. The result is for display and must not be used as a key.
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
    // The column name goes into the SQL text and cannot be bound as a parameter, so it is picked
    // from two constants and campo itself never reaches the query. Anything other than "cpf"
    // searches the CNPJ column.
    const QString coluna = campo == QLatin1String("cpf") ? QStringLiteral("cpf") : QStringLiteral("cnpj");
    const QString numero = digitos(documento);
    // Without this exit an empty number would match every supplier whose stored document has no
    // digits.
    if (numero.isEmpty()) return std::nullopt;
    QSqlQuery q(MainDatabase());
    // The stored value is stripped in the query as the typed one was above, so a row kept as
    // "12.345-6" is found by "123456". The supplier's own id is excluded, otherwise editing a
    // saved row would report itself. When several match, the lowest id is returned.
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
    // An empty document passes here so that the user can leave the field; Valida is what demands
    // it.
    if (numero.isEmpty()) return true;
    // A document whose check digits disagree is never kept: it would reach the supplier's
    // invoices and payables.
    if (TipoDocumento(numero) != (cpf ? TDocumento::CPF : TDocumento::CNPJ)) {
        TDialogMessage::ShowMessageDialog(TextoDocumentoInvalido(nome, documento), QStringLiteral("Atenção"),
                                          TMsgDlgType::mtWarning, {QStringLiteral("OK")});
        return false;
    }
    // A duplicate is only a question: the user may keep the document on purpose. A true result
    // therefore does not mean that the document is unique.
    if (const auto outro = BuscaDocumento(campo, numero, idProprio)) {
        const QString texto = QStringLiteral("O %1 informado já está cadastrado para o fornecedor: \r\n").arg(nome) +
                              QString::number(outro->Id) + QStringLiteral(" - ") + outro->NomeFantasia +
                              QStringLiteral("\r\nDeseja continuar com o registro mesmo assim?");
        if (!continua(texto)) return false;
    }
    return true;
}

// Only the document that belongs to the person type is checked for presence and kind: "F" looks at
// the CPF, any other value at the CNPJ. The first failure is returned along with the name of its
// field.
std::optional<TRecusa> TCadastroFornecedor::Valida(const QVariantMap& valores) {
    const bool fisica = valores.value(QStringLiteral("tipo_pessoa")).toString() == QLatin1String("F");
    const QString campo = fisica ? QStringLiteral("cpf") : QStringLiteral("cnpj");
    const QString documento = valores.value(campo).toString();
    if (digitos(documento).isEmpty())
        return TRecusa{fisica ? QStringLiteral("O CPF não foi informado!") : QStringLiteral("O CNPJ não foi informado!"),
                       QStringLiteral("Atenção"), campo};
    if (TipoDocumento(digitos(documento)) != (fisica ? TDocumento::CPF : TDocumento::CNPJ))
        return TRecusa{TextoDocumentoInvalido(fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), documento),
                       QStringLiteral("Atenção"), campo};
    // The column check gets a copy with the bare digits, so punctuation plays no part in it. The
    // caller's map is not changed and still holds the document as typed.
    QVariantMap gravados = valores;
    gravados.insert(campo, digitos(documento));  // kept as its digits
    return CampoForaDaColuna(QStringLiteral("fornecedor"), gravados,
                             {{"nome_fantasia", "Fornecedor"}, {"razao_social", "Razão social"}, {"cnpj", "CNPJ"},
                              {"cpf", "CPF"}, {"inscricao_estadual", "I.E."}, {"inscricao_municipal", "I.M."},
                              {"cnae", "CNAE"}, {"endereco_cep", "CEP"}, {"endereco_logradouro", "Endereço"},
                              {"endereco_numero", "Número"}, {"endereco_bairro", "Bairro"},
                              {"endereco_complemento", "Complemento"}, {"endereco_cidade", "Cidade"}, {"endereco_uf", "UF"},
                              {"codigo_municipio", "Código do município"}, {"codigo_ibge", "Código IBGE"},
                              {"telefone1", "Telefone 1"}, {"telefone2", "Telefone 2"}, {"celular1", "Celular 1"},
                              {"celular2", "Celular 2"}, {"email", "E-mail"}, {"site", "Site"}, {"nome_contato1", "Contato 1"},
                              {"nome_contato2", "Contato 2"}, {"banco", "Banco"}, {"agencia", "Agência"}, {"conta", "Conta"}});
}

}  // namespace zunfo::registry

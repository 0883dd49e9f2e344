/*
 * Validates, looks up, imports and deletes customers of the session's company. Valida handles one
 * record and ImportaPlanilha a whole sheet, and both go through confere, so document, credit and
 * column limits are judged alike. Deletion rests on SQL conditions shared by Exclui and the bulk
 * clean-up, placed inside the DELETE itself so that the database decides at the moment of writing.
 * Import and clean-up each run in one transaction, and the import may also add neighbourhoods
 * through TCadastroBairro.
 */
#include "registry/uCadastroCliente.h"

#include "registry/uCadastroBairro.h"
#include "registry/uConfereCadastro.h"
#include "registry/uSqlRegistro.h"

#include "core/Classe.Dialog.Message.h"
#include "core/uArredondamento.h"
#include "core/Exceptions.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace zunfo::registry {

using Classe::Dialog::Message::TDialogMessage;
using Classe::Dialog::Message::TMsgDlgType;

namespace {
QSqlQuery executa(const QString& sql, const QVariantList& valores) { return ExecutaSql(sql, valores); }
int empresa() { return DadosSessao().iEmp; }

// The customer's columns as the editor names them.
constexpr std::initializer_list<TRotuloCampo> kRotulos = {
    {"cli_002", "NOME / RAZÃO SOCIAL"}, {"cli_003", "NOME / RAZÃO SOCIAL"}, {"cli_004", "CPF / CNPJ"},
    {"cli_005", "RG / I.E"}, {"cep_002", "CEP"}, {"cep_004", "ENDEREÇO"}, {"cli_008", "NÚMERO"}, {"cli_009", "COMPLEMENTO"},
    {"cep_003", "BAIRRO"}, {"cli_007", "PONTO DE REFERÊNCIA"}, {"cidade_desc", "CIDADE"}, {"uf", "UF"},
    {"cli_012", "TELEFONE RESIDENCIAL"}, {"cli_013", "TELEFONE RESIDENCIAL (2)"}, {"celular1", "CELULAR 1"},
    {"celular2", "CELULAR 2"}, {"cli_014", "CELULAR 3"}, {"email", "E-MAIL"}, {"observacao", "OBSERVAÇÃO"},
    {"obs_bloqueio", "MOTIVO DE BLOQUEIO"}, {"codigo_fidelidade", "CÓDIGO DE FIDELIDADE"},
    {"limite_credito", "LIMITE DE CRÉDITO"}, {"credito", "CRÉDITO"}};

// The checks of a row before it is written, the editor's and the import's alike.
std::optional<TRecusa> confere(const QVariantMap& r) {
    const QString documento = r.value(QStringLiteral("cli_004")).toString();
    if (TipoDocumento(documento) == TDocumento::Invalido)
        return TRecusa{TextoDocumentoInvalido(QStringLiteral("CPF/CNPJ"), documento), QStringLiteral("ALERTA"),
                       QStringLiteral("cli_004")};
    // Past where cents fit, the column's own check below refuses it.
    const double credito = r.value(QStringLiteral("credito")).toDouble();
    // NaN, infinity and amounts from 1e15 up are kept away from MoneyCents. The sign is tested on
    // the amount in cents, not on the raw double.
    if (std::isfinite(credito) && std::fabs(credito) < 1e15 && MoneyCents(credito) < 0)
        return TRecusa{QStringLiteral("O CRÉDITO do cliente não pode ser negativo (%1).")
                           .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(credito, 'f', 2)),
                       QStringLiteral("ALERTA"), QStringLiteral("credito")};
    // kRotulos lets the refusal name the column as the editor does.
    return CampoForaDaColuna(QStringLiteral("clientes"), r, kRotulos);
}

// Over clientes c: nothing refers to the customer and it holds no money. A customer with sales,
// receivables, account or store-credit movements, a balance or store credit, or a scheduled
// order is kept, whatever its address and phones.
const QString kSemHistorico = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM venda v WHERE v.cli_001 = c.cli_001 AND v.emp_001 = c.emp_001) "
    "AND NOT EXISTS (SELECT 1 FROM creceber r WHERE r.id_cliente = c.cli_001 AND r.id_empresa = c.emp_001) "
    "AND NOT EXISTS (SELECT 1 FROM movimentocontacliente m WHERE m.id_cliente = c.cli_001 AND m.id_empresa = c.emp_001) "
    "AND NOT EXISTS (SELECT 1 FROM agendamento a WHERE a.id_cliente = c.cli_001 AND a.id_empresa = c.emp_001) "
    "AND COALESCE(c.credito, 0) = 0 AND COALESCE(c.saldo_atual, 0) = 0");
// Without street and without a home phone of 8 characters or more.
const QString kCadastroSimples =
    QStringLiteral("coalesce(c.cep_004, '') = '' AND length(coalesce(c.cli_012, '')) < 8 AND ") + kSemHistorico;
}  // namespace

// cli_016 starts at 2, the value the import gives to FISICA; the birth date starts as today.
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
    // Punctuation is dropped here and in the SQL alike, so "12.345-6" finds a stored "123456" and
    // the reverse. Letters stay part of the number.
    const QString numero = QString(documento).remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    // Without this stop, an empty search would match a customer whose stored document holds no
    // letter or digit.
    if (numero.isEmpty()) return std::nullopt;
    // idProprio keeps an edited customer from matching itself. With several matches the lowest
    // code is reported, so the answer does not vary.
    QSqlQuery q = executa(QStringLiteral("SELECT cli_001, cli_002 FROM clientes WHERE emp_001 = ? AND cli_001 <> ? AND "
                                         "regexp_replace(cli_004, '[^0-9A-Za-z]', '', 'g') = ? ORDER BY cli_001 LIMIT 1"),
                          {empresa(), idProprio, numero});
    if (!q.next()) return std::nullopt;
    return TClienteEncontrado{q.value(0).toInt(), q.value(1).toString()};
}

// A duplicate document is a question, not a refusal: true means go on, either because no other
// customer has it or because the user agreed. It may open a dialog, so it does not suit unattended
// work.
bool TCadastroCliente::ConfereDocumento(const QString& documento, int idProprio) {
    const auto outro = BuscaDocumento(documento, idProprio);
    if (!outro) return true;
    const QString texto = QStringLiteral("O CPF/CNPJ informado já está cadastrado para o cliente: \r\n") +
                          QString::number(outro->Id) + QStringLiteral(" - ") + outro->Nome +
                          QStringLiteral("\r\nDeseja continuar com o registro mesmo assim?");
    // Result 1 stands for the first button, "Sim"; any other result counts as no.
    return TDialogMessage::ShowMessageDialog(texto, QStringLiteral("Atenção"), TMsgDlgType::mtConfirmation,
                                             {QStringLiteral("Sim"), QStringLiteral("Não")}) == 1;
}

// Returns the first refusal found together with its field, so the caller shows one at a time. The
// name and block reason are tested here and not in confere, because the import passes over
// nameless rows and sets no block.
std::optional<TRecusaCliente> TCadastroCliente::Valida(const QVariantMap& r) {
    if (r.value(QStringLiteral("cli_002")).toString().trimmed().isEmpty())
        return TRecusaCliente{QStringLiteral("Informar o NOME do Cliente !"), QStringLiteral("ALERTA"),
                              QStringLiteral("cli_002")};
    // A reason is demanded only while the delivery block is set, and blanks do not count as one.
    if (r.value(QStringLiteral("bloqueio_delivery")).toInt() > 0 &&
        r.value(QStringLiteral("obs_bloqueio")).toString().trimmed().isEmpty())
        return TRecusaCliente{QStringLiteral("Informar o MOTIVO do Bloqueio !"), QStringLiteral("ALERTA"),
                              QStringLiteral("obs_bloqueio")};
    if (const auto recusa = confere(r)) return TRecusaCliente{recusa->Texto, recusa->Titulo, recusa->Campo};
    return std::nullopt;
}

// Asks about sales alone; Exclui applies the wider kSemHistorico test, so false here does not
// promise that a delete will go through.
bool TCadastroCliente::PossuiVendas(int id) {
    return executa(QStringLiteral("SELECT 1 FROM venda WHERE cli_001 = ? AND emp_001 = ? LIMIT 1"), {id, empresa()}).next();
}

// True when the customer is gone afterwards, false when it was kept. If the DELETE matches
// nothing, the last query tells a customer that was kept from one already missing.
bool TCadastroCliente::Exclui(int id) {
    try {
        // The rule is in the statement, so a sale or a credit written since the screen asked
        // still keeps the customer.
        if (executa(QStringLiteral("DELETE FROM clientes c WHERE c.cli_001 = ? AND c.emp_001 = ? AND ") + kSemHistorico,
                    {id, empresa()})
                    .numRowsAffected() > 0)
            return true;
    } catch (const EDatabaseError& e) {
        // 23503 is PostgreSQL's foreign key violation: a row elsewhere still points at the
        // customer, which is an ordinary no. Other errors, such as a lost connection, go up to the
        // caller.
        if (e.SqlState() != QLatin1String("23503")) throw;  // only a foreign key refusal
        return false;
    }
    // Nothing deleted: kept by what refers to it, unless it was gone already.
    return !executa(QStringLiteral("SELECT 1 FROM clientes WHERE cli_001 = ? AND emp_001 = ?"), {id, empresa()}).next();
}

void TCadastroCliente::DefineSituacao(int id, int situacao, const QString& motivoBloqueio) {
    // The reason is stored just for situation 5; a change to any other situation blanks it, so an
    // old reason does not outlive the block.
    executa(QStringLiteral("UPDATE clientes SET sit_001 = ?, obs_bloqueio = ?, usu_001_2 = ?, dat_001_2 = localtimestamp "
                           "WHERE cli_001 = ? AND emp_001 = ?"),
            {situacao, situacao == 5 ? motivoBloqueio : QStringLiteral(""), DadosSessao().iUsuario, id,
             empresa()});
}

// Each named row becomes a new customer, with no search for an existing one. An exception, also
// one thrown by progresso, leaves before Commit.
int TCadastroCliente::ImportaPlanilha(const QList<QStringList>& linhas,
                                      const std::function<void(int linha, int ultima)>& progresso) {
    const int emp = empresa();
    const int ultima = int(linhas.size());
    QSqlDatabase db = MainDatabase();
    TTransacao transacao(db);
    // Held from the first row on. BuscaOuCria takes the bairro lock after it; a routine that needs
    // both should keep this order, or the two could wait on each other.
    BloqueiaProximoCodigo(QStringLiteral("clientes"), db);
    int inseridos = 0;
    for (int i = 1; i < ultima; ++i) {
        if (progresso) progresso(i + 1, ultima);
        // Index 1 is reported to progresso but not read, so customers start at index 2, the
        // sheet's third row.
        if (i < 2) continue;
        const QStringList& l = linhas[i];
        // coluna counts from 1; a column past the end of the row gives empty text.
        auto celula = [&l](int coluna) { return l.value(coluna - 1).trimmed(); };
        const QString nome = celula(1).toUpper();
        if (nome.isEmpty()) continue;
        const QString bairro = celula(7).remove(u'.');
        // The check and the INSERT both read this map, so what is judged is the cleaned,
        // upper-cased text that gets stored. A new column that needs the check must be added here
        // as well as to the INSERT.
        const QVariantMap linha{{QStringLiteral("cli_002"), nome},
                                {QStringLiteral("cli_004"), TdmHelpers::LimparString(celula(2))},
                                {QStringLiteral("cli_005"), TdmHelpers::LimparString(celula(3))},
                                {QStringLiteral("cep_002"), TdmHelpers::LimparString(celula(4))},
                                {QStringLiteral("cep_004"), celula(5).toUpper()},
                                {QStringLiteral("cli_008"), celula(6).remove(u'.')},
                                {QStringLiteral("cep_003"), bairro.toUpper()},
                                {QStringLiteral("cli_009"), celula(8).toUpper()},
                                {QStringLiteral("cidade_desc"), celula(9).toUpper()},
                                {QStringLiteral("uf"), celula(10).toUpper()},
                                {QStringLiteral("cli_012"), TdmHelpers::LimparString(celula(11))},
                                {QStringLiteral("cli_013"), TdmHelpers::LimparString(celula(12))},
                                {QStringLiteral("email"), celula(13).toLower()},
                                {QStringLiteral("credito"), TCadastroBairro::LeTaxa(celula(16))}};
        // A row that could not be written says which and why; the whole sheet then stays out.
        if (const auto recusa = confere(linha)) throw Exception(QStringLiteral("Linha %1: %2").arg(i + 1).arg(recusa->Texto));
        // Called after the row has passed, on the same connection, so a neighbourhood created here
        // is undone with the sheet. An empty name gives 0.
        const int idBairro = TCadastroBairro::BuscaOuCria(bairro, db);
        const int id = ProximoCodigo(QStringLiteral("clientes"), QStringLiteral("cli_001"), emp, QStringLiteral("emp_001"),
                                     QString(), db);
        const auto v = [&linha](const char* c) { return linha.value(QString::fromLatin1(c)); };
        // Values are bound by position, so the list must follow the columns; the run from cli_007
        // to sit_001 is constant and takes none. The name goes to both cli_002 and cli_003. Column
        // 14 gives 2 for exactly FISICA and 1 for anything else, blank included; column 15 is true
        // for "sim" in upper or lower case.
        const QSqlQuery q = ExecutaSql(
            QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_003, cli_004, cli_005, cep_002, cep_004, "
                           "cli_008, cep_003, bai_001, cli_009, cidade_desc, uf, cli_012, cli_013, email, cli_016, "
                           "contribuinte_icms, credito, cli_007, cid_001, dat_001_1, limite_credito, b_limite_fiado, "
                           "bloqueio_delivery, sit_001, usu_001_1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, '', 0, localtimestamp, 0, false, 0, 4, ?)"),
            {id, emp, nome, nome, v("cli_004"), v("cli_005"), v("cep_002"), v("cep_004"), v("cli_008"), v("cep_003"), idBairro,
             v("cli_009"), v("cidade_desc"), v("uf"), v("cli_012"), v("cli_013"), v("email"),
             celula(14).remove(u'.') == QLatin1String("FISICA") ? 2 : 1, celula(15).toUpper() == QLatin1String("SIM"),
             v("credito"), DadosSessao().iUsuario},
            db);
        inseridos += q.numRowsAffected();
    }
    transacao.Commit();
    // The reports plan on the table's new size, not on what autovacuum last saw.
    if (inseridos > 0) AtualizaEstatisticas({QStringLiteral("clientes")}, db);
    return inseridos;
}

QList<int> TCadastroCliente::CadastrosSimples() {
    // clientes must carry the alias c, since the shared conditions refer to it.
    QSqlQuery q = executa(QStringLiteral("SELECT c.cli_001 FROM clientes c WHERE c.emp_001 = ? AND ") + kCadastroSimples +
                              QStringLiteral(" ORDER BY c.cli_001"),
                          {empresa()});
    QList<int> ids;
    while (q.next()) ids.append(q.value(0).toInt());
    return ids;
}

// Returns how many were deleted, which may be fewer than the total told to progresso. Unlike
// Exclui, it does not catch a foreign key refusal: that error ends the run and nothing stays
// deleted.
int TCadastroCliente::LimpaCadastrosSimples(const std::function<void(int posicao, int total)>& progresso) {
    const int emp = empresa();
    QSqlDatabase db = MainDatabase();
    TTransacao transacao(db);
    // Read whole before the first delete, so progresso gets a fixed total.
    const QList<int> ids = CadastrosSimples();
    int excluidos = 0;
    for (int i = 0; i < ids.size(); ++i) {
        if (progresso) progresso(i + 1, int(ids.size()));
        // Asked again as it is deleted: one another station gave a sale or a credit meanwhile stays.
        excluidos += ExecutaSql(QStringLiteral("DELETE FROM clientes c WHERE c.cli_001 = ? AND c.emp_001 = ? AND ") +
                                    kCadastroSimples,
                                {ids[i], emp}, db)
                         .numRowsAffected();
    }
    transacao.Commit();
    return excluidos;
}

}  // namespace zunfo::registry

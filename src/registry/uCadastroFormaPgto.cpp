/*
 * Supplies what an editor of payment methods needs: the code lists it offers, the starting values
 * of a new method and the checks on an edited one. The fixed lists are built on first use and then
 * shared by reference, while the integration codes are read from the database on every call. Novo
 * fills a map keyed by column name and Valida reads a map of the same shape, so the two must agree
 * on the keys. Nothing is written to the database here.
 */
#include "registry/uCadastroFormaPgto.h"

#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::registry {

namespace {
// Numbers the texts from 1 in the order given, so the position of a text is its code. A new entry
// belongs at the end: one put in the middle would shift the codes after it, and rows already
// stored would then show another text.
std::vector<TCodigoLista> numerados(std::initializer_list<const char*> textos) {
    std::vector<TCodigoLista> r;
    int i = 1;
    for (const char* t : textos) r.emplace_back(i++, QString::fromUtf8(t));
    return r;
}
}  // namespace

const std::vector<TCodigoLista>& TCadastroFormaPgto::Bandeiras() {
    static const std::vector<TCodigoLista> b = {
        {QStringLiteral("M"), QStringLiteral("Master Card")}, {QStringLiteral("V"), QStringLiteral("Visa")},
        {QStringLiteral("A"), QStringLiteral("American Express")}, {QStringLiteral("E"), QStringLiteral("Elo")},
        {QStringLiteral("H"), QStringLiteral("Hipercard")}, {QStringLiteral("D"), QStringLiteral("Diners")},
        {QStringLiteral("O"), QStringLiteral("Outro")}};
    return b;
}

const std::vector<TCodigoLista>& TCadastroFormaPgto::CodigosSAT() {
    static const auto c = numerados({"Dinheiro", "Cheque", "Cartao de Crédito", "Cartao de Débito", "Crédito Loja",
                                     "Vale Alimentação", "Vale Refeição", "Vale Presente", "Vale Combustivel", "Outros"});
    return c;
}

const std::vector<TCodigoLista>& TCadastroFormaPgto::CodigosNFCe() {
    static const auto c = numerados(
        {"Dinheiro", "Cheque", "Cartao de Crédito", "Cartao de Débito", "Crédito Loja (Crediário)", "Vale Alimentação",
         "Vale Refeição", "Vale Presente", "Vale Combustivel", "Outros", "Boleto Bancário", "Depósito Bancário",
         "Pagamento Instantâneo (PIX) - Dinâmico", "Transferência Bancária, Carteira Digital",
         "Programa de fidelidade, Cashback, Crédito Virtual", "Pagamento Instantâneo (PIX) - Estático",
         "Crédito Em Loja"});
    return c;
}

const std::vector<TCodigoLista>& TCadastroFormaPgto::IndicesTEF() {
    // "Carteira Digital" is third and so gets 3. Codes start at 1, which lets Valida take anything
    // below 1 as no choice made.
    static const auto c = numerados({"Cartão de Débito", "Cartão de Crédito", "Carteira Digital", "Voucher", "Dinheiro"});
    return c;
}

std::vector<TCodigoLista> TCadastroFormaPgto::CodigosIntegracao(const QString& tipo) {
    // The first entry carries a null code and stands outside the ORDER BY, so it stays on top
    // whatever the descriptions are.
    std::vector<TCodigoLista> r = {{QString(), QStringLiteral("NENHUMA")}};
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("SELECT codigo, descricao FROM integracao_forma_pagamento WHERE tipo = ? "
                             "ORDER BY descricao"));
    q.addBindValue(tipo);
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    while (q.next()) r.emplace_back(q.value(0).toString(), q.value(1).toString());
    return r;
}

QVariantMap TCadastroFormaPgto::Novo() {
    QVariantMap v;
    v.insert(QStringLiteral("dat_001_1"), Clock::Now());
    v.insert(QStringLiteral("sit_001"), 4);
    v.insert(QStringLiteral("usu_001_1"), DadosSessao().iUsuario);
    v.insert(QStringLiteral("emp_001"), DadosSessao().iEmp);
    for (const char* c : {"b_fiado", "b_devolucao", "vale_credito"}) v.insert(QString::fromLatin1(c), false);
    v.insert(QStringLiteral("bandeira_cartao"), QStringLiteral("O"));
    v.insert(QStringLiteral("taxa_cartao"), 0.0);
    // These flags are the integers 0 and 1, unlike the booleans above; Valida compares "tef" with
    // 1.
    for (const char* c : {"tef", "tef_smart", "gera_fiscal", "pix_anotaai", "nupay_anotaai", "credit_anotaai"})
        v.insert(QString::fromLatin1(c), 0);
    // Below the first terminal code, so turning on "tef" without choosing an index is refused by
    // Valida.
    v.insert(QStringLiteral("indice_tef"), -1);
    return v;
}

std::optional<TRecusa> TCadastroFormaPgto::Valida(const QVariantMap& v) {
    // Novo sets no "id_conta". A missing key gives an invalid QVariant, which counts as null, so
    // b_fiado is refused until an account above 0 is chosen.
    const QVariant conta = v.value(QStringLiteral("id_conta"));
    if (v.value(QStringLiteral("b_fiado")).toBool() && (conta.isNull() || conta.toInt() <= 0))
        return TRecusa{QStringLiteral("Informe o tipo de conta para Fiado!"), QStringLiteral("ATENÇÃO"),
                       QStringLiteral("id_conta"), false};
    const QVariant indice = v.value(QStringLiteral("indice_tef"));
    if (v.value(QStringLiteral("tef")).toInt() == 1 && (indice.isNull() || indice.toInt() < 1))
        return TRecusa{QString::fromUtf8("Formas de Pagamento configuradas com \"Usa no TEF\" precisam ter o campo "
                                         "\"Índice no TEF\" preenchido!"),
                       QStringLiteral("ATENÇÃO"), QStringLiteral("indice_tef"), false};
    return std::nullopt;
}

}  // namespace zunfo::registry

/*
 * Holds the fixed facts about the five marketplace platforms and answers which interface
 * operations a platform carries out, refuses or ignores. An operation's slot number minus
 * PrimeiroSlot selects a row of kSuporte and coluna selects the letter in it; the same index
 * selects the name in NomeOperacao. For a refused operation TextoNaoImplementado supplies the
 * message, from a specific entry if there is one and otherwise from the platform's row in dados.
 * The tables are matched by position, so a new operation or platform has to be added consistently
 * in all of them. Nothing here changes after it is built.
 */
#include "marketplace/uIntegracaoPlataformas.h"

#include <QHash>
#include <array>

namespace zunfo {

using Integracao::Interfaces::PrimeiroSlot;
using Integracao::Interfaces::QuantidadeOperacoes;
using Integracao::Interfaces::TOperacaoIntegracao;

namespace {

// One row per slot, from 3 to 42; the columns are iFood, Anota AI, Delivery Much, Tavlio,
// WaBiz: S carried out, N refused with the platform's text, V returns at once.
constexpr std::array<const char*, QuantidadeOperacoes> kSuporte = {
    "SSSSS",  // 3 doLeCredenciaisAcesso
    "SNSNS",  // 4 doGeraToken
    "SNNNN",  // 5 doAtualizaToken
    "SNSNS",  // 6 doTokenExpired
    "SNSNS",  // 7 doParseJSONToken
    "SNSNS",  // 8 doToken
    "SNSNS",  // 9 doLeDataHoraUltimoToken
    "SSSSS",  // 10 doIniciaMonitoramento
    "SSNNN",  // 11 doCapturaPollingPedidosR4D
    "NSSSS",  // 12 doCapturaPollingPedidosR4D(var aResponse)
    "SSNNN",  // 13 doParseJSONPollingPedidos
    "SNNNN",  // 14 doMontaJSONPollingPedidos
    "SNNNN",  // 15 doProcessaDeliverysPollingPedidos
    "SNNNN",  // 16 doConfirmaPedidoPolling
    "NNNNN",  // 17 doCapturaDetalhesDelivery
    "SSSSS",  // 18 doParseJSONPedido
    "SSSSS",  // 19 doProcessaDelivery
    "SSSSS",  // 20 doProcessaLoopAceiteOuRejeicaoIntegracao
    "SSSSS",  // 21 doProcessaLoopDeliveryPronto
    "SSSSS",  // 22 doConfirmaDeliveryLojaR4D
    "VNSSN",  // 23 doConfirmaDeliveryIntegracaoR4D
    "NNSSS",  // 24 doRejeitaDeliveryR4D
    "SNNSS",  // 25 doMarcaDeliverySaiuEntregaR4D
    "VNNSS",  // 26 doMarcaDeliveryEntregueR4D
    "SSSSS",  // 27 doMarcaDeliveryProntoR4D
    "SNSSN",  // 28 doCaptudaDadosEstabelecimento
    "NNSSN",  // 29 doAlteraStatusLoja
    "NNSSN",  // 30 doAlterarTempoMedioPedido
    "SNSSN",  // 31 doLojaOnlinePlataforma
    "SNNNN",  // 32 doAdicionaPausaProgramada
    "SNNNN",  // 33 doRemovePausaProgramada
    "NNNNN",  // 34 doAlteraStatusProduto
    "NNNNN",  // 35 doCapturaProdutosPausados
    "SSSSS",  // 36 doEnviaRequestR4D
    "SSSSS",  // 37 doTrataHTTPCode
    "SSSSS",  // 38 doSetEventoLog
    "SSSSS",  // 39 doEnviaLog
    "SSSSS",  // 40 doValidaJson
    "NNSNN",  // 41 doSetEmpresa
    "NNSNN",  // 42 doAtualizaDadosPedido
};

// Maps a platform to its letter position in the kSuporte rows. The numbers follow the column order
// stated above the table, not the row order of dados, so moving a column means changing this
// switch too. A sixth platform needs a sixth letter in all rows as well as a case here.
int coluna(TPlataformaIntegracao p) {
    switch (p) {
    case TPlataformaIntegracao::piIfood: return 0;
    case TPlataformaIntegracao::piAnotaAi: return 1;
    case TPlataformaIntegracao::piDeliveryMuch: return 2;
    case TPlataformaIntegracao::piTavlio: return 3;
    case TPlataformaIntegracao::piWabiz: return 4;
    }
    // Reached only by a value outside the listed platforms; it keeps the index inside the
    // five-letter rows.
    return 0;
}

// Messages specific to one Tavlio operation, keyed by the slot number as int, so lookups must use
// the same cast. Not every refused operation has an entry: doAdicionaPausaProgramada, slot 32, is
// N for Tavlio but absent here and gets the platform's general text.
const QHash<int, QString>& textosTavlio() {
    using O = TOperacaoIntegracao;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. C++ guarantees that this initialization happens once even if threads arrive together.
    static const QHash<int, QString> t = {
        {int(O::doGeraToken), QStringLiteral("[MÉTODO GERAR TOKEN NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
        {int(O::doAtualizaToken), QStringLiteral("[MÉTODO ATUALIZA TOKEN NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM Tavlio]")},
        {int(O::doTokenExpired), QStringLiteral("[MÉTODO DOTOKEN EXPIRADO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
        {int(O::doParseJSONToken), QStringLiteral("[MÉTODO PARSE JSON TOKEN NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
        {int(O::doToken), QStringLiteral("[MÉTODO DOTOKEN NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
        {int(O::doLeDataHoraUltimoToken),
         QStringLiteral("[MÉTODO LER DATA/HORA TOKEN NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
        {int(O::doParseJSONPollingPedidos),
         QStringLiteral("[MÉTODO PARSE JSON POOLING NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
        {int(O::doMontaJSONPollingPedidos),
         QStringLiteral("[MÉTODO MONTA JSON POOLING NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
        {int(O::doConfirmaPedidoPolling),
         QStringLiteral("[MÉTODO CONFIRMA POOLING DE PEDIDOS NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
        {int(O::doCapturaDetalhesDelivery),
         QStringLiteral("[MÉTODO CAPTURA DETALHES DO DELIVERY NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
        {int(O::doAlteraStatusProduto),
         QStringLiteral("[MÉTODO ALTERA STATUS PRODUTO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
        {int(O::doCapturaProdutosPausados),
         QStringLiteral("[MÉTODO CAPTURA PRODUTOS PAUSADOS NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
        {int(O::doSetEmpresa), QStringLiteral("[MÉTODO SET EMPRESA NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
        {int(O::doAtualizaDadosPedido),
         QStringLiteral("[MÉTODO ATUALIZA DADOS DO PEDIDO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]")},
    };
    return t;
}

// One row per platform, filled by field position. Several neighbouring fields are strings, so two
// swapped values would still compile. The size is fixed at 5 and must grow with a new platform.
// The Tavlio row comes first, which also makes it the row Dados falls back to.
const std::array<TDadosPlataforma, 5>& dados() {
    static const std::array<TDadosPlataforma, 5> d = {{
        {TPlataformaIntegracao::piTavlio, QStringLiteral("TAVLIO"), QStringLiteral("Tavlio"),
         QStringLiteral("[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]"), QStringLiteral("polling"), false,
         QString(), QString()},
        {TPlataformaIntegracao::piIfood, QStringLiteral("IFOOD"), QStringLiteral("iFood"),
         QStringLiteral("[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM IFOOD]"), QStringLiteral("polling"), true,
         QStringLiteral("merchant-api.ifood.com.br"), QStringLiteral("merchant-api.ifood.com.br")},
        {TPlataformaIntegracao::piDeliveryMuch, QStringLiteral("DELIVERYMUCH"), QStringLiteral("Delivery Much"),
         QStringLiteral("[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM DELIVERY MUCH]"), QStringLiteral("polling"), false,
         QString(), QString()},
        {TPlataformaIntegracao::piAnotaAi, QStringLiteral("ANOTAAI"), QStringLiteral("Anota AI"),
         QStringLiteral("[MÉTODO NÃO IMPLEMENTADO PARA O ANOTA AI]"), QStringLiteral("polling"), true, QString(),
         QString()},
        {TPlataformaIntegracao::piWabiz, QStringLiteral("WABIZ"), QStringLiteral("WaBiz"),
         QStringLiteral("[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM WABIZ]"), QStringLiteral("pending"), false,
         QString(), QString()},
    }};
    return d;
}

}  // namespace

QString Integracao::Interfaces::NomeOperacao(TOperacaoIntegracao aOperacao) {
    // The order must be that of the slots, the same as in kSuporte. Too few names would still
    // compile and leave null pointers at the end, so an insertion in the middle has to be made at
    // the matching place in both tables.
    static const char* const nomes[QuantidadeOperacoes] = {
        "doLeCredenciaisAcesso", "doGeraToken", "doAtualizaToken", "doTokenExpired", "doParseJSONToken", "doToken",
        "doLeDataHoraUltimoToken", "doIniciaMonitoramento", "doCapturaPollingPedidosR4D", "doCapturaPollingPedidosR4D",
        "doParseJSONPollingPedidos", "doMontaJSONPollingPedidos", "doProcessaDeliverysPollingPedidos",
        "doConfirmaPedidoPolling", "doCapturaDetalhesDelivery", "doParseJSONPedido", "doProcessaDelivery",
        "doProcessaLoopAceiteOuRejeicaoIntegracao", "doProcessaLoopDeliveryPronto", "doConfirmaDeliveryLojaR4D",
        "doConfirmaDeliveryIntegracaoR4D", "doRejeitaDeliveryR4D", "doMarcaDeliverySaiuEntregaR4D",
        "doMarcaDeliveryEntregueR4D", "doMarcaDeliveryProntoR4D", "doCaptudaDadosEstabelecimento", "doAlteraStatusLoja",
        "doAlterarTempoMedioPedido", "doLojaOnlinePlataforma", "doAdicionaPausaProgramada", "doRemovePausaProgramada",
        "doAlteraStatusProduto", "doCapturaProdutosPausados", "doEnviaRequestR4D", "doTrataHTTPCode", "doSetEventoLog",
        "doEnviaLog", "doValidaJson", "doSetEmpresa", "doAtualizaDadosPedido"};
    // With the first slot at 3, doGeraToken in slot 4 gives index 1. Slots 11 and 12 are two
    // overloads and yield the same name, so a name alone does not identify the slot. A number
    // outside the table yields an empty string.
    const int i = int(aOperacao) - PrimeiroSlot;
    return i >= 0 && i < QuantidadeOperacoes ? QString::fromLatin1(nomes[i]) : QString();
}

// Linear search over five rows; the reference points into the static table and can be kept by the
// caller.
const TDadosPlataforma& TPlataformas::Dados(TPlataformaIntegracao aPlataforma) {
    for (const TDadosPlataforma& d : dados())
        if (d.Plataforma == aPlataforma) return d;
    // A platform without a row gets the first one, so the function can return a reference in all
    // cases and callers receive no sign that nothing matched.
    return dados().front();
}

// Outer spaces and letter case are ignored, so " ifood " finds iFood, but spaces inside the name
// count. Unknown text gives nullopt, which the caller must check before using the value.
std::optional<TPlataformaIntegracao> TPlataformas::PorNome(const QString& aNome) {
    const QString nome = aNome.trimmed();
    for (const TDadosPlataforma& d : dados())
        if (d.Nome.compare(nome, Qt::CaseInsensitive) == 0) return d.Plataforma;
    return std::nullopt;
}

// Same sequence as the kSuporte columns, though Suporte does not depend on it because it goes
// through coluna. A new platform has to be listed here by hand, as the list is not derived from
// dados.
const QList<TPlataformaIntegracao>& TPlataformas::Todas() {
    static const QList<TPlataformaIntegracao> todas = {TPlataformaIntegracao::piIfood, TPlataformaIntegracao::piAnotaAi,
                                                       TPlataformaIntegracao::piDeliveryMuch,
                                                       TPlataformaIntegracao::piTavlio, TPlataformaIntegracao::piWabiz};
    return todas;
}

// Example: doAlteraStatusLoja is slot 29, so the index is 26 and the row is "NNSSN". Tavlio is
// column 3 and reads S, giving Sim; iFood is column 0 and reads N, giving Nao. For
// doConfirmaDeliveryIntegracaoR4D iFood reads V, which gives Vazio: neither carried out nor
// refused.
TSuporteOperacao TPlataformas::Suporte(TPlataformaIntegracao aPlataforma, TOperacaoIntegracao aOperacao) {
    const int i = int(aOperacao) - PrimeiroSlot;
    // The range check must come before the table access. An operation number outside the table is
    // treated as refused.
    if (i < 0 || i >= QuantidadeOperacoes) return TSuporteOperacao::Nao;
    switch (kSuporte[size_t(i)][coluna(aPlataforma)]) {
    case 'S': return TSuporteOperacao::Sim;
    case 'V': return TSuporteOperacao::Vazio;
    // Covers N and any other letter, so a mistyped entry counts as refused rather than supported.
    default: return TSuporteOperacao::Nao;
    }
}

// Goes from the most specific text to the most general: the Tavlio entry for the operation, the
// separate iFood text for doRejeitaDeliveryR4D, then the platform's own text. It does not consult
// Suporte, so it returns a text even for an operation the platform carries out; callers decide
// first whether it is refused.
QString TPlataformas::TextoNaoImplementado(TPlataformaIntegracao aPlataforma, TOperacaoIntegracao aOperacao) {
    if (aPlataforma == TPlataformaIntegracao::piTavlio) {
        const auto it = textosTavlio().constFind(int(aOperacao));
        // Both calls return the same static hash, which is what makes comparing this iterator with
        // its end valid.
        if (it != textosTavlio().constEnd()) return it.value();
    }
    if (aPlataforma == TPlataformaIntegracao::piIfood && aOperacao == TOperacaoIntegracao::doRejeitaDeliveryR4D)
        return QStringLiteral("[MÉTODO NÃO IMPLEMENTADO PARA IFOOD]");
    return Dados(aPlataforma).TextoNaoImplementado;
}

}  // namespace zunfo

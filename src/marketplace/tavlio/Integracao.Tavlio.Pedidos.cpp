// The order side of the Tavlio connector: the open orders of the store, the status edits and
// their loops, the cycle, and the reading of the reply into the order model.
#include "marketplace/tavlio/Integracao.Tavlio.h"

#include "core/Helper.System.h"
#include "core/uArredondamento.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/Helper.StrIntegracao.h"
#include "marketplace/tavlio/Beans.Pedido.Tavlio.h"
#include "marketplace/uLeituraPedidos.h"

#include <QTimeZone>

#include <cmath>

namespace zunfo::Integracao::Tavlio {
namespace {

using namespace Beans::Pedido::Tavlio;
using Campos::TItensPacote;
using Campos::TItensPedido;
using Campos::TPagamento;
using Campos::TPedido;
using H = THelperStrIntegracao;
using Helper::System::THelperSystem;
using Interfaces::iIntegracao;
using Interfaces::TRESTRequestMethod;

const QString kCRLF = QStringLiteral("\r\n");
const QString kTavlio = QStringLiteral("TAVLIO");
// Put before a name or description when the received one is replaced by a default: the payment
// form, the default product, or a part whose internal code is "0".
const QString kMarca = QString::fromLatin1(TIntegracaoCRUD::kMarcaNaoEncontrado);

double um(double q) { return Leitura::QuantidadeOuUm(q); }
QString inteiroDe(double v) { return Leitura::ParteInteira(v); }
double trunc2(double v) { return THelperSystem::doTruncaValores(v, 2); }
// A blank code still shows in the text, as "(N/C)"; any other code is wrapped as received, so "12"
// gives "(12)".
QString semCodigo(const QString& c) { return c.trimmed().isEmpty() ? QStringLiteral("(N/C)") : QLatin1Char('(') + c + QLatin1Char(')'); }

// The words of the platform's order status, in the order an order goes through them.
int etapa(const QString& aStatus) {
    // The position in this list is the rank that doLoopRelatorio compares, so a new word must go
    // in at its place in the order's life, not at the end.
    static const QStringList ordem{QStringLiteral("INTEGRADO"), QStringLiteral("ACEITO"), QStringLiteral("PRONTO"),
                                   QStringLiteral("SAIU PARA ENTREGA"), QStringLiteral("FINALIZADO")};
    // INTEGRADO is 0, SAIU PARA ENTREGA is 3, and a word outside the list, RECUSADO or empty
    // included, is -1. Callers rely on that -1: doParseJSONPedido tests for a negative rank to
    // find new orders.
    return int(ordem.indexOf(aStatus.trimmed().toUpper()));
}

// FINALIZADO is both the last rank of etapa and closed; RECUSADO is closed but has no rank, which
// is why callers have to ask both functions.
bool encerrado(const QString& aStatus) {
    const QString s = aStatus.trimmed().toUpper();
    return s == QLatin1String("FINALIZADO") || s == QLatin1String("RECUSADO");
}

QString corpoEdicao(const QString& aHash, const QString& aStatus, const QString* aMotivo, const QString& aPedido) {
    JsonMapa::Json j = JsonMapa::Json::object();
    j["hash_restaurante"] = aHash.toStdString();
    j["status"] = aStatus.toStdString();
    // A null pointer leaves the field out of the body altogether, while an empty reason would
    // still be sent as an empty string.
    if (aMotivo) j["motivo"] = aMotivo->toStdString();
    j["pedido_id"] = aPedido.toStdString();
    return QString::fromStdString(j.dump());
}

// A held optional sub-line under a repeated unit's line.
std::unique_ptr<TItensPedido> renumerada(const TItensPedido& o, int aLinha) {
    // ItemOpcional holds the number of the parent line, so the copy must get the new line's
    // number; with the old one it would still point at the first unit.
    auto c = o.CopiaSemFilhos();
    c->ItemOpcional = aLinha;
    return c;
}

}  // namespace

// ---- status edits ----

int TIntegracaoTavlio::doEdita(const QString& aStatus, const QString& AReferencia, const QString* aMotivo, bool aPut,
                               const QString& aTextoSemHash) {
    // The credentials are read first because both the check below and the request body use
    // FHashRestaurante.
    doLeCredenciaisAcesso();
    if (FHashRestaurante.trimmed().isEmpty()) {
        doEnviaLog(aTextoSemHash + AReferencia);
        // Nothing was sent. -1 cannot be mistaken for an HTTP status, so callers that compare with
        // 200 take it as a failure.
        return -1;
    }
    QString resposta;
    // The caller gets the HTTP status back; the text of the reply is dropped here. PUT is used for
    // a refusal and POST for the other edits that pass through this method.
    return doEnviaRequestR4D(BASE_URL + QStringLiteral("/pedidos/edit"), aPut ? TRESTRequestMethod::rmPUT : TRESTRequestMethod::rmPOST,
                             {}, corpoEdicao(FHashRestaurante, aStatus, aMotivo, AReferencia), resposta);
}

namespace {
// Ends in "#" because doEdita appends the order reference straight after it.
const QString kSemHash = QStringLiteral("Credenciais do Tavlio não Encontradas #");
}

int TIntegracaoTavlio::doConfirmaDeliveryLojaR4D(const QString& AReferencia) {
    return doEdita(QStringLiteral("ACEITO"), AReferencia, nullptr, false,
                   QStringLiteral("Credenciais do Tavlio não Encontradas - Pedido #"));
}
int TIntegracaoTavlio::doConfirmaDeliveryIntegracaoR4D(const QString& AReferencia) {
    return doEdita(QStringLiteral("INTEGRADO"), AReferencia, nullptr, false, kSemHash);
}
int TIntegracaoTavlio::doMarcaDeliveryProntoR4D(const QString& AReferencia) {
    return doEdita(QStringLiteral("PRONTO"), AReferencia, nullptr, false, kSemHash);
}
int TIntegracaoTavlio::doMarcaDeliverySaiuEntregaR4D(const QString& AReferencia) {
    return doEdita(QStringLiteral("SAIU PARA ENTREGA"), AReferencia, nullptr, false, kSemHash);
}
int TIntegracaoTavlio::doMarcaDeliveryEntregueR4D(const QString& AReferencia) {
    return doEdita(QStringLiteral("FINALIZADO"), AReferencia, nullptr, false, kSemHash);
}
int TIntegracaoTavlio::doRejeitaDeliveryR4D(const QString& AReferencia, const QString& AMotivo) {
    // The platform takes the reason without accents.
    const QString motivo = THelperSystem::doRemoveAcento(AMotivo.trimmed());
    // The pointer refers to a local string, which is enough because doEdita reads it while
    // building the body, before it returns.
    return doEdita(QStringLiteral("RECUSADO"), AReferencia, &motivo, true, kSemHash);
}

// Closes an order by its number with a FINALIZADO edit sent as PUT, without going through doEdita.
// The status of the request is not handed back to the caller.
void TIntegracaoTavlio::doLimparPooling(int aPedido) {
    doLeCredenciaisAcesso();
    QString resposta;
    doEnviaRequestR4D(BASE_URL + QStringLiteral("/pedidos/edit"), TRESTRequestMethod::rmPUT, {},
                      corpoEdicao(FHashRestaurante, QStringLiteral("FINALIZADO"), nullptr, QString::number(aPedido)), resposta);
}

// ---- the report loops ----

bool TIntegracaoTavlio::statusNaPlataforma(const QString& aReferencia, QString& aStatus, bool& aAberto) {
    QString resposta;
    // False means the platform gave no usable answer, so nothing is known about the order and both
    // output arguments keep the values they came in with.
    if (doCapturaPollingPedidosR4D(resposta) != 200) return false;
    const TBeansTavlio b = LeJson<TBeansTavlio>(resposta);
    aAberto = false;
    for (const TPedidosDTO& p : b.Result) {
        // Compared as text because Referencia is itself built with QString::number from the same
        // id in leDocumento.
        if (QString::number(p.Id) != aReferencia) continue;
        aAberto = true;
        aStatus = p.Status.trimmed().toUpper();
    }
    // True with aAberto false is a real answer: the list was read and the order is not in it.
    // aStatus is then left as it was.
    return true;
}

void TIntegracaoTavlio::doLoopRelatorio(const QString& aTag, TLookupLoop aLookup, const QString& aLido, const QString& aEdicao,
                                        const QString& aNovo, const QString& aTextoSucesso, const QString& aTipo,
                                        const std::function<int(const QString&, const QString&)>& aEnvia) {
    // Only a refusal carries its reason.
    const char* motivo = aLido == QLatin1String("RECUSADO") ? "ven_027" : nullptr;
    // One pass of a report loop: aLookup finds the sales whose local status is aLido, aEnvia sends
    // the edit for one of them, and aNovo is the status meant for a sale once its edit is taken.
    // aEdicao is the platform's word, which can differ from aLido.
    ComTagIntegracao(aTag, [&] {
        doRespondeIntegracao(
            {{TRespostasIntegracao::Consulta(aLookup, kTavlio, aLido), TAlvoResposta::Venda, aLido, aEdicao, motivo, aNovo,
              aTextoSucesso, QStringLiteral("] Erro ao Atualizar Pedido ") + aTipo + QStringLiteral(" #"), {200},
              /*LogReferencia=*/true}},
            [&](const QString&, const TLinhaResposta& l) { return aEnvia(l.Referencia, l.Motivo); },
            // After a lost answer: the order's status among the open orders tells whether it was taken.
            [&](const QString&, const TLinhaResposta& l) {
                QString status;
                bool aberto = false;
                // Without a readable list there is no proof that the edit was taken, so it does
                // not count as done.
                if (!statusNaPlataforma(l.Referencia, status, aberto)) return std::optional<bool>(false);
                // A closed order may drop out of the open list, so its absence counts as taken. If
                // it is still listed, the status must match exactly: a refusal is not proved by
                // FINALIZADO.
                if (encerrado(aEdicao)) return std::optional<bool>(!aberto || status == aEdicao);
                // A later stage also proves the edit: for ACEITO (1), an order already at PRONTO
                // (2) counts as taken. An unknown status ranks -1 and never does. Here absence
                // proves nothing, since an order at these stages should still be open.
                return std::optional<bool>(aberto && etapa(status) >= etapa(aEdicao));
            },
            TJornalResposta::Verificado());
    });
}

// Both passes use the same lookup and are told apart by the local status, ACEITO or RECUSADO. The
// second is the one that hands the stored reason on to the platform.
iIntegracao& TIntegracaoTavlio::doProcessaLoopAceiteOuRejeicaoIntegracao() {
    doLoopRelatorio(QStringLiteral("[CONFIRMAR DELIVERYS] "), &TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado,
                    QStringLiteral("ACEITO"), QStringLiteral("ACEITO"), QStringLiteral("INTEGRADO ACEITO"),
                    QStringLiteral("[200] Confirmado Pedido #"), QStringLiteral("Aceito"),
                    [this](const QString& r, const QString&) { return doConfirmaDeliveryLojaR4D(r); });
    doLoopRelatorio(QStringLiteral("[REJEITAR DELIVERYS] "), &TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado,
                    QStringLiteral("RECUSADO"), QStringLiteral("RECUSADO"), QStringLiteral("INTEGRADO REJEITADO"),
                    QStringLiteral("[200] Rejeitado Pedido #"), QStringLiteral("Rejeitado"),
                    [this](const QString& r, const QString& m) { return doRejeitaDeliveryR4D(r, m); });
    return *this;
}

iIntegracao& TIntegracaoTavlio::doProcessaLoopDeliveryPronto() {
    doLoopRelatorio(QStringLiteral("[MARCAR DELIVERY PRONTO] "), &TIntegracaoCRUD::doCapturaDeliveryPronto,
                    QStringLiteral("PRONTO"), QStringLiteral("PRONTO"), QStringLiteral("INTEGRADO PRONTO"),
                    QStringLiteral("[200] Pedido Pronto #"), QStringLiteral("Pronto"),
                    [this](const QString& r, const QString&) { return doMarcaDeliveryProntoR4D(r); });
    return *this;
}

// The status read and the status sent differ here: sales found as PRONTO by this lookup are sent
// as SAIU PARA ENTREGA. The check after a lost answer uses the sent word, so PRONTO (2) on the
// platform is not enough against rank 3.
iIntegracao& TIntegracaoTavlio::doProcessaLoopDeliverySaiuEntrega() {
    doLoopRelatorio(QStringLiteral("[MARCAR DELIVERY PRONTO] "), &TIntegracaoCRUD::doCapturaDeliveryProntoEntrega,
                    QStringLiteral("PRONTO"), QStringLiteral("SAIU PARA ENTREGA"), QStringLiteral("INTEGRADO PRONTO"),
                    QStringLiteral("[200] Pedido Saiu para Entrega #"), QStringLiteral("Saiu Entrega"),
                    [this](const QString& r, const QString&) { return doMarcaDeliverySaiuEntregaR4D(r); });
    return *this;
}

// FINALIZADO is a closing status, so after a lost answer an order that has left the open list
// counts as finished.
iIntegracao& TIntegracaoTavlio::doProcessaLoopDeliveryFinalizado() {
    doLoopRelatorio(QStringLiteral("[MARCAR DELIVERY FINALIZADO] "), &TIntegracaoCRUD::doCapturaDeliveryFinalizado,
                    QStringLiteral("FINALIZADO"), QStringLiteral("FINALIZADO"), QStringLiteral("INTEGRADO FINALIZADO"),
                    QStringLiteral("[200] Pedido Finalizado #"), QStringLiteral("Finalizado"),
                    [this](const QString& r, const QString&) { return doMarcaDeliveryEntregueR4D(r); });
    return *this;
}

// ---- the cycle ----

iIntegracao& TIntegracaoTavlio::doIniciaMonitoramento() {
    // Empties the order list however the method is left, by return or by exception.
    // doParseJSONPedido only appends to the list, so orders left over from one cycle would be
    // processed again in the next.
    struct TLibera {
        TIntegracaoTavlio& c;
        ~TLibera() { c.FListaPedidos.clear(); }
    } libera{*this};
    // Read here just to log the restriction; the filter itself is in doParseJSONPedido, which
    // reads the same setting again. 1 keeps pickup orders, 2 keeps delivery orders, and any other
    // value, such as the default 0, keeps both.
    const int tipo = THelperSystem::LeInteger(kTavlio, QStringLiteral("TIPO_PEDIDO"), 0);
    if (tipo == 1) doEnviaLog(QStringLiteral("[TAVLIO] Somente pedidos para RETIRADA"));
    else if (tipo == 2) doEnviaLog(QStringLiteral("[TAVLIO] Somente pedidos para ENTREGA"));
    return doCicloMonitoramento(
        [this] {
            // The four loops follow the order of the stages, so a sale is accepted before it is
            // marked ready. They run ahead of the fetch, so the open orders read next can already
            // show these edits.
            doProcessaLoopAceiteOuRejeicaoIntegracao();
            doProcessaLoopDeliveryPronto();
            doProcessaLoopDeliverySaiuEntrega();
            doProcessaLoopDeliveryFinalizado();
            QString resposta;
            if (doCapturaPollingPedidosR4D(resposta) == 200) {
                // Parsing fills FListaPedidos and m_novosNaPlataforma, and doProcessaDelivery
                // consumes both, so the two calls must stay in this order and work from the same
                // reply.
                doParseJSONPedido(resposta);
                doProcessaDelivery();
            } else {
                doEnviaLog(QStringLiteral("[200] Não existem Pedidos pendentes"));
            }
        },
        false);
}

// Sends FHashRestaurante as it stands. Unlike doEdita, this method does not read the credentials,
// so they must have been loaded before it is called.
int TIntegracaoTavlio::doCapturaPollingPedidosR4D(QString& aResponse) {
    JsonMapa::Json j = JsonMapa::Json::object();
    j["hash_restaurante"] = FHashRestaurante.toStdString();
    return doEnviaRequestR4D(BASE_URL + QStringLiteral("/pedidos/devolve-abertos"), TRESTRequestMethod::rmPOST, {},
                             QString::fromStdString(j.dump()), aResponse);
}

// A failed confirmation is logged and not raised. The sale is already stored, so when a later
// cycle still finds the order new on the platform, doProcessaDelivery comes back here through its
// already-integrated branch.
void TIntegracaoTavlio::confirmaIntegrado(const QString& aReferencia) {
    if (doConfirmaDeliveryIntegracaoR4D(aReferencia) == 200)
        doEnviaLog(QStringLiteral("Integração realizada com sucesso TAVLIO [ #") + aReferencia + QStringLiteral(" ]"));
    else
        doEnviaLog(QStringLiteral("Erro ao notificar pedido integrado TAVLIO [ #") + aReferencia + QStringLiteral(" ]"));
}

iIntegracao& TIntegracaoTavlio::doProcessaDelivery() {
    if (FListaPedidos.empty()) {
        doEnviaLog(QStringLiteral("[200] Não existem Pedidos pendentes"));
        return *this;
    }
    for (const auto& pedido : FListaPedidos) {
        try {
            // The list keeps ownership of the order; the crud object works on a plain pointer and
            // lives just for this turn of the loop.
            const auto crud = novoCrud(pedido.get());
            if (crud->IsReferenciaExiste()) {
                doEnviaLog(QStringLiteral("DELIVERY já integrado [ #") + pedido->Referencia + QStringLiteral(" ]"));
                // Stored before but still new on the platform (a stop between storing and
                // confirming): confirmed now, or Tavlio offers it for ever. Still one sale.
                if (m_novosNaPlataforma.contains(pedido->Referencia)) confirmaIntegrado(pedido->Referencia);
                // Leaves before the storing step, which is what keeps one reference from becoming
                // two sales.
                continue;
            }
            doEnviaLog(QStringLiteral("Processando DELIVERY [ #") + pedido->Referencia + QStringLiteral(" ]"));
            // Confirmed only once the order is stored. The other way round, a stop between the two
            // steps would leave an order the platform holds as integrated and the store never
            // received.
            if (crud->IsPedidoGravado()) confirmaIntegrado(pedido->Referencia);
        } catch (const EAbort&) {
            // An abort must end the whole run, so it is passed on before the general handler can
            // turn it into a logged error of one order.
            throw;
        } catch (const std::exception& e) {
            doEnviaLog(QStringLiteral("[ERRO AO PROCESSAR DELIVERY #") + pedido->Referencia + QStringLiteral("] ") + kCRLF +
                       QStringLiteral(" -> ") + TextoDaFalha(e));
        }
    }
    return *this;
}

// ---- reading ----

QString TIntegracaoTavlio::doTamanhoParaSigla(const QString& aTamanho) {
    // The comparison is exact, case included, and works on the platform's field names for the
    // prices by size.
    if (aTamanho == QLatin1String("valor_pequeno")) return QStringLiteral("P");
    if (aTamanho == QLatin1String("valor_medio")) return QStringLiteral("M");
    if (aTamanho == QLatin1String("valor_grande")) return QStringLiteral("G");
    if (aTamanho == QLatin1String("valor_gigante")) return QStringLiteral("GG");
    // The extra size is the one letter the rest of the program knows for it.
    if (aTamanho == QLatin1String("valor_extra")) return QStringLiteral("E");
    // An empty or unknown size falls back to medium instead of failing the item.
    return QStringLiteral("M");
}

void TIntegracaoTavlio::doAddObservacao(TItensPedido& aItem, const QString& aObservacao) {
    Leitura::AcrescentaLinha(aItem.Observacao, aObservacao);
}

int TIntegracaoTavlio::doQtdeProdutos(const std::vector<TSubitensDTO>& aGrupo) {
    int n = 0;
    for (const TSubitensDTO& s : aGrupo) n += H::IsProduto(s.Id_Produto_Externo) ? 1 : 0;
    return n;
}

bool TIntegracaoTavlio::IsTemplatePossuiProduto(const TItensDTO& aItem) {
    if (aItem.Subitens.empty()) return false;  // no flavour, no line
    for (const TSubitensDTO& s : aItem.Subitens)
        if (!H::IsProduto(s.Id_Produto_Externo)) return false;
    return true;
}

// Decides by the kind of code. A template passes on its form alone, since its flavours are checked
// separately, and so does an additional. Products and combos must exist in the catalogue, options
// must exist by id, and a code of no known kind is refused.
bool TIntegracaoTavlio::codigoValido(const QString& aCodigo) {
    const QString c = aCodigo.trimmed();
    if (c.isEmpty()) return false;
    if (H::IsTemplate(c)) return true;
    const QString digitos = H::SomenteNumeros(c);
    if (H::IsProduto(c) || H::IsCombo(c)) return doProdutoExiste(digitos, H::QtdeZeros());
    if (H::IsOpcional(c)) {
        bool ok = false;
        const int id = digitos.toInt(&ok);
        // The conversion fails when there are no digits or the number does not fit an int; the
        // lookup is then skipped, so a bad code is not searched for as id 0.
        return ok && doOpcionalExiste(id);
    }
    return H::IsAdicional(c);
}

// One bad code anywhere in the item, even in a single option, makes the whole item invalid. leItem
// then puts it on the default product rather than building a line with a piece missing.
bool TIntegracaoTavlio::IsItemValido(const TItensDTO& aItem) {
    const QString codigo = H::ToUpperTrim(aItem.Id_Produto_Externo);
    if (codigo.isEmpty()) return false;
    if (H::IsProduto(codigo) && !codigoValido(codigo)) return false;
    // Options and additionals exist only under another item, so one that arrives as the item
    // itself is not accepted.
    if (H::IsOpcional(codigo) || H::IsAdicional(codigo)) return false;
    for (const TSubitensDTO& s : aItem.Subitens)
        if (!codigoValido(H::ToUpperTrim(s.Id_Produto_Externo))) return false;
    for (const TOpcionaisDTO& o : aItem.Opcionais)
        if (!codigoValido(H::ToUpperTrim(o.Id_Opcional_Externo))) return false;
    for (const TEtapasDTO& e : aItem.Etapas)
        if (!codigoValido(H::ToUpperTrim(e.Id_Externo))) return false;
    // For a template the flavours become the sale lines, so there must be at least one and all
    // must be products. A product or combo has its own line and needs no such check.
    if (H::IsTemplate(codigo)) return IsTemplatePossuiProduto(aItem);
    return true;
}

iIntegracao& TIntegracaoTavlio::doParseJSONPedido(const QString& AJSON) {
    // The set describes this reply alone. FListaPedidos is not emptied here; that is left to the
    // guard in doIniciaMonitoramento.
    m_novosNaPlataforma.clear();
    doLimpaCatalogo();
    const JsonMapa::Json j = JsonMapa::Analisa(AJSON);
    const JsonMapa::Json* resultado = TUtilJson::Chave(j, QStringLiteral("Result"));
    // A reply without a "Result" array adds no order, and doProcessaDelivery then reports that
    // nothing is pending.
    if (!resultado || !resultado->is_array()) return *this;
    const int tipo = THelperSystem::LeInteger(kTavlio, QStringLiteral("TIPO_PEDIDO"), 0);
    for (const JsonMapa::Json& elemento : *resultado) {
        // Declared outside the try so that the handler can still name the order. Both stay empty
        // if the failure comes before the id is read.
        QString referencia, curta;
        try {
            if (!elemento.is_object()) throw EIntegracao(QStringLiteral("o pedido não é um objeto JSON"));
            TPedidosDTO d{};
            TPedidosDTO::Classe().Le(&d, elemento);
            // The structure starts zeroed, so a missing id shows up as 0. Without a number the
            // order could be neither found again nor confirmed.
            if (d.Id == 0) throw EIntegracao(QStringLiteral("o pedido não tem número (\"id\")"));
            referencia = QString::number(d.Id);
            curta = d.Hash;
            // Anything that is not exactly "ENTREGA", an empty type included, counts as pickup.
            // leDocumento applies the same test to RetiradaLocal, and the two must agree.
            const bool retirada = d.Tipo_Delivery != QLatin1String("ENTREGA");
            if (tipo == 1 && !retirada) {
                doEnviaLog(QStringLiteral("Pedido #") + referencia + QStringLiteral(", essa Unidade não aceita Pedidos para ENTREGA"));
                // The skipped order never enters the list, so it is neither stored nor confirmed
                // as integrated by this program.
                continue;
            }
            if (tipo == 2 && retirada) {
                doEnviaLog(QStringLiteral("Pedido #") + referencia + QStringLiteral(", essa Unidade não aceita Pedidos para RETIRADA"));
                continue;
            }
            auto pedido = TPedido::New();
            leDocumento(d, AJSON, *pedido);
            // New means that the status is neither on the ladder nor a closing one. Marked only
            // after leDocumento succeeds, so an unreadable order is not taken for one awaiting
            // confirmation.
            if (etapa(d.Status) < 0 && !encerrado(d.Status)) m_novosNaPlataforma.insert(referencia);
            FListaPedidos.push_back(std::move(pedido));
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // One order that cannot be read holds back no other.
            doRegistraPedidoIlegivel(referencia, curta, QString::fromStdString(elemento.dump()), TextoDaFalha(e));
        }
    }
    return *this;
}

void TIntegracaoTavlio::leDocumento(const TPedidosDTO& d, const QString& aJson, TPedido& p) {
    // This is the complete reply and not just this order's element, so orders that arrive together
    // carry the same text.
    p.Json = aJson;
    p.Referencia = QString::number(d.Id);
    p.ReferenciaCurta = d.Hash;
    p.TipoIntegracao = kTavlio;
    QDateTime quando = QDateTime::fromString(d.Data_Hora.trimmed(), Qt::ISODateWithMs);
    if (!quando.isValid()) quando = QDateTime::fromString(d.Data_Hora.trimmed(), Qt::ISODate);
    // A time with an offset is moved to the local zone: 15:00Z becomes 12:00 at UTC-3. One without
    // an offset is already taken as local. An unreadable date gives a null value and does not
    // reject the order.
    p.DataHoraPedido = quando.isValid() ? quando.toLocalTime() : QDateTime();
    p.SetObservacao(d.Observacao);
    p.RetiradaLocal = d.Tipo_Delivery != QLatin1String("ENTREGA");
    p.Tipo = d.Tipo_Delivery;
    p.SubTotal = d.Valor_Produtos;
    p.TaxaEntrega = d.Taxa_Entrega;
    p.Total = d.Valor_Total;
    p.Troco = d.Valor_Troco;
    // Fixed for any order read here; the platform's own status serves just to fill
    // m_novosNaPlataforma.
    p.Status = QStringLiteral("PLACED");

    auto cliente = Campos::TCliente::New();
    if (!d.Cpf_Cnpj_Nota.isEmpty()) cliente->CPF = THelperSystem::doLimparString(d.Cpf_Cnpj_Nota);
    const TClienteDTO& c = d.Cliente;
    // The customer record is used only if it has a name. Otherwise the whole customer comes from
    // the order's own fields, so the two sources are never mixed within one address.
    if (!c.Nome.trimmed().isEmpty()) {
        cliente->IdDelivery = QString::number(c.Cliente_Id);
        cliente->Nome = H::ToUpperTrim(c.Nome);
        cliente->Fone1 = THelperSystem::doLimparString(c.Fone);
        cliente->CEP = THelperSystem::doLimparString(c.Cep);
        cliente->Rua = H::ToUpperTrim(c.Rua);
        cliente->Numero = c.Numero;
        cliente->Bairro = H::ToUpperTrim(c.Bairro);
        cliente->Complemento = H::ToUpperTrim(c.Complemento);
        cliente->Cidade = H::ToUpperTrim(c.Cidade);
        cliente->UF = H::ToUpperTrim(c.Uf);
        cliente->PontoReferencia = H::ToUpperTrim(c.Ponto_Referencia);
    } else {
        // The order's own fields bring no customer id, and "0" stands for that.
        cliente->IdDelivery = QStringLiteral("0");
        cliente->Nome = H::ToUpperTrim(d.Nome);
        cliente->Fone1 = THelperSystem::doLimparString(d.Telefone);
        cliente->CEP = THelperSystem::doLimparString(d.Cep);
        cliente->Rua = H::ToUpperTrim(d.Logradouro);
        cliente->Numero = d.Numero;
        cliente->Bairro = H::ToUpperTrim(d.Bairro);
        cliente->Complemento = H::ToUpperTrim(d.Complemento);
        cliente->Cidade = H::ToUpperTrim(d.Cidade);
        cliente->UF = H::ToUpperTrim(d.Uf);
    }
    p.Cliente = std::move(cliente);

    // Without a positive value the discount, the coupon code and the benefit text all keep their
    // initial state.
    if (d.Cupom_Desconto.Valor > 0) {
        p.ValorDesconto = d.Cupom_Desconto.Valor;
        p.CupomDesconto = d.Cupom_Desconto.Cupom;
        p.SetDescricaoBeneficio(QStringLiteral("** CUPOM ESTAB. R$ ") + FormataValor(d.Cupom_Desconto.Valor));
    }

    const auto crud = novoCrud(&p);
    auto pagamento = TPagamento::New();
    pagamento->Nome = d.Pagamento.Descricao;
    pagamento->IdInterno = d.Pagamento.Id_Externo_Forma;
    pagamento->Codigo = QString::number(d.Pagamento.Id_Externo_Forma);
    pagamento->Valor = d.Pagamento.Valor;
    pagamento->PrePagamento = false;
    if (p.Troco > 0) pagamento->ValorPago = p.Troco;
    // A form of payment the store does not have is not an error: the order goes on with the
    // default form, and the marked name still shows what was received.
    if (crud->IsFormaPagamentoNaoExiste(pagamento->Codigo, true)) {
        pagamento->FormaPadrao = true;
        pagamento->Nome = kMarca + pagamento->Nome;
    }
    p.ListaPagamentos.push_back(std::move(pagamento));

    // Both counters are passed by reference and run on across all the items, so line numbers and
    // fraction groups do not repeat within one order.
    int linha = 0, fracao = 0;
    for (const TItensDTO& item : d.Itens) leItem(item, p, *crud, linha, fracao);
}

void TIntegracaoTavlio::leItem(const TItensDTO& aItem, TPedido& p, TIntegracaoCRUD& aCrud, int& H_, int& I) {
    const QString codigo = H::ToUpperTrim(aItem.Id_Produto_Externo);
    const double qty = aItem.Quantidade;
    // The divisions of the shares by the quantity never divide by 0.
    const double q = um(qty);
    // Builds a part for an option that has no sub-line of its own. The text shows the total for
    // the item, so an option of 2 on an item of 3 reads "6x", while Quantidade carries the figure
    // the caller passes.
    const auto parteOpcional = [&](const TOpcionaisDTO& o, int aLinha, double aQuantidade, double aValor) {
        auto pt = TItensPacote::New();
        pt->ItemPai = aLinha;
        pt->CodigoInterno = QStringLiteral("0");
        pt->CodigoRecebido = o.Id_Opcional_Externo;
        pt->Quantidade = aQuantidade;
        pt->Descricao = kMarca + inteiroDe(o.Quantidade * qty) + QStringLiteral("x ") + H::ToUpperTrim(o.Id_Opcional_Externo) +
                        QLatin1Char(' ') + H::ToUpperTrim(o.Descricao);
        pt->Tipo = QStringLiteral("A");
        pt->Ordem = o.Ordem;
        pt->ValorTotal = aValor;
        return pt;
    };
    // Builds the sub-line of a recognised option. Unlike a part, it keeps the digits of the code
    // as its internal code; aLinha ties it to the parent line.
    const auto subLinha = [&](const TOpcionaisDTO& o, int aLinha, double aQuantidade, double aValor) {
        auto s = TItensPedido::New();
        s->CodigoInterno = H::SomenteNumeros(o.Id_Opcional_Externo);
        s->CodigoRecebido = o.Id_Opcional_Externo;
        s->Descricao = H::ToUpperTrim(o.Descricao);
        s->ValorTotal = aValor;
        s->ItemOpcional = aLinha;
        s->Ordem = o.Ordem;
        s->Quantidade = aQuantidade;
        return s;
    };

    // A valid code of no kind that builds a line goes on the default product as well.
    if (!IsItemValido(aItem) || !(H::IsTemplate(codigo) || H::IsProduto(codigo) || H::IsCombo(codigo))) {
        // The default product keeps what was ordered as text, so nothing is lost.
        auto item = TItensPedido::New();
        item->ItemOpcional = ++H_;
        item->Quantidade = qty;
        item->ValorUnitario = aItem.Valor_Unitario;
        item->ValorTotal = aItem.Valor_Total;
        item->Observacao = H::ToUpperTrim(aItem.Observacao);
        item->IdPromocao = aItem.Promocao_Id;
        // Here the size comes from the item's size field. The template lines further down take it
        // from the template code instead.
        item->Tamanho = doTamanhoParaSigla(aItem.Tamanho);
        item->ProdutoPadrao = true;
        item->CodigoInterno = QString::fromLatin1(TIntegracaoCRUD::kCodigoProdutoPadrao);
        item->CodigoRecebido = aItem.Id_Produto_Externo;
        item->DescricaoRecebida = aItem.Descricao;
        // When the template code carries a size, its description is added to the text, because the
        // default product says nothing about it.
        if (H::IsTemplate(codigo) && H::IsPossuiTamanho(codigo))
            item->Descricao = kMarca + QLatin1Char('(') + codigo + QStringLiteral(") ") + H::ToUpperTrim(aItem.Descricao) +
                              QStringLiteral(" (") + aCrud.doCapturaDescricaoTamanho(H::ToTamanho(codigo)) + QLatin1Char(')');
        else
            item->Descricao = kMarca + codigo + QLatin1Char(' ') + H::ToUpperTrim(aItem.Descricao);
        // The share of each flavour, written in front of its name: two flavours give "1/2 ". With
        // no flavours or more than four, no prefix is written.
        const int n = int(aItem.Subitens.size());
        const QString fracao = n == 1 ? QStringLiteral("1x ") : n == 2 ? QStringLiteral("1/2 ") : n == 3 ? QStringLiteral("1/3 ")
                               : n == 4 ? QStringLiteral("1/4 ") : QString();
        // Works on item by reference, so its calls must all come before item is moved into the
        // order's list.
        const auto parte = [&](const QString& c, const QString& texto, double quantidade, int ordem, double valor) {
            auto pt = TItensPacote::New();
            pt->ItemPai = item->ItemOpcional;
            pt->CodigoInterno = QStringLiteral("0");
            pt->CodigoRecebido = c;
            pt->Tipo = QStringLiteral("A");
            pt->Descricao = kMarca + semCodigo(c) + QLatin1Char(' ') + texto;
            pt->Quantidade = um(quantidade);
            pt->Ordem = ordem;
            pt->ValorTotal = valor;
            item->ListaSubItensPacote.push_back(std::move(pt));
        };
        for (const TSubitensDTO& s : aItem.Subitens)
            parte(H::ToUpperTrim(s.Id_Produto_Externo), fracao + H::ToUpperTrim(s.Descricao), s.Quantidade, 0, s.Valor_Total);
        for (const TOpcionaisDTO& o : aItem.Opcionais)
            parte(H::ToUpperTrim(o.Id_Opcional_Externo),
                  inteiroDe(o.Quantidade * qty) + QStringLiteral("x ") + H::ToUpperTrim(o.Descricao), o.Quantidade, o.Ordem,
                  o.Valor_Total);
        for (const TEtapasDTO& e : aItem.Etapas)
            parte(H::ToUpperTrim(e.Id_Externo), inteiroDe(e.Quantidade * qty) + QStringLiteral("x ") + H::ToUpperTrim(e.Descricao),
                  e.Quantidade, e.Ordem, e.Valor_Total);
        p.ListaItens.push_back(std::move(item));
        return;
    }

    if (H::IsTemplate(codigo)) {
        const int n = int(aItem.Subitens.size());
        // The item total is split into the additionals (A) and the rest (B), which are shared
        // among the flavours separately because a line also records its addition on its own.
        const double A = aItem.Valor_Adicionais;
        const double B = aItem.Valor_Total - A;
        const bool fracionado = n > 1;
        // Only split items are repeated unit by unit. A single flavour keeps the full quantity on
        // one line.
        const bool repete = fracionado && qty > 1;
        if (fracionado) ++I;
        int L = 0;
        double SA = 0, SB = 0;
        std::vector<std::unique_ptr<TItensPedido>> sabores;     // held for the further units
        std::vector<std::unique_ptr<TItensPedido>> opcionais;   // their optional sub-lines
        for (const TSubitensDTO& s : aItem.Subitens) {
            const QString sc = H::ToUpperTrim(s.Id_Produto_Externo);
            if (!H::IsProduto(sc)) {
                p.ContemErro = true;
                p.DescricaoErro += QStringLiteral("* ") + H::ToUpperTrim(aItem.Descricao) + kCRLF;
                continue;
            }
            ++L;
            auto item = TItensPedido::New();
            item->ItemOpcional = ++H_;
            if (!fracionado) {
                item->ValorUnitario = B / q;
                item->Acrescimo = A;
                item->ValorTotal = B + A;
                item->Fracionado = 0;
                item->Quantidade = qty;
            } else {
                // Shares are cut to cents and the cuts are summed. With B = 50.00 and three
                // flavours each share is 16.66 and SB ends at 49.98; the last flavour adds the
                // missing 0.02 and takes 16.68, which gives 50.00 again.
                double a = trunc2(A / n);
                SA = trunc2(SA + a);
                double b = trunc2(B / n);
                SB = trunc2(SB + b);
                // The last flavour takes what the cuts left, so the shares add up.
                if (L == n) {
                    a = RoundABNT(a + (A - SA), 2);
                    b = RoundABNT(b + (B - SB), 2);
                }
                // Flavours with the same number belong to the same unit; 0 marks a line that is
                // not split.
                item->Fracionado = I;
                item->Acrescimo = a;
                item->ValorUnitario = B / q;
                // The line stands for one unit, hence the division. A total of 60.00 with two
                // flavours and quantity 2 gives 15.00 a line, and the four lines add up to 60.00.
                item->ValorTotal = (b + a) / q;
                item->Quantidade = Leitura::FracaoSabor(n, L);
            }
            item->CodigoInterno = H::SomenteNumeros(sc);
            item->CodigoRecebido = s.Id_Produto_Externo;
            item->Descricao = H::ToUpperTrim(s.Descricao);
            item->DescricaoRecebida = s.Descricao;
            item->Tamanho = H::ToTamanho(codigo);
            item->QuantidadeJson = item->Quantidade;
            item->Observacao = H::ToUpperTrim(aItem.Observacao);
            item->IdPromocao = aItem.Promocao_Id;
            for (const TOpcionaisDTO& o : aItem.Opcionais) {
                const QString oc = H::ToUpperTrim(o.Id_Opcional_Externo);
                if (H::IsOpcional(oc)) {
                    // The option's value covers the whole item, so it is divided by flavours and
                    // then by units: 6.00 over two flavours and three units is 1.00 on each of six
                    // lines.
                    auto sl = subLinha(o, item->ItemOpcional, um(o.Quantidade) / q, o.Valor_Total / n / q);
                    // Copied before the move below empties the pointer. The copy keeps this line's
                    // number, by which the further units find it again.
                    if (repete) opcionais.push_back(sl->CopiaSemFilhos());
                    item->ListaSubItens.push_back(std::move(sl));
                } else if (H::IsAdicional(oc)) {
                    // An additional makes no line of its own; its name is added to the note. That
                    // has to come after the item's note is assigned above, or the assignment would
                    // wipe it out.
                    doAddObservacao(*item, H::ToUpperTrim(o.Descricao));
                } else {
                    item->ListaSubItensPacote.push_back(parteOpcional(o, item->ItemOpcional, um(o.Quantidade) / q, o.Valor_Total / n / q));
                }
            }
            // Taken after the options are read, so the copy already carries the lines added to the
            // note, and before the line is moved into the order.
            if (repete) sabores.push_back(item->CopiaSemFilhos());
            p.ListaItens.push_back(std::move(item));
        }
        if (repete) {
            for (qint64 u = 2; u <= qint64(std::trunc(qty)); ++u) {
                ++I;
                for (const auto& s : sabores) {
                    auto item = s->CopiaSemFilhos();
                    item->ItemOpcional = ++H_;
                    item->Fracionado = I;
                    // The held copies have no children, so the optional sub-lines are attached
                    // again. They are matched by the number of the first unit's line and then
                    // renumbered to the new one.
                    for (const auto& o : opcionais)
                        if (o->ItemOpcional == s->ItemOpcional && !o->CodigoInterno.isEmpty())
                            item->ListaSubItens.push_back(renumerada(*o, H_));
                    p.ListaItens.push_back(std::move(item));
                }
            }
        }
        return;
    }

    // A product, or a combo part (a product sold inside a combo).
    auto item = TItensPedido::New();
    item->ItemOpcional = ++H_;
    item->CodigoInterno = H::SomenteNumeros(codigo);
    item->CodigoRecebido = aItem.Id_Produto_Externo;
    item->Descricao = H::ToUpperTrim(aItem.Descricao);
    item->DescricaoRecebida = aItem.Descricao;
    item->Quantidade = qty;
    item->ValorUnitario = aItem.Valor_Unitario;
    item->ValorTotal = aItem.Valor_Total;
    item->Observacao = H::ToUpperTrim(aItem.Observacao);
    item->IdPromocao = aItem.Promocao_Id;
    item->Tamanho = doTamanhoParaSigla(aItem.Tamanho);
    item->Fracionado = 0;
    double soma = 0;
    for (const TOpcionaisDTO& o : aItem.Opcionais) {
        const QString oc = H::ToUpperTrim(o.Id_Opcional_Externo);
        if (H::IsOpcional(oc)) {
            // Unlike in a split template, quantity and value stay as received, because this single
            // line stands for the whole item.
            item->ListaSubItens.push_back(subLinha(o, item->ItemOpcional, um(o.Quantidade), o.Valor_Total));
            soma += o.Valor_Total;
        } else if (H::IsAdicional(oc)) {
            doAddObservacao(*item, H::ToUpperTrim(o.Descricao));
        } else {
            item->ListaSubItensPacote.push_back(parteOpcional(o, item->ItemOpcional, um(o.Quantidade), o.Valor_Total));
            // Options kept as parts count in the sum just like those with a sub-line. Additionals,
            // which become text, and the stages below add nothing to it.
            soma += o.Valor_Total;
        }
    }
    for (const TEtapasDTO& e : aItem.Etapas) {
        const QString ec = H::ToUpperTrim(e.Id_Externo);
        auto pt = TItensPacote::New();
        pt->ItemPai = item->ItemOpcional;
        pt->Ordem = e.Ordem;
        pt->CodigoRecebido = e.Id_Externo;
        pt->Quantidade = um(e.Quantidade);
        pt->ValorTotal = e.Valor_Total;
        // Products and additionals are the two kinds of stage that keep their own code; "P" marks
        // a product part, which is also the one that carries a size.
        if (H::IsProduto(ec) || H::IsAdicional(ec)) {
            pt->CodigoInterno = H::SomenteNumeros(ec);
            pt->Descricao = H::ToUpperTrim(e.Descricao);
            pt->Tipo = H::IsProduto(ec) ? QStringLiteral("P") : QStringLiteral("A");
            if (H::IsProduto(ec)) pt->Tamanho = e.Tamanho;
        } else {
            // The order is flagged and the description listed, yet the part is still added under
            // internal code "0" with the received code in its text, so what was ordered can still
            // be read.
            p.ContemErro = true;
            p.DescricaoErro += QStringLiteral("* ") + H::ToUpperTrim(e.Descricao) + kCRLF;
            pt->CodigoInterno = QStringLiteral("0");
            pt->Descricao = kMarca + inteiroDe(qty * e.Quantidade) + QStringLiteral("x ") + e.Id_Externo + QLatin1Char(' ') +
                            H::ToUpperTrim(e.Descricao);
            pt->Tipo = QStringLiteral("A");
        }
        item->ListaSubItensPacote.push_back(std::move(pt));
    }
    item->ValorOpcionais = soma;
    p.ListaItens.push_back(std::move(item));
}

}  // namespace zunfo::Integracao::Tavlio

// The iFood event feed and the monitoring cycle: polling, storing new orders, acknowledging,
// and reporting the operators' state words back to iFood.
#include "marketplace/ifood/Integracao.IFOOD.h"

#include "core/Helper.System.h"
#include "core/uDataSet.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/Integracao.CRUD.h"

#include <QSet>
#include <QUrl>

#include <algorithm>

namespace zunfo::Integracao::IFOOD {
namespace {

using Campos::TEvento;
using Campos::TTipoPedido;
using Helper::System::THelperSystem;
using Interfaces::iIntegracao;
using Interfaces::TRESTRequestMethod;

// Key under which events and sales are stored and looked up. It must equal the TipoIntegracao that
// doParseJSONPedido writes into the order, or the status updates below would not find the sales.
const QString kIfood = QStringLiteral("IFOOD");

// Runs the step and puts the tag in front of the message of an Exception, so the log names the
// step that failed. Other exception types pass through unchanged, and the step's result is
// returned as it is.
template <class F>
auto comTag(const QString& aTag, F&& f) {
    try {
        return f();
    } catch (const Exception& e) {
        throw EIntegracao(aTag + e.message());
    }
}

// A missing key throws instead of giving an empty text: an event without its id or order reference
// could be neither acknowledged nor matched to a sale. One such event makes the whole poll fail
// before anything is stored.
QString campo(const JsonMapa::Json& aObjeto, const char* aChave) {
    const auto it = aObjeto.find(aChave);
    if (it == aObjeto.end()) throw EIntegracao(QStringLiteral("o evento não traz a chave \"%1\"").arg(QLatin1String(aChave)));
    return JsonMapa::Texto(*it);
}

// The order states that show a report taken, for a report whose answer was lost.
bool estadoMostra(const QString& aAcao, const QString& aEstado) {
    // Later states count as well, because the order may have moved on since the report: a lost
    // "confirm" is proven by DISPATCHED just as by CONFIRMED.
    if (aAcao == QLatin1String("confirm"))
        return aEstado == QLatin1String("CONFIRMED") || aEstado == QLatin1String("DISPATCHED") ||
               aEstado == QLatin1String("READY_TO_PICKUP") || aEstado == QLatin1String("CONCLUDED");
    if (aAcao == QLatin1String("requestCancellation") || aAcao == QLatin1String("acceptCancellation"))
        return aEstado == QLatin1String("CANCELLED");
    if (aAcao == QLatin1String("dispatch"))
        return aEstado == QLatin1String("DISPATCHED") || aEstado == QLatin1String("CONCLUDED");
    if (aAcao == QLatin1String("readyToPickup"))
        return aEstado == QLatin1String("READY_TO_PICKUP") || aEstado == QLatin1String("CONCLUDED");
    // No state proves the remaining actions. "denyCancellation" ends here, so a refusal whose
    // answer was lost counts as not shown and is reported again.
    return false;
}

}  // namespace

// Percent-encoding keeps a slash or a space in the reference from changing the path. aResto is
// appended as it stands, so it must bring its own leading slash, as doAcaoPedido does.
QString TIntegracaoIFOOD::UrlPedido(const QString& aReferencia, const QString& aResto) const {
    return BaseOrder() + QStringLiteral("/orders/") + QString::fromLatin1(QUrl::toPercentEncoding(aReferencia)) + aResto;
}

// ---- the cycle ----

iIntegracao& TIntegracaoIFOOD::doIniciaMonitoramento() {
    // Releases the order on each way out of the cycle, exceptions included. FCliente is a plain
    // pointer into the customer that FPedido owns, so the two must be dropped together.
    // FListaEventos is not touched here; the next poll clears it.
    struct TLibera {
        TIntegracaoIFOOD& c;
        ~TLibera() {
            c.FPedido.reset();
            c.FCliente = nullptr;
        }
    } libera{*this};
    return doCicloMonitoramento(
        [this] {
            // Each step on its own: a failing report loop is logged and the feed is still polled and
            // acknowledged (iFood closes a store that stops polling).
            const auto passo = [this](const std::function<void()>& f) {
                // EAbort has its own handler in front of the general one, because it must leave
                // the cycle at once and skip the remaining steps. A failure of another kind ends
                // just its own step.
                try {
                    f();
                } catch (const EAbort&) {
                    throw;
                } catch (const std::exception& e) {
                    doEnviaLog(TextoDaFalha(e));
                }
            };
            passo([this] { doProcessaLoopCancelamentoConsumidor(); });
            passo([this] { doProcessaLoopDeliveryPronto(); });
            // Becomes true when the poll returns without throwing, whatever the HTTP status was.
            // With a status other than 200 the event list is empty and the two steps that depend
            // on it find nothing to do.
            bool polled = false;
            passo([&] {
                doCapturaPollingPedidosR4D();
                polled = true;
            });
            if (polled) {
                // Processing has to come before the acknowledgement, since it settles each event's
                // Integrado flag and the acknowledgement sends just the events where that flag is
                // set.
                passo([this] { doProcessaDeliverysPollingPedidos(); });
                passo([this] { doConfirmaPedidoPolling(); });
            }
            // Stands outside the polled block, so operators' acceptances and rejections are
            // reported even when the poll failed.
            passo([this] { doProcessaLoopAceiteOuRejeicaoIntegracao(); });
        },
        false);
}

int TIntegracaoIFOOD::doCapturaPollingPedidosR4D() {
    // Cleared before the request, so that after a failed or empty poll the events of the previous
    // cycle are not processed and acknowledged a second time.
    FListaEventos.clear();
    QString resposta;
    const int status =
        doEnviaRequestR4D(BaseOrder() + QStringLiteral("/events:polling"), TRESTRequestMethod::rmGET, {}, QString(), resposta);
    if (status == 200) doParseJSONPollingPedidos(resposta);
    return status;
}

// Works on the whole poll or not at all: the events are read into a local list, sorted and stored,
// and just then handed to FListaEventos. An exception on the way leaves that list empty, so
// nothing gets acknowledged that was not stored.
iIntegracao& TIntegracaoIFOOD::doParseJSONPollingPedidos(const QString& AJSON) {
    comTag(QStringLiteral("[PARSE JSON EVENTO] "), [&] {
        const JsonMapa::Json j = JsonMapa::Analisa(AJSON);
        if (!j.is_array()) throw EIntegracao(QStringLiteral("a resposta do polling não é uma lista de eventos"));
        // One id once per poll, in the order the events happened.
        struct TLido {
            std::unique_ptr<TEvento> evento;
            QDateTime criado;
        };
        std::vector<TLido> lidos;
        QSet<QString> vistos;
        for (const JsonMapa::Json& e : j) {
            if (!e.is_object()) throw EIntegracao(QStringLiteral("um evento do polling não é um objeto"));
            auto ev = TEvento::New();
            ev->IdEvento = campo(e, "id");
            ev->Code = campo(e, "fullCode");
            ev->CorrelationId = campo(e, "orderId");
            ev->SiglaCode = campo(e, "code");
            ev->Created = campo(e, "createdAt");
            ev->TipoIntegracao = kIfood;
            // The first copy of an id wins. The check comes after the fields are read, so even a
            // repeated event must carry its five keys.
            if (vistos.contains(ev->IdEvento)) continue;
            vistos.insert(ev->IdEvento);
            // Tries the form with milliseconds first, then the one without. The parsed time serves
            // just for sorting; Created keeps the received text, which goes back unchanged in the
            // acknowledgement.
            QDateTime criado = QDateTime::fromString(ev->Created, Qt::ISODateWithMs);
            if (!criado.isValid()) criado = QDateTime::fromString(ev->Created, Qt::ISODate);
            // The event's own object: a row per event, not the whole poll per row.
            ev->Json = QString::fromStdString(e.dump());
            lidos.push_back({std::move(ev), criado});
        }
        // Puts a CONFIRMED stamped 10:00:02 behind a PLACED stamped 10:00:01 even if the feed
        // lists them the other way round. The sort is stable, so events of the same instant keep
        // the feed's order.
        std::stable_sort(lidos.begin(), lidos.end(), [](const TLido& a, const TLido& b) {
            if (!a.criado.isValid() || !b.criado.isValid()) return false;
            return a.criado < b.criado;
        });
        int pedidos = 0;
        std::vector<TEvento*> eventos;
        for (TLido& l : lidos) {
            TEvento& ev = *l.evento;
            // Both codes mean that the order document must still be fetched, so these events start
            // as not integrated. The others start as integrated and lose the flag if their
            // handling fails. The flag has to be set before the events are stored below.
            const bool pedido = ev.Code == QLatin1String("PLACED") || ev.Code == QLatin1String("CONFIRMED");
            ev.Integrado = !pedido;
            if (pedido) ++pedidos;
            eventos.push_back(&ev);
        }
        // The plain pointers stay valid because lidos still owns the events during this call.
        // Storing comes before the hand-over to FListaEventos, so a database failure leaves the
        // events unacknowledged.
        novoCrud()->doAdicionaEventos(eventos);
        for (TLido& l : lidos) FListaEventos.push_back(std::move(l.evento));
        // Counts events, not orders: a PLACED and a CONFIRMED of one order in the same poll show
        // as 2.
        if (pedidos > 0) doEnviaLog(QStringLiteral("[200] Quantidade de Delivery(s) pendente(s) ... ") + QString::number(pedidos));
        else doEnviaLog(QStringLiteral("[404] Não existem Pedidos em Aberto"));
    });
    return *this;
}

// Takes the events in order of time and keeps each one's failure to itself, so one bad order does
// not hold up the next. The outcome is left in Integrado, which doMontaJSONPollingPedidos reads
// afterwards.
iIntegracao& TIntegracaoIFOOD::doProcessaDeliverysPollingPedidos() {
    for (const auto& p : FListaEventos) {
        TEvento& ev = *p;
        const QString& ref = ev.CorrelationId;
        if (ev.Code == QLatin1String("PLACED") || ev.Code == QLatin1String("CONFIRMED")) {
            try {
                QString resposta;
                // With any other status the event keeps Integrado false, is left out of the
                // acknowledgement and can be tried again when iFood repeats it.
                if (doEnviaRequestR4D(UrlPedido(ref), TRESTRequestMethod::rmGET, {}, QString(), resposta) == 200) {
                    doParseJSONPedido(resposta);
                    // The parser sets "PLACED" in every order. The event's own code replaces it
                    // here, and this must happen before doProcessaDelivery, which writes the
                    // order.
                    FPedido->Status = ev.Code;
                    doProcessaDelivery();
                    // Also reached when the order was stored in an earlier cycle, because
                    // doProcessaDelivery then returns normally. A repeated event is thus
                    // acknowledged instead of coming back at each poll.
                    ev.Integrado = true;
                }
            } catch (const EAbort&) {
                throw;
            } catch (const std::exception& e) {
                doEnviaLog(QStringLiteral("[ERRO AO PROCESSAR PEDIDO] ") + TextoDaFalha(e));
            }
            // Keeps order events away from the status handling below, which would mark them
            // integrated even after a failed fetch.
            continue;
        }
        // A kind whose handling failed is not acknowledged: iFood hands it out again.
        try {
            const auto crud = novoCrud();
            if (ev.Code == QLatin1String("CANCELLED")) {
                doEnviaLog(QStringLiteral("Atualizando Status de Cancelamento IFOOD [ #") + ref + QStringLiteral(" ]"));
                crud->doAtualizaStatusVenda(2, QStringLiteral("REJEITADO SUCESSO"), kIfood, ref);
            } else if (ev.Code == QLatin1String("CANCELLATION_REQUEST_FAILED")) {
                doEnviaLog(QStringLiteral("Cancelamento Recusado pelo IFOOD [ #") + ref + QStringLiteral(" ]"));
                // A refused cancellation moves a sale from 2 to 8 and leaves a sale in another
                // status alone. The event is acknowledged in both cases.
                if (crud->doStatusDaVenda(kIfood, ref) == 2) crud->doAtualizaStatusVenda(8, QStringLiteral("REJEITADO ERRO"), kIfood, ref);
            } else if (ev.Code == QLatin1String("CONSUMER_CANCELLATION_REQUESTED")) {
                doEnviaLog(QStringLiteral("Cancelamento Solicitado Consumidor IFOOD [ #") + ref + QStringLiteral(" ]"));
                crud->doAtualizaStatusVenda(-1, QStringLiteral("CANCELAMENTO SOLICITADO"), kIfood, ref);
            } else if (ev.Code == QLatin1String("DISPATCHED")) {
                doEnviaLog(QStringLiteral("Gestor IFOOD Pedido Despachado Entrega [ #") + ref + QStringLiteral(" ]"));
                crud->doDespachaPedidoGestor(kIfood, ref);
            } else if (ev.Code == QLatin1String("READY_TO_PICKUP")) {
                doEnviaLog(QStringLiteral("Gestor IFOOD Pedido Pronto Retirada [ #") + ref + QStringLiteral(" ]"));
                crud->doRetirarPedidoGestor(kIfood, ref);
            }
            // Codes that match no branch arrive here too: there is nothing to do for them, and
            // acknowledging them keeps them from being sent again.
            ev.Integrado = true;
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            ev.Integrado = false;
            doEnviaLog(QStringLiteral("[ERRO AO PROCESSAR EVENTO] ") + TextoDaFalha(e));
        }
    }
    return *this;
}

// Stores the order last parsed into FPedido. It asks for the reference before writing and asks
// again through JaIntegrado afterwards, because two monitors can both pass the first check. The
// success message is logged just for the one that really stored the order.
iIntegracao& TIntegracaoIFOOD::doProcessaDelivery() {
    comTag(QStringLiteral("[PROCESSAR DELIVERY] "), [&] {
        // Without a parsed order there is nothing to store, and novoCrud would be given a null
        // order.
        if (!FPedido) return;
        const auto crud = novoCrud(FPedido.get());
        const QString curta = FPedido->ReferenciaCurta;
        if (crud->IsReferenciaExiste()) {
            doEnviaLog(QStringLiteral("DELIVERY já integrado [ #") + curta + QStringLiteral(" ]"));
            return;
        }
        doEnviaLog(QStringLiteral("Processando DELIVERY [ #") + curta + QStringLiteral(" ]"));
        if (!crud->IsPedidoGravado()) return;
        if (crud->JaIntegrado()) {
            // Another monitor stored it meanwhile.
            doEnviaLog(QStringLiteral("DELIVERY já integrado [ #") + curta + QStringLiteral(" ]"));
            return;
        }
        const bool agendado = FPedido->TipoPedido == TTipoPedido::tpAgendadoEntrega ||
                              FPedido->TipoPedido == TTipoPedido::tpAgendadoRetirada;
        doEnviaLog((agendado ? QStringLiteral("Integração realizada com sucesso AGENDAMENTO IFOOD [ #")
                             : QStringLiteral("Integração realizada com sucesso IFOOD [ #")) +
                   curta + QStringLiteral(" ]"));
    });
    return *this;
}

// Builds the acknowledgement from the events with Integrado set, under the same five keys the poll
// delivered. An empty text means there is nothing to send, and doConfirmaPedidoPolling relies on
// that.
QString TIntegracaoIFOOD::doMontaJSONPollingPedidos() {
    if (FListaEventos.empty()) {
        doEnviaLog(QStringLiteral("[404] Não existem eventos para confirmação"));
        return {};
    }
    JsonMapa::Json lista = JsonMapa::Json::array();
    for (const auto& ev : FListaEventos) {
        if (!ev->Integrado) continue;
        JsonMapa::Json o = JsonMapa::Json::object();
        o["id"] = ev->IdEvento.toStdString();
        o["code"] = ev->SiglaCode.toStdString();
        o["fullCode"] = ev->Code.toStdString();
        o["orderId"] = ev->CorrelationId.toStdString();
        o["createdAt"] = ev->Created.toStdString();
        lista.push_back(std::move(o));
    }
    if (lista.empty()) {
        doEnviaLog(QStringLiteral("Não existe(m) evento(s) para confirmar"));
        return {};
    }
    return QString::fromStdString(lista.dump());
}

iIntegracao& TIntegracaoIFOOD::doConfirmaPedidoPolling() {
    // Returns before the builder is called, so an idle poll does not log its "[404]" message each
    // cycle.
    if (FListaEventos.empty()) return *this;
    const QString corpo = doMontaJSONPollingPedidos();
    if (corpo.isEmpty()) return *this;
    QString resposta;
    // If the acknowledgement does not get through, the events come again at a later poll; orders
    // already stored are then recognised by IsReferenciaExiste.
    doEnviaRequestR4D(BaseOrder() + QStringLiteral("/events/acknowledgment"), TRESTRequestMethod::rmPOST, {}, corpo, resposta);
    return *this;
}

// ---- order actions ----

int TIntegracaoIFOOD::doAcaoPedido(const QString& aReferencia, const QString& aAcao, const QString& aCorpo) {
    // The action name becomes the last part of the path, as in /orders/{reference}/dispatch. The
    // caller gets the HTTP status to judge by; the answer's body is dropped.
    QString resposta;
    return doEnviaRequestR4D(UrlPedido(aReferencia, QLatin1Char('/') + aAcao), TRESTRequestMethod::rmPOST, {}, aCorpo, resposta);
}

int TIntegracaoIFOOD::doConfirmaDeliveryLojaR4D(const QString& AReferencia) {
    return doAcaoPedido(AReferencia, QStringLiteral("confirm"));
}
int TIntegracaoIFOOD::doMarcaDeliverySaiuEntregaR4D(const QString& AReferencia) {
    return doAcaoPedido(AReferencia, QStringLiteral("dispatch"));
}
int TIntegracaoIFOOD::doMarcaDeliveryProntoR4D(const QString& AReferencia) {
    return doAcaoPedido(AReferencia, QStringLiteral("readyToPickup"));
}
int TIntegracaoIFOOD::doAceitaCancelamentoR4D(const QString& AReferencia) {
    return doAcaoPedido(AReferencia, QStringLiteral("acceptCancellation"));
}
int TIntegracaoIFOOD::doRecusaCancelamentoR4D(const QString& AReferencia) {
    return doAcaoPedido(AReferencia, QStringLiteral("denyCancellation"));
}

// Passes on a reason that contains "IFOOD " in any letter case, with the space required, and
// replaces any other by a fixed text. "Loja fechada" or an empty reason thus becomes "CANCELADO
// PELA LOJA".
QString TIntegracaoIFOOD::MotivoCancelamento(const QString& aMotivo) {
    if (aMotivo.toUpper().contains(QLatin1String("IFOOD "))) return THelperSystem::doRemoveAcento(aMotivo.trimmed());
    return QStringLiteral("CANCELADO PELA LOJA");
}

int TIntegracaoIFOOD::doCancelaDeliveryR4D(const QString& AReferencia, const QString& AMotivo, const QString& ACodigoRecusa) {
    // Built as a JSON object, so quotes or line breaks in the reason are escaped. The code is sent
    // as text, not as a number.
    JsonMapa::Json corpo = JsonMapa::Json::object();
    corpo["reason"] = MotivoCancelamento(AMotivo).toStdString();
    corpo["cancellationCode"] = ACodigoRecusa.toStdString();
    return doAcaoPedido(AReferencia, QStringLiteral("requestCancellation"), QString::fromStdString(corpo.dump()));
}

// Asks iFood for the order's present state when the answer to a report was lost. A failed request,
// an unreadable body or a missing "status" counts as not shown, so in doubt the report is
// repeated.
bool TIntegracaoIFOOD::doEstadoPedidoMostra(const QString& aReferencia, const QString& aAcao) {
    QString resposta;
    if (doEnviaRequestR4D(UrlPedido(aReferencia), TRESTRequestMethod::rmGET, {}, QString(), resposta) != 200) return false;
    // With exceptions switched off, malformed text gives a discarded value, which fails the
    // is_object test below instead of throwing.
    const JsonMapa::Json j = JsonMapa::Json::parse(resposta.toStdString(), nullptr, false);
    if (!j.is_object() || !j.contains("status")) return false;
    return estadoMostra(aAcao, JsonMapa::Texto(j["status"]).trimmed().toUpper());
}

// ---- the report loops ----

int TIntegracaoIFOOD::doEnviaRelato(const QString& aAcao, const TLinhaResposta& aLinha) {
    const QString& ref = aLinha.Referencia;
    if (aAcao == QLatin1String("confirm")) return doConfirmaDeliveryLojaR4D(ref);
    // The refusal code comes from the row of the query, so the query behind a
    // "requestCancellation" step must deliver the column codigo_recusa.
    if (aAcao == QLatin1String("requestCancellation"))
        return doCancelaDeliveryR4D(ref, aLinha.Motivo, aLinha.Linha->FieldByName(QStringLiteral("codigo_recusa")).AsString());
    if (aAcao == QLatin1String("acceptCancellation")) return doAceitaCancelamentoR4D(ref);
    if (aAcao == QLatin1String("denyCancellation")) return doRecusaCancelamentoR4D(ref);
    if (aAcao == QLatin1String("dispatch")) return doMarcaDeliverySaiuEntregaR4D(ref);
    // Every name not matched above ends as readyToPickup. A new action therefore needs its own
    // test before this line.
    return doMarcaDeliveryProntoR4D(ref);
}

// Common path of the three report loops: doRespondeIntegracao walks the steps, the first function
// sends the report and the second checks the order's state. The action names in the steps must be
// the ones that doEnviaRelato and estadoMostra compare with.
void TIntegracaoIFOOD::doRelata(const QList<TPassoResposta>& aPassos) {
    doRespondeIntegracao(
        aPassos, [this](const QString& aAcao, const TLinhaResposta& l) { return doEnviaRelato(aAcao, l); },
        [this](const QString& aAcao, const TLinhaResposta& l) {
            // An order iFood cannot show now is reported again.
            return std::optional<bool>(doEstadoPedidoMostra(l.Referencia, aAcao));
        },
        TJornalResposta::Verificado());
}

iIntegracao& TIntegracaoIFOOD::doProcessaLoopAceiteOuRejeicaoIntegracao() {
    using R = TRespostasIntegracao;
    const QString aceito = QStringLiteral("ACEITO");
    const QString rejeitado = QStringLiteral("REJEITADO");
    comTag(QStringLiteral("[CONFIRMAR DELIVERYS] "), [&] {
        // Acceptance and rejection use different queries as well as different words. Just 202
        // counts as done here, unlike in the other two loops, so a 403 does not settle a
        // confirmation or a rejection.
        doRelata({{R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryStatus, kIfood, aceito), TAlvoResposta::Venda, aceito,
                   QStringLiteral("confirm"), nullptr, QStringLiteral("INTEGRADO ACEITO"),
                   QStringLiteral("[202] Confirmado Pedido #"), QStringLiteral("] Erro ao Confirmar Pedido #"), {202}},
                  {R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado, kIfood, rejeitado), TAlvoResposta::Venda,
                   rejeitado, QStringLiteral("requestCancellation"), "ven_027", QStringLiteral("INTEGRADO REJEITADO"),
                   QStringLiteral("[202] Rejeitado Pedido #"), QStringLiteral("] Erro ao Rejeitar Pedido #"), {202}}});
    });
    return *this;
}

iIntegracao& TIntegracaoIFOOD::doProcessaLoopCancelamentoConsumidor() {
    using R = TRespostasIntegracao;
    const QString aceito = QStringLiteral("CANCELAMENTO ACEITO");
    const QString recusado = QStringLiteral("CANCELAMENTO RECUSADO");
    comTag(QStringLiteral("[MARCAR DELIVERY CANCELADO] "), [&] {
        // A 403 settles these answers as well as a 202 does, so a reply that iFood refuses is not
        // sent again each cycle.
        doRelata({{R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryStatus, kIfood, aceito), TAlvoResposta::Venda, aceito,
                   QStringLiteral("acceptCancellation"), nullptr, QStringLiteral("INTEGRADO CANCELAMENTO ACEITO"),
                   QStringLiteral("[202] Cancelamento Consumidor Aceito IFOOD #"),
                   QStringLiteral("] Erro ao notificar Cancelamento Consumidor Aceito IFOOD #"), {202, 403}},
                  {R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryStatus, kIfood, recusado), TAlvoResposta::Venda, recusado,
                   QStringLiteral("denyCancellation"), nullptr, QStringLiteral("INTEGRADO CANCELAMENTO RECUSADO"),
                   QStringLiteral("[202] Cancelamento Consumidor Recusado IFOOD #"),
                   QStringLiteral("] Erro ao notificar Cancelamento Consumidor Recusado IFOOD #"), {202, 403}}});
    });
    return *this;
}

iIntegracao& TIntegracaoIFOOD::doProcessaLoopDeliveryPronto() {
    using R = TRespostasIntegracao;
    const QString pronto = QStringLiteral("PRONTO");
    const QString finalizado = QStringLiteral("FINALIZADO");
    const QString integradoPronto = QStringLiteral("INTEGRADO PRONTO");
    const QString integradoFinalizado = QStringLiteral("INTEGRADO FINALIZADO");
    const QString retirada = QStringLiteral("readyToPickup");
    const QString entrega = QStringLiteral("dispatch");
    // Statuses that settle a report, shared by the four steps below.
    const QList<int> feito{202, 403};
    comTag(QStringLiteral("[ALTERAR STATUS PEDIDO] "), [&] {
        // Two words times two kinds of order. doCapturaDeliveryPronto must stay paired with
        // readyToPickup and doCapturaDeliveryProntoEntrega with dispatch, or orders for collection
        // would be reported as sent out. PRONTO and FINALIZADO send the same action and differ in
        // the word recorded afterwards.
        doRelata({{R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryPronto, kIfood, pronto), TAlvoResposta::Venda, pronto, retirada,
                   nullptr, integradoPronto, QStringLiteral("[202] Pedido Pronto #"),
                   QStringLiteral("] Erro ao enviar Pedido Pronto IFOOD #"), feito},
                  {R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryProntoEntrega, kIfood, pronto), TAlvoResposta::Venda, pronto,
                   entrega, nullptr, integradoPronto, QStringLiteral("[202] Pedido Saiu para Entrega #"),
                   QStringLiteral("] Erro ao enviar Pedido Saiu para Entrega IFOOD #"), feito},
                  {R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryPronto, kIfood, finalizado), TAlvoResposta::Venda, finalizado,
                   retirada, nullptr, integradoFinalizado, QStringLiteral("[202] Pedido Finalizado Retirada #"),
                   QStringLiteral("] Erro ao enviar Pedido Finalizado Retirada IFOOD #"), feito},
                  {R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryProntoEntrega, kIfood, finalizado), TAlvoResposta::Venda,
                   finalizado, entrega, nullptr, integradoFinalizado, QStringLiteral("[202] Pedido Finalizado Entrega #"),
                   QStringLiteral("] Erro ao enviar Pedido Finalizado Delivery IFOOD #"), feito}});
    });
    return *this;
}

}  // namespace zunfo::Integracao::IFOOD

/*
 * Answers the operator's decisions back to the Anota AI platform, then reads its open orders into
 * local sales. The loops describe each answer as a step (query, target, word read, action, word to
 * write) and hand the steps to the base class, which calls back here to send an answer or ask
 * whether it was already taken. Polling goes the other way: list the open orders, drop those
 * already stored, fetch the others one by one, parse each into FPedido and store it. FPedido is
 * the shared state: parsing must come before storing, and the error record borrows from it too.
 * "Nothing to do" leaves the polling as an exception, not as a return value.
 */
#include "marketplace/anotaai/Integracao.AnotaAi.h"

#include "core/Conexao.Adaptadores.h"
#include "core/Helper.System.h"
#include "core/uDataSet.h"
#include "core/uSegredos.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/anotaai/Beans.Pedido.AnotaAi.h"
#include "marketplace/anotaai/Beans.Polling.AnotaAi.h"

#include <QUrl>

#include <functional>
#include <optional>

namespace zunfo::Integracao::AnotaAi {

using Helper::System::THelperSystem;
using Interfaces::iIntegracao;
using Interfaces::TRESTRequestMethod;

namespace {

// One word serves as the settings section, the filter of the loops' queries and the integration
// type on error records, so changing it would lose sight of rows already stored.
const QString kSecao = QStringLiteral("ANOTAAI");
const QString kCRLF = QStringLiteral("\r\n");
// Raised in three cases: a blank answer, a count of zero, and a list in which no order was newly
// read.
const QString kSemPedidos = QStringLiteral("[200] Não existem Pedidos em Aberto !");
// The journal's names of the four answers.
const QString kAceitar = QStringLiteral("accept");
const QString kCancelar = QStringLiteral("cancel");
const QString kPronto = QStringLiteral("ready");
// Has no test of its own in the two dispatchers below: whatever is not accept, cancel or ready is
// taken as finalize. A fifth action needs its branch in both.
const QString kFinalizar = QStringLiteral("finalize");

}  // namespace

TIntegracaoAnotaAi::TIntegracaoAnotaAi(iConexaoPtr aConexao)
    : TIntegracaoBase(TPlataformaIntegracao::piAnotaAi) {
    SetConexao(std::move(aConexao));
    // Raises on a blank token, so no connector exists without one. Called from the constructor, it
    // runs this class's version even if a derived class overrides it.
    doLeCredenciaisAcesso();
    BASE_URL = doEnderecoApi(false) + QStringLiteral("/partnerauth");
}

Interfaces::iIntegracaoPtr TIntegracaoAnotaAi::New(iConexaoPtr aConexao) {
    return std::make_shared<TIntegracaoAnotaAi>(std::move(aConexao));
}

iIntegracao& TIntegracaoAnotaAi::doLeCredenciaisAcesso() {
    ComTagIntegracao(QStringLiteral("[LER CREDENCIAIS] "), [&] {
        // The trim serves the test only; the stored text, outer spaces included, is what goes into
        // the header.
        FToken = TSegredos::Le(kSecao, QStringLiteral("TOKEN"));
        if (FToken.trimmed().isEmpty()) throw EIntegracao(QStringLiteral("Token ANOTAAI não configurado !"));
    });
    return *this;
}

// An empty string is found in every text, so an unset token gives an empty list rather than a list
// with an empty entry.
QStringList TIntegracaoAnotaAi::ValoresOcultosLog() const { return FToken.isEmpty() ? QStringList() : QStringList{FToken}; }

const TClasseJson* TIntegracaoAnotaAi::ClasseValidacaoJson() const { return &TBeansAnotaAi::Classe(); }

// ---- order actions ----

int TIntegracaoAnotaAi::doEnviaAcao(const QString& aCaminho, const QString& AReferencia, const QString& aCorpo) {
    // The reference comes from outside: it stays one path segment.
    const QString url = BASE_URL + aCaminho + QString::fromLatin1(QUrl::toPercentEncoding(AReferencia));
    // The answer's body is dropped here; callers of the order actions get the status alone.
    QString resposta;
    return doEnviaRequestR4D(url, TRESTRequestMethod::rmPOST, {}, aCorpo, resposta);
}

// The reference is appended straight after the path, so the closing slash is needed here and in
// the other three actions.
int TIntegracaoAnotaAi::doConfirmaDeliveryLojaR4D(const QString& AReferencia) {
    return doEnviaAcao(QStringLiteral("/order/accept/"), AReferencia, QString());
}

int TIntegracaoAnotaAi::doMarcaDeliveryProntoR4D(const QString& AReferencia) {
    return doEnviaAcao(QStringLiteral("/order/ready/"), AReferencia, QString());
}

int TIntegracaoAnotaAi::doMarcaDeliveryFinalizadoR4D(const QString& AReferencia) {
    return doEnviaAcao(QStringLiteral("/order/finalize/"), AReferencia, QString());
}

// Decides whether the operator's reason reaches the platform. "AnotaAi cliente desistiu" contains
// "ANOTAAI " once upper-cased, so it is sent trimmed and without accents; "Cliente desistiu"
// becomes the fixed text. The space belongs to the test: a bare "ANOTAAI" gets the fixed text as
// well.
QString TIntegracaoAnotaAi::JustificativaCancelamento(const QString& AMotivo) {
    if (AMotivo.toUpper().contains(QLatin1String("ANOTAAI "))) return THelperSystem::doRemoveAcento(AMotivo.trimmed());
    return QStringLiteral("CANCELADO PELA LOJA");
}

int TIntegracaoAnotaAi::doCancelaDeliveryR4D(const QString& AReferencia, const QString& AMotivo) {
    JsonMapa::Json corpo = JsonMapa::Json::object();
    // Building the body as a JSON object lets the dump escape quotes and line breaks in the
    // reason.
    corpo["justification"] = JustificativaCancelamento(AMotivo).toStdString();
    return doEnviaAcao(QStringLiteral("/order/cancel/"), AReferencia, QString::fromStdString(corpo.dump()));
}

int TIntegracaoAnotaAi::doCapturaPedidoR4D(const QString& AReferencia, QString& aResposta) {
    const QString url = BASE_URL + QStringLiteral("/ping/get/") + QString::fromLatin1(QUrl::toPercentEncoding(AReferencia));
    return doEnviaRequestR4D(url, TRESTRequestMethod::rmGET, {}, QString(), aResposta);
}

// ---- answers that are never sent twice ----

// What the order's "check" reads once the platform took each answer: 1 in production, 2
// ready, 3 finished, 4 cancelled, 5 refused. None when the platform cannot be asked now.
std::optional<bool> TIntegracaoAnotaAi::IsAcaoJaFeita(const QString& aAcao, const QString& aReferencia) {
    QString resposta;
    // An empty optional means "unknown", which must stay apart from false: false says the platform
    // answered and the action has not been taken.
    if (doCapturaPedidoR4D(aReferencia, resposta) != 200) return std::nullopt;
    int check = 0;
    try {
        check = LeJson<TBeansAnotaAi>(resposta).Info.Check;
    } catch (const Exception&) {
        // An answer that cannot be read proves nothing either way, so it also counts as unknown.
        return std::nullopt;
    }
    // Later states include the earlier ones. With check 2, accept and ready are done while
    // finalize and cancel are not; with check 4 only cancel is done; with check 0 none is.
    if (aAcao == kAceitar) return check >= 1 && check <= 3;
    if (aAcao == kCancelar) return check == 4 || check == 5;
    if (aAcao == kPronto) return check == 2 || check == 3;
    return check == 3;
}

void TIntegracaoAnotaAi::doRespondePassos(const QList<TPassoResposta>& aPassos) {
    // The first callback sends and returns the HTTP status, the second looks the order up without
    // changing it. Both choose by the same action word, and only the cancel call uses the row's
    // reason.
    doRespondeIntegracao(
        aPassos,
        [this](const QString& aAcao, const TLinhaResposta& l) {
            if (aAcao == kAceitar) return doConfirmaDeliveryLojaR4D(l.Referencia);
            if (aAcao == kCancelar) return doCancelaDeliveryR4D(l.Referencia, l.Motivo);
            if (aAcao == kPronto) return doMarcaDeliveryProntoR4D(l.Referencia);
            return doMarcaDeliveryFinalizadoR4D(l.Referencia);
        },
        [this](const QString& aAcao, const TLinhaResposta& l) { return IsAcaoJaFeita(aAcao, l.Referencia); });
}

iIntegracao& TIntegracaoAnotaAi::doProcessaLoopAceiteOuRejeicaoIntegracao() {
    using A = TAlvoResposta;
    using R = TRespostasIntegracao;
    const QString aceito = QStringLiteral("ACEITO");
    const QString recusado = QStringLiteral("RECUSADO");
    ComTagIntegracao(QStringLiteral("[CONFIRMAR DELIVERYS] "), [&] {
        // A step carries its state word twice, in the query and after the target. Keep the two
        // equal, since the new word is written only over the word that was read. The refusal step
        // is the one that names a field, "ven_027", where the others pass null.
        doRespondePassos(
            {{R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado, kSecao, aceito), A::Venda, aceito, kAceitar,
              nullptr, QStringLiteral("INTEGRADO ACEITO"), QStringLiteral("[202] Confirmado Pedido #"),
              QStringLiteral("] Erro ao Confirmar Pedido #")},
             {R::Consulta(&TIntegracaoCRUD::doCapturaMesaNaoConfirmado, kSecao, aceito), A::Mesa, aceito, kAceitar, nullptr,
              QStringLiteral("INTEGRADO ACEITO"), QStringLiteral("[202] Confirmado Pedido #"),
              QStringLiteral("] Erro ao Confirmar Pedido #")},
             {R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado, kSecao, recusado), A::Venda, recusado, kCancelar,
              "ven_027", QStringLiteral("INTEGRADO RECUSADO"), QStringLiteral("[202] Rejeitado Pedido #"),
              QStringLiteral("] Erro ao Rejeitar Pedido #")}});
    });
    return *this;
}

void TIntegracaoAnotaAi::doProcessaLoopAceiteOuRejeicaoAgendamento() {
    using A = TAlvoResposta;
    using R = TRespostasIntegracao;
    const QString aceito = QStringLiteral("ACEITO");
    const QString recusado = QStringLiteral("RECUSADO");
    ComTagIntegracao(QStringLiteral("[CONFIRMAR DELIVERYS] "), [&] {
        // Both steps run the same query and differ by the word given to it. The refusal names
        // "observacao" here, not the field used for sales.
        doRespondePassos({{R::Consulta(&TIntegracaoCRUD::doCapturaAngedamentoNaoConfirmado, kSecao, aceito), A::Agendamento,
                           aceito, kAceitar, nullptr, QStringLiteral("INTEGRADO ACEITO"),
                           QStringLiteral("[202] Confirmado Agendamento #"),
                           QStringLiteral("] Erro ao Confirmar Agendamento #")},
                          {R::Consulta(&TIntegracaoCRUD::doCapturaAngedamentoNaoConfirmado, kSecao, recusado),
                           A::Agendamento, recusado, kCancelar, "observacao", QStringLiteral("INTEGRADO RECUSADO"),
                           QStringLiteral("[202] Rejeitado Agendamento #"),
                           QStringLiteral("] Erro ao Rejeitar Agendamento #")}});
    });
}

iIntegracao& TIntegracaoAnotaAi::doProcessaLoopDeliveryPronto() {
    using A = TAlvoResposta;
    using R = TRespostasIntegracao;
    const QString pronto = QStringLiteral("PRONTO");
    const QString finalizado = QStringLiteral("FINALIZADO");
    const QString integradoPronto = QStringLiteral("INTEGRADO PRONTO");
    const QString integradoFinalizado = QStringLiteral("INTEGRADO FINALIZADO");
    // Handed to all five steps below; the accept and cancel steps leave this last field at its
    // default.
    const QList<int> feito{200, 403};
    ComTagIntegracao(QStringLiteral("[ALTERAR STATUS PEDIDO] "), [&] {
        // The ready steps stand before the finalize ones. The table step reuses the query of the
        // accept loop: the word passed in, here FINALIZADO, selects the rows, whatever the query's
        // name suggests.
        doRespondePassos(
            {{R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryPronto, kSecao, pronto), A::Venda, pronto, kPronto, nullptr,
              integradoPronto, QStringLiteral("[200] Pedido Pronto #"),
              QStringLiteral("] Erro ao enviar Pedido Pronto ANOTAAI #"), feito},
             {R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryProntoEntrega, kSecao, pronto), A::Venda, pronto, kPronto,
              nullptr, integradoPronto, QStringLiteral("[200] Pedido Saiu para Entrega #"),
              QStringLiteral("] Erro ao enviar Pedido Saiu para Entrega ANOTAAI #"), feito},
             {R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryPronto, kSecao, finalizado), A::Venda, finalizado, kFinalizar,
              nullptr, integradoFinalizado, QStringLiteral("[200] Pedido Finalizado Retirada #"),
              QStringLiteral("] Erro ao enviar Pedido Finalizado Retirada ANOTAAI #"), feito},
             {R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryProntoEntrega, kSecao, finalizado), A::Venda, finalizado,
              kFinalizar, nullptr, integradoFinalizado, QStringLiteral("[200] Pedido Finalizado Entrega #"),
              QStringLiteral("] Erro ao enviar Pedido Finalizado Delivery ANOTAAI #"), feito},
             {R::Consulta(&TIntegracaoCRUD::doCapturaMesaNaoConfirmado, kSecao, finalizado), A::Mesa, finalizado, kFinalizar,
              nullptr, integradoFinalizado, QStringLiteral("[200] Pedido Finalizado Mesa #"),
              QStringLiteral("] Erro ao enviar Pedido Finalizado Mesa ANOTAAI #"), feito}});
    });
    return *this;
}

// ---- the cycle and the order list ----

iIntegracao& TIntegracaoAnotaAi::doIniciaMonitoramento() {
    return doCicloMonitoramento(
        [&] {
            doProcessaLoopAceiteOuRejeicaoIntegracao();
            doProcessaLoopAceiteOuRejeicaoAgendamento();
            doProcessaLoopDeliveryPronto();
            // Kept last because it raises when there is nothing new, which is an ordinary outcome;
            // placed earlier, it would keep the answers above from being sent in that cycle.
            doCapturaPollingPedidosR4D();
        },
        false, [&] { return novoCrud()->IsPossuiCaixaAberto(); });
}

// Orders in production are asked for along with those in analysis, so an order stored by an
// earlier poll can be listed again; the parser filters it out.
int TIntegracaoAnotaAi::doCapturaPollingPedidosR4D(QString& aResponse) {
    return doEnviaRequestR4D(BASE_URL + QStringLiteral("/ping/list?inAnalysis=true&inProduction=true"),
                             TRESTRequestMethod::rmGET, {}, QString(), aResponse);
}

int TIntegracaoAnotaAi::doCapturaPollingPedidosR4D() {
    QString resposta;
    const int status = doCapturaPollingPedidosR4D(resposta);
    // Any other status is returned without parsing. Even a 200 may leave by exception, since the
    // parser raises when no order is new.
    if (status == 200) doParseJSONPollingPedidos(resposta);
    return status;
}

iIntegracao& TIntegracaoAnotaAi::doParseJSONPollingPedidos(const QString& AJSON) {
    using Beans::Polling::AnotaAi::TBeansPollingAnotaAi;
    if (AJSON.trimmed().isEmpty()) throw EIntegracao(kSemPedidos);
    const TBeansPollingAnotaAi lista = LeJson<TBeansPollingAnotaAi>(AJSON);
    if (lista.Info.Count == 0) throw EIntegracao(kSemPedidos);

    const auto crud = novoCrud();
    bool tratou = false;
    for (const auto& doc : lista.Info.Docs) {
        // Without an id the entry can be neither looked up nor fetched.
        if (doc._id.trimmed().isEmpty()) continue;
        // A stored order may be a sale or a table order, so both are checked. Skipped entries do
        // not count as handled: a list of three known orders ends in the "no open orders"
        // exception.
        if (crud->IsReferenciaExiste(kSecao, doc._id) || crud->IsReferenciaMesaExiste(kSecao, doc._id)) continue;
        QString resposta;
        // The list serves only for the ids; the content comes from this second call. On a failed
        // fetch nothing is recorded, so a later poll that lists the order tries it again.
        if (doCapturaPedidoR4D(doc._id, resposta) != 200) continue;
        try {
            doParseJSONPedido(resposta);
        } catch (const EAbort&) {
            // Caught ahead of the general handler so that an abort ends the whole poll instead of
            // passing for one bad order.
            throw;
        } catch (const std::exception& e) {
            // This order waits (or goes to the error screen); the ones after it are still read.
            const QString erro = TextoDaFalha(e);
            doEnviaLog(QStringLiteral("[PEDIDO ANOTAAI NÃO INTEGRADO #") + doc._id + QStringLiteral("] ") + erro);
            // An order type switched off in the settings is logged but gets no error record. It is
            // recognised by the start of the message, so that wording must stay in step with the
            // place that raises it.
            if (!erro.startsWith(QStringLiteral("[ANOTAAI] Integração não habilitada")))
                doRegistraErroLeitura(doc._id, FPedido ? FPedido->ReferenciaCurta : QString(), erro);
            continue;
        }
        // Works on the FPedido just parsed. It logs its own storing failures, so the order counts
        // as handled even when it could not be saved.
        doProcessaDelivery();
        tratou = true;
    }
    if (!tratou) throw EIntegracao(kSemPedidos);
    return *this;
}

void TIntegracaoAnotaAi::doRegistraErroLeitura(const QString& aReferencia, const QString& aReferenciaCurta,
                                               const QString& aErro) {
    Campos::TPedido p;
    p.Referencia = aReferencia;
    // Without a short reference the first 30 characters of the id stand in: an id of 36 loses its
    // last 6, a shorter one is kept whole.
    p.ReferenciaCurta = aReferenciaCurta.isEmpty() ? aReferencia.left(30) : aReferenciaCurta;
    p.TipoIntegracao = kSecao;
    p.ContemErro = true;
    p.DescricaoErro = aErro + kCRLF;
    // Reading may have failed before the customer was known, so the name is copied only when there
    // is one.
    if (FPedido && FPedido->Cliente) {
        p.Cliente = Campos::TCliente::New();
        p.Cliente->Nome = FPedido->Cliente->Nome;
    }
    // A failure to record the error is only logged; letting it out would stop the orders that
    // follow.
    try {
        novoCrud(&p)->doAdicionaErro();
    } catch (const std::exception& e) {
        doEnviaLog(TextoDaFalha(e));
    }
}

iIntegracao& TIntegracaoAnotaAi::doProcessaDelivery() {
    if (!FPedido) return *this;
    // Copied outside the try because the handler below needs it as well.
    const QString curta = FPedido->ReferenciaCurta;
    try {
        const auto crud = novoCrud(FPedido.get());
        doEnviaLog(QStringLiteral("Processando DELIVERY [ #") + curta + QStringLiteral(" ]"));
        // The only call here that can store the order; when it answers false the method ends
        // without a further log line. JaIntegrado then merely chooses between the "already
        // integrated" and "success" messages.
        if (crud->IsPedidoGravado()) {
            if (crud->JaIntegrado())
                doEnviaLog(QStringLiteral("DELIVERY já integrado [ #") + curta + QStringLiteral(" ]"));
            else
                doEnviaLog(QStringLiteral("Integração realizada com sucesso ANOTAAI [ #") + curta + QStringLiteral(" ]"));
        }
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The failure stops at the log, so the polling loop goes on to the next order.
        doEnviaLog(QStringLiteral("[ERRO AO PROCESSAR DELIVERY #") + curta + QStringLiteral("] ") + kCRLF +
                   QStringLiteral(" -> ") + TextoDaFalha(e));
    }
    return *this;
}

}  // namespace zunfo::Integracao::AnotaAi

#include "marketplace/wabiz/Integracao.WaBiz.h"

#include "core/Conexao.Adaptadores.h"
#include "core/Helper.System.h"
#include "core/uClock.h"
#include "core/uHttpRequest.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/Helper.StrIntegracao.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/wabiz/Beans.Pedido.WaBiz.h"

#include <QUrl>

namespace zunfo::Integracao::WaBiz {

using Helper::System::THelperSystem;
using Interfaces::iIntegracao;
using Interfaces::TRESTRequestMethod;
using H = THelperStrIntegracao;

namespace {

const QString kSecao = QStringLiteral("WABIZ");
const QString kFormatoData = QStringLiteral("dd/MM/yyyy hh:mm:ss");

// The status codes of the platform, by the journal's name of each answer.
int codigoAcao(const QString& aAcao) {
    if (aAcao == QLatin1String("accept")) return 2;
    if (aAcao == QLatin1String("ready")) return 4;
    if (aAcao == QLatin1String("dispatch")) return 5;
    if (aAcao == QLatin1String("deliver")) return 6;
    return 7;  // "reject"
}

}  // namespace

TIntegracaoWaBiz::TIntegracaoWaBiz(iConexaoPtr aConexao)
    : TIntegracaoBase(TPlataformaIntegracao::piWabiz) {
    SetConexao(std::move(aConexao));
    doLeCredenciaisAcesso();
    doLeDataHoraUltimoToken();
    BASE_URL = doEnderecoApi(false) + QStringLiteral("/api/v1");
}

Interfaces::iIntegracaoPtr TIntegracaoWaBiz::New(iConexaoPtr aConexao) {
    return std::make_shared<TIntegracaoWaBiz>(std::move(aConexao));
}

// ---- credentials and token ----

iIntegracao& TIntegracaoWaBiz::doLeCredenciaisAcesso() {
    ComTagIntegracao(QStringLiteral("[LER CREDENCIAIS WABIZ] "), [&] {
        // The user name is no secret (the settings screen shows it as typed); it is still masked.
        FUserRestaurante = THelperSystem::LeString(kSecao, QStringLiteral("USER_RESTAURANTE"), QString());
        TSegredos::Registra(FUserRestaurante);
        FPasswordRestaurante = TSegredos::Le(kSecao, QStringLiteral("PASSWORD_RESTAURANTE"));
        FToken = TSegredos::Le(kSecao, QStringLiteral("TOKEN"));
        FExpired = THelperSystem::LeInteger(kSecao, QStringLiteral("EXPIRED_TOKEN"), 0);
        FExpiredMinutos = FExpired / 60 - 1;
    });
    return *this;
}

iIntegracao& TIntegracaoWaBiz::doLeDataHoraUltimoToken() {
    ComTagIntegracao(QStringLiteral("[DATA E HORA ÚLTIMO TOKEN WABIZ] "), [&] {
        const QString texto =
            THelperSystem::LeString(kSecao, QStringLiteral("ULTIMO_TOKEN"), Clock::Now().toString(kFormatoData)).trimmed();
        FTimeRequisicao = QDateTime::fromString(texto, kFormatoData);
        if (!FTimeRequisicao.isValid())
            throw EIntegracao(QStringLiteral("\"%1\" não é uma data e hora válida.").arg(texto.left(40)));
    });
    return *this;
}

bool TIntegracaoWaBiz::doTokenExpired() {
    return FExpiredMinutos < 1 || FTimeRequisicao.secsTo(Clock::Now()) / 60 >= FExpiredMinutos;
}

iIntegracao& TIntegracaoWaBiz::doToken() {
    doEnviaLog(FToken.isEmpty() ? QStringLiteral("TOKEN WABIZ: NÃO OBTIDO") : QStringLiteral("TOKEN WABIZ: OBTIDO"));
    return *this;
}

iIntegracao& TIntegracaoWaBiz::doGeraToken() {
    const QString url = BASE_URL + QStringLiteral("/token");
    int status = -1;
    QString resposta;
    QString erro;
    try {
        if (!ErroEndereco().isEmpty()) throw EIntegracao(ErroEndereco());
        THttpRequest req(url);
        doPreparaRequisicaoAvulsa(req.Method("POST"));
        req.FormField(QStringLiteral("username"), FUserRestaurante)
            .FormField(QStringLiteral("password"), FPasswordRestaurante)
            .FormField(QStringLiteral("grant_Type"), QStringLiteral("password"));
        const THttpResponse r = req.Send();
        status = r.StatusCode;
        resposta = r.ContentAsString();
        doTrataHTTPCode(status, url);
        if (status == 200 && !resposta.trimmed().isEmpty()) doParseJSONToken(resposta);
        else if (status == 400) throw EIntegracao(QStringLiteral("Usuário ou Senha inválidos para geração do TOKEN"));
        else throw EIntegracao(QStringLiteral("Houve um erro na geração do TOKEN"));
    } catch (const EAbort&) {
        throw;
    } catch (const EHttpError& e) {
        erro = e.TextoUsuario();
    } catch (const std::exception& e) {
        erro = TextoDaFalha(e);
    }
    // A 200 answer carries the token: its body never reaches the log (doGravaLogToken leaves it out).
    doGravaLogToken(QStringLiteral("Geração Token"), url, erro.isEmpty() || status == 400 ? status : -1, resposta, erro);
    if (!erro.isEmpty()) throw EIntegracao(QStringLiteral("[GERAR TOKEN WABIZ] ") + TSegredos::Oculta(erro));
    return *this;
}

iIntegracao& TIntegracaoWaBiz::doParseJSONToken(const QString& AJSON) {
    ComTagIntegracao(QStringLiteral("[PARSE JSON TOKEN WABIZ] "), [&] {
        const JsonMapa::Json j = JsonMapa::Analisa(AJSON);
        if (!j.is_object()) throw EIntegracao(QStringLiteral("A resposta do token não é um objeto JSON."));
        const auto* token = TUtilJson::Chave(j, QStringLiteral("access_token"));
        const QString valor = token ? JsonMapa::Texto(*token) : QString();
        if (valor.trimmed().isEmpty()) throw EIntegracao(QStringLiteral("A resposta do token não traz \"access_token\"."));
        const auto* expira = TUtilJson::Chave(j, QStringLiteral("expires_in"));
        FToken = valor;
        TSegredos::Registra(FToken);
        FExpired = expira ? JsonMapa::Inteiro(*expira) : 0;
        FExpiredMinutos = FExpired / 60 - 30;
        FTimeRequisicao = Clock::Now();
        THelperSystem::GravaString(kSecao, QStringLiteral("ULTIMO_TOKEN"), FTimeRequisicao.toString(kFormatoData));
        TSegredos::Grava(kSecao, QStringLiteral("TOKEN"), FToken);
        THelperSystem::GravaInteger(kSecao, QStringLiteral("EXPIRED_TOKEN"), FExpired);
    });
    return *this;
}

void TIntegracaoWaBiz::doPreparaToken() {
    if (FToken.isEmpty()) throw EIntegracao(QStringLiteral("WABIZ Token está vazio"));
    if (doTokenExpired()) doGeraToken();
}

QStringList TIntegracaoWaBiz::ValoresOcultosLog() const {
    QStringList v;
    for (const QString& s : {FToken, FPasswordRestaurante, FUserRestaurante})
        if (!s.isEmpty()) v << s;
    return v;
}

int TIntegracaoWaBiz::doEnviaRequestR4D(const QString& AURL, TRESTRequestMethod AMetodo, const QStringList& AParametro,
                                        const QString& ABody, QString& AResposta) {
    const int status = TIntegracaoBase::doEnviaRequestR4D(AURL, AMetodo, AParametro, ABody, AResposta);
    // A token the platform no longer takes: the next request asks for a new one first.
    if (status == 401) FExpiredMinutos = 0;
    return status;
}

// ---- status reports ----

int TIntegracaoWaBiz::doEnviaStatus(const QString& AReferencia, int aStatus, bool aNotifica, const QString& aMensagem) {
    const QStringList partes = H::Separar(AReferencia, QLatin1Char('_'));
    const QString numero = partes.value(0);
    const QString chave = partes.value(1);
    QString resposta;
    return doEnviaRequestR4D(BASE_URL + QStringLiteral("/orders/status"), TRESTRequestMethod::rmPOST,
                             {QStringLiteral("orderNumber=") + numero, QStringLiteral("internalKey=") + chave,
                              QStringLiteral("newOrderStatus=") + QString::number(aStatus),
                              QStringLiteral("sendNotification=") + (aNotifica ? QStringLiteral("true") : QStringLiteral("false")),
                              QStringLiteral("additionalMessage=") + aMensagem, QStringLiteral("isProcessed=true")},
                             QString(), resposta);
}

int TIntegracaoWaBiz::doConfirmaDeliveryLojaR4D(const QString& AReferencia) {
    const QString chave = H::Separar(AReferencia, QLatin1Char('_')).value(1);
    const bool entrega = novoCrud()->IsPedidoParaEntrega(kSecao, chave);
    const int minutos = THelperSystem::LeInteger(kSecao, entrega ? QStringLiteral("TEMPO_ENTREGA") : QStringLiteral("TEMPO_RETIRADA"), -1);
    QString mensagem;
    if (minutos >= 1)
        mensagem = (entrega ? QStringLiteral("Tempo aproximado para entrega ") : QStringLiteral("Tempo aproximado para retirada ")) +
                   QString::number(minutos) + QStringLiteral(" minutos.");
    return doEnviaStatus(AReferencia, 2, true, mensagem);
}

int TIntegracaoWaBiz::doMarcaDeliveryProntoR4D(const QString& AReferencia) { return doEnviaStatus(AReferencia, 4, true, {}); }
int TIntegracaoWaBiz::doMarcaDeliverySaiuEntregaR4D(const QString& AReferencia) {
    return doEnviaStatus(AReferencia, 5, true, {});
}
int TIntegracaoWaBiz::doMarcaDeliveryEntregueR4D(const QString& AReferencia) { return doEnviaStatus(AReferencia, 6, false, {}); }
int TIntegracaoWaBiz::doRejeitaDeliveryR4D(const QString& AReferencia, const QString& AMotivo) {
    return doEnviaStatus(AReferencia, 7, true, THelperSystem::doRemoveAcento(AMotivo.trimmed()));
}

// ---- answering loops ----

// An order the platform moved at least to the state of the answer, or that left the pending list
// (finished or refused), has it.
std::optional<bool> TIntegracaoWaBiz::IsStatusJaRecebido(const QString& aAcao, const QString& aReferencia) {
    QString resposta;
    if (doCapturaPollingPedidosR4D(resposta) != 200) return std::nullopt;
    JsonMapa::Json lista;
    try {
        lista = JsonMapa::Analisa(resposta);
    } catch (const Exception&) {
        return std::nullopt;
    }
    if (!lista.is_array()) return std::nullopt;
    for (const auto& e : lista) {
        const auto* chave = TUtilJson::Chave(e, QStringLiteral("internalKey"));
        if (!chave || JsonMapa::Texto(*chave) != aReferencia) continue;
        const auto* status = TUtilJson::Chave(e, QStringLiteral("status"));
        return status && JsonMapa::Inteiro(*status) >= codigoAcao(aAcao);
    }
    return true;
}

iIntegracao& TIntegracaoWaBiz::doProcessaLoopAceiteOuRejeicaoIntegracao() {
    using R = TRespostasIntegracao;
    const auto envia = [this](const QString& acao, const TLinhaResposta& l) {
        const QString ref = l.ReferenciaCurta + QLatin1Char('_') + l.Referencia;
        return acao == QLatin1String("accept") ? doConfirmaDeliveryLojaR4D(ref) : doRejeitaDeliveryR4D(ref, l.Motivo);
    };
    const auto ja = [this](const QString& acao, const TLinhaResposta& l) { return IsStatusJaRecebido(acao, l.Referencia); };
    ComTagIntegracao(QStringLiteral("[CONFIRMAR DELIVERYS] "), [&] {
        doRespondeIntegracao({{R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado, kSecao, QStringLiteral("ACEITO")),
                               TAlvoResposta::Venda, QStringLiteral("ACEITO"), QStringLiteral("accept"), nullptr,
                               QStringLiteral("INTEGRADO ACEITO"), QStringLiteral("[200] Confirmado Pedido #"),
                               QStringLiteral("] Erro ao Confirmar Pedido #"), {200}}},
                             envia, ja);
    });
    ComTagIntegracao(QStringLiteral("[REJEITAR DELIVERYS] "), [&] {
        doRespondeIntegracao({{R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado, kSecao, QStringLiteral("RECUSADO")),
                               TAlvoResposta::Venda, QStringLiteral("RECUSADO"), QStringLiteral("reject"), "ven_027",
                               QStringLiteral("INTEGRADO RECUSADO"), QStringLiteral("[200] Rejeitado Pedido #"),
                               QStringLiteral("] Erro ao Rejeitar Pedido #"), {200}}},
                             envia, ja);
    });
    return *this;
}

iIntegracao& TIntegracaoWaBiz::doProcessaLoopDeliveryPronto() {
    using R = TRespostasIntegracao;
    const QString pronto = QStringLiteral("PRONTO");
    const QString finalizado = QStringLiteral("FINALIZADO");
    ComTagIntegracao(QStringLiteral("[ALTERAR STATUS PEDIDO] "), [&] {
        const auto envia = [this](const QString& acao, const TLinhaResposta& l) {
            const QString ref = l.ReferenciaCurta + QLatin1Char('_') + l.Referencia;
            if (acao == QLatin1String("ready")) return doMarcaDeliveryProntoR4D(ref);
            if (acao == QLatin1String("dispatch")) return doMarcaDeliverySaiuEntregaR4D(ref);
            return doMarcaDeliveryEntregueR4D(ref);
        };
        const auto ja = [this](const QString& acao, const TLinhaResposta& l) { return IsStatusJaRecebido(acao, l.Referencia); };
        doRespondeIntegracao(
            {{R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryPronto, kSecao, pronto), TAlvoResposta::Venda, pronto,
              QStringLiteral("ready"), nullptr, QStringLiteral("INTEGRADO PRONTO"), QStringLiteral("[200] Pedido Pronto #"),
              QStringLiteral("] Erro Pedido Pronto #"), {200, 403}},
             {R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryProntoEntrega, kSecao, pronto), TAlvoResposta::Venda, pronto,
              QStringLiteral("dispatch"), nullptr, QStringLiteral("INTEGRADO PRONTO"),
              QStringLiteral("[200] Pedido Saiu para Entrega #"), QStringLiteral("] Erro Pedido Saiu para Entrega #"),
              {200, 403}},
             {R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryPronto, kSecao, finalizado), TAlvoResposta::Venda, finalizado,
              QStringLiteral("deliver"), nullptr, QStringLiteral("INTEGRADO FINALIZADO"),
              QStringLiteral("[200] Pedido Finalizado #"), QStringLiteral("] Erro Pedido Finalizado #"), {200, 403}},
             {R::Consulta(&TIntegracaoCRUD::doCapturaDeliveryProntoEntrega, kSecao, finalizado), TAlvoResposta::Venda,
              finalizado, QStringLiteral("deliver"), nullptr, QStringLiteral("INTEGRADO FINALIZADO"),
              QStringLiteral("[200] Pedido Finalizado #"), QStringLiteral("] Erro Pedido Finalizado #"), {200, 403}}},
            envia, ja);
    });
    return *this;
}

// ---- the cycle ----

iIntegracao& TIntegracaoWaBiz::doIniciaMonitoramento() {
    doCicloMonitoramento(
        [&] {
            doProcessaLoopAceiteOuRejeicaoIntegracao();
            doProcessaLoopDeliveryPronto();
            QString resposta;
            if (doCapturaPollingPedidosR4D(resposta) == 200) doParseJSONPedido(resposta);
            doProcessaDelivery();
        },
        false, [&] { return novoCrud()->IsPossuiCaixaAberto(); });
    FListaPedidos.clear();
    FTemLista = false;
    return *this;
}

int TIntegracaoWaBiz::doCapturaPollingPedidosR4D(QString& aResponse) {
    return doEnviaRequestR4D(BASE_URL + QStringLiteral("/orders/pending"), TRESTRequestMethod::rmGET, {}, QString(), aResponse);
}

iIntegracao& TIntegracaoWaBiz::doProcessaDelivery() {
    if (!FTemLista || FListaPedidos.empty()) {
        doEnviaLog(QStringLiteral("[200] Não existem Pedidos pendentes"));
        return *this;
    }
    for (const auto& p : FListaPedidos) {
        try {
            const auto crud = novoCrud(p.get());
            if (crud->IsReferenciaExiste(kSecao, p->Referencia)) {
                doEnviaLog(QStringLiteral("DELIVERY já integrado [ #") + p->ReferenciaCurta + QStringLiteral(" ]"));
                continue;
            }
            doEnviaLog(QStringLiteral("Processando DELIVERY [ #") + p->ReferenciaCurta + QStringLiteral(" ]"));
            if (crud->IsPedidoGravado())
                doEnviaLog((crud->JaIntegrado() ? QStringLiteral("DELIVERY já integrado [ #")
                                                : QStringLiteral("Integração realizada com sucesso WABIZ [ #")) +
                           p->ReferenciaCurta + QStringLiteral(" ]"));
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            doEnviaLog(QStringLiteral("[ERRO AO PROCESSAR DELIVERY #") + p->Referencia + QStringLiteral("] \r\n -> ") +
                       TextoDaFalha(e));
        }
    }
    return *this;
}

void TIntegracaoWaBiz::doRegistraErroLeitura(const QString& aReferencia, const QString& aReferenciaCurta,
                                             const QString& aErro) {
    Campos::TPedido p;
    p.Referencia = aReferencia;
    p.ReferenciaCurta = aReferenciaCurta;
    p.TipoIntegracao = kSecao;
    p.ContemErro = true;
    p.DescricaoErro = aErro + QStringLiteral("\r\n");
    try {
        novoCrud(&p)->doAdicionaErro();
    } catch (const std::exception& e) {
        doEnviaLog(TextoDaFalha(e));
    }
}

const TClasseJson* TIntegracaoWaBiz::ClasseValidacaoJson() const { return &TBeansWaBiz::Classe(); }

}  // namespace zunfo::Integracao::WaBiz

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

namespace zunfo::Integracao::AnotaAi {

using Helper::System::THelperSystem;
using Interfaces::iIntegracao;
using Interfaces::TRESTRequestMethod;

namespace {

const QString kSecao = QStringLiteral("ANOTAAI");
const QString kCRLF = QStringLiteral("\r\n");
const QString kSemPedidos = QStringLiteral("[200] Não existem Pedidos em Aberto !");
const QString kJaRecebido = QStringLiteral("JA RECEBIDO");

// Runs the work and raises its failure again with the tag in front.
template <class F>
void comTag(const QString& aTag, F&& aTrabalho) {
    try {
        aTrabalho();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw EIntegracao(aTag + TextoDaFalha(e));
    }
}

// The journal's name of each answer.
QString nomeAcao(int a) {
    static const char* const nomes[] = {"accept", "cancel", "ready", "finalize"};
    return QString::fromLatin1(nomes[a]);
}

}  // namespace

// One pass of a loop: the rows of a lookup, the call for each and what success writes.
struct TIntegracaoAnotaAi::TPasso {
    enum class TAlvo { Venda, Mesa, Agendamento };
    std::function<void(TIntegracaoCRUD&, TDataSet&)> Consulta;
    TAlvo Alvo = TAlvo::Venda;
    QString EstadoLido;
    TAcao Acao = TAcao::Aceitar;
    const char* CampoMotivo = nullptr;  // the refusal's reason column
    QString EstadoNovo;
    QString TextoSucesso;
    QString TextoFalha;
    bool Aceita403 = false;
};

TIntegracaoAnotaAi::TIntegracaoAnotaAi(iConexaoPtr aConexao)
    : TIntegracaoBase(TPlataformaIntegracao::piAnotaAi), FConexao(std::move(aConexao)) {
    doLeCredenciaisAcesso();
    BASE_URL = doEnderecoApi(false) + QStringLiteral("/partnerauth");
}

TIntegracaoAnotaAi::~TIntegracaoAnotaAi() {
    try {
        if (FConexao && FConexaoPropria) FConexao->Desconectar();
    } catch (...) {
    }
}

Interfaces::iIntegracaoPtr TIntegracaoAnotaAi::New(iConexaoPtr aConexao) {
    return std::make_shared<TIntegracaoAnotaAi>(std::move(aConexao));
}

iIntegracao& TIntegracaoAnotaAi::doLeCredenciaisAcesso() {
    comTag(QStringLiteral("[LER CREDENCIAIS] "), [&] {
        FToken = TSegredos::Le(kSecao, QStringLiteral("TOKEN"));
        if (FToken.trimmed().isEmpty()) throw EIntegracao(QStringLiteral("Token ANOTAAI não configurado !"));
    });
    return *this;
}

QStringList TIntegracaoAnotaAi::ValoresOcultosLog() const { return FToken.isEmpty() ? QStringList() : QStringList{FToken}; }

const TClasseJson* TIntegracaoAnotaAi::ClasseValidacaoJson() const { return &TBeansAnotaAi::Classe(); }

std::unique_ptr<TIntegracaoCRUD> TIntegracaoAnotaAi::novoCRUD(Campos::TPedido* aPedido) {
    if (!FConexao) {
        try {
            FConexao = TFactoryConexao::New();
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            throw EIntegracao(QStringLiteral("Erro [CONEXÃO COM BANCO DE DADOS] ") + TextoDaFalha(e));
        }
        FConexaoPropria = true;
    }
    return std::make_unique<TIntegracaoCRUD>(FConexao, aPedido);
}

// ---- order actions ----

int TIntegracaoAnotaAi::doEnviaAcao(const QString& aCaminho, const QString& AReferencia, const QString& aCorpo) {
    // The reference comes from outside: it stays one path segment.
    const QString url = BASE_URL + aCaminho + QString::fromLatin1(QUrl::toPercentEncoding(AReferencia));
    QString resposta;
    return doEnviaRequestR4D(url, TRESTRequestMethod::rmPOST, {}, aCorpo, resposta);
}

int TIntegracaoAnotaAi::doConfirmaDeliveryLojaR4D(const QString& AReferencia) {
    return doEnviaAcao(QStringLiteral("/order/accept/"), AReferencia, QString());
}

int TIntegracaoAnotaAi::doMarcaDeliveryProntoR4D(const QString& AReferencia) {
    return doEnviaAcao(QStringLiteral("/order/ready/"), AReferencia, QString());
}

int TIntegracaoAnotaAi::doMarcaDeliveryFinalizadoR4D(const QString& AReferencia) {
    return doEnviaAcao(QStringLiteral("/order/finalize/"), AReferencia, QString());
}

QString TIntegracaoAnotaAi::JustificativaCancelamento(const QString& AMotivo) {
    if (AMotivo.toUpper().contains(QLatin1String("ANOTAAI "))) return THelperSystem::doRemoveAcento(AMotivo.trimmed());
    return QStringLiteral("CANCELADO PELA LOJA");
}

int TIntegracaoAnotaAi::doCancelaDeliveryR4D(const QString& AReferencia, const QString& AMotivo) {
    JsonMapa::Json corpo = JsonMapa::Json::object();
    corpo["justification"] = JustificativaCancelamento(AMotivo).toStdString();
    return doEnviaAcao(QStringLiteral("/order/cancel/"), AReferencia, QString::fromStdString(corpo.dump()));
}

int TIntegracaoAnotaAi::doCapturaPedidoR4D(const QString& AReferencia, QString& aResposta) {
    const QString url = BASE_URL + QStringLiteral("/ping/get/") + QString::fromLatin1(QUrl::toPercentEncoding(AReferencia));
    return doEnviaRequestR4D(url, TRESTRequestMethod::rmGET, {}, QString(), aResposta);
}

// ---- answers that are never sent twice ----

// What the order's "check" reads once the platform took each answer: 1 in production, 2
// ready, 3 finished, 4 cancelled, 5 refused.
bool TIntegracaoAnotaAi::IsAcaoJaFeita(TAcao aAcao, const QString& aReferencia, bool& aConsultou) {
    QString resposta;
    aConsultou = doCapturaPedidoR4D(aReferencia, resposta) == 200;
    if (!aConsultou) return false;
    int check = 0;
    try {
        check = LeJson<TBeansAnotaAi>(resposta).Info.Check;
    } catch (const Exception&) {
        aConsultou = false;
        return false;
    }
    switch (aAcao) {
    case TAcao::Aceitar: return check >= 1 && check <= 3;
    case TAcao::Cancelar: return check == 4 || check == 5;
    case TAcao::Pronto: return check == 2 || check == 3;
    case TAcao::Finalizar: return check == 3;
    }
    return false;
}

int TIntegracaoAnotaAi::doEnviaSemRepetir(TAcao aAcao, const QString& aReferencia, const QString& aMotivo,
                                          TIntegracaoCRUD& aCRUD) {
    const QString acao = nomeAcao(int(aAcao));
    // A request cannot still be on its way after its own time-out.
    const int limite =
        (qMax(0, THelperSystem::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("TIMEOUT_CONEXAO"), 15000)) +
         999) / 1000;
    switch (aCRUD.doCapturaSituacaoEnvio(kSecao, aReferencia, acao, limite)) {
    case TIntegracaoCRUD::TSituacaoEnvio::seEmAndamento: return 0;
    case TIntegracaoCRUD::TSituacaoEnvio::seSemResposta: {
        bool consultou = false;
        const bool feita = IsAcaoJaFeita(aAcao, aReferencia, consultou);
        if (!consultou) return 0;
        if (feita) {
            // The platform has it: the lost reply is settled without sending again.
            aCRUD.doRegistraRespostaStatus(aCRUD.doRegistraEnvioStatus(kSecao, aReferencia, acao), kJaRecebido);
            return 200;
        }
        break;
    }
    case TIntegracaoCRUD::TSituacaoEnvio::seLivre: {
        // The same reference met again (a table order's tab and its table row): the platform
        // took this answer already.
        const QString anterior = aCRUD.doCapturaUltimaResposta(kSecao, aReferencia, acao);
        if (anterior == QLatin1String("200") || anterior == kJaRecebido) return 200;
        if (anterior == QLatin1String("403") && (aAcao == TAcao::Pronto || aAcao == TAcao::Finalizar)) return 403;
        break;
    }
    }
    const int envio = aCRUD.doRegistraEnvioStatus(kSecao, aReferencia, acao);
    int status = 0;
    switch (aAcao) {
    case TAcao::Aceitar: status = doConfirmaDeliveryLojaR4D(aReferencia); break;
    case TAcao::Cancelar: status = doCancelaDeliveryR4D(aReferencia, aMotivo); break;
    case TAcao::Pronto: status = doMarcaDeliveryProntoR4D(aReferencia); break;
    case TAcao::Finalizar: status = doMarcaDeliveryFinalizadoR4D(aReferencia); break;
    }
    aCRUD.doRegistraRespostaStatus(envio, QString::number(status));
    return status;
}

void TIntegracaoAnotaAi::doRespondePassos(const QList<TPasso>& aPassos, TIntegracaoCRUD& aCRUD) {
    for (const TPasso& p : aPassos) {
        TDataSet linhas;
        p.Consulta(aCRUD, linhas);
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            const QString referencia = linhas.FieldByName(QStringLiteral("referencia")).AsString();
            const QString curta = linhas.FieldByName(QStringLiteral("referencia_curta")).AsString();
            const QString motivo =
                p.CampoMotivo ? linhas.FieldByName(QString::fromLatin1(p.CampoMotivo)).AsString() : QString();
            const int status = doEnviaSemRepetir(p.Acao, referencia, motivo, aCRUD);
            if (status == 0) continue;  // on its way or not checkable now: a later run answers it
            if (status == 200 || (p.Aceita403 && status == 403)) {
                switch (p.Alvo) {
                case TPasso::TAlvo::Venda:
                    aCRUD.doGravaStatusDelveryViaIdVenda(linhas.FieldByName(QStringLiteral("ven_001")).AsInteger(),
                                                         p.EstadoNovo, p.EstadoLido);
                    break;
                case TPasso::TAlvo::Mesa:
                    aCRUD.doGravaStatusMesaViaReferencia(kSecao, referencia, p.EstadoNovo, p.EstadoLido);
                    break;
                case TPasso::TAlvo::Agendamento:
                    aCRUD.doGravaStatusAgendamentoViaId(linhas.FieldByName(QStringLiteral("id")).AsInteger(), p.EstadoNovo,
                                                        p.EstadoLido);
                    break;
                }
                doEnviaLog(p.TextoSucesso + curta);
            } else {
                doEnviaLog(QStringLiteral("[") + QString::number(status) + p.TextoFalha + curta);
            }
        }
    }
}

namespace {

using TConsulta = void (TIntegracaoCRUD::*)(const QString&, const QString&, TDataSet&);

std::function<void(TIntegracaoCRUD&, TDataSet&)> consulta(TConsulta aConsulta, const QString& aEstado) {
    return [aConsulta, aEstado](TIntegracaoCRUD& c, TDataSet& d) { (c.*aConsulta)(kSecao, aEstado, d); };
}

}  // namespace

iIntegracao& TIntegracaoAnotaAi::doProcessaLoopAceiteOuRejeicaoIntegracao() {
    using A = TPasso::TAlvo;
    const QString aceito = QStringLiteral("ACEITO");
    const QString recusado = QStringLiteral("RECUSADO");
    comTag(QStringLiteral("[CONFIRMAR DELIVERYS] "), [&] {
        const auto crud = novoCRUD(nullptr);
        doRespondePassos(
            {{consulta(&TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado, aceito), A::Venda, aceito, TAcao::Aceitar, nullptr,
              QStringLiteral("INTEGRADO ACEITO"), QStringLiteral("[202] Confirmado Pedido #"),
              QStringLiteral("] Erro ao Confirmar Pedido #"), false},
             {consulta(&TIntegracaoCRUD::doCapturaMesaNaoConfirmado, aceito), A::Mesa, aceito, TAcao::Aceitar, nullptr,
              QStringLiteral("INTEGRADO ACEITO"), QStringLiteral("[202] Confirmado Pedido #"),
              QStringLiteral("] Erro ao Confirmar Pedido #"), false},
             {consulta(&TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado, recusado), A::Venda, recusado, TAcao::Cancelar,
              "ven_027", QStringLiteral("INTEGRADO RECUSADO"), QStringLiteral("[202] Rejeitado Pedido #"),
              QStringLiteral("] Erro ao Rejeitar Pedido #"), false}},
            *crud);
    });
    return *this;
}

void TIntegracaoAnotaAi::doProcessaLoopAceiteOuRejeicaoAgendamento() {
    using A = TPasso::TAlvo;
    const QString aceito = QStringLiteral("ACEITO");
    const QString recusado = QStringLiteral("RECUSADO");
    comTag(QStringLiteral("[CONFIRMAR DELIVERYS] "), [&] {
        const auto crud = novoCRUD(nullptr);
        doRespondePassos({{consulta(&TIntegracaoCRUD::doCapturaAngedamentoNaoConfirmado, aceito), A::Agendamento, aceito,
                           TAcao::Aceitar, nullptr, QStringLiteral("INTEGRADO ACEITO"),
                           QStringLiteral("[202] Confirmado Agendamento #"),
                           QStringLiteral("] Erro ao Confirmar Agendamento #"), false},
                          {consulta(&TIntegracaoCRUD::doCapturaAngedamentoNaoConfirmado, recusado), A::Agendamento,
                           recusado, TAcao::Cancelar, "observacao", QStringLiteral("INTEGRADO RECUSADO"),
                           QStringLiteral("[202] Rejeitado Agendamento #"),
                           QStringLiteral("] Erro ao Rejeitar Agendamento #"), false}},
                         *crud);
    });
}

iIntegracao& TIntegracaoAnotaAi::doProcessaLoopDeliveryPronto() {
    using A = TPasso::TAlvo;
    const QString pronto = QStringLiteral("PRONTO");
    const QString finalizado = QStringLiteral("FINALIZADO");
    const QString integradoPronto = QStringLiteral("INTEGRADO PRONTO");
    const QString integradoFinalizado = QStringLiteral("INTEGRADO FINALIZADO");
    comTag(QStringLiteral("[ALTERAR STATUS PEDIDO] "), [&] {
        const auto crud = novoCRUD(nullptr);
        doRespondePassos(
            {{consulta(&TIntegracaoCRUD::doCapturaDeliveryPronto, pronto), A::Venda, pronto, TAcao::Pronto, nullptr,
              integradoPronto, QStringLiteral("[200] Pedido Pronto #"),
              QStringLiteral("] Erro ao enviar Pedido Pronto ANOTAAI #"), true},
             {consulta(&TIntegracaoCRUD::doCapturaDeliveryProntoEntrega, pronto), A::Venda, pronto, TAcao::Pronto, nullptr,
              integradoPronto, QStringLiteral("[200] Pedido Saiu para Entrega #"),
              QStringLiteral("] Erro ao enviar Pedido Saiu para Entrega ANOTAAI #"), true},
             {consulta(&TIntegracaoCRUD::doCapturaDeliveryPronto, finalizado), A::Venda, finalizado, TAcao::Finalizar,
              nullptr, integradoFinalizado, QStringLiteral("[200] Pedido Finalizado Retirada #"),
              QStringLiteral("] Erro ao enviar Pedido Finalizado Retirada ANOTAAI #"), true},
             {consulta(&TIntegracaoCRUD::doCapturaDeliveryProntoEntrega, finalizado), A::Venda, finalizado,
              TAcao::Finalizar, nullptr, integradoFinalizado, QStringLiteral("[200] Pedido Finalizado Entrega #"),
              QStringLiteral("] Erro ao enviar Pedido Finalizado Delivery ANOTAAI #"), true},
             {consulta(&TIntegracaoCRUD::doCapturaMesaNaoConfirmado, finalizado), A::Mesa, finalizado, TAcao::Finalizar,
              nullptr, integradoFinalizado, QStringLiteral("[200] Pedido Finalizado Mesa #"),
              QStringLiteral("] Erro ao enviar Pedido Finalizado Mesa ANOTAAI #"), true}},
            *crud);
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
            doCapturaPollingPedidosR4D();
        },
        false, [&] { return novoCRUD(nullptr)->IsPossuiCaixaAberto(); });
}

int TIntegracaoAnotaAi::doCapturaPollingPedidosR4D(QString& aResponse) {
    return doEnviaRequestR4D(BASE_URL + QStringLiteral("/ping/list?inAnalysis=true&inProduction=true"),
                             TRESTRequestMethod::rmGET, {}, QString(), aResponse);
}

int TIntegracaoAnotaAi::doCapturaPollingPedidosR4D() {
    QString resposta;
    const int status = doCapturaPollingPedidosR4D(resposta);
    if (status == 200) doParseJSONPollingPedidos(resposta);
    return status;
}

iIntegracao& TIntegracaoAnotaAi::doParseJSONPollingPedidos(const QString& AJSON) {
    using Beans::Polling::AnotaAi::TBeansPollingAnotaAi;
    if (AJSON.trimmed().isEmpty()) throw EIntegracao(kSemPedidos);
    const TBeansPollingAnotaAi lista = LeJson<TBeansPollingAnotaAi>(AJSON);
    if (lista.Info.Count == 0) throw EIntegracao(kSemPedidos);

    const auto crud = novoCRUD(nullptr);
    bool tratou = false;
    for (const auto& doc : lista.Info.Docs) {
        if (doc._id.trimmed().isEmpty()) continue;
        if (crud->IsReferenciaExiste(kSecao, doc._id) || crud->IsReferenciaMesaExiste(kSecao, doc._id)) continue;
        QString resposta;
        if (doCapturaPedidoR4D(doc._id, resposta) != 200) continue;
        try {
            doParseJSONPedido(resposta);
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // This order waits (or goes to the error screen); the ones after it are still read.
            const QString erro = TextoDaFalha(e);
            doEnviaLog(QStringLiteral("[PEDIDO ANOTAAI NÃO INTEGRADO #") + doc._id + QStringLiteral("] ") + erro);
            if (!erro.startsWith(QStringLiteral("[ANOTAAI] Integração não habilitada")))
                doRegistraErroLeitura(doc._id, FPedido ? FPedido->ReferenciaCurta : QString(), erro);
            continue;
        }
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
    p.ReferenciaCurta = aReferenciaCurta.isEmpty() ? aReferencia.left(30) : aReferenciaCurta;
    p.TipoIntegracao = kSecao;
    p.ContemErro = true;
    p.DescricaoErro = aErro + kCRLF;
    if (FPedido && FPedido->Cliente) {
        p.Cliente = Campos::TCliente::New();
        p.Cliente->Nome = FPedido->Cliente->Nome;
    }
    try {
        novoCRUD(&p)->doAdicionaErro();
    } catch (const std::exception& e) {
        doEnviaLog(TextoDaFalha(e));
    }
}

iIntegracao& TIntegracaoAnotaAi::doProcessaDelivery() {
    if (!FPedido) return *this;
    const QString curta = FPedido->ReferenciaCurta;
    try {
        const auto crud = novoCRUD(FPedido.get());
        doEnviaLog(QStringLiteral("Processando DELIVERY [ #") + curta + QStringLiteral(" ]"));
        if (crud->IsPedidoGravado()) {
            if (crud->JaIntegrado())
                doEnviaLog(QStringLiteral("DELIVERY já integrado [ #") + curta + QStringLiteral(" ]"));
            else
                doEnviaLog(QStringLiteral("Integração realizada com sucesso ANOTAAI [ #") + curta + QStringLiteral(" ]"));
        }
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        doEnviaLog(QStringLiteral("[ERRO AO PROCESSAR DELIVERY #") + curta + QStringLiteral("] ") + kCRLF +
                   QStringLiteral(" -> ") + TextoDaFalha(e));
    }
    return *this;
}

}  // namespace zunfo::Integracao::AnotaAi

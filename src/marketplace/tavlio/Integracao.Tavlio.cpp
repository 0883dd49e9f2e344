#include "marketplace/tavlio/Integracao.Tavlio.h"

#include "core/Helper.System.h"
#include "core/uSegredos.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/tavlio/Beans.Estabelecimento.Tavlio.h"
#include "marketplace/tavlio/Beans.EstabelecimentoStatus.Tavlio.h"
#include "marketplace/tavlio/Beans.Pedido.Tavlio.h"

#include <QUrl>

namespace zunfo::Integracao::Tavlio {
namespace {

using Helper::System::THelperSystem;
using Interfaces::iIntegracao;
using Interfaces::TRESTRequestMethod;
using Interfaces::TStatusLoja;

const QString kSecao = QStringLiteral("TAVLIO");

// A body of text pairs, in the order given.
QString corpo(std::initializer_list<std::pair<const char*, QString>> pares) {
    JsonMapa::Json j = JsonMapa::Json::object();
    for (const auto& [chave, valor] : pares) j[chave] = valor.toStdString();
    return QString::fromStdString(j.dump());
}

template <class T>
T leResposta(const QString& resposta) {
    try {
        return LeJson<T>(resposta);
    } catch (const Exception& e) {
        throw EIntegracao(QStringLiteral("Resposta inválida da Tavlio: ") + e.message());
    }
}

using Beans::Estabelecimento::Tavlio::TBeansEstabelecimentoTavlio;
using Beans::Estabelecimento::Tavlio::TResultDTO;

// The first establishment of a search reply; a reply without one is an error.
TResultDTO primeiroEstabelecimento(const QString& resposta) {
    TBeansEstabelecimentoTavlio b = leResposta<TBeansEstabelecimentoTavlio>(resposta);
    if (b.Result.empty())
        throw EIntegracao(QStringLiteral("Nenhum estabelecimento encontrado na Tavlio para a chave informada."));
    return std::move(b.Result.front());
}

}  // namespace

TIntegracaoTavlio::TIntegracaoTavlio() : TIntegracaoBase(TPlataformaIntegracao::piTavlio) {
    doLeCredenciaisAcesso();
    const bool teste = THelperSystem::LeInteger(kSecao, QStringLiteral("AMBIENTE"), 0) != 0;
    BASE_URL = doEnderecoApi(teste) + (teste ? QStringLiteral("/beta/api") : QStringLiteral("/api"));
}

Interfaces::iIntegracaoPtr TIntegracaoTavlio::New() { return std::make_shared<TIntegracaoTavlio>(); }

iIntegracao& TIntegracaoTavlio::doLeCredenciaisAcesso() {
    try {
        FHashRestaurante = TSegredos::Le(kSecao, QStringLiteral("PASSWORD_RESTAURANTE"));
    } catch (const std::exception& e) {
        throw EIntegracao(QStringLiteral("[LER CREDENCIAIS] ") + TextoDaFalha(e));
    }
    return *this;
}

QStringList TIntegracaoTavlio::ValoresOcultosLog() const {
    QStringList v;
    for (const QString& h : {FHashRestaurante, m_hashConsulta}) {
        if (h.isEmpty()) continue;
        v << h;
        if (h.contains(QLatin1Char('_'))) v << QString(h).remove(QLatin1Char('_'));
    }
    return v;
}

const TClasseJson* TIntegracaoTavlio::ClasseValidacaoJson() const { return &Beans::Pedido::Tavlio::TBeansTavlio::Classe(); }

QString TIntegracaoTavlio::TextoStatusHTTP(int aStatusCode, const QString& aUrl) const {
    switch (aStatusCode) {
    case 200:
        if (aUrl.contains(QLatin1String("token"))) return QStringLiteral("[200] Token gerado com sucesso");
        if (aUrl.contains(QLatin1String("polling"))) return QStringLiteral("[200] Solicitação de eventos enviada com sucesso");
        return QStringLiteral("[200] Requisição enviada com sucesso");
    case 201: return QStringLiteral("[201] Requisição enviar e processa com sucesso");
    case 202:
        if (aUrl.contains(QLatin1String("devolve-abertos"))) return {};
        return QStringLiteral("[202] Informação recebida e inserida com sucesso");
    case 206: return QStringLiteral("[206] Status da loja consultado com sucesso");
    case 400: return QStringLiteral("[400] Informações enviadas são inválidas");
    case 401: return QStringLiteral("[401] Requisição não Autorizada");
    case 404:
        if (aUrl.contains(QLatin1String("polling"))) return QStringLiteral("[404] Não existe(m) Delivery(s) pendente(s)");
        return QStringLiteral("[404] Pedido não encontrado");
    case 412: return QStringLiteral("[412] Requisição não Atende aos Parâmetros ou não Autorizada");
    case 429: return QStringLiteral("[429] Limite de requisições excedido");
    case 500: return QStringLiteral("[500] Erro interno no Servidor");
    case 503: return QStringLiteral("[503] Servidor Tavlio Instável ou Indisponível");
    default: return {};
    }
}

int TIntegracaoTavlio::doBuscaEstabelecimento(const QString& aCodigo, QString& aResposta) {
    const QString url = BASE_URL + QStringLiteral("/buscas/index?codigo=") + QString::fromLatin1(QUrl::toPercentEncoding(aCodigo));
    return doEnviaRequestR4D(url, TRESTRequestMethod::rmGET, {}, QString(), aResposta);
}

bool TIntegracaoTavlio::doAlteraStatusLoja(TStatusLoja) {
    QString resposta;
    const int status =
        doEnviaRequestR4D(BASE_URL + QStringLiteral("/restaurantes/aberto-fechado"), TRESTRequestMethod::rmPOST, {},
                          corpo({{"hash_restaurante", FHashRestaurante}}), resposta);
    if (status != 200) return false;
    const auto b = leResposta<Beans::EstabelecimentoStatus::Tavlio::TBeansEstabelecimentoStatusTavlio>(resposta);
    const bool aberto = b.Result.Aberto == 1;
    doEnviaLog(aberto ? QStringLiteral("ESTABELECIMENTO -> ABERTO") : QStringLiteral("ESTABELECIMENTO -> FECHADO"));
    return aberto;
}

bool TIntegracaoTavlio::doAlterarTempoMedioPedido(const QString& aTempoRetirada, const QString& aTempoEntrega) {
    QString resposta;
    const QString body = corpo({{"hash_restaurante", FHashRestaurante},
                                {"tempo_entrega", aTempoEntrega},
                                {"tempo_retirada", aTempoRetirada}});
    return doEnviaRequestR4D(BASE_URL + QStringLiteral("/restaurantes/altera-tempo-espera"), TRESTRequestMethod::rmPOST,
                             {}, body, resposta) == 200;
}

bool TIntegracaoTavlio::doLojaOnlinePlataforma(const QString& aHash) {
    m_hashConsulta = aHash;
    TSegredos::Registra(aHash);
    QString resposta;
    if (doBuscaEstabelecimento(QString(aHash).remove(QLatin1Char('_')), resposta) != 206) return false;
    return primeiroEstabelecimento(resposta).Aberto == 1;
}

QString TIntegracaoTavlio::doRetornaUrlEstabelecimento(const QString& aHash) {
    m_hashConsulta = aHash;
    TSegredos::Registra(aHash);
    QString resposta;
    if (doBuscaEstabelecimento(aHash, resposta) != 206) return {};
    // A hash of no establishment has no address (the screen then shows none).
    TBeansEstabelecimentoTavlio b = leResposta<TBeansEstabelecimentoTavlio>(resposta);
    return b.Result.empty() ? QString() : b.Result.front().Url_Link;
}

iIntegracao& TIntegracaoTavlio::doCaptudaDadosEstabelecimento() {
    QString resposta;
    if (doBuscaEstabelecimento(FHashRestaurante, resposta) != 206) return *this;
    const TResultDTO e = primeiroEstabelecimento(resposta);
    // A store without settings or address still reports the rest.
    const Beans::Estabelecimento::Tavlio::TRestaurantes_ConfiguracoesDTO config =
        e.Restaurantes_Configuracoes.empty() ? Beans::Estabelecimento::Tavlio::TRestaurantes_ConfiguracoesDTO()
                                             : e.Restaurantes_Configuracoes.front();
    const Beans::Estabelecimento::Tavlio::TRestaurantes_EnderecosDTO endereco =
        e.Restaurantes_Enderecos.empty() ? Beans::Estabelecimento::Tavlio::TRestaurantes_EnderecosDTO()
                                         : e.Restaurantes_Enderecos.front();
    doEnviaLog(QString());
    doEnviaLog(QStringLiteral("STATUS LOJA...: ") + (e.Aberto == 1 ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE")));
    doEnviaLog(QStringLiteral("ID COMPANY....: ") + QString::number(e.Id));
    doEnviaLog(QStringLiteral("SLUG..........: ") + e.Id_Link);
    doEnviaLog(QStringLiteral("URL...........: ") + e.Url_Link);
    doEnviaLog(QStringLiteral("NAME..........: ") + e.Nome);
    doEnviaLog(QStringLiteral("TEMPO ENTREGA.: ") + config.Tempo_Entrega);
    doEnviaLog(QStringLiteral("TEMPO RETIRADA: ") + config.Tempo_Retirada);
    doEnviaLog(QStringLiteral("ENDEREÇO.......: ") + endereco.Logradouro + QStringLiteral(", ") + endereco.Numero +
               QStringLiteral(" - ") + endereco.Cidade.Nome + QStringLiteral(" - ") + endereco.Estado.Uf);
    doEnviaLog(QString());
    return *this;
}

int TIntegracaoTavlio::doCancelaDeliveryR4D(const QString&, const QString&) {
    throw EIntegracaoNaoImplementada(DadosPlataforma().TextoNaoImplementado);
}

}  // namespace zunfo::Integracao::Tavlio

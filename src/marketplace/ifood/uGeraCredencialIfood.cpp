#include "marketplace/ifood/uGeraCredencialIfood.h"

#include "core/Helper.System.h"
#include "core/uSegredos.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/ifood/Integracao.IFOOD.h"

namespace zunfo::Integracao::IFOOD {
namespace {

using Helper::System::THelperSystem;

const QString kSecao = QStringLiteral("IFOOD");

}  // namespace

QString TGeraCredencialIfoodDados::ValidaPagina(int aPagina, const TCamposCredencialIfood& c) {
    switch (aPagina) {
    case 0:
        if (c.ClientId.trimmed().isEmpty()) return QStringLiteral("Informe o Client Id !");
        if (c.ClientSecret.trimmed().isEmpty()) return QStringLiteral("Informe o Client Secret !");
        return {};
    case 1:
        if (c.IdLoja.trimmed().isEmpty()) return QStringLiteral("Informe o Id da Loja !");
        return {};
    case 2:
        if (c.CodigoAtivacao.trimmed().isEmpty()) return QStringLiteral("É necessário gerar o Código de Ativação !");
        return {};
    case 4:
        if (c.CodigoAutorizacao.trimmed().isEmpty()) return QStringLiteral("É necessário informar o Código de Autorização !");
        if (c.CodigoAutorizacao.trimmed() == c.CodigoAtivacao.trimmed())
            return QStringLiteral("O código de Autorização não pode ser igual ao código de Ativação !");
        return {};
    default: return {};
    }
}

TCamposCredencialIfood TGeraCredencialIfoodDados::CamposGuardados() {
    TCamposCredencialIfood c;
    c.ClientId = TSegredos::Le(kSecao, QStringLiteral("CLIENT_ID_DISTRIBUIDO"), TSegredos::TLegado::Cifrado);
    c.ClientSecret = TSegredos::Le(kSecao, QStringLiteral("CLIENT_SECRET_DISTRIBUIDO"), TSegredos::TLegado::Cifrado);
    const QString loja = THelperSystem::LeString(kSecao, QStringLiteral("ID_LOJA_DISTRIBUIDO"), QString());
    c.IdLoja = TSegredos::IsCifrado(loja) ? TSegredos::Decifra(loja) : loja;
    return c;
}

std::optional<TCodigoAtivacaoIfood> TGeraCredencialIfoodDados::doGeraCodigoAtivacao(const QString& aClientId) {
    TIntegracaoIFOOD ifood{TIntegracaoIFOOD::TSoEndereco{}};
    const TRespostaIfood r = ifood.doPostFormulario(ifood.BaseAutenticacao() + QStringLiteral("/oauth/userCode"),
                                                    {{QStringLiteral("clientId"), aClientId}}, true, 0);
    if (r.Status != 200 || r.Conteudo.trimmed().isEmpty()) return std::nullopt;
    const JsonMapa::Json j = JsonMapa::Analisa(r.Conteudo);
    if (!j.is_object()) throw EIntegracao(QStringLiteral("A resposta do iFood não é um objeto JSON."));
    const auto texto = [&](const char* chave) {
        const auto it = j.find(chave);
        return it == j.end() ? QString() : JsonMapa::Texto(*it);
    };
    TCodigoAtivacaoIfood c{texto("userCode"), texto("authorizationCodeVerifier"), texto("verificationUrlComplete")};
    TSegredos::Registra(c.Verificador);
    return c;
}

bool TGeraCredencialIfoodDados::doTestaCredenciais(const QString& aClientId, const QString& aClientSecret,
                                                   const QString& aVerificador, const QString& aCodigoAutorizacao) {
    TSegredos::Registra(aClientSecret);
    TIntegracaoIFOOD ifood{TIntegracaoIFOOD::TSoEndereco{}};
    const TRespostaIfood r = ifood.doPostTokenAutorizacao(aClientId, aClientSecret, aCodigoAutorizacao, aVerificador,
                                                          TIntegracaoIFOOD::TimeoutPadrao);
    if (r.Status != 200) return false;
    const TTokenIfood t = TIntegracaoIFOOD::LeToken(r.Conteudo);
    TIntegracaoIFOOD::GravaToken(t);
    return !t.AccessToken.isEmpty();
}

bool TGeraCredencialIfoodDados::doTestaStatusLoja(const QString& aToken, const QString& aMerchantId) {
    TSegredos::Registra(aToken);
    TIntegracaoIFOOD ifood{TIntegracaoIFOOD::TSoEndereco{}};
    const TRespostaIfood r =
        ifood.doGetAutorizado(ifood.UrlMerchant(aMerchantId, QStringLiteral("/status")), aToken, TIntegracaoIFOOD::TimeoutPadrao);
    return r.Status == 200 && !r.Conteudo.trimmed().isEmpty();
}

}  // namespace zunfo::Integracao::IFOOD

/*
 * Turns a CNPJ, with or without punctuation, into a filled company record through one web request.
 * The connection and the number are checked before the request is built, and the answer's fields
 * are then copied one by one into a new record. The connection probe can be swapped at run time;
 * it is the state the calls share, so it sits behind a mutex.
 */
#include "core/uConsultaCNPJ.h"

#include "core/Exceptions.h"
#include "core/Helper.Json.h"
#include "core/Helper.System.h"
#include "core/uApiFabricante.h"
#include "core/uConfigIni.h"
#include "core/uHttpRequest.h"

#include <QMutex>

namespace zunfo {

namespace {
QMutex g_mutex;
std::function<bool()> g_verifica;

}  // namespace

bool TdmConsultaCNPJ::IsComInternet() {
    // The probe is copied under the lock and called after the lock is released, so a slow probe
    // holds up no other thread and one that calls SetVerificaInternet does not deadlock.
    std::function<bool()> v;
    {
        QMutexLocker l(&g_mutex);
        v = g_verifica;
    }
    try {
        return v ? v() : Helper::System::THelperSystem::doTemConexaoInternet();
    } catch (...) {
        // A probe that throws counts as no connection.
        return false;
    }
}

// An empty function brings back the built-in probe.
void TdmConsultaCNPJ::SetVerificaInternet(std::function<bool()> verifica) {
    QMutexLocker l(&g_mutex);
    g_verifica = std::move(verifica);
}

std::unique_ptr<Sistema::Beans::TConfigEmpresa> TdmConsultaCNPJ::doRequestCNPJ(const QString& aCnpj, bool aAtualizado) {
    try {
        const QString cnpj = Helper::System::THelperSystem::doSomenteNumeros(aCnpj);
        if (!IsComInternet()) throw Exception(QStringLiteral("Você não possui Conexão com a Internet !"));
        if (cnpj.isEmpty()) throw Exception(QStringLiteral("Informe um CNPJ para consulta !"));
        // 11.222.333/0001-81 leaves 14 digits and passes; an 11-digit CPF stops here.
        if (cnpj.size() != 14) throw Exception(QStringLiteral("Consulta disponível apenas para pessoa JURÍDICA !"));

        THttpRequest pedido;
        TdmApiFabricante::PreparaRequisicao(pedido)
            .BaseUrl(TdmApiFabricante::HostApi())
            .Resource(QStringLiteral("/api/consulta/consulta_cnpj.php"))
            .AddParam(QStringLiteral("cnpj"), cnpj)
            .Timeout(30000)
            .MaxResponseSize(1024 * 1024)
            .Accept("application/json");
        if (aAtualizado) pedido.AddParam(QStringLiteral("atualizar"), QStringLiteral("1"));
        const TRespostaApi resposta(pedido);
        const auto texto = [&resposta](const char* membro) { return resposta.Texto(membro); };
        auto empresa = Sistema::Beans::TConfigEmpresa::New();
        empresa->RazaoSocial = texto("razao_social");
        empresa->NomeFantasia = texto("nome_fantasia");
        empresa->CNPJ = texto("cnpj");
        empresa->InscricaoEstadual = texto("ie");
        empresa->StrCRT = texto("regime");
        empresa->CEP = texto("cep");
        empresa->Rua = texto("logradouro");
        bool numero = false;
        const int n = texto("numero").trimmed().toInt(&numero);
        // The house number is kept numeric: " 45 " gives "45", while "S/N", "12A" or an empty text
        // give "0".
        empresa->Numero = QString::number(numero ? n : 0);
        empresa->Bairro = texto("bairro");
        empresa->Cidade = texto("cidade");
        empresa->UF = texto("uf");
        empresa->IBGE = texto("cidade_ibge");
        empresa->Complemento = texto("complemento");
        return empresa;
    } catch (const EAbort&) {
        // Passed on unchanged, so the caller still sees an EAbort, without the tag.
        throw;
    } catch (const Exception& e) {
        // The checks above throw inside this try, so their texts get the tag too.
        throw Exception(QString::fromUtf8(TagErro) + e.message());
    } catch (const std::exception& e) {
        throw Exception(QString::fromUtf8(TagErro) + QString::fromUtf8(e.what()));
    }
}

}  // namespace zunfo

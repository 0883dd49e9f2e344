#include "fiscal/cfe/uZOReSATDinamico.h"

#include "core/uConfigIni.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "platform/uHostBiblioteca.h"

#include <QFileInfo>

namespace zunfo {

namespace {

enum Export {
    eAssociarAssinatura,
    eAtivarSAT,
    eAtualizarSoftwareSAT,
    eBloquearSAT,
    eCancelarUltimaVenda,
    eComunicarCertificadoICPBRASIL,
    eConfigurarInterfaceDeRede,
    eConsultarNumeroSessao,
    eConsultarSAT,
    eConsultarStatusOperacional,
    eDesbloquearSAT,
    eEnviarDadosVenda,
    eExtrairLogs,
    eTesteFimAFim,
    eTrocarCodigoDeAtivacao,
    eConsultarUltimaSessaoFiscal
};

// Loading the library and looking an export up are quick; a stuck loader still ends.
constexpr int kPrazoCargaMs = 30000;

}  // namespace

const char* const TZOReSATDinamico::NomesExports[kExports] = {
    "AssociarAssinatura",         "AtivarSAT",
    "AtualizarSoftwareSAT",       "BloquearSAT",
    "CancelarUltimaVenda",        "ComunicarCertificadoICPBRASIL",
    "ConfigurarInterfaceDeRede",  "ConsultarNumeroSessao",
    "ConsultarSAT",               "ConsultarStatusOperacional",
    "DesbloquearSAT",             "EnviarDadosVenda",
    "ExtrairLogs",                "TesteFimAFim",
    "TrocarCodigoDeAtivacao",     "ConsultarUltimaSessaoFiscal"};

TZOReSATDinamico::TZOReSATDinamico(TZOReSAT* AOwner, const QString& modelo)
    : TZOReSATClass(AOwner), FHost(std::make_unique<THostBiblioteca>()) {
    fpModeloStr = modelo;
}

TZOReSATDinamico::~TZOReSATDinamico() { ReleaseDLLFunctions(); }

QString TZOReSATDinamico::ErroCarga(int indice) const {
    return QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2")
        .arg(QLatin1String(NomesExports[indice]), NomeDLL());
}

void TZOReSATDinamico::LoadDLLFunction(int indice) {
    if (FCarregada[indice]) return;
    const QString nome = NomeDLL();
    const QFileInfo info(nome);
    const bool temPasta = nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'));
    if (temPasta && !info.isFile()) throw EZOReSATErro(QStringLiteral("Arquivo não encontrado: ") + nome);
    QString erro;
    try {
        if (!FBibliotecaCarregada) {
            FHost->Programa = ProgramaHost;
            if (!FHost->Carregar(nome, erro, kPrazoCargaMs)) throw EZOReSATErro(ErroCarga(indice));
            FBibliotecaCarregada = true;
        }
        if (!FHost->Procurar(NomesExports[indice], erro, kPrazoCargaMs)) throw EZOReSATErro(ErroCarga(indice));
    } catch (const THostBiblioteca::EHostBiblioteca& e) {
        FBibliotecaCarregada = false;
        throw EZOReSATErro(ErroCarga(indice) + QStringLiteral("\r\n") + e.Texto);
    }
    FCarregada[indice] = true;
}

void TZOReSATDinamico::LoadDLLFunctions() {
    try {
        for (int i = 0; i < kExports - 1; ++i) LoadDLLFunction(i);
    } catch (...) {
        ReleaseDLLFunctions();
        throw;
    }
    try {
        LoadDLLFunction(eConsultarUltimaSessaoFiscal);
    } catch (const EZOReSATErro&) {
        // Optional: older libraries lack it; calling it raises the loading message.
    }
    FInicializada = true;
}

void TZOReSATDinamico::ReleaseDLLFunctions() {
    FHost->Encerrar();
    FInicializada = false;
    FBibliotecaCarregada = false;
    for (bool& c : FCarregada) c = false;
}

int TZOReSATDinamico::Prazo(bool longa) const {
    if (longa)
        return TempoLimiteAtivacao >= 0 ? TempoLimiteAtivacao
                                        : TConfigIni::LeInteger(QStringLiteral("SAT"), QStringLiteral("TEMPO_LIMITE_ATIVACAO"), 600) * 1000;
    return TempoLimiteComando >= 0 ? TempoLimiteComando
                                   : TConfigIni::LeInteger(QStringLiteral("SAT"), QStringLiteral("TEMPO_LIMITE_COMANDO"), 30) * 1000;
}

QByteArray TZOReSATDinamico::Chamar(int indice, const QList<QVariant>& argumentos, bool longa) {
    // A host that died with an earlier call is started anew and the library loaded again.
    if (FInicializada && !FBibliotecaCarregada) LoadDLLFunctions();
    if (!FCarregada[indice]) throw EZOReSATErro(ErroCarga(indice));
    QList<QVariant> args{QVariant(numeroSessao())};
    args += argumentos;
    try {
        return FHost->Chamar(NomesExports[indice], args, Prazo(longa));
    } catch (const THostBiblioteca::EHostBiblioteca& e) {
        FBibliotecaCarregada = false;
        for (bool& c : FCarregada) c = false;
        throw EZOReSATErro(QStringLiteral("SAT: %1 da sessão %2 falhou: %3")
                               .arg(QLatin1String(NomesExports[indice]))
                               .arg(numeroSessao())
                               .arg(e.Texto));
    }
}

QByteArray TZOReSATDinamico::AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs) {
    return Chamar(eAssociarAssinatura, {codigoDeAtivacao(), CNPJvalue, assinaturaCNPJs});
}
QByteArray TZOReSATDinamico::AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF) {
    return Chamar(eAtivarSAT, {subComando, codigoDeAtivacao(), CNPJ, cUF}, true);
}
QByteArray TZOReSATDinamico::AtualizarSoftwareSAT() {
    return Chamar(eAtualizarSoftwareSAT, {codigoDeAtivacao()}, true);
}
QByteArray TZOReSATDinamico::BloquearSAT() { return Chamar(eBloquearSAT, {codigoDeAtivacao()}); }
QByteArray TZOReSATDinamico::CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento) {
    return Chamar(eCancelarUltimaVenda, {codigoDeAtivacao(), chave, dadosCancelamento});
}
QByteArray TZOReSATDinamico::ComunicarCertificadoICPBRASIL(const QByteArray& certificado) {
    return Chamar(eComunicarCertificadoICPBRASIL, {codigoDeAtivacao(), certificado}, true);
}
QByteArray TZOReSATDinamico::ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao) {
    return Chamar(eConfigurarInterfaceDeRede, {codigoDeAtivacao(), dadosConfiguracao});
}
QByteArray TZOReSATDinamico::ConsultarNumeroSessao(int cNumeroDeSessao) {
    return Chamar(eConsultarNumeroSessao, {codigoDeAtivacao(), cNumeroDeSessao});
}
QByteArray TZOReSATDinamico::ConsultarSAT() { return Chamar(eConsultarSAT, {}); }
QByteArray TZOReSATDinamico::ConsultarStatusOperacional() {
    return Chamar(eConsultarStatusOperacional, {codigoDeAtivacao()});
}
QByteArray TZOReSATDinamico::DesbloquearSAT() { return Chamar(eDesbloquearSAT, {codigoDeAtivacao()}); }
QByteArray TZOReSATDinamico::EnviarDadosVenda(const QByteArray& dadosVenda) {
    return Chamar(eEnviarDadosVenda, {codigoDeAtivacao(), dadosVenda});
}
QByteArray TZOReSATDinamico::ExtrairLogs() { return Chamar(eExtrairLogs, {codigoDeAtivacao()}); }
QByteArray TZOReSATDinamico::TesteFimAFim(const QByteArray& dadosVenda) {
    return Chamar(eTesteFimAFim, {codigoDeAtivacao(), dadosVenda});
}
QByteArray TZOReSATDinamico::TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                                    const QByteArray& novoCodigo) {
    const QByteArray atual = codigoDeAtivacaoOuEmergencia.isEmpty() ? codigoDeAtivacao() : codigoDeAtivacaoOuEmergencia;
    return Chamar(eTrocarCodigoDeAtivacao, {atual, opcao, novoCodigo, novoCodigo});
}
QByteArray TZOReSATDinamico::ConsultarUltimaSessaoFiscal() {
    return Chamar(eConsultarUltimaSessaoFiscal, {codigoDeAtivacao()});
}

}  // namespace zunfo

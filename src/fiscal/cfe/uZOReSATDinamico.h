#pragma once
// The bindings of a device maker's library. The library runs in our library host (a process
// of its own, see platform/uHostBiblioteca.h), so a library that hangs or crashes fails its
// command instead of the program. x86-64 Linux has one C calling convention, so both models
// share one binding and differ only in their name.
#include "fiscal/cfe/uZOReSATClass.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <memory>

namespace zunfo {

class THostBiblioteca;

class TZOReSATDinamico : public TZOReSATClass {
public:
    static constexpr int kExports = 16;
    // The exports in the order they are loaded; the last one is optional.
    static const char* const NomesExports[kExports];

    TZOReSATDinamico(TZOReSAT* AOwner, const QString& modelo);
    ~TZOReSATDinamico() override;

    // Deadlines of one call in milliseconds; below 0, Config.ini section "SAT" (keys
    // TEMPO_LIMITE_COMANDO and TEMPO_LIMITE_ATIVACAO, in seconds; 30 and 600 by default).
    int TempoLimiteComando = -1;
    int TempoLimiteAtivacao = -1;
    // The host program; empty: the one beside the executable.
    QString ProgramaHost;

    // Whether an export was found when the library was loaded.
    bool Carregada(int indice) const { return FCarregada[indice]; }

    void LoadDLLFunctions() override;
    void ReleaseDLLFunctions() override;
    // Looks one export up; raises the loading message when it is missing.
    void LoadDLLFunction(int indice);

    QByteArray AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs) override;
    QByteArray AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF) override;
    QByteArray AtualizarSoftwareSAT() override;
    QByteArray BloquearSAT() override;
    QByteArray CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento) override;
    QByteArray ComunicarCertificadoICPBRASIL(const QByteArray& certificado) override;
    QByteArray ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao) override;
    QByteArray ConsultarNumeroSessao(int cNumeroDeSessao) override;
    QByteArray ConsultarSAT() override;
    QByteArray ConsultarStatusOperacional() override;
    QByteArray DesbloquearSAT() override;
    QByteArray EnviarDadosVenda(const QByteArray& dadosVenda) override;
    QByteArray ExtrairLogs() override;
    QByteArray TesteFimAFim(const QByteArray& dadosVenda) override;
    QByteArray TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                      const QByteArray& novoCodigo) override;
    QByteArray ConsultarUltimaSessaoFiscal() override;

private:
    QByteArray Chamar(int indice, const QList<QVariant>& argumentos, bool longa = false);
    int Prazo(bool longa) const;
    QString ErroCarga(int indice) const;
    std::unique_ptr<THostBiblioteca> FHost;
    bool FCarregada[kExports] = {};
    bool FBibliotecaCarregada = false;
    bool FInicializada = false;
};

class TZOReSATDinamico_cdecl : public TZOReSATDinamico {
public:
    explicit TZOReSATDinamico_cdecl(TZOReSAT* AOwner)
        : TZOReSATDinamico(AOwner, QStringLiteral("Emulador_SAT_Dinamico_cdecl")) {}
};

class TZOReSATDinamico_stdcall : public TZOReSATDinamico {
public:
    explicit TZOReSATDinamico_stdcall(TZOReSAT* AOwner)
        : TZOReSATDinamico(AOwner, QStringLiteral("Emulador_SAT_Dinamico")) {}
};

}  // namespace zunfo

#pragma once
// TSistemaAtualizacao: the self-updater's engine for one program kind. For now it does what
// the start-up needs: moving the libraries a previous update left in DLLs_temp into the
// program folder. The version check against the update server comes with the updater; until
// then nothing is ever pending.
#include <QString>
#include <functional>
#include <memory>

namespace zunfo {

enum class TSistema { tsZUNFO };

class TSistemaAtualizacao {
public:
    // What the engine reports (errors as text); the default writes to Log/atualizacao.
    using TOnReport = std::function<void(const QString& texto)>;

    static std::unique_ptr<TSistemaAtualizacao> New(TSistema aSistema);

    // Moves every file of the top level of <program folder>/DLLs_temp into the program
    // folder (replacing files, copying across volumes), deletes DLLs_temp, and copies "DLL"/
    // "VERSAO" from VersaoServidor.ini to VersaoLocal.ini. Errors go to OnReport with the
    // prefix "[CopiarDLLsParaDestino] "; nothing is raised.
    void CopiarDLLsParaDestino();
    // Clears and sets the pending flag. Nothing is pending until the update protocol lands.
    bool ExistemAtualizacoesPendentes(bool aBaixarIni);
    // The database version (last log_versao row) the next check compares against.
    void SetVersaoBanco(const QString& Value);
    const QString& VersaoBanco() const { return m_versaoBanco; }
    bool PossuiAtualizacao() const { return m_pendente; }

    TOnReport OnReport;

private:
    explicit TSistemaAtualizacao(TSistema aSistema);
    void reporta(const QString& texto) const;

    TSistema m_sistema;
    QString m_versaoBanco;
    bool m_pendente = false;
};

}  // namespace zunfo

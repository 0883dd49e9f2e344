#pragma once
// The one database connection a connector's order writers share: the caller's, or one opened
// on first need and closed with the connector. While an order is read, its writer serves every
// lookup of the reading.
#include "core/Conexao.Interfaces.h"
#include "marketplace/Integracao.Campos.h"

#include <memory>

namespace zunfo::Integracao {

class TIntegracaoCRUD;

class TConexaoIntegracao {
public:
    explicit TConexaoIntegracao(iConexaoPtr aConexao = nullptr);
    ~TConexaoIntegracao();
    TConexaoIntegracao(const TConexaoIntegracao&) = delete;
    TConexaoIntegracao& operator=(const TConexaoIntegracao&) = delete;

    // A writer bound to the order (none: for lookups and state words). Raises
    // "Erro [CONEXÃO COM BANCO DE DADOS] " + the reason when no connection opens.
    std::unique_ptr<TIntegracaoCRUD> NovoCRUD(Campos::TPedido* aPedido);
    // The writer of the order being read, or a new one kept in aProprio.
    TIntegracaoCRUD& CRUDLeitura(std::unique_ptr<TIntegracaoCRUD>& aProprio);

    // Makes aCRUD the reading's writer for as long as it lives.
    class TLeitura {
    public:
        TLeitura(TConexaoIntegracao& aConexao, TIntegracaoCRUD& aCRUD) : m_conexao(aConexao) { m_conexao.m_leitura = &aCRUD; }
        ~TLeitura() { m_conexao.m_leitura = nullptr; }
        TLeitura(const TLeitura&) = delete;
        TLeitura& operator=(const TLeitura&) = delete;

    private:
        TConexaoIntegracao& m_conexao;
    };

private:
    iConexaoPtr m_conexao;
    bool m_propria = false;
    TIntegracaoCRUD* m_leitura = nullptr;
};

}  // namespace zunfo::Integracao

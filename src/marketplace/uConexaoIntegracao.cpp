#include "marketplace/uConexaoIntegracao.h"

#include "core/Conexao.Adaptadores.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/uIntegracaoBase.h"

namespace zunfo::Integracao {

TConexaoIntegracao::TConexaoIntegracao(iConexaoPtr aConexao) : m_conexao(std::move(aConexao)) {}

TConexaoIntegracao::~TConexaoIntegracao() {
    try {
        if (m_conexao && m_propria) m_conexao->Desconectar();
    } catch (...) {
    }
}

std::unique_ptr<TIntegracaoCRUD> TConexaoIntegracao::NovoCRUD(Campos::TPedido* aPedido) {
    if (!m_conexao) {
        try {
            m_conexao = TFactoryConexao::New();
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            throw EIntegracao(QStringLiteral("Erro [CONEXÃO COM BANCO DE DADOS] ") + TextoDaFalha(e));
        }
        m_propria = true;
    }
    return std::make_unique<TIntegracaoCRUD>(m_conexao, aPedido);
}

TIntegracaoCRUD& TConexaoIntegracao::CRUDLeitura(std::unique_ptr<TIntegracaoCRUD>& aProprio) {
    if (m_leitura) return *m_leitura;
    aProprio = NovoCRUD(nullptr);
    return *aProprio;
}

}  // namespace zunfo::Integracao

#pragma once
// What the shared posting routines need of the session and of the database around them.
//
// Session: the logged company and user (iEmp and iUsuario of the login record). The login
// installs a provider with SetProvedorSessaoPostagem; until it does, postings go to company 1
// with user 0, which is what a one-company database without a login has.
//
// Transactions: a posting writes its rows all or none. TTransacaoPostagem joins the caller's
// open TTransacao on the connection (the caller's commit then decides for both) or opens one
// of its own, committed by Commit() and rolled back when the posting raises.
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <functional>
#include <optional>

namespace zunfo {

struct TSessaoPostagem {
    int IdEmpresa = 1;
    int IdUsuario = 0;
};

using TProvedorSessaoPostagem = std::function<TSessaoPostagem()>;

// Empty restores the default (company 1, user 0).
void SetProvedorSessaoPostagem(TProvedorSessaoPostagem provedor);
TSessaoPostagem SessaoPostagem();
inline int EmpresaLogada() { return SessaoPostagem().IdEmpresa; }
inline int UsuarioLogado() { return SessaoPostagem().IdUsuario; }

class TTransacaoPostagem {
public:
    explicit TTransacaoPostagem(QSqlDatabase db = MainDatabase());
    TTransacaoPostagem(const TTransacaoPostagem&) = delete;
    TTransacaoPostagem& operator=(const TTransacaoPostagem&) = delete;
    // Commits a transaction of its own; inside the caller's it does nothing.
    void Commit();
    // True when this posting runs inside the caller's transaction.
    bool IsDoChamador() const { return !m_propria.has_value(); }

private:
    std::optional<TTransacao> m_propria;
};

}  // namespace zunfo

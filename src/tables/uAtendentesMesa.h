#pragma once
// The attendants the touch dialogs offer (active users with the waiter function) and the check
// of a choice: the password against the user's stored verifier, as at login, and one permission
// column named by the caller, taken from a fixed list of usuarios' columns.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace zunfo::mesas {

struct TAtendente {
    int Id = 0;
    QString Nome;
};

class TAtendentesMesa {
public:
    TAtendentesMesa() = delete;

    enum class TConferencia { Aceito, SenhaIncorreta, SemPermissao };

    // The permission columns a caller may name.
    static const QStringList& ColunasPermissao();
    static std::vector<TAtendente> doAtendentes(QSqlDatabase db = MainDatabase());
    // A column outside the list raises zunfo::Exception; so does a user who is not an active
    // waiter.
    static TConferencia doConfere(int aIdUsuario, bool aExigeSenha, const QString& aSenha,
                                  const QString& aCampoPermissao, QSqlDatabase db = MainDatabase());

    static constexpr const char* TextoSemGarcom = "Não foi encontrado nenhum garçom!";
    static constexpr const char* TextoSenhaIncorreta = "Senha incorreta !";
    static constexpr const char* TextoSemPermissao = "O atendente não possui permissão para esta operação !";
};

}  // namespace zunfo::mesas

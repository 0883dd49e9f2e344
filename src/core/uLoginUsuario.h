#pragma once
// The login's rules, without its screens: the company the station works for, the users offered
// for login, the check of a login name and password that fills the login record, the first
// password of a user who has none, and the supervisor's confirmation of an action. Statements
// run on the main connection with bound values; passwords are compared against their stored
// verifiers (uSenhaUsuario) and never reach the SQL text, the trace or a log.
#include "core/uSessao.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace zunfo {

class TLoginUsuario {
public:
    TLoginUsuario() = delete;

    // The login form's showing: iEmp and sEmp from the first row of empresas (unchanged when
    // there is none).
    static void CarregaEmpresa();
    // Login names of the active users, in order.
    static QStringList ListaUsuarios();

    // Valida_Usuario: the active, not deleted user with this login (any letter case) whose
    // password is sSenha. On success the login record gets the user, the login name, the
    // rights, the mobile log switch and the mail account, the after-load action runs, and the
    // result is true; otherwise nothing is touched. A password an older installation kept as
    // typed is accepted and replaced by its verifier. Database errors reach the caller.
    static bool Valida_Usuario(const QString& sUsuario, const QString& sSenha);
    // The same filling for a user known by id (the user list reloads the logged user after an
    // edit), without a password. False when the user is not active.
    static bool RecarregaPermissoes(int iUsuario);

    // The first-password step: the id of the active, not deleted user with this login whose
    // stored password is empty; 0 for anyone else.
    static int UsuarioSemSenha(const QString& sUsuario);
    // Stores the verifier of a first password, only while the user still has none. True when
    // it was stored.
    static bool GravaNovaSenha(int iUsuario, const QString& sSenha);

    // The supervisor confirmation. campo_permissao is program text: "TRUE" (the logged user's
    // own password: only iUsuario is looked up), "0" (valid credentials only, never allowed)
    // or a permission column of usuarios; anything else raises zunfo::Exception.
    struct TConfirmacao {
        bool Encontrado = false;  // login and password of an active user
        bool Permitido = false;   // ... whose permission column is true
        int Id = 0;
        QString Nome;
    };
    static TConfirmacao ConfirmaCredenciais(const QString& campo_permissao, const QString& sUsuario,
                                            const QString& sSenha);
    // Whether the name is one of usuarios' permission or role columns (any letter case).
    static bool IsColunaPermissao(const QString& campo);

    // Run after every successful Valida_Usuario / RecarregaPermissoes (the main window shows
    // the ribbon tabs and the financial panel). Empty: nothing.
    static void SetAoCarregarUsuario(std::function<void()> acao);

    // The system's mail account: "EMAIL_SISTEMA" keys "HOST", "USUARIO", "SENHA" (enciphered
    // with the program's cipher) and "PORTA" (465) of Config.ini.
    static constexpr const char* SecaoEmail = "EMAIL_SISTEMA";
    static void CarregaContaEmail(Projeto& p);
    static void GravaContaEmail(const QString& host, const QString& usuario, const QString& senha, int porta);
};

}  // namespace zunfo

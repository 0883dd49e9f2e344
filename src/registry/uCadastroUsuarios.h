#pragma once
// Users of the system (usuarios): the flags and rates an editor shows, the rules a row must
// pass before it is written, and the writes themselves (new code under a lock, the password
// only as its verifier, the copy of one user's permissions to others). No widgets.
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace zunfo::registry {

// A flag column with its caption and group; an empty caption has no check box.
struct TFlagUsuario {
    const char* Coluna;
    const char* Legenda;
    const char* Grupo;
};
// The 45 permission flags and the 2 role flags, in the editor's order.
const std::vector<TFlagUsuario>& FlagsUsuario();
// The nine ribbon-tab flags a new user gets.
const QStringList& FlagsAbasMenu();
// The 21 courier rate columns (daily, per dispatch, fee threshold; Monday to Sunday).
const QStringList& ColunasTaxasUsuario();

// Why a row was not written: the text, its dialog title, the field to focus, and whether it
// is shown as an error (else a warning).
struct TRecusa {
    QString Texto;
    QString Titulo;
    QString Campo;
    bool Erro = false;
};

class TCadastroUsuarios {
public:
    TCadastroUsuarios() = delete;

    static constexpr const char* TextoLoginDuplicado = "Já existe um usuário com o login informado!";

    // The values of a new row: status 4, creation now by the logged user, every flag false
    // but the nine ribbon tabs.
    static QVariantMap Novo();
    // A new row filled from another user: every column but code, name, login and password.
    static QVariantMap Duplica(int idOrigem);
    // The stored row (usu_004 left out: nothing shows a verifier). Empty when not found.
    static QVariantMap Le(int idUsuario);

    // Whether another user (not idProprio) has this login, ignoring case and outer blanks.
    static bool IsLoginEmUso(const QString& login, int idProprio);
    // The checks before a write; senha is what was typed (empty keeps the stored one).
    static std::optional<TRecusa> Valida(const QVariantMap& valores, const QString& senha);

    // Writes the row (usu_001 0 or missing: a new user, whose code is returned). Name and
    // login are stored upper-cased, the login trimmed; a typed password becomes a new
    // verifier; turning an inactivated user active again clears its inactivation. A refusal
    // of Valida, or a login another station saved meanwhile, raises ERecusaCadastro.
    static int Grava(const QVariantMap& valores, const QString& senha);

    // Deletes the row; false (nothing changed) when other rows use the user.
    static bool Exclui(int idUsuario);
    // Status 3 with the inactivation's date and user.
    static void Inativa(int idUsuario);

    // Copies every flag and rate of the model onto each target, one user at a time; a failure
    // stops there (the users before keep their copy). Name, login, password and status stay.
    static void CopiaPermissoes(int idModelo, const QList<int>& destinos);
};

class ERecusaCadastro : public std::exception {
public:
    explicit ERecusaCadastro(TRecusa r) : Recusa(std::move(r)), m_utf8(Recusa.Texto.toStdString()) {}
    const char* what() const noexcept override { return m_utf8.c_str(); }
    TRecusa Recusa;

private:
    std::string m_utf8;
};

}  // namespace zunfo::registry

/*
 * Moves the database connection settings between Config.ini and the server dialog's record.
 * Carrega lays stored values over the record's defaults and deciphers the password; Grava checks
 * the record, enciphers the password and writes the keys back, turning each failure into a message
 * and a result code.
 */
#include "core/uServidorDados.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uConfigIni.h"
#include "core/uDmConexao.h"

namespace zunfo {
namespace {
const QString kConexao = QStringLiteral("CONEXAO");
using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;
}  // namespace

TDadosServidor TServidorDados::Carrega() {
    TDadosServidor d;
    const QString senha = TConfigIni::LeString(kConexao, QStringLiteral("SENHA"), QString());
    // An installation default is treated like a missing password: Senha stays empty, and Grava
    // answers CamposVazios until one is typed.
    if (!senha.isEmpty() && !Helper::System::THelperSystem::IsSenhaPadraoInstalacao(senha))
        d.Senha = TdmConexao::Crypt(QStringLiteral("D"), senha);
    const QString servidor = TConfigIni::LeString(kConexao, QStringLiteral("SERVIDOR"), QString());
    const QString banco = TConfigIni::LeString(kConexao, QStringLiteral("BANCO"), QString());
    // An empty key does not erase the initial text, so a blank SERVIDOR still shows "localhost".
    if (!servidor.isEmpty()) d.Servidor = servidor;
    if (!banco.isEmpty()) d.Banco = banco;
    d.Usuario = TdmConexao::UsuarioConfigurado();
    d.Porta = TConfigIni::LeString(kConexao, QStringLiteral("PORTA"), QStringLiteral("5432"));
    return d;
}

TServidorDados::TResultado TServidorDados::Grava(const TDadosServidor& d) {
    if (d.Servidor.trimmed().isEmpty() || d.Banco.trimmed().isEmpty() || d.Senha.trimmed().isEmpty()) {
        TDialog::Show(TTipoMensagem::tmWarning, QStringLiteral("AVISO"), QStringLiteral("É necessário preencher todos os campos !"));
        return TResultado::CamposVazios;
    }
    QString cifrada;
    try {
        // Enciphering comes before the first write, so a password that Crypt refuses leaves
        // Config.ini untouched.
        cifrada = TdmConexao::Crypt(QStringLiteral("C"), d.Senha);
    } catch (const Exception& e) {
        TDialog::Show(TTipoMensagem::tmWarning, QStringLiteral("AVISO"), e.message());
        return TResultado::SenhaRecusada;
    }
    try {
        TConfigIni::GravaString(kConexao, QStringLiteral("SERVIDOR"), d.Servidor);
        TConfigIni::GravaString(kConexao, QStringLiteral("BANCO"), d.Banco);
        // Usuario is the one text trimmed before it is stored; the blank tests above trim only to
        // compare.
        TConfigIni::GravaString(kConexao, QStringLiteral("USUARIO"),
                                d.Usuario.trimmed().isEmpty() ? QString::fromLatin1(TdmConexao::UsuarioPadrao) : d.Usuario.trimmed());
        TConfigIni::GravaString(kConexao, QStringLiteral("SENHA"), cifrada);
        TConfigIni::GravaString(kConexao, QStringLiteral("PORTA"), d.Porta);
    } catch (const Exception& e) {
        TDialog::Show(TTipoMensagem::tmDanger, QStringLiteral("ERRO"), e.message());
        return TResultado::ErroGravacao;
    }
    return TResultado::Gravado;
}

}  // namespace zunfo

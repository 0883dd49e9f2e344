#pragma once
// What the server dialog (TfrmServidor) reads and writes: the connection settings of section
// "CONEXAO" of Config.ini, the password enciphered. The form only moves texts in and out.
#include <QString>

namespace zunfo {

struct TDadosServidor {
    QString Servidor = QStringLiteral("localhost");
    QString Banco = QStringLiteral("ZUNFO");
    QString Senha;  // never prefilled with an installation default
    QString Porta = QStringLiteral("5432");
    // The program's own database role, never the server's superuser: Carrega gives the one
    // configured, else TdmConexao::UsuarioPadrao.
    QString Usuario = QString();
};

class TServidorDados {
public:
    enum class TResultado { Gravado, CamposVazios, SenhaRecusada, ErroGravacao };

    // FormCreate: the stored values over the initial texts; the password deciphered unless it
    // is empty or an installation default.
    static TDadosServidor Carrega();
    // The check of "confirmar" and "Testar Conexão": server, database and password must not be
    // blank ("AVISO" / "É necessário preencher todos os campos !"); then SERVIDOR, BANCO, USUARIO
    // (the default role when blank), SENHA (enciphered) and PORTA are written as typed.
    // Anything but Gravado was told to the user.
    static TResultado Grava(const TDadosServidor& dados);
};

}  // namespace zunfo

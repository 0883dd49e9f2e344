#pragma once
// The remote-support launcher: one of two remote-access products kept in the program folder's
// "Extras", downloaded from the maker's download area when missing and started only once its
// detached signature by the publisher's key has been verified.
#include <QString>

namespace zunfo::admin {

class TAcessoSuporte {
public:
    enum class TProduto { TeamViewer, AnyDesk };

    TAcessoSuporte() = delete;

    // "TeamViewer" names TeamViewer; any other text AnyDesk.
    static TProduto ProdutoDoTipo(const QString& aTipo);
    static QString Executavel(TProduto p);       // "TeamViewer", "AnyDesk"
    static QString NomeTemporario(TProduto p);   // "TeamViewer_temp", "AnyDesk_temp"
    static QString PastaExtras();                // <program folder>/Extras, made when missing
    // GERAL/URL_ACESSO_REMOTO (the maker's download area) + "download/" + the executable.
    static QString UrlDownload(TProduto p);

    // The product's picture was clicked: the product in "Extras" is started (its running copies
    // of this user ended first), or downloaded and started.
    static void Abre(TProduto p);
    // doBaixarAplicativo: asks, downloads under the temporary name with its signature, checks
    // the signature (a file that fails is deleted), renames it unless an executable of that
    // name is already there, then starts the executable minimised. Every failure is shown.
    static void doBaixarAplicativo(const QString& aTipo);

    // Whether the maker's download area answers at all (any HTTP status counts).
    static bool ServidorAcessivel();

    static constexpr const char* TextoServidorInacessivel =
        "Não foi possível acessar nosso Servidor, possíveis motivos:\r\n1 - Esse computador não possui acesso a internet\r\n2 - "
        "Nosso Servidor está temporariamente indisponível";
};

}  // namespace zunfo::admin

#pragma once
// The services every screen and engine asks of the main window: the guard that refuses a
// screen to a user without the right, the supervisor confirmation, the open cash shift, the
// station's older settings file CONF/CONFIGURACAO.XML, the duplicate-print guard and the
// toasts. TfrmMenu forwards its methods of the same names here and installs the screens these
// services open (IMenuTela); tests install a stand-in. Refusals show their message and end the
// caller's action with the silent abort (zunfo::EAbort). User-interface thread only, except
// DoExibeToast.
#include "core/Sistema.Formulario.Alert.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace zunfo {

// The windows behind the services.
class IMenuTela {
public:
    virtual ~IMenuTela() = default;
    // TfrmConfirmacaoSenha for the column, shown modally. titulo null: the form's own title.
    // True when it closed granted, with the authorising user's id.
    virtual bool PedeConfirmacao(const QString& campo_permissao, const QString& titulo, int& id_usuario) = 0;
    // The cash shift form in opening mode ("A"), shown modally.
    virtual void AbreCaixa() = 0;
    // The notification-area balloon (5000 ms); aTipo 0 none, 1 information, 2 warning, 3 error.
    virtual void EmiteNotificacao(const QString& aTitulo, const QString& aMensagem, int aTipo) = 0;
    virtual void FechaNotificacao() = 0;
    // The login record's open shift changed (opened, closed, another one): the status bar
    // shows it at once.
    virtual void CaixaAlterado() {}
};

// Not owned; nullptr removes it (confirmations then answer false, the cash form is not shown).
void SetMenuTela(IMenuTela* tela);
IMenuTela* MenuTela();

class TServicosMenu {
public:
    TServicosMenu() = delete;

    // ---- rights ----
    // flag false: "Acesso negado para o usuário %s!" and the silent abort.
    static void VerificaPermissaoAcesso(bool flag);
    // The supervisor confirmation under titulo (empty: the standard confirmation title).
    // True and the authorising user's id when granted; false and 0 otherwise.
    static bool IsPossuiPermissao(const QString& campo_permissao, const QString& titulo, int& id_usuario);
    static bool IsPossuiPermissao(const QString& campo_permissao);
    // The logged user types his own password again.
    static bool ConfirmacaoSenhaSimples();
    static constexpr const char* TituloConfirmacao = "Confirme suas Credenciais ! \r\nUSUÁRIO E SENHA";

    // ---- cash shift ----
    // The newest open shift of the logged company (of this terminal unless the company runs
    // one collective PDV or the station may not close bills) into the login record.
    // Whether a station sees only the shifts it opened: not for a collective PDV company, nor
    // with "GERAL"/"PERMITE_FECHAR_CONTA" off.
    static bool IsCaixaPorTerminal(int aIdEmpresa);
    static void carregaCaixaUsuario();
    // True with an open shift (reloaded when none is held); otherwise the warning and the
    // silent abort.
    static bool VerificaCaixaAberto();
    // Makes sure a shift is open, offering to open one; the silent abort when none is.
    static void doForcaAberturaCaixa();

    // ---- CONF/CONFIGURACAO.XML ----
    // Each call reads the file anew; a missing file is an empty store, and so is a damaged
    // one, which is set aside and the user told once (core/uConfiguracaoXML.h).
    static QString ArquivoCFG();
    // Creates the folder CONF when missing.
    static void AbreXMLCFG();
    static bool LerBoolean(const QString& sNome, bool Default);
    // The row's TEXTO as an integer (an empty TEXTO: its NUMERO, else the default);
    // zunfo::EConvertError when the text is not one.
    static int LerInteger(const QString& sNome, int Default);
    static QString LerString(const QString& sNome, const QString& Default);
    // TEXTO of the row (appended when missing); an empty value deletes the row.
    static void GravaString(const QString& sNome, const QString& sValor);

    // ---- files ----
    // A zip archive (replaced when it exists) holding the one source file under its own name,
    // Deflate, with the progress in the wait window. Raises zunfo::Exception when it cannot.
    static void doCompactarArquivos(const QString& aArquivoCompactado, const QString& aArquivoOrigem);
    // A zip archive (replaced when it exists) holding the files under their own names, deflated;
    // `aProgresso` gets the fraction done while it is written.
    static void doCompactarLista(const QString& aArquivoCompactado, const QStringList& aArquivos,
                                 const std::function<void(double)>& aProgresso = {});
    // The wait window's text at a fraction (0..1) of the file: "Compactando ... " and the
    // percentage as "#.## %".
    static QString TextoProgresso(double fracao);

    // ---- prints of this run ----
    // False when the same sale, printer code and kind were printed in this run.
    static bool doNaoFoiImpresso(int aVenda, int aImpressora, const QString& aTipo);
    static void RegistraImpressao(int aVenda, int aImpressora, const QString& aTipo);
    static void LimpaImpressoes();

    // ---- notices ----
    // A toast at the right of the screen. Any thread: the window is made on the
    // user-interface thread later, the caller never waits.
    static void DoExibeToast(const QString& aTitulo, const QString& aMensagem,
                             Sistema::Formulario::Alert::TAlertType aTipo);
    static void doEmiteNotification(const QString& aTitulo, const QString& aMensagem, int aTipo);
    static void doFechaNotification();
};

}  // namespace zunfo

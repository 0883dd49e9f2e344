#pragma once
// TdmTEF: the card-payment queue shared with the terminals' app. A station writes a request
// row in fila_tef addressed to its terminal's serial and reads the answer back from the same
// row; the app (its own database role, allowed to write only the answer columns) moves it from
// "PENDENTE" through "PROCESSANDO" to "FINALIZADO" or "CANCELADO". The card-transaction log
// and the test whether a sale still has card payments are here too. Every operation runs on
// its own query of the main connection and keeps no state.
#include "core/Sistema.Beans.h"
#include "core/uDataSet.h"
#include "core/uModuloUnico.h"

#include <QString>
#include <memory>

namespace zunfo {

class TdmTEF : public TModuloUnico<TdmTEF> {
public:
    static constexpr const char* NomeModulo = "TdmTEF";

    // Statuses of a request row.
    static constexpr const char* StatusPendente = "PENDENTE";
    static constexpr const char* StatusProcessando = "PROCESSANDO";
    static constexpr const char* StatusFinalizado = "FINALIZADO";
    static constexpr const char* StatusCancelado = "CANCELADO";
    static constexpr const char* MensagemCanceladoCaixa = "CANCELADO PELO CAIXA";

    // Writes one "PENDENTE" request row (one instalment, this station, its terminal from
    // "TEF"/"SERIAL_MAQUINETA", the open shift and its user) and answers its id as the insert
    // returned it. A failure shows "ERRO" with the text and is raised again.
    static int DoGravaTransacaoFila(const Sistema::Beans::TPagamento& aPagamento);
    // The highest request id of this station, 0 without one; -1 after a failure shown in "ERRO".
    // Only for listings: a request is always followed by the id its insert returned.
    static int DoConsultaIdUltimaTransacao();
    // The request row, or nothing without one. A failure is shown in "ERRO" and raised again.
    static std::unique_ptr<TQuery> DoConsultaFila(int aId);
    // Marks the request "CANCELADO" with "CANCELADO PELO CAIXA" only while it is still
    // "PENDENTE", in one statement; true when it did (false: the terminal had taken it, or it
    // had ended). Database errors are raised.
    static bool DoCancelaTransacaoPendente(int aId);

    // One log_tef row dated by this station's clock; a failure is shown in "ERRO" and not
    // passed on.
    static void doGravaLogTEF(const QString& aCodigoAutorizacao, const QString& aNSU, const QString& aTipo,
                              const QString& aMotivo, const QString& aUsuario, const QString& aBandeira, double aValor,
                              int aVenda);

    // The sale has a cash entry paid by card (authorisation code set) that was not refunded
    // (refund code null or empty). A failure is shown in "ERRO" and answers false.
    static bool IsPossuiTransacaoTEF(int aVenda);

    // Creates the login of the terminals' app, or sets its password again, as a member of the
    // role the schema gives the app ("zunfo_terminal_tef"). Name and password are the settings
    // "TEF"/"USUARIO_BANCO_TERMINAL" (default "zunfo_terminal") and "SENHA_BANCO_TERMINAL"
    // (enciphered) unless given. Raises when the password is empty or the server refuses.
    static void doConfiguraUsuarioTerminal(const QString& aUsuario = QString(), const QString& aSenha = QString());
    static constexpr const char* PapelTerminal = "zunfo_terminal_tef";
};

}  // namespace zunfo

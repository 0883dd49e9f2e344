/*
 * Keeps the queue of card transactions in fila_tef, logs them in log_tef, and sets up the database
 * role used by the card terminal. A payment is queued as PENDENTE, its row can be read back by id,
 * and it can be cancelled only while still in that status. Queue, log and payment queries are all
 * limited to the logged company. Failures are not handled alike: some methods show the error and
 * rethrow, one returns -1, and the log write shows it and carries on.
 */
#include "sales/uDmTEF.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uClock.h"
#include "core/uFuncoes.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uSegredos.h"
#include "core/uSessao.h"

namespace zunfo {

namespace {

using Helper::System::THelperSystem;

void mostraErro(const Exception& e) { Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message()); }

// An empty text becomes a null that still carries the string type, so the column holds NULL
// instead of ''.
QVariant textoOuNulo(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

}  // namespace

int TdmTEF::DoGravaTransacaoFila(const Sistema::Beans::TPagamento& aPagamento) {
    try {
        const Projeto& sessao = DadosSessao();
        // RETURNING makes the insert answer with the new row's id, so no second query is needed to
        // find it. The instalment count is fixed at 1 and the status at PENDENTE, the status
        // cancelling looks for.
        const QVariant id = Postagem::Valor(
            QStringLiteral("INSERT INTO fila_tef (tipo_transacao, descricao, computador, terminal, venda, id_caixa, "
                           "usuario_computador, id_forma_pagamento, qtde_parcelas, valor, status, data_insert, "
                           "indice_tef, codigo_autorizacao, transacao_id, id_empresa) VALUES (:tipo, :descricao, "
                           ":computador, :terminal, :venda, :caixa, :usuario, :forma, 1, :valor, 'PENDENTE', :data, "
                           ":indice, :codigo, :transacao, :emp) RETURNING id"),
            {aPagamento.TipoTransacao, aPagamento.DescricaoPagamento, NomeComputador(),
             THelperSystem::LeString(QStringLiteral("TEF"), QStringLiteral("SERIAL_MAQUINETA"), QString()),
             aPagamento.IdVenda, sessao.iIDCaixa, sessao.sUsuarioCaixa, aPagamento.IdFormaPagamento,
             aPagamento.ValorPago, Clock::Now(), aPagamento.IndiceTEF, textoOuNulo(aPagamento.CodigoAutorizacao),
             textoOuNulo(aPagamento.TransacaoId), EmpresaLogada()});
        return id.toInt();
    } catch (const EAbort&) {
        // An abort passes on without the error dialog; this handler must stay ahead of the general
        // one.
        throw;
    } catch (const Exception& e) {
        mostraErro(e);
        // Shown and then rethrown, so the caller never receives an id for a row that was not
        // written.
        throw;
    }
}

// Gives the highest id queued from this computer, whichever payment it belongs to. With no rows
// MAX is null and converts to 0, while -1 means the query failed.
int TdmTEF::DoConsultaIdUltimaTransacao() {
    try {
        return Postagem::Valor(QStringLiteral("SELECT MAX(id) FROM fila_tef WHERE computador = :computador "
                                              "AND id_empresa = :emp"),
                               {NomeComputador(), EmpresaLogada()})
            .toInt();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        mostraErro(e);
        return -1;
    }
}

// The caller owns the returned query, already open on its row. A null pointer means only that the
// logged company has no such id, since a failure is thrown instead.
std::unique_ptr<TQuery> TdmTEF::DoConsultaFila(int aId) {
    try {
        auto q = std::make_unique<TQuery>();
        Postagem::Abre(*q, QStringLiteral("SELECT * FROM fila_tef WHERE id = :id AND id_empresa = :emp"),
                       {aId, EmpresaLogada()});
        if (q->IsEmpty()) return nullptr;
        return q;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        mostraErro(e);
        throw;
    }
}

// The status test sits inside the UPDATE, so checking and changing are one step. If the row left
// PENDENTE a moment earlier, no row matches, the count is 0 and the answer is false; exactly one
// changed row gives true.
bool TdmTEF::DoCancelaTransacaoPendente(int aId) {
    return Postagem::Executa(QStringLiteral("UPDATE fila_tef SET status = 'CANCELADO', msg_usuario = :msg "
                                            "WHERE id = :id AND status = 'PENDENTE' AND id_empresa = :emp"),
                             {QString::fromLatin1(MensagemCanceladoCaixa), aId, EmpresaLogada()}) == 1;
}

void TdmTEF::doGravaLogTEF(const QString& aCodigoAutorizacao, const QString& aNSU, const QString& aTipo,
                           const QString& aMotivo, const QString& aUsuario, const QString& aBandeira, double aValor,
                           int aVenda) {
    try {
        Postagem::Executa(QStringLiteral("INSERT INTO log_tef (codigo_autorizacao, nsu, tipo, motivo, usuario, bandeira, "
                                         "valor, id_venda, data_hora, id_empresa) VALUES (:autorizacao, :nsu, :tipo, "
                                         ":motivo, :usuario, :bandeira, :valor, :venda, :data, :emp)"),
                          {aCodigoAutorizacao, aNSU, aTipo, aMotivo, aUsuario, aBandeira, aValor, aVenda,
                           Clock::Now(), EmpresaLogada()});
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Not rethrown: a log row that cannot be written is reported to the user but does not stop
        // the operation being logged.
        mostraErro(e);
    }
}

bool TdmTEF::IsPossuiTransacaoTEF(int aVenda) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        // Looks for a payment that has an authorization code and no refund code; COALESCE makes
        // null and '' count alike as missing. A sale whose authorized payments all carry a refund
        // code gives false, while one left without it is enough for true.
        return Postagem::Valor(QStringLiteral("SELECT 1 FROM caixaitem WHERE id_venda = :venda AND id_empresa = :emp "
                                              "AND COALESCE(codigo_autorizacao, '') <> '' "
                                              "AND COALESCE(codigo_autorizacao_reembolso, '') = '' LIMIT 1"),
                               {aVenda, EmpresaLogada()})
            .isValid();
    });
}

// Can be run again for the same user: an existing role gets the new password, a missing one is
// created. An empty argument falls back to the stored setting, and only if that is empty too does
// the call stop, before the database is touched.
void TdmTEF::doConfiguraUsuarioTerminal(const QString& aUsuario, const QString& aSenha) {
    const QString usuario =
        aUsuario.isEmpty() ? THelperSystem::LeString(QStringLiteral("TEF"), QStringLiteral("USUARIO_BANCO_TERMINAL"),
                                                     QStringLiteral("zunfo_terminal"))
                           : aUsuario;
    const QString senha =
        aSenha.isEmpty() ? TSegredos::Le(QStringLiteral("TEF"), QStringLiteral("SENHA_BANCO_TERMINAL")) : aSenha;
    if (usuario.trimmed().isEmpty()) throw Exception(QStringLiteral("Informe o usuário do banco da máquina de cartão !"));
    if (senha.isEmpty()) throw Exception(QStringLiteral("Informe a senha do banco da máquina de cartão !"));
    // Done before the statements below, which carry the password.
    TSegredos::Registra(senha);
    // Role names and passwords cannot be bound in CREATE/ALTER ROLE: the server quotes them.
    const bool existe =
        Postagem::Valor(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = :nome"), {usuario}).isValid();
    const QString comando =
        Postagem::Valor(existe ? QStringLiteral("SELECT format('ALTER ROLE %I LOGIN PASSWORD %L', "
                                                "CAST(:nome AS text), CAST(:senha AS text))")
                               : QStringLiteral("SELECT format('CREATE ROLE %I LOGIN PASSWORD %L', "
                                                "CAST(:nome AS text), CAST(:senha AS text))"),
                        {usuario, senha})
            .toString();
    Postagem::Executa(comando);
    // Must follow the command above, since the role has to exist before it can be granted
    // membership. Granting it again on a later run does no harm in PostgreSQL.
    Postagem::Executa(
        Postagem::Valor(QStringLiteral("SELECT format('GRANT %I TO %I', CAST(:papel AS text), CAST(:nome AS text))"),
                        {QString::fromLatin1(PapelTerminal), usuario})
            .toString());
}

}  // namespace zunfo

#include "marketplace/uCancelamentoIntegracao.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uCancelaVenda.h"
#include "marketplace/uSqlTelasIntegracao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zunfo {

using Dialog::Sistema::TDialog;
using Classe::Dialog::Message::TDialogMessage;

namespace {

TSeletorMotivoCancelamento::TSeletor& seletor() {
    static TSeletorMotivoCancelamento::TSeletor s;
    return s;
}

TResultadoGravacao grava(QSqlDatabase db, const QString& sql, int venda) {
    const QSqlQuery q = TelasIntegracao::Executa(db, sql, {venda, TelasIntegracao::Empresa()});
    return q.numRowsAffected() > 0 ? TResultadoGravacao::Gravado : TResultadoGravacao::Alterado;
}

// Runs the write behind the wait window and tells the operator how it went.
void gravaComEspera(const QString& espera, const std::function<TResultadoGravacao()>& escreve) {
    TResultadoGravacao r = TResultadoGravacao::Gravado;
    try {
        TDialogMessage::ShowWaitMessage(espera, [&] { r = escreve(); });
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    if (r == TResultadoGravacao::Alterado)
        TDialog::Warning(QStringLiteral("AVISO"), QString::fromUtf8(TCancelamentoIntegracao::TextoAlterado));
}

}  // namespace

void TSeletorMotivoCancelamento::Registra(TSeletor s) { seletor() = std::move(s); }

bool TSeletorMotivoCancelamento::Registrado() { return static_cast<bool>(seletor()); }

std::optional<TMotivoEscolhido> TSeletorMotivoCancelamento::Seleciona(QWidget* dono, const QString& prefixo) {
    if (!seletor()) return std::nullopt;
    return seletor()(dono, prefixo);
}

QList<TMotivoIntegracao> TCancelamentoIntegracao::doCarregaMotivos(const QString& aPrefixo, QSqlDatabase db) {
    QString prefixo = aPrefixo;
    prefixo.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    QSqlQuery q = TelasIntegracao::Executa(db,
                                           QStringLiteral("SELECT codigo, descricao FROM integracao_motivo_cancelamento "
                                                          "WHERE codigo LIKE ? ORDER BY descricao, codigo"),
                                           {prefixo + QLatin1Char('%')});
    QList<TMotivoIntegracao> r;
    while (q.next()) r.append({q.value(0).toString(), q.value(1).toString()});
    return r;
}

TResultadoGravacao TCancelamentoIntegracao::doGravaAceite(int aVenda, QSqlDatabase db) {
    return grava(db,
                 QStringLiteral("UPDATE venda SET sit_001 = 2, ven_027 = 'CLIENTE CANCELOU VIA IFOOD', "
                                "status_integracao = 'CANCELAMENTO ACEITO' WHERE ven_001 = ? AND emp_001 = ? "
                                "AND status_integracao = 'CANCELAMENTO SOLICITADO'"),
                 aVenda);
}

TResultadoGravacao TCancelamentoIntegracao::doGravaRecusa(int aVenda, QSqlDatabase db) {
    return grava(db,
                 QStringLiteral("UPDATE venda SET status_integracao = 'CANCELAMENTO RECUSADO' WHERE ven_001 = ? "
                                "AND emp_001 = ? AND status_integracao = 'CANCELAMENTO SOLICITADO'"),
                 aVenda);
}

void TCancelamentoIntegracao::doAceitaPedido(int aVenda) {
    gravaComEspera(QStringLiteral("Processando Pedido ..."), [aVenda] { return doGravaAceite(aVenda); });
}

bool TCancelamentoIntegracao::doRejeitaPedido(int aVenda) {
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja mesmo REJEITAR esse Cancelamento ?")) !=
        Dialog::Sistema::mrYes)
        return false;
    int id = 0;
    QString motivo;
    if (TdmJustificativa::doAbreFormJustificativa(QStringLiteral("Por que deseja rejeitar esse Cancelamento ?"), id, motivo,
                                                  false) != 1 ||
        motivo.trimmed().isEmpty())
        return false;
    gravaComEspera(QStringLiteral("Rejeitando Cancelamento ..."), [aVenda] { return doGravaRecusa(aVenda); });
    return true;
}

}  // namespace zunfo

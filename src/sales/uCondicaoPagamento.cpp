/*
 * Turns an instalment count and a period into day offsets, and loads and saves them with their
 * condition in condicaopagamento and condicaopagamentoparcela. Generation works in memory only and
 * replaces DiasPrazo; saving never generates, it only compares the list with NumeroParcelas. So
 * after the count or the period changes, the offsets have to be generated again before the save.
 * Rows are found by id and logged company together.
 */
#include "sales/uCondicaoPagamento.h"

#include "core/Classe.Dialog.Message.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo {

using Classe::Dialog::Message::TDialogMessage;

using Postagem::Abre;
using Postagem::Executa;

namespace {

// The result is false whatever the message, so a check can show its text and leave its caller in
// one return statement.
bool atencao(const QString& mensagem) {
    TDialogMessage::ShowMessageDialog(mensagem, QStringLiteral("Atenção"));
    return false;
}

}  // namespace

bool doGerarParcelasCondicao(TCondicaoPagamento& aCondicao) {
    if (aCondicao.NumeroParcelas < 0) return atencao(QStringLiteral("Número de parcelas inválido!"));
    if (aCondicao.Periodicidade < 0) return atencao(QStringLiteral("Periodicidade inválida!"));
    aCondicao.DiasPrazo.clear();
    // Three instalments with a period of 30 give 0, 30, 60 with an entry and 30, 60, 90 without
    // one. A count of 0 leaves the list empty and still returns true; the save then refuses it.
    const int primeira = aCondicao.PossuiEntrada ? 0 : aCondicao.Periodicidade;
    for (int k = 1; k <= aCondicao.NumeroParcelas; ++k)
        aCondicao.DiasPrazo.append(primeira + (k - 1) * aCondicao.Periodicidade);
    return true;
}

TCondicaoPagamento doCarregaCondicaoPagamento(int aId) {
    TCondicaoPagamento c;
    TQuery q;
    Abre(q, QStringLiteral("SELECT id_condicaopagamento, descricao, id_situacao, numero_parcelas, periodicidade, "
                           "periodicidade_inicio, possui_entrada FROM condicaopagamento "
                           "WHERE id_condicaopagamento = :id AND id_empresa = :emp"),
         {aId, EmpresaLogada()});
    // The caller gets the struct's defaults, including one instalment and a period of 30, so only
    // Id 0 tells that nothing was found.
    if (q.IsEmpty()) return c;
    c.Id = q.Fields(0).AsInteger();
    c.Descricao = q.Fields(1).AsString();
    c.Situacao = q.Fields(2).AsInteger();
    c.NumeroParcelas = q.Fields(3).AsInteger();
    c.Periodicidade = q.Fields(4).AsInteger();
    c.PeriodicidadeInicio = q.Fields(5).AsInteger();
    c.PossuiEntrada = q.Fields(6).AsBoolean();
    TQuery p;
    Abre(p, QStringLiteral("SELECT dias_prazo FROM condicaopagamentoparcela WHERE id_condicaopagamento = :id "
                           "AND id_empresa = :emp ORDER BY nro_parcela"),
         {aId, EmpresaLogada()});
    // The instalment number is not kept: the position in the list stands for it, which is why the
    // query must order by nro_parcela.
    for (p.First(); !p.Eof(); p.Next()) c.DiasPrazo.append(p.Fields(0).AsInteger());
    return c;
}

bool doGravaCondicaoPagamento(TCondicaoPagamento& aCondicao) {
    // A count of 0 would match an empty list in the next check, so emptiness is tested on its own.
    if (aCondicao.DiasPrazo.isEmpty())
        return atencao(QStringLiteral("Não foram informadas as parcelas da condição de pagamento!"));
    if (aCondicao.DiasPrazo.size() != aCondicao.NumeroParcelas)
        return atencao(QStringLiteral("A quantidade de parcelas informada é diferente das pasrcelas geradas!"));
    const int empresa = EmpresaLogada();
    TTransacaoPostagem transacao;
    int id = aCondicao.Id;
    // Both statements name these six columns in this order and end with the id and the company, so
    // one list serves the insert and the update.
    const QVariantList valores = {aCondicao.Descricao, aCondicao.Situacao, aCondicao.NumeroParcelas,
                                  aCondicao.Periodicidade, aCondicao.PeriodicidadeInicio, aCondicao.PossuiEntrada};
    if (id == 0) {
        id = ProximoCodigo(QStringLiteral("condicaopagamento"), QStringLiteral("id_condicaopagamento"), empresa,
                           QStringLiteral("id_empresa"), QString());
        Executa(QStringLiteral("INSERT INTO condicaopagamento (descricao, id_situacao, numero_parcelas, periodicidade, "
                               "periodicidade_inicio, possui_entrada, id_condicaopagamento, id_empresa) "
                               "VALUES (:descricao, :situacao, :parcelas, :periodicidade, :inicio, :entrada, :id, :emp)"),
                valores + QVariantList{id, empresa});
    } else {
        Executa(QStringLiteral("UPDATE condicaopagamento SET descricao = :descricao, id_situacao = :situacao, "
                               "numero_parcelas = :parcelas, periodicidade = :periodicidade, "
                               "periodicidade_inicio = :inicio, possui_entrada = :entrada "
                               "WHERE id_condicaopagamento = :id AND id_empresa = :emp"),
                valores + QVariantList{id, empresa});
    }
    // The old rows go first, so a condition reduced from 5 instalments to 3 keeps no rows 4 and 5.
    Executa(QStringLiteral("DELETE FROM condicaopagamentoparcela WHERE id_condicaopagamento = :id AND id_empresa = :emp"),
            {id, empresa});
    for (int k = 0; k < aCondicao.DiasPrazo.size(); ++k)
        Executa(QStringLiteral("INSERT INTO condicaopagamentoparcela (id_condicaopagamento, id_empresa, nro_parcela, "
                               "dias_prazo) VALUES (:id, :emp, :nro, :dias)"),
                {id, empresa, k + 1, aCondicao.DiasPrazo[k]});
    transacao.Commit();
    // Set only after the commit: if a statement throws, a new condition keeps Id 0 and a second
    // try inserts it again.
    aCondicao.Id = id;
    return true;
}

}  // namespace zunfo

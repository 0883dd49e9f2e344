#pragma once
// Payment conditions: how many instalments an on-credit plan has and their day offsets, or
// the day of the month they fall on. The editor's rules live here: the instalment rows
// generated from the count and the period, the checks before saving, and the save of the
// condition with its rows in one transaction.
#include <QList>
#include <QString>

namespace zunfo {

struct TCondicaoPagamento {
    int Id = 0;  // 0 until saved
    QString Descricao;
    int Situacao = 4;
    int NumeroParcelas = 1;
    int Periodicidade = 30;
    int PeriodicidadeInicio = 0;
    bool PossuiEntrada = false;
    QList<int> DiasPrazo;  // instalment k+1 at DiasPrazo[k] days
};

// Offsets for k = 1..n: (0 with entry, else the period) + (k - 1) × period. False with its
// message box when the count or the period is below 0; the rows are left as they were.
bool doGerarParcelasCondicao(TCondicaoPagamento& aCondicao);

// The condition of the logged company with its rows in instalment order; Id 0 when none.
TCondicaoPagamento doCarregaCondicaoPagamento(int aId);

// Refuses (message box, false) rows that do not match the count; otherwise writes the
// condition (a new one numbered under the table's numbering lock) and replaces its rows, all
// in one transaction, and sets aCondicao.Id.
bool doGravaCondicaoPagamento(TCondicaoPagamento& aCondicao);

}  // namespace zunfo

#pragma once
// The tax-authority simulator's record against the database's NFC-e rows, once everything was
// settled: what the authority authorised is in the database as authorised (or cancelled, as
// the authority knows it) under the same key and number; nothing the database calls authorised
// is unknown to the authority; no row is left open; every number of the sequence is either a
// document or voided at the authority; no sale stands on two documents. Each divergence is one
// line, so a test shows them all.
#include "fiscal/nfe/uZOReNFe.h"
#include "support/SimuladorSefaz.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

namespace zunfo::test {

inline QStringList DivergenciasComASefaz(const TSimuladorSefaz& sefaz, int aAmbiente = 1, int aSerie = 1) {
    struct Linha {
        int id = 0, venda = 0, numero = 0;
        QString situacao, chave;
    };
    QList<Linha> linhas;
    QSqlQuery q(TestDatabase::Connection());
    q.prepare(QStringLiteral("SELECT id, venda, numero, COALESCE(situacao, ''), COALESCE(chave_acesso, '') FROM nfce "
                             "WHERE modelo = 65 AND ambiente = ? AND serie = ? ORDER BY numero"));
    q.addBindValue(aAmbiente);
    q.addBindValue(aSerie);
    QStringList d;
    if (!q.exec()) return {QStringLiteral("leitura das NFC-e falhou")};
    while (q.next())
        linhas.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(), q.value(4).toString()});

    QMap<QString, Linha> porChave;
    for (const Linha& l : linhas) porChave.insert(l.chave, l);
    QSet<QString> autorizadasNaSefaz;
    for (const TNotaSefaz& n : sefaz.Notas()) {
        if (n.Modelo != 65 || !TZOReNFe::CstatProcessado(n.cStat)) continue;
        autorizadasNaSefaz.insert(n.Chave);
        const auto it = porChave.constFind(n.Chave);
        const QString esperada = n.Cancelada ? QStringLiteral("Cancelada") : QStringLiteral("Autorizada");
        if (it == porChave.cend())
            d << QStringLiteral("chave %1 (número %2) autorizada na SEFAZ e ausente do banco").arg(n.Chave).arg(n.Numero);
        else if (it->situacao != esperada || it->numero != n.Numero)
            d << QStringLiteral("chave %1: SEFAZ %2 número %3, banco %4 número %5")
                     .arg(n.Chave, esperada)
                     .arg(n.Numero)
                     .arg(it->situacao)
                     .arg(it->numero);
    }
    // Voided numbers at the authority.
    QSet<int> inutilizados;
    for (const QString& f : sefaz.Inutilizadas()) {
        const QStringList p = f.split(QLatin1Char('/'));
        if (p.size() != 3 || p[0] != QLatin1String("65") || p[1].toInt() != aSerie) continue;
        const int ini = p[2].section(QLatin1Char('-'), 0, 0).toInt(), fin = p[2].section(QLatin1Char('-'), 1).toInt();
        for (int n = ini; n <= fin; ++n) inutilizados.insert(n);
    }
    QMap<int, int> vivasPorVenda;
    QSet<int> numeros;
    for (const Linha& l : linhas) {
        numeros.insert(l.numero);
        if ((l.situacao == QLatin1String("Autorizada") || l.situacao == QLatin1String("Cancelada")) &&
            !autorizadasNaSefaz.contains(l.chave))
            d << QStringLiteral("número %1 %2 no banco, desconhecido da SEFAZ").arg(l.numero).arg(l.situacao);
        if (l.situacao == QLatin1String("EM ABERTO") || l.situacao == QLatin1String("Pendente"))
            d << QStringLiteral("número %1 ficou %2").arg(l.numero).arg(l.situacao);
        if (l.situacao == QLatin1String("Inutilizada") && !inutilizados.contains(l.numero))
            d << QStringLiteral("número %1 inutilizado no banco, não na SEFAZ").arg(l.numero);
        if (l.situacao == QLatin1String("Autorizada") || l.situacao == QLatin1String("Offline")) ++vivasPorVenda[l.venda];
    }
    for (auto it = vivasPorVenda.cbegin(); it != vivasPorVenda.cend(); ++it)
        if (it.value() > 1) d << QStringLiteral("venda %1 com %2 NFC-e válidas").arg(it.key()).arg(it.value());
    if (!linhas.isEmpty())
        for (int n = linhas.first().numero; n <= linhas.last().numero; ++n)
            if (!numeros.contains(n) && !inutilizados.contains(n)) d << QStringLiteral("número %1 pulado sem inutilização").arg(n);
    return d;
}

}  // namespace zunfo::test

/*
 * Marks a sale's lines for the kitchen, and feeds and saves the reprint selection, through static
 * methods that keep no state between calls. Sending is a single call to doMarcaPendentes.
 * Reprinting is a round trip: doLinhas and doImpressoras supply the rows and printers, the caller
 * edits the rows and sets their flags, and doSalvaReimpressao writes them back. The sale queries
 * are all tied to the session's company, and each of the two writing methods commits its updates
 * together.
 */
#include "tables/uCozinhaMesa.h"

#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "tables/uSqlMesas.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>

namespace zunfo::mesas {

namespace {
// The default argument QSqlDatabase() is an invalid handle, so a call without a connection works
// on MainDatabase().
QSqlDatabase conexao(QSqlDatabase db) { return db.isValid() ? db : MainDatabase(); }
}  // namespace

QString TCozinhaMesa::NovoLote(const QString& aEstacao) {
    QByteArray semente = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmsszzz")).toUtf8();
    semente += '|' + aEstacao.toUtf8() + '|';
    // Four 32-bit draws add 16 random bytes, so two sends from one station in the same millisecond
    // still hash different text.
    for (int i = 0; i < 4; ++i) {
        const quint32 r = QRandomGenerator::system()->generate();
        semente.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return QString::fromLatin1(QCryptographicHash::hash(semente, QCryptographicHash::Md5).toHex());
}

QString TCozinhaMesa::doMarcaPendentes(int aIdVenda, QSqlDatabase db) {
    QSqlDatabase c = conexao(db);
    const int empresa = DadosSessao().iEmp;
    const QString lote = NovoLote(NomeComputador());
    TTransacao t(c);
    Roda(QStringLiteral("UPDATE vendaitem SET ite_011 = 'S' WHERE ven_001 = ? AND emp_001 = ? AND ite_008 = 'N'"),
         {aIdVenda, empresa}, c);
    // This filter does not look at the print flag. A line that already has a batch keeps it, so a
    // second call gives its new id only to lines without one, and the returned id may be on no
    // line at all.
    Roda(QStringLiteral("UPDATE vendaitem SET hash_pedido = ? WHERE ven_001 = ? AND emp_001 = ? "
                        "AND COALESCE(status_monitor, 0) = 0 AND COALESCE(hash_pedido, '') = ''"),
         {lote, aIdVenda, empresa}, c);
    t.Commit();
    return lote;
}

QList<TLinhaCozinha> TCozinhaMesa::doLinhas(int aIdVenda, QSqlDatabase db) {
    QSqlQuery q = Roda(QStringLiteral(
        "SELECT i.ite_001, m.mat_003 || ") + SqlSufixoTamanho() + QStringLiteral(",\n"
        "       COALESCE(i.ite_006, ''), i.ite_002::float8, COALESCE(i.quantidade_impressao, 0)::float8,\n"
        "       COALESCE(i.ite_013, -1), COALESCE(i.ite_008, 'N'), COALESCE(m.rodizio, 0)\n"
        "  FROM vendaitem i\n"
        "  LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001\n"
        "  LEFT JOIN desc_tamanho_material t ON t.id_empresa = i.emp_001\n"
        " WHERE i.ven_001 = ? AND i.emp_001 = ? AND i.sit_001 NOT IN (0, 1, 2, 3) ORDER BY i.ite_001"),
        {aIdVenda, DadosSessao().iEmp}, conexao(db));
    QList<TLinhaCozinha> r;
    while (q.next()) {
        TLinhaCozinha l;
        // Columns are read by position, so the select list and these indexes must change together.
        l.Item = q.value(0).toInt();
        l.Produto = q.value(1).toString();
        l.Observacao = q.value(2).toString();
        l.Quantidade = q.value(3).toDouble();
        // With ite_002 = 3, a stored print quantity of 0 or NULL offers 3, while a stored 2 offers
        // 2.
        l.QtdeImprimir = q.value(4).toDouble() == 0 ? l.Quantidade : q.value(4).toDouble();
        // A line without a printer reads as -1, the code of the "NENHUMA" entry that doImpressoras
        // puts first.
        l.Impressora = q.value(5).toInt();
        l.Impresso = q.value(6).toString() == QLatin1String("S");
        l.Imprimir = !l.Impresso;
        l.Rodizio = q.value(7).toInt() != 0;
        r.append(l);
    }
    return r;
}

QList<TImpressoraCozinha> TCozinhaMesa::doImpressoras(QSqlDatabase db) {
    QList<TImpressoraCozinha> r{{-1, QStringLiteral("NENHUMA")}};
    QSqlQuery q = Roda(QStringLiteral("SELECT DISTINCT codigo, LEFT(COALESCE(nome, ''), 30) FROM impressoras "
                                      "WHERE computador = ? ORDER BY codigo"),
                       {NomeComputador()}, conexao(db));
    while (q.next()) r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

void TCozinhaMesa::doSalvaReimpressao(int aIdVenda, const QList<TLinhaCozinha>& aLinhas, QSqlDatabase db) {
    QSqlDatabase c = conexao(db);
    const int empresa = DadosSessao().iEmp;
    TTransacao t(c);
    for (const TLinhaCozinha& l : aLinhas) {
        // Alterado guards this update alone. The resets further down follow Imprimir, so an
        // unchanged row that is to be printed still gets them.
        if (l.Alterado)
            Roda(QStringLiteral("UPDATE vendaitem SET ite_006 = ?, quantidade_impressao = ?, ite_013 = ?, ite_011 = ?, "
                                "ite_008 = ? WHERE emp_001 = ? AND ven_001 = ? AND ite_001 = ?"),
                 {l.Observacao, l.QtdeImprimir, l.Impressora, l.Imprimir ? QStringLiteral("S") : QStringLiteral("N"),
                  l.Impresso ? QStringLiteral("S") : QStringLiteral("N"), empresa, aIdVenda, l.Item},
                 c);
        if (!l.Imprimir) continue;
        if (!l.Rodizio)
            Roda(QStringLiteral("UPDATE vendaitem_pacote SET impresso = 0 WHERE id_venda = ? AND id_item = ? AND id_empresa = ?"),
                 {aIdVenda, l.Item, empresa}, c);
        Roda(QStringLiteral("UPDATE vendaitem SET revisao_impresso = 0, ticket_impresso = 0 WHERE emp_001 = ? "
                            "AND ven_001 = ? AND ite_001 = ?"),
             {empresa, aIdVenda, l.Item}, c);
    }
    t.Commit();
}

}  // namespace zunfo::mesas

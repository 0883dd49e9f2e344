#include "printing/uProdutoImpressora.h"

#include "core/Exceptions.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo {

namespace {

QSqlQuery consulta(const QString& sql, const QVariantList& params = {}, QSqlDatabase db = MainDatabase()) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text().trimmed());
    for (const QVariant& v : params) q.addBindValue(v);
    if (!q.exec()) throw EDatabaseError(q.lastError().text().trimmed(), q.lastError().nativeErrorCode());
    return q;
}

TOpcaoLista nenhuma() { return {QStringLiteral("-1 - NENHUMA"), -1}; }

}  // namespace

QList<TOpcaoLista> TProdutoImpressora::OpcoesGrade() {
    QList<TOpcaoLista> r{nenhuma()};
    QSqlQuery q = consulta(QStringLiteral("SELECT DISTINCT codigo::text AS codigo, left(codigo::text || ' - ' || "
                                          "COALESCE(nome, ''), 30) AS rotulo FROM impressoras ORDER BY 1, 2"));
    while (q.next()) r << TOpcaoLista{q.value(1).toString(), q.value(0).toInt()};
    return r;
}

QList<TOpcaoLista> TProdutoImpressora::OpcoesAlterarTodos() {
    QList<TOpcaoLista> r{nenhuma()};
    QSqlQuery q = consulta(QStringLiteral("SELECT codigo, codigo::text || ' - ' || COALESCE(nome, '') FROM impressoras "
                                          "WHERE computador = ? ORDER BY codigo"),
                           {NomeComputador()});
    while (q.next()) r << TOpcaoLista{q.value(1).toString(), q.value(0).toInt()};
    return r;
}

QList<TOpcaoLista> TProdutoImpressora::Categorias(int empresa) {
    QList<TOpcaoLista> r{{QStringLiteral("(TODAS)"), QVariant()}};
    QSqlQuery q = consulta(QStringLiteral("SELECT cat_001, cat_002 FROM categoria WHERE emp_001 = ? ORDER BY cat_002"), {empresa});
    while (q.next()) r << TOpcaoLista{q.value(1).toString(), q.value(0).toInt()};
    return r;
}

QList<TProdutoImpressoraLinha> TProdutoImpressora::Carrega(int empresa, const QVariant& categoria) {
    const bool todas = !categoria.isValid() || categoria.isNull();
    QString sql = QStringLiteral("SELECT DISTINCT m.mat_001, m.mat_003, COALESCE(m.mat_021, -1), c.cat_002 FROM materiais m "
                                 "LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 WHERE m.emp_001 = ? ");
    QVariantList params{empresa};
    if (!todas) {
        sql += QStringLiteral("AND m.cat_001 = ? ");
        params << categoria.toInt();
    }
    sql += QStringLiteral("ORDER BY m.mat_003, m.mat_001");
    QSqlQuery q = consulta(sql, params);
    QList<TProdutoImpressoraLinha> r;
    while (q.next()) r << TProdutoImpressoraLinha{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString()};
    return r;
}

void TProdutoImpressora::AlteraTodos(QList<TProdutoImpressoraLinha>& linhas, int codigo) {
    for (TProdutoImpressoraLinha& l : linhas) l.mat_021 = codigo;
}

void TProdutoImpressora::Grava(int empresa, const QList<TProdutoImpressoraLinha>& linhas) {
    QSqlDatabase db = MainDatabase();
    TTransacao t(db);
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("UPDATE materiais SET mat_021 = ? WHERE mat_001 = ? AND emp_001 = ?")))
        throw EDatabaseError(q.lastError().text().trimmed());
    for (const TProdutoImpressoraLinha& l : linhas) {
        q.bindValue(0, l.mat_021);
        q.bindValue(1, l.mat_001);
        q.bindValue(2, empresa);
        if (!q.exec()) throw EDatabaseError(q.lastError().text().trimmed(), q.lastError().nativeErrorCode());
    }
    t.Commit();
}

}  // namespace zunfo

#pragma once
// The database half of an update: the version blocks of the downloaded script run on the main
// connection, each in one transaction together with its log_versao row, under an advisory
// lock that re-reads the database's version, so a block is applied once however many stations
// update at the same time. A failing statement rolls its block back and stops the run: the
// database stays at the version before, and the next run starts again at that block.
#include "admin/uSistemaAtualizacao.h"

#include <QSqlDatabase>
#include <QString>

namespace zunfo {

class TAtualizacaoBanco {
public:
    TAtualizacaoBanco() = delete;

    // The versao of the newest log_versao row (null as empty); empty without rows.
    static QString UltimaVersao(QSqlDatabase db);
    // A log_versao row with exactly this versao exists.
    static bool VersaoExiste(const QString& aVersao, QSqlDatabase db);
    // Inserts the log_versao row (the server's time in both dates).
    static void GravaVersao(const QString& aVersao, QSqlDatabase db);
    // Runs the blocks in order, skipping those the database already holds, then records the
    // manifest's version. Raises zunfo::Exception "[Erro ao Executar Instrução SQL] " +
    // the server's message + the statement when a statement fails.
    static void Executa(const QList<TBlocoScript>& aBlocos, const QString& aVersaoManifesto, QSqlDatabase db);
};

}  // namespace zunfo

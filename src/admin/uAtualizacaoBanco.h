#pragma once
// The database half of an update: the version blocks of the downloaded script run on the main
// connection under a lock every station's update takes, and the database's version is re-read
// under it, so a block is applied once however many stations update at the same time.
//
// A block is cut into parts: a statement the server refuses inside a transaction (VACUUM,
// CREATE INDEX CONCURRENTLY, a value added to an enumeration, ...) runs alone, in its place;
// the statements between two of them share one transaction, and a BEGIN, COMMIT or END of the
// script only marks where one part ends. Each part done is recorded (log_versao_etapa), so a
// run that stopped resumes after the last one done; the version goes into log_versao only when
// every part of its block ran. A block that would roll back or hand over its own transaction
// is refused before anything runs.
#include "admin/uSistemaAtualizacao.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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
    // Runs the blocks in order, skipping those the database already holds and the parts of a
    // block already done, then records the manifest's version. Raises zunfo::Exception
    // "[Erro ao Executar Instrução SQL] " + the reason + the statement when one fails or a block
    // is refused.
    static void Executa(const QList<TBlocoScript>& aBlocos, const QString& aVersaoManifesto, QSqlDatabase db);

    // One part of a block: a statement that runs alone, or statements run in one transaction;
    // Etapa names it among the parts of its version (digest of its statements # occurrence).
    struct TParte {
        bool Sozinha = false;
        QStringList Instrucoes;
        QString Etapa;
    };
    // The block's parts; raises when it holds a ROLLBACK, ABORT or two-phase commit statement.
    static QList<TParte> Partes(const TBlocoScript& aBloco);
    // Whether the server refuses the statement inside a transaction block (or, for a value
    // added to an enumeration, refuses its use before it is committed).
    static bool ForaDeTransacao(const QString& aInstrucao);
    // The parts of the version already done, in the order they ran.
    static QStringList EtapasFeitas(const QString& aVersao, QSqlDatabase db);

    // Pause between two tries of the update lock while another station holds it.
    static inline int EsperaTravaMs = 200;
};

}  // namespace zunfo

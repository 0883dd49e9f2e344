/*
 * Asks for confirmation, runs one maintenance statement per fixed table and restarts the program.
 * Executa takes each name from Tabelas, builds the SQL with Instrucao and passes it to g_executor
 * when one is set, otherwise to the main connection. Both signal failure by throwing, which ends
 * the loop before the restart. LocalizaPgDump stands apart and only searches the disk.
 */
#include "admin/uManutencaoBanco.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uProgramasCompanheiros.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <algorithm>

namespace zunfo::admin {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;

namespace {
// Shared by the whole process and empty at first; while it is empty Executa falls back to
// executaPadrao.
TManutencaoBanco::TExecutor g_executor;
void executaPadrao(const QString& sql) {
    QSqlQuery q(MainDatabase());
    // QSqlQuery reports failure by its return value, so it is turned into the exception that
    // Executa catches.
    if (!q.exec(sql)) throw Exception(q.lastError().text());
}
}  // namespace

void TManutencaoBanco::SetExecutor(TExecutor executor) { g_executor = std::move(executor); }

const QStringList& TManutencaoBanco::Tabelas() {
    static const QStringList t = {"venda", "vendaitem", "venda_pag_antecipado", "vendaitemopcional", "encerravenda",
                                  "encerravendaitem", "caixaitem", "clientes"};
    return t;
}

QString TManutencaoBanco::Instrucao(TTipo tipo, const QString& tabela) {
    // A table name cannot be a bound parameter, so it is concatenated: Limpeza with "venda" gives
    // "VACUUM FULL VERBOSE venda;".
    return (tipo == TTipo::Limpeza ? QStringLiteral("VACUUM FULL VERBOSE ") : QStringLiteral("REINDEX TABLE ")) + tabela +
           QLatin1Char(';');
}

QString TManutencaoBanco::Progresso(TTipo tipo, int n) {
    // Pads to two digits, so n = 3 shows "03 de 08". The total is fixed text and must change
    // together with Tabelas.
    return (tipo == TTipo::Limpeza ? QStringLiteral("Processando manutenção ... ") : QStringLiteral("Processando reindexação ... ")) +
           QStringLiteral("%1 de 08").arg(n, 2, 10, QLatin1Char('0'));
}

bool TManutencaoBanco::Executa(TTipo tipo) {
    if (TDialog::Show(TTipoMensagem::tmQuestionDanger, QStringLiteral("CONFIRMAÇÃO"),
                      QStringLiteral("Deseja executar essa Operação ?\r\nAo final o sistema será reiniciado !")) != 6)
        return false;
    try {
        for (int n = 1; n <= Tabelas().size(); ++n) {
            TDialogMessage::ShowWaitMessage(Progresso(tipo, n));
            // Tables come from the fixed list above, never from outside.
            const QString sql = Instrucao(tipo, Tabelas()[n - 1]);
            if (g_executor) g_executor(sql);
            else executaPadrao(sql);
        }
        TDialogMessage::CloseWaitMessage();
    } catch (const Exception& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
    TDialog::Show(TTipoMensagem::tmSuccess, QStringLiteral("MENSAGEM DO SISTEMA"),
                  tipo == TTipo::Limpeza ? QStringLiteral("Limpeza finalizada com sucesso !")
                                         : QStringLiteral("Reindexação finalizada com sucesso !"));
    TProgramasCompanheiros::doReiniciaAplicacao();
    return true;
}

QString LocalizaPgDump() {
    const QString noPath = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (!noPath.isEmpty()) return noPath;
    QDir raiz(QStringLiteral("/usr/lib/postgresql"));
    QStringList versoes = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compares as numbers, so 16 comes before 9; a folder name that is not a number counts as 0
    // and goes last.
    std::sort(versoes.begin(), versoes.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versoes) {
        const QString f = raiz.filePath(v + QStringLiteral("/bin/pg_dump"));
        if (QFileInfo(f).isExecutable()) return f;
    }
    return {};
}

}  // namespace zunfo::admin

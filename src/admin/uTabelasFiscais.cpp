/*
 * Replaces the contents of the ibpt and cest tables, each load in a transaction of its own, and
 * builds captions that show how current they are. The IBPT path goes from the user's confirmation
 * through the company's state, a download and a parse to the database write, and only then touches
 * the CSV files. The CEST path runs a local SQL script statement by statement, so one refused
 * statement does not end the load. Both count rows before the delete and again before the commit,
 * which gives the totals shown to the user.
 */
#include "admin/uTabelasFiscais.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConsultaCNPJ.h"
#include "core/uDm.h"
#include "core/uDmConexao.h"
#include "core/uDownload.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uPostagemSQL.h"
#include "core/uScriptSQL.h"
#include "core/uSessao.h"
#include "core/uZOReIBPTax.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace zunfo::admin {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::mrYes;
using Dialog::Sistema::TDialog;

namespace {

const QString kPergunta = QStringLiteral("Essa atualização pode demorar alguns minutos, deseja continuar ?");
const QString kSucesso = QStringLiteral("ATUALIZADO COM SUCESSO !");

// Binds valores to the ? markers by position. The returned query has already run and stands before
// its first row, so callers must call next() before reading. Failures of prepare and exec are
// thrown as EDatabaseError, so callers don't test for them.
QSqlQuery executa(const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery q(MainDatabase());
    // statements without values go as they are (SAVEPOINT cannot be prepared)
    if (valores.isEmpty()) {
        if (!q.exec(sql)) throw EDatabaseError(q.lastError().text());
        return q;
    }
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text());
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    return q;
}

// The table name is joined into the SQL text because an identifier cannot be bound; pass only
// fixed names, as the callers here do.
int conta(const char* tabela) {
    QSqlQuery q = executa(QStringLiteral("SELECT COALESCE(COUNT(*), 0) as total FROM ") + QLatin1String(tabela));
    return q.next() ? q.value(0).toInt() : 0;
}

// No row and a NULL value both come back as an empty string, so a caller cannot tell them apart.
QString primeiro(const QString& sql) {
    QSqlQuery q = executa(sql);
    return q.next() && !q.value(0).isNull() ? q.value(0).toString() : QString();
}

void apaga(const QString& arquivo) {
    if (QFileInfo::exists(arquivo)) QFile::remove(arquivo);
}

// The files rotate only once the new table is in the database.
void rodaArquivos(const QString& temp, const QString& atual, const QString& bkp) {
    if (QFileInfo::exists(atual)) {
        // QFile::rename refuses to overwrite, so the previous backup has to go first. On a first
        // import there is no current file and the backup is left alone.
        apaga(bkp);
        if (!QFile::rename(atual, bkp)) throw Exception(QStringLiteral("Não foi possível renomear \"%1\".").arg(atual));
    }
    // std::rename does not copy between filesystems, so temp and atual must be on the same one;
    // ImportaIBPT puts both in the program folder.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(atual).constData()) != 0)
        throw Exception(QStringLiteral("Não foi possível renomear \"%1\".").arg(temp));
}

}  // namespace

QString TTabelasFiscais::TextoSucesso(const TContagem& c) {
    return QStringLiteral("Total de Registros Inseridos: %1.\r\nTotal de Registros Excluídos: %2.").arg(c.inseridos).arg(c.excluidos);
}

// Goes from the session's company to its city and state. The joins are inner, so a company without
// a city gives no row and an empty result, which ImportaIBPT refuses. The text is trimmed and
// upper-cased because it becomes part of a file name: "sp " ends in TabelaIBPTaxSP.csv.
QString TTabelasFiscais::SiglaEstado() {
    QSqlQuery q = executa(QStringLiteral("SELECT est.est_003 FROM empresas emp JOIN cidades cid ON cid.cid_001 = emp.cid_001 "
                                         "JOIN estados est ON est.est_001 = cid.est_001 WHERE emp.emp_001 = ?"),
                          {DadosSessao().iEmp});
    return q.next() ? q.value(0).toString().trimmed().toUpper() : QString();
}

TTabelasFiscais::TContagem TTabelasFiscais::GravaIBPT(const TZOReIBPTax& tabela, const TProgressoIBPT& progresso) {
    // unnest pairs the arrays by position, so element k of each one forms row k, and all must have
    // the same length or the short ones are filled with NULL. The first marker is the timestamp,
    // followed by eight text arrays and four numeric ones in the order of x(...).
    static const QString insercao = QStringLiteral(
        "INSERT INTO ibpt (descricao, ncm, ex, tabela, versao, chave, data_inicio, data_fim, aliqmunicipal, aliqestadual, "
        "aliqfednacional, aliqfedimportado, data_atualizacao) "
        "SELECT d, n, e, t, v, c, CAST(i AS date), CAST(f AS date), m, es, fn, fi, CAST(? AS timestamp) FROM unnest("
        "CAST(? AS text[]), CAST(? AS text[]), CAST(? AS text[]), CAST(? AS text[]), CAST(? AS text[]), CAST(? AS text[]), "
        "CAST(? AS text[]), CAST(? AS text[]), CAST(? AS float8[]), CAST(? AS float8[]), CAST(? AS float8[]), "
        "CAST(? AS float8[])) AS x(d, n, e, t, v, c, i, f, m, es, fn, fi)");
    const auto& linhas = tabela.Linhas();
    const int total = int(linhas.size());
    // Taken once, so rows of different batches carry the same update time.
    const QString agora = Clock::Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    TTransacao transacao;
    TContagem c;
    c.excluidos = conta("ibpt");
    executa(QStringLiteral("DELETE FROM ibpt"));
    // a few statements of many rows each, their values as arrays
    constexpr int lote = 5000;
    for (int inicio = 0; inicio < total; inicio += lote) {
        // The last batch may be short: 12000 rows go as 5000, 5000 and 2000, and progress reports
        // 5000, 10000 and 12000.
        const int n = std::min(lote, total - inicio);
        QStringList desc, ncm, ex, tab, ver, chave, ini, fim;
        QList<double> mun, est, nac, imp;
        for (int i = inicio; i < inicio + n; ++i) {
            const TLinhaIBPT& l = linhas[size_t(i)];
            desc << l.descricao.left(1000);
            ncm << l.ncm.left(10);
            ex << l.ex.left(10);
            tab << l.tabela.left(10);
            ver << l.versao.left(10);
            chave << l.chave.left(10);
            // Dates travel as ISO text inside a text array and are cast back to date by the
            // insert.
            ini << l.inicio.toString(Qt::ISODate);
            fim << l.fim.toString(Qt::ISODate);
            mun << l.municipal;
            est << l.estadual;
            nac << l.nacional;
            imp << l.importado;
        }
        using namespace Postagem;
        executa(insercao, {agora, ArrayTextos(desc), ArrayTextos(ncm), ArrayTextos(ex), ArrayTextos(tab), ArrayTextos(ver),
                           ArrayTextos(chave), ArrayTextos(ini), ArrayTextos(fim), ArrayNumeros(mun), ArrayNumeros(est),
                           ArrayNumeros(nac), ArrayNumeros(imp)});
        if (progresso) progresso(inicio + n, total);
    }
    c.inseridos = conta("ibpt");
    transacao.Commit();
    AtualizaEstatisticas({QStringLiteral("ibpt")});
    return c;
}

bool TTabelasFiscais::ImportaIBPT() {
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), kPergunta) != mrYes) return false;
    // the program's internet probe; without internet nothing is done
    if (!TdmConsultaCNPJ::IsComInternet()) return false;
    const QString temp = Paths::InProgramFolder(QStringLiteral("TabelaIBPT_temp.csv"));
    const QString atual = Paths::InProgramFolder(QStringLiteral("TabelaIBPT.csv"));
    const QString bkp = Paths::InProgramFolder(QStringLiteral("TabelaIBPT_bkp.csv"));
    // Common exit for failures: removes the partial download, closes the wait message and returns
    // false for the caller to pass on.
    const auto recusa = [&](const QString& texto) {
        apaga(temp);
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), texto + QStringLiteral("\r\nA tabela IBPT em uso foi mantida."));
        return false;
    };
    try {
        // A file left by an earlier run would otherwise satisfy the existence test after the
        // download.
        apaga(temp);
        const QString uf = SiglaEstado();
        if (uf.isEmpty()) return recusa(QStringLiteral("O Estado (UF) da empresa não está informado no cadastro."));
        const QString url = UrlIbpt() + QStringLiteral("TabelaIBPTax") + uf + QStringLiteral(".csv");
        TdmDownload proprio;
        TdmDownload& baixa = IsDmCriado() ? static_cast<TdmDownload&>(dm()) : proprio;
        baixa.FDownloadFinalizado = false;
        if (!baixa.DoBaixarArquivo(url, temp, true) || !QFileInfo::exists(temp))
            return recusa(QStringLiteral("Não foi possível baixar a tabela IBPT do servidor."));
        TDialogMessage::ShowWaitMessage(QStringLiteral("Iniciando atualização Tabela IBPT ..."));
        auto leitor = std::make_unique<TZOReIBPTax>();
        leitor->AbrirTabela(temp);
        // Checked before GravaIBPT deletes anything; a table with exactly the minimum number of
        // rows is refused too.
        if (int(leitor->Linhas().size()) <= MinimoLinhasIBPT)
            return recusa(QStringLiteral("A tabela IBPT baixada tem apenas %1 registros.").arg(leitor->Linhas().size()));
        const TContagem c = GravaIBPT(*leitor, [](int feitos, int total) {
            TDialogMessage::ShowWaitMessage(QStringLiteral("Atualizando Tabela IBPT %1 de %2 ...").arg(feitos).arg(total));
        });
        rodaArquivos(temp, atual, bkp);
        // Hands the parsed table to the data module, replacing the one it held. leitor is null
        // afterwards, so this must follow its last use.
        if (IsDmCriado()) dm().ZOReIBPTax = std::move(leitor);
        TDialogMessage::CloseWaitMessage();
        TDialog::Success(kSucesso, TextoSucesso(c));
        return true;
    } catch (const Exception& e) {
        return recusa(e.message());
    }
}

TTabelasFiscais::TContagem TTabelasFiscais::CarregaCEST(const QString& arquivo, const TProgressoCEST& progresso) {
    const auto passo = [&](const QString& legenda, int n) {
        if (progresso) progresso(legenda, n);
    };
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(arquivo));
    // Read and split before the transaction opens, so an unreadable file leaves the table
    // untouched.
    const QStringList instrucoes = TScriptSQL::Divide(QString::fromUtf8(f.readAll()));
    TTransacao transacao;
    TContagem c;
    // The numbers passed to progress are increments: 0, 25, 25, 25 and 25 add up to 100.
    passo(QStringLiteral("Contando registros atuais ..."), 0);
    c.excluidos = conta("cest");
    passo(QStringLiteral("Limpando tabela ..."), 25);
    executa(QStringLiteral("DELETE FROM cest"));
    passo(QStringLiteral("Atualizando tabela CEST ..."), 25);
    for (const QString& sql : instrucoes) {
        // PostgreSQL rejects further commands in a transaction after an error until it is rolled
        // back to a savepoint. With one per statement, if the second of three fails, the first and
        // third still count.
        executa(QStringLiteral("SAVEPOINT carga_cest"));
        // Run directly rather than through executa, because an error here is to be shown, not
        // thrown.
        QSqlQuery q(MainDatabase());
        if (q.exec(sql)) {
            executa(QStringLiteral("RELEASE SAVEPOINT carga_cest"));
            continue;
        }
        const QString erro = q.lastError().text();
        // a statement that cannot be undone alone (the link is gone) ends the load
        executa(QStringLiteral("ROLLBACK TO SAVEPOINT carga_cest"));
        TDialog::Danger(QStringLiteral("ERRO"), erro);
    }
    // Gives all rows the same date, so Legendas can read it from whichever row LIMIT 1 returns.
    executa(QStringLiteral("UPDATE cest SET data_atualizacao = ?"), {Clock::Now()});
    passo(QStringLiteral("Contando registros inseridos ..."), 25);
    c.inseridos = conta("cest");
    transacao.Commit();
    AtualizaEstatisticas({QStringLiteral("cest")});
    passo(QStringLiteral("Finalizado ..."), 25);
    return c;
}

// A table that is empty, or whose date is NULL, keeps its plain caption without a second line.
TTabelasFiscais::TLegendas TTabelasFiscais::Legendas() {
    TLegendas l{QStringLiteral("Atualizar tabela do CEST"), QStringLiteral("Atualizar tabela do IBPT")};
    const QString cest = primeiro(QStringLiteral("SELECT TO_CHAR(data_atualizacao, 'DD/MM/YYYY') FROM cest LIMIT 1"));
    if (!cest.isEmpty()) l.cest += QStringLiteral("\r\nAtualizado em: ") + cest;
    QSqlQuery q = executa(QStringLiteral("SELECT data_fim FROM ibpt LIMIT 1"));
    if (q.next() && !q.value(0).isNull())
        l.ibpt += QStringLiteral("\r\nVigente até: ") + q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return l;
}

}  // namespace zunfo::admin

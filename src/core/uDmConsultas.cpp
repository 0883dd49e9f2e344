/*
 * Runs the small database questions and the few writes of the main data module. The lookups go
 * through one helper that binds the values and hands back the first field, so an invalid value
 * means that no row was found. Errors leave in one of three ways: raised with a prefix, raised as
 * they are, or turned into a warning box with 0 as the result. The writers work inside a
 * transaction and take a lock before they read or delete, so stations doing the same job wait for
 * each other. The SAT keys are process-wide state behind one mutex.
 */
#include "core/uDmConsultas.h"

#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uDataSet.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

#include <QDateTime>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <utility>

namespace zunfo {

namespace {

const QString kErro = QStringLiteral("ERRO");

// The first field of the statement's first row; an invalid QVariant without a row.
QVariant primeiroValor(const QString& sql, std::initializer_list<QVariant> valores) {
    TQuery q;
    Tdm::doOpenSQL(q, sql, Postagem::Valores(valores));
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

// The value, or "<texto> "<chave>" não encontrado !" without a row.
QVariant obrigatorio(const QString& sql, const QVariant& chave, const char* texto) {
    // The key serves twice: it is bound to the statement and quoted in the error text. Each
    // caller's label therefore ends with a blank, so that "Id da conta " and 1.01 read as two
    // words.
    const QVariant v = primeiroValor(sql, {chave});
    if (!v.isValid())
        throw Exception(QString::fromUtf8(texto) + QLatin1Char('"') + chave.toString() + QStringLiteral("\" não encontrado !"));
    return v;
}

// The columns the program numbers as "the largest plus one" over every company.
bool IsCampoNumerado(const QString& tabela, const QString& campo) {
    // The table and column names accepted here are pasted into SQL text by
    // doUltimoValorCampoInteiro, because identifiers cannot be bound like values. The comparison
    // is exact, so "Venda" is refused. A newly numbered column has to be added to this list before
    // it can be asked for.
    static const std::pair<const char*, const char*> campos[] = {
        {"venda", "ven_001"}, {"mesa", "mes_003"}, {"materiais", "mat_001"}, {"etapa", "id"}};
    for (const auto& [t, c] : campos)
        if (tabela == QLatin1String(t) && campo == QLatin1String(c)) return true;
    return false;
}

// Guards the two strings below. Hold it for every read and write of them, since assigning a
// QString while another thread copies it is a data race.
QMutex g_chavesMutex;
QString g_codigoAtivacaoSAT;
QString g_assinaturaSAT;

}  // namespace

// The two fields are compared in C++ and not in the WHERE clause, so letter case counts whatever
// the collation of the database. An id without a row answers false.
bool TdmConsultas::IsIdUsuarioAdmin(int aIdUsuario) {
    if (aIdUsuario == 0) return false;
    return Postagem::ComPrefixo(QStringLiteral("[ERRO AO VERIFICAR USUÁRIO ADMIN]"), [&] {
        TQuery q;
        Tdm::doOpenSQL(q, QStringLiteral("SELECT usu_002, usu_003 FROM usuarios WHERE usu_001 = :id"),
                       Postagem::Valores({aIdUsuario}));
        return !q.IsEmpty() && q.Fields(0).AsString() == QLatin1String("ADMIN") &&
               q.Fields(1).AsString() == QLatin1String("ADMIN");
    });
}

bool TdmConsultas::IsIdUsuarioValido(int aIdUsuario) {
    if (aIdUsuario == 0) return false;
    return Postagem::ComPrefixo(QStringLiteral("[ERRO AO VERIFICAR USUÁRIO]"), [&] {
        return primeiroValor(QStringLiteral("SELECT 1 FROM usuarios WHERE usu_001 = :id"), {aIdUsuario}).isValid();
    });
}

// COUNT returns a row even for an empty table, so the value can be converted without checking for
// a missing row first.
bool TdmConsultas::IsPossuiPlanoDeContas() {
    return primeiroValor(QStringLiteral("SELECT COUNT(*) FROM conta WHERE nivel = 1"), {}).toLongLong() > 0;
}

// The account's own row is left out of the search, so saving an account with its code unchanged is
// not reported as a duplicate.
bool TdmConsultas::IsCodigoContaJaExiste(int aIdConta, const QString& aCodigoConta) {
    return primeiroValor(QStringLiteral("SELECT id_conta FROM conta WHERE codigo_conta = :codigo AND id_conta <> :id"),
                         {aCodigoConta, aIdConta})
        .isValid();
}

QString TdmConsultas::doConsultaCodigoConta(int aIdConta) {
    return obrigatorio(QStringLiteral("SELECT codigo_conta FROM conta WHERE id_conta = :id"), aIdConta,
                       "Código da conta ")
        .toString();
}

QString TdmConsultas::doConsultaDescricaoConta(int aIdConta) {
    return obrigatorio(QStringLiteral("SELECT descricao FROM conta WHERE id_conta = :id"), aIdConta,
                       "Descrição da conta ")
        .toString();
}

int TdmConsultas::doConsultaIdConta(const QString& aCodigoConta) {
    return obrigatorio(QStringLiteral("SELECT id_conta FROM conta WHERE codigo_conta = :codigo"), aCodigoConta,
                       "Id da conta ")
        .toInt();
}

QString TdmConsultas::doConsultaDescricaoFornecedor(int aIdFornecedor) {
    return obrigatorio(QStringLiteral("SELECT nome_fantasia FROM fornecedor WHERE id_fornecedor = :id"), aIdFornecedor,
                       "Descrição do Fornecedor ")
        .toString();
}

// The name is looked up within the logged company, the same company a new row is numbered and
// stored under. The steps must stay in this order: transaction, lock, search, number, insert.
int TdmConsultas::doBuscaIdBairro(const QString& aBairro) {
    return Postagem::LeituraComAviso(kErro, [&]() -> int {
        QSqlDatabase db = MainDatabase();
        TTransacaoPostagem transacao(db);
        // Under the lock before the search: a second station waits and then finds the new row.
        BloqueiaProximoCodigo(QStringLiteral("bairro"), db);
        const int empresa = EmpresaLogada();
        const QVariant existente = primeiroValor(
            QStringLiteral("SELECT bai_001 FROM bairro WHERE bai_002 = :nome AND emp_001 = :emp"), {aBairro, empresa});
        if (existente.isValid()) {
            // The commit is needed although nothing was written: it ends the transaction, and the
            // numbering lock taken in it does not outlive this call.
            transacao.Commit();
            return existente.toInt();
        }
        // The number is taken under the same lock as the search, so no second station using this
        // path can get it before the insert is committed.
        const int id = ProximoCodigo(QStringLiteral("bairro"), QStringLiteral("bai_001"), empresa,
                                     QStringLiteral("emp_001"), QString(), db);
        Tdm::doExecSQL(QStringLiteral("INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003, sit_001, usu_001_1, "
                                      "dat_001_1, exporta_integracao) VALUES (:id, :emp_001, :bai_002, 0.00, 4, "
                                      ":usu_001_1, :dat_001_1, true)"),
                       Postagem::Valores({id, empresa, aBairro, UsuarioLogado(), QDateTime::currentDateTime()}));
        transacao.Commit();
        return id;
    });
}

// Returns the largest number in use, not the next one: with 41 stored the caller inserts 42, and
// with an empty table 0 leads to 1. A 0 also comes back after an error.
int TdmConsultas::doUltimoValorCampoInteiro(const QString& aTabela, const QString& aCampo) {
    return Postagem::LeituraComAviso(kErro, [&]() -> int {
        if (!IsCampoNumerado(aTabela, aCampo))
            throw Exception(QStringLiteral("Campo \"%1.%2\" não é numerado pelo sistema.").arg(aTabela, aCampo));
        QSqlDatabase db = MainDatabase();
        // The lock is useful only if it lasts until the caller's insert, so it is taken only in a
        // transaction the caller has already opened. Outside one the value is just information and
        // may be outdated at once.
        if (TTransacao::IsAberta(db)) BloqueiaProximoCodigo(aTabela, db);
        return primeiroValor(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(aCampo, aTabela), {}).toInt();
    });
}

// The month, year, status and document are read from the first row alone, so all rows must belong
// to the same period and kind. The cursor is left at the end of the dataset.
void TdmConsultas::doGravaApuracaoCFOP(TDataSet& aCDS) {
    if (aCDS.IsEmpty()) return;
    aCDS.First();
    const int mes = aCDS.FieldByName(QStringLiteral("MES")).AsInteger();
    const int ano = aCDS.FieldByName(QStringLiteral("ANO")).AsInteger();
    const int status = aCDS.FieldByName(QStringLiteral("STATUS")).AsInteger();
    const QString documento = aCDS.FieldByName(QStringLiteral("DOCUMENTO")).AsString();
    std::vector<std::pair<QString, Currency>> totais;
    for (; !aCDS.Eof(); aCDS.Next())
        totais.emplace_back(aCDS.FieldByName(QStringLiteral("CFOP")).AsString(),
                            Currency::FromDouble(aCDS.FieldByName(QStringLiteral("VALOR")).AsFloat()));
    doGravaApuracaoCFOP(EmpresaLogada(), mes, ano, status, documento, totais);
}

void TdmConsultas::doGravaApuracaoCFOP(int aEmpresa, int aMes, int aAno, int aStatus, const QString& aDocumento,
                                       const std::vector<std::pair<QString, Currency>>& aTotais, QSqlDatabase db) {
    Postagem::ComPrefixo(QStringLiteral("[GRAVAÇÃO APURAÇÃO CFOP]: \r\n"), [&] {
        // The advisory lock taken first belongs to this transaction, and the server releases it at
        // commit or rollback. Its second key packs the period into one integer: March 2024 gives
        // 2024 * 100 + 3 = 202403.
        TTransacao transacao(db);
        // Each statement runs on the connection passed in, the one that holds the transaction and
        // the lock. The values are bound by position, so their order must match the question
        // marks.
        const auto executa = [&](const QString& sql, const QVariantList& valores) {
            QSqlQuery q(db);
            const auto falha = [&] { return Exception(QString::fromUtf8(Tdm::TagInstrucaoSQL) + q.lastError().text()); };
            if (!q.prepare(sql)) throw falha();
            for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores.at(i));
            if (!q.exec()) throw falha();
        };
        // One computation of a company's month at a time, whichever station runs it; the rows of
        // the kind and status are replaced as a whole, also by none.
        executa(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('apuracao_cfop/' || ?), ?)"),
                {QString::number(aEmpresa), aAno * 100 + aMes});
        executa(QStringLiteral("DELETE FROM apuracao_cfop WHERE id_empresa = ? AND mes = ? AND ano = ? AND status = ? "
                               "AND documento = ?"),
                {aEmpresa, aMes, aAno, aStatus, aDocumento});
        // Read once, so that all rows of one computation carry the same time.
        const QDateTime agora = Clock::Now();
        for (const auto& [cfop, valor] : aTotais)
            executa(QStringLiteral("INSERT INTO apuracao_cfop (id_empresa, mes, ano, cfop, valor, documento, status, data) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {aEmpresa, aMes, aAno, cfop, valor.ToVariant(), aDocumento, aStatus, agora});
        transacao.Commit();
    });
}

// The status is not part of the search, so a month stored under whatever status counts as present.
// EAbort is passed on and not turned into an answer.
bool TdmConsultas::IsMesNaoPossuiApuracaoCFOP(int aMes, int aAno, const QString& aDocumento) {
    try {
        return !primeiroValor(QStringLiteral("SELECT id FROM apuracao_cfop WHERE id_empresa = :empresa AND mes = :mes "
                                             "AND ano = :ano AND documento = :documento"),
                              {EmpresaLogada(), aMes, aAno, aDocumento})
                    .isValid();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        return false;
    }
}

void TdmConsultas::SetChavesSAT(const QString& aCodigoAtivacao, const QString& aAssinatura) {
    QMutexLocker lock(&g_chavesMutex);
    g_codigoAtivacaoSAT = aCodigoAtivacao;
    g_assinaturaSAT = aAssinatura;
}

// The caller gets its own UTF-8 bytes, which stay valid after the lock is released even if the
// keys are set again.
void TdmConsultas::ZOReSAT1GetcodigoDeAtivacao(QByteArray& Chave) {
    QMutexLocker lock(&g_chavesMutex);
    Chave = g_codigoAtivacaoSAT.toUtf8();
}

void TdmConsultas::ZOReSAT1GetsignAC(QByteArray& Chave) {
    QMutexLocker lock(&g_chavesMutex);
    Chave = g_assinaturaSAT.toUtf8();
}

}  // namespace zunfo

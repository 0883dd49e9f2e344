/*
 * Reads and writes the bairro table, and the neighbourhood fields of clientes, for the company of
 * the session. Import and merge open their own transaction, while Insere and BuscaOuCria join the
 * caller's, so the customer import can create neighbourhoods that stand or fall with its sheet. A
 * new code comes from taking the table lock and then asking for the next number, in that order.
 */
#include "registry/uCadastroBairro.h"

#include "registry/uConfereCadastro.h"
#include "registry/uSqlRegistro.h"

#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "core/uLancamentoVenda.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::registry {

namespace {
// Puts the connection first, so each call states where it runs; a write that belongs to a
// transaction must use that transaction's connection.
QSqlQuery executa(QSqlDatabase db, const QString& sql, const QVariantList& valores) { return ExecutaSql(sql, valores, db); }
bool existe(const QString& sql, const QVariantList& valores) { return executa(MainDatabase(), sql, valores).next(); }
int empresa() { return DadosSessao().iEmp; }
}  // namespace

QVariantMap TCadastroBairro::Novo() {
    return {{QStringLiteral("emp_001"), empresa()},
            {QStringLiteral("usu_001_1"), DadosSessao().iUsuario},
            {QStringLiteral("dat_001_1"), QDateTime::currentDateTime()},
            {QStringLiteral("sit_001"), 4},
            {QStringLiteral("exporta_integracao"), true}};
}

// Reads without the lock, so two stations can be shown the same number; Insere does not rely on
// it.
int TCadastroBairro::ProximoCodigoPrevia() {
    QSqlQuery q = executa(MainDatabase(), QStringLiteral("SELECT COALESCE(MAX(bai_001), 0) + 1 FROM bairro WHERE emp_001 = ?"),
                          {empresa()});
    return q.next() ? q.value(0).toInt() : 1;
}

bool TCadastroBairro::IsBairroExiste(const QString& aBairro) {
    if (aBairro.trimmed().isEmpty()) return false;
    return existe(QStringLiteral("SELECT 1 FROM bairro WHERE upper(bai_002) = upper(?) AND emp_001 = ? LIMIT 1"),
                  {aBairro, empresa()});
}

// Text that is not a whole number, blank included, cannot be a code and is answered without a
// query.
bool TCadastroBairro::IsIdBairroExiste(const QString& aIdBairro) {
    bool ok = false;
    const int id = aIdBairro.trimmed().toInt(&ok);
    if (!ok) return false;
    return existe(QStringLiteral("SELECT 1 FROM bairro WHERE bai_001 = ? AND emp_001 = ? LIMIT 1"), {id, empresa()});
}

bool TCadastroBairro::IsBairroUsado(int id) {
    return existe(QStringLiteral("SELECT 1 FROM clientes WHERE bai_001 = ? AND emp_001 = ? LIMIT 1"), {id, empresa()});
}

// Keeps the row and sets sit_001 to 3 with the user and the database's time, so customers that
// point at it still find it.
void TCadastroBairro::Inativa(int id) {
    executa(MainDatabase(),
            QStringLiteral("UPDATE bairro SET sit_001 = 3, usu_001_3 = ?, dat_001_3 = localtimestamp WHERE bai_001 = ? "
                           "AND emp_001 = ?"),
            {DadosSessao().iUsuario, id, empresa()});
}

double TCadastroBairro::LeTaxa(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    // Brazilian notation is tried first, so "1.234,50" gives 1234.5 and "1.500" gives 1500. Text
    // it refuses, such as "1.5", gets a second try with the dot as decimal sign.
    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    return ok ? v : 0.0;
}

int TCadastroBairro::ImportaLinhas(const QList<QStringList>& linhas,
                                   const std::function<void(int linha, int ultima)>& progresso) {
    QSqlDatabase db = MainDatabase();
    TTransacao transacao(db);
    // Taken up front, before any row is written; Insere takes it again for callers that have not.
    BloqueiaProximoCodigo(QStringLiteral("bairro"), db);
    const int emp = empresa();
    int processados = 0;
    for (int i = 1; i < linhas.size(); ++i) {
        if (progresso) progresso(i + 1, static_cast<int>(linhas.size()));
        const QStringList& l = linhas[i];
        // A row may end before its fee column; the missing cell then reads as empty instead of
        // indexing past the list.
        const auto celula = [&l](int c) { return c < l.size() ? l[c].trimmed() : QString(); };
        const QString codigo = celula(0);
        const QString nome = celula(1).toUpper();
        const double taxa = LeTaxa(celula(2).isEmpty() ? QStringLiteral("0") : celula(2));
        if (nome.isEmpty()) continue;
        // A row that could not be written says which and why; the whole sheet then stays out.
        if (TLancamentoVenda::ValorForaDoLimite(taxa, TLancamentoVenda::ValorTotalMaximo))
            throw Exception(QStringLiteral("Linha %1: a TAXA DE ENTREGA (%2) deve ficar entre 0,00 e %3.")
                                .arg(i + 1)
                                .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(taxa, 'f', 2),
                                     QLocale(QLocale::Portuguese, QLocale::Brazil).toString(TLancamentoVenda::ValorTotalMaximo, 'f', 2)));
        if (const auto r = CampoForaDaColuna(QStringLiteral("bairro"), {{QStringLiteral("bai_002"), nome}}, {{"bai_002", "BAIRRO"}}, db))
            throw Exception(QStringLiteral("Linha %1: %2").arg(i + 1).arg(r->Texto));
        // The name wins over the code: a row with 7, CENTRO and 5,00 first sets the fee of an
        // existing CENTRO, whatever its code. If there is none, neighbourhood 7 is renamed and
        // priced, and if that is missing too, a new one is inserted under the code ProximoCodigo
        // gives, not the sheet's.
        QSqlQuery q = executa(db, QStringLiteral("UPDATE bairro SET bai_003 = ? WHERE upper(bai_002) = ? AND emp_001 = ?"),
                              {taxa, nome, emp});
        if (q.numRowsAffected() > 0) {
            // Several neighbourhoods can share a name, so the count may exceed the number of sheet
            // rows.
            processados += q.numRowsAffected();
            continue;
        }
        bool numerico = false;
        // An empty or non-numeric code skips the second attempt and goes straight to the insert.
        const int id = codigo.toInt(&numerico);
        if (numerico) {
            q = executa(db, QStringLiteral("UPDATE bairro SET bai_002 = ?, bai_003 = ? WHERE bai_001 = ? AND emp_001 = ?"),
                        {nome, taxa, id, emp});
            if (q.numRowsAffected() > 0) {
                processados += q.numRowsAffected();
                continue;
            }
        }
        Insere(nome, taxa, db);
        ++processados;
    }
    transacao.Commit();
    // The reports plan on the table's new size, not on what autovacuum last saw.
    if (processados > 0) AtualizaEstatisticas({QStringLiteral("bairro")}, db);
    return processados;
}

int TCadastroBairro::Insere(const QString& nome, double taxa, QSqlDatabase db) {
    const int emp = empresa();
    BloqueiaProximoCodigo(QStringLiteral("bairro"), db);
    // The lock above has to come first; otherwise two callers could draw the same number.
    const int novo = ProximoCodigo(QStringLiteral("bairro"), QStringLiteral("bai_001"), emp, QStringLiteral("emp_001"),
                                   QString(), db);
    executa(db,
            QStringLiteral("INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003, sit_001, usu_001_1, "
                           "exporta_integracao, dat_001_1) VALUES (?, ?, ?, ?, 4, ?, true, localtimestamp)"),
            {novo, emp, nome, taxa, DadosSessao().iUsuario});
    return novo;
}

int TCadastroBairro::BuscaOuCria(const QString& nome, QSqlDatabase db) {
    if (nome.isEmpty()) return 0;
    // Locked before the search, so that two callers who both miss the name do not both insert it.
    BloqueiaProximoCodigo(QStringLiteral("bairro"), db);
    QSqlQuery q = executa(db, QStringLiteral("SELECT bai_001 FROM bairro WHERE bai_002 = ? AND emp_001 = ? ORDER BY bai_001 LIMIT 1"),
                          {nome, empresa()});
    if (q.next()) return q.value(0).toInt();
    return Insere(nome, 0.0, db);
}

QString TCadastroBairro::ConfereMescla(const QList<TBairroMescla>& lista) {
    int marcados = 0;
    // Two ticks already settle the refusal, so counting stops there.
    for (const TBairroMescla& b : lista)
        if (b.Selecionado && ++marcados == 2) break;
    if (marcados == 0) return QStringLiteral("Selecione \"1\" Bairro Correto !");
    if (marcados > 1) return QStringLiteral("Só é permitido selecionar \"1\" Bairro Correto !");
    return QString();
}

void TCadastroBairro::CorrigeDuplicacao(const QList<TBairroMescla>& lista) {
    const QString recusa = ConfereMescla(lista);
    // Checked before the transaction opens, so a list without exactly one ticked row writes
    // nothing.
    if (!recusa.isEmpty()) throw Exception(recusa);
    TBairroMescla correto;
    for (const TBairroMescla& b : lista)
        if (b.Selecionado) correto = b;
    const QString nome = correto.Nome.toUpper();
    const int emp = empresa();
    QSqlDatabase db = MainDatabase();
    TTransacao transacao(db);
    for (const TBairroMescla& b : lista) {
        if (b.Selecionado) continue;
        // Customers move before the delete below, so none is left with the removed code. With 3
        // "Centro" ticked and 9 as the duplicate, customers with code 9 or its name get bai_001 3
        // and cep_003 "CENTRO".
        executa(db,
                QStringLiteral("UPDATE clientes SET bai_001 = ?, cep_003 = ? WHERE emp_001 = ? AND (bai_001 = ? OR "
                               "upper(cep_003) = upper(?))"),
                {correto.Id, nome, emp, b.Id, b.Nome});
        // Runs for each duplicate with the same fee, so repeats change nothing; a list holding
        // just the ticked row leaves the database untouched.
        executa(db, QStringLiteral("UPDATE bairro SET bai_003 = ? WHERE bai_001 = ? AND emp_001 = ?"),
                {correto.Taxa, correto.Id, emp});
        executa(db, QStringLiteral("DELETE FROM bairro WHERE bai_001 = ? AND emp_001 = ?"), {b.Id, emp});
    }
    transacao.Commit();
}

}  // namespace zunfo::registry

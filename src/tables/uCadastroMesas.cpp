/*
 * Keeps the registrations behind the board: the tables with their numbers, praças, reservations
 * and sale names, and the turnstile's tab cards. Table methods take the company with each call and
 * hold no state, so what they know comes from the database at that moment. Most statements go
 * through roda with positional values, while the card search builds its SQL in SQLPesquisa and has
 * ligaTermo bind the named values that text contains. Checks such as doValidaNumero, doPodeExcluir
 * and doValida do not write, so the caller runs them before saving or deleting.
 */
#include "tables/uCadastroMesas.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "tables/uSqlMesas.h"

#include <QDateTime>
#include <QSqlQuery>

namespace zunfo {

using Dialog::Sistema::TDialog;

namespace {

using mesas::ErroSQL;

// The main connection is the default; a statement that belongs to a transaction has to pass that
// transaction's db, as doInsereMultiplas does.
QSqlQuery roda(const QString& sql, const QVariantList& valores, QSqlDatabase db = MainDatabase()) {
    return mesas::Roda(sql, valores, db);
}

// Despite the name, the result is not null: Qt binds a null QString as SQL NULL, so it is turned
// into an empty string here. A blank name is therefore stored as '' and stays distinct from the
// NULL that doLimpaReserva writes.
QVariant nulo(const QString& s) { return QVariant(s.isNull() ? QStringLiteral("") : s); }

// Surrounding blanks are ignored, but the rest must be a decimal number that fits an int: " 12 "
// gives 12, while "12a", an empty text or an overflowing number returns false and leaves 0 in
// valor.
bool ehInteiro(const QString& termo, int* valor) {
    bool ok = false;
    const int v = termo.trimmed().toInt(&ok);
    if (valor) *valor = v;
    return ok;
}

}  // namespace

// Eleven entries, with "SELECIONE" at position 0 so that "PRAÇA n" sits at position n. Inserting
// or reordering entries would change the meaning of the stored values.
QStringList doPracasMesa() {
    QStringList r{QStringLiteral("SELECIONE")};
    for (int i = 1; i <= 10; ++i) r << QStringLiteral("PRAÇA %1").arg(i);
    return r;
}

// Gaps are not reused: a company with tables 1, 2 and 7 gets 8. COALESCE turns the NULL maximum of
// a company without tables into 0, which gives 1. Nothing is reserved by the call, so the number
// still needs its check when saving.
int TCadastroMesas::doProximoNumero(int aEmpresa) {
    QSqlQuery q = roda(QStringLiteral("SELECT COALESCE(MAX(mes_003), 0) + 1 FROM mesa WHERE emp_001 = ?"), {aEmpresa});
    return q.next() ? q.value(0).toInt() : 1;
}

// The padding is a minimum width of two, not a cut: in a run 5 gives "MESA 05" and 120 gives "MESA
// 120".
QString TCadastroMesas::doDescricao(int aNumero, bool aMultipla) {
    return QStringLiteral("MESA ") + (aMultipla ? QStringLiteral("%1").arg(aNumero, 2, 10, QLatin1Char('0'))
                                                : QString::number(aNumero));
}

// The table's own code is excluded so that an edit which keeps its number passes. For a new table
// aMesa must be a code that no stored table has.
bool TCadastroMesas::IsNumeroCadastrado(int aNumero, int aEmpresa, int aMesa) {
    QSqlQuery q = roda(QStringLiteral("select mes_003 from mesa where mes_003=? and emp_001 =? and mes_001<>?"),
                       {aNumero, aEmpresa, aMesa});
    return q.next();
}

// The user has already seen the message when EAbort is thrown; the exception is there to stop the
// caller's save.
void TCadastroMesas::doValidaNumero(int aNumero, int aEmpresa, int aMesa) {
    if (!IsNumeroCadastrado(aNumero, aEmpresa, aMesa)) return;
    TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Número de mesa já cadastrado !"));
    throw EAbort();
}

// The range includes both ends, and numbers already taken are skipped without a message. With 1 to
// 3 requested and 2 present, tables 1 and 3 are created and the result is 2.
int TCadastroMesas::doInsereMultiplas(int aInicial, int aFinal, int aPraca, int aEmpresa, int aUsuario,
                                      TCampo* aCampo) {
    // Common exit of the three range checks: it marks the field, shows the text and returns -1, so
    // a refusal can be told from a valid range that created nothing (0). aCampo may be null.
    auto recusa = [&](TCampo campo, const QString& texto) {
        if (aCampo) *aCampo = campo;
        TDialog::Danger(QStringLiteral("ERRO"), texto);
        return -1;
    };
    if (aCampo) *aCampo = TCampo::Nenhum;
    if (aInicial <= 0) return recusa(TCampo::Inicial, QStringLiteral("Informe o Nº Inicial."));
    if (aFinal <= 0) return recusa(TCampo::Final, QStringLiteral("Informe o Nº Final."));
    if (aFinal < aInicial)
        return recusa(TCampo::Inicial, QStringLiteral("Nº Inicial deve ser \"menor\" que o Nº Final."));
    int inseridas = 0;
    QSqlDatabase db = MainDatabase();
    for (int numero = aInicial; numero <= aFinal; ++numero) {
        // The transaction lives for one number, so an error further on leaves the tables already
        // committed in place. The code, the check and the insert all use this db; on another
        // connection they would fall outside the transaction.
        TTransacao t(db);
        const int codigo = ProximoCodigo(QStringLiteral("mesa"), QStringLiteral("mes_001"), aEmpresa,
                                         QStringLiteral("emp_001"), QString(), db);
        // Under the table's lock, so two stations never create the same number.
        if (roda(QStringLiteral("SELECT 1 FROM mesa WHERE mes_003 = ? AND emp_001 = ?"), {numero, aEmpresa}, db).next())
            continue;
        roda(QStringLiteral("INSERT INTO mesa (mes_001, emp_001, mes_002, mes_003, sit_001, dat_001_1, praca, usu_001_1) "
                            "VALUES (?, ?, ?, ?, 4, ?, ?, ?)"),
             {codigo, aEmpresa, doDescricao(numero, true), numero, QDateTime::currentDateTime(), aPraca, aUsuario}, db);
        // Counted after the commit, so the total shown to the user covers stored tables. A number
        // found taken leaves the iteration before this point.
        t.Commit();
        ++inseridas;
    }
    if (inseridas == 0)
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Não foi possível inserir nenhuma MESA !"));
    else
        TDialog::Success(QStringLiteral("SUCESSO"), QStringLiteral("Foram inseridas %1 MESAS com sucesso !").arg(inseridas));
    return inseridas;
}

// Only tells whether the deletion may go ahead and explains a refusal; the deletion itself is left
// to the caller. aDescricao is used just for the message.
bool TCadastroMesas::doPodeExcluir(int aMesa, const QString& aDescricao, int aEmpresa) {
    QSqlQuery q = roda(QStringLiteral("SELECT ven_001 FROM venda WHERE sit_001 IN (8, 21) AND ven_025 = ? AND emp_001 = ?"),
                       {aMesa, aEmpresa});
    if (!q.next()) return true;
    TDialog::Danger(QStringLiteral("ALERTA"),
                    aDescricao + QStringLiteral(" está atualmente aberta na listagem de MESAS !") + QLatin1Char('\n') +
                        QStringLiteral("É necessário FINALIZAR ou CANCELAR a venda para poder excluir essa MESA."));
    return false;
}

// aInicio and aFim are table numbers (mes_003), not codes, and both ends are included. True means
// the update ran, not that a table was in the range.
bool TCadastroMesas::doOrganizaPraca(int aPraca, int aInicio, int aFim, int aEmpresa) {
    if (aInicio == 0 || aFim == 0) {
        TDialog::Warning(QStringLiteral("ALERTA"),
                         QStringLiteral("O valor de Início e Fim precisam ser maiores que zero \"0\" !"));
        return false;
    }
    roda(QStringLiteral("UPDATE mesa SET praca = ? WHERE mes_003 >= ? AND mes_003 <= ? AND emp_001 = ?"),
         {aPraca, aInicio, aFim, aEmpresa});
    return true;
}

void TCadastroMesas::doRenomeia(int aIdVenda, int aEmpresa, const QString& aNome) {
    roda(QStringLiteral("UPDATE venda SET ven_027 = ? WHERE ven_001 = ? AND emp_001 = ?"),
         {nulo(aNome.trimmed()), aIdVenda, aEmpresa});
}

void TCadastroMesas::doReserva(int aMesa, int aEmpresa, const QString& aNome, const QString& aTelefone,
                               const QDate& aData, const QTime& aHora) {
    roda(QStringLiteral("UPDATE mesa SET nome_reserva = ?, telefone_reserva = ?, data_reserva = ?, hora_reserva = ?, "
                        "sit_001 = 19 WHERE emp_001 = ? AND mes_001 = ?"),
         {nulo(aNome.trimmed()), nulo(aTelefone.trimmed()), QDate(aData.year(), aData.month(), aData.day()), aHora,
          aEmpresa, aMesa});
}

// NULL in the four columns together with status 4 undoes what doReserva wrote; both parts go in
// one statement, so the table is not left active with an old reservation on it.
void TCadastroMesas::doLimpaReserva(int aMesa, int aEmpresa) {
    roda(QStringLiteral("UPDATE mesa SET nome_reserva = NULL, telefone_reserva = NULL, data_reserva = NULL, "
                        "hora_reserva = NULL, sit_001 = 4 WHERE emp_001 = ? AND mes_001 = ?"),
         {aEmpresa, aMesa});
}

// ---- tab cards ----

QString TCadastroComandas::SQLPesquisa(const QString& aTermo) {
    // The placeholders in the text depend on the term, and ligaTermo repeats the same trim and
    // whole number test to bind exactly those. Change the two together. The id after numero
    // settles the order of cards with equal numbers, which keeps the pages consistent.
    const QString termo = aTermo.trimmed();
    if (termo.isEmpty()) return QStringLiteral("SELECT * FROM comanda ORDER BY numero, id");
    // A term that is not a whole number searches the codes alone.
    if (ehInteiro(termo, nullptr))
        return QStringLiteral("SELECT * FROM comanda WHERE (numero = :NUMERO OR codigo LIKE :CODIGO) ORDER BY numero, id");
    return QStringLiteral("SELECT * FROM comanda WHERE codigo LIKE :CODIGO ORDER BY numero, id");
}

namespace {
void ligaTermo(QSqlQuery& q, const QString& aTermo) {
    const QString termo = aTermo.trimmed();
    if (termo.isEmpty()) return;
    int numero = 0;
    if (ehInteiro(termo, &numero)) q.bindValue(QStringLiteral(":NUMERO"), numero);
    // The term is the code's text as typed: "%" and "_" in it match themselves.
    QString literal = termo;
    // The backslash is doubled first; done last, it would also double the ones just added before
    // "%" and "_". The term "5%" becomes "5\%", and with the outer wildcards "%5\%%", which finds
    // codes containing "5%".
    literal.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    q.bindValue(QStringLiteral(":CODIGO"), QStringLiteral("%") + literal + QStringLiteral("%"));
}
}  // namespace

// aInicio is a row offset, not a page number: with 50 per page the third page starts at 100. LIMIT
// can be appended because each form of the statement ends in its ORDER BY.
QList<TComandaCartao> TCadastroComandas::doPesquisa(const QString& aTermo, int aInicio, int aQuantidade) {
    QSqlQuery q(MainDatabase());
    if (!q.prepare(SQLPesquisa(aTermo) + QStringLiteral(" LIMIT :LIMITE OFFSET :INICIO"))) ErroSQL(q);
    ligaTermo(q, aTermo);
    q.bindValue(QStringLiteral(":LIMITE"), aQuantidade);
    q.bindValue(QStringLiteral(":INICIO"), aInicio);
    if (!q.exec()) ErroSQL(q);
    QList<TComandaCartao> r;
    while (q.next())
        r.append({q.value(QStringLiteral("id")).toInt(), q.value(QStringLiteral("numero")).toInt(),
                  q.value(QStringLiteral("codigo")).toString()});
    return r;
}

// Counts over the very statement doPesquisa pages through, so the total and the pages follow the
// same filter.
int TCadastroComandas::doConta(const QString& aTermo) {
    QSqlQuery q(MainDatabase());
    if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM (") + SQLPesquisa(aTermo) + QStringLiteral(") t"))) ErroSQL(q);
    ligaTermo(q, aTermo);
    if (!q.exec()) ErroSQL(q);
    return q.next() ? q.value(0).toInt() : 0;
}

// aComanda is left untouched when the id does not exist.
bool TCadastroComandas::doCarrega(int aId, TComandaCartao& aComanda) {
    QSqlQuery q = roda(QStringLiteral("select * from comanda where id = ?"), {aId});
    if (!q.next()) return false;
    aComanda = {q.value(QStringLiteral("id")).toInt(), q.value(QStringLiteral("numero")).toInt(),
                q.value(QStringLiteral("codigo")).toString()};
    return true;
}

// Blanks count as empty, and the number is looked at first, so with both fields blank its message
// is the one returned. Neither the number's format nor duplicates are examined.
QString TCadastroComandas::doValida(const QString& aNumero, const QString& aCodigo) {
    if (aNumero.trimmed().isEmpty()) return QStringLiteral("Informe o Número da Comanda !");
    if (aCodigo.trimmed().isEmpty()) return QStringLiteral("Informe o Código da Comand !");
    return {};
}

// Id 0 marks a card not stored yet. An update returns the id it was given without looking at how
// many rows changed.
int TCadastroComandas::doSalva(const TComandaCartao& c) {
    if (c.id == 0) {
        QSqlQuery q = roda(QStringLiteral("INSERT INTO comanda (numero, codigo) VALUES (?, ?) RETURNING id"),
                           {c.numero, c.codigo});
        return q.next() ? q.value(0).toInt() : 0;
    }
    roda(QStringLiteral("UPDATE comanda SET numero = ?, codigo = ? WHERE id = ?"), {c.numero, c.codigo, c.id});
    return c.id;
}

void TCadastroComandas::doExclui(int aId) { roda(QStringLiteral("DELETE FROM comanda WHERE id = ?"), {aId}); }

// The values follow the order of TBotoes: Novo, Editar, Excluir, Salvar, Cancelar. While editing,
// Salvar and Cancelar alone are enabled; without a record, Novo alone.
TCadastroComandas::TBotoes TCadastroComandas::doBotoes(TEstado aEstado) {
    switch (aEstado) {
    case TEstado::NavegandoComRegistro: return {true, true, true, false, false};
    case TEstado::Editando: return {false, false, false, true, true};
    case TEstado::Fechado:
    case TEstado::NavegandoSemRegistro:
    default: return {true, false, false, false, false};
    }
}

}  // namespace zunfo

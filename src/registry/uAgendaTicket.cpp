/*
 * Stores weekly time windows for three kinds of owner, and the extra tickets of a product, always
 * within one company. The TAgenda methods share one set of SQL templates: tabela picks the table
 * and column names for the kind, and daEmpresa adds the company condition to reads and deletes,
 * while Adiciona builds its own check into the insert. Table and column names are put into the
 * text from fixed constants, and user values are bound. Placeholders are positional, so each value
 * list must follow the order of the question marks in the finished SQL.
 */
#include "registry/uAgendaTicket.h"

#include "core/Exceptions.h"
#include "registry/uSqlRegistro.h"

namespace zunfo::registry {

namespace {

struct TTabelaAgenda {
    const char* Tabela;
    const char* Dono;
    // Product ids are numbered per company, so a product's windows are its company's;
    // coupons and promotions have ids of their own across companies, and their windows are
    // their owner's company's (DonoTabela: the owner's table, with id and id_empresa).
    bool PorEmpresa;
    // Null when PorEmpresa is true; read it only when that flag is false.
    const char* DonoTabela;
};

// Table and owner column of each kind, from this fixed list only.
TTabelaAgenda tabela(TDonoAgenda dono) {
    switch (dono) {
    case TDonoAgenda::Produto: return {"materiais_agenda", "id_produto", true, nullptr};
    case TDonoAgenda::Cupom: return {"cupom_agenda", "id_cupom", false, "cupom"};
    case TDonoAgenda::Promocao: break;
    }
    // Promocao breaks out of the switch to reach this line, which gives the function a return
    // value on every path.
    return {"promocao_agenda", "id_promocao", false, "promocao"};
}

// The company's own rows, with its value: by the table's company column, or by the owner's.
QString daEmpresa(const TTabelaAgenda& t, int empresa, QVariantList& valores) {
    // The value is appended last, so the caller must already have added the values of its earlier
    // placeholders and must put the returned text at the end of its WHERE clause.
    valores << empresa;
    if (t.PorEmpresa) return QStringLiteral(" AND id_empresa = ?");
    // For a coupon this becomes: AND EXISTS (SELECT 1 FROM cupom d WHERE d.id =
    // cupom_agenda.id_cupom AND d.id_empresa = ?). The column is qualified with the table's name,
    // so the outer statement must not give that table an alias.
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 d WHERE d.id = %2.%3 AND d.id_empresa = ?)")
        .arg(QLatin1String(t.DonoTabela), QLatin1String(t.Tabela), QLatin1String(t.Dono));
}

// The printer's name: the station's own row of that code first, else any station's.
const char* kNomeImpressora =
    "(SELECT i.nome FROM impressoras i WHERE i.codigo = t.codigo_impressora "
    "ORDER BY (i.computador = ?) DESC, i.id LIMIT 1)";

TTicket leTicket(const QSqlQuery& q) {
    TTicket t;
    t.Id = q.value(0).toInt();
    t.IdProduto = q.value(1).toInt();
    t.Produto = q.value(2).toString();
    t.Texto = q.value(3).toString();
    t.CodigoImpressora = q.value(4).toInt();
    t.Impressora = q.value(5).toString();
    return t;
}

}  // namespace

// The comparison is case-sensitive, so "produto" in lower case counts as a promotion.
TDonoAgenda DonoAgenda(const QString& fTipoCadastro) {
    if (fTipoCadastro == QLatin1String("PRODUTO")) return TDonoAgenda::Produto;
    if (fTipoCadastro == QLatin1String("CUPOM")) return TDonoAgenda::Cupom;
    return TDonoAgenda::Promocao;
}

// The position in this list is what Adiciona stores in dia_semana, so reordering or inserting
// entries would change the meaning of rows already saved.
const QStringList& TAgenda::DiasSemana() {
    static const QStringList d{QStringLiteral("SELECIONE"), QStringLiteral("DOMINGO"), QStringLiteral("SEGUNDA"),
                               QStringLiteral("TERÇA"),     QStringLiteral("QUARTA"),  QStringLiteral("QUINTA"),
                               QStringLiteral("SEXTA"),     QStringLiteral("SÁBADO")};
    return d;
}

int TAgenda::NumeroDia(const QString& extenso) {
    // indexOf gives -1 for an unknown text and 0 for "SELECIONE"; both become 0, while "TERÇA"
    // gives 3.
    const int i = DiasSemana().indexOf(extenso);
    return i > 0 ? i : 0;
}

std::optional<QString> TAgenda::Valida(const QString& extenso) {
    if (NumeroDia(extenso) == 0) return QStringLiteral("Informe um Dia da Semana !");
    return std::nullopt;
}

int TAgenda::Adiciona(TDonoAgenda dono, int empresa, int idDono, const QString& extenso, const QTime& inicio,
                      const QTime& fim) {
    // Checked before any SQL is built, so a refusal leaves the table untouched.
    if (const auto r = Valida(extenso)) throw Exception(*r);
    const TTabelaAgenda t = tabela(dono);
    // These five values match the first five placeholders for every kind of owner. The times are
    // sent as HH:mm, so seconds are dropped: 18:30:45 is stored as 18:30.
    QVariantList valores{idDono, NumeroDia(extenso), extenso, inicio.toString(QStringLiteral("HH:mm")),
                         fim.toString(QStringLiteral("HH:mm"))};
    if (t.PorEmpresa) valores << empresa;
    // Another company's coupon or promotion (a stale screen), or none, gets no window: refused
    // as the missing owner's key would be.
    if (!t.PorEmpresa) valores << idDono << empresa;
    // INSERT ... SELECT is used instead of VALUES so that a WHERE can hold the row back. A product
    // gets a sixth column, id_empresa, and no condition; a coupon or promotion gets no extra
    // column but the EXISTS test, which uses up the last two values. The casts give a type to
    // placeholders that stand in a select list.
    QSqlQuery q = ExecutaSql(QStringLiteral("INSERT INTO %1 (%2, dia_semana, dia_semana_extenso, hora_inicio, hora_fim%3) "
                                            "SELECT CAST(? AS integer), CAST(? AS integer), CAST(? AS text), CAST(? AS time), "
                                            "CAST(? AS time)%4 RETURNING id")
                                 .arg(QLatin1String(t.Tabela), QLatin1String(t.Dono),
                                      t.PorEmpresa ? QStringLiteral(", id_empresa") : QString(),
                                      t.PorEmpresa ? QStringLiteral(", CAST(? AS integer)")
                                                   : QStringLiteral(" WHERE EXISTS (SELECT 1 FROM %1 d WHERE d.id = ? "
                                                                    "AND d.id_empresa = ?)")
                                                         .arg(QLatin1String(t.DonoTabela))),
                             valores);
    // No returned id means that the EXISTS test held the row back. 23503 is PostgreSQL's code for
    // a foreign key violation, so callers can treat both cases alike.
    if (!q.next()) throw EDatabaseError(QStringLiteral("O cadastro não existe nesta empresa !"), QStringLiteral("23503"));
    return q.value(0).toInt();
}

QList<TJanelaAgenda> TAgenda::Lista(TDonoAgenda dono, int empresa, int idDono) {
    const TTabelaAgenda t = tabela(dono);
    // The owner's id goes first because its placeholder comes before the one in filtro.
    QVariantList valores{idDono};
    const QString filtro = daEmpresa(t, empresa, valores);
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT id, dia_semana, dia_semana_extenso, hora_inicio, hora_fim FROM %1 "
                                            "WHERE %2 = ?%3 ORDER BY dia_semana, hora_inicio, id")
                                 .arg(QLatin1String(t.Tabela), QLatin1String(t.Dono), filtro),
                             valores);
    return LeLinhas(q, [](const QSqlQuery& l) {
        TJanelaAgenda j;
        j.Id = l.value(0).toInt();
        j.DiaSemana = l.value(1).toInt();
        j.DiaSemanaExtenso = l.value(2).toString();
        j.HoraInicio = l.value(3).toTime();
        j.HoraFim = l.value(4).toTime();
        return j;
    });
}

// The id alone isn't enough to delete: a window belonging to another company matches no row, and
// the call ends without an error.
void TAgenda::Exclui(TDonoAgenda dono, int empresa, int idJanela) {
    const TTabelaAgenda t = tabela(dono);
    QVariantList valores{idJanela};
    const QString filtro = daEmpresa(t, empresa, valores);
    ExecutaSql(QStringLiteral("DELETE FROM %1 WHERE id = ?%2").arg(QLatin1String(t.Tabela), filtro), valores);
}

// Removes every window of one owner, whereas Exclui removes a single window by its own id. An
// owner without windows is not an error.
void TAgenda::Limpa(TDonoAgenda dono, int empresa, int idDono) {
    const TTabelaAgenda t = tabela(dono);
    QVariantList valores{idDono};
    const QString filtro = daEmpresa(t, empresa, valores);
    ExecutaSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?%3").arg(QLatin1String(t.Tabela), QLatin1String(t.Dono), filtro),
               valores);
}

// Unlike the list in TAbasProduto::Impressoras, repeated codes are not merged: a code registered
// twice for the station appears twice.
QList<TImpressoraTicket> TTicketProduto::ImpressorasEstacao(const QString& computador) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT codigo, COALESCE(nome, '') FROM impressoras WHERE computador = ? "
                                            "ORDER BY codigo, id"),
                             {computador});
    return LeLinhas(q, [](const QSqlQuery& l) { return TImpressoraTicket{l.value(0).toInt(), l.value(1).toString()}; });
}

// Code 0 is accepted; only negative codes mean that nothing was chosen.
std::optional<QString> TTicketProduto::Valida(int codigoImpressora) {
    if (codigoImpressora < 0) return QStringLiteral("Informe a Impressora do Ticket !");
    return std::nullopt;
}

int TTicketProduto::Grava(int empresa, int idProduto, const QString& texto, int codigoImpressora) {
    if (const auto r = Valida(codigoImpressora)) throw Exception(*r);
    QSqlQuery q = ExecutaSql(QStringLiteral("INSERT INTO materiais_ticket (id_produto, texto, codigo_impressora, id_empresa) "
                                            "VALUES (?, ?, ?, ?) RETURNING id"),
                             {idProduto, texto.trimmed().toUpper(), codigoImpressora, empresa});
    // A successful single-row INSERT with RETURNING yields exactly one row, so the result of
    // next() needs no test here.
    q.next();
    return q.value(0).toInt();
}

// The product name is selected as '' because the caller already knows the product; the column
// stays so that leTicket's positions hold. computador is bound first since the printer subquery
// sits in the select list, ahead of the WHERE. A ticket whose printer code no longer exists is
// still listed, with an empty printer name.
QList<TTicket> TTicketProduto::DoProduto(int empresa, int idProduto, const QString& computador) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT t.id, t.id_produto, '', COALESCE(t.texto, ''), t.codigo_impressora, "
                                            "COALESCE(%1, '') FROM materiais_ticket t WHERE t.id_produto = ? "
                                            "AND t.id_empresa = ? ORDER BY t.id")
                                 .arg(QLatin1String(kNomeImpressora)),
                             {computador, idProduto, empresa});
    return LeLinhas(q, leTicket);
}

// The company is checked on both the ticket and the product, because product ids repeat between
// companies and a join on the id alone would pair a ticket with another company's product. The
// EXISTS leaves out tickets whose printer code is not registered at any station, which DoProduto
// does list.
QList<TTicket> TTicketProduto::Todos(const QString& computador, int empresa) {
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT t.id, t.id_produto, m.mat_003, COALESCE(t.texto, ''), t.codigo_impressora, %1 "
                       "FROM materiais_ticket t "
                       "JOIN materiais m ON m.mat_001 = t.id_produto AND m.emp_001 = t.id_empresa AND m.emp_001 = ? "
                       "WHERE EXISTS (SELECT 1 FROM impressoras i WHERE i.codigo = t.codigo_impressora) "
                       "ORDER BY m.mat_003, t.id")
            .arg(QLatin1String(kNomeImpressora)),
        {computador, empresa});
    return LeLinhas(q, leTicket);
}

// An id from another company matches nothing and is left alone without an error.
void TTicketProduto::Exclui(int empresa, int idTicket) {
    ExecutaSql(QStringLiteral("DELETE FROM materiais_ticket WHERE id = ? AND id_empresa = ?"), {idTicket, empresa});
}

}  // namespace zunfo::registry

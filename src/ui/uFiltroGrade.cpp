/*
 * Evaluates a tree of groups and conditions against one row, puts the tree into words, and writes
 * it to JSON and reads it back. AvaliaFiltro and DescreveFiltro walk the tree by recursion and
 * skip children that IsVazio reports as empty, so an empty group neither decides a row nor shows
 * up in the text. Row values and column kinds come from callbacks that take a column name, so the
 * evaluation does not know where the row is stored. Two constant tables tie operators and links to
 * their JSON names and text keys. No state is kept between calls; the current date is a parameter.
 */
#include "ui/uFiltroGrade.h"

#include "core/uDataSet.h"
#include "ui/uTextosBiblioteca.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

namespace zunfo::ui {
namespace {

using Op = TOperadorFiltro;

// One operator's row in the table. The field valores is the number of operands, with -1 meaning a
// list of any length; the condition editor shows its input boxes and DescreveFiltro prints its
// operands by this number.
struct TInfoOperador {
    Op op;
    const char* nome;   // JSON
    const char* chave;  // library text
    int valores;
};

// A new operator needs a row here as well as in the enum, otherwise info() answers with the first
// row. The second column is what FiltroParaJson stores, so renaming an entry makes FiltroDeJson
// reject filters saved under the old name. Rows may be reordered apart from the first, which is
// the fallback.
constexpr TInfoOperador kOperadores[] = {
    {Op::Igual, "igual", "filtro.op.igual", 1},
    {Op::Diferente, "diferente", "filtro.op.diferente", 1},
    {Op::Menor, "menor", "filtro.op.menor", 1},
    {Op::MenorIgual, "menor_igual", "filtro.op.menor_igual", 1},
    {Op::Maior, "maior", "filtro.op.maior", 1},
    {Op::MaiorIgual, "maior_igual", "filtro.op.maior_igual", 1},
    {Op::Como, "como", "filtro.op.como", 1},
    {Op::NaoComo, "nao_como", "filtro.op.nao_como", 1},
    {Op::Entre, "entre", "filtro.op.entre", 2},
    {Op::NaoEntre, "nao_entre", "filtro.op.nao_entre", 2},
    {Op::Em, "em", "filtro.op.em", -1},
    {Op::NaoEm, "nao_em", "filtro.op.nao_em", -1},
    {Op::ComecaCom, "comeca_com", "filtro.op.comeca_com", 1},
    {Op::NaoComecaCom, "nao_comeca_com", "filtro.op.nao_comeca_com", 1},
    {Op::Contem, "contem", "filtro.op.contem", 1},
    {Op::NaoContem, "nao_contem", "filtro.op.nao_contem", 1},
    {Op::TerminaCom, "termina_com", "filtro.op.termina_com", 1},
    {Op::NaoTerminaCom, "nao_termina_com", "filtro.op.nao_termina_com", 1},
    {Op::Nulo, "nulo", "filtro.op.nulo", 0},
    {Op::NaoNulo, "nao_nulo", "filtro.op.nao_nulo", 0},
    {Op::Ontem, "ontem", "filtro.op.ontem", 0},
    {Op::Hoje, "hoje", "filtro.op.hoje", 0},
    {Op::Amanha, "amanha", "filtro.op.amanha", 0},
    {Op::Ultimos7Dias, "ultimos_7_dias", "filtro.op.ultimos_7_dias", 0},
    {Op::Ultimos14Dias, "ultimos_14_dias", "filtro.op.ultimos_14_dias", 0},
    {Op::Ultimos30Dias, "ultimos_30_dias", "filtro.op.ultimos_30_dias", 0},
    {Op::SemanaPassada, "semana_passada", "filtro.op.semana_passada", 0},
    {Op::UltimasDuasSemanas, "ultimas_duas_semanas", "filtro.op.ultimas_duas_semanas", 0},
    {Op::MesPassado, "mes_passado", "filtro.op.mes_passado", 0},
    {Op::AnoPassado, "ano_passado", "filtro.op.ano_passado", 0},
    {Op::Passado, "passado", "filtro.op.passado", 0},
    {Op::EstaSemana, "esta_semana", "filtro.op.esta_semana", 0},
    {Op::EsteMes, "este_mes", "filtro.op.este_mes", 0},
    {Op::EsteAno, "este_ano", "filtro.op.este_ano", 0},
    {Op::Proximos7Dias, "proximos_7_dias", "filtro.op.proximos_7_dias", 0},
    {Op::Proximos14Dias, "proximos_14_dias", "filtro.op.proximos_14_dias", 0},
    {Op::Proximos30Dias, "proximos_30_dias", "filtro.op.proximos_30_dias", 0},
    {Op::ProximaSemana, "proxima_semana", "filtro.op.proxima_semana", 0},
    {Op::ProximasDuasSemanas, "proximas_duas_semanas", "filtro.op.proximas_duas_semanas", 0},
    {Op::ProximoMes, "proximo_mes", "filtro.op.proximo_mes", 0},
    {Op::ProximoAno, "proximo_ano", "filtro.op.proximo_ano", 0},
    {Op::Futuro, "futuro", "filtro.op.futuro", 0},
};

const TInfoOperador& info(Op op) {
    for (const TInfoOperador& i : kOperadores)
        if (i.op == op) return i;
    // Reached only for an operator that has no row; the caller then gets the entry for Igual, so
    // the returned reference is valid in every case.
    return kOperadores[0];
}

struct TInfoLigacao {
    TLigacaoFiltro ligacao;
    const char* nome;
    const char* chave;
};
// Links have no fallback row: TextoLigacao answers an empty string for a link that is not listed,
// and FiltroDeJson refuses a group whose link name is not found here.
constexpr TInfoLigacao kLigacoes[] = {
    {TLigacaoFiltro::E, "e", "construtor_filtro.e"},
    {TLigacaoFiltro::Ou, "ou", "construtor_filtro.ou"},
    {TLigacaoFiltro::NaoE, "nao_e", "construtor_filtro.nao_e"},
    {TLigacaoFiltro::NaoOu, "nao_ou", "construtor_filtro.nao_ou"},
};

// An empty string counts as null, so Nulo finds both. A string of blanks does not count, because
// nothing is trimmed here.
bool nulo(const QVariant& v) { return TDataSet::IsNullValue(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); }

// Reduces a value to its calendar day for the period operators. Any type other than date, date and
// time, or string gives an invalid QDate, which avaliaCondicao turns into "does not pass".
QDate comoData(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // Only the first ten characters are parsed, so a time after the date is ignored:
        // "25/12/2030 10:30" is read as "25/12/2030". The day-first form is tried before the ISO
        // form; the separators differ, so one text cannot fit both.
        QDate d = QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) d = QDate::fromString(s.left(10), Qt::ISODate);
        return d;
    }
    return {};
}

// <0, 0, >0; texts without regard to case, numbers and dates by value.
int compara(const QVariant& a, const QVariant& b, TTipoValorFiltro tipo) {
    switch (tipo) {
    case TTipoValorFiltro::Numero:
    case TTipoValorFiltro::Logico: {
        bool okA = false, okB = false;
        const double da = TDataSet::ToFloat(a, &okA);
        double db = TDataSet::ToFloat(b, &okB);
        // Numbers are compared only when both sides convert. Otherwise the switch is left and the
        // two values are compared as texts, so an unreadable operand still gives a definite order.
        if (okA && okB) return da < db ? -1 : (da > db ? 1 : 0);
        break;
    }
    case TTipoValorFiltro::Data: {
        // A plain date is taken as its midnight, which puts QDate and QDateTime on one scale. The
        // time of day therefore counts: 10:30 on a day is greater than that day given as a QDate.
        const QDateTime da = a.typeId() == QMetaType::QDate ? a.toDate().startOfDay() : a.toDateTime();
        QDateTime db = b.typeId() == QMetaType::QDate ? b.toDate().startOfDay() : b.toDateTime();
        // A second attempt for operands that toDateTime cannot read, such as a string in the
        // dd/MM/yyyy form, which comoData understands.
        if (!db.isValid()) db = comoData(b).startOfDay();
        if (da.isValid() && db.isValid()) return da < db ? -1 : (da > db ? 1 : 0);
        break;
    }
    case TTipoValorFiltro::Texto:
        break;
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// Qt numbers Monday as 1 and Sunday as 7, so the remainder by 7 is the count of days since Sunday.
// Wednesday gives 3 and goes back three days; Sunday gives 0 and stays where it is.
QDate inicioSemana(const QDate& d) { return d.addDays(-(d.dayOfWeek() % 7)); }  // Sunday

// Tells whether day d lies in the period that op names, seen from hoje. Both ends of a range are
// included. With hoje on Wednesday the 15th, semana is the 12th, so SemanaPassada covers the 5th
// to the 11th, EstaSemana the 12th to the 18th and ProximaSemana the 19th to the 25th.
bool periodo(Op op, const QDate& d, const QDate& hoje) {
    const auto entre = [&](const QDate& de, const QDate& ate) { return d >= de && d <= ate; };
    const QDate semana = inicioSemana(hoje);
    // Month ranges are counted from the first day because addMonths shortens a day that the target
    // month lacks; starting from the 1st, that cannot happen. The last day of a month is then
    // found as the day before the next month's first.
    const QDate mes(hoje.year(), hoje.month(), 1);
    switch (op) {
    case Op::Ontem: return d == hoje.addDays(-1);
    case Op::Hoje: return d == hoje;
    case Op::Amanha: return d == hoje.addDays(1);
    // The current day is one of the seven, hence 6 days back and not 7. The 14 and 30 day ranges,
    // backward and forward, count the same way.
    case Op::Ultimos7Dias: return entre(hoje.addDays(-6), hoje);
    case Op::Ultimos14Dias: return entre(hoje.addDays(-13), hoje);
    case Op::Ultimos30Dias: return entre(hoje.addDays(-29), hoje);
    case Op::SemanaPassada: return entre(semana.addDays(-7), semana.addDays(-1));
    case Op::UltimasDuasSemanas: return entre(semana.addDays(-14), semana.addDays(-1));
    case Op::MesPassado: return entre(mes.addMonths(-1), mes.addDays(-1));
    case Op::AnoPassado: return d.year() == hoje.year() - 1;
    case Op::Passado: return d < hoje;
    case Op::EstaSemana: return entre(semana, semana.addDays(6));
    case Op::EsteMes: return d.year() == hoje.year() && d.month() == hoje.month();
    case Op::EsteAno: return d.year() == hoje.year();
    case Op::Proximos7Dias: return entre(hoje, hoje.addDays(6));
    case Op::Proximos14Dias: return entre(hoje, hoje.addDays(13));
    case Op::Proximos30Dias: return entre(hoje, hoje.addDays(29));
    case Op::ProximaSemana: return entre(semana.addDays(7), semana.addDays(13));
    case Op::ProximasDuasSemanas: return entre(semana.addDays(7), semana.addDays(20));
    case Op::ProximoMes: return entre(mes.addMonths(1), mes.addMonths(2).addDays(-1));
    case Op::ProximoAno: return d.year() == hoje.year() + 1;
    case Op::Futuro: return d > hoje;
    default: return false;
    }
}

// Decides one condition for one row value. Operators come in pairs of plain and negated form, and
// a null row value fails the plain comparison but passes the negated one: a null is not Igual to
// 5, and it is Diferente from 5. Whatever is not listed in the switch goes to the period test.
bool avaliaCondicao(const TNoFiltro& c, const QVariant& v, TTipoValorFiltro tipo, const QDate& hoje) {
    // QList::value gives an invalid QVariant when the index is out of range, so a condition with
    // too few operands is still evaluated without reading past the list.
    const QVariant a = c.Valores.value(0);
    const QVariant b = c.Valores.value(1);
    const QString texto = nulo(v) ? QString() : v.toString();
    const QString alvo = a.toString();
    switch (c.Operador) {
    case Op::Nulo: return nulo(v);
    case Op::NaoNulo: return !nulo(v);
    case Op::Igual: return !nulo(v) && compara(v, a, tipo) == 0;
    case Op::Diferente: return nulo(v) || compara(v, a, tipo) != 0;
    case Op::Menor: return !nulo(v) && compara(v, a, tipo) < 0;
    case Op::MenorIgual: return !nulo(v) && compara(v, a, tipo) <= 0;
    case Op::Maior: return !nulo(v) && compara(v, a, tipo) > 0;
    case Op::MaiorIgual: return !nulo(v) && compara(v, a, tipo) >= 0;
    case Op::Entre: return !nulo(v) && compara(v, a, tipo) >= 0 && compara(v, b, tipo) <= 0;
    case Op::NaoEntre: return nulo(v) || compara(v, a, tipo) < 0 || compara(v, b, tipo) > 0;
    case Op::Em:
    case Op::NaoEm: {
        bool achou = false;
        // A null entry in the list matches null row values, and other entries match only values
        // that are not null. With the entries 1 and null, the row values 1 and null are found and
        // 2 is not. An empty list finds nothing, so Em rejects the row and NaoEm lets it pass.
        for (const QVariant& x : c.Valores) achou = achou || (nulo(x) ? nulo(v) : (!nulo(v) && compara(v, x, tipo) == 0));
        return c.Operador == Op::Em ? achou : !achou;
    }
    case Op::Como: return !nulo(v) && CombinaComo(texto, alvo);
    case Op::NaoComo: return nulo(v) || !CombinaComo(texto, alvo);
    case Op::ComecaCom: return texto.startsWith(alvo, Qt::CaseInsensitive);
    case Op::NaoComecaCom: return !texto.startsWith(alvo, Qt::CaseInsensitive);
    case Op::Contem: return texto.contains(alvo, Qt::CaseInsensitive);
    case Op::NaoContem: return !texto.contains(alvo, Qt::CaseInsensitive);
    case Op::TerminaCom: return texto.endsWith(alvo, Qt::CaseInsensitive);
    case Op::NaoTerminaCom: return !texto.endsWith(alvo, Qt::CaseInsensitive);
    default: {
        // Period operators ignore the column kind and work on whatever comoData can read, so a
        // date held as text can match as well.
        const QDate d = comoData(v);
        return d.isValid() && periodo(c.Operador, d, hoje);
    }
    }
}

}  // namespace

TNoFiltro TNoFiltro::Condicao(const QString& campo, TOperadorFiltro op, const QVariantList& valores) {
    TNoFiltro n;
    n.Campo = campo;
    n.Operador = op;
    n.Valores = valores;
    return n;
}

TNoFiltro TNoFiltro::NovoGrupo(TLigacaoFiltro ligacao) {
    TNoFiltro n;
    n.Grupo = true;
    n.Ligacao = ligacao;
    return n;
}

// Searches the subtree for a condition and stops at the first one. A condition is never empty,
// even when its column name or operands are missing.
bool TNoFiltro::IsVazio() const {
    if (!Grupo) return false;
    for (const TNoFiltro& f : Filhos)
        if (!f.IsVazio()) return false;
    return true;
}

int QuantidadeValores(TOperadorFiltro op) { return info(op).valores; }
const char* ChaveOperador(TOperadorFiltro op) { return info(op).chave; }
QString TextoOperador(TOperadorFiltro op) { return TextoBiblioteca(info(op).chave); }

QString TextoLigacao(TLigacaoFiltro ligacao) {
    for (const TInfoLigacao& l : kLigacoes)
        if (l.ligacao == ligacao) return TextoBiblioteca(l.chave);
    return QString();
}

QList<TOperadorFiltro> OperadoresDoTipo(TTipoValorFiltro tipo) {
    // The common operators come first and the kind's own are appended. Logico returns its own
    // short list, since order and ranges say little about two values; Numero takes the common list
    // as it is.
    QList<Op> comuns = {Op::Igual, Op::Diferente, Op::Menor, Op::MenorIgual, Op::Maior, Op::MaiorIgual,
                        Op::Entre, Op::NaoEntre, Op::Em, Op::NaoEm, Op::Nulo, Op::NaoNulo};
    switch (tipo) {
    case TTipoValorFiltro::Texto:
        return comuns + QList<Op>{Op::Como, Op::NaoComo, Op::ComecaCom, Op::NaoComecaCom, Op::Contem, Op::NaoContem,
                                  Op::TerminaCom, Op::NaoTerminaCom};
    case TTipoValorFiltro::Data:
        return comuns + QList<Op>{Op::Ontem, Op::Hoje, Op::Amanha, Op::Ultimos7Dias, Op::Ultimos14Dias,
                                  Op::Ultimos30Dias, Op::SemanaPassada, Op::UltimasDuasSemanas, Op::MesPassado,
                                  Op::AnoPassado, Op::Passado, Op::EstaSemana, Op::EsteMes, Op::EsteAno,
                                  Op::Proximos7Dias, Op::Proximos14Dias, Op::Proximos30Dias, Op::ProximaSemana,
                                  Op::ProximasDuasSemanas, Op::ProximoMes, Op::ProximoAno, Op::Futuro};
    case TTipoValorFiltro::Logico:
        return {Op::Igual, Op::Diferente, Op::Nulo, Op::NaoNulo};
    case TTipoValorFiltro::Numero:
        break;
    }
    return comuns;
}

// Computes a group by folding its children's results and negating at the end. For NaoOu with the
// results false and true, resultado starts as false, becomes true, and the row is rejected. The
// column name goes to both callbacks for each condition reached.
bool AvaliaFiltro(const TNoFiltro& filtro, const TValorLinha& valor, const TTipoCampo& tipo, const QDate& hoje) {
    if (!filtro.Grupo) return avaliaCondicao(filtro, valor(filtro.Campo), tipo(filtro.Campo), hoje);
    const bool ou = filtro.Ligacao == TLigacaoFiltro::Ou || filtro.Ligacao == TLigacaoFiltro::NaoOu;
    const bool nega = filtro.Ligacao == TLigacaoFiltro::NaoE || filtro.Ligacao == TLigacaoFiltro::NaoOu;
    // The starting value must be neutral for the link: true for "and", false for "or". The other
    // choice would fix the result before the first child is looked at.
    bool resultado = !ou;
    bool algum = false;
    for (const TNoFiltro& f : filtro.Filhos) {
        if (f.IsVazio()) continue;
        algum = true;
        const bool r = AvaliaFiltro(f, valor, tipo, hoje);
        resultado = ou ? (resultado || r) : (resultado && r);
    }
    // Must come before the negation: a NaoE group with no counted child still holds true here, and
    // negating that would reject every row.
    if (!algum) return true;
    return nega ? !resultado : resultado;
}

// Builds the text from the leaves upward. With E at the root, a condition A and an Ou group of B
// and C, the children give "(A)" and "((B) ou (C))", and the root gives "((A) e ((B) ou (C)))",
// with the linking words taken from the library texts. A tree without conditions gives an empty
// string.
QString DescreveFiltro(const TNoFiltro& filtro, const std::function<QString(const QString&)>& rotulo,
                       const std::function<QString(const QString&, const QVariant&)>& texto) {
    if (!filtro.Grupo) {
        QString s = rotulo(filtro.Campo) + QLatin1Char(' ') + TextoOperador(filtro.Operador);
        const int n = QuantidadeValores(filtro.Operador);
        const auto valor = [&](const QVariant& v) {
            return QStringLiteral("'%1'").arg(texto(filtro.Campo, v));
        };
        if (n == 1) {
            s += QLatin1Char(' ') + valor(filtro.Valores.value(0));
        } else if (n == 2) {
            s += QLatin1Char(' ') + valor(filtro.Valores.value(0)) + QLatin1Char(' ') +
                 TextoBiblioteca("filtro.e_minusculo") + QLatin1Char(' ') + valor(filtro.Valores.value(1));
        } else if (n < 0) {
            QStringList l;
            for (const QVariant& v : filtro.Valores) l << valor(v);
            s += QStringLiteral(" (") + l.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        return s;
    }
    QStringList partes;
    for (const TNoFiltro& f : filtro.Filhos) {
        if (f.IsVazio()) continue;
        const QString d = DescreveFiltro(f, rotulo, texto);
        partes << ((f.Grupo && f.Filhos.size() > 1) ? d : QLatin1Char('(') + d + QLatin1Char(')'));
    }
    if (partes.isEmpty()) return QString();
    const bool ou = filtro.Ligacao == TLigacaoFiltro::Ou || filtro.Ligacao == TLigacaoFiltro::NaoOu;
    const QString liga = QLatin1Char(' ') + TextoBiblioteca(ou ? "filtro.ou_minusculo" : "filtro.e_minusculo") + QLatin1Char(' ');
    QString s = partes.join(liga);
    if (partes.size() > 1) s = QLatin1Char('(') + s + QLatin1Char(')');
    // The group's text uses the plain "and" or "or" word; the two negated links differ only by the
    // word put in front of the whole.
    if (filtro.Ligacao == TLigacaoFiltro::NaoE || filtro.Ligacao == TLigacaoFiltro::NaoOu)
        s = TextoBiblioteca("filtro.nao") + QLatin1Char(' ') + s;
    return s;
}

namespace {

// Wraps a value in an object whose single key names its type, because a bare JSON string could not
// tell a date from a text. The number 5 becomes {"numero": 5} and is read back as a double,
// whatever numeric type it had. Types without a branch are stored as their text.
QJsonValue valorJson(const QVariant& v) {
    QJsonObject o;
    if (TDataSet::IsNullValue(v)) {
        o[QStringLiteral("nulo")] = true;
    } else if (v.typeId() == QMetaType::QDate) {
        o[QStringLiteral("data")] = v.toDate().toString(Qt::ISODate);
    } else if (v.typeId() == QMetaType::QDateTime) {
        o[QStringLiteral("datahora")] = v.toDateTime().toString(Qt::ISODateWithMs);
    } else if (v.typeId() == QMetaType::Bool) {
        o[QStringLiteral("logico")] = v.toBool();
    } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
               v.typeId() == QMetaType::Float) {
        o[QStringLiteral("numero")] = v.toDouble();
    } else {
        o[QStringLiteral("texto")] = v.toString();
    }
    return o;
}

// The inverse of valorJson. The key "nulo" has no branch: it ends at the last line and gives an
// invalid QVariant, as does an entry that is not an object.
QVariant valorDeJson(const QJsonValue& j) {
    const QJsonObject o = j.toObject();
    if (o.contains(QStringLiteral("data"))) return QDate::fromString(o.value(QStringLiteral("data")).toString(), Qt::ISODate);
    if (o.contains(QStringLiteral("datahora")))
        return QDateTime::fromString(o.value(QStringLiteral("datahora")).toString(), Qt::ISODateWithMs);
    if (o.contains(QStringLiteral("logico"))) return o.value(QStringLiteral("logico")).toBool();
    if (o.contains(QStringLiteral("numero"))) return o.value(QStringLiteral("numero")).toDouble();
    if (o.contains(QStringLiteral("texto"))) return o.value(QStringLiteral("texto")).toString();
    return {};
}

}  // namespace

// Empty groups are written too, with an empty "itens" array, so the tree keeps its shape when it
// is loaded again.
QJsonObject FiltroParaJson(const TNoFiltro& filtro) {
    QJsonObject o;
    if (filtro.Grupo) {
        for (const TInfoLigacao& l : kLigacoes)
            if (l.ligacao == filtro.Ligacao) o[QStringLiteral("grupo")] = QString::fromLatin1(l.nome);
        QJsonArray filhos;
        for (const TNoFiltro& f : filtro.Filhos) filhos.append(FiltroParaJson(f));
        o[QStringLiteral("itens")] = filhos;
        return o;
    }
    o[QStringLiteral("campo")] = filtro.Campo;
    o[QStringLiteral("operador")] = QString::fromLatin1(info(filtro.Operador).nome);
    QJsonArray valores;
    for (const QVariant& v : filtro.Valores) valores.append(valorJson(v));
    o[QStringLiteral("valores")] = valores;
    return o;
}

std::optional<TNoFiltro> FiltroDeJson(const QJsonObject& json) {
    // The presence of "grupo" alone decides how the object is read; a "campo" beside it is
    // ignored.
    if (json.contains(QStringLiteral("grupo"))) {
        const QString nome = json.value(QStringLiteral("grupo")).toString();
        std::optional<TLigacaoFiltro> ligacao;
        for (const TInfoLigacao& l : kLigacoes)
            if (nome == QLatin1String(l.nome)) ligacao = l.ligacao;
        if (!ligacao || !json.value(QStringLiteral("itens")).isArray()) return std::nullopt;
        TNoFiltro g = TNoFiltro::NovoGrupo(*ligacao);
        for (const QJsonValue& v : json.value(QStringLiteral("itens")).toArray()) {
            std::optional<TNoFiltro> f = FiltroDeJson(v.toObject());
            // One unreadable child rejects the whole tree. Dropping just that child would load a
            // filter that lets other rows through than the saved one. A child that is not an
            // object arrives as an empty one and fails on its missing column name.
            if (!f) return std::nullopt;
            g.Filhos.append(*f);
        }
        return g;
    }
    const QString campo = json.value(QStringLiteral("campo")).toString();
    const QString nome = json.value(QStringLiteral("operador")).toString();
    if (campo.isEmpty()) return std::nullopt;
    for (const TInfoOperador& i : kOperadores) {
        if (nome != QLatin1String(i.nome)) continue;
        QVariantList valores;
        for (const QJsonValue& v : json.value(QStringLiteral("valores")).toArray()) valores.append(valorDeJson(v));
        return TNoFiltro::Condicao(campo, i.op, valores);
    }
    return std::nullopt;
}

// Translates the pattern into an anchored regular expression: "A%_1" becomes "^A.*.1$". Because of
// the anchors the whole text has to fit, so "ana" matches "ANA" but not "MARIANA", while "%ana"
// matches both.
bool CombinaComo(const QString& texto, const QString& padrao) {
    QString re = QStringLiteral("^");
    for (QChar c : padrao) {
        if (c == QLatin1Char('%')) re += QStringLiteral(".*");
        else if (c == QLatin1Char('_')) re += QLatin1Char('.');
        else re += QRegularExpression::escape(QString(c));
    }
    re += QLatin1Char('$');
    // DotMatchesEverythingOption lets both wildcards cover line breaks; without it a text of
    // several lines would fail on "%".
    return QRegularExpression(re, QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption)
        .match(texto)
        .hasMatch();
}

}  // namespace zunfo::ui

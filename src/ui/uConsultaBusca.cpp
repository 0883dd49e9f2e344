/*
 * Builds and runs the lookup's statement on the query object it shares with the caller. Monta
 * writes the opening listing and remembers the select and the position of the limit line. Pesquisa
 * then relies on both, so Monta has to run first; TipoDoCampo chooses the comparison from the
 * field types of the open query.
 */
#include "ui/uConsultaBusca.h"

#include "core/uCondicaoSQL.h"
#include "core/uFuncoesDB.h"
#include "ui/uFormatoCampo.h"
#include "ui/uQueryTela.h"

namespace zunfo::ui {

void TConsultaBusca::Monta(const QString& sql, const QString& filtro) {
    // the caller's select is one line, whatever breaks it has
    QString select = sql;
    select.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // a select with its own WHERE gets the condition joined with "and", never a second WHERE
    const QString condicao = filtro.isEmpty() ? QStringLiteral("true") : filtro;
    QStringList linhas{select, PossuiWhere(select) ? QStringLiteral("and (") + condicao + QLatin1Char(')')
                                                   : QStringLiteral("where ") + condicao};
    m_select = select;
    m_iWhere = static_cast<int>(linhas.size());
    linhas << QStringLiteral(" limit %1 ").arg(m_limite);
    m_query.SetLinhas(linhas);
    m_query.Open();
}

TConsultaBusca::TTipo TConsultaBusca::TipoDoCampo(const QString& campo) const {
    const int i = m_query.IndiceCampo(campo);
    // A name the query doesn't have falls into the plain equality case.
    if (i < 0) return TTipo::Outro;
    const TFieldType tipo = m_query.FieldDefs()[i].DataType;
    if (IsCampoNumerico(tipo)) return TTipo::Numero;
    return tipo == TFieldType::ftString ? TTipo::Texto : TTipo::Outro;
}

bool TConsultaBusca::Pesquisa(const QString& campo, const QString& texto) {
    const QString coluna = IdentificadorSQL(campo);
    const QString p = QStringLiteral(":") + QLatin1String(kParametro);
    QString condicao;
    QVariant valor;
    switch (TipoDoCampo(campo)) {
    case TTipo::Numero: {
        double d = 0;
        if (!LeNumeroDigitado(texto, d)) return false;
        condicao = QStringLiteral(" and ") + coluna + QStringLiteral("=") + p;
        valor = d;
        break;
    }
    case TTipo::Texto:
        condicao = QStringLiteral(" and upper(") + coluna + QStringLiteral(") like upper(") + p + QStringLiteral(") ");
        valor = QLatin1Char('%') + texto + QLatin1Char('%');
        break;
    case TTipo::Outro:
        condicao = QStringLiteral(" and ") + coluna + QStringLiteral("=") + p;
        valor = texto;
        break;
    }
    // Searching a text column for "ana" over "select id, nome from cliente" without a condition
    // gives "select * from (select id, nome from cliente", "where true" and ") zunfo_busca where
    // true and upper(...) like upper(:zunfo_busca) ", with %ana% bound.
    QStringList linhas = m_query.Linhas();
    // the caller's select (and its condition) as a subquery: its output names are the columns
    linhas[0] = QStringLiteral("select * from (") + m_select;
    condicao = QStringLiteral(") zunfo_busca where true") + condicao;
    if (linhas.size() == m_iWhere)
        linhas << condicao;
    else
        linhas[m_iWhere] = condicao;
    m_query.SetLinhas(linhas);
    m_query.SetParam(QLatin1String(kParametro), valor);
    m_query.Open();
    return true;
}

}  // namespace zunfo::ui

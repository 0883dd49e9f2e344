/*
 * Hands the rows of a TQueryTela to a view in blocks, and sorts and filters them in a proxy on
 * top. SetQuery ties the model to the query; a data change ends in recarrega, which recomputes the
 * field indices, clears the check marks and exposes the first 50 rows, and CarregaAte exposes
 * more. Cell values are read from the query's own rows, so the model keeps just the marks and the
 * count of rows handed out. The proxy can judge only exposed rows, so filtering and sorting load
 * everything first.
 */
#include "ui/uModeloGrade.h"

#include "core/uClock.h"
#include "ui/uFormatoCampo.h"
#include "ui/uQueryTela.h"

namespace zunfo::ui {

TModeloGrade::TModeloGrade(QObject* parent) : QAbstractTableModel(parent) {}

// The old query's connections go first, or its later changes would still reset this model. A null
// query is allowed and leaves no rows.
void TModeloGrade::SetQuery(TQueryTela* query) {
    if (m_query) disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    if (m_query) {
        connect(m_query, &TQueryTela::DadosAlterados, this, &TModeloGrade::recarrega);
        // A posted edit changes the values of its row only.
        connect(m_query, &TQueryTela::EstadoAlterado, this, [this] {
            // States inside an edit are skipped; the row is repainted once the query has left edit
            // mode. RecNo counts from 1, so record 1 is row 0. A row past m_carregadas is unknown
            // to the view and must not be signalled.
            if (!m_query || m_query->IsEditando()) return;
            const int linha = m_query->RecNo() - 1;
            if (linha >= 0 && linha < m_carregadas) Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
        });
    }
    recarrega();
}

void TModeloGrade::ColunasAlteradas() {
    QVector<int> indices;
    // The field indices stand for the layout: while their number and order stay the same, rows and
    // marks can be kept. A difference needs a full reset, because data() reads cells through
    // m_indices.
    for (const TColunaGrade& c : m_colunas) indices.append(c.Marcar || !m_query ? -1 : m_query->IndiceCampo(c.Campo));
    if (indices != m_indices) {
        recarrega();
        return;
    }
    // same columns: captions, formats and images only
    if (m_colunas.isEmpty()) return;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, static_cast<int>(m_colunas.size()) - 1);
    if (m_carregadas > 0) Q_EMIT dataChanged(index(0, 0), index(m_carregadas - 1, static_cast<int>(m_colunas.size()) - 1));
}

void TModeloGrade::recarrega() {
    beginResetModel();
    m_indices.clear();
    for (const TColunaGrade& c : m_colunas)
        m_indices.append(c.Marcar || !m_query ? -1 : m_query->IndiceCampo(c.Campo));
    const int total = TotalLinhas();
    // Marks cover the query's whole row count, so a row can be marked before the view has it. They
    // go by row position and cannot outlive a reload. With 120 rows, 120 marks are made and 50
    // rows exposed.
    m_marcas = QVector<bool>(total, false);
    m_carregadas = qMin(total, kBloco);
    endResetModel();
}

int TModeloGrade::TotalLinhas() const { return m_query && m_query->Active() ? m_query->RecordCount() : 0; }

void TModeloGrade::CarregaAte(int linha) {
    const int total = TotalLinhas();
    // Turns the last wanted row into a count: with 120 rows and 50 exposed, linha 99 gives 100 and
    // inserts rows 50 to 99, while -1 gives 120. Without a query the total is 0, so the return
    // below comes before m_query is used.
    const int alvo = linha < 0 ? total : qMin(total, linha + 1);
    if (alvo <= m_carregadas) return;
    // The query must hold the rows before endInsertRows announces them, because the proxy reads
    // their values at once to filter and sort.
    m_query->CarregaAte(alvo - 1);
    beginInsertRows({}, m_carregadas, alvo - 1);
    m_carregadas = alvo;
    endInsertRows();
}

int TModeloGrade::ColunaDoCampo(const QString& campo) const {
    for (int i = 0; i < m_colunas.size(); ++i)
        if (!m_colunas[i].Marcar && m_colunas[i].Campo.compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TModeloGrade::ColunaMarcar() const {
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].Marcar) return i;
    return -1;
}

int TModeloGrade::indiceCampo(int coluna) const { return coluna >= 0 && coluna < m_indices.size() ? m_indices[coluna] : -1; }

QVariant TModeloGrade::ValorCampo(int linha, const QString& campo) const {
    if (!m_query || !m_query->Active()) return {};
    // The field is looked up in the query, not in the columns, so a filter can use a field that no
    // column shows.
    const int i = m_query->IndiceCampo(campo);
    const QList<TRecord>& rows = m_query->Rows();
    if (i < 0 || linha < 0 || linha >= rows.size()) return {};
    return rows[linha].value(i);
}

TTipoValorFiltro TModeloGrade::TipoCampo(const QString& campo) const {
    const int i = m_query ? m_query->IndiceCampo(campo) : -1;
    if (i < 0) return TTipoValorFiltro::Texto;
    const TFieldType tipo = m_query->FieldDefs()[i].DataType;
    if (IsCampoNumerico(tipo)) return TTipoValorFiltro::Numero;
    if (tipo == TFieldType::ftDate || tipo == TFieldType::ftDateTime || tipo == TFieldType::ftTime)
        return TTipoValorFiltro::Data;
    return tipo == TFieldType::ftBoolean ? TTipoValorFiltro::Logico : TTipoValorFiltro::Texto;
}

QString TModeloGrade::TextoValor(int coluna, const QVariant& valor) const {
    if (coluna < 0 || coluna >= m_colunas.size()) return valor.toString();
    const TColunaGrade& c = m_colunas[coluna];
    // An image entry wins over the formats. Values are compared as text, so an entry for the
    // number 1 also matches the string "1"; a null matches no entry.
    for (const TItemImagem& item : c.Imagens)
        if (!TDataSet::IsNullValue(valor) && item.Valor.toString() == valor.toString()) return item.Descricao;
    const int i = indiceCampo(coluna);
    const TFieldType tipo = i >= 0 ? m_query->FieldDefs()[i].DataType : TFieldType::ftString;
    QString formato = c.Formato;
    if (formato.isEmpty() && m_query) formato = m_query->FormatoExibicao(c.Campo);
    return FormataValorCampo(valor, tipo, formato);
}

QString TModeloGrade::TextoCelula(int linha, int coluna) const {
    const int i = indiceCampo(coluna);
    if (i < 0 || !m_query || linha < 0 || linha >= m_query->Rows().size()) return QString();
    return TextoValor(coluna, m_query->Rows()[linha].value(i));
}

void TModeloGrade::SetMarcado(int linha, bool marcado) {
    if (linha < 0 || linha >= m_marcas.size() || m_marcas[linha] == marcado) return;
    m_marcas[linha] = marcado;
    const int c = ColunaMarcar();
    // A row not yet exposed gets its mark without a signal; the view reads it when the row
    // arrives.
    if (c >= 0 && linha < m_carregadas) Q_EMIT dataChanged(index(linha, c), index(linha, c), {Qt::CheckStateRole});
}

void TModeloGrade::MarcaTodos(bool marcado) {
    // Marks every row of the query, including rows not yet exposed and rows the proxy's filter
    // hides.
    m_marcas.fill(marcado);
    const int c = ColunaMarcar();
    if (c >= 0 && m_carregadas > 0) Q_EMIT dataChanged(index(0, c), index(m_carregadas - 1, c), {Qt::CheckStateRole});
}

int TModeloGrade::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_carregadas; }
int TModeloGrade::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_colunas.size());
}

QVariant TModeloGrade::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_query || index.row() >= m_carregadas || index.column() >= m_colunas.size()) return {};
    const TColunaGrade& c = m_colunas[index.column()];
    const int linha = index.row();
    if (c.Marcar) {
        if (role == Qt::CheckStateRole) return Marcado(linha) ? Qt::Checked : Qt::Unchecked;
        if (role == RawRole) return Marcado(linha);
        return {};
    }
    const int i = indiceCampo(index.column());
    if (i < 0 || linha >= m_query->Rows().size()) return {};
    const QVariant& v = m_query->Rows()[linha].at(i);
    const TFieldType tipo = m_query->FieldDefs()[i].DataType;
    // A boolean field without images is drawn as a check box, with no text and with null shown as
    // unchecked.
    const bool logico = tipo == TFieldType::ftBoolean && c.Imagens.isEmpty();
    switch (role) {
    case Qt::DisplayRole:
        return logico ? QVariant() : QVariant(TextoValor(index.column(), v));
    case Qt::ToolTipRole:
        return logico ? QVariant() : QVariant(TextoValor(index.column(), v));
    case Qt::CheckStateRole:
        if (logico) return TDataSet::IsNullValue(v) ? Qt::Unchecked : (v.toBool() ? Qt::Checked : Qt::Unchecked);
        return {};
    case RawRole:
        return v;
    case Qt::TextAlignmentRole: {
        const TTipoValorFiltro t = TipoCampo(c.Campo);
        if (t == TTipoValorFiltro::Numero && c.Imagens.isEmpty()) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        // The cell's colour goes before the row's; an invalid colour passes on to the next, and an
        // empty result leaves the view's own colours.
        if (CorCelula) {
            const QColor cor = CorCelula(linha, index.column());
            if (cor.isValid()) return cor;
        }
        if (CorLinha) {
            const QColor cor = CorLinha(linha);
            if (cor.isValid()) return cor;
        }
        return {};
    default:
        return {};
    }
}

QVariant TModeloGrade::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_colunas.size()) return {};
    if (role == Qt::DisplayRole) return m_colunas[section].Caption;
    return {};
}

Qt::ItemFlags TModeloGrade::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A boolean field's box stays display-only: it gets no such flag here, and setData refuses its
    // column.
    if (index.column() < m_colunas.size() && m_colunas[index.column()].Marcar) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TModeloGrade::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() >= m_colunas.size() ||
        !m_colunas[index.column()].Marcar)
        return false;
    SetMarcado(index.row(), value.toInt() == Qt::Checked);
    return true;
}

bool TModeloGrade::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && m_carregadas < TotalLinhas(); }

void TModeloGrade::fetchMore(const QModelIndex& parent) {
    if (parent.isValid()) return;
    // CarregaAte wants the last row, not a count: with 50 exposed that is row 99. With 100 of 120
    // exposed it is 149, which is cut to 119.
    CarregaAte(m_carregadas + kBloco - 1);
}

// ---- TProxyGrade ----

TProxyGrade::TProxyGrade(TModeloGrade* modelo, QObject* parent) : QSortFilterProxyModel(parent), m_modelo(modelo) {
    setSourceModel(modelo);
    setSortRole(TModeloGrade::RawRole);
    setDynamicSortFilter(true);
}

bool TProxyGrade::IsFiltrando() const {
    if (!m_localizar.isEmpty()) return true;
    for (const QString& t : m_filtroLinha)
        if (!t.isEmpty()) return true;
    return m_filtroAtivo && !m_filtro.IsVazio();
}

void TProxyGrade::aplica() {
    // Setters must store their criterion before calling this, since IsFiltrando reads it. With 50
    // rows exposed, a match in row 200 would not be found, hence the load. Clearing the last
    // criterion loads nothing, but invalidateFilter must still run to bring hidden rows back.
    if (IsFiltrando()) m_modelo->CarregaAte(-1);
    invalidateFilter();
    Q_EMIT FiltroAlterado();
}

void TProxyGrade::SetFiltroLinha(const QString& campo, const QString& texto) {
    if (FiltroLinha(campo) == texto) return;
    if (texto.isEmpty())
        m_filtroLinha.remove(campo.toLower());
    else
        m_filtroLinha.insert(campo.toLower(), texto);
    aplica();
}

void TProxyGrade::LimpaFiltroLinha() {
    if (m_filtroLinha.isEmpty()) return;
    m_filtroLinha.clear();
    aplica();
}

void TProxyGrade::SetFiltro(const TNoFiltro& filtro) {
    // A lone condition is wrapped, so m_filtro is always a group and the column filters can work
    // on its children.
    m_filtro = filtro.Grupo ? filtro : [&] {
        TNoFiltro g = TNoFiltro::NovoGrupo();
        g.Filhos.append(filtro);
        return g;
    }();
    aplica();
}

void TProxyGrade::SetFiltroAtivo(bool ativo) {
    if (m_filtroAtivo == ativo) return;
    m_filtroAtivo = ativo;
    aplica();
}

void TProxyGrade::SetLocalizar(const QString& texto) {
    if (m_localizar == texto) return;
    m_localizar = texto;
    aplica();
}

namespace {

// The field every condition of the node is about, or empty when they are about several.
QString campoUnico(const TNoFiltro& n) {
    // Nested groups are followed down: two conditions on A give A, while A and B, or an empty
    // group inside, give an empty name.
    if (!n.Grupo) return n.Campo;
    QString campo;
    for (const TNoFiltro& f : n.Filhos) {
        const QString c = campoUnico(f);
        if (c.isEmpty() || (!campo.isEmpty() && c.compare(campo, Qt::CaseInsensitive) != 0)) return QString();
        campo = c;
    }
    return campo;
}

}  // namespace

std::optional<TNoFiltro> TProxyGrade::FiltroDaColuna(const QString& campo) const {
    // Under an OU root a condition does not limit its column alone, since the other branches let
    // rows through too.
    if (m_filtro.Ligacao != TLigacaoFiltro::E) return std::nullopt;
    for (const TNoFiltro& f : m_filtro.Filhos)
        if (campoUnico(f).compare(campo, Qt::CaseInsensitive) == 0) return f;
    return std::nullopt;
}

void TProxyGrade::SetFiltroDaColuna(const QString& campo, const std::optional<TNoFiltro>& filtro) {
    TNoFiltro raiz = m_filtro;
    if (raiz.Ligacao != TLigacaoFiltro::E) {
        // A builder's OU at the root stays whole inside the new root.
        TNoFiltro nova = TNoFiltro::NovoGrupo();
        if (!raiz.IsVazio()) nova.Filhos.append(raiz);
        raiz = nova;
    }
    // Earlier conditions on the field are dropped before the new one is appended, so choosing a
    // column filter twice does not pile them up.
    QList<TNoFiltro> filhos;
    for (const TNoFiltro& f : raiz.Filhos)
        if (campoUnico(f).compare(campo, Qt::CaseInsensitive) != 0) filhos.append(f);
    if (filtro) filhos.append(*filtro);
    raiz.Filhos = filhos;
    // Set directly, not through SetFiltroAtivo, so that the filter is applied once, by SetFiltro.
    m_filtroAtivo = true;
    SetFiltro(raiz);
}

void TProxyGrade::sort(int column, Qt::SortOrder order) {
    // Sorting 50 exposed rows of 300 would put the smallest of those 50 on top, not the smallest
    // of all. Column -1 restores the source order and needs no load.
    if (column >= 0) m_modelo->CarregaAte(-1);
    QSortFilterProxyModel::sort(column, order);
}

bool TProxyGrade::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // A row must pass the filter row, the filter tree and the find text, as far as each is in
    // force. A filter-row field with a column is matched against the text the cell shows, one
    // without a column against its raw value.
    for (auto it = m_filtroLinha.cbegin(); it != m_filtroLinha.cend(); ++it) {
        const int c = m_modelo->ColunaDoCampo(it.key());
        const QString texto = c >= 0 ? m_modelo->TextoCelula(sourceRow, c) : m_modelo->ValorCampo(sourceRow, it.key()).toString();
        if (!texto.contains(it.value(), Qt::CaseInsensitive)) return false;
    }
    if (m_filtroAtivo && !m_filtro.IsVazio()) {
        const bool passa = AvaliaFiltro(
            m_filtro, [&](const QString& campo) { return m_modelo->ValorCampo(sourceRow, campo); },
            [&](const QString& campo) { return m_modelo->TipoCampo(campo); }, Clock::Now().date());
        if (!passa) return false;
    }
    if (!m_localizar.isEmpty()) {
        const QList<TColunaGrade>& colunas = m_modelo->Colunas();
        for (int c = 0; c < colunas.size(); ++c)
            if (colunas[c].Visivel && !colunas[c].Marcar &&
                m_modelo->TextoCelula(sourceRow, c).contains(m_localizar, Qt::CaseInsensitive))
                return true;
        return false;
    }
    return true;
}

bool TProxyGrade::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(TModeloGrade::RawRole);
    const QVariant b = right.data(TModeloGrade::RawRole);
    const bool an = TDataSet::IsNullValue(a), bn = TDataSet::IsNullValue(b);
    // Nulls come before other values in ascending order. Two nulls give false, because a less-than
    // that holds both ways would break the sort.
    if (an || bn) return an && !bn;
    // Upper case on both sides makes "ana" and "ANA" rank as equal.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(a.toString().toUpper(), b.toString().toUpper()) < 0;
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

}  // namespace zunfo::ui

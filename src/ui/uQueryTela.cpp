#include "ui/uQueryTela.h"

#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"

#include <optional>

namespace zunfo::ui {

bool UsaParametro(const QString& sql, const QString& nome) {
    for (const QString& p : TQuery::ParseParamNames(sql))
        if (p.compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QVariantMap ValoresRegistro(TQueryTela& query) {
    QVariantMap v;
    for (int i = 0; i < query.FieldCount(); ++i) v.insert(query.Fields(i).FieldName(), query.Fields(i).Value());
    return v;
}

void GeraChaveNumerada(TQueryTela& q, QSqlDatabase& db, const QString& campoChave, const QString& tabela,
                       const QString& campoEmpresa, int empresa, const QString& sequencia) {
    if (!UsaParametro(q.SQLInsert, campoChave)) return;  // the database gives it
    TField& chave = q.FieldByName(campoChave);
    if (!chave.IsNull() && chave.AsLargeInt() > 0) return;
    TQuery s(db);
    if (!sequencia.isEmpty()) {
        s.SetSQL(QStringLiteral("SELECT nextval(CAST(:sequencia AS regclass))"));
        s.SetParam(QStringLiteral("sequencia"), sequencia);
        s.Open();
        q.SetValor(campoChave, s.Fields(0).AsLargeInt());
    } else if (!campoEmpresa.isEmpty()) {
        q.SetValor(campoChave, ProximoCodigo(tabela, campoChave, empresa, campoEmpresa, QString(), db));
    } else {
        BloqueiaProximoCodigo(tabela, db);
        s.SetSQL(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(IdentificadorSQL(campoChave), IdentificadorSQL(tabela)));
        s.Open();
        q.SetValor(campoChave, s.Fields(0).AsLargeInt());
    }
}

TQueryTela::TQueryTela(QObject* parent, QSqlDatabase db) : QObject(parent), m_q(std::move(db)) {}

void TQueryTela::SetSQL(const QString& sql) { SetLinhas(sql.split(QLatin1Char('\n'))); }

void TQueryTela::SetLinhas(const QStringList& linhas) {
    Close();
    m_linhas = linhas;
}

void TQueryTela::AddSQL(const QString& linha) {
    Close();
    if (m_linhas.size() == 1 && m_linhas.first().isEmpty())
        m_linhas.first() = linha;
    else
        m_linhas.append(linha);
}

void TQueryTela::SetParam(const QString& nome, const QVariant& valor) {
    QString n = nome.toLower();
    if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
    m_params.insert(n, valor);
}

QVariant TQueryTela::Param(const QString& nome) const { return m_params.value(nome.toLower()); }

void TQueryTela::executaEvento(const TEvento& e) {
    if (e) e(*this);
}

bool TQueryTela::IsEditando() const {
    return State() == TDataSetState::dsEdit || State() == TDataSetState::dsInsert;
}

void TQueryTela::Open() {
    if (Active()) return;
    executaEvento(BeforeOpen);
    const QString sql = SQL();
    m_q.SetSQL(sql);
    for (const QString& p : m_q.ParamNames()) m_q.SetParam(p, m_params.value(p.toLower()));
    if (LeituraParcial)
        m_q.OpenParcial(kBlocoLeitura);
    else
        m_q.Open();
    Q_EMIT EstadoAlterado();
    Q_EMIT DadosAlterados();
    executaEvento(AfterOpen);
    moveu();
}

void TQueryTela::Close() {
    if (!Active()) return;
    m_q.Close();
    Q_EMIT EstadoAlterado();
    Q_EMIT DadosAlterados();
}

void TQueryTela::Refresh() {
    postaSePreciso();
    const QVariantList chave = Active() && !IsEmpty() ? ValoresChave() : QVariantList();
    const int linha = RecNo();
    m_q.Close();
    Open();
    if (!chave.isEmpty() && !LocateChave(chave) && linha > 0) MoveTo(qMin(linha, RecordCount()));
}

void TQueryTela::CarregaAte(int linha) {
    if (!m_q.HaMaisLinhas()) return;
    if (linha < 0) {
        m_q.LeMais(-1);
        return;
    }
    const int faltam = linha + 1 - m_q.RecordCount();
    if (faltam > 0) m_q.LeMais(qMax(faltam, kBlocoLeitura));
}

void TQueryTela::postaSePreciso() {
    if (IsEditando()) Post();
}

void TQueryTela::moveu() {
    Q_EMIT RegistroAlterado();
    executaEvento(AfterScroll);
}

void TQueryTela::First() {
    postaSePreciso();
    m_q.First();
    moveu();
}

void TQueryTela::Next() {
    postaSePreciso();
    CarregaAte(RecNo());
    m_q.Next();
    moveu();
}

void TQueryTela::Prior() {
    postaSePreciso();
    m_q.Prior();
    moveu();
}

void TQueryTela::Last() {
    postaSePreciso();
    CarregaAte(-1);
    m_q.Last();
    moveu();
}

bool TQueryTela::MoveTo(int recNo) {
    postaSePreciso();
    if (recNo == RecNo()) return true;
    CarregaAte(recNo - 1);
    if (!m_q.MoveTo(recNo)) return false;
    moveu();
    return true;
}

bool TQueryTela::Locate(const QString& campo, const QVariant& valor) {
    postaSePreciso();
    CarregaAte(-1);
    if (!m_q.Locate(campo, valor)) return false;
    moveu();
    return true;
}

int TQueryTela::IndiceCampo(const QString& nome) const {
    const QList<TFieldDef>& defs = m_q.FieldDefs();
    for (int i = 0; i < defs.size(); ++i)
        if (defs[i].Name.compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariantList TQueryTela::ValoresChave() {
    QVariantList out;
    for (const QString& c : CamposChave) out.append(FieldByName(c).Value());
    return out;
}

bool TQueryTela::LocateChave(const QVariantList& valores) {
    if (CamposChave.isEmpty() || valores.size() != CamposChave.size() || !Active()) return false;
    postaSePreciso();
    CarregaAte(-1);
    QList<int> indices;
    for (const QString& c : CamposChave) {
        const int i = IndiceCampo(c);
        if (i < 0) return false;
        indices.append(i);
    }
    const QList<TRecord>& rows = m_q.Rows();
    for (int r = 0; r < rows.size(); ++r) {
        bool igual = true;
        for (int k = 0; k < indices.size() && igual; ++k) {
            const QVariant& a = rows[r].at(indices[k]);
            const QVariant& b = valores[k];
            const bool an = TDataSet::IsNullValue(a), bn = TDataSet::IsNullValue(b);
            if (an || bn) {
                igual = an && bn;
                continue;
            }
            bool okA = false, okB = false;
            const double da = TDataSet::ToFloat(a, &okA), db = TDataSet::ToFloat(b, &okB);
            igual = (okA && okB) ? da == db : a.toString() == b.toString();
        }
        if (igual) return MoveTo(r + 1);
    }
    return false;
}

void TQueryTela::SetValor(const QString& campo, const QVariant& valor) {
    TField& f = FieldByName(campo);
    if (f.Value() == valor && f.IsNull() == TDataSet::IsNullValue(valor)) return;
    f.SetValue(valor);
    Q_EMIT CampoAlterado(f.Index());
}

TCampoTela& TQueryTela::Campo(const QString& nome) { return m_campos[nome.toLower()]; }

const TCampoTela* TQueryTela::InfoCampo(const QString& nome) const {
    const auto it = m_campos.constFind(nome.toLower());
    return it == m_campos.cend() ? nullptr : &it.value();
}

QString TQueryTela::RotuloCampo(const QString& nome) const {
    const TCampoTela* c = InfoCampo(nome);
    return c && !c->DisplayLabel.isEmpty() ? c->DisplayLabel : nome;
}

QString TQueryTela::FormatoExibicao(const QString& nome) const {
    if (const TCampoTela* c = InfoCampo(nome); c && !c->DisplayFormat.isEmpty()) return c->DisplayFormat;
    const int i = IndiceCampo(nome);
    if (i < 0) return QString();
    return FormatoPorTipo.value(static_cast<int>(FieldDefs()[i].DataType));
}

void TQueryTela::Append() {
    postaSePreciso();
    CarregaAte(-1);  // a new row goes after every row
    executaEvento(BeforeInsert);
    if (SomenteLeitura) throw Exception(QStringLiteral("Esta consulta não permite inclusão."));
    m_q.Append();
    executaEvento(OnNewRecord);
    Q_EMIT EstadoAlterado();
    Q_EMIT RegistroAlterado();
    executaEvento(AfterInsert);
}

void TQueryTela::Edit() {
    if (IsEditando()) return;
    executaEvento(BeforeEdit);
    if (SomenteLeitura) throw Exception(QStringLiteral("Esta consulta não permite alteração."));
    m_q.Edit();
    Q_EMIT EstadoAlterado();
    executaEvento(AfterEdit);
}

QVariant TQueryTela::valorParametro(const QString& nome, const TRecord& antigo) {
    if (nome.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
        const int i = IndiceCampo(nome.mid(4));
        if (i >= 0) return antigo.value(i);
    }
    if (TField* f = FindField(nome)) return f->Value();
    const auto it = m_params.constFind(nome.toLower());
    if (it != m_params.cend()) return it.value();
    throw EDatabaseError(QStringLiteral("O parâmetro \"%1\" da gravação não corresponde a nenhum campo.").arg(nome));
}

void TQueryTela::grava(const QString& sql, bool inserindo) {
    QSqlDatabase db = Connection();
    std::optional<TTransacao> transacao;
    if (!TTransacao::IsAberta(db)) transacao.emplace(db);

    if (inserindo && GeraChave) GeraChave(*this, db);
    QString texto = sql;
    if (inserindo && !CamposChave.isEmpty() && !texto.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive)) {
        QStringList chaves;
        for (const QString& c : CamposChave) chaves << IdentificadorSQL(c);
        texto += QStringLiteral(" RETURNING ") + chaves.join(QStringLiteral(", "));
    }
    const int atual = RecNo() - 1;
    const TRecord antigo = !inserindo && atual >= 0 && atual < Rows().size() ? Rows().at(atual) : TRecord();

    TQuery q(db);
    q.SetSQL(texto);
    for (const QString& p : q.ParamNames()) q.SetParam(p, valorParametro(p, antigo));
    q.Open();
    if (!inserindo && q.RowsAffected() == 0)
        throw EDatabaseError(QStringLiteral("O registro não foi encontrado para gravação: ele pode ter sido alterado "
                                            "ou excluído em outra estação."));
    if (!q.IsEmpty()) {
        for (int i = 0; i < q.FieldCount(); ++i) {
            TField& r = q.Fields(i);
            if (TField* f = FindField(r.FieldName()); f && IsEditando()) f->SetValue(r.Value());
        }
    }
    if (transacao) transacao->Commit();
}

void TQueryTela::Post() {
    if (!IsEditando()) return;
    executaEvento(BeforePost);
    if (TrimTexto) {
        for (int i = 0; i < FieldCount(); ++i) {
            TField& f = Fields(i);
            if (f.DataType() != TFieldType::ftString || f.IsNull()) continue;
            QString s = f.AsString();
            qsizetype n = s.size();
            while (n > 0 && s.at(n - 1).isSpace()) --n;
            if (n != s.size()) f.SetValue(s.left(n));
        }
    }
    const bool inserindo = State() == TDataSetState::dsInsert;
    const QString& sql = inserindo ? SQLInsert : SQLUpdate;
    if (!sql.trimmed().isEmpty()) grava(sql, inserindo);
    m_q.Post();
    if (!SQLRefresh.trimmed().isEmpty()) releRegistro();
    Q_EMIT EstadoAlterado();
    if (inserindo) Q_EMIT DadosAlterados();
    Q_EMIT RegistroAlterado();
    executaEvento(AfterPost);
}

// The current row again from SQLRefresh, its parameters from the row's fields.
void TQueryTela::releRegistro() {
    const int atual = RecNo() - 1;
    const TRecord linha = atual >= 0 ? Rows().at(atual) : TRecord();
    TQuery q(Connection());
    q.SetSQL(SQLRefresh);
    for (const QString& p : q.ParamNames()) q.SetParam(p, valorParametro(p, linha));
    q.Open();
    if (q.IsEmpty()) return;
    m_q.Edit();
    for (int i = 0; i < q.FieldCount(); ++i)
        if (TField* f = FindField(q.Fields(i).FieldName())) f->SetValue(q.Fields(i).Value());
    m_q.Post();
}

void TQueryTela::Cancel() {
    if (!IsEditando()) return;
    executaEvento(BeforeCancel);
    m_q.Cancel();
    Q_EMIT EstadoAlterado();
    Q_EMIT RegistroAlterado();
    executaEvento(AfterCancel);
}

void TQueryTela::Delete() {
    if (State() == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    postaSePreciso();
    if (IsEmpty()) throw Exception(QStringLiteral("Não há registro para excluir."));
    executaEvento(BeforeDelete);
    if (!SQLDelete.trimmed().isEmpty()) {
        QSqlDatabase db = Connection();
        std::optional<TTransacao> transacao;
        if (!TTransacao::IsAberta(db)) transacao.emplace(db);
        const TRecord linha = Rows().at(RecNo() - 1);
        TQuery q(db);
        q.SetSQL(SQLDelete);
        for (const QString& p : q.ParamNames()) q.SetParam(p, valorParametro(p, linha));
        q.ExecSQL();
        if (transacao) transacao->Commit();
    }
    m_q.Delete();
    Q_EMIT DadosAlterados();
    moveu();
    executaEvento(AfterDelete);
}

}  // namespace zunfo::ui

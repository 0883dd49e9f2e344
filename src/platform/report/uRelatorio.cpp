/*
 * Turns a loaded template and its data into a document of positioned items in millimetres, page by
 * page, and collects typed rows for export along the way. TRelatorio is a thin front, while Impl
 * holds the template, the caller's settings and the layout state. A template is loaded first,
 * because loading clears variables, delivered data, hidden names, pictures and margins; the caller
 * then sets those and calls Preparar. Preparar checks the variables, opens the datasets that have
 * no master and walks the blocks: EmitirBloco moves a dataset's cursor row by row, and Emitir
 * measures each band, breaks the page when needed and places its objects. Field values and
 * aggregates are read at the cursor, so the order of cursor moves, resets and band printing
 * decides what is printed.
 */
#include "platform/report/uRelatorio.h"

#include "core/uDmHelpers.h"
#include "core/uPaths.h"
#include "platform/report/uRelatorioCodigos.h"
#include "platform/report/uRelatorioDocumento.h"
#include "platform/report/uRelatorioModelo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>

namespace zunfo::Relatorio {

using namespace Modelo;

namespace {

// The rows of one dataset held in memory with a cursor. They stay in memory because group footers
// step back one row and charts read the whole set.
struct TConjunto {
    QStringList campos;
    QHash<QString, int> indice;  // lower-case name -> column
    std::vector<QVariantList> linhas;
    // Index of the current row in linhas; -1 means there is none, and ValorCampo then gives a null
    // value instead of raising.
    qsizetype atual = -1;
    bool carregado = false;

    // Replaces the columns and rebuilds the index. When two columns differ only in case, the later
    // one takes the name, since insert overwrites.
    void DefinirCampos(const QStringList& c) {
        campos = c;
        indice.clear();
        for (int i = 0; i < c.size(); ++i) indice.insert(c[i].toLower(), i);
    }
    bool Tem(const QString& campo) const { return indice.contains(campo.toLower()); }
};

// Running state of one aggregate. soma2 is the divisor of a Razao; contagem counts non-null
// values, or rows when the aggregate names no field; minimo and maximo stay invalid until the
// first non-null value.
struct TAcumulador {
    double soma = 0, soma2 = 0;
    qint64 contagem = 0;
    QVariant minimo, maximo, ultimo;
    void Zerar() { *this = TAcumulador(); }
};

// Text is read with a point as the decimal separator: "2.5" gives 2.5, while text that is no
// number, or a null, counts as 0.
double Numero(const QVariant& v) {
    if (EhNumero(v)) return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0;
}

// Two numbers compare as doubles even when their types differ. Values that cannot be ordered give
// false both ways, so they leave a minimum or maximum as it was.
bool Menor(const QVariant& a, const QVariant& b) {
    if (EhNumero(a) && EhNumero(b)) return a.toDouble() < b.toDouble();
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

// The one folding used for hash keys and name comparisons, which makes template, caller and
// database names match whatever their case.
QString Chave(const QString& s) { return s.toLower(); }

}  // namespace

// ----------------------------------------------------------------------------------------------

struct TRelatorio::Impl {
    std::shared_ptr<const TModelo> modelo;
    QString origem;
    QString conexao;  // empty: the default connection
    bool temConexao = false;
    QHash<QString, QVariant> variaveis;
    QHash<QString, TTabela> entregues;  // lower-case dataset -> rows from the caller
    QSet<QString> ocultos;              // lower-case names
    QDateTime momentoFixo;  // set by the caller
    QDateTime momento;      // of the last layout
    TDocumento doc;
    // False from the start of Preparar until its last step, so a layout that raised halfway cannot
    // be read through Documento.
    bool preparado = false;
    TRelatorio::TAntesImprimir antes;
    TRelatorio* dono = nullptr;
    QHash<QString, QImage> imagensPrograma;  // lower-case object name -> picture
    double margens[4] = {0, 0, 0, 0};        // left, top, right, bottom; 0 keeps the template's
    TMetadadosPdf metadados;
    QString identificacao;
    int paginaInicial = 0;  // the first page of this run (pages before it were appended to)

    // --- while laying out
    QHash<QString, TConjunto> conjuntos;  // lower-case dataset
    // Runs parallel to agregados: both are indexed by the indiceAgregado the template gives each
    // aggregate object.
    std::vector<TAcumulador> acumuladores;
    std::vector<const TObjeto*> agregados;     // by index
    QHash<QString, std::vector<int>> agregadosDe;  // lower-case dataset -> aggregates it feeds
    QHash<const void*, std::vector<int>> zeraEm;   // group or block -> aggregates reset there
    std::vector<int> zeraPorPagina;
    QHash<QString, QSqlQuery*> consultas;  // detail statements, prepared once
    // The rows of a delivered detail grouped by master key, built on first use in a run so that
    // each master row costs one lookup instead of a scan.
    struct TIndiceDetalhe {
        bool feito = false;
        QHash<QString, std::vector<qsizetype>> linhas;  // key -> rows of the delivered table
    };
    QHash<QString, TIndiceDetalhe> indicesDetalhe;  // lower-case delivered detail dataset
    // Owns the statements that consultas points to; the two are cleared together so no pointer
    // outlives its statement.
    std::vector<std::unique_ptr<QSqlQuery>> donos;

    // Points at the last element of doc.paginas. Adding a page may move the vector's elements, so
    // AbrirPagina takes the pointer again each time.
    TPagina* pagina = nullptr;
    // y is where the next band starts and base the lowest point rows may reach, both in
    // millimetres from the top of the paper.
    double y = 0, base = 0;
    // True while the page holds nothing but its headers; it stops Emitir and Reservar from
    // breaking a page that has no content yet.
    bool paginaVazia = true;
    // Column header of the master block being printed, repeated by AbrirPagina on each new page;
    // null outside such a block.
    const TBanda* cabecalhoColunas = nullptr;

    // Assigns the template only after it has been read, then drops what belonged to the previous
    // one. The connection, fixed moment, callback, PDF metadata and identification text are kept
    // across templates.
    void Carregar(const QByteArray& xml, const QString& nome) {
        modelo = Modelo::Ler(xml, nome);
        origem = nome;
        variaveis.clear();
        entregues.clear();
        ocultos.clear();
        imagensPrograma.clear();
        for (double& m : margens) m = 0;
        doc = TDocumento();
        preparado = false;
    }

    // Only an override above zero counts, so zero and negative values both fall back to the
    // template's margin.
    double MEsq() const { return margens[0] > 0 ? margens[0] : M().margemEsq; }
    double MSup() const { return margens[1] > 0 ? margens[1] : M().margemSup; }
    double MDir() const { return margens[2] > 0 ? margens[2] : M().margemDir; }
    double MInf() const { return margens[3] > 0 ? margens[3] : M().margemInf; }

    // The program's turn before a band or a named object prints.
    void AntesDe(const QString& nome) {
        // The callback gets the report itself and may change variables, visibility or pictures, so
        // Emitir calls it before it tests visibility or resolves any text.
        if (antes && !nome.isEmpty()) antes(nome, *dono);
    }

    // Access to the template goes through here so that use before loading raises a clear error
    // instead of dereferencing null.
    const TModelo& M() const {
        if (!modelo) throw ERelatorio(QStringLiteral("Nenhum modelo de relatório carregado"));
        return *modelo;
    }

    QSqlDatabase Banco() const { return temConexao ? QSqlDatabase::database(conexao) : QSqlDatabase::database(); }

    // An object without a name cannot be hidden, so an empty name gives false before the set is
    // consulted.
    bool Oculto(const QString& nome) const { return !nome.isEmpty() && ocultos.contains(Chave(nome)); }

    // ------------------------------------------------------------------ names and checks
    template <class F>
    void CadaBanda(const F& f) const {
        // Visits the page-level bands first, with a null block, then each block depth first in
        // printing order. Group bands are passed with their enclosing block. Each block must have
        // a registro band, which is used without a null test.
        const TModelo& m = M();
        for (const TBanda* b : {m.titulo.get(), m.cabecalhoPagina.get(), m.resumo.get(), m.rodapePagina.get()})
            if (b) f(*b, nullptr);
        // A std::function rather than a plain lambda, because it has to call itself for nested
        // details.
        std::function<void(const TBloco&)> bloco = [&](const TBloco& k) {
            if (k.cabecalho) f(*k.cabecalho, &k);
            for (const TGrupo& g : k.grupos) {
                if (g.cabecalho) f(*g.cabecalho, &k);
                if (g.rodape) f(*g.rodape, &k);
            }
            f(*k.registro, &k);
            for (const TBloco& d : k.detalhes) bloco(d);
            if (k.rodape) f(*k.rodape, &k);
        };
        for (const TBloco& k : m.blocos) bloco(k);
    }

    // Looks among bands, objects, blocks and groups, ignoring case. Datasets and variables are not
    // names in this sense, so SetVisivel and SetImagem raise for them unless a printed element
    // shares the name.
    bool NomeExiste(const QString& nome) const {
        const QString n = Chave(nome);
        bool achou = false;
        CadaBanda([&](const TBanda& b, const TBloco*) {
            if (Chave(b.nome) == n) achou = true;
            for (const TObjeto& o : b.objetos)
                if (Chave(o.nome) == n) achou = true;
        });
        std::function<void(const TBloco&)> bloco = [&](const TBloco& k) {
            if (Chave(k.nome) == n) achou = true;
            for (const TGrupo& g : k.grupos)
                if (Chave(g.nome) == n) achou = true;
            for (const TBloco& d : k.detalhes) bloco(d);
        };
        for (const TBloco& k : M().blocos) bloco(k);
        return achou;
    }

    // Mirrors the lookup of Variavel without raising. A null set by the caller counts as defined,
    // while a null default in the template does not.
    bool VariavelDefinida(const QString& nome) const {
        if (variaveis.contains(Chave(nome))) return true;
        for (auto it = M().variaveis.cbegin(); it != M().variaveis.cend(); ++it)
            if (Chave(it.key()) == Chave(nome) && !it.value().isNull()) return true;
        return false;
    }

    // The caller's value wins, even when it is null; next comes the template's default if it has
    // one; otherwise the missing variable is an error.
    QVariant Variavel(const QString& nome) const {
        const auto it = variaveis.constFind(Chave(nome));
        if (it != variaveis.cend()) return *it;
        for (auto d = M().variaveis.cbegin(); d != M().variaveis.cend(); ++d)
            if (Chave(d.key()) == Chave(nome) && !d.value().isNull()) return d.value();
        throw ERelatorio(QStringLiteral("Relatório \"%1\": a variável [%2] não foi informada").arg(origem, nome));
    }

    // Calls Variavel only for the exception it raises, so a missing variable stops the run before
    // any query is executed. Hidden objects are checked too. The variable in a band's condition is
    // left out, because PodeImprimir treats an undefined one as "do not print".
    void ConferirVariaveis() const {
        auto texto = [&](const TTexto& t) {
            for (const TPedaco& p : t)
                if (p.tipo == TPedaco::Variavel) Variavel(p.texto);
        };
        CadaBanda([&](const TBanda& b, const TBloco*) {
            for (const TObjeto& o : b.objetos) texto(o.texto);
        });
        for (const TDados& d : M().dados)
            for (const TParametro& p : d.parametros)
                if (!p.variavel.isEmpty()) Variavel(p.variavel);
    }

    // Every field the template names of this dataset must be one of its columns.
    void ConferirCampos(const QString& dados, const TConjunto& c) const {
        // Checks one reference, ignoring those to other datasets and empty names; the other
        // datasets get their turn when they are opened.
        auto um = [&](const QString& ds, const QString& campo) {
            if (Chave(ds) == Chave(dados) && !campo.isEmpty() && !c.Tem(campo))
                throw ERelatorio(QStringLiteral("Relatório \"%1\": o campo [%2.%3] não existe nos dados \"%2\"")
                                     .arg(origem, ds, campo));
        };
        CadaBanda([&](const TBanda& b, const TBloco*) {
            for (const TEstiloLinha& e : b.estilos) um(e.dados, e.campo);
            for (const TObjeto& o : b.objetos) {
                for (const TPedaco& p : o.texto)
                    if (p.tipo == TPedaco::Campo) um(p.dados, p.texto);
                um(o.dados, o.campo);
                um(o.dados, o.campo2);
                um(o.dados, o.campoRotulo);
                um(o.dados, o.campoValor);
            }
        });
        std::function<void(const TBloco&)> bloco = [&](const TBloco& k) {
            for (const TGrupo& g : k.grupos) um(g.dados, g.campo);
            for (const TBloco& d : k.detalhes) bloco(d);
        };
        for (const TBloco& k : M().blocos) bloco(k);
        // A parameter fed by a field names its master's dataset, so these references are checked
        // when the master opens, before a detail needs the value.
        for (const TDados& d : M().dados)
            for (const TParametro& p : d.parametros) um(p.dados, p.campo);
    }

    // ------------------------------------------------------------------ datasets
    static bool Dependente(const TDados& d) {
        // A dataset is a detail when at least one parameter takes its value from a field of
        // another row; variables and fixed values do not make it one.
        for (const TParametro& p : d.parametros)
            if (!p.campo.isEmpty()) return true;
        return false;
    }

    // An unopened dataset or an unknown column raises, but a missing current row gives null: a
    // title that shows a field of an empty dataset prints a blank.
    QVariant ValorCampo(const QString& dados, const QString& campo) const {
        const auto it = conjuntos.constFind(Chave(dados));
        if (it == conjuntos.cend())
            throw ERelatorio(QStringLiteral("Relatório \"%1\": os dados \"%2\" não foram abertos").arg(origem, dados));
        const TConjunto& c = *it;
        const int col = c.indice.value(Chave(campo), -1);
        if (col < 0)
            throw ERelatorio(QStringLiteral("Relatório \"%1\": o campo [%2.%3] não existe nos dados \"%2\"").arg(origem, dados, campo));
        if (c.atual < 0 || size_t(c.atual) >= c.linhas.size()) return {};
        return c.linhas[size_t(c.atual)].value(col);
    }

    // Brings a parameter value to the type the template declares. Nulls and untyped parameters
    // pass unchanged; a value that cannot be read as the type raises with the parameter, dataset
    // and value in the message.
    QVariant Converter(const TParametro& p, const QVariant& v, const QString& dados) const {
        if (p.tipo.isEmpty() || v.isNull()) return v;
        auto falha = [&] {
            return ERelatorio(QStringLiteral("Relatório \"%1\": o parâmetro \"%2\" dos dados \"%3\" não aceita o valor \"%4\" (%5)")
                                  .arg(origem, p.nome, dados, v.toString(), p.tipo));
        };
        bool ok = true;
        if (p.tipo == u"texto") return v.toString();
        if (p.tipo == u"inteiro") {
            // A number is rounded, so 2.5 becomes 3, but text must already be a whole number:
            // "2.5" raises.
            const qlonglong n = EhNumero(v) ? qlonglong(std::llround(v.toDouble())) : v.toString().trimmed().toLongLong(&ok);
            if (!ok) throw falha();
            return n;
        }
        if (p.tipo == u"numero") {
            if (EhNumero(v)) return v.toDouble();
            // Accepts a decimal comma: "1,5" is read as 1.5. Thousands separators are not removed,
            // so "1.234,56" turns into "1.234.56" and raises.
            const double n = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
            if (!ok) throw falha();
            return n;
        }
        if (p.tipo == u"logico") {
            if (v.metaType().id() == QMetaType::Bool) return v;
            const QString s = v.toString().trimmed().toLower();
            if (s == u"true" || s == u"1" || s == u"sim") return true;
            if (s == u"false" || s == u"0" || s == u"nao" || s == u"não") return false;
            throw falha();
        }
        // data, datahora
        QDateTime dt;
        if (v.metaType().id() == QMetaType::QDate) dt = v.toDate().startOfDay();
        else if (v.metaType().id() == QMetaType::QDateTime) dt = v.toDateTime();
        else {
            const QString s = v.toString().trimmed();
            // Day-first formats are tried before ISO. An attempt that fails leaves dt invalid,
            // which is what lets the next format, and finally the error, take over.
            for (const QString& f : {QStringLiteral("dd/MM/yyyy hh:mm:ss"), QStringLiteral("dd/MM/yyyy hh:mm"),
                                     QStringLiteral("dd/MM/yyyy")}) {
                dt = QDateTime::fromString(s, f);
                if (dt.isValid()) break;
            }
            if (!dt.isValid()) dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        }
        if (!dt.isValid()) throw falha();
        // A data parameter drops the time of day, so 05/03/2024 14:30 is bound as 05/03/2024.
        if (p.tipo == u"data") return dt.date();
        return dt;
    }

    // A variable takes precedence over a master field, and a fixed value applies when neither is
    // named. Field values come from the master's current row, so the master's cursor must be in
    // place before a detail is opened.
    QVariant ValorParametro(const TParametro& p, const QString& dados) const {
        QVariant v;
        if (!p.variavel.isEmpty()) v = Variavel(p.variavel);
        else if (!p.campo.isEmpty()) v = ValorCampo(p.dados, p.campo);
        else v = p.valor;
        return Converter(p, v, dados);
    }

    // Copies the whole result, because the statement moves forward only while the layout steps
    // back for group footers. The cursor is left on the first row, which titles and parameters
    // read before any block runs.
    static void LerLinhas(QSqlQuery& q, TConjunto& c) {
        const QSqlRecord rec = q.record();
        QStringList campos;
        for (int i = 0; i < rec.count(); ++i) campos.append(rec.fieldName(i));
        c.DefinirCampos(campos);
        c.linhas.clear();
        const int n = rec.count();
        while (q.next()) {
            QVariantList l;
            l.reserve(n);
            for (int i = 0; i < n; ++i) l.append(q.value(i));
            c.linhas.push_back(std::move(l));
        }
        c.atual = c.linhas.empty() ? -1 : 0;
        c.carregado = true;
    }

    // The key of a row of a delivered detail, or of its master's current row: the values its
    // parameters compare, each as the parameter reads it.
    QString ChaveDetalhe(const TDados& d, const std::function<QVariant(const TParametro&)>& valor) const {
        // Joins the converted values, each ended by a zero character, so that "a","bc" and
        // "ab","c" give different keys. Null has its own mark, so it differs from empty text and
        // matches another null. Parameters fed by variables or fixed values are skipped and do not
        // filter delivered rows.
        QString k;
        for (const TParametro& p : d.parametros) {
            if (p.campo.isEmpty()) continue;
            const QVariant v = Converter(p, valor(p), d.nome);
            k += v.isNull() ? QStringLiteral("\x01") : v.toString();
            k += QChar(0);
        }
        return k;
    }

    // A delivered dataset that depends on its master holds, for each master row, the delivered
    // rows whose columns named like the parameters' master fields hold that row's values: the
    // program reads the details of every master row in one query.
    void FiltrarEntregue(const TDados& d, const TTabela& t, TConjunto& c) {
        // Builds the index on the first call of a run, then replaces the detail's rows with those
        // under the master's current key. For example, if delivered rows 0, 3 and 5 carry key 12,
        // a master row with 12 gets those three, in that order.
        TIndiceDetalhe& ind = indicesDetalhe[Chave(d.nome)];
        if (!ind.feito) {
            QHash<QString, int> colunas;
            for (int i = 0; i < t.Campos.size(); ++i) colunas.insert(Chave(t.Campos[i]), i);
            for (const TParametro& p : d.parametros)
                if (!p.campo.isEmpty() && !colunas.contains(Chave(p.campo)))
                    throw ERelatorio(QStringLiteral("Relatório \"%1\": os dados entregues \"%2\" não têm a coluna \"%3\" "
                                                    "que os liga ao mestre")
                                         .arg(origem, d.nome, p.campo));
            for (qsizetype r = 0; r < t.Linhas.size(); ++r) {
                const QVariantList& linha = t.Linhas[r];
                ind.linhas[ChaveDetalhe(d, [&](const TParametro& p) { return linha.value(colunas.value(Chave(p.campo))); })]
                    .push_back(r);
            }
            ind.feito = true;
        }
        // Same key construction as for the delivered rows, so an integer parameter matches the
        // text "7" in one table with the number 7 in the other.
        const QString k = ChaveDetalhe(d, [&](const TParametro& p) { return ValorCampo(p.dados, p.campo); });
        c.linhas.clear();
        for (qsizetype r : ind.linhas.value(k)) c.linhas.push_back(t.Linhas[r]);
    }

    // Fills a dataset and puts its cursor on the first row. Rows delivered by the caller take
    // precedence over the template's SQL. For a detail this runs once per master row, while column
    // checks are made only on the first opening of the run.
    void Abrir(const TDados& d) {
        TConjunto& c = conjuntos[Chave(d.nome)];
        const auto e = entregues.constFind(Chave(d.nome));
        if (e != entregues.cend()) {
            if (!c.carregado) {
                c.DefinirCampos(e->Campos);
                c.linhas.assign(e->Linhas.cbegin(), e->Linhas.cend());
                c.carregado = true;
                ConferirCampos(d.nome, c);
            }
            // Replaces the full copy made above with the current master row's share; the delivered
            // table itself stays whole for the next master row.
            if (Dependente(d)) FiltrarEntregue(d, *e, c);
            c.atual = c.linhas.empty() ? -1 : 0;
            return;
        }
        if (d.sql.isEmpty())
            throw ERelatorio(QStringLiteral("Relatório \"%1\": os dados \"%2\" não foram entregues pelo programa").arg(origem, d.nome));
        // The statement is prepared once per run and executed again for each master row with fresh
        // parameter values.
        QSqlQuery*& q = consultas[Chave(d.nome)];
        if (!q) {
            donos.push_back(std::make_unique<QSqlQuery>(Banco()));
            q = donos.back().get();
            // The rows are copied into memory by LerLinhas, so the driver need not keep those
            // already read.
            q->setForwardOnly(true);
            // Numbers as numbers (sums, masks and typed spreadsheet cells), not as text.
            q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
            if (!q->prepare(d.sql))
                throw ERelatorio(QStringLiteral("Relatório \"%1\": erro ao preparar os dados \"%2\": %3")
                                     .arg(origem, d.nome, q->lastError().text()));
        }
        // Bound by name with a leading colon: a parameter called "id" fills ":id" in the SQL.
        for (const TParametro& p : d.parametros) q->bindValue(QLatin1Char(':') + p.nome, ValorParametro(p, d.nome));
        if (!q->exec())
            throw ERelatorio(QStringLiteral("Relatório \"%1\": erro ao abrir os dados \"%2\": %3")
                                 .arg(origem, d.nome, q->lastError().text()));
        const bool primeiro = !c.carregado;
        LerLinhas(*q, c);
        // Releases the result set while keeping the statement prepared, so the next master row can
        // execute it again.
        q->finish();
        if (primeiro) ConferirCampos(d.nome, c);
    }

    // ------------------------------------------------------------------ aggregates
    void RegistrarAgregados() {
        // Maps each aggregate to the dataset that feeds it and to the place that resets it. The
        // template's agregados count sizes both vectors, so each indiceAgregado must be below it.
        // The pointers stored here refer to objects inside the loaded template.
        acumuladores.assign(size_t(M().agregados), TAcumulador());
        agregados.assign(size_t(M().agregados), nullptr);
        agregadosDe.clear();
        zeraEm.clear();
        zeraPorPagina.clear();
        auto registrar = [&](const TBanda& b, const void* grupo, const void* bloco) {
            for (const TObjeto& o : b.objetos) {
                if (o.tipo != TObjeto::Agregado) continue;
                agregados[size_t(o.indiceAgregado)] = &o;
                agregadosDe[Chave(o.dados)].push_back(o.indiceAgregado);
                TEscopo e = o.escopo;
                if (e == TEscopo::Automatico) {
                    // An automatic scope follows the band the aggregate sits in: page bands total
                    // the page, group bands the group, other bands of a block the block, and title
                    // or summary the whole report.
                    if (b.tipo == TBanda::RodapePagina || b.tipo == TBanda::CabecalhoPagina) e = TEscopo::Pagina;
                    else if (grupo) e = TEscopo::Grupo;
                    else if (bloco) e = TEscopo::Bloco;
                    else e = TEscopo::Relatorio;
                }
                // An aggregate of report scope enters none of these lists, so it is zeroed only by
                // the assignment at the start of the run. Group scope on a band outside any group
                // falls back to its block; on a title or summary it likewise lasts the whole run.
                if (e == TEscopo::Pagina) zeraPorPagina.push_back(o.indiceAgregado);
                else if (e == TEscopo::Grupo && grupo) zeraEm[grupo].push_back(o.indiceAgregado);
                else if ((e == TEscopo::Grupo || e == TEscopo::Bloco) && bloco) zeraEm[bloco].push_back(o.indiceAgregado);
            }
        };
        const TModelo& m = M();
        for (const TBanda* b : {m.titulo.get(), m.cabecalhoPagina.get(), m.resumo.get(), m.rodapePagina.get()})
            if (b) registrar(*b, nullptr, nullptr);
        std::function<void(const TBloco&)> bloco = [&](const TBloco& k) {
            if (k.cabecalho) registrar(*k.cabecalho, nullptr, &k);
            for (const TGrupo& g : k.grupos) {
                if (g.cabecalho) registrar(*g.cabecalho, &g, &k);
                if (g.rodape) registrar(*g.rodape, &g, &k);
            }
            registrar(*k.registro, nullptr, &k);
            for (const TBloco& d : k.detalhes) bloco(d);
            if (k.rodape) registrar(*k.rodape, nullptr, &k);
        };
        for (const TBloco& k : m.blocos) bloco(k);
    }

    // The address of a TGrupo or TBloco is the key, the same one RegistrarAgregados stored. Called
    // when that group or block starts.
    void Zerar(const void* dono) {
        const auto it = zeraEm.constFind(dono);
        if (it == zeraEm.cend()) return;
        for (int i : *it) acumuladores[size_t(i)].Zerar();
    }

    // Adds the current row of a dataset to the aggregates it feeds, wherever they are printed. It
    // must run once per row, with the cursor on that row, or totals would count a row twice or
    // miss it.
    void Acumular(const QString& dados) {
        const auto it = agregadosDe.constFind(Chave(dados));
        if (it == agregadosDe.cend()) return;
        for (int i : *it) {
            const TObjeto& o = *agregados[size_t(i)];
            TAcumulador& a = acumuladores[size_t(i)];
            // Without a field the aggregate counts rows, nulls or not.
            if (o.campo.isEmpty()) {
                ++a.contagem;
                continue;
            }
            const QVariant v = ValorCampo(o.dados, o.campo);
            // Stored before the null test, so Ultimo gives null when the last row's value is null.
            a.ultimo = v;
            // The divisor counts every row, whether or not the dividend has a value.
            if (o.funcao == TFuncao::Razao) a.soma2 += Numero(ValorCampo(o.dados, o.campo2));
            // Nulls stay out of count, sum, minimum and maximum: 10, null and 20 average 15, not
            // 10.
            if (v.isNull()) continue;
            ++a.contagem;
            a.soma += Numero(v);
            if (!a.minimo.isValid() || Menor(v, a.minimo)) a.minimo = v;
            if (!a.maximo.isValid() || Menor(a.maximo, v)) a.maximo = v;
        }
    }

    // With no values the numeric results are 0, and a zero divisor gives 0 instead of dividing.
    // Razao divides sums rather than averaging each row's ratio: sums of 30 and 120 with a fator
    // of 100 give 25.
    QVariant ValorAgregado(const TObjeto& o) const {
        const TAcumulador& a = acumuladores[size_t(o.indiceAgregado)];
        switch (o.funcao) {
        case TFuncao::Soma: return a.soma;
        case TFuncao::Contagem: return a.contagem;
        case TFuncao::Minimo: return a.minimo.isValid() ? a.minimo : QVariant(0.0);
        case TFuncao::Maximo: return a.maximo.isValid() ? a.maximo : QVariant(0.0);
        case TFuncao::Media: return a.contagem ? a.soma / double(a.contagem) : 0.0;
        case TFuncao::Razao: return a.soma2 == 0 ? 0.0 : a.soma * o.fator / a.soma2;
        case TFuncao::Ultimo: return a.ultimo;
        }
        return {};
    }

    // ------------------------------------------------------------------ text
    struct TResolvido {
        QString texto;
        // Offsets in texto where the page count belongs; it is unknown until the run ends, so only
        // the place is recorded.
        std::vector<qsizetype> totais;
        QVariant valor;  // the one value when the text is a single field or variable
        bool unico = false;
        double altura = -1;        // a stretching text: the height it needs
        double deslocamento = 0;   // moved down under texts that grew
        bool empurra = false;      // it moved others down
    };

    // Builds an object's text from its pieces at the current row. Altura calls it anew after a
    // page break, since the page number or page-dependent values may differ.
    TResolvido Resolver(const TObjeto& o, int numeroPagina) const {
        TResolvido r;
        int valores = 0, literais = 0;
        for (const TPedaco& p : o.texto) {
            switch (p.tipo) {
            case TPedaco::Literal:
                r.texto += p.texto;
                ++literais;
                break;
            case TPedaco::Variavel:
            case TPedaco::Campo: {
                const QVariant v = p.tipo == TPedaco::Campo ? ValorCampo(p.dados, p.texto) : Variavel(p.texto);
                r.texto += Formatar(v, o.formato);
                r.valor = v;
                ++valores;
                break;
            }
            case TPedaco::Pagina:
                r.texto += QString::number(numeroPagina);
                ++literais;
                break;
            case TPedaco::TotalPaginas:
                // Nothing is added to the text here: with "Page 1 of " already built, the recorded
                // offset is 10 and the count goes there.
                r.totais.push_back(r.texto.size());
                ++literais;
                break;
            case TPedaco::Data:
                r.texto += momento.toString(QStringLiteral("dd/MM/yyyy"));
                ++literais;
                break;
            case TPedaco::Hora:
                r.texto += momento.toString(QStringLiteral("hh:mm:ss"));
                ++literais;
                break;
            }
        }
        // True when the text is exactly one field or variable, which lets the export keep the raw
        // value. Page numbers, dates and times count as literals, so they go out as text.
        r.unico = valores == 1 && literais == 0;
        return r;
    }

    // ------------------------------------------------------------------ pages
    double Util() const { return M().LarguraPapel() - MEsq() - MDir(); }

    // Hiding the footer band gives its height back to the rows.
    double AlturaRodapePagina() const {
        const TBanda* b = M().rodapePagina.get();
        return (b && !Oculto(b->nome)) ? b->altura : 0;
    }

    // Starts a page and prints its headers. They are emitted with quebra false, so opening a page
    // cannot trigger another break.
    void AbrirPagina() {
        const TModelo& m = M();
        doc.paginas.emplace_back();
        pagina = &doc.paginas.back();
        pagina->tamanho = QSizeF(m.LarguraPapel(), m.AlturaPapel());
        y = MSup();
        // A Bobina page has no lower limit, so it does not break. On a sheet 297 high with a
        // bottom margin of 10 and a footer of 12, rows may reach 275.
        base = m.Bobina() ? std::numeric_limits<double>::max() : m.AlturaPapel() - MInf() - AlturaRodapePagina();
        // Done before the headers print, so sums shown in a page header start from zero.
        for (int i : zeraPorPagina) acumuladores[size_t(i)].Zerar();
        paginaVazia = true;
        // Pages are counted from the start of this run, so an appended report has its own first
        // page.
        if (m.cabecalhoPagina && (m.cabecalhoPagina->naPrimeiraPagina || int(doc.paginas.size()) - paginaInicial > 1))
            Emitir(*m.cabecalhoPagina, false);
        if (cabecalhoColunas) Emitir(*cabecalhoColunas, false);
        // Set again because printing the headers cleared it. Otherwise a row taller than the page
        // would break at once and leave a page with headers alone.
        paginaVazia = true;
    }

    // Prints the footer at its fixed place above the bottom margin, whatever room the rows left.
    // On a Bobina page it follows the last band instead.
    void FecharPagina() {
        const TModelo& m = M();
        if (m.rodapePagina && !Oculto(m.rodapePagina->nome)) {
            if (m.Bobina()) {
                base = std::numeric_limits<double>::max();
            } else {
                y = m.AlturaPapel() - MInf() - m.rodapePagina->altura;
                base = m.AlturaPapel();
            }
            Emitir(*m.rodapePagina, false);
        }
        // The page is cut to its content plus the bottom margin, with a minimum height of 20:
        // content ending at 143 with a margin of 5 gives 148.
        if (m.Bobina()) pagina->tamanho.setHeight(std::max(y + MInf(), 20.0));
    }

    // Closing comes first because the footer prints the page's sums, which AbrirPagina then
    // zeroes.
    void QuebrarPagina() {
        FecharPagina();
        AbrirPagina();
    }

    // The height a band takes with its stretching texts.
    // The height a band takes with its stretching texts. Objects under a text that grows move
    // down by its growth, so nothing is printed over.
    double Altura(const TBanda& b, std::vector<TResolvido>& textos) {
        // textos runs parallel to b.objetos, and EmitirObjeto reads the same entries. Hidden
        // objects keep a default entry: they take no room and push nothing.
        textos.assign(b.objetos.size(), TResolvido());
        const int numero = int(doc.paginas.size()) - paginaInicial;
        std::vector<size_t> ordem;
        for (size_t i = 0; i < b.objetos.size(); ++i) {
            const TObjeto& o = b.objetos[i];
            if (Oculto(o.nome)) continue;
            ordem.push_back(i);
            if (o.tipo == TObjeto::Texto || o.tipo == TObjeto::Codigo) textos[i] = Resolver(o, numero);
            if (o.tipo == TObjeto::Texto && o.estica)
                textos[i].altura = std::max(o.altura, AlturaTexto(FonteDe(o, false), textos[i].texto, o.largura, 0));
        }
        // From top to bottom, so the displacement of the objects above is final before the ones
        // below use it.
        std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t c) { return b.objetos[a].y < b.objetos[c].y; });
        double h = b.altura;
        for (size_t k = 0; k < ordem.size(); ++k) {
            const size_t j = ordem[k];
            const TObjeto& o = b.objetos[j];
            for (size_t q = 0; q < k; ++q) {
                const size_t i = ordem[q];
                const TObjeto& e = b.objetos[i];
                const double cresce = textos[i].altura - e.altura;
                // Passes over objects that do not stretch, did not grow, or do not end above this
                // one; a text beside another does not push it.
                if (textos[i].altura < 0 || cresce <= 1e-6 || e.y + e.altura > o.y + 1e-6) continue;
                // Growth adds up along a chain but not side by side. If A grows 5 and B under it
                // grows 3, an object under both moves max(5, 5 + 3) = 8; if two neighbours grow 4
                // and 6, the object below moves 6.
                textos[j].deslocamento = std::max(textos[j].deslocamento, textos[i].deslocamento + cresce);
                textos[i].empurra = true;
            }
            const double alto = textos[j].altura >= 0 ? textos[j].altura : (o.tipo == TObjeto::Linha ? 0 : o.altura);
            // Only moved or stretching objects can raise the band; a fixed object that overhangs
            // it in the template leaves the height alone.
            if (textos[j].deslocamento > 0 || textos[j].altura >= 0) h = std::max(h, o.y + textos[j].deslocamento + alto);
            // The room the band left under what moved moves with it.
            h = std::max(h, b.altura + textos[j].deslocamento);
        }
        return h;
    }

    // The object's own family and size win over the template's. negrito comes from the row style
    // and can add bold but not remove it.
    TFonte FonteDe(const TObjeto& o, bool negrito) const {
        TFonte f;
        f.familia = o.estilo.familia.isEmpty() ? M().familia : o.estilo.familia;
        f.tamanho = o.estilo.tamanho > 0 ? o.estilo.tamanho : M().tamanho;
        f.negrito = o.estilo.negrito || negrito;
        f.italico = o.estilo.italico;
        return f;
    }

    static quint16 Alinhamento(const TEstiloTexto& e) {
        int a = 0;
        switch (e.alinhamento) {
        case TAlinhamento::Esquerda: a = Qt::AlignLeft; break;
        case TAlinhamento::Centro: a = Qt::AlignHCenter; break;
        case TAlinhamento::Direita: a = Qt::AlignRight; break;
        case TAlinhamento::Justificado: a = Qt::AlignJustify; break;
        }
        a |= e.meio ? Qt::AlignVCenter : Qt::AlignTop;
        return quint16(a);
    }

    QImage ImagemArquivo(const QString& nome) const {
        const QString pasta = Paths::InProgramFolder(QStringLiteral("Imagens"));
        const QString rel = Paths::NormalizeRelative(nome);
        // Only files inside the image folder: a name from a row cannot reach elsewhere.
        const QString caminho = QDir::cleanPath(pasta + QLatin1Char('/') + rel);
        // Compared after cleaning, so ".." steps are already resolved. The slash after the folder
        // name keeps a sibling folder whose name merely begins the same from matching.
        if (QDir::isAbsolutePath(rel) || !caminho.startsWith(QDir::cleanPath(pasta) + QLatin1Char('/')))
            throw ERelatorio(QStringLiteral("Relatório \"%1\": a imagem \"%2\" não está na pasta de imagens").arg(origem, nome));
        QImage img(caminho);
        if (img.isNull())
            throw ERelatorio(QStringLiteral("Relatório \"%1\": não foi possível ler a imagem %2").arg(origem, caminho));
        return img;
    }

    // Returns the index that an item keeps in recurso. Nothing is compared with earlier pictures,
    // so each call stores another entry.
    int Imagem(const QImage& img) {
        doc.imagens.push_back(img);
        return int(doc.imagens.size() - 1);
    }

    // Template file name to its index in doc.imagens, so a logo repeated on each page is read and
    // stored once. Cleared per run, because the document these indices belong to may be replaced.
    QHash<QString, int> imagensArquivo;

    // Adds one object to the current page, offset by x0 and y0, the band's corner. When exp is not
    // null, text and aggregates also add an export cell with the template's own position, so
    // columns line up whatever page the row is on.
    void EmitirObjeto(const TBanda& b, const TObjeto& o, const TResolvido& t, double x0, double y0, double hBanda,
                      const TEstiloLinha* estilo, TLinhaExportacao* exp) {
        const double topo = o.y + t.deslocamento;
        // A stretching text reaches the band's foot, unless it pushed others down.
        const double alto = t.altura < 0 ? o.altura : (t.empurra ? t.altura : std::max(t.altura, hBanda - topo));
        const QRectF r(x0 + o.x, y0 + topo, o.largura, alto);
        TItem it;
        it.r = r;
        switch (o.tipo) {
        case TObjeto::Texto:
        case TObjeto::Agregado: {
            QString texto;
            QVariant valor;
            bool unico = false;
            if (o.tipo == TObjeto::Agregado) {
                valor = ValorAgregado(o);
                texto = Formatar(valor, o.formato);
                unico = true;
            } else {
                texto = t.texto;
                valor = t.valor;
                unico = t.unico;
                if (!t.totais.empty()) {
                    // totais and totalDe grow together, one entry per text that shows the page
                    // count; recurso links the item to its entry.
                    doc.totais.push_back(t.totais);
                    doc.totalDe.push_back(0);  // this run's count, known at its end
                    it.recurso = int(doc.totais.size() - 1);
                }
            }
            it.tipo = TItem::Texto;
            it.texto = texto;
            TFonte fonte = FonteDe(o, estilo && estilo->negrito);
            // Shrinks one point at a time until the text fits or the limit is reached: from 10
            // with a limit of 7 it tries 9, 8 and 7, and keeps 7 even if the text is still too
            // wide.
            if (o.reduzirAte > 0)
                while (fonte.tamanho - 1 >= o.reduzirAte && LarguraTexto(fonte, texto) > o.largura) fonte.tamanho -= 1;
            it.fonte = doc.Fonte(fonte);
            it.alinhamento = Alinhamento(o.estilo);
            it.cor = (estilo && estilo->cor.isValid() ? estilo->cor : o.estilo.cor).rgba();
            it.fundo = o.estilo.fundo.isValid() ? o.estilo.fundo.rgba() : 0;
            it.borda = o.estilo.borda;
            it.espessura = float(o.espessura);
            // An empty text still makes an item when it has a border or background to draw.
            if (!texto.isEmpty() || it.borda || qAlpha(it.fundo)) pagina->itens.push_back(std::move(it));
            // A lone value is exported raw with its format, so numbers stay numbers; mixed text is
            // exported as printed. A lone value that prints as empty still keeps its cell.
            if (exp && (!texto.isEmpty() || unico))
                exp->celulas.push_back({o.x, o.largura, unico ? valor : QVariant(texto), unico ? o.formato : QString()});
            break;
        }
        case TObjeto::Linha:
            it.tipo = TItem::Linha;
            // Runs from one corner to the opposite one, so a height of 0 is a horizontal line and
            // a width of 0 a vertical one.
            it.r = QRectF(QPointF(x0 + o.x, y0 + topo), QPointF(x0 + o.x + o.largura, y0 + topo + o.altura));
            it.cor = o.estilo.cor.rgba();
            it.espessura = float(o.espessura);
            pagina->itens.push_back(std::move(it));
            break;
        case TObjeto::Retangulo:
            it.tipo = TItem::Retangulo;
            it.cor = o.estilo.cor.rgba();
            it.fundo = o.estilo.fundo.isValid() ? o.estilo.fundo.rgba() : 0;
            it.borda = true;
            it.espessura = float(o.espessura);
            pagina->itens.push_back(std::move(it));
            break;
        case TObjeto::Imagem: {
            QImage img;
            int indice = -1;
            // A picture set by the program wins over the template's file, field or variable.
            const auto pintada = o.nome.isEmpty() ? imagensPrograma.cend() : imagensPrograma.constFind(Chave(o.nome));
            if (pintada != imagensPrograma.cend()) {
                indice = Imagem(*pintada);
            } else if (o.arquivo.isEmpty() && o.campo.isEmpty() && o.texto.empty()) {
                break;  // painted by the program, which painted nothing
            } else if (!o.arquivo.isEmpty()) {
                indice = imagensArquivo.value(o.arquivo, -1);
                if (indice < 0) {
                    indice = Imagem(ImagemArquivo(o.arquivo));
                    imagensArquivo.insert(o.arquivo, indice);
                }
            } else {
                const QVariant v = o.campo.isEmpty() ? Variavel(o.texto.front().texto) : ValorCampo(o.dados, o.campo);
                // A null or an empty blob means there is no picture for this row, which prints
                // nothing and is not an error.
                if (v.isNull() || (v.metaType().id() == QMetaType::QByteArray && v.toByteArray().isEmpty())) break;
                // Bytes are decoded as an image file, a QImage is used as it is, and other values
                // are taken as a file name in the image folder.
                if (v.metaType().id() == QMetaType::QByteArray) {
                    img = QImage::fromData(v.toByteArray());
                    if (img.isNull())
                        throw ERelatorio(QStringLiteral("Relatório \"%1\": os bytes da imagem \"%2\" não são uma imagem")
                                             .arg(origem, o.nome.isEmpty() ? o.campo : o.nome));
                } else if (v.metaType().id() == QMetaType::QImage) {
                    img = v.value<QImage>();
                } else {
                    img = ImagemArquivo(v.toString());
                }
                indice = Imagem(img);
            }
            it.tipo = TItem::Imagem;
            it.recurso = indice;
            pagina->itens.push_back(std::move(it));
            break;
        }
        case TObjeto::Codigo: {
            // An empty code leaves its place blank, so the encoders are not called with empty
            // text.
            if (t.texto.isEmpty()) break;
            if (o.codigo == TCodigo::Qr) {
                it.tipo = TItem::Imagem;
                it.nitido = true;
                it.recurso = Imagem(TdmHelpers::QrCodeBitmap(t.texto).convertToFormat(QImage::Format_Mono));
                pagina->itens.push_back(std::move(it));
                break;
            }
            const Codigos::TBarras barras = o.codigo == TCodigo::Ean13    ? Codigos::Ean13(t.texto)
                                            : o.codigo == TCodigo::Itf    ? Codigos::Itf(t.texto)
                                                                          : Codigos::Code128(t.texto);
            // The quiet zone and the legend live inside the object's frame.
            const double legenda = std::min(3.0, r.height() / 4);
            // The legend takes up to 3 of the height and at most a quarter: 12 high leaves 9 for
            // the bars, 8 high leaves 6. The bars take 90% of the width, centred: 50 wide gives
            // 45, with 2.5 blank on each side.
            const double largura = r.width() * 0.9;
            doc.barras.push_back(barras.modulos);
            it.tipo = TItem::Barras;
            it.recurso = int(doc.barras.size() - 1);
            it.r = QRectF(r.x() + (r.width() - largura) / 2, r.y(), largura, r.height() - legenda);
            pagina->itens.push_back(it);
            TItem l;
            l.tipo = TItem::Texto;
            l.r = QRectF(r.x(), r.bottom() - legenda, r.width(), legenda);
            l.texto = barras.legenda;
            TFonte f = FonteDe(o, false);
            // Converts the legend's height from millimetres to points and keeps 80% of it: 3 mm
            // gives about 6.8 points, used when the object's font is larger.
            f.tamanho = std::min(f.tamanho, legenda * 72 / 25.4 * 0.8);
            l.fonte = doc.Fonte(f);
            l.alinhamento = Qt::AlignHCenter | Qt::AlignTop;
            pagina->itens.push_back(std::move(l));
            break;
        }
        case TObjeto::Grafico:
            EmitirGrafico(o, r);
            break;
        }
    }

    // Charts the dataset's loaded rows, whatever row its cursor is on. For a detail, these are the
    // rows of the master row last opened.
    void EmitirGrafico(const TObjeto& o, const QRectF& r) {
        const auto it = conjuntos.constFind(Chave(o.dados));
        if (it == conjuntos.cend()) return;
        const TConjunto& c = *it;
        const int cr = c.indice.value(Chave(o.campoRotulo)), cv = c.indice.value(Chave(o.campoValor));
        std::vector<std::pair<QString, double>> serie;
        for (const QVariantList& l : c.linhas) serie.emplace_back(Formatar(l.value(cr), QString()), Numero(l.value(cv)));
        if (serie.empty()) return;
        static const QRgb cores[] = {0xff4e79a7, 0xfff28e2b, 0xffe15759, 0xff76b7b2, 0xff59a14f,
                                     0xffedc948, 0xffb07aa1, 0xffff9da7, 0xff9c755f, 0xffbab0ac};
        const int fonte = doc.Fonte(TFonte{M().familia, 7, false, false});
        const double alturaRotulo = 4;
        if (o.grafico == TGrafico::Barras) {
            double maior = 0;
            for (const auto& s : serie) maior = std::max(maior, s.second);
            const double w = r.width() / double(serie.size());
            // Leaves one label strip above the bars for the values and one below for the names.
            const double h = r.height() - 2 * alturaRotulo;
            for (size_t i = 0; i < serie.size(); ++i) {
                // Heights are relative to the largest value: with 200 as the maximum and 50 of
                // room, 100 gives 25. Negative values get a flat bar, and the test avoids dividing
                // by zero when no value is positive.
                const double a = maior > 0 ? h * std::max(0.0, serie[i].second) / maior : 0;
                TItem b;
                b.tipo = TItem::Retangulo;
                // Each bar takes the middle 70% of its slot, and its top is measured down from the
                // frame so that the bars share one foot.
                b.r = QRectF(r.x() + w * double(i) + w * 0.15, r.y() + alturaRotulo + h - a, w * 0.7, a);
                b.fundo = cores[i % 10];
                pagina->itens.push_back(b);
                TItem v;
                v.tipo = TItem::Texto;
                v.fonte = fonte;
                v.alinhamento = Qt::AlignHCenter | Qt::AlignBottom;
                v.r = QRectF(r.x() + w * double(i), b.r.y() - alturaRotulo, w, alturaRotulo);
                v.texto = Formatar(serie[i].second, QStringLiteral("#,##0.##"));
                pagina->itens.push_back(v);
                v.alinhamento = Qt::AlignHCenter | Qt::AlignTop;
                v.r = QRectF(r.x() + w * double(i), r.bottom() - alturaRotulo, w, alturaRotulo);
                v.texto = serie[i].first;
                pagina->itens.push_back(std::move(v));
            }
            return;
        }
        double total = 0;
        for (const auto& s : serie) total += std::max(0.0, s.second);
        // Negative values count as zero here, so a series with nothing positive has no circle to
        // divide and draws nothing.
        if (total <= 0) return;
        const double lado = std::min(r.height(), r.width() / 2);
        const QRectF circulo(r.x(), r.y(), lado, lado);
        // Angles are in degrees by Qt's convention: 90 is twelve o'clock and a negative arc runs
        // clockwise. With 25 of 100 first, the slice covers -90 and the next one starts at 0.
        double inicio = 90;
        for (size_t i = 0; i < serie.size(); ++i) {
            const double arco = -360.0 * std::max(0.0, serie[i].second) / total;
            TItem f;
            f.tipo = TItem::Fatia;
            f.r = circulo;
            f.fundo = cores[i % 10];
            f.inicio = float(inicio);
            f.arco = float(arco);
            pagina->itens.push_back(f);
            inicio += arco;
            TItem q;
            q.tipo = TItem::Retangulo;
            q.r = QRectF(r.x() + lado + 3, r.y() + double(i) * alturaRotulo + 0.8, 2.4, 2.4);
            q.fundo = cores[i % 10];
            pagina->itens.push_back(q);
            TItem t;
            t.tipo = TItem::Texto;
            t.fonte = fonte;
            t.r = QRectF(r.x() + lado + 6.5, r.y() + double(i) * alturaRotulo, r.width() - lado - 6.5, alturaRotulo);
            // Both values go in one arg call, so a percent sign and digit inside a label are not
            // taken for a placeholder.
            t.texto = QStringLiteral("%1 (%2%)").arg(serie[i].first,
                                                     Formatar(100.0 * serie[i].second / total, QStringLiteral("#0.0")));
            pagina->itens.push_back(std::move(t));
        }
    }

    // Tests visibility, the band's condition and the dataset it requires. An undefined condition
    // variable means the band is not printed, instead of raising as Variavel would.
    bool PodeImprimir(const TBanda& b) const {
        if (Oculto(b.nome)) return false;
        if (!b.se.isEmpty()) {
            if (!VariavelDefinida(b.se)) return false;
            const QString v = Variavel(b.se).toString();
            // Without seIgual any non-empty value lets the band print; with it, the value's text
            // must be equal.
            if (b.seIgual.isEmpty() ? v.isEmpty() : v != b.seIgual) return false;
        }
        if (!b.requer.isEmpty()) {
            const auto it = conjuntos.constFind(Chave(b.requer));
            if (it == conjuntos.cend() || it->linhas.empty()) return false;
        }
        return true;
    }

    // The first style whose field matches wins, compared as text at the current row, so the order
    // of styles in the template matters.
    const TEstiloLinha* Estilo(const TBanda& b) const {
        for (const TEstiloLinha& e : b.estilos)
            if (ValorCampo(e.dados, e.campo).toString() == e.igual) return &e;
        return nullptr;
    }

    // `acumula`: the dataset whose row this band prints; its sums take the row on the page
    // the row lands on.
    void Emitir(const TBanda& b, bool quebra, bool zebra = false, const QString* acumula = nullptr) {
        // The band's callback runs first and may hide the band; the callbacks of its objects are
        // then skipped.
        if (antes) {
            AntesDe(b.nome);
            if (!Oculto(b.nome))
                for (const TObjeto& o : b.objetos) AntesDe(o.nome);
        }
        if (!PodeImprimir(b)) {
            // A row whose band is not printed still enters the totals.
            if (acumula) Acumular(*acumula);
            return;
        }
        std::vector<TResolvido> textos;
        double h = Altura(b, textos);
        // Measured before the break to decide on it. The test is made once, so a band taller than
        // a page is printed on the fresh page and overflows instead of breaking again.
        if (quebra && !paginaVazia && y + h > base + 1e-6) {
            QuebrarPagina();
            h = Altura(b, textos);  // the page number may have changed
        }
        if (acumula) {
            Acumular(*acumula);
            h = Altura(b, textos);  // running sums in the band itself
        }
        const TEstiloLinha* estilo = b.estilos.empty() ? nullptr : Estilo(b);
        QColor fundo = estilo && estilo->fundo.isValid() ? estilo->fundo : QColor();
        // The matching style's background wins over the alternate-row colour. It is added before
        // the objects so that it lies beneath them.
        if (!fundo.isValid() && zebra && b.zebra.isValid()) fundo = b.zebra;
        if (fundo.isValid()) {
            TItem f;
            f.tipo = TItem::Retangulo;
            f.r = QRectF(MEsq(), y, Util(), h);
            f.fundo = fundo.rgba();
            pagina->itens.push_back(f);
        }
        TLinhaExportacao exp;
        TLinhaExportacao* e = nullptr;
        // Decides which bands reach the export: rows, group bands, block footers and the summary
        // do. The title and the page bands leave e null and are only drawn.
        switch (b.tipo) {
        case TBanda::Registro: exp.tipo = TLinhaExportacao::Dados; e = &exp; break;
        case TBanda::CabecalhoGrupo:
        case TBanda::RodapeGrupo: exp.tipo = TLinhaExportacao::Grupo; e = &exp; break;
        case TBanda::RodapeBloco:
        case TBanda::Resumo: exp.tipo = TLinhaExportacao::Total; e = &exp; break;
        case TBanda::CabecalhoColunas:
            // The column header prints again on each page but is exported once per run.
            if (!titulosExportados) {
                exp.tipo = TLinhaExportacao::Titulos;
                e = &exp;
                titulosExportados = true;
            }
            break;
        default: break;
        }
        for (size_t i = 0; i < b.objetos.size(); ++i) {
            const TObjeto& o = b.objetos[i];
            if (Oculto(o.nome)) continue;
            EmitirObjeto(b, o, textos[i], MEsq(), y, h, estilo, e);
        }
        if (e && !exp.celulas.empty()) doc.linhas.push_back(std::move(exp));
        y += h;
        paginaVazia = false;
    }
    bool titulosExportados = false;

    // ------------------------------------------------------------------ blocks
    double AlturaFixa(const TBanda* b) const { return (b && PodeImprimir(*b)) ? b->altura : 0; }

    // The group headers from level `de` inward and one row.
    double AlturaAberturas(const TBloco& k, size_t de) const {
        // Uses template heights without stretching, which is an estimate good enough to keep
        // headers with a row. With group headers of 8 and 6 and a row of 5, starting at level 1
        // gives 11.
        double h = AlturaFixa(k.registro.get());
        for (size_t g = de; g < k.grupos.size(); ++g)
            if (!Oculto(k.grupos[g].nome)) h += AlturaFixa(k.grupos[g].cabecalho.get());
        return h;
    }

    // A new page when `h` millimetres do not fit on this one (a page never breaks empty).
    void Reservar(double h) {
        // The small tolerance keeps rounding in the sum of heights from breaking a page that is
        // exactly full.
        if (!paginaVazia && y + h > base + 1e-6) QuebrarPagina();
    }

    bool MesmaChave(const QVariantList& a, const QVariantList& b, int col) const { return a.value(col) == b.value(col); }

    // Prints one block: column header, then for each row the group footers that close, the group
    // headers that open, the row and its nested details, and at the end the remaining footers. It
    // calls itself for details with mestre false.
    void EmitirBloco(const TBloco& k, bool mestre) {
        if (Oculto(k.nome)) return;
        const TDados* d = M().Dados(k.dados);
        // A detail with a master field is read again for each master row. One without is opened
        // only if it is not yet loaded, and then repeats the same rows.
        if (mestre || Dependente(*d) || !conjuntos.value(Chave(k.dados)).carregado) Abrir(*d);
        TConjunto& c = conjuntos[Chave(k.dados)];
        // A detail with no rows prints nothing, not even its header or footer; a master block
        // without rows still prints both.
        if (!mestre && c.linhas.empty()) return;
        // For a detail this happens at each master row, so its totals cover that master row alone.
        Zerar(&k);
        const size_t n = c.linhas.size();
        // Headers never stay alone at the foot of a page: the column header, the group headers
        // and the first row go together.
        if (k.cabecalho) {
            Reservar(AlturaFixa(k.cabecalho.get()) + (n > 0 ? AlturaAberturas(k, 0) : 0));
            Emitir(*k.cabecalho, true);
        }
        // Set only after the header was printed. Had it been set earlier, a break before that
        // printing would put the header on the new page twice. Details leave it alone, so it is
        // the master's header that repeats.
        if (mestre) cabecalhoColunas = (k.cabecalho && !Oculto(k.cabecalho->nome)) ? k.cabecalho.get() : nullptr;
        std::vector<int> colunas;
        for (const TGrupo& g : k.grupos) colunas.push_back(c.indice.value(Chave(g.campo)));
        int zebra = 0;
        for (size_t i = 0; i < n; ++i) {
            // The outermost group whose value changed opens again with everything inside it.
            size_t muda = k.grupos.size();
            // The first row opens all groups.
            if (i == 0) muda = 0;
            else
                for (size_t g = 0; g < k.grupos.size(); ++g)
                    if (!MesmaChave(c.linhas[i - 1], c.linhas[i], colunas[g])) {
                        muda = g;
                        break;
                    }
            if (i > 0 && muda < k.grupos.size()) {
                // Steps back to the group's last row so that its footers show the values of the
                // group being closed, not of the one about to open.
                c.atual = qsizetype(i - 1);
                // Inner groups close first: with three groups and a change at level 1, the footers
                // of 2 and then 1 are printed.
                for (size_t g = k.grupos.size(); g-- > muda;)
                    if (k.grupos[g].rodape && !Oculto(k.grupos[g].nome)) Emitir(*k.grupos[g].rodape, true);
            }
            c.atual = qsizetype(i);
            // Reserves room before the resets and headers, so the group headers and the row that
            // follows move to the next page together.
            if (muda < k.grupos.size()) Reservar(AlturaAberturas(k, muda));
            for (size_t g = muda; g < k.grupos.size(); ++g) {
                // Reset even when the group is hidden or has no header, because its footer or
                // another band may print the sum.
                Zerar(&k.grupos[g]);
                if (k.grupos[g].cabecalho && !Oculto(k.grupos[g].nome)) Emitir(*k.grupos[g].cabecalho, true);
                // Alternate shading starts over in each group.
                zebra = 0;
            }
            // With zebraImpar the first, third and fifth rows are shaded, otherwise the second and
            // fourth. Passing the dataset makes Emitir add this row to the sums, and this is the
            // one call that does so.
            Emitir(*k.registro, true, (zebra++ % 2) == (k.registro->zebraImpar ? 0 : 1), &k.dados);
            for (const TBloco& det : k.detalhes) {
                EmitirBloco(det, false);
                // A detail over the same dataset moves the shared cursor, so it is put back on
                // this row.
                c.atual = qsizetype(i);
            }
        }
        if (n > 0) {
            // The groups still open close on the last row, and the block footer after them reads
            // that same row.
            c.atual = qsizetype(n - 1);
            for (size_t g = k.grupos.size(); g-- > 0;)
                if (k.grupos[g].rodape && !Oculto(k.grupos[g].nome)) Emitir(*k.grupos[g].rodape, true);
        }
        if (k.rodape) Emitir(*k.rodape, true);
        // Cleared after the footer, so a break caused by the footer still repeats the column
        // header, while pages opened later for the summary do not.
        if (mestre) cabecalhoColunas = nullptr;
    }

    // The identification line in the top margin of this run's pages (sheets only).
    void Identificar() {
        const TModelo& m = M();
        if (identificacao.trimmed().isEmpty() || m.Bobina()) return;
        TFonte f;
        f.familia = m.familia;
        f.tamanho = 7;
        const double altura = 3.5;
        // Sits half a millimetre above the top margin's end: a margin of 10 puts it at 6. With a
        // margin too small for it, it stays 0.5 from the paper's edge and reaches into the content
        // area.
        const double topo = std::max(0.5, MSup() - altura - 0.5);
        // Earlier pages of an appended document are skipped, since their own run already marked
        // them.
        for (size_t i = size_t(paginaInicial); i < doc.paginas.size(); ++i) {
            TItem t;
            t.tipo = TItem::Texto;
            t.fonte = doc.Fonte(f);
            t.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            t.cor = 0xff404040;
            t.r = QRectF(MEsq(), topo, m.LarguraPapel() - MEsq() - MDir(), altura);
            t.texto = identificacao;
            doc.paginas[i].itens.push_back(std::move(t));
        }
    }

    // Runs the layout from start to end. With acrescentar the pages are added after those of the
    // previous run, provided it finished; otherwise the document starts empty. State kept from an
    // earlier run is cleared first, so the same report can be prepared again with new values.
    void Preparar(bool acrescentar) {
        const TModelo& m = M();
        // Text is measured with the font system, which lives in the graphical application.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            throw ERelatorio(QStringLiteral("Relatório \"%1\": o programa não iniciou a parte gráfica que desenha relatórios")
                                 .arg(origem));
        if (!(acrescentar && preparado)) doc = TDocumento();
        paginaInicial = int(doc.paginas.size());
        const size_t totaisAntes = doc.totalDe.size();
        preparado = false;
        conjuntos.clear();
        indicesDetalhe.clear();
        consultas.clear();
        donos.clear();
        imagensArquivo.clear();
        titulosExportados = false;
        cabecalhoColunas = nullptr;
        // Taken once, so the date and time agree on all pages of the run.
        momento = momentoFixo.isValid() ? momentoFixo : QDateTime::currentDateTime();
        // Comes before the datasets open, so a missing variable is reported without running a
        // query.
        ConferirVariaveis();
        RegistrarAgregados();
        // Datasets with no master open first, so titles and parameters can read them.
        for (const TDados& d : m.dados)
            if (!Dependente(d)) Abrir(d);
        // A master block opens with no row above it to supply field values, so a dependent dataset
        // is refused here, before any page is made.
        for (const TBloco& k : m.blocos)
            if (Dependente(*m.Dados(k.dados)))
                throw ERelatorio(QStringLiteral("Relatório \"%1\": os dados \"%2\" dependem de outro conjunto e só podem "
                                                "ser detalhe")
                                     .arg(origem, k.dados));
        // Opened after the datasets, because the page header may show fields or sums.
        AbrirPagina();
        if (m.titulo) Emitir(*m.titulo, true);
        for (const TBloco& k : m.blocos) EmitirBloco(k, true);
        // Fields printed after the rows show the last one.
        for (auto it = conjuntos.begin(); it != conjuntos.end(); ++it)
            if (!it->linhas.empty()) it->atual = qsizetype(it->linhas.size() - 1);
        if (m.resumo) Emitir(*m.resumo, true);
        FecharPagina();
        Identificar();
        // Fills in the page count of this run's texts only: 3 pages appended to 5 show a total of
        // 3, and the first 5 keep theirs.
        for (size_t i = totaisAntes; i < doc.totalDe.size(); ++i) doc.totalDe[i] = int(doc.paginas.size()) - paginaInicial;
        consultas.clear();
        donos.clear();
        // The document may be replaced or grow after this, so the pointer into it is dropped.
        pagina = nullptr;
        preparado = true;
    }
};

// ----------------------------------------------------------------------------------------------

TRelatorio::TRelatorio() : d(std::make_unique<Impl>()) { d->dono = this; }
// Defined here because deleting Impl needs its full definition, which the header does not have.
TRelatorio::~TRelatorio() = default;

// Finds a template by name. A file in the program's Relatorios folder takes precedence over the
// one built into the program, so a template can be replaced without a new build.
void TRelatorio::Carregar(const QString& nome) {
    // One area folder at most ("vendas/RepFechaConta.xml"): two areas may ship a template of the
    // same name, and one must never shadow the other.
    static const QRegularExpression area(QStringLiteral("^[a-z]+/"));
    // Removes one lower-case folder: "vendas/x.xml" leaves "x.xml" and passes, while "a/b/x.xml"
    // leaves "b/x.xml" and is refused, as are backslashes and names that start with a dot.
    const QString arquivo = QString(nome).remove(area);
    if (arquivo.isEmpty() || arquivo.contains(u'/') || arquivo.contains(u'\\') || arquivo.startsWith(u'.'))
        throw ERelatorio(QStringLiteral("Nome de modelo de relatório inválido: \"%1\"").arg(nome));
    const QString local = Paths::InProgramFolder(QStringLiteral("Relatorios/") + nome);
    if (QFileInfo(local).isFile()) {
        CarregarArquivo(local);
        return;
    }
    const QString recurso = QStringLiteral(":/relatorios/") + nome;
    if (!QFileInfo::exists(recurso))
        throw ERelatorio(QStringLiteral("Modelo de relatório \"%1\" não encontrado (nem em %2)").arg(nome, local));
    CarregarArquivo(recurso);
}

void TRelatorio::CarregarArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ERelatorio(QStringLiteral("Não foi possível abrir o modelo de relatório %1: %2").arg(caminho, f.errorString()));
    d->Carregar(f.readAll(), QFileInfo(caminho).fileName());
}

void TRelatorio::CarregarBytes(const QByteArray& xml, const QString& origem) { d->Carregar(xml, origem); }

QString TRelatorio::Nome() const { return d->modelo ? d->modelo->nome : QString(); }

// Keeps the connection's name, not the handle; it is looked up again when a statement is created,
// so that connection must still exist when Preparar runs.
void TRelatorio::SetConexao(const QSqlDatabase& db) {
    d->conexao = db.connectionName();
    d->temConexao = true;
}

void TRelatorio::SetVariavel(const QString& nome, const QVariant& valor) { d->variaveis.insert(Chave(nome), valor); }

// An invalid moment goes back to the clock at the time of Preparar.
void TRelatorio::SetMomento(const QDateTime& momento) { d->momentoFixo = momento; }

// Needs a loaded template that declares the dataset. Rows must have one value per column because
// they are read by position. The table is kept for later runs until it is set again or another
// template is loaded.
void TRelatorio::SetDados(const QString& dataset, const TTabela& tabela) {
    if (!d->M().Dados(dataset))
        throw ERelatorio(QStringLiteral("Relatório \"%1\": o modelo não declara os dados \"%2\"").arg(d->origem, dataset));
    for (const QVariantList& l : tabela.Linhas)
        if (l.size() != tabela.Campos.size())
            throw ERelatorio(QStringLiteral("Relatório \"%1\": uma linha dos dados \"%2\" tem %3 valores para %4 campos")
                                 .arg(d->origem, dataset)
                                 .arg(l.size())
                                 .arg(tabela.Campos.size()));
    d->entregues.insert(Chave(dataset), tabela);
}

bool TRelatorio::DeclaraDados(const QString& dataset) const { return d->modelo && d->modelo->Dados(dataset); }

void TRelatorio::SetDados(const QString& dataset, QSqlQuery& consulta) {
    if (!consulta.isActive())
        throw ERelatorio(QStringLiteral("Relatório \"%1\": a consulta dos dados \"%2\" não foi executada: %3")
                             .arg(d->origem, dataset, consulta.lastError().text()));
    TTabela t;
    const QSqlRecord rec = consulta.record();
    for (int i = 0; i < rec.count(); ++i) t.Campos.append(rec.fieldName(i));
    // A query that has already moved is rewound so the rows read so far are delivered too; going
    // back needs a query that is not forward-only.
    if (consulta.isSelect() && consulta.at() != QSql::BeforeFirstRow) consulta.seek(QSql::BeforeFirstRow);
    while (consulta.next()) {
        QVariantList l;
        for (int i = 0; i < rec.count(); ++i) l.append(consulta.value(i));
        t.Linhas.append(l);
    }
    SetDados(dataset, t);
}

// Hides or shows everything that bears the name, be it band, object, block or group. An unknown
// name raises, so a misspelling is noticed.
void TRelatorio::SetVisivel(const QString& nome, bool visivel) {
    if (!d->NomeExiste(nome))
        throw ERelatorio(QStringLiteral("Relatório \"%1\": não há banda, grupo nem objeto chamado \"%2\"").arg(d->origem, nome));
    if (visivel) d->ocultos.remove(Chave(nome));
    else d->ocultos.insert(Chave(nome));
}

bool TRelatorio::Existe(const QString& nome) const { return d->modelo && d->NomeExiste(nome); }

// False for a name the template does not have, as well as for a hidden one.
bool TRelatorio::Visivel(const QString& nome) const { return Existe(nome) && !d->Oculto(nome); }

void TRelatorio::SetImagem(const QString& nome, const QImage& imagem) {
    if (!d->NomeExiste(nome))
        throw ERelatorio(QStringLiteral("Relatório \"%1\": não há banda, grupo nem objeto chamado \"%2\"").arg(d->origem, nome));
    // A null image withdraws the program's picture, and the object goes back to its own file,
    // field or variable.
    if (imagem.isNull()) d->imagensPrograma.remove(Chave(nome));
    else d->imagensPrograma.insert(Chave(nome), imagem);
}

void TRelatorio::SetAntesImprimir(TAntesImprimir antes) { d->antes = std::move(antes); }

void TRelatorio::SetMargens(double esquerda, double superior, double direita, double inferior) {
    d->margens[0] = esquerda;
    d->margens[1] = superior;
    d->margens[2] = direita;
    d->margens[3] = inferior;
}

// The margins in effect, overrides included; raises when no template is loaded.
QMarginsF TRelatorio::Margens() const { return QMarginsF(d->MEsq(), d->MSup(), d->MDir(), d->MInf()); }

void TRelatorio::SetIdentificacao(const QString& texto) { d->identificacao = texto; }

void TRelatorio::SetMetadadosPdf(const TMetadadosPdf& metadados) { d->metadados = metadados; }

const TMetadadosPdf& TRelatorio::MetadadosPdf() const { return d->metadados; }

void TRelatorio::Preparar(bool acrescentar) { d->Preparar(acrescentar); }

int TRelatorio::Paginas() const { return int(d->doc.paginas.size()); }

QSizeF TRelatorio::TamanhoPaginaMm(int pagina) const {
    // A page out of range gives an invalid size, not an error.
    if (pagina < 0 || pagina >= Paginas()) return {};
    return d->doc.paginas[size_t(pagina)].tamanho;
}

// Raises unless the last Preparar ran to its end. The reference is to the live document, which the
// next Preparar changes.
const TDocumento& TRelatorio::Documento() const {
    if (!d->preparado) throw ERelatorio(QStringLiteral("O relatório não foi preparado"));
    return d->doc;
}

void TRelatorio::DesenharPagina(int pagina, QPainter& p, double pxPorMm) const { Documento().Desenhar(pagina, p, pxPorMm); }

}  // namespace zunfo::Relatorio

// Every statement of the program on a company's rows names the company. The program's SQL is read
// from its sources: the C++ string literals of one statement joined (with the named constants of
// the file they use), the report templates' <sql> and the bodies of the schema's functions. A
// statement on a table whose rows each company numbers itself (its primary key holds the company
// column) or that hangs on such rows by their per-company ids must name that table's company
// column and bind a company somewhere (a value, a parameter, the row's own company in a trigger).
//
// What a reader of sources cannot judge is listed below with the reason; everything else the
// scan finds is a statement to mend.
#include "support/TestDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace zunfo::test;

namespace {

// Tables that hang on a company's rows by the per-company ids of those rows (a product, a sale,
// a category) and carry the company of the row they hang on; a company's coupons and
// scheduled orders, whose names and references repeat across companies; the card requests and
// card log, which name a company's sale by its number; the step links, which name a
// company's product by its code; a sale's fiscal documents, their failures and each company's
// voided numbers.
const char* const kFilhasDeLinhaDaEmpresa[] = {"materiais_agenda",  "materiais_ticket", "vendaitem_pacote",
                                                "vendaitemopcional", "observacoes",      "venda_pag_antecipado",
                                                "integracao_referencia_mesa", "cupom", "agendamento",
                                                "fila_tef", "log_tef", "etapa_produtos",
                                                "nfce", "nfce_erro", "nfce_inutilizacao"};

struct TPermitida {
    const char* arquivo;  // the end of the file's path
    const char* tabela;
    const char* trecho;  // a piece of the statement
};

// Statements the scan flags that are right as they stand, each with why.
const TPermitida kPermitidas[] = {
    // Installation-wide settings kept on every company's row alike (the SQL trace).
    {"src/admin/uConsoleTecnico.cpp", "empresas", "UPDATE empresas SET log_sql"},
    {"src/core/uDmConexao.cpp", "empresas", "UPDATE empresas SET log_sql = 0"},
    // The login's company picker and the company record list every company.
    {"src/core/uLoginUsuario.cpp", "empresas", "FROM EMPRESAS ORDER BY EMP_001"},
    {"src/core/uDm.cpp", "empresas", "FROM EMPRESAS EMP"},
    // Background pass over all companies: re-ciphers each company's certificate password on its own row.
    {"src/core/uSegredos.cpp", "empresas", "senha_certificado NOT LIKE"},
    // Background pass over all companies: the mobile pre-bill loop reads each sale with its company
    // (emp_001 in the row) and prints it for that company.
    {"src/printing/uImpressaoLoops.cpp", "venda", "impressao_mobile = 'S'"},
    // New product ids are taken over the whole table, so they stay unique across companies.
    {"src/registry/uImportacaoProduto.cpp", "materiais", "COALESCE(MAX(mat_001), 0) + 1 FROM materiais"},
    // Lists and searches whose company filter is their own field or routine (filtro_where, the
    // search window's filter argument, the Filtro... routine beside the query), added to the
    // query by the list window.
    {"src/sales/uClienteVenda.cpp", "clientes", "from clientes c left join cidades d"},
    {"src/tables/uPessoasMesa.cpp", "clientes", "from clientes"},
    {"src/registry/uConsultaProduto.cpp", "materiais", "FROM materiais m LEFT JOIN categoria c"},
    {"src/registry/uMovimentoEstoque.cpp", "materiais", "FROM materiais m LEFT JOIN unidades u"},
    {"src/registry/uMovimentoEstoque.cpp", "unidades", "FROM composicao c JOIN unidades u"},
    // Inserts whose column list is built from the record's columns, the company's among them.
    {"src/registry/forms/uDetalheFormaPgto.cpp", "formapgto", "INSERT INTO formapgto (%1)"},
    {"src/registry/uSugestoesCliente.cpp", "clientes", "INSERT INTO clientes (%1)"},
    {"src/fiscal/nfce/uDmNFCe.cpp", "nfce", "INSERT INTO nfce (%1) VALUES (%2)"},
    // Conditions kept apart and used after "c.emp_001 = ?" (the customer purge).
    {"src/registry/uCadastroCliente.cpp", "venda", "NOT EXISTS (SELECT 1 FROM venda v WHERE v.cli_001 = c.cli_001"},
    // Reached through an ingredient by its own id (unique across companies): the rows are the
    // ingredient's company's.
    {"src/registry/uFichaTecnica.cpp", "materiais", "JOIN materiais m ON m.mat_001 = f.id_material AND m.emp_001 = c.id_empresa"},
    // The fiscal console's SAT list shows the CF-e of every company of the establishment, each row
    // with its company (id_empresa), and acts on that row's company.
    {"src/fiscal/nfce/uConsVendaSAT.cpp", "venda", "FROM venda v JOIN caixaitem ci"},
    // Statements completed by a routine of their file that adds the company: comCanal puts
    // "v.emp_001 = :emp" in the place of "AND 1=1"; the lines' list takes its callers' condition,
    // which names the sale and its company.
    {"src/reports/uGraficosVendas.cpp", "venda", "AND 1=1"},
    {"src/reports/uGraficosVendas.cpp", "caixaitem", "AND 1=1"},
    {"src/sales/uItensAcoes.cpp", "vendaitem", "FROM vendaitem ite JOIN materiais mat"},
    // onde() adds the shift's condition, which names v.emp_001; the ranking's lines (linhas())
    // keep the company's sales (ve.emp_001 = :empresa).
    {"src/delivery/uDetalhamentoMotoboy.cpp", "venda", "FROM venda v JOIN usuarios u ON u.usu_001 = v.id_entregador"},
    {"src/reports/uRankingUsuario.cpp", "categoria", "FROM contadas c"},
    // The add-on's id is its own across companies: its sale lines are the add-on company's, and
    // its category links in every company go with the add-on.
    {"src/registry/uCadastroOpcional.cpp", "opcional_categoria", "DELETE FROM opcional_categoria WHERE id_opcional = ?"},
    // Steps are the establishment's, shared by its companies: a step deleted takes its product
    // links in every company with it.
    {"src/registry/uCadastroEtapa.cpp", "etapa_produtos", "UPDATE etapa_produtos SET status = 0 WHERE id_etapa = ?"},
    {"src/registry/uCadastroEtapa.cpp", "etapa_produtos", "DELETE FROM etapa_produtos WHERE id_etapa = ?"},
    {"db/schema/06_cadastros.sql", "vendaitemopcional", "id_opcional = OLD.id_opcional"},
};

struct TToken {
    char tipo;  // 'L' literal, 'S' statement end, 'I' identifier, '=' assignment, '(' call
    QString texto;
    int linha;
};

// Between pieces of one statement that C++ does not join (a literal, then code, then another
// literal): the next piece is another text, so no table name runs into a caption.
const QString kEntrePedacos = QStringLiteral(" ; ");

bool letra(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The tokens of a C++ source that matter here. Braces end a statement only where they open or
// close a block; those of initializer lists stay inside it.
QList<TToken> tokens(const QString& s) {
    QList<TToken> r;
    QList<bool> pilha;
    int linha = 1;
    const int n = s.size();
    static const QRegularExpression bruto(QStringLiteral("\\A(?:u8|u|U|L)?R\"([^(\\s]*)\\("));
    static const QRegularExpression caractere(QStringLiteral("\\A'(\\\\.[^']*|[^'\\\\])'"));
    static const QRegularExpression palavraFinal(QStringLiteral("(\\w+)\\s*$"));
    for (int i = 0; i < n;) {
        const QChar c = s[i];
        if (c == QLatin1Char('\n')) {
            ++linha;
            ++i;
            continue;
        }
        if (s.mid(i, 2) == QLatin1String("//") || (c == QLatin1Char('#') && (i == 0 || s[i - 1] == QLatin1Char('\n')))) {
            const int j = s.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j;
            continue;
        }
        if (s.mid(i, 2) == QLatin1String("/*")) {
            const int j = s.indexOf(QLatin1String("*/"), i);
            linha += s.mid(i, j - i).count(QLatin1Char('\n'));
            i = j + 2;
            continue;
        }
        if (i == 0 || !letra(s[i - 1])) {
            const QRegularExpressionMatch m = bruto.match(QStringView(s).mid(i, 40));
            if (m.hasMatch()) {
                const QString fim = QLatin1Char(')') + m.captured(1) + QLatin1Char('"');
                const int inicio = i + int(m.capturedLength());
                const int e = s.indexOf(fim, inicio);
                r.append({'L', s.mid(inicio, e - inicio), linha});
                linha += s.mid(i, e - i).count(QLatin1Char('\n'));
                i = e + int(fim.size());
                continue;
            }
        }
        if (c == QLatin1Char('"')) {
            QString t;
            int j = i + 1;
            while (j < n && s[j] != QLatin1Char('"')) {
                if (s[j] == QLatin1Char('\\')) {
                    const QChar e = j + 1 < n ? s[j + 1] : QChar();
                    t += (e == QLatin1Char('"') || e == QLatin1Char('\\') || e == QLatin1Char('\'')) ? e : QLatin1Char(' ');
                    j += 2;
                } else {
                    t += s[j++];
                }
            }
            r.append({'L', t, linha});
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            const QRegularExpressionMatch m = caractere.match(QStringView(s).mid(i, 12));
            i += (m.hasMatch() && !(i > 0 && s[i - 1].isLetterOrNumber())) ? int(m.capturedLength()) : 1;
            continue;
        }
        if (c == QLatin1Char(';')) {
            r.append({'S', QStringLiteral(";"), linha});
            ++i;
            continue;
        }
        if (c == QLatin1Char('{')) {
            int k = i - 1;
            while (k >= 0 && s[k].isSpace()) --k;
            const QChar antes = k >= 0 ? s[k] : QLatin1Char(';');
            const QString palavra = palavraFinal.match(s.mid(qMax(0, k - 20), k - qMax(0, k - 20) + 1)).captured(1);
            static const QSet<QString> blocos{QStringLiteral("else"),     QStringLiteral("try"),      QStringLiteral("do"),
                                              QStringLiteral("const"),    QStringLiteral("override"), QStringLiteral("noexcept"),
                                              QStringLiteral("mutable"),  QStringLiteral("namespace")};
            const bool bloco = QStringLiteral("){};").contains(antes) || blocos.contains(palavra);
            pilha.append(bloco);
            if (bloco) r.append({'S', QStringLiteral("{"), linha});
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            const bool bloco = pilha.isEmpty() ? true : pilha.takeLast();
            if (bloco) r.append({'S', QStringLiteral("}"), linha});
            ++i;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i;
            while (j < n && letra(s[j])) ++j;
            r.append({'I', s.mid(i, j - i), linha});
            i = j;
            continue;
        }
        if (c == QLatin1Char('=') && (i + 1 >= n || s[i + 1] != QLatin1Char('='))) r.append({'=', QStringLiteral("="), linha});
        if (c == QLatin1Char('(')) r.append({'(', QStringLiteral("("), linha});
        ++i;
    }
    return r;
}

// Named texts of the file: "name = literals;" and "name() { return literals; }".
QHash<QString, QString> constantes(const QList<TToken>& t) {
    static const QSet<QString> envoltorios{QStringLiteral("QStringLiteral"), QStringLiteral("QLatin1String"),
                                           QStringLiteral("QString"), QStringLiteral("fromLatin1"),
                                           QStringLiteral("fromUtf8")};
    QHash<QString, QString> r;
    for (int k = 0; k + 1 < t.size(); ++k) {
        if (t[k].tipo != 'I') continue;
        int j = k + 1;
        QStringList textos;
        if (t[j].tipo == '=') {
            for (++j; j < t.size() && (t[j].tipo == 'L' || t[j].tipo == '(' ||
                                       (t[j].tipo == 'I' && envoltorios.contains(t[j].texto)));
                 ++j)
                if (t[j].tipo == 'L') textos << t[j].texto;
            if (!textos.isEmpty() && j < t.size() && t[j].tipo == 'S' && t[j].texto == QLatin1String(";"))
                r.insert(t[k].texto, textos.join(QString()));
        } else if (t[j].tipo == '(') {
            ++j;
            while (j < t.size() && t[j].tipo == 'I' && t[j].texto == QLatin1String("const")) ++j;
            if (j + 1 < t.size() && t[j].tipo == 'S' && t[j].texto == QLatin1String("{") &&
                t[j + 1].texto == QLatin1String("return")) {
                for (j += 2; j < t.size() && t[j].tipo != 'S'; ++j)
                    if (t[j].tipo == 'L') textos << t[j].texto;
                if (!textos.isEmpty()) r.insert(t[k].texto, textos.join(QString()));
            }
        }
    }
    return r;
}

struct TComando {
    int linha;
    QString texto;
};

// The SQL of each C++ statement: its literals and the named texts it uses. A list's query and its
// filter are set in statements of one block, so they are read together; a named text is read
// where it is used, unless no statement of the file uses it.
QList<TComando> comandosCpp(const QString& fonte) {
    const QList<TToken> t = tokens(fonte);
    const QHash<QString, QString> nomes = constantes(t);
    QHash<QString, int> usos;
    for (const TToken& k : t)
        if (k.tipo == 'I') ++usos[k.texto];
    QList<TComando> r;
    QString textos;
    QStringList ids;
    int linha = 0;
    bool lista = false;
    char anterior = 0;
    for (const TToken& k : t) {
        if (k.tipo == 'S') {
            if (ids.contains(QLatin1String("sql_consulta")) && k.texto == QLatin1String(";")) lista = true;
            if (lista && k.texto == QLatin1String(";")) continue;
            lista = false;
            // "const char* const kX = ..." defines a text read at its uses.
            QStringList proprios;
            for (const QString& i : ids)
                if (!QStringList{QStringLiteral("const"), QStringLiteral("char"), QStringLiteral("static"),
                                 QStringLiteral("QString"), QStringLiteral("QStringLiteral"), QStringLiteral("QLatin1String"),
                                 QStringLiteral("constexpr"), QStringLiteral("inline"), QStringLiteral("fromUtf8"),
                                 QStringLiteral("fromLatin1")}
                         .contains(i))
                    proprios << i;
            const bool definicao = proprios.size() == 1 && nomes.contains(proprios[0]) && usos.value(proprios[0]) > 1;
            if (!textos.isEmpty() && !definicao) {
                QString tudo = textos;
                for (const QString& i : ids)
                    if (nomes.contains(i)) tudo += kEntrePedacos + nomes.value(i);
                r.append({linha, tudo});
            }
            textos.clear();
            ids.clear();
            linha = 0;
        } else if (k.tipo == 'L') {
            if (textos.isEmpty()) linha = k.linha;
            // Literals side by side are one text, as the compiler joins them.
            else if (anterior != 'L') textos += kEntrePedacos;
            textos += k.texto;
        } else if (k.tipo == 'I') {
            ids << k.texto;
        }
        anterior = k.tipo;
    }
    return r;
}

QList<TComando> comandosXml(const QString& fonte) {
    QList<TComando> r;
    static const QRegularExpression sql(QStringLiteral("<sql>(.*?)</sql>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto m = sql.globalMatch(fonte); m.hasNext();) {
        const QRegularExpressionMatch x = m.next();
        r.append({int(fonte.left(x.capturedStart()).count(QLatin1Char('\n'))) + 1, x.captured(1)});
    }
    return r;
}

// The statements of the schema's functions (DO blocks are upgrades of older databases and are
// run once by the schema itself).
QList<TComando> comandosFuncoes(const QString& fonte) {
    QList<TComando> r;
    static const QRegularExpression funcao(QStringLiteral("CREATE\\s+(?:OR\\s+REPLACE\\s+)?FUNCTION\\b.*?\\$(\\w*)\\$(.*?)\\$\\1\\$"),
                                           QRegularExpression::DotMatchesEverythingOption |
                                               QRegularExpression::CaseInsensitiveOption);
    for (auto m = funcao.globalMatch(fonte); m.hasNext();) {
        const QRegularExpressionMatch x = m.next();
        const int base = int(fonte.left(x.capturedStart(2)).count(QLatin1Char('\n'))) + 1;
        const QString corpo = x.captured(2);
        int inicio = 0;
        for (const QString& parte : corpo.split(QLatin1Char(';'))) {
            r.append({base + int(corpo.left(inicio).count(QLatin1Char('\n'))), parte});
            inicio += int(parte.size()) + 1;
        }
    }
    return r;
}

struct TAchado {
    QString arquivo;
    int linha;
    QString tabela;
    QString texto;
};

const QString kCol = QStringLiteral("(?:emp_001|id_empresa)");

// Some company column is compared with a value that is not another row's company column.
bool ligaEmpresa(QString t) {
    static const QList<QRegularExpression> sim = [] {
        const auto re = [](const QString& p) {
            return QRegularExpression(p, QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        };
        return QList<QRegularExpression>{
            // col = value (a parameter, a literal, a variable, one appended after the text)
            re(QStringLiteral("(?:\\b\\w+\\.)?%1\\b\\s*(?:=|<>|\\bIN\\b)\\s*(?!\\s*(?:\\w+\\.)?%1\\b)(?:\\S|$)").arg(kCol)),
            // value = col
            re(QStringLiteral("(?:[?:]\\w*|\\b\\d+|\\bp_\\w+|\\bv_\\w+|\\b_\\w+)\\s*=\\s*(?:\\b\\w+\\.)?%1\\b").arg(kCol)),
            // rows kept with their company: each group is one company's
            re(QStringLiteral("GROUP\\s+BY[^;]*\\b%1\\b").arg(kCol)),
            re(QStringLiteral("\\bINSERT\\s+INTO\\s+\\w+\\s*\\([^)]*\\b%1\\b").arg(kCol)),
            re(QStringLiteral("COALESCE\\(\\s*(?:\\w+\\.)?%1\\s*,").arg(kCol)),
            // a text completed by .arg(): its pieces come from the code
            re(QStringLiteral("%\\d")),
        };
    }();
    // A trigger's row names its own company.
    static const QRegularExpression linhaPropria(QStringLiteral("\\b(?:OLD|NEW)\\.%1\\b").arg(kCol),
                                                 QRegularExpression::CaseInsensitiveOption);
    t.replace(linhaPropria, QStringLiteral(" :v "));
    for (const QRegularExpression& r : sim)
        if (r.match(t).hasMatch()) return true;
    return false;
}

// The company tables the statement reads or writes without naming their company.
QStringList semEmpresa(const QString& texto, const QSet<QString>& tabelas) {
    static const QRegularExpression ref(QStringLiteral("\\b(FROM|JOIN|UPDATE|INTO)\\s+(\\w+)(?:\\s+(?:AS\\s+)?(\\w+))?"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QSet<QString> palavras{
        QStringLiteral("where"),  QStringLiteral("on"),       QStringLiteral("join"),   QStringLiteral("left"),
        QStringLiteral("right"),  QStringLiteral("inner"),    QStringLiteral("outer"),  QStringLiteral("full"),
        QStringLiteral("cross"),  QStringLiteral("group"),    QStringLiteral("order"),  QStringLiteral("limit"),
        QStringLiteral("set"),    QStringLiteral("values"),   QStringLiteral("select"), QStringLiteral("using"),
        QStringLiteral("natural"), QStringLiteral("lateral"), QStringLiteral("union"),  QStringLiteral("and"),
        QStringLiteral("or"),     QStringLiteral("as"),       QStringLiteral("for"),    QStringLiteral("returning"),
        QStringLiteral("having"), QStringLiteral("window"),   QStringLiteral("offset"), QStringLiteral("fetch"),
        QStringLiteral("except"), QStringLiteral("intersect")};
    struct TRef {
        QString tabela, apelido;
    };
    QList<TRef> refs;
    for (auto m = ref.globalMatch(texto); m.hasNext();) {
        const QRegularExpressionMatch x = m.next();
        const QString t = x.captured(2).toLower();
        if (!tabelas.contains(t)) continue;
        QString a = x.captured(3);
        if (palavras.contains(a.toLower())) a.clear();
        refs.append({t, a});
    }
    QStringList r;
    static const QRegularExpression nua(QStringLiteral("(?<![.\\w])%1\\b").arg(kCol), QRegularExpression::CaseInsensitiveOption);
    const bool colunaNua = nua.match(texto).hasMatch();
    for (const TRef& f : refs) {
        bool ok = false;
        for (const QString& nome : {f.tabela, f.apelido}) {
            if (nome.isEmpty()) continue;
            const QRegularExpression coluna(QStringLiteral("\\b%1\\.%2\\b").arg(QRegularExpression::escape(nome), kCol),
                                            QRegularExpression::CaseInsensitiveOption);
            if (coluna.match(texto).hasMatch()) ok = true;
        }
        if (!ok && colunaNua && (refs.size() == 1 || f.apelido.isEmpty())) ok = true;
        if (!ok) r << f.tabela;
    }
    if (!refs.isEmpty() && r.isEmpty() && !ligaEmpresa(texto)) r << refs[0].tabela;
    return r;
}

QSet<QString> tabelasDaEmpresa() {
    QSet<QString> r;
    QSqlQuery q(TestDatabase::Connection());
    EXPECT_TRUE(q.exec(QStringLiteral(
        "SELECT tc.table_name FROM information_schema.table_constraints tc "
        "JOIN information_schema.key_column_usage k ON k.constraint_schema = tc.constraint_schema "
        "AND k.constraint_name = tc.constraint_name AND k.table_name = tc.table_name "
        "WHERE tc.table_schema = current_schema() AND tc.constraint_type = 'PRIMARY KEY' "
        "AND k.column_name IN ('emp_001', 'id_empresa')")));
    while (q.next()) r.insert(q.value(0).toString());
    for (const char* t : kFilhasDeLinhaDaEmpresa) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE "
                                                        "table_schema = current_schema() AND table_name = '%1' "
                                                        "AND column_name IN ('emp_001', 'id_empresa')")
                                             .arg(QLatin1String(t)))
                        .toInt() == 1)
            << "the table has its company column";
        r.insert(QString::fromLatin1(t));
    }
    return r;
}

bool dmlDe(const QString& texto) {
    static const QRegularExpression dml(QStringLiteral("\\b(SELECT|UPDATE|DELETE|INSERT)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return dml.match(texto).hasMatch();
}

bool permitida(const TAchado& a) {
    for (const TPermitida& p : kPermitidas)
        if (a.arquivo.endsWith(QLatin1String(p.arquivo)) && a.tabela == QLatin1String(p.tabela) &&
            a.texto.contains(QString::fromUtf8(p.trecho)))
            return true;
    return false;
}

QList<TAchado> audita(const QString& raiz, const QSet<QString>& tabelas) {
    QList<TAchado> r;
    const auto examina = [&](const QString& caminho, const QList<TComando>& comandos) {
        for (const TComando& c : comandos) {
            if (!dmlDe(c.texto)) continue;
            for (const QString& t : semEmpresa(c.texto, tabelas)) {
                const TAchado a{caminho.mid(raiz.size() + 1), c.linha, t, c.texto.simplified()};
                if (!permitida(a)) r.append(a);
            }
        }
    };
    QDirIterator fontes(raiz + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.xml")},
                        QDir::Files, QDirIterator::Subdirectories);
    QStringList arquivos;
    while (fontes.hasNext()) arquivos << fontes.next();
    QDirIterator esquema(raiz + QStringLiteral("/db/schema"), {QStringLiteral("*.sql")}, QDir::Files);
    while (esquema.hasNext()) arquivos << esquema.next();
    arquivos.sort();
    for (const QString& caminho : arquivos) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        const QString fonte = QString::fromUtf8(f.readAll());
        if (caminho.endsWith(QLatin1String(".sql")))
            examina(caminho, comandosFuncoes(fonte));
        else if (caminho.endsWith(QLatin1String(".xml")))
            examina(caminho, comandosXml(fonte));
        else
            examina(caminho, comandosCpp(fonte));
    }
    return r;
}

class AuditoriaEmpresa : public ::testing::Test {
protected:
    void SetUp() override { ZUNFO_REQUIRE_DB(); }
};

}  // namespace

// The scan itself: statements of each kind that it must flag or pass, from a source made here.
TEST_F(AuditoriaEmpresa, ReconheceQuemNomeiaAEmpresa) {
    const QSet<QString> tabelas{QStringLiteral("materiais"), QStringLiteral("venda"), QStringLiteral("vendaitem"),
                                QStringLiteral("materiais_agenda")};
    const struct {
        const char* fonte;
        bool falta;
    } casos[] = {
        {R"(q.SetSQL(QStringLiteral("DELETE FROM materiais_agenda WHERE id_produto = :id"));)", true},
        {R"(q.SetSQL(QStringLiteral("DELETE FROM materiais_agenda WHERE id_produto = :id AND id_empresa = :emp"));)", false},
        // Joined by the company of the other row, but no company is given.
        {R"(x("SELECT i.ite_001 FROM vendaitem i JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
              "WHERE i.ven_001 = ?");)",
         true},
        {R"(x("SELECT i.ite_001 FROM vendaitem i JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
              "WHERE i.ven_001 = ? AND i.emp_001 = ?");)",
         false},
        // One of two tables keyed without its company.
        {R"(x("SELECT 1 FROM venda v JOIN vendaitem i ON i.ven_001 = v.ven_001 WHERE v.emp_001 = ?");)", true},
        // The condition in a named text of the file, used with the statement.
        {"const char* const kOnde = \"v.emp_001 = :emp\";\nvoid f() { x(QStringLiteral(\"SELECT 1 FROM venda v WHERE \") + "
         "QLatin1String(kOnde)); }\nvoid g() { y(kOnde); }",
         false},
        // The filter set beside the list's query.
        {"void f() { l.sql_consulta = QStringLiteral(\"select mat_001 from materiais\"); l.campos = {0, 1};\n"
         "l.filtro_where = QStringLiteral(\" emp_001=\") + QString::number(e); }",
         false},
        {"void f() { l.sql_consulta = QStringLiteral(\"select mat_001 from materiais\"); l.campos = {0, 1}; }", true},
        // Brace-initialized arguments stay in their statement.
        {R"(B b(this, QStringLiteral("select mat_001 from materiais"), {0, 1}, {QStringLiteral("C")}, QStringLiteral("emp_001 = %1").arg(e));)",
         false},
        // A comment or a text that is not SQL is no statement.
        {"// DELETE FROM materiais_agenda WHERE id_produto = :id\nx(\"Excluir o produto da venda\");", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fonte);
        bool falta = false;
        for (const TComando& k : comandosCpp(QString::fromUtf8(c.fonte)))
            if (dmlDe(k.texto) && !semEmpresa(k.texto, tabelas).isEmpty()) falta = true;
        EXPECT_EQ(falta, c.falta);
    }
    // A schema function: the row's own company in a trigger names it; a bare id does not.
    const QString funcoes = QStringLiteral(
        "CREATE OR REPLACE FUNCTION a() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF EXISTS (SELECT 1 FROM vendaitem WHERE mat_001 = OLD.mat_001 AND emp_001 = OLD.emp_001) THEN RAISE; END IF; "
        "RETURN OLD; END; $$;\n"
        "CREATE FUNCTION b(p integer) RETURNS void LANGUAGE sql AS $f$ DELETE FROM materiais WHERE mat_001 = p $f$;\n"
        "DO $$ BEGIN UPDATE materiais SET mat_016 = 0; END $$;");
    QStringList faltas;
    for (const TComando& k : comandosFuncoes(funcoes))
        if (dmlDe(k.texto)) faltas << semEmpresa(k.texto, tabelas);
    EXPECT_EQ(faltas, QStringList({QStringLiteral("materiais")}));
}

TEST_F(AuditoriaEmpresa, CadaComandoSobreLinhasDaEmpresaNomeiaAEmpresa) {
    const QSet<QString> tabelas = tabelasDaEmpresa();
    ASSERT_TRUE(tabelas.contains(QStringLiteral("materiais")) && tabelas.contains(QStringLiteral("venda")));
    QString relato;
    for (const TAchado& a : audita(QStringLiteral(ZUNFO_SOURCE_DIR), tabelas))
        relato += QStringLiteral("%1:%2 %3: %4\n").arg(a.arquivo).arg(a.linha).arg(a.tabela, a.texto.left(240));
    EXPECT_EQ(relato.toStdString(), std::string());
}

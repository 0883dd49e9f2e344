/*
 * Maintains the chart of accounts, a three-level tree of families, synthetic and analytic
 * accounts, together with the DRE groups that result accounts point to. The editors and the
 * importer write under a numbering lock inside a transaction, because new ids come from MAX + 1.
 * An import takes two JSON files, from the server or from the program's own resources, parses both
 * in full and then replaces the tables in a single transaction. The lists for console and picker
 * read rows through one shared column order.
 */
#include "cash/uPlanoContas.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uDmConexao.h"
#include "core/uDmConsultas.h"
#include "core/uFuncoesDB.h"
#include "core/uHttpRequest.h"
#include "core/uPaths.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

#include <QFile>
#include <QSaveFile>
#include <nlohmann/json.hpp>

// Stays outside the namespace because Qt's Q_INIT_RESOURCE can't be used inside one.
static void iniciaPlanoContasPadrao() { Q_INIT_RESOURCE(plano_contas_padrao); }

namespace zunfo {

using Json = nlohmann::ordered_json;
using Postagem::Abre;
using Postagem::Executa;
using Postagem::Valor;

namespace {

// ---- JSON reading: every member named, of the type named ----

[[noreturn]] void falhaJson(const QString& onde, const QString& oque) {
    // The location comes first, so a message reads like: plano_conta.json
    // Items[2].contas_sinteticas[0]: membro "titulo" ausente.
    throw Exception(QStringLiteral("%1: %2").arg(onde, oque));
}

// The reference points into the parsed document, which has to outlive it. A member holding null
// counts as present here and is refused afterwards by the type check of texto or inteiro.
const Json& membro(const Json& o, const char* nome, const QString& onde) {
    if (!o.is_object()) falhaJson(onde, QStringLiteral("não é um objeto"));
    const auto it = o.find(nome);
    if (it == o.end()) falhaJson(onde, QStringLiteral("membro \"%1\" ausente").arg(QLatin1String(nome)));
    return *it;
}

QString texto(const Json& o, const char* nome, const QString& onde) {
    const Json& v = membro(o, nome, onde);
    if (!v.is_string()) falhaJson(onde, QStringLiteral("\"%1\" não é um texto").arg(QLatin1String(nome)));
    return QString::fromStdString(v.get<std::string>());
}

int inteiro(const Json& o, const char* nome, const QString& onde) {
    const Json& v = membro(o, nome, onde);
    // A float passes when it has no fraction: 3.0 is taken as 3, while 3.5 becomes 3 in the
    // conversion, differs from itself and is refused.
    if (!v.is_number_integer() && !(v.is_number_float() && v.get<double>() == double(qint64(v.get<double>()))))
        falhaJson(onde, QStringLiteral("\"%1\" não é um número inteiro").arg(QLatin1String(nome)));
    return int(v.get<qint64>());
}

// An absent array reads as empty; anything but an array is an error.
const Json& lista(const Json& o, const char* nome, const QString& onde) {
    // Static because the function returns a reference: a local empty array would be gone by the
    // time the caller loops over it.
    static const Json vazio = Json::array();
    if (!o.is_object()) falhaJson(onde, QStringLiteral("não é um objeto"));
    const auto it = o.find(nome);
    // An explicit null is treated like an absent member.
    if (it == o.end() || it->is_null()) return vazio;
    if (!it->is_array()) falhaJson(onde, QStringLiteral("\"%1\" não é uma lista").arg(QLatin1String(nome)));
    return *it;
}

// Turns the parser's own exception into the program's Exception with the file name in front, so
// callers deal with one error type.
Json analisa(const QByteArray& t, const QString& arquivo) {
    try {
        return Json::parse(t.constData(), t.constData() + t.size());
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("%1: JSON inválido: %2").arg(arquivo, QString::fromUtf8(e.what())));
    }
}

// "1.2.03" becomes "1203", which maiorParte then compares as a number.
QString codigoSemPontos(const QString& c) { return QString(c).remove(QLatin1Char('.')); }

// The numbering lock of conta and conta_dre, for the rest of the transaction.
void bloqueia(const char* tabela) { BloqueiaProximoCodigo(QString::fromLatin1(tabela)); }

// The part of the highest code among the rows, by the code read without its points as an
// integer; 0 when none.
int maiorParte(const QString& sql, const QVariantList& valores, int parte) {
    // Comparing as numbers matters once a part has two digits: "1.10" reads as 110 and "1.9" as
    // 19, so 1.10 wins and part 1 gives 10, where a text comparison would choose 1.9. Codes that
    // don't read as a number are skipped. Parts count from 0, and a part the code doesn't have
    // yields 0.
    TQuery q;
    Abre(q, sql, valores);
    qint64 maior = -1;
    int resultado = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = q.Fields(0).AsString();
        bool ok = false;
        const qint64 n = codigoSemPontos(codigo).toLongLong(&ok);
        if (!ok || n <= maior) continue;
        maior = n;
        resultado = codigo.split(QLatin1Char('.')).value(parte).toInt();
    }
    return resultado;
}

// The level-1 account of that type; a chart made by hand starts without families, so the
// first synthetic account of a type creates its family (under the lock the caller holds).
int familiaDoTipo(const QString& tipo) {
    // The order must match CodigoFamilia, since the code less one is the index here: type "D" has
    // code "2" and takes nomes[1], "DESPESAS".
    static const QStringList nomes{QStringLiteral("RECEITAS"), QStringLiteral("DESPESAS"), QStringLiteral("ATIVO"),
                                   QStringLiteral("PASSIVO")};
    const QString codigo = CodigoFamilia(tipo);
    if (codigo.isEmpty()) throw Exception(QStringLiteral("Id da conta \"%1\" não encontrado !").arg(tipo));
    // The lowest id wins if several level-1 rows carry the code, so repeated calls settle on the
    // same family.
    const QVariant id = Valor(QStringLiteral("SELECT id_conta FROM conta WHERE nivel = 1 AND codigo_conta = :codigo "
                                             "ORDER BY id_conta LIMIT 1"),
                              {codigo});
    if (id.isValid() && !id.isNull()) return id.toInt();
    // A family is a root, hence id_pai 0. Its id is MAX + 1, which stays unique only while the
    // caller holds the lock on conta.
    return Valor(QStringLiteral("INSERT INTO conta (id_conta, id_empresa, descricao, codigo_conta, nivel, id_pai, "
                                "tipo_conta, tipo_balanco, id_situacao, b_pagar, b_receber) "
                                "VALUES ((SELECT COALESCE(MAX(id_conta), 0) + 1 FROM conta), :emp, :descricao, "
                                ":codigo, 1, 0, :tipo, 'N', 4, true, true) RETURNING id_conta"),
                 {EmpresaLogada(), nomes[codigo.toInt() - 1], codigo, tipo.trimmed().toUpper()})
        .toInt();
}

}  // namespace

// ---- files ----

TPlanoConta TPlanoConta::FromJson(const QByteArray& t) {
    // Reads the tree strictly: codes, titles and conta_pai must be there as text, while missing
    // lists count as empty. The first error throws, so the caller gets a complete plan or none.
    const QString arquivo = QStringLiteral("plano_conta.json");
    const Json raiz = analisa(t, arquivo);
    const Json* itens = nullptr;
    // Two shapes are accepted, a bare array of families or an object holding it under "Items", the
    // shape ToJson writes.
    if (raiz.is_array()) itens = &raiz;
    else if (raiz.is_object()) itens = &lista(raiz, "Items", arquivo);
    else throw Exception(QStringLiteral("O conteúdo de %1 não é uma lista nem um objeto JSON.").arg(arquivo));

    TPlanoConta plano;
    int i = 0;
    for (const Json& ji : *itens) {
        const QString onde = QStringLiteral("%1 Items[%2]").arg(arquivo).arg(i++);
        TItems item;
        item.Codigo = texto(ji, "codigo", onde);
        item.ContaPai = texto(ji, "conta_pai", onde);
        int s = 0;
        for (const Json& js : lista(ji, "contas_sinteticas", onde)) {
            const QString ondeS = QStringLiteral("%1.contas_sinteticas[%2]").arg(onde).arg(s++);
            TContasSinteticas sint;
            sint.Codigo = texto(js, "codigo", ondeS);
            sint.Titulo = texto(js, "titulo", ondeS);
            int a = 0;
            for (const Json& ja : lista(js, "contas_analiticas", ondeS)) {
                const QString ondeA = QStringLiteral("%1.contas_analiticas[%2]").arg(ondeS).arg(a++);
                TContasAnaliticas anal;
                anal.Codigo = texto(ja, "codigo", ondeA);
                anal.Titulo = texto(ja, "titulo", ondeA);
                // The group is optional, and so are its two members; without them Dre keeps its
                // default values.
                const auto dre = ja.find("dre");
                if (dre != ja.end() && !dre->is_null()) {
                    if (!dre->is_object()) falhaJson(ondeA, QStringLiteral("\"dre\" não é um objeto"));
                    if (dre->contains("id")) anal.Dre.Id = texto(*dre, "id", ondeA + QStringLiteral(".dre"));
                    if (dre->contains("descricao"))
                        anal.Dre.Descricao = texto(*dre, "descricao", ondeA + QStringLiteral(".dre"));
                    bool ok = true;
                    // The id stays text in the structure, and this conversion only tests it. An
                    // empty id passes and means no group, so the import can later convert any
                    // other id without checking again.
                    if (!anal.Dre.Id.trimmed().isEmpty()) anal.Dre.Id.trimmed().toInt(&ok);
                    if (!ok) falhaJson(ondeA, QStringLiteral("\"dre\".\"id\" não é um número"));
                }
                sint.ContasAnaliticas.push_back(std::move(anal));
            }
            item.ContasSinteticas.push_back(std::move(sint));
        }
        plano.Items.push_back(std::move(item));
    }
    return plano;
}

// Writes what FromJson reads back. The "dre" object is written for each analytic account, with
// empty texts where it has no group, and the ordered JSON type keeps the members in the order
// given here.
QByteArray TPlanoConta::ToJson() const {
    Json itens = Json::array();
    for (const TItems& i : Items) {
        Json sints = Json::array();
        for (const TContasSinteticas& s : i.ContasSinteticas) {
            Json anals = Json::array();
            for (const TContasAnaliticas& a : s.ContasAnaliticas)
                anals.push_back({{"codigo", a.Codigo.toStdString()},
                                 {"titulo", a.Titulo.toStdString()},
                                 {"dre", {{"id", a.Dre.Id.toStdString()}, {"descricao", a.Dre.Descricao.toStdString()}}}});
            sints.push_back(
                {{"codigo", s.Codigo.toStdString()}, {"titulo", s.Titulo.toStdString()}, {"contas_analiticas", anals}});
        }
        itens.push_back({{"codigo", i.Codigo.toStdString()},
                         {"conta_pai", i.ContaPai.toStdString()},
                         {"contas_sinteticas", sints}});
    }
    return QByteArray::fromStdString(Json{{"Items", itens}}.dump());
}

// Unlike the optional group of an account, each of the seven members is required here, and one bad
// entry rejects the whole file.
QList<TGrupoDRE> LeGruposDRE(const QByteArray& t) {
    const QString arquivo = QStringLiteral("dre.json");
    const Json raiz = analisa(t, arquivo);
    if (!raiz.is_array()) throw Exception(QStringLiteral("%1: não é uma lista").arg(arquivo));
    QList<TGrupoDRE> grupos;
    int i = 0;
    for (const Json& j : raiz) {
        const QString onde = QStringLiteral("%1[%2]").arg(arquivo).arg(i++);
        TGrupoDRE g;
        g.Id = inteiro(j, "id", onde);
        g.Descricao = texto(j, "descricao", onde);
        g.TipoConta = texto(j, "tipo_conta", onde);
        g.Ordem = inteiro(j, "ordem", onde);
        g.Status = inteiro(j, "status", onde);
        g.CustoDireto = inteiro(j, "custo_direto", onde);
        g.Deducoes = inteiro(j, "deducoes", onde);
        grupos.append(g);
    }
    return grupos;
}

// ---- codes ----

QString CodigoFamilia(const QString& aTipoConta) {
    // The position in the list gives the code: R is 1, D is 2, A is 3 and P is 4. Case and
    // surrounding blanks don't matter, so " d " gives "2". An unknown type gives an empty text,
    // which callers must test before they build a code from it.
    const int i = QStringList{QStringLiteral("R"), QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("P")}.indexOf(
        aTipoConta.trimmed().toUpper());
    return i < 0 ? QString() : QString::number(i + 1);
}

int ProximoNumeroSintetica(const QString& aTipoConta) {
    // Suggests the number after the highest in the family: with 2.1, 2.9 and 2.10 the answer is
    // 11, and gaps are not filled. It takes no lock, so two editors can be offered the same
    // number; the duplicate check in doGravaContaSintetica settles that when they save.
    const QString familia = CodigoFamilia(aTipoConta);
    if (familia.isEmpty()) throw Exception(QStringLiteral("Id da conta \"%1\" não encontrado !").arg(aTipoConta));
    // A family not created yet has no accounts: its first one is number 1.
    return maiorParte(QStringLiteral("SELECT s.codigo_conta FROM conta s JOIN conta f ON f.id_conta = s.id_pai "
                                     "WHERE s.nivel = 2 AND f.nivel = 1 AND f.codigo_conta = :familia"),
                      {familia}, 1) +
           1;
}

int ProximoNumeroAnalitica(int aIdPai) {
    // The number is the third part of the code: under 2.9 with 2.9.01 and 2.9.02 the highest is 2
    // and the answer is 3, and a parent without children gives 1. As with the synthetic accounts,
    // this is a suggestion taken without the lock.
    return maiorParte(QStringLiteral("SELECT codigo_conta FROM conta WHERE nivel = 3 AND id_pai = :pai"), {aIdPai}, 2) +
           1;
}

// Pads to two digits, so 7 gives "07" and 12 gives "12", which keeps 02 ahead of 10 where codes
// are sorted as text. Larger numbers are not cut: 100 stays "100".
QString FormataNumeroAnalitica(int aNumero) { return QStringLiteral("%1").arg(aNumero, 2, 10, QLatin1Char('0')); }

// ---- editors ----

int doGravaContaSintetica(TContaSintetica c) {
    // The checks that need no database come first, so a refused form never opens a transaction.
    if (c.Numero <= 0 || c.Numero > 999) throw Exception(QStringLiteral("Informe o Código da Conta !"));
    if (c.Descricao.trimmed().isEmpty()) throw Exception(QStringLiteral("Informe a Descrição da Conta Sintética !"));
    // Type "D" with number 4 gives "2.4". An unknown type leaves the part before the point empty
    // here and is refused by familiaDoTipo below, before this code is stored.
    const QString codigo = CodigoFamilia(c.TipoConta) + QLatin1Char('.') + QString::number(c.Numero);
    TTransacao t;
    // The lock has to precede the family lookup, the duplicate check and the insert. Taken later,
    // two stations could both find the code free, or both compute the same MAX + 1.
    bloqueia("conta");
    const int pai = familiaDoTipo(c.TipoConta);
    if (TdmConsultas::IsCodigoContaJaExiste(c.IdConta, codigo))
        throw Exception(QStringLiteral("Conta Sintética \"%1\" já existe !").arg(codigo));
    const QString nome = c.Descricao.trimmed().toUpper();
    int id = c.IdConta;
    // An id of zero or less means a new account; the insert then answers the id it was given.
    if (id <= 0) {
        id = Valor(QStringLiteral("INSERT INTO conta (id_conta, id_empresa, descricao, codigo_conta, nivel, id_pai, "
                                  "tipo_conta, tipo_balanco, id_situacao, b_pagar, b_receber) "
                                  "VALUES ((SELECT COALESCE(MAX(id_conta), 0) + 1 FROM conta), :emp, :descricao, "
                                  ":codigo, 2, :pai, :tipo, '', :situacao, true, true) RETURNING id_conta"),
                   {EmpresaLogada(), nome, codigo, pai, c.TipoConta, c.IdSituacao})
                 .toInt();
    } else {
        // Company, balance type and the payable and receivable flags are left as they are on an
        // edit.
        Executa(QStringLiteral("UPDATE conta SET descricao = :descricao, codigo_conta = :codigo, id_pai = :pai, "
                               "tipo_conta = :tipo, id_situacao = :situacao WHERE id_conta = :id"),
                {nome, codigo, pai, c.TipoConta, c.IdSituacao, id});
    }
    // An exception before this point skips the commit, including for a family that familiaDoTipo
    // has just created.
    t.Commit();
    return id;
}

QList<TOpcaoGrupo> GruposDREDoTipo(const QString& aTipoConta) {
    // Id 0 is the "no group" choice and is present even when the query finds nothing.
    // doGravaContaAnalitica also uses this list to check a chosen group, so narrowing the query
    // narrows what can be saved.
    QList<TOpcaoGrupo> r{{0, QStringLiteral("NENHUM")}};
    TQuery q;
    Abre(q,
         QStringLiteral("SELECT id, ordem || ' - ' || descricao FROM conta_dre WHERE status = 4 AND tipo_conta = :tipo "
                        "ORDER BY ordem, descricao"),
         {aTipoConta});
    for (q.First(); !q.Eof(); q.Next()) r.append({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
    return r;
}

QList<TOpcaoConta> SinteticasDoTipo(const QString& aTipoConta) {
    // The bare code is returned next to the label, so a screen can build the analytic code without
    // taking the label apart.
    QList<TOpcaoConta> r;
    TQuery q;
    Abre(q,
         QStringLiteral("SELECT id_conta, codigo_conta, codigo_conta || ' - ' || descricao FROM conta WHERE nivel = 2 "
                        "AND id_situacao = 4 AND tipo_conta = :tipo ORDER BY codigo_conta"),
         {aTipoConta});
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString()});
    return r;
}

int doGravaContaAnalitica(const TContaAnalitica& c) {
    if (c.IdPai <= 0) throw Exception(QStringLiteral("Informe a Conta Sintética !"));
    // Text that isn't a number converts to 0 and falls under the same refusal as an empty field;
    // "07" reads as 7.
    const int numero = c.Numero.trimmed().toInt();
    if (numero < 1) throw Exception(QStringLiteral("Informe o Código da Conta !"));
    if (c.Descricao.trimmed().isEmpty()) throw Exception(QStringLiteral("Informe a Descrição da Conta Analítica !"));
    // Only balance type "R" needs a group. It must be one of the groups offered for the account's
    // type, so a group of another type, or one whose status isn't 4, is refused even if it exists.
    // Id 0, "NENHUM", doesn't count as a choice.
    const bool resultado = c.TipoBalanco == QLatin1String("R");
    if (resultado) {
        bool doTipo = false;
        for (const TOpcaoGrupo& g : GruposDREDoTipo(c.TipoConta)) doTipo = doTipo || (g.Id != 0 && g.Id == c.IdGrupoDre);
        if (!doTipo) throw Exception(QStringLiteral("Informe o Grupo DRE para usar essa conta como Resultado !"));
    }
    TTransacao t;
    bloqueia("conta");
    // The parent's code is read under the lock and the number is formatted again from its integer
    // value, so "3", "03" and " 3 " under parent 2.9 all become "2.9.03" and meet the same
    // duplicate check.
    const QString codigo = TdmConsultas::doConsultaCodigoConta(c.IdPai) + QLatin1Char('.') + FormataNumeroAnalitica(numero);
    if (TdmConsultas::IsCodigoContaJaExiste(c.IdConta, codigo))
        throw Exception(QStringLiteral("Conta Analítica \"%1\" já existe !").arg(codigo));
    // Accounts outside the result store group 0 whatever the form held, so a group left over from
    // an earlier choice isn't kept.
    const QVariant grupo = resultado ? QVariant(c.IdGrupoDre) : QVariant(0);
    int id = c.IdConta;
    if (id <= 0) {
        id = Valor(QStringLiteral("INSERT INTO conta (id_conta, id_empresa, descricao, codigo_conta, nivel, id_pai, "
                                  "tipo_conta, tipo_balanco, id_grupo_dre, id_situacao, b_pagar, b_receber) "
                                  "VALUES ((SELECT COALESCE(MAX(id_conta), 0) + 1 FROM conta), :emp, :descricao, "
                                  ":codigo, 3, :pai, :tipo, :balanco, :grupo, :situacao, true, true) RETURNING id_conta"),
                   {EmpresaLogada(), c.Descricao.trimmed(), codigo, c.IdPai, c.TipoConta, c.TipoBalanco, grupo,
                    c.IdSituacao})
                 .toInt();
    } else {
        // The level is written as well, which turns a row that had another level, or none, into an
        // analytic account once it is edited here.
        Executa(QStringLiteral("UPDATE conta SET descricao = :descricao, codigo_conta = :codigo, nivel = 3, "
                               "id_pai = :pai, tipo_conta = :tipo, tipo_balanco = :balanco, id_grupo_dre = :grupo, "
                               "id_situacao = :situacao WHERE id_conta = :id"),
                {c.Descricao.trimmed(), codigo, c.IdPai, c.TipoConta, c.TipoBalanco, grupo, c.IdSituacao, id});
    }
    t.Commit();
    return id;
}

// An empty table gives 1. This is a default for the form, and saving doesn't check that the order
// is unique.
int ProximaOrdemGrupoDRE() { return Valor(QStringLiteral("SELECT COALESCE(MAX(ordem), 0) + 1 FROM conta_dre")).toInt(); }

int doGravaGrupoDRE(TGrupoDRE g) {
    if (g.Ordem <= 0) throw Exception(QStringLiteral("Informe a Ordem de Exibição !"));
    if (g.Descricao.trimmed().isEmpty()) throw Exception(QStringLiteral("Informe a Descrição do Grupo DRE !"));
    // A group can be a direct deduction, a direct cost or neither, but not both at once.
    if (g.CustoDireto == 1 && g.Deducoes == 1)
        throw Exception(QStringLiteral("Selecione apenas 1 opção \"Dedução direta\" ou \"Custo direto\" !"));
    TTransacao t;
    bloqueia("conta_dre");
    // The structure is a copy, so storing the new id in it lets both branches share the return
    // below without touching the caller's object.
    if (g.Id <= 0) {
        g.Id = Valor(QStringLiteral("INSERT INTO conta_dre (id, descricao, tipo_conta, ordem, status, custo_direto, "
                                    "deducoes) VALUES ((SELECT COALESCE(MAX(id), 0) + 1 FROM conta_dre), :descricao, "
                                    ":tipo, :ordem, :status, :custo, :deducoes) RETURNING id"),
                     {g.Descricao.trimmed(), g.TipoConta, g.Ordem, g.Status, g.CustoDireto, g.Deducoes})
                   .toInt();
    } else {
        Executa(QStringLiteral("UPDATE conta_dre SET descricao = :descricao, tipo_conta = :tipo, ordem = :ordem, "
                               "status = :status, custo_direto = :custo, deducoes = :deducoes WHERE id = :id"),
                {g.Descricao.trimmed(), g.TipoConta, g.Ordem, g.Status, g.CustoDireto, g.Deducoes, g.Id});
    }
    t.Commit();
    return g.Id;
}

// ---- import ----

namespace {

// Adds one imported account and returns its id, which the import passes on as id_pai of the
// children. The caller must hold the lock on conta, as the id is MAX + 1. Imported rows belong to
// company 1 and not to the logged-in one, and they start with situation 4 and both the payable and
// receivable flags set.
int insereConta(const QString& descricao, const QString& codigo, int nivel, int pai, const QString& tipo,
                const QString& balanco, const QVariant& grupo) {
    return Valor(QStringLiteral("INSERT INTO conta (id_conta, id_empresa, descricao, codigo_conta, nivel, id_pai, "
                                "tipo_conta, tipo_balanco, id_grupo_dre, id_situacao, b_pagar, b_receber) "
                                "VALUES ((SELECT COALESCE(MAX(id_conta), 0) + 1 FROM conta), 1, :descricao, :codigo, "
                                ":nivel, :pai, :tipo, :balanco, :grupo, 4, true, true) RETURNING id_conta"),
                 {descricao, codigo, nivel, pai, tipo, balanco, grupo})
        .toInt();
}

// The older flat accounts get their place in the new tree.
void ajustaContasExistentes() {
    // Runs after the tree is inserted, because the parents 1.2 and 2.9 are looked up by code in
    // the new chart.
    const int receber = TdmConsultas::doConsultaIdConta(QStringLiteral("1.2"));
    const int pagar = TdmConsultas::doConsultaIdConta(QStringLiteral("2.9"));
    // This update goes first, and it decides for accounts flagged both receivable and payable:
    // they get a code here, so the second one, which also looks for rows without a code, no longer
    // finds them.
    Executa(QStringLiteral("UPDATE conta SET codigo_conta = '1.2.01', id_pai = :pai, nivel = 3, tipo_balanco = 'N', "
                           "tipo_conta = 'R' WHERE codigo_conta IS NULL AND b_receber"),
            {receber});
    Executa(QStringLiteral("UPDATE conta SET codigo_conta = '2.9.02', id_pai = :pai, nivel = 3, tipo_balanco = 'N', "
                           "tipo_conta = 'D' WHERE codigo_conta IS NULL AND b_pagar"),
            {pagar});
}

using Classe::Dialog::Message::TDialogMessage;

// The wait window goes away however the import ends, before any error is shown.
struct TEsperaImportacao {
    TEsperaImportacao() = default;
    // Copying is barred because a copy's destructor would close the window while the import is
    // still running.
    TEsperaImportacao(const TEsperaImportacao&) = delete;
    TEsperaImportacao& operator=(const TEsperaImportacao&) = delete;
    ~TEsperaImportacao() { TDialogMessage::CloseWaitMessage(); }
    void operator()(const QString& texto) const { TDialogMessage::ShowWaitMessage(texto); }
};

// No route to the maker: the station is offline and the shipped chart serves instead.
struct ESemInternet : Exception {
    ESemInternet() : Exception(QStringLiteral("Não existe conexão com a internet !")) {}
};

// Downloads one file, keeps a copy in the program folder and returns the bytes, so the import
// works from memory and doesn't read the copy back.
QByteArray baixa(const TOrigemPlanoPadrao& o, const QString& arquivo) {
    const QString base = o.UrlBase.isEmpty() ? UrlBase() : o.UrlBase;
    THttpRequest r;
    r.BaseUrl(base).Resource(QStringLiteral("download.php")).AddParam(QStringLiteral("file"), arquivo);
    // The size limit is 16 MiB, 16,777,216 bytes, far above what a chart of accounts needs, so an
    // unexpected answer can't fill the memory.
    r.Timeout(o.TimeoutMs).MaxResponseSize(16 * 1024 * 1024).FollowRedirects();
    if (!o.CaCertificados.isEmpty()) r.ExtraCaCertificates(o.CaCertificados);
    THttpResponse resposta;
    try {
        resposta = r.Get();
    } catch (const EHttpError& e) {
        // Only a failed name lookup or connection counts as being offline. Other errors, such as a
        // timeout, become a plain Exception, which doImportaPlanoContasPadrao doesn't catch, so
        // they stop the import instead of switching to the built-in chart.
        if (e.kind() == EHttpError::Kind::Resolve || e.kind() == EHttpError::Kind::Connect)
            throw ESemInternet();
        throw Exception(e.TextoUsuario());
    }
    // Tested before the file is opened, so an error page never replaces a good copy from an
    // earlier download.
    if (!resposta.IsSuccess())
        throw Exception(QStringLiteral("Falha ao baixar \"%1\": %2").arg(arquivo, QString::fromLatin1(resposta.StatusLine)));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the previous copy whole.
    QSaveFile f(Paths::InProgramFolder(arquivo));
    if (!f.open(QIODevice::WriteOnly) || f.write(resposta.Content) != resposta.Content.size() || !f.commit())
        throw Exception(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(f.fileName(), f.errorString()));
    return resposta.Content;
}

}  // namespace

void doGravaPlanoContasPadrao(const QByteArray& aDre, const QByteArray& aPlano) {
    // Both files are parsed before the window, the locks and the deletions, so a malformed file
    // stops here with the tables untouched.
    const QList<TGrupoDRE> grupos = LeGruposDRE(aDre);
    const TPlanoConta plano = TPlanoConta::FromJson(aPlano);

    // Declared before the transaction and therefore destroyed after it: when an exception leaves
    // this function, the transaction object ends first and the window closes last.
    const TEsperaImportacao espera;
    TTransacao t;
    // This is the one place that takes both locks; the editors take one each. Any new code that
    // needs both should take them in this order, or two sessions could wait on each other.
    bloqueia("conta");
    bloqueia("conta_dre");
    // Repeated although doImportaPlanoContasPadrao has already asked: only under the lock is the
    // answer sure to hold until the commit, and doImportaPlanoContasDoPrograma comes here without
    // asking first.
    if (TdmConsultas::IsPossuiPlanoDeContas())
        throw Exception(QStringLiteral("Infelizmente não será possível baixar o Plano de Contas padrão, pois já existem "
                                       "contas cadastradas !"));
    espera(QStringLiteral("Limpando tabela ..."));
    Executa(QStringLiteral("DELETE FROM conta_dre"));
    espera(QStringLiteral("Iniciando Importação ..."));
    // Groups keep the ids of the file instead of getting new ones, because the accounts in the
    // second file refer to them by those ids.
    for (qsizetype n = 0; n < grupos.size(); ++n) {
        const TGrupoDRE& g = grupos[n];
        espera(QStringLiteral("Processando %1 de %2 registros ...").arg(n + 1).arg(grupos.size()));
        Executa(QStringLiteral("INSERT INTO conta_dre (id, descricao, tipo_conta, ordem, status, custo_direto, deducoes) "
                               "VALUES (:id, :descricao, :tipo, :ordem, :status, :custo, :deducoes)"),
                {g.Id, g.Descricao, g.TipoConta, g.Ordem, g.Status, g.CustoDireto, g.Deducoes});
    }

    espera(QStringLiteral("Limpando tabela ..."));
    // Rows without a level are the older flat accounts. They stay, with their ids, until
    // ajustaContasExistentes places them in the tree, and the new accounts are numbered above the
    // highest id left.
    Executa(QStringLiteral("DELETE FROM conta WHERE nivel IS NOT NULL"));
    for (const TItems& i : plano.Items) {
        // Only the exact text "RECEITAS" makes a family of type R; any other parent, whatever its
        // code, is imported as D. The type is passed down to all accounts below it.
        const QString tipo = i.ContaPai == QLatin1String("RECEITAS") ? QStringLiteral("R") : QStringLiteral("D");
        espera(QStringLiteral("Importando Conta Pai ..."));
        // Parents are inserted before their children because each returned id becomes the next
        // level's id_pai: raiz for the synthetic accounts, sint for the analytic ones.
        const int raiz = insereConta(i.ContaPai, i.Codigo, 1, 0, tipo, QStringLiteral("N"), QVariant());
        for (const TContasSinteticas& s : i.ContasSinteticas) {
            espera(QStringLiteral("Importando Contas Sintéticas ..."));
            const int sint = insereConta(s.Titulo, s.Codigo, 2, raiz, tipo, QStringLiteral("N"), QVariant());
            for (const TContasAnaliticas& a : s.ContasAnaliticas) {
                espera(QStringLiteral("Importando Contas Analíticas ..."));
                // The group decides the balance type: "5" gives type 'R' with group 5, while an
                // empty id gives 'N' with group 0. The conversion can't fail for a plan that came
                // through FromJson, which has tested the id.
                const QString dre = a.Dre.Id.trimmed();
                insereConta(a.Titulo, a.Codigo, 3, sint, tipo, dre.isEmpty() ? QStringLiteral("N") : QStringLiteral("R"),
                            dre.isEmpty() ? 0 : dre.toInt());
            }
        }
    }
    espera(QStringLiteral("Atualizando contas existentes ..."));
    ajustaContasExistentes();
    // Deletions, groups, accounts and the adjusted older rows become visible together here; an
    // error earlier leaves the previous chart in place.
    t.Commit();
}

bool doImportaPlanoContasPadrao(const TOrigemPlanoPadrao& aOrigem) {
    using Dialog::Sistema::TDialog;
    // An early check that spares the user the question and the download; the binding one is made
    // under the lock in doGravaPlanoContasPadrao.
    if (TdmConsultas::IsPossuiPlanoDeContas())
        throw Exception(QStringLiteral("Infelizmente não será possível baixar o Plano de Contas padrão, pois já existem "
                                       "contas cadastradas !"));
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja baixar o Plano de Contas padrão ?\r\nAo baixar esse plano de "
                                                     "contas, seu contas á receber será vinculado por ele.")) !=
        Dialog::Sistema::mrYes)
        return false;
    // Covers the downloads. doGravaPlanoContasPadrao has a guard of its own, so the window is
    // closed when that one ends and again when this one does, also if a download throws.
    const TEsperaImportacao espera;
    // the download itself tells whether there is a connection
    espera(QStringLiteral("Verificando internet ..."));
    espera(QStringLiteral("Iniciando download ..."));
    QByteArray dre, plano;
    // Both downloads share one try so that the two files come from the same source. If the first
    // arrives and the connection is lost before the second, both are replaced by the built-in
    // pair, since group ids from one edition may not fit the accounts of another.
    try {
        dre = baixa(aOrigem, QStringLiteral("dre.json"));
        plano = baixa(aOrigem, QStringLiteral("plano_conta.json"));
    } catch (const ESemInternet&) {
        // Offline the chart that ships with the program is the default one; a server that
        // answers wrongly (a bad certificate, an error page) still stops the import.
        espera(QStringLiteral("Sem conexão com a internet: importando o Plano de Contas do programa ..."));
        dre = PlanoContasDoPrograma(QStringLiteral("dre.json"));
        plano = PlanoContasDoPrograma(QStringLiteral("plano_conta.json"));
    }
    doGravaPlanoContasPadrao(dre, plano);
    return true;
}

QByteArray PlanoContasDoPrograma(const QString& aArquivo) {
    // The resource has to be registered before the open below, or the ":/" path would not be
    // found.
    iniciaPlanoContasPadrao();
    QFile f(QStringLiteral(":/plano_contas/") + aArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Plano de Contas padrão do programa não encontrado: \"%1\"").arg(aArquivo));
    return f.readAll();
}

void doImportaPlanoContasDoPrograma() {
    // Goes straight to the write, with no question to the user and no network; a chart that
    // already exists is still refused there.
    doGravaPlanoContasPadrao(PlanoContasDoPrograma(QStringLiteral("dre.json")),
                             PlanoContasDoPrograma(QStringLiteral("plano_conta.json")));
}

// ---- console and picker ----

namespace {

// The order of these ten columns is a contract with nos(), which reads them by position. The LEFT
// JOIN keeps accounts without a group, and the defaults turn a missing level, group or parent into
// 0 and a missing situation into 4.
const char* const kSelectNo =
    "SELECT c.id_conta, c.codigo_conta, c.descricao, COALESCE(c.nivel, 0), c.tipo_conta, c.tipo_balanco, "
    "COALESCE(c.id_grupo_dre, 0), d.descricao, COALESCE(c.id_pai, 0), COALESCE(c.id_situacao, 4) "
    "FROM conta c LEFT JOIN conta_dre d ON d.id = c.id_grupo_dre ";

// Accepts any SELECT that yields the ten columns in the order of kSelectNo, whatever their source;
// ContasAnaliticasDespesa relies on this with a query of its own.
QList<TNoConta> nos(const QString& sql, const QVariantList& valores) {
    TQuery q;
    Abre(q, sql, valores);
    QList<TNoConta> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TNoConta n;
        n.IdConta = q.Fields(0).AsInteger();
        n.Codigo = q.Fields(1).AsString();
        n.Descricao = q.Fields(2).AsString();
        n.Nivel = q.Fields(3).AsInteger();
        n.TipoConta = q.Fields(4).AsString();
        n.TipoBalanco = q.Fields(5).AsString();
        n.IdGrupoDre = q.Fields(6).AsInteger();
        n.GrupoDre = q.Fields(7).AsString();
        n.IdPai = q.Fields(8).AsInteger();
        n.IdSituacao = q.Fields(9).AsInteger();
        r << n;
    }
    return r;
}

}  // namespace

QList<TNoConta> doCarregaPlanoDeContas() {
    // Older accounts without a code are left out. Sorting by code puts a parent ahead of its own
    // children, as 1, 1.2, 1.2.01, so a tree can be built in one pass.
    return nos(QString::fromLatin1(kSelectNo) + QStringLiteral("WHERE c.codigo_conta IS NOT NULL ORDER BY c.codigo_conta"),
               {});
}

QList<TNoConta> doListaPlanoContas(const QString& aDescricao, int aIdPai) {
    // An empty description or a parent of 0 switches its condition off, so both together list the
    // whole coded chart. Each value is bound twice because it appears under two parameter names,
    // and the list of values must follow their order in the text.
    return nos(QString::fromLatin1(kSelectNo) +
                   QStringLiteral("WHERE c.codigo_conta IS NOT NULL AND (:texto = '' OR upper(c.descricao) LIKE "
                                  "'%' || upper(:texto2) || '%') AND (:pai = 0 OR c.id_pai = :pai2) "
                                  "ORDER BY c.codigo_conta"),
               {aDescricao.trimmed(), aDescricao.trimmed(), aIdPai, aIdPai});
}

QList<TNoConta> ContasAnaliticasDespesa(const QString& aDescricao) {
    // Here the eighth column holds the parent's code and description, not a DRE group, so GrupoDre
    // in these rows carries the synthetic account's label, such as "2.9 - " and its name. The
    // inner join drops accounts whose parent row doesn't exist.
    QList<TNoConta> r = nos(
        QStringLiteral("SELECT c.id_conta, c.codigo_conta, c.descricao, c.nivel, c.tipo_conta, c.tipo_balanco, "
                       "COALESCE(c.id_grupo_dre, 0), p.codigo_conta || ' - ' || p.descricao, c.id_pai, c.id_situacao "
                       "FROM conta c JOIN conta p ON p.id_conta = c.id_pai WHERE c.nivel = 3 AND c.id_situacao = 4 "
                       "AND c.tipo_conta = 'D' AND (:texto = '' OR upper(c.descricao) LIKE '%' || upper(:texto2) || '%') "
                       "ORDER BY c.codigo_conta"),
        {aDescricao.trimmed(), aDescricao.trimmed()});
    return r;
}

TNoConta doCarregaConta(int aIdConta) {
    // An unknown id throws instead of giving an empty node, so callers can use the result without
    // testing it.
    const QList<TNoConta> r = nos(QString::fromLatin1(kSelectNo) + QStringLiteral("WHERE c.id_conta = :id"), {aIdConta});
    if (r.isEmpty()) throw Exception(QStringLiteral("Código da conta \"%1\" não encontrado !").arg(aIdConta));
    return r.first();
}

QList<TNoConta> ContasSinteticas() {
    // Sorts by the letter's place in 'RDAP', 1 for R up to 4 for P, so revenues come before
    // expenses where alphabetical order would start with A. Situation isn't filtered, unlike in
    // SinteticasDoTipo, so inactive accounts appear too.
    return nos(QString::fromLatin1(kSelectNo) +
                   QStringLiteral("WHERE c.nivel = 2 ORDER BY position(c.tipo_conta in 'RDAP'), c.codigo_conta"),
               {});
}

QList<TGrupoDRE> GruposDRE() {
    // Lists groups of every status and type for maintenance, whereas GruposDREDoTipo offers only
    // those that can be chosen. The id breaks ties between groups with the same order, which keeps
    // the sequence stable.
    TQuery q;
    Abre(q, QStringLiteral("SELECT id, descricao, tipo_conta, ordem, status, custo_direto, deducoes FROM conta_dre "
                           "ORDER BY ordem, id"));
    QList<TGrupoDRE> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TGrupoDRE g;
        g.Id = q.Fields(0).AsInteger();
        g.Descricao = q.Fields(1).AsString();
        g.TipoConta = q.Fields(2).AsString();
        g.Ordem = q.Fields(3).AsInteger();
        g.Status = q.Fields(4).AsInteger();
        g.CustoDireto = q.Fields(5).AsInteger();
        g.Deducoes = q.Fields(6).AsInteger();
        r << g;
    }
    return r;
}

}  // namespace zunfo

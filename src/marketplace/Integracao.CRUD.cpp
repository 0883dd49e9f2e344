/*
 * Stores delivery platform orders in the sales database and keeps their state words, events,
 * errors and status-report journal there. IsPedidoGravado drives the order path: default rows and
 * open shift first, then one transaction that locks the reference, settles the customer and writes
 * a sale, an addition to an open tab, or a scheduled order. The TPedido is input and output at
 * once: a step leaves a key such as IdSistema in it and later steps read it, so their order
 * matters. SQL goes through a few small wrappers, and the rows read or written are mostly limited
 * to the logged company, FEmpresa.
 */
#include "marketplace/Integracao.CRUD.h"

#include "core/Exceptions.h"
#include "core/uCancelaVenda.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uLancamentoVenda.h"
#include "core/uMainDatabase.h"
#include "core/uNumeracaoVenda.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "marketplace/Helper.StrIntegracao.h"

#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace zunfo::Integracao {

using Campos::TItensPedido;
using Campos::TTipoPedido;
using Postagem::ComPrefixo;

namespace {

// Compared with TipoIntegracao exactly as written, capitals included; only colunaPlataforma lowers
// the case, because it needs a column name. The first one also names the section of the settings
// file read by doGerarNumeroComanda.
const QString kAnotaAi = QStringLiteral("ANOTAAI");
const QString kTavlio = QStringLiteral("TAVLIO");
const QString kIfood = QStringLiteral("IFOOD");

// The tags hold accented Portuguese text, so the bytes are read as UTF-8; a Latin-1 reading would
// garble them in the messages the operator sees.
QString tag(const char* t) { return QString::fromUtf8(t); }

// A null QString would be bound as SQL NULL; here it becomes an empty text, so a field the
// platform did not send is stored as '' and later comparisons with '' still match it.
QVariant texto(const QString& s) { return s.isNull() ? QString(QLatin1String("")) : s; }
// An invalid date becomes a null that still carries the date-time type, so the column receives
// NULL instead of a meaningless value. A scheduled order without a preparation time is stored this
// way.
QVariant data(const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime)); }

bool isAgendado(TTipoPedido t) { return t == TTipoPedido::tpAgendadoEntrega || t == TTipoPedido::tpAgendadoRetirada; }

// The platform's code column of formapgto: the marketplace name in lower case, when it is one
// of the columns the schema has (the name is never taken into the statement otherwise).
QString colunaPlataforma(const QString& aIntegracao) {
    // Blanks and case are dropped before the check, so " IFOOD " gives "ifood". A column name
    // cannot be bound as a value and callers paste the result into the SQL text, which is why a
    // name outside the list raises instead of passing through.
    const QString c = aIntegracao.trimmed().toLower();
    static const QStringList colunas{QStringLiteral("ifood"), QStringLiteral("deliverymuch"), QStringLiteral("anotaai"),
                                     QStringLiteral("tavlio"), QStringLiteral("wabiz")};
    if (!colunas.contains(c))
        throw Exception(QStringLiteral("Integração \"%1\" sem coluna de forma de pagamento.").arg(aIntegracao));
    return c;
}

int paraInteiro(const QString& s) { return StrToInt(s.trimmed()); }

// The connections whose database was found with both raw-document columns: the check runs
// once per connection, not once per order or poll.
struct TColunasConferidas {
    // Guards conexoes, since the one registry is shared by writers that may live on different
    // threads. The entries are weak pointers, so being remembered here does not keep a connection
    // alive.
    std::mutex trava;
    std::vector<std::weak_ptr<iConexao>> conexoes;

    // Drops the entries whose connection is gone before searching, so the list does not grow with
    // each connection ever made. The comparison is on the shared pointer itself: two connections
    // to the same database count as two and are checked separately.
    bool Contem(const iConexaoPtr& c) {
        const std::lock_guard<std::mutex> l(trava);
        std::erase_if(conexoes, [](const std::weak_ptr<iConexao>& w) { return w.expired(); });
        return std::any_of(conexoes.begin(), conexoes.end(), [&](const std::weak_ptr<iConexao>& w) { return w.lock() == c; });
    }
    void Adiciona(const iConexaoPtr& c) {
        const std::lock_guard<std::mutex> l(trava);
        conexoes.push_back(c);
    }
};

// A local static is built on first use, once even if several threads arrive together, and lasts
// for the whole process, which is what lets a later writer benefit from an earlier writer's check.
TColunasConferidas& colunasConferidas() {
    static TColunasConferidas c;
    return c;
}

}  // namespace

// ---- construction ----

TIntegracaoCRUD::TIntegracaoCRUD() { conecta(); }
TIntegracaoCRUD::TIntegracaoCRUD(TPedido* aPedido) : FPedido(aPedido) { conecta(); }
TIntegracaoCRUD::TIntegracaoCRUD(TEvento* aEvento) : FEvento(aEvento) { conecta(); }

// For a caller that posts several orders on one connection. FConexaoPropria is not set on this
// path, so the destructor leaves the connection connected.
TIntegracaoCRUD::TIntegracaoCRUD(iConexaoPtr aConexao, TPedido* aPedido) : FConexao(std::move(aConexao)), FPedido(aPedido) {
    conecta();
}

TIntegracaoCRUD::~TIntegracaoCRUD() {
    // An open transaction is rolled back before the connection is let go, also on a connection the
    // caller handed in, so half an order is not left pending for the next one. Nothing may escape
    // from a destructor, hence the catch that swallows whatever the database raises.
    try {
        if (FConexao && FConexao->isTransacaoAberta()) FConexao->Rollback();
        // A connection the caller handed in stays open for the caller's next order.
        if (FConexao && FConexaoPropria) FConexao->Desconectar();
    } catch (...) {
    }
}

// Shared by the constructors. The order is fixed: the dataset needs the connection, and
// doCapturaDadosEmpresa needs the dataset, FEmpresa and an existing FDadosEmpresa. A failure in
// any step leaves the constructor as an exception, so a writer that exists is connected and ready.
void TIntegracaoCRUD::conecta() {
    ComPrefixo(tag("Erro [CONEXÃO COM BANCO DE DADOS] "), [&] {
        if (!FConexao) {
            FConexao = TFactoryConexao::New();
            FConexaoPropria = true;
        }
        FConexao->Conectar();
        FDataSet = TFactoryDataset::New(FConexao);
        FEmpresa = EmpresaLogada();
        FDadosEmpresa = TEmpresa::New();
        doCapturaDadosEmpresa();
    });
}

void TIntegracaoCRUD::doCapturaDadosEmpresa() {
    // Handled with its own try instead of ComPrefixo because the message has to be inspected. An
    // error that names numero_pedido_por_canal is taken as a database without that column and
    // ignored: both settings then keep the values TEmpresa::New gave them, PdvColetivo too, as one
    // query reads the two.
    try {
        TQuery& q = abre(QStringLiteral("SELECT numero_pedido_por_canal, b_pdv_coletivo FROM empresas WHERE emp_001 = :emp"),
                         {FEmpresa});
        if (!q.IsEmpty()) {
            FDadosEmpresa->NumeroPedidoPorCanal = q.FieldByName(QStringLiteral("numero_pedido_por_canal")).AsInteger();
            FDadosEmpresa->PdvColetivo = q.FieldByName(QStringLiteral("b_pdv_coletivo")).AsBoolean();
        }
    } catch (const Exception& e) {
        if (e.message().toLower().contains(QLatin1String("numero_pedido_por_canal"))) return;
        throw Exception(tag("Erro [CAPTURA INFORMAÇÕES DA EMPRESA] ") + e.message());
    }
}

// Values are matched to the distinct parameter names in order of first appearance; a name used
// twice in the text takes one value. The returned query belongs to what FDataSet opened, and later
// calls go through the same FDataSet, so read the rows needed before opening the next statement.
TQuery& TIntegracaoCRUD::abre(const QString& aSql, const QVariantList& aValores) {
    return FDataSet->Open(aSql, aValores)->Dataset();
}

void TIntegracaoCRUD::executa(const QString& aSql, const QVariantList& aValores) { FDataSet->ExecSQL(aSql, aValores); }

// Gives the first column of the first row, or 0 when there is no row, so callers cannot tell a
// stored 0 from nothing found. Lookups of keys rely on this and treat 0 as absent. An empty aTag
// is passed when the caller already wraps the call in a tag of its own.
int TIntegracaoCRUD::inteiro(const QString& aSql, const QVariantList& aValores, const char* aTag) {
    return ComPrefixo(tag(aTag), [&] {
        TQuery& q = abre(aSql, aValores);
        return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
    });
}

// Uses a query of its own and returns the number of rows changed. The state updates need that
// count to learn whether their condition on the old state still held; executa gives no such
// answer.
int TIntegracaoCRUD::altera(const QString& aSql, const QVariantList& aValores) {
    TQuery q(FConexao->RetornaConexao());
    q.SetSQL(aSql);
    q.SetParamsByPosition(aValores);
    return q.ExecSQL();
}

bool TIntegracaoCRUD::existe(const QString& aSql, const QVariantList& aValores, const char* aTag) {
    return ComPrefixo(tag(aTag), [&] { return !abre(aSql, aValores).IsEmpty(); });
}

// Loads the result into the caller's own TDataSet, so a loop can walk the rows while it calls this
// writer again for each of them.
void TIntegracaoCRUD::carrega(const QString& aSql, const QVariantList& aValores, const char* aTag, TDataSet& aCDS) {
    ComPrefixo(tag(aTag), [&] { FDataSet->Open(aSql, aValores)->LoadDataSet(aCDS); });
}

// Turns a writer built without an order into a clear message instead of a null access. Methods
// that may be called outside IsPedidoGravado go through it; the steps inside that method use
// FPedido directly because it was checked at the start.
const TPedido& TIntegracaoCRUD::pedidoVinculado() const {
    if (!FPedido) throw Exception(QStringLiteral("Pedido não informado."));
    return *FPedido;
}

// ---- code lookups ----

QString TIntegracaoCRUD::doAjustaCodigo(const QString& aCodigo, int aZeroEsquerda) {
    // 0 returns the code untouched, letters included. A value outside 1 to 3, such as the default
    // -1, keeps the digits as they are. 1, 2 and 3 rewrite the number to at least 2, 3 and 4
    // digits: with 3, "00012" becomes "12" and then "0012".
    if (aZeroEsquerda == 0) return aCodigo;
    const QString digitos = THelperStrIntegracao::SomenteNumeros(aCodigo);
    if (aZeroEsquerda < 1 || aZeroEsquerda > 3) return digitos;
    // A code without digits cannot be adjusted: it is looked up as it came.
    if (digitos.isEmpty()) return aCodigo;
    // The number without its leading zeros, filled to 2, 3 or 4 digits; done on the text, so a
    // code longer than any integer (a bar code) is adjusted too.
    QString numero = digitos;
    while (numero.size() > 1 && numero.startsWith(QLatin1Char('0'))) numero.remove(0, 1);
    // rightJustified only pads and does not cut, so a number already longer than the width stays
    // whole: "12345" with 1 remains "12345". The loop above keeps the last digit, so "000" becomes
    // "0" and, with 2, "000".
    return numero.rightJustified(aZeroEsquerda + 1, QLatin1Char('0'));
}

// The code is adjusted before the search, so aZeroEsquerda must be the value the order line will
// later be searched with; otherwise a product approved here may not be found there.
bool TIntegracaoCRUD::IsProdutoExiste(const QString& aCodigo, int aZeroEsquerda) {
    if (aCodigo.isEmpty()) return false;
    return ComPrefixo(tag("Erro [VERIFICAR PRODUTO] "), [&] {
        return !abre(QStringLiteral("SELECT 1 FROM materiais WHERE mat_004 = :codigo AND emp_001 = :emp LIMIT 1"),
                     {doAjustaCodigo(aCodigo, aZeroEsquerda), FEmpresa})
                    .IsEmpty();
    });
}

// Takes the same adjustment as IsProdutoExiste so that both ask about the same row. A product
// whose flag is NULL is answered with false, because NULL is not equal to true.
bool TIntegracaoCRUD::IsItemVendeFracionado(const QString& aCodigo, int aZeroEsquerda) {
    return ComPrefixo(tag("Erro [VERIFICAR VENDE FRACIONADO] "), [&] {
        return !abre(QStringLiteral("SELECT 1 FROM materiais WHERE fracionado = true AND mat_004 = :codigo "
                                    "AND emp_001 = :emp LIMIT 1"),
                     {doAjustaCodigo(aCodigo, aZeroEsquerda), FEmpresa})
                    .IsEmpty();
    });
}

// Unlike the two checks above, the code is searched exactly as given; a caller that needs leading
// zeros or letters handled must do it beforehand.
bool TIntegracaoCRUD::IsVendePorTamanho(const QString& aCodigo) {
    return ComPrefixo(tag("[VERIFICA VENDE POR TAMANHO] "), [&] {
        return !abre(QStringLiteral("SELECT 1 FROM materiais WHERE b_venda_tamanho = true AND mat_004 = :codigo "
                                    "AND emp_001 = :emp LIMIT 1"),
                     {aCodigo, FEmpresa})
                    .IsEmpty();
    });
}

bool TIntegracaoCRUD::IsOpcionalExiste(int aCodigo) {
    // 0 is what a missing add-on number amounts to here and is refused without a query;
    // doConsultaCatalogo drops it for the same reason.
    if (aCodigo == 0) return false;
    return ComPrefixo(tag("Erro [VERIFICAR OPCIONAL] "), [&] {
        // The add-on's id is its own in the whole database.
        return !abre(QStringLiteral("SELECT 1 FROM opcional WHERE id_opcional = :id"), {aCodigo}).IsEmpty();
    });
}

TIntegracaoCRUD::TCatalogo TIntegracaoCRUD::doConsultaCatalogo(const QStringList& aCodigos, int aZeroEsquerda,
                                                               const QList<int>& aOpcionais) {
    // Answers for a whole order in one query what the single checks ask code by code. Empty codes
    // and zero add-ons are left out, and with nothing left the empty result returns without
    // touching the database. The sets hold the adjusted codes, so look them up with the
    // doAjustaCodigo result, not with the raw code.
    QStringList codigos;
    for (const QString& c : aCodigos)
        if (!c.isEmpty()) codigos << doAjustaCodigo(c, aZeroEsquerda);
    QVariantList opcionais;
    for (int o : aOpcionais)
        if (o != 0) opcionais << o;
    TCatalogo r;
    if (codigos.isEmpty() && opcionais.isEmpty()) return r;
    return ComPrefixo(tag("Erro [VERIFICAR PRODUTO] "), [&] {
        // Products and add-ons come back in one list, told apart by the first column; add-on ids
        // are cast to text only so both halves of the UNION share a type. GROUP BY gives one row
        // per code even when several products carry it, and bool_or marks the code as fractional
        // if at least one of them is; IS TRUE keeps NULL out.
        TQuery& q = abre(QStringLiteral("SELECT 'P', mat_004, bool_or(fracionado IS TRUE) FROM materiais "
                                        "WHERE emp_001 = :emp AND mat_004 = ANY(CAST(:codigos AS varchar[])) GROUP BY mat_004 "
                                        "UNION ALL SELECT 'O', CAST(id_opcional AS varchar), false FROM opcional "
                                        "WHERE id_opcional = ANY(CAST(:opcionais AS int[]))"),
                         {FEmpresa, Postagem::ArrayTextos(codigos), Postagem::ArrayInteiros(opcionais)});
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.Fields(0).AsString() == QLatin1String("O")) {
                r.Opcionais.insert(q.Fields(1).AsInteger());
                continue;
            }
            r.Produtos.insert(q.Fields(1).AsString());
            if (q.Fields(2).AsBoolean()) r.Fracionados.insert(q.Fields(1).AsString());
        }
        return r;
    });
}

QString TIntegracaoCRUD::doCapturaDescricaoTamanho(const QString& aTamanho) {
    // The letter must match exactly, capitals included: "GG" reads tamanho_gg, while "gg" matches
    // nothing. An unknown letter, or a company without a row, gives a null text rather than an
    // error.
    static const QList<std::pair<QString, QString>> colunas{
        {QStringLiteral("P"), QStringLiteral("tamanho_p")},   {QStringLiteral("M"), QStringLiteral("tamanho_m")},
        {QStringLiteral("G"), QStringLiteral("tamanho_g")},   {QStringLiteral("GG"), QStringLiteral("tamanho_gg")},
        {QStringLiteral("E"), QStringLiteral("tamanho_extra")}};
    return ComPrefixo(tag("[CONSULTAR DESCRIÇÃO TAMANHO] "), [&] {
        TQuery& q = abre(QStringLiteral("SELECT * FROM desc_tamanho_material WHERE id_empresa = :emp"), {FEmpresa});
        if (q.IsEmpty()) return QString();
        for (const auto& [letra, coluna] : colunas)
            if (letra == aTamanho) return q.FieldByName(coluna).AsString();
        return QString();
    });
}

// ---- default rows ----

void TIntegracaoCRUD::garanteLinhaPadrao(const QString& aTabela, const std::function<bool()>& aExiste,
                                         const std::function<void()>& aInsere) {
    // Checks, locks, then checks again. The first look avoids the lock in the usual case where the
    // row exists; the second is needed because another station may have inserted it while this one
    // waited. The insert takes the next free key by MAX + 1, which is only sound while the lock is
    // held, so aInsere must stay between the lock and the commit.
    if (aExiste()) return;
    TTransacao t(FConexao->RetornaConexao());
    BloqueiaProximoCodigo(aTabela, FConexao->RetornaConexao());
    if (aExiste()) return;
    aInsere();
    t.Commit();
}

void TIntegracaoCRUD::doAjustaProdutoPadrao() {
    // The row is recognised by its produto_padrao flag and not by its code or text, so an
    // establishment may rename it without a second one being created.
    garanteLinhaPadrao(
        QStringLiteral("materiais"),
        [&] {
            return ComPrefixo(tag("Erro [VERIFICAR PRODUTO PADRÃO] "), [&] {
                return !abre(QStringLiteral("SELECT 1 FROM materiais WHERE produto_padrao = true AND emp_001 = :emp "
                                            "LIMIT 1"),
                             {FEmpresa})
                            .IsEmpty();
            });
        },
        [&] {
            // The new product needs a category, so it takes the company's highest category key, or
            // 0 when the company has none.
            const int categoria = inteiro(QStringLiteral("SELECT COALESCE(MAX(cat_001), 0) FROM categoria WHERE emp_001 = :emp"),
                                          {FEmpresa},
                                          "Erro [ERRO AO CAPTURAR ID CATEGORIA] ");
            ComPrefixo(tag("Erro [ADICIONAR PRODUTO PADRÃO] "), [&] {
                // The key is MAX + 1 over all companies, not just this one, while the existence
                // check is per company. Printer code mat_021 starts at 0 and sale by size at
                // false, and these are the values an unknown line later inherits through
                // produtoDaLinha.
                executa(QStringLiteral(
                            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, uni_001, und_estoque, cat_001, "
                            "exporta_integracao, status_integracao, sit_001, produto_padrao, mat_021, b_venda_tamanho) "
                            "VALUES ((SELECT COALESCE(MAX(mat_001), 0) + 1 FROM materiais), :emp, :descricao, :codigo, 1, "
                            "1, :categoria, false, false, 4, true, 0, false)"),
                        {FEmpresa, tag(kDescricaoProdutoPadrao), QString::fromLatin1(kCodigoProdutoPadrao), categoria});
            });
        });
}

void TIntegracaoCRUD::doAjustaFormaPagamentoPadrao() {
    // Works like the default product: recognised by the forma_padrao flag, keyed by MAX + 1 over
    // the whole table. doTrataFormaPagamento falls back on this row, so it has to exist before
    // payments are written.
    garanteLinhaPadrao(
        QStringLiteral("formapgto"),
        [&] {
            return ComPrefixo(tag("Erro [VERIFICAR FORMA DE PAGAMENTO PADRÃO] "), [&] {
                return !abre(QStringLiteral("SELECT 1 FROM formapgto WHERE forma_padrao = true AND emp_001 = :emp LIMIT 1"),
                             {FEmpresa})
                            .IsEmpty();
            });
        },
        [&] {
            ComPrefixo(tag("Erro [ADICIONAR FORMA DE PAGAMENTO PADRÃO] "), [&] {
                executa(QStringLiteral(
                            "INSERT INTO formapgto (for_001, emp_001, for_002, sit_001, usu_001_1, bandeira_cartao, "
                            "sfi_codigo, b_fiado, b_devolucao, taxa_cartao, forma_padrao, exporta_integracao) "
                            "VALUES ((SELECT COALESCE(MAX(for_001), 0) + 1 FROM formapgto), :emp, :descricao, 4, 1, 'O', "
                            "10, false, false, 0.00, true, false)"),
                        {FEmpresa, tag(kDescricaoFormaPadrao)});
            });
        });
}

void TIntegracaoCRUD::doAjustaFormaPagamentoIFOOD() {
    // Runs with every order and finds nothing once the rows are gone. It touches the list of
    // platform codes, not formapgto. A row whose codigo is NULL stays, since NOT IN is not true
    // for NULL.
    ComPrefixo(tag("Erro [DELETE FORMA DE PAGAMENTO IFOOD] "), [&] {
        executa(QStringLiteral("DELETE FROM integracao_forma_pagamento WHERE tipo = :tipo AND id < 80 "
                               "AND codigo NOT IN ('DIN', 'VOUCHER')"),
                {kIfood});
    });
}

// ---- open shift ----

namespace {

// The company's open shift, the latest opened.
const char* const kCaixaAberto =
    "SELECT id_caixa, id_usuario FROM caixa WHERE id_situacao = 4 AND id_empresa = :emp "
    "ORDER BY data_abertura DESC NULLS LAST, hora_abertura DESC NULLS LAST LIMIT 1";

}  // namespace

// Besides the answer, it fills the shift and its user into the order, when one is bound.
// IsPedidoGravado reads the same two values with its combined query, so a change in what counts as
// an open shift belongs in kCaixaAberto, which both use.
bool TIntegracaoCRUD::IsPossuiCaixaAberto() {
    return ComPrefixo(tag("Erro [CAPTURA CAIXA ABERTO] "), [&] {
        TQuery& q = abre(QString::fromLatin1(kCaixaAberto), {FEmpresa});
        if (q.IsEmpty()) return false;
        if (FPedido) {
            FPedido->IdCaixaAberto = q.FieldByName(QStringLiteral("id_caixa")).AsInteger();
            FPedido->IdUsuarioCaixa = q.FieldByName(QStringLiteral("id_usuario")).AsInteger();
        }
        return true;
    });
}

// ---- the order ----

bool TIntegracaoCRUD::IsPedidoGravado() {
    // Returns true both for a new order and for one already stored; FJaIntegrado tells them apart.
    // It is reset here, as the writer may be used again. A missing customer is replaced by an
    // empty one, so the later steps can read Cliente without a check.
    if (!FPedido) throw Exception(tag("Erro [PEDIDO PARA VENDA] Pedido não informado."));
    if (!FPedido->Cliente) FPedido->Cliente = Campos::TCliente::New();
    FJaIntegrado = false;
    const QSqlDatabase db = FConexao->RetornaConexao();
    try {
        // The default rows and the open shift asked in one query; a missing default row is made
        // as each step makes it.
        bool produtoPadrao = false, formaPadrao = false, caixaAberto = false;
        ComPrefixo(tag("Erro [CAPTURA CAIXA ABERTO] "), [&] {
            // SELECT 1 joined with LEFT JOIN LATERAL always yields exactly one row, even with no
            // open shift, so the fields can be read without an IsEmpty test. A NULL id_caixa is
            // then the sign that no shift is open. The embedded text uses the same :emp name, so
            // one value serves all three parts.
            TQuery& q = abre(QStringLiteral("SELECT EXISTS (SELECT 1 FROM materiais WHERE produto_padrao = true AND "
                                            "emp_001 = :emp), EXISTS (SELECT 1 FROM formapgto WHERE forma_padrao = true AND "
                                            "emp_001 = :emp), c.id_caixa, c.id_usuario FROM (SELECT 1) x "
                                            "LEFT JOIN LATERAL (%1) c ON true")
                                 .arg(QString::fromLatin1(kCaixaAberto)),
                             {FEmpresa});
            produtoPadrao = q.Fields(0).AsBoolean();
            formaPadrao = q.Fields(1).AsBoolean();
            caixaAberto = !q.Fields(2).IsNull();
            if (caixaAberto) {
                FPedido->IdCaixaAberto = q.Fields(2).AsInteger();
                FPedido->IdUsuarioCaixa = q.Fields(3).AsInteger();
            }
        });
        // The repairs come before the order's transaction opens: each commits on its own and
        // remains even if the order then fails, and the table locks they take are not held while
        // the order is written.
        if (!produtoPadrao) doAjustaProdutoPadrao();
        if (!formaPadrao) doAjustaFormaPagamentoPadrao();
        doAjustaFormaPagamentoIFOOD();
        // Sale and payments refer to the open shift and its user, so an order without one is
        // refused here, before anything of it is stored.
        if (!caixaAberto) throw Exception(QStringLiteral("Não existe Caixa aberto ..."));

        // From here to Commit everything stands or falls together: customer, sale, lines, payments
        // and error row. The locks taken inside for the reference, for the new keys and for an
        // open tab last as long as this transaction, so the checks must not be moved above it.
        TTransacao transacao(db);
        const bool jaGravado = IsJaGravado();
        const bool agendado = isAgendado(FPedido->TipoPedido);
        // A scheduled order that is already stored still has its customer refreshed, although
        // nothing else of it is written again. A common order already stored skips the customer
        // too.
        if (!jaGravado || agendado) {
            if (IsClienteExiste())
                doAtualizaDadosCliente();
            else
                doAdicionaCliente();
        }
        if (jaGravado) {
            FJaIntegrado = true;
        } else if (!agendado) {
            // Either branch leaves the sale key in FPedido->IdSistema, which the lines, payments
            // and table reference written next depend on. For a table with an open tab the order
            // joins that sale; without one a new sale is opened.
            if (FPedido->TipoPedido == TTipoPedido::tpMesa && IsVendaComandaExiste())
                doAtualizaPedidoMesa();
            else
                doAdicionaVenda();
            doAdicionaItensVenda();
            doAdicionaPagamentoAntecipado();
            if (FPedido->TipoPedido == TTipoPedido::tpMesa) doAdicionaReferenciaMesa();
        } else {
            doAdicionaAgendamento();
            doAdicionaItensAgendamento();
            doAdicionaPagamentoAgendamento();
        }
        // Has to come after the lines, because produtoDaLinha sets ContemErro and adds to
        // DescricaoErro while they are written. Inside the transaction, the error row appears only
        // if the order itself is stored.
        if (!jaGravado && FPedido->ContemErro) doAdicionaErro();
        transacao.Commit();
        return true;
    } catch (const EAbort&) {
        // Caught ahead of the general handler so that an abort goes on to the caller unchanged,
        // without the tag put on real errors.
        throw;
    } catch (const Exception& e) {
        throw Exception(tag("Erro [PEDIDO PARA VENDA] ") + e.message());
    }
}

// Under a lock on (platform, reference) held until the transaction ends: a second delivery of
// the order, on this station or another, waits here and then finds what the first stored.
bool TIntegracaoCRUD::IsJaGravado() {
    // pg_advisory_xact_lock lasts until the transaction ends, so this must be called inside one;
    // on its own the lock would be gone before the search ran. The lock text carries platform and
    // reference but not the company, while the search below is limited to the company.
    return ComPrefixo(tag("Erro [VERIFICA REFERÊNCIA EXISTE] "), [&] {
        const QVariantList chave{FPedido->TipoIntegracao, FPedido->Referencia};
        executa(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended('integracao:' || :integracao || ':' || "
                               ":referencia, 0))"),
                chave);
        // An order can live in three places. One that joined an open tab leaves its reference only
        // in integracao_referencia_mesa, because the sale keeps the reference of the order that
        // opened it, and a scheduled one is found in agendamento. Leaving out any part would let a
        // repeated delivery be stored twice.
        return !abre(QStringLiteral(
                         "SELECT 1 FROM venda WHERE integracao = :integracao AND referencia = :referencia "
                         "AND emp_001 = :emp "
                         "UNION ALL SELECT 1 FROM integracao_referencia_mesa WHERE integracao = :integracao "
                         "AND referencia = :referencia AND id_empresa = :emp "
                         "UNION ALL SELECT 1 FROM agendamento WHERE integracao = :integracao AND referencia = :referencia "
                         "AND id_empresa = :emp "
                         "LIMIT 1"),
                     chave + QVariantList{FEmpresa})
                    .IsEmpty();
    });
}

bool TIntegracaoCRUD::IsReferenciaAgendamentoExiste() {
    // Looks only at agendamento and takes no lock, so the answer may be out of date by the time it
    // is used; the storing path relies on IsJaGravado instead.
    return ComPrefixo(tag("Erro [VERIFICA REFERÊNCIA EXISTE AGENDAMENTO] "), [&] {
        return !abre(QStringLiteral("SELECT 1 FROM agendamento WHERE referencia = :referencia AND integracao = :integracao "
                                    "AND id_empresa = :emp LIMIT 1"),
                     {FPedido->Referencia, FPedido->TipoIntegracao, FEmpresa})
                    .IsEmpty();
    });
}

// ---- customer ----

bool TIntegracaoCRUD::IsClienteExiste() {
    // Finds the customer by the platform's id, or by phone when there is none, and leaves the key
    // in IdSistema for the update or the sale. An id that finds nobody does not fall back on the
    // phone: a new customer is then made. With several matches the oldest key wins, so repeated
    // orders reach the same row.
    auto& c = *FPedido->Cliente;
    return ComPrefixo(tag("Erro [VERIFICAR CLIENTE] "), [&] {
        const QString id = c.IdDelivery.trimmed();
        std::optional<std::reference_wrapper<TQuery>> q;
        // An id of "0" counts as no id. Without this test, customers of a platform that sends 0
        // for all would be merged into a single row.
        if (!id.isEmpty() && id != QLatin1String("0"))
            q = abre(QStringLiteral("SELECT cli_001 FROM clientes WHERE id_integracao = :id AND emp_001 = :emp "
                                    "ORDER BY cli_001 LIMIT 1"),
                     {id, FEmpresa});
        else if (!c.Fone1.trimmed().isEmpty())
            q = abre(QStringLiteral("SELECT cli_001 FROM clientes WHERE (cli_012 = :fone OR cli_013 = :fone) "
                                    "AND emp_001 = :emp ORDER BY cli_001 LIMIT 1"),
                     {c.Fone1, FEmpresa});
        else
            return false;  // no phone to match on: a customer of its own
        if (q->get().IsEmpty()) return false;
        c.IdSistema = q->get().Fields(0).AsInteger();
        return true;
    });
}

// Requires the key found by IsClienteExiste. A pickup order brings no delivery address, so its
// branch leaves the stored address alone instead of blanking it. The other branch overwrites
// address fields even with empty text, and left() cuts texts to a fixed length, such as 75
// characters for the name.
void TIntegracaoCRUD::doAtualizaDadosCliente() {
    const auto& c = *FPedido->Cliente;
    ComPrefixo(tag("Erro [ATUALIZA CLIENTE] "), [&] {
        if (FPedido->RetiradaLocal)
            executa(QStringLiteral("UPDATE clientes SET cli_002 = :nome, dat_001_2 = localtimestamp, cli_004 = :cpf, "
                                   "cli_012 = :fone1, cli_013 = :fone2 WHERE cli_001 = :id AND emp_001 = :emp"),
                    {texto(c.Nome.left(75)), texto(c.CPF), texto(c.Fone1), texto(c.Fone2), c.IdSistema, FEmpresa});
        else
            executa(QStringLiteral("UPDATE clientes SET cli_002 = :nome, dat_001_2 = localtimestamp, cli_004 = :cpf, "
                                   "cli_012 = :fone1, cli_013 = :fone2, cep_002 = :cep, cep_004 = :rua, cep_003 = :bairro, "
                                   "cli_008 = :numero, cli_009 = :complemento, cli_007 = :referencia, "
                                   "cidade_desc = :cidade, uf = :uf WHERE cli_001 = :id AND emp_001 = :emp"),
                    {texto(c.Nome.left(75)), texto(c.CPF), texto(c.Fone1), texto(c.Fone2), texto(c.CEP),
                     texto(c.Rua.left(120)), texto(c.Bairro.left(45)), texto(c.Numero), texto(c.Complemento.left(140)),
                     texto(c.PontoReferencia.left(140)), texto(c.Cidade.left(95)), texto(c.UF), c.IdSistema, FEmpresa});
    });
}

// MAX + 1 runs over the customers of all companies under the table's lock, so two stations cannot
// draw the same key; the lock must be taken before the insert and in the same transaction.
// RETURNING brings the key back for the sale. The name fills both cli_002 and cli_003.
void TIntegracaoCRUD::doAdicionaCliente() {
    auto& c = *FPedido->Cliente;
    ComPrefixo(tag("Erro [ADICIONA CLIENTE] "), [&] {
        BloqueiaProximoCodigo(QStringLiteral("clientes"), FConexao->RetornaConexao());
        TQuery& q = abre(
            QStringLiteral(
                "INSERT INTO clientes (cli_001, emp_001, cli_002, cli_003, cep_002, cep_004, cep_003, cli_008, cli_009, "
                "cli_007, b_limite_fiado, cli_012, cli_013, email, bai_001, cli_016, limite_credito, cidade_desc, uf, "
                "sit_001, cli_004, cid_001, dat_001_1, id_integracao) "
                "VALUES ((SELECT COALESCE(MAX(cli_001), 0) + 1 FROM clientes), :emp, :nome, :nome, :cep, :rua, :bairro, "
                ":numero, :complemento, :referencia, false, :fone1, :fone2, :email, 0, 2, 0, :cidade, :uf, 4, :cpf, 0, "
                "localtimestamp, :id_integracao) RETURNING cli_001"),
            {FEmpresa, texto(c.Nome.left(75)), texto(c.CEP), texto(c.Rua.left(120)), texto(c.Bairro.left(45)),
             texto(c.Numero), texto(c.Complemento.left(140)), texto(c.PontoReferencia.left(140)), texto(c.Fone1),
             texto(c.Fone2), texto(c.Email), texto(c.Cidade.left(95)), texto(c.UF), texto(c.CPF), texto(c.IdDelivery)});
        c.IdSistema = q.Fields(0).AsInteger();
    });
}

// ---- the sale ----

bool TIntegracaoCRUD::IsVendaComandaExiste() {
    // ven_027 holds the table only for sales of channel 'C'; doAdicionaVenda puts the order's note
    // there for channel 'D'. Without the ven_024 condition, a note that reads like a table number
    // could be taken for a tab.
    return ComPrefixo(tag("[VERIFICA EXISTÊNCIA COMANDA/MESA] "), [&] {
        // Locked, and still open under the lock (a tab closed meanwhile is skipped).
        TQuery& q = abre(QStringLiteral("SELECT ven_001 FROM venda WHERE ven_027 = :mesa AND ven_024 = 'C' AND sit_001 = 8 "
                                        "AND emp_001 = :emp ORDER BY ven_001 LIMIT 1 FOR UPDATE"),
                         {FPedido->PedidoNumeroMesa, FEmpresa});
        if (q.IsEmpty()) return false;
        FPedido->IdSistema = q.Fields(0).AsInteger();
        return true;
    });
}

void TIntegracaoCRUD::doAtualizaPedidoMesa() {
    // Adds to the total rather than replacing it: a tab at 50.00 that receives an order of 30.00
    // goes to 80.00, and a NULL total counts as 0. This is the only place where the order enters
    // the total, since the lines are posted with AtualizaTotalVenda off.
    ComPrefixo(tag("Erro [ATUALIZAR TOTAL MESA] "), [&] {
        executa(QStringLiteral("UPDATE venda SET ven_009 = COALESCE(ven_009, 0) + :total WHERE ven_001 = :venda "
                               "AND emp_001 = :emp"),
                {FPedido->Total, FPedido->IdSistema, FEmpresa});
    });
}

int TIntegracaoCRUD::doGerarNumeroComanda() {
    // Runs under the sale numbering lock, taken just before by the sale key.
    if (FPedido->TipoIntegracao == kAnotaAi) {
        // For this platform, tab numbers start at a configured value. With the default 300 and no
        // open tab, MAX + 1 gives 1 and the result is 300; once 305 is the highest, the result is
        // 306.
        const int inicial = TConfigIni::LeInteger(kAnotaAi, QStringLiteral("COMANDA_INICIAL"), 300);
        const int n = inteiro(QStringLiteral("SELECT COALESCE(MAX(ven_026), 0) + 1 FROM venda WHERE sit_001 IN (8, 21) "
                                             "AND integracao = :integracao AND emp_001 = :emp"),
                              {FPedido->TipoIntegracao, FEmpresa}, "Erro [GERAR NÚMERO DE COMANDA] ");
        return std::max(n, inicial);
    }
    // The other platforms count over sales of all origins. Only sales in states 8 and 21 take
    // part, so a number becomes available again after its sale leaves them; with none in those
    // states the count restarts at 1.
    return inteiro(QStringLiteral("SELECT COALESCE(MAX(ven_026), 0) + 1 FROM venda WHERE sit_001 IN (8, 21) "
                                  "AND emp_001 = :emp"),
                   {FEmpresa}, "Erro [GERAR NÚMERO DE COMANDA] ");
}

void TIntegracaoCRUD::doAdicionaVenda() {
    ComPrefixo(tag("Erro [ADICIONA VENDA] "), [&] {
        // Checked before any number is reserved, so a database without the column is reported
        // before the numbering lock is taken.
        doCriaCampoLogJson();
        const QSqlDatabase db = FConexao->RetornaConexao();
        // Table orders and pickups inside the hall are handled as tabs, everything else as
        // delivery. This one flag decides the channel letter, the tab number, the initial state
        // and what several columns receive below.
        const bool comanda = FPedido->TipoPedido == TTipoPedido::tpRetiradaSalao || FPedido->TipoPedido == TTipoPedido::tpMesa;
        // The key and the daily number under the sale numbering lock; with the switch 1 the
        // daily number counts delivery sales only, for tab orders too.
        TNumerosNovaVenda numeros;
        ComPrefixo(tag("Erro [GERAR NÚMERO DE VENDA] "), [&] {
            numeros = TNumeracaoVenda::doReservaNumerosNovaVenda(FEmpresa, QStringLiteral("D"), false,
                                                                  FDadosEmpresa->NumeroPedidoPorCanal, db);
        });
        // Must follow the reservation of the sale numbers, whose lock also protects this MAX + 1.
        // A delivery sale gets 0, which does not disturb the count.
        const int numeroComanda = comanda ? doGerarNumeroComanda() : 0;
        const bool placed = FPedido->Status == QLatin1String("PLACED");
        const auto& c = *FPedido->Cliente;
        // Several columns change meaning with the channel. For delivery, a fee of 8.00 and a
        // surcharge of 2.00 go to ven_008 and valor_taxa_adicional; for a tab, ven_008 takes the
        // 2.00 and the other gets 0. A delivery starts in state 10 while its status is PLACED and
        // in 8 otherwise; a tab always starts in 8 with the word ACEITO. terminal_abertura
        // receives the platform's name.
        TQuery& q = abre(
            QStringLiteral(
                "INSERT INTO venda (ven_001, ven_004, emp_001, ven_002, cli_001, ven_023, usu_001_1, dat_001_1, ven_009, "
                "sit_001, ven_008, valor_taxa_adicional, ven_024, b_taxa_entrega, ven_026, ven_027, status_integracao, "
                "ven_007, id_caixa_abertura, cpf_cliente, ven_029, terminal_abertura, referencia, integracao, "
                "referencia_curta, cupom_desconto, logistica, tipo_retirada, contador_pedido, json_integracao, "
                "descricao_mesa, descricao_beneficio) "
                "VALUES (:ven_001, :ven_004, :emp, 0, :cli_001, 'N', :usuario, localtimestamp, :total, :sit_001, :ven_008, "
                ":taxa_adicional, :canal, :b_taxa_entrega, :ven_026, :ven_027, :status, :desconto, :caixa, :cpf, :ven_029, "
                ":integracao, :referencia, :integracao, :referencia_curta, :cupom, :logistica, :tipo_retirada, "
                ":contador, :json, :mesa, :beneficio) RETURNING ven_001"),
            {numeros.IdVenda, data(FPedido->DataHoraPedido.isValid() ? FPedido->DataHoraPedido
                                                                     : QDateTime::currentDateTime()),
             FEmpresa, c.IdSistema, FPedido->IdUsuarioCaixa, FPedido->Total,
             comanda ? 8 : (placed ? 10 : 8), comanda ? FPedido->ValorAcrescimo : FPedido->TaxaEntrega,
             comanda ? 0.0 : FPedido->ValorAcrescimo, comanda ? QStringLiteral("C") : QStringLiteral("D"),
             comanda ? false : !FPedido->RetiradaLocal, numeroComanda,
             texto(comanda ? FPedido->PedidoNumeroMesa : FPedido->Observacao().left(190)),
             texto(comanda ? QStringLiteral("ACEITO") : FPedido->Status), FPedido->ValorDesconto,
             FPedido->IdCaixaAberto, texto(c.CPF), numeros.NumeroSenha, texto(FPedido->TipoIntegracao),
             texto(FPedido->Referencia), texto(FPedido->ReferenciaCurta), texto(FPedido->CupomDesconto),
             texto(FPedido->Logistica), texto(FPedido->TipoRetirada), FPedido->ContadorPedidos, texto(FPedido->Json),
             texto(FPedido->PedidoNumeroMesa), texto(FPedido->DescricaoBeneficio())});
        FPedido->IdSistema = q.Fields(0).AsInteger();
    });
}

void TIntegracaoCRUD::doAdicionaReferenciaMesa() {
    // Several orders can share the sale of one table, so each leaves its own row here with the
    // sale's key. IsJaGravado recognises a repeated table order by it, and
    // doGravaStatusMesaViaReferencia moves its state without touching the sale.
    ComPrefixo(tag("Erro [ADICIONA REFERÊNCIA VENDA] "), [&] {
        executa(QStringLiteral("INSERT INTO integracao_referencia_mesa (data_hora, id_venda, referencia, referencia_curta, "
                               "status, integracao, id_empresa) VALUES (:data_hora, :venda, :referencia, :curta, 'ACEITO', "
                               ":integracao, :emp)"),
                {data(FPedido->DataHoraPedido), FPedido->IdSistema, texto(FPedido->Referencia),
                 texto(FPedido->ReferenciaCurta), texto(FPedido->TipoIntegracao), FEmpresa});
    });
}

// ---- lines ----

int TIntegracaoCRUD::doCapturaUltimoItem(int aVenda) {
    // Gives 0 for a sale without lines, so adding 1 to the answer works for the first line too. It
    // runs on a query of its own and leaves the rows opened through abre undisturbed.
    return ComPrefixo(tag("Erro [CAPTURA ÚLTIMO ITEM] "), [&] {
        TQuery q(FConexao->RetornaConexao());
        q.SetSQL(QStringLiteral("SELECT COALESCE(MAX(ite_001), 0) FROM vendaitem WHERE ven_001 = :venda AND emp_001 = :emp"));
        q.SetParamsByPosition({aVenda, FEmpresa});
        q.Open();
        return q.Fields(0).AsInteger();
    });
}

namespace {
// Shared by the two single lookups, so both must select these four columns. When there is no row,
// the caller's record stays as it was.
bool leProduto(TQuery& q, TProdutoLinha& p) {
    if (q.IsEmpty()) return false;
    p.Id = q.FieldByName(QStringLiteral("mat_001")).AsInteger();
    p.Impressora = q.FieldByName(QStringLiteral("mat_021")).AsInteger();
    p.TamanhoPadrao = q.FieldByName(QStringLiteral("tamanho_padrao")).AsString();
    p.VendaPorTamanho = q.FieldByName(QStringLiteral("b_venda_tamanho")).AsBoolean();
    return true;
}
}  // namespace

// Where several products share a code, the lowest mat_001 is taken. doCarregaProdutosDoPedido
// orders its rows to pick the same one; the two must stay in step, or a line's product would
// depend on which path found it.
bool TIntegracaoCRUD::doCapturaInformacoesProduto(const QString& aCodigo, TProdutoLinha& aProduto) {
    return ComPrefixo(tag("Erro [CAPTURA INFORMAÇÕES DO PRODUTO] "), [&] {
        TQuery q(FConexao->RetornaConexao());
        q.SetSQL(QStringLiteral("SELECT mat_001, mat_021, tamanho_padrao, b_venda_tamanho FROM materiais "
                                "WHERE mat_004 = :codigo AND emp_001 = :emp ORDER BY mat_001 LIMIT 1"));
        q.SetParamsByPosition({aCodigo, FEmpresa});
        q.Open();
        return leProduto(q, aProduto);
    });
}

bool TIntegracaoCRUD::doCapturaInformacoesProdutoPadrao(TProdutoLinha& aProduto) {
    return ComPrefixo(tag("Erro [CAPTURA INFORMAÇÕES DO PRODUTO] "), [&] {
        TQuery q(FConexao->RetornaConexao());
        q.SetSQL(QStringLiteral("SELECT mat_001, mat_021, tamanho_padrao, b_venda_tamanho FROM materiais "
                                "WHERE produto_padrao = true AND emp_001 = :emp ORDER BY mat_001 LIMIT 1"));
        q.SetParamsByPosition({FEmpresa});
        q.Open();
        return leProduto(q, aProduto);
    });
}

// One platform's codes go through the leading-zero setting before the search; the others are
// compared as they came. The loading step and produtoDaLinha both call this, so the keys of
// FProdutosDoPedido agree with what is searched later.
QString TIntegracaoCRUD::codigoDaLinha(const TItensPedido& aItem) const {
    return FPedido->TipoIntegracao == kTavlio ? doAjustaCodigo(aItem.CodigoInterno, THelperStrIntegracao::QtdeZeros())
                                              : aItem.CodigoInterno;
}

// Fetches the products of all lines with one query, so posting does not ask once per line. Both
// caches are emptied first, because a writer may store one order after another and the catalogue
// may have changed. Lines already assigned to the default product need no search.
void TIntegracaoCRUD::doCarregaProdutosDoPedido() {
    FProdutosDoPedido.clear();
    FProdutoPadraoDoPedido.reset();
    QStringList codigos;
    for (const auto& linha : FPedido->ListaItens) {
        if (linha->ProdutoPadrao) continue;
        try {
            codigos << codigoDaLinha(*linha);
        } catch (const Exception&) {
            // Raised again, under the line's tag, when the line looks for its product.
        }
    }
    if (codigos.isEmpty()) return;
    ComPrefixo(tag("Erro [CAPTURA INFORMAÇÕES DO PRODUTO] "), [&] {
        // DISTINCT ON keeps the first row of each code in the ORDER BY sequence, so mat_001 as
        // second sort key makes the lowest key win. Removing it would leave the choice to the
        // database.
        TQuery& q = abre(QStringLiteral("SELECT DISTINCT ON (mat_004) mat_004, mat_001, mat_021, tamanho_padrao, "
                                        "b_venda_tamanho FROM materiais WHERE mat_004 = ANY(CAST(:codigos AS text[])) "
                                        "AND emp_001 = :emp ORDER BY mat_004, mat_001"),
                         {Postagem::ArrayTextos(codigos), FEmpresa});
        // Each code asked for is entered as not found first, and the rows then replace those that
        // exist. An entry without a value therefore means searched and absent, which spares
        // produtoDaLinha a second query, while a code with no entry was never searched.
        for (const QString& c : codigos) FProdutosDoPedido[c] = std::nullopt;
        for (q.First(); !q.Eof(); q.Next()) {
            TProdutoLinha p;
            p.Id = q.FieldByName(QStringLiteral("mat_001")).AsInteger();
            p.Impressora = q.FieldByName(QStringLiteral("mat_021")).AsInteger();
            p.TamanhoPadrao = q.FieldByName(QStringLiteral("tamanho_padrao")).AsString();
            p.VendaPorTamanho = q.FieldByName(QStringLiteral("b_venda_tamanho")).AsBoolean();
            FProdutosDoPedido[q.FieldByName(QStringLiteral("mat_004")).AsString()] = p;
        }
    });
}

// The default product is read at most once per order, when the first line needs it. A failure is
// not remembered, so the next call asks again; false means the company has no such product.
bool TIntegracaoCRUD::produtoPadraoDoPedido(TProdutoLinha& aProduto) {
    if (!FProdutoPadraoDoPedido) {
        TProdutoLinha p;
        if (!doCapturaInformacoesProdutoPadrao(p)) return false;
        FProdutoPadraoDoPedido = p;
    }
    aProduto = *FProdutoPadraoDoPedido;
    return true;
}

// Settles which product a line is posted on and returns false only when the default product is
// needed and missing. It may change the line and the order: an unknown code rewrites the
// description and sets ProdutoPadrao, ContemErro and DescricaoErro.
bool TIntegracaoCRUD::produtoDaLinha(TItensPedido& aItem, TProdutoLinha& aProduto) {
    if (aItem.ProdutoPadrao) {
        // The connector found nothing for it: the line reaches the kitchen on the default
        // product with the platform's text, and the order goes to the operator's error screen.
        FPedido->ContemErro = true;
        FPedido->DescricaoErro += QStringLiteral("Produto não encontrado: %1\r\n").arg(aItem.Descricao);
        return produtoPadraoDoPedido(aProduto);
    }
    const QString codigo = codigoDaLinha(aItem);
    bool achado = false;
    // Three cases: an entry with a value is the product, an entry without one is known to be
    // absent, and no entry means the code was not part of the loaded set and is searched now.
    if (const auto c = FProdutosDoPedido.find(codigo); c != FProdutosDoPedido.end()) {
        achado = c->second.has_value();
        if (achado) aProduto = *c->second;
    } else {
        achado = doCapturaInformacoesProduto(codigo, aProduto);
    }
    if (achado) return true;
    // A line the catalogue does not know still reaches the kitchen, on the default product,
    // and the order goes to the operator's error screen.
    if (!produtoPadraoDoPedido(aProduto)) return false;
    // The operator should see the code as the platform sent it, so CodigoRecebido is preferred
    // over the processed one. A line "Pizza" with code P99 becomes the marker followed by "(P99)
    // Pizza"; without a code it reads "(N/C) Pizza". The mark goes in front so that the cut to 90
    // characters on writing cannot remove it.
    const QString recebido = aItem.CodigoRecebido.isEmpty() ? aItem.CodigoInterno : aItem.CodigoRecebido;
    aItem.Descricao = QString::fromLatin1(kMarcaNaoEncontrado) +
                      THelperStrIntegracao::SeIgual(recebido, QString(), QStringLiteral("(N/C)"),
                                                    QStringLiteral("(%1)").arg(recebido)) +
                      QLatin1Char(' ') + aItem.Descricao;
    // Set after the description is marked: a further call for the same line takes the first branch
    // above and does not put a second mark in front.
    aItem.ProdutoPadrao = true;
    FPedido->ContemErro = true;
    FPedido->DescricaoErro += QStringLiteral("Produto não encontrado: %1\r\n").arg(aItem.Descricao);
    return true;
}

// Works in two passes: every line is first turned into a TNovoItemVenda, then all are posted in
// one call. An error in a line therefore shows up before the first one is written. Needs IdSistema
// from the sale or tab step.
void TIntegracaoCRUD::doAdicionaItensVenda() {
    doCarregaProdutosDoPedido();
    const bool mesa = FPedido->TipoPedido == TTipoPedido::tpMesa;
    const QSqlDatabase db = FConexao->RetornaConexao();
    std::vector<TNovoItemVenda> novos;
    // Runs parallel to novos: position i in both is the same line, which is how the numbers given
    // on posting find their way back. Anything that skips a line must skip it in both.
    std::vector<TItensPedido*> linhas;
    // Every line of the order is written: one the catalogue does not know goes on the default
    // product, and without the default product the order is not stored at all.
    for (auto& linha : FPedido->ListaItens) {
        TItensPedido& item = *linha;
        ComPrefixo(tag("Erro [ADICIONA ITEM] "), [&] {
            TProdutoLinha produto;
            // Thrown rather than skipped, so the transaction does not commit; a sale missing a
            // line the customer paid for would be worse than an order that is reported and tried
            // again.
            if (!produtoDaLinha(item, produto))
                throw Exception(QStringLiteral("O produto padrão das integrações não foi encontrado."));
            TNovoItemVenda novo;
            novo.IdProduto = produto.Id;
            novo.Quantidade = item.Quantidade;
            novo.ValorUnitario = item.ValorUnitario;
            novo.ValorTotal = item.ValorTotal;
            novo.Desconto = item.Desconto;
            novo.Acrescimo = item.Acrescimo;
            novo.Tamanho = item.Tamanho;
            novo.VendaPorTamanho = produto.VendaPorTamanho;
            novo.Observacao = item.Observacao.left(190);
            novo.CodigoImpressora = produto.Impressora;
            novo.ItemFracionado = item.Fracionado;
            novo.IdPromocao = item.IdPromocao;
            novo.OrigemPedido = mesa ? QStringLiteral("M") : QString();
            novo.DescricaoIntegracao = item.Descricao.left(90);
            novo.StatusPedido = QStringLiteral("A");
            novo.MobileImpressao = mesa ? QStringLiteral("S") : QString(QLatin1String(""));
            ComPrefixo(tag("Erro [ADICIONA OPCIONAIS] "), [&] {
                // An add-on without an internal code has no record to point to and is passed over.
                // paraInteiro trims blanks, so a code such as " 7 " reads as 7.
                for (const auto& sub : item.ListaSubItens) {
                    if (sub->CodigoInterno.isEmpty()) continue;
                    TEscolhaEtapa e;
                    e.Tipo = QStringLiteral("O");
                    e.OrdemItem = sub->Ordem;
                    e.IdRegistro = paraInteiro(sub->CodigoInterno);
                    e.Qtde = sub->Quantidade;
                    e.Valor = sub->ValorTotal;
                    e.UnitarioFracao = sub->SomenteNaFracao;
                    novo.Etapas.push_back(e);
                }
            });
            ComPrefixo(tag("Erro [ADICIONA ITENS PACOTE] "), [&] {
                // A part is recognised by its description, not its code, so one without text is
                // passed over. A part of kind "O" is posted as "A", while other kinds, such as
                // flavours, keep their letter.
                for (const auto& parte : item.ListaSubItensPacote) {
                    if (parte->Descricao.isEmpty()) continue;
                    TEscolhaEtapa e;
                    // Package parts never go to the add-on table, whatever their kind letter.
                    e.Tipo = parte->Tipo == QLatin1String("O") ? QStringLiteral("A") : parte->Tipo;
                    e.OrdemItem = parte->Ordem;
                    e.IdRegistro = paraInteiro(parte->CodigoInterno);
                    e.Descricao = parte->Descricao.left(90);
                    e.Qtde = parte->Quantidade;
                    e.Valor = parte->ValorTotal;
                    e.Tamanho = parte->Tamanho;
                    novo.Etapas.push_back(e);
                }
            });
            novos.push_back(std::move(novo));
            linhas.push_back(&item);
        });
    }
    if (novos.empty()) return;
    ComPrefixo(tag("Erro [ADICIONA ITEM] "), [&] {
        TOpcoesLancamento opcoes;
        opcoes.AtualizaTotalVenda = false;  // the platform's total stands
        opcoes.PrecosInformados = true;     // and so do its prices, add-ons included
        // Every line under one lock of the sale, numbered after its last line (a tab's lines
        // come first for a table order).
        const auto lancados = TLancamentoVenda::doAdicionaItensVenda(FPedido->IdSistema, novos, opcoes, db);
        for (size_t i = 0; i < lancados.size(); ++i) {
            const int numero = lancados[i].Item;
            TItensPedido& item = *linhas[i];
            item.ItemOpcional = numero;
            for (auto& sub : item.ListaSubItens) sub->ItemOpcional = numero;
            for (auto& parte : item.ListaSubItensPacote) parte->ItemPai = numero;
        }
    });
}

// ---- payments ----

void TIntegracaoCRUD::doAdicionaPagamentoAntecipado() {
    // On a table order only payments already made on the platform are recorded, as the rest is
    // settled when the tab is closed. For the other kinds every payment is kept, so the
    // establishment knows how the customer means to pay.
    const bool mesa = FPedido->TipoPedido == TTipoPedido::tpMesa;
    ComPrefixo(tag("Erro [ADICIONAR PAGAMENTO ANTECIPADO] "), [&] {
        for (int i = 0; i < static_cast<int>(FPedido->ListaPagamentos.size()); ++i) {
            const auto& p = *FPedido->ListaPagamentos[i];
            if (mesa && !p.PrePagamento) continue;
            const int forma = doTrataFormaPagamento(i);
            // The amount handed over takes precedence when there is one: Valor 45.00 with
            // ValorPago 50.00 stores 50.00, and with ValorPago 0 it stores 45.00.
            executa(QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, valor, id_formapgto, "
                                   "descricao_integracao) VALUES (:venda, :emp, :valor, :forma, :descricao)"),
                    {FPedido->IdSistema, FEmpresa, p.ValorPago > 0 ? p.ValorPago : p.Valor, forma, texto(p.Nome.left(90))});
        }
    });
}

int TIntegracaoCRUD::doTrataFormaPagamento(int aIndice) {
    // Three sources in order of precedence: a payment marked as default, one with an internal id,
    // whose Codigo is then read as the for_001 key, and otherwise the platform's code searched in
    // its own column. A result of 0 or less falls back on the default form, which IsPedidoGravado
    // has made sure exists.
    const auto& p = *FPedido->ListaPagamentos.at(static_cast<size_t>(aIndice));
    int forma = 0;
    if (p.FormaPadrao)
        forma = doCapturaIdFormaPagamentoPadrao();
    else if (p.IdInterno > 0)
        forma = paraInteiro(p.Codigo);
    else
        forma = doCapturaCodigoFormaPagamento(p.Codigo);
    return forma > 0 ? forma : doCapturaIdFormaPagamentoPadrao();
}

int TIntegracaoCRUD::doCapturaCodigoFormaPagamento(const QString& aValue) {
    // The platform decides the column, so the same code can mean different forms for two
    // platforms. If several forms carry the code, the lowest key is chosen; 0 means none, and
    // doTrataFormaPagamento turns that into the default form.
    return ComPrefixo(tag("Erro [CAPTURA INFORMAÇÕES DA FORMA DE PAGAMENTO] "), [&] {
        const QString coluna = colunaPlataforma(FPedido ? FPedido->TipoIntegracao : QString());
        TQuery& q = abre(QStringLiteral("SELECT for_001 FROM formapgto WHERE %1 = :codigo AND emp_001 = :emp "
                                        "ORDER BY for_001 LIMIT 1")
                             .arg(coluna),
                         {aValue, FEmpresa});
        return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
    });
}

int TIntegracaoCRUD::doCapturaIdFormaPagamentoPadrao() {
    return inteiro(QStringLiteral("SELECT for_001 FROM formapgto WHERE forma_padrao = true AND emp_001 = :emp "
                                  "ORDER BY for_001 LIMIT 1"),
                   {FEmpresa},
                   "Erro [CAPTURA ID DA FORMA DE PAGAMENTO] ");
}

bool TIntegracaoCRUD::IsFormaPagamentoNaoExiste(const QString& aCodigo, bool aInterno) {
    // The answer is negative: true means the form is missing, and an empty code counts as missing.
    // With aInterno the code is the for_001 key, and text that is not a number is searched as 0,
    // below the keys that MAX + 1 gives out. Otherwise the column of the order's platform is
    // searched.
    if (aCodigo.trimmed().isEmpty()) return true;
    return ComPrefixo(tag("Erro [VERIFICA FORMA DE PAGAMENTO INTERNA] "), [&] {
        if (aInterno) {
            bool ok = false;
            const int id = aCodigo.trimmed().toInt(&ok);
            return abre(QStringLiteral("SELECT 1 FROM formapgto WHERE for_001 = :id AND emp_001 = :emp LIMIT 1"),
                        {ok ? id : 0, FEmpresa})
                .IsEmpty();
        }
        const QString coluna = colunaPlataforma(FPedido ? FPedido->TipoIntegracao : QString());
        return abre(QStringLiteral("SELECT 1 FROM formapgto WHERE %1 = :codigo AND emp_001 = :emp LIMIT 1").arg(coluna),
                    {aCodigo, FEmpresa})
            .IsEmpty();
    });
}

bool TIntegracaoCRUD::IsFormaPagamentoIntegracaoNaoExiste(const QString& aCodigo) {
    // Searches the list of codes the platforms have sent, not the establishment's forms in
    // formapgto, and uses the platform of the bound order. As above, true means absent.
    return ComPrefixo(tag("Erro [VERIFICA FORMA DE PAGAMENTO INTEGRAÇÃO] "), [&] {
        return abre(QStringLiteral("SELECT 1 FROM integracao_forma_pagamento WHERE tipo = :tipo AND codigo = :codigo LIMIT 1"),
                    {FPedido ? FPedido->TipoIntegracao : QString(), aCodigo})
            .IsEmpty();
    });
}

void TIntegracaoCRUD::doAdicionaFormaPagamento(const QString& aIntegracao, const QString& aCodigo, const QString& aDescricao) {
    // Records a code the list does not have yet, so it can be assigned to a form of payment later.
    // The description fills both descricao and nome, and a code already listed keeps its texts.
    ComPrefixo(tag("Erro [ADICIONAR FORMA DE PAGAMENTO] "), [&] {
        if (!IsFormaPagamentoIntegracaoNaoExiste(aCodigo)) return;
        executa(QStringLiteral("INSERT INTO integracao_forma_pagamento (tipo, codigo, descricao, nome) "
                               "VALUES (:tipo, :codigo, :descricao, :descricao)"),
                {aIntegracao, aCodigo, aDescricao});
    });
}

int TIntegracaoCRUD::formaPorFlag(const char* aColuna, const char* aTag) {
    // aColuna is one of the three fixed flag names below.
    return inteiro(QStringLiteral("SELECT for_001 FROM formapgto WHERE %1 = 1 AND emp_001 = :emp ORDER BY for_001 LIMIT 1")
                       .arg(QString::fromLatin1(aColuna)),
                   {FEmpresa}, aTag);
}

int TIntegracaoCRUD::doCapturaPixAnotaAi() { return formaPorFlag("pix_anotaai", "Erro [CAPTURA PIX ANOTA AI] "); }
int TIntegracaoCRUD::doCapturaNuPay() { return formaPorFlag("nupay_anotaai", "Erro [CAPTURA NUPAY ANOTA AI] "); }
int TIntegracaoCRUD::doCapturaCreditAnotaAI() { return formaPorFlag("credit_anotaai", "Erro [CAPTURA CREDIT ANOTA AI] "); }

// ---- scheduled orders ----

void TIntegracaoCRUD::doAdicionaAgendamento() {
    // A scheduled order waits in tables of its own, and no sale number is drawn for it. Afterwards
    // IdSistema holds the id in agendamento, not a sale key, and the items and payments written
    // next use it as such. The delivery fee goes to acrescimo and the order's surcharge to
    // valor_taxa_adicional.
    const auto& c = *FPedido->Cliente;
    ComPrefixo(tag("Erro [ADICIONA AGENDAMENTO] "), [&] {
        TQuery& q = abre(
            QStringLiteral(
                "INSERT INTO agendamento (referencia, referencia_curta, integracao, data_hora_pedido, data_hora_preparo, "
                "data_hora_entrega_inicio, data_hora_entrega_fim, logistica, tipo_retirada, status_integracao, json, "
                "contador_pedido, cpf_cliente, id_cliente, retirada, acrescimo, desconto, cupom_desconto, total_pedido, "
                "observacao, descricao_mesa, descricao_beneficio, valor_taxa_adicional, id_empresa) "
                "VALUES (:referencia, :curta, :integracao, :pedido, :preparo, :inicio, :fim, :logistica, :tipo_retirada, "
                ":status, :json, :contador, :cpf, :cliente, :retirada, :acrescimo, :desconto, :cupom, :total, :obs, "
                ":mesa, :beneficio, :taxa, :emp) RETURNING id"),
            {texto(FPedido->Referencia), texto(FPedido->ReferenciaCurta), texto(FPedido->TipoIntegracao),
             data(FPedido->DataHoraPedido), data(FPedido->DataHoraInicioPreparo), data(FPedido->DataHoraAgendamentoInicial),
             data(FPedido->DataHoraAgendamentoFinal), texto(FPedido->Logistica), texto(FPedido->TipoRetirada),
             texto(FPedido->Status), texto(FPedido->Json), FPedido->ContadorPedidos, texto(c.CPF), c.IdSistema,
             FPedido->RetiradaLocal, FPedido->TaxaEntrega, FPedido->ValorDesconto, texto(FPedido->CupomDesconto),
             FPedido->Total, texto(FPedido->Observacao().left(160)), texto(FPedido->PedidoNumeroMesa),
             texto(FPedido->DescricaoBeneficio()), FPedido->ValorAcrescimo, FEmpresa});
        FPedido->IdSistema = q.Fields(0).AsInteger();
    });
}

void TIntegracaoCRUD::doAdicionaItensAgendamento() {
    // Products are settled as for a sale, including the move to the default product and the error
    // notes. The difference lies in numbering: nothing is assigned here, so ItemOpcional must
    // already hold the line's number from whoever built the order, and the rows go in one by one.
    doCarregaProdutosDoPedido();
    for (int i = 0; i < static_cast<int>(FPedido->ListaItens.size()); ++i) {
        TItensPedido& item = *FPedido->ListaItens[i];
        ComPrefixo(tag("Erro [ADICIONA ITEM AGENDAMENTO ] "), [&] {
            TProdutoLinha produto;
            if (!produtoDaLinha(item, produto))
                throw Exception(QStringLiteral("O produto padrão das integrações não foi encontrado."));
            executa(QStringLiteral(
                        "INSERT INTO agendamento_item (id_agendamento, item, descricao_integracao, id_produto, qtde, "
                        "valor_unitario, valor_total, acrescimo, desconto, observacao, tamanho, fracionado, id_promocao, "
                        "impressora, vende_fracionado) VALUES (:id, :item, :descricao, :produto, :qtde, :unitario, :total, "
                        ":acrescimo, :desconto, :obs, :tamanho, :fracionado, :promocao, :impressora, :vende)"),
                    {FPedido->IdSistema, item.ItemOpcional, texto(item.Descricao.left(90)), produto.Id, item.Quantidade,
                     item.ValorUnitario, item.ValorTotal, item.Acrescimo, item.Desconto, texto(item.Observacao.left(190)),
                     texto(item.Tamanho), item.Fracionado, item.IdPromocao, produto.Impressora, produto.VendaPorTamanho});
            doAdicionaOpconaisAgendamento(i);
        });
    }
}

void TIntegracaoCRUD::doAdicionaOpconaisAgendamento(int aIndex) {
    // Add-ons and package parts share one table, tied to their line by the ItemOpcional and
    // ItemPai the order came with. Unlike in a sale, a part keeps its own kind letter. The checks
    // for an empty code or description match those of the sale, so both ways drop the same
    // entries.
    const TItensPedido& item = *FPedido->ListaItens.at(static_cast<size_t>(aIndex));
    ComPrefixo(tag("Erro [ADICIONA OPCIONAIS AGENDAMENTO] "), [&] {
        const QString sql = QStringLiteral(
            "INSERT INTO agendamento_opcional (id_agendamento, tipo, id_item, id_registro, qtde, valor, tamanho, descricao) "
            "VALUES (:id, :tipo, :item, :registro, :qtde, :valor, :tamanho, :descricao)");
        for (const auto& sub : item.ListaSubItens) {
            if (sub->CodigoInterno.isEmpty()) continue;
            executa(sql, {FPedido->IdSistema, QStringLiteral("O"), sub->ItemOpcional,
                          QString::number(paraInteiro(sub->CodigoInterno)), sub->Quantidade, sub->ValorTotal,
                          QString(QLatin1String("")), QString(QLatin1String(""))});
        }
        for (const auto& parte : item.ListaSubItensPacote) {
            if (parte->Descricao.isEmpty()) continue;
            executa(sql, {FPedido->IdSistema, texto(parte->Tipo), parte->ItemPai,
                          QString::number(paraInteiro(parte->CodigoInterno)), parte->Quantidade, parte->ValorTotal,
                          texto(parte->Tamanho), texto(parte->Descricao.left(90))});
        }
    });
}

void TIntegracaoCRUD::doAdicionaPagamentoAgendamento() {
    // Every payment is stored, with no exception for tables, and the form is resolved now rather
    // than on the scheduled day. The amount follows the same rule as in a sale: ValorPago when
    // above zero, otherwise Valor.
    ComPrefixo(tag("Erro [ADICIONAR PAGAMENTO ANTECIPADO AGENDAMENTO] "), [&] {
        for (int i = 0; i < static_cast<int>(FPedido->ListaPagamentos.size()); ++i) {
            const auto& p = *FPedido->ListaPagamentos[i];
            executa(QStringLiteral("INSERT INTO agendamento_pagamento (id_agendamento, id_forma_pagamento, valor, "
                                   "descricao_integracao) VALUES (:id, :forma, :valor, :descricao)"),
                    {FPedido->IdSistema, doTrataFormaPagamento(i), p.ValorPago > 0 ? p.ValorPago : p.Valor,
                     texto(p.Nome.left(90))});
        }
    });
}

// ---- integration errors ----

bool TIntegracaoCRUD::IsLogErroExiste(const QString& aIntegracao, const QString& aReferencia) {
    // aReferencia is the short reference here, because that is what doAdicionaErro stores in this
    // column; the full one is kept in referencia_pedido. The search is not limited to a company.
    return existe(QStringLiteral("SELECT 1 FROM integracao_erro WHERE integracao = :integracao AND referencia = :referencia "
                                 "LIMIT 1"),
                  {aIntegracao, aReferencia}, "Erro [VERIFICA LOG ERRO] ");
}

void TIntegracaoCRUD::doAdicionaErro() {
    // An empty reference becomes NULL through NULLIF and so falls outside the partial unique
    // index: such orders each add a row, while a repeated order with a reference adds none.
    // json_integracao receives the collected error text, not the platform's document.
    ComPrefixo(tag("Erro [ADICIONAR LOG ERROS] "), [&] {
        const TPedido& p = pedidoVinculado();
        // The short number repeats over time; the order's full reference keeps one row per order.
        executa(QStringLiteral("INSERT INTO integracao_erro (status, cliente, referencia, integracao, data_hora, "
                               "json_integracao, referencia_pedido) VALUES ('ERRO', :cliente, :referencia, :integracao, "
                               "localtimestamp, :erros, NULLIF(:pedido, '')) "
                               "ON CONFLICT (integracao, referencia_pedido) WHERE referencia_pedido IS NOT NULL DO NOTHING"),
                {texto(p.Cliente ? p.Cliente->Nome.left(100) : QString()), texto(p.ReferenciaCurta),
                 texto(p.TipoIntegracao), texto(p.DescricaoErro), texto(p.Referencia)});
    });
}

// ---- raw-document columns ----

void TIntegracaoCRUD::doCriaCampoLogJson() {
    // Asks the cheapest source first: this writer's flag, then the registry shared by all writers,
    // then the database. A failed check is not remembered, so once the database has been updated
    // the next attempt passes without a restart.
    if (FCamposLogConferidos) return;
    if (colunasConferidas().Contem(FConexao)) {
        FCamposLogConferidos = true;
        return;
    }
    // The schema makes both columns; a table altered inside a sale's transaction would lock
    // every station's sales, so a database without them is reported instead.
    ComPrefixo(tag("Erro [VERIFICAR E CRIAR CAMPO DE LOG] "), [&] {
        TQuery& q = abre(QStringLiteral(
            "SELECT t.tabela FROM unnest(ARRAY['venda', 'integracao_log_eventos']) WITH ORDINALITY AS t(tabela, ordem) "
            "WHERE NOT EXISTS (SELECT 1 FROM information_schema.columns c WHERE c.table_schema = current_schema() "
            "AND c.table_name = t.tabela AND c.column_name = 'json_integracao') ORDER BY t.ordem"));
        if (!q.IsEmpty())
            throw Exception(QStringLiteral("A coluna json_integracao não existe na tabela %1; atualize o banco de dados.")
                                .arg(q.Fields(0).AsString()));
    });
    FCamposLogConferidos = true;
    colunasConferidas().Adiciona(FConexao);
}

// ---- events ----

bool TIntegracaoCRUD::IsEventoNaoExiste(const QString& aIntegracao, const QString& aIdEvento) {
    // Only tells whether the event was recorded at this moment. Another monitor may record it
    // right after, which is why the inserts below guard against duplicates themselves.
    return !existe(QStringLiteral("SELECT 1 FROM integracao_log_eventos WHERE integracao = :integracao "
                                  "AND id_evento = :evento LIMIT 1"),
                   {aIntegracao, aIdEvento}, "Erro [VERIFICA EVENTO EXISTENTE] ");
}

void TIntegracaoCRUD::doAdicionaEvento() {
    ComPrefixo(tag("Erro [ADICIONAR EVENTOS] "), [&] {
        // The conflict condition has to repeat the partial index's own condition for PostgreSQL to
        // choose that index. Events with an empty id lie outside it, so this insert does not
        // filter them.
        if (!FEvento) throw Exception(QStringLiteral("Evento não informado."));
        doCriaCampoLogJson();
        // Two monitors reading the same feed record the event once.
        executa(QStringLiteral("INSERT INTO integracao_log_eventos (status, id_evento, referencia_pedido, integracao, "
                               "data_hora, json_integracao) VALUES (:status, :evento, :pedido, :integracao, localtimestamp, "
                               ":json) ON CONFLICT (integracao, id_evento) WHERE id_evento IS NOT NULL AND id_evento <> '' "
                               "DO NOTHING"),
                {texto(FEvento->Code), texto(FEvento->IdEvento), texto(FEvento->CorrelationId),
                 texto(FEvento->TipoIntegracao), texto(FEvento->Json)});
    });
}

void TIntegracaoCRUD::doAdicionaEventos(const std::vector<TEvento*>& aEventos) {
    // Sends a whole poll as one statement. It works on the events passed in and leaves FEvento
    // aside, so a writer built without an event can use it.
    if (aEventos.empty()) return;
    ComPrefixo(tag("Erro [ADICIONAR EVENTOS] "), [&] {
        doCriaCampoLogJson();
        // Five lists of equal length, where position n in each belongs to event n; unnest joins
        // them back into rows by position. A value added to one list only would shift or blank the
        // others, so fill all of them for each event. The same id twice in one poll gives a single
        // row through ON CONFLICT.
        QStringList status, ids, pedidos, integracoes, jsons;
        for (const TEvento* e : aEventos) {
            status << e->Code;
            ids << e->IdEvento;
            pedidos << e->CorrelationId;
            integracoes << e->TipoIntegracao;
            jsons << e->Json;
        }
        // One statement for the poll, in the poll's order. An event without an id is recorded
        // only while its marketplace has none without an id, as the one-by-one check did.
        executa(QStringLiteral("INSERT INTO integracao_log_eventos (status, id_evento, referencia_pedido, integracao, "
                               "data_hora, json_integracao) SELECT e.status, e.id_evento, e.pedido, e.integracao, "
                               "localtimestamp, e.json FROM unnest(CAST(:status AS text[]), CAST(:eventos AS text[]), "
                               "CAST(:pedidos AS text[]), CAST(:integracoes AS text[]), CAST(:jsons AS text[])) "
                               "WITH ORDINALITY AS e(status, id_evento, pedido, integracao, json, ordem) "
                               "WHERE e.id_evento <> '' OR NOT EXISTS (SELECT 1 FROM integracao_log_eventos l "
                               "WHERE l.integracao = e.integracao AND l.id_evento = '') ORDER BY e.ordem "
                               "ON CONFLICT (integracao, id_evento) WHERE id_evento IS NOT NULL AND id_evento <> '' "
                               "DO NOTHING"),
                {Postagem::ArrayTextos(status), Postagem::ArrayTextos(ids), Postagem::ArrayTextos(pedidos),
                 Postagem::ArrayTextos(integracoes), Postagem::ArrayTextos(jsons)});
    });
}

// ---- scheduled pauses ----

void TIntegracaoCRUD::doAdicionaPausaProgramada(const QString& aIdPausa, const QString& aDescricao,
                                                const QDateTime& aDataInicial, const QDateTime& aDataFinal) {
    // The platform's pause id is the only handle for later removal, so it is stored as received.
    // The description is cut to 200 characters, and a missing start or end is stored as NULL.
    ComPrefixo(tag("[ERRO AO ADICIONAR PAUSA PROGRAMADA] "), [&] {
        executa(QStringLiteral("INSERT INTO integracao_pausa_programada (id_pausa, descricao, data_inicio, data_fim, "
                               "data_cadastro) VALUES (:id, :descricao, :inicio, :fim, localtimestamp)"),
                {texto(aIdPausa), texto(aDescricao.left(200)), data(aDataInicial), data(aDataFinal)});
    });
}

void TIntegracaoCRUD::doRemovePausaProgramada(const QString& aIdPausa) {
    // Removing a pause that is not stored changes nothing and raises no error, so a repeated
    // removal does no harm.
    ComPrefixo(tag("[ERRO AO REMOVER PAUSA PROGRAMADA] "), [&] {
        executa(QStringLiteral("DELETE FROM integracao_pausa_programada WHERE id_pausa = :id"), {aIdPausa});
    });
}

// ---- the loops' state words ----

bool TIntegracaoCRUD::doGravaStatusDelveryViaIdVenda(int aIdVenda, const QString& aStatus, const QString& aStatusLido) {
    // Changes the state only if it is still the one the caller read, in a single statement. If a
    // loop read state A and another station set B meanwhile, no row matches, the answer is false
    // and B survives. Treat false as a sign to read the sale again, not as a failure. A NULL state
    // matches nothing.
    return ComPrefixo(tag("Erro [ATUALIZAR STATUS INTEGRAÇÃO] "), [&] {
        return altera(QStringLiteral("UPDATE venda SET status_integracao = :status WHERE ven_001 = :venda "
                                     "AND emp_001 = :emp AND status_integracao = :lido"),
                      {aStatus, aIdVenda, FEmpresa, aStatusLido}) > 0;
    });
}

bool TIntegracaoCRUD::doGravaStatusDelveryViaReferencia(const QString& aIntegracao, const QString& aReferencia,
                                                        const QString& aStatus, const QString& aStatusLido) {
    // The same guarded change for callers that know the platform's reference instead of the sale
    // key. It can reach more than one sale if they share the reference and the state.
    return ComPrefixo(tag("Erro [ATUALIZAR STATUS INTEGRAÇÃO] "), [&] {
        return altera(QStringLiteral("UPDATE venda SET status_integracao = :status WHERE integracao = :integracao "
                                     "AND referencia = :referencia AND status_integracao = :lido AND emp_001 = :emp"),
                      {aStatus, aIntegracao, aReferencia, aStatusLido, FEmpresa}) > 0;
    });
}

bool TIntegracaoCRUD::doGravaStatusMesaViaReferencia(const QString& aIntegracao, const QString& aReferencia,
                                                     const QString& aStatus, const QString& aStatusLido) {
    // Table orders keep their state in the reference row, because the sale behind them may belong
    // to several orders; the state of the sale itself is not changed.
    return ComPrefixo(tag("Erro [ATUALIZAR STATUS INTEGRAÇÃO MESA] "), [&] {
        return altera(QStringLiteral("UPDATE integracao_referencia_mesa SET status = :status WHERE integracao = :integracao "
                                     "AND referencia = :referencia AND status = :lido AND id_empresa = :emp"),
                      {aStatus, aIntegracao, aReferencia, aStatusLido, FEmpresa}) > 0;
    });
}

bool TIntegracaoCRUD::doGravaStatusAgendamentoViaId(int aIdAgendamento, const QString& aStatus, const QString& aStatusLido) {
    // aIdAgendamento is the id doAdicionaAgendamento left in IdSistema; passing a sale key here
    // would reach some other scheduled order or none.
    return ComPrefixo(tag("Erro [ATUALIZAR STATUS AGENDAMENTO] "), [&] {
        return altera(QStringLiteral("UPDATE agendamento SET status_integracao = :status WHERE id = :id "
                                     "AND status_integracao = :lido AND id_empresa = :emp"),
                      {aStatus, aIdAgendamento, aStatusLido, FEmpresa}) > 0;
    });
}

// ---- the platforms' events on the sales ----

void TIntegracaoCRUD::doAtualizaStatusVenda(int aStatus, const QString& aMotivo, const QString& aIntegracao,
                                            const QString& aReferencia) {
    // Unlike the guarded updates above, this one writes whatever the present state is, because the
    // platform has the last word. An aStatus of -1 keeps sit_001 and changes only the state word.
    // aMotivo goes into status_integracao, so it must be a word the loops recognise. The casts
    // give the parameter a type inside the CASE.
    ComPrefixo(tag("Erro [ATUALIZAR STATUS CANCELAMENTO] "), [&] {
        executa(QStringLiteral("UPDATE venda SET sit_001 = CASE WHEN CAST(:situacao AS integer) = -1 THEN sit_001 "
                               "ELSE CAST(:situacao AS integer) END, status_integracao = :motivo "
                               "WHERE integracao = :integracao AND referencia = :referencia AND emp_001 = :emp"),
                {aStatus, texto(aMotivo), aIntegracao, aReferencia, FEmpresa});
    });
}

namespace {
// Moves a sale from state 8 to 6 and stamps the departure time. The condition on 8 makes a
// repeated event harmless: the second time the sale is in 6, so its departure time is kept. The
// text ends inside the WHERE clause so that callers can append a further AND.
const QString kDespacho = QStringLiteral(
    "UPDATE venda SET sit_001 = 6, data_saida = localtimestamp, status_integracao = 'INTEGRADO PRONTO' "
    "WHERE integracao = :integracao AND referencia = :referencia AND emp_001 = :emp AND sit_001 = 8");
}  // namespace

void TIntegracaoCRUD::doDespachaPedidoGestor(const QString& aIntegracao, const QString& aReferencia) {
    ComPrefixo(tag("Erro [ATUALIZAR STATUS DESPACHADO GESTOR] "), [&] {
        executa(kDespacho, {aIntegracao, aReferencia, FEmpresa});
    });
}

void TIntegracaoCRUD::doRetirarPedidoGestor(const QString& aIntegracao, const QString& aReferencia) {
    // The two channels differ: a delivery-channel sale is dispatched like any other, while a tab
    // only gets the state word. Its sit_001 stays as it is, so the tab is still open for the
    // establishment to close.
    ComPrefixo(tag("Erro [ATUALIZAR STATUS RETIRADA GESTOR] "), [&] {
        executa(kDespacho + QStringLiteral(" AND ven_024 = 'D'"), {aIntegracao, aReferencia, FEmpresa});
        executa(QStringLiteral("UPDATE venda SET status_integracao = 'INTEGRADO PRONTO' WHERE integracao = :integracao "
                               "AND referencia = :referencia AND emp_001 = :emp AND ven_024 = 'C'"),
                {aIntegracao, aReferencia, FEmpresa});
    });
}

void TIntegracaoCRUD::doSetFoneAtualizado(const QString& aTipoIntegracao, const QString& aReferencia) {
    // Sets the mark that doCapturaPedidosAceitos filters on, so the sale is not offered again for
    // a phone update. Call it after the phone was stored, or a failed update would not be tried
    // again.
    ComPrefixo(tag("Erro [ALTERA STATUS CLIENTE ATUALIZADO] "), [&] {
        executa(QStringLiteral("UPDATE venda SET cliente_atualizado = true WHERE referencia = :referencia "
                               "AND integracao = :integracao AND emp_001 = :emp"),
                {aReferencia, aTipoIntegracao, FEmpresa});
    });
}

void TIntegracaoCRUD::doAtualizaTelefoneCliente(const QString& aReferencia, const QString& aTelefone) {
    // aReferencia is compared with the customer's id on the platform, not with an order's
    // reference. Only the first phone changes; cli_013 is left as it was.
    ComPrefixo(tag("Erro [ATUALIZA TELEFONE CLIENTE] "), [&] {
        // Every customer registered at the counter has an empty platform id: an empty one
        // names nobody.
        if (aReferencia.trimmed().isEmpty()) return;
        executa(QStringLiteral("UPDATE clientes SET cli_012 = :fone WHERE id_integracao = :id AND emp_001 = :emp"),
                {texto(aTelefone), aReferencia, FEmpresa});
    });
}

void TIntegracaoCRUD::doCancelaVenda() {
    // A reference may belong to several sales, and those not yet in state 2 are cancelled one
    // after the other in key order. With none left there is nothing to do and no error, so a
    // repeated cancellation event passes quietly.
    ComPrefixo(tag("Erro [CANCELA VENDA] "), [&] {
        const TPedido& p = pedidoVinculado();
        QList<int> vendas;
        TQuery& q = abre(QStringLiteral("SELECT ven_001 FROM venda WHERE referencia = :referencia AND integracao = :integracao "
                                        "AND emp_001 = :emp AND sit_001 <> 2 ORDER BY ven_001"),
                         {p.Referencia, p.TipoIntegracao, FEmpresa});
        // The keys are copied out before the loop starts, because the loop queries through the
        // same FDataSet that holds these rows.
        for (q.First(); !q.Eof(); q.Next()) vendas.append(q.Fields(0).AsInteger());
        const QString motivo = QStringLiteral("CANCELADO NA INTEGRAÇÃO %1 [ #%2 ]").arg(p.TipoIntegracao, p.ReferenciaCurta);
        // The shared cancellation runs on this writer's connection.
        TMainDatabaseDaThread naConexao(FConexao->RetornaConexao().connectionName());
        for (int venda : vendas) {
            // A false answer does not settle the matter: the sale may have been cancelled from
            // elsewhere in the meantime. The state is therefore read again, and only a sale that
            // is still not in 2 raises; the sales after it are then not tried.
            if (zunfo::doCancelaVenda(venda, UsuarioLogado(), 0, motivo, true, true, true)) continue;
            if (inteiro(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp"),
                        {venda, FEmpresa},
                        "Erro [VERIFICAR STATUS VENDA] ") != 2)
                throw Exception(QStringLiteral("A venda Nº %1 não foi cancelada.").arg(venda));
        }
    });
}

void TIntegracaoCRUD::doGravaStatusIntegradoProduto(int aIdProduto) {
    // Takes the product out of the result of doCapturaProdutosMudancaStatus, so call it only once
    // the platform has accepted the change. aIdProduto is the key mat_001, not the code.
    ComPrefixo(tag("Erro [ATUALIZAR STATUS INTEGRAÇÃO PRODUTO] "), [&] {
        executa(QStringLiteral("UPDATE materiais SET integrado = true WHERE mat_001 = :id AND emp_001 = :emp"),
                {aIdProduto, FEmpresa});
    });
}

// ---- the loops' lookups ----

namespace {
// Common start of the state lookups below. It ends inside the WHERE clause without an ORDER BY, so
// each caller may add a condition and must then add the order itself.
const QString kVendasNoEstado = QStringLiteral(
    "SELECT ven_001, referencia, referencia_curta, b_taxa_entrega FROM venda "
    "WHERE integracao = :integracao AND status_integracao = :status AND emp_001 = :emp");
}  // namespace

void TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado(const QString& aTipoIntegracao, const QString& aStatus,
                                                     TDataSet& aCDS) {
    // Brings two columns the other state lookups lack: ven_027, which is the table for a tab and
    // the order's note for a delivery, and the refusal code. Oldest sales come first, so orders
    // are confirmed in the sequence they arrived.
    carrega(QStringLiteral("SELECT ven_001, referencia, referencia_curta, ven_027, codigo_recusa FROM venda "
                           "WHERE integracao = :integracao AND status_integracao = :status AND emp_001 = :emp "
                           "ORDER BY ven_001"),
            {aTipoIntegracao, aStatus, FEmpresa}, "Erro [CAPTURA DELIVERYS EM ABERTO] ", aCDS);
}

void TIntegracaoCRUD::doCapturaDeliveryPronto(const QString& aTipoIntegracao, const QString& aStatus, TDataSet& aCDS) {
    // Together with the next method this splits the sales of one state in two without overlap:
    // here those without delivery, there those with it. COALESCE puts a NULL flag on this side;
    // without it such a sale would appear in neither list and never be reported as ready.
    carrega(kVendasNoEstado + QStringLiteral(" AND NOT COALESCE(b_taxa_entrega, false) ORDER BY ven_001"),
            {aTipoIntegracao, aStatus, FEmpresa}, "Erro [CAPTURA DELIVERYS PRONTO] ", aCDS);
}

void TIntegracaoCRUD::doCapturaDeliveryProntoEntrega(const QString& aTipoIntegracao, const QString& aStatus,
                                                     TDataSet& aCDS) {
    carrega(kVendasNoEstado + QStringLiteral(" AND COALESCE(b_taxa_entrega, false) ORDER BY ven_001"),
            {aTipoIntegracao, aStatus, FEmpresa}, "Erro [CAPTURA DELIVERYS PRONTO ENTREGA] ", aCDS);
}

void TIntegracaoCRUD::doCapturaDeliveryFinalizado(const QString& aTipoIntegracao, const QString& aStatus, TDataSet& aCDS) {
    // Takes both pickups and deliveries, since the end of an order is reported the same way for
    // either. doCapturaDeliveryStatus runs the same query and differs only in the tag its errors
    // carry.
    carrega(kVendasNoEstado + QStringLiteral(" ORDER BY ven_001"), {aTipoIntegracao, aStatus, FEmpresa},
            "Erro [CAPTURA DELIVERYS PRONTO] ", aCDS);
}

void TIntegracaoCRUD::doCapturaDeliveryStatus(const QString& aTipoIntegracao, const QString& aStatus, TDataSet& aCDS) {
    carrega(kVendasNoEstado + QStringLiteral(" ORDER BY ven_001"), {aTipoIntegracao, aStatus, FEmpresa},
            "Erro [CAPTURA DELIVERYS POR STATUS] ", aCDS);
}

void TIntegracaoCRUD::doCapturaMesaNaoConfirmado(const QString& aTipoIntegracao, const QString& aStatus, TDataSet& aCDS) {
    // Reads the reference rows and not the sales, so a table with three platform orders gives
    // three rows with the same id_venda, each confirmed on its own.
    carrega(QStringLiteral("SELECT id_venda, referencia, referencia_curta FROM integracao_referencia_mesa "
                           "WHERE integracao = :integracao AND status = :status AND id_empresa = :emp ORDER BY id"),
            {aTipoIntegracao, aStatus, FEmpresa}, "Erro [CAPTURA MESA EM ABERTO] ", aCDS);
}

void TIntegracaoCRUD::doCapturaAngedamentoNaoConfirmado(const QString& aTipoIntegracao, const QString& aStatus,
                                                        TDataSet& aCDS) {
    // The id returned is the one doGravaStatusAgendamentoViaId expects. These orders are not in
    // venda yet, so the lookups above do not show them.
    carrega(QStringLiteral("SELECT id, referencia, referencia_curta, observacao FROM agendamento "
                           "WHERE integracao = :integracao AND status_integracao = :status AND id_empresa = :emp ORDER BY id"),
            {aTipoIntegracao, aStatus, FEmpresa}, "Erro [CAPTURA AGENDAMENTOS EM ABERTO] ", aCDS);
}

void TIntegracaoCRUD::doCapturaPedidosAceitos(const QString& aTipoIntegracao, TDataSet& aCDS) {
    // Lists accepted sales whose customer data still has to be completed. COALESCE lets a NULL
    // mark count as not done, which covers sales written without it, and doSetFoneAtualizado ends
    // the wait for each.
    carrega(QStringLiteral("SELECT ven_001, referencia, referencia_curta FROM venda WHERE integracao = :integracao "
                           "AND status_integracao = 'INTEGRADO ACEITO' AND NOT COALESCE(cliente_atualizado, false) "
                           "AND emp_001 = :emp ORDER BY ven_001"),
            {aTipoIntegracao, FEmpresa}, "Erro [CAPTURA DELIVERYS ACEITO] ", aCDS);
}

void TIntegracaoCRUD::doCapturaProdutosMudancaStatus(bool aStatus, TDataSet& aCDS) {
    // aStatus chooses one side of the change, products switched on or switched off, so a caller
    // needs one call for each. A NULL integrado counts as not yet reported.
    carrega(QStringLiteral("SELECT mat_001, mat_003, mat_004 FROM materiais WHERE status_integracao = :status "
                           "AND NOT COALESCE(integrado, false) AND emp_001 = :emp ORDER BY mat_001"),
            {aStatus, FEmpresa}, "Erro [CAPTURA PRODUTOS MUDANÇA DE STATUS] ", aCDS);
}

int TIntegracaoCRUD::doStatusDaVenda(const QString& aIntegracao, const QString& aReferencia) {
    // Gives the state of the oldest sale with the reference, or 0 when there is none; callers
    // should treat 0 as not found rather than as a state.
    return inteiro(QStringLiteral("SELECT sit_001 FROM venda WHERE integracao = :integracao AND referencia = :referencia "
                                  "AND emp_001 = :emp ORDER BY ven_001 LIMIT 1"),
                   {aIntegracao, aReferencia, FEmpresa}, "Erro [VERIFICAR STATUS VENDA] ");
}

bool TIntegracaoCRUD::IsReferenciaExiste() {
    // The return type is written out because a lambda would otherwise deduce a plain TPedido and
    // copy the whole order.
    const TPedido& p = ComPrefixo(tag("Erro [VERIFICA REFERÊNCIA EXISTE] "), [&]() -> const TPedido& { return pedidoVinculado(); });
    return IsReferenciaExiste(p.TipoIntegracao, p.Referencia);
}

bool TIntegracaoCRUD::IsReferenciaExiste(const QString& aIntegracao, const QString& aReferencia) {
    // Searches sales only. A table order that joined an open tab is not found here, because the
    // sale carries another reference; IsReferenciaMesaExiste answers for those, and scheduled
    // orders need IsReferenciaAgendamentoExiste.
    return existe(QStringLiteral("SELECT 1 FROM venda WHERE integracao = :integracao AND referencia = :referencia "
                                 "AND emp_001 = :emp LIMIT 1"),
                  {aIntegracao, aReferencia, FEmpresa}, "Erro [VERIFICA REFERÊNCIA EXISTE] ");
}

bool TIntegracaoCRUD::IsReferenciaMesaExiste(const QString& aIntegracao, const QString& aReferencia) {
    // True for every stored table order, whether it opened the tab or joined one, since
    // doAdicionaReferenciaMesa runs in both cases.
    return existe(QStringLiteral("SELECT 1 FROM integracao_referencia_mesa WHERE integracao = :integracao "
                                 "AND referencia = :referencia AND id_empresa = :emp LIMIT 1"),
                  {aIntegracao, aReferencia, FEmpresa}, "Erro [VERIFICA REFERÊNCIA EXISTE] ");
}

bool TIntegracaoCRUD::IsPedidoParaEntrega(const QString& aIntegracao, const QString& aReferencia) {
    // False covers two situations, an unknown reference and an order that is picked up, so check
    // that the sale exists first where the difference matters.
    return existe(QStringLiteral("SELECT 1 FROM venda WHERE integracao = :integracao AND referencia = :referencia "
                                 "AND b_taxa_entrega = true AND emp_001 = :emp LIMIT 1"),
                  {aIntegracao, aReferencia, FEmpresa}, "Erro [VERIFICAR PEDIDO ENTREGA] ");
}

int TIntegracaoCRUD::doCapturaEncerraVendaAdicionado() {
    // Uses the sale key left in the order, so it is meaningful only after the sale was stored; 0
    // means no closing row yet. The inner tag is empty because the outer one already covers the
    // query and the missing-order error.
    return ComPrefixo(tag("Erro [CAPTURA ID ENCERRAVENDA] "), [&] {
        return inteiro(QStringLiteral("SELECT COALESCE(MAX(enc_001), 0) FROM encerravenda WHERE ven_001 = :venda "
                                      "AND emp_001 = :emp"),
                       {pedidoVinculado().IdSistema, FEmpresa}, "");
    });
}

int TIntegracaoCRUD::doCapturaProximoCaixaItem() {
    // The next number is only read, not reserved: two callers asking at once get the same one
    // unless they already hold a lock on the shift. The first item of a shift gets 1.
    return ComPrefixo(tag("Erro [CAPTURA INCREMENTO CAIXA ITEM] "), [&] {
        return inteiro(QStringLiteral("SELECT COALESCE(MAX(item), 0) + 1 FROM caixaitem WHERE id_caixa = :caixa "
                                      "AND id_empresa = :emp"),
                       {pedidoVinculado().IdCaixaAberto, FEmpresa}, "");
    });
}

// ---- journal of the state reports ----

int TIntegracaoCRUD::doRegistraEnvioStatus(const QString& aIntegracao, const QString& aReferencia, const QString& aAcao) {
    // Written before the report is sent, so a report cut short by a crash or timeout still leaves
    // a trace. Each attempt adds a row, and the returned id is needed to record its answer.
    // clock_timestamp gives the real time, whereas localtimestamp would stay at the start of an
    // open transaction and distort the waiting time.
    return ComPrefixo(tag("Erro [REGISTRAR ENVIO STATUS] "), [&] {
        return abre(QStringLiteral("INSERT INTO integracao_envio_status (integracao, referencia, acao, data_envio) "
                                   "VALUES (:integracao, :referencia, :acao, clock_timestamp()::timestamp) RETURNING id"),
                    {texto(aIntegracao), texto(aReferencia), texto(aAcao)})
            .Fields(0)
            .AsInteger();
    });
}

void TIntegracaoCRUD::doRegistraRespostaStatus(int aIdEnvio, const QString& aResposta) {
    // The answer is cut to 100 characters. The row must exist, so an id that matches nothing
    // raises instead of leaving the attempt without an answer unnoticed.
    ComPrefixo(tag("Erro [REGISTRAR RESPOSTA STATUS] "), [&] {
        if (altera(QStringLiteral("UPDATE integracao_envio_status SET data_resposta = clock_timestamp()::timestamp, "
                                  "status = :resposta WHERE id = :id"),
                   {texto(aResposta.left(100)), aIdEnvio}) == 0)
            throw Exception(QStringLiteral("Envio %1 não registrado.").arg(aIdEnvio));
    });
}

TIntegracaoCRUD::TSituacaoEnvio TIntegracaoCRUD::doCapturaSituacaoEnvio(const QString& aIntegracao,
                                                                         const QString& aReferencia, const QString& aAcao,
                                                                         int aTempoLimiteSegundos) {
    // Judges only the latest attempt, the one with the highest id. Never sent or already answered
    // gives seLivre. Unanswered, the age decides: with a limit of 60 seconds, an attempt sent 20
    // seconds ago is seEmAndamento and one sent 90 seconds ago is seSemResposta. The time comes
    // from the database, so the stations' clocks do not matter.
    return ComPrefixo(tag("Erro [VERIFICAR ENVIO STATUS] "), [&] {
        TQuery& q = abre(QStringLiteral("SELECT data_resposta IS NOT NULL, "
                                        "data_envio < clock_timestamp()::timestamp - make_interval(secs => :limite) "
                                        "FROM integracao_envio_status WHERE integracao = :integracao "
                                        "AND referencia = :referencia AND acao = :acao ORDER BY id DESC LIMIT 1"),
                         {aTempoLimiteSegundos, aIntegracao, aReferencia, aAcao});
        if (q.IsEmpty() || q.Fields(0).AsBoolean()) return TSituacaoEnvio::seLivre;
        return q.Fields(1).AsBoolean() ? TSituacaoEnvio::seSemResposta : TSituacaoEnvio::seEmAndamento;
    });
}

QString TIntegracaoCRUD::doCapturaUltimaResposta(const QString& aIntegracao, const QString& aReferencia,
                                                 const QString& aAcao) {
    // Takes the latest attempt that has an answer, even when a newer one is still waiting. Without
    // such an attempt the text is null, which a caller can tell from an answer that was stored
    // empty.
    return ComPrefixo(tag("Erro [VERIFICAR ENVIO STATUS] "), [&] {
        TQuery& q = abre(QStringLiteral("SELECT status FROM integracao_envio_status WHERE integracao = :integracao "
                                        "AND referencia = :referencia AND acao = :acao AND data_resposta IS NOT NULL "
                                        "ORDER BY id DESC LIMIT 1"),
                         {aIntegracao, aReferencia, aAcao});
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    });
}

}  // namespace zunfo::Integracao

/*
 * Passes coupons to a SAT server through the queue table TB_CUPOM and brings the answers back into
 * the TdmSAT module. A request is inserted with STATUS_PROCESSAMENTO 'A' and LIDO 0, polled by its
 * ID until it is 'P', then marked as read; STATUS_CUPOM 'F' is the one outcome taken as success.
 * TFilaServidorSAT looks first for an authorised answer, then for a pending request, and inserts a
 * new one only when both are absent, so a repeated call can resume earlier work. Queue accesses
 * run in separate transactions, and the flow closes the connection at its end.
 */
#include "fiscal/sat/uServiceServidorSAT.h"

#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uDmConexao.h"
#include "core/uFuncoes.h"
#include "core/uImpressorasLog.h"
#include "core/uSessao.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/sat/uSqlFilaSAT.h"
#include "fiscal/sat/untConstSAT.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo {
namespace {

const QString kCRLF = QStringLiteral("\r\n");

using FilaSAT::Executa;
using FilaSAT::Texto;

// On the SAT station's connection, opened when closed.
template <class F>
auto emTransacao(F&& f) {
    QSqlDatabase db = TServiceServidorSAT::Conexao();
    // A connection that is still closed after the attempt to connect becomes an error here, with a
    // fixed text when the driver gives none.
    if (!db.isOpen()) throw Exception(db.lastError().text().isEmpty() ? QStringLiteral("Servidor SAT não conectado.")
                                                                      : db.lastError().text());
    return FilaSAT::EmTransacao(db, [&] { return f(db); });
}

// resposta() reads these by position, so the order here and its indexes 0 to 8 must change
// together.
const char* const kColunasResposta =
    "ID, NUMERO_SERIE_SAT, NUMERO_CUPOM, XML_AUTORIZADO, CHAVE, MENSAGEM, STATUS_CUPOM, CODIGO_RETORNO, NUMERO_SESSAO";

// Copies the row out, so the result outlives the query. Trimming keeps padding from spoiling the
// later comparison of StatusCupom with "F".
std::optional<TRespostaFilaSAT> resposta(QSqlQuery& q) {
    if (!q.next()) return std::nullopt;
    TRespostaFilaSAT r;
    r.Id = q.value(0).toInt();
    r.NumeroSerieSAT = q.value(1).toString().trimmed();
    r.NumeroCupom = q.value(2).toString().trimmed();
    r.XmlAutorizado = Texto(q.value(3));
    r.Chave = q.value(4).toString().trimmed();
    r.Mensagem = q.value(5).toString();
    r.StatusCupom = q.value(6).toString().trimmed();
    r.CodigoRetorno = q.value(7).toInt();
    r.NumeroSessao = q.value(8).toInt();
    return r;
}

// Returns the new row's ID, which the polling uses. ORIGEM takes this computer's name and the
// lookups by sale filter on it, so they find a request only from the same computer. A sale ('V')
// queued at 14:35 is dated 00:00 of that day, while a cancellation keeps 14:35.
int insere(const QChar tipo, int aVenda, const QString& aXML, const QVariant& serie) {
    return emTransacao([&](QSqlDatabase db) {
        const QDateTime agora = Clock::Now();
        QSqlQuery q = Executa(
            db,
            QStringLiteral("INSERT INTO TB_CUPOM (TIPO_CUPOM, ORIGEM, DATA_VENDA, N_VENDA, XML_ENVIADO, STATUS_PROCESSAMENTO, "
                           "LIDO, NUMERO_CAIXA, NUMERO_SERIE_SAT) VALUES (?, ?, ?, ?, ?, 'A', 0, 1, ?) RETURNING ID"),
            {QString(tipo), NomeComputador(), tipo == QLatin1Char('V') ? QDateTime(agora.date(), QTime(0, 0)) : agora,
             QString::number(aVenda), aXML.toUtf8(), serie});
        if (!q.next()) throw Exception(QStringLiteral("O pedido não foi gravado na fila do Servidor SAT."));
        const int id = q.value(0).toInt();
        q.finish();
        return id;
    });
}

}  // namespace

QSqlDatabase TServiceServidorSAT::Conexao() {
    dmConexao().doConectarServidorSAT();
    return dmConexao().ConexaoServidorSAT();
}

int TServiceServidorSAT::doGravaCupomVendaNaFila(int aVenda, const QString& aXML) {
    // A typed null is bound, so the serial column of a sale request is NULL and not an empty text.
    return insere(QLatin1Char('V'), aVenda, aXML, QVariant(QMetaType::fromType<QString>()));
}

int TServiceServidorSAT::doGravaCupomCanceladoNaFila(int aVenda, const QString& aXML, const QString& aNumeroSerieSAT) {
    return insere(QLatin1Char('C'), aVenda, aXML, aNumeroSerieSAT);
}

// Empty both while the request is unanswered and once its answer has been marked as read. Reading
// it here does not mark it; toma() does.
std::optional<TRespostaFilaSAT> TServiceServidorSAT::doConsultaFilaCupom(int aId) {
    return emTransacao([&](QSqlDatabase db) {
        QSqlQuery q = Executa(db,
                              QStringLiteral("SELECT %1 FROM TB_CUPOM WHERE ID = ? AND STATUS_PROCESSAMENTO = 'P' AND LIDO = 0")
                                  .arg(QLatin1String(kColunasResposta)),
                              {aId});
        return resposta(q);
    });
}

// LIDO is not tested, so an authorisation that was read but not recorded in the sale can be picked
// up again. The highest ID wins when several rows match.
std::optional<TRespostaFilaSAT> TServiceServidorSAT::doConsultaFilaCupomAutorizado(int aVenda, QChar aTipo) {
    return emTransacao([&](QSqlDatabase db) {
        QSqlQuery q = Executa(db,
                              QStringLiteral("SELECT FIRST 1 %1 FROM TB_CUPOM WHERE ORIGEM = ? AND N_VENDA = ? AND TIPO_CUPOM = ? "
                                             "AND STATUS_PROCESSAMENTO = 'P' AND STATUS_CUPOM = 'F' AND XML_AUTORIZADO IS NOT "
                                             "NULL ORDER BY ID DESC")
                                  .arg(QLatin1String(kColunasResposta)),
                              {NomeComputador(), QString::number(aVenda), QString(aTipo)});
        return resposta(q);
    });
}

// A row counts as pending while it is 'A' or 'E', or 'P' with its answer unread. A refusal already
// read no longer counts, so the next attempt can insert a new request.
std::optional<TPedidoFilaSAT> TServiceServidorSAT::doConsultaPedidoPendente(int aVenda, QChar aTipo) {
    return emTransacao([&](QSqlDatabase db) -> std::optional<TPedidoFilaSAT> {
        QSqlQuery q = Executa(db,
                              QStringLiteral("SELECT FIRST 1 ID, STATUS_PROCESSAMENTO FROM TB_CUPOM WHERE ORIGEM = ? AND "
                                             "N_VENDA = ? AND TIPO_CUPOM = ? AND (STATUS_PROCESSAMENTO IN ('A', 'E') OR "
                                             "(STATUS_PROCESSAMENTO = 'P' AND LIDO = 0)) ORDER BY ID DESC"),
                              {NomeComputador(), QString::number(aVenda), QString(aTipo)});
        if (!q.next()) return std::nullopt;
        return TPedidoFilaSAT{q.value(0).toInt(), q.value(1).toString().trimmed()};
    });
}

void TServiceServidorSAT::doMarcaComoLido(int aId) {
    emTransacao([&](QSqlDatabase db) {
        Executa(db, QStringLiteral("UPDATE TB_CUPOM SET LIDO = 1 WHERE ID = ?"), {aId});
        return true;
    });
}

// Withdraws a request only while it is still 'A'. Test and change are one UPDATE, so the affected
// row count tells whether the withdrawal came in time; false means the row was no longer 'A'. A
// withdrawn row is 'P' with LIDO 1, which doConsultaPedidoPendente passes over, so the sale can be
// queued anew.
bool TServiceServidorSAT::doDesistePedido(int aId) {
    return emTransacao([&](QSqlDatabase db) {
        QSqlQuery q = Executa(
            db, QStringLiteral("UPDATE TB_CUPOM SET STATUS_PROCESSAMENTO = 'P', LIDO = 1 WHERE ID = ? AND STATUS_PROCESSAMENTO = 'A'"),
            {aId});
        return q.numRowsAffected() > 0;
    });
}

// Reads the sale's own record, not the queue, for the company of the session. Empty when there is
// no such sale or its xml is NULL.
std::optional<TCupomAutorizado> TServiceCupom::doCapturaXMLCupomAutorizado(int aVenda) {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT ven_038 AS chave, numero_serie_sat, xml FROM venda WHERE ven_001 = :venda AND "
                            "emp_001 = :emp AND xml IS NOT NULL"));
    q.SetParam(QStringLiteral("venda"), aVenda);
    q.SetParam(QStringLiteral("emp"), DadosSessao().iEmp);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return TCupomAutorizado{q.FieldByName(QStringLiteral("chave")).AsString(),
                            q.FieldByName(QStringLiteral("numero_serie_sat")).AsString(),
                            q.FieldByName(QStringLiteral("xml")).AsString()};
}

namespace {

// Marks the answer as read before it is used, refusals included. If loading then fails, an
// authorised one is still found by doConsultaFilaCupomAutorizado, which ignores LIDO.
void toma(TdmSAT& modulo, const TRespostaFilaSAT& r) {
    TServiceServidorSAT::doMarcaComoLido(r.Id);
    modulo.fCodigoRetorno = r.CodigoRetorno;
    modulo.fMensagemRetorno = r.Mensagem;
    modulo.fSessaoRetorno = r.NumeroSessao;
    modulo.fNumeroSerieRetorno = r.NumeroSerieSAT;
}

void carregaCupom(TdmSAT& modulo, const TRespostaFilaSAT& r) {
    TZOReSAT& sat = modulo.ZOReSAT();
    sat.CFe().SetXMLString(r.XmlAutorizado.toUtf8());
    sat.CFe().SaveToFile(sat.CalcCFeNomeArq(ConstSAT::ValoresSAT().PastaCFeVenda));
}

// Loads the sale's coupon beside its cancellation, so the engine holds both when the flow ends;
// only the cancellation is written to a file here.
void carregaCancelamento(TdmSAT& modulo, const TCupomAutorizado& venda, const TRespostaFilaSAT& r) {
    TZOReSAT& sat = modulo.ZOReSAT();
    sat.CFe().SetXMLString(venda.Xml.toUtf8());
    sat.CFeCanc().SetXMLString(r.XmlAutorizado.toUtf8());
    sat.CFeCanc().SaveToFile(sat.CalcCFeCancNomeArq(ConstSAT::ValoresSAT().PastaCFeCanc));
}

// A negative setting becomes 0, and with 0 the flows do not poll at all.
int tentativas() { return qMax(0, TConfigIni::LeInteger(QStringLiteral("SAT"), QStringLiteral("NUMERO_TENTATIVAS"), 3)); }

// Logged, the connection closed and raised with the flow's prefix.
template <class F>
void fluxo(const char* log, const char* prefixo, F&& f) {
    // The connection is closed on success, on EAbort and on Exception alike, so the next flow
    // connects afresh. EAbort is neither logged nor given the prefix.
    try {
        f();
    } catch (const EAbort&) {
        dmConexao().ConexaoServidorSAT().close();
        throw;
    } catch (const Exception& e) {
        dmConexao().ConexaoServidorSAT().close();
        TdmImpressorasLog::doGravarLogTXT(
            QString(), QString::fromLatin1(log) + Clock::Now().toString(QStringLiteral("ddMMyyyy_hhmmss")), e.message());
        throw Exception(QString::fromUtf8(prefixo) + kCRLF + e.message());
    }
    dmConexao().ConexaoServidorSAT().close();
}

const QString kAindaProcessando =
    QStringLiteral("O Servidor de SAT está processando essa venda; aguarde alguns instantes e tente novamente ...");

}  // namespace

void TFilaServidorSAT::EnviaCupom(TdmSAT& modulo, int aNumeroVenda) {
    fluxo("Autorizacao-SAT_", "[ERRO AO ENVIAR CUPOM PARA O SERVIDOR]: ", [&] {
        modulo.MostraStatus(QStringLiteral("Consultando Cupom ..."), QStringLiteral("PRODUÇÃO"));
        if (const auto r = TServiceServidorSAT::doConsultaFilaCupomAutorizado(aNumeroVenda, QLatin1Char('V'))) {
            toma(modulo, *r);
            carregaCupom(modulo, *r);
            return;
        }
        // A request of this sale still waiting or answered goes on; a new one only without it.
        const auto pendente = TServiceServidorSAT::doConsultaPedidoPendente(aNumeroVenda, QLatin1Char('V'));
        // The XML is generated only when no request is pending, from the coupon held in the
        // engine, so the caller must have filled it before.
        const int id = pendente ? pendente->Id
                                : TServiceServidorSAT::doGravaCupomVendaNaFila(
                                      aNumeroVenda, QString::fromUtf8(modulo.ZOReSAT().CFe().GerarXML(true)));
        Clock::Sleep(1000);
        // With 3 attempts the queue is polled about 1, 2 and 3 seconds after the request, showing
        // (3), (2) and (1), and the loop ends after about 4 seconds.
        const int n = tentativas();
        for (int i = 0; i < n; ++i) {
            modulo.MostraStatus(QStringLiteral("Aguardando retorno ...(%1)").arg(n - i), QStringLiteral("PRODUÇÃO"));
            if (const auto r = TServiceServidorSAT::doConsultaFilaCupom(id)) {
                toma(modulo, *r);
                // toma() has already run, so the module holds the refusal's code and message when
                // this raises.
                if (r->StatusCupom != QLatin1String("F")) throw Exception(r->Mensagem);
                carregaCupom(modulo, *r);
                return;
            }
            Clock::Sleep(1000);
        }
        // When the row is no longer 'A' an answer may still come, so the user is told to wait, and
        // the next call can go on with the same request.
        if (!TServiceServidorSAT::doDesistePedido(id)) throw Exception(kAindaProcessando);
        throw Exception(QStringLiteral("Não houve retorno do Servidor de SAT, tente consultar essa venda e reenviar ..."));
    });
}

void TFilaServidorSAT::EnviaCancelamento(TdmSAT& modulo, int aNumeroVenda) {
    fluxo("Cancelamento-SAT_", "[ERRO AO CANCELAR CUPOM NO SERVIDOR]: ", [&] {
        // The stored sale XML is needed twice: as the body of the request and, at the end, to be
        // loaded beside the cancellation.
        const auto venda = TServiceCupom::doCapturaXMLCupomAutorizado(aNumeroVenda);
        if (!venda) throw Exception(QStringLiteral("XML de venda não encontrado !"));
        modulo.MostraStatus(QStringLiteral("Consultando Cupom ..."), QStringLiteral("PRODUÇÃO"));
        if (const auto r = TServiceServidorSAT::doConsultaFilaCupomAutorizado(aNumeroVenda, QLatin1Char('C'))) {
            toma(modulo, *r);
            carregaCancelamento(modulo, *venda, *r);
            return;
        }
        modulo.MostraStatus(QStringLiteral("Carregando Cupom de Venda..."), QStringLiteral("PRODUÇÃO"));
        const auto pendente = TServiceServidorSAT::doConsultaPedidoPendente(aNumeroVenda, QLatin1Char('C'));
        // Following a pending request keeps its ID, so an answer that arrived after an earlier
        // attempt gave up is read on the first poll.
        const int id = pendente ? pendente->Id
                                : TServiceServidorSAT::doGravaCupomCanceladoNaFila(aNumeroVenda, venda->Xml,
                                                                                  venda->NumeroSerieSAT);
        Clock::Sleep(1000);
        const int n = tentativas();
        for (int i = 1; i <= n; ++i) {
            modulo.MostraStatus(QStringLiteral("Aguardando retorno ...(%1)").arg(i), QStringLiteral("PRODUÇÃO"));
            if (const auto r = TServiceServidorSAT::doConsultaFilaCupom(id)) {
                toma(modulo, *r);
                if (r->StatusCupom != QLatin1String("F")) throw Exception(r->Mensagem);
                carregaCancelamento(modulo, *venda, *r);
                return;
            }
            Clock::Sleep(1000);
        }
        // The request stays waiting: the next attempt follows it instead of asking again.
        throw Exception(QStringLiteral("Não houve retorno do Servidor de SAT, tente novamente ..."));
    });
}

}  // namespace zunfo

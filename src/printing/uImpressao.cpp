/*
 * Holds the base of the printing service: its database connection, its alerts and settings, the
 * printer lookup, the text buffer and the store into the queue. A producer loads a printer into
 * FQrImpressora, adds tagged lines to FBuffer and calls DoGravaFilaImpressao, which joins them
 * into one fila_impressao row. Statements go through DoExecutaSQL or DoAbreConsulta, which first
 * check the link and reconnect when that is allowed, counting tries in FTentativaReconexao. Sale
 * locks and savepoints are free functions that work on the connection they are given.
 */
#include "printing/uImpressao.h"

#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/Sistema.Formulario.Alert.h"
#include "core/uConexaoPg.h"
#include "core/uConfigIni.h"
#include "core/uDmConexao.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uSessao.h"
#include "printing/uConexaoImpressao.h"
#include "printing/uImpressaoInterno.h"
#include "printing/uZORePosPrinter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <mutex>

namespace zunfo {

using Sistema::Formulario::Alert::TAlertPosition;
using Sistema::Formulario::Alert::TAlertType;
using Sistema::Formulario::Alert::TViewAlert;

namespace {

// Also the limit DoVerificaConexao compares with: a counter above it means the object has given up
// on the database.
constexpr int kMaximoReconexoes = 5;

using impressao::comTag;
using impressao::inteiro;

// Written when the application is about to quit and read by waiting workers, hence atomic.
std::atomic<bool> g_encerrando{false};

// Connects to aboutToQuit once per process, however many workers hand calls over. The flag is
// spent on the first call, so the application object must already exist by then; NaThreadPrincipal
// checks that before calling.
void observaEncerramento() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { g_encerrando = true; });
    });
}

// Windows live on the main thread: a worker hands the call over and waits for it, but never
// past the program's closing, whose event loop would no longer run it.
}  // namespace

// On the main thread, or without an application object, f runs directly and its exceptions reach
// the caller. From a worker f is queued and its exceptions are dropped. Since the wait may end
// before f has run, f should own what it uses, as the lambda in alerta does by capturing copies.
void TImpressaoEscPos::NaThreadPrincipal(const std::function<void()>& f) {
    QCoreApplication* app = QCoreApplication::instance();
    // Queuing from the main thread itself would block it on a call that only its own event loop
    // can run.
    if (!app || QThread::currentThread() == app->thread()) {
        f();
        return;
    }
    observaEncerramento();
    // Shared ownership, because the worker may stop waiting and leave while the queued call still
    // has to release the semaphore.
    auto feito = std::make_shared<QSemaphore>(0);
    QMetaObject::invokeMethod(
        app, [f, feito] {
            // Nothing may escape into Qt's event loop, and the release below must be reached even
            // when f fails, or the worker would go on waiting.
            try {
                f();
            } catch (...) {
            }
            feito->release();
        }, Qt::QueuedConnection);
    // Wakes every 50 ms to look at the closing flags; a plain acquire would hang once the event
    // loop has stopped.
    while (!feito->tryAcquire(1, 50))
        if (g_encerrando || QCoreApplication::closingDown()) return;
}

namespace {

void alerta(TAlertType tipo, const QString& titulo, const QString& mensagem) {
    TImpressaoEscPos::NaThreadPrincipal([tipo, titulo, mensagem] {
        TViewAlert a;
        a.tpAlert = tipo;
        a.tpPosition = TAlertPosition::aRight;
        a.fEmpilhaNotication = true;
        a.fTitulo = titulo;
        a.fMensagem = mensagem;
        a.Show();
    });
}

QString semConexao() { return QStringLiteral("Operação cancelada: sem conexão com o banco de dados."); }

// Judges by the message text, ignoring its letter case. The answer decides whether
// DoConfigurarConexao shows an alert and raises EAbort or raises the message itself.
bool isFalhaDeConexao(const QString& erro) {
    const QString minusculo = erro.toLower();
    return minusculo.contains(QLatin1String("cannot connect to server")) ||
           TdmConexao::ClassificaErro(erro.toUpper()) == TErroConexao::ecNaoConecta ||
           minusculo.contains(QLatin1String("could not connect")) || minusculo.contains(QLatin1String("connection refused"));
}

void bind(QSqlQuery& q, const QVariantList& params) {
    for (const QVariant& v : params) q.addBindValue(v);
}

// One row of the switch table in LeConfiguracao: section, key and the value used by default.
struct TChaveConfig {
    const char* secao;
    const char* campo;
    bool padrao;
};

}  // namespace

// ---- creation ----

iImpressaoPtr TImpressaoEscPos::New() { return std::shared_ptr<TImpressaoEscPos>(new TImpressaoEscPos()); }

// The connection comes first: when it fails the constructor throws and no service object exists.
TImpressaoEscPos::TImpressaoEscPos() : FZORePosPrinter(std::make_unique<TZORePosPrinter>()) {
    DoConfigurarConexao();
    FTipoImpressao = TTipoImpressao::tiNone;
    FArquivoSaida.clear();
    FTentativaReconexao = 0;
    using Helper::Log::THelperLog;
    // Creates the log folders that are not there yet, with their parents.
    for (const char* pasta : {"impressao/enviadas", "impressao/geral"}) {
        const QString caminho = THelperLog::PastaLog(QLatin1String(pasta));
        if (!QFileInfo(caminho).isDir()) QDir().mkpath(caminho);
    }
}

TImpressaoEscPos::~TImpressaoEscPos() = default;  // the connection stays with its thread

void TImpressaoEscPos::DoConfigurarConexao() {
    QSqlDatabase db = ConexaoImpressaoDaThread();
    // Only the name is kept; each later use looks the connection up by it.
    FConexao = db.connectionName();
    if (db.isOpen()) {
        DoAposConectar();
        return;
    }
    const QString erro = db.lastError().text();
    if (isFalhaDeConexao(erro)) {
        DoExibeAlertaErro(QStringLiteral("Erro de Conexão"), QStringLiteral("Não possível se conectar com banco de dados."));
        throw EAbort();
    }
    throw Exception(QStringLiteral("[DoConfigurarConexao] ") + erro);
}

// Runs before every statement of the object. A healthy link costs only the check; a broken one is
// reopened only outside a transaction.
void TImpressaoEscPos::DoVerificaConexao() {
    if (FTentativaReconexao > kMaximoReconexoes) throw Exception(semConexao());
    // The false stops Qt from opening a closed connection during the lookup, which would bypass
    // the transaction check and the counted retries below.
    const QSqlDatabase db = QSqlDatabase::database(FConexao, false);
    if (!IsConexaoQuebrada(db)) return;
    // A new session would run the rest of a print without its first statements.
    if (TTransacao::IsAberta(db))
        throw Exception(QStringLiteral("A conexão com o banco de dados caiu durante a impressão."));
    DoConexaoPerdida();
}

// Returns only with a working connection, and success sets the counter back to 0. Otherwise it
// raises once the tries are used up.
void TImpressaoEscPos::DoConexaoPerdida() {
    while (FTentativaReconexao < kMaximoReconexoes) {
        ++FTentativaReconexao;
        DoExibeAlertaErro(QStringLiteral("Perda de Conexão Banco de Dados"),
                          QStringLiteral("O sistema está tentando se reconectar ") + QString::number(FTentativaReconexao));
        if (ReabreConexaoImpressao()) {
            DoAposConectar();
            return;
        }
    }
    // Five failed tries leave the counter at 5; this step makes it 6, above kMaximoReconexoes, so
    // the object's next statement is refused at once instead of starting five more tries.
    ++FTentativaReconexao;
    QSqlDatabase::database(FConexao, false).close();
    throw Exception(semConexao());
}

int TImpressaoEscPos::DoExecutaSQL(const QString& aSQL, const QVariantList& aParams) {
    DoVerificaConexao();
    QSqlQuery* q = nullptr;
    if (!ExecutaPreparadaImpressao(aSQL, aParams, q)) {
        const QString erro = q->lastError().text().trimmed();
        // The answer was lost with the link: whether the statement took effect is not known,
        // so it is reported and never sent again.
        if (IsConexaoQuebrada(QSqlDatabase::database(FConexao, false)))
            throw EDatabaseError(QStringLiteral("A conexão com o banco de dados caiu durante a instrução: ") + erro);
        // The native code goes along so that a caller can tell errors apart by SQLSTATE and not by
        // their text.
        throw EDatabaseError(erro, q->lastError().nativeErrorCode());
    }
    // Must be read before finish(): Qt answers -1 for a query that is no longer active. The query
    // is only borrowed through the pointer, so it is finished here and not deleted.
    const int linhas = q->numRowsAffected();
    q->finish();
    return linhas;
}

void TImpressaoEscPos::DoAbreConsulta(QSqlQuery& aQry, const QString& aSQL, const QVariantList& aParams) {
    DoVerificaConexao();
    aQry = QSqlQuery(QSqlDatabase::database(FConexao, false));
    // Qt needs this set before the query is prepared. Rows can then only be walked forward, once.
    aQry.setForwardOnly(true);
    // The comma expression binds only after a successful prepare and then executes, so either
    // failure ends in the same throw.
    if (!aQry.prepare(aSQL) || (bind(aQry, aParams), !aQry.exec())) throw EDatabaseError(aQry.lastError().text().trimmed());
}

// Needs an open transaction, since the row locks last until it ends. Locking in ven_001 order
// keeps two runs that share sales from each holding a row the other waits for. A number without a
// sale in the session's company is not locked and raises nothing.
void impressao::travaVendas(QSqlDatabase db, const QList<int>& aVendas, bool aTransacaoPropria) {
    QSqlQuery q(db);
    // A station that holds a sale this long (a closing waiting on the tax authority, say) lets
    // the print go.
    if (aTransacaoPropria && !q.exec(QStringLiteral("SET LOCAL lock_timeout = '30s'")))
        throw EDatabaseError(q.lastError().text().trimmed());
    QVariantList vendas;
    for (int v : aVendas) vendas << v;
    if (q.prepare(QStringLiteral("SELECT ven_001 FROM venda WHERE emp_001 = ? AND ven_001 = ANY(CAST(? AS integer[])) "
                                 "ORDER BY ven_001 FOR UPDATE")) &&
        (q.addBindValue(DadosSessao().iEmp), q.addBindValue(Postagem::ArrayInteiros(vendas)), q.exec()))
        return;
    // 55P03 is PostgreSQL's lock_not_available, the code given when the wait passes lock_timeout.
    // It gets a message for the operator; other codes keep the database's text.
    if (q.lastError().nativeErrorCode() == QLatin1String("55P03"))
        throw Exception(QStringLiteral("A venda está em uso em outra estação há mais de 30 segundos; os itens continuam "
                                       "aguardando a próxima impressão."));
    throw EDatabaseError(q.lastError().text().trimmed());
}

// Lets f fail without losing the work done earlier in the same transaction. PostgreSQL refuses
// further statements after an error until a rollback, and going back to the savepoint makes the
// transaction usable again. A transaction must already be open.
void impressao::noPontoSalvo(QSqlDatabase db, const std::function<void()>& f) {
    const auto executa = [&db](const char* sql) {
        QSqlQuery q(db);
        if (!q.exec(QLatin1String(sql))) throw EDatabaseError(q.lastError().text().trimmed(), q.lastError().nativeErrorCode());
    };
    executa("SAVEPOINT impressao");
    try {
        f();
    } catch (...) {
        // A rollback that fails too, as on a lost link, is swallowed so that the caller sees the
        // error raised by f.
        try {
            executa("ROLLBACK TO SAVEPOINT impressao");
        } catch (const Exception&) {
        }
        throw;
    }
    executa("RELEASE SAVEPOINT impressao");
}

// ---- alerts, logs and settings ----

void impressao::alertaDireita(TAlertType aTipo, const QString& aTitulo, const QString& aMensagem) {
    alerta(aTipo, aTitulo, aMensagem);
}

void TImpressaoEscPos::DoExibeAlertaErro(const QString& aTitulo, const QString& aMensagem) {
    alerta(TAlertType::aError, aTitulo, aMensagem);
}

void TImpressaoEscPos::DoExibeAlertaWarning(const QString& aTitulo, const QString& aMensagem) {
    alerta(TAlertType::aWarning, aTitulo, aMensagem);
}

void TImpressaoEscPos::DoGravaLogErro(const QString& aPrefixo, const QString& aTexto) {
    // The hour is part of the name, so errors with the same prefix within one hour share a file.
    const QString arquivo = aPrefixo + QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyy_hh")) +
                            QStringLiteral(".txt");
    Helper::Log::THelperLog::doGravaLog(arquivo, QStringLiteral("impressao/erros"), aTexto + QStringLiteral("\r\n"), true);
}

bool TImpressaoEscPos::LeConfiguracao(TConfigImpressao c) {
    // The rows must stay in the order of TConfigImpressao, because the enum value is the index:
    // ciImprimeDetalhesContaBalcao is 8 and picks the ninth row, BALCAO / IMPRIME_DETALHES_CONTA,
    // on by default. A new switch needs its row at the same position.
    static constexpr TChaveConfig kChaves[] = {
        {"MESA", "AGRUPAR_ITENS_FECHAMENTO", false},  {"COMANDA", "AGRUPAR_ITENS_FECHAMENTO", false},
        {"BALCAO", "AGRUPA_VALE_PRODUTO", false},     {"PDV", "AGRUPA_VALE_PRODUTO", false},
        {"BALCAO", "IMPRIME_COMPOSICAO", false},      {"DELIVERY", "IMPRIME_COMPOSICAO", false},
        {"IMPRESSAO", "COMPOSICAO_DEPARTAMENTO", false}, {"IMPRESSAO", "FICHA_TECNICA_DEPARTAMENTO", false},
        {"BALCAO", "IMPRIME_DETALHES_CONTA", true},   {"COMANDA", "IMPRIME_DETALHES_CONTA", true},
        {"DELIVERY", "IMPRIME_DETALHES_CONTA", true}, {"MESA", "IMPRIME_DETALHES_CONTA", true},
        {"GERAL", "IMPRIME_DUAS_VIAS_CREDIARIO", false}, {"GERAL", "IMPRIME_REVISAO", false},
        {"BALCAO", "IMPRIME_REVISAO", false},         {"COMANDA", "TROCA_TEXTO_CANAL", false},
        {"MOBILE", "MOBILE_GERENCIA_IMPRESSORA", false},
    };
    const TChaveConfig& k = kChaves[static_cast<int>(c)];
    return TConfigIni::LeBoolean(QLatin1String(k.secao), QLatin1String(k.campo), k.padrao);
}

int TImpressaoEscPos::LeConfiguracaoNumero(TConfigImpressaoNumero c) {
    switch (c) {
    case TConfigImpressaoNumero::cnTipoCouvertComanda:
        return TConfigIni::LeInteger(QStringLiteral("COMANDA"), QStringLiteral("TIPO_COUVERT"), 0);
    case TConfigImpressaoNumero::cnTipoCouvertMesa:
        return TConfigIni::LeInteger(QStringLiteral("MESA"), QStringLiteral("TIPO_COUVERT"), 0);
    case TConfigImpressaoNumero::cnRevisaoBalcao:
        return TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("REVISAO_BALCAO"), 0);
    case TConfigImpressaoNumero::cnPreFechamentoMobile:
        // Read as text and converted here: " 2 " gives 2, and a text that is not a number gives 0.
        return TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("PRE_FECHAMENTO_MOBILE"), QStringLiteral("0"))
            .trimmed()
            .toInt();
    }
    return 0;
}

// ---- printers ----

void TImpressaoEscPos::carregaImpressora(const QString& sql, const QVariant& chave, const QString& naoEncontrada) {
    // The key binds first. The station's name is added only when the SQL mentions computador, so a
    // new query must put that condition after the key. When no row is found the printer loaded
    // before stays in place.
    QVariantList params{chave};
    if (sql.contains(QLatin1String("computador"))) params << NomeComputador();
    const QList<QSqlRecord> linhas = DoConsultaLinhas(sql, params);
    if (linhas.isEmpty()) throw Exception(naoEncontrada);
    FQrImpressora = linhas.first();
}

// Finds a code only among this station's printers; DoConsultaImpressoraPorId has no such limit,
// which lets a redirection reach a printer of another station.
iImpressaoPtr TImpressaoEscPos::DoConsultaImpressora(int aCodigo) {
    comTag("DoConsultaImpressora", [&] {
        carregaImpressora(QStringLiteral("SELECT * FROM impressoras WHERE codigo = ? AND computador = ?"), aCodigo,
                          QStringLiteral("Impressora código \"%1\" não encontrada !").arg(aCodigo));
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoConsultaImpressoraPorId(int aId) {
    comTag("DoConsultaImpressoraPorId", [&] {
        carregaImpressora(QStringLiteral("SELECT * FROM impressoras WHERE id = ?"), aId,
                          QStringLiteral("Impressora de redicionamento \"%1\" não encontrada !").arg(aId));
    });
    return eu();
}

// ---- the queue ----

iImpressaoPtr TImpressaoEscPos::DoGravaFilaImpressao(const QString& aStatus, const QString& aErro,
                                                     const QString& aDescricao, int aVenda) {
    // Needs a loaded printer and leaves FBuffer as it was, so a second call stores the same lines
    // again.
    comTag("DoGravaFilaImpressao", [&] {
        if (FQrImpressora.isEmpty()) throw Exception(QStringLiteral("Nenhuma impressora foi carregada para a impressão."));
        QString estacao = NomeComputador();
        QString descricao = aDescricao;
        const QSqlRecord origem = FQrImpressora;
        const int redirecionada = inteiro(origem, "redirecionada", -1);
        // The default of -1 means no redirection; 0 and above is the id of the target printer. The
        // target's own redirecionada is not followed.
        if (redirecionada >= 0) {
            // The origin goes into the description before estacao changes to the target's
            // computer: a job "COMANDA 007" from station CAIXA1 is stored as "[CAIXA1] COMANDA
            // 007" for the other station.
            descricao = QLatin1Char('[') + estacao + QStringLiteral("] ") + descricao;
            DoConsultaImpressoraPorId(redirecionada);
            estacao = FQrImpressora.value(QStringLiteral("computador")).toString();
        }
        // The target prints this job only: the printer loaded for the chain stays the origin,
        // so a second store goes the same one step.
        const QSqlRecord destino = FQrImpressora;
        FQrImpressora = origem;
        QString conteudo = FBuffer.join(QStringLiteral("\r\n"));
        // The target's setting decides, since that is the printer that will sound; the tag goes
        // before and after the text.
        if (inteiro(destino, "emite_beep") == 1) conteudo = QStringLiteral("</beep>") + conteudo + QStringLiteral("</beep>");
        // Printer code, name, port and attempt limit come from the target, with 10 attempts as the
        // default limit. A null aErro is stored as an empty text, because Qt would bind a null
        // QString as NULL.
        DoExecutaSQL(QStringLiteral("INSERT INTO fila_impressao (estacao, impressora, conteudo, maximo_tentativas, tentativas, "
                                    "status, erro, descricao, departamento, acao, porta, venda, id_empresa) "
                                    "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {estacao, inteiro(destino, "codigo"), conteudo, inteiro(destino, "maximo_tentativas", 10), aStatus,
                      aErro.isNull() ? QStringLiteral("") : aErro,
                      descricao, destino.value(QStringLiteral("nome")).toString(),
                      FTipoImpressao == TTipoImpressao::tiLoopMobile ? QStringLiteral("LOOP MOBILE") : QStringLiteral("DESKTOP"),
                      destino.value(QStringLiteral("porta")).toString(), aVenda, DadosSessao().iEmp});
    });
    return eu();
}

// ---- the job buffer ----

iImpressaoPtr TImpressaoEscPos::DoResetaBuffer() {
    // Clears the text and the sale's figures but keeps the loaded printer. With FOpcionaisVenda at
    // 0, the add-ons still held in FOpcionaisPorItem no longer count as those of the last sale.
    FBuffer.clear();
    FTotalVenda = 0;
    FNumeroVenda = 0;
    FOpcionaisVenda = 0;
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoLinhaEmBranco() {
    FBuffer << QStringLiteral("<c></c>");
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoPulaLinhasFinal(int aQuantidade) {
    for (int i = 0; i < aQuantidade; ++i) FBuffer << QStringLiteral("</pular_linhas>");
    return eu();
}

void TImpressaoEscPos::DoPulaLinhasInicio(int aQuantidade) {
    // Goes in front of whatever the buffer already holds, so it can be called after the content is
    // built.
    for (int i = 0; i < aQuantidade; ++i) FBuffer.prepend(QStringLiteral("</pular_linhas>"));
}

iImpressaoPtr TImpressaoEscPos::DoLinhaSimples() {
    FBuffer << QStringLiteral("</ae></linha_simples>");
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoLinhaDupla() {
    FBuffer << QStringLiteral("</ae></linha_dupla>");
    return eu();
}

// Only returns the tagged text; the caller has to add it to the buffer.
QString TImpressaoEscPos::DoTextoNegritoCentralizado(const QString& aTexto) {
    return QStringLiteral("</ce><n>") + aTexto + QStringLiteral("</n>");
}

iImpressaoPtr TImpressaoEscPos::DoTextoCondensadoCentralizado(const QString& aTexto, QChar aCaractere) {
    // A condensed line holds half as many characters again as the normal font.
    const int d = inteiro(FQrImpressora, "colunas") - int(aTexto.size());
    // The free columns are scaled by one and a half: with 48 columns and a text of 8, d is 40 and
    // n is 60, so 30 fill characters go on each side and the line has 68 of the 72 that fit.
    const int n = d + d / 2;
    const int antes = n / 2;
    // An odd n puts the extra character on the right: 7 gives 3 and 4. A text wider than the
    // printer makes both negative, and qMax turns them into no fill at all.
    const int depois = n - n / 2;
    FBuffer << QStringLiteral("<c>") + QString(qMax(0, antes), aCaractere) + aTexto + QString(qMax(0, depois), aCaractere) +
                   QStringLiteral("</c>");
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoSalvaBuffer(const QString& aArquivo) {
    comTag("DoSalvaBuffer", [&] {
        // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file
        // untouched. An empty buffer writes 0 bytes, which is not a failure.
        QSaveFile f(aArquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(FBuffer.join(QStringLiteral("\r\n")).toUtf8()) < 0 || !f.commit())
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(aArquivo, f.errorString()));
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoCarregaBufferImpressora(const QString& aArquivo) {
    comTag("DoCarregaBufferImpressora", [&] {
        QFile f(aArquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(aArquivo, f.errorString()));
        // Fills the driver's buffer and not FBuffer, so text loaded here is not what
        // DoGravaFilaImpressao stores.
        FZORePosPrinter->Buffer().SetText(QString::fromUtf8(f.readAll()));
    });
    return eu();
}


}  // namespace zunfo

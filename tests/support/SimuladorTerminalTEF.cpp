/*
 * Plays the terminal's side of the fila_tef table as a small state machine. Each step claims the
 * oldest pending request, refreshes the message of the one in hand, or closes it, so a request
 * takes at least two steps. The request in hand is kept in members the mutex does not cover, so a
 * test must not call Passo or Processa while the thread started by Inicia is running. The mutex
 * covers the script, the approved codes, the connection names and the error.
 */
#include "support/SimuladorTerminalTEF.h"

#include "support/TestDatabase.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <chrono>
#include <stdexcept>

namespace zunfo::test {

namespace {

// Under Passo the exception reaches the test; on the terminal's own thread it ends the loop and
// its text goes to m_erro.
void falha(const QSqlQuery& q) { throw std::runtime_error(q.lastError().text().toStdString()); }

}  // namespace

SimuladorTerminalTEF::SimuladorTerminalTEF(QString serial, QString usuario, QString senha)
    : m_serial(std::move(serial)), m_usuario(std::move(usuario)), m_senha(std::move(senha)) {}

SimuladorTerminalTEF::~SimuladorTerminalTEF() {
    // The thread is joined first, as it closes its own connection and takes the name off the list.
    // What remains was opened by threads that called in directly.
    Para();
    QStringList nomes;
    {
        std::lock_guard l(m_mutex);
        nomes = m_conexoes;
    }
    for (const QString& n : nomes) {
        { QSqlDatabase::database(n, false).close(); }
        // Qt wants no live handle on a connection when it is removed, hence the inner scope above
        // that ends the handle first.
        QSqlDatabase::removeDatabase(n);
    }
}

void SimuladorTerminalTEF::Roteiro(const RoteiroTEF& r) {
    std::lock_guard l(m_mutex);
    m_roteiro.push_back(r);
}

// Qt ties a connection to the thread that created it, so the thread id is part of the name. The
// serial keeps terminals with different serials apart.
QString SimuladorTerminalTEF::conexao() {
    // One connection per thread that steps the terminal.
    const QString nome = QStringLiteral("terminal_tef_%1_%2")
                             .arg(m_serial)
                             .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    if (QSqlDatabase::contains(nome)) return nome;
    const DbParams p = TestDatabase::Params();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    db.setHostName(p.host);
    db.setPort(p.port);
    db.setDatabaseName(p.database);
    db.setUserName(m_usuario);
    db.setPassword(m_senha);
    if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
    std::lock_guard l(m_mutex);
    m_conexoes << nome;
    return nome;
}

bool SimuladorTerminalTEF::Passo() { return passo(conexao()); }

// A request costs its passosProcessando plus two steps, so a limit of 50 is enough for 25 requests
// with the default answer.
void SimuladorTerminalTEF::Processa(int limite) {
    for (int i = 0; i < limite && Passo(); ++i) {
    }
}

bool SimuladorTerminalTEF::passo(const QString& cx) {
    QSqlDatabase db = QSqlDatabase::database(cx);
    // Zero means no request is in hand.
    if (m_idAtual == 0) {
        // A default RoteiroTEF approves, which is what an empty script falls back to.
        RoteiroTEF proximo;
        {
            std::lock_guard l(m_mutex);
            if (!m_roteiro.empty()) proximo = m_roteiro.front();
        }
        // This entry is not removed from the script, so it keeps blocking the entries behind it
        // and the terminal claims nothing more.
        if (proximo.fim == RoteiroTEF::Fim::FicaPendente) return false;
        // Taken only while still pending: a request the station cancelled is never served.
        QSqlQuery q(db);
        // Claiming and reading back happen in one statement. SKIP LOCKED passes over a row another
        // transaction holds instead of waiting for it.
        q.prepare(QStringLiteral(
            "UPDATE fila_tef SET status = 'PROCESSANDO', msg_usuario = :msg, data_update = now(), "
            "usuario_maquina = :usuario WHERE id = (SELECT id FROM fila_tef WHERE terminal = :serial AND "
            "status = 'PENDENTE' ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED) AND status = 'PENDENTE' "
            "RETURNING id, tipo_transacao, codigo_autorizacao"));
        q.bindValue(QStringLiteral(":msg"), proximo.mensagemProcessando);
        q.bindValue(QStringLiteral(":usuario"), QStringLiteral("OPERADOR MAQUINA"));
        q.bindValue(QStringLiteral(":serial"), m_serial);
        if (!q.exec()) falha(q);
        if (!q.next()) return false;
        {
            std::lock_guard l(m_mutex);
            // The answer is used up only once a row was claimed, so polling an empty queue does
            // not consume the script.
            if (!m_roteiro.empty()) m_roteiro.pop_front();
        }
        m_idAtual = q.value(0).toInt();
        m_tipoAtual = q.value(1).toString();
        m_codigoAtual = q.value(2).toString();
        m_atual = proximo;
        return true;
    }
    // With two extra steps, step 1 claims the request, steps 2 and 3 only refresh the message, and
    // step 4 ends it.
    if (m_atual.passosProcessando > 0) {
        --m_atual.passosProcessando;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE fila_tef SET msg_usuario = :msg, data_update = now() WHERE id = :id"));
        q.bindValue(QStringLiteral(":msg"), m_atual.mensagemProcessando);
        q.bindValue(QStringLiteral(":id"), m_idAtual);
        if (!q.exec()) falha(q);
        return true;
    }
    bool aprova = m_atual.fim == RoteiroTEF::Fim::Aprova;
    QString recusa = m_atual.mensagemRecusa;
    // For a refund, the code read when claiming names the original payment. If it is not among the
    // approved ones, the refund is cancelled with its own message, even though the script said
    // approve.
    if (aprova && m_tipoAtual == QLatin1String("ESTORNO")) {
        std::lock_guard l(m_mutex);
        if (!m_aprovados.contains(m_codigoAtual)) {
            aprova = false;
            recusa = QStringLiteral("TRANSAÇÃO ORIGINAL NÃO ENCONTRADA");
        }
    }
    QSqlQuery q(db);
    if (aprova) {
        const int n = ++m_sequencia;
        // For serial "POS123" and n = 7 the code is "123A00007", the nsu "100007" and the
        // transaction "TX-POS123-7".
        const QString codigo = QStringLiteral("%1A%2").arg(m_serial.right(3)).arg(n, 5, 10, QLatin1Char('0'));
        q.prepare(QStringLiteral(
            "UPDATE fila_tef SET status = 'FINALIZADO', msg_usuario = 'APROVADA', nsu = :nsu, bandeira = 'VISA', "
            "rede = 'REDE TESTE', codigo_autorizacao = :codigo, transacao_id = :transacao, data_update = now(), "
            "comprovante = :comprovante WHERE id = :id AND status = 'PROCESSANDO'"));
        q.bindValue(QStringLiteral(":nsu"), QStringLiteral("%1").arg(100000 + n));
        q.bindValue(QStringLiteral(":codigo"), codigo);
        q.bindValue(QStringLiteral(":transacao"), QStringLiteral("TX-%1-%2").arg(m_serial).arg(n));
        q.bindValue(QStringLiteral(":comprovante"), QStringLiteral("COMPROVANTE %1").arg(codigo));
        q.bindValue(QStringLiteral(":id"), m_idAtual);
        if (!q.exec()) falha(q);
        // If the row had left PROCESSANDO, nothing was updated and the code is not kept. A
        // refund's code is not kept either, so it cannot be refunded in turn.
        if (q.numRowsAffected() == 1 && m_tipoAtual != QLatin1String("ESTORNO")) {
            std::lock_guard l(m_mutex);
            m_aprovados << codigo;
        }
    } else {
        q.prepare(QStringLiteral("UPDATE fila_tef SET status = 'CANCELADO', msg_usuario = :msg, data_update = now() "
                                 "WHERE id = :id AND status = 'PROCESSANDO'"));
        q.bindValue(QStringLiteral(":msg"), recusa);
        q.bindValue(QStringLiteral(":id"), m_idAtual);
        if (!q.exec()) falha(q);
    }
    m_idAtual = 0;
    return true;
}

void SimuladorTerminalTEF::Inicia(int intervaloMs) {
    // Assigning to a std::thread that is still joinable ends the program, so the old one is joined
    // first. Para also sets the stop flag, which is why it is lowered only afterwards.
    Para();
    m_parar = false;
    m_thread = std::thread([this, intervaloMs] {
        QString cx;
        try {
            cx = conexao();
            while (!m_parar) {
                // It sleeps only when idle, so requests already waiting are worked off without
                // pauses.
                if (!passo(cx)) std::this_thread::sleep_for(std::chrono::milliseconds(intervaloMs));
            }
        } catch (const std::exception& e) {
            std::lock_guard l(m_mutex);
            m_erro = QString::fromUtf8(e.what());
        }
        // Still empty when the connection could not be opened, and then there is nothing to close.
        if (cx.isEmpty()) return;
        // A connection is closed on the thread that opened it.
        { QSqlDatabase::database(cx, false).close(); }
        QSqlDatabase::removeDatabase(cx);
        std::lock_guard l(m_mutex);
        m_conexoes.removeAll(cx);
    });
}

// May be called repeatedly or before Inicia. It returns once the step or sleep under way is over.
void SimuladorTerminalTEF::Para() {
    m_parar = true;
    if (m_thread.joinable()) m_thread.join();
}

QStringList SimuladorTerminalTEF::CodigosAprovados() const {
    std::lock_guard l(m_mutex);
    return m_aprovados;
}

QString SimuladorTerminalTEF::Erro() const {
    std::lock_guard l(m_mutex);
    return m_erro;
}

QString SimuladorTerminalTEF::TentaAlterar(const QString& coluna, const QString& valor, int id) {
    static const QStringList permitidas = {QStringLiteral("valor"), QStringLiteral("venda"),
                                           QStringLiteral("terminal"), QStringLiteral("status")};
    // A column name cannot be bound as a parameter and goes into the SQL text, so only names from
    // this list are let in. The value is bound as text and cast to the column's type.
    if (!permitidas.contains(coluna)) throw std::invalid_argument("coluna fora da lista");
    QSqlQuery q(QSqlDatabase::database(conexao()));
    q.prepare(QStringLiteral("UPDATE fila_tef SET %1 = CAST(:v AS %2) WHERE id = :id")
                  .arg(coluna, coluna == QLatin1String("valor")   ? QStringLiteral("double precision")
                               : coluna == QLatin1String("venda") ? QStringLiteral("integer")
                                                                  : QStringLiteral("text")));
    q.bindValue(QStringLiteral(":v"), valor);
    q.bindValue(QStringLiteral(":id"), id);
    // Empty means the server raised no error, even if no row has that id.
    if (q.exec()) return {};
    return q.lastError().databaseText();
}

}  // namespace zunfo::test

#include "printing/uFilaImpressao.h"

#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uClock.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uPaths.h"
#include "printing/uImpressao.h"
#include "printing/uImpressaoInterno.h"
#include "printing/uZOReDevicePorta.h"
#include "printing/uZORePaginaCodigo.h"
#include "printing/uZORePosPrinter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zunfo {

using impressao::comTag;
using impressao::inteiro;

namespace {

// Session advisory locks of the queue: one per job while a worker holds its claim, one per
// printer port while a single-queue run prints on it. Both end with the worker's connection.
constexpr int kTravaItemFila = 0x5A51;
constexpr int kTravaPortaFila = 0x5A52;

thread_local TFilaImpressao::TAoTravarPorta t_aoTravarPorta;

// The history line of one failed attempt, appended to `erro`; the text is the statement's
// first parameter.
const char* const kErroAcrescido =
    "erro = COALESCE(erro, '') || (tentativas + 1)::text || 'º' || ' Erro(s)' || chr(10) || "
    "'-------------------------' || chr(13) || chr(10) || ? || chr(13) || chr(10) || chr(13) || chr(10), "
    "tentativas = tentativas + 1, data_update = now()";

QString texto(const QSqlRecord& r, const char* campo) { return r.value(QLatin1String(campo)).toString(); }

// The key of a port's lock: a USB printer belongs to one computer.
QString chavePorta(const QString& aPorta, const QString& aEstacao) {
    const QString porta = aPorta.trimmed().toUpper();
    return porta.contains(QLatin1String("USB:")) ? porta + QLatin1Char('|') + aEstacao.trimmed().toUpper() : porta;
}

bool ehUsb(const QString& aPorta) { return aPorta.toUpper().contains(QLatin1String("USB:")); }

QString pastaDiario() { return Paths::ProgramFolder(); }

}  // namespace

// ---- rules and hand-overs ----

TFilaImpressao::TConfig TFilaImpressao::Config() {
    TConfig c;
    if (!IsDmCriado()) return c;
    const auto& e = dm().FDadosEmpresa;
    c.FilaUnica = e.FilaUnica;
    c.IntervaloImpressoes = e.IntervaloImpressoes;
    c.ExibeMsgErroImpressora = e.ExibeMsgErroImpressora;
    c.ExibeMsgOcupadaImpressora = e.ExibeMsgOcupadaImpressora;
    return c;
}

TFilaImpressao::TClassificacao TFilaImpressao::Classifica(const QString& aErro, bool aForcarReimpressao) {
    const QString m = aErro.toLower();
    TClassificacao c;
    if (m.contains(QLatin1String("connection timed")) || m.contains(QLatin1String("rede ou usb"))) {
        c.Alerta = QStringLiteral("Impressora com erro, verifique:\r\n- Verifique se a impressora está ligada\r\n"
                                  "- Cabo de Rede ou USB da impressora\r\n- Cabo de Rede do Computador");
    } else if (m.contains(QLatin1String("connection reset"))) {
        c.Alerta = QStringLiteral("A impressora forçou uma desconexão, a impressão pode não ter sido finalizada !");
        c.Desiste = !aForcarReimpressao;
    } else if (m.contains(QLatin1String("erro, dispositivo")) && m.contains(QStringLiteral("não encontrado"))) {
        c.Alerta = QStringLiteral("Impressora não encontrada, verifique se o equipamento está ligado e plugado no computador .");
    } else {
        c.Alerta = m.contains(QLatin1String("definida"))
                       ? QStringLiteral("Porta de comunicação com a impressora não foi configurada no sistema.")
                       : aErro;
        c.Desiste = true;
    }
    if (c.Desiste) c.Alerta += QStringLiteral("\r\n\r\nA impressão será cancelada !");
    return c;
}

TFilaImpressao::TGancho& TFilaImpressao::Gancho() {
    static TGancho g;
    return g;
}

void TFilaImpressao::Passa(TPonto aPonto, int aId) {
    if (Gancho()) Gancho()(aPonto, aId);
}

TFilaImpressao::TExibePreview& TFilaImpressao::ExibePreview() {
    static TExibePreview f;
    return f;
}

void TFilaImpressao::SetAoTravarPorta(TAoTravarPorta f) { t_aoTravarPorta = std::move(f); }

void TFilaImpressao::AvisaTrava(bool emProcessamento, const QString& porta) {
    if (t_aoTravarPorta) t_aoTravarPorta(emProcessamento, porta);
}

// ---- journal ----

QString TFilaImpressao::ArquivoDiario() { return pastaDiario() + QStringLiteral("/fila_impressao.diario"); }

TFilaImpressao::TTrava::TTrava() {
    const QByteArray caminho = QFile::encodeName(pastaDiario() + QStringLiteral("/fila_impressao.trava"));
    m_fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) throw Exception(QStringLiteral("Não foi possível abrir a trava do diário da fila de impressão: %1")
                                      .arg(QString::fromLocal8Bit(strerror(errno))));
    while (::flock(m_fd, LOCK_EX) != 0)
        if (errno != EINTR) {
            const int erro = errno;
            ::close(m_fd);
            throw Exception(QStringLiteral("Não foi possível travar o diário da fila de impressão: %1")
                                .arg(QString::fromLocal8Bit(strerror(erro))));
        }
}

TFilaImpressao::TTrava::~TTrava() {
    if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
}

// The journal is text lines followed by zeros written ahead of time: a record overwrites zeros
// in place, so flushing it touches no file size or block map and costs one data write.
namespace {

constexpr qint64 kReservaDiario = 64 * 1024;

QByteArray zeros(qint64 n) { return QByteArray(int(n), '\0'); }

}  // namespace

namespace {

[[noreturn]] void falhaDiario(int fd, int erro) {
    if (fd >= 0) ::close(fd);
    throw Exception(QStringLiteral("Não foi possível registrar a impressão enviada no diário %1: %2")
                        .arg(TFilaImpressao::ArquivoDiario(), QString::fromLocal8Bit(strerror(erro))));
}

}  // namespace

void TFilaImpressao::RegistraEnviado(int aId, const QString& aReserva) {
    TTrava trava;
    const QByteArray linha = QByteArray::number(aId) + ';' + aReserva.toUtf8() + '\n';
    const QByteArray caminho = QFile::encodeName(ArquivoDiario());
    const int fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) falhaDiario(fd, errno);
    // The records end where the zeros begin; the zeros run to the end of the file.
    QByteArray atual;
    char bloco[8192];
    for (ssize_t n; (n = ::read(fd, bloco, sizeof bloco)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            falhaDiario(fd, errno);
        }
        atual.append(bloco, n);
        if (::memchr(bloco, '\0', size_t(n))) break;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) falhaDiario(fd, errno);
    qint64 fim = atual.indexOf('\0');
    if (fim < 0) fim = atual.size();
    if (fim + linha.size() > qint64(st.st_size)) {
        // No zeros left: another stretch is written and flushed once.
        const QByteArray z = zeros(kReservaDiario);
        if (::pwrite(fd, z.constData(), size_t(z.size()), off_t(fim)) != z.size() || ::fsync(fd) != 0) falhaDiario(fd, errno);
    }
    if (::pwrite(fd, linha.constData(), size_t(linha.size()), off_t(fim)) != linha.size()) falhaDiario(fd, errno);
    ::close(fd);
}

void TFilaImpressao::GravaDiarioNoDisco() {
    TTrava trava;
    const int fd = ::open(QFile::encodeName(ArquivoDiario()).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 || ::fdatasync(fd) != 0) falhaDiario(fd, errno);
    ::close(fd);
}

QSet<TFilaImpressao::TEntrada> TFilaImpressao::LeDiario() {
    QSet<TEntrada> r;
    QFile f(ArquivoDiario());
    if (!f.open(QIODevice::ReadOnly)) return r;
    QByteArray dados = f.readAll();
    const qsizetype fim = dados.indexOf('\0');
    if (fim >= 0) dados.truncate(fim);
    for (const QByteArray& linha : dados.split('\n')) {
        const int sep = linha.indexOf(';');
        if (sep <= 0) continue;  // a line cut by a crash carries no token
        bool ok = false;
        const int id = linha.left(sep).toInt(&ok);
        const QString reserva = QString::fromUtf8(linha.mid(sep + 1)).trimmed();
        if (ok && !reserva.isEmpty()) r.insert({id, reserva});
    }
    return r;
}

void TFilaImpressao::ReescreveDiario(const QSet<TEntrada>& aEntradas) {
    QSaveFile f(ArquivoDiario());
    QByteArray dados;
    for (const TEntrada& e : aEntradas) dados += QByteArray::number(e.first) + ';' + e.second.toUtf8() + '\n';
    dados += zeros(kReservaDiario);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw Exception(QStringLiteral("Não foi possível regravar o diário da fila de impressão: %1").arg(f.errorString()));
}

// ---- the worker's statements ----

void TImpressaoEscPos::DoConsultaFilaImpressao() {
    comTag("DoConsultaFilaImpressao", [&] {
        QSqlQuery q;
        DoAbreConsulta(q, QStringLiteral("SELECT * FROM fila_impressao WHERE maximo_tentativas > 0 AND "
                                         "tentativas < maximo_tentativas AND status = 'PENDENTE' AND estacao = ? "
                                         "AND reservado_por IS NULL ORDER BY id"),
                       {FEstacao});
        FPendentes.clear();
        QSqlRecord campos;  // described once; each row copies its values
        while (q.next()) {
            if (campos.isEmpty()) campos = q.record();
            QSqlRecord r = campos;
            for (int i = 0; i < r.count(); ++i) r.setValue(i, q.value(i));
            FPendentes << r;
        }
    });
}

// Checks and takes the port in one step across stations: the port's advisory lock. A lock
// whose holder died went with its connection, so such a port counts as free.
bool TImpressaoEscPos::EhLiberadoImpressora(const QString& aPorta, const QString& aEstacao) {
    return comTag("EhLiberadoImpressora", [&] {
        QSqlQuery q;
        DoAbreConsulta(q, QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?))"),
                       {kTravaPortaFila, chavePorta(aPorta, aEstacao)});
        return q.next() && q.value(0).toBool();
    });
}

void TImpressaoEscPos::liberaPorta(const QString& aPorta, const QString& aEstacao) {
    DoExecutaSQL(QStringLiteral("SELECT pg_advisory_unlock(?, hashtext(?))"), {kTravaPortaFila, chavePorta(aPorta, aEstacao)});
}

iImpressaoPtr TImpressaoEscPos::DoMudaStatusImpressora(const QString& aStatus, const QString& aPorta, const QString& aEstacao) {
    comTag("DoMudaStatusImpressora", [&] {
        if (ehUsb(aPorta))
            DoExecutaSQL(QStringLiteral("UPDATE impressoras SET fila_status = ? WHERE porta = ? AND computador = ?"),
                         {aStatus, aPorta, aEstacao});
        else
            DoExecutaSQL(QStringLiteral("UPDATE impressoras SET fila_status = ? WHERE porta = ?"), {aStatus, aPorta});
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoCancelaItensFilaMaximoTentativas() {
    comTag("DoCancelaItensFilaMaximoTentativas", [&] {
        DoExecutaSQL(QStringLiteral("UPDATE fila_impressao SET status = 'FALHA', data_update = now() "
                                    "WHERE status = 'PENDENTE' AND tentativas >= maximo_tentativas"));
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoCancelaItemFilaImpressao(int aId) {
    comTag("DoCancelaItemFilaImpressao", [&] {
        DoExecutaSQL(QStringLiteral("UPDATE fila_impressao SET status = 'FALHA', data_update = now(), reservado_por = NULL, "
                                    "reservado_em = NULL WHERE id = ?"),
                     {aId});
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoGravaErroFilaImpressao(int aId, const QString& aErro) {
    comTag("DoGravaErroFilaImpressao", [&] {
        DoExecutaSQL(QStringLiteral("UPDATE fila_impressao SET %1 WHERE id = ?").arg(QString::fromUtf8(kErroAcrescido)), {aErro, aId});
    });
    return eu();
}

namespace {

// A job's mark under this run's claim and the end of its lock, as the first parts of a WITH
// (parameters: station, job, claim token, lock class, job). The station lets the pending
// jobs' index find the row at once.
const char* const kMarcaESolta =
    "m AS (UPDATE fila_impressao SET status = 'IMPRESSO', data_update = now(), reservado_por = NULL, "
    "reservado_em = NULL WHERE estacao = ? AND id = ? AND status = 'PENDENTE' AND reservado_por = ? RETURNING id), "
    "solta AS (SELECT pg_advisory_unlock(?, ?) AS ok)";

}  // namespace

// The mark and the end of the job's lock in one statement (kept prepared, as every statement
// of a job is, so a job costs one round trip per statement).
iImpressaoPtr TImpressaoEscPos::DoMudaItemParaImpresso(int aId) {
    comTag("DoMudaItemParaImpresso", [&] {
        DoExecutaSQL(QStringLiteral("WITH %1 SELECT ok FROM solta").arg(QLatin1String(kMarcaESolta)),
                     {FEstacao, aId, FReserva, kTravaItemFila, aId});
        FTravaItemLiberada = true;
    });
    return eu();
}

void TImpressaoEscPos::marcaPerdida(int aId, const Exception& aErro) {
    gravaDiarioNoDisco(aId);
    DoGravaLogErro(QStringLiteral("ERRO_MARCA_IMPRESSO"), QString::number(aId) + QStringLiteral(": ") + aErro.message());
}

void TImpressaoEscPos::aplicaMarcaPendente() {
    const int id = std::exchange(FMarcaPendente, 0);
    if (id <= 0) return;
    try {
        DoMudaItemParaImpresso(id);
    } catch (const EAbort&) {
        gravaDiarioNoDisco(id);
        throw;
    } catch (const Exception& e) {
        marcaPerdida(id, e);
        try {
            liberaTravaItem(id);
        } catch (const std::exception&) {
            // the lock goes with the worker's connection
        }
        return;
    }
    TFilaImpressao::Passa(TFilaImpressao::TPonto::ItemMarcado, id);
}

void TImpressaoEscPos::marcaImpresso(int aId, const QString& aReserva) {
    DoExecutaSQL(QStringLiteral("UPDATE fila_impressao SET status = 'IMPRESSO', data_update = now(), reservado_por = NULL, "
                                "reservado_em = NULL WHERE id = ? AND status = 'PENDENTE' AND reservado_por = ?"),
                 {aId, aReserva});
}

// One attempt failed under the claim: its history, the count and, when given up, "FALHA"; the
// claim ends in the same statement.
void TImpressaoEscPos::gravaErroReserva(int aId, const QString& aErro, const QString& aReserva, bool aDesiste) {
    DoExecutaSQL(QStringLiteral("UPDATE fila_impressao SET %1, status = CASE WHEN ? THEN 'FALHA' ELSE status END, "
                                "reservado_por = NULL, reservado_em = NULL WHERE id = ? AND reservado_por = ?")
                     .arg(QString::fromUtf8(kErroAcrescido)),
                 {aErro, aDesiste, aId, aReserva});
}

// The job's lock and the claim in one statement; a lock taken for a row that did not pass is
// given back at once. The claim also reads the job's printer row, the job's one read of it,
// and applies the pending mark of the job before (whose lock it ends first).
bool TImpressaoEscPos::reserva(int aId) {
    FImpressoraReservada = QSqlRecord();
    const int marca = std::exchange(FMarcaPendente, 0);
    QString sql = QStringLiteral("WITH ");
    QVariantList p;
    if (marca > 0) {
        sql += QLatin1String(kMarcaESolta) + QStringLiteral(", trava AS (SELECT pg_try_advisory_lock(?, ?) AS ok FROM solta), ");
        p << FEstacao << marca << FReserva << kTravaItemFila << marca;
    } else {
        sql += QStringLiteral("trava AS (SELECT pg_try_advisory_lock(?, ?) AS ok), ");
    }
    sql += QStringLiteral("r AS (UPDATE fila_impressao SET reservado_por = ?, reservado_em = now() FROM trava "
                          "WHERE trava.ok AND estacao = ? AND id = ? AND status = 'PENDENTE' AND reservado_por IS NULL "
                          "AND tentativas < maximo_tentativas RETURNING id, impressora) "
                          "SELECT t.ok AS reserva_trava, (SELECT count(*) FROM r) AS reserva_linhas, p.* "
                          "FROM trava t LEFT JOIN r ON true "
                          "LEFT JOIN impressoras p ON p.codigo = r.impressora AND p.computador = ?");
    p << kTravaItemFila << aId << FReserva << FEstacao << aId << FEstacao;
    QList<QSqlRecord> r;
    try {
        r = DoConsultaLinhas(sql, p);
    } catch (const EAbort&) {
        if (marca > 0) gravaDiarioNoDisco(marca);
        throw;
    } catch (const Exception& e) {
        if (marca <= 0) throw;
        // Only the printed job's mark is missing (the journal has it); the locks a failed
        // statement may have taken or left are given back and the job is claimed on its own.
        marcaPerdida(marca, e);
        for (int id : {marca, aId}) {
            try {
                liberaTravaItem(id);
            } catch (const Exception&) {
                // the lock goes with the worker's connection
            }
        }
        return reserva(aId);
    }
    if (marca > 0) TFilaImpressao::Passa(TFilaImpressao::TPonto::ItemMarcado, marca);
    if (r.isEmpty() || !r.first().value(0).toBool()) return false;
    if (r.first().value(1).toInt() != 1) {
        liberaTravaItem(aId);
        return false;
    }
    FItemReservado = aId;
    FEnviado = false;
    QSqlRecord impressora = r.first();
    impressora.remove(0);
    impressora.remove(0);
    if (!impressora.value(QStringLiteral("id")).isNull()) FImpressoraReservada = impressora;
    return true;
}

void TImpressaoEscPos::liberaTravaItem(int aId) {
    DoExecutaSQL(QStringLiteral("SELECT pg_advisory_unlock(?, ?)"), {kTravaItemFila, aId});
}

// Claims of workers that died: the job's advisory lock is free while its row is still
// claimed. The journal tells whether its last copy had left; the journal keeps only what
// rows still claimed may need.
void TImpressaoEscPos::acertaReservasInterrompidas() {
    comTag("DoAcertaReservasInterrompidas", [&] {
        TFilaImpressao::TTrava trava;
        const QSet<TFilaImpressao::TEntrada> diario = TFilaImpressao::LeDiario();
        QStringList ids;
        for (const auto& e : diario) ids << QString::number(e.first);
        const QString lista = QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}');
        QSqlQuery q;
        DoAbreConsulta(q, QStringLiteral("SELECT id, reservado_por FROM fila_impressao WHERE status = 'PENDENTE' AND "
                                         "reservado_por IS NOT NULL AND (estacao = ? OR id = ANY(?::int[])) ORDER BY id"),
                       {FEstacao, lista});
        QList<TFilaImpressao::TEntrada> reservadas;
        while (q.next()) reservadas.append({q.value(0).toInt(), q.value(1).toString()});
        QSet<TFilaImpressao::TEntrada> manter;
        for (const auto& r : reservadas) {
            QSqlQuery t;
            DoAbreConsulta(t, QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"), {kTravaItemFila, r.first});
            if (!t.next() || !t.value(0).toBool()) {
                if (diario.contains(r)) manter.insert(r);  // its worker is alive and will mark it
                continue;
            }
            try {
                if (diario.contains(r))
                    marcaImpresso(r.first, r.second);
                else
                    gravaErroReserva(r.first,
                                     QStringLiteral("A impressão foi interrompida antes do fim (o programa parou durante a "
                                                    "impressão); ela será enviada de novo por inteiro."),
                                     r.second, false);
            } catch (...) {
                liberaTravaItem(r.first);
                throw;
            }
            liberaTravaItem(r.first);
        }
        if (manter != diario) TFilaImpressao::ReescreveDiario(manter);
    });
}

// ---- printing one job ----

iImpressaoPtr TImpressaoEscPos::DoImprimeItemDaFila(int /*aId*/, int aImpressora, const QString& aContedudo) {
    comTag("DoImprimeItemDaFila", [&] {
        // The job's driver log goes to its file in one write.
        const TZORePosPrinter::TLoteLog lote(*FZORePosPrinter);
        DoResetaBuffer();
        // A string list takes a text line by line; a last line break adds no line.
        QString linhas = aContedudo;
        linhas.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        FBuffer = linhas.split(QLatin1Char('\n'));
        if (!FBuffer.isEmpty() && FBuffer.last().isEmpty()) FBuffer.removeLast();
        FQrImpressora = QSqlRecord();
        // The row the claim read, when it is this printer's; else (or when it is gone) asked here.
        if (!FImpressoraReservada.isEmpty() && inteiro(FImpressoraReservada, "codigo") == aImpressora)
            FQrImpressora = FImpressoraReservada;
        else
            DoConsultaImpressora(aImpressora);
        FImpressoraReservada = QSqlRecord();
        DoConfiguraImpressora(QString());
        DoImprimir();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoConfiguraImpressora(const QString& aPorta) {
    comTag("DoConfiguraImpressora", [&] {
        try {
            TZORePosPrinter& d = *FZORePosPrinter;
            d.Desativar();
            if (inteiro(FQrImpressora, "visualizar") != 0) {
                // The text goes to a file of the print output folder, never to a printer.
                const QString pasta = TZOReDevicePorta::PastaArquivos();
                QDir().mkpath(pasta);
                QTemporaryFile arquivo(pasta + QStringLiteral("/visualizar_XXXXXX.txt"));
                arquivo.setAutoRemove(false);
                if (!arquivo.open())
                    throw Exception(QStringLiteral("Não foi possível criar o arquivo de visualização: ") + arquivo.errorString());
                FArquivoSaida = arquivo.fileName();
                arquivo.close();
                d.SetPorta(FArquivoSaida);
                d.SetModelo(TZORePosPrinterModelo::ppTexto);
            } else {
                d.SetPorta(aPorta.isEmpty() ? texto(FQrImpressora, "porta") : aPorta);
                const int protocolo = inteiro(FQrImpressora, "protocolo");
                if (protocolo < 0 || protocolo >= kZORePosPrinterModelos)
                    throw Exception(QStringLiteral("Modelo de impressora inválido: %1").arg(protocolo));
                d.SetModelo(static_cast<TZORePosPrinterModelo>(protocolo));
            }
            d.SetArqLOG(Helper::Log::THelperLog::PastaLog(QStringLiteral("impressao/geral")) + QStringLiteral("/LOG_ESCPOS_") +
                        Clock::Now().toString(QStringLiteral("ddMMyyyyhh")) + QStringLiteral(".txt"));
            d.SetColunasFonteNormal(inteiro(FQrImpressora, "colunas", 48));
            d.SetEspacoEntreLinhas(quint8(qBound(0, inteiro(FQrImpressora, "espaco_linhas"), 255)));
            d.SetTraduzirTags(true);
            const int pagina = inteiro(FQrImpressora, "pagina_codigo");
            d.SetPaginaDeCodigo(pagina >= 0 && pagina < kZORePosPaginasCodigo ? static_cast<TZORePosPaginaCodigo>(pagina)
                                                                             : TZORePosPaginaCodigo::pcNone);
            d.SetControlePorta(inteiro(FQrImpressora, "controla_porta") != 0);
            d.Device().SetSendBytesCount(inteiro(FQrImpressora, "bytes_count"));
            d.Device().SetSendBytesInterval(inteiro(FQrImpressora, "bytes_interval"));
            d.ConfigBarras().MostrarCodigo = true;
            d.ConfigBarras().LarguraLinha = inteiro(FQrImpressora, "barra_largura");
            d.ConfigBarras().Altura = inteiro(FQrImpressora, "barra_altura");
            d.ConfigQRCode().SetTipo(inteiro(FQrImpressora, "qrcode_tipo", 2));
            d.ConfigQRCode().SetLarguraModulo(inteiro(FQrImpressora, "qrcode_largura", 4));
            // The registry keeps the time-out in seconds; the port counts milliseconds.
            d.Device().SetTimeOut(qMax(1, inteiro(FQrImpressora, "timeout", 5)) * 1000);
            d.Ativar();
        } catch (const Exception& e) {
            DoGravaLogErro(QStringLiteral("ERRO_CONFIGURACAO"), e.message());
            throw;
        }
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoImprimir() {
    comTag("DoImprimir", [&] {
        TZORePosPrinter& d = *FZORePosPrinter;
        const TZORePosPrinter::TLoteLog lote(d);
        const bool preview = inteiro(FQrImpressora, "visualizar") != 0;
        // The preview file goes whatever happens.
        struct ApagaPreview {
            QString& arquivo;
            ~ApagaPreview() {
                if (!arquivo.isEmpty()) QFile::remove(arquivo);
                arquivo.clear();
            }
        } apaga{FArquivoSaida};

        const int vias = inteiro(FQrImpressora, "vias", 1);
        const QString corte = texto(FQrImpressora, "tag_corte").trimmed();
        // Every copy is made from the job's own lines: one copy's feeds never reach the next.
        const QStringList job = FBuffer;
        QStringList enviado = job;
        for (int via = 1; via <= vias; ++via) {
            QStringList linhas = job;
            if (!preview) {
                for (int i = 0; i < inteiro(FQrImpressora, "pular_linha_inicio"); ++i) linhas.prepend(QStringLiteral("</pular_linhas>"));
                for (int i = 0; i < inteiro(FQrImpressora, "pular_linha_final"); ++i) linhas << QStringLiteral("</pular_linhas>");
            }
            linhas << QStringLiteral("</reset>");
            enviado = linhas;
            // A port closed after the previous copy opens again: the driver prints only active.
            if (!d.Ativo()) d.Ativar();
            d.Buffer().Clear();
            for (const QString& l : linhas) d.Buffer().Add(l);
            if (!corte.isEmpty())
                d.Buffer().Add(corte);
            else
                d.CortarPapel(true);
            d.Imprimir(QByteArray(), false, true, true, 1);
            if (!d.ControlePorta()) d.Desativar();
            if (via < vias) TFilaImpressao::Passa(TFilaImpressao::TPonto::ViaEnviada, FItemReservado);
        }
        d.Desativar();
        registraEnviado();

        QString nome = texto(FQrImpressora, "nome");
        nome.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
        // A log, not a record: written without waiting for the disk, and a log that cannot be
        // written never prints the job again. A later job of the printer in the same minute goes
        // after the earlier one in the same file instead of replacing it.
        QFile log(Helper::Log::THelperLog::PastaLog(QStringLiteral("impressao/enviadas")) + QLatin1Char('/') + nome +
                  QStringLiteral("_DATA_") + Clock::Now().toString(QStringLiteral("ddMMyyyy_hhmm")) + QStringLiteral("_VENDA_") +
                  QString::number(FNumeroVenda) + QStringLiteral(".txt"));
        const bool seguinte = log.exists() && log.size() > 0;
        if (!log.open(QIODevice::WriteOnly | QIODevice::Append) ||
            log.write(((seguinte ? QStringLiteral("\r\n") : QString()) + enviado.join(QStringLiteral("\r\n"))).toUtf8()) < 0)
            DoGravaLogErro(QStringLiteral("ERRO_LOG_ENVIADAS"), log.fileName() + QStringLiteral(": ") + log.errorString());
        log.close();
        FBuffer = job;
        if (preview) mostraPreview();
    });
    return eu();
}

void TImpressaoEscPos::registraEnviado() {
    if (FItemReservado <= 0 || FReserva.isEmpty()) return;
    TFilaImpressao::RegistraEnviado(FItemReservado, FReserva);
    FEnviado = true;
    TFilaImpressao::Passa(TFilaImpressao::TPonto::EnvioRegistrado, FItemReservado);
}

// Keeps a sent job's record through a power cut once its mark is missing; a journal that
// cannot be flushed is logged, and the record still stands while the system runs.
void TImpressaoEscPos::gravaDiarioNoDisco(int aId) {
    try {
        TFilaImpressao::GravaDiarioNoDisco();
    } catch (const Exception& e) {
        DoGravaLogErro(QStringLiteral("ERRO_DIARIO_FILA"), QString::number(aId) + QStringLiteral(": ") + e.message());
    }
}

void TImpressaoEscPos::mostraPreview() {
    QFile f(FArquivoSaida);
    QString textoPreview;
    if (f.open(QIODevice::ReadOnly))
        textoPreview = ZORePaginaCodigo::ParaUnicode(f.readAll(), ZORePaginaCodigo::Numero(FZORePosPrinter->PaginaDeCodigo()));
    f.close();
    QFile::remove(FArquivoSaida);
    FArquivoSaida.clear();
    const TFilaImpressao::TExibePreview exibe = TFilaImpressao::ExibePreview();
    if (exibe) NaThreadPrincipal([&] { exibe(textoPreview); });
}

// ---- the run ----

iImpressaoPtr TImpressaoEscPos::DoProcessaFilaImpressao() {
    comTag("DoProcessaFilaImpressao", [&] {
        const TFilaImpressao::TConfig cfg = TFilaImpressao::Config();
        FEstacao = NomeComputador();
        FReserva = FEstacao + QLatin1Char(':') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char(':') +
                   QUuid::createUuid().toString(QUuid::Id128).left(12);
        FMarcaPendente = 0;
        acertaReservasInterrompidas();
        DoCancelaItensFilaMaximoTentativas();
        DoConsultaFilaImpressao();
        const QList<QSqlRecord> pendentes = FPendentes;
        // Whatever ends the run, the last printed job is marked before it returns.
        struct MarcaNoFim {
            TImpressaoEscPos& s;
            ~MarcaNoFim() {
                if (s.FMarcaPendente <= 0) return;
                try {
                    s.aplicaMarcaPendente();
                } catch (...) {
                    // the journal has it (flushed by the failed mark)
                }
            }
        } marcaNoFim{*this};
        for (qsizetype i = 0; i < pendentes.size(); ++i) {
            const QSqlRecord& linha = pendentes[i];
            const int id = inteiro(linha, "id");
            // A row another run printed meanwhile fails the claim, which passes only pending
            // rows (the finished check and the claim are one statement).
            const QString porta = texto(linha, "porta");
            const QString estacao = texto(linha, "estacao");
            const QString departamento = texto(linha, "departamento");
            const bool filaUnica = cfg.FilaUnica == 1;
            if (filaUnica && !EhLiberadoImpressora(porta, estacao)) {
                if (cfg.ExibeMsgOcupadaImpressora) {
                    DoExibeAlertaWarning(QStringLiteral("Impressora Ocupada !"),
                                         QStringLiteral("Impressora \"%1\" está ocupada, reenviando impressão ...").arg(departamento));
                    Clock::Sleep(cfg.IntervaloImpressoes);
                }
                continue;
            }
            bool reservado = false;
            try {
                reservado = reserva(id);
            } catch (...) {
                if (filaUnica) liberaPorta(porta, estacao);
                throw;
            }
            if (!reservado) {
                if (filaUnica) liberaPorta(porta, estacao);
                continue;
            }
            // A shared port is freed after each job, and a pause after a job would hold its mark.
            imprimeItem(linha, cfg, !filaUnica && cfg.IntervaloImpressoes <= 0 && i + 1 < pendentes.size());
            if (filaUnica) {
                try {
                    DoMudaStatusImpressora(QStringLiteral("LIVRE"), porta, estacao);
                } catch (...) {
                    liberaPorta(porta, estacao);
                    throw;
                }
                liberaPorta(porta, estacao);
            }
            Clock::Sleep(cfg.IntervaloImpressoes);
        }
        aplicaMarcaPendente();
    });
    return eu();
}

// The printer's rule for a forced disconnection, also when the job failed before it was loaded.
bool TImpressaoEscPos::forcaReimpressao(const QSqlRecord& aLinha) {
    if (!FQrImpressora.isEmpty()) return inteiro(FQrImpressora, "forcar_reimpressao", 1) != 0;
    QSqlQuery q;
    DoAbreConsulta(q, QStringLiteral("SELECT forcar_reimpressao FROM impressoras WHERE codigo = ? AND computador = ?"),
                   {inteiro(aLinha, "impressora"), FEstacao});
    return !q.next() || q.value(0).isNull() || q.value(0).toInt() != 0;
}

void TImpressaoEscPos::imprimeItem(const QSqlRecord& aLinha, const TFilaImpressao::TConfig& aCfg, bool aMarcaComAProxima) {
    const int id = inteiro(aLinha, "id");
    const QString porta = texto(aLinha, "porta");
    const int tentativas = inteiro(aLinha, "tentativas");
    // Whatever happens the job's lock and the main window's mark end with this job.
    struct Fim {
        TImpressaoEscPos& s;
        int id;
        ~Fim() {
            try {
                if (!s.FTravaItemLiberada) s.liberaTravaItem(id);
            } catch (const std::exception&) {
                // the lock goes with the worker's connection
            }
            s.FTravaItemLiberada = false;
            s.FItemReservado = 0;
            s.FEnviado = false;
            TFilaImpressao::AvisaTrava(false, QString());
        }
    } fim{*this, id};
    TFilaImpressao::AvisaTrava(true, porta);
    try {
        if (aCfg.FilaUnica == 1) DoMudaStatusImpressora(QStringLiteral("PROCESSANDO"), porta, texto(aLinha, "estacao"));
        TFilaImpressao::Passa(TFilaImpressao::TPonto::ReservaFeita, id);
        DoImprimeItemDaFila(id, inteiro(aLinha, "impressora"), texto(aLinha, "conteudo"));
        if (aMarcaComAProxima && FEnviado) {
            // The job keeps its lock until the next claim, the run's next statement, marks it.
            FMarcaPendente = id;
            FTravaItemLiberada = true;
            TFilaImpressao::Passa(TFilaImpressao::TPonto::MarcaAdiada, id);
            return;
        }
        DoMudaItemParaImpresso(id);
        TFilaImpressao::Passa(TFilaImpressao::TPonto::ItemMarcado, id);
    } catch (const EAbort&) {
        // No connection: the claim stays for the next run to settle.
        if (FEnviado) gravaDiarioNoDisco(id);
        throw;
    } catch (const Exception& e) {
        if (FEnviado) {
            // The job left and the journal has it: only its mark is missing, which the next
            // run applies from there. Not a print failure.
            marcaPerdida(id, e);
            return;
        }
        const TFilaImpressao::TClassificacao c = TFilaImpressao::Classifica(e.message(), forcaReimpressao(aLinha));
        gravaErroReserva(id, e.message(), FReserva, c.Desiste);
        if (aCfg.ExibeMsgErroImpressora && tentativas % 2 == 0)
            DoExibeAlertaErro(QString::number(tentativas + 1) + QStringLiteral("x tentativa(s) impressão ") +
                                  texto(aLinha, "departamento"),
                              c.Alerta);
    }
}

}  // namespace zunfo

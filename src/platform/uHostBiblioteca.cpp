/*
 * Runs calls into a library inside a child process and talks to it over its standard input and
 * output. A request is one length-prefixed frame of length-prefixed fields, led by a letter (L, P
 * or C); an answer led by OK is a success. Carregar comes first, since Procurar and Chamar refuse
 * to work without a running host. Every exchange goes through Trocar, which ends the host on a
 * missed deadline, a death or an oversized answer, after which the library must be loaded again.
 */
#include "platform/uHostBiblioteca.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

namespace zunfo {

namespace {

// Least significant byte first, whatever the machine's own order: 300 is written as 2C 01 00 00.
void PorU32(QByteArray& s, quint32 v) {
    for (int i = 0; i < 4; ++i) s.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

quint32 LerU32(const char* p) {
    // Through unsigned char, because a signed char above 0x7F would extend its sign into the
    // higher bytes.
    return static_cast<quint32>(static_cast<unsigned char>(p[0])) |
           static_cast<quint32>(static_cast<unsigned char>(p[1])) << 8 |
           static_cast<quint32>(static_cast<unsigned char>(p[2])) << 16 |
           static_cast<quint32>(static_cast<unsigned char>(p[3])) << 24;
}

// The fields "L" and "ab" take 5 and 6 bytes with their lengths, so the frame announces 11 and is
// 15 bytes long.
QByteArray Quadro(const QList<QByteArray>& campos) {
    QByteArray corpo;
    for (const QByteArray& c : campos) {
        PorU32(corpo, static_cast<quint32>(c.size()));
        corpo += c;
    }
    QByteArray q;
    PorU32(q, static_cast<quint32>(corpo.size()));
    return q + corpo;
}

QList<QByteArray> Campos(const QByteArray& corpo) {
    QList<QByteArray> campos;
    qsizetype pos = 0;
    while (pos + 4 <= corpo.size()) {
        const quint32 n = LerU32(corpo.constData() + pos);
        pos += 4;
        // A length that runs past the body stops the reading; the fields before it are kept, so
        // callers check how many they got.
        if (n > static_cast<quint32>(corpo.size() - pos)) break;
        campos.append(corpo.mid(pos, n));
        pos += n;
    }
    return campos;
}

}  // namespace

THostBiblioteca::THostBiblioteca() = default;

THostBiblioteca::~THostBiblioteca() { Encerrar(); }

QString THostBiblioteca::ProgramaPadrao() {
    const QString pasta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return pasta + QStringLiteral("/zunfo_host_biblioteca");
}

bool THostBiblioteca::Ativo() const { return FProcesso && FProcesso->state() == QProcess::Running; }

void THostBiblioteca::Iniciar() {
    if (Ativo()) return;
    // Drops the object of a host that has already died, with any bytes it left.
    Encerrar();
    FProcesso = std::make_unique<QProcess>();
    FProcesso->setProcessChannelMode(QProcess::SeparateChannels);
    FProcesso->setStandardErrorFile(QProcess::nullDevice());
    const QString programa = Programa.isEmpty() ? ProgramaPadrao() : Programa;
    FProcesso->start(programa, QStringList());
    if (!FProcesso->waitForStarted(10000)) {
        const QString erro = FProcesso->errorString();
        FProcesso.reset();
        throw EHostBiblioteca(TFalha::fhHostEncerrado,
                              QStringLiteral("Não foi possível iniciar o programa %1: %2").arg(programa, erro));
    }
    FRecebido.clear();
}

void THostBiblioteca::Encerrar() {
    if (!FProcesso) return;
    if (FProcesso->state() != QProcess::NotRunning) {
        // End of input is the host's chance to leave by itself; after 200 ms it is killed, so this
        // can block for a little over two seconds at worst.
        FProcesso->closeWriteChannel();
        if (!FProcesso->waitForFinished(200)) {
            FProcesso->kill();
            FProcesso->waitForFinished(2000);
        }
    }
    FProcesso.reset();
    FRecebido.clear();
}

QList<QByteArray> THostBiblioteca::Trocar(const QList<QByteArray>& pedido, int prazoMs) {
    Iniciar();
    // Leftover bytes would be taken for the start of this answer.
    FRecebido.clear();
    FProcesso->write(Quadro(pedido));

    enum { aguardando, pronto, morto, grande } estado = aguardando;
    QByteArray corpo;
    // An answer may arrive in pieces, so this runs at each arrival and changes the state only when
    // it can decide. The limit is tested as soon as the four length bytes are there, before the
    // body is waited for.
    auto examinar = [&]() {
        FRecebido += FProcesso->readAllStandardOutput();
        if (FRecebido.size() < 4) return;
        const quint32 n = LerU32(FRecebido.constData());
        if (static_cast<qint64>(n) > TamanhoMaximoResposta) {
            estado = grande;
            return;
        }
        if (FRecebido.size() - 4 >= static_cast<qsizetype>(n)) {
            corpo = FRecebido.mid(4, n);
            FRecebido.remove(0, 4 + n);
            estado = pronto;
        }
    };

    QElapsedTimer relogio;
    relogio.start();
    if (QCoreApplication::instance()) {
        // A local loop, so the screen still repaints and timers fire while the library works;
        // user input waits until the call is over.
        QEventLoop laco;
        QTimer prazo;
        prazo.setSingleShot(true);
        QObject::connect(&prazo, &QTimer::timeout, &laco, &QEventLoop::quit);
        auto c1 = QObject::connect(FProcesso.get(), &QProcess::readyReadStandardOutput, &laco, [&]() {
            examinar();
            if (estado != aguardando) laco.quit();
        });
        auto c2 = QObject::connect(FProcesso.get(), &QProcess::finished, &laco, [&]() {
            // A host may answer and exit at once, so its last output is read before it counts as
            // dead.
            examinar();
            if (estado == aguardando) estado = morto;
            laco.quit();
        });
        // Looks once before the loop starts, because a signal given earlier won't come again and
        // the loop would wait for the whole deadline.
        examinar();
        if (estado == aguardando && FProcesso->state() == QProcess::Running) {
            prazo.start(prazoMs);
            laco.exec(QEventLoop::ExcludeUserInputEvents);
        } else if (estado == aguardando) {
            estado = morto;
        }
        QObject::disconnect(c1);
        QObject::disconnect(c2);
    } else {
        while (estado == aguardando) {
            // The time left is worked out anew at each turn, so an answer arriving in pieces
            // doesn't stretch the deadline.
            const qint64 resta = prazoMs - relogio.elapsed();
            if (resta <= 0) break;
            if (!FProcesso->waitForReadyRead(static_cast<int>(resta))) {
                if (FProcesso->state() != QProcess::Running) {
                    examinar();
                    if (estado == aguardando) estado = morto;
                }
                continue;
            }
            examinar();
        }
    }

    switch (estado) {
    case pronto:
        return Campos(corpo);
    case grande:
        Encerrar();
        throw EHostBiblioteca(TFalha::fhRecusa, QStringLiteral("Resposta maior que o limite de %1 bytes")
                                                    .arg(TamanhoMaximoResposta));
    case morto:
        Encerrar();
        throw EHostBiblioteca(TFalha::fhHostEncerrado, QStringLiteral("A biblioteca encerrou durante a chamada"));
    case aguardando:
        break;
    }
    // The host is still busy with the old call, and its late answer would be taken for the answer
    // to the next request.
    Encerrar();
    // Seconds with the decimal comma the staff reads, whatever the locale.
    const QString segundos = QString::number(prazoMs / 1000.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
    throw EHostBiblioteca(TFalha::fhPrazo, QStringLiteral("A biblioteca não respondeu em %1 segundos").arg(segundos));
}

bool THostBiblioteca::Carregar(const QString& biblioteca, QString& erro, int prazoMs) {
    // Each library gets a fresh process, so nothing of the one loaded before remains.
    Encerrar();
    const QList<QByteArray> r = Trocar({QByteArrayLiteral("L"), QFile::encodeName(biblioteca)}, prazoMs);
    if (!r.isEmpty() && r[0] == "OK") return true;
    erro = r.size() > 1 ? QString::fromLocal8Bit(r[1]) : QString();
    return false;
}

bool THostBiblioteca::Procurar(const QByteArray& nome, QString& erro, int prazoMs) {
    // Without this test Trocar would start a new host that has no library in it.
    if (!Ativo()) {
        erro = QStringLiteral("nenhuma biblioteca carregada");
        return false;
    }
    const QList<QByteArray> r = Trocar({QByteArrayLiteral("P"), nome}, prazoMs);
    if (!r.isEmpty() && r[0] == "OK") return true;
    erro = r.size() > 1 ? QString::fromLocal8Bit(r[1]) : QString();
    return false;
}

QByteArray THostBiblioteca::Chamar(const QByteArray& nome, const QList<QVariant>& argumentos, int prazoMs) {
    if (!Ativo())
        throw EHostBiblioteca(TFalha::fhHostEncerrado, QStringLiteral("nenhuma biblioteca carregada"));
    // The third field holds one letter per argument, in order: an int 5 and a text "ab" send "is",
    // then "5" and "ab".
    QList<QByteArray> pedido{QByteArrayLiteral("C"), nome, QByteArray()};
    for (const QVariant& a : argumentos) {
        if (a.typeId() == QMetaType::Int) {
            pedido[2] += 'i';
            pedido.append(QByteArray::number(a.toInt()));
        } else {
            pedido[2] += 's';
            QByteArray t = a.toByteArray();
            // The export sees a C string: it ends at the first null.
            const qsizetype nulo = t.indexOf('\0');
            if (nulo >= 0) t.truncate(nulo);
            pedido.append(t);
        }
    }
    const QList<QByteArray> r = Trocar(pedido, prazoMs);
    if (!r.isEmpty() && r[0] == "OK") return r.size() > 1 ? r[1] : QByteArray();
    // This text is read as UTF-8, while Carregar and Procurar read theirs in the local encoding.
    throw EHostBiblioteca(TFalha::fhRecusa, r.size() > 1 ? QString::fromUtf8(r[1]) : QString());
}

}  // namespace zunfo

/*
 * Two maintenance actions, each behind a confirmation: opening PostgreSQL to a local network range
 * and clearing the print queue. For the first, Executa runs its checks, has ValidaFaixa normalise
 * the typed range, locates pg_hba.conf through ArquivoHba, gets the new lines from AplicaFaixa and
 * replaces the file through grava. The server's own view of the file is then read by errosHba
 * before the reload, and the former content is put back if it lists an error. Failures travel as
 * Exception to a single catch that shows them.
 */
#include "admin/uFerramentasManutencao.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uProgramasCompanheiros.h"
#include "core/uServicosMenu.h"
#include "platform/uZOReSpooler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <unistd.h>

namespace zunfo::admin {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::mrYes;
using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;

namespace {

const QString kErro = QStringLiteral("ERRO");
const QString kMensagem = QStringLiteral("MENSAGEM DO SISTEMA");

// Splits on runs of white space, so two rules that differ only in their spacing compare as equal.
QStringList palavras(const QString& linha) {
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    return linha.trimmed().split(espacos, Qt::SkipEmptyParts);
}

// Where the n-th (0-based) word of the line starts.
qsizetype posicaoPalavra(const QString& linha, int n) {
    qsizetype i = 0;
    for (int w = 0;; ++w) {
        while (i < linha.size() && linha[i].isSpace()) ++i;
        if (w == n) return i;
        while (i < linha.size() && !linha[i].isSpace()) ++i;
    }
}

// Five words are the least a host rule can have: type, database, user, address and method. The
// size test also makes p[3] and p[4] valid for the caller.
bool linhaHost(const QStringList& p) {
    static const QStringList tipos = {"host", "hostssl", "hostnossl", "hostgssenc", "hostnogssenc"};
    return p.size() >= 5 && tipos.contains(p[0]);
}

QSqlQuery executa(const QString& sql) {
    QSqlQuery q(MainDatabase());
    if (!q.exec(sql)) throw Exception(q.lastError().text());
    return q;
}

// Written beside the old one and renamed over it, with the old one's mode and owner, so the
// server can still read it.
void grava(const QString& arquivo, const QByteArray& conteudo) {
    // Mode and owner are read before the rename, while the path still names the old file.
    const QFileInfo antes(arquivo);
    const QFile::Permissions modo = antes.permissions();
    const uint dono = antes.ownerId(), grupo = antes.groupId();
    const QString temp = arquivo + QStringLiteral(".novo");
    QFile f(temp);
    // Removes the temporary file and builds the exception for the caller to throw, so no failed
    // step leaves a ".novo" behind.
    const auto falha = [&] {
        f.close();
        QFile::remove(temp);
        return Exception(QStringLiteral("Sem permissão para gravar \"%1\".").arg(arquivo));
    };
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw falha();
    // The data is forced to disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (f.write(conteudo) != conteudo.size() || !f.flush() || ::fsync(f.handle()) != 0) throw falha();
    f.setPermissions(modo);
    // An ordinary user usually may not change ownership, so that failure is tolerated; for root it
    // is an error, as the file would stay owned by root and the server might not be able to read
    // it.
    if (::fchown(f.handle(), dono, grupo) != 0 && ::geteuid() == 0) throw falha();
    f.close();
    // std::rename replaces an existing target in one step on POSIX, whereas QFile::rename refuses
    // when the target exists.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(arquivo).constData()) != 0) throw falha();
}

// pg_hba_file_rules parses the file as it is on disk, not the rules already loaded, which is why
// it can be asked before the reload.
int errosHba() {
    QSqlQuery q = executa(QStringLiteral("SELECT count(*) FROM pg_hba_file_rules WHERE error IS NOT NULL"));
    return q.next() ? q.value(0).toInt() : 0;
}

}  // namespace

std::optional<QString> TLiberaBancoRede::ValidaFaixa(const QString& faixa) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})/(\\d{1,2})$"));
    const QRegularExpressionMatch m = re.match(faixa.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    quint32 ip = 0;
    for (int i = 1; i <= 4; ++i) {
        const int o = m.captured(i).toInt();
        if (o > 255) return std::nullopt;
        ip = ip << 8 | quint32(o);
    }
    const int prefixo = m.captured(5).toInt();
    if (prefixo < 8 || prefixo > 32) return std::nullopt;
    // Prefix 32 is handled apart because shifting a 32-bit value by 32 is undefined. For 24, the
    // shift leaves 0x000000FF and the complement is 0xFFFFFF00.
    const quint32 mascara = prefixo == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> prefixo);
    const quint32 rede = ip & mascara;
    const struct {
        quint32 base;
        int prefixo;
    } privadas[] = {{0x0A000000u, 8}, {0xAC100000u, 12}, {0xC0A80000u, 16}};
    bool privada = false;
    for (const auto& p : privadas) {
        const quint32 mp = ~(0xFFFFFFFFu >> p.prefixo);
        if (prefixo >= p.prefixo && (rede & mp) == p.base) privada = true;
    }
    if (!privada) return std::nullopt;
    return QStringLiteral("%1.%2.%3.%4/%5")
        .arg(rede >> 24)
        .arg(rede >> 16 & 0xFF)
        .arg(rede >> 8 & 0xFF)
        .arg(rede & 0xFF)
        .arg(prefixo);
}

QStringList TLiberaBancoRede::AplicaFaixa(const QStringList& linhas, const QString& faixa) {
    static const QStringList fracos = {"trust", "password", "peer", "ident"};
    QList<QStringList> existentes;
    for (const QString& l : linhas) existentes.append(palavras(l));
    QStringList r;
    for (const QString& l : linhas) {
        r.append(l);
        if (l.trimmed().startsWith(QLatin1Char('#'))) continue;
        const QStringList p = palavras(l);
        if (!linhaHost(p) || p[3] != QLatin1String("127.0.0.1/32")) continue;
        QString nova = l;
        nova.replace(nova.indexOf(QLatin1String("127.0.0.1/32")), 12, faixa);
        QStringList np = palavras(nova);
        // Methods acceptable for loopback are not carried over to the network; others, such as md5
        // or reject, are copied as they stand.
        if (fracos.contains(np[4])) {
            nova.replace(posicaoPalavra(nova, 4), np[4].size(), QStringLiteral("scram-sha-256"));
            np = palavras(nova);
        }
        // Compared by words with the whole file and the copies already added, so running again
        // with the same range changes nothing.
        if (!existentes.contains(np)) {
            r.append(nova);
            existentes.append(np);
        }
    }
    return r;
}

// The server's own answer comes first. If the query fails or is empty, the path is derived from
// pg_dump: /opt/pgsql/bin/pg_dump gives /opt/pgsql/data/pg_hba.conf.
QString TLiberaBancoRede::ArquivoHba(const QString& pgDump) {
    try {
        QSqlQuery q(MainDatabase());
        if (q.exec(QStringLiteral("SHOW hba_file")) && q.next() && !q.value(0).toString().isEmpty()) return q.value(0).toString();
    } catch (...) {
    }
    QString pasta = QFileInfo(pgDump).path();
    const qsizetype i = pasta.lastIndexOf(QLatin1String("/bin"));
    if (i >= 0) pasta.replace(i, 4, QStringLiteral("/data"));
    return QDir(pasta).filePath(QStringLiteral("pg_hba.conf"));
}

bool TLiberaBancoRede::Executa(const QString& pgDumpTela, const TPedeFaixa& pedeFaixa) {
    const QString pgDump =
        pgDumpTela.trimmed().isEmpty() ? TServicosMenu::LerString(QStringLiteral("EDCAMINHOPGDUMP"), QString()) : pgDumpTela.trimmed();
    if (!TProgramasCompanheiros::IsComputadorServidor()) {
        TDialog::Danger(kErro, QStringLiteral("Esse computador não é o SERVIDOR !"));
        return false;
    }
    if (pgDump.isEmpty()) {
        TDialog::Danger(kErro, QStringLiteral("Informe o caminho do aplicativo de Backup \"pg_dump.exe\" !"));
        return false;
    }
    if (!QFileInfo(pgDump).isFile()) {
        TDialog::Danger(kErro, QStringLiteral("Caminho de instalação do PostgreSQL não encontrado !"));
        return false;
    }
    if (TDialog::Show(TTipoMensagem::tmQuestionDanger, QStringLiteral("CONFIRMAÇÃO"),
                      QStringLiteral("Deseja liberar o acesso ao Banco de Dados em Rede ?")) != mrYes)
        return false;
    // A missing callback counts as a cancelled input and ends without a dialog.
    const std::optional<QString> digitada = pedeFaixa ? pedeFaixa() : std::nullopt;
    if (!digitada) return false;
    const std::optional<QString> faixa = ValidaFaixa(*digitada);
    if (!faixa) {
        TDialog::Danger(kErro, QStringLiteral("Faixa de endereços inválida: \"%1\".\r\nInforme a rede local em notação CIDR "
                                              "(10.x.x.x, 172.16 a 172.31 ou 192.168.x.x), por exemplo 192.168.0.0/24.")
                                   .arg(digitada->trimmed()));
        return false;
    }
    try {
        const QString arquivo = ArquivoHba(pgDump);
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Arquivo \"%1\" não encontrado.").arg(arquivo));
        const QByteArray antes = f.readAll();
        f.close();
        QStringList linhas = QString::fromUtf8(antes).split(QLatin1Char('\n'));
        // A trailing line break yields an empty last element; it is removed for the edit and put
        // back when joining, so the file's ending is kept.
        const bool finalComQuebra = !linhas.isEmpty() && linhas.last().isEmpty();
        if (finalComQuebra) linhas.removeLast();
        const QStringList novas = AplicaFaixa(linhas, *faixa);
        if (novas != linhas) grava(arquivo, (novas.join(QLatin1Char('\n')) + (finalComQuebra ? "\n" : "")).toUtf8());
        if (errosHba() > 0) {
            // The original bytes are written back, not the split text, so the restored file is
            // identical to the one read.
            grava(arquivo, antes);
            executa(QStringLiteral("SELECT pg_reload_conf()"));
            throw Exception(QStringLiteral("O servidor recusou o arquivo \"%1\"; a versão anterior foi restaurada.").arg(arquivo));
        }
        executa(QStringLiteral("SELECT pg_reload_conf()"));
    } catch (const Exception& e) {
        TDialog::Danger(kErro, e.message());
        return false;
    }
    TDialog::Show(TTipoMensagem::tmSuccess, kMensagem, QStringLiteral("Banco de Dados liberado em rede com sucesso !"));
    return true;
}

// False covers both a declined question and a failure; only the failure shows a dialog.
bool TLimpaSpooler::Executa() {
    if (TDialog::Show(TTipoMensagem::tmQuestionDanger, QStringLiteral("CONFIRMAÇÃO"),
                      QStringLiteral("Deseja limpar o Spooler de Impressão ?")) != mrYes)
        return false;
    try {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Limpando Fila de Impressão ..."), [] { Spooler::CancelarTrabalhos(); });
    } catch (const Exception& e) {
        TDialog::Danger(kErro, e.message());
        return false;
    }
    TDialog::Show(TTipoMensagem::tmSuccess, kMensagem, QStringLiteral("Limpeza realizada com sucesso"));
    return true;
}

}  // namespace zunfo::admin

#include "admin/uConsoleTecnico.h"

#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDmConexao.h"
#include "core/uDownload.h"
#include "core/uFuncoesDB.h"
#include "core/uHttpRequest.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uPostagemSessao.h"
#include "core/uScriptSQL.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace zunfo::admin {

namespace {

const QString kGeral = QStringLiteral("GERAL");

// The error text of a step, as the console shows it.
template <class F>
auto passo(const char* prefixo, F&& f) {
    try {
        return f();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(QString::fromUtf8(prefixo) + e.message());
    }
}

}  // namespace

QString TConsoleTecnico::UrlScript() {
    return UrlBase() + QStringLiteral("download.php?file=") + QString::fromLatin1(NomeScript);
}

QString TConsoleTecnico::ArquivoScript() { return Paths::InProgramFolder(QString::fromLatin1(NomeScript)); }

QStringList TConsoleTecnico::BaixaScript() {
    return passo("Erro ao baixar script: \r\n", [] {
        const QString arquivo = ArquivoScript();
        QFile::remove(arquivo);
        THttpRequest pedido;
        TdmDownload download;
        if (!download.doFazerDownload(UrlScript(), arquivo, pedido))
            throw Exception(QStringLiteral("O servidor não entregou o arquivo \"%1\".").arg(QString::fromLatin1(NomeScript)));
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            throw Exception(QStringLiteral("Não foi possível abrir \"%1\".").arg(arquivo));
        QStringList linhas;
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd()) linhas << in.readLine();
        return linhas;
    });
}

QString TConsoleTecnico::VersaoDoMarcador(const QString& linha) {
    QString v = linha.toLower();
    for (const char* marca : {"-- versão", "-- versao", "--versao", "--versão"}) v.remove(QString::fromUtf8(marca));
    v.remove(QLatin1Char(' '));
    return v;
}

std::vector<TSQLAtualizacao> TConsoleTecnico::LerScript(const QStringList& linhas) {
    return passo("Erro ao ler script: \r\n", [&] {
        std::vector<TSQLAtualizacao> blocos;
        TSQLAtualizacao atual;
        bool aberto = false;
        QStringList texto;
        const auto fecha = [&] {
            if (!aberto) return;
            atual.ScriptSQL = texto.join(QLatin1Char('\n'));
            if (!atual.Versao.isEmpty()) blocos.push_back(atual);
        };
        for (int i = 0; i < linhas.size(); ++i) {
            const QString& l = linhas.at(i);
            if (l.contains(QStringLiteral("--"))) {
                fecha();
                atual = TSQLAtualizacao{VersaoDoMarcador(l), QString()};
                texto.clear();
                aberto = true;
            } else if (!aberto) {
                if (l.trimmed().isEmpty()) continue;
                throw Exception(QStringLiteral("A linha %1 vem antes da primeira marcação de versão.").arg(i + 1));
            } else {
                texto << l;
            }
        }
        fecha();
        return blocos;
    });
}

QStringList TConsoleTecnico::ItensLista(const std::vector<TSQLAtualizacao>& blocos) {
    QStringList r;
    for (const TSQLAtualizacao& b : blocos)
        if (!b.Versao.isEmpty()) r << QStringLiteral("VERSÃO: ") + b.Versao;
    return r;
}

void TConsoleTecnico::ExecutaScript(const QString& script, const TErroInstrucao& aErro) {
    TScriptSQL& s = dmConexao().UniScript();
    // The runner is the connection's, shared: its handler and text are put back afterwards.
    struct Restaura {
        TScriptSQL& s;
        TScriptSQL::TOnError handler;
        QStringList sql;
        ~Restaura() {
            s.OnError = std::move(handler);
            s.SQL() = std::move(sql);
        }
    } restaura{s, s.OnError, s.SQL()};
    s.OnError = [&aErro](const QString& mensagem, const QString& sql, TErrorAction& acao) {
        if (aErro) aErro(mensagem, sql);
        acao = TErrorAction::eaContinue;
    };
    s.SQL() = QStringList{script};
    s.Execute();
}

QString TConsoleTecnico::TextoErroInstrucao(const QString& mensagem, const QString& instrucao) {
    return QStringLiteral("Mensagem: ") + mensagem + QStringLiteral("\r\n\r\nInstrução: ") + instrucao;
}

QString TConsoleTecnico::FormataJson(const QString& texto) {
    if (texto.trimmed().isEmpty()) return QString::fromUtf8(SemJson);
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        throw Exception(QStringLiteral("O texto não é um JSON válido (%1, posição %2).").arg(erro.errorString()).arg(erro.offset));
    return QString::fromUtf8(d.toJson(QJsonDocument::Indented)).trimmed();
}

TConfigTraceSQL TConsoleTecnico::LeTrace() {
    TConfigTraceSQL c;
    c.habilitado = TConfigIni::ToConfigInteger(QStringLiteral("empresas"), QStringLiteral("log_sql"), 0) == 1;
    c.segundos = TConfigIni::ToConfigInteger(QStringLiteral("empresas"), QStringLiteral("log_segundos"), 120);
    c.linhas = TConfigIni::ToConfigInteger(QStringLiteral("empresas"), QStringLiteral("log_buffer_linhas"), 500);
    return c;
}

void TConsoleTecnico::GravaTrace(const TConfigTraceSQL& c) {
    if (c.segundos < 1 || c.linhas < 1)
        throw Exception(QStringLiteral("O intervalo em segundos e o limite de linhas devem ser maiores que \"0\" !"));
    if (IsDmConexaoCriado()) {
        TSqlTrace& t = dmConexao().Trace();
        t.Configura(c.habilitado ? 1 : 0, c.segundos, c.linhas, TConfigIni::LeInteger(kGeral, QStringLiteral("LOG_TIMER_ESCPOS"), 0));
        if (c.habilitado) {
            if (!t.IsAtivo()) t.Ativa();
        } else {
            t.Desativa();
        }
    }
    TConfigIni::GravaInteger(kGeral, QStringLiteral("GRAVA_LOG_SQL"), c.habilitado ? 1 : 0);
    // The trace is the installation's: every company's row carries the same setting.
    ExecutaSQLParametros(QStringLiteral("UPDATE empresas SET log_sql = :log_sql, log_segundos = :log_segundos, "
                                        "log_buffer_linhas = :log_buffer_linhas"),
                         QVariantList{c.habilitado ? 1 : 0, c.segundos, c.linhas});
}

QString TConsoleTecnico::ResetaContadorVendas(int numero) {
    if (numero < 1) throw Exception(QStringLiteral("Número da venda deve ser maior que \"0\" !"));
    TTransacao tr;
    // The same lock the new sale numbers take: no sale can get a number in between.
    BloqueiaProximoCodigo(QStringLiteral("venda"));
    // Sale numbers are the logged company's own: its highest, its placeholder sale.
    const int empresa = EmpresaLogada();
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("SELECT MAX(ven_001) FROM venda WHERE emp_001 = ?"));
    q.addBindValue(empresa);
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    if (q.next() && !q.value(0).isNull() && q.value(0).toLongLong() >= numero)
        throw Exception(QStringLiteral("Não é possível alterar pois já existem vendas com código menor !"));
    ExecutaSQLParametros(QStringLiteral("INSERT INTO venda(ven_001, emp_001, sit_001, ven_009, ven_027, ven_004) "
                                        "VALUES (:venda, :emp, 2, 0, :obs, :data)"),
                         QVariantList{numero, empresa, QStringLiteral("AJUSTE NUMERAÇÃO DE VENDA"), Clock::Now()});
    tr.Commit();
    return QStringLiteral("Número da próxima venda será %1 !").arg(numero + 1);
}

}  // namespace zunfo::admin

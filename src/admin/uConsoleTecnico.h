#pragma once
// What the technician console does without its window: the update script split by version,
// a script run whose failing statements are reported and skipped, the JSON view, the SQL trace
// settings of the establishment and the sale counter moved forward.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zunfo::admin {

// One version's block of the update script.
struct TSQLAtualizacao {
    QString Versao;
    QString ScriptSQL;
};

// The SQL trace of the establishment: the company row's log_sql, log_segundos and
// log_buffer_linhas.
struct TConfigTraceSQL {
    bool habilitado = false;
    int segundos = 120;
    int linhas = 500;
};

class TConsoleTecnico {
public:
    TConsoleTecnico() = delete;

    static constexpr const char* NomeScript = "ScriptAtualizacaoVersoes.sql";
    static constexpr const char* SemJson = "NÃO POSSUI JSON GRAVADO !";

    // URL_BASE + "download.php?file=ScriptAtualizacaoVersoes.sql".
    static QString UrlScript();
    // The script's file in the program folder.
    static QString ArquivoScript();
    // Downloads the script over the old file and returns its lines; raises "Erro ao baixar
    // script: \r\n" + the reason.
    static QStringList BaixaScript();

    // A "--" line opens the next version's block (its text lower-cased without the
    // "-- versão" mark and without spaces); other lines belong to the open block. Statement
    // lines before the first mark raise "Erro ao ler script: \r\n...". Blocks without a
    // version are left out.
    static std::vector<TSQLAtualizacao> LerScript(const QStringList& linhas);
    static QString VersaoDoMarcador(const QString& linha);
    // "VERSÃO: " + version, in file order.
    static QStringList ItensLista(const std::vector<TSQLAtualizacao>& blocos);

    // Runs a script on the main connection, statement by statement. Each failing statement is
    // handed to aErro (message and statement) and the run goes on with the next one. The
    // connection's own handler is back in place afterwards, whatever happened.
    using TErroInstrucao = std::function<void(const QString& mensagem, const QString& instrucao)>;
    static void ExecutaScript(const QString& script, const TErroInstrucao& aErro);
    // The notice text of a failing statement.
    static QString TextoErroInstrucao(const QString& mensagem, const QString& instrucao);

    // The indented JSON, SemJson for an empty text; a text that is not JSON raises with the
    // parser's reason and where it stopped.
    static QString FormataJson(const QString& texto);

    static TConfigTraceSQL LeTrace();
    // Applies the settings to this station's trace at once, writes GERAL/GRAVA_LOG_SQL and the
    // company row (the other stations read it when they start).
    static void GravaTrace(const TConfigTraceSQL& c);

    // Writes the cancelled placeholder sale `numero` ("AJUSTE NUMERAÇÃO DE VENDA"), so new
    // sales continue after it; returns the success text. Raises when the number is below 1 or
    // a sale numbered `numero` or above exists.
    static QString ResetaContadorVendas(int numero);
};

}  // namespace zunfo::admin

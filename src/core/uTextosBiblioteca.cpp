/*
 * Turns the English messages of the database server, Qt, libcurl, nlohmann-json, libzip and the
 * system into Portuguese before a user sees them. TextoParaUsuario is the full path: it calls
 * TraduzTextoBiblioteca and, when the wording changed, has GravaTextoOriginal log the text as it
 * came. The translation passes the text through SubstituiRecusaBanco and then through an ordered
 * table of patterns, each working on the result of the one before. Parts that no pattern matches
 * stay as they are, so a message may come out partly in English.
 */
#include "core/uTextosBiblioteca.h"

#include "core/Helper.Log.h"
#include "core/uClock.h"
#include "core/uErroBanco.h"

#include <QRegularExpression>

#include <vector>

namespace zunfo {
namespace {

// One phrase to find and its Portuguese wording. The two belong together by group number: a
// pattern that gains, loses or reorders a group needs the numbers in its text changed as well.
struct TTraducao {
    // Matches anywhere in a message and minds upper and lower case: "Permission denied" from the
    // system and "permission denied for table " from the server are separate entries with separate
    // wordings. A very short phrase added here would also hit inside unrelated messages.
    QRegularExpression padrao;
    // The text may use the groups in its own sentence order. For example, connection to server at
    // "srv", port 5432 failed: becomes a conexão com o servidor "srv", porta 5432, falhou: with
    // the name from group 1 and the port from group 2.
    QString texto;  // \1, \2 ... take the pattern's groups
};

// Applied in this order, so the phrases that hold shorter ones come first.
const std::vector<TTraducao>& traducoes() {
    // Built on the first call and only read afterwards, so the patterns are not created anew for
    // each message. The order matters across the sections too: libcurl's "Connection timed out
    // after (\d+) milliseconds" has to run before the system's "Connection timed out", and "No
    // such file or directory" before libzip's "No such file". The other way round, the short entry
    // would take the start of the phrase and leave " after 300 milliseconds" or " or directory" in
    // English.
    static const std::vector<TTraducao> tabela = [] {
        // The left side is a regular expression even when written as a plain string, so brackets,
        // question marks and other special characters must be escaped to be taken literally. The ~
        // in the raw strings is needed because many patterns contain a closing parenthesis
        // followed by a quote, which would end an ordinary raw string. Blanks at the end of a
        // phrase count: "ERROR:" is matched with its two blanks and written back with one. LINE
        // uses (?m) because it starts a line inside the message, not the message itself.
        const char* const pares[][2] = {
            // libpq and the PostgreSQL server
            {R"~(connection to server at "([^"]*)" \(([^)]*)\), port (\d+) failed: )~",
             R"~(a conexão com o servidor "\1" (\2), porta \3, falhou: )~"},
            {R"~(connection to server at "([^"]*)", port (\d+) failed: )~", R"~(a conexão com o servidor "\1", porta \2, falhou: )~"},
            {R"~(connection to server on socket "([^"]*)" failed: )~", R"~(a conexão com o servidor pelo soquete "\1" falhou: )~"},
            {R"~(Is the server running on that host and accepting TCP/IP connections\?)~",
             "O servidor está ligado e aceitando conexões TCP/IP?"},
            {R"~(Is the server running locally and accepting connections on that socket\?)~",
             "O servidor está ligado neste computador e aceitando conexões por esse soquete?"},
            {R"~(could not translate host name "([^"]*)" to address: )~", R"~(não foi possível encontrar o endereço do servidor "\1": )~"},
            {"Name or service not known", "nome ou serviço desconhecido"},
            {"Temporary failure in name resolution", "falha temporária na resolução de nomes"},
            {"timeout expired", "tempo de espera esgotado"},
            {"server closed the connection unexpectedly", "o servidor encerrou a conexão inesperadamente"},
            {R"~(This probably means the server terminated abnormally\s+before or while processing the request\.)~",
             "Provavelmente o servidor terminou de forma anormal antes ou durante o atendimento do pedido."},
            {"no connection to the server", "sem conexão com o servidor"},
            {"could not receive data from server: ", "não foi possível receber dados do servidor: "},
            {"could not send data to server: ", "não foi possível enviar dados ao servidor: "},
            {R"~(password authentication failed for user "([^"]*)")~", R"~(a senha não confere para o usuário "\1")~"},
            {R"~(database "([^"]*)" does not exist)~", R"~(o banco de dados "\1" não existe)~"},
            {R"~(role "([^"]*)" does not exist)~", R"~(o usuário "\1" não existe no servidor)~"},
            {"the database system is starting up", "o banco de dados está iniciando"},
            {"the database system is shutting down", "o banco de dados está sendo desligado"},
            {"the database system is in recovery mode", "o banco de dados está em recuperação"},
            {"the database system is not yet accepting connections", "o banco de dados ainda não aceita conexões"},
            {"sorry, too many clients already", "há conexões demais com o servidor"},
            {R"~(no pg_hba.conf entry for host "([^"]*)", user "([^"]*)", database "([^"]*)")~",
             R"~(o servidor não aceita conexões do computador "\1" com o usuário "\2" no banco de dados "\3" (pg_hba.conf))~"},
            {"terminating connection due to administrator command", "conexão encerrada por comando do administrador"},
            {R"~(relation "([^"]*)" does not exist)~", R"~(a tabela "\1" não existe)~"},
            {R"~(column "([^"]*)" does not exist)~", R"~(a coluna "\1" não existe)~"},
            {"permission denied for table ", "permissão negada para a tabela "},
            {"deadlock detected", "impasse entre transações detectado"},
            {"canceling statement due to statement timeout", "instrução cancelada por exceder o tempo limite"},
            {"canceling statement due to lock timeout", "instrução cancelada por exceder a espera de um bloqueio"},
            {"could not serialize access due to concurrent update",
             "não foi possível serializar o acesso por causa de uma alteração simultânea"},
            {"current transaction is aborted, commands ignored until end of transaction block",
             "a transação atual foi interrompida; os comandos são ignorados até o fim da transação"},
            {"syntax error at or near ", "erro de sintaxe em ou perto de "},
            // the server's severity words, which it follows with two blanks
            {R"~(\bERROR:  )~", "ERRO: "},
            {R"~(\bFATAL:  )~", "FATAL: "},
            {R"~(\bDETAIL:  )~", "DETALHE: "},
            {R"~(\bHINT:  )~", "DICA: "},
            {R"~(\bCONTEXT:  )~", "CONTEXTO: "},
            {R"~((?m)^LINE (\d+): )~", R"~(LINHA \1: )~"},
            // Qt's database layer
            {"Driver not loaded", "driver do banco de dados não carregado"},
            {"Unable to connect", "não foi possível conectar"},
            // what the driver adds after the server's message ("QPSQL: " + its phrase)
            {R"~(\bQPSQL: Unable to create query)~", "(a instrução não pôde ser executada)"},
            {R"~(\bQPSQL: Unable to prepare statement)~", "(a instrução não pôde ser preparada)"},
            {R"~(\bQPSQL: Unable to send query)~", "(a instrução não pôde ser enviada ao servidor)"},
            {R"~(\bQPSQL: Unable to get result)~", "(o resultado da instrução não pôde ser lido)"},
            {R"~(\bQPSQL: Could not begin transaction)~", "(a transação não pôde ser iniciada)"},
            {R"~(\bQPSQL: Could not commit transaction)~", "(a transação não pôde ser confirmada)"},
            {R"~(\bQPSQL: Could not rollback transaction)~", "(a transação não pôde ser desfeita)"},
            {"Parameter count mismatch", "o número de parâmetros não confere com a instrução"},
            // libcurl
            {"Couldn't resolve host name", "Não foi possível encontrar o endereço do servidor"},
            {"Couldn't resolve proxy name", "Não foi possível encontrar o endereço do proxy"},
            {R"~(Could not resolve host: (\S+))~", R"~(endereço não encontrado: \1)~"},
            {"Couldn't connect to server", "Não foi possível conectar ao servidor"},
            {R"~(Failed to connect to (\S+) port (\d+) after (\d+) ms)~", R"~(falha ao conectar a \1 na porta \2 após \3 ms)~"},
            {R"~(Failed to connect to (\S+) port (\d+))~", R"~(falha ao conectar a \1 na porta \2)~"},
            {"Timeout was reached", "Tempo de espera esgotado"},
            {R"~(Read timed out after (\d+) milliseconds)~", R"~(nenhuma resposta em \1 milissegundos)~"},
            {R"~(Operation timed out after (\d+) milliseconds with (\d+) out of (\d+) bytes received)~",
             R"~(a resposta não chegou inteira em \1 milissegundos (\2 de \3 bytes recebidos))~"},
            {R"~(Operation timed out after (\d+) milliseconds with (\d+) bytes received)~",
             R"~(a resposta não chegou inteira em \1 milissegundos (\2 bytes recebidos))~"},
            {R"~(Connection timed out after (\d+) milliseconds)~", R"~(tempo de conexão esgotado após \1 milissegundos)~"},
            {"SSL peer certificate or SSH remote key was not OK", "O certificado do servidor não foi aceito"},
            {"SSL connect error", "Erro na conexão segura (SSL)"},
            {"SSL certificate problem: ", "problema no certificado do servidor: "},
            {"unable to get local issuer certificate", "a autoridade certificadora não é conhecida"},
            {"self[- ]signed certificate in certificate chain", "certificado autoassinado na cadeia de certificados"},
            {"self[- ]signed certificate", "certificado autoassinado"},
            {"certificate has expired", "o certificado está vencido"},
            {"Problem with the local SSL certificate", "Problema com o certificado digital local"},
            {"Failure when receiving data from the peer", "Falha ao receber dados do servidor"},
            {"Failed sending data to the peer", "Falha ao enviar dados ao servidor"},
            {R"~(Server returned nothing \(no headers, no data\))~", "O servidor não respondeu"},
            {"Recv failure: ", "falha ao receber: "},
            {"Send failure: ", "falha ao enviar: "},
            {"URL using bad/illegal format or missing URL", "Endereço (URL) inválido ou ausente"},
            {"Unsupported protocol", "Protocolo não suportado"},
            {"Operation was aborted by an application callback", "Operação interrompida pelo programa"},
            // the system's and Qt's file, socket and XML texts
            {"Connection refused", "conexão recusada"},
            {"Connection reset by peer", "conexão interrompida pelo outro lado"},
            {"Connection timed out", "tempo de conexão esgotado"},
            {"No route to host", "sem rota até o servidor"},
            {"Network is unreachable", "rede inacessível"},
            {"Broken pipe", "conexão interrompida"},
            {"Host not found", "servidor não encontrado"},
            {"The remote host closed the connection", "o outro lado fechou a conexão"},
            {"Socket operation timed out", "tempo de espera da conexão esgotado"},
            {"No such file or directory", "arquivo ou pasta inexistente"},
            {"Permission denied", "permissão negada"},
            {"No space left on device", "não há espaço livre no disco"},
            {R"~(Premature end of document\.?)~", "o arquivo termina antes do fim do documento"},
            {R"~(Opening and ending tag mismatch\.?)~", "as marcas de abertura e de fechamento não correspondem"},
            {R"~(Extra content at end of document\.?)~", "há conteúdo depois do fim do documento"},
            {R"~(Invalid XML character\.?)~", "caractere inválido no XML"},
            {R"~(Start tag expected\.?)~", "esperava-se uma marca de abertura"},
            {R"~(Expected '([^']*)', but got '([^']*)'\.?)~", R"~(esperava-se "\1" e veio "\2")~"},
            {R"~(Unexpected '([^']*)'\.?)~", R"~("\1" inesperado)~"},
            {R"~(Document is empty\.?)~", "o documento está vazio"},
            // nlohmann-json
            {R"~(\[json\.exception\.[a-z_]+\.\d+\] )~", ""},
            {R"~(parse error at line (\d+), column (\d+): )~", R"~(erro de leitura do JSON na linha \1, coluna \2: )~"},
            {R"~(parse error at line (\d+), column (\d+))~", R"~(erro de leitura do JSON na linha \1, coluna \2)~"},
            {"syntax error while parsing value - ", "erro de sintaxe ao ler o valor - "},
            {"syntax error while parsing object key - ", "erro de sintaxe ao ler o nome de um campo - "},
            {"syntax error while parsing object - ", "erro de sintaxe ao ler um objeto - "},
            {"syntax error while parsing array - ", "erro de sintaxe ao ler uma lista - "},
            {"unexpected end of input; expected ", "o texto terminou antes do esperado; esperava-se "},
            {"unexpected end of input", "o texto terminou antes do esperado"},
            {"invalid literal", "valor inválido"},
            {"invalid string: ", "texto inválido: "},
            {"last read: ", "último trecho lido: "},
            {R"~(type must be (\w+), but is (\w+))~", R"~(o tipo deveria ser \1, mas é \2)~"},
            {R"~(key '([^']*)' not found)~", R"~(o campo '\1' não foi encontrado)~"},
            {R"~(cannot use operator\[\] with a string argument with (\w+))~", R"~(um valor do tipo \1 não tem campos)~"},
            // Qt's processes
            {"Process failed to start", "O programa não pôde ser iniciado"},
            {"Process crashed", "O programa terminou de forma anormal"},
            {"Process operation timed out", "O programa não respondeu no prazo"},
            // libzip
            {"Not a zip archive", "não é um arquivo ZIP"},
            {"Zip archive inconsistent", "o arquivo ZIP está corrompido"},
            {"No such file", "arquivo inexistente"},
            {"Read error", "erro de leitura"},
            {"Write error", "erro de gravação"},
            {"Unknown error", "erro desconhecido"},
            // the silent abort's own text, when a message quotes it
            {"Operation aborted", "Operação cancelada"},
        };
        std::vector<TTraducao> t;
        // Both sides are read as UTF-8 because the Portuguese texts have accents; reading them as
        // Latin-1 would garble words such as "conexão". A pattern with a syntax error is not
        // refused here: QString::replace would only warn and leave the text alone, so a new entry
        // should be tried against a real message.
        for (const auto& p : pares) t.push_back({QRegularExpression(QString::fromUtf8(p[0])), QString::fromUtf8(p[1])});
        return t;
    }();
    return tabela;
}

}  // namespace

// Only translates and returns, with no log entry of its own; for a text about to be shown,
// TextoParaUsuario also keeps the original.
QString TraduzTextoBiblioteca(const QString& texto) {
    // Goes first so that it receives the message in its original wording. After the loop it would
    // be given text that is already partly Portuguese.
    QString r = SubstituiRecusaBanco(texto);
    for (const TTraducao& t : traducoes()) r.replace(t.padrao, t.texto);
    return r;
}

// Keeps the wording the library produced, which is the one its documentation and the server's own
// log use and which cannot be recovered from the translation. The date in the name comes from
// Clock::Now(), so the entries of one day share a file.
void GravaTextoOriginal(const QString& texto) {
    Helper::Log::THelperLog::doGravaLog(
        QStringLiteral("mensagens_") + Clock::Now().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt"),
        QStringLiteral("mensagens"), QStringLiteral("Texto original da mensagem: ") + texto, true);
}

// Has a side effect besides its result: a call that changes the text also writes a log entry. Call
// it once for each message shown and reuse the result, or the same original is logged again.
QString TextoParaUsuario(const QString& texto) {
    const QString r = TraduzTextoBiblioteca(texto);
    // The comparison tells library texts from the program's own: a Portuguese message that no
    // entry matches comes back equal and is not logged. One translated phrase is enough to log the
    // message, and the log gets it whole, including the parts that were not translated.
    if (r != texto) GravaTextoOriginal(texto);
    return r;
}

}  // namespace zunfo

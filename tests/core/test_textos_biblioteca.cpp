// Library texts in Portuguese where the program shows them: the phrases of libpq and the
// server, libcurl, Qt's sockets, files and XML reader and the silent abort, inside the
// program's own messages, and the original kept in the log.
#include "core/Dialog.Sistema.h"
#include "core/uTextosBiblioteca.h"
#include "core/ufrmAvisoSistema.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zunfo;

// Runs a table of message texts through TraduzTextoBiblioteca and compares the whole result, so
// the program's own words around a library phrase must come out untouched: "Motivo: Operation
// aborted" keeps "Motivo: " and changes just the tail. One text may hold several phrases, as in
// the connection errors, where the wording around the address, the port and the reason is
// translated while the quoted host and the numbers stay.
TEST(TextosBiblioteca, WhatALibrarySaysIsPutIntoPortugueseInsideTheMessage) {
    // Both texts are UTF-8 literals. In the rows with a server error, two blanks follow the
    // severity word; in the program's own "ERROR: TfrmCaixa" there is one, and that text must pass
    // unchanged. Two kinds of server error lose their label altogether: a duplicate key becomes a
    // sentence built from the column and value in the DETAIL line, here ven_001 and 7, and a value
    // that is too long becomes a sentence with its limit, 15.
    struct Caso {
        const char* original;
        const char* traduzido;
    } casos[] = {
        {"Motivo: Operation aborted", "Motivo: Operação cancelada"},
        {"connection to server at \"127.0.0.1\", port 5999 failed: Connection refused\n\tIs the server running on that host "
         "and accepting TCP/IP connections?",
         "a conexão com o servidor \"127.0.0.1\", porta 5999, falhou: conexão recusada\n\tO servidor está ligado e aceitando "
         "conexões TCP/IP?"},
        {"connection to server at \"caixa\" (10.0.0.9), port 5432 failed: timeout expired",
         "a conexão com o servidor \"caixa\" (10.0.0.9), porta 5432, falhou: tempo de espera esgotado"},
        {"could not translate host name \"servidor\" to address: Name or service not known",
         "não foi possível encontrar o endereço do servidor \"servidor\": nome ou serviço desconhecido"},
        {"FATAL:  password authentication failed for user \"postgres\"",
         "FATAL: a senha não confere para o usuário \"postgres\""},
        {"FATAL:  database \"ZUNFO\" does not exist", "FATAL: o banco de dados \"ZUNFO\" não existe"},
        {"[INSTRUÇÃO SQL] - ERROR:  duplicate key value violates unique constraint \"pk_venda\"\nDETAIL:  Key (ven_001)=(7) "
         "already exists.",
         "[INSTRUÇÃO SQL] - Já existe um registro com o mesmo valor em \"ven_001\" (7)."},
        {"ERROR:  relation \"vendas\" does not exist", "ERRO: a tabela \"vendas\" não existe"},
        // what Qt's driver appends to the server's message
        {"[INSTRUÇÃO SQL] - ERROR:  syntax error at or near \"FROM\"\nLINE 1: SELECT FROM\n(42601) QPSQL: Unable to create query",
         "[INSTRUÇÃO SQL] - ERRO: erro de sintaxe em ou perto de \"FROM\"\nLINHA 1: SELECT FROM\n(42601) (a instrução não pôde ser "
         "executada)"},
        {"ERROR:  deadlock detected\n(40P01) QPSQL: Could not commit transaction",
         "ERRO: impasse entre transações detectado\n(40P01) (a transação não pôde ser confirmada)"},
        {"QPSQL: Unable to prepare statement", "(a instrução não pôde ser preparada)"},
        {"Parameter count mismatch", "o número de parâmetros não confere com a instrução"},
        {"ERROR:  value too long for type character varying(15)",
         "Um texto informado é maior do que o campo aceita (até 15 caracteres)."},
        {"Couldn't connect to server: Failed to connect to 10.0.0.5 port 443 after 3 ms: Connection refused",
         "Não foi possível conectar ao servidor: falha ao conectar a 10.0.0.5 na porta 443 após 3 ms: conexão recusada"},
        {"Timeout was reached: Read timed out after 30000 milliseconds",
         "Tempo de espera esgotado: nenhuma resposta em 30000 milissegundos"},
        {"SSL peer certificate or SSH remote key was not OK: SSL certificate problem: self-signed certificate",
         "O certificado do servidor não foi aceito: problema no certificado do servidor: certificado autoassinado"},
        {"Couldn't resolve host name: Could not resolve host: nfce.sefaz.invalid",
         "Não foi possível encontrar o endereço do servidor: endereço não encontrado: nfce.sefaz.invalid"},
        {"Arquivo de dados inválido: Premature end of document.",
         "Arquivo de dados inválido: o arquivo termina antes do fim do documento"},
        {"Não foi possível ler o arquivo \"/x/a.xml\": No such file or directory",
         "Não foi possível ler o arquivo \"/x/a.xml\": arquivo ou pasta inexistente"},
        {"Impressora TCP 10.0.0.8:9100: Connection refused", "Impressora TCP 10.0.0.8:9100: conexão recusada"},
        {"[PARSE JSON TOKEN] \r\n[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while "
         "parsing value - invalid literal; last read: 'x'",
         "[PARSE JSON TOKEN] \r\nerro de leitura do JSON na linha 1, coluna 1: erro de sintaxe ao ler o valor - valor "
         "inválido; último trecho lido: 'x'"},
        {"Resposta: [json.exception.type_error.302] type must be string, but is number",
         "Resposta: o tipo deveria ser string, mas é number"},
        {"Monitor: Process failed to start: No such file or directory",
         "Monitor: O programa não pôde ser iniciado: arquivo ou pasta inexistente"},
        {"Pacote Schemas.zip: Not a zip archive", "Pacote Schemas.zip: não é um arquivo ZIP"},
        // The program's own texts pass unchanged, quotes and accents included.
        {"Não existe Caixa Aberto, deseja abrir um Caixa ?", "Não existe Caixa Aberto, deseja abrir um Caixa ?"},
        {"Produto \"ERROR PIZZA\" sem preço", "Produto \"ERROR PIZZA\" sem preço"},
        {"ERROR: TfrmCaixa - sem caixa", "ERROR: TfrmCaixa - sem caixa"},  // the program's own word, not the server's
        {"", ""},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the original text is printed
    // because nothing else tells which row failed. The last row fixes that an empty text stays
    // empty.
    for (const Caso& c : casos)
        EXPECT_EQ(TraduzTextoBiblioteca(QString::fromUtf8(c.original)), QString::fromUtf8(c.traduzido)) << c.original;
}

// Follows three messages from the call to what the user is shown and to the log. Two carry a
// library phrase and go through different classes, TDialog and TfrmAvisoSistema, so both ways of
// showing a message are covered; the third has nothing to translate.
TEST(TextosBiblioteca, TheUserSeesPortugueseAndTheLogKeepsTheOriginal) {
    // The log read at the end lies under this folder, so it has to exist before the first message
    // is shown.
    test::TestHome home;
    // Fixes the day, which the log's file name carries: 3 February 2026 gives
    // mensagens_20260203.txt.
    test::FakeClock relogio(QDateTime(QDate(2026, 2, 3), QTime(10, 0)));
    test::ScriptedResponder respostas;
    // No answers are queued in this test, as the three messages are notices and ask nothing.
    respostas.AllowNotices();

    Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Falha ao gravar: ERROR:  deadlock detected"));
    ufrmAvisoSistema::TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("ALERTA"),
                                                           QStringLiteral("Motivo: Operation aborted"));
    // Acts as the control: it must reach the user as written and leave no line with an original
    // text in the log.
    Dialog::Sistema::TDialog::Information(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Conectado com sucesso !"));
    const auto m = respostas.Modal();
    // Stops the test here on a wrong count, because the checks below index entries 0 to 2. The
    // entries stand in the order in which the messages were shown.
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].text, QStringLiteral("Falha ao gravar: ERRO: impasse entre transações detectado"));
    // The title given by the caller stays as it was; here it happens to be the same word that the
    // translated text uses for ERROR.
    EXPECT_EQ(m[0].title, QStringLiteral("ERRO"));
    EXPECT_EQ(m[1].text, QStringLiteral("Motivo: Operação cancelada"));
    EXPECT_EQ(m[2].text, QStringLiteral("Conectado com sucesso !"));

    // One line per translated message, with the library's own words.
    const QString log = QString::fromLatin1(home.Read(QStringLiteral("Log/mensagens/mensagens_20260203.txt")));
    // Two and not three: the message that was already in Portuguese has no original to keep.
    EXPECT_EQ(log.count(QStringLiteral("Texto original da mensagem: ")), 2) << log.toStdString();
    // The two blanks after "ERROR:" prove that the log holds the server's text as it came, since
    // the translated text has one blank there.
    EXPECT_TRUE(log.contains(QStringLiteral("Falha ao gravar: ERROR:  deadlock detected")));
    EXPECT_TRUE(log.contains(QStringLiteral("Motivo: Operation aborted")));
}

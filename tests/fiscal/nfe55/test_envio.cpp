// A stored note sent to the tax-authority simulator: every outcome recorded in the row with
// the exact dialog or notice the user meets, and the status queries that settle a note the
// sending left open.
#include "NFeFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/ufrmAvisoSistema.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "support/TestPKI.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace zunfo::test {
namespace {

using S = std::string;
// Turns Qt text into UTF-8 std::string, so a failed comparison prints as readable text and narrow
// string literals can be compared directly.
S s(const QString& q) { return q.toStdString(); }

// Shared by the outcome rows that end in "Timeout" with this advice and by the dropped-connection
// test. It is compared whole, so a change in a line break or in the button name fails them
// together.
const QString kTextoTimeout = QStringLiteral(
    "POSSIVELMENTE OS SERVIDORES DA SEFAZ ESTÃO SOBRECARREGADOS\r\n\r\nAGUARDE ALGUNS MINUTOS E CONSULTE O STATUS DESSA "
    "NF-E\r\n\r\n1 - PRESSIONE A TECLA \"ESC\" PARA FECHAR ESSA MENSAGEM\r\n2 - CLIQUE NO BOTÃO \"Outros > Consultar NF-e "
    "Timeout\"");

// DialogRequest.tipo is compared as an int, so the enum values are cast once here. Rows that
// expect a Notice instead of a Dialog use 0 for the level.
constexpr int kDanger = static_cast<int>(Dialog::Sistema::TTipoMensagem::tmDanger);
constexpr int kSuccess = static_cast<int>(Dialog::Sistema::TTipoMensagem::tmSuccess);
constexpr int kWarning = static_cast<int>(Dialog::Sistema::TTipoMensagem::tmWarning);
constexpr int kInformation = static_cast<int>(Dialog::Sistema::TTipoMensagem::tmInformation);

// Adds the steps these tests repeat to the fixture: create a note with an item, open and send it,
// then read back the single dialog. The station, the simulator and the dialog record come from
// EnvioNFe and are shared by the helpers.
class Envio : public EnvioNFe {
public:
    // The note goes in first because the item needs its id. The adjustment reaches only the note,
    // so a test that wants a different item calls item() itself.
    int notaComItem(const std::function<void(QVariantMap&)>& ajuste = {}) {
        const int id = nota(ajuste);
        item(id);
        return id;
    }
    // The dialogs are cleared after opening and before sending, so unico() afterwards sees only
    // what the sending showed. Anything a test must set up on the simulator or the station has to
    // be done before this call.
    void envia(int id) {
        abre(id);
        dialogs.Clear();
        estacao->EnviarNotaNormal();
    }
    // Pads the number to nine digits: 7 gives "Número: 000000007", then a lone carriage return and
    // "Série: 001". The series is fixed text, so this fits only notes of series 1.
    QString numeroSerie(int id) {
        return QStringLiteral("Número: %1\rSérie: 001").arg(linha(id).value("numero").toInt(), 9, 10, QLatin1Char('0'));
    }
    // The one modal dialog or notice the user met.
    DialogRequest unico() {
        // The size check is not fatal. With no dialog an empty request is returned, so the
        // caller's own checks fail instead of indexing an empty list; with several, the last one
        // is returned and the failure message lists them all.
        const QList<DialogRequest> m = dialogs.Modal();
        EXPECT_EQ(m.size(), 1) << [&] {
            S t;
            for (const auto& d : m) t += s(d.title) + " | " + s(d.text) + "\n";
            return t;
        }();
        return m.isEmpty() ? DialogRequest() : m.last();
    }
    // Adds an active row telling the station how to treat an error text for NF-e. Both arguments
    // are pasted into the SQL as they are, so keep them to plain ASCII without apostrophes.
    void mapeia(const char* texto, const char* tipo) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO erro_envio_fiscal (texto_erro, nfe, nfce, tipo_tratamento, status) "
                                          "VALUES ('%1', 1, 0, '%2', 1)")
                               .arg(QLatin1String(texto), QLatin1String(tipo)));
    }
    int notasDoNumeroNoSimulador(int numero) {
        int n = 0;
        // The comparison and the && bind tighter than the ?:, so each matching note adds 1.
        // Matching is by number and not by access key, so a second note authorised under the same
        // number with another key would give 2.
        for (const TNotaSefaz& x : sefaz->Notas()) n += x.Numero == numero && x.Modelo == 55 ? 1 : 0;
        return n;
    }
};

// Runs one fresh note per table row: prepare the simulator or the configuration, send, then check
// the database row and the dialog together. A new answer code is covered by adding a row to the
// table.
TEST_F(Envio, DesfechoDeCadaResposta) {
    using K = DialogRequest::Kind;
    struct Caso {
        const char* nome;
        std::function<void(Envio&)> prepara;
        const char* situacao;  // row state afterwards
        // False means the xml column must be empty after the sending. That is expected for 108 and
        // 109, where the note goes back to editing with no document kept.
        bool xmlGravado;
        int cstat;  // 0: not written
        K tipo;
        // Compared with the dialog's tipo; the Notice rows carry 0 here.
        int nivel;
        const char* titulo;
        std::function<QString(Envio&, int id)> texto;  // the exact text, or empty to check `contem`
        const char* contem;
    };
    // The protocol is read from the row when the text is checked, not when the table is built,
    // because it exists only after the sending. That is why the texts are functions taking the
    // test and the note id.
    auto autorizada = [](Envio& t, int id) {
        return QStringLiteral("Nota Fiscal Autorizada com Sucesso !\r\n") + t.numeroSerie(id) + QStringLiteral("\rProtocolo: ") +
               t.linha(id).value("nprot").toString();
    };
    // The outer call keeps the reason and returns the function that builds the text later. Only
    // the pointer is captured, so pass string literals. An empty reason, as for 303, gives a text
    // ending in "Motivo: ".
    auto denegada = [](const char* motivo) {
        return [motivo](Envio& t, int id) { return t.numeroSerie(id) + QStringLiteral("\rMotivo: ") + QString::fromUtf8(motivo); };
    };
    // Wraps a constant text in the same function shape, for dialogs that do not depend on the
    // note.
    auto fixo = [](const QString& texto) { return [texto](Envio&, int) { return texto; }; };
    const Caso casos[] = {
        {"100", {}, "Autorizada", true, 100, K::Dialog, kSuccess, "MENSAGEM DO SISTEMA", autorizada, nullptr},
        {"150", [](Envio& t) { t.sefaz->DenegarProximas(150); }, "Autorizada", true, 150, K::Dialog, kSuccess,
         "MENSAGEM DO SISTEMA", autorizada, nullptr},
        {"110", [](Envio& t) { t.sefaz->DenegarProximas(110); }, "Denegada", true, 110, K::Dialog, kWarning, "ALERTA",
         denegada("110 - Nota fiscal denegada"), nullptr},
        {"301", [](Envio& t) { t.sefaz->DenegarProximas(301); }, "Denegada", true, 301, K::Dialog, kWarning, "ALERTA",
         denegada("301 - Irregularidade fiscal do emitente"), nullptr},
        {"302", [](Envio& t) { t.sefaz->DenegarProximas(302); }, "Denegada", true, 302, K::Dialog, kWarning, "ALERTA",
         denegada("302 - Irregularidade fiscal do destinatário"), nullptr},
        {"303", [](Envio& t) { t.sefaz->DenegarProximas(303); }, "Denegada", true, 303, K::Dialog, kWarning, "ALERTA",
         denegada(""), nullptr},
        {"outra rejeição (252)", [](Envio& t) { t.sefaz->DenegarProximas(252); }, "Em Digitação", true, 0, K::Notice, 0,
         "ALERTA !", {}, "HOUVE UM ERRO AO TENTAR AUTORIZAR A NF-E !\r\nMOTIVO: Rejeição: Ambiente informado diverge"},
        {"105 lote em processamento",
         [](Envio& t) {
             // Synchronous mode is turned off and the attempts are cut to one, so the sending
             // gives up while the simulator still answers that the batch is being processed, and
             // the note is left as "Timeout".
             t.estacao->Config[QStringLiteral("NFE/MODO_SINCRONO")] = QStringLiteral("0");
             t.estacao->Config[QStringLiteral("NFE/TENTATIVAS")] = QStringLiteral("1");
             t.sefaz->DefinirProcessamento105(5);
         },
         "Timeout", true, 0, K::Notice, 0, "[LOTE EM PROCESSAMENTO] - NF-E NA FILA DE PROCESSAMENTO DA SEFAZ",
         fixo(kTextoTimeout), nullptr},
        {"656 consumo indevido", [](Envio& t) { t.sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::Consumo656); },
         "Timeout", true, 0, K::Notice, 0, "[CONSUMO INDEVIDO] - SEFAZ RETORNOU CONSUMO INDEVIDO !",
         fixo(QStringLiteral("AGUARDE 30 MINUTOS E CONSULTE O STATUS DESSA NF-E\r\n\r\n1 - PRESSIONE A TECLA \"ESC\" PARA "
                             "FECHAR ESSA MENSAGEM\r\n2 - CLIQUE NO BOTÃO \"Outros > Consultar NF-e Duplicada\"")),
         nullptr},
        {"108 paralisado", [](Envio& t) { t.sefaz->DenegarProximas(108); }, "Em Digitação", false, 0, K::Notice, 0,
         "[SEFAZ FORA DO AR] - SERVIÇO PARALISADO !",
         fixo(QStringLiteral("SEFAZ ESTADUAL RETORNOU QUE O SERVIÇO ESTÁ PARALISADO E SEM PREVISÃO DE VOLTA.\r\n\r\nAGUARDE "
                             "ALGUMAS HORAS E TENTE ENVIAR NOVAMENTE ESSA NF-E.")),
         nullptr},
        {"109 paralisado", [](Envio& t) { t.sefaz->DenegarProximas(109); }, "Em Digitação", false, 0, K::Notice, 0,
         "[SEFAZ FORA DO AR] - SERVIÇO PARALISADO !", {}, "SEFAZ ESTADUAL RETORNOU QUE O SERVIÇO ESTÁ PARALISADO"},
        // The authority's server failed after the request reached it: it may hold the note.
        {"HTTP 500", [](Envio& t) { t.sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::Erro500); }, "Timeout",
         true, 0, K::Notice, 0, "[TIMEOUT] - NÃO HOUVE RETORNO DA SEFAZ !", fixo(kTextoTimeout), nullptr},
        {"tempo esgotado mapeado",
         [](Envio& t) {
             // The mapping row is what turns this 503 into a timeout. The HTTP 500 row above
             // reaches the same state with the mapping table empty.
             t.mapeia("erro http: 503", "TIMEOUT");
             t.sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::Erro503);
         },
         "Timeout", true, 0, K::Notice, 0, "[TIMEOUT] - NÃO HOUVE RETORNO DA SEFAZ !", fixo(kTextoTimeout), nullptr},
        {"falha genérica (certificado)",
         [](Envio& t) { t.estacao->Config[QStringLiteral("NFE/SENHA_CERTIFICADO")] = QStringLiteral("senha errada"); },
         "Em Digitação", true, 0, K::Notice, 0, "ALERTA !", {},
         "HOUVE UM ERRO AO TENTAR AUTORIZAR A NF-E !\r\nMOTIVO: "},
    };
    // Copied before the first row, because some rows change the station's settings.
    const auto config = estacao->Config;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this reset the single attempt of the 105 row, for example, would carry over into
        // the rows after it. The mappings are emptied next for the same reason, and both must come
        // before prepara, which may set them again.
        estacao->Config = config;
        TestDatabase::Exec(QStringLiteral("DELETE FROM erro_envio_fiscal"));
        const int id = notaComItem();
        // A row written with {} holds an empty std::function, which tests false; calling it would
        // throw.
        if (c.prepara) c.prepara(*this);
        envia(id);
        const QVariantMap n = linha(id);
        EXPECT_EQ(s(n.value("situacao").toString()), c.situacao);
        EXPECT_EQ(!n.value("xml").toString().isEmpty(), c.xmlGravado);
        // For 303 only the status code is checked; the comparison with the simulator's own record
        // is made for the other recorded codes.
        if (c.cstat == 303) {
            EXPECT_EQ(n.value("cstat").toInt(), 303);
        } else if (c.cstat) {
            EXPECT_EQ(n.value("cstat").toInt(), c.cstat);
            // Looked up by the key stored in the row, which also proves that the row and the
            // simulator agree on the key. The assertion is fatal because the result is
            // dereferenced next, so a failure here also ends the remaining rows.
            const auto noSimulador = sefaz->Nota(n.value("chave_acesso").toString());
            ASSERT_TRUE(noSimulador.has_value()) << s(n.value("chave_acesso").toString());
            EXPECT_EQ(s(n.value("nprot").toString()), s(noSimulador->nProt));
            // The processed document is expected only for 100 and 150. A denied note such as 110
            // must have XML in its row, but without the nfeProc wrapper.
            EXPECT_EQ(n.value("xml").toString().contains(QStringLiteral("<nfeProc")), c.cstat == 100 || c.cstat == 150);
        } else {
            // Tested with isNull because toInt() on a null value gives 0, which would hide a zero
            // written by mistake.
            EXPECT_TRUE(n.value("cstat").isNull());
            EXPECT_TRUE(n.value("nprot").isNull());
        }
        const DialogRequest d = unico();
        EXPECT_EQ(d.kind, c.tipo);
        EXPECT_EQ(d.tipo, c.nivel);
        EXPECT_EQ(s(d.title), c.titulo);
        // The text function runs here, after the sending, so it can read the protocol from the
        // row. When it is empty, contem must match the start of the text, not just any part of it;
        // the certificate row uses this to leave the reason itself open.
        if (c.texto) EXPECT_EQ(s(d.text), s(c.texto(*this, id)));
        else EXPECT_TRUE(d.text.startsWith(QString::fromUtf8(c.contem))) << s(d.text);
    }
    // The progress texts, and the window closed.
    EXPECT_TRUE(passos.contains(QStringLiteral("Ambiente de Homologação \r\nEnviando dados da NFe..."))) << s(passos.join("; "));
    // Counted over all the rows above, so this only shows that the window closed at least once;
    // the exact count per status is checked in TextosDoProgressoPorEstadoDoComponente.
    EXPECT_GE(fechamentos, 1);
}

// Makes a real duplicate: the simulator keeps the first note while the local tables are emptied,
// so the next note takes the same number with a different key.
TEST_F(Envio, DuplicidadeMapeada) {
    mapeia("duplicidade de nf-e", "DUPLICIDADE");
    const int primeira = notaComItem();
    envia(primeira);
    ASSERT_EQ(s(linha(primeira).value("situacao").toString()), "Autorizada");
    const int numero = linha(primeira).value("numero").toInt();
    // The number comes again with another key (another database restored over this one).
    TestDatabase::Exec(QStringLiteral("DELETE FROM nfe WHERE id = %1").arg(primeira));
    // The items are removed as well, so that the second note starts with nothing left over from
    // the first.
    TestDatabase::Exec(QStringLiteral("DELETE FROM nfe_item"));
    const int segunda = notaComItem();
    // This is the premise of the test. If numbering did not restart at the same value, the
    // simulator would see no duplicate and the checks below would mean nothing, so the test stops
    // here.
    ASSERT_EQ(linha(segunda).value("numero").toInt(), numero);
    envia(segunda);
    EXPECT_EQ(s(linha(segunda).value("situacao").toString()), "Duplicada");
    const DialogRequest d = unico();
    EXPECT_EQ(d.kind, DialogRequest::Kind::Notice);
    EXPECT_EQ(s(d.title), "[DUPLICIDADE] - NF-E DUPLICADA !");
    // Only the closing instructions are fixed. What comes before them is checked separately, in
    // upper case, so the letter case of the duplicate message does not matter.
    EXPECT_TRUE(d.text.endsWith(QStringLiteral(
        "\r\nSIGA OS PASSOS ABAIXO PARA ENVIAR A CONSULTA:\r\n\r\n1 - PRESSIONE A TECLA \"ESC\" PARA FECHAR ESSA "
        "MENSAGEM\r\n2 - CLIQUE NO BOTÃO \"Outros > Consultar NF-e Duplicada\"")))
        << s(d.text);
    EXPECT_TRUE(d.text.toUpper().contains(QStringLiteral("DUPLICIDADE DE NF-E"))) << s(d.text);
    // Still one: the second note was refused, not authorised beside the first.
    EXPECT_EQ(notasDoNumeroNoSimulador(numero), 1);
}

// The simulator authorises the note and then drops the connection, so the two sides disagree: the
// authority holds the note while the row says "Timeout". Only a query may settle it, and it may
// come from any station.
TEST_F(Envio, QuedaDepoisDeAutorizarViraTimeoutEAConsultaGrava) {
    const int id = notaComItem();
    sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::QuedaDepois);
    envia(id);
    QVariantMap n = linha(id);
    EXPECT_EQ(s(n.value("situacao").toString()), "Timeout");
    const QString enviado = n.value("xml").toString();
    EXPECT_TRUE(enviado.contains(QStringLiteral("<Signature"))) << "the signed document as it went out";
    DialogRequest d = unico();
    EXPECT_EQ(s(d.title), "[TIMEOUT] - NÃO HOUVE RETORNO DA SEFAZ !");
    EXPECT_EQ(s(d.text), s(kTextoTimeout));
    const int numero = n.value("numero").toInt();
    // Confirms that the fault struck after the authorisation. With 0 here the test would be about
    // a request that was lost, and the later query could not find the note.
    ASSERT_EQ(notasDoNumeroNoSimulador(numero), 1);

    // Nothing goes out again before the query, whatever station tries.
    const int pedidos = sefaz->Requisicoes().size();
    // A second station with the same settings and company but its own component, so it holds
    // nothing from the first sending and has only the database row to go by.
    EstacaoNFe outra;
    outra.Config = estacao->Config;
    outra.Empresa = estacao->Empresa;
    // The two pointers are cast to the common base because a braced list in a range-for needs a
    // single element type.
    for (TdmNFeDados* e : {static_cast<TdmNFeDados*>(estacao.get()), static_cast<TdmNFeDados*>(&outra)}) {
        ASSERT_TRUE(e->PosicionarNFe(id));
        e->AbrirItens(n.value("id_nota").toString());
        // Cleared on each turn, since unico() expects one dialog and the previous station's
        // refusal would still be in the list.
        dialogs.Clear();
        e->EnviarNotaNormal();
        d = unico();
        EXPECT_EQ(d.tipo, kWarning);
        EXPECT_TRUE(d.text.startsWith(QStringLiteral("Esta NF-e está na situação \"Timeout\""))) << s(d.text);
    }
    // An equal request count proves that both refusals happened before the simulator was
    // contacted, not after an answer from it.
    EXPECT_EQ(sefaz->Requisicoes().size(), pedidos);

    // "Consultar NF-e Timeout" from another station records what the authority holds.
    dialogs.Clear();
    outra.ConsultaNFeDuplicada(n.value("id_nota").toString(), id);
    n = linha(id);
    EXPECT_EQ(s(n.value("situacao").toString()), "Autorizada");
    const auto noSimulador = sefaz->Nota(n.value("chave_acesso").toString());
    ASSERT_TRUE(noSimulador.has_value());
    EXPECT_EQ(s(n.value("nprot").toString()), s(noSimulador->nProt));
    EXPECT_EQ(n.value("cstat").toInt(), 100);
    // The row held only the signed document until now; after the query it must hold the processed
    // form, just as a normal authorisation leaves it.
    EXPECT_TRUE(n.value("xml").toString().contains(QStringLiteral("<nfeProc")));
    d = unico();
    EXPECT_EQ(d.tipo, kSuccess);
    EXPECT_EQ(s(d.text), s(QStringLiteral("Nota Fiscal Autorizada com Sucesso !\r\n") + numeroSerie(id) +
                           QStringLiteral("\rProtocolo: ") + noSimulador->nProt));
    // The query must not have sent the note again: the simulator still holds a single one.
    EXPECT_EQ(notasDoNumeroNoSimulador(numero), 1);
}

// The opposite case to a dropped answer: the row says "Timeout" but the authority has no such
// note. It must return to editing whether or not a signed XML was kept, so the test runs once with
// each.
TEST_F(Envio, NaoConstaNaSefazVoltaParaDigitacao) {
    for (const bool comXml : {true, false}) {
        SCOPED_TRACE(comXml ? "XML guardado" : "XML vazio: preenchida e assinada antes da consulta");
        const int id = notaComItem();
        QString xml;
        if (comXml) {
            abre(id);
            // Prepares the document in the order used here, configure, fill, generate and sign,
            // but stops short of sending. That gives a validly stored XML that the simulator has
            // not received.
            estacao->ConfigurarNFe();
            estacao->PreencherNota();
            estacao->ZOReNFe().NotasFiscais().GerarNFe();
            estacao->ZOReNFe().NotasFiscais().Assinar();
            xml = estacao->ZOReNFe().NotasFiscais().Items(0).XMLAssinado();
        }
        // Written straight to the table to produce the state without a failed sending. Apostrophes
        // in the XML are doubled for SQL, and the empty case uses a bare NULL, since a quoted one
        // would store the word as text.
        TestDatabase::Exec(QStringLiteral("UPDATE nfe SET situacao = 'Timeout', xml = %1 WHERE id = %2")
                               .arg(comXml ? QStringLiteral("'") + QString(xml).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                                 QLatin1Char('\'')
                                           : QStringLiteral("NULL"))
                               .arg(id));
        dialogs.Clear();
        estacao->ConsultaNFeDuplicada(linha(id).value("id_nota").toString(), id);
        const QVariantMap n = linha(id);
        EXPECT_EQ(s(n.value("situacao").toString()), "Em Digitação");
        // Holds in both rounds. When the row began with a null XML, this shows that the query
        // filled and signed the document and kept the result.
        EXPECT_TRUE(n.value("xml").toString().contains(QStringLiteral("<Signature")));
        const DialogRequest d = unico();
        EXPECT_EQ(d.tipo, kWarning);
        EXPECT_EQ(s(d.title), "ALERTA");
        EXPECT_EQ(s(d.text), s(QStringLiteral("NF-e não consta na base do SEFAZ !\r\n") + numeroSerie(id) +
                               QStringLiteral("\r\nRejeição: NF-e não consta na base de dados da SEFAZ")));
        // A query for an unknown note must not end up authorising it.
        EXPECT_EQ(notasDoNumeroNoSimulador(n.value("numero").toInt()), 0);
    }
}

TEST_F(Envio, ConsultaPorChave) {
    const int id = notaComItem();
    envia(id);
    QVariantMap n = linha(id);
    ASSERT_EQ(s(n.value("situacao").toString()), "Autorizada");
    // A row whose recording was lost comes back from the query by key.
    TestDatabase::Exec(QStringLiteral("UPDATE nfe SET situacao = 'Em Digitação', nprot = NULL WHERE id = %1").arg(id));
    // The row was changed by SQL behind the station's back, so the station is positioned on it
    // again before the query.
    ASSERT_TRUE(estacao->PosicionarNFe(id));
    dialogs.Clear();
    estacao->ConsultarNFe(n.value("chave_acesso").toString());
    const DialogRequest d = unico();
    // This query reports with an information dialog, while ConsultaNFeDuplicada reports an
    // authorised note with a success one.
    EXPECT_EQ(d.tipo, kInformation);
    EXPECT_EQ(s(d.title), "MENSAGEM DO SISTEMA");
    const auto noSimulador = sefaz->Nota(n.value("chave_acesso").toString());
    ASSERT_TRUE(noSimulador.has_value());
    // Both values go in through one arg() call, so a percent sign in the reason could not be taken
    // for a placeholder.
    EXPECT_EQ(s(d.text), s(QStringLiteral("Ambiente: 2\rProtocolo: %1\rCódigo Status: 100\rMotivo: %2")
                               .arg(noSimulador->nProt, noSimulador->xMotivo)));
    n = linha(id);
    EXPECT_EQ(s(n.value("situacao").toString()), "Autorizada");
    EXPECT_EQ(s(n.value("nprot").toString()), s(noSimulador->nProt));

    // A failure of the query is shown and changes nothing.
    sefaz->Falha(QStringLiteral("NFeConsultaProtocolo4"), TFalhaSefaz::Erro503);
    ASSERT_TRUE(estacao->PosicionarNFe(id));
    dialogs.Clear();
    estacao->ConsultarNFe(n.value("chave_acesso").toString());
    EXPECT_EQ(unico().tipo, kDanger);
    EXPECT_EQ(s(linha(id).value("situacao").toString()), "Autorizada");
}

// Covers an authorisation that succeeds at the authority but cannot be written locally. The
// protocol must survive in the dialog and on disk, and a later query must be able to repair the
// row.
TEST_F(Envio, AutorizacaoQueNaoGravaFicaEmDiscoEAConsultaGrava) {
    // The trigger function refuses only updates that set "Autorizada". Other updates pass, which
    // is why the row can still be expected to end as "Timeout".
    TestDatabase::Exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION teste_recusa_autorizada() RETURNS trigger AS $$ BEGIN "
        "IF NEW.situacao = 'Autorizada' THEN RAISE EXCEPTION 'disco cheio'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
    TestDatabase::Exec(QStringLiteral("CREATE TRIGGER teste_recusa BEFORE UPDATE ON nfe FOR EACH ROW "
                                      "EXECUTE FUNCTION teste_recusa_autorizada()"));
    const int id = notaComItem();
    envia(id);
    // Dropped before the query at the end, which has to write the very state the trigger refuses.
    TestDatabase::Exec(QStringLiteral("DROP TRIGGER teste_recusa ON nfe"));
    QVariantMap n = linha(id);
    const auto noSimulador = sefaz->Nota(n.value("chave_acesso").toString());
    ASSERT_TRUE(noSimulador.has_value());
    EXPECT_EQ(s(n.value("situacao").toString()), "Timeout");
    const DialogRequest d = unico();
    EXPECT_EQ(d.tipo, kDanger);
    EXPECT_EQ(s(d.title), "ERRO");
    // The user must see both the protocol that was granted and the database error that stopped it
    // from being recorded.
    EXPECT_TRUE(d.text.contains(QStringLiteral("Protocolo: ") + noSimulador->nProt)) << s(d.text);
    EXPECT_TRUE(d.text.contains(QStringLiteral("disco cheio"))) << s(d.text);
    // The authorised XML is on disk.
    bool emDisco = false;
    QDirIterator it(home->File(QStringLiteral("DOCUMENTOS/ARQUIVOS")), {QStringLiteral("*.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // The file is read only if it opened. The protocol is plain digits, so its Latin-1 bytes
        // match the UTF-8 file, and finding them tells the authorised XML from one that was merely
        // signed.
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(noSimulador->nProt.toLatin1())) emDisco = true;
    }
    EXPECT_TRUE(emDisco);
    dialogs.Clear();
    estacao->ConsultaNFeDuplicada(n.value("id_nota").toString(), id);
    n = linha(id);
    EXPECT_EQ(s(n.value("situacao").toString()), "Autorizada");
    EXPECT_EQ(s(n.value("nprot").toString()), s(noSimulador->nProt));
}

TEST_F(Envio, RecusasAntesDeEnviar) {
    // No items.
    const int vazia = nota();
    // A note without items is stopped with its own message before anything goes out.
    envia(vazia);
    DialogRequest d = unico();
    EXPECT_EQ(d.tipo, kDanger);
    EXPECT_EQ(s(d.text), "Não existem notas gravadas !");
    // An item whose product is gone is shown and refused, never dropped.
    const int id = notaComItem();
    // notaComItem already added the first item, so this one is the "Item 2" named in the expected
    // message.
    item(id, [](QVariantMap& r) { r[QStringLiteral("cod_produto")] = QStringLiteral("APAGADO"); });
    envia(id);
    d = unico();
    EXPECT_EQ(d.tipo, kDanger);
    EXPECT_TRUE(d.text.contains(QStringLiteral("Item 2 - [APAGADO] PIZZA CONGELADA"))) << s(d.text);
    // Covers both refusals above, since the simulator has been sent nothing since the test began.
    EXPECT_TRUE(sefaz->Requisicoes().isEmpty());
    EXPECT_EQ(s(linha(id).value("situacao").toString()), "Em Digitação");
}

// The print and e-mail hooks are replaced by lambdas that write to one list, so their order can be
// checked as well as the fact that they ran.
TEST_F(Envio, DanfeEEmailDepoisDaAutorizacao) {
    QStringList ordem;
    estacao->ImprimirDANFE = [&] { ordem << QStringLiteral("danfe"); };
    estacao->ConfiguraEmailTeste = [&] { return true; };
    estacao->EnviarEmailTeste = [&](const QString& para) { ordem << QStringLiteral("email:") + para; };
    estacao->Config[QStringLiteral("NFE/EXIBIR_DANFE")] = QStringLiteral("1");
    estacao->Config[QStringLiteral("NFE/EMAIL_AUTOMATICO")] = QStringLiteral("1");
    const int id = notaComItem();
    envia(id);
    // Comparing the whole list proves that each hook ran once, with printing first, and that the
    // address reached the e-mail hook.
    EXPECT_EQ(ordem, QStringList({QStringLiteral("danfe"), QStringLiteral("email:cliente@example.com")}));
    // A failure of the e-mail is shown; the note stays authorised.
    estacao->EnviarEmailTeste = [](const QString&) { throw Exception(QStringLiteral("SMTP recusou")); };
    const int outra = notaComItem();
    envia(outra);
    const QList<DialogRequest> m = dialogs.Modal();
    // Two dialogs are expected here, so unico() cannot be used. The check is fatal because the
    // next lines index the second entry.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[1].tipo, kDanger);
    EXPECT_EQ(s(m[1].text), "SMTP recusou");
    EXPECT_EQ(s(linha(outra).value("situacao").toString()), "Autorizada");
}

TEST_F(Envio, RegrasDeNegocioRecusamAntesDeAssinar) {
    const int id = notaComItem();
    // Changes the total behind the station's back so that it no longer agrees with the item, which
    // the validation must catch as 610.
    TestDatabase::Exec(QStringLiteral("UPDATE nfe SET vl_total_nf = 999 WHERE id = %1").arg(id));
    envia(id);
    const DialogRequest d = unico();
    EXPECT_EQ(d.kind, DialogRequest::Kind::Notice);
    EXPECT_EQ(s(d.title), "ERRO NA VALIDAÇÃO");
    EXPECT_TRUE(d.text.contains(QStringLiteral("610-Rejeição"))) << s(d.text);
    EXPECT_TRUE(sefaz->Requisicoes().isEmpty());
    // With no request made and no XML in the row, the note was stopped before a document was
    // stored, so it can be corrected and sent again.
    EXPECT_TRUE(linha(id).value("xml").isNull());
}

// Drives the component's status directly, without sending anything, and checks the text and the
// closing of the progress window for each one. A null text marks a status that must show nothing.
TEST_F(Envio, TextosDoProgressoPorEstadoDoComponente) {
    const struct {
        TStatusZOReNFe status;
        const char* texto;
    } casos[] = {{stNFeStatusServico, "Verificando Status do serviço..."},
                 {stNFeRecepcao, "Enviando dados da NFe..."},
                 {stNFeRetRecepcao, "Recebendo dados da NFe..."},
                 {stNFeConsulta, "Consultando NFe..."},
                 {stNFeCancelamento, "Enviando cancelamento de NFe..."},
                 {stNFeInutilizacao, "Enviando pedido de inutilização..."},
                 {stNFeRecibo, "Consultando recibo de lote..."},
                 {stNFeCadastro, "Consultando cadastro..."},
                 {stNFeEmail, "Enviando NFe por e-mail..."},
                 {stNFeCCe, "Enviando carta de correção eletrônica..."},
                 {stNFeEvento, "Enviando evento..."},
                 {stDistDFeInt, nullptr}};
    // Set before ConfigurarNFe so that the configuration picks it up. With "0" the texts begin
    // with "Ambiente de Produção", whereas the sending test above expects "Ambiente de
    // Homologação".
    estacao->Config[QStringLiteral("NFE/AMBIENTE")] = QStringLiteral("0");
    estacao->ConfigurarNFe();
    TZOReNFe& c = estacao->ZOReNFe();
    for (const auto& caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.status));
        passos.clear();
        // Taken anew for each status, because the counter keeps growing through the loop.
        const int antes = fechamentos;
        c.SetStatus(caso.status);
        if (caso.texto) EXPECT_EQ(passos, QStringList{QStringLiteral("Ambiente de Produção \r\n") + QString::fromUtf8(caso.texto)});
        else EXPECT_TRUE(passos.isEmpty());
        // Going idle must close the window exactly once, even after the status that showed no
        // text.
        c.SetStatus(stIdle);
        EXPECT_EQ(fechamentos, antes + 1);
    }
}

// Goes through the three cases in turn: an id that does not exist, a note that has no XML yet, and
// an authorised note whose stored XML must load.
TEST_F(Envio, XmlGuardadoCarregadoNoComponente) {
    EXPECT_EQ(s(MensagemDe([&] { estacao->CarregarXMLNFeFromDB(QStringLiteral("9-9-9")); })),
              "Nota Fiscal Eletrônica Id \"9-9-9\" não encontrada na base de dados!");
    const int id = notaComItem();
    const QString idNota = linha(id).value("id_nota").toString();
    EXPECT_EQ(s(MensagemDe([&] { estacao->CarregarXMLNFeFromDB(idNota); })),
              "Não foi possível carregar o XML da Nota Eletrônica informada!");
    envia(id);
    ASSERT_EQ(s(linha(id).value("situacao").toString()), "Autorizada");
    // Emptied first, so the count of 1 below can only come from the database load and not from the
    // note left over from the sending.
    estacao->ZOReNFe().NotasFiscais().Clear();
    estacao->CarregarXMLNFeFromDB(idNota);
    ASSERT_EQ(estacao->ZOReNFe().NotasFiscais().Count(), 1);
    EXPECT_EQ(s(estacao->ZOReNFe().NotasFiscais().Items(0).NumID()), s(linha(id).value("chave_acesso").toString()));
    // The protocol is read from the loaded document, which shows that the stored XML carries the
    // authorisation and not just the signed note.
    EXPECT_EQ(s(estacao->ZOReNFe().NotasFiscais().Items(0).NFe().procNFe.nProt), s(linha(id).value("nprot").toString()));
}

}  // namespace
}  // namespace zunfo::test

// Voiding number ranges and sending events through the engine, end to end against the tax
// authority's simulator; and what the protocol query reports of a cancelled document.
#include "support_emissor.h"

#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/webservices/uNFeEventos.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;
using zunfo::test::TSimuladorSefaz;

namespace {

// The issuer of the voiding calls. The same 14 digits fill positions 7 to 20 of the access keys
// written out further down.
const QString kCNPJ = QStringLiteral("11222333000181");

// Searches the folder and its subfolders and returns full paths, so callers need not know which
// subfolder the engine chose. When nothing matches the list is empty, which is why callers check
// its size before they index it.
QStringList ArquivosEm(const QString& pasta, const QString& filtro) {
    QStringList r;
    for (QDirIterator it(pasta, {filtro}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) r << it.next();
    // QDirIterator promises no order. Sorting makes arquivos[0] and arquivos[1] predictable; the
    // whole path is compared, so within one folder a name ending in 01 comes before one ending in
    // 02.
    r.sort();
    return r;
}

// An authorised NFC-e of that number, loaded in the engine.
NotaFiscal& Autorizada(TEmissor& e, int numero) {
    // Emptying the list first is what makes Items(0) below the document just created.
    e.nfe.NotasFiscais().Clear();
    e.Nova(numero);
    // EXPECT rather than ASSERT, because the fatal macros only compile in functions that return
    // void. A refused sending is recorded as a failure and the document is still returned.
    EXPECT_TRUE(e.nfe.Enviar(QString::number(numero), false));
    return e.nfe.NotasFiscais().Items(0);
}

// Appends one event to the engine's current batch and returns it, so the caller can fill in the
// rest. It never clears the batch: a test that sends twice has to call Evento.Clear() itself, or
// the old events go along. With no key given, chNFe stays empty for the engine to complete. Only
// cancellations and correction letters get their text here.
TInfEvento& NovoEvento(TZOReNFe& nfe, TZOReTipoEvento tipo, const QString& chave = QString(), int seq = 1) {
    TInfEvento& ev = nfe.EventoNFe().Evento.New().InfEvento;
    ev.tpEvento = tipo;
    ev.chNFe = chave;
    ev.nSeqEvento = seq;
    ev.dhEvento = QDateTime::currentDateTime();
    if (tipo == teCancelamento) ev.detEvento.xJust = QStringLiteral("Cliente desistiu da compra no balcao");
    // The sequence number goes into the text, so two letters for one key differ in content as well
    // as in nSeqEvento.
    if (tipo == teCCe) ev.detEvento.xCorrecao = QStringLiteral("Correcao numero ") + QString::number(seq) +
                                                 QStringLiteral(" do endereco do cliente");
    return ev;
}

}  // namespace

// ---- voiding -------------------------------------------------------------------------------------

TEST(Inutilizacao, Justificativa) {
    // The simulator is declared before the issuer that is built on it, so it is also destroyed
    // after it. The other tests keep this order.
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    TNFeInutilizacao& inu = e.ws().Inutilizacao();
    // A null erro marks a text that has to be accepted; it is compared with "<nada>", the result
    // Falha gives when nothing was raised. The limit counts trimmed text: "  Catorze letras  " has
    // 18 characters but 14 after trimming and is refused, while "Quinze letras!!" has exactly 15
    // and passes.
    struct Caso {
        const char* texto;
        const char* erro;
    } casos[] = {
        {"", "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"},
        {"    ", "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"},
        {"  Catorze letras  ",
         "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres"},
        {"  Quinze letras!! ", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const std::string msg = S(Falha([&] { inu.SetJustificativa(QString::fromUtf8(c.texto)); }));
        EXPECT_EQ(msg, c.erro ? c.erro : "<nada>");
    }
    // Reads what the last case left behind, so the accepted text must stay last in the table. The
    // stored value is the trimmed one.
    EXPECT_EQ(S(inu.Justificativa()), "Quinze letras!!");
}

// Takes one service object through four outcomes in turn: refused locally, accepted, repeated, and
// overlapping a used number. The order matters, since the repetition needs the accepted range
// before it and the last check relies on fields filled by the earlier calls.
TEST(Inutilizacao, FaixaAutorizadaRepetidaEUsada) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    const QString pasta = PastaSaida() + QStringLiteral("/inutilizacao");
    // Files left by an earlier run would satisfy the existence checks below even if nothing were
    // saved this time.
    QDir(pasta).removeRecursively();
    e.SalvarEm(pasta);
    e.Conf().Arquivos().SetPathInu(pasta);
    TWebServices& ws = e.ws();

    // Model 57 never leaves the station.
    TNFeInutilizacao& inu = ws.Inutilizacao();
    // Executar takes its input from these properties, whereas Inutiliza further down receives the
    // same data as arguments: CNPJ, reason, year, model, series, first and last number.
    inu.SetCNPJ(kCNPJ);
    inu.SetModelo(57);
    inu.SetSerie(1);
    inu.SetAno(26);
    inu.SetNumeroInicial(10);
    inu.SetNumeroFinal(12);
    inu.SetJustificativa(QStringLiteral("Numeracao pulada por falha do sistema"));
    EXPECT_EQ(S(Falha([&] { inu.Executar(); })), "Modelo Inválido: 57");
    // The refusal has to come before anything is transmitted. This can only be checked here,
    // before the first valid call adds a request to the simulator's list.
    EXPECT_TRUE(sefaz.Requisicoes().isEmpty());

    // 102: the signed request and the answer in one document, saved.
    EXPECT_TRUE(ws.Inutiliza(kCNPJ, QStringLiteral("Numeracao pulada por falha do sistema"), 26, 65, 1, 10, 12));
    // inu refers to the very object that ws.Inutiliza works on, so status, protocol and file name
    // of each call are read from it.
    EXPECT_EQ(inu.cStat(), 102);
    EXPECT_FALSE(inu.Protocolo().isEmpty());
    const QString proc = inu.XML_ProcInutNFe();
    EXPECT_TRUE(proc.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\" "
                                               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><inutNFe")))
        << S(proc.left(200));
    // The request must appear in the stored document exactly as it was sent, because its signature
    // covers that content and rewriting it could invalidate the signature.
    EXPECT_TRUE(proc.contains(inu.DadosMsg()));
    EXPECT_TRUE(proc.contains(QStringLiteral("<retInutNFe")));
    // mid(2) drops the first two characters of the ID; the file name is built from what follows
    // them.
    EXPECT_TRUE(inu.NomeArquivo().endsWith(inu.ID().mid(2) + QStringLiteral("-procInutNFe.xml"))) << S(inu.NomeArquivo());
    EXPECT_TRUE(QFile::exists(inu.NomeArquivo()));

    // The same range again: 563, saved, false.
    EXPECT_NE(S(Falha([&] { ws.Inutiliza(kCNPJ, QStringLiteral("Numeracao pulada por falha do sistema"), 26, 65, 1,
                                          10, 12); })),
              "<nada>");
    // The rejection surfaces as an error, yet the service keeps the status, and for 563 it also
    // keeps the combined document and its file. A caller that catches the error can still read
    // them.
    EXPECT_EQ(inu.cStat(), 563);
    EXPECT_FALSE(inu.XML_ProcInutNFe().isEmpty());
    EXPECT_TRUE(QFile::exists(inu.NomeArquivo()));

    // A range with a number already used: 241, false, and no file reported.
    Autorizada(e, 30);
    // The range 29 to 31 includes 30, the number authorised just above.
    EXPECT_NE(S(Falha([&] { ws.Inutiliza(kCNPJ, QStringLiteral("Numeracao pulada por falha do sistema"), 26, 65, 1,
                                          29, 31); })),
              "<nada>");
    EXPECT_EQ(inu.cStat(), 241);
    // Both values were filled after the 563 answer, so finding them empty also shows that nothing
    // from the previous call is carried over.
    EXPECT_TRUE(inu.XML_ProcInutNFe().isEmpty());
    EXPECT_TRUE(inu.NomeArquivo().isEmpty());

    // The engine's own call: a bad CNPJ is refused.
    EXPECT_EQ(S(Falha([&] { e.nfe.Inutilizar(QStringLiteral("11.222.333/0001-00"), QStringLiteral("Numeracao pulada por falha"),
                                             26, 1, 40, 41); })),
              "CNPJ: 11222333000100, inválido.");
}

// ---- events --------------------------------------------------------------------------------------

TEST(Eventos, CancelamentoRegistradoComProcEventoNFe) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    const QString pasta = PastaSaida() + QStringLiteral("/eventos");
    // The folder must start empty because the test counts the event files exactly.
    QDir(pasta).removeRecursively();
    e.SalvarEm(pasta);
    e.Conf().Arquivos().SetSalvarEvento(true);
    NotaFiscal& n = Autorizada(e, 2001);
    const QString chave = n.NumID();

    // Key, CNPJ and protocol come from the loaded document.
    NovoEvento(e.nfe, teCancelamento);
    // ASSERT, since everything after it reads the answer of this event. The batch stays in the
    // engine after sending: InfEvento holds what was sent, with the fields the engine completed,
    // and RetInfEvento holds the authority's reply to that event.
    ASSERT_TRUE(e.nfe.EnviarEvento(1)) << S(e.ws().EnvEvento().Msg());
    const TInfEventoCollectionItem& item = e.nfe.EventoNFe().Evento[0];
    EXPECT_EQ(S(item.InfEvento.chNFe), S(chave));
    EXPECT_EQ(S(item.InfEvento.detEvento.nProt), S(n.NFe().procNFe.nProt));
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    EXPECT_FALSE(item.RetInfEvento.nProt.isEmpty());
    // ErrosDeSchema returns the validation messages as text, so an empty string means that the
    // saved document conforms to the schema.
    const QString erros = ErrosDeSchema(item.RetInfEvento.XML, TSimuladorSefaz::PastaSchemasDoProjeto(),
                                        "procEventoNFe_v1.00.xsd");
    EXPECT_TRUE(erros.isEmpty()) << S(erros) << "\n" << S(item.RetInfEvento.XML);
    const QStringList arquivos = ArquivosEm(pasta, QStringLiteral("*-procEventoNFe.xml"));
    ASSERT_EQ(arquivos.size(), 1);
    // The name is the event type, the key and the sequence in two digits: 110111, then 44 digits,
    // then 01, which makes 52 digits.
    EXPECT_EQ(S(QFileInfo(arquivos[0]).fileName()), "110111" + S(chave) + "01-procEventoNFe.xml");
    EXPECT_EQ(S(item.RetInfEvento.NomeArquivo), S(arquivos[0]));

    // The same event again: 573, no document, no file.
    e.nfe.EventoNFe().Evento.Clear();
    // Key and protocol are given explicitly this time, so the repeated event does not depend on
    // the engine completing them.
    NovoEvento(e.nfe, teCancelamento, chave).detEvento.nProt = n.NFe().procNFe.nProt;
    // True here only says that the batch was sent and answered. The event itself was rejected, so
    // callers have to look at the cStat of each RetInfEvento.
    EXPECT_TRUE(e.nfe.EnviarEvento(2));
    EXPECT_EQ(e.nfe.EventoNFe().Evento[0].RetInfEvento.cStat, 573);
    EXPECT_TRUE(e.nfe.EventoNFe().Evento[0].RetInfEvento.XML.isEmpty());
    EXPECT_EQ(ArquivosEm(pasta, QStringLiteral("*-procEventoNFe.xml")).size(), 1);
}

// When neither the event nor the loaded document has the authorisation protocol, the engine
// queries the authority for it, writes it into the event and then sends the cancellation, all
// within one EnviarEvento call.
TEST(Eventos, ProtocoloCompletadoPorConsulta) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    NotaFiscal& n = Autorizada(e, 2101);
    // A copy, not a reference: the field is cleared next and the original value is needed for the
    // comparison.
    const QString nProt = n.NFe().procNFe.nProt;
    // A document loaded without its protocol: the engine asks the authority.
    n.NFe().procNFe.nProt.clear();
    NovoEvento(e.nfe, teCancelamento, n.NumID());
    ASSERT_TRUE(e.nfe.EnviarEvento(3)) << S(e.ws().EnvEvento().Msg());
    EXPECT_EQ(S(e.nfe.EventoNFe().Evento[0].InfEvento.detEvento.nProt), S(nProt));
    EXPECT_EQ(e.nfe.EventoNFe().Evento[0].RetInfEvento.cStat, 135);
    // One query is enough for the single event; the count also proves that the protocol came from
    // the authority and not from a leftover value.
    EXPECT_EQ(sefaz.Processadas(QStringLiteral("NFeConsultaProtocolo4")), 1);
}

// Both letters have the same type and key, so nSeqEvento is the only thing that tells their
// answers apart. Matching answers by key alone would give both entries the same protocol and text.
TEST(Eventos, DuasCartasDaMesmaChaveCadaUmaComSeuRegistro) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz, moNFe);
    const QString pasta = PastaSaida() + QStringLiteral("/cartas");
    QDir(pasta).removeRecursively();
    e.SalvarEm(pasta);
    e.Conf().Arquivos().SetSalvarEvento(true);
    test::FakeClock relogio;
    e.nfe.NotasFiscais().Clear();
    e.Nova(2201);
    ASSERT_TRUE(e.nfe.Enviar(QStringLiteral("22"), false));
    const QString chave = e.nfe.NotasFiscais().Items(0).NumID();
    NovoEvento(e.nfe, teCCe, chave, 1);
    NovoEvento(e.nfe, teCCe, chave, 2);
    ASSERT_TRUE(e.nfe.EnviarEvento(4)) << S(e.ws().EnvEvento().Msg());
    const auto& eventos = e.nfe.EventoNFe().Evento;
    ASSERT_EQ(eventos.Count(), 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(eventos[k].RetInfEvento.cStat, 135);
        // The sequence starts at 1 while the batch index starts at 0, so entry 0 must carry
        // nSeqEvento 1 and entry 1 must carry 2.
        EXPECT_TRUE(eventos[k].RetInfEvento.XML.contains(QStringLiteral("<nSeqEvento>") + QString::number(k + 1)));
        EXPECT_TRUE(eventos[k].RetInfEvento.XML.contains(eventos[k].RetInfEvento.nProt));
    }
    EXPECT_NE(S(eventos[0].RetInfEvento.nProt), S(eventos[1].RetInfEvento.nProt));
    const QStringList arquivos = ArquivosEm(pasta, QStringLiteral("*-procEventoNFe.xml"));
    ASSERT_EQ(arquivos.size(), 2);
    EXPECT_EQ(S(QFileInfo(arquivos[0]).fileName()), "110110" + S(chave) + "01-procEventoNFe.xml");
    EXPECT_EQ(S(QFileInfo(arquivos[1]).fileName()), "110110" + S(chave) + "02-procEventoNFe.xml");
}

// Covers the refusals made before anything is transmitted. They are raised in this order: empty
// batch, too many events, unknown key.
TEST(Eventos, LimitesEChaveQueNaoEstaCarregada) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    EXPECT_EQ(S(Falha([&] { e.nfe.EnviarEvento(1); })), "ERRO: Nenhum Evento adicionado ao Lote");
    // One more than the limit of 20. The keys are empty and no document is loaded, yet the error
    // is about the quantity, so the size is checked before the keys are looked up.
    for (int i = 0; i < 21; ++i) NovoEvento(e.nfe, teCCe, QString(), i + 1);
    EXPECT_EQ(S(Falha([&] { e.nfe.EnviarEvento(1); })),
              "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21");
    e.nfe.EventoNFe().Evento.Clear();
    e.Assinada(2301);
    // This key carries number 9999 while the only loaded document is 2301, so the lookup cannot
    // succeed.
    const QString outra = QStringLiteral("35260111222333000181650010000099991000099990");
    TInfEvento& ev = NovoEvento(e.nfe, teCCe, outra);
    Q_UNUSED(ev);
    const std::string msg = S(Falha([&] { e.nfe.EnviarEvento(1); }));
    EXPECT_EQ(msg, "Não existe NFe com a chave [" + S(outra) + "] carregada");
    // Taken by the handler, the refusal still stops the batch.
    e.tratarErros = true;
    // The batch still holds the same event. With the handler taking the error nothing is thrown,
    // and the return value is the only sign of the refusal.
    EXPECT_FALSE(e.nfe.EnviarEvento(1));
    // Holds for the whole test: Assinada signs the document without sending it, and each refused
    // batch stayed at the station.
    EXPECT_TRUE(sefaz.Requisicoes().isEmpty());
}

// Checks routing twice: first by asking Rota for layout and section without sending, then by
// sending a cancellation and reading the address that the simulator received.
TEST(Eventos, RotaDeCadaEventoPeloEnderecoQueORecebeu) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    // Each section of the table gets its own address, so the request shows where it went.
    QString tabela;
    QString secao;
    for (const QString& linha : QString::fromUtf8(sefaz.TabelaServicos()).split(QLatin1Char('\n'))) {
        // A header such as "[NFCe_SP_H]" has 11 characters; mid(1, 9) leaves "NFCe_SP_H". The name
        // applies to the lines that follow until the next header.
        if (linha.startsWith(QLatin1Char('['))) secao = linha.mid(1, linha.size() - 2);
        // The prefix includes the equals sign, so only the address entry of this exact service and
        // version is changed. Its section name becomes the query string, which the simulator keeps
        // with each request.
        tabela += linha.startsWith(QLatin1String("RecepcaoEvento_4.00=")) ? linha + QStringLiteral("?s=") + secao : linha;
        tabela += QLatin1Char('\n');
    }
    e.Servicos(tabela.toUtf8());
    TNFeEnvEvento& env = e.ws().EnvEvento();
    // The two keys differ only in digits 21 and 22, the document model: 65 here and 55 in the next
    // one.
    const QString chave65 = QStringLiteral("35260111222333000181650010000000011000000010");
    const QString chave55 = QStringLiteral("35260111222333000181550010000000011000000010");
    // The chave member is a reference to one of the two strings above, which therefore have to
    // outlive the table.
    struct Caso {
        const char* nome;
        TZOReTipoEvento tipo;
        const QString& chave;
        TpcnModeloDF modelo;
        TZOReTipoEmissao emissao;
        TLayOut layout;
        const char* secao;
    } casos[] = {
        {"cancelamento de NFC-e em SP", teCancelamento, chave65, moNFCe, teNormal, LayNFeEvento, "SP"},
        {"manifestação vai ao AN", teManifDestCiencia, chave55, moNFe, teNormal, LayNFeEventoAN, "AN"},
        {"EPEC de NFC-e em SP", teEPECNFe, chave65, moNFCe, teNormal, LayNFCeEPEC, "SP"},
        {"carta em SVC-RS", teCCe, chave55, moNFe, teSVCRS, LayNFeEvento, "SVC-RS"},
        {"insucesso de entrega no SVRS", teInsucessoEntregaNFe, chave55, moNFe, teSVCRS, LayNFeEvento, "SVRS"},
        {"conciliação de NF-e no SVRS", teConcFinanceira, chave55, moNFe, teNormal, LayNFeEvento, "SVRS"},
        {"conciliação de NFC-e no estado", teConcFinanceira, chave65, moNFCe, teNormal, LayNFeEvento, "SP"},
        {"evento da reforma no SVRS", teImobilizacaoItem, chave55, moNFe, teNormal, LayNFeEvento, "SVRS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        e.Conf().Geral().SetModeloDF(c.modelo);
        e.Conf().Geral().SetFormaEmissao(c.emissao);
        // The section depends on event type, model and emission form together. Under teSVCRS a
        // letter goes to SVC-RS but a failed delivery goes to SVRS; teConcFinanceira goes to SVRS
        // for an NF-e and to SP for an NFC-e.
        const TNFeEnvEvento::TRota r = env.Rota(c.tipo, c.chave);
        EXPECT_EQ(r.Layout, c.layout);
        EXPECT_EQ(S(r.Secao), c.secao);
    }
    // Restored explicitly, so that the sending below does not depend on which case happens to be
    // last in the table.
    e.Conf().Geral().SetFormaEmissao(teNormal);

    // End to end: a cancellation of an NFC-e reaches the state's address.
    e.Conf().Geral().SetModeloDF(moNFCe);
    NotaFiscal& n = Autorizada(e, 2401);
    NovoEvento(e.nfe, teCancelamento);
    ASSERT_TRUE(e.nfe.EnviarEvento(5)) << S(e.ws().EnvEvento().Msg());
    QStringList destinos;
    // The list also contains the authorisation request made by Autorizada, so only paths of the
    // event service are kept.
    for (const auto& req : sefaz.Requisicoes())
        if (req.Path().endsWith("NFeRecepcaoEvento4")) destinos << QString::fromLatin1(req.Query());
    // Comparing the whole list also requires that exactly one event request was made. Rota names
    // the section "SP" for this event, while the address used is the one from the table's
    // NFCe_SP_H section.
    EXPECT_EQ(destinos, QStringList{QStringLiteral("s=NFCe_SP_H")});
    Q_UNUSED(n);
}

// ---- protocol query of a cancelled document ----------------------------------------------------

TEST(ConsultaProtocolo, CanceladaComESemAtualizarXML) {
    for (bool atualizar : {false, true}) {
        SCOPED_TRACE(atualizar ? "atualiza o XML" : "mantém a autorização");
        // Each pass has its own simulator and engine, so number 2501 can be authorised again and
        // no cancellation is left from the first pass.
        TSimuladorSefaz sefaz;
        TEmissor e(sefaz);
        const QString pasta = PastaSaida() + (atualizar ? QStringLiteral("/consulta-atualiza") : QStringLiteral("/consulta"));
        QDir(pasta).removeRecursively();
        e.SalvarEm(pasta);
        e.Conf().Arquivos().SetSalvarEvento(true);
        e.Conf().Geral().SetAtualizarXMLCancelado(atualizar);
        NotaFiscal& n = Autorizada(e, 2501);
        const QString chave = n.NumID();
        // Copied before the cancellation and the query, because the query may replace the protocol
        // in the loaded document.
        const QString nProtAutorizacao = n.NFe().procNFe.nProt;
        NovoEvento(e.nfe, teCancelamento);
        ASSERT_TRUE(e.nfe.EnviarEvento(6));
        const QString nProtCancelamento = e.nfe.EventoNFe().Evento[0].RetInfEvento.nProt;

        TNFeConsulta& q = e.ws().Consulta();
        q.SetNFeChave(chave);
        q.SetExtrairEventos(true);
        EXPECT_TRUE(q.Executar());
        // The query's own result is the same in both passes: status 101 and the protocol of the
        // cancellation. The setting only decides what is written to the loaded document, which is
        // checked further down.
        EXPECT_EQ(q.cStat(), 101);
        EXPECT_EQ(S(q.Protocolo()), S(nProtCancelamento));
        ASSERT_EQ(q.procEventoNFe().Count(), 1);
        EXPECT_TRUE(q.RetNFeDFe().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe")));
        // section with 0 and -2 drops the last part of the path, so "/a/b/x.xml" gives "/a/b". The
        // combined file is expected in the same folder as the document.
        EXPECT_TRUE(QFile::exists(n.CalcularNomeArquivoCompleto().section(QLatin1Char('/'), 0, -2) + QLatin1Char('/') +
                                  chave + QStringLiteral("-NFeDFe.xml")));
        if (atualizar) {
            EXPECT_EQ(n.NFe().procNFe.cStat, 101);
            EXPECT_EQ(S(n.NFe().procNFe.nProt), S(nProtCancelamento));
        } else {
            // The authorisation protocol of the answer sets the update again.
            EXPECT_EQ(n.NFe().procNFe.cStat, 100);
            EXPECT_EQ(S(n.NFe().procNFe.nProt), S(nProtAutorizacao));
        }
        // The event file by its 52 digits, inside the events folder (the one the sending wrote).
        const QStringList arquivos = ArquivosEm(pasta + QStringLiteral("/eventos"), QStringLiteral("*-procEventoNFe.xml"));
        ASSERT_EQ(arquivos.size(), 1);
        EXPECT_EQ(S(QFileInfo(arquivos[0]).fileName()), "110111" + S(chave) + "01-procEventoNFe.xml");
    }
}

TEST(ConsultaProtocolo, DigestEmOutraCaixaRecusado) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    NotaFiscal& n = Autorizada(e, 2601);
    const QString antes = n.XMLOriginal();
    // A reference into the loaded document, so the assignment below changes the value that the
    // query compares.
    QString& digest = n.NFe().signature.DigestValue;
    // Picks whichever case differs from the current text: "abc=" becomes "ABC=" and "aBc=" becomes
    // "abc=". Base64 is case sensitive, so these are different digests and the comparison must be
    // exact.
    digest = digest.toLower() == digest ? digest.toUpper() : digest.toLower();
    TNFeConsulta& q = e.ws().Consulta();
    q.SetNFeChave(n.NumID());
    EXPECT_EQ(S(Falha([&] { q.Executar(); })), "DigestValue do documento " + S(n.NumID()) + " não confere.");
    // A refused answer must leave the loaded document as it was, without attaching the protocol.
    EXPECT_EQ(n.XMLOriginal(), antes);
}

TEST(ConsultaProtocolo, AutorizadaComEventoDeCancelamentoRegistrado) {
    // An answer 100 that carries a registered cancellation, fed through the transport hook.
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    // Signed but never sent, so the document has no protocol yet and the one found later can only
    // come from the answer below.
    NotaFiscal& n = e.Assinada(2701);
    const QString chave = n.NumID();
    // The digest passed in is that of the loaded document, since the query refuses an answer whose
    // digest differs. The authorisation and the event have different protocols and times, so the
    // checks can tell which one was used.
    const QString corpo =
        QStringLiteral("<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                       "<verAplic>T</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF>"
                       "<dhRecbto>2026-01-15T12:00:10-03:00</dhRecbto><chNFe>%1</chNFe><protNFe versao=\"4.00\"><infProt>"
                       "<tpAmb>2</tpAmb><verAplic>T</verAplic><chNFe>%1</chNFe><dhRecbto>2026-01-15T12:00:00-03:00"
                       "</dhRecbto><nProt>135260000000001</nProt><digVal>%2</digVal><cStat>100</cStat><xMotivo>"
                       "Autorizado o uso da NF-e</xMotivo></infProt></protNFe><procEventoNFe versao=\"1.00\"><evento "
                       "versao=\"1.00\"><infEvento Id=\"ID110111%101\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>"
                       "11222333000181</CNPJ><chNFe>%1</chNFe><dhEvento>2026-01-15T13:00:00-03:00</dhEvento><tpEvento>"
                       "110111</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                       "<descEvento>Cancelamento</descEvento><nProt>135260000000001</nProt><xJust>Cliente desistiu da "
                       "compra</xJust></detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento><tpAmb>2"
                       "</tpAmb><verAplic>T</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e "
                       "vinculado a NF-e</xMotivo><chNFe>%1</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
                       "<dhRegEvento>2026-01-15T13:00:05-03:00</dhRegEvento><nProt>135260000000999</nProt></infEvento>"
                       "</retEvento></procEventoNFe></retConsSitNFe>")
            .arg(chave, n.NFe().signature.DigestValue);
    // The hook answers in place of the network. It captures corpo by reference, so that string has
    // to stay in scope for as long as the engine may transmit.
    e.nfe.SetOnTransmit([&](const QString&, const QString&, const QString&, const QString&, QString& r, int& http,
                            int& interno) {
        r = QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                           "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4\">") +
            corpo + QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>");
        // Status 200 with internal code 0 reports a successful transport, so the engine goes on to
        // read the envelope.
        http = 200;
        interno = 0;
    });
    TNFeConsulta& q = e.ws().Consulta();
    q.SetNFeChave(chave);
    EXPECT_TRUE(q.Executar());
    EXPECT_EQ(q.cStat(), 100);
    EXPECT_EQ(S(q.Protocolo()), "135260000000999");
    // 13:00:05 is the registration time in the event's answer, not the 13:00:00 at which the event
    // was issued nor the 12:00:00 of the authorisation.
    EXPECT_EQ(q.DhRecbto().time(), QTime(13, 0, 5));
    // The document keeps its authorisation even though the query reports the protocol of the
    // cancellation.
    EXPECT_EQ(n.NFe().procNFe.cStat, 100);
    EXPECT_EQ(S(n.NFe().procNFe.nProt), "135260000000001");
    // The nfeProc element joins the signed document and its protocol, so the answer was merged
    // into the loaded document.
    EXPECT_TRUE(n.XMLOriginal().contains(QStringLiteral("<nfeProc")));
    EXPECT_TRUE(q.RetNFeDFe().contains(QStringLiteral("<procEventoNFe")));
}

TEST(Eventos, CancelamentoECartaDoComponente) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    NotaFiscal& n = Autorizada(e, 2801);
    const QString chave = n.NumID();
    // The engine's own cancellation: the protocol asked for, one event built from the document.
    ASSERT_TRUE(e.nfe.Cancelamento(QStringLiteral("Cliente desistiu da compra no balcao"), 28));
    ASSERT_EQ(e.nfe.EventoNFe().Evento.Count(), 1);
    const TInfEventoCollectionItem& canc = e.nfe.EventoNFe().Evento[0];
    EXPECT_EQ(canc.InfEvento.tpEvento, teCancelamento);
    EXPECT_EQ(S(canc.InfEvento.chNFe), S(chave));
    EXPECT_EQ(canc.InfEvento.cOrgao(), 35);
    EXPECT_EQ(S(canc.InfEvento.detEvento.nProt), S(n.NFe().procNFe.nProt));
    EXPECT_EQ(canc.RetInfEvento.cStat, 135);
    // Must be an ASSERT: the next line dereferences the optional, which is undefined behaviour
    // when it is empty.
    ASSERT_TRUE(sefaz.Nota(chave).has_value());
    EXPECT_TRUE(sefaz.Nota(chave)->Cancelada);

    // The separate batch of correction letters goes out as letters.
    TSimuladorSefaz outra;
    // A second engine with its own simulator keeps the letter's batch and the NF-e model apart
    // from the cancellation above.
    TEmissor f(outra, moNFe);
    f.Nova(2802);
    ASSERT_TRUE(f.nfe.Enviar(QStringLiteral("28"), false));
    // The letter is added to a batch separate from EventoNFe. EnviarCartaCorrecao carries it over,
    // which is why the results are read from EventoNFe afterwards.
    TInfEvento& carta = f.nfe.CartaCorrecao().CCe().Evento.New().InfEvento;
    carta.tpEvento = teCancelamento;  // taken as a letter whatever it says
    carta.chNFe = f.nfe.NotasFiscais().Items(0).NumID();
    carta.nSeqEvento = 1;
    carta.dhEvento = QDateTime::currentDateTime();
    carta.detEvento.xCorrecao = QStringLiteral("Endereco de entrega do cliente corrigido");
    ASSERT_TRUE(f.nfe.EnviarCartaCorrecao(29)) << S(f.ws().EnvEvento().Msg());
    ASSERT_EQ(f.nfe.EventoNFe().Evento.Count(), 1);
    EXPECT_EQ(f.nfe.EventoNFe().Evento[0].InfEvento.tpEvento, teCCe);
    EXPECT_EQ(f.nfe.EventoNFe().Evento[0].RetInfEvento.cStat, 135);

    // The batch's XML for an e-mail; the prints need a DANFE.
    QBuffer b;
    ASSERT_TRUE(f.nfe.GravarStream(b));
    EXPECT_TRUE(b.data().contains("<envEvento"));
    // Both prints have to fail with a clear message when no DANFE component is attached.
    EXPECT_EQ(S(Falha([&] { f.nfe.ImprimirEvento(); })), "Componente DANFE não associado.");
    EXPECT_EQ(S(Falha([&] { f.nfe.ImprimirInutilizacaoPDF(); })), "Componente DANFE não associado.");
}

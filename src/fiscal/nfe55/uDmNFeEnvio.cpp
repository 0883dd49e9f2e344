// Sending the current note, the outcome of every answer or failure recorded in its row, and the
// two status queries that settle a note the sending left open.
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uErroEnvioFiscal.h"
#include "core/ufrmAvisoSistema.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uEstacaoDFe.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "fiscal/webservices/uNFeAutorizacao.h"
#include "fiscal/webservices/uWebServicesNFe.h"

#include <QCoreApplication>

namespace zunfo {

using Dialog::Sistema::TDialog;
using ufrmAvisoSistema::TTipoMensagem;

namespace {

const QString kNFE = QStringLiteral("NFE");
// These texts are stored in the column situacao and compared again before a sending, so changing
// one strands the rows already saved with it. The last two also complete the menu name "Consultar
// NF-e %1" in the warning of EnviarNotaNormal.
const QString kEmDigitacao = QStringLiteral("Em Digitação");
const QString kTimeout = QStringLiteral("Timeout");
const QString kDuplicada = QStringLiteral("Duplicada");

QString TextoTimeout() {
    return QStringLiteral(
        "POSSIVELMENTE OS SERVIDORES DA SEFAZ ESTÃO SOBRECARREGADOS\r\n\r\nAGUARDE ALGUNS MINUTOS E CONSULTE O STATUS "
        "DESSA NF-E\r\n\r\n1 - PRESSIONE A TECLA \"ESC\" PARA FECHAR ESSA MENSAGEM\r\n2 - CLIQUE NO BOTÃO \"Outros > "
        "Consultar NF-e Timeout\"");
}

QString MotivoDenegacao(int cStat) {
    switch (cStat) {
        case 110: return QStringLiteral("110 - Nota fiscal denegada");
        case 301: return QStringLiteral("301 - Irregularidade fiscal do emitente");
        case 302: return QStringLiteral("302 - Irregularidade fiscal do destinatário");
        default: return QString();
    }
}

void Aviso(const QString& titulo, const QString& texto) {
    TfrmAvisoSistema::MensagemStatusModal(TTipoMensagem::tmErro, titulo, texto);
}

// A failure of the lookup itself counts as "not mapped". This runs while a sending error is being
// handled, and an exception here would hide that error and leave its outcome unrecorded.
bool Mapeado(const QString& mensagem, TErroEnvioFiscal tipo) {
    try {
        return TTabelaErroEnvioFiscal::EhCodigoErroMapeado(mensagem, tipo, 55);
    } catch (const Exception&) {
        return false;
    }
}

// Brings keys to bare digits so that they can be compared and stored alike: "NFe3519" gives
// "3519".
QString SoDigitos(const QString& s) {
    QString r;
    for (const QChar c : s)
        if (c.isDigit()) r += c;
    return r;
}

}  // namespace

// ---------------------------------------------------------------- progress

void TdmNFeDados::MensagemStatus(const QString& texto) {
    if (OnMensagemStatus) OnMensagemStatus(TextoAmbiente(), texto);
}

void TdmNFeDados::FechaStatus() {
    if (OnFechaStatus) OnFechaStatus();
}

QString TdmNFeDados::TextoAmbiente() {
    return ZOReNFe().Configuracoes().WebServices().Ambiente() == taProducao ? QStringLiteral("Ambiente de Produção \r\n")
                                                                          : QStringLiteral("Ambiente de Homologação \r\n");
}

// Called by the component through the handler set in ZOReNFe(). The idle state closes the progress
// window; states without a text leave it as it is.
void TdmNFeDados::ZOReNFe1StatusChange() {
    const char* texto = nullptr;
    switch (ZOReNFe().Status()) {
        case stIdle: FechaStatus(); break;
        case stNFeStatusServico: texto = "Verificando Status do serviço..."; break;
        case stNFeRecepcao: texto = "Enviando dados da NFe..."; break;
        case stNFeRetRecepcao: texto = "Recebendo dados da NFe..."; break;
        case stNFeConsulta: texto = "Consultando NFe..."; break;
        case stNFeCancelamento: texto = "Enviando cancelamento de NFe..."; break;
        case stNFeInutilizacao: texto = "Enviando pedido de inutilização..."; break;
        case stNFeRecibo: texto = "Consultando recibo de lote..."; break;
        case stNFeCadastro: texto = "Consultando cadastro..."; break;
        case stNFeEmail: texto = "Enviando NFe por e-mail..."; break;
        case stNFeCCe: texto = "Enviando carta de correção eletrônica..."; break;
        case stNFeEvento: texto = "Enviando evento..."; break;
        default: break;
    }
    if (texto) MensagemStatus(QString::fromUtf8(texto));
    // Lets the window repaint while the component is busy. It also delivers the user's pending
    // clicks and keys, so other handlers can run in the middle of an operation.
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- writers

bool TdmNFeDados::GravarStatus(const QString& ASituacao, int AIdNota, const QString& AChave, const QString& ANumeroProtocolo,
                               const QDateTime& ADataHoraRecto, const QString& AXML, int AStatus, const QString& AMensagem) {
    QString erro;
    // The values follow the order of the placeholders, not of the parameters: the receipt time
    // comes before the protocol. Both must be changed together.
    const int n = Executa(QStringLiteral("UPDATE nfe SET situacao = ?, chave_acesso = ?, dhrecbto = ?, nprot = ?, cstat = ?, "
                                         "xmotivo = ?, xml = ? WHERE id = ?"),
                          QVariantList{ASituacao, AChave, ADataHoraRecto, ANumeroProtocolo, AStatus, AMensagem, AXML, AIdNota},
                          erro);
    if (n < 0) {
        TDialog::Danger(QStringLiteral("ERRO"), erro);
        return false;
    }
    // No row with this id gives false without a message; only a database error is shown above.
    return n > 0;
}

bool TdmNFeDados::GravarAutorizacao(int AIdNota, const QString& AChave, const QString& ANumeroProtocolo,
                                    const QDateTime& ADataHoraRecto, const QString& AXML, int AStatus,
                                    const QString& AMensagem) {
    return GravarStatus(QStringLiteral("Autorizada"), AIdNota, AChave, ANumeroProtocolo, ADataHoraRecto, AXML, AStatus,
                        AMensagem);
}

bool TdmNFeDados::GravarDenegacao(int AIdNota, const QString& AChave, const QString& ANumeroProtocolo,
                                  const QDateTime& ADataHoraRecto, const QString& AXML, int AStatus,
                                  const QString& AMensagem) {
    return GravarStatus(QStringLiteral("Denegada"), AIdNota, AChave, ANumeroProtocolo, ADataHoraRecto, AXML, AStatus,
                        AMensagem);
}

// Changes the document and the situation alone. The key, protocol and status code in the row stay
// as an earlier step left them, which lets the failure handlers mark a note without losing the key
// recorded before the sending.
bool TdmNFeDados::GravarXML(int AId, const QString& AXML, const QString& ASituacao) {
    QString erro;
    const int n = Executa(QStringLiteral("UPDATE nfe SET xml = ?, situacao = ? WHERE id = ?"),
                          QVariantList{AXML, ASituacao, AId}, erro);
    if (n < 0) {
        TDialog::Danger(QStringLiteral("ERRO"), erro);
        return false;
    }
    return n > 0;
}

// ---------------------------------------------------------------- outcome handlers

TNFe& TdmNFeDados::PrimeiraNota() {
    // Guards the access to item 0, so a caller with no note loaded gets a readable error instead
    // of an invalid index.
    if (ZOReNFe().NotasFiscais().Count() == 0) throw Exception(QStringLiteral("Nenhuma NF-e carregada."));
    return ZOReNFe().NotasFiscais().Items(0).NFe();
}

QString TdmNFeDados::NumeroSerie() {
    const TNFe& n = PrimeiraNota();
    // Pads with zeros to fixed widths: number 123 and series 1 are shown as 000000123 and 001.
    return QStringLiteral("Número: %1\rSérie: %2")
        .arg(n.Ide.nNF, 9, 10, QLatin1Char('0'))
        .arg(n.Ide.serie, 3, 10, QLatin1Char('0'));
}

// Has its own UPDATE instead of using GravarAutorizacao because it needs the error text and the
// row count: a failure here must be reported as an authorized note that was not saved, not as a
// failed sending.
void TdmNFeDados::doTrataNFeAutorizada(int aCstat) {
    NotaFiscal& nota = ZOReNFe().NotasFiscais().Items(0);
    const TProcNFe& p = nota.NFe().procNFe;
    const int id = qryNFe.value(QStringLiteral("id")).toInt();
    QString erro;
    const int n = Executa(QStringLiteral("UPDATE nfe SET situacao = 'Autorizada', chave_acesso = ?, dhrecbto = ?, nprot = ?, "
                                         "cstat = ?, xmotivo = ?, xml = ? WHERE id = ?"),
                          QVariantList{p.chNFe.isEmpty() ? nota.NumID() : p.chNFe, p.dhRecbto, p.nProt, aCstat, p.xMotivo,
                                       nota.XMLOriginal(), id},
                          erro);
    if (n <= 0) {
        // The authority holds the note: its answer is kept on disk and the row is left to the
        // query, which records it.
        try {
            // A failure to write the file is swallowed so that the row is still marked and the
            // user still told the protocol number.
            nota.GravarXML();
        } catch (const Exception&) {
        }
        QString ignorado;
        // Second attempt with fewer columns. Its error is dropped since the dialog below already
        // reports the problem, and RegistraEnvio had put the row in this same situation before the
        // request left, so it stays closed to a new sending even if this fails too.
        Executa(QStringLiteral("UPDATE nfe SET situacao = ?, xml = ? WHERE id = ?"),
                QVariantList{kTimeout, nota.XMLOriginal(), id}, ignorado);
        TDialog::Danger(QStringLiteral("ERRO"),
                        QStringLiteral("A NF-e foi AUTORIZADA pela SEFAZ (Protocolo: %1), mas a autorização não pôde ser "
                                       "gravada no banco de dados:\r\n%2\r\n\r\nO XML autorizado foi mantido em disco. "
                                       "Consulte a NF-e em \"Outros > Consultar NF-e Timeout\" para gravá-la.")
                            .arg(p.nProt, n < 0 ? erro : QStringLiteral("NF-e não encontrada.")));
        return;
    }
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"),
                     QStringLiteral("Nota Fiscal Autorizada com Sucesso !\r\n") + NumeroSerie() +
                         QStringLiteral("\rProtocolo: ") + p.nProt);
    // The note is already recorded as authorized. An error in printing or e-mail is shown here and
    // goes no further; if it escaped, the catch in EnviarNotaNormal would treat it as a failed
    // sending and could rewrite the situation.
    try {
        if (LeBoolean(kNFE, QStringLiteral("EXIBIR_DANFE"), false) && ImprimirDANFE) ImprimirDANFE();
        // ConfiguraEmail runs only when automatic e-mail is on, and its false result skips the
        // sending.
        if (LeBoolean(kNFE, QStringLiteral("EMAIL_AUTOMATICO"), false) && ConfiguraEmail())
            EnviarEmailAutomatico(qryNFe.value(QStringLiteral("id_nota")).toString(),
                                  qryNFe.value(QStringLiteral("email_destinatario")).toString(), QString(), QString());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TdmNFeDados::doTrataNFeDenegada(int aCstat) {
    NotaFiscal& nota = ZOReNFe().NotasFiscais().Items(0);
    // Reads the answer from procNFe, so whoever calls this must have filled it. For a denial that
    // arrives as an exception, EnviarNotaNormal copies the code, reason and key there first.
    const TProcNFe& p = nota.NFe().procNFe;
    GravarDenegacao(qryNFe.value(QStringLiteral("id")).toInt(), p.chNFe.isEmpty() ? nota.NumID() : p.chNFe, p.nProt, p.dhRecbto, nota.XMLOriginal(), aCstat,
                    p.xMotivo);
    TDialog::Warning(QStringLiteral("ALERTA"), NumeroSerie() + QStringLiteral("\rMotivo: ") + MotivoDenegacao(aCstat));
}

void TdmNFeDados::doTrataNFeRetornoDesconhecido() {
    // Writes nothing: the row keeps the timeout situation set by RegistraEnvio, so the note waits
    // for a query instead of being sent again.
    TDialog::Warning(QStringLiteral("ALERTA"), NumeroSerie() + QStringLiteral("\r\n") + PrimeiraNota().procNFe.xMotivo);
}

namespace {
QString XmlAtual(TZOReNFe& c) {
    // Failures can arrive with no note loaded; an empty string is returned then, so that the
    // handler can go on to its message.
    return c.NotasFiscais().Count() > 0 ? c.NotasFiscais().Items(0).XMLOriginal() : QString();
}
}  // namespace

void TdmNFeDados::doTrataNFeEmProcessamento() {
    // The row stays in the timeout situation, which makes EnviarNotaNormal refuse the note until a
    // query settles it.
    GravarXML(qryNFe.value(QStringLiteral("id")).toInt(), XmlAtual(ZOReNFe()), kTimeout);
    Aviso(QStringLiteral("[LOTE EM PROCESSAMENTO] - NF-E NA FILA DE PROCESSAMENTO DA SEFAZ"), TextoTimeout());
}

void TdmNFeDados::doTrataErroConsumoIndevido() {
    // Recorded like a timeout, since this refusal does not tell whether the authority holds the
    // note.
    GravarXML(qryNFe.value(QStringLiteral("id")).toInt(), XmlAtual(ZOReNFe()), kTimeout);
    Aviso(QStringLiteral("[CONSUMO INDEVIDO] - SEFAZ RETORNOU CONSUMO INDEVIDO !"),
          QStringLiteral("AGUARDE 30 MINUTOS E CONSULTE O STATUS DESSA NF-E\r\n\r\n1 - PRESSIONE A TECLA \"ESC\" PARA "
                         "FECHAR ESSA MENSAGEM\r\n2 - CLIQUE NO BOTÃO \"Outros > Consultar NF-e Duplicada\""));
}

void TdmNFeDados::doTrataErroServicoParalisado() {
    // Leaves the row alone. If no request is pending, EnviarNotaNormal has already returned it to
    // editing; if one is, the row keeps the timeout situation.
    Aviso(QStringLiteral("[SEFAZ FORA DO AR] - SERVIÇO PARALISADO !"),
          QStringLiteral("SEFAZ ESTADUAL RETORNOU QUE O SERVIÇO ESTÁ PARALISADO E SEM PREVISÃO DE VOLTA.\r\n\r\nAGUARDE "
                         "ALGUMAS HORAS E TENTE ENVIAR NOVAMENTE ESSA NF-E."));
}

void TdmNFeDados::doTrataErroInternoSefaz(const QString& aMensagem) {
    // Like the handler above, it only informs: the restoring of the row is done by
    // EnviarNotaNormal before the call.
    Aviso(QStringLiteral("[ERRO SEFAZ] - SEFAZ COM PROBLEMAS !"),
          QStringLiteral("AGUARDE ALGUNS MINUTOS E TENTE NOVAMENTE O ENVIO.\r\n\r\nMOTIVO: ") + aMensagem);
}

void TdmNFeDados::doTrataErroTimeout() {
    GravarXML(qryNFe.value(QStringLiteral("id")).toInt(), XmlAtual(ZOReNFe()), kTimeout);
    Aviso(QStringLiteral("[TIMEOUT] - NÃO HOUVE RETORNO DA SEFAZ !"), TextoTimeout());
}

void TdmNFeDados::doTrataErroDuplicidade(const QString& aMensagem) {
    // The duplicate situation blocks a new sending just as a timeout does, but it points the user
    // to the other query command in the menu.
    GravarXML(qryNFe.value(QStringLiteral("id")).toInt(), XmlAtual(ZOReNFe()), kDuplicada);
    Aviso(QStringLiteral("[DUPLICIDADE] - NF-E DUPLICADA !"),
          aMensagem + QStringLiteral("\r\nSIGA OS PASSOS ABAIXO PARA ENVIAR A CONSULTA:\r\n\r\n1 - PRESSIONE A TECLA \"ESC\" "
                                     "PARA FECHAR ESSA MENSAGEM\r\n2 - CLIQUE NO BOTÃO \"Outros > Consultar NF-e "
                                     "Duplicada\""));
}

void TdmNFeDados::doTrataErroGenerico(const QString& aMensagem) {
    // Reached when no request is pending, so the note goes back to editing and can be corrected
    // and sent again. The document that failed is kept in the row.
    GravarXML(qryNFe.value(QStringLiteral("id")).toInt(), XmlAtual(ZOReNFe()), kEmDigitacao);
    Aviso(QStringLiteral("ALERTA !"), QStringLiteral("HOUVE UM ERRO AO TENTAR AUTORIZAR A NF-E !\r\nMOTIVO: ") + aMensagem);
}

// ---------------------------------------------------------------- sending

TFalhaEnvioNFe TdmNFeDados::ClassificaFalhaEnvio(const QString& aMensagem, bool aPendente) {
    // The first match wins, so the order of the tests matters. The three texts tested first are
    // explicit answers and keep their own message even while a request is pending; the comparison
    // is made in capitals because the wording's case may vary.
    const QString m = aMensagem.toUpper();
    if (m.contains(QStringLiteral("LOTE EM PROCESSAMENTO"))) return TFalhaEnvioNFe::EmProcessamento;
    if (m.contains(QStringLiteral("CONSUMO INDEVIDO"))) return TFalhaEnvioNFe::ConsumoIndevido;
    if (m.contains(QStringLiteral("PARALISADO"))) return TFalhaEnvioNFe::ServicoParalisado;
    // An error of the authority's server after the request left: it may have taken the note.
    if (aPendente) return TFalhaEnvioNFe::Timeout;
    // Reached only with nothing pending. "Erro Interno: 0 ... Erro HTTP: 500" is a server error
    // here and allows another sending, while the same text with a pending request has already
    // become a timeout above.
    if (m.contains(QStringLiteral("ERRO INTERNO: 0")) && m.contains(QStringLiteral("ERRO HTTP: 500")))
        return TFalhaEnvioNFe::ErroInternoSefaz;
    // The table receives the original message, not the capitals used in the tests above.
    if (Mapeado(aMensagem, tefTimeout)) return TFalhaEnvioNFe::Timeout;
    if (Mapeado(aMensagem, tefDupliciade)) return TFalhaEnvioNFe::Duplicidade;
    // The request may have reached the authority (no answer came back): the row waits for the
    // query, never for another sending.
    return aPendente ? TFalhaEnvioNFe::Timeout : TFalhaEnvioNFe::Generica;
}

// Runs in three stages: checks that change nothing, then signing and recording the note as sent,
// then the request and its outcome. Once the row is recorded, each way out must leave it either
// settled, back in editing, or waiting for a query.
void TdmNFeDados::EnviarNotaNormal() {
    const QString situacao = qryNFe.value(QStringLiteral("situacao")).toString();
    if (situacao == kTimeout || situacao == kDuplicada) {
        // The authority may already hold this number: another key for it would be refused as a
        // duplicate and the note it holds lost.
        TDialog::Warning(QStringLiteral("ALERTA"),
                         QStringLiteral("Esta NF-e está na situação \"%1\": a SEFAZ pode já tê-la recebido.\r\n"
                                        "Consulte a NF-e em \"Outros > Consultar NF-e %1\" antes de alterá-la ou "
                                        "enviá-la novamente.")
                             .arg(situacao));
        return;
    }
    if (cdsNFeItem.empty()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não existem notas gravadas !"));
        return;
    }
    // Collects every item without a registered product before stopping, so the user can correct
    // them in one pass.
    QString semProduto;
    for (const QVariantMap& r : cdsNFeItem)
        if (r.value(QStringLiteral("produto_cadastrado")).isNull())
            semProduto += QStringLiteral("Item %1 - [%2] %3\r\n")
                              .arg(r.value(QStringLiteral("item")).toInt())
                              .arg(r.value(QStringLiteral("cod_produto")).toString(), r.value(QStringLiteral("descricao")).toString());
    if (!semProduto.isEmpty()) {
        TDialog::Danger(QStringLiteral("ERRO"),
                        QStringLiteral("Os itens abaixo não possuem produto cadastrado; corrija-os antes de enviar a "
                                       "NF-e:\r\n\r\n") +
                            semProduto);
        return;
    }

    // Configuration comes before filling and generating the note. These steps stand outside the
    // try: an exception goes to the caller, and since nothing has been recorded yet there is no
    // row to restore.
    ConfigurarNFe();
    PreencherNota();
    TZOReNFe& comp = ZOReNFe();
    TNotasFiscais& notas = comp.NotasFiscais();
    notas.GerarNFe();
    QString regras;
    if (!notas.ValidarRegrasdeNegocios(regras)) {
        Aviso(QStringLiteral("ERRO NA VALIDAÇÃO"), regras);
        return;
    }

    // Declared outside the try because the catch needs them. An empty key means that signing was
    // not reached, so nothing can be pending.
    QString chave;
    const int id = qryNFe.value(QStringLiteral("id")).toInt();
    // The document and key from before this attempt are kept as QVariant, so a NULL in the row can
    // be put back as NULL by VoltaParaDigitacao.
    const QVariant xmlAnterior = qryNFe.value(QStringLiteral("xml")), chaveAnterior = qryNFe.value(QStringLiteral("chave_acesso"));
    bool registrada = false;
    try {
        notas.Assinar();
        chave = notas.Items(0).NumID();
        try {
            notas.Validar();
        } catch (const Exception& e) {
            // The note's own validation text replaces the general message when there is one, and
            // the outer catch then shows it as the reason.
            const QString v = notas.Items(0).ErroValidacao();
            throw Exception(v.isEmpty() ? e.message() : v);
        }
        // Recorded as sent before the request leaves: from here until a query of its key settles
        // it, the note is neither edited nor sent with other contents.
        if (!RegistraEnvio(id, chave, notas.Items(0).XMLAssinado())) {
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Esta NF-e não está mais \"Em Digitação\": outra estação "
                                                                      "pode tê-la enviado. Atualize a lista e consulte a NF-e."));
            return;
        }
        // Set only after the row was changed. A failure before this point must not trigger a
        // restore, because the row may belong to another station's sending.
        registrada = true;
        const bool sincrono = LeBoolean(kNFE, QStringLiteral("MODO_SINCRONO"), true);
        // The signed note exactly as recorded goes out.
        if (!comp.WebServices().Envia(qint64(1), sincrono, false)) {
            // A false result comes without an exception. If the key is still pending the row keeps
            // the timeout situation; otherwise the earlier document and key return.
            if (!comp.WebServices().Pendente(chave)) VoltaParaDigitacao(id, xmlAnterior, chaveAnterior);
            return;
        }
        // Codes 100 and 150 mean authorized, and 110 and 301 to 303 denied. With any other code
        // the note stays recorded as sent.
        const int cStat = PrimeiraNota().procNFe.cStat;
        if (ValueIn(cStat, {100, 150})) doTrataNFeAutorizada(cStat);
        else if (ValueIn(cStat, {110, 301, 302, 303})) doTrataNFeDenegada(cStat);
        else doTrataNFeRetornoDesconhecido();
    } catch (const Exception& e) {
        // The progress window is closed first, because the handlers below open modal messages.
        FechaStatus();
        const QString m = e.message();
        const bool pendente = !chave.isEmpty() && comp.WebServices().Pendente(chave);
        // A denial answered at once comes as the authority's text; the number is used all
        // the same, so it is recorded with the protocol the authority holds.
        const int cStatEnvio = comp.WebServices().Enviar().cStat();
        if (!pendente && notas.Count() > 0 && ValueIn(cStatEnvio, {110, 301, 302, 303})) {
            // The denial handler reads procNFe, which this path has not filled, so the code,
            // reason and key are copied in from the sending before it is called.
            TProcNFe& p = PrimeiraNota().procNFe;
            p.cStat = cStatEnvio;
            p.xMotivo = comp.WebServices().Enviar().xMotivo();
            p.chNFe = chave;
            try {
                const TConsulta c = ConsultaProtocolo();
                // The protocol is taken only if the query confirms the same code; an answer about
                // something else must not be mixed into the denial. If the query fails, the denial
                // is still recorded, without the protocol and date it would have supplied.
                if (c.cStat == cStatEnvio) {
                    p.nProt = c.nProt;
                    p.dhRecbto = c.dhRecbto;
                    p.xMotivo = c.xMotivo;
                }
            } catch (const Exception&) {
            }
            doTrataNFeDenegada(cStatEnvio);
            return;
        }
        // The pending flag is weighed together with the text, since the same message means
        // different things before and after the request may have arrived.
        const TFalhaEnvioNFe falha = ClassificaFalhaEnvio(m, pendente);
        // Answered without using the note: it is as it was before the send.
        if (registrada && !pendente &&
            (falha == TFalhaEnvioNFe::ServicoParalisado || falha == TFalhaEnvioNFe::ErroInternoSefaz))
            VoltaParaDigitacao(id, xmlAnterior, chaveAnterior);
        // By now the row has been restored if that was due. The handlers for a stopped service and
        // a server error only show a message; the others write the situation as well.
        switch (falha) {
            case TFalhaEnvioNFe::EmProcessamento: doTrataNFeEmProcessamento(); break;
            case TFalhaEnvioNFe::ConsumoIndevido: doTrataErroConsumoIndevido(); break;
            case TFalhaEnvioNFe::ServicoParalisado: doTrataErroServicoParalisado(); break;
            case TFalhaEnvioNFe::ErroInternoSefaz: doTrataErroInternoSefaz(m); break;
            case TFalhaEnvioNFe::Timeout: doTrataErroTimeout(); break;
            case TFalhaEnvioNFe::Duplicidade: doTrataErroDuplicidade(m); break;
            case TFalhaEnvioNFe::Generica: doTrataErroGenerico(m); break;
        }
    }
}

// The condition on the situation makes check and change one step, so two stations cannot both send
// the note: the first UPDATE changes one row and gives true, the second finds the timeout
// situation, changes none and gives false. A NULL situation counts as being edited. The sending
// time comes from the database clock, not the station's.
bool TdmNFeDados::RegistraEnvio(int aId, const QString& aChave, const QString& aXML) {
    QString erro;
    const int n = Executa(QStringLiteral("UPDATE nfe SET situacao = ?, chave_acesso = ?, xml = ?, dthr_envio = now() "
                                         "WHERE id = ? AND COALESCE(situacao, ?) = ?"),
                          QVariantList{kTimeout, aChave, aXML, aId, kEmDigitacao, kEmDigitacao}, erro);
    // A database error is thrown, not returned as false, because false tells the caller that the
    // note was taken by someone else.
    if (n < 0) throw Exception(erro);
    return n > 0;
}

// Undoes the recording of RegistraEnvio. The UPDATE does not check the present situation, so it
// may be called only when no request for the key is pending; otherwise a note the authority holds
// could be edited and sent again.
void TdmNFeDados::VoltaParaDigitacao(int aId, const QVariant& aXML, const QVariant& aChave) {
    QString erro;
    if (Executa(QStringLiteral("UPDATE nfe SET situacao = ?, xml = ?, chave_acesso = ? WHERE id = ?"),
                QVariantList{kEmDigitacao, aXML, aChave, aId}, erro) < 0)
        TDialog::Danger(QStringLiteral("ERRO"), erro);
}

// The test is made in SQL on the row itself. A failed read and a missing row both throw, so false
// means that the window is still open and never that the answer is unknown.
bool TdmNFeDados::IsJanelaEncerrada(int aId) {
    std::vector<QVariantMap> l;
    if (!ExecuteQueryConsulta(QStringLiteral("SELECT ") + JanelaSefazEncerradaSql() + QStringLiteral(" AS encerrada FROM nfe WHERE id = ?"),
                              aId, l) ||
        l.empty())
        throw EDatabaseError(QStringLiteral("NF-e %1 não encontrada.").arg(aId));
    return l.front().value(QStringLiteral("encerrada")).toBool();
}

// ---------------------------------------------------------------- status queries

TdmNFeDados::TConsulta TdmNFeDados::ConsultaProtocolo() {
    TZOReNFe& comp = ZOReNFe();
    // Asks about the note loaded in the component, so the caller must have loaded or generated
    // one; item 0 also supplies the key when the answer brings none.
    comp.Consultar();
    TNFeConsulta& q = comp.WebServices().Consulta();
    // The answer is copied into a plain struct, so later steps do not depend on the component
    // keeping it.
    TConsulta c;
    c.cStat = q.cStat();
    c.xMotivo = q.XMotivo();
    c.nProt = q.Protocolo();
    c.dhRecbto = q.DhRecbto();
    c.chave = q.NFeChave().isEmpty() ? comp.NotasFiscais().Items(0).NumID() : SoDigitos(q.NFeChave());
    c.tpAmb = q.TpAmb() == taProducao ? 1 : 2;
    return c;
}

// Writes the answer into the row for both queries. aPorChave is true when ConsultarNFe has already
// shown the answer, and then most messages are left out. Codes with no branch of their own leave
// the row unchanged.
void TdmNFeDados::RegistraConsulta(int aId, const TConsulta& c, bool aPorChave) {
    NotaFiscal& nota = ZOReNFe().NotasFiscais().Items(0);
    if (ValueIn(c.cStat, {100, 150})) {
        if (aPorChave) {
            try {
                // A failure to write the file is shown but does not stop the authorization from
                // being recorded in the database below.
                nota.GravarXML();
            } catch (const Exception& e) {
                TDialog::Danger(QStringLiteral("ERRO"), e.message());
            }
        }
        GravarAutorizacao(aId, c.chave, c.nProt, c.dhRecbto, nota.XMLOriginal(), c.cStat, c.xMotivo);
        if (!aPorChave)
            TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Nota Fiscal Autorizada com Sucesso !\r\n") +
                                                                        NumeroSerie() + QStringLiteral("\rProtocolo: ") +
                                                                        c.nProt);
    } else if (ValueIn(c.cStat, {110, 301, 302, 303})) {
        // A denial settles the note too: with this situation RegistraEnvio no longer accepts it
        // for sending.
        GravarDenegacao(aId, c.chave, c.nProt, c.dhRecbto, nota.XMLOriginal(), c.cStat, c.xMotivo);
        if (!aPorChave)
            TDialog::Warning(QStringLiteral("ALERTA"), NumeroSerie() + QStringLiteral("\rMotivo: ") + MotivoDenegacao(c.cStat));
    } else if (c.cStat == 217 && !IsJanelaEncerrada(aId)) {
        // Not held right after its request: the authority may still register it.
        if (!aPorChave)
            TDialog::Warning(QStringLiteral("ALERTA"),
                             QStringLiteral("A SEFAZ ainda não registrou esta NF-e, mas ainda pode registrá-la.\r\n") +
                                 NumeroSerie() + QStringLiteral("\r\nConsulte novamente daqui a alguns minutos."));
    } else if (c.cStat == 217) {
        // Code 217 frees the note for editing only after the window has closed. Before that, the
        // branch above leaves the row waiting, because a note sent again too early could meet its
        // first request still being registered.
        GravarXML(aId, nota.XMLOriginal(), kEmDigitacao);
        if (!aPorChave)
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("NF-e não consta na base do SEFAZ !\r\n") + NumeroSerie() +
                                                           QStringLiteral("\r\n") + c.xMotivo);
    } else if (!aPorChave) {
        TDialog::Warning(QStringLiteral("ALERTA"), NumeroSerie() + QStringLiteral("\r\n") + c.xMotivo);
    }
}

// Settles a note left in the timeout or duplicate situation. The stored document is preferred
// because it is the one recorded before the request left, with the key the authority may hold.
void TdmNFeDados::ConsultaNFeDuplicada(const QString& AIdNota, int AId) {
    try {
        std::vector<QVariantMap> k;
        // When RegravaCancelamentoGuardado reports true the row is taken as settled, and neither
        // the configuration nor the query runs.
        if (ExecuteQueryConsulta(QStringLiteral("SELECT chave_acesso FROM nfe WHERE id = ?"), AId, k) && !k.empty() &&
            RegravaCancelamentoGuardado(k.front().value(QStringLiteral("chave_acesso")).toString(), AId, AIdNota))
            return;
        ConfigurarNFe();
        TZOReNFe& comp = ZOReNFe();
        // Clears earlier notes so that item 0, which the query and the recording both use, is the
        // note asked about.
        comp.NotasFiscais().Clear();
        std::vector<QVariantMap> l;
        if (!ExecuteQueryConsulta(QStringLiteral("SELECT xml FROM nfe WHERE id_nota = ?"), AIdNota, l))
            throw EDatabaseError(QStringLiteral("Não foi possível ler a NF-e \"%1\".").arg(AIdNota));
        // No row for this identifier is handled like an empty document: the note is rebuilt from
        // its data by the branch below.
        const QString xml = l.empty() ? QString() : l.front().value(QStringLiteral("xml")).toString();
        if (!xml.trimmed().isEmpty()) {
            if (!comp.NotasFiscais().LoadFromString(xml))
                throw Exception(QStringLiteral("Não foi possível carregar o XML da Nota Eletrônica informada!"));
        } else {
            // The record must be positioned before PreencherNota. The rebuilt note is then
            // generated and signed in the same order as for a sending.
            if (!PosicionarNFe(AId)) throw EDatabaseError(QStringLiteral("NF-e %1 não encontrada.").arg(AId));
            PreencherNota();
            comp.NotasFiscais().GerarNFe();
            comp.NotasFiscais().Assinar();
        }
        const TConsulta c = ConsultaProtocolo();
        RegistraConsulta(AId, c, false);
    } catch (const Exception& e) {
        // The query may have left the progress window open, so it is closed before the error is
        // shown.
        FechaStatus();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// The key comes from the caller, but the document and the row to be written come from the current
// record of qryNFe, so that record must be the note being asked about.
void TdmNFeDados::ConsultarNFe(const QString& Chave) {
    try {
        if (RegravaCancelamentoGuardado(Chave, qryNFe.value(QStringLiteral("id")).toInt(),
                                        qryNFe.value(QStringLiteral("id_nota")).toString()))
            return;
        ConfigurarNFe();
        TZOReNFe& comp = ZOReNFe();
        comp.NotasFiscais().Clear();
        const QString xml = qryNFe.value(QStringLiteral("xml")).toString();
        // The order of the tests matters: item 0 is read only after a document has loaded. Keys
        // are compared as bare digits, so that another note's document is never recorded under
        // this answer.
        if (xml.trimmed().isEmpty() || !comp.NotasFiscais().LoadFromString(xml) ||
            comp.NotasFiscais().Items(0).NumID() != SoDigitos(Chave)) {
            // No stored document of that key: the key alone is asked.
            comp.NotasFiscais().Clear();
            // This path shows the answer and records nothing, since there is no matching document
            // to store with it.
            comp.Consultar(SoDigitos(Chave));
            TNFeConsulta& q = comp.WebServices().Consulta();
            TDialog::Information(QStringLiteral("MENSAGEM DO SISTEMA"),
                                 QStringLiteral("Ambiente: %1\rProtocolo: %2\rCódigo Status: %3\rMotivo: %4")
                                     .arg(q.TpAmb() == taProducao ? 1 : 2)
                                     .arg(q.Protocolo())
                                     .arg(q.cStat())
                                     .arg(q.XMotivo()));
            return;
        }
        const TConsulta c = ConsultaProtocolo();
        TDialog::Information(QStringLiteral("MENSAGEM DO SISTEMA"),
                             QStringLiteral("Ambiente: %1\rProtocolo: %2\rCódigo Status: %3\rMotivo: %4")
                                 .arg(c.tpAmb)
                                 .arg(c.nProt)
                                 .arg(c.cStat)
                                 .arg(c.xMotivo));
        // Passing true avoids a second message, as the answer was shown just above.
        RegistraConsulta(qryNFe.value(QStringLiteral("id")).toInt(), c, true);
    } catch (const Exception& e) {
        FechaStatus();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Leaves the stored note loaded in the component for the caller. The row is read before the
// configuration, so an unknown identifier fails without touching the component.
void TdmNFeDados::CarregarXMLNFeFromDB(const QString& AIdNota) {
    std::vector<QVariantMap> l;
    if (!ExecuteQueryConsulta(QStringLiteral("SELECT xml FROM nfe WHERE id_nota = ?"), AIdNota, l) || l.empty())
        throw EDatabaseError(QStringLiteral("Nota Fiscal Eletrônica Id \"%1\" não encontrada na base de dados!").arg(AIdNota));
    ConfigurarNFe();
    TZOReNFe& comp = ZOReNFe();
    comp.NotasFiscais().Clear();
    const QString xml = l.front().value(QStringLiteral("xml")).toString();
    bool ok = false;
    try {
        // Empty text, a refused document and an exception while loading all end in the same
        // message below, so callers have one kind of failure to handle.
        ok = !xml.trimmed().isEmpty() && comp.NotasFiscais().LoadFromString(xml);
    } catch (const Exception&) {
        ok = false;
    }
    if (!ok) throw Exception(QStringLiteral("Não foi possível carregar o XML da Nota Eletrônica informada!"));
}

}  // namespace zunfo

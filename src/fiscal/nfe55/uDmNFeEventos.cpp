// Events of an NF-e (cancellation, correction letter), voided number ranges and the note's
// e-mail: what is sent to the authority, what is recorded, and the message.
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uDm.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"
#include "core/uServicosMenu.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReMailSmtp.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uEstacaoDFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "fiscal/webservices/uNFeEventos.h"
#include "fiscal/webservices/uRespostaEventoDFe.h"
#include "fiscal/webservices/uWebServicesNFe.h"
#include "fiscal/webservices/uNFeAutorizacao.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo {

using Dialog::Sistema::TDialog;

namespace {

// First argument of the settings reads below: PORTAL_NFE, EMAIL_EMPRESA and COPIA_EMAIL are looked
// up under it.
const QString kNFE = QStringLiteral("NFE");
// Folder of cancellations the authority registered but the database refused, looked up by access
// key. CancelarNFe writes here and GravaCancelamentoGuardado reads and removes, so both must use
// the same path; changing it leaves answers already kept where nothing looks for them.
const QString kPastaGuardados = QStringLiteral("Log/NFe/eventos-nao-gravados");

// Keeps the digits in their order and drops the rest: "(11) 3333-4444" gives "1133334444". Text
// without digits gives an empty string.
QString Digitos(const QString& s) {
    QString r;
    for (const QChar c : s)
        if (c.isDigit()) r += c;
    return r;
}

// QSqlQuery reports failure through exec()'s return value. Turning it into an exception makes a
// failed statement leave the caller before its Commit.
void Exige(QSqlQuery& q) {
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
}

}  // namespace

// ---------------------------------------------------------------- writers

bool TdmNFeDados::GravarCancelamento(int AIdNota) {
    // Executa answers a negative number on failure, with the reason in erro, and otherwise the
    // rows touched. An unknown id therefore returns false with no dialog, while a database error
    // shows one.
    QString erro;
    const int n = Executa(QStringLiteral("UPDATE nfe SET situacao = 'Cancelada', online = false WHERE id = ?"), AIdNota, erro);
    if (n < 0) TDialog::Danger(QStringLiteral("ERRO"), erro);
    return n > 0;
}

// The bound list follows the column list of the INSERT, not the parameters: AProtocolo goes before
// ADtHrProtocolo, though the signature has them the other way round. A failure is shown here and
// returned as false, not thrown.
bool TdmNFeDados::GravarEvento(int AIdNota, const QString& ATipo, const QString& ADescricao, int ASequencia,
                               const QDateTime& ADtHrEvento, const QDateTime& ADtHrProtocolo, const QString& AProtocolo,
                               int AStatus, const QString& AMotivo, const QString& AObservacao, const QString& AXML) {
    QString erro;
    const int n = Executa(QStringLiteral("INSERT INTO nfe_evento (id_nota, dthr_evento, tipo, descricao, sequencia, protocolo, "
                                         "dthrrecbto, cstat, xmotivo, observacao, xml) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          QVariantList{AIdNota, ADtHrEvento, ATipo, ADescricao, ASequencia, AProtocolo, ADtHrProtocolo, AStatus,
                                       AMotivo, AObservacao, AXML},
                          erro);
    if (n < 0) TDialog::Danger(QStringLiteral("ERRO"), erro);
    return n > 0;
}

// The registration time comes from the database's now() and the company from EmpresaLogada(), so
// the caller supplies neither. The other values are bound in column order, with the series after
// the two numbers.
bool TdmNFeDados::GravarInutilizacao(int AAno, int ANumInicial, int ANumFinal, int ASerie, const QString& AJustificativa,
                                     const QString& AProtocolo, const QDateTime& ADtHrProtocolo, const QString& AXML) {
    QString erro;
    const int n = Executa(QStringLiteral("INSERT INTO nfe_inutilizacao (dthr_cadastro, ano, num_inicial, num_final, serie, "
                                         "justificativa, protocolo, dthrrecbto, xml, id_empresa) "
                                         "VALUES (now(), ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          QVariantList{AAno, ANumInicial, ANumFinal, ASerie, AJustificativa, AProtocolo, ADtHrProtocolo, AXML,
                                       EmpresaLogada()},
                          erro);
    if (n < 0) TDialog::Danger(QStringLiteral("ERRO"), erro);
    return n > 0;
}

// Reports failure by exception, unlike the Gravar methods above, so that CancelarNFe can catch it
// and keep the authority's answer on disk.
void TdmNFeDados::GravaCancelamentoCompleto(int AIdNota, const QDateTime& AMomento, const TRespostaEventoNFe& r,
                                            const QString& AJustificativa) {
    // The state and the event row together, or neither: a note never shows "Cancelada"
    // without its event, nor an event beside an authorised note.
    QSqlDatabase db = Conexao();
    // Both statements run on this same connection; an exception from either one skips the Commit
    // at the end.
    TTransacao t(db);
    QSqlQuery u(db);
    u.prepare(QStringLiteral("UPDATE nfe SET situacao = 'Cancelada', online = false WHERE id = ?"));
    u.addBindValue(AIdNota);
    Exige(u);
    // An UPDATE that matches no row is a success for the driver. It is raised as an error here so
    // that no event is inserted for a note that does not exist.
    if (u.numRowsAffected() <= 0) throw EDatabaseError(QStringLiteral("NF-e %1 não encontrada.").arg(AIdNota));
    QSqlQuery e(db);
    // Type and sequence are fixed in the SQL: EnviaEvento also sends a cancellation with
    // nSeqEvento 1, and GravaCancelamentoGuardado recognises the same 'CANC'. The eight values
    // bound next must keep the order of the eight placeholders.
    e.prepare(QStringLiteral("INSERT INTO nfe_evento (id_nota, dthr_evento, tipo, descricao, sequencia, protocolo, dthrrecbto, "
                             "cstat, xmotivo, observacao, xml) VALUES (?, ?, 'CANC', 'Cancelamento', 1, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant& v : QVariantList{AIdNota, AMomento, r.nProt, r.dhRegEvento, r.cStat, r.xMotivo, AJustificativa, r.XML})
        e.addBindValue(v);
    Exige(e);
    t.Commit();
}

// Returns false when nothing is kept for the key or when what is kept is not a cancellation. A
// database failure is thrown instead, so false means "nothing to record" and not "could not
// record".
bool TdmNFeDados::GravaCancelamentoGuardado(const QString& AChave) {
    const auto c = LeEventoGuardadoDFe(kPastaGuardados, AChave);
    if (!c || c->tipo != QLatin1String("CANC")) return false;
    // Rebuilds only the fields that GravaCancelamentoCompleto reads; the batch fields and Enviado
    // are not restored.
    TRespostaEventoNFe r;
    r.cStat = c->cStat;
    r.xMotivo = c->xMotivo;
    r.nProt = c->nProt;
    r.dhRegEvento = c->dhRegEvento;
    r.XML = c->xml;
    GravaCancelamentoCompleto(c->id, c->momento, r, c->justificativa);
    // Removed only after the write has returned. If the database fails again, the exception leaves
    // before this step and the answer stays on disk for another attempt.
    RemoveEventoGuardadoDFe(kPastaGuardados, AChave);
    return true;
}

// Queries the authority and replaces the stored XML with the answer. AId finds the row to update,
// while AIdNota is what loads the XML. It writes 'Cancelada' on a confirmed status as well as on a
// cancelled one, so call it only once the cancellation has been recorded, as its callers here do.
// Any other status leaves the row as it was and raises nothing.
void TdmNFeDados::AdicionarEventoCancelamento(int AId, const QString& AIdNota) {
    try {
        ConfigurarNFe();
        CarregarXMLNFeFromDB(AIdNota);
        TZOReNFe& comp = ZOReNFe();
        comp.Consultar();
        TNFeConsulta& q = comp.WebServices().Consulta();
        // A cancelled note is answered 101 (or with the event's own status); the authorised one
        // 100. Either way the row keeps the query's assembled answer: the document with its
        // protocol and its events.
        if (TZOReNFe::CstatConfirmada(q.cStat()) || TZOReNFe::CstatCancelada(q.cStat())) {
            NotaFiscal& nota = comp.NotasFiscais().Items(0);
            nota.GravarXML();
            // Prefers the document assembled by the query; when the query brought none, the note's
            // own XML is stored, so the column is not overwritten with an empty text.
            const QString xml = q.RetNFeDFe().isEmpty() ? nota.XMLOriginal() : q.RetNFeDFe();
            QString erro;
            if (Executa(QStringLiteral("UPDATE nfe SET xml = ?, situacao = 'Cancelada' WHERE id = ?"), QVariantList{xml, AId},
                        erro) < 0)
                throw EDatabaseError(erro);
        }
    } catch (const Exception& e) {
        // Adds the context to the message and rethrows as a plain Exception: a database error
        // raised above loses its EDatabaseError type here, so callers must catch Exception.
        throw Exception(QStringLiteral("ERRO AO ADICIONAR PROTOCOLO: ") + e.message());
    }
}

// Returns the correction letter with the highest sequence; id breaks the tie when two rows share a
// sequence. A failed query and a note with no letter both give the default-constructed result, so
// the caller cannot tell them apart.
TCCeUltima TdmNFeDados::GetCCETextoUltima(int AIdNota) {
    TCCeUltima r;
    std::vector<QVariantMap> l;
    if (ExecuteQueryConsulta(QStringLiteral("SELECT sequencia, observacao FROM nfe_evento WHERE tipo = 'CCE' AND id_nota = ? "
                                            "ORDER BY sequencia DESC, id DESC LIMIT 1"),
                             AIdNota, l) &&
        !l.empty()) {
        r.Sequencia = l.front().value(QStringLiteral("sequencia")).toInt();
        r.Texto = l.front().value(QStringLiteral("observacao")).toString();
    }
    return r;
}

// A failed query, no event of that type and a blank XML column all end in the same exception, so
// what is returned is never blank. The text is trimmed only for the test and is returned as
// stored.
QString TdmNFeDados::doRetornaXMLEvento(int aIdNota, const QString& aTipo) {
    std::vector<QVariantMap> l;
    if (!ExecuteQueryConsulta(QStringLiteral("SELECT xml FROM nfe_evento WHERE id_nota = ? AND tipo = ? "
                                             "ORDER BY sequencia DESC, id DESC LIMIT 1"),
                              QVariantList{aIdNota, aTipo}, l) ||
        l.empty() || l.front().value(QStringLiteral("xml")).toString().trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Evento não possui XML !"));
    return l.front().value(QStringLiteral("xml")).toString();
}

// Reads the stored event into the shared component and prints it. Errors end in a dialog, so the
// caller does not learn whether anything was printed.
void TdmNFeDados::doCarregaXMLEvento(int aIdNota, const QString& aTipo) {
    try {
        ConfigurarNFe();
        TZOReNFe& comp = ZOReNFe();
        // The component is shared with EnviaEvento, which leaves its event in this list; clearing
        // keeps an earlier event out of the printout.
        comp.EventoNFe().Evento.Clear();
        if (!comp.EventoNFe().LerXMLFromString(doRetornaXMLEvento(aIdNota, aTipo)))
            throw Exception(QStringLiteral("Não foi possível ler o XML do evento."));
        if (!comp.DANFE()) throw EZOReNFeException(QStringLiteral("Componente DANFE não associado."));
        comp.DANFE()->SetMostraPreview(true);
        comp.ImprimirEvento();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// ---------------------------------------------------------------- sending

TRespostaEventoNFe TdmNFeDados::EnviaEvento(bool aCancelamento, const QDateTime& aMomento, int aSequencia,
                                            const QString& aTexto) {
    // The note is the current row of qryNFe, not a parameter, so the cursor must be on it. The
    // loaded XML supplies the access key and the protocol number used below.
    CarregarXMLNFeFromDB(qryNFe.value(QStringLiteral("id_nota")).toString());
    TZOReNFe& comp = ZOReNFe();
    const TNFe& nfe = comp.NotasFiscais().Items(0).NFe();
    TEventoNFe& ev = comp.EventoNFe();
    ev.Evento.Clear();
    ev.idLote = 1;
    // The list was just cleared, so the batch holds exactly one event; inf refers to the element
    // inside the list, and filling it fills the batch.
    TInfEvento& inf = ev.Evento.New().InfEvento;
    inf.CNPJ = DadosEmpresa().CNPJ;
    inf.dhEvento = aMomento;
    // The key in the authorisation protocol comes first; without one, the number taken from the
    // note itself is used.
    inf.chNFe = nfe.procNFe.chNFe.isEmpty() ? comp.NotasFiscais().Items(0).NumID() : nfe.procNFe.chNFe;
    if (aCancelamento) {
        inf.tpEvento = teCancelamento;
        inf.nSeqEvento = 1;
        // A cancellation must quote the protocol that authorised the note, which is why the stored
        // XML has to be loaded first.
        inf.detEvento.nProt = nfe.procNFe.nProt;
        inf.detEvento.xJust = aTexto;
    } else {
        inf.tpEvento = teCCe;
        inf.nSeqEvento = aSequencia;
        inf.detEvento.xCorrecao = aTexto;
        inf.detEvento.SetxCondUso(QString());
    }
    TRespostaEventoNFe r;
    r.Lote = ev.idLote;
    TNFeEnvEvento& env = comp.WebServices().EnvEvento();
    // An exception does not always end the method. With batch status 215, Enviado becomes false
    // and the answer is still read below, so the caller can show the reason. With 0 there is no
    // answer to read, and with 128 the batch was processed and the failure lies elsewhere; both
    // are rethrown.
    try {
        r.Enviado = comp.EnviarEvento(r.Lote);
    } catch (const Exception&) {
        // The batch answered and refused is told as such; anything else (no answer, a
        // document that cannot be signed) reaches the caller.
        if (env.cStat() == 0 || env.cStat() == 128) {
            FechaStatus();
            throw;
        }
        r.Enviado = false;
    }
    FechaStatus();
    // The assignment to the base part replaces whatever fields TRespostaEventoDFe holds. The
    // result of the send is saved before it and put back after it, so the parsed answer cannot
    // change it.
    const bool enviado = r.Enviado;
    static_cast<TRespostaEventoDFe&>(r) = LerRespostaEventoDFe(env, ev);
    r.Enviado = enviado;
    return r;
}

// Returning normally does not mean the range was voided: a refusal with a status comes back as a
// result too, and the caller must test cStat for 102. Only a failure without any status is thrown.
TRespostaInutilizacaoNFe TdmNFeDados::EnviaInutilizacao(int aAno, int aSerie, int aNumInicial, int aNumFinal,
                                                        const QString& aJustificativa) {
    ConfigurarNFe();
    TZOReNFe& comp = ZOReNFe();
    TNFeInutilizacao& s = comp.WebServices().Inutilizacao();
    try {
        // 55 is the document model of the NF-e; the series and both numbers are understood within
        // it.
        comp.WebServices().Inutiliza(DadosEmpresa().CNPJ, aJustificativa, aAno, 55, aSerie, aNumInicial, aNumFinal);
    } catch (const Exception&) {
        // An answer other than 102 is the authority's; no answer at all is the caller's.
        if (s.cStat() == 0) {
            FechaStatus();
            throw;
        }
    }
    FechaStatus();
    return LerRespostaInutilizacaoDFe(s);
}

// ---------------------------------------------------------------- e-mail

bool TdmNFeDados::ConfiguraEmail() {
    // Any of the four settings missing or blank makes the method return false, before the mail
    // component is touched.
    for (const char* chave : {"SERVIDOR_SMTP", "USUARIO_SMTP", "SENHA_SMTP", "PORTA_SMTP"})
        if (TServicosMenu::LerString(QString::fromLatin1(chave), QString()).trimmed().isEmpty()) return false;
    // Unlike the settings above, a bad value here throws. Blank counts as bad, because toInt fails
    // on an empty text.
    const QString autenticacao = TServicosMenu::LerString(QStringLiteral("AUTENTICACAO"), QString()).trimmed();
    bool ok = false;
    autenticacao.toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(autenticacao));
    // The program's account: its password through the cipher, the server's certificate always
    // checked, and TLS from the first byte (1) or STARTTLS, never the password in clear.
    doConfiguraEmail(ZOReMail());
    return true;
}

// Number and series are padded with zeros to nine and three digits: number 123 of series 1 gives
// "Nota Eletrônica 000000123/001 - " and then the issuer's name.
QString TdmNFeDados::GetAssuntoMensagem(const TNFe& n) {
    return QString::asprintf("Nota Eletrônica %9.9d/%3.3d - ", n.Ide.nNF, n.Ide.serie) + n.Emit.xNome;
}

// Chooses a mask by the count of digits left after the leading zeros are dropped, then fills it
// from the right. "01133334444" becomes 1133334444, ten digits, and prints as "(11)3333-4444".
// Text with no digit other than zero gives an empty string.
QString TdmNFeDados::FormataTelefoneEmail(const QString& aFone) {
    const QString todos = Digitos(aFone);
    QString d = todos;
    while (d.startsWith(QLatin1Char('0'))) d.remove(0, 1);
    if (d.isEmpty()) return QString();
    // More than twelve digits are taken as a two-digit country code and the rest, and zeros before
    // the area code are dropped. "5501133334444" becomes 551133334444, which now has twelve digits
    // and prints as "+55(11)3333-4444".
    if (d.size() > 12) {
        QString resto = d.mid(2);
        while (resto.startsWith(QLatin1Char('0'))) resto.remove(0, 1);
        d = d.left(2) + resto;
    }
    QString mascara;
    switch (d.size()) {
    case 9: mascara = QStringLiteral("*****-****"); break;
    // Ten digits may also be a 0800 number that lost its zero. "08001234567" leaves 8001234567;
    // the original began with 0 and "00" follows the 8, so the mask with eleven places is used and
    // the result is "0800-123-4567".
    case 10:
        mascara = todos.startsWith(QLatin1Char('0')) && d.mid(1, 2) == QLatin1String("00") ? QStringLiteral("****-***-****")
                                                                                          : QStringLiteral("(**)****-****");
        break;
    case 11: mascara = QStringLiteral("(**)*****-****"); break;
    case 12: mascara = QStringLiteral("+**(**)****-****"); break;
    // Thirteen digits or more take the long mask; eight or fewer take the local one.
    default: mascara = d.size() > 12 ? QStringLiteral("+**(**)*****-****") : QStringLiteral("****-****"); break;
    }
    // Going from the last digit backwards, places left over at the front receive zeros: "1234567"
    // prints as "0123-4567". Digits beyond the places of the mask are dropped from the front.
    qsizetype k = d.size() - 1;
    for (qsizetype i = mascara.size() - 1; i >= 0; --i)
        if (mascara.at(i) == QLatin1Char('*')) mascara[i] = k >= 0 ? d.at(k--) : QLatin1Char('0');
    return mascara;
}

QString TdmNFeDados::GetMensagemEmail(const TNFe& n, const QString& Mensagem) {
    const QString portal = LeString(kNFE, QStringLiteral("PORTAL_NFE"), QStringLiteral("https://www.nfe.fazenda.gov.br/portal"));
    QString chave = n.procNFe.chNFe;
    // Without a protocol the key comes from the document's ID, whose "NFe" prefix Digitos removes.
    if (chave.isEmpty()) chave = Digitos(n.infNFe.ID);
    QStringList l;
    l << QStringLiteral("Prezados,") << QString();
    // The caller's text brings its own blank line, so an empty one leaves no gap in the message.
    if (!Mensagem.isEmpty()) l << Mensagem << QString();
    l << QStringLiteral("Vocês estão recebendo o arquivo XML referente a seguinte nota fiscal eletrônica:")
      << QStringLiteral("Número:") + QStringLiteral("%1").arg(n.Ide.nNF, 9, 10, QLatin1Char('0'))
      << QStringLiteral("Série: ") + QStringLiteral("%1").arg(n.Ide.serie, 3, 10, QLatin1Char('0'))
      << QStringLiteral("Data de Emissão: ") + n.Ide.dEmi.toString(QStringLiteral("dd/MM/yyyy"))
      << QStringLiteral("Emitente: ") + n.Emit.xNome << QStringLiteral("Destinatário: ") + n.Dest.xNome << QString()
      << QStringLiteral("Autorizada em: ") + n.procNFe.dhRecbto.toString(QStringLiteral("dd/MM/yyyy"))
      << QStringLiteral("Número do protocolo: ") + n.procNFe.nProt << QStringLiteral("Chave de acesso: ") + chave << QString()
      << QStringLiteral("Além disso, junto a mercadoria seguirá o DANFE (Documento Auxiliar da Nota Fiscal Eletrônica), "
                        "impresso em papel que acompanha o transporte das mesmas.")
      << QString()
      << QStringLiteral("O arquivo XML anexado deve ser armazenado eletronicamente por sua empresa pelo prazo de 05 (cinco) anos, "
                        "conforme previsto na legislação tributária Artigo. 173 do Código Tributário Nacional e § 4º da Lei "
                        "5.172 de 25/10/1966.")
      << QString()
      << QStringLiteral("O DANFE em papel pode ser arquivado para apresentação ao fisco quando solicitado. Todavia, se sua empresa "
                        "também for emitente de NF-e, o arquivamento eletrônico do XML de seus fornecedores é obrigatório, "
                        "sendo passível de fiscalização.")
      << QString()
      << QStringLiteral("Para se certificar que esta NF-e é válida, queira por favor consultar sua autenticidade no portal nacional "
                        "da nota fiscal eletrônica em ") +
             portal + QStringLiteral(", utilizando a chave de acesso contida no DANFE.")
      << QString() << QString() << QStringLiteral("Atenciosamente,") << QString() << n.Emit.xNome
      << n.Emit.EnderEmit.xMun + QLatin1Char('/') + n.Emit.EnderEmit.UF << FormataTelefoneEmail(n.Emit.EnderEmit.fone);
    // EnviarEmailAutomatico splits the body on this same separator, so the two must change
    // together.
    return l.join(QStringLiteral("\r\n"));
}

// Reports every problem it detects by exception and shows a dialog only on success. The recipient
// and the mail settings are checked before the note is loaded.
void TdmNFeDados::EnviarEmailAutomatico(const QString& AIdNota, const QString& AEmailDest, const QString& AEmailTransp,
                                        const QString& Mensagem) {
    if (AEmailDest.trimmed().isEmpty()) throw Exception(QStringLiteral("Informe o e-mail do destinatário!"));
    if (!ConfiguraEmail()) throw Exception(QStringLiteral("Erro ao configurar parâmetros do E-mail!"));
    QStringList copias;
    if (!AEmailTransp.trimmed().isEmpty()) copias << AEmailTransp.trimmed();
    const QString empresa = LeString(kNFE, QStringLiteral("EMAIL_EMPRESA"), QString()).trimmed();
    // The company receives a copy only if the option is on and its address is filled in; the
    // carrier's copy depends on the address alone.
    if (LeBoolean(kNFE, QStringLiteral("COPIA_EMAIL"), false) && !empresa.isEmpty()) copias << empresa;
    CarregarXMLNFeFromDB(AIdNota);
    TZOReNFe& comp = ZOReNFe();
    NotaFiscal& nota = comp.NotasFiscais().Items(0);
    const QString assunto = GetAssuntoMensagem(nota.NFe());
    const QString corpo = GetMensagemEmail(nota.NFe(), Mensagem);
    QStringList respostas;
    const QString remetente = TServicosMenu::LerString(QStringLiteral("EMAIL_REMETENTE"), QString()).trimmed();
    if (!remetente.isEmpty()) respostas << remetente;
    TZOReMailSmtp& smtp = ZOReMail();
    doConfiguraEmail(smtp);
    smtp.SetNomeDe(DadosEmpresa().RazaoSocial);
    TZOReMailTextoPuro mail(smtp);
    comp.SetMAIL(&mail);
    // The component holds a pointer to mail, which is a local object. Locals are destroyed in
    // reverse order, so devolve, declared after mail, points the component back to the shared smtp
    // object before mail goes away, even when the send throws.
    struct Devolve {
        TZOReNFe& c;
        TZOReMailSmtp& m;
        ~Devolve() { c.SetMAIL(&m); }
    } devolve{comp, smtp};
    nota.EnviarEmail(AEmailDest.trimmed(), assunto, corpo.split(QStringLiteral("\r\n")), true, copias, {}, respostas, true, {});
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("E-mail enviado com sucesso !"));
}

}  // namespace zunfo

namespace zunfo {

// ---------------------------------------------------------------- the screens' steps

namespace {

// Pads to eight digits for the dialogs: 123 gives "00000123". A longer number is not cut.
QString Oito(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// Describes the batch, through cStatLote and xMotivoLote, for the case where Enviado is false. The
// event's own cStat and xMotivo are shown separately by the callers.
QString TextoLote(const TRespostaEventoNFe& r) {
    return QStringLiteral("Lote: ") + QString::number(r.Lote) + QStringLiteral("\r\n") + QStringLiteral("Orgao: ") +
           QString::number(r.cOrgao) + QStringLiteral("\r\n") + QStringLiteral("Status: ") + QString::number(r.cStatLote) +
           QStringLiteral("\r\n") + QStringLiteral("Motivo: ") + r.xMotivoLote;
}

}  // namespace

// Returns false only when no cancellation is kept for the key; a failure to record it is thrown.
// Once it is recorded, a failed refresh of the XML is just shown and the result is still true,
// because the cancellation is already in the database.
bool TdmNFeDados::RegravaCancelamentoGuardado(const QString& AChave, int AId, const QString& AIdNota) {
    if (!GravaCancelamentoGuardado(AChave)) return false;
    try {
        AdicionarEventoCancelamento(AId, AIdNota);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"),
                     QStringLiteral("O cancelamento registrado na SEFAZ foi gravado: a NF-e está \"Cancelada\"."));
    return true;
}

bool TdmNFeDados::CancelarNFe(const QString& aTexto) {
    // The length is measured on the text after TextoJustificativa, which is also the text that is
    // sent and recorded.
    const QString AJustificativa = TextoJustificativa(aTexto);
    if (AJustificativa.size() < 15) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("A justificativa deve ter ao menos 15 caracteres !"));
        return false;
    }
    const int numero = qryNFe.value(QStringLiteral("numero")).toInt();
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja cancelar a NF-e ") + Oito(numero) +
                                                                   QStringLiteral(" ?")) != 6)
        return false;
    // Three identifiers with different uses: id finds the row in the database, idNota loads the
    // stored XML and chave finds the answer kept on disk.
    const int id = qryNFe.value(QStringLiteral("id")).toInt();
    const QString idNota = qryNFe.value(QStringLiteral("id_nota")).toString();
    const QString chave = qryNFe.value(QStringLiteral("chave_acesso")).toString();
    // Registered by the authority already, only not recorded: record it, never ask again.
    if (GravaCancelamentoGuardado(chave)) {
        try {
            AdicionarEventoCancelamento(id, idNota);
        } catch (const Exception& e) {
            TDialog::Danger(QStringLiteral("ERRO"), e.message());
            return false;
        }
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Cancelamento efetuado com sucesso !"));
        return true;
    }
    // Taken once and used for the event sent, the database row and the copy on disk, so all three
    // carry the same moment. An exception from EnviaEvento is not caught here and goes to the
    // caller.
    const QDateTime momento = Clock::Now();
    const TRespostaEventoNFe r = EnviaEvento(true, momento, 1, AJustificativa);
    if (!r.Enviado) {
        TDialog::Danger(QStringLiteral("ERRO"), TextoLote(r));
        return false;
    }
    // Enviado concerns the batch; the event inside it has its own status. 135 is an event
    // registered and linked to the note, while 151 and 155 are cancellations accepted after the
    // deadline; any other status is a refusal and nothing is recorded.
    if (!ValueIn(r.cStat, {135, 151, 155})) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("ERRO AO CANCELAR NF-E: \r\nCÓDIGO: ") + QString::number(r.cStat) +
                                                    QStringLiteral("\r\n") + QStringLiteral("MOTIVO: ") + r.xMotivo);
        return false;
    }
    try {
        GravaCancelamentoCompleto(id, momento, r, AJustificativa);
    } catch (const Exception& e) {
        // The authority holds the cancellation: kept on disk, recorded by the next query.
        GuardaEventoDFe(kPastaGuardados, chave,
                        {id, QStringLiteral("CANC"), momento, r.dhRegEvento, r.nProt, r.xMotivo, AJustificativa, r.XML, r.cStat});
        TDialog::Danger(QStringLiteral("ERRO"),
                        QStringLiteral("A SEFAZ registrou o cancelamento (Protocolo: %1), mas ele não pôde ser gravado no banco "
                                       "de dados:\r\n%2\r\n\r\nA resposta foi mantida em disco e será gravada na próxima "
                                       "consulta da NF-e.")
                            .arg(r.nProt, e.message()));
        return false;
    }
    // The cancellation is already registered and committed at this point. A false returned from
    // here means that the stored XML was not refreshed, not that the note is still authorised.
    try {
        AdicionarEventoCancelamento(id, idNota);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"),
                     QStringLiteral("Cancelamento efetuado com sucesso !\r\nProtocolo: ") + r.nProt);
    return true;
}

// False is returned only when the text or the sequence fails its check. Declining the question or
// having the batch refused returns true, as does a completed send, so true does not prove that a
// letter was registered.
bool TdmNFeDados::EnviarCartaCorrecao(int ASequencia, const QString& aTexto) {
    const QString ACorrecao = TextoJustificativa(aTexto);
    if (ACorrecao.size() < 15) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("A correção deve ter ao menos 15 caracteres !"));
        return false;
    }
    if (ASequencia > 20) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Sequência da Carta de Correção não pode ser maior que 20, não é "
                                                                  "possível continuar !"));
        return false;
    }
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja enviar a carta de correção para NF-e ") +
                                                                   Oito(qryNFe.value(QStringLiteral("numero")).toInt()) +
                                                                   QStringLiteral(" ?")) != 6)
        return true;
    const int id = qryNFe.value(QStringLiteral("id")).toInt();
    const QDateTime momento = Clock::Now();
    const TRespostaEventoNFe r = EnviaEvento(false, momento, ASequencia, ACorrecao);
    if (!r.Enviado) {
        TDialog::Danger(QStringLiteral("ERRO AO ENVIAR CARTA DE CORREÇÃO"), TextoLote(r));
        return true;
    }
    // Only 135 is accepted for a letter. A refusal of the event is thrown, unlike a refusal of the
    // batch, which is shown in a dialog above.
    if (r.cStat != 135)
        throw Exception(QStringLiteral("Código:%1\r\nMotivo: %2").arg(r.cStat).arg(r.xMotivo));
    // GravarEvento shows its own error, so a failure here only leaves out the success message; the
    // event list is reopened in both cases.
    if (GravarEvento(id, QStringLiteral("CCE"), QStringLiteral("Carta de Correção"), ASequencia, momento, r.dhRegEvento, r.nProt,
                     r.cStat, r.xMotivo, ACorrecao, r.XML))
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"),
                         QStringLiteral("Carta de Correção enviada com sucesso !\r\nProtocolo: ") + r.nProt);
    AbrirEventos(id);
    return true;
}

bool TdmNFeDados::InutilizarNumeracaoNFe(int AAno, int ANumInicial, int ANumFinal, int ASerie, const QString& aTexto) {
    const QString AJustificativa = TextoJustificativa(aTexto);
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("Deseja realmente inutilizar a numeração de nota fiscal informada ?")) != 6)
        return false;
    // The series goes second here, but last in this method and in GravarInutilizacao. The four
    // arguments are plain integers, so the compiler accepts them in a wrong order.
    const TRespostaInutilizacaoNFe r = EnviaInutilizacao(AAno, ASerie, ANumInicial, ANumFinal, AJustificativa);
    if (r.cStat != 102) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Código: ") + QString::number(r.cStat) + QStringLiteral("\r\n") +
                                                    QStringLiteral("Motivo: ") + r.xMotivo);
        return false;
    }
    // The range is already voided at the authority when this runs. GravarInutilizacao has shown
    // any database error itself, so false is returned without a second dialog and the list is not
    // reopened.
    if (!GravarInutilizacao(AAno, ANumInicial, ANumFinal, ASerie, AJustificativa, r.nProt, r.dhRecbto, r.XML)) return false;
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Solicitação enviada para o SEFAZ !"));
    AbrirInutilizacoes();
    return true;
}

}  // namespace zunfo

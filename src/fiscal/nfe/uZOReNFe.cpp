/*
 * Links the NF-e engine with its DANFE report, resolves services and schema files, prints and
 * mails the event batch, and builds the NFC-e QR code address and the contingency data key. Either
 * side of the DANFE link may be set or freed first, since one template keeps both pointers in
 * step. Printing and mailing events work on the engine's own EventoNFe batch, so it has to be
 * filled beforehand. Both GetURLQRCode overloads collect their fields into TCamposQRCode, settle
 * the QR version from configuration and XML version, and hand over to the builder of that version.
 * The contingency key is computed from the document alone and needs no engine.
 */
#include "fiscal/nfe/uZOReNFe.h"

#include "fiscal/base/uZOReCampos.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNFeFuso.h"
#include "fiscal/nfe/uNotasFiscais.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>

// The built-in services table lives in this static library.
static void IniciarTabelaDeServicos() { Q_INIT_RESOURCE(servicos_nfe); }

namespace zunfo {

// ---- DANFE link --------------------------------------------------------------------------------

namespace {

// A link kept on both sides: each side is told when the other is freed, the old partner lets
// go of its link back, the new one is linked back.
template <typename Outro, typename LigadoAMim, typename Religar>
void LigarNosDoisSentidos(TZOReComponent* eu, Outro*& link, Outro* novo, LigadoAMim ligadoAMim, Religar religar) {
    // Setting the current partner again does nothing, so the free notifications are not removed
    // and registered anew.
    if (novo == link) return;
    Outro* antigo = link;
    if (antigo) antigo->RemoveFreeNotification(eu);
    // The new link must be stored before religar runs, because religar calls the partner's setter,
    // which comes back through this same template. The partner then asks whether this side already
    // points at it: with the link stored the answer is settled and the mutual calls stop. Stored
    // later, each side would keep calling the other.
    link = novo;
    if (antigo && ligadoAMim(antigo)) religar(antigo, false);
    if (novo) {
        novo->FreeNotification(eu);
        if (!ligadoAMim(novo)) religar(novo, true);
    }
}

}  // namespace

TZOReDFeDANFeReport::~TZOReDFeDANFeReport() {
    // The engine's setter calls back SetZOReNFe(nullptr) on this object, so both pointers are
    // cleared while its members still exist.
    if (FZOReNFe) FZOReNFe->SetDANFE(nullptr);
}

// Null is accepted and unlinks. A component of another type raises before the current link is
// touched.
void TZOReDFeDANFeReport::SetZOReNFe(TZOReComponent* Value) {
    auto* nfe = dynamic_cast<TZOReNFe*>(Value);
    if (Value && !nfe) throw EZOReNFeException(QStringLiteral("ZOReDANFE.NFE deve ser do tipo TZOReNFe"));
    LigarNosDoisSentidos(this, FZOReNFe, nfe, [this](TZOReNFe* o) { return o->DANFE() == this; },
                         [this](TZOReNFe* o, bool ligar) { o->SetDANFE(ligar ? this : nullptr); });
}

void TZOReDFeDANFeReport::Notification(TZOReComponent* AComponent, TOperation Operation) {
    TZOReDFeReport::Notification(AComponent, Operation);
    // The partner is already being removed, so the pointer is just dropped; the setter would call
    // back into it.
    if (Operation == TOperation::opRemove && AComponent == FZOReNFe) FZOReNFe = nullptr;
}

// ---- engine ------------------------------------------------------------------------------------

TCartaCorrecao::TCartaCorrecao() : FCCe(std::make_unique<TEventoNFe>()) {}
// Defined here because the header only forward-declares TEventoNFe and unique_ptr needs the
// complete type to delete it.
TCartaCorrecao::~TCartaCorrecao() = default;

TZOReNFe::TZOReNFe()
    : FNotasFiscais(std::make_unique<TNotasFiscais>(this)),
      FCartaCorrecao(std::make_unique<TCartaCorrecao>()),
      FEventoNFe(std::make_unique<TEventoNFe>()) {
    // The linker can drop the resource initialiser of a static library, so it is called
    // explicitly. Repeating the call for each engine is harmless. The helper stands outside the
    // namespace because Q_INIT_RESOURCE cannot be used inside one.
    IniciarTabelaDeServicos();
}

TZOReNFe::~TZOReNFe() {
    // The DANFE is released first, while the engine is still whole, because its setter calls back
    // into DANFE().
    SetDANFE(nullptr);
    // The services go before the documents. The pointer starts with a null deleter, which is fine
    // while it holds nothing, as unique_ptr does not call the deleter then; whoever fills it must
    // supply a real one.
    FWebServices.reset();
    FNotasFiscais.reset();
}

// Configuracoes() casts statically to TConfiguracoesNFe, so this must create that class or one
// derived from it.
std::unique_ptr<TConfiguracoes> TZOReNFe::CriarConfiguracoes() { return std::make_unique<TConfiguracoesNFe>(this); }

void TZOReNFe::SetDANFE(TZOReDFeDANFeReport* Value) {
    LigarNosDoisSentidos(this, FDANFE, Value, [this](TZOReDFeDANFeReport* o) { return o->ZOReNFe() == this; },
                         [this](TZOReDFeDANFeReport* o, bool ligar) { o->SetZOReNFe(ligar ? this : nullptr); });
}

void TZOReNFe::Notification(TZOReComponent* AComponent, TOperation Operation) {
    TZOReDFe::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && FDANFE && AComponent == static_cast<TZOReComponent*>(FDANFE))
        FDANFE = nullptr;
}

void TZOReNFe::SetStatus(TStatusZOReNFe v) {
    if (v == FStatus) return;
    // Stored before the callback, so a handler that reads Status() sees the new value. Setting the
    // same status again does not call the handler.
    FStatus = v;
    if (OnStatusChange()) OnStatusChange()();
}

bool TZOReNFe::EhAutorizacao(TpcnVersaoDF AVersao, TpcnModeloDF AModelo, int AUFCodigo) {
    // Only NFC-e 3.10 depends on the state: code 13 gives false, the others true. The remaining
    // cases compare enumerators, which relies on their being declared in ascending version order.
    if (AModelo == moNFCe && AVersao == ve310) return AUFCodigo != 13;
    return AVersao > ve300;
}

QString TZOReNFe::NomeSchemaDoServico(const QString& NomeServico) {
    bool ok = false;
    const TLayOut lay = ServicoToLayOut(ok, NomeServico);
    // An unknown service gives an empty name, which GerarNomeArqSchema passes on as an empty path
    // without searching.
    if (!ok) return QString();
    return SchemaNFeToStr(LayOutToSchema(lay));
}

QString TZOReNFe::GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico) {
    const QString nome = NomeSchemaDoServico(LayOutToServico(ALayOut));
    if (nome.isEmpty()) return QString();
    double versao = VersaoServico;
    return LocalizarSchema(nome, versao);
}

// The path is only composed, with no search for a lower version: 1.0 ends in "_v1.00.xsd". Version
// 0 gives an empty path. PathSchemas is joined without a separator, so it has to end with one.
QString TZOReNFe::GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico) {
    if (VersaoServico == 0) return QString();
    QString nome = SchemaEventoNFeToStr(ASchemaEventoNFe);
    if (ASchemaEventoNFe == schEnvEPEC) nome += GetNomeModeloDFe();
    return Configuracoes().Arquivos().PathSchemas() + nome + QStringLiteral("_v") +
           QString::number(VersaoServico, 'f', 2) + QStringLiteral(".xsd");
}

void TZOReNFe::LerServicoDeParams(TLayOut LayOutServico, double& Versao, QString& URL, QString& Servico,
                                  QString& SoapAction) {
    TConfiguracoesNFe& c = Configuracoes();
    QString uf = c.WebServices().UF();
    if (c.Geral().FormaEmissao() == teSVCAN) uf = QStringLiteral("SVC-AN");
    else if (c.Geral().FormaEmissao() == teSVCRS) uf = QStringLiteral("SVC-RS");
    // Whatever the caller left in Versao is overwritten with the configured version before the
    // base lookup, and the texts are cleared so that no earlier result survives.
    Versao = VersaoDFToDbl(c.Geral().VersaoDF());
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    TZOReDFe::LerServicoDeParams(GetNomeModeloDFe(), uf, c.WebServices().Ambiente(), LayOutToServico(LayOutServico),
                                 Versao, URL, Servico, SoapAction);
}

QString TZOReNFe::LerVersaoDeParams(TLayOut LayOutServico) {
    TConfiguracoesNFe& c = Configuracoes();
    const double v = TZOReDFe::LerVersaoDeParams(GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente(),
                                                 LayOutToServico(LayOutServico), VersaoDFToDbl(c.Geral().VersaoDF()));
    return QString::number(v, 'f', 2);
}

QString TZOReNFe::GetNomeModeloDFe() { return ModeloDFToPrefixo(Configuracoes().Geral().ModeloDF()); }

QString TZOReNFe::GetNameSpaceURI() { return QString::fromLatin1(kNFeNamespace); }

void TZOReNFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC, const QStringList& Anexos, QIODevice* StreamNFe,
                           const QString& NomeArq, const QStringList& sReplyTo, const QStringList& sBCC) {
    SetStatus(stNFeEmail);
    try {
        TZOReDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo, sBCC);
    } catch (...) {
        // The status goes back to idle on failure too, and the bare throw passes on the original
        // exception with its type.
        SetStatus(stIdle);
        throw;
    }
    SetStatus(stIdle);
}

// ---- event and voiding prints, the event's e-mail ------------------------------------------------

TZOReDFeDANFeReport* TZOReNFe::DANFEDosEventos() {
    // GerarException may return when the error was handled. The pointer is then null, which is why
    // each print method tests it before use.
    if (!FDANFE) GerarException(QStringLiteral("Componente DANFE não associado."));
    return FDANFE;
}

void TZOReNFe::ImprimirEvento() {
    if (TZOReDFeDANFeReport* d = DANFEDosEventos()) d->ImprimirEVENTO(nullptr);
}
void TZOReNFe::ImprimirEventoPDF() {
    if (TZOReDFeDANFeReport* d = DANFEDosEventos()) d->ImprimirEVENTOPDF(nullptr);
}
void TZOReNFe::ImprimirInutilizacao() {
    if (TZOReDFeDANFeReport* d = DANFEDosEventos()) d->ImprimirINUTILIZACAO(nullptr);
}
void TZOReNFe::ImprimirInutilizacaoPDF() {
    if (TZOReDFeDANFeReport* d = DANFEDosEventos()) d->ImprimirINUTILIZACAOPDF(nullptr);
}

bool TZOReNFe::GravarStream(QIODevice& AStream) {
    // XML already present is reused, so events changed after it was generated are not picked up
    // until XmlEnvio is emptied.
    if (FEventoNFe->XmlEnvio.isEmpty()) FEventoNFe->GerarXml();
    // open() fails on a device that is already open, hence the close. On success the device stays
    // open for the caller.
    if (AStream.isOpen()) AStream.close();
    if (auto* b = qobject_cast<QBuffer*>(&AStream)) b->buffer().clear();
    if (!AStream.open(QIODevice::ReadWrite | QIODevice::Truncate)) return false;
    AStream.write(ZOReLibXml::BytesDocumento(FEventoNFe->XmlEnvio));
    // Writing leaves the position at the end; without the rewind a reader such as the mail
    // attachment would find nothing.
    AStream.seek(0);
    return true;
}

void TZOReNFe::EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                                 const QStringList& sCC, const QStringList& Anexos, const QStringList& sReplyTo) {
    QStringList anexos = Anexos;
    QBuffer xml;
    GravarStream(xml);
    // Runs before ArquivoPDF is read, so that a path set by this print is the one attached. If a
    // missing DANFE was handled without an exception, the mail goes without the PDF.
    ImprimirEventoPDF();
    if (FDANFE && !FDANFE->ArquivoPDF().isEmpty()) anexos << FDANFE->ArquivoPDF();
    QString id;
    // The attachment is named after the digits of the first event's id, without its letters. With
    // no event the name is just "-procEventoNFe.xml".
    if (FEventoNFe->Evento.Count() > 0)
        for (const QChar c : FEventoNFe->Evento[0].InfEvento.id)
            if (c.isDigit()) id += c;
    EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &xml, id + QStringLiteral("-procEventoNFe.xml"), sReplyTo);
}

// ---- QR code -----------------------------------------------------------------------------------

namespace {

// Amount with two decimals and a point; halves away from zero, or to the even cent.
QString Centavos(const Currency& v, bool metadeParaPar, bool comPonto) {
    // Raw counts ten-thousandths, so integer arithmetic rounds without floating-point error.
    // 12.3450 is 123450: 1234 cents, remainder 50. Halves away from zero give 12.35; halves to
    // even keep 12.34, as 1234 is even. Rounding works on the absolute value and the sign returns
    // afterwards, so negative amounts mirror positive ones.
    const qint64 raw = v.Raw();
    const qint64 absRaw = raw < 0 ? -raw : raw;
    qint64 c = absRaw / 100;
    const qint64 resto = absRaw % 100;
    if (resto > 50 || (resto == 50 && (!metadeParaPar || (c % 2) == 1))) ++c;
    if (raw < 0) c = -c;
    if (!comPonto) return QString::number(c);
    const qint64 a = c < 0 ? -c : c;
    return (c < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString Hexa(const QString& texto, bool minusculas) {
    // Encodes the characters of the text as they stand, without decoding base64 first: "o=" gives
    // "6F3D", or "6f3d" in lower case.
    const QString h = QString::fromLatin1(texto.toLatin1().toHex());
    return minusculas ? h : h.toUpper();
}

QString Sha1Hexa(const QString& texto) {
    return QString::fromLatin1(QCryptographicHash::hash(texto.toLatin1(), QCryptographicHash::Sha1).toHex()).toUpper();
}

// The hexadecimal text is part of what the QR code hash covers, so changing the case for a state
// changes its hash as well.
bool HexaMinusculo(int cUF) { return cUF == 35 || cUF == 41 || cUF == 50; }

// The key's emission-type digit 9: offline contingency.
bool Offline(const QString& chave) { return chave.size() == 44 && chave.at(34) == QLatin1Char('9'); }

// Always two digits, "05" for the fifth; an invalid date gives "00".
QString Dia(const QDateTime& d) { return QStringLiteral("%1").arg(d.date().day(), 2, 10, QLatin1Char('0')); }

}  // namespace

TpcnVersaoQrCode TZOReNFe::AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode, TpcnVersaoDF AVersaoXML) {
    // XML other than 4.00 yields veqr000, which GetURLQRCode treats like version 1. For 4.00 the
    // configured version is raised to at least veqr100.
    if (AVersaoXML != ve400) return veqr000;
    return AVersaoQRCode > veqr100 ? AVersaoQRCode : veqr100;
}

QString TZOReNFe::GetURLConsultaNFCe(int CUF, TZOReTipoAmbiente TipoAmbiente, double Versao) {
    bool ok = false;
    // The address is looked up by the adjusted QR code version, not by the XML version passed in.
    const TpcnVersaoQrCode qr = AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode(), DblToVersaoDF(ok, Versao));
    return LerURLDeParams(QStringLiteral("NFCe"), CodigoUFToSiglaUF(CUF), TipoAmbiente,
                          QStringLiteral("URL-ConsultaNFCe"), VersaoQrCodeToDbl(qr));
}

QString TZOReNFe::EnderecoQRCode(int cUF, TZOReTipoAmbiente tpAmb, double versao) {
    return LerURLDeParams(QStringLiteral("NFCe"), CodigoUFToSiglaUF(cUF), tpAmb, QStringLiteral("URL-QRCode"), versao);
}

QString TZOReNFe::GetURLQRCode(const TNFe& FNFe) {
    const TGeralConfNFe& geral = Configuracoes().Geral();
    bool ok = false;
    const TpcnVersaoQrCode qr = AjustarVersaoQRCode(geral.VersaoQRCode(), DblToVersaoDF(ok, FNFe.infNFe.Versao));
    const QString idEstrangeiro = FNFe.Dest.idEstrangeiro.trimmed();
    const QString docDest = ZOReCampos::SomenteDigitos(FNFe.Dest.CNPJCPF);
    TCamposQRCode c;
    c.cUF = FNFe.Ide.cUF;
    c.tpAmb = FNFe.Ide.tpAmb;
    c.chave = ZOReCampos::SomenteDigitos(FNFe.infNFe.ID);
    // A foreign id takes precedence over the CNPJ or CPF.
    c.cDest = !idEstrangeiro.isEmpty() ? idEstrangeiro : docDest;
    c.dEmi = FNFe.Ide.dEmi;
    c.vNF = FNFe.Total.ICMSTot.vNF;
    c.vICMS = FNFe.Total.ICMSTot.vICMS;
    c.DigestValue = FNFe.signature.DigestValue;

    // Version 3 does not use the CSC. Online it is just key|3|environment; offline adds day,
    // total, recipient type, recipient and signature.
    if (qr == veqr300) {
        const QString vNF = Centavos(c.vNF, false, true);
        QString p = c.chave + QStringLiteral("|3|") + TipoAmbienteToStr(c.tpAmb);
        if (Offline(c.chave)) {
            // 14 digits give "1", 11 give "2" and a foreign id "3". Without a recipient both
            // fields stay empty but their separators remain, so the field positions do not shift.
            QString tipo;
            if (!idEstrangeiro.isEmpty()) tipo = QStringLiteral("3");
            if (docDest.size() == 11) tipo = QStringLiteral("2");
            if (docDest.size() == 14) tipo = QStringLiteral("1");
            p += QLatin1Char('|') + Dia(c.dEmi) + QLatin1Char('|') + vNF + QLatin1Char('|') + tipo + QLatin1Char('|') +
                 c.cDest;
            // The right side is evaluated before the append, so the signature covers p up to the
            // recipient, without the separator that precedes the signature itself.
            p += QLatin1Char('|') + QString::fromLatin1(SSL().CalcHash(p.toLatin1(), dgstSHA1, outBase64, true));
        }
        const QString base = EnderecoQRCode(c.cUF, c.tpAmb, 3.0);
        return base + (base.contains(QStringLiteral("?p=")) ? QString() : QStringLiteral("?p=")) + p;
    }
    return qr == veqr200 ? QRCodeVersao2(c, 2) : QRCodeVersao1(c);
}

QString TZOReNFe::GetURLQRCode(int CUF, TZOReTipoAmbiente TipoAmbiente, const QString& AChaveNFe,
                               const QString& Destinatario, const QDateTime& DataHoraEmissao,
                               const Currency& ValorTotalNF, const Currency& ValorTotalICMS,
                               const QString& DigestValue, double Versao) {
    bool ok = false;
    const TpcnVersaoQrCode qr =
        AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode(), DblToVersaoDF(ok, Versao));
    TCamposQRCode c;
    c.cUF = CUF;
    c.tpAmb = TipoAmbiente;
    c.chave = ZOReCampos::SomenteDigitos(AChaveNFe);
    // Only trimmed, so a foreign id keeps its letters. Of the builders called here, only version 1
    // writes it.
    c.cDest = Destinatario.trimmed();
    c.dEmi = DataHoraEmissao;
    c.vNF = ValorTotalNF;
    c.vICMS = ValorTotalICMS;
    c.DigestValue = DigestValue;
    // Unlike the overload taking a document, this path needs the CSC for version 3 as well and
    // uses no certificate.
    if (qr == veqr300) return QRCodeVersao2(c, 3);
    return qr == veqr200 ? QRCodeVersao2(c, 2) : QRCodeVersao1(c);
}

qlonglong TZOReNFe::IdCSCObrigatorio() {
    // Versions 1 and 2 hash the taxpayer's security code: without it the authority refuses the
    // QR code, so its absence is an error, never a made-up token.
    const TGeralConfNFe& geral = Configuracoes().Geral();
    bool idOk = false;
    // Leading zeros are lost here: "000001" becomes 1. Version 2 writes it that way, while version
    // 1 pads it back to six digits. Empty or non-numeric text fails the conversion and raises.
    const qlonglong id = geral.IdCSC().toLongLong(&idOk);
    if (!idOk || id <= 0)
        throw EZOReNFeException(
            QStringLiteral("QR-Code da NFC-e: o identificador do CSC (IdCSC) não está configurado"));
    if (geral.CSC().isEmpty())
        throw EZOReNFeException(QStringLiteral("QR-Code da NFC-e: o CSC não está configurado"));
    return id;
}

QString TZOReNFe::QRCodeVersao2(const TCamposQRCode& c, int versao) {
    const qlonglong id = IdCSCObrigatorio();
    QString p = c.chave + QLatin1Char('|') + QString::number(versao) + QLatin1Char('|') + TipoAmbienteToStr(c.tpAmb) +
                QLatin1Char('|');
    // The day, total and digest go in only for an offline key. Online with id 1 the parameter
    // reads key|2|environment|1|hash.
    if (Offline(c.chave))
        p += Dia(c.dEmi) + QLatin1Char('|') + Centavos(c.vNF, false, true) + QLatin1Char('|') +
             Hexa(c.DigestValue, HexaMinusculo(c.cUF)) + QLatin1Char('|');
    const QString idToken = QString::number(id);
    const QString base = EnderecoQRCode(c.cUF, c.tpAmb, versao);
    // The hash covers p, the id and the CSC joined without a separator between the last two. The
    // CSC enters only the hash and is never written in the address.
    return base + (base.contains(QStringLiteral("?p=")) ? QString() : QStringLiteral("?p=")) + p + idToken +
           QLatin1Char('|') + Sha1Hexa(p + idToken + Configuracoes().Geral().CSC());
}

QString TZOReNFe::QRCodeVersao1(const TCamposQRCode& c) {
    const qlonglong id = IdCSCObrigatorio();
    const bool minusculas = HexaMinusculo(c.cUF);
    const QString idToken = QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
    // The offset by this component's own setting, also when the receipt layouts call it with no
    // document generated before.
    NFeFuso::Configurar(Configuracoes().WebServices().TimeZoneConf());
    // The date is encoded with its zone offset, so the offset must be configured first; another
    // offset gives another text and another hash.
    const QString dhEmi = Hexa(NFeFuso::DataHoraComFuso(c.dEmi, c.cUF), minusculas);
    // An empty recipient leaves out the whole cDest parameter. The text ends in "cIdToken="
    // because the padded id follows directly, both in the address and in the hashed text.
    const QString p = QStringLiteral("chNFe=") + c.chave + QStringLiteral("&nVersao=100&tpAmb=") +
                      TipoAmbienteToStr(c.tpAmb) + (c.cDest.isEmpty() ? QString() : QStringLiteral("&cDest=") + c.cDest) +
                      QStringLiteral("&dhEmi=") + dhEmi + QStringLiteral("&vNF=") + Centavos(c.vNF, false, true) +
                      QStringLiteral("&vICMS=") + Centavos(c.vICMS, false, true) + QStringLiteral("&digVal=") +
                      Hexa(c.DigestValue, minusculas) + QStringLiteral("&cIdToken=");
    const QString base = EnderecoQRCode(c.cUF, c.tpAmb, 1.0);
    // A base address that already has a query is continued with "&". The base itself is not
    // hashed.
    return base + (base.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?")) + p + idToken +
           QStringLiteral("&cHashQRCode=") + Sha1Hexa(p + idToken + Configuracoes().Geral().CSC());
}

// ---- contingency data key ----------------------------------------------------------------------

QString TZOReNFe::GerarChaveContingencia(const TNFe& FNFe) {
    // The 35 digits are state (2), emission type (1), recipient document (14), total (14), ICMS
    // flag (1), ST flag (1) and day (2). Each part must keep its width, or DigitoChaveContingencia
    // rejects the length and returns 0.
    const bool exterior = FNFe.Dest.EnderDest.UF == QLatin1String("EX");
    QString k;
    if (exterior) k = QStringLiteral("99");
    else {
        // The first two digits of a city code are its state: 3550308 gives "35". An outgoing note
        // uses the recipient's city, any other the issuer's.
        const int cMun = FNFe.Ide.tpNF == tnSaida ? FNFe.Dest.EnderDest.cMun : FNFe.Emit.EnderEmit.cMun;
        k = cMun > 0 ? QString::number(cMun).left(2) : QString();
    }
    const TZOReTipoEmissao t = FNFe.Ide.tpEmis;
    k += (t == teContingencia || t == teFSDA || t == teSVCAN || t == teSVCRS) ? TipoEmissaoToStr(t)
                                                                               : QStringLiteral("0");
    // Padding only lengthens: an 11-digit CPF gets three leading zeros, while a longer text would
    // not be cut.
    k += exterior ? QString(14, QLatin1Char('0'))
                  : ZOReCampos::SomenteDigitos(FNFe.Dest.CNPJCPF).rightJustified(14, QLatin1Char('0'));
    // In cents without a point, halves going to the even cent: 1234.5650 gives "00000000123456",
    // whereas the QR code would show 1234.57.
    k += Centavos(FNFe.Total.ICMSTot.vNF, true, false).rightJustified(14, QLatin1Char('0'));
    // Tests the unrounded amount, so even 0.0001 counts as having ICMS.
    k += FNFe.Total.ICMSTot.vICMS.Raw() != 0 ? QStringLiteral("1") : QStringLiteral("2");
    k += FNFe.Total.ICMSTot.vST.Raw() != 0 ? QStringLiteral("1") : QStringLiteral("2");
    k += QStringLiteral("%1").arg(FNFe.Ide.dEmi.date().day(), 2, 10, QLatin1Char('0'));
    return k + QString::number(DigitoChaveContingencia(k));
}

int TZOReNFe::DigitoChaveContingencia(const QString& Chave35) {
    // A key of another length or with a non-digit returns 0, which is also a valid check digit, so
    // 0 alone does not reveal a bad key.
    if (Chave35.size() != 35) return 0;
    static constexpr int kPesos[] = {4, 3, 2, 9, 8, 7, 6, 5};
    int soma = 0;
    for (int i = 0; i < 35; ++i) {
        if (!Chave35.at(i).isDigit()) return 0;
        // 4, 3, 2, then 9 down to 2 over and over.
        const int peso = i < 3 ? kPesos[i] : 9 - ((i - 3) % 8);
        soma += Chave35.at(i).digitValue() * peso;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0. A
    // key of "1" followed by 34 zeros sums to 4 and gives 7.
    return resto <= 1 ? 0 : 11 - resto;
}

}  // namespace zunfo

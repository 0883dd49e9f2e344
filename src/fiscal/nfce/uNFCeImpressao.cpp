/*
 * Prints a station's NFC-e receipts and e-mails them as PDF. Configuration picks one of two
 * layouts, links it to the station's NFC-e component with SetDANFE and fills it from stored
 * settings; printing then goes through whichever layout is linked. E-mailing takes the report form
 * layout, loads the stored document, writes the body and sends. Both paths share the station's
 * single component, so its loaded document and linked layout are state that one call leaves for
 * the next. Configure and load before printing. InstalaImpressaoNFCe hangs the object on the
 * station's hooks, which is how the station reaches it.
 */
#include "fiscal/nfce/uNFCeImpressao.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uImpressorasLog.h"
#include "core/uPaths.h"
#include "core/uServicosMenu.h"
#include "fiscal/layouts/uZOReNFeDANFCeFortes.h"
#include "fiscal/layouts/uZOReNFeDANFeESCPOS.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/base/uZOReMailSmtp.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "printing/uCadastroImpressoras.h"
#include "printing/uZORePosPrinter.h"

#include <QDir>
#include <QFileInfo>

namespace zunfo {

namespace {

const QString kNFCE = QStringLiteral("NFCE");

// A station-store value as a whole number; anything else fails the set-up.
int Inteiro(const QString& nome) {
    // A missing setting counts as "0", but a text that is not a whole number, such as "12,5" or a
    // blank, fails the conversion and raises with the setting's name. Surrounding spaces are
    // tolerated, so " 48 " gives 48.
    const QString texto = TServicosMenu::LerString(nome, QStringLiteral("0")).trimmed();
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido (%2)").arg(texto, nome));
    return v;
}

}  // namespace

TImpressaoNFCe::TImpressaoNFCe(TdmNFCeDados& aEstacao)
    : FEstacao(aEstacao), FPosPrinter(std::make_unique<TZORePosPrinter>()),
      FESCPOS(std::make_unique<TZOReNFeDANFeESCPOS>()), FFortes(std::make_unique<TZOReNFeDANFCeFortes>()) {
    // The module's fixed driver settings: QR model 2, module 4, level L, bar codes without text.
    FPosPrinter->ConfigQRCode().SetTipo(2);
    FPosPrinter->ConfigQRCode().SetLarguraModulo(4);
    FPosPrinter->ConfigQRCode().SetErrorLevel(0);
    FPosPrinter->ConfigBarras().MostrarCodigo = false;
    // A starting value only: ConfiguraEscPos replaces it with LINHASENTREEXTRATOS.
    FPosPrinter->SetLinhasEntreCupons(0);
    // Each receipt opens and closes the port: a spooler queue only prints a job once it is
    // closed, and the next receipt may be minutes away.
    FPosPrinter->SetControlePorta(true);
    // The layout borrows the driver and this object keeps owning it. FPosPrinter is declared
    // before both layouts, so it is destroyed after them; keep that order in the class. EventoNFe
    // likewise points into the station, which has to outlive this object.
    FESCPOS->SetPosPrinter(FPosPrinter.get());
    FESCPOS->EventoNFe = &FEstacao.EventoNFe();
}

// Either layout may have been linked to the station's component by a configuration or an e-mail,
// so both let go of it here, while they still exist; the members are destroyed after this body.
TImpressaoNFCe::~TImpressaoNFCe() {
    FESCPOS->SetZOReNFe(nullptr);
    FFortes->SetZOReNFe(nullptr);
}

QString TImpressaoNFCe::ArquivoLogo() const {
    // Only a file name: the logo never comes from outside Imagens.
    const QString nome =
        QFileInfo(FEstacao.LeString(kNFCE, QStringLiteral("LOGO_CUPOM"), QStringLiteral("logoCupom.bmp")).trimmed()).fileName();
    // The suffix is compared in lower case: "C:/fotos/Loja.PNG" is cut to "Loja.PNG", passes as
    // "png" and is looked up as Imagens/Loja.PNG. Other types, a blank name and a missing file all
    // give an empty string, which callers take as no logo.
    const QString sufixo = QFileInfo(nome).suffix().toLower();
    if (nome.isEmpty() || (sufixo != QLatin1String("png") && sufixo != QLatin1String("bmp"))) return QString();
    const QString caminho = Paths::InProgramFolder(QStringLiteral("Imagens/") + nome);
    return QFileInfo::exists(caminho) ? caminho : QString();
}

// Settings both layouts understand, through their common base. They are read again at each
// configuration, so a changed setting counts from the next one on. Without an entry the QR code
// goes at the side and the other three options are off.
void TImpressaoNFCe::ConfiguraComum(TZOReNFeDANFCEClass& l) {
    l.SetImprimeTotalLiquido(FEstacao.LeBoolean(kNFCE, QStringLiteral("IMPRIME_TOTAL_LIQUIDO"), false));
    l.SetImprimeCodigoEan(FEstacao.LeBoolean(kNFCE, QStringLiteral("IMPRIME_EAN"), false));
    l.ImprimeDescAcrescItem = FEstacao.LeBoolean(kNFCE, QStringLiteral("IMPRIME_DESC_ACRES_ITEM"), false);
    l.ImprimeQRCodeLateral = FEstacao.LeBoolean(kNFCE, QStringLiteral("IMPRIME_QRCODE_LATERAL"), true);
}

void TImpressaoNFCe::ConfiguraEscPos() {
    const QString codigo = TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0"));
    QString porta;
    // The port comes either ready made from the printer's record or is built from its path as a
    // RAW: port.
    if (TCadastroImpressoras::ModoEscposEmpresa()) {
        porta = TdmImpressorasLog::doCapturaPortaEscPosImpressora(codigo);
    } else {
        QString caminho = TdmImpressorasLog::doCapturaCaminhoImpressora(codigo);
        // The prefix is taken off before it is put back, so a path stored with or without it ends
        // up with exactly one: both "Caixa" and "RAW:Caixa" become "RAW:Caixa".
        caminho.remove(QStringLiteral("RAW:"));
        porta = QStringLiteral("RAW:") + caminho;
    }
    // A driver still active from an earlier configuration is stopped before its port and model
    // change; Ativar at the end starts it again with the whole new set.
    if (FPosPrinter->Ativo()) FPosPrinter->Desativar();
    FEstacao.ZOReNFCe().SetDANFE(FESCPOS.get());
    FPosPrinter->SetPorta(porta);
    ConfiguraComum(*FESCPOS);
    FPosPrinter->ConfigBarras().LarguraLinha = Inteiro(QStringLiteral("LARGURACODIGOBARRA"));
    FPosPrinter->SetColunasFonteNormal(Inteiro(QStringLiteral("COLUNAS")));
    const int modelo = Inteiro(QStringLiteral("MODELONAOFISCAL"));
    // The range is checked before the cast because the number comes from a setting: valid models
    // run from 0 to kZORePosPrinterModelos - 1.
    if (modelo < 0 || modelo >= kZORePosPrinterModelos)
        throw Exception(QStringLiteral("Modelo de impressora inválido: %1").arg(modelo));
    FPosPrinter->SetModelo(static_cast<TZORePosPrinterModelo>(modelo));
    FPosPrinter->SetLinhasEntreCupons(Inteiro(QStringLiteral("LINHASENTREEXTRATOS")));
    const int espaco = Inteiro(QStringLiteral("ESPACOENTRELINHAS"));
    // The driver takes a single byte. Without this check 256 would wrap to 0 in the cast and -1 to
    // 255.
    if (espaco < 0 || espaco > 255) throw Exception(QStringLiteral("Espaço entre linhas inválido: %1").arg(espaco));
    FPosPrinter->SetEspacoEntreLinhas(static_cast<quint8>(espaco));
    FESCPOS->SetSite(QStringLiteral(" "));
    FESCPOS->SetSistema(QStringLiteral(" "));
    FESCPOS->ViaConsumidor = true;
    FPosPrinter->Ativar();
}

// Leaves the receipt printer driver alone: this layout gets the printer's path directly, with no
// RAW: prefix, and takes its paper width and margins from the settings.
void TImpressaoNFCe::ConfiguraFortes() {
    FEstacao.ZOReNFCe().SetDANFE(FFortes.get());
    ConfiguraComum(*FFortes);
    FFortes->SetMostraPreview(TServicosMenu::LerBoolean(QStringLiteral("EXIBIRPREVIEWEXTRATO"), false));
    FFortes->LarguraBobina = Inteiro(QStringLiteral("LARGURA"));
    FFortes->SetMargemSuperior(Inteiro(QStringLiteral("MARGEMTOPO")));
    FFortes->SetMargemInferior(Inteiro(QStringLiteral("MARGEMRODAPE")));
    FFortes->SetMargemEsquerda(Inteiro(QStringLiteral("MARGEMESQUERDA")));
    FFortes->SetMargemDireita(Inteiro(QStringLiteral("MARGEMDIREITA")));
    FFortes->SetSite(QStringLiteral(" "));
    FFortes->SetSistema(QStringLiteral(" "));
    FFortes->ViaConsumidor = true;
    const QString codigo = TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0"));
    FFortes->SetImpressora(TdmImpressorasLog::doCapturaCaminhoImpressora(codigo));
    const QString logo = ArquivoLogo();
    if (!logo.isEmpty()) FFortes->SetLogo(logo);
}

bool TImpressaoNFCe::doConfiguraImpressao(bool Escpos) {
    try {
        const QString codigo = TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0"));
        // With no printer path the method returns before linking anything, so the component keeps
        // the layout it had. DoEnviaNFCePorEmail has to allow for that.
        if (TdmImpressorasLog::doCapturaCaminhoImpressora(codigo).trimmed().isEmpty()) return false;
        if (Escpos) ConfiguraEscPos();
        else ConfiguraFortes();
        return true;
    } catch (...) {
        return false;
    }
}

void TImpressaoNFCe::Imprime(bool aViaConsumidor) {
    TZOReNFe& nfce = FEstacao.ZOReNFCe();
    // Overrides the ViaConsumidor = true left by the configuration, for this copy. The cast gives
    // null when no layout of this family is linked, and the choice of copy is then skipped.
    if (auto* l = dynamic_cast<TZOReNFeDANFCEClass*>(nfce.DANFE())) l->ViaConsumidor = aViaConsumidor;
    nfce.NotasFiscais().Imprimir();
}

QStringList TImpressaoNFCe::ToTextoMensagemEmail() {
    TZOReNFe& nfce = FEstacao.ZOReNFCe();
    if (nfce.NotasFiscais().Count() == 0) throw Exception(QStringLiteral("Nenhuma NFC-e carregada"));
    const TNFe& n = nfce.NotasFiscais().Items(0).NFe();
    const QString portal = FEstacao.LeString(kNFCE, QStringLiteral("PORTAL_NFE"), QStringLiteral("www.nfe.fazenda.gov.br/portal"));
    QString chave = n.infNFe.ID;
    // The document's ID is the access key with "NFe" in front; the portal asks for the 44 digits
    // alone.
    if (chave.startsWith(QLatin1String("NFe"))) chave = chave.mid(3);
    QStringList l;
    // Number and series are padded with zeros to 9 and 3 digits: number 123 of series 1 reads
    // "000000123" and "001".
    l << QStringLiteral("Prezados,") << QString() << QStringLiteral("Vocês estão recebendo o arquivo XML referente à NFC-e:")
      << QStringLiteral("Número: ") + QStringLiteral("%1").arg(n.Ide.nNF, 9, 10, QLatin1Char('0'))
      << QStringLiteral("Série: ") + QStringLiteral("%1").arg(n.Ide.serie, 3, 10, QLatin1Char('0'))
      << QStringLiteral("Data de Emissão: ") + n.Ide.dEmi.toString(QStringLiteral("dd/MM/yyyy"))
      << QStringLiteral("Emitente: ") + n.Emit.xNome;
    // An NFC-e may be issued to an unnamed consumer; the line is then left out.
    if (!n.Dest.xNome.isEmpty()) l << QStringLiteral("Destinatário: ") + n.Dest.xNome;
    l << QString() << QStringLiteral("Autorizada em: ") + n.procNFe.dhRecbto.toString(QStringLiteral("dd/MM/yyyy"))
      << QStringLiteral("Número do protocolo: ") + n.procNFe.nProt << QStringLiteral("Chave de acesso: ") + chave << QString()
      << QStringLiteral("Para se certificar que esta NFC-e é válida, queira por favor consultar sua autenticidade no portal "
                        "nacional da nota fiscal eletrônica em ") +
             portal + QStringLiteral(", utilizando a chave de acesso contida no DANFE.")
      << QString() << QString() << QStringLiteral("Atenciosamente,") << QString() << n.Emit.xNome
      << n.Emit.EnderEmit.xMun + QLatin1Char('/') + n.Emit.EnderEmit.UF << n.Emit.EnderEmit.fone;
    return l;
}

void TImpressaoNFCe::DoEnviaNFCePorEmail(const QString& aChave, const QString& aEmailDest, const QString& aEmailCopia) {
    try {
        // Both addresses are checked before the component is touched, so a missing one fails
        // without changing the loaded document or the layout.
        if (aEmailDest.trimmed().isEmpty()) throw Exception(QStringLiteral("Destinatário não possui e-mail !"));
        const QString remetente = TServicosMenu::LerString(QStringLiteral("REMETENTE"), QString()).trimmed();
        if (remetente.isEmpty()) throw Exception(QStringLiteral("Loja não possui e-mail configurado !"));
        QDir().mkpath(Paths::InProgramFolder(QStringLiteral("pdf")));
        QStringList copias;
        if (!aEmailCopia.trimmed().isEmpty()) copias << aEmailCopia.trimmed();
        FEstacao.doConfigurarNFCe();
        // The report form makes the PDF; when no printer is set up it still writes the file.
        doConfiguraImpressao(false);
        TZOReNFe& nfce = FEstacao.ZOReNFCe();
        // Linked again because doConfiguraImpressao(false) may have returned early, and its result
        // is ignored on purpose: the PDF needs this layout, not a printer.
        nfce.SetDANFE(FFortes.get());
        FEstacao.doCarregarXMLNFeFromDB(aChave);
        NotaFiscal& nota = nfce.NotasFiscais().Items(0);
        const TNFe& n = nota.NFe();
        FFortes->SetPathPDF(Paths::InProgramFolder(QStringLiteral("pdf")));
        // Set after loading, since the name carries the document's number: 123 gives
        // "Cupom_123.pdf".
        FFortes->SetNomeDocumento(QStringLiteral("Cupom_%1.pdf").arg(n.Ide.nNF));
        // Number 123 of series 1 gives "NFC-e 000000123/001 - " and the issuer's name. The name is
        // appended outside the format, so a % in it stays plain text.
        const QString assunto = QString::asprintf("NFC-e %9.9d/%3.3d - ", n.Ide.nNF, n.Ide.serie) + n.Emit.xNome;
        const QStringList corpo = ToTextoMensagemEmail();
        TZOReMailSmtp smtp;
        if (ConfiguraEmail) ConfiguraEmail(smtp);
        else doConfiguraEmail(smtp);
        TZOReMailTextoPuro mail(smtp);
        mail.AddReplyTo(remetente);
        nfce.SetMAIL(&mail);
        // Declared after mail, so it is destroyed first: the component drops its pointer before
        // mail goes away, on success and on an exception alike.
        struct Soltar {
            TZOReNFe& c;
            ~Soltar() { c.SetMAIL(nullptr); }
        } soltar{nfce};
        nota.EnviarEmail(aEmailDest.trimmed(), assunto, corpo, true, copias, {}, {remetente}, true, {});
    } catch (const Exception& e) {
        if (FEstacao.OnFechaStatus) FEstacao.OnFechaStatus();
        throw Exception(QStringLiteral("[ENVIAR E-MAIL NFC-E]\r\n") + e.message());
    }
}

// Each of the three hooks holds a shared pointer, so the object lives until the last hook and the
// returned pointer are gone. The object itself keeps a plain reference to the station, so a caller
// must not keep the returned pointer in use beyond the station's life.
std::shared_ptr<TImpressaoNFCe> InstalaImpressaoNFCe(TdmNFCeDados& aEstacao) {
    auto impressao = std::make_shared<TImpressaoNFCe>(aEstacao);
    aEstacao.ConfiguraImpressao = [impressao](bool aEscpos) { return impressao->doConfiguraImpressao(aEscpos); };
    aEstacao.ImprimeDocumento = [impressao](bool aVia) { impressao->Imprime(aVia); };
    aEstacao.EnviaNFCePorEmail = [impressao](const QString& c, const QString& d, const QString& e) {
        impressao->DoEnviaNFCePorEmail(c, d, e);
    };
    return impressao;
}

}  // namespace zunfo

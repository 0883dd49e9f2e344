#include "fiscal/nfce/uNFCeImpressao.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uImpressorasLog.h"
#include "core/uPaths.h"
#include "core/uServicosMenu.h"
#include "fiscal/layouts/uZOReNFeDANFCeFortes.h"
#include "fiscal/layouts/uZOReNFeDANFeESCPOS.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "printing/uCadastroImpressoras.h"
#include "printing/uZORePosPrinter.h"

#include <QFileInfo>

namespace zunfo {

namespace {

const QString kNFCE = QStringLiteral("NFCE");

// A station-store value as a whole number; anything else fails the set-up.
int Inteiro(const QString& nome) {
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
    FPosPrinter->SetLinhasEntreCupons(0);
    // Each receipt opens and closes the port: a spooler queue only prints a job once it is
    // closed, and the next receipt may be minutes away.
    FPosPrinter->SetControlePorta(true);
    FESCPOS->SetPosPrinter(FPosPrinter.get());
    FESCPOS->EventoNFe = &FEstacao.EventoNFe();
}

TImpressaoNFCe::~TImpressaoNFCe() {
    FESCPOS->SetZOReNFe(nullptr);
    FFortes->SetZOReNFe(nullptr);
}

QString TImpressaoNFCe::ArquivoLogo() const {
    // Only a file name: the logo never comes from outside Imagens.
    const QString nome =
        QFileInfo(FEstacao.LeString(kNFCE, QStringLiteral("LOGO_CUPOM"), QStringLiteral("logoCupom.bmp")).trimmed()).fileName();
    const QString sufixo = QFileInfo(nome).suffix().toLower();
    if (nome.isEmpty() || (sufixo != QLatin1String("png") && sufixo != QLatin1String("bmp"))) return QString();
    const QString caminho = Paths::InProgramFolder(QStringLiteral("Imagens/") + nome);
    return QFileInfo::exists(caminho) ? caminho : QString();
}

void TImpressaoNFCe::ConfiguraComum(TZOReNFeDANFCEClass& l) {
    l.SetImprimeTotalLiquido(FEstacao.LeBoolean(kNFCE, QStringLiteral("IMPRIME_TOTAL_LIQUIDO"), false));
    l.SetImprimeCodigoEan(FEstacao.LeBoolean(kNFCE, QStringLiteral("IMPRIME_EAN"), false));
    l.ImprimeDescAcrescItem = FEstacao.LeBoolean(kNFCE, QStringLiteral("IMPRIME_DESC_ACRES_ITEM"), false);
    l.ImprimeQRCodeLateral = FEstacao.LeBoolean(kNFCE, QStringLiteral("IMPRIME_QRCODE_LATERAL"), true);
}

void TImpressaoNFCe::ConfiguraEscPos() {
    const QString codigo = TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0"));
    QString porta;
    if (TCadastroImpressoras::ModoEscposEmpresa()) {
        porta = TdmImpressorasLog::doCapturaPortaEscPosImpressora(codigo);
    } else {
        QString caminho = TdmImpressorasLog::doCapturaCaminhoImpressora(codigo);
        caminho.remove(QStringLiteral("RAW:"));
        porta = QStringLiteral("RAW:") + caminho;
    }
    if (FPosPrinter->Ativo()) FPosPrinter->Desativar();
    FEstacao.ZOReNFCe().SetDANFE(FESCPOS.get());
    FPosPrinter->SetPorta(porta);
    ConfiguraComum(*FESCPOS);
    FPosPrinter->ConfigBarras().LarguraLinha = Inteiro(QStringLiteral("LARGURACODIGOBARRA"));
    FPosPrinter->SetColunasFonteNormal(Inteiro(QStringLiteral("COLUNAS")));
    const int modelo = Inteiro(QStringLiteral("MODELONAOFISCAL"));
    if (modelo < 0 || modelo >= kZORePosPrinterModelos)
        throw Exception(QStringLiteral("Modelo de impressora inválido: %1").arg(modelo));
    FPosPrinter->SetModelo(static_cast<TZORePosPrinterModelo>(modelo));
    FPosPrinter->SetLinhasEntreCupons(Inteiro(QStringLiteral("LINHASENTREEXTRATOS")));
    const int espaco = Inteiro(QStringLiteral("ESPACOENTRELINHAS"));
    if (espaco < 0 || espaco > 255) throw Exception(QStringLiteral("Espaço entre linhas inválido: %1").arg(espaco));
    FPosPrinter->SetEspacoEntreLinhas(static_cast<quint8>(espaco));
    FESCPOS->SetSite(QStringLiteral(" "));
    FESCPOS->SetSistema(QStringLiteral(" "));
    FESCPOS->ViaConsumidor = true;
    FPosPrinter->Ativar();
}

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
    if (auto* l = dynamic_cast<TZOReNFeDANFCEClass*>(nfce.DANFE())) l->ViaConsumidor = aViaConsumidor;
    nfce.NotasFiscais().Imprimir();
}

std::shared_ptr<TImpressaoNFCe> InstalaImpressaoNFCe(TdmNFCeDados& aEstacao) {
    auto impressao = std::make_shared<TImpressaoNFCe>(aEstacao);
    aEstacao.ConfiguraImpressao = [impressao](bool aEscpos) { return impressao->doConfiguraImpressao(aEscpos); };
    aEstacao.ImprimeDocumento = [impressao](bool aVia) { impressao->Imprime(aVia); };
    return impressao;
}

}  // namespace zunfo

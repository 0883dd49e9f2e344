#pragma once
// TZOReDFeReport: the print settings every fiscal print layout shares (printer, copies,
// preview, PDF folder and name, logo, credits, margins, decimal places) and the number
// formatters. Amounts always print with a decimal comma and a thousands point, whatever the
// machine's locale.
#include "fiscal/base/uZOReComponent.h"

#include <QString>

namespace zunfo {

enum TDetFormato { tdetInteger, tdetMascara };

// How quantities, unit prices and rates are formatted.
class TCasasDecimais : public TZOReComponent {
public:
    TCasasDecimais() { SetName(QStringLiteral("CasasDecimais")); }

    TDetFormato Formato() const { return FFormato; }
    void SetFormato(TDetFormato v) { FFormato = v; }
    int qCom() const { return FqCom; }
    void SetqCom(int v);  // 0..4
    int vUnCom() const { return FvUnCom; }
    void SetvUnCom(int v);  // 0..10
    int Aliquota() const { return FAliquota; }
    void SetAliquota(int v);  // 0..4
    const QString& MaskqCom() const { return FMaskqCom; }
    void SetMaskqCom(const QString& v) { FMaskqCom = v; }
    const QString& MaskvUnCom() const { return FMaskvUnCom; }
    void SetMaskvUnCom(const QString& v) { FMaskvUnCom = v; }
    const QString& MaskAliquota() const { return FMaskAliquota; }
    void SetMaskAliquota(const QString& v) { FMaskAliquota = v; }

private:
    TDetFormato FFormato = tdetInteger;
    int FqCom = 2;
    int FvUnCom = 2;
    int FAliquota = 2;
    QString FMaskqCom = QStringLiteral(",0.00");
    QString FMaskvUnCom = QStringLiteral(",0.00");
    QString FMaskAliquota = QStringLiteral(",0.00");
};

// Placement of an enlarged logo; kept with the layout's settings.
class TExpandeLogoMarcaConfig : public TZOReComponent {
public:
    TExpandeLogoMarcaConfig() { SetName(QStringLiteral("ExpandeLogoMarcaConfig")); }
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
    int Largura = 0;
    bool Dimensionar = false;
    bool Esticar = true;
};

// A number through a display mask of the original layouts (",0.00", "0", "-,0.00",
// "+,0.00", "#,##0.000"): "," anywhere before the decimal point asks for thousands points,
// the zeros after "." give the decimals, text before the first digit sign is kept in front.
// Halves round away from zero. An empty mask is ",0.00".
QString FormatarComMascara(double valor, const QString& mascara);
// The mask of n decimals: "0" below 1, else ",0." followed by n zeros.
QString MascaraDecimais(int n);
// Money with ",0.00".
QString FormatarValor(double valor);

class TZOReDFeReport : public TZOReComponent {
public:
    TZOReDFeReport();
    ~TZOReDFeReport() override;

    const QString& Impressora() const { return FImpressora; }
    void SetImpressora(const QString& v) { FImpressora = v; }
    const QString& NomeDocumento() const { return FNomeDocumento; }
    // Trimmed; a folder part goes to PathPDF; ".pdf" is added to a name without extension;
    // a blank value keeps the old name.
    void SetNomeDocumento(const QString& v);
    int NumCopias() const { return FNumCopias; }
    void SetNumCopias(int v) {
        if (v >= 0) FNumCopias = v;
    }
    bool MostraPreview() const { return FMostraPreview; }
    void SetMostraPreview(bool v) { FMostraPreview = v; }
    bool MostraSetup() const { return FMostraSetup; }
    void SetMostraSetup(bool v) { FMostraSetup = v; }
    bool MostraStatus() const { return FMostraStatus; }
    void SetMostraStatus(bool v) { FMostraStatus = v; }
    // The stored folder, or the program's folder + "pdf/" when empty; through MontarPathPDF
    // when UsaSeparadorPathPDF is set. Always ends with "/".
    QString PathPDF();
    // The stored text as it was set (trimmed, with its trailing separator).
    const QString& PathPDFGravado() const { return FPathPDF; }
    // Trimmed; a trailing file name with an extension goes to NomeDocumento.
    void SetPathPDF(const QString& v);
    const QString& ArquivoPDF() const { return FArquivoPDF; }
    void SetArquivoPDF(const QString& v) { FArquivoPDF = v; }
    bool UsaSeparadorPathPDF() const { return FUsaSeparadorPathPDF; }
    void SetUsaSeparadorPathPDF(bool v) { FUsaSeparadorPathPDF = v; }
    const QString& Logo() const { return FLogo; }
    void SetLogo(const QString& v) { FLogo = v; }
    const QString& Sistema() const { return FSistema; }
    void SetSistema(const QString& v) { FSistema = v; }
    const QString& Usuario() const { return FUsuario; }
    void SetUsuario(const QString& v) { FUsuario = v; }
    const QString& Site() const { return FSite; }
    void SetSite(const QString& v) { FSite = v; }
    const QString& Email() const { return FEmail; }
    void SetEmail(const QString& v) { FEmail = v; }
    double MargemInferior() const { return FMargemInferior; }
    void SetMargemInferior(double v) { FMargemInferior = v; }
    double MargemSuperior() const { return FMargemSuperior; }
    void SetMargemSuperior(double v) { FMargemSuperior = v; }
    double MargemEsquerda() const { return FMargemEsquerda; }
    void SetMargemEsquerda(double v) { FMargemEsquerda = v; }
    double MargemDireita() const { return FMargemDireita; }
    void SetMargemDireita(double v) { FMargemDireita = v; }
    bool ExpandeLogoMarca() const { return FExpandeLogoMarca; }
    void SetExpandeLogoMarca(bool v) { FExpandeLogoMarca = v; }
    TExpandeLogoMarcaConfig& ExpandeLogoMarcaConfig() { return FExpandeLogoMarcaConfig; }
    TCasasDecimais& CasasDecimais() { return FCasasDecimais; }
    const TCasasDecimais& CasasDecimais() const { return FCasasDecimais; }
    bool AlterarEscalaPadrao() const { return FAlterarEscalaPadrao; }
    void SetAlterarEscalaPadrao(bool v) { FAlterarEscalaPadrao = v; }
    int NovaEscala() const { return FNovaEscala; }
    void SetNovaEscala(int v) { FNovaEscala = v; }

    bool FormularioContinuo() const { return FFormularioContinuo; }
    void SetFormularioContinuo(bool v) { FFormularioContinuo = v; }
    int IndexImpressaoIndividual() const { return FIndexImpressaoIndividual; }
    void SetIndexImpressaoIndividual(int v) { FIndexImpressaoIndividual = v; }
    int IndexImpressaoEventosIndividual() const { return FIndexImpressaoEventosIndividual; }
    void SetIndexImpressaoEventosIndividual(int v) { FIndexImpressaoEventosIndividual = v; }

    // The per-document folder under APath (UsaSeparadorPathPDF); the base keeps APath.
    virtual QString MontarPathPDF(const QString& APath);
    // A whole or negative value prints plainly (3, not 3,000) unless dForcarDecimais.
    virtual QString FormatarQuantidade(double dValor, bool dForcarDecimais = true);
    virtual QString FormatarValorUnitario(double dValor);
    virtual QString FormatarAliquota(double dValor);

    // Every occurrence of the word (case-sensitive) wrapped in the tag and its closing form
    // ("<n>" closes with "</n>").
    static QString AplicarTagPalavra(const QString& ATexto, const QString& APalavra, const QString& ATag);

private:
    QString FImpressora;
    QString FNomeDocumento;
    int FNumCopias = 1;
    bool FMostraPreview = true;
    bool FMostraSetup = false;
    bool FMostraStatus = true;
    QString FPathPDF;
    QString FArquivoPDF;
    bool FUsaSeparadorPathPDF = false;
    QString FLogo;
    QString FSistema;
    QString FUsuario;
    QString FSite;
    QString FEmail;
    double FMargemInferior = 8.0;
    double FMargemSuperior = 8.0;
    double FMargemEsquerda = 6.0;
    double FMargemDireita = 5.1;
    bool FExpandeLogoMarca = false;
    TExpandeLogoMarcaConfig FExpandeLogoMarcaConfig;
    TCasasDecimais FCasasDecimais;
    bool FAlterarEscalaPadrao = false;
    int FNovaEscala = 96;
    bool FFormularioContinuo = false;
    int FIndexImpressaoIndividual = 0;
    int FIndexImpressaoEventosIndividual = 0;
};

}  // namespace zunfo

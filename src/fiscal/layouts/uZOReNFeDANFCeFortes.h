#pragma once
// TZOReNFeDANFCeFortes: the NFC-e receipt and its cancellation print as report forms of the
// program's report engine (our own templates NFCeVenda.xml and NFCeCancelamento.xml), shown
// in the preview, printed on a named printer, or written as PDF to a file or a stream.
// TDFeReportFortes applies the print settings to a report and measures texts by font metrics.
#include "fiscal/layouts/uZOReNFeDANFEClass.h"

#include <QFont>
#include <QImage>

#include <functional>

class QIODevice;

namespace zunfo {

namespace Relatorio {
class TRelatorio;
}

class TDFeReportFortes {
public:
    TDFeReportFortes() = delete;
    // The report's progress and copies follow the settings (used by Imprimir).
    static void AjustarReport(Relatorio::TRelatorio& FReport, TZOReDFeReport& AConfig);
    // A file name loads that file; any other text is the image data itself; false (and an
    // empty image) for a blank text or one that does not load.
    static bool CarregarLogo(QImage& ALogoImage, const QString& ALogo);
    // The largest size from the font's own down to TamanhoMinimo (at least 1) at which the
    // whole text fits in ALargura pixels.
    static int DiminuirFonteSeNecessario(const QString& ATexto, const QFont& AFonte, double ALargura, int TamanhoMinimo);
    // The "|"-separated parts spread over the largest character count whose rendering stays
    // narrower than AWidth pixels (found by halving, not one character at a time).
    static QString EspacejarTextoGrafico(const QString& AText, double AWidth, const QFont& AFonte);
    // Width in pixels (96 per inch) of a text in a font.
    static double LarguraTexto(const QString& ATexto, const QFont& AFonte);
    // A receipt template: the program folder's Relatorios/ copy (a technician's) or the
    // built-in one; raises when neither exists.
    static QByteArray BytesModelo(const QString& nome);
    // The picture as PNG bytes (what image variables of a template take).
    static QByteArray BytesPng(const QImage& img);
};

enum class TZOReNFeDANFCeFiltro { fiNenhum, fiPDF, fiHTML };

class TZOReNFeDANFCeFortes : public TZOReNFeDANFCEClass {
public:
    TZOReNFeDANFCeFortes();
    QString NomeClasse() const override { return QStringLiteral("TZOReNFeDANFCeFortes"); }

    int TamanhoLogoHeight = 50;
    int TamanhoLogoWidth = 77;
    QFont FonteLinhaItem;

    // The modal preview; the program installs its preview window here.
    static std::function<void(Relatorio::TRelatorio&)>& Visualizador();

    void ImprimirDANFE(TNFe* ANFe = nullptr) override;
    void ImprimirDANFEResumido(TNFe* ANFe = nullptr) override;
    void ImprimirDANFECancelado(TNFe* ANFe = nullptr) override;
    void ImprimirEVENTO(TNFe* ANFe = nullptr) override;
    void ImprimirDANFEPDF(TNFe* ANFe = nullptr) override;
    void ImprimirDANFEPDF(QIODevice& AStream, TNFe* ANFe = nullptr) override;
    void ImprimirDANFEResumidoPDF(TNFe* ANFe = nullptr) override;
    void ImprimirDANFEResumidoPDF(QIODevice& AStream, TNFe* ANFe = nullptr) override;
    void ImprimirEVENTOPDF(TNFe* ANFe = nullptr) override;
    void ImprimirEVENTOPDF(QIODevice& AStream, TNFe* ANFe = nullptr) override;

    // The report of a document as it would print (sale or cancellation, short or not).
    std::unique_ptr<Relatorio::TRelatorio> MontarRelatorio(const TNFe& ANFe, bool ACancelamento, bool AResumido);

private:
    enum class TSaida { Impressora, ArquivoPDF, FluxoPDF };
    void Executar(TNFe* ANFe, bool ACancelamento, bool AResumido, TSaida ASaida, QIODevice* AStream = nullptr);
    void Gerar(TNFe& n, bool ACancelamento, bool AResumido, TSaida ASaida, QIODevice* AStream);
    QString NomeArquivoPDF(const TNFe& n, bool ACancelamento);
    void PreencherVenda(Relatorio::TRelatorio& r, const TNFe& n, bool AResumido);
    void PreencherCancelamento(Relatorio::TRelatorio& r, const TNFe& n);
    // Sets a variable; an empty one hides its stretching text ("t_" + name), room and all.
    void Variavel(Relatorio::TRelatorio& r, const QString& nome, const QString& valor);
    QStringList FOcultaveis;
    QString TextoQRCode(const TNFe& n);
    QString Chave(const TNFe& n) const;
};

}  // namespace zunfo

#pragma once
// TZOReNFeFRClass: the data side of the NF-e prints through report templates. It owns the
// eighteen in-memory datasets a DANFE, event or voiding template binds to by name
// (Identificacao, Emitente, ... Inutilizacao), fills them from one document, one event or one
// voiding result, and holds the report the templates are loaded into with its PDF export.
// The preparation, printing and export of that report are its second half
// (uZOReNFeFRClassRelatorio.cpp); the component that drives both is TZOReNFeDANFEFR.
#include "fiscal/base/uDFeExcecao.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QIODevice;

namespace zunfo {

namespace Relatorio {
class TRelatorio;
struct TTabela;
}  // namespace Relatorio

class TEventoNFe;
class TNFe;
class TRetInutNFe;
class TZOReNFeDANFEFR;

// ---- an in-memory table and its report dataset, in one ------------------------------------

enum class TTipoCampoFR { ftString, ftFloat, ftInteger, ftBoolean, ftDateTime, ftBlob, ftGraphic };
using enum TTipoCampoFR;

struct TCampoFR {
    QString Nome;
    TTipoCampoFR Tipo = ftString;
    int Tamanho = 0;  // text: characters kept
};

class TDataSetFR {
public:
    explicit TDataSetFR(const QString& AUserName) : FUserName(AUserName) {}

    const QString& UserName() const { return FUserName; }
    // The report sees only enabled datasets; a new one starts disabled.
    bool Enabled = false;

    void DefinirCampos(std::vector<TCampoFR> ACampos) { FCampos = std::move(ACampos); }
    const std::vector<TCampoFR>& Campos() const { return FCampos; }
    const TCampoFR* Campo(const QString& ANome) const;

    // Closes and creates the table anew: no rows, open.
    void CreateDataSet();
    void Close();
    bool Active() const { return FAtivo; }
    // A new row being edited (every field empty) until Post keeps it or Cancel drops it.
    void Append();
    void Post();
    void Cancel();
    // A field of the row being edited; a text longer than its size is cut; a name the table
    // does not have raises.
    void SetValor(const QString& ACampo, const QVariant& AValor);
    // The field of the row being edited, else of the last row.
    QVariant Valor(const QString& ACampo) const;
    QString Texto(const QString& ACampo) const { return Valor(ACampo).toString(); }
    int RecordCount() const { return int(FLinhas.size()); }
    QVariant Valor(int ALinha, const QString& ACampo) const;
    // The rows as the report engine takes them.
    Relatorio::TTabela Tabela() const;

private:
    int Indice(const QString& ACampo) const;
    QString FUserName;
    std::vector<TCampoFR> FCampos;
    QList<QVariantList> FLinhas;
    QVariantList FEditando;
    bool FEditandoLinha = false;
    bool FAtivo = false;
};

// ---- print settings of the component kept in the module ------------------------------------

enum class TfrxPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
using enum TfrxPrintMode;
enum class TfrxZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
using enum TfrxZoomMode;
struct TBorderIcons {
    bool biSystemMenu = true, biMinimize = true, biMaximize = true, biHelp = false;
    friend bool operator==(const TBorderIcons&, const TBorderIcons&) = default;
};

// The PDF export filter of the report.
struct TfrxPDFExport {
    QString FileName;
    QString Title, Author, Creator, Producer, Subject, Keywords;
    bool Background = true, EmbeddedFonts = true, PrintOptimized = true;
    bool ShowDialog = true, ShowProgress = false;
    bool Transparency = false;
    QIODevice* Stream = nullptr;  // when set, the export writes there instead of the file
};

// How the preview window is shown.
struct TOpcoesPreviewFR {
    bool ExibeCaptionButton = false;
    TfrxZoomMode ZoomMode = zmDefault;
    TBorderIcons BorderIcon;
    bool PermiteEditar = false;
};

class TZOReNFeFRClass {
public:
    // AOwner must be given ("AOwner deve ser do tipo TZOReDFeDANFeReport").
    explicit TZOReNFeFRClass(TZOReNFeDANFEFR* AOwner);
    ~TZOReNFeFRClass();
    TZOReNFeFRClass(const TZOReNFeFRClass&) = delete;
    TZOReNFeFRClass& operator=(const TZOReNFeFRClass&) = delete;

    TZOReNFeDANFEFR& DANFEClassOwner() const { return *FDANFEClassOwner; }
    TNFe* NFe = nullptr;
    TEventoNFe* Evento = nullptr;
    TRetInutNFe* Inutilizacao = nullptr;
    Relatorio::TRelatorio& frxReport() const { return *FfrxReport; }
    TfrxPDFExport& frxPDFExport() { return FfrxPDFExport; }

    // The datasets by user name, in creation order.
    TDataSetFR& Identificacao() { return *FDataSets[0]; }
    TDataSetFR& Emitente() { return *FDataSets[1]; }
    TDataSetFR& Destinatario() { return *FDataSets[2]; }
    TDataSetFR& DadosProdutos() { return *FDataSets[3]; }
    TDataSetFR& Parametros() { return *FDataSets[4]; }
    TDataSetFR& Duplicatas() { return *FDataSets[5]; }
    TDataSetFR& CalculoImposto() { return *FDataSets[6]; }
    TDataSetFR& Transportador() { return *FDataSets[7]; }
    TDataSetFR& Veiculo() { return *FDataSets[8]; }
    TDataSetFR& Volumes() { return *FDataSets[9]; }
    TDataSetFR& Eventos() { return *FDataSets[10]; }
    TDataSetFR& ISSQN() { return *FDataSets[11]; }
    TDataSetFR& Fatura() { return *FDataSets[12]; }
    TDataSetFR& LocalRetirada() { return *FDataSets[13]; }
    TDataSetFR& LocalEntrega() { return *FDataSets[14]; }
    TDataSetFR& InformacoesAdicionais() { return *FDataSets[15]; }
    TDataSetFR& Pagamento() { return *FDataSets[16]; }
    TDataSetFR& Inutilizacao_() { return *FDataSets[17]; }
    TDataSetFR* DataSet(const QString& AUserName);
    // The report's enabled datasets, in the order SetDataSetsToFrxReport gave them.
    const std::vector<TDataSetFR*>& EnabledDataSets() const { return FEnabledDataSets; }

    // Print settings passed through from the component.
    QString FastFile, FastFileEvento, FastFileInutilizacao;
    TfrxPrintMode PrintMode = pmDefault;
    int PrintOnSheet = 0;
    bool ExibeCaptionButton = false;
    TfrxZoomMode ZoomModePadrao = zmDefault;
    TBorderIcons BorderIcon;
    bool IncorporarFontesPdf = true, IncorporarBackgroundPdf = true, OtimizaImpressaoPdf = true;
    bool ThreadSafe = false;

    void SetDataSetsToFrxReport();
    void CarregaDadosNFe();
    void CarregaDadosEventos();
    void CarregaDadosInutilizacao();

    // ---- preparation, printing and export
    bool PrepareReport(TNFe* ANFE = nullptr);
    bool PrepareReportEvento(TNFe* ANFE = nullptr);
    bool PrepareReportInutilizacao();
    Relatorio::TRelatorio* GetPreparedReport();
    Relatorio::TRelatorio* GetPreparedReportEvento();
    Relatorio::TRelatorio* GetPreparedReportInutilizacao();
    void ImprimirDANFE(TNFe* ANFE = nullptr);
    void ImprimirDANFEResumido(TNFe* ANFE = nullptr);
    void ImprimirDANFEPDF(TNFe* ANFE = nullptr, QIODevice* AStream = nullptr);
    void ImprimirEVENTO(TNFe* ANFE = nullptr);
    void ImprimirEVENTOPDF(TNFe* ANFE = nullptr, QIODevice* AStream = nullptr);
    void ImprimirINUTILIZACAO(TNFe* ANFE = nullptr);
    void ImprimirINUTILIZACAOPDF(TNFe* ANFE = nullptr, QIODevice* AStream = nullptr);

    // The report variables of the last preparation ("PossuiNFe" and its kind).
    QVariant Variavel(const QString& ANome) const;
    // The printer the report prints on after the settings (empty: none chosen).
    const QString& ImpressoraRelatorio() const { return FImpressora; }
    int CopiasRelatorio() const { return FCopias; }
    const TOpcoesPreviewFR& OpcoesPreview() const { return FOpcoesPreview; }

    // ---- the formats shared by the loaders
    // Letters and digits: 11 give 000.000.000-00 (digits), 14 give 00.000.000/0000-00; any
    // other length unchanged. AForcarCNPJ applies the CNPJ form whatever the length.
    static QString FormatarCNPJouCPF(const QString& ADoc, bool AForcarCNPJ = false);
    static QString FormatarCEP(int ACEP);
    static QString FormatarFone(const QString& AFone);
    static QString NormalizaNomeMunicipio(const QString& ATexto);
    // A number with a decimal comma and thousands points, whatever the locale (",0.00").
    static QString FormatarBR(double AValor, int ACasas = 2);

private:
    void CarregaDadosParametros();
    void CarregaDadosIdentificacao();
    void CarregaDadosEmitente();
    void CarregaDadosDestinatario();
    void CarregaDadosProdutos();
    void CarregaDadosCalculoImposto();
    void CarregaDadosTransportador();
    void CarregaDadosVeiculo();
    void CarregaDadosVolumes();
    void CarregaDadosDuplicatas();
    void CarregaDadosISSQN();
    void CarregaDadosLocalRetirada();
    void CarregaDadosLocalEntrega();
    void CarregaDadosFatura();
    void CarregaDadosPagamento();
    void CarregaDadosInformacoesAdicionais();
    void AdicionaMensagem(const QString& AMensagem);

    // Report side (uZOReNFeFRClassRelatorio.cpp)
    enum class TTipoModelo { DANFE, EVENTO, INUTILIZACAO };
    void CarregarModelo(TTipoModelo ATipo);
    void AplicarDados();
    void AjustaMargensPaginas();
    void SelecionaImpressoraPadrao();
    void TrataAntesImprimir(const QString& ANome, Relatorio::TRelatorio& r);
    void Preparar(bool ADescartar);
    void MostrarOuImprimir();
    void ExportarPDF(bool APreparou, TTipoModelo ATipo, QIODevice* AStream);
    TNFe* DocumentoCarregado(int AIndice) const;
    int DocumentosCarregados() const;

    TZOReNFeDANFEFR* FDANFEClassOwner;
    std::unique_ptr<Relatorio::TRelatorio> FfrxReport;
    TfrxPDFExport FfrxPDFExport;
    std::vector<std::unique_ptr<TDataSetFR>> FDataSets;
    std::vector<TDataSetFR*> FEnabledDataSets;
    QVariantMap FVariaveis;
    QString FImpressora;
    int FCopias = 1;
    bool FRelatorioCarregado = false;
    TOpcoesPreviewFR FOpcoesPreview;
};

}  // namespace zunfo

#pragma once
// The ESC/POS printer driver. A job is text in the tag language (uZOReTagProcessor.h) held in
// the system's code page; `Imprimir` converts it to the printer's code page, turns line breaks
// into the model's line feed, translates the tags into the command bytes of the selected
// model and sends the result through the port. Every user makes its own instance, configures
// it from a printer registration, activates it, prints and deactivates it. Not thread-safe.
//
// Text that comes from outside (names, notes, marketplace texts) must pass through
// EscPosTexto::Seguro (uZOReEscPosTexto.h) before it goes into a job.
#include "printing/uZOReDevice.h"
#include "printing/uZORePosCheque.h"
#include "printing/uZORePosPrinterClass.h"
#include "printing/uZORePosTipos.h"
#include "printing/uZOReTagProcessor.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDate;

namespace zunfo {

class TZORePosPrinterHook;

// Lines collected for a later `Imprimir`. Lines given as QString are stored in the system's
// code page. The driver prints at once when `LinhasBuffer` is exceeded.
class TZORePosBuffer {
public:
    int Count() const { return int(m_linhas.size()); }
    bool isEmpty() const { return m_linhas.isEmpty(); }
    const QByteArray& at(int i) const { return m_linhas.at(i); }
    const QList<QByteArray>& Linhas() const { return m_linhas; }

    void Add(const QByteArray& linha);
    void Add(const QString& linha);
    void Add(const char* linha) { Add(QString::fromUtf8(linha)); }
    void Insert(int i, const QByteArray& linha);
    void Insert(int i, const QString& linha);
    // One line per line of the text, as a string list takes a text (a last line break adds no line).
    void AddText(const QString& texto);
    void SetText(const QString& texto);
    void Clear();
    QByteArray Juntar(const QByteArray& separador) const;

private:
    friend class TZORePosPrinter;
    void Mudou();
    QList<QByteArray> m_linhas;
    std::function<void()> m_aoMudar;
};

class TZORePosPrinter : private ITZOReTradutorTags {
public:
    // (text, var handled)
    using TZOReGravarLog = std::function<void(const QString& linha, bool& tratado)>;
    // (bytes, var handled): a handler that sets the flag takes the bytes instead of the port.
    using TZOReEnviarStringDevice = std::function<void(const QByteArray& dados, bool& tratado)>;
    using TZORePosOnAguardarCheque =
        std::function<void(TZORePosPrinterStatus status, TZORePosOperacaoCheque operacao, bool& cancelarEspera)>;

    TZORePosPrinter();
    ~TZORePosPrinter() override;
    TZORePosPrinter(const TZORePosPrinter&) = delete;
    TZORePosPrinter& operator=(const TZORePosPrinter&) = delete;

    // --- configuration ---
    TZORePosPrinterModelo Modelo() const { return FModelo; }
    void SetModelo(TZORePosPrinterModelo modelo);
    QString Porta() const { return FDevice->Porta(); }
    void SetPorta(const QString& porta) { FDevice->SetPorta(porta); }
    TZOReDevice& Device() { return *FDevice; }
    // Replaces the port object (deactivates first).
    void SetDevice(std::unique_ptr<TZOReDevice> device);
    TZORePosPaginaCodigo PaginaDeCodigo() const { return FPaginaDeCodigo; }
    void SetPaginaDeCodigo(TZORePosPaginaCodigo p) { FPaginaDeCodigo = p; }
    int ColunasFonteNormal() const { return FColunasFonteNormal; }
    void SetColunasFonteNormal(int c) { FColunasFonteNormal = c; }
    quint8 EspacoEntreLinhas() const { return FEspacoEntreLinhas; }
    void SetEspacoEntreLinhas(quint8 e) { FEspacoEntreLinhas = e; }
    TZOReECFConfigBarras& ConfigBarras() { return FConfigBarras; }
    TZOReConfigQRCode& ConfigQRCode() { return FConfigQRCode; }
    TZOReConfigLogo& ConfigLogo() { return FConfigLogo; }
    TZOReConfigGaveta& ConfigGaveta() { return FConfigGaveta; }
    TZOReConfigModoPagina& ConfigModoPagina() { return FConfigModoPagina; }
    int LinhasEntreCupons() const { return FLinhasEntreCupons; }
    void SetLinhasEntreCupons(int n) { FLinhasEntreCupons = n; }
    bool CortaPapel() const { return FCortaPapel; }
    void SetCortaPapel(bool v) { FCortaPapel = v; }
    TZORePosTipoCorte TipoCorte() const { return FTipoCorte; }
    void SetTipoCorte(TZORePosTipoCorte t) { FTipoCorte = t; }
    bool TraduzirTags() const { return FTagProcessor.TraduzirTags(); }
    void SetTraduzirTags(bool v) { FTagProcessor.SetTraduzirTags(v); }
    bool IgnorarTags() const { return FTagProcessor.IgnorarTags(); }
    void SetIgnorarTags(bool v) { FTagProcessor.SetIgnorarTags(v); }
    int LinhasBuffer() const { return FLinhasBuffer; }
    void SetLinhasBuffer(int n) { FLinhasBuffer = n; }
    bool ControlePorta() const { return FControlePorta; }
    void SetControlePorta(bool v) { FControlePorta = v; }
    bool VerificarImpressora() const { return FVerificarImpressora; }
    void SetVerificarImpressora(bool v) { FVerificarImpressora = v; }
    const QString& ArqLOG() const { return FArqLog; }
    void SetArqLOG(const QString& arquivo);
    TZOReGravarLog OnGravarLog;
    TZOReEnviarStringDevice OnEnviarStringDevice;
    TZORePosOnAguardarCheque OnAguardarCheque;

    // --- state ---
    TZORePosPrinterClass& PosPrinter() { return *FPosPrinterClass; }
    // The vendor-library hook of a "DLL" port while the driver uses one.
    TZORePosPrinterHook* Hook() const { return FHook.get(); }
    TZORePosCheques& PosCheques() { return FPosCheques; }
    bool Ativo() const { return FAtivo; }
    void SetAtivo(bool v) { v ? Ativar() : Desativar(); }
    TZOReTagProcessor& TagProcessor() { return FTagProcessor; }
    const QStringList& TagsNaoSuportadas() const { return FPosPrinterClass->TagsNaoSuportadas(); }
    TZORePosBuffer& Buffer() { return FBuffer; }
    int Colunas() const;
    int ColunasFonteExpandida() const;
    int ColunasFonteCondensada() const;
    TZORePosFonte FonteStatus() const { return FFonteStatus; }
    TZORePosTipoAlinhamento Alinhamento() const { return FTipoAlinhamento; }
    bool Inicializada() const { return FInicializada; }
    bool ModoPagina() const { return FModoPaginaLigado; }
    // -2 not yet asked, -1 cannot be asked, 0 no, 1 yes.
    int TemGuilhotina();
    int TemCheque();
    int TemAutenticacao();
    int TemMICR();
    TZORePosPrinterClass* ModeloExterno() const { return FModeloExterno; }
    // Not owned. Installs the set and switches to ppExterno; nullptr switches to ppTexto.
    void SetModeloExterno(TZORePosPrinterClass* modelo);
    // Captures OnEnviarStringDevice as the default that model changes restore.
    void Loaded() { FOnEnviarStringDeviceDefault = OnEnviarStringDevice; }

    // --- operations ---
    void Ativar();
    void Desativar();
    // The print pipeline. A QString is first put in the system's code page.
    void Imprimir(const QByteArray& AString, bool PulaLinha, bool DecodificarTags, bool CodificarPagina, int Copias);
    void Imprimir(const QString& AString, bool PulaLinha, bool DecodificarTags, bool CodificarPagina, int Copias);
    void Imprimir(const char* AString, bool PulaLinha, bool DecodificarTags, bool CodificarPagina, int Copias) {
        Imprimir(QString::fromUtf8(AString), PulaLinha, DecodificarTags, CodificarPagina, Copias);
    }
    void ImprimirLinha(const QByteArray& AString) { Imprimir(AString, true, true, true, 1); }
    void ImprimirLinha(const QString& AString) { Imprimir(AString, true, true, true, 1); }
    // Prints pending Buffer lines, then sends the bytes unchanged.
    void ImprimirCmd(const QByteArray& AString);
    void Zerar();
    void Inicializar();
    void Reset();
    void PularLinhas(int NumLinhas);
    void CortarPapel(bool Parcial);
    void AbrirGaveta(int NumGaveta);
    void GravarLog(const QByteArray& AString, bool Traduz = false, bool AdicionaTempo = true);
    void GravarLog(const QString& AString, bool Traduz = false, bool AdicionaTempo = true) {
        if (LogAtivo()) GravarLog(AString.toUtf8(), Traduz, AdicionaTempo);
    }
    void RetornarTags(QStringList& AStringList, bool IncluiAjuda) const;
    void ImprimirTags();
    int CalcularAlturaTexto(int ALinhas) const;
    int CalcularLinhasAltura(int AAltura) const;
    int CalcularAlturaQRCodeAlfaNumM(const QString& QRCodeData) const;
    QString ConfigurarRegiaoModoPagina(int AEsquerda, int ATopo, int AAltura, int ALargura, TZORePosDirecao ADirecao) const;
    // Barcode data cleaned for its type before the barcode command.
    QByteArray AjustarCodBarras(const QByteArray& codigo, const QByteArray& tag) const;

    // --- images and logos; each sends its command through ImprimirCmd
    void ImprimirImagemStream(const QByteArray& AStream);  // a monochrome BMP
    // Prints nothing (only logs) unless ValidaLogoBmp accepts the file.
    void ImprimirImagemArquivo(const QString& ArquivoImagem);
    void ImprimirImagemRasterStr(const QByteArray& ARasterStr, int AWidth, int AHeight);
    // Values of 0 or more replace the configured key codes and factors.
    void ImprimirLogo(int AKC1 = -1, int AKC2 = -1, int AFatorX = -1, int AFatorY = -1);
    void GravarLogoStream(const QByteArray& AStream, int AKC1 = -1, int AKC2 = -1);
    void GravarLogoArquivo(const QString& ArquivoImagem, int AKC1 = -1, int AKC2 = -1);
    void ApagarLogo(int AKC1 = -1, int AKC2 = -1);
    // An existing file that holds a monochrome BMP.
    static bool ValidaLogoBmp(const QString& ArquivoImagem);
    // The file a "<bmp>" block names: inside the program's "Imagens" folder, or refused.
    QString CaminhoImagem(const QByteArray& nome) const;

    // --- cheques (printers with a slip station)
    void ImprimirCheque(int CodBanco, double AValor, const QDate& ADataEmissao, const QString& AFavorecido,
                        const QString& ACidade, const QString& AComplemento, bool ALerCMC7, int SegundosEspera);
    // X, Y in millimetres from the cheque's corner.
    void ImprimirTextoCheque(int X, int Y, const QByteArray& AString, bool AguardaCheque, int SegundosEspera);
    void EjetarCheque();
    void LerCMC7(bool AguardaCheque, int SegundosEspera);
    QByteArray LeituraCheque();

    TZORePosPrinterStatus LerStatusImpressora(int Tentativas);
    QString LerInfoImpressora();
    // Straight to the port: no initialisation, no OnEnviarStringDevice, no opening.
    QByteArray TxRx(const QByteArray& ACmd, quint8 BytesToRead, int ATimeOut, bool WaitForTerminator);
    bool PodeLerDaPorta() const { return FDevice->PodeLer(); }

    // Control bytes by name ("[ESC]", "[LF]", "[27]"...), as the log shows them.
    static QByteArray Legivel(const QByteArray& bytes);
    static void AcrescentaLegivel(QByteArray& destino, const QByteArray& bytes);
    bool LogAtivo() const { return OnGravarLog || !FArqLog.isEmpty(); }

    // While one lives the log file's lines are kept and written at once when it ends (a whole
    // job in one write); outside it each line goes to the file as it comes. Nested ones join
    // the outer one.
    class TLoteLog {
    public:
        explicit TLoteLog(TZORePosPrinter& p) : m_p(p) {
            if (m_p.FLoteLog++ == 0) m_p.FLoteBaseValida = false;
        }
        ~TLoteLog() {
            if (--m_p.FLoteLog == 0) m_p.DescarregarLog();
        }
        TLoteLog(const TLoteLog&) = delete;
        TLoteLog& operator=(const TLoteLog&) = delete;

    private:
        TZORePosPrinter& m_p;
    };
    // Writes the kept lines to the log file.
    void DescarregarLog();

    // Used by the command sets: bytes straight to the port (opened when closed, closed again
    // with ControlePorta), outside the print pipeline.
    void EnviarDiretoPorta(const QByteArray& dados);

private:
    QByteArray TraduzirTag(const TZOReTag& tag) override;
    QByteArray TraduzirTagBloco(const TZOReTag& tag, const QByteArray& conteudo) override;
    void AdicionarBlocoResposta(QByteArrayView bloco) override;

    QByteArray TraduzirTagInterno(int id);
    QByteArray ComandoBmp(const QByteArray& conteudo);
    void ConfigurarHook();
    void RemoverHook();
    // Waits while the printer waits for a cheque; false when there is nothing to wait for or it was cancelled.
    bool AguardarCheque(TZORePosOperacaoCheque operacao);
    QByteArray ComandoPaginaCheque();
    QByteArray ComandoTextoCheque(QPoint milimetros, const QByteArray& texto);
    QByteArray FimPaginaCheque() const;
    QByteArray TraduzirBlocoInterno(int id, const QByteArray& tag, const QByteArray& conteudo);
    QByteArray ComandoFonte(TZORePosTipoFonte tipo, bool ligar);
    QByteArray Alinhar(const QByteArray& conteudo, TZORePosTipoAlinhamento alinhamento) const;
    bool TagSuportada(const QByteArray& tag) const;
    void RegistrarTags();
    void EnviarStringDevice(QByteArray dados);
    void TrocarPosPrinter(TZORePosPrinterClass* novo, std::unique_ptr<TZORePosPrinterClass> proprio);
    void LerCapacidades();
    // Activates the driver and opens the port for a question, then puts both back as they were.
    void ComPortaAberta(const std::function<void()>& pergunta);
    void BufferMudou();
    void ImprimirTexto(const QByteArray& AString, bool PulaLinha, bool DecodificarTags, bool CodificarPagina,
                       int Copias);

    int FColunasFonteNormal = 48;
    TZOReECFConfigBarras FConfigBarras;
    TZOReConfigLogo FConfigLogo;
    TZOReConfigQRCode FConfigQRCode;
    TZOReConfigModoPagina FConfigModoPagina;
    bool FControlePorta = false;
    std::unique_ptr<TZOReDevice> FDevice;
    bool FAtivo = false;
    quint8 FEspacoEntreLinhas = 0;
    TZOReConfigGaveta FConfigGaveta;
    TZORePosPrinterModelo FModelo = TZORePosPrinterModelo::ppTexto;
    TZORePosPrinterClass* FModeloExterno = nullptr;
    TZOReEnviarStringDevice FOnEnviarStringDeviceDefault;
    TZOReTagProcessor FTagProcessor;
    int FTemGuilhotina = -2, FTemCheque = -2, FTemAutenticacao = -2, FTemMICR = -2;
    bool FCortaPapel = true;
    TZORePosTipoCorte FTipoCorte = TZORePosTipoCorte::ctTotal;
    int FLinhasBuffer = 0;
    int FLinhasEntreCupons = 0;
    TZORePosPaginaCodigo FPaginaDeCodigo = TZORePosPaginaCodigo::pc850;
    QString FArqLog;
    QString FArqLogCaminho;    // FArqLog resolved, its folder made; empty until the first line
    QByteArray FLogPendente;   // lines of the open batch, for FArqLogCaminho
    int FLoteLog = 0;
    // The open batch's first reading of the clock: local milliseconds and monotonic ticks.
    bool FLoteBaseValida = false;
    qint64 FLoteBaseLocal = 0;
    qint64 FLoteBaseTicks = 0;
    void AcrescentaHoraLog(QByteArray& destino);
    TZORePosBuffer FBuffer;
    TZORePosTipoAlinhamento FTipoAlinhamento = TZORePosTipoAlinhamento::alEsquerda;
    TZORePosFonte FFonteStatus{TZORePosTipoFonte::ftNormal};
    bool FModoPaginaLigado = false;
    bool FInicializada = false;
    bool FVerificarImpressora = false;
    TZORePosPrinterClass* FPosPrinterClass = nullptr;     // the current set
    std::unique_ptr<TZORePosPrinterHook> FHook;
    TZORePosCheques FPosCheques;
    bool FCancelarEsperaCheque = false;
    std::unique_ptr<TZORePosPrinterClass> FPosPrinterProprio;  // owned unless external
    bool FImprimindoBuffer = false;
    mutable QStringList FNaoSuportadasLista;
    mutable QList<QByteArray> FNaoSuportadasBytes;
};

}  // namespace zunfo

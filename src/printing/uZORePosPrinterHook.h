#pragma once
// Vendor-library hooks: USB printers of two brands driven through their makers' libraries
// instead of a port. A "DLL" or "DLL:<brand>" port makes the driver pick a hook from the
// registry; the device then opens, closes, writes and reads through it. The libraries are
// loaded at run time from the library folder (the program folder unless "IMPRESSAO" /
// "PASTA_BIBLIOTECAS" of Config.ini names another), as lib<name>.so for "<name>.dll".
#include "core/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace zunfo {

class EZORePosPrinterHook : public Exception {
public:
    using Exception::Exception;
};

class TZORePosPrinterHook {
public:
    TZORePosPrinterHook();
    virtual ~TZORePosPrinterHook();
    TZORePosPrinterHook(const TZORePosPrinterHook&) = delete;
    TZORePosPrinterHook& operator=(const TZORePosPrinterHook&) = delete;

    virtual bool GetInitialized() const { return fpInitialized; }
    virtual bool GetConnected() const { return fpConnected; }
    // "<class> não foi inicializada" / "Não conectado a impressora <name>".
    virtual void VerificarInicializada() const;
    virtual void VerificarConectada() const;
    virtual void CarregarFuncoes() {}
    // Frees the library.
    virtual void DescarregarFuncoes();
    virtual void Init();
    virtual void Shutdown();
    virtual void Open(const QString& APort);
    virtual void Close();
    virtual void WriteData(const QByteArray& AData);
    // A piece of a write sent in parts (the port's SendBytesCount): printer data, never a
    // request the hook itself answers.
    virtual void WriteDataPart(const QByteArray& AData) { WriteData(AData); }
    virtual QByteArray ReadData(int NumBytes, int ATimeOut);
    virtual QString Brand() const { return BrandDaClasse(); }
    virtual QString NomeClasse() const { return QStringLiteral("TZORePosPrinterHook"); }

    static bool CanInitilize() { return true; }
    static QString BrandDaClasse() { return QStringLiteral("NONE"); }

    int PosPrinterModel() const { return fpPosPrinterModel; }
    const QString& Port() const { return fpPort; }
    const QString& PrinterName() const { return fpPrinterName; }
    const QString& LibName() const { return fpLibName; }

    // Where the libraries are looked for, and the file that stands for a library name.
    static QString PastaBibliotecas();
    static QString ArquivoBiblioteca(const QString& libName);  // empty when it is not there

protected:
    // One function of fpLibName; "Erro ao carregar a função: %s na Biblioteca: %s" when missing.
    void* CarregarFuncao(const char* nome);

    bool fpInitialized = false;
    bool fpConnected = false;
    QString fpPrinterName = QStringLiteral("NONE");
    QString fpLibName;
    int fpPosPrinterModel = 1;  // ppEscPosEpson
    QString fpPort;

private:
    void* m_biblioteca = nullptr;
};

class TElginUSBPrinter : public TZORePosPrinterHook {
public:
    TElginUSBPrinter();
    ~TElginUSBPrinter() override;

    bool GetInitialized() const override { return fpInitialized && m_handle; }
    void CarregarFuncoes() override;
    void DescarregarFuncoes() override;
    void Init() override;
    void Shutdown() override;
    void Open(const QString& APort) override;
    void Close() override;
    void WriteData(const QByteArray& AData) override;
    QByteArray ReadData(int NumBytes, int ATimeOut) override;
    QString Brand() const override { return BrandDaClasse(); }
    QString NomeClasse() const override { return QStringLiteral("TElginUSBPrinter"); }

    static bool CanInitilize();
    static QString BrandDaClasse() { return QStringLiteral("ELGIN"); }

private:
    using FnCriar = int (*)(void**, const char16_t*);
    using FnAbrir = int (*)(void*, const char16_t*);
    using FnFechar = int (*)(void*);
    using FnES = int (*)(void*, const unsigned char*, unsigned, unsigned char*, unsigned, unsigned*);
    FnCriar m_criar = nullptr;
    FnAbrir m_abrir = nullptr;
    FnFechar m_fechar = nullptr;
    FnES m_es = nullptr;
    void* m_handle = nullptr;
};

class TEpsonUSBPrinter : public TZORePosPrinterHook {
public:
    TEpsonUSBPrinter();
    ~TEpsonUSBPrinter() override;

    void CarregarFuncoes() override;
    void DescarregarFuncoes() override;
    void Init() override;
    void Open(const QString& APort) override;
    void Close() override;
    // A whole write that is exactly a status (10 04 n [a]) or information (1D 49 n, 1C 62)
    // request is answered by ReadData from the library's own readings; everything else,
    // pieces of a longer write included, goes to the printer.
    void WriteData(const QByteArray& AData) override;
    void WriteDataPart(const QByteArray& AData) override;
    QByteArray ReadData(int NumBytes, int ATimeOut) override;
    QString Brand() const override { return BrandDaClasse(); }
    QString NomeClasse() const override { return QStringLiteral("TEpsonUSBPrinter"); }

    static bool CanInitilize();
    static QString BrandDaClasse() { return QStringLiteral("EPSON"); }

private:
    QString Modelo();

    using FnTexto = int (*)(char*);
    using FnVazia = int (*)();
    using FnTX = int (*)(char*, int);
    FnTexto m_iniciaPorta = nullptr;
    FnVazia m_fechaPorta = nullptr;
    FnTX m_comandoTX = nullptr;
    FnVazia m_leStatus = nullptr;
    FnTexto m_leStatusSlip = nullptr;
    FnVazia m_leStatusGaveta = nullptr;
    FnTexto m_leModelo = nullptr;
    FnTexto m_leNumeroSerie = nullptr;
    FnTexto m_leMICR = nullptr;

    int FStatusToRead = 0;
    char FInfoToRead = ' ';
    QString FModelo;
};

// A hook class as the registry keeps it.
struct TZOReHookClasse {
    QString (*Brand)();
    bool (*CanInitilize)();
    std::unique_ptr<TZORePosPrinterHook> (*Criar)();
};

// The hook classes in registration order: TElginUSBPrinter, then TEpsonUSBPrinter.
const QList<TZOReHookClasse>& HooksRegistrados();
// Adds a class unless one of the same brand is there.
void RegistrarHook(const TZOReHookClasse& classe);

}  // namespace zunfo

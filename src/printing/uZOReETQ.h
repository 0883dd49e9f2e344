#pragma once
// Label printers: one label is built with texts and bar codes placed in millimetres and sent,
// in the printer's own language, through the driver's ports (uZOReDevice.h). The languages
// follow the makers' public programming manuals: Argox PPLA (Datamax DPL style), Argox PPLB
// and Eltron EPL2 (page-mode commands with dots), Zebra ZPL II, Epson ESC/Label (the ZPL II
// command set) and TSC TSPL. Texts are sent as given: callers strip what the language would
// read as a command (see TextoSeguro).
#include "printing/uZOReDevice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace zunfo {

enum class TZOReETQModelo : int { etqNenhum = 0, etqPpla, etqPplb, etqZPLII, etqEpl2, etqEscLabel, etqTSPL };
enum class TZOReETQDPI : int { dpi203 = 0, dpi300, dpi600 };
enum class TZOReETQPaginaCodigo : int { pceNone = 0, pce437, pce850, pce852, pce860, pce1250, pce1252 };
enum class TZOReETQBarraTipo : int { barEAN13, barCode39 };

QStringList NomesETQModelo();         // "etqNenhum" ... "etqTSPL"
QStringList NomesETQDPI();            // "dpi203", "dpi300", "dpi600"
QStringList NomesETQPaginaCodigo();   // "pceNone" ... "pce1252"

class TZOReETQ {
public:
    TZOReETQ();
    ~TZOReETQ();

    TZOReETQModelo Modelo = TZOReETQModelo::etqNenhum;
    QString Porta;
    TZOReETQDPI DPI = TZOReETQDPI::dpi203;
    bool LimparMemoria = true;
    int Temperatura = 10;
    int Velocidade = -1;  // the printer's default
    bool BackFeed = true;
    int MargemEsquerda = 0;  // millimetres
    TZOReETQPaginaCodigo PaginaDeCodigo = TZOReETQPaginaCodigo::pceNone;

    // Opens the port; "Modelo de impressora de etiqueta não definido" without a language.
    void Ativar();
    void Desativar();
    bool Ativo() const { return m_ativo; }

    void IniciarEtiqueta();
    // Position in millimetres, vertical first. Numbered fonts for PPLA/PPLB ("1".."9"), named
    // ones for the others; the multipliers are the language's (dots for ZPL named fonts).
    void ImprimirTexto(const QString& aFonte, int aMultH, int aMultV, double aVertical, double aHorizontal,
                       const QString& aTexto, bool aReverso = false);
    void ImprimirBarras(TZOReETQBarraTipo aTipo, int aLarga, int aFina, double aVertical, double aHorizontal,
                        const QString& aDados, int aAltura, bool aExibeCodigo);
    void FinalizarEtiqueta(int aCopias, int aAvanco);
    // Finishes the label when needed and sends the job; a label finished with one copy is
    // printed with the copies given here.
    void Imprimir(int aCopias, int aAvanco);

    // The job as it stands (for the tests and the preview).
    const QByteArray& Job() const { return m_job; }
    // The port the job goes to; a test may hand one in before Ativar.
    void SetDevice(std::unique_ptr<TZOReDevice> d);

    // The text without what would end a field or start a command in the language, and
    // without accents.
    static QString TextoSeguro(TZOReETQModelo aModelo, const QString& aTexto);
    // The USB label printers of the device layer ("USB:<name>").
    static QStringList ListaUSB();
    int Pontos(double mm) const;  // millimetres to dots at the resolution

private:
    bool ehZpl() const { return Modelo == TZOReETQModelo::etqZPLII || Modelo == TZOReETQModelo::etqEscLabel; }
    bool ehEpl() const { return Modelo == TZOReETQModelo::etqPplb || Modelo == TZOReETQModelo::etqEpl2; }
    QByteArray texto(const QString& s) const;
    void linha(const QByteArray& l);

    std::unique_ptr<TZOReDevice> m_device;
    bool m_ativo = false;
    bool m_iniciada = false;
    bool m_finalizada = false;
    int m_copiasFinal = 1;
    QByteArray m_job;
    QByteArray m_corpo;
};

}  // namespace zunfo

#pragma once
// A printer model's command set: the command table, the column ratios, the tags the model
// cannot do, and the commands that must be computed. The base class is the plain text model;
// each brand derives from it (or from the Epson set) and changes what differs.
#include "printing/uZORePosTipos.h"

#include <QPoint>
#include <QStringList>

namespace zunfo {

class TZORePosPrinter;

class TZORePosPrinterClass {
public:
    explicit TZORePosPrinterClass(TZORePosPrinter* owner);
    virtual ~TZORePosPrinterClass();
    TZORePosPrinterClass(const TZORePosPrinterClass&) = delete;
    TZORePosPrinterClass& operator=(const TZORePosPrinterClass&) = delete;

    // Around each decoding and with every chunk of its top-level output.
    virtual void AntesDecodificar(QByteArray& texto);
    virtual void AdicionarBlocoResposta(QByteArrayView bloco);  // valid during the call only
    virtual void DepoisDecodificar(QByteArray& texto);
    // A set that returns true supplies the translation itself.
    virtual bool TraduzirTag(const QByteArray& tag, QByteArray& traducao);
    virtual bool TraduzirTagBloco(const QByteArray& tag, const QByteArray& conteudo, QByteArray& traducao);

    virtual QByteArray ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo);
    virtual QByteArray ComandoQrCode(const QByteArray& codigo);
    virtual QByteArray ComandoEspacoEntreLinhas(quint8 espaco);
    virtual QByteArray ComandoPaginaCodigo(TZORePosPaginaCodigo pagina);
    virtual QByteArray ComandoGaveta(int numGaveta);
    virtual QByteArray ComandoInicializa();
    virtual QByteArray ComandoPuloLinhas(int numLinhas);
    virtual QByteArray ComandoFonte(TZORePosTipoFonte tipo, bool ligar);
    virtual QByteArray ComandoConfiguraModoPagina();
    virtual QByteArray ComandoPosicionaModoPagina(QPoint ponto);
    virtual QByteArray ComandoCarregaCheque(bool lerCMC7, quint8 segundosEspera);
    virtual QByteArray ComandoEjetarCheque();
    // Once per activation.
    virtual void Configurar();
    virtual void LerStatus(TZORePosPrinterStatus& status);
    virtual QString LerInfo();
    virtual QByteArray ComandoLerCMC7(quint8 segundosEspera);
    virtual QByteArray LeituraCheque();
    virtual QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura);
    virtual QByteArray ComandoLogo();
    virtual QByteArray ComandoGravarLogoRasterStr(const QByteArray& raster, int largura, int altura);
    virtual QByteArray ComandoApagarLogo();

    // Pictures from a monochrome BMP stream or an image file, sent with the raster commands.
    QByteArray ComandoImprimirImagemArquivo(const QString& arquivo);
    QByteArray ComandoImprimirImagemStream(const QByteArray& stream);
    QByteArray ComandoGravarLogoArquivo(const QString& arquivo);
    QByteArray ComandoGravarLogoStream(const QByteArray& stream);
    // An empty name gives an empty raster; a missing file raises "Arquivo: %s não encontrado".
    void ArquivoImagemToRasterStr(const QString& arquivo, int& largura, QByteArray& raster, int& altura);

    TZORePosComandos& Cmd() { return FCmd; }
    const TZORePosComandos& Cmd() const { return FCmd; }
    TZORePosRazaoColunaFonte& RazaoColunaFonte() { return FRazaoColunaFonte; }
    const TZORePosRazaoColunaFonte& RazaoColunaFonte() const { return FRazaoColunaFonte; }
    QStringList& TagsNaoSuportadas() { return FTagsNaoSuportadas; }
    const QStringList& TagsNaoSuportadas() const { return FTagsNaoSuportadas; }
    const QStringList& Info() const { return FInfo; }
    const QString& ModeloStr() const { return fpModeloStr; }
    TZORePosPrinter* PosPrinter() const { return fpPosPrinter; }

protected:
    // The on/off pair of the command table for a style; nothing for ftNormal.
    QByteArray ComandoFonteDaTabela(TZORePosTipoFonte tipo, bool ligar) const;
    // The driver's font state with one style switched.
    TZORePosFonte FonteComMudanca(TZORePosTipoFonte tipo, bool ligar) const;
    // Adds name=value to FInfo: trimmed, dropped when empty, one leading ":" or "_" removed.
    void AdicionarInfo(const QString& nome, const QString& valor);
    void AdicionarInfo(const QString& nome, bool valor);

    // ESC * bands of 24 dots, with a line feed after each band when `comLF`.
    QByteArray ComandoImagemColunas(const QByteArray& raster, int largura, bool comLF);
    // FS q: the one logo of older printers, position 1 only.
    QByteArray ComandoGravarLogoLegado(const QByteArray& raster, int largura, int altura) const;
    QByteArray ComandoApagarLogoLegado() const;
    // One byte of a status request; false when it failed or nothing came.
    bool PedirByte(const QByteArray& cmd, uchar& b);
    // An information request (TxRx); empty when it failed.
    QByteArray Pedir(const QByteArray& cmd, quint8 bytesOuTerminador, bool terminador);

    TZORePosComandos FCmd;
    TZORePosRazaoColunaFonte FRazaoColunaFonte;
    QStringList FTagsNaoSuportadas;
    QStringList FInfo;
    QString fpModeloStr;
    TZORePosPrinter* fpPosPrinter;
};

// Small byte builders shared by the command sets.
namespace EscPos {
inline QByteArray B(std::initializer_list<int> bytes) {
    QByteArray r;
    r.reserve(int(bytes.size()));
    for (int b : bytes) r.append(char(b & 0xFF));
    return r;
}
inline QByteArray LE16(int v) { return B({v & 0xFF, (v >> 8) & 0xFF}); }
inline QByteArray LE32(qint64 v) { return B({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int((v >> 24) & 0xFF)}); }
inline bool Bit(uchar b, int n) { return (b >> n) & 1; }
inline QByteArray Byte(int v) { return QByteArray(1, char(v & 0xFF)); }
// A key code given as an ASCII digit counts as its digit where a logo number is needed.
inline int NumeroLogo(quint8 kc) { return (kc >= '0' && kc <= '9') ? kc - '0' : kc; }
// The two key codes read as a two-character number; `padrao` when they are not one.
int KeyCodesComoNumero(quint8 kc1, quint8 kc2, int padrao);
// A 16-bit field of an image command: a width or height in dots, or a count of 8-dot rows,
// of a picture `pontos` dots wide (or high). Above 65535 the field would wrap and the rest of
// the picture would run as printer commands, so the picture is refused (EPosPrinterException)
// before anything is sent.
QByteArray CampoImagem16(int valor, int pontos, bool largura);
}  // namespace EscPos

}  // namespace zunfo

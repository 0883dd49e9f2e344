/*
 * Turns print requests into ESC/Bema bytes and decodes the printer's answers. The constructors
 * fill the FCmd table that the base class works with; the Comando methods build commands that need
 * parameters and only return them. LerStatus and LerInfo do talk to the printer, through
 * fpPosPrinter and the base class's Pedir and PedirByte. The Elgin class inherits the whole table
 * and replaces the QR code, drawer and status parts.
 */
#include "printing/uZOReEscBematech.h"

#include "printing/uZOReEscPosEpson.h"
#include "printing/uZORePosPrinter.h"

namespace zunfo {

using EscPos::B;
using EscPos::LE16;

TZOReEscBematech::TZOReEscBematech(TZORePosPrinter* owner) : TZORePosPrinterClass(owner) {
    fpModeloStr = QStringLiteral("EscBematech");
    TZORePosComandos& c = FCmd;
    c.FZera = B({0x1B, 0x40});
    c.FPuloDeLinha = B({0x0A});
    c.FEspacoEntreLinhasPadrao = B({0x1B, 0x32});
    c.FEspacoEntreLinhas = B({0x1B, 0x33});
    c.FLigaNegrito = B({0x1B, 0x45});
    c.FDesligaNegrito = B({0x1B, 0x46});
    c.FLigaExpandido = B({0x1B, 0x57, 0x01});
    c.FDesligaExpandido = B({0x1B, 0x57, 0x00});
    c.FLigaAlturaDupla = B({0x1B, 0x64, 0x01});
    c.FDesligaAlturaDupla = B({0x1B, 0x64, 0x00});
    c.FLigaSublinhado = B({0x1B, 0x2D, 0x01});
    c.FDesligaSublinhado = B({0x1B, 0x2D, 0x00});
    c.FLigaItalico = B({0x1B, 0x34});
    c.FDesligaItalico = B({0x1B, 0x35});
    c.FLigaCondensado = B({0x1B, 0x0F});
    c.FDesligaCondensado = B({0x1B, 0x48});
    c.FAlinhadoEsquerda = B({0x1B, 0x61, 0x00});
    c.FAlinhadoCentro = B({0x1B, 0x61, 0x01});
    c.FAlinhadoDireita = B({0x1B, 0x61, 0x02});
    c.FCorteTotal = B({0x1B, 0x77});
    c.FCorteParcial = B({0x1B, 0x6D});
    // Also carries the codes that end condensed and italic, since resetting the font alone is not
    // relied on to clear them.
    c.FFonteNormal = B({0x1B, 0x21, 0x00, 0x1B, 0x48, 0x1B, 0x35});
    c.FFonteA = B({0x1B, 0x48});
    // Font B is the condensed mode itself: FFonteA and FDesligaCondensado are the same bytes, so
    // ending condensed also returns to font A.
    c.FFonteB = B({0x1B, 0x0F});
    c.FBeep = B({0x1B, 0x28, 0x41, 0x04, 0x00, 0x01, 0x02, 0x01, 0x00});
    FTagsNaoSuportadas = {QStringLiteral("<msi>"), QStringLiteral("<code128c>"), QStringLiteral("<mp>")};
}

QByteArray TZOReEscBematech::ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) {
    return EscPos::CodBarrasEpson(*fpPosPrinter, tag, codigo, true);
}

// The length goes ahead of the data, so no end mark follows. The module width is sent doubled: a
// configured 4 goes out as 8.
QByteArray TZOReEscBematech::ComandoQrCode(const QByteArray& codigo) {
    EscPos::VerificarTamanhoQr(codigo, 0);
    const TZOReConfigQRCode& q = fpPosPrinter->ConfigQRCode();
    return B({0x1D, 0x6B, 0x51, q.ErrorLevel(), 2 * q.LarguraModulo(), 0x00, 0x01}) + LE16(int(codigo.size())) + codigo;
}

// A page without a case gives an empty command, which leaves the printer on its current page.
QByteArray TZOReEscBematech::ComandoPaginaCodigo(TZORePosPaginaCodigo pagina) {
    switch (pagina) {
    case TZORePosPaginaCodigo::pc437: return B({0x1B, 0x74, 3});
    case TZORePosPaginaCodigo::pc850: return B({0x1B, 0x74, 2});
    case TZORePosPaginaCodigo::pc860: return B({0x1B, 0x74, 4});
    case TZORePosPaginaCodigo::pcUTF8: return B({0x1B, 0x74, 8});
    default: break;
    }
    return {};
}

// The command has room for one time only, so the longer of the two is used: 50 on and 200 off send
// 200. Numbers below 2 all open the first drawer.
QByteArray TZOReEscBematech::ComandoGaveta(int numGaveta) {
    const TZOReConfigGaveta& g = fpPosPrinter->ConfigGaveta();
    const int n = qMax(g.TempoON, g.TempoOFF);
    // The second drawer is ESC 0x80, whatever that byte means in a code page.
    return numGaveta >= 2 ? B({0x1B, 0x80, n}) : B({0x1B, 0x76, n});
}

// The setup bytes go first, so that the base class's initialisation is read with them already in
// effect.
QByteArray TZOReEscBematech::ComandoInicializa() {
    return B({0x1D, 0xF9, 0x20, 0x00}) + TZORePosPrinterClass::ComandoInicializa();
}

QByteArray TZOReEscBematech::ComandoLogo() {
    const TZOReConfigLogo& l = fpPosPrinter->ConfigLogo();
    // A nonzero KeyCode2 means the logo is named by both codes; otherwise KeyCode1 alone gives the
    // number.
    const int n = l.KeyCode2 != 0 ? EscPos::KeyCodesComoNumero(l.KeyCode1, l.KeyCode2, 1) : EscPos::NumeroLogo(l.KeyCode1);
    // The last byte is a pair of flags, 1 for double width and 2 for double height: factors 2 and
    // 2 give 3, factors 1 and 4 give 2. Larger factors still only double.
    return B({0x1C, 0x70, n, (l.FatorX > 1 ? 1 : 0) + (l.FatorY > 1 ? 2 : 0)});
}

// The base constructor has already filled the table and the unsupported tags, so only the name
// changes.
TZOReEscElgin::TZOReEscElgin(TZORePosPrinter* owner) : TZOReEscBematech(owner) {
    fpModeloStr = QStringLiteral("EscElgin");
}

// Two commands in a row: the first sets module width and type, the second carries the data. A zero
// byte closes the data, so the code itself must not contain one.
QByteArray TZOReEscElgin::ComandoQrCode(const QByteArray& codigo) {
    const TZOReConfigQRCode& q = fpPosPrinter->ConfigQRCode();
    return B({0x1D, 0x6F, 0x00, q.LarguraModulo(), 0x00, q.Tipo()}) +
           B({0x1D, 0x6B, 0x0B, EscPos::LetraErrorLevel(q.ErrorLevel(), 'L'), 0x41, 0x2C}) + codigo + B({0x00});
}

// Sends the same command whatever drawer number is asked for.
QByteArray TZOReEscElgin::ComandoGaveta(int) {
    const TZOReConfigGaveta& g = fpPosPrinter->ConfigGaveta();
    return B({0x1B, 0x76, 0x6E, qMax(g.TempoON, g.TempoOFF)});
}

// ---------------------------------------------------------------- questions and pictures

using S = TZORePosTipoStatus;
using EscPos::Bit;

// Only the first two bytes of the answer are decoded. Any failure, a short answer included, ends
// as stErroLeitura, so callers get a status and not an Exception.
void TZOReEscBematech::LerStatus(TZORePosPrinterStatus& st) {
    try {
        const QByteArray r = fpPosPrinter->TxRx(B({0x1D, 0xF8, 0x31}), 5, 0, false);
        if (r.size() < 2) throw EPosPrinterException(QStringLiteral("Leitura Status, retorno inválido"));
        const uchar a = uchar(r[0]);
        const uchar b = uchar(r[1]);
        if (Bit(a, 2)) st.Incluir(S::stImprimindo);
        if (Bit(a, 3)) st.Incluir(S::stOffLine);
        if (Bit(a, 4)) st.Incluir(S::stImprimindo);
        if (Bit(b, 1)) st.Incluir(S::stPoucoPapel);
        if (Bit(b, 2)) st.Incluir(S::stSemPapel);
        // This bit and bit 7 work the other way round: clear means open. A second byte of 0x90
        // therefore adds nothing, 0x92 adds stPoucoPapel, and 0x00 reports both drawer and cover
        // open.
        if (!Bit(b, 4)) st.Incluir(S::stGavetaAberta);
        if (Bit(b, 5)) st.Incluir(S::stSemPapel);
        if (Bit(b, 6)) st.Incluir(S::stErro);
        if (!Bit(b, 7)) st.Incluir(S::stTampaAberta);
    } catch (const Exception&) {
        st.Incluir(S::stErroLeitura);
    }
}

// Rebuilds FInfo from scratch, one question per entry, and returns it as lines.
QString TZOReEscBematech::LerInfo() {
    FInfo.clear();
    AdicionarInfo(QStringLiteral("Modelo"), QString::fromLatin1(Pedir(B({0x1D, 0xF9, 0x27, 0x00}), 10, false)));
    AdicionarInfo(QStringLiteral("Serial"), QString::fromLatin1(Pedir(B({0x1D, 0xF9, 0x27, 0x01}), 255, false)));
    AdicionarInfo(QStringLiteral("Firmware"), QString::fromLatin1(Pedir(B({0x1D, 0xF9, 0x27, 0x03}), 3, false)));
    const QByteArray r = Pedir(B({0x1D, 0xF8, 0x31}), 5, false);
    // The cutter flag sits in the third byte and is inverted; a shorter answer leaves the entry
    // out.
    if (r.size() > 2) AdicionarInfo(QStringLiteral("Guilhotina"), !Bit(uchar(r[2]), 2));
    return FInfo.join(QLatin1Char('\n'));
}

// Called before a logo is stored or erased, so a wrong key code raises before any command is
// built. The codes are compared through NumeroLogo, not as raw values.
void TZOReEscBematech::VerificarKeyCodes() const {
    const TZOReConfigLogo& l = fpPosPrinter->ConfigLogo();
    if (EscPos::NumeroLogo(l.KeyCode1) != 1 || EscPos::NumeroLogo(l.KeyCode2) != 0)
        throw EPosPrinterException(QStringLiteral("Bematech apenas aceitas KeyCode1=1, KeyCode2=0"));
}

QByteArray TZOReEscBematech::ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int) {
    return ComandoImagemColunas(raster, largura, true);
}

QByteArray TZOReEscBematech::ComandoGravarLogoRasterStr(const QByteArray& raster, int largura, int altura) {
    VerificarKeyCodes();
    return ComandoGravarLogoLegado(raster, largura, altura);
}

QByteArray TZOReEscBematech::ComandoApagarLogo() {
    VerificarKeyCodes();
    return ComandoApagarLogoLegado();
}

// The answer is a single byte with a bit layout of its own, so the parent's decoding cannot be
// reused. Bits 0 and 3 are inverted: 0x09 adds nothing, 0x0B adds stSemPapel.
void TZOReEscElgin::LerStatus(TZORePosPrinterStatus& st) {
    uchar b = 0;
    if (!PedirByte(B({0x05}), b)) {
        st.Incluir(S::stErroLeitura);
        // Without this return the zero left in b would be read as off line with the cover open.
        return;
    }
    if (!Bit(b, 0)) st.Incluir(S::stOffLine);
    if (Bit(b, 1)) st.Incluir(S::stSemPapel);
    if (Bit(b, 2)) st.Incluir(S::stGavetaAberta);
    if (!Bit(b, 3)) st.Incluir(S::stTampaAberta);
    if (Bit(b, 4)) st.Incluir(S::stPoucoPapel);
}

}  // namespace zunfo

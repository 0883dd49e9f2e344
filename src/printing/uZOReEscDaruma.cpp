/*
 * Turns print requests into Daruma commands and adapts to the connected printer. The constructor
 * sets cautious defaults; Configurar then asks the printer for its model and columns, corrects the
 * column ratio and sends the matching configuration. FInfo links the two halves: LerInfo writes it
 * as "name=value" lines and Configurar parses them. FConfigurado tells ComandoInicializa whether
 * that exchange was completed.
 */
#include "printing/uZOReEscDaruma.h"

#include "printing/uZOReEscPosEpson.h"
#include "printing/uZORePosPrinter.h"

namespace zunfo {

using EscPos::B;
using EscPos::LE16;

TZOReEscDaruma::TZOReEscDaruma(TZORePosPrinter* owner) : TZORePosPrinterClass(owner) {
    fpModeloStr = QStringLiteral("EscDaruma");
    TZORePosComandos& c = FCmd;
    c.FZera = B({0x1B, 0x40});
    c.FPuloDeLinha = B({0x0A});
    c.FEspacoEntreLinhasPadrao = B({0x1B, 0x32});
    c.FEspacoEntreLinhas = B({0x1B, 0x33});
    // The closing 0x12 also ends condensed mode, as FDesligaCondensado does.
    c.FFonteNormal = B({0x1B, 0x21, 0x00, 0x12});
    c.FFonteA = B({0x14});
    c.FFonteB = B({0x1B, 0x0F});
    c.FLigaNegrito = B({0x1B, 0x45});
    c.FDesligaNegrito = B({0x1B, 0x46});
    c.FLigaExpandido = B({0x1B, 0x57, 0x01});
    c.FDesligaExpandido = B({0x1B, 0x57, 0x00});
    c.FLigaAlturaDupla = B({0x1B, 0x77, 0x01});
    c.FDesligaAlturaDupla = B({0x1B, 0x77, 0x00});
    c.FLigaSublinhado = B({0x1B, 0x2D, 0x01});
    c.FDesligaSublinhado = B({0x1B, 0x2D, 0x00});
    c.FLigaItalico = B({0x1B, 0x34, 0x01});
    c.FDesligaItalico = B({0x1B, 0x34, 0x00});
    c.FLigaCondensado = B({0x1B, 0x0F});
    c.FDesligaCondensado = B({0x12});
    c.FAlinhadoEsquerda = B({0x1B, 0x6A, 0x00});
    c.FAlinhadoCentro = B({0x1B, 0x6A, 0x01});
    c.FAlinhadoDireita = B({0x1B, 0x6A, 0x02});
    c.FCorteTotal = B({0x1B, 0x6D});
    // Same bytes as the total cut, so both requests cut alike.
    c.FCorteParcial = B({0x1B, 0x6D});
    c.FBeep = B({0x07});
    // Starting value for printers that cannot be asked; Configurar sets it again by model.
    FRazaoColunaFonte.FCondensada = 0.8421;
    FTagsNaoSuportadas = {QStringLiteral("<code128c>"), QStringLiteral("<mp>")};
}

// A fixed block of 40 positions in which only the 31st, x, carries a setting; the others are
// filled with 'X'. The counts 30 and 9 must keep that total.
QByteArray TZOReEscDaruma::ComandoConfiguracao(char x) {
    return B({0x1B, 0xC6}) + QByteArray(30, 'X') + x + QByteArray(9, 'X');
}

QByteArray TZOReEscDaruma::ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) {
    // The number is the symbology code in the command. All the Code 128 tags share 5, and a tag
    // not listed returns the data bare, without any bar code command.
    int t = 0;
    if (tag == "<ean13>") t = 1;
    else if (tag == "<ean8>") t = 2;
    else if (tag == "<std>") t = 3;
    else if (tag == "<inter>") t = 4;
    else if (tag == "<code128>" || tag == "<code128a>" || tag == "<code128b>" || tag == "<code128c>") t = 5;
    else if (tag == "<code39>") t = 6;
    else if (tag == "<code93>") t = 7;
    else if (tag == "<upca>") t = 8;
    else if (tag == "<codabar>") t = 9;
    else if (tag == "<msi>") t = 10;
    else if (tag == "<code11>") t = 11;
    else return codigo;
    const TZOReECFConfigBarras& cfg = fpPosPrinter->ConfigBarras();
    // Zero means "use the default", 2 wide and 50 high; other values are forced into range, so a
    // width of 9 becomes 5 and a height of 300 becomes 200.
    const int w = cfg.LarguraLinha == 0 ? 2 : qBound(2, cfg.LarguraLinha, 5);
    const int h = cfg.Altura == 0 ? 50 : qBound(50, cfg.Altura, 200);
    const int p = cfg.MostrarCodigo ? 1 : 0;
    return B({0x1B, 0x62, t, w, h, p}) + codigo + B({0x00});
}

// The size s is worked out before the configuration is touched, so the current code keeps its
// width even when the branch for more than 256 bytes changes it.
QByteArray TZOReEscDaruma::ComandoQrCode(const QByteArray& codigo) {
    EscPos::VerificarTamanhoQr(codigo, 2);
    TZOReConfigQRCode& q = fpPosPrinter->ConfigQRCode();
    const int s = q.LarguraModulo() == 0 ? 5 : qBound(3, q.LarguraModulo(), 7);
    char nivel = EscPos::LetraErrorLevel(q.ErrorLevel(), 0x00);
    if (codigo.size() > 256) {
        if (nivel == 0x00) nivel = 'M';
        // Long codes need a wider module; it applies from the next code on.
        if (q.LarguraModulo() < 4) q.SetLarguraModulo(4);
    }
    // The length counts the size and level bytes as well as the data: a code of 100 bytes
    // announces 102.
    return B({0x1B, 0x81}) + LE16(int(codigo.size()) + 2) + B({s, nivel}) + codigo;
}

// Neither the drawer number nor the configured times enter the command.
QByteArray TZOReEscDaruma::ComandoGaveta(int) { return B({0x1B, 0x70}); }

// Until Configurar has succeeded, each initialisation carries the configuration for older models.
// Afterwards it is left out, because it would overwrite the one chosen for the printer.
QByteArray TZOReEscDaruma::ComandoInicializa() {
    const QByteArray base = TZORePosPrinterClass::ComandoInicializa();
    return FConfigurado ? base : ComandoConfiguracao('1') + base;
}

// Runs only on ports where an answer can be expected. FConfigurado is cleared first and set last,
// so leaving early or by an exception falls back to the default in ComandoInicializa.
void TZOReEscDaruma::Configurar() {
    FConfigurado = false;
    const TZOReDevice& d = fpPosPrinter->Device();
    if (!(d.IsSerialPort() || d.IsTCPPort() || d.IsDLLPort())) return;
    fpPosPrinter->LerInfoImpressora();
    int modelo = 0;
    for (const QString& linha : FInfo) {
        // Splits at the first '=', so the value may contain others. Values that are not whole
        // numbers, such as the maker's name, are skipped.
        const QString nome = linha.section(QLatin1Char('='), 0, 0);
        const QString valor = linha.section(QLatin1Char('='), 1);
        bool ok = false;
        const int n = valor.toInt(&ok);
        if (!ok) continue;
        if (nome == QLatin1String("Colunas")) fpPosPrinter->SetColunasFonteNormal(n);
        else if (nome == QLatin1String("Modelo")) modelo = n;
    }
    // A model that was not reported stays 0 and counts as old. 20000 gives ratio 0.8421 and
    // setting '1'; 20001 gives 0.75 and '0'.
    const bool antigo = modelo < 20001;
    FRazaoColunaFonte.FCondensada = antigo ? 0.8421 : 0.75;
    fpPosPrinter->EnviarDiretoPorta(ComandoConfiguracao(antigo ? '1' : '0'));
    FConfigurado = true;
}

QString TZOReEscDaruma::LerInfo() {
    FInfo.clear();
    AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("Daruma"));
    // Each question handles its own failure and yields an empty text, so one missing answer does
    // not stop the rest.
    auto pedir = [&](const QByteArray& cmd) -> QString {
        try {
            return QString::fromLatin1(fpPosPrinter->TxRx(cmd, 13, 0, true));
        } catch (const Exception&) {
            return {};
        }
    };
    AdicionarInfo(QStringLiteral("Firmware"), pedir(B({0x1B, 0xC7})));
    AdicionarInfo(QStringLiteral("Modelo"), pedir(B({0x1B, 0xC3})));
    const QString r = pedir(B({0x1B, 0xE5}));
    // The answer is read by position, so each length check must cover the index used below it:
    // r.at(11) needs at least 12 characters.
    if (r.size() >= 9) AdicionarInfo(QStringLiteral("Guilhotina"), r.mid(8, 1));
    if (r.size() >= 12) {
        const QChar c = r.at(11);
        // '1' means 52 columns and '2' means 34; anything else is taken as 48. Configurar passes
        // this number on to the printer object.
        AdicionarInfo(QStringLiteral("Colunas"), QString::number(c == QLatin1Char('1') ? 52 : c == QLatin1Char('2') ? 34 : 48));
    }
    if (r.size() >= 40) AdicionarInfo(QStringLiteral("CodPage"), r.mid(39, 1));
    return FInfo.join(QLatin1Char('\n'));
}

QByteArray TZOReEscDaruma::ComandoLogo() { return B({0x16, 0x08, 0x16, 0x09}); }

// Asks two separate questions and merges the results. If one fails, stErroLeitura is added and the
// other answer still counts.
void TZOReEscDaruma::LerStatus(TZORePosPrinterStatus& st) {
    using S = TZORePosTipoStatus;
    using EscPos::Bit;
    uchar b = 0;
    if (PedirByte(B({0x05}), b)) {
        if (Bit(b, 0)) st.Incluir(S::stImprimindo);
        if (Bit(b, 3)) st.Incluir(S::stErro);
        // Bit 4 is inverted here and in the second answer: 0x10 adds nothing in either, while 0x30
        // in this one adds stSemPapel.
        if (!Bit(b, 4)) st.Incluir(S::stOffLine);
        if (Bit(b, 5)) st.Incluir(S::stSemPapel);
        if (Bit(b, 7)) st.Incluir(S::stTampaAberta);
    } else {
        st.Incluir(S::stErroLeitura);
    }
    if (PedirByte(B({0x1D, 0x05}), b)) {
        if (Bit(b, 0)) st.Incluir(S::stPoucoPapel);
        if (Bit(b, 1)) st.Incluir(S::stSemPapel);
        if (Bit(b, 3)) st.Incluir(S::stOffLine);
        if (!Bit(b, 4)) st.Incluir(S::stTampaAberta);
        if (Bit(b, 6)) st.Incluir(S::stErro);
        if (Bit(b, 7)) st.Incluir(S::stGavetaAberta);
    } else {
        st.Incluir(S::stErroLeitura);
    }
}

}  // namespace zunfo

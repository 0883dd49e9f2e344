#include "printing/uZOReEscPosEpson.h"

#include "printing/uZORePosPrinter.h"

#include <algorithm>

namespace zunfo {

using EscPos::B;
using EscPos::Byte;
using EscPos::LE16;
using F = TZORePosTipoFonte;

namespace EscPos {

void VerificarTamanhoQr(const QByteArray& codigo, int extra) {
    if (codigo.size() + extra > 0xFFFF) throw EPosPrinterException(QStringLiteral("QRCode muito grande"));
}

char LetraErrorLevel(int errorLevel, char zero) {
    switch (errorLevel) {
    case 1: return 'M';
    case 2: return 'Q';
    case 3: return 'H';
    default: return zero;
    }
}

QByteArray CodBarrasEpson(TZORePosPrinter& printer, const QByteArray& tag, const QByteArray& codigo, bool comoBematech) {
    QByteArray t = tag;
    if (comoBematech && (t == "<code128a>" || t == "<code128b>" || t == "<code128c>")) t = "<code128>";
    int m = 0;
    QByteArray subconjunto;
    if (t == "<upca>") m = 65;
    else if (t == "<upce>") m = 66;
    else if (t == "<ean13>") m = 67;
    else if (t == "<ean8>") m = 68;
    else if (t == "<code39>") m = 69;
    else if (t == "<inter>") m = 70;
    else if (t == "<codabar>") m = 71;
    else if (t == "<code93>") m = 72;
    else if (t == "<code128>" || t == "<code128b>") { m = 73; subconjunto = "{B"; }
    else if (t == "<code128a>") { m = 73; subconjunto = "{A"; }
    else if (t == "<code128c>") { m = 73; subconjunto = "{C"; }
    else if (t == "<msi>") m = 82;
    else return codigo;

    QByteArray dados = codigo;
    if (t == "<code128c>") {
        QByteArray digitos;
        for (char c : codigo)
            if (c >= '0' && c <= '9') digitos += c;
        if (digitos.size() % 2) digitos.prepend('0');
        dados.clear();
        for (qsizetype i = 0; i + 1 < digitos.size(); i += 2) dados += char((digitos[i] - '0') * 10 + (digitos[i + 1] - '0'));
    }
    if (m == 73) {
        if (comoBematech) {
            if (dados.size() >= 2 && dados[0] == '{' && (dados[1] == 'A' || dados[1] == 'B' || dados[1] == 'C'))
                dados.remove(0, 2);
        } else if (!dados.startsWith('{')) {
            dados.prepend(subconjunto);
        }
    }
    // L is one byte: longer data would run into the bytes that follow.
    dados.truncate(255);

    const TZOReECFConfigBarras& cfg = printer.ConfigBarras();
    const int w = cfg.LarguraLinha == 0 ? 2 : qBound(1, cfg.LarguraLinha, 4);
    const int h = cfg.Altura == 0 ? 50 : qBound(1, cfg.Altura, 255);
    const int p = cfg.MostrarCodigo ? 2 : 0;
    return B({0x1D, 0x77, w, 0x1D, 0x68, h, 0x1D, 0x48, p, 0x1D, 0x6B, m, int(dados.size())}) + dados;
}

// ESC ! n of a font state: bit 0 condensed (or font B), 3 bold, 4 double height, 5 expanded,
// 6 italic (where the model has it), 7 underlined.
int BitsFonte(TZORePosFonte f, bool comItalico, bool fonteBNoBit0) {
    int n = 0;
    if (f.Contem(F::ftCondensado) || (fonteBNoBit0 && f.Contem(F::ftFonteB))) n |= 0x01;
    if (f.Contem(F::ftNegrito)) n |= 0x08;
    if (f.Contem(F::ftAlturaDupla)) n |= 0x10;
    if (f.Contem(F::ftExpandido)) n |= 0x20;
    if (comItalico && f.Contem(F::ftItalico)) n |= 0x40;
    if (f.Contem(F::ftSublinhado)) n |= 0x80;
    return n;
}

}  // namespace EscPos

// ---------------------------------------------------------------- Epson

TZOReEscPosEpson::TZOReEscPosEpson(TZORePosPrinter* owner) : TZORePosPrinterClass(owner) {
    fpModeloStr = QStringLiteral("EscPosEpson");
    TZORePosComandos& c = FCmd;
    c.FZera = B({0x1B, 0x40});
    c.FPuloDeLinha = B({0x0A});
    c.FPuloDePagina = B({0x0C});
    c.FEspacoEntreLinhasPadrao = B({0x1B, 0x32});
    c.FEspacoEntreLinhas = B({0x1B, 0x33});
    c.FFonteNormal = B({0x1B, 0x21, 0x00});
    c.FFonteA = B({0x1B, 0x4D, 0x00});
    c.FFonteB = B({0x1B, 0x4D, 0x01});
    c.FLigaNegrito = B({0x1B, 0x45, 0x01});
    c.FDesligaNegrito = B({0x1B, 0x45, 0x00});
    c.FLigaExpandido = B({0x1D, 0x21, 0x10});
    c.FDesligaExpandido = B({0x1D, 0x21, 0x00});
    c.FLigaAlturaDupla = B({0x1D, 0x21, 0x01});
    c.FDesligaAlturaDupla = B({0x1D, 0x21, 0x00});
    c.FLigaSublinhado = B({0x1B, 0x2D, 0x01});
    c.FDesligaSublinhado = B({0x1B, 0x2D, 0x00});
    c.FLigaInvertido = B({0x1D, 0x42, 0x01});
    c.FDesligaInvertido = B({0x1D, 0x42, 0x00});
    c.FLigaCondensado = B({0x0F});
    c.FDesligaCondensado = B({0x12});
    c.FAlinhadoEsquerda = B({0x1B, 0x61, 0x00});
    c.FAlinhadoCentro = B({0x1B, 0x61, 0x01});
    c.FAlinhadoDireita = B({0x1B, 0x61, 0x02});
    c.FCorteTotal = B({0x1D, 0x56, 0x00});
    c.FCorteParcial = B({0x1D, 0x56, 0x01});
    c.FBeep = B({0x1B, 0x28, 0x41, 0x05, 0x00, 0x61, 0x64, 0x01, 0x32, 0x32});
    c.FLigaModoPagina = B({0x1B, 0x4C});
    c.FDesligaModoPagina = B({0x1B, 0x53});
    c.FImprimePagina = B({0x1B, 0x0C});
    FTagsNaoSuportadas = {QStringLiteral("<msi>"), QStringLiteral("<i>"), QStringLiteral("</i>")};
    FRazaoColunaFonte = TZORePosRazaoColunaFonte{0.75, 2.0};
}

QByteArray TZOReEscPosEpson::ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) {
    return EscPos::CodBarrasEpson(*fpPosPrinter, tag, codigo, false);
}

QByteArray TZOReEscPosEpson::QrComandoModeloEpson() const {
    return B({0x1D, 0x28, 0x6B, 0x04, 0x00, 0x31, 0x41, '0' + fpPosPrinter->ConfigQRCode().Tipo(), 0x00});
}

QByteArray TZOReEscPosEpson::QrCodeEpson(const QByteArray& codigo, char prefixo, const QByteArray& comandoModelo) const {
    EscPos::VerificarTamanhoQr(codigo, 3);
    const TZOReConfigQRCode& q = fpPosPrinter->ConfigQRCode();
    const QByteArray p = Byte(prefixo);
    QByteArray r = comandoModelo;
    r += p + B({0x28, 0x6B, 0x03, 0x00, 0x31, 0x43, q.LarguraModulo()});
    r += p + B({0x28, 0x6B, 0x03, 0x00, 0x31, 0x45, '0' + q.ErrorLevel()});
    r += p + B({0x28, 0x6B}) + LE16(int(codigo.size()) + 3) + B({0x31, 0x50, 0x30}) + codigo;
    r += p + B({0x28, 0x6B, 0x03, 0x00, 0x31, 0x51, 0x30});
    return r;
}

QByteArray TZOReEscPosEpson::ComandoQrCode(const QByteArray& codigo) {
    return QrCodeEpson(codigo, 0x1D, QrComandoModeloEpson());
}

QByteArray TZOReEscPosEpson::ComandoPaginaCodigo(TZORePosPaginaCodigo pagina) {
    switch (pagina) {
    case TZORePosPaginaCodigo::pc437: return B({0x1B, 0x74, 0});
    case TZORePosPaginaCodigo::pc850: return B({0x1B, 0x74, 2});
    case TZORePosPaginaCodigo::pc852: return B({0x1B, 0x74, 18});
    case TZORePosPaginaCodigo::pc860: return B({0x1B, 0x74, 3});
    case TZORePosPaginaCodigo::pc1252: return B({0x1B, 0x74, 16});
    case TZORePosPaginaCodigo::pcNone:
    case TZORePosPaginaCodigo::pcUTF8: break;
    }
    return {};
}

QByteArray TZOReEscPosEpson::ComandoGaveta(int numGaveta) {
    const TZOReConfigGaveta& g = fpPosPrinter->ConfigGaveta();
    return B({0x1B, 0x70, numGaveta >= 2 ? 1 : 0, g.TempoON, g.TempoOFF});
}

QByteArray TZOReEscPosEpson::ComandoFonte(TZORePosTipoFonte tipo, bool ligar) {
    if (tipo == F::ftNormal || tipo == F::ftInvertido || tipo == F::ftItalico || tipo == F::ftFonteB)
        return ComandoFonteDaTabela(tipo, ligar);
    const TZORePosFonte f = FonteComMudanca(tipo, ligar);
    QByteArray r = B({0x1B, 0x21, EscPos::BitsFonte(f, false, false)});
    if (f.Contem(F::ftInvertido)) r += FCmd.FLigaInvertido;
    if (f.Contem(F::ftItalico)) r += FCmd.FLigaItalico;
    return r;
}

QByteArray TZOReEscPosEpson::ComandoConfiguraModoPagina() {
    const TZOReConfigModoPagina& mp = fpPosPrinter->ConfigModoPagina();
    int d = 0;
    switch (mp.Direcao) {
    case TZORePosDirecao::dirEsquerdaParaDireita: d = 0; break;
    case TZORePosDirecao::dirTopoParaBaixo: d = 3; break;
    case TZORePosDirecao::dirDireitaParaEsquerda: d = 2; break;
    case TZORePosDirecao::dirBaixoParaTopo: d = 1; break;
    }
    return B({0x1B, 0x54, d}) + ComandoEspacoEntreLinhas(quint8(mp.EspacoEntreLinhas)) + B({0x1B, 0x57}) +
           LE16(mp.Esquerda) + LE16(mp.Topo) + LE16(mp.Largura) + LE16(mp.Altura);
}

QByteArray TZOReEscPosEpson::ComandoPosicionaModoPagina(QPoint ponto) {
    return B({0x1B, 0x24}) + LE16(ponto.x()) + B({0x1D, 0x24}) + LE16(ponto.y());
}

QByteArray TZOReEscPosEpson::ComandoLogo() {
    const TZOReConfigLogo& l = fpPosPrinter->ConfigLogo();
    if (l.KeyCode2 != 0) {
        VerificarKeyCodes();
        return B({0x1D, 0x28, 0x4C, 0x06, 0x00, 0x30, 0x45, l.KeyCode1, l.KeyCode2, l.FatorX, l.FatorY});
    }
    return B({0x1C, 0x70, EscPos::NumeroLogo(l.KeyCode1), (l.FatorX > 1 ? 1 : 0) + (l.FatorY > 1 ? 2 : 0)});
}

void TZOReEscPosEpson::VerificarKeyCodes() {
    const TZOReConfigLogo& l = fpPosPrinter->ConfigLogo();
    if (l.KeyCode1 < 32 || l.KeyCode1 > 126) throw EPosPrinterException(QStringLiteral("KeyCode1 deve estar entre 32 a 126"));
    if (l.KeyCode2 < 32 || l.KeyCode2 > 126) throw EPosPrinterException(QStringLiteral("KeyCode2 deve estar entre 32 a 126"));
}

void TZOReEscPosEpson::VerificarKeyCodesLegado(const QString& nome) const {
    const TZOReConfigLogo& l = fpPosPrinter->ConfigLogo();
    if (EscPos::NumeroLogo(l.KeyCode1) != 1 || EscPos::NumeroLogo(l.KeyCode2) != 0)
        throw EPosPrinterException(nome + QStringLiteral(" apenas aceitas KeyCode1=1, KeyCode2=0"));
}

// ---------------------------------------------------------------- Diebold

TZOReEscDiebold::TZOReEscDiebold(TZORePosPrinter* owner) : TZOReEscPosEpson(owner) {
    fpModeloStr = QStringLiteral("EscDiebold");
    FCmd.FDesligaExpandido = B({0x1B, 0x21, 0x00});
    FCmd.FLigaItalico = B({0x1B, 0x34});
    FCmd.FDesligaItalico = B({0x1B, 0x35});
    FTagsNaoSuportadas = {QStringLiteral("<msi>"), QStringLiteral("<code128c>")};
}

QByteArray TZOReEscDiebold::ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) {
    return EscPos::CodBarrasEpson(*fpPosPrinter, tag, codigo, true);
}

QByteArray TZOReEscDiebold::ComandoQrCode(const QByteArray& codigo) {
    const bool esquerda = fpPosPrinter->Alinhamento() == TZORePosTipoAlinhamento::alEsquerda;
    EscPos::VerificarTamanhoQr(codigo, 3);
    return B({0x1B, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x42, esquerda ? '0' : '1'}) + QrCodeEpson(codigo, 0x1B, {});
}

QByteArray TZOReEscDiebold::ComandoLogo() {
    const TZOReConfigLogo& l = fpPosPrinter->ConfigLogo();
    return B({0x1D, 0x30, 0x39, qMin(EscPos::KeyCodesComoNumero(l.KeyCode1, l.KeyCode2, 0), 9)});
}

// ---------------------------------------------------------------- CustomPos

TZOReEscCustomPos::TZOReEscCustomPos(TZORePosPrinter* owner) : TZOReEscPosEpson(owner) {
    fpModeloStr = QStringLiteral("EscCustomPos");
    FCmd.FCorteTotal = B({0x1B, 0x69});
    FCmd.FCorteParcial = B({0x1B, 0x6D});
    FCmd.FBeep.clear();
    FCmd.FImprimePagina.clear();
    FCmd.FLigaModoPagina.clear();
    FCmd.FDesligaModoPagina.clear();
    FCmd.FLigaItalico.clear();
    FCmd.FDesligaItalico.clear();
    FCmd.FLigaCondensado.clear();
    FCmd.FDesligaCondensado.clear();
    FTagsNaoSuportadas = {QStringLiteral("<msi>"),         QStringLiteral("</beep>"),       QStringLiteral("<mp>"),
                          QStringLiteral("</mp>"),         QStringLiteral("</mp_imprimir>"), QStringLiteral("<mp_direcao>"),
                          QStringLiteral("<mp_esquerda>"), QStringLiteral("<mp_topo>"),     QStringLiteral("<mp_largura>"),
                          QStringLiteral("<mp_altura>"),   QStringLiteral("<mp_espaco>"),   QStringLiteral("</mp_configurar>")};
}

QByteArray TZOReEscCustomPos::ComandoFonte(TZORePosTipoFonte tipo, bool ligar) {
    if (tipo == F::ftNormal || tipo == F::ftInvertido || tipo == F::ftFonteB) return ComandoFonteDaTabela(tipo, ligar);
    const TZORePosFonte f = FonteComMudanca(tipo, ligar);
    QByteArray r = B({0x1B, 0x21, EscPos::BitsFonte(f, true, false)});
    if (f.Contem(F::ftInvertido)) r += FCmd.FLigaInvertido;
    return r;
}

QByteArray TZOReEscCustomPos::ComandoQrCode(const QByteArray& codigo) {
    EscPos::VerificarTamanhoQr(codigo, 3);
    const TZOReConfigQRCode& q = fpPosPrinter->ConfigQRCode();
    QByteArray r = B({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x41, q.Tipo() == 2 ? 0 : 1});
    r += B({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x42, qMax(2, q.LarguraModulo())});
    r += B({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x45, q.ErrorLevel()});
    r += B({0x1D, 0x28, 0x6B}) + LE16(int(codigo.size()) + 3) + B({0x31, 0x50, 0x31}) + codigo;
    r += B({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x51, 0x31});
    return r;
}

void TZOReEscCustomPos::VerificarKeyCodes() { VerificarKeyCodesLegado(QStringLiteral("Custom")); }

// ---------------------------------------------------------------- Star

TZOReEscPosStar::TZOReEscPosStar(TZORePosPrinter* owner) : TZOReEscPosEpson(owner) {
    fpModeloStr = QStringLiteral("EscPosStar");
    FCmd.FBeep = B({0x1B, 0x1D, 0x07, 0x01, 0x02, 0x05});
}

QByteArray TZOReEscPosStar::ComandoPaginaCodigo(TZORePosPaginaCodigo pagina) {
    return B({0x1C, 0x2E}) + TZOReEscPosEpson::ComandoPaginaCodigo(pagina);
}

QByteArray TZOReEscPosStar::ComandoGaveta(int) {
    const TZOReConfigGaveta& g = fpPosPrinter->ConfigGaveta();
    return B({0x10, 0x14, 0x01, g.SinalInvertido ? 1 : 0, g.TempoOFF / 31});
}

// ---------------------------------------------------------------- ZJiang

TZOReEscZJiang::TZOReEscZJiang(TZORePosPrinter* owner) : TZOReEscPosEpson(owner) {
    fpModeloStr = QStringLiteral("EscZJiang");
    FCmd.FCorteTotal = B({0x1D, 0x56, 0x01});
    FCmd.FBeep = B({0x1B, 0x42, 0x01, 0x03});
    FCmd.FLigaModoPagina.clear();
    FCmd.FDesligaModoPagina.clear();
    FCmd.FImprimePagina.clear();
    FTagsNaoSuportadas << QStringLiteral("<mp>") << QStringLiteral("</mp>") << QStringLiteral("</mp_imprimir>")
                       << QStringLiteral("<mp_direcao>") << QStringLiteral("<mp_esquerda>") << QStringLiteral("<mp_topo>")
                       << QStringLiteral("<mp_largura>") << QStringLiteral("<mp_altura>") << QStringLiteral("<mp_espaco>")
                       << QStringLiteral("</mp_configurar>");
}

QByteArray TZOReEscZJiang::ComandoQrCode(const QByteArray& codigo) {
    EscPos::VerificarTamanhoQr(codigo, 0);
    const TZOReConfigQRCode& q = fpPosPrinter->ConfigQRCode();
    return B({0x1B, 0x5A, 0x00, EscPos::LetraErrorLevel(q.ErrorLevel(), 'L'), qMin(q.LarguraModulo(), 8)}) +
           LE16(int(codigo.size())) + codigo;
}

void TZOReEscZJiang::VerificarKeyCodes() { VerificarKeyCodesLegado(fpModeloStr); }

// ---------------------------------------------------------------- GPrinter

TZOReEscGPrinter::TZOReEscGPrinter(TZORePosPrinter* owner) : TZOReEscPosEpson(owner) {
    fpModeloStr = QStringLiteral("EscGPrinter");
    FCmd.FBeep = B({0x1B, 0x42, 0x01, 0x03});
}

// ---------------------------------------------------------------- Datecs

TZOReEscDatecs::TZOReEscDatecs(TZORePosPrinter* owner) : TZOReEscPosEpson(owner) {
    fpModeloStr = QStringLiteral("EscDatecs");
    FCmd.FBeep = B({0x07});
}

QByteArray TZOReEscDatecs::ComandoQrCode(const QByteArray& codigo) {
    EscPos::VerificarTamanhoQr(codigo, 0);
    const TZOReConfigQRCode& q = fpPosPrinter->ConfigQRCode();
    return B({0x1D, 0x53, 0x00, 0x1D, 0x51, 0x06, qMin(q.LarguraModulo(), 14), q.ErrorLevel() + 1}) +
           LE16(int(codigo.size())) + codigo;
}

void TZOReEscDatecs::VerificarKeyCodes() { VerificarKeyCodesLegado(fpModeloStr); }

// ---------------------------------------------------------------- Sunmi

TZOReEscSunmi::TZOReEscSunmi(TZORePosPrinter* owner) : TZOReEscPosEpson(owner) {
    fpModeloStr = QStringLiteral("EscSunmi");
    FCmd.FFonteA = B({0x1B, 0x4D, 0x00});
    FCmd.FZera = B({0x1B, 0x40, 0x1B, 0x4D, 0x00});
    FCmd.FBeep = B({0x1B, 0x1D, 0x07, 0x31, 0x02, 0x05});
    FCmd.FLigaCondensado.clear();
    FCmd.FDesligaCondensado.clear();
    FTagsNaoSuportadas << QStringLiteral("</logo>") << QStringLiteral("<logo_kc1>") << QStringLiteral("<logo_kc2>")
                       << QStringLiteral("<logo_fatorx>") << QStringLiteral("<logo_fatory>");
}

QByteArray TZOReEscSunmi::ComandoQrCode(const QByteArray& codigo) {
    return QrCodeEpson(codigo, 0x1D, B({0x1D, 0x28, 0x6B, 0x04, 0x00, 0x31, 0x41, 0x00, 0x00}));
}

QByteArray TZOReEscSunmi::ComandoPaginaCodigo(TZORePosPaginaCodigo pagina) {
    return B({0x1C, 0x2E}) + TZOReEscPosEpson::ComandoPaginaCodigo(pagina);
}

QByteArray TZOReEscSunmi::ComandoFonte(TZORePosTipoFonte tipo, bool ligar) {
    if (tipo == F::ftNormal || tipo == F::ftInvertido) return ComandoFonteDaTabela(tipo, ligar);
    const TZORePosFonte f = FonteComMudanca(tipo, ligar);
    QByteArray r = B({0x1B, 0x21, EscPos::BitsFonte(f, true, true)});
    if (f.Contem(F::ftInvertido)) r += FCmd.FLigaInvertido;
    return r;
}

// ---------------------------------------------------------------- Control iD

TZOReEscControlID::TZOReEscControlID(TZORePosPrinter* owner) : TZOReEscPosEpson(owner) {
    fpModeloStr = QStringLiteral("EscControlID");
    FCmd.FBeep = B({0x10, 0x14, 0x03, 0x01, 0x01, 0x01, 0x08, 0x01});
}

// ---------------------------------------------------------------- Epson: questions, cheques, pictures

using S = TZORePosTipoStatus;
using EscPos::Bit;

void TZOReEscPosEpson::LerStatus(TZORePosPrinterStatus& st) {
    fpPosPrinter->Ativar();
    uchar b = 0;
    if (PedirByte(B({0x10, 0x04, 0x01}), b)) {
        if (!Bit(b, 2)) st.Incluir(S::stGavetaAberta);
        if (Bit(b, 3)) st.Incluir(S::stOffLine);
        if (Bit(b, 5)) st.Incluir(S::stErro);
        if (Bit(b, 6)) st.Incluir(S::stImprimindo);
    } else {
        st.Incluir(S::stErroLeitura);
    }
    if (PedirByte(B({0x10, 0x04, 0x02}), b)) {
        if (Bit(b, 2)) st.Incluir(S::stTampaAberta);
        if (Bit(b, 3)) st.Incluir(S::stImprimindo);
        if (Bit(b, 5)) st.Incluir(S::stSemPapel);
        if (Bit(b, 6)) st.Incluir(S::stErro);
    } else {
        st.Incluir(S::stErroLeitura);
    }
    if (PedirByte(B({0x10, 0x04, 0x04}), b)) {
        // Each sensor has two bits; either one tells.
        if (Bit(b, 2) || Bit(b, 3)) st.Incluir(S::stPoucoPapel);
        if (Bit(b, 5) || Bit(b, 6)) st.Incluir(S::stSemPapel);
    } else {
        st.Incluir(S::stErroLeitura);
    }
    if (fpPosPrinter->TemCheque() != 1) return;
    const auto slip = [&](const QByteArray& cmd, S presente) {
        if (!PedirByte(cmd, b)) {
            st.Incluir(S::stErroLeitura);
            return;
        }
        if (!Bit(b, 2)) st.Incluir(presente);
        if (Bit(b, 3)) st.Incluir(S::stAguardandoSlip);
        if (!Bit(b, 5)) st.Incluir(S::stTOF);
        if (!Bit(b, 6)) st.Incluir(S::stBOF);
    };
    slip(B({0x10, 0x04, 0x05}), S::stSlip);
    slip(B({0x10, 0x04, 0x08, 0x01}), S::stMICR);
}

QString TZOReEscPosEpson::PedirTexto(int n) { return QString::fromLatin1(Pedir(B({0x1D, 0x49, n}), 0, true)); }

QString TZOReEscPosEpson::LerInfo() {
    FInfo.clear();
    AdicionarInfo(QStringLiteral("Fabricante"), PedirTexto(0x42));
    AdicionarInfo(QStringLiteral("Firmware"), PedirTexto(0x41));
    AdicionarInfo(QStringLiteral("Modelo"), PedirTexto(0x43));
    QString serie = PedirTexto(0x44);
    if (serie.trimmed().isEmpty()) serie = QString::fromLatin1(Pedir(B({0x1D, 0x49, 0x44}), 255, false));
    AdicionarInfo(QStringLiteral("Serial"), serie);
    uchar b = 0;
    if (PedirByte(B({0x1D, 0x49, 0x32}), b)) {
        AdicionarInfo(QStringLiteral("Guilhotina"), Bit(b, 1));
        AdicionarInfo(QStringLiteral("Cheque"), Bit(b, 3));
        AdicionarInfo(QStringLiteral(" MICR"), Bit(b, 3));
        AdicionarInfo(QStringLiteral("Autenticacao"), Bit(b, 6));
    }
    return FInfo.join(QLatin1Char('\n'));
}

QByteArray TZOReEscPosEpson::EsperaCheque(quint8 segundos) {
    return B({0x1B, 0x3D, 0x01, 0x1B, 0x66, 0x00, (segundos * 10) & 0xFF, 0x1B, 0x4A, 0x00});
}

QByteArray TZOReEscPosEpson::ComandoCarregaCheque(bool lerCMC7, quint8 segundosEspera) {
    return (lerCMC7 ? ComandoLerCMC7(0) : EsperaCheque(segundosEspera)) +
           B({0x1D, 0x28, 0x47, 0x02, 0x00, 0x30, 0x04, 0x1D, 0x28, 0x47, 0x02, 0x00, 0x54, 0x01});
}

QByteArray TZOReEscPosEpson::ComandoLerCMC7(quint8 segundosEspera) {
    return EsperaCheque(segundosEspera) +
           B({0x1C, 0x28, 0x66, 0x08, 0x00, 0x00, 0xFF, 0x01, 0x01, 0x02, 0x01, 0x03, 0x00, 0x1C, 0x61, 0x30, 0x01});
}

QByteArray TZOReEscPosEpson::ComandoEjetarCheque() {
    return B({0x10, 0x05, 0x03, 0x18}) + FCmd.FDesligaModoPagina + B({0x1C, 0x61, 0x32}) + FCmd.FPuloDePagina;
}

QByteArray TZOReEscPosEpson::LeituraCheque() {
    const QByteArray r = fpPosPrinter->TxRx(B({0x1C, 0x62}), 0, qMax(fpPosPrinter->Device().TimeOut(), 2000), true);
    int cabecalho = 0;
    if (r.startsWith('_')) cabecalho = 2;
    else if (r.startsWith("7*")) cabecalho = 3;
    QByteArray t;
    if (cabecalho > 0) {
        if (r.size() >= cabecalho && !Bit(uchar(r[cabecalho - 1]), 5)) t = r.mid(cabecalho);
    } else if (r.startsWith('=')) {
        t = r;
    }
    t = t.trimmed();
    t.replace(" ", "");
    const qsizetype igual = t.indexOf('=');
    if (igual > 0) t = t.mid(igual);
    return t;
}

QByteArray TZOReEscPosEpson::Grafico(const QByteArray& p) {
    if (p.size() > 0xFFFF) return B({0x1D, 0x38, 0x4C}) + EscPos::LE32(p.size()) + p;
    return B({0x1D, 0x28, 0x4C}) + LE16(int(p.size())) + p;
}

QByteArray TZOReEscPosEpson::ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) {
    if (raster.isEmpty() || largura < 1 || altura < 1) return {};
    if (fpPosPrinter->ConfigLogo().KeyCode2 == 0) return ComandoImagemColunas(raster, largura, true);
    const QByteArray p = B({0x30, 0x70, 0x30, 0x01, 0x01, 0x31}) + EscPos::CampoImagem16(largura, largura, true) +
                         EscPos::CampoImagem16(altura, altura, false) + raster;
    return Grafico(p) + B({0x1D, 0x28, 0x4C, 0x02, 0x00, 0x30, 0x32});
}

QByteArray TZOReEscPosEpson::ComandoGravarLogoRasterStr(const QByteArray& raster, int largura, int altura) {
    const TZOReConfigLogo& l = fpPosPrinter->ConfigLogo();
    if (l.KeyCode2 == 0) return ComandoGravarLogoLegado(raster, largura, altura);
    VerificarKeyCodes();
    const QByteArray p = QByteArray("0C0") + Byte(l.KeyCode1) + Byte(l.KeyCode2) + Byte(1) +
                         EscPos::CampoImagem16(largura, largura, true) + EscPos::CampoImagem16(altura, altura, false) +
                         "1" + raster + Byte(1);
    return Grafico(p);
}

QByteArray TZOReEscPosEpson::ComandoApagarLogo() {
    const TZOReConfigLogo& l = fpPosPrinter->ConfigLogo();
    if (l.KeyCode2 == 0) return ComandoApagarLogoLegado();
    VerificarKeyCodes();
    return B({0x1D, 0x28, 0x4C, 0x04, 0x00, 0x30, 0x42, l.KeyCode1, l.KeyCode2});
}

// ---------------------------------------------------------------- the others' questions and pictures

QString TZOReEscDiebold::LerInfo() {
    FInfo.clear();
    AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("Diebold"));
    return FInfo.join(QLatin1Char('\n'));
}

QString TZOReEscCustomPos::LerInfo() {
    FInfo.clear();
    AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("CUSTOM"));
    AdicionarInfo(QStringLiteral("Firmware"), QString::fromLatin1(Pedir(B({0x1D, 0x49, 0x03}), 4, false)));
    QByteArray ultima = Pedir(B({0x1D, 0x49, 0x01}), 1, false);
    QString modelo;
    if (!ultima.isEmpty()) {
        const uchar t = uchar(ultima[0]);
        if (t == 0x8E || t == 0xFF) {
            ultima = Pedir(B({0x1D, 0x49, 0xFF}), 2, false);
            if (ultima == B({0x02, 0x0A})) modelo = QStringLiteral("K3");
            else if (ultima == B({0x02, 0x29})) modelo = QStringLiteral("Q3X");
            else if (ultima == B({0x02, 0x4F})) modelo = QStringLiteral("Q3X ETH");
        } else if (t == '_' || t == 'e') {
            ultima = Pedir(B({0x1D, 0x49, 0x05}), 1, false);
            if (ultima == B({0xBC})) modelo = QStringLiteral("KUBE II");
            else if (ultima == B({0xA6})) modelo = QStringLiteral("KUBE II ETH");
        }
    }
    AdicionarInfo(QStringLiteral("Modelo"), modelo.isEmpty() ? QString::fromLatin1(TZORePosPrinter::Legivel(ultima)) : modelo);
    uchar b = 0;
    if (PedirByte(B({0x1D, 0x49, 0x02}), b)) AdicionarInfo(QStringLiteral("Guilhotina"), Bit(b, 1));
    return FInfo.join(QLatin1Char('\n'));
}

QByteArray TZOReEscCustomPos::ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int) {
    return ComandoImagemColunas(raster, largura, true);
}

QByteArray TZOReEscCustomPos::ComandoGravarLogoRasterStr(const QByteArray&, int, int) {
    throw EPosPrinterException(QStringLiteral("Comando GravarLogoRasterStr ainda não suportado na CustomPos"));
}

QByteArray TZOReEscCustomPos::ComandoApagarLogo() {
    throw EPosPrinterException(QStringLiteral("Comando ApagarLogo ainda não suportado na CustomPos"));
}

void TZOReEscPosStar::LerStatus(TZORePosPrinterStatus& st) {
    fpPosPrinter->Ativar();
    uchar b = 0;
    if (PedirByte(B({0x1D, 0x72, 0x01}), b)) {
        if (Bit(b, 0) || Bit(b, 1)) st.Incluir(S::stPoucoPapel);
        if (Bit(b, 2) || Bit(b, 3)) st.Incluir(S::stSemPapel);
    } else {
        st.Incluir(S::stErroLeitura);
    }
    if (PedirByte(B({0x1D, 0x72, 0x02}), b)) {
        if (Bit(b, 0)) st.Incluir(S::stGavetaAberta);
    } else {
        st.Incluir(S::stErroLeitura);
    }
}

QByteArray TZOReEscPosStar::ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int) {
    return ComandoImagemColunas(raster, largura, false);
}

QString TZOReEscDatecs::LerInfo() {
    FInfo.clear();
    AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("Datecs"));
    const QString r = QString::fromLatin1(Pedir(B({0x1B, 0x5A}), 255, false));
    AdicionarInfo(QStringLiteral("Firmware"), r.mid(22, 3).trimmed());
    AdicionarInfo(QStringLiteral("Modelo"), r.left(22).trimmed());
    AdicionarInfo(QStringLiteral("Serial"), QString::fromLatin1(Pedir(B({0x1B, 0x4E}), 255, false)).trimmed());
    AdicionarInfo(QStringLiteral("Guilhotina"), QStringLiteral("0"));
    return FInfo.join(QLatin1Char('\n'));
}

QString TZOReEscSunmi::LerInfo() {
    FInfo.clear();
    const QString firmware = PedirTexto(0x41);
    if (firmware.trimmed().isEmpty()) return {};
    AdicionarInfo(QStringLiteral("Firmware"), firmware);
    const QString fabricante = PedirTexto(0x42);
    AdicionarInfo(QStringLiteral("Fabricante"), fabricante);
    const QString modelo = PedirTexto(0x43);
    AdicionarInfo(QStringLiteral("Modelo"), modelo);
    const bool guilhotina = fabricante.contains(QLatin1String("sunmi"), Qt::CaseInsensitive) &&
                            modelo.contains(QLatin1String("nt"), Qt::CaseInsensitive);
    AdicionarInfo(QStringLiteral("Guilhotina"), guilhotina);
    AdicionarInfo(QStringLiteral("Serial"), PedirTexto(0x44));
    return FInfo.join(QLatin1Char('\n'));
}

QByteArray TZOReEscSunmi::ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int) {
    return ComandoImagemColunas(raster, largura, false);
}

}  // namespace zunfo

/*
 * Builds one label at a time as text in the printer's own language and sends it through a
 * TZOReDevice. ImprimirTexto and ImprimirBarras append finished lines to m_corpo, and Imprimir
 * wraps that body in the model's setup and print commands. Modelo, DPI and PaginaDeCodigo are read
 * anew at each call, so they must stay the same from the first field to Imprimir. Ativar has to
 * come before Imprimir for the job to be sent, but drawing needs no open port.
 */
#include "printing/uZOReETQ.h"

#include "core/uDmHelpers.h"
#include "printing/uZOReDevicePorta.h"
#include "printing/uZORePaginaCodigo.h"

#include <QtMath>

namespace zunfo {

namespace {

// Leads the PPLA commands that Imprimir sends ahead of the label body.
constexpr char STX = 0x02;

QStringList nomes(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* s : l) r << QLatin1String(s);
    return r;
}

// Expects minimo <= maximo, as qBound does.
int limita(int v, int minimo, int maximo) { return qBound(minimo, v, maximo); }

// Zero-pads to largura digits for languages whose fields have fixed columns: num(50, 4) gives
// "0050". A longer number is kept whole, not cut, so callers clamp first where the width matters.
QByteArray num(int v, int largura = 0) {
    return largura > 0 ? QByteArray::number(v).rightJustified(largura, '0') : QByteArray::number(v);
}

// A size in dots of a named font as a multiplier of the page-mode languages' base fonts.
int multiplicador(int pontos) { return limita(qRound(pontos / 30.0), 1, 9); }
// The named fonts of the second set in the page-mode languages' numbered fonts.
QByteArray fonteNumerada(const QString& nome) {
    // Only "A" and "0" are translated; another name, such as "3", passes through unchanged.
    if (nome == QLatin1String("A")) return "4";
    if (nome == QLatin1String("0")) return "2";
    return nome.toLatin1();
}

}  // namespace

// The position of each name is the value of its enumerator, so this list and the two below must
// keep the order of their enums.
QStringList NomesETQModelo() {
    return nomes({"etqNenhum", "etqPpla", "etqPplb", "etqZPLII", "etqEpl2", "etqEscLabel", "etqTSPL"});
}
QStringList NomesETQDPI() { return nomes({"dpi203", "dpi300", "dpi600"}); }
QStringList NomesETQPaginaCodigo() {
    return nomes({"pceNone", "pce437", "pce850", "pce852", "pce860", "pce1250", "pce1252"});
}

TZOReETQ::TZOReETQ() = default;
// A destructor that lets an exception out ends the program, so a port that fails to close is
// ignored here.
TZOReETQ::~TZOReETQ() {
    try {
        Desativar();
    } catch (...) {
    }
}

// Closes the port in use before the old device is destroyed; Ativar must be called again for the
// new one.
void TZOReETQ::SetDevice(std::unique_ptr<TZOReDevice> d) {
    Desativar();
    m_device = std::move(d);
}

// Rounds to the nearest dot: 10 mm at 203 dpi is 79.92, so 80 dots. kDpi is indexed by the enum
// and must follow its order.
int TZOReETQ::Pontos(double mm) const {
    static constexpr int kDpi[] = {203, 300, 600};
    return qRound(mm * kDpi[static_cast<int>(DPI)] / 25.4);
}

QStringList TZOReETQ::ListaUSB() { return TZOReDevicePorta::AcharPortasUSB(); }

// Accents go in two passes, one on the Unicode text and one on its system-page bytes. Characters
// the language would act on, and control characters for every model, become spaces rather than
// vanish, so the length is unchanged by that step: "A^B" becomes "A B" in ZPL II.
QString TZOReETQ::TextoSeguro(TZOReETQModelo aModelo, const QString& aTexto) {
    QString t = TdmHelpers::doRemoveAcentos(aTexto);
    t = QString::fromLatin1(ZORePaginaCodigo::RemoverAcentos(ZORePaginaCodigo::DoSistema(t)));
    QString proibidos;
    switch (aModelo) {
    case TZOReETQModelo::etqZPLII:
    case TZOReETQModelo::etqEscLabel: proibidos = QStringLiteral("^~"); break;
    case TZOReETQModelo::etqPplb:
    case TZOReETQModelo::etqEpl2:
    case TZOReETQModelo::etqTSPL: proibidos = QStringLiteral("\"\\"); break;
    default: break;
    }
    for (QChar& c : t)
        if (proibidos.contains(c) || c.unicode() < 0x20) c = QLatin1Char(' ');
    return t;
}

// Every field's data passes here, bar codes included, so TextoSeguro has run before anything
// reaches m_corpo. kPaginas is indexed by PaginaDeCodigo and needs one entry per enumerator.
QByteArray TZOReETQ::texto(const QString& s) const {
    static constexpr TZORePosPaginaCodigo kPaginas[] = {TZORePosPaginaCodigo::pcNone, TZORePosPaginaCodigo::pc437,
                                                        TZORePosPaginaCodigo::pc850,  TZORePosPaginaCodigo::pc852,
                                                        TZORePosPaginaCodigo::pc860,  TZORePosPaginaCodigo::pc1252,
                                                        TZORePosPaginaCodigo::pc1252};
    return ZORePaginaCodigo::Converter(ZORePaginaCodigo::DoSistema(TextoSeguro(Modelo, s)),
                                       kPaginas[static_cast<int>(PaginaDeCodigo)]);
}

void TZOReETQ::linha(const QByteArray& l) { m_corpo += l + (Modelo == TZOReETQModelo::etqTSPL ? "\r\n" : "\n"); }

// Does nothing when already active, so a changed Porta takes effect only after Desativar. m_ativo
// is set last: if the device throws while opening, the object stays inactive. A device given
// through SetDevice is used as it is.
void TZOReETQ::Ativar() {
    if (m_ativo) return;
    if (Modelo == TZOReETQModelo::etqNenhum) throw Exception(QStringLiteral("Modelo de impressora de etiqueta não definido"));
    if (!m_device) m_device = TZOReDevice::Novo();
    m_device->SetPorta(Porta);
    m_device->Ativar();
    m_ativo = true;
}

// The device object is kept, so a later Ativar reuses it.
void TZOReETQ::Desativar() {
    if (m_device && m_device->Ativo()) m_device->Desativar();
    m_ativo = false;
}

// Drops a body not yet printed, while m_job keeps the last job built.
void TZOReETQ::IniciarEtiqueta() {
    m_corpo.clear();
    m_iniciada = true;
    m_finalizada = false;
    m_copiasFinal = 1;
}

// Opens a label by itself when none is open. The position comes in vertical first, but the
// dot-based languages below write horizontal first.
void TZOReETQ::ImprimirTexto(const QString& aFonte, int aMultH, int aMultV, double aVertical, double aHorizontal,
                             const QString& aTexto, bool aReverso) {
    if (!m_iniciada) IniciarEtiqueta();
    const QByteArray dados = texto(aTexto);
    if (Modelo == TZOReETQModelo::etqPpla) {
        // rotation, font, horizontal and vertical multipliers, "000", row and column in 0.1 mm
        if (aReverso) linha("A5");
        // The fields have no separators, so their widths must hold. Font "2", multipliers 1 and 1,
        // 12.5 mm down, 5 mm across and "ABC" give "121100001250050ABC".
        linha("1" + aFonte.left(1).toLatin1() + num(limita(aMultH, 1, 9)) + num(limita(aMultV, 1, 9)) + "000" +
              num(qRound(aVertical * 10), 4) + num(qRound(aHorizontal * 10), 4) + dados);
        // Reverse stays on for the following fields until it is switched off.
        if (aReverso) linha("A2");
    } else if (ehEpl()) {
        // EPL2 takes the named fonts and sizes in dots, reduced to a multiplier (45 dots give 2);
        // PPLB gets its font number and multipliers directly.
        const bool nomeada = Modelo == TZOReETQModelo::etqEpl2;
        linha("A" + num(Pontos(aHorizontal)) + "," + num(Pontos(aVertical)) + ",0," +
              (nomeada ? fonteNumerada(aFonte) : aFonte.toLatin1()) + "," +
              num(nomeada ? multiplicador(aMultH) : limita(aMultH, 1, 9)) + "," +
              num(nomeada ? multiplicador(aMultV) : limita(aMultV, 1, 9)) + "," + (aReverso ? "R" : "N") + ",\"" + dados +
              "\"");
    } else if (ehZpl()) {
        // Height goes before width here, so aMultV precedes aMultH; both are sent as dots, without
        // a limit.
        linha("^FO" + num(Pontos(aHorizontal)) + "," + num(Pontos(aVertical)) + (aReverso ? "^FR" : "") + "^A" +
              aFonte.toLatin1() + "N," + num(aMultV) + "," + num(aMultH) + "^FD" + dados + "^FS");
    } else if (Modelo == TZOReETQModelo::etqTSPL) {
        linha("TEXT " + num(Pontos(aHorizontal)) + "," + num(Pontos(aVertical)) + ",\"" + fonteNumerada(aFonte) + "\",0," +
              num(multiplicador(aMultH)) + "," + num(multiplicador(aMultV)) + ",\"" + dados + "\"");
    }
}

// aLarga and aFina are the wide and narrow bar widths. EPL and TSPL write the narrow one first,
// the reverse of the parameter order.
void TZOReETQ::ImprimirBarras(TZOReETQBarraTipo aTipo, int aLarga, int aFina, double aVertical, double aHorizontal,
                              const QString& aDados, int aAltura, bool aExibeCodigo) {
    if (!m_iniciada) IniciarEtiqueta();
    const QByteArray dados = texto(aDados).trimmed();
    const bool ean = aTipo == TZOReETQBarraTipo::barEAN13;
    if (Modelo == TZOReETQModelo::etqPpla) {
        // Upper-case types print the digits, lower-case ones hide them: F EAN-13, A Code 39.
        char tipo = ean ? 'F' : 'A';
        if (!aExibeCodigo) tipo = char(tipo + ('a' - 'A'));
        linha(QByteArray("1") + tipo + num(limita(aLarga, 0, 9)) + num(limita(aFina, 0, 9)) +
              num(limita(aAltura * 10, 0, 999), 3) + num(qRound(aVertical * 10), 4) + num(qRound(aHorizontal * 10), 4) +
              dados);
    } else if (ehEpl()) {
        linha("B" + num(Pontos(aHorizontal)) + "," + num(Pontos(aVertical)) + ",0," + (ean ? "E30" : "3") + "," + num(aFina) +
              "," + num(aLarga) + "," + num(Pontos(aAltura)) + "," + (aExibeCodigo ? "B" : "N") + ",\"" + dados + "\"");
    } else if (ehZpl()) {
        // ZPL II takes the wide bar as a ratio from 2.0 to 3.0: 5 over 2 gives 2.5, while 4 over 1
        // is held at 3.0. A zero aFina gives 2.0 instead of a division by zero.
        const double razao = qBound(2.0, aFina > 0 ? double(aLarga) / aFina : 2.0, 3.0);
        // Code 39 has one parameter more than EAN-13 before the height, the check digit, hence the
        // extra "N,".
        linha("^FO" + num(Pontos(aHorizontal)) + "," + num(Pontos(aVertical)) + "^BY" + num(qMax(1, aFina)) + "," +
              QByteArray::number(razao, 'f', 1) + "," + num(Pontos(aAltura)) + (ean ? "^BEN," : "^B3N,N,") +
              num(Pontos(aAltura)) + "," + (aExibeCodigo ? "Y" : "N") + ",N^FD" + dados + "^FS");
    } else if (Modelo == TZOReETQModelo::etqTSPL) {
        linha("BARCODE " + num(Pontos(aHorizontal)) + "," + num(Pontos(aVertical)) + ",\"" + (ean ? "EAN13" : "39") + "\"," +
              num(Pontos(aAltura)) + "," + (aExibeCodigo ? "1" : "0") + ",0," + num(aFina) + "," + num(aLarga) + ",\"" +
              dados + "\"");
    }
}

void TZOReETQ::FinalizarEtiqueta(int aCopias, int aAvanco) {
    if (!m_iniciada) IniciarEtiqueta();
    m_finalizada = true;
    m_copiasFinal = qMax(1, aCopias);
    Q_UNUSED(aAvanco);
}

void TZOReETQ::Imprimir(int aCopias, int aAvanco) {
    if (!m_iniciada) IniciarEtiqueta();
    // A finished count of 1 means "not chosen": finishing with 3 prints 3 whatever aCopias says,
    // finishing with 1 and passing 5 here prints 5.
    const int copias = (m_finalizada && m_copiasFinal != 1) ? m_copiasFinal : qMax(1, aCopias);
    const int temperatura = Temperatura;
    QByteArray job;
    switch (Modelo) {
    case TZOReETQModelo::etqPpla:
        // The STX commands must precede "L", which switches the printer to reading label fields
        // until "E".
        if (LimparMemoria) job += QByteArray(1, STX) + "Q\n";
        if (aAvanco > 0) job += QByteArray(1, STX) + "f" + num(limita(aAvanco, 0, 999), 3) + "\n";
        job += QByteArray(1, STX) + "L\n" + "D11\n" + "m\n" + "H" + num(limita(temperatura, 0, 30), 2) + "\n";
        if (MargemEsquerda > 0) job += "C" + num(MargemEsquerda * 10, 4) + "\n";
        if (Velocidade >= 0) job += "P" + num(limita(Velocidade, 0, 9)) + "\n";
        job += m_corpo + "Q" + num(copias, 4) + "\nE\n";
        break;
    case TZOReETQModelo::etqPplb:
    case TZOReETQModelo::etqEpl2:
        // The leading line break ends any half-received command, then N empties the image buffer
        // before the new fields are drawn.
        job += "\nN\n";
        job += "D" + num(limita(temperatura, 0, 15)) + "\n";
        if (Velocidade >= 0) job += "S" + num(Velocidade) + "\n";
        job += BackFeed ? "JF\n" : "JB\n";
        job += "R" + num(Pontos(MargemEsquerda)) + ",0\n";
        job += m_corpo + "P" + num(copias) + "\n";
        break;
    case TZOReETQModelo::etqZPLII:
    case TZOReETQModelo::etqEscLabel: {
        static const char* const kCi[] = {nullptr, "0", "13", "31", "13", "31", "27"};
        // The ~ commands go out before ^XA opens the label format. The feed is held to 120 dots:
        // 20 mm at 203 dpi is 160 and is sent as 120.
        job += "~SD" + num(limita(temperatura, 0, 30), 2) + "\n";
        if (aAvanco > 0) job += "~TA" + num(limita(Pontos(aAvanco), 0, 120), 3) + "\n";
        job += "^XA\n";
        // With pceNone no ^CI is sent, so the printer keeps its current character set.
        if (const char* ci = kCi[static_cast<int>(PaginaDeCodigo)]) job += QByteArray("^CI") + ci + "\n";
        job += LimparMemoria ? "^MCY\n" : "^MCN\n";
        if (Velocidade >= 0) job += "^PR" + num(Velocidade) + "\n";
        job += "^LH" + num(Pontos(MargemEsquerda)) + ",0\n";
        job += m_corpo + "^PQ" + num(copias) + "\n^XZ\n";
        break;
    }
    case TZOReETQModelo::etqTSPL: {
        static const char* const kPagina[] = {nullptr, "437", "850", "852", "860", "1250", "1252"};
        job += "DENSITY " + num(limita(temperatura, 0, 15)) + "\r\n";
        if (Velocidade >= 0) job += "SPEED " + num(Velocidade) + "\r\n";
        if (const char* p = kPagina[static_cast<int>(PaginaDeCodigo)]) job += QByteArray("CODEPAGE ") + p + "\r\n";
        job += "REFERENCE " + num(Pontos(MargemEsquerda)) + ",0\r\n";
        if (aAvanco > 0) job += "OFFSET " + num(aAvanco) + " mm\r\n";
        // CLS clears the image buffer, so it has to come before the body and never after it.
        job += "CLS\r\n" + m_corpo + "PRINT 1," + num(copias) + "\r\n";
        break;
    }
    case TZOReETQModelo::etqNenhum: break;
    }
    // The job is stored and the label closed before the port check, so Job() shows the result even
    // when this throws. After that, the next drawing call starts an empty label.
    m_job = job;
    m_iniciada = false;
    m_finalizada = false;
    if (!m_ativo) throw Exception(QStringLiteral("Impressora de etiqueta não ativada"));
    m_device->EnviaString(job);
}

}  // namespace zunfo

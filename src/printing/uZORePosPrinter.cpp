/*
 * Text with tags becomes printer bytes and goes to the device: Imprimir joins the buffered lines
 * with the given text, converts code page and line breaks, lets FTagProcessor call back
 * TraduzirTag and TraduzirTagBloco, and sends through EnviarStringDevice. FPosPrinterClass
 * supplies the model's commands, so a change of model swaps that object. Tags change shared font,
 * alignment and configuration state while they are translated, not when they print. Direct
 * commands pass through ImprimirCmd, which first prints what waits in the buffer. Questions to the
 * printer run inside ComPortaAberta, which puts the port back as it was.
 */
#include "printing/uZORePosPrinter.h"

#include "core/Helper.Log.h"
#include "core/uArredondamento.h"
#include "core/uClock.h"
#include "core/uPaths.h"
#include "printing/uZOReEscBematech.h"
#include "printing/uZOReEscDaruma.h"
#include "printing/uZOReEscEpsonP2.h"
#include "printing/uZOReEscPosEpson.h"
#include "printing/uZORePaginaCodigo.h"
#include "printing/uZOReEscPosTexto.h"
#include "printing/uZOReImagem.h"
#include "printing/uZORePosPrinterHook.h"
#include "platform/uCMC7.h"
#include "platform/uExtenso.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <utility>

namespace zunfo {

using F = TZORePosTipoFonte;

namespace {

// What each registered tag does; the registry keeps the number beside the name.
enum TagId {
    // The prefix chooses the route: tg ids are handled in TraduzirTagInterno and bk ids in
    // TraduzirBlocoInterno, so an id must agree with the bloco flag of its row in kTags. The
    // barcode tags share bkBarras, because the tag name itself tells them apart later.
    tgE, tgEOff, tgA, tgAOff, tgN, tgNOff, tgS, tgSOff, tgC, tgCOff, tgI, tgIOff, tgFn, tgFa, tgFb, tgIn, tgInOff,
    tgAe, tgCe, tgAd, tgLinhaSimples, tgLinhaDupla, tgPularLinhas, tgLogo, tgCorte, tgCorteParcial, tgCorteTotal,
    tgAbreGaveta, tgBeep, tgZera, tgLf, tgCr, tgReset, tgMp, tgMpOff, tgMpImprimir, tgMpConfigurar,
    bkAd, bkAe, bkCe, bkBarras, bkQrCode, bkAbreGaveta, bkBarraMostrar, bkBarraLargura, bkBarraAltura, bkQrTipo,
    bkQrLargura, bkQrError, bkBmp, bkMpDirecao, bkMpEsquerda, bkMpTopo, bkMpLargura, bkMpAltura, bkMpEspaco, bkMpPos,
    bkLogoImprimir, bkLogoKc1, bkLogoKc2, bkLogoFatorX, bkLogoFatorY, bkIgnorarTags
};

// One row of the tag table. Names are written in lower case, which matters to TagSuportada: it
// lowers the command set's list and compares byte by byte.
struct Registro {
    const char* nome;
    const char* ajuda;
    bool bloco;
    int id;
};

// In registration order; RetornarTags lists them so.
const Registro kTags[] = {
    {"<e>", "Liga Expandido", false, tgE},
    {"</e>", "Desliga Expandido", false, tgEOff},
    {"<a>", "Liga Altura Dupla", false, tgA},
    {"</a>", "Desliga Altura Dupla", false, tgAOff},
    {"<n>", "Liga Negrito", false, tgN},
    {"</n>", "Desliga Negrito", false, tgNOff},
    {"<s>", "Liga Sublinhado", false, tgS},
    {"</s>", "Desliga Sublinhado", false, tgSOff},
    {"<c>", "Liga Condensado", false, tgC},
    {"</c>", "Desliga Condensado", false, tgCOff},
    {"<i>", "Liga Italico", false, tgI},
    {"</i>", "Desliga Italico", false, tgIOff},
    {"</fn>", "Fonte Normal", false, tgFn},
    {"</fa>", "Liga Fonte Tipo A (normal)", false, tgFa},
    {"</fb>", "Liga Fonte Tipo B (condensada)", false, tgFb},
    {"<in>", "Liga Fonte Invertida (Fundo Preto)", false, tgIn},
    {"</in>", "Desliga Fonte Invertida", false, tgInOff},
    {"</ae>", "Liga Alinhamento a Esquerda", false, tgAe},
    {"</ce>", "Liga Alinhamento ao Centro", false, tgCe},
    {"</ad>", "Liga Alinhamento a Direita", false, tgAd},
    {"</linha_simples>", "Imprime Linha Simples", false, tgLinhaSimples},
    {"</linha_dupla>", "Imprime Linha Dupla", false, tgLinhaDupla},
    {"</pular_linhas>", "Pula N Linhas de acordo com propriedade do componente", false, tgPularLinhas},
    {"</logo>", "Imprime Logotipo já gravado na Impressora (use utilitário do fabricante)", false, tgLogo},
    {"</corte>", "Efetua Corte, conforme configuração de \"TipoCorte\"", false, tgCorte},
    {"</corte_parcial>", "Efetua Corte Parcial no Papel (não disponivel em alguns modelos)", false, tgCorteParcial},
    {"</corte_total>", "Efetua Corte Total no papel", false, tgCorteTotal},
    {"</abre_gaveta>", "Aciona a abertura da Gaveta de Dinheiro", false, tgAbreGaveta},
    {"</beep>", "Emite um Beep na Impressora (não disponivel em alguns modelos)", false, tgBeep},
    {"</zera>", "Reseta as configurações de Fonte Alinhamento.<LF>Ajusta Página de Código e Espaço entre Linhas", false,
     tgZera},
    {"</lf>", "Pula para a própxima linha", false, tgLf},
    {"</cr>", "Retorna para o Inicio da Linha", false, tgCr},
    {"</reset>", "Reseta as configurações de Fonte Alinhamento", false, tgReset},
    {"<ad>", "Texto Alinhado a Direita", true, bkAd},
    {"<ae>", "Texto Alinhado a Esquerda", true, bkAe},
    {"<ce>", "Texto Centralizado", true, bkCe},
    {"<ean8>", "Cod.Barras EAN8 - 7 numeros e 1 dig.verificador", true, bkBarras},
    {"<ean13>", "Cod.Barras EAN13 - 12 numeros e 1 dig.verificador", true, bkBarras},
    {"<std>", "Cod.Barras \"Standard 2 of 5\" - apenas números, tamanho livre", true, bkBarras},
    {"<inter>", "Cod.Barras \"Interleaved 2 of 5\" - apenas números, tamanho PAR", true, bkBarras},
    {"<code11>", "Cod.Barras Code11 - apenas números, tamanho livre", true, bkBarras},
    {"<code39>", "Cod.Barras Code39 - Aceita: 0..9,A..Z, ,$,%,*,+,-,.,/, tamanho livre", true, bkBarras},
    {"<code93>", "Cod.Barras Code93 - Aceita: 0..9,A..Z,-,., ,$,/,+,%, tamanho livre", true, bkBarras},
    {"<code128>", "Cod.Barras Code128 - Todos os caracteres ASCII, tamanho livre", true, bkBarras},
    {"<upca>", "Cod.Barras UPCA - 11 numeros e 1 dig.verificador", true, bkBarras},
    {"<upce>", "Cod.Barras UPCE - 11 numeros e 1 dig.verificador", true, bkBarras},
    {"<codabar>", "Cod.Barras CodaBar - Aceita: 0..9,A..D,a..d,$,+,-,.,/,:, tamanho livre", true, bkBarras},
    {"<msi>", "Cod.Barra MSI - Apenas números, 1 dígito verificador", true, bkBarras},
    {"<code128a>", "Cod.Barras Code128 - Subtipo A", true, bkBarras},
    {"<code128b>", "Cod.Barras Code128 - Subtipo B (padrão) = <code128>", true, bkBarras},
    {"<code128c>", "Cod.Barras Code128 - Subtipo C (informar valores em BCD)", true, bkBarras},
    {"<qrcode>", "Cod.Barras QrCode", true, bkQrCode},
    {"<abre_gaveta>", "Abertura de Gaveta Específica (1 ou 2)", true, bkAbreGaveta},
    {"<barra_mostrar>", "Configura se deve exibir conteudo abaixo do Cod.Barras: 0-NAO; 1-SIM", true, bkBarraMostrar},
    {"<barra_largura>", "Configura a Largura das Barras do Cod.Barras: 0 a 5. (0=default)", true, bkBarraLargura},
    {"<barra_altura>", "Configura a Altura do Cod.Barras: 0 a 255. (0=default)", true, bkBarraAltura},
    {"<qrcode>", "Imprime QRCode de acordo com \"ConfigQRCode\"", true, bkQrCode},
    {"<qrcode_tipo>", "Configura o Tipo de QRCode: 1,2", true, bkQrTipo},
    {"<qrcode_largura>", "Configura a Largura do QRCode: 1 a 16", true, bkQrLargura},
    {"<qrcode_error>", "Configura o Error Level do QRCode: 0 a 3", true, bkQrError},
    {"<bmp>",
     "Imprime Imagem BMP monocromática. Conteúdo pode ser: Path da Imagem, Stream em Base64 ou AscII Art (0 e 1)",
     true, bkBmp},
    {"<mp>", "Liga Modo de Impressão em Página (em memória)", false, tgMp},
    {"</mp>", "Desliga Modo de Impressão Página (em memória)", false, tgMpOff},
    {"</mp_imprimir>", "Comanda a Impressão da Página na memória", false, tgMpImprimir},
    {"<mp_direcao>",
     "Direção Texto no Modo Página: 0-Esquerda/Direta, 1-Topo/Baixo, 2-Direita/Esquerda, 3-Baixo/Topo", true,
     bkMpDirecao},
    {"<mp_esquerda>", "Posição Inicial Horizontal Modo Página (Esquerda)", true, bkMpEsquerda},
    {"<mp_topo>", "Posição Inicial Vertical Modo Página (Topo)", true, bkMpTopo},
    {"<mp_largura>", "Largura da Região no Modo Página", true, bkMpLargura},
    {"<mp_altura>", "Altura da Região no Modo Página", true, bkMpAltura},
    {"<mp_espaco>", "Espaço entre Linhas na Região no Modo Página", true, bkMpEspaco},
    {"</mp_configurar>", "Envia a configuração de Coordenadas da Região e direção do Modo Página", false,
     tgMpConfigurar},
    {"<mp_pos>", "Define Posição X,Y no Modo Página", true, bkMpPos},
    {"<logo_imprimir>", "Configura a Impressão ou não do Logo Tipo: 0-NÃO, 1-SIM (default = 1)", true, bkLogoImprimir},
    {"<logo_kc1>", "Configura a posição KC1 do Logo a ser impresso. Ex: 0=48", true, bkLogoKc1},
    {"<logo_kc2>", "Configura a posição KC2 do Logo a ser impresso. Ex: 1=49", true, bkLogoKc2},
    {"<logo_fatorx>", "Configura o aumento Horizonal do Logo, de 1 a 4", true, bkLogoFatorX},
    {"<logo_fatory>", "Configura o aumento Vertical do Logo, de 1 a 4", true, bkLogoFatorY},
    {"<ignorar_tags>", "Ignora todas as Tags contidas no Bloco", true, bkIgnorarTags},
};

// A block's content as a decimal integer, or `atual` when it is not one.
int Numero(const QByteArray& conteudo, int atual) {
    // Content such as " 12 " gives 12, while "12a" or an empty block gives `atual`, so a badly
    // written tag leaves a setting as it was.
    bool ok = false;
    const int v = conteudo.trimmed().toInt(&ok, 10);
    return ok ? v : atual;
}

// "0"/"false" false, any other number or "true" true; anything else keeps `atual`.
bool Flag(const QByteArray& conteudo, bool atual) {
    // For example "2" is true, and "sim" is neither a word nor a number known here, so it keeps
    // `atual`.
    const QByteArray c = conteudo.trimmed().toLower();
    if (c == "true") return true;
    if (c == "false") return false;
    bool ok = false;
    const qlonglong v = c.toLongLong(&ok, 10);
    return ok ? v != 0 : atual;
}

QByteArray SimNao(bool v) { return v ? "SIM" : "NAO"; }

QByteArray Tracos() { return QByteArray(80, '-'); }

QByteArray SoDigitos(const QByteArray& s) {
    QByteArray r;
    r.reserve(s.size());
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

QByteArray ZerosAEsquerda(const QByteArray& digitos, int tamanho) {
    // Short codes are filled, so "123" at length 7 becomes "0000123"; long ones lose their last
    // digits.
    if (digitos.size() >= tamanho) return digitos.left(tamanho);
    return QByteArray(tamanho - digitos.size(), '0') + digitos;
}

template <typename Aceita>
QByteArray Filtrar(const QByteArray& s, Aceita aceita) {
    QByteArray r;
    r.reserve(s.size());
    for (char c : s)
        if (aceita(uchar(c))) r += c;
    return r;
}

// CR LF, then the remaining CR, then the remaining LF become the model's line feed; each step
// is skipped when the line feed already is what it replaces. One pass for the usual LF.
void TrocarQuebras(QByteArray& texto, const QByteArray& lf) {
    if (lf == "\n") {
        // Without a CR there is nothing to replace, so the usual text leaves here uncopied.
        if (!texto.contains('\r')) return;
        QByteArray r;
        r.reserve(texto.size());
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const char c = texto[i];
            if (c != '\r') {
                r += c;
                continue;
            }
            r += '\n';
            // The LF of a CR LF pair is skipped because its break has just been written.
            if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        }
        texto = r;
        return;
    }
    if (lf != "\r\n") texto.replace("\r\n", lf);
    if (lf != "\r") texto.replace('\r', lf);
    if (lf != "\n") texto.replace('\n', lf);
}

bool Contem(const QByteArray& texto, const QByteArray& parte) {
    // The search goes by length, so NUL bytes inside a command do not end it.
    return memmem(texto.constData(), size_t(texto.size()), parte.constData(), size_t(parte.size())) != nullptr;
}

}  // namespace

// ---------------------------------------------------------------- buffer

void TZORePosBuffer::Mudou() {
    // The callback may print and empty the list, so code after this call must not count on the
    // lines just added.
    if (m_aoMudar) m_aoMudar();
}

void TZORePosBuffer::Add(const QByteArray& linha) {
    m_linhas.append(linha);
    Mudou();
}

void TZORePosBuffer::Add(const QString& linha) { Add(ZORePaginaCodigo::DoSistema(linha)); }

void TZORePosBuffer::Insert(int i, const QByteArray& linha) {
    // An index outside the list is moved to the nearest end instead of failing.
    m_linhas.insert(qBound(0, i, int(m_linhas.size())), linha);
    Mudou();
}

void TZORePosBuffer::Insert(int i, const QString& linha) { Insert(i, ZORePaginaCodigo::DoSistema(linha)); }

void TZORePosBuffer::AddText(const QString& texto) {
    if (texto.isEmpty()) return;
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // One closing break ends the last line and is no line of its own: "a\n" adds "a", while
    // "a\n\n" adds "a" and an empty line.
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    const QStringList linhas = t.split(QLatin1Char('\n'));
    for (const QString& l : linhas) m_linhas.append(ZORePaginaCodigo::DoSistema(l));
    // Called once after all the lines, so that a buffer over its limit prints the whole text in
    // one go instead of in the middle of it.
    Mudou();
}

void TZORePosBuffer::SetText(const QString& texto) {
    m_linhas.clear();
    // With empty text the lines are gone but no callback runs, as AddText returns early.
    AddText(texto);
}

void TZORePosBuffer::Clear() {
    m_linhas.clear();
    Mudou();
}

QByteArray TZORePosBuffer::Juntar(const QByteArray& separador) const {
    qsizetype total = 0;
    for (const QByteArray& l : m_linhas) total += l.size() + separador.size();
    QByteArray r;
    r.reserve(total);
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        // Separators stand only between lines. Text that ImprimirTexto adds after the joined
        // buffer therefore continues on the last line, and a closing break comes from PulaLinha.
        if (i > 0) r += separador;
        r += m_linhas.at(i);
    }
    return r;
}

// ---------------------------------------------------------------- life

TZORePosPrinter::TZORePosPrinter() : FDevice(TZOReDevice::Novo()) {
    FDevice->SetTimeOut(300);
    FDevice->SetServePosPrinter(true);
    auto texto = std::make_unique<TZORePosPrinterClass>(this);
    // Plain text has no wider or narrower letters, so both ratios are 1 and the column count stays
    // the same in each font.
    texto->RazaoColunaFonte() = TZORePosRazaoColunaFonte{1.0, 1.0};
    // The raw pointer is the one used for the work; FPosPrinterProprio only owns the object and is
    // null while an external command set is in use.
    FPosPrinterClass = texto.get();
    FPosPrinterProprio = std::move(texto);
    FBuffer.m_aoMudar = [this] { BufferMudou(); };
    RegistrarTags();
    FTagProcessor.SetTradutor(this);
}

TZORePosPrinter::~TZORePosPrinter() {
    // Lines still waiting for the log are written while the path and the other members exist.
    DescarregarLog();
    FBuffer.m_aoMudar = nullptr;
    // The vendor library goes first; its Shutdown closes the printer it holds.
    if (FDevice) FDevice->LimparHook();
    FHook.reset();
    // A destructor must not let an exception out, so a failure to close the port is dropped.
    try {
        if (FDevice && FDevice->Ativo()) FDevice->Desativar();
    } catch (...) {
    }
}

void TZORePosPrinter::RegistrarTags() {
    for (const Registro& r : kTags)
        FTagProcessor.AdicionarTag(QString::fromLatin1(r.nome), QString::fromUtf8(r.ajuda), r.bloco, r.id);
}

void TZORePosPrinter::SetDevice(std::unique_ptr<TZOReDevice> device) {
    // A null device is ignored, because the rest of the class uses FDevice without testing it.
    if (!device) return;
    // The old device is closed before the assignment below frees it. The new one gets the same
    // settings as the one from the constructor and waits for the next Ativar.
    Desativar();
    FDevice = std::move(device);
    FDevice->SetTimeOut(300);
    FDevice->SetServePosPrinter(true);
}

void TZORePosPrinter::TrocarPosPrinter(TZORePosPrinterClass* novo, std::unique_ptr<TZORePosPrinterClass> proprio) {
    // The pointer changes before the next line frees the previous set, so it does not point at a
    // freed object in between.
    FPosPrinterClass = novo;
    FPosPrinterProprio = std::move(proprio);  // frees the previous own set; an external one is not ours
}

void TZORePosPrinter::SetModelo(TZORePosPrinterModelo modelo) {
    // Choosing the current model is a no-op: the command set, with any settings made on it, stays
    // and the port is not closed.
    if (modelo == FModelo) return;
    using M = TZORePosPrinterModelo;
    if (modelo == M::ppExterno && !FModeloExterno)
        throw EPosPrinterException(QStringLiteral("Nenhum Modelo Externo atribuído"));
    // The port is closed under the old model, and the caller has to activate again. Ativar and
    // ConfigurarHook may call this during activation: FAtivo is still false then, so this line
    // does not undo the work in progress.
    if (FAtivo) Desativar();
    GravarLog(QStringLiteral("SetModelo(%1)").arg(NomeModelo(modelo)));
    // FPosPrinterProprio is null only while an external command set is in use; on leaving it, the
    // default send handler is put back.
    if (!FPosPrinterProprio) OnEnviarStringDevice = FOnEnviarStringDeviceDefault;

    std::unique_ptr<TZORePosPrinterClass> novo;
    switch (modelo) {
    case M::ppEscPosEpson: novo = std::make_unique<TZOReEscPosEpson>(this); break;
    case M::ppEscBematech: novo = std::make_unique<TZOReEscBematech>(this); break;
    case M::ppEscDaruma: novo = std::make_unique<TZOReEscDaruma>(this); break;
    case M::ppEscVox: novo = std::make_unique<TZOReEscElgin>(this); break;
    case M::ppEscDiebold: novo = std::make_unique<TZOReEscDiebold>(this); break;
    case M::ppEscEpsonP2: novo = std::make_unique<TZOReEscEpsonP2>(this); break;
    case M::ppCustomPos: novo = std::make_unique<TZOReEscCustomPos>(this); break;
    case M::ppEscPosStar: novo = std::make_unique<TZOReEscPosStar>(this); break;
    case M::ppEscZJiang: novo = std::make_unique<TZOReEscZJiang>(this); break;
    case M::ppEscGPrinter: novo = std::make_unique<TZOReEscGPrinter>(this); break;
    case M::ppEscDatecs: novo = std::make_unique<TZOReEscDatecs>(this); break;
    case M::ppEscSunmi: novo = std::make_unique<TZOReEscSunmi>(this); break;
    case M::ppControlID: novo = std::make_unique<TZOReEscControlID>(this); break;
    case M::ppExterno: break;
    case M::ppTexto:
    default:
        // An unknown value falls back to plain text, and modelo is rewritten so that FModelo names
        // the set really in use.
        novo = std::make_unique<TZORePosPrinterClass>(this);
        novo->RazaoColunaFonte() = TZORePosRazaoColunaFonte{1.0, 1.0};
        modelo = M::ppTexto;
        break;
    }
    if (modelo == M::ppExterno) {
        TrocarPosPrinter(FModeloExterno, nullptr);
    } else {
        // Taken beforehand, since the order of evaluating arguments is not fixed and novo could
        // already be moved from when get() runs.
        TZORePosPrinterClass* p = novo.get();
        TrocarPosPrinter(p, std::move(novo));
    }
    FModelo = modelo;
}

void TZORePosPrinter::SetModeloExterno(TZORePosPrinterClass* modelo) {
    // Null gives the external set up and returns to plain text.
    if (!modelo) {
        FModeloExterno = nullptr;
        SetModelo(TZORePosPrinterModelo::ppTexto);
        return;
    }
    GravarLog(QStringLiteral("SetModeloExterno()"));
    // The object is borrowed: nothing here frees it, so the caller must keep it alive while it is
    // the model.
    FModeloExterno = modelo;
    // This goes straight to the swap and not through SetModelo, so an open port and the present
    // send handler stay as they are.
    TrocarPosPrinter(modelo, nullptr);
    FModelo = TZORePosPrinterModelo::ppExterno;
    // Ativar calls Configurar too, but it returns early when the port is already active, so the
    // new set is configured here.
    modelo->Configurar();
}

void TZORePosPrinter::Ativar() {
    if (FAtivo) return;
    if (LogAtivo()) {
        QByteArray b = "\n" + Tracos() + "\n";
        b += "ATIVAR - " + Clock::Now().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")).toUtf8() + "\n";
        b += "  - Modelo.: " + FPosPrinterClass->ModeloStr().toUtf8() + "\n";
        b += "  - TimeOut: " + QByteArray::number(FDevice->TimeOut()) + " milissegundos\n";
        b += "  - Porta..: " + FDevice->Porta().toUtf8() + "\n";
        b += "  - Tipo...: " + NomeDeviceType(FDevice->DeviceType()).mid(2).toUtf8() + "\n";
        if (FDevice->IsSerialPort()) b += "  - Params.: " + FDevice->ParametrosSerial().toUtf8() + "\n";
        b += Tracos();
        GravarLog(b, false, false);
    }
    // The handlers of the vendor library must be in place before FDevice->Ativar further down. A
    // change to another kind of port takes the old ones away.
    if (FDevice->DeviceType() == TZOReDeviceType::dtHook) ConfigurarHook();
    else RemoverHook();
    // USB and serial ports tell what is behind them: only POS printers print, and a known
    // protocol chooses the model.
    if (FDevice->DeviceType() == TZOReDeviceType::dtUSB || FDevice->IsSerialPort()) {
        const TZOReHardware hw = FDevice->DetectarHardware();
        // Hardware that is not recognised keeps the configured model. A recognised one may replace
        // it: its protocol number is used as the model when it is above 0, inside the range and
        // not the external model.
        if (hw.Conhecido) {
            if (hw.Tipo > 1)
                throw EPosPrinterException(QStringLiteral("Porta: %1 não está conectada a uma Impressora").arg(Porta()));
            if (hw.Protocolo > 0 && hw.Protocolo < kZORePosPrinterModelos &&
                hw.Protocolo != int(TZORePosPrinterModelo::ppExterno))
                SetModelo(static_cast<TZORePosPrinterModelo>(hw.Protocolo));
        }
    }
    FDevice->Ativar();
    // Set only once the device is open, so a failed opening leaves the object inactive. Configurar
    // comes after it and can count on an open port.
    FAtivo = true;
    FPosPrinterClass->Configurar();
    FInicializada = false;
    // -2 means not asked yet. The four answers belong to the printer on this port, so each
    // activation forgets them, and the Tem methods ask again when first needed.
    FTemGuilhotina = FTemCheque = FTemAutenticacao = FTemMICR = -2;
}

void TZORePosPrinter::Desativar() {
    if (!FAtivo) return;
    if (LogAtivo()) {
        GravarLog("\n" + Tracos() + "\nDESATIVAR - " +
                      Clock::Now().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")).toUtf8() + "\n" + Tracos(),
                  false, false);
    }
    // The flags change before the device is closed, so the object counts as inactive even if
    // closing throws.
    FAtivo = false;
    FInicializada = false;
    FTemGuilhotina = FTemCheque = FTemAutenticacao = FTemMICR = -2;
    FDevice->Desativar();
}

// ---------------------------------------------------------------- columns

int TZORePosPrinter::ColunasFonteCondensada() const {
    // The ratio is the width of a condensed letter against a normal one: 48 normal columns at 0.75
    // give 48 / 0.75 = 64. A fraction is cut off, because a partly fitting letter would wrap. A
    // ratio of 0 or less falls back to the normal count.
    const double r = FPosPrinterClass->RazaoColunaFonte().FCondensada;
    return r > 0 ? int(std::trunc(FColunasFonteNormal / r)) : FColunasFonteNormal;
}

int TZORePosPrinter::ColunasFonteExpandida() const {
    // Works like the condensed count, with a ratio above 1 for wide letters: 48 columns at 2.0
    // leave 24.
    const double r = FPosPrinterClass->RazaoColunaFonte().FExpandida;
    return r > 0 ? int(std::trunc(FColunasFonteNormal / r)) : FColunasFonteNormal;
}

int TZORePosPrinter::Colunas() const {
    // Condensed is tested first and decides when both are on. The answer follows FFonteStatus, so
    // it may change from one tag to the next inside a single text.
    if (FFonteStatus.Contem(F::ftCondensado)) return ColunasFonteCondensada();
    if (FFonteStatus.Contem(F::ftExpandido)) return ColunasFonteExpandida();
    return FColunasFonteNormal;
}

// ---------------------------------------------------------------- print pipeline

void TZORePosPrinter::Imprimir(const QString& AString, bool PulaLinha, bool DecodificarTags, bool CodificarPagina,
                               int Copias) {
    Imprimir(ZORePaginaCodigo::DoSistema(AString), PulaLinha, DecodificarTags, CodificarPagina, Copias);
}

void TZORePosPrinter::Imprimir(const QByteArray& AString, bool PulaLinha, bool DecodificarTags, bool CodificarPagina,
                               int Copias) {
    // The buffer is emptied whatever happens.
    struct Esvaziar {
        TZORePosBuffer& b;
        // The list is cleared directly, since Clear would call back into BufferMudou.
        ~Esvaziar() { b.m_linhas.clear(); }
    } esvaziar{FBuffer};

    // With FControlePorta the port is opened and closed around the sends, so activation can happen
    // here. Without it the caller must have called Ativar first.
    if (!FControlePorta && !FAtivo) throw EPosPrinterException(QStringLiteral("Não está Ativo"));
    if (!FAtivo) Ativar();

    if (FVerificarImpressora) {
        // The first match names the failure, so an open cover that also reports missing paper is
        // told as "com Tampa Aberta". A port that can only be written to answers stApenasEscrita,
        // which is none of the four, and the print goes on.
        const TZORePosPrinterStatus s = LerStatusImpressora(1);
        const char* falha = nullptr;
        if (s.Contem(TZORePosTipoStatus::stTampaAberta)) falha = "com Tampa Aberta";
        else if (s.Contem(TZORePosTipoStatus::stSemPapel)) falha = "Sem Papel";
        else if (s.Contem(TZORePosTipoStatus::stOffLine)) falha = "Desligada";
        else if (s.Contem(TZORePosTipoStatus::stErro)) falha = "em Erro";
        if (falha) throw EPosPrinterException(QStringLiteral("Impressora ") + QString::fromUtf8(falha));
    }
    ImprimirTexto(AString, PulaLinha, DecodificarTags, CodificarPagina, Copias);
}

void TZORePosPrinter::ImprimirTexto(const QByteArray& AString, bool PulaLinha, bool DecodificarTags,
                                    bool CodificarPagina, int Copias) {
    const QByteArray lf = FPosPrinterClass->Cmd().FPuloDeLinha;
    QByteArray texto = FBuffer.Juntar(lf) + AString;
    // Emptied before any decoding or sending, so that a handler which calls back into ImprimirCmd
    // does not print the same lines twice.
    FBuffer.m_linhas.clear();

    if (LogAtivo()) {
        GravarLog("Imprimir, Copias:" + QByteArray::number(Copias) + ", DecodificarTags:" + SimNao(DecodificarTags) +
                  ", TraduzirTags:" + SimNao(TraduzirTags()));
        GravarLog(texto, true);
    }

    // Conversion and line breaks come before the tags, so command bytes are never converted.
    if (CodificarPagina) texto = ZORePaginaCodigo::Converter(texto, FPaginaDeCodigo);
    TrocarQuebras(texto, lf);
    if (PulaLinha) texto += lf;

    if (DecodificarTags) {
        // The command set may change the text before and after decoding; neither call is made when
        // tags are to be left alone.
        FPosPrinterClass->AntesDecodificar(texto);
        texto = FTagProcessor.DecodificarTagsFormatacao(texto);
        FPosPrinterClass->DepoisDecodificar(texto);
    }
    // The tags were translated once for all copies, so the state they change moves a single step.
    // With zero copies the tags still act on that state, but nothing is sent.
    for (int i = 0; i < Copias; ++i) EnviarStringDevice(texto);
}

void TZORePosPrinter::EnviarStringDevice(QByteArray dados) {
    // A command the model lacks is empty and returns here, before the port is opened for it.
    if (dados.isEmpty()) return;
    struct Fechar {
        TZORePosPrinter& p;
        ~Fechar() {
            // Under port control each send ends by closing the port, even when the send throws.
            // Errors while closing are dropped, as this may run during another exception. A port
            // that is not serial will need the initialisation again, while a serial one keeps it.
            if (!p.FControlePorta) return;
            p.GravarLog(QStringLiteral("Desativando a porta: ") + p.Porta());
            try {
                p.FDevice->Desativar();
            } catch (...) {
            }
            if (!p.FDevice->IsSerialPort()) p.FInicializada = false;
        }
    };
    if (!FDevice->Ativo()) {
        GravarLog(QStringLiteral("Ativando a porta: ") + Porta());
        FDevice->Ativar();
    }
    // Created after the opening, so a port that failed to open is not closed again.
    Fechar fechar{*this};

    // The first data after opening carries the initialisation in front. It counts as done when the
    // model has none or the data already contains it, as after "</zera>". A bare FZera goes out
    // alone and leaves the flag off, because the initialisation has to come after the reset: Zerar
    // sends it next, and after Reset the following send adds it.
    if (!FInicializada) {
        const QByteArray init = FPosPrinterClass->ComandoInicializa();
        if (init.isEmpty() || Contem(dados, init)) {
            FInicializada = true;
        } else if (dados != FPosPrinterClass->Cmd().FZera) {
            if (LogAtivo()) GravarLog("EnviarStringDevice - Inicializando: " + init, true);
            dados.prepend(init);
            FInicializada = true;
        }
    }

    bool tratado = false;
    // A handler that sets tratado has taken the bytes over, and the device receives nothing. The
    // port has been opened by then, and the initialisation is already part of the data.
    if (OnEnviarStringDevice) OnEnviarStringDevice(dados, tratado);
    if (tratado) {
        if (LogAtivo()) GravarLog("OnEnviarStringDevice(" + dados + ")", true);
    } else {
        if (LogAtivo()) GravarLog("EnviarStringDevice(" + dados + ")", true);
        FDevice->EnviaString(dados);
    }
}

void TZORePosPrinter::EnviarDiretoPorta(const QByteArray& dados) {
    // This route passes by the buffer, the initialisation and the send handler: the bytes reach
    // the device exactly as given.
    if (!FDevice->Ativo()) FDevice->Ativar();
    FDevice->EnviaString(dados);
    if (FControlePorta) FDevice->Desativar();
}

void TZORePosPrinter::ImprimirCmd(const QByteArray& AString) {
    // Lines waiting in the buffer were added before the command, so they print first; otherwise a
    // cut would fall before the text it should follow.
    if (!FBuffer.isEmpty()) Imprimir(QByteArray(), false, true, true, 1);
    EnviarStringDevice(AString);
}

void TZORePosPrinter::BufferMudou() {
    // Runs after changes to the buffer. A limit of 0 or less turns the automatic print off; with a
    // limit of 10, the eleventh line sends all eleven. The last test stops a second print from
    // starting inside the first.
    if (FLinhasBuffer <= 0 || FBuffer.Count() <= FLinhasBuffer || FImprimindoBuffer) return;
    GravarLog(QStringLiteral("Esvaziando Buffer: %1 linhas").arg(FBuffer.Count()));
    FImprimindoBuffer = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{FImprimindoBuffer};
    Imprimir(QByteArray(), false, true, true, 1);
}

// ---------------------------------------------------------------- commands

void TZORePosPrinter::Zerar() {
    GravarLog(QStringLiteral("Zerar"));
    // Reset and initialisation go out as two sends. The flag is taken down between them, so the
    // printer does not count as ready after the reset alone.
    ImprimirCmd(FPosPrinterClass->Cmd().FZera);
    FInicializada = false;
    // An intersection can only remove marks: fonts switched on by tags are dropped, and ftNormal
    // stays only if it was there.
    FFonteStatus = FFonteStatus.Intersecao({F::ftNormal});
    Inicializar();
}

void TZORePosPrinter::Inicializar() {
    GravarLog(QStringLiteral("Inicializar"));
    // These bytes contain the initialisation themselves, so EnviarStringDevice finds it and does
    // not put a second copy in front. For a model without one, nothing is sent and the flag is
    // still set.
    ImprimirCmd(FPosPrinterClass->ComandoInicializa());
    FInicializada = true;
}

void TZORePosPrinter::Reset() {
    GravarLog(QStringLiteral("Reset"));
    ImprimirCmd(FPosPrinterClass->Cmd().FZera);
    // Unlike Zerar, nothing more is sent now; the next send brings the initialisation. The mark of
    // font B is also kept here.
    FInicializada = false;
    FFonteStatus = FFonteStatus.Intersecao({F::ftNormal, F::ftFonteB});
}

void TZORePosPrinter::PularLinhas(int NumLinhas) {
    GravarLog(QStringLiteral("PularLinhas(%1)").arg(NumLinhas));
    // 0 stands for the configured gap between receipts, the same number the cut tags feed.
    if (NumLinhas == 0) NumLinhas = FLinhasEntreCupons;
    ImprimirCmd(FPosPrinterClass->ComandoPuloLinhas(NumLinhas));
}

void TZORePosPrinter::CortarPapel(bool Parcial) {
    GravarLog(QStringLiteral("CortarPapel(%1)").arg(Parcial ? QStringLiteral("Parcial") : QStringLiteral("Total")));
    const TZORePosComandos& c = FPosPrinterClass->Cmd();
    // The plain cut command goes out, without feeding paper and without asking FCortaPapel. The
    // cut tags do both, in TraduzirTagInterno.
    ImprimirCmd(Parcial ? c.FCorteParcial : c.FCorteTotal);
    // The caller is held for half a second after the cut, as it is after the drawer command; the
    // tags for both have no such pause.
    Clock::Sleep(500);
}

void TZORePosPrinter::AbrirGaveta(int NumGaveta) {
    GravarLog(QStringLiteral("AbrirGaveta"));
    ImprimirCmd(FPosPrinterClass->ComandoGaveta(NumGaveta));
    Clock::Sleep(500);
}

// ---------------------------------------------------------------- log

QByteArray TZORePosPrinter::Legivel(const QByteArray& bytes) {
    QByteArray r;
    AcrescentaLegivel(r, bytes);
    return r;
}

// The readable form has no line break left: [CR] and [LF] stand for them.
void TZORePosPrinter::AcrescentaLegivel(QByteArray& r, const QByteArray& bytes) {
    // Printable bytes stay, known control bytes get a name and the rest their decimal value: 1B 40
    // 80 becomes "[ESC]@[128]". Room for half as much again is reserved, since names are longer
    // than the bytes they stand for.
    r.reserve(r.size() + bytes.size() + bytes.size() / 2);
    const char* const d = bytes.constData();
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        // A run of printable bytes goes in one copy.
        qsizetype j = i;
        while (j < n && uchar(d[j]) >= 0x20 && uchar(d[j]) <= 0x7E) ++j;
        if (j > i) {
            r.append(d + i, j - i);
            i = j;
            continue;
        }
        // The loop header does not advance, so this read does; each turn takes either a run or one
        // byte, and the loop ends.
        const uchar b = uchar(d[i++]);
        const char* nome = nullptr;
        switch (b) {
        case 0x00: nome = "[NUL]"; break;
        case 0x01: nome = "[SOH]"; break;
        case 0x02: nome = "[STX]"; break;
        case 0x03: nome = "[ETX]"; break;
        case 0x05: nome = "[ENQ]"; break;
        case 0x06: nome = "[ACK]"; break;
        case 0x08: nome = "[BS]"; break;
        case 0x09: nome = "[TAB]"; break;
        case 0x0A: nome = "[LF]"; break;
        case 0x0C: nome = "[FF]"; break;
        case 0x0D: nome = "[CR]"; break;
        case 0x11: nome = "[WAK]"; break;
        case 0x15: nome = "[NAK]"; break;
        case 0x1B: nome = "[ESC]"; break;
        case 0x1C: nome = "[FS]"; break;
        case 0x1D: nome = "[GS]"; break;
        default: break;
        }
        if (nome) {
            r += nome;
        } else {
            r += '[';
            r += QByteArray::number(b);
            r += ']';
        }
    }
}

void TZORePosPrinter::GravarLog(const QByteArray& AString, bool Traduz, bool AdicionaTempo) {
    if (!LogAtivo()) return;
    try {
        // The handler sees a line first and may keep it from the file by setting tratado. It gets
        // text without the time, whatever AdicionaTempo says.
        if (OnGravarLog) {
            bool tratado = false;
            OnGravarLog(QString::fromUtf8(Traduz ? Legivel(AString) : AString), tratado);
            if (tratado) return;
        }
        if (FArqLog.isEmpty()) return;
        // The path is worked out and its folder created on the first line only. SetArqLOG clears
        // it, so a new file name goes through here again.
        if (FArqLogCaminho.isEmpty()) {
            // "Log\impressao\geral\..." is under the program folder; an absolute path stays.
            QString caminho = FArqLog;
            caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (QDir::isRelativePath(caminho)) caminho = Paths::InProgramFolder(caminho);
            QDir().mkpath(QFileInfo(caminho).absolutePath());
            FArqLogCaminho = caminho;
        }
        if (AdicionaTempo) {
            FLogPendente += "-- ";
            AcrescentaHoraLog(FLogPendente);
            FLogPendente += " - ";
        }
        if (Traduz)
            AcrescentaLegivel(FLogPendente, AString);
        else
            FLogPendente += Helper::Log::THelperLog::doQuebrasCRLF(AString);
        FLogPendente += "\r\n";
        // 0 means no batch is open and each line reaches the file at once. Inside a batch the
        // lines stay in FLogPendente until DescarregarLog runs.
        if (FLoteLog == 0) DescarregarLog();
    } catch (...) {
        // The log never stops a print.
    }
}

// "dd/MM hh:mm:ss:zzz" of a line. Inside a batch the wall clock is read for its first line
// only; the later lines add the monotonic milliseconds gone since (one reading per job).
void TZORePosPrinter::AcrescentaHoraLog(QByteArray& destino) {
    constexpr qint64 kDia = 86400000;
    qint64 local;  // local wall-clock milliseconds since the Julian day 0
    if (FLoteLog > 0 && FLoteBaseValida) {
        // Adding elapsed ticks also means that a change of the system clock during a batch does
        // not make its lines jump.
        local = FLoteBaseLocal + (Clock::Ticks() - FLoteBaseTicks);
    } else {
        const QDateTime agora = Clock::Now();
        local = agora.date().toJulianDay() * kDia + agora.time().msecsSinceStartOfDay();
        if (FLoteLog > 0) {
            FLoteBaseLocal = local;
            FLoteBaseTicks = Clock::Ticks();
            FLoteBaseValida = true;
        }
    }
    // Quotient and remainder take the sum apart again. A batch that passes midnight moves to the
    // next day by itself, since the day number is part of the milliseconds.
    const QDate dia = QDate::fromJulianDay(local / kDia);
    const qint64 ms = local % kDia;
    // The text takes 18 characters, from "dd" at 0 to the last digit at 17. It has no closing NUL,
    // so append is given the length.
    char b[19];
    const auto dois = [&b](int i, qint64 v) {
        b[i] = char('0' + v / 10 % 10);
        b[i + 1] = char('0' + v % 10);
    };
    dois(0, dia.day());
    b[2] = '/';
    dois(3, dia.month());
    b[5] = ' ';
    dois(6, ms / 3600000);
    b[8] = ':';
    dois(9, ms / 60000 % 60);
    b[11] = ':';
    dois(12, ms / 1000 % 60);
    b[14] = ':';
    // Milliseconds need three digits: 45 writes '0' here, and the next line adds "45".
    b[15] = char('0' + ms % 1000 / 100);
    dois(16, ms % 100);
    destino.append(b, 18);
}

void TZORePosPrinter::DescarregarLog() {
    if (FLogPendente.isEmpty()) return;
    // The lines are taken out before the write, so a file that cannot be written loses them
    // instead of letting them pile up in memory.
    const QByteArray linhas = std::exchange(FLogPendente, QByteArray());
    try {
        // Failures of the write are ignored: the log never stops a print.
        QFile f(FArqLogCaminho);
        if (!f.open(QIODevice::Append)) {
            // the folder may have gone since the first line
            QDir().mkpath(QFileInfo(FArqLogCaminho).absolutePath());
            if (!f.open(QIODevice::Append)) return;
        }
        f.write(linhas);
    } catch (...) {
    }
}

void TZORePosPrinter::SetArqLOG(const QString& arquivo) {
    if (arquivo == FArqLog) return;
    DescarregarLog();  // the lines kept so far belong to the previous file
    FArqLog = arquivo;
    FArqLogCaminho.clear();
}

// ---------------------------------------------------------------- tags

void TZORePosPrinter::RetornarTags(QStringList& AStringList, bool IncluiAjuda) const {
    AStringList.clear();
    for (const TZOReTag& t : FTagProcessor.Tags()) {
        QString linha = QString::fromLatin1(t.Nome);
        if (IncluiAjuda) {
            if (t.EhBloco) linha += QStringLiteral(" - Bloco");
            linha += QStringLiteral(" - ") + t.Ajuda;
        }
        AStringList.append(linha);
    }
}

void TZORePosPrinter::ImprimirTags() {
    GravarLog(QStringLiteral("ImprimirTags"));
    QStringList linhas;
    RetornarTags(linhas, true);
    // Earlier lines are discarded, and the new ones go straight into m_linhas. Add would call
    // BufferMudou, and an automatic print halfway would tear the block of ignored tags apart.
    FBuffer.m_linhas.clear();
    // The list consists of tags, and without this block printing it would carry them out, cuts and
    // drawer included.
    FBuffer.m_linhas.append("</zera><c><ignorar_tags>");
    for (const QString& l : linhas) FBuffer.m_linhas.append(ZORePaginaCodigo::DoSistema(l));
    FBuffer.m_linhas.append("</ignorar_tags>");
    FBuffer.m_linhas.append("</corte_total>");
    Imprimir(QByteArray(), false, true, true, 1);
}

bool TZORePosPrinter::TagSuportada(const QByteArray& tag) const {
    const QStringList& nao = FPosPrinterClass->TagsNaoSuportadas();
    if (nao.isEmpty()) return true;
    // The list is the command set's and may change; its lower-case bytes are kept while it does not.
    if (!FNaoSuportadasLista.isSharedWith(nao)) {
        // isSharedWith compares storage and not text. The copy kept here holds on to that storage,
        // so a change to the command set's list must move it elsewhere, and the next call notices.
        FNaoSuportadasLista = nao;
        FNaoSuportadasBytes.clear();
        for (const QString& t : nao) FNaoSuportadasBytes.append(t.toLower().toUtf8());
    }
    for (const QByteArray& t : FNaoSuportadasBytes)
        if (t == tag) return false;
    return true;
}

QByteArray TZORePosPrinter::TraduzirTag(const TZOReTag& tag) {
    // An unsupported tag disappears from the text, while an unsupported block, below, leaves its
    // content standing as plain text.
    if (!TagSuportada(tag.Nome)) return {};
    QByteArray r;
    // The command set is asked first and can give a tag its own bytes; on false, the common
    // translation takes over.
    if (!FPosPrinterClass->TraduzirTag(tag.Nome, r)) r = TraduzirTagInterno(tag.Id);
    if (LogAtivo()) GravarLog("TraduzirTag(" + tag.Nome + ") -> " + r, true);
    return r;
}

QByteArray TZORePosPrinter::TraduzirTagBloco(const TZOReTag& tag, const QByteArray& conteudo) {
    if (!TagSuportada(tag.Nome)) return conteudo;
    QByteArray r;
    if (!FPosPrinterClass->TraduzirTagBloco(tag.Nome, conteudo, r)) r = TraduzirBlocoInterno(tag.Id, tag.Nome, conteudo);
    if (LogAtivo()) GravarLog("TraduzirTagBloco(" + tag.Nome + ", " + conteudo + ") -> " + r, true);
    return r;
}

void TZORePosPrinter::AdicionarBlocoResposta(QByteArrayView bloco) { FPosPrinterClass->AdicionarBlocoResposta(bloco); }

QByteArray TZORePosPrinter::ComandoFonte(TZORePosTipoFonte tipo, bool ligar) {
    const QByteArray r = FPosPrinterClass->ComandoFonte(tipo, ligar);
    // The mark is set together with the bytes, so that Colunas, read by later tags of the same
    // text, already counts with the new font.
    FFonteStatus.Definir(tipo, ligar);
    return r;
}

QByteArray TZORePosPrinter::TraduzirTagInterno(int id) {
    TZORePosPrinterClass& pp = *FPosPrinterClass;
    const TZORePosComandos& c = pp.Cmd();
    // The feed comes before the cut, so the last lines get past the blade. With FCortaPapel off
    // the feed remains and only the cut is left out.
    auto corte = [&](bool parcial) {
        return pp.ComandoPuloLinhas(FLinhasEntreCupons) +
               (FCortaPapel ? (parcial ? c.FCorteParcial : c.FCorteTotal) : QByteArray());
    };
    switch (id) {
    case tgE: return ComandoFonte(F::ftExpandido, true);
    case tgEOff: return ComandoFonte(F::ftExpandido, false);
    case tgA: return ComandoFonte(F::ftAlturaDupla, true);
    case tgAOff: return ComandoFonte(F::ftAlturaDupla, false);
    case tgN: return ComandoFonte(F::ftNegrito, true);
    case tgNOff: return ComandoFonte(F::ftNegrito, false);
    case tgS: return ComandoFonte(F::ftSublinhado, true);
    case tgSOff: return ComandoFonte(F::ftSublinhado, false);
    case tgC: return ComandoFonte(F::ftCondensado, true);
    case tgCOff: return ComandoFonte(F::ftCondensado, false);
    case tgI: return ComandoFonte(F::ftItalico, true);
    case tgIOff: return ComandoFonte(F::ftItalico, false);
    case tgIn: return ComandoFonte(F::ftInvertido, true);
    case tgInOff: return ComandoFonte(F::ftInvertido, false);
    case tgFb: return ComandoFonte(F::ftFonteB, true);
    // Font A has no mark of its own: it is font B switched off.
    case tgFa: return ComandoFonte(F::ftFonteB, false);
    case tgFn:
        // The other font tags switch one mark; this one replaces the whole set, so condensed,
        // expanded and the rest all go off together.
        FFonteStatus = TZORePosFonte{F::ftNormal};
        return c.FFonteNormal;
    // The alignment is remembered as well as sent, since the printer is not asked for it later.
    case tgAe: FTipoAlinhamento = TZORePosTipoAlinhamento::alEsquerda; return c.FAlinhadoEsquerda;
    case tgCe: FTipoAlinhamento = TZORePosTipoAlinhamento::alCentro; return c.FAlinhadoCentro;
    case tgAd: FTipoAlinhamento = TZORePosTipoAlinhamento::alDireita; return c.FAlinhadoDireita;
    // The length follows the font in force at this place of the text: with 48 normal and 64
    // condensed columns, the line has 64 dashes after "<c>".
    case tgLinhaSimples: return QByteArray(qMax(0, Colunas()), '-');
    case tgLinhaDupla: return QByteArray(qMax(0, Colunas()), '=');
    case tgPularLinhas: return pp.ComandoPuloLinhas(FLinhasEntreCupons);
    case tgLf: return pp.ComandoPuloLinhas(1);
    case tgCr: return QByteArray(1, '\r');
    case tgCorteTotal: return corte(false);
    case tgCorteParcial: return corte(true);
    case tgCorte: return corte(FTipoCorte == TZORePosTipoCorte::ctParcial);
    case tgAbreGaveta: return pp.ComandoGaveta(1);
    case tgBeep: return c.FBeep;
    // IgnorarLogo works on this tag alone; ImprimirLogo sends the command without looking at it.
    case tgLogo: return FConfigLogo.IgnorarLogo ? QByteArray() : pp.ComandoLogo();
    case tgZera: {
        // The initialisation travels directly behind the reset in the same data, so the flag can
        // be set at once. EnviarStringDevice finds it there and adds none.
        const QByteArray r = c.FZera + pp.ComandoInicializa();
        FInicializada = true;
        FFonteStatus = FFonteStatus.Intersecao({F::ftNormal, F::ftFonteB});
        return r;
    }
    case tgReset:
        FInicializada = false;
        FFonteStatus = FFonteStatus.Intersecao({F::ftNormal, F::ftFonteB});
        return c.FZera;
    case tgMp: FModoPaginaLigado = true; return c.FLigaModoPagina;
    // The page is printed before page mode ends. "</mp_imprimir>" sends the same print command but
    // stays in page mode, so the region can be used again.
    case tgMpOff: FModoPaginaLigado = false; return c.FImprimePagina + c.FDesligaModoPagina;
    case tgMpImprimir: return c.FImprimePagina;
    case tgMpConfigurar: return pp.ComandoConfiguraModoPagina();
    default: break;
    }
    return {};
}

QByteArray TZORePosPrinter::Alinhar(const QByteArray& conteudo, TZORePosTipoAlinhamento alinhamento) const {
    const int colunas = qMax(0, Colunas());
    // Content that fills the line is cut to it, so the result has exactly `colunas` bytes in
    // either case.
    if (conteudo.size() >= colunas) return conteudo.left(colunas);
    const int falta = colunas - int(conteudo.size());
    // For "abc" in 10 columns, 7 are missing: centred text gets 7 / 2 = 3 spaces on the left and 4
    // on the right, right-aligned text gets all 7 on the left.
    int esquerda = falta / 2;
    if (alinhamento == TZORePosTipoAlinhamento::alEsquerda) esquerda = 0;
    else if (alinhamento == TZORePosTipoAlinhamento::alDireita) esquerda = falta;
    QByteArray r(colunas, ' ');
    std::memcpy(r.data() + esquerda, conteudo.constData(), size_t(conteudo.size()));
    return r;
}

QByteArray TZORePosPrinter::TraduzirBlocoInterno(int id, const QByteArray& tag, const QByteArray& conteudo) {
    TZORePosPrinterClass& pp = *FPosPrinterClass;
    // Cases that return give bytes for the text. Those that break only store a setting, print
    // nothing and act on the tags that come after them.
    switch (id) {
    case bkAe: return Alinhar(conteudo, TZORePosTipoAlinhamento::alEsquerda);
    case bkAd: return Alinhar(conteudo, TZORePosTipoAlinhamento::alDireita);
    case bkCe: return Alinhar(conteudo, TZORePosTipoAlinhamento::alCentro);
    case bkBarras: return pp.ComandoCodBarras(tag, AjustarCodBarras(conteudo, tag));
    case bkQrCode: return pp.ComandoQrCode(conteudo);
    case bkAbreGaveta: return pp.ComandoGaveta(Numero(conteudo, 1));
    case bkBarraMostrar: FConfigBarras.MostrarCodigo = Flag(conteudo, FConfigBarras.MostrarCodigo); break;
    case bkBarraLargura: FConfigBarras.LarguraLinha = Numero(conteudo, FConfigBarras.LarguraLinha); break;
    case bkBarraAltura: FConfigBarras.Altura = Numero(conteudo, FConfigBarras.Altura); break;
    case bkQrTipo: FConfigQRCode.SetTipo(Numero(conteudo, FConfigQRCode.Tipo())); break;
    case bkQrLargura: FConfigQRCode.SetLarguraModulo(Numero(conteudo, FConfigQRCode.LarguraModulo())); break;
    case bkQrError: FConfigQRCode.SetErrorLevel(Numero(conteudo, FConfigQRCode.ErrorLevel())); break;
    case bkBmp: return ComandoBmp(conteudo);
    case bkMpDirecao: {
        // Content that is no number counts as 0 here, whereas the other page settings below keep
        // their current value. Numbers outside 0 to 3 become left to right.
        const int d = Numero(conteudo, 0);
        FConfigModoPagina.Direcao = (d >= 0 && d <= 3) ? static_cast<TZORePosDirecao>(d)
                                                       : TZORePosDirecao::dirEsquerdaParaDireita;
        break;
    }
    case bkMpEsquerda: FConfigModoPagina.Esquerda = Numero(conteudo, FConfigModoPagina.Esquerda); break;
    case bkMpTopo: FConfigModoPagina.Topo = Numero(conteudo, FConfigModoPagina.Topo); break;
    case bkMpAltura: FConfigModoPagina.Altura = Numero(conteudo, FConfigModoPagina.Altura); break;
    case bkMpLargura: FConfigModoPagina.Largura = Numero(conteudo, FConfigModoPagina.Largura); break;
    case bkMpEspaco: FConfigModoPagina.EspacoEntreLinhas = Numero(conteudo, FConfigModoPagina.EspacoEntreLinhas); break;
    case bkMpPos: {
        // "30,40" gives (30, 40). Without a comma the whole is X and Y is 0, and a part that is no
        // number counts 0.
        const qsizetype v = conteudo.indexOf(',');
        const int x = Numero(v < 0 ? conteudo : conteudo.left(v), 0);
        const int y = v < 0 ? 0 : Numero(conteudo.mid(v + 1), 0);
        return pp.ComandoPosicionaModoPagina(QPoint(x, y));
    }
    // The tag says whether to print and the field whether to skip, so the value is turned round on
    // the way in and on the way out. Unreadable content therefore keeps the present choice.
    case bkLogoImprimir: FConfigLogo.IgnorarLogo = !Flag(conteudo, !FConfigLogo.IgnorarLogo); break;
    case bkLogoKc1: FConfigLogo.KeyCode1 = quint8(Numero(conteudo, FConfigLogo.KeyCode1)); break;
    case bkLogoKc2: FConfigLogo.KeyCode2 = quint8(Numero(conteudo, FConfigLogo.KeyCode2)); break;
    case bkLogoFatorX: FConfigLogo.FatorX = quint8(Numero(conteudo, FConfigLogo.FatorX)); break;
    case bkLogoFatorY: FConfigLogo.FatorY = quint8(Numero(conteudo, FConfigLogo.FatorY)); break;
    case bkIgnorarTags: return conteudo;
    default: break;
    }
    return {};
}

QByteArray TZORePosPrinter::AjustarCodBarras(const QByteArray& codigo, const QByteArray& tag) const {
    // Characters the barcode type cannot carry are dropped without an error. The fixed-length
    // types go on without their check digit: "7891234567895" as EAN-13 is passed on as
    // "789123456789".
    QByteArray r;
    if (tag == "<upca>") r = ZerosAEsquerda(SoDigitos(codigo), 11);
    else if (tag == "<ean13>") r = ZerosAEsquerda(SoDigitos(codigo), 12);
    else if (tag == "<ean8>") r = ZerosAEsquerda(SoDigitos(codigo), 7);
    else if (tag == "<upce>" || tag == "<code128c>" || tag == "<std>" || tag == "<code11>" || tag == "<msi>")
        r = SoDigitos(codigo);
    else if (tag == "<inter>") {
        r = SoDigitos(codigo);
        // Interleaved 2 of 5 codes digits in pairs, so an odd count gets a zero in front: "123"
        // becomes "0123".
        if (r.size() % 2) r.prepend('0');
    } else if (tag == "<code39>")
        r = Filtrar(codigo, [](uchar c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || QByteArrayView(" $%*+-./").contains(char(c));
        });
    else if (tag == "<code93>")
        r = Filtrar(codigo, [](uchar c) { return c <= 127; });
    else if (tag == "<codabar>")
        r = Filtrar(codigo, [](uchar c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd') ||
                   QByteArrayView("$+-./:").contains(char(c));
        });
    else
        r = codigo;
    // A barcode's length is often sent as a single byte, and 255 is the most it can hold.
    return r.left(255);
}

// ---------------------------------------------------------------- heights and page mode

int TZORePosPrinter::CalcularAlturaTexto(int ALinhas) const {
    // A spacing of 0 is counted as 60 dots, so three lines give 3 * (60 + 2) = 186.
    const int espaco = FEspacoEntreLinhas == 0 ? 60 : FEspacoEntreLinhas;
    return ALinhas * (espaco + 2);
}

int TZORePosPrinter::CalcularLinhasAltura(int AAltura) const {
    // rint rounds halves to even in the default rounding mode.
    return int(std::rint(double(AAltura) / double(FEspacoEntreLinhas + 2)));
}

int TZORePosPrinter::CalcularAlturaQRCodeAlfaNumM(const QString& QRCodeData) const {
    static const int limites[][2] = {{20, 248},  {38, 280},  {61, 312},  {90, 344},  {122, 376},
                                     {154, 408}, {178, 440}, {221, 472}, {262, 504}, {311, 536},
                                     {366, 568}, {419, 600}, {483, 632}, {528, 664}, {600, 696}};
    const qsizetype n = QRCodeData.size();
    // The first row whose limit is above the length decides: 19 characters give 248, and 20 give
    // 280. The limits must stay in rising order. From 600 on no row fits, and the call throws.
    for (const auto& l : limites)
        if (n < l[0]) return l[1];
    throw EPosPrinterException(QStringLiteral("QRCode muito grande"));
}

QString TZORePosPrinter::ConfigurarRegiaoModoPagina(int AEsquerda, int ATopo, int AAltura, int ALargura,
                                                    TZORePosDirecao ADirecao) const {
    // This only writes tags, such as "<mp_topo>10</mp_topo>". They take effect when the text is
    // printed with tags decoded: the blocks fill FConfigModoPagina, and the closing
    // "</mp_configurar>" sends it, so it must stay last.
    auto tag = [](const char* nome, int v) {
        const QString n = QString::fromLatin1(nome);
        return QLatin1Char('<') + n + QLatin1Char('>') + QString::number(v) + QLatin1String("</") + n + QLatin1Char('>');
    };
    return tag("mp_direcao", int(ADirecao)) + tag("mp_esquerda", AEsquerda) + tag("mp_topo", ATopo) +
           tag("mp_altura", AAltura) + tag("mp_largura", ALargura) + tag("mp_espaco", FEspacoEntreLinhas) +
           QStringLiteral("</mp_configurar>");
}

// ---------------------------------------------------------------- questions to the printer

QByteArray TZORePosPrinter::TxRx(const QByteArray& ACmd, quint8 BytesToRead, int ATimeOut, bool WaitForTerminator) {
    FDevice->Limpar();
    if (LogAtivo()) GravarLog("TX -> " + ACmd, true);
    int tempo = ATimeOut;
    // A time of 0 or less means the device's own, raised to at least 1500 ms on a network port:
    // the 300 ms set in the constructor become 1500 there.
    if (tempo <= 0) {
        tempo = FDevice->TimeOut();
        if (FDevice->IsTCPPort()) tempo = qMax(tempo, 1500);
    }
    const int tempoAntes = FDevice->TimeOut();
    const int pausaAntes = FDevice->SendBytesInterval();
    // Time-out and sending pause are put back even when the reading throws, so one slow question
    // does not change the following prints.
    struct Restaurar {
        TZOReDevice& d;
        int t, p;
        ~Restaurar() {
            d.SetTimeOut(t);
            d.SetSendBytesInterval(p);
        }
    } restaurar{*FDevice, tempoAntes, pausaAntes};
    FDevice->SetTimeOut(tempo);
    // An empty command skips the send and only reads.
    if (!ACmd.isEmpty()) {
        FDevice->SetSendBytesInterval(0);
        FDevice->EnviaString(ACmd);
        Clock::Sleep(10);
    }
    // With WaitForTerminator, BytesToRead changes its meaning: it is handed over as the byte that
    // ends the answer and no longer as the number of bytes.
    const QByteArray r = WaitForTerminator ? FDevice->LeString(1, tempo, BytesToRead)
                                           : FDevice->LeString(BytesToRead, tempo);
    if (LogAtivo()) GravarLog("RX <- " + r, true);
    return r;
}

void TZORePosPrinter::ComPortaAberta(const std::function<void()>& pergunta) {
    // The earlier state is noted before Ativar changes it. Afterwards an object that was inactive
    // is deactivated again, while an active one under port control just has its device closed.
    const bool estavaAtivo = FAtivo;
    Ativar();
    // Ativar returns at once for an active object, but port control may have closed the device
    // after the last send, so the device is tested by itself.
    if (!FDevice->Ativo()) FDevice->Ativar();
    struct Voltar {
        TZORePosPrinter& p;
        bool ativo;
        ~Voltar() {
            try {
                if (!ativo) p.Desativar();
                else if (p.FControlePorta) p.FDevice->Desativar();
            } catch (...) {
            }
        }
    } voltar{*this, estavaAtivo};
    pergunta();
}

TZORePosPrinterStatus TZORePosPrinter::LerStatusImpressora(int Tentativas) {
    GravarLog(QStringLiteral("LerStatusImpressora( %1 )").arg(Tentativas));
    if (Tentativas < 1) Tentativas = 1;
    TZORePosPrinterStatus s;
    // A port that only writes is answered at once, without being opened.
    if (!PodeLerDaPorta()) {
        s = TZORePosPrinterStatus{TZORePosTipoStatus::stApenasEscrita};
    } else {
        ComPortaAberta([&] {
            for (int i = 0; i < Tentativas; ++i) {
                // Each try starts with an empty status, so marks from a failed reading do not mix
                // with the next. After the last try the read error stays in the result for the
                // caller.
                s = TZORePosPrinterStatus();
                FPosPrinterClass->LerStatus(s);
                if (!s.Contem(TZORePosTipoStatus::stErroLeitura)) break;
            }
        });
        // For drawers whose sensor reports the other way round, the open mark is flipped. A
        // write-only port has no reading, so nothing is flipped there.
        if (FConfigGaveta.SinalInvertido) s.Alternar(TZORePosTipoStatus::stGavetaAberta);
    }
    if (LogAtivo()) {
        QString nomes = QStringLiteral("   ");
        // Values from 0 to stBOF are tried, so a status placed after stBOF would be missing from
        // the log.
        for (int i = 0; i <= int(TZORePosTipoStatus::stBOF); ++i)
            if (s.Contem(static_cast<TZORePosTipoStatus>(i)))
                nomes += NomeStatus(static_cast<TZORePosTipoStatus>(i)) + QStringLiteral(", ");
        GravarLog(nomes);
    }
    return s;
}

QString TZORePosPrinter::LerInfoImpressora() {
    GravarLog(QStringLiteral("LerInfoImpressora"));
    if (!PodeLerDaPorta())
        throw EPosPrinterException(QStringLiteral("Leitura de Informações não disponível na porta: ") +
                                   NomeDeviceType(FDevice->DeviceType()));
    QString r;
    ComPortaAberta([&] { r = FPosPrinterClass->LerInfo(); });
    if (!r.isEmpty()) GravarLog(QStringLiteral("   ") + r);
    return r;
}

void TZORePosPrinter::LerCapacidades() {
    if (!PodeLerDaPorta()) {
        // -1 means the printer cannot be asked. Code that needs proof tests for 1 and does without
        // the feature, as AguardarCheque does; code that refuses tests for 0, so ImprimirCheque
        // still goes ahead.
        FTemGuilhotina = FTemCheque = FTemAutenticacao = FTemMICR = -1;
        return;
    }
    // The returned text is not used; the values are picked from the command set's Info lines
    // afterwards.
    LerInfoImpressora();
    auto valor = [&](const QString& nome) {
        // Lines have the form name=value, and the name must match exactly. A line that is missing
        // or has no number gives 0, which reads as feature absent.
        for (const QString& linha : FPosPrinterClass->Info())
            if (linha.section(QLatin1Char('='), 0, 0) == nome) return linha.section(QLatin1Char('='), 1).toInt();
        return 0;
    };
    FTemGuilhotina = valor(QStringLiteral("Guilhotina"));
    FTemCheque = valor(QStringLiteral("Cheque"));
    FTemAutenticacao = valor(QStringLiteral("Autenticacao"));
    // Nothing is trimmed in the comparison, so the leading space belongs to the key.
    FTemMICR = valor(QStringLiteral(" MICR"));
}

int TZORePosPrinter::TemGuilhotina() {
    // The first of the four questions after an activation fills all four fields, so the others are
    // answered without another exchange.
    if (FTemGuilhotina == -2) LerCapacidades();
    return FTemGuilhotina;
}
int TZORePosPrinter::TemCheque() {
    if (FTemCheque == -2) LerCapacidades();
    return FTemCheque;
}
int TZORePosPrinter::TemAutenticacao() {
    if (FTemAutenticacao == -2) LerCapacidades();
    return FTemAutenticacao;
}
int TZORePosPrinter::TemMICR() {
    if (FTemMICR == -2) LerCapacidades();
    return FTemMICR;
}

// ---------------------------------------------------------------- vendor-library hooks

void TZORePosPrinter::RemoverHook() {
    if (!FHook) return;
    FDevice->LimparHook();
    FHook.reset();
}

void TZORePosPrinter::ConfigurarHook() {
    const QString porta = FDevice->Porta().toUpper();
    const qsizetype dois = porta.indexOf(QLatin1Char(':'));
    // The brand is what follows the first colon, in upper case because the whole port name was
    // raised; a Brand() with lower-case letters would not match.
    QString marca = dois < 0 ? QString() : porta.mid(dois + 1).trimmed();
    const QList<TZOReHookClasse>& classes = HooksRegistrados();
    if (marca.isEmpty()) {
        // Without a brand in the port name, the first registered library that can start is taken,
        // so the order of registration decides.
        for (const TZOReHookClasse& c : classes) {
            if (c.CanInitilize()) {
                marca = c.Brand();
                break;
            }
        }
        if (marca.isEmpty()) throw EZORePosPrinterHook(QStringLiteral("Nenhuma biblioteca de modo USB encontrada"));
    }
    // A library object of the same brand is kept over repeated activations; another brand removes
    // the old one first.
    if (!FHook || FHook->Brand() != marca) {
        RemoverHook();
        for (const TZOReHookClasse& c : classes) {
            if (c.Brand() == marca) {
                FHook = c.Criar();
                break;
            }
        }
        if (!FHook) throw EZORePosPrinterHook(QStringLiteral("Marca ") + marca + QStringLiteral(", não tem suporte em modo USB"));
    }
    const int modelo = FHook->PosPrinterModel();
    // The library may name the model, which then replaces the configured one; numbers out of range
    // and the external model are passed over.
    if (modelo >= 0 && modelo < kZORePosPrinterModelos && modelo != int(TZORePosPrinterModelo::ppExterno))
        SetModelo(static_cast<TZORePosPrinterModelo>(modelo));
    FHook->Init();
    // The handlers below hold this raw pointer, so FHook may be freed only after LimparHook, the
    // order kept in RemoverHook and the destructor.
    TZORePosPrinterHook* hook = FHook.get();
    FDevice->OnHookAbrir = [hook](const QString& p) { hook->Open(p); };
    FDevice->OnHookFechar = [hook] { hook->Close(); };
    FDevice->OnHookEscrever = [hook](const QByteArray& d, bool inteiro) {
        if (inteiro)
            hook->WriteData(d);
        else
            hook->WriteDataPart(d);
    };
    FDevice->OnHookLer = [hook](int n, int t) { return hook->ReadData(n, t); };
}

// ---------------------------------------------------------------- images and logos

namespace {

bool EhBase64(const QByteArray& c) {
    // Base64 comes in whole groups of four, so line breaks or a missing "=" make the test fail. A
    // name like "logo.bmp" has the right length but fails on its dot, and ComandoBmp then treats
    // it as a file.
    if (c.isEmpty() || c.size() % 4 != 0) return false;
    qsizetype iguais = 0;
    for (qsizetype i = 0; i < c.size(); ++i) {
        const char ch = c[i];
        if (ch == '=') {
            ++iguais;
            continue;
        }
        if (iguais > 0) return false;  // "=" only at the end
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '+' || ch == '/'))
            return false;
    }
    // A last group can be filled with two "=" at most.
    return iguais <= 2;
}

bool DentroDaPasta(const QString& caminho, const QString& pasta) {
    // The slash after the folder matters: without it "Imagens2/a.bmp" would count as inside
    // "Imagens". Only text is compared, so the path must have its ".." resolved already. An empty
    // folder, which a missing one gives as canonical path, contains nothing.
    return !pasta.isEmpty() && caminho.startsWith(QDir::cleanPath(pasta) + QLatin1Char('/'));
}

}  // namespace

QString TZORePosPrinter::CaminhoImagem(const QByteArray& nomeBytes) const {
    // The job text has already been converted to the printer's page, so the name is turned back
    // from that page; otherwise a file with accents would not be found.
    const QString original = ZORePaginaCodigo::ParaUnicode(nomeBytes, ZORePaginaCodigo::Numero(FPaginaDeCodigo)).trimmed();
    const QString pasta = Paths::InProgramFolder(QStringLiteral("Imagens"));
    // Each call throws. The return type exists so that the tests below can leave with "return
    // fora()".
    const auto fora = [&]() -> QString {
        throw EPosPrinterException(QStringLiteral("Arquivo: %1 fora da pasta Imagens").arg(original));
    };
    QString nome = original;
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A drive letter or a network share marks a Windows path, whose front part means nothing here.
    const bool windows = (nome.size() > 1 && nome[1] == QLatin1Char(':')) || nome.startsWith(QLatin1String("//"));
    if (windows) {
        // A job written for the old installation names its own "Imagens" folder.
        const qsizetype i = nome.lastIndexOf(QLatin1String("/Imagens/"), -1, Qt::CaseInsensitive);
        if (i < 0) return fora();
        // "/Imagens/" has 9 characters, so "C:/X/Imagens/logos/a.bmp" becomes "logos/a.bmp", taken
        // from the present folder.
        nome = nome.mid(i + 9);
    }
    // ".." is resolved before the folder test: "../a.bmp" turns into a path beside "Imagens" and
    // is refused by the next line.
    const QString caminho = QDir::cleanPath(QDir::isAbsolutePath(nome) ? nome : pasta + QLatin1Char('/') + nome);
    if (!DentroDaPasta(caminho, pasta)) return fora();
    if (!QFileInfo(caminho).isFile()) throw EPosPrinterException(QStringLiteral("Arquivo: %1 não encontrado").arg(original));
    // A link inside the folder must not lead out of it.
    if (!DentroDaPasta(QFileInfo(caminho).canonicalFilePath(), QFileInfo(pasta).canonicalFilePath())) return fora();
    return caminho;
}

QByteArray TZORePosPrinter::ComandoBmp(const QByteArray& conteudo) {
    const QByteArray c = conteudo.trimmed();
    if (c.isEmpty()) return {};
    TZORePosPrinterClass& pp = *FPosPrinterClass;
    // Three forms are tried in this order: a drawing, recognised by ten leading "0" or "1", then
    // Base64, then a file name. The drawing comes first because its digits may also pass as
    // Base64.
    bool binario = c.size() >= 10;
    for (int i = 0; binario && i < 10; ++i) binario = c[i] == '0' || c[i] == '1';
    if (binario) {
        QStringList linhas;
        // Each line is trimmed, so indentation or a CR left over does not become part of the
        // picture.
        for (const QByteArray& l : c.split('\n')) linhas << QString::fromLatin1(l.trimmed());
        int largura = 0, altura = 0;
        QByteArray raster;
        TextoBinarioParaRaster(linhas, largura, altura, raster);
        if (raster.isEmpty() || largura < 1 || altura < 1) return {};
        return pp.ComandoImprimirImagemRasterStr(raster, largura, altura);
    }
    if (EhBase64(c)) {
        const QByteArray::FromBase64Result b = QByteArray::fromBase64Encoding(c, QByteArray::AbortOnBase64DecodingErrors);
        return pp.ComandoImprimirImagemStream(b ? *b : QByteArray());
    }
    return pp.ComandoImprimirImagemArquivo(CaminhoImagem(c));
}

bool TZORePosPrinter::ValidaLogoBmp(const QString& ArquivoImagem) {
    const QString nome = ArquivoImagem.trimmed();
    if (nome.isEmpty() || !QFileInfo(nome).isFile()) return false;
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // 64 bytes are enough, since the test looks at the first 30.
    return EhImagemBMP(f.read(64), true);
}

void TZORePosPrinter::ImprimirImagemStream(const QByteArray& AStream) {
    GravarLog(QStringLiteral("ImprimirImagemStream( %1 bytes )").arg(AStream.size()));
    ImprimirCmd(FPosPrinterClass->ComandoImprimirImagemStream(AStream));
}

void TZORePosPrinter::ImprimirImagemArquivo(const QString& ArquivoImagem) {
    // An unusable file is noted in the log and skipped without an exception, so the caller gets no
    // sign of it.
    if (!ValidaLogoBmp(ArquivoImagem)) {
        GravarLog(QStringLiteral("ImprimirImagemArquivo( %1 ) é inválido").arg(ArquivoImagem));
        return;
    }
    GravarLog(QStringLiteral("ImprimirImagemArquivo( %1 )").arg(ArquivoImagem));
    ImprimirCmd(FPosPrinterClass->ComandoImprimirImagemArquivo(ArquivoImagem));
}

void TZORePosPrinter::ImprimirImagemRasterStr(const QByteArray& ARasterStr, int AWidth, int AHeight) {
    GravarLog(QStringLiteral("ImprimirImagemRasterStr( %1 bytes, %2, %3 )").arg(ARasterStr.size()).arg(AWidth).arg(AHeight));
    ImprimirCmd(FPosPrinterClass->ComandoImprimirImagemRasterStr(ARasterStr, AWidth, AHeight));
}

void TZORePosPrinter::ImprimirLogo(int AKC1, int AKC2, int AFatorX, int AFatorY) {
    GravarLog(QStringLiteral("ImprimirLogo( %1, %2, %3, %4 )").arg(AKC1).arg(AKC2).arg(AFatorX).arg(AFatorY));
    // A negative argument keeps the stored value. The others stay in FConfigLogo and apply to
    // later logos too, those of "</logo>" included.
    if (AKC1 >= 0) FConfigLogo.KeyCode1 = quint8(AKC1);
    if (AKC2 >= 0) FConfigLogo.KeyCode2 = quint8(AKC2);
    if (AFatorX >= 0) FConfigLogo.FatorX = quint8(AFatorX);
    if (AFatorY >= 0) FConfigLogo.FatorY = quint8(AFatorY);
    ImprimirCmd(FPosPrinterClass->ComandoLogo());
}

void TZORePosPrinter::GravarLogoStream(const QByteArray& AStream, int AKC1, int AKC2) {
    GravarLog(QStringLiteral("GravarLogoStream( %1 bytes, %2, %3 )").arg(AStream.size()).arg(AKC1).arg(AKC2));
    // The codes are stored before the command is built, and they remain the current logo for later
    // prints.
    if (AKC1 >= 0) FConfigLogo.KeyCode1 = quint8(AKC1);
    if (AKC2 >= 0) FConfigLogo.KeyCode2 = quint8(AKC2);
    ImprimirCmd(FPosPrinterClass->ComandoGravarLogoStream(AStream));
}

void TZORePosPrinter::GravarLogoArquivo(const QString& ArquivoImagem, int AKC1, int AKC2) {
    GravarLog(QStringLiteral("GravarLogoArquivo( %1, %2, %3 )").arg(ArquivoImagem, QString::number(AKC1), QString::number(AKC2)));
    if (AKC1 >= 0) FConfigLogo.KeyCode1 = quint8(AKC1);
    if (AKC2 >= 0) FConfigLogo.KeyCode2 = quint8(AKC2);
    ImprimirCmd(FPosPrinterClass->ComandoGravarLogoArquivo(ArquivoImagem));
}

void TZORePosPrinter::ApagarLogo(int AKC1, int AKC2) {
    GravarLog(QStringLiteral("ApagarLogo( %1, %2 )").arg(AKC1).arg(AKC2));
    if (AKC1 >= 0) FConfigLogo.KeyCode1 = quint8(AKC1);
    if (AKC2 >= 0) FConfigLogo.KeyCode2 = quint8(AKC2);
    ImprimirCmd(FPosPrinterClass->ComandoApagarLogo());
}

// ---------------------------------------------------------------- cheques

namespace {

// 1234.5 -> "1.234,50", whatever the locale.
QString ValorCheque(double valor) {
    // Counting in whole cents avoids rounding twice, and the sign is put back at the end: 1234.5
    // becomes 123450, then "1234" and "50".
    const qint64 centavos = std::abs(MoneyCents(valor));
    QString inteiro = QString::number(centavos / 100);
    // Dots go in from the right, so earlier places do not shift: "1234567" gets one at 4 and then
    // one at 1, giving "1.234.567".
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, QLatin1Char('.'));
    return (valor < 0 ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',') +
           QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                              "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

}  // namespace

QByteArray TZORePosPrinter::ComandoPaginaCheque() {
    // The cheque's page replaces whatever the page-mode tags had set and stays in
    // FConfigModoPagina afterwards.
    FConfigModoPagina.Direcao = TZORePosDirecao::dirBaixoParaTopo;
    FConfigModoPagina.Esquerda = 0;
    FConfigModoPagina.Topo = 0;
    FConfigModoPagina.Largura = 540;
    FConfigModoPagina.Altura = 858;
    FConfigModoPagina.EspacoEntreLinhas = 0;
    return FPosPrinterClass->Cmd().FLigaModoPagina + FPosPrinterClass->ComandoConfiguraModoPagina();
}

QByteArray TZORePosPrinter::ComandoTextoCheque(QPoint mm, const QByteArray& texto) {
    // The cheque size is part of the layouts, so they must be loaded even for free text that needs
    // no bank.
    if (!FPosCheques.Loaded()) FPosCheques.Load();
    const QPoint d = FPosCheques.Dimensao();
    // Distances are measured back from the cheque's edge and do not go below 1. With a size of
    // 154,93 the position 43,63 gives 111 * 5.65, cut to 627, and 30 * 6.2 = 186; an X of 165 lies
    // past the edge and gives 1 * 5.65, cut to 5.
    const int x = int(std::trunc(qMax(d.x() - mm.x(), 1) * 5.65));
    const int y = int(std::trunc(qMax(d.y() - mm.y(), 1) * 6.2));
    // The position comes first, then the text, converted before decoding as in ImprimirTexto. Tags
    // in the text are carried out, which is why ImprimirCheque cleans names before they get here.
    return FPosPrinterClass->ComandoPosicionaModoPagina(QPoint(x, y)) +
           FTagProcessor.DecodificarTagsFormatacao(ZORePaginaCodigo::Converter(texto, FPaginaDeCodigo)) +
           FPosPrinterClass->Cmd().FPuloDeLinha;
}

QByteArray TZORePosPrinter::FimPaginaCheque() const {
    const TZORePosComandos& c = FPosPrinterClass->Cmd();
    // The page has to be printed before page mode ends; the page feed comes last.
    return c.FImprimePagina + c.FDesligaModoPagina + c.FPuloDePagina;
}

bool TZORePosPrinter::AguardarCheque(TZORePosOperacaoCheque operacao) {
    using S = TZORePosTipoStatus;
    if (!PodeLerDaPorta() || TemCheque() != 1) return false;
    TZORePosPrinterStatus s = LerStatusImpressora(1);
    // The load command must have gone out before: a printer that is not waiting for a slip gives
    // false at once.
    if (!s.Contem(S::stAguardandoSlip)) return false;
    FCancelarEsperaCheque = false;
    struct Limpar {
        bool& f;
        // EjetarCheque raises this flag, also when it is called from the handler to stop a wait.
        // It is lowered on each way out, so the next wait starts fresh.
        ~Limpar() { f = false; }
    } limpar{FCancelarEsperaCheque};
    const auto avisar = [&](TZORePosOperacaoCheque op) {
        // The handler gets the flag itself and can end the wait by setting it.
        if (OnAguardarCheque) OnAguardarCheque(s, op, FCancelarEsperaCheque);
    };
    while (!FCancelarEsperaCheque && !s.Contem(S::stTOF)) {
        avisar(operacao);
        // The printer is asked every 500 ms, with ten naps of 50 ms in between. The handler runs
        // after each nap, so a cancellation is noticed quickly.
        for (int espera = 0; espera < 500 && !FCancelarEsperaCheque; espera += 50) {
            Clock::Sleep(50);
            if (!FCancelarEsperaCheque) avisar(TZORePosOperacaoCheque::agcSleep);
        }
        s = LerStatusImpressora(1);
        // A printer that gave up waiting (its own time limit) or stopped answering ends the wait.
        if (!s.Contem(S::stTOF) && (!s.Contem(S::stAguardandoSlip) || s.Contem(S::stErroLeitura)))
            FCancelarEsperaCheque = true;
    }
    if (FCancelarEsperaCheque) {
        avisar(TZORePosOperacaoCheque::agcCancelado);
        // A cancelled wait also ejects, so the printer does not go on waiting for the slip.
        EjetarCheque();
        return false;
    }
    avisar(TZORePosOperacaoCheque::agcConcluido);
    return true;
}

void TZORePosPrinter::ImprimirCheque(int CodBanco, double AValor, const QDate& ADataEmissao, const QString& AFavorecido,
                                     const QString& ACidade, const QString& AComplemento, bool ALerCMC7,
                                     int SegundosEspera) {
    // One pass of arg(): a "%1" typed in a payee's name stays as it is.
    GravarLog(QStringLiteral("ImprimirCheque( %1, %2, %3, %4, %5, %6, %7, %8 )")
                  .arg(QString::number(CodBanco), QString::number(AValor, 'f', 2),
                       ADataEmissao.toString(QStringLiteral("dd/MM/yyyy")), AFavorecido, ACidade, AComplemento,
                       ALerCMC7 ? QStringLiteral("LerCMC7") : QStringLiteral("NaoLerCMC7"), QString::number(SegundosEspera)));
    // Only a definite 0 refuses; -1, a port that cannot be read, lets the cheque go out.
    if (TemCheque() == 0) throw EPosPrinterException(QStringLiteral("Sem Impressora de Cheques"));
    // Reading the cheque needs a request, a readable port and a reader the printer has confirmed.
    const bool lerMICR = ALerCMC7 && PodeLerDaPorta() && TemMICR() == 1;
    // Waiting lines are discarded, since ImprimirCmd would print them ahead of the cheque.
    FBuffer.m_linhas.clear();
    // The waiting time is held to 0..255 because it travels as one byte: 300 becomes 255 instead
    // of wrapping to 44.
    ImprimirCmd(FPosPrinterClass->ComandoCarregaCheque(lerMICR, quint8(qBound(0, SegundosEspera, 255))));
    if (lerMICR) {
        if (!AguardarCheque(TZORePosOperacaoCheque::agcImpressao)) return;
        try {
            // The bank printed on the cheque wins over the argument. An unreadable line, or one
            // without a bank, keeps the bank given, and the print goes on.
            const int banco = platform::CMC7::Banco(QString::fromLatin1(LeituraCheque()));
            if (banco > 0 && banco != CodBanco) {
                GravarLog(QStringLiteral("   Usando CodBanco %1, lido do CMC7").arg(banco));
                CodBanco = banco;
            }
        } catch (const Exception&) {
        }
    }
    const TZORePosCheque* layout = FPosCheques.FindPosCheque(CodBanco, true);
    if (!layout) throw EPosPrinterException(QStringLiteral("Erro ao ler coordenadas do Banco: %1").arg(CodBanco));
    if (layout->FCodBanco != CodBanco)
        GravarLog(QStringLiteral("   Banco %1 nao encontrado, usando Banco: %2").arg(CodBanco).arg(layout->FCodBanco));
    // Copied because the pointer leads into the list, which a later Load would empty.
    const TZORePosCheque l = *layout;
    // The payee, city and complement are data: they print as text, never as tags.
    const auto dado = [](const QString& t) { return ZORePaginaCodigo::DoSistema(EscPosTexto::Seguro(t)); };
    QByteArray cmd = ComandoPaginaCheque();
    // The amount is closed in by "#" on both sides, in figures here and in words in the next
    // field.
    cmd += ComandoTextoCheque(l.FValor, ZORePaginaCodigo::DoSistema(QLatin1Char('#') + ValorCheque(AValor) + QLatin1Char('#')));
    cmd += ComandoTextoCheque(l.FExtenso,
                              ZORePaginaCodigo::DoSistema(QLatin1Char('#') + platform::ValorPorExtenso(AValor) + QLatin1Char('#')));
    cmd += ComandoTextoCheque(l.FFavorecido, dado(AFavorecido));
    cmd += ComandoTextoCheque(l.FCidade, dado(ACidade));
    cmd += ComandoTextoCheque(l.FDia, ADataEmissao.toString(QStringLiteral("dd")).toLatin1());
    const int mes = ADataEmissao.month();
    // An invalid date has month 0, so the index is bounded before it reaches the table.
    cmd += ComandoTextoCheque(l.FMes, ZORePaginaCodigo::DoSistema(QString::fromUtf8(kMeses[qBound(1, mes, 12) - 1])));
    cmd += ComandoTextoCheque(l.FAno, QByteArray::number(ADataEmissao.year()).rightJustified(4, '0'));
    cmd += ComandoTextoCheque(l.FComplemento, dado(AComplemento));
    cmd += FimPaginaCheque();
    // The whole page goes out in one send, so port control does not close the port in the middle
    // of page mode.
    ImprimirCmd(cmd);
}

void TZORePosPrinter::ImprimirTextoCheque(int X, int Y, const QByteArray& AString, bool AguardaCheque, int SegundosEspera) {
    GravarLog("ImprimirTextoCheque( " + QByteArray::number(X) + ", " + QByteArray::number(Y) + ", " + AString + " )");
    if (TemCheque() == 0) throw EPosPrinterException(QStringLiteral("Sem Impressora de Cheques"));
    FBuffer.m_linhas.clear();
    ImprimirCmd(FPosPrinterClass->ComandoCarregaCheque(false, quint8(qBound(0, SegundosEspera, 255))));
    // The wait takes place only when asked for and when the port can answer; if it ends without a
    // slip, nothing is printed.
    if (AguardaCheque && PodeLerDaPorta() && !AguardarCheque(TZORePosOperacaoCheque::agcImpressao)) return;
    ImprimirCmd(ComandoPaginaCheque() + ComandoTextoCheque(QPoint(X, Y), AString) + FimPaginaCheque());
}

void TZORePosPrinter::EjetarCheque() {
    GravarLog(QStringLiteral("EjetarCheque"));
    ImprimirCmd(FPosPrinterClass->ComandoEjetarCheque());
    FCancelarEsperaCheque = true;
}

void TZORePosPrinter::LerCMC7(bool AguardaCheque, int) {
    GravarLog(QStringLiteral("LerCMC7"));
    if (!PodeLerDaPorta())
        throw EPosPrinterException(QStringLiteral("Leitura de Informações não disponível na porta: ") +
                                   NomeDeviceType(FDevice->DeviceType()));
    if (TemMICR() == 0) throw EPosPrinterException(QStringLiteral("Sem leitor MICR"));
    ImprimirCmd(FPosPrinterClass->ComandoLerCMC7(0));
    // The line read is not returned here: the caller fetches it afterwards with LeituraCheque.
    if (AguardaCheque) AguardarCheque(TZORePosOperacaoCheque::agcLerCMC7);
}

QByteArray TZORePosPrinter::LeituraCheque() {
    GravarLog(QStringLiteral("GetLeituraCheque"));
    return FPosPrinterClass->LeituraCheque();
}

}  // namespace zunfo

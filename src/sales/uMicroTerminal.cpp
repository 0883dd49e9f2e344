/*
 * Runs the order dialogue of keypad terminals, each known by its IP. A terminal's place in the
 * dialogue is STATUS in its cdsTerminal row, and its half-typed order is a row of cdsComanda.
 * Received bytes go first to doTrataDigitacao, which adds keys to the current field, then to
 * doTrataTeclaEnter, which validates it, saves the item through TdmPedidos and moves on.
 * AlterarEstadoTerminal shows a prompt and stores its state together. AjustaMicroTerminal starts
 * the server from the settings, and CarregarTerminais must have created a terminal's row before
 * its keys are taken.
 */
#include "sales/uMicroTerminal.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uEstoqueVenda.h"
#include "core/uWin1252.h"
#include "sales/uZOReMTer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>

namespace zunfo::vendas {

using Helper::Log::THelperLog;

namespace {

const QString kSecao = QStringLiteral("TERMINAL");

bool leB(const char* chave, bool padrao) { return TConfigIni::LeBoolean(kSecao, QString::fromLatin1(chave), padrao); }
int leI(const char* chave, int padrao) { return TConfigIni::LeInteger(kSecao, QString::fromLatin1(chave), padrao); }
QString leS(const char* chave, const QString& padrao = {}) {
    return TConfigIni::LeString(kSecao, QString::fromLatin1(chave), padrao);
}

// Any value but 0 means orders go by table (channel "M"); 0 means by tab (channel "C").
bool modoMesa() { return leI("CONTROLA_VENDA", 0) != 0; }

// Pads labels to twelve characters so that the values line up in the log; a longer label is not
// cut.
QString rotulo(const char* r) { return QString::fromUtf8(r).leftJustified(12); }
QString agora() { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }
QString dataHora() { return rotulo("Data/Hora:") + agora(); }
// Three decimals with a comma, 1.5 as "1,500": the form that the QTDE field and the terminal's
// display use.
QString numeroVirgula(double v) { return QString::number(v, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); }

// StrToInt: a text that is no integer raises the conversion's own message.
int strToInt(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    // Surrounding blanks are refused as well, so " 12" raises. mostraErro recognises this wording,
    // so the two texts must change together.
    if (!ok || s.trimmed() != s) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(s));
    return v;
}

// The same rule as strToInt, answered without raising: "12" passes, while "" and " 12" don't.
bool isInteiro(const QString& s) {
    bool ok = false;
    s.toInt(&ok);
    return ok && !s.isEmpty() && s.trimmed() == s;
}

// Both datasets belong to the shared data module and have one cursor each, so a Locate for one
// terminal moves it for all code that follows.
TClientDataSet& terminais() { return dm().cdsTerminal; }
TClientDataSet& comandas() { return dm().cdsComanda; }

}  // namespace

// Only wires the events; listening starts with AjustaMicroTerminal. The callbacks hold this
// object's pointer, which is why the destructor stops the server first.
TMicroTerminal::TMicroTerminal(QObject* parent) : QObject(parent), m_servidor(new TServidorMicroTerminal(this)) {
    m_servidor->OnConecta = [this](const QString& ip) { ZOReMTer1Conecta(ip); };
    m_servidor->OnDesconecta = [this](const QString& ip, int e, const QString& d) { ZOReMTer1Desconecta(ip, e, d); };
    m_servidor->OnRecebeDados = [this](const QString& ip, QByteArray& r, TModoEco& eco) { ZOReMTer1RecebeDados(ip, r, eco); };
    m_servidor->OnRecebePeso = [this](const QString& ip, double p) { ZOReMTer1RecebePeso(ip, p); };
    m_servidor->OnRecebeOnLine = [this](const QString& ip, bool c, const QByteArray& r) { ZOReMTerRecebeOnLine(ip, c, r); };
    m_servidor->OnRecusa = [this](const QString& ip) {
        log({rotulo("Operação:") + QStringLiteral("Conexão recusada - IP: ") + ip, dataHora(),
             rotulo("Motivo:") + QStringLiteral("Endereço fora dos terminais permitidos")});
    };
}

TMicroTerminal::~TMicroTerminal() {
    m_servidor->Desativa();
    if (m_instalado) {
        // Each registration is cleared only while it still points here, so another instance that
        // has taken over stays registered.
        if (ServidorMicroTerminal() == this) SetServidorMicroTerminal(nullptr);
        if (IsDmCriado() && dm().ZOReMTer.Display == this) {
            dm().ZOReMTer.Display = nullptr;
            dm().ZOReMTer.Ativo = false;
        }
    }
}

void TMicroTerminal::Instala() {
    SetServidorMicroTerminal(this);
    // The data module may not exist yet; the display is then simply not linked.
    if (IsDmCriado()) dm().ZOReMTer.Display = this;
    m_instalado = true;
}

QString TMicroTerminal::ArquivoLog() {
    // One file per hour: 9 March 2025 at 14:20 gives "log_0903202514.txt".
    return QStringLiteral("log_") + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhh")) + QStringLiteral(".txt");
}

// Makes control bytes visible for the screen: the key 1 followed by Enter reads "1[CR]".
QString TMicroTerminal::TextoLegivel(const QByteArray& aTexto) {
    static const char* const nomes[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
                                          "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                          "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    QString r;
    for (char c : aTexto) {
        // char may be signed; without the cast an accented letter would be negative, pass the test
        // below 32 and index outside the table.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32) r += QLatin1Char('[') + QLatin1String(nomes[u]) + QLatin1Char(']');
        else if (u == 127) r += QStringLiteral("[DEL]");
        else r += Win1252::Decode(QByteArray(1, c));
    }
    return r;
}

void TMicroTerminal::log(const QStringList& linhas) {
    THelperLog::doGravaLog(ArquivoLog(), QStringLiteral("microterminal"), linhas.join(QStringLiteral("\r\n")), false);
}

// ---- the server ----

bool TMicroTerminal::AjustaMicroTerminal() {
    // Standard exceptions turn into false, so callers such as the disconnect event need no handler
    // of their own.
    try {
        TConfigServidorMicroTerminal c;
        c.Protocolo = leI("PROTOCOLO", 0);
        // Empty: the loopback and the station's private addresses, or every address when
        // TERMINAIS_PERMITIDOS lists who may connect (see uZOReMTer.h).
        c.Endereco = leS("ENDERECO_ESCUTA");
        c.Porta = leI("PORTA", 0);
        c.TimeOut = leI("TIMEOUT", 0);
        c.Terminador = Win1252::Encode(leS("TERMINADOR"));
        const int eco = leI("ECHO_MODE", 0);
        // 1 switches the echo off, 2 masks it, and any other value, including a missing setting,
        // gives the normal echo.
        c.Eco = eco == 1 ? TModoEco::mdeNone : eco == 2 ? TModoEco::mdePassword : TModoEco::mdeNormal;
        c.IntervaloVerificaConexao = leI("INTERVALO_VERIFICA_CONEXAO", 0);
        // Commas, semicolons and blanks separate entries in any mix, and empty ones are dropped:
        // "a; b,,c" gives three.
        c.Permitidos = leS("TERMINAIS_PERMITIDOS").split(QRegularExpression(QStringLiteral("[,; ]+")), Qt::SkipEmptyParts);
        if (IsDmCriado()) {
            Tdm& m = dm();
            c.FimBalanca = m.ZOReMTer.CaractereTerminadorBalanca;
            if (leB("ATIVA_BALANCA_TERMINAL", false)) m.ZOReBALTerminal.Modelo = leI("MODELO_BALANCA", 0);
            m.ZOReMTer.IP = c.Endereco;
            m.ZOReMTer.Porta = c.Porta;
            m.ZOReMTer.TimeOut = c.TimeOut;
            m.ZOReMTer.KeepAlive = c.IntervaloVerificaConexao;
            // Marked inactive until Ativa has answered, so the flag never reports the new settings
            // as running too early.
            m.ZOReMTer.Ativo = false;
        }
        const bool ok = m_servidor->Ativa(c);
        if (IsDmCriado()) dm().ZOReMTer.Ativo = ok;
        if (!ok)
            log({rotulo("Operação:") + QStringLiteral("Falha ao iniciar o servidor - Porta: ") + QString::number(c.Porta),
                 dataHora(), rotulo("Motivo:") + m_servidor->UltimoErro()});
        return ok;
    } catch (const std::exception&) {
        return false;
    }
}

void TMicroTerminal::CarregarTerminais() {
    // The lock is held while the connections are copied into rows, and must be released on both
    // ways out.
    m_servidor->Trava();
    try {
        TClientDataSet& t = terminais();
        for (const TConexaoMicroTerminal& c : m_servidor->Conexoes()) {
            // A terminal that already has a row keeps its state; only new active connections are
            // added.
            if (!c.Ativa || t.Locate(QStringLiteral("IP"), c.IP)) continue;
            t.Append();
            t.FieldByName(QStringLiteral("IP")).SetValue(c.IP);
            t.FieldByName(QStringLiteral("STATUS")).SetValue(1);
            t.Post();
        }
    } catch (...) {
        m_servidor->Libera();
        throw;
    }
    m_servidor->Libera();
    // Pending events run here, after the release, so a handler that needs the lock doesn't find it
    // held by this method.
    QCoreApplication::processEvents();
}

// ---- the dialogue ----

TEstadoTerminal TMicroTerminal::primeiroEstado() const {
    return leB("SOLICITAR_USUARIO", false) ? TEstadoTerminal::etSolicitarUsuario : TEstadoTerminal::etSolicitarMesaComanda;
}

// A missing row or a number outside the range reads as etNone, which the key handlers ignore.
// etPerguntarImpressao is the upper limit, so a state placed after it in the enum would also read
// as etNone.
TEstadoTerminal TMicroTerminal::estado(const QString& ip) {
    TClientDataSet& t = terminais();
    if (!t.Locate(QStringLiteral("IP"), ip)) return TEstadoTerminal::etNone;
    const int s = t.FieldByName(QStringLiteral("STATUS")).AsInteger();
    if (s < 0 || s > static_cast<int>(TEstadoTerminal::etPerguntarImpressao)) return TEstadoTerminal::etNone;
    return static_cast<TEstadoTerminal>(s);
}

// More than a test: it leaves the cursor on the terminal's order, where campo and grava then work.
bool TMicroTerminal::temPedido(const QString& ip) { return comandas().Locate(QStringLiteral("IP"), ip); }

// The current order row's field (temPedido placed the cursor).
QString TMicroTerminal::campo(const char* nome) { return comandas().FieldByName(QString::fromLatin1(nome)).AsString(); }

// Writes to whichever row is current. Without a preceding temPedido for the same IP it could
// change another terminal's order.
void TMicroTerminal::grava(const char* nome, const QString& valor) {
    TClientDataSet& c = comandas();
    c.Edit();
    c.FieldByName(QString::fromLatin1(nome)).SetValue(valor);
    c.Post();
}

void TMicroTerminal::excluiPedido(const QString& ip) {
    // Repeats until no row is left, so duplicates for one IP go too.
    TClientDataSet& c = comandas();
    while (c.Locate(QStringLiteral("IP"), ip)) c.Delete();
}

// The typed order is dropped before the first prompt appears, so the next digit starts a new row.
void TMicroTerminal::reinicia(const QString& ip) {
    excluiPedido(ip);
    AlterarEstadoTerminal(ip, primeiroEstado());
    m_servidor->PulaLinha(ip, 1);
}

// A line is done: the next product of the same order, or a new order.
void TMicroTerminal::fimDaLinha(const QString& ip) {
    if (!leB("LOOP_PEDIDO", true)) {
        reinicia(ip);
        return;
    }
    // COMANDA, USUARIO and MESA stay, so the next product goes to the same order without asking
    // again.
    grava("PRODUTO", QString());
    grava("IMPRIMIR", QString());
    // Typed digits are appended to this zero, which does no harm: "0" and "2" give "02", read as
    // 2, and a comma then 5 gives "0,5".
    grava("QTDE", QStringLiteral("0"));
    AlterarEstadoTerminal(ip, TEstadoTerminal::etSolicitarProduto);
}

void TMicroTerminal::duasLinhas(const QString& ip, const QString& l1, const QString& l2) {
    LimpaDisplay(ip);
    EnviaTexto(ip, l1);
    PulaLinha(ip);
    PosicionaCursor(ip, 2, 0);
    EnviaTexto(ip, l2);
}

// A conversion error is answered on the terminal, where the user can correct it. Everything else
// opens a dialog at the station and leaves the terminal's display alone.
void TMicroTerminal::mostraErro(const QString& ip, const QString& erro) {
    // A number that does not convert: the program's own text, or a library's.
    const QString maiusculo = erro.toUpper();
    if (maiusculo.contains(QStringLiteral("NÃO É UM VALOR")) || maiusculo.contains(QLatin1String("IS NOT A VALID")))
        duasLinhas(ip, QStringLiteral("ERRO, DIGITE NOVAMENTE O ÚLTIMO ITEM"), QStringLiteral("PRESSIONE ESC PARA INICIAR NOVAMENTE"));
    else
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO NO MICROTERMINAL"), erro);
}

bool TMicroTerminal::AlterarEstadoTerminal(const QString& aIP, TEstadoTerminal aEstado, const QString& aTextoAlternativo) {
    // Without a connection only a probe is sent. The answer is true although STATUS hasn't
    // changed.
    if (!m_servidor->IsConectado(aIP)) {
        m_servidor->SondaOnLine(aIP);
        return true;
    }
    bool ok = m_servidor->Limpa(aIP);
    QString texto;
    // Two states ignore the caller's text and keep their own prompt: the table note and the
    // quantity.
    bool alternativo = true;
    switch (aEstado) {
    // Only the display is cleared; the stored state stays as it was.
    case TEstadoTerminal::etNone: return ok;
    case TEstadoTerminal::etSolicitarUsuario: texto = QStringLiteral("USUARIO"); break;
    case TEstadoTerminal::etSolicitarMesaComanda: {
        const int controle = leI("CONTROLA_VENDA", 0);
        // With a value other than 0 and 1 the prompt is empty unless the caller supplies a text.
        texto = controle == 0 ? leS("TEXTO_COMANDA") : controle == 1 ? leS("TEXTO_MESA") : QString();
        break;
    }
    case TEstadoTerminal::etSolicitarMesaObservacao:
        texto = leS("TEXTO_MESA");
        alternativo = false;
        break;
    case TEstadoTerminal::etSolicitarProduto: texto = leS("TEXTO_PRODUTO"); break;
    case TEstadoTerminal::etSolicitarQtde:
        texto = leS("TEXTO_QUANTIDADE");
        alternativo = false;
        break;
    case TEstadoTerminal::etPerguntarImpressao: texto = QStringLiteral("IMPR. 0 = N | 1 = S"); break;
    }
    // An error such as "MESA INVALIDA" takes the place of the prompt while the state stays the
    // same, so the user just types again.
    if (alternativo && !aTextoAlternativo.isEmpty()) texto = aTextoAlternativo;
    // The call stands before "&& ok" so that each command is sent even after one has failed; the
    // result still reports the failure.
    ok = m_servidor->Texto(aIP, Win1252::Encode(texto)) && ok;
    ok = m_servidor->PulaLinha(aIP, 1) && ok;
    ok = m_servidor->Cursor(aIP, 2, 0) && ok;
    TClientDataSet& t = terminais();
    // STATUS is stored even if a send failed. Without a row for the IP, the prompt is shown but no
    // state is kept.
    if (t.Locate(QStringLiteral("IP"), aIP)) {
        t.Edit();
        t.FieldByName(QStringLiteral("STATUS")).SetValue(static_cast<int>(aEstado));
        t.Post();
    }
    // The scale is asked only for products sold by weight. The weight arrives later through
    // ZOReMTer1RecebePeso, and temPedido places the cursor that campo needs.
    if (aEstado == TEstadoTerminal::etSolicitarQtde && leB("ATIVA_BALANCA_TERMINAL", false) && temPedido(aIP)) {
        const QString produto = campo("PRODUTO");
        if (!produto.isEmpty() && Tdm::IsProdutoPesavel(produto))
            m_servidor->SolicitaPeso(aIP, leI("PORTA_BALANCA", 0), leI("MODELO_BALANCA", 0));
    }
    return ok;
}

// Adds what was typed to the field of the current state. Only the first character is classified,
// but the whole text received is appended.
void TMicroTerminal::doTrataDigitacao(const QString& aIP, QString& aString) {
    if (aString.isEmpty()) return;
    const QChar k = aString[0];
    const ushort u = k.unicode();
    const bool tratada = u == 8 || u == 13 || u == 27 || k == QLatin1Char(',') || k == QLatin1Char('.') || k.isDigit();
    // Enter is left to doTrataTeclaEnter, which runs next on the same text.
    if (!tratada || u == 13) return;
    try {
        if (u == 27) {
            log({rotulo("Operação:") + QStringLiteral("Tecla ESC - Reinicio de Fluxo"), dataHora()});
            // The order is gone after this, so doTrataTeclaEnter, which also accepts ESC, finds
            // none and shows the first prompt again.
            reinicia(aIP);
            return;
        }
        const bool apaga = u == 8;
        const TEstadoTerminal e = estado(aIP);
        const char* nome = nullptr;
        // Only the user and the table or tab states may open an order row, since either can come
        // first; later states need an existing one.
        bool cria = false;
        switch (e) {
        case TEstadoTerminal::etNone: return;
        case TEstadoTerminal::etSolicitarUsuario:
            // Commas and periods are dropped here, as a user is identified by an integer.
            if (!apaga && !isInteiro(aString)) return;
            nome = "USUARIO";
            cria = true;
            break;
        case TEstadoTerminal::etSolicitarMesaComanda:
            nome = "COMANDA";
            cria = true;
            break;
        case TEstadoTerminal::etSolicitarMesaObservacao: nome = "MESA"; break;
        case TEstadoTerminal::etSolicitarProduto: nome = "PRODUTO"; break;
        case TEstadoTerminal::etSolicitarQtde: nome = "QTDE"; break;
        case TEstadoTerminal::etPerguntarImpressao:
            // The answer replaces the previous one instead of being appended, so the last key
            // before Enter counts.
            if (temPedido(aIP)) grava("IMPRIMIR", aString);
            return;
        }
        if (!temPedido(aIP)) {
            if (!cria || apaga) return;
            // After Post the cursor rests on the new row, and campo and grava below rely on that.
            TClientDataSet& c = comandas();
            c.Append();
            c.FieldByName(QStringLiteral("IP")).SetValue(aIP);
            c.Post();
        }
        QString valor = campo(nome);
        if (apaga) {
            if (valor.isEmpty()) return;
            valor.chop(1);
        } else if (e == TEstadoTerminal::etSolicitarQtde) {
            QString s = aString;
            // A period counts as the decimal comma. A second separator is ignored: "1,5" followed
            // by "." stays "1,5".
            if (s.startsWith(QLatin1Char('.'))) s[0] = QLatin1Char(',');
            if (s.startsWith(QLatin1Char(',')) && valor.contains(QLatin1Char(','))) return;
            valor += s;
        } else {
            valor += aString;
        }
        grava(nome, valor);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        log({rotulo("Operação:") + QStringLiteral("Exception ao Ler Teclas"), dataHora(),
             rotulo("Número:") + (temPedido(aIP) ? campo("COMANDA") : QString()), rotulo("Motivo:") + e.message()});
        mostraErro(aIP, e.message());
    }
}

// Judges the finished field on Enter and chooses the next state. Invalid entries mostly repeat the
// same state with an error text, and the item is saved once the quantity is accepted.
void TMicroTerminal::doTrataTeclaEnter(const QString& aIP, QString& aString) {
    if (aString.isEmpty() || (aString[0].unicode() != 13 && aString[0].unicode() != 27)) return;
    // Enter with nothing typed, or an ESC that has just dropped the order, ends here with the
    // first prompt.
    if (!temPedido(aIP)) {
        AlterarEstadoTerminal(aIP, primeiroEstado());
        return;
    }
    // Declared outside the try so that the error log can name the sale, or 0 if none was found
    // yet.
    int venda = 0;
    try {
        const bool mesa = modoMesa();
        switch (estado(aIP)) {
        case TEstadoTerminal::etNone: break;
        case TEstadoTerminal::etSolicitarUsuario: {
            // Empty or unreadable text converts to 0, which is refused along with unknown users.
            const int usuario = campo("USUARIO").toInt();
            if (usuario != 0 && Tdm::IsIdUsuarioValido(usuario)) {
                AlterarEstadoTerminal(aIP, TEstadoTerminal::etSolicitarMesaComanda);
            } else {
                grava("USUARIO", QStringLiteral("0"));
                grava("PRODUTO", QString());
                grava("QTDE", QStringLiteral("0"));
                AlterarEstadoTerminal(aIP, TEstadoTerminal::etSolicitarUsuario, QStringLiteral("USUARIO INVALIDO"));
            }
            break;
        }
        case TEstadoTerminal::etSolicitarMesaComanda: {
            const QString numero = campo("COMANDA");
            if (numero.isEmpty()) {
                AlterarEstadoTerminal(aIP, TEstadoTerminal::etSolicitarMesaComanda,
                                      mesa ? QStringLiteral("MESA INVALIDA") : QStringLiteral("COMANDA INVALIDA"));
            } else if (mesa && !Tdm::IsMesaExiste(numero)) {
                AlterarEstadoTerminal(aIP, TEstadoTerminal::etSolicitarMesaComanda, QStringLiteral("MESA NAO EXISTE"));
            } else if (!mesa && !leS("TEXTO_MESA").isEmpty()) {
                AlterarEstadoTerminal(aIP, TEstadoTerminal::etSolicitarMesaObservacao);
            } else {
                AlterarEstadoTerminal(aIP, TEstadoTerminal::etSolicitarProduto);
            }
            break;
        }
        case TEstadoTerminal::etSolicitarMesaObservacao:
            // The note is optional: an empty one is accepted and later leaves the order's remark
            // empty.
            AlterarEstadoTerminal(aIP, TEstadoTerminal::etSolicitarProduto);
            break;
        case TEstadoTerminal::etSolicitarProduto:
            if (Tdm::IsItemCadastrado(campo("PRODUTO"))) {
                AlterarEstadoTerminal(aIP, TEstadoTerminal::etSolicitarQtde);
            } else {
                grava("PRODUTO", QString());
                grava("QTDE", QStringLiteral("0"));
                AlterarEstadoTerminal(aIP, TEstadoTerminal::etSolicitarProduto, QStringLiteral("PROD. NAO ENCONTRADO"));
            }
            break;
        case TEstadoTerminal::etSolicitarQtde: {
            bool lido = false;
            double q = campo("QTDE").replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&lido);
            if (!lido) q = 0;
            if (q == 0) {
                AlterarEstadoTerminal(aIP, TEstadoTerminal::etSolicitarQtde);
                break;
            }
            const QString produto = campo("PRODUTO");
            // The stock is tested before an order is opened. On refusal the state and the typed
            // order remain, and ESC starts again.
            if (Tdm::IsBloqueiaEstoqueNegativo() && !Tdm::ToNotificaEstoqueIndisponivel(produto, q).isEmpty()) {
                duasLinhas(aIP, QStringLiteral("ESTOQUE ESGOTADO !!!"), QStringLiteral("PRESSIONE ESC "));
                break;
            }
            const QString canal = mesa ? QStringLiteral("M") : QStringLiteral("C");
            const QString mesaNota = campo("MESA");
            const QString obs = mesaNota.isEmpty() ? QString() : QStringLiteral("MESA ") + mesaNota;
            const QString textoNumero = campo("COMANDA");
            const QString usuarioTexto = campo("USUARIO");
            // Converted before TdmPedidos is used, so a number that isn't an integer raises before
            // any order is opened.
            const int numero = strToInt(textoNumero);
            log({rotulo("Operação:") + QStringLiteral("Dados antes da Gravação"), dataHora(), rotulo("Canal:") + canal,
                 rotulo("Número:") + textoNumero, rotulo("Obs:") + obs, rotulo("Usuário:") + usuarioTexto,
                 rotulo("Produto:") + produto, rotulo("Qtde:") + numeroVirgula(q)});
            bool adicionado = false;
            bool semEstoque = false;
            {
                // The inner block ends this object's life before the terminal is answered and the
                // dialogue moves on.
                TdmPedidos pedidos;
                pedidos.doAbrePedidoMicroTerminal(canal, numero, obs);
                // Opening the order comes first, as the sale's code is then looked up by channel
                // and number; 0 means none was found.
                venda = pedidos.doCapturaIdVendaMesaComanda(canal, numero);
                if (venda == 0) throw Exception(QStringLiteral("Código da Venda não encontrado !"));
                try {
                    adicionado = pedidos.doAdicionaItemMicroTerminal(
                        numero, usuarioTexto.isEmpty() ? 0 : strToInt(usuarioTexto), canal, produto, q, venda);
                } catch (const EEstoqueIndisponivel&) {
                    // Another station sold the stock since the check above.
                    semEstoque = true;
                }
            }
            if (semEstoque) {
                duasLinhas(aIP, QStringLiteral("ESTOQUE ESGOTADO !!!"), QStringLiteral("PRESSIONE ESC "));
                break;
            }
            // The lines shared by the success and failure blocks, each of which puts its own
            // operation line in front.
            const QStringList quatro{dataHora(), rotulo("Canal:") + canal, rotulo("Número:") + textoNumero,
                                     rotulo("Venda:") + QString::number(venda)};
            if (!adicionado) {
                log(QStringList{rotulo("Operação:") + QStringLiteral("Erro ao tentar Gravar Itens")} + quatro);
                duasLinhas(aIP, QStringLiteral("ERRO NO PEDIDO !!!"), QStringLiteral("PRESSIONE ESC "));
                break;
            }
            log(QStringList{rotulo("Operação:") + QStringLiteral("Pedido gravado com sucesso")} + quatro);
            // Finds the order row again, because fimDaLinha writes to the current row and the
            // order may have been removed meanwhile.
            if (!temPedido(aIP)) break;
            if (leB("IMPRIME_DEPARTAMENTO", false)) AlterarEstadoTerminal(aIP, TEstadoTerminal::etPerguntarImpressao);
            else fimDaLinha(aIP);
            break;
        }
        case TEstadoTerminal::etPerguntarImpressao: {
            const QString imprimir = campo("IMPRIMIR");
            log({rotulo("Operação:") + QStringLiteral("Envio de Impressão - ") + imprimir, dataHora(),
                 rotulo("Número:") + campo("COMANDA")});
            // An empty answer or a separator repeats the question.
            if (!isInteiro(imprimir)) {
                AlterarEstadoTerminal(aIP, TEstadoTerminal::etPerguntarImpressao);
                break;
            }
            // Only "1" sends the order to print; any other integer just ends the line.
            if (imprimir == QLatin1String("1")) {
                TdmPedidos pedidos;
                pedidos.doMudaStatusParaImpressao(mesa ? QStringLiteral("M") : QStringLiteral("C"), strToInt(campo("COMANDA")));
            }
            if (temPedido(aIP)) fimDaLinha(aIP);
            break;
        }
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // The typed order is kept after an error, so the user can correct it or press ESC.
        log({rotulo("Operação:") + QStringLiteral("Exception ao gravar Pedido"), dataHora(),
             rotulo("Número:") + (temPedido(aIP) ? campo("COMANDA") : QString()), rotulo("Venda:") + QString::number(venda),
             rotulo("Motivo:") + e.message()});
        mostraErro(aIP, e.message());
    }
}

// ---- the server's events ----

void TMicroTerminal::ZOReMTer1Conecta(const QString& IP) {
    log({rotulo("Operação:") + QStringLiteral("Conexão com Microterminal - IP: ") + IP, dataHora()});
    NotificaConexaoTerminal(IP, true);
    // The row must exist before the prompt is sent, because AlterarEstadoTerminal stores the state
    // only in an existing one.
    CarregarTerminais();
    // A terminal blocked for a closed till gets no prompt, though its row has been created.
    if (Tdm::IsBloqueiaTerminalCaixaFechado(IP)) return;
    AlterarEstadoTerminal(IP, primeiroEstado());
}

// Removes the terminal and its half-typed order; items already saved through TdmPedidos are not
// touched by this.
void TMicroTerminal::ZOReMTer1Desconecta(const QString& IP, int Erro, const QString& ErroDesc) {
    log({rotulo("Operação:") + QStringLiteral("Desconexão com Microterminal - IP: ") + IP, dataHora(),
         rotulo("Motivo:") + ErroDesc});
    NotificaTextoTerminal(QStringLiteral("Desconectou IP: ") + IP + QStringLiteral("  - Erro: ") + QString::number(Erro) +
                          QStringLiteral(" - ") + ErroDesc);
    TClientDataSet& t = terminais();
    if (!t.IsEmpty()) {
        while (t.Locate(QStringLiteral("IP"), IP)) t.Delete();
        excluiPedido(IP);
    }
    NotificaConexaoTerminal(IP, false);
    // When the last terminal has left, the server is started again with the current settings,
    // unless the terminals are being shut down.
    if (!dm().FFinalizarTerminais && t.IsEmpty()) AjustaMicroTerminal();
}

void TMicroTerminal::ZOReMTer1RecebeDados(const QString& IP, QByteArray& Recebido, TModoEco& EchoMode) {
    NotificaTextoTerminal(QStringLiteral("IP: ") + IP + QStringLiteral(" - Recebido: ") + TextoLegivel(Recebido));
    // The probe's answer is never echoed; keys keep the echo the settings chose.
    if (Win1252::Decode(Recebido).toUpper().contains(QLatin1String("ONLINE"))) EchoMode = TModoEco::mdeNone;
    if (terminais().Locate(QStringLiteral("IP"), IP)) {
        QString s = Win1252::Decode(Recebido);
        // The key must be stored before Enter is judged, since doTrataTeclaEnter reads the field
        // from the order row and not from this text.
        doTrataDigitacao(IP, s);
        doTrataTeclaEnter(IP, s);
        Recebido = Win1252::Encode(s);
    } else {
        // A connection without a row has no state to work with, so its keys are answered with a
        // notice only.
        duasLinhas(IP, QStringLiteral("NAO CONECTADO AO ZUNFO"), QStringLiteral("PRESSIONE ESC APÓS REINICIAR O SISTEMA"));
    }
}

void TMicroTerminal::ZOReMTer1RecebePeso(const QString& IP, double PesoRecebido) {
    const bool pedido = temPedido(IP);
    log({rotulo("Operação:") + QStringLiteral("Recebe Peso Balança - IP: ") + IP, dataHora(),
         rotulo("Número:") + (pedido ? campo("COMANDA") : QString()), rotulo("Usuário:") + (pedido ? campo("USUARIO") : QString()),
         rotulo("Produto:") + (pedido ? campo("PRODUTO") : QString()),
         rotulo("Motivo:") + QStringLiteral("Peso Recebido - ") + numeroVirgula(PesoRecebido)});
    NotificaTextoTerminal(QStringLiteral("IP: ") + IP + QStringLiteral(" - Peso: ") + numeroVirgula(PesoRecebido));
    // Written as a negation so that a weight that isn't a number is refused together with zero and
    // negative ones.
    if (!pedido || !(PesoRecebido > 0)) return;
    const QString texto = numeroVirgula(PesoRecebido);
    // The weight replaces whatever was typed: 0.35 becomes "0,350". It is saved as an item only
    // when Enter follows.
    grava("QTDE", texto);
    EnviaTexto(IP, texto);
}

void TMicroTerminal::ZOReMTerRecebeOnLine(const QString& IP, bool Conectado, const QByteArray& RepostaOnLine) {
    (void)Conectado;
    // The probe's answer is only logged; no state changes, and an empty answer is written as "Sem
    // Resposta".
    log({rotulo("Operação:") + QStringLiteral("Recebendo Sinal de Online - IP: ") + IP, dataHora(),
         rotulo("Motivo:") + (RepostaOnLine.isEmpty() ? QStringLiteral("Sem Resposta") : Win1252::Decode(RepostaOnLine))});
}

// ---- the screens' face ----

void TMicroTerminal::Desativar() {
    m_servidor->Desativa();
    if (IsDmCriado()) dm().ZOReMTer.Ativo = false;
}
// Goes in pairs with LiberaConexoes: whoever locks to read Conexoes must also release.
void TMicroTerminal::TravaConexoes() { m_servidor->Trava(); }
QList<TConexaoMicroTerminal> TMicroTerminal::Conexoes() const { return m_servidor->Conexoes(); }
void TMicroTerminal::LiberaConexoes() { m_servidor->Libera(); }
void TMicroTerminal::LimparDisplay(const QString& aIP) { m_servidor->Limpa(aIP); }
// Sends the bytes as they are, whereas EnviaTexto further down encodes text to Windows-1252 first.
void TMicroTerminal::EnviarTexto(const QString& aIP, const QByteArray& aTexto) { m_servidor->Texto(aIP, aTexto); }
void TMicroTerminal::DeslocarLinha(const QString& aIP, int aLinhas) { m_servidor->PulaLinha(aIP, aLinhas); }
void TMicroTerminal::SolicitarPeso(const QString& aIP, int aPortaSerial) {
    // Takes the model from the data module, as set by SetModeloBalanca or at the server's start,
    // and 0 when there is no data module.
    m_servidor->SolicitaPeso(aIP, aPortaSerial, IsDmCriado() ? dm().ZOReBALTerminal.Modelo : 0);
}
void TMicroTerminal::SetModeloBalanca(int aModelo) {
    if (IsDmCriado()) dm().ZOReBALTerminal.Modelo = aModelo;
}

void TMicroTerminal::LimpaDisplay(const QString& aIP) { m_servidor->Limpa(aIP); }
void TMicroTerminal::EnviaTexto(const QString& aIP, const QString& aTexto) { m_servidor->Texto(aIP, Win1252::Encode(aTexto)); }
void TMicroTerminal::PulaLinha(const QString& aIP) { m_servidor->PulaLinha(aIP, 1); }
void TMicroTerminal::PosicionaCursor(const QString& aIP, int aLinha, int aColuna) { m_servidor->Cursor(aIP, aLinha, aColuna); }

}  // namespace zunfo::vendas

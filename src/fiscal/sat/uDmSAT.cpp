/*
 * Issues, cancels and reloads a sale's fiscal coupon through a SAT device, attached to this
 * station or reached through a server queue. An authorisation configures the engine, fills the
 * coupon from the sale's rows, sends it and writes the result back in one transaction. A direct
 * send is first recorded in sat_tentativa over a separate connection, so one whose answer was lost
 * is settled with the device before the sale is sent again. The fill, send and write-back steps
 * share the coupon in m_sat, so their order matters. Monthly CFOP totals and log clean-up stand
 * apart from that path.
 */
#include "fiscal/sat/uDmSAT.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uCurrency.h"
#include "core/uDataSet.h"
#include "core/uDmConsultas.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uImpressorasLog.h"
#include "core/uPaths.h"
#include "core/uPostagemSQL.h"
#include "core/uSessao.h"
#include "core/ufrmAvisoSistema.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/sat/untConstSAT.h"
#include "printing/uZORePosPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <cmath>
#include <map>

namespace zunfo {
namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kSAT = QStringLiteral("SAT");

const QString kAparelhoNaoEncontrado = QStringLiteral(
    "Aparelho SAT não encontrado no computador !\r\n\r\nSIGA OS PASSOS ABAIXO:\r\n1 - Verifique se o LED de Bloqueio do "
    "Aparelho SAT está aceso\r\n2 - Verifique os Cabos atrás do Aparelho SAT\r\n3 - Verifique os Cabos atrás do "
    "Computador\r\n4 - Reinicie o Computador (pode ser necessário reiniciar várias vezes)\r\n\r\n* Enquanto o aparelho não "
    "for reconhecido pelo computador, não será possível emitir Cupons Fiscais pelo sistema.");

const QString kSemXmlImpressao = QStringLiteral(
    "Não foi possível imprimir o Extrato do Cupom Fiscal !\r\n\r\nPossivelmente o aparelho SAT gerou o Cupom Fiscal mas não "
    "retornou o XML para impressão.");

// Numbers the modules created in this process, so each gets a connection name of its own; Qt's
// connection names are shared by the whole process, and reusing one would replace the other's
// connection.
std::atomic<int> g_conexoes{0};

// The prefix is decoded from UTF-8 because the step names hold accented letters; decltype(auto)
// hands back exactly what ComPrefixo returns, references included.
template <class Work>
decltype(auto) comPrefixo(const char* prefixo, Work&& work) {
    return Postagem::ComPrefixo(QString::fromUtf8(prefixo) + kCRLF, std::forward<Work>(work));
}

// Values are bound by position, so the list must follow the order of the placeholders in the SQL;
// their names only help the reader.
void abre(TQuery& q, const QString& sql, const QVariantList& valores) {
    q.SetSQL(sql);
    q.SetParamsByPosition(valores);
    q.Open();
}

// Callers compare the returned count with 0 to learn that no row matched. Without a db argument
// the statement runs on the main connection and so takes part in its transaction.
int executa(const QString& sql, const QVariantList& valores, QSqlDatabase db = MainDatabase()) {
    return ExecutaSQLParametros(sql, valores, db);
}

// Read from the session on each call; a sale is looked up by its number together with this
// company.
int empresa() { return DadosSessao().iEmp; }

// Drops the punctuation of a typed number: "12.345/67" gives "1234567", and a text without digits
// gives an empty string.
QString digitos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.isDigit()) r += c;
    return r;
}

// Pads a numeric code to the two characters the tax code converters are given: 7 becomes "07" and
// 0 becomes "00", while a longer number is not cut.
QString doisDigitos(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// The whole number a code text holds, 0 when it holds none.
int codigoNumerico(const QString& s) {
    // toInt takes the whole text or nothing, in base 10: "060" gives 60, while "1a" gives 0 and
    // not 1.
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The raw value counts ten-thousandths, so dividing by 100 gives cents: 12.3456 is 123456 raw and
// becomes 1235.
qint64 centavos(const Currency& c) { return DivideABNT(c.Raw(), 100); }
// A cent is 100 raw units, so 1235 gives 12.35 with no rounding.
Currency deCentavos(qint64 c) { return Currency::FromRaw(c * 100); }
Currency dinheiro(const TField& f) { return deCentavos(centavos(Currency::FromVariant(f.Value()))); }

// The program folder's Log/<name> (no extension added).
void gravaArquivoLog(const QString& nome, const QByteArray& dados) {
    const QString pasta = Paths::InProgramFolder(QStringLiteral("Log"));
    QDir().mkpath(pasta);
    QFile f(pasta + QLatin1Char('/') + nome);
    // A file that cannot be opened is skipped without an error, so a missing log copy does not
    // stop a coupon. An existing file of that name is replaced.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(dados);
}

// Gives an empty path when the image is absent, not the name of a file that does not exist.
QString logoCupom() {
    const QString logo = Paths::InProgramFolder(QStringLiteral("Imagens/logoCupom.bmp"));
    return QFileInfo::exists(logo) ? logo : QString();
}

// The position is the payment form's fiscal code, 0 to 15: 1 is cash, 3 credit card, 4 debit card.
// Inserting an entry would shift the codes after it. Codes 0 and 10 both give mpOutros, so the
// code cannot be told back from the enum value alone.
const TCodigoMP kFormasFiscais[16] = {mpOutros,           mpDinheiro,          mpCheque,           mpCartaodeCredito,
                                      mpCartaodeDebito,   mpCreditoLoja,       mpValeAlimentacao,  mpValeRefeicao,
                                      mpValePresente,     mpValeCombustivel,   mpOutros,           mpBoletoBancario,
                                      mpDepositoBancario, mpPagamentoInstantaneo, mpTransfBancario, mpProgramaFidelidade};

}  // namespace

TdmSAT::TdmSAT() : m_sat(std::make_unique<TZOReSAT>()) {
    m_sat->NumeroTentativasValidarSessao = 3;
    // The engine asks for the activation code and the signature through callbacks, so values
    // reloaded by doConfiguraSAT are used without wiring them again.
    m_sat->OnGetcodigoDeAtivacao = [this](QByteArray& c) { ZOReSATGetcodigoDeAtivacao(c); };
    m_sat->OnGetsignAC = [this](QByteArray& c) { ZOReSATGetsignAC(c); };
    // Receives the session number of an engine call. An attempt is recorded only while
    // m_vendaTentativa holds a sale, so status queries and cancellations leave no row.
    m_sat->OnGetNumeroSessao = [this](int& n) {
        if (m_vendaTentativa) registraTentativa(n);
    };
    ConstSAT::TValoresSAT& v = ConstSAT::ValoresSAT();
    // A path set earlier is kept; the program folder's file is only the default.
    if (v.ArquivoConfiguracao.isEmpty()) v.ArquivoConfiguracao = Paths::InProgramFolder(QStringLiteral("CONF/CONFIGURACAO.XML"));
    // Both keys are loaded and passed to TdmConsultas already here, before any doConfiguraSAT has
    // run.
    v.EDSATCODATIVACAO = ConstSAT::LeSegredoSAT(QStringLiteral("EDSATCODATIVACAO"),
                                                LerStringXML(QStringLiteral("EDSATCODATIVACAO"), v.ArquivoConfiguracao));
    v.EDASSSWH = LerStringXML(QStringLiteral("EDASSSWH"), v.ArquivoConfiguracao);
    TdmConsultas::SetChavesSAT(v.EDSATCODATIVACAO, v.EDASSSWH);
    // Only the name is fixed here; conexaoTentativas creates the connection on first use.
    m_conexaoTentativas = QStringLiteral("zunfo_sat_tentativa_%1").arg(++g_conexoes);
}

TdmSAT::~TdmSAT() {
    // The connection exists only if an attempt was recorded or looked up. The false keeps Qt from
    // opening it just to close it, and the temporary handle is gone before removeDatabase, which
    // must not find one in use.
    if (QSqlDatabase::contains(m_conexaoTentativas)) {
        QSqlDatabase::database(m_conexaoTentativas, false).close();
        QSqlDatabase::removeDatabase(m_conexaoTentativas);
    }
}

// Made on first request, so a station that never asks for it creates none; the module keeps
// ownership.
TZORePosPrinter& TdmSAT::PosPrinter() {
    if (!m_posPrinter) m_posPrinter = std::make_unique<TZORePosPrinter>();
    return *m_posPrinter;
}

// Ownership passes to the module. Both helpers may stay unset, with different results: the printer
// set-up skips a missing m_extratos, while the server sends raise without m_fila.
void TdmSAT::SetExtratos(std::unique_ptr<ISATExtratos> extratos) { m_extratos = std::move(extratos); }
void TdmSAT::SetFilaServidor(std::unique_ptr<ISATFilaServidor> fila) { m_fila = std::move(fila); }

// Falls back on a default-constructed company while the main data module does not exist.
TEmpresa TdmSAT::DadosEmpresa() { return IsDmCriado() ? dm().FDadosEmpresa : TEmpresa(); }

void TdmSAT::status(const QString& aMensagem, const QString& aAmbiente) {
    // The callback takes the environment first and the message second, the reverse of this
    // method's parameters.
    if (OnMensagemStatus) OnMensagemStatus(aAmbiente, aMensagem);
}

void TdmSAT::fechaStatus() {
    if (OnFechaStatus) OnFechaStatus();
}

bool TdmSAT::compartilhaAparelho() const {
    // Read again on each call, false when not configured. doAutorizaCupom therefore keeps the
    // answer in a local, so a setting changed meanwhile cannot switch its path halfway.
    return TConfigIni::LeBoolean(QStringLiteral("SAT"), QStringLiteral("COMPARTILHA_APARELHO"), false);
}

// Both keys reach the engine as Latin-1 bytes, taken from the shared settings at the moment they
// are asked for.
void TdmSAT::ZOReSATGetcodigoDeAtivacao(QByteArray& Chave) { Chave = ConstSAT::ValoresSAT().EDSATCODATIVACAO.toLatin1(); }

void TdmSAT::ZOReSATGetsignAC(QByteArray& Chave) { Chave = ConstSAT::ValoresSAT().EDASSSWH.toLatin1(); }

// ---- configuration -----------------------------------------------------------------------------

void TdmSAT::doConfiguraSAT() {
    // Brings the engine to a known state: uninitialised, cleared, given the stored settings and
    // initialised again. It runs at the start of each issue and cancellation, so changed settings
    // take effect without a restart. A coupon loaded before is discarded, so nothing may be filled
    // ahead of this call.
    comPrefixo("[CONFIGURAÇÃO DO APARELHO SAT]: ", [&] {
        doLimparLogZoreSAT();
        ConstSAT::CarregarConfiguracaoSAT();
        const ConstSAT::TValoresSAT& v = ConstSAT::ValoresSAT();
        TdmConsultas::SetChavesSAT(v.EDSATCODATIVACAO, v.EDASSSWH);
        TZOReSAT& s = *m_sat;
        // Taken down first, because the model and the library path are replaced below.
        s.DesInicializar();
        s.SetModelo(satNenhum);
        s.SetNomeDLL(QString());
        s.Config().Clear();
        s.ConfigArquivos().Clear();
        s.CFe().Clear();

        s.ValidarNumeroSessaoResposta =
            TConfigIni::LeBoolean(QStringLiteral("SAT"), QStringLiteral("VALIDAR_SESSAO_RETORNO"), false);
        const int modelo = TConfigIni::LeInteger(QStringLiteral("SAT"), QStringLiteral("CHAMADA_DLL"), 2);
        // The configured number is about to be cast to the enum, and a cast checks nothing;
        // without this test an outside value would become a model that does not exist.
        if (modelo < 0 || modelo > static_cast<int>(mfe_Integrador_XML))
            throw Exception(QStringLiteral("Modo de chamada da biblioteca do SAT inválido: %1").arg(modelo));
        ConstSAT::LigaIntegradorSAT(s);
        s.SetModelo(static_cast<TZOReSATModelo>(modelo));
        s.SetNomeDLL(v.EDCAMINHODLLSAT);
        // One log file a day. doLimparLogZoreSAT reads the date back from this name, so the
        // log_ddMMyyyy.txt pattern has to stay the same in both places.
        s.ArqLOG = v.PastaLogZore + QStringLiteral("log_") + Clock::Now().date().toString(QStringLiteral("ddMMyyyy")) +
                   QStringLiteral(".txt");

        const TEmpresa e = DadosEmpresa();
        TZOReSATConfig& c = s.Config();
        c.ide_CNPJ = digitos(v.EDSWHCNPJ);
        c.ide_numeroCaixa = 1;
        c.emit_CNPJ = digitos(e.CNPJ);
        // Only blanks, dots, slashes and dashes are removed; digitos would also drop letters, and
        // with them a registration written as a word.
        c.emit_IE = QString(e.InscricaoEstadual).remove(QRegularExpression(QStringLiteral("[\\s./-]")));
        c.emit_IM.clear();
        // Only CRT 1 counts as Simples Nacional; any other value is the normal regime. The items
        // later ask for a CSOSN or a CST according to the regime found in the coupon.
        c.emit_cRegTrib = e.CRT == 1 ? RTSimplesNacional : RTRegimeNormal;
        m_regimeSimples = c.emit_cRegTrib == RTSimplesNacional;
        c.emit_cRegTribISSQN = RTISSMicroempresaMunicipal;
        c.emit_indRatISSQN = irSim;
        c.SetEhUTF8(true);
        // Typed with either separator; what is not a number stops here.
        c.infCFe_versaoDadosEnt = ConstSAT::VersaoLayoutSAT();
        ConstSAT::ConfiguraPastasArquivosSAT(s.ConfigArquivos());
        m_configExtrato.Logo = logoCupom();

        s.Inicializar();
        // Prepares the coupon the fill steps write into. resolveTentativa repeats this and the
        // next line whenever its queries may have left another coupon in the engine.
        s.InicializaCFe();
        s.CFe().IdentarXML = false;
    });
}

void TdmSAT::doVerificaStatusAparelho() {
    // A call that raises and an answer with another code lead the operator to the same
    // instructions; the first also adds the error's own text.
    try {
        m_sat->ConsultarSAT();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(kAparelhoNaoEncontrado + QStringLiteral("\r\n\r\nDetalhes: ") + e.message());
    }
    // Any code but 8000 stops the operation here, before a coupon is filled or cancelled.
    if (m_sat->Resposta().codigoDeRetorno != 8000) throw Exception(kAparelhoNaoEncontrado);
}

// Chooses between two receipts: ESC/POS text sent raw to the printer, or a graphic one with
// margins and an optional preview. A request for preview forces the graphic one. Without a
// configured printer path it returns at once and the previous set-up stays.
void TdmSAT::doConfiguraImpressao(bool aPreview) {
    try {
        const QString codigo = TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0"));
        const QString caminho = TdmImpressorasLog::doCapturaCaminhoImpressora(codigo);
        if (caminho.isEmpty()) return;
        const TConfiguracaoFormulario cfg(QStringLiteral("CONFIGURACAO"));
        const auto inteiro = [&](const char* nome) {
            // The settings are kept as text; a blank or malformed number counts as 0.
            return codigoNumerico(cfg.LerString(QString::fromLatin1(nome), QStringLiteral("0")));
        };
        TConfiguracaoExtratoSAT x;
        x.Site = QStringLiteral(" ");
        x.Sistema = QStringLiteral(" ");
        x.EscPos = !aPreview && cfg.LerBoolean(QStringLiteral("SUPORTEESCPOS"), false);
        if (x.EscPos) {
            TZORePosPrinter& p = PosPrinter();
            // An active printer is closed before its port, model and spacing change; Ativar opens
            // it again once everything is set.
            if (p.Ativo()) p.Desativar();
            // Removing the mark before adding it gives one "RAW:" whether or not the stored path
            // already had it.
            x.Porta = QStringLiteral("RAW:") + QString(caminho).remove(QStringLiteral("RAW:"));
            x.LarguraCodigoBarra = inteiro("LARGURACODIGOBARRA");
            x.Colunas = inteiro("COLUNAS");
            x.Modelo = inteiro("MODELONAOFISCAL");
            x.LinhasEntreExtratos = inteiro("LINHASENTREEXTRATOS");
            x.EspacoEntreLinhas = inteiro("ESPACOENTRELINHAS");
            x.ImprimeLogoLateral = false;
            m_configExtrato = x;
            p.SetPorta(x.Porta);
            p.ConfigBarras().LarguraLinha = x.LarguraCodigoBarra;
            p.SetColunasFonteNormal(x.Colunas);
            // A model number outside the known range leaves the printer on the model it had.
            if (x.Modelo >= 0 && x.Modelo < kZORePosPrinterModelos) p.SetModelo(static_cast<TZORePosPrinterModelo>(x.Modelo));
            p.SetLinhasEntreCupons(x.LinhasEntreExtratos);
            // The printer takes a single byte: 300 becomes 255 and -5 becomes 0, where the bare
            // cast would wrap 300 round to 44.
            p.SetEspacoEntreLinhas(static_cast<quint8>(std::clamp(x.EspacoEntreLinhas, 0, 255)));
            if (m_extratos) m_extratos->Configurar(*m_sat, x);
            p.Ativar();
        } else {
            x.MostraPreview = aPreview || cfg.LerBoolean(QStringLiteral("EXIBIRPREVIEWEXTRATO"), false);
            x.LarguraBobina = inteiro("LARGURA");
            x.MargemSuperior = inteiro("MARGEMTOPO");
            x.MargemInferior = inteiro("MARGEMRODAPE");
            x.MargemEsquerda = inteiro("MARGEMESQUERDA");
            x.MargemDireita = inteiro("MARGEMDIREITA");
            x.Impressora = caminho;
            x.Logo = logoCupom();
            m_configExtrato = x;
            if (m_extratos) m_extratos->Configurar(*m_sat, x);
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        // A receipt that cannot be set up prints with what it had.
    }
}

// ---- issuing ---------------------------------------------------------------------------------

bool TdmSAT::doVendaJaPossuiCupom(int aNumeroVenda) {
    // A sale has a coupon when it is marked SAT and its key column ven_038 is filled, both written
    // together by doAtualizaVenda. A cancellation fills ven_034 and leaves ven_038, so a cancelled
    // sale still counts as having one.
    TQuery q;
    abre(q,
         QStringLiteral("SELECT ven_001 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp AND tipofiscal = 'SAT' "
                        "AND ven_038 IS NOT NULL"),
         {aNumeroVenda, empresa()});
    return !q.IsEmpty();
}

// Runs guard, set-up, fill, send and write-back in that order. With a shared device the status
// check, the search for an earlier attempt and the attempt record are skipped, since this station
// does not talk to the device itself. Errors are logged and passed on; EAbort is passed on without
// a log.
void TdmSAT::doAutorizaCupom(int aNumeroVenda) {
    // These results belong to one run. doPreencheItens adds to the tax totals and doPreencheRodape
    // prints them, so without the reset a second coupon would also carry the first one's taxes.
    fTotalMunicipal = fTotalEstadual = fTotalFederal = 0;
    fTabelaIBPT.clear();
    fCodigoRetorno = 0;
    fSessaoRetorno = 0;
    fNumeroSerieRetorno.clear();
    fMensagemRetorno.clear();
    m_idTentativa = 0;
    try {
        // Refused before the device is configured; gravaAutorizacao looks again under a row lock,
        // in case another station got in between.
        if (doVendaJaPossuiCupom(aNumeroVenda))
            throw Exception(QStringLiteral("A Venda %1 já possui Cupom Fiscal SAT: um segundo cupom não será emitido.")
                                .arg(aNumeroVenda));
        const bool compartilhado = compartilhaAparelho();
        status(QStringLiteral("Configurando Comunicação ..."));
        doConfiguraSAT();
        if (!compartilhado) {
            status(QStringLiteral("Verificando Status do Aparelho SAT ..."));
            doVerificaStatusAparelho();
            // Settles an open attempt before anything is filled. True means the device had already
            // authorised the sale and its rows are written, so going on would issue a second
            // coupon.
            if (resolveTentativa(aNumeroVenda)) {
                status(QStringLiteral("Cupom Fiscal Emitido com sucesso ..."));
                fechaStatus();
                return;
            }
        }
        // The items have to come before the footer, which prints the tax totals and the table key
        // gathered from them.
        status(QStringLiteral("Preenchendo Cabeçalho do Cupom Fiscal ..."));
        doPreencheCabecalho(aNumeroVenda);
        status(QStringLiteral("Preenchendo Itens do Cupom Fiscal ..."));
        doPreencheItens(aNumeroVenda);
        status(QStringLiteral("Preenchendo Formas de Pagamento do Cupom Fiscal ..."));
        doPreenchePagamento(aNumeroVenda);
        status(QStringLiteral("Preenchendo Rodapé do Cupom Fiscal ..."));
        doPreencheRodape(aNumeroVenda);
        if (compartilhado) {
            status(QStringLiteral("Enviando Cupom Fiscal para o Servidor ..."), QString());
            doEnviaCupomServidor(aNumeroVenda);
        } else {
            status(QStringLiteral("Enviando Cupom Fiscal ..."));
            // Arms the session callback for this one send. registraTentativa disarms it when used;
            // the resets below cover a send that ends before a session number was handed out, so a
            // later engine call cannot record an attempt for this sale.
            m_vendaTentativa = aNumeroVenda;
            try {
                doEnviaAutorizacaoCupom();
            } catch (...) {
                m_vendaTentativa = 0;
                throw;
            }
            m_vendaTentativa = 0;
        }
        gravaAutorizacao(aNumeroVenda);
        status(QStringLiteral("Cupom Fiscal Emitido com sucesso ..."));
        fechaStatus();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Two traces are kept of a failure: the message in a log with the time in its name, and
        // the coupon as far as it was filled in a file named by the sale's number.
        TdmImpressorasLog::doGravarLogTXT(
            QString(),
            QStringLiteral("Autorizacao-SAT_") + Clock::Now().toString(QStringLiteral("ddMMyyyy_hhmmss")), e.message());
        try {
            gravaArquivoLog(QString::number(aNumeroVenda), m_sat->CFe().GerarXML(true));
        } catch (const Exception&) {
            // The message is what matters; a coupon that cannot be written has nothing to keep.
        }
        throw;
    }
}

// Writes the coupon held by the engine to the sale, its closing and its items, and closes the
// attempt, all in one transaction. Until the commit the attempt stays ABERTA for everyone else, so
// an interruption leaves it to be settled by a later resolveTentativa.
void TdmSAT::gravaAutorizacao(int aNumeroVenda) {
    if (OnAntesGravarAutorizacao) OnAntesGravarAutorizacao();
    TTransacao t;
    TQuery q;
    // FOR UPDATE holds the sale's row until the transaction ends, so two stations cannot both pass
    // the key test below for the same sale.
    abre(q, QStringLiteral("SELECT ven_038 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp FOR UPDATE"),
         {aNumeroVenda, empresa()});
    if (q.IsEmpty()) throw Exception(QStringLiteral("[GRAVAR AUTORIZAÇÃO DO CUPOM SAT]: \r\nVenda não encontrada !"));
    const QString gravada = q.FieldByName(QStringLiteral("ven_038")).AsString();
    // The same key is let through, so the same authorisation may be written again; a different one
    // means the sale belongs to another coupon.
    if (!gravada.isEmpty() && gravada != m_sat->CFe().infCFe.ID)
        throw Exception(QStringLiteral("A Venda %1 já possui outro Cupom Fiscal SAT gravado (chave %2).").arg(aNumeroVenda).arg(gravada));
    status(QStringLiteral("Atualizando Dados da Venda ..."));
    doAtualizaVenda(aNumeroVenda);
    status(QStringLiteral("Atualizando Formas de Pagamento ..."));
    doAtualizaEncerramentoVenda(aNumeroVenda);
    status(QStringLiteral("Atualizando Tributação dos Produtos ..."));
    doAtualizaTributacaoProdutos(aNumeroVenda);
    // Marked over the main connection and not the attempts' own, so that the mark takes effect
    // together with the sale's data.
    if (m_idTentativa) marcaTentativa(QStringLiteral("AUTORIZADA"), m_sat->CFe().infCFe.ID, MainDatabase());
    t.Commit();
    m_idTentativa = 0;
}

// A second connection to the same database, so an attempt is stored whatever becomes of a
// transaction on the main one. It is cloned once and opened again if found closed.
QSqlDatabase TdmSAT::conexaoTentativas() {
    if (!QSqlDatabase::contains(m_conexaoTentativas)) QSqlDatabase::cloneDatabase(MainDatabaseName(), m_conexaoTentativas);
    QSqlDatabase db = QSqlDatabase::database(m_conexaoTentativas, false);
    if (!db.isOpen() && !db.open()) throw EDatabaseError(db.lastError().text());
    return db;
}

// Runs inside the engine's session callback, before the coupon goes to the device. Its error is
// raised on, so nothing is sent without a record by which the send could be settled later.
void TdmSAT::registraTentativa(int sessao) {
    const int venda = m_vendaTentativa;
    // Cleared before the insert, so a second session number within the same send adds no second
    // row.
    m_vendaTentativa = 0;
    try {
        TQuery q(conexaoTentativas());
        // The insert does not set situacao, while resolveTentativa looks for 'ABERTA', so that
        // value has to come from the table itself.
        abre(q,
             QStringLiteral("INSERT INTO sat_tentativa (emp_001, ven_001, estacao, sessao, data) "
                            "VALUES (:emp, :venda, :estacao, :sessao, :data) RETURNING id"),
             {empresa(), venda, NomeComputador(), sessao, Clock::Now()});
        m_idTentativa = q.FieldByName(QStringLiteral("id")).AsInteger();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Não foi possível registrar o envio da Venda %1 ao aparelho SAT; o cupom não foi "
                                       "enviado.\r\n")
                            .arg(venda) +
                        e.message());
    }
}

void TdmSAT::marcaTentativa(const QString& situacao, const QString& chave, QSqlDatabase db) {
    // Without a current attempt there is nothing to close, as when the coupon went through the
    // server.
    if (!m_idTentativa) return;
    // Without a valid db the update goes over the attempts' own connection and stands at once,
    // whatever becomes of the sale. An empty key is stored as NULL.
    executa(QStringLiteral("UPDATE sat_tentativa SET situacao = :situacao, chave = :chave, data_resolucao = :agora "
                           "WHERE id = :id"),
            {situacao, chave.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(chave), Clock::Now(),
             m_idTentativa},
            db.isValid() ? db : conexaoTentativas());
    // An AUTORIZADA mark is not final until the sale's transaction commits, so gravaAutorizacao
    // clears the id itself after the commit.
    if (situacao != QLatin1String("AUTORIZADA")) m_idTentativa = 0;
}

// Asks the device what became of the sale's oldest open attempt. True means the coupon was found
// and written back. False means there was no open attempt, or that it was refused or is unknown to
// the device, and the sale may be sent. An answer that settles nothing raises, so no second coupon
// goes out while the first may exist.
bool TdmSAT::resolveTentativa(int aNumeroVenda) {
    TQuery q(conexaoTentativas());
    abre(q,
         QStringLiteral("SELECT id, sessao FROM sat_tentativa WHERE emp_001 = :emp AND ven_001 = :venda AND "
                        "situacao = 'ABERTA' ORDER BY id"),
         {empresa(), aNumeroVenda});
    if (q.IsEmpty()) return false;
    m_idTentativa = q.FieldByName(QStringLiteral("id")).AsInteger();
    const int sessao = q.FieldByName(QStringLiteral("sessao")).AsInteger();
    status(QStringLiteral("Consultando envio anterior (sessão %1) ...").arg(sessao));
    const QString semResposta =
        QStringLiteral("A Venda %1 foi enviada ao aparelho SAT (sessão %2) e a resposta não chegou. O cupom não será "
                       "enviado de novo enquanto o aparelho não disser o que fez com esse envio.\r\n")
            .arg(aNumeroVenda)
            .arg(sessao);
    // A reference, so it shows the answer of the latest query, including the one for the last
    // fiscal session further down.
    TZOReSATResposta& r = m_sat->Resposta();
    try {
        m_sat->ConsultarNumeroSessao(sessao);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Only the id in memory is dropped; the row stays ABERTA and the device is asked again
        // next time.
        m_idTentativa = 0;
        throw Exception(semResposta + e.message());
    }
    // The code alone is not enough: gravaAutorizacao writes from the coupon in the engine, so one
    // with a key must have been loaded too.
    const auto doCupom = [&] { return r.codigoDeRetorno == 6000 && !m_sat->CFe().infCFe.ID.isEmpty(); };
    if (doCupom()) {
        // The session to store is that of the original send; left at 0, doAtualizaVenda would take
        // the number in the engine's last answer.
        fSessaoRetorno = sessao;
        gravaAutorizacao(aNumeroVenda);
        return true;
    }
    if (r.codigoDeRetorno == 11003) {
        // The device no longer keeps that session: its last fiscal session may still be ours.
        bool achou = false;
        try {
            m_sat->ConsultarUltimaSessaoFiscal();
            // The coupon is ours only if both the session and the sale number agree.
            // doPreencheRodape starts the text with ";Venda: 12;", and the closing semicolon keeps
            // sale 12 from matching sale 123.
            achou = doCupom() && r.numeroSessao == sessao &&
                    m_sat->CFe().InfAdic.infCpl.startsWith(QStringLiteral(";Venda: %1;").arg(aNumeroVenda));
        } catch (const EAbort&) {
            throw;
        } catch (const Exception&) {
            achou = false;  // a library without that query
        }
        if (achou) {
            fSessaoRetorno = sessao;
            gravaAutorizacao(aNumeroVenda);
            return true;
        }
        marcaTentativa(QStringLiteral("DESCONHECIDA"));
        // The queries may have left another coupon in the engine: the sale starts afresh.
        m_sat->InicializaCFe();
        m_sat->CFe().IdentarXML = false;
        return false;
    }
    // Codes 6001 to 6999 are taken as a refusal: there is no coupon, so the attempt is closed and
    // the sale may be filled and sent again.
    if (r.codigoDeRetorno > 6000 && r.codigoDeRetorno < 7000) {
        marcaTentativa(QStringLiteral("RECUSADA"));
        m_sat->InicializaCFe();
        m_sat->CFe().IdentarXML = false;
        return false;
    }
    // Any other code settles nothing, so the row stays ABERTA and the sale is held back with the
    // device's own message.
    m_idTentativa = 0;
    throw Exception(semResposta + QStringLiteral("[%1] %2").arg(r.codigoDeRetorno).arg(r.mensagemRetorno));
}

// Settles what this computer left open and returns the messages for the operator; an empty list
// means there is nothing to report.
QStringList TdmSAT::doResolveTentativasPendentes() {
    QStringList pendentes;
    TQuery q(conexaoTentativas());
    abre(q,
         QStringLiteral("SELECT ven_001 FROM sat_tentativa WHERE emp_001 = :emp AND estacao = :estacao AND "
                        "situacao = 'ABERTA' ORDER BY id"),
         {empresa(), NomeComputador()});
    if (q.IsEmpty()) return pendentes;
    QList<int> vendas;
    // The sale numbers are copied out first, because resolveTentativa queries and updates the same
    // table over the same connection.
    for (q.First(); !q.Eof(); q.Next()) vendas << q.FieldByName(QStringLiteral("ven_001")).AsInteger();
    try {
        doConfiguraSAT();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Without a configured device no sale can be asked about, so the set-up error is the only
        // message returned.
        pendentes << e.message();
        return pendentes;
    }
    for (int venda : vendas) {
        try {
            // Both values are per sale; left over from the previous one, they would be written
            // into this sale's row.
            fSessaoRetorno = 0;
            fNumeroSerieRetorno.clear();
            // The second test keeps quiet about a sale that already has its coupon, for instance
            // through another of its attempts.
            if (!resolveTentativa(venda) && !doVendaJaPossuiCupom(venda))
                pendentes << QStringLiteral("A Venda %1 não foi autorizada pelo aparelho SAT: emita o cupom de novo.").arg(venda);
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            // One sale's error is noted and the loop goes on, so it does not keep the others from
            // being settled.
            pendentes << e.message();
        }
    }
    return pendentes;
}

void TdmSAT::doEnviaAutorizacaoCupom() {
    comPrefixo("[ENVIO DA AUTORIZAÇÃO DO CUPOM SAT]: ", [&] {
        const QByteArray xml = m_sat->CFe().GerarXML(true);
        // Kept before the send and overwritten by the next one, so the last XML can be looked at
        // even when no answer came.
        gravaArquivoLog(QStringLiteral("NOVO_XML.xml"), xml);
        m_sat->EnviarDadosVenda(QString::fromUtf8(xml));
        const TZOReSATResposta& r = m_sat->Resposta();
        // An answer with another code is a definite refusal, so the attempt is closed. When the
        // call itself raises, this point is not reached and the attempt stays ABERTA for
        // resolveTentativa.
        if (r.codigoDeRetorno != 6000) {
            marcaTentativa(QStringLiteral("RECUSADA"));
            throw Exception(QStringLiteral("[%1] %2").arg(r.codigoDeRetorno).arg(r.mensagemRetorno) + kCRLF +
                            QStringLiteral("Detalhes: ") + r.RetornoStr());
        }
    });
}

void TdmSAT::doEnviaCupomServidor(int aNumeroVenda) {
    if (!m_fila)
        throw Exception(QStringLiteral("O envio pelo aparelho SAT compartilhado não está disponível nesta estação: "
                                       "desligue SAT/COMPARTILHA_APARELHO ou instale a fila do servidor SAT."));
    // The queue receives the module with the filled coupon in its engine. The authorised coupon
    // has to be in that engine when the call returns, because gravaAutorizacao writes from it.
    m_fila->EnviaCupom(*this, aNumeroVenda);
}

void TdmSAT::doEnviaCancelamentoServidor(int aNumeroVenda) {
    if (!m_fila)
        throw Exception(QStringLiteral("O envio pelo aparelho SAT compartilhado não está disponível nesta estação: "
                                       "desligue SAT/COMPARTILHA_APARELHO ou instale a fila do servidor SAT."));
    // doAtualizaVendaCancelada runs next and reads the engine's CFeCanc, so the cancellation has
    // to be loaded there by the time this returns.
    m_fila->EnviaCancelamento(*this, aNumeroVenda);
}

// ---- write-backs -------------------------------------------------------------------------------

void TdmSAT::doAtualizaVenda(int aNumeroVenda) {
    comPrefixo("[GRAVAR AUTORIZAÇÃO DO CUPOM SAT]: ", [&] {
        TCFe& c = m_sat->CFe();
        // A session number already known, 1 or more, takes precedence; 0 means the one in the
        // engine's last answer is used.
        const int sessao = fSessaoRetorno >= 1 ? fSessaoRetorno : m_sat->Resposta().numeroSessao;
        const QDateTime emissao(c.ide.dEmi().date(), c.ide.hEmi().time());
        // Key, XML, session, emission and value are set in one statement. The stored XML is what
        // reprints, the cancellation and the CFOP totals read later.
        const int n = executa(
            QStringLiteral("UPDATE venda SET cupom_sat = :numero, tipofiscal = 'SAT', ven_038 = :chave, xml = :xml, "
                           "ven_033 = :sessao, ven_037 = :emissao, pdv_codigo = 1, crt_codigo = :crt, valor_fiscal = :valor, "
                           "numero_serie_sat = :serie WHERE ven_001 = :venda AND emp_001 = :emp"),
            {c.ide.nCFe, c.infCFe.ID, QString::fromUtf8(c.XMLOriginal()), sessao, emissao,
             c.Emit.cRegTrib == RTSimplesNacional ? 1 : 0, c.Total.vCFe.ToVariant(), fNumeroSerieRetorno, aNumeroVenda,
             empresa()});
        // No row touched means that number and company match no sale; raising here keeps
        // gravaAutorizacao from reaching its commit.
        if (n == 0) throw Exception(QStringLiteral("Venda não encontrada !"));
    });
}

void TdmSAT::doAtualizaEncerramentoVenda(int aNumeroVenda) {
    comPrefixo("[GRAVAÇÃO ENCERRAMENTO DA VENDA]: ", [&] {
        TQuery q;
        abre(q, QStringLiteral("SELECT enc_001 FROM encerravenda WHERE ven_001 = :venda AND emp_001 = :emp ORDER BY enc_001"),
             {aNumeroVenda, empresa()});
        // A sale that was never closed has no payment rows to update, so the write-back stops
        // here.
        if (q.IsEmpty()) throw Exception(QStringLiteral("Não foi encontrado o encerramento da Venda !"));
        const int enc = q.FieldByName(QStringLiteral("enc_001")).AsInteger();
        executa(QStringLiteral("UPDATE encerravenda SET ven_satstatus = 23 WHERE enc_001 = :enc"), {enc});
        // The coupon's payments were filled from these rows in line order.
        TQuery linhas;
        abre(linhas, QStringLiteral("SELECT ite_001 FROM encerravendaitem WHERE enc_001 = :enc AND emp_001 = :emp ORDER BY ite_001"),
             {enc, empresa()});
        const CFe::TMPCollection& pagto = m_sat->CFe().Pagto;
        int i = 0;
        // Rows and payments are paired by position alone and the loop ends with the shorter side.
        // The code stored is the enum's position plus one, so the order of TCodigoMP matters to
        // the table.
        for (linhas.First(); !linhas.Eof() && i < pagto.Count(); linhas.Next(), ++i)
            executa(QStringLiteral("UPDATE encerravendaitem SET sfi_codigo = :codigo WHERE enc_001 = :enc AND emp_001 = :emp "
                                   "AND ite_001 = :item"),
                    {static_cast<int>(pagto[i].cMP) + 1, enc, empresa(), linhas.FieldByName(QStringLiteral("ite_001")).AsInteger()});
    });
}

void TdmSAT::doAtualizaTributacaoProdutos(int aNumeroVenda) {
    comPrefixo("[GRAVAÇÃO TRIBUTAÇÃO DOS ITENS]: ", [&] {
        TQuery q;
        // The status filter and the order are those of doPreencheItens, so that row k here stands
        // for coupon item k. Changing one query without the other would write taxes to the wrong
        // lines.
        abre(q,
             QStringLiteral("SELECT i.ite_001 FROM vendaitem i INNER JOIN materiais m ON i.mat_001 = m.mat_001 AND "
                            "m.emp_001 = i.emp_001 WHERE i.ven_001 = :venda AND i.emp_001 = :emp AND i.sit_001 = 4 "
                            "ORDER BY i.ite_001"),
             {aNumeroVenda, empresa()});
        const CFe::TDetCollection& det = m_sat->CFe().Det;
        int k = 0;
        for (q.First(); !q.Eof() && k < det.Count(); q.Next(), ++k) {
            const CFe::TDetCollectionItem& d = det[k];
            const CFe::TImposto& im = d.Imposto;
            // csosnVazio marks an item without CSOSN; the empty text then becomes 0 in cso_codigo
            // through codigoNumerico.
            const QString csosn = im.ICMS.CSOSN == csosnVazio ? QString() : CSOSNIcmsToCodigo(im.ICMS.CSOSN);
            // The values come from the coupon and not from the product's registration, so the line
            // records what was declared even if the product changes later.
            executa(QStringLiteral(
                        "UPDATE vendaitem SET orm_codigo = :origem, cst_consumidor = :cst, icms_perc = :picms, "
                        "icms_valor = :vicms, pis_codigo_saida = :pis, pis_perc = :ppis, pis_valor = :vpis, "
                        "cof_codigo_saida = :cofins, cofins_perc = :pcofins, cofins_valor = :vcofins, "
                        "cfop_consumidor = :cfop, cso_codigo = :csosn WHERE ven_001 = :venda AND emp_001 = :emp AND "
                        "ite_001 = :item"),
                    {codigoNumerico(OrigemMercadoriaToCodigo(im.ICMS.orig)),
                     codigoNumerico(CSTIcmsToCodigo(im.ICMS.CST)),
                     im.ICMS.pICMS.ToVariant(), im.ICMS.vICMS.ToVariant(), codigoNumerico(CSTPisToCodigo(im.PIS.CST)),
                     im.PIS.pPIS.ToVariant(), im.PIS.vPIS.ToVariant(), codigoNumerico(CSTCofinsToCodigo(im.COFINS.CST)),
                     im.COFINS.pCOFINS.ToVariant(), im.COFINS.vCOFINS.ToVariant(), d.Prod.CFOP, codigoNumerico(csosn),
                     aNumeroVenda, empresa(), q.FieldByName(QStringLiteral("ite_001")).AsInteger()});
        }
    });
}

// ---- cancellation ------------------------------------------------------------------------------

void TdmSAT::doCancelaCupom(int aNumeroVenda) {
    // The sale is marked only after the server or the device has returned without raising. No
    // attempt is recorded for a cancellation, since m_vendaTentativa is 0 on this path.
    comPrefixo("[CANCELAMENTO CUPOM SAT]: ", [&] {
        status(QStringLiteral("Configurando Comunicação ..."));
        doConfiguraSAT();
        if (compartilhaAparelho()) {
            status(QStringLiteral("Enviando Cancelamento para o Servidor ..."));
            doEnviaCancelamentoServidor(aNumeroVenda);
        } else {
            status(QStringLiteral("Verificando Status do Aparelho SAT ..."));
            doVerificaStatusAparelho();
            status(QStringLiteral("Cancelando Cupom Fiscal ..."));
            doEnviaCancelamentoCupom(aNumeroVenda);
        }
        status(QStringLiteral("Atualizando Dados da Venda ..."));
        doAtualizaVendaCancelada(aNumeroVenda);
        fechaStatus();
    });
}

void TdmSAT::doEnviaCancelamentoCupom(int aNumeroVenda) {
    comPrefixo("[ENVIO DE CANCELAMENTO DO CUPOM SAT]: ", [&] {
        TQuery q;
        abre(q, QStringLiteral("SELECT xml, ven_034 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp"), {aNumeroVenda, empresa()});
        // The stored XML is the source of the cancellation, so a sale without it is refused just
        // like a missing one.
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("xml")).AsString().isEmpty())
            throw Exception(QStringLiteral("Venda não encontrada !"));
        // ven_034 holds the cancellation key written by doAtualizaVendaCancelada, so a filled one
        // means the work is already done.
        if (!q.FieldByName(QStringLiteral("ven_034")).AsString().isEmpty())
            throw Exception(QStringLiteral("O Cupom Fiscal SAT da Venda %1 já foi cancelado.").arg(aNumeroVenda));
        m_sat->CFe().Clear();
        // CancelarUltimaVenda takes no key: it works on the coupon in the engine, which therefore
        // has to be this sale's own.
        m_sat->CFe().SetXMLString(q.FieldByName(QStringLiteral("xml")).AsString().toUtf8());
        m_sat->CancelarUltimaVenda();
        const TZOReSATResposta& r = m_sat->Resposta();
        if (r.codigoDeRetorno != 7000) throw Exception(QStringLiteral("[%1] %2").arg(r.codigoDeRetorno).arg(r.mensagemRetorno));
    });
}

void TdmSAT::doAtualizaVendaCancelada(int aNumeroVenda) {
    comPrefixo("[GRAVAÇÃO CANCELAMENTO DO CUPOM SAT]: ", [&] {
        CFeCanc::TCFeCanc& c = m_sat->CFeCanc();
        // The authorised key and XML stay beside the cancellation's, so both documents can still
        // be loaded.
        const int n = executa(QStringLiteral("UPDATE venda SET ven_034 = :chave, xml_cancelamento = :xml, xml_online = false "
                                             "WHERE ven_001 = :venda AND emp_001 = :emp"),
                              {c.infCFe.ID, QString::fromUtf8(c.XMLOriginal()), aNumeroVenda, empresa()});
        if (n == 0) throw Exception(QStringLiteral("Venda não encontrada !"));
    });
}

// ---- reprints ----------------------------------------------------------------------------------

void TdmSAT::doCarregaXmlImpressaoExtrato(int aNumeroVenda) {
    try {
        TQuery q;
        abre(q, QStringLiteral("SELECT xml FROM venda WHERE ven_001 = :venda AND emp_001 = :emp AND tipofiscal = 'SAT' "
                               "AND xml IS NOT NULL"),
             {aNumeroVenda, empresa()});
        // Cleared before the test, so that when the XML is missing the previously loaded sale
        // cannot be printed in its place. The error is shown in a modal message and not passed on,
        // unlike in doCarregaXmlVenda.
        m_sat->CFe().Clear();
        if (q.IsEmpty()) throw Exception(kSemXmlImpressao);
        m_sat->CFe().SetXMLString(q.FieldByName(QStringLiteral("xml")).AsString().toUtf8());
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        ufrmAvisoSistema::TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro,
                                                                QStringLiteral("[Erro ao imprimir Venda %1]").arg(aNumeroVenda),
                                                                e.message());
    }
}

void TdmSAT::doCarregaXmlVenda(int aNumeroVenda) {
    TQuery q;
    abre(q, QStringLiteral("SELECT xml FROM venda WHERE ven_001 = :venda AND emp_001 = :emp AND tipofiscal = 'SAT' "
                           "AND xml IS NOT NULL"),
         {aNumeroVenda, empresa()});
    // Cleared even when the XML is missing, so after the error the engine does not still hold
    // another sale's coupon.
    m_sat->CFe().Clear();
    if (q.IsEmpty()) throw Exception(QStringLiteral("Não foi possível encontrar o XML do Cupom Fiscal !"));
    m_sat->CFe().SetXMLString(q.FieldByName(QStringLiteral("xml")).AsString().toUtf8());
}

void TdmSAT::doCarregaXmlCancelamento(int aNumeroVenda) {
    TQuery q;
    abre(q, QStringLiteral("SELECT xml_cancelamento FROM venda WHERE ven_001 = :venda AND emp_001 = :emp AND "
                           "tipofiscal = 'SAT' AND xml_cancelamento IS NOT NULL"),
         {aNumeroVenda, empresa()});
    // Works on the cancellation document only; the coupon loaded in CFe stays as it was.
    m_sat->CFeCanc().Clear();
    if (q.IsEmpty()) throw Exception(QStringLiteral("Não foi possível encontrar o XML de Cancelamento do Cupom Fiscal !"));
    m_sat->CFeCanc().SetXMLString(q.FieldByName(QStringLiteral("xml_cancelamento")).AsString().toUtf8());
}

// ---- CFOP totals and logs ----------------------------------------------------------------------

void TdmSAT::doProcessaApuracaoCFOP(int aMes, int aAno, int aStatus, QSqlDatabase db) {
    // This run's own table: per CFOP in the order met.
    std::vector<std::pair<QString, Currency>> totais;
    // Adds up the item values by CFOP from the stored XMLs and not from the item table, so the
    // totals are those declared on the coupons.
    comPrefixo("[LEITURA XML CFOP]: ", [&] {
        const QDate inicio(aAno, aMes, 1);
        if (!inicio.isValid()) throw Exception(QStringLiteral("Mês %1/%2 inválido.").arg(aMes).arg(aAno));
        // One month on and one day back gives the last day: 2/2024 ends on the 29th. The query
        // then takes what lies before the following day, so a coupon issued at 23:59 on the last
        // day is still in.
        const QDate fim = inicio.addMonths(1).addDays(-1);
        TQuery q(db);
        // For status 2 only sales with a cancellation key in ven_034 are taken.
        abre(q,
             QStringLiteral("SELECT xml FROM venda WHERE emp_001 = :emp AND sit_001 = :status AND ven_037 >= CAST(:inicio AS date) "
                            "AND ven_037 < CAST(:fim AS date) + 1 AND xml IS NOT NULL") +
                 (aStatus == 2 ? QStringLiteral(" AND ven_034 IS NOT NULL") : QString()) +
                 QStringLiteral(" ORDER BY ven_001"),
             {empresa(), aStatus, inicio, fim});
        TCFe cfe;
        for (q.First(); !q.Eof(); q.Next()) {
            cfe.Clear();
            cfe.SetXMLString(q.FieldByName(QStringLiteral("xml")).AsString().toUtf8());
            for (int i = 0; i < cfe.Det.Count(); ++i) {
                const CFe::TProd& p = cfe.Det[i].Prod;
                // A linear search keeps the order of first appearance. Items of 10.00 and 5.00
                // under one CFOP and 3.00 under another give two entries, 15.00 and 3.00.
                auto it = std::find_if(totais.begin(), totais.end(), [&](const auto& t) { return t.first == p.CFOP; });
                if (it == totais.end())
                    totais.emplace_back(p.CFOP, p.vItem);
                else
                    it->second = it->second + p.vItem;
            }
        }
    });
    // Replaced also by none: a month whose coupons were all cancelled keeps no issued totals.
    TdmConsultas::doGravaApuracaoCFOP(empresa(), aMes, aAno, aStatus, kSAT, totais, db);
}

void TdmSAT::doLimparLogZoreSAT() {
    const QString pasta = ConstSAT::ValoresSAT().PastaLogZore;
    // An empty path would make QDir work on the current directory, so nothing is deleted without a
    // configured folder.
    if (pasta.isEmpty()) return;
    const QDate limite = Clock::Now().date().addDays(-90);
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList({QStringLiteral("log_*.txt")}, QDir::Files)) {
        // The age comes from the name and not from the file's time: "log_05032024.txt" gives 5
        // March 2024. A name without a valid date is left alone, and a file exactly 90 days old is
        // removed.
        const QDate dia = QDate::fromString(nome.mid(4, 8), QStringLiteral("ddMMyyyy"));
        if (dia.isValid() && dia <= limite) QFile::remove(dir.filePath(nome));
    }
}

// ---- the coupon filled from the sale -----------------------------------------------------------

TCodigoMP TdmSAT::doRetornaFormaFiscal(int aIndice) {
    // Keeps the index inside the table of 16. doPreenchePagamento tests the same range beforehand,
    // so that its message can name the payment form.
    if (aIndice < 0 || aIndice > 15) throw Exception(QStringLiteral("Código fiscal de pagamento inválido: %1").arg(aIndice));
    return kFormasFiscais[aIndice];
}

void TdmSAT::doConsultaImpostoLeiTransparencia(const QString& aNCM, double aValorItem, double& aValorFederal,
                                                double& aValorEstadual, double& aValorMunicipal) {
    try {
        TQuery q;
        abre(q, QStringLiteral("SELECT chave, aliqfednacional, aliqestadual, aliqmunicipal FROM ibpt WHERE ncm = :ncm"),
             {aNCM});
        // An unknown NCM leaves the three outputs as they came in, so the caller has to start them
        // at 0.
        if (q.IsEmpty()) return;
        // Kept for the footer, which cites it; the last item whose NCM was found decides the
        // value.
        fTabelaIBPT = q.FieldByName(QStringLiteral("chave")).AsString().trimmed();
        // The rates are percentages: 13.45 on an item of 200.00 gives 26.90.
        aValorFederal = q.FieldByName(QStringLiteral("aliqfednacional")).AsFloat() / 100.0 * aValorItem;
        aValorEstadual = q.FieldByName(QStringLiteral("aliqestadual")).AsFloat() / 100.0 * aValorItem;
        aValorMunicipal = q.FieldByName(QStringLiteral("aliqmunicipal")).AsFloat() / 100.0 * aValorItem;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        // The estimate is informative; a lookup that fails leaves the item without one.
    }
}

void TdmSAT::doPreencheCabecalho(int aNumeroVenda) {
    comPrefixo("[PREENCHIMENTO DO CABEÇALHO DA VENDA]: ", [&] {
        TQuery q;
        // The inner join asks for a closing row, so an unclosed sale is reported as not found. The
        // client is joined loosely, since a sale may have no registered one.
        abre(q,
             QStringLiteral("SELECT v.cpf_cliente, e.enc_006, e.enc_007, c.cli_002, v.logistica, v.tipo_retirada, "
                            "v.valor_taxa_adicional FROM venda v LEFT JOIN clientes c ON v.cli_001 = c.cli_001 AND "
                            "c.emp_001 = v.emp_001 INNER JOIN encerravenda e ON e.ven_001 = v.ven_001 AND "
                            "e.emp_001 = v.emp_001 WHERE v.ven_001 = :venda AND v.emp_001 = :emp ORDER BY e.enc_001"),
             {aNumeroVenda, empresa()});
        if (q.IsEmpty()) throw Exception(QStringLiteral("Venda não encontrada !"));
        TCFe& c = m_sat->CFe();
        const QString cpf = q.FieldByName(QStringLiteral("cpf_cliente")).AsString().trimmed();
        if (!cpf.isEmpty()) c.Dest.CNPJCPF = cpf;
        const QString nome = q.FieldByName(QStringLiteral("cli_002")).AsString().trimmed();
        if (!nome.isEmpty()) c.Dest.xNome = nome;
        const Currency acrescimoFechamento = dinheiro(q.FieldByName(QStringLiteral("enc_006")));
        Currency desconto = dinheiro(q.FieldByName(QStringLiteral("enc_007")));
        // With 8.00 in enc_006 and an additional fee of 1.00 the surcharge starts at 9.00; the
        // delivery case below takes the 8.00 out again and leaves 1.00.
        Currency acrescimo = acrescimoFechamento + dinheiro(q.FieldByName(QStringLiteral("valor_taxa_adicional")));
        // iFood's delivery fee is iFood's, not the sale's: it leaves the surcharge before the
        // discount is netted against what is left, so the coupon declares what the sale charged.
        if (q.FieldByName(QStringLiteral("tipo_retirada")).AsString().trimmed() == QLatin1String("DELIVERY") &&
            q.FieldByName(QStringLiteral("logistica")).AsString().trimmed() == QLatin1String("IFOOD") &&
            TConfigIni::LeBoolean(QStringLiteral("IFOOD"), QStringLiteral("RETIRA_TAXA_ENTREGA"), true))
            acrescimo = acrescimo - acrescimoFechamento;
        // Negative amounts count as zero, so the netting below works on two values of zero or
        // more.
        if (acrescimo < Currency()) acrescimo = Currency();
        if (desconto < Currency()) desconto = Currency();
        CompensaDescontoAcrescimo(desconto, acrescimo);
        c.Total.DescAcrEntr.vDescSubtot = desconto;
        c.Total.DescAcrEntr.vAcresSubtot = acrescimo;
    });
}

void TdmSAT::doPreencheItens(int aNumeroVenda) {
    // Adds one coupon item for each sale line of status 4, with its taxes and its share of the tax
    // estimate. Problems in the products' data are gathered over all the lines and raised together
    // at the end, so the operator gets them in one message and the coupon is not sent.
    comPrefixo("[PREENCHIMENTO DOS ITENS DO CUPOM]: ", [&] {
        TQuery q;
        abre(q,
             QStringLiteral(
                 "SELECT i.mat_001 AS id, m.mat_004 AS codigo, m.mat_003 AS descricao, m.orm_codigo AS origem, "
                 "m.cfop_consumidor AS cfop, m.ncm, m.cst_consumidor AS cst, m.icms AS aliq_icms, m.cso_codigo AS csosn, "
                 "m.pis_codigo_saida AS pis, m.pis AS aliq_pis, m.cof_codigo_saida AS cofins, m.cofins AS aliq_cofins, "
                 "m.cest, m.gtin, i.ite_002 AS qtde, i.ite_003 AS vl_unitario, i.ite_005 AS vl_total, i.desconto, "
                 "i.acrescimo, u.uni_003 AS und, m.codigo_anp FROM vendaitem i INNER JOIN materiais m ON "
                 "i.mat_001 = m.mat_001 AND m.emp_001 = i.emp_001 INNER JOIN unidades u ON u.uni_001 = m.uni_001 AND "
                 "u.emp_001 = m.emp_001 WHERE i.ven_001 = :venda AND i.emp_001 = :emp AND i.sit_001 = 4 "
                 "ORDER BY i.ite_001"),
             {aNumeroVenda, empresa()});
        if (q.IsEmpty()) throw Exception(QStringLiteral("Essa Venda não possui Itens !"));
        TCFe& c = m_sat->CFe();
        // The regime decides which code is required below: CSOSN under Simples Nacional, CST
        // otherwise.
        const bool simples = c.Emit.cRegTrib == RTSimplesNacional;
        const bool codigoCustomizado =
            TConfigIni::LeBoolean(QStringLiteral("SAT"), QStringLiteral("PREENCHER_XML_CODIGO_CUSTOMIZADO"), false);
        QString mensagem;
        int item = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            ++item;
            const auto campo = [&](const char* nome) -> TField& { return q.FieldByName(QString::fromLatin1(nome)); };
            const auto texto = [&](const char* nome) { return campo(nome).AsString().trimmed(); };
            QString problemas;
            const QString ncm = texto("ncm");
            // Only the length is tested, so a code of 2 or 8 characters passes whether or not the
            // tax table knows it.
            if (ncm.isEmpty())
                problemas = QStringLiteral("* Informe o Código NCM do Produto\r\n");
            else if (ncm.size() != 8 && ncm.size() != 2)
                problemas = QStringLiteral("* Código NCM deve conter 2 ou 8 dígitos, informado [") + ncm + QStringLiteral("]") + kCRLF;
            if (campo("cfop").IsNull() || texto("cfop").isEmpty()) problemas += QStringLiteral("* Informe o Código CFOP do Produto") + kCRLF;
            if (campo("cofins").IsNull()) problemas += QStringLiteral("* Informe o Código COFINS do Produto") + kCRLF;
            if (campo("pis").IsNull()) problemas += QStringLiteral("* Informe o Código PIS do Produto") + kCRLF;
            if (simples) {
                if (campo("csosn").IsNull()) problemas += QStringLiteral("* Informe o Código CSOSN do Produto") + kCRLF;
            } else if (campo("cst").IsNull()) {
                problemas += QStringLiteral("* Informe o Código CST do Produto") + kCRLF;
            }

            CFe::TDetCollectionItem& d = c.Det.New();
            d.nItem = item;
            CFe::TProd& p = d.Prod;
            // The product's internal number identifies the item unless the setting asks for its
            // registered code.
            p.cProd = codigoCustomizado ? texto("codigo") : texto("id");
            const QString gtin = texto("gtin");
            // A barcode that fails its check is left out of the coupon; it does not hold up the
            // sale.
            if (!gtin.isEmpty() && ValidarGTIN(gtin)) p.cEAN = gtin;
            p.xProd = texto("descricao");
            p.NCM = ncm;
            p.CEST = texto("cest");
            p.CFOP = texto("cfop");
            p.uCom = texto("und");
            p.indRegra = irArredondamento;
            const QString anp = texto("codigo_anp");
            // A filled ANP code is what makes the item fuel. That adds the observation below and
            // gives the unit value a third decimal place.
            p.EhCombustivel = !anp.isEmpty();
            if (p.EhCombustivel) {
                CFe::TobsFiscoDetCollectionItem& o = p.obsFiscoDet.New();
                o.xCampoDet = QStringLiteral("Cod. Produto ANP");
                o.xTextoDet = anp;
            }
            const double qtde = campo("qtde").AsFloat();
            const double total = campo("vl_total").AsFloat();
            const Currency desconto = dinheiro(campo("desconto"));
            const Currency acrescimo = dinheiro(campo("acrescimo"));
            // Below a quantity of 1 the unit value is worked back from the line total without the
            // surcharge: 0.5 for 6.00 with 1.00 of surcharge gives 10.00. A quantity of zero or
            // less gives 0, which avoids a division by zero.
            const double unitario = qtde >= 1 ? campo("vl_unitario").AsFloat()
                                   : qtde > 0 ? (total - acrescimo.ToDouble()) / qtde
                                              : 0.0;
            // The device multiplies what it receives: quantity with 4 places, the unit value with
            // 2 (3 for fuel). What that product misses of the line total goes to the item's own
            // discount or surcharge, so the coupon's total is the sale's to the cent.
            const int casasUnitario = p.EhCombustivel ? 3 : 2;
            // From here the sum is done in whole numbers, so binary fractions cannot move a cent:
            // a quantity of 0.333 becomes 3330 and a unit value of 9.99 becomes 999.
            const qint64 q4 = std::llround(qtde * 10000.0);
            const qint64 escalaU = p.EhCombustivel ? 1000 : 100;
            const qint64 u = std::llround(RoundABNT(unitario, casasUnitario) * static_cast<double>(escalaU));
            p.qCom = static_cast<double>(q4) / 10000.0;
            p.vUnCom = static_cast<double>(u) / static_cast<double>(escalaU);
            // Ten-thousandths times cents gives millionths, so the factor 10 brings ordinary items
            // to the scale that fuel reaches with its three places: 3330 x 999 x 10 is 33266700.
            const qint64 bruto = q4 * u * (p.EhCombustivel ? 1 : 10);  // ten-millionths
            // Adding 50000, half a cent on this scale, rounds half up: 33266700 becomes 333, that
            // is 3.33.
            const qint64 vProd = (bruto + 50000) / 100000;               // cents, as the device rounds
            const qint64 alvo = std::llround(RoundABNT(total, 2) * 100.0);
            qint64 vDesc = centavos(desconto);
            qint64 vOutro = centavos(acrescimo);
            // With a product of 3.33, no discount and a line total of 3.32 the difference is -1,
            // and one cent goes to the discount; a total of 3.34 puts one cent in the surcharge.
            // Either way product less discount plus surcharge then equals alvo.
            const qint64 diferenca = alvo - (vProd - vDesc + vOutro);
            if (diferenca > 0)
                vOutro += diferenca;
            else if (diferenca < 0)
                vDesc -= diferenca;
            p.vDesc = deCentavos(vDesc);
            p.vOutro = deCentavos(vOutro);

            CFe::TImposto& im = d.Imposto;
            bool ok = false;
            // Only a null origin counts as "0"; an empty text goes to the converter as it is.
            const QString origem = campo("origem").IsNull() ? QStringLiteral("0") : texto("origem");
            im.ICMS.orig = StrToOrigemMercadoria(ok, origem);
            if (!ok) problemas += QStringLiteral("* Origem da mercadoria inválida [") + origem + QStringLiteral("]") + kCRLF;
            const auto cstIcms = [&] {
                const QString cst = doisDigitos(campo("cst").AsInteger());
                if (!TryCodigoToCSTIcms(cst, im.ICMS.CST))
                    problemas += QStringLiteral("* Código CST do Produto inválido [") + cst + QStringLiteral("]") + kCRLF;
            };
            // Converted under both regimes when there is one; its absence was reported above for
            // the normal regime only.
            if (!campo("cst").IsNull()) cstIcms();
            const QString pis = doisDigitos(campo("pis").AsInteger());
            const QString cofins = doisDigitos(campo("cofins").AsInteger());
            // A null code was already reported above, so it is not reported again as invalid.
            if (!campo("pis").IsNull() && !TryCodigoToCSTPis(pis, im.PIS.CST))
                problemas += QStringLiteral("* Código PIS do Produto inválido [") + pis + QStringLiteral("]") + kCRLF;
            if (!campo("cofins").IsNull() && !TryCodigoToCSTCofins(cofins, im.COFINS.CST))
                problemas += QStringLiteral("* Código COFINS do Produto inválido [") + cofins + QStringLiteral("]") + kCRLF;
            if (simples) {
                const QString csosn = texto("csosn");
                if (!campo("csosn").IsNull() && !TryCodigoToCSOSNIcms(csosn, im.ICMS.CSOSN))
                    problemas += QStringLiteral("* Código CSOSN do Produto inválido [") + csosn + QStringLiteral("]") + kCRLF;
                // Under Simples Nacional the PIS and COFINS bases and rates go out as zero, and no
                // ICMS rate is set here.
                im.PIS.vBC = Currency();
                im.PIS.pPIS = Currency();
                im.COFINS.vBC = Currency();
                im.COFINS.pCOFINS = Currency();
            } else {
                im.ICMS.pICMS = Currency::FromVariant(campo("aliq_icms").Value());
                // The base is the sale's line total in cents, after discount and surcharge. The
                // PIS and COFINS rates go as fractions, 1.65 per cent becoming 0.0165, while the
                // ICMS rate above is passed as registered.
                im.PIS.vBC = deCentavos(alvo);
                im.PIS.pPIS = Currency::FromDouble(campo("aliq_pis").AsFloat() / 100.0);
                im.COFINS.vBC = deCentavos(alvo);
                im.COFINS.pCOFINS = Currency::FromDouble(campo("aliq_cofins").AsFloat() / 100.0);
            }

            // Started at 0 for each item, because the lookup does not touch them when it finds
            // nothing or fails.
            double federal = 0, estadual = 0, municipal = 0;
            doConsultaImpostoLeiTransparencia(ncm, total, federal, estadual, municipal);
            im.vItem12741 = Currency::FromDouble(RoundABNT(federal + estadual + municipal, 2));
            // The running totals are rounded after each item, so what the footer prints is a sum
            // in whole cents.
            fTotalFederal = RoundABNT(fTotalFederal + federal, 2);
            fTotalEstadual = RoundABNT(fTotalEstadual + estadual, 2);
            fTotalMunicipal = RoundABNT(fTotalMunicipal + municipal, 2);

            if (!problemas.isEmpty())
                mensagem += kCRLF + QStringLiteral("ITEM [%1] - ").arg(item) + texto("descricao") + kCRLF + problemas + kCRLF +
                            QStringLiteral("** Códigos Fiscais **") + kCRLF +
                            QStringLiteral("-> Sempre verifique com a CONTABILIDADE, não corra o risco de pagar imposto errado !");
        }
        if (!mensagem.isEmpty()) throw Exception(mensagem);
    });
}

void TdmSAT::doPreenchePagamento(int aNumeroVenda) {
    comPrefixo("[PREENCHER FORMAS DE PAGAMENTO]: ", [&] {
        TQuery q;
        // The change is added back to the amount, so a line of 18.00 with 2.00 of change is
        // declared as 20.00. The card administrator is a constant of the query and is used below
        // for credit and debit cards only.
        abre(q,
             QStringLiteral("SELECT i.ite_001, f.for_002 AS nome, f.sfi_codigo AS codigo, i.ite_003 + "
                            "COALESCE(i.troco_dinheiro, 0.00) AS valor, 999 AS adm_cartao FROM encerravendaitem i "
                            "INNER JOIN formapgto f ON i.id_formapgto = f.for_001 AND f.emp_001 = i.emp_001 "
                            "INNER JOIN encerravenda e ON e.enc_001 = i.enc_001 WHERE e.ven_001 = :venda AND "
                            "e.emp_001 = :emp ORDER BY e.enc_001, i.ite_001"),
             {aNumeroVenda, empresa()});
        if (q.IsEmpty()) throw Exception(QStringLiteral("Essa Venda não possui Formas de Pagamento !"));
        TCFe& c = m_sat->CFe();
        for (q.First(); !q.Eof(); q.Next()) {
            const int codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
            // A null code needs its own test: read as a number it could pass for 0, which is a
            // valid code.
            if (q.FieldByName(QStringLiteral("codigo")).IsNull() || codigo < 0 || codigo > 15)
                throw Exception(QStringLiteral("A forma de pagamento \"%1\" tem o código fiscal [%2], fora da tabela do SAT "
                                               "(0 a 15): corrija o cadastro da forma de pagamento.")
                                    .arg(q.FieldByName(QStringLiteral("nome")).AsString().trimmed(),
                                         q.FieldByName(QStringLiteral("codigo")).AsString()));
            CFe::TMPCollectionItem& mp = c.Pagto.New();
            mp.vMP = dinheiro(q.FieldByName(QStringLiteral("valor")));
            mp.cMP = doRetornaFormaFiscal(codigo);
            if (mp.cMP == mpCartaodeCredito || mp.cMP == mpCartaodeDebito)
                mp.cAdmC = q.FieldByName(QStringLiteral("adm_cartao")).AsInteger();
        }
    });
}

void TdmSAT::doPreencheRodape(int aNumeroVenda) {
    comPrefixo("[PREENCHER RODAPÉ DO CUPOM SAT]: ", [&] {
        TQuery v;
        abre(v, QStringLiteral("SELECT ven_029, ven_024 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp"),
             {aNumeroVenda, empresa()});
        // resolveTentativa recognises a sale by this opening, so the text and its semicolons
        // cannot change here without changing there.
        QString t = QStringLiteral(";Venda: %1;").arg(aNumeroVenda);
        if (!v.IsEmpty() && v.FieldByName(QStringLiteral("ven_024")).AsString().trimmed() == QLatin1String("B"))
            t += QStringLiteral(";** SENHA: ") + v.FieldByName(QStringLiteral("ven_029")).AsString().trimmed() +
                 QStringLiteral(" **;;");
        TQuery r;
        abre(r,
             QStringLiteral("SELECT documento, data_vencimento, valor FROM creceber WHERE id_venda = :venda "
                            "ORDER BY data_vencimento, id_creceber"),
             {aNumeroVenda});
        if (!r.IsEmpty()) {
            // Fixed to Brazil, so 1234.5 prints as "1.234,50" whatever the station's own locale.
            const QLocale br(QLocale::Portuguese, QLocale::Brazil);
            t += QStringLiteral("Documento    Vencimento    Valor;");
            for (r.First(); !r.Eof(); r.Next()) {
                // Dots fill each column up to 16 characters: a document "123" is followed by
                // thirteen of them. A longer text is not cut and pushes the rest along.
                t += r.FieldByName(QStringLiteral("documento")).AsString().leftJustified(16, QLatin1Char('.'));
                t += r.FieldByName(QStringLiteral("data_vencimento")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy"))
                         .leftJustified(16, QLatin1Char('.'));
                t += QStringLiteral("R$ ") + br.toString(RoundABNT(r.FieldByName(QStringLiteral("valor")).AsFloat(), 2), 'f', 2) +
                     QLatin1Char(';');
            }
            t += QStringLiteral(" ;;");
        }
        TCFe& c = m_sat->CFe();
        // The sum of the three figures printed below, so the coupon's field and its text agree.
        c.Total.vCFeLei12741 = Currency::FromDouble(RoundABNT(fTotalFederal + fTotalEstadual + fTotalMunicipal, 2));
        // The receipt's amounts read "1,23" whatever the station's locale.
        const auto valor = [](double d) { return QString::number(RoundABNT(d, 2), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
        // Without an NCM found in the table the parentheses stay empty and the three amounts read
        // "0,00".
        t += QStringLiteral("Tributos Incidentes Lei Federal 12.741/12 (") + fTabelaIBPT + QStringLiteral("):") +
             QStringLiteral(" ;Federal R$ ") + valor(fTotalFederal) + QStringLiteral(" ;Estadual R$ ") + valor(fTotalEstadual) +
             QStringLiteral(" ;Municipal R$ ") + valor(fTotalMunicipal);
        c.InfAdic.infCpl = t;
    });
}

// Leaves at most one of the two above zero and keeps their difference: a discount of 5.00 against
// a surcharge of 8.00 becomes 0 and 3.00, and equal values both become 0. When either is zero or
// negative, nothing changes.
void CompensaDescontoAcrescimo(Currency& desconto, Currency& acrescimo) {
    if (desconto <= Currency() || acrescimo <= Currency()) return;
    if (desconto < acrescimo) {
        acrescimo = acrescimo - desconto;
        desconto = Currency();
    } else {
        desconto = desconto - acrescimo;
        acrescimo = Currency();
    }
}

// These two hand out the shared values that TdmSAT's constructor and doConfiguraSAT load, so one
// of those has to have run before.
QString CodigoAtivacaoSAT() { return ConstSAT::ValoresSAT().EDSATCODATIVACAO; }
QString AssinaturaSoftwareHouseSAT() { return ConstSAT::ValoresSAT().EDASSSWH; }

}  // namespace zunfo

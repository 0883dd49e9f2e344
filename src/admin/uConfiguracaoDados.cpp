/*
 * Gathers the settings of Config.ini, the settings file, the company row and config_mobile into
 * one map keyed by control name, and writes them back. Loops over the catalogue decide which store
 * a control uses, and functions registered by other areas run at fixed points in between. On
 * loading, a later store replaces what an earlier one put in the map, so the order of steps is the
 * order of precedence. On saving, the checks come first, then the files, then a database
 * transaction, and near the end the running menu is told. A snapshot of the loaded map lets
 * unchanged controls be skipped.
 */
#include "admin/uConfiguracaoDados.h"

#include "admin/uArmazensConfiguracao.h"
#include "admin/uConfigMobile.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uProgramasCompanheiros.h"
#include "core/uSegredos.h"
#include "core/uSessao.h"
#include "core/uTaxaServico.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <map>
#include <mutex>

namespace zunfo::admin {
namespace {

using T = TTipoConfiguracao;
using Dialog::Sistema::TDialog;

// Not owned here. While it is null, a save still works out what to apply but tells no one.
IMenuConfiguracao* g_menu = nullptr;
std::function<QString()> g_ipLocal;

// The registered steps and checks, shared by the whole process and guarded by the one mutex. The
// multimap allows several functions for one step and keeps them in the order they were registered.
// geracao rises by one with each Limpa, so a caller that kept the number can tell that its
// registrations are gone.
struct Etapas {
    std::mutex mutex;
    std::multimap<TEtapaConfiguracao, TEtapasConfiguracao::TEtapa> etapas;
    std::vector<TEtapasConfiguracao::TVerificacao> verificacoes;
    int geracao = 0;
};
Etapas& etapas() {
    // Built on first use, so a registration made while other files' static objects are being set
    // up already finds it ready.
    static Etapas e;
    return e;
}

// These three groups do not overlap and leave out Decimal. The readers and writers below test for
// logical, number and Decimal in turn and treat what remains as text, so a new kind must join a
// group here or it will be handled as text.
bool isTexto(T t) { return t == T::Texto || t == T::Senha || t == T::Memo || t == T::Arquivo || t == T::Pasta || t == T::Lista; }
bool isNumero(T t) { return t == T::Spin || t == T::Radio || t == T::ListaIndice; }
bool isLogico(T t) { return t == T::Marcacao || t == T::SimNao || t == T::Chave; }

// The company row's columns the row's post writes (the screen's data-bound fields, the users
// and dates of the record, the certificate).
const char* const kColunasPost[] = {
    "emp_002", "emp_003", "emp_004", "emp_005", "emp_006", "emp_007", "emp_008", "cep_004", "cep_003", "cid_001",
    "cep_002", "emp_011", "emp_012", "emp_013", "emp_014", "usu_001_1", "usu_001_2", "dat_001_1", "dat_001_2",
    "crt_codigo", "taxadeliverypadrao", "b_pdv_coletivo", "b_permite_fechamento_caixa_venda_aberta",
    "numero_comanda_inicio", "numero_comanda_fim", "numero_nfce", "codigo_ibge", "aliquota_sn",
    "controla_justificativa_cancelamento", "controla_justificativa_desconto", "numero_pedido_por_canal",
    "bloqueia_estoque_negativo", "controla_desconto", "percentual_desconto", "fila_unica", "exibe_msg_erro_impressora",
    "exibe_msg_ocupado_impressora", "taxa_servico", "certificado", "senha_certificado"};

// The saver's own UPDATE.
const char* const kColunasUpdate[] = {"tipo_couvert_mesa", "tipo_couvert_comanda", "modo_escpos", "intervalo_monitoramento",
                                      "intervalo_impressoes", "fila_unica", "exibe_msg_erro_impressora",
                                      "exibe_msg_ocupado_impressora", "taxa_servico_regulamentada", "taxa_servico",
                                      "tempo_sem_pedido", "via_estabelecimento_nfce"};

// A control's value as the column's type; a column that was null stays null while the
// control shows its neutral value (no city chosen is not city 0).
QVariant paraColuna(const QVariant& original, const QVariant& valor) {
    // The loaded value carries the column's type even when it is null, and that type decides the
    // conversion below.
    const QMetaType tipo = original.metaType();
    // Zero, false, empty and invalid count as neutral, but a typed text "0" does not: for a null
    // column a spin box at 0 stays null, while the text "0" is converted and written.
    if (original.isNull() && (!valor.isValid() || valor.toString().isEmpty() || (valor.toDouble() == 0 && valor.typeId() != QMetaType::QString)))
        return QVariant(tipo);
    switch (tipo.id()) {
    case QMetaType::Bool: return valor.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (valor.typeId() == QMetaType::Bool) return valor.toBool() ? 1 : 0;
        return valor.toInt();
    case QMetaType::Double: return valor.toDouble();
    case QMetaType::QString: return valor.toString();
    // Other column types, such as dates, take the value as it comes.
    default: return valor;
    }
}

// The opposite direction of paraColuna. A null becomes the neutral value of the control's kind,
// and a logical column may be a Boolean or a number, where anything but 0 counts as true.
QVariant daColuna(const TItemConfiguracao& i, const QVariant& x) {
    if (isLogico(i.tipo)) return !x.isNull() && (x.typeId() == QMetaType::Bool ? x.toBool() : x.toInt() != 0);
    if (isNumero(i.tipo)) return x.isNull() ? 0 : x.toInt();
    if (i.tipo == T::Decimal) return x.isNull() ? 0.0 : x.toDouble();
    return x.isNull() ? QString() : x.toString();
}

}  // namespace

void SetMenuConfiguracao(IMenuConfiguracao* menu) { g_menu = menu; }
IMenuConfiguracao* MenuConfiguracao() { return g_menu; }

// Fixed notation with no thousands separator: 1234.5 with two decimals becomes "1234,50".
QString TextoDecimal(double v, int casas) { return QString::number(v, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The points are dropped as thousands separators when a comma is present: "1.234,56" becomes
// "1234,56" and then 1234.56. Without a comma the point is the decimal one, so "1.234" is read as
// 1.234. Text that is no number gives 0 and sets ok to false; ok may be null.
double DecimalDoTexto(const QString& s, bool* ok) {
    QString t = s.trimmed();
    // "1.234,56" and "12,5" as the comma locale writes them; "12.5" as a plain number.
    if (t.contains(QLatin1Char(','))) t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool b = false;
    const double d = t.toDouble(&b);
    if (ok) *ok = b;
    return b ? d : 0.0;
}

// ---- steps of other areas ----

void TEtapasConfiguracao::Registra(TEtapaConfiguracao etapa, TEtapa fn) {
    std::lock_guard lock(etapas().mutex);
    etapas().etapas.emplace(etapa, std::move(fn));
}
void TEtapasConfiguracao::RegistraVerificacao(TVerificacao fn) {
    std::lock_guard lock(etapas().mutex);
    etapas().verificacoes.push_back(std::move(fn));
}
// A step that Executa has already copied still runs to its end; the clearing takes effect from the
// next call.
void TEtapasConfiguracao::Limpa() {
    std::lock_guard lock(etapas().mutex);
    etapas().etapas.clear();
    etapas().verificacoes.clear();
    ++etapas().geracao;
}
int TEtapasConfiguracao::Geracao() {
    std::lock_guard lock(etapas().mutex);
    return etapas().geracao;
}
void TEtapasConfiguracao::Executa(TEtapaConfiguracao etapa, TConfiguracaoDados& dados) {
    std::vector<TEtapa> fns;
    {
        // The functions are copied under the lock and run after it is released. A step may then
        // register others or call Limpa itself; with the mutex still held that would lock the
        // thread against itself.
        std::lock_guard lock(etapas().mutex);
        const auto [a, b] = etapas().etapas.equal_range(etapa);
        for (auto it = a; it != b; ++it) fns.push_back(it->second);
    }
    for (const TEtapa& f : fns) f(dados);
}
// The first check that answers false ends the round and the later ones are not asked. With no
// check registered the answer is true.
bool TEtapasConfiguracao::Verifica(TConfiguracaoDados& dados) {
    std::vector<TVerificacao> fns;
    {
        std::lock_guard lock(etapas().mutex);
        fns = etapas().verificacoes;
    }
    for (const TVerificacao& f : fns)
        if (!f(dados)) return false;
    return true;
}

// ---- the screen's data ----

TConfiguracaoDados::TConfiguracaoDados() = default;
TConfiguracaoDados::~TConfiguracaoDados() = default;

// Falls back in two stages: a control with no value in the map shows the neutral value of its
// kind, not the catalogue's padrao, and a name the catalogue does not know gives an invalid
// QVariant.
QVariant TConfiguracaoDados::Valor(const QString& controle) const {
    const auto it = valores.constFind(controle);
    if (it != valores.constEnd()) return *it;
    const TItemConfiguracao* i = TCatalogoConfiguracao::Item(controle);
    return i ? ValorNeutro(i->tipo) : QVariant();
}

QString TConfiguracaoDados::ArquivoCFG() { return Paths::InProgramFolder(QStringLiteral("CONF/CONFIGURACAO.XML")); }

QString TConfiguracaoDados::IPLocal() {
    // Both a missing function and one that returns nothing lead to the loopback address, so the
    // addresses built from this are never left without a host.
    const QString ip = g_ipLocal ? g_ipLocal() : QString();
    return ip.isEmpty() ? QStringLiteral("127.0.0.1") : ip;
}
void TConfiguracaoDados::SetIPLocal(std::function<QString()> fn) { g_ipLocal = std::move(fn); }

QString TConfiguracaoDados::EnderecoComandaPadrao() {
    // Reads through TConfigIni and not m_ini, because this also has to work when no load or save
    // is running.
    const QString guardado = TConfigIni::LeString(QStringLiteral("MOBILE"), QStringLiteral("IP_SERVIDOR"), QString());
    return guardado.isEmpty() ? QStringLiteral("%1:8888/comanda/").arg(IPLocal()) : guardado;
}

// Keeps the logged company's row as a map of lower-case column names, together with the names
// joined from users, city, state and country. The outer joins keep the row when, for example, no
// city is set.
void TConfiguracaoDados::CarregaEmpresa() {
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral(
        "SELECT e.*, u1.usu_002 AS inclusao, u2.usu_002 AS edicao, cid.cid_002, est.est_003, pai.pai_002, "
        "CAST(fn_situacoes(e.sit_001) AS varchar(40)) AS situacao "
        "FROM empresas e "
        "LEFT OUTER JOIN usuarios u1 ON (u1.usu_001 = e.usu_001_1) "
        "LEFT OUTER JOIN usuarios u2 ON (u2.usu_001 = e.usu_001_2) "
        "LEFT OUTER JOIN cidades cid ON (cid.cid_001 = e.cid_001) "
        "LEFT OUTER JOIN estados est ON (est.est_001 = cid.est_001) "
        "LEFT OUTER JOIN paises pai ON (pai.pai_001 = est.pai_001) "
        "WHERE e.emp_001 = :id"));
    q.bindValue(QStringLiteral(":id"), DadosSessao().iEmp);
    if (!q.exec()) throw Exception(QStringLiteral("[INSTRUÇÃO SQL] - ") + q.lastError().text());
    // Cleared after the query has succeeded: a failed query leaves the previous row in place,
    // while a company not found leaves the map empty, and gravaEmpresa then skips the row's post.
    empresa.clear();
    if (!q.next()) return;
    const QSqlRecord r = q.record();
    for (int c = 0; c < r.count(); ++c) empresa.insert(r.fieldName(c).toLower(), q.value(c));
}

// Reads the keys of one loading stage. Carrega calls it once for each stage, at the point where
// those keys should win over what is already in the map.
void TConfiguracaoDados::carregaChaves(TEtapaChave etapa) {
    for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens()) {
        if (!i.TemChave() || i.somenteGravacao || i.etapaChave != etapa) continue;
        QVariant v;
        if (isLogico(i.tipo)) {
            // The default belongs to the key, so it is turned round together with it: an inverted
            // entry whose padrao is true shows an unchecked box when the key is missing.
            const bool b = m_ini->LeBoolean(i.secao, i.chave, i.padrao.toBool());
            v = i.invertido ? !b : b;
        } else if (isNumero(i.tipo)) {
            v = m_ini->LeInteger(i.secao, i.chave, i.padrao.toInt());
        } else if (i.tipo == T::Decimal) {
            bool ok = false;
            // Read as text because the saver writes decimals with a comma; a missing or unreadable
            // number takes the default.
            const double d = DecimalDoTexto(m_ini->LeString(i.secao, i.chave, QString()), &ok);
            v = ok ? d : i.padrao.toDouble();
        } else {
            v = m_ini->LeString(i.secao, i.chave, i.padrao.toString());
        }
        valores.insert(i.controle, v);
    }
}

void TConfiguracaoDados::carregaLinhasNomeadas() {
    for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens()) {
        if (i.linhas.isEmpty() || i.linhaGravada) continue;
        // The first name is the one read back, although the saver writes the value under each name
        // in the list.
        const QString& nome = i.linhas.first();
        QVariant v;
        if (isLogico(i.tipo)) {
            v = m_xml->LerBoolean(nome, i.padrao.toBool());
        } else if (isNumero(i.tipo)) {
            // These numbers are stored as text, so they are parsed here; text that is not a whole
            // number falls back to the default.
            if (i.linhaComoTexto) {
                bool ok = false;
                const int n = m_xml->LerString(nome, QString()).trimmed().toInt(&ok);
                v = ok ? n : i.padrao.toInt();
            } else {
                v = m_xml->LerInteger(nome, i.padrao.toInt());
            }
        } else if (i.tipo == T::Decimal) {
            v = m_xml->LerFloat(nome, i.padrao.toDouble());
        } else {
            QString s = m_xml->LerString(nome, i.padrao.toString());
            // A row that does not hold a ciphered value is taken as it stands.
            if (i.tipo == T::Senha && TSegredos::IsCifrado(s)) s = TSegredos::Decifra(s);
            v = s;
        }
        valores.insert(i.controle, v);
    }
}

// The settings file of the running load or save, or one opened for this call alone.
struct TConfiguracaoDados::TXmlDaVez {
    // Filled when no load or save has the file open, and then closes it when the call ends.
    // Otherwise xml points to the batch that m_xml owns.
    std::unique_ptr<TLoteConfiguracaoXML> proprio;
    TLoteConfiguracaoXML* xml;
    explicit TXmlDaVez(TLoteConfiguracaoXML* atual) : xml(atual) {
        if (!xml) {
            proprio = std::make_unique<TLoteConfiguracaoXML>(ArquivoCFG());
            xml = proprio.get();
        }
    }
};

// Fills the Tag-1 controls from rows named after them. A missing row gives "", false or 0 and not
// the catalogue's default, which applies to keys and named rows.
void TConfiguracaoDados::RecuperaValoresXML() {
    TXmlDaVez vez(m_xml.get());
    TLoteConfiguracaoXML* xml = vez.xml;
    for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens()) {
        if (!i.tag1) continue;
        const QString nome = i.NomeLinha();
        switch (i.tipo) {
        case T::Texto:
        case T::Senha:
        case T::Memo:
        case T::Arquivo:
        case T::Pasta:
        case T::Lista: valores.insert(i.controle, xml->LerString(nome, QString())); break;
        case T::Marcacao: valores.insert(i.controle, xml->LerBoolean(nome, false)); break;
        case T::Decimal: valores.insert(i.controle, xml->LerFloat(nome, 0.0)); break;
        case T::Radio:
        case T::ListaIndice:
        case T::Spin: valores.insert(i.controle, xml->LerInteger(nome, 0)); break;
        default: break;  // other kinds keep no row
        }
    }
}

void TConfiguracaoDados::SalvaValoresXML() {
    TXmlDaVez vez(m_xml.get());
    TLoteConfiguracaoXML* xml = vez.xml;
    for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens()) {
        // Skips controls that deveGravar finds unchanged, so their rows stay as they are in the
        // file.
        if (!i.tag1 || !deveGravar(i)) continue;
        const QString nome = i.NomeLinha();
        const QVariant v = Valor(i.controle);
        switch (i.tipo) {
        case T::Texto:
        case T::Senha:
        case T::Memo:
        case T::Arquivo:
        case T::Pasta:
        case T::Lista: xml->GravaString(nome, v.toString()); break;
        case T::Marcacao: xml->GravaBoolean(nome, v.toBool()); break;
        case T::Decimal: xml->GravaFloat(nome, v.toDouble()); break;
        case T::Radio:
        case T::ListaIndice:
        case T::Spin:
            xml->GravaInteger(nome, v.toInt());
            // The text goes in after the number and under the same row name: 3 writes the number 3
            // and then the text "3", while 0 writes the number alone.
            if (i.linhaTambemTexto && v.toInt() != 0) xml->GravaString(nome, QString::number(v.toInt()));
            break;
        default: break;
        }
    }
    // Inside Grava the open batch is saved by Grava itself; a batch opened for this call has to be
    // saved here.
    if (vez.proprio) vez.proprio->Salva();
}

// Config.ini and the settings file, open for one load or save and closed at its end.
struct TConfiguracaoDados::TArmazensDaVez {
    TConfiguracaoDados& d;
    explicit TArmazensDaVez(TConfiguracaoDados& dados) : d(dados) {
        d.m_ini = std::make_unique<TLoteConfigIni>(TConfigIni::ArquivoConfig());
        d.m_xml = std::make_unique<TLoteConfiguracaoXML>(ArquivoCFG());
    }
    // Runs on an exception too, so m_ini and m_xml are null again after any load or save, and a
    // later call of the XML methods by themselves opens its own file.
    ~TArmazensDaVez() {
        d.m_ini.reset();
        d.m_xml.reset();
    }
};

// Refills the map from the beginning. The order of the steps must be kept: an insert for a control
// replaces the value an earlier step gave it.
void TConfiguracaoDados::Carrega() {
    // Needs a name: an unnamed object would be destroyed at the end of this statement and close
    // both stores before anything was read.
    const TArmazensDaVez armazens(*this);
    valores.clear();
    // 3. the company row
    CarregaEmpresa();
    // 4. certificates
    TEtapasConfiguracao::Executa(TEtapaConfiguracao::CarregaCertificados, *this);
    // 5. maintenance only on the server
    estado.manutencaoHabilitada = TProgramasCompanheiros::IsComputadorServidor();
    // 7. branding, version, releases; device lists
    const QString ultimo = m_ini->LeString(QStringLiteral("GERAL"), QStringLiteral("ULTIMO_EMAIL"), QString());
    estado.ultimoEnvio = ultimo.isEmpty() ? QString() : QStringLiteral("Último Envio: ") + ultimo;
    const QString exe = QCoreApplication::applicationFilePath();
    estado.versao = TProgramasCompanheiros::GetBuildInfo(QString());
    // The update date is the modification date of the executable file.
    estado.dataAtualizacao = QFileInfo(exe).lastModified().date().toString(QStringLiteral("dd/MM/yyyy"));
    estado.enderecoReleases = m_ini->LeString(QStringLiteral("GERAL"), QStringLiteral("URL_RELEASES"),
                                              QStringLiteral("https://www.zunfo.com.br/releases/"));
    // When an EMPRESA value is set, the text no longer speaks of a link, so the link is hidden
    // with it.
    if (!TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), QString()).isEmpty()) {
        estado.textoReleases = QStringLiteral(
            "Mantenha seu sistema ZUNFO com as atualizações sempre em dia para ter as funcionalidades mais recentes e também "
            "correções de possíveis Bugs !");
        estado.linkReleasesVisivel = false;
    } else {
        estado.textoReleases = QStringLiteral("Clique no link ao lado para conhecer as Melhorias e Correções do ZUNFO:");
        estado.linkReleasesVisivel = true;
    }
    // Runs before the keys and rows are read, so a value that a step puts in the map here can
    // still be replaced by a store.
    TEtapasConfiguracao::Executa(TEtapaConfiguracao::CarregaDispositivos, *this);
    // 8. keys the rows may override, the mobile addresses, the named rows
    carregaChaves(TEtapaChave::AntesLinhas);
    const QString ip = IPLocal();
    const QString guardado = m_ini->LeString(QStringLiteral("MOBILE"), QStringLiteral("IP_SERVIDOR"), QString());
    valores.insert(QStringLiteral("edtIPComanda"), guardado.isEmpty() ? QStringLiteral("%1:8888/comanda/").arg(ip) : guardado);
    // Locked again by each load, so that Grava leaves IP_SERVIDOR alone unless the address is
    // unlocked afterwards.
    estado.enderecoMobileEditavel = false;
    estado.enderecoCardapio = QStringLiteral("http://%1:8888/cardapio/").arg(ip);
    estado.enderecoMonitor = QStringLiteral("http://%1:8888/fenwor/").arg(ip);
    // Replaces what the AntesLinhas keys gave to controls that also have a named row.
    carregaLinhasNomeadas();
    // 9. the Tag-1 rows, then the keys that decide over them and the company's columns
    RecuperaValoresXML();
    carregaChaves(TEtapaChave::DepoisLinhas);
    // The company's columns win over keys and rows read so far. With no company row loaded, the
    // map is empty and those controls keep their earlier values.
    for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens()) {
        if (i.coluna.isEmpty() || !empresa.contains(i.coluna)) continue;
        valores.insert(i.controle, daColuna(i, empresa.value(i.coluna)));
    }
    // 10. config_mobile
    TConfigMobile::doCarregaConfiguracoesMobile(valores, MainDatabase());
    // 11. the device and connector sections, only with Config.ini
    if (m_ini->Existe()) {
        // Without the file these controls keep what earlier steps gave them, or show their neutral
        // value, instead of taking the key's default.
        carregaChaves(TEtapaChave::ComConfigIni);
        TEtapasConfiguracao::Executa(TEtapaConfiguracao::CarregaComConfigIni, *this);
    }
    // the keys read last, then the last steps
    carregaChaves(TEtapaChave::Final);
    TEtapasConfiguracao::Executa(TEtapaConfiguracao::CarregaFinal, *this);
    // Taken after the last steps, so what they put in the map counts as loaded and not as a change
    // made by the user.
    m_carregados = valores;
}

// Stops at the first failed check and leaves in foco the name of the control to correct. The
// checks of other areas run last, once these have passed.
bool TConfiguracaoDados::verificaGravacao() {
    foco.clear();
    const int inicio = Valor(QStringLiteral("edNumeroComandaInicio")).toInt();
    const int fim = Valor(QStringLiteral("edNumeroComandaFim")).toInt();
    // Equal numbers are refused as well: 1 to 1 fails and 1 to 2 passes. Two controls without a
    // value count as 0 and 0 and fail too.
    if (!(fim > inicio)) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("O número final das comandas deve ser maior que o número inicial !"));
        foco = QStringLiteral("edNumeroComandaFim");
        return false;
    }
    // The message is required while its switch is on, and one made of blanks counts as empty.
    const auto couvert = [&](const char* ativo, const char* mensagem) {
        if (Valor(QString::fromLatin1(ativo)).toBool() && Valor(QString::fromLatin1(mensagem)).toString().trimmed().isEmpty()) {
            TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("É necessário informar a mensagem do couvert !"));
            foco = QString::fromLatin1(mensagem);
            return false;
        }
        return true;
    };
    if (!couvert("ckCouvertComanda", "edMensagemCouvertComanda")) return false;
    if (!couvert("ckCouvertMesa", "edMensagemCouvertMesa")) return false;
    return TEtapasConfiguracao::Verifica(*this);
}

// Decides whether a control is written. A save without a previous load writes everything, and so
// does the active page for its own controls. Elsewhere a value equal to the loaded one is left
// out: a spin box loaded as 5 and still 5 is not written, so a change made to the store in the
// meantime survives.
bool TConfiguracaoDados::deveGravar(const TItemConfiguracao& i) const {
    if (m_carregados.isEmpty() || i.pagina == paginaAtiva) return true;
    const auto it = m_carregados.constFind(i.controle);
    // A control that was not in the loaded map has nothing to compare with and is written.
    return it == m_carregados.constEnd() || *it != Valor(i.controle);
}

// Writes the keys and named rows of one saver step into the open batches; the files themselves are
// written when Grava calls Salva.
void TConfiguracaoDados::gravaChavesEtapa(int etapa) {
    for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens()) {
        if (i.etapaGravacao != etapa) continue;
        if (i.soPaginaAtiva && i.pagina != paginaAtiva) continue;
        if (!deveGravar(i)) continue;
        const QVariant v = Valor(i.controle);
        // somenteLeitura holds back the key alone; the named rows below are still written.
        if (i.TemChave() && !i.somenteLeitura) {
            if (isLogico(i.tipo))
                m_ini->GravaBoolean(i.secao, i.chave, i.invertido ? !v.toBool() : v.toBool());
            else if (isNumero(i.tipo))
                m_ini->GravaInteger(i.secao, i.chave, v.toInt());
            else if (i.tipo == T::Decimal)
                m_ini->GravaString(i.secao, i.chave, TextoDecimal(v.toDouble(), i.casas));
            else
                m_ini->GravaString(i.secao, i.chave, v.toString());
        }
        for (const QString& nome : i.linhas) {
            if (isLogico(i.tipo)) {
                // The row holds the box as it is shown; invertido turns round the key alone.
                m_xml->GravaBoolean(nome, v.toBool());
            } else if (isNumero(i.tipo)) {
                if (i.linhaComoTexto)
                    m_xml->GravaString(nome, QString::number(v.toInt()));
                else
                    m_xml->GravaInteger(nome, v.toInt());
            } else if (i.tipo == T::Decimal) {
                m_xml->GravaFloat(nome, v.toDouble());
            } else if (i.tipo == T::Senha) {
                const QString s = v.toString();
                // An empty password is stored as empty text and not ciphered, so a cleared field
                // reads back as cleared.
                m_xml->GravaString(nome, s.isEmpty() ? s : TSegredos::Cifra(s));
            } else {
                m_xml->GravaString(nome, v.toString());
            }
        }
    }
}

// Writes the company row and, from the mobile pages, config_mobile in one transaction, so that
// they change together or not at all. The files have been saved before this point, and a rollback
// covers the database alone.
void TConfiguracaoDados::gravaEmpresa() {
    QSqlDatabase db = MainDatabase();
    if (!db.transaction()) throw Exception(QStringLiteral("[INSTRUÇÃO SQL] - ") + db.lastError().text());
    try {
        // 8. the company row's fields, from the controls bound to them
        QVariantMap novo = empresa;
        // Starts from the loaded row, so a column without a control keeps its value. Controls that
        // merely display something, such as a joined name, are left out.
        for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens())
            if (!i.coluna.isEmpty() && !i.apenasExibe && empresa.contains(i.coluna) && valores.contains(i.controle))
                novo.insert(i.coluna, paraColuna(empresa.value(i.coluna), valores.value(i.controle)));
        // The certificate's password is kept with the program's cipher.
        if (valores.contains(QStringLiteral("edtSenhaCertificadoNFCe")))
            novo.insert(QStringLiteral("senha_certificado"),
                        TSegredos::CifraEmpresa(valores.value(QStringLiteral("edtSenhaCertificadoNFCe")).toString(), db));
        // the couvert kinds and the printing switches of the saver's own UPDATE
        novo.insert(QStringLiteral("tipo_couvert_mesa"), Valor(QStringLiteral("rgTipoCouvertMesa")).toInt());
        novo.insert(QStringLiteral("tipo_couvert_comanda"), Valor(QStringLiteral("rgTipoCouvertComanda")).toInt());
        const auto deControle = [&](const char* coluna, const char* controle, bool logico) {
            const QString c = QString::fromLatin1(controle);
            // A control that is not in the map leaves the loaded column value alone.
            if (!valores.contains(c)) return;
            novo.insert(QString::fromLatin1(coluna), logico ? QVariant(valores.value(c).toBool() ? 1 : 0) : QVariant(valores.value(c).toInt()));
        };
        deControle("modo_escpos", "rgModoEscPos", false);
        deControle("intervalo_monitoramento", "edtIntervaloMonitoramento", false);
        deControle("intervalo_impressoes", "edtIntervaloImpressoes", false);
        deControle("fila_unica", "ckbFilaUnica", true);
        deControle("exibe_msg_erro_impressora", "ckbExibeMsgErroImpressora", true);
        deControle("exibe_msg_ocupado_impressora", "ckbExibeMsgOcupadoImpressora", true);
        deControle("via_estabelecimento_nfce", "ckbImprimeViaEstabelecimento", true);
        // These go through Valor, so a control without a value writes its neutral one, unlike the
        // controls passed to deControle.
        novo.insert(QStringLiteral("taxa_servico_regulamentada"), Valor(QStringLiteral("sslTaxaComoProduto")).toBool() ? 1 : 0);
        novo.insert(QStringLiteral("taxa_servico"), Valor(QStringLiteral("edtPercentagemTaxaServico")).toDouble());
        novo.insert(QStringLiteral("tempo_sem_pedido"), Valor(QStringLiteral("MinutosSemPedido")).toInt());

        if (!empresa.isEmpty()) {
            QString sets;
            // Gives "emp_002 = :emp_002, emp_003 = :emp_003" and so on; the names come from the
            // constant list and the values are bound.
            for (const char* c : kColunasPost) sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(c) + QStringLiteral(" = :") + QString::fromLatin1(c);
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE empresas SET ") + sets + QStringLiteral(" WHERE emp_001 = :id"));
            for (const char* c : kColunasPost) {
                const QString col = QString::fromLatin1(c);
                // The post puts the loaded fee back unchanged; the new fee is written by the
                // second UPDATE, in the same transaction.
                q.bindValue(QLatin1Char(':') + col, col == QLatin1String("taxa_servico") ? empresa.value(col) : novo.value(col));
            }
            q.bindValue(QStringLiteral(":id"), DadosSessao().iEmp);
            if (!q.exec()) throw Exception(QStringLiteral("[INSTRUÇÃO SQL] - ") + q.lastError().text());
        }
        // 9. the waiter app's row
        if (paginaAtiva == tsMobile || paginaAtiva == tsCardapioDigital) TConfigMobile::doGavaConfiguracoesMobile(valores, db);
        // 10. the saver's UPDATE, typed, for the logged company only
        QString sets;
        for (const char* c : kColunasUpdate) sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(c) + QStringLiteral(" = :") + QString::fromLatin1(c);
        QSqlQuery u(db);
        u.prepare(QStringLiteral("UPDATE empresas SET ") + sets + QStringLiteral(" WHERE emp_001 = :id"));
        for (const char* c : kColunasUpdate) {
            const QString col = QString::fromLatin1(c);
            QVariant v = novo.value(col);
            // A column without a new value goes back to the loaded one, so this UPDATE does not
            // blank it.
            if (!v.isValid() || v.isNull()) v = empresa.value(col);
            if (col == QLatin1String("taxa_servico")) v = v.toDouble();
            else v = v.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(v.toInt());
            u.bindValue(QLatin1Char(':') + col, v);
        }
        u.bindValue(QStringLiteral(":id"), DadosSessao().iEmp);
        if (!u.exec()) throw Exception(QStringLiteral("[INSTRUÇÃO SQL] - ") + u.lastError().text());
        if (!db.commit()) throw Exception(QStringLiteral("[INSTRUÇÃO SQL] - ") + db.lastError().text());
    } catch (...) {
        // A failed commit ends up here as well. The exception goes on to the caller, so Grava
        // stops before the later pages, the menu and the success message.
        db.rollback();
        throw;
    }
    // Runs after the commit: with the fee charged as a product, that product is registered once,
    // if it does not exist yet.
    if (Valor(QStringLiteral("sslTaxaComoProduto")).toBool() && !TdmTaxaServico::IsExisteProdutoTaxaServico())
        TdmTaxaServico::DoCadastraProdutoTaxaServico();
}

// Works out what the main window should run with. It reads the stores again and not the map, so it
// has to be called after the files are saved and the transaction is committed.
TAplicacaoMenu TConfiguracaoDados::calculaAplicacao() const {
    TAplicacaoMenu a;
    const auto ini = [](const char* s, const char* k, bool p) { return TConfigIni::LeBoolean(QString::fromLatin1(s), QString::fromLatin1(k), p); };
    TLoteConfiguracaoXML xml(ArquivoCFG());
    // Grava has set this from the MOBILEVENDA row earlier in the same save.
    a.reiniciaImpressaoMobile = DadosSessao().bTerminouImpMobile;
    a.intervaloImpressaoMobile = TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("DELAY_IMPRESSAO_MOBILE"), kDelayImpressaoMobilePadrao);
    a.integracaoDeliveryAtiva = ini("INTEGRACAO_DELIVERY", "ATIVA_MONITOR_INTEGRACAO", false);
    // The stored interval is multiplied by 1000: the default 10 becomes 10000.
    a.intervaloIntegracaoDelivery = TConfigIni::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("INTERVALO_ALERTA"), 10) * 1000;
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("SELECT modo_escpos, intervalo_monitoramento FROM empresas WHERE emp_001 = :id"));
    q.bindValue(QStringLiteral(":id"), DadosSessao().iEmp);
    // A failed query or a missing company leaves both print-queue fields at the defaults of
    // TAplicacaoMenu.
    if (q.exec() && q.next()) {
        a.filaImpressaoAtiva = q.value(0).toInt() != 0;
        a.intervaloFilaImpressao = q.value(1).toInt() * 1000;
    }
    a.statusTavlio = ini("TAVLIO", "HABILITA_INTEGRACAO_TAVLIO", false);
    a.statusDeliveryMuch = ini("DELIVERYMUCH", "HABILITA_INTEGRACAO_DELIVERYMUCH", false);
    a.statusAnotaAi = ini("ANOTAAI", "HABILITA_INTEGRACAO_ANOTAAI", false);
    a.statusIfood = ini("IFOOD", "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", false);
    a.statusWabiz = ini("WABIZ", "HABILITA_INTEGRACAO_WABIZ", false);
    a.monitorDelivery = TProgramasCompanheiros::IsIntegracaoDeliveryAtiva();
    a.monitorAndroid = TProgramasCompanheiros::IsMonitorAndroidHabilitado();
    a.monitorTerminal = TProgramasCompanheiros::IsTuglanHabilitado();
    a.monitorNFCe = TProgramasCompanheiros::IsSorbitHabilitado();
    a.monitorCloud = TProgramasCompanheiros::IsMonitorCloudHabilitado();
    a.cargaBalanca = ini("BALANCA", "ATIVA_LEITURA_CODIGO_BALANCA", false);
    a.menuTef = ini("TEF", "HABILITA_INTEGRACAO_TEF", false);
    // Any type but 2 turns it on, and so does a missing key, which reads as 0.
    a.consoleFiscal = TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0) != 2;
    // On by default, unlike the switches around it: a missing key leaves sales available.
    a.vendas = ini("GERAL", "PERMITE_FECHAR_CONTA", true);
    a.imprimeIngrMesa = xml.LerBoolean(QStringLiteral("CKIMPRIMIRINGREDIENTESCOZINHAMESA"), false);
    a.imprimeIngrDelivery = xml.LerBoolean(QStringLiteral("CKIMPRIMIRINGREDIENTESCOZINHADELIVERY"), false);
    a.imprimeIngrComanda = xml.LerBoolean(QStringLiteral("CKIMPRIMIRINGREDIENTESCOZINHACOMANDA"), false);
    return a;
}

bool TConfiguracaoDados::Grava() {
    // Every check first: a refused save writes nothing.
    if (!verificaGravacao()) return false;
    // Opened after the checks and kept until the method ends, so the steps below share the same
    // two batches.
    const TArmazensDaVez armazens(*this);
    // 1. counter, mobile and account-detail keys; the mobile address only while unlocked
    gravaChavesEtapa(1);
    if (estado.enderecoMobileEditavel)
        m_ini->GravaString(QStringLiteral("MOBILE"), QStringLiteral("IP_SERVIDOR"), Valor(QStringLiteral("edtIPComanda")).toString());
    // 3. couvert and service-fee keys; 4. named rows; 5. the other keys
    for (int e = 2; e <= 5; ++e) gravaChavesEtapa(e);
    // 6. the Tag-1 rows; both files are written once here
    SalvaValoresXML();
    // Both files must be on disk before the printing steps and the reads below, which open the
    // settings file afresh.
    m_xml->Salva();
    m_ini->Salva();
    Clock::Sleep(1000);
    // 7. printing
    TEtapasConfiguracao::Executa(TEtapaConfiguracao::GravaImpressao, *this);
    {
        // A separate batch in its own block: it reads what was just saved and is closed again
        // before the database work starts.
        TLoteConfiguracaoXML xml(ArquivoCFG());
        DadosSessao().bTerminouImpMobile = xml.LerBoolean(QStringLiteral("MOBILEVENDA"), false);
        DadosSessao().bTipoImpressora = xml.LerBoolean(QStringLiteral("TIPOIMPRESSORA"), false);
    }
    // 8. - 10. the company row, config_mobile and the company's UPDATE in one transaction
    gravaEmpresa();
    // 11. - 14. the pages of others (their keys through the catalogue, then their steps)
    const auto pagina = [&](int etapa, int pg, TEtapaConfiguracao fn) {
        // A negative page means the step runs whatever page is active. Otherwise an inactive page
        // is passed over completely, so a changed control of that saver step is not written from
        // another page.
        if (pg >= 0 && paginaAtiva != pg) return;
        // The keys are written and saved before the page's own steps run, so a step that reads the
        // files finds the new values.
        gravaChavesEtapa(etapa);
        m_ini->Salva();
        m_xml->Salva();
        TEtapasConfiguracao::Executa(fn, *this);
    };
    // With the tsNFe page active, for example, steps 11 and 14 run and 12 and 13 are passed over.
    pagina(11, tsNFe, TEtapaConfiguracao::GravaNFe);
    pagina(12, tsNFCe, TEtapaConfiguracao::GravaNFCe);
    pagina(13, tsMicroTerminal, TEtapaConfiguracao::GravaTerminal);
    pagina(14, -1, TEtapaConfiguracao::GravaCatracaBalanca);
    if (paginaAtiva == tsIntegracaoDelivery) TEtapasConfiguracao::Executa(TEtapaConfiguracao::GravaIntegracao, *this);
    TEtapasConfiguracao::Executa(TEtapaConfiguracao::GravaMonitoramentoTef, *this);
    // Saves once more for what the last steps may have put into the open batches; calculaAplicacao
    // reads from the files next.
    m_ini->Salva();
    m_xml->Salva();
    // 15. the running main window
    aplicado = calculaAplicacao();
    {
        TLoteConfiguracaoXML xml(ArquivoCFG());
        // Read again from the saved file, since the page steps have run since the first reading of
        // this row.
        DadosSessao().bImprimeMobile = xml.LerBoolean(QStringLiteral("MOBILEVENDA"), false);
    }
    DadosSessao().bGravaLogAtividadeMobile = TConfigIni::LeBoolean(QStringLiteral("MOBILE"), QStringLiteral("GRAVA_LOG_ATIVIDADE"), false);
    if (g_menu) g_menu->AplicaConfiguracao(aplicado);
    // the success message
    TDialog::Show(Dialog::Sistema::TTipoMensagem::tmSuccess, QStringLiteral("FINALIZADO COM SUCESSO"),
                  QStringLiteral("Configurações gravadas com sucesso !"));
    // Refreshes empresa, which the next save uses for its column types, its null checks and the
    // values without a control.
    CarregaEmpresa();
    // Without an earlier load the snapshot stays empty, and the next save again writes everything.
    if (!m_carregados.isEmpty()) m_carregados = valores;  // what the stores now hold
    return true;
}

}  // namespace zunfo::admin

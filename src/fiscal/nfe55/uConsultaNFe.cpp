/*
 * Runs the NF-e console's list and actions. A search fills FBuscadas, Carrega copies the rows that
 * pass the status filter to Linhas, and Posiciona moves both Atual and the data module to one of
 * them. StatusBotoes, hooked to the module's after-scroll callback, works out from the current row
 * which actions are enabled, and Executa runs only those. Other screens and the file prompt are
 * reached through FAcoes callbacks that may be unset. Actions that build or load a document clear
 * the shared component's list of notes first.
 */
#include "fiscal/nfe55/uConsultaNFe.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uDm.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoesDB.h"
#include "core/ufrmAvisoSistema.h"
#include "core/uPostagemSessao.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "fiscal/nfe55/uEdicaoNFe.h"
#include "fiscal/webservices/uNFeWebServices.h"
#include "fiscal/webservices/uWebServicesNFe.h"
#include "platform/uPlanilha.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zunfo {

using Dialog::Sistema::TDialog;
using Classe::Dialog::Message::TDialogMessage;
using Classe::Dialog::Message::TMsgDlgType;

namespace {

// These texts are compared letter by letter with the situacao column, and kEmDigitacao is also
// written to it by ClonarNFe. A change of spelling or accent here would stop matching the stored
// rows.
const QString kEmDigitacao = QStringLiteral("Em Digitação");
const QString kAutorizada = QStringLiteral("Autorizada");
const QString kCancelada = QStringLiteral("Cancelada");
const QString kDenegada = QStringLiteral("Denegada");
const QString kTimeout = QStringLiteral("Timeout");
const QString kDuplicada = QStringLiteral("Duplicada");
const QString kSemInternet = QStringLiteral("Você não possui conexão com a internet !");
// The answer that deleting and cloning require from their question dialogs; any other result
// leaves the note alone.
constexpr int kSim = 6;

// Drops punctuation and spaces, so "3524.06-12" becomes "35240612". Text without digits gives an
// empty string, which callers must handle.
QString Digitos(const QString& s) {
    QString r;
    for (const QChar c : s)
        if (c.isDigit()) r += c;
    return r;
}

// A LIKE pattern that finds the text as typed: its own % and _ are data.
QString Contem(const QString& texto) {
    QString t = texto;
    // The backslash has to be doubled first; done last, it would also double the ones added for %
    // and _. "50%_a" ends up as "%50\%\_a%".
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%")).replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// Turns a missing DANFE into an exception with a readable message, where the calls that follow
// would use a null pointer.
void ExigeDANFE(TZOReNFe& c) {
    if (!c.DANFE()) throw EZOReNFeException(QStringLiteral("Componente DANFE não associado."));
}

// Without a row the result is empty, which equals none of the status texts.
QString Situacao(const QVariantMap* l) { return l ? l->value(QStringLiteral("situacao")).toString() : QString(); }

// Pads the note number to eight digits for messages: 123 is shown as 00000123.
QString Oito(const QVariant& v) { return QStringLiteral("%1").arg(v.toLongLong(), 8, 10, QLatin1Char('0')); }

// The enabling table: empty list, Em Digitação, Denegada, Autorizada, Cancelada, Timeout or
// Duplicada.
struct TLinhaHabilitacao {
    TAcaoNFe acao;
    // Indexed by the column number from ColunaDoEstado, with 0 reserved for the empty list.
    // Timeout and Duplicada share column 5.
    std::array<bool, 6> coluna;
};
// In the EditarNFe row, {0, 1, 1, 0, 0, 0} enables editing for Em Digitação and Denegada only.
// Configuracoes, RelatorioNotas, ValidarSite and Sair have no row, because Habilita turns them on
// itself.
const TLinhaHabilitacao kHabilitacao[] = {
    {TAcaoNFe::NovaNFe, {1, 1, 1, 1, 1, 1}},
    {TAcaoNFe::EditarNFe, {0, 1, 1, 0, 0, 0}},
    {TAcaoNFe::ExcluirNFe, {0, 1, 1, 0, 0, 0}},
    {TAcaoNFe::EnviarNFe, {0, 1, 1, 0, 0, 0}},
    {TAcaoNFe::CancelarNFe, {0, 0, 0, 1, 0, 0}},
    {TAcaoNFe::ClonarNFe, {0, 1, 1, 1, 1, 1}},
    {TAcaoNFe::VisualizarNFe, {0, 1, 0, 1, 1, 1}},
    {TAcaoNFe::ImprimirNFe, {0, 0, 0, 1, 0, 1}},
    {TAcaoNFe::ImprimirCartaCorrecao, {0, 0, 0, 1, 0, 0}},
    {TAcaoNFe::SalvarXML, {0, 1, 0, 1, 0, 1}},
    {TAcaoNFe::ExportarTXT, {0, 1, 1, 1, 1, 1}},
    {TAcaoNFe::EnviarNFeEmail, {0, 0, 0, 1, 0, 0}},
    {TAcaoNFe::ValidarNFe, {0, 1, 1, 0, 0, 1}},
    {TAcaoNFe::ConsultarStatusNFe, {0, 0, 0, 1, 1, 1}},
    {TAcaoNFe::ConsultarStatusSEFAZ, {1, 1, 1, 1, 1, 1}},
    {TAcaoNFe::CartaCorrecao, {0, 0, 0, 1, 0, 0}},
    {TAcaoNFe::InutilizarNumeracao, {1, 1, 1, 1, 1, 1}},
    {TAcaoNFe::ConsultarNFeDuplicada, {0, 1, 0, 0, 0, 1}},
    {TAcaoNFe::ConsultarNFeTimeout, {0, 0, 0, 0, 0, 1}},
};

// An unknown status gives -1, which Habilita takes as "leave the buttons as they are". Column 0 is
// never returned, as it stands for a list without rows.
int ColunaDoEstado(const QString& s) {
    if (s == kEmDigitacao) return 1;
    if (s == kDenegada) return 2;
    if (s == kAutorizada) return 3;
    if (s == kCancelada) return 4;
    if (s == kTimeout || s == kDuplicada) return 5;
    return -1;
}

// The header columns a clone takes over; the identity of the new note, its outcome at the
// authority, the carrier and the references are its own.
const QStringList& ColunasClone() {
    // The names are split at single spaces, so each piece of the literal must end in one or two
    // columns would run together. They serve as keys into the row and into the new header, and
    // must match the nfe columns exactly.
    static const QStringList c = QStringLiteral(
        "modelo serie finalidade versao_nfe ambiente tipo_documento consumidor_final forma_pagamento destino_operacao "
        "municipio_ocorrencia uf_ocorrencia dthr_emissao dthr_saida tipo_atendimento natureza_operacao cnpj_cpf_destinatario "
        "razao_nome_destinatario insc_est_destinatario cep_destinatario logradouro_destinatario numero_destinatario "
        "bairro_destinatario cidade_destinatario codigo_cidade_destinatario uf_destinatario email_destinatario "
        "fone_destinatario contribuinte_icms tipo_frete vl_lei_transparencia observacao vl_total_nf vl_desconto vl_frete "
        "vl_seguro vl_outras vl_produtos meio_pagamento vl_ipi_devolucao vl_base_icms vl_icms vl_base_icms_st vl_icms_st "
        "vl_ipi vl_pis vl_cofins ref_ibscbs_v_bc ref_ibscbs_v_ibs ref_ibscbs_v_ibs_mun ref_ibscbs_v_ibs_uf ref_ibscbs_v_cbs "
        "ref_ibscbs_v_nf_total")
                                  .split(QLatin1Char(' '));
    return c;
}

// The item columns that are not the clone's own: its key, its note and the linked receipt.
bool ColunaItemPropria(const QString& c) {
    // Every column not named here is copied, including one added to nfe_item later, because
    // ClonarNFe walks over the result of a SELECT *. A new column that belongs to one note alone
    // has to be listed here.
    return c == QLatin1String("id") || c == QLatin1String("id_nota") || c == QLatin1String("cupom");
}

void Exige(QSqlQuery& q) {
    // The exception leaves the caller's transaction block before Commit is reached.
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
}

}  // namespace

const std::array<TDefinicaoAcaoNFe, kQuantidadeAcoesNFe>& AcoesNFe() {
    // A new action needs an entry here, a row in kHabilitacao or a place among those Habilita
    // always enables, and a case in Executa. The array's size comes from kQuantidadeAcoesNFe,
    // which has to grow with it.
    static const std::array<TDefinicaoAcaoNFe, kQuantidadeAcoesNFe> a{{
        {TAcaoNFe::NovaNFe, "actNovaNFe", "Nova NF-e"},
        {TAcaoNFe::EditarNFe, "actEditarNFe", "Editar NF-e"},
        {TAcaoNFe::ExcluirNFe, "actExcluirNFe", "Excluir NF-e"},
        {TAcaoNFe::EnviarNFe, "actEnviarNFe", "Autorizar NF-e"},
        {TAcaoNFe::CancelarNFe, "actCancelarNFe", "Cancelar NF-e"},
        {TAcaoNFe::ClonarNFe, "actClonarNFe", "Clonar NF-e"},
        {TAcaoNFe::VisualizarNFe, "actVisualizarNFe", "Visualizar NF-e"},
        {TAcaoNFe::ImprimirNFe, "actImprimirNFe", "Imprimir NF-e"},
        {TAcaoNFe::ImprimirCartaCorrecao, "actImprimirCartaCorrecao", "Imprimir Carta de Correção"},
        {TAcaoNFe::SalvarXML, "actSalvarXML", "Salvar XML NF-e"},
        {TAcaoNFe::ExportarTXT, "actExportarTXT", "Exportar TXT"},
        {TAcaoNFe::EnviarNFeEmail, "actEnviarNFeEmail", "Enviar por E-mail"},
        {TAcaoNFe::ValidarNFe, "actValidarNFe", "Validar NF-e"},
        {TAcaoNFe::ConsultarStatusNFe, "actConsultarStatusNFe", "Consultar Status NF-e"},
        {TAcaoNFe::ConsultarStatusSEFAZ, "actConsultarStatusSEFAZ", "Consultar Status SEFAZ"},
        {TAcaoNFe::CartaCorrecao, "actCartaCorrecao", "Carta de Correção"},
        {TAcaoNFe::InutilizarNumeracao, "actInutilizarNumeracao", "Inutilizar Numeração"},
        {TAcaoNFe::ConsultarNFeDuplicada, "actConsultarNFeDuplicada", "Consultar NF-e Duplicada"},
        {TAcaoNFe::ConsultarNFeTimeout, "actConsultarNFeTimeout", "Consultar NF-e Timeout"},
        {TAcaoNFe::Configuracoes, "actConfiguracoes", "Configurações"},
        {TAcaoNFe::RelatorioNotas, "actRelatorioNotas", "Exportar para Excel Relatório de NFe"},
        {TAcaoNFe::ValidarSite, "actValidarSite", "Validar NF-e OnLine"},
        {TAcaoNFe::Sair, "actSair", "Sair"},
    }};
    return a;
}

TConsultaNFe::TConsultaNFe(TdmNFeDados& aNFe, TAcoesConsultaNFe aAcoes) : FNFe(aNFe), FAcoes(std::move(aAcoes)) {
    // Everything starts enabled, and Habilita keeps that state until there is an open list or a
    // row with a known status.
    Habilitacao.fill(true);
    // Any setting other than 0 is treated as 1, the same reduction MontaPesquisa applies to the
    // filter.
    Filtro.Ambiente = FNFe.LeInteger(QStringLiteral("NFE"), QStringLiteral("AMBIENTE"), 0) == 0 ? 0 : 1;
    Filtro.DataInicial = Filtro.DataFinal = Clock::Now().date();
    // The callback holds this object's address in a module that it only references, so the
    // destructor has to take it out again.
    FNFe.OnNFeAfterScroll = [this] { StatusBotoes(); };
}

// Without this, a later scroll in the module would call StatusBotoes on a destroyed object.
TConsultaNFe::~TConsultaNFe() { FNFe.OnNFeAfterScroll = nullptr; }

// ---------------------------------------------------------------- list

TSqlNFe TConsultaNFe::MontaPesquisa(const TFiltroNFe& f, const QDate& aHoje) {
    // Every condition is added together with its values, because the ? marks are bound by
    // position. Adding one without the other would shift all values after it.
    TSqlNFe r;
    QStringList onde;
    const auto periodo = [&](const QDate& de, const QDate& ate) {
        onde << QStringLiteral("n.dthr_emissao >= ? AND n.dthr_emissao < ?");
        // The range is half open: 01/03 to 31/03 becomes >= 01/03 00:00 and < 01/04 00:00, so a
        // note issued at 23:59:59 on the last day still counts.
        r.Valores << QDateTime(de, QTime(0, 0)) << QDateTime(ate.addDays(1), QTime(0, 0));
    };
    const QString texto = f.Texto;
    // With an empty search text only today's notes are listed, whichever field is chosen. The
    // search by issue date is exempt, as it takes its period from the two dates.
    if (texto.isEmpty() && f.Opcao != TOpcaoPesquisaNFe::DataEmissao) {
        periodo(aHoje, aHoje);
    } else {
        switch (f.Opcao) {
        case TOpcaoPesquisaNFe::Cliente:
            onde << QStringLiteral("n.razao_nome_destinatario LIKE ?");
            r.Valores << Contem(texto);
            break;
        case TOpcaoPesquisaNFe::Numero: {
            const QString d = Digitos(texto);
            // Typed text without a single digit adds no condition on the number, so the search is
            // limited only by environment and company.
            if (!d.isEmpty()) {
                bool ok = false;
                const qlonglong n = d.toLongLong(&ok);
                onde << QStringLiteral("n.numero = ?");
                // More digits than a 64-bit integer can hold make toLongLong fail; -1 is then
                // searched for in place of the 0 it returns.
                r.Valores << (ok ? n : qlonglong(-1));
            }
            break;
        }
        case TOpcaoPesquisaNFe::Chave: {
            const QString d = Digitos(texto);
            if (!d.isEmpty()) {
                onde << QStringLiteral("n.chave_acesso LIKE ?");
                // Only digits remain, so there is nothing to escape as in Contem. Any stretch of
                // the key finds the note, even when typed with spaces.
                r.Valores << QLatin1Char('%') + d + QLatin1Char('%');
            }
            break;
        }
        case TOpcaoPesquisaNFe::DataEmissao: periodo(f.DataInicial, f.DataFinal); break;
        }
    }
    // Environment and company are added to every search, so the WHERE clause is never empty and
    // the list never mixes companies.
    onde << QStringLiteral("n.ambiente = ?");
    r.Valores << (f.Ambiente == 0 ? 0 : 1);
    onde << QStringLiteral("n.id_empresa = ?");
    r.Valores << EmpresaLogada();
    r.Sql = QStringLiteral("SELECT n.*, n.situacao AS situacao2 FROM nfe n WHERE ") + onde.join(QStringLiteral(" AND ")) +
            QStringLiteral(" ORDER BY n.id DESC");
    return r;
}

std::optional<std::pair<QString, int>>& TConsultaNFe::FiltroSituacaoAtivo() {
    // Being static, the filter is shared by all TConsultaNFe objects and outlives each of them, so
    // a console opened later starts with the one last chosen.
    static std::optional<std::pair<QString, int>> f;
    return f;
}

void TConsultaNFe::Carrega(const std::optional<int>& aManterId) {
    Linhas.clear();
    const auto& filtro = FiltroSituacaoAtivo();
    // The filter pairs a status with the environment it was chosen in: with ("Autorizada", 1) an
    // Autorizada row whose ambiente is 0 is left out.
    for (const QVariantMap& l : FBuscadas)
        if (!filtro || (l.value(QStringLiteral("situacao")).toString() == filtro->first &&
                        l.value(QStringLiteral("ambiente")).toInt() == filtro->second))
            Linhas.push_back(l);
    // Lets Habilita tell a list that came back empty from one that was never loaded; only the
    // first switches to the empty-list column.
    ListaAberta = true;
    // The first row is the default. The row with the id to keep replaces it if it is still listed;
    // after a deletion it is not, and the first row stays chosen.
    int alvo = Linhas.empty() ? -1 : 0;
    if (aManterId)
        for (size_t i = 0; i < Linhas.size(); ++i)
            if (Linhas[i].value(QStringLiteral("id")).toInt() == *aManterId) alvo = int(i);
    // The old index belongs to the list just replaced, so it is dropped even when no row takes its
    // place.
    Atual = -1;
    // A list that finds nothing moves to no row: the enabling stays as it was.
    if (alvo >= 0) Posiciona(alvo);
}

void TConsultaNFe::Pesquisar() {
    // The statement is stored with its values so that AtualizaTela can repeat it. If the query
    // fails, the rows already shown stay, as FBuscadas is replaced only after success.
    FUltimaBusca = MontaPesquisa(Filtro, Clock::Now().date());
    std::vector<QVariantMap> l;
    if (!FNFe.ExecuteQueryConsulta(FUltimaBusca.Sql, FUltimaBusca.Valores, l))
        throw EDatabaseError(QStringLiteral("Não foi possível pesquisar as NF-e."));
    FBuscadas = std::move(l);
    Carrega(std::nullopt);
}

void TConsultaNFe::AtualizaTela() {
    // Repeats the last search as it was run, ignoring changes made to Filtro since then. Before
    // any search there is nothing to repeat, and a full one is done.
    if (FUltimaBusca.Sql.isEmpty()) {
        Pesquisar();
        return;
    }
    const QVariantMap* atual = Linha();
    // The id is copied out now because Carrega clears Linhas, after which the pointer in atual
    // would be dangling.
    const std::optional<int> manter = atual ? std::optional<int>(atual->value(QStringLiteral("id")).toInt()) : std::nullopt;
    std::vector<QVariantMap> l;
    if (!FNFe.ExecuteQueryConsulta(FUltimaBusca.Sql, FUltimaBusca.Valores, l))
        throw EDatabaseError(QStringLiteral("Não foi possível pesquisar as NF-e."));
    FBuscadas = std::move(l);
    Carrega(manter);
}

void TConsultaNFe::FiltroSituacao(const QString& aSituacao) {
    // Works on the rows already fetched, without a new query, and stores the environment currently
    // in Filtro beside the status. The cursor goes back to the first matching row.
    FiltroSituacaoAtivo() = std::make_pair(aSituacao, Filtro.Ambiente);
    Carrega(std::nullopt);
}

void TConsultaNFe::Posiciona(int aLinha) {
    // An index outside the list is ignored, and the current row stays current.
    if (aLinha < 0 || aLinha >= int(Linhas.size())) return;
    // Atual has to be set before the module moves: the after-scroll callback leads to
    // StatusBotoes, which reads Linha(). In the reverse order the buttons would follow the
    // previous row.
    Atual = aLinha;
    FNFe.PosicionarNFe(Linhas[size_t(aLinha)].value(QStringLiteral("id")).toInt());
}

// The pointer leads into Linhas and holds only until the next Carrega. Callers copy what they need
// before refreshing the list.
const QVariantMap* TConsultaNFe::Linha() const {
    return Atual >= 0 && Atual < int(Linhas.size()) ? &Linhas[size_t(Atual)] : nullptr;
}

QString TConsultaNFe::TextoRegistros() const {
    return QStringLiteral("Registros Encontrados .: ") + QString::number(Linhas.size());
}

// Adds up the rows shown, so the status filter changes the total as well as the count.
double TConsultaNFe::Total() const {
    double t = 0;
    for (const QVariantMap& l : Linhas) t += l.value(QStringLiteral("vl_total_nf")).toDouble();
    return t;
}

// ---------------------------------------------------------------- enabling

THabilitacaoNFe TConsultaNFe::Habilita(const QVariantMap* aLinha, bool aListaAberta, const THabilitacaoNFe& aAnterior) {
    // Without a row, an open list gives column 0 and a list never loaded gives -1. With a row, its
    // status decides.
    int coluna = -1;
    if (!aLinha) coluna = aListaAberta ? 0 : -1;
    else coluna = ColunaDoEstado(Situacao(aLinha));
    THabilitacaoNFe h = aAnterior;
    // For an unknown status, or before the first load, the previous enabling is returned
    // unchanged.
    if (coluna < 0) return h;
    for (const TLinhaHabilitacao& l : kHabilitacao) h[static_cast<int>(l.acao)] = l.coluna[size_t(coluna)];
    // These have no row in the table; they come on as soon as any column applies, even for an
    // empty list.
    for (TAcaoNFe a : {TAcaoNFe::Configuracoes, TAcaoNFe::RelatorioNotas, TAcaoNFe::ValidarSite, TAcaoNFe::Sair})
        h[static_cast<int>(a)] = true;
    return h;
}

void TConsultaNFe::StatusBotoes() {
    Habilitacao = Habilita(Linha(), ListaAberta, Habilitacao);
    if (OnHabilitacao) OnHabilitacao();
}

void TConsultaNFe::Executa(TAcaoNFe a) {
    // The enabling is checked here as well as on screen, so a disabled action does nothing however
    // it was triggered.
    if (!Habilitada(a)) return;
    switch (a) {
    case TAcaoNFe::NovaNFe: NovaNFe(); break;
    case TAcaoNFe::EditarNFe: EditarNFe(); break;
    case TAcaoNFe::ExcluirNFe: ExcluirNFe(); break;
    case TAcaoNFe::EnviarNFe: EnviarNFe(); break;
    case TAcaoNFe::CancelarNFe: CancelarNFe(); break;
    case TAcaoNFe::ClonarNFe: ClonarNFe(); break;
    case TAcaoNFe::VisualizarNFe: VisualizarNFe(); break;
    case TAcaoNFe::ImprimirNFe: ImprimirNFe(); break;
    case TAcaoNFe::ImprimirCartaCorrecao: ImprimirCartaCorrecao(); break;
    case TAcaoNFe::SalvarXML: SalvarXML(); break;
    case TAcaoNFe::ExportarTXT: ExportarTXT(); break;
    case TAcaoNFe::EnviarNFeEmail: EnviarNFeEmail(); break;
    case TAcaoNFe::ValidarNFe: ValidarNFe(); break;
    case TAcaoNFe::ConsultarStatusNFe: ConsultarStatusNFe(); break;
    case TAcaoNFe::ConsultarStatusSEFAZ: ConsultarStatusSEFAZ(); break;
    case TAcaoNFe::CartaCorrecao: CartaCorrecao(); break;
    case TAcaoNFe::InutilizarNumeracao: InutilizarNumeracao(); break;
    // Both menu actions run the same query and differ only in when they are enabled: the Duplicada
    // one is also available for Em Digitação.
    case TAcaoNFe::ConsultarNFeDuplicada:
    case TAcaoNFe::ConsultarNFeTimeout: ConsultarNFeTimeout(); break;
    case TAcaoNFe::Configuracoes: Configuracoes(); break;
    case TAcaoNFe::RelatorioNotas: RelatorioNotas(); break;
    case TAcaoNFe::ValidarSite: ValidarSite(); break;
    case TAcaoNFe::Sair: break;
    }
}

// ---------------------------------------------------------------- actions

bool TConsultaNFe::Internet() {
    // A probe supplied in FAcoes takes precedence over the module's own. The alert is shown here,
    // so callers simply return on false.
    const bool ok = FAcoes.IsExisteConexaoInternet ? FAcoes.IsExisteConexaoInternet() : FNFe.IsExisteConexaoInternet();
    if (!ok) TDialog::Danger(QStringLiteral("ALERTA"), kSemInternet);
    return ok;
}

// Without a callback the path is empty, which callers treat like a prompt the user cancelled.
QString TConsultaNFe::PedeArquivo(const TPedidoArquivoNFe& p) { return FAcoes.PedeArquivo ? FAcoes.PedeArquivo(p) : QString(); }

void TConsultaNFe::NovaNFe() {
    if (FAcoes.AbreEditor) FAcoes.AbreEditor(TOperacaoNFe::opInsert);
}

void TConsultaNFe::EditarNFe() {
    const QVariantMap* l = Linha();
    if (!l) return;
    // The table also enables editing for Denegada, so the status is tested again and such a note
    // gets the warning instead of the editor.
    if (Situacao(l) != kEmDigitacao) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Edição somente para NF-e \"Em Digitação\".\r\nSe a NF-e estiver "
                                                                  "AUTORIZADA, clique no botão \"Visualizar NF-e\"."));
        return;
    }
    if (FAcoes.AbreEditor) FAcoes.AbreEditor(TOperacaoNFe::opUpdate);
}

void TConsultaNFe::ExcluirNFe() {
    const QVariantMap* l = Linha();
    if (!l) return;
    if (Situacao(l) != kEmDigitacao) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Só é possível excluir NF-e com situação \"Em Digitação\" !"));
        return;
    }
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir essa NF-e ?")) != kSim) return;
    const int id = l->value(QStringLiteral("id")).toInt();
    const QString idNota = l->value(QStringLiteral("id_nota")).toString();
    {
        // Only this note's rows, all or none; a note another station sent meanwhile stays.
        QSqlDatabase db = FNFe.Conexao();
        TTransacao t(db);
        QSqlQuery q(db);
        // Having the status in the WHERE clause makes the database decide, not the row loaded
        // earlier. If the note has moved on, no row is affected and the exception below ends the
        // block without Commit.
        q.prepare(QStringLiteral("DELETE FROM nfe WHERE id = ? AND situacao = ?"));
        q.addBindValue(id);
        q.addBindValue(kEmDigitacao);
        Exige(q);
        if (q.numRowsAffected() <= 0)
            throw Exception(QStringLiteral("Só é possível excluir NF-e com situação \"Em Digitação\" !"));
        // Items and receipt links are tied to the note by id_nota, while the header was deleted by
        // id. They go only once the header is known to be deleted.
        for (const char* sql : {"DELETE FROM nfe_item WHERE id_nota = ?", "DELETE FROM nfe_cupom_referenciado WHERE id_nota = ?"}) {
            QSqlQuery d(db);
            d.prepare(QString::fromLatin1(sql));
            d.addBindValue(idNota);
            Exige(d);
        }
        t.Commit();
    }
    AtualizaTela();
}

void TConsultaNFe::EnviarNFe() {
    const QVariantMap* l = Linha();
    if (!l || !Internet()) return;
    const QString s = Situacao(l);
    if (s == kAutorizada) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Essa NF-e já foi AUTORIZADA, não é possível reenviar !"));
        return;
    }
    if (s == kCancelada) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Essa NF-e já foi CANCELADA, não é possível enviar !"));
        return;
    }
    // Has to come before the emptiness test, which reads cdsNFeItem and would otherwise look at
    // whatever was loaded before.
    FNFe.AbrirItens(l->value(QStringLiteral("id_nota")).toString());
    if (FNFe.cdsNFeItem.empty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Não é possível enviar essa nota, pois não existem itens !"));
        return;
    }
    if (s == kEmDigitacao) FNFe.EnviarNotaNormal();
    // Unlike AtualizaTela, this builds the search anew from the current Filtro and puts the cursor
    // on the first row.
    Pesquisar();
}

QString TConsultaNFe::TextoPrazoCancelamento(const QDateTime& aRecibo, qint64 aHoras) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // aHoras is printed as passed in; CancelarNFe supplies whole hours, so a receipt 25 hours and
    // 50 minutes old reads "25 hora(s)".
    return QStringLiteral("O prazo de cancelamento da nota fiscal eletrônica não pode exceder 24 horas da data do protocolo de "
                          "autorização.\r\nData/Hora do protocolo de autorização: ") +
           br.toString(aRecibo, QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("\r\n") +
           QStringLiteral("Prazo decorrido: ") + QString::number(aHoras) + QStringLiteral(" hora(s).") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("O cancelamento após o prazo regulamentar pode resultar em multa, deseja continuar mesmo assim?");
}

void TConsultaNFe::CancelarNFe() {
    const QVariantMap* l = Linha();
    if (!l || !Internet()) return;
    const QDateTime recibo = l->value(QStringLiteral("dhrecbto")).toDateTime();
    // The integer division drops the remainder: 23 h 59 min gives 23 and no question, exactly 24 h
    // gives 24 and asks. A note without a valid receipt date counts as 0 hours. qAbs gives a
    // distance even when this clock is behind the receipt's.
    const qint64 horas = recibo.isValid() ? qAbs(recibo.msecsTo(Clock::Now())) / 3600000 : 0;
    // Past the limit the user may still go on; only button 1, "&Sim", continues, and any other
    // result stops here.
    if (horas >= 24 &&
        TDialogMessage::ShowMessageDialog(TextoPrazoCancelamento(recibo, horas), QStringLiteral("Prazo de cancelamento"),
                                          TMsgDlgType::mtError, {QStringLiteral("&Sim"), QStringLiteral("&Não")}, 2, 2) != 1)
        return;
    // Copied before the cancellation window opens, so the clean-up below does not depend on l
    // still pointing into the list.
    const QString idNota = l->value(QStringLiteral("id_nota")).toString();
    if (FAcoes.AbreCancelamento && FAcoes.AbreCancelamento()) {
        // The sale receipts of the note may be linked to another one now.
        QString erro;
        FNFe.ExecuteQuery(QStringLiteral("DELETE FROM nfe_cupom_referenciado WHERE id_nota = ?"), QVariantList{idNota});
        AtualizaTela();
    }
}

// The status picks the source. A note still being typed is built and signed afresh for the
// preview, while an authorized or cancelled one is shown from its stored XML. Failures on the way
// end in the one error dialog below.
void TConsultaNFe::VisualizarNFe() {
    const QVariantMap* l = Linha();
    if (!l) return;
    const QString s = Situacao(l);
    try {
        TZOReNFe& comp = FNFe.ZOReNFe();
        if (s == kDenegada) {
            TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Não é possível visualizar notas Denegadas !"));
        } else if (s == kEmDigitacao) {
            FNFe.ConfigurarNFe();
            comp.NotasFiscais().Clear();
            FNFe.PreencherNota();
            if (comp.NotasFiscais().Count() == 0)
                throw Exception(QStringLiteral("Nenhuma nota eletrônica em aberto foi selecionada!"));
            try {
                comp.NotasFiscais().GerarNFe();
                comp.NotasFiscais().Assinar();
                ExigeDANFE(comp);
                comp.DANFE()->SetImpressora(QString());
                comp.DANFE()->SetMostraPreview(true);
                comp.NotasFiscais().Imprimir();
            } catch (const Exception& e) {
                // The validation text the component keeps for the note is preferred, since it can
                // name the cause; the exception's own message is used when there is none.
                const QString v = comp.NotasFiscais().Count() > 0 ? comp.NotasFiscais().Items(0).ErroValidacao() : QString();
                throw Exception(v.isEmpty() ? e.message() : v);
            }
        } else if (s == kAutorizada || s == kCancelada) {
            FNFe.ConfigurarNFe();
            ExigeDANFE(comp);
            if (s == kCancelada) comp.DANFE()->MarcaDaguaMSG = QStringLiteral("NOTA FISCAL\r\nCANCELADA");
            comp.NotasFiscais().Clear();
            if (!comp.NotasFiscais().LoadFromString(l->value(QStringLiteral("xml")).toString()))
                throw Exception(QStringLiteral("Não foi possível carregar o XML da Nota Eletrônica informada!"));
            comp.DANFE()->SetMostraPreview(true);
            comp.NotasFiscais().Imprimir();
            // For a cancelled note the "CANC" event is brought up as well, after the note itself.
            if (s == kCancelada) FNFe.doCarregaXMLEvento(l->value(QStringLiteral("id")).toInt(), QStringLiteral("CANC"));
        }
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TConsultaNFe::EnviarNFeEmail() {
    if (Linha() && FAcoes.AbreEmail) FAcoes.AbreEmail();
}

void TConsultaNFe::ClonarNFe() {
    const QVariantMap* p = Linha();
    if (!p) return;
    // A full copy, not the pointer, because values of the row are needed through the insert,
    // independently of what happens to Linhas.
    const QVariantMap l = *p;
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja duplicar os Dados e Itens da NF-e ") +
                                                                         Oito(l.value(QStringLiteral("numero"))) +
                                                                         QStringLiteral(" ?")) != kSim)
        return;
    QVariantMap v;
    // Only the listed columns are taken over, so a column missing from ColunasClone does not reach
    // the new header.
    for (const QString& c : ColunasClone()) v[c] = l.value(c);
    v[QStringLiteral("situacao")] = kEmDigitacao;
    v[QStringLiteral("cnpj_cpf_destinatario")] = TdmHelpers::LimparString(l.value(QStringLiteral("cnpj_cpf_destinatario")).toString());
    v[QStringLiteral("cep_destinatario")] = TdmHelpers::LimparString(l.value(QStringLiteral("cep_destinatario")).toString());
    // The emission type follows the present setting, not the one the source note was issued with.
    v[QStringLiteral("tipo_emissao")] = TEdicaoNFe::TipoEmissao(FNFe.LeInteger(QStringLiteral("NFE"), QStringLiteral("TIPO_ENVIO"), 0));
    const QString origem = l.value(QStringLiteral("id_nota")).toString();
    {
        // The header and every item in one transaction, with a number taken under the series' lock.
        QSqlDatabase db = FNFe.Conexao();
        TTransacao t(db);
        // v goes in without id_nota or numero, and both are read from it afterwards: the key for
        // the items, the number for the closing message.
        FNFe.InsereNovaNFe(v);
        const QString idNota = v.value(QStringLiteral("id_nota")).toString();
        QSqlQuery itens(db);
        // Sorting by item keeps the items in the source's sequence, with id deciding between equal
        // item numbers.
        itens.prepare(QStringLiteral("SELECT * FROM nfe_item WHERE id_nota = ? ORDER BY item, id"));
        itens.addBindValue(origem);
        Exige(itens);
        while (itens.next()) {
            const QSqlRecord r = itens.record();
            QStringList cols, marcas;
            QVariantList vals;
            for (int i = 0; i < r.count(); ++i) {
                // The source's id_nota is skipped here and added once below with the new key;
                // leaving it in would name the column twice in the INSERT.
                if (ColunaItemPropria(r.fieldName(i))) continue;
                cols << r.fieldName(i);
                marcas << QStringLiteral("?");
                vals << itens.value(i);
            }
            cols << QStringLiteral("id_nota");
            marcas << QStringLiteral("?");
            vals << idNota;
            QSqlQuery ins(db);
            // Names, marks and values were appended in step, so position i agrees in all three.
            // Three columns such as item, x and id_nota give VALUES (?,?,?).
            ins.prepare(QStringLiteral("INSERT INTO nfe_item (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
            for (const QVariant& x : vals) ins.addBindValue(x);
            Exige(ins);
        }
        t.Commit();
    }
    // The refresh keeps the cursor by id, so it stays on the source note and does not jump to the
    // clone.
    AtualizaTela();
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"),
                     QStringLiteral("NF-e ") + Oito(v.value(QStringLiteral("numero"))) + QStringLiteral(" criada com sucesso !"));
}

void TConsultaNFe::ImprimirNFe() {
    const QVariantMap* l = Linha();
    // Prints from the XML stored with the note and does not build it again, so later changes to
    // settings or records do not alter the copy.
    if (!l || Situacao(l) != kAutorizada) return;
    TZOReNFe& comp = FNFe.ZOReNFe();
    FNFe.ConfigurarNFe();
    comp.NotasFiscais().Clear();
    if (!comp.NotasFiscais().LoadFromString(l->value(QStringLiteral("xml")).toString()))
        throw Exception(QStringLiteral("Não foi possível carregar o XML da Nota Eletrônica informada!"));
    ExigeDANFE(comp);
    comp.DANFE()->SetMostraPreview(true);
    comp.NotasFiscais().Imprimir();
}

void TConsultaNFe::ImprimirCartaCorrecao() {
    // Asks the module for the note's "CCE" event, by the same route VisualizarNFe uses for "CANC".
    if (const QVariantMap* l = Linha()) FNFe.doCarregaXMLEvento(l->value(QStringLiteral("id")).toInt(), QStringLiteral("CCE"));
}

void TConsultaNFe::ExportaPlanilha(const QString& aCaminho) const {
    using namespace Planilha;
    TEscritor e(aCaminho);
    e.NovaAba(QStringLiteral("NF-e"), {{QStringLiteral("Sit."), TTipoCelula::Texto},
                                       {QStringLiteral("Série"), TTipoCelula::Inteiro},
                                       {QStringLiteral("Nº NF-e"), TTipoCelula::Inteiro},
                                       {QStringLiteral("Destinatário"), TTipoCelula::Texto},
                                       {QStringLiteral("Chave Acesso"), TTipoCelula::Texto},
                                       {QStringLiteral("Data/Hora Emissão"), TTipoCelula::DataHora},
                                       {QStringLiteral("Data/Hora Recibo"), TTipoCelula::DataHora},
                                       {QStringLiteral("Valor Total NF-e"), TTipoCelula::Moeda}});
    // The values must follow the order and cell types of the headings above. The rows come from
    // Linhas, so the sheet holds what the status filter leaves on screen.
    for (const QVariantMap& l : Linhas)
        e.Linha({l.value(QStringLiteral("situacao")), l.value(QStringLiteral("serie")), l.value(QStringLiteral("numero")),
                 l.value(QStringLiteral("razao_nome_destinatario")), l.value(QStringLiteral("chave_acesso")),
                 l.value(QStringLiteral("dthr_emissao")), l.value(QStringLiteral("dhrecbto")), l.value(QStringLiteral("vl_total_nf"))});
    // Six empty cells between the label and the sum put the total under the eighth column, the
    // note value.
    e.Linha({QStringLiteral("Total"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), Total()},
            TEstiloLinha::Total);
    e.Salvar();
}

void TConsultaNFe::RelatorioNotas() {
    if (Linhas.empty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Não existem registros para impressão !"));
        return;
    }
    QString caminho = PedeArquivo({QStringLiteral("Excel_NFe_ZUNFO.xlsx"), QStringLiteral("Excel (*.xlsx)"),
                                   QStringLiteral("Exportar para Excel")});
    if (caminho.isEmpty()) return;
    // "notas" becomes "notas.xlsx", while "notas.XLS" is kept, as the comparison ignores case.
    if (!caminho.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) && !caminho.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        caminho += QStringLiteral(".xlsx");
    TDialogMessage::ShowWaitMessage(QStringLiteral("Exportando ..."), [&] { ExportaPlanilha(caminho); });
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Planilha exportada com sucesso para: \r\n\r\n") + caminho);
}

void TConsultaNFe::CartaCorrecao() {
    if (Linha() && FAcoes.AbreCartaCorrecao) FAcoes.AbreCartaCorrecao();
}

void TConsultaNFe::ConsultarStatusSEFAZ() {
    try {
        FNFe.ConfigurarNFe();
        TNFeStatusServico& s = FNFe.ZOReNFe().WebServices().StatusServico();
        const bool ok = s.Executar();
        // Success needs both a completed call and status 107, the authority's code for a service
        // in operation. Any other code is reported as not working.
        if (ok && s.cStat() == 107)
            TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Serviço está funcionamento !"));
        else
            TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Serviço não está em funcionamento !"));
    } catch (const Exception& e) {
        TDialog::Warning(QStringLiteral("ERRO"), e.message());
    }
}

void TConsultaNFe::ConsultarStatusNFe() {
    const QVariantMap* l = Linha();
    if (!l || !Internet()) return;
    // This query goes by the access key, whereas ConsultarNFeTimeout passes the note's own keys,
    // id_nota and id.
    FNFe.ConsultarNFe(l->value(QStringLiteral("chave_acesso")).toString());
    AtualizaTela();
}

void TConsultaNFe::ConsultarNFeTimeout() {
    const QVariantMap* l = Linha();
    if (!l || !Internet()) return;
    FNFe.ConsultaNFeDuplicada(l->value(QStringLiteral("id_nota")).toString(), l->value(QStringLiteral("id")).toInt());
    AtualizaTela();
}

void TConsultaNFe::Configuracoes() {
    if (FAcoes.AbreConfiguracoes) FAcoes.AbreConfiguracoes();
}

void TConsultaNFe::ExportarTXT() {
    const QVariantMap* l = Linha();
    if (!l) return;
    TZOReNFe& comp = FNFe.ZOReNFe();
    // Configured first: the rules check the issuer's state against the component's.
    FNFe.ConfigurarNFe();
    comp.NotasFiscais().Clear();
    FNFe.PreencherNota();
    QString erros;
    // Broken rules are listed and end the export before anything is generated or a file name is
    // asked for.
    if (!comp.NotasFiscais().ValidarRegrasdeNegocios(erros)) {
        TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("ALERTA"), erros);
        return;
    }
    comp.NotasFiscais().GerarNFe();
    // The suggested name carries the number padded to six digits: note 42 gives
    // NotaTXT_000042.txt.
    const QString caminho =
        PedeArquivo({QStringLiteral("NotaTXT_%1.txt").arg(l->value(QStringLiteral("numero")).toLongLong(), 6, 10, QLatin1Char('0')),
                     QString(), QString()});
    if (caminho.isEmpty()) return;
    comp.NotasFiscais().GravarTXT(caminho);
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Exportado com sucesso !"));
}

void TConsultaNFe::InutilizarNumeracao() {
    if (FAcoes.AbreInutilizacao) FAcoes.AbreInutilizacao();
}

void TConsultaNFe::SalvarXML() {
    const QVariantMap* l = Linha();
    if (!l) return;
    try {
        const QString guardado = l->value(QStringLiteral("xml")).toString();
        // The stored XML is used only when it is not blank and the note is past Em Digitação.
        // Otherwise a document is generated from the present data.
        const bool enviada = !guardado.trimmed().isEmpty() && Situacao(l) != kEmDigitacao;
        TZOReNFe& comp = FNFe.ZOReNFe();
        if (!enviada) {
            FNFe.ConfigurarNFe();
            comp.NotasFiscais().Clear();
            FNFe.PreencherNota();
            comp.NotasFiscais().GerarNFe();
        }
        // The suggested name is the access key reduced to its digits, plus ".xml".
        const QString caminho =
            PedeArquivo({Digitos(l->value(QStringLiteral("chave_acesso")).toString()) + QStringLiteral(".xml"), QString(), QString()});
        if (caminho.isEmpty()) return;
        if (enviada) {
            // The document the authority holds, byte for byte.
            QSaveFile f(caminho);
            // QSaveFile writes to a temporary file and puts it in place at commit, so a failed
            // write leaves an existing file with that name untouched. The chain stops at the first
            // step that fails.
            if (!f.open(QIODevice::WriteOnly) || f.write(guardado.toUtf8()) < 0 || !f.commit())
                throw Exception(QStringLiteral("Não foi possível gravar o arquivo: ") + caminho + QStringLiteral("\r\n") + f.errorString());
        } else if (!comp.NotasFiscais().GravarXML(caminho)) {
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo: ") + caminho);
        }
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("XML gravado com sucesso !"));
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TConsultaNFe::ValidarNFe() {
    if (!Linha()) return;
    TZOReNFe& comp = FNFe.ZOReNFe();
    // The preparation matches ExportarTXT: configure, clear, fill. Without the Clear, notes left
    // in the shared component by an earlier action would be checked too.
    FNFe.ConfigurarNFe();
    comp.NotasFiscais().Clear();
    FNFe.PreencherNota();
    QString erros;
    if (comp.NotasFiscais().ValidarRegrasdeNegocios(erros))
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Validado com sucesso !"));
    else
        TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("ALERTA"), erros);
}

void TConsultaNFe::ValidarSite() {
    // This action is enabled even for an empty list, so the missing row has to be caught here.
    if (!Linha()) return;
    try {
        TZOReNFe& comp = FNFe.ZOReNFe();
        FNFe.ConfigurarNFe();
        comp.NotasFiscais().Clear();
        FNFe.PreencherNota();
        comp.NotasFiscais().GerarNFe();
        comp.NotasFiscais().Assinar();
        // The signed XML can be read only after GerarNFe and Assinar, in that order. Items(0) is
        // the note just filled in, as the list was cleared before.
        const QString xml = comp.NotasFiscais().Items(0).XMLAssinado();
        if (FAcoes.AbreValidacao) FAcoes.AbreValidacao(xml);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo

#pragma once
// The NF-e console (TfrmConsultarNFe) without its widgets: the list of model-55 notes with its
// search and status filter, which actions the current note allows, and what each action does
// to the note through the NF-e data module. The screens it opens (editor, event screens,
// validation window, settings) come in as hooks.
//
// The search is made of fixed fragments with every typed value bound: a quote is data, the
// number and key options keep digits only, dates are a half-open timestamp range.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace zunfo {

class TdmNFeDados;

enum class TOperacaoNFe { opInsert, opUpdate };

// The console's actions, in the order of the enabling table.
enum class TAcaoNFe {
    NovaNFe, EditarNFe, ExcluirNFe, EnviarNFe, CancelarNFe, ClonarNFe, VisualizarNFe, ImprimirNFe,
    ImprimirCartaCorrecao, SalvarXML, ExportarTXT, EnviarNFeEmail, ValidarNFe, ConsultarStatusNFe,
    ConsultarStatusSEFAZ, CartaCorrecao, InutilizarNumeracao, ConsultarNFeDuplicada, ConsultarNFeTimeout,
    Configuracoes, RelatorioNotas, ValidarSite, Sair
};
constexpr int kQuantidadeAcoesNFe = static_cast<int>(TAcaoNFe::Sair) + 1;
using THabilitacaoNFe = std::array<bool, kQuantidadeAcoesNFe>;

struct TDefinicaoAcaoNFe {
    TAcaoNFe Acao;
    const char* Nome;    // the action's name ("actNovaNFe")
    const char* Titulo;  // its caption
};
const std::array<TDefinicaoAcaoNFe, kQuantidadeAcoesNFe>& AcoesNFe();

// "Opções de Pesquisa".
enum class TOpcaoPesquisaNFe { Cliente = 0, Numero = 1, Chave = 2, DataEmissao = 3 };

struct TFiltroNFe {
    QString Texto;
    TOpcaoPesquisaNFe Opcao = TOpcaoPesquisaNFe::Cliente;
    int Ambiente = 0;  // 0 production, 1 homologation (as nfe.ambiente)
    QDate DataInicial, DataFinal;
};

struct TSqlNFe {
    QString Sql;
    QVariantList Valores;
};

// A save dialog's request: the proposed file name, and the filter and title when they change.
struct TPedidoArquivoNFe {
    QString NomeProposto;
    QString Filtro;
    QString Titulo;
};

struct TAcoesConsultaNFe {
    std::function<bool()> IsExisteConexaoInternet;  // empty: the data module's probe
    std::function<int(TOperacaoNFe)> AbreEditor;
    std::function<bool()> AbreCancelamento;  // true: the cancellation was accepted and recorded
    std::function<void()> AbreCartaCorrecao;
    std::function<void()> AbreEmail;
    std::function<void()> AbreInutilizacao;
    std::function<void()> AbreConfiguracoes;
    std::function<void(const QString& aXML)> AbreValidacao;
    // The chosen path; empty when cancelled.
    std::function<QString(const TPedidoArquivoNFe&)> PedeArquivo;
};

class TConsultaNFe {
public:
    explicit TConsultaNFe(TdmNFeDados& aNFe, TAcoesConsultaNFe aAcoes = {});
    ~TConsultaNFe();
    TConsultaNFe(const TConsultaNFe&) = delete;
    TConsultaNFe& operator=(const TConsultaNFe&) = delete;

    TdmNFeDados& NFe() { return FNFe; }
    TAcoesConsultaNFe& Acoes() { return FAcoes; }

    // ---- list
    TFiltroNFe Filtro;
    std::vector<QVariantMap> Linhas;  // what the grid shows (the status filter applied)
    int Atual = -1;
    bool ListaAberta = false;
    static TSqlNFe MontaPesquisa(const TFiltroNFe& f, const QDate& aHoje);
    // Runs the search of Filtro; the first row becomes current.
    void Pesquisar();
    // The same search again, the status filter kept, the current note kept when still listed.
    void AtualizaTela();
    // The legend: only the rows of that state (and the environment chosen now) among those the
    // last search fetched. It stays for later searches and openings of the console in the run.
    void FiltroSituacao(const QString& aSituacao);
    static std::optional<std::pair<QString, int>>& FiltroSituacaoAtivo();
    // Makes that row current (the data module's note follows and the enabling is redone).
    void Posiciona(int aLinha);
    const QVariantMap* Linha() const;
    QString TextoRegistros() const;
    double Total() const;

    // ---- enabling
    THabilitacaoNFe Habilitacao{};
    // Over an open empty list the first column; for a known state its column; otherwise the
    // enabling stays as it was.
    static THabilitacaoNFe Habilita(const QVariantMap* aLinha, bool aListaAberta, const THabilitacaoNFe& aAnterior);
    void StatusBotoes();
    bool Habilitada(TAcaoNFe a) const { return Habilitacao[static_cast<int>(a)]; }
    // Runs the action when it is enabled.
    void Executa(TAcaoNFe a);
    std::function<void()> OnHabilitacao;

    // ---- actions
    void NovaNFe();
    void EditarNFe();
    void ExcluirNFe();
    void EnviarNFe();
    void CancelarNFe();
    void VisualizarNFe();
    void EnviarNFeEmail();
    void ClonarNFe();
    void ImprimirNFe();
    void ImprimirCartaCorrecao();
    void RelatorioNotas();
    void CartaCorrecao();
    void ConsultarStatusSEFAZ();
    void ConsultarStatusNFe();
    void ConsultarNFeTimeout();
    void Configuracoes();
    void ExportarTXT();
    void InutilizarNumeracao();
    void SalvarXML();
    void ValidarNFe();
    void ValidarSite();

    // The deadline box's text for a receipt time and the whole hours since it.
    static QString TextoPrazoCancelamento(const QDateTime& aRecibo, qint64 aHoras);
    // The grid's rows as a workbook (xlsx or xls by the extension).
    void ExportaPlanilha(const QString& aCaminho) const;

private:
    bool Internet();
    QString PedeArquivo(const TPedidoArquivoNFe& p);
    void Carrega(const std::optional<int>& aManterId);

    TdmNFeDados& FNFe;
    TAcoesConsultaNFe FAcoes;
    std::vector<QVariantMap> FBuscadas;  // the rows of the last search
    TSqlNFe FUltimaBusca;
};

}  // namespace zunfo

#pragma once
// The order-step walk of one product: its steps one at a time (tick steps and units steps,
// each with its limits), then the review with the chosen options, the item quantity and the
// observation. The chosen options are the result the adding screen stores with the line
// (core/uLancamentoVenda.h). Nothing is written here. No widgets.
#include "core/uDataSet.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zunfo::vendas {

// One offered option of a step (a row of the option list).
struct TOpcaoEtapa {
    int selecionado = 0;
    int ordem = 0;
    int id_etapa = 0;
    QString tipo;  // the step's kind: "A" answer, "O" add-on, "P" package product
    QString titulo_etapa;
    QString titulo_limpo;
    bool resposta_obrigatoria = false;
    int resposta_minima = 0;
    int resposta_maxima = 0;
    int minimo_soma_qtde_etapa = 0;
    int maximo_soma_qtde_etapa = 0;
    QString tipo_resposta;
    int id_opcao = 0;
    QString tipo_1;
    QString id_registro;
    QString titulo_1;
    double valor_etapa = 0;
    int quantidade = 0;
    QString opcao;
};

// One chosen option (a row of cdsOpcoes).
struct TOpcaoEscolhida {
    QString id_registro;
    QString tipo;
    QString descricao;
    double qtde = 0;
    double valor = 0;
    int id_etapa = 0;
    int id_opcao = 0;
    QString descricao_simples;
    int ordem = 0;
    int ordem_item = 0;
    int multiplica_item = 0;
    double valor_etapa = 0;  // to price it again when the item quantity changes
};

struct TCoresEtapa {
    unsigned borda = 0;  // Windows colour values ($BBGGRR)
    unsigned fundo = 0;
};

class TEtapasPedido {
public:
    static constexpr const char* TituloAviso = "ATENÇÃO";

    // Loads the product's steps for the origin ("D" delivery, "B" counter, "M" tables) and
    // shows the first one; `quantidade` is the item quantity (at least 1).
    void Carrega(const QString& fCodigoProduto, const QString& fOrigemPedido, int quantidade);

    int fTotalEtapas = 0;
    int fEtapaAtual = 1;
    int fQtdeSelecionada = 0;

    // The rows of the step shown, by option title.
    std::vector<TOpcaoEtapa*> LinhasEtapa();
    bool IsEtapaQuantidade();  // the units grid is shown
    bool IsRevisao() const { return m_revisao; }
    bool PossuiEtapaQuantidade() const;  // any units step: the review hides its + and -
    QString TextoEtapa() const;          // "ETAPA 1 DE 3"
    QString TextoNumeroEtapa() const;    // "1 -"
    QString TituloEtapa();
    QString Dica();
    static TCoresEtapa Cores(const QString& tipo);
    TCoresEtapa CoresEtapa();
    bool PermiteAnterior() const { return fEtapaAtual > 1 || m_revisao; }

    // Ticks or unticks the option (index into LinhasEtapa()); a tick beyond the step's limit
    // is undone with its warning and false.
    bool Marca(int linha, bool marcado);
    bool Alterna(int linha) { return Marca(linha, LinhasEtapa().at(static_cast<size_t>(linha))->selecionado == 0); }
    void Mais(int linha);
    void Menos(int linha);
    bool IsEtapaValida();

    // "PRÓXIMA": false when the step is not valid (warned) and the walk stays.
    bool Proxima();
    void Anterior();

    // Item quantity on the review page.
    int Quantidade() const { return m_quantidade; }
    void MaisQuantidade();
    void MenosQuantidade();

    // One line per chosen option: "* answer" or "2x add-on".
    QStringList Resumo() const;
    const std::vector<TOpcaoEscolhida>& Escolhidas() const { return m_escolhidas; }
    // The chosen options as the adding screens read them (cdsOpcoes).
    std::unique_ptr<TDataSet> cdsOpcoes() const;

private:
    void carregaEtapa();
    void gravaQuantidades();
    void ordena();
    int marcadas();

    std::vector<TOpcaoEtapa> m_opcoes;
    std::vector<int> m_ordens;
    std::vector<TOpcaoEscolhida> m_escolhidas;
    bool m_revisao = false;
    int m_quantidade = 1;
};

}  // namespace zunfo::vendas

#pragma once
// Order steps (etapa), their answer options (etapa_opcoes) and their links to products by
// product code (etapa_produtos), as the step browser, the step editor and its option dialogs
// keep them. Sale entry's wizard reads these rows: active links in ordem, active steps shown on
// the channel, options with status 1 and exporta_integracao by title.
//
// A new step gets its key when its row is first written (the table's largest id plus one under
// the next-code lock, in the insert's transaction); the options added before that are kept in
// memory and written with it, so two editors of new steps never share a key and abandoning one
// leaves nothing behind. No widgets.
#include "registry/uCadastroUsuarios.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zunfo::registry {

struct TOpcaoEtapa {
    int Id = 0;         // negative: kept in memory until the step's first save
    QString Tipo;       // "O", "P"; empty for observations
    QString Tamanho;    // "M" for optionals, the size for products
    QString IdRegistro = QStringLiteral("0");
    QString Titulo;
    int MinimoQtde = 0;
    int MaximoQtde = 0;
    double ValorNormal = 0;
    double ValorEtapa = 0;
    int Status = 1;
    bool Ativo = true;  // exporta_integracao
};

struct TEtapa {
    int Id = 0;
    QString Tipo;  // "A", "O", "P" or "Q" (stored as "P" with tipo_resposta "QTDE")
    QString Titulo;
    std::optional<bool> RespostaObrigatoria;  // unanswered until chosen
    int RespostaMinima = 0;
    int RespostaMaxima = 0;
    int MinimoSomaQtde = 0;
    int MaximoSomaQtde = 0;
    int ExibeDelivery = 1;
    int ExibeSalao = 1;
};

// A row of the option picker.
struct TLinhaPicker {
    QString IdRegistro;  // optional id or product code
    QString Tamanho;
    QString Titulo;      // with the size suffix for products sold by size
    QString Categoria;
    double ValorNormal = 0;
    double ValorEtapa = 0;
    bool JaNaEtapa = false;
};

class TCadastroEtapa {
public:
    // idEtapa 0: a new step (nothing is written until Salva).
    explicit TCadastroEtapa(int idEtapa);

    TEtapa Etapa;
    bool IsNova() const { return Etapa.Id <= 0; }

    // The active options (status 1) by title, with the pending "Ativo ?" changes.
    QList<TOpcaoEtapa> Opcoes() const;
    // Options are written at once under a saved step, kept in memory under a new one.
    void AdicionaOpcao(TOpcaoEtapa opcao);
    void AlteraTitulo(int idOpcao, const QString& titulo);
    void AlteraValorEtapa(int idOpcao, double valor);
    // "Ativo ?": written with the next save.
    void SetAtivo(int idOpcao, bool ativo);
    // Soft delete (status 0, inactive).
    void ExcluiOpcao(int idOpcao);
    // Delete for good (the caller asked the technician code).
    void ExcluiOpcaoDoBanco(int idOpcao);

    // "Salvar" refusals in order, each "ALERTA".
    std::optional<TRecusa> Valida() const;
    // Writes the step (and, for a new one, its key and the options kept in memory) in one
    // transaction. Raises on a database error (nothing written).
    void Salva();

    // Options of the picker for the type ("O", "P" or "Q"), with those already in the step.
    QList<TLinhaPicker> LinhasPicker(const QString& tipo) const;
    // The picker's "Salvar": adds the ticked rows not yet in the step; the count added.
    int AdicionaDoPicker(const QString& tipo, const QList<TLinhaPicker>& marcadas);

    static QString TextoTipo(const QString& tipo);  // "OPCIONAL", "OBSERVAÇÃO", "PRODUTO" or empty

private:
    QList<TOpcaoEtapa> m_memoria;
    QList<QPair<int, bool>> m_ativos;
    int m_proximoTemporario = -1;
};

// The browser's and the link dialog's actions.
struct TLinhaEtapa {
    int Id = 0;
    QString Tipo;
    QString TipoTexto;
    QString Titulo;
    QString Opcoes;
};

struct TVinculoEtapa {
    int Id = 0;  // etapa_produtos.id
    int Ordem = 0;
    QString Codigo;
    QString Produto;
    int IdProduto = 0;
};

struct TProdutoVinculavel {
    QString Codigo;  // mat_004
    QString Produto;
    QString Categoria;
};

class TConsultaEtapas {
public:
    TConsultaEtapas() = delete;

    // Active steps with at least one active option, by type; busca keeps those whose question
    // contains it (any case).
    static QList<TLinhaEtapa> Lista(const QString& busca = QString());
    static QList<TVinculoEtapa> ProdutosVinculados(int idEtapa);
    static void ExcluiVinculo(int idVinculo);
    // The step, its options and its links to status 0, in one transaction.
    static void ExcluiEtapa(int idEtapa);
    // For every step and product code an active link, unless one exists; the links inserted.
    static int VinculaMultiplos(const QList<int>& etapas, const QStringList& codigos);
    // The next position of a product code's steps.
    static int ProximaOrdem(const QString& codigo);
    // The products of the link dialog: active, not sold in fractions, description containing
    // busca, of the category when given (0: all), by description.
    static QList<TProdutoVinculavel> ProdutosParaVincular(const QString& busca, int categoria);

    // The purges first ask the technician code (autoriza); without it nothing happens and the
    // result is false. Deleted for good: the steps with their options and links.
    static bool ExcluiEtapasDoBanco(const QList<int>& etapas, const std::function<bool()>& autoriza);
    // Soft-deleted steps, soft-deleted options of steps that no longer exist, removed links.
    static bool LimpaInativas(const std::function<bool()>& autoriza);
};

}  // namespace zunfo::registry

#pragma once
// What the Tavlio online-menu maintenance does without its widgets: the rows of its pages and
// the one statement that stores each row by its key, the row colours and select-all, the store
// settings read from and sent to the platform, the category order moves and the product
// picture prepared for the online menu.
#include "marketplace/Integracao.Interfaces.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace zunfo::Beans::Estabelecimento::Tavlio {
struct TBeansEstabelecimentoTavlio;
}

namespace zunfo::Integracao::Tavlio {

struct TConfiguracoesTavlio {
    bool TemValorMinimo = false;
    QString ValorMinimo;  // as typed, decimal comma
    bool FazEntrega = false;
    bool FazRetirada = false;
    QString TempoEntrega;   // "99:99", blanks allowed
    QString TempoRetirada;
    int CobrancaFracionada = 1;  // 1 average of the items, 2 the dearest item
    // Flavours per size: PEQUENO, MÉDIO, GRANDE, GIGANTE, EXTRA GRANDE, as typed.
    QStringList Sabores{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                        QStringLiteral("1")};
};

struct TImagemPreparada {
    QByteArray Jpeg;
    qint64 BytesAntes = 0;
    qint64 BytesDepois = 0;
    int Largura = 0;
    int Altura = 0;
};

// The pages of the screen, in their order (their numbers drive the buttons).
enum class TPaginaTavlio { Produtos, Opcionais, FormasPagamento, Etapas, Categorias, Promocoes, Bairros, Configuracoes };

struct TColunaManutencao {
    enum TTipo { Texto, Marca01, MarcaLogica, Moeda, Inteiro };
    QString Campo;
    QString Caption;
    TTipo Tipo = Texto;
    bool Editavel = false;
    int Largura = 100;
};

// One row of a page as loaded: its key, the group it is shown under (category or step; empty on
// pages without groups) and its columns by field name.
struct TLinhaManutencao {
    QVariant Chave;
    QString Grupo;
    QVariantMap Valores;
    bool Alterada = false;
};

struct TFiltroManutencao {
    QString Texto;  // part of the name, as typed
    bool ExibirInativos = false;
    QString Categoria;  // products only; empty: every category
};

enum class TCorManutencao { Nenhuma, Verde, Vermelha };

class TManutencaoTavlio {
public:
    TManutencaoTavlio() = delete;

    // The page's caption on its tab, and its entry on the catalogue upload list (empty for the
    // settings page).
    static QString Titulo(TPaginaTavlio aPagina);
    static QString ItemEnvio(TPaginaTavlio aPagina);
    // Columns shown, the editable ones included; the group column is not among them.
    static const QList<TColunaManutencao>& Colunas(TPaginaTavlio aPagina);
    // Whether the page edits an in-memory copy and stores every change on saving (products and
    // step options) rather than each row as it changes.
    static bool IsGravaAoSalvar(TPaginaTavlio aPagina);

    // The page's rows of the company; the name filter goes as a value, never as SQL text.
    static QList<TLinhaManutencao> Consulta(QSqlDatabase aDb, TPaginaTavlio aPagina, const TFiltroManutencao& aFiltro,
                                            int aEmpresa);
    // The row's statement by its key as loaded; raises when no row of the company has that key.
    static void Grava(QSqlDatabase aDb, TPaginaTavlio aPagina, const TLinhaManutencao& aLinha, int aEmpresa);
    // Every cat_002 of the company in alphabetical order (the category filter).
    static QStringList Categorias(QSqlDatabase aDb, int aEmpresa);

    static TCorManutencao Cor(TPaginaTavlio aPagina, const TLinhaManutencao& aLinha);
    // Select-all on one row: the columns of the page's integration flag. On promotions it is
    // "tavlio" and on neighbourhoods "exporta_integracao", the columns those pages store.
    static void Marca(TPaginaTavlio aPagina, TLinhaManutencao& aLinha, bool aMarcado);

    // Whether the product's picture is already on the platform (a new picture is not).
    static void GravaImagemOnline(QSqlDatabase aDb, int aProduto, int aEmpresa, bool aOnline);

    // The request routine of the screen: "Accept" JSON, the first name=value of aParametro or
    // a non-empty aBody as the JSON body. Errors are raised as "[ENVIAR REQUEST] " + message.
    static int doEnviaRequest(const QString& aUrl, Interfaces::TRESTRequestMethod aMetodo, const QStringList& aParametro,
                              const QString& aBody, QString* aResposta = nullptr);

    // The store settings of the establishment reply: false (aCfg untouched) without an
    // establishment. The flavour counts are taken only from five fraction objects.
    static bool PreencheConfiguracoes(const Beans::Estabelecimento::Tavlio::TBeansEstabelecimentoTavlio& aResposta,
                                      TConfiguracoesTavlio& aCfg);
    // Reads them from the platform (the internet and hash checks as "ALERTA !" notices, the wait
    // window, errors under "ERRO"); the settings read, or nothing when none were filled.
    static std::optional<TConfiguracoesTavlio> doCarregaConfiguracoes(const TConfiguracoesTavlio& aAtual);

    // The body of "/restaurantes/edit-configuracao", its pairs in the platform's order. A flavour
    // count that is not a whole number raises.
    static QByteArray CorpoConfiguracoes(const QString& aHash, const TConfiguracoesTavlio& aCfg);
    // Sends the settings (the internet and hash checks as error notices "ALERTA !"); 202 shows
    // "Atualizado com sucesso !". Replaceable probe for tests.
    static void doEnviaConfiguracoes(const TConfiguracoesTavlio& aCfg);
    static inline std::function<bool()> IsExisteConexaoInternet;

    // Swaps the category with the one of the company whose ordem_online is one less (up) or one
    // more (down).
    static void MoveCategoria(QSqlDatabase aDb, int aCategoria, bool aParaCima, int aEmpresa);

    // A JPEG file fitted to 500 x 300 and re-encoded at aQualidade (30 when 0), as the product
    // editor does it. Anything that is not a JPEG raises "Extensão da imagem inválida !".
    static TImagemPreparada PreparaImagem(const QString& aArquivo, int aQualidade);
};

}  // namespace zunfo::Integracao::Tavlio

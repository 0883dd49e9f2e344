#pragma once
// Shelf and price labels of products: the settings of section "ETIQUETA", the product list of
// the label screen and the three layouts, each in the set of the printer's language (PPLA and
// PPLB, or the others).
#include "printing/uZOReETQ.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zunfo {

struct TConfigEtiqueta {
    QString Impressora;
    int Linguagem = 0;       // TZOReETQModelo
    int DPI = 0;             // TZOReETQDPI
    int Avanco = 0;
    int Temperatura = 10;
    int PaginaCodigo = 0;    // TZOReETQPaginaCodigo
    int MargemEsquerda = 0;
    int ModeloEtiqueta = -1; // 0 gondola, 1 centralised price, 2 three columns
    int UsarCodigo = 0;      // 0 GTIN, 1 product code
    bool LimpaMemoria = true;

    static TConfigEtiqueta Ler();
    void Gravar() const;
};

struct TProdutoEtiqueta {
    bool Selecionado = false;
    int Qtde = 1;
    QString Gtin, Codigo, Descricao, Unidade, Categoria;
    double Valor = 0;
};

class TEtiquetas {
public:
    static constexpr const char* kTodas = "(TODAS)";
    static const QStringList& Modelos();  // the three layout captions

    // "(TODAS)" and the company's categories by name.
    static QStringList Categorias();
    // Active products by name; the search text (a part of the name, as typed) and the category
    // ("(TODAS)": any) are parameters of the query.
    static QList<TProdutoEtiqueta> Produtos(const QString& aBusca, const QString& aCategoria);

    explicit TEtiquetas(TZOReETQ& aEtq) : m_etq(aEtq) {}

    // Deactivates the printer, sets it from the settings and activates it.
    void doAjustarEtiqueta(const TConfigEtiqueta& aCfg);
    // Empty: sent as is with its digits hidden; a valid GTIN-13 as EAN-13, anything else as
    // Code 39, both with the digits shown.
    static void doVerificaExibicaoCodigo(const QString& aCodigo, TZOReETQBarraTipo& aTipoCodigo, bool& aExibeCodigo);
    static bool GtinValido(const QString& aCodigo);

    void doImprimeGondolaPPLAouPPLB(const QString& aDescricao, const QString& aCategoria, const QString& aCodigo, double aValor);
    void doImprimeGondolaZebra(const QString& aDescricao, const QString& aCategoria, const QString& aCodigo, double aValor);
    void doImprimeCentralizadoPPLAouPPLB(const QString& aDescricao, const QString& aCodigo, double aValor);
    void doImprimeCentralizadoZebra(const QString& aDescricao, const QString& aCodigo, double aValor);
    void doImprimeTresEtiquetasPPLAouPPLB(const QString& aDescricao, const QString& aCodigo, double aValor);
    void doImprimeTresEtiquetasZebra(const QString& aDescricao, const QString& aCodigo, double aValor);

    // The labels of one product: `aQtde` labels (rows of three for the three-column layout).
    void ImprimeProduto(const TProdutoEtiqueta& aProduto, const TConfigEtiqueta& aCfg, int aQtde);
    // "Imprimir Etiqueta": settings written, printer prepared, every ticked product, printer off.
    void Imprimir(const QList<TProdutoEtiqueta>& aProdutos, const TConfigEtiqueta& aCfg);
    // "Testar Etiqueta": one label (one row) of the product, settings left as they were.
    void Testar(const TProdutoEtiqueta& aProduto, const TConfigEtiqueta& aCfg);

private:
    bool primeiroConjunto() const {
        return m_etq.Modelo == TZOReETQModelo::etqPpla || m_etq.Modelo == TZOReETQModelo::etqPplb;
    }
    TZOReETQ& m_etq;
    int m_usarCodigo = 0;
};

}  // namespace zunfo

#pragma once
// A supplier's NF-e (model 55) brought into stock: the XML is read through the NF-e reader,
// the supplier found or registered, each item linked to an own product or ingredient with a
// unit conversion (links are remembered per supplier and product code), and the processing
// writes the import, the links, the stock entries with their cost, the retained ICMS per unit
// and the payables in one transaction. The list of imports and their undo live here too.
// No widgets; TfrmImportacaoNFe and TfrmConsultaImportacaoNFe are the screens.
#include "registry/uLancamentoCompras.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zunfo {
class TNFe;
}

namespace zunfo::registry {

// The invoice being imported.
struct TCabecalhoNFe {
    int Numero = 0;
    int Serie = 0;
    QString Chave;       // 44 digits, the infNFe Id without "NFe"
    QString Fornecedor;  // emitter's name, upper case
    QDateTime DataEmissao;
    double ValorTotal = 0;
    double ValorProduto = 0;
    int IdFornecedor = 0;
    QString CnpjFornecedor;  // as written in the file
};

struct TItemNFe {
    int Item = 0;
    QString CodigoProduto;
    QString Gtin;  // empty unless the GS1 check digit holds
    QString Descricao;
    double QtdeCompra = 0;
    QString UndCompra;
    double ValorUnitarioPuro = 0;
    double ValorUnitario = 0;  // with the diluted taxes when dilution is on
    double ValorTotal = 0;
    bool Vinculado = false;
    bool Referenciado = false;  // the link came from material_fornecedor
    int IdInterno = 0;
    QString Tipo;  // "P" product, "I" ingredient, empty when not linked
    QString DescricaoInterna;
    double QtdeConversao = 0;
    double QtdeEntrada = 0;
    QString UndEntrada;
    double EstoqueAtual = 0;
    double ValorUnitarioEntrada = 0;
    double BaseIcmsRetido = 0;
    double AliquotaIcmsRetido = 0;
    double ValorIcmsRetido = 0;
    double ValorIcmsSubstituto = 0;
    QString Cfop, Ncm, Cest, CstIcms;
    int Origem = 0;
};

// Section "IMPORTACAO_XML" of Config.ini.
struct TConfigImportacaoNFe : TConfigCompra {
    bool DiluirImpostos = true;
    static TConfigImportacaoNFe Le();
    void Grava() const;
};

// One row of the list of imported invoices.
struct TEntradaNF {
    int Id = 0;
    int Numero = 0;
    QString Chave;
    QString Fornecedor;  // fantasy name
    double ValorTotal = 0;
    QDateTime DataEntrada;
};

class TImportacaoNFe {
public:
    // Reads the file (see Carrega).
    void CarregaArquivo(const QString& caminho, bool diluir);
    // Reads the first NF-e of the text: the duplicate check, the header with the supplier found
    // or registered, and the items with their remembered links. Every failure raises with the
    // step's prefix; an already imported invoice is read for viewing only (Duplicada()). The wait
    // window shows "Lendo Cabeçalho da Nota Fiscal ..." and then "Lendo Produtos da Nota Fiscal ...".
    void Carrega(const QString& xml, bool diluir);

    bool Carregada() const { return m_carregada; }
    bool Duplicada() const { return m_duplicada; }
    // The text shown when the loaded invoice was imported before.
    QString TextoDuplicada() const;
    const TCabecalhoNFe& Cabecalho() const { return m_cab; }
    const QList<TItemNFe>& Itens() const { return m_itens; }
    const QString& Xml() const { return m_xml; }

    // "VINCULAR PRODUTO": the refusal (title "ALERTA") or none.
    std::optional<QString> Vincula(int indice, const std::optional<TItemCompra>& item, double fator);
    // The "Equivale a" box left with a new factor; a factor not above 0 is refused.
    std::optional<QString> AlteraFator(int indice, double fator);
    // "REMOVER VÍNCULO": deletes the supplier's remembered links of the own item and unlinks.
    void RemoveVinculo(int indice);
    // "Excluir Item da Nota": the item is simply not imported.
    void ExcluiItem(int indice);

    bool TodosVinculados() const;
    static QString TextoNaoVinculados();
    // Writes the whole invoice in one transaction (the access key tested again inside it) and
    // then the settings; returns the import's id. A failure raises with the step's prefix and
    // writes nothing.
    int Processa(const TConfigImportacaoNFe& config, int idUsuario);

    // Imported invoices of the logged company, newest first, at most 500; a non-empty filter
    // must occur in the supplier's fantasy name.
    static QList<TEntradaNF> Lista(const QString& fornecedor);
    static QString XmlImportado(int id);
    // The refusal of "Importar NF-e" when the chart of accounts is empty, or none.
    static std::optional<QString> RecusaPlanoContas();
    // Reverses the stock entries, cancels the payables this import wrote (refused while one
    // is paid) and deletes the import, in one transaction.
    static void Desfaz(int id, int idUsuario);

private:
    void lerCabecalho(const TNFe& nfe);
    void lerItens(const TNFe& nfe, bool diluir);
    void carregaVinculo(TItemNFe& item, int idInterno, const QString& tipo, double fator) const;

    TCabecalhoNFe m_cab;
    QList<TItemNFe> m_itens;
    QString m_xml;
    bool m_carregada = false;
    bool m_duplicada = false;
};

}  // namespace zunfo::registry

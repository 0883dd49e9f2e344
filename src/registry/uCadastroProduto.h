#pragma once
// Products (materiais): the values a new product starts with, the checks a save runs and
// where each one sends the user, code and bar-code uniqueness, the technical sheet's cost,
// deletion with its weekday schedule, and the company's size names. No widgets.
#include "registry/uCadastroUsuarios.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace zunfo::registry {

// A refusal of the product editor: besides the text and the field, the tab (and sub-tab) that
// holds the field.
struct TRecusaProduto : TRecusa {
    int Aba = 0;
    QString SubAba;
};

struct TProdutoEncontrado {
    int Id = 0;
    QString Codigo;
    QString Descricao;
};

// The three tax-reform rates a new product starts with.
struct TTaxasReforma {
    double IbsMunicipal = 0;
    double IbsEstadual = 0;
    double Cbs = 0;
};

class TCadastroProduto {
public:
    TCadastroProduto() = delete;

    // The editor's tab captions, in order.
    static const QStringList& Abas();
    enum TAba { abBasico = 0, abFiscal = 1, abImpressao, abFicha, abIntegracoes, abOutras, abPromocoes, abEtapas };
    static const QStringList& SubAbasFiscais();  // "Tributação Básica", "Outras Informações", "Reforma Tributária"

    // Up to 2026 IBS 0 / 0.1 and CBS 0.9; from 2027 all three 0.
    static TTaxasReforma TaxasReforma(int ano);
    // The values of a new product of the logged company on that day: the next code, the
    // defaults of every switch and price, the server's time and the logged user. The key is
    // given at the insert (-1 until then).
    static QVariantMap Novo(const QDate& hoje);

    // Another product of the company with that code (all of them when id is 0).
    static std::optional<TProdutoEncontrado> CodigoExistente(const QString& codigo, int id, int empresa);
    // Another product of the logged company with that bar code.
    static std::optional<TProdutoEncontrado> GtinExistente(const QString& gtin, int id);
    // "Produto encontrado:" with its id, code and description, one per line.
    static QString TextoEncontrado(const TProdutoEncontrado& p);
    static constexpr const char* TituloCodigo = "CÓDIGO JÁ CADASTRADO";
    static constexpr const char* TituloGtin = "CÓDIGO DE BARRAS JÁ CADASTRADO";

    // The save checks after the code's, in order; id 0 for a new product.
    static std::optional<TRecusaProduto> Valida(const QVariantMap& v, int id, int empresa);

    // Sum of the technical sheet: ingredients at their cost, component products at their
    // own total cost, times the quantities; rounded to cents.
    static double CustoFichaTecnica(int id, int empresa);

    // Deletes the product and its weekday schedule together; when other rows still use the
    // product nothing is deleted and the database's refusal comes back.
    static std::optional<QString> Exclui(int id, int empresa);
    static void Inativa(int id, int empresa);

    // The company's names of the sizes P, M, G, GG and E (empty texts when it has none yet).
    static QStringList NomesTamanho(int empresa);
    static void GravaNomesTamanho(int empresa, const QStringList& nomes);
    // The default-size list: each name with its stored code, in the order P, M, G, GG, E.
    static QList<QPair<QString, QString>> ItensTamanhoPadrao(const QStringList& nomes);
};

}  // namespace zunfo::registry

#pragma once
// The short registrations: justification reasons, item observations per category, and the
// one-description lists kept with the older list and detail forms (waiters, employee types,
// vehicle models and makers, lines of business). The rules a row must pass and the writes
// that are not the forms' own. No widgets.
#include "registry/uCadastroFormaPgto.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace zunfo::registry {

// One list of the older forms: its table, key, description column and texts.
struct TListaSimples {
    const char* Tabela;
    const char* Chave;
    const char* Descricao;          // the column the list names the row by
    int Tamanho;                    // its width
    const char* ClasseLista;        // "TfrmConsModelo"
    const char* TituloLista;
    const char* TituloDetalhe;
    const char* TextoInativo;       // the refusal of deleting a row already inactivated
    bool PorEmpresa;                // rows of the logged company only
    bool MarcaInativacao;           // the inactivation also sets dat_001_3
    bool FechaAoGravar;             // the editor closes after a save
    bool EditaSoAtivos;             // edit and delete only on active rows
    bool Garcom;                    // login and password besides the name
    bool DescricaoMarcada;          // the description's caption has the required marker
};

const TListaSimples& ListaGarcom();
const TListaSimples& ListaTiposFunc();
const TListaSimples& ListaModelo();
const TListaSimples& ListaMontadora();
const TListaSimples& ListaRamoAtividade();
const std::vector<const TListaSimples*>& ListasSimples();

class TListasSimples {
public:
    TListasSimples() = delete;

    static constexpr const char* TextoSemJustificativa = "É necessário uma justificativa.";

    // The blank texts refused before a write ("Atenção"); for a waiter the typed password is
    // needed unless the row already holds a verifier.
    static std::optional<TRecusa> Valida(const TListaSimples& lista, const QVariantMap& valores,
                                         const QString& senhaDigitada, bool temSenhaGravada);
    // Whether the stored waiter has a password verifier.
    static bool TemSenhaGravada(int idGarcom);
    // Stores a new verifier of the typed password (empty: nothing changes).
    static void GravaSenhaGarcom(int idGarcom, const QString& senha);

    // Inactivates the row of the logged company after asking its justification (the
    // justification dialog in free-text mode): a row inactivated before is refused with the
    // list's text, a blank justification with TextoSemJustificativa (both "Atenção"), giving
    // up answers false. The justification is not stored.
    static bool Inativa(const TListaSimples& lista, int id);

    // The name of a user, for the creation and edit lines of the editors.
    static QString NomeUsuario(const QVariant& idUsuario);
};

// Reasons for discounts, cancellations and stock movements (tipo_justificativa).
class TJustificativas {
public:
    TJustificativas() = delete;

    // "TODOS", "DESCONTO", "CANCELAMENTO", "ESTOQUE" with their captions.
    static const std::vector<TCodigoLista>& Tipos();
    static QString DescricaoTipo(const QString& tipo);
    // A new reason: every kind ("TODOS"), active.
    static QVariantMap Nova();
    static QVariantMap Le(int id);
    static std::optional<TRecusa> Valida(const QVariantMap& valores);
    // Writes the reason (id 0: a new one, whose id is returned); the name upper-cased.
    static int Grava(const QVariantMap& valores);
    // Whether a sale or a sale line names the reason.
    static bool IsUsada(int id);
    // Refuses a used reason (danger "ALERTA"), else asks and deletes; true when deleted.
    static bool Exclui(int id);
};

// Ready-made observations of the items of a category (observacoes).
class TObservacoes {
public:
    TObservacoes() = delete;

    // The logged company's active categories by name.
    static std::vector<TCodigoLista> Categorias();
    // "Categoria não informada!", "Observação não informada!" ("Atenção").
    static std::optional<TRecusa> Valida(const QVariant& categoria, const QString& observacao);
};

}  // namespace zunfo::registry

#pragma once
// Screens of other areas that the shared dialogs open by their class name (the neighbourhood
// editor and the customer list from the record lookup, the justification types from the
// justification dialog). The program installs the opener over its screen registry, which
// shows its notice for a class not built yet; without an opener nothing opens.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class QWidget;

namespace zunfo::ui {

// Arguments of the single-table lists (TfrmModeloConsultaTabelaUnica and its descendants).
struct TConsultaTabelaUnica {
    QString sql_consulta;
    QList<int> campos_visiveis_grid;
    QList<int> campos_filtro;
    QStringList descricao_campos;
    int indice_padrao_filtro = 1;
    QString filtro_where;  // in the ribbon's table: the text before the company id; empty: none
    int largura_janela = 0;
    int altura_janela = 0;
};

// Opens the screen of that class modally with the owner and the constructor arguments after
// the owner; a list also gets its single-table arguments (filtro_where already complete).
using TAbreTela = std::function<void(const QString& classe, QWidget* dono, const QVariantList& valores,
                                     const std::optional<TConsultaTabelaUnica>& lista)>;
void SetAbreTela(TAbreTela abre);
void AbreTela(const QString& classe, QWidget* dono, const QVariantList& valores = {},
              const std::optional<TConsultaTabelaUnica>& lista = std::nullopt);

}  // namespace zunfo::ui

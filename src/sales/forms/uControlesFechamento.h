#pragma once
// The controls the checkout screens that take payments by method build alike: captions, money
// boxes, buttons and edits in the screen's font, the payment grid (method, value, delete
// column), the six method buttons "[ A ] - Dinheiro" to "[ F ] - Crediário" and their card
// menus by brand.
#include "sales/uReceberVenda.h"

#include <QString>
#include <functional>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QObject;
class QPushButton;
class QTableWidget;
class QWidget;

namespace zunfo::vendas {

struct TControlesFechamento {
    QWidget* pai = nullptr;
    QObject* filtro = nullptr;  // the screen, for the keys of edits and grid
    QString fonte;              // "font-size: 13px;"
    int alto = 34;              // edits
    int altoBotao = 34;
    int altoValor = 28;

    QLabel* Rotulo(const QString& texto, const char* nome = nullptr) const;
    // A money box showing "0,00".
    QLabel* Valor(const char* nome, const QString& cor = QStringLiteral("#222")) const;
    QPushButton* Botao(const char* nome, const QString& texto) const;
    QLineEdit* Edita(const char* nome) const;
    // "Forma de Pagamento" (stretched), "Valor" and the delete column.
    QTableWidget* GradePagamentos(const QString& tituloForma, int largValor, int largExcluir, int altoLinha) const;
};

// The six method buttons (A to F), aPorLinha a row, each calling aPagamento with its letter.
struct TBotoesMetodo {
    QPushButton *dinheiro = nullptr, *debito = nullptr, *credito = nullptr, *pix = nullptr, *outra = nullptr,
                *crediario = nullptr;
    QGridLayout* Monta(const TControlesFechamento& c, const std::function<void(QChar)>& aPagamento, int aPorLinha = 3);
    void Habilita(const TBotoesPagamento& b) const;
    // The button of a letter A to F, null for any other.
    QPushButton* DaTecla(QChar aTecla) const;
};

// The NFC-e mark and its caption: green when the station sends online, red in contingency; grey
// with the caption struck out when the station issues no NFC-e (a green mark beside a struck-out
// caption said both).
void MostraMarcaNFCe(QFrame* marca, QLabel* rotulo);

// The card brands of the menus, in their order: letter and caption.
extern const char* const MarcasCartao[7][2];

// The credit, debit and "other" menus of the buttons: a brand's item is enabled when a method
// carries it; aItem(menu letter "C", "B" or "E", method, caption) when one is chosen.
void MontaMenusCartao(QObject* aDono, QMenu* pmCredito, QMenu* pmDebito, QMenu* pmOutra, const TBotoesPagamento& b,
                      const std::function<void(QChar, int, const QString&)>& aItem);

}  // namespace zunfo::vendas

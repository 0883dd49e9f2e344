#pragma once
// Small pieces the sale dialogs share: finger-sized buttons, read-only grids, and keys caught
// on a widget before it handles them.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class QPushButton;
class QTableWidget;
class QWidget;

namespace zunfo::ui {
class TfrmBuscaRegistro;
}

namespace zunfo::vendas {

// A push button at least 48 pixels high, the size of a finger.
QPushButton* BotaoVenda(QWidget* parent, const QString& nome, const QString& texto);
// A grid of whole rows, read-only, one selected row, rows `altura` pixels high.
QTableWidget* GradeVenda(QWidget* parent, const QString& nome, const QStringList& titulos, int altura = 32);
void DefineCelula(QTableWidget* g, int linha, int coluna, const QString& texto, Qt::Alignment a = Qt::AlignLeft);
// Enter as Tab: the focus moves to the next control that takes it.
void ProximoControle();
// The product look-up of the sale screens: active products of the logged company with code,
// name, category, unit and price, the code returned.
std::unique_ptr<ui::TfrmBuscaRegistro> BuscaProduto(QWidget* owner);
// "1.234,50"
QString Dinheiro(double valor);

// Calls the handler of a key pressed on the widget (or, with `filhos`, on any widget inside
// it) before the widget sees it; a handler that answers true eats the key.
class TTeclasVenda : public QObject {
    Q_OBJECT
public:
    using TTratador = std::function<bool()>;
    explicit TTeclasVenda(QWidget* alvo);
    TTeclasVenda& Ao(int tecla, TTratador f);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::map<int, TTratador> m_teclas;
};
TTeclasVenda& TeclasDe(QWidget* alvo);

}  // namespace zunfo::vendas

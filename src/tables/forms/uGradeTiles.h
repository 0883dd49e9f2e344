#pragma once
// A page of finger-sized tiles over a list (categories, products, add-ons of the touch
// screens) with its previous and next buttons. The list stays with the caller: the grid knows
// how many records there are and from which one it shows, and asks the caller to paint each
// visible tile. A tap reports the record's index in the whole list.
#include <QList>
#include <QWidget>
#include <functional>

class QPushButton;

namespace zunfo::mesas {

class TGradeTiles : public QWidget {
    Q_OBJECT
public:
    // Tiles are named prefix0, prefix1, ...; the arrows by the two names given.
    TGradeTiles(const QString& prefixo, int colunas, int linhas, int largura, int altura, const QString& nomeAnterior,
                const QString& nomeProximo, QWidget* parent = nullptr);

    const QList<QPushButton*>& Tiles() const { return m_tiles; }
    QPushButton* Anterior() const { return m_anterior; }
    QPushButton* Proximo() const { return m_proximo; }
    int PorPagina() const { return int(m_tiles.size()); }
    // The records the arrows move (the tiles of a page unless set).
    void SetPasso(int passo) { m_passo = passo; }

    // Paints one visible tile for the record (checked is the selected look); the grid has
    // emptied, enabled and unchecked it before.
    void SetPintor(std::function<void(QPushButton*, int indice)> pintor) { m_pintor = std::move(pintor); }
    // A new list of that many records, shown from the first.
    void SetTotal(int total);
    int Total() const { return m_total; }
    int Inicio() const { return m_inicio; }
    // The tile showing the record, nullptr when it is not on the page.
    QPushButton* TileDoIndice(int indice) const;
    void Repinta();
    void Avanca();
    void Volta();

Q_SIGNALS:
    void Clicado(int indice);

private:
    QList<QPushButton*> m_tiles;
    QPushButton* m_anterior;
    QPushButton* m_proximo;
    std::function<void(QPushButton*, int)> m_pintor;
    int m_total = 0;
    int m_inicio = 0;
    int m_passo = 0;
};

// "A long name" on two lines, broken at the space nearest its middle, so it fits a tile.
QString TextoTileDuasLinhas(const QString& nome, int ate = 16);

}  // namespace zunfo::mesas

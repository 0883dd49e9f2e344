#pragma once
// The price rules of the product editor: the markup derives the counter price from the total
// cost and the price derives the markup, without one feeding back into the other; the price
// is copied into the default size; the technical sheet's cost is summed from its lines.
// The record is reached through IRegistroPreco, so the rules run on the editor's dataset and
// on a plain record in tests. No widgets.
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace zunfo::registry {

class IRegistroPreco {
public:
    virtual ~IRegistroPreco() = default;
    virtual bool Editando() const = 0;
    // A missing or null value reads 0.
    virtual double Valor(const QString& campo) const = 0;
    virtual QString Texto(const QString& campo) const = 0;
    // Writing a field runs its change handler (as the dataset's own change events do).
    virtual void SetValor(const QString& campo, double valor) = 0;
};

class TPrecoProduto {
public:
    // custoFicha: the technical sheet's cost of the edited product ("C").
    TPrecoProduto(IRegistroPreco& registro, std::function<double()> custoFicha);

    // "P" price from markup, "V" markup from price, anything else the technical sheet's cost.
    // Only while editing. A call made while another one is writing only clears the guard.
    void CalculaMargem(const QString& tipo);
    bool bDescCalculado = false;

    // The change handlers of the fields.
    void MarkupAlterado();  // mat_018
    void CustoAlterado();   // mat_012
    void PrecoAlterado();   // mat_008
    // mat_006 + mat_012.
    double CustoTotal() const;

    // "P" valor_tam_p ... "E" valor_tam_extra; empty for another code.
    static QString ColunaTamanho(const QString& codigo, bool delivery = false);
    static const QStringList& CodigosTamanho();  // P, M, G, GG, E

private:
    IRegistroPreco& m_registro;
    std::function<double()> m_custoFicha;
};

}  // namespace zunfo::registry

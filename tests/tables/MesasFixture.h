#pragma once
// The board's tests: the sale-entry fixture (units, a category, another station) plus tables, open table and tab sales, advance
// payments, payment forms and tab cards, written with plain SQL.
#include "core/VendaFixture.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"

#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

namespace zunfo::test {

// The supervisor confirmation while it lives: records each column and title asked and grants
// as user `resposta` (0 refuses).
class SupervisorTeste : public IMenuTela {
public:
    SupervisorTeste() { SetMenuTela(this); }
    ~SupervisorTeste() override { SetMenuTela(nullptr); }
    bool PedeConfirmacao(const QString& campo, const QString& titulo, int& id) override {
        campos << campo;
        titulos << titulo;
        id = resposta;
        return resposta > 0;
    }
    void AbreCaixa() override {}
    void EmiteNotificacao(const QString&, const QString&, int) override {}
    void FechaNotificacao() override {}
    QStringList campos;
    QStringList titulos;
    int resposta = 0;
};

class MesasTest : public VendaTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static void limpaMesas();

    static void mesa(int id, int numero, int situacao = 4, int empresa = 1);
    // A table (canal "M", ven_025 = mesa) or tab (canal "C", ven_026 = numero) sale.
    static void vendaMesa(int id, const char* canal, int mesaOuNumero, int situacao, double total = 0,
                          int liberacao = 0, int empresa = 1);
    static void antecipado(int venda, double valor, int forma = 1, int empresa = 1);
    // Active waiters (users 50-59 are the board tests' own; those are deleted first).
    static void garcons(std::initializer_list<std::pair<int, const char*>> lista);
    // The logged user of company 1 with access to tables and tabs; restored at TearDown.
    void entraNoQuadro(int usuario, const QString& nome);
    // Every modal dialog so far as "title: text".
    QStringList textos() const;

private:
    std::optional<Projeto> m_sessaoAnterior;
};

}  // namespace zunfo::test

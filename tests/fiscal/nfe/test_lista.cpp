// The owning list and the replaceable holder under the model: every item is freed exactly once
// (removed, replaced, cleared or with the list), copies never share an item, and a bad index
// gives the list's index error.
#include "fiscal/base/uZOReObjectList.h"
#include "fiscal/nfe/pcnNFe.h"
#include "support_codigos.h"

#include <gtest/gtest.h>

using namespace zunfo;

namespace {

// Counts the living objects, so a leak or a double free shows as a wrong count.
struct Contado : TZOReAssignable<Contado> {
    static inline int vivos = 0;
    int valor = 0;
    Contado() { ++vivos; }
    Contado(const Contado& o) : valor(o.valor) { ++vivos; }
    Contado& operator=(const Contado&) = default;
    ~Contado() { --vivos; }
};
using ListaContada = TZOReObjectList<Contado>;

class Lista : public ::testing::Test {
protected:
    void SetUp() override { Contado::vivos = 0; }
    void TearDown() override { EXPECT_EQ(Contado::vivos, 0) << "objects left alive or freed twice"; }

    static ListaContada Com(std::initializer_list<int> valores) {
        ListaContada l;
        for (int v : valores) l.New().valor = v;
        return l;
    }
    static std::vector<int> Valores(const ListaContada& l) {
        std::vector<int> r;
        for (const auto& item : l) r.push_back(item.valor);
        return r;
    }
};

}  // namespace

TEST_F(Lista, NewAndAddAppendAndReturnTheNewItem) {
    ListaContada l;
    Contado& a = l.New();
    Contado& b = l.Add();
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(&l.GetItem(0), &a);
    EXPECT_EQ(&l.Items(1), &b);
    EXPECT_EQ(&l[1], &b);
}

TEST_F(Lista, AnIndexOutsideTheListRaisesTheIndexError) {
    ListaContada l = Com({1, 2});
    const struct {
        const char* nome;
        std::function<void()> chamada;
        const char* mensagem;
    } casos[] = {
        {"GetItem(Count)", [&] { l.GetItem(2); }, "Índice fora da lista (2)"},
        {"GetItem(-1)", [&] { l.GetItem(-1); }, "Índice fora da lista (-1)"},
        {"SetItem(Count)", [&] { l.SetItem(2, std::make_unique<Contado>()); }, "Índice fora da lista (2)"},
        {"Delete(Count)", [&] { l.Delete(2); }, "Índice fora da lista (2)"},
        {"Insert(Count + 1)", [&] { l.Insert(3, std::make_unique<Contado>()); }, "Índice fora da lista (3)"},
        {"empty list", [] { ListaContada().GetItem(0); }, "Índice fora da lista (0)"},
    };
    for (const auto& c : casos) {
        try {
            c.chamada();
            ADD_FAILURE() << c.nome << ": no exception";
        } catch (const EListError& e) {
            EXPECT_EQ(e.message().toStdString(), c.mensagem) << c.nome;
        }
    }
    // Nothing changed, and the item handed to a refused call was freed (the fixture counts).
    EXPECT_EQ(Valores(l), (std::vector<int>{1, 2}));
}

TEST_F(Lista, SetItemTakesTheItemOverAndFreesTheOneItReplaces) {
    ListaContada l = Com({1, 2, 3});
    auto novo = std::make_unique<Contado>();
    novo->valor = 9;
    Contado* bruto = novo.get();
    l.SetItem(1, std::move(novo));
    EXPECT_EQ(&l[1], bruto);
    EXPECT_EQ(Valores(l), (std::vector<int>{1, 9, 3}));
    EXPECT_EQ(Contado::vivos, 3);
    // No item stands for a new empty one: the slot is never empty.
    l.SetItem(0, nullptr);
    EXPECT_EQ(l[0].valor, 0);
    EXPECT_EQ(Contado::vivos, 3);
}

TEST_F(Lista, InsertDeleteAndClearFreeWhatTheyRemove) {
    ListaContada l = Com({1, 2});
    l.Insert(0, std::make_unique<Contado>()).valor = 7;
    l.Insert(l.Count(), nullptr).valor = 8;
    EXPECT_EQ(Valores(l), (std::vector<int>{7, 1, 2, 8}));
    l.Delete(1);
    EXPECT_EQ(Valores(l), (std::vector<int>{7, 2, 8}));
    EXPECT_EQ(Contado::vivos, 3);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(Contado::vivos, 0);
}

TEST_F(Lista, AssignCopiesEveryItemAndSharesNone) {
    ListaContada origem = Com({1, 2, 3});
    ListaContada destino = Com({5});
    destino.Assign(origem);
    EXPECT_EQ(Valores(destino), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Contado::vivos, 6);
    for (int i = 0; i < 3; ++i) EXPECT_NE(&destino[i], &origem[i]);
    origem.Clear();
    origem.New().valor = 4;
    EXPECT_EQ(Valores(destino), (std::vector<int>{1, 2, 3}));
    // Assigning a list to itself keeps its items.
    destino.Assign(destino);
    EXPECT_EQ(Valores(destino), (std::vector<int>{1, 2, 3}));
    ListaContada copia(destino);
    EXPECT_EQ(Valores(copia), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Contado::vivos, 7);
}

TEST_F(Lista, AHolderTakesTheGivenObjectOverAndCopiesByContent) {
    TZOReOwned<ListaContada> a;
    auto propria = std::make_unique<ListaContada>(Com({1, 2}));
    ListaContada* bruto = propria.get();
    a.Set(std::move(propria));
    EXPECT_EQ(a.get(), bruto);
    a.Set(std::make_unique<ListaContada>(Com({3})));  // the replaced list and its items go
    EXPECT_EQ(Contado::vivos, 1);

    TZOReOwned<ListaContada> b;
    ListaContada* deB = b.get();
    b = a;  // the content comes over, b keeps its own list
    EXPECT_EQ(b.get(), deB);
    EXPECT_EQ(Valores(*b), (std::vector<int>{3}));
    EXPECT_NE(&(*b)[0], &(*a)[0]);

    a.Set(nullptr);
    ASSERT_NE(a.get(), nullptr);
    EXPECT_EQ(a->Count(), 0);
    EXPECT_EQ(Contado::vivos, 1);
}

TEST(ListasDoModelo, ListSettersCopyOrTakeOver) {
    TNFe nfe;
    // Copying: Det stays the same object and gets copies of the given items.
    TDetCollection itens;
    itens.New().Prod.cProd = QStringLiteral("P1");
    itens.New().Prod.cProd = QStringLiteral("P2");
    TDetCollection* detAntes = &nfe.Det;
    nfe.Det = itens;
    EXPECT_EQ(&nfe.Det, detAntes);
    ASSERT_EQ(nfe.Det.Count(), 2);
    EXPECT_NE(&nfe.Det[0], &itens[0]);
    itens.Clear();
    EXPECT_EQ(nfe.Det[1].Prod.cProd, "P2");

    // Taking over: autXML is the given list object itself.
    auto autorizados = std::make_unique<TautXMLCollection>();
    autorizados->New().CNPJCPF = QStringLiteral("12345678000195");
    TautXMLCollection* bruto = autorizados.get();
    nfe.autXML.Set(std::move(autorizados));
    EXPECT_EQ(nfe.autXML.get(), bruto);
    EXPECT_EQ((*nfe.autXML)[0].CNPJCPF, "12345678000195");
}

TEST(ListasDoModelo, EveryTakingOverListCanBeReplaced) {
    TNFe nfe;
    auto& item = nfe.Det.New();
    const auto substituir = [](auto& holder) {
        using Lista = std::remove_reference_t<decltype(*holder)>;
        auto nova = std::make_unique<Lista>();
        nova->New();
        auto* bruto = nova.get();
        holder.Set(std::move(nova));
        EXPECT_EQ(holder.get(), bruto);
        EXPECT_EQ(holder->Count(), 1);
    };
    substituir(nfe.autXML);
    substituir(nfe.Ide.gPagAntecipado);
    substituir(item.Prod.CredPresumido);
    substituir(item.Prod.detExport);
    substituir(item.Prod.comb.origComb);
    substituir(nfe.agropecuario.defensivo);

    // A copy gets lists of its own with copies of the items.
    TNFe copia;
    copia.Assign(nfe);
    EXPECT_NE(copia.autXML.get(), nfe.autXML.get());
    EXPECT_NE(copia.Det[0].Prod.detExport.get(), nfe.Det[0].Prod.detExport.get());
    EXPECT_EQ(copia.Det[0].Prod.detExport->Count(), 1);
    EXPECT_EQ(copia.agropecuario.defensivo->Count(), 1);
    nfe.agropecuario.defensivo->Clear();
    EXPECT_EQ(copia.agropecuario.defensivo->Count(), 1);
}

// The event model: the authority read from the key, the correction letter's conditions of
// use, the codes and texts of the types, and the owning lists of a batch.
#include "support_escrita.h"
#include "support_eventos.h"

#include "fiscal/nfe/ZOReNFe.EnvEvento.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

// The authority is worked out when cOrgao() is called, from the first two characters of the key:
// "3524..." gives 35. A value set before, such as 91, wins over the key, and 0 counts as not set.
// An empty key or one that does not start with two digits, like "X5", gives 0 and no error.
TEST(EventoModelo, AuthorityFromTheKeyUnlessSet) {
    struct Caso {
        int definido;
        const char* chave;
        int esperado;
    } casos[] = {{0, "35240511222333000181550010000001231123456780", 35}, {91, "35240511", 91}, {0, "", 0}, {0, "X5", 0}};
    for (const Caso& c : casos) {
        TInfEvento ev;
        ev.SetcOrgao(c.definido);
        ev.chNFe = QString::fromLatin1(c.chave);
        EXPECT_EQ(ev.cOrgao(), c.esperado) << c.chave;
    }
}

TEST(EventoModelo, ConditionsOfUseOfTheCorrectionLetter) {
    TDetEvento d;
    EXPECT_TRUE(d.xCondUso().isEmpty());  // only the setter supplies the fixed text
    // An empty string asks for the fixed text, which is checked at both its ends; a text of the
    // caller's own replaces it unchanged.
    d.SetxCondUso(QString());
    EXPECT_TRUE(d.xCondUso().startsWith("A Carta de Correcao e disciplinada pelo paragrafo 1o-A"));
    EXPECT_TRUE(d.xCondUso().endsWith("III - a data de emissao ou de saida."));
    d.SetxCondUso(QStringLiteral("Condicoes proprias"));
    EXPECT_EQ(d.xCondUso(), "Condicoes proprias");
}

TEST(EventoModelo, CodesAndTextsOfTheTypes) {
    struct Caso {
        TZOReTipoEvento tipo;
        // A null codigo means that the code of that type is not checked. The two texts are
        // independent: a type can have a descEvento and still show "Não Definido" as its title.
        const char *codigo, *descEvento, *titulo;
    } casos[] = {
        {teCancelamento, "110111", "Cancelamento", "CANCELAMENTO DE NF-e"},
        {teCCe, "110110", "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
        {teCancSubst, "110112", "Cancelamento por substituicao", "Cancelamento por substituicao"},
        {teCancGenerico, "110001", "Cancelamento de Evento", "Evento de Cancelamento"},
        {teAtualizacaoDataPrevisaoEntrega, "112150", "Atualização da Data de Previsão de Entrega", "Não Definido"},
        {teCancConcFinanceira, "110751", "Cancelamento Conciliação Financeira", "Cancelamento Conciliação Financeira"},
        {teEncerramento, nullptr, "Encerramento", "ENCERRAMENTO"},
        {teVinculoPgto, nullptr, "", "Não Definido"},
        {teNaoMapeado, "-99999", "", "Não Definido"},
    };
    for (const Caso& c : casos) {
        TInfEvento ev;
        ev.tpEvento = c.tipo;
        SCOPED_TRACE(c.descEvento);
        if (c.codigo) {
            EXPECT_EQ(ev.TipoEvento(), c.codigo);
        }
        EXPECT_EQ(ev.DescEvento(), U(c.descEvento));
        EXPECT_EQ(TInfEvento::DescricaoTipoEvento(c.tipo), U(c.titulo));
    }
}

// Entries, their groups and lists are owned once: replacing, deleting, clearing and freeing
// release each object exactly once (AddressSanitizer watches), and copies are deep.
TEST(EventoModelo, ListsOwnTheirEntries) {
    auto lote = std::make_unique<TEventoNFe>();
    for (TZOReTipoEvento t : {teConcFinanceira, teDestItemConsPessoal, teSolicApropCredPres, tePedProrrog1}) {
        // New() keeps the entry in the list and hands out a reference, used here only within its
        // own turn of the loop.
        TInfEventoCollectionItem& item = lote->Evento.New();
        PreencherEvento(item.InfEvento, t);
        item.RetInfEvento.chNFePend.New().ChavePend = ChaveDeTeste();
        item.signature.URI = QStringLiteral("#ID");
    }
    ASSERT_EQ(lote->Evento.Count(), 4);

    TDetEvento& consumo = lote->Evento[1].InfEvento.detEvento;
    auto novo = std::make_unique<TgConsumoCollectionItem>();
    novo->nItem = 99;
    // SetItem takes over the new object, frees the one it replaces and returns the stored one,
    // hence the equal addresses. The neighbour at place 1 keeps its item 7.
    TgConsumoCollectionItem& posto = consumo.gConsumo.SetItem(0, std::move(novo));
    EXPECT_EQ(&posto, &consumo.gConsumo[0]);
    EXPECT_EQ(consumo.gConsumo[0].nItem, 99);
    EXPECT_EQ(consumo.gConsumo[1].nItem, 7);

    TDetEvento copia = consumo;  // deep: the two never share an entry
    copia.gConsumo[0].nItem = 1;
    EXPECT_EQ(consumo.gConsumo[0].nItem, 99);
    // Assign replaces the whole content: the payment group of entry 0 arrives and the copied
    // gConsumo entries go.
    copia.Assign(lote->Evento[0].InfEvento.detEvento);
    EXPECT_EQ(copia.detPag.Count(), 1);
    EXPECT_EQ(copia.gConsumo.Count(), 0);

    lote->Evento.SetItem(2, std::make_unique<TInfEventoCollectionItem>());
    EXPECT_EQ(lote->Evento[2].InfEvento.tpEvento, teNaoMapeado);
    // The later entries move down by one, so the former entry 1 is now entry 0, and references by
    // place must be taken again.
    lote->Evento.Delete(0);
    EXPECT_EQ(lote->Evento[0].InfEvento.tpEvento, teDestItemConsPessoal);
    // Three entries are left, with places 0 to 2; 3 is the first one past the end and raises.
    EXPECT_THROW(lote->Evento.GetItem(3), EListError);
    lote->Evento[0].InfEvento.detEvento.gConsumo.Clear();
    // Writes a batch with an emptied group list and a blank entry in it; the result is not looked
    // at, only that the objects survive the pass.
    lote->GerarXml();
    lote->Evento.Clear();
    EXPECT_EQ(lote->Evento.Count(), 0);
    lote->Evento.New();
    lote.reset();  // frees the last entry with its writer
}

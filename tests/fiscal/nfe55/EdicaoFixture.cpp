/*
 * Builds the data for the editor and linking tests on top of the company, unit, product and
 * station that NFeTest prepares. Header fields and item rows are made in memory for the test to
 * pass on, while sales, sale lines and tax rates are inserted straight into the database. SetUp
 * has to run first, because campos reads the station's company and the inserts refer to company 1.
 */
#include "EdicaoFixture.h"

#include <QSqlQuery>

namespace zunfo::test {

void EdicaoNFe::SetUp() {
    NFeTest::SetUp();
    // A return inside the base SetUp ends only that function, so availability is checked again
    // before the tables are touched.
    if (!TestDatabase::Available()) return;
    // These three tables are not in the list that limpa empties.
    TestDatabase::Truncate({"vendaitem", "nfce", "ibpt"});
}

// The document and payment method are in the editor's display form, "529.982.247-25" and "01 -
// Dinheiro", where NFeTest::nota stores "52998224725" and "01".
TCamposNFe EdicaoNFe::campos() {
    TCamposNFe c;
    TEdicaoNFe::PreencheEmitente(c, estacao->Empresa);
    c.Serie = QStringLiteral("1");
    c.Ambiente = 1;
    c.Modelo = QStringLiteral("55");
    c.VersaoNFe = QStringLiteral("4.00");
    c.MunicipioOcorrencia = QStringLiteral("Curitiba");
    c.UFOcorrencia = QStringLiteral("PR");
    // One minute back, so neither date is ahead of the clock.
    c.DataEmissao = c.DataSaida = QDateTime::currentDateTime().addSecs(-60).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    c.TipoAtendimento = 1;
    c.MeioPagamento = QStringLiteral("01 - Dinheiro");
    c.DestDocumento = QStringLiteral("529.982.247-25");
    c.DestNome = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    c.DestContribuinte = 2;
    c.ConsumidorFinal = 1;
    c.DestCEP = QStringLiteral("80010-000");
    c.DestLogradouro = QStringLiteral("RUA DAS FLORES");
    c.DestNumero = QStringLiteral("10");
    c.DestBairro = QStringLiteral("CENTRO");
    c.DestCidade = QStringLiteral("Curitiba");
    c.DestUF = QStringLiteral("PR");
    c.DestCodMunicipio = QStringLiteral("4106902");
    c.DestEmail = QStringLiteral("cliente@example.com");
    return c;
}

QVariantMap EdicaoNFe::itemLinha(const QString& codigo, double total, const QString& idNota) {
    TItemNFe i;
    i.CodProduto = codigo;
    i.Descricao = QStringLiteral("PIZZA CONGELADA");
    i.Unidade = QStringLiteral("UN");
    i.Quantidade = 1;
    i.VlUnitario = total;
    i.CFOP = QStringLiteral("5102");
    i.NCM = i.NCMTexto = QStringLiteral("19059090");
    i.Origem = QStringLiteral("0");
    i.CodigoICMS = 0;
    i.AliqICMS = 18;
    i.PIS = 1;
    i.COFINS = 1;
    // Must come before Colunas, which turns the item into the row, so that the row carries the
    // recalculated values.
    TCalculoItemNFe::RecalculaItem(i, false, std::nullopt);
    QVariantMap r = TCalculoItemNFe::Colunas(i, 0);
    r[QStringLiteral("id_nota")] = idNota;
    return r;
}

// The sale number also serves as the client's key and, plus 1000, as the receipt number: sale 5
// has client 5 and receipt 1005. Without a client name the sale's client is null.
void EdicaoNFe::venda(int numero, double valor, int cupomSat, const QString& cliente, const QDateTime& quando) {
    QSqlQuery q(TestDatabase::Connection());
    if (!cliente.isEmpty()) {
        // A client already stored under this key is kept, with its old name.
        q.prepare(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, sit_001) VALUES (?, 1, ?, 4) "
                                 "ON CONFLICT DO NOTHING"));
        q.addBindValue(numero);
        q.addBindValue(cliente);
        EXPECT_TRUE(q.exec());
    }
    q.prepare(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, ven_009, numero_cupom, cupom_sat, cli_001) "
                             "VALUES (?, 1, 1, ?, ?, ?, ?, ?)"));
    q.addBindValue(numero);
    q.addBindValue(quando);
    q.addBindValue(valor);
    q.addBindValue(numero + 1000);
    // Zero or less is stored as null, not as a number.
    q.addBindValue(cupomSat > 0 ? QVariant(cupomSat) : QVariant());
    q.addBindValue(cliente.isEmpty() ? QVariant() : QVariant(numero));
    EXPECT_TRUE(q.exec());
}

// Nothing is calculated here: total and discount are stored as given, so the caller keeps them
// consistent with the sale's value.
void EdicaoNFe::vendaItem(int venda, int linha, int produto, double qtde, double total, double desconto) {
    QSqlQuery q(TestDatabase::Connection());
    q.prepare(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005, desconto, sit_001, "
                             "orm_codigo) VALUES (1, ?, ?, ?, ?, ?, ?, 4, 0)"));
    q.addBindValue(venda);
    q.addBindValue(linha);
    q.addBindValue(produto);
    q.addBindValue(qtde);
    q.addBindValue(total);
    q.addBindValue(desconto);
    EXPECT_TRUE(q.exec());
}

void EdicaoNFe::ibpt(const QString& ncm, double federal, double estadual, double municipal) {
    QSqlQuery q(TestDatabase::Connection());
    q.prepare(QStringLiteral("INSERT INTO ibpt (ncm, descricao, aliqfednacional, aliqestadual, aliqmunicipal) VALUES (?, ?, ?, ?, ?)"));
    q.addBindValue(ncm);
    q.addBindValue(QStringLiteral("NCM ") + ncm);
    q.addBindValue(federal);
    q.addBindValue(estadual);
    q.addBindValue(municipal);
    EXPECT_TRUE(q.exec());
}

}  // namespace zunfo::test

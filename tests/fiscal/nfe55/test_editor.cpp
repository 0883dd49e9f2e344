// The editor and the linking screen driven through their widgets (offscreen, by objectName),
// with every message recorded by the scripted responder.
#include "EdicaoFixture.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/nfe55/forms/uFrmDetalhesNFe.h"
#include "fiscal/nfe55/forms/uFrmVincularCupomVendas.h"
#include "support_escrita.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace zunfo::test {
namespace {

using S = std::string;
S s(const QString& q) { return q.toStdString(); }
const QString CRLF = QStringLiteral("\r\n");
// The text that closes the list of item errors. It opens with its own line break, and it is
// defined after CRLF because constants in one source file are built in the order they are written.
const QString kRodapeItem = CRLF + QStringLiteral("** Códigos Fiscais **") + CRLF +
                            QStringLiteral("-> Sempre verifique com a CONTABILIDADE, não corra o risco de pagar imposto errado !");

// Adds to the database fixture a product, its IBPT rates and an editor whose lookups are answered
// locally. Tests find widgets by objectName, and the helpers imitate what a user does, signals
// included.
class Editor : public EdicaoNFe {
public:
    void SetUp() override {
        EdicaoNFe::SetUp();
        // A return or skip inside the base SetUp leaves only that function, so the database has to
        // be asked for again before rows are written.
        if (!TestDatabase::Available()) return;
        // Many figures below come from this row: price 10, ICMS 18 %, PIS 1.65 %, COFINS 7.6 % and
        // the in-state CFOP 5102.
        produto(10, QStringLiteral("X"),
                QStringLiteral("mat_003 = 'PIZZA X', cfop_consumidor = '5102', ncm = '19059090', cst_consumidor = 0, "
                               "pis_codigo_saida = 1, cof_codigo_saida = 1, icms = 18, pis = 1.65, cofins = 7.6, "
                               "valor_tam_m = 10, orm_codigo = 0, sit_001 = 4, gtin = '7891000315507'"));
        // The rates 10, 5 and 0 add up to 15 % of the subtotal; two units at 10 give 3.00.
        ibpt(QStringLiteral("19059090"), 10, 5, 0);
    }
    void TearDown() override {
        // The editor works on *estacao, so it goes before the base class takes the station down.
        ed.reset();
        EdicaoNFe::TearDown();
    }
    TfrmDetalhesNFe& abre(TOperacao op = TOperacao::opInsert) {
        // When an editor is already open, the new one is built first and the old one is destroyed
        // by the assignment. The screens that the old one owned go with it.
        ed = std::make_unique<TfrmDetalhesNFe>(*estacao);
        ed->FOperacao = op;
        // The two hooks stand in for the network: the connection is reported as present and the
        // address comes from the function below.
        ed->IsExisteConexaoInternet = [] { return true; };
        ed->ConsultaCEP = [this](const QString& cep) {
            // The request is noted before it can fail, so ceps counts attempts and not only
            // successes.
            ceps << cep;
            if (!erroCEP.isEmpty()) throw Exception(erroCEP);
            TEndereco e;
            e.EnderecoOK = true;
            e.Logradouro = QStringLiteral("RUA XV DE NOVEMBRO");
            e.Bairro = QStringLiteral("CENTRO");
            e.Municipio = QStringLiteral("Curitiba");
            e.UF = QStringLiteral("PR");
            e.CodigoIBGE = QStringLiteral("4106902");
            return e;
        };
        // The operation and the hooks are set before the window is shown. Tests read number,
        // series and grids right after abre returns.
        ed->show();
        return *ed;
    }
    template <class T>
    T* w(const char* nome) {
        T* x = ed->findChild<T*>(QString::fromLatin1(nome));
        // EXPECT is used because ASSERT needs a function that returns void. A misspelt name is
        // reported here, before the caller uses the pointer.
        EXPECT_NE(x, nullptr) << nome;
        return x;
    }
    void texto(const char* nome, const QString& t) {
        QLineEdit* e = w<QLineEdit>(nome);
        e->setText(t);
        // setText does not emit editingFinished, the signal that a user leaving the field would
        // cause. Emitting it by hand lets the editor recalculate.
        Q_EMIT e->editingFinished();
    }
    void escolhe(const char* nome, const QString& inicio) {
        QComboBox* c = w<QComboBox>(nome);
        // Entries begin with their code, so the prefix is enough to choose one and the rest of the
        // wording may change. When nothing fits, the selection is left as it was and a failure is
        // recorded.
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(inicio)) return c->setCurrentIndex(i);
        ADD_FAILURE() << nome << " sem " << s(inicio);
    }
    // The header of a complete note typed into the editor.
    void preencheCabecalho() { ed->MostraCampos([this] {
        TCamposNFe c = campos();
        // Number, series and status are taken from the open editor. The sample values would
        // otherwise replace what the editor itself proposed for this note.
        c.Numero = ed->lblNumero->text();
        c.Serie = ed->lblSerie->text();
        c.Situacao = ed->lblSituacao->text();
        return c;
    }()); }
    // Product X chosen through the search, quantity typed, the item stored in the grid.
    void adicionaProduto(double qtde) {
        // Typing alone does not search. The search fills the grid, and AutoCompletarProduto then
        // takes the product from it.
        w<QLineEdit>("edtPesquisaProduto")->setText(QStringLiteral("PIZZA"));
        ed->PesquisarProdutos();
        ASSERT_FALSE(w<QTableWidget>("grdProdutos")->isHidden());
        ed->AutoCompletarProduto();
        // The field expects a decimal comma, so 1.5 is typed as 1,5. Leaving the field computes
        // the totals, which must happen before the click stores the item.
        texto("edtQuantidade", QString::number(qtde).replace(QLatin1Char('.'), QLatin1Char(',')));
        w<QPushButton>("btnGravarProduto")->click();
    }
    QString ultimoAviso() {
        // Goes backwards so that the newest notice is found first, passing over questions and
        // other kinds of request. With no notice at all the result is empty.
        for (int i = dialogs.Requests().size() - 1; i >= 0; --i)
            if (dialogs.Requests().at(i).kind == DialogRequest::Kind::Notice) return dialogs.Requests().at(i).text;
        return QString();
    }
    std::unique_ptr<TfrmDetalhesNFe> ed;
    QStringList ceps;
    QString erroCEP;
};

// A complete header passes; then each case spoils one field, and exactly the text of that rule
// must appear in a single dialog.
TEST_F(Editor, ChecagemDoCabecalhoComSeusTextos) {
    struct Caso {
        const char* nome;
        std::function<void(Editor&)> estraga;
        QString esperado;
    };
    const QString nf = QStringLiteral("[Dados da Nota Fiscal] - "), em = QStringLiteral("[Dados do Emitente] - "),
                  de = QStringLiteral("[Dados do Destinatário] - ");
    // Some cases are about what counts as empty. A postal code of "-" has no digits and is treated
    // as missing, as is an issuer document of six digits, while a recipient document of 12 digits
    // or one with a wrong check digit is called invalid.
    const std::vector<Caso> casos = {
        {"modelo", [](Editor& t) { t.w<QLineEdit>("edtModelo")->clear(); }, nf + "Informe o Modelo"},
        {"município", [](Editor& t) { t.w<QLineEdit>("edtMunicipioOcorrencia")->clear(); }, nf + "Informe o Município de Ocorrência"},
        {"natureza", [](Editor& t) { t.w<QLineEdit>("edtNaturezaOperacao")->clear(); }, nf + "Informe a Natureza da Operação"},
        {"emissão", [](Editor& t) { t.w<QLineEdit>("edtDataEmissao")->clear(); }, nf + "Informe a Data e Hora de Emissão"},
        {"saída", [](Editor& t) { t.w<QLineEdit>("edtDataSaida")->clear(); }, nf + "Informe a Data e Hora de (Entrada/Saída)"},
        {"meio", [](Editor& t) { t.w<QComboBox>("cbxMeioPagamento")->setCurrentIndex(-1); }, nf + "Informe o Meio de Pagamento"},
        {"99 sem descrição", [](Editor& t) { t.escolhe("cbxMeioPagamento", QStringLiteral("99")); },
         nf + "Informe a Descrição da Forma de Pagamento"},
        {"emitente sem documento", [](Editor& t) { t.w<QLineEdit>("edtEmitCNPJ")->setText(QStringLiteral("123.456")); },
         em + "Informe o CNPJ / CPF"},
        {"emitente inválido", [](Editor& t) { t.w<QLineEdit>("edtEmitCNPJ")->setText(QStringLiteral("11.222.333/0001-82")); },
         em + "CNPJ / CPF é inválido"},
        {"razão", [](Editor& t) { t.w<QLineEdit>("edtEmitRazao")->clear(); }, em + "Informe a Razão Social"},
        {"IE", [](Editor& t) { t.w<QLineEdit>("edtEmitIE")->clear(); }, em + "Informe a Inscrição Estadual"},
        {"regime", [](Editor& t) { t.w<QComboBox>("cbxEmitRegime")->setCurrentIndex(-1); }, em + "Informe o Regime Tributário"},
        {"CEP emitente", [](Editor& t) { t.w<QLineEdit>("edtEmitCEP")->setText(QStringLiteral("-")); }, em + "Informe o CEP"},
        {"logradouro emitente", [](Editor& t) { t.w<QLineEdit>("edtEmitLogradouro")->clear(); }, em + "Informe o Logradouro"},
        {"número emitente", [](Editor& t) { t.w<QLineEdit>("edtEmitNumero")->clear(); }, em + "Informe o Número"},
        {"bairro emitente", [](Editor& t) { t.w<QLineEdit>("edtEmitBairro")->clear(); }, em + "Informe o Bairro"},
        {"cidade emitente", [](Editor& t) { t.w<QLineEdit>("edtEmitCidade")->clear(); }, em + "Informe o Município"},
        {"UF emitente", [](Editor& t) { t.w<QLineEdit>("edtEmitUF")->clear(); }, em + "Informe o Estado"},
        {"código emitente", [](Editor& t) { t.w<QLineEdit>("edtEmitCodMunicipio")->clear(); }, em + "Informe o Código do Município"},
        {"destinatário vazio", [](Editor& t) { t.w<QLineEdit>("edtDestDocumento")->clear(); }, de + "Informe o CNPJ / CPF"},
        {"destinatário de 12 dígitos", [](Editor& t) { t.w<QLineEdit>("edtDestDocumento")->setText(QStringLiteral("529982247251")); },
         de + "CNPJ / CPF é inválido"},
        {"CPF inválido", [](Editor& t) { t.w<QLineEdit>("edtDestDocumento")->setText(QStringLiteral("529.982.247-24")); },
         de + "CNPJ / CPF é inválido"},
        {"nome", [](Editor& t) { t.w<QLineEdit>("edtPesquisaCliente")->clear(); }, de + "Informe a Razão Social / Nome"},
        {"não contribuinte sem consumidor final", [](Editor& t) { t.w<QRadioButton>("rbConsumidorNao")->setChecked(true); },
         de + "Destinatário em operação como \"Não Contribuinte de ICMS\" deve indicar \"Consumidor Final = SIM\""},
        {"CEP vazio", [](Editor& t) { t.w<QLineEdit>("edtDestCEP")->clear(); }, de + "Informe o CEP"},
        {"CEP de 7 dígitos", [](Editor& t) { t.w<QLineEdit>("edtDestCEP")->setText(QStringLiteral("8001000")); },
         de + "O CEP deve possuir 8 dígitos"},
        {"logradouro", [](Editor& t) { t.w<QLineEdit>("edtDestLogradouro")->clear(); }, de + "Informe o Logradouro"},
        {"número", [](Editor& t) { t.w<QLineEdit>("edtDestNumero")->clear(); }, de + "Informe o Número"},
        {"bairro", [](Editor& t) { t.w<QLineEdit>("edtDestBairro")->clear(); }, de + "Informe o Bairro"},
        {"cidade", [](Editor& t) { t.w<QLineEdit>("edtDestCidade")->clear(); }, de + "Informe o Município"},
        {"UF", [](Editor& t) { t.w<QComboBox>("cbxDestUF")->setCurrentIndex(0); }, de + "Informe o Estado"},
        {"código", [](Editor& t) { t.w<QLineEdit>("edtDestCodMunicipio")->clear(); }, de + "Informe o Código do Município"},
        {"complementares", [](Editor& t) { t.w<QPlainTextEdit>("mmObservacao")->clear(); },
         QStringLiteral("[Infor. Complementares] - Informe as Informações Complementares")},
    };
    abre();
    preencheCabecalho();
    // The method returns true when it found errors, so false means that the header may be saved.
    // This first call shows that the sample has no error of its own.
    EXPECT_FALSE(ed->ValidarPreenchimentoNFe());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Filling the header again undoes what the previous case spoiled, so the errors do not add
        // up from one round to the next.
        preencheCabecalho();
        dialogs.Clear();
        c.estraga(*this);
        EXPECT_TRUE(ed->ValidarPreenchimentoNFe());
        // The later checks read the last dialog, which is only meaningful if there was just one.
        ASSERT_EQ(dialogs.Modal().size(), 1);
        EXPECT_EQ(s(dialogs.LastTitle()), "ERROS DE PREENCHIMENTO !");
        // Each error line ends with a line break. The header check adds no closing text, unlike
        // the item check.
        EXPECT_EQ(s(dialogs.LastText()), s(c.esperado + CRLF));
    }
    // Every failing rule in one text, in order.
    preencheCabecalho();
    dialogs.Clear();
    w<QLineEdit>("edtModelo")->clear();
    w<QPlainTextEdit>("mmObservacao")->clear();
    EXPECT_TRUE(ed->ValidarPreenchimentoNFe());
    EXPECT_EQ(s(dialogs.LastText()),
              s(nf + "Informe o Modelo" + CRLF + "[Infor. Complementares] - Informe as Informações Complementares" + CRLF));
}

TEST_F(Editor, ChecagemDoItemComSeusTextos) {
    struct Caso {
        const char* nome;
        std::function<void(Editor&)> estraga;
        QString esperado;
    };
    // The cases mostly use plain setText, which does not trigger the recalculation. A unit price
    // of 0 therefore leaves the total alone, and only one rule fails at a time.
    const std::vector<Caso> casos = {
        {"código", [](Editor& t) { t.w<QLineEdit>("edtCodProduto")->clear(); }, "[Produto] - Esse Produto não possui Código"},
        {"GTIN", [](Editor& t) { t.w<QLineEdit>("edtCodProduto")->setText(QStringLiteral("7891000315508")); },
         "[Produto] - Código de Barras é inválido do Produto"},
        {"unidade", [](Editor& t) { t.w<QComboBox>("cbxUnidade")->setCurrentIndex(-1); }, "[Produto] - Informe a Unidade do Produto"},
        {"quantidade", [](Editor& t) { t.w<QLineEdit>("edtQuantidade")->setText("0"); }, "[Produto] - Informe a Quantidade do Produto"},
        {"valor", [](Editor& t) { t.w<QLineEdit>("edtValorUnitario")->setText("0"); }, "[Produto] - Informe o Valor Unitário do Produto"},
        {"total", [](Editor& t) { t.w<QLineEdit>("edtTotal")->setText("0"); }, "[Produto] - Informe o Sub-Total do Produto"},
        {"CFOP", [](Editor& t) { t.w<QComboBox>("cbxCFOP")->setCurrentIndex(-1); }, "[ICMS] - Informe o CFOP do Produto"},
        {"CFOP de entrada", [](Editor& t) { t.escolhe("cbxCFOP", QStringLiteral("1102")); },
         "[ICMS] - CFOP de Entrada com Tipo de Documento Saída"},
        {"CFOP de saída em entrada", [](Editor& t) { t.w<QRadioButton>("rbEntrada")->setChecked(true); },
         "[ICMS] - CFOP de Saída com Tipo de Documento Entrada"},
        {"CFOP externo em operação interna", [](Editor& t) { t.escolhe("cbxCFOP", QStringLiteral("6102")); },
         "[ICMS] - CFOP de Operação Externa incompatível com Destino de Operação Interna"},
        {"CFOP interno em interestadual", [](Editor& t) { t.w<QComboBox>("cbxDestino")->setCurrentIndex(1); },
         "[ICMS] - CFOP de Operação Interna incompatível com Destino de Operação Interestadual"},
        {"NCM", [](Editor& t) { t.w<QLineEdit>("edtNCM")->setText(QStringLiteral(" - ")); }, "[ICMS] - Informe o NCM do Produto"},
        {"origem", [](Editor& t) { t.w<QComboBox>("cbxOrigem")->setCurrentIndex(-1); }, "[ICMS] - Informe a Origem do Produto"},
        {"CST", [](Editor& t) { t.w<QComboBox>("cbxCSOSN")->setCurrentIndex(-1); }, "[ICMS] - Informe o CSOSN/CST do Produto"},
        {"PIS", [](Editor& t) { t.w<QComboBox>("cbxPIS")->setCurrentIndex(-1); }, "[PIS] - Informe o PIS do Produto"},
        {"COFINS", [](Editor& t) { t.w<QComboBox>("cbxCOFINS")->setCurrentIndex(-1); }, "[COFINS] - Informe o COFINS do Produto"},
    };
    abre();
    // Fills the item again before each case. The document direction and the destination are reset
    // as well, since some cases change them and LimparCamposProduto is only asked to clear the
    // product.
    auto prepara = [this] {
        ed->LimparCamposProduto();
        w<QRadioButton>("rbSaida")->setChecked(true);
        w<QComboBox>("cbxDestino")->setCurrentIndex(0);
        w<QLineEdit>("edtPesquisaProduto")->setText(QStringLiteral("PIZZA"));
        ed->PesquisarProdutos();
        ed->AutoCompletarProduto();
        // The CFOP is chosen again because the check compares its first digit with both the
        // direction and the destination set above.
        escolhe("cbxCFOP", QStringLiteral("5102"));
        texto("edtQuantidade", QStringLiteral("1"));
    };
    prepara();
    EXPECT_FALSE(ed->ValidarPreenchimentoProduto()) << s(dialogs.LastText());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara();
        dialogs.Clear();
        c.estraga(*this);
        EXPECT_TRUE(ed->ValidarPreenchimentoProduto());
        EXPECT_EQ(s(dialogs.LastTitle()), "ERROS DE PREENCHIMENTO !");
        // The closing text follows the line break of the error and opens with one itself, so a
        // blank line separates the two.
        EXPECT_EQ(s(dialogs.LastText()), s(c.esperado + CRLF + kRodapeItem));
    }
    // The description alone, shown at once without the accountant's warning.
    prepara();
    dialogs.Clear();
    w<QLineEdit>("edtPesquisaProduto")->clear();
    // The code is cleared too, yet only the description is named. A missing description ends the
    // check before the other rules are looked at.
    w<QLineEdit>("edtCodProduto")->clear();
    EXPECT_TRUE(ed->ValidarPreenchimentoProduto());
    EXPECT_EQ(s(dialogs.LastText()), "[Produto] - Informe a Descrição do Produto");
    // The reform codes that disagree: no line break after the text.
    prepara();
    dialogs.Clear();
    w<QLineEdit>("edtRefCST")->setText(QStringLiteral("000"));
    // The first three digits of a cClassTrib are the CST it belongs to. Here they are 200, while
    // the field above says 000.
    w<QLineEdit>("edtRefCClassTrib")->setText(QStringLiteral("200001"));
    EXPECT_TRUE(ed->ValidarPreenchimentoProduto());
    EXPECT_EQ(s(dialogs.LastText()), s("[Reforma Tributária] CST incompatível com CClassTrib" + kRodapeItem));
}

// The whole way of a new note: open, fill the header, add two products, save, and build the
// document from what was stored.
TEST_F(Editor, NovaNotaPeloEditorGravaEPassaNosSchemas) {
    abre();
    // Number and id are only a proposal at this point, and the table is still empty. The save
    // settles the final number.
    EXPECT_EQ(s(ed->lblNumero->text()), "000001");
    EXPECT_EQ(s(ed->lblSerie->text()), "1");
    EXPECT_EQ(s(ed->lblSituacao->text()), "Em Digitação");
    EXPECT_EQ(s(ed->FIdNota), s(TdmNFeDados::IdNota(1, 1, 1, 1)));
    EXPECT_EQ(s(w<QLineEdit>("edtModelo")->text()), "55");
    preencheCabecalho();
    // An interstate note proposes the product's CFOP for another state.
    w<QComboBox>("cbxDestino")->setCurrentIndex(1);
    w<QLineEdit>("edtPesquisaProduto")->setText(QStringLiteral("pizza"));
    ed->PesquisarProdutos();
    ed->AutoCompletarProduto();
    // The product is registered with 5102, and the interstate destination chosen before the search
    // turns it into 6102.
    EXPECT_EQ(s(ed->findChild<QComboBox*>("cbxCFOP")->currentData().toString()), "6102");
    // Back to an in-state sale. The CFOP is then chosen by hand, so that destination and code
    // agree when the item is checked.
    w<QComboBox>("cbxDestino")->setCurrentIndex(0);
    escolhe("cbxCFOP", QStringLiteral("5102"));
    texto("edtQuantidade", QStringLiteral("2"));
    texto("edtDesconto", QStringLiteral("1,00"));
    // 2 × 10 − 1 = 19. ICMS follows that total, 19 × 18 % = 3.42, while the transparency value is
    // taken before the discount: 20 × 15 % = 3.00.
    EXPECT_EQ(s(w<QLineEdit>("edtTotal")->text()), "19,00");
    EXPECT_EQ(s(w<QLineEdit>("edtVlICMS")->text()), "3,42");
    EXPECT_EQ(s(w<QLineEdit>("edtLeiTransparencia")->text()), "3,00");
    w<QPushButton>("btnGravarProduto")->click();
    EXPECT_EQ(s(dialogs.LastText()), "Produto inserido com sucesso !");
    adicionaProduto(1);
    ASSERT_EQ(w<QTableWidget>("grdItens")->rowCount(), 2);
    // 19 from the discounted item and 10 from the second.
    EXPECT_EQ(s(w<QLineEdit>("edtTot_vl_total_nf")->text()), "29,00");
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item"), 0);  // nothing stored before the header
    // The last page of the editor, where the test saves the note.
    ed->MudaAba(8);
    dialogs.Clear();
    w<QPushButton>("btnGravar")->click();
    EXPECT_EQ(s(dialogs.LastText()), "Nota Fiscal 000001 gravada com sucesso !!");
    EXPECT_EQ(ed->result(), QDialog::Accepted);
    ASSERT_EQ(conta("SELECT count(*) FROM nfe"), 1);
    const int id = valor("SELECT id FROM nfe").toInt();
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item WHERE id_nota = '1-1-1-1'"), 2);
    // The code typed for the product passes as a barcode and is stored as one. The trim removes
    // any padding that the column adds.
    EXPECT_EQ(valor("SELECT gtin FROM nfe_item ORDER BY item LIMIT 1").toString().trimmed(), QStringLiteral("7891000315507"));

    // The stored note fills the document, which passes the official schemas.
    const QString xml = gera(id);
    // An empty text would make the checks below meaningless, so the test stops here.
    ASSERT_FALSE(xml.isEmpty());
    // From here on this local name hides the helper texto of the fixture.
    const QString texto = ZOReLibXml::TextoDocumento(xml.toUtf8());
    EXPECT_TRUE(testes::ErrosDeSchema(texto, TSimuladorSefaz::PastaSchemasDoProjeto(), "nfe_v4.00.xsd").isEmpty());
    // In the document layout 9 means no freight, which differs from the code 5 that the note table
    // uses for it.
    EXPECT_TRUE(texto.contains(QStringLiteral("<modFrete>9</modFrete>")));
    // The document has a decimal point where the screen shows 29,00.
    EXPECT_TRUE(texto.contains(QStringLiteral("<vNF>29.00</vNF>")));
}

TEST_F(Editor, FalhaAoGravarDeixaOEditorAbertoENadaGravado) {
    abre();
    preencheCabecalho();
    adicionaProduto(1);
    adicionaProduto(2);
    ASSERT_EQ(estacao->cdsNFeItem.size(), 2u);
    // The row is spoiled behind the screen, since the fields would not show the problem. The
    // editor's own checks let it pass and the database refuses it during the save.
    estacao->cdsNFeItem[1][QStringLiteral("cod_produto")] = QStringLiteral("CODIGO-LONGO-DEMAIS-PARA-A-COLUNA");
    dialogs.Clear();
    w<QPushButton>("btnGravar")->click();
    EXPECT_EQ(s(dialogs.LastText()), "Falha ao Gravar Itens da Nota Fiscal");
    // The typed work must survive a failed save: the window stays open, its result is not
    // Accepted, and the grid and the recipient keep their contents.
    EXPECT_TRUE(ed->isVisible());
    EXPECT_NE(ed->result(), QDialog::Accepted);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item"), 0);
    EXPECT_EQ(w<QTableWidget>("grdItens")->rowCount(), 2);
    EXPECT_FALSE(w<QLineEdit>("edtPesquisaCliente")->text().isEmpty());
    // Mended, the same editor stores one header.
    estacao->cdsNFeItem[1][QStringLiteral("cod_produto")] = QStringLiteral("X");
    // The same window saves again as an insert. Exactly one header and two items show that nothing
    // of the first attempt was left in the tables.
    w<QPushButton>("btnGravar")->click();
    EXPECT_EQ(conta("SELECT count(*) FROM nfe"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item"), 2);
}

TEST_F(Editor, CancelarNaoDeixaItensERemoverSoGravaComANota) {
    abre();
    preencheCabecalho();
    adicionaProduto(1);
    adicionaProduto(1);
    // The scripted answer must be in place before the click, because the question is answered
    // while the click is still being handled. Here 6 confirms and 7, further down, declines.
    dialogs.Answer(6);
    w<QTableWidget>("grdItens")->setCurrentCell(0, 0);
    w<QPushButton>("btnRemoverProduto")->click();
    EXPECT_EQ(w<QTableWidget>("grdItens")->rowCount(), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item"), 0);
    adicionaProduto(1);
    // The remaining row is item 2, so the next one is 3. Numbering by the count of rows would give
    // 2 a second time.
    EXPECT_EQ(estacao->cdsNFeItem.back().value("item").toInt(), 3);  // the last row's + 1
    // A note with changes asks before it is thrown away: "no" keeps the editor as it was.
    const qsizetype antes = dialogs.Modal().size();
    dialogs.Answer(7);
    w<QPushButton>("btnCancelar")->click();
    ASSERT_EQ(dialogs.Modal().size(), antes + 1);
    EXPECT_EQ(dialogs.Modal().back().title, QStringLiteral("CONFIRMAÇÃO"));
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(w<QTableWidget>("grdItens")->rowCount(), 2);
    dialogs.Answer(6);
    w<QPushButton>("btnCancelar")->click();
    EXPECT_FALSE(ed->isVisible());
    // Items live only in memory until the note is saved, so a cancelled note leaves nothing to
    // clean up.
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe"), 0);
}

// With no changes there is nothing to lose, so cancelling must not ask. The same openings check
// the defaults, once with the station's settings and once without them.
TEST_F(Editor, NotaNovaSemAlteracoesFechaSemPerguntarEComOsPadroesDaEstacao) {
    struct Caso {
        const char* nome;
        bool ajustada;
        const char *ambiente, *serie, *versao;
    } casos[] = {{"estação ajustada", true, "Homologação", "1", "4.00"},
                 {"estação sem ajustes", false, "Homologação", "1", "4.00"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The keys are taken out of the shared station and not put back, so the case without
        // settings has to be the last one.
        if (!k.ajustada)
            for (const char* chave : {"NFE/AMBIENTE", "NFE/SERIE", "NFE/VERSAO_NFE"})
                estacao->Config.remove(QString::fromLatin1(chave));
        abre();
        // Both cases expect the same values: without settings the editor falls back to the test
        // environment, series 1 and layout 4.00.
        EXPECT_EQ(w<QComboBox>("cbxAmbiente")->currentText(), QString::fromUtf8(k.ambiente));
        EXPECT_EQ(w<QLabel>("lblSerie")->text(), QString::fromLatin1(k.serie));
        EXPECT_EQ(w<QComboBox>("cbxVersao")->currentText(), QString::fromLatin1(k.versao));
        const qsizetype antes = dialogs.Modal().size();
        w<QPushButton>("btnCancelar")->click();
        // The number of dialogs is unchanged, so the window closed without a question.
        EXPECT_EQ(dialogs.Modal().size(), antes);
        EXPECT_FALSE(ed->isVisible());
    }
}

TEST_F(Editor, AgruparItensRecalculaOsImpostosDaSoma) {
    // With this setting a product that is already in the list is added to its existing row instead
    // of getting a new one.
    estacao->Config[QStringLiteral("NFE/AGRUPAR_ITENS")] = QStringLiteral("true");
    abre();
    adicionaProduto(1);
    // The second addition with a discount and freight of its own.
    w<QLineEdit>("edtPesquisaProduto")->setText(QStringLiteral("PIZZA"));
    ed->PesquisarProdutos();
    ed->AutoCompletarProduto();
    texto("edtDesconto", QStringLiteral("2"));
    texto("edtFrete", QStringLiteral("1"));
    // Typed last, so the recalculation that it triggers already sees the discount and the freight.
    texto("edtQuantidade", QStringLiteral("2"));
    w<QPushButton>("btnGravarProduto")->click();
    // The reference below points into this list, so its size is confirmed first.
    ASSERT_EQ(estacao->cdsNFeItem.size(), 1u);
    const QVariantMap& r = estacao->cdsNFeItem[0];
    EXPECT_DOUBLE_EQ(r.value("quantidade").toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(r.value("sub_total").toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(r.value("vl_desconto").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(r.value("vl_frete").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(r.value("vl_total").toDouble(), 29.0);  // 30 − 2 + 1
    // Taken from the merged subtotal, 30 × 15 % = 4.50, and not from the discounted total.
    EXPECT_DOUBLE_EQ(r.value("vl_imposto_transparencia").toDouble(), 4.5);
    // Computed from the merged total: 29 × 18 % = 5.22, and PIS 29 × 1.65 % = 0.4785, rounded to
    // 0.48.
    EXPECT_DOUBLE_EQ(r.value("icms_vimposto").toDouble(), 5.22);
    EXPECT_DOUBLE_EQ(r.value("pis_vimposto").toDouble(), 0.48);
    // Adding to an existing row is reported as an edit, not as an insertion.
    EXPECT_EQ(s(dialogs.LastText()), "Produto editado com sucesso !");
}

TEST_F(Editor, EditarNotaMostraOQueFoiGravado) {
    // The changed columns are ones whose stored form differs from the screen: payment 99 needs a
    // description, and service code 6 is shown at position 4.
    const int id = nota([](QVariantMap& v) {
        v[QStringLiteral("meio_pagamento")] = QStringLiteral("99");
        v[QStringLiteral("descricao_pagamento")] = QStringLiteral("PERMUTA");
        v[QStringLiteral("tipo_atendimento")] = 6;
    });
    item(id);
    // The editor takes the note from the station, so the station has to be placed on it before
    // opening for update.
    ASSERT_TRUE(estacao->PosicionarNFe(id));
    abre(TOperacao::opUpdate);
    EXPECT_TRUE(w<QRadioButton>("rbSemFrete")->isChecked());
    EXPECT_EQ(s(w<QLineEdit>("edtDestDocumento")->text()), "529.982.247-25");
    EXPECT_EQ(s(w<QLineEdit>("edtDestCEP")->text()), "80010-000");
    EXPECT_EQ(w<QComboBox>("cbxTipoAtendimento")->currentIndex(), 4);
    // isHidden asks whether the field itself was hidden. isVisible would also be false merely
    // because its page is not in front.
    EXPECT_FALSE(w<QLineEdit>("edtDescricaoPagamento")->isHidden());
    EXPECT_EQ(s(w<QLineEdit>("edtDescricaoPagamento")->text()), "PERMUTA");
    // With another means of payment the description no longer applies and its field disappears.
    escolhe("cbxMeioPagamento", QStringLiteral("01"));
    EXPECT_TRUE(w<QLineEdit>("edtDescricaoPagamento")->isHidden());
    const QDateTime mostrada = QDateTime::fromString(w<QLineEdit>("edtDataEmissao")->text(), "dd/MM/yyyy HH:mm:ss");
    // The limit of five seconds allows for the time that the test itself needs between the note
    // and the comparison.
    EXPECT_LE(qAbs(mostrada.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(w<QTableWidget>("grdItens")->rowCount(), 1);
    EXPECT_EQ(s(w<QLineEdit>("edtTot_vl_total_nf")->text()), "10,00");
    w<QPlainTextEdit>("mmObservacao")->setPlainText(QStringLiteral("Pedido 12"));
    // Read before the save, because saving draws a new key even when only the complementary text
    // changed.
    const QString chave = linha(id).value("chave_acesso").toString();
    w<QPushButton>("btnGravar")->click();
    EXPECT_EQ(ed->result(), QDialog::Accepted) << s(dialogs.LastText());
    const QVariantMap n = linha(id);
    EXPECT_NE(n.value("chave_acesso").toString(), chave);
    // Both codes survive the way to the screen and back, from code to position and again to code.
    EXPECT_EQ(n.value("tipo_frete").toInt(), 5);
    EXPECT_EQ(n.value("tipo_atendimento").toInt(), 6);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe"), 1);
    // A note that left "Em Digitação" cannot be saved from the editor.
    TestDatabase::Exec(QStringLiteral("UPDATE nfe SET situacao = 'Autorizada' WHERE id = %1").arg(id));
    // The station still holds the row as it was read earlier, so it has to be placed again before
    // the editor can see the new status.
    ASSERT_TRUE(estacao->PosicionarNFe(id));
    abre(TOperacao::opUpdate);
    EXPECT_FALSE(w<QPushButton>("btnGravar")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("btnCancelar")->isEnabled());
}

TEST_F(Editor, DestinatarioPelaPesquisaECEP) {
    TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_003, cli_004, cep_002, cep_004, cli_008, "
                       "cep_003, cidade_desc, uf, sit_001, contribuinte_icms) VALUES "
                       "(1, 1, 'MARIA SOUZA', 'Maria', '52998224725', '80010-000', 'RUA A', '5', 'CENTRO', 'Curitiba', 'PR', 4, false), "
                       "(2, 1, 'Mario Inativo', 'Mario', '11122233344', '', '', '', '', '', '', 2, false)");
    abre();
    ed->MudaAba(2);
    w<QLineEdit>("edtPesquisaCliente")->setText(QStringLiteral("maria"));
    // The pattern is typed in lower case while the name is stored in capitals.
    ed->PesquisarClientes();  // lower case: finds the name stored in upper case
    ASSERT_FALSE(w<QTableWidget>("grdClientes")->isHidden());
    EXPECT_EQ(w<QTableWidget>("grdClientes")->rowCount(), 1);
    ed->AutoCompletarCliente();
    EXPECT_EQ(s(w<QLineEdit>("edtPesquisaCliente")->text()), "MARIA SOUZA");
    // The register holds 80010-000, and choosing the customer puts only its digits into the field.
    EXPECT_EQ(s(w<QLineEdit>("edtDestCEP")->text()), "80010000");
    EXPECT_EQ(s(w<QComboBox>("cbxTipoContribuinte")->currentText()), "9 - Não Contribuinte");
    EXPECT_EQ(s(w<QLineEdit>("edtDestCodMunicipio")->text()), "4106902");  // looked up from the CEP
    // The customer row has no municipality code, so the postal code is looked up, exactly once and
    // with bare digits.
    EXPECT_EQ(ceps, QStringList{QStringLiteral("80010000")});
    // A 7-digit CEP is refused before any lookup.
    ceps.clear();
    w<QLineEdit>("edtDestCEP")->setText(QStringLiteral("8001000"));
    // Both buttons share the length check. The emptiness of ceps after the loop shows that neither
    // of them reached the lookup.
    for (const char* botao : {"btnPesquisarEndereco", "btnPesquisarIBGE"}) {
        dialogs.Clear();
        w<QPushButton>(botao)->click();
        EXPECT_EQ(s(dialogs.LastText()), "O CEP deve possuir 8 dígitos !");
        EXPECT_EQ(s(dialogs.LastTitle()), "ALERTA");
    }
    EXPECT_TRUE(ceps.isEmpty());
    w<QLineEdit>("edtDestCEP")->setText(QStringLiteral("80010-000"));
    // Emptied so that the street found afterwards can only come from the lookup. The hyphen in the
    // postal code does not count against its eight digits.
    w<QLineEdit>("edtDestLogradouro")->clear();
    w<QPushButton>("btnPesquisarEndereco")->click();
    EXPECT_EQ(s(w<QLineEdit>("edtDestLogradouro")->text()), "RUA XV DE NOVEMBRO");
    // A reply of 400 means that the postal code does not exist, and it becomes an alert in the
    // user's words. Another failure is shown as an error with its own text.
    struct {
        const char* erro;
        const char* titulo;
        const char* texto;
    } const erros[] = {{"HTTP/1.1 400 Bad Request", "ALERTA", "Endereço para o CEP 80010-000 não encontrado ! !"},
                       {"Sem conexão", "ERRO", "Sem conexão"}};
    for (const auto& e : erros) {
        erroCEP = QString::fromUtf8(e.erro);
        dialogs.Clear();
        w<QPushButton>("btnPesquisarEndereco")->click();
        EXPECT_EQ(s(dialogs.LastTitle()), e.titulo);
        EXPECT_EQ(s(dialogs.LastText()), e.texto);
    }
}

TEST_F(Editor, NavegacaoEMensagemDoSimples) {
    abre();
    // The first page has nothing before it and page 8 nothing after it, so the button in that
    // direction is disabled.
    EXPECT_FALSE(w<QPushButton>("btnAnterior")->isEnabled());
    w<QPushButton>("btnProximo")->click();
    EXPECT_EQ(ed->AbaAtiva(), 1);
    // The bold label marks the current page and has to be taken off the one that was left.
    EXPECT_TRUE(w<QLabel>("lbl1")->font().bold());
    EXPECT_FALSE(w<QLabel>("lbl0")->font().bold());
    ed->MudaAba(8);
    EXPECT_FALSE(w<QPushButton>("btnProximo")->isEnabled());
    w<QPushButton>("btnAnterior")->click();
    EXPECT_EQ(ed->AbaAtiva(), 7);
    // The credit message is added below what the user wrote, separated by a blank line, and does
    // not replace it.
    w<QPlainTextEdit>("mmObservacao")->setPlainText(QStringLiteral("TEXTO"));
    w<QPushButton>("btnMensagemCreditoSN")->click();
    // Only the beginning is compared, since the amount and the rate follow.
    EXPECT_TRUE(w<QPlainTextEdit>("mmObservacao")->toPlainText().startsWith(
        QStringLiteral("TEXTO\n\nPERMITE O APROVEITAMENTO DE CREDITO DE ICMS NO VALOR DE R$ ")));
}

TEST_F(Editor, RecalcularTributosUsaABaseDoItem) {
    // Turns on the IBS and CBS computation for the station before the editor is opened.
    estacao->RTC = 1;
    abre();
    w<QLineEdit>("edtPesquisaProduto")->setText(QStringLiteral("PIZZA"));
    ed->PesquisarProdutos();
    ed->AutoCompletarProduto();
    texto("edtValorUnitario", QStringLiteral("1000"));
    w<QLineEdit>("edtRefCST")->setText(QStringLiteral("200"));
    // These fields are filled without editingFinished. The quantity below triggers one
    // recalculation that sees all of them together.
    w<QLineEdit>("edtAliqIBSMun")->setText(QStringLiteral("0,1"));
    w<QLineEdit>("edtRedIBS")->setText(QStringLiteral("60"));
    w<QLineEdit>("edtVBC")->clear();
    texto("edtQuantidade", QStringLiteral("1"));
    // The reduced rate is 0.1 × 0.4 = 0.04 %, which on 1000 gives 0.40.
    EXPECT_EQ(s(w<QLineEdit>("edtVIBSMun")->text()), "0,40");
    // A base of 0 is put in on purpose. The button must take the base from the item again and not
    // compute from what the field says.
    w<QLineEdit>("edtVBC")->setText(QStringLiteral("0"));
    w<QPushButton>("btnRecalcularTributos")->click();
    EXPECT_EQ(s(w<QLineEdit>("edtVBC")->text()), "1000,00");
    // Rates are shown with four decimals, as 0.04 % would lose its meaning with fewer.
    EXPECT_EQ(s(w<QLineEdit>("edtEfetIBSMun")->text()), "0,0400");
    EXPECT_EQ(s(w<QLineEdit>("edtVIBSMun")->text()), "0,40");
    // A CST the calculator does not know is told, not thrown out of the screen.
    dialogs.Clear();
    w<QLineEdit>("edtRefCST")->setText(QStringLiteral("999"));
    w<QPushButton>("btnRecalcularTributos")->click();
    EXPECT_EQ(s(dialogs.LastTitle()), "ERRO");
    EXPECT_EQ(s(dialogs.LastText()), "CST \"999\" não encontrado");
}

TEST_F(Editor, EscEscondeAsGradesSemFecharAJanela) {
    TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_004, sit_001) VALUES (1, 1, 'MARIA', '1', 4)");
    abre();
    ed->MudaAba(2);
    w<QLineEdit>("edtPesquisaCliente")->setText(QStringLiteral("MARIA"));
    ed->PesquisarClientes();
    // The grid has to be open first, otherwise its being hidden after Esc would show nothing.
    ASSERT_FALSE(w<QTableWidget>("grdClientes")->isHidden());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the dialog. By default a QDialog closes on Esc, so the editor has to use up
    // the key while a result grid is open.
    QApplication::sendEvent(ed.get(), &esc);
    EXPECT_TRUE(w<QTableWidget>("grdClientes")->isHidden());
    EXPECT_TRUE(ed->isVisible());
}

TEST_F(Editor, EnterPassaAoProximoCampoForaDasPesquisas) {
    abre();
    // Qt reports a focus widget only for an active window, and offscreen nobody activates it.
    // Without these two calls the focus checks could not work.
    ed->activateWindow();
    QApplication::setActiveWindow(ed.get());
    QLineEdit* modelo = w<QLineEdit>("edtModelo");
    modelo->setFocus();
    // If the focus never arrived, the comparison after Enter would pass for the wrong reason, so
    // the test stops here.
    ASSERT_EQ(QApplication::focusWidget(), modelo);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(modelo, &enter);
    // Only leaving the field is checked, not which field comes next, so the tab order may change.
    EXPECT_NE(QApplication::focusWidget(), modelo);
    EXPECT_TRUE(ed->isVisible());  // Enter never closes the window
    // The complementary text: Ctrl+Enter breaks the line, Enter moves on.
    ed->MudaAba(5);
    QPlainTextEdit* obs = w<QPlainTextEdit>("mmObservacao");
    obs->setPlainText(QStringLiteral("A"));
    // The cursor goes to the end so that the line break lands after the A.
    obs->moveCursor(QTextCursor::End);
    obs->setFocus();
    QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    QApplication::sendEvent(obs, &ctrlEnter);
    EXPECT_EQ(s(obs->toPlainText()), "A\n");
    QKeyEvent enterObs(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(obs, &enterObs);
    // The text is unchanged, so plain Enter moved the focus without adding a second break.
    EXPECT_EQ(s(obs->toPlainText()), "A\n");
    EXPECT_NE(QApplication::focusWidget(), obs);
    // In the recipient search Enter only goes to its result grid.
    ed->MudaAba(2);
    QLineEdit* busca = w<QLineEdit>("edtPesquisaCliente");
    busca->setFocus();
    QKeyEvent enter2(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(busca, &enter2);
    // No search was made here, and the focus stays in the search box.
    EXPECT_EQ(QApplication::focusWidget(), busca);
}

// ---------------------------------------------------------------- linking screen

class Vinculo : public Editor {
public:
    // The screen is a child of the editor, which frees it with itself.
    TfrmVincularCupomVendas& vincula() {
        tela = new TfrmVincularCupomVendas(*ed);
        // Shown without blocking, so the test can go on and operate the screen itself.
        tela->show();
        return *tela;
    }
    void marca(int linha, bool sim = true) {
        // Ticking the item through code raises the same change signal as a click in the first
        // column, which keeps the total of the screen up to date.
        tela->grdVendas->item(linha, 0)->setCheckState(sim ? Qt::Checked : Qt::Unchecked);
    }
    // Becomes null by itself when the editor is destroyed and takes the screen with it, so no test
    // has to delete it.
    QPointer<TfrmVincularCupomVendas> tela;
};

// Goes through the refusals in turn and ends with one link that works. The sale of ANA has no SAT
// number and that of BETO has 55, which makes them a forbidden pair.
TEST_F(Vinculo, MensagensDaTelaDeVinculo) {
    venda(1, 10, 0, QStringLiteral("ANA"));
    vendaItem(1, 1, 10, 1, 10);
    venda(2, 10, 55, QStringLiteral("BETO"));
    vendaItem(2, 1, 10, 1, 10);
    abre();
    vincula();
    EXPECT_EQ(s(tela->lblContador->text()), "Registros Encontrados .: 2");
    dialogs.Clear();
    tela->btAbrirRegistro->click();
    EXPECT_EQ(s(dialogs.LastText()), "Nenhum registro selecionado !");
    // Ticks are lost when the list is reloaded.
    marca(0);
    // The running total follows the tick at once. It serves below as the sign of whether ticks are
    // still counted.
    EXPECT_DOUBLE_EQ(tela->FValorTotal, 10.0);
    // A search and its reversal bring back the same two sales. The rows are new, so the earlier
    // tick and its amount are gone.
    tela->edtBusca->setText(QStringLiteral("A"));
    tela->Pesquisa();
    tela->edtBusca->clear();
    tela->Pesquisa();
    EXPECT_DOUBLE_EQ(tela->FValorTotal, 0.0);
    tela->btAbrirRegistro->click();
    EXPECT_EQ(s(dialogs.LastText()), "Nenhum registro selecionado !");
    // Fiscal and non-fiscal together are refused.
    tela->ckbSelecionarTodos->click();
    // Selecting both sales adds 10 and 10. The refusal comes only when the selection is confirmed.
    EXPECT_DOUBLE_EQ(tela->FValorTotal, 20.0);
    tela->btAbrirRegistro->click();
    EXPECT_EQ(s(dialogs.LastText()), "Não é possível misturar Cupons do SAT com Cupons não fiscais !");
    EXPECT_EQ(s(dialogs.LastTitle()), "ERRO");
    // A number search with letters is refused before the database.
    tela->rbNumeroCupom->setChecked(true);
    tela->edtBusca->setText(QStringLiteral("1' OR '1'='1"));
    tela->Pesquisa();
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Informe somente números")));
    // The refused search leaves the list empty rather than showing the previous result as if it
    // were the answer.
    EXPECT_EQ(s(tela->lblContador->text()), "Registros Encontrados .: 0");
    // Finds the sale of BETO, which the SAT number 55 confirms at the end of the test.
    tela->edtBusca->setText(QStringLiteral("1002"));
    tela->Pesquisa();
    EXPECT_EQ(s(tela->lblContador->text()), "Registros Encontrados .: 1");
    marca(0);
    tela->btAbrirRegistro->click();
    EXPECT_EQ(s(dialogs.LastText()), "Cupons Vinculados com sucesso !");
    EXPECT_FALSE(tela->isVisible());
    ASSERT_EQ(estacao->cdsNFeItem.size(), 1u);
    // The product is registered with 5102. An item that comes from a coupon gets 5929 instead, the
    // code for a sale already recorded on a coupon.
    EXPECT_EQ(estacao->cdsNFeItem[0].value("cfop").toInt(), 5929);
    ASSERT_EQ(estacao->cdsNFeCupom.size(), 1u);
    EXPECT_EQ(s(estacao->cdsNFeCupom[0].value("n_sat").toString()), "55");
}

TEST_F(Vinculo, VendaSemItensAtivosAvisa) {
    // The sale is listed although it has no items, so the case can only be noticed when the
    // selection is confirmed.
    venda(1, 10);
    abre();
    vincula();
    marca(0);
    tela->btAbrirRegistro->click();
    EXPECT_EQ(s(dialogs.LastTitle()), "ALERTA");
    EXPECT_EQ(s(dialogs.LastText()), "Não foram selecionados Cupons !");
    // The warning does not take the coupon back: it is in the list even though no item came with
    // it.
    EXPECT_EQ(estacao->cdsNFeCupom.size(), 1u);
}

TEST_F(Vinculo, CuponsDoEditorGravadosEExcluidos) {
    // The sale is worth 12 and its only item 10. The difference of 2 has to reach the note as
    // other expenses, or the note would not match the coupon.
    venda(1, 12, 0, QStringLiteral("ANA"));
    vendaItem(1, 1, 10, 1, 10);
    abre();
    preencheCabecalho();
    w<QRadioButton>("rbFreteEmitente")->setChecked(true);
    w<QComboBox>("cbxDestino")->setCurrentIndex(1);
    // The editor's button opens the screen modally; here it is driven directly.
    vincula();
    marca(0);
    tela->btAbrirRegistro->click();
    // The screen was not opened through the editor's button, so the editor has to be told to show
    // the linked coupons.
    ed->MostraCuponsGrid();
    EXPECT_EQ(w<QTableWidget>("grdCupons")->rowCount(), 1);
    EXPECT_EQ(s(w<QLineEdit>("edtTot_vl_outras")->text()), "2,00");
    // The item of 10 and the other expenses of 2.
    EXPECT_EQ(s(w<QLineEdit>("edtTot_vl_total_nf")->text()), "12,00");
    w<QPushButton>("btnGravar")->click();
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_cupom_referenciado WHERE id_nota = '1-1-1-1' AND n_venda = '1'"), 1);
    // Each item keeps the number of the coupon it came from, which is how the removal further down
    // finds the items to drop.
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item WHERE cupom = '1'"), 1);
    // Opened again, removing the coupon drops its items; the rows leave with the save.
    ASSERT_TRUE(estacao->PosicionarNFe(valor("SELECT id FROM nfe").toInt()));
    // This replaces the first editor, and the linking screen it owned is destroyed along with it.
    abre(TOperacao::opUpdate);
    EXPECT_EQ(w<QTableWidget>("grdCupons")->rowCount(), 1);
    dialogs.Answer(6);
    w<QPushButton>("btnExcluirCupons")->click();
    EXPECT_EQ(w<QTableWidget>("grdItens")->rowCount(), 0);
    // Only the lists in memory have changed so far. Cancelling at this point would still leave the
    // stored note with its coupon.
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_cupom_referenciado"), 1);
    w<QPushButton>("btnGravar")->click();
    // The save is accepted with an empty item list, and it removes both the link and the item from
    // the tables.
    EXPECT_EQ(ed->result(), QDialog::Accepted) << s(dialogs.LastText());
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_cupom_referenciado"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item"), 0);
}

}  // namespace
}  // namespace zunfo::test

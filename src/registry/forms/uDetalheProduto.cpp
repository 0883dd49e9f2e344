/*
 * Edits one product of the session's company, with its prices, sizes, fiscal data and side tabs,
 * over a single dataset, qrProduto. The constructor wires the dataset's events, builds the tabs
 * and buttons, fills the lists and then calls abre, which starts a new record for id 0 or puts an
 * existing one straight into editing. Typed values reach the dataset through dsProduto, and its
 * change events lead to campoAlterado, which hands price changes to m_preco. Saving passes through
 * BeforePost, where the code check and the general validation can stop it. m_carregando and
 * m_mostrando mark changes made by the form itself, so they aren't handled as the user's.
 */
#include "registry/forms/uDetalheProduto.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "registry/forms/uDetalheCategoria.h"
#include "registry/forms/uDetalheUnidade.h"
#include "registry/forms/uAbaFichaTecnica.h"
#include "registry/forms/uFichaTecnicaForms.h"
#include "registry/forms/uAbaFiscalProduto.h"
#include "registry/forms/uImagemDetalheProduto.h"
#include "registry/forms/uQuadroImagemProduto.h"
#include "registry/uImagemProduto.h"
#include "registry/forms/uAbasLateraisProduto.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uSqlCadastro.h"
#include "registry/uCadastroProduto.h"
#include "registry/uPrecoProduto.h"
#include "ui/uAberturaTela.h"
#include "ui/uAlteracoesForm.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"
#include "ui/uVinculoCampos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;
using ui::TQueryTela;

// The price rules on the editor's dataset.
class TRegistroPrecoTela : public IRegistroPreco {
public:
    explicit TRegistroPrecoTela(TQueryTela& q) : m_q(q) {}
    // A closed dataset counts as not being edited, and Active is tested first so that the editing
    // state is asked of an open dataset only.
    bool Editando() const override { return m_q.Active() && m_q.IsEditando(); }
    // A column the dataset lacks reads as 0 here and as empty text in Texto, so the price rules
    // don't need to know which columns were selected.
    double Valor(const QString& campo) const override {
        TField* f = m_q.FindField(campo);
        return f ? f->AsFloat() : 0.0;
    }
    QString Texto(const QString& campo) const override {
        TField* f = m_q.FindField(campo);
        return f ? f->AsString() : QString();
    }
    void SetValor(const QString& campo, double valor) override { m_q.SetValor(campo, valor); }

private:
    TQueryTela& m_q;
};

namespace {

// Replaces today's date for the whole program once SetDataAtual gives it a valid value. While it
// is invalid, DataAtual uses the system date.
QDate g_hoje;

// The list is built once and then shared. It is split on single spaces and empty parts are kept,
// so each piece but the last must end with exactly one space: a missing one joins two names, and a
// double one adds an empty name.
const QStringList& colunas() {
    static const QStringList c = QStringLiteral(
        "mat_001 emp_001 mat_003 mat_004 gtin cat_001 uni_001 und_estoque conversao sit_001 mtp_001 mat_014 mat_016 "
        "b_peso_balanca b_exporta_peso_balanca sem_taxa_servico b_venda_tamanho fracionado exibe_totem mat_008 "
        "valor_tabela2 mat_012 mat_006 mat_018 tamanho_padrao valor_tam_p valor_tam_m valor_tam_g valor_tam_gg "
        "valor_tam_extra valor_tam_p_delivery valor_tam_m_delivery valor_tam_g_delivery valor_tam_gg_delivery "
        "valor_tam_extra_delivery mat_009 mat_015 mat_017 mat_020 icms cofins pis ref_red_ibs ref_red_cbs rodizio "
        "prazo_validade ref_integra_base_icms ref_nao_integra_bc mat_021 tipo_producao imprime_delivery "
        "imprime_vale_produto imprime_revisao exporta_integracao tempo_producao id_produto_vinculado qtde_conversao_vinculado status_integracao exporta_integracao_cardapio "
        "disponibilidade_por_dia imagem_online integrado online ref_aliq_ibs_mun ref_aliq_ibs_uf ref_aliq_cbs ncm "
        "cest ref_cst ref_cclasstrib modo_preparo descricao usu_001_1 dat_001_1 usu_001_2 dat_001_2 orm_codigo "
        "cfop_consumidor cst_consumidor cso_codigo csosn_nfe pis_codigo_saida cof_codigo_saida c_benef codigo_anp "
        "descricao_anp icms_partida porcentagem_glp porcentagem_gnn porcentagem_gni und_tributavel quantidade_tributavel "
        "base_icms_retido aliquota_icms_retido valor_icms_retido valor_icms_substituto mat_010").split(QLatin1Char(' '));
    return c;
}

QDoubleSpinBox* valor(const char* nome, int casas = 2, double maximo = 9999999.99) {
    return CriaValor(nome, casas, maximo);
}

QPushButton* botaoIncluir(const char* nome, const QString& dica) {
    auto* b = new QPushButton(QStringLiteral("✚"));
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setFixedSize(32, 28);
    return b;
}

QComboBox* lista(const char* nome) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumHeight(28);
    return c;
}

// Wraps an editor and its button in one widget, because a form row takes a single field. The
// margins are removed so the pair lines up with the plain editors, and the editor takes the spare
// width.
QWidget* comBotao(QWidget* editor, QPushButton* botao) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(editor, 1);
    l->addWidget(botao);
    return w;
}

}  // namespace

void TfrmDetalheProduto::SetDataAtual(const QDate& data) { g_hoje = data; }
QDate TfrmDetalheProduto::DataAtual() { return g_hoje.isValid() ? g_hoje : QDate::currentDate(); }

// Defines how products are read and written. The LEFT JOINs keep a product in the result even when
// it has no unit, category, linked product or tax class. The joins to unidades, categoria and
// materiais also compare emp_001, so they don't pick up another company's row.
void TfrmDetalheProduto::ConfiguraQuery(TQueryTela& q) {
    const TSqlCadastro sql = MontaSqlCadastro(
        QStringLiteral("materiais"), colunas(), QStringLiteral("mat_001"), QStringLiteral("emp_001"),
        {QStringLiteral("mtp_001"), QStringLiteral("exibe_totem"), QStringLiteral("imprime_vale_produto"),
         QStringLiteral("imprime_revisao"), QStringLiteral("rodizio")},
        QStringLiteral("CAST(fn_situacoes(t.sit_001) AS varchar(40)) AS desc_status, u.uni_002, u.uni_003, c.cat_002, "
                       "v.mat_003 AS produto_vinculado, r.nome_cclasstrib, r.descricao_cst, r.descricao_cclasstrib, r.redacao_lc"),
        QStringLiteral("LEFT JOIN unidades u ON u.uni_001 = t.uni_001 AND u.emp_001 = t.emp_001 "
                       "LEFT JOIN categoria c ON c.cat_001 = t.cat_001 AND c.emp_001 = t.emp_001 "
                       "LEFT JOIN materiais v ON v.mat_001 = t.id_produto_vinculado AND v.emp_001 = t.emp_001 "
                       "LEFT JOIN ref_cclasstrib_ibs_cbs r ON r.cclasstrib = t.ref_cclasstrib"),
        // The stock is the stock movements' to change.
        {QStringLiteral("mat_016"), QStringLiteral("usu_001_1"), QStringLiteral("dat_001_1")});
    sql.Aplica(q);
    // A new product's key under the table's next-code lock, in the insert's transaction, so
    // two stations saving at once both get theirs.
    q.GeraChave = [](TQueryTela& query, QSqlDatabase& db) {
        // A key of zero or less counts as no key, and is cleared to null before the next number is
        // asked for.
        if (query.FieldByName(QStringLiteral("mat_001")).AsInteger() <= 0)
            query.FieldByName(QStringLiteral("mat_001")).SetValue(QVariant());
        ui::GeraChaveNumerada(query, db, QStringLiteral("mat_001"), QStringLiteral("materiais"), QStringLiteral("emp_001"),
                              query.Param(QStringLiteral("id_empresa")).toInt());
    };
}

// The dataset, the binder and the price rules must exist before montaAbaBasica, which binds
// editors through dsProduto. The record is opened near the end, because a change of state calls
// validaBotoes and mostraRegistro, which use the buttons and widgets without checking for null.
TfrmDetalheProduto::TfrmDetalheProduto(QWidget* sender, int id_material) : TfrmModelo(sender) {
    // The permission check comes before anything is built or read, so that a refusal leaves no
    // half-made screen.
    TServicosMenu::VerificaPermissaoAcesso(DadosSessao().bAcessoProdutos);
    setObjectName(QStringLiteral("frmDetalheProduto"));
    setWindowTitle(QStringLiteral("Cadastro de Produto"));
    resize(1000, 700);

    qrProduto = new TQueryTela(this);
    qrProduto->setObjectName(QStringLiteral("qrProduto"));
    ConfiguraQuery(*qrProduto);
    qrProduto->SetParam(QStringLiteral("id_empresa"), DadosSessao().iEmp);
    dsProduto = new ui::TVinculoCampos(qrProduto, this);
    m_registro = std::make_unique<TRegistroPrecoTela>(*qrProduto);
    // The ingredient cost is fetched through a callback that asks for idAtual at the time of the
    // call, so it follows whichever product is open.
    m_preco = std::make_unique<TPrecoProduto>(*m_registro, [this] {
        return TCadastroProduto::CustoFichaTecnica(idAtual(), DadosSessao().iEmp);
    });

    qrProduto->OnNewRecord = [this](TQueryTela& q) {
        const QVariantMap v = TCadastroProduto::Novo(DataAtual());
        // While the flag is up, campoAlterado returns at once. Without it, each default written to
        // a price column would start the price rules against a record that is still half filled.
        m_carregando = true;
        AplicaValores(q, v);
        m_carregando = false;
    };
    qrProduto->BeforePost = [this](TQueryTela& q) {
        // The code's own check first; a new product that loses its code stops below.
        if (!VerificaCodigo(true)) throw EAbort();
        const bool editando = q.State() == TDataSetState::dsEdit;
        QVariantMap v;
        // The map is filled after VerificaCodigo, which can clear the code of a new product, so
        // Valida sees the cleared value.
        for (int i = 0; i < q.FieldCount(); ++i) v.insert(q.Fields(i).FieldName(), q.Fields(i).Value());
        // An edited product passes its own id, while a new one has none yet and passes 0.
        // VerificaCodigo and VerificaGtin follow the same convention.
        if (const auto r = TCadastroProduto::Valida(v, editando ? idAtual() : 0, DadosSessao().iEmp)) {
            if (r->Erro)
                TDialog::Danger(r->Titulo, r->Texto);
            else
                TDialog::Warning(r->Titulo, r->Texto);
            // Valida also names the field, tab and fiscal sub-tab at fault. The user is taken
            // there before the exception stops the post.
            focaCampo(r->Campo, r->Aba, r->SubAba);
            throw EAbort();
        }
        if (editando) {
            q.SetValor(QStringLiteral("dat_001_2"), DataHoraServidor());
            q.SetValor(QStringLiteral("usu_001_2"), DadosSessao().iUsuario);
        }
        // The product counts as integrated when the export flag equals the status read at opening.
        // If that status was false and the user ticks the export, true is compared with false and
        // integrado becomes false; if the two agree, whether both true or both false, it becomes
        // true.
        q.SetValor(QStringLiteral("integrado"),
                   q.FieldByName(QStringLiteral("exporta_integracao")).AsBoolean() == FStatusIntegracaoInicial);
        q.SetValor(QStringLiteral("online"), false);
        q.SetValor(QStringLiteral("mat_003"), q.Valor(QStringLiteral("mat_003")).toString().trimmed());
    };
    m_alteracoes = new ui::TVigiaAlteracoes(this);
    // Each change of state resets the list of typed changes, then the buttons, the recipe sheet
    // and the fields that the binder doesn't handle.
    connect(qrProduto, &TQueryTela::EstadoAlterado, this, [this] {
        m_alteracoes->Limpa();  // opened, saved or cancelled: nothing typed yet
        validaBotoes();
        if (m_abaFicha) m_abaFicha->Carrega();
        mostraRegistro();
    });
    connect(qrProduto, &TQueryTela::RegistroAlterado, this, [this] { mostraRegistro(); });
    connect(qrProduto, &TQueryTela::CampoAlterado, this, [this](int i) { campoAlterado(i); });

    // ---- widgets ----
    auto* raiz = new QVBoxLayout(pnPrincipal);
    raiz->setContentsMargins(4, 4, 4, 4);
    pcPrincipal = new QTabWidget;
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    raiz->addWidget(pcPrincipal);
    // The object names are matched by position to the captions in TCadastroProduto::Abas(). A tab
    // added there needs a name at the same place here, or the loop reads past the end of the
    // array.
    static const char* const nomesAbas[] = {"tsCadastroBasico", "tsInformacoesFiscais", "tsImpressao", "tsFichaTecnica",
                                            "tsIntegracoes",    "tsOutrasInformacoes",  "tsRelPromocoes", "tsEtapas"};
    for (int i = 0; i < TCadastroProduto::Abas().size(); ++i) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QString::fromLatin1(nomesAbas[i]));
        pcPrincipal->addTab(pagina, TCadastroProduto::Abas()[i]);
    }
    montaAbaBasica(pcPrincipal->widget(TCadastroProduto::abBasico));
    m_abaFicha = new TAbaFichaTecnica(*this, pcPrincipal->widget(TCadastroProduto::abFicha));
    m_abas = new TAbasLateraisProduto(*this);
    m_imagem = new TImagemDetalheProduto(*this);
    auto* lf = new QVBoxLayout(pcPrincipal->widget(TCadastroProduto::abFiscal));
    pcFiscal = new QTabWidget;
    pcFiscal->setObjectName(QStringLiteral("pcFiscal"));
    // The same pairing by position applies to the fiscal sub-tabs: names and captions must keep
    // the same order and length.
    static const char* const nomesFiscais[] = {"tsTributacaoBasica", "tsOutrasInformacoesFiscais", "tsReformaTributaria"};
    for (int i = 0; i < TCadastroProduto::SubAbasFiscais().size(); ++i) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QString::fromLatin1(nomesFiscais[i]));
        pcFiscal->addTab(pagina, TCadastroProduto::SubAbasFiscais()[i]);
    }
    lf->addWidget(pcFiscal);
    // Built after pcFiscal has its pages, since it receives the whole form and nothing else to
    // tell it where to work.
    m_fiscal = new TAbaFiscalProduto(*this);

    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btSalvar = CriaBotao(QStringLiteral("btSalvar"), QStringLiteral("Salvar"), QStringLiteral("✔"));
    btExcluir = CriaBotao(QStringLiteral("btExcluir"), QStringLiteral("Excluir"), QStringLiteral("✕"));
    btEditar = CriaBotao(QStringLiteral("btEditar"), QStringLiteral("Editar"), QStringLiteral("✎"));
    btNovo = CriaBotao(QStringLiteral("btNovo"), QStringLiteral("Novo"), QStringLiteral("✚"));
    btMovEstoque = CriaBotao(QStringLiteral("btMovEstoque"), QStringLiteral("Mov. Estoque"), QStringLiteral("⇅"));
    // Connects a button to one of the form's methods through a single path, so the actions that
    // stop by throwing all run inside ExecutaManipulador.
    const auto liga = [this](QPushButton* b, void (TfrmDetalheProduto::*acao)()) {
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::ExecutaManipulador([this, acao] { (this->*acao)(); }); });
    };
    liga(btCancelar, &TfrmDetalheProduto::Cancelar);
    liga(btSalvar, &TfrmDetalheProduto::Salvar);
    liga(btExcluir, &TfrmDetalheProduto::Excluir);
    liga(btEditar, &TfrmDetalheProduto::Editar);
    liga(btNovo, &TfrmDetalheProduto::Novo);
    liga(btMovEstoque, &TfrmDetalheProduto::MovEstoque);
    liga(btIncluirCategoria, &TfrmDetalheProduto::IncluiCategoria);
    liga(btIncluirUnidade, &TfrmDetalheProduto::IncluiUnidade);
    liga(btIncluirUnidadeEstoque, &TfrmDetalheProduto::IncluiUnidade);
    // Leaving the field or pressing Enter checks the code. VerificaCodigo skips the search when
    // the code is the one last accepted, so passing through the field costs no query.
    connect(edCodigo, &QLineEdit::editingFinished, this, [this] { ui::ExecutaManipulador([this] { VerificaCodigo(false); }); });
    connect(edGtin, &QLineEdit::editingFinished, this, [this] { ui::ExecutaManipulador([this] { VerificaGtin(); }); });
    // The status isn't bound through dsProduto, because the box has to be turned into the codes 4
    // for active and 3 for inactive. m_mostrando keeps the form's own redraws from being written
    // back to the record.
    connect(ckAtivo, &QCheckBox::toggled, this, [this](bool ativo) {
        if (!m_mostrando && qrProduto->Active() && qrProduto->IsEditando())
            qrProduto->SetValor(QStringLiteral("sit_001"), ativo ? 4 : 3);
    });
    // Kept as a replaceable function, and IncluiCategoria skips it when it is empty. AbreUnidade
    // works the same way.
    AbreCategoria = [this] {
        TfrmDetalheCategoria f(this, 0);
        f.exec();
    };
    AbreUnidade = [this] {
        TfrmDetalheUnidade f(this, 0);
        f.exec();
    };

    // The lists are filled before the record is opened, so its category, units and default size
    // find their entries.
    CarregaCategorias();
    CarregaUnidades();
    AtualizaComboTamamhoPadrao();
    abre(id_material);
    // The product's own fields; the side tabs keep their rows themselves.
    for (int aba : {TCadastroProduto::abBasico, TCadastroProduto::abFiscal}) m_alteracoes->Vigia(pcPrincipal->widget(aba));
}

// Defined here because the objects held through std::make_unique must be of complete types where
// they are deleted, and in this place they are.
TfrmDetalheProduto::~TfrmDetalheProduto() = default;

// Builds the first tab in four boxes: product, stock and sale, price, and sizes. Two kinds of
// editor stay unbound: edCustoTotal, which doAtualizaCustoTotal calculates, and the size names,
// which belong to the company and not to the product.
void TfrmDetalheProduto::montaAbaBasica(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    grade->setContentsMargins(6, 6, 6, 6);

    auto* gbDados = new QGroupBox(QStringLiteral("Produto"));
    auto* f = new QFormLayout(gbDados);
    edCodigo = CriaTexto("edCodigo", 50, true);
    edDescricao = CriaTexto("edDescricao", 50, true);
    edGtin = CriaTexto("edGtin", 15, true);
    cbCategoria = lista("cbCategoria");
    cbUnidade = lista("cbUnidade");
    cbUnidadeEstoque = lista("cbUnidadeEstoque");
    btIncluirCategoria = botaoIncluir("btIncluirCategoria", QStringLiteral("Incluir categoria"));
    btIncluirUnidade = botaoIncluir("btIncluirUnidade", QStringLiteral("Incluir unidade de medida"));
    btIncluirUnidadeEstoque = botaoIncluir("btIncluirUnidadeEstoque", QStringLiteral("Incluir unidade de medida"));
    edConversao = valor("edConversao", 3);
    ckAtivo = CriaCaixa(QStringLiteral("Produto Ativo ?"), "ckAtivo");
    f->addRow(QStringLiteral("Código"), edCodigo);
    f->addRow(QStringLiteral("Descrição"), edDescricao);
    f->addRow(QStringLiteral("GTIN (Código de Barras)"), edGtin);
    f->addRow(QStringLiteral("Categoria"), comBotao(cbCategoria, btIncluirCategoria));
    f->addRow(QStringLiteral("Unidade de Venda"), comBotao(cbUnidade, btIncluirUnidade));
    f->addRow(QStringLiteral("Unidade de Estoque"), comBotao(cbUnidadeEstoque, btIncluirUnidadeEstoque));
    f->addRow(QStringLiteral("Qtde Conversão"), edConversao);
    f->addRow(ckAtivo);
    grade->addWidget(gbDados, 0, 0);

    auto* gbOpcoes = new QGroupBox(QStringLiteral("Estoque e venda"));
    auto* o = new QFormLayout(gbOpcoes);
    ckControlaEstoque = CriaCaixa(QStringLiteral("Permite baixar Estoque em operações de Venda ?"), "ckControlaEstoque");
    edEstoqueMinimo = valor("edEstoqueMinimo", 3);
    edEstoqueAtual = valor("edEstoqueAtual", 3);
    // The range reaches below zero so that a negative stock is shown as it is; a spin box would
    // otherwise raise it to its minimum. The field is read-only because the stock isn't changed on
    // this screen.
    edEstoqueAtual->setRange(-9999999.999, 9999999.999);
    edEstoqueAtual->setReadOnly(true);
    ckPesoBalanca = CriaCaixa(QStringLiteral("Vende por peso na balança ?"), "ckPesoBalanca");
    ckExportaBalanca = CriaCaixa(QStringLiteral("Exporta carga para balança ?"), "ckExportaBalanca");
    ckSemTaxaServico = CriaCaixa(QStringLiteral("Isentar Taxa de Serviço (garçom)"), "ckSemTaxaServico");
    ckFracionado = CriaCaixa(QStringLiteral("Vendido Fracionado Ex.: Pizza"), "ckFracionado");
    ckExibeTotem = CriaCaixa(QStringLiteral("Exibe no Totem ?"), "ckExibeTotem");
    o->addRow(ckControlaEstoque);
    o->addRow(QStringLiteral("Estoque Mínimo"), edEstoqueMinimo);
    o->addRow(QStringLiteral("Estoque atual"), edEstoqueAtual);
    o->addRow(ckPesoBalanca);
    o->addRow(ckExportaBalanca);
    o->addRow(ckSemTaxaServico);
    o->addRow(ckFracionado);
    o->addRow(ckExibeTotem);
    grade->addWidget(gbOpcoes, 1, 0);

    gbPreco = new QGroupBox(QStringLiteral("Composição do preço"));
    gbPreco->setObjectName(QStringLiteral("gbPreco"));
    auto* p = new QFormLayout(gbPreco);
    edLucro = valor("edLucro", 2, 99999.99);
    // Profit may be negative, down to -100, so a product sold below its cost can still be shown.
    edLucro->setRange(-100, 99999.99);
    edCusto = valor("edCusto");
    edCustoIngrediente = valor("edCustoIngrediente");
    edCustoIngrediente->setReadOnly(true);
    // The sheet's shares are of this cost: they follow it however it is shown again.
    connect(edCustoIngrediente, &QDoubleSpinBox::valueChanged, this, [this] {
        if (m_abaFicha) m_abaFicha->fmeFicha->AtualizaBarras();
    });
    edCustoTotal = valor("edCustoTotal");
    edCustoTotal->setReadOnly(true);
    edValor = valor("edValor");
    edValorDelivery = valor("edValorDelivery");
    edValorPrazo = valor("edValorPrazo");
    ckVendaTamanho = CriaCaixa(QStringLiteral("Habilita venda por Tamanho"), "ckVendaTamanho");
    cbTamanhoPadrao = lista("cbTamanhoPadrao");
    p->addRow(QStringLiteral("Lucro (%)"), edLucro);
    p->addRow(QStringLiteral("Custo Produto"), edCusto);
    p->addRow(QStringLiteral("Custo c/ Ingred."), edCustoIngrediente);
    p->addRow(QStringLiteral("Custo Total"), edCustoTotal);
    p->addRow(QStringLiteral("Valor Salão"), edValor);
    p->addRow(QStringLiteral("Valor Delivery"), edValorDelivery);
    p->addRow(QStringLiteral("Valor a prazo"), edValorPrazo);
    p->addRow(ckVendaTamanho);
    p->addRow(QStringLiteral("Tamanho padrão"), cbTamanhoPadrao);
    grade->addWidget(gbPreco, 0, 1);

    gbTamanhos = new QGroupBox(QStringLiteral("Tamanhos"));
    gbTamanhos->setObjectName(QStringLiteral("gbTamanhos"));
    auto* t = new QGridLayout(gbTamanhos);
    t->addWidget(new QLabel(QStringLiteral("Tamanho")), 0, 0);
    t->addWidget(new QLabel(QStringLiteral("Valor Salão")), 0, 1);
    t->addWidget(new QLabel(QStringLiteral("Valor Delivery")), 0, 2);
    static const char* const sufixos[] = {"P", "M", "G", "GG", "Extra"};
    // The suffixes only name the widgets. The columns come from CodigosTamanho()[i], so both lists
    // must give the sizes in the same order, or a price would be stored under the wrong size.
    for (int i = 0; i < 5; ++i) {
        const QByteArray s(sufixos[i]);
        auto* nome = CriaTexto(QByteArray("edTamanho" + s).constData(), 100, true);
        auto* salao = valor(QByteArray("edValorTam" + s).constData());
        auto* delivery = valor(QByteArray("edValorTamDelivery" + s).constData());
        edNomesTamanho << nome;
        edValoresTamanho << salao;
        edValoresTamanhoDelivery << delivery;
        t->addWidget(nome, i + 1, 0);
        t->addWidget(salao, i + 1, 1);
        t->addWidget(delivery, i + 1, 2);
        const QString codigo = TPrecoProduto::CodigosTamanho()[i];
        dsProduto->Vincula(salao, TPrecoProduto::ColunaTamanho(codigo));
        dsProduto->Vincula(delivery, TPrecoProduto::ColunaTamanho(codigo, true));
    }
    // Row 0 holds the headings and rows 1 to 5 the sizes. The empty row 6 takes the spare height
    // and keeps the lines together at the top.
    t->setRowStretch(6, 1);
    grade->addWidget(gbTamanhos, 1, 1);
    grade->setRowStretch(2, 1);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(1, 1);

    // Ties each editor to its column. The general delivery price has no column of its own and uses
    // valor_tam_m_delivery, so whatever changes that column also changes edValorDelivery.
    for (const auto& [editor, campo] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {edCodigo, "mat_004"}, {edDescricao, "mat_003"}, {edGtin, "gtin"}, {cbCategoria, "cat_001"},
             {cbUnidade, "uni_001"}, {cbUnidadeEstoque, "und_estoque"}, {edConversao, "conversao"},
             {ckControlaEstoque, "mtp_001"}, {edEstoqueMinimo, "mat_014"}, {edEstoqueAtual, "mat_016"},
             {ckPesoBalanca, "b_peso_balanca"}, {ckExportaBalanca, "b_exporta_peso_balanca"},
             {ckSemTaxaServico, "sem_taxa_servico"}, {ckFracionado, "fracionado"}, {ckExibeTotem, "exibe_totem"},
             {edLucro, "mat_018"}, {edCusto, "mat_012"}, {edCustoIngrediente, "mat_006"}, {edValor, "mat_008"},
             {edValorDelivery, "valor_tam_m_delivery"}, {edValorPrazo, "valor_tabela2"},
             {ckVendaTamanho, "b_venda_tamanho"}, {cbTamanhoPadrao, "tamanho_padrao"}})
        dsProduto->Vincula(editor, QString::fromLatin1(campo));
}

// Returns 0 when the dataset is closed or has no row. Callers use 0 for "no product yet", for
// example in the duplicate checks.
int TfrmDetalheProduto::idAtual() {
    if (!qrProduto->Active() || qrProduto->IsEmpty()) return 0;
    return qrProduto->FieldByName(QStringLiteral("mat_001")).AsInteger();
}

// Opens a product by id, with 0 meaning a new one. Open comes before Edit on purpose: in between,
// mostraRegistro sees a row that isn't being edited and stores its code and GTIN as the last
// accepted values.
void TfrmDetalheProduto::abre(int id) {
    bNovoReg = id == 0;
    qrProduto->Close();
    qrProduto->SetParam(QStringLiteral("mat_001"), id);
    qrProduto->Open();
    pcPrincipal->setCurrentIndex(TCadastroProduto::abBasico);
    pcFiscal->setCurrentIndex(0);
    if (bNovoReg) {
        Novo();
    } else {
        // An id that finds no row stops here, before Edit, so the user is never left editing a
        // product that doesn't exist.
        if (qrProduto->IsEmpty()) throw Exception(QStringLiteral("Produto %1 não encontrado.").arg(id));
        setWindowTitle(QStringLiteral("Produto :- ") + qrProduto->Valor(QStringLiteral("mat_003")).toString());
        // A fractioned product has no steps tab. campoAlterado applies the same rule when the user
        // changes the box.
        pcPrincipal->setTabVisible(TCadastroProduto::abEtapas,
                                   !qrProduto->FieldByName(QStringLiteral("fracionado")).AsBoolean());
        qrProduto->Edit();
    }
    // Kept from the moment of opening, because BeforePost compares the export flag with it to
    // decide the value of integrado.
    FStatusIntegracaoInicial = qrProduto->FieldByName(QStringLiteral("status_integracao")).AsBoolean();
    doAtualizaCustoTotal();
    validaBotoes();
    // The sheet and the side tabs are opened last, when the dataset already stands on the product
    // they belong to.
    m_abaFicha->Abre();
    m_abas->Abre();
}

void TfrmDetalheProduto::CarregaCategorias() {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT cat_001, cat_002 FROM categoria WHERE sit_001 = 4 AND emp_001 = :emp ORDER BY cat_002"));
    q.SetParam(QStringLiteral("emp"), DadosSessao().iEmp);
    q.Open();
    {
        // Refilling a list is no choice of the user's: the record keeps its value.
        const QSignalBlocker bloqueio(cbCategoria);
        cbCategoria->clear();
        for (; !q.Eof(); q.Next()) cbCategoria->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    }
    // Runs after the inner block has ended and the signals are back on. It puts the record's
    // category into the refilled list, whose selection was lost with clear().
    dsProduto->Atualiza();
}

void TfrmDetalheProduto::CarregaUnidades() {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT uni_001, uni_003, uni_002 FROM unidades WHERE sit_001 = 4 AND emp_001 = :emp "
                            "ORDER BY uni_003, uni_001"));
    q.SetParam(QStringLiteral("emp"), DadosSessao().iEmp);
    q.Open();
    {
        const QSignalBlocker venda(cbUnidade);
        const QSignalBlocker estoque(cbUnidadeEstoque);
        // Both combos offer the same active units, so one query fills the two. A unit with uni_003
        // "KG" and uni_002 "Quilograma" is shown as "KG - Quilograma", with uni_001 as its data.
        for (QComboBox* c : {cbUnidade, cbUnidadeEstoque}) c->clear();
        for (; !q.Eof(); q.Next())
            for (QComboBox* c : {cbUnidade, cbUnidadeEstoque})
                c->addItem(q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(2).AsString(), q.Fields(0).AsInteger());
    }
    dsProduto->Atualiza();
}

void TfrmDetalheProduto::AtualizaComboTamamhoPadrao() {
    const QStringList nomes = TCadastroProduto::NomesTamanho(DadosSessao().iEmp);
    // value(i) gives empty text when there are fewer names than editors, so a short list is no
    // error. Names typed but not yet saved are overwritten, which is how Cancelar takes them back.
    for (int i = 0; i < edNomesTamanho.size(); ++i) edNomesTamanho[i]->setText(nomes.value(i));
    {
        const QSignalBlocker bloqueio(cbTamanhoPadrao);
        cbTamanhoPadrao->clear();
        for (const auto& [nome, codigo] : TCadastroProduto::ItensTamanhoPadrao(nomes)) cbTamanhoPadrao->addItem(nome, codigo);
    }
    dsProduto->Atualiza();
}

// Shows what the binder doesn't: the status box, the sizes box and the total cost. With no row,
// the box is cleared, the sizes are hidden and the total is 0.
void TfrmDetalheProduto::mostraRegistro() {
    const bool linha = qrProduto->Active() && !qrProduto->IsEmpty();
    m_mostrando = true;
    ckAtivo->setChecked(linha && qrProduto->FieldByName(QStringLiteral("sit_001")).AsInteger() == 4);
    m_mostrando = false;
    gbTamanhos->setVisible(linha && qrProduto->FieldByName(QStringLiteral("b_venda_tamanho")).AsBoolean());
    doAtualizaCustoTotal();
    // The accepted code and GTIN are taken from the stored row only. During an edit the fields may
    // hold values not yet checked, and taking those would make the checks skip them.
    if (linha && qrProduto->State() != TDataSetState::dsInsert && !qrProduto->IsEditando()) {
        m_codigoVerificado = qrProduto->Valor(QStringLiteral("mat_004")).toString();
        m_gtinVerificado = qrProduto->Valor(QStringLiteral("gtin")).toString();
    }
}

// Reacts to a changed field by its column. Changes made while the defaults are loading are
// ignored, as is an index outside the fields.
void TfrmDetalheProduto::campoAlterado(int indice) {
    if (m_carregando || indice < 0 || indice >= qrProduto->FieldCount()) return;
    const QString campo = qrProduto->Fields(indice).FieldName().toLower();
    if (campo == QLatin1String("mat_018")) {
        m_preco->MarkupAlterado();
    } else if (campo == QLatin1String("mat_012")) {
        // The rule runs first and the total is refreshed afterwards, so edCustoTotal shows the
        // cost after any adjustment that m_preco makes.
        m_preco->CustoAlterado();
        doAtualizaCustoTotal();
    } else if (campo == QLatin1String("mat_008")) {
        m_preco->PrecoAlterado();
    } else if (campo == QLatin1String("b_venda_tamanho")) {
        gbTamanhos->setVisible(qrProduto->FieldByName(campo).AsBoolean());
    } else if (campo == QLatin1String("mat_006")) {
        doAtualizaCustoTotal();
    } else if (campo == QLatin1String("fracionado") && !bNovoReg) {
        pcPrincipal->setTabVisible(TCadastroProduto::abEtapas, !qrProduto->FieldByName(campo).AsBoolean());
    }
}

void TfrmDetalheProduto::CalculaMargem(const QString& tipo) { m_preco->CalculaMargem(tipo); }

void TfrmDetalheProduto::doAtualizaCustoTotal() {
    // Editing is accepted besides a non-empty dataset, so that a product still being inserted
    // shows its total. Without a record the field goes back to 0.
    edCustoTotal->setValue(qrProduto->Active() && (qrProduto->IsEditando() || !qrProduto->IsEmpty()) ? m_preco->CustoTotal() : 0.0);
}

// Editing and browsing exclude each other: during an edit, saving, cancelling and the add buttons
// work, while Novo, Editar, Excluir and the stock movement don't. The actions read these enabled
// states as their own guard, so a change here also changes what they allow.
void TfrmDetalheProduto::validaBotoes() {
    const bool aberta = qrProduto->Active();
    const bool editando = aberta && qrProduto->IsEditando();
    const bool linha = aberta && !qrProduto->IsEmpty() && !editando;
    btNovo->setEnabled(!editando);
    btEditar->setEnabled(linha);
    btExcluir->setEnabled(linha);
    btMovEstoque->setEnabled(linha);
    for (QWidget* w : {static_cast<QWidget*>(btSalvar), static_cast<QWidget*>(btCancelar),
                       static_cast<QWidget*>(btIncluirCategoria), static_cast<QWidget*>(btIncluirUnidade),
                       static_cast<QWidget*>(btIncluirUnidadeEstoque)})
        w->setEnabled(editando);
    // Read-only editors are switched too, but enabling them doesn't make them writable, so the
    // current stock still can't be typed over.
    for (QWidget* e : dsProduto->Editores()) e->setEnabled(editando);
    for (QLineEdit* e : edNomesTamanho) e->setEnabled(editando);
    ckAtivo->setEnabled(editando);
    if (m_abas) m_abas->AtualizaEstado();
    if (m_fiscal) m_fiscal->AtualizaEstado();
    if (m_imagem) m_imagem->AtualizaEstado();
}

// The tab and sub-tab are selected before the focus is set, because an editor on a hidden page
// can't take it. A disabled editor, or a column without one, leaves just the tab change.
void TfrmDetalheProduto::focaCampo(const QString& campo, int aba, const QString& subAba) {
    pcPrincipal->setCurrentIndex(aba);
    if (!subAba.isEmpty()) pcFiscal->setCurrentIndex(TCadastroProduto::SubAbasFiscais().indexOf(subAba));
    QWidget* editor = dsProduto->EditorDe(campo);
    if (!editor && campo == QLatin1String("fracionado")) editor = ckFracionado;
    if (editor && editor->isEnabled()) editor->setFocus();
}

// Checks that no other product of the company has the code, and returns false when the save must
// stop. Say a stored product has code 10 and the user types 20, which is taken. On leaving the
// field, the code goes back to 10; on saving, 20 stays in the field and the post is aborted.
bool TfrmDetalheProduto::VerificaCodigo(bool aoSalvar) {
    if (!qrProduto->Active() || !qrProduto->IsEditando()) return true;
    const QString codigo = qrProduto->Valor(QStringLiteral("mat_004")).toString();
    // On saving, the search runs even for a code already accepted, since another station may have
    // taken it in the meantime.
    if (!aoSalvar && codigo == m_codigoVerificado) return true;
    const bool editando = qrProduto->State() == TDataSetState::dsEdit;
    const auto p = TCadastroProduto::CodigoExistente(codigo, editando ? idAtual() : 0, DadosSessao().iEmp);
    if (!p) {
        m_codigoVerificado = codigo;
        return true;
    }
    TDialog::Danger(QString::fromUtf8(TCadastroProduto::TituloCodigo), TCadastroProduto::TextoEncontrado(*p));
    if (editando) {
        // The change is refused: the code goes back to the last one accepted.
        if (!aoSalvar) qrProduto->SetValor(QStringLiteral("mat_004"), m_codigoVerificado);
        focaCampo(QStringLiteral("mat_004"), TCadastroProduto::abBasico, QString());
        return false;
    }
    // For a new product there is no earlier code to go back to, so the field is emptied.
    qrProduto->SetValor(QStringLiteral("mat_004"), QVariant());
    m_codigoVerificado.clear();
    return true;
}

// Works like VerificaCodigo for the GTIN, but puts the record right in both cases: an edited
// product gets its last accepted GTIN back, and a new one is left without any.
bool TfrmDetalheProduto::VerificaGtin() {
    if (!qrProduto->Active() || !qrProduto->IsEditando()) return true;
    const QString gtin = qrProduto->Valor(QStringLiteral("gtin")).toString();
    if (gtin == m_gtinVerificado) return true;
    const bool editando = qrProduto->State() == TDataSetState::dsEdit;
    const auto p = TCadastroProduto::GtinExistente(gtin, editando ? idAtual() : 0);
    if (!p) {
        m_gtinVerificado = gtin;
        return true;
    }
    TDialog::Danger(QString::fromUtf8(TCadastroProduto::TituloGtin), TCadastroProduto::TextoEncontrado(*p));
    qrProduto->SetValor(QStringLiteral("gtin"), editando ? QVariant(m_gtinVerificado) : QVariant());
    // The focus returns to the GTIN in an edit only. For a new product the field is simply left
    // empty and the user can carry on.
    if (editando) focaCampo(QStringLiteral("gtin"), TCadastroProduto::abBasico, QString());
    return false;
}

void TfrmDetalheProduto::Novo() {
    // Excluir leaves the dataset closed, so it may have to be opened again before a row can be
    // added.
    if (!qrProduto->Active()) qrProduto->Open();
    qrProduto->Append();
    // the box was drawn before the new row's defaults were in: it follows the row's status
    m_mostrando = true;
    ckAtivo->setChecked(qrProduto->FieldByName(QStringLiteral("sit_001")).AsInteger() == 4);
    m_mostrando = false;
    pcPrincipal->setCurrentIndex(TCadastroProduto::abBasico);
    // The steps tab is hidden until the product is saved; Salvar then decides whether to show it.
    pcPrincipal->setTabVisible(TCadastroProduto::abEtapas, false);
    edCodigo->setFocus();
}

void TfrmDetalheProduto::Editar() {
    // The disabled button is the guard for direct calls as well: an action not allowed in the
    // current state stops here. Salvar, Excluir and MovEstoque do the same.
    if (!btEditar->isEnabled()) throw EAbort();
    qrProduto->Edit();
}

// Posts the product and then stores the company's size names and the image quality. An edit closes
// the screen, while a new product stays open so that its side tabs can be filled in.
void TfrmDetalheProduto::Salvar() {
    if (!btSalvar->isEnabled()) throw EAbort();
    btSalvar->setFocus();  // the editor being typed in hands over its value
    // Read before Post, which ends the editing state, because the choice between closing and
    // staying open depends on it.
    const bool edicao = qrProduto->State() == TDataSetState::dsEdit;
    // The result isn't used: a refused GTIN has already been replaced in the record, so the post
    // that follows doesn't carry it.
    VerificaGtin();
    qrProduto->Post();
    QStringList nomes;
    for (QLineEdit* e : edNomesTamanho) nomes << e->text().trimmed();
    // Comes after Post, so a product stopped by its checks doesn't change the size names, which
    // apply to the whole company.
    TCadastroProduto::GravaNomesTamanho(DadosSessao().iEmp, nomes);
    AtualizaComboTamamhoPadrao();
    TImagemProduto::GravaQualidade(m_imagem->gbImagem->Qualidade());
    if (edicao) {
        accept();
        return;
    }
    // The new key is read before Close, since idAtual returns 0 for a closed dataset. Reopening by
    // that key also brings in the joined columns, such as the unit and category names.
    const int id = idAtual();
    FStatusIntegracaoInicial = qrProduto->FieldByName(QStringLiteral("status_integracao")).AsBoolean();
    bNovoReg = false;
    qrProduto->Close();
    qrProduto->SetParam(QStringLiteral("mat_001"), id);
    qrProduto->Open();
    setWindowTitle(QStringLiteral("Produto :- ") + qrProduto->Valor(QStringLiteral("mat_003")).toString());
    pcPrincipal->setTabVisible(TCadastroProduto::abEtapas, !qrProduto->FieldByName(QStringLiteral("fracionado")).AsBoolean());
    validaBotoes();
    // The side tabs were opened while the product had no key, so they are opened again now that it
    // has one.
    m_abas->Abre();
}

void TfrmDetalheProduto::Cancelar() {
    if (!m_alteracoes->PodeDescartar()) throw EAbort();
    qrProduto->Cancel();
    // Read after Cancel, so it is the id of the row that remains. If a cancelled new product
    // leaves no row, the id is 0.
    const int id = idAtual();
    qrProduto->Close();
    qrProduto->SetParam(QStringLiteral("mat_001"), id);
    qrProduto->Open();
    // The size names aren't part of the dataset, so Cancel doesn't restore them. They are read
    // again from the company's settings.
    AtualizaComboTamamhoPadrao();
    validaBotoes();
}

void TfrmDetalheProduto::Excluir() {
    if (!btExcluir->isEnabled()) throw EAbort();
    const int id = idAtual();
    const int empresa = DadosSessao().iEmp;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("Confirma a exclusão do registro ?\r\nEsta ação não pode ser desfeita")) ==
        Dialog::Sistema::mrYes) {
        // Exclui returns a text when the product can't be deleted. The user is then offered to
        // make it inactive, and the reason is shown if that offer is declined.
        if (const auto erro = TCadastroProduto::Exclui(id, empresa)) {
            if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                        QStringLiteral("Não é possível excluir esse Produto.\r\nGostaria de inativar o item ?")) ==
                Dialog::Sistema::mrYes)
                TCadastroProduto::Inativa(id, empresa);
            else
                TDialog::Danger(QStringLiteral("ERRO"), *erro);
        }
    }
    qrProduto->Close();
    validaBotoes();
}

void TfrmDetalheProduto::MovEstoque() {
    if (!btMovEstoque->isEnabled()) throw EAbort();
    ui::AbreTela(QStringLiteral("TfrmMovimentoEstoque"), this, {idAtual(), QStringLiteral("M")});
    // The movement screen may have changed the stock, which this form shows but doesn't write on
    // an update, so the row is read again.
    qrProduto->Refresh();
}

void TfrmDetalheProduto::IncluiCategoria() {
    if (AbreCategoria) AbreCategoria();
    CarregaCategorias();
}

// Serves both unit buttons. The fiscal tab has a unit list of its own, which is reloaded too so
// that the new unit appears there.
void TfrmDetalheProduto::IncluiUnidade() {
    if (AbreUnidade) AbreUnidade();
    CarregaUnidades();
    m_fiscal->CarregaUnidades();
}

void TfrmDetalheProduto::reject() {
    // The question about losing changes is asked only during an edit. If the user decides to keep
    // them, returning without calling the base class keeps the screen open.
    if (qrProduto->Active() && qrProduto->IsEditando() && !m_alteracoes->PodeDescartar()) return;
    TfrmModelo::reject();
}

void TfrmDetalheProduto::keyPressEvent(QKeyEvent* event) {
    // Enter moves to the next field, as Tab does, and is accepted here so that the dialog doesn't
    // take it as a press of its default button. In a multi-line text it is left to the usual
    // handling, where it starts a new line.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !qobject_cast<QPlainTextEdit*>(focusWidget())) {
        focusNextChild();
        event->accept();
        return;
    }
    TfrmModelo::keyPressEvent(event);
}

}  // namespace zunfo::registry

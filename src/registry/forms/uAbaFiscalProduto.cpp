/*
 * Builds the three pages of the product editor's fiscal tab and ties their boxes to columns of the
 * product record. The constructor creates the widgets first, then sets two replaceable lookups,
 * and connects buttons and focus events last, since those need the widgets. Lookups, presets and
 * pickers write codes to the product query, and only while it is being edited; the bound boxes
 * follow the record. The descriptive texts of the reform page are not bound, so a pick fills them
 * directly and Mostra reads them from the record again once editing ends.
 */
#include "registry/forms/uAbaFiscalProduto.h"

#include "core/Dialog.Sistema.h"
#include "core/uSessao.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/forms/uGradeSimples.h"
#include "registry/uCadastroProduto.h"
#include "registry/uSqlRegistro.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"
#include "ui/uVinculoCampos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {

// Builds a combo box in which each entry shows its text and carries its code as item data, so the
// code can be matched without parsing what the user sees.
QComboBox* lista(const char* nome, const TOpcoesFiscais& itens) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumHeight(28);
    c->setMinimumContentsLength(24);
    // The width follows the 24 characters set above instead of the longest entry, so a long tax
    // description cannot widen the page.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const auto& [codigo, texto] : itens) c->addItem(texto, codigo);
    return c;
}

QPushButton* lupa(const char* nome, const QString& dica) {
    auto* b = new QPushButton(QStringLiteral("…"));
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setFixedSize(40, 28);
    return b;
}

QPushButton* botao(const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(40);
    return b;
}

// Read only and limited in height: it shows a text taken from the chosen row or from the record,
// and scrolls when the text is longer than the box.
QPlainTextEdit* textoLongo(const char* nome) {
    auto* t = new QPlainTextEdit;
    t->setObjectName(QString::fromLatin1(nome));
    t->setReadOnly(true);
    t->setMaximumHeight(70);
    return t;
}

// Single-line counterpart of textoLongo, for names that accompany a code. It is for display, so
// its users fill it with setText.
QLineEdit* exibicao(const char* nome) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setMinimumHeight(28);
    return e;
}

// The code boxes of the reform: filled by their pick button, only digits typed.
QLineEdit* codigoReforma(const char* nome) {
    auto* e = CriaTexto(nome, 10, false);
    e->setReadOnly(true);
    e->setMaximumWidth(120);
    // The pattern also accepts an empty box, so a product without a code is valid. The box is the
    // validator's parent and deletes it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    return e;
}

}  // namespace

// One function object is shared by all instances of the tab. Being a local static, it is created
// on first use, so it can be installed before any editor exists. The reference lets the caller
// assign it.
TAbaFiscalProduto::TDialogoClasse& TAbaFiscalProduto::DialogoClasse() {
    static TDialogoClasse f;
    return f;
}

// The editor is the parent of this object and must already have its fiscal pages, query and data
// source, because the build steps use them at once. The page indexes are fixed: 0 is the basic
// page, 1 the other information and 2 the reform, so reordering the pages means changing them here
// too.
TAbaFiscalProduto::TAbaFiscalProduto(TfrmDetalheProduto& editor) : QObject(&editor), m_editor(editor) {
    QTabWidget* pc = editor.pcFiscal;
    montaBasica(pc->widget(0));
    montaOutras(pc->widget(1));
    montaReforma(pc->widget(2));

    Busca = [this](const TTributacaoProduto::TBusca& b) -> std::optional<QString> {
        ui::TfrmBuscaRegistro busca(&m_editor, b.Sql, b.Visiveis, b.Captions, b.Retorno, 1, QString(), 800, 500, false);
        busca.exec();
        // Tag 1 marks a confirmed choice. Any other value becomes an empty result, on which the
        // callers leave the record alone.
        if (busca.Tag != 1) return std::nullopt;
        return busca.valor_retorno.toString();
    };
    EscolheClasse = [this](const QString& cst) -> std::optional<QVariantMap> {
        // With no dialog installed, the pick ends just like a cancelled one, instead of throwing
        // on an empty function.
        if (!DialogoClasse()) return std::nullopt;
        return DialogoClasse()(&m_editor, cst);
    };

    // Takes a member pointer so that the six buttons share one connection form and each click runs
    // inside ExecutaManipulador.
    const auto liga = [this](QPushButton* b, void (TAbaFiscalProduto::*acao)()) {
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::ExecutaManipulador([this, acao] { (this->*acao)(); }); });
    };
    liga(btPesquisaNCM, &TAbaFiscalProduto::acPesquisaNCMExecute);
    liga(btPesquisaCEST, &TAbaFiscalProduto::acPesquisaCESTExecute);
    liga(btDefinirTributado, &TAbaFiscalProduto::DefinirTributado);
    liga(btDefinirST, &TAbaFiscalProduto::DefinirST);
    liga(btRefCst, &TAbaFiscalProduto::EscolheCst);
    liga(btRefCClassTrib, &TAbaFiscalProduto::EscolheCClassTrib);
    for (QLineEdit* e : {edNcm, edRefCst, edRefCClassTrib}) e->installEventFilter(this);
    // Reacts to each state change but refreshes only when the query is closed or no longer
    // editing. During an edit, reading the record again could replace the texts that a pick has
    // just put on the page.
    connect(editor.qrProduto, &ui::TQueryTela::EstadoAlterado, this, [this] {
        if (!m_editor.qrProduto->Active() || !m_editor.qrProduto->IsEditando()) Mostra();
    });
}

void TAbaFiscalProduto::montaBasica(QWidget* p) {
    lbAtencao = CriaBanner("lbAtencao", QStringLiteral("** ATENÇÃO **\n\nPreencha esses dados com orientação de um "
                                                       "PROFISSIONAL DE CONTABILIDADE"));
    auto* gbClassificacao = new QGroupBox(QStringLiteral("Classificação"));
    gbClassificacao->setObjectName(QStringLiteral("gbClassificacao"));
    edNcm = CriaTexto("edNcm", 10, false);
    edCest = CriaTexto("edCest", 7, false);
    btPesquisaNCM = lupa("btPesquisaNCM", QStringLiteral("Pesquisar NCM"));
    btPesquisaCEST = lupa("btPesquisaCEST", QStringLiteral("Pesquisar CEST"));
    for (QLineEdit* e : {edNcm, edCest}) e->setMaximumWidth(160);
    auto* fc = new QFormLayout(gbClassificacao);
    fc->addRow(QStringLiteral("NCM"), ComBotao(edNcm, btPesquisaNCM, new QWidget));
    fc->addRow(QStringLiteral("CEST"), ComBotao(edCest, btPesquisaCEST, new QWidget));

    auto* gbIcms = new QGroupBox(QStringLiteral("ICMS"));
    gbIcms->setObjectName(QStringLiteral("gbIcms"));
    cbOrigem = lista("cbOrigem", TTributacaoProduto::ListaEditor(QStringLiteral("origem")));
    cbCfop = lista("cbCfop", TTributacaoProduto::ListaEditor(QStringLiteral("cfop")));
    cbCst = lista("cbCst", TTributacaoProduto::ListaEditor(QStringLiteral("cst")));
    cbCsosn = lista("cbCsosn", TTributacaoProduto::ListaEditor(QStringLiteral("csosn")));
    cbCsosnNfe = lista("cbCsosnNfe", TTributacaoProduto::ListaEditor(QStringLiteral("csosn_nfe")));
    cbCstPis = lista("cbCstPis", TTributacaoProduto::ListaEditor(QStringLiteral("pis")));
    cbCstCofins = lista("cbCstCofins", TTributacaoProduto::ListaEditor(QStringLiteral("cofins")));
    edIcms = CriaValor("edIcms", 2, 100);
    edPis = CriaValor("edPis", 2, 100);
    edCofins = CriaValor("edCofins", 2, 100);
    edCBenef = CriaTexto("edCBenef", 10, true);
    auto* gi = new QGridLayout(gbIcms);
    // Turns a logical column into a pair of grid columns: c = 0 puts the label in 0 and the field
    // in 1, c = 1 uses 2 and 3. A width of 3 lets a field that is alone on its row cover grid
    // columns 1 to 3.
    const auto linha = [gi](int l, int c, const QString& rotulo, QWidget* w, int largura = 1) {
        gi->addWidget(new QLabel(rotulo), l, c * 2);
        gi->addWidget(w, l, c * 2 + 1, 1, largura);
    };
    linha(0, 0, QStringLiteral("Origem"), cbOrigem, 3);
    linha(1, 0, QStringLiteral("CFOP"), cbCfop, 3);
    linha(2, 0, QStringLiteral("CFT (CST)"), cbCst, 3);
    linha(3, 0, QStringLiteral("CSOSN Cupom"), cbCsosn);
    linha(3, 1, QStringLiteral("CSOSN NF-e"), cbCsosnNfe);
    linha(4, 0, QStringLiteral("CST PIS"), cbCstPis);
    linha(4, 1, QStringLiteral("CST COFINS"), cbCstCofins);
    linha(5, 0, QStringLiteral("Alíquota ICMS"), edIcms);
    linha(5, 1, QStringLiteral("Código cBenef"), edCBenef);
    linha(6, 0, QStringLiteral("Alíquota PIS"), edPis);
    linha(6, 1, QStringLiteral("Alíquota COFINS"), edCofins);
    // Only the field columns take spare width; the label columns 0 and 2 keep the size of their
    // texts.
    gi->setColumnStretch(1, 1);
    gi->setColumnStretch(3, 1);

    btDefinirTributado = botao("btDefinirTributado", QStringLiteral("Definir como Tributado"));
    btDefinirST = botao("btDefinirST", QStringLiteral("Definir como ST"));
    auto* presets = new QHBoxLayout;
    presets->addStretch();
    presets->addWidget(btDefinirTributado);
    presets->addWidget(btDefinirST);

    auto* raiz = new QVBoxLayout(p);
    raiz->addWidget(lbAtencao);
    raiz->addWidget(gbClassificacao);
    raiz->addWidget(gbIcms);
    raiz->addLayout(presets);
    raiz->addStretch();
    // Pairs each box with its column in the product query. The list type is spelled out because
    // line edits, combo boxes and spin boxes do not deduce to one common pointer type. A new box
    // on this page also needs a pair here, or its value is not tied to the record.
    for (const auto& [w, campo] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {edNcm, "ncm"}, {edCest, "cest"}, {cbOrigem, "orm_codigo"}, {cbCfop, "cfop_consumidor"},
             {cbCst, "cst_consumidor"}, {cbCsosn, "cso_codigo"}, {cbCsosnNfe, "csosn_nfe"},
             {cbCstPis, "pis_codigo_saida"}, {cbCstCofins, "cof_codigo_saida"}, {edIcms, "icms"}, {edPis, "pis"},
             {edCofins, "cofins"}, {edCBenef, "c_benef"}})
        m_editor.dsProduto->Vincula(w, QString::fromLatin1(campo));
}

void TAbaFiscalProduto::montaOutras(QWidget* p) {
    edCodigoAnp = CriaTexto("edCodigoAnp", 50, true);
    edDescricaoAnp = CriaTexto("edDescricaoAnp", 50, true);
    edIcmsPartida = CriaValor("edIcmsPartida", 2);
    edPorcentagemGlp = CriaValor("edPorcentagemGlp", 2, 100);
    edPorcentagemGnn = CriaValor("edPorcentagemGnn", 2, 100);
    edPorcentagemGni = CriaValor("edPorcentagemGni", 2, 100);
    cbUndTributavel = new QComboBox;
    cbUndTributavel->setObjectName(QStringLiteral("cbUndTributavel"));
    cbUndTributavel->setMinimumHeight(28);
    edQtdeTributavel = CriaValor("edQtdeTributavel", 3);
    edBaseIcmsRetido = CriaValor("edBaseIcmsRetido", 2);
    edAliquotaIcmsRetido = CriaValor("edAliquotaIcmsRetido", 2, 100);
    edValorIcmsRetido = CriaValor("edValorIcmsRetido", 2);
    edValorIcmsSubstituto = CriaValor("edValorIcmsSubstituto", 2);
    // The combo box must exist by now, and its entries are loaded before it is bound at the end of
    // this method, so that binding finds a unit to select.
    CarregaUnidades();

    auto* gbAnp = new QGroupBox(QStringLiteral("Combustíveis"));
    auto* fa = new QFormLayout(gbAnp);
    fa->addRow(QStringLiteral("Código ANP"), edCodigoAnp);
    fa->addRow(QStringLiteral("Descrição ANP"), edDescricaoAnp);
    fa->addRow(QStringLiteral("Valor Partida ICMS"), edIcmsPartida);
    auto* gas = new QWidget;
    auto* lg = new QHBoxLayout(gas);
    lg->setContentsMargins(0, 0, 0, 0);
    // The three percentages share one form row, so the note under it reads as a rule about their
    // sum, for example 60 + 30 + 10 = 100.
    for (const auto& [rotulo, w] : {std::pair{"% GLP", edPorcentagemGlp}, std::pair{"% GNN", edPorcentagemGnn},
                                    std::pair{"% GNI", edPorcentagemGni}}) {
        lg->addWidget(new QLabel(QString::fromUtf8(rotulo)));
        lg->addWidget(w);
    }
    fa->addRow(gas);
    fa->addRow(CriaNota(QStringLiteral("* Somatória dos 3 campos de % tem que ser igual à 100%")));
    fa->addRow(QStringLiteral("Und Tributável"), cbUndTributavel);
    fa->addRow(QStringLiteral("Qtde Tributável"), edQtdeTributavel);
    fa->addRow(CriaNota(QStringLiteral("* Quantidade tributável por unidade vendida. Ex.: botijão de gás de 13 kg: "
                                       "vendido 1 UN, tributável 13,000 KG")));

    auto* gbRetido = new QGroupBox(QStringLiteral("ICMS S.T. Retido"));
    auto* fr = new QFormLayout(gbRetido);
    fr->addRow(CriaNota(QStringLiteral("* Preencher quando for emitir NF-e em operação que não seja para Consumidor Final. "
                                       "Valores por unidade, proporcionais à nota fiscal de compra.")));
    fr->addRow(QStringLiteral("B.C. S.T. Retido"), edBaseIcmsRetido);
    fr->addRow(QStringLiteral("% S.T. Retido"), edAliquotaIcmsRetido);
    fr->addRow(QStringLiteral("Valor S.T. Retido"), edValorIcmsRetido);
    fr->addRow(QStringLiteral("Valor ICMS Substituto"), edValorIcmsSubstituto);

    auto* raiz = new QHBoxLayout(p);
    // Aligned to the top, each group keeps its own height instead of stretching to the taller one.
    raiz->addWidget(gbAnp, 1, Qt::AlignTop);
    raiz->addWidget(gbRetido, 1, Qt::AlignTop);
    // Same binding table as on the basic page. It comes last because all the boxes it names have
    // to be created first.
    for (const auto& [w, campo] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {edCodigoAnp, "codigo_anp"}, {edDescricaoAnp, "descricao_anp"}, {edIcmsPartida, "icms_partida"},
             {edPorcentagemGlp, "porcentagem_glp"}, {edPorcentagemGnn, "porcentagem_gnn"},
             {edPorcentagemGni, "porcentagem_gni"}, {cbUndTributavel, "und_tributavel"},
             {edQtdeTributavel, "quantidade_tributavel"}, {edBaseIcmsRetido, "base_icms_retido"},
             {edAliquotaIcmsRetido, "aliquota_icms_retido"}, {edValorIcmsRetido, "valor_icms_retido"},
             {edValorIcmsSubstituto, "valor_icms_substituto"}})
        m_editor.dsProduto->Vincula(w, QString::fromLatin1(campo));
}

void TAbaFiscalProduto::montaReforma(QWidget* p) {
    // The two codes are read only and change through their buttons, which keeps each code
    // consistent with the row picked in the dialog.
    edRefCst = codigoReforma("edRefCst");
    btRefCst = lupa("btRefCst", QStringLiteral("Selecionar Código CST"));
    edDescricaoCst = exibicao("edDescricaoCst");
    edRefCClassTrib = codigoReforma("edRefCClassTrib");
    btRefCClassTrib = lupa("btRefCClassTrib", QStringLiteral("Selecionar Código CClassTrib"));
    edNomeCClassTrib = exibicao("edNomeCClassTrib");
    mmDescricaoCClassTrib = textoLongo("mmDescricaoCClassTrib");
    mmRedacaoLC = textoLongo("mmRedacaoLC");
    edAliqIbsMun = CriaValor("edAliqIbsMun", 2, 100);
    edAliqIbsUf = CriaValor("edAliqIbsUf", 2, 100);
    edAliqCbs = CriaValor("edAliqCbs", 2, 100);
    edRedIbs = CriaValor("edRedIbs", 2, 100);
    edRedCbs = CriaValor("edRedCbs", 2, 100);
    ckIntegraBaseIcms = CriaCaixa(QStringLiteral("Integra Base de Cálculo do ICMS Operações de Venda"), "ckIntegraBaseIcms");
    ckNaoIntegraBc = CriaCaixa(QStringLiteral("Não integra Base de Cálculo (Ex.: Gorgeta) "), "ckNaoIntegraBc");

    auto* aviso = CriaBanner("lbAvisoReforma", QStringLiteral("Os códigos da Reforma Tributária valem somente para empresas "
                                                              "do Regime Normal em 2026, nas operações de venda."));
    auto* gbCodigos = new QGroupBox(QStringLiteral("Classificação"));
    auto* fc = new QFormLayout(gbCodigos);
    fc->addRow(QStringLiteral("Código CST"), ComBotao(edRefCst, btRefCst, edDescricaoCst));
    fc->addRow(QStringLiteral("Código CClassTrib"), ComBotao(edRefCClassTrib, btRefCClassTrib, edNomeCClassTrib));
    fc->addRow(QStringLiteral("Descrição CClassTrib"), mmDescricaoCClassTrib);
    fc->addRow(QStringLiteral("Redação L.C."), mmRedacaoLC);

    auto* gbAliquotas = new QGroupBox(QStringLiteral("Alíquotas"));
    auto* fa = new QFormLayout(gbAliquotas);
    fa->addRow(QStringLiteral("% IBS Mun."), edAliqIbsMun);
    fa->addRow(QStringLiteral("% IBS UF"), edAliqIbsUf);
    fa->addRow(QStringLiteral("% CBS"), edAliqCbs);
    fa->addRow(CriaNota(QStringLiteral("* Em 2026: 0,0% IBS Mun. / 0,1% IBS UF / 0,9% CBS")));
    fa->addRow(CriaNota(QStringLiteral("* Em 2027: 0,5% IBS Mun. / 0,5% IBS UF / CBS aguardar")));
    auto* gbReducao = new QGroupBox(QStringLiteral("Redução de Alíquota"));
    auto* fr = new QFormLayout(gbReducao);
    fr->addRow(QStringLiteral("% IBS"), edRedIbs);
    fr->addRow(QStringLiteral("% CBS"), edRedCbs);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(gbAliquotas, 1);
    baixo->addWidget(gbReducao, 1);
    auto* chaves = new QVBoxLayout;
    chaves->addWidget(ckIntegraBaseIcms);
    chaves->addWidget(ckNaoIntegraBc);
    // Pushes both switches to the top, level with the two groups beside them.
    chaves->addStretch();
    baixo->addLayout(chaves, 1);

    auto* raiz = new QVBoxLayout(p);
    raiz->addWidget(aviso);
    raiz->addWidget(gbCodigos);
    raiz->addLayout(baixo);
    raiz->addStretch();
    // Only codes, rates, reductions and switches are bound. The CST description, the class name
    // and the two long texts are left out on purpose of storage: they are shown by Mostra or by a
    // pick, and typing cannot reach them.
    for (const auto& [w, campo] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {edRefCst, "ref_cst"}, {edRefCClassTrib, "ref_cclasstrib"}, {edAliqIbsMun, "ref_aliq_ibs_mun"},
             {edAliqIbsUf, "ref_aliq_ibs_uf"}, {edAliqCbs, "ref_aliq_cbs"}, {edRedIbs, "ref_red_ibs"},
             {edRedCbs, "ref_red_cbs"}, {ckIntegraBaseIcms, "ref_integra_base_icms"},
             {ckNaoIntegraBc, "ref_nao_integra_bc"}})
        m_editor.dsProduto->Vincula(w, QString::fromLatin1(campo));
}

// Rebuilds the unit list from the database and can be called again when units have changed. An
// entry shows uni_003 and uni_002 joined by a dash and carries uni_001 as its data, so a row with
// "KG" and "QUILO" reads "KG - QUILO".
void TAbaFiscalProduto::CarregaUnidades() {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT uni_001, uni_003 || ' - ' || uni_002 FROM unidades WHERE sit_001 = 4 AND "
                                            "emp_001 = ? ORDER BY uni_003, uni_001"),
                             {DadosSessao().iEmp});
    {
        // Clearing and refilling moves the current index. With signals on, those passing values
        // could reach the product record through the binding.
        const QSignalBlocker bloqueio(cbUndTributavel);
        cbUndTributavel->clear();
        // The entry for no unit comes first, so the list has a choice even when the query returns
        // no rows.
        cbUndTributavel->addItem(QString::fromUtf8(TTributacaoProduto::TextoNenhum), TTributacaoProduto::Nenhum());
        while (q.next()) cbUndTributavel->addItem(q.value(1).toString(), q.value(0));
    }
    // The refill was silent and lost the selection, so the bound boxes are refreshed to select the
    // record's own unit again. The blocker has gone out of scope by then.
    m_editor.dsProduto->Atualiza();
}

// Shared guard of this tab: lookups, presets, picks and the NCM cleaning leave without touching
// the record when it is false. Active is tested first, so a closed query is not asked for its edit
// state.
bool TAbaFiscalProduto::editando() const {
    const auto* q = m_editor.qrProduto;
    return q->Active() && q->IsEditando();
}

// The keys are column names of the product query, and columns missing from the map keep their
// values. The caller must have checked editando. A QVariantMap is walked in key order, so the
// columns are set alphabetically and not in the order in which the map was filled.
void TAbaFiscalProduto::aplica(const QVariantMap& valores) {
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) m_editor.qrProduto->SetValor(it.key(), it.value());
}

void TAbaFiscalProduto::acPesquisaNCMExecute() {
    if (!editando()) return;
    // The code goes to the query and not to edNcm, so the record stays the single source and the
    // bound box follows it. A cancelled lookup leaves the column as it was.
    if (const auto ncm = Busca(TTributacaoProduto::BuscaNcm())) m_editor.qrProduto->SetValor(QStringLiteral("ncm"), *ncm);
}

void TAbaFiscalProduto::acPesquisaCESTExecute() {
    if (!editando()) return;
    // Works as the NCM lookup does, with its own search and column.
    if (const auto cest = Busca(TTributacaoProduto::BuscaCest())) m_editor.qrProduto->SetValor(QStringLiteral("cest"), *cest);
}

// The preset's columns and values come from TTributacaoProduto; this method only decides whether
// the record may take them now. Columns outside the preset are not reset.
void TAbaFiscalProduto::DefinirTributado() {
    if (editando()) aplica(TTributacaoProduto::Preset(TTributacaoProduto::ptTributado));
}

void TAbaFiscalProduto::DefinirST() {
    if (editando()) aplica(TTributacaoProduto::Preset(TTributacaoProduto::ptST));
}

void TAbaFiscalProduto::EscolheCst() {
    if (!editando()) return;
    // No CST is passed, so the dialog is not narrowed to one.
    const auto linha = EscolheClasse(QString());
    if (!linha) return;
    aplica(TTributacaoProduto::ValoresCst(*linha));
    // This box has no binding, so the description must be copied from the chosen row by hand.
    edDescricaoCst->setText(linha->value(QStringLiteral("descricao_cst")).toString());
}

void TAbaFiscalProduto::EscolheCClassTrib() {
    if (!editando()) return;
    // The class dialog is limited to one CST, so the CST has to be chosen first. Spaces alone
    // count as empty, and then the warning ends the action before the dialog opens.
    const QString cst = edRefCst->text().trimmed();
    if (cst.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QString::fromUtf8(TTributacaoProduto::TextoSemCst));
        return;
    }
    const auto linha = EscolheClasse(cst);
    if (!linha) return;
    aplica(TTributacaoProduto::ValoresClasse(*linha));
    // These texts are unbound and are filled from the row. A key that the row lacks gives an empty
    // text, so nothing remains from an earlier pick. The CST description is refreshed too, to
    // match the row.
    edNomeCClassTrib->setText(linha->value(QStringLiteral("nome_cclasstrib")).toString());
    mmDescricaoCClassTrib->setPlainText(linha->value(QStringLiteral("descricao_cclasstrib")).toString());
    mmRedacaoLC->setPlainText(linha->value(QStringLiteral("redacao_lc")).toString());
    edDescricaoCst->setText(linha->value(QStringLiteral("descricao_cst")).toString());
}

void TAbaFiscalProduto::LimpaNcm() {
    if (!editando()) return;
    const QVariant atual = m_editor.qrProduto->Valor(QStringLiteral("ncm"));
    // A null column means that no NCM was given. It is left null instead of becoming an empty
    // string.
    if (atual.isNull() || !atual.isValid()) return;
    const QString limpo = TTributacaoProduto::LimpaNcm(atual.toString());
    // Written only when something changes, so passing through the box does not touch the record.
    // For example, "2202.10.00" is stored as "22021000", and the next pass finds nothing to do.
    if (limpo != atual.toString()) m_editor.qrProduto->SetValor(QStringLiteral("ncm"), limpo);
}

void TAbaFiscalProduto::Mostra() {
    auto* q = m_editor.qrProduto;
    const bool linha = q->Active() && !q->IsEmpty();
    const auto texto = [q, linha](const char* campo) {
        // Without a row, or when the query has no such field, the result is an empty text. That
        // clears the descriptions of the product shown before.
        TField* f = linha ? q->FindField(QString::fromLatin1(campo)) : nullptr;
        return f ? f->AsString() : QString();
    };
    edDescricaoCst->setText(texto("descricao_cst"));
    edNomeCClassTrib->setText(texto("nome_cclasstrib"));
    mmDescricaoCClassTrib->setPlainText(texto("descricao_cclasstrib"));
    mmRedacaoLC->setPlainText(texto("redacao_lc"));
}

// Only the buttons are switched here. Their actions test editando themselves, so a call from code
// obeys the same condition as a click. The casts give the list a single pointer type.
void TAbaFiscalProduto::AtualizaEstado() {
    const bool e = editando();
    for (QWidget* w : {static_cast<QWidget*>(btPesquisaNCM), static_cast<QWidget*>(btPesquisaCEST),
                       static_cast<QWidget*>(btDefinirTributado), static_cast<QWidget*>(btDefinirST),
                       static_cast<QWidget*>(btRefCst), static_cast<QWidget*>(btRefCClassTrib)})
        w->setEnabled(e);
}

bool TAbaFiscalProduto::eventFilter(QObject* alvo, QEvent* evento) {
    // Does not ask which of the three filtered boxes lost the focus: the cleaning works on the NCM
    // column of the record, whichever box was left.
    if (evento->type() == QEvent::FocusOut) ui::ExecutaManipulador([this] { LimpaNcm(); });
    // The event is passed on, because the box still needs it to finish its own loss of focus.
    return QObject::eventFilter(alvo, evento);
}

}  // namespace zunfo::registry

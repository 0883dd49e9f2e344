/*
 * Dialogs for printer records: one edits a single record, one manages them all in a grid, one
 * picks a printer of this station and one pings their IP addresses. Reading, saving and test
 * prints go through TCadastroImpressoras; the forms only move values between widgets and maps
 * keyed by column name. The grid saves an edited row when the user leaves it, and holds the id of
 * that row until then. Constructors mostly build widgets, and the editor, the grid and the ping
 * form load their data on the first show.
 */
#include "printing/forms/uCadastroImpressorasForm.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Sistema.Formulario.Alert.h"
#include "core/uFuncoes.h"
#include "printing/forms/uListaDelegate.h"
#include "printing/uCadastroImpressoras.h"
#include "printing/uTestePing.h"
#include "ui/uAberturaTela.h"
#include "ui/uFormHelpers.h"
#include "ui/uEditores.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo::printing {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

namespace {

// A stored value outside the range is shown at the nearest limit, and saving then writes that
// limit: 32 columns in edtColunas, whose range starts at 40, becomes 40.
QSpinBox* numero(QWidget* pai, const char* nome, int minimo, int maximo) {
    auto* s = new QSpinBox(pai);
    s->setObjectName(QLatin1String(nome));
    s->setRange(minimo, maximo);
    s->setMinimumHeight(28);
    return s;
}

QCheckBox* chave(QWidget* pai, const char* nome, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QComboBox* lista(QWidget* pai, const char* nome, bool editavel) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    c->setMinimumHeight(28);
    return c;
}

QLineEdit* texto(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMinimumHeight(28);
    return e;
}

QLabel* rotulo(QWidget* pai, const char* t) { return new QLabel(QString::fromUtf8(t), pai); }

// Clearing also empties the text of an editable list, so the value to show must be passed in.
// setCurrentText keeps a value that is not among the items when the list is editable, as both
// lists filled here are; a printer that is not installed now therefore keeps its name.
void preencheLista(QComboBox* c, const QStringList& itens, const QString& atual) {
    c->clear();
    c->addItems(itens);
    c->setCurrentText(atual);
}

// Asked again at each use rather than kept, so a change of the company's setting counts from the
// next save or test.
bool modoEscpos() { return TCadastroImpressoras::ModoEscposEmpresa(); }

}  // namespace

// ---- TfrmCadastroImpressoras ----

TfrmCadastroImpressoras::TfrmCadastroImpressoras(QWidget* parent, int aId) : TfrmModelo(parent), FId(aId) {
    // Only widgets and the fixed lists are prepared here. The record named by FId is loaded by
    // FormShow on the first show, so a form built but never shown reads no record.
    setObjectName(QStringLiteral("frmCadastroImpressoras"));
    setWindowTitle(QStringLiteral("Configurar Impressora"));
    auto* lay = new QGridLayout(pnPrincipal);
    lay->setContentsMargins(10, 10, 10, 10);
    lay->setHorizontalSpacing(10);

    auto* geral = new QGroupBox(QStringLiteral("Impressora"), pnPrincipal);
    auto* g = new QGridLayout(geral);
    edtNome = texto(geral, "edtNome");
    edtNome->setMaxLength(50);
    ui::MaiusculasAoDigitar(edtNome);
    edtCodigo = texto(geral, "edtCodigo");
    edtCodigo->setMaxLength(4);
    edtIP = texto(geral, "edtIP");
    edtIP->setMaxLength(30);
    cbImpressora = lista(geral, "cbImpressora", true);
    cbPorta = lista(geral, "cbPorta", true);
    btnRecarregarImpressora = new QPushButton(QStringLiteral("Recarregar opções"), geral);
    btnRecarregarImpressora->setObjectName(QStringLiteral("btnRecarregarImpressora"));
    btnRecarregarPorta = new QPushButton(QStringLiteral("Recarregar opções"), geral);
    btnRecarregarPorta->setObjectName(QStringLiteral("btnRecarregarPorta"));
    cbRedirecionada = lista(geral, "cbRedirecionada", false);
    cbTagCorte = lista(geral, "cbTagCorte", false);
    // The empty first entry stands for no cut tag. It must stay at index 0, because mostraRegistro
    // falls back to that index for a tag it does not find.
    cbTagCorte->addItems({QString(), QStringLiteral("</corte_parcial>"), QStringLiteral("</corte>"), QStringLiteral("</corte_total>")});
    g->addWidget(rotulo(geral, "Nome"), 0, 0);
    g->addWidget(edtNome, 0, 1);
    g->addWidget(rotulo(geral, "Código"), 0, 2);
    g->addWidget(edtCodigo, 0, 3);
    g->addWidget(rotulo(geral, "Impressora Windows"), 1, 0);
    g->addWidget(cbImpressora, 1, 1, 1, 2);
    g->addWidget(btnRecarregarImpressora, 1, 3);
    g->addWidget(rotulo(geral, "Porta ESCPOS"), 2, 0);
    g->addWidget(cbPorta, 2, 1, 1, 2);
    g->addWidget(btnRecarregarPorta, 2, 3);
    g->addWidget(rotulo(geral, "IP"), 3, 0);
    g->addWidget(edtIP, 3, 1);
    g->addWidget(rotulo(geral, "Tag de Corte"), 3, 2);
    g->addWidget(cbTagCorte, 3, 3);
    g->addWidget(rotulo(geral, "Imprimir por outro Computador"), 4, 0);
    g->addWidget(cbRedirecionada, 4, 1, 1, 3);
    g->setColumnStretch(1, 1);
    lay->addWidget(geral, 0, 0, 1, 2);

    auto* chaves = new QGroupBox(QStringLiteral("Opções"), pnPrincipal);
    auto* c = new QVBoxLayout(chaves);
    ckFonteCondensadaDepartamento = chave(chaves, "ckFonteCondensadaDepartamento", "Fonte condensada nos pedidos de produção");
    ckVisualizar = chave(chaves, "ckVisualizar", "Visualizar impressão na tela");
    ckControlaPorta = chave(chaves, "ckControlaPorta", "Controlar porta (abrir e fechar a cada impressão)");
    ckEmiteBeep = chave(chaves, "ckEmiteBeep", "Emitir beep duplo (alguns modelos compatíveis)");
    ckForcarReimpressao = chave(chaves, "ckForcarReimpressao", "Forçar reimpressão após queda de conexão");
    for (QCheckBox* x : {ckFonteCondensadaDepartamento, ckVisualizar, ckControlaPorta, ckEmiteBeep, ckForcarReimpressao})
        c->addWidget(x);
    c->addStretch();
    lay->addWidget(chaves, 1, 0);

    auto* escpos = new QGroupBox(QStringLiteral("Configurações ESCPOS"), pnPrincipal);
    auto* e = new QGridLayout(escpos);
    cbProtocolo = lista(escpos, "cbProtocolo", false);
    cbPaginaCodigo = lista(escpos, "cbPaginaCodigo", false);
    edtBytesCount = numero(escpos, "edtBytesCount", 1, 1000000);
    edtBytesInterval = numero(escpos, "edtBytesInterval", 0, 100000);
    edtColunas = numero(escpos, "edtColunas", 40, 200);
    edtVias = numero(escpos, "edtVias", 1, 99);
    edtPularLinhaFinal = numero(escpos, "edtPularLinhaFinal", 0, 99);
    edtPularLinhaInicio = texto(escpos, "edtPularLinhaInicio");
    edtPularLinhaInicio->setMaxLength(2);
    edtMaximoTentativas = numero(escpos, "edtMaximoTentativas", 1, 9999);
    edtTimeout = numero(escpos, "edtTimeout", 1, 3600);
    edtEspacoLinhas = numero(escpos, "edtEspacoLinhas", 0, 255);
    // Shared with par by reference, so each increment moves the next pairs one row down. par puts
    // the caption at the given column and the field right after it: column 2 means caption in 2
    // and field in 3.
    int linha = 0;
    const auto par = [&](const char* t, QWidget* w, int coluna) {
        e->addWidget(rotulo(escpos, t), linha, coluna);
        e->addWidget(w, linha, coluna + 1);
    };
    par("Protocolo", cbProtocolo, 0);
    par("Página Código", cbPaginaCodigo, 2);
    ++linha;
    par("Bytes por envio", edtBytesCount, 0);
    par("Intervalo entre envios", edtBytesInterval, 2);
    ++linha;
    par("Colunas", edtColunas, 0);
    par("Vias", edtVias, 2);
    ++linha;
    par("Pular linhas no final", edtPularLinhaFinal, 0);
    par("Pular linhas no início", edtPularLinhaInicio, 2);
    ++linha;
    par("Máximo de tentativas", edtMaximoTentativas, 0);
    par("Tempo limite (s)", edtTimeout, 2);
    ++linha;
    par("Espaço entre linhas", edtEspacoLinhas, 0);
    ++linha;
    auto* qr = new QGroupBox(QStringLiteral("QrCode"), escpos);
    auto* q = new QGridLayout(qr);
    edtQrCodeLargura = numero(qr, "edtQrCodeLargura", 1, 16);
    edtQrCodeTipo = numero(qr, "edtQrCodeTipo", 0, 9);
    q->addWidget(rotulo(qr, "Largura"), 0, 0);
    q->addWidget(edtQrCodeLargura, 0, 1);
    q->addWidget(rotulo(qr, "Tipo"), 1, 0);
    q->addWidget(edtQrCodeTipo, 1, 1);
    auto* barras = new QGroupBox(QStringLiteral("Código de Barras"), escpos);
    auto* b = new QGridLayout(barras);
    edtBarraAltura = numero(barras, "edtBarraAltura", 1, 255);
    edtBarraLargura = numero(barras, "edtBarraLargura", 1, 255);
    b->addWidget(rotulo(barras, "Altura"), 0, 0);
    b->addWidget(edtBarraAltura, 0, 1);
    b->addWidget(rotulo(barras, "Largura"), 1, 0);
    b->addWidget(edtBarraLargura, 1, 1);
    // Six rows of pairs precede, so linha is 6 here. The two groups share that row, each two
    // columns wide to line up with the pairs above.
    e->addWidget(qr, linha, 0, 1, 2);
    e->addWidget(barras, linha, 2, 1, 2);
    lay->addWidget(escpos, 1, 1);
    lay->setColumnStretch(1, 1);

    btnFechar = CriaBotao(QStringLiteral("btnFechar"), QStringLiteral("Fechar"), QString());
    btnGravarTestar = CriaBotao(QStringLiteral("btnGravarTestar"), QStringLiteral("Gravar e Testar Impressão"), QString());
    btnGravar = CriaBotao(QStringLiteral("btnGravar"), QStringLiteral("Gravar"), QString());
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnGravar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnGravarClick(); }); });
    connect(btnGravarTestar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnGravarTestarClick(); }); });
    connect(btnRecarregarPorta, &QPushButton::clicked, this, [this] { DoCarregarImpressorasFull(); });
    connect(btnRecarregarImpressora, &QPushButton::clicked, this, [this] { DoCarregarImpressorasWindows(); });
    // Must come after the widgets exist and before the first show, because mostraRegistro looks up
    // entries that this call adds.
    FormCreate();
    resize(940, 600);
}

// Each entry carries its position in the name list as data, and that number is what the record
// stores. Reordering the names would therefore change the meaning of saved records.
void TfrmCadastroImpressoras::FormCreate() {
    const QStringList modelos = TCadastroImpressoras::NomesProtocolo();
    for (int i = 0; i < modelos.size(); ++i) cbProtocolo->addItem(modelos[i], i);
    const QStringList paginas = TCadastroImpressoras::NomesPaginaCodigo();
    for (int i = 0; i < paginas.size(); ++i) cbPaginaCodigo->addItem(paginas[i], i);
}

void TfrmCadastroImpressoras::showEvent(QShowEvent* e) {
    TfrmModelo::showEvent(e);
    // A window can receive several show events. Loading again would overwrite what the user has
    // typed, so only the first one loads; the flag is set beforehand so that a show event during
    // the load does not start another.
    if (m_mostrado) return;
    m_mostrado = true;
    ui::ExecutaManipulador([this] { FormShow(); });
}

// Loads the record into the widgets, and runs again after each save. An id of 0, or one whose
// record is no longer found, becomes a new record with FId 0 and a proposed code. m_codigoProposto
// must be taken before NovoRegistro fills the map, as it is derived from the map being empty.
void TfrmCadastroImpressoras::FormShow() {
    m_registro = FId > 0 ? TCadastroImpressoras::Carrega(FId) : QVariantMap();
    m_codigoProposto = m_registro.isEmpty();
    if (m_registro.isEmpty()) {
        FId = 0;
        m_registro = TCadastroImpressoras::NovoRegistro();
    }
    cbRedirecionada->clear();
    // A printer cannot be redirected to itself: with FId 7 the entry valued 7 is left out. A new
    // record has no entry of its own, so all are kept.
    for (const TOpcaoLista& o : TCadastroImpressoras::ListaRedirecionamento())
        if (o.valor.toInt() != FId || FId == 0) cbRedirecionada->addItem(o.texto, o.valor);
    mostraRegistro();
    // mostraRegistro leaves the port and printer fields alone; these two calls list the choices
    // and show the record's values in them.
    DoCarregarImpressorasFull();
    DoCarregarImpressorasWindows();
}

// The one table that ties spin boxes to columns. mostraRegistro and leRegistro both walk it, so a
// numeric field added here is shown and saved alike. pular_linha_inicio is absent because it is
// kept as text.
std::vector<std::pair<QSpinBox*, const char*>> TfrmCadastroImpressoras::numeros() const {
    return {{edtBytesCount, "bytes_count"},     {edtBytesInterval, "bytes_interval"},
            {edtColunas, "colunas"},            {edtVias, "vias"},
            {edtPularLinhaFinal, "pular_linha_final"}, {edtMaximoTentativas, "maximo_tentativas"},
            {edtTimeout, "timeout"},            {edtEspacoLinhas, "espaco_linhas"},
            {edtQrCodeLargura, "qrcode_largura"}, {edtQrCodeTipo, "qrcode_tipo"},
            {edtBarraAltura, "barra_altura"},   {edtBarraLargura, "barra_largura"}};
}

void TfrmCadastroImpressoras::mostraRegistro() {
    const QVariantMap& r = m_registro;
    edtNome->setText(r.value(QStringLiteral("nome")).toString());
    edtCodigo->setText(r.value(QStringLiteral("codigo")).toString());
    edtIP->setText(r.value(QStringLiteral("ip")).toString());
    // Only 1 ticks the box; a null or missing column converts to 0 and leaves it clear.
    const auto liga = [&](QCheckBox* c, const char* coluna) { c->setChecked(r.value(QLatin1String(coluna)).toInt() == 1); };
    liga(ckFonteCondensadaDepartamento, "fonte_condensada_departamento");
    liga(ckVisualizar, "visualizar");
    liga(ckControlaPorta, "controla_porta");
    liga(ckEmiteBeep, "emite_beep");
    liga(ckForcarReimpressao, "forcar_reimpressao");
    // Looked up by stored number, not by position. A number without an entry gives -1, which
    // leaves the list with nothing selected.
    cbProtocolo->setCurrentIndex(cbProtocolo->findData(r.value(QStringLiteral("protocolo")).toInt()));
    cbPaginaCodigo->setCurrentIndex(cbPaginaCodigo->findData(r.value(QStringLiteral("pagina_codigo")).toInt()));
    for (const auto& [s, coluna] : numeros()) s->setValue(r.value(QLatin1String(coluna)).toInt());
    edtPularLinhaInicio->setText(r.value(QStringLiteral("pular_linha_inicio")).toString());
    // A tag that is not on the list shows as the empty entry, and the next save stores it that
    // way.
    cbTagCorte->setCurrentIndex(qMax(0, cbTagCorte->findText(r.value(QStringLiteral("tag_corte")).toString())));
    // Null has to be caught before the conversion, since toInt would turn it into 0 rather than
    // -1, the value used for no redirection. If the target has no entry, the first one is
    // selected.
    const int redir = r.value(QStringLiteral("redirecionada")).isNull() ? -1 : r.value(QStringLiteral("redirecionada")).toInt();
    cbRedirecionada->setCurrentIndex(qMax(0, cbRedirecionada->findData(redir)));
}

// Writes the widgets over the loaded map instead of building a new one, so columns without a
// widget here, such as computador, reach Grava as they were loaded.
void TfrmCadastroImpressoras::leRegistro() {
    QVariantMap& r = m_registro;
    r[QStringLiteral("nome")] = edtNome->text();
    r[QStringLiteral("codigo")] = edtCodigo->text();
    r[QStringLiteral("ip")] = edtIP->text();
    const auto le = [&](QCheckBox* c, const char* coluna) { r[QLatin1String(coluna)] = c->isChecked() ? 1 : 0; };
    le(ckFonteCondensadaDepartamento, "fonte_condensada_departamento");
    le(ckVisualizar, "visualizar");
    le(ckControlaPorta, "controla_porta");
    le(ckEmiteBeep, "emite_beep");
    le(ckForcarReimpressao, "forcar_reimpressao");
    r[QStringLiteral("protocolo")] = cbProtocolo->currentData();
    r[QStringLiteral("pagina_codigo")] = cbPaginaCodigo->currentData();
    for (const auto& [s, coluna] : numeros()) r[QLatin1String(coluna)] = s->value();
    r[QStringLiteral("pular_linha_inicio")] = edtPularLinhaInicio->text();
    r[QStringLiteral("tag_corte")] = cbTagCorte->currentText();
    r[QStringLiteral("redirecionada")] = cbRedirecionada->currentIndex() < 0 ? QVariant(-1) : cbRedirecionada->currentData();
    // Both lists accept typed names, so the text is taken and not the selected entry.
    r[QStringLiteral("impressora")] = cbImpressora->currentText();
    r[QStringLiteral("porta")] = cbPorta->currentText();
}

void TfrmCadastroImpressoras::DoCarregarImpressorasFull() {
    // The selection returns to the value in m_registro, which is the loaded one until leRegistro
    // copies the widgets into it.
    preencheLista(cbPorta, TCadastroImpressoras::PortasDisponiveis(), m_registro.value(QStringLiteral("porta")).toString());
}

void TfrmCadastroImpressoras::DoCarregarImpressorasWindows() {
    preencheLista(cbImpressora, TCadastroImpressoras::ImpressorasGraficas(),
                  m_registro.value(QStringLiteral("impressora")).toString());
}

// Reads the widgets, saves, and reloads the form from what was stored. The code counts as proposed
// only for a new record whose text equals the number NovoRegistro proposes now: with 5 proposed, "
// 5 " still matches after trimming, but "05" counts as typed by the user.
bool TfrmCadastroImpressoras::DoGravar() {
    leRegistro();
    // A code typed over the proposed one is the user's: it is not moved.
    const bool proposto = m_codigoProposto && FId == 0 &&
                          edtCodigo->text().trimmed() == QString::number(TCadastroImpressoras::NovoRegistro().value("codigo").toInt());
    const int id = TCadastroImpressoras::Grava(m_registro, modoEscpos(), proposto);
    // An id of 0 or less means nothing was saved; the form then keeps its FId and what was typed.
    if (id <= 0) return false;
    // From here on the form edits the saved record, so a second save updates it instead of adding
    // another.
    FId = id;
    m_codigoProposto = false;
    FormShow();
    return true;
}

void TfrmCadastroImpressoras::btnGravarClick() {
    btnGravar->setEnabled(false);
    // Enables the button again when the function is left, also by an exception from the save;
    // without it a failed save would leave the button dead.
    struct Reativa {
        QPushButton* b;
        ~Reativa() { b->setEnabled(true); }
    } reativa{btnGravar};
    DoGravar();
    accept();
}

void TfrmCadastroImpressoras::btnGravarTestarClick() {
    btnGravarTestar->setEnabled(false);
    // The destructor also covers the early return further down, not just the end of the test and
    // exceptions.
    struct Reativa {
        QPushButton* b;
        ~Reativa() { b->setEnabled(true); }
    } reativa{btnGravarTestar};
    DoGravar();
    // Decided from the computer in the record that was just reloaded. A refusal ends here with the
    // dialog still open, and what was saved stays saved.
    if (!TCadastroImpressoras::PodeTestar(m_registro.value(QStringLiteral("computador")).toString())) return;
    TCadastroImpressoras::TestaImpressora(edtCodigo->text().trimmed().toInt(), cbImpressora->currentText(),
                                          edtNome->text(), modoEscpos());
}

// ---- TfrmGerenciamentoImpressoras ----

namespace {

// The grid's columns: the table's column, its caption, whether it may be edited.
struct TColunaGrade {
    const char* coluna;
    const char* titulo;
    bool editavel;
};
// The order here is the order of the model's columns: the headers and the cells built by Atualiza
// follow it. Columns are otherwise found by name through indiceColuna, apart from the id, whose
// position is written out in kColunaId.
constexpr TColunaGrade kColunas[] = {
    {"codigo", "Código", true},           {"nome", "Nome", true},
    {"computador", "Computador", true},   {"impressora", "Impressora Windows", true},
    {"porta", "Porta ESCPOS", true},      {"protocolo", "Protocolo", true},
    {"pagina_codigo", "Página Código", true}, {"maximo_tentativas", "Máx. Tentativas", true},
    {"espaco_linhas", "Espaço Linhas", true}, {"pular_linha_final", "Pular Linhas Final", true},
    {"emite_beep", "Emite Beep", true},   {"tag_corte", "Tag Corte", true},
    {"ip", "IP", true},                   {"redirecionada", "Imprimir por outro Computador", true},
    {"fila_status", "Status Fila", false}, {"id", "ID", false},
};
// The table has 16 entries and id is the last, hence 15. A column inserted before it moves the id
// and requires this number to change.
constexpr int kColunaId = 15;

// Returns -1 for a name that is not in the table; celula then finds no item and gives an empty
// text.
int indiceColuna(const char* nome) {
    for (int i = 0; i < int(std::size(kColunas)); ++i)
        if (qstrcmp(kColunas[i].coluna, nome) == 0) return i;
    return -1;
}

// Numbers the names from 0, so the second name gets the value 1, matching how the editor form
// numbers the same lists.
QList<TOpcaoLista> opcoesEnumeracao(const QStringList& nomes) {
    QList<TOpcaoLista> r;
    for (int i = 0; i < nomes.size(); ++i) r << TOpcaoLista{nomes[i], i};
    return r;
}

}  // namespace

// Builds the grid and wires its automatic saving. Edits are noted by the model's itemChanged
// signal and written when the current row changes, or before an action that would reload or leave
// the grid. Rows are read only on the first show.
TfrmGerenciamentoImpressoras::TfrmGerenciamentoImpressoras(QWidget* parent) : TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmGerenciamentoImpressoras"));
    setWindowTitle(QStringLiteral("Gerenciamento de Impressoras Geral"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(8, 8, 8, 8);
    auto* barra = new QHBoxLayout();
    // botao adds to the row this pointer names at the time of the call. Pointing it at the footer
    // further down sends the last four buttons there with the same helper.
    QHBoxLayout* linhaBotoes = barra;
    const auto botao = [&](const char* nome, const char* t) {
        auto* b = new QPushButton(QString::fromUtf8(t), pnPrincipal);
        b->setObjectName(QLatin1String(nome));
        b->setMinimumHeight(34);
        linhaBotoes->addWidget(b);
        return b;
    };
    btnAdicionar = botao("btnAdicionar", "Adicionar Impressora");
    btnEditar = botao("btnEditar", "Editar");
    btnExcluir = botao("btnExcluir", "Excluir");
    btnTestar = botao("btnTestar", "Testar");
    btnSalvar = botao("btnSalvar", "Salvar");
    btnAtualizar = botao("btnAtualizar", "Atualizar Grade");
    barra->addStretch();
    lay->addLayout(barra);

    qryImpressoras = new QStandardItemModel(0, int(std::size(kColunas)), this);
    qryImpressoras->setObjectName(QStringLiteral("qryImpressoras"));
    for (int i = 0; i < int(std::size(kColunas)); ++i)
        qryImpressoras->setHorizontalHeaderItem(i, new QStandardItem(QString::fromUtf8(kColunas[i].titulo)));
    grdImpressoras = new QTableView(pnPrincipal);
    grdImpressoras->setObjectName(QStringLiteral("grdImpressoras"));
    grdImpressoras->setModel(qryImpressoras);
    grdImpressoras->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdImpressoras->setSelectionMode(QAbstractItemView::SingleSelection);
    grdImpressoras->verticalHeader()->setDefaultSectionSize(30);
    grdImpressoras->verticalHeader()->hide();
    grdImpressoras->horizontalHeader()->setStretchLastSection(true);
    grdImpressoras->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Hidden but not dropped: edits, deletions and the search for the pending row identify a
    // printer by the id in this column.
    grdImpressoras->setColumnHidden(kColunaId, true);
    // A view does not own its delegates, so the table is passed as their parent and deletes them
    // with itself.
    grdImpressoras->setItemDelegateForColumn(indiceColuna("nome"), new TTextoDelegate(12, true, grdImpressoras));
    grdImpressoras->setItemDelegateForColumn(indiceColuna("codigo"), new TNumeroDelegate(0, 20, grdImpressoras));
    grdImpressoras->setItemDelegateForColumn(indiceColuna("maximo_tentativas"), new TNumeroDelegate(1, 9999, grdImpressoras));
    grdImpressoras->setItemDelegateForColumn(indiceColuna("emite_beep"), new TNumeroDelegate(0, 1, grdImpressoras));
    lay->addWidget(grdImpressoras, 1);

    auto* rodape = new QHBoxLayout();
    linhaBotoes = rodape;
    btnProdutoImpressora = botao("btnProdutoImpressora", "Produtos por Impressora");
    btnTestarIP = botao("btnTestarIP", "Testar Comunicação IP");
    btnFilaImpressao = botao("btnFilaImpressao", "Fila de Impressões ESCPOS");
    btnExcluirTodas = botao("btnExcluirTodas", "Excluir Todas do Computador Selecionado");
    rodape->addStretch();
    lay->addLayout(rodape);
    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());

    const auto liga = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [f] { ui::ExecutaManipulador(f); });
    };
    liga(btnExcluir, [this] { btnExcluirClick(); });
    liga(btnExcluirTodas, [this] { btnExcluirTodasClick(); });
    liga(btnEditar, [this] { btnEditarClick(false); });
    liga(btnAdicionar, [this] { btnEditarClick(true); });
    liga(btnTestar, [this] { btnTestarClick(); });
    liga(btnSalvar, [this] { btnSalvarClick(); });
    liga(btnAtualizar, [this] {
        // A reload throws away unsaved cells, so it goes ahead only when the pending row was
        // written. After a failure the grid stays as typed, to be corrected.
        if (GravaPendente()) Atualiza();
    });
    liga(btnProdutoImpressora, [this] { ui::AbreTela(QStringLiteral("TfrmProdutoImpressora"), this); });
    liga(btnTestarIP, [this] { ui::AbreTela(QStringLiteral("TfrmTestarPing"), this); });
    liga(btnFilaImpressao, [this] { ui::AbreTela(QStringLiteral("TfrmGerenciarImpressoesErro"), this); });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        ui::ExecutaManipulador([this] {
            // The same check before closing: a row that cannot be saved keeps the dialog open.
            if (GravaPendente()) accept();
        });
    });
    connect(qryImpressoras, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        // The signal also fires when code changes an item, so changes during a load must not be
        // taken for the user's edits.
        if (m_carregando) return;
        // The id is kept rather than the row number, so the row can still be found if its position
        // changes. 0 means nothing is pending.
        m_pendente = qryImpressoras->item(item->row(), kColunaId)->data(Qt::DisplayRole).toInt();
    });
    connect(grdImpressoras->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                // Moving between cells of the same row does not save; only leaving the row does.
                // Selection changes caused by a reload are ignored.
                if (m_carregando || !m_pendente || atual.row() == anterior.row()) return;
                ui::ExecutaManipulador([this] { GravaPendente(); });
            });
    resize(1000, 600);
}

void TfrmGerenciamentoImpressoras::showEvent(QShowEvent* e) {
    TfrmModelo::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    ui::ExecutaManipulador([this] { FormShow(); });
}

void TfrmGerenciamentoImpressoras::FormShow() {
    // The protocol and code page names are set up once, while the redirection list, which depends
    // on the registered printers, is renewed at each Atualiza.
    grdImpressoras->setItemDelegateForColumn(
        indiceColuna("protocolo"), new TListaDelegate(opcoesEnumeracao(TCadastroImpressoras::NomesProtocolo()), grdImpressoras));
    grdImpressoras->setItemDelegateForColumn(
        indiceColuna("pagina_codigo"),
        new TListaDelegate(opcoesEnumeracao(TCadastroImpressoras::NomesPaginaCodigo()), grdImpressoras));
    Atualiza();
}

// Rebuilds all rows from the table and drops any edit not yet saved. Callers that want to keep
// edits must call GravaPendente first and stop if it returns false.
void TfrmGerenciamentoImpressoras::Atualiza() {
    const QList<TOpcaoLista> redirecionamento = TCadastroImpressoras::ListaRedirecionamento();
    auto* antigo = grdImpressoras->itemDelegateForColumn(indiceColuna("redirecionada"));
    grdImpressoras->setItemDelegateForColumn(indiceColuna("redirecionada"), new TListaDelegate(redirecionamento, grdImpressoras));
    // Deleted only after the new delegate is in place, so the view never points at a freed one. On
    // the first load there may be none, and deleting null does nothing.
    delete antigo;
    const QList<TOpcaoLista> protocolos = opcoesEnumeracao(TCadastroImpressoras::NomesProtocolo());
    const QList<TOpcaoLista> paginas = opcoesEnumeracao(TCadastroImpressoras::NomesPaginaCodigo());
    // Must be set before the rows go and cleared only after the last is added; otherwise filling
    // the grid would mark rows as edited and removing them could trigger a save.
    m_carregando = true;
    qryImpressoras->removeRows(0, qryImpressoras->rowCount());
    const QString estacao = NomeComputador();
    for (const QVariantMap& r : TCadastroImpressoras::Linhas()) {
        QList<QStandardItem*> itens;
        for (const TColunaGrade& c : kColunas) {
            const QVariant v = r.value(QLatin1String(c.coluna));
            auto* item = new QStandardItem();
            // List columns are filled through TListaDelegate so a cell can show a name for a
            // stored number; a null redirection becomes -1. In fila_status anything but
            // "PROCESSANDO", null included, shows as "LIVRE".
            const QString nome = QLatin1String(c.coluna);
            if (nome == QLatin1String("protocolo")) TListaDelegate::Preenche(item, protocolos, v);
            else if (nome == QLatin1String("pagina_codigo")) TListaDelegate::Preenche(item, paginas, v);
            else if (nome == QLatin1String("redirecionada")) TListaDelegate::Preenche(item, redirecionamento, v.isNull() ? -1 : v);
            else if (nome == QLatin1String("fila_status"))
                item->setText(v.toString() == QLatin1String("PROCESSANDO") ? QStringLiteral("PROCESSANDO") : QStringLiteral("LIVRE"));
            else item->setData(v.isNull() ? QString() : v.toString(), Qt::DisplayRole);
            item->setEditable(c.editavel);
            // This station's rows in the main window's dark-yellow style.
            if (r.value(QStringLiteral("computador")).toString() == estacao) item->setBackground(QColor(0xE1, 0xC5, 0x4B));
            itens << item;
        }
        qryImpressoras->appendRow(itens);
    }
    m_carregando = false;
    m_pendente = 0;
    grdImpressoras->resizeColumnsToContents();
    // Done after the flags are reset. With nothing pending, this change of row saves nothing, and
    // the row buttons have a row to act on at once.
    if (qryImpressoras->rowCount() > 0) grdImpressoras->selectRow(0);
}

// Gives the value to store and not necessarily what is shown: a cell that shows a name but carries
// 2 as user data yields "2". Cells without user data yield their text, and a missing cell yields
// an empty string.
QString TfrmGerenciamentoImpressoras::celula(int linha, const char* coluna) const {
    QStandardItem* i = qryImpressoras->item(linha, indiceColuna(coluna));
    if (!i) return {};
    const QVariant valor = i->data(Qt::UserRole);
    return valor.isValid() ? valor.toString() : i->text();
}

// 0 stands for no current row; the callers take it as nothing to do.
int TfrmGerenciamentoImpressoras::IdAtual() const {
    const QModelIndex i = grdImpressoras->currentIndex();
    if (!i.isValid()) return 0;
    return qryImpressoras->item(i.row(), kColunaId)->text().toInt();
}

// Writes the edited row, if there is one. True means the caller may go on: the row was saved,
// nothing was pending, or the row is no longer in the grid. False means the save failed, the error
// was shown and the row is still pending.
bool TfrmGerenciamentoImpressoras::GravaPendente() {
    if (!m_pendente) return true;
    int linha = -1;
    for (int i = 0; i < qryImpressoras->rowCount(); ++i)
        if (qryImpressoras->item(i, kColunaId)->text().toInt() == m_pendente) linha = i;
    const int id = m_pendente;
    // Cleared before saving so that a change of row during the save does not start it again. The
    // catch block puts the id back, and the next attempt finds the row once more.
    m_pendente = 0;
    if (linha < 0) return true;
    QVariantMap valores;
    // Only the columns named by ColunasGrade are sent, each as the text celula gives; read-only
    // ones need not be among them.
    for (const QString& c : TCadastroImpressoras::ColunasGrade()) valores.insert(c, celula(linha, c.toLatin1().constData()));
    try {
        TCadastroImpressoras::GravaLinha(id, valores);
    } catch (const Exception& e) {
        m_pendente = id;
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
    return true;
}

void TfrmGerenciamentoImpressoras::btnExcluirClick() {
    const int id = IdAtual();
    if (!id) return;
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir essa Impressora ?")) !=
        Dialog::Sistema::mrYes)
        return;
    // The unsaved edit is dropped rather than written, as the printer is about to be removed.
    m_pendente = 0;
    TCadastroImpressoras::Exclui(id);
    Atualiza();
}

void TfrmGerenciamentoImpressoras::btnExcluirTodasClick() {
    const QModelIndex i = grdImpressoras->currentIndex();
    if (!i.isValid()) return;
    // The current row only supplies the computer's name; every printer registered for it is then
    // removed, which is why the question repeats the name.
    const QString computador = celula(i.row(), "computador");
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja excluir todas Impressoras do computador ") + computador +
                                          QStringLiteral(" ?")) != Dialog::Sistema::mrYes)
        return;
    m_pendente = 0;
    TCadastroImpressoras::ExcluiComputador(computador);
    Atualiza();
}

void TfrmGerenciamentoImpressoras::btnEditarClick(bool novo) {
    // The pending edit must be stored first, because the editor loads the record from the table
    // and the grid is reloaded after it is accepted.
    if (!GravaPendente()) return;
    const int id = novo ? 0 : IdAtual();
    // Without a row there is nothing to edit, whereas a new printer goes on with id 0, which the
    // editor takes as a blank record.
    if (!novo && !id) return;
    std::unique_ptr<TfrmCadastroImpressoras> form;
    // The wait message covers only the construction. The unique_ptr deletes the form on return;
    // having this window as parent does no harm, since a destroyed child leaves its parent's list.
    TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando ..."),
                                    [&] { form = std::make_unique<TfrmCadastroImpressoras>(this, id); });
    if (form->exec() == QDialog::Accepted) Atualiza();
}

void TfrmGerenciamentoImpressoras::btnTestarClick() {
    const QModelIndex i = grdImpressoras->currentIndex();
    if (!i.isValid()) return;
    // Works from the cells as shown in the grid, so an edit still pending in this row is used in
    // the test without being saved.
    TCadastroImpressoras::TestaLinha(celula(i.row(), "codigo").toInt(), celula(i.row(), "computador"),
                                     modoEscpos());
}

void TfrmGerenciamentoImpressoras::btnSalvarClick() {
    // An open cell editor hands its value over when it loses the focus.
    if (QWidget* w = QApplication::focusWidget(); w && grdImpressoras->isAncestorOf(w)) grdImpressoras->setFocus();
    // True as well when nothing was pending, so the message below also appears then. On failure
    // GravaPendente has already told the user why.
    if (!GravaPendente()) return;
    Sistema::Formulario::Alert::TViewAlert a;
    a.tpAlert = Sistema::Formulario::Alert::TAlertType::aSuccess;
    a.fTitulo = QStringLiteral("Mensagem");
    a.fMensagem = QStringLiteral("Gravado com sucesso !");
    a.Show();
}

void TfrmGerenciamentoImpressoras::testaImpressora(const QString& impressora, const QString& local) {
    TCadastroImpressoras::testaImpressora(impressora, local);
}

// ---- TfrmSelecionarImpressora ----

TfrmSelecionarImpressora::TfrmSelecionarImpressora(QWidget* parent) : TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmSelecionarImpressora"));
    setWindowTitle(QStringLiteral("Selecionar Impressora"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(16, 16, 16, 16);
    lay->addWidget(new QLabel(QStringLiteral("Impressora"), pnPrincipal));
    cbImpressora = lista(pnPrincipal, "cbImpressora", true);
    cbImpressora->setMinimumHeight(40);
    lay->addWidget(cbImpressora);
    lblAviso = new QLabel(QStringLiteral("* Somente impressoras dessa estação"), pnPrincipal);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lay->addWidget(lblAviso);
    lay->addStretch();
    btnEnviarImpressao = CriaBotao(QStringLiteral("btnEnviarImpressao"), QStringLiteral("Enviar Impressão"), QString());
    btnEnviarImpressao->setMinimumHeight(44);
    connect(btnEnviarImpressao, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnEnviarImpressaoClick(); }); });
    ui::ExecutaManipulador([this] {
        // The rows are kept beside the list because the button handler needs the full record
        // behind a name, not just its text.
        m_linhas = TCadastroImpressoras::ImpressorasDestaEstacao();
        for (const QVariantMap& r : m_linhas) cbImpressora->addItem(r.value(QStringLiteral("nome")).toString());
        // Adding the first item selects it by itself. Undoing that forces a deliberate choice, so
        // a print does not go to the first printer by accident.
        cbImpressora->setCurrentIndex(-1);
    });
    resize(420, 220);
}

// The list can be typed into, so the text must match a known name, ignoring case and outer spaces:
// " cozinha " picks "COZINHA". Selecionada is set before accept(), so the caller finds the whole
// record there once exec() returns. With equal names the first one wins, and an unknown name
// leaves the dialog open.
void TfrmSelecionarImpressora::btnEnviarImpressaoClick() {
    const QString t = cbImpressora->currentText().trimmed();
    if (t.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Selecione uma impressora !"));
        return;
    }
    for (const QVariantMap& r : m_linhas)
        if (r.value(QStringLiteral("nome")).toString().compare(t, Qt::CaseInsensitive) == 0) {
            Selecionada = r;
            accept();
            return;
        }
    TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Selecione uma impressora !"));
}

// ---- TfrmTestarPing ----

namespace {
// The values are column positions: the header labels and the items built in showEvent must keep
// this same order.
enum ColunaPing { cpDepartamento, cpImpressora, cpIP, cpStatus };
}

// Builds a table of this station's printers with a button, a context menu and an optional repeat
// timer. All three end in testaLinha, for every row or just the current one.
TfrmTestarPing::TfrmTestarPing(QWidget* parent) : TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmTestarPing"));
    setWindowTitle(QStringLiteral("Testar Equipamentos de Rede (comando Ping)"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(8, 8, 8, 8);
    qryImpressoras = new QStandardItemModel(0, 4, this);
    qryImpressoras->setHorizontalHeaderLabels({QStringLiteral("Departamento"), QStringLiteral("Impressora"),
                                               QStringLiteral("Endereço IP"), QStringLiteral("Status")});
    grdImpressoras = new QTableView(pnPrincipal);
    grdImpressoras->setObjectName(QStringLiteral("grdImpressoras"));
    grdImpressoras->setModel(qryImpressoras);
    grdImpressoras->verticalHeader()->hide();
    grdImpressoras->verticalHeader()->setDefaultSectionSize(32);
    grdImpressoras->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdImpressoras->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdImpressoras->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(grdImpressoras, 1);
    auto* opcoes = new QHBoxLayout();
    ckIntervalo = new QCheckBox(QStringLiteral("Testar em Intervalos de"), pnPrincipal);
    ckIntervalo->setObjectName(QStringLiteral("ckIntervalo"));
    edtSegundos = numero(pnPrincipal, "edtSegundos", 3, 60);
    edtSegundos->setValue(7);
    opcoes->addWidget(ckIntervalo);
    opcoes->addWidget(edtSegundos);
    opcoes->addWidget(new QLabel(QStringLiteral("segundos"), pnPrincipal));
    opcoes->addStretch();
    btnExecutarTeste = new QPushButton(QStringLiteral("Executar Teste de Comunicação via Rede"), pnPrincipal);
    btnExecutarTeste->setObjectName(QStringLiteral("btnExecutarTeste"));
    btnExecutarTeste->setMinimumHeight(40);
    opcoes->addWidget(btnExecutarTeste);
    lay->addLayout(opcoes);
    pmGrade = new QMenu(this);
    pmGrade->setObjectName(QStringLiteral("pmGrade"));
    QAction* testar = pmGrade->addAction(QStringLiteral("Testar Comunicação"));
    testar->setObjectName(QStringLiteral("mnuTestarComunicacao"));
    tmrTeste = new QTimer(this);
    tmrTeste->setObjectName(QStringLiteral("tmrTeste"));
    auto* fechar = CriaBotao(QStringLiteral("btnFechar"), QStringLiteral("Fechar"), QString());
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnExecutarTeste, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { doTestarImpressoras(); }); });
    connect(testar, &QAction::triggered, this, [this] { ui::ExecutaManipulador([this] { doTestarLinhaAtual(); }); });
    connect(grdImpressoras, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmGrade->popup(grdImpressoras->viewport()->mapToGlobal(p)); });
    connect(tmrTeste, &QTimer::timeout, this, [this] {
        // Stopped for the length of the round. doTestarImpressoras starts it again at the end, so
        // the interval runs from the end of one round to the start of the next, however long the
        // pings take.
        tmrTeste->stop();
        ui::ExecutaManipulador([this] { doTestarImpressoras(); });
    });
    // Closing the dialog cancels a waiting round; without this the timer would go on pinging for a
    // hidden window.
    connect(this, &QDialog::finished, tmrTeste, &QTimer::stop);
    resize(760, 480);
}

void TfrmTestarPing::showEvent(QShowEvent* e) {
    TfrmModelo::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    ui::ExecutaManipulador([this] {
        for (const QVariantMap& r : TCadastroImpressoras::ImpressorasDestaEstacao()) {
            QList<QStandardItem*> itens{new QStandardItem(r.value(QStringLiteral("nome")).toString()),
                                        new QStandardItem(r.value(QStringLiteral("impressora")).toString()),
                                        new QStandardItem(r.value(QStringLiteral("ip")).toString()), new QStandardItem()};
            // The IP is the one cell left editable. A changed address is used by the next test,
            // but this form does not write it to the record.
            itens[cpDepartamento]->setEditable(false);
            itens[cpImpressora]->setEditable(false);
            itens[cpStatus]->setEditable(false);
            qryImpressoras->appendRow(itens);
        }
    });
}

bool TfrmTestarPing::doPing(const QString& Address, quint16 Retries) { return TTestePing::doPing(Address, Retries); }

QString TfrmTestarPing::Status(int linha) const {
    QStandardItem* i = qryImpressoras->item(linha, cpStatus);
    return i ? i->text() : QString();
}

// Translates a short status into the text and colour of the row's cell. "Falhou" gives
// "Comunicação Falhou" in red; a status not in the table is shown as it came, without a colour.
void TfrmTestarPing::doMudarStatusImpressora(int linha, const QString& aStatus) {
    static const std::pair<const char*, const char*> textos[] = {
        {"OK", "Comunicação OK"}, {"Falhou", "Comunicação Falhou"}, {"Aguardando", "Aguardando ..."}};
    QString t = aStatus;
    QColor cor;
    for (const auto& [status, texto] : textos)
        if (aStatus == QLatin1String(status)) t = QString::fromUtf8(texto);
    if (aStatus == QLatin1String("OK")) cor = QColor(0x00, 0xB0, 0x50);
    else if (aStatus == QLatin1String("Falhou")) cor = QColor(0xF3, 0x23, 0x0C);
    QStandardItem* i = qryImpressoras->item(linha, cpStatus);
    if (!i) return;
    i->setText(t);
    // The empty brush takes away the colour of the previous result, so a row waiting again after a
    // failure is no longer red.
    i->setForeground(cor.isValid() ? QBrush(cor) : QBrush());
}

// Rows without an address are passed over, as testaLinha also skips them and they would otherwise
// stay at "Aguardando ..." for good.
void TfrmTestarPing::doMudarTodosStatus(const QString& aStatus) {
    for (int i = 0; i < qryImpressoras->rowCount(); ++i)
        if (!qryImpressoras->item(i, cpIP)->text().trimmed().isEmpty()) doMudarStatusImpressora(i, aStatus);
}

void TfrmTestarPing::testaLinha(int linha) {
    const QString ip = qryImpressoras->item(linha, cpIP)->text().trimmed();
    if (ip.isEmpty()) return;
    doMudarStatusImpressora(linha, doPing(ip, 2) ? QStringLiteral("OK") : QStringLiteral("Falhou"));
    // The pings run in the interface's thread, so pending events are handled here to paint this
    // result before the next row is tested.
    QCoreApplication::processEvents();
}

void TfrmTestarPing::doTestarImpressoras() {
    if (qryImpressoras->rowCount() == 0) return;
    const QString caption = btnExecutarTeste->text();
    btnExecutarTeste->setText(QStringLiteral("Testando ..."));
    // Events are still processed during the round, so without this a second click could start
    // another round inside the first.
    btnExecutarTeste->setEnabled(false);
    doMudarTodosStatus(QStringLiteral("Aguardando"));
    QCoreApplication::processEvents();
    for (int i = 0; i < qryImpressoras->rowCount(); ++i) testaLinha(i);
    btnExecutarTeste->setText(caption);
    btnExecutarTeste->setEnabled(true);
    // Read at the end of each round, so a new number of seconds counts from the next wait: 7
    // becomes 7000 ms.
    tmrTeste->setInterval(edtSegundos->value() * 1000);
    // The dialog may have been closed while events were processed during the round. The stop tied
    // to closing has then already happened, so the timer must not be started again.
    if (ckIntervalo->isChecked() && isVisible()) tmrTeste->start();
}

// Tests one row on its own: the button, the other rows' status and the timer are left as they are.
void TfrmTestarPing::doTestarLinhaAtual() {
    const QModelIndex i = grdImpressoras->currentIndex();
    if (i.isValid()) testaLinha(i.row());
}

}  // namespace zunfo::printing

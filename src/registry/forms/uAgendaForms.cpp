/*
 * Builds the dialogs and the group box through which weekday time windows and product tickets are
 * listed, added and deleted. Each list keeps the records it last loaded in the same order as its
 * grid rows, so a row's button finds its record by index. After a confirmed deletion the list is
 * read again instead of being patched. The two entry dialogs validate, store through TAgenda or
 * TTicketProduto, and report success by being accepted; the group box reloads only on that result.
 * The company comes from the session at the time of each call.
 */
#include "registry/forms/uAgendaForms.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uFuncoes.h"
#include "core/uSessao.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uGradeSimples.h"
#include "ui/uFormHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {


QTimeEdit* hora(const char* nome, const QTime& valor) {
    auto* e = new QTimeEdit(valor);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    e->setMinimumHeight(30);
    return e;
}


}  // namespace

// The computer name is the station key for both ticket dialogs: it selects the printers offered
// for a new ticket and the tickets listed.
QString EstacaoTickets() { return NomeComputador(); }

// The owner arrives as text plus id, and Adicionar turns the text into a TDonoAgenda when it
// stores. The times start at 11:00 and 23:00, so accepting the defaults gives one window for the
// chosen day.
TfrmPromocaoDiaSemana::TfrmPromocaoDiaSemana(QWidget* parent, const QString& tipo, int id)
    : QDialog(parent), fTipoCadastro(tipo), fId(id) {
    setObjectName(QStringLiteral("frmPromocaoDiaSemana"));
    setWindowTitle(QStringLiteral("Dia da Semana"));
    auto* f = new QFormLayout;
    cbDiaSemana = new QComboBox;
    cbDiaSemana->setObjectName(QStringLiteral("cbDiaSemana"));
    cbDiaSemana->addItems(TAgenda::DiasSemana());
    cbDiaSemana->setMinimumHeight(30);
    edHoraInicio = hora("edHoraInicio", QTime(11, 0));
    edHoraFim = hora("edHoraFim", QTime(23, 0));
    f->addRow(QStringLiteral("Dia da Semana"), cbDiaSemana);
    f->addRow(QStringLiteral("Hora Início"), edHoraInicio);
    f->addRow(QStringLiteral("Hora Fim"), edHoraFim);
    btAdicionar = CriaBotaoExtra("btAdicionar", QStringLiteral("Adicionar"));
    btCancelar = CriaBotaoExtra("btCancelar", QStringLiteral("Cancelar"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btCancelar);
    b->addWidget(btAdicionar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(f);
    raiz->addLayout(b);
    connect(btAdicionar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Adicionar(); }); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 170);
}

// Valida returns a message when the day is refused and nothing when it is accepted. A refusal
// leaves the dialog open with its entries intact, so another day can be picked.
void TfrmPromocaoDiaSemana::Adicionar() {
    const QString dia = cbDiaSemana->currentText();
    if (const auto r = TAgenda::Valida(dia)) {
        TDialog::Warning(QStringLiteral("ALERTA"), *r);
        return;
    }
    try {
        TAgenda::Adiciona(DonoAgenda(fTipoCadastro), DadosSessao().iEmp, fId, dia, edHoraInicio->time(), edHoraFim->time());
    } catch (const EDatabaseError& e) {
        // Nothing was stored: the caller must not take it for a new window.
        TDialog::Warning(QStringLiteral("ERRO"), e.message());
        reject();
        return;
    }
    accept();
}

// Starts with an empty grid, since nothing is loaded here. The host has to set IdDono and then
// call Carrega; until it does, the default id of 0 makes the group behave as if its owner were not
// saved yet.
TGrupoDias::TGrupoDias(const QString& titulo, TDonoAgenda dono, const QString& textoVazio, QWidget* parent)
    : QGroupBox(titulo, parent), m_dono(dono) {
    setObjectName(QStringLiteral("gbDias"));
    btAdicionarDias = CriaBotaoExtra("btAdicionarDias", QStringLiteral("Adicionar Dias"));
    btLimparDias = CriaBotaoExtra("btLimparDias", QStringLiteral("Limpar Dias"));
    grDias = new TGradeSimples("grDias", {QStringLiteral("Dia da Semana"), QStringLiteral("Hora Início"),
                                          QStringLiteral("Hora Fim"), QString()});
    grDias->SetTextoVazio(textoVazio);
    grDias->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* topo = new QHBoxLayout;
    topo->addWidget(btAdicionarDias);
    topo->addStretch();
    topo->addWidget(btLimparDias);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(grDias);
    IdDono = [] { return 0; };
    // AbreDias passes the owner as this text, while listing and deleting use m_dono directly. Both
    // must mean the same owner, otherwise a window would be stored under one owner and looked for
    // under another. A new TDonoAgenda value needs its own case here, because anything but Produto
    // and Cupom becomes PROMOCAO.
    const QString tipo = dono == TDonoAgenda::Produto ? QStringLiteral("PRODUTO")
                         : dono == TDonoAgenda::Cupom ? QStringLiteral("CUPOM")
                                                      : QStringLiteral("PROMOCAO");
    // True means a window was stored. Cancelling, closing or a database error all give false, and
    // the caller then keeps the list it has.
    AbreDias = [this, tipo](int id) {
        TfrmPromocaoDiaSemana d(this, tipo, id);
        return d.exec() == QDialog::Accepted;
    };
    connect(btAdicionarDias, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { AdicionarDias(); }); });
    connect(btLimparDias, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { LimparDias(); }); });
}

// An id of 0 or less gives an empty list without asking TAgenda, which also clears the rows of a
// previously shown owner. Row r always shows m_janelas[r], and ExcluiDia depends on that match.
void TGrupoDias::Carrega() {
    const int id = IdDono();
    m_janelas = id > 0 ? TAgenda::Lista(m_dono, DadosSessao().iEmp, id) : QList<TJanelaAgenda>();
    grDias->Reinicia(m_janelas.size());
    for (int r = 0; r < m_janelas.size(); ++r) {
        const TJanelaAgenda& j = m_janelas[r];
        grDias->Texto(r, 0, j.DiaSemanaExtenso);
        grDias->Texto(r, 1, j.HoraInicio.toString(QStringLiteral("HH:mm")), Qt::AlignCenter);
        grDias->Texto(r, 2, j.HoraFim.toString(QStringLiteral("HH:mm")), Qt::AlignCenter);
        grDias->Botao(r, 3, QStringLiteral("Excluir"), [this](int linha) { ExcluiDia(linha); });
    }
}

// Does nothing until the owner has an id, because a window must be stored against one.
void TGrupoDias::AdicionarDias() {
    const int id = IdDono();
    if (id <= 0) return;
    if (AbreDias(id)) Carrega();
}

// The row is checked against the loaded list: with three windows, rows 0 to 2 pass, while -1 and 3
// are ignored. The deletion uses the window's own Id, not the owner's.
void TGrupoDias::ExcluiDia(int linha) {
    if (linha < 0 || linha >= m_janelas.size()) return;
    if (!ConfirmaExclusao(QStringLiteral("Deseja excluir esse Dia ?"))) return;
    TAgenda::Exclui(m_dono, DadosSessao().iEmp, m_janelas[linha].Id);
    Carrega();
}

// Whether there is anything to clear is judged from the list last loaded, so an empty grid asks no
// question. Limpa then works by owner id and does not go through the listed rows.
void TGrupoDias::LimparDias() {
    const int id = IdDono();
    if (id <= 0 || m_janelas.isEmpty()) return;
    if (!ConfirmaExclusao(QStringLiteral("Deseja excluir todos os Dias ?"))) return;
    TAgenda::Limpa(m_dono, DadosSessao().iEmp, id);
    Carrega();
}

TfrmCadastroTicket::TfrmCadastroTicket(QWidget* parent, int id) : QDialog(parent), fId(id) {
    setObjectName(QStringLiteral("frmCadastroTicket"));
    setWindowTitle(QStringLiteral("Formulário Cadastro de Ticket"));
    edTexto = CriaTexto("edTexto", 100, true);
    edTexto->setMinimumHeight(30);
    cbImpressora = new QComboBox;
    cbImpressora->setObjectName(QStringLiteral("cbImpressora"));
    cbImpressora->setMinimumHeight(30);
    for (const TImpressoraTicket& i : TTicketProduto::ImpressorasEstacao(EstacaoTickets()))
        cbImpressora->addItem(i.Nome, i.Codigo);
    // Qt selects the first item added to an empty combo box, so this must come after the loop. It
    // makes the user choose a printer deliberately instead of saving whichever came first.
    cbImpressora->setCurrentIndex(-1);
    auto* nota = new QLabel(QStringLiteral("* Se o campo estiver vazio, será impresso o nome do Produto principal"));
    nota->setObjectName(QStringLiteral("lbNotaTexto"));
    nota->setStyleSheet(QStringLiteral("color: #c00000;"));
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Texto do Ticket"), edTexto);
    f->addRow(QString(), nota);
    f->addRow(QStringLiteral("Impressora do Ticket"), cbImpressora);
    btGravar = CriaBotaoExtra("btGravar", QStringLiteral("Gravar"));
    btCancelar = CriaBotaoExtra("btCancelar", QStringLiteral("Cancelar"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btCancelar);
    b->addWidget(btGravar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(f);
    raiz->addLayout(b);
    connect(btGravar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Gravar(); }); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 190);
}

void TfrmCadastroTicket::Gravar() {
    // With no selection, currentData() would convert to 0, which could pass for a printer code; -1
    // keeps the two apart. A selected printer whose Codigo is 7 gives 7, whatever its position in
    // the list.
    const int codigo = cbImpressora->currentIndex() < 0 ? -1 : cbImpressora->currentData().toInt();
    if (const auto r = TTicketProduto::Valida(codigo)) {
        TDialog::Danger(QStringLiteral("ERRO"), *r);
        return;
    }
    // The text may be empty, as the note in the dialog tells the user; only the printer code is
    // validated. If Grava throws, accept() is not reached and the dialog stays open with what was
    // typed.
    TTicketProduto::Grava(DadosSessao().iEmp, fId, edTexto->text(), codigo);
    accept();
}

TfrmTickets::TfrmTickets(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTickets"));
    setWindowTitle(QStringLiteral("Tickets Cadastrados"));
    grTickets = new TGradeSimples("grTickets", {QStringLiteral("Código"), QStringLiteral("Produto"),
                                                QStringLiteral("Texto Ticket"), QStringLiteral("Impressora"), QString()});
    grTickets->SetTextoVazio(QStringLiteral("Não existem Tickets Cadastrados"));
    grTickets->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    btSair = CriaBotaoExtra("btSair", QStringLiteral("Sair"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btSair);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(grTickets);
    raiz->addLayout(b);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    resize(800, 500);
    // Must come after the grid is created, since Carrega fills it straight away.
    Carrega();
}

// Lists the tickets of this station and company across products, which is why the product has a
// column of its own. m_tickets is replaced together with the rows, so the index a button passes
// stays valid for Excluir.
void TfrmTickets::Carrega() {
    m_tickets = TTicketProduto::Todos(EstacaoTickets(), DadosSessao().iEmp);
    grTickets->Reinicia(m_tickets.size());
    for (int r = 0; r < m_tickets.size(); ++r) {
        const TTicket& t = m_tickets[r];
        grTickets->Texto(r, 0, QString::number(t.Id), Qt::AlignRight | Qt::AlignVCenter);
        grTickets->Texto(r, 1, t.Produto);
        grTickets->Texto(r, 2, t.Texto);
        grTickets->Texto(r, 3, t.Impressora);
        grTickets->Botao(r, 4, QStringLiteral("Excluir"), [this](int linha) { Excluir(linha); });
    }
}

void TfrmTickets::Excluir(int linha) {
    if (linha < 0 || linha >= m_tickets.size()) return;
    if (!ConfirmaExclusao(QStringLiteral("Deseja excluir esse Ticket ?"))) return;
    // The Id is read from m_tickets before Carrega replaces that list.
    TTicketProduto::Exclui(DadosSessao().iEmp, m_tickets[linha].Id);
    Carrega();
}

}  // namespace zunfo::registry

/*
 * Makes the table and tab screens reachable from the rest of the program. RegistraTelasMesas only
 * stores factories and lambdas; screens are built later, when a command or another screen asks for
 * one by name or calls a hook. The board's hooks run a sale dialog modally and hand back its
 * answer as a value, with nullopt when the user did not confirm. Menu screens go through registra,
 * which wraps each form so that it is owned, shown and freed by one object.
 */
#include "app/uTelasMesas.h"

#include "app/uComandosMenu.h"
#include "tables/forms/Venda.ProdutoTouch.h"
#include "tables/forms/uAcessoComandaMobileForm.h"
#include "tables/forms/uCadastroMesasForms.h"
#include "tables/forms/uComandaForms.h"
#include "tables/forms/uControleMesa.h"
#include "tables/forms/uTelasControleMesa.h"
#include "tables/forms/uVendaTouch.h"
#include "sales/forms/Pedido.Etapas.h"
#include "sales/forms/Venda.ConsultaProduto.h"
#include "sales/forms/uVendaItemFracionado.h"
#include "sales/forms/uVendaSelecaoTamanho.h"
#include "sales/uTelasVenda.h"
#include "printing/uImpressaoCozinhaGrafica.h"
#include "printing/uImpressaoMobileGrafica.h"
#include "registry/forms/uAbasLateraisProduto.h"
#include "tables/uContaMesa.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QDialog>
#include <QWidget>
#include <memory>

namespace zunfo::app {

namespace {

// A modal screen made by the factory when the command runs, shown and freed.
template <class F>
class TTelaMesa : public ITelaMenu {
public:
    // Takes over the form, which must not be null because ShowModal uses it unchecked. The form
    // lives as long as this wrapper, so its fields can still be read after exec returns.
    explicit TTelaMesa(std::unique_ptr<F> form) : m_form(std::move(form)) {}
    int ShowModal() override { return m_form->exec(); }

private:
    std::unique_ptr<F> m_form;
};

// F is named by the caller and Fabrica is deduced from the lambda. The factory is copied into the
// stored lambda, so it outlives this call. An owner that is null or not a widget becomes a null
// parent, and the form then opens as a window of its own.
template <class F, class Fabrica>
void registra(const char* classe, Fabrica fabrica) {
    TTelasMenu::Registra(QString::fromLatin1(classe), [fabrica](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaMesa<F>>(fabrica(qobject_cast<QWidget*>(c.dono), c.argumentos));
    });
}

// What the fraction builder asks of the board.
class TFracionadoMesa : public vendas::IControleMesaFracionado {
public:
    // Borrows the board, which has to outlive this object. The waiter and the password flag are
    // read from the board at each call, so a waiter identified while the dialog is open is seen at
    // once.
    explicit TFracionadoMesa(mesas::TfrmControleMesa* board) : m_board(board) {}
    void CarregaGarcon(QComboBox* cmb, int id_garcom) override { m_board->CarregaGarcon(cmb, id_garcom); }
    int id_garcom_selecionado() const override { return m_board->id_garcom_selecionado; }
    bool FExigeSenhaGarcom() const override { return m_board->FExigeSenhaGarcom; }

private:
    mesas::TfrmControleMesa* m_board;
};

// The first argument is the board's type and "M" stands in only when the list is empty; an empty
// text passed on purpose is kept. The kitchen print is attached here so that the menu's board and
// the launcher's embedded one both have it.
std::unique_ptr<mesas::TfrmControleMesa> criaControleMesa(QWidget* dono, const QVariantList& v) {
    auto f = std::make_unique<mesas::TfrmControleMesa>(dono, v.isEmpty() ? QStringLiteral("M") : v.first().toString());
    f->ImprimePedidoGrafico = [](int venda) { TImpressaoCozinhaGrafica::ImprimePedido(false, venda); };
    return f;
}

// Answers 0 both for an empty list and for a first value that does not convert to a number, so
// callers cannot tell the two apart.
int primeiroInteiro(const TArgumentosTela& a) { return a.valores.isEmpty() ? 0 : a.valores.first().toInt(); }

}  // namespace

void RegistraTelasMesas() {
    // The sale-entry screens the board opens.
    mesas::TTelasControleMesa::EscolheTamanho() = [](QWidget* dono, int id_material) -> std::optional<QString> {
        // The form's Tag, not the result of exec, says whether a size was chosen: anything but 1
        // counts as giving up.
        vendas::TfrmVendaSelecaoTamanho f(dono, id_material, false);
        f.exec();
        if (f.Tag != 1) return std::nullopt;
        return f.tamanho;
    };
    mesas::TTelasControleMesa::PesquisaProduto() = [](QWidget* dono, const QString& texto) -> std::optional<QString> {
        vendas::TfrmPesquisaProduto f(dono);
        // Set before exec, which blocks until the search is closed.
        f.fTextoDigitado = texto;
        if (f.exec() != QDialog::Accepted) return std::nullopt;
        return f.Campo(QStringLiteral("mat_004")).toString();
    };
    mesas::TTelasControleMesa::EtapasPedido() = [](QWidget* dono, const QString& codigo, const QString& descricao,
                                                   int quantidade,
                                                   const QString& observacao) -> std::optional<mesas::TEtapasEscolhidas> {
        vendas::TfrmEtapasPedido f(dono);
        // The wizard is filled by hand before it is shown: product code, "M" as the order's
        // origin, then the description, quantity and note the board already has.
        f.fCodigoProduto = codigo;
        f.fOrigemPedido = QStringLiteral("M");
        f.lblProdutoRevisao->setText(descricao);
        f.edtQtdeRevisao->setText(QString::number(quantidade));
        f.mmoObservacao->setPlainText(observacao);
        if (f.exec() != QDialog::Accepted) return std::nullopt;
        mesas::TEtapasEscolhidas r;
        // The answers are copied into r while the wizard still exists, since f is destroyed on
        // return. The quantity is read back from the wizard's steps instead of reusing the
        // parameter, and the note is stored in upper case.
        auto cds = f.cdsOpcoes();
        r.Escolhas = TLancamentoVenda::EscolhasDoDataSet(*cds);
        r.Observacao = f.mmoObservacao->toPlainText().toUpper();
        r.Quantidade = f.Etapas().Quantidade();
        return r;
    };
    // The product editor's order simulation: the wizard's answers are not kept.
    registry::TAbasLateraisProduto::SimulaPedido() = [](QWidget* dono, const QString& codigo, const QString& descricao) {
        vendas::TfrmEtapasPedido f(dono);
        f.fCodigoProduto = codigo;
        f.fOrigemPedido = QStringLiteral("M");
        f.lblProdutoRevisao->setText(descricao);
        f.edtQtdeRevisao->setText(QStringLiteral("1"));
        f.exec();
    };
    mesas::TTelasControleMesa::ItemFracionado() = [](mesas::TfrmControleMesa* board, const QString& canal, bool maior,
                                                     bool edita) -> std::optional<std::vector<TNovoItemVenda>> {
        vendas::TfrmVendaItemFracionado f(board, canal, edita, maior);
        // The bridge has to be attached before exec, because the dialog asks it for the waiters
        // and the password rule. Both are locals of this call, so the dialog must not be kept
        // after it.
        TFracionadoMesa ponte(board);
        f.SetFormControleMesa(&ponte);
        f.exec();
        if (f.Tag != 1) return std::nullopt;
        std::vector<TNovoItemVenda> linhas = f.Fracoes().LinhasVenda();
        // With the password rule on, the waiter already identified on the board is used; otherwise
        // the name picked in the dialog is looked up to get the id. Every fraction gets that same
        // id: two halves sold by waiter 7 become two lines, both with 7.
        const int garcom = board->FExigeSenhaGarcom ? board->id_garcom_selecionado
                                                    : board->PegaIdGarcon(f.cmbGarcon->currentText());
        for (TNovoItemVenda& l : linhas) l.IdGarcom = garcom;
        return linhas;
    };
    // The waiters' app pre-bills print the tables' bill.
    TImpressaoMobileGrafica::ImprimeVendaMesa = [](int venda, const QString& impressora) {
        return mesas::TfrmControleMesaRelatorios::ImprimeVenda(venda, impressora);
    };
    registra<mesas::TfrmControleMesa>("TfrmControleMesa", [](QWidget* dono, const TArgumentosTela& a) {
        return criaControleMesa(dono, a.valores);
    });
    // The all-channel launcher embeds the board.
    vendas::TTelasVenda::DefineTelaEmbutida(QStringLiteral("TfrmControleMesa"), [](QWidget* dono, const QVariantList& v) {
        // release gives up ownership, so the board belongs to its Qt parent or, without one, to
        // whoever asked for it.
        return static_cast<QDialog*>(criaControleMesa(dono, v).release());
    });
    // The touch picker by itself (table or tab number, channel), as the board opens it.
    registra<mesas::TfrmProdutoTouch>("TfrmProdutoTouch", [](QWidget* dono, const TArgumentosTela& a) {
        auto f = std::make_unique<mesas::TfrmProdutoTouch>(dono);
        // Arguments (12, "X") give number 12 and channel "X"; (12) alone gives channel "M"; no
        // arguments give number 0 and "M".
        f->fMesaComanda = primeiroInteiro(a);
        f->fTipoVenda = a.valores.size() > 1 ? a.valores[1].toString() : QStringLiteral("M");
        return f;
    });
    registra<mesas::TfrmConsMesa>("TfrmConsMesa", [](QWidget* dono, const TArgumentosTela& a) {
        // A command that brings no list opens the query on an empty one.
        return std::make_unique<mesas::TfrmConsMesa>(dono, a.lista ? *a.lista : mesas::TfrmConsMesa::Lista());
    });
    registra<mesas::TfrmDetalheMesa>("TfrmDetalheMesa", [](QWidget* dono, const TArgumentosTela& a) {
        return std::make_unique<mesas::TfrmDetalheMesa>(dono, primeiroInteiro(a));
    });
    registra<mesas::TfrmOrganizarPracaMesa>("TfrmOrganizarPracaMesa", [](QWidget* dono, const TArgumentosTela&) {
        return std::make_unique<mesas::TfrmOrganizarPracaMesa>(dono);
    });
    registra<mesas::TfrmConsultaComanda>("TfrmConsultaComanda", [](QWidget*, const TArgumentosTela&) {
        return std::make_unique<mesas::TfrmConsultaComanda>(nullptr);  // created without owner
    });
    registra<mesas::TfrmVendaTouch>("TfrmVendaTouch", [](QWidget* dono, const TArgumentosTela&) {
        auto f = std::make_unique<mesas::TfrmVendaTouch>(dono);
        // The state is set before the form is shown, so it opens maximised at once.
        f->setWindowState(Qt::WindowMaximized);
        return f;
    });
    registra<mesas::TfrmAcessoComandaMobile>("TfrmAcessoComandaMobile", [](QWidget* dono, const TArgumentosTela&) {
        return std::make_unique<mesas::TfrmAcessoComandaMobile>(dono);
    });
    registra<mesas::TfrmCadastroComanda>("TfrmCadastroComanda", [](QWidget*, const TArgumentosTela& a) {
        auto f = std::make_unique<mesas::TfrmCadastroComanda>(nullptr);
        // Without an argument the id is 0. The form is made with no parent, so the wrapper alone
        // frees it.
        f->fId = primeiroInteiro(a);
        return f;
    });
}

}  // namespace zunfo::app

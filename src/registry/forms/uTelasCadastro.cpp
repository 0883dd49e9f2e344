/*
 * Registers an opener for each registration screen under its class name. The caller supplies
 * registra, which receives the name and a function that builds the dialog on the stack, runs it
 * modally and returns its result. Screens built on a configurable list take the caller's arguments
 * or, on null, defaults made here or by the screen's class; the others ignore the arguments. The
 * simple lists share one dialog class and are registered in a loop over their descriptions.
 */
#include "registry/forms/uTelasCadastro.h"

#include "core/uSessao.h"
#include "registry/forms/uAgendaForms.h"
#include "registry/forms/uBairro.h"
#include "registry/forms/uCupomForms.h"
#include "registry/forms/uPromocaoForms.h"
#include "registry/forms/uConsCliente.h"
#include "registry/forms/uConsFormaPgto.h"
#include "registry/forms/uConsumoClienteForms.h"
#include "registry/forms/uCorrigeDuplicacao.h"
#include "registry/forms/uConsUsuarios.h"
#include "registry/forms/uFornecedor.h"
#include "registry/forms/uListasSimplesForms.h"
#include "registry/forms/uObservacoes.h"
#include "registry/forms/uTipoDescontoCancelamento.h"
#include "registry/uListasSimples.h"

#include <QPushButton>

namespace zunfo::registry {

namespace {
// A list the caller may open without its arguments: the main window's are the default.
template <class T>
int abreLista(QWidget* dono, const ui::TConsultaTabelaUnica* a, const ui::TConsultaTabelaUnica& padrao) {
    // The caller's arguments replace the default as a whole; the two are not merged. The dialog
    // lives until exec returns, so nothing of it outlasts the call but the result code.
    T f(dono, a ? *a : padrao);
    return f.exec();
}

// Fills the arguments of a list. The column numbers count from 0 in the order of the SELECT, and
// the captions follow that same order, so a change to the SELECT has to be carried into all three
// lists.
ui::TConsultaTabelaUnica lista(const QString& sql, const QList<int>& visiveis, const QList<int>& filtro,
                               const QStringList& captions, const QString& where) {
    ui::TConsultaTabelaUnica a;
    a.sql_consulta = sql;
    a.campos_visiveis_grid = visiveis;
    a.campos_filtro = filtro;
    a.descricao_campos = captions;
    // Three filter columns give 1, while a single one or none gives 0, so the index does not run
    // past a one-entry list.
    a.indice_padrao_filtro = filtro.size() > 1 ? 1 : 0;
    a.filtro_where = where;
    return a;
}
}  // namespace

// Nothing is opened here. Each function handed over runs later, when its screen is asked for, so
// what it reads from the session is read at that time.
void RegistraTelasCadastro(const std::function<void(const QString&,
                                                    std::function<int(QWidget*, const ui::TConsultaTabelaUnica*)>)>& registra) {
    registra(QStringLiteral("TfrmConsUsuarios"), [](QWidget* dono, const ui::TConsultaTabelaUnica*) {
        TfrmConsUsuarios f(dono);
        return f.exec();
    });
    // Without arguments this list gets a default-constructed set, with no SQL from here.
    registra(QStringLiteral("TfrmConsFormaPgto"), [](QWidget* dono, const ui::TConsultaTabelaUnica* a) {
        return abreLista<TfrmConsFormaPgto>(dono, a, ui::TConsultaTabelaUnica());
    });
    registra(QStringLiteral("TfrmConsObservacoes"), [](QWidget* dono, const ui::TConsultaTabelaUnica* a) {
        // The default is built on each opening, even when the caller's arguments win. Reading iEmp
        // inside the function ties the filter to the company of the session at that moment, not at
        // registration.
        return abreLista<TfrmConsObservacoes>(
            dono, a,
            lista(QStringLiteral("SELECT id, cat_002, observacao FROM observacoes o INNER JOIN categoria c ON "
                                 "o.id_categoria = c.cat_001 AND c.emp_001 = o.id_empresa "),
                  {0, 1, 2}, {0, 1, 2}, {QStringLiteral("Código"), QStringLiteral("Categoria"), QStringLiteral("Observação")},
                  QStringLiteral(" c.emp_001=") + QString::number(DadosSessao().iEmp)));
    });
    registra(QStringLiteral("TfrmConsFornecedor"), [](QWidget* dono, const ui::TConsultaTabelaUnica* a) {
        // Eleven columns are selected, shown and captioned. The filter list leaves out 3, 8, 9 and
        // 10: the person type, second phone, mobile and status. In the type column 'J' reads
        // "Jurídica" and all else, null included, reads "Física".
        return abreLista<TfrmConsFornecedor>(
            dono, a,
            lista(QStringLiteral("select id_fornecedor, nome_fantasia, razao_social, cast(case when tipo_pessoa='J' then "
                                 "'Jurídica' else 'Física' end as varchar(10)) as tipo_p, cnpj, cpf, nome_contato1, "
                                 "telefone1, telefone2, celular1, cast(fn_situacoes(id_situacao) as varchar(100)) as "
                                 "situacao from fornecedor "),
                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 2, 4, 5, 6, 7},
                  {QStringLiteral("Código"), QStringLiteral("Fornecedor"), QStringLiteral("Razão Social"),
                   QStringLiteral("Tipo"), QStringLiteral("CNPJ"), QStringLiteral("CPF"), QStringLiteral("Contato"),
                   QStringLiteral("Telefone 1"), QStringLiteral("Telefone 2"), QStringLiteral("Celular"),
                   QStringLiteral("Status")},
                  QStringLiteral(" id_empresa=") + QString::number(DadosSessao().iEmp)));
    });
    registra(QStringLiteral("TfrmConsBairro"), [](QWidget* dono, const ui::TConsultaTabelaUnica* a) {
        return abreLista<TfrmConsBairro>(dono, a, TfrmConsBairro::Argumentos());
    });
    registra(QStringLiteral("TfrmConsCliente"), [](QWidget* dono, const ui::TConsultaTabelaUnica* a) {
        return abreLista<TfrmConsCliente>(dono, a, TfrmConsCliente::Argumentos());
    });
    registra(QStringLiteral("TfrmCorrigeDuplicacao"), [](QWidget* dono, const ui::TConsultaTabelaUnica*) {
        TfrmCorrigeDuplicacao f(dono);
        return f.exec();
    });
    // Opened from here as the history only; the checkouts create it themselves to read the discount.
    registra(QStringLiteral("TfrmConsultaConsumoCliente"), [](QWidget* dono, const ui::TConsultaTabelaUnica*) {
        TfrmConsultaConsumoCliente f(dono);
        // Hidden before exec, so the button does not appear even briefly.
        f.btConfirma->hide();
        return f.exec();
    });
    registra(QStringLiteral("TfrmEmailCliente"), [](QWidget* dono, const ui::TConsultaTabelaUnica*) {
        TfrmEmailCliente f(dono);
        return f.exec();
    });
    registra(QStringLiteral("TfrmTipoDescontoCancelamento"), [](QWidget* dono, const ui::TConsultaTabelaUnica*) {
        TfrmTipoDescontoCancelamento f(dono);
        return f.exec();
    });
    registra(QStringLiteral("TfrmPromocao"), [](QWidget* dono, const ui::TConsultaTabelaUnica*) {
        TfrmPromocao f(dono);
        return f.exec();
    });
    registra(QStringLiteral("TfrmConsultaCupom"), [](QWidget* dono, const ui::TConsultaTabelaUnica*) {
        TfrmConsultaCupom f(dono);
        return f.exec();
    });
    registra(QStringLiteral("TfrmTickets"), [](QWidget* dono, const ui::TConsultaTabelaUnica*) {
        TfrmTickets f(dono);
        return f.exec();
    });
    for (const TListaSimples* l : ListasSimples()) {
        // The lambda copies the pointer l, not the description, and dereferences it when the
        // screen opens. The entries of ListasSimples() must therefore live as long as the
        // registered functions. Capturing l by reference would leave it dangling after the loop.
        registra(QString::fromLatin1(l->ClasseLista), [l](QWidget* dono, const ui::TConsultaTabelaUnica*) {
            TfrmConsListaSimples f(dono, *l);
            return f.exec();
        });
    }
}

}  // namespace zunfo::registry

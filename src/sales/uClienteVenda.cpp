/*
 * Holds the logic behind two sale screens: choosing the customer of a sale, and listing or
 * cancelling paused sales. For the customer, SaiCodigo loads a record through AbreCliente into
 * m_cliente, and Confirma copies the choice into the result fields and sets Tag; CadastroRapido
 * fills those results directly instead. For paused sales, the list is limited to the logged
 * company, channel and computer, and Cancela changes a sale only while it still has the paused
 * status. Queries are bound to the logged company because ids alone do not identify a row.
 */
#include "sales/uClienteVenda.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/uDataSet.h"
#include "core/uFuncoes.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "sales/uTelasVenda.h"

namespace zunfo::vendas {

using Classe::Dialog::Message::TDialogMessage;
using Classe::Dialog::Message::TMsgDlgType;
using Dialog::Sistema::TDialog;

namespace {

// Loads one customer with two derived values. nro_vendas is the number of sales with status 1 plus
// one, so four such sales give 5 and none gives 1, counting the sale being made. The fee is the
// neighbourhood's, else the company's default, else 0. The left joins keep customers without a
// neighbourhood or sales, and the count is grouped in a subquery so it cannot multiply the row.
const QString kSqlCliente = QStringLiteral(
    "SELECT c.cli_001 AS id_cliente, c.emp_001 AS id_empresa, c.cli_002 AS nome, c.cli_012 AS telefone1, "
    "c.cli_013 AS telefone2, c.cli_004 AS cpf, c.celular1, c.celular2, c.cli_014 AS celular3, c.cep_004 AS endereco, "
    "c.cli_008 AS endereco_numero, c.cli_009 AS endereco_complemento, c.cep_003 AS bairro, c.cidade_desc AS cidade, "
    "c.cep_002 AS cep, c.cli_007 AS endereco_referencia, c.pontos_atuais, COALESCE(vf.qtde, 0) + 1 AS nro_vendas, "
    "COALESCE(b.bai_003, e.taxadeliverypadrao, 0.00) AS taxa_delivery, c.cli_004 "
    "FROM clientes c JOIN empresas e ON e.emp_001 = c.emp_001 "
    "LEFT JOIN bairro b ON b.bai_001 = c.bai_001 AND b.emp_001 = c.emp_001 "
    "LEFT JOIN (SELECT cli_001, emp_001, COUNT(*) AS qtde FROM venda WHERE sit_001 = 1 GROUP BY cli_001, emp_001) vf "
    "ON vf.cli_001 = c.cli_001 AND vf.emp_001 = c.emp_001 "
    "WHERE c.cli_001 = :id_cliente AND c.emp_001 = :id_empresa");

void atencao(const QString& texto, TMsgDlgType tipo) {
    TDialogMessage::ShowMessageDialog(texto, QStringLiteral("Atenção"), tipo, {QStringLiteral("OK")});
}

}  // namespace

// edCPF is set before the lookup, so a document passed in wins over the one on the customer's
// record. An id of 0 or less skips the lookup and keeps the values given.
TPDVCliente::TPDVCliente(int idcliente, const QString& cpfcliente) : id_cliente(idcliente), cpf(cpfcliente) {
    edCPF = cpfcliente;
    if (idcliente > 0) {
        edIDCliente = QString::number(idcliente);
        SaiCodigo(edIDCliente);
    }
}

// Drops the previous customer before querying, so a failed lookup cannot leave the old one to be
// confirmed. On success m_cliente and id_cliente change together; when nothing is found both are
// cleared and the caller decides whether to show a message.
bool TPDVCliente::AbreCliente(int id) {
    m_cliente.reset();
    TQuery q;
    // Values are bound by position: the customer id first, then the company, as in the WHERE
    // clause.
    Postagem::Abre(q, kSqlCliente, {id, EmpresaLogada()});
    if (q.IsEmpty()) {
        id_cliente = 0;
        return false;
    }
    auto c = [&](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsString(); };
    TClienteVenda k;
    k.id_cliente = q.FieldByName(QStringLiteral("id_cliente")).AsInteger();
    k.id_empresa = q.FieldByName(QStringLiteral("id_empresa")).AsInteger();
    k.nome = c("nome");
    k.telefone1 = c("telefone1");
    k.telefone2 = c("telefone2");
    k.cpf = c("cpf");
    k.celular1 = c("celular1");
    k.celular2 = c("celular2");
    k.celular3 = c("celular3");
    k.endereco = c("endereco");
    k.endereco_numero = c("endereco_numero");
    k.endereco_complemento = c("endereco_complemento");
    k.bairro = c("bairro");
    k.cidade = c("cidade");
    k.cep = c("cep");
    k.endereco_referencia = c("endereco_referencia");
    k.pontos_atuais = q.FieldByName(QStringLiteral("pontos_atuais")).AsInteger();
    k.nro_vendas = q.FieldByName(QStringLiteral("nro_vendas")).AsInteger();
    k.taxa_delivery = q.FieldByName(QStringLiteral("taxa_delivery")).AsFloat();
    m_cliente = k;
    // Only a blank field takes the stored document; one already typed is kept.
    if (edCPF.trimmed().isEmpty()) edCPF = k.cpf;
    id_cliente = k.id_cliente;
    return true;
}

bool TPDVCliente::SaiCodigo(const QString& texto) {
    edIDCliente = texto;
    // Clearing the code is a valid way to deselect: no message, and Confirma will answer id 0
    // because it reads m_cliente.
    if (texto.trimmed().isEmpty()) {
        m_cliente.reset();
        return true;
    }
    bool ok = false;
    const int id = texto.trimmed().toInt(&ok);
    // Text that is not a number is looked up as id 0, so it takes the same not-found path when no
    // customer has that id.
    if (AbreCliente(ok ? id : 0)) return true;
    id_cliente = 0;
    cpf.clear();
    // texto may be a reference to edIDCliente itself, as in the constructor's call, so it must not
    // be read after this clear.
    edIDCliente.clear();
    atencao(QStringLiteral("Cliente não encontrado!"), TMsgDlgType::mtWarning);
    return false;
}

bool TPDVCliente::IsDocumentoValido(const QString& texto) { return ValidaCPF(texto) || ValidaCNPJ(texto); }

// Only warns: the typed text stays in edCPF and the caller gets no result to act on.
void TPDVCliente::SaiCPF(const QString& texto) {
    edCPF = texto;
    if (!texto.trimmed().isEmpty() && !IsDocumentoValido(texto))
        atencao(QStringLiteral("CPF/CNPJ inválido"), TMsgDlgType::mtWarning);
}

bool TPDVCliente::Confirma(bool paginaPesquisaAtiva, const QString& cpfRapido, const QString& nomeRapido) {
    // Checked before any result field is set, so a refusal leaves id, document, name and Tag as
    // they were. A blank document is accepted.
    if (!cpfRapido.trimmed().isEmpty() && !IsDocumentoValido(cpfRapido)) {
        atencao(QStringLiteral("CPF/CNPJ Inválido"), TMsgDlgType::mtWarning);
        return false;
    }
    // The id comes from the loaded record, not from the typed code; without one it is 0, and the
    // sale can still carry a document and a name.
    id_cliente = m_cliente ? m_cliente->id_cliente : 0;
    // The active page decides the source: the search page gives edCPF, otherwise the quick-entry
    // text is used.
    cpf = paginaPesquisaAtiva ? edCPF : cpfRapido;
    nome_cliente = nomeRapido;
    Tag = 1;
    return true;
}

bool TPDVCliente::CadastroRapido() {
    const auto r = TTelasVenda::CadastroRapido();
    // Leaving the registration without a result changes nothing, Tag included.
    if (!r) return false;
    nome_cliente = r->nome;
    // The id the registration stored or found itself, never the table's highest.
    id_cliente = r->id_cliente;
    Tag = 1;
    return true;
}

// The city text on the customer's own row comes first, and the cidades table fills in only when it
// is null; the left join keeps customers with no city.
QString TPDVCliente::SqlBusca() {
    return QStringLiteral(" select c.cli_001, c.emp_001, c.cli_002,  c.cli_012,  coalesce(c.cidade_desc, d.cid_002) as cidade "
                          " from clientes c  left join cidades d on c.cid_001=d.cid_001 ");
}

// A bare condition with no WHERE of its own, to be combined with the SqlBusca text. The c alias
// must match that query.
QString TPDVCliente::FiltroBusca() { return QStringLiteral(" c.sit_001=4 and c.emp_001=") + QString::number(EmpresaLogada()); }

QString TVendasPausadas::SufixoCaption() const {
    return fCanalVenda == u"P" ? QStringLiteral(" - PDV") : QStringLiteral(" - BALCÃO");
}

// Returns at most the ten lowest-numbered paused sales opened on this computer, so an eleventh
// appears only after one of them leaves the paused status.
std::vector<TVendaPausada> TVendasPausadas::doLoadVendas() const {
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT ven_001, ven_004, ven_009, ven_027 FROM venda WHERE emp_001 = :emp AND sit_001 = 13 "
                                  "AND ven_024 = :canal AND terminal_abertura = :terminal ORDER BY ven_001 LIMIT 10"),
                   {EmpresaLogada(), fCanalVenda, NomeComputador()});
    std::vector<TVendaPausada> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName(QStringLiteral("ven_001")).AsInteger(), q.FieldByName(QStringLiteral("ven_004")).AsDateTime(),
                     q.FieldByName(QStringLiteral("ven_009")).AsFloat(), q.FieldByName(QStringLiteral("ven_027")).AsString()});
    return r;
}

// Lists only items with status 4, in item order; the product join also matches the company, so an
// equal product id elsewhere cannot add a row.
std::vector<TItemPausado> TVendasPausadas::Itens(int venda) {
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT ite_001, m.mat_003, ite_002, ite_003, ite_005 FROM vendaitem i "
                                  "JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                                  "WHERE i.sit_001 = 4 AND i.ven_001 = :venda AND i.emp_001 = :emp ORDER BY ite_001"),
                   {venda, EmpresaLogada()});
    std::vector<TItemPausado> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName(QStringLiteral("ite_001")).AsInteger(), q.FieldByName(QStringLiteral("mat_003")).AsString(),
                     q.FieldByName(QStringLiteral("ite_002")).AsFloat(), q.FieldByName(QStringLiteral("ite_003")).AsFloat(),
                     q.FieldByName(QStringLiteral("ite_005")).AsFloat()});
    return r;
}

// Answers true only when this call cancelled the sale; a declined question and a sale no longer
// paused both give false.
bool TVendasPausadas::Cancela(int venda) const {
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja cancelar essa venda ?")) !=
        Dialog::Sistema::mrYes)
        return false;
    // Only while it is still paused: another station may have taken it up meanwhile.
    const int n = Postagem::Executa(QStringLiteral("UPDATE venda SET sit_001 = 2, ven_027 = 'VENDA PAUSADA CANCELADA' "
                                                   "WHERE ven_001 = :venda AND emp_001 = :emp AND sit_001 = 13"),
                                    {venda, EmpresaLogada()});
    // The update count settles the race: if another station resumed the sale while the question
    // was open, its status is no longer 13, no row matches and that sale stays as it is.
    if (n == 0) {
        TDialog::Warning(QStringLiteral("AVISO"), QStringLiteral("Essa venda não está mais pausada."));
        return false;
    }
    return true;
}

}  // namespace zunfo::vendas

/*
 * Writes everything recorded about one sale as lines of text spread over a set of panes, and lists
 * the sales of a period to choose from. MontarLog empties the panes and hands them to a TMontagem,
 * which loads the sale and its related rows and then lets one method per section append its lines.
 * Values reach the text through campo() and the formatting helpers, so a missing column raises
 * while a missing row prints as blanks or zeros. The sale row has to be loaded first, because the
 * client and the register are looked up by ids taken from it. Sections that share a pane appear in
 * the order they are called.
 */
#include "reports/uRastreioVendas.h"

#include "core/Exceptions.h"
#include "core/uMainDatabase.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <initializer_list>
#include <utility>

namespace zunfo::reports {

namespace {

// The two constants below are built from this one. Objects of namespace scope in one source file
// are initialised in order of declaration, so kLinha has to stay first.
const QString kLinha = QString(41, QLatin1Char('-'));
const QString kFecha = QStringLiteral("  ") + kLinha;
const QString kSubLinha = QStringLiteral("    ") + kLinha;

// The function-local static is built once, on first use. All amounts and quantities go through it,
// so the panes look the same whatever the system's locale: a comma for decimals and a point for
// thousands.
const QLocale& brasil() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// The channel label of the list, also written in the sale's section.
const char* kTipoVenda =
    "cast(case v.ven_024 when 'M' then 'MESA ' || coalesce(v.ven_025::text, '') "
    "when 'B' then 'BALCÃO ' || coalesce(v.ven_029::text, '') "
    "when 'C' then 'COMANDA ' || coalesce(v.ven_026::text, '') "
    "when 'D' then 'DELIVERY ' || coalesce(v.ven_029::text, '') "
    "when 'P' then 'PDV' else 'Outro' end as varchar(20)) as tipo_venda";

// The rows of a finished query, copied out so that they outlive it. `vazia` lets a section be
// written even when nothing was found, with no test around every field.
struct TLinhas {
    QList<QSqlRecord> linhas;
    QSqlRecord vazia;  // the columns with null values: the row that does not exist
    bool existe() const { return !linhas.isEmpty(); }
    // Returns a reference into this object, valid only while the object lives and its list is
    // unchanged. A caller working on a temporary must copy the record, as usuario() and
    // formaPagamento() do by returning by value.
    const QSqlRecord& primeira() const { return linhas.isEmpty() ? vazia : linhas.first(); }
};

using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

// Runs one statement and returns all its rows. The tag names the query in the error text, as it is
// put before the driver's message when either preparing or executing fails.
TLinhas consulta(const QString& tag, const QString& sql, Parametros parametros) {
    QSqlQuery q(MainDatabase());
    // The rows are read once from first to last and copied, so the driver need not keep a
    // scrollable result. The setting has to come before the statement is executed.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw EDatabaseError(tag + q.lastError().text());
    for (const auto& [nome, valor] : parametros) q.bindValue(QString::fromLatin1(nome), valor);
    if (!q.exec()) throw EDatabaseError(tag + q.lastError().text());
    TLinhas r;
    // The column layout is taken before the first next(), so it exists even for an empty result.
    // Each value is then set to null, which makes campo() find the column and the formatters treat
    // it as empty.
    r.vazia = q.record();
    for (int i = 0; i < r.vazia.count(); ++i) r.vazia.setValue(i, QVariant());
    while (q.next()) r.linhas << q.record();
    return r;
}

// A column the section reads; one the row lacks ends the build like a failed query.
QVariant campo(const QSqlRecord& r, const char* nome) {
    // The index is checked because QSqlRecord would answer an unknown name with an invalid value,
    // and a mistyped column would then look like an empty field.
    const int i = r.indexOf(QString::fromLatin1(nome));
    if (i < 0) throw Exception(QStringLiteral("Campo \"%1\" não encontrado.").arg(QString::fromLatin1(nome)));
    return r.value(i);
}

// Turns a database value into pane text. Null is tested first, so a null date comes out empty
// here, whereas DataHora() called directly gives 30/12/1899. Bytes are read as UTF-8 and booleans
// become the words True and False.
QString texto(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    if (v.typeId() == QMetaType::QDateTime) return TRastreioVendas::DataHora(v);
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

QString txt(const QSqlRecord& r, const char* nome) { return texto(campo(r, nome)); }
// Unlike txt(), val() and dh() do not leave a null blank: they print "0,00" and "30/12/1899
// 00:00:00". Where that would mislead, the sections test nulo() first.
QString val(const QSqlRecord& r, const char* nome) { return TRastreioVendas::Valor(campo(r, nome)); }
QString dh(const QSqlRecord& r, const char* nome) { return TRastreioVendas::DataHora(campo(r, nome)); }
// A null reads as 0, the same as a stored zero. Code that must tell them apart also asks nulo(),
// as logVenda does for the sale's status.
int inteiro(const QSqlRecord& r, const char* nome) { return campo(r, nome).toInt(); }
bool nulo(const QSqlRecord& r, const char* nome) { return campo(r, nome).isNull(); }

QString data(const QSqlRecord& r, const char* nome) {
    const QVariant v = campo(r, nome);
    const QDate d = v.isNull() ? QDate(1899, 12, 30) : v.toDateTime().date();
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Starts a section with the names of the tables it draws on, closed by a blank line. The names are
// for the reader only; no query is built from them.
void tabelas(QStringList& p, std::initializer_list<const char*> nomes) {
    p << QStringLiteral("TABELAS ENVOLVIDAS") << kLinha;
    for (const char* n : nomes) p << QStringLiteral("  -> ") + QString::fromUtf8(n);
    p << QString();
}

void titulo(QStringList& p, const char* t) { p << QString::fromUtf8(t) << kLinha; }

// A value line: its fixed prefix, then the value.
void linha(QStringList& p, const char* prefixo, const QString& valor) {
    p << QString::fromUtf8(prefixo) + valor;
}

// A value that holds several lines spreads over the pane after its prefix.
void linhas(QStringList& p, const char* prefixo, const QString& valor) {
    // Splitting an empty text still yields one empty part, so first() is valid and the prefix is
    // written even without a value. With "a\r\nb" the pane gets the prefix followed by "a", then
    // "b" on a line of its own without prefix or indent. The trailing "\r" is cut so that Windows
    // line ends leave no stray character.
    const QStringList partes = valor.split(QLatin1Char('\n'));
    QString primeira = partes.first();
    if (primeira.endsWith(QLatin1Char('\r'))) primeira.chop(1);
    p << QString::fromUtf8(prefixo) + primeira;
    for (int i = 1; i < partes.size(); ++i) {
        QString l = partes[i];
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        p << l;
    }
}

// The same splitting without a prefix, for text that stands under its own heading, such as the
// XML. An empty value adds one empty line.
void bloco(QStringList& p, const QString& valor) {
    QStringList partes = valor.split(QLatin1Char('\n'));
    for (QString& l : partes)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    p << partes;
}

// Builds the log of a single sale. It holds the caller's panes by reference and only appends to
// them, so the panes must outlive it and be empty at the start; running executa() twice would
// write every section twice.
class TMontagem {
public:
    TMontagem(std::array<QStringList, TRastreioVendas::QtdePaineis>& paineis, int empresa, int venda)
        : m_p(paineis), m_empresa(empresa), m_venda(venda) {}

    // Loads the sale and its directly related rows first and writes afterwards, so an error in
    // these queries raises before any pane has text. Some sections run further queries of their
    // own while writing (users, payment methods, items, delivery payments); an error there leaves
    // the lines written up to that point.
    void executa() {
        m_vendaRow = consultaVenda();
        // Payments are ordered by date and then by item number, which fixes the order of those
        // recorded at the same instant.
        m_caixaItem = consulta(QStringLiteral("[ERRO AO CONSULTAR CAIXA ITEM] "),
                               QStringLiteral("select * from caixaitem where id_venda = :venda and id_empresa = :empresa "
                                              "order by data, item"),
                               {{":venda", m_venda}, {":empresa", m_empresa}});
        m_nfce = consulta(QStringLiteral("[ERRO AO CONSULTAR NFC-E] "),
                          QStringLiteral("select * from nfce where venda = :venda and id_empresa = :empresa order by id"),
                          {{":venda", m_venda}, {":empresa", m_empresa}});
        m_escpos = consulta(QStringLiteral("[ERRO AO CONSULTAR LOG IMPRESSÃO] "),
                            QStringLiteral("select * from fila_impressao where venda = :venda and id_empresa = :empresa "
                                           "order by id"),
                            {{":venda", m_venda}, {":empresa", m_empresa}});
        m_tef = consulta(QStringLiteral("[ERRO AO CONSULTAR LOG PONTOTEF] "),
                         QStringLiteral("select * from fila_tef where venda = :venda and id_empresa = :empresa order by id"),
                         {{":venda", m_venda}, {":empresa", m_empresa}});
        // Refers into m_vendaRow, which therefore must not be loaded again while this method runs.
        // If the sale was not found this is the empty row, and the lookups below search for id 0,
        // as they do for a sale whose client or register id is null.
        const QSqlRecord& v = m_vendaRow.primeira();
        m_cliente = consulta(QStringLiteral("[ERRO AO CONSULTAR CLIENTE] "),
                             QStringLiteral("select * from clientes where cli_001 = :id and emp_001 = :empresa"),
                             {{":id", campo(v, "cli_001").toInt()}, {":empresa", m_empresa}});
        // This is the register in the sale's id_caixa_abertura. A payment can carry another
        // register id, and logPagamentos prints that one from the payment itself.
        m_caixa = consulta(QStringLiteral("[ERRO AO CONSULTAR CAIXA] "),
                           QStringLiteral("select * from caixa where id_caixa = :id and id_empresa = :empresa"),
                           {{":id", campo(v, "id_caixa_abertura").toInt()}, {":empresa", m_empresa}});
        // The id gets an alias of its own so that the section can name it plainly beside me.*. The
        // left joins keep a movement in the log when its product or user can no longer be found.
        m_estoqueProduto = consulta(
            QStringLiteral("[ERRO AO CONSULTAR MOVIMENTO PRODUTO] "),
            QStringLiteral("select me.id as id_movimento, me.*, m.mat_003 as produto, u.usu_002 "
                           "from movimentoestoque me "
                           "left join materiais m on m.mat_001 = me.id_material and m.emp_001 = me.id_empresa "
                           "left join usuarios u on u.usu_001 = me.id_usuario "
                           "where me.id_venda = :venda and me.id_empresa = :empresa order by me.id"),
            {{":venda", m_venda}, {":empresa", m_empresa}});
        // In materiais_composicao the meaning of id_composicao depends on tipo: for 'P' it is a
        // product in materiais, for 'I' a row of composicao. Each half of the union therefore
        // takes the description from its own table, and the two must keep the same columns in the
        // same order. "order by 4" sorts the joined result by movement id, so both kinds are
        // interleaved.
        m_estoqueIngrediente = consulta(
            QStringLiteral("[ERRO AO CONSULTAR MOVIMENTO INGREDIENTE] "),
            QStringLiteral(
                "select 'PRODUTO'::varchar as tipo, m.mat_003 as descricao, u.usu_002, "
                "mc.id as id_movimento_composicao, mc.tipo_movimento, mc.quantidade, mc.data, mc.observacao, "
                "mc.posicao_estoque, mc.id_vendaitem "
                "from movimento_estoque_composicao mc "
                "join materiais_composicao c on c.id = mc.id_composicao and c.tipo = 'P' "
                "left join materiais m on m.mat_001 = c.id_composicao and m.emp_001 = mc.id_empresa "
                "left join usuarios u on u.usu_001 = mc.id_usuario "
                "where mc.id_venda = :venda and mc.id_empresa = :empresa "
                "union all "
                "select 'INGREDIENTE'::varchar, co.descricao, u.usu_002, "
                "mc.id, mc.tipo_movimento, mc.quantidade, mc.data, mc.observacao, "
                "mc.posicao_estoque, mc.id_vendaitem "
                "from movimento_estoque_composicao mc "
                "join materiais_composicao c on c.id = mc.id_composicao and c.tipo = 'I' "
                "left join composicao co on co.id_composicao = c.id_composicao "
                "left join usuarios u on u.usu_001 = mc.id_usuario "
                "where mc.id_venda = :venda and mc.id_empresa = :empresa "
                "order by 4"),
            {{":venda", m_venda}, {":empresa", m_empresa}});

        logCaixa();
        // logVenda, logDelivery and logTotalizadores all append to the same pane, so these calls
        // must keep their order for the sale to come first and the totals last.
        logVenda();
        // Channel D is the only one with delivery data; for the others the pane goes straight from
        // the sale to the totals.
        if (txt(v, "ven_024") == QLatin1String("D")) logDelivery();
        logCliente();
        logTotalizadores();
        logPagamentos();
        logCupomFiscal();
        logItens();
        logEstoqueProdutos();
        logEstoqueIngredientes();
        logEscPos();
        logTef();
    }

private:
    // The enumerator is used directly as the index into the array of panes.
    QStringList& pane(TRastreioVendas::Painel p) { return m_p[p]; }

    // The channel label is added to v.* under the name tipo_venda, so logVenda reads it like any
    // other column. Number and company are both in the condition, because the number alone does
    // not select the sale.
    TLinhas consultaVenda() {
        return consulta(QStringLiteral("[ERRO AO CONSULTAR VENDAS] "),
                        QStringLiteral("select v.*, %1 from venda v where v.ven_001 = :venda and v.emp_001 = :empresa")
                            .arg(QString::fromUtf8(kTipoVenda)),
                        {{":venda", m_venda}, {":empresa", m_empresa}});
    }

    // Runs one query per call and returns a copy, since the TLinhas it comes from is a temporary.
    // A null id becomes 0; when no user matches, the fields are null and the name prints blank.
    QSqlRecord usuario(const QVariant& id) {
        return consulta(QStringLiteral("[ERRO AO CONSULTAR USUARIO] "),
                        QStringLiteral("select * from usuarios where usu_001 = :id"), {{":id", id.toInt()}})
            .primeira();
    }

    // Works like usuario(), but the company is part of the key here.
    QSqlRecord formaPagamento(const QVariant& id) {
        return consulta(QStringLiteral("[ERRO AO CONSULTAR FORMA PAGAMENTO] "),
                        QStringLiteral("select * from formapgto where for_001 = :id and emp_001 = :empresa"),
                        {{":id", id.toInt()}, {":empresa", m_empresa}})
            .primeira();
    }

    void logCaixa() {
        QStringList& p = pane(TRastreioVendas::Caixa);
        const QSqlRecord& c = m_caixa.primeira();
        tabelas(p, {"caixa", "usuarios"});
        titulo(p, "INFORMAÇÕES DO CAIXA DE RECEBIMENTO");
        const int situacao = inteiro(c, "id_situacao");
        linha(p, "  Id do Caixa ............: ", txt(c, "id_caixa"));
        linha(p, "  Troco Informado.........: ", val(c, "valor_inicial"));
        linha(p, "  Data/Hora Abertura......: ", dh(c, "data_abertura"));
        // The closing time is shown only for status 1. For a register still open, dh() would turn
        // the null into a date in 1899.
        linha(p, "  Data/Hora Fechamento....: ", situacao == 1 ? dh(c, "data_fechamento") : QString());
        linha(p, "  Usuário Abertura........: ", txt(usuario(campo(c, "id_usuario")), "usu_002"));
        linha(p, "  Terminal Abertura.......: ", txt(c, "terminal"));
        linha(p, "  Status do Caixa.........: ",
              situacao == 1   ? QStringLiteral("1 - CAIXA FECHADO")
              : situacao == 4 ? QStringLiteral("4 - CAIXA ABERTO")
                              : QString());
        p << kFecha;
    }

    // Writes the sale's own data, then who finished or cancelled it and when. The sale row keeps
    // those events in three numbered pairs of date and user columns, and which pair means what
    // depends on the status and the channel.
    void logVenda() {
        QStringList& p = pane(TRastreioVendas::LogVenda);
        const QSqlRecord& v = m_vendaRow.primeira();
        tabelas(p, {"venda", "usuarios"});
        titulo(p, "INFORMAÇÕES DA VENDA");
        const int sit = inteiro(v, "sit_001");
        QString status;
        // A code not listed leaves the text empty, so the status line shows only its label.
        switch (sit) {
        case 0: status = QStringLiteral("0 - VENDA EM DIGITAÇÃO"); break;
        case 1: status = QStringLiteral("1 - VENDA FINALIZADA"); break;
        case 2: status = QStringLiteral("2 - VENDA CANCELADA"); break;
        case 6: status = QStringLiteral("6 - VENDA PRONTA"); break;
        case 8: status = QStringLiteral("8 - VENDA EM PROCESSO"); break;
        case 10: status = QStringLiteral("10 - NÃO MAPEADO"); break;
        case 13: status = QStringLiteral("13 - VENDA PAUSADA"); break;
        case 21: status = QStringLiteral("21 - VENDA PRÉ-FECHADA"); break;
        default: break;
        }
        // inteiro() turned a null into 0, which the switch has just labelled as a sale being typed
        // in. Clearing the text keeps an unknown status from showing as status 0.
        if (nulo(v, "sit_001")) status.clear();
        const QString canal = txt(v, "ven_024");
        linha(p, "  Status da Venda.........: ", status);
        linha(p, "  Nº da Venda ............: ", txt(v, "ven_001"));
        linha(p, "  Senha/Pedido............: ", txt(v, "ven_029"));
        linha(p, "  Id do Caixa ............: ", txt(v, "id_caixa_abertura"));
        linha(p, "  Tipo Cupom Fiscal.......: ", txt(v, "tipofiscal"));
        linha(p, "  CPF Cupom Fiscal........: ", txt(v, "cpf_cliente"));
        linha(p, "  Canal de Venda .........: ", txt(v, "tipo_venda"));
        // The notes may hold several lines, so linhas() is used; linha() would put the line breaks
        // inside a single entry of the pane.
        linhas(p, "  Observações.............: ", txt(v, "ven_027"));
        linha(p, "  Data/Hora Abertura .....: ", dh(v, "ven_004"));
        linha(p, "  Usuário Abertura .......: ", txt(usuario(campo(v, "usu_001_1")), "usu_002"));
        linha(p, "  Terminal Abertura.......: ", txt(v, "terminal_abertura"));
        linha(p, "  N° do Pager Totem.......: ", txt(v, "pager"));
        linha(p, "  Qtde Homens.............: ", txt(v, "nro_couvert_m"));
        linha(p, "  Qtde Mulheres...........: ", txt(v, "nro_couvert_f"));
        linha(p, "  Total de Pessoas........: ", txt(v, "nro_pessoas"));
        // Tables and tabs ("M" and "C") can have a pre-bill before the final closing, which
        // changes the meaning of pair 2 further down.
        const bool salao = canal == QLatin1String("M") || canal == QLatin1String("C");
        if (salao) linha(p, "  Terminal Pré-Conta......: ", txt(v, "terminal_pre_fechamento"));

        // Writes one event from pair n, building the column names from the number: 2 reads
        // dat_001_2 and usu_001_2. The name shown here is usu_003, while the opening user above is
        // shown by usu_002.
        auto par = [&](int n, const char* prefData, const char* prefUsuario) {
            const QByteArray u = "usu_001_" + QByteArray::number(n), d = "dat_001_" + QByteArray::number(n);
            linha(p, prefData, dh(v, d.constData()));
            linha(p, prefUsuario, txt(usuario(campo(v, u.constData())), "usu_003"));
        };
        // The temporary byte array lives until the whole expression ends, so the pointer stays
        // valid during the call to nulo().
        auto temData = [&](int n) { return !nulo(v, ("dat_001_" + QByteArray::number(n)).constData()); };
        if (sit == 2 && !nulo(v, "sit_001")) {
            // A cancellation may stand in any of the three pairs; the first one with a date is
            // written and the search stops. With dat_001_1 null and dat_001_2 filled, pair 2 is
            // shown and pair 3 is not looked at.
            for (int n = 1; n <= 3; ++n)
                if (temData(n)) {
                    par(n, "  Data/Hora Cancelamento..: ", "  Usuário Cancelamento....: ");
                    break;
                }
        } else if (sit == 1) {
            if (salao) {
                // For tables and tabs, pair 3 decides: if it has a date, pair 2 was the pre-bill
                // and pair 3 the closing; if not, the sale was closed without a separate pre-bill
                // and pair 2 is the closing.
                if (!temData(3)) {
                    par(2, "  Data/Hora Finalização...: ", "  Usuário Finalização.....: ");
                } else {
                    par(2, "  Data/Hora Pré-Conta.....: ", "  Usuário Pré-Conta.......: ");
                    par(3, "  Data/Hora Finalização...: ", "  Usuário Finalização.....: ");
                }
            } else if (temData(2)) {
                // The other channels have no pre-bill, so the closing is pair 2 or, failing that,
                // pair 3. With neither filled, no closing lines are written.
                par(2, "  Data/Hora Finalização...: ", "  Usuário Finalização.....: ");
            } else if (temData(3)) {
                par(3, "  Data/Hora Finalização...: ", "  Usuário Finalização.....: ");
            }
        }
        p << kLinha;
    }

    // Continues the pane begun by logVenda, which is why two blank lines come before the headings.
    // The details come from the sale row; only the courier's name and the integrated payments need
    // further queries.
    void logDelivery() {
        QStringList& p = pane(TRastreioVendas::LogVenda);
        const QSqlRecord& v = m_vendaRow.primeira();
        p << QString() << QString();
        tabelas(p, {"venda", "usuarios", "venda_pag_antecipado", "formapgto"});
        titulo(p, "INFORMAÇÕES DO DELIVERY");
        // This one flag chooses between ENTREGA and RETIRADA and also whether the courier line is
        // written, so an order collected by the customer shows no courier. A null counts as false.
        const bool entrega = campo(v, "b_taxa_entrega").toBool();
        const QString integracao = txt(v, "integracao");
        linha(p, "  Entrega/Retirada........: ", entrega ? QStringLiteral("ENTREGA") : QStringLiteral("RETIRADA"));
        linha(p, "  Origem do Pedido........: ", integracao.isEmpty() ? QStringLiteral("ZUNFO") : integracao);
        linha(p, "  Referência Curta........: ", txt(v, "referencia_curta"));
        linha(p, "  Status Integração.......: ", txt(v, "status_integracao"));
        linha(p, "  Logística...............: ", txt(v, "logistica"));
        linha(p, "  Código Recusa...........: ", txt(v, "codigo_recusa"));
        // The courier is the one the order was dispatched with, not the user who opened it.
        if (entrega) linha(p, "  Entregador..............: ", txt(usuario(campo(v, "id_entregador")), "usu_003"));
        // Both times are left out when null; dh() would otherwise print them as a date in 1899.
        if (!nulo(v, "data_saida")) linha(p, "  Data/Hora Pronto........: ", dh(v, "data_saida"));
        if (!nulo(v, "data_entrega")) linha(p, "  Data/Hora Finalização...: ", dh(v, "data_entrega"));
        // Prepaid amounts are queried only for orders that name an integration. The section is
        // written even if the query returns no payment, in which case only its heading and rule
        // appear.
        if (!integracao.isEmpty()) {
            p << QString() << QStringLiteral("  Pagamentos Integrados: ") + integracao << kFecha;
            const TLinhas pag = consulta(QStringLiteral("[ERRO AO CONSULTAR PAGAMENTO DELIVERY] "),
                                         QStringLiteral("select a.descricao_integracao, a.valor, a.id_formapgto, f.for_002 "
                                                        "from venda_pag_antecipado a "
                                                        "left join formapgto f on f.for_001 = a.id_formapgto "
                                                        "and f.emp_001 = a.id_empresa "
                                                        "where a.id_venda = :venda and a.id_empresa = :empresa "
                                                        "order by a.id_venda_pag_antecipado"),
                                         {{":venda", m_venda}, {":empresa", m_empresa}});
            // One line per payment, with the integration's own description first and the payment
            // method it was matched to second: "Online | Crédito | 45,90". The left join keeps an
            // unmatched payment, with the middle part blank.
            for (const QSqlRecord& a : pag.linhas)
                p << QStringLiteral("  ") + txt(a, "descricao_integracao") + QStringLiteral(" | ") + txt(a, "for_002") +
                         QStringLiteral(" | ") + val(a, "valor");
        }
        p << kFecha;
    }

    // The figures are those stored on the sale row; they are not added up from items or payments,
    // so comparing them with the other panes can reveal a difference. A null shows as 0,00.
    void logTotalizadores() {
        QStringList& p = pane(TRastreioVendas::LogVenda);
        const QSqlRecord& v = m_vendaRow.primeira();
        p << QString() << QString();
        titulo(p, "INFORMAÇÕES DOS TOTALIZADORES");
        linha(p, "  Descontos...............: ", val(v, "ven_007"));
        linha(p, "  Acréscimos..............: ", val(v, "ven_008"));
        linha(p, "  Valor Total.............: ", val(v, "ven_009"));
        p << kFecha;
    }

    // Without a client row the pane is left wholly empty, headings included, unlike the register
    // section, which prints its labels regardless.
    void logCliente() {
        if (!m_cliente.existe()) return;
        QStringList& p = pane(TRastreioVendas::Cliente);
        const QSqlRecord& c = m_cliente.primeira();
        tabelas(p, {"clientes", "usuarios"});
        titulo(p, "INFORMAÇÕES DO CLIENTE");
        linha(p, "  ID Cliente..............: ", txt(c, "cli_001"));
        linha(p, "  Cliente.................: ", txt(c, "cli_002"));
        linha(p, "  CPF/CNPJ................: ", txt(c, "cli_004"));
        linha(p, "  Rua.....................: ", txt(c, "cep_004"));
        linha(p, "  Número..................: ", txt(c, "cli_008"));
        linha(p, "  Bairro..................: ", txt(c, "cep_003"));
        linha(p, "  Cidade..................: ", txt(c, "cidade_desc"));
        linha(p, "  SP......................: ", txt(c, "uf"));
        linha(p, "  Complemento.............: ", txt(c, "cli_009"));
        linha(p, "  Crédito Disponível......: ", val(c, "credito"));
        linha(p, "  Data/Hora Cadastro......: ", dh(c, "dat_001_1"));
        p << kFecha;
    }

    // Writes one block per caixaitem row, closed by a blank line. The payment method is looked up
    // again for every row, so the number of queries grows with the number of payments.
    void logPagamentos() {
        QStringList& p = pane(TRastreioVendas::Pagamentos);
        tabelas(p, {"caixaitem", "formapgto"});
        titulo(p, "INFORMAÇÕES DE PAGAMENTO");
        for (const QSqlRecord& c : m_caixaItem.linhas) {
            const QSqlRecord f = formaPagamento(campo(c, "id_formapgto"));
            linha(p, "  Forma Pagamento.........: ", txt(f, "for_002"));
            linha(p, "  Forma Integração IFOOD..: ", txt(f, "ifood"));
            linha(p, "  Forma Integração MUCH...: ", txt(f, "deliverymuch"));
            // "V" is the only value shown as a sale; any other, null included, is shown as a
            // reversal.
            linha(p, "  Tipo de Transação.......: ",
                  txt(c, "classificacao") == QLatin1String("V") ? QStringLiteral("VENDA") : QStringLiteral("ESTORNO"));
            linha(p, "  Valor Pago..............: ", val(c, "valor"));
            linha(p, "  Id do Caixa.............: ", txt(c, "id_caixa"));
            linha(p, "  Rede....................: ", txt(c, "rede"));
            linha(p, "  NSU.....................: ", txt(c, "nsu"));
            linha(p, "  Código Autorização......: ", txt(c, "codigo_autorizacao"));
            linha(p, "  Bandeira................: ", txt(c, "bandeira"));
            linha(p, "  Terminal................: ", txt(c, "terminal"));
            linha(p, "  Pagamento Antecipado....: ",
                  campo(c, "antecipado").toBool() ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
            linha(p, "  Data/Hora Pagamento.....: ", dh(c, "data"));
            linhas(p, "  Observação..............: ", txt(c, "observacao"));
            p << QString();
        }
        p << kFecha;
    }

    // The sale's fiscal type picks the source: NFC-e reads the rows of the nfce table, SAT reads
    // columns of the sale row itself. The comparison is exact, and any other type leaves the pane
    // empty.
    void logCupomFiscal() {
        QStringList& p = pane(TRastreioVendas::CupomFiscal);
        const QSqlRecord& v = m_vendaRow.primeira();
        const QString tipo = txt(v, "tipofiscal");
        if (tipo == QLatin1String("NFC-e")) {
            tabelas(p, {"nfce", "venda"});
            titulo(p, "INFORMAÇÕES DA NFC-E");
            // A sale may have several nfce rows; all are written in order of id, each with its own
            // XML, and the closing rule comes once after the last.
            for (const QSqlRecord& n : m_nfce.linhas) {
                linha(p, "  Situação NFC-e..........: ", txt(n, "situacao"));
                linha(p, "  Id do Registro..........: ", txt(n, "id"));
                linha(p, "  Data do Emissão.........: ", dh(n, "dthr_emissao"));
                linha(p, "  Data do Recibo..........: ", dh(n, "dhrecbto"));
                linha(p, "  Número..................: ", txt(n, "numero"));
                linha(p, "  Série...................: ", txt(n, "serie"));
                linha(p, "  Chave de Acesso.........: ", txt(n, "chave_acesso"));
                linha(p, "  Protocolo...............: ", txt(n, "nprot"));
                linha(p, "  Cstat...................: ", txt(n, "cstat"));
                linhas(p, "  Motivo..................: ", txt(n, "xmotivo"));
                linhas(p, "  Erro....................: ", txt(n, "erros"));
                p << QStringLiteral("  ") + QString(37, QLatin1Char('*')) << QStringLiteral("  XML.....................:");
                // The XML is split into pane lines at its own line breaks and is not reformatted,
                // so XML stored on one line stays one line.
                bloco(p, txt(n, "xml"));
            }
            p << kFecha;
        } else if (tipo == QLatin1String("SAT")) {
            titulo(p, "INFORMAÇÕES DO SAT");
            linha(p, "  Data da Emissão.........: ", dh(v, "ven_037"));
            linha(p, "  Número..................: ", txt(v, "cupom_sat"));
            linha(p, "  Chave de Acesso.........: ", txt(v, "ven_038"));
            p << QStringLiteral("  XML.....................:");
            // Here the XML comes from the sale row, not from a separate table as for NFC-e.
            bloco(p, txt(v, "xml"));
            p << kFecha;
        }
    }

    // Writes one block per line of the sale. Optionals and packages are queried inside the loop,
    // two statements per item, while the cancellation, justification and promotion parts appear
    // only when the item has them.
    void logItens() {
        QStringList& p = pane(TRastreioVendas::ItensVenda);
        tabelas(p, {"vendaitem", "usuarios", "materiais", "opcional", "vendaitemopcional", "vendaitem_pacote"});
        titulo(p, "INFORMAÇÕES DOS ITENS");
        // A line has no identity of its own besides its number within the sale.
        const TLinhas itens = consulta(
            QStringLiteral("[ERRO AO CONSULTAR ITENS] "),
            QStringLiteral("select distinct i.*, i.ite_001 as id, m.mat_004 as codigo, m.mat_003 as descricao_interna, "
                           "up.usu_003 as usuario_pedido, uc.usu_003 as usuario_cancelamento, tj.nome as justificativa "
                           "from vendaitem i "
                           "left join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 "
                           "left join usuarios up on up.usu_001 = i.gar_001 "
                           "left join usuarios uc on uc.usu_001 = i.id_usuario_cancelamento "
                           "left join tipo_justificativa tj on tj.id = i.id_justificativa "
                           "where i.ven_001 = :venda and i.emp_001 = :empresa order by i.ite_001"),
            {{":venda", m_venda}, {":empresa", m_empresa}});
        for (const QSqlRecord& i : itens.linhas) {
            const int sit = inteiro(i, "sit_001");
            const QString origem = txt(i, "origem_pedido");
            p << QStringLiteral("  ITEM #") + txt(i, "ite_001");
            // The quantity has three decimals and no thousands separator, so 1500 units start the
            // line as "1500,000x - " before the product name.
            p << QStringLiteral("    ") + TRastreioVendas::Quantidade(campo(i, "ite_002"), 3, false) + QStringLiteral("x - ") +
                     txt(i, "descricao_interna");
            p << QString() << QStringLiteral("    Detalhes") << kSubLinha;
            linha(p, "    -> Id do Item........: #", txt(i, "id"));
            linha(p, "    -> Status do Item....: ", sit == 4 ? QStringLiteral("ATIVO") : QStringLiteral("CANCELADO"));
            linha(p, "    -> Data/Hora Pedido..: ", dh(i, "data_cadastro"));
            linha(p, "    -> Responsável.......: ", txt(i, "gar_001") + QStringLiteral(" - ") + txt(i, "usuario_pedido"));
            linhas(p, "    -> Observações.......: ", txt(i, "ite_006"));
            linhas(p, "    -> Descrição Integr..: ", txt(i, "descricao_integracao"));
            linha(p, "    -> Tamanho...........: ", txt(i, "tamanho"));
            linha(p, "    -> Fracionamento.....: ", txt(i, "item_fracionado"));
            linha(p, "    -> Id Produto........: #", txt(i, "mat_001"));
            linha(p, "    -> Código do Produto.: #", txt(i, "codigo"));
            // Two letters have a text; any other origin leaves the value blank instead of showing
            // the raw letter.
            linha(p, "    -> Origem do Pedido..: ",
                  origem == QLatin1String("D")   ? QStringLiteral("COMPUTADOR")
                  : origem == QLatin1String("M") ? QStringLiteral("MOBILE")
                                                 : QString());
            linha(p, "    -> Impressora........: ", txt(i, "ite_013"));
            // A fixed text that sends the reader to the ESCPOS pane, where logEscPos writes the
            // print queue entries.
            p << QStringLiteral("    -> Desc. Impressora..: Analisar Logs ESCPOS");
            // Who cancelled the item and at what hour is written for status 2 only.
            if (sit == 2) {
                p << QString() << QStringLiteral("    Detalhes do Cancelamento") << kSubLinha;
                linha(p, "    -> Responsável Canc..: ",
                      txt(i, "id_usuario_cancelamento") + QStringLiteral(" - ") + txt(i, "usuario_cancelamento"));
                linha(p, "    -> Hora Canc.........: ", txt(i, "hora_cancelamento"));
            }
            // A null id reads as 0, so "> 0" skips both an empty column and a stored zero. The
            // promotion test below works the same way.
            if (inteiro(i, "id_justificativa") > 0) {
                p << QString() << QStringLiteral("    Justificativas Controladas") << kSubLinha;
                linha(p, "    -> Id Justificativa..: #", txt(i, "id_justificativa"));
                linha(p, "    -> Justificativa.....: ", txt(i, "justificativa"));
            }
            if (inteiro(i, "id_promocao") > 0) {
                p << QString() << QStringLiteral("    Detalhes Promoção") << kSubLinha;
                linha(p, "    -> Id Promoção.......: #", txt(i, "id_promocao"));
                linha(p, "    -> Valor sem Promoção: ", val(i, "valor_sem_promocao"));
            }
            // The item's number is unique only within its sale. The two queries below therefore
            // need sale and company beside it, or they would pick up rows of other sales.
            const int item = inteiro(i, "ite_001");
            const TLinhas opcionais = consulta(
                QStringLiteral("[ERRO AO CONSULTAR OPCIONAL] "),
                QStringLiteral("select o.*, op.descricao from vendaitemopcional o "
                               "left join opcional op on op.id_opcional = o.id_opcional "
                               "where o.id_venda = :venda and o.id_empresa = :empresa and o.id_vendaitem = :item "
                               "order by o.id"),
                {{":venda", m_venda}, {":empresa", m_empresa}, {":item", item}});
            // The heading is written only when there is at least one row, so an item without
            // optionals shows nothing about them. Packages follow the same rule.
            if (opcionais.existe()) {
                p << QString() << QStringLiteral("    Opcionais do Item") << kSubLinha;
                for (const QSqlRecord& o : opcionais.linhas) {
                    linha(p, "    -> Id Opcional.......: #", txt(o, "id_opcional"));
                    linha(p, "    -> Opcional..........: ", txt(o, "descricao"));
                    // Optionals and packages keep the thousands separator, 1500 showing as
                    // "1.500,000", while the item's own quantity above is written without it.
                    linha(p, "    -> Qtde..............: ", TRastreioVendas::Quantidade(campo(o, "quantidade"), 3, true));
                    linha(p, "    -> Valor do Opcional.: ", val(o, "valor"));
                    linha(p, "    -> Ordem.............: ", txt(o, "ordem"));
                    linha(p, "    -> Unitário Fração...: ",
                          campo(o, "unitario_fracao").toBool() ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
                    p << QString();
                }
            }
            const TLinhas pacotes =
                consulta(QStringLiteral("[ERRO AO CONSULTAR PACOTE] "),
                         QStringLiteral("select * from vendaitem_pacote where id_venda = :venda and id_empresa = :empresa "
                                        "and id_item = :item order by id"),
                         {{":venda", m_venda}, {":empresa", m_empresa}, {":item", item}});
            if (pacotes.existe()) {
                p << QString() << QStringLiteral("    Pacotes do Item") << kSubLinha;
                for (const QSqlRecord& k : pacotes.linhas) {
                    const QString tipo = txt(k, "tipo");
                    // The letter is spelled out together with its meaning; an unlisted or null
                    // type becomes "NÃO DEFINIDO", so the line is never blank.
                    linha(p, "    -> Tipo..............: ",
                          tipo == QLatin1String("A")   ? QStringLiteral("A - OBSERVAÇÃO")
                          : tipo == QLatin1String("O") ? QStringLiteral("O - OPCIONAL")
                          : tipo == QLatin1String("P") ? QStringLiteral("P - PRODUTO")
                                                       : QStringLiteral("NÃO DEFINIDO"));
                    linha(p, "    -> Código............: #", txt(k, "id_registro"));
                    linha(p, "    -> Descricao.........: ", txt(k, "descricao"));
                    linha(p, "    -> Qtde..............: ", TRastreioVendas::Quantidade(campo(k, "quantidade"), 3, true));
                    linha(p, "    -> Valor.............: ", val(k, "valor"));
                    linha(p, "    -> Ordem.............: ", txt(k, "ordem"));
                    p << QString();
                }
            }
            // These amounts are read from the item row as stored; nothing is recalculated from the
            // quantity, the optionals or the packages.
            p << QString() << QStringLiteral("    Totalizadores do Item") << kSubLinha;
            linha(p, "    -> Valor de Custo....: ", val(i, "valor_custo"));
            linha(p, "    -> Valor Unitário....: ", val(i, "ite_003"));
            linha(p, "    -> Valor Acréscimo...: ", val(i, "acrescimo"));
            linha(p, "    -> Valor Desconto....: ", val(i, "desconto"));
            linha(p, "    -> Valor Total.......: ", val(i, "ite_005"));
            p << QString();
        }
        p << kFecha;
    }

    // What a product and an ingredient movement both write after naming what moved.
    static void movimento(QStringList& p, const QSqlRecord& m) {
        // Both stock queries must deliver the columns read here under the same names; if one lacks
        // any of them, campo() raises and the build stops. "S" is shown as an outgoing movement,
        // any other value as a reversal.
        linha(p, "  Tipo Movimentação.......: ",
              txt(m, "tipo_movimento") == QLatin1String("S") ? QStringLiteral("SAÍDA") : QStringLiteral("ESTORNO"));
        linha(p, "  Qtde Movimentada........: ", TRastreioVendas::Quantidade(campo(m, "quantidade"), 3, false));
        linha(p, "  Usuário Responsável.....: ", txt(m, "usu_002"));
        linha(p, "  Data Movimentação.......: ", data(m, "data"));
        linhas(p, "  Observações.............: ", txt(m, "observacao"));
        // The stock position is written with a thousands separator and the quantity moved without
        // one: 1234.5 appears here as "1.234,500" and above as "1234,500".
        linha(p, "  Posição do Estoque......: ", TRastreioVendas::Quantidade(campo(m, "posicao_estoque"), 3, true));
        linha(p, "  Item da Venda...........: ", txt(m, "id_vendaitem"));
        p << QString();
    }

    // Lists the product movements loaded by executa(), in order of id. When there are none, the
    // headings and the closing rule still appear, which shows that the search was made and found
    // nothing.
    void logEstoqueProdutos() {
        QStringList& p = pane(TRastreioVendas::EstoqueProdutos);
        tabelas(p, {"movimentoestoque", "usuarios", "materiais"});
        titulo(p, "INFORMAÇÕES DAS MOVIMENTAÇÕES DE ESTOQUE PRODUTOS");
        for (const QSqlRecord& m : m_estoqueProduto.linhas) {
            linha(p, "  Id Movimento............: #", txt(m, "id_movimento"));
            linha(p, "  Produto Movimentado.....: ", txt(m, "produto"));
            movimento(p, m);
        }
        p << kFecha;
    }

    // Lists the union of both composition kinds. "Tipo Composição" tells whether the description
    // names a product or an ingredient, since the two are mixed in order of movement id.
    void logEstoqueIngredientes() {
        QStringList& p = pane(TRastreioVendas::EstoqueIngredientes);
        tabelas(p, {"movimento_estoque_composicao", "materiais_composicao", "usuarios", "materiais", "composicao", ""});
        titulo(p, "INFORMAÇÕES DAS MOVIMENTAÇÕES DE ESTOQUE INGREDIENTES");
        for (const QSqlRecord& m : m_estoqueIngrediente.linhas) {
            linha(p, "  Id Movimento............: #", txt(m, "id_movimento_composicao"));
            linha(p, "  Tipo Composição.........: ", txt(m, "tipo"));
            linha(p, "  Ingrediente Movimentado.: ", txt(m, "descricao"));
            movimento(p, m);
        }
        p << kFecha;
    }

    // Writes one block per print queue row of the sale, in order of id. Error and content go
    // through linhas(), because a printed receipt has many lines and each should become a line of
    // the pane.
    void logEscPos() {
        QStringList& p = pane(TRastreioVendas::LogEscPos);
        tabelas(p, {"fila_impressao", "usuarios", ""});
        titulo(p, "INFORMAÇÕES LOGS DE IMPRESSÃO ESCPOS");
        for (const QSqlRecord& f : m_escpos.linhas) {
            linha(p, "  Status Impressão........: ", txt(f, "status"));
            linha(p, "  Departamento............: ", txt(f, "departamento"));
            linha(p, "  Descrição...............: ", txt(f, "descricao"));
            linha(p, "  Data Cadastro...........: ", dh(f, "data_insert"));
            linha(p, "  Data Atualização........: ", dh(f, "data_update"));
            linha(p, "  Estação.................: ", txt(f, "estacao"));
            linha(p, "  Tentativas..............: ", txt(f, "tentativas"));
            linha(p, "  Porta Impressão.........: ", txt(f, "porta"));
            linhas(p, "  Erros...................: ", txt(f, "erro"));
            linhas(p, "  Conteúdo................: ", txt(f, "conteudo"));
            p << QString();
        }
        p << kFecha;
    }

    // Writes one block per fila_tef row of the sale, whatever its status, so repeated attempts at
    // a payment appear one after another in order of id.
    void logTef() {
        QStringList& p = pane(TRastreioVendas::LogPontoTEF);
        tabelas(p, {"fila_tef", "usuarios", ""});
        titulo(p, "INFORMAÇÕES DO PontoTEF");
        for (const QSqlRecord& t : m_tef.linhas) {
            linha(p, "  Id Registro.............: #", txt(t, "id"));
            linha(p, "  Status Transação........: ", txt(t, "status"));
            linha(p, "  Tipo....................: ", txt(t, "tipo_transacao"));
            linhas(p, "  Descrição...............: ", txt(t, "descricao"));
            linha(p, "  Estação de Origem.......: ", txt(t, "computador"));
            linha(p, "  Usuário Estação.........: ", txt(t, "usuario_computador"));
            linha(p, "  Terminal (Máquina)......: ", txt(t, "terminal"));
            // The user the card terminal's app records on the machine.
            linha(p, "  Usuário Terminal........: ", txt(t, "usuario_maquina"));
            linha(p, "  Rede....................: ", txt(t, "rede"));
            linha(p, "  Código Autorização......: ", txt(t, "codigo_autorizacao"));
            linha(p, "  NSU.....................: ", txt(t, "nsu"));
            linha(p, "  Transação Id............: ", txt(t, "transacao_id"));
            linha(p, "  Bandeira................: ", txt(t, "bandeira"));
            linha(p, "  Valor Pago..............: ", val(t, "valor"));
            linha(p, "  Data/Hora Cadastro......: ", dh(t, "data_insert"));
            linha(p, "  Data/Hora Atualização...: ", dh(t, "data_update"));
            linhas(p, "  Última Msg Usuário......: ", txt(t, "msg_usuario"));
            linha(p, "  Qtde Parcelas...........: ", txt(t, "qtde_parcelas"));
            linha(p, "  Indíce TEF..............: ", txt(t, "indice_tef"));
            p << QString();
        }
        p << kFecha;
    }

    // A reference to the panes owned by the TRastreioVendas object; the lines appended here are
    // what remains after this builder is gone.
    std::array<QStringList, TRastreioVendas::QtdePaineis>& m_p;
    int m_empresa, m_venda;
    // Filled once at the start of executa() and only read afterwards. The sections keep references
    // into these lists, so none of them may be reloaded while a section is being written.
    TLinhas m_vendaRow, m_caixaItem, m_nfce, m_escpos, m_tef, m_cliente, m_caixa, m_estoqueProduto,
        m_estoqueIngrediente;
};

}  // namespace

// The titles are looked up by the enumerator's value, so their order must follow the order of
// Painel. A pane added or moved there needs the same change here, or the captions shift against
// their contents.
QString TRastreioVendas::Aba(Painel p) {
    static const char* const nomes[QtdePaineis] = {
        "Detalhes Venda",   "Pagamentos",       "Cupom Fiscal",         "Cliente Vinculado", "Caixa da Venda",
        "Itens da Venda",   "Estoque Produtos", "Estoque Ingredientes", "Log ESCPOS",        "Log PontoTEF"};
    return QString::fromUtf8(nomes[p]);
}

// Two decimals with Brazilian separators: 9876.5 becomes "9.876,50". A null becomes "0,00", so an
// amount line is never blank.
QString TRastreioVendas::Valor(const QVariant& v) { return brasil().toString(v.isNull() ? 0.0 : v.toDouble(), 'f', 2); }

// A null becomes "30/12/1899 00:00:00" rather than an empty text. Callers that prefer nothing to
// that date must test for null beforehand.
QString TRastreioVendas::DataHora(const QVariant& v) {
    const QDateTime d = v.isNull() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : v.toDateTime();
    return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Formats with `casas` decimals and, unless `milhar` is set, removes the locale's group separator
// afterwards. With three decimals, 2500.25 gives "2.500,250" or "2500,250".
QString TRastreioVendas::Quantidade(const QVariant& v, int casas, bool milhar) {
    QString t = brasil().toString(v.isNull() ? 0.0 : v.toDouble(), 'f', casas);
    if (!milhar) t.remove(brasil().groupSeparator());
    return t;
}

// Picks the company's sales by opening time, with no condition on status, so open and cancelled
// sales are listed too. The end is midnight after `fim`, compared with "<", which takes in the
// whole last day: for 1 to 31 May the bound is 1 June at 00:00.
QList<TVendaRastreio> TRastreioVendas::FiltrarVendas(const QDate& inicio, const QDate& fim) const {
    const TLinhas r = consulta(
        QStringLiteral("[ERRO AO CONSULTAR VENDAS] "),
        QStringLiteral("select v.ven_001, %1, v.ven_004, v.ven_009, v.sit_001 from venda v "
                       "where v.emp_001 = :empresa and v.ven_004 >= :dti and v.ven_004 < :dtf order by v.ven_001")
            .arg(QString::fromUtf8(kTipoVenda)),
        {{":empresa", m_empresa},
         {":dti", QDateTime(inicio, QTime(0, 0))},
         {":dtf", QDateTime(fim.addDays(1), QTime(0, 0))}});
    QList<TVendaRastreio> vendas;
    for (const QSqlRecord& l : r.linhas) {
        TVendaRastreio v;
        // The columns are read by position, so these indexes must follow the select list above:
        // number, channel label, opening, value, status. A null value or status becomes 0.
        v.numero = l.value(0).toInt();
        v.canal = l.value(1).toString();
        v.abertura = l.value(2).toDateTime();
        v.valor = l.value(3).toDouble();
        v.status = l.value(4).toInt();
        vendas << v;
    }
    return vendas;
}

// The panes are emptied first because the sections only append; otherwise the previous sale's text
// would remain above the new one. An exception from the build passes on to the caller, with the
// old text already gone.
void TRastreioVendas::MontarLog(int venda) {
    for (QStringList& p : m_paineis) p.clear();
    TMontagem(m_paineis, m_empresa, venda).executa();
}

}  // namespace zunfo::reports

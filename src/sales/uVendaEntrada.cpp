#include "sales/uVendaEntrada.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uFuncoesDB.h"
#include "core/uNumeracaoVenda.h"
#include "core/uPrecos.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zunfo {

namespace {

QSqlQuery executa(QSqlDatabase db, const QString& sql, const QVariantList& params) {
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    for (const auto& p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw EDatabaseError(q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                                    : q.lastError().databaseText(),
                             q.lastError().nativeErrorCode());
    return q;
}

QVariant escalar(QSqlDatabase db, const QString& sql, const QVariantList& params) {
    auto q = executa(db, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

TProdutoVenda lerProduto(const QSqlQuery& q) {
    TProdutoVenda p;
    p.Id = q.value(0).toInt();
    p.Codigo = q.value(1).toString();
    p.Descricao = q.value(2).toString();
    p.Preco = q.value(3).toDouble();
    p.Impressora = q.value(4).isNull() ? -1 : q.value(4).toInt();
    p.PesoBalanca = q.value(5).toBool();
    p.VendaTamanho = q.value(6).toBool();
    return p;
}

const char* kCamposProduto =
    "SELECT mat_001, mat_004, mat_003, COALESCE(mat_008, 0), mat_021, COALESCE(b_peso_balanca, false), "
    "COALESCE(b_venda_tamanho, false) FROM materiais WHERE emp_001 = ? AND sit_001 = 4 ";

}  // namespace

TConfigEtiquetaBalanca TConfigEtiquetaBalanca::LerConfig() {
    TConfigEtiquetaBalanca c;
    const QString s = QStringLiteral("BALANCA");
    c.Ativa = TConfigIni::LeBoolean(s, QStringLiteral("ATIVA_LEITURA_CODIGO_BALANCA"), c.Ativa);
    c.TamanhoCodigo = TConfigIni::LeInteger(s, QStringLiteral("TAMANHO_CODIGO"), c.TamanhoCodigo);
    c.Prefixo = TConfigIni::LeInteger(s, QStringLiteral("PREFIXO_CODIGO"), c.Prefixo);
    c.Padrao = TConfigIni::LeString(s, QStringLiteral("PADRAO_LEITURA"), c.Padrao);
    c.TipoCodigo = TConfigIni::LeInteger(s, QStringLiteral("TIPO_CODIGO"), c.TipoCodigo);
    return c;
}

TVendaEntrada::TVendaEntrada(TEstacaoVenda aEstacao, QSqlDatabase db) : m_est(std::move(aEstacao)), m_db(db) {}

int TVendaEntrada::doCarregaVendaAberta() {
    m_venda = escalar(m_db,
                      QStringLiteral("SELECT ven_001 FROM venda WHERE ven_024 = ? AND sit_001 = 0 AND emp_001 = ? "
                                     "AND terminal_abertura = ? LIMIT 1"),
                      {m_est.Canal, m_est.IdEmpresa, m_est.Terminal})
                  .toInt();
    return m_venda;
}

int TVendaEntrada::insereVenda() {
    TTransacao t(m_db);
    auto numeros = TNumeracaoVenda::doReservaNumerosNovaVenda(m_est.IdEmpresa, m_est.Canal, m_est.SenhaAleatoria,
                                                              m_est.NumeroPedidoPorCanal, m_db);
    int id = numeros.IdVenda;
    if (AjustaNumeroVenda)
        id = AjustaNumeroVenda(id);
    const QDateTime agora = QDateTime::currentDateTime();
    executa(m_db,
            QStringLiteral(
                "INSERT INTO venda (ven_001, ven_004, emp_001, ven_002, cli_001, sit_001, ven_023, b_taxa_entrega, "
                "usu_001_1, dat_001_1, ven_009, ven_024, ven_007, ven_008, id_caixa_abertura, ven_027, cpf_cliente, "
                "terminal_abertura, ven_029) VALUES (?, ?, ?, 0, NULL, 0, 'N', false, ?, ?, 0, ?, 0, 0, ?, NULL, NULL, "
                "?, ?)"),
            {id, agora, m_est.IdEmpresa, m_est.IdUsuario, agora, m_est.Canal,
             m_est.IdCaixa ? QVariant(m_est.IdCaixa) : QVariant(), m_est.Terminal, numeros.NumeroSenha});
    t.Commit();
    return id;
}

int TVendaEntrada::NovoRegistro() {
    try {
        m_venda = insereVenda();
    } catch (const EDatabaseError& e) {
        if (!e.message().toUpper().contains(QLatin1String("PK_VENDA")))
            throw;
        AjustaNumeroVenda = nullptr;
        m_venda = insereVenda();
    }
    return m_venda;
}

int TVendaEntrada::QuantidadeItensAtivos() const {
    return escalar(m_db,
                   QStringLiteral("SELECT count(*) FROM vendaitem WHERE ven_001 = ? AND emp_001 = ? AND sit_001 "
                                  "NOT IN (0, 1, 2, 3)"),
                   {m_venda, m_est.IdEmpresa})
        .toInt();
}

bool TVendaEntrada::PossuiLinhas() const {
    return escalar(m_db, QStringLiteral("SELECT 1 FROM vendaitem WHERE ven_001 = ? AND emp_001 = ? LIMIT 1"),
                   {m_venda, m_est.IdEmpresa})
        .isValid();
}

void TVendaEntrada::doPausa(const QString& aIdentificacao) {
    if (!m_venda || QuantidadeItensAtivos() == 0)
        throw Exception(QStringLiteral("Só é possível \"pausar\" uma venda em aberto !"));
    executa(m_db,
            QStringLiteral("UPDATE venda SET sit_001 = 13, ven_027 = COALESCE(?, ven_027) WHERE ven_001 = ? AND "
                           "emp_001 = ?"),
            {aIdentificacao.isNull() ? QVariant() : QVariant(aIdentificacao.left(200)), m_venda, m_est.IdEmpresa});
    m_venda = 0;
}

bool TVendaEntrada::doCancelaParaCarregarPausada() {
    if (!m_venda || QuantidadeItensAtivos() == 0)
        return false;
    executa(m_db,
            QStringLiteral("UPDATE venda SET sit_001 = 2, ven_027 = 'CANCELADA PARA CARREGAR VENDA PAUSADA' WHERE "
                           "ven_001 = ? AND emp_001 = ?"),
            {m_venda, m_est.IdEmpresa});
    m_venda = 0;
    return true;
}

bool TVendaEntrada::doExcluiSeVazia() {
    if (!m_venda)
        return false;
    TTransacao t(m_db);
    TLancamentoVenda::doTravaVendaAberta(m_venda, m_db);
    if (PossuiLinhas())
        return false;
    executa(m_db, QStringLiteral("DELETE FROM venda WHERE ven_001 = ? AND emp_001 = ?"), {m_venda, m_est.IdEmpresa});
    t.Commit();
    m_venda = 0;
    return true;
}

void TVendaEntrada::doGravaCliente(int aIdCliente, const QString& aNome, const QString& aCpf) {
    executa(m_db,
            QStringLiteral("UPDATE venda SET cli_001 = ?, ven_027 = ?, cpf_cliente = ? WHERE ven_001 = ? AND "
                           "emp_001 = ?"),
            {aIdCliente > 0 ? QVariant(aIdCliente) : QVariant(), aNome.left(200), aCpf.left(20), m_venda,
             m_est.IdEmpresa});
}

double TVendaEntrada::AtualizaTotalVenda() {
    executa(m_db,
            QStringLiteral("UPDATE venda SET ven_009 = COALESCE(ven_008, 0) + fn_total_itens_venda(ven_001, emp_001) "
                           "- COALESCE(ven_007, 0) WHERE ven_001 = ? AND emp_001 = ?"),
            {m_venda, m_est.IdEmpresa});
    return TotalVenda();
}

double TVendaEntrada::TotalVenda() const {
    return escalar(m_db, QStringLiteral("SELECT ven_009 FROM venda WHERE ven_001 = ? AND emp_001 = ?"),
                   {m_venda, m_est.IdEmpresa})
        .toDouble();
}

std::optional<TProdutoVenda> TVendaEntrada::doBuscaProduto(const QString& aCodigo) const {
    const QString codigo = aCodigo.trimmed();
    if (codigo.isEmpty())
        return std::nullopt;
    auto q = executa(m_db,
                     QString::fromLatin1(kCamposProduto) +
                         QStringLiteral("AND (mat_004 = ? OR gtin = ?) ORDER BY (mat_004 = ?) DESC, mat_001 LIMIT 1"),
                     {m_est.IdEmpresa, codigo, codigo, codigo});
    if (!q.next())
        return std::nullopt;
    return lerProduto(q);
}

std::vector<TProdutoVenda> TVendaEntrada::doPesquisaDescricao(const QString& aTexto, int aLimite) const {
    QString padrao = aTexto.trimmed();
    padrao.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    auto q = executa(m_db,
                     QString::fromLatin1(kCamposProduto) +
                         QStringLiteral("AND mat_003 ILIKE ? ORDER BY mat_003, mat_001 LIMIT ?"),
                     {m_est.IdEmpresa, QStringLiteral("%") + padrao + QStringLiteral("%"), aLimite});
    std::vector<TProdutoVenda> r;
    while (q.next())
        r.push_back(lerProduto(q));
    return r;
}

std::pair<double, QString> TVendaEntrada::SeparaQuantidadeCodigo(const QString& aTexto) {
    const int estrela = aTexto.indexOf(QLatin1Char('*'));
    if (estrela < 0)
        return {1.0, aTexto.trimmed()};
    QString qtde = aTexto.left(estrela).trimmed();
    qtde.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = qtde.toDouble(&ok);
    if (!ok || v <= 0)
        throw Exception(QStringLiteral("Quantidade inválida !"));
    return {v, aTexto.mid(estrela + 1).trimmed()};
}

bool TVendaEntrada::IsCodigoEtiquetaBalanca(const QString& aGtin, const TConfigEtiquetaBalanca& aCfg) {
    if (!aCfg.Ativa || aGtin.length() != aCfg.TamanhoCodigo || aGtin.isEmpty() || !aGtin.at(0).isDigit())
        return false;
    return aGtin.at(0).digitValue() == aCfg.Prefixo;
}

bool TVendaEntrada::IsDigitoEan13Valido(const QString& aCodigo) {
    if (aCodigo.length() != 13)
        return false;
    int soma = 0;
    for (int i = 0; i < 13; ++i)
        if (!aCodigo.at(i).isDigit())
            return false;
    for (int i = 0; i < 12; ++i)
        soma += aCodigo.at(i).digitValue() * (i % 2 ? 3 : 1);
    return (10 - soma % 10) % 10 == aCodigo.at(12).digitValue();
}

bool TVendaEntrada::doDecompoeCodigoBalanca(const QString& aGtin, const TConfigEtiquetaBalanca& aCfg,
                                            const std::function<bool(const QString&)>& aExiste,
                                            TEtiquetaBalanca& aEtiqueta) {
    aEtiqueta = {};
    const int primeiroC = aCfg.Padrao.indexOf(QLatin1Char('C'));
    const QString prefixo = primeiroC < 0 ? QString() : aCfg.Padrao.left(primeiroC);
    if (!aGtin.startsWith(prefixo))
        return false;
    if (aGtin.length() < 13 || !IsDigitoEan13Valido(aGtin.left(13)))
        return false;
    QString codigo, peso, total;
    for (int i = 0; i < aCfg.Padrao.length() && i < aGtin.length(); ++i) {
        const QChar c = aCfg.Padrao.at(i);
        if (c == QLatin1Char('C'))
            codigo += aGtin.at(i);
        else if (c == QLatin1Char('P'))
            peso += aGtin.at(i);
        else if (c == QLatin1Char('T'))
            total += aGtin.at(i);
    }
    bool ok = false;
    const qlonglong numero = codigo.toLongLong(&ok);
    if (!ok)
        return false;
    QString resultado = QString::number(numero);
    if (resultado.length() <= 3 && !(aExiste && aExiste(resultado)))
        resultado = resultado.rightJustified(3, QLatin1Char('0'));
    if (aCfg.TipoCodigo != 0) {
        const qlonglong gramas = peso.toLongLong(&ok);
        if (!ok)
            return false;
        aEtiqueta.Qtde = gramas / 1000.0;
    } else {
        const qlonglong centavos = total.toLongLong(&ok);
        if (!ok)
            return false;
        aEtiqueta.Valor = centavos / 100.0;
    }
    aEtiqueta.Codigo = resultado;
    return true;
}

TItemLancado TVendaEntrada::doAdicionaItem(const TProdutoVenda& aProduto, double aQtde, const QString& aObs,
                                           std::optional<double> aPreco, bool aAgrupa) {
    if (aQtde <= 0)
        throw Exception(QStringLiteral("Quantidade inválida !"));
    if (!m_venda)
        NovoRegistro();
    TNovoItemVenda item;
    item.IdProduto = aProduto.Id;
    item.Quantidade = aQtde;
    item.Observacao = aObs.left(200);
    item.CodigoImpressora = aProduto.Impressora < 0 ? 0 : aProduto.Impressora;
    item.VendaPorTamanho = aProduto.VendaTamanho;
    if (aPreco) {
        item.ValorUnitario = *aPreco;
    } else {
        const double promocao = TdmPrecos::doCapturaValorPromocao(aProduto.Id, QString(), m_est.Canal);
        if (promocao > 0) {
            item.IdPromocao = TdmPrecos::doCapturaIdPromocao(aProduto.Id, QString(), m_est.Canal);
            item.ValorSemPromocao = aProduto.Preco;
            item.ValorUnitario = promocao;
        } else {
            item.ValorUnitario = aProduto.Preco;
        }
    }
    item.ValorTotal = RoundABNT(item.ValorUnitario * aQtde, 2);
    TOpcoesLancamento op;
    op.AgrupaItemIgual = aAgrupa;
    return TLancamentoVenda::doAdicionaItemVenda(m_venda, item, op, m_db);
}

}  // namespace zunfo

/*
 * Keeps the fiscal report queries and their layouts together, so a report can be prepared and
 * exported with no window open. TConsultaMembro runs its text through AbreConsulta,
 * TRelatorioMembro feeds the open queries to a layout, and TRelatorioVendasMembros wires the two.
 * Set a query's parameters first, then call PrepareReport, then Export.
 */
#include "reports/uRelatorioVendasMembros.h"

#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "reports/uRelatorioVendas.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>

namespace zunfo::reports {

// Works on a copy of Params, so a company filled in here is not stored and the next Open reads the
// session again.
void TConsultaMembro::Open() {
    Close();
    QVariantMap p = Params;
    // The company, unless the caller named one: the logged one.
    bool temEmpresa = false;
    for (auto it = p.cbegin(); it != p.cend(); ++it) temEmpresa = temEmpresa || it.key().compare(u"EMP", Qt::CaseInsensitive) == 0;
    if (!temEmpresa) p[QStringLiteral("EMP")] = DadosSessao().iEmp;
    m_q = AbreConsulta(SQL, p);
    m_aberta = true;
}

void TConsultaMembro::Close() {
    m_q = QSqlQuery();
    m_aberta = false;
}

// Rewinds after the test, so that a later loop with next() still starts at the first row.
bool TConsultaMembro::IsEmpty() {
    if (!m_aberta) return true;
    const bool tem = m_q.first();
    m_q.seek(QSql::BeforeFirstRow);
    return !tem;
}

QVariant TConsultaMembro::Field(int i) {
    if (!m_aberta || !m_q.first()) return {};
    // The value is taken before the rewind, because the query has no current row afterwards.
    const QVariant v = m_q.value(i);
    m_q.seek(QSql::BeforeFirstRow);
    return v;
}

QString TExportaPdf::Caminho() const {
    if (DefaultPath.isEmpty() || QFileInfo(FileName).isAbsolute()) return FileName;
    return QDir(DefaultPath).filePath(FileName);
}

void TRelatorioMembro::PrepareReport() {
    RegistraModelosRelatorios();
    auto rel = std::make_shared<Relatorio::TRelatorio>();
    rel->Carregar(m_modelo);
    for (auto& [dataset, consulta] : m_dados) {
        // A query already open is used with the rows it has; new Params take effect only after
        // another Open.
        if (!consulta->Active()) consulta->Open();
        consulta->Query().seek(QSql::BeforeFirstRow);
        rel->SetDados(dataset, consulta->Query());
    }
    for (auto it = m_variaveis.cbegin(); it != m_variaveis.cend(); ++it) rel->SetVariavel(it.key(), it.value());
    rel->Preparar();
    // Stored last, so a failure above leaves the previously prepared report in place.
    m_rel = rel;
}

void TRelatorioMembro::Export(const TExportaPdf& exportacao) const {
    if (!m_rel) throw Exception(QStringLiteral("O relatório \"%1\" não foi preparado").arg(m_modelo));
    if (exportacao.FileName.isEmpty()) throw Exception(QStringLiteral("Informe o nome do arquivo PDF"));
    m_rel->ExportarPdf(exportacao.Caminho());
}

// The layouts hold the addresses of the query members, which is why the class cannot be copied.
TRelatorioVendasMembros::TRelatorioVendasMembros()
    : qrCFeDetalhado(ConsultaRelatorio(QStringLiteral("qrCFeDetalhado"))),
      qrRelCFeEmitidos(ConsultaRelatorio(QStringLiteral("qrRelCFeEmitidos"))),
      qrRelCFeEmitidosItens(ConsultaRelatorio(QStringLiteral("qrRelCFeEmitidosItens"))),
      qrNFCeEmitidas(ConsultaRelatorio(QStringLiteral("qrNFCeEmitidas"))),
      qrNFCeCancelados(ConsultaRelatorio(QStringLiteral("qrNFCeCancelados"))),
      qrNFCeInutilizadas(ConsultaRelatorio(QStringLiteral("qrNFCeInutilizadas"))),
      repCFeDetalhado(QStringLiteral("repCFeDetalhado.xml"), {{QStringLiteral("dbCFeDetalhado"), &qrCFeDetalhado}}),
      repNFCeEmitidas(QStringLiteral("repNFCeEmitidas.xml"), {{QStringLiteral("dbNFCeEmitidas"), &qrNFCeEmitidas}}),
      repCFeEmitidos(QStringLiteral("repCFeEmitidos.xml"),
                     {{QStringLiteral("dbRelCFeEmitidos"), &qrRelCFeEmitidos},
                      {QStringLiteral("dbRelCFeEmitidosItens"), &qrRelCFeEmitidosItens}}),
      repNFCeCancelados(QStringLiteral("repNFCeCancelados.xml"), {{QStringLiteral("dbNFCeCancelados"), &qrNFCeCancelados}}),
      repNFCeInutilizadas(QStringLiteral("repNFCeInutilizadas.xml"),
                          {{QStringLiteral("dbNFCeInutilizadas"), &qrNFCeInutilizadas}}) {}

}  // namespace zunfo::reports

#pragma once
// What the fiscal console and the monthly package drive on the report screen without showing
// it: the period, the two radios, the free query, the fiscal report queries, their five
// layouts and the PDF export. A plain class, so no window is needed; TfrmRelatorioVendas
// holds one.
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <utility>
#include <vector>

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::reports {

// A query member: its text and its parameters by name (any case), opened on the main
// connection. Database errors raise.
class TConsultaMembro {
public:
    explicit TConsultaMembro(QString sql = {}) : SQL(std::move(sql)) {}
    QString SQL;
    QVariantMap Params;
    void ParamByName(const QString& nome, const QVariant& valor) { Params[nome] = valor; }
    void Open();
    void Close();
    bool Active() const { return m_aberta; }
    bool IsEmpty();
    // Field `i` of the first row (counts and sums); null when there is no row.
    QVariant Field(int i);
    QSqlQuery& Query() { return m_q; }

private:
    QSqlQuery m_q;
    bool m_aberta = false;
};

// The PDF export filter: the console sets the file name and the folder. PDF 1.6 (the
// newest our writer makes); the file is never opened after the export.
struct TExportaPdf {
    QString FileName;
    QString DefaultPath;
    bool OpenAfterExport = false;
    QString Caminho() const;  // FileName inside DefaultPath, unless FileName has a folder
};

// A layout member over query members.
class TRelatorioMembro {
public:
    TRelatorioMembro(QString modelo, std::vector<std::pair<QString, TConsultaMembro*>> dados)
        : m_modelo(std::move(modelo)), m_dados(std::move(dados)) {}
    void SetVariavel(const QString& nome, const QVariant& valor) { m_variaveis[nome] = valor; }
    // Loads the layout, hands it the open queries (opening those that are not) and lays it out.
    void PrepareReport();
    // Writes the prepared report to the export's file.
    void Export(const TExportaPdf& exportacao) const;
    const Relatorio::TRelatorio* Relatorio() const { return m_rel.get(); }

private:
    QString m_modelo;
    std::vector<std::pair<QString, TConsultaMembro*>> m_dados;
    QVariantMap m_variaveis;
    std::shared_ptr<Relatorio::TRelatorio> m_rel;
};

class TRelatorioVendasMembros {
public:
    TRelatorioVendasMembros();
    TRelatorioVendasMembros(const TRelatorioVendasMembros&) = delete;
    TRelatorioVendasMembros& operator=(const TRelatorioVendasMembros&) = delete;

    QDateTime dtpDataInicial;
    QDateTime dtpDataFinal;
    int rgFiltro = 0;
    int gbImpressora = 0;

    TConsultaMembro qry;
    TConsultaMembro qrCFeDetalhado;
    TConsultaMembro qrRelCFeEmitidos;
    TConsultaMembro qrRelCFeEmitidosItens;
    TConsultaMembro qrNFCeEmitidas;
    TConsultaMembro qrNFCeCancelados;
    TConsultaMembro qrNFCeInutilizadas;

    TRelatorioMembro repCFeDetalhado;
    TRelatorioMembro repNFCeEmitidas;
    TRelatorioMembro repCFeEmitidos;
    TRelatorioMembro repNFCeCancelados;
    TRelatorioMembro repNFCeInutilizadas;

    TExportaPdf frxPDFExport1;
};

}  // namespace zunfo::reports

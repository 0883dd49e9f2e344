#include "ui/uGradeBusca.h"

#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QHeaderView>

namespace zunfo::ui {

TGradeBusca::TGradeBusca(TGrade& grade, TQueryTela& query, const QList<int>& visiveis, const QStringList& captions,
                         int larguraMinima)
    : m_grade(grade), m_query(query), m_visiveis(visiveis), m_captions(captions), m_larguraMinima(larguraMinima) {}

void TGradeBusca::AposAbrir() {
    if (m_exec1) {
        m_grade.CriaColunasDosCampos(m_grade.View()->objectName());
        m_exec1 = false;
    }
    m_nomes.clear();
    for (TColunaGrade& c : m_grade.Modelo()->Colunas()) c.Visivel = false;
    const bool rotulos = m_captions.size() == m_visiveis.size();
    const QList<TFieldDef>& defs = m_query.FieldDefs();
    QHeaderView* h = m_grade.Cabecalho();
    for (int i = 0; i < m_visiveis.size(); ++i) {
        const int pos = m_visiveis[i];
        if (pos < 0 || pos >= defs.size()) {
            m_nomes << QString();
            continue;
        }
        const QString nome = defs[pos].Name;
        TCampoTela& info = m_query.Campo(nome);
        info.Visible = true;
        if (rotulos) info.DisplayLabel = m_captions[i];
        if (defs[pos].DataType == TFieldType::ftFloat || defs[pos].DataType == TFieldType::ftBCD)
            info.DisplayFormat = QStringLiteral("#,##0.00");
        m_nomes << nome;
        if (TColunaGrade* c = m_grade.ColunaDoCampo(nome)) {
            c->Visivel = true;
            c->Caption = m_query.RotuloCampo(nome);
        }
        // the caller's order, left to right
        const int logico = m_grade.Modelo()->ColunaDoCampo(nome);
        if (logico >= 0) h->moveSection(h->visualIndex(logico), i);
    }
    m_grade.ColunasAlteradas();
}

void TGradeBusca::AtualizaCaptions() {
    QList<int> colunas;
    for (int i = 0; i < m_nomes.size(); ++i) {
        TColunaGrade* c = m_grade.ColunaDoCampo(m_nomes[i]);
        if (!c) continue;
        c->LarguraMinima = m_larguraMinima;
        if (i < m_captions.size()) c->Caption = m_captions[i];
        colunas << m_grade.Modelo()->ColunaDoCampo(m_nomes[i]);
    }
    m_grade.ColunasAlteradas();
    if (colunas.isEmpty()) return;
    m_grade.AjustaAoConteudo(colunas.first());
    m_grade.AjustaAoConteudo(colunas.last());
    m_grade.ColunasAlteradas();
}

}  // namespace zunfo::ui

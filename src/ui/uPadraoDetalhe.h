#pragma once
// TfrmPadraoDetalhe: the record editor a list opens (Cria_Detalhe). It loads one row of
// qrDetalhe by Key (and the logged company when bUsaEmpresa), enters insert (Key 0) or edit
// mode unless it only shows the row (bVisualizar), asks before a cancel and before deleting
// on its other queries, and closes with modal result 1 (mrOk) when the row it holds has a key.
// A new row takes its key inside the insert's transaction: from the sequence sSequencia, else
// the table's next code under its advisory lock, unless the insert leaves the key to the
// database; either way the key is read back from the insert.
//
// A derived screen gives qrDetalhe's select (parameters ID and EMP; the key as the first field,
// the company as the second), its SQLInsert/SQLUpdate/SQLDelete, sTabela, its editors bound
// with Vincula, and its own checks in AntesDeGravar.
#include "ui/uPadrao.h"

#include <QVariant>

class QToolButton;

namespace zunfo::ui {

class TQueryTela;
class TVinculoCampos;

class TfrmPadraoDetalhe : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmPadraoDetalhe(QWidget* parent = nullptr);

    bool bVisualizar = false;
    bool bUsaEmpresa = true;
    bool bPostClose = false;
    QVariant Key = 0;
    QString sSQL;
    QString sSequencia;
    QString sTabela;
    int iVenda = 0;
    int iCliente = 0;
    QString sCliente;

    TQueryTela* qrDetalhe;
    TVinculoCampos* dsDetalhe;
    QToolButton* btnConf;
    QToolButton* btnCanc;
    QToolButton* btnIncluir;
    QToolButton* btnEditar;
    QToolButton* btnExcluir;

    void Vincula(QWidget* editor, const QString& campo);

    // The guards of every query of the form (refusals end with zunfo::EAbort).
    void bfInsert(TQueryTela& query);
    void bfEdit(TQueryTela& query);
    void bfCancel(TQueryTela& query);
    void bfDelete(TQueryTela& query);
    void Pergunta_Cancel(TQueryTela& query);

    void Implementa_Ajusta_Componentes(int idx, QObject* componente) override;

protected:
    // The derived screen's checks before qrDetalhe posts; raise to stop the post.
    virtual void AntesDeGravar() {}
    void PrimeiraExibicao() override;
    void AposAjuste() override;
    bool TeclaPrevia(QKeyEvent* tecla, QWidget* alvo) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void geraChave(TQueryTela& q, QSqlDatabase& db);
    void guarda(TQueryTela& query);
    bool botaoAtivo(const QToolButton* b) const;
};

}  // namespace zunfo::ui

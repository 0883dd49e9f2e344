#pragma once
// TfrmPadrao: the root of the older family of screens. The form sees every key first: Enter
// moves to the next control (except in the controls named in IgnoraEnter2Tab) and still
// reaches the control, Alt+F4 never closes it, Esc does nothing. When it first shows, every
// component gets the house look and formats (Ajusta_Componentes, then the virtual
// Implementa_Ajusta_Componentes for each). It reads and writes named settings in
// CONF/<Sufix>.XML (every screen sets Sufix to "CONFIGURACAO"). Derived screens put their
// controls in pnConteudo and their tool buttons in tBarPadrao.
#include "core/uConfiguracaoXML.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QFrame;
class QLabel;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace zunfo::ui {

class TQueryTela;
struct TColunaGrade;

class TfrmPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPadrao(QWidget* parent = nullptr);
    ~TfrmPadrao() override;

    // ---- settings of CONF/<Sufix>.XML ----
    const QString& Sufix() const { return cdsCFG.Sufix(); }
    void SetSufix(const QString& sufix) { cdsCFG.SetSufix(sufix); }
    void AbreXMLCFG() { cdsCFG.AbreXMLCFG(); }
    QString LerString(const QString& sNome, const QString& Default) { return cdsCFG.LerString(sNome, Default); }
    int LerInteger(const QString& sNome, int Default) { return cdsCFG.LerInteger(sNome, Default); }
    double LerFloat(const QString& sNome, double Default) { return cdsCFG.LerFloat(sNome, Default); }
    bool LerBoolean(const QString& sNome, bool Default) { return cdsCFG.LerBoolean(sNome, Default); }
    QDateTime LerDateTime(const QString& sNome, bool DefaultNow) { return cdsCFG.LerDateTime(sNome, DefaultNow); }
    void GravaString(const QString& sNome, const QString& sValor) { cdsCFG.GravaString(sNome, sValor); }
    void GravaInteger(const QString& sNome, int iValor) { cdsCFG.GravaInteger(sNome, iValor); }
    void GravaFloat(const QString& sNome, double eValor) { cdsCFG.GravaFloat(sNome, eValor); }
    void GravaBoolean(const QString& sNome, bool bValor) { cdsCFG.GravaBoolean(sNome, bValor); }
    void GravaDateTime(const QString& sNome, const QDateTime& dtValor) { cdsCFG.GravaDateTime(sNome, dtValor); }

    // ---- keys ----
    const QStringList& IgnoraEnter2Tab() const { return fIgnoraEnter; }
    void SetIgnoraEnter2Tab(const QStringList& nomes) { fIgnoraEnter = nomes; }
    bool bCloseF4 = false;

    // ---- look ----
    // The eleven rules over every component of the form, then Implementa_Ajusta_Componentes.
    void Ajusta_Componentes();
    virtual void Implementa_Ajusta_Componentes(int idx, QObject* componente);
    // A red " *" beside each label.
    void Campo_Obrigatorio(const QList<QLabel*>& Titulos_Campo);
    static void Formatar_DateTime(TQueryTela& query, const QString& campo, const QString& Mask);
    static void Formatar_Float(TQueryTela& query, const QString& campo, const QString& Mask);
    static void Formatar_String(TQueryTela& query, const QString& campo, const QString& Mask);
    static void Grid_Imagem_Situacao(TColunaGrade& Coluna, const QString& Descricao, const QVariant& Valor, int idxImagem);

    // ---- parts ----
    QFrame* CoolBar1;
    QFrame* pnPadrao;
    QToolBar* tBarPadrao;
    QWidget* pnConteudo;
    QVBoxLayout* layConteudo;
    // ActionList1: the dataset actions over QueryAcoes(), then act_confirmar and act_cancelar.
    QAction* DataSetFirst1;
    QAction* DataSetPrior1;
    QAction* DataSetNext1;
    QAction* DataSetLast1;
    QAction* DataSetInsert1;
    QAction* DataSetDelete1;
    QAction* DataSetEdit1;
    QAction* DataSetRefresh1;
    QAction* act_confirmar;
    QAction* act_cancelar;
    void SetQueryAcoes(TQueryTela* query) { m_queryAcoes = query; }
    TQueryTela* QueryAcoes() const { return m_queryAcoes; }

    // A tool bar button of the strip (34 px high), named and captioned.
    QToolButton* CriaBotao(const QString& nome, const QString& texto, const QString& simbolo, const QString& dica = {});
    // Buttons of the strip are shown and hidden through their place in the tool bar.
    void SetBotaoVisivel(QToolButton* botao, bool visivel);
    bool BotaoVisivel(const QToolButton* botao) const;

protected:
    // The form's look at every key first (key preview). True consumes the key.
    virtual bool TeclaPrevia(QKeyEvent* tecla, QWidget* alvo);
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The first show runs PrimeiraExibicao, Ajusta_Componentes and AposAjuste, in this order:
    // the base screens finish there the set-up that needs the derived constructor's settings.
    virtual void PrimeiraExibicao() {}
    virtual void AposAjuste() {}
    bool JaExibido() const { return m_exibido; }

    TConfiguracaoFormulario cdsCFG;

private:
    QStringList fIgnoraEnter;
    TQueryTela* m_queryAcoes = nullptr;
    bool m_exibido = false;
};

}  // namespace zunfo::ui

#pragma once
// TfrmBuscaRegistro ("Pesquisa"): the record lookup that screens everywhere open to pick a
// customer, a neighbourhood, a product, an account... The caller gives a select without WHERE,
// ORDER BY or LIMIT, the positions of the columns shown (from 0) with their captions, the
// position of the value returned, the default search column (an index into the shown ones),
// an extra condition, a size (width above 660 and height above 280 apply) and the touch mode
// (an on-screen keyboard below the list). The first listing holds at most 1000 rows; typing a
// second character searches every row. After the modal run Tag is 1 when a row was confirmed
// (valor_retorno holds its value) and 0 when cancelled.
#include <QDialog>
#include <QVariant>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zunfo::ui {

class TConsultaBusca;
class TGrade;
class TGradeBusca;
class TQueryTela;
class TTecladoTouch;

class TfrmBuscaRegistro : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLimite = 1000;
    static constexpr int kLarguraDesenho = 660;
    static constexpr int kAlturaDesenho = 501;

    // CreateForm. An error of the caller's select reaches the caller.
    TfrmBuscaRegistro(QWidget* sender, const QString& sql_consulta, const QList<int>& campos_visiveis_grid,
                      const QStringList& descricao_campos, int indice_campo_retorno, int indice_padrao_filtro,
                      const QString& filtro_where, int largura_janela, int altura_janela, bool modo_touch);
    ~TfrmBuscaRegistro() override;

    QVariant valor_retorno;
    QString FTabela;         // "cliente" or "bairro" offer the registration through btNovoBairro
    QString fTextoDigitado;  // put into edBusca when the dialog activates
    int Tag = 0;             // 1 confirmed, 0 cancelled

    QLabel* Label1;  // "Termo de busca:"
    QLineEdit* edBusca;
    QLabel* Label2;  // "Buscando por:"
    QComboBox* cbCampoFiltro;
    QPushButton* btPesquisar;
    TGrade* cxGrid1;
    QWidget* grTecladoTouch;
    QWidget* pnAjusteEsquerdo;
    TTecladoTouch* kbTeclado;
    QWidget* pnBotoes;
    QPushButton* btCancela;
    QPushButton* btConfirma;
    QPushButton* btNovoBairro;
    TQueryTela* qrBusca;

    void MontaConsulta();
    void AtualizaCaptionsColunas();
    // The search of the typed text in the chosen column (CarregaBusca).
    void CarregaBusca();
    int IWhere() const;
    const QStringList& NomesDBCampos() const;
    bool IsGridFocused() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void aposAbrir();
    // Wide enough for every column's text, up to the screen (then the grid scrolls sideways).
    void cabeOConteudo();
    void pesquisar();
    void confirma();
    void novoRegistro();
    bool teclaPrevia(QKeyEvent* tecla, QWidget* alvo);
    QColor corLinha(int linha) const;

    QString sql;
    QString filtro;
    int iretorno;
    QList<int> campos_visiveis;
    QStringList caption_campos;
    bool f_exec1 = true;
    bool m_textoPosto = false;
    std::unique_ptr<TConsultaBusca> m_consulta;
    std::unique_ptr<TGradeBusca> m_grade;
};

}  // namespace zunfo::ui

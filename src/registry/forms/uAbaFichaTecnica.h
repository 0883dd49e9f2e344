#pragma once
// The product editor's tab "Ficha Técnica/Composição": the sheet editor over the product, the
// preparation method and the composition text, the quick ingredient registration and the
// printed cost sheet "Ficha de Custo Composição".
#include <QObject>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zunfo::registry {

class TfmeFichaTecnica;
class TfrmDetalheProduto;

class TAbaFichaTecnica : public QObject {
    Q_OBJECT
public:
    TAbaFichaTecnica(TfrmDetalheProduto& editor, QWidget* pagina);

    TfmeFichaTecnica* fmeFicha;
    QPlainTextEdit* mmModoPreparo;
    QPlainTextEdit* mmComposicao;
    QPushButton* btnFichaComposicao;
    // The cost sheet's preview (tests replace it).
    std::function<void()> MostraFichaCusto;

    // Reads the lines again.
    void Carrega();
    // On opening a product: the lines, and the cost sheet's button when it has any.
    void Abre();
    void btnFichaComposicaoClick();

private:
    TfrmDetalheProduto& m_editor;
};

}  // namespace zunfo::registry

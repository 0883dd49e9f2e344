#pragma once
// The picture frame the product editor and the quick image editor share: the picture box
// ("Sem Imagem" when empty; a click opens its menu under it: "Colar Imagem", "Copiar Imagem",
// "Selecionar Imagem", "Apagar Imagem"), the sizes before and after, the size guide and the
// quality box "Taxa de qualidade da Imagem". Ctrl+V and Ctrl+C over the screen paste and copy.
#include <QGroupBox>
#include <QImage>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QSpinBox;

namespace zunfo::registry {

struct TImagemCarregada;

class TQuadroImagemProduto : public QGroupBox {
    Q_OBJECT
public:
    // minimoQualidade: the lowest quality the box takes (0 in the editor, where 0 means the
    // default of each way; 30 in the quick editor). nota: the note under the guide.
    TQuadroImagemProduto(int minimoQualidade, const QString& nota, QWidget* parent = nullptr);

    QLabel* imgProduto;
    QLabel* lbTamanhoOriginal;
    QLabel* lbTamanhoFinal;
    QSpinBox* edTaxaCompressao;
    QMenu* pmImagem;
    QAction* acColar;
    QAction* acCopiar;
    QAction* acSelecionar;
    QAction* acApagar;

    // What the menu entries and the keys do; the owner fills them.
    std::function<void()> OnColar;
    std::function<void()> OnSelecionar;
    std::function<void()> OnApagar;
    // The clipboard (the system's unless a test gives another).
    std::function<const QMimeData*()> AreaTransferencia;

    int Qualidade() const;
    void SetQualidade(int qualidade);
    const QImage& Imagem() const { return m_imagem; }
    bool TemImagem() const { return !m_imagem.isNull(); }
    // The stored JPEG (empty: none).
    void MostraBytes(const QByteArray& jpeg);
    void Mostra(const QImage& imagem);
    void Limpa();
    void MostraTamanhos(double kbOriginal, double kbFinal);
    void LimpaTamanhos();
    // "Copiar Imagem": the picture shown onto the clipboard; nothing without one.
    void Copiar();
    // Ctrl+V / Ctrl+C over raiz and everything in it while ativo() holds.
    void InstalaAtalhos(QWidget* raiz, std::function<bool()> ativo);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void desenha();
    QImage m_imagem;
    std::function<bool()> m_atalhosAtivos;
};

}  // namespace zunfo::registry

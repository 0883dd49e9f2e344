#pragma once
// What the catalogue extras' screens (schedules, tickets, promotions, coupons, the product
// side tabs) build alike: small read-only grids with their empty text and a button column,
// bar buttons, notes, banners, the deletion question and the browsers' Novo/Abrir/Excluir bar.
#include <QTableWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace zunfo::registry {

// A finger-sized button named for tests.
QPushButton* CriaBotaoExtra(const char* nome, const QString& texto);
// A red note beside a field.
QLabel* CriaNota(const QString& texto);
// A warning banner across the screen.
QLabel* CriaBanner(const char* nome, const QString& texto);
// "CONFIRMAÇÃO" with the text; true on yes.
bool ConfirmaExclusao(const QString& texto);

// "Novo", "Abrir" and "Excluir" at the left of a bar, each running its handler; while the
// catalogue is kept in the online ERP they stay off (SomenteLista).
struct TBarraNavegador {
    QPushButton* Novo = nullptr;
    QPushButton* Abrir = nullptr;
    QPushButton* Excluir = nullptr;
    QHBoxLayout* Layout = nullptr;
    bool SomenteLista = false;
};
TBarraNavegador CriaBarraNavegador(QObject* dono, const std::function<void()>& novo, const std::function<void()>& abrir,
                                   const std::function<void()>& excluir);

class TGradeSimples : public QTableWidget {
    Q_OBJECT
public:
    TGradeSimples(const char* nome, const QStringList& colunas, QWidget* parent = nullptr);
    void SetTextoVazio(const QString& texto) { m_vazio = texto; }
    const QString& TextoVazio() const { return m_vazio; }
    // Clears the rows and sets their count.
    void Reinicia(int linhas);
    // A read-only cell.
    void Texto(int linha, int coluna, const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    // A button in the cell; its click calls acao with the row it stands on at that moment.
    void Botao(int linha, int coluna, const QString& texto, const std::function<void(int)>& acao);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_vazio;
};

}  // namespace zunfo::registry

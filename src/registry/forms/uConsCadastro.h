#pragma once
// TfrmConsCadastro: a registration's list over the single-table search screen. "Novo",
// "Abrir" (with rows), a double click or Enter open the editor, the list is read again
// afterwards, and every search shows how many rows it found. With a status column, inactive
// rows (status 3) are drawn on the red background.
#include "ui/uAberturaTela.h"
#include "ui/ufrmModeloConsultaTabelaUnica.h"

#include <QList>
#include <QStringList>

#include <functional>

class QColor;
class QLabel;
class QPushButton;

namespace zunfo::registry {

class TfrmConsCadastro : public ui::TfrmModeloConsultaTabelaUnica {
    Q_OBJECT
public:
    TfrmConsCadastro(QWidget* sender, const ui::TConsultaTabelaUnica& a, const QString& nome, const QString& titulo);

    // The field "Abrir" takes the code from; empty: the first one.
    QString CampoChave;
    // The editor for that code (0 new); tests replace it.
    std::function<void(int id)> AbreDetalhe;
    void Abre(int id);
    // A legend label on that background.
    static QLabel* Legenda(const QString& texto, const QColor& cor, QWidget* pai);
    // Draws rows whose column holds 3 on the red background, with the legend.
    void MarcaInativos(const QString& campoStatus);

    // "Exportar para Excel": asks, lets the user name the file (arquivoPadrao offered) and
    // writes the grid as shown.
    QPushButton* CriaExportacao(const QString& arquivoPadrao);
    void Exportar();
    // The file the export writes to ("" gives up); tests replace it.
    std::function<QString()> EscolheArquivoExportacao;

    // Reads the first sheet of the file and hands its rows to `importa` (the row and the last
    // row go to the wait window), then tells `mensagem` with the count and searches again;
    // an error is shown with its text ("ERRO").
    using TImportacao = std::function<int(const QList<QStringList>& linhas,
                                          const std::function<void(int linha, int ultima)>& progresso)>;
    void ImportaArquivo(const QString& arquivo, const TImportacao& importa, const QString& mensagem);

    // "1 - Baixar Planilha Modelo": without internet, or when the server cannot be reached, the
    // server message; else the template from UrlModelo into the file chosen, written whole or
    // not at all.
    void BaixaModelo();
    // The template's save and open dialogs on that file name in the program folder, its address
    // ("GERAL"/"URL_BASE" + the name) and the internet probe.
    void PreparaModelo(const QString& nomeModelo);
    // Hooks the tests replace: the files chosen and the probe.
    std::function<QString()> EscolheArquivoModelo;
    std::function<QString()> EscolheArquivoImportacao;
    std::function<bool()> TemInternet;
    QString UrlModelo;

    // Runs a long task under the wait window: an error closes it and is shown with its text
    // ("ERRO"); false then.
    static bool ExecutaComEspera(const std::function<void()>& tarefa);

    QLabel* lbEncontrados;
    QLabel* lbLegenda = nullptr;
    QPushButton* btExportar = nullptr;
};

}  // namespace zunfo::registry

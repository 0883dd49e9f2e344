#pragma once
// The printer registry: the rows of `impressoras` (one per station and printer code) as the
// registration screens keep them. The screens show; this class reads, checks and writes on
// the main connection, and asks the user through the dialog face.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace zunfo {

// One entry of a list: its caption and the value it stands for.
struct TOpcaoLista {
    QString texto;
    QVariant valor;
    bool operator==(const TOpcaoLista&) const = default;
};

class TCadastroImpressoras {
public:
    TCadastroImpressoras() = delete;

    // Every column of a row as the printer form edits it (id, fila_status and manter_impressao_erro
    // are kept but not edited).
    static const QStringList& Colunas();
    // The cells the management grid may change.
    static const QStringList& ColunasGrade();

    // The 15 printer models and 7 code pages, by ordinal.
    static QStringList NomesProtocolo();
    static QStringList NomesPaginaCodigo();
    // The ESC/POS ports to offer: the spooler's queues as plain names and as "RAW:", the USB
    // printers, the serial ports that exist and the network pattern "TCP:Ip da Impressora:9100".
    static QStringList PortasDisponiveis();
    // The printers of graphic printing: the spooler's queues and their "RAW:" ports.
    static QStringList ImpressorasGraficas();
    // "NENHUMA" (-1), then every printer whose port starts with "USB:" as "nome - computador"
    // (its id), ordered by the caption.
    static QList<TOpcaoLista> ListaRedirecionamento();

    // A new row's values: the highest code of every station plus one (1 for none), this station.
    static QVariantMap NovoRegistro();
    // The row of that id; empty when there is none.
    static QVariantMap Carrega(int id);

    // The save of the printer form. Refusals show their warning ("ALERTA") and answer 0; the
    // mode warnings only inform. A new row, a code proposed by NovoRegistro that another
    // station took meanwhile moved to the next free one, and its copies to the other stations
    // are written in one transaction under the table's lock. Answers the row's id; a database
    // error is raised and nothing is written.
    static int Grava(QVariantMap& registro, bool modoEscpos, bool codigoProposto = false);
    // Copies the row of that code of the source station to the target: every column but id,
    // redirecionada and fila_status, with an empty Windows printer and no redirection.
    static void DoDuplicaImpressoras(const QString& aComputadorOrigem, const QString& aComputadorDestino,
                                     const QString& aImpressora, QSqlDatabase db);

    // The management grid's rows of every station, by computador and codigo.
    static QList<QVariantMap> Linhas();
    // Writes the grid's cells of one row (only ColunasGrade()); their rules are checked first
    // and a broken one is raised with its text, nothing written.
    static void GravaLinha(int id, const QVariantMap& valores);
    static void Exclui(int id);
    static void ExcluiComputador(const QString& computador);

    // A test asked for a row of another station is refused with "ERRO"; true when it may run.
    static bool PodeTestar(const QString& computadorDaLinha);
    // The test page of a row: in ESC/POS mode by the printing service (failures shown as
    // "ERRO DE IMPRESSÃO"), else the graphic page on the Windows printer.
    static void TestaImpressora(int codigo, const QString& impressoraGrafica, const QString& nome, bool modoEscpos);
    // The graphic test page (repTesteImpressao) on that printer, with the location; errors
    // shown as "ERRO".
    static void testaImpressora(const QString& impressora, const QString& local);
    // The grid's "Testar": graphic mode resolves the code on this station first.
    static void TestaLinha(int codigo, const QString& computadorDaLinha, bool modoEscpos);

    // Start-up: rows without a computer become this station's; a station without rows gets
    // codes 0 to 5 with the older settings file's printers and "IMPRESSAO"/"CAIXA" = 0.
    // Errors are shown as "ERRO AO AJUSTAR IMPRESSORAS". Answers the cashier's printer code.
    static QString doAjustaImpressora(const QString& computador);

    // The company prints through the ESC/POS queue (false before the data module exists).
    static bool ModoEscposEmpresa();

    // The choice dialog's list: this station's printer names in code order.
    static QList<QVariantMap> ImpressorasDestaEstacao();
};

}  // namespace zunfo

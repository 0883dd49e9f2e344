#pragma once
// Printer lookups of this station and the operational logs of the main data module (Tdm
// derives from this). Every station registers its printers in `impressoras`, one row per
// printer code and station (computador = NomeComputador()); screens that print translate a
// code into this station's printer here. A code that only another station registered gives
// empty answers. None of the lookups raises.
#include "core/uMainDatabase.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace zunfo {

class TdmImpressorasLog {
public:
    // impressora (the printer name of graphic printing); on an error the toast "::: AVISO :::"
    // "Erro ao carregar Impressora: " CR LF "Código: " code CR LF message.
    static QString doCapturaCaminhoImpressora(const QString& aCodigo);
    // impressora; on an error the danger box "ERRO".
    static QString doCapturaNomeImpressoraWindows(const QString& aCodigo);
    // nome (the department's name); on an error "ERRO".
    static QString doCapturaNomeImpressora(const QString& aCodigo);
    // porta (the ESC/POS port); on an error the toast with "Erro ao carregar Porta ESCPOS: ".
    static QString doCapturaPortaEscPosImpressora(const QString& aCodigo);
    // bobina, nome and impressora; the outputs stay as they were without a row. "ERRO" on an error.
    static void doCapturaConfiguracaoImpressora(const QString& aCodigo, int& aBobina, QString& aNomeImpressora,
                                                QString& aCaminhoImpressora);
    // The highest code of every station, 0 without printers. "ERRO" and 0 on an error.
    static int doCapturaUltimoCodigoImpressora();
    // The station (this one when aNomeTerminal is empty) has a printer of that code. A code that
    // is not a number shows the conversion error ("ERRO") and answers false.
    static bool IsCodigoImpressoraJaExiste(const QString& aCodigo, const QString& aNomeTerminal);

    // One printed kitchen or bar item, with this station as computador. Errors are raised as
    // "[ERRO AO GRAVAR LOG DE IMPRESSÃO] - " + message.
    static void doGravaLogImpressao(int aVenda, int aItem, double aQuantidade, const QString& aProduto,
                                    const QString& aGarcom, const QString& aImpressora, const QString& aOrigem,
                                    const QDateTime& aDataHora, QSqlDatabase db = MainDatabase());
    // The text stored for a caller-ID status code: "I", "A", "D", "P" by their names, any other
    // code itself.
    static QString TextoStatusBina(const QString& AStatus);
    // One caller-ID event, now. Errors are raised as "[ERRO AO GRAVAR LOG BINA] - " + message.
    static void doGravarLogBina(const QString& ATelefone, const QString& AStatus);
    // Writes aTexto and a line break to Log/<aPasta>/<aFileName>.txt under the program folder
    // (Log itself for an empty folder; "\" or "/" separate levels, missing ones are created),
    // replacing a file of that name. Names that would leave Log are refused. Errors are shown
    // as "** ERRO **", never raised.
    static void doGravarLogTXT(const QString& aPasta, const QString& aFileName, const QString& aTexto);
};

}  // namespace zunfo

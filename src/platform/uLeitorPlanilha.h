#pragma once
// The one spreadsheet reader every import goes through: the first worksheet's used range from
// A1, as the texts a user sees in its cells. ".xlsx" is read through libzip and libxml2, the
// old binary ".xls" (BIFF8) through FreeXL; the kind is told by the file's content, so a
// workbook saved under the other extension still reads.
//
// Texts stand as typed; numbers come in pt-BR form whatever the locale (decimal comma, no
// thousands grouping, up to 15 significant digits: 1234.5 is "1234,5"); cells formatted as
// dates "dd/MM/yyyy", as date and time "dd/MM/yyyy hh:mm:ss", as times "hh:mm:ss"; logical
// cells "VERDADEIRO"/"FALSO"; empty cells "". Every row has the range's width; empty rows
// after the last filled one are not returned.
#include "platform/uPlanilha.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zunfo::Planilha {

// What an import reads at most (a customer or product list is far smaller): the used range in
// cells, an .xlsx part inflated (whatever its entry declares) and all its parts together, an
// .xls file (checked whole before FreeXL reads it, uConfereXls.h).
constexpr qint64 kLimiteCelulas = 2000000;
constexpr qint64 kLimiteParteXlsx = 64LL * 1024 * 1024;
constexpr qint64 kLimiteLidoXlsx = 128LL * 1024 * 1024;
constexpr qint64 kLimiteArquivoXls = 32LL * 1024 * 1024;

// Raises EPlanilha with the reason when the file is missing, is not a workbook or passes a limit.
QList<QStringList> LerPrimeiraAba(const QString& caminho);

// A number as a General cell shows it in pt-BR.
QString TextoNumero(double valor);

}  // namespace zunfo::Planilha

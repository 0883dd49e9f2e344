#pragma once
// CONF/CONFIGURACAO.XML: the older machine settings, one row per setting in a data-packet
// file with the fields NOME (the setting's name, matched exactly), NUMERO, TEXTO, LOGICO and
// DATA. Each call reads the file anew. A missing, unreadable or damaged file, a missing row
// or an empty value reads as the neutral value (empty, 0, false). A damaged file (one that is
// not a data packet, such as one cut off while it was written) is moved aside once as
// "<name>.danificado-<yyyyMMdd-hhmmss>" and the user is told, in one warning, which file it
// was and that the defaults are in use; the parser's own text goes to Log/configuracao.
#include "core/uClientDataSet.h"

#include <QString>

namespace zunfo {

QString LerStringXML(const QString& aNome, const QString& aArquivo);
int LerIntegerXML(const QString& aNome, const QString& aArquivo);
double LerFloatXML(const QString& aNome, const QString& aArquivo);
bool LerBooleanXML(const QString& aNome, const QString& aArquivo);

// Sets LOGICO of the row (appended when missing) and saves; the other rows stay as they were.
// Raises zunfo::Exception when the file cannot be written.
void GravaBooleanXML(const QString& aNome, bool aValor, const QString& aArquivo);

// For readers of other fields (the main window's settings): loads the file into `cds`. False
// when it is missing, or damaged (then set aside and the user told, as above).
bool CarregaConfiguracaoXML(TClientDataSet& cds, const QString& aArquivo);

// For writers of other fields (the main window's settings): opens the file into `cds` for a
// change, creating the five fields when the file is missing. A damaged file is first moved
// aside as above so it is never overwritten; raises zunfo::Exception when it cannot be moved.
void AbreConfiguracaoXMLParaGravar(TClientDataSet& cds, const QString& aArquivo);

}  // namespace zunfo

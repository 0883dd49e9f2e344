#pragma once
// CONF/CONFIGURACAO.XML: the older machine settings, one row per setting in a data-packet
// file with the fields NOME (the setting's name, matched exactly), NUMERO, TEXTO, LOGICO and
// DATA. Each call reads the file anew. A missing, unreadable or damaged file, a missing row
// or an empty value reads as the neutral value (empty, 0, false). A damaged file (one that is
// not a data packet, such as one cut off while it was written) is moved aside once as
// "<name>.danificado-<yyyyMMdd-hhmmss>" and the user is told, in one warning, which file it
// was and that the defaults are in use; the parser's own text goes to Log/configuracao.
#include "core/uClientDataSet.h"

#include <QDateTime>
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

// One file read once, any number of reads and changes in memory, and one write: what the
// file holds afterwards is what the same changes one by one would have left. A missing file
// reads empty; a damaged one is set aside and named in a warning as above.
class TLoteConfiguracaoXML {
public:
    explicit TLoteConfiguracaoXML(const QString& aArquivo);
    const QString& Arquivo() const { return m_arquivo; }

    // The row's value of the field; achou false for a missing row.
    QVariant Valor(const QString& sNome, const QString& campo, bool& achou) const;
    bool Existe(const QString& sNome) const;
    QString LerString(const QString& sNome, const QString& Default) const;
    int LerInteger(const QString& sNome, int Default) const;  // the stored number, rounded
    double LerFloat(const QString& sNome, double Default) const;
    bool LerBoolean(const QString& sNome, bool Default) const;

    void GravaString(const QString& sNome, const QString& sValor);  // "" removes the row
    void GravaInteger(const QString& sNome, int iValor);            // 0 removes the row
    void GravaFloat(const QString& sNome, double eValor);           // 0 removes the row
    void GravaBoolean(const QString& sNome, bool bValor);
    void GravaDateTime(const QString& sNome, const QDateTime& dtValor);

    // Writes the file when something changed, or always (an empty one for a missing file).
    // Raises zunfo::Exception when it cannot.
    void Salva(bool sempre = false);

private:
    void grava(const QString& sNome, const QString& campo, const QVariant& valor, bool apaga);
    void abreParaGravar();
    QString m_arquivo;
    mutable TClientDataSet m_cds;
    bool m_aberto = false;
    bool m_alterado = false;
};

// The named settings of a form's file, CONF/<Sufix>.XML in the program folder (the base forms'
// LerString ... GravaDateTime): NUMERO for integers and floats, TEXTO, LOGICO, DATA. Each call
// opens the file anew. A missing file is created empty by the first read or write. A damaged
// file is set aside and named in a warning as above, never overwritten: the readers then give
// their defaults, the writers start a new file. A name without a row reads as the default; a
// row without the value of the kind asked for reads as the neutral value (empty, 0, false).
class TConfiguracaoFormulario {
public:
    explicit TConfiguracaoFormulario(const QString& aSufix = QString()) : m_sufix(aSufix) {}
    const QString& Sufix() const { return m_sufix; }
    void SetSufix(const QString& aSufix) { m_sufix = aSufix; }
    // <program folder>/CONF/<Sufix>.XML; a form that never sets its Sufix gets ".XML".
    QString Arquivo() const;
    // Creates the folder CONF when missing.
    void AbreXMLCFG() const;

    QString LerString(const QString& sNome, const QString& Default) const;
    int LerInteger(const QString& sNome, int Default) const;  // the stored number, rounded
    double LerFloat(const QString& sNome, double Default) const;
    bool LerBoolean(const QString& sNome, bool Default) const;
    // The stored date-time, else now when DefaultNow, else the zero date (30/12/1899 00:00).
    QDateTime LerDateTime(const QString& sNome, bool DefaultNow) const;

    void GravaString(const QString& sNome, const QString& sValor) const;  // "" deletes the row
    void GravaInteger(const QString& sNome, int iValor) const;            // 0 deletes the row
    void GravaFloat(const QString& sNome, double eValor) const;           // 0 deletes the row
    void GravaBoolean(const QString& sNome, bool bValor) const;
    void GravaDateTime(const QString& sNome, const QDateTime& dtValor) const;

private:
    // The file's store for one read (a missing file is written empty first).
    TLoteConfiguracaoXML leitura() const;
    QString m_sufix;
};

}  // namespace zunfo

#pragma once
// The in-memory table saved as an XML data packet, the file format of the settings files
// under CONF: root DATAPACKET, METADATA with the FIELD list, ROWDATA with one ROW per record
// whose attributes carry the values. A file saved with a pending change log (row states and
// the CHANGE_LOG parameter) loads as the rows the user last saw; saving writes plain rows.
#include "core/uDataSet.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace zunfo {

class TClientDataSet : public TDataSet {
public:
    // Raise zunfo::Exception when the file cannot be read or is not a complete data packet;
    // the dataset is left closed then.
    void LoadFromFile(const QString& fileName);
    void LoadFromXml(const QByteArray& xml);

    // Plain rows as the platform writes them: a declaration without encoding (the bytes are
    // UTF-8), the five XML specials, CR, LF, TAB and backslash as character references. SaveToFile replaces the file atomically (temporary file beside it,
    // then rename) and raises zunfo::Exception when it cannot.
    QByteArray SaveToXml() const;
    void SaveToFile(const QString& fileName) const;

    // Field types as the packet names them ("string", "r8", "boolean", "dateTime", ...).
    static TFieldType TypeOf(const QString& fieldType);
    static QString TypeName(TFieldType type);

private:
    // FIELD attributes other than attrname, kept so a save writes the fields as they came.
    QMap<QString, QList<QPair<QString, QString>>> m_fieldAttrs;
};

}  // namespace zunfo
